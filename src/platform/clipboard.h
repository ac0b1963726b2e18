// The clipboard's file list as ClipboardFiles; the toolkit read lives in gtk/.
#pragma once

#include <chrono>
#include <memory>

#include "bridge/clipboard_files.h"

namespace corvanel::platform {

// Reads the CLIPBOARD selection's "x-special/gnome-copied-files" or "text/uri-list".
// Call on the GTK main thread after GTK is initialised. An owner that does not answer
// within `answer_timeout` makes the read busy; so does every read while that owner's
// answer is still outstanding. A read that starts while another one waits (from inside its
// main loop) waits for it and then reads.
std::unique_ptr<ClipboardFiles> clipboard_files(
    std::chrono::milliseconds answer_timeout = std::chrono::milliseconds(200));

}  // namespace corvanel::platform
