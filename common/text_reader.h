#pragma once
// Sequential reading of the system's text files: whole lines and free-format items.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbek {

// Raised for a file that cannot be opened, a read past its end, or a number item without a number.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole file as bytes; throws ReadError when it cannot be opened or read.
std::string readFileBytes(const std::filesystem::path& path);

class TextReader {
public:
    explicit TextReader(std::string bytes);
    // Opens and reads the whole file at once (throws ReadError).
    static TextReader fromFile(const std::filesystem::path& path);

    // The next line without its line end (CR LF, LF, or none on the last line).
    std::string readLine();
    // One free-format text item: a quoted text runs to its closing quote, otherwise the item ends
    // at a comma or the line end (trailing blanks dropped). A last item on its line consumes the line end.
    std::string readItem();
    // One free-format number item: ends at a comma, a blank or the line end.
    double readNumber();

    bool atEnd() const { return pos_ >= data_.size(); }

private:
    void skipBlanks();
    bool atLineEnd() const;
    void consumeLineEnd();
    void finishItem();

    std::string data_;
    std::size_t pos_ = 0;
};

} // namespace orbek
