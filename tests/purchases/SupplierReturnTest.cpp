// The return invoice to a supplier: the line arithmetic, the save's checks,
// and the write on a real database: header, lines, the code-131 account
// movement, the draws on the purchase lines, the supplier's balance, the
// goods leaving the warehouse and every list reading stock, all undone by
// deleteSalesInvoice; a failed save leaves nothing.  Its window: the supplier's header, a line entered by keys, a
// failed check that keeps the window, the save that writes and closes.
#include "SalesTest.h"
#include "SupplierReturnBooks.h"

#include "documents/Inputs.h"
#include "documents/engine/WriteChecks.h"
#include "platform/ui/LineGrid.h"
#include "documents/GoodsReads.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "purchases/Unit_FaturaliIade.h"
#include "purchases/engine/PurchaseSave.h"
#include "purchases/engine/SupplierReturn.h"
#include "purchases/engine/WarehouseLists.h"
#include "reports/engine/BatchLists.h"
#include "reports/engine/VatReport.h"
#include "sales/engine/SalesInvoice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

using namespace purchases;
using platform::ui::MessageResponder;

namespace {

documents::GoodsItem goodsOf(int recordNo, double kdv)
{
    documents::GoodsItem g;
    g.RECORD_NO = recordNo;
    g.ID = QStringLiteral("M1");
    g.ADI = QStringLiteral("GÜBRE");
    g.BARKOD = QStringLiteral("869");
    g.KDVORANI = kdv;
    return g;
}

}  // namespace

TEST(SupplierReturnLines, AmountsVatRepriceAndCells)
{
    ReturnInvoiceLines lines{};
    setReturnGoods(lines[1], goodsOf(7, 18));
    setReturnQuantity(lines[1], 3);
    setReturnPrice(lines[1], 10);
    EXPECT_DOUBLE_EQ(lines[1].tutar, 30);
    EXPECT_DOUBLE_EQ(lines[1].kdvliFiyat, 11.8);
    // A quantity or price not above 0 keeps the old one.
    setReturnQuantity(lines[1], 0);
    setReturnPrice(lines[1], -4);
    EXPECT_DOUBLE_EQ(lines[1].adet, 3);
    EXPECT_DOUBLE_EQ(lines[1].fiyat, 10);
    // The amount to the cent, the VAT line by line, half to even.
    setReturnGoods(lines[2], goodsOf(8, 8));
    setReturnQuantity(lines[2], 1.5);
    setReturnPrice(lines[2], 0.4375);   // 0.65625 -> 0.66; VAT 0.66 x 8 = 5.28 -> 0.05
    EXPECT_DOUBLE_EQ(lines[2].tutar, 0.66);
    ReturnTotals t = returnTotals(lines);
    EXPECT_DOUBLE_EQ(t.toplam, 30.66);
    EXPECT_DOUBLE_EQ(t.kdv, 5.45);
    EXPECT_DOUBLE_EQ(t.genelToplam, 36.11);

    // Tax data typed afterwards: the price again from the VAT-inclusive one,
    // to the cent, and the amount unrounded.
    setReturnPrice(lines[1], 10.123);   // 11.94514 with VAT
    repriceReturnLines(lines);
    EXPECT_DOUBLE_EQ(lines[1].fiyat, 10.12);
    EXPECT_DOUBLE_EQ(lines[1].tutar, 3 * 10.12);
    EXPECT_DOUBLE_EQ(lines[2].fiyat, 0.44);
    EXPECT_DOUBLE_EQ(lines[2].tutar, 1.5 * 0.44);

    const auto cells = returnLineCells(lines[1]);
    EXPECT_EQ(cells[0], QStringLiteral("869"));
    EXPECT_EQ(cells[2], QStringLiteral("GÜBRE                   "));
    EXPECT_EQ(cells[3], QStringLiteral("      3"));
    EXPECT_EQ(cells[4], QStringLiteral(" 18"));
    EXPECT_EQ(cells[5].trimmed(), QStringLiteral("10,12"));
    EXPECT_EQ(cells[6].trimmed(), QStringLiteral("30,36"));
    EXPECT_EQ(cells[6].size(), 20);
    EXPECT_EQ(returnLineCells(lines[3]), (std::array<QString, 7>{}));
}

class SupplierReturnDbTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        const supplier_return_books::Supplier s = supplier_return_books::supplier(db);
        firma = s.firma;
        cari = s.cari;
        // What the dealer owes the supplier for an earlier purchase.
        books::movement(db, {{"RECORD_CODE", 65}, {"INSERTDATE", QDate(2026, 3, 1)}, {"ALACAKLICARIRECORDNO", cari},
                             {"REFERANS2RECORDNO", firma}, {"ISLEMTARIHI", QDate(2026, 3, 1)}, {"MEBLAG", 100.0},
                             {"DEVIRKODU", 0}});
        mal = goods({.adi = "GÜBRE", .barkod = "869001"});
        // Two purchase lines with 2 and 5 free, the first expiring first.
        b = purchase(mal, "B", 5, {2025, 1, 1}, {2027, 1, 1});
        a = purchase(mal, "A", 5, {2025, 1, 1}, {2026, 6, 1});
        books::set(db, "ALISKALEM", a, {{"FATURALANANMIKTAR", 3.0}});
        books::set(db, "ALISKALEM", b, {{"FATURALANANMIKTAR", 0.0}});
    }

    void TearDown() override
    {
        documents::setSatisFaturasiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    // The window for the supplier, shown and active.
    bool openWindow()
    {
        w = static_cast<TForm_FaturaliIade*>(makeFaturaliIade({firma}));
        w->show();
        w->activateWindow();
        grid = w->SG_SATISKALEM;
        return QTest::qWaitForWindowActive(w);
    }
    std::pair<int, int> cursor() const { return {grid->currentLine(), grid->currentCol()}; }
    // Types the text into the current cell's editor and Enter.
    void type(const QString& text)
    {
        QTest::keyClick(grid, text.at(0).toLatin1());
        ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
        grid->setEditorText(text);
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }

    double scalar(const char* sql) { return db.scalar(QString::fromUtf8(sql)).toDouble(); }
    double scalar(const QString& sql) { return db.scalar(sql).toDouble(); }
    double invoiced(int alisKalem)
    {
        return scalar(QStringLiteral("SELECT FATURALANANMIKTAR FROM ALISKALEM WHERE RECORD_NO = %1").arg(alisKalem));
    }
    double stock() { return scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 0)").arg(mal)); }
    ReturnSupplier supplier()
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        const auto s = readReturnSupplier(tr, firma);
        EXPECT_TRUE(s.has_value());
        return s.value_or(ReturnSupplier{});
    }

    SupplierReturnHeader header(int seri) const
    {
        SupplierReturnHeader h = supplier_return_books::header(firma, seri, QDate(2026, 3, 10));
        h.aciklama = QStringLiteral("Kırık çuval");
        return h;
    }
    ReturnInvoiceLines lines(double adet)
    {
        ReturnInvoiceLines l{};
        documents::GoodsItem g;
        {
            platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
            g = documents::findGoods(tr, QStringLiteral("RECORD_NO"), QString::number(mal)).value();
        }
        setReturnGoods(l[1], g);
        setReturnQuantity(l[1], adet);
        setReturnPrice(l[1], 10);
        return l;
    }
    documents::InvoiceContext context() const
    {
        return {QStringLiteral("İADECİ"), QStringLiteral("MERKEZ"), QDate(2026, 3, 11), QDateTime::currentDateTime()};
    }

    int firma = 0, cari = 0, mal = 0, a = 0, b = 0;
    QPointer<TForm_FaturaliIade> w;
    platform::ui::LineGrid* grid = nullptr;
};

