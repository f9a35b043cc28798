/*
 * Drives the viewer the way a user does, from start-up through picking, loading, deleting and
 * leaving, and checks both the windows and the data in program->module. A pick in a file list sets
 * DataPath and the title and density boxes; only Command2 then reads the whole table into the
 * module and fills the graph and value windows, so several tests look at the state between these
 * two steps. Messages, program starts and the program's end are caught by rec, so a test can end
 * the viewer and go on. An answer to a question has to be queued before the click that asks it.
 */
#include <cstring>

#include <QApplication>
#include <QTest>

#include "sub1_fixture.h"

namespace xsec {
namespace {

using test::Sub1Test;
using test::writeBytes;
namespace fs = std::filesystem;

// Each case damages one part of a complete installation, so a failure points to that part alone.
// The notice is form9; the main window stays hidden and no message box appears beside it.
TEST_F(Sub1Test, StartUpFailuresShowOnlyTheNotice)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
    } cases[] = {
        {"no Start.dat", [](const fs::path& d) { fs::remove(d / "Start.dat"); }},
        {"empty Start.dat", [](const fs::path& d) { writeBytes(d / "Start.dat", ""); }},
        {"no user file", [](const fs::path& d) { fs::remove(d / "ele" / "User.txt"); }},
        {"empty user file", [](const fs::path& d) { writeBytes(d / "ele" / "User.txt", ""); }},
        {"no mix folder", [](const fs::path& d) { fs::remove_all(d / "mix"); }},
    };
    // Every pass rebuilds the installation from nothing, because install() copies Small.mix3
    // without leave to overwrite and would throw on a second call in the same folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the contents are removed: dir itself is the current folder of the process and has
        // to stay.
        for (const auto& entry : fs::directory_iterator(dir))
            fs::remove_all(entry.path());
        fs::create_directories(dir / "ele");
        fs::create_directories(dir / "mix");
        install();
        // The damage comes after install(), which would put the file back, and before start(),
        // which looks for it.
        c.breakIt(dir);
        rec->ends->count = 0;
        start();
        EXPECT_TRUE(program->form9->isVisible());
        EXPECT_FALSE(main().isVisible());
        EXPECT_TRUE(rec->messages->calls.empty());
        program->form9->Command1.click();
        // The recorder counts the end instead of leaving the process, so the same notice can be
        // ended a second time below and the count goes from 1 to 2.
        EXPECT_EQ(rec->ends->count, 1);
        program->form9->Form_Unload(); // the frame's close box ends it too
        EXPECT_EQ(rec->ends->count, 2);
        // The program goes before the next pass deletes the files under it, and before start()
        // builds another one.
        program.reset();
    }
}

// The user line contains commas on purpose: the caption has to show the whole line behind two
// blanks, not just the part up to the first comma.
TEST_F(Sub1Test, StartUpShowsTheUserAndOthersWithNothingSelected)
{
    install("Smith, John, Dr.");
    start();
    // created() is asked first, so the form is reached only if start-up has made it; a form that
    // was never made counts as not visible.
    EXPECT_FALSE(program->form9.created() && program->form9->isVisible());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().caption(), "  Smith, John, Dr.");
    EXPECT_TRUE(main().Option3.value());
    EXPECT_EQ(main().File2.pattern(), "*.mix3");
    // Small.mix3 and Water.mix3 match the pattern that goes with Option3; Tissue.mix1 is in the
    // same folder but is filtered out.
    ASSERT_EQ(main().File2.listCount(), 2);
    EXPECT_EQ(main().File1.listCount(), 1); // User.txt is not listed
    EXPECT_TRUE(program->module.DataPath.empty());
    // Nothing is loaded yet, so there is nothing to look up: the boxes are empty and locked until
    // Command2 has read a table.
    for (forms::TextBox* t : values().boxes()) {
        EXPECT_EQ(t->text(), "");
        EXPECT_FALSE(t->enabled());
    }
    for (forms::Label* l : values().valueLabels())
        EXPECT_FALSE(l->enabled());
    EXPECT_FALSE(values().isVisible());
    EXPECT_FALSE(program->form3->isVisible());
    EXPECT_EQ(program->module.EnlargedViewInUse, 0);
}

