#pragma once
// Delphi-style Format and FormatDateTime with Turkish separators and names,
// independent of the machine's locale.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace platform::text {

// Format(fmt, args) in the manner of Delphi's SysUtils.Format.
// Specifiers: %[-][width][.precision]type with type
//   d  signed integer; precision = at least that many digits, zero-padded
//   u  unsigned integer (as d)
//   x  hexadecimal, upper case (as d)
//   s  text; precision = at most that many characters
//   f  fixed point, decimal comma; precision = decimals (default 2)
//   n  as f with "." between thousands
// Width pads with blanks on the left, or on the right with "-"; a value wider
// than its width is not cut.  "%%" writes "%".
// A missing argument or one of the wrong kind throws std::invalid_argument.
QString Format(const QString& fmt, const QVariantList& args);

// FormatDateTime in the manner of Delphi, tokens case-insensitive:
//   d dd ddd dddd   day, two-digit day, short and long day name
//   m mm mmm mmmm   month, two-digit month, short and long month name;
//                   m and mm right after an hour token are minutes
//   yy yyyy         two- and four-digit year (three or more y: four digits)
//   h hh n nn s ss  hour (24-hour), minute, second
//   /               the date separator;   :  the time separator ":"
//   '...' "..."     literal text
// Every other character is copied.  A format that shows the date gives an
// empty text for no date: an invalid one, the zero date 30.12.1899 (a null
// date column) or a date before it; a time alone still shows.
QString FormatDateTime(const QString& fmt, const QDateTime& dt, QChar dateSeparator = u'.');
QString FormatDateTime(const QString& fmt, const QDate& date, QChar dateSeparator = u'.');

// An amount as the windows show it: "1.234,50" (Format's %0.2n).
QString money(double v);

// Single figures as Format and FormatDateTime write them, appended to a
// text without a mask to read (a report writing hundreds of thousands of
// lines):
//   appendFixed      "%<width>.<decimals>n" (thousands) or "...f";
//   appendUnsigned   "%<width>u" of an int (a negative one as its unsigned 32 bits);
//   appendFixedTrimmed  "%<width>.<decimals>n" with the trailing zeros of
//                    the decimals left out, the comma too when none is left
//                    (a quantity's ",0.###"); false, and nothing appended,
//                    for a value that is no number;
//   appendDate       "dd<sep>mm<sep>yyyy" (nothing for no date).
void appendFixed(QString& out, double value, int width, int decimals, bool thousands);
bool appendFixedTrimmed(QString& out, double value, int width, int decimals);
void appendUnsigned(QString& out, int value, int width);
void appendDate(QString& out, const QDate& date, QChar separator);

// The Turkish month name, "Ocak" for 1 to "Aralık" for 12; empty otherwise.
QString monthName(int month);

}  // namespace platform::text
