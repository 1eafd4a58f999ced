/*
 * Shows one product's card, sales, stock quantities, costs and month tables, and opens the lists
 * behind those figures. The constructor builds all the widgets first and wires the menu and double
 * clicks last. computeFigures then reads everything into one MalFigures, keeps its product number
 * in MalNo and spreads the values over the boxes and tables. Boxes are found by object name and
 * pages by tab title, so those strings tie the building code to the filling code. Clicks in the
 * quantity table either turn to a page or open a list for MalNo; some of the lists are followed by
 * a Recompute.
 */
#include "details/Unit_Mal_Detay.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "shell/NotReady.h"
#include "shell/Openers.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

namespace details {

namespace {

using platform::text::Format;

using platform::text::money;
// Formats without decimals. Only the carry-over amount in showCosts is shown this way.
QString whole(double v) { return Format(QStringLiteral("%0.0n"), {v}); }

// Columns shared by the three tables that list quantities by month. Only the mask of the average
// price differs between them, so the caller passes it: the Alis (S) table shows it without
// decimals, the other two with up to two.
std::vector<platform::ui::GridColumn> quantityColumns(const QString& ortalama)
{
    return {{.field = "YIL", .title = "Yıllar", .width = 40},
            {.field = "AY", .title = "Aylar", .width = 60},
            {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
            {.field = "ORTALAMA", .title = "Ort. Fiyat", .width = 70, .displayFormat = ortalama},
            {.field = "TOPLAM", .title = "Toplam", .width = 80, .displayFormat = QStringLiteral(",.##")}};
}

}  // namespace

TForm_Mal_Detay::TForm_Mal_Detay(QWidget* parent) : DetailWindow("Form_Mal_Detay", QStringLiteral("Mal Detay"), parent)
{
    // The order matters. arrange needs the header and both boxes, the left side needs StringGrid1
    // and PageControl1, and setUpDrillDowns connects to the month tables and names boxes made
    // earlier, so it comes last.
    QLayout* header = makeHeader();
    QGroupBox* chartBox = makeChartBox();
    QGroupBox* analysisBox = makeAnalysisBox();
    makeQuantityTable();
    makePages();
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(StringGrid1);
    // The stretch goes to the pages alone; the quantity table above has a fixed height.
    leftLayout->addWidget(PageControl1, 1);
    arrange(header, left, {chartBox, analysisBox});
    setUpDrillDowns();
    resize(760, 520);
}

QLayout* TForm_Mal_Detay::makeHeader()
{
    auto* header = new QGridLayout;
    // Puts a caption in col and its box in col + 1. With an empty text the caption is left out but
    // the box keeps its column, so the two group boxes line up under the boxes above them. The
    // last flag picks makeTextBox instead of makeBox.
    const auto headerBox = [&](int row, int col, const QString& text, const char* name, bool words = false) {
        if (!text.isEmpty())
            header->addWidget(caption(text), row, col, Qt::AlignRight);
        header->addWidget(words ? makeTextBox(name) : makeBox(name), row, col + 1);
    };
    headerBox(0, 0, QStringLiteral("Mal No :"), "StaticText_MalNo");
    headerBox(0, 2, QStringLiteral("Kodu :"), "StaticText_Kodu");
    headerBox(0, 4, QStringLiteral("Barkod :"), "StaticText_Barkod");
    headerBox(1, 0, QStringLiteral("Adı :"), "StaticText_Adi");
    headerBox(1, 2, QStringLiteral("Firma Adı :"), "StaticText_FirmaAdi", true);
    headerBox(2, 0, QString(), "StaticText_Grup1");
    headerBox(2, 2, QString(), "StaticText_Grup2");
    return header;
}

// The object names given here are the ones showSales writes to, so a box renamed here must be
// renamed there as well. Each row pairs an amount with its percentage of total sales, except the
// total itself, which has a count beside it.
QGroupBox* TForm_Mal_Detay::makeChartBox()
{
    const QString pct = QStringLiteral("%");
    auto* chartBox = new QGroupBox(QStringLiteral("Hesap Çizelgesi"), this);
    auto* chart = new QGridLayout(chartBox);
    addFigureRow(chart, 0, QStringLiteral("Komisyonculu Satış :"), makeBox("StaticText_KomisyonculuSatis"), pct,
                 makeBox("StaticText_KomisyonculuYuzde"));
    addFigureRow(chart, 1, QStringLiteral("Komisyoncusuz Satiş :"), makeBox("StaticText_KomisyoncusuzSatis"), pct,
                 makeBox("StaticText_KomisyoncusuzYuzde"));
    addFigureRow(chart, 2, QStringLiteral("Satış Toplamı :"), makeBox("StaticText_SatisToplami", QColor(255, 255, 0)),
                 QStringLiteral("Fiş :"), makeBox("StaticText_FisSayisi"));
    addFigureRow(chart, 3, QStringLiteral("Alınan Tahsilat :"), makeBox("StaticText_Tahsilat", QColor(0, 255, 0)),
                 pct, makeBox("StaticText_TahsilatYuzde"));
    addFigureRow(chart, 4, QStringLiteral("Bakiye :"), makeBox("StaticText_Bakiye", QColor(0, 0, 255), Qt::white),
                 pct, makeBox("StaticText_BakiyeYuzde"));
    addFigureRow(chart, 5, QStringLiteral("Gecikmiş :"), makeBox("StaticText_Gecikmis", QColor(255, 0, 0), Qt::white),
                 pct, makeBox("StaticText_GecikmisYuzde"));
    return chartBox;
}

// Its boxes are filled by showSales too, with percentages of the same sales total as in the chart
// box.
QGroupBox* TForm_Mal_Detay::makeAnalysisBox()
{
    const QString pct = QStringLiteral("%");
    auto* analysisBox = new QGroupBox(QStringLiteral("Analiz "), this);
    auto* analysis = new QGridLayout(analysisBox);
    addFigureRow(analysis, 0, QStringLiteral("Peşin Satış Toplamı :"), makeBox("StaticText_PesinSatis"), pct,
                 makeBox("StaticText_PesinYuzde"));
    addFigureRow(analysis, 1, QStringLiteral("Toplam İade Tutarı :"), makeBox("StaticText_Iade"), pct,
                 makeBox("StaticText_IadeYuzde"));
    addFigureRow(analysis, 2, QStringLiteral("Uygulanan Toplam Vade farkı :"), makeBox("StaticText_VadeFarki"), pct,
                 makeBox("StaticText_VadeFarkiYuzde"));
    addFigureRow(analysis, 3, QStringLiteral("Uygulanan Fiyat Artış Farkı :"), makeBox("StaticText_FiyatArtisi"),
                 pct, makeBox("StaticText_FiyatArtisiYuzde"));

    return analysisBox;
}

void TForm_Mal_Detay::makeQuantityTable()
{
    // Titles are ordinary cells in row 0 and column 0, since both headers are hidden. The figures
    // therefore start at row 1, column 1, and every index into the 3 by 6 block of quantities is
    // shifted by one.
    StringGrid1 = new QTableWidget(4, 7, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList columnTitles = {QStringLiteral("Adet"),   QStringLiteral("Devir"),  QStringLiteral("Alış"),
                                      QStringLiteral("A.İade"), QStringLiteral("M.İade"), QStringLiteral("Satış"),
                                      QStringLiteral("Stok")};
    const QStringList rowTitles = {QString(), QStringLiteral("Normal"), QStringLiteral("Sipariş"),
                                   QStringLiteral("Toplam")};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) {
            // Row 0 is tested first, so the corner takes its text from columnTitles and the empty
            // first entry of rowTitles only keeps the row indexes aligned. All 28 cells get an
            // item here; cell() and computeFigures use item() without a null check and depend on
            // that.
            auto* item = new QTableWidgetItem(r == 0 ? columnTitles[c] : c == 0 ? rowTitles[r] : QString());
            if (r == 0 || c == 0)
                item->setBackground(palette().button());
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid1->setItem(r, c, item);
        }
    // Rows of a line of text, and the table tall enough for its four rows
    // and the horizontal scroll bar the seven columns need in a narrow
    // window: the pages below give way, not the table.
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 8);
    int tableHeight = 2 * StringGrid1->frameWidth()
                      + StringGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, StringGrid1);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        tableHeight += StringGrid1->rowHeight(r);
    StringGrid1->setFixedHeight(tableHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(StringGrid1, &QTableWidget::cellClicked, this, &TForm_Mal_Detay::clickCell);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TForm_Mal_Detay::doubleClickCell);
}

