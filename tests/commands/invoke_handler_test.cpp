// The dispatcher: names, argument decoding before any command code, one answer per request.
#include <gtest/gtest.h>

#include <stdexcept>

#include "invoke_handler.h"
#include "test_support.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Throws from the dialog call so the dispatcher's conversion of exceptions into error answers can
// be tested.
class ThrowingFolderPicker final : public FolderPicker {
 public:
  std::optional<fs::path> pick_folder(const std::string&) override { throw std::runtime_error("dialog broke"); }
};

class InvokeHandler : public ::testing::Test {
 protected:
  // known is invoke_handler's return value, answers counts calls of the answer callback, and
  // result keeps the last answer.
  struct Outcome {
    bool known = false;
    int answers = 0;
    CommandResult result = json(nullptr);
  };

  Outcome invoke(const std::string& command, json args = json::object()) {
    Outcome outcome;
    // The callback writes into the local outcome by reference, so an answer must arrive before
    // invoke returns, as the portrait test shows it does for a spawned task too.
    CommandRequest request{command, CommandArgs(args), [&outcome](CommandResult result) {
                             ++outcome.answers;
                             outcome.result = std::move(result);
                           }};
    outcome.known = invoke_handler(std::move(request), context_);
    return outcome;
  }

  std::string error_of(const std::string& command, json args) {
    const auto outcome = invoke(command, std::move(args));
    EXPECT_TRUE(outcome.known);
    EXPECT_EQ(outcome.answers, 1);
    // A success maps to "(no error)", so a command that unexpectedly succeeds fails the comparison
    // with a readable value.
    return outcome.result ? "(no error)" : outcome.result.error();
  }

  testing::TempDir root_;
  Store store_;
  testing::ScriptedFolderPicker folder_picker_;
  testing::ScriptedImagePicker image_picker_;
  testing::ScriptedClipboard clipboard_;
  testing::InlineTaskRunner tasks_;
  testing::ScriptedPortraitLookup portraits_;
  // context_ holds references to the members above it, so it must stay declared after them;
  // members are initialised in declaration order.
  CommandContext context_{
      store_,         [dir = root_.path() / "config"]() -> std::expected<fs::path, std::string> { return dir; },
      folder_picker_, image_picker_,
      clipboard_,     tasks_,
      portraits_};
};

TEST_F(InvokeHandler, UnknownNamesAreLeftToTheBridgeUnanswered) {
  // A trailing space or a different case makes a name unknown: invoke_handler returns false and
  // leaves the request unanswered.
  for (const char* name : {"", "Bootstrap", "save_data ", "delete_everything"}) {
    const auto outcome = invoke(name);
    EXPECT_FALSE(outcome.known) << name;
    EXPECT_EQ(outcome.answers, 0) << name;
  }
}

TEST_F(InvokeHandler, EveryCommandAnswersExactlyOnce) {
  const std::vector<std::pair<std::string, json>> requests = {
      {"bootstrap", json::object()},
      {"choose_folder", json::object()},
      {"save_data", {{"json", "{}"}, {"snapshot", true}}},
      {"list_backups", json::object()},
      {"read_backup", {{"name", "1.json"}}},
      {"copy_image", json::object()},
      {"read_image", {{"name", "1.png"}}},
      {"save_image_bytes", {{"data", ""}}},
      {"paste_clipboard_file", json::object()},
      {"fetch_ranking_portrait", {{"name", "Someone"}, {"current", nullptr}}},
  };
  for (const auto& [command, args] : requests) {
    const auto outcome = invoke(command, args);
    EXPECT_TRUE(outcome.known) << command;
    EXPECT_EQ(outcome.answers, 1) << command;
  }
  // Without a folder, bootstrap still succeeds, with an empty folder and a null json.
  EXPECT_EQ(*invoke("bootstrap").result, json::parse(R"({"folder":"","json":null})"));
  EXPECT_EQ(invoke("list_backups").result.error(), "Choose a data folder first");
}

