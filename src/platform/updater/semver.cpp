// Semantic version parsing and precedence.
#include "semver.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace corvanel::platform::updater {
namespace {

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool identifier_chars(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// Keeps empty parts, so "1..2" gives three parts with an empty middle and "" gives one empty part;
// callers refuse these through their non-empty checks.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool parse_number(std::string_view text, std::uint64_t& value) {
  // Refuses leading zeros such as "01" but accepts "0"; from_chars reports values beyond 2^64-1 as
  // out of range, so those fail too.
  if (!all_digits(text) || (text.size() > 1 && text.front() == '0')) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::expected<SemanticVersion, std::string> parse_version(std::string_view text) {
  auto invalid = [&] { return std::unexpected("\"" + std::string(text) + "\" is not a semantic version"); };
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == 'v') rest.remove_prefix(1);

  // Build metadata is cut off first because it may itself contain '-', as in "+build-7", which the
  // pre-release search below would otherwise take for the separator.
  if (std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
    for (std::string_view part : split(rest.substr(plus + 1), '.')) {
      if (!identifier_chars(part)) return invalid();
    }
    rest = rest.substr(0, plus);
  }
  SemanticVersion version;
  // The first '-' is the separator since the core has none, so "1.0.0-alpha-1" gets the single
  // identifier "alpha-1"; "v1.3.0-rc.1+build.5" ends with prerelease rc, 1 and core 1.3.0.
  if (std::size_t dash = rest.find('-'); dash != std::string_view::npos) {
    for (std::string_view part : split(rest.substr(dash + 1), '.')) {
      if (!identifier_chars(part) || (all_digits(part) && part.size() > 1 && part.front() == '0')) return invalid();
      version.prerelease.emplace_back(part);
    }
    rest = rest.substr(0, dash);
  }
  auto core = split(rest, '.');
  if (core.size() != 3 || !parse_number(core[0], version.major) || !parse_number(core[1], version.minor) ||
      !parse_number(core[2], version.patch)) {
    return invalid();
  }
  return version;
}

std::strong_ordering compare_versions(const SemanticVersion& a, const SemanticVersion& b) {
  if (auto order = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); order != 0) {
    return order;
  }
  // A release ranks above every pre-release of the same numbers.
  if (a.prerelease.empty() || b.prerelease.empty()) return a.prerelease.empty() <=> b.prerelease.empty();
  for (std::size_t i = 0; i < std::min(a.prerelease.size(), b.prerelease.size()); ++i) {
    const std::string& x = a.prerelease[i];
    const std::string& y = b.prerelease[i];
    bool x_number = all_digits(x), y_number = all_digits(y);
    std::strong_ordering order = std::strong_ordering::equal;
    // Two numbers compare by length first, which holds because parse_version refused leading
    // zeros: "10" against "9" is longer and so greater, where a plain text compare would rank it
    // lower.
    if (x_number && y_number) {
      order = x.size() != y.size() ? x.size() <=> y.size() : x <=> y;  // no leading zeros
    } else if (x_number != y_number) {
      // A numeric identifier ranks below an alphanumeric one, so "1" comes before "alpha".
      order = x_number ? std::strong_ordering::less : std::strong_ordering::greater;
    } else {
      order = x <=> y;
    }
    if (order != 0) return order;
  }
  // When all shared identifiers match, the longer list ranks higher: rc comes before rc.1.
  return a.prerelease.size() <=> b.prerelease.size();
}

}  // namespace corvanel::platform::updater
