/*
 * Runs the file, folder and drive list boxes against real folders on disk. A file list is the
 * result of its path and its pattern, and setting either one builds it again, so the tests set
 * them in both orders. Relative paths are resolved against the working folder, which a
 * WorkingFolder object sets where a test needs it. Tests that take permissions away skip
 * themselves for the superuser, whom permissions do not stop.
 */
#include <unistd.h>

#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/errors.h"
#include "forms/form.h"
#include "test_util.h"

namespace {

using forms_test::TempFolder;
using forms_test::WorkingFolder;

// Collects the rows in the order shown, so a comparison checks the sorting as well as the choice
// of files.
std::vector<std::string> listed(const forms::FileListBox& f)
{
    std::vector<std::string> out;
    for (int i = 0; i < f.listCount(); ++i)
        out.push_back(f.list(i));
    return out;
}

struct Files : ::testing::Test {
    TempFolder dir;
    forms::Form form{"Form1"};
    forms::FileListBox File2{form};
};

TEST_F(Files, PatternIgnoresCaseAndKeepsTheExtensionExact)
{
    // "d.mix10" and "e.mix1x" begin with the wanted extension and "f.mix" is a part of it. All
    // three must be left out, so a match on the beginning is not enough.
    for (const char* n : {"A.MIX1", "b.mix1", "c.mix2", "d.mix10", "e.mix1x", "f.mix"})
        dir.file(std::string("mix/") + n);
    WorkingFolder wf(dir.path());
    File2.setPath("mix");
    File2.setPattern("*.mix1");
    EXPECT_EQ(listed(File2), (std::vector<std::string>{"A.MIX1", "b.mix1"}));
    // A new pattern lists the folder again without another setPath, and its capitals match the
    // small letters on disk.
    File2.setPattern("*.MIX2");
    EXPECT_EQ(listed(File2), (std::vector<std::string>{"c.mix2"}));
}

TEST_F(Files, ElementFilesOnlyOfTheirOwnExtension)
{
    for (const char* n : {"01_H.mut", "02_He.MUT", "03_Li.mutc", "04_Be.mu", "notes.txt"})
        dir.file(std::string("mu_ele/") + n);
    File2.setPath(dir.str() + "/mu_ele");
    File2.setPattern("*.mut");
    EXPECT_EQ(listed(File2), (std::vector<std::string>{"01_H.mut", "02_He.MUT"}));
}

TEST_F(Files, RegularVisibleFilesSortedWithoutRegardToCase)
{
    for (const char* n : {"water.mix3", "Bone.mix3", "air.mix3", "AIR2.mix3", ".hidden.mix3"})
        dir.file(n);
    dir.folder("folder.mix3");
    // A link to nothing has a matching name but no regular file behind it, so it is left out, like
    // the folder and the hidden file.
    std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.mix3");
    File2.setPattern("*.mix3");
    File2.setPath(dir.str());
    // Plain byte order would put "AIR2" and "Bone" before "air". Without regard to case "air.mix3"
    // comes before "AIR2.mix3", since "." sorts before "2".
    EXPECT_EQ(listed(File2), (std::vector<std::string>{"air.mix3", "AIR2.mix3", "Bone.mix3", "water.mix3"}));
}

TEST_F(Files, RelativeFolderIgnoresLetterCaseAndPathIsAbsolute)
{
    dir.file("Mix/w.mix3");
    WorkingFolder wf(dir.path());
    File2.setPath("mix");
    File2.setPattern("*.mix3");
    // "mix" was asked for, but the path comes back absolute and with the spelling on disk, "Mix".
    EXPECT_EQ(File2.path(), std::filesystem::canonical(dir.path() / "Mix").string());
    EXPECT_EQ(listed(File2), (std::vector<std::string>{"w.mix3"}));
}

TEST_F(Files, AMissingFolderIsAnErrorAndChangesNothing)
{
    dir.file("ele/01_H.ele");
    File2.setPath(dir.str() + "/ele");
    File2.setPattern("*.ele");
    WorkingFolder wf(dir.path());
    // The second entry exists but is a file, not a folder. Each of the four must throw and leave
    // the earlier folder and its list in place.
    for (const char* bad : {"mix", "ele/01_H.ele", "../ele", "/no/such/folder"})
        EXPECT_THROW(File2.setPath(bad), forms::Error) << bad;
    EXPECT_EQ(listed(File2), (std::vector<std::string>{"01_H.ele"}));
}

TEST_F(Files, FileNameIsEmptyUntilOneIsSelectedAndRefreshForgetsIt)
{
    dir.file("a.bmp");
    dir.file("b.bmp");
    File2.setPath(dir.str());
    File2.setPattern("*.bmp");
    int clicks = 0;
    File2.onClick = [&] { ++clicks; };
    EXPECT_EQ(File2.fileName(), "");
    File2.setListIndex(1);
    File2.setListIndex(1);
    EXPECT_EQ(File2.fileName(), "b.bmp");
    // Two selections of the same row are two clicks.
    EXPECT_EQ(clicks, 2);
    dir.file("c.bmp");
    // Refresh reads the folder again and drops the selection without running the click handler.
    // The new file makes three rows, so index 3 is the first one outside.
    File2.refresh();
    EXPECT_EQ(File2.fileName(), "");
    EXPECT_EQ(File2.listCount(), 3);
    EXPECT_EQ(clicks, 2);
    EXPECT_THROW(File2.setListIndex(3), forms::Error);
}

TEST_F(Files, AUserClickRunsTheHandlerWithTheFileName)
{
    dir.file("a.ele");
    dir.file("b.ele");
    File2.setPlace(120, 1200, 1815, 3000);
    File2.setPath(dir.str());
    File2.setPattern("*.ele");
    std::string picked;
    // The file name is read inside the handler, so the selection has to be complete before the
    // click is reported.
    File2.onClick = [&] { picked = File2.fileName(); };
    auto* w = static_cast<QListWidget*>(File2.widget());
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(1)).center());
    EXPECT_EQ(picked, "b.ele");
}

