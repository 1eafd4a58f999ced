#include "details/Unit_Mal_Detay.h"

#include "data/Unit_ZELPData.h"
#include "details/Figures.h"
#include "details/MonthWalk.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "shell/NotReady.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>

namespace details {

namespace {

using platform::db::Query;
using platform::text::Format;

// The supplier is joined outer so that the item's number still reaches the
// lists; the boxes and opening figures show only with the supplier found.
const QString kHeaderSql = QStringLiteral(
    "SELECT M.RECORD_ID, M.ID, M.ADI, M.BARKOD, M.GRUP1, M.GRUP2, M.KDVORANI, M.DEVIRMIKTARI,"
    " M.DEVIRMIKTARIFATURASIZ, M.DEVIRMALIYETI, F.RECORD_NO AS FIRMA, F.ADI AS FIRMAADI"
    " FROM MAL M LEFT JOIN FIRMA F ON F.RECORD_NO = M.FIRMARECORDNO WHERE M.RECORD_NO = :MalRec");
const QString kBranchLines = QStringLiteral("MALRECORDNO = :MalRec AND SUBE = :Sube AND RECORD_CODE + 0 = 1");
const QString kBranchExtrasSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(KOMISYONCURECORDNO > 0, TOPLAM, 0)), 0) AS KOMISYONCULU,"
    " COALESCE(SUM(IIF(KOMISYONCURECORDNO = 0, TOPLAM, 0)), 0) AS KOMISYONCUSUZ,"
    " COALESCE(SUM(IIF(PESIN = 1, TOPLAM, 0)), 0) AS PESIN FROM SATISKALEM WHERE ")
                                    + kBranchLines;
// Open and season-closed lines of this branch, without carry-overs.
const QString kSoldSql = QStringLiteral(
    "SELECT COALESCE(SUM(ADET), 0) AS SS FROM SATISKALEM WHERE MALRECORDNO = :MalRec AND SUBE = :Sube"
    " AND RECORD_CODE + 0 IN (1, 3) AND COALESCE(DEVIRKODU, 0) <> 1");
const QString kReturnsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(SUBE = :Sube AND RECORD_CODE + 0 = 1, TUTAR, 0)), 0) AS TUTAR,"
    " COALESCE(SUM(IIF(COALESCE(DEVIRKODU, 0) <> 1, ADET, 0)), 0) AS NI FROM IADEKALEM WHERE MALRECORDNO = :MalRec");
const QString kInvoiceLinesSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE IN (3, 7), ADET, 0)), 0) AS NS,"
    " COALESCE(SUM(IIF(RECORD_CODE = 5, ADET, 0)), 0) AS FR FROM SATISFATURAKALEM WHERE MALRECORDNO = :MalRec");
const QString kPurchasedSql =
    QStringLiteral("SELECT COALESCE(SUM(ADET), 0) AS N FROM ALISKALEM WHERE MALRECORDNO = :MalRec");
const QString kOrderedSql =
    QStringLiteral("SELECT COALESCE(SUM(ADET), 0) AS N FROM ALISGKALEM WHERE MALRECORDNO = :MalRec");
const QString kOrderReturnsSql = QStringLiteral(
    "SELECT COALESCE(SUM(ADET), 0) AS N FROM ALISIADEKALEM WHERE MALRECORDNO = :MalRec AND RECORD_CODE + 0 = 1");
const QString kCostSql =
    QStringLiteral("SELECT ORTMALIYET, FIFOMALIYET, LIFOMALIYET FROM MALMALIYET(:MalRec)");
const QString kLastPurchaseSql = QStringLiteral(
    "SELECT FIRST 1 FATURATARIHI, FIYAT FROM %1 WHERE MALRECORDNO = :MalRec ORDER BY FATURATARIHI DESC");
const QString kSalesByMonthSql = QStringLiteral(
    "SELECT ISLEMTARIHI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE %1 ORDER BY ISLEMTARIHI").arg(kBranchLines);
