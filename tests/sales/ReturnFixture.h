#pragma once
// A sub-account with credit sale slips to take goods back from: 100 units
// bought into warehouse 1, slips sold from warehouse 2, written straight
// into the test's database copy (the database makes each line's out-movement).
#include "SalesTest.h"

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
        books::stockMovement(db, {{"RECORD_CODE", 3}, {"MALRECORDNO", mal}, {"ADET", 100.0},
                                  {"ISLEMTARIHI", QDate::currentDate()}});
    }

    int saleSlip(const QDate& date = QDate(2026, 3, 1))
    {
        return books::saleSlip(db, {{"INSERTDATE", date}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                    {"FISVADESI", QDate(1899, 12, 30)}, {"FISTARIHI", date}, {"DEVIRKODU", 0}});
    }

    // A line of a slip, from warehouse 2; what was collected on it comes
    // with a collection share.
    int sale(int slip, const TestSaleLine& l, const QDate& date = QDate(2026, 3, 1))
    {
        const int line = books::saleLine(
            db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                 {"MALRECORDNO", l.mal ? l.mal : mal}, {"DEPORECORDNO", 2}, {"ISLEMTARIHI", date}, {"ADET", l.adet},
                 {"FIYAT", l.fiyat}, {"TOPLAM", l.adet * l.fiyat + l.vadeFarki}, {"ESKIFIYAT", l.fiyat},
                 {"ILKSATISFIYATI", l.fiyat}, {"VADEFARKITOPLAMI", l.vadeFarki}, {"TAHSILATTOPLAMI", l.tahsilat},
                 {"VADETARIHI", QDate(1899, 12, 30)}});
        if (l.tahsilat > 0)
            books::collectionShare(db, {{"SATISKALEMRECORDNO", line}, {"TAHSILATTARIHI", date}, {"MEBLAG", l.tahsilat},
                                        {"VADEFARKI", 0.0}, {"DEVIRKODU", 0}});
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
