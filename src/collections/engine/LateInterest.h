#pragma once
// Late-payment interest without widgets: the options of the interest dialog,
// their 32-byte file VFSecenek.ZELP, and the interest of one sale line at
// collection time.  The desk and agent collections, the revaluation and the
// due-date difference lists all charge a line through computeLateInterest.
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace collections {

// The choices of TForm_VadeFarkiSecenekleri; the indices are the radio
// groups' item indices.  The defaults are those of a run without the file.
struct InterestOptions {
    int fiyatSeviyesi = 1;       // 0 first sale price, 1 current price
    int baslangicTarihi = 1;     // 0 from the sale date, 1 from the due date
    int oranBelirleme = 0;       // 0 the goods' own rate, 1 the fixed rate
    int vadeFarkiSuresi = 0;     // 0 rate per 30 days, 1 once for the delay
    double oran = 0;             // the fixed rate in percent
    bool vadeliSatislar = false; // "Vadeli Satışlara Uygula"
    bool vadesizSatislar = false;// "Vadesiz Satışlara Uygula"
    bool vadeKontrol = false;    // "Vade Kontrolü Yap"
    // Bytes 27..31 of the file, written back as they were read.
    std::array<std::uint8_t, 5> reserved{};

    bool operator==(const InterestOptions&) const = default;
};

inline constexpr int kInterestRecordSize = 32;
inline const QString kInterestOptionsFile = QStringLiteral("VFSecenek.ZELP");

// The record as its 32 bytes, little-endian; the flags as 0 or 1.
std::array<std::uint8_t, kInterestRecordSize> encodeInterestOptions(const InterestOptions& o);
// The options of a record.  A shorter record fills from its start, the
// rest of the record reading as zero bytes; an empty one gives the defaults.
InterestOptions decodeInterestOptions(const QByteArray& bytes);

// Reads the file at path: a missing, unreadable or empty file leaves the
// defaults.
InterestOptions loadInterestOptions(const QString& path);
// Writes the 32 bytes at offset 0 of the file at path (made when missing),
// the rest of a longer file untouched.  False when it cannot be opened for
// writing, or when the options are none the dialog gives
// (interestOptionsRefusal): then nothing is written.
bool saveInterestOptions(const QString& path, const InterestOptions& o);
// The options the dialog can give: each choice 0 or 1, the fixed rate a
// figure from 0 to 100.  kVadeFarkiSecenekGecersiz otherwise; none when
// they are.
std::optional<QString> interestOptionsRefusal(const InterestOptions& o);
extern const QString kVadeFarkiSecenekGecersiz;

// One sale line as the collection reads it.  An invalid date and the zero
// date 30.12.1899 both mean "not set".
struct InterestLine {
    double adet = 0;                 // quantity
    double fiyat = 0;                // current unit price
    double ilkSatisFiyati = 0;       // unit price at sale
    double vadeFarkiOrani = 0;       // the goods' interest rate in percent
    QDate islemTarihi;               // sale date
    QDate vadeTarihi;                // due date
    QDate vadeFarkiTarihi;           // date of the last interest charge
    double vadeFarkiToplamiOld = 0;  // interest added so far
    double toplamOld = 0;            // line total including that interest
    double tahsilatToplamiOld = 0;   // collected on the line so far
};

// A date as a day number counted from 30.12.1899; not set reads as 0.
int interestDayNumber(const QDate& date);

// The interest of a line up to interestDate (the slip's due date for a
// cheque or note, its date otherwise), unrounded, either 0 or at least 0.01;
// the caller rounds it to cents.  fixedRate is the dialog's rate box, used
// when the options choose the fixed rate.  A line whose open amount is
// negative, or whose monthly period counts no day, yields 0.
double computeLateInterest(const InterestLine& line, const QDate& interestDate, const InterestOptions& o,
                           double fixedRate);
inline double computeLateInterest(const InterestLine& line, const QDate& interestDate, const InterestOptions& o)
{
    return computeLateInterest(line, interestDate, o, o.oran);
}

}  // namespace collections

namespace collections {

// --- the due-date difference lists ------------------------------------------------
//
// The two lists charge a line by rules of their own, apart from the
// collection's: the sub-account's interest list ("Uygula" writes what it
// shows) and the totals of every sub-account charged up to today.

// A sale line as the lists read it: T, C, V, VT of the line and the rate the
// list charges it at (the goods' or the fixed one, in percent per 30 days).
struct ListInterestLine {
    double toplam = 0;           // T, interest included
    double tahsilat = 0;         // C
    double vadeFarki = 0;        // V, interest stored so far
    QDate vadeFarkiTarihi;       // VT, the date V runs up to (invalid: none)
    QDate islemTarihi;           // S
    QDate vadeTarihi;            // D (invalid or 30.12.1899: none)
    double oran = 0;
};

// What the sub-account's interest list makes of a line on a base date.
struct DueDateListInterest {
    double interest = 0;         // the new interest, in cents
    int days = 0;                // h: whole days charged
    bool keepsStored = false;    // V stays and the new interest adds to it
    double stored = 0;           // the V that stays (0 when replaced)
    double total() const { return stored + interest; }   // the row's interest column
};

// The list of one sub-account (TForm_VadeFarkliListe).  A line is charged
// on what it still owes: T - C once collected on, T - V before.  A line that
// carries interest with a date counts from that date and keeps it; a line
// that carries interest without a date is charged again from its start and
// the new interest replaces the stored one, so that applying it twice for
// one base date charges it once.
DueDateListInterest dueDateListInterest(const ListInterestLine& line, const QDate& base, const InterestOptions& o);

// The totals of every sub-account up to today (TForm_EkHesap_Vadeli_Listesi):
// on T - C, from VT for a line that carries interest with a date; the rate
// value 0 charges the goods' rate (line.oran), above 0 that fixed rate,
// below 0 nothing.  In cents.
double subAccountTotalsInterest(const ListInterestLine& line, const QDate& today, const InterestOptions& o,
                                double rateValue);

}  // namespace collections
