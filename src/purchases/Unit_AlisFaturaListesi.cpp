/*
 * Lists the saved purchases, one window for the invoiced track and one for the order track, with
 * filters for supplier and dates, totals, a printed form and a way into the detail window. The
 * common base AlisListesi owns the filters and turns them into the statement and title; the
 * derived constructors add the columns and totals, and their Track value supplies caption, kind
 * and the detail opener. A reload runs through FormShow, and the printed form takes its totals
 * from the edits on screen, so it should be made from a loaded list.
 */
#include "purchases/Unit_AlisFaturaListesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "purchases/engine/PurchaseLists.h"
#include "platform/text/Format.h"
#include "platform/ui/TurkishChoice.h"
#include "shell/Openers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace purchases {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;

// These pointers only observe the window made last and turn null by themselves when it is
// destroyed.
QPointer<TForm_AlisFaturaListesi> Form_AlisFaturaListesi;
QPointer<TForm_AlisGFaturaListesi> Form_AlisGFaturaListesi;

namespace {

const QString kMoney = QStringLiteral(",0.00");
const QString kPrintDate = QStringLiteral("dd.mm.yyyy");

// The columns both forms lead with, and the grand total they end with.
std::vector<platform::report::ListReportColumn> printColumns(double nameWidth)
{
    // Both forms share these columns and differ only in the width left for the name, 56 on the
    // invoiced form and 100 on the order form. The field names must match the columns of the
    // list's statement.
    return {{QStringLiteral("Fatura No"), QStringLiteral("FATURANO"), 16, Align::Right},
            {QStringLiteral("Tarihi"), QStringLiteral("FATURATARIHI"), 19, Align::Center, kPrintDate},
            {.title = QStringLiteral("                       Müşteri Adı                        "),
             .field = QStringLiteral("ADI"),
             .width = nameWidth,
             .wordLength = data::kNameWordLength}};
}

platform::report::ListReportColumn grandTotalColumn(double width)
{
    return {QStringLiteral("   Genel Toplam   "), QStringLiteral("GENELTOPLAM"), width, Align::Right, kMoney};
}

}  // namespace

// The base class is initialised before m_track, so caption and window class are read before track
// is moved from.
AlisListesi::AlisListesi(Track track)
    : ListWindow(track.windowClass, track.caption, Lifecycle::OnDemand), m_track(std::move(track))
{
    listAgainAfterWrites();
    FirmaSec = new QComboBox(this);
    platform::ui::searchInTurkish(FirmaSec);
    FirmaSec->setMinimumWidth(200);
    // The first entry carries no data. Index 0 therefore means no supplier filter, which
    // fillHeader and buildStatements both rely on.
    FirmaSec->addItem(lists::kHepsi);
    filterPanel()->addWidget(new QLabel(QStringLiteral("Firma :"), this));
    filterPanel()->addWidget(FirmaSec);
    connect(FirmaSec, &QComboBox::currentIndexChanged, this, [this] { inputChanged(FirmaSec); });
    const lists::DateRange dates = addDateRange(false, QStringLiteral("İlk Tarih :"), QStringLiteral("Son Tarih :"));
    DateEdit1 = dates.first;
    DateEdit2 = dates.last;
    // Empty at first: every invoice is listed until dates are given.
    for (QDateEdit* e : {DateEdit1, DateEdit2})
        e->setDate(lists::nullDate());
    for (QWidget* w : {static_cast<QWidget*>(FirmaSec), static_cast<QWidget*>(DateEdit1),
                       static_cast<QWidget*>(DateEdit2)})
        w->installEventFilter(this);

    // Added without columns because the two tracks show different ones; each derived constructor
    // sets them on liste().
    ListGrid& g = addGrid({});   // the columns come from the window
    g.recordField = QStringLiteral("RECORD_NO");
    g.drillDown = [this](int recordNo) {
        if (m_track.openDetail)
            m_track.openDetail(recordNo);
        return 0;
    };
    // The detail window can change or delete the purchase, so the rows are read again after it was
    // opened.
    g.reloadAfterDrillDown = true;
    // Rows and figures in one statement.
    g.totalsWithRows = true;
    Edit_Adet = addTotal(g, QStringLiteral("Adet "), QString(), TotalFormat::Count);
}

