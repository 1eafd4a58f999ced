/*
 * Shows one commission agent's position: the agent's card, ten rows of figures and three tables by
 * month. The constructor makes boxes and tables under fixed names and ties drill-downs to some of
 * them, and computeFigures fills them from one read for the agent in RecordNo. Sales are the base
 * of most percentages; the two kinds of collection are measured against their own sum instead. The
 * box names are numbered without regard to their place, so the figure behind a name is found in
 * computeFigures.
 */
#include "details/Unit_Komisyoncu_Detay.h"

#include "details/engine/KomisyoncuFigures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "shell/Openers.h"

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

const QString kKomisyoncuMonthAmount = QStringLiteral(",.##");

// The three tables share the year and month columns and differ in their amount fields. The widths
// add up to 40 + 60 + 3 * 85 = 355.
std::vector<platform::ui::GridColumn> monthColumns(const char* f1, const char* t1, const char* f2, const char* t2,
                                                   const char* f3, const char* t3)
{
    return {{.field = "YIL", .title = "Yıllar", .width = 40},
            {.field = "AY", .title = "Aylar", .width = 60},
            {.field = f1, .title = t1, .width = 85, .displayFormat = kKomisyoncuMonthAmount},
            {.field = f2, .title = t2, .width = 85, .displayFormat = kKomisyoncuMonthAmount},
            {.field = f3, .title = t3, .width = 85, .displayFormat = kKomisyoncuMonthAmount}};
}

}  // namespace

TForm_Komisyoncu_Detay::TForm_Komisyoncu_Detay(QWidget* parent)
    : DetailWindow("Form_Komisyoncu_Detay", QStringLiteral("Komisyoncu Detay"), parent)
{
    // Sets the inherited action's object name for this window; a lookup by name has to use this
    // spelling, with a small c.
    Action_Cik->setObjectName(QStringLiteral("Action_cik"));
    const QColor teal(0, 128, 128), white(255, 255, 255);
    auto* header = new QGridLayout;
    // col is the caption's place and the box takes the next one, so calls with 0 and 2 fill four
    // grid columns.
    const auto headerRow = [&](int row, int col, const QString& text, QLabel* box) {
        header->addWidget(caption(text), row, col, Qt::AlignRight);
        header->addWidget(box, row, col + 1);
    };
    headerRow(0, 0, QStringLiteral("No :"), makeBox("StaticText18", QColor(255, 0, 0)));
    headerRow(0, 2, QStringLiteral("Kodu :"), makeBox("StaticText17", QColor(0, 255, 255)));
    headerRow(1, 0, QStringLiteral("Adı :"), makeBox("StaticText4"));
    headerRow(1, 2, QStringLiteral("Soyadı :"), makeBox("StaticText10"));
    headerRow(2, 0, QStringLiteral("Şirket Adı :"), makeTextBox("StaticText9"));
    headerRow(2, 2, QStringLiteral("Hal No :"), makeBox("StaticText19"));
    headerRow(3, 0, QStringLiteral("Telefon :"), makeBox("StaticText20"));
    headerRow(3, 2, QStringLiteral("Cep :"), makeBox("StaticText21"));
    headerRow(4, 0, QStringLiteral("Ek Hesap  Sayısı :"), makeBox("StaticText15"));
    // The hand shows that the count can be clicked: it is one of the boxes of the first drill-down
    // below.
    box("StaticText15")->setCursor(Qt::PointingHandCursor);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Counted from 0, this holds for rows 0, 2 and 4, which the user sees as first, third and
    // fifth. makeMonthTable receives it together with the table's colour.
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
    // Opens on the third tab, the discounts. It has to follow addTab, because QTabWidget ignores
    // an index that has no page yet, and a tab put in ahead of this one would shift the number.
    PageControl1->setCurrentIndex(2);

    auto* group = new QGroupBox(QStringLiteral("Genel Durum"), this);
    auto* figures = new QGridLayout(group);
    const QString pct = QStringLiteral("%");
    // Sales have no percentage box, being the amount that other rows are measured against; the
    // season-end row has none either.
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

    using shell::OpenerId;
    // StaticText11 shows both kinds of collection together but leads to the same list as
    // StaticText6, the agent's own; those of the sub-accounts are reached from StaticText8.
    setDrillDowns({
        {QStringLiteral("EkHesaplar Listesi"), {"StaticText1", "StaticText15"},
         opens(OpenerId::ShowKomisyoncuEkHesaplarListesi)},
        {QStringLiteral("EkHesaplar Listesi (Detay)"), {},
         opens(OpenerId::ShowKomisyoncuEkHesaplarDetay)},
        {},
        {QStringLiteral("Komisyocnu Tahsilatları"), {"StaticText6", "StaticText11"},
         opens(OpenerId::ShowKomisyoncuTahsilatlarListesi)},
        {QStringLiteral("EkHesap Tahsilatları"), {"StaticText8"},
         opens(OpenerId::ShowKomisyoncuEkHesapTahsilatlari)},
        {},
        {QStringLiteral("Geciken Borclar Listesi"), {"StaticText14"},
         opens(OpenerId::ShowKomisyoncuGecikenler)},
        {QStringLiteral("Genel Hareketler"), {}, opensStatement(2)},
    });
    resize(638, 354);
}

