// Every delivered element file read back as the programs read it, against the rules of its layout.
#include "delivered_files.h"

#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace fs = std::filesystem;
using namespace orbek::testing;

namespace {

// Digits, with the point after the first `whole` of them (none when whole is 0).
bool digitsLike(const std::string& text, std::size_t whole, std::size_t decimals)
{
    // A decimal part needs one more character for the point, so 2 and 6 ask for nine, as in
    // 00.000084. Without decimals the length equals whole, and the loop never reaches the point's
    // position.
    if (text.size() != whole + (decimals ? decimals + 1 : 0))
        return false;
    // isdigit() is undefined for negative values, which a plain char may hold, hence the cast.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == whole ? text[i] != '.' : !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// Every line ends with CR LF, the last one too.
void expectCrLfLines(const fs::path& file)
{
    std::string bytes = orbek::readFileBytes(file);
    // A fatal assertion leaves just this helper, and the calling test goes on. It also requires
    // the helper to return void.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << file;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            ADD_FAILURE() << file << ": a line ends without CR";
}

// Energies ascend; equal energies come only as the two rows of an edge. Returns the edge count.
int checkEnergies(const std::vector<double>& energies, const fs::path& file)
{
    // Energies 1, 2, 2, 3 give one edge. Exact comparison is sound because equal texts parse to
    // equal doubles. Three equal energies would count as two edges, so the check two rows back
    // reports them as a failure of their own.
    int edges = 0;
    for (std::size_t i = 1; i < energies.size(); ++i) {
        EXPECT_LE(energies[i - 1], energies[i]) << file << " row " << i + 1;
        if (energies[i] == energies[i - 1]) {
            ++edges;
            if (i >= 2) {
                EXPECT_NE(energies[i - 2], energies[i]) << file << ": three rows of one energy at row " << i + 1;
            }
        }
    }
    return edges;
}

// Columns count from 1, as in the layout's description, so column 10 is index 9. at() throws on a
// line that is too short, which fails the test instead of reading past the end.
void expectBlanksAt(const std::string& line, std::initializer_list<std::size_t> columns, const fs::path& file)
{
    for (std::size_t c : columns)
        EXPECT_EQ(line.at(c - 1), ' ') << file << ": column " << c << " of " << line;
}

TEST(DeliveredElementFiles, ReadBackByViewerAndEditorsWithinTheirRules)
{
    std::vector<fs::path> files = filesWithExtension(dataDir() / "ele", ".ele");
    ASSERT_EQ(files.size(), 92u);
    for (std::size_t k = 0; k < files.size(); ++k) {
        const fs::path& file = files[k];
        SCOPED_TRACE(file.filename().string());
        const std::string stem = file.stem().string();
        // The name must look like 82_Pb: two digits, an underscore, a capital and at most one
        // further character.
        EXPECT_TRUE(digitsLike(stem.substr(0, 2), 2, 0) && stem[2] == '_' && std::isupper(stem.at(3)) &&
                    stem.size() <= 5);
        // Names sort by their leading digits, so position k must hold number k + 1. A gap or a
        // duplicate shifts the files behind it and shows up here.
        EXPECT_EQ(std::stoi(stem.substr(0, 2)), static_cast<int>(k + 1));
        expectCrLfLines(file);

        ElementFileRead viewer = readElementFileAsViewer(file);
        ElementFileRead editor = readElementFileAsEditor(file);
        EXPECT_EQ(viewer.title.find(','), std::string::npos);
        EXPECT_FALSE(viewer.title.empty());
        EXPECT_EQ(editor.title, viewer.title);
        EXPECT_GT(viewer.density, 0);
        EXPECT_EQ(editor.density, viewer.density);
        EXPECT_GT(editor.atomicWeight, 0);
        ASSERT_LE(viewer.rows.size(), 120u);
        // The raw lines and rows checked below come from the viewer's read alone. This equality
        // carries the results over to the editors' read, and it is exact because both parse the
        // same digits.
        ASSERT_EQ(editor.rows, viewer.rows);

        std::vector<double> energies;
        for (std::size_t i = 0; i < viewer.rows.size(); ++i) {
            const std::string& line = viewer.lines[i];
            // Six fields of 9 characters and five blanks make 59.
            EXPECT_EQ(line.size(), 59u) << line;
            expectBlanksAt(line, {10, 20, 30, 40, 50}, file);
            const auto& row = viewer.rows[i];
            // Energy, coherent, incoherent and photoelectric must be above zero. The two pair
            // columns may be zero, as they are below the energy where pair production begins.
            for (int q = 0; q < 4; ++q)
                EXPECT_GT(row[q], 0) << line;
            EXPECT_GE(row[4], 0) << line;
            EXPECT_GE(row[5], 0) << line;
            energies.push_back(row[0]);
        }
        // front() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(energies.empty());
        EXPECT_EQ(energies.front(), 0.001);
        checkEnergies(energies, file);
    }
}

TEST(DeliveredCoefficientFiles, ReadBackByViewerAndResamplerWithinTheirRules)
{
    std::vector<fs::path> files = filesWithExtension(dataDir() / "mu_ele", ".mut");
    ASSERT_EQ(files.size(), 92u);
    ASSERT_EQ(files.front().filename(), "01_H.mut");

    CoefficientFileRead hydrogen = readCoefficientFileAsViewer(files.front());
    EXPECT_LE(hydrogen.rows.size(), 50u);
    std::vector<std::string> reference;
    // The reference energies are kept as their 11 printed characters, so the later lookup compares
    // text and needs no tolerance.
    for (const std::string& line : hydrogen.lines)
        reference.push_back(line.substr(0, 11));

    for (std::size_t k = 0; k < files.size(); ++k) {
        const fs::path& file = files[k];
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(std::stoi(file.filename().string().substr(0, 2)), static_cast<int>(k + 1));
        expectCrLfLines(file);

        // The numbers alone would not show padding, since 001 and 1 read the same. The header is
        // therefore read again as text: title skipped, then count, then density.
        orbek::TextReader raw = orbek::TextReader::fromFile(file);
        raw.readLine();
        EXPECT_TRUE(digitsLike(raw.readLine(), 3, 0));
        EXPECT_TRUE(digitsLike(raw.readLine(), 2, 6));

        CoefficientFileRead f = readCoefficientFileAsViewer(file);
        EXPECT_FALSE(f.title.empty());
        EXPECT_GT(f.density, 0);
        EXPECT_TRUE(f.endsAfterRows);
        ASSERT_LE(f.rows.size(), 100u);
        // The viewer's and the resampler's cuts overlap but are not the same, so equal rows mean
        // that no digit sits where just one of them would see it.
        EXPECT_EQ(readCoefficientRowsAsResampler(f.lines), f.rows);

        std::vector<double> energies;
        std::set<std::string> energyTexts;
        for (std::size_t i = 0; i < f.rows.size(); ++i) {
            const std::string& line = f.lines[i];
            EXPECT_EQ(line.size(), 41u) << line;
            expectBlanksAt(line, {12, 22, 32}, file);
            // Absorption may not exceed transfer, nor transfer the total coefficient. Equality is
            // allowed, since the generator raises a transfer value that falls below absorption up
            // to it.
            const auto& [energy, mu, tr, en] = f.rows[i];
            EXPECT_GT(en, 0) << line;
            EXPECT_LE(en, tr) << line;
            EXPECT_LE(tr, mu) << line;
            energies.push_back(energy);
            energyTexts.insert(line.substr(0, 11));
        }
        ASSERT_FALSE(energies.empty());
        EXPECT_EQ(energies.front(), 0.001);
        // Nineteen edges make at most 20 segments, the same limit the generator enforces.
        EXPECT_LE(checkEnergies(energies, file), 19);
        // Each file must contain hydrogen's whole energy grid and may add points of its own. The
        // set merges the two rows of an edge, which does not matter for a lookup.
        for (const std::string& e : reference)
            EXPECT_TRUE(energyTexts.count(e)) << "lacks the reference energy " << e;
    }
}

} // namespace
