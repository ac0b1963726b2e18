// copy_image, paste_clipboard_file, save_image_bytes, read_image and store_image.
#include "image_commands.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <thread>

#include "base64.h"
#include "data_folder.h"
#include "file_reads.h"
#include "time_name.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The clipboard is read up to this many times while it reports busy, with this wait after each
// busy read. Five busy answers in a row cost 5 × 30 = 150 ms before the busy error.
constexpr int kClipboardTries = 5;
constexpr auto kClipboardRetryWait = std::chrono::milliseconds(30);

// The size comes from stat, which follows a symbolic link to its target. A failing call becomes
// the error text for its errno.
std::expected<std::uintmax_t, std::string> metadata_size(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::unexpected(io_error_message(errno));
  return static_cast<std::uintmax_t>(info.st_size);
}

// The part after the last dot of the file name, lower-cased; empty when there is none or
// when the only dot starts the name.
std::string lowered_extension(const fs::path& path) {
  const std::string name = path.filename().string();
  const auto dot = name.rfind('.');
  // ".." has its last dot at index 1, so it needs its own test. "." and ".png" are caught by dot
  // == 0.
  if (dot == std::string::npos || dot == 0 || name == "..") return {};
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) {
    // Only ASCII letters are lowered, so "Photo.JPG" gives "jpg" and "a.tar.GZ" gives "gz". That
    // matches the lower-case list in is_supported_image_extension.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

// The extension is picked from the leading bytes alone, whatever the file was called. Bytes that
// match none of the four formats give nothing.
std::optional<std::string_view> extension_by_signature(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "png";
  if (bytes.starts_with("\xFF\xD8\xFF")) return "jpg";
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return "gif";
  // The size test comes first because the tag sits in bytes 8 to 11, and substr(8, 4) throws on a
  // text shorter than 8 bytes.
  if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return "webp";
  return std::nullopt;
}

// The media type comes from the text after the last dot, or from the whole name when it has no
// dot. The match is case-sensitive, so "a.PNG" has no media type.
std::optional<std::string_view> media_type_for(std::string_view name) {
  const auto dot = name.rfind('.');
  const std::string_view part = dot == std::string_view::npos ? name : name.substr(dot + 1);
  if (part == "jpeg" || part == "jpg") return "image/jpeg";
  if (part == "png") return "image/png";
  if (part == "gif") return "image/gif";
  if (part == "webp") return "image/webp";
  return std::nullopt;
}

std::string fail(const char* text) { return std::string(text); }

}  // namespace

bool is_supported_image_extension(std::string_view extension) {
  // This is an exact, case-sensitive match, so callers pass the lowered extension. An empty
  // extension is never supported.
  static constexpr std::array<std::string_view, 5> kSupported{"png", "jpg", "jpeg", "gif", "webp"};
  return std::ranges::find(kSupported, extension) != kSupported.end();
}

// The size limit is checked before the signature. The stored extension comes from the signature,
// so PNG bytes from a file named "x.jpg" are stored under now_nanos_text() + ".png". Unlike
// copy_image, this creates "images" when it is missing.
std::expected<std::string, std::string> store_image(const fs::path& folder, std::string_view bytes) {
  if (bytes.size() > kMaxImageBytes) return std::unexpected(fail(kImageTooLargeText));
  const auto extension = extension_by_signature(bytes);
  if (!extension) return std::unexpected(fail(kUnknownSignatureText));
  const fs::path images = folder / kImagesFolder;
  std::error_code error;
  fs::create_directories(images, error);
  if (error) return std::unexpected(io_error_message(error));
  const std::string name = now_nanos_text() + "." + std::string(*extension);
  if (auto written = write_atomic(images / name, bytes); !written) return std::unexpected(written.error());
  return std::string(kManagedPrefix) + name;
}