void AlisListesi::fillHeader()
{
    // The suppliers again at every load; the choice stays by its number.
    const QVariant chosen = FirmaSec->currentData();
    // Clearing and refilling moves the current index, and each move would signal inputChanged as
    // if the user had chosen. The old choice is read before this, as clear() would lose it.
    const QSignalBlocker block(FirmaSec);
    FirmaSec->clear();
    FirmaSec->addItem(lists::kHepsi);
    for (const SupplierChoice& f : readListSuppliers(data::ZELPData->ReadTransaction()))
        FirmaSec->addItem(f.adi, f.recordNo);
    // findData gives -1 when the chosen supplier is no longer in the list; the choice then falls
    // back to entry 0, all suppliers.
    const int at = chosen.isValid() ? FirmaSec->findData(chosen) : 0;
    FirmaSec->setCurrentIndex(at < 0 ? 0 : at);
}

void AlisListesi::buildStatements()
{
    // An input still at the null date becomes an invalid QDate, which stands for an open end. Each
    // end is handled on its own, so a first date without a last one is possible.
    const QDate ilk = DateEdit1->date() > lists::nullDate() ? DateEdit1->date() : QDate();
    const QDate son = DateEdit2->date() > lists::nullDate() ? DateEdit2->date() : QDate();
    const QVariant firma = FirmaSec->currentIndex() > 0 ? FirmaSec->currentData() : QVariant();
    // A track that brings its own rows function replaces the standard statement; the two tracks in
    // this file leave it unset and are told apart by kind.
    liste().statement = m_track.rows ? m_track.rows(firma, ilk, son) : purchaseInvoicesStatement(m_track.kind, firma, ilk, son);

    using platform::text::FormatDateTime;
    // The title parts are kept from the moment the statement is built, so the title describes the
    // filter used and not later input. From 1 to 31 March 2024 they give "01-03-2024 - 31-03-2024
    // - ", followed by the supplier and the subject; a part without a filter is empty.
    m_ilk = ilk.isValid() ? FormatDateTime(QStringLiteral("dd-mm-yyyy"), ilk) + QStringLiteral(" - ") : QString();
    m_son = son.isValid() ? FormatDateTime(QStringLiteral("dd-mm-yyyy"), son) + QStringLiteral(" - ") : QString();
    m_firma = FirmaSec->currentIndex() > 0 ? FirmaSec->currentText() : QString();
}

QString AlisListesi::buildTitle() { return m_ilk + m_son + m_firma + m_track.subject; }

bool AlisListesi::event(QEvent* e)
{
    // The base class handles the event first, and its answer is returned unchanged; the reload is
    // an extra and does not consume the activation.
    const bool handled = ListWindow::event(e);
    // What another window saved meanwhile shows when the list comes back.
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormShow();
    return handled;
}

// Enter in the first date only moves on, but the focus it gives up triggers the reload below.
// Enter in the last date or the supplier box reloads directly. Enter is consumed for all three, so
// it does not reach the base class or the input as well.
bool AlisListesi::eventFilter(QObject* watched, QEvent* event)
{
    const bool date = watched == DateEdit1 || watched == DateEdit2;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == DateEdit1)
                DateEdit2->setFocus();
            else if (watched == DateEdit2 || watched == FirmaSec)
                FormShow();
            if (date || watched == FirmaSec)
                return true;
        }
    } else if (event->type() == QEvent::FocusOut && date && isVisible()) {
        FormShow();
    }
    return ListWindow::eventFilter(watched, event);
}

// --- invoiced purchases -----------------------------------------------------------

TForm_AlisFaturaListesi::TForm_AlisFaturaListesi()
    : AlisListesi({QStringLiteral("TForm_AlisFaturaListesi"), QStringLiteral("Alış Fatura Listesi"),
                   purchases::Track::Invoiced,
                   QStringLiteral(" Alis faturaları Listesi "),
                   [](int recordNo) {
                       shell::open(shell::OpenerId::ShowAlisFaturasiDetay, {recordNo});
                   }})
{
    ListGrid& g = liste();
    g.grid->setColumns({{.field = "FATURANO", .title = "Fatura No", .width = 70},
                        {.field = "FATURATARIHI", .title = "Tarihi", .width = 80},
                        {.field = "ADI", .title = "Firm Adı", .width = 220},
                        {.field = "ISKONTO", .title = "İskonto", .width = 90, .displayFormat = kMoney, .tag = 1},
                        {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kMoney, .tag = 1},
                        {.field = "KDV", .title = "Toplam KDV", .width = 90, .displayFormat = kMoney, .tag = 1},
                        {.field = "GENELTOPLAM", .title = "Genel Toplam", .width = 100, .displayFormat = kMoney,
                         .tag = 1}});
    // MATRAH has no column in the grid, yet the statement must deliver it for this total.
    Edit_Matrah = addTotal(g, QStringLiteral("Matrah :"), QStringLiteral("MATRAH"), TotalFormat::Amount);
    Edit_Kdv = addTotal(g, QStringLiteral("Kdv :"), QStringLiteral("KDV"), TotalFormat::Amount);
    Edit_Iskonto = addTotal(g, QStringLiteral("Iskonto :"), QStringLiteral("ISKONTO"), TotalFormat::Amount);
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam:"), QStringLiteral("GENELTOPLAM"), TotalFormat::Amount);
    resize(900, 520);
}

