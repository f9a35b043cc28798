/*
 * Turns a short request and a table of coefficients against energy into the same coefficients on
 * an evenly spaced energy grid. The work is a chain driven by runSplineResample: the request
 * yields a path, a grid end and a step, the grid size is settled before the table is opened, the
 * table is parsed and resampled, and the whole output is formatted in memory before it is written.
 * Energies are MeV in the parsed table and keV from resample onwards. The steps report trouble by
 * throwing ResampleError, which the driver turns into a message and an exit code.
 */
#include "spline_resampler/resampler.h"

#include "common/system_path.h"
#include "common/text_reader.h"
#include "common/text_writer.h"
#include "spline_resampler/fixed_format.h"
#include "spline_resampler/not_a_knot.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace orbek::spline {

namespace fs = std::filesystem;

namespace {

std::string number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

// The shortest text that reads back as the same single-precision value, where "%.7g" could
// show two different values alike.
std::string exactNumber(float value)
{
    // For example, the next single-precision value above 100 prints as "100" with "%.7g" but as
    // "100.00001" here. std::to_chars writes no terminating null, so the string is built from the
    // range it filled.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : number(value);
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Indexed like CoefficientRow::values, so the order here must match the column order of the table.
const char* const CoefficientNames[3] = {"mu/rho", "mu_tr/rho", "mu_en/rho"};

} // namespace

SplineRequest parseSplineRequest(std::string_view bytes)
{
    TextReader reader{std::string(bytes)};
    std::string lines[3];
    for (int i = 0; i < 3; ++i) {
        try {
            lines[i] = reader.readLine();
        } catch (const ReadError&) {
            throw ResampleError(Failure::RequestUnreadable,
                                "B2F.dat ends before line " + std::to_string(i + 1) + ".");
        }
    }
    // The line is cut to its width first and trimmed afterwards, so blanks that end up last
    // because of the cut go too. Leading blanks stay part of the path. A blank line gives an empty
    // path, which is not refused here but in resolveRequestPath.
    SplineRequest request;
    request.path = lines[0].substr(0, RequestPathWidth);
    while (!request.path.empty() && request.path.back() == ' ')
        request.path.pop_back();
    const char* what[2] = {"grid end", "grid step"};
    float* target[2] = {&request.gridEnd, &request.step};
    for (int i = 0; i < 2; ++i) {
        try {
            *target[i] = readFreeReal(lines[i + 1]);
        } catch (const FieldError& e) {
            throw ResampleError(Failure::RequestUnreadable, "Line " + std::to_string(i + 2) + " of B2F.dat (the " +
                                                                what[i] + " in keV) cannot be read: " + e.what() +
                                                                ".");
        }
    }
    return request;
}

int gridPointCount(float gridEnd, float step)
{
    // The comparison is negated so that a NaN step is refused as well as zero and negative ones.
    if (!(step > 0.0f) || !std::isfinite(step))
        throw ResampleError(Failure::StepInvalid,
                            "The grid step " + number(step) + " keV is not a positive number.");
    // Measuring from 0.989 instead of the first grid energy 1.0 keeps an end that lies a whole
    // number of steps away from being lost to rounding. End 10 with step 0.5 gives 9.011 / 0.5 =
    // 18.022, so 19 points, the last at 18 x 0.5 + 1 = 10 keV. The last point can therefore lie up
    // to about 0.011 keV above the requested end.
    float quotient = (gridEnd - 0.989f) / step;
    // Whole part plus one lies in 1..MaxGridPoints exactly when the quotient lies in (-1, MaxGridPoints).
    if (!(quotient > -1.0f && quotient < static_cast<float>(MaxGridPoints)))
        throw ResampleError(Failure::PointCountOutOfRange,
                            "A grid from 1 keV to " + number(gridEnd) + " keV in steps of " + number(step) +
                                " keV does not have 1 to " + std::to_string(MaxGridPoints) + " points.");
    // The cast drops the fraction towards zero, so a quotient between -1 and 0 still gives one
    // point, at 1 keV. The range check has to come first, because converting a float that does not
    // fit an int is undefined.
    return static_cast<int>(quotient) + 1;
}

// Computed from the index rather than by adding the step repeatedly, so rounding errors do not
// pile up along the grid.
float gridEnergy(int i, float step) { return static_cast<float>(i - 1) * step + 1.0f; }

fs::path resolveRequestPath(const fs::path& base, std::string_view path)
{
    if (path.empty())
        throw ResampleError(Failure::TableUnreadable, "B2F.dat names no coefficient file.");
    auto refuse = [&] {
        return ResampleError(Failure::PathRefused, "The coefficient file " + inQuotes(path) +
                                                       " is refused: it must name a file in mu_ele or mu_mix.");
    };
    // Either slash counts as the separator. The path is split at the first one and the rest may
    // not hold another, so "mu_ele\x.dat" passes while "mu_ele\a\x.dat", a bare file name and a
    // path that starts with a slash are refused.
    std::size_t separator = path.find_first_of("\\/");
    if (separator == std::string_view::npos || path.find(':') != std::string_view::npos)
        throw refuse();
    std::string_view folder = path.substr(0, separator);
    std::string_view file = path.substr(separator + 1);
    if (!(sameNameIgnoringCase(folder, "mu_ele") || sameNameIgnoringCase(folder, "mu_mix")) || file.empty() ||
        file == "." || file == ".." || file.find_first_of("\\/") != std::string_view::npos)
        throw refuse();
    // The name checks work on the text alone; an empty result from this lookup is reported as the
    // same refusal.
    std::optional<fs::path> resolved = resolveSystemPath(base, path);
    if (!resolved)
        throw refuse();
    return *resolved;
}

CoefficientRow parseCoefficientRow(std::string_view line)
{
    static constexpr std::size_t Start[4] = {0, 11, 21, 31};
    static constexpr std::size_t Width[4] = {11, 10, 10, 10};
    static constexpr int Decimals[4] = {5, 3, 3, 3};
    float value[4];
    for (int f = 0; f < 4; ++f) {
        // substr throws when its start lies beyond the end of the text, so a column past a short
        // line becomes an empty field, which reads as 0. One that is only partly there is clipped
        // by substr. With 3 implied decimals, the digits 1234 without a point read as 1.234.
        std::string_view field = Start[f] < line.size() ? line.substr(Start[f], Width[f]) : std::string_view();
        value[f] = readFixedReal(field, Decimals[f]);
    }
    return CoefficientRow{value[0], {value[1], value[2], value[3]}};
}

CoefficientTable parseCoefficientTable(std::string_view bytes, std::string_view name)
{
    TextReader reader{std::string(bytes)};
    auto endsEarly = [&](const std::string& where) {
        return ResampleError(Failure::TableUnreadable, "The coefficient file " + inQuotes(name) + " ends before " +
                                                           where + ".");
    };
    auto badLine = [&](int line, const std::string& what, const FieldError& e) {
        return ResampleError(Failure::TableUnreadable, "Line " + std::to_string(line) + " of " + inQuotes(name) +
                                                           " (" + what + ") cannot be read: " + e.what() + ".");
    };
    // Running out of lines becomes a ResampleError that names what was expected at that place.
    auto nextLine = [&](const std::string& where) {
        try {
            return reader.readLine();
        } catch (const ReadError&) {
            throw endsEarly(where);
        }
    };
    // Reads the number of a header line, reporting the line by its number and meaning.
    auto header = [&](int number, const std::string& what, auto read) {
        // Read outside the try block, as a missing line is already reported by nextLine; only the
        // conversion of the text can lead to badLine.
        std::string text = nextLine(what);
        try {
            return read(text);
        } catch (const FieldError& e) {
            throw badLine(number, what, e);
        }
    };
    CoefficientTable table;
    table.title = nextLine("its title").substr(0, 30);
    table.rowCount = header(2, "the row count", [](const std::string& t) { return readFreeInteger(t); });
    table.density = header(3, "the density", [](const std::string& t) { return readFreeReal(t); });
    if (table.rowCount > MaxSplineRows)
        throw ResampleError(Failure::TooManyRows, "The coefficient file " + inQuotes(name) + " has " +
                                                      std::to_string(table.rowCount) + " rows; at most " +
                                                      std::to_string(MaxSplineRows) + " can be resampled.");
    // Also catches zero and negative counts, which must not reach the conversion to an unsigned
    // size in the reserve call below.
    if (table.rowCount < 2)
        throw ResampleError(Failure::TooFewRows, "The coefficient file " + inQuotes(name) + " has " +
                                                     std::to_string(table.rowCount) +
                                                     " rows; at least 2 are needed.");
    table.rows.reserve(static_cast<std::size_t>(table.rowCount));
    for (int i = 1; i <= table.rowCount; ++i) {
        std::string line = nextLine("row " + std::to_string(i) + " of " + std::to_string(table.rowCount));
        try {
            table.rows.push_back(parseCoefficientRow(line));
        } catch (const FieldError& e) {
            throw badLine(i + 3, "row " + std::to_string(i), e);
        }
    }
    return table;
}

// Energies 10, 20, 20, 30 give two segments: rows 0-1 ending at 20 and rows 2-3 ending at 30. Only
// neighbours are compared, so equal energies that are not adjacent stay in one segment and are
// rejected later by the spline, if that segment is fitted.
std::vector<EdgeSegment> splitAtEdges(std::span<const float> x)
{
    std::vector<EdgeSegment> segments;
    if (x.empty())
        return segments;
    EdgeSegment current{0, 1, 0.0f};
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        if (x[i + 1] == x[i]) {
            current.lastEnergy = x[i];
            segments.push_back(current);
            current = EdgeSegment{static_cast<int>(i + 1), 0, 0.0f};
        }
        // Counts row i + 1. A segment just opened at an edge starts from 0 and gets its first row
        // counted here, while the very first segment starts from 1 because row 0 is never visited
        // as i + 1.
        ++current.count;
    }
    current.lastEnergy = x.back();
    segments.push_back(current);
    if (segments.size() > static_cast<std::size_t>(MaxEdgeSegments))
        throw ResampleError(Failure::TooManySegments,
                            "The table has " + std::to_string(segments.size() - 1) + " absorption edges (" +
                                std::to_string(segments.size()) + " segments); at most " +
                                std::to_string(MaxEdgeSegments) + " segments can be resampled.");
    return segments;
}

