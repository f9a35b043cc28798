// The coefficient viewer's windows, headless, in a temporary installation folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include "coef_viewer/coef_windows.h"
#include "coef_viewer/lookups.h"
#include "common/text_reader.h"
#include "forms/testing.h"

namespace fs = std::filesystem;
using namespace coef;

namespace {

// Binary mode keeps the CRLF in the text as given on any platform. An existing file is replaced,
// which the tests use to break a file already loaded.
void writeText(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Builds a small installation folder and makes it the current directory, since the program finds
// its files by relative path. Start.dat and a filled ele/User.txt are what a normal start needs;
// tests for the other start remove or empty them before calling start().
class Viewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = fs::current_path();
        dir = fs::temp_directory_path() / ("coef_windows_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "ele");
        fs::copy(fs::path(ORBEK_COEF_FIXTURES) / "mu_ele", dir / "mu_ele");
        fs::copy(fs::path(ORBEK_COEF_FIXTURES) / "mu_mix", dir / "mu_mix");
        writeText(dir / "Start.dat", "Start\r\n");
        writeText(dir / "ele" / "User.txt", "Curie, Marie\r\n");
        fs::current_path(dir);
    }
    void TearDown() override
    {
        // The directory is left before it is deleted; the next test would otherwise start in a
        // folder that no longer exists.
        fs::current_path(saved);
        fs::remove_all(dir);
    }
    // Creating the main window runs the start-up code, so changes to the folder that start-up
    // should see have to be made before this call.
    Sub2Program& start()
    {
        program = std::make_unique<Sub2Program>();
        program->form1.get();
        return *program;
    }
    // Picks a file in the main window's material list and loads it.
    void load(const std::string& name, bool element = false)
    {
        // Setting the list index acts like a user's click and reads the header; Command2 is "OK"
        // and loads the table. A name missing from the list leaves the earlier selection, and "OK"
        // then loads that one.
        CoefficientMainWindow& w = *program->form1;
        forms::FileListBox& list = element ? w.File1 : w.File2;
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i) == name)
                list.setListIndex(i);
        w.Command2.click();
    }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (const auto& c : rec.messages->calls)
            out.push_back(c.text);
        return out;
    }

    // Declared before program and so destroyed after it: windows being torn down can still reach
    // the recording services. Message boxes, program starts and program ends are recorded here and
    // not carried out.
    forms::testing::RecordingServices rec;
    fs::path saved, dir;
    std::unique_ptr<Sub2Program> program;
};

} // namespace

TEST_F(Viewer, StartUpShowsTheUserAndTheOthersCategory)
{
    Sub2Program& p = start();
    CoefficientMainWindow& w = *p.form1;
    EXPECT_EQ(w.caption(), "  Curie, Marie");
    EXPECT_FALSE(w.hiddenDuringLoad());
    // Option3 is the "Others" category with extension .muc3, so the material list shows one file
    // of the fixture folder.
    EXPECT_TRUE(w.Option3.value());
    ASSERT_EQ(w.File2.listCount(), 1);
    EXPECT_EQ(w.File2.list(0), "Water.muc3");
    EXPECT_EQ(w.File1.listCount(), 4);
    EXPECT_FALSE(w.Command4.enabled());
    EXPECT_TRUE(p.form6.created());
    EXPECT_EQ(p.module.enlargedViewInUse, 0);
}

// Without Start.dat the main window stays hidden and a notice takes its place. Its button ends the
// program, which the recorder counts while the test process goes on.
TEST_F(Viewer, StartUpWithoutTheMarkerShowsOnlyTheNotice)
{
    fs::remove(dir / "Start.dat");
    Sub2Program& p = start();
    EXPECT_TRUE(p.form1->hiddenDuringLoad());
    EXPECT_TRUE(p.notice->isVisible());
    p.notice->Command1.click();
    EXPECT_EQ(rec.ends->count, 1);
}

TEST_F(Viewer, EmptyUserFileShowsTheNotice)
{
    writeText(dir / "ele" / "User.txt", "");
    Sub2Program& p = start();
    EXPECT_TRUE(p.form1->hiddenDuringLoad());
}

