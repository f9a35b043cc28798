/*
 * Draws four images in code instead of loading picture files: each function fills a fresh QImage,
 * paints on it and returns it by value. The fill comes first because a new QImage starts with
 * undefined pixels.
 */
#include "coef_viewer/pictures.h"

#include <QFont>
#include <QPainter>

namespace coef {

QImage exitPicture()
{
    QImage img(37, 37, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawRect(8, 6, 14, 25);
    p.drawLine(16, 18, 31, 18);
    p.drawLine(31, 18, 26, 13);
    p.drawLine(31, 18, 26, 23);
    return img;
}

QImage decorationPicture()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawEllipse(QPointF(16, 16), 13, 6);
    p.drawEllipse(QPointF(16, 16), 6, 13);
    // Set only now, so the two crossed ellipses stay outlines and just the centre dot is filled.
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QPointF(16, 16), 3, 3);
    return img;
}

QImage dogPicture()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 70, 20), 2));
    p.setBrush(QColor(200, 150, 90));
    p.drawEllipse(QRectF(8, 14, 16, 10)); // body
    p.drawEllipse(QRectF(18, 8, 9, 8));   // head
    p.drawLine(10, 23, 10, 28);
    p.drawLine(21, 23, 21, 28);
    p.drawLine(8, 17, 4, 13); // tail
    return img;
}

QImage ratioPicture(int width, int height)
{
    // A width or height of 0 or less becomes 1, since the QImage would otherwise be null and could
    // not be painted on.
    QImage img(width > 0 ? width : 1, height > 0 ? height : 1, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    QFont f("Liberation Serif");
    f.setPixelSize(height / 3);
    p.setFont(f);
    // With height 61 the upper text gets 30 pixel rows and the lower one 31.
    const int mid = height / 2;
    p.drawText(QRect(0, 0, width, mid), Qt::AlignCenter, QString::fromUtf8("μen/ρ"));
    p.drawLine(4, mid, width - 4, mid);
    p.drawText(QRect(0, mid, width, height - mid), Qt::AlignCenter, QString::fromUtf8("μtr/ρ"));
    return img;
}

} // namespace coef