// Fits and evaluates in ln-ln space, one coefficient at a time over the whole grid. The table
// needs at least one row, which parseCoefficientTable ensures by requiring two.
std::vector<ResultRow> resample(const CoefficientTable& table, float step, int pointCount, std::string_view name)
{
    const std::size_t n = table.rows.size();
    std::vector<float> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = table.rows[i].energy * 1000.0f;
    // Edges are found on the keV values after rounding to single precision, the same values the
    // grid points are compared with below.
    const std::vector<EdgeSegment> segments = splitAtEdges(x);

    std::vector<float> lnX(n);
    std::array<std::vector<float>, 3> lnY;
    for (auto& v : lnY)
        v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The logarithm needs a positive finite argument. The negated test also stops NaN, and the
        // second one stops an energy that overflowed when multiplied by 1000.
        if (!(x[i] > 0.0f) || !std::isfinite(x[i]))
            throw ResampleError(Failure::NonPositiveValue, "Row " + std::to_string(i + 1) + " of " + inQuotes(name) +
                                                               " has the energy " + number(table.rows[i].energy) +
                                                               (x[i] > 0.0f ? " MeV, beyond single precision in keV."
                                                                            : " MeV; every energy must be above 0."));
        lnX[i] = std::log(x[i]);
        for (int c = 0; c < 3; ++c) {
            float v = table.rows[i].values[c];
            if (!(v > 0.0f))
                throw ResampleError(Failure::NonPositiveValue,
                                    "Row " + std::to_string(i + 1) + " of " + inQuotes(name) + " has " +
                                        CoefficientNames[c] + " = " + number(v) + "; every coefficient must be above 0.");
            lnY[c][i] = std::log(v);
        }
    }

    std::vector<ResultRow> result(static_cast<std::size_t>(pointCount > 0 ? pointCount : 0));
    // A segment's fit does not depend on the grid point, so each is made once, when first needed.
    std::vector<std::optional<NotAKnotSpline>> fits(segments.size());
    std::vector<double> xs, ys;
    for (int c = 0; c < 3; ++c) {
        // The fits hold the previous coefficient's values, so they must be dropped before the next
        // one; the segments themselves stay the same.
        for (auto& fit : fits)
            fit.reset();
        for (int i = 1; i <= pointCount; ++i) {
            const float e = gridEnergy(i, step);
            const float xl = std::log(e);
            std::size_t k = 0;
            // A point exactly on an edge belongs to the segment below it: with segments ending at
            // 20 and 30, 20 keV uses the first and 21 keV the second. Points below the first table
            // energy also land in the first segment and are extrapolated, whereas points above the
            // last energy are an error.
            while (k < segments.size() && segments[k].lastEnergy < e)
                ++k;
            if (k == segments.size())
                throw ResampleError(Failure::GridBeyondTable,
                                    "The grid point " + exactNumber(e) + " keV lies above the last energy of " +
                                        inQuotes(name) + ", " + exactNumber(x[n - 1]) + " keV.");
            // Segments that no grid point falls into are never fitted, so one that is too short
            // for a spline fails the run only when it is needed.
            if (!fits[k]) {
                const EdgeSegment& s = segments[k];
                xs.assign(lnX.begin() + s.first, lnX.begin() + s.first + s.count);
                ys.assign(lnY[c].begin() + s.first, lnY[c].begin() + s.first + s.count);
                try {
                    fits[k].emplace(xs, ys);
                } catch (const SplineError& error) {
                    // Repeated abscissas can also come from different energies whose logarithms
                    // round to the same single-precision value.
                    throw ResampleError(error.kind() == SplineError::Kind::TooFewPoints ? Failure::SegmentTooShort
                                                                                        : Failure::RepeatedEnergies,
                                        error.what());
                }
            }
            const float v = static_cast<float>((*fits[k])(static_cast<double>(xl)));
            const float out = std::exp(v);
            // The exponential can overflow to infinity or underflow to 0 when the spline swings
            // far out, notably in extrapolation; the negated test covers NaN too.
            if (!(out > 0.0f) || !std::isfinite(out))
                throw ResampleError(Failure::ResultOutOfRange,
                                    std::string(CoefficientNames[c]) + " at " + number(e) + " keV comes out as " +
                                        number(out) + ", which cannot be written.");
            result[static_cast<std::size_t>(i - 1)].energy = e;
            result[static_cast<std::size_t>(i - 1)].values[static_cast<std::size_t>(c)] = out;
        }
    }
    return result;
}

