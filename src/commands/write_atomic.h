// The one way the host writes a file: temporary file beside the target, fsync, rename, fsync folder.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace corvanel {

// The temporary file's path for a target: the extension replaced by "<time name>.tmp".
std::filesystem::path temporary_path_for(const std::filesystem::path& target, const std::string& time_name);

// A file name without its extension, as temporary_path_for takes it ("corvanel.json": "corvanel").
std::string_view target_stem(std::string_view file_name);

// A name that temporary_path_for makes: "<target stem>.<time name>.tmp".
struct TemporaryName {
  std::string_view stem;
  std::string_view time_name;
};
std::optional<TemporaryName> parse_temporary_name(std::string_view file_name);

// Writes all bytes to a fresh temporary file, fsyncs and renames it over the target, then
// fsyncs the folder. On failure the temporary file is removed and the target is unchanged;
// the error is the input/output error text.
std::expected<void, std::string> write_atomic(const std::filesystem::path& target, std::string_view bytes);

// "<system message> (os error <n>)".
std::string io_error_message(int errno_value);
std::string io_error_message(const std::error_code& error);

}  // namespace corvanel
