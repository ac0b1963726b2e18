/*
 * Tests the minisign verifier. A public key file and a signature file, each given as Base64 of its
 * text, are parsed, and SignatureCheck::start checks the signature against the key and its trusted
 * comment. update is then fed the package bytes, and finish reports whether they match. Keys and
 * signatures come from the test helpers, which write minisign's formats with libsodium, so each
 * test makes fresh random keys. Errors are expected strings, compared exactly or by prefix.
 */
#include "platform/updater/minisign.h"

#include <gtest/gtest.h>

#include "test_packages.h"

namespace corvanel::platform::updater {
namespace {

using test::base64;
using test::minisign_sign;
using test::SignatureForm;

// Runs the whole check as the updater receives its inputs, with both files Base64-encoded first
// because the parsers take that form. The first failing step's error is returned.
std::expected<void, std::string> verify(const std::string& public_key_file, const std::string& signature_file,
                                        std::string_view bytes) {
  auto key = parse_public_key(base64(public_key_file));
  if (!key) return std::unexpected(key.error());
  auto signature = parse_signature(base64(signature_file));
  if (!signature) return std::unexpected(signature.error());
  auto check = SignatureCheck::start(*key, *signature);
  if (!check) return std::unexpected(check.error());
  // Chunks of uneven size: the result must not depend on how the bytes arrive.
  for (std::size_t at = 0; at < bytes.size(); at += 7) check->update(bytes.substr(at, 7));
  return check->finish();
}

// Each test gets a new random key pair. The package is 1015 bytes, which verify feeds as 145
// chunks of 7.
class Minisign : public ::testing::Test {
 protected:
  test::MinisignKeyPair keys = test::make_minisign_key_pair();
  std::string package = std::string(1000, 'x') + "the new program";
};

// The committed key files must agree. A public key file in the form make_minisign_key_pair writes
// is 39 + 16 + 1 + 56 + 1 = 113 bytes, so its Base64 is 4 × 38 = 152 characters. It must equal
// test.pub.base64, its key id must occur in its text, and the committed secret key must produce a
// signature it verifies.
TEST_F(Minisign, TheCommittedTestKeyHasTheConfiguredForm) {
  std::string public_key_file = test::read_file(TEST_KEYS_DIR "/test.pub");
  std::string configured = base64(public_key_file);
  EXPECT_EQ(configured.size(), 152u);
  // The test executable is built with this form of the key.
  std::string built = test::read_file(TEST_KEYS_DIR "/test.pub.base64");
  // Trailing newlines of the stored file are dropped before comparing.
  EXPECT_EQ(built.substr(0, built.find_last_not_of("\n") + 1), configured);
  auto key = parse_public_key(configured);
  ASSERT_TRUE(key) << key.error();
  EXPECT_NE(public_key_file.find(key_id_text(key->key_id)), std::string::npos);
  EXPECT_TRUE(verify(public_key_file, minisign_sign(test::read_file(TEST_KEYS_DIR "/test.key"), package), package));
}

TEST_F(Minisign, AcceptsBothFormsFromTheMatchingKey) {
  // The prehashed form signs a BLAKE2b digest of the package, while the legacy form signs the
  // bytes themselves; both must verify.
  for (SignatureForm form : {SignatureForm::prehashed, SignatureForm::legacy}) {
    auto verified = verify(keys.public_key_file, minisign_sign(keys.secret_key_file, package, form), package);
    EXPECT_TRUE(verified) << verified.error();
  }
}

TEST_F(Minisign, RefusesTamperedOrForeignSignatures) {
  std::string good = minisign_sign(keys.secret_key_file, package);
  test::MinisignKeyPair other = test::make_minisign_key_pair();

  std::string tampered_comment = good;
  // Relies on the default trusted comment containing "timestamp:0". Changing one digit leaves the
  // signature over the package valid but breaks the global signature over signature plus comment.
  tampered_comment.replace(tampered_comment.find("timestamp:0"), 11, "timestamp:1");

  // The signature line starts with the algorithm id: Base64 "RW" is "Ed", "RV" makes it "ET".
  std::string unknown_algorithm = minisign_sign(keys.secret_key_file, package, SignatureForm::legacy);
  const std::size_t signature_line = unknown_algorithm.find('\n') + 1;
  // Checks that the edit lands on the legacy form's algorithm id before changing it.
  ASSERT_EQ(unknown_algorithm.substr(signature_line, 2), "RW");
  unknown_algorithm[signature_line + 1] = 'V';

  // The cases show that failures are told apart: changed or shortened bytes give the mismatch
  // message, a changed comment the global-signature message, and broken structure a malformed
  // message.
  struct Case {
    const char* name;
    std::string signature;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"one byte of the package changed", good, package.substr(0, 10) + "y" + package.substr(11),
       "The update signature does not match the downloaded package."},
      {"a truncated package", good, package.substr(0, package.size() - 1),
       "The update signature does not match the downloaded package."},
      {"legacy form over other bytes", minisign_sign(keys.secret_key_file, "other", SignatureForm::legacy), package,
       "The update signature does not match the downloaded package."},
      {"the trusted comment changed", tampered_comment, package,
       "The update signature's trusted comment fails its global signature."},
      {"an unknown algorithm id", unknown_algorithm, package, "The update signature uses an unknown algorithm."},
      {"garbage", "untrusted comment: x\nAAAA\ntrusted comment: y\nAAAA\n", package,
       "The update signature is malformed: bad signature line."},
      {"two lines", "untrusted comment: x\nAAAA\n", package,
       "The update signature is malformed: it has fewer than four lines."},
  };
  for (const Case& c : cases) {
    auto verified = verify(keys.public_key_file, c.signature, c.bytes);
    ASSERT_FALSE(verified) << c.name;
    EXPECT_EQ(verified.error(), c.error) << c.name;
  }

