// Runs the built OrbekSub3 in a temporary installation folder. The program makes the folder of
// its own program file its working folder, found through /proc/self/exe, which names the
// real file behind a symbolic link: so the program is copied into the folder (a link would
// make the build folder its working folder), and started from another folder.
#include "spline_resampler/fixed_format.h"
#include "spline_resampler/resampler.h"

#include "common/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Handed to the child process so that it runs with the environment of the test.
extern char** environ;

namespace fs = std::filesystem;
using namespace orbek::spline;

namespace {

const fs::path Fixtures = ORBEK_SPLINE_FIXTURES;
// A successful run prints all three texts, one per line; a failed run stops after the first, as
// FailedConsole states.
const std::string NormalConsole = std::string(StartLine) + "\n" + std::string(FinishedLine) + "\n" +
                                  std::string(StopText) + "\n";
const std::string FailedConsole = std::string(StartLine) + "\n";

struct Outcome {
    // Keeps -1 when the program could not be started, and run() also stores -1 when a signal ended
    // it, so neither can pass for an expected exit code.
    int exitCode = -1;
    std::string out, err;
};

// Gives each test its own installation: install holds the program, the two coefficient folders and
// the request and result files, while root also holds the captured output and the folder the
// program is started from. A test places a table, writes the request, calls run() and then reads
// F2B.dat.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        // The process id separates test processes running at the same time, the counter the tests
        // within one process.
        root = fs::temp_directory_path() / ("orbek_sub3_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // A folder left by an ended process with the same id would otherwise mix its files into
        // this test.
        fs::remove_all(root);
        install = root / "install";
        fs::create_directories(install / "mu_ele");
        fs::create_directories(install / "mu_mix");
        fs::create_directories(root / "elsewhere");
        fs::copy_file(ORBEK_SUB3_PROGRAM, install / "OrbekSub3");
    }
    void TearDown() override { fs::remove_all(root); }

    void put(const fs::path& relative, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the program starts. Binary mode writes the line ends exactly as given.
        std::ofstream(install / relative, std::ios::binary) << bytes;
    }
    void request(const std::string& path, const std::string& end, const std::string& step)
    {
        // Numbers are passed as text, so a test controls the exact digits the program has to read,
        // such as 000.5.
        put("B2F.dat", path + "\r\n" + end + "\r\n" + step + "\r\n");
    }
    // A file of the delivered data; false when the data are not there.
    bool useDelivered(const char* name)
    {
        const fs::path file = fs::path(ORBEK_DATA_DIR) / "mu_ele" / name;
        if (!fs::exists(file))
            return false;
        // The copy has to lie inside install, because requests name files relative to that folder.
        fs::copy_file(file, install / "mu_ele" / name);
        return true;
    }
    void useFixture(const char* name, const char* folder = "mu_ele")
    {
        fs::copy_file(Fixtures / name, install / folder / name);
    }
    std::string result() const { return orbek::readFileBytes(install / "F2B.dat"); }
    std::vector<std::string> resultLines() const
    {
        std::vector<std::string> lines;
        orbek::TextReader reader(result());
        while (!reader.atEnd())
            lines.push_back(reader.readLine());
        return lines;
    }

    // Starts the program from another folder, as the viewer's process start may.
    Outcome run() const
    {
        // Both captures lie in root, outside install, so they do not show up in listing().
        const fs::path out = root / "stdout", err = root / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The change of folder applies to the child alone; the test process keeps its own working
        // folder. Starting in elsewhere shows that the program finds its files without help from
        // the caller.
        posix_spawn_file_actions_addchdir_np(&actions, (root / "elsewhere").c_str());
        const std::string program = (install / "OrbekSub3").string();
        // posix_spawn takes pointers to non-const characters, hence the cast; the list must end
        // with a null pointer.
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        pid_t pid = 0;
        Outcome r;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            // An exit status exists only after a normal exit; a death by signal is reported as -1.
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Read after the wait, when the child has ended and its output is complete.
        r.out = orbek::readFileBytes(out);
        r.err = orbek::readFileBytes(err);
        return r;
    }

