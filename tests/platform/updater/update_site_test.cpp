// The updater against a local HTTPS update site with a test CA, and the program's end while its
// threads talk to that site.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <thread>

#include "exit_status.h"
#include "local_https_server.h"
#include "platform/gtk/app_core.h"
#include "platform/updater/updater.h"
#include "platform/updater/updater_service.h"
#include "test_packages.h"

namespace corvanel::platform::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::base64;
using namespace std::chrono_literals;

// The program the fixture installs as the executable; every refused update must leave exactly
// these bytes in place.
const std::string kOldProgram = "#!/bin/sh\necho old\n";
// The program the test package carries; after a successful install the executable holds exactly
// these bytes.
const std::string kNewProgram = "#!/bin/sh\necho new\n";

class UpdateSite : public ::testing::Test {
 protected:
  // Each test starts from a folder that holds only the old executable, made runnable with mode
  // 0755. The package is the gzip of kNewProgram, signed with the fixture's fresh key pair, so the
  // manifest's signature matches unless a case changes the package bytes.
  void SetUp() override {
    folder = server.folder() / "program";
    fs::create_directories(folder);
    executable = folder / "corvanel";
    std::ofstream(executable, std::ios::binary) << kOldProgram;
    fs::permissions(executable, fs::perms(0755));
    package = test::gzip(kNewProgram);
    signature = test::minisign_sign(keys.secret_key_file, package);
  }

  // Notes are derived from the version, so a test can tell which manifest was taken. The single
  // linux-x86_64 entry carries the base64 of the whole .minisig text, and `package_path` defaults
  // to the route serve() installs for the package.
  json manifest(const std::string& version, const std::string& package_path = "/corvanel.gz") const {
    return {{"version", version},
            {"notes", "Notes of " + version},
            {"pub_date", "2025-02-03T04:05:06Z"},
            {"platforms", {{"linux-x86_64", {{"url", server.url(package_path)}, {"signature", base64(signature)}}}}}};
  }
  // Replaces every route at once, so a case's manifest and package answers never mix with those of
  // the case before it.
  void serve(const json& manifest_route, const json& package_route) {
    server.set_routes({{"/latest.json", manifest_route}, {"/corvanel.gz", package_route}});
  }
  json package_route() const { return {{"body_base64", base64(package)}}; }

  // The updater trusts the local server through its CA file in `ca_bundle`. The public key is
  // passed base64-encoded, like the signature, and the user agent given here is the one the
  // version test checks on the wire.
  Updater updater(std::string running_version = "1.2.0") const {
    return Updater({.endpoint = server.url("/latest.json"),
                    .public_key = base64(keys.public_key_file),
                    .running_version = std::move(running_version),
                    .executable = executable,
                    .ca_bundle = server.ca_file().string(),
                    .user_agent = "Corvanel/1.2.0"});
  }
  // Lists what remains beside the executable; tests compare it with {"corvanel"} to show that no
  // download or staging file was left behind.
  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }

  // Its folder holds the program folder, and its port and CA file feed the addresses and the trust
  // the updater is given.
  corvanel::testing::LocalHttpsServer server;
  // A new key pair for each fixture; the same pair signs the packages and is handed to the
  // updater.
  test::MinisignKeyPair keys = test::make_minisign_key_pair();
  fs::path folder, executable;
  std::string package, signature;
};

