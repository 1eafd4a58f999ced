#pragma once
// The statements and header rows of the sales lists, without widgets: a
// customer's invoices, the sales that drew on one purchase line, and one
// goods item's purchase lines still on hand (first in, first out).
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace sales {

// --- a customer's invoices -------------------------------------------------------------

struct ListCustomer {
    QVariant RECORD_ID, ID, ADI, SOYADI, ADRES, TELEFON, ILCE, SEHIR;
};
// By the primary key; nothing when the customer is gone.
std::optional<ListCustomer> readListCustomer(platform::db::ReadHandle reader, int musteri);
// The customer's sales invoices in the order they were written, YUVARLAMA
// (kept in cents) as F_1.
lists::ListStatement customerInvoicesStatement(int musteri);

// --- the sales of a purchase line ------------------------------------------------------

struct PurchaseLineHeader {
    QVariant FIRMAADI, FATURANO, FATURATARIHI, RECORD_ID, MALADI, ID, SARZNUMARASI, IMALTARIHI, SONKULLANMATARIHI;
    double ADET = 0, FIYAT = 0, TOPLAM = 0, KDVORANI = 0;
};
std::optional<PurchaseLineHeader> readPurchaseLineHeader(platform::db::ReadHandle reader, int alisKalem);
// The sales invoice lines that drew on the purchase line, by invoice date.
lists::ListStatement purchaseLineSalesStatement(int alisKalem);

// --- the purchase lines still on hand --------------------------------------------------

// One purchase line as the count reads it (in purchase date order).
struct AlisKalemi {
    QDate faturaTarihi{};
    QVariant faturaNo{};
    QString firmaAdi{};
    double adet = 0, fiyat = 0, netFiyat = 0, kdv = 0, isk1 = 0, isk2 = 0;
};

// A shown row: the opening stock ("Devredilen Mal", invoice 0, the zero
// date) or a purchase line not used up by the sales.
struct KalanMal {
    double kalan = 0;
    AlisKalemi kalem;
    double toplam = 0;
};

// The first-in-first-out count: the quantity gone out is taken from the
// opening stock, then from the purchase lines in order; a line it used up
// is not shown, the line where it ends shows what is left of it, later
// lines show in full.
std::vector<KalanMal> kalanMallar(double cikanMiktar, double devirMiktari, double devirMaliyeti, double kdvOrani,
                                  const std::vector<AlisKalemi>& kalemler);

// The goods with its supplier, its invoiced quantities, its purchase lines
// and its costs.
struct GoodsOnHand {
    bool found = false;
    QVariant RECORD_ID, ID, ADI, FIRMAADI, GRUP1, GRUP2;
    double satis = 0;   // sales and cash-register invoice lines
    double alis = 0;    // purchase lines
    double iade = 0;    // supplier return invoice lines
    double devirMiktari = 0, devirMaliyeti = 0, kdv = 0;
    std::vector<AlisKalemi> kalemler;
    double ortalama = 0, fifo = 0, lifo = 0;

    // What left the invoiced stock: sold, and sent back to the suppliers.
    double cikan() const { return satis + iade; }
    // "Mevcut": the opening and the purchases less what left.
    double mevcut() const { return alis + devirMiktari - cikan(); }
};
GoodsOnHand readGoodsOnHand(platform::db::ReadHandle reader, int mal);
// The goods' purchase lines still on hand: the count of kalanMallar over
// what left the stock, the goods sent back as well as the sales, so that
// the rows add up to "Mevcut".
std::vector<KalanMal> kalanMallar(const GoodsOnHand& goods);

}  // namespace sales