// Follows one material through both steps: the pick alone fills DataPath and the two text boxes,
// and Return then loads the table.
TEST_F(Sub1Test, ListClickShowsTitleAndDensityAndEnterLoads)
{
    install();
    start();
    // Qt gives keyboard focus only within the active window; without this line the focus check and
    // the key click below would have no widget to work on.
    QApplication::setActiveWindow(main().widget());
    pick(main().File1, "82_Pb.ele");
    EXPECT_EQ(program->module.DataPath, "ele\\82_Pb.ele");
    EXPECT_EQ(main().Text1.text(), "Lead");
    EXPECT_EQ(main().Text2.text(), "11.350");
    pick(main().File2, "Water.mix3");
    EXPECT_EQ(program->module.DataPath, "mix\\Water.mix3");
    // The file holds the density as "1."; the box shows it with three decimals.
    EXPECT_EQ(main().Text2.text(), "1.000");
    // The list click moves the focus to Command2, which is what lets Return load the material
    // without a further mouse click.
    ASSERT_TRUE(main().Command2.hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(program->module.MaterialTitle, "Water");
    EXPECT_EQ(values().caption(), " Water   Density = 1.000 [g/cm3]");
    EXPECT_EQ(graphs().caption(), " Water   Density = 1.000 [g/cm3]");
    EXPECT_TRUE(graphs().isVisible());
    EXPECT_TRUE(values().isVisible());
    EXPECT_EQ(values().List1.listCount(), 40);
    // DataLines counts from 1 and the list from 0, so list row 0 belongs to DataLines[1]. The list
    // puts one blank before the stored text.
    EXPECT_EQ(values().List1.list(0), " " + program->module.DataLines[1]);
    for (forms::TextBox* t : values().boxes())
        EXPECT_TRUE(t->enabled());
}

// The pick lives in DataPath, not in the list's selection. Changing the category swaps the list's
// contents, yet Command2 and Command3 still act on Small.mix3, which the list no longer shows.
TEST_F(Sub1Test, CategorySwitchKeepsThePick)
{
    install();
    start();
    pick(main().File2, "Small.mix3");
    main().Option1.setValue(true);
    EXPECT_EQ(main().File2.pattern(), "*.mix1");
    ASSERT_EQ(main().File2.listCount(), 1);
    EXPECT_EQ(main().File2.list(0), "Tissue.mix1");
    EXPECT_EQ(program->module.DataPath, "mix\\Small.mix3");
    EXPECT_EQ(main().Text1.text(), "Small, test");
    main().Command2.click();
    // Six points are Small.mix3's; Tissue.mix1, the only file now listed, has 30 rows.
    EXPECT_EQ(program->module.PointCount, 6);
    EXPECT_EQ(graphs().caption(), " Small, test   Density = 0.500 [g/cm3]");
    rec->messages->answers.push_back(forms::MsgResult::Cancel);
    main().Command3.click();
    // The question names the file from the kept pick. Cancel was queued, so nothing is deleted.
    EXPECT_EQ(messages().back(), " really erase Small.mix3 ? ");
}

// Loads the longest table allowed, 150 rows, and then one of 6. The list has to shrink to 6, while
// the module's cells beyond the new count are left as they were.
TEST_F(Sub1Test, RowListHoldsEveryRowAsStored)
{
    install();
    test::writeBytes(dir / "mix" / "Big.mix3", test::materialFile("Big", "2.", 150));
    start();
    loadMaterial("Big.mix3");
    EXPECT_EQ(values().List1.listCount(), 150);
    EXPECT_EQ(program->module.PointCount, 150);
    loadMaterial("Small.mix3");
    ASSERT_EQ(values().List1.listCount(), 6);
    // The sixth row ends in text after its numbers; the list shows the line as it stands in the
    // file, not one put together again from the parsed values.
    EXPECT_EQ(values().List1.list(5),
              " 1.000E+03 1.000E-04 1.000E-03 1.000E-06 1.000E-02 1.000E-02 extra text");
    // The cells above row 6 keep the longer material's rows.
    const std::string big = test::materialFile("Big", "2.", 150);
    std::size_t at = 0;
    // Skips nine line ends, the 3 header lines and rows 1 to 6, so that at stands on the first
    // character of row 7. Adding 2 steps over the line end itself.
    for (int line = 0; line < 3 + 6; ++line)
        at = big.find("\r\n", at) + 2;
    // Cell 7 is the first one that the 6-row material does not overwrite.
    EXPECT_EQ(program->module.DataLines[7], big.substr(at, big.find("\r\n", at) - at));
}

TEST_F(Sub1Test, OkBeforeAPick)
{
    install();
    start();
    main().Command2.click();
    ASSERT_EQ(messages(), std::vector<std::string>{"Select material "});
    EXPECT_EQ(rec->messages->calls[0].icon, forms::MsgIcon::Exclamation);
    // The title is the one the fixture's SetUp sets for the whole program.
    EXPECT_EQ(rec->messages->calls[0].title, "OrbekSub1");
    EXPECT_FALSE(program->form2.created() && graphs().isVisible());
    EXPECT_FALSE(values().isVisible());
}

// Goes through the three outcomes of Command3 in turn: an element is refused without a question,
// Cancel leaves everything in place, and Ok removes the file and clears the pick. Lead stays
// loaded throughout, so the loaded data can be told apart from the picked file.
TEST_F(Sub1Test, DeleteRefusesElementsAsksForMaterials)
{
    install();
    start();
    load("82_Pb.ele");
    main().Command3.click();
    EXPECT_EQ(messages().back(), " This file cannot be deleted ");
    EXPECT_TRUE(fs::exists(dir / "ele" / "82_Pb.ele"));

    pick(main().File2, "Water.mix3");
    rec->messages->answers.push_back(forms::MsgResult::Cancel);
    main().Command3.click();
    EXPECT_EQ(rec->messages->calls.back().buttons, forms::MsgButtons::OkCancel);
    EXPECT_EQ(rec->messages->calls.back().icon, forms::MsgIcon::None);
    EXPECT_TRUE(fs::exists(dir / "mix" / "Water.mix3"));
    EXPECT_EQ(program->module.DataPath, "mix\\Water.mix3");
    // Water was picked but never loaded, so the open graph still belongs to lead, and a cancelled
    // deletion leaves it open.
    EXPECT_TRUE(graphs().isVisible());

    // The enlarged view is opened by hand, because otherwise its being hidden after the deletion
    // would prove nothing.
    program->form3->show();
    rec->messages->answers.push_back(forms::MsgResult::Ok);
    main().Command3.click();
    EXPECT_EQ(messages().back(), " really erase Water.mix3 ? ");
    EXPECT_FALSE(fs::exists(dir / "mix" / "Water.mix3"));
    // Small.mix3 is the one *.mix3 file left.
    EXPECT_EQ(main().File2.listCount(), 1);
    EXPECT_EQ(main().Text1.text(), "");
    EXPECT_EQ(main().Text2.text(), "");
    EXPECT_FALSE(graphs().isVisible());
    EXPECT_FALSE(values().isVisible());
    EXPECT_FALSE(program->form3->isVisible());
    EXPECT_EQ(program->module.MaterialTitle, "Lead"); // the loaded data stay
    // After the deletion Command2 behaves as it does before a first pick: the old path must not be
    // kept, since its file is gone.
    main().Command2.click();
    EXPECT_EQ(messages().back(), "Select material ");
}

TEST_F(Sub1Test, DeleteThatFailsChangesNothing)
{
    install();
    start();
    pick(main().File2, "Water.mix3");
    // The file disappears after the click, so the list and DataPath still name it when the
    // deletion is tried.
    fs::remove(dir / "mix" / "Water.mix3");
    main().Command3.click();
    EXPECT_EQ(messages().back(), " The file could not be deleted ");
    EXPECT_EQ(program->module.DataPath, "mix\\Water.mix3");
    EXPECT_EQ(main().File2.listCount(), 1); // refreshed
}

// Both ways out have to run the same steps, and run them once: closing the window must not start
// the menu a second time. Pass 0 uses the button, pass 1 the window's close box.
TEST_F(Sub1Test, ExitAndCloseBoxStartTheMenuOnceAndEnd)
{
    // Once is enough for all three starts, since leaving the viewer changes no files.
    install();
    for (int closeBox = 0; closeBox < 2; ++closeBox) {
        start();
        rec->starts->calls.clear();
        rec->ends->count = 0;
        if (closeBox)
            main().widget()->close();
        else
            main().Command1.click();
        ASSERT_EQ(rec->starts->calls.size(), 1u);
        EXPECT_EQ(rec->starts->calls[0].name, "OrbekMenu.exe");
        EXPECT_EQ(rec->starts->calls[0].style, forms::WindowStyle::Normal);
        EXPECT_EQ(rec->ends->count, 1);
        program.reset();
    }
    // A menu that cannot be started is ignored; the viewer ends all the same.
    start();
    // The start recorder refuses this name from here on, which stands for a menu program that
    // cannot be run.
    rec->starts->failing.insert("OrbekMenu.exe");
    rec->ends->count = 0;
    main().Command1.click();
    EXPECT_EQ(rec->ends->count, 1);
    EXPECT_TRUE(rec->messages->calls.empty());
}

TEST_F(Sub1Test, CreateNewDataHidesTheViewerButNotTheEnlargedView)
{
    install();
    start();
    load("82_Pb.ele");
    graphs().Command1.click();
    ASSERT_TRUE(program->form3->isVisible());
    // Searches Qt's own list of top-level widgets, which holds only windows that exist. Asking in
    // this way cannot create the window whose absence or presence is being tested; nullptr means
    // it has not been made.
    auto window = [](const char* name) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                return w;
        return nullptr;
    };
    // Start-up made both editors, hidden; the chooser comes with "Create New Data".
    ASSERT_NE(window("Form4"), nullptr);
    ASSERT_NE(window("Form6"), nullptr);
    EXPECT_FALSE(window("Form4")->isVisible());
    main().Command4.click();
    ASSERT_NE(window("Form5"), nullptr);
    EXPECT_TRUE(window("Form5")->isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(graphs().isVisible());
    EXPECT_FALSE(values().isVisible());
    // The enlarged view is left out of the hiding: it stays open while the other three viewer
    // windows go.
    EXPECT_TRUE(program->form3->isVisible());
}

// Compares the doubles by their bytes, which is stricter than ==: 0.0 and -0.0 differ, and a NaN
// equals itself if its bits match. The arrays are compared over their full length, so a change in
// a cell beyond PointCount is noticed too.
bool sameBits(const CrossSectionModule& a, const CrossSectionModule& b)
{
    auto same = [](const RowArray& x, const RowArray& y) {
        // Reads as many elements from y as x has, so both arrays need the same length.
        return std::memcmp(x.data(), y.data(), sizeof(double) * x.size()) == 0;
    };
    return a.DataPath == b.DataPath && a.MaterialTitle == b.MaterialTitle &&
           a.PointCount == b.PointCount && a.DataLines == b.DataLines && same(a.Energy, b.Energy) &&
           same(a.CoherentCs, b.CoherentCs) && same(a.IncoherentCs, b.IncoherentCs) &&
           same(a.PhotoelectricCs, b.PhotoelectricCs) && same(a.PairNuclearCs, b.PairNuclearCs) &&
           same(a.PairElectronCs, b.PairElectronCs) && same(a.TotalCs, b.TotalCs) &&
           same(a.CoherentFraction, b.CoherentFraction) &&
           same(a.IncoherentFraction, b.IncoherentFraction) &&
           same(a.PhotoelectricFraction, b.PhotoelectricFraction) &&
           same(a.PairNuclearFraction, b.PairNuclearFraction) &&
           same(a.PairElectronFraction, b.PairElectronFraction) &&
           std::memcmp(&a.TotalMin, &b.TotalMin, sizeof(double)) == 0 &&
           std::memcmp(&a.TotalMax, &b.TotalMax, sizeof(double)) == 0 &&
           a.EnlargedViewInUse == b.EnlargedViewInUse;
}

// A table that is refused must leave no trace: the module, the row list, the typed look-up value,
// the caption and the drawing all stay lead's. This holds only if the file is read and checked
// completely before anything is stored.
TEST_F(Sub1Test, BadFilesLeaveEverythingAsItWas)
{
    // A row that is valid in itself; the zeros in its last two columns are allowed. The entries
    // that use it are therefore refused for their row count alone. The last three entries have a
    // zero where none is accepted: in the first column, in the third, and in all columns after the
    // first.
    const std::string row = "1.000E-03 1.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n";
    const std::string bad[] = {
        "Bad\r\n1\r\n3\r\n" + row + row,                 // ends before row N
        "Bad\r\n1\r\n0\r\n" + row,                       // N = 0
        "Bad\r\n1\r\n151\r\n" + row,                     // N above 150
        "Bad\r\n1\r\n2.5\r\n" + row + row + row,         // N not whole
        "Bad\r\n1\r\n1\r\n0.000E+00 1.000E+00 1.000E-02 1.000E+03 0.000E+00 0.000E+00\r\n",
        "Bad\r\n1\r\n1\r\n1.000E-03 1.000E+00 0.000E+00 1.000E+03 0.000E+00 0.000E+00\r\n",
        "Bad\r\n1\r\n1\r\n1.000E-03 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00\r\n",
    };
    install();
    start();
    load("82_Pb.ele");
    // A full copy, taken once lead is loaded, is what each bad file is measured against.
    const CrossSectionModule before = program->module;
    const std::string caption = graphs().caption();
    const std::vector<forms::DrawOp> ops = graphs().Picture1.drawnOps();
    // A typed value that a successful load could replace; it has to survive every refusal.
    values().Text3.setText("1");
    for (const std::string& bytes : bad) {
        SCOPED_TRACE(bytes);
        writeBytes(dir / "mix" / "Bad.mix3", bytes);
        // The list does not see a file written behind its back until it is refreshed, and pick()
        // needs the row.
        main().File2.refresh();
        pick(main().File2, "Bad.mix3");
        main().Command2.click();
        EXPECT_EQ(messages().back(), " This file cannot be read ");
        CrossSectionModule now = program->module;
        now.DataPath = before.DataPath; // the pick itself is the list click's
        EXPECT_TRUE(sameBits(now, before));
        // Lead's table has 102 rows.
        EXPECT_EQ(values().List1.listCount(), 102);
        EXPECT_EQ(values().Text3.text(), "1");
        EXPECT_EQ(graphs().caption(), caption);
        EXPECT_EQ(graphs().Picture1.drawnOps().size(), ops.size());
    }
    // Missing after the pick.
    pick(main().File2, "Water.mix3");
    fs::remove(dir / "mix" / "Water.mix3");
    main().Command2.click();
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    EXPECT_EQ(program->module.MaterialTitle, "Lead");
}

// The file ends after its title, so the click finds no density. The earlier pick of lead is
// dropped as well: DataPath becomes empty instead of keeping a file that the text boxes no longer
// describe.
TEST_F(Sub1Test, ListClickOnAnUnreadableHeaderSelectsNothing)
{
    install();
    writeBytes(dir / "mix" / "Cut.mix3", "Only a title\r\n");
    start();
    pick(main().File1, "82_Pb.ele");
    pick(main().File2, "Cut.mix3");
    EXPECT_EQ(messages().back(), " This file cannot be read ");
    EXPECT_TRUE(program->module.DataPath.empty());
    EXPECT_EQ(main().Text1.text(), "");
    EXPECT_EQ(main().Text2.text(), "");
}

} // namespace
} // namespace xsec
