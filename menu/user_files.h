#pragma once
// The two files that tie the programs together: the user's name and the launch marker.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace menu {

inline constexpr std::string_view UserNamePath = "ele\\User.txt";
inline constexpr std::string_view LaunchMarkerPath = "Start.dat";

// The name as the menu shows it: the first free-format item of the user-name file, so
// "Smith, J" gives "Smith" and a quoted name comes without its quotes. Nothing when the
// file is missing, empty or unreadable.
std::optional<std::string> readUserName(const std::filesystem::path& base = {});

// Replace the user-name file with the name exactly as typed and CR LF. An empty text on
// success, otherwise the reason; the old file is then left as it was.
std::string writeUserName(std::string_view name, const std::filesystem::path& base = {});

// Replace the launch marker with "Start" and CR LF, whole or not at all.
std::string writeLaunchMarker(const std::filesystem::path& base = {});

// Delete the launch marker; a missing or undeletable one is no fault.
void deleteLaunchMarker(const std::filesystem::path& base = {}) noexcept;

} // namespace menu
