#include "details/Unit_Komisyoncu_Detay.h"

#include "details/Figures.h"
#include "details/MonthWalk.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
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

const QString kHeaderSql = QStringLiteral(
    "SELECT RECORD_ID, ID, ADI, SOYADI, SIRKETADI, HALNO, TELEFON, CEPTLFN FROM KOMISYONCU WHERE RECORD_NO = :KmsRec");
const QString kSubAccountsSql = QStringLiteral(
    "SELECT COUNT(*) AS N FROM EKHESAP WHERE KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 IN (1, 3)");
// Desk collections on the agent's sub-accounts, and the discounts of the
// desk and agent collections booked on them.
const QString kDeskSql = QStringLiteral(
    "SELECT COALESCE(SUM(IIF(RECORD_CODE = 3, MEBLAG, 0)), 0) AS E, COALESCE(SUM(ISKONTO), 0) AS D"
    " FROM EKHESAPTAHSILAT WHERE KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 IN (3, 5)");
// Collections taken from the agent, without and with their season-end part.
const QString kAgentSql = QStringLiteral(
    "SELECT COALESCE(SUM(MEBLAG - SEZONSONUMEBLAG), 0) AS K, COALESCE(SUM(SEZONSONUMEBLAG), 0) AS SS"
    " FROM KOMISYONCUTAHSILAT WHERE KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 = 3");
const QString kSalesByMonthSql = QStringLiteral(
    "SELECT ISLEMTARIHI, TOPLAM, TAHSILATTOPLAMI FROM SATISKALEM WHERE KOMISYONCURECORDNO = :KmsRec"
    " ORDER BY ISLEMTARIHI");
const QString kCollectionsByMonthSql =
    QStringLiteral("SELECT FISTARIHI, MEBLAG, TUR FROM KOMISYONCUTUMTAHSILATLAR(:KmsRec) ORDER BY FISTARIHI");
const QString kDiscountsByMonthSql = QStringLiteral(
    "SELECT FISTARIHI, ISKONTO, RECORD_CODE FROM EKHESAPTAHSILAT WHERE KOMISYONCURECORDNO = :KmsRec"
    " AND RECORD_CODE + 0 IN (3, 5) AND ISKONTO > 0 ORDER BY FISTARIHI");

const QString kMonthAmount = QStringLiteral(",.##");

Query& open(Query& q, int recordNo)
{
    q.bind(QStringLiteral("KmsRec"), recordNo);
    q.exec();
    return q;
}

std::vector<platform::ui::GridColumn> monthColumns(const char* f1, const char* t1, const char* f2, const char* t2,
                                                   const char* f3, const char* t3)
{
    return {{.field = "YIL", .title = "Yıllar", .width = 40},
            {.field = "AY", .title = "Aylar", .width = 60},
            {.field = f1, .title = t1, .width = 85, .displayFormat = kMonthAmount},
            {.field = f2, .title = t2, .width = 85, .displayFormat = kMonthAmount},
            {.field = f3, .title = t3, .width = 85, .displayFormat = kMonthAmount}};
}

}  // namespace