TEST_F(Viewer, ListClickOkAndCaptions)
{
    Sub2Program& p = start();
    CoefficientMainWindow& w = *p.form1;
    // "OK" with nothing selected gives a message and loads nothing; this is the first message of
    // the test, so the whole list can be compared.
    w.Command2.click();
    ASSERT_EQ(messages(), std::vector<std::string>{"Select material"});
    load("Water.muc3");
    EXPECT_EQ(w.Text1.text(), "Water, Liquid");
    EXPECT_EQ(w.Text2.text(), "1.000");
    // The stored path has a backslash on any platform, as the request to the resampler also shows
    // it.
    EXPECT_EQ(p.module.dataPath, "mu_mix\\Water.muc3");
    EXPECT_EQ(p.form7->caption(), " Water, Liquid  Density = 1.000 [g/cm3]");
    EXPECT_EQ(p.form2->caption(), p.form7->caption());
    EXPECT_EQ(p.module.compositionCaption, " Water, Liquid  ρ=1.000 [g/cm3]");
    EXPECT_EQ(p.form7->List1.listCount(), 5);
    EXPECT_EQ(p.form7->List1.list(0), "1.00000E-03  4.078E+03  4.065E+03  4.065E+03");
    EXPECT_TRUE(w.Command4.enabled());
    EXPECT_EQ(p.module.compositionCount, 2);
    EXPECT_TRUE(p.form2->isVisible());
    EXPECT_TRUE(p.form7->isVisible());
    EXPECT_EQ(p.form2->Command1.caption(), "Enlarged View");

    // An element: composition stays disabled after the list click.
    for (int i = 0; i < w.File1.listCount(); ++i)
        if (w.File1.list(i) == "08_O.mut")
            w.File1.setListIndex(i);
    EXPECT_FALSE(w.Command4.enabled());
    w.Command2.click();
    EXPECT_FALSE(w.Command4.enabled());
    EXPECT_EQ(p.module.compositionCount, 2) << "an element file leaves the composition";
    EXPECT_EQ(p.form7->List1.listCount(), 4);
}

TEST_F(Viewer, BadFilesChangeNothing)
{
    Sub2Program& p = start();
    load("Water.muc3");
    // A full copy of the module, to show that a failed load leaves the values and the title as
    // they were.
    const CoefficientModule before = p.module;
    // A file whose row has a trailing blank, picked and loaded.
    std::string bytes = orbek::readFileBytes(dir / "mu_mix" / "Water.muc3");
    // The 11 characters are a 9-character value and its CRLF. The first match ends row 1; the
    // added blank makes that row too long, while the header stays readable.
    bytes.replace(bytes.find("4.065E+03\r\n"), 11, "4.065E+03 \r\n");
    writeText(dir / "mu_mix" / "Water.muc3", bytes);
    p.form1->Command2.click();
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    EXPECT_EQ(p.module.muEnRho, before.muEnRho);
    EXPECT_EQ(p.module.materialTitle, before.materialTitle);
    // A header that cannot be read keeps the earlier selection.
    writeText(dir / "mu_mix" / "Broken.muc3", "Broken\r\n");
    // The list shows a new file only after a refresh. This file fails at the selection, on its
    // header, so neither the path nor the title box may move on to it.
    p.form1->File2.refresh();
    for (int i = 0; i < p.form1->File2.listCount(); ++i)
        if (p.form1->File2.list(i) == "Broken.muc3")
            p.form1->File2.setListIndex(i);
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    EXPECT_EQ(p.module.dataPath, "mu_mix\\Water.muc3");
    EXPECT_EQ(p.form1->Text1.text(), "Water, Liquid");
}

TEST_F(Viewer, DeleteAndExit)
{
    Sub2Program& p = start();
    CoefficientMainWindow& w = *p.form1;
    w.Command3.click();
    EXPECT_TRUE(rec.messages->calls.empty()) << "nothing selected: nothing happens";
    // Element files cannot be deleted; the refusal comes without a question.
    w.File1.setListIndex(0);
    w.Command3.click();
    EXPECT_EQ(messages().back(), " This file cannot be deleted ");
    load("Water.muc3");
    // A queued answer serves one message box. The second click has none queued and gets the
    // recorder's default, which here lets the deletion go ahead.
    rec.messages->answers.push_back(forms::MsgResult::Cancel);
    w.Command3.click();
    EXPECT_EQ(messages().back(), " really erase Water.muc3 ? ");
    EXPECT_TRUE(fs::exists(dir / "mu_mix" / "Water.muc3"));
    w.Command3.click();
    EXPECT_FALSE(fs::exists(dir / "mu_mix" / "Water.muc3"));
    // The path is cleared and the windows of the deleted material are hidden, so nothing on screen
    // refers to a file that is gone.
    EXPECT_TRUE(p.module.dataPath.empty());
    EXPECT_FALSE(p.form2->isVisible());
    EXPECT_FALSE(p.form7->isVisible());
    // A leftover request file must not outlive the program: unloading the main window deletes it,
    // starts the menu program and then ends.
    writeText(dir / "B2F.dat", "x\r\n");
    w.Form_Unload();
    EXPECT_FALSE(fs::exists(dir / "B2F.dat"));
    ASSERT_EQ(rec.starts->calls.size(), 1u);
    EXPECT_EQ(rec.starts->calls[0].name, "OrbekMenu.exe");
    EXPECT_EQ(rec.ends->count, 1);
}

