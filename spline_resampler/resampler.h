#pragma once
// The spline resampler: reads the request B2F.dat and the coefficient file it names, fits each
// coefficient per absorption-edge segment by a not-a-knot spline in ln-ln space, and writes
// the equal-interval table F2B.dat. Single precision throughout, as the files were made for.
#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbek::spline {

inline constexpr int MaxSplineRows = 100;
inline constexpr int MaxEdgeSegments = 20;
inline constexpr int MaxGridPoints = 1000;
inline constexpr std::size_t RequestPathWidth = 30;

inline constexpr std::string_view RequestFileName = "B2F.dat";
inline constexpr std::string_view ResultFileName = "F2B.dat";
inline constexpr std::string_view StartLine = " ---  ri7_roreze  ---";
inline constexpr std::string_view FinishedLine = " --- finished ---";
inline constexpr std::string_view StopText = "Stop - Program terminated.";

// Why a run ends without a result; the value is the program's exit code.
enum class Failure : int {
    Internal = 1,
    RequestUnreadable = 2,
    PathRefused = 3,
    StepInvalid = 4,
    PointCountOutOfRange = 5,
    TableUnreadable = 6,
    TooManyRows = 7,
    TooFewRows = 8,
    TooManySegments = 9,
    NonPositiveValue = 10,
    GridBeyondTable = 11,
    SegmentTooShort = 12,
    RepeatedEnergies = 13,
    ResultOutOfRange = 14,
    ResultNotWritten = 15,
};

class ResampleError : public std::runtime_error {
public:
    ResampleError(Failure failure, const std::string& message) : std::runtime_error(message), failure_(failure) {}
    Failure failure() const { return failure_; }
    int exitCode() const { return static_cast<int>(failure_); }

private:
    Failure failure_;
};

struct SplineRequest {
    std::string path; // the first 30 characters of line 1, trailing blanks removed
    float gridEnd = 0; // keV
    float step = 0;    // keV
};

// Lines 1-3 of B2F.dat (Failure::RequestUnreadable).
SplineRequest parseSplineRequest(std::string_view bytes);

// The number of grid points, whole part of ((end - 0.989) / step) plus 1 in single precision
// (Failure::StepInvalid, Failure::PointCountOutOfRange).
int gridPointCount(float gridEnd, float step);

// Grid energy i (1-based) in keV: (i - 1) x step + 1.0.
float gridEnergy(int i, float step);

// The coefficient file a request names: one file directly in mu_ele or mu_mix (folder name
// without regard to case), found below `base` (Failure::PathRefused; Failure::TableUnreadable
// for a blank path).
std::filesystem::path resolveRequestPath(const std::filesystem::path& base, std::string_view path);

struct CoefficientRow {
    float energy = 0;                  // MeV as read
    std::array<float, 3> values{};     // mu/rho, mu_tr/rho, mu_en/rho in cm2/g
};

struct CoefficientTable {
    std::string title;
    int rowCount = 0;
    float density = 0;
    std::vector<CoefficientRow> rows;
};

// One row by "(E11.5,3E10.3)": columns 1-11, 12-21, 22-31, 32-41; a short line reads as if
// padded with blanks, anything after column 41 is ignored (FieldError).
CoefficientRow parseCoefficientRow(std::string_view line);

// Title, row count, density and the rows of a coefficient file; nothing after the last row is
// read (Failure::TableUnreadable, TooManyRows, TooFewRows). `name` is used in messages.
CoefficientTable parseCoefficientTable(std::string_view bytes, std::string_view name);

struct EdgeSegment {
    int first = 0;        // 0-based first row
    int count = 0;        // rows
    float lastEnergy = 0; // keV of its last row
};

// Splits the rows at every pair of consecutive equal energies: the first of the pair ends a
// segment and the second starts the next (Failure::TooManySegments).
std::vector<EdgeSegment> splitAtEdges(std::span<const float> energiesKeV);

struct ResultRow {
    float energy = 0; // keV
    std::array<float, 3> values{};
};

// The equal-interval table: for every grid point and coefficient the spline of the segment
// that holds the point (the first whose last energy is not below it), in ln-ln space.
std::vector<ResultRow> resample(const CoefficientTable& table, float step, int pointCount,
                                std::string_view name);

// One line of F2B.dat by "(E11.5,3E11.4)", 44 characters, without its line end.
std::string formatResultLine(const ResultRow& row);

// The whole of F2B.dat, CR LF after every line.
std::string formatResult(std::span<const ResultRow> rows);

// One run in `folder` (empty: the working folder): reads B2F.dat and the coefficient file,
// writes F2B.dat whole. Returns the exit code; a failure is reported on `err` and leaves
// F2B.dat as it was.
int runSplineResample(const std::filesystem::path& folder, std::ostream& err);

// The folder that holds the running program's own file (empty when it cannot be found).
std::filesystem::path ownProgramFolder();

} // namespace orbek::spline
