/*
 * Replaces one VAT rate by another from a small window: the rates in use are listed, the user sets
 * an old and a new rate, and the button checks, asks and then runs the replacement.
 * Double-clicking the list fills both rate inputs, and double-clicking the old rate copies it to
 * the new one. m_rates is the shared state: it backs the list row for row and is what the rates
 * are checked against. FormShow refills both, so it runs once after construction and again after a
 * replacement that returned an outcome. Database errors are caught by the callers of FormShow, not
 * inside it.
 */
#include "records/Unit_HizliKDVDegistirme.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/EditorMessages.h"
#include "records/engine/QuickVat.h"
#include "shell/Unit_Bekleyiniz.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace records {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// A message box without an icon, one OK button.
void plainMessage(const QString& text)
{
    platform::ui::Message m;
    m.text = text;
    m.kind = MsgKind::Custom;
    m.buttons = unsigned(MsgButton::Ok);
    platform::ui::showMessage(m);
}

// The hourglass for as long as the command runs, whichever way it ends.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // supplies it on every return and on an exception.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The please-wait window while the rate is replaced.
struct PleaseWait {
    PleaseWait()
    {
        // The shared window may not exist, so both ends test the pointer before using it.
        if (shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz->showAndPaint();
    }
    ~PleaseWait()
    {
        if (shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz->hide();
    }
};

}  // namespace

TForm_HizliKVDDegistirme::TForm_HizliKVDDegistirme(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_HizliKVDDegistirme"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Hızlı KDV Oranları Değişikliği"));

    RxDBGrid1 = new QTableWidget(0, 1, this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setHorizontalHeaderLabels({QStringLiteral("KDV Oranı")});
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->verticalHeader()->hide();
    RxSpinEdit2 = new QSpinBox(this);
    RxSpinEdit2->setObjectName(QStringLiteral("RxSpinEdit2"));
    RxSpinEdit1 = new QSpinBox(this);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // A spin box clamps setValue to its range, and Qt's default stops at 0 and 99. The range
    // therefore has to be set before a rate is put in; with it, 100 stays 100.
    for (QSpinBox* s : {RxSpinEdit2, RxSpinEdit1})
        s->setRange(-100, 100);
    RxSpinEdit1->setEnabled(false);
    RxSpinEdit2->installEventFilter(this);
    // The text part of a spin box is a child line edit that receives the mouse events itself. A
    // filter on the spin box alone would miss a double-click on the digits.
    RxSpinEdit2->findChild<QLineEdit*>()->installEventFilter(this);
    BitBtn2 = new QPushButton(QStringLiteral("Değiştir"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setEnabled(false);
    BitBtn1 = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Action_Cik = new QAction(this);
    Action_Cik->setObjectName(QStringLiteral("Action_Cik"));
    Action_Cik->setShortcut(Qt::Key_Escape);
    Action_Cik->setShortcutContext(Qt::WindowShortcut);
    addAction(Action_Cik);

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Eski KDV Oranı"), this), 0, 0);
    inputs->addWidget(RxSpinEdit2, 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Yeni KDV Oranı"), this), 1, 0);
    inputs->addWidget(RxSpinEdit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Mevcut KDV Oranları"), this));
    outer->addWidget(RxDBGrid1, 1);
    outer->addLayout(inputs);
    outer->addLayout(buttons);

    connect(RxDBGrid1, &QTableWidget::cellDoubleClicked, this, &TForm_HizliKVDDegistirme::RxDBGrid1DblClick);
    // valueChanged also fires for values set by code, so a double-click on a listed rate can
    // enable the inputs just as typing does. It does not fire when the value stays the same.
    connect(RxSpinEdit2, &QSpinBox::valueChanged, this, [this] { RxSpinEdit1->setEnabled(true); });
    connect(RxSpinEdit1, &QSpinBox::valueChanged, this, [this] { BitBtn2->setEnabled(true); });
    connect(BitBtn2, &QPushButton::clicked, this, &TForm_HizliKVDDegistirme::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, Action_Cik, &QAction::trigger);
    connect(Action_Cik, &QAction::triggered, this, &TForm_HizliKVDDegistirme::Action_CikExecute);
}

void TForm_HizliKVDDegistirme::FormShow()
{
    // When the read throws, the assignment does not happen, so m_rates and the grid keep their
    // former, matching contents.
    m_rates = readVatRates(data::ZELPData->ReadTransaction());
    // The rows must exist before setItem is called for them. The table owns the items and deletes
    // the ones they replace.
    RxDBGrid1->setRowCount(int(m_rates.size()));
    for (int i = 0; i < int(m_rates.size()); ++i) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, m_rates[size_t(i)]);
        RxDBGrid1->setItem(i, 0, item);
    }
    if (!m_rates.empty())
        RxDBGrid1->setCurrentCell(0, 0);
}

void TForm_HizliKVDDegistirme::RxDBGrid1DblClick()
{
    const int row = RxDBGrid1->currentRow();
    // An empty list has no current row and gives -1, which must not be used as an index into
    // m_rates.
    if (row < 0 || row >= int(m_rates.size()))
        return;
    const int rate = int(m_rates[size_t(row)]);
    // With 18 in the chosen row both inputs become 18, and the user then changes whichever
    // differs. Setting the new rate works even while its input is disabled.
    RxSpinEdit1->setValue(rate);
    RxSpinEdit2->setValue(rate);
    RxSpinEdit2->setFocus();
}

void TForm_HizliKVDDegistirme::RxSpinEdit2DblClick()
{
    // Zero is not copied; the new rate and the focus then stay as they are.
    if (RxSpinEdit2->value() == 0)
        return;
    RxSpinEdit1->setValue(RxSpinEdit2->value());
    RxSpinEdit1->setFocus();
}

bool TForm_HizliKVDDegistirme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == RxSpinEdit2 || watched == RxSpinEdit2->findChild<QLineEdit*>()))
        RxSpinEdit2DblClick();
    // The event is passed on after the copy, so the line edit still gets its own double-click
    // handling.
    return QWidget::eventFilter(watched, event);
}

