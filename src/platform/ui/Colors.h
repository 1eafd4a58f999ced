#pragma once
// Colours as the system stores them: Windows colour values, $00BBGGRR in a
// whole number (blue in the high byte, red in the low byte).  Settings rows,
// window descriptions and report layouts all keep colours this way.
#include <QColor>

namespace platform::ui {

// The colour of a Windows colour value.  Values with the high byte $FF name
// a system colour (button face, window, highlight, ...), which is taken from
// the application's palette; "none" ($1FFFFFFF) and "default" ($20000000)
// give an invalid QColor, so that a caller keeps the widget's own colour.
QColor fromWindowsColor(int value);

}  // namespace platform::ui
