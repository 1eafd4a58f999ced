#pragma once
// What a user reads when something technical failed: a Turkish sentence of
// its own, never the English text of a library, an engine or the class
// library.  Such a text goes beneath the sentence for whoever looks for the
// cause (platform::ui::Message::detail).
#include <QString>

namespace platform::text {

// A typed text that is not a whole number / not a number.
QString notAWholeNumberText(const QString& text);
QString notANumberText(const QString& text);
// A typed number with more decimals than its input takes, longer than it
// holds, or beyond its range.
QString tooManyDecimalsText(const QString& text, int decimals);
QString numberTooLongText(const QString& text, int length);
QString numberOutOfRangeText(const QString& text, const QString& lowest, const QString& highest);

// The sentence of an error that nothing words more closely.
extern const QString kUnexpectedErrorText;

}  // namespace platform::text
