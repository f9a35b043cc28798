/*
 * Keeps the state shared by all controls and passes it on to Qt. A widget control stores each
 * setting itself and then applies it to its widget if that still exists, so the getters answer
 * from the stored values. Line and shape controls have no widget: they register with their
 * container, which paints them, and a change asks the container's host for a repaint. Both kinds
 * register on construction and deregister on destruction, so the container, and for widget
 * controls its form, must outlive them.
 */
#include "forms/control.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QToolTip>
#include <QWidget>

#include "forms/form.h"

namespace forms {

// ---- Container

void Container::addGraphic(GraphicControl* g)
{
    graphics_.push_back(g);
    graphicsChanged();
}

void Container::removeGraphic(GraphicControl* g)
{
    graphics_.erase(std::remove(graphics_.begin(), graphics_.end(), g), graphics_.end());
    graphicsChanged();
}

void Container::graphicsChanged()
{
    // update() only schedules a paint, so several changes in a row can share one repaint.
    if (QWidget* w = hostWidget())
        w->update();
}

void Container::paintGraphics(QPainter& p) const
{
    // Saved and restored so that pens, brushes and hints set by one paint pass do not leak into
    // the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const GraphicControl* g : graphics_)
        if (g->visible())
            g->paint(p);
    p.restore();
}

// ---- Control

namespace {

// Tool tips are shown as plain text: Qt would read some texts as rich text and drop blanks.
QString plainToolTip(const std::string& text)
{
    // Without this an empty text would still be wrapped in a paragraph and no longer count as "no
    // tool tip".
    if (text.empty())
        return {};
    // Escaping makes "<" and "&" show as typed; the pre style around it keeps runs of blanks.
    QString escaped = QString::fromStdString(text).toHtmlEscaped();
    return QStringLiteral("<p style='white-space:pre'>") + escaped + QStringLiteral("</p>");
}

} // namespace

// Nothing is applied to the widget here: applyLook called from this constructor would run the base
// version, not an override.
Control::Control(Container& parent, QWidget* widget)
    : container_(parent), widget_(widget), font_(parent.form().defaultFont()),
      back_(Color::rgb(240, 240, 240)), fore_(Color::rgb(0, 0, 0))
{
    container_.form().addControl(this);
}

Control::~Control()
{
    container_.form().removeControl(this);
    // The QPointer is null if Qt has already deleted the widget along with its parent, and
    // deleting null does nothing.
    delete widget_.data();
}

void Control::takeWindowFont(const Font& f)
{
    if (ownFont_)
        return;
    font_ = f;
    applyLook();
}

void Control::setPlace(double left, double top, double width, double height)
{
    // The twips are stored unrounded, so place() returns what was set and not the pixel result.
    place_ = Place{left, top, width, height};
    if (widget_)
        widget_->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                             twipsToPixels(height));
    placeChanged();
}

void Control::move(double left, double top) { setPlace(left, top, place_.width, place_.height); }

void Control::setVisible(bool visible)
{
    visible_ = visible;
    if (widget_)
        widget_->setVisible(visible);
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void Control::setToolTip(const std::string& text)
{
    toolTip_ = text;
    if (widget_)
        widget_->setToolTip(plainToolTip(text));
}

void Control::setFont(const Font& f)
{
    // From here on takeWindowFont leaves this control alone.
    ownFont_ = true;
    font_ = f;
    applyLook();
}

void Control::setFont(std::string_view name, double size) { setFont(forms::font(name, size)); }

void Control::setFontSize(double size)
{
    // The family stays as it was, but a size of its own is enough to cut the control off from
    // later window fonts.
    ownFont_ = true;
    font_.size = size;
    applyLook();
}

void Control::setBackColor(Color c)
{
    back_ = c;
    applyLook();
}

void Control::setForeColor(Color c)
{
    fore_ = c;
    applyLook();
}

void Control::setFocus()
{
    // The widget's isEnabled() is also false inside a disabled parent, which enabled_ alone would
    // not show.
    if (!widget_ || !visible_ || !widget_->isEnabled())
        return;
    // A control inside a hidden picture is hidden too.
    for (QWidget* w = widget_->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden())
            return;
    // isHidden() above reports an explicit hide, and the loop stops at the window, so focus can be
    // set before the window is shown.
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    // Asks for the focus widget of its own window, so the answer can be true while another window
    // is active.
    return widget_ && widget_->window()->focusWidget() == widget_.data();
}

void Control::applyLook()
{
    if (!widget_)
        return;
    // Starts from the widget's present palette, so the roles not set here are kept.
    QPalette pal = widget_->palette();
    pal.setColor(QPalette::Window, back_.toQColor());
    pal.setColor(QPalette::Base, back_.toQColor());
    pal.setColor(QPalette::Button, back_.toQColor());
    pal.setColor(QPalette::WindowText, fore_.toQColor());
    pal.setColor(QPalette::Text, fore_.toQColor());
    pal.setColor(QPalette::ButtonText, fore_.toQColor());
    // A disabled control keeps its back colour and shows its text grey.
    const QColor greyText(128, 128, 128);
    // Must follow the calls above, since setColor without a group writes the disabled group as
    // well.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, greyText);
    widget_->setPalette(pal);
    QFont qfont = toQFont(font_);
    // IPAPGothic's digits run about 10 % wider than those of MS PGothic, for which the lists were
    // sized: a table row of the coefficient viewer would not fit its list.
    if (qobject_cast<QAbstractItemView*>(widget_) && installedFamily(font_.name) == "IPAPGothic")
        qfont.setStretch(88);
    widget_->setFont(qfont);
}

// ---- GraphicControl

GraphicControl::GraphicControl(Container& parent) : container_(parent) { container_.addGraphic(this); }

GraphicControl::~GraphicControl() { container_.removeGraphic(this); }

void GraphicControl::setVisible(bool visible)
{
    // An unchanged setting causes no repaint.
    if (visible_ == visible)
        return;
    visible_ = visible;
    changed();
}

} // namespace forms
