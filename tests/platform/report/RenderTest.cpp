// Laying a form out into pages, and the PDF and preview outputs.
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/report/Renderer.h"
#include "platform/report/SlipLayout.h"

#include "PdfText.h"
#include "ModalSteps.h"
#include "TestSupport.h"

#include <QFontDatabase>
#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPdfWriter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace platform::report;

namespace {

// 100 mm long page, 10 mm margins: header 5 (and the title 5 on the first
// page), footer 10, so 60 mm of rows.
PrintForm smallForm()
{
    PrintForm form = makeSlipForm(false);
    form.page.length = 100;
    form.detailSource = QStringLiteral("D");
    form.band(BandKind::PageHeader).height = 5;
    form.addItem(BandKind::PageHeader, PrintItem::label({0, 0, 80, 5}, QStringLiteral("Başlık")));
    form.band(BandKind::Title).height = 5;
    form.addItem(BandKind::Title, PrintItem::fieldText({0, 0, 80, 5}, QStringLiteral("H"), QStringLiteral("ADI")));
    form.band(BandKind::Detail).height = 10;
    form.addItem(BandKind::Detail, PrintItem::systemItem({0, 0, 10, 5}, SystemKind::RowNumber));
    form.addItem(BandKind::Detail, PrintItem::fieldText({20, 0, 60, 5}, QStringLiteral("D"), QStringLiteral("MAL")));
    form.addItem(BandKind::Detail, PrintItem::fieldText({90, 0, 40, 5}, QStringLiteral("D"), QStringLiteral("TUTAR"),
                                                        Align::Right, QStringLiteral(",.## TL")));
    form.band(BandKind::Summary).height = 10;
    form.addItem(BandKind::Summary, PrintItem::systemItem({0, 0, 20, 5}, SystemKind::RowCount));
    form.band(BandKind::PageFooter).height = 10;
    form.addItem(BandKind::PageFooter, PrintItem::systemItem({0, 0, 20, 5}, SystemKind::PageNumber));
    form.addItem(BandKind::None, PrintItem::label({0, 0, 80, 5}, QStringLiteral("görünmez")));
    return form;
}

VectorRowSource rows(int count)
{
    std::vector<QVariantList> r;
    for (int i = 1; i <= count; ++i)
        r.push_back({QStringLiteral("Gübre %1").arg(i), 1000.0 * i + 0.25});
    return VectorRowSource({QStringLiteral("MAL"), QStringLiteral("TUTAR")}, std::move(r));
}

const VectorRowSource kHeader({QStringLiteral("ADI")}, {{QStringLiteral("Ayşe Yılmaz")}});
// The sources of a streamed report outlive its drawing.
const RowSources kHeaderOnly{{QStringLiteral("H"), &kHeader}};

}  // namespace

TEST(RenderTest, PageBreaksHeadersFootersAndSummary)
{
    const VectorRowSource detail = rows(14);
    const RenderedReport report = render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}});
    // Six rows fit a page: 6 + 6 + 2, the summary under the last row.
    ASSERT_EQ(report.pages.size(), 3u);
    EXPECT_EQ(report.texts(0).mid(0, 5), QStringList({"Başlık", "Ayşe Yılmaz", "1", "Gübre 1", "1.000,25 TL"}));
    EXPECT_EQ(report.texts(0).size(), 2 + 6 * 3 + 1);
    EXPECT_EQ(report.texts(1).size(), 1 + 6 * 3 + 1);   // no title after the first page
    EXPECT_EQ(report.texts(1)[1], QStringLiteral("7"));
    EXPECT_EQ(report.texts(2), QStringList({"Başlık", "13", "Gübre 13", "13.000,25 TL", "14", "Gübre 14",
                                            "14.000,25 TL", "14", "3"}));
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(report.texts(page).last(), QString::number(page + 1)) << page;

    // Positions: margins, band tops, the footer at the bottom margin.
    const auto& first = report.pages[0].items;
    EXPECT_EQ(first[0].box, QRectF(10, 10, 80, 5));
    EXPECT_EQ(first[2].box, QRectF(10, 20, 10, 5));
    EXPECT_EQ(first[5].box.top(), 30);
    EXPECT_EQ(first[4].align, Align::Right);
    EXPECT_EQ(first.back().box, QRectF(10, 80, 20, 5));
    EXPECT_EQ(first[0].font.family, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(first[0].font.pointSize, 10);
}

TEST(RenderTest, NoRowsStillPrintsEveryBand)
{
    const VectorRowSource detail = rows(0);
    const RenderedReport report = render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}});
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.texts(0), QStringList({"Başlık", "Ayşe Yılmaz", "0", "1"}));
}

