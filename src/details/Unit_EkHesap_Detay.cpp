/*
 * Shows a sub-account's sales, collections, discounts and returns as totals, as percentages of
 * sales and as month tables, beside the card of its customer. The constructor builds the header,
 * pages and figure groups, arranges them and then attaches the lists that can be opened. Boxes are
 * made under names, and these names tie together the layout, the drill-down table and
 * computeFigures. computeFigures reads one EkHesapFigures, derives the remaining figures from it
 * and fills boxes and grids.
 */
#include "details/Unit_EkHesap_Detay.h"

#include "details/engine/EkHesapFigures.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "shell/Openers.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace details {

namespace {

// The month tables show whole amounts, while the figure boxes show two decimals; rounded months
// may therefore differ slightly from the total beside them when added up by hand.
const QString kEkHesapMonthAmount = QStringLiteral(",0");

}  // namespace

TForm_EkHesap_Detay::TForm_EkHesap_Detay(QWidget* parent)
    : DetailWindow("Form_EkHesap_Detay", QStringLiteral("Ek Hesap Detay"), parent)
{
    // The order of these calls matters: arrange needs PageControl1, which makePages sets, and the
    // drill-downs name boxes that the make functions create first.
    QLayout* header = makeHeader();
    makePages();
    QGroupBox* chartBox = makeChartBox();
    QGroupBox* analysisBox = makeAnalysisBox();
    arrange(header, PageControl1, {chartBox, analysisBox});
    setUpDrillDowns();
    resize(737, 363);
}

QLayout* TForm_EkHesap_Detay::makeHeader()
{
    // Made without a parent, because arrange places it in the window's own layout.
    auto* header = new QGridLayout;
    header->addWidget(makeBox("StaticText1", QColor(255, 0, 0)), 0, 0);
    header->addWidget(makeBox("StaticText3", QColor(0, 255, 255)), 0, 1);
    header->addWidget(caption(QStringLiteral("Adı Soyadı :")), 0, 2, Qt::AlignRight);
    header->addWidget(makeTextBox("StaticText4"), 0, 3);
    header->addWidget(caption(QStringLiteral("Ortağı :")), 0, 4, Qt::AlignRight);
    header->addWidget(makeTextBox("StaticText15"), 0, 5);
    header->addWidget(caption(QStringLiteral("Komisyoncu :")), 1, 2, Qt::AlignRight);
    header->addWidget(makeTextBox("StaticText14"), 1, 3);
    header->addWidget(caption(QStringLiteral("Danışman")), 1, 4, Qt::AlignRight);
    header->addWidget(makeTextBox("StaticText16"), 1, 5);
    // Spans both columns under the customer's number and code; computeFigures writes barkodu here.
    header->addWidget(makeBox("StaticText17"), 1, 0, 1, 2);
    return header;
}

