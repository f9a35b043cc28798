// One save of a 15-element mixture from the delivered element files: reading, merging the grid,
// interpolating, summing and writing the file whole.
#include "material_editor/material_builder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void SaveFifteenElementMixture(benchmark::State& state)
{
    // The process number in the name keeps runs at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("orbek_save_bench_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "mix");
    // Without the recursive option this copies the files directly inside the folder and no
    // subfolders. The save then reads its elements from the temporary base, and the data folder
    // itself is not written to.
    fs::copy(fs::path(ORBEK_DATA_DIR) / "ele", base / "ele");

    // Slot 0 is an empty filler, because components are numbered from 1 to componentCount.
    std::array<std::string, 16> files{"",        "01_H.ele",  "06_C.ele",  "07_N.ele",  "08_O.ele",
                                      "11_Na.ele", "12_Mg.ele", "15_P.ele",  "16_S.ele",  "17_Cl.ele",
                                      "19_K.ele",  "20_Ca.ele", "26_Fe.ele", "30_Zn.ele", "53_I.ele",
                                      "82_Pb.ele"};
    std::array<double, 16> amounts{};
    for (int i = 1; i <= 15; ++i)
        amounts[i] = i;
    editor::SaveRequest r;
    r.road = editor::MaterialRoad::Mixture;
    r.componentCount = 15;
    r.componentFiles = files;
    r.componentAmounts = amounts;
    r.fileName = "Bench";
    r.title = "Fifteen elements";
    r.density = 1.5;
    // Declared outside the loop so that the grid size of the last save can still be reported as a
    // counter once the timing has ended.
    std::size_t rows = 0;
    for (auto _ : state) {
        editor::SaveResult result = editor::saveMaterial(base, r);
        rows = result.grid.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["grid"] = static_cast<double>(rows);
    fs::remove_all(base);
}
BENCHMARK(SaveFifteenElementMixture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
