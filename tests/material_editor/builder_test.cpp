// The save computation on small element fixtures, against golden files byte for byte.
// ORBEK_UPDATE_GOLDEN=1 rewrites the golden files from the current results (check them by hand).
#include "material_editor/material_builder.h"

#include "common/lenient_number.h"
#include "common/number_format.h"
#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace editor;

namespace {

// Holds ele with the input element files and golden with the expected results.
const fs::path Fixtures = ORBEK_EDITOR_FIXTURES;

std::string readBytes(const fs::path& p) { return orbek::readFileBytes(p); }

void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    orbek::TextReader in(bytes);
    while (!in.atEnd())
        out.push_back(in.readLine());
    return out;
}

// An element file in the delivered layout from rows of (energy, five partials).
std::string elementFile(const std::string& title, const std::vector<std::array<double, 6>>& rows,
                        const std::string& atomicWeight = "10.")
{
    // The third line is taken from rows.size(), so the stated row count matches the rows that
    // follow.
    std::string s = title + "\r\n1.\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const auto& r : rows) {
        // The energy takes 9 characters and each partial a blank plus 9, so a row is 9 + 5 * 10 =
        // 59 characters long.
        s += orbek::formatNumber(r[0], "0.000E+00");
        for (int q = 1; q < 6; ++q)
            s += orbek::formatNumber(r[q], " 0.000E+00");
        s += "\r\n";
    }
    // An empty atomicWeight leaves a blank last line, which the failure test uses as a missing
    // weight.
    return s + atomicWeight + "\r\n";
}

// n rows at 1 keV, then energies e(k) = first * step^k up to the shared last row at 100 MeV.
std::vector<std::array<double, 6>> ladder(int n, double first, double step)
{
    // ladder(3, 0.001, 2) gives the energies 0.001, 0.002 and 100. Keep first * step^(n-2) below
    // 100, or the last row no longer ascends.
    std::vector<std::array<double, 6>> rows;
    double e = first;
    for (int k = 0; k < n - 1; ++k, e *= step)
        rows.push_back({e, 1.0, 2.0, 3.0, 0.0, 0.0});
    rows.push_back({100.0, 0.5, 0.5, 0.5, 0.1, 0.1});
    return rows;
}

// Gives each test a private base folder with a copy of the element files under ele and an empty
// mix, where saveMaterial puts its result. request() turns a short component list into a
// SaveRequest; saved() and mixEntries() then show what reached the disk.
class Save : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side apart, and the counter separates
        // tests within one process. A leftover folder of the same name is cleared first.
        static int counter = 0;
        base = fs::temp_directory_path() /
               ("orbek_builder_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(base);
        fs::create_directories(base / "mix");
        fs::copy(Fixtures / "ele", base / "ele");
        files.fill("");
        amounts.fill(0.0);
    }
    void TearDown() override { fs::remove_all(base); }

    SaveRequest request(MaterialRoad road, std::vector<std::pair<std::string, double>> comps,
                        std::string fileName = "New", std::string title = "Water", double density = 1.0)
    {
        // Components count from 1, so the first pair goes to index 1. A later call in the same
        // test overwrites from the front and leaves entries beyond a shorter list in place. The
        // list may have at most MaxComponents pairs.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            files[i + 1] = comps[i].first;
            amounts[i + 1] = comps[i].second;
        }
        SaveRequest r;
        r.road = road;
        r.componentCount = static_cast<double>(comps.size());
        r.componentFiles = files;
        r.componentAmounts = amounts;
        r.fileName = std::move(fileName);
        r.title = std::move(title);
        r.density = density;
        return r;
    }

    std::string saved(const std::string& name) { return readBytes(base / "mix" / name); }

    // Nothing but what was there before: no new file, no temporary file.
    std::vector<std::string> mixEntries()
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(base / "mix"))
            names.push_back(e.path().filename().string());
        // directory_iterator promises no order, and the callers compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    void expectGolden(const std::string& bytes, const std::string& golden)
    {
        const fs::path path = Fixtures / "golden" / golden;
        // Only the value 1 switches this on. The comparison below then reads what was just
        // written, so an update run proves nothing about the result.
        if (const char* u = std::getenv("ORBEK_UPDATE_GOLDEN"); u && std::string(u) == "1")
            writeBytes(path, bytes);
        EXPECT_EQ(bytes, readBytes(path)) << golden;
    }

    fs::path base;
    // Both arrays have one slot more than MaxComponents because index 0 stays empty.
    std::array<std::string, MaxComponents + 1> files;
    std::array<double, MaxComponents + 1> amounts;
};

