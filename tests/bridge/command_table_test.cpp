// Declared arguments: decoded in order, refused in each family's wording before the handler runs.
#include <gtest/gtest.h>

#include "bridge/command_table.h"

namespace corvanel {
namespace {

using nlohmann::json;

// `known` is what table.run returned, `answers` counts responder calls, and `result` holds the
// last answer, starting as JSON null.
struct Outcome {
  bool known = false;
  int answers = 0;
  CommandResult result = json(nullptr);
};

// The responder counts each answer and keeps the last one. `calls` is passed as the table's int&
// context, so a handler that runs increments it.
Outcome run(const CommandTable<int&>& table, std::string_view name, const json& args, int& calls) {
  Outcome outcome;
  Responder respond = [&outcome](CommandResult result) {
    ++outcome.answers;
    outcome.result = std::move(result);
  };
  outcome.known = table.run(name, CommandArgs(args), respond, calls);
  return outcome;
}

// The "area:" prefix is why error texts name `area:all` while lookups use "all". "all" declares
// six arguments and echoes their decoded values back as JSON, in declaration order. "none"
// declares none. unsigned_integer("u", 7) caps u at 7, as the "expected at most 7" case shows.
CommandTable<int&> table_of(ArgWording wording) {
  CommandTable<int&> table(wording, "area:");
  table
      .add("all",
           arguments(arg::string("s"), arg::boolean("b"), arg::optional_string("o"), arg::string_if_any("t"),
                     arg::unsigned_integer("u", 7), arg::optional_unsigned("n")),
           [](int& calls, std::string_view s, bool b, std::optional<std::string_view> o,
              std::optional<std::string_view> t, std::uint64_t u, std::optional<std::uint64_t> n) -> CommandResult {
             ++calls;
             return json{{"s", s},
                         {"b", b},
                         {"o", o ? json(*o) : json(nullptr)},
                         {"t", t ? json(*t) : json(nullptr)},
                         {"u", u},
                         {"n", n ? json(*n) : json(nullptr)}};
           })
      .add("none", [](int& calls) -> CommandResult {
        ++calls;
        return json("ran");
      });
  return table;
}

// `full` sends every argument and expects it echoed. In `bare`, nulls for the optional ones come
// back as null, t (string_if_any) given the number 5 comes back as null instead of failing, and u
// accepts 0.
TEST(CommandTable, HandsTheDeclaredArgumentsDecoded) {
  int calls = 0;
  const auto table = table_of(ArgWording::detailed);
  const auto full = run(table, "all", {{"s", "x"}, {"b", false}, {"o", "y"}, {"t", "z"}, {"u", 7}, {"n", 3}}, calls);
  EXPECT_EQ(full.result, CommandResult(json{{"s", "x"}, {"b", false}, {"o", "y"}, {"t", "z"}, {"u", 7}, {"n", 3}}));
  // Absent or null optional ones are nothing; a lenient one of another type is nothing too.
  const auto bare =
      run(table, "all", {{"s", ""}, {"b", true}, {"o", nullptr}, {"t", 5}, {"u", 0}, {"n", nullptr}}, calls);
  EXPECT_EQ(bare.result,
            CommandResult(json{{"s", ""}, {"b", true}, {"o", nullptr}, {"t", nullptr}, {"u", 0}, {"n", nullptr}}));
  // Two successful runs mean the handler ran exactly twice.
  EXPECT_EQ(calls, 2);
}

// Every case runs in both wordings on a fresh table with a fresh count. The handler must never
// run, and exactly one error answer must arrive.
TEST(CommandTable, RefusesTheFirstBadArgumentInEachWordingBeforeTheHandler) {
  const json good = {{"s", "x"}, {"b", true}, {"u", 1}};
  // `with` copies `good`, then erases the key when given the discarded value below or sets it
  // otherwise. This builds the missing-key cases and the wrong-type cases from one valid set.
  auto with = [&good](const char* key, json value) {
    json args = good;
    if (value.is_discarded()) {
      args.erase(key);
    } else {
      args[key] = std::move(value);
    }
    return args;
  };
  const json absent(json::value_t::discarded);
  struct Case {
    json args;
    std::string detailed;  // the brief wording is the text before ": "
  } cases[] = {
      {with("s", absent), "invalid args `s` for command `area:all`: missing required key `s`"},
      {with("s", 1), "invalid args `s` for command `area:all`: invalid type: number, expected a string"},
      {with("s", nullptr), "invalid args `s` for command `area:all`: invalid type: null, expected a string"},
      {with("b", absent), "invalid args `b` for command `area:all`: missing required key `b`"},
      {with("b", 0), "invalid args `b` for command `area:all`: invalid type: number, expected a boolean"},
      {with("b", "true"), "invalid args `b` for command `area:all`: invalid type: string, expected a boolean"},
      {with("o", json::array()),
       "invalid args `o` for command `area:all`: invalid type: array, expected a string or null"},
      {with("u", absent), "invalid args `u` for command `area:all`: missing required key `u`"},
      {with("u", -1), "invalid args `u` for command `area:all`: invalid type: number, expected an unsigned integer"},
      {with("u", 1.0), "invalid args `u` for command `area:all`: invalid type: number, expected an unsigned integer"},
      {with("u", 8), "invalid args `u` for command `area:all`: invalid value: 8, expected at most 7"},
      {with("n", "1"),
       "invalid args `n` for command `area:all`: invalid type: string, expected an unsigned integer or null"},
      // The first declared argument that fails is the one named.
      {{{"s", 1}, {"b", 1}}, "invalid args `s` for command `area:all`: invalid type: number, expected a string"},
      {{{"b", 1}}, "invalid args `s` for command `area:all`: missing required key `s`"},
  };
  for (const auto& c : cases) {
    for (const ArgWording wording : {ArgWording::detailed, ArgWording::brief}) {
      int calls = 0;
      const auto outcome = run(table_of(wording), "all", c.args, calls);
      EXPECT_TRUE(outcome.known);
      EXPECT_EQ(outcome.answers, 1);
      EXPECT_EQ(calls, 0) << c.args.dump();
      const std::string expected =
          wording == ArgWording::detailed ? c.detailed : c.detailed.substr(0, c.detailed.find(": "));
      EXPECT_EQ(outcome.result, CommandResult(std::unexpected(expected))) << c.args.dump();
    }
  }
}

// Arguments that are not an object get a type-naming message in the detailed wording. The brief
// wording reports the first required argument, `s`, as if it were missing.
TEST(CommandTable, ArgumentsThatAreNoObject) {
  int calls = 0;
  // The detailed wording says so; the brief one finds no key in them.
  EXPECT_EQ(run(table_of(ArgWording::detailed), "all", json(nullptr), calls).result.error(),
            "invalid args for command `area:all`: expected an object, found null");
  EXPECT_EQ(run(table_of(ArgWording::detailed), "all", json::array(), calls).result.error(),
            "invalid args for command `area:all`: expected an object, found array");
  EXPECT_EQ(run(table_of(ArgWording::brief), "all", json("x"), calls).result.error(),
            "invalid args `s` for command `area:all`");
  // A command without declared arguments ignores what it is sent.
  for (const ArgWording wording : {ArgWording::detailed, ArgWording::brief}) {
    // "none" answers "ran" even for null arguments, since it declares nothing to decode.
    EXPECT_EQ(run(table_of(wording), "none", json(nullptr), calls).result, CommandResult(json("ran")));
  }
  // Only the two "none" runs reach a handler; the three refused runs leave `calls` alone.
  EXPECT_EQ(calls, 2);
}

// For a name it does not hold, run returns false and never calls the responder. Names match
// exactly and without the prefix, so "area:all", "all " and "None" are all unknown.
TEST(CommandTable, LeavesAnUnknownNameUnanswered) {
  int calls = 0;
  const auto table = table_of(ArgWording::detailed);
  for (const char* name : {"", "al", "all ", "area:all", "None"}) {
    const auto outcome = run(table, name, json::object(), calls);
    EXPECT_FALSE(outcome.known) << name;
    EXPECT_EQ(outcome.answers, 0) << name;
  }
  EXPECT_TRUE(table.contains("all"));
  EXPECT_FALSE(table.contains("area:all"));
}

}  // namespace
}  // namespace corvanel
