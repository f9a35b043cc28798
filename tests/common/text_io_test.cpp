/*
 * Reads literals through TextReader and writes small files through TextWriter and writeFileWhole,
 * then compares the exact bytes. A reader keeps its place between calls, so each expectation
 * depends on what the calls above it consumed, and running out of text shows up as a ReadError.
 * The write tests work on real files in a folder made for each test, and count its entries to
 * prove that a write leaves nothing extra behind.
 */
#include "common/text_reader.h"
#include "common/text_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using orbek::ReadError;
using orbek::TextReader;

namespace {

TEST(TextReader, LinesWithEveryEnding)
{
    TextReader r("one\r\ntwo\nthree");
    EXPECT_EQ(r.readLine(), "one");
    EXPECT_EQ(r.readLine(), "two");
    EXPECT_EQ(r.readLine(), "three");
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.readLine(), ReadError);
}

TEST(TextReader, EmptyLinesAreLines)
{
    TextReader r("\r\n\r\nx\r\n");
    EXPECT_EQ(r.readLine(), "");
    EXPECT_EQ(r.readLine(), "");
    EXPECT_EQ(r.readLine(), "x");
    EXPECT_THROW(r.readLine(), ReadError);
}

TEST(TextReader, TitleDensityCountThenRows)
{
    // readNumber takes the blanks and the line end after a number with it. That is why readLine,
    // called after "3  ", returns the next row and not an empty rest of line.
    TextReader r("Water, liquid\r\n  1.\r\n 3  \r\n1.000E-03 1.0\r\n");
    EXPECT_EQ(r.readLine(), "Water, liquid");
    EXPECT_DOUBLE_EQ(r.readNumber(), 1.0);
    EXPECT_DOUBLE_EQ(r.readNumber(), 3.0);
    EXPECT_EQ(r.readLine(), "1.000E-03 1.0");
}

TEST(TextReader, NumbersEndAtBlanksAndCommas)
{
    TextReader r("1.5 2.5,3.5\r\n4\r\n");
    EXPECT_DOUBLE_EQ(r.readNumber(), 1.5);
    EXPECT_DOUBLE_EQ(r.readNumber(), 2.5);
    EXPECT_DOUBLE_EQ(r.readNumber(), 3.5);
    EXPECT_DOUBLE_EQ(r.readNumber(), 4.0);
    EXPECT_TRUE(r.atEnd());
}

TEST(TextReader, TextItems)
{
    // A comma or a line end closes a plain item and the blanks around it are dropped, while quotes
    // keep the comma in "Doe, Jane" as part of the text.
    TextReader r("Smith, J\r\n\"Doe, Jane\" \r\n  plain text  \r\n");
    EXPECT_EQ(r.readItem(), "Smith");
    EXPECT_EQ(r.readItem(), "J");
    EXPECT_EQ(r.readItem(), "Doe, Jane");
    EXPECT_EQ(r.readItem(), "plain text");
    EXPECT_THROW(r.readItem(), ReadError);
}

TEST(TextReader, TitleItemThenDensityOnTheNextLine)
{
    TextReader r("Lead\r\n11.35\r\n");
    EXPECT_EQ(r.readItem(), "Lead");
    EXPECT_DOUBLE_EQ(r.readNumber(), 11.35);
}

TEST(TextReader, ErrorsAreValuesNotExits)
{
    TextReader noNumber("abc\r\n");
    EXPECT_THROW(noNumber.readNumber(), ReadError);
    TextReader empty("");
    EXPECT_THROW(empty.readNumber(), ReadError);
    EXPECT_THROW(empty.readItem(), ReadError);
    EXPECT_THROW(TextReader::fromFile("/nonexistent/file.txt"), ReadError);
}

TEST(TextReader, BytesPassThrough)
{
    // These bytes are not valid UTF-8, so a decoding step anywhere in the reader would change the
    // title.
    std::string title = "\x83\x8f\x81\x5b\x83\x5e\xe9";
    TextReader r(title + "\r\n");
    EXPECT_EQ(r.readLine(), title);
}

class WriteWhole : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id plus test name keeps runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() /
              ("orbek_write_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // remove_all cannot delete the files in a folder without write permission, so the
        // permission comes back first.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir;
};

TEST_F(WriteWhole, WritesCrLfLines)
{
    orbek::TextWriter w;
    w.line("Water").put("1.").line().line("2");
    fs::path target = dir / "a.txt";
    EXPECT_EQ(orbek::writeFileWhole(target, w.bytes()), "");
    EXPECT_EQ(orbek::readFileBytes(target), "Water\r\n1.\r\n2\r\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WriteWhole, ReplacesAnOldFile)
{
    fs::path target = dir / "a.txt";
    { std::ofstream(target) << "old contents that are longer"; }
    EXPECT_EQ(orbek::writeFileWhole(target, "new\r\n"), "");
    EXPECT_EQ(orbek::readFileBytes(target), "new\r\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WriteWhole, FailureLeavesTheOldFileAndNoTemporary)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    fs::path target = dir / "a.txt";
    { std::ofstream(target) << "old"; }
    // The old file itself stays writable; what fails is adding or renaming a name in the folder.
    // Writing in place would succeed here and break the expectation below.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(orbek::writeFileWhole(target, "new"), "");
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(orbek::readFileBytes(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WriteWhole, AFolderInTheWayIsReported)
{
    fs::create_directory(dir / "a.txt");
    EXPECT_NE(orbek::writeFileWhole(dir / "a.txt", "x"), "");
    EXPECT_NE(orbek::writeFileWhole(dir / "missing" / "a.txt", "x"), "");
    EXPECT_TRUE(fs::is_directory(dir / "a.txt"));
    EXPECT_EQ(entries(), 1u);
}

} // namespace
