// Laying a form out into pages, and the PDF and preview outputs.
#include "platform/report/Painter.h"
#include "platform/report/Renderer.h"
#include "platform/report/SlipLayout.h"

#include "PdfText.h"
#include "ModalSteps.h"
#include "TestSupport.h"

#include <QFontDatabase>
#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

#include <QFile>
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

TEST(RenderTest, PreviewShowsEveryPage)
{
    const VectorRowSource detail = rows(14);
    ReportPreviewDialog dialog(render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}}));
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    preview->updatePreview();
    EXPECT_EQ(preview->pageCount(), 3);
}

TEST(RenderTest, APreviewAfterThePrintDialogPrintsThereWithoutAskingAgain)
{
    testsupport::ModalWatchdog watchdog;   // a second print dialog would be left open
    QTemporaryDir dir;
    const VectorRowSource detail = rows(2);
    JobSettings chosen;
    chosen.outputFile = dir.filePath(QStringLiteral("secilen.pdf"));
    ReportPreviewDialog dialog(render(smallForm(), {{QStringLiteral("H"), &kHeader}, {QStringLiteral("D"), &detail}}),
                               nullptr, &chosen);
    dialog.show();
    QAction* print = nullptr;
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            print = action;
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(pdfText(chosen.outputFile).contains(QStringLiteral("Gübre 2")));
}

// Texts wider than their boxes (a padded caption, a long name, a wrapped
// note too tall for its box) are drawn smaller, never cut: the PDF holds each
// whole, and its neighbours too.
TEST(RenderTest, TextsTooWideForTheirBoxesArePrintedWhole)
{
    PrintForm form = makeSlipForm(false);
    form.detailSource = QStringLiteral("D");
    form.band(BandKind::ColumnHeader).height = 5;
    const QStringList titles = {QStringLiteral("                       Müşteri Adı                        "),
                                QStringLiteral("DEVİR  MATRAH"), QStringLiteral("Genel Toplam")};
    double x = 0;
    for (const QString& title : titles) {
        form.addItem(BandKind::ColumnHeader, PrintItem::label({x, 0, 14, 5}, title, Align::Right));
        x += 15;
    }
    form.band(BandKind::Detail).height = 6;
    form.addItem(BandKind::Detail, PrintItem::fieldText({0, 0, 14, 5}, QStringLiteral("D"), QStringLiteral("MAL")));
    form.addItem(BandKind::Detail, PrintItem::fieldText({15, 0, 14, 5}, QStringLiteral("D"), QStringLiteral("TUTAR"),
                                                        Align::Right, QStringLiteral(",0.00")));
    PrintItem note = PrintItem::label({30, 0, 20, 6}, QStringLiteral("Tarla ilaçlaması öncesi rüzgâr denetlenmeli"));
    note.wordWrap = true;
    form.addItem(BandKind::Detail, note);
    const VectorRowSource detail({QStringLiteral("MAL"), QStringLiteral("TUTAR")},
                                 {{QStringLiteral("Amonyum Sülfat Gübresi"), 1234567.89}});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dar.pdf"));
    ASSERT_TRUE(writePdf(render(form, {{QStringLiteral("D"), &detail}}), path));
    const QString text = pdfText(path).simplified();
    for (const char* whole : {"Müşteri Adı", "DEVİR MATRAH", "Genel Toplam", "Amonyum Sülfat Gübresi", "1.234.567,89"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole << "\n" << text.toStdString();
    for (const char* word : {"Tarla", "ilaçlaması", "öncesi", "rüzgâr", "denetlenmeli"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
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
    EXPECT_EQ(printers.lastDetail(), QStringLiteral("Printer index out of range"));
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
