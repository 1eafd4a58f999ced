#pragma once
// The sales invoice without widgets: its line table and arithmetic (net
// prices, line discounts, VAT line by line, VIRGUL decimals, whole-lira
// rounding), the pull of a customer's sale lines not yet invoiced, the
// serial proposal and its duplicate check, and the writes: the invoice with
// its lines, sale-line marks and purchase-line allocations in one unit of
// work, its deletion undoing all of that in one unit, and the special
// one-line invoice.
#include "platform/db/Database.h"
#include "documents/GoodsLines.h"
#include "documents/engine/InvoiceRows.h"
#include "sales/engine/SaleSlipDetail.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace sales {

// --- the line table and its arithmetic ---------------------------------------------

constexpr int kInvoiceLines = 48;

// KALEM of PRINTER_SET.INI kept to 1..48.
int invoiceLineCount(int kalem);
// VIRGUL as the amounts use it: 4 gives four decimals, anything else two.
int invoiceDecimals(int virgul);

struct InvoiceLine {
    documents::GoodsItem goods;            // goods.RECORD_NO 0 or below: the line is empty
    double devirMaliyeti = 0;   // MAL.DEVIRMALIYETI (0 on pulled lines)
    double adet = 0;
    double iskonto = 0;         // percent, 0 to 100
    double fiyat = 0;           // net unit price, VAT excluded
    double tutar = 0;           // adet x fiyat at VIRGUL decimals
    int satisKalem = 0;         // SATISKALEM.RECORD_NO the line was pulled from; 0 typed

    bool hasGoods() const { return goods.RECORD_NO > 0; }
};

// Lines 1 to 48; index 0 is unused so that line n is lines[n].
using InvoiceLines = std::array<InvoiceLine, kInvoiceLines + 1>;

// Round_V: half to even at VIRGUL decimals (invoiceDecimals).
double roundV(double amount, int virgul);
// A VAT-inclusive price turned net: price / (1 + rate / 100) at five decimals, half to even.
double netPrice(double price, double kdvOrani);
// The list price of a level of the price box: 1 to 4 SATISFIYATI1 to 4, 0 ("Normal Fiyat") none.
double invoiceLevelPrice(const documents::GoodsItem& goods, int level);
// Goods put on a line: the goods fields copied (quantity and discount kept),
// the unit price the level's list price, made net when kdvDahil, and the
// amount computed again.
void setInvoiceGoods(InvoiceLine& line, const documents::GoodsItem& goods, double devirMaliyeti, int level, bool kdvDahil,
                     int virgul);
// A typed unit price (net when kdvDahil); a price of 0 or below is not set.
void setInvoicePrice(InvoiceLine& line, double typed, bool kdvDahil, int virgul);
// A typed quantity; 0 or below is not set.
void setInvoiceQuantity(InvoiceLine& line, double typed, int virgul);
// The discount editor: above 0 stored, 0 takes the default discount when that
// is above 0, else the discount is cleared.
void setInvoiceDiscount(InvoiceLine& line, double typed, double defaultDiscount);
// The amount again after a change: adet x fiyat at VIRGUL decimals.
void recomputeAmount(InvoiceLine& line, int virgul);
// "U": every line with goods takes the level's price (0 = "Normal Fiyat" changes nothing).
void applyPriceLevel(InvoiceLines& lines, int level, bool kdvDahil, int virgul);

struct InvoiceTotals {
    double toplam = 0;        // "Toplam"
    double iskonto = 0;       // "Toplam Iskonto"
    double kdv = 0;           // "Toplam KDV"
    double genelToplam = 0;   // "Genel Toplam": whole lira when rounding is on
    double yuvarlama = 0;     // "Yuvarlama", never negative
    int virgul = 2;           // the VIRGUL they were worked at
    bool rounding = false;    // whether the grand total went to whole lira
    // SATISFATURA.YUVARLAMA: the rounding in hundredths, 0 to 50.
    int yuvarlamaKurus() const;
};

// The totals over the lines with goods: each the sum of the lines' own
// figures (documents::invoiceLineMoney of quantity x unit price, at VIRGUL
// decimals), the grand total theirs, rounded to whole lira when asked.
InvoiceTotals invoiceTotals(const InvoiceLines& lines, int virgul, bool rounding);

