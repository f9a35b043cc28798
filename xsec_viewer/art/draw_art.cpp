// Draws the viewer's two small pictures: the exit button's door with an arrow and the 32 x 32
// logo. Run once with the output folder; the PNGs it writes are kept in the program's resources.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

QImage exitPicture()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 0)); // the button's dark green
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Door frame and the open door leaf.
    p.setPen(QPen(QColor(240, 240, 230), 2));
    p.setBrush(QColor(60, 40, 20));
    p.drawRect(QRectF(13, 4, 14, 24));
    QPainterPath leaf;
    leaf.moveTo(13, 4);
    leaf.lineTo(21, 7);
    leaf.lineTo(21, 31);
    leaf.lineTo(13, 28);
    leaf.closeSubpath();
    p.setBrush(QColor(200, 150, 80));
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.drawPath(leaf);
    p.setBrush(QColor(250, 220, 90));
    p.drawEllipse(QPointF(19, 18), 1.2, 1.2);
    // The arrow out of the door, to the left.
    p.setPen(QPen(QColor(255, 255, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(12, 16), QPointF(3, 16));
    p.drawLine(QPointF(3, 16), QPointF(7, 12));
    p.drawLine(QPointF(3, 16), QPointF(7, 20));
    return img;
}

QImage logoPicture()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QColor orbit(0, 0, 160);
    p.setPen(QPen(orbit, 1.6));
    for (int k = 0; k < 3; ++k) {
        p.save();
        p.translate(16, 16);
        p.rotate(60.0 * k);
        p.drawEllipse(QPointF(0, 0), 14, 5.2);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(16, 16), 3.4, 3.4);
    p.setBrush(QColor(0, 150, 255));
    p.drawEllipse(QPointF(30, 16), 1.8, 1.8);
    p.drawEllipse(QPointF(9, 4.5), 1.8, 1.8);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok = exitPicture().save(folder + "/exit.png") && logoPicture().save(folder + "/logo.png");
    return ok ? 0 : 1;
}