void TForm_Mal_Detay::makePages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // This local mask hides the money() function used elsewhere in the file; inside this method
    // money is a column format.
    const QString money = QStringLiteral(",.##");
    RxDBGrid_Satis = makeMonthTable("RxDBGrid_Satis", "RxMemoryData_Satis",
                                    {{.field = "YIL", .title = "Yıllar", .width = 40},
                                     {.field = "AY", .title = "Aylar", .width = 60},
                                     {.field = "SATIS", .title = "Satışlar", .width = 80, .displayFormat = money},
                                     {.field = "TAHSILAT", .title = "Tahsilat", .width = 80, .displayFormat = money},
                                     {.field = "KALAN", .title = "Kalan", .width = 80, .displayFormat = money}},
                                    [](int row) { return row % 2 == 0; }, QColor(128, 128, 255));
    RxDBGrid_FaturaliSatis =
        makeMonthTable("RxDBGrid_FaturaliSatis", "RxMemoryData_FaturaliSatis",
                       quantityColumns(money), [](int row) { return row % 2 == 0; },
                       QColor(255, 128, 0));
    // This table passes a test for odd rows, where the other three pass one for even rows.
    RxDBGrid_Alis = makeMonthTable("RxDBGrid_Alis", "RxMemoryData_Alis", quantityColumns(money),
                                   [](int row) { return row % 2 == 1; }, QColor(128, 128, 128));
    RxDBGrid_GAlis = makeMonthTable("RxDBGrid_GAlis", "RxMemoryData_GAlis",
                                    quantityColumns(QStringLiteral(",0")),
                                    [](int row) { return row % 2 == 0; }, QColor(128, 128, 128));
    // showPage looks these titles up by exact text, so the mixed spellings, with and without
    // Turkish letters, must stay the same here and in clickCell and doubleClickCell.
    PageControl1->addTab(RxDBGrid_Satis, QStringLiteral("Satis"));
    PageControl1->addTab(RxDBGrid_FaturaliSatis, QStringLiteral("Faturali Satiş"));
    PageControl1->addTab(RxDBGrid_Alis, QStringLiteral("Alış"));
    PageControl1->addTab(RxDBGrid_GAlis, QStringLiteral("Alis (S)"));
    PageControl1->addTab(makeCostsPage(), QStringLiteral("Maliyetler"));
    // Opens on the costs page, the fifth tab. This is a position, not a title, so it has to follow
    // any change in the order of the tabs.
    PageControl1->setCurrentIndex(4);
}