TEST(RenderTest, SummaryThatDoesNotFitGoesToANewPage)
{
    const VectorRowSource detail = rows(6);
    const RenderedReport report = render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}});
    ASSERT_EQ(report.pages.size(), 2u);
    EXPECT_EQ(report.texts(1), QStringList({"Başlık", "6", "2"}));
}

TEST(RenderTest, DisabledBandsAndMissingFieldsPrintNothing)
{
    PrintForm form = smallForm();
    form.band(BandKind::PageHeader).enabled = false;
    form.addItem(BandKind::Summary, PrintItem::fieldText({0, 0, 20, 5}, QStringLiteral("H"), QStringLiteral("YOK")));
    form.addItem(BandKind::Summary, PrintItem::fieldText({0, 0, 20, 5}, QStringLiteral("X"), QStringLiteral("ADI")));
    const RenderedReport report = render(form, {{QStringLiteral("H"), &kHeader}});
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.texts(0), QStringList({"Ayşe Yılmaz", "0", "", "", "1"}));
}

TEST(RenderTest, PdfHoldsTheTextsTurkishLettersIncluded)
{
    testsupport::TempDir dir;
    const VectorRowSource detail = rows(8);
    const RenderedReport report = render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}});
    const QString path = dir.file(QStringLiteral("fis.pdf"));
    ASSERT_TRUE(writePdf(report, path));
    const QString text = pdfText(path);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Ayşe Yılmaz"))) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Gübre 6"))) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("6.000,25 TL"))) << text.toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Gübre 7")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Gübre 8")));
    EXPECT_FALSE(text.contains(QStringLiteral("görünmez")));
}

TEST(RenderTest, CourierNewIsDrawnWithAnInstalledMonospaceFont)
{
    const QString family = resolveFontFamily(QStringLiteral("Courier New"));
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
}

namespace {

// Rows read as asked for, counting the runs and the rows read.
class CountedRows : public RowStream {
public:
    explicit CountedRows(int rows) : m_rows(rows) {}
    QStringList fields() const override { return {QStringLiteral("MAL"), QStringLiteral("TUTAR")}; }
    std::unique_ptr<RowCursor> open() const override
    {
        ++runs;
        return std::make_unique<Cursor>(*this);
    }
    mutable int runs = 0;
    mutable int read = 0;

private:
    class Cursor : public RowCursor {
    public:
        explicit Cursor(const CountedRows& rows) : m_rows(rows) {}
        bool next(std::vector<QVariant>& values) override
        {
            if (m_at >= m_rows.m_rows)
                return false;
            ++m_at;
            ++m_rows.read;
            values = {QStringLiteral("Gübre %1").arg(m_at), 1000.0 * m_at + 0.25};
            return true;
        }

    private:
        const CountedRows& m_rows;
        int m_at = 0;
    };
    int m_rows;
};

// The first text of the preview's page after its page header: the row
// number its first row prints.
QString firstRowOf(const RenderedPage* page) { return page && page->items.size() > 1 ? page->items[1].text : QString(); }

}  // namespace

// The preview of a long streamed report shows its first page having read
// the rows of that page only; the pages come as they are asked for (keys
// of the preview's own), the last one after a walk to the end, which tells
// the count; going back takes a page kept or walks again from the first;
// it keeps a few pages, never all.
TEST(RenderTest, PreviewLaysOutThePagesItShowsAsTheyAreAskedFor)
{
    const auto stream = std::make_shared<CountedRows>(1000);   // 6 a page: 167 pages
    ReportPreviewDialog dialog(renderStreamed(smallForm(), kHeaderOnly, stream));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.currentPage(), 0);
    EXPECT_FALSE(dialog.pageCount().has_value());
    EXPECT_LE(stream->read, 7);
    auto* of = dialog.findChild<QLabel*>();
    ASSERT_NE(of, nullptr);
    EXPECT_EQ(of->text().trimmed(), QStringLiteral("/ ?"));

    QTest::keyClick(&dialog, Qt::Key_PageDown);
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(stream->runs, 1);
    EXPECT_LE(stream->read, 19);

    QTest::keyClick(&dialog, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(dialog.pageCount(), std::optional<int>(167));
    EXPECT_EQ(dialog.currentPage(), 166);
    EXPECT_EQ(of->text().trimmed(), QStringLiteral("/ 167"));
    EXPECT_EQ(stream->read, 1000);
    EXPECT_LE(dialog.pages().heldPages(), 24);

    // Back a page: kept.  To the first: walked again from the first row.
    // The progress window gone, the preview takes the keys again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_PageUp);
    EXPECT_EQ(dialog.currentPage(), 165);
    EXPECT_EQ(stream->runs, 1);
    QTest::keyClick(&dialog, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(dialog.currentPage(), 0);
    EXPECT_EQ(stream->runs, 2);
    PageBrowser& pages = dialog.pages();
    EXPECT_EQ(firstRowOf(pages.page(0)), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(firstRowOf(pages.page(100)), QStringLiteral("601"));
    EXPECT_EQ(pages.page(167), nullptr);
    EXPECT_LE(pages.heldPages(), 24);
}

// A report laid out whole (a slip, an invoice) tells its page count at once.
TEST(RenderTest, APreviewOfAHeldReportTellsItsPageCountAtOnce)
{
    const VectorRowSource detail = rows(14);   // 6 a page: 3 pages
    ReportPreviewDialog dialog(render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}}));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.pageCount(), std::optional<int>(3));
    auto* of = dialog.findChild<QLabel*>();
    ASSERT_NE(of, nullptr);
    EXPECT_EQ(of->text().trimmed(), QStringLiteral("/ 3"));
    QTest::keyClick(&dialog, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(dialog.currentPage(), 2);
}

