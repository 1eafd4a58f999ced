/*
 * Lays out a promissory note and shows it in the preview with the debtor's data filled in.
 * senetForm() describes the page in code, with the fixed wording in the page header and the debtor
 * in the detail band. LoadBorclu() reads the debtor's row into memory, and report() renders the
 * form over that row, so the load has to come first. printSenet() runs these steps in order for
 * one customer.
 */
#include "collections/Unit_Senet_BaskiQR.h"

#include "collections/engine/PrintReads.h"
#include "data/Unit_ZELPData.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "platform/ui/DbErrors.h"

namespace collections {

namespace {

using platform::report::BandKind;
using platform::report::FontStyle;
using platform::report::PrintForm;
using platform::report::PrintItem;

// Names the source in the fields, in detailSource and in the map given to render(); the three must
// agree.
const QString kMst = QStringLiteral("IBQ_MST");

// The note's wording, line by line from the top of the page header; an
// empty line is the gap.
const char* const kSenetText[] = {
    "         ÖDEME TARİHİ                           TÜRK LİRASI          KURUŞ",
    "       .................                      ................     ..........    ",
    "",
    "    İşbu emre muharrer senedim mukabilinde ........................ tarihinde ..........................",
    "veya emruhavalesine yukarıda yazılı yalnız ..............................................TL. ...... KR yi ",
    "ödeyeceğim.  Bedeli ............... ahzolunmuştur. İş bu bono vadesinde ödenmediği takdirde müteakip",
    "bonolarında muacceliyet kesbedeceğini, ihtilaf vukuunda ...................................",
    "mahkemelerinin selahiyetini şimdiden kabul ederi_. Okudu....",
};

constexpr double kLine = 5;     // mm from one line of text to the next
// Follows from the page set in senetForm(): 215.9 wide less margins of 10 and 5.9 leaves 200.
// Change them together.
constexpr double kWidth = 200;  // the printable width

PrintItem wrapped(PrintItem item)
{
    item.wordWrap = true;
    return item;
}

PrintItem text(double left, double top, double width, double height, const QString& caption)
{
    return wrapped(PrintItem::label(QRectF(left, top, width, height), caption));
}

PrintItem field(double left, double top, double width, double height, const char* column)
{
    return wrapped(PrintItem::fieldText(QRectF(left, top, width, height), kMst, QString::fromUtf8(column)));
}

}  // namespace

TForm_Senet_BaskiQR::TForm_Senet_BaskiQR() = default;
TForm_Senet_BaskiQR::~TForm_Senet_BaskiQR() = default;

PrintForm TForm_Senet_BaskiQR::senetForm()
{
    PrintForm form;
    // Letter, portrait.
    form.page.width = 215.9;
    form.page.length = 279.4;
    form.page.leftMargin = 10;
    form.page.rightMargin = 5.9;
    form.page.topMargin = 10;
    form.page.bottomMargin = 10;
    const FontStyle font{QStringLiteral("Courier New"), 8, true};
    form.page.font = font;
    form.detailSource = kMst;

    double top = 0;
    for (const char* line : kSenetText) {
        // An empty string adds no item but still moves top down, which makes the gap. Lines that
        // begin with spaces count as text.
        if (*line)
            form.addItem(BandKind::PageHeader, text(0, top, kWidth, kLine, QString::fromUtf8(line)));
        top += kLine;
    }
    // Eight entries of 5 mm bring top to 40, and one more line makes the band 45 mm high, which
    // keeps space above the debtor.
    form.band(BandKind::PageHeader).height = top + kLine;
    form.band(BandKind::PageHeader).font = font;

    // The debtor: name, beside it the identity line; under the name the
    // address (two lines) and then district / city.
    form.addItem(BandKind::Detail, text(0, 0, 16, kLine, QStringLiteral("BORCLU : ")));
    form.addItem(BandKind::Detail, field(16, 0, 84, kLine, "F_1"));
    form.addItem(BandKind::Detail,
                 text(100, 0, 100, kLine, QStringLiteral("TC Kimlik no, Vergi dairesi Hesap No : .................")));
    // Two lines high, from 5 to 15 mm, so district and city start at 3 * kLine = 15. A taller
    // address means moving that row and raising the band height.
    form.addItem(BandKind::Detail, field(16, kLine, 84, 2 * kLine, "ADRES"));
    form.addItem(BandKind::Detail, field(16, 3 * kLine, 30, kLine, "ILCE"));
    form.addItem(BandKind::Detail, text(46, 3 * kLine, 4, kLine, QStringLiteral("/")));
    form.addItem(BandKind::Detail, field(50, 3 * kLine, 30, kLine, "SEHIR"));
    // The last row ends at 20 mm; the fifth line is left free below it.
    form.band(BandKind::Detail).height = 5 * kLine;
    form.band(BandKind::Detail).font = font;
    return form;
}

bool TForm_Senet_BaskiQR::LoadBorclu()
{
    // Replaces the rows of an earlier load. MusteriRecordNo must be set before the call.
    IBQ_MST = readSenetBorclu(data::ZELPData->ReadTransaction(), MusteriRecordNo);
    return IBQ_MST.rowCount() > 0;
}

platform::report::RenderedReport TForm_Senet_BaskiQR::report() const
{
    // Reads nothing from the database: it renders whatever LoadBorclu() left in IBQ_MST.
    return platform::report::render(senetForm(), {{kMst, &IBQ_MST}});
}

void TForm_Senet_BaskiQR::ShowPreview(QWidget* parent) const
{
    platform::report::showPreview(report(), parent);
}

void printSenet(int musteriRecordNo, QWidget* parent)
{
    TForm_Senet_BaskiQR form;
    form.MusteriRecordNo = musteriRecordNo;
    try {
        // When no debtor is found, no preview opens and no message is given here.
        if (form.LoadBorclu())
            form.ShowPreview(parent);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

}  // namespace collections
