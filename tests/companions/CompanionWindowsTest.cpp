// The list windows of the list-report programs, typed and clicked: the
// main window's commands and references, the stock list and its four
// exports read back, the BS-BA report, the prescription list's save.
#include "../lists/GoodsBooks.h"
#include "Books.h"
#include "TestSupport.h"
#include "companions/UnitOzel_1.h"
#include "companions/Unit_MusteriListe.h"
#include "companions/Unit_ReceteListe.h"
#include "companions/Unit_StokListe.h"
#include "companions/Unit_bs_ba_Rapor.h"
#include "companions/engine/CompanionReads.h"
#include "data/SeasonGuard.h"
#include "data/Vocabularies.h"
#include "data/TotalsFold.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WholeColumns.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QIcon>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString unzipped(const QString& path, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

void doubleClickRow(platform::ui::DataGrid* grid, int row)
{
    int column = 0;
    while (grid->isColumnHidden(column))
        ++column;
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

class CompanionWindows : public ::testing::Test {
protected:
    CompanionWindows() : status{&statuss, &programs} {}

    testsupport::TestDatabase db;
    QLabel statuss{QStringLiteral(".")};
    QLabel programs{QStringLiteral(".")};
    companions::StatusLabels status;
    testsupport::TempDir out;
};

}  // namespace

