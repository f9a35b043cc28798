#include "xsec_viewer/pictures.h"

#include <QString>

// The resources live in a static library: they must be registered once by name.
static void registerPictures() { Q_INIT_RESOURCE(xsec_viewer); }

namespace xsec {

namespace {
QImage picture(const char* name)
{
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB32);
}
} // namespace

QImage exitPicture() { return picture(":/xsec/exit.png"); }
QImage logoPicture() { return picture(":/xsec/logo.png"); }

} // namespace xsec
