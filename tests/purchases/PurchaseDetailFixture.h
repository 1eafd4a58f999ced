#pragma once
// Saved purchases for the detail's tests: a supplier with its account,
// goods, two warehouses (1 the default, 2 another) and purchases of either
// track saved by the entry's own save.
#include "Books.h"
#include "DataModuleFixture.h"

#include "purchases/engine/PurchaseDetail.h"
#include "purchases/engine/PurchaseSave.h"

#include <QDate>
#include <QString>

#include <map>
#include <utility>
#include <vector>

struct TestPurchase {
    struct Line {
        double adet = 10;
        double fiyat = 2.5;
        double isk1 = 0;
        std::vector<std::pair<int, double>> shares{};   // warehouse, quantity
    };
    std::vector<Line> lines{};
    purchases::CostSlots costs{};
    QDate date{2026, 3, 10};
    int faturaNo = 4711;
};

class PurchaseDetailTest : public testsupport::DataModuleTest {
protected:
    QByteArray iniSettings() const override
    {
        return "[Z.E.L.P.]\r\nSube=MERKEZ\r\nDepoRECORDNO=1\r\nALISKALEMDUZELT=" + m_duzelt + "\r\n";
    }

    void SetUp() override
    {
        DataModuleTest::SetUp();
        supplier(QStringLiteral("TOHUM A.Ş."));
        depo2 = books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "ŞUBE DEPO"}});
        static int no = 700;
        ++no;
        mal = books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", "GÜBRE 25"},
                                {"BARKOD", "869100"}, {"BIRIM", "KG"}, {"GRUP1", "GUBRE"}, {"SATISFIYATI1", 10.0},
                                {"SATISFIYATI2", 20.0}, {"SATISFIYATI3", 30.0}, {"SATISFIYATI4", 40.0},
                                {"LISTE_SEKLI", 0}, {"ETKILIMADDE", ""}});
    }

    // The supplier of the next purchases, with its account (CARI kind 17).
    void supplier(const QString& adi)
    {
        static int no = 300;
        ++no;
        firma = books::firm(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("F%1").arg(no)}, {"ADI", adi},
                                 {"ADRES", "Sanayi Cad. 3"}, {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"}});
        cari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", no}, {"ID", QStringLiteral("C%1").arg(no)},
                                   {"ADI", adi}, {"REFERANSRECORDNO", firma}});
    }

    // The purchase saved by the entry's save; its line keys in `lineKeys`.
    int purchase(purchases::Track track, const TestPurchase& bought)
    {
        using namespace purchases;
        const bool inv = track == Track::Invoiced;
        PurchaseLines lines(track);
        for (std::size_t i = 0; i < bought.lines.size(); ++i) {
            PurchaseLine& l = lines.line(int(i) + 1);
            l.mal = mal;
            l.adi = QStringLiteral("GÜBRE 25");
            l.kdv = inv ? 18 : 0;
            l.adet = bought.lines[i].adet;
            l.fiyat = bought.lines[i].fiyat;
            l.isk1 = bought.lines[i].isk1;
            l.tutar = round2(l.adet * l.fiyat);
            l.netFiyat = netPrice(l);
            l.sarzNo = inv ? QStringLiteral("S1") : QString();
            l.imal = bought.date;
            l.sonKul = QDate(2028, 3, 10);
            int slot = 0;
            for (const auto& [depo, adet] : bought.lines[i].shares)
                l.shares[std::size_t(slot++)] = {depo, QStringLiteral("DEPO"), adet};
        }
        PurchaseHeader h;
        h.firma = firma;
        h.firmaCari = cari;
        h.faturaTarihi = bought.date;
        h.faturaNo = QString::number(bought.faturaNo);
        h.aciklama = QStringLiteral("not");
        h.costs = bought.costs;
        const data::Outcome r = writePurchase(db.connection(), track, h, lines,
                                                    {.user = "TEST", .sube = "MERKEZ", .depoRECORDNO = 1});
        EXPECT_TRUE(r.written());
        lineKeys.clear();
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, inv ? "SELECT RECORD_NO FROM ALISKALEM WHERE ALISFATURARECORDNO = :H ORDER BY 1"
                                      : "SELECT RECORD_NO FROM ALISGKALEM WHERE ALISGFATURARECORDNO = :H ORDER BY 1");
        q.bind("H", r.key);
        for (q.exec(); !q.eof(); q.next())
            lineKeys.push_back(int(q.asInt("RECORD_NO")));
        return r.key;
    }

    purchases::SavedPurchase read(purchases::Track track, int key)
    {
        auto s = purchases::readPurchase(dm->ReadTransaction(), track, key);
        EXPECT_TRUE(s.has_value());
        return s ? *s : purchases::SavedPurchase(track);
    }

    // The supplier's balance (credit) and the goods' stock in a warehouse
    // (0: all).
    double balance()
    {
        return db.scalar(QStringLiteral("SELECT C_ALACAK - C_BORC FROM CARIBAKIYE(%1)").arg(cari)).toDouble();
    }
    double stock(int depo = 0)
    {
        return db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, %2)").arg(mal).arg(depo)).toDouble();
    }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    QByteArray m_duzelt = "EVET";
    int firma = 0, cari = 0, mal = 0, depo2 = 0;
    std::vector<int> lineKeys;
};