void TForm_Komisyoncu_Detay::computeFigures(platform::db::ReadHandle reader)
{
    const KomisyoncuFigures f = readKomisyoncuFigures(reader, RecordNo, QDate::currentDate());
    // An agent that is not found empties the boxes.
    const KomisyoncuCard& c = f.card;
    setText("StaticText18", QString::number(c.recordId));
    setText("StaticText19", QString::number(c.halNo));
    for (const auto& [name, text] : {std::pair{"StaticText17", &c.id}, std::pair{"StaticText4", &c.adi},
                                     std::pair{"StaticText10", &c.soyadi}, std::pair{"StaticText9", &c.sirketAdi},
                                     std::pair{"StaticText20", &c.telefon}, std::pair{"StaticText21", &c.cepTlfn}})
        setText(name, *text);
    setCount("StaticText15", f.ekHesapSayisi);

    // e is collected from the sub-accounts and k from the agent. With s = 1000, e = 300 and k =
    // 200 the collections are 500, or 50% of sales, the balance is 500, and e and k are 60% and
    // 40% of the collections.
    const double s = f.lines.sales, e = f.ekHesapTahsilat, k = f.komisyoncuTahsilat;
    setAmount("StaticText1", s);
    setAmount("StaticText8", e);
    setAmount("StaticText6", k);
    setFigure("StaticText11", "StaticText16", e + k, s);
    setPercent("StaticText5", e, e + k);
    setPercent("StaticText7", k, e + k);
    // Season-end collections stand alone: they are not added to e + k here, so the balance below
    // does not take them off. The format asks for no decimals.
    setText("StaticText31", platform::text::Format(QStringLiteral("%0.0n"), {f.sezonSonu}));
    setFigure("StaticText12", "StaticText2", s - (e + k), s);
    // Measured against sales, not against the balance: 250 overdue with sales of 1000 and a
    // balance of 500 is 25%, not 50%.
    setFigure("StaticText14", "StaticText13", f.lines.overdue, s);
    setFigure("StaticText_Iskonto", "StaticText27", f.iskonto, s);
    setFigure("StaticText22", "StaticText23", f.lines.interest, s);
    setFigure("StaticText25", "StaticText24", f.lines.priceIncrease(), s);
    // Lists and grids are paired as the constructor set up their columns; a swap would put amounts
    // under another table's headings.
    showMonthRows(RxDBGrid1, monthTableRows(f.satisAylari));
    // Agent first, then the sub-accounts' column, then their sum.
    showMonthRows(RxDBGrid2, monthTableRows(f.tahsilatAylari));
    showMonthRows(RxDBGrid3, monthTableRows(f.iskontoAylari));
}

QWidget* makeKomisyoncuDetay(const QVariantList& args) { return makeDetailWindow<TForm_Komisyoncu_Detay>(args); }

}  // namespace details
