/*
 * Gives every test its own installation in a temporary folder, which is also the current folder
 * while the test runs, and drives the program there. SetUp prepares the folder and the recording
 * services, the test calls install() and start(), and TearDown undoes it all in reverse. The
 * helpers act through the lists and buttons that a user would click, so the program's own handlers
 * do the work.
 */
#pragma once
// A temporary installation folder with the viewer's files, recording services and the program.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "forms/testing.h"
#include "xsec_viewer/xsec_windows.h"

namespace xsec::test {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as written on every platform. An existing file is replaced.
inline void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened gives an empty string.
inline std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A material of `rows` rows from 1 keV up, every value positive.
inline std::string materialFile(const std::string& title, const std::string& density, int rows)
{
    std::string s = title + "\r\n" + density + "\r\n" + std::to_string(rows) + "\r\n";
    for (int i = 0; i < rows; ++i) {
        // The energies rise evenly on a logarithmic scale from 0.001 to 100: with 40 rows, i = 39
        // gives the exponent 5. max() avoids dividing by zero when there is one row.
        const double e = 0.001 * std::pow(10.0, 5.0 * i / std::max(1, rows - 1));
        char buf[96];
        // The last two columns are zero up to 1.022 and 2.044. Six fields of 9 characters, five
        // blanks and the line end make 61 characters, well within buf.
        std::snprintf(buf, sizeof buf, "%9.3E %9.3E %9.3E %9.3E %9.3E %9.3E\r\n", e, 1.0 / (1 + 100 * e),
                      0.2 / (1 + e), 1e-3 / (e * e * e) + 1e-6, e > 1.022 ? 1e-3 * e : 0.0,
                      e > 2.044 ? 1e-4 * e : 0.0);
        s += buf;
    }
    return s;
}

class Sub1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Noted before the folder changes, so that TearDown can go back.
        saved_ = fs::current_path();
        std::random_device rd;
        // Two random numbers in the name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("xsec_view_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir / "ele");
        fs::create_directories(dir / "mix");
        // The program uses paths relative to the current folder, such as the "ele\\82_Pb.ele" in
        // DataPath.
        fs::current_path(dir);
        rec = std::make_unique<forms::testing::RecordingServices>();
        forms::setProgramTitle("OrbekSub1");
    }

    void TearDown() override
    {
        // The program goes first, while the services it reports to still exist. The current folder
        // is changed before the removal, because Windows does not delete a folder that is in use.
        program.reset();
        rec.reset();
        fs::current_path(saved_);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Start.dat, ele\User.txt, lead and two fixture materials.
    void install(const std::string& user = "Ann Smith")
    {
        writeBytes(dir / "Start.dat", "Start\r\n");
        writeBytes(dir / "ele" / "User.txt", user + "\r\n");
        copyElement("82_Pb.ele");
        writeBytes(dir / "mix" / "Water.mix3", materialFile("Water", "1.", 40));
        // Throws if the file is already there, so install() needs a folder without Small.mix3.
        fs::copy_file(fs::path(XSEC_FIXTURES) / "small.mix3", dir / "mix" / "Small.mix3");
        writeBytes(dir / "mix" / "Tissue.mix1", materialFile("Tissue, soft", ".5", 30));
    }

    void copyElement(const std::string& name)
    {
        fs::copy_file(fs::path(XSEC_DATA) / "ele" / name, dir / "ele" / name,
                      fs::copy_options::overwrite_existing);
    }

    Sub1Program& start()
    {
        // The new program is built before an old one is released; a test that starts more than
        // once resets program first, so that two never exist together.
        program = std::make_unique<Sub1Program>();
        program->form1.showAsStartup();
        return *program;
    }

    CrossSectionMainWindow& main() { return *program->form1; }
    CrossSectionGraphWindow& graphs() { return *program->form2; }
    CrossSectionValueWindow& values() { return *program->form10; }

    // A click on the list row of that name.
    static void pick(forms::FileListBox& list, const std::string& name)
    {
        for (int i = 0; i < list.listCount(); ++i)
            if (list.list(i) == name) {
                // Setting the index runs the list's click handler, just as a mouse click does.
                list.setListIndex(i);
                return;
            }
        ADD_FAILURE() << name << " is not listed";
    }

    void load(const std::string& element)
    {
        pick(main().File1, element);
        main().Command2.click();
    }
    void loadMaterial(const std::string& material)
    {
        pick(main().File2, material);
        main().Command2.click();
    }

    std::vector<std::string> messages() const
    {
        // Texts in the order in which they were shown; back() on the result needs at least one
        // message.
        std::vector<std::string> out;
        for (const auto& c : rec->messages->calls)
            out.push_back(c.text);
        return out;
    }

    fs::path dir;
    std::unique_ptr<forms::testing::RecordingServices> rec;
    // Declared after rec, so it is also destroyed before rec if the fixture goes without TearDown.
    std::unique_ptr<Sub1Program> program;

private:
    fs::path saved_;
};

} // namespace xsec::test
