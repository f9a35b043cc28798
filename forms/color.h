#pragma once
// Colours as the windows give them: palette numbers, &H00BBGGRR values and RGB(r, g, b).
#include <cstdint>

class QColor;

namespace forms {

class Color {
public:
    constexpr Color() = default; // black

    // A 24-bit value written &H00BBGGRR: blue in the high byte, red in the low byte.
    static constexpr Color fromBgr(std::uint32_t bgr) { return Color(bgr & 0xFFFFFFu); }
    static constexpr Color rgb(int r, int g, int b)
    {
        return Color(std::uint32_t(clamp(r)) | std::uint32_t(clamp(g)) << 8 |
                     std::uint32_t(clamp(b)) << 16);
    }
    // The classic 16-colour palette (0 black, 1 dark blue, 10 light green, 11 light cyan,
    // 12 light red, 13 light magenta, 14 yellow, 15 white, and the others). A number outside
    // 0..15 throws forms::Error.
    static Color palette(int number);

    constexpr int red() const { return int(bgr_ & 0xFF); }
    constexpr int green() const { return int(bgr_ >> 8 & 0xFF); }
    constexpr int blue() const { return int(bgr_ >> 16 & 0xFF); }
    constexpr std::uint32_t bgr() const { return bgr_; }
    QColor toQColor() const;

    friend constexpr bool operator==(Color a, Color b) { return a.bgr_ == b.bgr_; }

private:
    constexpr explicit Color(std::uint32_t bgr) : bgr_(bgr) {}
    static constexpr int clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
    std::uint32_t bgr_ = 0;
};

// The grey of every graph grid.
inline constexpr Color GridGrey = Color::rgb(100, 100, 100);

} // namespace forms
