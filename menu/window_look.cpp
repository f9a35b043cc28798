/*
 * Gives the menu's windows their common fonts, colours, icons and backgrounds. Labels are styled
 * first and placed afterwards, since placing measures the caption in the font just set.
 */
#include "menu/window_look.h"

#include <QFontMetrics>
#include <QImage>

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
    window.setIcon(QImage(QString::fromLatin1(resource)));
}

void setWindowPicture(forms::Form& window, const char* resource)
{
    const QImage picture(QString::fromLatin1(resource));
    // Compared in pixels, because the window is measured in twips and the picture in pixels.
    const QSize area(forms::twipsToPixels(window.clientWidth()),
                     forms::twipsToPixels(window.clientHeight()));
    // A picture that failed to load is passed on as it is; the copying below would have no pixels
    // to read.
    if (picture.isNull() || picture.size() == area) {
        window.setPicture(picture);
        return;
    }
    // Where the window is larger than the picture, its last column and row carry on.
    QImage fitted(area, QImage::Format_RGB32);
    // With a window 818 pixels wide and a picture of 800, columns 800 to 817 repeat column 799. A
    // larger picture is cut off at the right and bottom.
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            fitted.setPixel(x, y, picture.pixel(std::min(x, picture.width() - 1),
                                                std::min(y, picture.height() - 1)));
    window.setPicture(fitted);
}

void placeOneLine(forms::Label& label, double left, double top, double width, double height)
{
    const QFontMetrics metrics(forms::toQFont(label.font()));
    // Italic letters lean past their advance: a few pixels to spare.
    const int textPixels = metrics.horizontalAdvance(QString::fromStdString(label.caption())) +
                           (label.font().italic ? 4 : 1);
    label.setWordWrap(false);
    // The designed width is the minimum. An italic text of 100 pixels needs 104, or 1560 twips at
    // 15 to the pixel, so a label designed for 1005 grows to 1560.
    label.setPlace(left, top, std::max(width, forms::pixelsToTwips(textPixels)), height);
}

} // namespace menu