TEST_F(Viewer, TableLookupsAndReadout)
{
    Sub2Program& p = start();
    load("Water.muc3");
    CoefficientTableWindow& t = *p.form7;
    CoefficientGraphWindow& g = *p.form2;
    // Typing an energy and pressing Enter runs the energy look-up, rewrites the entry in the box's
    // own format and fills in the other columns. The ratio is about 4.944 / 5.329 = 0.928.
    t.Text3.setText("1e-2");
    t.Text3.onKeyDown(forms::key::Enter, 0);
    EXPECT_EQ(t.Text3.text(), "1.0000E-02");
    EXPECT_EQ(t.Text4.text(), "5.329E+00");
    EXPECT_EQ(t.Text5.text(), "4.944E+00");
    EXPECT_EQ(g.Text1.text(), "0.928") << "mu_tr/mu after a typed look-up";
    EXPECT_TRUE(g.Line1.visible());
    EXPECT_FLOAT_EQ(g.Line1.x1(), cursorX(0.01));
    // The cursor lines of the two graphs stand at the same x, so both mark the same energy.
    EXPECT_FLOAT_EQ(g.Line5.x1(), g.Line1.x1());
    // Text that is no number is answered like an energy out of range. The typed box is emptied,
    // but the results of the last good look-up stay.
    t.Text3.setText("abc");
    t.Text3.onKeyDown(forms::key::Enter, 0);
    EXPECT_EQ(messages().back(), "This energy is out of range.");
    EXPECT_EQ(t.Text3.text(), "");
    EXPECT_EQ(t.Text4.text(), "5.329E+00");
    // The search also works backwards: a typed coefficient gives the energy, here row 2 of the
    // table.
    t.Text5.setText("4.944");
    t.Text5.onKeyDown(forms::key::Enter, 0);
    EXPECT_EQ(t.Text3.text(), "1.00000E-02");
    t.Text4.setText("99999");
    t.Text4.onKeyDown(forms::key::Enter, 0);
    EXPECT_EQ(messages().back(), "This value is out of range.");

    // Read-out over the coefficient graph: the nearest row, selected in the table's list.
    g.Picture1_MouseMove(0, 0, cursorX(0.01), 5.0f);
    // The list counts from 0 and the table rows from 1, so row 2 is list index 1. Selecting the
    // row runs its click code as well, which is why the ratio box ends with that code's value.
    EXPECT_EQ(t.List1.listIndex(), 1);
    EXPECT_EQ(g.Text1.text(), "1.000") << "the row click writes mu_en/mu_tr last";
    EXPECT_EQ(g.Picture1.mousePointer(), forms::MousePointer::Cross);
    // x = 10 lies right of the region's border at 9.903. Leaving over either graph clears both
    // cursor lines, the ratio and the cross pointer.
    g.Picture2_MouseMove(0, 0, 10.0f, 0.5f);
    EXPECT_FALSE(g.Line1.visible());
    EXPECT_FALSE(g.Line5.visible());
    EXPECT_EQ(g.Text1.text(), "");
    EXPECT_EQ(g.Picture2.mousePointer(), forms::MousePointer::Default);
    t.Command3.click();
    EXPECT_EQ(t.Text4.text(), "");
}