CommandResult copy_image(Store& store, ImageFilePicker& picker) {
  auto folder = require_data_folder(store);
  if (!folder) return std::unexpected(folder.error());
  const auto chosen = picker.pick_image_file(image_file_filter());
  // No chosen file, as when the picker is closed, answers null rather than an error.
  if (!chosen) return json(nullptr);
  auto size = metadata_size(*chosen);
  if (!size) return std::unexpected(size.error());
  // The size from metadata is checked before reading, and the read itself is capped at the same
  // limit with the same text.
  if (*size > kMaxImageBytes) return std::unexpected(fail(kImageTooLargeText));
  const std::string extension = lowered_extension(*chosen);
  if (!is_supported_image_extension(extension)) return std::unexpected(fail(kUnsupportedExtensionText));
  auto bytes = read_file_bytes(*chosen, kImageReadCap);
  if (!bytes) return std::unexpected(bytes.error());
  // Copied as chosen: no sniffing, and "images" must already exist.
  const std::string name = now_nanos_text() + "." + extension;
  if (auto written = write_atomic(*folder / kImagesFolder / name, *bytes); !written) {
    return std::unexpected(written.error());
  }
  return json(std::string(kManagedPrefix) + name);
}

CommandResult paste_clipboard_file(Store& store, ClipboardFiles& clipboard) {
  ClipboardFileList list;
  for (int attempt = 0; attempt < kClipboardTries; ++attempt) {
    list = clipboard.read_file_list();
    if (list.status != ClipboardFileList::Status::busy) break;
    std::this_thread::sleep_for(kClipboardRetryWait);
  }
  if (list.status == ClipboardFileList::Status::busy) return std::unexpected(fail(kClipboardBusyText));
  // An empty file list is treated like no list at all: the answer is null, not an error.
  if (list.status == ClipboardFileList::Status::no_file_list || list.files.empty()) return json(nullptr);
  if (list.files.size() > 1) return std::unexpected(fail(kSingleFileText));

  const fs::path& file = list.files.front();
  // The name's extension only gates the paste. The stored extension comes from the bytes'
  // signature in store_image.
  if (!is_supported_image_extension(lowered_extension(file))) return std::unexpected(fail(kNotAnImageFileText));
  auto size = metadata_size(file);
  if (!size) return std::unexpected(size.error());
  if (*size > kMaxImageBytes) return std::unexpected(fail(kImageTooLargeText));
  auto bytes = read_file_bytes(file, kImageReadCap);
  if (!bytes) return std::unexpected(bytes.error());
  // Here the data folder is required only after the file is read, so a read error is reported
  // ahead of a missing folder.
  auto folder = require_data_folder(store);
  if (!folder) return std::unexpected(folder.error());
  auto stored = store_image(*folder, *bytes);
  if (!stored) return std::unexpected(stored.error());
  return json(*stored);
}

CommandResult save_image_bytes(Store& store, std::string_view data) {
  auto folder = require_data_folder(store);
  if (!folder) return std::unexpected(folder.error());
  // The encoded length is refused before decoding, so an oversized text is never decoded. The
  // decoded bytes still meet the byte limit in store_image.
  if (data.size() >= kMaxImageBase64Chars) return std::unexpected(fail(kImageTooLargeText));
  auto bytes = base64_decode_strict(data);
  if (!bytes) return std::unexpected(fail(kBadBase64Text));
  auto stored = store_image(*folder, *bytes);
  if (!stored) return std::unexpected(stored.error());
  return json(*stored);
}

CommandResult read_image(Store& store, const std::string& name) {
  // The name is checked before it is joined to the folder path.
  if (!check_managed_name(name)) return std::unexpected(fail(kInvalidManagedNameText));
  auto folder = require_data_folder(store);
  if (!folder) return std::unexpected(folder.error());
  const fs::path file = *folder / kImagesFolder / name;
  auto size = metadata_size(file);
  if (!size) return std::unexpected(size.error());
  if (*size > kMaxImageBytes) return std::unexpected(fail(kImageTooLargeText));
  // For "123.png" the answer is "data:image/png;base64," followed by the encoded bytes.
  const auto media_type = media_type_for(name);
  if (!media_type) return std::unexpected(fail(kUnsupportedMediaText));
  auto bytes = read_file_bytes(file, kImageReadCap);
  if (!bytes) return std::unexpected(bytes.error());
  return json("data:" + std::string(*media_type) + ";base64," + base64_encode(*bytes));
}

}  // namespace corvanel
