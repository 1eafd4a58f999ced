#include "details/Unit_EkHesap_Detay.h"

#include "details/engine/Figures.h"
#include "details/engine/MonthWalk.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace details {

namespace {

using platform::db::Query;

// The agent and the adviser are joined outer: a missing row of either
// leaves its box empty and the rest of the header filled.
const QString kHeaderSql = QStringLiteral(
    "SELECT E.ORTAK, E.BARKODU, M.RECORD_ID, M.ID, M.ADI, M.SOYADI, M.UNVAN, M.ADRES, M.ILCE, M.SEHIR,"
    " M.TELEFON, M.CEPTLFN, M.ACIKLAMA, M.ADI || ' ' || M.SOYADI AS F_1, K.ADI || ' ' || K.SOYADI AS F_2,"
    " D.DANISMAN_IS_ADI"
    " FROM EKHESAP E JOIN MUSTERI M ON M.RECORD_NO = E.MUSTERIRECORDNO"
    " LEFT JOIN KOMISYONCU K ON K.RECORD_NO = E.KOMISYONCURECORDNO"
    " LEFT JOIN DANISMAN D ON D.RECORD_NO = E.DANISMANRECORDNO"
    " WHERE E.RECORD_NO = :EkHesapRec");
const QString kSlipsSql = QStringLiteral("SELECT COUNT(*) AS N FROM SATISFIS WHERE EKHESAPRECORDNO = :EkHesapRec");
const QString kCollectionsSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE IN (3, 9), MEBLAG, 0)), 0) AS E,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (3, 9), 1, 0)), 0) AS EN,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (5, 17), MEBLAG, 0)), 0) AS K,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (5, 17), 1, 0)), 0) AS KN,"
    " COALESCE(SUM(IIF(RECORD_CODE IN (3, 9), ISKONTO, 0)), 0) AS D"
    " FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHesapRec");
const QString kReturnsSql =
    QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) AS R FROM IADEKALEM WHERE EKHESAPRECORDNO = :EkHesapRec");
const QString kSalesByMonthSql = QStringLiteral(
    "SELECT ISLEMTARIHI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE EKHESAPRECORDNO = :EkHesapRec"
    " ORDER BY ISLEMTARIHI");
const QString kCollectionsByMonthSql = QStringLiteral(
    "SELECT FISTARIHI, MEBLAG, IIF(RECORD_CODE IN (3, 9), 0, 1) AS AGENT FROM EKHESAPTAHSILAT"
    " WHERE EKHESAPRECORDNO = :EkHesapRec ORDER BY FISTARIHI");
const QString kDiscountsByMonthSql = QStringLiteral(
    "SELECT FISTARIHI, ISKONTO FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHesapRec AND ISKONTO > 0"
    " ORDER BY FISTARIHI");

// The header and customer boxes and the columns they show.
const std::vector<std::pair<const char*, const char*>> kHeaderBoxes = {
    {"StaticText1", "RECORD_ID"}, {"StaticText3", "ID"},     {"StaticText4", "F_1"},
    {"StaticText15", "ORTAK"},    {"StaticText14", "F_2"},   {"StaticText16", "DANISMAN_IS_ADI"},
    {"StaticText17", "BARKODU"},  {"Bilgi_RECORD_ID", "RECORD_ID"}, {"Bilgi_ID", "ID"},
    {"Bilgi_ADI", "ADI"},         {"Bilgi_SOYADI", "SOYADI"}, {"Bilgi_UNVAN", "UNVAN"},
    {"Bilgi_ADRES", "ADRES"},     {"Bilgi_ILCE", "ILCE"},     {"Bilgi_SEHIR", "SEHIR"},
    {"Bilgi_TELEFON", "TELEFON"}, {"Bilgi_CEPTLFN", "CEPTLFN"}, {"Bilgi_ACIKLAMA", "ACIKLAMA"}};

const QString kMonthAmount = QStringLiteral(",0");

Query& open(Query& q, int recordNo)
{
    q.bind(QStringLiteral("EkHesapRec"), recordNo);
    q.exec();
    return q;
}

}  // namespace