std::optional<ListReport> TForm_AlisFaturaListesi::printForm() { return TForm_AlisFaturaListesiQR(*this); }

ListReport TForm_AlisFaturaListesiQR(const TForm_AlisFaturaListesi& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.font = {QStringLiteral("Arial"), 8};
    // With 56 for the name the widths add up to 16 + 19 + 56 + 4 * 26 = 195; widening one column
    // means taking the space from another.
    r.columns = printColumns(56);
    r.columns.push_back({QStringLiteral("          Toplam         "), QStringLiteral("TOPLAM"), 26, Align::Right, kMoney});
    r.columns.push_back({QStringLiteral("     Toplam KDV       "), QStringLiteral("KDV"), 26, Align::Right, kMoney});
    r.columns.push_back(
        {QStringLiteral("    Toplam İskonto     "), QStringLiteral("ISKONTO"), 26, Align::Right, kMoney});
    r.columns.push_back(grandTotalColumn(26));
    r.summaryLabel = QStringLiteral("TOPLAMLAR  :");
    // Each total names the field of the print column it stands under. The count goes below the
    // supplier name, and the TOPLAM column is closed with the text of Edit_Matrah. All are copied
    // as shown on screen, not summed again.
    r.totals = {{QStringLiteral("ADI"), QStringLiteral("Adet  : ") + list.Edit_Adet->text()},
                {QStringLiteral("TOPLAM"), list.Edit_Matrah->text()},
                {QStringLiteral("KDV"), list.Edit_Kdv->text()},
                {QStringLiteral("ISKONTO"), list.Edit_Iskonto->text()},
                {QStringLiteral("GENELTOPLAM"), list.Edit_Toplam->text()}};
    return r;
}

// The argument list is ignored, as the list needs no record to start with. The window is made
// without a parent, so the caller takes it over; the global pointer does not own it.
QWidget* makeAlisFaturaListesi(const QVariantList&)
{
    auto* w = new TForm_AlisFaturaListesi;
    Form_AlisFaturaListesi = w;
    return w;
}

// --- order purchases ------------------------------------------------------------------

TForm_AlisGFaturaListesi::TForm_AlisGFaturaListesi()
    : AlisListesi({QStringLiteral("TForm_AlisGFaturaListesi"), QStringLiteral("Alış S Fatura Listesi"),
                   purchases::Track::Order, QStringLiteral(" Alis S Faturaları Listesi "),
                   [](int recordNo) {
                       shell::open(shell::OpenerId::ShowAlisGFaturasiDetay, {recordNo});
                   }})
{
    // The order list shows and sums only the grand total, so it has one amount besides the count
    // that the base class adds.
    ListGrid& g = liste();
    g.grid->setColumns({{.field = "FATURANO", .title = "Fatura No", .width = 70},
                        {.field = "FATURATARIHI", .title = "Tarihi", .width = 80},
                        {.field = "ADI", .title = "Firm Adı", .width = 240},
                        {.field = "GENELTOPLAM", .title = "Genel Toplam", .width = 110, .displayFormat = kMoney,
                         .tag = 1}});
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam "), QStringLiteral("GENELTOPLAM"), TotalFormat::Amount);
    resize(640, 520);
}

std::optional<ListReport> TForm_AlisGFaturaListesi::printForm() { return TForm_AlisGFaturaListesiQR(*this); }

ListReport TForm_AlisGFaturaListesiQR(const TForm_AlisGFaturaListesi& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.font = {QStringLiteral("Arial"), 8};
    // The space of the three columns missing here goes to the name and the grand total: 16 + 19 +
    // 100 + 40 = 175.
    r.columns = printColumns(100);
    r.columns.push_back(grandTotalColumn(40));
    r.summaryLabel = QStringLiteral("TOPLAMLAR  :");
    // The fields named here must be among the columns above, so the order form has just the count
    // and the grand total.
    r.totals = {{QStringLiteral("ADI"), QStringLiteral("Adet  : ") + list.Edit_Adet->text()},
                {QStringLiteral("GENELTOPLAM"), list.Edit_Toplam->text()}};
    return r;
}

QWidget* makeAlisGFaturaListesi(const QVariantList&)
{
    auto* w = new TForm_AlisGFaturaListesi;
    Form_AlisGFaturaListesi = w;
    return w;
}

}  // namespace purchases
