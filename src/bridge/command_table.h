// Commands declared in one table: a name, the arguments with their kinds, and a handler that
// receives them decoded. Every family of commands (the program's own, the window's, each
// service's) is a CommandTable; a refused argument is answered before the handler runs.
#pragma once

#include <concepts>
#include <cstdint>
#include <expected>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "bridge/command_request.h"

namespace corvanel {

// Why one argument was refused: its key and, for the detailed wording, what was wrong.
struct ArgProblem {
  std::string key;
  std::string detail;
};

// How a family words a refused argument. The program's own commands say what was wrong
// ("invalid args `json` for command `save_data`: missing required key `json`"); the platform
// areas name the argument only ("invalid args `width` for command `window:set_size`").
enum class ArgWording { detailed, brief };

std::string argument_error(ArgWording wording, std::string_view command, const ArgProblem& problem);
// Arguments that are not an object, in the detailed wording.
std::string not_an_object_error(std::string_view command, ArgType found);

// An argument kind decodes its value from the arguments or names the problem.
template <class Kind>
concept ArgKind = requires(const Kind& kind, const CommandArgs& args) {
  typename Kind::Value;
  { kind.decode(args) } -> std::same_as<std::expected<typename Kind::Value, ArgProblem>>;
};

namespace arg {

std::string missing(std::string_view key);
std::string mistyped(const ArgValue& found, std::string_view expected);

// A string, as a view valid while the request's arguments live.
struct String {
  using Value = std::string_view;
  std::string_view key;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const;
};

struct Boolean {
  using Value = bool;
  std::string_view key;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const;
};

// A string, or nothing when the key is absent or null.
struct OptionalString {
  using Value = std::optional<std::string_view>;
  std::string_view key;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const;
};

// A string, or nothing when the key is absent or holds anything else; never refused.
struct StringIfAny {
  using Value = std::optional<std::string_view>;
  std::string_view key;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const;
};

// An integer without sign, fraction or exponent, of at most `max`.
struct Unsigned {
  using Value = std::uint64_t;
  std::string_view key;
  std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const;
};

// As Unsigned, or nothing when the key is absent or null.
struct OptionalUnsigned {
  using Value = std::optional<std::uint64_t>;
  std::string_view key;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const;
};

inline String string(std::string_view key) { return {key}; }
inline Boolean boolean(std::string_view key) { return {key}; }
inline OptionalString optional_string(std::string_view key) { return {key}; }
inline StringIfAny string_if_any(std::string_view key) { return {key}; }
inline Unsigned unsigned_integer(std::string_view key, std::uint64_t max = std::numeric_limits<std::uint64_t>::max()) {
  return {key, max};
}
inline OptionalUnsigned optional_unsigned(std::string_view key) { return {key}; }

}  // namespace arg

// The declared arguments of one command, decoded in the order given.
template <ArgKind... Kinds>
std::tuple<Kinds...> arguments(Kinds... kinds) {
  return {kinds...};
}

// `Env` is what the family hands every handler in front of the decoded values: the dispatcher's
// context, the calling window, the application handle.
template <class... Env>
class CommandTable {
 public:
  // `prefix` goes before the names in the argument errors ("window:").
  explicit CommandTable(ArgWording wording, std::string prefix = {}) : wording_(wording), prefix_(std::move(prefix)) {}

  // A command answered by its handler's value: handler(env..., values...) -> CommandResult.
  template <ArgKind... Kinds, class Handler>
  CommandTable& add(std::string name, std::tuple<Kinds...> kinds, Handler handler) {
    return add_answering(
        std::move(name), std::move(kinds),
        [handler = std::move(handler)](Responder respond, Env... env, typename Kinds::Value... values) {
          respond(handler(env..., std::move(values)...));
        });
  }
  template <class Handler>
  CommandTable& add(std::string name, Handler handler) {
    return add(std::move(name), std::tuple<>(), std::move(handler));
  }

  // A command that answers through the responder itself, now or later:
  // handler(respond, env..., values...).
  template <ArgKind... Kinds, class Handler>
  CommandTable& add_answering(std::string name, std::tuple<Kinds...> kinds, Handler handler) {
    std::string shown = prefix_ + name;
    commands_.insert_or_assign(
        std::move(name), [wording = wording_, shown = std::move(shown), kinds = std::move(kinds),
                          handler = std::move(handler)](const CommandArgs& args, Responder& respond, Env... env) {
          if constexpr (sizeof...(Kinds) > 0) {
            if (wording == ArgWording::detailed && args.type() != ArgType::object) {
              return respond(std::unexpected(not_an_object_error(shown, args.type())));
            }
          }
          std::tuple<std::optional<typename Kinds::Value>...> values;
          std::optional<ArgProblem> problem;
          [&]<std::size_t... I>(std::index_sequence<I...>) {
            static_cast<void>((true && ... && [&] {
              auto value = std::get<I>(kinds).decode(args);
              if (!value) {
                problem = std::move(value.error());
                return false;
              }
              std::get<I>(values).emplace(std::move(*value));
              return true;
            }()));
          }
          (std::index_sequence_for<Kinds...>{});
          if (problem) return respond(std::unexpected(argument_error(wording, shown, *problem)));
          std::apply([&](auto&... value) { handler(std::move(respond), env..., std::move(*value)...); }, values);
        });
    return *this;
  }
  template <class Handler>
  CommandTable& add_answering(std::string name, Handler handler) {
    return add_answering(std::move(name), std::tuple<>(), std::move(handler));
  }

  bool contains(std::string_view name) const { return commands_.find(name) != commands_.end(); }

  // False, leaving `respond` alone, when no command has that name. Otherwise decodes the
  // arguments and answers a refused one through `respond`, or hands `respond` to the handler.
  bool run(std::string_view name, const CommandArgs& args, Responder& respond, Env... env) const {
    auto found = commands_.find(name);
    if (found == commands_.end()) return false;
    found->second(args, respond, env...);
    return true;
  }

 private:
  using Entry = std::function<void(const CommandArgs&, Responder&, Env...)>;
  ArgWording wording_;
  std::string prefix_;
  std::map<std::string, Entry, std::less<>> commands_;
};

}  // namespace corvanel
