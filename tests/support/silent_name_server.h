// A name server that never answers, for one host name: this test executable's getaddrinfo, which
// libcurl's resolver thread calls in place of the C library's. Include it in one file of an
// executable only (it defines the function).
#pragma once

#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>

namespace corvanel::testing {

// Looking up this name waits until released, or for 90 s: longer than any case waits.
inline constexpr std::string_view kSilentHost = "never-answers.test";
// Lookups of kSilentHost begun so far.
inline std::atomic<int> silent_lookups{0};
// Lets the waiting lookups fail, so that their threads end with the test.
inline std::atomic<bool> silent_lookups_released{false};

}  // namespace corvanel::testing

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) noexcept {
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const auto real = reinterpret_cast<Lookup>(::dlsym(RTLD_NEXT, "getaddrinfo"));
  namespace t = corvanel::testing;
  if (node == nullptr || node != t::kSilentHost) return real(node, service, hints, found);
  ++t::silent_lookups;
  for (int i = 0; i < 9000 && !t::silent_lookups_released; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return EAI_AGAIN;
}
