// Embedded files are stored brotli-compressed and decompressed per request.
#include <brotli/decode.h>

#include <algorithm>

#include "platform.h"

namespace corvanel::platform {

std::expected<std::string, std::string> decompress(const EmbeddedFile& file) {
  BrotliDecoderState* decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (decoder == nullptr) return std::unexpected(std::string("out of memory"));
  std::string out;
  const uint8_t* next_in = file.data;
  size_t available_in = file.data_length;
  BrotliDecoderResult state = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (state == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t used = out.size();
    // Each round grows the output by four times the compressed size, or 64 KiB when that is
    // larger, until the decoder stops asking for room.
    out.resize(used + std::max<std::size_t>(file.data_length * 4, 65536));
    size_t available_out = out.size() - used;
    uint8_t* next_out = reinterpret_cast<uint8_t*>(out.data()) + used;
    state = BrotliDecoderDecompressStream(decoder, &available_in, &next_in, &available_out, &next_out, nullptr);
    // Cuts the part the decoder left unfilled, so `out` holds only decoded bytes.
    out.resize(out.size() - available_out);
  }
  BrotliDecoderDestroyInstance(decoder);
  // Truncated input ends the loop with NEEDS_MORE_INPUT and is reported as corrupt, just like a
  // decoder error.
  if (state != BROTLI_DECODER_RESULT_SUCCESS) return std::unexpected(std::string("corrupt embedded file"));
  return out;
}

}  // namespace corvanel::platform
