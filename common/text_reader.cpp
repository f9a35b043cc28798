/*
 * Holds a file in memory and moves a single position through it, as lines, text items or numbers.
 * The three kinds of read can be mixed, since each leaves the position at the start of what
 * follows. An item read consumes its own separator, and the line end too when it was the last on
 * its line.
 */
#include "common/text_reader.h"

#include "common/lenient_number.h"

#include <fstream>
#include <sstream>

namespace orbek {

std::string readFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF as it stands, which the line end tests below deal with.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ReadError("cannot open " + path.string());
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        throw ReadError("cannot read " + path.string());
    return buffer.str();
}

TextReader::TextReader(std::string bytes) : data_(std::move(bytes)) {}

TextReader TextReader::fromFile(const std::filesystem::path& path)
{
    return TextReader(readFileBytes(path));
}

bool TextReader::atLineEnd() const
{
    // A CR counts as a line end only before LF or at the very end of the data; elsewhere it is
    // ordinary text.
    return pos_ >= data_.size() || data_[pos_] == '\n' ||
           (data_[pos_] == '\r' && (pos_ + 1 >= data_.size() || data_[pos_ + 1] == '\n'));
}

void TextReader::consumeLineEnd()
{
    if (pos_ < data_.size() && data_[pos_] == '\r')
        ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n')
        ++pos_;
}

void TextReader::skipBlanks()
{
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t'))
        ++pos_;
}

std::string TextReader::readLine()
{
    // A line end at the very end of the data opens no further line: "a" CR LF holds one line, and
    // a second read throws.
    if (atEnd())
        throw ReadError("read past the end of the file");
    std::size_t start = pos_;
    while (!atLineEnd())
        ++pos_;
    std::string line = data_.substr(start, pos_ - start);
    consumeLineEnd();
    return line;
}

// After an item: blanks, then one comma, or the line end when the item was the last on its line.
void TextReader::finishItem()
{
    skipBlanks();
    // The line end after a comma is left alone, so a line ending in a comma yields one more, empty
    // text item.
    if (pos_ < data_.size() && data_[pos_] == ',') {
        ++pos_;
        return;
    }
    if (atLineEnd())
        consumeLineEnd();
}

std::string TextReader::readItem()
{
    if (atEnd())
        throw ReadError("read past the end of the file");
    skipBlanks();
    std::string item;
    if (pos_ < data_.size() && data_[pos_] == '"') {
        ++pos_;
        // Commas and blanks inside the quotes are kept; a missing closing quote ends the item at
        // the line end.
        while (pos_ < data_.size() && data_[pos_] != '"' && !atLineEnd())
            item += data_[pos_++];
        if (pos_ < data_.size() && data_[pos_] == '"')
            ++pos_;
    } else {
        while (!atLineEnd() && data_[pos_] != ',')
            item += data_[pos_++];
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.pop_back();
    }
    finishItem();
    return item;
}

double TextReader::readNumber()
{
    if (atEnd())
        throw ReadError("read past the end of the file");
    skipBlanks();
    std::size_t start = pos_;
    // Unlike a text item, a number also stops at a blank: "12 34" is two numbers but one text.
    while (!atLineEnd() && data_[pos_] != ',' && data_[pos_] != ' ' && data_[pos_] != '\t')
        ++pos_;
    std::string_view item(data_.data() + start, pos_ - start);
    LenientNumber n = parseLenient(item);
    // An empty item, as between two commas, is an error and not a zero.
    if (!n.found || n.outOfRange)
        throw ReadError("not a number: \"" + std::string(item) + "\"");
    finishItem();
    return n.value;
}

} // namespace orbek