// Each case serves its own manifest against running version 1.2.0. A newer version is offered
// exactly as written, so "v1.2.1" keeps its prefix. An equal or older version is a success without
// a release, while "1.3", lacking a patch number, is an error rather than a quiet refusal.
TEST_F(UpdateSite, OffersOnlyANewerVersionAndFailsOnAnUnparsableOne) {
  struct Case {
    const char* version;
    std::optional<std::string> offered;
    std::string error;
  } cases[] = {{"1.3.0", "1.3.0", ""},
               {"v1.2.1", "v1.2.1", ""},
               {"1.2.0", std::nullopt, ""},
               {"1.1.0", std::nullopt, ""},
               {"1.3", std::nullopt, "The update manifest's \"version\" \"1.3\" is not a semantic version."}};
  for (const Case& c : cases) {
    serve({{"json", manifest(c.version)}}, package_route());
    // check returns either an error or a success holding an optional release; 15'000 is the
    // time-out used wherever a case is not testing slowness.
    auto release = updater().check(15'000);
    if (!c.error.empty()) {
      ASSERT_FALSE(release) << c.version;
      EXPECT_EQ(release.error(), c.error);
      continue;
    }
    ASSERT_TRUE(release) << c.version << ": " << release.error();
    ASSERT_EQ(release->has_value(), c.offered.has_value()) << c.version;
    if (c.offered) {
      EXPECT_EQ((*release)->version, *c.offered);
      EXPECT_EQ((*release)->notes, std::string("Notes of ") + c.version);
    }
  }
  auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  // Only the last request is inspected, and it must carry the configured user agent.
  EXPECT_EQ(requests.back()["headers"]["user-agent"], "Corvanel/1.2.0");
}

// The two files stand in the folder as if an installation had been killed mid-way. A check alone,
// with no download, must remove both, leaving the executable as the folder's only entry.
TEST_F(UpdateSite, ACheckSweepsTheFilesOfAKilledInstallation) {
  std::ofstream(folder / ".corvanel.download-a1B2c3") << "part of a package";
  std::ofstream(folder / ".corvanel.new-Zz9yX8") << "part of a program";
  serve({{"json", manifest("1.3.0")}}, package_route());
  ASSERT_TRUE(updater().check(15'000));
  EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
}

// The oversize manifest gets the same error with and without a Content-Length, so the cap holds
// while reading and not only from the header. A redirect to plain http is refused even to the same
// host and port. Errors are compared by prefix, because the network ones end in the transfer
// library's own text.
TEST_F(UpdateSite, RefusesWhatTheManifestAddressMustNotGive) {
  // One byte over kMaxManifestBytes, the smallest body that must be refused.
  std::string big(kMaxManifestBytes + 1, ' ');
  struct Case {
    const char* name;
    json route;
    std::string error;
  } cases[] = {
      {"a manifest over 1 MiB", {{"body", big}}, "The update manifest exceeds 1 MiB."},
      {"a manifest over 1 MiB without a length",
       {{"body", big}, {"no_length", true}},
       "The update manifest exceeds 1 MiB."},
      {"a redirect to http:",
       {{"redirect", "http://127.0.0.1:" + std::to_string(server.port()) + "/latest.json"}},
       "Could not fetch the update manifest: its address or a redirect is not https."},
      {"a missing manifest",
       {{"status", 404}},
       "Could not fetch the update manifest: The requested URL returned error: 404"},
      {"an answer slower than the time-out",
       {{"json", manifest("1.3.0")}, {"header_delay", 5}},
       "Network error while fetching the update manifest: "},
  };
  for (const Case& c : cases) {
    serve(c.route, package_route());
    // Only the delayed answer gets the short time-out of 300, which its header delay outlasts; the
    // other cases get 15'000, so a slow machine cannot turn them into time-outs.
    auto release = updater().check(c.route.contains("header_delay") ? 300 : 15'000);
    ASSERT_FALSE(release) << c.name;
    EXPECT_TRUE(release.error().starts_with(c.error)) << c.name << ": " << release.error();
  }
  // A redirect to another https address is followed.
  server.set_routes(
      {{"/latest.json", {{"redirect", server.url("/moved.json")}}}, {"/moved.json", {{"json", manifest("1.3.0")}}}});
  auto moved = updater().check(15'000);
  // Both levels must hold: the check succeeded, and it found a release.
  ASSERT_TRUE(moved && *moved) << (moved ? "no release" : moved.error());
}

// started is called exactly once, with the Content-Length, which here equals the gzip size, and
// the chunk lengths add up to that same size. After the install the executable holds the new
// program and no temporary file remains.
TEST_F(UpdateSite, InstallsTheVerifiedPackageWithProgress) {
  serve({{"json", manifest("1.3.0")}}, package_route());
  // The same Updater runs both the check and the install, because download_and_install works on
  // the release found by its own check.
  Updater site = updater();
  auto release = site.check(15'000);
  ASSERT_TRUE(release && *release);
  std::vector<std::optional<std::uint64_t>> started;
  std::size_t received = 0;
  auto installed =
      site.download_and_install({.started = [&](std::optional<std::uint64_t> length) { started.push_back(length); },
                                 .chunk = [&](std::size_t length) { received += length; }});
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(test::read_file(executable), kNewProgram);
  EXPECT_EQ(started, std::vector<std::optional<std::uint64_t>>{package.size()});
  EXPECT_EQ(received, package.size());
  EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"});
}

// Every refusal, whether at verification, transfer, size or redirect, must leave the old program
// in place and no leftover file.
TEST_F(UpdateSite, RefusesBadPackagesAndKeepsTheProgram) {
  std::string tampered = package;
  // Flipping the lowest bit of the last byte keeps the length the same but breaks the signature.
  tampered.back() ^= 1;
  struct Case {
    const char* name;
    json package_route;
    std::string error;
  } cases[] = {
      {"a bad signature",
       {{"body_base64", base64(tampered)}},
       "The update signature does not match the downloaded package."},
      {"a truncated transfer",
       {{"body_base64", base64(package)}, {"stall_after", 10}, {"stall_seconds", 0}},
       "Network error while fetching the update package: "},
      {"a package over the cap", {{"size", kMaxPackageBytes + 1}}, "The update package exceeds 256 MiB."},
      {"a redirect to http:",
       {{"redirect", "http://127.0.0.1:" + std::to_string(server.port()) + "/corvanel.gz"}},
       "Could not fetch the update package: its address or a redirect is not https."},
  };
  for (const Case& c : cases) {
    serve({{"json", manifest("1.3.0")}}, c.package_route);
    Updater site = updater();
    // Each case needs a freshly checked Updater, so that download_and_install has a release to
    // fetch.
    ASSERT_TRUE(site.check(15'000));
    auto installed = site.download_and_install({});
    ASSERT_FALSE(installed) << c.name;
    EXPECT_TRUE(installed.error().starts_with(c.error)) << c.name << ": " << installed.error();
    EXPECT_EQ(test::read_file(executable), kOldProgram) << c.name;
    EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"}) << c.name;
  }

  // No release checked, or a build without a key: nothing is fetched.
  serve({{"json", manifest("1.3.0")}}, package_route());
  // From here on, the request log counts only what the next two updaters fetch.
  server.clear_requests();
  // A new Updater that never ran a check refuses before making any request.
  auto unchecked = updater().download_and_install({});
  ASSERT_FALSE(unchecked);
  EXPECT_EQ(unchecked.error(), "No update is ready. Check for updates first.");
  // With an empty key and user agent the check still succeeds, but the install must be refused
  // before the package is requested.
  Updater keyless({.endpoint = server.url("/latest.json"),
                   .public_key = "",
                   .running_version = "1.2.0",
                   .executable = executable,
                   .ca_bundle = server.ca_file().string(),
                   .user_agent = ""});
  ASSERT_TRUE(keyless.check(15'000));
  auto refused = keyless.download_and_install({});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "No update public key is configured, so no package can be verified.");
  // The one request is the keyless check's manifest; neither refusal fetched anything.
  EXPECT_EQ(server.requests().size(), 1u);  // the manifest only
  EXPECT_EQ(test::read_file(executable), kOldProgram);
}

// The program's end while the service's threads run, each in a child process of its own so that
// the exit is the program's real one. The site never finishes what it was asked.
class UpdateSiteAtTheEnd : public UpdateSite {
 protected:
  // In the child: the service as the program builds it, `commands` invoked one after the other
  // (each but the last waited for), then the program's end after `pause`.
  [[noreturn]] void run_then_end(const std::vector<std::string>& commands, std::chrono::milliseconds pause) {
    // Builds the host context the way the program does, using the local server's manifest address
    // and the test public key. The updater service is then built on the local CA and the fixture's
    // executable.
    HostParts parts;
    parts.context.identity = {
        .product_name = "Corvanel", .version = "1.2.0", .identifier = "", .description = "", .package_name = ""};
    parts.context.updater = {.endpoints = {server.url("/latest.json")},
                             .public_key = base64(keys.public_key_file),
                             .windows_install_mode = ""};
    const AppHandle app(std::make_shared<AppCore>(std::move(parts)));
    std::unique_ptr<Service> service = make_updater_service(server.ca_file().string(), executable);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      // The promise lives in a shared_ptr owned by the responder, so an answer that arrives after
      // this iteration, as the last command's may, still has a promise to fulfil.
      auto answered = std::make_shared<std::promise<void>>();
      auto answer = answered->get_future();
      Responder respond = [answered](const CommandResult&) { answered->set_value(); };
      service->invoke(commands[i], CommandArgs(json::object()), respond, app);
      // Waiting for all but the last command lets a download start from a finished check, while
      // the last command is left running for the end to meet.
      if (i + 1 < commands.size()) answer.wait();
    }
    // A pause of 0 ms meets the work just after it begins; 300 ms meets it further in.
    std::this_thread::sleep_for(pause);
    // The end's only step is the service's end_background_work, given the end's deadline.
    // run_then_end is [[noreturn]], so the child never comes back into the test body.
    end_program({[&](Deadline deadline) { return service->end_background_work(deadline); }});
  }
};

// Four ways the site can leave the service mid-work, each ended at two pauses. The child must exit
// with status 0, the executable must still be the old program, and the folder must hold nothing
// else.
TEST_F(UpdateSiteAtTheEnd, EndsWithStatusZeroAndTheOldProgramWholeWhateverTheUpdaterWasDoing) {
  // Random bytes, so that the package stays as large as the program it holds.
  std::mt19937 random(7);
  // 1 << 20 = 1,048,576 bytes drawn from a fixed seed, so every run builds the same package.
  std::string program(1 << 20, '\0');
  for (char& byte : program) byte = static_cast<char>(random());
  package = test::gzip(program);
  // The fixture's signature is replaced so that it matches the larger package.
  signature = test::minisign_sign(keys.secret_key_file, package);
  struct Case {
    const char* name;
    json manifest_route;
    json package_route;
    std::vector<std::string> commands;
  } cases[] = {
      {"a check waiting for a host that never answers", {{"header_delay", 600}}, {}, {"check"}},
      {"a check whose host stops sending", {{"json", manifest("1.3.0")}, {"stall_after", 10}}, {}, {"check"}},
      {"a download that trickles in",
       {{"json", manifest("1.3.0")}},
       {{"body_base64", base64(package)}, {"trickle_bytes", 512}, {"trickle_delay", 0.02}},
       {"check", "download_and_install"}},
      {"a download whose host stops sending",
       {{"json", manifest("1.3.0")}},
       {{"body_base64", base64(package)}, {"stall_after", 4096}},
       {"check", "download_and_install"}},
  };
  // The trickling download sends 1 MiB in 512-byte pieces, 2048 pieces with a 0.02 delay before
  // each, so it is still running at both pauses. The stalling routes stop sending after 10 and
  // after 4096 bytes.
  for (const Case& c : cases) {
    serve(c.manifest_route, c.package_route);
    for (const auto pause : {0ms, 300ms}) {
      // Each run forks so that the end's exit is a real process exit; the parent waits for the
      // child and checks how it ended.
      const pid_t child = ::fork();
      ASSERT_NE(child, -1);
      // The child runs and ends inside run_then_end and never reaches the checks below.
      if (child == 0) run_then_end(c.commands, pause);
      int status = 0;
      // Bounded by the program's own wait; a hung child fails the test by its time-out.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << c.name << ", ended after " << pause.count() << " ms: " << corvanel::testing::exit_status_text(status);
      // A download stopped at a safe point removes its temporary file.
      EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"}) << c.name << ", " << pause.count() << " ms";
      EXPECT_TRUE(test::read_file(executable.string()) == kOldProgram) << c.name << ": the program was replaced";
    }
  }
}

}  // namespace
}  // namespace corvanel::platform::updater