TEST_F(Save, WaterAsCompoundMatchesGolden)
{
    SaveResult r = saveMaterial(base, request(MaterialRoad::Compound, {{"01_H.ele", 2}, {"08_O.ele", 1}}));
    // The returned path has a backslash on every platform, and a request without a chosen category
    // gets the extension mix3.
    EXPECT_EQ(r.workPath, "mix\\New.mix3");
    expectGolden(saved("New.mix3"), "water.mix3");
    // The grid is the union of both elements' energies: 8 of H, 9 of O, 7 shared.
    EXPECT_EQ(r.grid.size(), 10u);
    EXPECT_TRUE(std::is_sorted(r.grid.begin(), r.grid.end()));
}

TEST_F(Save, WaterAsMixtureOfTheSameWeightsGivesTheSameFile)
{
    // 2 x 1.0079 and 15.9994: the compound's own products.
    saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 2.0158}, {"08_O.ele", 15.9994}}));
    // The golden file is the one from the compound test, so the two roads must agree to the byte.
    expectGolden(saved("New.mix3"), "water.mix3");
}

TEST_F(Save, CompoundAcrossAnEdgeMatchesGolden)
{
    SaveRequest r = request(MaterialRoad::Compound, {{"13_Al.ele", 2}, {"08_O.ele", 3}}, "Alumina",
                            "Aluminium oxide", 3.97);
    r.category = MaterialCategory::PhantomSubstances;
    EXPECT_EQ(saveMaterial(base, r).workPath, "mix\\Alumina.mix2");
    const std::string bytes = saved("Alumina.mix2");
    expectGolden(bytes, "alumina.mix2");
    // The edge shows as two rows of one energy, the row below the edge first.
    const auto l = lines(bytes);
    // The energy above the edge is raised by one part in 10000, to 0.001560156, which still prints
    // as 1.560E-03; hence two rows with the same start.
    auto at = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.starts_with("1.560E-03"); });
    ASSERT_NE(at, l.end());
    ASSERT_TRUE((at + 1)->starts_with("1.560E-03"));
    // Energy 9 characters, two partials of 10 and a blank put the third partial at column 30. It
    // must jump upwards across the edge.
    EXPECT_LT(orbek::lenientValue(at->substr(30, 9)), orbek::lenientValue((at + 1)->substr(30, 9)));
}

TEST_F(Save, OneComponentReproducesItsElementFile)
{
    for (MaterialRoad road : {MaterialRoad::Compound, MaterialRoad::Mixture}) {
        // With one component its share is 1 on both roads, so the rows come through unchanged.
        // Title and density have to equal those in the element file, because the comparison covers
        // the head lines too.
        SaveRequest r = request(road, {{"13_Al.ele", 1}}, "Al", "Aluminum", 2.699);
        saveMaterial(base, r);
        auto out = lines(saved("Al.mix3"));
        auto in = lines(readBytes(base / "ele" / "13_Al.ele"));
        in.pop_back(); // the atomic weight is not written
        EXPECT_EQ(out, in);
    }
}

TEST_F(Save, WeightsOfFiftyAndFiftyEqualOneAndOne)
{
    // Only the ratio of the weights counts: 50 / 100 and 1 / 2 are both 0.5. Title and density are
    // the same defaults, so whole files can be compared although the names differ.
    saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 50}, {"08_O.ele", 50}}, "A"));
    saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 1}, {"08_O.ele", 1}}, "B"));
    EXPECT_EQ(saved("A.mix3"), saved("B.mix3"));
}

