/*
 * Turns the texts and rows its object holds into a printable account statement. form() places the
 * text members as labels and names the row source for the detail band; report() joins that layout
 * with the rows, and both Print and Preview start from report(), so paper and screen share one
 * layout. Nothing is cached: the layout is built anew on each call, so the members must be filled
 * beforehand.
 */
#include "records/Unit_MST_EKH_KMSQR.h"

#include "platform/report/Preview.h"

namespace records {

namespace {

using platform::report::Align;
using platform::report::BandKind;
using platform::report::FontStyle;
using platform::report::PrintForm;
using platform::report::PrintItem;
using platform::report::SystemKind;

// One name has to serve in three places: the form's detail source, each field item and the source
// map in report().
const QString kMem = QStringLiteral("MEMDOKUM");

// Page width less both margins: 215.9 - 10 - 10 = 195.9. The last amount column ends exactly here,
// 168 + 27.9, so a change of page or margins in form() means new column positions too.
constexpr double kWidth = 195.9;  // between the margins
constexpr double kLine = 5;
// The amount columns, right-aligned, and the text columns before them.
constexpr double kSatis = 110, kTahsilat = 139, kBakiye = 168, kAmountWidth = 27.9;

PrintItem bold(PrintItem item)
{
    item.font = FontStyle{{}, 0, true};
    return item;
}

PrintItem label(double left, double top, double width, const QString& text, Align align = Align::Left)
{
    return PrintItem::label(QRectF(left, top, width, kLine), text, align);
}

// The top is always 0 because the detail band is a single line high.
PrintItem field(double left, double width, const char* name, Align align = Align::Left, const QString& mask = {})
{
    return PrintItem::fieldText(QRectF(left, 0, width, kLine), kMem, QString::fromLatin1(name), align, mask);
}

}  // namespace

// The totals arrive as finished text and are not summed from the rows here, so whoever fills the
// rows must set matching totals.
PrintForm TForm_MST_EKH_KMSQR::form() const
{
    PrintForm f;
    f.title = QRBASLIK;
    // Letter, portrait.
    f.page.width = 215.9;
    f.page.length = 279.4;
    f.page.leftMargin = 10;
    f.page.rightMargin = 10;
    f.page.topMargin = 10;
    f.page.bottomMargin = 10;
    f.page.font = FontStyle{QStringLiteral("Tahoma"), 9};
    f.detailSource = kMem;

    // Page header, on every page.
    f.addItem(BandKind::PageHeader, bold(label(0, 0, 120, QRFirma_Adi)));
    f.addItem(BandKind::PageHeader, bold(label(120, 0, kWidth - 120, QRSube, Align::Right)));
    f.addItem(BandKind::PageHeader, label(0, kLine, 60, QRTarih));
    f.addItem(BandKind::PageHeader, bold(label(0, 2 * kLine + 1, 150, QR_BASLIK1)));
    f.addItem(BandKind::PageHeader, label(150, 2 * kLine + 1, 20, QStringLiteral("Sayfa No:")));
    f.addItem(BandKind::PageHeader,
              PrintItem::systemItem(QRectF(170, 2 * kLine + 1, kWidth - 170, kLine), SystemKind::PageNumber));
    f.addItem(BandKind::PageHeader, bold(label(0, 3 * kLine + 1, 150, QR_BASLIK2)));
    f.addItem(BandKind::PageHeader,
              bold(PrintItem::label(QRectF(0, 4 * kLine + 2, kWidth, 6), QRBASLIK, Align::Center)));
    // The title starts at 4 * 5 + 2 = 22 and is 6 high, ending at 28; the height of 30 leaves 2
    // before the column headings.
    f.band(BandKind::PageHeader).height = 5 * kLine + 5;

    // Column headings; the date column has none.
    platform::report::Band& heads = f.band(BandKind::ColumnHeader);
    heads.height = kLine + 1;
    heads.font = FontStyle{{}, 0, true, true};
    f.addItem(BandKind::ColumnHeader, label(0, 0, 16, QStringLiteral("  No  "), Align::Right));
    f.addItem(BandKind::ColumnHeader, label(40, 0, 60, QStringLiteral("Açıklama")));
    f.addItem(BandKind::ColumnHeader, label(kSatis, 0, kAmountWidth, QStringLiteral("SATIŞ"), Align::Right));
    f.addItem(BandKind::ColumnHeader, label(kTahsilat, 0, kAmountWidth, QStringLiteral("TAHSILAT"), Align::Right));
    f.addItem(BandKind::ColumnHeader, label(kBakiye, 0, kAmountWidth, QStringLiteral("BAKIYE"), Align::Right));

    f.addItem(BandKind::Detail, field(0, 16, "FIS_NO", Align::Right));
    f.addItem(BandKind::Detail, field(18, 21, "TARIH", Align::Left, QStringLiteral("dd.mm.yyyy")));
    // 110 - 41 = 69 wide, so the text ends at 109, one unit short of the sales column.
    f.addItem(BandKind::Detail, field(40, kSatis - 41, "ACIKLAMA"));
    f.addItem(BandKind::Detail, field(kSatis, kAmountWidth, "SATIS", Align::Right, kStatementAmount));
    f.addItem(BandKind::Detail, field(kTahsilat, kAmountWidth, "TAHSILAT", Align::Right, kStatementAmount));
    f.addItem(BandKind::Detail, field(kBakiye, kAmountWidth, "BAKIYE", Align::Right, kStatementAmount));
    f.band(BandKind::Detail).height = kLine;

    // A dotted rule, then the totals under their columns.
    f.addItem(BandKind::Summary, label(0, 0, kWidth, QString(150, u'.')));
    f.addItem(BandKind::Summary, bold(label(60, kLine, kSatis - 60, QStringLiteral("Toplamlar  : "), Align::Right)));
    f.addItem(BandKind::Summary, bold(label(kSatis, kLine, kAmountWidth, QRTOPSatis, Align::Right)));
    f.addItem(BandKind::Summary, bold(label(kTahsilat, kLine, kAmountWidth, QRTOPTahsilat, Align::Right)));
    f.addItem(BandKind::Summary, bold(label(kBakiye, kLine, kAmountWidth, QRTOPBakiye, Align::Right)));
    // The dots take 0 to 5 and the totals 5 to 10; the height of 11 leaves 1 below.
    f.band(BandKind::Summary).height = 2 * kLine + 1;
    return f;
}

// The rows are passed by address, so this object must outlive the call.
platform::report::RenderedReport TForm_MST_EKH_KMSQR::report() const
{
    return platform::report::render(form(), {{kMem, &MEMDOKUM}});
}

bool TForm_MST_EKH_KMSQR::Print(platform::report::PrintTarget& target, QWidget* parent) const
{
    platform::report::JobSettings settings;
    settings.title = QRBASLIK;
    return platform::report::printCopies(target, report(), settings, parent);
}

void TForm_MST_EKH_KMSQR::Preview(QWidget* parent) const
{
    platform::report::showPreview(report(), parent);
}

}  // namespace records
