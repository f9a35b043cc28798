// Draws the menu program's pictures: the menu window's coast background and the two icons.
// Run once with the output folder; the PNGs it writes are kept in the program's resources.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A fixed sequence, so the pictures come out the same on every run.
class Random {
public:
    // A linear congruential step that relies on unsigned wraparound at 64 bits. The top 53 bits,
    // which a double holds exactly, are divided by 2^53, so the result is at least 0 and below 1.
    double next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    // Each object starts from this seed. background() passes one object through all its layers, so
    // an extra draw in one of them changes everything painted after it.
    std::uint64_t state_ = 0x5eed5eedULL;
};

constexpr int Width = 816;
constexpr int Height = 612;
constexpr double Horizon = 282;

// The water's edge, from a little lower on the left to higher on the right.
double shoreAt(double x)
{
    // y grows downwards: the edge is near 406 at x = 0 and near 367 at x = 816. The waves add at
    // most 13, so it never goes below 415.
    return 402 - 0.055 * x + 9 * std::sin(x / 97.0) + 4 * std::sin(x / 31.0 + 1.3);
}

void drawSky(QPainter& p, Random& rnd)
{
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0.0, QColor(28, 72, 150));
    sky.setColorAt(0.55, QColor(78, 138, 204));
    sky.setColorAt(1.0, QColor(196, 220, 238));
    p.fillRect(QRectF(0, 0, Width, Horizon), sky);

    // The glow fades to alpha 0 at its radius, so the disc has no visible rim.
    QRadialGradient glow(QPointF(738, 58), 90);
    glow.setColorAt(0.0, QColor(255, 252, 230, 255));
    glow.setColorAt(0.18, QColor(255, 246, 210, 230));
    glow.setColorAt(1.0, QColor(255, 240, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(738, 58), 90, 90);

    // Clouds above and below the band where the title stands.
    const double rows[] = {48, 62, 212, 236};
    for (double row : rows) {
        for (int c = 0; c < 3; ++c) {
            double cx = rnd.between(-40, Width + 40);
            double cy = row + rnd.between(-10, 10);
            // The two lower rows get clouds at three quarters of the size, 19.5 to 39 instead of
            // 26 to 52.
            double size = rnd.between(26, 52) * (row > 150 ? 0.75 : 1.0);
            for (int puff = 0; puff < 9; ++puff) {
                double dx = rnd.between(-2.2, 2.2) * size;
                double dy = rnd.between(-0.35, 0.25) * size;
                double r = size * rnd.between(0.45, 0.8);
                // The gradient is a circle of radius r that ends fully clear, so the wider ellipse
                // shows no hard edge. Overlapping puffs add up to the denser middle of a cloud.
                QRadialGradient g(QPointF(cx + dx, cy + dy), r);
                g.setColorAt(0.0, QColor(255, 255, 255, 150));
                g.setColorAt(1.0, QColor(255, 255, 255, 0));
                p.setBrush(g);
                p.drawEllipse(QPointF(cx + dx, cy + dy), r * 1.6, r);
            }
        }
    }
}

void drawHeadland(QPainter& p)
{
    QPainterPath hill;
    // The base lies one pixel below the horizon; drawSea paints over it later, so no seam shows
    // between hill and water.
    hill.moveTo(0, Horizon + 1);
    for (int x = 0; x <= 300; x += 4) {
        double t = x / 300.0;
        // Both terms reach 0 at t = 1, so the hill runs into the horizon without a step. At x = 0
        // it is 34 high, at x = 150 it is 25.5 give or take 2.5.
        double h = 34 * (1 - t * t) + 5 * std::sin(x / 17.0) * (1 - t);
        hill.lineTo(x, Horizon + 1 - h);
    }
    hill.lineTo(300, Horizon + 1);
    hill.closeSubpath();
    QLinearGradient g(0, Horizon - 40, 0, Horizon);
    g.setColorAt(0.0, QColor(70, 104, 110));
    g.setColorAt(1.0, QColor(96, 128, 136));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(hill);
}