namespace {

void appendResultLine(std::string& out, const ResultRow& row)
{
    appendFortranE(out, row.energy, 11, 5);
    for (float v : row.values)
        appendFortranE(out, v, 11, 4);
}

} // namespace

std::string formatResultLine(const ResultRow& row)
{
    std::string line;
    appendResultLine(line, row);
    return line;
}

std::string formatResult(std::span<const ResultRow> rows)
{
    std::string bytes;
    // Each line takes 44 characters plus CR LF.
    bytes.reserve(rows.size() * 46);
    for (const ResultRow& row : rows) {
        appendResultLine(bytes, row);
        bytes += "\r\n";
    }
    return bytes;
}

int runSplineResample(const fs::path& folder, std::ostream& err)
{
    try {
        // If the name cannot be resolved, value() throws std::bad_optional_access, which ends in
        // the last handler as Failure::Internal.
        const fs::path requestFile = resolveSystemPath(folder, RequestFileName).value();
        std::string bytes;
        std::error_code ec;
        try {
            // With an error code passed in, the check returns false instead of throwing, so a
            // missing file and a failed query take the same path. The ReadError is thrown only to
            // share the handler below with readFileBytes.
            if (!fs::is_regular_file(requestFile, ec))
                throw ReadError("it is missing or not a file");
            bytes = readFileBytes(requestFile);
        } catch (const ReadError& e) {
            throw ResampleError(Failure::RequestUnreadable, "B2F.dat cannot be read: " + std::string(e.what()) + ".");
        }
        const SplineRequest request = parseSplineRequest(bytes);
        // Done before the table is looked up, so a bad step or grid end is reported even when the
        // path is wrong as well.
        const int pointCount = gridPointCount(request.gridEnd, request.step);
        const fs::path tableFile = resolveRequestPath(folder, request.path);
        try {
            if (!fs::is_regular_file(tableFile, ec))
                throw ReadError("it is missing or not a file");
            bytes = readFileBytes(tableFile);
        } catch (const ReadError& e) {
            throw ResampleError(Failure::TableUnreadable, "The coefficient file " + inQuotes(request.path) +
                                                              " cannot be read: " + e.what() + ".");
        }
        const CoefficientTable table = parseCoefficientTable(bytes, request.path);
        const std::vector<ResultRow> rows = resample(table, request.step, pointCount, request.path);
        const fs::path resultFile = resolveSystemPath(folder, ResultFileName).value();
        // Nothing is written until every grid point has been computed and formatted; an empty
        // string means success.
        const std::string error = writeFileWhole(resultFile, formatResult(rows));
        if (!error.empty())
            throw ResampleError(Failure::ResultNotWritten, "F2B.dat cannot be written: " + error + ".");
        return 0;
    } catch (const ResampleError& e) {
        err << "OrbekSub3: " << e.what() << std::endl;
        return e.exitCode();
    } catch (const std::exception& e) {
        err << "OrbekSub3: " << e.what() << std::endl;
        return static_cast<int>(Failure::Internal);
    }
}

fs::path ownProgramFolder()
{
    std::error_code ec;
    // On Linux this link points to the running executable, whatever the working folder or the
    // command line. Where it cannot be read the result is an empty path, which main treats as a
    // failure.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

} // namespace orbek::spline
