#pragma once
// The cash sale to the database, without widgets: the prices of its lines
// (the cash price level less the slip-wide discount), the checks before the
// save and the write of the slip with its collection, its payment row, the
// walk-in buyer and the lines with their collection shares, all in one unit
// of work.
#include "platform/db/Database.h"
#include "data/Outcome.h"
#include "documents/GoodsLines.h"
#include "sales/engine/CreditSale.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace sales {

// --- prices ----------------------------------------------------------------------

// The list price of the cash price level: 1 to 4 take SATISFIYATI1 to 4,
// any other level SATISFIYATI1.
double cashLevelPrice(const documents::GoodsItem& goods, int level);
// The price after the discount: list - R(list x discount) / 100, R to the
// nearest whole number, a tie to the even one.  A discount of 0 or below
// gives the list price.
double discountedPrice(double listPrice, double discount);
// The list price a typed price was discounted from, in cents.
double listPriceOf(double price, double discount);
// A line's total in cents.
double cashLineTotal(double quantity, double price);

// Goods put on a line: quantity 1, list price of the level, the discounted
// price, total := price (not rounded).  keepExtras keeps the line's pest,
// batch and dates whatever goods it held; otherwise other goods clear them.
void setCashGoods(documents::GoodsLines& lines, int n, const documents::GoodsItem& goods, int level, double discount, bool keepExtras);
// A change of a line: quantity, pest, batch and dates as GoodsLines::update;
// a price above 0 other than the line's sets the price and, back through
// the discount, the list price; the total in cents.
void updateCashLine(documents::GoodsLines& lines, int n, const documents::LineChange& change, double discount);
// A new discount for every line with goods.
void applyDiscount(documents::GoodsLines& lines, double discount);

// --- payment and checks ----------------------------------------------------------

// TAHSILATTURU of the payment kinds.
enum class PaymentKind { Nakit = 1, Cek = 2, Senet = 3, Post = 5 };

struct CashPayment {
    PaymentKind kind = PaymentKind::Nakit;
    double amount = 0;      // the collection amount
    QString evrak{};        // document number
    QDate vade{};           // due date (cheque and note)
    QString banka{};        // the cheque's bank
    QString borclu{};       // debtor (cheque and note)
    int postBanka = 0;      // BANKA.RECORD_NO of the card terminal
};

struct CashSale {
    SlipHeader header;      // musteri, ekHesap, komisyoncu 0 for a walk-in buyer
    bool walkIn = true;
    QString pesinAdi;       // the walk-in buyer
    QString pesinAdres;
    bool yazarKasa = false; // lines of invoice form 0 carry the cash register mark
    CashPayment payment;
};

// The inputs of the cash sale its checks name, beside the slip header's
// (data/Outcome.h).
inline const QString kInputAmount = QStringLiteral("Tahsilat");
inline const QString kInputDebtor = QStringLiteral("Borclu");
inline const QString kInputBuyerName = QStringLiteral("PesinAdi");
inline const QString kInputBuyerAddress = QStringLiteral("PesinAdres");
inline const QString kInputBank = QStringLiteral("Banka");
inline const QString kInputDocumentNo = QStringLiteral("Evrak");
inline const QString kInputPostBank = QStringLiteral("PostBanka");

// The checks in the order the window shows them; the sale may be written
// when none is given.  today: the day the due date may not precede.  Beside
// the window's own: a quantity or price that is not a figure above 0, a
// date outside 1900-2099, a customer's sale without its sub-account, an
// amount that is not a number.
data::Checks validateCashSale(const CashSale& sale, const documents::GoodsLines& lines, const QDate& today);

// --- writing ---------------------------------------------------------------------

struct CashContext {
    QString user;
    QString sube;
    int depo = 1;
    int kasaCari = 1;   // the cash account
};

// Writes the whole sale in one unit of work with its keys from INSERT ...
// RETURNING, after validateCashSale's checks and the rows it names (the
// customer's sub-account, the goods, the warehouse, the cash account or the
// card-terminal bank) found in the unit: refused, nothing is written; any
// failure leaves nothing written.  Written: the key is the slip's number,
// the other key its collection's.
data::Outcome writeCashSale(platform::db::Connection& connection, const CashSale& sale, const documents::GoodsLines& lines,
                            const CashContext& context);

// The change of a note: received - collection amount, in cents.
double changeOf(double received, double amount);

extern const QString kTahsilatSatistanFazla;
extern const QString kTahsilatYok;
extern const QString kVadeYok;
extern const QString kVadeGecmis;
extern const QString kBorcluYok;
extern const QString kMusteriAdiYok;
extern const QString kMusteriAdresiYok;
extern const QString kUrunYok;
extern const QString kTarlaYok;
extern const QString kAlanYok;
extern const QString kCekBankasiYok;
extern const QString kCekNoYok;
extern const QString kPesinMusteriYazilmaz;   // a walk-in sale handed a customer or sub-account

}  // namespace sales
