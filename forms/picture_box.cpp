/*
 * Draws into an off-screen image in user coordinates and shows that image on a canvas inside a
 * frame. Each drawing call converts its points with toPixels, paints through one shared painter,
 * records the operation in user coordinates and moves the current position, which also schedules a
 * repaint. Painting the screen and saving both read the image through image(), which closes the
 * painter first. Image and canvas have the same size, kept by resizeImage, and the conversions
 * divide by that size and by the scale, so neither may become 0.
 */
#include "forms/picture_box.h"

#include <cmath>

#include <QFontMetricsF>
#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

#include "forms/detail/dispatch.h"
#include "forms/detail/keys.h"
#include "forms/errors.h"
#include "forms/form.h"

namespace forms {

namespace {

constexpr int BorderPixels = 2;
// 96 dots per inch, so that point sizes in the image are those of the screen.
constexpr int ImageDotsPerMeter = 3780;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, so rounding does not change
// direction at 0.
int nearestInt(double v) { return int(std::floor(v + 0.5)); }

QPoint nearest(const QPointF& p) { return QPoint(nearestInt(p.x()), nearestInt(p.y())); }

// The pixels from one corner to the other, both included.
QRect pixelBox(const QPoint& a, const QPoint& b)
{
    // The corners may come in any order: (5, 2) and (3, 7) give a box 3 wide and 6 high, and equal
    // points give a single pixel.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

int mouseButtons(Qt::MouseButtons b)
{
    int m = 0;
    if (b & Qt::LeftButton)
        m |= LeftButton;
    if (b & Qt::RightButton)
        m |= RightButton;
    if (b & Qt::MiddleButton)
        m |= MiddleButton;
    return m;
}

} // namespace

// The outer frame (border) of a picture box.
class PictureFrame : public QFrame {
public:
    explicit PictureFrame(QWidget* parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(BorderPixels);
    }
};

// The inner area: shows the image, then the line and shape controls; holds child controls.
class PictureCanvas : public QWidget {
public:
    PictureCanvas(QWidget* parent, PictureBox& owner) : QWidget(parent), owner_(owner)
    {
        // Without tracking, Qt would report moves only while a button is held.
        setMouseTracking(true);
        // Qt does not erase the background before painting; the image covers the whole canvas, so
        // no stale pixels remain.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, owner_.image());
        owner_.paintGraphics(p);
    }
    // A move reports all buttons held, so left and right together give 3; press and release report
    // just the button that changed.
    void mouseMoveEvent(QMouseEvent* e) override { send(owner_.onMouseMove, e, e->buttons()); }
    void mousePressEvent(QMouseEvent* e) override { send(owner_.onMouseDown, e, e->button()); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        send(owner_.onMouseUp, e, e->button());
        // The click follows onMouseUp, and a release outside the canvas gives none.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            detail::userEvent(owner_.onClick);
    }

private:
    void send(const std::function<void(int, int, float, float)>& h, QMouseEvent* e, Qt::MouseButtons b)
    {
        if (!h)
            return;
        const UserPoint u = owner_.fromPixels(e->position().x(), e->position().y());
        detail::userEvent(h, mouseButtons(b), shiftState(e->modifiers()), float(u.x), float(u.y));
    }
    PictureBox& owner_;
};

PictureBox::PictureBox(Container& parent)
    : Control(parent, new PictureFrame(parent.hostWidget())), image_(std::make_unique<QImage>())
{
    // The canvas and the back colour must be set before resizeImage, which uses both. image_
    // starts as a null image of width 0, so that first call cannot return early and creates the
    // real image.
    canvas_ = new PictureCanvas(widget(), *this);
    back_ = Color::rgb(240, 240, 240);
    resizeImage();
    applyLook();
}

// Defined here because QImage and QPainter are incomplete types in the header. painter_ is
// declared after image_ and so is destroyed before the image it paints on.
PictureBox::~PictureBox() = default;

void PictureBox::setBorder(PictureBorder b)
{
    border_ = b;
    auto* f = static_cast<QFrame*>(widget());
    if (b == PictureBorder::None)
        f->setFrameStyle(QFrame::NoFrame);
    else {
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setLineWidth(BorderPixels);
    }
    // The border takes its pixels from the inner area, so the image size changes with it.
    resizeImage();
}

int PictureBox::innerWidthPixels() const { return image_->width(); }
int PictureBox::innerHeightPixels() const { return image_->height(); }

void PictureBox::resizeImage()
{
    const int b = border_ == PictureBorder::None ? 0 : BorderPixels;
    // A place 100 pixels wide leaves 96 inside a border of 2. The minimum of 1 keeps the image
    // valid and the scale divisions defined.
    const int w = std::max(1, twipsToPixels(place_.width) - 2 * b);
    const int h = std::max(1, twipsToPixels(place_.height) - 2 * b);
    canvas_->setGeometry(b, b, w, h);
    // A mere move ends here and leaves image, painter and scale untouched.
    if (image_->width() == w && image_->height() == h)
        return;
    // The painter refers to the image about to be replaced, so it must be closed first.
    endPainting();
    QImage next(w, h, QImage::Format_RGB32);
    next.setDotsPerMeterX(ImageDotsPerMeter);
    next.setDotsPerMeterY(ImageDotsPerMeter);
    // The old content is copied unscaled to the top left: growth shows the back colour at the
    // right and bottom, shrinking cuts content off for good.
    next.fill(back_.toQColor());
    if (!image_->isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, *image_);
    }
    *image_ = std::move(next);
    // The default scale follows the size; a custom one keeps its values, so the same user
    // coordinates then map to other pixels.
    if (!customScale_) {
        scaleLeft_ = 0;
        scaleTop_ = 0;
        scaleWidth_ = double(w) * TwipsPerPixel;
        scaleHeight_ = double(h) * TwipsPerPixel;
    }
    canvas_->update();
}

void PictureBox::setScale(double left, double top, double width, double height)
{
    // toPixels divides by both values. Negative ones are allowed and reverse the axis.
    if (width == 0 || height == 0)
        throw Error("a picture scale needs a width and a height other than 0");
    customScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
    // Pixels already drawn, recorded operations and the current position stay as they are; the new
    // scale applies to later drawing.
    graphicsChanged();
}

QPointF PictureBox::toPixels(double x, double y) const
{
    // With top 100, width 200 and height -100 from left 0 on an image of 400 by 300, (50, 75)
    // becomes pixel (100, 75). Results may lie outside the image.
    return QPointF((x - scaleLeft_) * image_->width() / scaleWidth_,
                   (y - scaleTop_) * image_->height() / scaleHeight_);
}

UserPoint PictureBox::fromPixels(double px, double py) const
{
    return UserPoint{scaleLeft_ + px * scaleWidth_ / image_->width(),
                     scaleTop_ + py * scaleHeight_ / image_->height()};
}

void PictureBox::setCurrent(double x, double y)
{
    currentX_ = x;
    currentY_ = y;
}

void PictureBox::cls()
{
    // The fill writes to the image directly, so no painter may be open on it; painter() opens a
    // new one for the fixed picture.
    endPainting();
    image_->fill(back_.toQColor());
    if (picture_)
        painter().drawImage(0, 0, *picture_);
    ops_.clear();
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
    canvas_->update();
}

void PictureBox::setBackColor(Color c)
{
    back_ = c;
    // This also drops the recorded operations and resets the current position.
    cls();
}

void PictureBox::setForeColor(Color c) { fore_ = c; }

void PictureBox::setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }

namespace {

QPen drawPen(Color c, int width)
{
    QPen pen(c.toQColor());
    pen.setWidth(width);
    // Round ends only show from 3 pixels on; at 2 they cost three times the drawing time.
    if (width > 2) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

} // namespace

DrawOp& PictureBox::record(DrawOp::Kind kind, UserPoint p1, UserPoint p2, Color c)
{
    DrawOp op;
    op.kind = kind;
    op.p1 = p1;
    op.p2 = p2;
    op.color = c;
    op.width = drawWidth_;
    ops_.push_back(std::move(op));
    // The reference holds only until the next record, as ops_ may reallocate; callers fill in
    // radius or text at once.
    return ops_.back();
}

void PictureBox::moveTo(double x, double y)
{
    currentX_ = x;
    currentY_ = y;
    // update() only schedules a repaint, so many drawing calls in a row share one.
    canvas_->update();
}

void PictureBox::drawLinePixels(const QPointF& a, const QPointF& b, Color c)
{
    QPainter& p = painter();
    const QPoint pa = nearest(a), pb = nearest(b);
    // A line from (3, 7) to (10, 7) becomes a fill of 8 by 1 pixels, both ends included.
    if (drawWidth_ == 1 && (pa.x() == pb.x() || pa.y() == pb.y())) {
        // Grid lines: the raster engine's line drawing is many times slower than a fill.
        p.fillRect(pixelBox(pa, pb), c.toQColor());
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(drawPen(c, drawWidth_));
    p.drawLine(pa, pb);
}

void PictureBox::pset(double x, double y, std::optional<Color> c)
{
    const Color col = c.value_or(fore_);
    const QPoint pt = nearest(toPixels(x, y));
    if (drawWidth_ <= 1) {
        // A point outside the image paints nothing but is still recorded and still becomes the
        // current position.
        if (image_->rect().contains(pt)) {
            QPainter& p = painter();
            p.setPen(col.toQColor());
            p.drawPoint(pt);
        }
    } else {
        QPainter& p = painter();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(col.toQColor());
        const double r = drawWidth_ / 2.0;
        // The half pixel moves the centre to the middle of the pixel; a draw width of 4 gives a
        // radius of 2.
        p.drawEllipse(QPointF(pt) + QPointF(0.5, 0.5), r, r);
    }
    record(DrawOp::Kind::Point, {x, y}, {}, col);
    moveTo(x, y);
}

void PictureBox::lineTo(double x, double y, std::optional<Color> c) { line(currentX_, currentY_, x, y, c); }

void PictureBox::line(double x1, double y1, double x2, double y2, std::optional<Color> c)
{
    const Color col = c.value_or(fore_);
    drawLinePixels(toPixels(x1, y1), toPixels(x2, y2), col);
    record(DrawOp::Kind::Line, {x1, y1}, {x2, y2}, col);
    moveTo(x2, y2);
}

void PictureBox::box(double x1, double y1, double x2, double y2, std::optional<Color> c)
{
    const Color col = c.value_or(fore_);
    const QRect r = pixelBox(nearest(toPixels(x1, y1)), nearest(toPixels(x2, y2)));
    const int w = drawWidth_;
    // Inside-solid: the outline lies within the box; solid: centred on its edges.
    const int out = drawStyle_ == DrawStyle::InsideSolid ? 0 : (w - 1) / 2;
    // A width of 3 moves the solid outline out by 1 pixel. The division rounds down, so a width of
    // 4 also moves it by 1, leaving 3 pixels inside.
    const QRect o = r.adjusted(-out, -out, out, out);
    {
        QPainter& p = painter();
        const QColor q = col.toQColor();
        // Strips are no thicker than the shorter side: a 10 by 3 box with width 5 and no outward
        // shift gets strips of 3 and is filled, without painting beyond its bounds.
        const int t = std::min(w, std::max(1, std::min(o.width(), o.height())));
        p.fillRect(QRect(o.left(), o.top(), o.width(), t), q);
        p.fillRect(QRect(o.left(), o.bottom() - t + 1, o.width(), t), q);
        p.fillRect(QRect(o.left(), o.top(), t, o.height()), q);
        p.fillRect(QRect(o.right() - t + 1, o.top(), t, o.height()), q);
    }
    record(DrawOp::Kind::Box, {x1, y1}, {x2, y2}, col);
    moveTo(x2, y2);
}

void PictureBox::filledBox(double x1, double y1, double x2, double y2, std::optional<Color> c)
{
    const Color col = c.value_or(fore_);
    // The draw width does not affect the filled area, though record stores it with the operation.
    const QRect r = pixelBox(nearest(toPixels(x1, y1)), nearest(toPixels(x2, y2)));
    {
        QPainter& p = painter();
        p.fillRect(r, col.toQColor());
    }
    record(DrawOp::Kind::FilledBox, {x1, y1}, {x2, y2}, col);
    moveTo(x2, y2);
}

void PictureBox::circle(double x, double y, double radius, std::optional<Color> c)
{
    const Color col = c.value_or(fore_);
    const QPoint centre = nearest(toPixels(x, y));
    // Only the x scale counts, so the circle stays round when the y scale differs. Radius 10 at
    // scale width 200 on 400 pixels gives 20, and inside-solid with width 5 makes it 18.
    double r = std::abs(radius * image_->width() / scaleWidth_);
    if (drawStyle_ == DrawStyle::InsideSolid)
        r = std::max(0.0, r - (drawWidth_ - 1) / 2.0);
    {
        QPainter& p = painter();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(drawPen(col, drawWidth_));
        // The shared painter keeps its state between calls, and pset may have left a brush that
        // would fill the circle.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(centre), r, r);
    }
    record(DrawOp::Kind::Circle, {x, y}, {}, col).radius = radius;
    moveTo(x, y);
}

void PictureBox::print(const std::string& text) { printText(text, true); }

void PictureBox::printNoLineEnd(const std::string& text) { printText(text, false); }

void PictureBox::printText(const std::string& text, bool lineEnd)
{
    const QString q = QString::fromStdString(text);
    const QFont f = toImageFont(font_);
    // Measured against the image, so that the metrics use its resolution and not the screen's.
    const QFontMetricsF fm(f, image_.get());
    const QPoint topLeft = nearest(toPixels(currentX_, currentY_));
    if (!q.isEmpty()) {
        QPainter& p = painter();
        p.setFont(f);
        p.setPen(fore_.toQColor());
        // drawText places the baseline, so the ascent is added to put the top of the text at the
        // current position.
        p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), q);
    }
    // Recorded before the position moves. Empty text is recorded too, and with a line end it still
    // advances one line.
    DrawOp& op = record(DrawOp::Kind::Text, {currentX_, currentY_}, {}, fore_);
    op.text = text;
    op.fontSize = font_.size;
    op.lineEnd = lineEnd;
    const double w = fm.horizontalAdvance(q) * std::abs(scaleWidth_) / image_->width();
    const double h = fm.lineSpacing() * std::abs(scaleHeight_) / image_->height();
    if (lineEnd) {
        currentX_ = scaleLeft_;
        // The step goes down on screen whatever the scale's sign: a spacing of 15 pixels at scale
        // height -100 on 300 pixels lowers currentY_ by 5.
        currentY_ += scaleHeight_ < 0 ? -h : h;
    } else {
        currentX_ += scaleWidth_ < 0 ? -w : w;
    }
    canvas_->update();
}

