#pragma once
// Qt key and modifier values to the key codes and shift states of the handlers.
#include <Qt>

class QKeyEvent;

namespace forms {
int shiftState(Qt::KeyboardModifiers m);
int keyCode(const QKeyEvent& e);
} // namespace forms
