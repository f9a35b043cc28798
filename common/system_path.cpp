/*
 * Walks a relative path one component at a time from a base folder, swapping each name for the
 * existing entry that matches it when letter case is ignored. Text that could leave the base by a
 * root, a drive or a dot component is refused. Nothing is created on disk.
 */
#include "common/system_path.h"

#include <string>
#include <vector>

namespace orbek {

namespace {
// Only A to Z are folded, whatever the locale; other bytes must match exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::optional<std::filesystem::path> resolveSystemPath(const std::filesystem::path& base,
                                                       std::string_view relative)
{
    namespace fs = std::filesystem;
    if (relative.empty() || relative.front() == '\\' || relative.front() == '/')
        return std::nullopt;
    if (relative.find(':') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    std::string part;
    for (char c : relative) {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Pushed even when empty, so a trailing separator as in "ele\" is refused below.
    parts.push_back(part);
    fs::path result = base;
    for (const std::string& p : parts) {
        if (p.empty() || p == "." || p == "..")
            return std::nullopt;
        std::string name = p;
        std::error_code ec;
        fs::path exact = result / p;
        // An exact name wins over one of another case. symlink_status does not follow links, so a
        // dangling link counts as existing.
        if (!fs::exists(fs::symlink_status(exact, ec))) {
            // An unreadable or absent folder sets ec and ends the search, leaving the name as
            // written.
            for (fs::directory_iterator it(result.empty() ? fs::path(".") : result, ec), end;
                 !ec && it != end; it.increment(ec)) {
                std::string entry = it->path().filename().string();
                if (sameNameIgnoringCase(entry, p)) {
                    name = entry;
                    break;
                }
            }
        }
        // The matched name is appended, so the next component is looked up in the folder that
        // really exists.
        result /= name;
    }
    return result;
}

std::optional<std::filesystem::path> resolveSystemPath(std::string_view relative)
{
    return resolveSystemPath(std::filesystem::path(), relative);
}

} // namespace orbek
