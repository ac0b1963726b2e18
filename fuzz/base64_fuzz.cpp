// The strict Base64 decoder: no crash, and whatever it accepts is exactly the encoding of its result.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = corvanel::base64_decode_strict(text);
  if (decoded && corvanel::base64_encode(*decoded) != text) std::abort();
  if (corvanel::base64_decode_strict(corvanel::base64_encode(text)) != std::string(text)) std::abort();
  return 0;
}