    // Names of files and folders below install, relative to it. Comparing two listings shows a
    // created or removed entry, such as a temporary file left behind, but not a change of content.
    std::set<std::string> listing() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(install))
            names.insert(fs::relative(entry.path(), install).string());
        return names;
    }

    fs::path root, install;
};

std::vector<double> numbersOf(const std::string& line)
{
    // Reading stops at the first text that is no number, so a damaged line yields fewer values;
    // callers that care check for four.
    std::istringstream in(line);
    std::vector<double> v;
    double d;
    while (in >> d)
        v.push_back(d);
    return v;
}

TEST_F(Program, DefaultGridOnATableWithEdges)
{
    useFixture("edges.mut");
    request("mu_ele\\edges.mut", "500.0", "000.5");
    // An existing result must be replaced as a whole: leftover bytes would break the size check
    // below.
    put("F2B.dat", "an earlier result\r\n");
    Outcome r = run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, NormalConsole);
    EXPECT_EQ(r.err, "");

    const std::string bytes = result();
    // A line is an energy and three coefficients of 11 characters each, 44 in all, plus CR and LF.
    // From 1 to 500 keV in steps of 0.5 there are 998 steps, hence 999 lines.
    ASSERT_EQ(bytes.size(), 999u * 46u);
    std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 999u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(bytes.substr(i * 46 + 44, 2), "\r\n");
        ASSERT_EQ(lines[i].size(), 44u);
        std::vector<double> v = numbersOf(lines[i]);
        ASSERT_EQ(v.size(), 4u) << lines[i];
        // Five digits hold each of these energies exactly, for instance 499.5 as 0.49950E+03, so
        // the tolerance only covers the conversion from text.
        ASSERT_NEAR(v[0], 1.0 + 0.5 * static_cast<double>(i), 1e-9) << lines[i];
    }
    EXPECT_EQ(lines.front().substr(0, 11), "0.10000E+01");
    EXPECT_EQ(lines.back().substr(0, 11), "0.50000E+03");
    EXPECT_EQ(lines.front(), "0.10000E+01 0.8000E+04 0.7800E+04 0.7700E+04");
    // Apart from the result itself the run may leave nothing new in the installation.
    EXPECT_EQ(listing(), (std::set<std::string>{"B2F.dat", "F2B.dat", "OrbekSub3", "mu_ele", "mu_ele/edges.mut",
                                                "mu_mix"}));
}

// Every grid point of step 0.5 that lies on a row's energy (in single precision) and not at an
// edge reproduces the row; returns how many did.
int expectTabulatedRowsReproduced(const std::vector<std::string>& lines, const fs::path& file)
{
    const CoefficientTable table = parseCoefficientTable(orbek::readFileBytes(file), file.filename().string());
    int checked = 0;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        // The table holds MeV, the grid keV. The product is kept in single precision because the
        // comparison with gridEnergy below is exact.
        const float e = table.rows[row].energy * 1000.0f;
        // Inverts the grid formula to find the nearest point, counted from 1: 88.5 keV gives 87.5
        // / 0.5 + 1 = 176, which is lines[175].
        const int i = static_cast<int>(std::lround((e - 1.0f) / 0.5f)) + 1;
        // At an edge two rows share one energy, so the energy alone does not tell which row to
        // expect.
        const bool edge = (row + 1 < table.rows.size() && table.rows[row + 1].energy == table.rows[row].energy) ||
                          (row > 0 && table.rows[row - 1].energy == table.rows[row].energy);
        // The index is range-checked before it is used; rows that fall between two grid points are
        // skipped as well, since their values are interpolated around, not printed.
        if (i < 1 || static_cast<std::size_t>(i) > lines.size() || gridEnergy(i, 0.5f) != e || edge)
            continue;
        std::string expected = formatFortranE(e, 11, 5);
        for (float v : table.rows[row].values)
            expected += formatFortranE(v, 11, 4);
        EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], expected) << "row " << row + 1;
        // Skipped rows are not counted, so the lower bounds in the callers catch a run in which
        // hardly a row was compared.
        ++checked;
    }
    return checked;
}

