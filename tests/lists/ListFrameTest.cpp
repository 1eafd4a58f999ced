// The frame on rows made in memory: totals by a walk, cell texts, the date
// range with "Tarih Aralığı", the start-up windows' print actions; and a list
// form over several pages read back from its PDF.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "lists/frame/ListWindow.h"
#include "platform/report/Painter.h"
#include "platform/ui/SpreadsheetExport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <memory>
#include <QDateEdit>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>

using namespace lists;
using platform::report::Align;
using platform::report::ListReport;
using platform::report::PdfTarget;

namespace {

class MemoryList : public ListWindow {
public:
    explicit MemoryList(Lifecycle lifecycle) : ListWindow("TForm_MemoryList", "Deneme", lifecycle)
    {
        range = addDateRange(true);
        ListGrid& g = addGrid({{.field = "TEXT", .title = "Satır", .width = 200},
                               {.field = "KIND", .title = "Tür"},
                               {.field = "VADE", .title = "Vade"},
                               {.field = "TUTAR", .title = "Tutar", .displayFormat = ",0.00"}});
        g.inMemory = true;
        g.model->setWords("KIND", {{1, "Nakit"}, {2, "Çek"}, {3, "Senet"}});
        g.model->setNullDateText("VADE", "Vadesiz");
        money = addTotal(g, "Toplam :", "TUTAR", TotalFormat::Money);
        amount = addTotal(g, "", "TUTAR", TotalFormat::Amount);
        count = addTotal(g, "Adet :", "", TotalFormat::Count);
    }

    void buildStatements() override
    {
        ++loads;
        grid().model->setRows({"TEXT", "KIND", "VADE", "TUTAR"}, rows);
    }
    QString buildTitle() override
    {
        return range.applies() ? dateRangeTitle(range.firstDate(), range.lastDate(), "Tahsilatlar")
                               : groupTitle("", "Tahsilatlar");
    }
    std::optional<ListReport> printForm() override
    {
        ListReport r;
        r.heading = "DENEME";
        r.columns = {{"Satır", "TEXT", 60}, {"Tutar", "TUTAR", 30, Align::Right, ",0.00"}};
        r.summaryLabel = "Toplam";
        r.totals = {{"TUTAR", money->text()}};
        return r;
    }

    DateRange range;
    QLineEdit *money = nullptr, *amount = nullptr, *count = nullptr;
    std::vector<std::vector<QVariant>> rows;
    int loads = 0;
};

// Sale lines from the database with their totals, either way.
class LineList : public ListWindow {
public:
    explicit LineList(bool withRows) : ListWindow("TForm_LineList", "Satırlar", Lifecycle::OnDemand)
    {
        ListGrid& g = addGrid({{.field = "RECORD_NO", .title = "No"},
                               {.field = "VADETARIHI", .title = "Vade"},
                               {.field = "TOPLAM", .title = "Tutar", .displayFormat = ",0.00"}});
        g.totalsWithRows = withRows;
        g.model->setNullDateText("VADETARIHI", "Vadesiz");
        g.sortable = {{"TOPLAM", {"S.TOPLAM"}}};
        money = addTotal(g, "Toplam :", "TOPLAM", TotalFormat::Money);
        count = addTotal(g, "Adet :", "", TotalFormat::Count);
    }
    void buildStatements() override
    {
        ListStatement s("Select S.RECORD_NO, S.VADETARIHI, S.TOPLAM\nFrom SATISKALEM S");
        s.where("S.TOPLAM > :ALT", "ALT", minimum);
        s.orderBy({{"S.RECORD_NO"}});
        grid().statement = s;
    }
    QLineEdit *money = nullptr, *count = nullptr;
    double minimum = 0;
};

}  // namespace

class ListFrameTest : public testsupport::DataModuleTest {
protected:
    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }
};

