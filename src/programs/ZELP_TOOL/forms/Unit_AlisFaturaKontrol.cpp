/*
 * Shows the purchase invoice checks of the repair service in two dialogs and does no checking of
 * its own. One runs a single audit over the invoices and takes its progress through a callback
 * that fills the list and the counts. The other loads the invoices when it is shown, then takes
 * the grid's current row as the invoice to check, reloading the line and movement grids before the
 * figures. Both run the service in a reader transaction created for that one call, and a DbError
 * ends the handler with a message instead of leaving it.
 */
#include "Unit_AlisFaturaKontrol.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/text/Format.h"
#include "service/repair/PurchaseAudit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tool {

using platform::db::DbError;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::text::Format;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace alisfaturakontrol {

// The n pattern works on a floating value, so the whole number is converted first; the pattern
// asks for a width of 6 and no decimals.
QString count(int n)
{
    return Format(QStringLiteral("%6.0n"), {double(n)});
}

// No decimals are asked for, so the figures of the manual check appear as whole numbers, while the
// grids show two decimals.
QString amount(double v)
{
    return Format(QStringLiteral("%0.0n"), {v});
}

void errorBox(const QString& text)
{
    platform::ui::messageDlg(text, MsgKind::Error, unsigned(MsgButton::Ok));
}

}  // namespace alisfaturakontrol

// The widgets are created without a parent; the layouts hand them to the dialog, which then
// deletes them.
TForm_AlisFaturaKontrol::TForm_AlisFaturaKontrol(platform::db::Connection& connection, QWidget* parent)
    : QDialog(parent), m_connection(connection)
{
    setWindowTitle(QStringLiteral("Alis Fatura Kontrol"));
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("ARIZALAR :")));
    ListBox_Ariza = new QListWidget;
    ListBox_Ariza->setMinimumSize(520, 300);
    box->addWidget(ListBox_Ariza);
    auto* counts = new QHBoxLayout;
    ST_Saglam = new QLabel;
    ST_Ariza = new QLabel;
    ST_Kontrol = new QLabel;
    counts->addWidget(new QLabel(QStringLiteral("Sağlam Sayısı :")));
    counts->addWidget(ST_Saglam);
    // The faulty count stands before its label, the other two counts after theirs, so the order of
    // these calls is what pairs figure and text.
    counts->addWidget(ST_Ariza);
    counts->addWidget(new QLabel(QStringLiteral(": Arızalı Sayısı")));
    counts->addWidget(new QLabel(QStringLiteral("Kontrol Edilen :")));
    counts->addWidget(ST_Kontrol);
    // Only here do the labels of the row get the dialog as their parent, since the row had no
    // parent layout until now.
    box->addLayout(counts);
    Bt_Basla = new QPushButton(QStringLiteral("Basla"));
    box->addWidget(Bt_Basla);
    connect(Bt_Basla, &QPushButton::clicked, this, &TForm_AlisFaturaKontrol::Bt_BaslaClick);
}

