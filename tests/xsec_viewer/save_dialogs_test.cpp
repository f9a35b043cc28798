/*
 * Tests the two save dialogs, one for the picture of the enlarged view and one for the table as
 * CSV, against real files in dir/out. The fixture brings the program to the point where a dialog
 * is open; each test then types a name, clicks Command1 and looks at the message, at the dialog's
 * visibility and at the bytes on disk. A dialog hides after a successful save and stays open after
 * a failed one. It is the same object when opened again, so a reference to it stays good for the
 * whole test.
 */
#include <cstring>

#include <QImage>

#include "sub1_fixture.h"
#include "xsec_viewer/lookups.h"

namespace xsec {
namespace {

using test::readBytes;
using test::Sub1Test;
using test::writeBytes;
namespace fs = std::filesystem;

class SaveTest : public Sub1Test {
protected:
    // The base class makes the temporary folder and enters it, so it has to run before install()
    // and before out is created.
    void SetUp() override
    {
        Sub1Test::SetUp();
        install();
        fs::create_directories(dir / "out");
        start();
    }
    // The image save dialog, opened from the enlarged view holding lead, in dir/out.
    ImageSaveDialog& imageDialog()
    {
        // The way in is the user's own: load lead, enlarge the graph, then press the enlarged
        // view's save button. The dialog opens with its own folder, so the folder list is moved to
        // out afterwards.
        load("82_Pb.ele");
        graphs().Command1.click();
        program->form3->Command1.click();
        ImageSaveDialog& d = *program->form7;
        d.Dir1.setPath((dir / "out").string());
        return d;
    }
    CsvSaveDialog& csvDialog()
    {
        // Opens the dialog through the value window's button; the tests load a material before
        // calling this.
        values().Command5.click();
        CsvSaveDialog& d = *program->form8;
        d.Dir1.setPath((dir / "out").string());
        return d;
    }
    int outFiles() const
    {
        // Counts directory entries of any kind, folders included, and does not look inside them.
        return int(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()));
    }
};

// Puts two bytes together with the low one first, as BMP files store them: 0x18 0x00 gives 24.
// Going through uint8_t keeps a byte of 0x80 or more from becoming negative.
std::uint16_t u16(const std::string& b, std::size_t at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
std::int32_t i32(const std::string& b, std::size_t at)
{
    std::int32_t v;
    // Copying the bytes allows an offset that is no multiple of 4, such as 18 or 22. The value
    // comes out in the host's byte order, so a little-endian host is assumed.
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Saves once, checks the BMP header and a pixel, then opens the dialog again to save over a listed
// file.
TEST_F(SaveTest, ImageSavedAsTyped24BitInnerArea)
{
    ImageSaveDialog& d = imageDialog();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.caption(), "Image Save");
    EXPECT_EQ(d.Text1.text(), "");
    EXPECT_EQ(fs::path(d.File1.path()), dir / "out"); // the file list follows the folder list
    d.Text1.setText("abc.bmp");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " Image saved in bitmap format ");
    EXPECT_EQ(rec->messages->calls.back().icon, forms::MsgIcon::None);
    EXPECT_FALSE(d.isVisible());
    // The extension is added even if the typed name already ends in it, so abc.bmp becomes
    // abc.bmp.bmp.
    const fs::path file = dir / "out" / "abc.bmp.bmp";
    ASSERT_TRUE(fs::exists(file));
    const std::string bmp = readBytes(file);
    // A BMP's two headers take 14 + 40 bytes; a longer file has pixels, and the header reads below
    // stay within the string.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(u16(bmp, 28), 24);
    const forms::PictureBox& pic = program->form3->Picture1;
    EXPECT_EQ(i32(bmp, 18), pic.innerWidthPixels());
    // The sign of a BMP's height only tells whether the rows run from the top or from the bottom,
    // so the size alone is compared.
    EXPECT_EQ(std::abs(i32(bmp, 22)), pic.innerHeightPixels());
    QImage img(QString::fromStdString(file.string()));
    ASSERT_FALSE(img.isNull());
    // A point given in the picture's own scale is converted to pixels and looked up in the file.
    // It is found there only if the saved area starts at the same corner as the inner area.
    const QPointF frame = pic.toPixels(0, 9);
    EXPECT_EQ(QColor(img.pixel(int(std::lround(frame.x())), int(std::lround(frame.y())))),
              QColor(255, 255, 255));

    // Reopened: the new file is listed, the same folder, an empty name box.
    program->form3->Command1.click();
    EXPECT_EQ(fs::path(d.File1.path()), dir / "out");
    EXPECT_EQ(d.Text1.text(), "");
    ASSERT_EQ(d.File1.listCount(), 1);
    EXPECT_EQ(d.File1.list(0), "abc.bmp.bmp");
    d.File1.setListIndex(0);
    // A click on a row takes off one extension and saving adds one, so click and save write back
    // to the same file: abc.bmp.bmp shows as abc.bmp.
    EXPECT_EQ(d.Text1.text(), "abc.bmp");
    writeBytes(dir / "out" / "abc.bmp", "old");
    d.File1.refresh();
    // Of the two files abc.bmp now comes first in the list, so row 0 is a different file from
    // before.
    d.File1.setListIndex(0);
    EXPECT_EQ(d.Text1.text(), "abc");
    d.Command1.click(); // replaces abc.bmp
    EXPECT_NE(readBytes(dir / "out" / "abc.bmp"), "old");
}

TEST_F(SaveTest, ImageNameRules)
{
    ImageSaveDialog& d = imageDialog();
    d.Text1.setText("");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " Input File name  ");
    EXPECT_EQ(rec->messages->calls.back().icon, forms::MsgIcon::Exclamation);
    EXPECT_TRUE(d.isVisible());
    // Covers path separators, the parent folder, a drive colon and a control character. Each would
    // leave the chosen folder or is not allowed in a Windows file name.
    for (const char* refused : {"..\\x", "a/b", "..", "a:b", "a\tb"}) {
        d.Text1.setText(refused);
        d.Command1.click();
        EXPECT_EQ(messages().back(), " This file name cannot be used ") << refused;
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(outFiles(), 0);
    // Blanks are a name, not an empty box: they are neither trimmed nor refused.
    d.Text1.setText("   ");
    d.Command1.click();
    EXPECT_TRUE(fs::exists(dir / "out" / "   .bmp"));
}

TEST_F(SaveTest, ImageThatCannotBeWrittenKeepsTheDialog)
{
    ImageSaveDialog& d = imageDialog();
    // A folder with the target's name makes the write fail on any platform, without a need to
    // change access rights.
    fs::create_directories(dir / "out" / "taken.bmp"); // a folder holds the name
    d.Text1.setText("taken");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " The image could not be saved ");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(fs::is_directory(dir / "out" / "taken.bmp"));
    d.Command2.click(); // Cancel
    EXPECT_FALSE(d.isVisible());
}

