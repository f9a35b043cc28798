/*
 * Draws the lines and shapes that a container paints itself. Setters store a value and then call
 * changed(); paint asks the container to convert coordinates to pixels and rounds them with
 * nearest just before drawing, so the stored values keep their fractions.
 */
#include "forms/line_shape.h"

#include <cmath>

#include <QPainter>
#include <QPen>

namespace forms {

namespace {
// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2. Rounding thus does not
// change direction at zero.
QPoint nearest(const QPointF& p) { return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5))); }
} // namespace

Line::Line(Container& parent) : GraphicControl(parent) {}

void Line::setX1(float v) { x1_ = v; changed(); }
void Line::setY1(float v) { y1_ = v; changed(); }
void Line::setX2(float v) { x2_ = v; changed(); }
void Line::setY2(float v) { y2_ = v; changed(); }

void Line::setPoints(float x1, float y1, float x2, float y2)
{
    // All four values are stored before the single changed(), so no half-moved line is reported.
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    changed();
}

void Line::setColor(Color c)
{
    color_ = c;
    changed();
}

void Line::setWidth(int pixels)
{
    // Widths below 1 become 1, since Qt gives a pen of width 0 a meaning of its own and takes no
    // negative one.
    width_ = pixels < 1 ? 1 : pixels;
    changed();
}

void Line::paint(QPainter& p) const
{
    QPen pen(color_.toQColor());
    pen.setWidth(width_);
    p.setPen(pen);
    p.drawLine(nearest(container_.graphicToPixels(x1_, y1_)), nearest(container_.graphicToPixels(x2_, y2_)));
}

Shape::Shape(Container& parent) : GraphicControl(parent) {}

void Shape::setPlace(double left, double top, double width, double height)
{
    place_ = Place{left, top, width, height};
    changed();
}

void Shape::setKind(ShapeKind k)
{
    kind_ = k;
    changed();
}

void Shape::setBorderColor(Color c)
{
    border_ = c;
    changed();
}

void Shape::setBorderWidth(int pixels)
{
    borderWidth_ = pixels < 1 ? 1 : pixels;
    changed();
}

void Shape::setFilled(bool filled)
{
    filled_ = filled;
    changed();
}

void Shape::setFillColor(Color c)
{
    fill_ = c;
    changed();
}

void Shape::paint(QPainter& p) const
{
    // Both edges are rounded, not the width, so two shapes that share an edge meet without gap or
    // overlap.
    const QPoint a = nearest(container_.graphicToPixels(place_.left, place_.top));
    const QPoint b = nearest(container_.graphicToPixels(place_.left + place_.width, place_.top + place_.height));
    // Pixels from the left up to the right edge less one; drawRect's outline covers
    // x .. x + width, so the path rectangle is one pixel narrower than the covered area.
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x()) - 1;
    const int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y()) - 1;
    // The border lies inside the shape's place.
    const int inset = borderWidth_ / 2;
    // With that example and a border of 3 the inset is 1 and the path runs from 1 to 8, so the pen
    // covers 0 to 9. The lower bound of 0 applies when the border is thicker than the place.
    QRect path(QPoint(l + inset, t + inset), QSize(std::max(0, r - l - 2 * inset), std::max(0, btm - t - 2 * inset)));
    if (kind_ == ShapeKind::Square || kind_ == ShapeKind::Circle || kind_ == ShapeKind::RoundedSquare) {
        // The equal-sided kinds take the shorter side and sit in the middle: a path 29 wide and 9
        // high from x = 0 becomes 9 by 9 at x = 10.
        const int side = std::min(path.width(), path.height());
        QRect sq(0, 0, side, side);
        sq.moveCenter(path.center());
        path = sq;
    }
    QPen pen(border_.toQColor());
    pen.setWidth(borderWidth_);
    p.setPen(pen);
    // Without a fill the inside is left untouched and what lies behind shows through.
    p.setBrush(filled_ ? QBrush(fill_.toQColor()) : Qt::NoBrush);
    switch (kind_) {
    case ShapeKind::Rectangle:
    case ShapeKind::Square:
        p.drawRect(path);
        break;
    case ShapeKind::Oval:
    case ShapeKind::Circle:
        p.drawEllipse(path);
        break;
    case ShapeKind::RoundedRectangle:
    case ShapeKind::RoundedSquare: {
        // The corners scale with the shorter side: a path of 60 by 30 gets a radius of 5.
        const double radius = std::min(path.width(), path.height()) / 6.0;
        p.drawRoundedRect(path, radius, radius);
        break;
    }
    }
}

} // namespace forms