// --- the pull of a customer's sale lines ---------------------------------------------

// A sale line not invoiced yet, with its goods.
struct UninvoicedSaleLine {
    int recordNo = 0;       // SATISKALEM.RECORD_NO
    double adet = 0;
    double fiyat = 0;       // the sale price, VAT included
    documents::GoodsItem goods;
    double stock = 0;       // the goods' invoiced stock (read only with the stock test)
};

// The customer's sale lines (every sub-account, any line code) with
// FATURA_KALEM_RECORD_NO null whose goods are invoiced (FATURA_SEKLI null
// or 0); onlyCollected keeps those with TOPLAM = TAHSILATTOPLAMI.  One
// indexed query; withStock adds each goods' invoiced stock.
std::vector<UninvoicedSaleLine> readUninvoicedSaleLines(platform::db::ReadHandle reader, int musteri,
                                                        bool onlyCollected, bool withStock);
// The count shown on "Müşteri Malları": the same rows, no stock test.
int countUninvoicedSaleLines(platform::db::ReadHandle reader, int musteri, bool onlyCollected);

// The settings of the pull (ZELP.INI and the window).
struct PullSettings {
    bool stockTest = false;        // SIFIRSTOKKES exactly "HAYIR"
    double defaultDiscount = 0;    // the window's default discount
    bool karOraniIskonto = false;  // KARORANIISKONTO exactly "EVET"
    bool kariFiyattanDus = false;  // KARIFIYATTANDUS exactly "EVET"
    int kalem = kInvoiceLines;
};

// Fills lines from 1 upwards, one per sale line that passes the stock test
// (its quantity not above the goods' invoiced stock), at most kalem lines;
// answers how many were filled.  Amounts at two decimals whatever VIRGUL.
int fillPulledLines(InvoiceLines& lines, const std::vector<UninvoicedSaleLine>& sales, const PullSettings& settings);

// --- what the entry window reads --------------------------------------------------------

// The registered customer of the invoice box, with the total of his sales invoices.
struct InvoiceCustomer {
    bool found = false;
    int recordId = 0;
    QString id;
    QString adi;   // name and surname
    QString adres, ilce, sehir, vergiDairesi, vergiNo, ciftciBelgeNo;
    double invoicedTotal = 0;   // GENELTOPLAM of his sales invoices
};
InvoiceCustomer readInvoiceCustomer(platform::db::ReadHandle reader, int musteri);

// The invoiced stock of the goods: bought on purchase invoices less sold on
// invoices of every kind, plus the carried-over quantity.
double invoicedStock(platform::db::ReadHandle reader, const documents::GoodsItem& goods);

// The cost of the goods (average or FIFO, as the goods is costed) and the
// price advised from it: the profit rate and the VAT added, to whole lira.
struct InvoiceGoodsCost {
    double cost = 0;
    double advised = 0;
};
// Nothing when the goods has no cost yet.
std::optional<InvoiceGoodsCost> readInvoiceGoodsCost(platform::db::ReadHandle reader, const documents::GoodsItem& goods);

// --- serial ------------------------------------------------------------------------


// --- saving ------------------------------------------------------------------------

struct SalesInvoiceHeader {
    int musteri = 0;         // 0 or below: no customer record
    QString adi, adres, ilce, sehir, vergiDairesi, vergiNo, ciftciBelgeNo, aciklama;
    QDate faturaTarihi;
    QDate vadeTarihi;
    int seriNo = 0;
};

// The save's checks in the order the window shows them (toChecks).
data::Checks validateSalesInvoice(platform::db::ReadHandle reader, const SalesInvoiceHeader& header,
                                  const InvoiceLines& lines, const InvoiceTotals& totals,
                                  const documents::InvoiceCheckSettings& settings, const QDateTime& now);