TEST_F(InvokeHandler, MissingOrMistypedArgumentsAreRefusedBeforeTheCommandRuns) {
  // No folder is set, so any command code would answer "Choose a data folder first".
  const std::vector<std::tuple<std::string, json, std::string>> cases = {
      {"save_data", {{"snapshot", true}}, "invalid args `json` for command `save_data`: missing required key `json`"},
      {"save_data",
       {{"json", 1}, {"snapshot", true}},
       "invalid args `json` for command `save_data`: invalid type: number, expected a string"},
      {"save_data",
       {{"json", "{}"}},
       "invalid args `snapshot` for command `save_data`: missing required key `snapshot`"},
      {"save_data",
       {{"json", "{}"}, {"snapshot", "yes"}},
       "invalid args `snapshot` for command `save_data`: invalid type: string, expected a boolean"},
      {"save_data",
       {{"json", "{}"}, {"snapshot", 1}},
       "invalid args `snapshot` for command `save_data`: invalid type: number, expected a boolean"},
      {"save_data",
       {{"json", "{}"}, {"snapshot", 0}},
       "invalid args `snapshot` for command `save_data`: invalid type: number, expected a boolean"},
      {"save_data",
       {{"json", "{}"}, {"snapshot", 1.0}},
       "invalid args `snapshot` for command `save_data`: invalid type: number, expected a boolean"},
      {"read_backup", json::object(), "invalid args `name` for command `read_backup`: missing required key `name`"},
      {"read_image",
       {{"name", nullptr}},
       "invalid args `name` for command `read_image`: invalid type: null, expected a string"},
      {"save_image_bytes",
       {{"data", json::array()}},
       "invalid args `data` for command `save_image_bytes`: invalid type: array, expected a string"},
      {"save_image_bytes", json(nullptr),
       "invalid args for command `save_image_bytes`: expected an object, found null"},
      {"fetch_ranking_portrait",
       {{"current", nullptr}},
       "invalid args `name` for command `fetch_ranking_portrait`: missing required key `name`"},
      {"fetch_ranking_portrait",
       {{"name", "A"}, {"current", 5}},
       "invalid args `current` for command `fetch_ranking_portrait`: invalid type: number, expected a string or "
       "null"},
  };
  // Numbers such as 1, 0 and 1.0 are refused for snapshot, and null arguments are refused as a
  // whole; error_of also checks each refusal is the single answer.
  for (const auto& [command, args, expected] : cases) EXPECT_EQ(error_of(command, args), expected) << args.dump();
}

TEST_F(InvokeHandler, CommandsWithoutArgumentsIgnoreWhatTheyAreSent) {
  // Commands that take no arguments accept null or extra keys and run, reaching their own folder
  // check.
  EXPECT_EQ(error_of("list_backups", json(nullptr)), "Choose a data folder first");
  EXPECT_EQ(error_of("copy_image", {{"extra", 1}}), "Choose a data folder first");
}

TEST_F(InvokeHandler, ThePortraitLookupRunsAsATaskAndAnswersThroughTheLookup) {
  // The lookup's error text is passed through unchanged as the answer.
  portraits_.answer = std::unexpected(std::string("Nexon is unreachable: x"));
  EXPECT_EQ(error_of("fetch_ranking_portrait", {{"name", " A "}}), "Nexon is unreachable: x");
  portraits_.answer = json("managed:2.png");
  const auto found = invoke("fetch_ranking_portrait", {{"name", "A"}, {"current", "managed:1.png"}});
  EXPECT_EQ(found.answers, 1);
  EXPECT_EQ(found.result, CommandResult(json("managed:2.png")));
  // Each of the two requests spawned one task on the task runner.
  EXPECT_EQ(tasks_.spawned, 2);
  ASSERT_EQ(portraits_.calls.size(), 2u);
  // The name reaches the lookup untrimmed, and a missing current key becomes nullopt.
  EXPECT_EQ(portraits_.calls[0].name, " A ");
  EXPECT_EQ(portraits_.calls[0].current, std::nullopt);
  EXPECT_EQ(portraits_.calls[1].current, "managed:1.png");
}

TEST_F(InvokeHandler, AWorkerCommandThatThrowsAnswersOnceWithItsText) {
  // The lookup throws without answering, and the dispatcher answers once with the exception's
  // text.
  portraits_.answers = false;
  portraits_.then_throw = "lock broke";
  EXPECT_EQ(error_of("fetch_ranking_portrait", {{"name", "A"}}), "lock broke");
  // Answered before the throw: that answer stands alone.
  portraits_.answers = true;
  // then_throw is still set from above, so this lookup answers and then throws, and no second
  // answer follows.
  portraits_.answer = json("managed:3.png");
  const auto found = invoke("fetch_ranking_portrait", {{"name", "A"}});
  EXPECT_EQ(found.answers, 1);
  EXPECT_EQ(found.result, CommandResult(json("managed:3.png")));
}

TEST_F(InvokeHandler, AnExceptionInsideACommandBecomesItsErrorText) {
  ThrowingFolderPicker throwing;
  // Only the folder picker differs from context_; the other parts are reused.
  CommandContext context{store_, context_.config_dir, throwing, image_picker_, clipboard_, tasks_, portraits_};
  int answers = 0;
  std::string error;
  const bool known = invoke_handler(CommandRequest{"choose_folder", CommandArgs(),
                                                   [&](CommandResult result) {
                                                     ++answers;
                                                     error = result ? "" : result.error();
                                                   }},
                                    context);
  EXPECT_TRUE(known);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(error, "dialog broke");
}

}  // namespace
}  // namespace corvanel