QWidget* TForm_Mal_Detay::makeCostsPage()
{
    auto* costs = new QWidget;
    auto* costGrid = new QGridLayout(costs);
    costGrid->addWidget(caption(QStringLiteral("Ortalama")), 0, 1, Qt::AlignCenter);
    costGrid->addWidget(caption(QStringLiteral("FİFO")), 0, 2, Qt::AlignCenter);
    costGrid->addWidget(caption(QStringLiteral("LİFO")), 0, 3, Qt::AlignCenter);
    costGrid->addWidget(caption(QStringLiteral("Maliyet")), 1, 0, Qt::AlignRight);
    costGrid->addWidget(caption(QStringLiteral("Kdv'li")), 2, 0, Qt::AlignRight);
    // The same names in the same order appear in showCosts: the first row for the plain cost, the
    // second for the cost with Kdv.
    const char* costBoxes[2][3] = {{"StaticText_Ortalama", "StaticText_Fifo", "StaticText_Lifo"},
                                   {"StaticText_OrtalamaKdv", "StaticText_FifoKdv", "StaticText_LifoKdv"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            costGrid->addWidget(makeBox(costBoxes[r][c]), r + 1, c + 1);
    const std::vector<std::pair<QString, const char*>> costRows = {
        {QStringLiteral("Son Alış Tarihi"), "StaticText_SonAlisTarihi"},
        {QStringLiteral("Son Alış Fiyatı"), "StaticText_SonAlisFiyati"},
        {QStringLiteral("Son (S)Alış Tarihi"), "StaticText_SonGAlisTarihi"},
        {QStringLiteral("Son (S)Alış Fiyatı"), "StaticText_SonGAlisFiyati"},
        {QStringLiteral("Devir Miktarı"), "StaticText_DevirMiktari"},
        {QStringLiteral("Devir Maliyeti"), "StaticText_DevirMaliyeti"},
        {QStringLiteral("Devir Tutarı"), "StaticText_DevirTutari"},
        {QStringLiteral("Alis Mikatarı"), "StaticText_AlisMiktari"},
        {QStringLiteral("Alis(S) Mikatarı"), "StaticText_GAlisMiktari"},
    };
    // The nine rows follow the three of the cost table and so take grid rows 3 to 11. Their boxes
    // span two columns, as dates and amounts need more room than one cost.
    for (int i = 0; i < int(costRows.size()); ++i) {
        costGrid->addWidget(caption(costRows[size_t(i)].first), 3 + i, 0, Qt::AlignRight);
        costGrid->addWidget(makeBox(costRows[size_t(i)].second), 3 + i, 1, 1, 2);
    }
    // The empty row 12 takes all spare height and keeps the rows above it together at the top.
    costGrid->setRowStretch(3 + int(costRows.size()), 1);
    return costs;
}

void TForm_Mal_Detay::setUpDrillDowns()
{
    using shell::OpenerId;
    // Returns a function to be run later. The one of the same name in doubleClickCell runs at
    // once.
    const auto byNumber = [this](OpenerId id) { return opensByNumber(id); };
    const auto sales2 = byNumber(OpenerId::ShowMalSatis2Listeleri);
    const auto purchases = [this] { openPurchases(); };
    // Each entry has its menu title, the names of the boxes that belong to it and the action to
    // run. The actions are shared with the month tables connected below, so a menu entry and a
    // double click on its table do the same thing.
    setDrillDowns({
        {QStringLiteral("Satılan Mallar Listesi"),
         {"StaticText_SatisToplami", "StaticText_KomisyonculuSatis", "StaticText_KomisyoncusuzSatis"},
         sales2},
        {QStringLiteral("İadeler Listesi"), {}, [this] { ShowMalIadeListeleri(); }},
        {},
        {QStringLiteral("Mal Alışlar Listesi"), {}, purchases},
        {QStringLiteral("Mal Alış Sipariş Listesi"), {},
         [this] { listThenRecompute(OpenerId::ShowMalFaturaliGAlislar); }},
        {},
        {QStringLiteral("Depolar Stok Listesi"), {}, byNumber(OpenerId::ShowMalDepoStok)},
        {},
        {QStringLiteral("Faturalı Satışlar"), {},
         [this] { listThenRecompute(OpenerId::ShowMalFaturaliSatislar); }},
        {QStringLiteral("Firmaya İadeler"), {},
         byNumber(OpenerId::ShowMalFaturaliIadeler)},
        {QStringLiteral("Sipariş İadeler"), {}, byNumber(OpenerId::ShowMalAlisIadeler)},
    });
    // The window's pop-up menu is the same menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the window's own coordinates and popup wants screen
    // coordinates, hence mapToGlobal.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ListelerMenu->popup(mapToGlobal(at)); });
    connect(RxDBGrid_Satis, &QAbstractItemView::doubleClicked, this, sales2);
    connect(RxDBGrid_Alis, &QAbstractItemView::doubleClicked, this, purchases);
    connect(RxDBGrid_GAlis, &QAbstractItemView::doubleClicked, this,
            [this] { listThenRecompute(OpenerId::ShowMalFaturaliGAlislar); });
    connect(RxDBGrid_FaturaliSatis, &QAbstractItemView::doubleClicked, this,
            [this] { listThenRecompute(OpenerId::ShowMalFaturaliSatislar); });
}

// The row and column count the title cells, so the first figure is at 1, 1. The cell must exist,
// as the item is used unchecked.
QString TForm_Mal_Detay::cell(int row, int column) const { return StringGrid1->item(row, column)->text(); }

// A title that matches no tab leaves the current page as it is.
void TForm_Mal_Detay::showPage(const QString& title)
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->tabText(i) == title)
            PageControl1->setCurrentIndex(i);
}

