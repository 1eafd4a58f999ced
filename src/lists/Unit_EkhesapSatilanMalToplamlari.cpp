/*
 * Shows what one sub-account has bought, a row per goods item, in a grid filled from memory rather
 * than by a statement. The factory writes the sub-account's record number into the window after
 * construction, and fillHeader and afterOpen both read with it, so it has to be set before the
 * window opens. The print form takes its header and total texts from the boxes on the window, so
 * it needs a window that has been filled.
 */
#include "lists/Unit_EkhesapSatilanMalToplamlari.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/EkHesapReads.h"
#include "lists/engine/SatilanMallarReads.h"

#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

namespace {

// Two fixed decimals here, while kTutar adds two optional ones: 12.3456 is cut to two places as an
// average price but keeps its last digits as an amount.
const QString kToplamFiyat = QStringLiteral(",0.00");
const QString kTutar = QStringLiteral(",0.00##");

// Names the values of a row by position, so the order must match the one in which afterOpen pushes
// them. The grid finds its columns by field name and may differ: it shows MAL_VADEFARKI before
// MAL_TOPLAM.
const QStringList kToplamFields = {"MAL_REC",    "MAL_ADI",    "MAL_ADET",      "MAL_ORT_FIYAT",
                             "MAL_TOPLAM", "MAL_ODENEN", "MAL_VADEFARKI", "MAL_KALAN"};

}  // namespace