TEST_F(Program, GridPointsOnTabulatedEnergiesReproduceTheRows)
{
    useFixture("edges.mut");
    request("mu_ele\\edges.mut", "500.0", "000.5");
    ASSERT_EQ(run().exitCode, 0);
    EXPECT_GE(expectTabulatedRowsReproduced(resultLines(), Fixtures / "edges.mut"), 15);
}

TEST_F(Program, ShortGridFromTheRoundedRequest)
{
    useFixture("edges.mut");
    request("mu_ele\\edges.mut", "001.3", "000.1");
    ASSERT_EQ(run().exitCode, 0);
    std::vector<std::string> lines = resultLines();
    // In single precision (1.3 - 1) / 0.1 comes to about 2.9999995. Simply dropping the fraction
    // would give two steps and three points; the fourth point at 1.3 must not get lost.
    ASSERT_EQ(lines.size(), 4u);
    const char* energies[] = {"0.10000E+01", "0.11000E+01", "0.12000E+01", "0.13000E+01"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].substr(0, 11), energies[i]);
}

TEST_F(Program, EdgeEnergyBelongsToTheSegmentBelowUnlessTheGridMissesIt)
{
    useFixture("edges.mut");
    // The grid is 1.0, 1.9 and 2.8; its third point equals the energy of the edge in single
    // precision.
    request("mu_ele\\edges.mut", "002.8", "000.9");
    ASSERT_EQ(run().exitCode, 0);
    std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "0.28000E+01 0.4716E+03 0.4597E+03 0.4538E+03"); // the row below the edge

    // The same energy is now reached as 1.0 + 18 x 0.1, which rounds to slightly more than the
    // edge. The grid from 1 to 3 has 21 points and the one in question has index 18.
    request("mu_ele\\edges.mut", "003.0", "000.1");
    ASSERT_EQ(run().exitCode, 0);
    lines = resultLines();
    ASSERT_EQ(lines.size(), 21u);
    std::vector<double> v = numbersOf(lines[18]);
    // Five printed digits do not show the difference: the energy reads as in the first run, while
    // the coefficient is about four times as large.
    EXPECT_EQ(lines[18].substr(0, 11), "0.28000E+01");
    EXPECT_NEAR(v[1], 1886.0, 1.0); // a single-precision unit above the edge: the value above it
}

TEST_F(Program, TwoRowSegmentGivesThePowerLaw)
{
    useFixture("two_row_segment.mut");
    // The grid from 1 to 2 keV in steps of 0.1 has 11 points and spans the two rows of the table.
    request("mu_ele\\two_row_segment.mut", "002.0", "000.1");
    ASSERT_EQ(run().exitCode, 0);
    std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 11u);
    const CoefficientTable t =
        parseCoefficientTable(orbek::readFileBytes(Fixtures / "two_row_segment.mut"), "two_row_segment.mut");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<double> v = numbersOf(lines[i]);
        const double e = 1.0 + 0.1 * static_cast<double>(i);
        for (int c = 0; c < 3; ++c) {
            const double v1 = t.rows[0].values[c], v2 = t.rows[1].values[c];
            // Two points in logarithms give a straight line, which is a power law in the values
            // themselves. At e = 1 the power is 1 and the result v1; at e = 2 it is v2 / v1 and
            // the result v2.
            const double expected = v1 * std::pow(e / 1.0, std::log(v2 / v1) / std::log(2.0));
            // Within half a unit of the fourth digit.
            EXPECT_NEAR(v[static_cast<std::size_t>(c) + 1], expected, 5e-4 * expected) << lines[i];
        }
    }
}

