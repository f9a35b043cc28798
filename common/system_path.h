#pragma once
// The system's relative paths ("ele\User.txt") on this file system.
#include <filesystem>
#include <optional>
#include <string_view>

namespace orbek {

// Maps a relative path with "\" or "/" separators onto `base`, matching every component
// against the existing entries without regard to letter case ("ele\user.txt" finds
// ele/User.txt). A component with no match keeps the case it was written in, so a file
// created through the result replaces an existing entry of another case rather than adding a
// second one. Refused (nothing): an absolute path, a drive, and an empty, "." or ".." component.
std::optional<std::filesystem::path> resolveSystemPath(const std::filesystem::path& base,
                                                       std::string_view relative);

// The same against the working folder.
std::optional<std::filesystem::path> resolveSystemPath(std::string_view relative);

// Case-insensitive ASCII comparison of two names.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace orbek
