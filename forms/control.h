#pragma once
// The base of every control and of the things that hold controls (windows, picture boxes).
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "forms/color.h"
#include "forms/font.h"
#include "forms/units.h"

class QPainter;
class QPointF;

namespace forms {

class Form;
class GraphicControl;

// Holds controls: a window (places in twips) or a picture box (child controls in twips of
// its inner area, line and shape controls in its user coordinates).
class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    virtual ~Container() = default;

    // The widget that child controls live in.
    virtual QWidget* hostWidget() const = 0;
    // The window this container belongs to.
    virtual Form& form() = 0;
    // Pixel position in hostWidget() of a point in the coordinates of line and shape controls.
    virtual QPointF graphicToPixels(double x, double y) const = 0;
    // Pixel length of a horizontal distance in the same coordinates.
    virtual double graphicWidthToPixels(double w) const = 0;
    virtual double graphicHeightToPixels(double h) const = 0;

    // Line and shape controls register here; the container paints them over its own drawing.
    void addGraphic(GraphicControl* g);
    void removeGraphic(GraphicControl* g);
    const std::vector<GraphicControl*>& graphics() const { return graphics_; }
    // Repaint after a line or shape changed.
    void graphicsChanged();
    // Paints the visible line and shape controls in creation order.
    void paintGraphics(QPainter& p) const;

private:
    std::vector<GraphicControl*> graphics_;
};

// A control that is a widget: place in twips, visibility, enabled state, font, colours,
// tool tip and focus.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // Left, top, width, height in twips, relative to the container.
    void setPlace(double left, double top, double width, double height);
    Place place() const { return place_; }
    void move(double left, double top);

    void setVisible(bool visible);
    // The control's own setting (a visible control in a hidden window is still visible).
    bool visible() const { return visible_; }
    void setEnabled(bool enabled);
    // The control's own setting.
    bool enabled() const { return enabled_; }

    void setToolTip(const std::string& text); // shown as plain text, blanks kept
    std::string toolTip() const { return toolTip_; }

    void setFont(const Font& f);
    void setFont(std::string_view name, double size);
    void setFontSize(double size);
    const Font& font() const { return font_; }

    virtual void setBackColor(Color c);
    Color backColor() const { return back_; }
    virtual void setForeColor(Color c);
    Color foreColor() const { return fore_; }

    // Moves the keyboard focus here; does nothing on a disabled or hidden control.
    void setFocus();
    bool hasFocus() const;

    // Free text for the window's own use.
    std::string tag;

    QWidget* widget() const { return widget_.data(); }
    Container& container() const { return container_; }

    // The window font changed: taken unless the control has a font of its own.
    void takeWindowFont(const Font& f);

protected:
    Control(Container& parent, QWidget* widget);
    // Applies colours and font to the widget; controls with their own look override it.
    virtual void applyLook();
    // After the place changed (picture boxes resize their image).
    virtual void placeChanged() {}

    Container& container_;
    QPointer<QWidget> widget_;
    Place place_;
    bool visible_ = true;
    bool enabled_ = true;
    bool ownFont_ = false;
    Font font_;
    Color back_;
    Color fore_;
    std::string toolTip_;
};

// A line or shape control: drawn by its container over the container's own drawing, never into
// a picture's image; no widget, no events.
class GraphicControl {
public:
    GraphicControl(const GraphicControl&) = delete;
    GraphicControl& operator=(const GraphicControl&) = delete;
    virtual ~GraphicControl();

    void setVisible(bool visible);
    bool visible() const { return visible_; }
    Container& container() const { return container_; }

    virtual void paint(QPainter& p) const = 0;

protected:
    explicit GraphicControl(Container& parent);
    void changed() { container_.graphicsChanged(); }

    Container& container_;
    bool visible_ = true;
};

} // namespace forms
