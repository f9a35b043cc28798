/*
 * Implements the basic controls on top of Qt widgets: a constructor creates the widget, and later
 * calls reach it through widget() and a static_cast to its known type. Clicks and keys of the user
 * go from a Qt event or signal through detail::userEvent to the std::function hook, which blocks
 * re-entry and catches what the handler throws. Calls from code, such as click() and setValue(),
 * run the hook directly, so an exception reaches the caller. Constructors end with applyLook(),
 * because a virtual call from the base constructor cannot reach an override of the class still
 * being built.
 */
#include "forms/controls.h"

#include <optional>

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStringList>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QPushButton>
#include <QRadioButton>

#include "forms/detail/dispatch.h"
#include "forms/detail/keys.h"
#include "forms/detail/list_widget.h"
#include "forms/errors.h"
#include "forms/form.h"

namespace forms {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The vertical part is Top in each case. Left leaves the switch and shares the last return, which
// also catches a value outside the enum.
Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

// The bits add up: Shift with Alt gives 1 | 4 = 5.
int shiftState(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ShiftMask;
    if (m & Qt::ControlModifier)
        s |= CtrlMask;
    if (m & Qt::AltModifier)
        s |= AltMask;
    return s;
}

// Letters, digits and function keys are mapped by their offset in Qt's consecutive ranges, so
// Key_C gives 65 + 2 = 67; other known keys go through the switch.
int keyCode(const QKeyEvent& e)
{
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    // The keypad modifier separates the two digit blocks: 5 on the keypad gives 96 + 5 = 101, 5 in
    // the top row 48 + 5 = 53.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both give Tab, and the shift state tells them apart.
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Plus: return 187;
    default: break;
    }
    return k & 0xFFFF;
}

// ---- CommandButton

class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent) : QPushButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        // An auto-default button in a dialog would also take Enter pressed in another widget.
        setAutoDefault(false);
    }

    void setCaption(const QString& caption)
    {
        // The caption is kept unbroken, so that each rewrap starts from the original and not from
        // text already split or with doubled "&".
        caption_ = caption;
        rewrap();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QPushButton::resizeEvent(e);
        rewrap();
    }
    void changeEvent(QEvent* e) override
    {
        QPushButton::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            rewrap();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter on the focused button clicks it, as Space does.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            // Auto-repeat is excluded above, so holding Enter down clicks once. The method returns
            // right after click() without touching the widget again, as the handler may have
            // closed the window.
            e->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
    // The graphical style fills the button flat with its back colour inside a 3D edge; the
    // application style would shade it with a gradient.
    void paintEvent(QPaintEvent* e) override
    {
        if (!graphical) {
            QPushButton::paintEvent(e);
            return;
        }
        QPainter p(this);
        // Lines include their end points, so the edge rectangle is one pixel smaller; otherwise
        // the right and bottom lines would fall outside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const bool down = isDown();
        // Pressing swaps the two edge colours, which makes the raised button look sunken; the
        // label moves by one pixel as well.
        const QColor light = down ? QColor(105, 105, 105) : QColor(255, 255, 255);
        const QColor dark = down ? QColor(255, 255, 255) : QColor(105, 105, 105);
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        QStyleOptionButton opt;
        initStyleOption(&opt);
        // The focus mark is drawn separately below, so the label is drawn as if unfocused.
        opt.state &= ~QStyle::State_HasFocus;
        if (down)
            opt.rect.translate(1, 1);
        style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &p, this);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
    }

public:
    bool graphical = false;

    // A caption wider than the button breaks between words onto further lines; "&" is no
    // mnemonic here, the caption shows as written.
    void rewrap()
    {
        // Fills lines greedily: if "Create New" fits and "Create New Data" does not, the result is
        // "Create New" above "Data".
        const QFontMetrics metrics(font());
        const int room = width() - 4; // the 2-pixel edges
        QStringList lines;
        QString line;
        for (const QString& word : caption_.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The empty test keeps a single word wider than the button whole on its line, without
            // an empty line before it.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
        // A caption that fits is taken as written, because the loop above drops leading blanks: an
        // empty word on an empty line adds nothing.
        QString text = metrics.horizontalAdvance(caption_) <= room ? caption_ : lines.join(QLatin1Char('\n'));
        // Doubling comes last, so the widths above are measured on the text as shown: "A&B" is
        // passed as "A&&B" and drawn as "A&B".
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        setText(text);
    }

    QString caption_;
};

CommandButton::CommandButton(Container& parent)
    : Control(parent, new ButtonWidget(parent.hostWidget()))
{
    auto* b = static_cast<ButtonWidget*>(widget());
    // The widget is also the context object, so the connection ends with it. The lambda reads
    // onClick at the time of the click, so a handler assigned later is found.
    QObject::connect(b, &QPushButton::clicked, b, [this] { detail::userEvent(onClick); });
    applyLook();
}

