// One resampler run on 999 grid points of a 60-row table with 9 edges: in the process, through
// its files, and as a whole program start against the start of an empty program.
#include "spline_resampler/resampler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace orbek::spline;

namespace {

// 51 energies from 1 keV to 20 MeV and 9 of them repeated as edges: 60 rows.
std::string benchTable()
{
    // The count line has to match what the loop writes: 51 energies and 9 repeats are 60 rows.
    std::string text = "Bench absorber\r\n060\r\n07.500000\r\n";
    const int edgeAt[9] = {4, 6, 8, 10, 12, 15, 18, 21, 26};
    double jump = 1.0;
    for (int i = 0; i < 51; ++i) {
        const double e = std::pow(10.0, 4.30103 * i / 50.0); // keV
        for (int copy = 0; copy < 2; ++copy) {
            // The second copy is written only for the edge positions. Such an energy appears in
            // two successive rows, first with the value below the edge and then with the one above
            // it.
            if (copy == 1 && std::find(std::begin(edgeAt), std::end(edgeAt), i) == std::end(edgeAt))
                break;
            // The factor stays for all later rows, so the edges build up: after the ninth it is
            // 1.6 to the ninth power, about 68.7.
            if (copy == 1)
                jump *= 1.6;
            // The constant keeps the curve from dying away. At 20000 keV the power term is below
            // 1E-6, so the value there is practically 0.05.
            const double v = jump * 5000.0 * std::pow(e, -2.7) + 0.05;
            char line[64];
            std::snprintf(line, sizeof line, "%.5E %.3E %.3E %.3E\r\n", e / 1000.0, v, 0.97 * v, 0.96 * v);
            text += line;
        }
    }
    return text;
}

// Three lines: the table path, the grid end and the step. The path names, with a backslash, the
// table that Installation writes to mu_ele/bench.mut. The step and the resulting 999 points are
// repeated as constants in the two half-run benchmarks and must be changed together.
const std::string RequestText = "mu_ele\\bench.mut\r\n500.0\r\n000.5\r\n";

// Only the making of the table text is outside the loop. Parsing the request and the table,
// resampling and formatting are all timed, with no file access.
void BM_FullRunInMemory(benchmark::State& state)
{
    const std::string tableText = benchTable();
    for (auto _ : state) {
        SplineRequest request = parseSplineRequest(RequestText);
        int points = gridPointCount(request.gridEnd, request.step);
        CoefficientTable table = parseCoefficientTable(tableText, request.path);
        std::vector<ResultRow> rows = resample(table, request.step, points, request.path);
        std::string result = formatResult(rows);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_FullRunInMemory)->Unit(benchmark::kMicrosecond);

// The two halves of a run: the fits and evaluations, and the writing of the 999 lines.
void BM_ResampleOnly(benchmark::State& state)
{
    const CoefficientTable table = parseCoefficientTable(benchTable(), "bench");
    for (auto _ : state) {
        std::vector<ResultRow> rows = resample(table, 0.5f, 999, "bench");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ResampleOnly)->Unit(benchmark::kMicrosecond);

void BM_FormatOnly(benchmark::State& state)
{
    const std::vector<ResultRow> rows = resample(parseCoefficientTable(benchTable(), "bench"), 0.5f, 999, "bench");
    for (auto _ : state) {
        std::string result = formatResult(rows);
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_FormatOnly)->Unit(benchmark::kMicrosecond);

// The folder is emptied first because copy_file throws if its target exists. Each temporary
// ofstream closes at the end of its statement, so both input files are complete before a benchmark
// reads them.
struct Installation {
    fs::path folder;
    Installation()
    {
        folder = fs::temp_directory_path() / ("orbek_sub3_bench_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "mu_ele");
        std::ofstream(folder / "mu_ele" / "bench.mut", std::ios::binary) << benchTable();
        std::ofstream(folder / "B2F.dat", std::ios::binary) << RequestText;
        fs::copy_file(ORBEK_SUB3_PROGRAM, folder / "OrbekSub3");
        fs::copy_file(ORBEK_EMPTY_PROGRAM, folder / "empty_program");
    }
    ~Installation() { fs::remove_all(folder); }
};

// The folder is made at the first call, so a run filtered to the in-memory benchmarks never
// creates it. All users share it, and it is removed when the static is destroyed at program exit.
Installation& installation()
{
    static Installation once;
    return once;
}

void BM_FullRunThroughFiles(benchmark::State& state)
{
    const fs::path folder = installation().folder;
    std::ostringstream err;
    for (auto _ : state)
        if (runSplineResample(folder, err) != 0)
            state.SkipWithError(err.str().c_str());
}
BENCHMARK(BM_FullRunThroughFiles)->Unit(benchmark::kMicrosecond);

void startAndWait(benchmark::State& state, const fs::path& program)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 of the child goes to /dev/null, so its output does not mix with the benchmark
    // report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // argv and the spawn call point into this string, so it must live until the loop has ended.
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // The order matters: pid is valid only after a successful spawn, and the exit code only if
        // the child exited normally. Waiting also reaps each child, so no zombies pile up over the
        // passes.
        if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0 || ::waitpid(pid, &status, 0) < 0 ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to a normal end");
            // SkipWithError only marks the run as failed, so the loop has to be left explicitly.
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_ProcessOrbekSub3(benchmark::State& state) { startAndWait(state, installation().folder / "OrbekSub3"); }
// The work is done in a child process, which the parent's CPU time does not include, so wall-clock
// time is used.
BENCHMARK(BM_ProcessOrbekSub3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ProcessEmptyProgram(benchmark::State& state) { startAndWait(state, installation().folder / "empty_program"); }
BENCHMARK(BM_ProcessEmptyProgram)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
