// The active-substance list: every goods item (deleted ones too) in name
// order, its columns, its export, its keys, and the opener that replaces an
// open list.
#include "Books.h"
#include "DataModuleFixture.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/SpreadsheetExport.h"
#include "records/RecordsWindows.h"
#include "records/Unit_Mal_ICERIK_LISTESI.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace records;
using platform::ui::GridColumn;

namespace {

// One main window serves a whole test, so a second open meets the list left by the first. Each
// test adds its goods through addGoods, opens the list by the menu route and reads the result back
// from the query or the grid.
class MalIcerikListesiTest : public testsupport::DataModuleTest {
protected:
    // The Excel test looks for this dealer name among the strings of the workbook.
    void seed() override { db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'Deniz Tarım'")); }

    void TearDown() override
    {
        // The main window goes while the base fixture still stands. MainForm does not own it, so
        // the pointer is cleared too, along with the window references, and the next test starts
        // with neither.
        main.reset();
        shell::MainForm = nullptr;
        shell::clearWindowReferences();
        DataModuleTest::TearDown();
    }

    void addGoods(int recordId, int code, const QString& adi, const QString& formulasyon)
    {
        // Barcode and active substance are derived from the arguments: record 4 named ANTRACOL
        // gets B4 and "ANTRACOL etkin 250 g/l". GRUP1 is not set here.
        books::goods(db, {{"RECORD_CODE", code}, {"RECORD_ID", recordId}, {"ID", QString::number(recordId)},
                          {"ADI", adi}, {"BARKOD", QStringLiteral("B%1").arg(recordId)}, {"BIRIM", "ADET"},
                          {"FIRMARECORDNO", 7}, {"VADEFARKIORANI", 2.0}, {"KARORANI", 10.0}, {"SATISFIYATI1", 100.0},
                          {"MALIYETTIPI", 0}, {"RUHSAT_FIRMASI", "Hektaş"}, {"FORMULASYON", formulasyon},
                          {"ETKILIMADDE", adi + " etkin 250 g/l"}});
    }

    // The list as the main window's menu command opens it.
    TForm_Mal_ICERIK_LISTESI* openFromMenu()
    {
        // Built on the first call only; later calls reuse the window and its registered record
        // windows.
        if (!main) {
            main = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
            shell::MainForm = main.get();
            registerRecordWindows();
        }
        main->open(shell::OpenerId::N4MalSarzListesi1Click);
        // No event loop runs between test steps, so deferred deletions are delivered by hand.
        // Without this a replaced list would still exist when the caller looks at its old pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Form_Mal_ICERIK_LISTESI;
    }

    QStringList column(TForm_Mal_ICERIK_LISTESI* list, const QString& field)
    {
        // Reads the query's rows, not the grid's cells, so the result shows the order in which the
        // query delivers them.
        QStringList out;
        for (int r = 0; r < list->IBQuery_Mal->rowCount(); ++r)
            out << list->IBQuery_Mal->value(r, field).toString();
        return out;
    }

    std::unique_ptr<shell::TMainForm> main;
};

}  // namespace

TEST_F(MalIcerikListesiTest, ListsEveryGoodsItemByNameDeletedOnesToo)
{
    // The names go in exactly backwards, so neither insertion order nor RECORD_ID order can pass
    // for name order; the barcodes must come out as B4 to B1. The codes 1, 0, -1 and 3 show that
    // none of them is filtered out.
    addGoods(1, 1, "ZİNEB", "WP");
    addGoods(2, 0, "DECİS", "EC");   // deleted
    addGoods(3, -1, "BAYFİDAN", "EC");
    addGoods(4, 3, "ANTRACOL", "WP");

    TForm_Mal_ICERIK_LISTESI* list = openFromMenu();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(list->windowTitle(), "Mal Akif Madde ListesiFiyatlar Listesi");
    EXPECT_EQ(shell::windowReference("TForm_Mal_ICERIK_LISTESI"), list);

    EXPECT_EQ(column(list, "ADI"), (QStringList{"ANTRACOL", "BAYFİDAN", "DECİS", "ZİNEB"}));
    EXPECT_EQ(column(list, "BARKOD"), (QStringList{"B4", "B3", "B2", "B1"}));
    EXPECT_EQ(column(list, "RUHSAT_FIRMASI").first(), "Hektaş");
    EXPECT_EQ(column(list, "ETKILIMADDE").first(), "ANTRACOL etkin 250 g/l");
    EXPECT_EQ(list->RxDBGrid1->currentRow(), 0);
    EXPECT_EQ(list->RxDBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(list->RxDBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);

    struct Expect {
        const char* field;
        const char* title;
        int width;
        bool green;
    };
    // The order matters: entry i is compared with design column i.
    const std::vector<Expect> expected = {
        {"BARKOD", "Barkod", 115, false},
        {"ADI", "İlaç Adı", 155, false},
        {"RUHSAT_FIRMASI", "Ürün Sahibi Firma", 161, false},
        {"GRUP1", "Grup", 110, false},
        {"FORMULASYON", "Formülasyon", 66, true},
        {"ETKILIMADDE", "Aktif Madde Adi ve Miktarı", 270, true},
    };
    // As designed; shown at least that wide (wider where a title needs it).
    const std::vector<GridColumn> columns = list->RxDBGrid1->designColumns();
    // Must stop the test on a mismatch, because the loop indexes columns by the size of expected.
    ASSERT_EQ(columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(columns[i].field, expected[i].field) << i;
        EXPECT_EQ(columns[i].title, expected[i].title) << i;
        EXPECT_EQ(columns[i].width, expected[i].width) << i;
        // The shown column is looked up by field name, so this check does not rely on its position
        // in the grid.
        EXPECT_GE(list->RxDBGrid1->columnWidth(list->RxDBGrid1->columnOf(QString::fromLatin1(expected[i].field))),
                  expected[i].width)
            << i;
        // A default QColor is invalid, which here stands for a column without a colour of its own.
        EXPECT_EQ(columns[i].color, expected[i].green ? QColor(0xC0, 0xDC, 0xC0) : QColor()) << i;
    }

    // Esc closes the list and clears its reference.
    list->activateWindow();
    // Activation arrives asynchronously from the window system, so the test waits for it before
    // sending the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    QTest::keyClick(list->RxDBGrid1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Form_Mal_ICERIK_LISTESI, nullptr);
}

TEST_F(MalIcerikListesiTest, OpeningAgainReplacesTheOpenListAndCikisCloses)
{
    addGoods(1, 1, "ZİNEB", "WP");
    // A QPointer turns null when its window is destroyed, which lets the test see the replacement;
    // a plain pointer would dangle.
    QPointer<TForm_Mal_ICERIK_LISTESI> first = openFromMenu();
    ASSERT_TRUE(first);
    // Added while the first list is open, so finding ANTRACOL in the second proves that opening
    // again reads the goods afresh.
    addGoods(2, 1, "ANTRACOL", "WP");
    QPointer<TForm_Mal_ICERIK_LISTESI> second = openFromMenu();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(column(second, "ADI"), (QStringList{"ANTRACOL", "ZİNEB"}));

    second->BitBtn_Cikis->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(second);
    EXPECT_FALSE(shell::windowReference("TForm_Mal_ICERIK_LISTESI"));
}

TEST_F(MalIcerikListesiTest, ExcelExportsTheListHeadedByTheDealer)
{
    TForm_Mal_ICERIK_LISTESI* list = openFromMenu();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PopupMenu1->actions(), QList<QAction*>{list->Excel1});
    EXPECT_EQ(list->Excel1->text(), "Excel");

    QString written;
    // Stands in for the real opener: it keeps the path of the written workbook and reports
    // success, so no spreadsheet program is started.
    const auto before = platform::ui::setWorkbookOpener([&](const QString& path) {
        written = path;
        return true;
    });
    list->Excel1->trigger();
    // Put back before the next assertion, which may leave the test early; the lambda refers to a
    // local variable and must not outlive it.
    platform::ui::setWorkbookOpener(before);
    ASSERT_FALSE(written.isEmpty());

    // An empty list: the dealer, the titles and nothing else but the sum row.
    QProcess unzip;
    // A workbook is a zip archive, and -p prints the named part to standard output without
    // unpacking anything to disk.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), written, QStringLiteral("xl/sharedStrings.xml")});
    unzip.waitForFinished();
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    // The surrounding > and < demand the whole text of an element, so "Grup" inside a longer
    // string would not count.
    for (const char* text : {"Deniz Tarım", "Barkod", "İlaç Adı", "Ürün Sahibi Firma", "Grup", "Formülasyon",
                             "Aktif Madde Adi ve Miktarı"})
        EXPECT_TRUE(strings.contains(QStringLiteral(">%1<").arg(QString::fromUtf8(text)))) << text;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), written, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished();
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    // Row 5 present and row 6 absent fixes the end of the sheet; one goods line more would push it
    // further down.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"5\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"6\"")));
    // The f element holds a cell formula, and with no goods listed none may be written.
    EXPECT_FALSE(sheet.contains(QStringLiteral("<f>")));
    QFile::remove(written);
}
