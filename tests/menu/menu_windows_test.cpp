/*
 * Runs the menu's windows inside the test process, against real files in a temporary folder and
 * with messages, program starts and program ends recorded instead of carried out. A test lays out
 * the name file and the marker first and then calls start(), because the startup reads the name
 * and decides at once which window stays up. From there it acts through click handlers or Qt
 * events and compares visibility, captions, file bytes and the recorded calls. The parameterized
 * fixtures build on the same base and run one course of steps over several starting states,
 * buttons or ways out.
 */
#include "common/text_reader.h"
#include "forms/services.h"
#include "forms/testing.h"
#include "menu/main_menu_window.h"
#include "menu/menu_start_window.h"
#include "menu/menu_texts.h"
#include "menu/menu_windows.h"
#include "menu/references_window.h"
#include "menu/user_name_dialog.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before the menu looks. Binary mode keeps "\r\n" as given. The parent folder must exist already,
// as the stream makes none.
void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// A temporary installation folder as the working folder, recorded services, and the menu
// started as the program starts it.
class Menu : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = fs::current_path();
        // A parameterized test's name contains a slash, as in "DeletesTheMarkerAndEnds/menuExit",
        // so this path can be two levels deep. That is why the folder is made with
        // create_directories below.
        folder = fs::temp_directory_path() /
                 ("orbek_menu_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "ele");
        // The windows are given no folder by the tests, so the working folder is what leads them
        // to these files.
        fs::current_path(folder);
        // EmptyNameIsRefusedAndNothingWritten compares the title recorded with a message, so it is
        // set before a window exists.
        forms::setProgramTitle(menu::DefaultTitle);
    }
    void TearDown() override
    {
        // The windows go first, while their folder is still there; then the process leaves the
        // folder, and only then is it removed.
        windows.reset();
        fs::current_path(saved);
        fs::remove_all(folder);
    }

    void start()
    {
        // Nothing is kept from an earlier start. When showAsStartup returns, either the menu or
        // the start window is up, so tests can check without waiting.
        windows = std::make_unique<menu::MenuWindows>();
        windows->startWindow.showAsStartup();
    }
    // Start with no name file and register a name through the dialog.
    void startAndRegister(const std::string& name)
    {
        start();
        windows->startWindow->Command1_Click();
        // The text is set after the dialog opens, because opening fills the field itself and would
        // replace a name set earlier.
        windows->nameDialog->Text1.setText(name);
        windows->nameDialog->Command1_Click();
    }

    menu::MenuStartWindow& startWindow() { return *windows->startWindow; }
    menu::UserNameDialog& dialog() { return *windows->nameDialog; }
    menu::MainMenuWindow& mainMenu() { return *windows->mainMenu; }
    // created() is asked first, so a window that has not been made yet counts as not shown and is
    // not reached for.
    bool menuShown() { return windows->mainMenu.created() && mainMenu().isVisible(); }
    bool dialogShown() { return windows->nameDialog.created() && dialog().isVisible(); }

    std::string fileBytes(const char* relative) { return orbek::readFileBytes(folder / relative); }
    bool exists(const char* relative) { return fs::exists(folder / relative); }
    // What a failed write could leave behind besides the two files.
    int entriesIn(const fs::path& dir)
    {
        // Counts files and folders directly in dir, without going into subfolders.
        return int(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path saved;
    fs::path folder;
    // In place for the whole life of the fixture. An end is only counted and the test goes on, so
    // the state left behind can still be checked; a program name put in starts->failing makes the
    // start of that program fail.
    forms::testing::RecordingServices rec;
    std::unique_ptr<menu::MenuWindows> windows;
};

// Both states must lead to the same course: a file of zero bytes holds no name, just like a file
// that is not there.
struct NoNameCase {
    const char* label;
    bool fileExists;
};

// GoogleTest finds this by the argument's type and prints the label in its reports, instead of the
// raw bytes of the struct.
void PrintTo(const NoNameCase& c, std::ostream* os) { *os << c.label; }

// Menu is already a Test, so only the parameter interface is added; TestWithParam would bring in
// Test a second time.
class MenuWithoutName : public Menu, public ::testing::WithParamInterface<NoNameCase> {};

TEST_P(MenuWithoutName, StartWindowOffersTheSampleNameAndOkWritesBothFiles)
{
    if (GetParam().fileExists)
        put(folder / "ele" / "User.txt", "");
    start();
    EXPECT_TRUE(startWindow().isVisible());
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(exists("Start.dat"));

    startWindow().Command1_Click();
    ASSERT_TRUE(dialogShown());
    // No file holds this name at this point: it is the sample that the program offers itself.
    EXPECT_EQ(dialog().Text1.text(), "Tavqorn");
    EXPECT_TRUE(dialog().Text1.hasFocus());
    // The start window stays up behind the dialog until a name is registered, and is expected
    // hidden further down.
    EXPECT_TRUE(startWindow().isVisible());

    dialog().Text1.setText("Meitner");
    dialog().Command1_Click();
    EXPECT_EQ(fileBytes("ele/User.txt"), "Meitner\r\n");
    EXPECT_EQ(fileBytes("Start.dat"), "Start\r\n");
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(startWindow().isVisible());
    // Label2 and Label4 are two copies of the name, and both must follow a change.
    EXPECT_EQ(mainMenu().Label2.caption(), "Meitner");
    EXPECT_EQ(mainMenu().Label4.caption(), "Meitner");
    EXPECT_TRUE(rec.messages->calls.empty());
    EXPECT_EQ(rec.ends->count, 0);
}

// The labels become part of the test names, where GoogleTest takes only letters, digits and
// underscores; hence "lfOnly" without a hyphen.
INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, MenuWithoutName,
                         ::testing::Values(NoNameCase{"missing", false}, NoNameCase{"empty", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// stored is the name file byte for byte, line end included; shown is the caption expected from it.
struct StoredName {
    const char* label;
    const char* stored;
    const char* shown;
};

void PrintTo(const StoredName& c, std::ostream* os) { *os << c.label; }

class MenuWithName : public Menu, public ::testing::WithParamInterface<StoredName> {};

TEST_P(MenuWithName, MenuShowsTheFirstItemAndWritesTheMarker)
{
    // The file must be there before start(), which reads it to decide between the menu and the
    // start window.
    put(folder / "ele" / "User.txt", GetParam().stored);
    start();
    EXPECT_TRUE(menuShown());
    EXPECT_FALSE(startWindow().isVisible());
    EXPECT_EQ(mainMenu().Label2.caption(), GetParam().shown);
    EXPECT_EQ(mainMenu().Label4.caption(), GetParam().shown);
    EXPECT_EQ(fileBytes("Start.dat"), "Start\r\n");
    // The name file is the viewers' too: the menu leaves it as it is.
    EXPECT_EQ(fileBytes("ele/User.txt"), GetParam().stored);
}

// The name is the first item of the line, not the whole line: "Smith, J" ends at the comma and
// shows "Smith", while the same text in quotes shows whole and without the quotes. A line may end
// in "\n" alone, and bytes above 0x7f reach the caption unchanged.
INSTANTIATE_TEST_SUITE_P(
    Names, MenuWithName,
    ::testing::Values(StoredName{"plain", "Tavqorn\r\n", "Tavqorn"},
                      StoredName{"comma", "Smith, J\r\n", "Smith"},
                      StoredName{"quoted", "\"Smith, J\"\r\n", "Smith, J"},
                      StoredName{"lfOnly", "Curie\n", "Curie"},
                      StoredName{"japanese", "\xe5\xb1\xb1\xe7\x94\xb0\r\n", "\xe5\xb1\xb1\xe7\x94\xb0"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Menu, NameFileOfAnotherLetterCaseIsFound)
{
    // The fixture's own ele is removed first, so that where letter case counts in file names, ELE
    // is the only folder to be found.
    fs::remove_all(folder / "ele");
    fs::create_directories(folder / "ELE");
    put(folder / "ELE" / "user.txt", "Bohr\r\n");
    start();
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(mainMenu().Label4.caption(), "Bohr");
}

TEST_F(Menu, MarkerThatCannotBeWrittenLeavesTheStartWindow)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    // A folder under the marker's name blocks the write even for root, which file permissions
    // would not.
    fs::create_directories(folder / "Start.dat");
    start();
    EXPECT_TRUE(startWindow().isVisible());
    EXPECT_FALSE(menuShown());
    // At startup the failure is silent; the same failure after OK in the dialog does bring a
    // message, as MarkerThatCannotBeWrittenKeepsTheDialogOpen shows.
    EXPECT_TRUE(rec.messages->calls.empty());
}

TEST_F(Menu, LongNameIsNotCutOff)
{
    put(folder / "ele" / "User.txt", "Maximiliane Mustermann\r\n");
    start();
    for (forms::Label* label : {&mainMenu().Label2, &mainMenu().Label4}) {
        // The width is measured in the label's own font, so the check holds with whichever font
        // the machine supplies.
        const QFontMetrics metrics(forms::toQFont(label->font()));
        const int textPixels = metrics.horizontalAdvance(QString::fromStdString(label->caption()));
        EXPECT_GE(label->widget()->width(), textPixels);
        EXPECT_EQ(label->place().height, 405);
    }
    // A long name may widen the labels but not move them: the left edges stay 9480 - 9465 = 15
    // units apart.
    EXPECT_EQ(mainMenu().Label4.place().left, 9465);
    EXPECT_EQ(mainMenu().Label2.place().left, 9480);
}

TEST_F(Menu, EmptyNameIsRefusedAndNothingWritten)
{
    start();
    startWindow().Command1_Click();
    // The field opens with the sample name, so it has to be emptied to reach the refusal.
    dialog().Text1.setText("");
    dialog().Command1_Click();
    // The count is asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(rec.messages->calls.size(), 1u);
    const forms::testing::MessageCall& call = rec.messages->calls[0];
    EXPECT_EQ(call.text, " Enter the user name ");
    EXPECT_EQ(call.icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(call.buttons, forms::MsgButtons::Ok);
    EXPECT_EQ(call.title, "OrbekMenu");
    EXPECT_FALSE(exists("ele/User.txt"));
    EXPECT_FALSE(exists("Start.dat"));
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(menuShown());
}

TEST_F(Menu, BlankNameIsAcceptedAsTyped)
{
    // Only a text of length zero is refused. Three blanks are a name, written untrimmed as three
    // blanks and "\r\n", five bytes in all.
    startAndRegister("   ");
    EXPECT_TRUE(rec.messages->calls.empty());
    EXPECT_EQ(fileBytes("ele/User.txt"), "   \r\n");
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(mainMenu().Label2.caption(), "   ");
}

TEST_F(Menu, NameWithCommaIsWrittenWholeAndShownWhole)
{
    startAndRegister("Smith, J");
    EXPECT_EQ(fileBytes("ele/User.txt"), "Smith, J\r\n");
    // The caption comes from the typed text and not from reading the file back: read from the
    // file, this line would give only "Smith", as in the comma case of MenuWithName.
    EXPECT_EQ(mainMenu().Label4.caption(), "Smith, J");
}

TEST_F(Menu, ReplacesAnOldNameAndMarker)
{
    // Both old contents are longer than the new ones, so a write that did not cut the file to its
    // new length would leave a tail behind.
    put(folder / "ele" / "User.txt", "Old name, longer than the new one\r\n");
    put(folder / "Start.dat", "Something else entirely\r\n");
    start();
    mainMenu().Label4_DblClick();
    dialog().Text1.setText("New");
    dialog().Command1_Click();
    EXPECT_EQ(fileBytes("ele/User.txt"), "New\r\n");
    EXPECT_EQ(fileBytes("Start.dat"), "Start\r\n");
    EXPECT_EQ(mainMenu().Label2.caption(), "New");
}

TEST_F(Menu, DoubleClickOnEitherNameLabelOpensTheDialogWithItsCaption)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    for (forms::Label* label : {&mainMenu().Label2, &mainMenu().Label4}) {
        // Each label gets a caption of its own, so the dialog's text shows which label it was
        // taken from; with the stored name in both, a mix-up would go unseen.
        label->setCaption(label == &mainMenu().Label2 ? "Red copy" : "Yellow copy");
        // In the second round the dialog is still up from the first. It is hidden so that
        // dialogShown() proves the new double click.
        if (windows->nameDialog.created())
            dialog().hide();
        label->widget()->raise();
        QTest::mouseDClick(label->widget(), Qt::LeftButton);
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialog().Text1.text(), label->caption());
        EXPECT_TRUE(menuShown());
    }
    EXPECT_EQ(mainMenu().Label4.toolTip(), " double click ");
    EXPECT_EQ(mainMenu().Label2.toolTip(), "");
}

TEST_F(Menu, CancelFromTheMenuShowsTheStartWindowToo)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    mainMenu().Label2_DblClick();
    dialog().Text1.setText("Not kept");
    dialog().Command2_Click();
    EXPECT_FALSE(dialogShown());
    // Cancel brings up the start window whether or not the menu is open, so here both are visible
    // at once.
    EXPECT_TRUE(startWindow().isVisible());
    EXPECT_TRUE(menuShown());
    // The typed text is dropped: only OK writes the name file.
    EXPECT_EQ(fileBytes("ele/User.txt"), "Tavqorn\r\n");
}

TEST_F(Menu, DialogClosedByItsFrameGoesAsByCancel)
{
    start();
    startWindow().Command1_Click();
    // close() sends the same close event as the window's frame does. It must lead back to the
    // start window and not count as leaving the program.
    dialog().widget()->close();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(startWindow().isVisible());
    EXPECT_EQ(rec.ends->count, 0);
}

// The handler is held as a member pointer, so the same steps run for both viewer buttons.
struct ViewerCase {
    const char* label;
    void (menu::MainMenuWindow::*click)();
    const char* program;
};

void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.label; }

class MenuViewer : public Menu, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(MenuViewer, StartsItOnceAndEndsKeepingTheMarker)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    (mainMenu().*GetParam().click)();
    ASSERT_EQ(rec.starts->calls.size(), 1u);
    EXPECT_EQ(rec.starts->calls[0].name, GetParam().program);
    EXPECT_EQ(rec.starts->calls[0].style, forms::WindowStyle::Normal);
    // Starting a viewer ends the menu, but unlike the exits in MenuExit it leaves the marker in
    // place.
    EXPECT_EQ(rec.ends->count, 1);
    EXPECT_EQ(fileBytes("Start.dat"), "Start\r\n");
    EXPECT_TRUE(rec.messages->calls.empty());
}

