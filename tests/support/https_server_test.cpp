// The shared test server: trusted through its test CA only, routes as scripted, requests logged.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "local_https_server.h"

namespace corvanel::testing {
namespace {

// code holds curl_easy_perform's result. status stays 0 when no response arrived.
struct Fetched {
  CURLcode code;
  long status = 0;
  std::string body;
};

// Performs one blocking GET. An empty ca_file keeps libcurl's default trust. The 10 s limit makes
// a stuck server fail the test instead of hanging it.
Fetched fetch(const std::string& url, const std::string& ca_file) {
  Fetched result{};
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  if (!ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  // The unary plus turns the captureless lambda into a plain function pointer, which the variadic
  // curl_easy_setopt needs. Returning n tells libcurl every byte was taken.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, n);
        return n;
      });
  result.code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  return result;
}

// "/page?x=1" matches exactly, while "/page?y=2" falls back to the "/page" route. "size" pads the
// body with zero bytes up to its length. A status outside HTTP's usual range is passed through.
TEST(LocalHttpsServer, ServesScriptedRoutesToClientsTrustingItsCa) {
  LocalHttpsServer server({"example.test"}, {{"/page?x=1", {{"json", {{"ranks", nlohmann::json::array()}}}}},
                                             {"/page", {{"status", 600}, {"body", "odd"}}},
                                             {"/big", {{"body", "AB"}, {"size", 100000}}},
                                             {"/slow", {{"body", "CD"}, {"size", 50000}, {"trickle_bytes", 4096}}}});
  EXPECT_EQ(fetch(server.url("/page?x=1"), server.ca_file()).body, R"({"ranks":[]})");
  const auto odd = fetch(server.url("/page?y=2"), server.ca_file());
  EXPECT_EQ(odd.status, 600);
  EXPECT_EQ(odd.body, "odd");
  const auto big = fetch(server.url("/big"), server.ca_file());
  ASSERT_EQ(big.body.size(), 100000u);
  EXPECT_EQ(big.body.substr(0, 3), std::string("AB\0", 3));
  // A trickled body arrives whole, its last piece shorter than the others.
  const auto slow = fetch(server.url("/slow"), server.ca_file());
  ASSERT_EQ(slow.body.size(), 50000u);
  EXPECT_EQ(slow.body.substr(0, 3), std::string("CD\0", 3));
  EXPECT_EQ(fetch(server.url("/none"), server.ca_file()).status, 404);

  // Routes are swapped while the server runs; the redirect answers 302 rather than being followed.
  server.set_routes({{"/page", {{"redirect", "https://example.test/next"}}}});
  const auto moved = fetch(server.url("/page"), server.ca_file());
  EXPECT_EQ(moved.status, 302);

  const auto requests = server.requests();
  // Six fetches in all: x=1, y=2, big, slow, none and the redirected page. Entry 1 is logged with
  // its query.
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[1]["path"], "/page?y=2");
  EXPECT_TRUE(requests[1]["headers"].contains("host"));
}

TEST(LocalHttpsServer, IsRefusedWithoutItsCa) {
  LocalHttpsServer server({}, {{"/", {{"body", "x"}}}});
  // The CA path sits under a file, so it cannot exist and certificate verification fails.
  const auto fetched = fetch(server.url("/"), "/dev/null/none");
  EXPECT_NE(fetched.code, CURLE_OK);
}

}  // namespace
}  // namespace corvanel::testing
