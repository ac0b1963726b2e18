// Writes the host's own failure texts, each with what the user interface must make of it, as JSON
// for ui/src/host/matchedTexts.test.ts. The texts come from the code that answers them wherever
// a plain input reaches it, so a changed wording reaches the interface's test as it would its users.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "base64.h"
#include "bridge/matched_texts.h"
#include "data_folder.h"
#include "image_commands.h"
#include "platform/updater/minisign.h"
#include "ranking_lookup.h"
#include "store.h"
#include "write_atomic.h"

namespace {

using namespace corvanel;
using namespace corvanel::platform::updater;

// A result that unexpectedly succeeds is written as "(no failure)" instead of throwing, so the
// mistake shows up in the output JSON.
template <typename T>
std::string failure_of(const std::expected<T, std::string>& result) {
  return result ? std::string("(no failure)") : result.error();
}

// A refresh run stops on the texts that concern every lookup and records the others per character.
nlohmann::json refresh_texts() {
  // require_data_folder is called on a default-constructed Store to obtain its failure text.
  Store no_folder;
  // Both network errors have status 0 and a cause text. `slow` marks its cause as timed out, while
  // the 503 and 404 cases have only an HTTP status.
  const RankingRequestError refused{
      .status = 0,
      .description = "Couldn't connect to server",
      .causes = {{.text = "Failed to connect to www.nexon.com port 443 after 3 ms: Connection refused"}}};
  const RankingRequestError slow{
      .status = 0,
      .description = "Timeout was reached",
      .causes = {{.text = "Operation timed out after 25000 milliseconds with 0 bytes received", .timed_out = true}}};
  // Each text is tagged with whether a refresh run stops on it.
  auto stops = [](std::string text) { return nlohmann::json{{"text", std::move(text)}, {"stops", true}}; };
  auto goes_on = [](std::string text) { return nlohmann::json{{"text", std::move(text)}, {"stops", false}}; };
  return nlohmann::json::array({
      stops(failure_of(require_data_folder(no_folder))),
      stops(ranking_error_message(refused)),
      stops(ranking_error_message({.status = 503, .description = {}, .causes = {}})),
      stops(ranking_error_message({.status = 404, .description = {}, .causes = {}})),
      stops(ranking_error_message(slow)),
      stops(kRankingUnexpectedText),
      goes_on(kRankingNameText),
      goes_on(kPortraitInterruptedText),
      goes_on(kNetworkSetupPrefix + std::string("A libcurl function was given a bad argument")),
      goes_on(kImageTooLargeText),
      goes_on(kUnknownSignatureText),
      goes_on(kPoisonedLockText),
  });
}

// The update client shows a failed verification, an unreachable update site, or the text itself.
nlohmann::json update_texts() {
  // reads_as gives a function that tags a text with its kind under "readsAs".
  auto reads_as = [](const char* kind) {
    return [kind](std::string text) { return nlohmann::json{{"text", std::move(text)}, {"readsAs", kind}}; };
  };
  const auto verification = reads_as("verification");
  const auto network = reads_as("network");
  const auto other = reads_as("other");

  // The public key's id is all 1s. `other_key` has all 2s and `same_key` copies the key's id, so
  // the two SignatureCheck starts differ only in whether the ids match.
  MinisignPublicKey key;
  key.key_id.fill(1);
  MinisignSignature other_key;
  other_key.key_id.fill(2);
  MinisignSignature same_key;
  same_key.key_id = key.key_id;
  const std::string untrusted = "untrusted comment: c\n";
  // A signature text whose decoded payload is "XX" plus 72 bytes, with a trusted comment and a
  // 64-byte second part. The whole text is Base64-encoded again where it is parsed.
  const std::string unknown_algorithm = untrusted + base64_encode("XX" + std::string(72, 'a')) +
                                        "\ntrusted comment: t\n" + base64_encode(std::string(64, 'g')) + "\n";
  return nlohmann::json::array({
      verification(failure_of(parse_public_key(""))),
      verification(failure_of(parse_public_key("%%%"))),
      verification(failure_of(parse_public_key(base64_encode("untrusted comment: c\nAAAA\n")))),
      verification(failure_of(parse_signature("%%%"))),
      verification(failure_of(parse_signature(base64_encode(untrusted)))),
      verification(failure_of(parse_signature(base64_encode(unknown_algorithm)))),
      verification(failure_of(SignatureCheck::start(key, other_key))),
      verification(failure_of(SignatureCheck::start(key, same_key))),
      verification(kSignatureLibraryText),
      verification(kUpdateSignatureMismatchText),
      network(kUpdateNetworkErrorPrefix +
              std::string("the update manifest: Could not resolve host: updates.corvanel.test")),
      network(kUpdateNetworkErrorPrefix + std::string("the update package: Failure when receiving data from the peer")),
      network("Could not fetch the update manifest: " + std::string(kNetworkLibraryText)),
      other(kNoUpdateReadyText),
  });
}

}  // namespace

// main needs exactly one argument, the output path. A wrong count prints usage and returns 2, and
// a failed write prints the error and returns 1. The JSON is written through write_atomic,
// indented by two spaces and ending in a newline.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.json>\n", argv[0]);
    return 2;
  }
  const nlohmann::json texts{{"refresh", refresh_texts()}, {"update", update_texts()}};
  if (auto written = write_atomic(argv[1], texts.dump(2) + "\n"); !written) {
    std::fprintf(stderr, "%s\n", written.error().c_str());
    return 1;
  }
  return 0;
}
