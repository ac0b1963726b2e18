// Media types, the content security policy with its style nonce, and the page's placeholder.
#include "content_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace corvanel::platform {

// Splits the policy at each ';', trims leading spaces from each directive and rejoins them with ";
// ". For example, "default-src 'self'; style-src 'self'" with nonce "ab" becomes "default-src
// 'self'; style-src 'self' 'nonce-ab'".
std::string policy_with_style_nonce(std::string_view policy, std::string_view nonce) {
  std::string source = "'nonce-" + std::string(nonce) + "'";
  std::string result;
  bool joined = false;
  std::size_t start = 0;
  // The `<=` visits the segment after the last ';' once, and also an empty policy; `start` then
  // passes the size and the loop ends.
  while (start <= policy.size()) {
    std::size_t end = policy.find(';', start);
    if (end == std::string_view::npos) end = policy.size();
    std::string_view directive = policy.substr(start, end - start);
    std::size_t first = directive.find_first_not_of(' ');
    std::string_view trimmed = first == std::string_view::npos ? std::string_view{} : directive.substr(first);
    if (!result.empty()) result += "; ";
    if (!trimmed.empty()) {
      result += trimmed;
      // Matches the directive name exactly, so "style-src-elem" is left alone. Every "style-src"
      // directive gets the nonce.
      if (trimmed.starts_with("style-src ") || trimmed == "style-src") {
        result += " " + source;
        joined = true;
      }
    }
    start = end + 1;
  }
  while (result.ends_with("; ")) result.resize(result.size() - 2);
  // "default-src 'self'" with nonce "ab" gives "default-src 'self'; style-src 'nonce-ab'". An
  // empty policy gives "style-src 'nonce-ab'".
  if (!joined) result += (result.empty() ? "" : "; ") + ("style-src " + source);
  return result;
}

std::string fill_style_nonce(std::string_view page, std::string_view nonce) {
  std::string result;
  std::size_t start = 0;
  // Each search starts after the last replacement, so the inserted nonce is never scanned again.
  for (std::size_t at; (at = page.find(kStyleNoncePlaceholder, start)) != std::string_view::npos;) {
    result.append(page.substr(start, at - start)).append(nonce);
    start = at + kStyleNoncePlaceholder.size();
  }
  return result.append(page.substr(start));
}

std::string_view media_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
      {"html", "text/html"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"json", "application/json"},
      {"png", "image/png"},
      {"svg", "image/svg+xml"},
      {"ico", "image/x-icon"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"webp", "image/webp"},
      {"woff2", "font/woff2"},
      {"txt", "text/plain"},
  }};
  std::size_t slash = path.rfind('/');
  std::size_t dot = path.rfind('.');
  // A dot only counts after the last '/', so "a.b/readme" has no extension and is served as
  // octet-stream.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return "application/octet-stream";
  }
  // Lowercased, so "/App.CSS" finds "css". "file." gives an empty extension, which matches
  // nothing.
  std::string extension(path.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : kTypes) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace corvanel::platform