TEST_F(Viewer, EnlargedViewCaptionsRingsAndClose)
{
    Sub2Program& p = start();
    load("Water.muc3");
    CoefficientGraphWindow& g = *p.form2;
    EnlargedViewWindow& ev = *p.form3;
    // Nothing has been drawn into the enlarged view yet, so its button can only answer with a
    // message.
    ev.Command1.click();
    EXPECT_EQ(messages().back(), " The graph is not drawn ");
    // The first transfer copies the graph's caption and disables the button, so one material
    // cannot be added twice. Loading a material enables it again under another caption, and the
    // next transfer appends to the enlarged view's caption.
    g.Command1.click();
    EXPECT_EQ(ev.caption(), g.caption());
    EXPECT_FALSE(g.Command1.enabled());
    EXPECT_TRUE(ev.isVisible());
    load("Water.muc3");
    EXPECT_EQ(g.Command1.caption(), "Add to Enlarged View");
    g.Command1.click();
    EXPECT_EQ(ev.caption(), g.caption() + "  & " + g.caption());
    int circles = 0;
    // Twelve circles again, as in the graph steps for a second material: the first transfer drew
    // none.
    for (const auto& op : ev.Picture1.drawnOps())
        circles += op.kind == forms::DrawOp::Kind::Circle;
    EXPECT_EQ(circles, 12);
    // Closing resets the state as well as hiding the window: the caption is emptied and the use
    // count returns to 0, so the next transfer starts a new view.
    ev.Command2.click();
    EXPECT_FALSE(ev.isVisible());
    EXPECT_EQ(ev.caption(), "");
    EXPECT_EQ(g.Command1.caption(), "Enlarded View");
    EXPECT_TRUE(g.Command1.enabled());
    EXPECT_EQ(p.module.enlargedViewInUse, 0);
}

TEST_F(Viewer, CsvExport)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form7->Command6.click();
    xsec::CsvSaveDialog& d = *p.form8;
    EXPECT_TRUE(d.isVisible());
    d.Command1.click();
    EXPECT_EQ(messages().back(), " Input the file name ");
    // The name is typed without an extension; the dialog adds .csv and writes to the current
    // directory.
    d.Text1.setText("out");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " Data saved in Excel csv format ");
    const std::string csv = orbek::readFileBytes(dir / "out.csv");
    // The three header lines take 15 + 4 + 3 = 22 characters, so a search from offset 30 starts
    // inside the first data row and finds its end. Adding 2 keeps the CRLF.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", 30) + 2), "Water, Liquid\r\n1.\r\n5\r\n1.000E-03, 4.078E+03, 4.065E+03, 4.065E+03\r\n");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Viewer, CsvExportFailuresWriteNothing)
{
    Sub2Program& p = start();
    load("Water.muc3");
    xsec::CsvSaveDialog& d = *p.form8;
    p.form7->Command6.click();
    // Refused because ".." names a directory and not a file in the current folder.
    d.Text1.setText("..");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " This file name cannot be used ");
    // A file that another program left unreadable since "OK": nothing written, the dialog stays.
    writeText(dir / "mu_mix" / "Water.muc3", "Water\r\n");
    d.Text1.setText("out");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    EXPECT_FALSE(fs::exists(dir / "out.csv"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(p.module.pointCount, 5) << "the loaded table stays";
}

TEST_F(Viewer, EqualIntervalLinearAndSpline)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form7->Command5.click();
    EqualIntervalDialog& d = *p.form5;
    EXPECT_EQ(d.Text4.text(), "500.0");
    EXPECT_FALSE(d.Command5.enabled());
    // The buttons depend on this order: Command4 checks the grid and enables the calculation,
    // Command5 calculates, Command3 lists the result, Command1 saves it.
    d.Command4.click();
    d.Command5.click();
    d.Command3.click();
    // (500 - 1) / 0.5 + 1 = 999 rows; the saved file has one line more, for the title.
    ASSERT_EQ(d.List1.listCount(), 999);
    EXPECT_EQ(d.List1.list(0), "1.000E+00   4.078E+03   4.065E+03   4.065E+03");
    d.Text2.setText("table");
    d.Command1.click();
    EXPECT_EQ(messages().back(), " Data saved in the file ");
    const std::string csv = orbek::readFileBytes(dir / "table.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1000);
    EXPECT_NE(csv.find("\r\n 1.000E+00, 4.0780E+03, 4.0650E+03, 4.0650E+03\r\n"), std::string::npos);

    // Spline: the request, the hidden start, the result read back.
    d.open();
    d.Text4.setText("2.0");
    d.Option2.setValue(true);
    d.Command4.click();
    // The request is written when the grid is accepted, before the resampler is started: path, end
    // energy and interval, one to a line.
    EXPECT_EQ(orbek::readFileBytes(dir / "B2F.dat"), "mu_mix\\Water.muc3\r\n002.0\r\n000.5\r\n");
    // An old result lies in the folder when the calculation starts. It has to be removed first, or
    // "Check" could list it before the new run has written anything.
    writeText(dir / "F2B.dat", "stale\r\n");
    d.Command5.click();
    ASSERT_EQ(rec.starts->calls.size(), 1u);
    EXPECT_EQ(rec.starts->calls[0].name, "OrbekSub3.exe");
    EXPECT_EQ(rec.starts->calls[0].style, forms::WindowStyle::Hidden);
    EXPECT_FALSE(fs::exists(dir / "F2B.dat")) << "an earlier result is not taken for this run's";
    // No waiting: the recorder does not really start the resampler, so the missing result is
    // reported at once. The test then writes a result on the expected grid, 1.0, 1.5 and 2.0 keV,
    // and "Check" succeeds.
    d.resultWaitMs = 0;
    d.Command3.click();
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    writeText(dir / "F2B.dat", "0.10000E+01 0.4078E+04 0.4065E+04 0.4065E+04\r\n"
                               "0.15000E+01 0.1376E+04 0.1372E+04 0.1372E+04\r\n"
                               "0.20000E+01 0.6173E+03 0.6152E+03 0.6152E+03\r\n");
    d.Command3.click();
    ASSERT_EQ(d.List1.listCount(), 3);
    EXPECT_EQ(d.List1.list(2), "2.000E+00   6.173E+02   6.152E+02   6.152E+02");
    // Switching the method asks for "OK" again.
    d.Option1.setValue(true);
    EXPECT_FALSE(d.Command5.enabled());
}

// The grid is kept together with the calculated values. Were it taken from the boxes at "Check" or
// at saving, the values for 1.5 keV would appear beside 3.0 keV after the interval had been
// changed to 2.
TEST_F(Viewer, EqualIntervalCheckListsTheGridItWasComputedOn)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form7->Command5.click();
    EqualIntervalDialog& d = *p.form5;
    d.Command4.click();
    d.Command5.click();
    // A later accepted "OK" without a new calculation: "Check" still lists the 0.5 keV table.
    d.Text1.setText("2.0");
    d.Command4.click();
    d.Command3.click();
    ASSERT_EQ(d.List1.listCount(), 999);
    EXPECT_EQ(d.List1.list(1), "1.500E+00   1.267E+03   1.247E+03   1.247E+03");
    d.Text2.setText("table");
    d.Command1.click();
    const std::string csv = orbek::readFileBytes(dir / "table.csv");
    EXPECT_NE(csv.find("\r\n 1.500E+00, 1.26"), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1000);
    // After a new calculation the list follows the new grid.
    p.form7->Command5.click();
    d.Text1.setText("2.0");
    d.Command4.click();
    d.Command5.click();
    d.Command3.click();
    // (500 - 1) / 2 + 1 = 250.5, of which the whole part counts: the last point is 499 keV, and
    // the second is 3 keV.
    ASSERT_EQ(d.List1.listCount(), 250);
    EXPECT_EQ(d.List1.list(1).substr(0, 9), "3.000E+00");
}

