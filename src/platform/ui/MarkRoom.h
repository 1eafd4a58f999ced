#pragma once
// A label keeps the marks of Turkish capitals whole: it is as high as its
// font's line, and the dots and breve of İ, Ü, Ö and Ğ rise above the font's
// ascent (and a cedilla may hang below its descent), so a label laid out at
// its own height cuts them off ("ÜMİT" reads "UMİT").  Its margins make room
// for them.  A line edit and a choice are made as high as their centred
// line and its marks need, and the rows of a choice's list as high as a line
// with its marks.
class QComboBox;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace platform::ui {

// The pixels the marks of Turkish letters in the label's font rise above its
// ascent (top) and hang below its descent (bottom); 0 where they fit.
struct MarkRoom {
    int top = 0;
    int bottom = 0;
};
MarkRoom markRoom(const QLabel* label);
MarkRoom markRoom(const QWidget* widget);
// The pixels the marks of the text's letters rise above the font's ascent.
int marksRise(const QFontMetrics& metrics, const QString& text);
// Widens the label's top and bottom margins to that room.
void makeRoomForMarks(QLabel* label);
// The height a box needs: its frame and its line with the marks above and
// below it, centred as the box centres it; the same for a choice, whose
// text field its style may lay further in than its frame.
int heightWithMarks(const QLineEdit* box);
int heightWithMarks(const QComboBox* choice);
// Makes the box at least that high.
void makeRoomForMarks(QLineEdit* box);
// The same for a choice, and its list's rows (those the toolkit makes one
// line high) as high as a line with its marks.
void makeRoomForMarks(QComboBox* choice);

}  // namespace platform::ui
