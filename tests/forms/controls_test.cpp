/*
 * Drives list boxes, buttons, text boxes, labels, options and windows both from code and through
 * simulated mouse and key events, and checks which handlers run and how often. Handlers append to
 * vectors or raise counters, so the order and number of calls can be compared afterwards. Where a
 * test needs the Qt side, it takes the real widget from widget() and casts it. Places and sizes
 * are given in twips, 15 to a pixel. Real focus and event delivery are involved, so a QApplication
 * has to exist before a fixture is built.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/errors.h"
#include "forms/form.h"
#include "forms/testing.h"

namespace {

// ---- list boxes

struct RowList : ::testing::Test {
    // The form is declared before its controls: they take a reference to it when constructed, and
    // they are destroyed before it.
    forms::Form form{"Form10"};
    forms::ListBox List1{form};
    std::vector<int> clicks;
    RowList()
    {
        List1.setPlace(120, 120, 3000, 2000);
        for (const char* row : {" 1.000E-03  row 1", " 2.000E-03  row 2", " 3.000E-03  row 3"})
            List1.addItem(row);
        // The handler asks the list for its index instead of being told, so the tests also prove
        // that the new index is in place before the click runs.
        List1.onClick = [this] { clicks.push_back(List1.listIndex()); };
    }
};

TEST_F(RowList, IndexFromCodeRunsTheClickHandlerEveryTime)
{
    // Selecting from code counts as a click, even for the row already selected. A plain
    // QListWidget signals no row change in that case, so the repeated 1 in the expected list has
    // to come from setListIndex itself.
    List1.setListIndex(1);
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    List1.setListIndex(1); // the row already selected
    List1.setListIndex(2);
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(List1.listIndex(), 2);
    EXPECT_EQ(List1.list(2), " 3.000E-03  row 3");
}

TEST_F(RowList, ClearAndNoSelectionRunNothing)
{
    List1.setListIndex(0);
    clicks.clear();
    List1.setListIndex(-1);
    EXPECT_EQ(List1.listIndex(), -1);
    List1.setListIndex(2);
    List1.clear();
    // The one click comes from setListIndex(2). Neither taking the selection away with -1 nor
    // emptying the list adds another.
    EXPECT_EQ(clicks, (std::vector<int>{2}));
    EXPECT_EQ(List1.listCount(), 0);
    EXPECT_EQ(List1.listIndex(), -1);
}

TEST_F(RowList, IndexOutsideTheListIsAnErrorAndChangesNothing)
{
    List1.setListIndex(1);
    clicks.clear();
    // With three rows the valid indexes are 0 to 2, and -1 means no selection. So 3 is the first
    // value too high and -2 the first too low for setListIndex.
    for (int bad : {3, -2, 150}) {
        EXPECT_THROW(List1.setListIndex(bad), forms::Error) << bad;
        EXPECT_THROW(List1.list(bad), forms::Error) << bad;
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(List1.listIndex(), 1);
}

TEST_F(RowList, AUserClickRunsTheHandler)
{
    form.show();
    auto* w = static_cast<QListWidget*>(List1.widget());
    const QRect r = w->visualItemRect(w->item(2));
    // An item view gets its mouse events on the viewport, and visualItemRect answers in viewport
    // coordinates. Sending the click to the list widget itself would miss the row.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(clicks, (std::vector<int>{2}));
    form.hide();
}

// ---- command buttons and focus

struct Buttons : ::testing::Test {
    forms::Form form{"Form1"};
    forms::CommandButton Command2{form};
    forms::CommandButton Command3{form};
    forms::TextBox Text1{form};
    int ok = 0, other = 0;
    Buttons()
    {
        Command2.setPlace(1080, 1200, 3375, 615);
        Command2.setCaption("OK");
        Command3.setPlace(1080, 2000, 1000, 400);
        Text1.setPlace(120, 120, 3000, 330);
        Command2.onClick = [this] { ++ok; };
        Command3.onClick = [this] { ++other; };
        form.show();
        // Qt gives keyboard focus to a control only inside the active window, so without this the
        // hasFocus checks would fail.
        QApplication::setActiveWindow(form.widget());
    }
    ~Buttons() override { form.hide(); }
};

TEST_F(Buttons, EnterOrSpaceOnTheFocusedButtonClicksIt)
{
    Command2.setFocus();
    ASSERT_TRUE(Command2.hasFocus());
    // The keys go to whatever widget the form holds as focused, not straight to the button, so the
    // test covers setFocus as well. Key_Return is the main key and Key_Enter the one on the
    // keypad; both must click, as Space does.
    QTest::keyClick(form.widget()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ok, 1);
    QTest::keyClick(form.widget()->focusWidget(), Qt::Key_Enter);
    QTest::keyClick(form.widget()->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(other, 0);
}

TEST_F(Buttons, FocusOnADisabledOrHiddenControlDoesNothing)
{
    Text1.setFocus();
    ASSERT_TRUE(Text1.hasFocus());
    Command2.setEnabled(false);
    Command2.setFocus();
    EXPECT_TRUE(Text1.hasFocus());
    Command3.setVisible(false);
    Command3.setFocus();
    EXPECT_TRUE(Text1.hasFocus());
    Command3.setVisible(true);
    Command3.setFocus();
    EXPECT_TRUE(Command3.hasFocus());
}

TEST_F(Buttons, ADisabledControlKeepsItsBackColourAndGreysItsText)
{
    // fromBgr reads blue from the high byte and red from the low one: 0x00FFFFC0 gives red 0xC0 =
    // 192, green 255 and blue 255.
    Text1.setBackColor(forms::Color::fromBgr(0x00FFFFC0));
    Text1.setEnabled(false);
    const QPalette pal = Text1.widget()->palette();
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::Text), QColor(128, 128, 128));
    // The grey belongs to the disabled colour group alone; text in the active group keeps its own
    // colour.
    EXPECT_NE(pal.color(QPalette::Active, QPalette::Text), QColor(128, 128, 128));
}

TEST(ButtonCaptions, ALongCaptionWrapsBetweenWordsAndAmpersandsShow)
{
    forms::Form form("Form11");
    forms::CommandButton Command2(form);
    // Caption first, place later, window never shown: the caption wraps all the same.
    Command2.setCaption("Mass Attenuation, Energy transfer and Energy absorption coefficients");
    Command2.setFont("Times New Roman", 14.25);
    Command2.setPlace(1320, 6360, 4335, 735);
    auto* b = static_cast<QPushButton*>(Command2.widget());
    const QStringList lines = b->text().split('\n');
    // 4335 twips are 289 pixels, too narrow for this caption at 14.25 points. The breaks exist in
    // the widget's text only: caption() still returns the single line, which joining the pieces
    // with blanks restores.
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(' ').toStdString(), Command2.caption());
    for (const QString& l : lines)
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(l), b->width());
    Command2.setCaption("OK");
    EXPECT_EQ(b->text().toStdString(), "OK");
    // Qt takes a single "&" in a button's text as the mark of a shortcut key, so the widget needs
    // it doubled to show one.
    Command2.setCaption("Save & Close");
    EXPECT_EQ(b->text().toStdString(), "Save && Close"); // shown as one "&"
}

TEST_F(Buttons, ClickFromCodeRunsOnlyAnEnabledButton)
{
    Command2.click();
    Command2.setEnabled(false);
    // On a disabled button click() does nothing, without an error, so the count stays at the 1
    // from the first call.
    Command2.click();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(Command2.enabled());
}

TEST_F(Buttons, AHandlerIsNotEnteredAgainByEventsItLetsRun)
{
    int depth = 0, maxDepth = 0;
    Command3.onClick = [&] {
        ++other;
        maxDepth = std::max(maxDepth, ++depth);
        if (other == 1) {
            // Queued calls wait for the event loop, so both clicks arrive inside doEvents, while
            // this handler is still running. Direct calls would not test that.
            QMetaObject::invokeMethod(Command3.widget(), "click", Qt::QueuedConnection);
            QMetaObject::invokeMethod(Command2.widget(), "click", Qt::QueuedConnection);
            forms::doEvents();
        }
        --depth;
    };
    QTest::mouseClick(Command3.widget(), Qt::LeftButton);
    EXPECT_EQ(other, 1);    // the queued second click of the running handler is dropped
    EXPECT_EQ(ok, 1);       // another button's click runs
    EXPECT_EQ(maxDepth, 1);
}

TEST_F(Buttons, AnErrorLeavingAUserHandlerIsShownAndTheProgramGoesOn)
{
    forms::testing::RecordingServices rec;
    // Qt does not support exceptions that pass through its event delivery, so the throw has to be
    // stopped around the handler. It ends up as one recorded message with the error's text, and
    // the next click works as usual.
    Command3.onClick = [] { throw forms::Error("list index 3 outside the list of 3 items"); };
    QTest::mouseClick(Command3.widget(), Qt::LeftButton);
    ASSERT_EQ(rec.messages->calls.size(), 1u);
    EXPECT_NE(rec.messages->calls[0].text.find("list index 3"), std::string::npos);
    QTest::mouseClick(Command2.widget(), Qt::LeftButton);
    EXPECT_EQ(ok, 1);
}

// ---- text boxes

TEST_F(Buttons, TextBoxKeyHooksSeeEnterAndLeaveTheKeysToTheBox)
{
    std::vector<int> downs, presses;
    Text1.onKeyDown = [&](int code, int shift) {
        // Code and shift state are packed into one number: the 5 key is 53 without Shift, so 530;
        // the e key reports its capital's code 69, so 690; A with Shift is 65 and 1, so 651. Enter
        // is 13, so 130.
        downs.push_back(code * 10 + shift);
        if (code == forms::key::Enter)
            Command2.setFocus();
    };
    // This hook gets characters, not keys: "e" arrives as the small letter, Shift on its own gives
    // nothing, and Enter gives 13 even though onKeyDown has already moved the focus away.
    Text1.onKeyPress = [&](int ascii) { presses.push_back(ascii); };
    Text1.setFocus();
    QTest::keyClicks(Text1.widget(), "5e");
    QTest::keyClick(Text1.widget(), 'A', Qt::ShiftModifier);
    QTest::keyClick(Text1.widget(), Qt::Key_Return);
    EXPECT_EQ(Text1.text(), "5eA");
    EXPECT_EQ(downs, (std::vector<int>{530, 690, 161, 651, 130})); // Shift itself is a key too
    EXPECT_EQ(presses, (std::vector<int>{'5', 'e', 'A', 13}));
    EXPECT_TRUE(Command2.hasFocus());
    EXPECT_EQ(ok, 0); // focus only: the button is not pressed
}

TEST_F(Buttons, LockedBoxTakesClicksButNoTyping)
{
    int clicked = 0;
    Text1.setText("2.000E-01");
    // Locked differs from disabled: the box still takes the mouse and runs its click handler, but
    // its text can no longer be changed by typing. The text set from code before stays.
    Text1.setLocked(true);
    Text1.onClick = [&] { ++clicked; };
    QTest::mouseClick(Text1.widget(), Qt::LeftButton);
    QTest::keyClicks(Text1.widget(), "77");
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Text1.text(), "2.000E-01");
}

// ---- labels, options

TEST(Labels, CaptionIsPlainTextWithItsBlanks)
{
    forms::Form form("Form10");
    forms::Label Label11(form);
    Label11.setCaption("Photon energy            ");
    auto* q = static_cast<QLabel*>(Label11.widget());
    // QLabel's default format guesses from the content and would show "<b>10</b>" as a bold 10.
    // Plain text has to stay set through later caption changes too.
    EXPECT_EQ(q->textFormat(), Qt::PlainText);
    EXPECT_EQ(q->text().toStdString(), "Photon energy            ");
    Label11.setCaption("<b>10</b>");
    EXPECT_EQ(q->textFormat(), Qt::PlainText);
    forms::ControlArray<forms::Label> Label17(form, 5);
    EXPECT_EQ(Label17.count(), 5);
    Label17[4].setCaption("cm");
    EXPECT_EQ(Label17[4].caption(), "cm");
    // Five elements have indexes 0 to 4. An index past the end throws std::out_of_range, not
    // forms::Error as the list boxes do.
    EXPECT_THROW(Label17[5], std::out_of_range);
}

struct NameDialog : forms::Form {
    // The controls are members, so they are built after the Form base they refer to and before
    // this body runs. Label1 gets its own font first, so setDefaultFont must pass over it while it
    // reaches Text1.
    NameDialog() : forms::Form("Form5")
    {
        Label1.setFont("Times New Roman", 18);
        setDefaultFont(forms::font("Times New Roman", 15.75));
        Label7.setCaption("A paper on photon mass\r\nenergy-transfer coefficients");
    }
    forms::Label Label1{*this};
    forms::TextBox Text1{*this};
    forms::Label Label7{*this};
};

TEST(Labels, TheWindowFontReachesControlsWithoutAFontOfTheirOwn)
{
    NameDialog form5;
    EXPECT_EQ(form5.Text1.font().size, 15.75);
    EXPECT_EQ(form5.Text1.font().name, "Times New Roman");
    EXPECT_EQ(form5.Label1.font().size, 18);
    EXPECT_DOUBLE_EQ(form5.Text1.widget()->font().pointSizeF(), 15.75);
    // The label holds "\n" where the caption was given with "\r\n"; a carriage return left in
    // would reach the screen text.
    EXPECT_EQ(static_cast<QLabel*>(form5.Label7.widget())->text().toStdString(),
              "A paper on photon mass\nenergy-transfer coefficients");
}

TEST(Labels, ClickAndDoubleClick)
{
    forms::Form form("Form4");
    forms::Label Label8(form);
    Label8.setPlace(0, 0, 600, 300);
    int clicks = 0, doubles = 0;
    Label8.onClick = [&] { ++clicks; };
    Label8.onDblClick = [&] { ++doubles; };
    QTest::mouseClick(Label8.widget(), Qt::LeftButton);
    QTest::mouseDClick(Label8.widget(), Qt::LeftButton);
    // A double click may bring plain clicks of its own with it, so the click count has a lower
    // bound only, while the double click must be reported exactly once.
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubles, 1);
}

TEST(Options, ExclusivePerWindowAndClickRunsOnSelection)
{
    forms::Form form("Form1");
    forms::Form other("Form4");
    forms::OptionButton Option1(form), Option2(form), Option3(form), elsewhere(other);
    Option1.setPlace(2400, 720, 3255, 315);
    Option1.setCaption("Human tissues");
    std::vector<int> clicks;
    Option1.onClick = [&] { clicks.push_back(1); };
    Option2.onClick = [&] { clicks.push_back(2); };
    Option3.onClick = [&] { clicks.push_back(3); };
    // Selected first, in the other window, so that the choices made below would show if they
    // reached across windows.
    elsewhere.setValue(true);
    Option3.setValue(true);
    EXPECT_EQ(clicks, (std::vector<int>{3}));
    Option3.setValue(true); // already selected: no click
    EXPECT_EQ(clicks, (std::vector<int>{3}));
    // A point 8 pixels from the left edge at half height falls on the round indicator. A radio
    // button ignores clicks on the empty part to the right of its caption.
    const QPoint indicator(8, Option1.widget()->height() / 2);
    QTest::mouseClick(Option1.widget(), Qt::LeftButton, {}, indicator);
    // The user's choice of Option1 takes the selection from Option3, and that loss runs no
    // handler: one new entry, the 1.
    EXPECT_EQ(clicks, (std::vector<int>{3, 1}));
    EXPECT_TRUE(Option1.value());
    EXPECT_FALSE(Option3.value());
    EXPECT_TRUE(elsewhere.value()); // another window's options are their own
    QTest::mouseClick(Option1.widget(), Qt::LeftButton, {}, indicator); // never unselects
    EXPECT_TRUE(Option1.value());
}

// ---- windows

struct LoadCounting : forms::Form {
    explicit LoadCounting(int& loads) : forms::Form("Form4")
    {
        // The load handler empties the text that the constructor body sets, so the content tells
        // whether the load has run: "NewData" before, "" after.
        onLoad = [this, &loads] {
            ++loads;
            Text1.setText("");
        };
        Text1.setText("NewData");
    }
    forms::TextBox Text1{*this};
};

TEST(Windows, CreatedAndLoadedOnFirstTouchOnly)
{
    int loads = 0;
    // The handle keeps the factory and calls it on the first use through ->. Asking created() must
    // not count as a use, or the check below would fail.
    forms::FormHandle<LoadCounting> form4{[&] { return std::make_unique<LoadCounting>(loads); }};
    EXPECT_FALSE(form4.created());
    EXPECT_EQ(form4->Text1.text(), ""); // touching a control loads the window first
    form4->Text1.setText("x");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(form4->isVisible()); // created hidden
}

TEST(Windows, TheCloseBoxRunsTheUnloadHandlerInsteadOfClosing)
{
    forms::Form form("Form1");
    int unloads = 0;
    form.onUnload = [&] { ++unloads; };
    form.show();
    form.widget()->close();
    // With a handler set, the close request is handed to it and then refused. Whether the window
    // goes away is the handler's decision, and this one only counts.
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(form.isVisible());
    form.onUnload = nullptr;
    form.widget()->close(); // no handler: the window is only hidden
    EXPECT_FALSE(form.isVisible());
}

struct NoticeOnLoad : forms::Form {
    explicit NoticeOnLoad(forms::Form& notice) : forms::Form("Form1")
    {
        // The window hides itself while it is still loading. A startup that shows the window after
        // the load would undo this hide, which is what the test using this type guards.
        onLoad = [this, &notice] {
            notice.show();
            hide();
        };
    }
};

TEST(Windows, AStartupWindowHiddenByItsLoadStaysHidden)
{
    forms::Form notice("Form9");
    notice.setStartCentered(true);
    notice.setBorderStyle(forms::BorderStyle::None);
    notice.setClientSize(6450, 2265);
    forms::FormHandle<NoticeOnLoad> form1{[&] { return std::make_unique<NoticeOnLoad>(notice); }};
    form1.showAsStartup();
    EXPECT_FALSE(form1->isVisible());
    EXPECT_TRUE(notice.isVisible());
    // 6450 / 15 = 430 and 2265 / 15 = 151 pixels.
    EXPECT_EQ(notice.widget()->size(), QSize(430, 151));
    EXPECT_TRUE(notice.widget()->windowFlags() & Qt::FramelessWindowHint);
    notice.hide();
}

TEST(Windows, CaptionAndPlacesInTwips)
{
    forms::Form form("Form2");
    form.setBorderStyle(forms::BorderStyle::FixedSingle);
    form.setClientSize(10230, 14400);
    form.setCaption("  Taro, Yamada");
    EXPECT_EQ(form.caption(), "  Taro, Yamada");
    EXPECT_EQ(form.widget()->windowTitle().toStdString(), "  Taro, Yamada");
    EXPECT_EQ(form.widget()->size(), QSize(682, 960));
    forms::CommandButton Command1(form);
    Command1.setPlace(240, 9480, 2655, 450);
    // Each value is divided by 15: left 240 gives 16, top 9480 gives 632, width 2655 gives 177 and
    // height 450 gives 30. place() still answers in twips.
    EXPECT_EQ(Command1.widget()->geometry(), QRect(16, 632, 177, 30));
    EXPECT_EQ(Command1.place().left, 240);
}

TEST(Windows, AnEmptyCaptionShowsNoProgramName)
{
    forms::Form form("Form9");
    form.setCaption("");
    EXPECT_EQ(form.caption(), "");
    // The trim lets a title of blanks pass, as it shows no name either.
    EXPECT_EQ(form.widget()->windowTitle().trimmed().toStdString(), "");
}

} // namespace