const QString kQuantitiesByMonthSql = QStringLiteral(
    "SELECT FATURATARIHI, ADET, TOPLAM FROM %1 WHERE MALRECORDNO = :MalRec ORDER BY FATURATARIHI");

const QString kAmount = QStringLiteral("%0.2n");
QString amount(double v) { return Format(kAmount, {v}); }
QString whole(double v) { return Format(QStringLiteral("%0.0n"), {v}); }
QString quantity(double v) { return platform::text::formatFloat(QStringLiteral("0.##"), v); }

// Quantity, average price and total; the average follows each added row
// (0 below a quantity of 1).
void addQuantity(std::vector<double>& row, const std::vector<double>& source)
{
    row[0] += source[0];
    row[2] += source[1];
    row[1] = row[0] >= 1 ? row[2] / row[0] : 0;
}

Query& bindItem(Query& q, int recordNo)
{
    q.bind(QStringLiteral("MalRec"), recordNo);
    if (q.parameterNames().contains(QStringLiteral("SUBE"), Qt::CaseInsensitive))
        q.bind(QStringLiteral("Sube"), data::ZELPData->AppSettings.Sube);
    q.exec();
    return q;
}

double sum(platform::db::ReadHandle reader, const QString& sql, int recordNo)
{
    Query q(reader, sql);
    return bindItem(q, recordNo).asDouble("N");
}

std::vector<platform::ui::GridColumn> quantityColumns(const QString& adet, const QString& ortalama)
{
    return {{.field = "YIL", .title = "Yıllar", .width = 40},
            {.field = "AY", .title = "Aylar", .width = 60},
            {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = adet},
            {.field = "ORTALAMA", .title = "Ort. Fiyat", .width = 70, .displayFormat = ortalama},
            {.field = "TOPLAM", .title = "Toplam", .width = 80, .displayFormat = QStringLiteral(",.##")}};
}

}  // namespace