TEST_F(Viewer, DialogTextsAsShown)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form7->Command5.click();
    p.form7->Command6.click();
    EqualIntervalDialog& e = *p.form5;
    xsec::CsvSaveDialog& csv = *p.form8;
    xsec::ImageSaveDialog& image = *p.form9;
    // The subscripts "tr" and "en" are labels of their own, laid into the blanks of the headings.
    // The number of blanks before the slash therefore matters as much as the letters.
    const std::pair<const forms::Label*, const char*> cases[] = {
        {&csv.Label3, "Save in the Excel csv format"},
        {&csv.Label2, "Input the file name without the extension"},
        {&image.Label3, "Image save in bmp format"},
        {&image.Label2, "Input the File name without the extension"},
        {&e.Label23, "Photon energy"},
        {&e.Label15, "keV"},
        {&e.Label14, "μ/ρ"},
        {&e.Label24, "μ  /ρ"},
        {&e.Label25, "tr"},
        {&e.Label13, "μ   /ρ"},
        {&e.Label12, "en"},
        {&e.Label22, "cm"},
        {&e.Label20, "2"},
        {&e.Label21, "/g"},
    };
    for (const auto& [label, text] : cases) {
        EXPECT_EQ(label->caption(), text);
        EXPECT_TRUE(label->visible()) << text;
    }
    EXPECT_EQ(csv.caption(), "Save  in the CSV format");
    EXPECT_EQ(image.caption(), "Image save");
}

TEST_F(Viewer, LabelsBesideBoxesShowTheirWholeText)
{
    Sub2Program& p = start();
    CoefficientMaterialEditor& ed = *p.form6;
    CoefficientMainWindow& m = *p.form1;
    const std::pair<const forms::Label*, const forms::Control*> cases[] = {
        {&ed.Label6, &ed.Text13}, {&ed.Label7, &ed.Text14}, {&ed.Label2, &ed.Text2},
        {&m.Label2, &m.Text2},
    };
    for (const auto& [label, box] : cases) {
        // Positions are in twips, 15 to a pixel, so the measured pixel width is converted before
        // it is compared with the left edge of the box.
        const double textTwips = 15.0 * label->widget()->fontMetrics().horizontalAdvance(
                                            QString::fromStdString(label->caption()));
        EXPECT_LE(label->place().left + textTwips, box->place().left) << label->caption();
    }
}