std::function<void()> TForm_Mal_Detay::opensByNumber(shell::OpenerId id)
{
    // MalNo is read when the function runs, not when it is made. The constructor makes these
    // functions before computeFigures has set MalNo, so capturing the number itself would freeze
    // the wrong one.
    return [this, id] { shell::open(id, {MalNo}); };
}

// Kept apart from listThenRecompute because this opener takes a second argument besides the
// product number. The figures are computed again once open returns.
void TForm_Mal_Detay::openPurchases()
{
    shell::open(shell::OpenerId::ShowMalFaturaliAlislar, {MalNo, false});
    Recompute();
}

// The trailing () runs the function that opensByNumber returns; without it the list would not open
// and only the figures would be read again.
void TForm_Mal_Detay::listThenRecompute(shell::OpenerId id)
{
    opensByNumber(id)();
    Recompute();
}

// A single click mostly turns to the page that explains the cell: Alis in the Normal row shows the
// purchases page, in the Siparis row Alis (S), and in the Toplam row the costs. Only two cells
// open a list. Cells with no branch here, the title row among them, do nothing.
void TForm_Mal_Detay::clickCell(int row, int column)
{
    const QString costs = QStringLiteral("Maliyetler");
    if (column == Devir && row >= Normal)
        showPage(costs);
    else if (column == Alis && row == Toplam)
        showPage(costs);
    else if (column == Stok && row == Normal)
        showPage(costs);
    else if (column == Alis && row == Normal)
        showPage(QStringLiteral("Alış"));
    else if (column == Alis && row == Siparis)
        showPage(QStringLiteral("Alis (S)"));
    else if (column == Satis && row == Normal)
        showPage(QStringLiteral("Faturali Satiş"));
    else if (column == Satis && (row == Siparis || row == Toplam))
        showPage(QStringLiteral("Satis"));
    else if (column == Stok && row == Toplam) {
        shell::open(shell::OpenerId::ShowMalDepoStok, {MalNo});
    } else if (column == AIade && row == Siparis) {
        shell::open(shell::OpenerId::ShowMalAlisIadeler, {MalNo});
    }
}

