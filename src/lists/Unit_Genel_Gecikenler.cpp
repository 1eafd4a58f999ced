/*
 * Writes the overdue customers as lines of text, with a row maker standing between the statement's
 * records and the grid. buildStatements stores the branch first; the statement, the row maker and
 * the totals all use that stored value, so they agree on the branch. The line type kept beside the
 * text drives both the colours and what a drill-down opens. Changing the detail level of a visible
 * window reads the report again.
 */
#include "lists/Unit_Genel_Gecikenler.h"

#include "data/Unit_ZELPData.h"
#include "shell/Openers.h"

#include "platform/ui/FitLines.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>

namespace lists {

using platform::report::ListReport;

// A QPointer turns null by itself when the window is destroyed, so it must be tested before use.
QPointer<TForm_Genel_Gecikenler> Form_Genel_Gecikenler;

namespace genelgecikenler {

// Same order as the values in moveInto. SATIR alone is a grid column; the other two serve the
// colours and the drill-down.
const QStringList kFields{QStringLiteral("SATIR"), QStringLiteral("TUR"), QStringLiteral("KAYIT_NO")};

// The grid's rows: the report's lines, written as the rows of the
// statement come.
class ReportLines : public platform::ui::RowMaker {
public:
    // Keeps a reference, so the window must outlive this object. Nothing is asked of the window
    // until start().
    explicit ReportLines(const TForm_Genel_Gecikenler& window) : m_window(window) {}

    QStringList fields() const override { return kFields; }
    // Must run before take() and finish(), which use the writer without a test. Making a new
    // writer drops the state of an earlier read.
    void start(platform::db::ReadHandle reader, bool toTheEnd) override
    {
        m_writer.emplace(m_window.depth());
        m_writer->readLinesFrom(reader, m_window.sube(),
                                toTheEnd ? std::optional<int>(kOverdueLinesByIndex) : std::nullopt);
    }
    // Records and grid rows need not match one to one: the writer appends lines to m_lines, and
    // whatever is there moves on.
    void take(const platform::db::Query& row, std::vector<std::vector<QVariant>>& into) override
    {
        m_writer->row(row, m_lines);
        moveInto(into);
    }
    // Lets the writer add what it can write only after the last record.
    void finish(std::vector<std::vector<QVariant>>& into) override
    {
        m_writer->finish(m_lines);
        moveInto(into);
    }
    // The copy shares the window but starts without a writer or pending lines, so another read
    // can't disturb this one.
    std::unique_ptr<platform::ui::RowMaker> fresh() const override { return std::make_unique<ReportLines>(m_window); }

private:
    void moveInto(std::vector<std::vector<QVariant>>& into)
    {
        // A line without a type or record number gets a null QVariant, which the drill-down tells
        // apart from a real type.
        for (OverdueReportLine& l : m_lines)
            into.push_back({std::move(l.text), l.type ? QVariant(*l.type) : QVariant(),
                            l.recordNo ? QVariant(*l.recordNo) : QVariant()});
        // Without this the lines already handed over would come again, with their texts moved out.
        m_lines.clear();
    }

