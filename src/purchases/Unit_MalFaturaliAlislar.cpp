/*
 * Shows one goods item's purchase lines in two windows built on a shared base, one for invoiced
 * and one for order purchases. The factory functions set MalNo after construction; fillHeader
 * reads the goods row for it into m_goods, and the statements and the figures under the grid are
 * built from that row. So fillHeader has to run before buildStatements, and afterOpen needs the
 * opened grid, whose first row carries the sums. The invoiced window takes its costs from a
 * separate read, while the order window works out its average here.
 */
#include "purchases/Unit_MalFaturaliAlislar.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace purchases {

using lists::formatTotal;
using lists::ListGrid;
using lists::TotalFormat;

// Each points at the window its factory made last. QPointer turns null by itself when that window
// is destroyed, so test it before use.
QPointer<TForm_MalFaturaliAlislar> Form_MalFaturaliAlislar;
QPointer<TForm_MalFaturaliGAlislar> Form_MalFaturaliGAlislar;

namespace {

const QString kCaption = QStringLiteral("Mal Alislari Listesi");
const QString kAlislarMoney = QStringLiteral(",0.00");

}  // namespace

QString siparisOrtalamaMaliyet(double devirMiktari, double devirMaliyeti, double adet, double toplam)
{
    // DEVIRMALIYETI is a unit cost: the opening's value is the product.
    const double miktar = adet + devirMiktari;
    // Guards the division, and also covers returns that outweigh the opening, where an average
    // would mean nothing.
    if (miktar <= 0)
        return QStringLiteral("0");
    // With an opening of 10 units at 5 and lines of 30 units worth 190, this gives (5 * 10 + 190)
    // / 40 = 6.
    return formatTotal(TotalFormat::Amount, (devirMaliyeti * devirMiktari + toplam) / miktar);
}

// Builds the goods panel only. The derived constructor adds its grid and then calls addFigures,
// which needs that grid. Without withFirm, Edit_Firma stays null, so code in this base has to test
// it.
MalAlislari::MalAlislari(const QString& windowClass, bool withFirm)
    : ListWindow(windowClass, kCaption, Lifecycle::OnDemand)
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Grup1 = addHeaderBox(o.MALGRUP1TITLE + QStringLiteral(" :"));
    Edit_Grup2 = addHeaderBox(o.MALGRUP2TITLE + QStringLiteral(" :"));
    if (withFirm)
        Edit_Firma = addHeaderBox(QStringLiteral("Firması :"), 180);
    // "Yardım" closes these two.
    Btn_Yardim->disconnect(this);
    // The disconnect above has to come first: any slot of this window already wired to the button
    // would otherwise run as well as the close.
    connect(Btn_Yardim, &QPushButton::clicked, this, &QWidget::close);
}

// Call this after addGrid, because the boxes hang on grid 0. Until it has run, the six figure
// pointers are null, and printForm reads Edit_Adet.
void MalAlislari::addFigures(const QString& devirLabel)
{
    ListGrid& g = liste();
    Edit_Adet = addTotalBox(g, QStringLiteral("Adet"));
    Edit_Ortalama = addTotalBox(g, QStringLiteral("Ortalam Maliyet"));
    Edit_Fifo = addTotalBox(g, QStringLiteral("FİFO Maliyet"));
    Edit_Lifo = addTotalBox(g, QStringLiteral("LİFO Maliyet"));
    Edit_Devir = addTotalBox(g, devirLabel);
    Edit_DevirMaliyeti = addTotalBox(g, QStringLiteral("Devir Maliyeti"));
}

void MalAlislari::fillHeader()
{
    for (QLineEdit* e : {Edit_MalNo, Edit_MalKodu, Edit_MalAdi, Edit_Grup1, Edit_Grup2, Edit_Firma})
        if (e)
            e->clear();
    // A goods number that is not found leaves the default row, with recordNo below zero. The boxes
    // were cleared first, so they stay empty and do not keep the previous item's data.
    m_goods = readPurchasedGoods(data::ZELPData->ReadTransaction(), MalNo).value_or(PurchasedGoods{});
    if (m_goods.recordNo < 0)
        return;
    Edit_MalNo->setText(m_goods.RECORD_ID.toString());
    Edit_MalKodu->setText(m_goods.ID.toString());
    Edit_MalAdi->setText(m_goods.ADI.toString());
    Edit_Grup1->setText(m_goods.GRUP1.toString());
    Edit_Grup2->setText(m_goods.GRUP2.toString());
    if (Edit_Firma)
        Edit_Firma->setText(m_goods.FIRMAADI.toString());
}

