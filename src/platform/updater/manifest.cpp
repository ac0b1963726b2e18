// Parsing of the update manifest and the newer-than rule.
#include "manifest.h"

#include <nlohmann/json.hpp>

namespace corvanel::platform::updater {
namespace {

using nlohmann::json;

// Looks up key and returns its text; `where` is put after the quoted key in both errors, so a
// missing platform url reads: The update manifest has no "url" of "linux-x86_64". Any other JSON
// type, null included, is an error here.
std::expected<std::string, std::string> string_field(const json& object, const char* key, std::string_view where) {
  auto found = object.find(key);
  if (found == object.end())
    return std::unexpected("The update manifest has no \"" + std::string(key) + "\"" + std::string(where) + ".");
  if (!found->is_string()) {
    return std::unexpected("The update manifest's \"" + std::string(key) + "\"" + std::string(where) +
                           " is not a text.");
  }
  return found->get<std::string>();
}

// As string_field, but an absent or null key is an empty text.
std::expected<std::string, std::string> optional_string_field(const json& object, const char* key) {
  // Only an absent key or a JSON null gives the empty text; a present value of another type, such
  // as a number, still goes through string_field and fails as not a text.
  if (auto found = object.find(key); found == object.end() || found->is_null()) return std::string();
  return string_field(object, key, "");
}

}  // namespace

std::expected<Release, std::string> parse_manifest(std::string_view text) {
  // With no callback and exceptions turned off, nlohmann::json returns a discarded value on
  // malformed input instead of throwing, and the next line turns that into an error.
  json manifest = json::parse(text, nullptr, false);
  if (manifest.is_discarded()) return std::unexpected(std::string("The update manifest is not valid JSON."));
  if (!manifest.is_object()) return std::unexpected(std::string("The update manifest is not a JSON object."));

  Release release;
  // Each pair holds a key and a pointer into release, so one loop fills both top-level fields and
  // stops at the first missing or non-text one.
  for (auto [key, field] : {std::pair{"version", &release.version}, {"pub_date", &release.pub_date}}) {
    auto value = string_field(manifest, key, "");
    if (!value) return std::unexpected(value.error());
    *field = std::move(*value);
  }
  // A release may come without notes: it is offered with empty ones.
  auto notes = optional_string_field(manifest, "notes");
  if (!notes) return std::unexpected(notes.error());
  release.notes = std::move(*notes);
  // The version is parsed here only to refuse a bad one early; release keeps the text as written,
  // and newer_release parses it again and relies on this check when it dereferences the result.
  if (auto version = parse_version(release.version); !version) {
    return std::unexpected("The update manifest's \"version\" " + version.error() + ".");
  }
  auto platforms = manifest.find("platforms");
  if (platforms == manifest.end()) return std::unexpected(std::string("The update manifest has no \"platforms\"."));
  if (!platforms->is_object())
    return std::unexpected(std::string("The update manifest's \"platforms\" is not an object."));
  auto ours = platforms->find(kPlatformKey);
  if (ours == platforms->end() || !ours->is_object()) {
    return std::unexpected("The update manifest offers no package for \"" + std::string(kPlatformKey) + "\".");
  }
  const std::string where = " of \"" + std::string(kPlatformKey) + "\"";
  for (auto [key, field] : {std::pair{"url", &release.url}, {"signature", &release.signature}}) {
    auto value = string_field(*ours, key, where);
    if (!value) return std::unexpected(value.error());
    *field = std::move(*value);
  }
  if (!release.url.starts_with("https://")) {
    return std::unexpected("The update manifest's \"url\"" + where + " is not an https address.");
  }
  return release;
}

std::expected<std::optional<Release>, std::string> newer_release(std::string_view manifest_text,
                                                                 std::string_view running_version) {
  auto release = parse_manifest(manifest_text);
  if (!release) return std::unexpected(release.error());
  auto running = parse_version(running_version);
  if (!running) return std::unexpected("The running program's version " + running.error() + ".");
  // Equal counts as not newer: manifest "1.2.0" against running "v1.2.0" compares equal and yields
  // an empty optional, as does "1.3.0-rc.1" against a running "1.3.0".
  if (compare_versions(*parse_version(release->version), *running) <= 0) return std::optional<Release>();
  return std::optional<Release>(std::move(*release));
}

}  // namespace corvanel::platform::updater