TEST_F(ListFrameTest, InMemoryTotalsCellTextsAndDateRange)
{
    auto* w = new MemoryList(ListWindow::Lifecycle::OnDemand);
    w->rows = {{"bir", 1, QDate(2026, 5, 1), 1234.565},
               {"iki", 2, QDate(1899, 12, 30), -0.5},
               {"üç", 4, QVariant(QMetaType(QMetaType::QDate)), 1000000.0}};
    w->show();
    // Each row at its cents (1234,565 is 123456 cents, shown 1.234,56), summed.
    EXPECT_EQ(w->money->text(), "1.001.234,06 TL");
    EXPECT_EQ(w->amount->text(), "1.001.234,06");
    EXPECT_EQ(w->count->text(), "3");
    ListModel* m = w->grid().model;
    EXPECT_EQ(m->index(0, 1).data().toString(), "Nakit");
    EXPECT_EQ(m->index(2, 1).data().toString(), "4");
    EXPECT_EQ(m->index(0, 2).data().toString(), "01.05.2026");
    EXPECT_EQ(m->index(1, 2).data().toString(), "Vadesiz");
    EXPECT_EQ(m->index(2, 2).data().toString(), "Vadesiz");

    // "Tarih Aralığı" unticked: the edits are off and empty, no date applies.
    EXPECT_FALSE(w->range.first->isEnabled());
    EXPECT_EQ(w->range.firstDate(), nullDate());
    EXPECT_EQ(w->title(), " Tüm Tahsilatlar");
    const int loads = w->loads;
    w->range.check->setChecked(true);
    EXPECT_GT(w->loads, loads);
    EXPECT_TRUE(w->range.first->isEnabled());
    EXPECT_EQ(w->title(), QDate::currentDate().toString("dd.MM.yyyy") + " tarihli Tahsilatlar");
    w->range.first->setDate(QDate(2026, 1, 2));
    w->range.last->setDate(QDate(2026, 1, 31));
    EXPECT_EQ(w->title(), "02.01.2026 ile 31.01.2026 tarihleri arası Tahsilatlar");
    // The last before the first: no date condition.
    w->range.last->setDate(QDate(2026, 1, 1));
    EXPECT_FALSE(w->range.applies());

    // Enter and Space open the row's record; -1 (a title line) opens nothing.
    std::vector<int> opened;
    ListGrid& g = w->grid();
    g.recordField = "KIND";
    g.enterOpens = true;
    g.drillDown = [&](int rec) { opened.push_back(rec); return 0; };
    w->rows.push_back({"başlık", -1, QVariant(), 0.0});
    w->FormShow();
    g.grid->setCurrentRow(1);
    QTest::keyClick(g.grid, Qt::Key_Return);
    g.grid->setCurrentRow(3);
    QTest::keyClick(g.grid, Qt::Key_Space);
    g.grid->setCurrentRow(0);
    QTest::keyClick(g.grid, Qt::Key_Space);
    EXPECT_EQ(opened, (std::vector<int>{2, 1}));

    // Empty: zero totals.
    w->rows.clear();
    w->FormShow();
    EXPECT_EQ(w->money->text(), "0,00 TL");
    EXPECT_EQ(w->count->text(), "0");
    w->close();
}

TEST_F(ListFrameTest, AFilterTypedInLoadsOnceTheTypingSettlesAndKeepsEveryKey)
{
    auto* w = new MemoryList(ListWindow::Lifecycle::OnDemand);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->range.check, Qt::LeftButton, {}, QPoint(6, w->range.check->height() / 2));
    ASSERT_TRUE(w->range.first->isEnabled());
    // Ten Down presses on the first date's day, each sent where the focus is.
    QTest::mouseClick(w->range.first, Qt::LeftButton, {}, QPoint(6, w->range.first->height() / 2));
    ASSERT_TRUE(w->range.first->hasFocus());
    const QDate start = w->range.first->date();
    const int loads = w->loads;
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(w->range.first->date(), start.addDays(-10));
    EXPECT_TRUE(w->range.first->hasFocus());
    EXPECT_EQ(w->loads, loads);   // still typing
    QTRY_COMPARE(w->loads, loads + 1);
    EXPECT_TRUE(w->range.first->hasFocus());
    EXPECT_EQ(w->title(), start.addDays(-10).toString("dd.MM.yyyy") + " ile " +
                              w->range.last->date().toString("dd.MM.yyyy") + " tarihleri arası Tahsilatlar");
    // Leaving the box loads at once.
    QTest::keyClick(w->range.first, Qt::Key_Up);
    QTest::keyClick(w->range.first, Qt::Key_Tab);
    EXPECT_EQ(w->loads, loads + 2);
    EXPECT_EQ(w->range.firstDate(), start.addDays(-9));
    w->close();
}

