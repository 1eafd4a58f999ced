#pragma once
// Turkish letters as the dealer reads names: their case (i with İ, ı with I)
// and their alphabetical order (Ç after C, Ğ after G, I before İ, Ö after O,
// Ş after S, Ü after U), the order the database's PXW_TURK collation gives.
// Whatever sorts or searches names in the program goes through here.
#include <QChar>
#include <QString>
#include <QVariant>

namespace platform::text {

// The capital of a letter in Turkish: i gives İ, ı gives I, the others as
// Unicode pairs them (ç Ç, ş Ş, ğ Ğ, ö Ö, ü Ü).
QChar turkishUpper(QChar c);
QString turkishUpper(const QString& text);

// Whether `text` begins with `prefix`, capitals and small letters alike in
// Turkish case: "i" begins "İSMAİL", "ı" begins "ILGIN", "a" begins "AHMET".
bool startsWithTurkish(const QString& text, const QString& prefix);

// Names in Turkish alphabetical order: capitals and small letters together,
// other characters (blanks, digits, signs) before the letters by their
// codes; names equal but for their case, the small letters first.  Below 0
// when `a` comes first.
int compareTurkish(QStringView a, QStringView b);
// A character's place in that order, capitals and small letters alike:
// compareTurkish compares these first, character by character, so a sort of
// many names may work them out once per name.
int turkishPlace(QChar c);

// Two values of a column in the order a sort by that column gives: NULL
// first, texts as compareTurkish orders them, numbers and dates by value.
int compareValues(const QVariant& a, const QVariant& b);

}  // namespace platform::text