TForm_Mal_Detay::TForm_Mal_Detay(QWidget* parent) : DetailWindow("Form_Mal_Detay", QStringLiteral("Mal Detay"), parent)
{
    // Header.
    auto* header = new QGridLayout;
    const auto headerBox = [&](int row, int col, const QString& text, const char* name) {
        if (!text.isEmpty())
            header->addWidget(caption(text), row, col, Qt::AlignRight);
        header->addWidget(makeBox(name), row, col + 1);
    };
    headerBox(0, 0, QStringLiteral("Mal No :"), "StaticText_MalNo");
    headerBox(0, 2, QStringLiteral("Kodu :"), "StaticText_Kodu");
    headerBox(0, 4, QStringLiteral("Barkod :"), "StaticText_Barkod");
    headerBox(1, 0, QStringLiteral("Adı :"), "StaticText_Adi");
    headerBox(1, 2, QStringLiteral("Firma Adı :"), "StaticText_FirmaAdi");
    headerBox(2, 0, QString(), "StaticText_Grup1");
    headerBox(2, 2, QString(), "StaticText_Grup2");

    // Account chart and analysis.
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

    // Quantities.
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
            auto* item = new QTableWidgetItem(r == 0 ? columnTitles[c] : c == 0 ? rowTitles[r] : QString());
            if (r == 0 || c == 0)
                item->setBackground(palette().button());
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid1->setItem(r, c, item);
        }
    connect(StringGrid1, &QTableWidget::cellClicked, this, &TForm_Mal_Detay::clickCell);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TForm_Mal_Detay::doubleClickCell);

    // Pages.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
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
                       quantityColumns(QStringLiteral(",0.##"), money), [](int row) { return row % 2 == 0; },
                       QColor(255, 128, 0));
    RxDBGrid_Alis = makeMonthTable("RxDBGrid_Alis", "RxMemoryData_Alis", quantityColumns(QStringLiteral(",0"), money),
                                   [](int row) { return row % 2 == 1; }, QColor(128, 128, 128));
    RxDBGrid_GAlis = makeMonthTable("RxDBGrid_GAlis", "RxMemoryData_GAlis",
                                    quantityColumns(QString(), QStringLiteral(",0")),
                                    [](int row) { return row % 2 == 0; }, QColor(128, 128, 128));
    auto* costs = new QWidget;
    auto* costGrid = new QGridLayout(costs);
    costGrid->addWidget(caption(QStringLiteral("Ortalama")), 0, 1, Qt::AlignCenter);
    costGrid->addWidget(caption(QStringLiteral("FİFO")), 0, 2, Qt::AlignCenter);
    costGrid->addWidget(caption(QStringLiteral("LİFO")), 0, 3, Qt::AlignCenter);
    costGrid->addWidget(caption(QStringLiteral("Maliyet")), 1, 0, Qt::AlignRight);
    costGrid->addWidget(caption(QStringLiteral("Kdv'li")), 2, 0, Qt::AlignRight);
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
    for (int i = 0; i < int(costRows.size()); ++i) {
        costGrid->addWidget(caption(costRows[size_t(i)].first), 3 + i, 0, Qt::AlignRight);
        costGrid->addWidget(makeBox(costRows[size_t(i)].second), 3 + i, 1, 1, 2);
    }
    costGrid->setRowStretch(3 + int(costRows.size()), 1);
    PageControl1->addTab(RxDBGrid_Satis, QStringLiteral("Satis"));
    PageControl1->addTab(RxDBGrid_FaturaliSatis, QStringLiteral("Faturali Satiş"));
    PageControl1->addTab(RxDBGrid_Alis, QStringLiteral("Alış"));
    PageControl1->addTab(RxDBGrid_GAlis, QStringLiteral("Alis (S)"));
    PageControl1->addTab(costs, QStringLiteral("Maliyetler"));
    PageControl1->setCurrentIndex(4);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(StringGrid1);
    leftLayout->addWidget(PageControl1, 1);
    arrange(header, left, {chartBox, analysisBox});

    // Drill-downs.
    using M = shell::TMainForm;
    using shell::OpenerId;
    const auto byNumber = [this](OpenerId id, void (M::*list)(int)) { return opensByNumber(id, list); };
    const auto sales2 = byNumber(OpenerId::ShowMalSatis2Listeleri, &M::ShowMalSatis2Listeleri);
    const auto purchases = [this] { openPurchases(); };
    setDrillDowns({
        {QStringLiteral("Satılan Mallar Listesi"),
         {"StaticText_SatisToplami", "StaticText_KomisyonculuSatis", "StaticText_KomisyoncusuzSatis"},
         sales2},
        {QStringLiteral("İadeler Listesi"), {}, [this] { ShowMalIadeListeleri(); }},
        {},
        {QStringLiteral("Mal Alışlar Listesi"), {}, purchases},
        {QStringLiteral("Mal Alış Sipariş Listesi"), {},
         [this] { listThenRecompute(&M::ShowMalFaturaliGAlislar, OpenerId::ShowMalFaturaliGAlislar); }},
        {},
        {QStringLiteral("Depolar Stok Listesi"), {}, byNumber(OpenerId::ShowMalDepoStok, &M::ShowMalDepoStok)},
        {},
        {QStringLiteral("Faturalı Satışlar"), {},
         [this] { listThenRecompute(&M::ShowMalFaturaliSatislar, OpenerId::ShowMalFaturaliSatislar); }},
        {QStringLiteral("Firmaya İadeler"), {},
         byNumber(OpenerId::ShowMalFaturaliIadeler, &M::ShowMalFaturaliIadeler)},
        {QStringLiteral("Sipariş İadeler"), {}, byNumber(OpenerId::ShowMalAlisIadeler, &M::ShowMalAlisIadeler)},
    });
    // The window's pop-up menu is the same menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ListelerMenu->popup(mapToGlobal(at)); });
    connect(RxDBGrid_Satis, &QAbstractItemView::doubleClicked, this, sales2);
    connect(RxDBGrid_Alis, &QAbstractItemView::doubleClicked, this, purchases);
    connect(RxDBGrid_GAlis, &QAbstractItemView::doubleClicked, this,
            [this] { listThenRecompute(&M::ShowMalFaturaliGAlislar, OpenerId::ShowMalFaturaliGAlislar); });
    connect(RxDBGrid_FaturaliSatis, &QAbstractItemView::doubleClicked, this,
            [this] { listThenRecompute(&M::ShowMalFaturaliSatislar, OpenerId::ShowMalFaturaliSatislar); });
    resize(760, 520);
}