TEST_F(Program, MaterialFileFoundWithoutRegardToCaseAndItsCompositionIgnored)
{
    useFixture("material.mucm", "mu_mix");
    // Both the folder and the file name differ in case from the names on disk, which matters on a
    // file system that distinguishes case.
    request("MU_MIX\\Material.MUCM", "010.0", "001.0");
    Outcome r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "0.10000E+01 0.4000E+04 0.3900E+04 0.3800E+04");
    EXPECT_EQ(lines[4], "0.50000E+01 0.6000E+02 0.5800E+02 0.5600E+02");
    EXPECT_EQ(lines[9], "0.10000E+02 0.9000E+01 0.8500E+01 0.8000E+01");
}

TEST_F(Program, DeliveredHydrogenFileOnTheDefaultGrid)
{
    // The delivered data are optional: without them the test is reported as skipped, not as
    // failed.
    if (!useDelivered("01_H.mut"))
        GTEST_SKIP() << "no delivered mu_ele/01_H.mut";
    request("mu_ele\\01_H.mut", "500.0", "000.5");
    Outcome r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, NormalConsole);
    std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines.front().substr(0, 11), "0.10000E+01");
    EXPECT_EQ(lines.back().substr(0, 11), "0.50000E+03");
    EXPECT_GE(expectTabulatedRowsReproduced(lines, install / "mu_ele" / "01_H.mut"), 10);
    for (const std::string& line : lines)
        ASSERT_EQ(numbersOf(line).size(), 4u) << line;
}

TEST_F(Program, DeliveredLeadFileKeepsItsKEdge)
{
    if (!useDelivered("82_Pb.mut"))
        GTEST_SKIP() << "no delivered mu_ele/82_Pb.mut";
    request("mu_ele\\82_Pb.mut", "500.0", "000.5");
    Outcome r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_GE(expectTabulatedRowsReproduced(lines, install / "mu_ele" / "82_Pb.mut"), 10);
    // The K edge of lead lies at 88.0045 keV: 88.0 keV is below it, 88.5 keV above it.
    const CoefficientTable t =
        parseCoefficientTable(orbek::readFileBytes(install / "mu_ele" / "82_Pb.mut"), "82_Pb.mut");
    float edge = 0, below = 0, above = 0;
    // An edge is a pair of neighbouring rows with equal energy; the first holds the value below
    // it, the second the value above. The window from 0.08 to 0.09 MeV singles out the K edge from
    // other edges.
    for (std::size_t i = 0; i + 1 < t.rows.size(); ++i)
        if (t.rows[i].energy == t.rows[i + 1].energy && t.rows[i].energy > 0.08f && t.rows[i].energy < 0.09f) {
            edge = t.rows[i].energy * 1000.0f;
            below = t.rows[i].values[0];
            above = t.rows[i + 1].values[0];
        }
    // Stops the test too if no edge was found, because edge is then still 0.
    ASSERT_GT(edge, 88.0f);
    ASSERT_LT(edge, 88.5f);
    // Index 174 is 1 + 174 x 0.5 = 88.0 keV, index 175 is 88.5 keV.
    const double at88 = numbersOf(lines[174])[1], at88_5 = numbersOf(lines[175])[1];
    EXPECT_EQ(lines[174].substr(0, 11), "0.88000E+02");
    // 88.0 keV lies within 0.005 keV of the edge, 88.5 keV about half a keV away, where the
    // coefficient has already moved further from the tabulated one; the second tolerance is wider
    // for that reason.
    EXPECT_NEAR(at88, below, 0.02 * below);
    EXPECT_NEAR(at88_5, above, 0.05 * above);
}

