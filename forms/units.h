#pragma once
// Twips: 1440 to the inch, 15 to a pixel at 96 dots per inch.

namespace forms {

inline constexpr int TwipsPerPixel = 15;

// Nearest pixel of a twips value (halves away from zero).
constexpr int twipsToPixels(double twips)
{
    const double px = twips / TwipsPerPixel;
    return int(px < 0 ? px - 0.5 : px + 0.5);
}
constexpr double pixelsToTwips(double pixels) { return pixels * TwipsPerPixel; }

// A place as left, top, width and height in twips.
struct Place {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

} // namespace forms