    const TForm_Genel_Gecikenler& m_window;
    std::optional<GeneralOverdueWriter> m_writer;
    std::vector<OverdueReportLine> m_lines;
};

}  // namespace genelgecikenler

TForm_Genel_Gecikenler::TForm_Genel_Gecikenler(QWidget* parent)
    : ListWindow(QStringLiteral("TForm_Genel_Gecikenler"), QStringLiteral("Genel Gecikenler Listesi"),
                 Lifecycle::OnDemand, parent)
{
    setHidesPleaseWait(true);
    Detay = addRadioGroup(QStringLiteral("Detay"),
                          {QStringLiteral("Müşteri Bazında"), QStringLiteral("Ek Hesap Detayında"),
                           QStringLiteral("Satışlar Detayında")},
                          0, false);
    // idClicked comes from clicks, not from setChecked. Before the window is shown a click reloads
    // nothing, as the opening read takes the depth chosen by then.
    connect(Detay, &QButtonGroup::idClicked, this, [this] {
        if (isVisible())
            reloadWaiting();
    });
    ListGrid& g = addGrid({{.field = "SATIR", .title = "", .width = 1000}});
    g.model->setRowMaker(std::make_unique<genelgecikenler::ReportLines>(*this));
    g.grid->setFont(platform::ui::linesFont());
    // The column as wide as the longest line, in type that fits the view.
    platform::ui::fitLinesToView(g.grid, 0, kOverdueLineWidth);
    // Keyed by TUR. Sub-account headings and lines share a colour, as do those of sales, while
    // customers have one for each.
    g.model->setKindColours(QStringLiteral("TUR"), {{kCustomerHeading, QColor(Qt::blue)},
                                                    {kCustomerLine, QColor(Qt::green)},
                                                    {kSubAccountHeading, QColor(Qt::yellow)},
                                                    {kSubAccountLine, QColor(Qt::yellow)},
                                                    {kSaleLineHeading, QColor(Qt::cyan)},
                                                    {kSaleLine, QColor(Qt::cyan)},
                                                    {kSeparator, QColor(Qt::white)}});
    // Works on the row and not on a record field, because the line type decides the target. A
    // customer line with record 42 opens customer 42, a sub-account or sale line opens the
    // sub-account's detail, and headings and separators open nothing.
    g.rowDrillDown = [this](int row) {
        const QVariant type = grid().model->value(row, QStringLiteral("TUR"));
        const int recordNo = grid().model->value(row, QStringLiteral("KAYIT_NO")).toInt();
        if (type.isNull())
            return;
        if (type.toInt() == kCustomerLine)
            shell::open(shell::OpenerId::ShowMusteriDetay, {recordNo});
        else if (type.toInt() == kSubAccountLine || type.toInt() == kSaleLine)
            shell::open(shell::OpenerId::ShowEkHesapDetay, {recordNo});
    };
    // Plain boxes, since a grid of text lines has no amounts to add up; afterOpen fills them.
    Edit_Satis = addTotalBox(g, QStringLiteral("Toplam Satış :"));
    Edit_Tahsilat = addTotalBox(g, QStringLiteral("Toplam Tahsilat :"));
    Edit_Bakiye = addTotalBox(g, QStringLiteral("Bakiyeler Toplamı :"));
    Edit_Geciken = addTotalBox(g, QStringLiteral("Toplam Geciken :"));
    resize(1100, 600);
}

OverdueDepth TForm_Genel_Gecikenler::depth() const
{
    // checkedId() is -1 when no button is checked, which max() turns into 0, the first depth. The
    // button ids have to match the values of OverdueDepth.
    return OverdueDepth(std::max(0, Detay->checkedId()));
}

void TForm_Genel_Gecikenler::buildStatements()
{
    // Stored before the statement is built, so that the row maker and the totals later use this
    // branch even if the filter has changed.
    m_sube = branchFilter();
    grid().statement = generalOverdueStatement(m_sube, depth());
}

// The totals have their own read, which takes the branch but not the depth, so they don't depend
// on the detail level.
void TForm_Genel_Gecikenler::afterOpen()
{
    const OverdueTotals t = readGeneralOverdueTotals(data::ZELPData->ReadTransaction(), m_sube);
    Edit_Satis->setText(formatTotal(TotalFormat::Count, t.satis));
    Edit_Tahsilat->setText(formatTotal(TotalFormat::Count, t.tahsilat));
    Edit_Bakiye->setText(formatTotal(TotalFormat::Count, t.bakiye));
    Edit_Geciken->setText(formatTotal(TotalFormat::Count, t.geciken));
}

std::optional<ListReport> TForm_Genel_Gecikenler::printForm() { return TForm_GenelGecikenlerQR(*this); }

ListReport TForm_GenelGecikenlerQR(const TForm_Genel_Gecikenler& list)
{
    ListReport r;
    r.heading = QStringLiteral("GENEL GECİKENLER LİSTESİ");
    r.jobTitle = list.windowTitle();
    r.orientation = QPageLayout::Landscape;
    // The lines are laid out with spaces, so a font of fixed width is needed to keep their columns
    // aligned.
    r.font = {QStringLiteral("Courier New"), 8};
    r.columns = {{QString(), QStringLiteral("SATIR"), 250}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    r.summaryLines = {QStringLiteral("Satis : ") + list.Edit_Satis->text() + QStringLiteral("   Tahsilat : ")
                      + list.Edit_Tahsilat->text() + QStringLiteral("   Bakiye : ") + list.Edit_Bakiye->text()
                      + QStringLiteral("   Gecikenler : ") + list.Edit_Geciken->text()};
    return r;
}

QWidget* makeGenelGecikenler(const QVariantList&)
{
    auto* w = new TForm_Genel_Gecikenler;
    // Points to the newest window; a second call replaces the pointer but leaves the earlier
    // window open.
    Form_Genel_Gecikenler = w;
    return w;
}

}  // namespace lists
