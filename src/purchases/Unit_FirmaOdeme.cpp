/*
 * Enters a payment to a supplier in cash, by cheque, by note or by transfer, or a payment to a
 * payee typed in freely. On first show the lists are loaded, then the payee mode is applied, which
 * in turn sets the fields for the kind of payment. Choosing a supplier, bank or due date reads the
 * matching figures; m_firma and m_firmaCari hold the supplier that was read and are what gets
 * saved, not the picker's own value. Saving takes a snapshot of the controls for the checks and
 * another for the write, then resets the form for the next payment.
 */
#include "purchases/Unit_FirmaOdeme.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "documents/ui/BalanceBox.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"
#include "purchases/engine/EntryReads.h"
#include "purchases/engine/PurchaseSave.h"
#include "shell/Openers.h"
#include "shell/Unit_AciklamaHatirlat.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace purchases {

namespace firma_odeme {

const QString kFirmaBaslik = QStringLiteral("Firma Cari Ödeme İşlemi ");
const QString kMuhtelifBaslik = QStringLiteral("Muftelif Firmaya Çek / Senet Verme İşlemi ");

QLabel* figure(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 110);
}

// Two decimals with grouped thousands: 1234.5 keeps both decimals, its last one a zero.
QString amountText(double v)
{
    return platform::text::Format(QStringLiteral("%0.2n"), {v});
}

// A label paints no background of its own unless autoFillBackground is on; without it the white
// text would stand on the window's colour.
void paint(QLabel* label, const QColor& back)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
}

}  // namespace firma_odeme


