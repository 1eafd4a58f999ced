/*
 * Runs the cash box window, in which one receipt or payment is typed, checked and written as an
 * account movement. The unsaved entry lives in the widgets; entry() gathers them into an
 * AccountMovement on demand, and the checks, the write and the account statement command all ask
 * it. The first show event leads through FormShow to NewCashEntry, which blanks the fields and
 * reads the accounts and balances, and a successful save ends there too. m_frame holds the changed
 * mark, so handlers that alter the entry set it and NewCashEntry takes it back as its last step
 * but the focus.
 */
#include "collections/Unit_KasaIslem.h"

#include "collections/MovementInputs.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

namespace kasa_islem {
// The %s takes the record number of the movement just written, passed as text by SaveCashEntry.
const QString kKaydedildi = QStringLiteral("Kasa İşlemi Kaydedildi.\r\nİşlem Kayıt NO : %s.");
}

TForm_KasaIslem::TForm_KasaIslem(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window frees itself when it closes. makeKasaIslem hands it out without a parent, so a
    // pointer kept after closing points to nothing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_KasaIslem"));
    setWindowTitle(QStringLiteral("Kasa İşlem"));
    platform::ui::setHelpContext(this, kHelpContext);
    m_frame = new documents::EntryFrame(this);

    auto* kinds = new QGroupBox(QStringLiteral("İşlem Türü"), this);
    auto* kg = new QHBoxLayout(kinds);
    Radio_Tahsilat = new QRadioButton(QStringLiteral("Tahsilat"), kinds);
    Radio_Tediyat = new QRadioButton(QStringLiteral("Tediyat"), kinds);
    // The group keeps exactly one of the two buttons ticked once one has been chosen, which lets
    // entry() read Radio_Tahsilat alone and take "not ticked" as a payment.
    auto* group = new QButtonGroup(kinds);
    for (QRadioButton* r : {Radio_Tahsilat, Radio_Tediyat}) {
        kg->addWidget(r);
        group->addButton(r);
    }

    DateEdit_IslemTarihi = documents::entryDateEdit(this, false);
    RxDBLookupCombo = new QComboBox(this);
    RxDBLookupCombo->setObjectName(QStringLiteral("RxDBLookupCombo"));
    Edit_Meblag = makeAmountEdit(this, "Edit_Meblag");
    ST_CariBakiye = new QLabel(this);
    ST_CariBakiye->setObjectName(QStringLiteral("ST_CariBakiye"));
    ST_KasaBakiye = new QLabel(this);
    ST_KasaBakiye->setObjectName(QStringLiteral("ST_KasaBakiye"));
    using platform::ui::InputKind;
    auto* panel = new QWidget(this);
    // Fields of kind Widget are placed as they were made above. The two text boxes are created by
    // the layout and fetched by name afterwards, so the names here and in form.input must agree.
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("İşlem Tarihi :"), .name = "DateEdit_IslemTarihi", .kind = InputKind::Widget,
          .widget = DateEdit_IslemTarihi}},
        {{.caption = QStringLiteral("Cari :"), .name = "RxDBLookupCombo", .kind = InputKind::Widget,
          .widget = RxDBLookupCombo},
         {.name = "ST_CariBakiye", .kind = InputKind::Widget, .widget = ST_CariBakiye}},
        {{.caption = QStringLiteral("Meblağ :"), .name = "Edit_Meblag", .kind = InputKind::Widget,
          .widget = Edit_Meblag}},
        {{.caption = QStringLiteral("Evrak No :"), .name = "DBEdit_Evrak", .width = 16}},
        {{.caption = QStringLiteral("Açıklama :"), .name = "DBEdit_Aciklama", .width = 40, .span = 3}},
        {{.caption = QStringLiteral("Kasa Bakiye "), .name = "ST_KasaBakiye", .kind = InputKind::Widget,
          .widget = ST_KasaBakiye}},
    });
    DBEdit_Evrak = form.input<QLineEdit>(QStringLiteral("DBEdit_Evrak"));
    DBEdit_Evrak->setMaxLength(16);
    DBEdit_Aciklama = form.input<QLineEdit>(QStringLiteral("DBEdit_Aciklama"));
    DBEdit_Aciklama->setMaxLength(128);

    const auto actions = platform::ui::addCommands(this, {
        {.name = "Action_Kayit", .caption = QStringLiteral("Kaydet"), .shortcut = QKeySequence(Qt::Key_F2),
         .opener = [this] { Action_KayitExecute(); }},
        {.name = "Action_Cik", .caption = QStringLiteral("Çık"), .shortcut = QKeySequence(Qt::Key_Escape),
         .opener = [this] { CikClick(); }},
        {.name = "Action_KasaCariDokum", .caption = QStringLiteral("&Kasa Cari Hareket Döküm"),
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_K), .opener = [this] { ST_KasaBakiyeClick(); }},
        {.name = "Action_CariDokum", .caption = QStringLiteral("&Cari Harekt Döküm"),
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_C),
         .opener = [this] { openAccountStatement(cashCounterAccount(entry())); }},
    });
    // The indexes follow the order of the command list above, so a command inserted in the middle
    // shifts them. Index 1, the Escape command, is not kept.
    Action_Kayit = actions[0];
    Action_KasaCariDokum = actions[2];
    Action_CariDokum = actions[3];

    auto* islemler = new QToolButton(this);
    islemler->setText(QStringLiteral("İşlemler"));
    islemler->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(islemler);
    menu->addAction(Action_KasaCariDokum);
    menu->addAction(Action_CariDokum);
    islemler->setMenu(menu);
    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Kaydet->setObjectName(QStringLiteral("Kaydet"));
    Cik = new QPushButton(QStringLiteral("Çık"), this);
    connect(Kaydet, &QPushButton::clicked, this, [this] { Action_KayitExecute(); });
    connect(Cik, &QPushButton::clicked, this, [this] { CikClick(); });

    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(islemler);
    bar->addStretch();
    bar->addWidget(Kaydet);
    bar->addWidget(Cik);
    top->addLayout(bar);
    top->addWidget(kinds);
    top->addWidget(panel);

    m_frame->addInputs({{kInputAccount, RxDBLookupCombo}, {kInputMovementAmount, Edit_Meblag},
                        {kInputMovementDate, DateEdit_IslemTarihi}});
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({DateEdit_IslemTarihi, RxDBLookupCombo, Edit_Meblag, DBEdit_Evrak, DBEdit_Aciklama, Kaydet});
    // The account and the kind are not among these fields. entry() adds them from the combo box
    // and the radio button, and they get their own change handlers below.
    m_fields = {DateEdit_IslemTarihi, Edit_Meblag, DBEdit_Evrak, DBEdit_Aciklama};
    m_fields.watch(this, [this] { m_frame->markChanged(); });
    // activated is sent for a choice by the user and not for one set by code, so refilling the
    // list in NewCashEntry does not count as a change.
    connect(RxDBLookupCombo, &QComboBox::activated, this, [this] {
        m_frame->markChanged();
        RxDBLookupComboChange();
    });
    // One connection is enough for the pair: choosing either button toggles Radio_Tahsilat.
    // Connecting both would run the handler twice for one click.
    connect(Radio_Tahsilat, &QRadioButton::toggled, this, [this] {
        m_frame->markChanged();
        DBRadioGroup1Change();
    });
    onLabelClick(ST_KasaBakiye, [this] { ST_KasaBakiyeClick(); });
    onLabelClick(ST_CariBakiye, [this] { ST_CariBakiyeClick(); });
}

