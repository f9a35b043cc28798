// Drawing a graph into the graph window's picture, and one mouse-move round trip.
#include <cmath>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "forms/form.h"

namespace {

// Picture1 is declared before the two lines because they take it as their parent when they are
// constructed. The mouse handler captures this, so the window must stay at one address, which the
// unique_ptr below provides.
struct GraphWindow : forms::Form {
    GraphWindow() : forms::Form("Form2")
    {
        setClientSize(10230, 14400);
        Picture1.setPlace(120, 0, 9975, 9495); // 665 x 633 pixels
        // The top edge is 19.1 and the negative last value makes y grow upwards, as the graph
        // coordinates from 0 to 18.4 expect.
        Picture1.setScale(-1.5, 19.1, 13.5, -21);
        Picture1.setBackColor(forms::Color::fromBgr(0x00800000));
        Picture1.setForeColor(forms::Color::palette(15));
        Picture1.setFont("Times New Roman", 14.25);
        Line1.setPoints(0, 18.4f, 0, 0);
        Line2.setPoints(0, 0, 11.5f, 0);
        // Line1 is the vertical cursor line, so both its ends take the same x. Line2 is the
        // horizontal one and takes the same y twice. Their other coordinates stay as set above.
        Picture1.onMouseMove = [this](int, int, float x, float y) {
            Picture1.setMousePointer(forms::MousePointer::Cross);
            Line1.setX1(x);
            Line1.setX2(x);
            Line2.setY1(y);
            Line2.setY2(y);
            Line1.setVisible(true);
            Line2.setVisible(true);
        };
    }
    forms::PictureBox Picture1{*this};
    forms::Line Line1{Picture1};
    forms::Line Line2{Picture1};
};

// Time per drawn line, segment or text, next to the time per whole batch.
void perOperation(benchmark::State& state, int operations)
{
    // The rate flag multiplies the operations by the iterations and divides by the time, and the
    // invert flag turns that into time per operation. A pass of 260 microseconds with 130 lines
    // shows as 2 microseconds.
    state.counters["per_op"] = benchmark::Counter(
        operations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Made after the application and gone before it (see main).
std::unique_ptr<GraphWindow> theWindow;

// Valid only between the creation and the reset of the window in main, so benchmarks may call it
// but static initialisers may not.
GraphWindow& window() { return *theWindow; }

void BM_GridLines130(benchmark::State& state)
{
    auto& p = window().Picture1;
    const double ln10 = std::log(10.0);
    for (auto _ : state) {
        p.cls();
        p.setDrawWidth(1);
        // Eight decades of ten lines and then five decades of ten give the 130 operations reported
        // below. Line j = 10 of one decade falls on j = 1 of the next, so inner decade borders are
        // drawn twice. The ends are 8 * ln 10 = 18.42 and 5 * ln 10 = 11.51.
        for (int k = 0; k <= 7; ++k)
            for (int j = 1; j <= 10; ++j)
                p.line(0, k * ln10 + std::log(j), 11.5, k * ln10 + std::log(j), forms::GridGrey);
        for (int k = 0; k <= 4; ++k)
            for (int j = 1; j <= 10; ++j)
                p.line(k * ln10 + std::log(j), 0, k * ln10 + std::log(j), 18.4, forms::GridGrey);
    }
    perOperation(state, 130);
}
BENCHMARK(BM_GridLines130)->Unit(benchmark::kMicrosecond);

void BM_Polylines6x150(benchmark::State& state)
{
    auto& p = window().Picture1;
    for (auto _ : state) {
        p.cls();
        p.setDrawWidth(2);
        // Each curve is one pset, which sets the starting point, and 149 segments that go on from
        // the last point. That makes the 150 operations per curve in the count below. The starts
        // step down from 16.0 to 5.0, so the curves are spread over the picture.
        for (int c = 0; c < 6; ++c) {
            p.pset(0, 16.0 - 2.2 * c);
            for (int i = 1; i < 150; ++i) {
                const double x = i * 11.5 / 150;
                p.lineTo(x, 16.0 - 2.2 * c - 0.9 * x + 1.5 * std::sin(x * (1 + c * 0.3)),
                         forms::Color::palette(10 + c));
            }
        }
    }
    perOperation(state, 6 * 150);
}
BENCHMARK(BM_Polylines6x150)->Unit(benchmark::kMicrosecond);

void BM_Texts30(benchmark::State& state)
{
    auto& p = window().Picture1;
    for (auto _ : state) {
        p.cls();
        // Each label is a large "10" and a small exponent from -4 to 10, which makes 30 texts. The
        // exponent gets no position of its own, so it relies on printNoLineEnd leaving the current
        // point behind the "10". The font size changes twice per label and is part of the measured
        // time.
        for (int i = 0; i < 15; ++i) {
            p.setFontSize(16);
            p.setCurrent(-0.8, 0.4 + i * 1.2);
            p.printNoLineEnd("10");
            p.setFontSize(10);
            p.print(std::to_string(i - 4));
        }
    }
    perOperation(state, 30);
}
BENCHMARK(BM_Texts30)->Unit(benchmark::kMicrosecond);

// Grid, curves and labels go into one picture in this order, so the curves lie over the grid. The
// pen width has to return to 1 after each cls, because the curves of the previous pass left it at
// 2.
void BM_WholeGraph(benchmark::State& state)
{
    auto& p = window().Picture1;
    const double ln10 = std::log(10.0);
    for (auto _ : state) {
        p.cls();
        p.setDrawWidth(1);
        for (int k = 0; k <= 7; ++k)
            for (int j = 1; j <= 10; ++j)
                p.line(0, k * ln10 + std::log(j), 11.5, k * ln10 + std::log(j), forms::GridGrey);
        for (int k = 0; k <= 4; ++k)
            for (int j = 1; j <= 10; ++j)
                p.line(k * ln10 + std::log(j), 0, k * ln10 + std::log(j), 18.4, forms::GridGrey);
        p.setDrawWidth(2);
        for (int c = 0; c < 6; ++c) {
            p.pset(0, 16.0 - 2.2 * c);
            for (int i = 1; i < 150; ++i)
                p.lineTo(i * 11.5 / 150, 16.0 - 2.2 * c - 0.05 * i, forms::Color::palette(10 + c));
        }
        for (int i = 0; i < 15; ++i) {
            p.setFontSize(16);
            p.setCurrent(-0.8, 0.4 + i * 1.2);
            p.printNoLineEnd("10");
            p.setFontSize(10);
            p.print(std::to_string(i - 4));
        }
    }
}
BENCHMARK(BM_WholeGraph)->Unit(benchmark::kMillisecond);

// Event -> handler -> line controls moved (the repaint follows later, in the event loop).
void BM_MouseMoveRoundTrip(benchmark::State& state)
{
    auto& w = window();
    w.show();
    QWidget* canvas = w.Picture1.hostWidget();
    int i = 0;
    for (auto _ : state) {
        // The pointer moves one pixel per pass, from 100 to 499 and then back to 100, so
        // consecutive events never carry the same position and stay inside the 665 pixel width.
        const QPointF at(100 + (i++ % 400), 300);
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the handler has already run when x1
        // is read. A posted event would wait for an event loop that does not run here.
        QCoreApplication::sendEvent(canvas, &move);
        benchmark::DoNotOptimize(w.Line1.x1());
    }
}
BENCHMARK(BM_MouseMoveRoundTrip)->Unit(benchmark::kMicrosecond);

// What the screen shows after a move: the image with the line controls over it.
void BM_PictureRepaint(benchmark::State& state)
{
    auto& w = window();
    w.show();
    QWidget* canvas = w.Picture1.hostWidget();
    // grab renders the widget and its children at once into a pixmap, so no event loop is needed
    // to get a repaint.
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->grab());
}
BENCHMARK(BM_PictureRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. A value given by the user is kept; an empty one counts as not given.
    if (platform == nullptr || *platform == '\0')
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    theWindow = std::make_unique<GraphWindow>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets must not outlive the application object. Left to itself, this global would be
    // destroyed only after main had returned and app was gone.
    theWindow.reset();
    return 0;
}