// A date typed in full and confirmed with Enter loads the list once, at
// the Enter; nothing loads again when the typing would have settled.
TEST_F(ListFrameTest, ADateTypedAndConfirmedWithEnterLoadsOnce)
{
    auto* w = new MemoryList(ListWindow::Lifecycle::OnDemand);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->range.check, Qt::LeftButton, {}, QPoint(6, w->range.check->height() / 2));
    ASSERT_TRUE(w->range.first->isEnabled());
    for (const QString& digits : {QStringLiteral("01022026"), QStringLiteral("15032026")}) {
        // Tab brings the focus, the whole date selected.
        w->grid().grid->setFocus();
        w->range.first->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->range.first->hasFocus());
        const int loads = w->loads;
        testsupport::typeText(w->range.first, digits);
        QTest::keyClick(w->range.first, Qt::Key_Return);
        EXPECT_EQ(w->loads, loads + 1) << digits.toStdString();
        QTest::qWait(ListWindow::kSettleMs * 2);
        EXPECT_EQ(w->loads, loads + 1) << digits.toStdString();
    }
    EXPECT_EQ(w->range.first->date(), QDate(2026, 3, 15));
    w->close();
}

TEST_F(ListFrameTest, StartupWindowPrintActions)
{
    auto* w = new MemoryList(ListWindow::Lifecycle::Startup);
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    w->show();
    // Empty: only a beep.
    w->Action_YazdirExecute();
    w->Action_Yazdir2Execute();
    EXPECT_EQ(pdf.jobs().size(), 0u);
    EXPECT_EQ(pdf.dialogsShown(), 0);

    w->rows = {{"bir", 1, QDate(2026, 5, 1), 10.0}};
    w->FormShow();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    EXPECT_EQ(pdf.jobs()[0].settings.printerIndex, -1);
    EXPECT_EQ(pdf.jobs()[0].settings.orientation, QPageLayout::Portrait);
    // Shift+F2: the dialog's copies, one job after the other.
    pdf.answerDialog = [](platform::report::JobSettings& s) {
        s.copies = 3;
        return true;
    };
    QTest::keyClick(w, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(pdf.dialogsShown(), 1);
    EXPECT_EQ(pdf.jobs().size(), 4u);
    // Closing keeps the window made at start-up.
    QPointer<MemoryList> alive(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive.isNull());
    delete w;
}

// Started as the program starts, with no window having read the settings:
// the print and the spreadsheet carry the dealer name of the settings row,
// and a renamed dealer at once.
class DealerNameTest : public ListFrameTest {
protected:
    void seed() override { setDealer("YEŞİL TARIM"); }
    void setDealer(const QString& name) { books::settings(db, {{"FIRMAADI", name}}); }
    static QString workbookStrings(QAction* excel)
    {
        QString written;
        const auto before = platform::ui::setWorkbookOpener([&](const QString& path) {
            written = path;
            return true;
        });
        excel->trigger();
        platform::ui::setWorkbookOpener(before);
        QProcess unzip;
        unzip.start("unzip", {"-p", written, "xl/sharedStrings.xml"});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }
};

TEST_F(DealerNameTest, PrintAndExportRightAfterStartUpCarryTheDealerName)
{
    ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM ZELPAPPOPTIONS").toInt(), 1);
    auto w = std::make_unique<MemoryList>(ListWindow::Lifecycle::Startup);
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    w->rows = {{"bir", 1, QDate(2026, 5, 1), 10.0}};
    w->show();
    w->FormShow();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    QTest::keyClick(w.get(), Qt::Key_F2);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    EXPECT_TRUE(pdfText(pdf.jobs()[0].path).contains("YEŞİL TARIM"));
    EXPECT_TRUE(workbookStrings(w->Excel1).contains(">YEŞİL TARIM<"));

    setDealer("DENİZ TARIM");
    QTest::keyClick(w.get(), Qt::Key_F2);
    ASSERT_EQ(pdf.jobs().size(), 2u);
    EXPECT_TRUE(pdfText(pdf.jobs()[1].path).contains("DENİZ TARIM"));
    EXPECT_TRUE(workbookStrings(w->Excel1).contains(">DENİZ TARIM<"));
}

TEST_F(ListFrameTest, DatabaseTotalsBySumStatementOrWithRows)
{
    const double amounts[] = {0.10, 0.20, 1234.56, 99.99, 5};
    for (double t : amounts)
        books::saleLine(db, {{"MALRECORDNO", 1}, {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", t}, {"TOPLAM", t},
                             {"ESKIFIYAT", t}, {"ILKSATISFIYATI", t}, {"VADETARIHI", QDate(1899, 12, 30)}});
    for (bool withRows : {false, true}) {
        auto* w = new LineList(withRows);
        w->show();
        EXPECT_EQ(w->money->text(), "1.339,85 TL") << withRows;
        EXPECT_EQ(w->count->text(), "5") << withRows;
        EXPECT_EQ(w->grid().model->index(0, 1).data().toString(), "Vadesiz");
        // Sorting by an aliased column, totals untouched.
        w->titleClicked(w->grid(), 2);
        EXPECT_EQ(w->grid().statement.order().line(), "Order By S.TOPLAM ASC");
        EXPECT_DOUBLE_EQ(w->grid().model->value(0, "TOPLAM").toDouble(), 0.10);
        w->minimum = 10000;
        w->FormShow();
        EXPECT_EQ(w->money->text(), "0,00 TL") << withRows;
        EXPECT_EQ(w->count->text(), "0") << withRows;
        w->close();
    }
}

TEST(ListReport, PagesHeaderRowsAndTotals)
{
    platform::report::VectorRowSource rows({"NO", "ADI", "TUTAR"}, {});
    std::vector<QVariantList> data;
    double sum = 0;
    for (int i = 1; i <= 120; ++i) {
        data.push_back({i, QStringLiteral("Müşteri %1").arg(i), i * 1.25});
        sum += i * 1.25;
    }
    rows.setRows(data);
    ListReport r;
    r.heading = "BAKİYE LİSTESİ";
    r.title = " Tüm Müşterilerin Bakiye Listesi ";
    r.dealerName = "YEŞİL TARIM";
    r.branch = "MERKEZ";
    r.printedAt = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    r.headerLines = {"Müşteri : 101 Ali Çiftçi"};
    r.columns = {{"No", "NO", 12, Align::Right}, {"ADI", "ADI", 60}, {"TUTAR", "TUTAR", 30, Align::Right, ",0.00"}};
    r.summaryLabel = "Toplamlar  : ";
    r.totals = {{"TUTAR", "9.075,00 TL"}};
    EXPECT_DOUBLE_EQ(sum, 9075.0);

    const auto report = r.render(rows);
    ASSERT_GE(report.pages.size(), 3u);
    EXPECT_EQ(report.page.width, 215.9);   // Letter
    testsupport::TempDir dir;
    const QString path = dir.file("list.pdf");
    ASSERT_TRUE(platform::report::writePdf(report, path));
    const QStringList pages = pdfText(path).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), int(report.pages.size()));
    for (int p = 0; p < int(report.pages.size()); ++p) {
        const QString& page = pages[p];
        for (const char* part : {"YEŞİL TARIM", "MERKEZ", "04-03-2026 09:05", "BAKİYE LİSTESİ",
                                 "Tüm Müşterilerin Bakiye Listesi", "Müşteri : 101 Ali Çiftçi", "TUTAR"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << p << part;
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Sayfa No:\\s+%1\\b").arg(p + 1))))
            << page.toStdString();
    }
    EXPECT_TRUE(pages.first().contains("Müşteri 1 "));
    EXPECT_TRUE(pages.last().contains("Müşteri 120"));
    EXPECT_TRUE(pages.last().contains("150,00"));
    EXPECT_TRUE(pages.last().contains("Toplamlar"));
    EXPECT_TRUE(pages.last().contains("9.075,00 TL"));
    EXPECT_FALSE(pages.first().contains("Toplamlar"));
}

namespace {

// The size an item's text is drawn at on a PDF page.
double drawnSize(const platform::report::PageItem& item)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    return platform::report::drawnFont(item, &device, device.resolution() / 25.4).pointSizeF();
}

// The item of a page that prints the text (none: an empty item, and the
// test fails).
platform::report::PageItem itemWithText(const std::vector<platform::report::PageItem>& items, const QString& text)
{
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const platform::report::PageItem& i) { return i.text == text; });
    EXPECT_NE(it, items.end()) << text.toStdString();
    return it == items.end() ? platform::report::PageItem{} : *it;
}

}  // namespace

