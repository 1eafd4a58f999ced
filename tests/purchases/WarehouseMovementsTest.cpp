// The movements of one goods item in one warehouse as the movement list
// reads them: each kind with its party, label, in or out, document and
// user; carried-over rows left out; the boxes choosing the kinds, the
// openings always; and the totals beside them, which after a customer's
// return are the warehouse's stock.
#include "SalesTest.h"

#include "platform/text/NumberFormat.h"
#include "purchases/Unit_DepoStokListesi.h"
#include "purchases/engine/Transfer.h"
#include "purchases/engine/WarehouseLists.h"
#include "sales/engine/Return.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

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
        movement(17, 1, 2, 0);   // a customer return without its return line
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
    const QString customerReturn = "Müşteri Mal İade İşlemi||2|-|0|";
    const QStringList all = {unlabelled, invoicedOpening, orderOpening, sale, transferOut, customerReturn};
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
        {"returns only", {false, false, false, true}, {invoicedOpening, orderOpening, unlabelled, customerReturn}},
        // No box: the openings and the deleted rows (their date alone).
        {"none", {false, false, false, false}, {invoicedOpening, orderOpening, unlabelled}},
    };
    for (Case c : cases) {
        c.expected.sort();
        EXPECT_EQ(rows(c.kinds), c.expected) << c.what;
    }
    // The receiving warehouse sees the transfer in, naming the source.
    EXPECT_EQ(rows({}, sera), QStringList{QStringLiteral("Depodan Transfer İşlemi|MERKEZ DEPO|5|-|%1|AHMET").arg(slip)});

    // Totals: the live rows, customer returns among them; no carried-over row.
    const MovementTotals t = readMovementTotals(dm->ReadTransaction(), 1, mal);
    EXPECT_EQ(t.giren, 10 + 3 + 2);
    EXPECT_EQ(t.cikan, 1 + 4 + 5);
    EXPECT_EQ(t.stok(), 5);
}

// 38 in stock, 5 sold, 1 of them brought back by the customer: the list
// shows the sale as sold and the return beside it, and its stock is the
// warehouse's 34, as MAL_GENEL_STOK has it.
TEST_F(WarehouseMovements, AfterACustomerReturnTheListsStockIsTheWarehouses)
{
    const int other = goods({.adi = "GÜBRE", .barkod = "869002"});
    books::stockMovement(db, {{"RECORD_CODE", 85}, {"MALRECORDNO", other}, {"GIRISCIKIS", 1}, {"ADET", 38.0},
                              {"ISLEMTARIHI", QDate(2026, 3, 1)}, {"DEVIRKODU", 0}});
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int line = saleLine(musteri, ek, other, 50, 0);
    books::set(db, "SATISKALEM", line, {{"ADET", 5.0}, {"FIYAT", 10.0}, {"USERADI", "SATICI"}});
    std::vector<sales::ReturnLine> lines = sales::readReturnLines(dm->ReadTransaction(), ek);
    ASSERT_EQ(lines.size(), 1u);
    lines[0].AdetIade = 1;
    ASSERT_EQ(sales::ApplyReturnLine(lines[0]), sales::ReturnLineStep::Accepted);
    const data::Outcome r = sales::WriteReturn(dm->IBDatabase_ZELP, {musteri, ek, QDate::currentDate(), {}}, lines,
                                               {QStringLiteral("VELİ"), QStringLiteral("MERKEZ"), 1});
    ASSERT_TRUE(r.written());
    const double warehouse =
        db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 1)").arg(other)).toDouble();
    ASSERT_EQ(warehouse, 34);

    auto* moves = static_cast<TForm_DepoMalHareketListesi*>(makeDepoMalHareketListesi({1, other}));
    moves->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(moves));
    EXPECT_EQ(moves->Edit_Giren->text(), "39");
    EXPECT_EQ(moves->Edit_Cikan->text(), "5");
    EXPECT_EQ(moves->Edit_Stok->text(), platform::text::formatFloat(QStringLiteral(",0.##"), warehouse));
    auto* m = moves->liste().model;
    QStringList shown;
    for (int row = 0; row < m->rowCount(); ++row)
        shown << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(m->value(row, "RX_ISLEM").toString(), m->value(row, "RX_CARIADI").toString(),
                          m->value(row, "RX_GIREN").toString(), m->value(row, "RX_CIKAN").toString(),
                          m->value(row, "RX_USER").toString());
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Müşteri Mal İade İşlemi|Ali Çiftçi - (Veli)|1||VELİ", "R Mal Devir|DEVİR|38||",
                                  "Satış İşlemi|Ali Çiftçi - (Veli)||5|SATICI"}));
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->value(row, "RX_ISLEM").toString().startsWith(QStringLiteral("Müşteri")))
            EXPECT_EQ(m->value(row, "RX_EVRAKNO").toInt(), r.key);   // the return slip
    // "İade" off: the return goes from the list, the totals stay the warehouse's.
    QTest::mouseClick(moves->CB_Iade, Qt::LeftButton);
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(moves->Edit_Stok->text(), "34");
    delete moves;
}
