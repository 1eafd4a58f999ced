#pragma once
// The fixture of the sale and collection tests: the data module on the
// books' builders, with the shorthands these tests make their books with
// (a customer with a sub-account, goods with their prices, purchases that
// give batches, earlier sales).
#include "Books.h"
#include "DataModuleFixture.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <map>

struct TestGoods {
    QString adi{};
    QString barkod{};
    double f1 = 10, f2 = 20, f3 = 30, f4 = 40;
    int listeSekli = 0;
    QVariant faturaSekli{};   // NULL: invoiceable
    QString etken{};
    double kritik = 0;
};

using books::CashSaleInput;
using books::CashSaleLine;
using books::CashSaleRows;

class SalesTest : public testsupport::DataModuleTest {
protected:
    QByteArray iniSettings() const override { return "[Z.E.L.P.]\r\nSube=MERKEZ\r\n" + m_ini; }

    int insert(const QString& sql, const std::map<QString, QVariant>& values) { return db.insert(sql, values); }
    // A row of a table keyed otherwise than by RECORD_NO.
    void write(const QString& sql, const std::map<QString, QVariant>& values)
    {
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, sql);
        for (const auto& [name, value] : values)
            q.bind(name, value);
        q.execute();
        tr.commit();
    }

    int customer(double risk = 0)
    {
        static int no = 100;
        ++no;
        return books::customer(db, {{"RECORD_ID", no}, {"ADI", "Ali"}, {"SOYADI", "Çiftçi"}, {"UNVAN", "Ali Çiftçi"},
                                    {"GRUP1", "KÖY"}, {"ADRES", "Adres"}, {"SEHIR", "ANTALYA"}, {"RISK", risk},
                                    {"OZEL", 1}, {"TELEFON", "555 1234"}});
    }

    // A cash box of its own, a general account of that key, as the setting
    // KasaCariRECORDNO of a branch may name one.
    int cashBox(int recordNo)
    {
        return books::account(db, {{"RECORD_NO", recordNo}, {"RECORD_CODE", 3}, {"RECORD_ID", recordNo},
                                   {"ID", QStringLiteral("K%1").arg(recordNo)}, {"ADI", "VEZNE KASASI"}});
    }

    int ekHesap(int musteri, int level = 1, int code = 1, int komisyoncu = 0)
    {
        return books::subAccount(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                                      {"KOMISYONCURECORDNO", komisyoncu}, {"ORTAK", "Veli"}, {"GRUP2", "SERA"},
                                      {"SATISFIYATSEVIYESI", level}, {"BARKODU", "EK1"}, {"DONUM", 12.5},
                                      {"ACIK_ALAN", 1}});
    }

    int goods(const TestGoods& g)
    {
        static int no = 500;
        ++no;
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", g.adi},
                                 {"BARKOD", g.barkod}, {"BIRIM", "KUTU"}, {"GRUP1", "ILAC"}, {"KDVORANI", 18.0},
                                 {"KRITIKSEVIYE", g.kritik}, {"SATISFIYATI1", g.f1}, {"SATISFIYATI2", g.f2},
                                 {"SATISFIYATI3", g.f3}, {"SATISFIYATI4", g.f4}, {"LISTE_SEKLI", g.listeSekli},
                                 {"FATURA_SEKLI", g.faturaSekli}, {"ETKILIMADDE", g.etken}});
    }

    // A purchase line of a batch; its RECORD_NO.
    int purchase(int mal, const QString& sarj, double adet, const QDate& imal, const QDate& son)
    {
        return books::purchaseLine(db, {{"MALRECORDNO", mal}, {"FATURATARIHI", QDate::currentDate()}, {"ADET", adet},
                                        {"FIYAT", 5.0}, {"NETFIYAT", 5.0}, {"KDVORANI", 18.0}, {"IMALTARIHI", imal},
                                        {"SONKULLANMATARIHI", son}, {"SARZNUMARASI", sarj}});
    }

    // An earlier sale line (its slip number 0 will do).
    int saleLine(int musteri, int ekhesap, int mal, double toplam, double tahsilat, const QString& sarj = ".",
                 const QString& zararli = ".", const QDate& imal = {}, const QDate& son = {})
    {
        return books::saleLine(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap}, {"MALRECORDNO", mal},
                                    {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", toplam}, {"TOPLAM", toplam},
                                    {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam}, {"TAHSILATTOPLAMI", tahsilat},
                                    {"SARZNUMARASI", sarj}, {"ZARARLI", zararli},
                                    {"IMALTARIHI", imal.isValid() ? QVariant(imal) : QVariant()},
                                    {"SONKULLANIMTARIHI", son.isValid() ? QVariant(son) : QVariant()}});
    }

    int pest(int mal, const QString& adi) { return books::pest(db, {{"MALRECORDNO", mal}, {"ADI", adi}}); }

    // A collection of the sub-account not yet spread over its lines.
    void collection(int musteri, int ekhesap, double meblag)
    {
        const QDate today = QDate::currentDate();
        books::collection(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap}, {"FISTARIHI", today},
                               {"INSERTDATE", today}, {"MEBLAG", meblag}, {"DAGITILANMEBLAG", 0.0}});
    }

    CashSaleRows cashSale(const CashSaleInput& sale) { return books::cashSale(db, sale); }

    QByteArray m_ini;
};