// Clears the last run's results first, so the button can be pressed again without mixing two
// audits. If the database fails midway, the findings and counts shown so far stay on view.
void TForm_AlisFaturaKontrol::Bt_BaslaClick()
{
    ListBox_Ariza->clear();
    ST_Saglam->clear();
    ST_Ariza->clear();
    ST_Kontrol->clear();
    try {
        Transaction reader(m_connection, TransactionParams::reader());
        // Lives outside the callback, so it remembers between calls how many findings are already
        // in the list.
        size_t shown = 0;
        const repair::PurchaseAuditReport report =
            repair::auditPurchaseInvoices(reader, [&](const repair::PurchaseAuditReport& r) {
                // The report grows from call to call, and only its new tail is added. With 2
                // findings at the first call, rows 0 and 1 are added; with 5 at the next, rows 2
                // to 4.
                for (; shown < r.reports.size(); ++shown)
                    ListBox_Ariza->addItem(r.reports[shown]);
                ST_Saglam->setText(alisfaturakontrol::count(r.sound));
                ST_Ariza->setText(alisfaturakontrol::count(r.faulty));
                ST_Kontrol->setText(alisfaturakontrol::count(r.sound + r.faulty));
            });
        if (report.noInvoices) {
            platform::ui::showInfo(repair::kNoPurchaseInvoices);
            close();
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

// Builds the grids and their queries but opens none: the invoices wait for the show event, the
// other two for an invoice number.
TForm_AlisManuelKontrol::TForm_AlisManuelKontrol(platform::db::Connection& connection, QWidget* parent)
    : QDialog(parent), m_connection(connection)
{
    setWindowTitle(QStringLiteral("Alis Fatura El ile Kontrol"));
    using platform::ui::GridColumn;
    // The model pointer is taken by reference because the call also sets the member. The model
    // belongs to the dialog; the grid gets its parent later, from the layout.
    auto makeGrid = [this](platform::ui::QueryModel*& model, std::vector<GridColumn> columns) {
        model = new platform::ui::QueryModel(m_connection, this);
        auto* grid = new platform::ui::DataGrid;
        grid->setQueryModel(model);
        grid->setColumns(std::move(columns));
        return grid;
    };
    Grid_Fatura = makeGrid(m_invoices, {{QStringLiteral("RECORD_NO"), QStringLiteral("RECORD_NO")},
                                        {QStringLiteral("FATURANO"), QStringLiteral("FATURANO")},
                                        {QStringLiteral("FATURATARIHI"), QStringLiteral("FATURATARIHI"), 80, true, QStringLiteral("dd.MM.yy")},
                                        {QStringLiteral("TOPLAM"), QStringLiteral("TOPLAM"), 90, true, QStringLiteral(",0.00")},
                                        {QStringLiteral("ISKONTO"), QStringLiteral("ISKONTO"), 90, true, QStringLiteral(",0.00")},
                                        {QStringLiteral("KDV"), QStringLiteral("KDV"), 90, true, QStringLiteral(",0.00")},
                                        {QStringLiteral("GENELTOPLAM"), QStringLiteral("GENELTOPLAM"), 90, true, QStringLiteral(",0.00")}});
    Grid_Kalem = makeGrid(m_lines, {{QStringLiteral("RECORD_NO"), QStringLiteral("RECORD_NO")},
                                    {QStringLiteral("ADET"), QStringLiteral("ADET")},
                                    {QStringLiteral("FIYAT"), QStringLiteral("FIYAT"), 80, true, QStringLiteral(",0.00")},
                                    {QStringLiteral("ISKONTO1"), QStringLiteral("ISKONTO1")},
                                    {QStringLiteral("ISKONTO2"), QStringLiteral("ISKONTO2")},
                                    {QStringLiteral("ISKONTO3"), QStringLiteral("ISKONTO3")},
                                    {QStringLiteral("NETFIYAT"), QStringLiteral("NETFIYAT"), 80, true, QStringLiteral(",0.00")},
                                    {QStringLiteral("KDVORANI"), QStringLiteral("KDVORANI")},
                                    {QStringLiteral("TOPLAM"), QStringLiteral("TOPLAM"), 90, true, QStringLiteral(",0.00")}});
    Grid_Cari = makeGrid(m_moves, {{QStringLiteral("RECORD_NO"), QStringLiteral("RECORD_NO")},
                                   {QStringLiteral("ISLEMTARIHI"), QStringLiteral("ISLEMTARIHI"), 80, true, QStringLiteral("dd.MM.yy")},
                                   {QStringLiteral("MEBLAG"), QStringLiteral("MEBLAG"), 90, true, QStringLiteral(",0.00")}});
    // The models exist only after the makeGrid calls above, so the SQL can't be set earlier.
    m_invoices->setSql(repair::purchaseInvoicesSql());
    m_lines->setSql(repair::purchaseInvoiceLinesSql());
    m_moves->setSql(repair::purchaseInvoiceMovementsSql());

    auto* box = new QVBoxLayout(this);
    box->addWidget(Grid_Fatura);
    auto* figures = new QHBoxLayout;
    ST_Adet = new QLabel;
    ST_Iskonto = new QLabel;
    ST_Kdv = new QLabel;
    ST_Toplam = new QLabel;
    for (const auto& [label, value] : {std::pair{QStringLiteral("Adet :"), ST_Adet},
                                       std::pair{QStringLiteral("ISKONTO :"), ST_Iskonto},
                                       std::pair{QStringLiteral("KDV:"), ST_Kdv},
                                       std::pair{QStringLiteral("TOPLAM :"), ST_Toplam}}) {
        figures->addWidget(new QLabel(label));
        figures->addWidget(value);
    }
    box->addLayout(figures);
    box->addWidget(Grid_Kalem);
    box->addWidget(Grid_Cari);
    resize(760, 600);

    // The clicked index isn't used; checkCurrent reads the grid's current row, so that mouse and
    // keyboard take the same path.
    connect(Grid_Fatura, &QAbstractItemView::clicked, this, [this] { checkCurrent(); });
    Grid_Fatura->installEventFilter(this);
}

bool TForm_AlisManuelKontrol::eventFilter(QObject* watched, QEvent* event)
{
    // A key pressed in the grid checks the row it leaves the cursor on.
    if (watched == Grid_Fatura && event->type() == QEvent::KeyRelease)
        checkCurrent();
    // The event is passed on, not swallowed, so the grid still gets its keys.
    return QDialog::eventFilter(watched, event);
}

// Opening here rather than in the constructor lets a database error appear as a message over a
// dialog that is already built. The query is opened again at each show event.
void TForm_AlisManuelKontrol::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        m_invoices->open();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_AlisManuelKontrol::checkCurrent()
{
    const int row = Grid_Fatura->currentIndex().row();
    // Without a current cell, as in an empty grid, the index is invalid and its row is -1.
    if (row < 0)
        return;
    const int invoice = m_invoices->value(row, QStringLiteral("RECORD_NO")).toInt();
    try {
        // Both queries take the invoice number as parameter R, which must be bound before open so
        // that the rows are those of this invoice.
        for (platform::ui::QueryModel* model : {m_lines, m_moves}) {
            model->bind(QStringLiteral("R"), invoice);
            model->open();
        }
        Transaction reader(m_connection, TransactionParams::reader());
        const repair::PurchaseInvoiceCheck check = repair::checkPurchaseInvoice(reader, invoice);
        // The reader ends before the message boxes below, so no transaction stays open while the
        // user reads them.
        reader.commit();
        // The line findings come before the figures, the invoice's after.
        size_t i = 0;
        // Relies on the service's order and wording: it stops at the first finding that begins
        // with "AlisFaturada", and i keeps that place. With two line findings and then one such
        // finding, two boxes come, then the figures, then the third box. If none begins so, all of
        // them come before the figures.
        for (; i < check.errors.size() && !check.errors[i].startsWith(QStringLiteral("AlisFaturada")); ++i)
            alisfaturakontrol::errorBox(check.errors[i]);
        ST_Adet->setText(alisfaturakontrol::amount(check.lineCount));
        ST_Iskonto->setText(alisfaturakontrol::amount(check.discount));
        ST_Kdv->setText(alisfaturakontrol::amount(check.vat));
        ST_Toplam->setText(alisfaturakontrol::amount(check.total));
        for (; i < check.errors.size(); ++i)
            alisfaturakontrol::errorBox(check.errors[i]);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

}  // namespace tool