TEST_F(SupplierReturnDbTest, WritesTheInvoiceAccountAndDrawsAndDeleteUndoesThem)
{
    EXPECT_EQ(supplierBalanceText(supplier()), QStringLiteral("(A) 100,00"));
    const double stockBefore = stock();
    const int movesBefore = int(scalar("SELECT COUNT(*) FROM DEPOISLEM"));

    const data::Outcome r = writeSupplierReturn(db.connection(), header(41), lines(3), context());
    ASSERT_TRUE(r.written());
    const QString inv = QStringLiteral(" FROM SATISFATURA WHERE RECORD_NO = %1").arg(r.key);
    EXPECT_EQ(scalar("SELECT RECORD_CODE" + inv), 5);
    EXPECT_EQ(scalar("SELECT MUSTERIRECORDNO" + inv), firma);
    EXPECT_EQ(scalar("SELECT FATURASERINO" + inv), 41);
    EXPECT_DOUBLE_EQ(scalar("SELECT TOPLAM" + inv), 30);
    EXPECT_DOUBLE_EQ(scalar("SELECT TOPLAMKDV" + inv), 5.4);
    EXPECT_DOUBLE_EQ(scalar("SELECT GENELTOPLAM" + inv), 35.4);
    EXPECT_EQ(db.scalar("SELECT MUSTERIILCE" + inv).toString(), QStringLiteral(" "));
    EXPECT_EQ(db.scalar("SELECT MUSTERIVERGIDAIRESI" + inv).toString(), QStringLiteral("KALEKAPI"));
    EXPECT_EQ(db.scalar("SELECT USERADI" + inv).toString(), QStringLiteral("İADECİ"));

    const QString line = QStringLiteral(" FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1").arg(r.key);
    EXPECT_EQ(scalar("SELECT COUNT(*)" + line + " AND RECORD_CODE = 5 AND ADET = 3 AND FIYAT = 10 AND TOPLAM = 30"
                     " AND KDVORANI = 18 AND KALEM_ADI = 'GÜBRE'"),
              1);

    const QString movement = QStringLiteral(" FROM CARIISLEM WHERE RECORD_CODE = 131 AND REFERANS1RECORDNO = %1"
                                            " AND REFERANS2RECORDNO = %2 AND BORCLUCARIRECORDNO = %3"
                                            " AND ALACAKLICARIRECORDNO = 0 AND EVRAK = '41'"
                                            " AND ACIKLAMA = 'Firmaya İade Faturası' AND ISLEMTARIHI = '2026-03-10'")
                                 .arg(r.key)
                                 .arg(firma)
                                 .arg(cari);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(MEBLAG)" + movement), 35.4);
    // The balance owed to the supplier falls by the grand total.
    EXPECT_EQ(supplierBalanceText(supplier()), QStringLiteral("(A) 64,60"));

    // 2 from the line that expires first, 1 from the next, each recorded.
    EXPECT_DOUBLE_EQ(invoiced(a), 5);
    EXPECT_DOUBLE_EQ(invoiced(b), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ALISSATISKALEM WHERE RECORD_CODE = 5 AND"
                                    " ((ALISKALEMRECORDNO = %1 AND ADET = 2 AND SARZNUMARASI = 'A') OR"
                                    " (ALISKALEMRECORDNO = %2 AND ADET = 1 AND SARZNUMARASI = 'B'))")
                         .arg(a)
                         .arg(b)),
              2);
    // The goods leave the default warehouse: one out-movement for the line.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEPOISLEM"), movesBefore + 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 90 AND GIRISCIKIS = 2"
                                    " AND DEPORECORDNO = 1 AND MALRECORDNO = %1 AND ADET = 3"
                                    " AND ISLEMTARIHI = '2026-03-10' AND REFERANSRECORDNO = %2")
                         .arg(mal)
                         .arg(scalar("SELECT RECORD_NO" + line))),
              1);
    EXPECT_DOUBLE_EQ(stock(), stockBefore - 3);

    // The delete gives everything back.
    sales::ShownInvoice shown;
    shown.recordNo = r.key;
    shown.stamp = db.scalar("SELECT RECORD_DATETIME" + inv).toDateTime();
    shown.lines.emplace_back(int(scalar("SELECT RECORD_NO" + line)),
                             db.scalar("SELECT RECORD_DATETIME" + line).toDateTime());
    ASSERT_TRUE(deleteSalesInvoice(db.connection(), shown).written());
    EXPECT_DOUBLE_EQ(invoiced(a), 3);
    EXPECT_DOUBLE_EQ(invoiced(b), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 131"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SATISFATURA"), 0);
    EXPECT_EQ(supplierBalanceText(supplier()), QStringLiteral("(A) 100,00"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM DEPOISLEM"), movesBefore);
    EXPECT_DOUBLE_EQ(stock(), stockBefore);
}

// Bought 5 + 5 into the warehouse, 3 sent back: every list that reads the
// stock shows 7 (the warehouse's list, the sale's "Genel Stok" and that of
// the warehouse, the goods' batches) and names the movement; a warehouse
// that is not there keeps the return from being saved.
TEST_F(SupplierReturnDbTest, GoodsSentBackLeaveTheStockInEveryList)
{
    const int bought = books::purchaseInvoice(db, {{"FIRMARECORDNO", firma}});
    for (int line : {a, b}) {
        books::set(db, "ALISKALEM", line, {{"ALISFATURARECORDNO", bought}});
        books::stockMovement(db, {{"RECORD_CODE", 3}, {"GIRISCIKIS", 1}, {"REFERANSRECORDNO", line},
                                  {"DEPORECORDNO", 1}, {"MALRECORDNO", mal}, {"ADET", 5.0}});
    }
    SupplierReturnHeader h = header(41);
    h.depo = 99;
    const data::Outcome noWarehouse = writeSupplierReturn(db.connection(), h, lines(3), context());
    ASSERT_TRUE(noWarehouse.check);
    EXPECT_EQ(noWarehouse.check->text, documents::kDepoBulunamadi);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SATISFATURA"), 0);

    const data::Outcome r = writeSupplierReturn(db.connection(), header(41), lines(3), context());
    ASSERT_TRUE(r.written());
    const auto column = [&](const lists::ListStatement& st, const QString& name, const QString& where) {
        QStringList out;
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        platform::db::Query q(tr, QStringLiteral("SELECT * FROM (") + st.textWithoutOrder() + QStringLiteral(") X ")
                                      + where);
        st.bindTo(q);
        for (q.exec(); !q.eof(); q.next())
            out << QString::number(q.asDouble(name));
        return out.join(' ');
    };
    EXPECT_EQ(column(warehouseStockStatement(1, false), "STOK", QStringLiteral("WHERE KAYIT_NO = %1").arg(mal)), "7");
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        EXPECT_DOUBLE_EQ(documents::goodsStock(tr, mal, 0), 7);
        EXPECT_DOUBLE_EQ(documents::goodsStock(tr, mal, 1), 7);
        const auto moves = readWarehouseMovements(tr, 1, mal, MovementKinds{});
        ASSERT_EQ(moves.size(), 3u);
        const auto sent = std::find_if(moves.begin(), moves.end(), [](const WarehouseMovement& m) {
            return m.islem == QStringLiteral("MAL İADE İŞLEMİ ");
        });
        ASSERT_NE(sent, moves.end());
        EXPECT_EQ(sent->cariAdi, "TOHUMCU AŞ");
        EXPECT_EQ(sent->evrakNo, 41);
        EXPECT_EQ(sent->cikan.toDouble(), 3);
        EXPECT_EQ(sent->user, "İADECİ");
    }
    // The batches: A (expiring first) gave 2 back, B 1.
    ASSERT_LT(b, a);
    EXPECT_EQ(column(reports::batchPurchasesStatement(mal), "KALAN", "ORDER BY KALEMNO"), "4 3");
}

