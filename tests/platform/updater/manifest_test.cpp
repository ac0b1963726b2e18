/*
 * Tests newer_release, which takes manifest JSON text and the installed version and returns an
 * expected holding an optional release. An error string means the manifest cannot be used, an
 * empty optional means nothing newer is offered, and otherwise the release carries the manifest's
 * fields plus the linux-x86_64 package's url and signature. Each case builds a manifest with
 * manifest(), changes one field, and passes it as text through dump so the parser sees what a
 * download would give.
 */
#include "platform/updater/manifest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace corvanel::platform::updater {
namespace {

using nlohmann::json;

// Builds a valid manifest whose default version "1.3.0" is newer than the "1.2.0" every test
// installs. It has two platform entries, and the tests expect the linux-x86_64 url and signature
// back, not the other entry's.
json manifest(const char* version = "1.3.0") {
  return {{"version", version},
          {"notes", "Faster roster."},
          {"pub_date", "2025-01-02T03:04:05Z"},
          {"platforms",
           {{"linux-x86_64", {{"url", "https://updates.example.test/corvanel-1.3.0.gz"}, {"signature", "c2ln"}}},
            {"windows-x86_64", {{"url", "https://updates.example.test/x.zip"}, {"signature", "eA=="}}}}}};
}

TEST(UpdateManifest, OffersOnlyANewerVersion) {
  struct Case {
    const char* version;
    bool offered;
  } cases[] = {{"1.3.0", true},   {"v1.2.1", true}, {"2.0.0-rc.1", true},  {"1.2.0", false},
               {"v1.2.0", false}, {"1.1.9", false}, {"1.2.0-rc.9", false}, {"1.2.0+rebuild", false}};
  for (const Case& c : cases) {
    auto release = newer_release(manifest(c.version).dump(), "1.2.0");
    ASSERT_TRUE(release) << c.version << ": " << release.error();
    ASSERT_EQ(release->has_value(), c.offered) << c.version;
    if (c.offered) {
      // The offered version keeps the manifest's text as written, including a leading "v", not a
      // normalised form.
      EXPECT_EQ((*release)->version, c.version);
      EXPECT_EQ((*release)->notes, "Faster roster.");
      EXPECT_EQ((*release)->pub_date, "2025-01-02T03:04:05Z");
      EXPECT_EQ((*release)->url, "https://updates.example.test/corvanel-1.3.0.gz");
      EXPECT_EQ((*release)->signature, "c2ln");
    }
  }
}

TEST(UpdateManifest, OffersAReleaseWithoutNotesWithEmptyNotes) {
  json missing = manifest();
  missing.erase("notes");
  json null_notes = manifest();
  null_notes["notes"] = nullptr;
  json empty = manifest();
  empty["notes"] = "";
  // An absent key, JSON null and the empty string all give empty notes; only a non-text value such
  // as a number is an error.
  for (const json& m : {missing, null_notes, empty}) {
    auto release = newer_release(m.dump(), "1.2.0");
    ASSERT_TRUE(release) << m.dump() << ": " << release.error();
    ASSERT_TRUE(release->has_value()) << m.dump();
    EXPECT_EQ((*release)->version, "1.3.0");
    EXPECT_EQ((*release)->notes, "");
    EXPECT_EQ((*release)->url, "https://updates.example.test/corvanel-1.3.0.gz");
  }
}

TEST(UpdateManifest, NamesTheFieldThatIsMissingOrMalformed) {
  // Follows each key but the last to reach the enclosing object, then erases the last key there;
  // {"platforms","linux-x86_64","url"} removes only that url.
  auto without = [](std::initializer_list<const char*> path) {
    json m = manifest();
    json* at = &m;
    auto last = std::prev(path.end());
    for (auto key = path.begin(); key != last; ++key) at = &(*at)[*key];
    at->erase(*last);
    return m.dump();
  };
  // Replaces one field, addressed by a JSON pointer, with a value of the wrong type or form.
  auto with = [](const json::json_pointer& pointer, json value) {
    json m = manifest();
    m[pointer] = std::move(value);
    return m.dump();
  };
  // Messages are compared exactly, and package errors name the platform key, so any rewording in
  // the parser must be matched here.
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"{", "The update manifest is not valid JSON."},
      {"[]", "The update manifest is not a JSON object."},
      {without({"version"}), "The update manifest has no \"version\"."},
      {without({"pub_date"}), "The update manifest has no \"pub_date\"."},
      {without({"platforms"}), "The update manifest has no \"platforms\"."},
      {with(json::json_pointer("/version"), 13), "The update manifest's \"version\" is not a text."},
      {with(json::json_pointer("/version"), "1.3"),
       "The update manifest's \"version\" \"1.3\" is not a semantic version."},
      {with(json::json_pointer("/notes"), 13), "The update manifest's \"notes\" is not a text."},
      {with(json::json_pointer("/platforms"), "linux"), "The update manifest's \"platforms\" is not an object."},
      {without({"platforms", "linux-x86_64"}), "The update manifest offers no package for \"linux-x86_64\"."},
      {without({"platforms", "linux-x86_64", "url"}), "The update manifest has no \"url\" of \"linux-x86_64\"."},
      {without({"platforms", "linux-x86_64", "signature"}),
       "The update manifest has no \"signature\" of \"linux-x86_64\"."},
      {with(json::json_pointer("/platforms/linux-x86_64/signature"), json::array()),
       "The update manifest's \"signature\" of \"linux-x86_64\" is not a text."},
      {with(json::json_pointer("/platforms/linux-x86_64/url"), "http://updates.example.test/c.gz"),
       "The update manifest's \"url\" of \"linux-x86_64\" is not an https address."},
  };
  // Every case must fail even though its version, where present, is newer than "1.2.0".
  for (const Case& c : cases) {
    auto release = newer_release(c.text, "1.2.0");
    ASSERT_FALSE(release) << c.text;
    EXPECT_EQ(release.error(), c.error) << c.text;
  }
}

}  // namespace
}  // namespace corvanel::platform::updater
