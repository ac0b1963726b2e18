// Update benchmark: check, download, verification and installation of a 50 MiB signed package
// from a local HTTPS site, against a bare libcurl fetch of the same bytes into a file plus fsync.
// Usage: corvanel_update_bench [runs]   (run by hand; prints the median times and their ratio)
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <expected>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "local_https_server.h"
#include "platform/updater/updater.h"
#include "test_packages.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using corvanel::platform::updater::Updater;

// 50 << 20 = 52,428,800 bytes; the installed executable must end at exactly this size.
constexpr std::size_t kPackageBytes = 50u << 20;
constexpr double kTargetRatio = 1.5;

// Incompressible, so the package is as large as the program it carries.
std::string random_bytes(std::size_t size) {
  // A fixed seed gives the same bytes on every run.
  std::mt19937_64 random(12345);
  std::string bytes(size, '\0');
  // Fills eight bytes at a time; any tail shorter than eight stays zero, and this size leaves
  // none.
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    std::uint64_t word = random();
    std::memcpy(bytes.data() + at, &word, 8);
  }
  return bytes;
}

// Writes the whole chunk or returns 0, and returning less than the chunk makes libcurl stop the
// transfer with a write error.
std::size_t to_file(char* data, std::size_t, std::size_t length, void* fd) {
  return ::write(*static_cast<int*>(fd), data, length) == static_cast<ssize_t>(length) ? length : 0;
}

// The floor's time covers open, the TLS handshake, the transfer, fsync and close.
double bare_fetch(const std::string& url, const std::string& ca, const fs::path& into) {
  auto start = Clock::now();
  int fd = ::open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &to_file);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fd);
  CURLcode code = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  ::fsync(fd);
  ::close(fd);
  // Thrown only after the descriptor is closed.
  if (code != CURLE_OK) throw std::runtime_error(curl_easy_strerror(code));
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvanel;
  // A non-number gives atoi's 0, raised to at least one run; the default is five.
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  curl_global_init(CURL_GLOBAL_DEFAULT);

  testing::LocalHttpsServer server;
  test::MinisignKeyPair keys = test::make_minisign_key_pair();
  // Random bytes stay about as large under gzip, so the download is about 50 MiB.
  std::string package = test::gzip(random_bytes(kPackageBytes));
  std::ofstream(server.folder() / "corvanel.gz", std::ios::binary) << package;
  // The signature covers the gzip bytes exactly as the server sends them.
  std::string signature = test::minisign_sign(keys.secret_key_file, package);
  // The manifest's 1.3.0 is newer than the running 1.2.0 set below, so each check finds a release.
  server.set_routes(
      {{"/latest.json",
        {{"json",
          {{"version", "1.3.0"},
           {"notes", ""},
           {"pub_date", "2025-01-01T00:00:00Z"},
           {"platforms",
            {{"linux-x86_64", {{"url", server.url("/corvanel.gz")}, {"signature", test::base64(signature)}}}}}}}}},
       {"/corvanel.gz", {{"body_file", (server.folder() / "corvanel.gz").string()}}}});

  fs::path folder = server.folder() / "program";
  fs::create_directories(folder);
  fs::path executable = folder / "corvanel";
  std::vector<double> floor, ours;
  for (int run = 0; run < runs; ++run) {
    floor.push_back(bare_fetch(server.url("/corvanel.gz"), server.ca_file().string(), folder / "bare.bin"));
    fs::remove(folder / "bare.bin");

    // Reset to a tiny file each run, so every install replaces the same small file.
    std::ofstream(executable, std::ios::binary | std::ios::trunc) << "old";
    Updater updater({.endpoint = server.url("/latest.json"),
                     .public_key = test::base64(keys.public_key_file),
                     .running_version = "1.2.0",
                     .executable = executable,
                     .ca_bundle = server.ca_file().string(),
                     .user_agent = "Corvanel/1.2.0"});
    auto start = Clock::now();
    auto release = updater.check(15'000);
    // Installs only when the check succeeded and found a release; otherwise an empty success is
    // used and the check's result reports the failure.
    auto installed = release && *release ? updater.download_and_install({}) : std::expected<void, std::string>();
    ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    // Comparing with the unpacked size shows the installed file is the decompressed program, not
    // the gzip.
    if (!release || !*release || !installed || fs::file_size(executable) != kPackageBytes) {
      std::fprintf(stderr, "install failed: %s\n",
                   !release     ? release.error().c_str()
                   : !installed ? installed.error().c_str()
                                : "");
      return 1;
    }
  }
  // Printed only; main returns 0 whatever the ratio.
  double ratio = median(ours) / median(floor);
  std::printf("50 MiB package, %d runs: install %.3f s, bare fetch + fsync %.3f s, ratio %.2f (target <= %.1f)\n", runs,
              median(ours), median(floor), ratio, kTargetRatio);
  return 0;
}
