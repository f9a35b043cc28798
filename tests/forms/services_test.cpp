/*
 * Exercises the desktop services of the forms library, from message boxes to twip conversion, in
 * three ways. Some tests create a RecordingServices object, which replaces the real services for
 * its scope, answers from a script and keeps the calls for inspection. Others drive real Qt
 * dialogs through a timer queued before the blocking call, or start helper programs that leave a
 * text file to read back. Tests that touch the disk pair a TempFolder with a WorkingFolder, in
 * that order, so that the process leaves the folder before it is removed.
 */
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QInputDialog>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "forms/errors.h"
#include "forms/form.h"
#include "forms/testing.h"
#include "test_util.h"

namespace {

using forms_test::TempFolder;
using forms_test::WorkingFolder;

// ---- message and input boxes

TEST(Messages, RecorderKeepsTheTextWithItsBlanksAndTheDefaultTitle)
{
    forms::testing::RecordingServices rec;
    forms::setProgramTitle("OrbekSub1");
    // Scripted answers are used up in call order. With one queued, the first box returns Cancel
    // and the second, finding none left, returns Ok.
    rec.messages->answers.push_back(forms::MsgResult::Cancel);
    EXPECT_EQ(forms::msgBox(" really erase a.mix1 ? ", forms::MsgIcon::None, forms::MsgButtons::OkCancel),
              forms::MsgResult::Cancel);
    EXPECT_EQ(forms::msgBox(" Input File name  ", forms::MsgIcon::Exclamation), forms::MsgResult::Ok);
    forms::msgBox(" Data saved ", forms::MsgIcon::None, forms::MsgButtons::Ok, "CSV");
    ASSERT_EQ(rec.messages->calls.size(), 3u);
    EXPECT_EQ(rec.messages->calls[0].text, " really erase a.mix1 ? ");
    EXPECT_EQ(rec.messages->calls[0].buttons, forms::MsgButtons::OkCancel);
    // The first call passes no title and gets the program title, while the third passes CSV and
    // keeps it.
    EXPECT_EQ(rec.messages->calls[0].title, "OrbekSub1");
    EXPECT_EQ(rec.messages->calls[1].text, " Input File name  ");
    EXPECT_EQ(rec.messages->calls[1].icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(rec.messages->calls[2].title, "CSV");
}

TEST(Messages, InputBoxGivesTheTextOrEmptyOnCancel)
{
    forms::testing::RecordingServices rec;
    forms::setProgramTitle("OrbekSub1");
    // Two answers serve three calls: a string means OK with that text, nullopt means Cancel.
    rec.inputs->answers = {std::string("2.5"), std::nullopt};
    EXPECT_EQ(forms::inputBox(" Input the number of element ", std::nullopt, "1"), "2.5");
    // Cancel gives an empty string, not the offered default 12.5.
    EXPECT_EQ(forms::inputBox(" Enter the weight ", std::nullopt, "12.5"), "");
    EXPECT_EQ(forms::inputBox(" Enter the weight ", std::nullopt, "7"), "7"); // unscripted: OK
    ASSERT_EQ(rec.inputs->calls.size(), 3u);
    EXPECT_EQ(rec.inputs->calls[0].prompt, " Input the number of element ");
    EXPECT_EQ(rec.inputs->calls[0].title, "OrbekSub1");
    EXPECT_EQ(rec.inputs->calls[1].defaultText, "12.5");
}

TEST(Messages, RecordingServicesPutTheOldOnesBack)
{
    // Kept as a raw pointer because it serves only to compare identity before and after the
    // recorder.
    forms::MessageBoxService* real = forms::services().messageBox.get();
    {
        // The inner braces end the recorder's life before the last check, since it is its
        // destructor that restores the earlier service.
        forms::testing::RecordingServices rec;
        EXPECT_EQ(forms::services().messageBox.get(), rec.messages.get());
    }
    EXPECT_EQ(forms::services().messageBox.get(), real);
}

TEST(Messages, TheRealBoxShowsPlainTextWithItsBlanks)
{
    QString seenText;
    // Starts at a value other than PlainText, so the check below can pass only if the lambda has
    // run and read the box.
    Qt::TextFormat seenFormat = Qt::AutoText;
    QString seenTitle;
    // Answers the box from inside its own event loop.
    QTimer::singleShot(0, [&] {
        // msgBox blocks until it is answered, so this code has to be queued before the call; it
        // then runs once the box is the active modal widget.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT here returns from the lambda only, not from the test.
        ASSERT_NE(box, nullptr);
        seenText = box->text();
        seenFormat = box->textFormat();
        seenTitle = box->windowTitle();
        box->button(QMessageBox::Cancel)->click();
    });
    forms::setProgramTitle("OrbekSub1");
    const auto r = forms::msgBox(" <b>really</b> erase ? ", forms::MsgIcon::None, forms::MsgButtons::OkCancel);
    EXPECT_EQ(r, forms::MsgResult::Cancel);
    EXPECT_EQ(seenText.toStdString(), " <b>really</b> erase ? ");
    // text() returns the string as it was set whatever the format, so this check is the one that
    // shows the tags appear literally instead of turning the word bold.
    EXPECT_EQ(seenFormat, Qt::PlainText);
    EXPECT_EQ(seenTitle.toStdString(), "OrbekSub1");
}

TEST(Messages, TheRealInputBoxGivesTheTextOrEmptyOnCancel)
{
    for (bool ok : {true, false}) {
        QString prompt;
        // A single-shot timer fires once, so each pass queues its own before opening the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            prompt = box->labelText();
            // Appends to what the box already holds: 12. plus 5 gives 12.5, which also proves that
            // the default text arrived. On reject the edited text is dropped.
            box->setTextValue(box->textValue() + "5");
            if (ok)
                box->accept();
            else
                box->reject();
        });
        const std::string got = forms::inputBox(" Enter the weight ", std::nullopt, "12.");
        EXPECT_EQ(prompt.toStdString(), " Enter the weight ");
        EXPECT_EQ(got, ok ? "12.5" : "");
    }
}

