#pragma once
// Goods books worked out by hand for the goods report tests: Altın (an
// opening stock of 10 at 5.00 and 2 without invoice, purchases of 20 at 6.00
// on 10.01 and 10 at 7.50 on 10.03, 4 on order, invoice sales of 12, a return
// invoice of 2, 3 to the cash register, a slip sale of 5 with interest and a
// carried-over line, returns both ways, a transfer of 6 to "Yan Depo"),
// Bereket (4 bought at 100, one sold through an agent) and Cemre (nothing).
#include "Books.h"

#include <QDate>
#include <QString>

struct GoodsBooks {
    explicit GoodsBooks(testsupport::TestDatabase& database) : db(database) {}

    // The books every goods report test starts from.
    void fill()
    {
        firma = books::firm(db, {{"RECORD_ID", 1}, {"ID", "F1"}, {"ADI", "Toros Tarım"}});
        // Opening: 10 invoiced at 5.00, 2 without invoice.
        a = goods(1, "Altın", firma, "ILAC", 10, 5, 2, 1);
        b = goods(2, "Bereket", firma, "GUBRE", 0, 0, 0, 2);
        c = goods(3, "Cemre", 0, "ILAC", 0, 0, 0, 3);
        depo2 = books::warehouse(db, {{"RECORD_ID", 2}, {"ID", "D2"}, {"ADI", "Yan Depo"}});

        purchase(a, "2026-01-10", 20, 6.00, 5.70);
        purchase(a, "2026-03-10", 10, 7.50, 7.20);
        purchase(b, "2026-01-12", 4, 100, 100);
        books::goodsInvoiceLine(db, {{"ALISGFATURARECORDNO", 1}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", a},
                                     {"FATURATARIHI", QDate(2026, 2, 1)}, {"ADET", 4.0}, {"FIYAT", 6.0},
                                     {"TOPLAM", 24.0}});
        invoiceLine(a, 3, "2026-02-15", 12, 10);   // sales invoice
        invoiceLine(a, 5, "2026-02-20", 2, 6);     // return invoice to the supplier
        invoiceLine(a, 7, "2026-03-20", 3, 10);    // cash register
        // Slip sales: 5 on 10.02 (50 + 3 interest, 20 collected, 2 discount,
        // overdue), a carried-over line left out of every figure.
        sale(a, "2026-02-10", 5, 10, 53, 3, 20, 2, "2026-02-20", 0, 0);
        sale(a, "2026-02-11", 100, 1, 100, 0, 0, 0, "2026-02-20", 0, 1);
        sale(b, "2026-02-12", 1, 150, 150, 0, 150, 0, "2026-02-20", 7, 0);
        books::returnLine(db, {{"IADEFISRECORDNO", 1}, {"MALRECORDNO", a}, {"ISLEMTARIHI", QDate(2026, 2, 12)},
                               {"FIYAT", 10.0}, {"TUTAR", 10.0}});
        books::supplierReturnLine(db, {{"ALISIADERECORDNO", 1}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", a},
                                       {"ISLEMTARIHI", QDate(2026, 2, 13)}, {"FIYAT", 6.0}, {"TOPLAM", 6.0}});
        // A transfer of 6 from warehouse 1 to warehouse 2.
        move(a, 1, 1, 35);   // purchases into warehouse 1
        move(a, 2, 1, 6, 33);
        move(a, 1, 2, 6, 33);
    }

    int goods(int no, const QString& adi, int f, const QString& grup, double devir, double devirMaliyet,
              double devirFaturasiz, int maliyetTipi)
    {
        const QString id = QStringLiteral("M%1").arg(no);
        return books::goods(db, {{"RECORD_ID", no}, {"ID", id}, {"ADI", adi}, {"BARKOD", id}, {"BIRIM", "KUTU"},
                                 {"FIRMARECORDNO", f}, {"GRUP1", grup}, {"GRUP2", "SERA"}, {"KDVORANI", 18.0},
                                 {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 2.0}, {"SATISFIYATI3", 3.0},
                                 {"SATISFIYATI4", 4.0}, {"MALIYETTIPI", maliyetTipi}, {"DEVIRMIKTARI", devir},
                                 {"DEVIRMALIYETI", devirMaliyet}, {"DEVIRMIKTARIFATURASIZ", devirFaturasiz}});
    }

    void purchase(int mal, const char* date, double adet, double fiyat, double net)
    {
        const QDate never(1899, 12, 30);
        books::purchaseLine(db, {{"ALISFATURARECORDNO", 1}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                                 {"FATURATARIHI", day(date)}, {"ADET", adet}, {"FIYAT", fiyat}, {"NETFIYAT", net},
                                 {"KDVORANI", 18.0}, {"TOPLAM", adet * net}, {"IMALTARIHI", never},
                                 {"SONKULLANMATARIHI", never}});
    }

    void invoiceLine(int mal, int code, const char* date, double adet, double fiyat)
    {
        books::invoiceLine(db, {{"RECORD_CODE", code}, {"SATISFATURARECORDNO", 1}, {"MALRECORDNO", mal},
                                {"FATURATARIHI", day(date)}, {"ADET", adet}, {"FIYAT", fiyat}, {"ISKONTO1", 5.0},
                                {"KDVORANI", 18.0}, {"TOPLAM", adet * fiyat * 0.95}});
    }

    void sale(int mal, const char* date, double adet, double fiyat, double toplam, double vf, double tahsilat,
              double iskonto, const char* vade, int komisyoncu, int devir)
    {
        books::saleLine(db, {{"SATISFISRECORDNO", 1}, {"KOMISYONCURECORDNO", komisyoncu}, {"MALRECORDNO", mal},
                             {"ISLEMTARIHI", day(date)}, {"ADET", adet}, {"FIYAT", fiyat}, {"TOPLAM", toplam},
                             {"ESKIFIYAT", fiyat}, {"ILKSATISFIYATI", fiyat}, {"VADEFARKITOPLAMI", vf},
                             {"TAHSILATTOPLAMI", tahsilat}, {"VADETARIHI", day(vade)}, {"ISKONTO", iskonto},
                             {"DEVIRKODU", devir}});
    }

    void move(int mal, int depo, int giris, double adet, int kind = 1)
    {
        books::stockMovement(db, {{"RECORD_CODE", kind}, {"MALRECORDNO", mal}, {"DEPORECORDNO", depo == 2 ? depo2 : 1},
                                  {"GIRISCIKIS", giris}, {"ADET", adet}, {"ISLEMTARIHI", QDate(2026, 2, 5)},
                                  {"REFERANSRECORDNO", 1}});
    }

    static QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

    testsupport::TestDatabase& db;
    int firma = 0, a = 0, b = 0, c = 0, depo2 = 0;
};
