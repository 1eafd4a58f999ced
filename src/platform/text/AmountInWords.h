#pragma once
// Whole numbers in Turkish words as the printed documents write them: the
// words joined without blanks, the letters as the old printers knew them
// ("Iki", "Üc", "Bes"), one thousand alone as "Bin", never "BirBin".
#include <QString>
#include <QtGlobal>

namespace platform::text {

// 0 to 999: the hundreds, tens and units words; 0 gives an empty text.
QString HundredsInWords(int value);

// A whole number: 0 gives "Sifir"; groups of three digits from the left,
// each with its scale word ("Bin", "Milyon", "Milyar", "Trilyon",
// "Katrilyon"), a group of 0 skipped.  Below 0: "Eksi" before the words of
// the number without its sign.
QString AmountInWords(qint64 value);

}  // namespace platform::text
