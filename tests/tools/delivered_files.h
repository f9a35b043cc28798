#pragma once
// The delivered element files read back the ways the programs read them, with common/'s readers.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace orbek::testing {

std::filesystem::path dataDir(); // the project's data/ folder

// Files of one extension in a folder, sorted by name.
std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& folder, const std::string& ext);

struct ElementFileRead {
    std::string title;
    double density = 0;
    std::vector<std::string> lines;             // rows as read whole
    std::vector<std::array<double, 6>> rows;    // energy and the five partials
    double atomicWeight = 0;
};

// The viewer's way: title line, density and N as free-format items, N lines cut into fixed
// columns (1-9, then 9 characters from 11, 21, 31, 41, 51). Nothing after row N is read.
ElementFileRead readElementFileAsViewer(const std::filesystem::path& file);

// The editors' way: the title as a free-format text item, density, N, six blank-separated
// numbers per row, then the atomic weight; nothing may follow it.
ElementFileRead readElementFileAsEditor(const std::filesystem::path& file);

struct CoefficientFileRead {
    std::string title;
    double count = 0;
    double density = 0;
    std::vector<std::string> lines;
    std::vector<std::array<double, 4>> rows; // energy, mu/rho, mu_tr/rho, mu_en/rho
    bool endsAfterRows = false;
};

// The coefficient viewer's way: characters 1-11, 9 from 13, 9 from 23, and the last 9.
CoefficientFileRead readCoefficientFileAsViewer(const std::filesystem::path& file);

// The spline resampler's way: fields of 11, 10, 10 and 10 characters.
std::vector<std::array<double, 4>> readCoefficientRowsAsResampler(const std::vector<std::string>& lines);

} // namespace orbek::testing
