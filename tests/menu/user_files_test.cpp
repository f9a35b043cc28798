/*
 * Checks the reading and writing of the user name and the launch marker directly, without windows.
 * The base folder is passed to each call, so the working folder plays no part. Reading gives an
 * optional name, and the writes give an empty string on success and a text on failure. The tests
 * place raw bytes, call one of these functions and compare the raw bytes or folder entries that
 * result.
 */
#include "common/text_reader.h"
#include "menu/user_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& file) { return orbek::readFileBytes(file); }

void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

class UserFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() /
               ("orbek_menu_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "ele");
    }
    // One test can leave ele read-only, and its entries could not be removed then, so the
    // permission is restored first. Where ele is missing, chmod merely fails.
    void TearDown() override
    {
        ::chmod((base / "ele").c_str(), 0755);
        fs::remove_all(base);
    }
    fs::path base;
};

struct NameCase {
    const char* stored;
    const char* shown;
};

TEST_F(UserFiles, NameIsTheFirstFreeFormatItem)
{
    // Blanks before the name are skipped and blanks within it are kept; the item ends at a comma
    // or at the line end, and quotes protect a comma. A line with nothing on it still gives a
    // name, the empty one.
    const NameCase cases[] = {
        {"Tavqorn\r\n", "Tavqorn"},
        {"Smith, J\r\n", "Smith"},
        {"\"Smith, J\"\r\n", "Smith, J"},
        {"  Leading blanks\r\n", "Leading blanks"},
        {"No line end", "No line end"},
        {"First\r\nSecond\r\n", "First"},
        {"Yamada Taro\n", "Yamada Taro"},
        {"\r\n", ""},
    };
    for (const NameCase& c : cases) {
        put(base / "ele" / "User.txt", c.stored);
        // Compared as an optional, so that an empty name and no name at all stay different
        // results.
        EXPECT_EQ(menu::readUserName(base), std::optional<std::string>(c.shown)) << c.stored;
    }
}

TEST_F(UserFiles, MissingOrEmptyFileGivesNoName)
{
    EXPECT_EQ(menu::readUserName(base), std::nullopt);
    put(base / "ele" / "User.txt", "");
    EXPECT_EQ(menu::readUserName(base), std::nullopt);
    // A missing folder is treated like a missing file and not as an error.
    fs::remove_all(base / "ele");
    EXPECT_EQ(menu::readUserName(base), std::nullopt);
}

TEST_F(UserFiles, NameFileFoundWhateverItsLetterCase)
{
    // Leaves only the folder spelled Ele, so the lookup has to match both the folder and the file
    // by letters alone.
    fs::remove_all(base / "ele");
    fs::create_directories(base / "Ele");
    put(base / "Ele" / "user.TXT", "Curie\r\n");
    EXPECT_EQ(menu::readUserName(base), std::optional<std::string>("Curie"));
    // Writing replaces that file rather than adding a second one beside it.
    EXPECT_EQ(menu::writeUserName("Meitner", base), "");
    EXPECT_EQ(bytesOf(base / "Ele" / "user.TXT"), "Meitner\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(base / "Ele"), fs::directory_iterator()), 1);
}

TEST_F(UserFiles, NameWrittenExactlyAsTyped)
{
    // Nothing is trimmed or quoted on the way out. The names go into the same file in turn, so a
    // shorter one, such as three blanks after "Tavqorn", also shows that nothing of the last
    // remains.
    const char* names[] = {"Tavqorn", "   ", "Smith, J", "\"quoted\"", " padded "};
    for (const char* name : names) {
        EXPECT_EQ(menu::writeUserName(name, base), "");
        EXPECT_EQ(bytesOf(base / "ele" / "User.txt"), std::string(name) + "\r\n");
    }
}

TEST_F(UserFiles, LaunchMarkerWrittenAndDeleted)
{
    put(base / "Start.dat", "old contents that are longer\r\n");
    EXPECT_EQ(menu::writeLaunchMarker(base), "");
    EXPECT_EQ(bytesOf(base / "Start.dat"), "Start\r\n");
    menu::deleteLaunchMarker(base);
    EXPECT_FALSE(fs::exists(base / "Start.dat"));
    menu::deleteLaunchMarker(base); // a missing marker is no fault
    EXPECT_FALSE(fs::exists(base / "Start.dat"));
}

TEST_F(UserFiles, DeletingLeavesAFolderOfThatNameAlone)
{
    // The inner folder shows that the contents survive as well, not just the name.
    fs::create_directories(base / "Start.dat" / "inside");
    menu::deleteLaunchMarker(base);
    EXPECT_TRUE(fs::exists(base / "Start.dat" / "inside"));
}

TEST_F(UserFiles, FailedWriteReportsAndKeepsTheOldFile)
{
    fs::remove_all(base / "ele");
    // The write does not create a missing ele folder; it reports the failure.
    EXPECT_NE(menu::writeUserName("Tavqorn", base), "");
    EXPECT_FALSE(fs::exists(base / "ele"));

    fs::create_directories(base / "ele");
    put(base / "ele" / "User.txt", "Old\r\n");
    if (::geteuid() != 0) { // root writes into read-only folders
        ::chmod((base / "ele").c_str(), 0555);
        // User.txt itself stays writable, so overwriting it in place would work here. The expected
        // failure means that the write needs a new entry in the folder, and that is what keeps the
        // old file whole.
        EXPECT_NE(menu::writeUserName("New", base), "");
        EXPECT_EQ(bytesOf(base / "ele" / "User.txt"), "Old\r\n");
    }
    fs::create_directories(base / "Start.dat");
    // The base folder is writable, so it is the folder standing under the marker's name that makes
    // this write fail.
    EXPECT_NE(menu::writeLaunchMarker(base), "");
}

} // namespace
