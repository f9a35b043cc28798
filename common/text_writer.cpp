/*
 * Replaces a file in one step: the bytes go to a temporary file in the target's folder, are
 * flushed to disk, and only then take the target's name. The first failure is kept as the text
 * returned, and the later steps are skipped except for closing and removing the temporary file.
 */
#include "common/text_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbek {

std::string writeFileWhole(const std::filesystem::path& target, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return target.string() + " is a folder";
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    // The same folder keeps both names on one file system, which rename requires.
    std::string pattern = (folder / ("." + target.filename().string() + ".tmpXXXXXX")).string();
    // mkstemp writes the chosen name into pattern, which chmod, rename and unlink use later.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return std::string("cannot create a file in ") + folder.string() + ": " + std::strerror(errno);
    std::string error;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && error.empty()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::string("cannot write: ") + std::strerror(errno);
        } else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    // Flushed before the rename, so the target's name is not given to data still waiting to be
    // written.
    if (error.empty() && ::fsync(fd) != 0)
        error = std::string("cannot write: ") + std::strerror(errno);
    if (::close(fd) != 0 && error.empty())
        error = std::string("cannot write: ") + std::strerror(errno);
    // mkstemp makes the file private; a data file is as readable as any other.
    if (error.empty()) {
        // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(pattern.c_str(), 0666 & ~mask);
    }
    if (error.empty() && std::rename(pattern.c_str(), target.c_str()) != 0)
        error = std::string("cannot replace ") + target.string() + ": " + std::strerror(errno);
    if (!error.empty())
        ::unlink(pattern.c_str());
    return error;
}

} // namespace orbek
