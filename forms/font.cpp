/*
 * Turns the font names and sizes that windows give into QFont objects. installedFamily picks the
 * family, makeFont builds the font with a Japanese fallback, and the two public converters differ
 * only in the size they pass: toQFont corrects for the screen's resolution, toImageFont does not.
 */
#include "forms/font.h"

#include <algorithm>
#include <cctype>

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace forms {

namespace {

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// In UTF-8 every byte of a non-ASCII character is 0x80 or above. Without the cast a signed char
// would never reach that value.
bool hasNonAscii(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

const char* const JapaneseFamily = "IPAPGothic";

double screenDpi()
{
    if (auto* screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchY();
    // Without a screen, 96 makes the scale factor in toQFont 1.
    return 96.0;
}

QFont makeFont(const Font& f, double pointSize)
{
    QFont q;
    const QString family = QString::fromStdString(installedFamily(f.name));
    q.setFamilies(QStringList{family, QString::fromLatin1(JapaneseFamily)});
    // Qt accepts only point sizes above zero.
    q.setPointSizeF(pointSize > 0 ? pointSize : 1.0);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

} // namespace

Font font(std::string_view name, double size)
{
    Font f;
    f.name = std::string(name);
    f.size = size;
    return f;
}

std::string installedFamily(std::string_view name)
{
    const std::string n = lowerAscii(name);
    if (n == "times new roman" || n == "century" || n == "times" || n == "serif")
        return "Liberation Serif";
    // The full-width name has to be tested here, before the non-ASCII rule below would claim it.
    if (n == "courier new" || n == "courier" || n == "terminal" || n == "fixedsys" ||
        n == "ms gothic" || n == "fixed" || n == "monospace" || name == "ＭＳ ゴシック")
        return "Liberation Mono";
    if (n == "ms pgothic" || n == "ms ui gothic" || n == "meiryo" || hasNonAscii(name))
        return JapaneseFamily;
    if (n == "ms sans serif" || n == "arial" || n == "sans serif" || n.empty())
        return "Liberation Sans";
    return std::string(name);
}

// Qt multiplies points by the screen's resolution, so this cancels it: 8.25 points at 192 dots per
// inch become 4.125, which gives the same 11 pixels as 8.25 at 96.
QFont toQFont(const Font& f) { return makeFont(f, f.size * 96.0 / screenDpi()); }

QFont toImageFont(const Font& f) { return makeFont(f, f.size); }

} // namespace forms
