// The coefficient editor's save on the reference grid of 01_H.mut.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "coef_viewer/coefficient_file.h"
#include "coef_viewer/material_save.h"
#include "common/text_reader.h"

using namespace coef;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, named after the process and the test, so parallel runs do not
// meet. It holds copies of the element fixtures and an empty mu_mix to save into. Leftovers under
// the same name are removed first.
class MaterialSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("coef_save_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "mu_mix");
        fs::copy(fs::path(ORBEK_COEF_FIXTURES) / "mu_ele", base / "mu_ele");
    }
    void TearDown() override { fs::remove_all(base); }

    CoefficientSaveResult save(std::initializer_list<std::pair<std::string, double>> parts, const std::string& name = "new")
    {
        // Components are numbered from 1 and slot 0 stays unused, so 16 slots hold at most 15.
        // Entries from an earlier, longer save remain in the arrays; componentCount marks where
        // the current mixture ends.
        int i = 1;
        for (const auto& [file, amount] : parts) {
            files[i] = file;
            amounts[i] = amount;
            ++i;
        }
        CoefficientSaveRequest r;
        r.componentCount = static_cast<double>(parts.size());
        r.componentFiles = files;
        r.componentAmounts = amounts;
        r.fileName = name;
        r.title = "Mixture";
        r.density = 1.0;
        r.category = CoefficientCategory::Others;
        return saveCoefficientMaterial(base, r);
    }
    std::string written(const std::string& name = "new.muc3")
    {
        return orbek::readFileBytes(base / "mu_mix" / name);
    }

    fs::path base;
    std::array<std::string, 16> files{};
    std::array<double, 16> amounts{};
};

} // namespace

TEST_F(MaterialSave, OneComponentGivesItsOwnRows)
{
    const CoefficientSaveResult r = save({{"01_H.mut", 100}});
    EXPECT_EQ(r.dataPath, "mu_mix\\new.muc3");
    const std::string h = orbek::readFileBytes(base / "mu_ele" / "01_H.mut");
    // Takes hydrogen's rows as raw text up to the end of its file. A single component has fraction
    // 1, so each value must come back unchanged to the last digit.
    const std::string rowsOfH = h.substr(h.find("1.00000E-03"));
    EXPECT_EQ(written(), "Mixture\r\n004\r\n01.000000\r\n" + rowsOfH + "01\r\n01 1.000000\r\n");
}

TEST_F(MaterialSave, AnEdgeOffTheReferenceGridAddsTwoRowsInOrder)
{
    // Iodine's edge at 0.0331694 MeV is not among hydrogen's four energies, so it enters as a pair
    // of rows, making six. Both stand between the second and the third reference energy.
    save({{"01_H.mut", 30}, {"53_I.mut", 70}});
    const CoefficientTable t = parseCoefficientFile(written(), true);
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_DOUBLE_EQ(t.rows[2].energy, 0.0331694);
    EXPECT_DOUBLE_EQ(t.rows[3].energy, 0.0331694);
    EXPECT_LT(t.rows[2].muRho, t.rows[3].muRho) << "below-edge row first";
    // Hydrogen's share is the same interpolated value on both rows; iodine's own rows differ.
    EXPECT_NEAR(t.rows[3].muRho - t.rows[2].muRho, 0.7 * (36.54 - 6.551), 0.01);
    // 0.3 * 7.217 + 0.7 * 9096 is about 6369.4. The file keeps four digits at this size,
    // 6.369E+03, which is why the tolerance is 1.
    EXPECT_NEAR(t.rows[0].muRho, 0.3 * 7.217 + 0.7 * 9096, 1);
    ASSERT_EQ(t.composition->size(), 2u);
    EXPECT_EQ((*t.composition)[1].atomicNumber, 53);
    EXPECT_DOUBLE_EQ((*t.composition)[1].weightFraction, 0.7);
}

TEST_F(MaterialSave, WeightsNeedNotAddUpTo100AndSameElementRowsAddUp)
{
    save({{"01_H.mut", 30}, {"08_O.mut", 70}}, "a");
    save({{"01_H.mut", 3}, {"08_O.mut", 7}}, "b");
    // The weights are divided by their sum, so 30 to 70 and 3 to 7 give the same bytes.
    EXPECT_EQ(written("a.muc3"), written("b.muc3"));
    save({{"01_H.mut", 3}, {"08_O.mut", 4}, {"08_O.mut", 3}}, "c");
    const std::string c = written("c.muc3");
    const std::string a = written("a.muc3");
    // Oxygen entered as 4 and 3 weighs the same as oxygen entered as 7, so the text up to the
    // composition count must match. The composition itself keeps the two entries apart and is
    // checked separately.
    EXPECT_EQ(c.substr(0, c.find("\r\n03\r\n")), a.substr(0, a.find("\r\n02\r\n"))) << "same rows";
    EXPECT_NE(c.find("03\r\n01 0.300000\r\n08 0.400000\r\n08 0.300000\r\n"), std::string::npos);
}