// The sum is a column of the statement with the total in every row, so row 0 is enough and no loop
// is needed. A closed or empty list gives 0.
double MalAlislari::rowSum(const QString& field)
{
    const lists::ListModel& m = *liste().model;
    return m.isOpen() && m.rowCount() > 0 ? m.value(0, field).toDouble() : 0;
}

// --- invoiced purchases of the goods ---------------------------------------------------

std::optional<platform::report::ListReport> MalAlislari::printForm()
{
    using platform::report::Align;
    platform::report::ListReport r;
    r.heading = windowTitle();
    r.jobTitle = windowTitle();
    r.headerLines = {QStringLiteral("Mal No : ") + Edit_MalNo->text() + QStringLiteral("   Mal Kodu : ")
                     + Edit_MalKodu->text() + QStringLiteral("   Adı : ") + Edit_MalAdi->text()};
    // Taken from the grid at print time, so the paper follows its current columns, widths and
    // hidden columns.
    const std::vector<platform::ui::GridColumn> columns = liste().grid->columns();
    int pixels = 0;
    for (const platform::ui::GridColumn& c : columns)
        pixels += c.visible ? c.width : 0;
    // The columns share the page's width as they share the grid's.
    r.orientation = pixels > 700 ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Each visible column gets its share of this width. With the widths set in the constructors,
    // the invoiced list is 950 pixels wide and prints landscape, its 170 pixel ADI column becoming
    // 170 * 250 / 950, about 45 mm. The order list is 610 wide and prints portrait.
    const double millimetres = r.orientation == QPageLayout::Landscape ? 250 : 190;
    for (const platform::ui::GridColumn& c : columns) {
        // The zero test keeps the width calculation below from dividing by zero.
        if (!c.visible || pixels == 0)
            continue;
        // Columns with a thousands mask are aligned right. ADET is named as well, so its alignment
        // does not depend on how its mask begins.
        const bool number = c.displayFormat.startsWith(QLatin1Char(',')) || c.field == QLatin1String("ADET");
        r.columns.push_back({c.title, c.field, c.width * millimetres / pixels, number ? Align::Right : Align::Left,
                             c.displayFormat});
        // The supplier's name breaks only between words, the batch number never.
        if (c.field == QLatin1String("ADI"))
            r.columns.back().wordLength = data::kNameWordLength;
        if (c.field == QLatin1String("SARZNUMARASI"))
            r.columns.back().codeLength = data::kSarzNoLength;
    }
    r.summaryLabel = QStringLiteral("Toplam");
    // The text comes from the box on screen, so the printed total matches the one shown there.
    r.totals = {{QStringLiteral("ADET"), Edit_Adet->text()}};
    return r;
}

TForm_MalFaturaliAlislar::TForm_MalFaturaliAlislar(bool eldeKalanlar)
    : MalAlislari(QStringLiteral("TForm_MalFaturaliAlislar"), true)
{
    listAgainAfterWrites();
    CB_EldeKalan = addOption(QStringLiteral("Elimizde Kalan Malları Listele"), eldeKalanlar, true);
    ListGrid& g = addGrid({{.field = "FATURANO", .title = "Fatura No", .width = 65},
                           {.field = "FATURATARIHI", .title = "Tarih", .width = 75},
                           {.field = "ADI", .title = "Firma Adı", .width = 170},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",0.000"},
                           {.field = "KDVORANI", .title = "Kdv", .width = 45},
                           {.field = "ISKONTO1", .title = "Isk1", .width = 45},
                           {.field = "ISKONTO2", .title = "Isk2", .width = 45},
                           {.field = "ISKONTO3", .title = "Isk2", .width = 45},
                           {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = kAlislarMoney, .tag = 1},
                           {.field = "IMALTARIHI", .title = "İmal Tarihi", .width = 75},
                           {.field = "SONKULLANMATARIHI", .title = "Son Kull. Tarihi", .width = 75},
                           {.field = "SARZNUMARASI", .title = "Şarz No", .width = 80}});
    // These dates can be missing on a purchase line; a blank date pattern is then shown in the
    // cell.
    for (const char* f : {"IMALTARIHI", "SONKULLANMATARIHI"})
        g.model->setNullDateText(QString::fromLatin1(f), QStringLiteral(" / / "));
    addFigures(QStringLiteral("Devir"));
    resize(1000, 520);
}

void TForm_MalFaturaliAlislar::buildStatements()
{
    // The check box is read on each build, so a change of the option takes effect with the next
    // load.
    liste().statement = invoicedPurchaseLinesStatement(m_goods.recordNo, CB_EldeKalan->isChecked());
}

