// Reading a full-size material table and formatting values, the two text paths every window uses.
#include "common/lenient_number.h"
#include "common/number_format.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

// Builds a title, a density, the row count and then rows of fixed columns: 9 characters of energy
// and five fields of 10 that start with a blank, 59 in all.
std::string table150()
{
    orbek::TextWriter w;
    w.line("Benchmark material").line("1.").line("150");
    for (int i = 0; i < 150; ++i) {
        // Thirty rows make one decade: row 0 is 0.001, row 30 is 0.01 and row 149 is about 92.6.
        double e = 0.001 * std::pow(10.0, i / 30.0);
        w.put(orbek::formatNumber(e, "0.000E+00"));
        for (int k = 1; k <= 5; ++k)
            w.put(orbek::formatNumber(k * 1.2345 / e, " 0.000E+00"));
        w.line();
    }
    return w.bytes();
}

void BM_Read150RowFile(benchmark::State& state)
{
    const std::string bytes = table150();
    for (auto _ : state) {
        orbek::TextReader r(bytes);
        r.readLine();
        r.readNumber();
        int n = static_cast<int>(r.readNumber());
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            std::string row = r.readLine();
            // Fields start at 0, 10, 20 up to 50 and are 9 wide, which steps over the blank
            // between them. substr throws if a row is shorter than the start column, so a row
            // needs at least 50 characters.
            for (std::size_t col = 0; col < 60; col += 10)
                sum += orbek::lenientValue(std::string_view(row).substr(col, 9));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Read150RowFile);

void BM_Format10000Values(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t length = 0;
        // Values run from about 0.001 to 10.001, so several exponents occur. Adding up the lengths
        // keeps each formatted string in use.
        for (int i = 0; i < 10000; ++i)
            length += orbek::formatNumber(1.0e-3 * (i + 1) * 1.0001, " 0.000E+00").size();
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_Format10000Values)->Unit(benchmark::kMillisecond);

} // namespace
