#pragma once
// Cubic spline interpolation with the not-a-knot end condition.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace orbek::spline {

// A set of points that no spline goes through.
class SplineError : public std::runtime_error {
public:
    enum class Kind { TooFewPoints, RepeatedAbscissa };
    SplineError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The interpolant through the points, taken in ascending order of x: two points give the
// straight line, three the parabola, four the cubic through them, more the cubic spline whose
// third derivative is continuous at the second and the last-but-one abscissa. Outside the
// abscissas the end pieces extend.
class NotAKnotSpline {
public:
    // Throws SplineError for fewer than two points or two equal abscissas; the messages name
    // the points 1-based in the order given.
    NotAKnotSpline(std::span<const double> x, std::span<const double> y);

    double operator()(double t) const;

private:
    // Piece j holds y_j + b_j s + c_j s^2 + d_j s^3 with s = t - x_j.
    std::vector<double> x_, a_, b_, c_, d_;
};

} // namespace orbek::spline