// One unit of work: the header (code 3; the name cut to its 48 characters),
// a line per line with goods (its pulled sale line kept in
// SATISKALEMRECORDNO), the mark of each pulled sale line (its serial), and
// the allocation of every line (code 3).  Whoever calls, it first runs the
// window's checks (validateSalesInvoice, the date check as the context
// says) on the books as they are in the unit and refuses what they refuse,
// and refuses as well: totals other than the lines' own (invoiceTotals at
// the totals' VIRGUL and rounding; the figures stored are always the
// lines'), a customer or goods item that is not there, a pulled sale line
// that is not the customer's (kSatisKalemiBaskasinin) or was invoiced
// meanwhile (kSatisKalemiFaturalanmis, also while another save holding it
// is not committed yet).  A serial another invoice holds, checked first and
// kept unique by the database against a save at the same moment, refuses
// (serialTakenCheck).  A refusal or failure leaves nothing written.
data::Outcome writeSalesInvoice(platform::db::Connection& connection, const SalesInvoiceHeader& header,
                                const InvoiceLines& lines, const InvoiceTotals& totals,
                                const documents::InvoiceContext& context);

// --- deleting ----------------------------------------------------------------------

// The invoice as the detail window read it.
struct ShownInvoice {
    int recordNo = 0;
    QDateTime stamp;                                  // SATISFATURA.RECORD_DATETIME
    std::vector<std::pair<int, QDateTime>> lines;     // SATISFATURAKALEM RECORD_NO and stamp
};

// One unit of work: the header checked against its stamp, a supplier return
// invoice's (kind 5) account movement of code 131, every line's allocations
// (its code: 3, or 5 for kind 5) given back, each shown line checked against
// its stamp, the lines and the header deleted, and the sale lines this
// invoice marked (its lines' SATISKALEMRECORDNO still carrying its serial)
// released, and so are the customer's lines that an earlier installation
// marked with the serial alone (no invoice line names them).  A failure
// gives its messages, then kSilmeOlmadi, and leaves everything as it was.
data::Outcome deleteSalesInvoice(platform::db::Connection& connection, const ShownInvoice& invoice);

// --- the special one-line invoice ---------------------------------------------------

struct SpecialInvoice {
    int musteri = 0;
    QString adi{}, adres{}, ilce{}, sehir{}, vergiDairesi{}, vergiNo{};   // the customer's ("." for empty tax fields)
    QString kalemAdi{};  // the line description
    double fiyat = 0;    // net price
    double kdvOrani = 0;
    QDate faturaTarihi{};
    int seriNo = 0;
    QString aciklama{};
};
// The customer's fields of a special invoice: the name and surname cut to
// the invoice's 48 characters, "." for an empty tax office or number; only
// the number when the customer is not found.
SpecialInvoice readSpecialInvoiceCustomer(platform::db::ReadHandle reader, int musteri);
// The VAT of the one line in cents, as any invoice line's (documents::invoiceLineMoney).
double specialInvoiceVat(double fiyat, double kdvOrani);
// The inputs the special invoice's checks name (with kInputPrice).
inline const QString kInputSpecialText = QStringLiteral("KalemAdi");
inline const QString kInputSpecialVat = QStringLiteral("Kdv");
// The checks of the special invoice: the first failing one, none when it
// may be saved: the window's three, then a price that is not a figure, a
// VAT rate beyond 0..100 and a date no document takes.
data::Checks validateSpecialInvoice(const SpecialInvoice& invoice);
// One unit of work: SATISFATURA kind 3 and its one line of MALRECORDNO 0.
// Refused with nothing written when its checks refuse, when the customer it
// names (a number above 0) is not there, or when the serial is taken
// (serialTakenCheck).
data::Outcome writeSpecialInvoice(platform::db::Connection& connection, const SpecialInvoice& invoice,
                                  const documents::InvoiceContext& context);

extern const QString kMusteriAdiGerekli;
extern const QString kMusteriAdresiGerekli;
extern const QString kMusteriSehriGerekli;
extern const QString kFaturaYok;            // the delete finds no invoice
extern const QString kCariIslemYok;         // the delete finds no code-131 movement
extern const QString kFaturaKalemDegisti;
extern const QString kSilmeOlmadi;          // the delete's failure
extern const QString kSilindi;              // the delete's success
extern const QString kOzelAciklamaYok;
extern const QString kOzelFiyatYok;
extern const QString kOzelKdvYok;

// The special invoice's "Özel Satiş Faturası <no> numara ile kayıt yapılmıştır. ".
QString specialInvoiceSavedText(int invoiceNo);

}  // namespace sales
