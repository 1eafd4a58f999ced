/*
 * Enters a new deposit or withdrawal for a bank and shows that bank's balance meanwhile. Choosing
 * a bank looks up its current account into m_bankAccount, which the balance labels, the account
 * statement and the saved movement all work from; the two cheque lists take the bank's own record
 * number instead. entry() builds the movement from the inputs, once for the checks and again for
 * the write. The bank commands stay disabled until a bank is chosen, and a successful save closes
 * the window.
 */
#include "collections/Unit_BankaIslemleri.h"

#include "collections/MovementInputs.h"
#include "documents/engine/BalanceText.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/MusteriSearch.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace collections {

namespace banka_islemleri {

// A double click on a balance figure.
class DoubleClick : public QObject {
public:
    // QLabel has no double click signal, so the click is caught by an event filter. The parent
    // passed in is the label itself, which makes the filter live exactly as long as the label it
    // watches.
    DoubleClick(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_run();
            // Returning true ends the handling of the double click here; other events go on to the
            // label.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_run;
};

// Works on a copy of the label's palette and changes just the text role, so its other colours stay
// as they were.
void colour(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

}  // namespace banka_islemleri

// buildInputs and buildCommands have to run before wireInputs, which puts widgets from both into
// the Enter order, and before the bar is filled, since Bt_Kaydet and Bt_Cik are created in
// buildCommands.
TForm_BankaIslemleri::TForm_BankaIslemleri(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_BankaIslemleri"));
    setWindowTitle(QStringLiteral("Banka İşlemleri"));
    m_frame = new documents::EntryFrame(this);

    QWidget* panel = buildInputs();
    QToolButton* islemler = buildCommands();
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(islemler);
    bar->addStretch();
    bar->addWidget(Bt_Kaydet);
    bar->addWidget(Bt_Cik);
    top->addLayout(bar);
    top->addWidget(panel);
    wireInputs();
}

// The bank, the movement's kind, date, account, amount, document and
// description, laid out from their descriptions.
QWidget* TForm_BankaIslemleri::buildInputs()
{
    RxDBLookupCombo2 = new QComboBox(this);
    RxDBLookupCombo2->setObjectName(QStringLiteral("RxDBLookupCombo2"));
    auto* kinds = new QGroupBox(this);
    auto* kg = new QHBoxLayout(kinds);
    Radio_ParaYatirma = new QRadioButton(QStringLiteral("Para Yatırma"), kinds);
    Radio_ParaCekme = new QRadioButton(QStringLiteral("Para Çekme"), kinds);
    auto* group = new QButtonGroup(kinds);
    for (QRadioButton* r : {Radio_ParaYatirma, Radio_ParaCekme}) {
        kg->addWidget(r);
        group->addButton(r);
    }
    // One of the pair has to be checked from the start, because entry() looks at Radio_ParaYatirma
    // alone and takes unchecked to mean a withdrawal.
    Radio_ParaYatirma->setChecked(true);
    DateEdit_IslemTarihi = documents::entryDateEdit(this, false);
    RxDBLookupCombo1 = new QComboBox(this);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    Edit_Meblag = makeAmountEdit(this, "Edit_Meblag");
    ST_Borc = new QLabel(this);
    ST_Alacak = new QLabel(this);
    ST_Mevduat = new QLabel(this);
    using platform::ui::InputKind;
    auto* panel = new QWidget(this);
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Banka :"), .name = "RxDBLookupCombo2", .kind = InputKind::Widget, .span = 3,
          .widget = RxDBLookupCombo2}},
        {{.caption = QStringLiteral("Borç :"), .name = "ST_Borc", .kind = InputKind::Widget, .widget = ST_Borc},
         {.caption = QStringLiteral("Alacak :"), .name = "ST_Alacak", .kind = InputKind::Widget, .widget = ST_Alacak},
         {.caption = QStringLiteral("Bakiye :"), .name = "ST_Mevduat", .kind = InputKind::Widget,
          .widget = ST_Mevduat}},
        {{.name = "IslemTuru", .kind = InputKind::Widget, .span = 3, .widget = kinds}},
        {{.caption = QStringLiteral("İşlem Tarihi :"), .name = "DateEdit_IslemTarihi", .kind = InputKind::Widget,
          .widget = DateEdit_IslemTarihi}},
        {{.caption = QStringLiteral("Cari :"), .name = "RxDBLookupCombo1", .kind = InputKind::Widget, .span = 3,
          .widget = RxDBLookupCombo1}},
        {{.caption = QStringLiteral("Meblag :"), .name = "Edit_Meblag", .kind = InputKind::Widget,
          .widget = Edit_Meblag}},
        {{.caption = QStringLiteral("Evrak no :"), .name = "DBEdit_Evrak", .width = 16}},
        {{.caption = QStringLiteral("Açıklama :"), .name = "DBEdit_Aciklama", .width = 40, .span = 3}},
    });
    // The layout has created these two inputs from their descriptions, so they are looked up by
    // the names given there.
    DBEdit_Evrak = form.input<QLineEdit>(QStringLiteral("DBEdit_Evrak"));
    DBEdit_Evrak->setMaxLength(16);
    DBEdit_Aciklama = form.input<QLineEdit>(QStringLiteral("DBEdit_Aciklama"));
    DBEdit_Aciklama->setMaxLength(128);
    return panel;
}

