/*
 * Builds the window that lists the received papers in hand and cashes the selected one, with an
 * optional expense. load() fills m_papers and the grid in the same order, and current() turns the
 * grid row into an entry of m_papers, which the other methods start from. Yaz copies that entry to
 * the paper box and the amount field, the Enter key leads through amount, expense and account, and
 * Kayit passes the checks and the write to the entry frame. After a successful save the window
 * closes; after a failed write the list is loaded again.
 */
#include "collections/Unit_CekSenetTahsilati.h"

#include "collections/PaperBox.h"
#include "collections/engine/PaperWrites.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "shell/GridExport.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

namespace cashing_window {

using data::dm;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Told after a successful write, just before the window closes.
const QString kCashingDone = QStringLiteral("Çek/Senet Tahsilat İşlemi Tamamlandı.");
const QString kCashingPaperChanged = QStringLiteral("Bu Çek / Senet Kayıtı bir Başka Kullanıcı Tarafından Değiştirimiş ?");

// The part of the paper not yet paid, used as the proposed amount and as its upper limit. Rounding
// removes the residue of binary subtraction: 0.30 - 0.10 gives 0.19999999999999998 in doubles,
// which becomes 0.20.
double paperRemaining(const PaperListRow& p)
{
    return platform::text::roundCents(p.MEBLAG_ - p.ODENEN_);
}

}  // namespace cashing_window

using namespace cashing_window;

TForm_CekSenetTahsilati::TForm_CekSenetTahsilati(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_CekSenetTahsilati"));
    setWindowTitle(QStringLiteral(" Çek/Senet Tahsilatı"));
    m_frame = new documents::EntryFrame(this);
    buildWindow();
    // The inputs are registered after buildWindow because their pointers are set only there.
    m_frame->addInputs({{kInputPaperAmount, CE_Meblag},
                        {kInputPaperExpense, CE_Masraf},
                        {kInputExpenseAccount, ComboBox_Cari}});
    resize(900, 600);
}

TForm_CekSenetTahsilati::~TForm_CekSenetTahsilati() = default;