TEST_P(MenuViewer, FailedStartSaysSoAndKeepsTheMenu)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    // Set before the click, as the handler asks for the start at once. With the start refused it
    // must not go on to end the menu, or the user would be left with neither program.
    rec.starts->failing.insert(GetParam().program);
    (mainMenu().*GetParam().click)();
    ASSERT_EQ(rec.messages->calls.size(), 1u);
    EXPECT_EQ(rec.messages->calls[0].text, " The program could not be started ");
    EXPECT_EQ(rec.messages->calls[0].icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(rec.ends->count, 0);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(fileBytes("Start.dat"), "Start\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, MenuViewer,
    ::testing::Values(ViewerCase{"crossSections", &menu::MainMenuWindow::Command1_Click, "OrbekSub1.exe"},
                      ViewerCase{"coefficients", &menu::MainMenuWindow::Command2_Click, "OrbekSub2.exe"}),
    [](const auto& info) { return std::string(info.param.label); });

// The viewer tests above call the handlers directly; this one sends a mouse event to the button
// and so checks that the button is connected to its handler.
TEST_F(Menu, ViewerButtonsAreTheOnesOnScreen)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    QTest::mouseClick(mainMenu().Command2.widget(), Qt::LeftButton);
    ASSERT_EQ(rec.starts->calls.size(), 1u);
    EXPECT_EQ(rec.starts->calls[0].name, "OrbekSub2.exe");
    EXPECT_EQ(mainMenu().Command2.caption(),
              "Mass Attenuation, Energy transfer and Energy absorption coefficients");
}

