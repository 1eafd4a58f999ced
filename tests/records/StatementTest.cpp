// The account statement: PROC_MEK_DOKUM for a customer, a sub-account and an
// agent, the window's captions, headings and running balance, and its print.
//
// The books, worked out by hand (d1 = 01.03.2026, d2 = 10.03.2026):
//   customer 501 "Ali Veli"
//   E1 (agent K, partner "Hasan", DOMATES):
//     F1 (d1) credit slip, lines L1 100 and L2 50, both through K;
//     R1 (d2) returns 20 of L1 (L1 now 80) and a line L3 of 30 returned in
//        full (its sale line deleted);
//     C1 (d1) desk collection 40 in cash; C2 (d2) agent collection 25 booked
//        on the sub-account; a deleted collection of 1000.
//   E2 (no agent): F2 (d2) cash sale 60 and its collection C3 of 60.
//   K: collection taken from the agent A1 (d2) of 30, 5 of it season end.
//
//   sub-account E1        satış  tahsilat  bakiye
//     d1 F1 Satış Fişi     150              150   (80 + 50 + the 20 returned)
//     d1 C1 Tahsilat         0       40     110
//     d2 C2 Komisyoncu       0       25      85
//     d2 R1 İade Fişi       30       50      65   (L3 sold and taken back)
//   customer: F1 150, C1 40, F2 60, C3 60, C2 25, R1 30/50 -> 150 110 170 110 85 65
//   agent K: F1 150, C1 40, R1 0/20 (only L1 is still a line of K), A1 25 -> 150 110 90 65
#include "Books.h"
#include "DataModuleFixture.h"

#include "collections/engine/Revaluation.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "records/Unit_MST_EKH_KMSYN.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <tuple>

using namespace platform::db;