TEST_F(Files, AFolderThatWentAwayShowsEmptyOnRefresh)
{
    dir.file("gone/a.mix1");
    File2.setPattern("*.mix1");
    File2.setPath(dir.str() + "/gone");
    ASSERT_EQ(File2.listCount(), 1);
    std::filesystem::remove_all(dir.path() / "gone");
    // setPath throws for a missing folder, but a folder that disappears later must not make
    // refresh throw. The list becomes empty, and readable() tells this apart from a folder with no
    // matching files.
    EXPECT_NO_THROW(File2.refresh());
    EXPECT_EQ(File2.listCount(), 0);
    EXPECT_FALSE(File2.readable());
    EXPECT_EQ(File2.fileName(), "");
}

TEST_F(Files, AFolderThatCannotBeListedShowsEmpty)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    dir.file("locked/a.mix1");
    File2.setPattern("*.mix1");
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::none);
    // The folder exists, so the path is accepted although its content cannot be read. DirListBox
    // is stricter and refuses such a folder.
    EXPECT_NO_THROW(File2.setPath(dir.str() + "/locked"));
    EXPECT_EQ(File2.listCount(), 0);
    EXPECT_FALSE(File2.readable());
    // With the permissions back, refresh alone recovers the list; the path was kept all along.
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_all);
    File2.refresh();
    EXPECT_TRUE(File2.readable());
    EXPECT_EQ(File2.listCount(), 1);
}