// leave gets the whole set of windows, since some ways out go through the start window and others
// through the menu.
struct ExitCase {
    const char* label;
    bool named; // started with a name: the menu window is up
    std::function<void(menu::MenuWindows&)> leave;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.label; }

class MenuExit : public Menu, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MenuExit, DeletesTheMarkerAndEnds)
{
    // With a name, start() writes the marker itself. Without one it writes none, so a marker is
    // laid out beforehand and both kinds of case have one to delete.
    if (GetParam().named)
        put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    else
        put(folder / "Start.dat", "Start\r\n"); // left by an earlier run
    start();
    ASSERT_TRUE(exists("Start.dat"));
    GetParam().leave(*windows);
    EXPECT_FALSE(exists("Start.dat"));
    // Exactly one: an exit that also closes its window must not be counted twice.
    EXPECT_EQ(rec.ends->count, 1);
    EXPECT_TRUE(rec.starts->calls.empty());
    // Leaving neither removes a stored name nor creates a name file where there was none.
    EXPECT_EQ(exists("ele/User.txt"), GetParam().named);
}

TEST_P(MenuExit, MissingMarkerIsNoFault)
{
    if (GetParam().named)
        put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    // In the cases without a name there is no marker here; fs::remove then just returns false, so
    // the same line serves both.
    fs::remove(folder / "Start.dat");
    GetParam().leave(*windows);
    EXPECT_EQ(rec.ends->count, 1);
    EXPECT_TRUE(rec.messages->calls.empty());
}

