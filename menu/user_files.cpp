/*
 * Reads and writes the small files shared between the programs, below a base folder. Each path
 * goes through resolveSystemPath first, and an unusable one counts as a failure. Reading reports
 * failure as no value, writing as a reason text, and deleting not at all.
 */
#include "menu/user_files.h"

#include "common/system_path.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

namespace menu {

namespace {

std::string writeLine(std::string_view relative, std::string_view text,
                      const std::filesystem::path& base)
{
    std::optional<std::filesystem::path> target = orbek::resolveSystemPath(base, relative);
    if (!target)
        return "cannot use " + std::string(relative);
    orbek::TextWriter out;
    out.line(text);
    // Passes on the writer's own reason text, which is empty on success.
    return orbek::writeFileWhole(*target, out.bytes());
}

} // namespace

std::optional<std::string> readUserName(const std::filesystem::path& base)
{
    std::optional<std::filesystem::path> file = orbek::resolveSystemPath(base, UserNamePath);
    if (!file)
        return std::nullopt;
    try {
        orbek::TextReader reader = orbek::TextReader::fromFile(*file);
        return reader.readItem();
    } catch (const orbek::ReadError&) {
        // A read error looks the same to the caller as an unusable path: there is no name.
        return std::nullopt;
    }
}

std::string writeUserName(std::string_view name, const std::filesystem::path& base)
{
    return writeLine(UserNamePath, name, base);
}

std::string writeLaunchMarker(const std::filesystem::path& base)
{
    return writeLine(LaunchMarkerPath, "Start", base);
}

void deleteLaunchMarker(const std::filesystem::path& base) noexcept
{
    // The function is noexcept, so an exception that got out would end the program abruptly.
    try {
        std::optional<std::filesystem::path> file = orbek::resolveSystemPath(base, LaunchMarkerPath);
        if (!file)
            return;
        std::error_code ec;
        // remove would also delete an empty directory, hence the test. The error code overloads
        // report failure without throwing.
        if (!std::filesystem::is_directory(*file, ec))
            std::filesystem::remove(*file, ec);
    } catch (...) {
        // The exit paths go on whatever happens here.
    }
}

} // namespace menu
