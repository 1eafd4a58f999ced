// Every stock figure of the goods counts what a return invoice to a supplier
// took out: per warehouse, per batch and in total, in the procedures, the
// lists' statements, the entry windows' reads, the companion programs' lists
// and the sale windows as a clerk reads them.  One set of books, written
// through the engines as the windows write them, and each figure beside the
// figure worked out by hand:
//
//   KARATE                      MERKEZ (1)   SERA (2)   K-101      K-102
//   purchase 02.03   40 K-101    in 40                  40
//   credit sale 05.03 8 K-101    out 8                  -8
//   purchase 09.03    3 K-102    in 3                              3
//   return 10.03      2          out 2                  -2 (expires first)
//   stock                        33           0          30         3     = 33
//
//   MANTAR                      MERKEZ (1)   SERA (2)   M-201      M-202
//   purchase 02.03   30 M-201    in 30                  30
//   credit sale 05.03 7 M-201    out 7                  -7
//   transfer 06.03    5          out 5        in 5
//   purchase 09.03    9 M-202    in 9                              9
//   return 10.03      4          out 4                  -4 (expires first)
//   stock                        23           5          19         9     = 28
//
// The invoiced stock (the invoiced opening, purchases, invoiced sales and
// supplier returns: no invoice was made of the slips) is KARATE 43 - 2 = 41
// and MANTAR 39 - 4 = 35; the net stock counts the slips too: 33 and 28.
#include "SalesTest.h"
#include "SupplierReturnBooks.h"

#include "companions/engine/CompanionReads.h"
#include "details/engine/MalFigures.h"
#include "documents/GoodsReads.h"
#include "platform/ui/LineGrid.h"
#include "purchases/engine/PurchaseSave.h"
#include "purchases/engine/SupplierReturn.h"
#include "purchases/engine/Transfer.h"
#include "purchases/engine/WarehouseLists.h"
#include "reports/engine/BatchLists.h"
#include "sales/SalesWindows.h"
#include "sales/Unit_PesinSatisB.h"
#include "sales/Unit_SatisBarkod.h"
#include "sales/Unit_SatisFaturaKalanMallar.h"
#include "sales/engine/CreditSale.h"
#include "sales/engine/SalesInvoice.h"
#include "sales/engine/SalesLists.h"
#include "lists/engine/GoodsReportReads.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace stock_with_return {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::db::TransactionParams;

