// The chooser and the two editors, headless, with recorded message and input boxes, in a
// temporary working folder that holds ele/ (small fixtures) and mix/.
#include "material_editor/editor_windows.h"

#include "common/text_reader.h"
#include "forms/testing.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace editor;
using forms::MsgIcon;

namespace {

// Holds the ele/ folder copied for each test and golden/water.mix3, the bytes that saved water
// must equal.
const fs::path Fixtures = ORBEK_EDITOR_FIXTURES;

// Stands in for the main window. It logs what the editors ask of it in call order, so a test can
// check both that something happened and when.
class FakeHost : public CrossSectionEditorHost {
public:
    xsec::CrossSectionModule& module() override { return data; }
    void showMainWindow() override { calls.push_back("show"); }
    // Lists mix/ in the category the main window shows, as its material list would.
    void refreshMaterialList() override
    {
        // Logged before the listing. The path "mix" is relative, so this depends on SetUp having
        // made the temporary folder the current one.
        calls.push_back("refresh");
        listed.clear();
        for (const auto& e : fs::directory_iterator("mix"))
            if (e.path().extension() == shownExtension)
                listed.push_back(e.path().filename().string());
    }

    xsec::CrossSectionModule data;
    std::vector<std::string> calls;
    // A test that saves in another category must change this first, or the new file will not be
    // listed.
    std::string shownExtension = ".mix3";
    std::vector<std::string> listed;
};

// Gives each test a working folder, a host and a material editor of its own. Tests press the
// controls directly, then look at the shared input, the recorded boxes, the host's log and the
// files in mix/.
class Editors : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id separates parallel runs and the counter separates tests within one run,
        // so no two fixtures share a folder.
        static int counter = 0;
        saved = fs::current_path();
        dir = fs::temp_directory_path() / ("orbek_editors_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir / "mix");
        fs::copy(Fixtures / "ele", dir / "ele");
        // The current folder is changed before the editor is built, because "ele" below and "mix"
        // in the host are relative paths.
        fs::current_path(dir);
        me = std::make_unique<MaterialEditor>(host);
        me->setElementFolder("ele");
    }
    void TearDown() override
    {
        // The editor goes first, while its folder still exists. The old current folder is then
        // restored before the temporary one is deleted, so the process is not left standing in a
        // removed folder.
        me.reset();
        fs::current_path(saved);
        fs::remove_all(dir);
    }

    // The way into the editor's internals: its windows and the input record that both editors
    // write to.
    MaterialEditor::Impl& s() { return me->impl(); }
    CompoundEditor& compound() { return *s().compound; }
    MixtureEditor& mixture() { return *s().mixture; }
    NewMaterialChooser& chooser() { return *s().chooser; }

    static void select(forms::FileListBox& list, const std::string& name)
    {
        // Picks by name, so tests do not depend on list positions. FAIL returns only from this
        // helper: the test is marked failed but its caller carries on.
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i) == name)
                return list.setListIndex(i);
        FAIL() << name << " not listed";
    }
    std::vector<std::string> texts()
    {
        // Texts of the recorded message boxes, oldest first. Comparing the whole vector also
        // proves that no further message appeared.
        std::vector<std::string> t;
        for (const auto& c : rec.messages->calls)
            t.push_back(c.text);
        return t;
    }
    // Name, density and number typed, first stage passed.
    void firstStage(EditorWindow& w, const std::string& number, const std::string& name = "Water",
                    const std::string& density = "1")
    {
        // Text13 is the name, Text14 the density and Text2 the number of components; Command3
        // checks them and shows the rows. The result is not checked here, so tests can also pass
        // input that is refused.
        w.Text13.setText(name);
        w.Text14.setText(density);
        w.Text2.setText(number);
        w.Command3.click();
    }
    // Element picked for row r and its amount answered.
    void enter(EditorWindow& w, int r, const std::string& element, const std::string& amount)
    {
        select(w.File1, element);
        // The answer must be queued before the pick, because the input box is asked for while
        // rowPick runs.
        rec.inputs->answers.push_back(amount);
        w.rows().rowPick(r);
    }
    bool rowVisible(EditorWindow& w, int r)
    {
        const ComponentRowControls& c = w.rows().row(r);
        // The three controls of a row must appear and disappear together; a row shown only in part
        // fails here whatever the caller expected.
        EXPECT_EQ(c.number->visible(), c.element->visible());
        EXPECT_EQ(c.number->visible(), c.amount->visible());
        return c.number->visible();
    }
    // From the chooser to the save of water as "Water" in a category.
    void saveWater(EditorWindow& w, forms::CommandButton& road, const std::string& h, const std::string& o,
                   forms::OptionButton& category)
    {
        me->showChooser();
        road.click();
        firstStage(w, "2");
        enter(w, 1, "01_H.ele", h);
        enter(w, 2, "08_O.ele", o);
        // File name and category are set after the chooser has opened the editor, since opening it
        // empties the file name.
        w.Text1.setText("Water");
        category.setValue(true);
        w.Command1.click();
    }
    std::string file(const std::string& name) { return orbek::readFileBytes(dir / "mix" / name); }

    // Declared before the editor, so the recorded boxes are in place before it is built and
    // outlive it when the members are destroyed.
    forms::testing::RecordingServices rec;
    FakeHost host;
    std::unique_ptr<MaterialEditor> me;
    fs::path saved, dir;
};