// Qt sends cellClicked for the first click of a double click, so clickCell has already run for the
// same cell. A double click on Alis in the Normal row first turns to the purchases page and then
// opens the purchases.
void TForm_Mal_Detay::doubleClickCell(int row, int column)
{
    using shell::OpenerId;
    const auto byNumber = [this](OpenerId id) { opensByNumber(id)(); };
    if ((column == Devir && row >= Normal) || (column == Alis && row == Toplam)) {
        showPage(QStringLiteral("Maliyetler"));
    } else if (column == Alis && row == Normal) {
        // With no quantity in the cell there is nothing to list, so an empty cell opens nothing.
        // The order purchases below follow the same rule; the sales cells open their lists even
        // when empty.
        if (!cell(row, column).isEmpty())
            openPurchases();
    } else if (column == Alis && row == Siparis) {
        if (!cell(row, column).isEmpty())
            listThenRecompute(OpenerId::ShowMalFaturaliGAlislar);
    } else if (column == Satis && row == Normal) {
        listThenRecompute(OpenerId::ShowMalFaturaliSatislar);
    } else if (column == Satis && row == Siparis) {
        // Carry-overs left out (1), no date range (both dates empty).
        const QDate none(1899, 12, 30);
        shell::open(OpenerId::ShowMalSatisListeleri, {MalNo, 1, none, none});
    } else if (column == MIade && row == Siparis) {
        ShowMalIadeListeleri();
    } else if (column == MIade && row == Normal) {
        byNumber(OpenerId::ShowMalFaturaliIadeler);
    } else if (column == AIade && (row == Siparis || row == Toplam)) {
        byNumber(OpenerId::ShowMalAlisIadeler);
    }
}

