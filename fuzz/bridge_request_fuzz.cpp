// The bridge's request reading: no crash, and simdjson's reading of every text agrees with the
// JSON library's (accepted or refused alike, same key, command and arguments).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "request_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto difference = corvanel::testing::request_difference(text)) {
    std::fprintf(stderr, "%s\n", difference->c_str());
    std::abort();
  }
  return 0;
}