TEST_F(Editors, StartUpCreatesBothEditorsHiddenWithTheirElementLists)
{
    EXPECT_TRUE(s().compound.created());
    EXPECT_TRUE(s().mixture.created());
    EXPECT_FALSE(s().chooser.created());
    // The casts give both pointers the base type, which the braced list needs to hold two
    // different windows.
    for (EditorWindow* w : {static_cast<EditorWindow*>(&compound()), static_cast<EditorWindow*>(&mixture())}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Text1.text(), ""); // the design's "NewData" is emptied by the load
        ASSERT_EQ(w->File1.listCount(), 3);
        EXPECT_EQ(w->File1.list(0), "01_H.ele");
        // Option3 is the category chosen at the start, and saving with it gives a .mix3 file.
        // Saving itself stays disabled until a first stage has passed.
        EXPECT_TRUE(w->Option3.value());
        EXPECT_FALSE(w->Command1.enabled());
        for (int r = 1; r <= w->rows().rowCount(); ++r)
            EXPECT_FALSE(rowVisible(*w, r));
    }
    EXPECT_EQ(compound().caption(), "New chemical compound");
    EXPECT_EQ(mixture().caption(), "New mixture medium");
    EXPECT_EQ(compound().rows().rowCount(), 5);
    EXPECT_EQ(mixture().rows().rowCount(), 15);
    EXPECT_EQ(mixture().Label23.caption(), "15");
}

TEST_F(Editors, ChooserRoads)
{
    me->showChooser();
    EXPECT_TRUE(chooser().isVisible());
    EXPECT_EQ(chooser().caption(), "New Data");

    chooser().Command1.click();
    EXPECT_TRUE(compound().isVisible());
    EXPECT_FALSE(chooser().isVisible());
    compound().Command2.click();
    // Opening the editor logs nothing with the host; the single "show" comes from Cancel.
    EXPECT_EQ(host.calls, std::vector<std::string>{"show"});

    me->showChooser();
    chooser().Command2.click();
    EXPECT_TRUE(mixture().isVisible());
    EXPECT_FALSE(chooser().isVisible());
    mixture().onUnload(); // the close box is Cancel
    EXPECT_FALSE(mixture().isVisible());

    me->showChooser();
    chooser().Command3.click();
    EXPECT_FALSE(chooser().isVisible());
    me->showChooser();
    chooser().onUnload();
    EXPECT_FALSE(chooser().isVisible());
    // One "show" for each way out: compound Cancel, mixture close box, chooser Cancel and chooser
    // close box. None of them refreshes the list, as nothing was saved.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show", "show", "show", "show"}));
    EXPECT_TRUE(rec.messages->calls.empty());
}

