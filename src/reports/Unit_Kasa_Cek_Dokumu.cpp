/*
 * Lists the cheques and notes taken in during a period, built as rows in memory from
 * readDailyPapers. buildStatements turns each paper into a row and puts one separator row before
 * the first agent paper. A row carries text for display and, in fields without a grid column, its
 * kind, its collection number and plain amounts; the drill-down and the three totals work from
 * those. Mouse events on the period label and the date boxes pass through eventFilter, which
 * prints or loads again. The print form takes the totals from the window's boxes.
 */
#include "reports/Unit_Kasa_Cek_Dokumu.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "reports/engine/Papers.h"
#include "shell/Openers.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_Kasa_Cek_Dokumu> Form_Kasa_Cek_Dokumu;

namespace kasacek {

// The row kinds of the KIND column.
constexpr int kSeparator = 0;
// kCustomer and kAgent have the same values as DailyPaper::kind, which buildStatements compares
// with kAgent directly. The separator's 0 lies outside both.
constexpr int kCustomer = 1;
constexpr int kAgent = 2;

// Has to be at least as long as the widest separator cell, 24, because cut() shortens a text but
// does not pad it.
const QString kDashes = QStringLiteral("-----------------------------------------------------------");

// The first nine fields are shown as columns. The last five have no column: KIND and TH_REC serve
// the drill-down, and CEK_, SENET_ and TUTAR_ the totals. row() and separator() must give their 14
// values in this order.
const QStringList& fields()
{
    static const QStringList f = {"FISNO", "TARIH",  "VADE", "ISLEM", "MEBLAG", "ADSOY", "BANKA", "EVRAK",
                                  "BORCLU", "KIND", "TH_REC", "CEK_", "SENET_", "TUTAR_"};
    return f;
}

// Texts longer than their column are cut to its width.
QString cut(const QString& text, int width) { return text.left(width); }

QString dateText(const QDate& date) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), date); }

// A code that is neither of the two cheque kinds counts as a note, in the "İşlem" text as well as
// in the totals.
bool isCheque(int code)
{
    return code == int(data::CekSenetKind::CustomerCheque) || code == int(data::CekSenetKind::AgentCheque);
}

// MEBLAG is formatted text for display, so the amount is stored again as numbers at the end. A
// cheque of 500 gives CEK_ 500, SENET_ 0 and TUTAR_ 500; a note of 500 gives 0, 500 and 500. The
// general total is therefore the cheque total plus the note total.
std::vector<QVariant> row(const DailyPaper& p)
{
    const bool cheque = isCheque(p.RECORD_CODE);
    return {cut(QString::number(p.RECORD_NO), 20),
            dateText(p.FISTARIHI),
            dateText(p.VADESI),
            cheque ? QStringLiteral("CEK") : QStringLiteral("SENET"),
            cut(lists::formatTotal(TotalFormat::Money, p.MEBLAG), 20),
            cut(p.adSoyad, 48),
            cut(p.BANKA, 20),
            cut(p.EVRAK, 20),
            cut(p.BORCLU, 24),
            p.kind == 1 ? kCustomer : kAgent,
            p.tahsilat,
            cheque ? p.MEBLAG : 0.0,
            cheque ? 0.0 : p.MEBLAG,
            p.MEBLAG};
}

// The heading of the agents' part, written in the name column between dashes cut to the column
// widths. Its three amounts are 0, so it adds nothing to the totals, and its kind keeps the
// drill-down from opening anything.
std::vector<QVariant> separator()
{
    return {cut(kDashes, 20), cut(kDashes, 10), cut(kDashes, 10), cut(kDashes, 5),  cut(kDashes, 20),
            QStringLiteral("KOMİSYONCU TAHSİLATLARI "), cut(kDashes, 20), cut(kDashes, 20), cut(kDashes, 24),
            kSeparator, 0, 0.0, 0.0, 0.0};
}

}  // namespace kasacek

TForm_Kasa_Cek_Dokumu::TForm_Kasa_Cek_Dokumu()
    : ListWindow(QStringLiteral("TForm_Kasa_Cek_Dokumu"), QStringLiteral("Günlük Alınan Cek/Senetler"),
                 Lifecycle::OnDemand)
{
    Label_TarihAraligi = new QLabel(QStringLiteral("Tarih Aralığı :"), this);
    filterPanel()->addWidget(Label_TarihAraligi);
    // A QLabel has no click signal, so its mouse events are caught in eventFilter.
    Label_TarihAraligi->installEventFilter(this);
    Tarihler = addDateRange(false, QStringLiteral("İlk Tarih :"), QStringLiteral("Son Tarih :"));
    // A click in either date box reads the list again.
    for (QDateEdit* edit : {Tarihler.first, Tarihler.last})
        for (QLineEdit* text : edit->findChildren<QLineEdit*>())
            text->installEventFilter(this);
    ListGrid& g = addGrid({{.field = "FISNO", .title = "Fiş No", .width = 60},
                           {.field = "TARIH", .title = "Tarih", .width = 75},
                           {.field = "VADE", .title = "Vade", .width = 75},
                           {.field = "ISLEM", .title = "İşlem", .width = 50},
                           {.field = "MEBLAG", .title = "Meblağ", .width = 110},
                           {.field = "ADSOY", .title = "Adı Soyadı", .width = 180},
                           {.field = "BANKA", .title = "Banka", .width = 100},
                           {.field = "EVRAK", .title = "Evrak no", .width = 90},
                           {.field = "BORCLU", .title = "Borclu", .width = 140}});
    g.inMemory = true;
    // KIND decides which window opens for the collection in TH_REC. The separator row matches
    // neither kind and opens nothing, and a row number outside the model is ignored before the
    // model is asked.
    g.rowDrillDown = [this](int row) {
        ListGrid& grid0 = grid();
        if (row < 0 || row >= grid0.model->rowCount())
            return;
        const int kind = grid0.model->value(row, QStringLiteral("KIND")).toInt();
        const int tahsilat = grid0.model->value(row, QStringLiteral("TH_REC")).toInt();
        if (kind == kasacek::kCustomer)
            shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {tahsilat});
        else if (kind == kasacek::kAgent)
            shell::open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {tahsilat});
    };
    // The totals add up the numeric fields without a column; MEBLAG itself holds formatted text.
    Edit_Cek = addTotal(g, QStringLiteral("Çek Toplamları :"), QStringLiteral("CEK_"), TotalFormat::Money);
    Edit_Senet = addTotal(g, QStringLiteral("Senet Toplamları :"), QStringLiteral("SENET_"), TotalFormat::Money);
    Edit_Genel = addTotal(g, QStringLiteral("Genel Toplam :"), QStringLiteral("TUTAR_"), TotalFormat::Money);
    resize(1000, 520);
}