// The Qt::Window flag makes this a window of its own even when a parent is given. The handlers
// connected here run later, on user action, so the form is first filled by FormShow and not by the
// constructor.
TForm_FirmaOdeme::TForm_FirmaOdeme(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the object, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_FirmaOdeme"));
    setWindowTitle(QStringLiteral("Firma Ödeme İşlemi"));
    m_frame = new documents::EntryFrame(this);
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);

    CheckBox_Muhtelif = new QCheckBox(QStringLiteral("&Muhtelif Firmaya Çek/Senet Verme"), this);
    CheckBox_Muhtelif->setObjectName(QStringLiteral("CheckBox_Muhtelif"));
    // Without this option the box cannot be ticked, and the form stays with payments to listed
    // suppliers.
    CheckBox_Muhtelif->setEnabled(data::dm().Options.flag(QStringLiteral("FIRMA_ODEME_MUH")));

    GroupBox_Odeme = new QGroupBox(firma_odeme::kFirmaBaslik, this);
    ComboBox_Firma = new QComboBox(GroupBox_Odeme);
    platform::ui::searchInTurkish(ComboBox_Firma);
    ComboBox_Firma->setObjectName(QStringLiteral("ComboBox_Firma"));
    Label_Kime = new QLabel(QStringLiteral("Kime Verildiği :"), GroupBox_Odeme);
    Edit_Kime = new QLineEdit(GroupBox_Odeme);
    Edit_Kime->setObjectName(QStringLiteral("Edit_Kime"));
    Edit_Kime->setMaxLength(16);   // VERILENYER: the payee is stored whole
    Label_Kime->setBuddy(Edit_Kime);
    // The address lies on further lines rather than widen the window.
    ST_Adres = platform::ui::cardTextLabel(GroupBox_Odeme);
    ST_Adres->setObjectName(QStringLiteral("ST_Adres"));
    ST_Adres->setFrameShape(QFrame::Panel);
    ST_Adres->setFrameShadow(QFrame::Sunken);
    ST_Ilce = firma_odeme::figure(GroupBox_Odeme, "ST_Ilce");
    ST_Sehir = firma_odeme::figure(GroupBox_Odeme, "ST_Sehir");
    ST_Telefon = firma_odeme::figure(GroupBox_Odeme, "ST_Telefon");
    ST_Cep = firma_odeme::figure(GroupBox_Odeme, "ST_Cep");
    ST_Borc = firma_odeme::figure(GroupBox_Odeme, "ST_Borc");
    ST_Alacak = firma_odeme::figure(GroupBox_Odeme, "ST_Alacak");
    ST_Bakiye = firma_odeme::figure(GroupBox_Odeme, "ST_Bakiye");

    auto* kinds = new QWidget(GroupBox_Odeme);
    auto* kl = new QHBoxLayout(kinds);
    kl->setContentsMargins(0, 0, 0, 0);
    Radio_Nakit = new QRadioButton(QStringLiteral("Nakit"), kinds);
    Radio_Cek = new QRadioButton(QStringLiteral("Çek"), kinds);
    Radio_Senet = new QRadioButton(QStringLiteral("Senet"), kinds);
    Radio_Havale = new QRadioButton(QStringLiteral("Havale EFT"), kinds);
    auto* group = new QButtonGroup(kinds);
    for (QRadioButton* r : {Radio_Nakit, Radio_Cek, Radio_Senet, Radio_Havale}) {
        kl->addWidget(r);
        group->addButton(r);
        // clicked comes from the user and not from setChecked, so code that checks a button has to
        // call KindClick itself, as eventFilter and MuhtelifClick do.
        connect(r, &QRadioButton::clicked, this, [this] {
            m_frame->markChanged();
            KindClick();
        });
    }
    Radio_Nakit->setObjectName(QStringLiteral("Radio_Nakit"));
    Radio_Cek->setObjectName(QStringLiteral("Radio_Cek"));
    Radio_Senet->setObjectName(QStringLiteral("Radio_Senet"));
    Radio_Havale->setObjectName(QStringLiteral("Radio_Havale"));

    DateEdit_IslemTarihi = documents::entryDateEdit(GroupBox_Odeme, true);
    DateEdit_IslemTarihi->setObjectName(QStringLiteral("DateEdit_IslemTarihi"));
    DateEdit_Vade = documents::entryDateEdit(GroupBox_Odeme, true);
    DateEdit_Vade->setObjectName(QStringLiteral("DateEdit_Vade"));
    ComboBox_Banka = new QComboBox(GroupBox_Odeme);
    ComboBox_Banka->setObjectName(QStringLiteral("ComboBox_Banka"));
    ComboBox_Hesap = new QComboBox(GroupBox_Odeme);
    ComboBox_Hesap->setObjectName(QStringLiteral("ComboBox_Hesap"));
    Label_Kasa = new QLabel(QStringLiteral("Cari Adı :"), GroupBox_Odeme);
    ComboBox_Kasa = new QComboBox(GroupBox_Odeme);
    ComboBox_Kasa->setObjectName(QStringLiteral("ComboBox_Kasa"));
    // The cash-account picker starts hidden: a double click on the amount shows it.
    Label_Kasa->hide();
    ComboBox_Kasa->hide();
    // The transfer's account picker takes the bank picker's place.
    auto* bankOrAccount = new QWidget(GroupBox_Odeme);
    // Both pickers sit in this one row; KindClick shows one and hides the other.
    auto* bankRow = new QHBoxLayout(bankOrAccount);
    bankRow->setContentsMargins(0, 0, 0, 0);
    bankRow->addWidget(ComboBox_Banka, 1);
    bankRow->addWidget(ComboBox_Hesap, 1);
    Edit_Meblag = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, GroupBox_Odeme);
    Edit_Meblag->setObjectName(QStringLiteral("Edit_Meblag"));
    Edit_Meblag->setPlusFactor(1000);
    ST_ToplamOdeme = firma_odeme::figure(GroupBox_Odeme, "ST_ToplamOdeme");

    using platform::ui::InputKind;
    // Entries with a widget place a control made above; Edit_EvrakNo and Edit_Aciklama have none,
    // so the layout makes them and they are fetched by name below. MuhtelifClick finds the firm's
    // caption by the name "Label_Firma", so a renaming has to be done in both places.
    const platform::ui::FormLayout form(GroupBox_Odeme, {
        {{.caption = QStringLiteral("Firma Adı :"), .name = "ComboBox_Firma", .kind = InputKind::Widget,
          .span = 3, .widget = ComboBox_Firma, .captionName = "Label_Firma"}},
        {{.name = "Label_Kime", .kind = InputKind::Widget, .widget = Label_Kime},
         {.name = "Edit_Kime", .kind = InputKind::Widget, .span = 3, .widget = Edit_Kime}},
        {{.caption = QStringLiteral("Adres :"), .name = "ST_Adres", .kind = InputKind::Widget, .span = 3,
          .widget = ST_Adres}},
        {{.caption = QStringLiteral("İlçe :"), .name = "ST_Ilce", .kind = InputKind::Widget, .widget = ST_Ilce},
         {.caption = QStringLiteral("Şehir :"), .name = "ST_Sehir", .kind = InputKind::Widget, .widget = ST_Sehir}},
        {{.caption = QStringLiteral("Telefon :"), .name = "ST_Telefon", .kind = InputKind::Widget,
          .widget = ST_Telefon},
         {.caption = QStringLiteral("Cep :"), .name = "ST_Cep", .kind = InputKind::Widget, .widget = ST_Cep}},
        {{.caption = QStringLiteral("Borç :"), .name = "ST_Borc", .kind = InputKind::Widget, .widget = ST_Borc},
         {.caption = QStringLiteral("Alacak :"), .name = "ST_Alacak", .kind = InputKind::Widget,
          .widget = ST_Alacak}},
        {{.caption = QStringLiteral("Bakiye :"), .name = "ST_Bakiye", .kind = InputKind::Widget,
          .widget = ST_Bakiye}},
        {{.caption = QStringLiteral("Ödeme Türü :"), .name = "Kinds", .kind = InputKind::Widget, .span = 3,
          .widget = kinds}},
        {{.caption = QStringLiteral("İşlem Tarihi :"), .name = "DateEdit_IslemTarihi", .kind = InputKind::Widget,
          .widget = DateEdit_IslemTarihi},
         {.caption = QStringLiteral("Vade Tarihi :"), .name = "DateEdit_Vade", .kind = InputKind::Widget,
          .widget = DateEdit_Vade}},
        {{.caption = QStringLiteral("Banka :"), .name = "BankOrAccount", .kind = InputKind::Widget,
          .widget = bankOrAccount}},
        {{.caption = QStringLiteral("Meblağ :"), .name = "Edit_Meblag", .kind = InputKind::Widget,
          .widget = Edit_Meblag},
         {.name = "Label_Kasa", .kind = InputKind::Widget, .widget = Label_Kasa},
         {.name = "ComboBox_Kasa", .kind = InputKind::Widget, .widget = ComboBox_Kasa}},
        {{.caption = QStringLiteral("Evrak No :"), .name = "Edit_EvrakNo", .width = 16}},
        {{.caption = QStringLiteral("Açıklama :"), .name = "Edit_Aciklama", .width = 36, .span = 3}},
        {{.caption = QStringLiteral("Toplam Ödeme : "), .name = "ST_ToplamOdeme", .kind = InputKind::Widget,
          .widget = ST_ToplamOdeme}},
    });
    // Looked up by the name given in the layout, which must stay the same in both places.
    Edit_EvrakNo = form.input<QLineEdit>(QStringLiteral("Edit_EvrakNo"));
    Edit_EvrakNo->setMaxLength(16);
    Edit_Aciklama = form.input<QLineEdit>(QStringLiteral("Edit_Aciklama"));
    Edit_Aciklama->setMaxLength(36);

    // The returned actions are picked by position further down: 0 is save, 1 is exit, 2 the first
    // menu command. An entry inserted in the middle shifts the ones after it.
    const auto actions = platform::ui::addCommands(this, {
        {.name = "Action_Kaydet", .caption = QStringLiteral("Kaydet"), .shortcut = QKeySequence(Qt::Key_F2),
         .opener = [this] { SavePayment(); }},
        {.name = "Action_Cik", .caption = QStringLiteral("Çık"), .shortcut = QKeySequence(Qt::Key_Escape),
         .opener = [this] { close(); }},
        {.name = "Action_FirmaDetay", .caption = QStringLiteral("Firma Detay"), .opener = [this] {
             shell::open(shell::OpenerId::ShowFirmaDetay, {m_firma});
             // Reads the card and account once more after the call, so the address and figures on
             // the form follow the stored ones.
             FirmaChange();
         }},
        {.name = "Action_FirmaCariDokum", .caption = QStringLiteral("Firma Cari Döküm"), .opener = [this] {
             // The statement wants the account number, m_firmaCari, where the supplier's card
             // wants m_firma; the two are not interchangeable.
             shell::open(shell::OpenerId::ShowFirmaMutabakat, {m_firmaCari});
             FirmaChange();
         }},
        {.name = "Action_BankaDetay", .caption = QStringLiteral("Banka Detay"), .opener = [this] {
             // Without a chosen bank this is 0, though KindClick and BankaChange enable the
             // command only with a bank.
             const int bank = ComboBox_Banka->currentData().toInt();
             shell::open(shell::OpenerId::ShowBankaDetay, {bank});
         }},
        {.name = "Action_BankaCekDokum", .caption = QStringLiteral("Banka Çek Döküm"), .opener = [this] {
             const int bank = ComboBox_Banka->currentData().toInt();
             shell::open(shell::OpenerId::ShowBankaCekListesi, {bank});
         }},
        {.name = "Action_YillikOdeme", .caption = QStringLiteral("Yıllık Ödeme Dökümü"), .opener = [this] {
             const QDate due = documents::entryDateValue(DateEdit_Vade);
             // An invalid QTime with a valid date means midnight, so the due date goes out as the
             // start of that day. Without a due date the present moment is used.
             const QDateTime at = due.isValid() ? QDateTime(due, QTime()) : QDateTime::currentDateTime();
             shell::open(shell::OpenerId::ShowYillikOdemelerDokumu, {at});
         }},
        {.name = "Action_AylikOdeme", .caption = QStringLiteral("Aylık Ödeme Döküm"),
         .opener = [this] { openMonthCalendar(); }},
        {.name = "Action_GunlukOdeme", .caption = QStringLiteral("Günlük Ödeme Döküm"), .opener = [this] {
             QDate due = documents::entryDateValue(DateEdit_Vade);
             if (!due.isValid()) {
                 // The beep tells that no due date was entered and today's payments are shown
                 // instead.
                 QApplication::beep();
                 due = QDate::currentDate();
             }
             // The same day is passed as start and end, which limits the list to that one day.
             shell::open(shell::OpenerId::ShowGunlukOdemeler, {due, due});
         }},
    });
    // Positions in the command list above; save and exit at 0 and 1 are not kept, because nothing
    // here switches them.
    Action_FirmaDetay = actions[2];
    Action_FirmaCariDokum = actions[3];
    Action_BankaDetay = actions[4];
    Action_BankaCekDokum = actions[5];
    Action_YillikOdeme = actions[6];
    Action_AylikOdeme = actions[7];
    Action_GunlukOdeme = actions[8];

    QToolButton* islemler = documents::makeCommandsButton(this);
    islemler->setText(QStringLiteral("İşlemler"));
    auto* menu = new QMenu(islemler);
    // Save and exit are left out of the menu, as they have buttons of their own.
    for (QAction* a : {Action_FirmaDetay, Action_FirmaCariDokum, Action_BankaDetay, Action_BankaCekDokum,
                       Action_YillikOdeme, Action_AylikOdeme, Action_GunlukOdeme})
        menu->addAction(a);
    islemler->setMenu(menu);
    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Kaydet->setObjectName(QStringLiteral("Kaydet"));
    Cik = new QPushButton(QStringLiteral("Çık"), this);
    Cik->setObjectName(QStringLiteral("Cik"));
    // Button and F2 both end in SavePayment, so checks and reset are the same by either way.
    connect(Kaydet, &QPushButton::clicked, this, [this] { SavePayment(); });
    connect(Cik, &QPushButton::clicked, this, [this] { close(); });

    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(CheckBox_Muhtelif);
    bar->addStretch();
    bar->addWidget(islemler);
    bar->addWidget(Kaydet);
    bar->addWidget(Cik);
    top->addLayout(bar);
    top->addWidget(GroupBox_Odeme);

    // Ties each input id to its control for the frame. The cash-account picker and the note have
    // no id, so a new check on one of them needs an entry here first.
    m_frame->addInputs({{kInputPayFirma, ComboBox_Firma},
                        {kInputPayee, Edit_Kime},
                        {kInputPayDate, DateEdit_IslemTarihi},
                        {kInputPayDue, DateEdit_Vade},
                        {kInputPayBank, ComboBox_Banka},
                        {kInputPayAccount, ComboBox_Hesap},
                        {kInputPayAmount, Edit_Meblag},
                        {kInputPayEvrak, Edit_EvrakNo}});
    m_keys = new platform::ui::FormKeys(this);
    // The order in which Enter walks the fields. Firm, payee and the kind buttons have Enter rules
    // of their own in eventFilter.
    m_keys->setEnterOrder({ComboBox_Firma, Edit_Kime, DateEdit_IslemTarihi, DateEdit_Vade, ComboBox_Banka,
                           ComboBox_Hesap, Edit_Meblag, ComboBox_Kasa, Edit_EvrakNo, Edit_Aciklama, Kaydet});
    m_keys->setDigitsOnly(Edit_EvrakNo);

    // Reacts to the user's click alone; FormShow calls MuhtelifClick directly to apply the state
    // the box already has.
    connect(CheckBox_Muhtelif, &QCheckBox::clicked, this, [this] { MuhtelifClick(); });
    // activated is sent for a choice by the user, not when loadChoices refills the list. It also
    // comes when the same firm is picked again, which reads its figures afresh.
    connect(ComboBox_Firma, &QComboBox::activated, this, [this] {
        m_frame->markChanged();
        FirmaChange();
    });
    connect(ComboBox_Banka, &QComboBox::activated, this, [this] {
        m_frame->markChanged();
        BankaChange();
    });
    // Unlike the signals above, dateChanged also follows a setDate in code. setDueDate relies on
    // that to get the new total; the reset after saving blocks it.
    connect(DateEdit_Vade, &QDateEdit::dateChanged, this, [this] {
        m_frame->markChanged();
        VadeChange();
    });
    // textEdited is sent for typing but not for setText or clear, so filling or emptying the
    // fields in code does not mark the form as changed.
    for (QLineEdit* e : {Edit_Kime, Edit_EvrakNo, Edit_Aciklama, static_cast<QLineEdit*>(Edit_Meblag)})
        connect(e, &QLineEdit::textEdited, this, [this] { m_frame->markChanged(); });
    // These are watched for double clicks; the labels send no click signal of their own.
    for (QObject* o : std::initializer_list<QObject*>{Edit_Meblag, DateEdit_Vade, ST_Borc, ST_Alacak, ST_Bakiye,
                                                      ST_ToplamOdeme})
        o->installEventFilter(this);
    // The mouse lands on the line edit inside the date box, so a filter on the box alone would
    // miss the double click.
    DateEdit_Vade->findChild<QLineEdit*>()->installEventFilter(this);
    // These are watched for keys: Enter on firm, payee and kinds, and the key release on the
    // free-payee box. Qt calls the filter installed last first, so the order matters where another
    // filter sits on the same control.
    for (QObject* o : std::initializer_list<QObject*>{ComboBox_Firma, Edit_Kime, CheckBox_Muhtelif, Radio_Nakit,
                                                      Radio_Cek, Radio_Senet, Radio_Havale})
        o->installEventFilter(this);
}