// Texts wider than their place on a list form take room, never a smaller
// font: a long heading more of the line and further lines, a total too wide
// for its column a line of its own ending under it, a long summary line the
// page's width and further lines.  Nothing overlaps the lines below it.
TEST(ListReport, TextsWiderThanTheirPlaceTakeRoomNotASmallerFont)
{
    platform::report::VectorRowSource rows({"TARIH", "TUTAR"}, {});
    rows.setRows({{QDate(2026, 3, 4), -9999999999.99}});
    const QString money = QStringLiteral("-9.999.999.999,99 TL");
    ListReport r;
    r.font.pointSize = 8;
    r.dealerName = "YEŞİL TARIM";
    r.branch = "MERKEZ";
    r.printedAt = QDateTime(QDate(2026, 3, 4), QTime(9, 5));
    r.heading = "01.01.2026 ile 31.12.2026 Tarihleri Arası Firmalara Yapılan Ödemelerin ve Alınan Çek ve "
                "Senetlerin Günlük Toplamları";
    r.columns = {{"Tarih", "TARIH", 80}, {"Tutar", "TUTAR", 30, Align::Right, ",0.00"}};
    r.summaryLabel = "Toplamlar :";
    r.totals = {{"TARIH", "Adet : -9.999.999.999"}, {"TUTAR", "Satılan Mallar Toplamı : " + money}};
    r.summaryLines = {"Nakit : " + money + "   Kredi Kartı : " + money + "   Çek : " + money + "   Senet : " + money
                          + "   Veresiye : " + money + "   Peşin : " + money,
                      "Vade Farkları : " + money};
    const auto report = r.render(rows);
    ASSERT_EQ(report.pages.size(), 1u);

    const auto& items = report.pages.front().items;
    const auto itemOf = [&](const QString& text) { return itemWithText(items, text); };
    for (const platform::report::PageItem& item : items) {
        if (!item.text.isEmpty()) {
            EXPECT_DOUBLE_EQ(drawnSize(item), 8.0) << item.text.toStdString();
        }
    }
    // The heading on lines of its own above the print time.
    const auto heading = itemOf(r.heading);
    EXPECT_TRUE(heading.wordWrap);
    EXPECT_LE(heading.box.bottom(), itemOf("04-03-2026 09:05").box.top() + 0.01);
    // The wide total on a line of its own, ending under its column; the
    // summary lines under it, one after the other.
    const auto total = itemOf("Satılan Mallar Toplamı : " + money);
    const auto count = itemOf("Adet : -9.999.999.999");
    const auto first = itemOf(r.summaryLines[0]);
    const auto second = itemOf(r.summaryLines[1]);
    EXPECT_GE(total.box.top(), count.box.bottom() - 0.01);
    EXPECT_NEAR(total.box.right(), itemOf("Tutar").box.right(), 0.01);
    EXPECT_GE(first.box.top(), total.box.bottom() - 0.01);
    EXPECT_TRUE(first.wordWrap);
    EXPECT_GE(second.box.top(), first.box.bottom() - 0.01);
}