double PictureBox::textWidth(const std::string& text) const
{
    const QFontMetricsF fm(toImageFont(font_), image_.get());
    return fm.horizontalAdvance(QString::fromStdString(text)) * std::abs(scaleWidth_) / image_->width();
}

double PictureBox::textHeight(const std::string&) const
{
    const QFontMetricsF fm(toImageFont(font_), image_.get());
    // The text plays no part; the height is one line.
    return fm.lineSpacing() * std::abs(scaleHeight_) / image_->height();
}

void PictureBox::setMousePointer(MousePointer m)
{
    pointer_ = m;
    if (m == MousePointer::Cross)
        canvas_->setCursor(Qt::CrossCursor);
    else
        canvas_->unsetCursor();
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = std::make_unique<QImage>(picture);
    // Painted over what is already there and not recorded among the operations; the kept copy
    // serves cls.
    painter().drawImage(0, 0, picture);
    canvas_->update();
}

const QImage& PictureBox::image() const
{
    // painter_ is mutable so that this const read can close it. The reference is to the live
    // image, which later drawing changes.
    endPainting();
    return *image_;
}

// One painter stays open on the image while drawing goes on; reading the image closes it.
QPainter& PictureBox::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_.get());
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return *painter_;
}

void PictureBox::endPainting() const { painter_.reset(); }