TEST_F(Viewer, SubscriptsEndBeforeTheSlashOfTheirHeading)
{
    Sub2Program& p = start();
    CoefficientTableWindow& t = *p.form7;
    EqualIntervalDialog& e = *p.form5;
    auto twips = [](const forms::Label& l, const std::string& text) {
        return 15.0 * l.widget()->fontMetrics().horizontalAdvance(QString::fromStdString(text));
    };
    const std::pair<const forms::Label*, const forms::Label*> cases[] = {
        {&t.Label24, &t.Label25}, {&t.Label9, &t.Label10}, {&e.Label24, &e.Label25}, {&e.Label13, &e.Label12}};
    for (const auto& [heading, sub] : cases) {
        const std::string& h = heading->caption();
        const std::string beforeSlash = h.substr(0, h.find('/'));
        // The right end of the subscript must not pass the point where the heading's slash begins.
        // That point is found by measuring the heading's text up to the slash in the heading's own
        // font.
        EXPECT_LE(sub->place().left + twips(*sub, sub->caption()), heading->place().left + twips(*heading, beforeSlash))
            << sub->caption();
    }
}

// Every delivered file name shows whole in the main window's lists.
TEST_F(Viewer, DeliveredFileNamesFitTheLists)
{
    // The small fixture folders are exchanged for the delivered ones before start(), so the lists
    // are filled from the real files.
    fs::remove_all(dir / "mu_ele");
    fs::remove_all(dir / "mu_mix");
    fs::copy(fs::path(ORBEK_DATA_DIR) / "mu_ele", dir / "mu_ele");
    fs::copy(fs::path(ORBEK_DATA_DIR) / "mu_mix", dir / "mu_mix");
    Sub2Program& p = start();
    CoefficientMainWindow& m = *p.form1;
    // The window has to be shown for the layout to give the lists their real widths; the viewport
    // width read below would otherwise mean little.
    m.show();
    for (forms::FileListBox* list : {&m.File1, &m.File2}) {
        const auto* area = static_cast<const QAbstractScrollArea*>(list->widget());
        const int room = area->viewport()->width() - 6; // the item's text margins
        for (const char* pattern : {"*.mut", "*.mucm", "*.muc2", "*.muc3"}) {
            // Pairs each list with its own patterns: the element list takes *.mut and the material
            // list the other three. The remaining combinations are skipped.
            if ((list == &m.File1) != (std::string(pattern) == "*.mut"))
                continue;
            list->setPattern(pattern);
            ASSERT_GT(list->listCount(), 0) << pattern;
            for (int i = 0; i < list->listCount(); ++i)
                EXPECT_LE(area->fontMetrics().horizontalAdvance(QString::fromStdString(list->list(i))), room)
                    << list->list(i);
        }
    }
}

// Every row of a delivered material shows whole in the table window's list.
TEST_F(Viewer, DeliveredTableRowsFitTheTableList)
{
    fs::remove_all(dir / "mu_mix");
    fs::copy(fs::path(ORBEK_DATA_DIR) / "mu_mix", dir / "mu_mix");
    Sub2Program& p = start();
    // Option2 selects the .muc2 category; without it the list would not offer this file and load()
    // would find nothing to select.
    p.form1->Option2.setValue(true);
    load("Water.muc2");
    CoefficientTableWindow& t = *p.form7;
    t.show();
    const auto* area = static_cast<const QAbstractScrollArea*>(t.List1.widget());
    const int room = area->viewport()->width() - 6; // the item's text margins
    // The fixture's water table has five rows, so more than 30 proves that the delivered file was
    // loaded.
    ASSERT_GT(t.List1.listCount(), 30);
    for (int i = 0; i < t.List1.listCount(); ++i)
        EXPECT_LE(area->fontMetrics().horizontalAdvance(QString::fromStdString(t.List1.list(i))), room)
            << t.List1.list(i);
}

