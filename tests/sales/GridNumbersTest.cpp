// Numbers typed into the sale grids as a user types them: a quantity or a
// price that begins with "0" or the decimal comma opens the editor with
// that key and is stored as it reads; a quantity reads in its cell as kept.
#include "SalesTest.h"

#include "GridTyping.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "sales/Unit_FaturaliSatis.h"
#include "sales/Unit_PesinSatisB.h"
#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace grid_numbers_test {

using namespace sales;
using gridtyping::typeKeys;
using platform::ui::LineGrid;

// One sale grid: where its goods, quantity and price are typed, and what
// the window keeps of line 1.
struct SaleGrid {
    const char* name;
    QWidget* (*make)(const QVariantList&);
    bool subAccount;   // opened for the sub-account, else for the customer alone
    LineGrid* (*grid)(QWidget*);
    int barcode, quantity, price;
    double (*storedQuantity)(QWidget*);
    double (*storedPrice)(QWidget*);
};

const SaleGrid kGrids[] = {
    {"credit sale", makeSatisBarkod, true, [](QWidget* w) { return static_cast<TForm_SatisBarkod*>(w)->StringGrid_Satis; },
     TForm_SatisBarkod::ColBarkod, TForm_SatisBarkod::ColAdet, TForm_SatisBarkod::ColFiyat,
     [](QWidget* w) { return static_cast<TForm_SatisBarkod*>(w)->lines().line(1).quantity; },
     [](QWidget* w) { return static_cast<TForm_SatisBarkod*>(w)->lines().line(1).price; }},
    {"cash sale", makePesinSatisB, true, [](QWidget* w) { return static_cast<TForm_PesinSatisB*>(w)->StringGrid_Satis; },
     TForm_PesinSatisB::ColBarkod, TForm_PesinSatisB::ColAdet, TForm_PesinSatisB::ColFiyat,
     [](QWidget* w) { return static_cast<TForm_PesinSatisB*>(w)->lines().line(1).quantity; },
     [](QWidget* w) { return static_cast<TForm_PesinSatisB*>(w)->lines().line(1).price; }},
    {"sales invoice", makeFaturaliSatis, false,
     [](QWidget* w) { return static_cast<TForm_FaturaliSatis*>(w)->SG_SATISKALEM; }, TForm_FaturaliSatis::ColBarkod,
     TForm_FaturaliSatis::ColAdet, TForm_FaturaliSatis::ColFiyat,
     [](QWidget* w) { return static_cast<TForm_FaturaliSatis*>(w)->lines()[1].adet; },
     [](QWidget* w) { return static_cast<TForm_FaturaliSatis*>(w)->lines()[1].fiyat; }},
};

class GridNumbersTest : public SalesTest {
protected:
    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri);
        goods({.adi = "ZEHİR", .barkod = "869001"});
    }

    void TearDown() override
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        SalesTest::TearDown();
    }

    LineGrid* open(const SaleGrid& g)
    {
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!mainForm) {
            mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
            shell::MainForm = mainForm.get();
        }
        w = g.make({musteri, g.subAccount ? ek : 0});
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // The invoice: prices as typed, without VAT, and no stock warnings.
        if (auto* invoice = qobject_cast<TForm_FaturaliSatis*>(w.data()))
            for (QCheckBox* box : {invoice->CB_KDV, invoice->CB_STOK})
                if (box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        return g.grid(w);
    }


    int musteri = 0, ek = 0;
    std::unique_ptr<shell::TMainForm> mainForm;
    QPointer<QWidget> w;
};

}  // namespace grid_numbers_test

using namespace grid_numbers_test;

TEST_F(GridNumbersTest, QuantityAndPriceBeginningWithZeroOrTheCommaAreStoredAsTyped)
{
    const struct {
        const char* keys;
        double value;
    } typed[] = {{"0,99", 0.99}, {",5", 0.5}};
    for (const SaleGrid& g : kGrids) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        typeKeys(grid, 1, g.barcode, QStringLiteral("869001"));
        for (const auto& t : typed) {
            SCOPED_TRACE(t.keys);
            typeKeys(grid, 1, g.quantity, QString::fromUtf8(t.keys));
            EXPECT_DOUBLE_EQ(g.storedQuantity(w), t.value);
            typeKeys(grid, 1, g.price, QString::fromUtf8(t.keys));
            EXPECT_DOUBLE_EQ(g.storedPrice(w), t.value);
        }
    }
}

