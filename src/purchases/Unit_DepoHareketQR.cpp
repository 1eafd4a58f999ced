/*
 * Prints the transfer slip from a layout whose tags are filled from two row sets, one for the head
 * and one for the goods lines. The tag table links each layout tag to a field, settings() sets how
 * the print behaves, and openSlipQueries supplies the rows. The entry and detail windows do not
 * call printDepoFisi directly but go through a settable hook, which may be empty.
 */
#include "purchases/Unit_DepoHareketQR.h"

#include "data/Unit_ZELPData.h"
#include "documents/ui/Unit_SatisPrintQR.h"
#include "platform/text/NumberFormat.h"
#include "purchases/engine/Transfer.h"

namespace purchases {

using platform::report::Align;
using platform::report::SlipTag;
using platform::report::SlipTagTable;
using platform::report::TagKind;

namespace depo_fisi_print {

// These names join the tags to the rows: openSlipQueries must register its sources under the same
// two names, or the tags find no data.
const QString kHeader = QStringLiteral("Qry_Header");
const QString kDetail = QStringLiteral("Qry_Detail");

DepoFisiPrinter& printerHook()
{
    // A function-local static is built at first use, so the hook can be set from another file's
    // start-up code whatever the order of initialisation.
    static DepoFisiPrinter hook;
    return hook;
}

SlipTag header(const char* name, const char* field, Align align = Align::Left)
{
    return platform::report::fieldTag(name, kHeader, QString::fromLatin1(field), align);
}

SlipTag detail(const char* name, const char* field, Align align = Align::Left, const QString& format = {})
{
    return platform::report::fieldTag(name, kDetail, QString::fromLatin1(field), align, format);
}

SlipTagTable makeTags()
{
    // The tag is on the left, the field on the right, and the two can differ: ISLEM-ISLEMTARIHI
    // prints INSERTDATE, the day of entry, while ISLEM-FISTARIHI prints the slip's own date.
    return {
        {QStringLiteral("TARIH"), TagKind::Date},
        {QStringLiteral("SAAT"), TagKind::Time},
        {QStringLiteral("TARIHSAAT"), TagKind::DateTime},
        header("KULLANICIADI", "USERADI"),
        header("ISLEM-NO", "RECORD_NO", Align::Right),
        header("ISLEM-EVRAKNO", "FISNO"),
        header("ISLEM-ISLEMTARIHI", "INSERTDATE"),
        header("ISLEM-FISTARIHI", "FISTARIHI"),
        header("ISLEM-ACIKLAMA", "ACIKLAMA"),
        header("ISLEM-GIRENDEPO", "GIRENDEPO"),
        header("ISLEM-CIKANDEPO", "CIKANDEPO"),
        detail("ISLEMKALEM-KAYITNO", "RECORD_NO", Align::Right),
        detail("ISLEMKALEM-ADET", "ADET", Align::Right, QString::fromLatin1(platform::text::kQuantityMask)),
        detail("MAL-NO", "MAL_NO", Align::Right),
        detail("MAL-KODU", "MAL_KODU"),
        detail("MAL-ADI", "MAL_ADI"),
        detail("MAL-BARKOD", "MAL_BARKOD"),
        detail("MAL-BIRIM", "MAL_BIRIM"),
        detail("MAL-KDVORANI", "MAL_KDVORANI", Align::Right),
        detail("MAL-KULLANILISSEKLI", "MAL_KULLANILISSEKLI"),
        {QStringLiteral("SAYFANO"), TagKind::PageNumber, {}, {}, Align::Right},
        {QStringLiteral("SATIRNO"), TagKind::RowNumber, {}, {}, Align::Right},
        {QStringLiteral("SATIRADET"), TagKind::RowCount, {}, {}, Align::Right},
    };
}

}  // namespace depo_fisi_print

TForm_DepoHareketQR::TForm_DepoHareketQR() = default;
TForm_DepoHareketQR::~TForm_DepoHareketQR() = default;

const SlipTagTable& TForm_DepoHareketQR::DepoFisiTags()
{
    // Built at the first call and then shared; the returned reference stays valid until the
    // program ends.
    static const SlipTagTable table = depo_fisi_print::makeTags();
    return table;
}

bool TForm_DepoHareketQR::PrintDepoFisi(int slipKey, int)
{
    return print(slipKey);
}

platform::report::SlipPrintSettings TForm_DepoHareketQR::settings() const
{
    platform::report::SlipPrintSettings s = documents::slipPrintSettings(
        QString(), data::ZELPData->AppSettings.SlipLayoutPaths.DepoHareket,
        QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nDepo Hareket dizayn dosyası bulunamadı.!"), 0,
        QStringLiteral("ZELP.DepoHareket"));
    // No policy file: the dialog always asks.
    s.printerIniPath.clear();
    s.offSpellings.clear();
    // Must be the name under which openSlipQueries registers the goods lines.
    s.detailSource = depo_fisi_print::kDetail;
    s.bandFontSizes = false;
    s.fontNames = false;
    s.preview = true;
    s.previewEachCopy = true;
    s.kind = QStringLiteral("Depo Hareket Fişi");
    return s;
}

void TForm_DepoHareketQR::openSlipQueries(platform::report::RowSources& sources)
{
    const TransferPrintRows rows = readTransferPrintRows(data::ZELPData->ReadTransaction(), documentNumber());
    Qry_Header = rows.header;
    Qry_Detail = rows.lines;
    // The sources keep pointers to the members, not copies, so this object must outlive the print
    // and the rows must stay put until closeSlipQueries.
    sources[depo_fisi_print::kHeader] = &Qry_Header;
    sources[depo_fisi_print::kDetail] = &Qry_Detail;
}

void TForm_DepoHareketQR::closeSlipQueries()
{
    Qry_Header.clear();
    Qry_Detail.clear();
}

void printDepoFisi(int slipKey, QWidget* parent, platform::report::PrintTarget* target)
{
    // The form lives on the stack, so the print has to be finished when this function returns.
    TForm_DepoHareketQR form;
    form.setTarget(target);
    documents::printShowingDbErrors(form, parent, [&] { form.PrintDepoFisi(slipKey, 1); });
}

void setDepoFisiPrinter(DepoFisiPrinter printer)
{
    // Replaces the printer set before; an empty one turns printing off, since both windows test
    // the hook before they call it.
    depo_fisi_print::printerHook() = std::move(printer);
}

const DepoFisiPrinter& depoFisiPrinter()
{
    return depo_fisi_print::printerHook();
}

}  // namespace purchases
