#pragma once
// What the goods detail shows of one goods item, read without widgets: its
// card, its sales in one branch with the shares of the sales total, its
// quantities in the invoiced book and the order book, its costs, its last
// purchases and its month tables.  One indexed query per figure group.
#include "details/engine/Figures.h"
#include "details/engine/MonthWalk.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace platform::db {
class ReadHandle;
}

namespace details {

struct MalFigures {
    // The card.  The supplier is joined outer so that the item's number is
    // known without it; the other card figures count only with the supplier.
    bool found = false;          // the goods row exists
    bool supplierFound = false;  // ... and so does its supplier
    int malNo = 0;               // RECORD_ID, which the lists behind the figures take
    QString kodu, adi, barkod, firmaAdi, grup1, grup2;
    double devir = 0;            // D: DEVIRMIKTARI, the invoiced opening
    double devirFaturasiz = 0;   // DF: DEVIRMIKTARIFATURASIZ, the order-book opening
    double devirMaliyeti = 0;
    double kdvOrani = 0;

    // The live sale lines of the branch.
    SaleLineFigures lines;
    double komisyonculu = 0;     // sold through an agent
    double komisyoncusuz = 0;    // sold without one
    double pesin = 0;            // cash sales
    double iadeTutari = 0;       // the branch's customer returns, as an amount

    // Quantities.
    double iadeMiktari = 0;      // NI: customer returns of every branch, carry-overs left out
    double faturaliSatis = 0;    // NS: invoiced and cash-register lines
    double firmaIade = 0;        // FR: return invoices to suppliers
    double alis = 0;             // NA: invoiced purchases
    double siparisAlis = 0;      // GA: order purchases
    double siparisIade = 0;      // SI: order-track returns to suppliers
    double satis = 0;            // SS: the branch's live and season-closed lines, carry-overs left out

    // Costs by the three methods (MALMALIYET; 0 when it gives no row).
    double ortalama = 0, fifo = 0, lifo = 0;

    struct LastPurchase {
        bool found = false;
        QDate date;
        double price = 0;
    };
    LastPurchase sonAlis;         // the latest invoiced purchase
    LastPurchase sonSiparisAlis;  // the latest order purchase

    // Month tables: sales (sales, collected, remaining) of the branch, and
    // quantity, average price and total of the invoiced purchases, the
    // invoice lines and the order purchases.
    std::vector<MonthRow> satisAylari, alisAylari, faturaliSatisAylari, siparisAlisAylari;

    // The quantity table's cells as the window writes them: rows Normal,
    // Sipariş, Toplam; columns Devir, Alış, A.İade, M.İade, Satış, Stok.
    std::array<std::array<QString, 6>, 3> quantityCells() const;
};

// The goods item of RECORD_NO `malRecordNo` with the sales of branch `sube`;
// the month tables run up to the month before `today`'s.
MalFigures readMalFigures(platform::db::ReadHandle reader, int malRecordNo, const QString& sube, const QDate& today);

}  // namespace details
