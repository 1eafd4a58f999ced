/*
 * Shows the outgoing lines of one goods item in two windows that reuse the goods panel of
 * MalAlislari. fillHeader loads m_goods, buildStatements passes its record number to the
 * statements, and afterOpen fills the total boxes from a separate totals read, not from the grid
 * rows. Neither window calls addFigures, so the base's figure boxes stay null here. The base
 * printForm would use one of them, which is why both classes override it to print nothing.
 */
#include "purchases/Unit_MalFaturaliSatislar.h"

#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "purchases/engine/GoodsInvoiceLists.h"
#include "shell/Openers.h"

#include <QLineEdit>
#include <QPushButton>

namespace purchases {

using lists::formatTotal;
using lists::ListGrid;
using lists::TotalFormat;

namespace mal_faturali {

const QString kTutar = QStringLiteral(",0.00");

// Both windows share these columns and differ only in two titles. The titles arrive as UTF-8
// literals with Turkish letters, hence fromUtf8.
std::vector<platform::ui::GridColumn> invoiceColumns(const char* dateTitle, const char* partyTitle)
{
    return {{.field = "FATURASERINO", .title = "Fatura No", .width = 70},
            {.field = "FATURATARIHI", .title = QString::fromUtf8(dateTitle), .width = 80},
            {.field = "MUSTERIADI", .title = QString::fromUtf8(partyTitle), .width = 200},
            {.field = "KDVORANI", .title = "Kdv", .width = 40},
            {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
            {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = kTutar},
            {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kTutar, .tag = 1}};
}

// The goods panel's boxes: the goods row of the load, none when it is gone.
void restoreEsc(lists::ListWindow* w)
{
    // Printing has no form in these windows, so its button is hidden along with the one the base
    // wired to close.
    w->Btn_Yardim->hide();
    w->Btn_Yazdir->hide();
}

}  // namespace mal_faturali

TForm_MalFaturaliSatislar::TForm_MalFaturaliSatislar()
    : MalAlislari(QStringLiteral("TForm_MalFaturaliSatislar"), true)
{
    // Replaces the purchase caption that the base constructor has set.
    setWindowTitle(QStringLiteral("Faturalı Satışlar"));
    Edit_Barkod = addHeaderBox(QStringLiteral("Barkod"), 120);
    // This grid has to be added first: liste() is grid 0 and kasa() is grid 1, so swapping the two
    // addGrid calls would give each page the other's statement.
    ListGrid& g = addGrid(mal_faturali::invoiceColumns("Tarih", "Müşteri Adı"), addTab(QStringLiteral("Faturalı Çıkışlar")));
    g.recordField = QStringLiteral("FATURA_RECORD_NO");
    g.drillDown = [](int satisFaturaRecordNo) {
        // A line without an invoice number opens nothing.
        if (satisFaturaRecordNo > 0)
            shell::open(shell::OpenerId::ShowSatisFaturasiDetay, {satisFaturaRecordNo});
        return 0;
    };
    g.reloadAfterDrillDown = true;
    // Register lines have no invoice behind them, so this grid gets neither a record field nor a
    // drill-down.
    addGrid({{.field = "ISLEMTARIHI", .title = "Tarih", .width = 80},
             {.field = "KDVORANI", .title = "Kdv", .width = 40},
             {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
             {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = mal_faturali::kTutar},
             {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = mal_faturali::kTutar, .tag = 1}},
            addTab(QStringLiteral("Yazar Kasa Çıkışlar")));
    // The register figures are attached to the first grid too, so the totals of both pages stand
    // together.
    ListGrid& first = liste();
    Edit_FaturaAdet = addTotalBox(first, QStringLiteral("Fatura Adet"));
    Edit_FaturaMiktar = addTotalBox(first, QStringLiteral("Fatura Miktar"));
    Edit_KasaAdet = addTotalBox(first, QStringLiteral("Y.Kasa Adet :"));
    Edit_KasaMiktar = addTotalBox(first, QStringLiteral("Y.Kasa Miktar"));
    Edit_Kdv = addTotalBox(first, QStringLiteral("KDV"));
    Edit_Toplam = addTotalBox(first, QStringLiteral("TOPLAM"));
    mal_faturali::restoreEsc(this);
    resize(860, 520);
}

void TForm_MalFaturaliSatislar::fillHeader()
{
    // The base call comes first because it loads m_goods, from which the barcode is then taken.
    MalAlislari::fillHeader();
    Edit_Barkod->setText(m_goods.BARKOD.toString());
}

void TForm_MalFaturaliSatislar::buildStatements()
{
    // The flag chooses the kind of lines: false here, true in the returns window, which otherwise
    // uses the same statement and columns.
    liste().statement = goodsInvoiceLinesStatement(m_goods.recordNo, false);
    kasa().statement = goodsRegisterLinesStatement(m_goods.recordNo);
}

void TForm_MalFaturaliSatislar::afterOpen()
{
    const GoodsInvoiceTotals t = readGoodsInvoiceTotals(data::ZELPData->ReadTransaction(), m_goods.recordNo);
    Edit_FaturaAdet->setText(formatTotal(TotalFormat::Quantity, t.faturaAdet));
    Edit_FaturaMiktar->setText(formatTotal(TotalFormat::Amount, t.faturaTutar));
    Edit_KasaAdet->setText(formatTotal(TotalFormat::Quantity, t.kasaAdet));
    Edit_KasaMiktar->setText(formatTotal(TotalFormat::Count, t.kasaTutar));
    Edit_Kdv->setText(formatTotal(TotalFormat::Amount, t.kdv));
    // The sum of the invoice and register amounts, with the VAT figure left out: 100 invoiced and
    // 40 through the register give 140, whatever Edit_Kdv shows.
    Edit_Toplam->setText(formatTotal(TotalFormat::Count, t.faturaTutar + t.kasaTutar));
}

TForm_MalFaturaliIadeler::TForm_MalFaturaliIadeler()
    : MalAlislari(QStringLiteral("TForm_MalFaturaliIadeler"), true)
{
    setWindowTitle(QStringLiteral("Faturalı İadeler"));
    ListGrid& g = addGrid(mal_faturali::invoiceColumns("FaturaTarihi", "Firma Adı"));
    Edit_SatisAdet = addTotalBox(g, QStringLiteral("Satış Adet : "));
    Edit_IadeAdet = addTotalBox(g, QStringLiteral("Adet : "));
    Edit_IadeToplam = addTotalBox(g, QStringLiteral("Toplam : "));
    Edit_IadeKdv = addTotalBox(g, QStringLiteral("Toplam KDV : "));
    mal_faturali::restoreEsc(this);
    resize(760, 480);
}

void TForm_MalFaturaliIadeler::buildStatements()
{
    liste().statement = goodsInvoiceLinesStatement(m_goods.recordNo, true);
}

void TForm_MalFaturaliIadeler::afterOpen()
{
    // Read by the same goods number as the grid's statement, so both have to be kept to the same
    // selection of lines when either changes.
    const GoodsReturnTotals t = readGoodsReturnTotals(data::ZELPData->ReadTransaction(), m_goods.recordNo);
    Edit_SatisAdet->setText(formatTotal(TotalFormat::Count, t.satir));
    Edit_IadeAdet->setText(formatTotal(TotalFormat::Quantity, t.adet));
    Edit_IadeToplam->setText(formatTotal(TotalFormat::Amount, t.toplam));
    Edit_IadeKdv->setText(formatTotal(TotalFormat::Amount, t.kdvli));
}

QWidget* makeMalFaturaliSatislar(const QVariantList& args)
{
    auto* w = new TForm_MalFaturaliSatislar;
    // Set after construction, so the constructor cannot use it; fillHeader reads it when the
    // window loads. No global pointer is kept to this window, unlike the purchase lists.
    w->MalNo = args.value(0).toInt();
    return w;
}

QWidget* makeMalFaturaliIadeler(const QVariantList& args)
{
    auto* w = new TForm_MalFaturaliIadeler;
    w->MalNo = args.value(0).toInt();
    return w;
}

}  // namespace purchases
