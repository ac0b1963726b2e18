// The GTK clipboard read against a real X server (Xvfb), with xclip as the clipboard owner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "../commands/test_support.h"
#include "image_commands.h"
#include "platform/clipboard.h"
#include "xvfb.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using testing::spawn;
using testing::stop;
using Status = ClipboardFileList::Status;

bool g_have_display = false;

// xclip owning the CLIPBOARD selection with one target, until it is replaced or stopped.
class ClipboardOwner {
 public:
  ClipboardOwner(const std::string& target, const std::string& content) {
    int fds[2];
    // Close-on-exec, so xclip's end of the pipe is its only one and it sees the end of input.
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    pid_ = spawn({"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i"}, fds[0]);
    ::close(fds[0]);
    EXPECT_EQ(::write(fds[1], content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fds[1]);
    EXPECT_GT(pid_, 0);
    wait_until_offered(target);
  }
  ~ClipboardOwner() { stop(pid_); }
  pid_t pid() const { return pid_; }

 private:
  static void wait_until_offered(const std::string& target) {
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    const GdkAtom wanted = gdk_atom_intern(target.c_str(), FALSE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      // GTK keeps the targets until it has seen the owner change.
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      if (gtk_clipboard_wait_is_target_available(clipboard, wanted)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "xclip never offered " << target;
  }

  pid_t pid_ = -1;
};

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "png body";

class GtkClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_have_display) GTEST_SKIP() << "Xvfb is not installed";
    fs::create_directories(root_.path() / "data" / "images");
    store_.lock()->data_folder() = root_.path() / "data";
  }
  fs::path image(const std::string& name) {
    const auto path = root_.path() / "copied" / name;
    testing::write_file(path, kPng);
    return path;
  }
  static std::string uri(const fs::path& path) {
    gchar* text = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string uri = text;
    g_free(text);
    return uri;
  }

  testing::TempDir root_;
  Store store_;
  std::unique_ptr<ClipboardFiles> clipboard_ = platform::clipboard_files(std::chrono::milliseconds(300));
};

TEST_F(GtkClipboard, OneCopiedFileIsPastedAsAManagedImage) {
  const auto file = image("a portrait.png");
  ClipboardOwner owner("x-special/gnome-copied-files", "copy\n" + uri(file));
  const auto read = clipboard_->read_file_list();
  EXPECT_EQ(read.status, Status::files);
  EXPECT_EQ(read.files, std::vector<fs::path>{file});

  const auto pasted = paste_clipboard_file(store_, *clipboard_);
  ASSERT_TRUE(pasted.has_value()) << pasted.error();
  const std::string name = pasted->get<std::string>().substr(8);
  EXPECT_EQ(testing::read_file(root_.path() / "data" / "images" / name), kPng);
}

TEST_F(GtkClipboard, TwoFilesInAUriListAreRefused) {
  const auto first = image("a.png");
  const auto second = image("b.png");
  ClipboardOwner owner("text/uri-list", uri(first) + "\r\n" + uri(second) + "\r\n");
  const auto read = clipboard_->read_file_list();
  EXPECT_EQ(read.status, Status::files);
  EXPECT_EQ(read.files, (std::vector<fs::path>{first, second}));
  EXPECT_EQ(paste_clipboard_file(store_, *clipboard_).error(), "Copy a single image file");
}

TEST_F(GtkClipboard, PlainTextIsNoFileList) {
  ClipboardOwner owner("UTF8_STRING", "file:///not/a/file/list.png");
  EXPECT_EQ(clipboard_->read_file_list().status, Status::no_file_list);
  EXPECT_EQ(*paste_clipboard_file(store_, *clipboard_), nlohmann::json(nullptr));
}

// The page's requests arrive from the main loop, so a paste can start while another one waits
// there for the owner's answer; every one of them is served.
TEST_F(GtkClipboard, PastesThatArriveTogetherAreAllStored) {
  const auto file = image("a.png");
  ClipboardOwner owner("x-special/gnome-copied-files", "copy\n" + uri(file));
  struct Paste {
    Store* store;
    ClipboardFiles* clipboard;
    std::optional<CommandResult> result;
  };
  std::vector<Paste> pastes(20, Paste{&store_, clipboard_.get(), std::nullopt});
  for (Paste& paste : pastes) {
    g_idle_add(
        [](gpointer data) {
          auto& paste = *static_cast<Paste*>(data);
          paste.result = paste_clipboard_file(*paste.store, *paste.clipboard);
          return G_SOURCE_REMOVE;
        },
        &paste);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::ranges::any_of(pastes, [](const Paste& paste) { return !paste.result; }) &&
         std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  for (const Paste& paste : pastes) {
    ASSERT_TRUE(paste.result.has_value());
    EXPECT_TRUE(paste.result->has_value()) << paste.result->error();
  }
  EXPECT_EQ(testing::file_names(root_.path() / "data" / "images").size(), pastes.size());
}

TEST_F(GtkClipboard, AnOwnerThatDoesNotAnswerMakesTheClipboardBusy) {
  const auto file = image("a.png");
  ClipboardOwner owner("text/uri-list", uri(file));
  ::kill(owner.pid(), SIGSTOP);
  EXPECT_EQ(paste_clipboard_file(store_, *clipboard_).error(), "The clipboard is busy. Try again.");
  // GTK still waits for that owner: the next paste is told so at once, before the main loop runs
  // again (a request of its own would wait there for its time-out).
  bool loop_ran = false;
  const guint marker = g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer ran) {
        *static_cast<bool*>(ran) = true;
        return G_SOURCE_REMOVE;
      },
      &loop_ran, nullptr);
  EXPECT_EQ(paste_clipboard_file(store_, *clipboard_).error(), "The clipboard is busy. Try again.");
  EXPECT_FALSE(loop_ran) << "the second paste waited in the main loop";
  if (!loop_ran) g_source_remove(marker);
  ::kill(owner.pid(), SIGCONT);
  // Once the owner answers the outstanding request, reads work again.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  ClipboardFileList read{Status::busy, {}};
  while (read.status == Status::busy && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    read = clipboard_->read_file_list();
  }
  EXPECT_EQ(read.status, Status::files);
}

}  // namespace
}  // namespace corvanel

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::optional<corvanel::testing::Xvfb> server;
  if (corvanel::testing::on_path("Xvfb")) {
    server.emplace();
    if (!server->start() || !gtk_init_check(&argc, &argv)) {
      std::fprintf(stderr, "Xvfb is installed but could not be started\n");
      return 1;
    }
    corvanel::g_have_display = true;
  }
  return RUN_ALL_TESTS();
}
