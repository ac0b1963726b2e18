// The program's end while the updater's threads run: each case in a child process of its own, so
// that the exit is the program's real one. The update site never finishes what it was asked.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <thread>

#include "local_https_server.h"
#include "platform/gtk/app_core.h"
#include "platform/updater/updater_service.h"
#include "test_packages.h"

namespace corvanel::platform::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::base64;
using namespace std::chrono_literals;

const std::string kOldProgram = "#!/bin/sh\necho old\n";

std::string ending_of(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

class UpdaterEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = server.folder() / "program";
    fs::create_directories(folder);
    executable = folder / "corvanel";
    std::ofstream(executable, std::ios::binary) << kOldProgram;
    fs::permissions(executable, fs::perms(0755));
  }

  json manifest(const std::string& package) const {
    return {{"version", "1.3.0"},
            {"pub_date", "2025-02-03T04:05:06Z"},
            {"platforms",
             {{"linux-x86_64",
               {{"url", server.url("/corvanel.gz")},
                {"signature", base64(test::minisign_sign(keys.secret_key_file, package))}}}}}};
  }

  // In the child: the service as the program builds it, `commands` invoked one after the other
  // (each but the last waited for), then the program's end after `pause`.
  [[noreturn]] void run_then_end(const std::vector<std::string>& commands, std::chrono::milliseconds pause) {
    AppContext context;
    context.identity = {
        .product_name = "Corvanel", .version = "1.2.0", .identifier = "", .description = "", .package_name = ""};
    context.updater = {.endpoints = {server.url("/latest.json")},
                       .public_key = base64(keys.public_key_file),
                       .windows_install_mode = ""};
    HostParts parts;
    parts.context = std::move(context);
    auto core = std::make_shared<AppCore>(std::move(parts));
    const AppHandle app(core);
    std::unique_ptr<Service> service = make_updater_service(server.ca_file().string(), executable);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      auto answered = std::make_shared<std::promise<void>>();
      auto answer = answered->get_future();
      Responder respond = [answered](CommandResult) { answered->set_value(); };
      service->invoke(commands[i], CommandArgs(json::object()), respond, app);
      if (i + 1 < commands.size()) answer.wait();
    }
    std::this_thread::sleep_for(pause);
    end_program({[&](Deadline deadline) { return service->end_background_work(deadline); }});
  }

  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }

  // A member, not a static: a child's exit runs the static destructors, which would stop it.
  corvanel::testing::LocalHttpsServer server;
  test::MinisignKeyPair keys = test::make_minisign_key_pair();
  fs::path folder, executable;
};

TEST_F(UpdaterEnd, EndsWithStatusZeroAndTheOldProgramWholeWhateverTheUpdaterWasDoing) {
  // Random bytes, so that the package stays as large as the program it holds.
  std::mt19937 random(7);
  std::string program(1 << 20, '\0');
  for (char& byte : program) byte = static_cast<char>(random());
  const std::string package = test::gzip(program);
  struct Case {
    const char* name;
    json manifest_route;
    json package_route;
    std::vector<std::string> commands;
  } cases[] = {
      {"a check waiting for a host that never answers", {{"header_delay", 600}}, {}, {"check"}},
      {"a check whose host stops sending", {{"json", manifest(package)}, {"stall_after", 10}}, {}, {"check"}},
      {"a download that trickles in",
       {{"json", manifest(package)}},
       {{"body_base64", base64(package)}, {"trickle_bytes", 512}, {"trickle_delay", 0.02}},
       {"check", "download_and_install"}},
      {"a download whose host stops sending",
       {{"json", manifest(package)}},
       {{"body_base64", base64(package)}, {"stall_after", 4096}},
       {"check", "download_and_install"}},
  };
  for (const Case& c : cases) {
    server.set_routes({{"/latest.json", c.manifest_route}, {"/corvanel.gz", c.package_route}});
    for (const auto pause : {0ms, 300ms}) {
      const pid_t child = ::fork();
      ASSERT_NE(child, -1);
      if (child == 0) run_then_end(c.commands, pause);
      int status = 0;
      // Bounded by the program's own wait; a hung child fails the test by its time-out.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << c.name << ", ended after " << pause.count() << " ms: " << ending_of(status);
      // A download stopped at a safe point removes its temporary file.
      EXPECT_EQ(folder_names(), std::vector<std::string>{"corvanel"}) << c.name << ", " << pause.count() << " ms";
      EXPECT_TRUE(test::read_file(executable.string()) == kOldProgram) << c.name << ": the program was replaced";
    }
  }
}

}  // namespace
}  // namespace corvanel::platform::updater
