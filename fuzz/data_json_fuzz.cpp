// The data-file check and re-printing: no crash, the compact data tree answers every text as
// the library's own tree does (error text, check, printed bytes), and re-printing what it
// printed changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "data_tree.h"
#include "reference_tree.h"
#include "reprint_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto difference = corvanel::testing::tree_difference(text)) {
    std::fprintf(stderr, "%s\n", difference->c_str());
    std::abort();
  }
  const auto parsed = corvanel::testing::parse_json_text(text);
  if (!parsed) return 0;
  const std::string printed = corvanel::with_trailing_newline(corvanel::testing::reprint(*parsed));
  const auto again = corvanel::testing::parse_json_text(printed);
  if (!again || corvanel::with_trailing_newline(corvanel::testing::reprint(*again)) != printed) std::abort();
  return 0;
}