// The same six lines bought and given back on a return invoice: both books
// each line's VAT to the cent (10,80 at 18 % is 1,94, not 1,944), so the
// supplier's balance comes back to what it was, and the VAT report reads the
// purchase's VAT and the return's alike.
TEST_F(SupplierReturnDbTest, APurchaseAndTheReturnOfItsLinesLeaveTheSupplierAsBefore)
{
    documents::GoodsItem g;
    {
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        g = documents::findGoods(tr, QStringLiteral("RECORD_NO"), QString::number(mal)).value();
    }
    PurchaseLines bought(Track::Invoiced);
    ReturnInvoiceLines given{};
    for (int n = 1; n <= 6; ++n) {
        LineValues goods;
        goods.goods = g;
        bought.SetLineValues(n, goods, QDate(2026, 3, 9));
        LineValues v;
        v.adet = 1;
        v.fiyat = 10.8;
        bought.SetLineValues(n, v, QDate(2026, 3, 9));
        setReturnGoods(given[size_t(n)], g);
        setReturnQuantity(given[size_t(n)], 1);
        setReturnPrice(given[size_t(n)], 10.8);
    }
    PurchaseHeader h;
    h.firma = firma;
    h.firmaCari = cari;
    h.faturaTarihi = QDate(2026, 3, 9);
    h.faturaNo = QStringLiteral("900");
    const data::Outcome p = writePurchase(db.connection(), Track::Invoiced, h, bought, {"ALICI", "MERKEZ", 1});
    ASSERT_TRUE(p.written());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KDV FROM ALISFATURA WHERE RECORD_NO = %1").arg(p.key)), 11.64);
    EXPECT_EQ(supplierBalanceText(supplier()), QStringLiteral("(A) 176,44"));

    const data::Outcome r = writeSupplierReturn(db.connection(), header(42), given, context());
    ASSERT_TRUE(r.written());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TOPLAMKDV FROM SATISFATURA WHERE RECORD_NO = %1").arg(r.key)), 11.64);
    EXPECT_EQ(supplierBalanceText(supplier()), QStringLiteral("(A) 100,00"));

    const reports::KdvRaporu vat =
        reports::readKdvRaporu(dm->ReadTransaction(), QDate(2026, 3, 9), QDate(2026, 3, 10), 0, false);
    ASSERT_EQ(vat.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(vat.rows[0].AlisKDV, 11.64);
    EXPECT_DOUBLE_EQ(vat.rows[0].SatisKDV, 11.64);
    EXPECT_DOUBLE_EQ(vat.rows[0].FarkKDV, 0);
}

TEST_F(SupplierReturnDbTest, QuantityBeyondThePurchasesStaysUndrawn)
{
    const data::Outcome r = writeSupplierReturn(db.connection(), header(41), lines(10), context());
    ASSERT_TRUE(r.written());
    EXPECT_DOUBLE_EQ(invoiced(a), 5);
    EXPECT_DOUBLE_EQ(invoiced(b), 5);
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(ADET) FROM ALISSATISKALEM WHERE RECORD_CODE = 5"), 7);
}

TEST_F(SupplierReturnDbTest, FailedSaveLeavesNothing)
{
    const auto nothingWritten = [this] {
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM SATISFATURA"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM SATISFATURAKALEM"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 131"), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ALISSATISKALEM"), 0);
        EXPECT_DOUBLE_EQ(invoiced(a), 3);
    };
    // A purchase line another user holds: the draw fails after the header
    // and the account movement were written.
    {
        platform::db::Transaction other(db.connection(), platform::db::TransactionParams::noWait());
        platform::db::Query q(other, QStringLiteral("UPDATE ALISKALEM SET USERADI = 'X' WHERE RECORD_NO = %1").arg(b));
        q.execute();
        const data::Outcome r = writeSupplierReturn(db.connection(), header(41), lines(3), context());
        EXPECT_FALSE(r.written());
        ASSERT_TRUE(r.error.has_value());
        EXPECT_TRUE(r.error->isLockConflict());
        other.rollback();
    }
    nothingWritten();

    // The supplier without its account.
    books::set(db, "CARI", cari, {{"RECORD_CODE", 0}});
    const data::Outcome noAccount = writeSupplierReturn(db.connection(), header(41), lines(3), context());
    EXPECT_FALSE(noAccount.written());
    ASSERT_TRUE(noAccount.check);
    EXPECT_EQ(noAccount.check->text, documents::kFirmaCariYok);
    nothingWritten();
}

