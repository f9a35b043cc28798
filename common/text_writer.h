#pragma once
// Writing the system's text files: CR LF line ends, and a file is replaced whole or not at all.
#include <filesystem>
#include <string>
#include <string_view>

namespace orbek {

class TextWriter {
public:
    // Appends text without a line end.
    TextWriter& put(std::string_view text)
    {
        bytes_ += text;
        return *this;
    }
    // Appends text and CR LF.
    TextWriter& line(std::string_view text = {})
    {
        bytes_ += text;
        bytes_ += "\r\n";
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Writes the bytes to a temporary file beside the target, then renames it over the target.
// On any failure the target is left as it was, no temporary file stays behind, and the
// reason is returned; an empty text means success.
std::string writeFileWhole(const std::filesystem::path& target, std::string_view bytes);

} // namespace orbek
