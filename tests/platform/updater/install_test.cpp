/*
 * Exercises install_package end to end in a temporary folder that holds an old shell-script
 * program. A gzip package, signed with a fresh minisign key pair, is served in 16384-byte chunks,
 * then verified, unpacked beside the executable and renamed over it. The request's callbacks
 * record the announced length, the bytes received and the step names. Other cases check that a
 * refused package leaves the old program alone, and that a kill at any step leaves one whole
 * program. They also check that remove_install_leftovers removes only unlocked leftovers of this
 * program, even while an installation runs.
 */
#include "platform/updater/install.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "test_packages.h"

namespace corvanel::platform::updater {
namespace {

namespace fs = std::filesystem;
using test::base64;

const std::string kOldProgram = "#!/bin/sh\necho old\n";
// The padding is a shell comment line, so the script still prints "new" while unpacking to a file
// far larger than the old one.
const std::string kNewProgram = "#!/bin/sh\necho new\n" + std::string(300'000, '#') + "\n";

// Serves bytes in chunks the way a transfer would.
PackageDownload serve(std::string bytes, std::optional<std::uint64_t> announced, std::string failure = {}) {
  // The lambda holds copies of the bytes, the length and the failure text, so the download
  // outlives serve's arguments and can be invoked again.
  return [=](const FetchSink& sink) -> std::expected<void, std::string> {
    // The announced length is reported before any chunk, which is the order a transfer reports in.
    sink.started(announced);
    for (std::size_t at = 0; at < bytes.size(); at += 16384) {
      // A chunk the sink refuses ends the download at once, returning the sink's own error.
      if (auto taken = sink.chunk(std::string_view(bytes).substr(at, 16384)); !taken) return taken;
    }
    // The failure is returned only after every byte has been delivered, so a failed transfer still
    // hands over its data first.
    if (!failure.empty()) return std::unexpected(failure);
    return {};
  };
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name in the folder name give each test, and each concurrent run, a
    // folder of its own.
    folder = fs::temp_directory_path() / ("corvanel-install-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    executable = folder / "corvanel";
    std::ofstream(executable, std::ios::binary) << kOldProgram;
    // The fixture sets mode 0750, which a successful replacement must keep.
    fs::permissions(executable, fs::perms(0750));
  }
  void TearDown() override {
    // Owner rights are restored first because one case makes the folder 0555, and remove_all could
    // not delete entries inside it otherwise.
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
  }

  // The public key file and the signature file go in as base64 text, and the download announces
  // the package's full size.
  InstallRequest request(std::string package, std::string signature_file) {
    return {.executable = executable,
            .public_key = base64(keys.public_key_file),
            .signature = base64(signature_file),
            .download = serve(package, package.size()),
            .on_started = [this](std::optional<std::uint64_t> length) { announced.push_back(length); },
            .on_chunk = [this](std::size_t length) { received += length; },
            .on_step = [this](std::string_view step) { steps.emplace_back(step); },
            .on_temporary_made = {}};
  }
  // The package is signed with the fixture's own key, so the signature verifies.
  InstallRequest signed_request(const std::string& package) {
    return request(package, test::minisign_sign(keys.secret_key_file, package));
  }

  // Returns the program's first output line, read into a 64-byte buffer, or empty text if it could
  // not be started or printed nothing.
  std::string run_program() const {
    std::FILE* out = ::popen(executable.c_str(), "r");
    char line[64] = {};
    std::string text = out != nullptr && std::fgets(line, sizeof line, out) != nullptr ? line : "";
    if (out != nullptr) ::pclose(out);
    return text;
  }
  // Sorted, so a listing compares whatever the directory's order.
  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
  }
  // Checks both that the file still holds the old program's bytes and that no temporary file or
  // other entry is left beside it.
  void expect_old_program_alone() const {
    EXPECT_EQ(test::read_file(executable), kOldProgram);
    EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
  }

  test::MinisignKeyPair keys = test::make_minisign_key_pair();
  fs::path folder, executable;
  std::vector<std::optional<std::uint64_t>> announced;
  std::size_t received = 0;
  std::vector<std::string> steps;
};

TEST_F(Install, ReplacesTheProgramWithTheVerifiedPackage) {
  std::string package = test::gzip(kNewProgram);
  auto installed = install_package(signed_request(package));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(test::read_file(executable), kNewProgram);
  EXPECT_EQ(run_program(), "new\n");
  EXPECT_EQ(fs::status(executable).permissions() & fs::perms::all, fs::perms(0750));
  EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
  // Exactly one started call, carrying the full package size, is expected, and the chunk lengths
  // must add up to that same size.
  EXPECT_EQ(announced, std::vector<std::optional<std::uint64_t>>{package.size()});
  EXPECT_EQ(received, package.size());
  EXPECT_EQ(steps,
            (std::vector<std::string>{"downloading", "downloaded", "verified", "unpacking", "unpacked", "replaced"}));
}

TEST_F(Install, TheNewProgramIsRunnableByItsOwnerWhateverTheOldModeLacked) {
  fs::permissions(executable, fs::perms(0644));
  auto installed = install_package(signed_request(test::gzip(kNewProgram)));
  ASSERT_TRUE(installed) << installed.error();
  // Starting from 0644 the result is 0744: only the owner's execute bit is added, and the group
  // and other bits stay as they were.
  EXPECT_EQ(fs::status(executable).permissions() & fs::perms::all, fs::perms(0744));
  EXPECT_EQ(run_program(), "new\n");
}

// The new program is unpacked beside the old one, so the rename never crosses file systems.
TEST_F(Install, InstallsWhenTheTemporaryFolderIsOnAnotherFileSystem) {
  struct stat program_folder {
  }, shared_memory{};
  ASSERT_EQ(::stat(folder.c_str(), &program_folder), 0);
  // Both paths are compared by st_dev, and the test skips unless /dev/shm is on another device,
  // because only then does pointing TMPDIR there move temporary files across file systems.
  if (::stat("/dev/shm", &shared_memory) != 0 || shared_memory.st_dev == program_folder.st_dev) {
    GTEST_SKIP() << "no /dev/shm on another file system than " << folder;
  }
  const fs::path temporary = fs::path("/dev/shm") / folder.filename();
  fs::create_directories(temporary);
  const char* set = std::getenv("TMPDIR");
  // The old TMPDIR is saved so it can be restored afterwards, or unset again if it was unset, and
  // later tests see the environment unchanged.
  const std::optional<std::string> old_tmpdir = set != nullptr ? std::optional<std::string>(set) : std::nullopt;
  ::setenv("TMPDIR", temporary.c_str(), 1);
  auto installed = install_package(signed_request(test::gzip(kNewProgram)));
  if (old_tmpdir) {
    ::setenv("TMPDIR", old_tmpdir->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  // The directory is removed before the result is asserted, so a failing assertion does not leave
  // it behind.
  fs::remove_all(temporary);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(run_program(), "new\n");
  EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
}

TEST_F(Install, AcceptsTheLegacySignatureFormAndConcatenatedMembers) {
  // The package is two gzip members, split at byte 100 of the program, and the unpacked output
  // must be their contents joined.
  std::string package = test::gzip(kNewProgram.substr(0, 100)) + test::gzip(kNewProgram.substr(100));
  auto installed = install_package(
      request(package, test::minisign_sign(keys.secret_key_file, package, test::SignatureForm::legacy)));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(test::read_file(executable), kNewProgram);
}

TEST_F(Install, RefusesEveryBadPackageAndLeavesTheProgramAlone) {
  std::string package = test::gzip(kNewProgram);
  std::string signature = test::minisign_sign(keys.secret_key_file, package);
  std::string tampered = package;
  tampered[tampered.size() / 2] ^= 1;
  // Half a gzip stream that carries a valid signature for itself passes verification and fails
  // only at unpacking.
  std::string truncated_gzip = package.substr(0, package.size() / 2);
  test::MinisignKeyPair other = test::make_minisign_key_pair();

  struct Case {
    const char* name;
    InstallRequest request;
    std::string error_start;
  } cases[] = {
      {"a changed byte", request(tampered, signature), "The update signature does not match"},
      {"a truncated download", request(package.substr(0, package.size() - 1), signature),
       "The update signature does not match"},
      {"a signature from another key", request(package, test::minisign_sign(other.secret_key_file, package)),
       "The update signature was made with another key"},
      {"a signed but truncated package", signed_request(truncated_gzip), "The update package is truncated"},
      {"a signed package that is not gzip", signed_request(kNewProgram), "The update package is not valid gzip data"},
      {"an empty signed package", signed_request(""), "The update package is truncated"},
      {"a failed transfer", request(package, signature), "Network error while fetching the update package"},
      {"no public key", request(package, signature), "No update public key is configured"},
  };
  // Cases 6 and 7 are patched after construction. Case 6 serves the first 1000 bytes, announces
  // the full size, and then fails; case 7 empties the public key.
  cases[6].request.download =
      serve(package.substr(0, 1000), package.size(), "Network error while fetching the update package: x");
  cases[7].request.public_key = "";
  // The cases share one folder, and since every refusal must leave it untouched, each one starts
  // from the old program.
  for (Case& c : cases) {
    auto installed = install_package(c.request);
    ASSERT_FALSE(installed) << c.name;
    // Only the start of the error text is compared, leaving whatever detail follows free.
    EXPECT_TRUE(installed.error().starts_with(c.error_start)) << c.name << ": " << installed.error();
    expect_old_program_alone();
    EXPECT_EQ(run_program(), "old\n") << c.name;
  }
}

TEST_F(Install, AFolderThatCannotBeWrittenIsRefusedUntouched) {
  std::string package = test::gzip(kNewProgram);
  InstallRequest install = signed_request(package);
  // Mode 0555 leaves the folder readable for everyone but writable by no one, so nothing can be
  // created beside the program.
  fs::permissions(folder, fs::perms(0555));
  // Root writes anywhere: try as nobody, in a child that reports through its exit status.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A root child drops to group and user 65534 so that the folder's mode applies; if that drop
    // fails the child exits 3, which the parent counts as a failure.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    auto installed = install_package(install);
    ::_exit(!installed && installed.error().starts_with("The update cannot be installed: the program's folder ") &&
                    installed.error().ends_with("cannot be written: Permission denied (os error 13)")
                ? 0
                : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  expect_old_program_alone();
}

// Killed at any step, the path holds the old or the new program, whole and runnable.
TEST_F(Install, AKillDuringTheInstallLeavesOneWholeProgram) {
  std::string package = test::gzip(kNewProgram);
  struct Case {
    const char* step;
    const std::string& expected;
  } cases[] = {{"downloading", kOldProgram}, {"downloaded", kOldProgram}, {"verified", kOldProgram},
               {"unpacking", kOldProgram},   {"unpacked", kOldProgram},   {"replaced", kNewProgram}};
  for (const Case& c : cases) {
    // Each case rewrites the old program first, because the case before it may have left the new
    // one in place.
    std::ofstream(executable, std::ios::binary | std::ios::trunc) << kOldProgram;
    InstallRequest install = signed_request(package);
    std::string stop_at = c.step;
    install.on_step = [stop_at](std::string_view step) {
      // SIGKILL at the named step gives the installer no chance to clean up, so whatever is on
      // disk at that moment stays there.
      if (step == stop_at) ::kill(::getpid(), SIGKILL);
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      (void)install_package(install);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must die by the kill; a normal exit would mean the step was never reported.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.step;
    EXPECT_EQ(test::read_file(executable), c.expected) << c.step;
    EXPECT_EQ(run_program(), c.expected == kNewProgram ? "new\n" : "old\n") << c.step;
    // The next check sweeps what the killed process could not clean up.
    remove_install_leftovers(executable);
    EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"}) << c.step;
  }
}

// Another copy of the program sweeping meanwhile, at any step, leaves the installation whole.
TEST_F(Install, ASweepDuringAnInstallationLeavesItsFilesAlone) {
  std::string package = test::gzip(kNewProgram);
  InstallRequest install = signed_request(package);
  // The parent waits for each sweep before the installation continues, so one sweep runs to
  // completion at every step.
  install.on_step = [this](std::string_view step) {
    steps.emplace_back(step);
    // A process of its own: a lock held by this one must keep the file from it too.
    pid_t child = ::fork();
    if (child == 0) {
      remove_install_leftovers(executable);
      ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
  };
  auto installed = install_package(install);
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(steps,
            (std::vector<std::string>{"downloading", "downloaded", "verified", "unpacking", "unpacked", "replaced"}));
  EXPECT_EQ(test::read_file(executable), kNewProgram);
  EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
}

// A sweep can take a temporary file for a leftover in the moment between its making and its lock:
// the installation must notice and make another, not write into a file no longer in the folder.
TEST_F(Install, ASweepBeforeATemporaryFileIsLockedLeavesTheInstallationWhole) {
  InstallRequest install = signed_request(test::gzip(kNewProgram));
  std::vector<std::string> made;
  // The kind is the file name up to its last '-', for example ".corvanel.download". Only the first
  // file of each kind is swept at once, which forces the installer to make a replacement.
  install.on_temporary_made = [&](const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string kind = name.substr(0, name.rfind('-'));
    const bool first_of_its_kind =
        std::ranges::none_of(made, [&](const std::string& earlier) { return earlier.starts_with(kind); });
    made.push_back(name);
    if (!first_of_its_kind) return;
    remove_install_leftovers(executable);
    EXPECT_FALSE(fs::exists(file)) << "the sweep left " << name;
  };
  auto installed = install_package(install);
  ASSERT_TRUE(installed) << installed.error();
  // Two kinds, each made, swept and made again, give 2 × 2 = 4 files.
  EXPECT_EQ(made.size(), 4u);  // each kind made again once
  EXPECT_EQ(test::read_file(executable), kNewProgram);
  EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
}

TEST_F(Install, TheSweepRemovesOnlyUnlockedLeftoversOfThisProgram) {
  // The two leftovers have the form "." + program + ".download" or ".new" + "-" + six letters or
  // digits. The kept names vary one part each: a suffix of 3 or 7 characters, another program, no
  // leading dot, another kind, an unrelated file, or a locked file.
  const std::vector<std::string> leftovers = {".corvanel.download-a1B2c3", ".corvanel.new-Zz9yX8"};
  const std::vector<std::string> others = {
      ".corvanel.download-abc",   ".corvanel.new-abcdefg",   ".other.download-a1B2c3",
      "corvanel.download-a1B2c3", ".corvanel.backup-a1B2c3", "notes.txt",
      ".corvanel.new-locked",
  };
  for (const auto& name : leftovers) std::ofstream(folder / name) << "partial";
  for (const auto& name : others) std::ofstream(folder / name) << "keep";
  // A directory, a symlink and a FIFO all match the leftover pattern, yet none is a regular file,
  // and all three must survive the sweep.
  fs::create_directory(folder / ".corvanel.new-folder");
  const fs::path outside = folder.string() + "-outside";
  std::ofstream(outside) << "keep";
  // The symlink points outside the folder; neither the link nor its target may be removed.
  fs::create_symlink(outside, folder / ".corvanel.new-linked");
  // Opening a FIFO for reading would release a writer waiting on it, whoever that is: a watch
  // hears any open of it.
  ASSERT_EQ(::mkfifo((folder / ".corvanel.download-fifo00").c_str(), 0600), 0);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, (folder / ".corvanel.download-fifo00").c_str(), IN_OPEN), 0);
  // A running installation's file: its writer holds the lock.
  const int held = ::open((folder / ".corvanel.new-locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  // The exclusive lock is held through the sweep, as the writer of a running installation would
  // hold it.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  remove_install_leftovers(executable);
  ::close(held);
  inotify_event opened{};
  // The read is non-blocking, so EAGAIN here means that no open event arrived.
  const ssize_t heard = ::read(watch, &opened, sizeof opened);
  const int heard_error = errno;
  ::close(watch);

  // The expected entries are the kept names plus the program and the three special entries; only
  // the two leftovers are gone.
  std::vector<std::string> expected = others;
  expected.insert(expected.end(),
                  {"corvanel", ".corvanel.new-folder", ".corvanel.new-linked", ".corvanel.download-fifo00"});
  std::ranges::sort(expected);
  EXPECT_EQ(folder_names(), expected);
  EXPECT_TRUE(heard < 0 && heard_error == EAGAIN) << "the sweep opened the FIFO";
  EXPECT_TRUE(fs::exists(outside));
  fs::remove(outside);
}

}  // namespace
}  // namespace corvanel::platform::updater