void TForm_MalFaturaliAlislar::afterOpen()
{
    const double adet = rowSum(QStringLiteral("SUM_ADET"));
    // Without a goods row there is nothing to read costs for, and a default GoodsCosts fills the
    // boxes.
    const GoodsCosts costs =
        m_goods.recordNo >= 0 ? readGoodsCosts(data::ZELPData->ReadTransaction(), m_goods.recordNo) : GoodsCosts{};
    const double ort = costs.ortalama, fifo = costs.fifo, lifo = costs.lifo;
    Edit_Adet->setText(formatTotal(TotalFormat::Quantity, adet));
    // The stored average is shown only when the lines and the opening together have a positive
    // quantity, the same condition siparisOrtalamaMaliyet applies.
    Edit_Ortalama->setText(adet + m_goods.devirMiktari > 0 ? formatTotal(TotalFormat::Amount, ort)
                                                             : QStringLiteral("0"));
    Edit_Fifo->setText(formatTotal(TotalFormat::Amount, fifo));
    Edit_Lifo->setText(formatTotal(TotalFormat::Amount, lifo));
    Edit_Devir->setText(formatTotal(TotalFormat::Quantity, m_goods.devirMiktari));
    Edit_DevirMaliyeti->setText(formatTotal(TotalFormat::Amount, m_goods.devirMaliyeti));
}

bool TForm_MalFaturaliAlislar::event(QEvent* e)
{
    const bool handled = MalAlislari::event(e);
    // Coming back to the window runs FormShow again, after the base class has handled the event.
    // An activation that arrives while the window is hidden is passed over.
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormShow();
    return handled;
}

// --- order purchases of the goods --------------------------------------------------------

TForm_MalFaturaliGAlislar::TForm_MalFaturaliGAlislar()
    : MalAlislari(QStringLiteral("TForm_MalFaturaliGAlislar"), false)
{
    ListGrid& g = addGrid({{.field = "FATURANO", .title = "Fatura No", .width = 70},
                           {.field = "FATURATARIHI", .title = "FaturaTarihi", .width = 80},
                           {.field = "ADI", .title = "Firma Adı", .width = 200},
                           {.field = "ADET", .title = "Adet", .width = 70, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 90, .displayFormat = ",0.00###"},
                           {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kAlislarMoney, .tag = 1}});
    // The drill-down gets its number from this field, so the statement has to supply it although
    // no grid column shows it.
    g.recordField = QStringLiteral("ALISGFATURARECORDNO");
    g.drillDown = [](int alisGFaturaRecordNo) {
        shell::open(shell::OpenerId::ShowAlisGFaturasiDetay, {alisGFaturaRecordNo});
        return 0;
    };
    g.reloadAfterDrillDown = true;
    addFigures(QStringLiteral("Devir Miktarı"));
    resize(760, 520);
}

void TForm_MalFaturaliGAlislar::buildStatements()
{
    liste().statement = orderPurchaseLinesStatement(m_goods.recordNo);
}

void TForm_MalFaturaliGAlislar::afterOpen()
{
    const double adet = rowSum(QStringLiteral("SUM_ADET"));
    Edit_Adet->setText(formatTotal(TotalFormat::Quantity, adet));
    // From the invoiced opening, as the goods' cost has always been figured.
    Edit_Ortalama->setText(
        siparisOrtalamaMaliyet(m_goods.devirMiktari, m_goods.devirMaliyeti, adet, rowSum(QStringLiteral("SUM_TOPLAM"))));
    // No FIFO or LIFO cost is worked out for order purchases, so both boxes hold zero.
    Edit_Fifo->setText(formatTotal(TotalFormat::Amount, 0));
    Edit_Lifo->setText(formatTotal(TotalFormat::Amount, 0));
    // The opening shown here is the Faturasiz pair, while the average above rests on the other
    // pair. The average therefore cannot be recomputed from the boxes on screen.
    Edit_Devir->setText(formatTotal(TotalFormat::Quantity, m_goods.devirMiktariFaturasiz));
    Edit_DevirMaliyeti->setText(formatTotal(TotalFormat::Amount, m_goods.devirMaliyetiFaturasiz));
}

QWidget* makeMalFaturaliAlislar(const QVariantList& args)
{
    // A missing argument reads as an invalid QVariant, which gives false here and 0 for the goods
    // number below.
    auto* w = new TForm_MalFaturaliAlislar(args.value(1).toBool());
    w->MalNo = args.value(0).toInt();
    Form_MalFaturaliAlislar = w;
    return w;
}

QWidget* makeMalFaturaliGAlislar(const QVariantList& args)
{
    auto* w = new TForm_MalFaturaliGAlislar;
    w->MalNo = args.value(0).toInt();
    Form_MalFaturaliGAlislar = w;
    return w;
}

}  // namespace purchases
