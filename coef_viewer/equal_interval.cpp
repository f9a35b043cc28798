/*
 * Does the calculations and text formats behind the equal-interval table: grid check, log-log
 * table, the exchange with a separate spline resampler, list rows and CSV. Both methods end in a
 * vector of Coefficients whose element i - 1 belongs to grid point i. Nothing is kept between
 * calls, so the caller must pass the same Grid to the output that the table was made with.
 */
#include "coef_viewer/equal_interval.h"

#include <cmath>

#include "common/lenient_number.h"
#include "common/number_format.h"
#include "common/text_reader.h"
#include "common/text_writer.h"

namespace coef {

GridCheck checkGrid(double start, double end, double interval, double& count)
{
    // The negated comparisons also refuse NaN. From 1 to 500, an interval of 0.5 gives 999 points
    // and passes, while 0.4 gives 1248.5 and is too many. The count may keep a fraction.
    if (!(start >= 1.0) || !(end <= 500.0) || !(end > start) || !(interval >= 0.1))
        return GridCheck::BadRange;
    count = (end - start) / interval + 1;
    if (count > MaxGridPoints)
        return GridCheck::TooManyPoints;
    return GridCheck::Accepted;
}

std::optional<std::vector<Coefficients>> linearTable(const CoefficientModule& m, const Grid& grid)
{
    std::vector<Coefficients> out;
    out.reserve(static_cast<std::size_t>(grid.points > 0 ? grid.points : 0));
    for (int i = 1; i <= grid.points; ++i) {
        // The grid is in keV and the module's energies are in MeV. One point without a result
        // discards the whole table.
        auto c = coefficientsAtEnergy(m, grid.energyKeV(i) * 0.001);
        if (!c)
            return std::nullopt;
        out.push_back(*c);
    }
    return out;
}

double requestValue(double keV)
{
    return orbek::lenientValue(orbek::formatNumber(keV, "000.0"));
}

int resamplerPointCount(double endKeV, double stepKeV)
{
    const float quotient = (static_cast<float>(endKeV) - 0.989f) / static_cast<float>(stepKeV);
    // Tested before the cast to keep the conversion defined; a step of 0 ends here as well. For
    // 500 and 0.5 the quotient is about 998.02, giving 999 points.
    if (!(quotient > -1.0f && quotient < 1.0e6f))
        return 0;
    return static_cast<int>(quotient) + 1;
}

std::string splineRequestBytes(std::string_view dataPath, double endKeV, double intervalKeV)
{
    orbek::TextWriter w;
    w.line(dataPath);
    w.line(orbek::formatNumber(endKeV, "000.0"));
    w.line(orbek::formatNumber(intervalKeV, "000.0"));
    return w.bytes();
}

std::vector<Coefficients> parseSplineResult(std::string_view bytes, const Grid& grid)
{
    orbek::TextReader in{std::string(bytes)};
    std::vector<Coefficients> out;
    try {
        for (int i = 1; i <= grid.points; ++i) {
            const double e = in.readNumber();
            Coefficients c;
            c.muRho = in.readNumber();
            c.muTrRho = in.readNumber();
            c.muEnRho = in.readNumber();
            const double want = grid.energyKeV(i);
            // The tolerance is relative: at 500 keV it is 0.05, half the smallest step of 0.1, so
            // a skipped or repeated line is noticed.
            if (!(std::fabs(e - want) <= 1e-4 * want))
                throw SplineResultError("line " + std::to_string(i) + " is not the grid's energy");
            for (double v : {c.muRho, c.muTrRho, c.muEnRho})
                if (!std::isfinite(v) || v <= 0.0)
                    throw SplineResultError("line " + std::to_string(i) + " holds a value not above 0");
            out.push_back(c);
        }
    } catch (const orbek::ReadError& e) {
        throw SplineResultError(e.what());
    }
    return out;
}

std::string equalIntervalListRow(double energyKeV, const Coefficients& c)
{
    return orbek::formatNumber(energyKeV, "0.000E+00") + orbek::formatNumber(c.muRho, "   0.000E+00") +
           orbek::formatNumber(c.muTrRho, "   0.000E+00") + orbek::formatNumber(c.muEnRho, "   0.000E+00");
}

std::string equalIntervalCsvBytes(std::string_view headerBytes, const Grid& grid,
                                  const std::vector<Coefficients>& table)
{
    orbek::TextWriter w;
    w.line(headerBytes);
    // Bounded by both grid and table, so a shorter table ends the file early.
    for (int i = 1; i <= grid.points && i <= static_cast<int>(table.size()); ++i) {
        const Coefficients& c = table[static_cast<std::size_t>(i - 1)];
        w.line(orbek::formatNumber(grid.energyKeV(i), " 0.000E+00") + "," +
               orbek::formatNumber(c.muRho, " 0.0000E+00") + "," +
               orbek::formatNumber(c.muTrRho, " 0.0000E+00") + "," +
               orbek::formatNumber(c.muEnRho, " 0.0000E+00"));
    }
    return w.bytes();
}

} // namespace coef
