// The command bridge's rules, apart from the toolkit: the invoke key, what a request from the
// page looks like, who may send it, and the script that gives the page `window.corvanelHost`.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform.h"

namespace corvanel::platform {

// The application scheme and the page's own origin.
inline constexpr std::string_view kScheme = "corvanel";
inline constexpr std::string_view kOwnOrigin = "corvanel://localhost";
// The name of the script message handler the injected script posts to.
inline constexpr std::string_view kMessageHandlerName = "corvanelBridge";

// `byte_count` bytes from getrandom(2) as lower-case hex digits; throws when the source fails.
std::string random_hex(std::size_t byte_count);

// 32 bytes from getrandom(2) as 64 lower-case hex digits. Throws when the system has no
// random source: the bridge cannot run without a key nobody can guess.
std::string draw_invoke_key();

// Constant-time comparison, so the answer time tells nothing about the key.
bool invoke_key_matches(std::string_view expected_key, std::string_view offered);

// "scheme://host[:port]" of an address, lower-cased scheme and host; empty when it has none.
std::string origin_of(std::string_view uri);

using BridgeRequest = RequestEnvelope;

// The page sends one JSON text {"key", "command", "args"}; anything else is refused. Read in
// place when the text has kRequestTextPadding bytes of spare capacity (see request_text).
std::expected<BridgeRequest, std::string> parse_bridge_request(const std::string& text);

// What every message posted to the bridge passes before any command runs, in this order: it is
// a request text (nullopt: the page posted something else), it carries the invoke key, and
// `page_uri`, the address the web view shows, is of our own origin. Any frame can post to the
// handler and only the page's own script knows the key; the origin check still refuses a key
// that reached a page of another origin. Answers the request or the refusal text.
std::expected<BridgeRequest, std::string> admit_bridge_message(std::string_view invoke_key,
                                                               const std::optional<std::string>& message,
                                                               std::string_view page_uri);

// A command name of a platform area has the form "area:name"; the program's own have no colon.
bool is_platform_command(std::string_view command);

enum class Access { allowed, not_granted, wrong_window, wrong_origin };

// The access decision for one platform command.
Access decide_access(const AccessRules& rules, std::string_view command, std::string_view window_label,
                     std::string_view origin);

// A command name as the refusals show it: control characters as "\u00XX", so a name such as
// "save_data\0" is shown whole (the page's message ends at a NUL).
std::string command_name_text(std::string_view command);

// Texts of the bridge's own refusals.
std::string refusal_text(Access access, std::string_view command);
inline constexpr std::string_view kInvalidRequestText = "Invalid command request.";
inline constexpr std::string_view kInvalidKeyText =
    "Command refused: the request did not carry this window's invoke key.";
inline constexpr std::string_view kForeignOriginText = "Command refused: the page's origin may not call the host.";
std::string unknown_command_text(std::string_view command);
std::string not_supported_text(std::string_view command);

// How one command's answer travels back to the page: a value as its JSON text, a refusal as its
// message. Both are UTF-8 whatever the command gave: WebKit drops an error message that is not,
// and the page would then see the refusal as a success.
struct Reply {
  bool is_error = false;
  std::string text;
};
Reply reply_of(const CommandResult& result);

// What the page's promise fails with when the host's answer is not a JSON text.
inline constexpr std::string_view kUnreadableAnswerText = "The host's answer could not be read.";

// The user script injected at document start into the main frame.
std::string bridge_script(std::string_view invoke_key);
// The script the host evaluates to deliver one event to the page's listeners.
std::string event_script(std::string_view event, const nlohmann::json& payload);

}  // namespace corvanel::platform
