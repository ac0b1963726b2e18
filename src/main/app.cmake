# Start-up and configuration, the embedded user interface and the executable build/corvanel.
find_program(CORVANEL_BROTLI brotli REQUIRED)
find_program(CORVANEL_GPERF gperf REQUIRED)

# corvanel_embedded_files(<target> <folder>): a library with embedded_ui_files() serving every
# file below <folder>, each compressed with brotli -q 11 and found through a gperf hash.
# The glob is re-checked at every build, so added or removed files re-generate the table;
# changed files are re-compressed and re-assembled.
function(corvanel_embedded_files target folder)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "${folder} is missing: build the user interface first (./scripts/build does it).")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*")
  list(SORT files)
  if(NOT files)
    message(FATAL_ERROR "${folder} holds no files: build the user interface first (./scripts/build does it).")
  endif()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(MAKE_DIRECTORY "${out}")
  set(list_text "")
  set(blobs "")
  set(index 0)
  foreach(file IN LISTS files)
    set(blob "${out}/blob_${index}.br")
    add_custom_command(OUTPUT "${blob}"
      COMMAND "${CORVANEL_BROTLI}" -q 11 -f -o "${blob}" -- "${folder}/${file}"
      DEPENDS "${folder}/${file}"
      COMMENT "" VERBATIM)
    string(APPEND list_text "/${file}\t${blob}\n")
    list(APPEND blobs "${blob}")
    math(EXPR index "${index} + 1")
  endforeach()
  file(CONFIGURE OUTPUT "${out}/files.txt" CONTENT "${list_text}" @ONLY)
  string(MAKE_C_IDENTIFIER "${target}" prefix)
  add_custom_command(OUTPUT "${out}/embedded_files.cpp" "${out}/paths.inc"
    COMMAND "${CMAKE_COMMAND}" -DLIST=${out}/files.txt -DOUT_DIR=${out} -DGPERF=${CORVANEL_GPERF} -DPREFIX=${prefix}
            -P "${PROJECT_SOURCE_DIR}/src/main/embed/generate_table.cmake"
    DEPENDS ${blobs} "${out}/files.txt" "${PROJECT_SOURCE_DIR}/src/main/embed/generate_table.cmake"
    COMMENT "Embedding ${index} files of ${folder}" VERBATIM)
  add_library(${target} STATIC "${out}/embedded_files.cpp")
  # .incbin pulls the blobs in behind the compiler's back.
  set_source_files_properties("${out}/embedded_files.cpp" PROPERTIES OBJECT_DEPENDS "${blobs}")
  target_include_directories(${target} PRIVATE "${out}")
  target_link_libraries(${target} PUBLIC corvanel_platform)
endfunction()

add_library(corvanel_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/app_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delayed_show.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_up.cpp
)
target_include_directories(corvanel_app PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(corvanel_app PUBLIC corvanel_platform corvanel_commands corvanel_clipboard_gtk Threads::Threads)

corvanel_embedded_files(corvanel_ui_files "${PROJECT_SOURCE_DIR}/ui/dist")

add_executable(corvanel ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(corvanel PRIVATE corvanel_app corvanel_ui_files)
set_target_properties(corvanel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
