# Writes the C++ table of embedded files: a gperf perfect hash of the paths, and the
# brotli-compressed bytes pulled in with .incbin, referred to in place at run time.
# Input: LIST (lines "<path>\t<compressed file>"), OUT_DIR, GPERF, PREFIX.
file(STRINGS "${LIST}" entries ENCODING UTF-8)

set(keywords "")
set(table "")
set(blobs "")
set(declarations "")
set(index 0)
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "\t" tab)
  string(SUBSTRING "${entry}" 0 ${tab} path)
  math(EXPR after "${tab} + 1")
  string(SUBSTRING "${entry}" ${after} -1 blob)
  string(REPLACE "\\" "\\\\" quoted "${path}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(LENGTH "${path}" path_length)
  file(SIZE "${blob}" blob_length)
  set(symbol "${PREFIX}_${index}")
  string(APPEND keywords "\"${quoted}\", ${index}\n")
  string(APPEND table "    {\"${quoted}\", ${path_length}, ${symbol}, ${blob_length}},\n")
  string(APPEND declarations "extern \"C\" const unsigned char ${symbol}[];\n")
  string(APPEND blobs "  .globl ${symbol}\\n  .hidden ${symbol}\\n  .balign 16\\n${symbol}:\\n  .incbin \\\"${blob}\\\"\\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  message(FATAL_ERROR "no files to embed")
endif()

file(WRITE "${OUT_DIR}/paths.gperf" "%language=C++
%struct-type
%readonly-tables
%global-table
%define class-name PathHash
%define lookup-function-name find
struct PathKey { const char* name; int index; };
%%
${keywords}%%
")
execute_process(COMMAND "${GPERF}" --output-file=${OUT_DIR}/paths.inc ${OUT_DIR}/paths.gperf RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gperf failed on the embedded paths")
endif()

file(WRITE "${OUT_DIR}/embedded_files.cpp" "// Generated from the built user interface; do not edit.
#include <cstddef>
#include <cstring>
#include <string>

#include \"app/embedded_files.h\"

${declarations}
__asm__(\"  .section .rodata.${PREFIX},\\\"a\\\"\\n${blobs}  .previous\\n\");

namespace {
// gperf's own code: its hash leaves its arguments unused when one path needs no key positions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored \"-Wmissing-field-initializers\"
#pragma GCC diagnostic ignored \"-Wunused-parameter\"
#include \"paths.inc\"
#pragma GCC diagnostic pop

const corvanel::platform::EmbeddedFile kFiles[] = {
${table}};

const corvanel::platform::EmbeddedFile* find_file(std::string_view path) {
  // The hash compares NUL-terminated text; the length check keeps an embedded NUL from matching.
  std::string key(path);
  const PathKey* found = PathHash::find(key.c_str(), key.size());
  if (found == nullptr || kFiles[found->index].path_length != path.size()) return nullptr;
  return &kFiles[found->index];
}
}  // namespace

namespace corvanel {
platform::EmbeddedFiles embedded_ui_files() { return {&find_file, kFiles}; }
}  // namespace corvanel
")