// Returning true stops the event at this point; whatever is not handled goes on to the base class
// at the end.
bool TForm_FirmaOdeme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the firm picks cash, on the payee's name the cheque; both
        // go on to the kind.
        if (enter && (watched == ComboBox_Firma || watched == Edit_Kime)) {
            // Cash needs a listed firm, so it is offered after the firm and the cheque after a
            // free payee. If that button is hidden or disabled, as the cheque is with no banks
            // loaded, the kind stays as it was and the focus goes straight to the date.
            QRadioButton* kindButton = watched == ComboBox_Firma ? Radio_Nakit : Radio_Cek;
            if (kindButton->isEnabled() && kindButton->isVisible()) {
                kindButton->setChecked(true);
                // setChecked sends no clicked signal, so the fields for the new kind are set here.
                KindClick();
                kindButton->setFocus();
            } else {
                DateEdit_IslemTarihi->setFocus();
            }
            return true;
        }
        // Of the watched controls the only radio buttons are the four kinds, so the type is enough
        // to recognise them.
        if (enter && qobject_cast<QRadioButton*>(watched)) {
            DateEdit_IslemTarihi->setFocus();
            return true;
        }
    }
    // Any key on the free-payee box goes on to the payee or the firm.
    if (event->type() == QEvent::KeyRelease && watched == CheckBox_Muhtelif &&
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space) {
        // Space is left out because it ticks the box itself and the user should stay there. The
        // release is not consumed.
        if (CheckBox_Muhtelif->isChecked())
            Edit_Kime->setFocus();
        else
            ComboBox_Firma->setFocus();
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Edit_Meblag) {
            MeblagDblClick();
            return true;
        }
        // Either the date box or its inner line edit may report the click. It is consumed even
        // when the date is disabled, but the calendar opens only for an enabled one.
        if (watched == DateEdit_Vade || watched == DateEdit_Vade->findChild<QLineEdit*>()) {
            if (DateEdit_Vade->isEnabled())
                openMonthCalendar();
            return true;
        }
        // Goes through the action, so the double click obeys the same enabled state as the menu;
        // with the action disabled the event passes on.
        if ((watched == ST_Borc || watched == ST_Alacak || watched == ST_Bakiye) && Action_FirmaCariDokum->isEnabled()) {
            Action_FirmaCariDokum->trigger();
            return true;
        }
        if (watched == ST_ToplamOdeme && Action_GunlukOdeme->isEnabled()) {
            Action_GunlukOdeme->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The flag limits the setup to the first show. Without it, hiding and showing the window again
// would throw away a half-entered payment.
void TForm_FirmaOdeme::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Refills the three pickers from a single reader. Signals are blocked while each list is rebuilt,
// as clearing and adding items move the current index.
void TForm_FirmaOdeme::loadChoices()
{
    documents::EntryFrame::guarded([this] {
        const auto reader = data::reader();
        {
            const QSignalBlocker quiet(ComboBox_Firma);
            ComboBox_Firma->clear();
            for (const PaymentSupplier& s : readPaymentSuppliers(reader))
                ComboBox_Firma->addItem(s.adi, s.firma);
            // A combo box selects the first item added to an empty list; -1 undoes that, so a
            // supplier has to be chosen on purpose.
            ComboBox_Firma->setCurrentIndex(-1);
        }
        {
            const QSignalBlocker quiet(ComboBox_Banka);
            ComboBox_Banka->clear();
            for (const auto& [bank, adi] : readPaymentBanks(reader))
                ComboBox_Banka->addItem(adi, bank);
            ComboBox_Banka->setCurrentIndex(-1);
        }
        const QSignalBlocker quiet(ComboBox_Kasa);
        ComboBox_Kasa->clear();
        for (const AccountChoice& a : readGeneralAccounts(reader))
            ComboBox_Kasa->addItem(a.adi, a.cari);
        // findData gives -1 when the account from the settings is not in the list, which leaves
        // the picker without a choice.
        ComboBox_Kasa->setCurrentIndex(ComboBox_Kasa->findData(data::dm().AppSettings.KasaCariRECORDNO));
    });
}

// Runs on first show and again after each saved payment. The lists come first, since both the
// cheque button and MuhtelifClick ask how many banks were loaded.
void TForm_FirmaOdeme::FormShow()
{
    loadChoices();
    Radio_Cek->setEnabled(ComboBox_Banka->count() > 0);
    {
        const QSignalBlocker quiet(DateEdit_IslemTarihi);
        DateEdit_IslemTarihi->setDate(QDate::currentDate());
    }
    MuhtelifClick();
    // Last, so that nothing done during the setup counts as an entry by the user.
    m_frame->setChanged(false);
}

// Switches between a listed firm and a free payee: shows the matching controls, picks a starting
// kind and sets the focus. It also serves as the reset of the kind when called from FormShow.
void TForm_FirmaOdeme::MuhtelifClick()
{
    const bool free = CheckBox_Muhtelif->isChecked();
    ComboBox_Firma->setVisible(!free);
    // This caption was made by the layout and has no member, hence the search by name.
    if (auto* l = GroupBox_Odeme->findChild<QLabel*>(QStringLiteral("Label_Firma")))
        l->setVisible(!free);
    for (QLabel* l : {ST_Adres, ST_Ilce, ST_Sehir, ST_Telefon, ST_Cep, ST_Borc, ST_Alacak, ST_Bakiye})
        l->setEnabled(!free);
    Label_Kime->setVisible(free);
    Edit_Kime->setVisible(free);
    // Cash is offered only for a listed firm.
    Radio_Nakit->setVisible(!free);
    Radio_Nakit->setEnabled(!free);
    if (free) {
        GroupBox_Odeme->setTitle(firma_odeme::kMuhtelifBaslik);
        // Sets the supplier and account numbers to 0, so a payment to a free payee does not carry
        // the firm read before.
        clearSupplier();
        Radio_Nakit->setChecked(false);
        // With at least one bank loaded, transfer becomes the starting kind; checking it releases
        // the other buttons of the group.
        if (ComboBox_Banka->count() > 0) {
            Radio_Havale->setChecked(true);
        } else {
            for (QRadioButton* r : {Radio_Cek, Radio_Senet, Radio_Havale}) {
                r->setAutoExclusive(false);
                r->setChecked(false);
                r->setAutoExclusive(true);
            }
        }
    } else {
        GroupBox_Odeme->setTitle(firma_odeme::kFirmaBaslik);
        Radio_Nakit->setChecked(true);
    }
    // Needed because the buttons were checked in code, which sends no clicked signal.
    KindClick();
    ComboBox_Hesap->setVisible(false);
    // Tests m_firma and not the picker, so the firm's commands wait until FirmaChange has read a
    // supplier.
    Action_FirmaDetay->setEnabled(!free && m_firma > 0);
    Action_FirmaCariDokum->setEnabled(!free && m_firma > 0);
    if (free)
        Edit_Kime->setFocus();
    else
        ComboBox_Firma->setFocus();
    // The account picker appears only for a transfer.
    ComboBox_Hesap->setVisible(kind() == PaymentKind::Transfer);
}

// Cash is also the answer when no button is checked, so it must stay the last case.
PaymentKind TForm_FirmaOdeme::kind() const
{
    if (Radio_Cek->isChecked())
        return PaymentKind::Cheque;
    if (Radio_Senet->isChecked())
        return PaymentKind::Note;
    if (Radio_Havale->isChecked())
        return PaymentKind::Transfer;
    return PaymentKind::Cash;
}

// Brings the fields and commands in line with the checked kind: a due date for cheque and note, a
// bank for a cheque, an account for a transfer. Call it after each change of the buttons made in
// code.
void TForm_FirmaOdeme::KindClick()
{
    const PaymentKind k = kind();
    const bool paper = k == PaymentKind::Cheque || k == PaymentKind::Note;
    DateEdit_Vade->setEnabled(paper);
    ComboBox_Banka->setVisible(k != PaymentKind::Transfer);
    ComboBox_Banka->setEnabled(k == PaymentKind::Cheque);
    ComboBox_Hesap->setVisible(k == PaymentKind::Transfer);
    ComboBox_Hesap->setEnabled(k == PaymentKind::Transfer);
    // The different cursor hints that a double click on the amount does something for cash, namely
    // show the account picker.
    Edit_Meblag->setCursor(k == PaymentKind::Cash ? Qt::DragCopyCursor : Qt::IBeamCursor);
    ST_ToplamOdeme->setVisible(paper);
    Action_AylikOdeme->setEnabled(paper);
    // Reads the total from the label's text, so the label must be up to date before this runs:
    // blank or "0" means there is nothing to list.
    Action_GunlukOdeme->setEnabled(paper && !ST_ToplamOdeme->text().trimmed().isEmpty() &&
                                   ST_ToplamOdeme->text().trimmed() != QStringLiteral("0"));
    // A bank chosen earlier stays selected under other kinds, so the kind is tested along with the
    // index.
    const bool bank = k == PaymentKind::Cheque && ComboBox_Banka->currentIndex() >= 0;
    Action_BankaDetay->setEnabled(bank);
    Action_BankaCekDokum->setEnabled(bank);
    // Hiding the picker is more than looks: payment() takes the cash account from it only while it
    // is visible.
    if (k != PaymentKind::Cash) {
        Label_Kasa->setVisible(false);
        ComboBox_Kasa->setVisible(false);
    }
    // Every pass with transfer reloads the accounts and drops the choice, so clicking the transfer
    // button again means choosing the account again.
    if (k == PaymentKind::Transfer)
        documents::EntryFrame::guarded([this] {
            const QSignalBlocker quiet(ComboBox_Hesap);
            ComboBox_Hesap->clear();
            for (const AccountChoice& a : readBankCurrentAccounts(data::reader()))
                ComboBox_Hesap->addItem(a.adi, a.cari);
            ComboBox_Hesap->setCurrentIndex(-1);
        });
}

// Switches the cash-account picker on and off. Each time it appears it starts from the account in
// the settings, not from the one chosen last.
void TForm_FirmaOdeme::MeblagDblClick()
{
    if (kind() != PaymentKind::Cash)
        return;
    const bool show = !ComboBox_Kasa->isVisible();
    Label_Kasa->setVisible(show);
    ComboBox_Kasa->setVisible(show);
    if (show)
        ComboBox_Kasa->setCurrentIndex(ComboBox_Kasa->findData(data::dm().AppSettings.KasaCariRECORDNO));
}

// Forgets the supplier that was read and shows zero figures. The picker itself is left alone;
// after a save, loadChoices empties its selection.
void TForm_FirmaOdeme::clearSupplier()
{
    m_firma = 0;
    m_firmaCari = 0;
    for (QLabel* l : {ST_Adres, ST_Ilce, ST_Sehir, ST_Telefon, ST_Cep})
        l->clear();
    for (QLabel* l : {ST_Borc, ST_Alacak, ST_Bakiye}) {
        l->setText(QStringLiteral("0"));
        // Blue also takes away a colour left over from the previous supplier's balance.
        firma_odeme::paint(l, Qt::blue);
    }
}

// Reads the chosen firm's card and account and makes it the supplier to be paid. With nothing
// chosen it returns at once and leaves the present state as it is.
void TForm_FirmaOdeme::FirmaChange()
{
    const int firma = ComboBox_Firma->currentIndex() < 0 ? 0 : ComboBox_Firma->currentData().toInt();
    if (firma <= 0)
        return;
    documents::EntryFrame::guarded([&] {
        const auto reader = data::reader();
        const auto card = readSupplierCard(reader, firma);
        // The lambda holds its own copy of the note, so it does not depend on the card read here
        // staying alive.
        if (card && data::hasReminder(card->code))
            shell::ShowAciklamaHatirlat(card->code, [note = card->aciklama] { return note; });
        // From here on payment() names this supplier. A missing card blanks the address fields but
        // does not stop the choice.
        m_firma = firma;
        ST_Adres->setText(card ? card->adres : QString());
        ST_Ilce->setText(card ? card->ilce : QString());
        ST_Sehir->setText(card ? card->sehir : QString());
        ST_Telefon->setText(card ? card->telefon : QString());
        ST_Cep->setText(card ? card->cep : QString());
        const auto account = readSupplierAccount(reader, firma);
        // A firm without an account gets number 0 and zero figures instead of those of the firm
        // before.
        m_firmaCari = account ? account->cari : 0;
        const double borc = account ? account->C_BORC : 0;
        const double alacak = account ? account->C_ALACAK : 0;
        ST_Borc->setText(firma_odeme::amountText(borc));
        ST_Alacak->setText(firma_odeme::amountText(alacak));
        // Debit less credit: 1000 against 1500 passes on -500, a balance in the supplier's favour.
        documents::showMarkedBalance(ST_Bakiye, documents::creditMarkedText(borc - alacak));
    });
    Action_FirmaDetay->setEnabled(true);
    Action_FirmaCariDokum->setEnabled(true);
}

// Offers the bank's next cheque number as the document number. It replaces what was typed there,
// so the bank is best chosen first; with no next number the field is emptied.
void TForm_FirmaOdeme::BankaChange()
{
    const int bank = ComboBox_Banka->currentIndex() < 0 ? 0 : ComboBox_Banka->currentData().toInt();
    Action_BankaDetay->setEnabled(bank > 0);
    Action_BankaCekDokum->setEnabled(bank > 0);
    if (bank <= 0)
        return;
    documents::EntryFrame::guarded([&] {
        const auto next = readNextChequeNo(data::reader(), bank);
        Edit_EvrakNo->setText(next ? QString::number(*next) : QString());
    });
}

// Shows what already falls due on the chosen day, if the option for it is on and the date is
// valid. Otherwise the total shown before stays.
void TForm_FirmaOdeme::VadeChange()
{
    const QDate due = documents::entryDateValue(DateEdit_Vade);
    if (!due.isValid() || !data::dm().Options.flag(QStringLiteral("FIRMA_ODEME_VADE")))
        return;
    documents::EntryFrame::guarded([&] {
        const double sum = readDueOn(data::reader(), due);
        // The format pads to 12 characters and drops the decimals; without trimming, a small sum
        // would carry leading spaces.
        ST_ToplamOdeme->setText(platform::text::Format(QStringLiteral("%12.0n"), {sum}).trimmed());
        // Compared in cents, so a tiny remainder of adding doubles does not pass for an amount.
        Action_GunlukOdeme->setEnabled(platform::text::toCents(sum) != 0);
    });
}

// For setting the due date from code. setDate reports a change only when the date differs, so the
// form is marked here as well; the total follows through dateChanged.
void TForm_FirmaOdeme::setDueDate(const QDate& date)
{
    DateEdit_Vade->setDate(date);
    m_frame->markChanged();
}

// The calendar opens at the due date's month, or at today's when no due date is entered.
void TForm_FirmaOdeme::openMonthCalendar()
{
    const QDate due = documents::entryDateValue(DateEdit_Vade);
    const QDate at = due.isValid() ? due : QDate::currentDate();
    shell::open(shell::OpenerId::ShowAyGunOdemeDokumu, {1, at});
}

// Gathers the controls into one value without changing anything. SavePayment calls it separately
// for the checks and for the write, so each sees the controls as they are at that moment.
SupplierPayment TForm_FirmaOdeme::payment() const
{
    SupplierPayment p;
    p.kind = kind();
    p.freePayee = CheckBox_Muhtelif->isChecked();
    p.payee = Edit_Kime->text();
    // Taken from what FirmaChange read, so supplier and account number belong together; only the
    // name comes from the picker.
    p.firma = m_firma;
    p.firmaCari = m_firmaCari;
    p.firmaAdi = ComboBox_Firma->currentIndex() < 0 ? QString() : ComboBox_Firma->currentText();
    p.islemTarihi = documents::entryDateValue(DateEdit_IslemTarihi);
    p.vade = documents::entryDateValue(DateEdit_Vade);
    p.banka = ComboBox_Banka->currentIndex() < 0 ? 0 : ComboBox_Banka->currentData().toInt();
    // The account depends on the kind: a transfer takes its own picker, cash takes the cash picker
    // if it is shown. In other cases hesap keeps its initial value, and the account from the
    // settings goes to writePayment separately.
    if (p.kind == PaymentKind::Transfer)
        p.hesap = ComboBox_Hesap->currentIndex() < 0 ? 0 : ComboBox_Hesap->currentData().toInt();
    else if (p.kind == PaymentKind::Cash && ComboBox_Kasa->isVisible())
        p.hesap = ComboBox_Kasa->currentIndex() < 0 ? 0 : ComboBox_Kasa->currentData().toInt();
    p.meblag = Edit_Meblag->value();
    p.evrakNo = Edit_EvrakNo->text();
    p.aciklama = Edit_Aciklama->text();
    return p;
}

// The frame is given the steps as callbacks: ready, checks, write and, for the reset, written.
void TForm_FirmaOdeme::SavePayment()
{
    m_frame->save({
        .ready = [this] {
            // Moving the focus ends the editing in the field being typed in, before payment()
            // reads the controls.
            Kaydet->setFocus();
            return true;
        },
        .checks = [this] { return paymentChecks(payment(), QDate::currentDate()); },
        .write = [this] {
            const auto& s = data::dm().AppSettings;
            return writePayment(data::dm().IBDatabase_ZELP, payment(),
                                {data::CurrentUser, s.Sube, s.KasaCariRECORDNO, QDate::currentDate()});
        },
        .written = [this](const data::Outcome&) {
            platform::ui::messageDlg(kOdemeKaydedildi, platform::ui::MsgKind::Information,
                                     unsigned(platform::ui::MsgButton::Ok));
            // The form is emptied only here, in the step after the write, so a refused payment
            // keeps its entries for correction.
            clearSupplier();
            Edit_Kime->clear();
            Edit_EvrakNo->clear();
            Edit_Aciklama->clear();
            Edit_Meblag->setValue(0);
            // Cleared before FormShow, because KindClick reads this text to decide on the daily
            // list.
            ST_ToplamOdeme->clear();
            {
                // Blocked, or the reset would run VadeChange and mark the emptied form as changed.
                const QSignalBlocker quiet(DateEdit_Vade);
                DateEdit_Vade->setDate(DateEdit_Vade->minimumDate());
            }
            const bool free = CheckBox_Muhtelif->isChecked();
            // Reloads the lists, sets today's date, returns to the starting kind and clears the
            // changed mark. The free-payee box keeps its state, so several payments of the same
            // sort can follow each other.
            FormShow();
            if (free)
                Edit_Kime->setFocus();
            else
                ComboBox_Firma->setFocus();
        },
    });
}

// Takes no arguments: the window fills itself on first show and, having no parent, is destroyed by
// its own close.
QWidget* makeFirmaOdeme(const QVariantList&)
{
    auto* w = new TForm_FirmaOdeme;
    return w;
}

}  // namespace purchases
