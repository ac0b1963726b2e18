// The command bridge's rules: invoke key, request form, access decision and the page script.
#include "bridge.h"

#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace corvanel::platform {

// Each byte becomes two hex digits, high half first, so the text is twice byte_count long: byte
// 0xA7 gives "a7". getrandom may fill fewer bytes than asked, so the loop goes on from `filled`;
// an interrupted call is retried and any other failure throws.
std::string random_hex(std::size_t byte_count) {
  std::vector<unsigned char> bytes(byte_count);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("the system's random source failed: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (unsigned char byte : bytes) {
    key += kHex[byte >> 4];
    key += kHex[byte & 15];
  }
  return key;
}

std::string draw_invoke_key() { return random_hex(32); }

// An empty expected key admits nothing. A length mismatch returns at once, so timing shows at most
// the length; for equal lengths every byte pair is XORed into `difference` and the loop never
// stops early.
bool invoke_key_matches(std::string_view expected_key, std::string_view offered) {
  if (expected_key.empty() || offered.size() != expected_key.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected_key.size(); ++i) {
    difference |= static_cast<unsigned char>(expected_key[i] ^ offered[i]);
  }
  return difference == 0;
}

std::string origin_of(std::string_view uri) {
  std::size_t separator = uri.find("://");
  if (separator == std::string_view::npos || separator == 0) return {};
  std::string_view rest = uri.substr(separator + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  if (authority.empty()) return {};
  std::string origin = std::string(uri.substr(0, separator)) + "://" + std::string(authority);
  std::ranges::transform(origin, origin.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return origin;
}

std::expected<BridgeRequest, std::string> parse_bridge_request(const std::string& text) {
  auto request = parse_request_envelope(text);
  if (!request) return std::unexpected(std::string(kInvalidRequestText));
  return std::move(*request);
}

std::expected<BridgeRequest, std::string> admit_bridge_message(std::string_view invoke_key,
                                                               const std::optional<std::string>& message,
                                                               std::string_view page_uri) {
  // Checks run in a fixed order and the first failure answers: a post that is not a string, then a
  // text that does not parse, then the key, then the origin, each with its own text.
  if (!message) return std::unexpected(std::string(kInvalidRequestText));
  auto request = parse_bridge_request(*message);
  if (!request) return request;
  if (!invoke_key_matches(invoke_key, request->key)) return std::unexpected(std::string(kInvalidKeyText));
  if (origin_of(page_uri) != kOwnOrigin) return std::unexpected(std::string(kForeignOriginText));
  return request;
}

bool is_platform_command(std::string_view command) { return command.find(':') != std::string_view::npos; }

// The first failing check decides, so a command missing from granted_commands is not_granted even
// from another window. Label and origin are compared exactly, so `origin` must already be in
// origin_of's lower-cased form.
Access decide_access(const AccessRules& rules, std::string_view command, std::string_view window_label,
                     std::string_view origin) {
  if (std::ranges::find(rules.granted_commands, command) == rules.granted_commands.end()) return Access::not_granted;
  if (window_label != rules.window_label) return Access::wrong_window;
  if (origin != kOwnOrigin) return Access::wrong_origin;
  return Access::allowed;
}

std::string command_name_text(std::string_view command) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < command.size(); ++i) {
    auto code = static_cast<unsigned char>(command[i]);
    // C1 controls are the UTF-8 pairs C2 80 to C2 9F.
    const bool c1 = code == 0xC2 && i + 1 < command.size() && static_cast<unsigned char>(command[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(command[i + 1]) <= 0x9F;
    if (c1) code = static_cast<unsigned char>(command[++i]);
    if (code < 0x20 || code == 0x7F || c1) {
      text += "\\u00";
      text += kHex[code >> 4];
      text += kHex[code & 15];
    } else {
      text += static_cast<char>(code);
    }
  }
  return text;
}

std::string refusal_text(Access access, std::string_view command) {
  const std::string name = command_name_text(command);
  switch (access) {
    case Access::allowed: return {};
    case Access::not_granted: return "Command " + name + " not allowed.";
    case Access::wrong_window: return "Command " + name + " not allowed in this window.";
    case Access::wrong_origin: return "Command " + name + " not allowed from this origin.";
  }
  return "Command " + name + " not allowed.";
}

std::string unknown_command_text(std::string_view command) {
  return "Command " + command_name_text(command) + " not found.";
}

std::string not_supported_text(std::string_view command) {
  return "Command " + command_name_text(command) + " is not supported by this host.";
}

namespace {

// Invalid UTF-8 becomes U+FFFD, as in every text the host prints as JSON.
std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Reply reply_of(const CommandResult& result) {
  // An error message is dumped as a JSON string, which replaces invalid UTF-8, then parsed back,
  // so the reply carries the bare message without quotes or escapes.
  if (result) return Reply{false, json_text(*result)};
  // The library's replacement and its reading back leave a UTF-8 text unchanged.
  return Reply{true, nlohmann::json::parse(json_text(result.error())).get<std::string>()};
}

// The page gets a frozen window.corvanelHost. invoke turns a synchronous failure into a rejected
// promise and parses each string answer as JSON. listen sends "event:listen" only for an event's
// first listener and "event:unlisten" when its last one goes; each remover works once. emit walks
// a copy of the listeners and rethrows a handler's error from a timer, so the others still run.
std::string bridge_script(std::string_view invoke_key) {
  // The handler is captured before any page script runs, so replacing window.webkit later
  // changes nothing; the key lives only in this closure.
  std::string script = R"JS((() => {
  "use strict";
  const key = "@KEY@";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers["@HANDLER@"];
  if (!handler || window.corvanelHost) return;
  const post = handler.postMessage.bind(handler);
  const textOf = (reason) =>
    reason && typeof reason.message === "string" ? reason.message : typeof reason === "string" ? reason : String(reason);
  const invoke = (command, args) => {
    let pending;
    try {
      if (typeof command !== "string") throw new TypeError("The command name must be a string.");
      pending = post(JSON.stringify({ key, command, args: args === undefined ? {} : args }));
    } catch (error) {
      return Promise.reject(new Error(textOf(error)));
    }
    return Promise.resolve(pending).then(
      // Every answer of the host is a JSON text; anything else is no success.
      (answer) => {
        if (typeof answer !== "string") throw new Error("@UNREADABLE@");
        return JSON.parse(answer);
      },
      (error) => {
        throw new Error(textOf(error));
      },
    );
  };
  const listeners = new Map();
  const listen = (event, handler) => {
    const name = String(event);
    let entries = listeners.get(name);
    if (!entries) {
      entries = new Set();
      listeners.set(name, entries);
      invoke("event:listen", { event: name }).catch(() => {});
    }
    const entry = { handler };
    entries.add(entry);
    let active = true;
    return () => {
      if (!active) return;
      active = false;
      entries.delete(entry);
      if (entries.size === 0 && listeners.get(name) === entries) {
        listeners.delete(name);
        invoke("event:unlisten", { event: name }).catch(() => {});
      }
    };
  };
  const emit = (event, payload) => {
    for (const entry of [...(listeners.get(event) || [])]) {
      try {
        entry.handler(payload);
      } catch (error) {
        setTimeout(() => {
          throw error;
        });
      }
    }
  };
  Object.defineProperty(window, "corvanelHost", { value: Object.freeze({ invoke, listen }), enumerable: true });
  Object.defineProperty(window, "__corvanelHostEmit", { value: emit });
})();
)JS";
  // Each placeholder is replaced at its first place only; a key from draw_invoke_key is hex digits
  // and needs no escaping inside the script's quotes.
  auto replace = [&script](std::string_view placeholder, std::string_view value) {
    std::size_t at = script.find(placeholder);
    script.replace(at, placeholder.size(), value);
  };
  replace("@KEY@", invoke_key);
  replace("@HANDLER@", kMessageHandlerName);
  replace("@UNREADABLE@", kUnreadableAnswerText);
  return script;
}

// The event name is written as a JSON string literal, so quotes in it cannot end the call early;
// the && makes the script do nothing on a page where the bridge script returned before defining
// the emitter.
std::string event_script(std::string_view event, const nlohmann::json& payload) {
  return "window.__corvanelHostEmit && window.__corvanelHostEmit(" + json_text(std::string(event)) + ", " +
         json_text(payload) + ");";
}

}  // namespace corvanel::platform
