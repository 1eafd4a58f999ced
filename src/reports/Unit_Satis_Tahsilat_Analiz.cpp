/*
 * Fills a six-tab window with month tables of sales and collections, all taken from one analysis
 * read. The constructor builds a grid per tab from a table of column descriptions; buildStatements
 * then runs the analysis for the branch and today's date and hands each grid its rows. Four lists
 * are tied by position alone: the Tab enumerators, the tab titles, the column table and the array
 * of series. Adding, dropping or moving a tab means changing all four together.
 */
#include "reports/Unit_Satis_Tahsilat_Analiz.h"

#include "data/Unit_ZELPData.h"
#include "reports/engine/SalesAnalysis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::ui::GridColumn;

QPointer<TForm_Satis_Tahsilat_Analiz> Form_Satis_Tahsilat_Analiz;

namespace analiz {

struct Column {
    const char* field;
    // Read as UTF-8 because the titles carry Turkish letters; the field names are plain ASCII and
    // are read as Latin-1.
    const char* title;
    // Chooses the display format of the cells only; the totals under the grid use the amount
    // format either way.
    bool formatted;
};

// Rows painted by their number (1 the first): `even` rows or the odd ones.
void paintRows(lists::ListModel* model, bool even, const QColor& colour)
{
    // The style function outlives this call, so it captures its settings by value. Row indexes
    // start at 0: index 0 is row 1, painted only when `even` is false.
    model->setRowStyle([even, colour](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle s;
        if (((row + 1) % 2 == 0) == even)
            s.background = colour;
        return s;
    });
}

// Names the values of a month row by position, year and month first; the first tab gives YIL, AY,
// SATIS, PESIN, TAHSIL, KALAN. The rows passed along with these names must hold their values in
// the same order.
QStringList fields(const std::vector<Column>& columns)
{
    QStringList f = {QStringLiteral("YIL"), QStringLiteral("AY")};
    for (const Column& c : columns)
        f << QString::fromLatin1(c.field);
    return f;
}

const std::vector<std::vector<Column>>& seriesColumns()
{
    static const std::vector<std::vector<Column>> c = {
        {{"SATIS", "Satis", true}, {"PESIN", "Peşin", false}, {"TAHSIL", "Tahsil", true}, {"KALAN", "Kalan", true}},
        {{"SATIS", "Satis", true}, {"TAHSILAT", "Tahsilat", true}, {"KALAN", "Kalan", true}},
        {{"EKHESAP", "EkHesap Tahsilat", true}, {"KOMISYONCU", "Komisyoncu Tahsilat", true},
         {"TOPLAM", "Toplam Tahsilat", true}},
        {{"CEKLER", "Çekler", true}, {"SENETLER", "Senetler", true}, {"TOPLAM", "Toplam", true}},
        {{"EKHESAP", "EkHesap Iskonto", true}, {"KOMISYONCU", "Komisyoncu Iskonto", true},
         {"TOPLAM", "Toplam Iskonto", true}},
        {{"MUSTERI", "Müşteri", false}, {"PESIN", "Peşin", false}, {"TOPLAM", "Toplam", false}},
    };
    return c;
}

}  // namespace analiz

TForm_Satis_Tahsilat_Analiz::TForm_Satis_Tahsilat_Analiz()
    : ListWindow(QStringLiteral("TForm_Satis_Tahsilat_Analiz"), QStringLiteral("Satis-Tahsilat Analizi"),
                 Lifecycle::OnDemand)
{
    const QStringList tabs = {QStringLiteral("Satışlar"),    QStringLiteral("Vadeli Satışlar"),
                              QStringLiteral("Tahsilatlar"), QStringLiteral("Elimizdeki Çek ve Senetler"),
                              QStringLiteral("İskontolar"),  QStringLiteral("Peşin Satış")};
    const QColor green(87, 136, 55), violet(129, 106, 255), grey(155, 150, 145);
    for (int t = 0; t < tabs.size(); ++t) {
        QWidget* page = addTab(tabs[t]);
        std::vector<GridColumn> columns = {
            {.field = "YIL", .title = t == Iskontolar ? "YILLAR" : "Yıllar", .width = 60},
            {.field = "AY", .title = "Aylar", .width = 80}};
        for (const analiz::Column& c : analiz::seriesColumns()[size_t(t)])
            columns.push_back({.field = QString::fromLatin1(c.field), .title = QString::fromUtf8(c.title), .width = 110,
                               .displayFormat = c.formatted ? QStringLiteral(",.##") : QString(), .tag = 1});
        ListGrid& g = addGrid(std::move(columns), page);
        // The grid is fed with finished rows through setRows and has no statement of its own.
        g.inMemory = true;
        g.totalsFlow->insertWidget(0, new QLabel(QStringLiteral("Toplamlar :"), page));
        for (const analiz::Column& c : analiz::seriesColumns()[size_t(t)])
            addTotal(g, QString(), QString::fromLatin1(c.field), TotalFormat::Amount);
        switch (Tab(t)) {
        case Satislar:
        case Pesin:
            analiz::paintRows(g.model, true, green);
            break;
        case Tahsilatlar:
            analiz::paintRows(g.model, false, green);
            break;
        case Vadeli:
        case Cekler:
            analiz::paintRows(g.model, true, violet);
            break;
        case Iskontolar:
            analiz::paintRows(g.model, true, grey);
            break;
        }
    }
    // The member needs `this->` here, because the local list of titles has the same name.
    this->tabs->setCurrentIndex(Pesin);
    Btn_Yazdir->hide();
    Btn_Yardim->disconnect();   // no action
    setHidesPleaseWait(true);
    resize(760, 520);
}

void TForm_Satis_Tahsilat_Analiz::buildStatements()
{
    const SatisTahsilatAnalizi a = readSatisTahsilatAnalizi(data::ZELPData->ReadTransaction(),
                                                            branchFilter(), QDate::currentDate());
    // In the order of Tab, since the loop below uses one index for the grid, its columns and its
    // series.
    const AnalysisSeries* all[] = {&a.satislar, &a.vadeli, &a.tahsilatlar, &a.cekler, &a.iskontolar, &a.pesin};
    for (int t = 0; t < 6; ++t)
        grid(t).model->setRows(analiz::fields(analiz::seriesColumns()[size_t(t)]), details::monthTableRows(all[t]->rows));
}

QWidget* makeSatisTahsilatAnaliz(const QVariantList&)
{
    auto* w = new TForm_Satis_Tahsilat_Analiz;
    // A QPointer, so it turns null by itself when the window is destroyed.
    Form_Satis_Tahsilat_Analiz = w;
    return w;
}

}  // namespace reports
