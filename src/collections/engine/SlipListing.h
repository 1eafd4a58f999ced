#pragma once
// The slip listing of one sub-account without widgets: its sale slips (or
// sale lines), collections and, on request, returns as fixed-width text
// lines in two tabs, with the six totals under them.  Each line carries the
// number of the document it shows and its kind, so a double click knows
// what to open.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace collections {

enum class SlipLineKind { Blank = 0, Sale = 1, Collection = 2, Return = 3 };

struct SlipListingLine {
    QString text;
    int value = 0;      // the document's number; -1, -2, -3 headings; 0 blank
    SlipLineKind kind = SlipLineKind::Blank;
};

// The widest line of each tab (their headings; a note beyond its forty
// characters may run on): the grids fit these to their view.
inline constexpr int kSlipsLineWidth = 129;   // "Satış ve Tahsilat Fişleri"
inline constexpr int kLinesLineWidth = 143;   // "Satış Kalem ve Tahsilatlar"

struct SlipListing {
    std::vector<SlipListingLine> slips;   // "Satış ve Tahsilat Fişleri"
    std::vector<SlipListingLine> lines;   // "Satış Kalem ve Tahsilatlar"
    double satis = 0;                     // "Satış Toplamları :"
    double musteriTahsilat = 0;           // "Müşteri Tahsilatları :"
    double komisyoncuTahsilat = 0;        // "Komisyoncu Tahsilatları :"
    double tahsilat() const { return musteriTahsilat + komisyoncuTahsilat; }   // "Toplam Tahsilatlar :"
    double bakiye() const { return satis - tahsilat(); }                        // "Bakiye :"
    double geciken = 0;                   // "Geciken :"
};

// Reads the sub-account's documents (the slips through EKHESAPSATISFISLERI,
// one query each for the lines, collections and returns) and lays them out.
// interestWord is the setting VadeFarki; now decides what is overdue.
SlipListing readSlipListing(platform::db::ReadHandle reader, int ekHesap, bool withReturns,
                            const QString& interestWord, const QDateTime& now);

}  // namespace collections