TForm_EkHesap_Detay::TForm_EkHesap_Detay(QWidget* parent)
    : DetailWindow("Form_EkHesap_Detay", QStringLiteral("Ek Hesap Detay"), parent)
{
    const QColor white(255, 255, 255);
    // Header.
    auto* header = new QGridLayout;
    header->addWidget(makeBox("StaticText1", QColor(255, 0, 0)), 0, 0);
    header->addWidget(makeBox("StaticText3", QColor(0, 255, 255)), 0, 1);
    header->addWidget(caption(QStringLiteral("Adı Soyadı :")), 0, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText4"), 0, 3);
    header->addWidget(caption(QStringLiteral("Ortağı :")), 0, 4, Qt::AlignRight);
    header->addWidget(makeBox("StaticText15"), 0, 5);
    header->addWidget(caption(QStringLiteral("Komisyoncu :")), 1, 2, Qt::AlignRight);
    header->addWidget(makeBox("StaticText14"), 1, 3);
    header->addWidget(caption(QStringLiteral("Danışman")), 1, 4, Qt::AlignRight);
    header->addWidget(makeBox("StaticText16"), 1, 5);
    header->addWidget(makeBox("StaticText17"), 1, 0, 1, 2);

    // Pages.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto yearMonth = [](const char* monthTitle = "Aylar") {
        return std::vector<platform::ui::GridColumn>{{.field = "YIL", .title = "Yıllar", .width = 40},
                                                     {.field = "AY", .title = monthTitle, .width = 60}};
    };
    auto sales = yearMonth();
    sales.push_back({.field = "SATIS", .title = "Satışlar", .width = 80, .displayFormat = kMonthAmount});
    sales.push_back({.field = "ODENEN", .title = "Tahsilat", .width = 80, .displayFormat = kMonthAmount});
    sales.push_back({.field = "KALAN", .title = "Kalan", .width = 80, .displayFormat = kMonthAmount});
    RxDBGrid2 = makeMonthTable("RxDBGrid2", "RxMemoryDataSatis", sales, [](int row) { return row % 2 == 0; },
                               QColor(179, 179, 0));
    auto collections = yearMonth();
    collections.push_back(
        {.field = "EKHESAPTAHSILAT", .title = "Ek Hesap Tahsilat", .width = 90, .displayFormat = kMonthAmount});
    collections.push_back({.field = "KOMISYONCUTAHSILAT", .title = "Komisyoncu Tahsilat", .width = 90,
                           .displayFormat = kMonthAmount});
    collections.push_back(
        {.field = "TOPLAMTAHSILAT", .title = "ToplamTahsilat", .width = 90, .displayFormat = kMonthAmount});
    RxDBGrid1 = makeMonthTable("RxDBGrid1", "RxMemoryDataTahsilat", collections,
                               [](int row) { return row % 2 == 1; }, QColor(128, 128, 255));
    auto discounts = yearMonth();
    discounts.push_back({.field = "ISKONTO", .title = "Toplam Iskonto", .width = 90, .displayFormat = kMonthAmount});
    RxDBGrid3 = makeMonthTable("RxDBGrid3", "RxMemoryDataIskonto", discounts, [](int row) { return row % 2 == 1; },
                               QColor(171, 159, 154));
    PageControl1->addTab(RxDBGrid2, QStringLiteral("Satis"));
    PageControl1->addTab(RxDBGrid1, QStringLiteral("Tahsilat"));
    PageControl1->addTab(RxDBGrid3, QStringLiteral("Iskonto"));
    auto* customerPage = new QWidget;
    auto* customer = new QGridLayout(customerPage);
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
        for (int c = 0; c < int(names.size()); ++c)
            customer->addWidget(makeBox(names[size_t(c)]), r, 1 + c, 1, names.size() == 1 ? 2 : 1);
    }
    customer->setRowStretch(int(customerRows.size()), 1);
    PageControl1->addTab(customerPage, QStringLiteral("Müşteri Bilgileri"));
    PageControl1->setCurrentIndex(0);

    // Figures.
    auto* chartBox = new QGroupBox(QStringLiteral("Hesap Çizelgesi"), this);
    auto* chart = new QGridLayout(chartBox);
    const QString fis = QStringLiteral("Fiş :");
    const QString pct = QStringLiteral("%");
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
    auto* analysisBox = new QGroupBox(QStringLiteral("Analiz "), this);
    auto* analysis = new QGridLayout(analysisBox);
    addFigureRow(analysis, 0, QStringLiteral("Toplam İade Tutarı :"), makeBox("StaticText12"), pct,
                 makeBox("StaticText13"));
    addFigureRow(analysis, 1, QStringLiteral("Uygulanan Toplam Vade farkı :"), makeBox("StaticText5"), pct,
                 makeBox("StaticText8"));
    addFigureRow(analysis, 2, QStringLiteral("Uygulanan Fiyat Artış Farkı :"), makeBox("StaticText7"), pct,
                 makeBox("StaticText11"));

    arrange(header, PageControl1, {chartBox, analysisBox});

    // Drill-downs.
    using M = shell::TMainForm;
    using shell::OpenerId;
    setDrillDowns({
        {QStringLiteral("Satışlar Listesi"), {"StaticText30"}, opens(OpenerId::ShowSatilanMallarListesi, &M::ShowSatilanMallarListesi)},
        {QStringLiteral("Tahsilatlar Listesi"), {"StaticText37", "StaticText38", "StaticText31"},
         opens(OpenerId::ShowEkHesapTahsilatListesi, &M::ShowEkHesapTahsilatListesi)},
        {QStringLiteral("Genel Liste"), {}, opensStatement(1)},
        {},
        {QStringLiteral("Fişler Listesi"), {"StaticText32"}, opens(OpenerId::ShowEkHesapFisListesi, &M::ShowEkHesapFisListesi)},
        {},
        {QStringLiteral("İadeler Listesi"), {"StaticText12"}, opens(OpenerId::ShowEkHesapIadeler, &M::ShowEkHesapIadeler)},
        {QStringLiteral("Geciken Borclar Listesi"), {"StaticText33"}, opens(OpenerId::ShowEkHesapGecikenler, &M::ShowEkHesapGecikenler)},
        {},
        {QStringLiteral("Vade Farklı Liste"), {}, opens(OpenerId::ShowVadeFarkliListe, &M::ShowVadeFarkliListe)},
    });
    resize(737, 363);
}