TEST_F(SupplierReturnDbTest, ChecksInTheirOrder)
{
    const QDateTime now(QDate(2026, 3, 12), QTime(12, 0));
    ASSERT_TRUE(writeSupplierReturn(db.connection(), header(41), lines(1), context()).written());
    const ReturnInvoiceLines good = lines(3);
    ReturnInvoiceLines noQuantity = good;
    noQuantity[2] = noQuantity[1];
    noQuantity[2].adet = 0;
    const ReturnInvoiceLines empty{};
    ReturnInvoiceLines noPrice = good;
    noPrice[1].fiyat = 0;
    ReturnInvoiceLines onlyLineNoPrice = lines(1);
    onlyLineNoPrice[1].fiyat = 0;
    onlyLineNoPrice[1].tutar = 0;

    struct Case {
        const char* what;
        std::function<void(SupplierReturnHeader&)> change;
        const ReturnInvoiceLines* lines;
        std::vector<std::pair<QString, QString>> expected;
        bool dateCheck = true;
    };
    const auto none = [](SupplierReturnHeader&) {};
    const std::vector<Case> cases = {
        {"valid", none, &good, {}},
        {"no lines", none, &empty, {{documents::kKalemYokFatura, documents::kInputGrid}}},
        {"serial 0", [](auto& h) { h.seriNo = 0; }, &good, {{documents::kSeriNoYok, documents::kInputGrid}}},
        {"future", [](auto& h) { h.faturaTarihi = {2026, 3, 13}; }, &good, {{documents::kTarihIleride, documents::kInputSlipDate}}},
        {"no date", [](auto& h) { h.faturaTarihi = {}; }, &good, {{purchases::kIadeTarihYok, documents::kInputSlipDate}}},
        {"before zero", [](auto& h) { h.faturaTarihi = {1899, 1, 1}; }, &good, {{kTarihCokKucuk, documents::kInputSlipDate}}},
        {"before newest", [](auto& h) { h.faturaTarihi = {2026, 3, 9}; }, &good, {{documents::kTarihGeride, documents::kInputSlipDate}}},
        {"before newest, no check", [](auto& h) { h.faturaTarihi = {2026, 3, 9}; }, &good, {}, false},
        {"name", [](auto& h) { h.adi.clear(); }, &good, {{kFirmaAdiGerekli, documents::kInputName}}},
        {"address", [](auto& h) { h.adres.clear(); }, &good, {{kFirmaAdresiGerekli, documents::kInputAddress}}},
        {"city", [](auto& h) { h.sehir.clear(); }, &good, {{kFirmaSehriGerekli, documents::kInputCity}}},
        {"tax office", [](auto& h) { h.vergiDairesi.clear(); }, &good,
         {{kFirmaVergiDairesiYok, documents::kInputTaxOffice}}},
        {"tax number", [](auto& h) { h.vergiNo.clear(); }, &good, {{kFirmaVergiNoYok, documents::kInputTaxNumber}}},
        {"taken serial ends the checks", [](auto& h) { h.seriNo = 41; }, &noQuantity,
         {{documents::kSeriNoMevcut, documents::kInputSerial}}},
        // A header message and then a line message in one attempt.
        {"name and quantity", [](auto& h) { h.adi.clear(); }, &noQuantity,
         {{kFirmaAdiGerekli, documents::kInputName}, {documents::kAdetSifir, documents::kInputQuantity}}},
        {"price", none, &noPrice, {{documents::kFiyatSifir, documents::kInputPrice}}},
        // The only line at price 0 leaves the total at 0: told by its line alone.
        {"only line without price", none, &onlyLineNoPrice, {{documents::kFiyatSifir, documents::kInputPrice}}},
    };
    platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
    for (const Case& c : cases) {
        SupplierReturnHeader h = header(42);
        c.change(h);
        documents::InvoiceCheckSettings settings;
        settings.dateCheck = c.dateCheck;
        settings.newest = documents::newestInvoiceByDate(tr);
        const auto checks = validateSupplierReturn(tr, h, *c.lines, settings, now);
        ASSERT_EQ(checks.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < checks.size(); ++i) {
            EXPECT_EQ(checks[i].text, c.expected[i].first) << c.what;
            EXPECT_EQ(checks[i].input, c.expected[i].second) << c.what;
        }
    }
    EXPECT_EQ(validateSupplierReturn(tr, header(42), noQuantity, {}, now).at(0).line, 2);
}

