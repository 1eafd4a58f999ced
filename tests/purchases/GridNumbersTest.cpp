// Numbers typed into the purchase and warehouse grids as a user types
// them: a quantity or a price that begins with "0" or the decimal comma
// opens the editor with that key and is stored as it reads; a quantity
// reads in its cell, and in the warehouse split, as kept.
#include "SalesTest.h"

#include "documents/ui/EntryFrame.h"
#include "GridTyping.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_AlisFatura_Depo.h"
#include "purchases/Unit_AlisFaturasi.h"
#include "purchases/Unit_DepoHareket.h"
#include "purchases/Unit_FaturaliIade.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace purchase_grid_numbers_test {

using gridtyping::typeKeys;
using platform::ui::LineGrid;
using purchases::PurchaseEntryForm;

// One grid: the window made, its line 1 given goods by `goods` typed in
// `goodsCol`, and the columns whose numbers are read back from the window.
struct NumberGrid {
    const char* name;
    std::function<QWidget*()> make;
    std::function<LineGrid*(QWidget*)> grid;
    int goodsCol;
    QString goods;
    struct Column {
        int col;
        std::function<double(QWidget*)> stored;
    };
    std::vector<Column> columns;
};

class PurchaseGridNumbersTest : public SalesTest {
protected:
    void seed() override
    {
        firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "TOHUMCU AŞ"}, {"ADRES", "Sanayi 3"},
                                 {"ILCE", "MERKEZ"}, {"SEHIR", "ANTALYA"}});
        books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", -7}, {"ID", "F0000007"}, {"ADI", "TOHUMCU AŞ"},
                            {"REFERANSRECORDNO", firma}});
        mal = goods({.adi = "ZEHİR", .barkod = "869001"});
        books::warehouse(db, {{"RECORD_ID", 2}, {"ID", "2"}, {"ADI", "A DEPO"}});
    }

    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }


    // The window made and active, line 1 given its goods.
    LineGrid* open(const NumberGrid& g)
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = g.make();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        LineGrid* grid = g.grid(w);
        typeKeys(grid, 1, g.goodsCol, g.goods);
        return grid;
    }

    std::vector<NumberGrid> grids()
    {
        using purchases::TForm_DepoHareket;
        using purchases::TForm_FaturaliIade;
        auto entry = [](QWidget* w) { return static_cast<PurchaseEntryForm*>(w); };
        auto entryGrid = [entry](QWidget* w) { return entry(w)->SG_AlisKalem; };
        auto entryAdet = [entry](QWidget* w) { return entry(w)->lines().line(1).adet; };
        auto entryFiyat = [entry](QWidget* w) { return entry(w)->lines().line(1).fiyat; };
        auto ret = [](QWidget* w) { return static_cast<TForm_FaturaliIade*>(w); };
        return {
            {"purchase invoice", [] { return purchases::makeAlisFaturasi({}); }, entryGrid, 1, "869001",
             {{5, entryAdet}, {6, entryFiyat}}},
            {"order purchase", [] { return purchases::makeAlisGFaturasi({}); }, entryGrid, 1, "869001",
             {{4, entryAdet}, {5, entryFiyat}}},
            {"order-purchase return", [] { return purchases::makeAlisIade({}); }, entryGrid, 1, "869001",
             {{4, entryAdet}, {5, entryFiyat}}},
            {"return invoice", [this] { return purchases::makeFaturaliIade({firma}); },
             [ret](QWidget* w) { return ret(w)->SG_SATISKALEM; }, TForm_FaturaliIade::ColBarkod, "869001",
             {{TForm_FaturaliIade::ColAdet, [ret](QWidget* w) { return ret(w)->lines()[1].adet; }},
              {TForm_FaturaliIade::ColFiyat, [ret](QWidget* w) { return ret(w)->lines()[1].fiyat; }}}},
            {"warehouse transfer", [] { return purchases::makeDepoHareket({}); },
             [](QWidget* w) { return static_cast<TForm_DepoHareket*>(w)->SG_DepoIslem; }, TForm_DepoHareket::ColKodu,
             db.scalar(QStringLiteral("SELECT ID FROM MAL WHERE RECORD_NO = %1").arg(mal)).toString(),
             {{TForm_DepoHareket::ColAdet,
               [](QWidget* w) { return static_cast<TForm_DepoHareket*>(w)->lines()[1].adet; }}}},
            {"warehouse split",
             [this] {
                 split.mal = mal;
                 split.adi = QStringLiteral("ZEHİR");
                 split.adet = 10;
                 return new purchases::TForm_AlisFatura_Depo(split);
             },
             [](QWidget* w) { return static_cast<purchases::WarehouseSplitDialog*>(w)->SG_DepoIslem; },
             purchases::WarehouseSplitDialog::ColDepo, "A DEPO",
             {{purchases::WarehouseSplitDialog::ColAdet,
               [](QWidget* w) { return static_cast<purchases::WarehouseSplitDialog*>(w)->shares()[0].adet; }}}},
        };
    }

    int firma = 0, mal = 0;
    purchases::PurchaseLine split;
    QPointer<QWidget> w;
};

}  // namespace purchase_grid_numbers_test

using namespace purchase_grid_numbers_test;

TEST_F(PurchaseGridNumbersTest, QuantityAndPriceBeginningWithZeroOrTheCommaAreStoredAsTyped)
{
    const struct {
        const char* keys;
        double value;
    } typed[] = {{"0,99", 0.99}, {",5", 0.5}};
    for (const NumberGrid& g : grids()) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        ASSERT_TRUE(grid);
        for (const auto& t : typed) {
            for (const NumberGrid::Column& c : g.columns) {
                SCOPED_TRACE(QStringLiteral("%1 in column %2").arg(QString::fromUtf8(t.keys)).arg(c.col).toStdString());
                typeKeys(grid, 1, c.col, QString::fromUtf8(t.keys));
                EXPECT_DOUBLE_EQ(c.stored(w), t.value);
            }
        }
    }
}

