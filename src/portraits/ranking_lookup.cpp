/*
 * Validates a character name, builds the ranking search address, picks the avatar address out of a
 * parsed ranking page, and turns a failed request into a message. A name goes through
 * trim_white_space first. That function decodes UTF-8 sequences at both ends, so white space is
 * removed as whole code points before the byte-length and ASCII checks run. find_portrait_address
 * walks the page's ranks array and takes the first entry whose name matches without regard to
 * ASCII case and whose address is_avatar_address accepts. ranking_error_message picks a status,
 * time-out or unreachable text, and the last two carry error_chain_text's joined chain.
 */
#include "ranking_lookup.h"

#include <algorithm>
#include <cstdint>

#include "avatar_host.h"

namespace corvanel {
namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Returns the byte count of a sequence from its lead byte. A continuation byte or an invalid lead
// counts as 1, so callers always advance and a malformed byte stands as a code point of its own.
// Example: 0xE3 >> 4 is 0xE, giving 3.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// The code point of the sequence at the start of text (the texts come from JSON, so they are UTF-8).
char32_t decode(std::string_view text, std::size_t length) {
  // Callers pass a non-empty text and a length no greater than its size, so every index read here
  // is in range.
  const auto lead = static_cast<unsigned char>(text[0]);
  if (length == 1) return lead;
  // The mask keeps the lead byte's payload bits. For length 3, 0x7F >> 3 is 0x0F, the low four
  // bits; for length 2 it is 0x1F, the low five.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return c;
}

std::string_view trim_white_space(std::string_view text) {
  while (!text.empty()) {
    // Clamping to the size stops a truncated sequence at the end from reading past the view; it is
    // decoded from the bytes present.
    const std::size_t length = std::min(sequence_length(static_cast<unsigned char>(text.front())), text.size());
    if (!is_white_space(decode(text, length))) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    // Steps back over continuation bytes (10xxxxxx) to the last sequence's lead. If none is found,
    // start stops at 0 and the whole remainder is decoded together.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    if (!is_white_space(decode(text.substr(start), text.size() - start))) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

bool is_ascii_alphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold. Every other byte, including each byte of a multi-byte sequence, must
// match exactly.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

}  // namespace

RankingSettings compiled_ranking_settings() {
  return RankingSettings{
      .service_url = std::string(kRankingServiceUrl),
      .page_url = std::string(kRankingPageUrl),
      .ca_file = {},
      .connect_to = {},
      .connect_timeout = kRankingConnectTimeout,
      .overall_timeout = kRankingOverallTimeout,
  };
}

std::optional<std::string> ranking_name(std::string_view name) {
  const std::string_view trimmed = trim_white_space(name);
  // The limit is counted in bytes after trimming. Only ASCII passes the next check, so bytes equal
  // characters: a 14-letter name fails and "Abc" passes.
  if (trimmed.empty() || trimmed.size() > kRankingNameMaxBytes) return std::nullopt;
  if (!std::all_of(trimmed.begin(), trimmed.end(), is_ascii_alphanumeric)) return std::nullopt;
  return std::string(trimmed);
}

// The name is appended unescaped. A name that ranking_name accepts holds only ASCII letters and
// digits. Example: service S, index 0 and name Abc give
// S?type=overall&id=weekly&reboot_index=0&page_index=1&character_name=Abc.
std::string ranking_search_url(std::string_view service_url, int reboot_index, std::string_view name) {
  return std::string(service_url) + "?type=overall&id=weekly&reboot_index=" + std::to_string(reboot_index) +
         "&page_index=1&character_name=" + std::string(name);
}

std::optional<std::string> find_portrait_address(const nlohmann::json& page, std::string_view name) {
  // A page of any other shape yields none rather than throwing.
  if (!page.is_object()) return std::nullopt;
  const auto ranks = page.find("ranks");
  if (ranks == page.end() || !ranks->is_array()) return std::nullopt;
  for (const auto& entry : *ranks) {
    if (!entry.is_object()) continue;
    const auto entry_name = entry.find("characterName");
    const auto address = entry.find("characterImgURL");
    // An entry that lacks either field, or holds a non-string in it, is skipped, so a malformed
    // entry does not end the search.
    if (entry_name == entry.end() || !entry_name->is_string()) continue;
    if (address == entry.end() || !address->is_string()) continue;
    if (!equal_ignoring_ascii_case(entry_name->get_ref<const std::string&>(), name)) continue;
    // A rejected address does not end the search; a later entry with the same name can still be
    // returned.
    if (!is_avatar_address(address->get_ref<const std::string&>())) continue;
    return address->get<std::string>();
  }
  return std::nullopt;
}

// Joins the parts with ": " and drops a cause whose text already appears inside an earlier part.
// Example: description D with causes "Timeout was reached" and then "Timeout" gives "D: Timeout
// was reached". An empty cause text is always found, so it is dropped.
std::string error_chain_text(const RankingRequestError& error) {
  std::vector<std::string_view> parts{error.description};
  for (const auto& cause : error.causes) {
    const bool known = std::any_of(parts.begin(), parts.end(), [&](std::string_view part) {
      return part.find(cause.text) != std::string_view::npos;
    });
    if (!known) parts.push_back(cause.text);
  }
  std::string text;
  // An empty description adds nothing, and because text is still empty afterwards, the first cause
  // gets no separator.
  for (const auto part : parts) {
    if (!text.empty()) text += ": ";
    text += part;
  }
  return text;
}

std::string ranking_error_message(const RankingRequestError& error) {
  // A status error takes precedence and carries no causes. Example: status 503 gives the
  // unavailable text followed by " (HTTP 503)".
  if (error.status != 0) return kRankingUnavailableText + (" (HTTP " + std::to_string(error.status) + ")");
  // One cause flagged as timed out is enough. Otherwise the failure is reported as unreachable,
  // with the full chain.
  const bool timed_out =
      std::any_of(error.causes.begin(), error.causes.end(), [](const auto& cause) { return cause.timed_out; });
  if (timed_out) return kRankingUnavailableText + (": request timed out (" + error_chain_text(error) + ")");
  return kRankingUnreachablePrefix + error_chain_text(error);
}

}  // namespace corvanel