TEST_F(SupplierReturnDbTest, WindowEntersALineByKeysAndSaves)
{
    MessageResponder boxes;
    ASSERT_TRUE(openWindow());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Firmaya İade Faturası"));
    EXPECT_EQ(grid->lineCount(), 47);
    EXPECT_EQ(grid->columnCount(), 8);
    // The supplier's header, its balance owed, the first serial.
    EXPECT_EQ(w->Edit_Adi->text(), QStringLiteral("TOHUMCU AŞ"));
    EXPECT_EQ(w->Edit_VDaire->text(), QStringLiteral("KALEKAPI"));
    EXPECT_EQ(w->ST_KODU->text(), QStringLiteral("F7"));
    EXPECT_EQ(w->ST_MstrFatTop->text(), QStringLiteral("(A) 100,00"));
    EXPECT_EQ(w->ST_MstrFatTop->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(w->ST_SonFatTarihi->text(), QStringLiteral("İlk Fatura"));
    EXPECT_EQ(w->Edit_FaturaNo->text(), QStringLiteral("0"));

    // Enter in the note opens the first line's barcode.
    w->Edit_Aciklama->setFocus();
    QTest::keyClick(w->Edit_Aciklama, Qt::Key_Return);
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(cursor(), std::make_pair(1, int(TForm_FaturaliIade::ColBarkod)));
    grid->setEditorText(QStringLiteral("869001"));
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    EXPECT_EQ(w->lines()[1].goods.RECORD_NO, mal);
    EXPECT_EQ(cursor(), std::make_pair(1, int(TForm_FaturaliIade::ColAdet)));
    EXPECT_EQ(w->ST_Stok->text(), QStringLiteral("10"));
    type(QStringLiteral("3"));
    EXPECT_EQ(cursor(), std::make_pair(1, int(TForm_FaturaliIade::ColFiyat)));
    type(QStringLiteral("10"));
    EXPECT_EQ(cursor(), std::make_pair(2, int(TForm_FaturaliIade::ColBarkod)));
    // The price takes only a line with goods: the empty line 2 beeps.
    grid->moveTo(2, TForm_FaturaliIade::ColFiyat);
    const int beeps = grid->beepCount();
    QTest::keyClick(grid, '5');
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_EQ(grid->beepCount(), beeps + 1);
    EXPECT_EQ(grid->cellText(1, TForm_FaturaliIade::ColTutar).trimmed(), QStringLiteral("30,00"));
    EXPECT_EQ(w->ST_KDVToplam->text(), QStringLiteral("5,40"));
    EXPECT_EQ(w->ST_GenelToplam->text(), QStringLiteral("35,40"));
    EXPECT_TRUE(boxes.messages().empty());

    // Serial 0: the check's message, the window stays, nothing written.
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, QStringLiteral("Satis Fatura Seri Numarasını Girmediniz."));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(int(scalar("SELECT COUNT(*) FROM SATISFATURA")), 0);

    boxes.clear();
    std::vector<int> printed;
    documents::setSatisFaturasiPrinter([&printed](int fatura) { printed.push_back(fatura); });
    w->Edit_FaturaNo->setText(QStringLiteral("41"));
    QTest::keyClick(w, Qt::Key_F2);
    const int invoice = int(scalar("SELECT MAX(RECORD_NO) FROM SATISFATURA WHERE RECORD_CODE = 5"));
    ASSERT_GT(invoice, 0);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, documents::invoiceSavedText(invoice));
    // F2 prints the saved invoice with the sales invoice print.
    EXPECT_EQ(printed, std::vector<int>{invoice});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISFATURARECORDNO = %1"
                                    " AND RECORD_CODE = 5 AND ADET = 3 AND FIYAT = 10").arg(invoice)),
              1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_CODE = 131 AND"
                                       " BORCLUCARIRECORDNO = %1").arg(cari)).toDouble(),
              35.4);
    EXPECT_DOUBLE_EQ(invoiced(a), 5);
    EXPECT_DOUBLE_EQ(invoiced(b), 1);
}