void CommandButton::setCaption(const std::string& caption)
{
    caption_ = caption;
    static_cast<ButtonWidget*>(widget())->setCaption(qs(caption));
}

// A hidden button gets its resize event only when shown: the caption is wrapped at once.
void CommandButton::placeChanged() { static_cast<ButtonWidget*>(widget())->rewrap(); }

void CommandButton::setPicture(const QImage& picture)
{
    auto* b = static_cast<QPushButton*>(widget());
    b->setIcon(QPixmap::fromImage(picture));
    // Without its own size as the icon size, a larger picture would be scaled down to the style's
    // default.
    b->setIconSize(picture.size());
}

void CommandButton::setGraphicalStyle(bool graphical)
{
    graphical_ = graphical;
    // The widget keeps its own copy of the flag for paintEvent, while applyLook reads graphical_;
    // both must change together.
    static_cast<ButtonWidget*>(widget())->graphical = graphical;
    widget()->update();
    applyLook();
}

void CommandButton::click()
{
    // The widget's own test is also false when a parent widget is disabled, which enabled() alone
    // need not show.
    if (enabled() && widget()->isEnabled() && onClick)
        onClick();
}

void CommandButton::applyLook()
{
    Control::applyLook();
    if (!widget())
        return;
    // Runs after the base look, so that the light grey has the last word; only a graphical button
    // keeps the back colour as its button colour.
    if (!graphical_) {
        QPalette pal = widget()->palette();
        pal.setColor(QPalette::Button, QColor(240, 240, 240));
        widget()->setPalette(pal);
    }
}

// ---- Label

class LabelWidget : public QLabel {
public:
    LabelWidget(QWidget* parent, Label& owner) : QLabel(parent), owner_(owner)
    {
        // Qt would otherwise guess the format and render a caption with tags as rich text.
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // Unset: words wrap only in a label of two text lines or more, so that a one-line label
    // whose text is a little wider in the installed font keeps its whole first line.
    std::optional<bool> wrap;
    void updateWrap()
    {
        // With a line height of 20, a label 39 high stays on one line and one 40 high wraps. An
        // explicit choice wins over the height.
        setWordWrap(wrap ? *wrap : height() >= 2 * fontMetrics().height());
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        // Height and font both enter the rule in updateWrap, so a change of either repeats it.
        updateWrap();
    }
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange)
            updateWrap();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        // The release must still be inside the label; dragging off it before letting go cancels
        // the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            detail::userEvent(owner_.onClick);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        detail::userEvent(owner_.onDblClick);
    }

private:
    Label& owner_;
};

// The widget receives *this before the Label's own members exist; its constructor may only store
// the reference, not use it.
Label::Label(Container& parent) : Control(parent, new LabelWidget(parent.hostWidget(), *this))
{
    applyLook();
}

void Label::setCaption(const std::string& caption)
{
    caption_ = caption;
    // A caption broken by CR LF shows as two lines.
    QString text = qs(caption);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    static_cast<QLabel*>(widget())->setText(text);
}

void Label::setTransparent(bool transparent)
{
    transparent_ = transparent;
    applyLook();
}

void Label::setAlignment(Alignment a) { static_cast<QLabel*>(widget())->setAlignment(qtAlignment(a)); }

void Label::setWordWrap(bool wrap)
{
    auto* w = static_cast<LabelWidget*>(widget());
    // From here on the height rule no longer applies to this label, whatever its size.
    w->wrap = wrap;
    w->updateWrap();
}

void Label::applyLook()
{
    Control::applyLook();
    if (widget())
        widget()->setAutoFillBackground(!transparent_);
}

// ---- TextBox

class TextBoxWidget : public QLineEdit {
public:
    TextBoxWidget(QWidget* parent, TextBox& owner) : QLineEdit(parent), owner_(owner)
    {
        setFrame(true);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Either hook may destroy the box, for instance by closing its window. The guarded pointer
        // then turns null, and the method must leave without touching owner_ or the base class.
        QPointer<TextBoxWidget> self(this);
        detail::userEvent(owner_.onKeyDown, keyCode(*e), shiftState(e->modifiers()));
        if (!self)
            return;
        const QString t = e->text();
        // Keys without a character, such as the arrows, have empty text, and 127 is the control
        // character of Delete; neither is reported as typed. Enter arrives as 13.
        if (!t.isEmpty() && t.at(0).unicode() != 127)
            detail::userEvent(owner_.onKeyPress, int(t.at(0).unicode()));
        if (!self)
            return;
        // The line edit gets the key last, so both hooks still see the text as it was before the
        // key.
        QLineEdit::keyPressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            detail::userEvent(owner_.onClick);
    }

private:
    TextBox& owner_;
};