TEST_F(Program, EveryDeliveredElementFileOnTheDefaultGrid)
{
    const fs::path delivered = fs::path(ORBEK_DATA_DIR) / "mu_ele";
    std::vector<std::string> names;
    // Iterating over a folder that does not exist would throw; the check turns that into a skipped
    // test.
    if (fs::is_directory(delivered))
        for (const auto& entry : fs::directory_iterator(delivered))
            if (entry.path().extension() == ".mut")
                names.push_back(entry.path().filename().string());
    if (names.empty())
        GTEST_SKIP() << "no delivered mu_ele files";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::copy_file(delivered / name, install / "mu_ele" / name, fs::copy_options::overwrite_existing);
        // Each round rewrites the request and expects a new result in the same installation. The
        // checks below do not end the test, so one failing element does not hide the others.
        request("mu_ele\\" + name, "500.0", "000.5");
        Outcome r = run();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, NormalConsole);
        EXPECT_EQ(result().size(), 999u * 46u);
    }
}

// Builds the text of a coefficient file: title, row count, density, then the rows. A negative
// count stands for the true number of rows; another value lets the header disagree with the rows,
// as the case declaring 5 rows and holding 3 does.
std::string table(const std::vector<std::string>& rows, int count = -1)
{
    std::string s = "Test\r\n" + std::to_string(count < 0 ? static_cast<int>(rows.size()) : count) + "\r\n1.0\r\n";
    for (const std::string& r : rows)
        s += r + "\r\n";
    return s;
}

// A row of energy e keV whose coefficients fall as a power of it.
std::string row(double eKeV, double scale = 1.0)
{
    // At 1 keV this gives 100, 90 and 80. A scale of 3 at a repeated energy makes the jump of an
    // edge.
    const double v = scale * 100.0 * std::pow(eKeV, -2.5);
    char buffer[64];
    // The formats produce the fixed columns of the table: 11 characters for the energy, then 10
    // for each coefficient counting its leading blank.
    std::snprintf(buffer, sizeof buffer, "%.5E %.3E %.3E %.3E", eKeV / 1000.0, v, 0.9 * v, 0.8 * v);
    return buffer;
}

std::vector<std::string> rows(std::initializer_list<double> energies)
{
    std::vector<std::string> r;
    for (double e : energies)
        r.push_back(row(e));
    return r;
}

// One way to fail: the files to set up, and the exit code and error text to expect.
struct FailureCase {
    const char* name;
    std::string request; // B2F.dat; empty: none
    std::string table;   // mu_ele/t.mut; empty: none
    Failure failure;
    const char* message; // part of the error text
};