// ---- starting programs

bool waitForFile(const std::filesystem::path& p)
{
    // 500 tries with 10 ms between them give a slow start about five seconds before the wait
    // counts as failed.
    for (int i = 0; i < 500; ++i) {
        // A file exists from the moment it is opened, before its text is written, so an empty one
        // does not count yet.
        if (std::filesystem::exists(p) && std::filesystem::file_size(p) > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Starting, AnExeNameStartsTheSiblingProgramWithoutArguments)
{
    TempFolder dir;
    // The probe writes to a relative path, so its file lands here only if the started program
    // inherits this working folder.
    WorkingFolder wf(dir.path());
    // Stops early if the helper program is not beside the test program, as the start below could
    // not work then.
    ASSERT_FALSE(forms::siblingProgram("forms_sibling_probe.exe").empty());
    EXPECT_EQ(std::filesystem::path(forms::siblingProgram("forms_sibling_probe.exe")).parent_path(),
              std::filesystem::path(forms::programFolder()));
    forms::startProgram("forms_sibling_probe.exe");
    ASSERT_TRUE(waitForFile(dir.path() / "sibling_probe_ran.txt"));
    std::ifstream in(dir.path() / "sibling_probe_ran.txt");
    std::string line;
    std::getline(in, line);
    // The probe writes argc - 1, so its own program name is not counted.
    EXPECT_EQ(line, "args 0");
}

TEST(Starting, HiddenAndAnyLetterCaseStartToo)
{
    TempFolder dir;
    WorkingFolder wf(dir.path());
    // Same program as in the test above, with the name in capitals and a hidden window; neither
    // may keep it from running.
    forms::startProgram("FORMS_SIBLING_PROBE.EXE", forms::WindowStyle::Hidden);
    EXPECT_TRUE(waitForFile(dir.path() / "sibling_probe_ran.txt"));
}

TEST(Starting, AMissingProgramIsReported)
{
    // Besides an unknown program, the list has an empty name, a bare extension and names with a
    // folder part in both slash styles. /bin/true usually exists on Unix systems, so absence alone
    // would not explain its error.
    for (const char* bad : {"OrbekNoSuch.exe", "", ".exe", "../forms_sibling_probe.exe", "/bin/true",
                            "sub\\forms_sibling_probe.exe"})
        EXPECT_THROW(forms::startProgram(bad), forms::Error) << bad;
}

TEST(Starting, TheRecorderKeepsCallsAndFailsOnRequest)
{
    forms::testing::RecordingServices rec;
    // A name in this set makes the start throw, yet the call is still recorded, hence two calls
    // below.
    rec.starts->failing.insert("OrbekSub3.exe");
    forms::startProgram("OrbekMenu.exe");
    EXPECT_THROW(forms::startProgram("OrbekSub3.exe", forms::WindowStyle::Hidden), forms::Error);
    ASSERT_EQ(rec.starts->calls.size(), 2u);
    EXPECT_EQ(rec.starts->calls[0].name, "OrbekMenu.exe");
    EXPECT_EQ(rec.starts->calls[0].style, forms::WindowStyle::Normal);
    EXPECT_EQ(rec.starts->calls[1].style, forms::WindowStyle::Hidden);
}

// ---- deleting files

TEST(Deleting, ARelativePathIsFoundWithoutRegardToCase)
{
    TempFolder dir;
    dir.file("mix/Water.mix3");
    WorkingFolder wf(dir.path());
    // Folder and file name both differ in case from the disk, and the separator is a backslash:
    // MIX\\water.mix3 has to find mix/Water.mix3.
    forms::deleteFile("MIX\\water.mix3");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "mix/Water.mix3"));
    EXPECT_THROW(forms::deleteFile("mix\\water.mix3"), forms::Error); // gone now
    EXPECT_THROW(forms::deleteFile("..\\x"), forms::Error);
    EXPECT_THROW(forms::deleteFile("mix"), forms::Error); // a folder is no file
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "mix"));
}