void TForm_EkHesap_Detay::makePages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Returns a new list at each call, so every table adds its own amount columns after year and
    // month without changing the others.
    const auto yearMonth = [](const char* monthTitle = "Aylar") {
        return std::vector<platform::ui::GridColumn>{{.field = "YIL", .title = "Yıllar", .width = 40},
                                                     {.field = "AY", .title = monthTitle, .width = 60}};
    };
    auto sales = yearMonth();
    sales.push_back({.field = "SATIS", .title = "Satışlar", .width = 80, .displayFormat = kEkHesapMonthAmount});
    sales.push_back({.field = "ODENEN", .title = "Tahsilat", .width = 80, .displayFormat = kEkHesapMonthAmount});
    sales.push_back({.field = "KALAN", .title = "Kalan", .width = 80, .displayFormat = kEkHesapMonthAmount});
    // Rows count from 0, so this colours the first, third and fifth row; the other two tables test
    // for 1 and begin with the second row.
    RxDBGrid2 = makeMonthTable("RxDBGrid2", "RxMemoryDataSatis", sales, [](int row) { return row % 2 == 0; },
                               QColor(179, 179, 0));
    auto collections = yearMonth();
    collections.push_back(
        {.field = "EKHESAPTAHSILAT", .title = "Ek Hesap Tahsilat", .width = 90, .displayFormat = kEkHesapMonthAmount});
    collections.push_back({.field = "KOMISYONCUTAHSILAT", .title = "Komisyoncu Tahsilat", .width = 90,
                           .displayFormat = kEkHesapMonthAmount});
    collections.push_back(
        {.field = "TOPLAMTAHSILAT", .title = "ToplamTahsilat", .width = 90, .displayFormat = kEkHesapMonthAmount});
    RxDBGrid1 = makeMonthTable("RxDBGrid1", "RxMemoryDataTahsilat", collections,
                               [](int row) { return row % 2 == 1; }, QColor(128, 128, 255));
    auto discounts = yearMonth();
    discounts.push_back({.field = "ISKONTO", .title = "Toplam Iskonto", .width = 90, .displayFormat = kEkHesapMonthAmount});
    RxDBGrid3 = makeMonthTable("RxDBGrid3", "RxMemoryDataIskonto", discounts, [](int row) { return row % 2 == 1; },
                               QColor(171, 159, 154));
    // The tab order does not follow the grid names: RxDBGrid2 holds sales and comes first,
    // RxDBGrid1 holds collections. Check the model name before moving or filling a grid.
    PageControl1->addTab(RxDBGrid2, QStringLiteral("Satis"));
    PageControl1->addTab(RxDBGrid1, QStringLiteral("Tahsilat"));
    PageControl1->addTab(RxDBGrid3, QStringLiteral("Iskonto"));
    PageControl1->addTab(makeCustomerPage(), QStringLiteral("Müşteri Bilgileri"));
    PageControl1->setCurrentIndex(0);
}

QWidget* TForm_EkHesap_Detay::makeCustomerPage()
{
    auto* customerPage = new QWidget;
    auto* customer = new QGridLayout(customerPage);
    // A row names one box or two. The captions are shown, while the box names have to match those
    // in the table of computeFigures.
    const std::vector<std::pair<QString, std::vector<const char*>>> customerRows = {
        {QStringLiteral("Müşteri No :"), {"Bilgi_RECORD_ID"}},
        {QStringLiteral("Kodu :"), {"Bilgi_ID"}},
        {QStringLiteral("Adı :"), {"Bilgi_ADI"}},
        {QStringLiteral("Soyadı :"), {"Bilgi_SOYADI"}},
        {QStringLiteral("Ünvanı :"), {"Bilgi_UNVAN"}},
        {QStringLiteral("Adres :"), {"Bilgi_ADRES"}},
        {QStringLiteral("İlçe / Şehir :"), {"Bilgi_ILCE", "Bilgi_SEHIR"}},
        {QStringLiteral("Telefonlar :"), {"Bilgi_TELEFON", "Bilgi_CEPTLFN"}},
        {QStringLiteral("Açıklama :"), {"Bilgi_ACIKLAMA"}},
    };
    for (int r = 0; r < int(customerRows.size()); ++r) {
        customer->addWidget(caption(customerRows[size_t(r)].first), r, 0, Qt::AlignRight);
        const auto& names = customerRows[size_t(r)].second;
        // A single box may wrap its text and spans columns 1 and 2. A pair, such as district and
        // city, gets plain boxes with one column each, so that both kinds of row end at the same
        // edge.
        for (int c = 0; c < int(names.size()); ++c)
            customer->addWidget(names.size() == 1 ? makeTextBox(names[size_t(c)]) : makeBox(names[size_t(c)]), r,
                                1 + c, 1, names.size() == 1 ? 2 : 1);
    }
    // The empty row after the last one takes the spare height and keeps the lines together at the
    // top of the page.
    customer->setRowStretch(int(customerRows.size()), 1);
    return customerPage;
}

