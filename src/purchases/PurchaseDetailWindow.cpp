/*
 * Shows one saved purchase for viewing, changing, saving or deleting, and leaves the line columns,
 * totals and change panel to the derived window. ShowPurchase reads the record into m_saved and
 * copies it into m_doc, the working copy; the panel changes lines in m_doc, while number, date and
 * note stay in their inputs until edited() merges them. Saving, deleting and the question on
 * leaving all compare or act against m_saved, so that one must stay as it was read. The derived
 * window has to call build and set its panel before the window is shown.
 */
#include "purchases/PurchaseDetailWindow.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/Messages.h"
#include "purchases/Unit_AlisFaturasi_Masraf.h"
#include "documents/ui/DetailWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace purchases {

namespace {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
namespace dw = documents::detailwindow;

using data::dm;

}  // namespace

QString PurchaseDetailWindow::number(const char* mask, double v)
{
    return platform::text::formatFloat(QLatin1String(mask), v);
}

PurchaseDetailWindow::PurchaseDetailWindow(Track track, QWidget* parent)
    : QWidget(parent, Qt::Window), m_track(track)
{
    // Closing destroys the window, so an opener must not keep using a plain pointer to it after
    // close() has been accepted.
    setAttribute(Qt::WA_DeleteOnClose);
}

void PurchaseDetailWindow::build(const QStringList& columns)
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto label = [this] { return new QLabel(this); };

    GroupBox_Fatura = new QGroupBox(QStringLiteral("Fatura - Firma Bilgileri"), this);
    auto* g = new QGridLayout(GroupBox_Fatura);
    Label_FirmaNo = label();
    Label_FirmaKodu = label();
    Label_FirmaAdi = platform::ui::cardTextLabel(this);
    Label_Adres = platform::ui::cardTextLabel(this);
    Label_Ilce = label();
    Label_Sehir = label();
    Label_User = label();
    Label_InsertDate = label();
    Edit_FaturaNo = new QLineEdit(this);
    // At most nine digits; the pattern also accepts an empty number, so a blank field is not
    // stopped here.
    Edit_FaturaNo->setMaxLength(9);
    Edit_FaturaNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), Edit_FaturaNo));
    DE_Tarih = dw::dateEdit(this);
    Edit_Aciklama = new QLineEdit(this);
    Edit_Aciklama->setMaxLength(128);
    const std::pair<const char*, QWidget*> cells[] = {
        {"Firma No :", Label_FirmaNo},   {"Kodu :", Label_FirmaKodu},       {"Adı :", Label_FirmaAdi},
        {"Adres :", Label_Adres},        {"İlçe :", Label_Ilce},            {"Şehir :", Label_Sehir},
        {"Fatura No :", Edit_FaturaNo},  {"Fatura Tarihi :", DE_Tarih},     {"Açıklama :", Edit_Aciklama},
        {"Kullanıcı :", Label_User},     {"Giriş Tarihi :", Label_InsertDate}};
    int n = 0;
    // Three title and input pairs go on each grid row. For n = 4 ("Adres" is 3, "İlçe" is 4) the
    // row is 4 / 3 = 1, the title column (4 % 3) * 2 = 2 and the input column 3.
    for (const auto& [title, w] : cells) {
        g->addWidget(new QLabel(QString::fromUtf8(title), GroupBox_Fatura), n / 3, (n % 3) * 2);
        g->addWidget(w, n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    top->addWidget(GroupBox_Fatura);

    RxDBGrid1 = dw::lineGrid(this, columns);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The filter sees the grid's keys before the table does, which is how Enter and the digits get
    // their own meaning in eventFilter.
    RxDBGrid1->installEventFilter(this);
    connect(RxDBGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { openPanel(row, column, std::nullopt); });
    top->addWidget(RxDBGrid1, 1);
    // An empty holder keeps the place between grid and buttons, so the derived window can put its
    // panel there after build has run.
    panelSlot = new QWidget(this);
    new QVBoxLayout(panelSlot);
    panelSlot->layout()->setContentsMargins(0, 0, 0, 0);
    top->addWidget(panelSlot);

    ST_MATRAH = label();
    ST_Masraf = label();
    ST_TOPLAM = label();
    for (QLabel* l : {ST_MATRAH, ST_Masraf, ST_TOPLAM})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Kaydet"), this);
    BT_Sil = new QPushButton(QStringLiteral("Sil"), this);
    BitBtn_Masraf = new QPushButton(QStringLiteral("Masraf"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çik"), this);
    for (auto* b : {BitBtn1, BT_Sil, BitBtn_Masraf, BitBtn_Cik})
        buttons->addWidget(b);
    buttons->addStretch();
    top->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &PurchaseDetailWindow::Kaydet);
    connect(BT_Sil, &QPushButton::clicked, this, &PurchaseDetailWindow::Sil);
    connect(BitBtn_Masraf, &QPushButton::clicked, this, &PurchaseDetailWindow::Masraf);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &PurchaseDetailWindow::Action_Cik);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works in two steps: with the panel open it only drops the panel, and a second press
    // leaves the window.
    connect(esc, &QShortcut::activated, this, [this] {
        if (panelOpen())
            hidePanel();
        else
            Action_Cik();
    });

    // The rights differ by track. The enabled state set here is also what Kaydet and Sil test at
    // their start, so a direct call without the right does nothing; enabling a button elsewhere
    // would lift that check.
    const bool inv = m_track == Track::Invoiced;
    BitBtn1->setEnabled(granted(inv ? "ALIS_R_DEG" : "ALIS_G_DEG"));
    BT_Sil->setEnabled(granted(inv ? "ALIS_R_SIL" : "ALIS_G_SIL"));
}

bool PurchaseDetailWindow::granted(const char* right) const
{
    return dm().Options.flag(QLatin1String(right));
}

void PurchaseDetailWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends show events again, for example when a minimised window is restored. Without this
    // flag such an event would read the purchase anew and throw away the user's changes.
    if (m_started)
        return;
    m_started = true;
    ShowPurchase();
}

