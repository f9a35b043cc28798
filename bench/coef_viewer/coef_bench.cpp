// Hot paths of the coefficient viewer: loading a 150-row table with its graph steps, one
// read-out search, the log-log table of 999 points, and one editor save of 15 elements.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "coef_viewer/coefficient_file.h"
#include "coef_viewer/equal_interval.h"
#include "coef_viewer/graph_geometry.h"
#include "coef_viewer/lookups.h"
#include "coef_viewer/material_save.h"

namespace fs = std::filesystem;
using namespace coef;

namespace {

// Energies are spaced evenly in logarithm, and each coefficient column falls as 1/e, so the ratios
// between the columns stay the same in all rows.
std::string table150()
{
    std::vector<MaterialRow> rows;
    for (int i = 0; i < MaxRows; ++i) {
        // Row 0 gives 0.001 and the last row 0.001 * 20000 = 20. The cast keeps the division from
        // being done in integers, which would give 0 for every row but the last.
        const double e = 0.001 * std::pow(20000.0, i / double(MaxRows - 1));
        rows.push_back({e, 10 / e, 9 / e, 8 / e});
    }
    return materialCoefficientFileBytes("Bench", 1.0, rows, {{1, 0.5}, {8, 0.5}});
}

// The file bytes are made before the loop, so parsing, loading and building both graphs are timed,
// but not the formatting of the input. One module is loaded again in each pass, on top of the
// values of the pass before.
void OkOn150Rows(benchmark::State& state)
{
    const std::string bytes = table150();
    CoefficientModule m;
    for (auto _ : state) {
        loadIntoModule(m, parseCoefficientFile(bytes, true));
        benchmark::DoNotOptimize(coefficientGraph(m));
        benchmark::DoNotOptimize(ratioGraph(m));
    }
}
BENCHMARK(OkOn150Rows);

void ReadoutNearestRow(benchmark::State& state)
{
    CoefficientModule m;
    loadIntoModule(m, parseCoefficientFile(table150(), true));
    float x = 9.5f; // near the far end: the search passes almost every row
    for (auto _ : state)
        benchmark::DoNotOptimize(nearestRow(m, x));
}
BENCHMARK(ReadoutNearestRow);

void LinearTable999(benchmark::State& state)
{
    CoefficientModule m;
    loadIntoModule(m, parseCoefficientFile(table150(), true));
    for (auto _ : state)
        benchmark::DoNotOptimize(linearTable(m, Grid{999, 0.5}));
}
BENCHMARK(LinearTable999);

void EditorSave15Elements(benchmark::State& state)
{
    const fs::path base = fs::temp_directory_path() / "coef_bench_save";
    // The library may call this function several times with growing iteration counts. What an
    // earlier call or a stopped run left behind has to go first, or making the link below would
    // throw.
    fs::remove_all(base);
    fs::create_directories(base / "mu_mix");
    // The element files are only linked, while mu_mix is a real folder for the output. remove_all
    // deletes the link itself and does not follow it into the data folder.
    fs::create_directory_symlink(fs::path(ORBEK_DATA_DIR) / "mu_ele", base / "mu_ele");
    // Components are numbered from 1, so slot 0 stays empty and 15 components need 16 slots. The
    // names array starts at 0, hence names[i - 1] in the loop.
    std::array<std::string, 16> files{};
    std::array<double, 16> amounts{};
    const char* names[] = {"01_H.mut",  "06_C.mut",  "07_N.mut",  "08_O.mut",  "11_Na.mut",
                           "12_Mg.mut", "15_P.mut",  "16_S.mut",  "17_Cl.mut", "19_K.mut",
                           "20_Ca.mut", "26_Fe.mut", "30_Zn.mut", "53_I.mut",  "82_Pb.mut"};
    for (int i = 1; i <= 15; ++i) {
        files[i] = names[i - 1];
        amounts[i] = i;
    }
    CoefficientSaveRequest r;
    r.componentCount = 15;
    r.componentFiles = files;
    r.componentAmounts = amounts;
    r.fileName = "bench";
    r.title = "Bench";
    r.density = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(saveCoefficientMaterial(base, r));
    fs::remove_all(base);
}
BENCHMARK(EditorSave15Elements)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
