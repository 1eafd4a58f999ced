/*
 * Computes a VAT report in memory and shows it in a grid, a small totals table and a print form. A
 * load runs buildStatements, which passes the filter values to readKdvRaporu, turns the returned
 * rows into grid cells and writes the returned totals into read-only boxes. The print form takes
 * its totals from the text of those boxes, so it depends on a load having filled them. The field
 * names tie the rows, the grid columns and the printed columns together.
 */
#include "reports/Unit_KDVRaporu.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "reports/engine/VatReport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace reports {

using lists::ListGrid;
using platform::report::Align;
using platform::report::ListReport;
using platform::ui::GridColumn;

QPointer<TForm_KDVRaporu> Form_KDVRaporu;

namespace kdvrapor {

// One mask for the money columns of both the grid and the print form, so that the two show amounts
// alike.
const QString kTutar = QStringLiteral(",0.00");

// The order of these names is the order of the values in a grid row; buildStatements pushes its
// cells in the same order, and the two lists have to change together.
const QStringList& fields()
{
    static const QStringList f = {"Oran",        "DevirMatrah", "DevirKDV",   "AlisMatrah", "AlisKDV",
                                  "SatisMatrah", "SatisKDV",    "FarkMatrah", "FarkKDV"};
    return f;
}

QString total(double value) { return platform::text::Format(QStringLiteral("%0.2n"), {value}); }

}  // namespace kdvrapor

TForm_KDVRaporu::TForm_KDVRaporu()
    : ListWindow(QStringLiteral("TForm_KDVRaporu"), QStringLiteral("Dönemsel KDV Raporu"), Lifecycle::OnDemand)
{
    Tarihler = addDateRange(false, QStringLiteral("İlk Tarih :"), QStringLiteral("Son Tarih :"));
    {
        // Moving the first date back 30 days would otherwise signal a change and could start a
        // load here, while SpinEdit_Kar and the grid, which buildStatements uses, do not exist
        // yet.
        const QSignalBlocker block(Tarihler.first);
        Tarihler.first->setDate(QDate::currentDate().addDays(-30));
    }
    // A QSpinBox starts at 0, so no profit is taken off until the user enters one. The range
    // limits what reaches readKdvRaporu to whole numbers from 0 to 1000.
    SpinEdit_Kar = new QSpinBox(this);
    SpinEdit_Kar->setRange(0, 1000);
    filterPanel()->addWidget(new QLabel(QStringLiteral("Kar :"), this));
    filterPanel()->addWidget(SpinEdit_Kar);
    reloadOnChange(SpinEdit_Kar);
    CheckBox_Devirler = addOption(QStringLiteral("Devirler İlave"), true, true);

    // Makes the eight money columns alike. The titles hold Turkish letters and so are read as
    // UTF-8, while the field names are plain ASCII.
    auto money = [](const char* field, const char* title) {
        return GridColumn{.field = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = 95,
                          .displayFormat = kdvrapor::kTutar, .tag = 1};
    };
    ListGrid& g = addGrid({{.field = "Oran", .title = "Oran", .width = 50, .displayFormat = ",0.##"},
                           money("DevirMatrah", "Devir Matrah"), money("DevirKDV", "Devir KDV"),
                           money("AlisMatrah", "Alış Matrah"), money("AlisKDV", "Alış KDV"),
                           money("SatisMatrah", "Satış Matrah"), money("SatisKDV", "Satış KDV"),
                           money("FarkMatrah", "Fark Matrah"), money("FarkKDV", "Fark KDV")});
    // The rows come from setRows in buildStatements and not from a statement of the grid.
    g.inMemory = true;

    // The totals table.
    auto* table = new QGridLayout;
    const QStringList heads = {QStringLiteral("TOPLAM"), QStringLiteral("Devir"), QStringLiteral("Alış"),
                               QStringLiteral("Satış"), QStringLiteral("Fark")};
    for (int c = 0; c < heads.size(); ++c)
        table->addWidget(new QLabel(heads[c], this), 0, c);
    table->addWidget(new QLabel(QStringLiteral("Matrah"), this), 1, 0);
    table->addWidget(new QLabel(QStringLiteral("KDV"), this), 2, 0);
    // Places one totals box. Row 0 and column 0 of the table hold the captions, so box(1, 1) is
    // "Matrah" under "Devir" and box(2, 4) is "KDV" under "Fark". Without focus the boxes stay out
    // of the tab order, and their text changes by setText alone.
    auto box = [this, table](int row, int column) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(120);
        table->addWidget(e, row, column);
        return e;
    };
    Edit_DevirMatrah = box(1, 1);
    Edit_AlisMatrah = box(1, 2);
    Edit_SatisMatrah = box(1, 3);
    Edit_FarkMatrah = box(1, 4);
    Edit_DevirKDV = box(2, 1);
    Edit_AlisKDV = box(2, 2);
    Edit_SatisKDV = box(2, 3);
    Edit_FarkKDV = box(2, 4);
    g.totalsPanel->addLayout(table);
    Btn_Cikis->setText(QStringLiteral("Çık"));
    resize(960, 480);
}