// Both the menu entry and the double click on the M.İade cell come through here, so the right is
// checked in one place. Without it the user gets the refusal message and no list is opened.
void TForm_Mal_Detay::ShowMalIadeListeleri()
{
    if (!shell::rightsGranted({QStringLiteral("IADE_MAL_LISTE")})) {
        shell::announceRefusal(QStringLiteral("Mala Ait İadeleri Görme Hakkınız Verilmemiştir."));
        return;
    }
    shell::open(shell::OpenerId::ShowMalIadeListeleri, {MalNo, QDate(), QDate()});
}

void TForm_Mal_Detay::computeFigures(platform::db::ReadHandle reader)
{
    // RecordNo must be set and data::ZELPData must exist before this runs. Branch and current date
    // are taken anew at every call, so a window left open past midnight uses the new day at its
    // next computation.
    const MalFigures f = readMalFigures(reader, RecordNo, data::ZELPData->AppSettings.Sube, QDate::currentDate());
    // Set even when showCard shows 0 for want of a supplier, so the lists still open for the
    // number that was read.
    MalNo = f.malNo;
    showCard(f);
    showSales(f);
    // Three rows of six texts, without titles. They must be in the table before showCosts runs,
    // because it copies two of them back out of the cells.
    const auto cells = f.quantityCells();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            StringGrid1->item(r + 1, c + 1)->setText(cells[size_t(r)][size_t(c)]);
    showCosts(f);
    showMonthRows(RxDBGrid_Satis, monthTableRows(f.satisAylari));
    showMonthRows(RxDBGrid_Alis, monthTableRows(f.alisAylari));
    showMonthRows(RxDBGrid_FaturaliSatis, monthTableRows(f.faturaliSatisAylari));
    showMonthRows(RxDBGrid_GAlis, monthTableRows(f.siparisAlisAylari));
}

// Without a supplier the number reads 0 and the other boxes are emptied, which also clears what an
// earlier computation left in them.
void TForm_Mal_Detay::showCard(const MalFigures& f)
{
    // The boxes show only with the supplier found.
    const bool shown = f.supplierFound;
    setText("StaticText_MalNo", shown ? QString::number(f.malNo) : QStringLiteral("0"));
    // The pairs hold pointers into f, so the texts are not copied into the list. Deduction turns
    // each literal into a const char*, which lets names of different lengths share one list.
    for (const auto& [name, text] : {std::pair{"StaticText_Kodu", &f.kodu}, std::pair{"StaticText_Adi", &f.adi},
                                     std::pair{"StaticText_Barkod", &f.barkod},
                                     std::pair{"StaticText_FirmaAdi", &f.firmaAdi},
                                     std::pair{"StaticText_Grup1", &f.grup1}, std::pair{"StaticText_Grup2", &f.grup2}})
        setText(name, shown ? *text : QString());
}

