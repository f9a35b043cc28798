#pragma once
// The program's own small pictures, from its resources.
#include <QImage>

namespace xsec {

QImage exitPicture(); // the exit button: a door with an arrow
QImage logoPicture(); // 32 x 32: an atom-like mark

} // namespace xsec