void PictureBox::savePicture(const std::string& path) const
{
    const QImage out = image().convertToFormat(QImage::Format_RGB888);
    // QSaveFile writes to a temporary file that replaces the target only on commit, so an earlier
    // file survives a failure.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        throw Error("the picture cannot be saved to \"" + path + "\"");
    if (!out.save(&file, "BMP")) {
        file.cancelWriting();
        throw Error("the picture cannot be written to \"" + path + "\"");
    }
    if (!file.commit())
        throw Error("the picture cannot be saved to \"" + path + "\"");
}

// Child controls sit in the canvas, so their positions count from inside the border.
QWidget* PictureBox::hostWidget() const { return canvas_; }

QPointF PictureBox::graphicToPixels(double x, double y) const { return toPixels(x, y); }

// Sizes stay positive under a reversed scale, unlike the differences toPixels gives.
double PictureBox::graphicWidthToPixels(double w) const { return w * image_->width() / std::abs(scaleWidth_); }

double PictureBox::graphicHeightToPixels(double h) const
{
    return h * image_->height() / std::abs(scaleHeight_);
}

void PictureBox::applyLook()
{
    // The frame keeps the default look; the drawing has its own colours.
    if (widget())
        widget()->setFont(toQFont(font_));
}

} // namespace forms