void PurchaseDetailWindow::ShowPurchase()
{
    // The panel belongs to a line of the old working copy, which is about to be replaced.
    if (panelOpen())
        hidePanel();
    try {
        m_saved = readPurchase(dm().ReadTransaction(), m_track, RecordNo);
    } catch (const DbError& e) {
        // After a failed read nothing counts as loaded: m_saved and m_doc are both empty, the grid
        // has no rows, and the commands that need them return at once.
        m_saved.reset();
        platform::ui::showDbError(e);
    }
    RxDBGrid1->setRowCount(0);
    m_doc.reset();
    if (!m_saved)
        return;
    const SavedPurchase& s = *m_saved;
    // The working copy starts as a copy of what was read; m_saved keeps the original for the
    // comparison on saving and leaving.
    m_doc = s.read;
    Label_FirmaNo->setText(QString::number(s.firmaId));
    Label_FirmaKodu->setText(s.firmaKodu);
    Label_FirmaAdi->setText(s.firmaAdi);
    Label_Adres->setText(s.adres);
    Label_Ilce->setText(s.ilce);
    Label_Sehir->setText(s.sehir);
    Label_User->setText(s.USERADI);
    Label_InsertDate->setText(QLocale(QLocale::Turkish).toString(s.INSERTDATE, QStringLiteral("dd-MM-yyyy (ddd)")));
    Edit_FaturaNo->setText(s.read.faturaNo);
    dw::setValue(DE_Tarih, s.read.FATURATARIHI);
    Edit_Aciklama->setText(s.read.ACIKLAMA);

    RxDBGrid1->setRowCount(int(s.rows.size()));
    // Grid rows and s.rows count from 0, document lines from 1: grid row 0 shows line(1) and
    // s.rows[0]. The three must keep the same order.
    for (int row = 0; row < int(s.rows.size()); ++row)
        fillRow(row, s.read.lines.line(row + 1), s.rows[std::size_t(row)]);
    // Lines sales invoices drew on show the hand.
    RxDBGrid1->viewport()->setCursor(s.drawn() > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (RxDBGrid1->rowCount() > 0)
        RxDBGrid1->setCurrentCell(0, 0);
    refreshTotals();
}

// Only the changed row and the totals are redrawn, so the current cell and the other rows are left
// alone. The changed figures come from m_doc, the stored ones from m_saved.
void PurchaseDetailWindow::lineChanged(int row)
{
    fillRow(row, m_doc->lines.line(row + 1), m_saved->rows[std::size_t(row)]);
    refreshTotals();
}

void PurchaseDetailWindow::refreshTotals()
{
    if (m_doc)
        showTotals(m_doc->totals());
}

// Enter walks the cells to the right and then on to the next line. The step down is refused with a
// beep while the current line's price is 0, and also on the last line; moving right is not tied to
// the price.
void PurchaseDetailWindow::enterOnGrid()
{
    const int row = RxDBGrid1->currentRow();
    const int col = RxDBGrid1->currentColumn();
    if (row < 0)
        return;
    if (col + 1 < RxDBGrid1->columnCount()) {
        RxDBGrid1->setCurrentCell(row, col + 1);
        return;
    }
    if (row + 1 < RxDBGrid1->rowCount() && currentLine(row).fiyat != 0)
        RxDBGrid1->setCurrentCell(row + 1, 0);
    else
        QApplication::beep();
}

// isHidden is asked rather than isVisible, so the answer depends on the panel itself and not on
// whether the window around it is on screen. It is false until the derived window has set a panel.
bool PurchaseDetailWindow::panelOpen() const { return panel && !panel->isHidden(); }

void PurchaseDetailWindow::showPanel(QWidget* focus)
{
    panel->show();
    // With the grid disabled the current line cannot change under the open panel; hidePanel is the
    // counterpart that must enable it again.
    RxDBGrid1->setEnabled(false);
    focus->setFocus();
}

void PurchaseDetailWindow::hidePanel()
{
    panel->hide();
    RxDBGrid1->setEnabled(true);
    RxDBGrid1->setFocus();
}

void PurchaseDetailWindow::watchPanelInputs(std::initializer_list<QWidget*> inputs)
{
    for (QWidget* w : inputs)
        w->installEventFilter(this);
}

// Returning true swallows the key, so neither the input nor the grid acts on it a second time.
// Enter clicks a watched button and goes to enterInPanel for other inputs; on the grid it moves
// the cell.
bool PurchaseDetailWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != RxDBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->click();
            else
                enterInPanel(static_cast<QWidget*>(watched));
            return true;
        }
    }
    if (watched == RxDBGrid1 && event->type() == QEvent::KeyPress && m_doc) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterOnGrid();
            return true;
        }
        const QString text = key->text();
        // A blank or a digit from 1 to 9 opens the panel and is handed over as its first
        // character. A typed 0 does not open it and goes on to the table.
        if (text.size() == 1 && (text[0] == QLatin1Char(' ') || (text[0] >= QLatin1Char('1') &&
                                                                 text[0] <= QLatin1Char('9')))) {
            openPanel(RxDBGrid1->currentRow(), RxDBGrid1->currentColumn(), text[0]);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Needs a loaded m_doc. The inputs are merged into a copy, so asking for the edited state changes
// nothing in the window.
PurchaseDocument PurchaseDetailWindow::edited() const
{
    PurchaseDocument d = *m_doc;
    // An empty or invalid date input keeps the date the working copy already has.
    if (const QDate date = dw::valueOf(DE_Tarih); date.isValid())
        d.FATURATARIHI = date;
    d.faturaNo = Edit_FaturaNo->text();
    d.ACIKLAMA = Edit_Aciklama->text();
    return d;
}

void PurchaseDetailWindow::Kaydet()
{
    // An open panel blocks saving, since its inputs may hold a change that has not reached m_doc
    // yet.
    if (!m_saved || !BitBtn1->isEnabled() || panelOpen())
        return;
    const DetailTexts& texts = detailTexts(m_track);
    if (!dw::yes(texts.saveQuestion, MsgKind::Confirmation))
        return;
    // When saving fails the outcome is shown and the method ends before m_done is set, so the
    // window stays open with the changes and still asks on leaving.
    if (!dw::showOutcome(savePurchase(dm().IBDatabase_ZELP, *m_saved, edited(), dm().AppSettings.DepoRECORDNO),
                         this))
        return;
    platform::ui::Message done;
    done.text = texts.saved;
    done.kind = MsgKind::Custom;
    platform::ui::showMessage(done, this);
    RecordNo = 0;
    // Must be set before close(), because closeEvent would otherwise compare the inputs with the
    // old m_saved and ask about changes that are already stored.
    m_done = true;
    close();
}

void PurchaseDetailWindow::Sil()
{
    if (!m_saved || !BT_Sil->isEnabled() || panelOpen())
        return;
    const DetailTexts& texts = detailTexts(m_track);
    // The refusal is checked before the question, so the user is not asked to confirm a deletion
    // that cannot go ahead.
    if (const auto refusal = deleteRefusal(*m_saved)) {
        platform::ui::showMessage(data::messageOf(*refusal), this);
        return;
    }
    if (!dw::yes(texts.deleteQuestion, MsgKind::Confirmation))
        return;
    if (!dw::showOutcome(deletePurchase(dm().IBDatabase_ZELP, *m_saved), this))
        return;
    dw::tell(texts.deleted, MsgKind::Information);
    m_done = true;
    close();
}

void PurchaseDetailWindow::Masraf()
{
    if (!m_doc || panelOpen())
        return;
    // The cost dialog of the track in its detail mode; "Tamam" writes into
    // the working copy's slots, and the totals follow.
    if (m_track == Track::Invoiced)
        TForm_AlisFaturasi_Masraf(m_doc->costs, 2, this).exec();
    else
        TForm_AlisGFaturasi_Masraf(m_doc->costs, 2, this).exec();
    refreshTotals();
}

void PurchaseDetailWindow::Action_Cik() { close(); }

// Every way of closing ends here, including the title bar. The question comes only for a loaded
// purchase that was neither saved nor deleted and whose edited state differs enough for
// asksBeforeLeaving; ignoring the event keeps the window and its contents alive.
void PurchaseDetailWindow::closeEvent(QCloseEvent* event)
{
    if (!m_done && m_saved && m_doc && asksBeforeLeaving(*m_saved, edited()) &&
        !platform::ui::confirmDiscard(detailTexts(m_track).leaveQuestion)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace purchases