// Each refused save puts the cursor where the check says: a serial another
// invoice holds on the serial box, a line without quantity on its cell.
TEST_F(SupplierReturnDbTest, ChecksPutTheCursorOnTheInputTheyName)
{
    ASSERT_TRUE(writeSupplierReturn(db.connection(), header(41), lines(1), context()).written());
    MessageResponder boxes;
    ASSERT_TRUE(openWindow());
    grid->setFocus();
    grid->moveTo(1, TForm_FaturaliIade::ColBarkod);
    for (const char* typed : {"869001", "3", "10", "869001"})   // line 1 valued, line 2 without quantity
        type(QString::fromLatin1(typed));
    ASSERT_EQ(w->lines()[1].adet, 3);
    ASSERT_EQ(w->lines()[2].goods.RECORD_NO, mal);
    w->Edit_Aciklama->setFocus();

    struct Case {
        const char* serial;
        QString message;
        std::function<bool()> focused;
    };
    const Case cases[] = {
        {"41", documents::kSeriNoMevcut, [&] { return w->Edit_FaturaNo->hasFocus(); }},
        {"42", documents::kAdetSifir,
         [&] { return grid->hasFocus() && cursor() == std::make_pair(2, int(TForm_FaturaliIade::ColAdet)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        boxes.clear();
        w->Edit_FaturaNo->setText(QString::fromLatin1(c.serial));
        QTest::keyClick(w, Qt::Key_F2);
        ASSERT_EQ(testsupport::texts(boxes), QStringList{c.message});
        EXPECT_TRUE(c.focused());
        ASSERT_FALSE(w.isNull());
    }
    EXPECT_EQ(int(scalar("SELECT COUNT(*) FROM SATISFATURA")), 1);
}