// ---- ending the program

TEST(Ending, TheRecorderCountsAndNoUnloadHandlerRuns)
{
    // With the recorder in place endProgram returns, so the counters can be checked in this same
    // process.
    forms::testing::RecordingServices rec;
    forms::Form form("Form1");
    int unloads = 0;
    form.onUnload = [&] { ++unloads; };
    form.show();
    forms::endProgram();
    EXPECT_EQ(rec.ends->count, 1);
    EXPECT_EQ(unloads, 0);
    form.hide();
}

TEST(EndingDeathTest, EndsAtOnceWithoutUnloadHandlers)
{
    // In this style the child process runs the test binary afresh instead of carrying on from a
    // fork, which matters once the program may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells the outcomes apart: 0 when endProgram ends the process, 3 when the
    // unload handler ran, 4 when endProgram returned.
    EXPECT_EXIT(
        {
            forms::Form form("Form1");
            form.onUnload = [] {
                std::fputs("unload ran\n", stderr);
                std::_Exit(3);
            };
            form.show();
            forms::endProgram();
            std::fputs("after end\n", stderr);
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("ran")));
}

// ---- the program entry

TEST(Entry, WorksInItsOwnFolderAndOutlivesItsLastWindow)
{
    TempFolder dir;
    WorkingFolder wf(dir.path());
    const std::string probe = forms::siblingProgram("forms_entry_probe.exe");
    ASSERT_FALSE(probe.empty());
    const auto out = dir.path() / "probe.txt";
    QProcess p;
    // Starts from the inherited environment so that the child keeps its usual settings; the
    // offscreen platform lets it run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("FORMS_PROBE_OUT", QString::fromStdString(out.string()));
    p.setProcessEnvironment(env);
    // Deliberately not the program's own folder: the first line of the output must still name
    // programFolder().
    p.setWorkingDirectory(QString::fromStdString(dir.str()));
    p.start(QString::fromStdString(probe), {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0); // 3 would be the unload handler
    std::ifstream in(out);
    // The four lines are read in the order the probe writes them, so both sides must change
    // together.
    std::string folder, quits, title, half;
    std::getline(in, folder);
    std::getline(in, quits);
    std::getline(in, title);
    std::getline(in, half);
    EXPECT_EQ(folder, forms::programFolder());
    EXPECT_EQ(quits, "0");
    EXPECT_EQ(title, "OrbekProbe");
    EXPECT_EQ(half, "0.5");
}

// ---- colours, fonts, twips

TEST(Colours, PaletteNumbersAndBgrValues)
{
    // In fromBgr the lowest byte is red and the third is blue: 0x00C0FFFF gives red 255, green
    // 255, blue 192.
    struct Case { forms::Color c; int r, g, b; } cases[] = {
        {forms::Color::palette(0), 0, 0, 0},
        {forms::Color::palette(1), 0, 0, 128},
        {forms::Color::palette(10), 0, 255, 0},
        {forms::Color::palette(11), 0, 255, 255},
        {forms::Color::palette(12), 255, 0, 0},
        {forms::Color::palette(13), 255, 0, 255},
        {forms::Color::palette(14), 255, 255, 0},
        {forms::Color::palette(15), 255, 255, 255},
        {forms::Color::fromBgr(0x000000FF), 255, 0, 0},
        {forms::Color::fromBgr(0x0000FFFF), 255, 255, 0},
        {forms::Color::fromBgr(0x00C0FFFF), 255, 255, 192},
        {forms::Color::fromBgr(0x00FFFFC0), 192, 255, 255},
        {forms::Color::fromBgr(0x00C00000), 0, 0, 192},
        {forms::GridGrey, 100, 100, 100},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.c.red(), k.r);
        EXPECT_EQ(k.c.green(), k.g);
        EXPECT_EQ(k.c.blue(), k.b);
        EXPECT_EQ(k.c.toQColor(), QColor(k.r, k.g, k.b));
    }
    EXPECT_EQ(forms::Color::rgb(255, 255, 192), forms::Color::fromBgr(0x00C0FFFF));
    // The palette runs from 0 to 15; its neighbours on both sides throw.
    EXPECT_THROW(forms::Color::palette(16), forms::Error);
    EXPECT_THROW(forms::Color::palette(-1), forms::Error);
}

