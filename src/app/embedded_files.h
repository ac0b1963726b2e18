// The user interface's built files, compiled into the executable brotli-compressed.
#pragma once

#include "platform/platform.h"

namespace corvanel {

// Generated at build time from ui/dist (or from a test page for the test builds).
platform::EmbeddedFiles embedded_ui_files();

}  // namespace corvanel
