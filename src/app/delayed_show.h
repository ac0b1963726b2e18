// The set-up hook and the delayed show: the window is shown after 12 s if the page has not done it.
#pragma once

#include <chrono>

#include "platform/platform.h"

namespace corvanel {

inline constexpr std::chrono::seconds kDelayedShow{12};

// Starts the detached delayed-show thread, due after `delay`; always succeeds.
platform::Result<void> setup_hook(const platform::AppHandle& app, std::chrono::milliseconds delay);

// After `delay`, shows the window "main" if it is still hidden, without focusing it. Every
// failure is dropped.
void show_main_window_fallback(platform::AppHandle app, std::chrono::milliseconds delay = kDelayedShow);

}  // namespace corvanel
