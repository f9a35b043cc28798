#pragma once
// Reading a CrossSectionFile the viewer's way: the header for a list click, the whole table for
// "OK" and the CSV export. A table is read and checked completely before anything uses it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"
#include "xsec_viewer/cross_section_module.h"

namespace xsec {

struct CrossSectionRow {
    double energy = 0;        // MeV
    double coherent = 0;      // cm2/g, the five partials in column order
    double incoherent = 0;
    double photoelectric = 0;
    double pairNuclear = 0;
    double pairElectron = 0;
};

// The six fixed-column fields (columns 1-9, 11-19, ..., 51-59) by the lenient number rule; a
// short line gives 0 for the fields it does not reach.
CrossSectionRow parseRow(std::string_view line);

// The five partials added in column order.
double rowTotal(const CrossSectionRow& r);

struct CrossSectionHeader {
    std::string title; // line 1, bytes as read
    double density = 0;
};

// A whole file, checked: N a whole number 1..MaxRows, every row present, energies and the
// coherent, incoherent, photo-electric and total values above 0.
struct CrossSectionTable {
    std::string title;
    double density = 0;
    int pointCount = 0;
    std::vector<std::string> lines;     // rows 1..N at 0..N-1, without line ends
    std::vector<CrossSectionRow> rows;
    std::vector<double> totals;
    double totalMin = 10000.0;          // starts as the viewer has always started it
    double totalMax = 0.0;
};

// "ele\01_H.ele" onto the working folder (letter case ignored); throws ReadError when refused.
std::filesystem::path resolveDataPath(std::string_view dataPath);

// Both throw orbek::ReadError for a file that cannot be read or breaks the rules above.
CrossSectionHeader readCrossSectionHeader(const std::filesystem::path& file);
CrossSectionTable readCrossSectionTable(const std::filesystem::path& file);
CrossSectionTable parseCrossSectionTable(std::string bytes);

// Puts a checked table into the module data (title, N, rows, totals, extremes); the cells
// above N keep what they held.
void storeTable(const CrossSectionTable& table, CrossSectionModule& m);
// Each partial over the total, rows 1..N.
void computeFractions(CrossSectionModule& m);

// " " + title + "   Density = " + density "#0.000###" + " [g/cm3]", in the title's bytes.
std::string materialCaption(std::string_view title, double density);

} // namespace xsec
