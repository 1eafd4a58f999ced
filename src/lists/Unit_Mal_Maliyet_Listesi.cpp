/*
 * Shows the cost of the goods in stock in three variants of one window: stock cost, net stock cost
 * and cost up to a period's end date. The constructor creates only the controls and grids its Kind
 * needs, so later code must branch on m_kind before touching them. buildStatements does not hand
 * statements to the grids; it reads finished cost lists and puts their rows straight into the
 * models. buildTitle stores the titles that printForm later prints, together with the total of the
 * tab in front.
 */
#include "lists/Unit_Mal_Maliyet_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/DateEdit.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;
using platform::ui::GridColumn;

namespace costlist {

// Without withKind the RXMD_MTuru column is only hidden, so both forms have the same columns in
// the same order. RXMD_KAYITNO stays hidden and serves the drill-down.
std::vector<GridColumn> costColumns(bool withKind, const QString& stokFormat)
{
    std::vector<GridColumn> c{{.field = "RXMD_MalNo", .title = "No", .width = 50},
                              {.field = "RXMD_MalKodu", .visible = false},
                              {.field = "RXMD_MalAdi", .title = "Mal Adı", .width = 180},
                              {.field = "RXMD_Stok", .title = "StokMiktarı", .width = 80, .displayFormat = stokFormat},
                              {.field = "RXMD_BMaliyet", .title = "Maliyeti", .width = 80, .displayFormat = ",0.00",
                               .tag = 2},
                              {.field = "RXMD_Toplam", .title = "Toplam Maliyeti", .width = 100,
                               .displayFormat = ",0.00", .tag = 1},
                              {.field = "RXMD_MTuru", .title = "Hesaplama", .width = 60, .visible = withKind},
                              {.field = "RXMD_KAYITNO", .visible = false}};
    return c;
}

}  // namespace costlist

using namespace costlist;

MalMaliyetListesi::MalMaliyetListesi(Kind kind, const QString& windowClass, const QString& caption)
    : MalListesi(windowClass, caption), m_kind(kind)
{
    setHidesPleaseWait(true);
    auto reloadOn = [this](QCheckBox* box) {
        // A box toggled while the window is not visible starts no reading.
        connect(box, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                reloadWaiting();
        });
    };
    CB_KDV = addOption(QStringLiteral("Fiyatlara KDV Dahil Edilsin"), false, false);
    reloadOn(CB_KDV);
    // CB_Faturasiz is created for this kind only, and buildStatements reads it only in the
    // matching case.
    if (kind == Kind::Stock) {
        CB_Faturasiz = addOption(QStringLiteral("Faturalanmıyacaklar Listelensin"), false, false);
        reloadOn(CB_Faturasiz);
    }
    // The date and both radio groups are created for the period list alone; buildStatements and
    // buildTitle touch them only under Kind::Period.
    if (kind == Kind::Period) {
        EDT_Tarih = new platform::ui::DateEdit(this, false);
        EDT_Tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        EDT_Tarih->setCalendarPopup(true);
        filterPanel()->addWidget(new QLabel(QStringLiteral("Dönem Bitiş Tarihi :"), this));
        filterPanel()->addWidget(EDT_Tarih);
        reloadOnChange(EDT_Tarih);
        // The checked id is cast straight to CostMethod in buildStatements, so the order of these
        // options must follow that enumeration.
        RG_Tur = addRadioGroup(QStringLiteral("Maliyet Türü "),
                               {QStringLiteral("Mallarda Belirlenen Türde Hesapla"), QStringLiteral("Ortalama"),
                                QStringLiteral("Fifo"), QStringLiteral("Lifo")},
                               0, true);
        // Id 1, "Netten Hesapla", is what buildStatements takes as net cost; swapping the two
        // options would swap the calculations.
        RG_Sekil = addRadioGroup(QStringLiteral("Hesaplama Şekli"),
                                 {QStringLiteral("Brütten Hesapla"), QStringLiteral("Netten Hesapla")}, 0, true);
    }

    const QString stokFormat = QString::fromLatin1(platform::text::kQuantityMask);
    const bool withKind = kind != Kind::NetStock;
    // Gives each grid the same search, record and drill-down settings and returns its total label,
    // which printForm reads later. inMemory goes with buildStatements filling the model through
    // setRows.
    auto setUp = [this](ListGrid& g) {
        g.inMemory = true;
        g.searchField = QStringLiteral("RXMD_MalAdi");
        g.recordField = QStringLiteral("RXMD_KAYITNO");
        g.drillDown = &openMalDetay;
        return addTotal(g, QStringLiteral("Toplam Maliyet :"), QStringLiteral("RXMD_Toplam"), TotalFormat::Amount);
    };
    // The period list has a single result, so it gets one grid without tabs; the other kinds get a
    // gross and a net grid, each with its own total.
    if (kind == Kind::Period) {
        ST_Toplam = setUp(addGrid(costColumns(withKind, stokFormat)));
    } else {
        TabSheet_Maliyet = addTab(QStringLiteral("Mal Maliyet"));
        TabSheet_Net = addTab(QStringLiteral("Net Maliyet"));
        ST_Toplam = setUp(addGrid(costColumns(withKind, stokFormat), TabSheet_Maliyet));
        ST_NetToplam = setUp(addGrid(costColumns(withKind, stokFormat), TabSheet_Net));
        tabs->setCurrentIndex(0);
        // Connected only after both tabs are in place, so adding them does not call buildTitle on
        // a half-built window. Switching tabs changes just the title, as both grids are filled
        // together.
        connect(tabs, &QTabWidget::currentChanged, this, [this] { setTitle(buildTitle()); });
    }
    resize(820, 560);
}