// Save, close and the bank's lists, with the button bar that carries them.
QToolButton* TForm_BankaIslemleri::buildCommands()
{
    const auto actions = platform::ui::addCommands(this, {
        {.name = "Action_Kaydet", .caption = QStringLiteral("Kaydet"), .shortcut = QKeySequence(Qt::Key_F2),
         .opener = [this] { Bt_KaydetClick(); }},
        {.name = "Action_Cik", .caption = QStringLiteral("Çık"), .shortcut = QKeySequence(Qt::Key_Escape),
         .opener = [this] { Action_CikExecute(); }},
        {.name = "Action_MevduatHareket", .caption = QStringLiteral("Mevduat Hareket"),
         .opener = [this] { ST_MevduatDblClick(); }},
        {.name = "Action_BankaVerilenCekler", .caption = QStringLiteral("Banka Verilen Çekler"),
         .opener = [this] { BankaVerilenekler1Click(); }},
        {.name = "Action_BankadaCiroluCekler", .caption = QStringLiteral("Bankada Cirolu Çekler"),
         .opener = [this] { BankadaCiroluekler1Click(); }},
    });
    // The positions follow the order of the list above: save is 0, close is 1 and the three bank
    // commands are 2 to 4. A command inserted before them shifts these numbers.
    Action_MevduatHareket = actions[2];
    Action_BankaVerilenCekler = actions[3];
    Action_BankadaCiroluCekler = actions[4];
    auto* islemler = new QToolButton(this);
    islemler->setText(QStringLiteral("İşlemler"));
    // The button has no action of its own; pressing it opens the menu at once.
    islemler->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(islemler);
    for (QAction* a : {Action_MevduatHareket, Action_BankaVerilenCekler, Action_BankadaCiroluCekler})
        menu->addAction(a);
    // setMenu does not take ownership, which is why the menu was created with the button as its
    // parent.
    islemler->setMenu(menu);
    Bt_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Bt_Kaydet->setObjectName(QStringLiteral("Bt_Kaydet"));
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    connect(Bt_Kaydet, &QPushButton::clicked, this, [this] { Bt_KaydetClick(); });
    connect(Bt_Cik, &QPushButton::clicked, this, [this] { Action_CikExecute(); });

    return islemler;
}