// While "Check" waits for the resampler, the dialog is opened afresh; the result that then
// arrives belongs to no grid of the new opening and is not listed.
TEST_F(Viewer, EqualIntervalCheckAfterAReopeningDuringItsWait)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form7->Command5.click();
    EqualIntervalDialog& d = *p.form5;
    d.Text4.setText("2.0");
    d.Option2.setValue(true);
    d.Command4.click();
    d.Command5.click();
    d.resultWaitMs = 2000;
    int nested = 0;
    // A zero timer fires when events are next processed, which happens inside the wait of the
    // "Check" below. The lambda thus runs in the middle of that call, while the variables it
    // refers to are still alive.
    QTimer::singleShot(0, [&] {
        d.Command3.click(); // a second "Check" inside the first does nothing
        nested = d.List1.listCount();
        // Reopening comes before the result file is written, so the waiting "Check" finds a
        // readable result whose grid has since been given up. It must list nothing and leave the
        // buttons as in a fresh dialog.
        p.form7->Command5.click();
        writeText(dir / "F2B.dat", "0.10000E+01 0.4078E+04 0.4065E+04 0.4065E+04\r\n"
                                   "0.15000E+01 0.1376E+04 0.1372E+04 0.1372E+04\r\n"
                                   "0.20000E+01 0.6173E+03 0.6152E+03 0.6152E+03\r\n");
    });
    d.Command3.click();
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(d.List1.listCount(), 0);
    EXPECT_FALSE(d.Command1.enabled());
    EXPECT_FALSE(d.Command3.enabled());
}

TEST_F(Viewer, EqualIntervalRefusals)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form7->Command5.click();
    EqualIntervalDialog& d = *p.form5;
    // From 1 to 500 keV, 0.1 gives 4991 points and is refused for the count. 0.09 is below the
    // smallest interval and gets the range message instead. Neither enables the calculation.
    d.Text1.setText("0.1");
    d.Command4.click();
    EXPECT_EQ(messages().back(), " The number of points exceeds 1000 ");
    d.Text1.setText("0.09");
    d.Command4.click();
    EXPECT_EQ(messages().back(), " Enter the energy range or energy interval correctly ");
    EXPECT_FALSE(d.Command5.enabled());
}

TEST_F(Viewer, CompositionWindow)
{
    Sub2Program& p = start();
    load("Water.muc3");
    p.form1->Command4.click();
    CompositionWindow& c = *p.form4;
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.caption(), " Water, Liquid  ρ=1.000 [g/cm3]");
    EXPECT_EQ(c.Label2.caption(), "Water, Liquid");
    std::vector<std::string> texts;
    // Keeps the text operations in drawing order: the headings first, then Z, symbol and fraction
    // for each component.
    for (const auto& op : c.Picture1.drawnOps())
        if (op.kind == forms::DrawOp::Kind::Text)
            texts.push_back(op.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Z", "Element", "Fraction by weight", " 1", "H", "0.11190", " 8", "O",
                                               "0.88810"}));
    // Loading again hides the window, so it cannot go on showing the composition of an earlier
    // material.
    load("Water.muc3");
    EXPECT_FALSE(c.isVisible());
}

TEST_F(Viewer, EditorSavesAMaterial)
{
    Sub2Program& p = start();
    load("Water.muc3");
    const CoefficientModule before = p.module;
    p.form1->Command6.click();
    CoefficientMaterialEditor& e = *p.form6;
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(p.form1->isVisible());
    EXPECT_EQ(e.Text13.text(), "Mixture");
    EXPECT_EQ(e.Text14.text(), "9.999");
    EXPECT_FALSE(e.Command1.enabled());
    // Up to 15 components are possible. A valid count shows that many rows; rowNumbers counts from
    // 0, so index 1 is the second row.
    e.Text2.setText("16");
    e.Command3.click();
    EXPECT_EQ(messages().back(), " Input number of elements ");
    e.Text2.setText("2");
    e.Command3.click();
    EXPECT_TRUE(e.rowNumbers[1].visible());
    EXPECT_FALSE(e.rowNumbers[2].visible());
    e.rows().rowPick(1);
    EXPECT_EQ(messages().back(), " Select Element ");
    // The weight is queued before the row is picked, because rowPick asks for it at once. The
    // element must be selected before that too, or the pick is answered with a message, as just
    // above.
    auto pick = [&](const std::string& name, int row, const std::string& weight) {
        for (int i = 0; i < e.File1.listCount(); ++i)
            if (e.File1.list(i) == name)
                e.File1.setListIndex(i);
        rec.inputs->answers.push_back(weight);
        e.rows().rowPick(row);
    };
    pick("01_H.mut", 1, "11.1898");
    pick("08_O.mut", 2, "88.8102");
    EXPECT_EQ(rec.inputs->calls.back().prompt, " Input Weirht(%) ");
    e.Text1.setText("../x");
    e.Command1.click();
    EXPECT_EQ(messages().back(), " This file name cannot be used ");
    e.Text1.setText("New water");
    e.Command1.click();
    EXPECT_EQ(messages().back(), " Data saved ");
    EXPECT_EQ(rec.messages->calls.back().title, "New Data : mu_mix\\New water.muc3");
    EXPECT_TRUE(fs::exists(dir / "mu_mix" / "New water.muc3"));
    // Saving selects the new file but does not load it, so path and loaded table belong to
    // different materials until the next "OK".
    EXPECT_EQ(p.module.dataPath, "mu_mix\\New water.muc3");
    EXPECT_EQ(p.module.energy, before.energy) << "the loaded table stays as the windows show it";
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(p.form1->isVisible());
    EXPECT_EQ(p.form1->File2.listCount(), 2);

    // A component that lacks a reference energy: the error, the editor stays.
    p.form1->Command6.click();
    e.Text2.setText("1");
    e.Command3.click();
    pick("07_N.mut", 1, "100");
    e.Text1.setText("N");
    e.Command1.click();
    EXPECT_EQ(messages().back(), " There is an error in the input data ! ");
    EXPECT_EQ(rec.messages->calls.back().title, "Input Error");
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(fs::exists(dir / "mu_mix" / "N.muc3"));
}