// A column narrower than its title is widened to it; where the columns then
// reach past the right margin, the columns with room beyond their titles
// give it up, so every title prints at the form's size within the page.
TEST(ListReport, ColumnsMakeRoomForEveryTitle)
{
    platform::report::VectorRowSource rows({"ADI", "SKT", "TUTAR"}, {});
    rows.setRows({{QStringLiteral("GÜBRE"), QDate(2026, 3, 4), 12.5}});
    ListReport r;
    r.font.pointSize = 8;
    r.heading = "Mal Listesi";
    r.columns = {{"Adı", "ADI", 150}, {"Son Kullanım Tarihi", "SKT", 8, Align::Left, "dd-mm-yyyy"},
                 {"Toplam Tahsilat", "TUTAR", 10, Align::Right, ",0.00"}};
    const auto report = r.render(rows);
    ASSERT_EQ(report.pages.size(), 1u);
    double right = 0;
    for (const platform::report::PageItem& item : report.pages.front().items) {
        if (item.text == "Adı" || item.text == "Son Kullanım Tarihi" || item.text == "Toplam Tahsilat") {
            EXPECT_DOUBLE_EQ(drawnSize(item), 8.0) << item.text.toStdString();
            right = std::max(right, item.box.right());
        }
    }
    // Within the right margin of the page (items stand on the paper).
    const platform::report::PrintForm form = r.form(QStringLiteral("LIST"));
    EXPECT_LE(right, form.page.pageWidth() - form.page.rightMargin + 0.01);
    EXPECT_GT(right, form.page.leftMargin + 150);
}

