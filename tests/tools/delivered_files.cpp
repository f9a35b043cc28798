/*
 * Reads the same delivered tables by several different parsing rules, so that tests can compare
 * what each program gets from one set of bytes. The file readers go front to back through one
 * TextReader, header first, then as many rows as the header's count asks for. The fixed-column
 * readers cut whole lines with field() and keep the raw line beside its numbers. The resampler's
 * reader opens no file and works on such kept lines.
 */
#include "delivered_files.h"

#include "common/lenient_number.h"
#include "common/text_reader.h"

#include <algorithm>

namespace orbek::testing {

namespace fs = std::filesystem;

fs::path dataDir()
{
    return ORBEK_DATA_DIR;
}

std::vector<fs::path> filesWithExtension(const fs::path& folder, const std::string& ext)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            files.push_back(entry.path());
    // A directory is listed in no fixed order; callers compare lists by position and take a file's
    // index as its number.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

// A fixed-column field; a line shorter than the field's start gives 0.
double field(const std::string& line, std::size_t start, std::size_t width)
{
    // substr() throws when the start lies past the end, but merely shortens a width that runs over
    // it.
    if (start >= line.size())
        return 0.0;
    return lenientValue(std::string_view(line).substr(start, width));
}

} // namespace

ElementFileRead readElementFileAsViewer(const fs::path& file)
{
    TextReader r = TextReader::fromFile(file);
    ElementFileRead f;
    f.title = r.readLine();
    f.density = r.readNumber();
    double n = r.readNumber();
    // The count stays a double, so 2.5 would read three rows, and zero or a negative count none.
    for (int i = 0; i < n; ++i) {
        std::string line = r.readLine();
        f.rows.push_back({field(line, 0, 9), field(line, 10, 9), field(line, 20, 9), field(line, 30, 9),
                          field(line, 40, 9), field(line, 50, 9)});
        // The line is moved away last, after its fields have been cut from it.
        f.lines.push_back(std::move(line));
    }
    return f;
}

ElementFileRead readElementFileAsEditor(const fs::path& file)
{
    TextReader r = TextReader::fromFile(file);
    ElementFileRead f;
    f.title = r.readItem();
    f.density = r.readNumber();
    double n = r.readNumber();
    for (int i = 0; i < n; ++i) {
        std::array<double, 6> row{};
        for (double& v : row)
            v = r.readNumber();
        f.rows.push_back(row);
    }
    f.atomicWeight = r.readNumber();
    if (!r.atEnd())
        throw ReadError(file.string() + ": text after the atomic weight");
    return f;
}

CoefficientFileRead readCoefficientFileAsViewer(const fs::path& file)
{
    TextReader r = TextReader::fromFile(file);
    CoefficientFileRead f;
    f.title = r.readLine();
    f.count = r.readNumber();
    f.density = r.readNumber();
    for (int i = 0; i < f.count; ++i) {
        std::string line = r.readLine();
        // Counted from the end of the line: 41 characters put the last field at offset 32, and a
        // line under nine characters is taken whole.
        std::size_t last = line.size() >= 9 ? line.size() - 9 : 0;
        f.rows.push_back({field(line, 0, 11), field(line, 12, 9), field(line, 22, 9), field(line, last, 9)});
        f.lines.push_back(std::move(line));
    }
    f.endsAfterRows = r.atEnd();
    return f;
}

std::vector<std::array<double, 4>> readCoefficientRowsAsResampler(const std::vector<std::string>& lines)
{
    std::vector<std::array<double, 4>> rows;
    // The fields touch, so each one after the first starts with the separating blank: offset 11 is
    // that blank and 12 to 20 are the number.
    for (const std::string& line : lines)
        rows.push_back({field(line, 0, 11), field(line, 11, 10), field(line, 21, 10), field(line, 31, 10)});
    return rows;
}

} // namespace orbek::testing