TEST_F(Editors, ChooserResetsTheEditorAfterAnEarlierEntry)
{
    for (bool mix : {false, true}) {
        EditorWindow& w = mix ? static_cast<EditorWindow&>(mixture()) : compound();
        me->showChooser();
        (mix ? chooser().Command2 : chooser().Command1).click();
        // Fills the editor and leaves it by Cancel, so the second opening has old rows, amounts
        // and a file name to clear.
        firstStage(w, "2");
        enter(w, 1, "01_H.ele", "2");
        enter(w, 2, "08_O.ele", "1");
        w.Text1.setText("Old");
        w.Option2.setValue(true);
        w.Command2.click();

        me->showChooser();
        (mix ? chooser().Command2 : chooser().Command1).click();
        EXPECT_EQ(w.Text13.text(), mix ? "Mixture" : "Chemical compound");
        EXPECT_EQ(w.Text14.text(), "9.999");
        EXPECT_EQ(w.Text2.text(), "");
        EXPECT_EQ(w.Text1.text(), "");
        for (int r = 1; r <= w.rows().rowCount(); ++r) {
            EXPECT_EQ(w.rows().row(r).element->text(), "");
            EXPECT_EQ(w.rows().row(r).amount->text(), "");
            EXPECT_FALSE(rowVisible(w, r));
        }
        EXPECT_FALSE(w.Command1.enabled());
        EXPECT_TRUE(w.Option2.value()); // the category is kept
        // The stored input must be emptied along with the boxes; otherwise an element the user can
        // no longer see could end up in the next material.
        EXPECT_EQ(s().input.components.files[1], "");
        EXPECT_EQ(s().input.components.amounts[1], 0.0);
        w.Command2.click();
    }
}

