#pragma once
// The goods reports' statements and reads, without widgets: stock lists,
// cost lists, the price list and goods totals, the sales profit, monthly
// goods totals and invoice totals per goods item.  Every list is one
// statement over all goods; the stock and cost figures come from the
// database's procedures (MALSTOKLISTE, MALMALIYET and its kin).
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lists {

// --- filters -------------------------------------------------------------------

struct FirmChoice {
    int recordNo = 0;
    QString adi;
};
// The live supplier firms (RECORD_CODE > 0) by name.
std::vector<FirmChoice> readGoodsFirms(platform::db::ReadHandle reader);
// The names of goods group 1 or 2 by name.
QStringList readGoodsGroupNames(platform::db::ReadHandle reader, int group);
// A firm's name by RECORD_NO ("" when there is none).
QString readFirmName(platform::db::ReadHandle reader, int recordNo);

// The goods chosen by firm (NULL: any) and group names ("Hepsi": any).
struct GoodsFilter {
    QVariant firma;
    QString grup1, grup2;
};

// The filter prefix of the goods titles: a firm gives its name and " Ait ",
// each group name is joined by ", " (or stands alone); with joinFirstGroup
// false group 1 follows the firm's part directly.
QString goodsFilterPrefix(const QString& firmName, const QString& grup1, const QString& grup2,
                          bool joinFirstGroup = true);

// --- stock lists ---------------------------------------------------------------

enum class StockList { Stock, Net, Critical };
// MALSTOKLISTE for the filter, by name in Turkish order, as the procedure
// gives its rows.  Stock: STOK_R <> 0 when leaveOutZero.  Net: STOK_G <> 0
// when leaveOutZero.  Critical: the goods whose KRITIKSEVIYE (joined) is at
// or above STOK_G, with a level above 0 when onlyWithLevel.
ListStatement stockListStatement(StockList kind, const GoodsFilter& filter, bool leaveOutZero,
                                 bool onlyWithLevel = false);
// Every goods item with invoiced stock above 0 (the stock beside a sale).
ListStatement stockOnHandStatement();
// MALDEPOSTOK of one goods item.
ListStatement warehouseSpreadStatement(int malRecordNo);
// The goods of one warehouse with their in, out and stock (DEPOSTOKLISTESI),
// by name; onlyInStock: stock not 0.
ListStatement warehouseStockStatement(int depoRecordNo, bool onlyInStock);

struct WarehouseChoice {
    int recordNo = 0;
    QString adi;
};
std::vector<WarehouseChoice> readWarehouses(platform::db::ReadHandle reader);

// --- cost lists ----------------------------------------------------------------

// How a unit cost is picked: the goods' own MALIYETTIPI or one for all.
enum class CostMethod { OfGoods = 0, Average = 1, Fifo = 2, Lifo = 3 };

// One row of a cost list (the fields of the cost lists' rows).
struct CostRow {
    int malNo = 0;          // RXMD_MalNo
    QString kodu;           // RXMD_MalKodu
    QString adi;            // RXMD_MalAdi
    double stok = 0;        // RXMD_Stok
    std::optional<double> birim;   // RXMD_BMaliyet: none for an unknown method
    double toplam = 0;      // RXMD_Toplam
    QString tur;            // RXMD_MTuru: "ORT", "FIFO", "LIFO" or ""
    int kayitNo = 0;        // RXMD_KAYITNO
};
struct CostList {
    std::vector<CostRow> rows;
    double total = 0;
};
// The field names of a cost row in a grid.
QStringList costFields();
std::vector<std::vector<QVariant>> costCells(const std::vector<CostRow>& rows);

// The unit cost with VAT added: cost + cost × VAT / 100, to the cent (a
// tie to the even cent); without VAT the cost unrounded.
double costWithVat(double cost, double kdvOrani, bool withVat);

// The stock cost list: each goods item (FATURA_SEKLI 1 left out when
// leaveOutNotInvoiced) with MALMALIYET's stock above 0 on the gross side
// and NETMALMALIYET's on the net side, valued by its own method.
struct GrossNetCosts {
    CostList gross, net;
};
GrossNetCosts readStockCosts(platform::db::ReadHandle reader, const GoodsFilter& filter, bool withVat,
                             bool leaveOutNotInvoiced);
// The net stock cost list: MALSTOKLISTE's STOK_G above 0 valued at
// MALGMALIYET's average (gross) and net average cost.
GrossNetCosts readNetStockCosts(platform::db::ReadHandle reader, const GoodsFilter& filter, bool withVat);
// The periodic cost list: the goods (FATURA_SEKLI not 1) valued at the end of
// day `end` by the gross (MALMALIYETDonemsel) or net (MALNETMALIYETDonemsel)
// procedure and the method given.
CostList readPeriodCosts(platform::db::ReadHandle reader, const GoodsFilter& filter, const QDate& end,
                         CostMethod method, bool net, bool withVat);

// --- price list and goods totals -------------------------------------------------

// MALSTOKLISTE with each goods item's VAT and four sale prices, by name;
// onlyInStock: STOK_G <> 0.
ListStatement priceListStatement(const GoodsFilter& filter, bool onlyInStock);
// MALGRUP1TOPLAM (level 0), MALGRUP2TOPLAM (1) or MALFIRMATOPLAM (2) of the
// branch, by group name.
ListStatement goodsGroupTotalsStatement(int grouping, const QString& sube);
// MALTOPLAM for one group 1 name (level 1), group 2 name (2) or firm number
// (3) of the branch, by name; onlySold: T_ADET above 0.
ListStatement goodsTotalsStatement(int level, const QString& value, const QString& sube, bool onlySold);

// --- profit -------------------------------------------------------------------

enum class ProfitBy { Date, Customer, Goods };
// TARIH_MAL_MALIYET, MUSTERI_MAL_MALIYET or MALLAR_MAL_MALIYET for the range;
// `collectedOnly` passes the flag 1.
ListStatement profitStatement(ProfitBy by, const QDate& first, const QDate& last, bool collectedOnly);

// The sums of a profit listing.
struct ProfitSums {
    double satis = 0;       // T
    double vadeFarki = 0;   // V
    double odenen = 0;      // O
    double netMaliyet = 0;  // N
    double brutMaliyet = 0; // B
    double iskonto = 0;     // I
};
// The listing's columns whose sums make ProfitSums, in its order (T, V, O,
// N, B, I): the plain columns of the date-ordered listing, the G-prefixed
// ones of the grouped.
QStringList profitSumFields(ProfitBy by);
// The sums of those columns (as the rows carry them, SUM_<column>).
ProfitSums profitSums(ProfitBy by, const std::function<double(const QString& sumColumn)>& sumOf);
// The sums of the listing by date, read on their own
// (TARIH_MAL_MALIYET_TOPLAM): one pass over the range's lines, without the
// listing's sort and without a sum in every one of its rows.
ProfitSums readProfitDateSums(platform::db::ReadHandle reader, const QDate& first, const QDate& last,
                              bool collectedOnly);

// --- profit per customer, summed in the program ---

// The range's sold lines (ISLEMTARIHI between first and last, live, with
// `collectedOnly` only those with something collected), one compact row
// each in no order, the columns as stored: MUS, MAL, T (TOPLAM, the
// interest in it), V (VADEFARKITOPLAMI), O (TAHSILATTOPLAMI), A (ADET) and I
// (ISKONTO, NULL when none).  ProfitCustomerFold sums them per customer.
ListStatement profitCustomerLinesStatement(const QDate& first, const QDate& last, bool collectedOnly);

// One customer's row of the analysis per customer.  MUS_REC_NO of a line
// whose customer row is gone; its name is then empty.
struct ProfitCustomer {
    int musRecNo = 0;
    QString musteriAdi;
    double toplam = 0, vadeFarki = 0, odenen = 0, adet = 0, iskonto = 0;
    double maliyetToplam = 0, netMaliyetToplam = 0;
    // (toplam - cost) × 100 / cost; none when the cost is 0.
    std::optional<double> maliyetYuz, netMaliyetYuz;
};

// Sums the rows of profitCustomerLinesStatement per customer, each line's
// money and its quantity times its goods item's gross and net unit cost as
// MAL_KAR_MALIYETLERI gives it at their cents, as the profit procedures
// count them (a line whose goods item is gone is left out), hashed in the
// program rather than sorted by the engine; the rows come by name in the
// engine's Turkish order, then by number.  The goods'
// costs and every customer's name, put in that order, are read after the
// lines in the lines' own transaction.  The lines are kept as they come and
// summed at the end in their order.
class ProfitCustomerFold {
public:
    // Starts over; the costs and names are read through `reader` at the end.
    void start(platform::db::ReadHandle reader);
    void add(const platform::db::Query& line);
    // The customers in order, one at a time; what was held is let go.
    void finish(const std::function<void(ProfitCustomer& customer)>& take);
    // The sums of the customers finish() gave.
    const ProfitSums& sums() const { return m_sums; }

private:
    struct Costs {
        double maliyet = 0, netMaliyet = 0;
    };
    // A customer row's name (first and last name joined), its length
    // without the blanks at its end.
    struct Name {
        int recNo = 0;
        QString text;
        qsizetype key = 0;
    };
    // What is read after the lines: every goods item's costs, and every
    // customer's name in the rows' order.
    struct Known {
        std::unordered_map<int, Costs> costs;
        std::vector<Name> names;
    };
    static Known readKnown(platform::db::ReadHandle reader);
    struct Line {
        int mus = 0, mal = 0;
        double toplam = 0, vadeFarki = 0, odenen = 0, adet = 0, iskonto = 0;
    };

    std::vector<Line> m_lines;
    std::vector<int> m_columns;
    std::optional<platform::db::ReadHandle> m_reader;
    ProfitSums m_sums;
};

// The analysis per customer read whole: the statement and the fold.
std::vector<ProfitCustomer> readProfitPerCustomer(platform::db::ReadHandle reader, const QDate& first,
                                                  const QDate& last, bool collectedOnly);

// One cost column of the summary (gross: B, net: N).
struct ProfitColumn {
    double maliyet = 0;
    double fark = 0;                  // T - cost
    std::optional<double> oran;       // fark × 100 / cost; none when the cost is 0
    double iskontolu = 0;             // fark - I
    double vadeFarkli = 0;            // fark + V
    double netFark = 0;               // fark - I + V
    std::optional<double> netOran;    // netFark × 100 / cost; none when the cost is 0
};
ProfitColumn profitColumn(const ProfitSums& sums, double maliyet);

// --- monthly goods totals -------------------------------------------------------

// The first and last day of a month of a year (February by the calendar).
QDate monthFirstDay(int year, int month);
QDate monthLastDay(int year, int month);

// Every live goods item by number with its sale lines of the month summed
// (customers of the chosen group names only): SATISADET, TOPLAM and
// ORTALAMAFIYAT (0 without quantity); onlySold: SATISADET <> 0.
ListStatement monthlySalesStatement(const QDate& first, const QDate& last, const QString& grup1,
                                    const QString& grup2, const QString& grup3, bool onlySold);
// The goods bought in the month: invoiced (0), order (1) or both (2), by
// number; ADET, TOPLAM, ORTALAMA.
ListStatement monthlyPurchasesStatement(int track, const QDate& first, const QDate& last);

// --- invoice totals per goods item ----------------------------------------------

// Purchases (0: ALISKALEM), sales invoices (1: SATISFATURAKALEM kind 3) or
// cash-register sales (2: invoice lines of invoice -2) per goods item of the
// filter, with a positive quantity: SAYI (running number), RECNO, KODU
// (barcode), ADI, KDV, ADET and TOPLAM (Σ ADET × FIYAT); the date range
// only when given.
ListStatement invoiceTotalsStatement(int tab, const GoodsFilter& filter, const QDate& first, const QDate& last);

}  // namespace lists