QString TForm_Mal_Detay::cell(int row, int column) const { return StringGrid1->item(row, column)->text(); }

void TForm_Mal_Detay::showPage(const QString& title)
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->tabText(i) == title)
            PageControl1->setCurrentIndex(i);
}

std::function<void()> TForm_Mal_Detay::opensByNumber(shell::OpenerId id, void (shell::TMainForm::*list)(int))
{
    return [this, id, list] {
        if (shell::TMainForm* main = mainForm(id, {MalNo}))
            (main->*list)(MalNo);
    };
}

void TForm_Mal_Detay::openPurchases()
{
    if (shell::TMainForm* main = mainForm(shell::OpenerId::ShowMalFaturaliAlislar, {MalNo, false}))
        main->ShowMalFaturaliAlislar(MalNo, false);
    Recompute();
}

void TForm_Mal_Detay::listThenRecompute(void (shell::TMainForm::*list)(int), shell::OpenerId id)
{
    opensByNumber(id, list)();
    Recompute();
}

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
        if (shell::TMainForm* main = mainForm(shell::OpenerId::ShowMalDepoStok, {MalNo}))
            main->ShowMalDepoStok(MalNo);
    } else if (column == AIade && row == Siparis) {
        if (shell::TMainForm* main = mainForm(shell::OpenerId::ShowMalAlisIadeler, {MalNo}))
            main->ShowMalAlisIadeler(MalNo);
    }
}

void TForm_Mal_Detay::doubleClickCell(int row, int column)
{
    using M = shell::TMainForm;
    using shell::OpenerId;
    const auto byNumber = [this](OpenerId id, void (M::*list)(int)) { opensByNumber(id, list)(); };
    if ((column == Devir && row >= Normal) || (column == Alis && row == Toplam)) {
        showPage(QStringLiteral("Maliyetler"));
    } else if (column == Alis && row == Normal) {
        if (!cell(row, column).isEmpty())
            openPurchases();
    } else if (column == Alis && row == Siparis) {
        if (!cell(row, column).isEmpty())
            listThenRecompute(&M::ShowMalFaturaliGAlislar, OpenerId::ShowMalFaturaliGAlislar);
    } else if (column == Satis && row == Normal) {
        listThenRecompute(&M::ShowMalFaturaliSatislar, OpenerId::ShowMalFaturaliSatislar);
    } else if (column == Satis && row == Siparis) {
        // Carry-overs left out (1), no date range (both dates empty).
        const QDate none(1899, 12, 30);
        if (M* main = mainForm(OpenerId::ShowMalSatisListeleri, {MalNo, 1, none, none}))
            main->ShowMalSatisListeleri(MalNo, 1, none, none);
    } else if (column == MIade && row == Siparis) {
        ShowMalIadeListeleri();
    } else if (column == MIade && row == Normal) {
        byNumber(OpenerId::ShowMalFaturaliIadeler, &M::ShowMalFaturaliIadeler);
    } else if (column == AIade && (row == Siparis || row == Toplam)) {
        byNumber(OpenerId::ShowMalAlisIadeler, &M::ShowMalAlisIadeler);
    }
}