TEST_F(Save, FractionalCountUsesTheWholePart)
{
    SaveRequest r = request(MaterialRoad::Compound, {{"01_H.ele", 2}, {"08_O.ele", 1}, {"13_Al.ele", 1}});
    // 2.5 counts as 2, so the aluminium in the third slot is ignored and plain water remains.
    r.componentCount = 2.5;
    saveMaterial(base, r);
    expectGolden(saved("New.mix3"), "water.mix3");
}

TEST_F(Save, TitleDensityAndCountLines)
{
    struct Case {
        std::string title;
        double density;
        std::string line2;
    };
    // Densities have no zero before the point, a whole number keeps its point, and six decimals
    // are the limit: 0.0000005 rounds up to .000001.
    for (const Case& c : {Case{"  Tissue, soft (ICRU)", 0.5, ".5"}, Case{"Bone", 2.0, "2."},
                          Case{"Air", 0.001205, ".001205"}, Case{"Thin", 0.0000005, ".000001"}, Case{"Lead glass", 6.22, "6.22"}}) {
        saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 1}}, "T", c.title, c.density));
        auto l = lines(saved("T.mix3"));
        EXPECT_EQ(l[0], c.title);
        EXPECT_EQ(l[1], c.line2);
        // The third line is the number of energy rows, and the hydrogen file has 8.
        EXPECT_EQ(l[2], "8");
    }
}

TEST_F(Save, DensityThatWouldBeWrittenAsZeroIsAnError)
{
    // 4e-7 rounds to zero at six decimals, just below the 5e-7 that the test above still accepts.
    EXPECT_THROW(saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 1}}, "T", "Thin", 4e-7)), BuildError);
    EXPECT_TRUE(mixEntries().empty());
}

TEST_F(Save, SameNameTwiceReplacesTheFile)
{
    saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 1}}, "Same"));
    saveMaterial(base, request(MaterialRoad::Mixture, {{"08_O.ele", 1}}, "Same"));
    // Oxygen has 9 rows and hydrogen 8, so the 9 shows that the second save won.
    EXPECT_EQ(lines(saved("Same.mix3"))[2], "9");
    EXPECT_EQ(mixEntries(), std::vector<std::string>{"Same.mix3"});
}

TEST_F(Save, ExtensionsByCategory)
{
    // The category decides the last digit of the extension, so one name can exist once per
    // category.
    for (auto [cat, name] : {std::pair{MaterialCategory::HumanTissues, "C.mix1"},
                             std::pair{MaterialCategory::PhantomSubstances, "C.mix2"},
                             std::pair{MaterialCategory::Others, "C.mix3"}}) {
        SaveRequest r = request(MaterialRoad::Mixture, {{"01_H.ele", 1}}, "C");
        r.category = cat;
        EXPECT_EQ(saveMaterial(base, r).workPath, std::string("mix\\") + name);
        EXPECT_TRUE(fs::exists(base / "mix" / name));
    }
}

TEST_F(Save, ElementRowLimit)
{
    // A step of 1.05 keeps neighbouring energies distinct in the four digits written, and 120
    // steps of it stay far below the last row at 100.
    writeBytes(base / "ele" / "r120.ele", elementFile("A", ladder(120, 0.001, 1.05)));
    writeBytes(base / "ele" / "r121.ele", elementFile("B", ladder(121, 0.001, 1.05)));
    saveMaterial(base, request(MaterialRoad::Mixture, {{"r120.ele", 1}}, "ok"));
    EXPECT_EQ(lines(saved("ok.mix3"))[2], "120");
    // 121 energies would still fit the grid limit of 150, so it is the row limit of a single
    // element that refuses this one.
    EXPECT_THROW(saveMaterial(base, request(MaterialRoad::Mixture, {{"r121.ele", 1}}, "no")), BuildError);
    EXPECT_FALSE(fs::exists(base / "mix" / "no.mix3"));
}