void TForm_CekSenetTahsilati::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    RxDBGrid1 = new platform::ui::DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    RxDBGrid1->setQueryModel(m_model);
    // The field names must match those load() passes to setRows.
    RxDBGrid1->setColumns({{.field = QStringLiteral("TH_REC_"), .title = QStringLiteral("Fiş No"), .width = 60},
                           {.field = QStringLiteral("VADE_"), .title = QStringLiteral("Vade"), .width = 80,
                            .displayFormat = QStringLiteral("dd.MM.yy")},
                           {.field = QStringLiteral("TUR_"), .title = QStringLiteral("İşlem"), .width = 60},
                           {.field = QStringLiteral("MEBLAG_"), .title = QStringLiteral("Meblağ"), .width = 100,
                            .displayFormat = QStringLiteral(",0.00"), .tag = 1},
                           {.field = QStringLiteral("BANKA_"), .title = QStringLiteral("Banka"), .width = 120},
                           {.field = QStringLiteral("EVRAKNO_"), .title = QStringLiteral("Evrak No"), .width = 100},
                           {.field = QStringLiteral("BORCLU_"), .title = QStringLiteral("Gerçek Borçlu"), .width = 160}});
    RxDBGrid1->installEventFilter(this);
    RxDBGrid1->viewport()->installEventFilter(this);
    // Yaz overwrites the amount, so a row change is ignored while the user is typing in that
    // field. CE_Meblag is created further down, so the grid must not get a current row before
    // buildWindow has finished.
    connect(RxDBGrid1, &platform::ui::DataGrid::currentRowChanged, this, [this] {
        if (!CE_Meblag->hasFocus())
            Yaz();
    });
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { toEntry(); });
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        // Yaz runs again after the detail call and looks the row up afresh, because the list may
        // have been reloaded in the meantime.
        menu.addAction(QStringLiteral("Detay"), this, [this] {
            Yaz();
            Action_DetayExecute();
            Yaz();
        });
        menu.addAction(QStringLiteral("Excel"), this, [this] { shell::ExportRxDBGridToExcel(RxDBGrid1); });
        menu.exec(RxDBGrid1->viewport()->mapToGlobal(at));
    });
    top->addWidget(RxDBGrid1, 1);

    auto* lower = new QHBoxLayout;
    auto* totals = new QGroupBox(QStringLiteral("Toplamlar "), this);
    auto* tl = new QVBoxLayout(totals);
    Label_CekToplam = new QLabel(totals);
    Label_SenetToplam = new QLabel(totals);
    Label_Toplam = new QLabel(totals);
    for (QLabel* l : {Label_CekToplam, Label_SenetToplam, Label_Toplam})
        tl->addWidget(l);
    lower->addWidget(totals);
    Box_CekSenet = new PaperBox(this);
    lower->addWidget(Box_CekSenet);

    auto* entry = new QGroupBox(QStringLiteral(" Tahsilat İşlemi "), this);
    auto* el = new QVBoxLayout(entry);
    auto field = [&](const QString& caption, QWidget* input) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption, entry));
        row->addWidget(input, 1);
        el->addLayout(row);
    };
    CE_Meblag = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, entry);
    CE_Meblag->setObjectName(QStringLiteral("CE_Meblag"));
    CE_Masraf = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, entry);
    CE_Meblag->setPlusFactor(1000);   // "+" makes thousands of the typed amount
    CE_Masraf->setPlusFactor(1000);
    CE_Masraf->setObjectName(QStringLiteral("CE_Masraf"));
    ComboBox_Cari = new QComboBox(entry);
    ComboBox_Cari->setObjectName(QStringLiteral("ComboBox_Cari"));
    field(QStringLiteral("Meblağ :"), CE_Meblag);
    field(QStringLiteral("Masraf :"), CE_Masraf);
    field(QStringLiteral("Carisi :"), ComboBox_Cari);
    // The filter turns Enter in these two fields into a check and a step to the next input.
    for (QWidget* w : {static_cast<QWidget*>(CE_Meblag), static_cast<QWidget*>(CE_Masraf)})
        w->installEventFilter(this);
    BT_Kaydet = new QPushButton(QStringLiteral("Kaydet"), entry);
    BT_Cik = new QPushButton(QStringLiteral("Çık"), entry);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BT_Kaydet);
    buttons->addWidget(BT_Cik);
    el->addLayout(buttons);
    lower->addWidget(entry);
    top->addLayout(lower);

    Action_Kaydet = new QAction(QStringLiteral("Kaydet"), this);
    Action_Kaydet->setShortcut(Qt::Key_F2);
    Action_Detay = new QAction(QStringLiteral("Detay"), this);
    Action_Detay->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    Action_Cik = new QAction(QStringLiteral("Çık"), this);
    Action_Cik->setShortcut(Qt::Key_Escape);
    // The actions sit in no menu or toolbar, and a shortcut works only once its action has been
    // added to a widget.
    for (QAction* a : {Action_Kaydet, Action_Detay, Action_Cik}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(Action_Kaydet, &QAction::triggered, this, &TForm_CekSenetTahsilati::Kayit);
    connect(BT_Kaydet, &QPushButton::clicked, this, &TForm_CekSenetTahsilati::Kayit);
    connect(Action_Detay, &QAction::triggered, this, &TForm_CekSenetTahsilati::Action_DetayExecute);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BT_Cik, &QPushButton::clicked, this, &QWidget::close);
}

// Relies on grid rows and m_papers having the same order. The pointer refers into m_papers and is
// invalid after the next load(), so it must not be kept across a call that can reload.
const PaperListRow* TForm_CekSenetTahsilati::current() const
{
    const int row = RxDBGrid1->currentRow();
    return row >= 0 && row < int(m_papers.size()) ? &m_papers[size_t(row)] : nullptr;
}

void TForm_CekSenetTahsilati::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        // Set before loading, so that a further show event during the load does not start a second
        // one.
        m_shown = true;
        FormShow();
    }
}

void TForm_CekSenetTahsilati::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Activation lists again only when the number of papers in hand changed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown) {
        // Starts from the known count, so a failed read looks like no change and does not reload.
        // Skipping needless reloads matters because load() moves to the first row, resets the
        // amount and clears the chosen account.
        int count = m_count;
        documents::EntryFrame::guarded([&] { count = countPapersInHand(data::reader()); });
        if (count != m_count)
            load();
    }
}