namespace {

struct Row {
    int tur;
    int fis;
    QDate tarih;
    QString aciklama;
    double satis, tahsilat, bakiye;
};

const QDate d1(2026, 3, 1), d2(2026, 3, 10);

class Statement : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        testsupport::DataModuleTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'ÖRNEK TARIM'"));
        m = books::customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}, {"GRUP1", "SEBZE"},
                                 {"SEHIR", "ANTALYA"}});
        k = books::agent(db, {{"RECORD_ID", 7}, {"ID", "K0000007"}, {"ADI", "Kemal"}, {"SOYADI", "Kara"}});
        e1 = subAccount(k, "Hasan");
        e2 = subAccount(0, "");
        f1 = slip(e1, k, d1);
        l1 = line(f1, e1, k, d1, 80, 0);
        line(f1, e1, k, d1, 50, 0);
        r1 = books::returnSlip(db, {{"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e1}, {"FISTARIHI", d2},
                                    {"INSERTDATE", d2}});
        returnLine(l1, 20);
        returnLine(999999, 30);   // L3, deleted with its full return
        c1 = collection(e1, k, 3, 1, 40, d1);
        c2 = collection(e1, k, 5, 4, 25, d2);
        collection(e1, k, 0, 1, 1000, d1);
        f2 = slip(e2, 0, d2);
        line(f2, e2, 0, d2, 60, 1);
        c3 = collection(e2, 0, 3, 1, 60, d2);
        a1 = books::agentCollection(db, {{"KOMISYONCURECORDNO", k}, {"FISTARIHI", d2}, {"INSERTDATE", d2},
                                         {"MEBLAG", 30.0}, {"SEZONSONUMEBLAG", 5.0}});
    }

    int subAccount(int agent, const QString& ortak)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", m}, {"KOMISYONCURECORDNO", agent}, {"ORTAK", ortak},
                                      {"GRUP2", "SERA"}});
    }

    int slip(int e, int agent, const QDate& d)
    {
        return books::saleSlip(db, {{"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e}, {"KOMISYONCURECORDNO", agent},
                                    {"FISTARIHI", d}, {"INSERTDATE", d}});
    }

    int line(int fis, int e, int agent, const QDate& d, double toplam, int pesin)
    {
        return books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e},
                                    {"KOMISYONCURECORDNO", agent}, {"MALRECORDNO", 1}, {"ISLEMTARIHI", d},
                                    {"FIYAT", toplam}, {"TOPLAM", toplam}, {"ESKIFIYAT", toplam},
                                    {"ILKSATISFIYATI", toplam}, {"PESIN", pesin}});
    }

    void returnLine(int satisKalem, double tutar)
    {
        books::returnLine(db, {{"IADEFISRECORDNO", r1}, {"SATISKALEMRECORDNO", satisKalem}, {"MUSTERIRECORDNO", m},
                               {"EKHESAPRECORDNO", e1}, {"MALRECORDNO", 1}, {"ISLEMTARIHI", d2}, {"FIYAT", tutar},
                               {"TUTAR", tutar}});
    }

    int collection(int e, int agent, int code, int tur, double meblag, const QDate& d)
    {
        return books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e},
                                      {"KOMISYONCURECORDNO", agent}, {"FISTARIHI", d}, {"INSERTDATE", d},
                                      {"MEBLAG", meblag}, {"TAHSILATTURU", tur}});
    }

    // The window for one owner, shown (its show reads the statement).
    records::TForm_MST_EKH_KOM* open(int musteri, int ekHesap, int komisyoncu)
    {
        auto* w = static_cast<records::TForm_MST_EKH_KOM*>(records::makeMstEkhKom({musteri, ekHesap, komisyoncu}));
        w->show();
        return w;
    }

    // What the window walked into its in-memory table.
    static std::vector<Row> rowsOf(const records::TForm_MST_EKH_KOM& w)
    {
        std::vector<Row> rows;
        const auto* mem = w.MEMDOKUM;
        for (int i = 0; i < mem->rowCount(); ++i)
            rows.push_back({0, mem->value(i, "FIS_NO").toInt(), mem->value(i, "TARIH").toDate(),
                            mem->value(i, "ACIKLAMA").toString(), mem->value(i, "SATIS").toDouble(),
                            mem->value(i, "TAHSILAT").toDouble(), mem->value(i, "BAKIYE").toDouble()});
        return rows;
    }

    static void expectRows(const std::vector<Row>& got, const std::vector<Row>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].fis, want[i].fis);
            EXPECT_EQ(got[i].tarih, want[i].tarih);
            EXPECT_EQ(got[i].aciklama, want[i].aciklama);
            // The running sums of doubles, far within a cent.
            EXPECT_NEAR(got[i].satis, want[i].satis, 1e-9);
            EXPECT_NEAR(got[i].tahsilat, want[i].tahsilat, 1e-9);
            EXPECT_NEAR(got[i].bakiye, want[i].bakiye, 1e-9);
        }
    }

    static void release(QWidget* button, Qt::MouseButton which)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), which, which,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    }

    int m = 0, k = 0, e1 = 0, e2 = 0, f1 = 0, f2 = 0, l1 = 0, r1 = 0, c1 = 0, c2 = 0, c3 = 0, a1 = 0;
};