TEST_F(SaveTest, CsvGoldenFileAndLookUpsUnchanged)
{
    loadMaterial("Small.mix3");
    CsvSaveDialog& d = csvDialog();
    EXPECT_EQ(d.caption(), "Save  in CSV format");
    d.Text1.setText("small");
    d.Command1.click();
    EXPECT_EQ(messages().back(), "  Data saved in the Excel csv format ");
    EXPECT_FALSE(d.isVisible());
    // Compared byte for byte with the stored fixture, so line ends and number formats count as
    // well.
    EXPECT_EQ(readBytes(dir / "out" / "small.csv"), readBytes(fs::path(XSEC_FIXTURES) / "small.csv"));

    // Another pick, not loaded: its CSV is written, the look-ups stay with the loaded material.
    const CrossSectionModule before = program->module;
    // The CSV is made from the file that DataPath names, not from the loaded module. Picking Water
    // without loading it shows the difference: the file is Water's, the module stays with Small.
    pick(main().File2, "Water.mix3");
    values().Command5.click();
    EXPECT_EQ(d.Text1.text(), "");
    d.Text1.setText("water");
    d.Command1.click();
    const std::string water = readBytes(dir / "out" / "water.csv");
    // The search starts at 12, inside the third line: "Water", "1." and "40" with their line ends
    // put the third line end at 13, so 15 characters are compared. The density is written as "1.",
    // as the file has it.
    EXPECT_EQ(water.substr(0, water.find("\r\n", 12) + 2), "Water\r\n1.\r\n40\r\n");
    EXPECT_EQ(program->module.MaterialTitle, "Small, test");
    EXPECT_EQ(program->module.PointCount, 6);
    EXPECT_EQ(program->module.TotalMax, before.TotalMax);
    EXPECT_EQ(program->module.Energy, before.Energy);
    values().Text3.setText("1");
    // The look-up has to work on the loaded material's table even though another one has just been
    // saved.
    values().Text3_KeyPress(forms::key::Enter);
    EXPECT_EQ(values().Text5.text(), "1.000E-01");
}

