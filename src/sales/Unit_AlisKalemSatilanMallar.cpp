/*
 * Shows one purchase line in a row of header boxes and, in a grid below, the sales made from it.
 * The factory stores the purchase line's number in the new window; fillHeader and buildStatements
 * both read that number, one for the boxes and the other for the grid's statement. The constructor
 * only lays out boxes, columns and totals and reads no data.
 */
#include "sales/Unit_AlisKalemSatilanMallar.h"

#include "sales/Unit_MusteriFaturaListesi.h"

#include "data/Unit_ZELPData.h"
#include "sales/engine/SalesLists.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"

#include <QLineEdit>

namespace sales {

using lists::ListGrid;
using lists::TotalFormat;
using platform::text::Format;

// A QPointer goes back to null by itself when the window is destroyed, so test it before use.
QPointer<TForm_AlisKalemSatilanMallar> Form_AlisKalemSatilanMallar;

namespace {

const QString kMoney = QStringLiteral(",0.00");

// A null date gives an empty text, so its header box stays blank and does not show a placeholder
// date.
QString dateText(const QVariant& v)
{
    return lists::isNullDate(v) ? QString() : v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace

TForm_AlisKalemSatilanMallar::TForm_AlisKalemSatilanMallar()
    : ListWindow(QStringLiteral("TForm_AlisKalemSatilanMallar"), QStringLiteral("Alis Fatura Kalem Satışlar Listesi"),
                 Lifecycle::OnDemand)
{
    Edit_FirmaAdi = addHeaderBox(QStringLiteral("Firma adı :"), 180);
    Edit_FaturaNo = addHeaderBox(QStringLiteral("Fatura No :"), 80);
    Edit_FatTarihi = addHeaderBox(QStringLiteral("Fat.Tarihi :"), 80);
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Mal Adı :"), 180);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_Adet = addHeaderBox(QStringLiteral("Adet"), 70);
    Edit_Fiyat = addHeaderBox(QStringLiteral("Fiyat"), 80);
    Edit_Toplam = addHeaderBox(QStringLiteral("Toplam"), 90);
    Edit_Kdv = addHeaderBox(QStringLiteral("Kdv"), 50);
    Edit_Sarj = addHeaderBox(QStringLiteral("SARJ NO"), 90);
    Edit_Imal = addHeaderBox(QStringLiteral("İmal Tarihi"), 80);
    Edit_SonKullanma = addHeaderBox(QStringLiteral("Son Kullanma Tarihi"), 80);

    ListGrid& g = addGrid({{.field = "FATURASERINO", .title = "Fatura No", .width = 70},
                           {.field = "FATURATARIHI", .title = "FaturaTarihi", .width = 80},
                           {.field = "MUSTERIADI", .title = "Müşteri Adı", .width = 200},
                           {.field = "KDVORANI", .title = "Kdv", .width = 45},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = kMoney},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kMoney, .tag = 1}});
    // The figures come with the rows: one statement per load.
    g.totalsWithRows = true;
    // The rows are invoice lines, but the number taken from them is the invoice's, because the
    // drill-down opens the invoice detail.
    g.recordField = QStringLiteral("SATISFATURARECORDNO");
    g.drillDown = &openSatisFaturasiDetay;
    // The invoice can be changed in the window opened from here, so the list is read again
    // afterwards.
    g.reloadAfterDrillDown = true;
    // A count needs no column, hence the empty field name.
    Edit_SatisAdet = addTotal(g, QStringLiteral("Satış Adet : "), QString(), TotalFormat::Count);
    Edit_TopAdet = addTotal(g, QStringLiteral("Adet : "), QStringLiteral("ADET"), TotalFormat::Quantity);
    Edit_TopToplam = addTotal(g, QStringLiteral("Toplam : "), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    // KDVLITOPLAM is not among the grid's columns, so the statement has to supply it for this
    // total alone.
    Edit_TopKdv = addTotal(g, QStringLiteral("Toplam KDV : "), QStringLiteral("KDVLITOPLAM"), TotalFormat::Amount);
    resize(820, 520);
}

void TForm_AlisKalemSatilanMallar::fillHeader()
{
    // Cleared before the read, so that a line that is not found leaves empty boxes and not the
    // figures of the one shown before.
    for (QLineEdit* e : {Edit_FirmaAdi, Edit_FaturaNo, Edit_FatTarihi, Edit_MalNo, Edit_MalAdi, Edit_MalKodu, Edit_Adet,
                         Edit_Fiyat, Edit_Toplam, Edit_Kdv, Edit_Sarj, Edit_Imal, Edit_SonKullanma})
        e->clear();
    const std::optional<PurchaseLineHeader> h =
        readPurchaseLineHeader(data::ZELPData->ReadTransaction(), AlisKalemRecordNo);
    if (!h)
        return;
    Edit_FirmaAdi->setText(h->FIRMAADI.toString());
    Edit_FaturaNo->setText(h->FATURANO.toString());
    Edit_FatTarihi->setText(dateText(h->FATURATARIHI));
    Edit_MalNo->setText(h->RECORD_ID.toString());
    Edit_MalAdi->setText(h->MALADI.toString());
    Edit_MalKodu->setText(h->ID.toString());
    Edit_Adet->setText(platform::text::quantity(h->ADET));
    Edit_Fiyat->setText(Format(QStringLiteral("%0.2n"), {h->FIYAT}));
    Edit_Toplam->setText(Format(QStringLiteral("%0.2n"), {h->TOPLAM}));
    Edit_Kdv->setText(Format(QStringLiteral("%0.2n"), {h->KDVORANI}));
    Edit_Sarj->setText(h->SARZNUMARASI.toString());
    Edit_Imal->setText(dateText(h->IMALTARIHI));
    Edit_SonKullanma->setText(dateText(h->SONKULLANMATARIHI));
}

void TForm_AlisKalemSatilanMallar::buildStatements()
{
    liste().statement = purchaseLineSalesStatement(AlisKalemRecordNo);
}

QWidget* makeAlisKalemSatilanMallar(const QVariantList& args)
{
    auto* w = new TForm_AlisKalemSatilanMallar;
    // Must be set before the window loads, as both the header and the list depend on it. With no
    // argument, value(0) gives an invalid variant and the number becomes 0.
    w->AlisKalemRecordNo = args.value(0).toInt();
    // The global follows the latest window made; an earlier one still open is no longer reached
    // through it.
    Form_AlisKalemSatilanMallar = w;
    return w;
}

}  // namespace sales