QGroupBox* TForm_EkHesap_Detay::makeChartBox()
{
    const QColor white(255, 255, 255);
    auto* chartBox = new QGroupBox(QStringLiteral("Hesap Çizelgesi"), this);
    auto* chart = new QGridLayout(chartBox);
    const QString fis = QStringLiteral("Fiş :");
    const QString pct = QStringLiteral("%");
    // In the first three rows the side box is a count of slips; from the collections total on it
    // is a percentage of the sales total.
    addFigureRow(chart, 0, QStringLiteral("Satış Toplamı :"), makeBox("StaticText30", QColor(255, 255, 0)), fis,
                 makeBox("StaticText9"));
    addFigureRow(chart, 1, QStringLiteral("Ek Hesap Tahsilat :"), makeBox("StaticText37", QColor(0, 128, 128)), fis,
                 makeBox("StaticText10"));
    addFigureRow(chart, 2, QStringLiteral("Komisyoncu Tahsilat :"), makeBox("StaticText38", QColor(0, 128, 128)),
                 fis, makeBox("StaticText20"));
    addFigureRow(chart, 3, QStringLiteral("Toplam Tahsilat :"), makeBox("StaticText31", QColor(0, 255, 0)), pct,
                 makeBox("StaticText6"));
    addFigureRow(chart, 4, QStringLiteral("Bakiye :"), makeBox("StaticText32", QColor(0, 0, 255), white), pct,
                 makeBox("StaticText2"));
    addFigureRow(chart, 5, QStringLiteral("Gecikmiş :"), makeBox("StaticText33", QColor(255, 0, 0), white), pct,
                 makeBox("StaticText21"));
    addFigureRow(chart, 6, QStringLiteral("İskonto Toplamı :"), makeBox("StaticText_Iskonto"), pct,
                 makeBox("StaticText18"));
    return chartBox;
}

QGroupBox* TForm_EkHesap_Detay::makeAnalysisBox()
{
    const QString pct = QStringLiteral("%");
    auto* analysisBox = new QGroupBox(QStringLiteral("Analiz "), this);
    auto* analysis = new QGridLayout(analysisBox);
    // These rows stand in another order than the setFigure calls in computeFigures; the box name,
    // not the position, decides which figure appears where.
    addFigureRow(analysis, 0, QStringLiteral("Toplam İade Tutarı :"), makeBox("StaticText12"), pct,
                 makeBox("StaticText13"));
    addFigureRow(analysis, 1, QStringLiteral("Uygulanan Toplam Vade farkı :"), makeBox("StaticText5"), pct,
                 makeBox("StaticText8"));
    addFigureRow(analysis, 2, QStringLiteral("Uygulanan Fiyat Artış Farkı :"), makeBox("StaticText7"), pct,
                 makeBox("StaticText11"));
    return analysisBox;
}

void TForm_EkHesap_Detay::setUpDrillDowns()
{
    using shell::OpenerId;
    // This runs in the constructor, while RecordNo is still 0, so the functions made by opens and
    // opensStatement must read it when they are called. An entry with an empty box list can be
    // reached from the menu only, and an empty entry draws a separator. The three collection boxes
    // share one list.
    setDrillDowns({
        {QStringLiteral("Satışlar Listesi"), {"StaticText30"}, opens(OpenerId::ShowSatilanMallarListesi)},
        {QStringLiteral("Tahsilatlar Listesi"), {"StaticText37", "StaticText38", "StaticText31"},
         opens(OpenerId::ShowEkHesapTahsilatListesi)},
        {QStringLiteral("Genel Liste"), {}, opensStatement(1)},
        {},
        {QStringLiteral("Fişler Listesi"), {"StaticText32"}, opens(OpenerId::ShowEkHesapFisListesi)},
        {},
        {QStringLiteral("İadeler Listesi"), {"StaticText12"}, opens(OpenerId::ShowEkHesapIadeler)},
        {QStringLiteral("Geciken Borclar Listesi"), {"StaticText33"}, opens(OpenerId::ShowEkHesapGecikenler)},
        {},
        {QStringLiteral("Vade Farklı Liste"), {}, opens(OpenerId::ShowVadeFarkliListe)},
    });
}