#ifdef ORBEK_RESAMPLER
// The spline road with the real resampler on a delivered material: the request it reads and
// the result the dialog lists.
TEST_F(Viewer, SplineRoadWithTheResampler)
{
    fs::copy_file(fs::path(ORBEK_DATA_DIR) / "mu_mix" / "Water.muc2", dir / "mu_mix" / "Water.muc2");
    fs::copy_file(ORBEK_RESAMPLER, dir / "OrbekSub3");
    Sub2Program& p = start();
    p.form1->Option2.setValue(true);
    load("Water.muc2");
    p.form7->Command5.click();
    EqualIntervalDialog& d = *p.form5;
    d.Text4.setText("200.0");
    d.Option2.setValue(true);
    d.Command4.click();
    d.Command5.click();
    ASSERT_EQ(rec.starts->calls.size(), 1u);
    // The dialog's start was merely recorded, so the test runs the program itself in the current
    // directory, where the request lies. It must finish before "Check" looks for the result.
    ASSERT_EQ(std::system(("\"" + (dir / "OrbekSub3").string() + "\" > /dev/null").c_str()), 0);
    d.Command3.click();
    ASSERT_EQ(d.List1.listCount(), 399);
    EXPECT_EQ(d.List1.list(0), "1.000E+00   4.078E+03   4.065E+03   4.065E+03") << "the table's own 1 keV row";
    EXPECT_EQ(d.List1.list(398).substr(0, 9), "2.000E+02");
    // The energy takes 9 characters, and the first value with its three leading blanks the next
    // 12. 200 keV is point 398, since 1 + 398 * 0.5 = 200.
    EXPECT_EQ(d.List1.list(398).substr(9, 12), "   1.370E-01") << "200 keV is tabulated";
}
#endif

TEST_F(Viewer, EditorFirstStageMessagesAndCancel)
{
    Sub2Program& p = start();
    p.form1->Command6.click();
    CoefficientMaterialEditor& e = *p.form6;
    // The checks run in the order name, density, number of elements, and stop at the first
    // failure. A refused name or density is put back to its default, so the next click gets one
    // check further.
    e.Text13.setText("");
    e.Command3.click();
    EXPECT_EQ(messages().back(), " Input the material name ");
    EXPECT_EQ(e.Text13.text(), "Mixture");
    e.Text14.setText("0");
    e.Command3.click();
    EXPECT_EQ(messages().back(), " Density is incorrect ");
    EXPECT_EQ(e.Text14.text(), "9.999");
    e.Text2.setText("0.5");
    e.Command3.click();
    EXPECT_EQ(messages().back(), " Input number of elements ");
    EXPECT_FALSE(e.Command1.enabled());
    e.Text2.setText("3");
    e.Command3.click();
    EXPECT_TRUE(e.rowNumbers[2].visible());
    // Lowering the count has to hide the rows that the larger count had shown.
    e.Text2.setText("1");
    e.Command3.click();
    EXPECT_FALSE(e.rowNumbers[2].visible()) << "exactly rows 1..count";
    e.Text1.setText("");
    e.Text1.onKeyDown(forms::key::Enter, 0);
    EXPECT_EQ(messages().back(), "Input File name ");
    e.Command2.click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.rowNumbers[0].visible());
    EXPECT_TRUE(p.form1->isVisible());
}