void TForm_HizliKVDDegistirme::BitBtn2Click()
{
    // Declared first so that the hourglass covers the checks, the questions and the result
    // messages, up to the last return.
    WaitCursor cursor;
    const int oldRate = RxSpinEdit2->value();
    const int newRate = RxSpinEdit1->value();
    // The first pass runs unconfirmed and may answer with a question. Only a Yes leads to a second
    // pass with the confirmation set, and whatever that pass still returns is shown and ends the
    // command.
    auto check = checkVatRates(oldRate, newRate, m_rates, false);
    if (check && check->question) {
        if (platform::ui::showMessage(data::messageOf(*check)) != MsgButton::Yes)
            return;
        check = checkVatRates(oldRate, newRate, m_rates, true);
    }
    if (check) {
        platform::ui::showMessage(data::messageOf(*check));
        return;
    }
    if (!confirmYesNo(vatQuestion(oldRate, newRate)))
        return;

    data::Outcome r;
    {
        // The inner block ends the wait window's life before the outcome is reported, so it does
        // not stand beside the result messages. That is why r is declared outside.
        PleaseWait wait;
        try {
            r = replaceVatRate(data::ZELPData->IBDatabase_ZELP, oldRate, newRate);
        } catch (const platform::db::DbError& e) {
            platform::ui::showDbError(e);
            return;
        }
    }
    if (r.written()) {
        RxSpinEdit1->setValue(0);
        RxSpinEdit2->setValue(0);
        plainMessage(kVatDone);
    } else {
        if (r.check && r.status == data::Outcome::Status::Failed)
            platform::ui::showMessage(data::messageOf(*r.check));   // the database's message
        else if (r.check && !r.check->text.isEmpty())
            plainMessage(r.check->text);
        plainMessage(kVatFailed);
    }
    try {
        // The list is read again after success and failure alike, because the next check compares
        // against m_rates and must see the rates now stored.
        FormShow();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_HizliKVDDegistirme::Action_CikExecute()
{
    // Taking the focus off the spin boxes first lets a half-typed number finish its edit before
    // the window closes.
    BitBtn1->setFocus();
    close();
}

QWidget* makeHizliKVDDegistirme(const QVariantList&)
{
    auto* window = new TForm_HizliKVDDegistirme;
    try {
        // A failed first read is reported but the window is still returned, with an empty list.
        // The caller shows it, and closing it frees it.
        window->FormShow();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    return window;
}

}  // namespace records
