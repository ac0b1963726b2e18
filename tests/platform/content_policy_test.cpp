// The style nonce in the policy and the page, and the media types of the embedded files.
#include <gtest/gtest.h>

#include "platform/content_policy.h"

namespace corvanel::platform {
namespace {

TEST(StyleNonce, JoinsStyleSrcAndKeepsTheOrder) {
  // The nonce goes at the end of the existing style-src directive, in place, so the directives
  // before and after it keep their order.
  EXPECT_EQ(policy_with_style_nonce("default-src 'self'; style-src 'self' 'unsafe-inline'; object-src 'none'", "abc"),
            "default-src 'self'; style-src 'self' 'unsafe-inline' 'nonce-abc'; object-src 'none'");
  // When there is no style-src directive, one holding only the nonce is appended after a "; "
  // separator.
  EXPECT_EQ(policy_with_style_nonce("default-src 'self'", "abc"), "default-src 'self'; style-src 'nonce-abc'");
  // The directive name is matched whole, so "style-src-elem" is left alone and only the later
  // "style-src" gains the nonce.
  EXPECT_EQ(policy_with_style_nonce("style-src-elem 'self'; style-src 'self'", "n"),
            "style-src-elem 'self'; style-src 'self' 'nonce-n'");
}

TEST(StyleNonce, FillsEveryPlaceholderOfThePage) {
  std::string page = R"(<style nonce="__CORVANEL_STYLE_NONCE__">a{}</style><style nonce="__CORVANEL_STYLE_NONCE__">)";
  // Every occurrence of the placeholder is replaced, not just the first, and a page without one
  // comes back unchanged.
  EXPECT_EQ(fill_style_nonce(page, "f00d"), R"(<style nonce="f00d">a{}</style><style nonce="f00d">)");
  EXPECT_EQ(fill_style_nonce("<p>none</p>", "f00d"), "<p>none</p>");
}

TEST(MediaType, ByExtension) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-mGb8X8Ot.js", "text/javascript"},
      {"/assets/index-Dx1A9-A6.css", "text/css"},
      {"/assets/App Icon/icon.ico", "image/x-icon"},
      {"/assets/App Icon/icon_large.svg", "image/svg+xml"},
      {"/assets/Class Icons/ClassButton_Arch_Mage_(Fire,_Poison).PNG", "image/png"},
      {"/assets/no.extension/file", "application/octet-stream"},
      {"/README", "application/octet-stream"},
  };
  // The type follows the last component's extension regardless of case, as ".PNG" shows; a dot in
  // a folder name such as "no.extension" counts for nothing, and a file without an extension gets
  // the octet-stream type.
  for (const auto& c : cases) EXPECT_EQ(media_type_for(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace corvanel::platform