TForm_Komisyoncu_Detay::TForm_Komisyoncu_Detay(QWidget* parent)
    : DetailWindow("Form_Komisyoncu_Detay", QStringLiteral("Komisyoncu Detay"), parent)
{
    Action_Cik->setObjectName(QStringLiteral("Action_cik"));
    const QColor teal(0, 128, 128), white(255, 255, 255);
    auto* header = new QGridLayout;
    const auto headerRow = [&](int row, int col, const QString& text, QLabel* box) {
        header->addWidget(caption(text), row, col, Qt::AlignRight);
        header->addWidget(box, row, col + 1);
    };
    headerRow(0, 0, QStringLiteral("No :"), makeBox("StaticText18", QColor(255, 0, 0)));
    headerRow(0, 2, QStringLiteral("Kodu :"), makeBox("StaticText17", QColor(0, 255, 255)));
    headerRow(1, 0, QStringLiteral("Adı :"), makeBox("StaticText4"));
    headerRow(1, 2, QStringLiteral("Soyadı :"), makeBox("StaticText10"));
    headerRow(2, 0, QStringLiteral("Şirket Adı :"), makeBox("StaticText9"));
    headerRow(2, 2, QStringLiteral("Hal No :"), makeBox("StaticText19"));
    headerRow(3, 0, QStringLiteral("Telefon :"), makeBox("StaticText20"));
    headerRow(3, 2, QStringLiteral("Cep :"), makeBox("StaticText21"));
    headerRow(4, 0, QStringLiteral("Ek Hesap  Sayısı :"), makeBox("StaticText15"));
    box("StaticText15")->setCursor(Qt::PointingHandCursor);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto odd = [](int row) { return row % 2 == 0; };
    RxDBGrid1 = makeMonthTable("RxDBGrid1", "RxMemoryDataST",
                               monthColumns("SATIS", "Satis", "TAHSILAT", "Tahsilat", "KALAN", "Kalan"), odd,
                               QColor(179, 179, 0));
    RxDBGrid2 = makeMonthTable("RxDBGrid2", "RxMemoryDataTH",
                               monthColumns("KOMTAH", "Kmsyn Tahsilat", "EKHTAH", "EkHesap Tahsilat", "TOPTAH",
                                            "Toplam Tahsilat"),
                               odd, QColor(128, 128, 255));
    RxDBGrid3 = makeMonthTable("RxDBGrid3", "RxMemoryDataIS",
                               monthColumns("KomisyoncuIsk", "Kmsyn Iskonto", "EkHesapIsk", "EkHesap Iskonto",
                                            "ToplamIsk", "Toplam Iskonto"),
                               odd, QColor(128, 128, 255));
    PageControl1->addTab(RxDBGrid1, QStringLiteral("Satışlar"));
    PageControl1->addTab(RxDBGrid2, QStringLiteral("Tahsilatlar"));
    PageControl1->addTab(RxDBGrid3, QStringLiteral("Iskonto"));
    PageControl1->setCurrentIndex(2);

    auto* group = new QGroupBox(QStringLiteral("Genel Durum"), this);
    auto* figures = new QGridLayout(group);
    const QString pct = QStringLiteral("%");
    addFigureRow(figures, 0, QStringLiteral("Satış :"), makeBox("StaticText1", QColor(255, 255, 0)));
    addFigureRow(figures, 1, QStringLiteral("Müşteri Tahsilat :"), makeBox("StaticText8", teal), pct,
                 makeBox("StaticText5"));
    addFigureRow(figures, 2, QStringLiteral("Komisyoncu Tahsilat :"), makeBox("StaticText6", teal), pct,
                 makeBox("StaticText7"));
    addFigureRow(figures, 3, QStringLiteral("Tahsilat Toplamı :"), makeBox("StaticText11", QColor(0, 255, 0)), pct,
                 makeBox("StaticText16"));
    addFigureRow(figures, 4, QStringLiteral("Sezon Sonu Tahsilat :"),
                 makeBox("StaticText31", QColor(128, 0, 0), white));
    addFigureRow(figures, 5, QStringLiteral("Bakiye :"), makeBox("StaticText12", QColor(0, 0, 255), white), pct,
                 makeBox("StaticText2"));
    addFigureRow(figures, 6, QStringLiteral("Geciken :"), makeBox("StaticText14", QColor(255, 0, 0), white), pct,
                 makeBox("StaticText13"));
    addFigureRow(figures, 7, QStringLiteral("Iskonto :"), makeBox("StaticText_Iskonto"), pct,
                 makeBox("StaticText27"));
    addFigureRow(figures, 8, QStringLiteral("Vade Farkları :"), makeBox("StaticText22"), pct,
                 makeBox("StaticText23"));
    addFigureRow(figures, 9, QStringLiteral("Fiyat Artış Farkları :"), makeBox("StaticText25"), pct,
                 makeBox("StaticText24"));

    arrange(header, PageControl1, {group});

    using M = shell::TMainForm;
    using shell::OpenerId;
    setDrillDowns({
        {QStringLiteral("EkHesaplar Listesi"), {"StaticText1", "StaticText15"},
         opens(OpenerId::ShowKomisyoncuEkHesaplarListesi, &M::ShowKomisyoncuEkHesaplarListesi)},
        {QStringLiteral("EkHesaplar Listesi (Detay)"), {},
         opens(OpenerId::ShowKomisyoncuEkHesaplarDetay, &M::ShowKomisyoncuEkHesaplarDetay)},
        {},
        {QStringLiteral("Komisyocnu Tahsilatları"), {"StaticText6", "StaticText11"},
         opens(OpenerId::ShowKomisyoncuTahsilatlarListesi, &M::ShowKomisyoncuTahsilatlarListesi)},
        {QStringLiteral("EkHesap Tahsilatları"), {"StaticText8"},
         opens(OpenerId::ShowKomisyoncuEkHesapTahsilatlari, &M::ShowKomisyoncuEkHesapTahsilatlari)},
        {},
        {QStringLiteral("Geciken Borclar Listesi"), {"StaticText14"},
         opens(OpenerId::ShowKomisyoncuGecikenler, &M::ShowKomisyoncuGecikenler)},
        {QStringLiteral("Genel Hareketler"), {}, opensStatement(2)},
    });
    resize(638, 354);
}

