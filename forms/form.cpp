/*
 * Implements a top-level window as a Form that owns a FormWidget. The widget passes painting and
 * the close box back to the Form, which holds the colour, picture, handlers and frame settings.
 * Changes of size or border style meet in applyFrame, which brings the Qt window in line with the
 * stored values. Controls and option buttons register themselves as plain pointers, through which
 * the Form hands out its font and keeps the options exclusive. runLoad, show and hide share the
 * flags that tell whether the load handler left the window hidden.
 */
#include "forms/form.h"

#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "forms/detail/dispatch.h"

namespace forms {

class FormWidget : public QWidget {
public:
    // Only stores the reference, as the Form is still under construction at this point.
    explicit FormWidget(Form& form) : QWidget(nullptr, Qt::Window), form_(form) {}

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The window is never closed by Qt: the close box is the window's own handler.
        e->ignore();
        form_.closeBoxPressed();
    }
    void paintEvent(QPaintEvent*) override
    {
        // The order makes the layers: colour at the bottom, the picture unscaled above it, the
        // graphic controls on top.
        QPainter p(this);
        p.fillRect(rect(), form_.backColor().toQColor());
        if (form_.picture_)
            p.drawImage(0, 0, *form_.picture_);
        form_.paintGraphics(p);
    }

private:
    Form& form_;
};

Form::Form(const std::string& objectName)
    : name_(objectName), widget_(new FormWidget(*this)), back_(Color::rgb(240, 240, 240)),
      defaultFont_(forms::font("MS Sans Serif", 8.25))
{
    widget_->setObjectName(QString::fromStdString(objectName));
    // Keeps Qt from ending the program when this window is the last one closed.
    widget_->setAttribute(Qt::WA_QuitOnClose, false);
    applyFrame();
}

Form::~Form()
{
    // The widget has no Qt parent that would delete it.
    delete widget_;
}

void Form::setClientSize(double width, double height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    applyFrame();
}

void Form::setScreenPlace(double left, double top)
{
    screenLeft_ = left;
    screenTop_ = top;
    // A centred window is moved again by its first show, which overrides this place.
    widget_->move(twipsToPixels(left), twipsToPixels(top));
}

void Form::setCaption(const std::string& caption)
{
    caption_ = caption;
    // Qt titles a window with an empty title by the program's name; a blank shows nothing.
    widget_->setWindowTitle(caption.empty() ? QStringLiteral(" ") : QString::fromStdString(caption));
}

void Form::setBorderStyle(BorderStyle style)
{
    border_ = style;
    applyFrame();
}

void Form::setStartCentered(bool centred) { centred_ = centred; }

void Form::setBackColor(Color c)
{
    back_ = c;
    widget_->update();
}

void Form::setDefaultFont(const Font& f)
{
    defaultFont_ = f;
    for (Control* c : controls_)
        c->takeWindowFont(f);
}

void Form::setIcon(const QImage& icon) { widget_->setWindowIcon(QIcon(QPixmap::fromImage(icon))); }

void Form::setPicture(const QImage& picture)
{
    // The form keeps its own QImage, so the caller's may go away; the pixels are shared until one
    // of the two is changed.
    picture_ = std::make_unique<QImage>(picture);
    widget_->update();
}

void Form::addControl(Control* c) { controls_.push_back(c); }

// The list does not own its controls. One that goes away without being removed would leave a
// dangling pointer for setDefaultFont to call.
void Form::removeControl(Control* c) { std::erase(controls_, c); }

// Brings flags and size in line with border_ and the client size. It can be called at any time,
// also while the window is visible.
void Form::applyFrame()
{
    const bool wasVisible = widget_->isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (border_) {
    case BorderStyle::Sizable:
        break;
    case BorderStyle::FixedSingle:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
        break;
    case BorderStyle::FixedDialog:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowSystemMenuHint;
        break;
    case BorderStyle::None:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    // Setting flags hides a visible window, so it is done only when they differ, and the window is
    // shown again at the end.
    if (widget_->windowFlags() != flags)
        widget_->setWindowFlags(flags);
    const QSize size(twipsToPixels(clientWidth_), twipsToPixels(clientHeight_));
    if (border_ == BorderStyle::Sizable) {
        // setFixedSize sets both limits to one size; they must be opened again or a window that
        // was fixed before could not be resized.
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->resize(size);
    } else {
        widget_->setFixedSize(size);
    }
    if (wasVisible && !widget_->isVisible())
        widget_->show();
}

void Form::show()
{
    // Centring happens at the first show only, so a window the user has moved comes back where it
    // was.
    if (!placedOnce_) {
        placedOnce_ = true;
        if (centred_) {
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                QRect area = screen->availableGeometry();
                QRect r(QPoint(0, 0), widget_->frameSize());
                r.moveCenter(area.center());
                widget_->move(r.topLeft());
            }
        }
    }
    widget_->show();
    // The headless platform of the tests cannot raise windows and says so each time.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget_->raise();
    widget_->activateWindow();
    // The last call during the load handler counts: hide followed by show leaves the flag false.
    if (loading_)
        hiddenDuringLoad_ = false;
}

void Form::hide()
{
    widget_->hide();
    if (loading_)
        hiddenDuringLoad_ = true;
}

bool Form::isVisible() const { return widget_->isVisible(); }

void Form::runLoad()
{
    if (loaded_)
        return;
    // Set before the handler runs, so that a nested call from within it returns at once.
    loaded_ = true;
    loading_ = true;
    // Resets loading_ on leaving the function, also when onLoad throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    if (onLoad)
        onLoad();
}

void Form::closeBoxPressed()
{
    if (onUnload)
        detail::userEvent(onUnload);
    else
        hide();
}

QWidget* Form::hostWidget() const { return widget_; }

QWidget* Form::widget() const { return widget_; }

QPointF Form::graphicToPixels(double x, double y) const
{
    // Fractions are kept here; rounding is left to the code that draws.
    return QPointF(x / TwipsPerPixel, y / TwipsPerPixel);
}

double Form::graphicWidthToPixels(double w) const { return w / TwipsPerPixel; }

double Form::graphicHeightToPixels(double h) const { return h / TwipsPerPixel; }

// Clears every other button of the window; a null pointer clears them all.
void Form::optionSelected(OptionButton* selected)
{
    for (OptionButton* o : options_)
        if (o != selected)
            o->clearSelection();
}

void Form::addOption(OptionButton* o) { options_.push_back(o); }

void Form::removeOption(OptionButton* o) { std::erase(options_, o); }

} // namespace forms