void TForm_Mal_Detay::showSales(const MalFigures& f)
{
    // The total that every percentage in this method is taken of, the returns and the overdue
    // amount included.
    const double s = f.lines.sales;
    const auto figure = [this, s](const char* box, const char* percentBox, double value) {
        setText(box, money(value));
        setPercent(percentBox, value, s);
    };
    figure("StaticText_KomisyonculuSatis", "StaticText_KomisyonculuYuzde", f.komisyonculu);
    figure("StaticText_KomisyoncusuzSatis", "StaticText_KomisyoncusuzYuzde", f.komisyoncusuz);
    figure("StaticText_PesinSatis", "StaticText_PesinYuzde", f.pesin);
    setText("StaticText_SatisToplami", money(s));
    setCount("StaticText_FisSayisi", f.lines.lines);
    figure("StaticText_Tahsilat", "StaticText_TahsilatYuzde", f.lines.collected);
    // The balance is worked out here, not read: sales of 1000 with 600 collected show 400, passed
    // on as a share of 1000.
    figure("StaticText_Bakiye", "StaticText_BakiyeYuzde", s - f.lines.collected);
    figure("StaticText_Gecikmis", "StaticText_GecikmisYuzde", f.lines.overdue);
    figure("StaticText_VadeFarki", "StaticText_VadeFarkiYuzde", f.lines.interest);
    figure("StaticText_FiyatArtisi", "StaticText_FiyatArtisiYuzde", f.lines.priceIncrease());
    figure("StaticText_Iade", "StaticText_IadeYuzde", f.iadeTutari);
}

void TForm_Mal_Detay::showCosts(const MalFigures& f)
{
    const double costs[] = {f.ortalama, f.fifo, f.lifo};
    const char* boxes[2][3] = {{"StaticText_Ortalama", "StaticText_Fifo", "StaticText_Lifo"},
                               {"StaticText_OrtalamaKdv", "StaticText_FifoKdv", "StaticText_LifoKdv"}};
    for (int i = 0; i < 3; ++i) {
        setText(boxes[0][i], money(costs[i]));
        // kdvOrani is a percentage: at a rate of 20.0 a cost of 50 is multiplied by 1.2 and shows
        // as 60.
        setText(boxes[1][i], money(costs[i] * (1 + f.kdvOrani / 100)));
    }
    // Both last purchases go through the same steps. When none was found, date and price are
    // emptied, so that no meaningless date or zero price appears.
    for (const auto& [last, dateBox, priceBox] :
         {std::tuple{&f.sonAlis, "StaticText_SonAlisTarihi", "StaticText_SonAlisFiyati"},
          std::tuple{&f.sonSiparisAlis, "StaticText_SonGAlisTarihi", "StaticText_SonGAlisFiyati"}}) {
        setText(dateBox, last->found ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), last->date)
                                     : QString());
        setText(priceBox, last->found ? money(last->price) : QString());
    }
    // The openings.
    setText("StaticText_DevirMiktari", platform::text::quantity(f.devir));
    setText("StaticText_DevirMaliyeti", money(f.devirMaliyeti));
    // Quantity times unit cost, rounded only for display: 12 at 10.55 make 126.6, shown without
    // decimals as 127.
    setText("StaticText_DevirTutari", whole(f.devir * f.devirMaliyeti));
    // Copied from the quantity table so that both places show the same text, an empty one
    // included. This relies on computeFigures having filled the table first.
    setText("StaticText_AlisMiktari", cell(Normal, Alis));
    setText("StaticText_GAlisMiktari", cell(Siparis, Alis));
}

QWidget* makeMalDetay(const QVariantList& args) { return makeDetailWindow<TForm_Mal_Detay>(args); }

}  // namespace details
