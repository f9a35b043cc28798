/*
 * Replays a recorded list of graph steps on a picture box, one drawing call per step, in list
 * order. The order matters because draw width, font size and current position set by one step
 * govern the steps after it.
 */
#include "xsec_viewer/graph_player.h"

namespace xsec {

forms::Color toColor(const Rgb& c) { return forms::Color::rgb(c.r, c.g, c.b); }

void playSteps(forms::PictureBox& p, const GraphSteps& steps)
{
    using K = GraphStep::Kind;
    // Passes an absent colour on as nullopt, so a step with no colour stays distinct from one that
    // asks for black, {0, 0, 0}.
    auto color = [](const GraphStep& g) -> std::optional<forms::Color> {
        if (!g.color)
            return std::nullopt;
        return toColor(*g.color);
    };
    for (const GraphStep& g : steps) {
        switch (g.kind) {
        case K::Clear: p.cls(); break;
        case K::DrawWidth: p.setDrawWidth(g.width); break;
        case K::InsideSolid: p.setDrawStyle(forms::DrawStyle::InsideSolid); break;
        case K::Point: p.pset(g.x1, g.y1, color(g)); break;
        case K::LineTo: p.lineTo(g.x1, g.y1, color(g)); break;
        case K::Line: p.line(g.x1, g.y1, g.x2, g.y2, color(g)); break;
        case K::Box: p.box(g.x1, g.y1, g.x2, g.y2, color(g)); break;
        case K::FilledBox: p.filledBox(g.x1, g.y1, g.x2, g.y2, color(g)); break;
        case K::Circle: p.circle(g.x1, g.y1, g.radius, color(g)); break;
        case K::FontSize: p.setFontSize(g.fontSize); break;
        case K::MoveTo: p.setCurrent(g.x1, g.y1); break;
        case K::Print:
            if (g.lineEnd)
                p.print(g.text);
            else
                p.printNoLineEnd(g.text);
            break;
        }
    }
}

} // namespace xsec
