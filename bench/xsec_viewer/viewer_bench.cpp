// "OK" on a material of 150 rows (read, check, totals, fractions, row list, both graphs drawn)
// and one mouse-move read-out over the absolute graph, offscreen.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "forms/testing.h"
#include "xsec_viewer/graph_player.h"
#include "xsec_viewer/xsec_windows.h"

namespace fs = std::filesystem;

namespace {

// A temporary installation folder with one 150-row material picked and loaded once.
struct Viewer {
    // The folder is not handed to the program, which finds it as the current directory. The files
    // must therefore be written and the directory changed before the program is created, and the
    // list entry must be selected before the click.
    Viewer()
    {
        dir = fs::temp_directory_path() / ("xsec_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir / "ele");
        fs::create_directories(dir / "mix");
        std::ofstream(dir / "Start.dat", std::ios::binary) << "Start\r\n";
        std::ofstream(dir / "ele" / "User.txt", std::ios::binary) << "Bench\r\n";
        std::ofstream out(dir / "mix" / "Big.mix3", std::ios::binary);
        out << "Big\r\n1.\r\n150\r\n";
        for (int i = 0; i < 150; ++i) {
            // Row 0 is 0.001 and row 149 is 0.001 * 10^6 = 1000.
            const double e = 0.001 * std::pow(10.0, 6.0 * i / 149);
            char buf[96];
            // The last two columns are zero up to 1.022 and 2.044, so the material also has
            // columns that begin partway through the table. A line takes 61 characters, which fits
            // the buffer.
            std::snprintf(buf, sizeof buf, "%9.3E %9.3E %9.3E %9.3E %9.3E %9.3E\r\n", e,
                          1.0 / (1 + 100 * e), 0.2 / (1 + e), 1e-3 / (e * e * e) + 1e-6,
                          e > 1.022 ? 1e-3 * e : 0.0, e > 2.044 ? 1e-4 * e : 0.0);
            out << buf;
        }
        // The stream is still in scope when the click below reads the file, so it has to be closed
        // here to get the last buffered rows onto the disk.
        out.close();
        saved = fs::current_path();
        fs::current_path(dir);
        program = std::make_unique<xsec::Sub1Program>();
        program->form1.showAsStartup();
        xsec::CrossSectionMainWindow& main = *program->form1;
        main.File2.setListIndex(0);
        main.Command2.click();
    }
    ~Viewer()
    {
        // The program goes first, while its folder is still there, and the old current directory
        // is restored before the folder is deleted.
        program.reset();
        fs::current_path(saved);
        fs::remove_all(dir);
    }
    // Declared first, so it exists before the program is made and is destroyed after it.
    forms::testing::RecordingServices rec;
    fs::path dir, saved;
    std::unique_ptr<xsec::Sub1Program> program;
};

// Does not own the Viewer. main sets it before the benchmarks run and clears it before the Viewer
// is destroyed.
Viewer* current = nullptr;
Viewer& viewer() { return *current; }

void BM_OkOn150Rows(benchmark::State& state)
{
    Viewer& v = viewer();
    for (auto _ : state)
        v.program->form1->Command2.click();
    // Checked once after the loop, so it costs no measured time. A failed load would otherwise
    // pass for a very fast one.
    if (v.program->module.PointCount != 150)
        state.SkipWithError("the material did not load");
}
BENCHMARK(BM_OkOn150Rows)->Unit(benchmark::kMillisecond);

// Each pass builds the list of steps from the loaded module and then plays it, so both are in the
// time.
void BM_DrawAbsolute(benchmark::State& state)
{
    Viewer& v = viewer();
    for (auto _ : state)
        xsec::playSteps(v.program->form2->Picture1, xsec::absoluteGraph(v.program->module));
}
BENCHMARK(BM_DrawAbsolute)->Unit(benchmark::kMillisecond);
void BM_DrawFraction(benchmark::State& state)
{
    Viewer& v = viewer();
    for (auto _ : state)
        xsec::playSteps(v.program->form2->Picture2, xsec::fractionGraph(v.program->module));
}
BENCHMARK(BM_DrawFraction)->Unit(benchmark::kMillisecond);

void BM_MouseMoveReadout(benchmark::State& state)
{
    Viewer& v = viewer();
    xsec::CrossSectionGraphWindow& g = *v.program->form2;
    float x = 0.5f;
    for (auto _ : state) {
        // The handler is called directly, so the time leaves out Qt's event delivery, and y stays
        // fixed.
        g.Picture1_MouseMove(0, 0, x, 9.0f);
        x += 0.37f;
        // Keeps x on the graph: 30 steps from 0.5 give 11.6, which wraps to 0.7, so later rounds
        // hit other positions than the first.
        if (x > 11.4f)
            x -= 10.9f;
    }
}
BENCHMARK(BM_MouseMoveReadout)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0')
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Made after Initialize, so a call that only asks for help ends before any temporary folder is
    // created.
    auto v = std::make_unique<Viewer>(); // gone before the application
    current = v.get();
    benchmark::RunSpecifiedBenchmarks();
    current = nullptr;
    v.reset();
    benchmark::Shutdown();
    return 0;
}