void TForm_Komisyoncu_Detay::computeFigures(platform::db::ReadHandle reader)
{
    const int n = RecordNo;
    // 1. Header: an agent that is not found empties the boxes.
    {
        Query q(reader, kHeaderSql);
        open(q, n);
        const bool found = !q.eof();
        setText("StaticText18", QString::number(found ? q.asInt("RECORD_ID") : 0));
        setText("StaticText19", QString::number(found ? q.asInt("HALNO") : 0));
        for (const auto& [name, column] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"StaticText17", "ID"}, {"StaticText4", "ADI"}, {"StaticText10", "SOYADI"},
                 {"StaticText9", "SIRKETADI"}, {"StaticText20", "TELEFON"}, {"StaticText21", "CEPTLFN"}})
            setText(name, found ? q.asString(QString::fromLatin1(column)) : QString());
    }
    // 2. Sub-accounts.
    {
        Query q(reader, kSubAccountsSql);
        setCount("StaticText15", open(q, n).asInt("N"));
    }
    // 3, 10, 12, 13. The current season's lines.
    const SaleLineFigures lines = readSaleLineFigures(
        reader, QStringLiteral("KOMISYONCURECORDNO = :KmsRec AND RECORD_CODE + 0 = 1"), {{QStringLiteral("KmsRec"), n}});
    const double s = lines.sales;
    setAmount("StaticText1", s);
    // 4 to 9, 11. Collections.
    double e = 0, d = 0, k = 0, ss = 0;
    {
        Query q(reader, kDeskSql);
        open(q, n);
        e = q.asDouble("E");
        d = q.asDouble("D");
    }
    {
        Query q(reader, kAgentSql);
        open(q, n);
        k = q.asDouble("K");
        ss = q.asDouble("SS");
    }
    setAmount("StaticText8", e);
    setAmount("StaticText6", k);
    setFigure("StaticText11", "StaticText16", e + k, s);
    setPercent("StaticText5", e, e + k);
    setPercent("StaticText7", k, e + k);
    setText("StaticText31", platform::text::Format(QStringLiteral("%0.0n"), {ss}));
    setFigure("StaticText12", "StaticText2", s - (e + k), s);
    setFigure("StaticText14", "StaticText13", lines.overdue, s);
    setFigure("StaticText_Iskonto", "StaticText27", d, s);
    setFigure("StaticText22", "StaticText23", lines.interest, s);
    setFigure("StaticText25", "StaticText24", lines.priceIncrease(), s);
    // 14. The month tables.
    const QDate today = QDate::currentDate();
    {
        Query q(reader, kSalesByMonthSql);
        showMonthRows(RxDBGrid1, monthTableRows(MonthWalk::walk(
                                     open(q, n), "ISLEMTARIHI", {"TOPLAM", "TAHSILATTOPLAMI"}, 3, addSales,
                                     today)));
    }
    // Agent first, then the sub-accounts' column, then their sum.
    {
        Query q(reader, kCollectionsByMonthSql);
        showMonthRows(RxDBGrid2, monthTableRows(MonthWalk::walk(open(q, n), "FISTARIHI", {"MEBLAG", "TUR"}, 3,
                                                                splitByKind(2), today)));
    }
    {
        Query q(reader, kDiscountsByMonthSql);
        showMonthRows(RxDBGrid3, monthTableRows(MonthWalk::walk(open(q, n), "FISTARIHI", {"ISKONTO", "RECORD_CODE"},
                                                                3, splitByKind(3), today)));
    }
}

QWidget* makeKomisyoncuDetay(const QVariantList& args) { return makeDetailWindow<TForm_Komisyoncu_Detay>(args); }

}  // namespace details