TEST_F(Statement, ProcedureGivesEveryDocumentOfTheOwnerInDateOrderWithItsKind)
{
    struct Case {
        const char* owner;
        QVariant musteri, ekHesap, komisyoncu;
        std::vector<Row> want;   // kind, document, date, text, sale, collection
    };
    const std::vector<Case> cases = {
        {"sub-account", {}, e1, {},
         {{1, f1, d1, "Satış Fişi", 150, 0, 0}, {3, c1, d1, "Tahsilat (Nakit)", 0, 40, 0},
          {4, c2, d2, "Komisyoncu Tahsilatı", 0, 25, 0}, {5, r1, d2, "İade Fişi", 30, 50, 0}}},
        {"customer", m, {}, {},
         {{1, f1, d1, "Satış Fişi", 150, 0, 0}, {3, c1, d1, "Tahsilat (Nakit)", 0, 40, 0},
          {2, f2, d2, "Peşin Satış Fişi", 60, 0, 0}, {3, c3, d2, "Tahsilat (Nakit)", 0, 60, 0},
          {4, c2, d2, "Komisyoncu Tahsilatı", 0, 25, 0}, {5, r1, d2, "İade Fişi", 30, 50, 0}}},
        {"agent", {}, {}, k,
         {{1, f1, d1, "Satış Fişi", 150, 0, 0}, {3, c1, d1, "Tahsilat (Nakit)", 0, 40, 0},
          {5, r1, d2, "İade Fişi", 0, 20, 0}, {6, a1, d2, "Komisyoncu Tahsilatı (Nakit)", 0, 25, 0}}},
        {"nobody", 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, "SELECT * FROM PROC_MEK_DOKUM(:M, :E, :K)");
        q.bind("M", c.musteri).bind("E", c.ekHesap).bind("K", c.komisyoncu);
        std::vector<Row> got;
        for (q.exec(); !q.eof(); q.next())
            got.push_back({int(q.asInt("ISLEM_TUR")), int(q.asInt("ISLEM_FIS")), q.asDate("ISLEM_TARIH"),
                           q.asString("ACIKLAMA"), q.asDouble("SATIS_TOPLAM"), q.asDouble("TAHSILAT_TOPLAM"), 0});
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].tur, c.want[i].tur);
            EXPECT_EQ(got[i].fis, c.want[i].fis);
            EXPECT_EQ(got[i].tarih, c.want[i].tarih);
            EXPECT_EQ(got[i].aciklama, c.want[i].aciklama);
            EXPECT_DOUBLE_EQ(got[i].satis, c.want[i].satis);
            EXPECT_DOUBLE_EQ(got[i].tahsilat, c.want[i].tahsilat);
        }
    }
}

TEST_F(Statement, WindowShowsCaptionHeadingsAndRunningBalancePerOwner)
{
    auto* w = open(m, 0, 0);
    EXPECT_EQ(w->windowTitle(), " MÜŞTERİ Genel Hesap Dökümü ");
    EXPECT_EQ(w->Baslik1, "Musteri No : 501 ADI :Ali Veli");
    EXPECT_EQ(w->Baslik2, "");
    expectRows(rowsOf(*w), {{0, f1, d1, "Satış Fişi", 150, 0, 150}, {0, c1, d1, "Tahsilat (Nakit)", 0, 40, 110},
                            {0, f2, d2, "Peşin Satış Fişi", 60, 0, 170}, {0, c3, d2, "Tahsilat (Nakit)", 0, 60, 110},
                            {0, c2, d2, "Komisyoncu Tahsilatı", 0, 25, 85}, {0, r1, d2, "İade Fişi", 30, 50, 65}});
    EXPECT_DOUBLE_EQ(w->SatisToplam, 240);
    EXPECT_DOUBLE_EQ(w->TahsilatToplam, 175);
    EXPECT_DOUBLE_EQ(w->Bakiye, 65);
    // Odd record numbers (the first row, the third, ...) are coloured.
    EXPECT_EQ(w->MEMDOKUM->data(w->MEMDOKUM->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(254, 138, 10));
    EXPECT_NE(w->MEMDOKUM->data(w->MEMDOKUM->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(254, 138, 10));
    // At the window's own size the date column holds its dates and "Bakiye" is in view.
    {
        QHeaderView* header = w->RxDBGrid1->horizontalHeader();
        const QFontMetrics fm = w->RxDBGrid1->fontMetrics();
        const int tarih = w->RxDBGrid1->columnOf("TARIH");
        EXPECT_GE(header->sectionSize(tarih), fm.horizontalAdvance("10.03.2026") + 6);
        for (const char* field : {"FIS_NO", "TARIH", "SATIS", "TAHSILAT", "BAKIYE"}) {
            const int c = w->RxDBGrid1->columnOf(field);
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), w->RxDBGrid1->viewport()->width())
                << field;
            EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(w->RxDBGrid1->columns()[c].title) + 6) << field;
        }
    }

    // A second statement, of the sub-account, beside the first.
    auto* s = open(0, e1, 0);
    EXPECT_EQ(records::Form_MST_EKH_KOM, s);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(s->windowTitle(), " EK HESAP Genel Hesap Dökümü ");
    EXPECT_EQ(s->Baslik1, "Musteri No : 501 ADI :Ali Veli");
    EXPECT_EQ(s->Baslik2, "Ortak : Hasan URUN :DOMATES");
    expectRows(rowsOf(*s), {{0, f1, d1, "Satış Fişi", 150, 0, 150}, {0, c1, d1, "Tahsilat (Nakit)", 0, 40, 110},
                            {0, c2, d2, "Komisyoncu Tahsilatı", 0, 25, 85}, {0, r1, d2, "İade Fişi", 30, 50, 65}});

    auto* a = open(0, 0, k);
    EXPECT_EQ(a->windowTitle(), " KOMİSYONCU Genel Hesap Dökümü ");
    EXPECT_EQ(a->Baslik1, "");
    EXPECT_EQ(a->Baslik2, "");
    expectRows(rowsOf(*a), {{0, f1, d1, "Satış Fişi", 150, 0, 150}, {0, c1, d1, "Tahsilat (Nakit)", 0, 40, 110},
                            {0, r1, d2, "İade Fişi", 0, 20, 90},
                            {0, a1, d2, "Komisyoncu Tahsilatı (Nakit)", 0, 25, 65}});

    // Esc closes the window and clears the reference to it.
    for (records::TForm_MST_EKH_KOM* window : {a, s}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->RxDBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(records::Form_MST_EKH_KOM.isNull());
}

