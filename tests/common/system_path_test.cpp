/*
 * Builds a small folder tree on disk and checks how resolveSystemPath maps backslash or slash
 * paths onto it, then tests the name comparison alone.
 */
#include "common/system_path.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class SystemPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps simultaneous runs apart; the removal below clears leftovers from a
        // run that had the same id.
        base = fs::temp_directory_path() / ("orbek_path_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "ele");
        fs::create_directories(base / "Mu_Mix");
        std::ofstream(base / "ele" / "User.txt") << "x";
    }
    void TearDown() override { fs::remove_all(base); }
    fs::path base;
};

// Existing parts take their on-disk spelling, while a missing last part keeps the given one:
// "mu_mix\new.mucm" becomes Mu_Mix/new.mucm.
TEST_F(SystemPath, MatchesExistingEntriesWithoutCase)
{
    EXPECT_EQ(orbek::resolveSystemPath(base, "ele\\user.txt"), base / "ele" / "User.txt");
    EXPECT_EQ(orbek::resolveSystemPath(base, "ELE/USER.TXT"), base / "ele" / "User.txt");
    EXPECT_EQ(orbek::resolveSystemPath(base, "mu_mix\\new.mucm"), base / "Mu_Mix" / "new.mucm");
    EXPECT_EQ(orbek::resolveSystemPath(base, "Start.dat"), base / "Start.dat");
}

TEST_F(SystemPath, RefusesPathsThatLeaveTheFolder)
{
    for (const char* bad : {"", "\\ele\\User.txt", "/etc/passwd", "C:\\x", "ele\\..\\..\\x",
                            "..\\x", ".\\x", "ele\\\\User.txt", "ele\\"})
        EXPECT_FALSE(orbek::resolveSystemPath(base, bad)) << bad;
}

TEST(SameName, IgnoresAsciiCase)
{
    EXPECT_TRUE(orbek::sameNameIgnoringCase("A.MIX1", "a.mix1"));
    // A shared prefix is not enough; the lengths must match too.
    EXPECT_FALSE(orbek::sameNameIgnoringCase("a.mix1", "a.mix10"));
}

} // namespace