// Read from the settings at each call instead of being kept, so balances, statement and save
// follow the cash account set at that moment.
int TForm_KasaIslem::kasa() const { return data::dm().AppSettings.KasaCariRECORDNO; }

// Builds the movement anew from the window. With "Tahsilat" ticked, account 120 chosen and cash
// account 5, it calls cashMovement(true, 120, 5); collect then adds date, amount, document number
// and description.
AccountMovement TForm_KasaIslem::entry() const
{
    AccountMovement m = cashMovement(Radio_Tahsilat->isChecked(), chosenAccount(RxDBLookupCombo), kasa());
    m_fields.collect(m);
    return m;
}

// Qt sends a show event again when a hidden or minimised window comes back. The flag keeps that
// from starting a new entry over a half-typed one.
void TForm_KasaIslem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm_KasaIslem::FormShow()
{
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    NewCashEntry();
}

void TForm_KasaIslem::NewCashEntry()
{
    {
        // Ticking the button would otherwise run the toggled handler and mark the window as
        // changed. The braces end the blocking here, so later clicks are noticed again.
        const QSignalBlocker a(Radio_Tahsilat), b(Radio_Tediyat);
        Radio_Tediyat->setChecked(true);
    }
    m_fields.show({});
    // No account is chosen in a new entry; RxDBLookupComboChange enables the command once there is
    // one.
    Action_CariDokum->setEnabled(false);
    documents::EntryFrame::guarded([this] {
        fillAccountChoice(RxDBLookupCombo, readGeneralAccounts(data::reader()), kasa());
        showAccountBalance(ST_CariBakiye, 0);
        showAccountBalance(ST_KasaBakiye, kasa());
    });
    // Comes after the fields and the list are refilled, because watched fields may have set the
    // changed mark while being blanked.
    m_frame->setChanged(false);
    DateEdit_IslemTarihi->setFocus();
}