void TForm_EkHesap_Detay::computeFigures(platform::db::ReadHandle reader)
{
    const int n = RecordNo;
    // 1. Header: a sub-account that is not found empties the boxes.
    {
        Query q(reader, kHeaderSql);
        open(q, n);
        for (const auto& [box, column] : kHeaderBoxes) {
            const bool number = QByteArray(column) == "RECORD_ID";
            setText(QString::fromLatin1(box),
                    q.eof() ? (number ? QStringLiteral("0") : QString())
                            : (number ? QString::number(q.asInt(QString::fromLatin1(column)))
                                      : q.asString(QString::fromLatin1(column))));
        }
    }
    // 2, 10, 11, 8: the sale lines.
    const SaleLineFigures lines =
        readSaleLineFigures(reader, QStringLiteral("EKHESAPRECORDNO = :EkHesapRec"), {{"EkHesapRec", n}});
    const double s = lines.sales;
    setAmount("StaticText30", s);
    // 3. Slips.
    {
        Query q(reader, kSlipsSql);
        setCount("StaticText9", open(q, n).asInt("N"));
    }
    // 4 to 9: the collections.
    double e = 0, k = 0, d = 0;
    {
        Query q(reader, kCollectionsSql);
        open(q, n);
        e = q.asDouble("E");
        k = q.asDouble("K");
        d = q.asDouble("D");
        setAmount("StaticText37", e);
        setCount("StaticText10", q.asInt("EN"));
        setAmount("StaticText38", k);
        setCount("StaticText20", q.asInt("KN"));
    }
    setFigure("StaticText31", "StaticText6", e + k, s);
    setFigure("StaticText32", "StaticText2", s - (e + k), s);
    setFigure("StaticText33", "StaticText21", lines.overdue, s);
    setFigure("StaticText_Iskonto", "StaticText18", d, s);
    setFigure("StaticText5", "StaticText8", lines.interest, s);
    setFigure("StaticText7", "StaticText11", lines.priceIncrease(), s);
    // 12. Returns.
    {
        Query q(reader, kReturnsSql);
        const double r = open(q, n).asDouble("R");
        setFigure("StaticText12", "StaticText13", r, s);
    }
    // 13. The month tables.
    const QDate today = QDate::currentDate();
    {
        Query q(reader, kSalesByMonthSql);
        showMonthRows(RxDBGrid2, monthTableRows(MonthWalk::walk(
                                     open(q, n), "ISLEMTARIHI", {"TOPLAM", "TAHSILATTOPLAMI"}, 3, addSales,
                                     today)));
    }
    {
        Query q(reader, kCollectionsByMonthSql);
        showMonthRows(RxDBGrid1, monthTableRows(MonthWalk::walk(
                                     open(q, n), "FISTARIHI", {"MEBLAG", "AGENT"}, 3, splitByKind(1),
                                     today)));
    }
    {
        Query q(reader, kDiscountsByMonthSql);
        showMonthRows(RxDBGrid3, monthTableRows(MonthWalk::walk(
                                     open(q, n), "FISTARIHI", {"ISKONTO"}, 1,
                                     [](std::vector<double>& row, const std::vector<double>& src) { row[0] += src[0]; },
                                     today)));
    }
}

QWidget* makeEkHesapDetay(const QVariantList& args) { return makeDetailWindow<TForm_EkHesap_Detay>(args); }

}  // namespace details
