#pragma once
// The fonts a print's texts are drawn with, and how wide a text stands in
// one: what the layout and the painter both measure by.
#include "platform/report/PrintForm.h"

#include <QFont>
#include <QStringList>

namespace platform::report {

// The family a form's font name is drawn with: itself when installed; a
// missing "Courier New" (or "Courier") becomes an installed monospace font
// (DejaVu Sans Mono on Debian).  Other missing names are left to Qt.
QString resolveFontFamily(const QString& family);
QFont makeFont(const FontStyle& style);
// The width of a text in millimetres as the painter draws it in the style
// (family and size given).
double textWidthMm(const FontStyle& style, const QString& text);
// A text as the lines it takes in the style: the first at most `firstWidth`
// mm wide, each further one at most `nextWidth`; broken after the last word
// that fits (within a word only when no word end lies in the line's latter
// half), the spaces at a break dropped.  One line when it fits as it is.
QStringList continuedLines(const FontStyle& style, const QString& text, double firstWidth, double nextWidth);

}  // namespace platform::report