// Each window is left once by its button and once by closing it, and the tests expect the same
// result from both.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuExit,
    ::testing::Values(
        ExitCase{"startWindowExit", false, [](menu::MenuWindows& w) { w.startWindow->Command2_Click(); }},
        ExitCase{"startWindowClosed", false, [](menu::MenuWindows& w) { w.startWindow->widget()->close(); }},
        ExitCase{"menuExit", true, [](menu::MenuWindows& w) { w.mainMenu->Command3.click(); }},
        ExitCase{"menuClosedByKeyboard", true, [](menu::MenuWindows& w) { w.mainMenu->widget()->close(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Menu, NameFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    start();
    // With its folder gone the name file cannot be written. The write must fail and not make the
    // folder anew, which the last check confirms.
    fs::remove_all(folder / "ele");
    startWindow().Command1_Click();
    // The sample name is still in the field, so the click passes the empty-name check and gets as
    // far as writing.
    dialog().Command1_Click();
    ASSERT_EQ(rec.messages->calls.size(), 1u);
    EXPECT_EQ(rec.messages->calls[0].text, " The file could not be saved ");
    EXPECT_EQ(rec.messages->calls[0].icon, forms::MsgIcon::Exclamation);
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(menuShown());
    // The name is written before the marker, and its failure stops the course there.
    EXPECT_FALSE(exists("Start.dat"));
    EXPECT_FALSE(exists("ele"));
}

TEST_F(Menu, MarkerThatCannotBeWrittenKeepsTheDialogOpen)
{
    put(folder / "ele" / "User.txt", "Old\r\n");
    fs::create_directories(folder / "Start.dat");
    start();
    // A name is stored, but the blocked marker keeps the menu from opening, so the dialog is
    // reached from the start window.
    ASSERT_TRUE(startWindow().isVisible());
    startWindow().Command1_Click();
    // Opened from the start window the dialog holds the sample name and not "Old", which is why
    // the file reads "Tavqorn" below.
    dialog().Command1_Click();
    ASSERT_EQ(rec.messages->calls.size(), 1u);
    EXPECT_EQ(rec.messages->calls[0].text, " The file could not be saved ");
    EXPECT_TRUE(dialogShown());
    EXPECT_FALSE(menuShown());
    // Each file whole or not at all: the name is the new one, nothing half-written stays.
    EXPECT_EQ(fileBytes("ele/User.txt"), "Tavqorn\r\n");
    // The one entry is User.txt; the two in the folder above are ele and the folder Start.dat. A
    // leftover temporary file would raise either count.
    EXPECT_EQ(entriesIn(folder / "ele"), 1);
    EXPECT_EQ(entriesIn(folder), 2);
    EXPECT_TRUE(fs::is_directory(folder / "Start.dat"));
}

TEST_F(Menu, ReferencesOpenAndClose)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    mainMenu().Command4_Click();
    // The window is looked up after the click that opens it, and the reference stays usable after
    // it is closed, as the visibility check shows.
    menu::ReferencesWindow& refs = *windows->references;
    EXPECT_TRUE(refs.isVisible());
    EXPECT_TRUE(menuShown());
    refs.Command3_Click();
    EXPECT_FALSE(refs.isVisible());
    EXPECT_TRUE(menuShown());
}

// Every text is seen whole: a one-line label is as wide as its text, a taller one holds its
// wrapped lines, a button its caption.
TEST_F(Menu, EveryTextIsSeenWhole)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    menu::MenuStartWindow& s = startWindow();
    // The dialog and the references window are measured without being shown, since their labels
    // have their sizes already.
    menu::UserNameDialog& d = dialog();
    menu::MainMenuWindow& m = mainMenu();
    menu::ReferencesWindow& r = *windows->references;
    // These captions are measured as a single line, so a label whose text is meant to wrap belongs
    // in the second loop instead.
    const std::vector<forms::Label*> oneLine = {
        &s.Label1, &s.Label2, &s.Label3, &s.Label4, &d.Label1, &d.Label2, &d.Label3,
        &m.Label1, &m.Label2, &m.Label3, &m.Label4, &m.Label6, &r.Label1, &r.Label3,
        &r.Label4, &r.Label5, &r.Label6};
    for (forms::Label* label : oneLine) {
        const QFontMetrics metrics(forms::toQFont(label->font()));
        const QString text = QString::fromStdString(label->caption());
        EXPECT_LE(metrics.horizontalAdvance(text), label->widget()->width()) << label->caption();
        // Two pixels are allowed because the font's height includes room above and below the
        // letters.
        EXPECT_LE(metrics.height(), label->widget()->height() + 2) << label->caption();
    }
    for (forms::Label* label : {&r.Label2, &r.Label7, &r.Label8}) {
        const QFontMetrics metrics(forms::toQFont(label->font()));
        const QString text = QString::fromStdString(label->caption()).replace("\r\n", "\n");
        // The text is wrapped at the label's real width in a box 10000 high, so the height that
        // comes back is what the text needs and not what the label gives.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->widget()->width(), 10000),
                                                  Qt::TextWordWrap, text);
        EXPECT_LE(needed.height(), label->widget()->height() + 2) << label->caption();
    }
    // Button captions too, broken over lines where the button is narrow.
    for (forms::CommandButton* button : {&s.Command1, &s.Command2, &d.Command1, &d.Command2, &m.Command1,
                                         &m.Command2, &m.Command3, &m.Command4, &r.Command3}) {
        const QFontMetrics metrics(forms::toQFont(button->font()));
        const auto* widget = qobject_cast<QPushButton*>(button->widget());
        // The cast gives null for a widget that is not a QPushButton, and the next line reads its
        // text.
        ASSERT_NE(widget, nullptr);
        const QStringList lines = widget->text().split('\n');
        // Breaks may only stand where the caption has a blank, so joining the lines with blanks
        // must give the caption back. Three lines then need three times the font height.
        EXPECT_EQ(lines.join(' ').toStdString(), button->caption());
        EXPECT_LE(int(lines.size()) * metrics.height(), widget->height()) << button->caption();
        for (const QString& line : lines)
            EXPECT_LT(metrics.horizontalAdvance(line), widget->width() - 8) << button->caption();
    }
    // The authors stay clear of the report beside them.
    EXPECT_LE(r.Label3.place().left + r.Label3.place().width, r.Label4.place().left);
}

TEST_F(Menu, MenuWindowShowsTheCoastFromItsTopLeftCorner)
{
    put(folder / "ele" / "User.txt", "Tavqorn\r\n");
    start();
    const QImage coast(QStringLiteral(":/menu/background.png"));
    // A missing resource loads as a null image of size 0 x 0 and stops the test here, before its
    // pixels are read.
    ASSERT_EQ(coast.size(), QSize(816, 612));
    const QImage shown = mainMenu().widget()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(818, 614));
    // Points away from every control: sky, sea, sand.
    for (QPoint at : {QPoint(20, 20), QPoint(790, 330), QPoint(600, 450)})
        EXPECT_EQ(shown.pixelColor(at), coast.pixelColor(at)) << at.x() << "," << at.y();
    // The window is two pixels wider and taller than the picture: its edges carry on.
    EXPECT_EQ(shown.pixelColor(817, 20), coast.pixelColor(815, 20));
    EXPECT_EQ(shown.pixelColor(400, 613), coast.pixelColor(400, 611));
}

} // namespace
