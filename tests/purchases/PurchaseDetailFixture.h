#pragma once
// Saved purchases for the detail's tests: a supplier with its account,
// goods, two warehouses (1 the default, 2 another) and purchases of either
// track written row by row as the entry writes them (header, lines, one
// stock in-movement per share and one for the rest in the default
// warehouse, the account movement crediting the supplier).
#include "DataModuleFixture.h"

#include "purchases/engine/PurchaseDetail.h"

#include <QDate>
#include <QString>

#include <map>
#include <utility>
#include <vector>

struct PurchaseSpec {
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
        depo2 = db.insert("INSERT INTO DEPO (RECORD_CODE, RECORD_ID, ID, ADI) VALUES (1, 2, '00000002', 'ŞUBE DEPO')",
                          {});
        static int no = 700;
        ++no;
        mal = db.insert("INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1,"
                        " KDVORANI, VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3,"
                        " SATISFIYATI4, MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI, DEVIRMIKTARIFATURASIZ,"
                        " DEVIRMALIYETIFATURASIZ, LISTE_SEKLI, ETKILIMADDE) VALUES (1, :NO, :ID, 'GÜBRE 25',"
                        " '869100', 'KG', 0, 'GUBRE', 18, 0, 0, 0, 10, 20, 30, 40, 1, 0, 0, 0, 0, 0, '')",
                        {{"NO", no}, {"ID", QStringLiteral("M%1").arg(no)}});
    }

    // The supplier of the next purchases, with its account (CARI kind 17).
    void supplier(const QString& adi)
    {
        static int no = 300;
        ++no;
        firma = db.insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, ILCE, SEHIR) VALUES (1, :NO,"
                          " :ID, :ADI, 'Sanayi Cad. 3', 'MERKEZ', 'ANTALYA')",
                          {{"NO", no}, {"ID", QStringLiteral("F%1").arg(no)}, {"ADI", adi}});
        cari = db.insert("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) VALUES (17, :NO,"
                         " :ID, :ADI, :F)",
                         {{"NO", no}, {"ID", QStringLiteral("C%1").arg(no)}, {"ADI", adi}, {"F", firma}});
    }

    // The purchase as the entry saves it; its line keys in `lineKeys`.
    int purchase(purchases::Track track, const PurchaseSpec& spec)
    {
        using namespace purchases;
        const bool inv = track == Track::Invoiced;
        PurchaseLines lines(track);
        for (std::size_t i = 0; i < spec.lines.size(); ++i) {
            PurchaseLine& l = lines.line(int(i) + 1);
            l.mal = mal;
            l.kdv = inv ? 18 : 0;
            l.adet = spec.lines[i].adet;
            l.fiyat = spec.lines[i].fiyat;
            l.isk1 = spec.lines[i].isk1;
            l.tutar = round2(l.adet * l.fiyat);
            l.netFiyat = netPrice(l);
        }
        const PurchaseTotals t = recalcTotals(lines, spec.costs);
        const auto costName = [&](int i) {
            const QString& adi = spec.costs[std::size_t(i)].adi;
            return adi.isEmpty() ? QStringLiteral(" ") : adi;
        };
        const double genel = inv ? t.genelToplam() : t.TOPLAM + t.MASRAF;
        const QString h = inv ? "ALISFATURA" : "ALISGFATURA";
        const int key = db.insert(
            "INSERT INTO " + h + " (RECORD_CODE, INSERTDATE, USERADI, FIRMARECORDNO, FATURATARIHI, FATURANO,"
            " MASRAF1ADI, MASRAF2ADI, MASRAF1MEBLAG, MASRAF2MEBLAG, " +
                (inv ? QString("MASRAF1KDV, MASRAF2KDV, ISKONTO, KDV, ") : QString()) +
                "TOPLAM, GENELTOPLAM, ODENEN, YUVARLAMA, ACIKLAMA) VALUES (3, :D, 'TEST', :F, :D, :NO, :M1A, :M2A,"
                " :M1M, :M2M, " +
                (inv ? QString(":M1K, :M2K, :ISK, :KDV, ") : QString()) + ":TOPLAM, :GENEL, 0, 0, 'not')",
            inv ? std::map<QString, QVariant>{{"D", spec.date}, {"F", firma}, {"NO", spec.faturaNo},
                                              {"M1A", costName(0)}, {"M2A", costName(1)},
                                              {"M1M", spec.costs[0].meblag}, {"M2M", spec.costs[1].meblag},
                                              {"M1K", spec.costs[0].kdv}, {"M2K", spec.costs[1].kdv},
                                              {"ISK", t.ISKONTO}, {"KDV", t.kdv}, {"TOPLAM", t.TOPLAM},
                                              {"GENEL", genel}}
                : std::map<QString, QVariant>{{"D", spec.date}, {"F", firma}, {"NO", spec.faturaNo},
                                              {"M1A", costName(0)}, {"M2A", costName(1)},
                                              {"M1M", spec.costs[0].meblag}, {"M2M", spec.costs[1].meblag},
                                              {"TOPLAM", t.TOPLAM}, {"GENEL", genel}});
        lineKeys.clear();
        for (std::size_t i = 0; i < spec.lines.size(); ++i) {
            const PurchaseLine& l = lines.line(int(i) + 1);
            const int k =
                inv ? db.insert("INSERT INTO ALISKALEM (RECORD_CODE, ALISFATURARECORDNO, FIRMARECORDNO, MALRECORDNO,"
                                " DEPORECORDNO, FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT,"
                                " KDVORANI, TOPLAM, IMALTARIHI, SONKULLANMATARIHI, SUBE, USERADI, SARZNUMARASI,"
                                " FATURALANANMIKTAR) VALUES (1, :H, :F, :M, 0, :D, :ADET, :FIYAT, :I1, 0, 0, :NET,"
                                " 18, :T, :D, '2028-03-10', 'MERKEZ', 'TEST', 'S1', 0)",
                                {{"H", key}, {"F", firma}, {"M", mal}, {"D", spec.date}, {"ADET", l.adet},
                                 {"FIYAT", l.fiyat}, {"I1", l.isk1}, {"NET", l.netFiyat}, {"T", l.tutar}})
                    : db.insert("INSERT INTO ALISGKALEM (RECORD_CODE, ALISGFATURARECORDNO, FIRMARECORDNO,"
                                " MALRECORDNO, DEPORECORDNO, FATURATARIHI, ADET, FIYAT, TOPLAM, SUBE, USERADI)"
                                " VALUES (1, :H, :F, :M, 0, :D, :ADET, :FIYAT, :T, 'MERKEZ', 'TEST')",
                                {{"H", key}, {"F", firma}, {"M", mal}, {"D", spec.date}, {"ADET", l.adet},
                                 {"FIYAT", l.fiyat}, {"T", l.tutar}});
            lineKeys.push_back(k);
            double rest = l.adet;
            auto stock = [&](int depo, double adet) {
                db.insert("INSERT INTO DEPOISLEM (RECORD_CODE, GIRISCIKIS, REFERANSRECORDNO, DEPORECORDNO,"
                          " MALRECORDNO, ISLEMTARIHI, ADET, DEVIRKODU) VALUES (:C, 1, :R, :DEPO, :M, :D, :ADET, 0)",
                          {{"C", inv ? 3 : 5}, {"R", k}, {"DEPO", depo}, {"M", mal}, {"D", spec.date},
                           {"ADET", adet}});
            };
            for (const auto& [depo, adet] : spec.lines[i].shares) {
                stock(depo, adet);
                rest -= adet;
            }
            if (rest > 0)
                stock(1, rest);
        }
        db.insert("INSERT INTO CARIISLEM (RECORD_CODE, INSERTDATE, SUBE, USERADI, BORCLUCARIRECORDNO,"
                  " ALACAKLICARIRECORDNO, REFERANS1RECORDNO, REFERANS2RECORDNO, ISLEMTARIHI, MEBLAG, EVRAK, ACIKLAMA,"
                  " DEVIRKODU) VALUES (:C, :D, 'MERKEZ', 'TEST', 0, :CARI, :H, :F, :D, :M, :NO, 'Mal Aliş İşlemi ', 0)",
                  {{"C", inv ? 65 : 129}, {"D", spec.date}, {"CARI", cari}, {"H", key}, {"F", firma},
                   {"M", genel}, {"NO", QString::number(spec.faturaNo)}});
        return key;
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
