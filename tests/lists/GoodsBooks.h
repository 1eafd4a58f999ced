#pragma once
// Goods books worked out by hand for the goods report tests: Altın (an
// opening stock of 10 at 5.00 and 2 without invoice, purchases of 20 at 6.00
// on 10.01 and 10 at 7.50 on 10.03, 4 on order, invoice sales of 12, a return
// invoice of 2, 3 to the cash register, a slip sale of 5 with interest and a
// carried-over line, returns both ways, a transfer of 6 to "Yan Depo"),
// Bereket (4 bought at 100, one sold through an agent) and Cemre (nothing).
#include "TestSupport.h"

#include <QString>

struct GoodsBooks {
    explicit GoodsBooks(testsupport::TestDatabase& database) : db(database) {}

    // The books every goods report test starts from.
    void fill()
    {
        firma = db.insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, SEHIR)"
                          " VALUES (1, 1, 'F1', 'Toros Tarım', '', '')",
                          {});
        // Opening: 10 invoiced at 5.00, 2 without invoice.
        a = goods(1, "Altın", firma, "ILAC", 10, 5, 2, 1);
        b = goods(2, "Bereket", firma, "GUBRE", 0, 0, 0, 2);
        c = goods(3, "Cemre", 0, "ILAC", 0, 0, 0, 3);
        depo2 = db.insert("INSERT INTO DEPO (RECORD_CODE, RECORD_ID, ID, ADI) VALUES (1, 2, 'D2', 'Yan Depo')", {});

        purchase(a, "2026-01-10", 20, 6.00, 5.70);
        purchase(a, "2026-03-10", 10, 7.50, 7.20);
        purchase(b, "2026-01-12", 4, 100, 100);
        db.insert("INSERT INTO ALISGKALEM (RECORD_CODE, ALISGFATURARECORDNO, FIRMARECORDNO, MALRECORDNO,"
                  " DEPORECORDNO, FATURATARIHI, ADET, FIYAT, TOPLAM, SUBE, USERADI)"
                  " VALUES (1, 1, :F, :M, 1, '2026-02-01', 4, 6, 24, 'MERKEZ', 'T')",
                  {{"F", firma}, {"M", a}});
        invoiceLine(a, 3, "2026-02-15", 12, 10);   // sales invoice
        invoiceLine(a, 5, "2026-02-20", 2, 6);     // return invoice to the supplier
        invoiceLine(a, 7, "2026-03-20", 3, 10);    // cash register
        // Slip sales: 5 on 10.02 (50 + 3 interest, 20 collected, 2 discount,
        // overdue), a carried-over line left out of every figure.
        sale(a, "2026-02-10", 5, 10, 53, 3, 20, 2, "2026-02-20", 0, 0);
        sale(a, "2026-02-11", 100, 1, 100, 0, 0, 0, "2026-02-20", 0, 1);
        sale(b, "2026-02-12", 1, 150, 150, 0, 150, 0, "2026-02-20", 7, 0);
        db.insert("INSERT INTO IADEKALEM (RECORD_CODE, IADEFISRECORDNO, SATISKALEMRECORDNO, MUSTERIRECORDNO,"
                  " EKHESAPRECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, ADET, FIYAT, TUTAR, SUBE, USERADI)"
                  " VALUES (1, 1, 0, 0, 0, :M, 1, '2026-02-12', 1, 10, 10, 'MERKEZ', 'T')",
                  {{"M", a}});
        db.insert("INSERT INTO ALISIADEKALEM (RECORD_CODE, ALISIADERECORDNO, FIRMARECORDNO, FIRMACARIRECORDNO,"
                  " MALRECORDNO, ISLEMTARIHI, ADET, FIYAT, TOPLAM, SUBE, USERADI)"
                  " VALUES (1, 1, :F, 0, :M, '2026-02-13', 1, 6, 6, 'MERKEZ', 'T')",
                  {{"F", firma}, {"M", a}});
        // A transfer of 6 from warehouse 1 to warehouse 2.
        move(a, 1, 1, 35);   // purchases into warehouse 1
        move(a, 2, 1, 6, 33);
        move(a, 1, 2, 6, 33);
    }

    int goods(int no, const QString& adi, int f, const QString& grup, double devir, double devirMaliyet,
              double devirFaturasiz, int maliyetTipi)
    {
        return db.insert("INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1,"
                         " GRUP2, KDVORANI, VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2,"
                         " SATISFIYATI3, SATISFIYATI4, MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI,"
                         " DEVIRMIKTARIFATURASIZ, DEVIRMALIYETIFATURASIZ) VALUES (1, :NO, :ID, :ADI, :ID, 'KUTU',"
                         " :F, :G, 'SERA', 18, 0, 0, 0, 1, 2, 3, 4, :T, :D, :DM, :DF, 0)",
                         {{"NO", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi}, {"F", f}, {"G", grup},
                          {"T", maliyetTipi}, {"D", devir}, {"DM", devirMaliyet}, {"DF", devirFaturasiz}});
    }

    void purchase(int mal, const char* date, double adet, double fiyat, double net)
    {
        db.insert("INSERT INTO ALISKALEM (RECORD_CODE, ALISFATURARECORDNO, FIRMARECORDNO, MALRECORDNO,"
                  " DEPORECORDNO, FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT, KDVORANI,"
                  " TOPLAM, IMALTARIHI, SONKULLANMATARIHI, SUBE, USERADI) VALUES (1, 1, :F, :M, 1, :D, :A, :P,"
                  " 0, 0, 0, :N, 18, :T, '1899-12-30', '1899-12-30', 'MERKEZ', 'T')",
                  {{"F", firma}, {"M", mal}, {"D", QString::fromLatin1(date)}, {"A", adet}, {"P", fiyat},
                   {"N", net}, {"T", adet * net}});
    }

    void invoiceLine(int mal, int code, const char* date, double adet, double fiyat)
    {
        db.insert("INSERT INTO SATISFATURAKALEM (RECORD_CODE, SATISFATURARECORDNO, MUSTERIRECORDNO, MALRECORDNO,"
                  " FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, KDVORANI, TOPLAM, SUBE, USERADI)"
                  " VALUES (:C, 1, 0, :M, :D, :A, :P, 5, 0, 18, :T, 'MERKEZ', 'T')",
                  {{"C", code}, {"M", mal}, {"D", QString::fromLatin1(date)}, {"A", adet}, {"P", fiyat},
                   {"T", adet * fiyat * 0.95}});
    }

    void sale(int mal, const char* date, double adet, double fiyat, double toplam, double vf, double tahsilat,
              double iskonto, const char* vade, int komisyoncu, int devir)
    {
        db.insert("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                  " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT,"
                  " TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI,"
                  " TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, VADETARIHI, ISKONTO, DEVIRKODU) VALUES (1, 1, 0, 0,"
                  " :K, :M, 1, :D, 'MERKEZ', 'T', :A, :P, :T, :P, :P, 0, 0, :VF, :TAH, '.', '.', :V, :I, :DV)",
                  {{"K", komisyoncu}, {"M", mal}, {"D", QString::fromLatin1(date)}, {"A", adet}, {"P", fiyat},
                   {"T", toplam}, {"VF", vf}, {"TAH", tahsilat}, {"V", QString::fromLatin1(vade)}, {"I", iskonto},
                   {"DV", devir}});
    }

    void move(int mal, int depo, int giris, double adet, int kind = 1)
    {
        db.insert("INSERT INTO DEPOISLEM (RECORD_CODE, MALRECORDNO, DEPORECORDNO, GIRISCIKIS, ADET, ISLEMTARIHI,"
                  " REFERANSRECORDNO) VALUES (:K, :M, :D, :G, :A, '2026-02-05', 1)",
                  {{"K", kind}, {"M", mal}, {"D", depo == 2 ? depo2 : 1}, {"G", giris}, {"A", adet}});
    }

    testsupport::TestDatabase& db;
    int firma = 0, a = 0, b = 0, c = 0, depo2 = 0;
};
