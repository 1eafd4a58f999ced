/*
 * Builds the goods stock windows and their printouts: three variants of one grid window, told
 * apart by a StockList kind, and a smaller stock window without a print button. The kind picks the
 * columns in the constructor, the statement in buildStatements, the title in buildTitle and the
 * report in printForm, so a new kind has to be handled in each. Field names tie grid, statement
 * and print together. The warehouse panel follows the current row: the menu action opens it for
 * that row, and a row change or a rebuild of the statement sends it back.
 */
#include "lists/Unit_Mal_Stok_Listesi.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "lists/DepoDagilimPaneli.h"

#include "data/Unit_ZELPData.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;
using platform::ui::GridColumn;

namespace stocklist {

const QString kStokAdet = QString::fromLatin1(platform::text::kQuantityMask);

// What the stock list counts: the invoiced track, beside a shelf stock that
// differs (the net stock list counts both tracks).
const QString kFaturaliStok = QStringLiteral("Faturalı stok (fatura hareketlerine göre)");

// Stock returns early with eight columns of its own, its quantities all from _R fields. Net and
// Critical start with two columns each and then share the eight appended in the loop, which makes
// ten.
std::vector<GridColumn> stockColumns(StockList kind)
{
    if (kind == StockList::Stock)
        return {{.field = "NOSU", .title = "No", .width = 50},
                {.field = "KODU", .title = "Kodu", .width = 70},
                {.field = "MALADI", .title = "Mal Adı", .width = 180},
                {.field = "DEVIR_R", .title = "Devir Miktarı", .width = 90, .displayFormat = kStokAdet},
                {.field = "ALIS_R", .title = "Alış Miktarı", .width = 90, .displayFormat = kStokAdet},
                {.field = "IADE_R", .title = "İade Miktarı", .width = 90, .displayFormat = kStokAdet},
                {.field = "SATIS_R", .title = "Satış Miktarı", .width = 90, .displayFormat = kStokAdet},
                {.field = "STOK_R", .title = "Stok Miktarı", .width = 90, .displayFormat = kStokAdet}};
    std::vector<GridColumn> c;
    if (kind == StockList::Net)
        c = {{.field = "NOSU", .title = "No", .width = 50}, {.field = "MALADI", .title = "Mal Adı", .width = 180}};
    else
        c = {{.field = "MALADI", .title = "Mal Adı", .width = 180},
             {.field = "KRITIKSEVIYE", .title = "Kritik S.", .width = 70, .displayFormat = kStokAdet}};
    // The same eight fields in the same order as netPrintColumns; change both together or the
    // print no longer matches the screen. Sales and stock come from the _G fields here, not from
    // _R as in the Stock kind.
    for (GridColumn col : std::vector<GridColumn>{
             {.field = "DEVIR_R", .title = "Devir", .width = 70, .displayFormat = kStokAdet},
             {.field = "DEVIR_G", .title = "Devir S", .width = 70, .displayFormat = kStokAdet},
             {.field = "ALIS_R", .title = "Alış Miktarı", .width = 80, .displayFormat = kStokAdet},
             {.field = "ALIS_G", .title = "Alis S", .width = 70, .displayFormat = kStokAdet},
             {.field = "IADE_R", .title = "Alış İade", .width = 70, .displayFormat = kStokAdet},
             {.field = "G_IADE", .title = "Sip. İade", .width = 70, .displayFormat = kStokAdet},
             {.field = "SATIS_G", .title = "Satış Miktarı", .width = 80, .displayFormat = kStokAdet},
             {.field = "STOK_G", .title = "Stok Miktarı", .width = 80, .displayFormat = kStokAdet}})
        c.push_back(col);
    return c;
}

// The net and critical prints from "Devir" on.
std::vector<platform::report::ListReportColumn> netPrintColumns()
{
    // These widths add up to 131. The net print puts 12 + 42 in front for 185, the critical print
    // 40 + 15 for 186, so widening a column here widens both.
    return {{"Devir", "DEVIR_R", 16, Align::Right, kStokAdet},   {"Devir S", "DEVIR_G", 16, Align::Right, kStokAdet},
            {"Alış", "ALIS_R", 16, Align::Right, kStokAdet},     {"Alış S", "ALIS_G", 16, Align::Right, kStokAdet},
            {"Alış İade", "IADE_R", 18, Align::Right, kStokAdet}, {"Sip.İade", "G_IADE", 17, Align::Right, kStokAdet},
            {"Satış", "SATIS_G", 16, Align::Right, kStokAdet},   {"Stok", "STOK_G", 16, Align::Right, kStokAdet}};
}

// Common start of the three stock prints; the caller still has to fill in the columns.
ListReport stockPrint(const QString& jobTitle, const QString& heading)
{
    ListReport r;
    r.jobTitle = jobTitle;
    r.heading = heading;
    r.font.pointSize = 8;
    return r;
}

}  // namespace stocklist

using namespace stocklist;