void TForm_CekSenetTahsilati::FormShow()
{
    load();
}

// Reads the count, the papers and the expense accounts, then rebuilds grid, totals and account
// list and selects the first paper. If a read fails, the grid, totals and account list are left as
// they are.
void TForm_CekSenetTahsilati::load()
{
    std::vector<AccountChoice> accounts;
    const bool read = documents::EntryFrame::guarded([&] {
        m_count = countPapersInHand(data::reader());
        m_papers = readPapersInHand(data::reader(), false);
        accounts = readExpenseAccounts(data::reader());
    });
    if (!read)
        return;
    double cek = 0, senet = 0;
    std::vector<std::vector<QVariant>> rows;
    // The totals add the full MEBLAG_, not what remains: a note of 1000.00 with 250.00 paid still
    // counts as 1000.00. A kind that is neither a cheque nor one of the two notes is listed but
    // enters no total.
    for (const PaperListRow& p : m_papers) {
        if (isCheque(p.TUR2_))
            cek += p.MEBLAG_;
        else if (p.TUR2_ == data::code(data::CekSenetKind::CustomerNote)
                 || p.TUR2_ == data::code(data::CekSenetKind::AgentNote))
            senet += p.MEBLAG_;
        // The values must keep the order of the field names given to setRows below.
        rows.push_back({p.TH_REC_, p.VADE_, p.TUR_, p.MEBLAG_, p.BANKA_, p.EVRAKNO_, p.BORCLU_});
    }
    m_model->setRows({QStringLiteral("TH_REC_"), QStringLiteral("VADE_"), QStringLiteral("TUR_"),
                      QStringLiteral("MEBLAG_"), QStringLiteral("BANKA_"), QStringLiteral("EVRAKNO_"),
                      QStringLiteral("BORCLU_")},
                     std::move(rows));
    using platform::text::money;
    Label_CekToplam->setText(QStringLiteral("Çek : ") + money(cek));
    Label_SenetToplam->setText(QStringLiteral("Senet : ") + money(senet));
    Label_Toplam->setText(QStringLiteral("Toplam : ") + money(cek + senet));

    ComboBox_Cari->clear();
    // The empty first entry carries 0, which Kayit passes on when no account is chosen.
    ComboBox_Cari->addItem(QString(), 0);
    for (const AccountChoice& a : accounts)
        ComboBox_Cari->addItem(a.adi, a.recordNo);
    // Yaz returns at once when there is no current paper, so without this an empty list would
    // leave the previous paper in the box.
    Box_CekSenet->clear();
    if (!m_papers.empty()) {
        RxDBGrid1->setCurrentRow(0);
        // Called directly because the grid's signal is ignored while the amount has focus and need
        // not come if row 0 was already current.
        Yaz();
        RxDBGrid1->setFocus();
    }
}

// Shows the current paper and proposes its remaining amount; a note of 1000.00 with 400.00 paid
// gives 600.00. For a cheque the field is disabled, so the proposed amount cannot be edited.
// Anything typed there before is replaced.
void TForm_CekSenetTahsilati::Yaz()
{
    const PaperListRow* p = current();
    if (!p)
        return;
    const bool cheque = p->TUR_ == QLatin1String("CEK");
    Box_CekSenet->showPaper({p->TH_REC_, p->VADE_, p->MEBLAG_, p->EVRAKNO_, p->BANKA_, p->ADI_, p->BORCLU_, p->ODENEN_,
                        cheque, !cheque});
    CE_Meblag->setEnabled(!cheque);
    CE_Meblag->setValue(paperRemaining(*p));
}

// A disabled field cannot take the focus, so for a cheque the entry starts at the expense.
void TForm_CekSenetTahsilati::toEntry()
{
    platform::ui::CurrencyEdit* to = CE_Meblag->isEnabled() ? CE_Meblag : CE_Masraf;
    to->setFocus();
    to->selectAll();
}