// A number typed as the program writes it is kept as it reads in every
// purchase and warehouse grid; a text the cell cannot take (no number,
// longer or with more decimals than the cell shows) is told, stays in the
// editor, and the line keeps what it had.
TEST_F(PurchaseGridNumbersTest, ANumberTypedIsKeptAsItReadsOrRefusedWhole)
{
    const struct {
        bool price;
        const char* keys;
        std::optional<double> value;
    } typed[] = {{false, "1.000,5", 1000.5},       {true, "1.234,56", 1234.56},
                 {false, "25.000", 25},            {false, "9.999.999,999", std::nullopt},
                 {false, "1e3", std::nullopt},     {false, "1,0005", std::nullopt},
                 {true, "1.00,5", std::nullopt}};
    for (const NumberGrid& g : grids()) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        ASSERT_TRUE(grid);
        for (const auto& t : typed) {
            if (t.price && g.columns.size() < 2)
                continue;   // no price in a transfer or a split
            const NumberGrid::Column& c = g.columns[t.price ? 1 : 0];
            SCOPED_TRACE(t.keys);
            const double before = c.stored(w);
            grid->moveTo(1, c.col);
            QTest::keyClick(grid, t.keys[0]);
            ASSERT_TRUE(grid->editorOpen());
            QTest::keyClicks(grid->editorWidget(), QString::fromLatin1(t.keys + 1));
            platform::ui::MessageResponder told;
            QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
            if (t.value) {
                // Taken: the window's own word on the line may follow, none on the number.
                for (const platform::ui::Message& m : told.messages())
                    EXPECT_FALSE(m.text.startsWith(QLatin1Char('\''))) << m.text.toStdString();
                EXPECT_DOUBLE_EQ(c.stored(w), *t.value);
            } else {
                EXPECT_EQ(told.messages().size(), 1u);
                EXPECT_TRUE(grid->editorOpen());
                EXPECT_DOUBLE_EQ(c.stored(w), before);
                QTest::keyClick(grid->editorWidget(), Qt::Key_Escape);
            }
        }
    }
}

TEST_F(PurchaseGridNumbersTest, EscWithLinesNotSavedAsksBeforeTheyAreLost)
{
    // Goods and a quantity only: no supplier, no price, so no total and no VAT.
    for (const NumberGrid& g : grids()) {
        if (QString::fromLatin1(g.name) == QLatin1String("warehouse split"))
            continue;   // a dialog of its own, asked by its own rule
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        ASSERT_TRUE(grid);
        typeKeys(grid, 1, g.columns.front().col, QStringLiteral("2"));
        {
            platform::ui::MessageResponder no(platform::ui::MsgButton::No);
            QTest::keyClick(grid, Qt::Key_Escape);
            EXPECT_EQ(testsupport::texts(no), QStringList{documents::kKayitYapmadiniz});
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible());
        }
        platform::ui::MessageResponder yes(platform::ui::MsgButton::Yes);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(testsupport::texts(yes), QStringList{documents::kKayitYapmadiniz});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

// A quantity reads in its cell as it is kept, to the right and whole: three
// decimals, no trailing zeros, and a thousand and a half grouped even where
// it fills the cell's padded width.
TEST_F(PurchaseGridNumbersTest, QuantitiesReadAsKeptToTheRightOfTheirCells)
{
    const struct {
        const char* keys;
        double value;
        const char* shown;
    } typed[] = {{"12,345", 12.345, "12,345"}, {"1000,5", 1000.5, "1.000,5"}, {"40", 40, "40"}};
    for (const NumberGrid& g : grids()) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        ASSERT_TRUE(grid);
        const NumberGrid::Column& quantity = g.columns.front();
        for (const auto& t : typed) {
            SCOPED_TRACE(t.keys);
            typeKeys(grid, 1, quantity.col, QString::fromUtf8(t.keys));
            EXPECT_DOUBLE_EQ(quantity.stored(w), t.value);
            const QModelIndex cell = grid->model()->index(0, quantity.col);
            EXPECT_EQ(cell.data().toString(), QString::fromUtf8(t.shown));
            EXPECT_TRUE(Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
            EXPECT_LE(platform::ui::cellWidth(grid, QString::fromUtf8(t.shown)), grid->columnWidth(quantity.col));
        }
    }
}

// The warehouse split of a line of 12,345: the line's quantity, a share of
// 7,778, what is left and what is given out read as kept.
TEST_F(PurchaseGridNumbersTest, TheWarehouseSplitShowsItsQuantitiesAsKept)
{
    split.mal = mal;
    split.adi = QStringLiteral("ZEHİR");
    split.adet = 12.345;
    purchases::TForm_AlisFatura_Depo d(split);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.ST_Adet->text(), "12,345");
    typeKeys(d.SG_DepoIslem, 1, purchases::WarehouseSplitDialog::ColDepo, QStringLiteral("A DEPO"));
    typeKeys(d.SG_DepoIslem, 1, purchases::WarehouseSplitDialog::ColAdet, QStringLiteral("7,778"));
    EXPECT_EQ(d.SG_DepoIslem->model()->index(0, purchases::WarehouseSplitDialog::ColAdet).data().toString(), "7,778");
    EXPECT_EQ(d.ST_Dagitilan->text(), "7,778");
    EXPECT_EQ(d.ST_Kalan->text(), "4,567");
}