// The frame's inputs, the Enter order, and what a choice or a double click does.
void TForm_BankaIslemleri::wireInputs()
{
    m_frame->addInputs({{kInputBank, RxDBLookupCombo2},
                        {kInputAccount, RxDBLookupCombo1},
                        {kInputMovementAmount, Edit_Meblag},
                        {kInputMovementDate, DateEdit_IslemTarihi}});
    m_keys = new platform::ui::FormKeys(this);
    // The Enter order visits the deposit button but not the withdrawal one, and it ends on the
    // save button.
    m_keys->setEnterOrder({RxDBLookupCombo2, Radio_ParaYatirma, DateEdit_IslemTarihi, RxDBLookupCombo1, Edit_Meblag, DBEdit_Evrak,
                           DBEdit_Aciklama, Bt_Kaydet});

    // Assigned before watch(), which follows the edits of these same four inputs.
    m_fields = {DateEdit_IslemTarihi, Edit_Meblag, DBEdit_Evrak, DBEdit_Aciklama};
    m_fields.watch(this, [this] { m_frame->markChanged(); });
    // Choosing a bank or an account runs the same step.
    for (QComboBox* c : {RxDBLookupCombo2, RxDBLookupCombo1})
        connect(c, &QComboBox::activated, this, [this] {
            // The activated signal comes from a choice by the user, not from setCurrentIndex, so
            // filling the boxes in FormShow does not get here and does not mark the entry as
            // changed.
            m_frame->markChanged();
            RxDBLookupCombo2Change();
            Radio_ParaYatirma->setFocus();
        });
    for (QLabel* figure : {ST_Borc, ST_Alacak, ST_Mevduat})
        figure->installEventFilter(new banka_islemleri::DoubleClick(figure, [this] { ST_MevduatDblClick(); }));
    // Enter in the bank choice reads the bank as a choice does.
    connect(m_keys, &platform::ui::FormKeys::inputLeft, this, [this](QWidget* input) {
        if (input == RxDBLookupCombo2)
            RxDBLookupCombo2Change();
    });
}

// Gives 0 when no bank is selected. Callers test for a value above 0, so the empty choice needs no
// special case of its own.
int TForm_BankaIslemleri::chosenBank() const
{
    return RxDBLookupCombo2->currentIndex() < 0 ? 0 : RxDBLookupCombo2->currentData().toInt();
}

// The bank's side is m_bankAccount, the account looked up for the bank, and not the bank's record
// number. If bank 3 has current account 120, the cash box is account 5 and no account is chosen, a
// deposit becomes bankMovement(true, 120, 5). With no bank chosen the bank side is 0, and it is
// left to bankEntryChecks to judge that.
AccountMovement TForm_BankaIslemleri::entry() const
{
    // The other side is the account shown; without one, the cash box.
    int other = chosenAccount(RxDBLookupCombo1);
    if (other <= 0)
        other = data::dm().AppSettings.KasaCariRECORDNO;
    AccountMovement m = bankMovement(Radio_ParaYatirma->isChecked(), m_bankAccount, other);
    m_fields.collect(m);
    return m;
}

void TForm_BankaIslemleri::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        // Set before FormShow, so that showing the window again does not clear a half-typed entry.
        m_shown = true;
        FormShow();
    }
}

// Reads the balance again whenever the window becomes active, so movements booked elsewhere in the
// meantime appear. Before the first show there is nothing to refresh, which m_shown tells. The
// event still goes on to QWidget.
bool TForm_BankaIslemleri::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_shown)
        FormActivate();
    return QWidget::event(event);
}

void TForm_BankaIslemleri::FormShow()
{
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    documents::EntryFrame::guarded([this] {
        // Keeps the bank box silent while it is refilled. The blocker releases it at the end of
        // the lambda, also when a read throws.
        const QSignalBlocker quiet(RxDBLookupCombo2);
        RxDBLookupCombo2->clear();
        for (const BankChoice& b : readBanks(data::reader()))
            RxDBLookupCombo2->addItem(b.adi, b.recordNo);
        // Adding the first item to an empty combo box makes it current, so the selection is taken
        // back. The user has to choose a bank deliberately, as the movement is booked on its
        // account.
        RxDBLookupCombo2->setCurrentIndex(-1);
        fillAccountChoice(RxDBLookupCombo1, readGeneralAccounts(data::reader()));
        // The first account by name until the user chooses.
        if (RxDBLookupCombo1->count() > 0)
            RxDBLookupCombo1->setCurrentIndex(0);
    });
    // An empty movement puts the four entry fields into their starting state.
    m_fields.show({});
    // Without a bank these commands have nothing to open; RxDBLookupCombo2Change enables them.
    for (QAction* a : {Action_MevduatHareket, Action_BankaVerilenCekler, Action_BankadaCiroluCekler})
        a->setEnabled(false);
    // Comes after all the filling, which may have marked the frame as changed.
    m_frame->setChanged(false);
    RxDBLookupCombo2->setFocus();
}

void TForm_BankaIslemleri::FormActivate() { ShowBankBalance(); }

