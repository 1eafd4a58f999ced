#pragma once
// The fonts a print's texts are drawn with, and how wide a text stands in
// one: what the layout and the painter both measure by.
#include "platform/report/PrintForm.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

namespace platform::report {

// The family a form's font name is drawn with: itself when installed; a
// missing "Courier New" (or "Courier") becomes an installed monospace font
// (DejaVu Sans Mono on Debian).  Other missing names are left to Qt.
QString resolveFontFamily(const QString& family);
QFont makeFont(const FontStyle& style);
// The metrics of the style at the resolution the PDF and the printers draw
// at, and its millimetres per unit of them.
QFontMetricsF printMetrics(const FontStyle& style);
inline constexpr double kMmPerPrintDot = 25.4 / 1200;
// The width, in the metrics' units, that no character of a text is wider
// than: a fixed-pitch font's one advance (its largest glyph is one no text
// of the books uses), else the font's widest glyph.  A text of n characters
// is at most n times this wide.
double widestCharacter(const QFontMetricsF& metrics);
// The width of a text in millimetres as the painter draws it in the style
// (family and size given).
double textWidthMm(const FontStyle& style, const QString& text);
// The smallest size a text is drawn at to fit its box: one wider at this
// size goes on in further lines instead (Renderer.h).
inline constexpr double kSmallestPointSize = 7;
// A text as the lines it takes in the style: the first at most `firstWidth`
// mm wide, each further one at most `nextWidth`; broken at the last blank
// that fits, or after the last hyphen (within a word only when the line
// has neither), the spaces at a break dropped.  One line when it fits as
// it is.
QStringList continuedLines(const FontStyle& style, const QString& text, double firstWidth, double nextWidth);
// How far a text's further lines stand in from its box's left edge (mm):
// this much, or a quarter of a narrow box.
inline constexpr double kContinuedIndent = 4;
inline double continuedIndent(double boxWidth) { return boxWidth / 4 < kContinuedIndent ? boxWidth / 4 : kContinuedIndent; }
// The width in mm that no text of `chars` characters is wider than in the
// style (widestCharacter's times).
double charactersWidthMm(const FontStyle& style, int chars);

}  // namespace platform::report