void TForm_Kasa_Cek_Dokumu::buildStatements()
{
    const std::vector<DailyPaper> papers = readDailyPapers(data::reader(), branchFilter(),
                                                           Tarihler.firstDate(), Tarihler.lastDate());
    std::vector<std::vector<QVariant>> rows;
    // Set at the first agent paper, so the separator is added once. This relies on readDailyPapers
    // giving the customers' papers first: kinds 1, 1, 2, 2 become five rows with the separator
    // third. Without agent papers there is no separator; with agent papers alone it is the first
    // row.
    bool agents = false;
    for (const DailyPaper& p : papers) {
        if (p.kind == kasacek::kAgent && !agents) {
            agents = true;
            rows.push_back(kasacek::separator());
        }
        rows.push_back(kasacek::row(p));
    }
    grid().model->setRows(kasacek::fields(), std::move(rows));
}

bool TForm_Kasa_Cek_Dokumu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast is valid because a MouseButtonRelease event is a QMouseEvent.
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (watched == Label_TarihAraligi) {
            if (button == Qt::LeftButton)
                Yazici(1);
            else if (button == Qt::RightButton)
                Yazici(2);
            // The label's release ends here, whichever button it was; left and right have already
            // been passed to Yazici with different arguments.
            return true;
        }
        // The filter sits on the line edit inside each date box, so the watched object's parent is
        // compared with the box. The event then goes on to the base class and is not swallowed,
        // which leaves the click in the text working.
        if (watched->parent() == Tarihler.first || watched->parent() == Tarihler.last)
            FormShow();
    }
    return ListWindow::eventFilter(watched, event);
}

// A single day and a real range differ in the wording passed on: "Çek Senet" for one day, "Çek -
// Senet" for a range.
QString TForm_Kasa_Cek_Dokumu::buildTitle()
{
    const QDate first = Tarihler.firstDate();
    const QDate last = Tarihler.lastDate();
    return first == last
               ? lists::dateRangeTitle(first, last, QStringLiteral("Çek Senet Tahsilatları listesi "))
               : lists::dateRangeTitle(first, last, QStringLiteral("Çek - Senet Tahsilatları listesi "));
}

std::optional<ListReport> TForm_Kasa_Cek_Dokumu::printForm() { return TForm_KasaCekDokumuQR(*this); }

ListReport TForm_KasaCekDokumuQR(const TForm_Kasa_Cek_Dokumu& report)
{
    ListReport r;
    r.jobTitle = report.windowTitle();
    // Nine columns across a portrait page: a smaller type.
    r.font.pointSize = 7;
    // The columns are found by field name, so their order may differ from the grid's: "İşlem"
    // comes before "Vade" here. The widths add up to 173.
    r.columns = {{QStringLiteral("Fiş  No"), "FISNO", 12, Align::Right},
                 {QStringLiteral("  Tarih   "), "TARIH", 16},
                 {QStringLiteral("İşlem"), "ISLEM", 9},
                 {QStringLiteral("   Vade   "), "VADE", 16},
                 {.title = QStringLiteral("              Adi Soyad           "), .field = "ADSOY", .width = 36, .wordLength = data::kNameWordLength},
                 {QStringLiteral("    MEBLAĞ     "), "MEBLAG", 24, Align::Right},
                 {.title = QStringLiteral("    Banka    "), .field = "BANKA", .width = 20, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("   Evrak No   "), .field = "EVRAK", .width = 16, .codeLength = data::kEvrakNoLength},
                 {.title = QStringLiteral("      GERÇEK BORÇLU      "), .field = "BORCLU", .width = 24, .wordLength = data::kNameWordLength}};
    // Only the amount column has a total below it, the general one; the cheque and note totals are
    // written into the label of the same summary.
    r.summaryLabel = QStringLiteral("Çek Toplam : ") + report.Edit_Cek->text() + QStringLiteral("  Senet Toplam : ")
                     + report.Edit_Senet->text();
    r.totals = {{"MEBLAG", QStringLiteral("Genel Toplam : ") + report.Edit_Genel->text()}};
    return r;
}

QWidget* makeKasaCekDokumu(const QVariantList&)
{
    auto* w = new TForm_Kasa_Cek_Dokumu;
    Form_Kasa_Cek_Dokumu = w;
    return w;
}

}  // namespace reports