void TForm_KasaIslem::DBRadioGroup1Change()
{
    // The account chosen stays; it moves to the other side.
}

// The enabled state of Action_CariDokum records whether an account is chosen, and
// ST_CariBakiyeClick relies on it. Account 42 turns it on, 0 turns it off, and this happens even
// if the balance could not be read.
void TForm_KasaIslem::RxDBLookupComboChange()
{
    const int account = chosenAccount(RxDBLookupCombo);
    documents::EntryFrame::guarded([&] { showAccountBalance(ST_CariBakiye, account); });
    Action_CariDokum->setEnabled(account > 0);
}

void TForm_KasaIslem::ST_KasaBakiyeClick() { openAccountStatement(kasa()); }

void TForm_KasaIslem::ST_CariBakiyeClick()
{
    if (Action_CariDokum->isEnabled())
        openAccountStatement(chosenAccount(RxDBLookupCombo));
}

// Reads both balances again for the cash account and the account now chosen; the typed fields and
// the changed mark stay as they are.
void TForm_KasaIslem::CariIslemTablesRefresh()
{
    documents::EntryFrame::guarded([this] {
        showAccountBalance(ST_KasaBakiye, kasa());
        showAccountBalance(ST_CariBakiye, chosenAccount(RxDBLookupCombo));
    });
}

void TForm_KasaIslem::Action_KayitExecute() { SaveCashEntry(); }

// Hands the frame the steps of a save. The checks and the write each call entry(), so both work
// from the widgets and no copy has to be kept in step.
void TForm_KasaIslem::SaveCashEntry()
{
    m_frame->save({
        .ready = [this] {
            // Taking the focus out of the field being edited lets it finish its value before
            // entry() reads it.
            Kaydet->setFocus();
            return true;
        },
        .checks = [this] { return cashEntryChecks(entry()); },
        .write = [this] {
            const auto& s = data::dm().AppSettings;
            return insertAccountMovement(data::dm().IBDatabase_ZELP, entry(), {data::CurrentUser, s.Sube, kasa()});
        },
        .written = [this](const data::Outcome& written) {
            platform::ui::messageDlg(platform::text::Format(kasa_islem::kKaydedildi, {QString::number(written.key)}),
                                     platform::ui::MsgKind::Information, unsigned(platform::ui::MsgButton::Ok));
            // A new entry begins only from this step, so a refused or failed save leaves what was
            // typed in place for another try.
            NewCashEntry();
        },
    });
}

void TForm_KasaIslem::CikClick() { close(); }

QWidget* makeKasaIslem(const QVariantList&)
{
    return new TForm_KasaIslem;
}

}  // namespace collections
