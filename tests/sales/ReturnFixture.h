#pragma once
// A sub-account with credit sale slips to take goods back from: 100 units
// bought into warehouse 1, slips sold from warehouse 2, written straight
// into the test's database copy (the database makes each line's out-movement).
#include "SalesFixture.h"

#include "sales/engine/Return.h"

struct TestSaleLine {
    double adet = 1;
    double fiyat = 10;
    double tahsilat = 0;
    double vadeFarki = 0;
    int mal = 0;   // 0: the fixture's goods
};

class ReturnTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        ek = ekHesap(musteri);
        mal = goods({.adi = "DOMATES İLACI UZUN ADI", .barkod = "869101"});
        insert("INSERT INTO DEPOISLEM (RECORD_CODE, MALRECORDNO, DEPORECORDNO, GIRISCIKIS, ADET, ISLEMTARIHI,"
               " REFERANSRECORDNO) VALUES (3, :M, 1, 1, 100, CURRENT_DATE, 0)",
               {{"M", mal}});
    }

    int saleSlip(const QDate& date = QDate(2026, 3, 1))
    {
        return insert("INSERT INTO SATISFIS (RECORD_CODE, INSERTDATE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                      " KOMISYONCURECORDNO, FISVADESI, FISTARIHI, DEVIRKODU) VALUES (1, :D, 'TEST', :M, :E, 0,"
                      " '1899-12-30', :D, 0)",
                      {{"D", date}, {"M", musteri}, {"E", ek}});
    }

    // A line of a slip, from warehouse 2; what was collected on it comes
    // with a collection share.
    int sale(int slip, const TestSaleLine& l, const QDate& date = QDate(2026, 3, 1))
    {
        const int line = insert(
            "INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
            " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM,"
            " ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI,"
            " SARZNUMARASI, ZARARLI, VADETARIHI) VALUES (1, :F, :M, :E, 0, :MAL, 2, :D, 'MERKEZ', 'TEST', :A, :P,"
            " :T, :P, :P, 0, 0, :VF, :TAH, '.', '.', '1899-12-30')",
            {{"F", slip}, {"M", musteri}, {"E", ek}, {"MAL", l.mal ? l.mal : mal}, {"D", date}, {"A", l.adet},
             {"P", l.fiyat}, {"T", l.adet * l.fiyat + l.vadeFarki}, {"VF", l.vadeFarki}, {"TAH", l.tahsilat}});
        if (l.tahsilat > 0)
            insert("INSERT INTO TAHSILATKALEM (RECORD_CODE, TAHSILATRECORDNO, SATISKALEMRECORDNO, TAHSILATTARIHI,"
                   " MEBLAG, VADEFARKI, DEVIRKODU) VALUES (3, 0, :L, :D, :T, 0, 0)",
                   {{"L", line}, {"D", date}, {"T", l.tahsilat}});
        return line;
    }

    double stock(int depo = 0)
    {
        return db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, %2)").arg(mal).arg(depo)).toDouble();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    int musteri = 0;
    int ek = 0;
    int mal = 0;
};