// A good file is saved first under the same name that most of the failing saves use. Any of those
// that wrote before it had checked its input would change these bytes or leave a second file.
TEST_F(MaterialSave, FailuresWriteNothing)
{
    save({{"01_H.mut", 100}});
    const std::string before = written();
    EXPECT_THROW(save({{"01_H.mut", 50}, {"07_N.mut", 50}}), SaveError) << "lacks a reference energy";
    EXPECT_THROW(save({{"01_H.mut", 0}}), SaveError) << "weights add up to 0";
    EXPECT_THROW(save({{"01_H.mut", 50}, {"08_O.mut", -1}}), SaveError) << "negative weight";
    EXPECT_THROW(save({{"01_H.mut", 50}, {"", 50}}), SaveError) << "row without an element";
    EXPECT_THROW(save({{"99_X.mut", 50}}), SaveError) << "missing file";
    EXPECT_THROW(save({{"01_H.mut", 50}}, "..\\x"), SaveError) << "name leaving the folder";
    EXPECT_THROW(save({{"01_H.mut", 50}}, "a/b"), SaveError);
    EXPECT_EQ(written(), before);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(base / "mu_mix"))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1) << "no temporary file left behind";
}

TEST_F(MaterialSave, CountsAndDensities)
{
    CoefficientSaveRequest r;
    files[1] = "01_H.mut";
    amounts[1] = 1;
    r.componentFiles = files;
    r.componentAmounts = amounts;
    r.fileName = "n";
    r.title = "T";
    r.density = 0.5;
    r.componentCount = 1.7; // the whole part counts
    EXPECT_NO_THROW(saveCoefficientMaterial(base, r));
    EXPECT_NE(written("n.muc3").find("\r\n00.500000\r\n"), std::string::npos);
    EXPECT_NE(written("n.muc3").find("\r\n01\r\n01 1.000000\r\n"), std::string::npos);
    // The whole part of 0.5 is 0 components, and 16 is more than the 15 slots counted from 1.
    r.componentCount = 0.5;
    EXPECT_THROW(saveCoefficientMaterial(base, r), SaveError);
    r.componentCount = 16;
    EXPECT_THROW(saveCoefficientMaterial(base, r), SaveError);
    r.componentCount = 1;
    // Six decimals are written, so 0.0000004 would round to a density of zero in the file, while
    // 0.0000005 just rounds up to 0.000001.
    r.density = 0.0000004;
    EXPECT_THROW(saveCoefficientMaterial(base, r), SaveError);
    EXPECT_FALSE(densityWritable(0));
    EXPECT_TRUE(densityWritable(0.0000005));
    EXPECT_EQ(categoryExtension(CoefficientCategory::HumanTissues), ".mucm");
    EXPECT_EQ(categoryExtension(CoefficientCategory::PhantomSubstances), ".muc2");
}

TEST(MaterialSaveDelivered, WaterFromTheDeliveredElements)
{
    const fs::path base = fs::temp_directory_path() / ("coef_water_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "mu_mix");
    // A link instead of a copy. The final remove_all deletes the link itself and does not follow
    // it into the delivered folder.
    fs::create_directory_symlink(fs::path(ORBEK_DATA_DIR) / "mu_ele", base / "mu_ele");
    std::array<std::string, 16> files{};
    std::array<double, 16> amounts{};
    files[1] = "01_H.mut", amounts[1] = 11.1898;
    files[2] = "08_O.mut", amounts[2] = 88.8102;
    CoefficientSaveRequest r;
    r.componentCount = 2;
    r.componentFiles = files;
    r.componentAmounts = amounts;
    r.fileName = "Water";
    r.title = "Water";
    r.density = 1;
    saveCoefficientMaterial(base, r);
    const CoefficientTable t = parseCoefficientFile(orbek::readFileBytes(base / "mu_mix" / "Water.muc3"), true);
    bool found = false;
    // The 1 MeV row should reproduce the tabulated water values from hydrogen and oxygen alone.
    // The flag catches a grid without that energy.
    for (const CoefficientRow& row : t.rows)
        if (row.energy == 1.0) {
            found = true;
            EXPECT_DOUBLE_EQ(row.muRho, 7.072e-02);
            EXPECT_DOUBLE_EQ(row.muEnRho, 3.103e-02);
            EXPECT_NEAR(row.muTrRho, 0.0311, 0.00006);
        }
    EXPECT_TRUE(found);
    fs::remove_all(base);
}