TextBox::TextBox(Container& parent) : Control(parent, new TextBoxWidget(parent.hostWidget(), *this))
{
    // Set before applyLook() below, which puts the colour on the widget.
    back_ = Color::rgb(255, 255, 255);
    auto* w = static_cast<TextBoxWidget*>(widget());
    // textChanged comes from typing and from setText, but not when the text stays equal. onChange
    // runs without the re-entry guard, so a handler that sets a different text is entered again.
    QObject::connect(w, &QLineEdit::textChanged, w, [this] {
        if (onChange)
            onChange();
    });
    applyLook();
}

void TextBox::setText(const std::string& text)
{
    static_cast<QLineEdit*>(widget())->setText(qs(text));
}

std::string TextBox::text() const { return static_cast<QLineEdit*>(widget())->text().toStdString(); }

void TextBox::setLocked(bool locked) { static_cast<QLineEdit*>(widget())->setReadOnly(locked); }

bool TextBox::locked() const { return static_cast<QLineEdit*>(widget())->isReadOnly(); }

void TextBox::setAlignment(Alignment a)
{
    // Only the horizontal part is passed on; AlignTop would move the line from the middle of the
    // box to its upper edge.
    static_cast<QLineEdit*>(widget())->setAlignment(qtAlignment(a) & Qt::AlignHorizontal_Mask);
}

// ---- OptionButton

class OptionWidget : public QRadioButton {
public:
    // Exclusivity is left to the form. Qt's own covers only buttons with the same parent widget,
    // and it refuses to uncheck the selected one, which clearSelection() and setValue(false) need.
    explicit OptionWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

protected:
    // A click selects, it never unselects.
    void nextCheckState() override { setChecked(true); }
};

OptionButton::OptionButton(Container& parent)
    : Control(parent, new OptionWidget(parent.hostWidget()))
{
    auto* w = static_cast<OptionWidget*>(widget());
    container_.form().addOption(this);
    // Qt emits clicked for a click but not for setChecked. The form is told first, so that onClick
    // already finds the other options cleared.
    QObject::connect(w, &QAbstractButton::clicked, w, [this] {
        container_.form().optionSelected(this);
        detail::userEvent(onClick);
    });
    applyLook();
}

// Withdraws the pointer given to addOption, so the container and its form must still exist at this
// point.
OptionButton::~OptionButton() { container_.form().removeOption(this); }

void OptionButton::setCaption(const std::string& caption)
{
    caption_ = caption;
    QString text = qs(caption);
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    static_cast<QRadioButton*>(widget())->setText(text);
}

void OptionButton::setValue(bool selected)
{
    auto* w = static_cast<QRadioButton*>(widget());
    if (!selected) {
        w->setChecked(false);
        return;
    }
    // An option already selected leaves here, so setting true twice runs onClick once.
    if (w->isChecked())
        return;
    w->setChecked(true);
    // setChecked emits no clicked signal, so the two steps of the click connection are repeated
    // here, in the same order.
    container_.form().optionSelected(this);
    if (onClick)
        onClick();
}

bool OptionButton::value() const { return static_cast<QRadioButton*>(widget())->isChecked(); }

void OptionButton::clearSelection() { static_cast<QRadioButton*>(widget())->setChecked(false); }

// ---- ListBox

ListBox::ListBox(Container& parent) : Control(parent, new detail::ListWidget(parent.hostWidget()))
{
    back_ = Color::rgb(255, 255, 255);
    auto* w = static_cast<detail::ListWidget*>(widget());
    w->userClick = [this] { detail::userEvent(onClick); };
    w->userDoubleClick = [this] { detail::userEvent(onDblClick); };
    applyLook();
}

void ListBox::addItem(const std::string& item) { static_cast<QListWidget*>(widget())->addItem(qs(item)); }

void ListBox::removeItem(int index)
{
    auto* w = static_cast<detail::ListWidget*>(widget());
    // Throws before anything is changed when the index is outside the list.
    w->checkIndex(index);
    // takeItem hands the item over to the caller, hence the delete. Removing a row can move Qt's
    // selection, which must not be reported as a click.
    w->silently([&] { delete w->takeItem(index); });
}

void ListBox::clear()
{
    auto* w = static_cast<detail::ListWidget*>(widget());
    w->silently([&] { w->clear(); });
}

int ListBox::listCount() const { return static_cast<QListWidget*>(widget())->count(); }

std::string ListBox::list(int index) const
{
    auto* w = static_cast<detail::ListWidget*>(widget());
    // Without this check item() would return null for an index outside the list, and the next line
    // would dereference it.
    w->checkIndex(index);
    return w->item(index)->text().toStdString();
}

int ListBox::listIndex() const { return static_cast<detail::ListWidget*>(widget())->selectedRow(); }

void ListBox::setListIndex(int index) { static_cast<detail::ListWidget*>(widget())->selectFromCode(index, onClick); }

int ListBox::topIndex() const { return static_cast<detail::ListWidget*>(widget())->topRow(); }

void ListBox::setTopIndex(int index) { static_cast<detail::ListWidget*>(widget())->setTopRow(index); }

} // namespace forms
