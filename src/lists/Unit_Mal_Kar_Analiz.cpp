/*
 * Builds the three profitability windows from one base class, which differ in how the sales are
 * grouped: by line, by customer or by goods item. The constructor lays out the date filter, a
 * summary tab of read-only figures and a detail tab with the grid, and "Listele" raises m_listed,
 * without which no statement is built and no summary filled. buildStatements then picks the
 * statement for the date range, and afterOpen gathers the matching sums and passes them to
 * fillSummary. Where those sums come from depends on the grouping: a separate read for dates, the
 * row maker for customers, the first row for goods.
 */
#include "lists/Unit_Mal_Kar_Analiz.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DateEdit.h"

#include "data/Unit_ZELPData.h"
#include "lists/MalListesi.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lists {

using platform::ui::GridColumn;

namespace profit {

// Serves the money amounts and the percentage columns alike; quantities take kQuantityMask
// instead.
const QString kKarPara = QStringLiteral(",0.00");

// Each label is both the caption of a summary row and its key in m_figures, so the labels must
// stay distinct. fillSummary picks them by position (0 sales, 3 discounts, 4 late charges, 7
// payments, 8 balance), so a row inserted or moved here needs the indexes there changed too.
const QStringList kRows{QStringLiteral("Satışlar Toplamı"), QStringLiteral("Farklar"),
                        QStringLiteral("Oran"),             QStringLiteral("İskontolar"),
                        QStringLiteral("Vade Farkları"),    QStringLiteral("Net Farklar"),
                        QStringLiteral("Net Oran"),         QStringLiteral("Tahsilatlar"),
                        QStringLiteral("Bakiye")};

// Shared by the customer and the goods listing, which differ only in the name column. For
// customers the field names must match those of CustomerRows::fields(). Amounts carry tag 1 and
// ratios tag 2.
std::vector<GridColumn> groupedColumns(const QString& nameField, const QString& nameTitle)
{
    return {{.field = nameField, .title = nameTitle, .width = 180},
            {.field = "GTOPLAM", .title = "Toplam", .width = 90, .displayFormat = kKarPara, .tag = 1},
            {.field = "GVADE_FARKI", .title = "Vade Farkı", .width = 80, .displayFormat = kKarPara, .tag = 1},
            {.field = "GODENEN", .title = "Ödenen", .width = 90, .displayFormat = kKarPara, .tag = 1},
            {.field = "GISKONTO", .title = "İskonto", .width = 80, .displayFormat = kKarPara, .tag = 1},
            {.field = "GMALIYET_TOPLAM", .title = "Brüt Maliyet", .width = 90, .displayFormat = kKarPara, .tag = 1},
            {.field = "GMALIYET_YUZ", .title = "Brüt Oran", .width = 70, .displayFormat = kKarPara, .tag = 2},
            {.field = "GNET_MALIYET_TOPLAM", .title = "Net Maliyet", .width = 90, .displayFormat = kKarPara, .tag = 1},
            {.field = "GNET_MALIYET_YUZ", .title = "Net Oran", .width = 70, .displayFormat = kKarPara, .tag = 2}};
}

// The listing by date shows single sale lines, where only the line totals carry tag 1 and the unit
// price and unit costs carry none. The grouped listings add a hidden record number, which the
// constructor names as recordField for the drill-down.
std::vector<GridColumn> profitColumns(ProfitBy by)
{
    switch (by) {
    case ProfitBy::Date:
        return {{.field = "MAL_ADI", .title = "Mal Adı", .width = 160},
                {.field = "SATIS_TARIH", .title = "Tarih", .width = 80},
                {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                {.field = "FIYAT", .title = "Fiyat", .width = 70, .displayFormat = kKarPara},
                {.field = "TOPLAM", .title = "Toplam", .width = 80, .displayFormat = kKarPara, .tag = 1},
                {.field = "VADE_FARKI", .title = "V.Farkı", .width = 70, .displayFormat = kKarPara, .tag = 1},
                {.field = "ISKONTO", .title = "İskonto", .width = 70, .displayFormat = kKarPara, .tag = 1},
                {.field = "MALIYET", .title = "Maliyet", .width = 70, .displayFormat = kKarPara},
                {.field = "MALIYET_TOPLAM", .title = "Maliyet Top", .width = 80, .displayFormat = kKarPara, .tag = 1},
                {.field = "NET_MALIYET", .title = "Net Maliyet", .width = 70, .displayFormat = kKarPara},
                {.field = "NET_MALIYET_TOPLAM", .title = "Net Maliyet Top", .width = 90, .displayFormat = kKarPara,
                 .tag = 1}};
    case ProfitBy::Customer: {
        auto c = groupedColumns(QStringLiteral("MUSTERI_ADI"), QStringLiteral("Müşteri Adı"));
        c.push_back({.field = "MUS_REC_NO", .visible = false});
        return c;
    }
    case ProfitBy::Goods: {
        auto c = groupedColumns(QStringLiteral("MAL_ADI"), QStringLiteral("Mal Adı"));
        c.push_back({.field = "MAL_REC_NO", .visible = false});
        return c;
    }
    }
    // Reached only with a value outside the enumerators, since each of them returns above.
    return {};
}

// The analysis per customer's rows, summed in the program from the range's
// lines (ProfitCustomerFold); its sums go to `sums` (none: left out).
class CustomerRows : public platform::ui::RowMaker {
public:
    // The pointer is not owned and is written only in finish(), so its target must outlive this
    // row maker. The window passes the address of its own m_customerSums.
    explicit CustomerRows(ProfitSums* sums) : m_sums(sums) {}

    QStringList fields() const override
    {
        // These twelve names stand in the order in which finish() appends its values; a name added
        // or moved here needs the same change there, or values land under the wrong field.
        return {QStringLiteral("MUSTERI_ADI"),    QStringLiteral("MUS_REC_NO"),         QStringLiteral("MAL_REC_NO"),
                QStringLiteral("GTOPLAM"),        QStringLiteral("GVADE_FARKI"),        QStringLiteral("GODENEN"),
                QStringLiteral("GADET"),          QStringLiteral("GISKONTO"),           QStringLiteral("GMALIYET_TOPLAM"),
                QStringLiteral("GMALIYET_YUZ"),   QStringLiteral("GNET_MALIYET_TOPLAM"), QStringLiteral("GNET_MALIYET_YUZ")};
    }
    void start(platform::db::ReadHandle reader, bool) override { m_fold.start(reader); }
    // No row is appended here, because a customer's sums are complete only after the last line;
    // the rows come out in finish().
    void take(const platform::db::Query& row, std::vector<std::vector<QVariant>>&) override { m_fold.add(row); }
    void finish(std::vector<std::vector<QVariant>>& into) override
    {
        // A missing ratio becomes an invalid QVariant, so it is not mistaken for a true ratio of
        // 0.
        const auto ratio = [](const std::optional<double>& r) { return r ? QVariant(*r) : QVariant(); };
        // Each row made in its place, its values moved in (no list copied).
        m_fold.finish([&](ProfitCustomer& c) {
            // The reference stays valid while the row is filled, because nothing else is appended
            // to `into` before the lambda returns.
            std::vector<QVariant>& row = into.emplace_back();
            row.reserve(12);
            row.emplace_back(std::move(c.musteriAdi));
            row.emplace_back(c.musRecNo);
            // A customer row has no goods item; the empty value holds the place of MAL_REC_NO so
            // that the later values stay under their names.
            row.emplace_back();
            for (const double v : {c.toplam, c.vadeFarki, c.odenen, c.adet, c.iskonto, c.maliyetToplam})
                row.emplace_back(v);
            row.push_back(ratio(c.maliyetYuz));
            row.emplace_back(c.netMaliyetToplam);
            row.push_back(ratio(c.netMaliyetYuz));
        });
        // Copied only after the fold has finished, and skipped for a row maker made by fresh().
        if (m_sums)
            *m_sums = m_fold.sums();
    }
    // The copy gets no target for its sums, so running it leaves the window's summary figures
    // alone.
    std::unique_ptr<platform::ui::RowMaker> fresh() const override { return std::make_unique<CustomerRows>(nullptr); }

private:
    ProfitSums* m_sums;
    ProfitCustomerFold m_fold;
};

QString amount(double v) { return formatTotal(TotalFormat::Amount, v); }
// An absent ratio gives an empty text and not a zero; otherwise the sign stands before the number.
QString ratio(const std::optional<double>& v) { return v ? QStringLiteral("% ") + amount(*v) : QString(); }

}  // namespace profit

using namespace profit;

MalKarAnalizi::MalKarAnalizi(ProfitBy by, const QString& windowClass, const QString& caption)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand), m_by(by)
{
    // The dates are empty at start; nothing is read until "Listele".
    auto dateEdit = [this](const QString& label) {
        // Empty (the zero date) shows nothing.
        auto* e = new platform::ui::DateEdit(this);
        e->setCalendarPopup(true);
        filterPanel()->addWidget(new QLabel(label, this));
        filterPanel()->addWidget(e);
        return e;
    };
    EDT_ILK = dateEdit(QStringLiteral("İlk Tarih"));
    EDT_SON = dateEdit(QStringLiteral("Son Tarih "));
    CB_Tahsilat = addOption(QStringLiteral("Tahsilatlıları Listele"), false, false);
    Btn_Listele = new QPushButton(QStringLiteral("Listele"), this);
    filterPanel()->addWidget(Btn_Listele);
    connect(Btn_Listele, &QPushButton::clicked, this, &MalKarAnalizi::Listele);

    TabSheet_Toplamlar = addTab(QStringLiteral("Toplamlar"));
    TabSheet_Detay = addTab(QStringLiteral("Detay"));
    auto* summary = new QGridLayout;
    summary->addWidget(new QLabel(QStringLiteral("Brüt Maliyet"), TabSheet_Toplamlar), 0, 2);
    summary->addWidget(new QLabel(QStringLiteral("Net Maliyet"), TabSheet_Toplamlar), 0, 3);
    // Grid row 0 holds the headings and column 0 the labels, hence the offsets of one. "Net Oran"
    // is i = 6, so its net cost box (c = 2) lands in grid row 7, column 3, under "Net Maliyet".
    for (int i = 0; i < kRows.size(); ++i) {
        summary->addWidget(new QLabel(kRows[i], TabSheet_Toplamlar), i + 1, 0);
        std::array<QLineEdit*, 3> boxes{};
        for (int c = 0; c < 3; ++c) {
            boxes[size_t(c)] = new QLineEdit(amount(0), TabSheet_Toplamlar);
            boxes[size_t(c)]->setReadOnly(true);
            boxes[size_t(c)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            summary->addWidget(boxes[size_t(c)], i + 1, c + 1);
        }
        m_figures[kRows[i]] = boxes;
    }
    // The cast is unchecked and relies on addTab having given the page a QVBoxLayout.
    auto* page = static_cast<QVBoxLayout*>(TabSheet_Toplamlar->layout());
    page->addLayout(summary);
    page->addStretch(1);

    ListGrid& g = addGrid(profitColumns(by), TabSheet_Detay);
    // A grouped listing brings its sums in its few rows, so its procedure
    // runs once per "Listele"; the sums of a year's lines by date are read on
    // their own, which costs less than a sum in every row.
    if (by == ProfitBy::Goods) {
        g.totalsWithRows = true;
        // The totals are registered for their sums but kept hidden, as the summary tab shows the
        // figures; afterOpen reads the sums back from row 0.
        for (const QString& field : profitSumFields(by))
            addTotal(g, QString(), field, TotalFormat::Amount)->hide();
    }
    // Customers and goods open a detail window from a row through its hidden record number. The
    // listing by date sets neither recordField nor drillDown.
    if (by == ProfitBy::Customer) {
        g.recordField = QStringLiteral("MUS_REC_NO");
        // Summed per customer in the program, the sums with the rows.
        g.model->setRowMaker(std::make_unique<profit::CustomerRows>(&m_customerSums));
        g.drillDown = [](int musteri) {
            shell::open(shell::OpenerId::ShowMusteriDetay, {musteri});
            return 0;
        };
        Excel1->setVisible(false);
    } else if (by == ProfitBy::Goods) {
        g.recordField = QStringLiteral("MAL_REC_NO");
        g.drillDown = &openMalDetay;
    }
    Btn_Cikis->setText(QStringLiteral("Cıkış"));
    resize(980, 560);
}

// An unknown label throws std::out_of_range from at(), while the column is not checked and must be
// 0, 1 or 2.
QLineEdit* MalKarAnalizi::figure(const QString& row, int column) const
{
    return m_figures.at(row)[size_t(column)];
}

// The tick and the tab are reset before the base class handles the event, so whatever it does
// there already sees the starting state.
void MalKarAnalizi::showEvent(QShowEvent* event)
{
    CB_Tahsilat->setChecked(false);
    tabs->setCurrentWidget(TabSheet_Toplamlar);
    ListWindow::showEvent(event);
}

void MalKarAnalizi::Listele()
{
    // kept is built on m_listed before the flag is raised, and the flag is raised before FormShow,
    // since buildStatements yields an empty statement while it is false. Keep this order.
    KeptForStop kept(m_listed);
    m_listed = true;
    kept(FormShow());
}

namespace profit {
// A date earlier than nullDate() is raised to it, so the statements get no value below the zero
// date and an empty field has one single form.
QDate dateOf(const QDateEdit* e) { return e->date() > nullDate() ? e->date() : nullDate(); }
}  // namespace profit

// Customers get the statement of the plain lines, which CustomerRows then sums, while the other
// two groupings get their rows from the statement itself. afterOpen reads the same controls again
// for the sums by date, so a filter added here must be added there as well.
void MalKarAnalizi::buildStatements()
{
    if (!m_listed)
        grid().statement = ListStatement();
    else if (m_by == ProfitBy::Customer)
        grid().statement = profitCustomerLinesStatement(dateOf(EDT_ILK), dateOf(EDT_SON), CB_Tahsilat->isChecked());
    else
        grid().statement = profitStatement(m_by, dateOf(EDT_ILK), dateOf(EDT_SON), CB_Tahsilat->isChecked());
}

void MalKarAnalizi::afterOpen()
{
    if (!m_listed)
        return;
    if (m_by == ProfitBy::Date) {
        fillSummary(readProfitDateSums(data::ZELPData->ReadTransaction(), dateOf(EDT_ILK), dateOf(EDT_SON),
                                       CB_Tahsilat->isChecked()));
        return;
    }
    if (m_by == ProfitBy::Customer) {
        // Without rows the summary starts from a fresh ProfitSums, whatever m_customerSums still
        // holds.
        fillSummary(grid().model->rowCount() > 0 ? m_customerSums : ProfitSums());
        return;
    }
    ListModel* model = grid().model;
    // Every row of the goods listing carries the overall sums, so row 0 is enough; an empty
    // listing counts as 0.
    fillSummary(profitSums(m_by, [model](const QString& sumColumn) {
        return model->rowCount() > 0 ? model->value(0, sumColumn).toDouble() : 0.0;
    }));
}

// The left column gets only the five figures that do not depend on cost; its other boxes keep the
// zero text from the constructor. The balance is sales plus late charges less payments: 1000 + 50
// - 600 gives 450. The discount is not taken off here.
void MalKarAnalizi::fillSummary(const ProfitSums& s)
{
    auto set = [this](const QString& row, int column, const QString& text) { figure(row, column)->setText(text); };
    set(kRows[0], 0, amount(s.satis));
    set(kRows[3], 0, amount(s.iskonto));
    set(kRows[4], 0, amount(s.vadeFarki));
    set(kRows[7], 0, amount(s.odenen));
    set(kRows[8], 0, amount(s.satis + s.vadeFarki - s.odenen));
    // Column 1 measures the sales against the gross cost and column 2 against the net cost, by the
    // same calculation. The payment and balance rows are not set for them.
    for (int c = 1; c <= 2; ++c) {
        const ProfitColumn p = profitColumn(s, c == 1 ? s.brutMaliyet : s.netMaliyet);
        set(kRows[0], c, amount(p.maliyet));
        set(kRows[1], c, amount(p.fark));
        set(kRows[2], c, ratio(p.oran));
        set(kRows[3], c, amount(p.iskontolu));
        set(kRows[4], c, amount(p.vadeFarkli));
        set(kRows[5], c, amount(p.netFark));
        set(kRows[6], c, ratio(p.netOran));
    }
}

// The three windows add nothing but their grouping, class name and caption; all behaviour lies in
// MalKarAnalizi and branches on m_by.
TForm_Tarih_Mal_Kar_Analiz::TForm_Tarih_Mal_Kar_Analiz()
    : MalKarAnalizi(ProfitBy::Date, QStringLiteral("TForm_Tarih_Mal_Kar_Analiz"),
                    QStringLiteral("Tarih Bazlı Mal Satış Karlılık Analizi"))
{
}
TForm_Musteri_Mal_Kar_Analiz::TForm_Musteri_Mal_Kar_Analiz()
    : MalKarAnalizi(ProfitBy::Customer, QStringLiteral("TForm_Musteri_Mal_Kar_Analiz"),
                    QStringLiteral("Musteri - Mal Satış Karlılık Analizi"))
{
}
TForm_Mal_Kar_Analiz::TForm_Mal_Kar_Analiz()
    : MalKarAnalizi(ProfitBy::Goods, QStringLiteral("TForm_Mal_Kar_Analiz"),
                    QStringLiteral("Malların Satış Karlılık Analizi"))
{
}

// The arguments are ignored, as the range is entered in the window itself. The window is created
// without a parent.
QWidget* makeTarihMalKarAnaliz(const QVariantList&) { return new TForm_Tarih_Mal_Kar_Analiz; }
QWidget* makeMusteriMalKarAnaliz(const QVariantList&) { return new TForm_Musteri_Mal_Kar_Analiz; }
QWidget* makeMalKarAnaliz(const QVariantList&) { return new TForm_Mal_Kar_Analiz; }

}  // namespace lists
