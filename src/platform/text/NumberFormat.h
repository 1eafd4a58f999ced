#pragma once
// Numbers, dates and other cell values as text, through the display masks the
// windows, grids and print forms name (",0.00", ",0.##", "dd.MM.yy", ...).
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform::text {

// A number through a display mask, with "." between thousands and "," before
// the decimals, whatever the machine's locale:
//   0      a digit that is always written (the leftmost 0 before the point and
//          the rightmost after it fix the digits always present)
//   #      a digit written only when the number has one there
//   .      the decimal point (the first one counts)
//   ,      anywhere in the number part: group the thousands
// Text before and after the number part is copied (",0.## YTL").  Rounding is
// the system's Format's: two decimals show the amount's cents by the cents
// rule, others round half away from zero; a result of zero has no sign.
// ",.##" shows 0 as an empty text.
QString formatFloat(const QString& mask, double value);

// The display mask of money where no other is given, as money() writes it:
// 1.234,50, zero 0,00.
inline constexpr char kMoneyMask[] = ",0.00";

// The display mask of every quantity shown (a line's quantity, a stock, a
// sum of quantities): the decimals it is kept with, up to three, and no
// trailing zeros, the thousands grouped: 12,345; 36,5; 40; 1.250,5.
// Quantities are kept as typed, so none is shown rounded.
inline constexpr char kQuantityMask[] = ",0.###";

// A quantity through kQuantityMask; appended right-justified to `width`.
QString quantity(double value);
void appendQuantity(QString& out, double value, int width);

// The characters a quantity is typed in, at the most (the entry grids' and
// boxes' limit): the widest quantity shown is -999.999.999.
inline constexpr int kQuantityLength = 9;

// The widths of the figures of a fixed-width text line (reports and
// statements set out in characters): a quantity as the books may hold it,
// up to 9.999.999,999, and an amount with its kuruş, up to -99.999.999,99.
// A field this wide holds every such figure whole and keeps the columns
// after it in place.
inline constexpr int kQuantityFieldWidth = 13;
inline constexpr int kAmountFieldWidth = 14;

// A cell's text: a number through formatFloat, a date or time stamp through
// FormatDateTime; without a mask dates read "dd.MM.yy" (time stamps add
// "hh:nn:ss" when they have a time), fractions show up to 15 significant
// digits with a decimal comma.  NULL shows as an empty text.
QString formatDisplay(const QString& mask, const QVariant& value);

// The texts of the widest values a display mask shows, for a column that
// must show each of them whole.  A number mask (one with "0" or "#"): the
// largest figure the books hold, -9.999.999.999 with every decimal the mask
// may write ("-9.999.999.999,99 TL" for ",0.## TL"; the negative section's
// text where the mask has one); a quantity (kQuantityMask): the widest
// typed in kQuantityLength characters, with a minus (a stock may fall below
// zero).  A date mask: the 28th of every month at 23:58:58 (month names
// differ in width).  An empty mask: none.
QStringList widestDisplays(const QString& mask);

// The widest texts the number mask shows of a number typed in at most
// `length` characters without a sign (digits and one decimal comma): every
// split of them between whole digits (ten at the most, as the books hold)
// and the decimals the mask writes.
QStringList widestTyped(const QString& mask, int length);

// A number as the clerk types it into any number input, a minus before it
// where it has one, blanks around ignored: either digits with at most one
// decimal separator, "," or "." alike (the numeric keypad's decimal key is
// the decimal comma: "25.000" is 25), or the number as the program writes
// it, one to three digits, groups of three after thousands dots and the
// decimal comma after the last group ("1.000,5", "9.999.999,999",
// "1.000.000").  Anything else ("1,2,3", "1.00,5", "1,000,5", "1e3", "",
// ",") cannot be read: none.
std::optional<double> readTypedNumber(const QString& text);

// How many decimals a number mask writes at the most (",0.###" three,
// ",0" none).
int maskDecimals(const QString& mask);

// True for a mask of numbers (one with "0" or "#"), false for a date mask
// or none.
bool isNumberMask(const QString& mask);

// True for a value of a number type (whole numbers and fractions).
bool isNumber(const QVariant& value);

}  // namespace platform::text