std::vector<FailureCase> failureCases()
{
    // Covers 1 to 100 keV, so a case using it fails through its request unless the grid runs past
    // 100 keV.
    const std::string good = table(rows({1, 2, 5, 10, 20, 50, 100}));
    const std::string t = "mu_ele\\t.mut\r\n";
    std::vector<std::string> many;
    // One row more than the limit of 100.
    for (int i = 1; i <= 101; ++i)
        many.push_back(row(i));
    // One row and 20 pairs make 41 rows, well under the row limit, and 20 edges, hence 21
    // segments. The last segment holds a single row, yet the excess of segments is what must be
    // reported.
    std::vector<std::string> edges = {row(1)};
    for (int e = 2; e <= 21; ++e) {
        edges.push_back(row(e));
        edges.push_back(row(e, 3.0));
    }
    std::vector<std::string> zero = rows({1, 2, 5, 10});
    zero[2] = "5.00000E-03 1.234E+02 0.000E+00 1.220E+02";
    std::vector<std::string> blankField = rows({1, 2, 5, 10});
    // The third coefficient is missing; a blank field reads as 0, so the row is refused for its
    // value and not as unreadable.
    blankField[1] = "2.00000E-03 1.234E+02 1.230E+02";
    std::vector<std::string> negativeEnergy = rows({1, 2, 5, 10});
    // One digit fewer makes room for the sign, so the following columns stay in place.
    negativeEnergy[0] = "-1.0000E-03 1.234E+02 1.230E+02 1.220E+02";
    std::vector<std::string> badField = rows({1, 2, 5, 10});
    badField[3] = "1.00000E-02 1.2x4E+02 1.230E+02 1.220E+02";
    // Four rows within 3 keV jump between 1 and 100. Carrying the cubic in logarithms from there
    // down to 1 keV gives an exponent far outside the range of single precision.
    const std::string wild = table({"1.00000E-01 1.000E+00 1.000E+00 1.000E+00", "1.01000E-01 1.000E+02 1.000E+02 1.000E+02",
                                    "1.02000E-01 1.000E+00 1.000E+00 1.000E+00", "1.03000E-01 1.000E+02 1.000E+02 1.000E+02"});
    // Some cases pass the earlier checks on purpose: 500.0 with step 000.5 is an accepted 999
    // points, and only the table's end at 100 keV stops it, at 100.5. The energies 5, 3, 5 are
    // equal but not adjacent, so they form no edge and reach the spline, whose message shows the
    // abscissa ln 5 = 1.609438. Adjacent equal rows, as in 1, 1, 2, do form an edge and leave a
    // segment of one row.
    return {
        {"no request", "", good, Failure::RequestUnreadable, "B2F.dat cannot be read"},
        {"request ends early", t + "500.0\r\n", good, Failure::RequestUnreadable, "B2F.dat ends before line 3"},
        {"request end not a number", t + "five\r\n000.5\r\n", good, Failure::RequestUnreadable, "Line 2 of B2F.dat"},
        {"parent folder", "..\\t.mut\r\n010.0\r\n001.0\r\n", good, Failure::PathRefused, "mu_ele or mu_mix"},
        {"other folder", "ele\\t.mut\r\n010.0\r\n001.0\r\n", good, Failure::PathRefused, "mu_ele or mu_mix"},
        {"through the parent", "mu_ele\\..\\mu_ele\\t.mut\r\n010.0\r\n001.0\r\n", good, Failure::PathRefused, "refused"},
        {"absolute", "/etc/passwd\r\n010.0\r\n001.0\r\n", good, Failure::PathRefused, "refused"},
        {"drive", "C:\\mu_ele\\t.mut\r\n010.0\r\n001.0\r\n", good, Failure::PathRefused, "refused"},
        {"blank path", "      \r\n010.0\r\n001.0\r\n", good, Failure::TableUnreadable, "names no coefficient file"},
        {"missing file", "mu_ele\\none.mut\r\n010.0\r\n001.0\r\n", good, Failure::TableUnreadable, "cannot be read"},
        {"folder as file", "mu_ele\\sub\r\n010.0\r\n001.0\r\n", good, Failure::TableUnreadable, "cannot be read"},
        {"zero step", t + "010.0\r\n000.0\r\n", good, Failure::StepInvalid, "not a positive number"},
        {"negative step", t + "010.0\r\n-00.5\r\n", good, Failure::StepInvalid, "not a positive number"},
        {"too many points", t + "600.0\r\n000.5\r\n", good, Failure::PointCountOutOfRange, "1 to 1000 points"},
        {"no points", t + "-05.0\r\n000.5\r\n", good, Failure::PointCountOutOfRange, "1 to 1000 points"},
        {"unreadable row count", t + "010.0\r\n001.0\r\n", "T\r\n4.6e1\r\n1.0\r\n", Failure::TableUnreadable, "row count"},
        {"table ends early", t + "010.0\r\n001.0\r\n", table(rows({1, 2, 5}), 5), Failure::TableUnreadable,
         "ends before row 4 of 5"},
        {"unreadable field", t + "010.0\r\n001.0\r\n", table(badField), Failure::TableUnreadable, "Line 7"},
        {"more than 100 rows", t + "010.0\r\n001.0\r\n", table(many), Failure::TooManyRows, "101 rows"},
        {"one row", t + "001.0\r\n001.0\r\n", table(rows({1})), Failure::TooFewRows, "at least 2"},
        {"21 segments", t + "010.0\r\n001.0\r\n", table(edges), Failure::TooManySegments, "21 segments"},
        {"zero coefficient", t + "010.0\r\n001.0\r\n", table(zero), Failure::NonPositiveValue, "mu_tr/rho = 0"},
        {"blank field", t + "010.0\r\n001.0\r\n", table(blankField), Failure::NonPositiveValue, "Row 2"},
        {"negative energy", t + "010.0\r\n001.0\r\n", table(negativeEnergy), Failure::NonPositiveValue, "energy"},
        {"grid above the table", t + "500.0\r\n000.5\r\n", good, Failure::GridBeyondTable,
         "The grid point 100.5 keV lies above the last energy"},
        // 1 + 330 x 0.3 comes out one unit above 100 in single precision: the message tells them apart.
        {"grid a rounding above the table", t + "100.0\r\n000.3\r\n", good, Failure::GridBeyondTable,
         "The grid point 100.00001 keV lies above the last energy of \"mu_ele\\t.mut\", 100 keV."},
        {"one-row segment", t + "010.0\r\n001.0\r\n", table(rows({1, 1, 2, 5, 10})), Failure::SegmentTooShort,
         "The number of data points must be 2 or more while NDATA = 1 is given."},
        {"repeated energy in a segment", t + "010.0\r\n001.0\r\n", table(rows({1, 2, 5, 3, 5, 10})),
         Failure::RepeatedEnergies,
         "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(3) = XDATA(5) = 1.609438."},
        {"result beyond single precision", t + "001.0\r\n000.5\r\n", wild, Failure::ResultOutOfRange,
         "cannot be written"},
    };
}