void drawSea(QPainter& p, Random& rnd)
{
    QLinearGradient sea(0, Horizon, 0, 440);
    sea.setColorAt(0.0, QColor(34, 88, 138));
    sea.setColorAt(0.6, QColor(30, 122, 150));
    sea.setColorAt(1.0, QColor(64, 170, 170));
    // Reaches down to 440, past the lowest possible shoreline of 415, so no gap opens between sea
    // and sand; drawShore covers the rest.
    p.fillRect(QRectF(0, Horizon, Width, 440 - Horizon), sea);

    // The sun's path on the water.
    for (int i = 0; i < 140; ++i) {
        double y = rnd.between(Horizon + 2, 380);
        double depth = (y - Horizon) / 100.0;
        // 738 is the sun's x in drawSky, and the two must move together. The spread to each side
        // grows from about 15 near the horizon to about 73 at y = 380.
        double x = 738 + rnd.between(-1, 1) * (14 + 60 * depth);
        double len = rnd.between(4, 10) * (1 + 2 * depth);
        p.setPen(QPen(QColor(255, 250, 220, static_cast<int>(rnd.between(60, 150))), 1.2));
        p.drawLine(QPointF(x - len / 2, y), QPointF(x + len / 2, y));
    }
    // Wave crests, longer and more frequent towards the shore.
    for (int i = 0; i < 420; ++i) {
        double t = rnd.next();
        // Squaring t packs the crests towards the horizon: t = 0.5 gives y = 317.5, so half of
        // them lie in the top quarter of the range.
        double y = Horizon + 3 + (130) * t * t;
        double depth = (y - Horizon) / 130.0;
        double x = rnd.between(-20, Width + 20);
        double len = 6 + 34 * depth * rnd.between(0.5, 1.2);
        p.setPen(QPen(QColor(210, 235, 240, static_cast<int>(50 + 90 * depth)), 0.8 + 1.2 * depth));
        QPainterPath crest;
        crest.moveTo(x - len / 2, y);
        crest.quadTo(x, y - 1.5 - 2 * depth, x + len / 2, y);
        p.setBrush(Qt::NoBrush);
        p.drawPath(crest);
    }
}

// The area from the shoreline down to the bottom of the picture; a positive shift lowers its upper
// edge. Areas drawn in order of rising shift leave a strip of each earlier one visible.
QPainterPath shoreArea(double shift)
{
    QPainterPath area;
    area.moveTo(0, Height);
    // Width is a multiple of 3, so the last point falls exactly on the right edge. Another width
    // needs another step.
    for (int x = 0; x <= Width; x += 3)
        area.lineTo(x, shoreAt(x) + shift);
    area.lineTo(Width, Height);
    area.closeSubpath();
    return area;
}

