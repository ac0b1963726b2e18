// A local HTTPS server for tests: a fresh test CA (make_test_ca.sh) and https_server.py in a
// temporary folder, stopped and removed with the object. Routes are as https_server.py describes.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace corvanel::testing {

class LocalHttpsServer {
 public:
  // hosts: extra names the server certificate holds (127.0.0.1 and localhost always).
  explicit LocalHttpsServer(const std::vector<std::string>& hosts = {},
                            const nlohmann::json& routes = nlohmann::json::object()) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "corvanel-https-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    std::vector<std::string> ca_args{"/bin/sh", support_file("make_test_ca.sh"), folder_.string()};
    ca_args.insert(ca_args.end(), hosts.begin(), hosts.end());
    if (run(ca_args) != 0) throw std::runtime_error("make_test_ca.sh failed");
    set_routes(routes);
    // Debian's own interpreter: install-deps puts it there, and it starts fast.
    pid_ = spawn({"/usr/bin/python3", support_file("https_server.py"), "--cert", (folder_ / "server.pem").string(),
                  "--key", (folder_ / "server.key").string(), "--routes", (folder_ / "routes.json").string(),
                  "--port-file", (folder_ / "port").string(), "--log", log_path().string(), "--connection-log",
                  connection_log_path().string()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(folder_ / "port")) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        throw std::runtime_error("https_server.py exited at start");
      }
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("https_server.py did not start");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream(folder_ / "port") >> port_;
  }

  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  ~LocalHttpsServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  int port() const { return port_; }
  // "https://127.0.0.1:PORT" followed by the path.
  std::string url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  std::filesystem::path ca_file() const { return folder_ / "ca.pem"; }
  const std::filesystem::path& folder() const { return folder_; }

  // Replaces every route: {"/path": ROUTE, ...}. Takes effect with the next request.
  void set_routes(const nlohmann::json& routes) {
    const auto target = folder_ / "routes.json";
    const auto temporary = folder_ / "routes.json.tmp";
    std::ofstream(temporary, std::ios::trunc) << nlohmann::json{{"routes", routes}}.dump();
    std::filesystem::rename(temporary, target);
  }

  // The requests received so far, oldest first: {"method", "path", "headers": {lower-case name: value}}.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> entries;
    std::ifstream in(log_path());
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) entries.push_back(nlohmann::json::parse(line));
    }
    return entries;
  }

  void clear_requests() { std::ofstream(log_path(), std::ios::trunc); }

  // The connections accepted so far, whether or not a request came on them. A connection is
  // counted before its requests are logged, and connections are counted in the order they came.
  std::size_t connections() const {
    std::size_t count = 0;
    std::ifstream in(connection_log_path());
    for (std::string line; std::getline(in, line);) count += !line.empty();
    return count;
  }

 private:
  static std::string support_file(std::string_view name) {
    return std::string(CORVANEL_TEST_SUPPORT_DIR "/") + std::string(name);
  }

  std::filesystem::path log_path() const { return folder_ / "requests.log"; }
  std::filesystem::path connection_log_path() const { return folder_ / "connections.log"; }

  static pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      throw std::runtime_error("cannot start " + args[0]);
    }
    return pid;
  }

  static int run(const std::vector<std::string>& args) {
    const pid_t pid = spawn(args);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace corvanel::testing