// Sets no statement: the whole report is read and computed here, in the read transaction, from the
// current filter values.
void TForm_KDVRaporu::buildStatements()
{
    const KdvRaporu r = readKdvRaporu(data::ZELPData->ReadTransaction(), Tarihler.firstDate(), Tarihler.lastDate(),
                                      SpinEdit_Kar->value(), CheckBox_Devirler->isChecked());
    std::vector<std::vector<QVariant>> cells;
    // Values are matched to kdvrapor::fields() by position: s.AlisKDV is the fifth value here as
    // "AlisKDV" is the fifth name there. A swap would show figures under the wrong heading without
    // an error.
    for (const KdvSatiri& s : r.rows)
        cells.push_back({s.Oran, s.DevirMatrah, s.DevirKDV, s.AlisMatrah, s.AlisKDV, s.SatisMatrah, s.SatisKDV,
                         s.FarkMatrah, s.FarkKDV});
    grid().model->setRows(kdvrapor::fields(), std::move(cells));
    // The totals come with the report and are not summed from the grid; the two differences are
    // worked out by methods of the totals, the other six are stored values.
    const KdvToplamlari& t = r.totals;
    Edit_DevirMatrah->setText(kdvrapor::total(t.DevirMatrah));
    Edit_DevirKDV->setText(kdvrapor::total(t.DevirKDV));
    Edit_AlisMatrah->setText(kdvrapor::total(t.AlisMatrah));
    Edit_AlisKDV->setText(kdvrapor::total(t.AlisKDV));
    Edit_SatisMatrah->setText(kdvrapor::total(t.SatisMatrah));
    Edit_SatisKDV->setText(kdvrapor::total(t.SatisKDV));
    Edit_FarkMatrah->setText(kdvrapor::total(t.farkMatrah()));
    Edit_FarkKDV->setText(kdvrapor::total(t.farkKdv()));
}

// Only the first date of the period enters the title.
QString TForm_KDVRaporu::buildTitle()
{
    return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), Tarihler.firstDate())
           + QStringLiteral(" Dönemine Ait KDV Raporu");
}

std::optional<ListReport> TForm_KDVRaporu::printForm() { return TForm_KdvRaporuQR(*this); }

// Lays the report out for A4. The rows are reached through the field names; the totals are copied
// from the window's boxes, so print and screen show the same figures.
ListReport TForm_KdvRaporuQR(const TForm_KDVRaporu& report)
{
    ListReport r;
    r.jobTitle = report.windowTitle();
    r.paper = platform::report::PaperSize::A4;
    const QString f = kdvrapor::kTutar;
    // Two lines a rate: the four bases, and under each its VAT.
    r.columns = {{QStringLiteral("  Oran    "), "Oran", 12, Align::Right, QStringLiteral(",0.##")},
                 {QStringLiteral("             DEVİR  MATRAH             "), "DevirMatrah", 40, Align::Right, f},
                 {QStringLiteral("               ALIŞ MATRAH             "), "AlisMatrah", 40, Align::Right, f},
                 {QStringLiteral("              SATIŞ MATRAH            "), "SatisMatrah", 40, Align::Right, f},
                 {QStringLiteral("             FARK MATRAH          "), "FarkMatrah", 40, Align::Right, f}};
    // The empty first cell repeats the width 12 of the "Oran" column, and the others repeat 40, so
    // each VAT amount falls under its base. Change the widths of both lines together.
    r.secondLine = {{QString(), QString(), 12},
                    {QStringLiteral(" DEVİR    KDV "), "DevirKDV", 40, Align::Right, f},
                    {QStringLiteral(" ALIŞ  KDV"), "AlisKDV", 40, Align::Right, f},
                    {QStringLiteral("SATIŞ   KDV"), "SatisKDV", 40, Align::Right, f},
                    {QStringLiteral("FARK   KDV"), "FarkKDV", 40, Align::Right, f}};
    r.summaryLabel = QStringLiteral("TOPLAM:");
    // Each total names the field of the column it belongs to: the bases go with the first line,
    // the VAT amounts in secondTotals with the second.
    r.totals = {{"DevirMatrah", report.Edit_DevirMatrah->text()}, {"AlisMatrah", report.Edit_AlisMatrah->text()},
                {"SatisMatrah", report.Edit_SatisMatrah->text()}, {"FarkMatrah", report.Edit_FarkMatrah->text()}};
    r.secondTotals = {{"DevirKDV", report.Edit_DevirKDV->text()}, {"AlisKDV", report.Edit_AlisKDV->text()},
                      {"SatisKDV", report.Edit_SatisKDV->text()}, {"FarkKDV", report.Edit_FarkKDV->text()}};
    return r;
}

QWidget* makeKdvRaporu(const QVariantList&)
{
    auto* w = new TForm_KDVRaporu;
    Form_KDVRaporu = w;
    return w;
}

}  // namespace reports