// A quantity reads in its cell as it is kept, to the right and whole: three
// decimals, no trailing zeros, and a thousand and a half grouped even where
// it fills the cell's padded width.
TEST_F(GridNumbersTest, QuantitiesReadAsKeptToTheRightOfTheirCells)
{
    const struct {
        const char* keys;
        double value;
        const char* shown;
    } typed[] = {{"12,345", 12.345, "12,345"}, {"1000,5", 1000.5, "1.000,5"}, {"40", 40, "40"}};
    for (const SaleGrid& g : kGrids) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        typeKeys(grid, 1, g.barcode, QStringLiteral("869001"));
        for (const auto& t : typed) {
            SCOPED_TRACE(t.keys);
            typeKeys(grid, 1, g.quantity, QString::fromUtf8(t.keys));
            EXPECT_DOUBLE_EQ(g.storedQuantity(w), t.value);
            const QModelIndex cell = grid->model()->index(0, g.quantity);
            EXPECT_EQ(cell.data().toString(), QString::fromUtf8(t.shown));
            EXPECT_TRUE(Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight);
            EXPECT_LE(platform::ui::cellWidth(grid, QString::fromUtf8(t.shown)), grid->columnWidth(g.quantity));
        }
    }
}

// A number typed into a sale grid stands as the program writes numbers and
// is kept as it reads: a lone dot is the decimal comma, thousands dots with
// a decimal comma read as that number; a text the cell cannot take (no
// number, longer or with more decimals than the cell shows) is told, stays
// in the editor, and the line keeps what it had.
TEST_F(GridNumbersTest, ANumberTypedIsKeptAsItReadsOrRefusedWhole)
{
    const struct {
        bool price;
        const char* keys;
        const char* shown;
        std::optional<double> value;
    } typed[] = {{false, "25.000", "25,000", 25},
                 {false, "999.999", "999,999", 999.999},
                 {true, "1.250", "1,250", 1.25},
                 {false, "1.000,5", "1.000,5", 1000.5},
                 {true, "1.234,56", "1.234,56", 1234.56},
                 {false, "9.999.999,999", "9.999.999,999", std::nullopt},
                 {false, "1e3", "1e3", std::nullopt},
                 {false, "1,0005", "1,0005", std::nullopt}};
    for (const SaleGrid& g : kGrids) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        typeKeys(grid, 1, g.barcode, QStringLiteral("869001"));
        for (const auto& t : typed) {
            SCOPED_TRACE(t.keys);
            const auto stored = [&] { return t.price ? g.storedPrice(w) : g.storedQuantity(w); };
            const double before = stored();
            const int col = t.price ? g.price : g.quantity;
            grid->moveTo(1, col);
            QTest::keyClick(grid, t.keys[0]);
            ASSERT_TRUE(grid->editorOpen());
            QTest::keyClicks(grid->editorWidget(), QString::fromLatin1(t.keys + 1));
            EXPECT_EQ(grid->editorText(), QString::fromLatin1(t.shown));
            platform::ui::MessageResponder told;
            QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
            if (t.value) {
                EXPECT_TRUE(told.messages().empty());
                EXPECT_DOUBLE_EQ(stored(), *t.value);
            } else {
                EXPECT_EQ(told.messages().size(), 1u);
                EXPECT_TRUE(grid->editorOpen());
                EXPECT_EQ(grid->editorText(), QString::fromLatin1(t.shown));
                EXPECT_DOUBLE_EQ(stored(), before);
                QTest::keyClick(grid->editorWidget(), Qt::Key_Escape);
            }
        }
    }
}

// A batch typed on a line without a pest brings no pest of another line,
// in both grids that take pests and batches: a pesticide with its pest on
// line 1, seed on line 2.
TEST_F(GridNumbersTest, ABatchTypedOnALineKeepsThatLinesOwnPest)
{
    goods({.adi = "TOHUM", .barkod = "869003"});
    using gridtyping::typeInCell;
    for (const SaleGrid& g : {kGrids[0], kGrids[1]}) {
        SCOPED_TRACE(g.name);
        LineGrid* grid = open(g);
        const auto line = [&](int n) -> const documents::GoodsLine& {
            if (auto* credit = qobject_cast<TForm_SatisBarkod*>(w.data()))
                return credit->lines().line(n);
            return static_cast<TForm_PesinSatisB*>(w.data())->lines().line(n);
        };
        typeKeys(grid, 1, g.barcode, QStringLiteral("869001"));
        typeInCell(grid, 1, TForm_SatisBarkod::ColZararli, QStringLiteral("YEŞİL KURT"));
        typeInCell(grid, 1, TForm_SatisBarkod::ColSarj, QStringLiteral("D2611"));
        ASSERT_EQ(line(1).pest, "YEŞİL KURT");
        typeKeys(grid, 2, g.barcode, QStringLiteral("869003"));
        typeKeys(grid, 2, g.quantity, QStringLiteral("1"));
        typeInCell(grid, 2, TForm_SatisBarkod::ColSarj, QStringLiteral("M2611"));
        EXPECT_EQ(line(2).batch, "M2611");
        EXPECT_EQ(line(2).pest, "");
        EXPECT_EQ(grid->cellText(2, TForm_SatisBarkod::ColZararli).trimmed(), "");
    }
}
