#pragma once
// The program's own small pictures, drawn at start.
#include <QImage>

namespace coef {

QImage exitPicture();       // the exit button: an arrow out of a door
QImage decorationPicture(); // 32 x 32 mark of the main window
QImage dogPicture();        // 32 x 32 small dog of the table window
QImage ratioPicture(int width, int height); // mu_en/rho over mu_tr/rho, white on blue

} // namespace coef
