#pragma once
// Colours as the system stores them: Windows colour values, $00BBGGRR in a
// whole number (blue in the high byte, red in the low byte).  Settings rows,
// window descriptions and report layouts all keep colours this way.
#include <QColor>

class QWidget;

namespace platform::ui {

// The colour of a Windows colour value.  Values with the high byte $FF name
// a system colour (button face, window, highlight, ...), which is taken from
// the application's palette; "none" ($1FFFFFFF) and "default" ($20000000)
// give an invalid QColor, so that a caller keeps the widget's own colour.
QColor fromWindowsColor(int value);

// The contrast of two colours (WCAG 2): 1 for equal ones, 21 for black and
// white.
double contrastRatio(const QColor& a, const QColor& b);
// A text colour that reads on the background: `preferred` where the two
// differ enough (a contrast of 3:1 or more), else black or white, whichever
// differs more from it.
QColor readableText(const QColor& background, const QColor& preferred);

// A box (a label) on colours of its own: the background filled with
// `background` (none: the box's own), its text in `text` or, none given, in
// the palette's text colour where that reads on the background, else in
// black or white (readableText).  The box's roles are its own, so that
// neither colour comes from the widget it stands in.
void paintBox(QWidget* box, const QColor& background, const QColor& text = {});

}  // namespace platform::ui