TEST_F(CompanionWindows, MainWindowCommandsAndReferences)
{
    companions::TForm1 ozel1(companions::OzelBuild::Ozel1, db.connection(), {QStringLiteral("p"), QStringLiteral("/Qepn")});
    ozel1.show();
    EXPECT_EQ(ozel1.windowTitle(), "E-VORN Özel 1");
    EXPECT_EQ(ozel1.Version->text(), "E - VORN Ozel 1.1");
    EXPECT_FALSE(ozel1.Act_BsBaListesi->isVisible());
    ASSERT_TRUE(ozel1.isVisible());

    ozel1.Act_StokListesi->trigger();
    QPointer<companions::TForm_StokListe> first = ozel1.Form_StokListe;
    ASSERT_TRUE(first);
    EXPECT_EQ(ozel1.Programs->text(), "Stok Liste");
    // Given again: the same window.
    ozel1.Act_StokListesi->trigger();
    EXPECT_EQ(ozel1.Form_StokListe, first);
    // Closed: the reference is cleared and the next command opens a fresh one.
    QTest::mouseClick(first->BT_Cikis, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(ozel1.Form_StokListe.isNull());
    ozel1.Act_StokListesi->trigger();
    EXPECT_TRUE(ozel1.Form_StokListe);

    // Two prescription lists side by side; the reference names the newest.
    ozel1.Act_ReceteListesi->trigger();
    QPointer<companions::TForm_ReceteListe> r1 = ozel1.Form_ReceteListe;
    ozel1.Act_ReceteListesi->trigger();
    EXPECT_NE(ozel1.Form_ReceteListe, r1);
    EXPECT_TRUE(r1);
    EXPECT_EQ(ozel1.Programs->text(), "Reçete Liste");
    ozel1.Act_MusteriListesi->trigger();
    EXPECT_EQ(ozel1.Programs->text(), "Müşteri Bakiye Listesi");
    EXPECT_EQ(ozel1.Mdi->subWindowList().size(), 4);
    // Maximized, a list's icon stands in the menu bar: a blank one, not the
    // toolkit's logo (the toolkit draws its logo for a window without one).
    for (QMdiSubWindow* sub : ozel1.Mdi->subWindowList()) {
        const QIcon icon = sub->windowIcon();
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(16, 16).toImage();
        bool blank = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                blank = blank && qAlpha(image.pixel(x, y)) == 0;
        EXPECT_TRUE(blank);
    }

    ozel1.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(r1.isNull());

    companions::TForm1 ozel2(companions::OzelBuild::Ozel2, db.connection(), {QStringLiteral("p"), QStringLiteral("/Qepn")});
    ozel2.show();
    EXPECT_EQ(ozel2.windowTitle(), "E-VORN Özel 2");
    EXPECT_EQ(ozel2.Version->text(), "E - VORN Ozel 2.1");
    EXPECT_EQ(ozel2.Listeler, nullptr);
    EXPECT_TRUE(ozel2.Act_BsBaListesi->isVisible());
    ozel2.Act_BsBaListesi->trigger();
    ASSERT_TRUE(ozel2.Form_bs_ba_Rapor);
    EXPECT_EQ(ozel2.Form_bs_ba_Rapor->windowTitle(), "BS-BA Raporu");

    // Without the switch the window closes as soon as it is shown.
    companions::TForm1 refused(companions::OzelBuild::Ozel1, db.connection(), {QStringLiteral("p"), QStringLiteral("/Qepn ")});
    refused.show();
    QApplication::processEvents();
    EXPECT_FALSE(refused.isVisible());
}

// ZELP_OZEL1's stock and customer lists read names as Turkish is read.
TEST_F(CompanionWindows, StockAndCustomerListsInTurkishOrder)
{
    GoodsBooks books(db);
    books.fill();
    int no = 3;
    for (const char* adi : {"Zeytin", "İlaç", "Işık", "Çapa"})
        books.goods(++no, QString::fromUtf8(adi), 0, "ILAC", 0, 0, 0, 1);
    companions::TForm_StokListe stock(db.connection(), status);
    stock.show();
    QTest::mouseClick(stock.RB_Tumu, Qt::LeftButton, {}, QPoint(6, stock.RB_Tumu->height() / 2));
    QTest::mouseClick(stock.BT_Listele, Qt::LeftButton);
    QStringList goods;
    for (int row = 0; row < stock.Model->rowCount(); ++row)
        goods << stock.Model->value(row, "MALADI").toString();
    EXPECT_EQ(goods, (QStringList{"Altın", "Bereket", "Cemre", "Çapa", "Işık", "İlaç", "Zeytin"}));

    no = 0;
    for (const char* adi : {"ÖMER", "OSMAN", "ÇETİN", "CEM", "İBRAHİM", "IŞIL"})
        books::customer(db, {{"RECORD_ID", ++no}, {"ID", QStringLiteral("K%1").arg(no)}, {"ADI", QString::fromUtf8(adi)},
                             {"SOYADI", QStringLiteral("KAYA")}});
    companions::TForm_MusteriListe customers(db.connection(), status);
    customers.show();
    QTest::mouseClick(customers.BT_Listele, Qt::LeftButton);
    QStringList names;
    for (int row = 0; row < customers.Model->rowCount(); ++row)
        names << customers.Model->value(row, "ADI_").toString();
    EXPECT_EQ(names, (QStringList{"CEM KAYA", "ÇETİN KAYA", "IŞIL KAYA", "İBRAHİM KAYA", "OSMAN KAYA", "ÖMER KAYA"}));
}

// ZELP_OZEL1's customer balance list as drawn: each row's name and figures
// stand in ink that reads on the cell they are drawn in.
TEST_F(CompanionWindows, CustomerListDrawsItsRowsInInk)
{
    for (const char* adi : {"ÇİFTÇİ", "GÜNEŞ"})
        books::customer(db, {{"ADI", QString::fromUtf8(adi)}, {"SOYADI", QStringLiteral("KAYA")}});
    companions::TForm_MusteriListe w(db.connection(), status);
    w.resize(1000, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
    ASSERT_EQ(w.Model->rowCount(), 2);
    QCoreApplication::processEvents();
    QImage shot = w.Grid->viewport()->grab().toImage();
    shot = shot.scaled(w.Grid->viewport()->size());
    QStringList unread;
    int cells = 0;
    for (int column = 0; column < w.Model->columnCount(); ++column) {
        if (w.Grid->isColumnHidden(column))
            continue;
        for (int row = 0; row < w.Model->rowCount(); ++row) {
            const QModelIndex cell = w.Model->index(row, column);
            const QString text = cell.data().toString().trimmed();
            const QRect box = w.Grid->visualRect(cell);
            if (text.isEmpty() || !shot.rect().contains(box))
                continue;
            ++cells;
            // The cell's own colour is the one most of it has; ink is what
            // stands out from it.
            std::map<QRgb, int> colours;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    ++colours[shot.pixel(x, y)];
            const QColor paper(std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first);
            int ink = 0;
            for (const auto& [rgb, count] : colours)
                if (platform::ui::contrastRatio(QColor(rgb), paper) >= 3.0)
                    ink += count;
            if (ink < 10)
                unread << text;
        }
    }
    EXPECT_GE(cells, 6);
    EXPECT_TRUE(unread.isEmpty()) << unread.join(" | ").toStdString();
}

// ZELP_OZEL1's customer balance list: each band's title stands over its
// columns and the count and sums under theirs, also once the grid has
// scrolled sideways (a band partly out of view titles the part shown).
TEST_F(CompanionWindows, CustomerListBandsAndSumsStandOverTheirColumns)
{
    for (const char* adi : {"ÇİFTÇİ", "GÜNEŞ"})
        books::customer(db, {{"ADI", QString::fromUtf8(adi)}, {"SOYADI", QStringLiteral("KAYA")}});
    companions::TForm_MusteriListe w(db.connection(), status);
    w.resize(700, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
    ASSERT_EQ(w.Model->rowCount(), 2);
    const QHeaderView* header = w.Grid->horizontalHeader();
    // A column's span as the window shows it, in the window's coordinates.
    const auto span = [&](const char* field) {
        const int column = w.Grid->columnOf(QString::fromLatin1(field));
        const int left = w.Grid->viewport()->mapTo(&w, QPoint(header->sectionViewportPosition(column), 0)).x();
        return std::pair{left, left + header->sectionSize(column)};
    };
    const auto placed = [&](const QLabel* label) {
        const int left = label->mapTo(&w, QPoint(0, 0)).x();
        return std::pair{left, left + label->width()};
    };
    const auto band = [&](const char* title) {
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(title))
                return l;
        return static_cast<QLabel*>(nullptr);
    };
    for (const int scrolled : {0, 1}) {
        SCOPED_TRACE(scrolled ? "scrolled sideways" : "as opened");
        if (scrolled)
            w.Grid->horizontalScrollBar()->setValue(w.Grid->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const struct {
            const QLabel* label;
            const char* field;
        } sums[] = {{w.LB_Adet, "NO_"}, {w.LB_Satis, "TOPSATIS"}, {w.LB_Tahsilat, "TOPTAHSILAT"},
                    {w.LB_Bakiye, "TOPBAKIYE"}, {w.LB_Geciken, "TOPGECIKEN"}};
        for (const auto& s : sums) {
            SCOPED_TRACE(s.field);
            const auto [from, to] = span(s.field);
            const auto [left, right] = placed(s.label);
            EXPECT_GE(left, from);
            EXPECT_LE(right, to);
        }
        const struct {
            const char* title;
            const char* first;
            const char* last;
        } bands[] = {{"Müşteri Bilgi", "NO_", "EKHESAPSAYISI"},
                     {"Bakiye Bilgi", "TOPSATIS", "TOPGECIKEN"},
                     {"Telefonlar", "TELEFON_", "CEP_"}};
        for (const auto& b : bands) {
            SCOPED_TRACE(b.title);
            const QLabel* label = band(b.title);
            ASSERT_TRUE(label);
            // Over the part of the band's columns the grid draws (a column
            // cut by the edge of its view is not drawn).
            const platform::ui::WholeSpan drawn = platform::ui::wholeColumns(w.Grid);
            const int shownFrom = w.Grid->viewport()->mapTo(&w, QPoint(drawn.left, 0)).x();
            const int shownTo = w.Grid->viewport()->mapTo(&w, QPoint(drawn.right, 0)).x();
            const int from = std::max(span(b.first).first, shownFrom), to = std::min(span(b.last).second, shownTo);
            if (from >= to)
                continue;
            const auto [left, right] = placed(label);
            EXPECT_NEAR(left, from, 3);
            EXPECT_NEAR(right, to, 3);
        }
    }
    EXPECT_EQ(w.LB_Satis->text(), w.LB_Bakiye->text());
}

// ZELP_OZEL1's "Stok Listesi" at past dates, typed and listed: every goods
// item's stocks are those of its lines up to the day summed by hand, on books
// of three years whose lines were moved across years and goods items,
// deleted and folded.
TEST_F(CompanionWindows, StockListAtPastDatesSumsTheLinesUpToTheDay)
{
    GoodsBooks books(db);
    books.fill();
    const int a = books.a, b = books.b, c = books.c;
    auto day = [](const char* iso) { return GoodsBooks::day(iso); };
    books.purchase(a, "2024-05-05", 40, 5, 5);
    books.purchase(c, "2025-06-30", 9, 5, 5);
    books::goodsInvoiceLine(db, {{"ALISGFATURARECORDNO", 1}, {"FIRMARECORDNO", books.firma}, {"MALRECORDNO", c},
                                 {"FATURATARIHI", day("2025-08-08")}, {"ADET", 7.0}, {"FIYAT", 1.0}, {"TOPLAM", 7.0}});
    books.invoiceLine(a, 3, "2024-11-11", 6, 10);
    books.invoiceLine(a, 5, "2025-01-01", 1, 10);
    books.sale(a, "2025-01-01", 2, 10, 20, 0, 0, 0, "2025-02-01", 0, 0);
    books.sale(a, "2025-07-15", 3, 10, 30, 0, 0, 0, "2025-08-01", 0, 0);
    books.sale(a, "2025-12-31", 4, 10, 40, 0, 0, 0, "2026-01-31", 0, 0);
    books.sale(c, "2024-03-03", 1, 10, 10, 0, 0, 0, "2024-04-01", 0, 0);
    books.sale(b, "2025-10-10", 99, 1, 99, 0, 0, 0, "2025-11-01", 0, 0);
    books::returnLine(db, {{"IADEFISRECORDNO", 1}, {"MALRECORDNO", c}, {"ISLEMTARIHI", day("2025-03-03")},
                           {"ADET", 1.0}, {"FIYAT", 10.0}, {"TUTAR", 10.0}});
    books::supplierReturnLine(db, {{"ALISIADERECORDNO", 1}, {"FIRMARECORDNO", books.firma}, {"MALRECORDNO", a},
                                   {"ISLEMTARIHI", day("2024-02-02")}, {"ADET", 2.0}, {"FIYAT", 6.0},
                                   {"TOPLAM", 12.0}});
    ASSERT_TRUE(data::foldTotals(db.connection()).has_value());
    // After the fold: a sale moved from 2025 back to 2024 and to another
    // goods item, a purchase moved a year on, a sale moved into 2026 and its
    // quantity changed, one deleted, one cancelled.
    db.exec(QString("UPDATE SATISKALEM SET ISLEMTARIHI = '2024-12-31', MALRECORDNO = %1 WHERE ADET = 3").arg(c));
    db.exec(QString("UPDATE ALISKALEM SET FATURATARIHI = '2025-05-05' WHERE MALRECORDNO = %1 AND ADET = 40").arg(a));
    db.exec(QString("UPDATE SATISKALEM SET ISLEMTARIHI = '2026-01-05' WHERE MALRECORDNO = %1 AND ADET = 4").arg(a));
    db.exec(QString("UPDATE SATISKALEM SET ADET = 5 WHERE MALRECORDNO = %1 AND ADET = 4").arg(a));
    db.exec(QString("DELETE FROM SATISKALEM WHERE MALRECORDNO = %1 AND ADET = 99").arg(b));
    db.exec(QString("UPDATE SATISKALEM SET RECORD_CODE = 0 WHERE MALRECORDNO = %1 AND ISLEMTARIHI = '2025-01-01'")
                .arg(a));

    // The lines up to the day, summed by hand per goods item.
    const QString hand = QStringLiteral(
        "SELECT M.ADI, M.DEVIRMIKTARI AS DR, M.DEVIRMIKTARIFATURASIZ AS DG,"
        " (SELECT COALESCE(SUM(ADET), 0) FROM ALISKALEM WHERE MALRECORDNO = M.RECORD_NO AND RECORD_CODE > 0"
        "   AND FATURATARIHI <= :D) AS AR,"
        " (SELECT COALESCE(SUM(ADET), 0) FROM ALISGKALEM WHERE MALRECORDNO = M.RECORD_NO AND RECORD_CODE > 0"
        "   AND FATURATARIHI <= :D) AS AG,"
        " (SELECT COALESCE(SUM(ADET), 0) FROM SATISFATURAKALEM WHERE MALRECORDNO = M.RECORD_NO"
        "   AND RECORD_CODE IN (3, 7) AND FATURATARIHI <= :D) AS SR,"
        " (SELECT COALESCE(SUM(ADET), 0) FROM SATISFATURAKALEM WHERE MALRECORDNO = M.RECORD_NO"
        "   AND RECORD_CODE = 5 AND FATURATARIHI <= :D) AS IR,"
        " (SELECT COALESCE(SUM(ADET), 0) FROM SATISKALEM WHERE MALRECORDNO = M.RECORD_NO AND RECORD_CODE > 0"
        "   AND COALESCE(DEVIRKODU, 0) <> 1 AND ISLEMTARIHI <= :D) AS SG,"
        " (SELECT COALESCE(SUM(ADET), 0) FROM ALISIADEKALEM WHERE MALRECORDNO = M.RECORD_NO AND RECORD_CODE = 1"
        "   AND ISLEMTARIHI <= :D) AS GI"
        " FROM MAL M WHERE M.RECORD_CODE > 0");
    auto byHand = [&](const QDate& d) {
        std::map<QString, std::pair<qint64, qint64>> out;
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        platform::db::Query q(tr, hand);
        q.bind("D", d);
        for (q.exec(); !q.eof(); q.next()) {
            const double r = q.asDouble("AR") + q.asDouble("DR") - q.asDouble("SR") - q.asDouble("IR");
            const double g = q.asDouble("AR") + q.asDouble("DR") + q.asDouble("AG") + q.asDouble("DG")
                             - q.asDouble("SG") - q.asDouble("GI") - q.asDouble("IR");
            out[q.asString("ADI")] = {qRound64(r * 100), qRound64(g * 100)};
        }
        return out;
    };

    companions::TForm_StokListe w(db.connection(), status);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.RB_Tumu, Qt::LeftButton, {}, QPoint(6, w.RB_Tumu->height() / 2));
    const QDate today = QDate::currentDate();
    // Before the first line, the first and last days of years, days early
    // and late in a year (read from either end of it), today.
    for (const QDate& d : {QDate(2023, 6, 1), QDate(2024, 1, 1), QDate(2024, 2, 2), QDate(2024, 12, 31),
                           QDate(2025, 1, 1), QDate(2025, 3, 15), QDate(2025, 10, 20), QDate(2025, 12, 31),
                           QDate(2026, 2, 11), QDate(2026, 3, 19), QDate(2026, 11, 30), today}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        w.DE_Tarih->setFocus();
        QTest::keyClick(w.DE_Tarih, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.DE_Tarih, d.toString(QStringLiteral("ddMMyyyy")));
        QTest::keyClick(w.DE_Tarih, Qt::Key_Tab);
        ASSERT_EQ(w.DE_Tarih->date(), d);
        QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
        std::map<QString, qint64> listed, expected;
        for (int row = 0; row < w.Model->rowCount(); ++row)
            listed[w.Model->value(row, "MALADI").toString()] = qRound64(w.Model->value(row, "STOK_G").toDouble() * 100);
        for (const auto& [name, figures] : byHand(d))
            expected[name] = figures.second;
        EXPECT_EQ(listed, expected);
    }
    // Figures worked out by hand: Altın at the end of 2024 has its opening
    // 10 (and 2 without invoice) less the 6 invoiced, and the 2 sent back
    // off the second stock only (the purchase of 40 is now dated 2025, the
    // sale of 3 Cemre's); Cemre then has its two sales of 2024 out.
    w.DE_Tarih->setFocus();
    QTest::keyClick(w.DE_Tarih, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.DE_Tarih, "31122024");
    QTest::keyClick(w.DE_Tarih, Qt::Key_Tab);
    QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
    ASSERT_EQ(w.Model->rowCount(), 3);
    ASSERT_EQ(w.Model->value(0, "MALADI").toString(), "Altın");
    EXPECT_DOUBLE_EQ(w.Model->value(0, "STOK_G").toDouble(), 10);
    ASSERT_EQ(w.Model->value(2, "MALADI").toString(), "Cemre");
    EXPECT_DOUBLE_EQ(w.Model->value(2, "STOK_G").toDouble(), -4);
}

TEST_F(CompanionWindows, StockListExportsInFourKinds)
{
    GoodsBooks books(db);
    books.fill();
    books::set(db, "MAL", books.a, {{"LISTE_SEKLI", 0}, {"RUHSAT_FIRMASI", "Ruhsat & Co <A>"}});
    companions::TForm_StokListe w(db.connection(), status);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // As of 28.02.2026, every goods item.
    w.DE_Tarih->setFocus();
    QTest::keyClick(w.DE_Tarih, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.DE_Tarih, "28022026");
    QTest::keyClick(w.DE_Tarih, Qt::Key_Tab);
    // On the button's circle: a wide button's middle is past its text.
    QTest::mouseClick(w.RB_Tumu, Qt::LeftButton, {}, QPoint(6, w.RB_Tumu->height() / 2));
    ASSERT_TRUE(w.RB_Tumu->isChecked());
    QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
    ASSERT_EQ(w.Model->rowCount(), 3);
    EXPECT_EQ(w.Model->value(0, "MALADI").toString(), "Altın");
    EXPECT_DOUBLE_EQ(w.Model->value(0, "STOK_G").toDouble(), 28);

    QStringList asked;
    auto previous = companions::CompanionListWindow::setFileChooser(
        [&](const QString& initial, const QString&, const QString& suffix, const QString& title) {
            asked << initial;
            EXPECT_EQ(title, "Stok liste");
            return out.file("stok." + suffix);
        });
    for (const char* button : {"Microsoft EXCEL dosyası", "Txt Dosyası", "html Dosyası", "Xml Dosyası"})
        QTest::mouseClick(w.findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    companions::CompanionListWindow::setFileChooser(previous);
    ASSERT_EQ(asked.size(), 4);
    EXPECT_TRUE(asked.front().endsWith("/Stok liste"));
    EXPECT_TRUE(statuss.text().isEmpty());

    // Text: the titles of the visible columns, then one line per row.
    const QStringList lines = readAll(out.file("stok.txt")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Barkod\tAdı\tFirma\tEtken Madde\tTarih\tRuhsat No\tStok");
    EXPECT_TRUE(lines[1].startsWith("M1\tAltın\tRuhsat & Co <A>\t"));
    EXPECT_TRUE(lines[1].endsWith("\t28"));

    // HTML: escaped cells.
    const QString html = readAll(out.file("stok.html"));
    EXPECT_TRUE(html.contains("<th>Etken Madde</th>"));
    EXPECT_TRUE(html.contains("<td>Ruhsat &amp; Co &lt;A&gt;</td>"));
    EXPECT_EQ(html.count("<tr>"), 4);

    // XML: one ROW per row, by field name.
    QFile xmlFile(out.file("stok.xml"));
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&xmlFile);
    QStringList names;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("MALADI"))
            names << xml.readElementText();
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(names, (QStringList{"Altın", "Bereket", "Cemre"}));

    // The workbook: a real .xlsx with the rows.
    const QString strings = unzipped(out.file("stok.xlsx"), "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("Altın"));
    EXPECT_TRUE(strings.contains("Cemre"));

    // A cancelled dialog writes nothing and clears the status.
    previous = companions::CompanionListWindow::setFileChooser(
        [](const QString&, const QString&, const QString&, const QString&) { return QString(); });
    QTest::mouseClick(w.findChild<QPushButton*>("Txt Dosyası"), Qt::LeftButton);
    companions::CompanionListWindow::setFileChooser(previous);
    EXPECT_TRUE(statuss.text().isEmpty());
}

TEST_F(CompanionWindows, BsBaReportDrillsDownToEveryInvoiceOfTheFirm)
{
    const int firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "Toros"}, {"VERGINO", "999"}});
    const QDate today = QDate::currentDate();
    for (const auto& [date, toplam] : {std::pair{today, 6000.0}, {today.addYears(-1), 10.0}})
        books::purchaseInvoice(db, {{"FATURATARIHI", date}, {"FIRMARECORDNO", firma}, {"TOPLAM", toplam},
                                    {"GENELTOPLAM", toplam}, {"INSERTDATE", date}});
    companions::TForm_bs_ba_Rapor w(db.connection(), status);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Opened with today and the limit 5000: the firm with 6000 today.
    EXPECT_EQ(statuss.text(), " BS (SATIŞLAR) listesi oluşturuluyor.");
    ASSERT_EQ(w.Ba.model->rowCount(), 1);
    EXPECT_EQ(w.Ba.count->text(), "Adet : 1");
    EXPECT_EQ(w.exportTitle(), "BA (Alislar)");
    doubleClickRow(w.Ba.grid, 0);
    EXPECT_EQ(w.BaStack->currentIndex(), 1);
    // Every invoice of the firm, also the one outside the range.
    EXPECT_EQ(w.BaInvoices.model->rowCount(), 2);
    EXPECT_EQ(w.BaInvoices.count->text(), "Adet : 2");
    // Each sum stands under its own column, the count under the first.
    for (const companions::FooterGrid* g : {&w.Ba, &w.BaInvoices}) {
        QHeaderView* header = g->grid->horizontalHeader();
        const auto columnSpan = [&](const QString& field) {
            const int c = g->grid->columnOf(field);
            const int left = g->grid->viewport()->mapTo(&w, QPoint(header->sectionViewportPosition(c), 0)).x();
            return std::pair{left, left + header->sectionSize(c)};
        };
        for (int i = 0; i < g->sumFields.size(); ++i) {
            const auto [left, right] = columnSpan(g->sumFields[i]);
            const int at = g->sums[size_t(i)]->mapTo(&w, QPoint(0, 0)).x();
            EXPECT_GE(at, left) << g->sumFields[i].toStdString();
            EXPECT_LE(at + g->sums[size_t(i)]->width(), right) << g->sumFields[i].toStdString();
        }
        EXPECT_LT(g->count->mapTo(&w, QPoint(0, 0)).x(), columnSpan(g->sumFields[0]).first);
    }
    QTest::mouseClick(w.BaStack->currentWidget()->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_EQ(w.BaStack->currentIndex(), 0);

    // Empty BS grid: a double click does nothing.
    w.Pages->setCurrentIndex(1);
    EXPECT_EQ(w.exportTitle(), "BS (Satislar)");
    w.cxGrid2DBTableView1DblClick();
    EXPECT_EQ(w.BsStack->currentIndex(), 0);

    // A higher limit typed: nothing left.
    w.SINIR->setFocus();
    w.SINIR->selectAll();
    testsupport::typeText(w.SINIR, QStringLiteral("6000"));
    QTest::keyClick(w.SINIR, Qt::Key_Tab);
    QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
    EXPECT_EQ(w.Ba.model->rowCount(), 0);
}

TEST_F(CompanionWindows, PrescriptionSaveWritesOnlyItsFieldsOfAnUnchangedSlip)
{
    const QDate today = QDate::currentDate();
    const int mal = books::goods(db, {{"RECORD_ID", 1}, {"ID", "M1"}, {"ADI", "Deva"}, {"BARKOD", "B1"},
                                      {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                      {"SATISFIYATI4", 1.0}, {"ETKILIMADDE", "Etken"}});
    const int fis = books::saleSlip(db, {{"FISTARIHI", today}, {"INSERTDATE", today}, {"ACIKLAMA", "ilk"},
                                         {"RECETE_NO", "R-1"}, {"RECETE_MUHENDIS", "Müh. Ayşe"}, {"URUN", "Domates"}});
    for (int i = 0; i < 3; ++i)
        books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", today}, {"FIYAT", 1.0},
                             {"TOPLAM", 1.0}, {"ESKIFIYAT", 1.0}, {"ILKSATISFIYATI", 1.0}, {"SARZNUMARASI", "S1"},
                             {"ZARARLI", "Kurt"}});

    companions::TForm_ReceteListe w(db.connection(), status);
    w.show();
    QTest::mouseClick(w.BT_Listele, Qt::LeftButton);
    ASSERT_EQ(w.Model->rowCount(), 1);
    EXPECT_EQ(w.LinesModel->rowCount(), 3);
    EXPECT_EQ(w.FlatModel->rowCount(), 3);

    doubleClickRow(w.Grid, 0);
    ASSERT_TRUE(w.panelShown());
    EXPECT_EQ(w.ED_ReceteNo->text(), "R-1");
    EXPECT_FALSE(w.BT_KAYIT->isEnabled());
    w.ED_ReceteNo->setFocus();
    w.ED_ReceteNo->selectAll();
    testsupport::typeText(w.ED_ReceteNo, QStringLiteral("R-2"));
    EXPECT_TRUE(w.BT_KAYIT->isEnabled());

    // "Kapat" with the change asks; "Hayır" keeps the panel.
    {
        platform::ui::MessageResponder no(platform::ui::MsgButton::No);
        QTest::mouseClick(w.BT_Kapat, Qt::LeftButton);
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_EQ(no.messages()[0].text, "Değişiklikleri kayıp edeceksiniz. \n\rÇıkmak istediğinizinden emin misiniz?");
        EXPECT_TRUE(w.panelShown());
    }

    // Someone else changes the slip meanwhile: the save stops and leaves
    // their change alone.
    db.exec("UPDATE SATISFIS SET ACIKLAMA = 'başkası' WHERE RECORD_NO = " + QString::number(fis));
    {
        platform::ui::MessageResponder ok;
        QTest::mouseClick(w.BT_KAYIT, Qt::LeftButton);
        EXPECT_EQ(ok.messages().size(), 1u);
    }
    EXPECT_EQ(db.scalar("SELECT RECETE_NO FROM SATISFIS WHERE RECORD_NO = " + QString::number(fis)).toString(), "R-1");
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM SATISFIS WHERE RECORD_NO = " + QString::number(fis)).toString(), "başkası");
    EXPECT_TRUE(w.panelShown());

    // Read again, then saved: the three fields only.
    {
        platform::ui::MessageResponder yes(platform::ui::MsgButton::Yes);
        QTest::mouseClick(w.BT_X, Qt::LeftButton);
    }
    EXPECT_FALSE(w.panelShown());
    doubleClickRow(w.Grid, 0);
    w.ED_ReceteNo->setFocus();
    w.ED_ReceteNo->selectAll();
    testsupport::typeText(w.ED_ReceteNo, QStringLiteral("R-3"));
    {
        platform::ui::MessageResponder none;
        QTest::mouseClick(w.BT_KAYIT, Qt::LeftButton);
        EXPECT_TRUE(none.messages().empty());
    }
    EXPECT_FALSE(w.panelShown());
    EXPECT_EQ(db.scalar("SELECT RECETE_NO FROM SATISFIS WHERE RECORD_NO = " + QString::number(fis)).toString(), "R-3");
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM SATISFIS WHERE RECORD_NO = " + QString::number(fis)).toString(), "başkası");
    EXPECT_EQ(db.scalar("SELECT RECETE_MUHENDIS FROM SATISFIS WHERE RECORD_NO = " + QString::number(fis)).toString(),
              "Müh. Ayşe");
    // The list shows the new number on the same row.
    EXPECT_EQ(w.Model->value(w.Grid->currentRow(), "RECETE_NO").toString(), "R-3");

    // The HTML export holds the slip with its three lines beneath it.
    auto previous = companions::CompanionListWindow::setFileChooser(
        [&](const QString&, const QString&, const QString& suffix, const QString&) { return out.file("r." + suffix); });
    QTest::mouseClick(w.findChild<QPushButton*>("html Dosyası"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("Txt Dosyası"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QPushButton*>("Microsoft EXCEL dosyası"), Qt::LeftButton);
    companions::CompanionListWindow::setFileChooser(previous);
    // The workbook holds the number saved, as the list shows it, not the one
    // read before the save.
    const QString strings = unzipped(out.file("r.xlsx"), "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("R-3")) << strings.toStdString();
    EXPECT_FALSE(strings.contains("R-1"));
    const QString html = readAll(out.file("r.html"));
    EXPECT_EQ(html.count("<td>Deva</td>"), 3);
    EXPECT_EQ(html.count("<table"), 2);
    // The text export is the flat list: one line per sale line.
    EXPECT_EQ(readAll(out.file("r.txt")).split("\r\n", Qt::SkipEmptyParts).size(), 4);
}

TEST_F(CompanionWindows, OlderDatabaseGetsAMissingReportProcedureWhenTheUserMay)
{
    db.execAsOwner("DROP PROCEDURE BA_RAPOR");
    {
        // The programs' user may not create it: one clear message, no list.
        platform::ui::MessageResponder ok;
        companions::TForm_bs_ba_Rapor w(db.connection(), status);
        ASSERT_EQ(ok.messages().size(), 1u);
        EXPECT_TRUE(ok.messages()[0].text.contains("BA_RAPOR"));
        EXPECT_FALSE(w.Ba.model->isOpen());
        EXPECT_FALSE(w.Bs.model->isOpen());
    }
    // The owner's connection installs it from the text the program carries.
    platform::db::ConnectionParams p = db.params();
    p.user = QStringLiteral("SYSDBA");
    platform::db::Connection owner(p);
    platform::ui::MessageResponder none;
    companions::TForm_bs_ba_Rapor w(owner, status);
    EXPECT_TRUE(none.messages().empty());
    EXPECT_TRUE(w.Ba.model->isOpen());
    EXPECT_TRUE(w.Bs.model->isOpen());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'BA_RAPOR'").toInt(), 1);
}

// The prescription fields are the slip's: a slip of a sub-account closed at
// season end is shown, never changed, whoever asks; an open one's are saved,
// never with a date the books do not take.
TEST_F(CompanionWindows, PrescriptionSaveLeavesASlipOfAClosedSeasonAlone)
{
    const QDate today = QDate::currentDate();
    const int musteri = books::customer(db, {{"ADI", "Ali"}, {"SOYADI", "Çiftçi"}});
    const auto slipOf = [&](int code) {
        const int ek = books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"RECORD_CODE", code}});
        return books::saleSlip(db, {{"FISTARIHI", today}, {"INSERTDATE", today}, {"MUSTERIRECORDNO", musteri},
                                    {"EKHESAPRECORDNO", ek}, {"RECETE_NO", "R-1"}});
    };
    struct Case {
        const char* name;
        int slip;
        bool saved;
    };
    const Case cases[] = {
        {"a slip of a season closed at its end", slipOf(data::kEkHesapClosed), false},
        {"a slip of an open season", slipOf(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<companions::ReceteSlip> read;
        {
            platform::db::Transaction reader(db.connection(), platform::db::TransactionParams::reader());
            read = companions::readReceteSlip(reader, c.slip);
        }
        ASSERT_TRUE(read);
        const data::Outcome out = companions::saveRecete(db.connection(), *read, QStringLiteral("R-2"), today,
                                                         QStringLiteral("Müh. Ayşe"));
        EXPECT_EQ(out.written(), c.saved);
        if (!c.saved) {
            ASSERT_TRUE(out.check);
            EXPECT_EQ(out.check->text, data::kSezonKapaliDegismez);
        }
        EXPECT_EQ(db.scalar("SELECT RECETE_NO FROM SATISFIS WHERE RECORD_NO = " + QString::number(c.slip)).toString(),
                  c.saved ? "R-2" : "R-1");
    }
    // A prescription dated past the books' years is refused in its words.
    for (const QDate& date : {QDate(1899, 6, 1), QDate(2100, 1, 1)}) {
        SCOPED_TRACE(date.year());
        std::optional<companions::ReceteSlip> read;
        {
            platform::db::Transaction reader(db.connection(), platform::db::TransactionParams::reader());
            read = companions::readReceteSlip(reader, slipOf(1));
        }
        const data::Outcome out =
            companions::saveRecete(db.connection(), *read, QStringLiteral("R-3"), date, QStringLiteral("Müh. Ayşe"));
        EXPECT_EQ(out.status, data::Outcome::Status::Refused);
        EXPECT_EQ(out.check ? out.check->text : QString(),
                  QStringLiteral("Reçete Tarihi 01.01.1900 ile 31.12.2099 arasında olmalıdır.!"));
    }
}