void MalMaliyetListesi::buildStatements()
{
    // costFields() and costCells() must agree on the order of the values, since names and cells
    // reach the model separately.
    auto put = [](ListGrid& g, const CostList& list) { g.model->setRows(costFields(), costCells(list.rows)); };
    const bool vat = CB_KDV->isChecked();
    platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    switch (m_kind) {
    case Kind::Stock: {
        // One call returns both lists, so the gross and the net tab rest on the same filter and
        // the same VAT choice.
        const GrossNetCosts c = readStockCosts(reader, goodsFilter(), vat, CB_Faturasiz->isChecked());
        put(brut(), c.gross);
        put(net(), c.net);
        break;
    }
    case Kind::NetStock: {
        const GrossNetCosts c = readNetStockCosts(reader, goodsFilter(), vat);
        put(brut(), c.gross);
        put(net(), c.net);
        break;
    }
    case Kind::Period: {
        const bool netCost = RG_Sekil->checkedId() == 1;
        // A DbError in the net calculation ends in a warning and the method returns normally; in
        // the gross calculation it is passed on to the caller. put is not reached in either case,
        // as its argument is what throws.
        try {
            put(brut(), readPeriodCosts(reader, goodsFilter(), EDT_Tarih->date(), CostMethod(RG_Tur->checkedId()),
                                        netCost, vat));
        } catch (const platform::db::DbError&) {
            if (!netCost)
                throw;
            platform::ui::messageDlg(QStringLiteral("Net Dönemsel Maliyet hesaplaması bulunamadı."),
                                     platform::ui::MsgKind::Warning, unsigned(platform::ui::MsgButton::Ok));
        }
        break;
    }
    }
}

// Besides returning the window title it stores m_brutTitle and m_netTitle, so it must have run
// before printForm uses them. The period list sets only m_brutTitle.
QString MalMaliyetListesi::buildTitle()
{
    const QString prefix = filterPrefix();
    const bool vat = CB_KDV->isChecked();
    if (m_kind == Kind::Period) {
        const QString date = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), EDT_Tarih->date());
        QString t = prefix.isEmpty() ? date + QStringLiteral(" Tüm Malların Dönemlik ")
                                     : prefix + QStringLiteral("Malların") + date +
                                           QStringLiteral(" Tarihine Kadarki Dönemlik ");
        m_brutTitle = t + (vat ? QStringLiteral("KDVli Stok Maliyet Listesi ") : QStringLiteral("Stok Maliyet Listesi "));
        return m_brutTitle;
    }
    const QString kdv = vat ? QStringLiteral("KDVli ") : QString();
    // Both titles are built at once, whichever tab is in front. With no filter, VAT ticked and the
    // second tab showing, the result is " Tüm Malların KDVli Net Maliyet Listesi ".
    const QString head = prefix.isEmpty() ? QStringLiteral(" Tüm Malların ") : prefix + QStringLiteral(" Malların ");
    m_brutTitle = head + kdv + QStringLiteral("Stok Maliyet Listesi ");
    m_netTitle = head + kdv + QStringLiteral("Net Maliyet Listesi ");
    return tabs->currentIndex() == 0 ? m_brutTitle : m_netTitle;
}