// Veli's slip F3 printed at 77,29 a month ago and collected exactly that
// day; today the line is revalued to 77,56 (the revaluation's own write)
// and 1,50 interest is charged on it (written straight to the line, as any
// writer may).  The statement shows the slip as it was made and each change
// on the day it was made, so the balance reads 0,00 from the collection
// until today; the end balance is the sub-account's.  A slip F4 sold and
// corrected today shows once, as corrected; a line's changes go with it.
//   sold  F3 Satış Fişi                77,29           77,29
//   sold  C4 Tahsilat (Nakit)                  77,29    0,00
//   today F3 Satış Fişi Düzeltmesi      0,27            0,27
//   today F3 Vade Farkı                 1,50            1,77
//   today F4 Satış Fişi                12,00           13,77
TEST_F(Statement, ALaterChangeOfASaleShowsOnTheDayItWasMade)
{
    const QDate today = QDate::currentDate(), sold = today.addDays(-31);
    const int e3 = subAccount(k, "Veli");
    const int f3 = slip(e3, k, sold);
    const int l3 = line(f3, e3, k, sold, 77.29, 0);
    books::set(db, "SATISKALEM", l3, {{"MALRECORDNO", books::goods(db, {{"ADI", "GÜBRE"}})}});
    const int c4 = collection(e3, k, 3, 1, 77.29, sold);
    collections::RevaluationLines revalued;
    revalued.setLines(collections::readRevaluationLines(dm->ReadTransaction(), e3));
    ASSERT_EQ(revalued.count(), 1);
    ASSERT_EQ(revalued.setPrice(0, 77.56), collections::PriceStep::Changed);
    ASSERT_TRUE(collections::writeRevaluation(dm->IBDatabase_ZELP, revalued).written());
    books::set(db, "SATISKALEM", l3, {{"VADEFARKITOPLAMI", 1.5}, {"TOPLAM", 77.56 + 1.5}});
    const int f4 = slip(e3, k, today);
    const int l4 = line(f4, e3, k, today, 10, 0);
    books::set(db, "SATISKALEM", l4, {{"FIYAT", 12.0}, {"TOPLAM", 12.0}});

    auto* s = open(0, e3, 0);
    expectRows(rowsOf(*s), {{0, f3, sold, "Satış Fişi", 77.29, 0, 77.29},
                            {0, c4, sold, "Tahsilat (Nakit)", 0, 77.29, 0},
                            {0, f3, today, "Satış Fişi Düzeltmesi", 0.27, 0, 0.27},
                            {0, f3, today, "Vade Farkı", 1.5, 0, 1.77},
                            {0, f4, today, "Satış Fişi", 12, 0, 13.77}});
    EXPECT_NEAR(s->Bakiye,
                db.scalar(QStringLiteral("SELECT BAKIYE FROM PRCDREKHESAPGENELBILGILER(%1)").arg(e3)).toDouble(), 1e-9);

    // The customer's and the agent's statements show the same rows of F3.
    for (const auto& [owner, musteri, komisyoncu] : {std::tuple{"customer", m, 0}, std::tuple{"agent", 0, k}}) {
        SCOPED_TRACE(owner);
        auto* w = open(musteri, 0, komisyoncu);
        std::vector<Row> f3Rows;
        for (const Row& r : rowsOf(*w))
            if (r.fis == f3 && (r.aciklama.startsWith("Satış Fişi") || r.aciklama == "Vade Farkı"))
                f3Rows.push_back(r);
        ASSERT_EQ(f3Rows.size(), 3u);
        EXPECT_EQ(f3Rows[0].tarih, sold);
        EXPECT_DOUBLE_EQ(f3Rows[0].satis, 77.29);
        EXPECT_EQ(f3Rows[1].aciklama, "Satış Fişi Düzeltmesi");
        EXPECT_EQ(f3Rows[1].tarih, today);
        EXPECT_DOUBLE_EQ(f3Rows[1].satis, 0.27);
        EXPECT_EQ(f3Rows[2].aciklama, "Vade Farkı");
        EXPECT_DOUBLE_EQ(f3Rows[2].satis, 1.5);
    }

    // A line deleted takes its changes with it.
    db.exec(QStringLiteral("DELETE FROM SATISKALEM WHERE RECORD_NO = %1").arg(l3));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SATISKALEMDEGISIKLIK WHERE SATISKALEMRECORDNO = %1")
                            .arg(l3))
                  .toInt(),
              0);
}