// The account has to be looked up first, because ShowBankBalance reads the figures of
// m_bankAccount. With no bank chosen the account becomes 0, the commands are disabled and the
// balance labels are cleared.
void TForm_BankaIslemleri::RxDBLookupCombo2Change()
{
    const int bank = chosenBank();
    documents::EntryFrame::guarded([&] { m_bankAccount = bank > 0 ? readBankCurrentAccount(data::reader(), bank) : 0; });
    for (QAction* a : {Action_MevduatHareket, Action_BankaVerilenCekler, Action_BankadaCiroluCekler})
        a->setEnabled(bank > 0);
    ShowBankBalance();
}

// Shows both totals and their difference without a sign; prefix and colour tell the side. With
// 1000 in borc and 1250 in alacak the balance is 250 with "(A) " before it, in red. The other way
// round it is 250 without the prefix, in blue.
void TForm_BankaIslemleri::ShowBankBalance()
{
    if (m_bankAccount <= 0) {
        for (QLabel* l : {ST_Borc, ST_Alacak, ST_Mevduat})
            l->clear();
        return;
    }
    documents::EntryFrame::guarded([this] {
        const documents::AccountFigures f = documents::readAccountFigures(data::reader(), m_bankAccount);
        const auto amount = [](double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); };
        ST_Borc->setText(amount(f.borc));
        ST_Alacak->setText(amount(f.alacak));
        const bool credit = platform::text::compareCents(f.borc, f.alacak) < 0;
        // Totals that are equal to the cent show as exactly zero, so a tiny floating-point
        // remainder between two sums never reaches the label.
        const double bakiye = platform::text::compareCents(f.borc, f.alacak) == 0 ? 0.0 : std::fabs(f.balance());
        ST_Mevduat->setText((credit ? QStringLiteral("(A) ") : QString()) + amount(bakiye));
        banka_islemleri::colour(ST_Mevduat, credit ? Qt::red : Qt::blue);
    });
}

// The double click can arrive before a bank is chosen, unlike the menu command, which is disabled
// until then. The statement is opened for the bank's current account.
void TForm_BankaIslemleri::ST_MevduatDblClick()
{
    if (chosenBank() > 0)
        openAccountStatement(m_bankAccount);
}

void TForm_BankaIslemleri::BankaVerilenekler1Click()
{
    const int bank = chosenBank();
    if (bank <= 0)
        return;
    // The main form is asked for with the same bank number that the list then opens for. When none
    // is returned, nothing opens.
    if (shell::TMainForm* main = documents::mainFormFor(shell::OpenerId::ShowBankaCekListesi, {bank}))
        main->ShowBankaCekListesi(bank);
}

// Follows the same path as the list of given cheques, under its own opener id and with the bank's
// record number.
void TForm_BankaIslemleri::BankadaCiroluekler1Click()
{
    const int bank = chosenBank();
    if (bank <= 0)
        return;
    if (shell::TMainForm* main = documents::mainFormFor(shell::OpenerId::ShowBankaCiroluCekListesi, {bank}))
        main->ShowBankaCiroluCekListesi(bank);
}

void TForm_BankaIslemleri::Bt_KaydetClick()
{
    m_frame->save({
        .ready = [this] {
            // F2 can arrive while an input is still being typed in. Moving the focus lets that
            // input finish before entry() reads the values.
            Bt_Kaydet->setFocus();
            return true;
        },
        .checks = [this] { return bankEntryChecks(entry()); },
        .write = [this] {
            const auto& s = data::dm().AppSettings;
            // Builds the movement anew from the inputs and m_bankAccount. The user, the branch and
            // the cash account travel beside it, taken from the current settings.
            return insertAccountMovement(data::dm().IBDatabase_ZELP, entry(),
                                         {data::CurrentUser, s.Sube, s.KasaCariRECORDNO});
        },
        .written = [this](const data::Outcome&) {
            platform::ui::messageDlg(kBankaKayitYapildi, platform::ui::MsgKind::Confirmation,
                                     unsigned(platform::ui::MsgButton::Ok));
            // Each opening of the window books one movement. The inputs may still count as
            // changed, hence the close that does not ask.
            m_frame->closeWithoutAsking();
        },
    });
}

void TForm_BankaIslemleri::Action_CikExecute() { close(); }

// Takes no arguments, as the bank is chosen in the window. The window has no parent and deletes
// itself on close.
QWidget* makeBankaIslemleri(const QVariantList&) { return new TForm_BankaIslemleri; }

}  // namespace collections