class StockWithReturn : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        const supplier_return_books::Supplier s = supplier_return_books::supplier(db);
        firma = s.firma;
        cari = s.cari;
        sera = books::warehouse(db, {{"RECORD_ID", 2}, {"ADI", "SERA DEPO"}});
        karate = goods({.adi = "KARATE", .barkod = "869101"});
        mantar = goods({.adi = "MANTAR", .barkod = "869102"});
        musteri = customer();
        ek = ekHesap(musteri);

        buy(500, {2026, 3, 2}, {{karate, 40, "K-101", {2027, 6, 1}}, {mantar, 30, "M-201", {2027, 3, 1}}});
        sell({2026, 3, 5}, {{karate, 8, "K-101", {2027, 6, 1}}, {mantar, 7, "M-201", {2027, 3, 1}}});
        transfer({2026, 3, 6}, mantar, 5);
        buy(501, {2026, 3, 9}, {{karate, 3, "K-102", {2028, 6, 1}}, {mantar, 9, "M-202", {2028, 3, 1}}});
        sendBack(41, {2026, 3, 10}, {{karate, 2}, {mantar, 4}});
    }

    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    struct Bought {
        int mal;
        double adet;
        QString batch;
        QDate expiry;
    };
    struct Sent {
        int mal;
        double adet;
    };

    documents::GoodsItem item(int mal)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return documents::findGoods(tr, QStringLiteral("RECORD_NO"), QString::number(mal)).value();
    }

    // An invoiced purchase into the default warehouse, its lines made a year
    // before they expire.
    void buy(int no, const QDate& date, const std::vector<Bought>& bought)
    {
        purchases::PurchaseLines lines(purchases::Track::Invoiced);
        int n = 0;
        for (const Bought& b : bought) {
            ++n;
            purchases::LineValues goods;
            goods.goods = item(b.mal);
            lines.SetLineValues(n, goods, date);
            purchases::LineValues v;
            v.adet = b.adet;
            v.fiyat = 10;
            v.sarzNo = b.batch;
            v.imal = b.expiry.addYears(-2);
            v.sonKul = b.expiry;
            lines.SetLineValues(n, v, date);
        }
        purchases::PurchaseHeader h;
        h.firma = firma;
        h.firmaCari = cari;
        h.faturaTarihi = date;
        h.faturaNo = QString::number(no);
        ASSERT_TRUE(
            purchases::writePurchase(db.connection(), purchases::Track::Invoiced, h, lines, {"ALICI", "MERKEZ", 1})
                .written());
    }

    // A credit sale slip of the batches.
    void sell(const QDate& date, const std::vector<Bought>& sold)
    {
        sales::SlipHeader h;
        h.musteri = musteri;
        h.ekHesap = ek;
        h.fisTarihi = date;
        documents::GoodsLines lines;
        int n = 0;
        for (const Bought& s : sold) {
            ++n;
            lines.setGoods(n, item(s.mal), 1);
            lines.update(n, {.quantity = s.adet, .batch = s.batch, .manufacture = s.expiry.addYears(-2),
                             .expiry = s.expiry});
        }
        ASSERT_TRUE(sales::writeSlip(db.connection(), h, lines, {"SATICI", "MERKEZ", 1, sales::InvoiceMode::None})
                        .written());
    }

    void transfer(const QDate& date, int mal, double adet)
    {
        const documents::GoodsItem g = item(mal);
        purchases::TransferLines lines{};
        purchases::setTransferGoods(lines[1], g.RECORD_NO, g.RECORD_ID, g.RECORD_CODE, g.ID, g.ADI);
        purchases::setTransferQuantity(lines[1], adet);
        ASSERT_TRUE(purchases::WriteTransfer(db.connection(), {sera, 1, date, 1, QString()}, lines, "DEPOCU", date)
                        .written());
    }

    // "Firmaya İade Faturası" of the default warehouse.
    void sendBack(int seri, const QDate& date, const std::vector<Sent>& sent)
    {
        const purchases::SupplierReturnHeader h = supplier_return_books::header(firma, seri, date);
        purchases::ReturnInvoiceLines lines{};
        int n = 0;
        for (const Sent& s : sent) {
            ++n;
            purchases::setReturnGoods(lines[size_t(n)], item(s.mal));
            purchases::setReturnQuantity(lines[size_t(n)], s.adet);
            purchases::setReturnPrice(lines[size_t(n)], 10);
        }
        ASSERT_TRUE(purchases::writeSupplierReturn(db.connection(), h, lines,
                                                   {"İADECİ", "MERKEZ", date, QDateTime(date, QTime(18, 0))})
                        .written());
    }

    // One column of a statement's rows (those `where` keeps), in the
    // statement's own order.
    std::vector<double> column(const QString& sql, const std::function<void(Query&)>& bind, const QString& name,
                               const QString& where)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, QStringLiteral("SELECT X.") + name + QStringLiteral(" FROM (") + sql + QStringLiteral(") X ") +
                        where);
        bind(q);
        std::vector<double> out;
        for (q.exec(); !q.eof(); q.next())
            out.push_back(q.asDouble(name));
        return out;
    }
    std::vector<double> column(const lists::ListStatement& s, const QString& name, const QString& where)
    {
        return column(s.textWithoutOrder(), [&](Query& q) { s.bindTo(q); }, name, where);
    }
    std::vector<double> column(const data::Statement& s, const QString& name, const QString& where)
    {
        return column(s.sql, [&](Query& q) {
            for (auto it = s.binds.begin(); it != s.binds.end(); ++it)
                q.bind(it.key(), it.value());
        }, name, where);
    }
    double read(const std::function<double(ReadHandle)>& f)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return f(tr);
    }

    int firma = 0, cari = 0, sera = 0, karate = 0, mantar = 0, musteri = 0, ek = 0;
    QPointer<QWidget> window;
};