std::optional<ListReport> MalMaliyetListesi::printForm()
{
    // The null test covers a window without tabs, where the only grid counts as the first. Total
    // and title are both chosen by this flag, so they belong to the same list.
    const bool first = !tabs || tabs->currentIndex() == 0;
    ListReport r = costListPrint(m_kind != Kind::NetStock, first ? ST_Toplam->text() : ST_NetToplam->text());
    r.title = first ? m_brutTitle : m_netTitle;
    return r;
}

// Needs no window: the caller passes the total as ready text, and it is printed as given instead
// of being summed again from the rows.
ListReport costListPrint(bool withKind, const QString& total)
{
    ListReport r;
    r.heading = QStringLiteral("MAL MALİYET LİSTESİ");
    r.jobTitle = QStringLiteral("Mal Maliyet Listesi");
    r.columns = {{" Mal No ", "RXMD_MalNo", 14, Align::Right}, {.title = "Kodu", .field = "RXMD_MalKodu", .width = 18, .codeLength = data::kKodLength},
                 {.title = "Mal Adı", .field = "RXMD_MalAdi", .width = 48, .wordLength = data::kNameWordLength}};
    // Pushed before the stock columns so that it prints between the name and the quantity. With it
    // the widths add up to 14 + 18 + 48 + 12 + 22 + 24 + 28 = 166, without it to 154.
    if (withKind)
        r.columns.push_back({" Tür ", "RXMD_MTuru", 12});
    r.columns.push_back({"Stok Miktarı", "RXMD_Stok", 22, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)});
    r.columns.push_back({"Birim Maliyeti", "RXMD_BMaliyet", 24, Align::Right, QStringLiteral(",0.00")});
    r.columns.push_back({"Stok Maliyet", "RXMD_Toplam", 28, Align::Right, QStringLiteral(",0.00")});
    r.summaryLabel = QStringLiteral("TOPLAM MALİYET :");
    // The total is tied to its column by the field name, so it must stay equal to the field of
    // "Stok Maliyet" above.
    r.totals = {{QStringLiteral("RXMD_Toplam"), total}};
    return r;
}

// The three windows differ only in the Kind, class name and caption they pass on; the Kind decides
// controls, grids and reading.
TForm_Mal_Maliyet_Listesi::TForm_Mal_Maliyet_Listesi()
    : MalMaliyetListesi(Kind::Stock, QStringLiteral("TForm_Mal_Maliyet_Listesi"), QStringLiteral("Stok Maliyet Listesi"))
{
}
TForm_Mal_StokMaliyet_Listesi::TForm_Mal_StokMaliyet_Listesi()
    : MalMaliyetListesi(Kind::NetStock, QStringLiteral("TForm_Mal_StokMaliyet_Listesi"),
                        QStringLiteral("Net Stok Maliyet Listesi"))
{
}
TForm_Mal_Donemsel_Maliyet::TForm_Mal_Donemsel_Maliyet()
    : MalMaliyetListesi(Kind::Period, QStringLiteral("TForm_Mal_Donemsel_Maliyet"),
                        QStringLiteral("Dönemlik Maliyet Listesi"))
{
}

// The arguments are ignored; each call makes a new window without a parent.
QWidget* makeMalMaliyetListesi(const QVariantList&) { return new TForm_Mal_Maliyet_Listesi; }
QWidget* makeMalStokMaliyetListesi(const QVariantList&) { return new TForm_Mal_StokMaliyet_Listesi; }
QWidget* makeMalDonemselMaliyet(const QVariantList&) { return new TForm_Mal_Donemsel_Maliyet; }

}  // namespace lists
