/*
 * Builds the paper layout of an agent's sub-account list and hands it to the renderer. form() lays
 * out the page header, the detail band and the totals from the texts in the public QR fields. Each
 * of the two subclasses adds only its own detail columns through addDetail and names its row
 * source. report() joins that form with the rows, and Print and Preview both go through it. Texts
 * and rows must therefore be filled before either is called.
 */
#include "details/Unit_KomsiyoncuEkHesaplarDetayQR.h"

namespace details {

namespace {

using platform::report::Align;
using platform::report::BandKind;
using platform::report::FontStyle;
using platform::report::PrintForm;
using platform::report::PrintItem;
using platform::report::SystemKind;

constexpr double kMargin = 8;
constexpr double kWidth = 215.9 - 2 * kMargin;   // Letter between the margins
constexpr double kLine = 4.5;
// 7 point is 7 * 25.4 / 72 = 2.47 mm high, so a row of text fits in 3 mm.
constexpr double kDetailLine = 3;                 // 7 point
// One character of Courier New at 7 point: 0.6 em.
constexpr double kChar7 = 7 * 0.6 * 25.4 / 72;

// Replaces the item's whole font, so any style set on the item earlier is lost. Both calls here
// pass an explicit size, 8 and 10.
PrintItem bold(PrintItem item, double pointSize = 0)
{
    item.font = FontStyle{{}, pointSize, true};
    return item;
}

// The height is fixed at kLine. The page title needs 5 mm and so calls PrintItem::label directly.
PrintItem label(double left, double top, double width, const QString& text, Align align = Align::Left)
{
    return PrintItem::label(QRectF(left, top, width, kLine), text, align);
}

}  // namespace

PrintForm KomsiyoncuEkHesaplarDetayQR::form() const
{
    PrintForm f;
    f.title = QStringLiteral("Komisyoncu Ek Hesaplar Satis - Tahsilat Listesi");
    f.page.width = 215.9;
    f.page.length = 279.4;
    f.page.leftMargin = kMargin;
    f.page.rightMargin = kMargin;
    f.page.topMargin = 10;
    f.page.bottomMargin = 10;
    f.page.font = FontStyle{QStringLiteral("Courier New"), 8};
    // Must be the name under which report() passes the rows and addDetail reads its fields; all
    // three take it from sourceName().
    f.detailSource = sourceName();

    // Page header, on the first page too.
    f.addItem(BandKind::PageHeader, bold(label(0, 0, 120, QRFirma_Adi), 8));
    f.addItem(BandKind::PageHeader, label(120, 0, kWidth - 120, QRSube, Align::Right));
    f.addItem(BandKind::PageHeader, label(0, kLine, 60, QRTarih));
    f.addItem(BandKind::PageHeader, label(0, 2 * kLine, 25, QStringLiteral("Komisyoncu No:")));
    f.addItem(BandKind::PageHeader, label(25, 2 * kLine, 15, QRNo));
    f.addItem(BandKind::PageHeader, label(42, 2 * kLine, 70, QRAdi));
    f.addItem(BandKind::PageHeader, label(114, 2 * kLine, 10, QStringLiteral("Tel :")));
    f.addItem(BandKind::PageHeader, label(124, 2 * kLine, 35, QRTelefon));
    // The page number group is measured from the right edge: the caption runs from 164.9 to 182.9
    // mm and the number takes the last 17 mm.
    f.addItem(BandKind::PageHeader, label(kWidth - 35, 2 * kLine, 18, QStringLiteral("Sayfa No:")));
    f.addItem(BandKind::PageHeader, PrintItem::systemItem(QRectF(kWidth - 17, 2 * kLine, 17, kLine),
                                                          SystemKind::PageNumber));
    f.addItem(BandKind::PageHeader,
              bold(PrintItem::label(QRectF(0, 3 * kLine + 1, kWidth, 5), f.title, Align::Center), 10));
    // 4 * 4.5 + 3 = 21 mm. The title starts at 14.5 and ends at 19.5, which leaves 1.5 mm before
    // the first row.
    f.band(BandKind::PageHeader).height = 4 * kLine + 3;

    platform::report::Band& detail = f.band(BandKind::Detail);
    detail.height = kDetailLine;
    // The column widths in addDetail are counted in 7 point characters, so this size and kChar7
    // have to change together.
    detail.font = FontStyle{{}, 7};
    addDetail(f);

    // An underlined rule, then the agent's totals.
    platform::report::Band& summary = f.band(BandKind::Summary);
    summary.height = 2 * kLine + 2;
    summary.font = FontStyle{{}, 7, true};
    // The rule is a run of underlined blanks: int(199.9 / 1.4817) = 134 of them. Rounding down
    // keeps the run inside the width of its item.
    PrintItem rule = label(0, 0, kWidth, QString(int(kWidth / kChar7), u' '));
    rule.font = FontStyle{{}, 7, false, true};
    f.addItem(BandKind::Summary, rule);
    f.addItem(BandKind::Summary, label(0, kLine + 1, 28, QStringLiteral("Satış Toplamı :")));
    f.addItem(BandKind::Summary, label(28, kLine + 1, 30, QRTOPSatis, Align::Right));
    f.addItem(BandKind::Summary, label(66, kLine + 1, 28, QStringLiteral("Toplam Tahsilat")));
    f.addItem(BandKind::Summary, label(94, kLine + 1, 30, QRTopTahsilat, Align::Right));
    f.addItem(BandKind::Summary, label(132, kLine + 1, 16, QStringLiteral("Bakiye :")));
    f.addItem(BandKind::Summary, label(148, kLine + 1, 30, QRTOPBakiye, Align::Right));
    return f;
}

// Builds the form afresh on each call, so texts changed since the last print are picked up.
platform::report::RenderedReport KomsiyoncuEkHesaplarDetayQR::report() const
{
    return platform::report::render(form(), {{sourceName(), &rows()}});
}

bool KomsiyoncuEkHesaplarDetayQR::Print(platform::report::PrintTarget& target, QWidget* parent) const
{
    platform::report::JobSettings settings;
    settings.title = form().title;
    return platform::report::printCopies(target, report(), settings, parent);
}

void KomsiyoncuEkHesaplarDetayQR::Preview(platform::report::PrintTarget& target, QWidget* parent) const
{
    target.preview(report(), parent);
}

void TForm_KomsiyoncuEkHesaplarDetay1QR::addDetail(PrintForm& form) const
{
    form.addItem(BandKind::Detail, PrintItem::fieldText(QRectF(0, 0, kWidth, kDetailLine), sourceName(),
                                                        QStringLiteral("YAZI")));
}

void TForm_KomsiyoncuEkHesaplarDetay2QR::addDetail(PrintForm& form) const
{
    // The customer and partner columns as wide as their fields; the line
    // takes the rest of the page and is cut at the right margin.
    const double musteri = 28 * kChar7 + 1, ortak = 20 * kChar7 + 1;
    form.addItem(BandKind::Detail, PrintItem::fieldText(QRectF(0, 0, musteri, kDetailLine), sourceName(),
                                                        QStringLiteral("MUSTERI")));
    form.addItem(BandKind::Detail, PrintItem::fieldText(QRectF(musteri, 0, ortak, kDetailLine), sourceName(),
                                                        QStringLiteral("ORTAK")));
    form.addItem(BandKind::Detail,
                 PrintItem::fieldText(QRectF(musteri + ortak, 0, kWidth - musteri - ortak, kDetailLine),
                                      sourceName(), QStringLiteral("YAZI")));
}

}  // namespace details
