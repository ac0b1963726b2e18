// The four image commands and store_image, which the portrait lookup shares.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "bridge/command_request.h"
#include "file_reads.h"
#include "host_interfaces.h"
#include "store.h"

namespace corvanel {

// A managed image's reference: this prefix and its file name in the folder's "images".
inline constexpr std::string_view kManagedPrefix = "managed:";
inline constexpr std::uintmax_t kMaxImageBytes = 10'485'760;
// Base64 texts of this length or more are refused before decoding.
inline constexpr std::size_t kMaxImageBase64Chars = 13'981'030;
inline constexpr const char* kImageTooLargeText = "Image exceeds 10 MB";
inline constexpr const char* kUnknownSignatureText = "Unsupported image format. Use PNG, JPG, GIF or WEBP.";
inline constexpr const char* kUnsupportedExtensionText = "Unsupported image format";
inline constexpr const char* kNotAnImageFileText = "The copied file is not a PNG, JPG, GIF or WEBP image";
inline constexpr const char* kUnsupportedMediaText = "Unsupported image";
inline constexpr const char* kClipboardBusyText = "The clipboard is busy. Try again.";
inline constexpr const char* kSingleFileText = "Copy a single image file";
inline constexpr const char* kBadBase64Text = "Clipboard image could not be read";
inline constexpr ReadCap kImageReadCap{kMaxImageBytes, kImageTooLargeText};

bool is_supported_image_extension(std::string_view extension);

// Writes the bytes as a new managed image in the folder's "images"; answers "managed:<name>".
std::expected<std::string, std::string> store_image(const std::filesystem::path& folder, std::string_view bytes);

CommandResult copy_image(Store& store, ImageFilePicker& picker);
CommandResult paste_clipboard_file(Store& store, ClipboardFiles& clipboard);
CommandResult save_image_bytes(Store& store, std::string_view data);
CommandResult read_image(Store& store, const std::string& name);

}  // namespace corvanel