TEST_F(Editors, FirstStageMessagesAndResets)
{
    struct Case {
        std::string name, density, number, message;
    };
    // The first case has all three fields wrong and expects only the name message, which fixes the
    // order of checks: name, density, number. 1e999 is beyond the range of a double, and 0.0000004
    // is refused although it is above zero. A number of 0.5 is below one component, and 6 is above
    // the compound's five rows.
    const std::vector<Case> compoundCases = {
        {"", "abc", "0", " Input the Name "},
        {"W", "0", "2", " Inappropriate density input "},
        {"W", "-1", "2", " Inappropriate density input "},
        {"W", "abc", "2", " Inappropriate density input "},
        {"W", "1e999", "2", " Inappropriate density input "},
        {"W", "0.0000004", "2", " Inappropriate density input "},
        {"W", "1", "0", " Input the number of element "},
        {"W", "1", "", " Input the number of element "},
        {"W", "1", "-1", " Input the number of element "},
        {"W", "1", "0.5", " Input the number of element "},
        {"W", "1", "6", " Input the number of element "},
        {"W", "1", "1e999", " Input the number of element "},
    };
    for (bool mix : {false, true}) {
        EditorWindow& w = mix ? static_cast<EditorWindow&>(mixture()) : compound();
        w.reset();
        // A known earlier count, so the check below can tell that a refused number left it alone.
        s().input.ComponentCount = 3;
        std::vector<Case> cases = compoundCases;
        // Index 10 is the "too many" case. Six components are fine in a mixture, which has 15
        // rows, so 16 takes its place. Adding a case before it means changing this index.
        if (mix)
            cases[10].number = "16";
        for (const Case& c : cases) {
            rec.messages->calls.clear();
            firstStage(w, c.number, c.name, c.density);
            ASSERT_EQ(texts(), std::vector<std::string>{c.message}) << c.name << "/" << c.density << "/" << c.number;
            EXPECT_EQ(rec.messages->calls[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(rec.messages->calls[0].title, forms::programTitle());
            // A refused name or density goes back to its default, while a refused number stays as
            // typed.
            if (c.message == " Input the Name ")
                EXPECT_EQ(w.Text13.text(), mix ? "Mixture" : "Chemical compound");
            else if (c.message == " Inappropriate density input ")
                EXPECT_EQ(w.Text14.text(), "9.999");
            else
                EXPECT_EQ(w.Text2.text(), c.number);
            EXPECT_EQ(s().input.ComponentCount, 3) << "a refused count is not stored";
            EXPECT_FALSE(w.Command1.enabled());
            EXPECT_FALSE(rowVisible(w, 1));
        }
    }
}

TEST_F(Editors, FirstStageShowsExactlyTheCountedRows)
{
    rec.messages->calls.clear();
    EditorWindow& c = compound();
    // A fraction is accepted and stored unrounded: with 2.5, rows 1 and 2 appear and row 3 does
    // not. The density ".5" needs no leading zero.
    firstStage(c, "2.5", "W", ".5");
    EXPECT_EQ(s().input.ComponentCount, 2.5);
    EXPECT_TRUE(rowVisible(c, 2));
    EXPECT_FALSE(rowVisible(c, 3));
    EXPECT_TRUE(c.Command1.enabled());
    // The density is read from its leading digits, so "2abc" passes as 2.
    firstStage(c, "5", "W", "2abc");
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(rowVisible(c, r));
    // Going from 5 down to 3 must hide rows 4 and 5 again, not just show the first three.
    firstStage(c, "3");
    EXPECT_TRUE(rowVisible(c, 3));
    EXPECT_FALSE(rowVisible(c, 4));
    EXPECT_FALSE(rowVisible(c, 5));
    // A refused count afterwards leaves the save enabled from the passed one.
    firstStage(c, "9");
    EXPECT_TRUE(c.Command1.enabled());
    EXPECT_EQ(s().input.ComponentCount, 3);

    firstStage(mixture(), "15");
    for (int r = 1; r <= 15; ++r)
        EXPECT_TRUE(rowVisible(mixture(), r));
    // Only the 9 was refused in the whole test; each other count passed without a message.
    EXPECT_EQ(texts(), std::vector<std::string>{" Input the number of element "});
}

TEST_F(Editors, RowPickWithoutASelectedElement)
{
    for (EditorWindow* w : {static_cast<EditorWindow*>(&compound()), static_cast<EditorWindow*>(&mixture())}) {
        rec.messages->calls.clear();
        // Row 1 gets known contents, set again for each window because both share one input
        // record. The pick must leave the element box, the stored file and the amount as they are.
        s().input.components.files[1] = "08_O.ele";
        s().input.components.amounts[1] = 4;
        w->Text3.setText("08_O.ele");
        w->Label8.onClick();
        ASSERT_EQ(texts(), std::vector<std::string>{" Select a element "});
        EXPECT_EQ(rec.messages->calls[0].icon, MsgIcon::Exclamation);
        // The missing selection is reported before any amount is asked for.
        EXPECT_TRUE(rec.inputs->calls.empty());
        EXPECT_EQ(w->Text3.text(), "08_O.ele");
        EXPECT_EQ(s().input.components.files[1], "08_O.ele");
        EXPECT_EQ(s().input.components.amounts[1], 4);
    }
}

TEST_F(Editors, CountEntry)
{
    CompoundEditor& w = compound();
    firstStage(w, "3");
    select(w.File1, "08_O.ele");
    // Text10 is the amount box of row 3. Its current text must turn up as the default answer of
    // the input box.
    w.Text10.setText("7");
    rec.inputs->answers.push_back(std::string("2"));
    w.Label10.onClick();
    ASSERT_EQ(rec.inputs->calls.size(), 1u);
    EXPECT_EQ(rec.inputs->calls[0].prompt, " Input the number of element ");
    EXPECT_EQ(rec.inputs->calls[0].title, forms::programTitle());
    EXPECT_EQ(rec.inputs->calls[0].defaultText, "7");
    EXPECT_EQ(w.Text5.text(), "08_O.ele");
    EXPECT_EQ(w.Text10.text(), "2");
    // Row 3 is stored at index 3, as slots count from 1.
    EXPECT_EQ(s().input.components.files[3], "08_O.ele");
    EXPECT_EQ(s().input.components.amounts[3], 2);

    struct Case {
        std::optional<std::string> answer;
        std::string shown;
        double stored;
        bool refused;
    };
    // The cases run in order on one row. A refused answer still appears in the box, but the stored
    // amount stays at the last accepted 2.5 until "3" replaces it. Cancel (nullopt) is refused too
    // and leaves the box empty.
    for (const Case& c : {Case{"2.5", "2.5", 2.5, false}, Case{"0", "0", 2.5, true}, Case{"-1", "-1", 2.5, true},
                          Case{"abc", "abc", 2.5, true}, Case{std::nullopt, "", 2.5, true},
                          Case{"1e999", "1e999", 2.5, true}, Case{"3", "3", 3, false}}) {
        rec.messages->calls.clear();
        rec.inputs->answers.push_back(c.answer);
        w.Text10.onClick(); // the amount box alone asks again
        EXPECT_EQ(w.Text10.text(), c.shown);
        EXPECT_EQ(s().input.components.amounts[3], c.stored) << c.shown;
        EXPECT_EQ(texts(), c.refused ? std::vector<std::string>{" Incorrect input value "} : std::vector<std::string>{});
    }
    // The compound's element box picks like its number; a refused count keeps the new element.
    select(w.File1, "01_H.ele");
    rec.inputs->answers.push_back(std::nullopt);
    w.Text5.onClick();
    EXPECT_EQ(s().input.components.files[3], "01_H.ele");
    EXPECT_EQ(w.Text5.text(), "01_H.ele");
    // Still 3 from the last accepted answer: the element and the amount are stored separately, so
    // cancelling the amount does not undo the element.
    EXPECT_EQ(s().input.components.amounts[3], 3);
}

TEST_F(Editors, WeightEntry)
{
    MixtureEditor& w = mixture();
    firstStage(w, "15");
    struct Case {
        std::optional<std::string> answer;
        std::string shown;
        double stored;
    };
    // The amount box asks without any element selected.
    rec.inputs->answers.push_back(std::string("7"));
    // Text9 is the amount box of row 2. It stores the 7 while the row's element stays empty.
    w.Text9.onClick();
    EXPECT_EQ(s().input.components.amounts[2], 7);
    EXPECT_EQ(s().input.components.files[2], "");
    enter(w, 1, "01_H.ele", "12.5");
    EXPECT_EQ(rec.inputs->calls.back().prompt, " Enter the weight ");
    EXPECT_EQ(s().input.components.amounts[1], 12.5);
    // Weights are checked less strictly than the compound's counts: -3 and 0 are stored, "abc" and
    // Cancel give 0, and "40 %" gives its leading number 40, all without a message.
    for (const Case& c : {Case{"-3", "-3", -3}, Case{"0", "0", 0}, Case{"abc", "abc", 0}, Case{std::nullopt, "", 0},
                          Case{"40 %", "40 %", 40}}) {
        rec.inputs->answers.push_back(c.answer);
        w.Text8.onClick();
        EXPECT_EQ(w.Text8.text(), c.shown);
        EXPECT_EQ(s().input.components.amounts[1], c.stored) << c.shown;
    }
    EXPECT_TRUE(rec.messages->calls.empty());
    // Only a number too large for a double is refused here, and the stored 40 stays.
    rec.inputs->answers.push_back(std::string("1e999"));
    w.Text8.onClick();
    EXPECT_EQ(texts(), std::vector<std::string>{" Incorrect input value "});
    EXPECT_EQ(s().input.components.amounts[1], 40);

    // The mixture's element box does nothing; row 15 writes index 15.
    const std::size_t asked = rec.inputs->calls.size();
    EXPECT_FALSE(static_cast<bool>(w.Text3.onClick));
    enter(w, 15, "13_Al.ele", "5");
    EXPECT_EQ(rec.inputs->calls.size(), asked + 1);
    EXPECT_EQ(w.Text29.text(), "13_Al.ele");
    EXPECT_EQ(w.Text34.text(), "5");
    EXPECT_EQ(s().input.components.files[15], "13_Al.ele");
    EXPECT_EQ(s().input.components.amounts[15], 5);
}

TEST_F(Editors, RowBoxesCannotBeTypedInto)
{
    // The mixture has the most rows, 15. Locking stops typing only; the boxes are still filled by
    // picking a row and answering the input box.
    for (int r = 1; r <= 15; ++r) {
        EXPECT_TRUE(mixture().rows().row(r).element->locked());
        EXPECT_TRUE(mixture().rows().row(r).amount->locked());
    }
}

TEST_F(Editors, SaveListsTheNewFileAndShowsTheMainWindow)
{
    // Seven is a marker: any slot that still holds it after the save was not written.
    host.data.Energy.fill(7.0);
    host.shownExtension = ".mix1";
    CompoundEditor& w = compound();
    saveWater(w, chooser().Command1, "2", "1", w.Option1);

    ASSERT_EQ(rec.messages->calls.size(), 1u);
    EXPECT_EQ(rec.messages->calls[0].text, " Data saved ");
    EXPECT_EQ(rec.messages->calls[0].icon, MsgIcon::None);
    // The title shows the path with a backslash, although the file itself is found through the
    // platform's own path below.
    EXPECT_EQ(rec.messages->calls[0].title, "New Data : mix\\Water.mix1");
    // The .mix1 file equals the .mix3 reference byte for byte: the category decides the extension,
    // not the contents.
    EXPECT_EQ(file("Water.mix1"), orbek::readFileBytes(Fixtures / "golden" / "water.mix3"));
    // The list is refreshed before the main window appears, so the window comes up with the new
    // file already listed.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"refresh", "show"}));
    EXPECT_EQ(host.listed, std::vector<std::string>{"Water.mix1"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(rowVisible(w, 1));
    // A successful save hides the window and its rows but does not reset the rest: the button
    // stays enabled and the file name stays until the chooser opens the editor again.
    EXPECT_TRUE(w.Command1.enabled());
    EXPECT_EQ(w.Text1.text(), "Water");
    // The grid went into the viewer's energies, zeros above it.
    EXPECT_EQ(host.data.Energy[0], 7.0);
    EXPECT_EQ(host.data.Energy[1], 0.001);
    EXPECT_EQ(host.data.Energy[10], 10.0);
    EXPECT_EQ(host.data.Energy[11], 0.0);
    EXPECT_EQ(host.data.Energy[150], 0.0);
}

TEST_F(Editors, MixtureSaveUsesItsWeightsAndCategory)
{
    MixtureEditor& w = mixture();
    // Weights need not add up to 1: 2.0158 of 18.0152 is a share of about 0.1119. The result must
    // match the reference that the compound reaches with two hydrogen atoms and one oxygen atom.
    saveWater(w, chooser().Command2, "2.0158", "15.9994", w.Option3);
    EXPECT_EQ(file("Water.mix3"), orbek::readFileBytes(Fixtures / "golden" / "water.mix3"));
    EXPECT_EQ(rec.messages->calls.at(0).title, "New Data : mix\\Water.mix3");
}

// A failed save keeps the editor up with every input; nothing is written or shown.
TEST_F(Editors, FailedSaveKeepsTheEditor)
{
    struct Case {
        bool mix;
        std::string fileName, name, density;
        std::string message;
        MsgIcon icon;
        // False leaves row 2 visible but empty, so the count says two components and only one is
        // there.
        bool enterRow2;
    };
    const std::string err = " There is an error in the entered data ";
    // The two editors word an empty file name differently, and for the general error they also
    // differ in icon and title. The names ".." and "a/b" would lead out of mix/, and "nul" is a
    // reserved device name on Windows.
    const std::vector<Case> cases = {
        {false, "", "Water", "1", " Input File name ", MsgIcon::Exclamation, true},
        {true, "", "Water", "1", "ファイル名を入力してください", MsgIcon::Exclamation, true},
        {false, "W", "", "1", " Input the Name ", MsgIcon::Exclamation, true},
        {true, "W", "Water", "0", " Inappropriate density input ", MsgIcon::Exclamation, true},
        {false, "..", "Water", "1", " This file name cannot be used ", MsgIcon::Exclamation, true},
        {true, "a/b", "Water", "1", " This file name cannot be used ", MsgIcon::Exclamation, true},
        {true, "nul", "Water", "1", " This file name cannot be used ", MsgIcon::Exclamation, true},
        {false, "W", "Water", "1", err, MsgIcon::Exclamation, false}, // row 2 shown but not entered
        {true, "W", "Water", "1", err, MsgIcon::None, false},
    };
    for (const Case& c : cases) {
        EditorWindow& w = c.mix ? static_cast<EditorWindow&>(mixture()) : compound();
        me->showChooser();
        (c.mix ? chooser().Command2 : chooser().Command1).click();
        // The Cancel that ends the previous case logged a "show", which must not count against
        // this one.
        host.calls.clear();
        // The first stage passes with good values and the bad ones are typed afterwards, so it is
        // the save's own check that has to catch them.
        firstStage(w, "2");
        enter(w, 1, "01_H.ele", "2");
        if (c.enterRow2)
            enter(w, 2, "08_O.ele", "1");
        w.Text13.setText(c.name);
        w.Text14.setText(c.density);
        w.Text1.setText(c.fileName);
        rec.messages->calls.clear();
        w.Command1.click();
        ASSERT_EQ(texts(), std::vector<std::string>{c.message}) << c.fileName << c.name << c.density;
        EXPECT_EQ(rec.messages->calls[0].icon, c.icon);
        // Only the mixture's general error has a title of its own; the other messages carry the
        // program title.
        EXPECT_EQ(rec.messages->calls[0].title,
                  c.message == err && c.mix ? std::string("Input Error") : forms::programTitle());
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(rowVisible(w, 2));
        // What the user typed or picked must survive, so that one field can be corrected and the
        // save pressed again.
        EXPECT_EQ(w.Text1.text(), c.fileName);
        EXPECT_EQ(w.Text3.text(), "01_H.ele");
        EXPECT_EQ(w.Text8.text(), "2");
        EXPECT_TRUE(host.calls.empty());
        // The folder must hold no file at all, not even a partly written one. The next check
        // covers the working folder itself.
        EXPECT_TRUE(fs::is_empty(dir / "mix"));
        EXPECT_FALSE(fs::exists(dir / "W.mix3"));
        // Name and density are set back as the first stage does.
        if (c.message == " Input the Name ") {
            EXPECT_EQ(w.Text13.text(), "Chemical compound");
        }
        if (c.message == " Inappropriate density input ") {
            EXPECT_EQ(w.Text14.text(), "9.999");
        }
        // Closes the window so that the next case starts from the chooser.
        w.Command2.click();
    }
}

TEST_F(Editors, EnterKeyChain)
{
    me->showChooser();
    chooser().Command1.click();
    CompoundEditor& w = compound();
    // Enter leads from name to density to number to the first-stage button. The handlers are
    // called directly and the focus is read back after the steps.
    w.Text13.setFocus();
    w.Text13_KeyDown(65); // not Enter
    w.Text13_KeyDown(forms::key::Enter);
    EXPECT_TRUE(w.Text14.hasFocus());
    w.Text14_KeyDown(forms::key::Enter);
    EXPECT_TRUE(w.Text2.hasFocus());
    w.Text2.setText("2");
    w.Text2_KeyDown(forms::key::Enter);
    EXPECT_TRUE(w.Command3.hasFocus());
    EXPECT_FALSE(w.Command1.enabled()); // focused, not pressed
    // The save button is disabled: Enter in the file-name box does nothing.
    w.Text1.setFocus();
    w.Text1_KeyDown(forms::key::Enter);
    EXPECT_TRUE(w.Text1.hasFocus());
    // Passing the first stage moves the focus to the element list, the next thing to use, and
    // enables the save button.
    w.Command3.click();
    EXPECT_TRUE(w.File1.hasFocus());
    w.Text1.setFocus();
    // The same key press as before now reaches the save button, because it is enabled. It is only
    // focused: no save message follows.
    w.Text1_KeyDown(forms::key::Enter);
    EXPECT_TRUE(w.Command1.hasFocus());
    // Name and density were never typed, so no message here also means that the defaults pass the
    // first stage.
    EXPECT_TRUE(rec.messages->calls.empty());
}

} // namespace