TEST(Fonts, NamesMapOntoTheInstalledFontsAtFractionalSizes)
{
    // Several requested names share one installed family, so the test needs these three families
    // on the machine.
    struct Case { const char* name; const char* family; } cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Century", "Liberation Serif"},
        {"MS PGothic", "IPAPGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"メイリオ", "IPAPGothic"},
        {"Courier New", "Liberation Mono"},
        {"fixed", "Liberation Mono"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(forms::installedFamily(k.name), k.family) << k.name;
        const QFont f = forms::toQFont(forms::font(k.name, 14.25));
        // QFontInfo reports the font Qt really picked, whereas QFont would merely repeat the
        // requested family.
        EXPECT_EQ(QFontInfo(f).family().toStdString(), k.family) << k.name;
    }
    const QFont image = forms::toImageFont(forms::font("Times New Roman", 15.75));
    EXPECT_DOUBLE_EQ(image.pointSizeF(), 15.75);
    // families() is the list Qt tries in order, so characters missing from the Latin font can come
    // from the Japanese one.
    EXPECT_TRUE(forms::toQFont(forms::font("Times New Roman", 12)).families().contains("IPAPGothic"));
}

TEST(Twips, FifteenToAPixel)
{
    EXPECT_EQ(forms::twipsToPixels(9975), 665);
    EXPECT_EQ(forms::twipsToPixels(14400), 960);
    // 7.5 / 15 is 0.5 and rounds to 1, 7.4 / 15 is about 0.493 and rounds to 0; a negative half
    // goes to -1, away from zero.
    EXPECT_EQ(forms::twipsToPixels(7.5), 1);
    EXPECT_EQ(forms::twipsToPixels(7.4), 0);
    EXPECT_EQ(forms::twipsToPixels(-7.5), -1);
}

} // namespace
