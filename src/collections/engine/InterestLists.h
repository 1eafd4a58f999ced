#pragma once
// The due-date difference lists without widgets: the sale lines of one
// sub-account with the interest due on a base date, their totals and the
// write-back of that interest ("Uygula"); and the interest totals of every
// sub-account of the branch up to today.  The interest itself is the two
// list variants of LateInterest.h.
#include "collections/engine/LateInterest.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace collections {

// --- the list of one sub-account ------------------------------------------------

// A sale line as read.
struct DueDateListLine {
    int recordNo = 0;
    QDateTime stamp;
    int satisFis = 0;
    QString malAdi;
    double adet = 0;
    double fiyat = 0;
    double malOrani = 0;          // the goods' VADEFARKIORANI
    ListInterestLine line;        // T, C, V, VT, S, D (oran left 0)
};

// The sub-account's lines of code above 0 by due date, and the sum of its
// collections: two queries.
std::vector<DueDateListLine> readDueDateListLines(platform::db::ReadHandle reader, int ekHesap);
double readCollectedSum(platform::db::ReadHandle reader, int ekHesap);

// How the list charges: the goods' rates or one fixed rate, and the options.
struct DueDateListChoice {
    QDate base;
    bool fixedRate = false;       // the second radio button
    double rate = 0;              // its spin edit
    InterestOptions options;
};

// One row of the grid.
struct DueDateListRow {
    int Fisno = 0;
    QDate Tarih;
    QDate Vade;                   // invalid: none
    QString VadeTarihi;           // "dd-mm-yyyy" or "Vadesiz"
    QString MalAdi;
    double Adet = 0;
    double Fiyat = 0;
    double Tutar = 0;             // the line's total without interest, T - V
    double VadeFarki = 0;         // the interest it carries after this list
    double Odenen = 0;
    double Kalan = 0;
    int RecNo = 0;
    QDateTime stamp;
    double interest = 0;          // the new part of VadeFarki
};

struct DueDateList {
    std::vector<DueDateListRow> rows;
    double goods = 0;             // "Aldığı Mallar :"
    double previous = 0;          // "Önceki ..." : the stored interest that stays
    double computed = 0;          // "Hesaplanan ..."
    double collections = 0;       // "Tahsilat :"
    double weightedDays = 0;
    double remaining = 0;
    double interest() const { return previous + computed; }
    double grandTotal() const { return goods + previous + computed; }
    double kalan() const { return grandTotal() - collections; }
    // "Geçen Gün Sayısı :"; 0 when nothing counts.
    double averageDays() const { return weightedDays != 0 && remaining != 0 ? weightedDays / remaining : 0; }
};

DueDateList computeDueDateList(const std::vector<DueDateListLine>& lines, double collections,
                               const DueDateListChoice& choice);

// "Uygula": every row of the list written in one unit of work after its
// stamp is checked: VADEFARKITOPLAMI = the row's interest, VADEFARKITARIHI =
// the base date, TOPLAM = stored TOPLAM - stored VADEFARKITOPLAMI + that
// interest in cents.  A line changed or removed since the list was read
// stops it with nothing written.
data::Outcome applyDueDateList(platform::db::Connection& connection, const DueDateList& list,
                               const QDate& base);
// Refused beside a stale line, on the lines as stored: a base date that is
// no document's, an interest that is no figure (kVadeFarkiGecersiz), a line
// removed or of another sub-account than the list's first
// (kListeKalemiBaskaHesabin), a sub-account closed at season end
// (data::kSezonKapaliDegismez).
extern const QString kVadeFarkiGecersiz;
extern const QString kListeKalemiBaskaHesabin;

// --- the totals of every sub-account ----------------------------------------------

struct SubAccountInterestFilter {
    QString sube;
    QString grup1, grup2, grup3;  // empty: no filter
    bool onlyWithBalance = true;  // "Bakiyesi Olan EkHesapları Listele"
    InterestOptions options;
    double rateValue = 0;         // 0: the goods' rates
    QDate today;
};

struct SubAccountInterestRow {
    int EkHesap_Rec = 0;
    int Mus_No = 0;
    QString Adi, Ortak, Telefon;
    double Satis = 0, VadeFarki = 0, Toplam = 0, Bakiye = 0, Tahsilat = 0;
};

// The sub-accounts of the branch (not season-closed) by customer number and
// sub-account, each with its sales (the running totals), interest up to
// today and collections: four statements for the whole list, the interest
// worked once per unpaid line the options charge (subAccountTotalsInterest).
std::vector<SubAccountInterestRow> readSubAccountInterestTotals(platform::db::ReadHandle reader,
                                                                const SubAccountInterestFilter& filter);
// The statement of those lines: the sub-account, the goods item, T, C, V,
// VT, S and D, in the order of the books.
QString subAccountInterestLinesSql(const InterestOptions& options);

// The rate value of the totals list: 0 for the goods' rates, else the
// options' fixed rate.
double subAccountTotalsRate(const InterestOptions& o);

// The names of a sub-account group (1 to 3) for the totals list's filters:
// group 1's live rows, every row of groups 2 and 3, by name.
QStringList readSubAccountGroupNames(platform::db::ReadHandle reader, int group);

// The print heading of the totals list.
QString subAccountInterestHeading(const SubAccountInterestFilter& filter);

}  // namespace collections
