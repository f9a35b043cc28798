#include "menu/window_look.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace menu {

forms::Font timesFont(double size, bool italic)
{
    forms::Font f = forms::font("Times New Roman", size);
    f.italic = italic;
    return f;
}

void styleButton(forms::CommandButton& button, const std::string& caption, double size, bool italic)
{
    button.setCaption(caption);
    button.setFont(timesFont(size, italic));
    button.setBackColor(ButtonYellow);
    button.setGraphicalStyle(true);
}

void wrapButtonCaption(forms::CommandButton& button)
{
    const QFontMetrics metrics(forms::toQFont(button.font()));
    const int room = forms::twipsToPixels(button.place().width) - 12; // frame and margins
    const QStringList words = QString::fromStdString(button.caption()).split(QLatin1Char(' '));
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    if (auto* widget = qobject_cast<QPushButton*>(button.widget()))
        widget->setText(lines.join(QLatin1Char('\n')).replace(QLatin1Char('&'), QLatin1String("&&")));
}

void styleLabel(forms::Label& label, const std::string& caption, forms::Color color, double size,
                bool italic)
{
    label.setCaption(caption);
    label.setFont(timesFont(size, italic));
    label.setForeColor(color);
    label.setTransparent(true);
}

void setWindowIcon(forms::Form& window, const char* resource)
{
    window.widget()->setWindowIcon(QIcon(QString::fromLatin1(resource)));
}

namespace {

// Paints the picture, then the window's line and shape controls, in place of the back colour.
class PicturePainter : public QObject {
public:
    PicturePainter(forms::Form& window, const QImage& picture)
        : QObject(window.widget()), window_(window), picture_(picture)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_.widget() || event->type() != QEvent::Paint)
            return false;
        QPainter p(window_.widget());
        p.fillRect(window_.widget()->rect(), window_.backColor().toQColor());
        p.drawImage(0, 0, fitted(window_.widget()->size()));
        window_.paintGraphics(p);
        return true;
    }

private:
    // The picture at its own size from the top left; where the window is larger, the
    // picture's last column and row carry on to its edges.
    const QImage& fitted(QSize area)
    {
        if (picture_.isNull() || area == picture_.size())
            return picture_;
        if (fitted_.size() != area) {
            const int w = picture_.width(), h = picture_.height();
            fitted_ = QImage(area, QImage::Format_RGB32);
            for (int y = 0; y < area.height(); ++y)
                for (int x = 0; x < area.width(); ++x)
                    fitted_.setPixel(x, y, picture_.pixel(std::min(x, w - 1), std::min(y, h - 1)));
        }
        return fitted_;
    }

    forms::Form& window_;
    QImage picture_;
    QImage fitted_;
};

} // namespace

void setWindowPicture(forms::Form& window, const QImage& picture)
{
    window.widget()->installEventFilter(new PicturePainter(window, picture));
    window.widget()->update();
}

void placeOneLine(forms::Label& label, double left, double top, double width, double height)
{
    const QFontMetrics metrics(forms::toQFont(label.font()));
    // Italic letters lean past their advance: a few pixels to spare.
    const int textPixels = metrics.horizontalAdvance(QString::fromStdString(label.caption())) +
                           (label.font().italic ? 4 : 1);
    label.setWordWrap(false);
    label.setPlace(left, top, std::max(width, forms::pixelsToTwips(textPixels)), height);
}

} // namespace menu
