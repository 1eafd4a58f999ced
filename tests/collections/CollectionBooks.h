#pragma once
// A sub-account with sale lines, collections and their shares written
// straight into the test's database copy: the books the re-distribution,
// the season end and the cost views work on.
#include "SalesFixture.h"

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
        return insert("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                      " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, VADETARIHI, SUBE, USERADI, ADET,"
                      " FIYAT, TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI,"
                      " VADEFARKITOPLAMI, VADEFARKITARIHI, TAHSILATTOPLAMI, ISKONTO, SARZNUMARASI, ZARARLI)"
                      " VALUES (:C, 0, :M, :E, 0, :MAL, 1, :I, :V, 'MERKEZ', 'TEST', :ADET, :F, :T, :F, :F, 0, 0,"
                      " :VF, :VT, :TAH, 0, '.', '.')",
                      {{"C", code}, {"M", musteri}, {"E", e ? e : ek}, {"MAL", mal}, {"I", islem}, {"V", vade},
                       {"ADET", adet}, {"F", (toplam - vadeFarki) / adet}, {"T", toplam}, {"VF", vadeFarki},
                       {"VT", vadeFarkiTarihi}, {"TAH", tahsilat}});
    }

    int collectionRow(double meblag, int code = 3, int kasa = 0, double iskonto = 0, int e = 0)
    {
        return insert("INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO,"
                      " KASACARIRECORDNO, FISTARIHI, INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI,"
                      " DAGITILANMEBLAG) VALUES (:C, :M, :E, 0, :K, '2026-03-01', CURRENT_DATE, :MEBLAG, :ISK, 1,"
                      " 'MERKEZ', 'TEST', 0)",
                      {{"C", code}, {"M", musteri}, {"E", e ? e : ek}, {"K", kasa}, {"MEBLAG", meblag},
                       {"ISK", iskonto}});
    }

    int share(int tahsilat, int satisKalem, double meblag, double vadeFarki = 0,
              const QDate& tarih = QDate(2026, 3, 1), double iskonto = 0)
    {
        return insert("INSERT INTO TAHSILATKALEM (RECORD_CODE, TAHSILATRECORDNO, SATISKALEMRECORDNO, TAHSILATTARIHI,"
                      " MEBLAG, VADEFARKI, ISKONTO, DEVIRKODU) VALUES (3, :T, :S, :D, :M, :VF, :I, 0)",
                      {{"T", tahsilat}, {"S", satisKalem}, {"D", tarih}, {"M", meblag}, {"VF", vadeFarki},
                       {"I", iskonto}});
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
