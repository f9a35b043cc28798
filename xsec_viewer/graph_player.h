#pragma once
// Plays a list of graph steps onto a picture box.
#include "forms/picture_box.h"
#include "xsec_viewer/graph_geometry.h"

namespace xsec {

forms::Color toColor(const Rgb& c);
void playSteps(forms::PictureBox& picture, const GraphSteps& steps);

} // namespace xsec
