#pragma once
// A label keeps the marks of Turkish capitals whole: it is as high as its
// font's line, and the dots and breve of İ, Ü, Ö and Ğ rise above the font's
// ascent (and a cedilla may hang below its descent), so a label laid out at
// its own height cuts them off ("ÜMİT" reads "UMİT").  Its margins make room
// for them.
class QFontMetrics;
class QLabel;
class QString;

namespace platform::ui {

// The pixels the marks of Turkish letters in the label's font rise above its
// ascent (top) and hang below its descent (bottom); 0 where they fit.
struct MarkRoom {
    int top = 0;
    int bottom = 0;
};
MarkRoom markRoom(const QLabel* label);
// The pixels the marks of the text's letters rise above the font's ascent.
int marksRise(const QFontMetrics& metrics, const QString& text);
// Widens the label's top and bottom margins to that room.
void makeRoomForMarks(QLabel* label);

}  // namespace platform::ui