// The boxes, the grid and the panel must all exist before buildStatements runs, as it uses
// CB_Sifir and PNL_DEPOLAR without a null test.
MalStokListesi::MalStokListesi(StockList kind, const QString& windowClass, const QString& caption)
    : MalListesi(windowClass, caption), m_kind(kind)
{
    setHidesPleaseWait(true);
    CB_Sifir = addOption(QStringLiteral("Stok Miktarı Sıfır Olanları Verme"), kind == StockList::Net, false);
    connect(CB_Sifir, &QCheckBox::toggled, this, [this] {
        // A toggle while the window is hidden loads nothing; buildStatements reads the state of
        // the box whenever it runs.
        if (isVisible())
            reloadWaiting();
    });
    if (kind == StockList::Critical) {
        // Hidden but still created, so that buildStatements can read CB_Sifir for every kind.
        // CB_Kritik, by contrast, stays null outside the critical list.
        CB_Sifir->hide();
        CB_Kritik = addOption(QStringLiteral("Kritik Stok Verilmemiş Olan Malları Listeleme"), false, false);
        connect(CB_Kritik, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                reloadWaiting();
        });
    }

    if (kind == StockList::Stock)
        addNote(kFaturaliStok);
    // The other methods reach this grid through liste(), which is grid(0), so its position among
    // the grids matters.
    ListGrid& g = addGrid(stockColumns(kind));
    g.searchField = QStringLiteral("MALADI");
    // KAYIT_NO is not a visible column, yet the statement has to return it: showWarehouses also
    // reads it to find the goods item.
    g.recordField = QStringLiteral("KAYIT_NO");
    g.drillDown = &openMalDetay;
    if (kind == StockList::Net)
        g.grid->setToolTip(QStringLiteral("Farenin SAG tuşu ile depo stok listesini göre bilirsiniz.\r\n"
                                          "             SOL çift klik ilede Mal detayı görebilirsiniz."));

    // The distribution panel over the grid, at the back until asked for.
    PNL_DEPOLAR = new DepoDagilimPaneli(this);
    // Gives the keyboard back to the grid once the panel has gone behind it.
    connect(PNL_DEPOLAR, &DepoDagilimPaneli::sentBack, this, [this] { liste().grid->setFocus(); });

    DepoDagilim = new QAction(QStringLiteral("Depo Dağılım"), this);
    DepoDagilim->setObjectName(QStringLiteral("DepoDagilim"));
    PopupMenu->addAction(DepoDagilim);
    connect(DepoDagilim, &QAction::triggered, this, &MalStokListesi::showWarehouses);
    // Keeps the panel from showing the warehouses of a row that is no longer current. The panel
    // must exist by now, and the connection belongs to the present selection model: a later
    // setModel on the grid would replace that model and end the hiding.
    connect(g.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MalStokListesi::hideWarehouses);
    resize(940, 560);
}

// Hands the panel the record number and name of the current row, both read from the model by field
// name.
void MalStokListesi::showWarehouses()
{
    ListGrid& g = liste();
    const int row = g.grid->currentIndex().row();
    // The row is -1 when the grid has no current index, as in an empty list; the panel then stays
    // where it is.
    if (row >= 0)
        PNL_DEPOLAR->showFor(g.model->value(row, QStringLiteral("KAYIT_NO")).toInt(),
                             g.model->value(row, QStringLiteral("MALADI")).toString());
}

void MalStokListesi::hideWarehouses() { PNL_DEPOLAR->sendBack(); }

void MalStokListesi::buildStatements()
{
    // The panel goes back first, since the rows it was opened from are about to be replaced.
    hideWarehouses();
    // For the Stock and Net kinds CB_Kritik is null, and the test turns that into false instead of
    // dereferencing it.
    liste().statement = stockListStatement(m_kind, goodsFilter(), CB_Sifir->isChecked(),
                                           CB_Kritik && CB_Kritik->isChecked());
}

// Joins the filter prefix, the word for the goods and the subject. Without a filter the net list
// gives " Tüm Malların Net Stok Listesi "; with a prefix "X" it gives "X Malların Net Stok Listesi
// ". The spaces at the ends are part of the text.
QString MalStokListesi::buildTitle()
{
    const QString subject = m_kind == StockList::Stock ? QStringLiteral("Stok Listesi ")
                            : m_kind == StockList::Net ? QStringLiteral("Net Stok Listesi ")
                                                       : QStringLiteral("Kritik Stok Listesi ");
    const QString prefix = filterPrefix();
    return prefix.isEmpty() ? QStringLiteral(" Tüm Malların ") + subject : prefix + QStringLiteral(" Malların ") + subject;
}

std::optional<ListReport> MalStokListesi::printForm()
{
    switch (m_kind) {
    case StockList::Stock: return TForm_MalStokListeQR();
    case StockList::Net: return TForm_MalNetStokListeQR();
    case StockList::Critical: return TForm_MalKritikStokListeQR();
    }
    // Reached only if m_kind is none of the three kinds above; the result then holds no report.
    return std::nullopt;
}

