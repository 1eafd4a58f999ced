// The movements of one goods item in one warehouse as the movement list
// reads them: each kind with its party, label, in or out, document and
// user; customer returns and carried-over rows left out; the boxes choosing
// the kinds, the openings always; and the totals beside them.
#include "SalesTest.h"

#include "purchases/engine/Transfer.h"
#include "purchases/engine/WarehouseLists.h"

using namespace purchases;

namespace warehouse_movements_test {

class WarehouseMovements : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        mal = goods({.adi = "İLAÇ", .barkod = "869001"});
        sera = books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "SERA DEPO"}});
        movement(85, 1, 10, 0);
        movement(86, 1, 3, 0);
        movement(17, 1, 2, 0);   // a customer return: not listed, not counted
        movement(92, 2, 1, 0);   // listed with its date alone
        movement(0, 1, 50, 0);   // a deleted movement
        movement(3, 1, 40, 1);   // carried over from an earlier period
        // A sale of 4 (the database writes its movement).
        const int musteri = customer();
        const int line = saleLine(musteri, ekHesap(musteri), mal, 4, 0);
        books::set(db, "SATISKALEM", line, {{"ADET", 4.0}, {"USERADI", "SATICI"}});
        // 5 moved into SERA DEPO.
        TransferLines lines;
        setTransferGoods(lines[1], mal, 1, 1, "M", "İLAÇ");
        setTransferQuantity(lines[1], 5);
        TransferHeader h;
        h.giren = sera;
        h.cikan = 1;
        h.tarih = QDate(2026, 3, 10);
        slip = WriteTransfer(db.connection(), h, lines, "AHMET", QDate(2026, 3, 10)).key;
    }
    void movement(int code, int inOut, double adet, int devir)
    {
        books::stockMovement(db, {{"RECORD_CODE", code}, {"MALRECORDNO", mal}, {"GIRISCIKIS", inOut}, {"ADET", adet},
                                  {"ISLEMTARIHI", QDate(2026, 3, 1)}, {"DEVIRKODU", devir}});
    }
    // "label party in out document user", by label.
    QStringList rows(const MovementKinds& kinds, int depo = 1)
    {
        QStringList out;
        for (const WarehouseMovement& m : readWarehouseMovements(dm->ReadTransaction(), depo, mal, kinds))
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(m.islem, m.cariAdi, m.giren.isNull() ? "-" : m.giren.toString(),
                            m.cikan.isNull() ? "-" : m.cikan.toString())
                       .arg(m.evrakNo)
                       .arg(m.user);
        out.sort();
        return out;
    }

    int mal = 0, sera = 0, slip = 0;
};

}  // namespace warehouse_movements_test

using namespace warehouse_movements_test;

TEST_F(WarehouseMovements, EveryKindWithItsDocumentAndTheBoxesChoosing)
{
    const int fis = db.scalar("SELECT SATISFISRECORDNO FROM SATISKALEM").toInt();
    const QString sale = QStringLiteral("Satış İşlemi|Ali Çiftçi - (Veli)|-|4|%1|SATICI").arg(fis);
    const QString transferOut = QStringLiteral("Depodan Transfer İşlemi|SERA DEPO|-|5|%1|AHMET").arg(slip);
    const QString invoicedOpening = "R Mal Devir|DEVİR|10|-|0|";
    const QString orderOpening = "S MAL DEVİR|DEVİR|3|0|0|";
    const QString unlabelled = "||-|-|0|";
    const QStringList all = {unlabelled, invoicedOpening, orderOpening, sale, transferOut};
    QStringList sorted = all;
    sorted.sort();
    EXPECT_EQ(rows({}), sorted);

    struct Case {
        const char* what;
        MovementKinds kinds;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"sales only", {false, true, false, false}, {invoicedOpening, orderOpening, sale}},
        {"transfers only", {false, false, true, false}, {invoicedOpening, orderOpening, transferOut}},
        {"returns only", {false, false, false, true}, {invoicedOpening, orderOpening, unlabelled}},
        // No box: the openings and the deleted rows (their date alone).
        {"none", {false, false, false, false}, {invoicedOpening, orderOpening, unlabelled}},
    };
    for (Case c : cases) {
        c.expected.sort();
        EXPECT_EQ(rows(c.kinds), c.expected) << c.what;
    }
    // The receiving warehouse sees the transfer in, naming the source.
    EXPECT_EQ(rows({}, sera), QStringList{QStringLiteral("Depodan Transfer İşlemi|MERKEZ DEPO|5|-|%1|AHMET").arg(slip)});

    // Totals: live rows without customer returns and carried-over rows.
    const MovementTotals t = readMovementTotals(dm->ReadTransaction(), 1, mal);
    EXPECT_EQ(t.giren, 13);
    EXPECT_EQ(t.cikan, 1 + 4 + 5);
    EXPECT_EQ(t.stok(), 3);
}