TEST_F(Save, GridLimit)
{
    // 76 and 75 rows that share only the last energy: 150 energies; one more row: 151.
    writeBytes(base / "ele" / "a.ele", elementFile("A", ladder(76, 0.001, 1.1)));
    // Starting at 0.00105 puts these energies between those of a.ele, whose steps have the same
    // factor, so the two ladders never meet before 100.
    writeBytes(base / "ele" / "b.ele", elementFile("B", ladder(75, 0.00105, 1.1)));
    writeBytes(base / "ele" / "c.ele", elementFile("C", ladder(76, 0.00105, 1.1)));
    SaveResult r = saveMaterial(base, request(MaterialRoad::Mixture, {{"a.ele", 1}, {"b.ele", 1}}, "ok"));
    EXPECT_EQ(r.grid.size(), 150u);
    // 150 rows plus the title, density and count lines make 153.
    EXPECT_EQ(lines(saved("ok.mix3")).size(), 153u);
    // 76 + 76 - 1 shared energy is 151, one too many.
    EXPECT_THROW(saveMaterial(base, request(MaterialRoad::Mixture, {{"a.ele", 1}, {"c.ele", 1}}, "no")),
                 BuildError);
    EXPECT_FALSE(fs::exists(base / "mix" / "no.mix3"));
}

// Each failure: the error, no new file, no temporary file, an older file of the name untouched.
TEST_F(Save, FailuresWriteNothing)
{
    const std::string older = "older contents\r\n";
    writeBytes(base / "mix" / "Old.mix3", older);
    writeBytes(base / "ele" / "word.ele", "W\r\n1.\r\n2\r\n1.0E-03 1 1 1 0 0\r\n1.0E+02 one 1 1 0 0\r\n1.\r\n");
    // Three valid rows, so that the empty weight line is the only thing wrong with this file.
    writeBytes(base / "ele" / "noweight.ele", elementFile("N", ladder(3, 0.001, 2), ""));
    writeBytes(base / "ele" / "onerow.ele", "O\r\n1.\r\n1\r\n1.0E-03 1 1 1 0 0\r\n1.\r\n");
    writeBytes(base / "ele" / "descend.ele",
               elementFile("D", {{0.002, 1, 1, 1, 0, 0}, {0.001, 1, 1, 1, 0, 0}, {100, 1, 1, 1, 0, 0}}));
    // Two rows of one energy describe an edge; a third has no place in that scheme.
    writeBytes(base / "ele" / "triple.ele",
               elementFile("T", {{0.001, 1, 1, 1, 0, 0}, {0.001, 1, 1, 1, 0, 0}, {0.001, 1, 1, 1, 0, 0}, {100, 1, 1, 1, 0, 0}}));
    // Ends at 1.0, so together with hydrogen the grid reaches energies this table does not cover.
    writeBytes(base / "ele" / "short.ele", elementFile("S", {{0.001, 1, 1, 1, 0, 0}, {1.0, 1, 1, 1, 0, 0}}));
    writeBytes(base / "ele" / "negative.ele", "M\r\n1.\r\n2\r\n1.0E-03 -1 1 1 0 0\r\n1.0E+02 1 1 1 0 0\r\n1.\r\n");
    // 2E+100 needs a three-digit exponent, which would not fit the 9 characters of a column. The
    // next file does the same at the small end with 1E-120.
    writeBytes(base / "ele" / "huge.ele", "H\r\n1.\r\n2\r\n1.0E-03 1 1 5E+99 0 0\r\n1.0E+02 1 1 2E+100 0 0\r\n1.\r\n");
    writeBytes(base / "ele" / "tiny.ele", "H\r\n1.\r\n2\r\n1.0E-03 1 1 1E-120 0 0\r\n1.0E+02 1 1 1E-120 0 0\r\n1.\r\n");
    // Interpolation works on logarithms, and an energy of 0 has none.
    writeBytes(base / "ele" / "zero.ele", "Z\r\n1.\r\n2\r\n0 1 1 1 0 0\r\n1.0E+02 1 1 1 0 0\r\n1.\r\n");

    struct Case {
        const char* what;
        MaterialRoad road;
        std::vector<std::pair<std::string, double>> comps;
        double count = -1; // -1: as many as comps
    };
    const MaterialRoad C = MaterialRoad::Compound, X = MaterialRoad::Mixture;
    // The weights 3 and -1 add up to 2, so a check of the sum alone would let them through; 2 and
    // -2 cover the case where the sum itself is 0.
    const std::vector<Case> cases = {
        {"element never picked", X, {{"", 1}}},
        {"missing element file", X, {{"99_Xx.ele", 1}}},
        {"item not a number", X, {{"word.ele", 1}}},
        {"no atomic weight", X, {{"noweight.ele", 1}}},
        {"one row", X, {{"onerow.ele", 1}}},
        {"energies descend", X, {{"descend.ele", 1}}},
        {"three rows of one energy", X, {{"triple.ele", 1}}},
        {"energy 0", X, {{"zero.ele", 1}}},
        {"grid above a component's last energy", X, {{"short.ele", 1}, {"01_H.ele", 1}}},
        {"negative cross section", X, {{"negative.ele", 1}, {"01_H.ele", 1}}},
        {"value above 9.999E+99", X, {{"huge.ele", 1}}},
        {"value below 1.000E-99", X, {{"tiny.ele", 1}}},
        {"weights add up to 0", X, {{"01_H.ele", 0}, {"08_O.ele", 0}}},
        {"weights cancel out", X, {{"01_H.ele", 2}, {"08_O.ele", -2}}},
        {"negative weight", X, {{"01_H.ele", 3}, {"08_O.ele", -1}}},
        {"compound count 0", C, {{"01_H.ele", 2}, {"08_O.ele", 0}}},
        {"compound count below 0", C, {{"01_H.ele", 2}, {"08_O.ele", -1}}},
        {"count below 1", X, {{"01_H.ele", 1}}, 0.5},
        {"count beyond 15", X, {{"01_H.ele", 1}}, 16},
    };
    for (const Case& c : cases) {
        // Saving under the name of the existing file makes a save that opens its target too early
        // show up as changed contents.
        SaveRequest r = request(c.road, c.comps, "Old");
        if (c.count >= 0)
            r.componentCount = c.count;
        EXPECT_THROW(saveMaterial(base, r), BuildError) << c.what;
        // The exact list also catches a temporary file left behind after the error.
        EXPECT_EQ(mixEntries(), std::vector<std::string>{"Old.mix3"}) << c.what;
        EXPECT_EQ(saved("Old.mix3"), older) << c.what;
    }
}

