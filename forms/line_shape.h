#pragma once
// Line and shape controls: drawn over their container, never into a picture's image.
#include "forms/control.h"

namespace forms {

// A line between two points in the coordinates of its container (a picture's user scale, a
// window's twips), kept in single precision.
class Line : public GraphicControl {
public:
    explicit Line(Container& parent);

    void setX1(float v);
    void setY1(float v);
    void setX2(float v);
    void setY2(float v);
    void setPoints(float x1, float y1, float x2, float y2);
    float x1() const { return x1_; }
    float y1() const { return y1_; }
    float x2() const { return x2_; }
    float y2() const { return y2_; }
    void setColor(Color c);
    Color color() const { return color_; }
    void setWidth(int pixels);
    int width() const { return width_; }

    void paint(QPainter& p) const override;

private:
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color color_;
    int width_ = 1;
};

enum class ShapeKind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };

// A shape by left, top, width, height in the container's coordinates.
class Shape : public GraphicControl {
public:
    explicit Shape(Container& parent);

    void setPlace(double left, double top, double width, double height);
    Place place() const { return place_; }
    void setKind(ShapeKind k);
    void setBorderColor(Color c);
    Color borderColor() const { return border_; }
    void setBorderWidth(int pixels);
    // Filled with the fill colour; otherwise transparent inside.
    void setFilled(bool filled);
    void setFillColor(Color c);

    void paint(QPainter& p) const override;

private:
    Place place_;
    ShapeKind kind_ = ShapeKind::Rectangle;
    Color border_;
    Color fill_;
    int borderWidth_ = 1;
    bool filled_ = false;
};

} // namespace forms