namespace {

// The detail items of a list print's pages, after the column header titled
// `lastTitle`, each row as the texts of its lines; a row's first line
// stands at the column's left edge, its further lines indented.
std::vector<std::vector<platform::report::PageItem>> printedRows(const platform::report::RenderedReport& report,
                                                                 const QString& lastTitle, double left)
{
    std::vector<std::vector<platform::report::PageItem>> rows;
    for (const platform::report::RenderedPage& page : report.pages) {
        bool detail = false;
        bool first = true;
        for (const platform::report::PageItem& item : page.items) {
            if (!detail) {
                detail = item.text == lastTitle;
                continue;
            }
            const bool further = item.box.left() > left + 0.01;
            EXPECT_FALSE(further && first) << "a row's further line opens a page: " << item.text.toStdString();
            if (!further || rows.empty())
                rows.emplace_back();
            rows.back().push_back(item);
            first = false;
        }
    }
    return rows;
}

QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

// A line of the list wider than the page goes on in further lines of its
// row, indented, at the form's size: broken at a word end where the line
// has one, within a long word where not; no text lost, no line over
// another, no row split between pages.
TEST(ListReport, ValuesWiderThanTheirColumnGoOnInIndentedLines)
{
    const QString spaced = QStringLiteral("000123 04-03-26 NAKIT Vadesiz  %1 ZİRAAT      AB-0042     ")
                               .arg(QStringLiteral("1.234.567,89"), 18)
                           + QStringLiteral("Tarla ilaçlaması öncesi rüzgâr denetlenmeli, ")
                                 .repeated(3);
    const QString word = QStringLiteral("ÇİFTÇİ").repeated(31);
    const QString shortLine = QStringLiteral("000124 05-03-26 ÇEK");
    ASSERT_GT(spaced.trimmed().size(), 180);
    std::vector<QVariantList> data;
    for (int i = 0; i < 40; ++i)
        data.push_back({i % 3 == 0 ? spaced : i % 3 == 1 ? word : shortLine});
    platform::report::VectorRowSource rows({"TEXT"}, data);
    ListReport r;
    r.font.pointSize = 7;
    r.heading = "EK HESAP SATIŞ - TAHSİLAT LİSTESİ";
    r.columns = {{"Satır", "TEXT", 196}};
    r.columns.front().continues = true;
    const auto report = r.render(rows);
    ASSERT_GE(report.pages.size(), 2u);

    const platform::report::PrintForm form = r.form(QStringLiteral("LIST"));
    const double left = form.page.leftMargin;
    const auto printed = printedRows(report, "Satır", left);
    ASSERT_EQ(printed.size(), data.size());
    for (size_t i = 0; i < printed.size(); ++i) {
        const QString original = data[i].front().toString();
        const auto& lines = printed[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(lines.size(), original == shortLine ? 1u : 2u);
        QString joined;
        for (size_t n = 0; n < lines.size(); ++n) {
            const platform::report::PageItem& line = lines[n];
            joined += line.text;
            EXPECT_DOUBLE_EQ(drawnSize(line), 7.0) << line.text.toStdString();
            EXPECT_LE(line.box.right(), form.page.pageWidth() - form.page.rightMargin + 0.01);
            EXPECT_LE(line.box.bottom(), form.page.pageLength() - form.page.bottomMargin + 0.01);
            if (n > 0) {
                EXPECT_NEAR(line.box.left(), left + 4, 0.01);
                EXPECT_GE(line.box.top(), lines[n - 1].box.bottom() - 0.01);
            }
            if (original == spaced) {   // whole words on each line
                EXPECT_TRUE((u' ' + original.simplified() + u' ').contains(u' ' + line.text.simplified() + u' '))
                    << line.text.toStdString();
            }
        }
        EXPECT_EQ(withoutSpaces(joined), withoutSpaces(original));
        if (i + 1 < printed.size() && printed[i + 1].front().box.top() > lines.front().box.top()) {
            EXPECT_GE(printed[i + 1].front().box.top(), lines.back().box.bottom() - 0.01);
        }
    }
}

// A row whose first line's value continues pushes its second line down,
// and the next row below both.
TEST(ListReport, AContinuedValueMovesTheLinesBelowItInItsRow)
{
    platform::report::VectorRowSource rows({"ADI", "TUTAR", "NOT"}, {});
    const QString name = QStringLiteral("Amonyum Sülfat Gübresi 21 Azotlu Torba Elli Kilo Toz");
    rows.setRows({{name, 12.5, QStringLiteral("Not bir")}, {QStringLiteral("Üre"), 3.0, QStringLiteral("Not iki")}});
    ListReport r;
    r.font.pointSize = 8;
    r.heading = "Mal Listesi";
    r.columns = {{"Adı", "ADI", 30}, {"Tutar", "TUTAR", 30, Align::Right, ",0.00"}};
    r.columns.front().continues = true;
    r.secondLine = {{"Açıklama", "NOT", 100}};
    const auto report = r.render(rows);
    ASSERT_EQ(report.pages.size(), 1u);
    const auto& items = report.pages.front().items;
    const auto itemOf = [&](const QString& text) { return itemWithText(items, text); };
    // The name's lines one under the other in its column.
    std::vector<platform::report::PageItem> nameLines;
    for (const platform::report::PageItem& item : items)
        if (!item.text.isEmpty() && name.contains(item.text) && item.box.right() <= itemOf("Adı").box.right() + 0.01)
            nameLines.push_back(item);
    ASSERT_GE(nameLines.size(), 2u);
    QStringList texts;
    for (const auto& line : nameLines) {
        texts << line.text;
        EXPECT_DOUBLE_EQ(drawnSize(line), 8.0) << line.text.toStdString();
    }
    EXPECT_EQ(texts.join(u' '), name);
    EXPECT_GE(itemOf("Not bir").box.top(), nameLines.back().box.bottom() - 0.01);
    EXPECT_GE(itemOf("Üre").box.top(), itemOf("Not bir").box.bottom() - 0.01);
    EXPECT_NEAR(itemOf("12,50").box.top(), nameLines.front().box.top(), 0.01);
}