TEST_F(Save, MissingMixFolderIsAnError)
{
    fs::remove_all(base / "mix");
    EXPECT_THROW(saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 1}})), BuildError);
    // The save must report the missing folder, not create it.
    EXPECT_FALSE(fs::exists(base / "mix"));
}

TEST_F(Save, UnusableFileNameIsRefusedBeforeAnythingIsRead)
{
    // The list covers separators, characters and device names reserved on Windows, dot names and a
    // control character. Device names are refused in any letter case and, as aux.backup shows,
    // also with an extension.
    for (const char* name : {"../up", "a\\b", "a/b", "c:x", "x*", "q?", "\"q\"", "<", ">", "a|b", ".", "..",
                             "tab\there", "CON", "nul", "Com1", "lpt9", "aux.backup"}) {
        EXPECT_FALSE(usableFileName(name)) << name;
        EXPECT_THROW(saveMaterial(base, request(MaterialRoad::Mixture, {{"01_H.ele", 1}}, name)), BuildError);
    }
    EXPECT_TRUE(mixEntries().empty());
    // This is where ../up would have landed, one level above mix.
    EXPECT_FALSE(fs::exists(base / "up.mix3"));
    // Near misses that must stay allowed: COM0 and CONSOLE merely resemble device names, and inner
    // dots, blanks, brackets and non-ASCII letters are fine.
    for (const char* name : {"Water", "A-150 plastic", "x.y", "COM0", "CONSOLE", "Tissue (ICRU)", "水"})
        EXPECT_TRUE(usableFileName(name)) << name;
}