TEST_F(SaveTest, CsvFailures)
{
    loadMaterial("Small.mix3");
    CsvSaveDialog& d = csvDialog();
    d.Command1.click();
    EXPECT_EQ(messages().back(), " Input the File name ");
    EXPECT_TRUE(d.isVisible());

    d.Text1.setText("a/b");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " This file name cannot be used ");

    fs::create_directories(dir / "out" / "taken.csv");
    d.Text1.setText("taken");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " The file could not be saved ");
    EXPECT_TRUE(d.isVisible());

    // The source must be read before the target is opened; otherwise the failed save would leave
    // keep.csv empty.
    writeBytes(dir / "out" / "keep.csv", "old");
    pick(main().File2, "Water.mix3");
    fs::remove(dir / "mix" / "Water.mix3");
    d.Text1.setText("keep");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    EXPECT_EQ(readBytes(dir / "out" / "keep.csv"), "old");

    rec->messages->answers.push_back(forms::MsgResult::Ok);
    pick(main().File2, "Small.mix3");
    main().Command3.click(); // deleted: nothing selected
    // The deletion has hidden the value window and its CSV button, so the dialog is shown
    // directly.
    d.show();
    d.Command1.click();
    EXPECT_EQ(messages().back(), "Select material ");
    EXPECT_EQ(readBytes(dir / "out" / "keep.csv"), "old");
    // The two entries are the folder taken.csv and the file keep.csv; none of the refused saves
    // left anything behind.
    EXPECT_EQ(outFiles(), 2);
    d.Command2.click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(SaveTest, CsvListsFileClickAndDrive)
{
    loadMaterial("Small.mix3");
    writeBytes(dir / "out" / "abc.csv", "x");
    writeBytes(dir / "out" / "abc.txt", "x");
    CsvSaveDialog& d = csvDialog();
    // Both files were written before the dialog opened; abc.txt is left out by the list's filter.
    ASSERT_EQ(d.File1.listCount(), 1);
    d.File1.setListIndex(0);
    EXPECT_EQ(d.Text1.text(), "abc");
    d.Command1.click();
    EXPECT_EQ(readBytes(dir / "out" / "abc.csv"), readBytes(fs::path(XSEC_FIXTURES) / "small.csv"));
    // The drive list moves the folder list to the drive, and the file list follows.
    d.Drive1_Change();
    EXPECT_EQ(d.Dir1.path(), d.Drive1.drive());
    EXPECT_EQ(d.File1.path(), d.Dir1.path());
}

TEST(FileNames, UsableNames)
{
    for (const char* ok : {"abc", "   ", "a b", "abc.bmp", "Ünïcode", "a..b"})
        EXPECT_TRUE(usableFileName(ok, ".bmp")) << ok;
    // ".." is refused although the extension would make it a different name, while "a..b" above is
    // accepted: two dots matter only when they are the entire name.
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "a\nb"})
        EXPECT_FALSE(usableFileName(bad, ".bmp")) << bad;
    // The limit of 255 includes the extension: 252 + 4 is one too many, and 251 + 4 just fits.
    EXPECT_FALSE(usableFileName(std::string(252, 'a'), ".bmp"));
    EXPECT_TRUE(usableFileName(std::string(251, 'a'), ".bmp"));
}

} // namespace
} // namespace xsec
