// Spot values of the delivered files against published numbers.
#include "delivered_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace fs = std::filesystem;
using namespace orbek::testing;

namespace {

enum class Quantity { Total, MuRho, MuTrRho, MuEnRho };

// A quantity of one delivered file, or of water by Bragg's rule over two of them.
struct Spot {
    std::vector<std::pair<const char*, double>> files; // file below data/, mass fraction
    double energy;      // MeV
    int edgeRow;        // 0: the (first) row of that energy, 1: the second row of an edge
    Quantity quantity;
    double expected;
    double tolerance;   // relative
    const char* source;
};

// Water by weight, Hubbell and Seltzer Table 2.
constexpr double WaterH = 0.111898, WaterO = 0.888102;

// A tolerance of 0 marks values that must come back as printed, such as 7.102E-02 for lead. Sums
// over two elements get a relative tolerance, because each part was rounded before it was
// weighted.
const Spot spots[] = {
    {{{"ele/82_Pb.ele", 1}}, 1.0, 0, Quantity::Total, 0.07102, 0.001, "XCOM, lead total at 1 MeV"},
    {{{"mu_ele/82_Pb.mut", 1}}, 1.0, 0, Quantity::MuRho, 7.102E-02, 0, "Table 3, lead"},
    {{{"mu_ele/82_Pb.mut", 1}}, 1.0, 0, Quantity::MuEnRho, 3.654E-02, 0, "Table 3, lead"},
    {{{"ele/01_H.ele", WaterH}, {"ele/08_O.ele", WaterO}}, 0.1, 0, Quantity::Total, 0.1707, 0.001,
     "XCOM, water total at 100 keV"},
    {{{"ele/01_H.ele", WaterH}, {"ele/08_O.ele", WaterO}}, 1.0, 0, Quantity::Total, 0.07072, 0.001,
     "XCOM, water total at 1 MeV"},
    {{{"mu_ele/01_H.mut", WaterH}, {"mu_ele/08_O.mut", WaterO}}, 1.0, 0, Quantity::MuRho, 7.072E-02, 0.001,
     "Table 4, water"},
    {{{"mu_ele/01_H.mut", WaterH}, {"mu_ele/08_O.mut", WaterO}}, 1.0, 0, Quantity::MuEnRho, 3.103E-02, 0.001,
     "Table 4, water"},
    {{{"mu_ele/01_H.mut", WaterH}, {"mu_ele/08_O.mut", WaterO}}, 1.0, 0, Quantity::MuTrRho, 0.0311, 0.002,
     "computed mu_tr/rho of water at 1 MeV"},
    {{{"mu_ele/69_Tm.mut", 1}}, 5.93896E-02, 1, Quantity::MuRho, 1.200E+01, 0,
     "Table 3, thulium above K: the published fault, kept"},
    {{{"mu_ele/69_Tm.mut", 1}}, 5.93896E-02, 1, Quantity::MuTrRho, 4.721E+00, 0,
     "thulium above K: computed 3.526, raised to mu_en/rho"},
};

double valueAt(const char* file, double energy, int edgeRow, Quantity q)
{
    const fs::path path = dataDir() / file;
    // Counts the rows of the wanted energy met so far. It goes up just when the energy matches,
    // because the comparison before it cuts the condition short, so an edgeRow of 1 passes over
    // the lower row of an edge and returns the upper one.
    int seen = 0;
    if (path.extension() == ".ele") {
        // Naming the member directly keeps the temporary result alive for the whole loop. The sum
        // starts behind the energy, and its 0.0 makes it add up in double. The quantity is not
        // looked at in this branch.
        for (const auto& row : readElementFileAsViewer(path).rows)
            if (row[0] == energy && seen++ == edgeRow)
                return std::accumulate(row.begin() + 1, row.end(), 0.0);
    } else {
        for (const auto& row : readCoefficientFileAsViewer(path).rows)
            if (row[0] == energy && seen++ == edgeRow)
                return row[q == Quantity::MuRho ? 1 : q == Quantity::MuTrRho ? 2 : 3];
    }
    ADD_FAILURE() << file << " has no row " << edgeRow + 1 << " at " << energy << " MeV";
    // NAN spreads through the weighted sum and fails the caller's comparison too, so a missing row
    // cannot pass as a value of zero.
    return NAN;
}

TEST(SpotValues, AgreeWithThePublishedNumbers)
{
    for (const Spot& s : spots) {
        double value = 0;
        // Each file's value is weighted by its mass fraction and summed. A single element has
        // fraction 1, which leaves its value unchanged.
        for (const auto& [file, fraction] : s.files)
            value += fraction * valueAt(file, s.energy, s.edgeRow, s.quantity);
        // EXPECT_NEAR with a tolerance of 0 would demand identical bits, whereas EXPECT_DOUBLE_EQ
        // allows a few units in the last place. Otherwise the tolerance is scaled, so 0.001 on
        // 0.07102 allows about 0.00007.
        if (s.tolerance == 0)
            EXPECT_DOUBLE_EQ(value, s.expected) << s.source;
        else
            EXPECT_NEAR(value, s.expected, s.tolerance * s.expected) << s.source;
    }
}

TEST(SpotValues, HeadersOfLead)
{
    // The editors' way is needed here because the viewer's read stops before the atomic weight.
    ElementFileRead ele = readElementFileAsEditor(dataDir() / "ele/82_Pb.ele");
    EXPECT_EQ(ele.title, "Lead");
    EXPECT_EQ(ele.density, 11.35);
    EXPECT_EQ(ele.atomicWeight, 207.199997); // XCOM's A_mdatx3
    CoefficientFileRead mut = readCoefficientFileAsViewer(dataDir() / "mu_ele/82_Pb.mut");
    EXPECT_EQ(mut.title, "Lead");
    EXPECT_EQ(mut.density, 11.35);
    // The reader loops while the index is below the count, so a count of 2.5 would yield three
    // rows. Equality shows that the count is a whole number.
    EXPECT_EQ(mut.count, static_cast<double>(mut.rows.size()));
}

} // namespace
