#pragma once
// Command buttons, labels, text boxes, option buttons, list boxes and control arrays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/control.h"

class QImage;

namespace forms {

// Key codes as the key hooks see them.
namespace key {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
} // namespace key

// Shift state of key and mouse events: bit 1 shift, 2 control, 4 alt.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

enum class Alignment { Left, Right, Center };

class CommandButton : public Control {
public:
    explicit CommandButton(Container& parent);

    // Shown as written ("&" is no mnemonic); a caption wider than the button wraps between words.
    void setCaption(const std::string& caption);
    const std::string& caption() const { return caption_; }
    // A picture instead of (or with) the caption.
    void setPicture(const QImage& picture);
    // The graphical style: the background colour shows.
    void setGraphicalStyle(bool graphical);

    // A click, Enter or Space on the focused button.
    std::function<void()> onClick;
    // Clicks the button from code (runs onClick when the button is enabled).
    void click();

protected:
    void applyLook() override;
    void placeChanged() override;

private:
    std::string caption_;
    bool graphical_ = false;
};

class Label : public Control {
public:
    explicit Label(Container& parent);

    void setCaption(const std::string& caption); // plain text, blanks kept
    const std::string& caption() const { return caption_; }
    // Transparent: the container shows through; otherwise the back colour fills the label.
    void setTransparent(bool transparent);
    bool transparent() const { return transparent_; }
    void setAlignment(Alignment a);
    // Words wrap in a label of two text lines or more unless set here.
    void setWordWrap(bool wrap);

    std::function<void()> onClick;
    std::function<void()> onDblClick;

protected:
    void applyLook() override;

private:
    std::string caption_;
    bool transparent_ = false;
};

class TextBox : public Control {
public:
    explicit TextBox(Container& parent);

    void setText(const std::string& text);
    std::string text() const;
    // Read-only: the user cannot type, clicks and focus still work.
    void setLocked(bool locked);
    bool locked() const;
    void setAlignment(Alignment a);

    // Key down with the key code (Enter = 13) and shift state; the key then goes to the box.
    std::function<void(int keyCode, int shift)> onKeyDown;
    // A typed character with its character code (Enter = 13); the key then goes to the box.
    std::function<void(int keyAscii)> onKeyPress;
    // The text changed (by the user or from code).
    std::function<void()> onChange;
    std::function<void()> onClick;

private:
    friend class TextBoxWidget;
};

class OptionButton : public Control {
public:
    explicit OptionButton(Container& parent);

    void setCaption(const std::string& caption);
    const std::string& caption() const { return caption_; }
    // Selecting from code clears the window's other options and runs onClick when the option
    // was not selected yet; false only clears this one.
    void setValue(bool selected);
    bool value() const;

    // The user selected the option (also a click on the selected one).
    std::function<void()> onClick;

    ~OptionButton() override;
    // Unselects without running a handler (the window's exclusivity).
    void clearSelection();

private:
    std::string caption_;
};

class ListBox : public Control {
public:
    explicit ListBox(Container& parent);

    void addItem(const std::string& item);
    void removeItem(int index);
    // Empties the list; runs no handler.
    void clear();
    int listCount() const;
    std::string list(int index) const; // throws Error outside 0..listCount()-1
    // -1 when nothing is selected.
    int listIndex() const;
    // Selects a row and runs onClick as a user's click does, every time, also for the row
    // already selected; -1 clears the selection and runs nothing; any other index outside the
    // list throws Error and changes nothing.
    void setListIndex(int index);
    // Row shown at the top.
    int topIndex() const;
    void setTopIndex(int index);

    std::function<void()> onClick;
    std::function<void()> onDblClick;
};

// Controls of one name told apart by an index ("Label17(0)" .. "Label17(4)").
template <class C>
class ControlArray {
public:
    ControlArray(Container& parent, int count)
    {
        for (int i = 0; i < count; ++i)
            items_.push_back(std::make_unique<C>(parent));
    }
    C& operator[](int index) { return *items_.at(std::size_t(index)); }
    const C& operator[](int index) const { return *items_.at(std::size_t(index)); }
    int count() const { return int(items_.size()); }

private:
    std::vector<std::unique_ptr<C>> items_;
};

} // namespace forms
