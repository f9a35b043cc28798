/*
 * Supplies the two colour conversions that need more than the header: palette number to colour,
 * and colour to Qt's own type.
 */
#include "forms/color.h"

#include <array>

#include <QColor>

#include "forms/errors.h"

namespace forms {

Color Color::palette(int number)
{
    // The position in the table is the palette number: entry 12 is rgb(255, 0, 0).
    static constexpr std::array<Color, 16> table = {
        Color::rgb(0, 0, 0),       Color::rgb(0, 0, 128),     Color::rgb(0, 128, 0),
        Color::rgb(0, 128, 128),   Color::rgb(128, 0, 0),     Color::rgb(128, 0, 128),
        Color::rgb(128, 128, 0),   Color::rgb(192, 192, 192), Color::rgb(128, 128, 128),
        Color::rgb(0, 0, 255),     Color::rgb(0, 255, 0),     Color::rgb(0, 255, 255),
        Color::rgb(255, 0, 0),     Color::rgb(255, 0, 255),   Color::rgb(255, 255, 0),
        Color::rgb(255, 255, 255),
    };
    // Must come before the cast below, which would turn a negative number into a huge index.
    if (number < 0 || number > 15)
        throw Error("palette colour number outside 0 to 15: " + std::to_string(number));
    return table[std::size_t(number)];
}

QColor Color::toQColor() const { return QColor(red(), green(), blue()); }

} // namespace forms
