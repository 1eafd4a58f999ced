#pragma once
// A sub-account with sale lines, collections and their shares written
// straight into the test's database copy: the books the re-distribution,
// the season end and the cost views work on.
#include "SalesTest.h"

#include "data/Unit_ZELPData.h"

#include <QDate>
#include <QTest>

class CollectionBooks : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        ek = ekHesap(musteri);
        mal = goods({.adi = "GÜBRE", .barkod = "869100"});
    }

    // A sale line; its price is the total less the interest.
    int line(double toplam, double tahsilat, double vadeFarki = 0, const QVariant& vadeFarkiTarihi = {},
             const QDate& islem = QDate(2026, 1, 10), const QVariant& vade = {}, int code = 1, double adet = 1,
             int e = 0)
    {
        const double fiyat = (toplam - vadeFarki) / adet;
        return books::saleLine(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", e ? e : ek},
                                    {"MALRECORDNO", mal}, {"ISLEMTARIHI", islem}, {"VADETARIHI", vade}, {"ADET", adet},
                                    {"FIYAT", fiyat}, {"TOPLAM", toplam}, {"ESKIFIYAT", fiyat}, {"ILKSATISFIYATI", fiyat},
                                    {"VADEFARKITOPLAMI", vadeFarki}, {"VADEFARKITARIHI", vadeFarkiTarihi},
                                    {"TAHSILATTOPLAMI", tahsilat}, {"ISKONTO", 0.0}});
    }

    int collectionRow(double meblag, int code = 3, int kasa = 0, double iskonto = 0, int e = 0)
    {
        return books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", e ? e : ek},
                                      {"KASACARIRECORDNO", kasa}, {"FISTARIHI", QDate(2026, 3, 1)},
                                      {"INSERTDATE", QDate::currentDate()}, {"MEBLAG", meblag}, {"ISKONTO", iskonto},
                                      {"DAGITILANMEBLAG", 0.0}});
    }

    int share(int tahsilat, int satisKalem, double meblag, double vadeFarki = 0,
              const QDate& tarih = QDate(2026, 3, 1), double iskonto = 0)
    {
        return books::collectionShare(db, {{"TAHSILATRECORDNO", tahsilat}, {"SATISKALEMRECORDNO", satisKalem},
                                           {"TAHSILATTARIHI", tarih}, {"MEBLAG", meblag}, {"VADEFARKI", vadeFarki},
                                           {"ISKONTO", iskonto}, {"DEVIRKODU", 0}});
    }

    double number(const QString& sql) { return db.scalar(sql).toDouble(); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    platform::db::ReadHandle reader() { return dm->ReadTransaction(); }

    // A date typed over what a date box holds, as a user does.
    static void typeDate(QWidget* box, const QDate& date)
    {
        testsupport::typeOver(box, date.toString(QStringLiteral("ddMMyyyy")));
    }

    // A second user's change of a row: a new stamp.
    void touch(const QString& table, int recordNo)
    {
        platform::db::Connection other(db.params());
        platform::db::Transaction tr(other);
        platform::db::Query q(tr, QStringLiteral("UPDATE %1 SET RECORD_CODE = RECORD_CODE WHERE RECORD_NO = :R")
                                      .arg(table));
        q.bind(QStringLiteral("R"), recordNo);
        q.execute();
        tr.commit();
    }

    int musteri = 0, ek = 0, mal = 0;
};
