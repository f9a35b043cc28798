// The delivered materials of mix/: what the generator makes from data/ele, byte for byte, and
// close to the published numbers (XCOM's water, Hubbell and Seltzer's Table 4).
#include "material_editor/material_builder.h"
#include "tools/make_mix.h"

#include "common/lenient_number.h"
#include "common/loglog.h"
#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using orbek::datagen::CsvTable;

namespace {

// The committed data folder, set at build time. Tests read from it and write elsewhere, in a
// temporary folder.
const fs::path Data = ORBEK_DATA_DIR;
const fs::path HubbellSeltzer = Data / "source" / "hubbell_seltzer";

std::string extensionOf(const std::string& category)
{
    // A category other than these two falls through to ".mix3", so a misspelt category shows up as
    // a wrong file name.
    return category == "human_tissue" ? ".mix1" : category == "phantom" ? ".mix2" : ".mix3";
}

// A material file read the viewer's way: fixed columns, totals as the sum of the five partials.
struct Material {
    // Both vectors run in parallel: totals[i] belongs to energies[i]. An edge takes two entries
    // with the same energy.
    std::string title;
    double density = 0.0;
    std::vector<double> energies, totals;
};

Material readMaterial(const fs::path& path)
{
    orbek::TextReader in = orbek::TextReader::fromFile(path);
    Material m;
    m.title = in.readLine();
    m.density = in.readNumber();
    const int n = static_cast<int>(in.readNumber());
    for (int i = 0; i < n; ++i) {
        const std::string row = in.readLine();
        // Cut by position, not by spaces: the energy is in characters 0 to 8 and the partials
        // start at 10, 20, 30, 40 and 50, each 9 wide. A row shorter than 50 characters makes
        // substr throw, which fails the test.
        m.energies.push_back(orbek::lenientValue(row.substr(0, 9)));
        double t = 0.0;
        for (std::size_t c : {10u, 20u, 30u, 40u, 50u})
            t += orbek::lenientValue(row.substr(c, 9));
        m.totals.push_back(t);
    }
    return m;
}

// Table 4 of one material: lines of energy (MeV), mu/rho, mu_en/rho after '#' comments.
std::vector<std::pair<double, double>> readTable4(const fs::path& path)
{
    orbek::TextReader in = orbek::TextReader::fromFile(path);
    std::vector<std::pair<double, double>> rows;
    while (!in.atEnd()) {
        const std::string line = in.readLine();
        if (line.empty() || line[0] == '#')
            continue;
        orbek::TextReader fields(line);
        // The energy is read in its own statement because C++ does not fix the order in which
        // function arguments are evaluated. The third column is not used.
        const double e = fields.readNumber();
        rows.emplace_back(e, fields.readNumber());
    }
    return rows;
}

double totalAt(const Material& m, double e)
{
    // An energy with no value throws and so fails the test, rather than comparing a made-up
    // number.
    auto v = orbek::interpolateAtEnergy(m.energies, m.totals, e);
    if (!v)
        throw std::runtime_error("energy outside the table");
    return *v;
}

TEST(DeliveredMix, EveryCommittedFileIsWhatTheGeneratorMakes)
{
    const orbek::datagen::GeneratedFiles fresh = orbek::datagen::generateMixFiles(Data / "source", Data / "ele");
    ASSERT_EQ(fresh.size(), 48u);
    std::set<std::string> made, committed;
    for (const auto& f : fresh) {
        made.insert(f.name);
        const fs::path path = Data / "mix" / f.name;
        ASSERT_TRUE(fs::exists(path)) << f.name;
        // Compared inside EXPECT_TRUE, so a mismatch reports the file name instead of printing
        // both files in full.
        EXPECT_TRUE(orbek::readFileBytes(path) == f.bytes) << f.name << " differs from the generated file";
    }
    // The loop above finds generated files that are not committed. This listing finds the reverse:
    // a .mix* file left in the folder that the generator no longer makes.
    for (const auto& e : fs::directory_iterator(Data / "mix"))
        if (e.path().extension().string().starts_with(".mix"))
            committed.insert(e.path().filename().string());
    EXPECT_EQ(made, committed);
}

TEST(DeliveredMix, NamedAndCategorisedByTheIndex)
{
    const CsvTable table2 = CsvTable::read(HubbellSeltzer / "table2_materials.csv");
    const CsvTable index = CsvTable::read(HubbellSeltzer / "materials_index.csv");
    // Joins the two tables: the index gives a key, and this map gives the row of table 2 with that
    // key. A key missing there makes at() throw.
    std::map<std::string, std::size_t> row;
    for (std::size_t r = 0; r < table2.rowCount(); ++r)
        row[table2.text(r, table2.column("key"))] = r;
    ASSERT_EQ(index.rowCount(), 48u);
    for (std::size_t r = 0; r < index.rowCount(); ++r) {
        const std::size_t t = row.at(index.text(r, index.column("key")));
        const std::string name = index.text(r, index.column("file_name")) +
                                 extensionOf(index.text(r, index.column("category")));
        const Material m = readMaterial(Data / "mix" / name);
        EXPECT_EQ(m.title, table2.text(t, table2.column("name"))) << name;
        EXPECT_DOUBLE_EQ(m.density, table2.number(t, table2.column("density_g_cm3"))) << name;
        EXPECT_LE(m.energies.size(), 150u) << name;
    }
}

// XCOM's water: 0.1707 cm2/g at 100 keV and 0.07072 at 1 MeV.
TEST(DeliveredMix, WaterFromTheDeliveredElementsMatchesXcom)
{
    const fs::path base = fs::temp_directory_path() / ("orbek_water_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "mix");
    fs::create_directories(base / "ele");
    for (const char* e : {"01_H.ele", "08_O.ele"})
        fs::copy_file(Data / "ele" / e, base / "ele" / e);
    // Components count from 1, so slot 0 stays blank. The weights of hydrogen and oxygen add up to
    // 1: 0.111898 + 0.888102.
    const std::array<std::string, 16> files{"", "01_H.ele", "08_O.ele"};
    const std::array<double, 16> amounts{0.0, 0.111898, 0.888102};
    editor::SaveRequest r;
    r.road = editor::MaterialRoad::Mixture;
    r.componentCount = 2;
    r.componentFiles = files;
    r.componentAmounts = amounts;
    r.fileName = "Water";
    r.title = "Water";
    r.density = 1.0;
    editor::saveMaterial(base, r);
    // The request sets no category, and the file is expected under the .mix3 extension.
    const Material m = readMaterial(base / "mix" / "Water.mix3");
    fs::remove_all(base);
    // The tolerance is 0.1 percent of the published value, here about 0.00017 cm2/g.
    EXPECT_NEAR(totalAt(m, 0.1), 0.1707, 0.1707 * 0.001);
    EXPECT_NEAR(totalAt(m, 1.0), 0.07072, 0.07072 * 0.001);
}

// Table 4 mu/rho of every material, 10 keV to 20 MeV, away from its elements' edges.
TEST(DeliveredMix, TotalsWithinHalfAPercentOfTable4)
{
    // Rows of the published table that break additivity and monotony (see data/source/README.md).
    const std::set<std::pair<std::string, double>> faulty = {
        {"CsI", 0.03455},     // 26.87 cm2/g between 21.22 and 17.19 at its neighbours
        {"Lead glass", 0.01244}, // 66.25 cm2/g; additivity gives about 59.5
    };
    // The faulty set is matched on exact doubles, so its energies must be written with the same
    // value as in the Table 4 files.
    const CsvTable index = CsvTable::read(HubbellSeltzer / "materials_index.csv");
    int compared = 0;
    for (std::size_t r = 0; r < index.rowCount(); ++r) {
        const std::string fileName = index.text(r, index.column("file_name"));
        const Material m = readMaterial(Data / "mix" / (fileName + extensionOf(index.text(r, index.column("category")))));
        const auto rows = readTable4(HubbellSeltzer / "materials" / index.text(r, index.column("file")));
        // An edge is listed as two rows of one energy, in Table 4 as in the material's own grid.
        std::set<double> edges;
        for (std::size_t k = 1; k < rows.size(); ++k)
            if (rows[k].first == rows[k - 1].first)
                edges.insert(rows[k].first);
        // The material's own grid is searched as well, since interpolation at an edge listed only
        // there would have two values to choose from.
        for (std::size_t k = 1; k < m.energies.size(); ++k)
            if (m.energies[k] == m.energies[k - 1])
                edges.insert(m.energies[k]);
        for (auto [e, mu] : rows) {
            if (e < 0.01 || e > 20.0 || edges.count(e) || faulty.count({fileName, e}))
                continue;
            // Half a percent of the published value: at 0.1707 cm2/g that allows about 0.00085
            // either way.
            EXPECT_NEAR(totalAt(m, e), mu, mu * 0.005) << fileName << " at " << e << " MeV";
            ++compared;
        }
    }
    // Guards against passing with nothing compared, for example if the filters dropped too much:
    // more than 960 points are needed, an average above 20 for each of 48 materials.
    EXPECT_GT(compared, 48 * 20);
}

} // namespace
