// The delivered mu_mix/ files against their generator, the layout rules and published numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <map>

#include "common/loglog.h"

#include "coef_viewer/coefficient_file.h"
#include "common/text_reader.h"
#include "tools/make_mu_mix.h"

namespace fs = std::filesystem;
using namespace orbek::datagen;

namespace {

const fs::path Data = ORBEK_DATA_DIR;

// The map is keyed by file name, so the tests go through the files in name order whatever order
// the directory gives. Files with other extensions are passed over.
std::map<std::string, std::string> deliveredFiles()
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(Data / "mu_mix")) {
        const std::string ext = e.path().extension().string();
        if (ext == ".mucm" || ext == ".muc2" || ext == ".muc3")
            files[e.path().filename().string()] = orbek::readFileBytes(e.path());
    }
    return files;
}

} // namespace

TEST(DeliveredMuMix, RegeneratesByteForByte)
{
    MuMixSummary s;
    const GeneratedFiles generated = generateMuMixFiles(Data / "source", Data / "mu_ele", &s);
    const auto delivered = deliveredFiles();
    // Equal counts on both sides, together with finding each generated name below, also show up a
    // delivered file that the generator no longer makes.
    ASSERT_EQ(generated.size(), 48u);
    EXPECT_EQ(delivered.size(), 48u);
    for (const GeneratedFile& f : generated) {
        auto it = delivered.find(f.name);
        ASSERT_NE(it, delivered.end()) << f.name;
        EXPECT_EQ(it->second, f.bytes) << f.name;
    }
    // These two limits concern the generator's own summary. They would still catch a change in its
    // adjustments after the delivered files had been regenerated to match.
    EXPECT_EQ(s.loweredToMu, 0);
    EXPECT_LT(s.largestRaise, 0.015);
}

// Holds the delivered files to tighter limits than the parser does: at most 100 rows where it
// takes 150, and at most 30 characters of path. The folder prefix uses 7 of those, leaving 23 for
// the name with its extension.
TEST(DeliveredMuMix, EveryFileReadsAndKeepsTheRules)
{
    for (const auto& [name, bytes] : deliveredFiles()) {
        coef::CoefficientTable t;
        // A failed read ends the test here, since the checks below would otherwise run on an empty
        // table.
        ASSERT_NO_THROW(t = coef::parseCoefficientFile(bytes, true)) << name;
        EXPECT_LE(t.rows.size(), 100u) << name;
        EXPECT_LE(("mu_mix\\" + name).size(), 30u) << name;
        int edges = 0;
        double sum = 0;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const coef::CoefficientRow& r = t.rows[i];
            EXPECT_LE(r.muEnRho, r.muTrRho) << name << " row " << i + 1;
            EXPECT_LE(r.muTrRho, r.muRho) << name << " row " << i + 1;
            // Two neighbouring rows of one energy are one edge. Testing i first keeps row 0 from
            // reaching before the start of the table.
            edges += i > 0 && t.rows[i - 1].energy == r.energy;
        }
        EXPECT_LE(edges, 19) << name;
        ASSERT_TRUE(t.composition);
        for (const coef::CompositionEntry& e : *t.composition)
            sum += e.weightFraction;
        // The fractions are rounded to six decimals in the file, so their sum may miss 1 by a few
        // units of the last place.
        EXPECT_NEAR(sum, 1.0, 2e-5) << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    }
}

TEST(DeliveredMuMix, SpotValues)
{
    const coef::CoefficientTable water =
        coef::parseCoefficientFile(orbek::readFileBytes(Data / "mu_mix" / "Water.muc2"), true);
    EXPECT_EQ(water.title, "Water, Liquid");
    EXPECT_DOUBLE_EQ(water.density, 1.0);
    bool seen = false;
    // Exact comparison works because 1.0 has an exact binary form. The flag makes the test fail if
    // the table has no 1 MeV row, where the checks inside would otherwise be skipped silently.
    for (const coef::CoefficientRow& r : water.rows)
        if (r.energy == 1.0) {
            seen = true;
            EXPECT_DOUBLE_EQ(r.muRho, 7.072e-02);
            EXPECT_DOUBLE_EQ(r.muEnRho, 3.103e-02);
            EXPECT_NEAR(r.muTrRho, 0.0311, 0.00005); // quoted in the source README
        }
    EXPECT_TRUE(seen);
    const coef::CoefficientTable air =
        coef::parseCoefficientFile(orbek::readFileBytes(Data / "mu_mix" / "Air.muc3"), true);
    EXPECT_DOUBLE_EQ(air.density, 0.001205);
    EXPECT_EQ(air.composition->size(), 4u);
}

// Bragg's rule on the delivered element files reproduces every delivered material's mu/rho at
// 10 keV and above, more than 3 % away from the elements' edges (the points between close edges
// differ between Tables 3 and 4), but for the two faulty Table 4 rows.
TEST(DeliveredMuMix, AttenuationAgreesWithBraggOnTheElementFiles)
{
    std::map<int, coef::CoefficientTable> elements;
    // The key is the atomic number from the first two characters of the file name: "08_O.mut"
    // becomes 8. A file whose name does not start with a number would make stoi throw.
    for (const auto& e : fs::directory_iterator(Data / "mu_ele"))
        elements[std::stoi(e.path().filename().string().substr(0, 2))] =
            coef::parseCoefficientFile(orbek::readFileBytes(e.path()), false);
    int compared = 0;
    for (const auto& [name, bytes] : deliveredFiles()) {
        const coef::CoefficientTable t = coef::parseCoefficientFile(bytes, true);
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const double e = t.rows[i].energy;
            if (e < 0.01)
                continue;
            bool nearEdge = false;
            double bragg = 0;
            for (const coef::CompositionEntry& c : *t.composition) {
                const coef::CoefficientTable& el = elements.at(int(c.atomicNumber));
                std::vector<double> energies, mu;
                for (std::size_t k = 0; k < el.rows.size(); ++k) {
                    // An edge shows as two rows of one energy. One at 0.0331694 MeV rules out
                    // energies from about 0.0322 to 0.0342 MeV, because interpolation that close
                    // depends on which points each table has there.
                    if (k > 0 && el.rows[k].energy == el.rows[k - 1].energy && std::fabs(e / el.rows[k].energy - 1) < 0.03)
                        nearEdge = true;
                    energies.push_back(el.rows[k].energy);
                    mu.push_back(el.rows[k].muRho);
                }
                // The weighted sum over the elements. An element whose table gives no value at
                // this energy adds 0, which makes the sum too small and pushes the ratio below
                // away from 1.
                bragg += c.weightFraction * orbek::interpolateAtEnergy(energies, mu, e).value_or(0);
            }
            const bool knownFault = (name == "CsI.muc3" && std::fabs(e - 0.03455) < 1e-6) ||
                                    (name == "Lead glass.muc3" && std::fabs(e - 0.01244) < 1e-6);
            if (nearEdge || knownFault)
                continue;
            EXPECT_NEAR(t.rows[i].muRho / bragg, 1.0, 0.005) << name << " at " << e << " MeV";
            ++compared;
        }
    }
    // Proves that the skips above left enough rows to compare; otherwise a filter that excluded
    // everything would let the test pass.
    EXPECT_GT(compared, 1000);
}
