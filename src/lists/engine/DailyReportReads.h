#pragma once
// What the daily reports and the sales and returns of one goods item read:
// their statements (the branch, the goods item and every date travel as
// parameters), the goods row of their head and the daily cash figures.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace lists {

// --- daily lists of the branch ------------------------------------------------------

// The sums of those sale lines and the first and last slip they belong to
// (0 when there are none), read from the lines alone: every line has its
// customer, sub-account and goods rows (none of them is deleted while it
// has sale lines), so they are the sums of the rows the list shows.
struct DailySaleLineSums {
    qint64 count = 0;
    double toplam = 0;
    double vadeFarki = 0;
    double adet = 0;
    double pesin = 0;   // TOPLAM of the cash sale lines (PESIN 1)
    int firstSlip = 0;
    int lastSlip = 0;
};
DailySaleLineSums readDailySaleLineSums(platform::db::ReadHandle reader, const QString& sube, const QDate& first,
                                        const QDate& last);
// Its statement: N, TOPLAM, VADEFARKI, ADET, PESIN, ILK and SON of the
// lines, through the date index.
ListStatement dailySaleLineSumsStatement(const QString& sube, const QDate& first, const QDate& last);
// The sale lines of branch `sube` between two dates with their customer,
// sub-account, adviser, goods and prescription, by slip number, read in
// that order through the slips' index between the first and the last slip
// of the sums, so the first page needs no sort of the range (a slip's
// lines in the order the index keeps them, as they were written).  A line whose
// sub-account names no adviser row, or whose slip row is missing, is
// listed all the same.  F_PESIN is TOPLAM of a cash sale line (PESIN 1),
// else 0.
ListStatement dailySaleLinesStatement(const QString& sube, const QDate& first, const QDate& last,
                                      const DailySaleLineSums& sums);
// GUNLUKMALKUMULATIF of the range and branch, by goods name.
ListStatement dailyGoodsTotalsStatement(const QDate& first, const QDate& last, const QString& sube);
// The return lines of branch `sube` between two dates with their customer,
// goods and sub-account, by date and return slip.
ListStatement dailyReturnLinesStatement(const QString& sube, const QDate& first, const QDate& last);
// GUNLUKIADEMALTOPLAM of the range and branch, as it answers.
ListStatement dailyReturnTotalsStatement(const QDate& first, const QDate& last, const QString& sube);

// --- one goods item ------------------------------------------------------------------

// The head of the lists of one goods item, read by its number (RECORD_ID).
struct GoodsHead {
    int recordNo = -1;   // MAL.RECORD_NO; -1: no such goods item
    QVariant RECORD_ID, ID, ADI, GRUP1, GRUP2;
};
GoodsHead readGoodsHead(platform::db::ReadHandle reader, int malNo);

// "Tümünü Listele", "Gecikenleri Listele", "Ödenmemişleri listele".
enum class SaleLineChoice { All = 0, Overdue = 1, Unpaid = 2 };

struct GoodsSalesFilter {
    bool leaveCarryOver = false;   // lines made by a carry-over (DEVIRKODU 1) left out
    SaleLineChoice choice = SaleLineChoice::All;
    bool byDate = false;           // ISLEMTARIHI between first and last
    QDate first, last;
    bool byDue = false;            // VADETARIHI between dueFirst and dueLast
    QDate dueFirst, dueLast;
};

// The sale lines of one goods item at branch `sube`, by date and slip.
// Each row carries F_1 (the customer's name), F_2 (what it still owes),
// F_GECIKEN (what of that is overdue, 0 when it is not overdue), F_GECIKMIS
// (1 for an overdue line), F_ILK (ADET x ILKSATISFIYATI) and F_SS (the
// season mark: blank for a live line, "S" for a season-closed one, the code
// for any other).
ListStatement goodsSaleLinesStatement(int malRecordNo, const QString& sube, const GoodsSalesFilter& filter);
// All sale lines of one goods item whose customer belongs to branch `sube`
// (any branch sold them), with the same figures and the sub-account's
// BARKODU, by date and slip.
ListStatement goodsSaleLinesOfCustomersStatement(int malRecordNo, const QString& sube);
// The return lines of one goods item at branch `sube`, by date and return
// slip; null dates: every date.
ListStatement goodsReturnLinesStatement(int malRecordNo, const QString& sube, const QDate& first,
                                        const QDate& last);

// --- the cash box of one day -----------------------------------------------------------

// The movements (CARIISLEM) of cash account `kasa` around day `day`, read in
// one statement.
struct CashDay {
    double devir = 0;          // debit minus credit before the day
    QDate lastBefore;          // the last movement before the day (null: none)
    double musteri = 0;        // the day's debit movements of kind 3
    double komisyoncu = 0;     // of kind 5
    double cekSenet = 0;       // of kind 33
    double borc = 0;           // all of the day's debit movements
    double post = 0;           // open card-terminal receivables of the day
    double tadiyat = 0;        // the day's credit movements

    double diger() const { return borc - (musteri + komisyoncu + cekSenet); }
    double toplam() const { return devir + musteri + komisyoncu + cekSenet + diger(); }
    double mevcut() const { return toplam() - tadiyat; }
};
CashDay readCashDay(platform::db::ReadHandle reader, int kasa, const QDate& day);

}  // namespace lists
