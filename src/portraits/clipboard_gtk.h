// The clipboard's file list read through GTK; GTK's headers stay inside the implementation.
#pragma once

#include <chrono>
#include <memory>

#include "host_interfaces.h"

namespace corvanel {

// Reads the CLIPBOARD selection's "x-special/gnome-copied-files" or "text/uri-list".
// Call on the GTK main thread after GTK is initialised. An owner that does not answer
// within `answer_timeout` makes the read busy; so does every read while that owner's
// answer is still outstanding.
std::unique_ptr<ClipboardFiles> make_gtk_clipboard_files(
    std::chrono::milliseconds answer_timeout = std::chrono::milliseconds(200));

}  // namespace corvanel
