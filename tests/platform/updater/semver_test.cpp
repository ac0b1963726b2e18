/*
 * Tests parse_version and compare_versions against semantic-versioning precedence. Numeric fields
 * compare as numbers, and a prerelease ranks below its release. Prerelease identifiers compare one
 * by one, with numbers below words and a shorter list first when all shared fields are equal, and
 * build metadata is ignored. Only a single lowercase "v" prefix is allowed, and parse errors quote
 * the input.
 */
#include "platform/updater/semver.h"

#include <gtest/gtest.h>

namespace corvanel::platform::updater {
namespace {

TEST(SemanticVersion, OrdersAsSemverSays) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // sign of a <=> b
  } cases[] = {
      {"1.2.0", "1.2.0", 0},
      {"v1.2.0", "1.2.0", 0},
      {"1.2.1", "1.2.0", 1},
      {"1.10.0", "1.9.0", 1},
      {"2.0.0", "1.99.99", 1},
      {"1.1.9", "1.2.0", -1},
      {"1.2.0-rc.1", "1.2.0", -1},
      {"1.3.0-rc.1", "1.2.0", 1},
      {"1.2.0-alpha", "1.2.0-alpha.1", -1},
      {"1.2.0-alpha.1", "1.2.0-alpha.beta", -1},
      {"1.2.0-beta.2", "1.2.0-beta.11", -1},
      {"1.2.0-rc.1", "1.2.0-beta", 1},
      {"1.2.0+build.7", "1.2.0", 0},
      {"18446744073709551615.0.0", "1.0.0", 1},
  };
  for (const Case& c : cases) {
    auto a = parse_version(c.a);
    auto b = parse_version(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    auto order = compare_versions(*a, *b);
    // compare_versions may return any magnitude, so (order > 0) - (order < 0) reduces it to -1, 0
    // or 1.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
  }
}

TEST(SemanticVersion, RefusesWhatIsNotOne) {
  // Refuses leading zeros, empty or doubled prerelease and build parts, "V", and surrounding
  // spaces. 18446744073709551615, the largest 64-bit unsigned value, parses, but one more does
  // not.
  for (const char* text : {"", "1.2", "1.2.0.0", "01.2.0", "1.2.x", "V1.2.0", "vv1.2.0", " 1.2.0", "1.2.0-", "1.2.0-01",
                           "1.2.0+", "1.2.0-rc..1", "-1.2.0", "1.2.0 ", "18446744073709551616.0.0"}) {
    auto version = parse_version(text);
    ASSERT_FALSE(version) << '"' << text << '"';
    EXPECT_EQ(version.error(), "\"" + std::string(text) + "\" is not a semantic version");
  }
}

}  // namespace
}  // namespace corvanel::platform::updater