TEST(Folders, ParentsThenSubFoldersAndChangeEvents)
{
    TempFolder dir;
    dir.folder("top/Zeta");
    dir.folder("top/alpha");
    dir.folder("top/.git");
    dir.file("top/file.txt");
    forms::Form form("Form7");
    forms::DirListBox Dir1(form);
    forms::FileListBox File1(form);
    File1.setPattern("*.txt");
    int changes = 0;
    Dir1.onChange = [&] {
        ++changes;
        // Links the two lists: the handler reads the new path, so the path must be set before the
        // change is reported.
        File1.setPath(Dir1.path());
    };
    // The folder list shows real ancestor folders, so any links in the temporary folder's own path
    // are resolved before comparing.
    const std::string top = std::filesystem::canonical(dir.path() / "top").string();
    Dir1.setPath(top);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Dir1.path(), top);
    EXPECT_EQ(File1.listCount(), 1);
    Dir1.setPath(top); // the same folder: no change
    EXPECT_EQ(changes, 1);
    const int n = Dir1.listCount();
    // At least "/", the folder itself and its two visible sub-folders. Ancestors come first from
    // the root down, so the open folder is third from the end; ".git" and the file are not listed.
    ASSERT_GE(n, 4);
    EXPECT_EQ(Dir1.list(0), "/");
    EXPECT_EQ(Dir1.list(n - 3), top);
    EXPECT_EQ(Dir1.list(n - 2), top + "/alpha");
    EXPECT_EQ(Dir1.list(n - 1), top + "/Zeta");
    EXPECT_THROW(Dir1.setPath(top + "/missing"), forms::Error);
    EXPECT_EQ(Dir1.path(), top);

    // A double click on a sub-folder is the user's choice.
    auto* w = static_cast<QListWidget*>(Dir1.widget());
    Dir1.setPlace(0, 0, 3000, 3000);
    form.setClientSize(3000, 3000);
    form.show();
    // Row n - 2 is "alpha". The point is taken before any click, while the rows still belong to
    // the top folder.
    const QPoint at = w->visualItemRect(w->item(n - 2)).center();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(changes, 1); // a single click only selects
    QTest::mousePress(w->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Dir1.path(), top + "/alpha");
    EXPECT_EQ(changes, 2);
    // The change handler has moved the file list along to "alpha", which holds no text file.
    EXPECT_EQ(File1.listCount(), 0);
    form.hide();
}

TEST(Folders, AnUnreadableFolderIsRefusedAndTheListStays)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir;
    dir.folder("shut");
    forms::Form form("Form7");
    forms::DirListBox Dir1(form);
    Dir1.setPath(dir.str());
    std::filesystem::permissions(dir.path() / "shut", std::filesystem::perms::none);
    EXPECT_THROW(Dir1.setPath(dir.str() + "/shut"), forms::Error);
    // The path is tidied as text only, so links in it stay as they were given.
    EXPECT_EQ(Dir1.path(), std::filesystem::path(dir.str()).lexically_normal().generic_string());
}

TEST(Drives, MountedVolumesWithTheWorkingFoldersOneChosen)
{
    forms::Form form("Form7");
    forms::DriveListBox Drive1(form);
    ASSERT_GT(Drive1.listCount(), 0);
    std::vector<std::string> roots;
    for (int i = 0; i < Drive1.listCount(); ++i)
        roots.push_back(Drive1.list(i));
    EXPECT_NE(std::find(roots.begin(), roots.end(), "/"), roots.end());
    EXPECT_NE(std::find(roots.begin(), roots.end(), Drive1.drive()), roots.end());
    int changes = 0;
    Drive1.onChange = [&] { ++changes; };
    // Choosing the drive already chosen is no change and runs no handler.
    Drive1.setDrive(Drive1.drive());
    EXPECT_EQ(changes, 0);
    EXPECT_THROW(Drive1.setDrive("/no/such/place"), forms::Error);
}

TEST(Paths, JoinAddsOneSeparator)
{
    EXPECT_EQ(forms::joinPath("/", "a.bmp"), "/a.bmp");
    EXPECT_EQ(forms::joinPath("/home/u", "a.bmp"), "/home/u/a.bmp");
    // No second separator after a path that ends in one, and the blanks that begin the file name
    // are kept.
    EXPECT_EQ(forms::joinPath("/home/u/", "  .bmp"), "/home/u/  .bmp");
}

} // namespace