// The three windows add no behaviour of their own: each fixes the kind, the window class name and
// the caption, and MalStokListesi does the rest.
TForm_Mal_Stok_Listesi::TForm_Mal_Stok_Listesi()
    : MalStokListesi(StockList::Stock, QStringLiteral("TForm_Mal_Stok_Listesi"), QStringLiteral("Stok Listesi"))
{
}
TForm_Mal_NetStok_Listesi::TForm_Mal_NetStok_Listesi()
    : MalStokListesi(StockList::Net, QStringLiteral("TForm_Mal_NetStok_Listesi"), QStringLiteral("Net Stok Listesi"))
{
}
TForm_Mal_KritikStok_Listesi::TForm_Mal_KritikStok_Listesi()
    : MalStokListesi(StockList::Critical, QStringLiteral("TForm_Mal_KritikStok_Listesi"),
                     QStringLiteral("Kritik Stok Listesi"))
{
}

ListReport TForm_MalStokListeQR()
{
    ListReport r = stockPrint(QStringLiteral("Mal Stok Listesi"), QStringLiteral("MAL STOK LİSTESİ"));
    // The same sentence that the constructor adds as a note on screen, so paper and window state
    // the same basis for the figures.
    r.headerLines = {kFaturaliStok};
    r.columns = {{"Mal No", "NOSU", 14, Align::Right},         {.title = "Kodu", .field = "KODU", .width = 18, .codeLength = data::kKodLength},
                 {.title = "Mal Adı", .field = "MALADI", .width = 50, .wordLength = data::kNameWordLength},                    {"Devir", "DEVIR_R", 18, Align::Right, kStokAdet},
                 {"Alış", "ALIS_R", 18, Align::Right, kStokAdet},  {"İade", "IADE_R", 18, Align::Right, kStokAdet},
                 {"Satış", "SATIS_R", 18, Align::Right, kStokAdet}, {"Stok", "STOK_R", 18, Align::Right, kStokAdet}};
    return r;
}

ListReport TForm_MalNetStokListeQR()
{
    ListReport r = stockPrint(QStringLiteral("Mal Net Stok Listesi"), QStringLiteral("MAL NET STOK LİSTESİ"));
    r.columns = {{"Mal No", "NOSU", 12, Align::Right}, {.title = "Mal Adı", .field = "MALADI", .width = 42, .wordLength = data::kNameWordLength}};
    // The shared columns come after the list's own two, so the print keeps the column order of the
    // grid.
    for (const auto& c : netPrintColumns())
        r.columns.push_back(c);
    return r;
}

ListReport TForm_MalKritikStokListeQR()
{
    ListReport r = stockPrint(QStringLiteral("Mal Net Stok Listesi"), QStringLiteral("MAL NET STOK LİSTESİ"));
    // Starts with the name and the critical level instead of the goods number, as the critical
    // grid does.
    r.columns = {{.title = "Mal Adı", .field = "MALADI", .width = 40, .wordLength = data::kNameWordLength}, {"Kritik S.", "KRITIKSEVIYE", 15, Align::Right, kStokAdet}};
    for (const auto& c : netPrintColumns())
        r.columns.push_back(c);
    return r;
}

// Derives from ListWindow directly, so it has none of the options, notes or warehouse panel of the
// lists above. It shows STOK_R and STOK_G side by side and sets no drill-down or record field.
TForm_SatisMalStokListesi::TForm_SatisMalStokListesi()
    : ListWindow(QStringLiteral("TForm_SatisMalStokListesi"), QStringLiteral("Mal Stoklar Listesi"),
                 Lifecycle::OnDemand)
{
    ListGrid& g = addGrid({{.field = "NOSU", .title = "Mal No", .width = 60},
                           {.field = "MALADI", .title = "Mal Adı", .width = 180},
                           {.field = "STOK_R", .title = "Stok", .width = 70, .displayFormat = kStokAdet},
                           {.field = "STOK_G", .title = "S.Stok", .width = 70, .displayFormat = kStokAdet}});
    g.searchField = QStringLiteral("MALADI");
    Btn_Cikis->setText(QStringLiteral("Çık"));
    // This class supplies no printForm, so the print button is taken away along with the help
    // button.
    Btn_Yazdir->hide();
    Btn_Yardim->hide();
    resize(420, 480);
}

// The statement takes no arguments: no filter of the window narrows these rows.
void TForm_SatisMalStokListesi::buildStatements() { grid().statement = stockOnHandStatement(); }

// The four factories ignore their argument list and return a new window through a plain pointer.
QWidget* makeMalStokListesi(const QVariantList&) { return new TForm_Mal_Stok_Listesi; }
QWidget* makeMalNetStokListesi(const QVariantList&) { return new TForm_Mal_NetStok_Listesi; }
QWidget* makeMalKritikStokListesi(const QVariantList&) { return new TForm_Mal_KritikStok_Listesi; }
QWidget* makeSatisMalStokListesi(const QVariantList&) { return new TForm_SatisMalStokListesi; }

}  // namespace lists