void TForm_Mal_Detay::ShowMalIadeListeleri()
{
    if (!shell::rightsGranted({QStringLiteral("IADE_MAL_LISTE")})) {
        shell::announceRefusal(QStringLiteral("Mala Ait İadeleri Görme Hakkınız Verilmemiştir."));
        return;
    }
    // The goods returns list belongs to the goods reports, which have not
    // arrived yet.
    shell::ShowNotReady();
}

void TForm_Mal_Detay::computeFigures(platform::db::ReadHandle reader)
{
    const int n = RecordNo;
    // D1. Header.
    double d = 0, df = 0, devirMaliyeti = 0, kdv = 0;
    {
        Query q(reader, kHeaderSql);
        bindItem(q, n);
        MalNo = q.eof() ? 0 : int(q.asInt("RECORD_ID"));
        const bool shown = !q.eof() && !q.value("FIRMA").isNull();
        setText("StaticText_MalNo", shown ? QString::number(MalNo) : QStringLiteral("0"));
        for (const auto& [name, column] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"StaticText_Kodu", "ID"}, {"StaticText_Adi", "ADI"}, {"StaticText_Barkod", "BARKOD"},
                 {"StaticText_FirmaAdi", "FIRMAADI"}, {"StaticText_Grup1", "GRUP1"}, {"StaticText_Grup2", "GRUP2"}})
            setText(name, shown ? q.asString(QString::fromLatin1(column)) : QString());
        if (shown) {
            d = q.asDouble("DEVIRMIKTARI");
            df = q.asDouble("DEVIRMIKTARIFATURASIZ");
            devirMaliyeti = q.asDouble("DEVIRMALIYETI");
            kdv = q.asDouble("KDVORANI");
        }
    }
    // D2, D3. The branch's sale lines.
    const Binds branch = {{QStringLiteral("MalRec"), n}, {QStringLiteral("Sube"), data::ZELPData->AppSettings.Sube}};
    const SaleLineFigures lines = readSaleLineFigures(reader, kBranchLines, branch);
    const double s = lines.sales;
    const auto figure = [this, s](const char* box, const char* percentBox, double value) {
        setText(box, amount(value));
        setPercent(percentBox, value, s);
    };
    {
        Query q(reader, kBranchExtrasSql);
        bindItem(q, n);
        figure("StaticText_KomisyonculuSatis", "StaticText_KomisyonculuYuzde", q.asDouble("KOMISYONCULU"));
        figure("StaticText_KomisyoncusuzSatis", "StaticText_KomisyoncusuzYuzde", q.asDouble("KOMISYONCUSUZ"));
        figure("StaticText_PesinSatis", "StaticText_PesinYuzde", q.asDouble("PESIN"));
    }
    setText("StaticText_SatisToplami", amount(s));
    setCount("StaticText_FisSayisi", lines.lines);
    figure("StaticText_Tahsilat", "StaticText_TahsilatYuzde", lines.collected);
    figure("StaticText_Bakiye", "StaticText_BakiyeYuzde", s - lines.collected);
    figure("StaticText_Gecikmis", "StaticText_GecikmisYuzde", lines.overdue);
    figure("StaticText_VadeFarki", "StaticText_VadeFarkiYuzde", lines.interest);
    figure("StaticText_FiyatArtisi", "StaticText_FiyatArtisiYuzde", lines.priceIncrease());
    double ni = 0;
    {
        Query q(reader, kReturnsSql);
        bindItem(q, n);
        figure("StaticText_Iade", "StaticText_IadeYuzde", q.asDouble("TUTAR"));
        ni = q.asDouble("NI");
    }
    // D4. Quantities.
    double ns = 0, fr = 0;
    {
        Query q(reader, kInvoiceLinesSql);
        bindItem(q, n);
        ns = q.asDouble("NS");
        fr = q.asDouble("FR");
    }
    const double na = sum(reader, kPurchasedSql, n);
    const double ga = sum(reader, kOrderedSql, n);
    const double si = sum(reader, kOrderReturnsSql, n);
    double ss = 0;
    {
        Query q(reader, kSoldSql);
        ss = bindItem(q, n).asDouble("SS");
    }
    const QString frText = fr > 0 ? whole(fr) : QString();
    if (!(fr > 0))
        fr = 0;
    const QString cells[3][6] = {
        {quantity(d), amount(na), frText, QString(), amount(ns), quantity(d + na - (ns + fr))},
        {quantity(df), amount(ga), amount(si), whole(ni), amount(ss), quantity(df + ga - (ss + si))},
        {quantity(d + df), na + ga > 0 ? whole(na + ga) : QStringLiteral("0"), quantity(si + fr), whole(ni),
         quantity(ss), quantity(d + df + na + ga - (ss + si + fr))},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            StringGrid1->item(r + 1, c + 1)->setText(cells[r][c]);
    // D5. Costs.
    {
        Query q(reader, kCostSql);
        bindItem(q, n);
        const char* columns[] = {"ORTMALIYET", "FIFOMALIYET", "LIFOMALIYET"};
        const char* boxes[2][3] = {{"StaticText_Ortalama", "StaticText_Fifo", "StaticText_Lifo"},
                                   {"StaticText_OrtalamaKdv", "StaticText_FifoKdv", "StaticText_LifoKdv"}};
        for (int i = 0; i < 3; ++i) {
            const double cost = q.eof() ? 0 : q.asDouble(QString::fromLatin1(columns[i]));
            setText(boxes[0][i], amount(cost));
            setText(boxes[1][i], amount(cost * (1 + kdv / 100)));
        }
    }
    // D6. Last purchases.
    for (const auto& [table, dateBox, priceBox] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"ALISKALEM", "StaticText_SonAlisTarihi", "StaticText_SonAlisFiyati"},
             {"ALISGKALEM", "StaticText_SonGAlisTarihi", "StaticText_SonGAlisFiyati"}}) {
        Query q(reader, kLastPurchaseSql.arg(QString::fromLatin1(table)));
        bindItem(q, n);
        setText(dateBox, q.eof() ? QString() : platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), q.asDate("FATURATARIHI")));
        setText(priceBox, q.eof() ? QString() : amount(q.asDouble("FIYAT")));
    }
    // D7. Openings.
    setText("StaticText_DevirMiktari", whole(d));
    setText("StaticText_DevirMaliyeti", amount(devirMaliyeti));
    setText("StaticText_DevirTutari", whole(d * devirMaliyeti));
    setText("StaticText_AlisMiktari", cell(Normal, Alis));
    setText("StaticText_GAlisMiktari", cell(Siparis, Alis));
    // D8. Month tables.
    const QDate today = QDate::currentDate();
    {
        Query q(reader, kSalesByMonthSql);
        showMonthRows(RxDBGrid_Satis,
                      monthTableRows(MonthWalk::walk(bindItem(q, n), "ISLEMTARIHI", {"TOPLAM", "TAHSILATTOPLAMI"},
                                                     3, addSales, today)));
    }
    for (const auto& [table, grid] : std::initializer_list<std::pair<const char*, platform::ui::DataGrid*>>{
             {"ALISKALEM", RxDBGrid_Alis}, {"SATISFATURAKALEM", RxDBGrid_FaturaliSatis}, {"ALISGKALEM", RxDBGrid_GAlis}}) {
        Query q(reader, kQuantitiesByMonthSql.arg(QString::fromLatin1(table)));
        showMonthRows(grid, monthTableRows(MonthWalk::walk(bindItem(q, n), "FATURATARIHI", {"ADET", "TOPLAM"}, 3,
                                                           addQuantity, today)));
    }
}

QWidget* makeMalDetay(const QVariantList& args) { return makeDetailWindow<TForm_Mal_Detay>(args); }

}  // namespace details