void TForm_EkHesap_Detay::computeFigures(platform::db::ReadHandle reader)
{
    const EkHesapFigures f = readEkHesapFigures(reader, RecordNo, QDate::currentDate());
    // A sub-account that is not found empties the boxes.
    const QString number = QString::number(f.musteriRecordId);
    // The table holds addresses, which saves copying the texts; number needs a variable of its own
    // for that reason, and f has to outlive the loop. Number and code appear twice, in the header
    // and on the customer page. The number is the customer's record, not this window's RecordNo,
    // which is the sub-account's.
    const std::pair<const char*, const QString*> boxes[] = {
        {"StaticText1", &number},      {"StaticText3", &f.musteriId},   {"StaticText4", &f.adiSoyadi},
        {"StaticText15", &f.ortak},    {"StaticText14", &f.komisyoncu}, {"StaticText16", &f.danisman},
        {"StaticText17", &f.barkodu},  {"Bilgi_RECORD_ID", &number},    {"Bilgi_ID", &f.musteriId},
        {"Bilgi_ADI", &f.adi},         {"Bilgi_SOYADI", &f.soyadi},     {"Bilgi_UNVAN", &f.unvan},
        {"Bilgi_ADRES", &f.adres},     {"Bilgi_ILCE", &f.ilce},         {"Bilgi_SEHIR", &f.sehir},
        {"Bilgi_TELEFON", &f.telefon}, {"Bilgi_CEPTLFN", &f.cepTlfn},   {"Bilgi_ACIKLAMA", &f.aciklama}};
    for (const auto& [box, text] : boxes)
        setText(QString::fromLatin1(box), *text);

    // Sales are the base of every percentage below, so a sub-account without sales shows "0" in
    // each percentage box.
    const double s = f.lines.sales, e = f.ekHesapTahsilat, k = f.komisyoncuTahsilat;
    setAmount("StaticText30", s);
    setCount("StaticText9", f.fisSayisi);
    setAmount("StaticText37", e);
    setCount("StaticText10", f.ekHesapTahsilatSayisi);
    setAmount("StaticText38", k);
    setCount("StaticText20", f.komisyoncuTahsilatSayisi);
    // With sales of 1000, own collections of 300 and agent collections of 150, this shows 450 and
    // 45 percent, and the balance below shows 550 and 55 percent.
    setFigure("StaticText31", "StaticText6", e + k, s);
    // The balance subtracts the two collection sums, not f.lines.collected, so it always agrees
    // with the collection boxes above it.
    setFigure("StaticText32", "StaticText2", s - (e + k), s);
    setFigure("StaticText33", "StaticText21", f.lines.overdue, s);
    setFigure("StaticText_Iskonto", "StaticText18", f.iskonto, s);
    setFigure("StaticText5", "StaticText8", f.lines.interest, s);
    // What remains of sales after first prices and interest: sales of 1000 with first prices of
    // 900 and interest of 60 leave 40, or 4 percent. Interest has its own box above, so the same
    // money is not shown in both.
    setFigure("StaticText7", "StaticText11", f.lines.priceIncrease(), s);
    setFigure("StaticText12", "StaticText13", f.iade, s);
    // Values reach the grid by position, so the order within each row must stay that of the
    // columns in makePages: year, month, then the amounts.
    showMonthRows(RxDBGrid2, monthTableRows(f.satisAylari));
    showMonthRows(RxDBGrid1, monthTableRows(f.tahsilatAylari));
    showMonthRows(RxDBGrid3, monthTableRows(f.iskontoAylari));
}

// The constructor must not depend on RecordNo, as it is assigned from the first argument
// afterwards; the figures are read later, at the show.
QWidget* makeEkHesapDetay(const QVariantList& args) { return makeDetailWindow<TForm_EkHesap_Detay>(args); }

}  // namespace details
