#pragma once
// What the lists of one sub-account read, without widgets: the header of
// the sub-account, its overdue lines, its return lines, its goods totals,
// and the payments of one of its sale lines.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace lists {

// The header of a sub-account as the overdue and return lists show it.  A
// sub-account whose agent or adviser row is missing has no header (all
// texts empty).
struct EkHesapBaslik {
    QString musteriNo;   // MUSTERI.RECORD_ID
    QString kodu;        // MUSTERI.ID
    QString adiSoyadi;
    QString unvan;
    QString telefon;
    QString ortak;
    QString barkod;
    QString komisyoncu;
    QString danisman;

    // The page header lines of their print forms.
    QStringList printLines() const;
};
EkHesapBaslik readEkHesapBaslik(platform::db::ReadHandle reader, int ekHesapRecordNo);

// An open sale line of the sub-account whose due date has passed.
struct OverdueLine {
    QVariant SATISFISRECORDNO, ISLEMTARIHI, VADETARIHI, ADI;
    QDate vade;
    double ADET = 0, FIYAT = 0, VADEFARKITOPLAMI = 0, TOPLAM = 0, TAHSILATTOPLAMI = 0;
    double kalan = 0;   // what the line still owes
};
// By due date, one read through the sub-account's index.
std::vector<OverdueLine> readOverdueLines(platform::db::ReadHandle reader, int ekHesapRecordNo);

// Every return line of the sub-account, whatever its row code, with the
// goods name.
ListStatement ekHesapReturnsStatement(int ekHesapRecordNo);

// One goods item sold to the sub-account: the sums of its live lines.
struct GoodsTotal {
    QVariant MAL_REC, MAL_ADI;
    double adet = 0, toplam = 0, vadeFarki = 0, odenen = 0, kalan = 0;
    double exact = 0;   // the lines' exact TOPLAM (toplam adds their cents)
    // The exact TOPLAM / ADET (interest included); 0 for no quantity.
    double averagePrice() const;
};
// By the goods' number, one grouped read through the sub-account's index.
std::vector<GoodsTotal> readGoodsTotals(platform::db::ReadHandle reader, int ekHesapRecordNo);

// A sale line with its slip, customer, sub-account and goods, as the
// payments list heads it; all empty when the line is gone.
struct SaleLineHeader {
    QString RECORD_ID, F_1, ORTAK, FIS_NO, ACIKLAMA, MAL_ADI;
    QVariant FISTARIHI, FISVADESI;
    double ADET = 0, FIYAT = 0, VADEFARKITOPLAMI = 0, TOPLAM = 0, TAHSILATTOPLAMI = 0;
};
SaleLineHeader readSaleLineHeader(platform::db::ReadHandle reader, int satisKalemRecordNo);
// The collections' shares in a sale line, by collection date.
ListStatement saleLinePaymentsStatement(int satisKalemRecordNo);

}  // namespace lists
