// The built program in a temporary installation folder, started from another folder.
#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The process under test runs on its own, so the tests see it only through its files and its
// running state.
class MenuProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test runs going on at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("orbek_menu_program_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The program lies beside ele, while elsewhere becomes its working folder; a marker placed
        // by working folder instead of program folder would turn up there.
        fs::create_directories(folder / "install" / "ele");
        fs::create_directories(folder / "elsewhere");
        fs::copy_file(ORBEK_MENU_PROGRAM, folder / "install" / "OrbekMenu");
    }
    void TearDown() override
    {
        // The menu goes on running after a test that passes, so it has to be ended before its
        // folder is removed.
        if (menu.state() != QProcess::NotRunning) {
            menu.kill();
            menu.waitForFinished(5000);
        }
        fs::remove_all(folder);
    }
    void startMenu()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the windows open on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        menu.setProcessEnvironment(env);
        menu.setWorkingDirectory(QString::fromStdString((folder / "elsewhere").string()));
        menu.start(QString::fromStdString((folder / "install" / "OrbekMenu").string()), {});
        ASSERT_TRUE(menu.waitForStarted(5000));
    }
    // Waits until the file exists, at most a few seconds.
    bool appears(const fs::path& file)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (fs::exists(file))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    fs::path folder;
    QProcess menu;
};

TEST_F(MenuProgram, WritesTheMarkerInItsOwnFolder)
{
    std::ofstream(folder / "install" / "ele" / "User.txt", std::ios::binary) << "Tavqorn\r\n";
    startMenu();
    ASSERT_TRUE(appears(folder / "install" / "Start.dat"));
    // The file can exist before its bytes are in it, so the writer gets a moment to finish before
    // they are compared.
    QThread::msleep(100);
    EXPECT_EQ(orbek::readFileBytes(folder / "install" / "Start.dat"), "Start\r\n");
    EXPECT_FALSE(fs::exists(folder / "elsewhere" / "Start.dat"));
    EXPECT_EQ(menu.state(), QProcess::Running);
}

TEST_F(MenuProgram, WithoutANameItWaitsAtTheStartWindow)
{
    startMenu();
    // False means that the time ran out with the program still running. The wait also gives a
    // wrongly written marker time to appear before it is looked for.
    EXPECT_FALSE(menu.waitForFinished(1500));
    EXPECT_EQ(menu.state(), QProcess::Running);
    EXPECT_FALSE(fs::exists(folder / "install" / "Start.dat"));
}

} // namespace
