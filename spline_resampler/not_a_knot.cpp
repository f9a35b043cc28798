#include "spline_resampler/not_a_knot.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

namespace orbek::spline {

NotAKnotSpline::NotAKnotSpline(std::span<const double> xIn, std::span<const double> yIn)
{
    const std::size_t n = std::min(xIn.size(), yIn.size());
    if (n < 2)
        throw SplineError(SplineError::Kind::TooFewPoints,
                          "The number of data points must be 2 or more while NDATA = " + std::to_string(n) +
                              " is given.");
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return xIn[i] < xIn[j]; });
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (xIn[order[k]] == xIn[order[k + 1]]) {
            std::size_t i = std::min(order[k], order[k + 1]) + 1, j = std::max(order[k], order[k + 1]) + 1;
            char value[32];
            std::snprintf(value, sizeof value, "%.7g", xIn[order[k]]);
            throw SplineError(SplineError::Kind::RepeatedAbscissa,
                              "Points in the data point abscissas array, XDATA, must be distinct, but XDATA(" +
                                  std::to_string(i) + ") = XDATA(" + std::to_string(j) + ") = " + value + ".");
        }
    }
    std::vector<double> x(n), y(n);
    for (std::size_t k = 0; k < n; ++k) {
        x[k] = xIn[order[k]];
        y[k] = yIn[order[k]];
    }

    if (n == 2) {
        x_ = {x[0]};
        a_ = {y[0]};
        b_ = {(y[1] - y[0]) / (x[1] - x[0])};
        c_ = {0.0};
        d_ = {0.0};
        return;
    }
    if (n == 3) {
        // Newton form y0 + s1 (t - x0) + q (t - x0)(t - x1), expanded about x0.
        double s1 = (y[1] - y[0]) / (x[1] - x[0]);
        double s2 = (y[2] - y[1]) / (x[2] - x[1]);
        double q = (s2 - s1) / (x[2] - x[0]);
        x_ = {x[0]};
        a_ = {y[0]};
        b_ = {s1 - q * (x[1] - x[0])};
        c_ = {q};
        d_ = {0.0};
        return;
    }

    // Second derivatives M_0..M_{n-1}. The interior conditions
    //   h_{i-1} M_{i-1} + 2 (h_{i-1} + h_i) M_i + h_i M_{i+1} = 6 (s_i - s_{i-1}),  i = 1..n-2,
    // with not-a-knot at x_1, M_0 = ((h_0 + h_1) M_1 - h_0 M_2) / h_1, folded into row 1:
    //   (h_0 + 2 h_1) M_1 + (h_1 - h_0) M_2 = h_1 r_1 / (h_0 + h_1),
    // and alike at x_{n-2}; every row stays strictly diagonally dominant, so elimination
    // without pivoting is stable.
    std::vector<double> h(n - 1), s(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = x[i + 1] - x[i];
        s[i] = (y[i + 1] - y[i]) / h[i];
    }
    const std::size_t m = n - 2; // unknowns M_1..M_{n-2}, row k for M_{k+1}
    std::vector<double> sub(m), diag(m), super(m), rhs(m);
    for (std::size_t k = 0; k < m; ++k) {
        std::size_t i = k + 1;
        sub[k] = h[i - 1];
        diag[k] = 2.0 * (h[i - 1] + h[i]);
        super[k] = h[i];
        rhs[k] = 6.0 * (s[i] - s[i - 1]);
    }
    {
        double h0 = h[0], h1 = h[1];
        diag[0] = h0 + 2.0 * h1;
        super[0] = h1 - h0;
        rhs[0] = h1 * rhs[0] / (h0 + h1);
        sub[0] = 0.0;
    }
    {
        double a = h[n - 3], b = h[n - 2];
        std::size_t k = m - 1;
        sub[k] = a - b;
        diag[k] = 2.0 * a + b;
        rhs[k] = a * rhs[k] / (a + b);
        super[k] = 0.0;
    }
    for (std::size_t k = 1; k < m; ++k) {
        double f = sub[k] / diag[k - 1];
        diag[k] -= f * super[k - 1];
        rhs[k] -= f * rhs[k - 1];
    }
    std::vector<double> M(n);
    M[m] = rhs[m - 1] / diag[m - 1];
    for (std::size_t k = m - 1; k-- > 0;)
        M[k + 1] = (rhs[k] - super[k] * M[k + 2]) / diag[k];
    M[0] = ((h[0] + h[1]) * M[1] - h[0] * M[2]) / h[1];
    M[n - 1] = ((h[n - 3] + h[n - 2]) * M[n - 2] - h[n - 2] * M[n - 3]) / h[n - 3];

    x_.assign(x.begin(), x.end() - 1);
    a_.resize(n - 1);
    b_.resize(n - 1);
    c_.resize(n - 1);
    d_.resize(n - 1);
    for (std::size_t j = 0; j + 1 < n; ++j) {
        a_[j] = y[j];
        b_[j] = s[j] - h[j] * (2.0 * M[j] + M[j + 1]) / 6.0;
        c_[j] = M[j] / 2.0;
        d_[j] = (M[j + 1] - M[j]) / (6.0 * h[j]);
    }
}

double NotAKnotSpline::operator()(double t) const
{
    // The piece whose left end is the last abscissa at or below t; the first piece below x_0.
    std::size_t j = static_cast<std::size_t>(std::upper_bound(x_.begin() + 1, x_.end(), t) - x_.begin()) - 1;
    double u = t - x_[j];
    return a_[j] + u * (b_[j] + u * (c_[j] + u * d_[j]));
}

} // namespace orbek::spline