// Every figure of a goods item's stock, as its reader gives it, beside the
// hand figure.
TEST_F(StockWithReturn, EveryStockFigureCountsTheGoodsSentBack)
{
    struct Case {
        const char* figure;
        std::function<std::vector<double>(int mal)> read;
        std::vector<double> karate, mantar;
    };
    // The row of the goods item in a list of every goods item.
    const auto row = [](const char* key, int mal) {
        return QStringLiteral("WHERE X.%1 = %2").arg(QLatin1String(key)).arg(mal);
    };
    const auto atDate = [this, row](const QDate& day, int mal) {
        companions::StokFilter f;
        f.tarih = day;
        f.ilceOnly = false;
        return column(companions::stockAtDateStatement(f), "STOK_G", row("KAYIT_NO", mal));
    };
    const auto one = [this](const std::function<double(ReadHandle, int)>& f) {
        return [this, f](int mal) { return std::vector<double>{read([&](ReadHandle r) { return f(r, mal); })}; };
    };
    const std::vector<Case> cases{
        // Per warehouse and overall.
        {"MAL_GENEL_STOK, every warehouse (\"Genel Stok\")",
         one([](ReadHandle r, int mal) { return documents::goodsStock(r, mal, 0); }), {33}, {28}},
        {"MAL_GENEL_STOK, the default warehouse (\"Terek Stok\")",
         one([](ReadHandle r, int mal) { return documents::goodsStock(r, mal, 1); }), {33}, {23}},
        {"MAL_GENEL_STOK, SERA DEPO", one([this](ReadHandle r, int mal) { return documents::goodsStock(r, mal, sera); }),
         {0}, {5}},
        {"MALDEPOSTOK (\"Depo Dağılım\", the goods' warehouses)",
         [&](int mal) { return column(purchases::goodsWarehouseStockStatement(mal), "STOK", "ORDER BY X.DEPOREC"); },
         {33}, {23, 5}},
        {"DEPOSTOKLISTESI of MERKEZ (\"Depo Stok Listesi\")",
         [&](int mal) { return column(purchases::warehouseStockStatement(1, false), "STOK", row("KAYIT_NO", mal)); },
         {33}, {23}},
        {"DEPOSTOKLISTESI of SERA (the lists' warehouse stock list)",
         [&](int mal) { return column(lists::warehouseStockStatement(sera, false), "STOK", row("KAYIT_NO", mal)); },
         {}, {5}},
        {"the warehouse movements' totals, in less out",
         one([](ReadHandle r, int mal) {
             const purchases::MovementTotals t = purchases::readMovementTotals(r, 1, mal);
             return t.giren - t.cikan;
         }),
         {33}, {23}},
        {"the transfer slip's stock of the giving warehouse",
         one([](ReadHandle r, int mal) { return purchases::transferPanelStock(r, 1, mal); }), {33}, {23}},
        {"the purchase's warehouse split",
         one([](ReadHandle r, int mal) { return purchases::warehouseStock(r, mal, 1); }), {33}, {23}},
        // Per batch.
        {"MAL_SARJ_DOKUM (the sale windows' \"Sarj Stok\")",
         [&](int mal) {
             std::vector<double> out;
             Transaction tr(db.connection(), TransactionParams::reader());
             for (const documents::Batch& b : documents::goodsBatches(tr, mal))
                 out.push_back(b.STOK);
             return out;
         },
         {30, 3}, {19, 9}},
        {"the batch list's purchase lines (\"Kalan Miktar\")",
         [&](int mal) { return column(reports::batchPurchasesStatement(mal), "KALAN", "ORDER BY X.KALEMNO"); },
         {30, 3}, {19, 9}},
        {"the purchase lines still on hand (\"Mal Alislari Listesi\", \"Kalan\")",
         [&](int mal) {
             Transaction tr(db.connection(), TransactionParams::reader());
             std::vector<double> out;
             for (const sales::KalanMal& k : sales::kalanMallar(sales::readGoodsOnHand(tr, mal)))
                 out.push_back(k.kalan);
             return out;
         },
         {38, 3}, {26, 9}},
        // In total.
        {"MAL_SARJ_DOKUM2 (\"Kalan Miktarı\", ZELP_ILCE's \"Stok\")",
         [&](int mal) {
             return column(reports::batchGoodsStatement(reports::BatchGoods::All), "STOK",
                           row("MAL_REC", mal));
         },
         {33}, {28}},
        {"ZELP_ILCE's goods",
         [&](int mal) {
             return column(companions::batchGoodsStatement(false), "STOK", row("MAL_REC", mal));
         },
         {33}, {28}},
        {"MALSTOKLISTE STOK_R (\"Stok Listesi\", the stock beside an invoice)",
         [&](int mal) {
             return column(lists::stockListStatement(lists::StockList::Stock, {}, false), "STOK_R",
                           row("KAYIT_NO", mal));
         },
         {41}, {35}},
        {"MALSTOKLISTE STOK_G (\"Net Stok Listesi\")",
         [&](int mal) {
             return column(lists::stockListStatement(lists::StockList::Net, {}, false), "STOK_G",
                           row("KAYIT_NO", mal));
         },
         {33}, {28}},
        {"MALSTOKLISTE_TARIH as of today (ZELP_OZEL1's \"Stok\")",
         [&](int mal) { return atDate(QDate::currentDate(), mal); }, {33}, {28}},
        {"MALSTOKLISTE_TARIH on the day before the return", [&](int mal) { return atDate({2026, 3, 9}, mal); },
         {35}, {32}},
        {"MALSTOKLISTE_TARIH on the day of the return", [&](int mal) { return atDate({2026, 3, 10}, mal); },
         {33}, {28}},
        {"MALMALIYET's stock (the cost lists)",
         [&](int mal) {
             return column(data::Statement{QStringLiteral("SELECT STOKMIKTAR FROM MALMALIYET(:M)"), {{"M", mal}}},
                           "STOKMIKTAR", {});
         },
         {41}, {35}},
        {"the invoiced stock beside a sales invoice line",
         one([this](ReadHandle r, int mal) { return sales::invoicedStock(r, item(mal)); }), {41}, {35}},
        {"the stock beside a return line (\"Stok Miktarı\")",
         one([this](ReadHandle r, int mal) { return purchases::readReturnGoodsInfo(r, item(mal)).stock; }), {41}, {35}},
        {"\"Mevcut\" of the purchase lines still on hand",
         one([](ReadHandle r, int mal) { return sales::readGoodsOnHand(r, mal).mevcut(); }), {41}, {35}},
        {"the goods detail's stock, invoiced and in all",
         [&](int mal) {
             Transaction tr(db.connection(), TransactionParams::reader());
             const auto cells = details::readMalFigures(tr, mal, "MERKEZ", QDate::currentDate()).quantityCells();
             return std::vector<double>{cells[0][5].toDouble(), cells[2][5].toDouble()};
         },
         {41, 33}, {35, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        EXPECT_EQ(c.read(karate), c.karate) << "KARATE";
        EXPECT_EQ(c.read(mantar), c.mantar) << "MANTAR";
    }
}

// The credit and the cash sale as a clerk sells KARATE: the batch proposed
// is K-101 with the 30 the batch list shows, the batches add up to the 33 on
// the shelf, and 31 of K-101 is refused with the batch warning while 30 go
// onto the line.
TEST_F(StockWithReturn, SaleWindowsWarnOfTheBatchStockTheReturnLeft)
{
    struct Shown {
        QWidget* window;
        platform::ui::LineGrid* grid;
        QLabel* sarjStok;   // the credit sale's "Sarj Stok"; the cash sale has none
        QLabel* genelStok;
    };
    struct Window {
        const char* name;
        std::function<Shown()> open;
        QString kalmistir;
    };
    const std::vector<Window> windows{
        {"credit sale",
         [this] {
             auto* w = static_cast<sales::TForm_SatisBarkod*>(sales::makeSatisBarkod({musteri, ek}));
             return Shown{w, w->StringGrid_Satis, w->Label_SarjStok, w->Label_GenelStok};
         },
         QStringLiteral("kalmıştır")},
        {"cash sale",
         [this] {
             auto* w = static_cast<sales::TForm_PesinSatisB*>(sales::makePesinSatisB({musteri, ek}));
             return Shown{w, w->StringGrid_Satis, nullptr, w->Label_GenelStok};
         },
         QStringLiteral("Kalmıştır")},
    };
    // Both windows' grids have the same columns.
    using W = sales::TForm_SatisBarkod;
    static_assert(int(W::ColSarj) == int(sales::TForm_PesinSatisB::ColSarj));
    static_assert(int(W::ColAdet) == int(sales::TForm_PesinSatisB::ColAdet));
    for (const Window& c : windows) {
        SCOPED_TRACE(c.name);
        answerOk.clear();
        const Shown shown = c.open();
        window = shown.window;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        platform::ui::LineGrid* grid = shown.grid;
        const auto type = [&](int col, const QString& text) {
            grid->moveTo(1, col);
            QTest::keyClick(grid, text.at(0).toLatin1());
            ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
            grid->setEditorText(text);
            QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
        };
        // The batch chosen as the line's: Enter in the batch list on it.
        const auto chooseBatch = [&] {
            grid->moveTo(1, W::ColSarj);
            QTest::keyClick(grid, ' ');
            auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
            ASSERT_TRUE(combo);
            EXPECT_EQ(combo->currentText(), "K-101");
            QTest::keyClick(combo, Qt::Key_Return);
        };

        type(W::ColBarkod, QStringLiteral("869101"));
        if (shown.sarjStok) {
            EXPECT_EQ(shown.sarjStok->text(), "30");
        }
        EXPECT_EQ(shown.genelStok->text(), "33");

        type(W::ColAdet, QStringLiteral("31"));
        chooseBatch();
        EXPECT_EQ(testsupport::texts(answerOk),
                  QStringList{"K-101 Şarz Numaralı Alıştan elinizde 30 elinizde adet " + c.kalmistir +
                              ". \n\r Adeti düzenleyerek yeniden satış yapınız."});
        EXPECT_EQ(grid->currentCol(), int(W::ColAdet));

        answerOk.clear();
        type(W::ColAdet, QStringLiteral("30"));
        chooseBatch();
        EXPECT_TRUE(testsupport::texts(answerOk).isEmpty()) << testsupport::texts(answerOk).join('|').toStdString();
        EXPECT_EQ(grid->currentLine(), 2);
        delete window.data();
    }
}

// The purchase lines still on hand of KARATE as "Mal Alislari Listesi" shows
// them: the 2 sent back are out of the oldest line, and the rows add up to
// "Mevcut".
TEST_F(StockWithReturn, PurchaseLinesOnHandAddUpToWhatIsLeft)
{
    auto* k = static_cast<sales::TForm_SatisFaturaKalanMallar*>(sales::makeSatisFaturaKalanMallar({karate, 0}));
    window = k;
    k->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k));
    std::vector<double> kalan;
    double sum = 0;
    auto& model = *k->liste().model;
    model.fetchAll();
    for (int row = 0; row < model.rowCount(); ++row) {
        kalan.push_back(model.value(row, QStringLiteral("KALAN")).toDouble());
        sum += kalan.back();
    }
    EXPECT_EQ(kalan, (std::vector<double>{38, 3}));
    EXPECT_EQ(k->Edit_Iade->text(), "2");
    EXPECT_EQ(k->Edit_Mevcut->text(), "41");
    EXPECT_EQ(sum, 41);
}

}  // namespace stock_with_return