// Refuses an amount above the remainder and keeps the focus there; with 600.00 left, 700.00 is
// refused. It runs only on Enter, so leaving the field with Tab or the mouse skips it, and Kayit
// passes the remainder to cashingChecks separately.
bool TForm_CekSenetTahsilati::amountEntered()
{
    const PaperListRow* p = current();
    if (p && platform::text::centsGreater(CE_Meblag->value(), paperRemaining(*p))) {
        QApplication::beep();
        platform::ui::messageDlg(kMeblagGecemez, MsgKind::Warning, unsigned(MsgButton::Ok));
        return false;
    }
    CE_Masraf->setFocus();
    CE_Masraf->selectAll();
    return true;
}

bool TForm_CekSenetTahsilati::expenseEntered()
{
    if (platform::text::centsGreater(CE_Masraf->value(), CE_Meblag->value())) {
        QApplication::beep();
        platform::ui::messageDlg(kMasrafBuyuk, MsgKind::Warning, unsigned(MsgButton::Ok));
        return false;
    }
    ComboBox_Cari->setFocus();
    return true;
}

// Returning true consumes the key, so the grid or field does not also handle it. Both Key_Return
// and the keypad's Key_Enter count, and the results of the two checks are not needed because they
// move the focus themselves.
bool TForm_CekSenetTahsilati::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == RxDBGrid1 && (enter || key == Qt::Key_Space)) {
            toEntry();
            return true;
        }
        if (enter && watched == CE_Meblag) {
            amountEntered();
            return true;
        }
        if (enter && watched == CE_Masraf) {
            expenseEntered();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm_CekSenetTahsilati::Kayit()
{
    const PaperListRow* p = current();
    if (!p)
        return;
    // A copy, because a message box closing during the save reactivates the window, and
    // changeEvent may then run load() and replace m_papers.
    const PaperListRow paper = *p;
    // The fields are read once, so the checks and the write work on the same figures even if the
    // form changes meanwhile.
    const CashingInput input{paper.CS_REC_, {}, CE_Meblag->value(), CE_Masraf->value(),
                             ComboBox_Cari->currentData().toInt()};
    CashingInput write = input;
    // Several callbacks capture the locals paper, input and write by reference, so save() has to
    // run them before it returns.
    m_frame->save({
        .ready = [this] {
            BT_Kaydet->setFocus();
            return true;
        },
        .checks = [&] { return cashingChecks(paperRemaining(paper), input); },
        .write = [&] {
            // The paper as it is now: the stamp the unit compares.
            if (const auto read = readPaper(data::reader(), paper.CS_REC_))
                write.stamp = read->RECORD_DATETIME;
            else
                write.stamp = QDateTime::fromMSecsSinceEpoch(0);
            // Called even when the paper was not found; the stamp is then the epoch and cashPaper
            // decides the outcome.
            return cashPaper(dm().IBDatabase_ZELP, write,
                             {data::CurrentUser, dm().AppSettings.Sube, dm().AppSettings.KasaCariRECORDNO});
        },
        .written = [this](const data::Outcome&) {
            platform::ui::messageDlg(kCashingDone, MsgKind::Information, unsigned(MsgButton::Ok));
            m_frame->closeWithoutAsking();
        },
        .notWritten = [this](const data::Outcome& outcome) {
            m_frame->tellNotWritten(outcome);
            if (outcome.status == data::Outcome::Status::Changed)
                platform::ui::messageDlg(kCashingPaperChanged, MsgKind::Error, unsigned(MsgButton::Ok));
            // Lists again so that the next attempt starts from the papers as they are now in the
            // database; this also resets the selected row and the amount.
            load();
        },
    });
}

// Picks the detail window by the kind of paper: customer papers open one list, others the agent's
// distribution. Without a positive TH_REC_ there is no record to open and nothing happens.
void TForm_CekSenetTahsilati::Action_DetayExecute()
{
    const PaperListRow* p = current();
    if (!p || p->TH_REC_ <= 0)
        return;
    // The number is copied first, so the call does not depend on p if opening the window leads to
    // a reload.
    const int no = p->TH_REC_;
    if (isCustomerPaper(p->TUR2_))
        shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {no});
    else
        shell::open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {no});
}

// The arguments are not used. The window has no parent and deletes itself on close, through the
// attribute set in the constructor.
QWidget* makeCekSenetTahsilati(const QVariantList&)
{
    return new TForm_CekSenetTahsilati;
}

}  // namespace collections