void drawShore(QPainter& p, Random& rnd)
{
    p.setPen(Qt::NoPen);
    // Shallow water over the sand, then the wet and the dry sand.
    p.setBrush(QColor(120, 190, 180, 170));
    // Starts 8 pixels out in the water; the wet sand then covers all but that strip, and the dry
    // sand leaves 16 pixels of the wet.
    p.drawPath(shoreArea(-8));
    p.setBrush(QColor(178, 150, 104));
    p.drawPath(shoreArea(0));
    QLinearGradient dry(0, 380, 0, Height);
    dry.setColorAt(0.0, QColor(214, 188, 138));
    dry.setColorAt(0.5, QColor(192, 158, 106));
    dry.setColorAt(1.0, QColor(150, 112, 70));
    p.setBrush(dry);
    p.drawPath(shoreArea(16));

    // Foam along the edge of the water.
    for (int x = 0; x < Width; x += 2) {
        // The foam's centres stay 0.5 to 5.5 pixels above the edge; the random phase breaks up the
        // regular wave.
        double y = shoreAt(x) - 3 + 2.5 * std::sin(x / 7.0 + rnd.between(0, 0.6));
        p.setBrush(QColor(250, 252, 250, static_cast<int>(rnd.between(120, 220))));
        p.drawEllipse(QPointF(x, y), rnd.between(1.5, 3.5), rnd.between(1.0, 2.2));
    }
    p.setPen(QPen(QColor(245, 250, 250, 90), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath wash;
    wash.moveTo(0, shoreAt(0) + 7);
    // This line stays 5 to 9 pixels below the edge, inside the strip of wet sand.
    for (int x = 0; x <= Width; x += 3)
        wash.lineTo(x, shoreAt(x) + 7 + 2 * std::sin(x / 23.0));
    p.drawPath(wash);

    // Grain and ripples of the sand.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9000; ++i) {
        double x = rnd.between(0, Width);
        // x comes first because the upper limit of the sand depends on it; 17 keeps the grains
        // just inside the dry area, which starts at 16.
        double y = rnd.between(shoreAt(x) + 17, Height);
        int shade = rnd.next() < 0.5 ? 255 : 60;
        // The falling factors tint the grain: 255 becomes 255, 229, 178, a warm white rather than
        // a grey one.
        p.setBrush(QColor(shade, shade * 0.9, shade * 0.7, static_cast<int>(rnd.between(18, 45))));
        p.drawEllipse(QPointF(x, y), 0.8, 0.8);
    }
    for (int i = 0; i < 70; ++i) {
        double x = rnd.between(-30, Width);
        // A ripple may start left of the picture; its height is then taken from the shoreline at x
        // = 0.
        double y = rnd.between(shoreAt(std::max(0.0, x)) + 30, Height - 4);
        double len = rnd.between(30, 90);
        p.setPen(QPen(QColor(120, 90, 55, 45), 1.6));
        QPainterPath ripple;
        ripple.moveTo(x, y);
        ripple.cubicTo(x + len / 3, y - 3, x + 2 * len / 3, y + 3, x + len, y);
        p.drawPath(ripple);
    }
}

QImage background()
{
    // The image starts with undefined pixels and is not cleared: sky, sea and shore together must
    // cover all of it.
    QImage image(Width, Height, QImage::Format_RGB32);
    Random rnd;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Back to front: the sea hides cloud bottoms that hang below the horizon, and the shore hides
    // the sea's lower part.
    drawSky(p, rnd);
    drawHeadland(p);
    drawSea(p, rnd);
    drawShore(p, rnd);
    return image;
}

// An atom: three orbits round a nucleus.
QImage atomIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new image has undefined pixels; without this the icon's surroundings would not be clear.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin at the centre, the rotations below turn about the nucleus.
    p.translate(16, 16);
    const QColor orbit(20, 60, 170);
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring undoes each rotation; otherwise the angles would add up to 0, 60
        // and 180 and two orbits would coincide.
        p.save();
        p.rotate(60.0 * i);
        p.setPen(QPen(orbit, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 14.5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 160, 220));
        p.drawEllipse(QPointF(14.5, 0), 2.2, 2.2);
        p.restore();
    }
    // The gradient's centre is set up and to the left of the nucleus, which puts the highlight
    // there.
    QRadialGradient core(QPointF(-1, -1), 5);
    core.setColorAt(0.0, QColor(255, 170, 150));
    core.setColorAt(1.0, QColor(200, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(QPointF(0, 0), 4, 4);
    return image;
}

// An open book with a bookmark, for the window of data sources.
QImage referencesIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 110), 1.2));
    p.setBrush(QColor(40, 80, 170));
    QPainterPath cover;
    cover.moveTo(1, 8);
    cover.lineTo(16, 11);
    cover.lineTo(31, 8);
    cover.lineTo(31, 28);
    cover.lineTo(16, 31);
    cover.lineTo(1, 28);
    cover.closeSubpath();
    // Drawn before the pages, so that just its rim shows around them.
    p.drawPath(cover);
    p.setBrush(QColor(252, 250, 240));
    p.setPen(QPen(QColor(150, 150, 140), 0.8));
    QPainterPath left, right;
    left.moveTo(3, 6);
    left.quadTo(10, 5, 16, 9);
    // Both pages share the edge from (16, 9) to (16, 28) as the spine; move its points in both
    // paths.
    left.lineTo(16, 28);
    left.quadTo(10, 24, 3, 25);
    left.closeSubpath();
    right.moveTo(29, 6);
    right.quadTo(22, 5, 16, 9);
    right.lineTo(16, 28);
    right.quadTo(22, 24, 29, 25);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 120, 120), 0.9));
    for (int i = 0; i < 5; ++i) {
        double y = 10.5 + 3 * i;
        // The text lines drop one pixel towards the spine on both pages, following their curve.
        p.drawLine(QPointF(5, y), QPointF(14, y + 1));
        p.drawLine(QPointF(18, y + 1), QPointF(27, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 20, 20));
    QPainterPath mark;
    mark.moveTo(22, 4);
    mark.lineTo(26, 4);
    mark.lineTo(26, 15);
    mark.lineTo(24, 13);
    mark.lineTo(22, 15);
    mark.closeSubpath();
    p.drawPath(mark);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage, 1 a picture that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    struct Picture {
        const char* name;
        // All three images are painted while this array is built, before the first save. No
        // application object exists, so the painting must keep to QImage and draw no text.
        QImage image;
    } pictures[] = {
        {"background.png", background()},
        {"atom.png", atomIcon()},
        {"references.png", referencesIcon()},
    };
    for (const Picture& picture : pictures) {
        // The folder must already exist. For PNG the 9 affects compression, not pixels. Pictures
        // saved before a failure stay on disk.
        if (!picture.image.save(folder + "/" + picture.name, "PNG", 9)) {
            std::fprintf(stderr, "cannot write %s\n", picture.name);
            return 1;
        }
    }
    return 0;
}