TForm_EkhesapSatilanMalToplamlari::TForm_EkhesapSatilanMalToplamlari(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_EkhesapSatilanMalToplamlari"), QStringLiteral("Ek Hesap Satılan Mal Toplamları"),
                 Lifecycle::OnDemand, parent)
{
    // The first three boxes have no caption; fillHeader puts the customer number, the customer
    // code and the barcode in them.
    Edit_MusteriNo = addHeaderBox(QString(), 60);
    Edit_Kodu = addHeaderBox(QString(), 80);
    Edit_Barkod = addHeaderBox(QString(), 110);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Ortak = addHeaderBox(QStringLiteral("Orağı :"), 150);
    Edit_Tel = addHeaderBox(QStringLiteral("Tel"), 100);
    Edit_Cep = addHeaderBox(QStringLiteral("Cep"), 100);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Kmsync"), 150);
    Edit_Danisman = addHeaderBox(QStringLiteral("Dnsm"), 150);

    ListGrid& g = addGrid({{.field = "MAL_REC", .visible = false},
                           {.field = "MAL_ADI", .title = "Ürün Adı", .width = 180},
                           {.field = "MAL_ADET", .title = "Adet", .width = 70, .displayFormat = platform::text::kQuantityMask},
                           {.field = "MAL_ORT_FIYAT", .title = "Ortalama Fiyat", .width = 100, .displayFormat = kToplamFiyat},
                           {.field = "MAL_VADEFARKI", .title = "Vade Farkı", .width = 100, .displayFormat = kTutar},
                           {.field = "MAL_TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kTutar},
                           {.field = "MAL_ODENEN", .title = "Odenen", .width = 100, .displayFormat = kTutar},
                           {.field = "MAL_KALAN", .title = "Kalan", .width = 100, .displayFormat = kTutar}});
    // The rows come from afterOpen, which is why buildStatements is empty for this window.
    g.inMemory = true;
    // The totals are tied to the grid by field name. A renamed field has to change here, in the
    // columns above, in kToplamFields and in the print form.
    Edit_Tutarlar = addTotal(g, QStringLiteral("Tutarlar :"), QStringLiteral("MAL_TOPLAM"), TotalFormat::Amount);
    Edit_VadeFarklari =
        addTotal(g, QStringLiteral("Vade Farkları : "), QStringLiteral("MAL_VADEFARKI"), TotalFormat::Amount);
    Edit_Odenenler = addTotal(g, QStringLiteral("Ödenenler:"), QStringLiteral("MAL_ODENEN"), TotalFormat::Amount);
    Edit_Kalanlar = addTotal(g, QStringLiteral("Kalanlar :"), QStringLiteral("MAL_KALAN"), TotalFormat::Amount);

    // "Çık" (Esc) and "Yazdır"; help from the grid and the totals.
    Btn_Cikis->setText(QStringLiteral("Çık"));
    Btn_Yardim->hide();
    setHelpContext(175);
    resize(960, 480);
}

// Takes the whole header from one read by EkHesapRecordNo. Without a customer number the name box
// is emptied, since joining two empty names would leave a lone space in it.
void TForm_EkhesapSatilanMalToplamlari::fillHeader()
{
    const SoldGoodsHeader h = readSoldGoodsHeader(data::ZELPData->ReadTransaction(), EkHesapRecordNo);
    Edit_Ortak->setText(h.ortak);
    Edit_Barkod->setText(h.barkod);
    Edit_Komisyoncu->setText(h.komisyoncu);
    Edit_Danisman->setText(h.danisman);
    Edit_MusteriNo->setText(h.musteriNo);
    Edit_Kodu->setText(h.musteriKodu);
    // A customer found has a number.
    Edit_Adi->setText(h.musteriNo.isEmpty() ? QString() : h.adi + u' ' + h.soyadi);
    Edit_Tel->setText(h.telefon);
    Edit_Cep->setText(h.cep);
}

// Replaces the rows with a new read. The average price is no stored value of the item but is asked
// of it through averagePrice() as the row is built.
void TForm_EkhesapSatilanMalToplamlari::afterOpen()
{
    std::vector<std::vector<QVariant>> rows;
    for (const GoodsTotal& t : readGoodsTotals(data::ZELPData->ReadTransaction(), EkHesapRecordNo))
        rows.push_back({t.MAL_REC, t.MAL_ADI, t.adet, t.averagePrice(), t.toplam, t.odenen, t.vadeFarki, t.kalan});
    grid().model->setRows(kToplamFields, std::move(rows));
}

std::optional<ListReport> TForm_EkhesapSatilanMalToplamlari::printForm() { return TForm_EkHesapMalToplamQR(*this); }

// Reads the boxes, not the database, so the paper shows the same header and totals as the window.
ListReport TForm_EkHesapMalToplamQR(const TForm_EkhesapSatilanMalToplamlari& list)
{
    ListReport r;
    r.heading = QStringLiteral("Ek hesaba Mal Toplam Satışlar Listesi");
    r.jobTitle = list.windowTitle();
    r.paper = platform::report::PaperSize::A4;
    r.font.pointSize = 8;
    r.pageLabel = QStringLiteral("Sayfa:");
    r.headerLines = {QStringLiteral("Müşteri: ") + list.Edit_MusteriNo->text() + u' ' + list.Edit_Adi->text(),
                     QStringLiteral("Ek Hesap ") + list.Edit_Ortak->text() + QStringLiteral("   ")
                         + list.Edit_Barkod->text(),
                     QStringLiteral("Danışman ") + list.Edit_Danisman->text()};
    // Designators are used here to reach wordLength past the alignment and mask; the columns below
    // give title, field, width, alignment and mask by position.
    r.columns = {{.title = "       Ürün Adı             ", .field = "MAL_ADI", .width = 47, .wordLength = data::kNameWordLength},
                 {"  Adet  ", "MAL_ADET", 14, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {" Ort.Fiyat ", "MAL_ORT_FIYAT", 19, Align::Right, kToplamFiyat},
                 {"VadeFarkı", "MAL_VADEFARKI", 17, Align::Right, kTutar},
                 {"    Toplam     ", "MAL_TOPLAM", 25, Align::Right, kTutar},
                 {"    Tahsilat   ", "MAL_ODENEN", 25, Align::Right, kTutar},
                 {"     Kalan      ", "MAL_KALAN", 27, Align::Right, kTutar}};
    r.summaryLabel = QStringLiteral("Toplam : ");
    // The keys are the fields of the columns the totals belong to. The interest column is printed
    // without a total.
    r.totals = {{"MAL_TOPLAM", list.Edit_Tutarlar->text()},
                {"MAL_ODENEN", list.Edit_Odenenler->text()},
                {"MAL_KALAN", list.Edit_Kalanlar->text()}};
    return r;
}

QWidget* makeEkhesapSatilanMalToplamlari(const QVariantList& args)
{
    auto* w = new TForm_EkhesapSatilanMalToplamlari;
    // value(0) gives an invalid QVariant for an empty list, which toInt turns into 0, the same as
    // the field's default.
    w->EkHesapRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace lists