  // Only the message's start is compared because the key ids in it are random.
  auto from_other = verify(keys.public_key_file, minisign_sign(other.secret_key_file, package), package);
  ASSERT_FALSE(from_other);
  EXPECT_TRUE(from_other.error().starts_with("The update signature was made with another key (key id "))
      << from_other.error();
}

// Copying our key id into a foreign signature gets past the key-id comparison. The global
// signature, checked with our key in start, still refuses it before any package bytes are read.
TEST_F(Minisign, AnotherKeyWithOurKeyIdFailsTheGlobalSignature) {
  test::MinisignKeyPair other = test::make_minisign_key_pair();
  auto ours = parse_public_key_file(keys.public_key_file);
  auto signature = parse_signature(base64(minisign_sign(other.secret_key_file, package)));
  ASSERT_TRUE(ours && signature);
  signature->key_id = ours->key_id;
  auto check = SignatureCheck::start(*ours, *signature);
  ASSERT_FALSE(check);
  EXPECT_EQ(check.error(), "The update signature's trusted comment fails its global signature.");
}

// The key is refused when blank, when not Base64, when its key line is far too short, or when the
// comment line is cut off so the decoded text begins with the key line.
TEST_F(Minisign, AMissingOrBrokenPublicKeyRefusesEveryPackage) {
  struct Case {
    std::string configured;
    const char* error;
  } cases[] = {
      {"", "No update public key is configured, so no package can be verified."},
      {"  \n", "No update public key is configured, so no package can be verified."},
      {"not base64!", "The update public key is not valid Base64."},
      {base64("untrusted comment: k\nRWQ=\n"), "The update public key is not a minisign public key."},
      {base64(keys.public_key_file.substr(keys.public_key_file.find('\n') + 1)),
       "The update public key is not a minisign public key."},
  };
  for (const Case& c : cases) {
    auto key = parse_public_key(c.configured);
    ASSERT_FALSE(key) << c.configured;
    EXPECT_EQ(key.error(), c.error) << c.configured;
  }
}

}  // namespace
}  // namespace corvanel::platform::updater