// "Son Sayfa" over a long report shows how far the layout came; Esc stops
// it on the page laid out last, the count still unknown.
TEST(RenderTest, EscStopsThePreviewsWalkToTheLastPage)
{
    const auto stream = std::make_shared<CountedRows>(6000);   // 1,000 pages
    ReportPreviewDialog dialog(renderStreamed(smallForm(), kHeaderOnly, stream));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Lütfen Bekleyiniz"))
                QTest::keyClick(w, Qt::Key_Escape);
    });
    stop.start(0);
    QTest::keyClick(&dialog, Qt::Key_End, Qt::ControlModifier);
    stop.stop();
    EXPECT_FALSE(dialog.pageCount().has_value());
    EXPECT_GE(dialog.currentPage(), 49);
    EXPECT_LT(dialog.currentPage(), 999);
    EXPECT_LT(stream->read, 6000);
}

// A preview opened after the print dialog prints where the dialog chose,
// without asking again, and closes.
TEST(RenderTest, APreviewAfterThePrintDialogPrintsThereWithoutAskingAgain)
{
    testsupport::ModalWatchdog watchdog;   // a second print dialog would be left open
    QTemporaryDir dir;
    const VectorRowSource detail = rows(14);
    JobSettings chosen;
    chosen.outputFile = dir.filePath(QStringLiteral("secilen.pdf"));
    ReportPreviewDialog dialog(render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}}),
                               nullptr, &chosen);
    dialog.show();
    QAction* print = dialog.action(QStringLiteral("Yazdir"));
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString text = pdfText(chosen.outputFile);
    EXPECT_TRUE(text.contains(QStringLiteral("Gübre 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gübre 14")));
}

// From the preview the report goes into a PDF file the user names.
TEST(RenderTest, ThePreviewPrintsIntoAPdfFileTheUserNames)
{
    testsupport::ModalWatchdog watchdog;
    QTemporaryDir dir;
    const auto stream = std::make_shared<CountedRows>(40);
    ReportPreviewDialog dialog(renderStreamed(smallForm(), kHeaderOnly, stream));
    dialog.show();
    const QString path = dir.filePath(QStringLiteral("liste"));
    // In the folder, the name typed, Enter: ".pdf" comes by itself.
    testsupport::onNextModal([&](QWidget* modal) { testsupport::saveFileAs(modal, dir.path(), "liste"); });
    dialog.action(QStringLiteral("PdfYazdir"))->trigger();
    const QString text = pdfText(path + QStringLiteral(".pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Gübre 40"))) << text.toStdString();
    EXPECT_EQ(dialog.currentPage(), 0);
}

