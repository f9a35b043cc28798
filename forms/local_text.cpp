/*
 * Both conversions pass through QString's UTF-16; characters the target encoding lacks are
 * replaced, so a round trip can lose them.
 */
#include "forms/local_text.h"

#include <QByteArray>
#include <QString>

namespace forms {

std::string fromLocal8Bit(const std::string& bytes)
{
    return QString::fromLocal8Bit(QByteArray::fromStdString(bytes)).toStdString();
}

std::string toLocal8Bit(const std::string& utf8)
{
    return QString::fromStdString(utf8).toLocal8Bit().toStdString();
}

} // namespace forms