TEST_F(Statement, PrintGoesToTheTargetOnLeftReleaseAndPreviewOnRight)
{
    testsupport::TempDir out;
    platform::report::PdfTarget pdf(out.path(), "dokum");
    int previews = 0;
    auto* w = open(m, 0, 0);
    w->setPrintTarget(&pdf);
    w->setPreviewer([&](const platform::report::RenderedReport& r) {
        ++previews;
        EXPECT_EQ(r.page.font.family, "Tahoma");
    });

    release(w->BitBtn_Yazdir, Qt::MiddleButton);
    release(w->BitBtn_Yazdir, Qt::RightButton);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(pdf.jobs().empty());
    release(w->BitBtn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    EXPECT_EQ(previews, 1);

    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"ÖRNEK TARIM", "MERKEZ", "Musteri No : 501 ADI :Ali Veli", "Sayfa No:",
                             "MÜŞTERİ Genel Hesap Dökümü", "No", "Açıklama", "SATIŞ", "TAHSILAT", "BAKIYE",
                             "01.03.2026", "Peşin Satış Fişi", "Komisyoncu Tahsilatı", "İade Fişi", "Toplamlar",
                             "240,00", "175,00", "65,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Sayfa No:\\s+1"))) << text.toStdString();
    // The last row's balance is the printed balance total.
    EXPECT_EQ(text.count("65,00"), 2) << text.toStdString();
}

TEST_F(Statement, NoOwnerGivesAnEmptyStatementPrintingThreeZeroTotals)
{
    testsupport::TempDir out;
    platform::report::PdfTarget pdf(out.path(), "bos");
    auto* w = open(0, 0, 0);
    w->setPrintTarget(&pdf);
    EXPECT_EQ(w->MEMDOKUM->rowCount(), 0);
    w->PrintHesapDokumu(1);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    EXPECT_TRUE(text.contains(QRegularExpression("Toplamlar\\s+:\\s+0,00\\s+0,00\\s+0,00"))) << text.toStdString();
}

}  // namespace
