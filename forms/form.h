#pragma once
// A window of a program: one instance, created on first use, shown and hidden, never destroyed
// while the program runs. Includes every control header, so a window needs only this one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/controls.h"
#include "forms/file_lists.h"
#include "forms/line_shape.h"
#include "forms/picture_box.h"
#include "forms/services.h"

class QImage;
class QWidget;

namespace forms {

enum class BorderStyle {
    Sizable,     // the default frame
    FixedSingle, // fixed size, title bar with close box
    FixedDialog, // fixed size dialog frame
    None,        // no border and no title bar
};

class Form : public Container {
public:
    // `objectName` is the window's name ("Form1").
    explicit Form(const std::string& objectName);
    ~Form() override;

    const std::string& name() const { return name_; }

    // Client area in twips.
    void setClientSize(double width, double height);
    double clientWidth() const { return clientWidth_; }
    double clientHeight() const { return clientHeight_; }
    // Place of the window on the screen, in twips (ignored when opened centred).
    void setScreenPlace(double left, double top);

    void setCaption(const std::string& caption);
    const std::string& caption() const { return caption_; }
    void setBorderStyle(BorderStyle style);
    void setStartCentered(bool centred);
    void setBackColor(Color c);
    Color backColor() const { return back_; }
    // The window font: every control of the window whose font was not set of its own takes
    // it, also the controls constructed before this call.
    void setDefaultFont(const Font& f);
    const Font& defaultFont() const { return defaultFont_; }
    // The window's icon in the title bar.
    void setIcon(const QImage& icon);
    // A background picture drawn from the top left corner of the client area.
    void setPicture(const QImage& picture);

    // Modeless, raised and activated.
    void show();
    void hide();
    bool isVisible() const;

    // Load: runs once, right after the window was created (FormHandle runs it).
    std::function<void()> onLoad;
    // Close box: runs instead of closing; the window stays as it is unless the handler hides
    // it. Without a handler the close box hides the window.
    std::function<void()> onUnload;

    // Runs onLoad once; FormHandle calls it right after construction.
    void runLoad();
    bool loaded() const { return loaded_; }
    // True when the load handler hid the window (the program's first window then stays hidden).
    bool hiddenDuringLoad() const { return hiddenDuringLoad_; }

    // Container
    QWidget* hostWidget() const override;
    Form& form() override { return *this; }
    QPointF graphicToPixels(double x, double y) const override;
    double graphicWidthToPixels(double w) const override;
    double graphicHeightToPixels(double h) const override;

    // The top-level widget (tests drive it with QTest).
    QWidget* widget() const;

    // Option buttons of this window are exclusive among themselves.
    void optionSelected(OptionButton* selected);
    void addOption(OptionButton* o);
    void removeOption(OptionButton* o);
    // Every control of the window registers itself (window font).
    void addControl(Control* c);
    void removeControl(Control* c);

private:
    void applyFrame();
    void closeBoxPressed();
    friend class FormWidget;

    std::string name_;
    std::string caption_;
    class FormWidget* widget_;
    double clientWidth_ = 4800;
    double clientHeight_ = 3600;
    double screenLeft_ = 0;
    double screenTop_ = 0;
    bool centred_ = false;
    bool placedOnce_ = false;
    BorderStyle border_ = BorderStyle::Sizable;
    Color back_;
    Font defaultFont_;
    bool loaded_ = false;
    bool loading_ = false;
    bool hiddenDuringLoad_ = false;
    std::vector<OptionButton*> options_;
    std::vector<Control*> controls_;
    std::unique_ptr<QImage> picture_;
};

// One window instance, created on first use: the first access constructs the window and runs
// its load handler, also when the caller only touches one of its controls.
//     FormHandle<ValueWindow> valueWindow{[this] { return std::make_unique<ValueWindow>(*this); }};
//     valueWindow->Text3.setText("");
template <class T>
class FormHandle {
public:
    using Factory = std::function<std::unique_ptr<T>()>;
    explicit FormHandle(Factory make) : make_(std::move(make)) {}

    T& get()
    {
        if (!window_) {
            window_ = make_();
            window_->runLoad();
        }
        return *window_;
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    bool created() const { return window_ != nullptr; }

    // Creates and loads the window, then shows it unless its load handler hid it.
    void showAsStartup()
    {
        T& w = get();
        if (!w.hiddenDuringLoad())
            w.show();
    }

private:
    Factory make_;
    std::unique_ptr<T> window_;
};

} // namespace forms