TEST_F(Program, EveryFailureLeavesTheEarlierResultAndCreatesNone)
{
    // Recognisable content that no run would produce, so a partial or repeated write shows up.
    const std::string sentinel = "0.10000E+01 0.1000E+01 0.1000E+01 0.1000E+01\r\nearlier\r\n";
    for (const FailureCase& c : failureCases()) {
        SCOPED_TRACE(c.name);
        // Files of the previous case have to go first, because an empty request or table in a case
        // means that the file does not exist.
        fs::remove(install / "B2F.dat");
        fs::remove(install / "mu_ele" / "t.mut");
        fs::remove_all(install / "mu_ele" / "sub");
        // The target of the case that names a folder where a file is expected.
        fs::create_directory(install / "mu_ele" / "sub");
        if (!c.request.empty())
            put("B2F.dat", c.request);
        if (!c.table.empty())
            put("mu_ele/t.mut", c.table);

        // Each case runs twice: with an earlier result, which must survive, and without one, where
        // none may appear.
        for (bool earlier : {true, false}) {
            if (earlier)
                put("F2B.dat", sentinel);
            else
                fs::remove(install / "F2B.dat");
            // Taken after the earlier result was written or removed, so it describes exactly what
            // the run starts from.
            const std::set<std::string> before = listing();
            Outcome r = run();
            // The numeric value of the failure is the exit code of the process.
            EXPECT_EQ(r.exitCode, static_cast<int>(c.failure)) << r.err;
            EXPECT_EQ(r.out, FailedConsole);
            // Finding the prefix at position 0 means that the error text starts with the program's
            // name.
            EXPECT_EQ(r.err.rfind("OrbekSub3: ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_EQ(listing(), before);
            if (earlier) {
                // The listing compares names only, so the content needs its own check.
                EXPECT_EQ(result(), sentinel);
            }
        }
    }
}

TEST_F(Program, ResultThatCannotBeWritten)
{
    useFixture("edges.mut");
    request("mu_ele\\edges.mut", "010.0", "001.0");
    // A folder of that name blocks the result file even for a user whom file permissions would not
    // stop.
    fs::create_directory(install / "F2B.dat");
    const std::set<std::string> before = listing();
    Outcome r = run();
    EXPECT_EQ(r.exitCode, static_cast<int>(Failure::ResultNotWritten));
    EXPECT_NE(r.err.find("F2B.dat cannot be written"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, FailedConsole);
    // The computed result must not stay behind under some other name either.
    EXPECT_EQ(listing(), before);
}

} // namespace
