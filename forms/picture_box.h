#pragma once
// The picture box: a persistent image drawn in user coordinates.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/control.h"

class QImage;
class QPainter;

namespace forms {

enum class DrawStyle {
    Solid,       // outlines centred on their bounds
    InsideSolid, // outlines of boxes and circles inside their bounds
};

enum class MousePointer { Default, Cross };

enum class PictureBorder { None, FixedSingle }; // FixedSingle: 2 pixels on each side

// Mouse buttons of the mouse events: bit 1 left, 2 right, 4 middle.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

struct UserPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const UserPoint&, const UserPoint&) = default;
};

// One drawing operation since the last cls(), in user coordinates.
struct DrawOp {
    enum class Kind { Point, Line, Box, FilledBox, Circle, Text };
    Kind kind = Kind::Point;
    UserPoint p1;       // point, line start, box corner, circle centre, text top left
    UserPoint p2;       // line end, opposite box corner
    double radius = 0;  // circle, in x units
    Color color;
    int width = 1;      // draw width in pixels
    std::string text;   // printed text
    double fontSize = 0;
    bool lineEnd = false; // text printed with a line end
};

class PictureBox : public Control, public Container {
public:
    explicit PictureBox(Container& parent);
    ~PictureBox() override;

    // The outer place in twips; the image is the inner area (less the border) in pixels.
    void setBorder(PictureBorder b);
    int innerWidthPixels() const;
    int innerHeightPixels() const;

    // User scale over the inner area: left, top, width, height (negative height: y upwards).
    // The default scale is the inner area in twips from (0, 0).
    void setScale(double left, double top, double width, double height);
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    double scaleWidth() const { return scaleWidth_; }
    double scaleHeight() const { return scaleHeight_; }
    // User coordinates to inner-area pixels (exact) and back.
    QPointF toPixels(double x, double y) const;
    UserPoint fromPixels(double px, double py) const;

    // Current position.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    void setCurrent(double x, double y);

    // Fills the image with the back colour (and the fixed picture), forgets the recorded operations and puts the
    // current position at the scale's top left.
    void cls();
    // Setting the back colour also clears the picture.
    void setBackColor(Color c) override;
    void setForeColor(Color c) override;
    void setDrawWidth(int pixels);
    int drawWidth() const { return drawWidth_; }
    void setDrawStyle(DrawStyle s) { drawStyle_ = s; }
    DrawStyle drawStyle() const { return drawStyle_; }

    // A point (fore colour unless given); it becomes the current position.
    void pset(double x, double y, std::optional<Color> c = {});
    // A line from the current position; its end becomes the current position.
    void lineTo(double x, double y, std::optional<Color> c = {});
    // A line from point to point; the end becomes the current position.
    void line(double x1, double y1, double x2, double y2, std::optional<Color> c = {});
    // The outline of the box with these corners; (x2, y2) becomes the current position.
    void box(double x1, double y1, double x2, double y2, std::optional<Color> c = {});
    // The box filled in the colour; (x2, y2) becomes the current position.
    void filledBox(double x1, double y1, double x2, double y2, std::optional<Color> c = {});
    // A circle with its radius in x units; the centre becomes the current position.
    void circle(double x, double y, double radius, std::optional<Color> c = {});

    // setFont / setFontSize (Control) set the font of the next prints.
    // Text in the fore colour, its top left at the current position, transparent background.
    // print: the position moves to the left edge of the next text line.
    void print(const std::string& text);
    // printNoLineEnd: the position moves to the right end of the text, same top line.
    void printNoLineEnd(const std::string& text);
    // Size of a text in the current font, in user units (positive); the height is the font's
    // line spacing (leading included), the step of print's line end.
    double textWidth(const std::string& text) const;
    double textHeight(const std::string& text = "Ag") const;

    void setMousePointer(MousePointer m);
    MousePointer mousePointer() const { return pointer_; }

    // Mouse events with the button and shift states and the user coordinates.
    std::function<void(int button, int shift, float x, float y)> onMouseMove;
    std::function<void(int button, int shift, float x, float y)> onMouseDown;
    std::function<void(int button, int shift, float x, float y)> onMouseUp;
    std::function<void()> onClick;

    // A fixed picture (logo) from the top left corner; cls() draws it again.
    void setPicture(const QImage& picture);

    // The persistent image (RGB, no alpha): what the screen shows, what savePicture writes.
    const QImage& image() const;
    // Writes the image as a 24-bit BMP file, whole or not at all; failure throws Error.
    void savePicture(const std::string& path) const;
    // What was drawn since the last cls().
    const std::vector<DrawOp>& drawnOps() const { return ops_; }

    // Container
    QWidget* hostWidget() const override;
    Form& form() override { return container_.form(); }
    QPointF graphicToPixels(double x, double y) const override;
    double graphicWidthToPixels(double w) const override;
    double graphicHeightToPixels(double h) const override;

protected:
    void applyLook() override;
    void placeChanged() override { resizeImage(); }

private:
    friend class PictureCanvas;
    void resizeImage();
    void printText(const std::string& text, bool lineEnd);
    void drawLinePixels(const QPointF& a, const QPointF& b, Color c);
    DrawOp& record(DrawOp::Kind kind, UserPoint p1, UserPoint p2, Color c);
    void moveTo(double x, double y);

    QPainter& painter();
    void endPainting() const;

    class PictureCanvas* canvas_;
    std::unique_ptr<QImage> image_;
    mutable std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QImage> picture_;
    PictureBorder border_ = PictureBorder::FixedSingle;
    bool customScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    double currentX_ = 0, currentY_ = 0;
    int drawWidth_ = 1;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    MousePointer pointer_ = MousePointer::Default;
    std::vector<DrawOp> ops_;
};

} // namespace forms