// The bracket and the zero rule on one table.
TEST(PartialsAt, BracketAndZeroRule)
{
    ElementTable t;
    t.energies = {0.001, 0.01, 1.0, 2.0, 10.0};
    // The values change by simple factors from row to row, so straight lines on log-log scales
    // give results that can be worked out by hand.
    t.rows = {{1, 8, 100, 0, 0}, {2, 4, 10, 0, 0}, {4, 2, 1, 0, 0}, {8, 1, 0.1, 1e-4, 0}, {16, 0.5, 0.01, 1e-3, 1e-4}};
    struct Case {
        double e;
        Partials expected;
    };
    const double r = std::sqrt(10.0);
    // At 0.0001, one decade below the first row, the line through rows 1 and 2 is extended: 1 and
    // 2 give 0.5, 8 and 4 give 16, 100 and 10 give 1000. At the geometric mean of two energies
    // each partial is the geometric mean of its neighbours, such as sqrt(8 * 4). If one neighbour
    // is 0 the result is 0, so at sqrt(2) the pair 0 and 1e-4 gives 0, while at 2.0 itself the
    // tabulated 1e-4 stands.
    for (const Case& c : {
             Case{0.001, {1, 8, 100, 0, 0}},        // first row
             Case{0.0001, {0.5, 16, 1000, 0, 0}},   // below the first row: the line of rows 1 and 2
             Case{std::sqrt(0.001 * 0.01), {std::sqrt(2.0), std::sqrt(32.0), 10 * r, 0, 0}},
             Case{2.0, {8, 1, 0.1, 1e-4, 0}},       // a tabulated energy keeps its first pair value
             Case{std::sqrt(2.0), {std::sqrt(32.0), std::sqrt(2.0), std::sqrt(0.1), 0, 0}}, // zero rule
             Case{10.0, {16, 0.5, 0.01, 1e-3, 1e-4}}, // the last row
         }) {
        Partials p = partialsAt(t, c.e);
        // The tolerance is relative for values above 1 and a fixed 1e-12 below, so that expected
        // zeros can be compared too.
        for (int q = 0; q < PartialCount; ++q)
            EXPECT_NEAR(p[q], c.expected[q], 1e-12 * std::max(1.0, c.expected[q])) << c.e << " q" << q;
    }
    // Above the last energy there is no extension as there is below the first; even a tiny step
    // beyond it throws.
    EXPECT_THROW(partialsAt(t, 10.0000001), BuildError);
}

TEST(ElementFile, EdgeOffsetByRoad)
{
    const std::string bytes = readBytes(Fixtures / "ele" / "13_Al.ele");
    // The same bytes are parsed twice, so differences between the tables come from the offset
    // factor alone.
    ElementTable c = parseElementFile(bytes, edgeOffsetFactor(MaterialRoad::Compound));
    ElementTable m = parseElementFile(bytes, edgeOffsetFactor(MaterialRoad::Mixture));
    EXPECT_EQ(c.title, "Aluminum");
    EXPECT_DOUBLE_EQ(c.atomicWeight, 26.9815);
    ASSERT_EQ(c.energies.size(), 9u);
    EXPECT_EQ(c.energies[2], 1.560e-3);
    // The second row of an edge is raised slightly so that the energies ascend strictly: 0.00156
    // becomes 0.001560156 for a compound and 0.0015600156 for a mixture. The comparison is exact,
    // and writing the sum as e * (1 + f) could differ in the last bit.
    EXPECT_EQ(c.energies[3], 1.560e-3 + 1.560e-3 * 0.0001);
    EXPECT_EQ(m.energies[3], 1.560e-3 + 1.560e-3 * 0.00001);
    // Only the energy is shifted; the row above the edge keeps its tabulated partials.
    EXPECT_EQ(c.rows[3][2], 3950.0);
}

} // namespace