// Texts wider than their boxes are never cut: a padded caption loses its
// padding, a caption or a figure a little too wide and a wrapped note too
// tall for its box are drawn smaller, a name that would need less than 7
// points goes on in further lines of its box, indented, at its own size.
// The PDF holds each whole (the name in its lines), none below 7 points.
TEST(RenderTest, TextsTooWideForTheirBoxesArePrintedWhole)
{
    PrintForm form = makeSlipForm(false);
    form.detailSource = QStringLiteral("D");
    form.band(BandKind::ColumnHeader).height = 5;
    const QStringList titles = {QStringLiteral("                       Müşteri Adı                        "),
                                QStringLiteral("DEVİR  MATRAH"), QStringLiteral("Genel Toplam")};
    double x = 0;
    for (const QString& title : titles) {
        form.addItem(BandKind::ColumnHeader, PrintItem::label({x, 0, 24, 5}, title, Align::Right));
        x += 25;
    }
    form.band(BandKind::Detail).height = 6;
    form.addItem(BandKind::Detail, PrintItem::fieldText({0, 0, 24, 5}, QStringLiteral("D"), QStringLiteral("MAL")));
    form.addItem(BandKind::Detail, PrintItem::fieldText({25, 0, 24, 5}, QStringLiteral("D"), QStringLiteral("TUTAR"),
                                                        Align::Right, QStringLiteral(",0.00")));
    PrintItem note = PrintItem::label({50, 0, 20, 6}, QStringLiteral("Tarla ilaçlaması öncesi rüzgâr denetlenmeli"));
    note.wordWrap = true;
    form.addItem(BandKind::Detail, note);
    const QString name = QStringLiteral("Amonyum Sülfat Gübresi");
    const VectorRowSource detail({QStringLiteral("MAL"), QStringLiteral("TUTAR")}, {{name, 1234567.89}});

    const RenderedReport report = render(form, {{QStringLiteral("D"), &detail}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dar.pdf"));
    ASSERT_TRUE(writePdf(report, path));
    const QString text = pdfText(path).simplified();
    for (const char* whole : {"Müşteri Adı", "DEVİR MATRAH", "Genel Toplam", "1.234.567,89"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole << "\n" << text.toStdString();
    for (const char* word : {"Tarla", "ilaçlaması", "öncesi", "rüzgâr", "denetlenmeli"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();

    QPdfWriter device(dir.filePath(QStringLiteral("olcu.pdf")));
    const double dotsPerMm = device.resolution() / 25.4;
    QStringList nameLines;
    const PageItem* first = nullptr;
    for (const PageItem& item : report.pages.at(0).items) {
        if (!item.wordWrap) {
            EXPECT_GE(drawnFont(item, &device, dotsPerMm).pointSizeF(), 6.95) << item.text.toStdString();
        }
        if (item.text.isEmpty() || !name.contains(item.text))
            continue;
        // The name's lines: the first in its box, the others under it, indented.
        EXPECT_DOUBLE_EQ(drawnFont(item, &device, dotsPerMm).pointSizeF(), 10.0) << item.text.toStdString();
        if (first) {
            EXPECT_NEAR(item.box.left(), first->box.left() + 4, 0.01);
            EXPECT_GE(item.box.top(), first->box.bottom() + 5 * (nameLines.size() - 1) - 0.01);
        } else {
            first = &item;
        }
        nameLines << item.text;
    }
    EXPECT_GE(nameLines.size(), 2);
    EXPECT_EQ(nameLines.join(QString()).remove(u' '), QString(name).remove(u' '));
}

TEST(RenderTest, PrinterThatDoesNotExistFailsTheJobWithoutCrashing)
{
    const VectorRowSource detail = rows(1);
    const RenderedReport report = render(smallForm(), {{QStringLiteral("D"), &detail}});
    PrinterTarget printers;
    JobSettings job;
    job.printerIndex = int(printerNames().size()) + 3;
    EXPECT_FALSE(printers.printJob(report, job));
    EXPECT_EQ(printers.lastError(), QStringLiteral("Yazıcı ayarlarında seçili yazıcı bu bilgisayarda bulunamadı.\r\n"
                                                   "Yazıcı ayarlarından yazıcıyı yeniden seçiniz."));
    EXPECT_EQ(printers.lastDetail(), QStringLiteral("Yazıcı ayarlarındaki sıra: %1; bu bilgisayardaki yazıcı sayısı: %2")
                                         .arg(job.printerIndex)
                                         .arg(printerNames().size()));
}

TEST(RenderTest, AFileChosenInThePrintDialogTakesTheJob)
{
    // The dialog's "print to file" (PDF) goes to the file, even with no
    // printer on the machine.
    QTemporaryDir dir;
    const VectorRowSource detail = rows(2);
    const RenderedReport report = render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}});
    PrinterTarget printers;
    JobSettings job;
    job.printerIndex = int(printerNames().size()) + 3;   // no such printer: the file wins
    job.outputFile = dir.filePath(QStringLiteral("fis.pdf"));
    EXPECT_TRUE(printers.printJob(report, job)) << printers.lastError().toStdString();
    QFile pdf(job.outputFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// A text that goes on in further lines breaks at a blank where there is
// one: a name never loses its last letters to the next line ("KARABIYIKL /
// I"); a word longer than a line is broken where the line ends.
TEST(RenderTest, ContinuedTextsBreakAtABlank)
{
    struct Case {
        QString text;
        QStringList lines;   // empty: any lines that give the text back
    };
    const std::vector<Case> cases = {
        {QStringLiteral("ALİ KARABIYIKLI ÇİFTLİĞİ"), {"ALİ", "KARABIYIKLI", "ÇİFTLİĞİ"}},
        {QStringLiteral("ALİ VELİ KARABIYIKLI TARIM"), {"ALİ VELİ", "KARABIYIKLI", "TARIM"}},
        {QStringLiteral("KARABIYIKLIOĞULLARIÇİFTLİĞİ"), {}},
        // A double name goes on at its hyphen, not inside a word.
        {QStringLiteral("ÇİFTÇİOĞLU-KARABIYIKLI"), {"ÇİFTÇİOĞLU-", "KARABIYIKLI"}},
    };
    for (const Case& c : cases) {
        PrintForm form = makeSlipForm(false);
        form.detailSource = QStringLiteral("D");
        form.band(BandKind::Detail).height = 6;
        form.addItem(BandKind::Detail, PrintItem::fieldText({0, 0, 30, 5}, QStringLiteral("D"), QStringLiteral("ADI")));
        const VectorRowSource detail({QStringLiteral("ADI")}, {{c.text}});
        const RenderedReport report = render(form, {{QStringLiteral("D"), &detail}});
        QStringList lines;
        for (const PageItem& item : report.pages.at(0).items)
            if (!item.text.isEmpty())
                lines << item.text;
        EXPECT_GE(lines.size(), 2) << c.text.toStdString();
        EXPECT_EQ(lines.join(QString()).remove(u' '), QString(c.text).remove(u' ')) << c.text.toStdString();
        if (!c.lines.isEmpty())
            EXPECT_EQ(lines, c.lines) << lines.join(u'/').toStdString();
    }
}

// A figure too wide for its column even at 7 points is never broken: it
// goes on whole on the line under its row, ending where its column ends.
TEST(RenderTest, AFigureTooWideForItsColumnGoesOnWholeUnderItsRow)
{
    PrintForm form = makeSlipForm(false);
    form.detailSource = QStringLiteral("D");
    form.band(BandKind::Detail).height = 5;
    form.addItem(BandKind::Detail, PrintItem::fieldText({0, 0, 40, 5}, QStringLiteral("D"), QStringLiteral("ADI")));
    form.addItem(BandKind::Detail, PrintItem::fieldText({42, 0, 12, 5}, QStringLiteral("D"), QStringLiteral("KALAN"),
                                                        Align::Right, QStringLiteral(",0.00")));
    const VectorRowSource detail({QStringLiteral("ADI"), QStringLiteral("KALAN")},
                                 {{QStringLiteral("ÜRE"), 10004807.03}, {QStringLiteral("DAP"), 7.5}});
    const RenderedReport report = render(form, {{QStringLiteral("D"), &detail}});
    std::vector<const PageItem*> figures;
    double ure = -1, dap = -1;
    for (const PageItem& item : report.pages.at(0).items) {
        if (item.text.contains(u','))
            figures.push_back(&item);
        if (item.text == QStringLiteral("ÜRE"))
            ure = item.box.top();
        if (item.text == QStringLiteral("DAP"))
            dap = item.box.top();
    }
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0]->text, QStringLiteral("10.004.807,03"));
    EXPECT_EQ(figures[1]->text, QStringLiteral("7,50"));
    // Under its row, its right edge its column's, and the next row under it.
    EXPECT_NEAR(figures[0]->box.top(), ure + 5, 0.01);
    EXPECT_NEAR(figures[0]->box.right(), figures[1]->box.right(), 0.01);
    EXPECT_GE(figures[0]->box.width(), platform::report::textWidthMm(figures[0]->font, figures[0]->text));
    EXPECT_NEAR(dap, ure + 10, 0.01);
}

// A list's PDF and a slip's are offered in one folder, the user's documents
// folder, whatever folder the program was started in.
TEST(RenderTest, EveryPdfIsOfferedInTheDocumentsFolder)
{
    testsupport::ModalWatchdog watchdog;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    ASSERT_NE(QDir(documents).absolutePath(), QDir::currentPath());
    for (const char* name : {"Günlük Mal Toplamları", "Satış Fişi 42"}) {
        QString offered;
        testsupport::onNextModal([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                offered = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        EXPECT_TRUE(choosePdfFile(QString::fromUtf8(name), nullptr).isEmpty());
        EXPECT_EQ(offered, QDir(documents).absolutePath()) << name;
    }
}
