// The request's envelope and arguments as simdjson reads them.
#include <gtest/gtest.h>

#include "request_oracle.h"

namespace corvanel {
namespace {

// Each text must read the same through the envelope parser and through nlohmann's reading in
// request_difference: the same acceptance, key and command, and every argument with the same type
// and value. The list covers a byte-order mark, integers past 64 bits, duplicate keys and
// duplicate "args", trailing and cut-off text, a very long string, and 5000-deep nesting that is
// balanced or one bracket short.
TEST(RequestEnvelope, IsReadAsTheJsonLibraryReadsIt) {
  // 3 << 20 gives 3,145,728 bytes of 'A'.
  const std::string big(3 << 20, 'A');
  const std::string texts[] = {
      R"({"key":"k","command":"save_data","args":{"json":"{\"a\":[1,2]}","snapshot":true}})",
      "\xEF\xBB\xBF{\"key\":\"k\",\"command\":\"c\"}",  // a byte-order mark
      R"({"key":"k","command":"c","args":{"n":100000000000000000000,"m":-9223372036854775809}})",
      R"({"key":"k","command":"c","args":{"n":18446744073709551615,"f":1.5,"e":1e2,"z":-3}})",
      R"({"key":"k","command":"c","args":{"s":"\ud800"}})",  // a lone surrogate
      R"({"key":"k","command":"c","args":{"s":"\ud83d\ude00\u0000\n"}})",
      "{\"key\":\"k\",\"command\":\"c\",\"args\":{\"s\":\"\xff\"}}",  // not UTF-8
      R"({"key":"k","command":"c","args":{"n":1e400}})",
      R"({"key":"k","key":"l","command":"c","args":{"a":1,"a":"two"}})",  // the last of a repeated key
      R"({"key":"k","command":"c","args":{},"args":[1]})",
      R"({"key":"k","command":"c","args":[1],"args":{"a":null}})",
      R"({"key":"k","command":"c","args":null})",
      R"( {"key":"k","command":"c","args":{"o":{"p":[{}]},"a":[],"t":true,"f":false}} )",
      R"({"key":"k","command":"c"} trailing)",
      R"({"key":"k","command":"c")",
      R"({"key":"k","command":"c","args":{"data":")" + big + R"("}})",
      R"({"key":"k","command":"c","args":{"deep":)" + std::string(5000, '[') + std::string(5000, ']') + "}}",
      R"({"key":"k","command":"c","args":{"deep":)" + std::string(5000, '[') + std::string(4999, ']') + "}}",
  };
  for (const std::string& text : texts) {
    // Only the first 120 characters go to the failure message, so the huge and deeply nested texts
    // do not flood the log.
    EXPECT_EQ(testing::request_difference(text), std::nullopt) << text.substr(0, 120);
  }
}

// The request text is destroyed at the end of the inner block. The string argument must therefore
// own its bytes rather than point into the text, and it has to survive both the copy into `args`
// and the later move.
TEST(RequestEnvelope, ItsStringArgumentsLiveAsLongAsTheArguments) {
  const std::string image(1 << 20, 'Q');
  CommandArgs args;
  {
    // Read in place.
    const std::string text =
        request_text(R"({"key":"k","command":"save_image_bytes","args":{"data":")" + image + R"("}})");
    auto request = parse_request_envelope(text);
    ASSERT_TRUE(request);
    // The copy happens while `text` is still alive. The check below runs only after it is gone.
    args = request->args;
  }
  CommandArgs moved = std::move(args);
  ASSERT_TRUE(moved.find("data"));
  EXPECT_EQ(moved.find("data")->text, image);
}

}  // namespace
}  // namespace corvanel
