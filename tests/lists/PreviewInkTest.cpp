// The print preview draws what it prints: the page on screen, grabbed from
// the preview window of a list's print and of a slip, carries dark ink in
// the box of each text the page places, wherever the same page painted on
// white paper does.
#include "ModalSteps.h"
#include "SalesTest.h"
#include "SlipPrintTesting.h"

#include "lists/Unit_Musteri_Listesi.h"
#include "platform/report/Preview.h"
#include "sales/Unit_PesinSatisPrintQR.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace preview_ink {

using platform::report::PageItem;
using platform::report::RenderedPage;
using platform::report::ReportPreviewDialog;

int darkPixels(const QImage& image, const QRect& box)
{
    int dark = 0;
    const QRect in = box.intersected(image.rect());
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// The texts of the page shown whose box on screen lacks the ink that the
// same page painted on white paper has there; `inked` counts the texts
// that have ink to look for.
QStringList unseenTexts(ReportPreviewDialog& dialog, int& inked)
{
    QWidget* view = dialog.findChild<QWidget*>(QStringLiteral("PageView"));
    const RenderedPage* page = dialog.pages().page(dialog.currentPage());
    if (!view || !page)
        return {QStringLiteral("<no page shown>")};
    const QImage shot = view->grab().toImage();
    const double dotsPerMm = view->logicalDpiX() / 25.4;
    const double zoom = view->width() / (dialog.pages().report().page.pageWidth() * dotsPerMm);
    QImage paper(shot.size(), QImage::Format_ARGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(zoom, zoom);
        platform::report::paintPage(painter, *page, dotsPerMm);
    }
    QStringList unseen;
    inked = 0;
    for (const PageItem& item : page->items) {
        const QRectF mm = item.box;
        const QRect box(int(mm.left() * dotsPerMm * zoom), int(mm.top() * dotsPerMm * zoom),
                        int(mm.width() * dotsPerMm * zoom) + 1, int(mm.height() * dotsPerMm * zoom) + 1);
        const int wanted = darkPixels(paper, box);
        if (item.text.trimmed().isEmpty() || wanted == 0)
            continue;
        ++inked;
        if (darkPixels(shot, box) * 2 < wanted)
            unseen << item.text.simplified();
    }
    return unseen;
}

class PreviewInk : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        if (!shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz = new shell::TForm_Bekleyiniz;
    }
    void TearDown() override
    {
        lists::ListWindow::setPreviewHandler(nullptr);
        SalesTest::TearDown();
    }

    // The preview window shown: the texts it does not show in ink.
    static void look(ReportPreviewDialog& dialog, const QStringList& expected)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        int inked = 0;
        const QStringList unseen = unseenTexts(dialog, inked);
        EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QStringLiteral(" | ")).toStdString();
        EXPECT_GE(inked, expected.size());
        const QStringList texts = dialog.pages().report().held().texts(0);
        for (const QString& text : expected)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
};

TEST_F(PreviewInk, AListsPrintPreviewShowsItsTextsInInk)
{
    testsupport::ModalWatchdog watchdog(60000);
    const int musteri = customer();
    saleLine(musteri, ekHesap(musteri), goods({.adi = QStringLiteral("GÜBRE")}), 1250.5, 0);
    QPointer<QWidget> window = lists::makeMusteriListesi({});
    auto* list = dynamic_cast<lists::TForm_Musteri_Listesi*>(window.data());
    ASSERT_NE(list, nullptr);
    list->show();
    list->Btn_Listele->click();
    bool shown = false;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<ReportPreviewDialog*>(modal);
        shown = dialog != nullptr;
        if (dialog)
            look(*dialog, {QStringLiteral("Ali Çiftçi")});
        modal->close();
    });
    // The right button previews what "Yazdır" prints.
    QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
    EXPECT_TRUE(shown);
    delete window.data();
}

TEST_F(PreviewInk, ASlipsPreviewShowsItsTextsInInk)
{
    ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + QStringLiteral("/layouts/PesinSatisFisi.ZELP"),
                            dm->AppSettings.SlipLayoutPaths.PesinSatisFisi));
    const CashSaleRows sale = cashSale({.lines = {{goods({.adi = QStringLiteral("ÇİÇEK İLACI")}), 2, 250}}});
    slipprint::KeepingPdf pdf(working.path());
    sales::TForm_PesinSatisPrintQR form;
    form.setTarget(&pdf);
    form.PrintPesinSatisFisi(sale.slip, sale.tahsilat, 1);
    ASSERT_EQ(pdf.reports.size(), 1u);
    ReportPreviewDialog dialog(pdf.reports.front());
    dialog.show();
    look(dialog, {QStringLiteral("e-vorn Peşin Satış Fişi"), QStringLiteral("ÇİÇEK İLACI")});
}

}  // namespace preview_ink
