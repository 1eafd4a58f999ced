/*
 * Runs one window for a single payment already given: a cheque or note can be paid, changed or
 * deleted, a cash or transfer payment changed or deleted. The mode decides which: 1 reads a paper
 * into m_paper, 2 a cash payment and any other value a transfer into m_movement, and the buttons
 * work on whichever was read. Loading waits for the first show, which then reveals the parts that
 * suit the record. Paying, saving and deleting each hand the entry frame the same four steps
 * (ready, checks, write, written), and the window closes once the write is done.
 */
#include "purchases/Unit_VerilenOdemeyiKapatma.h"

#include "data/Unit_ZELPData.h"
#include "documents/engine/BalanceText.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchases {

namespace kapatma {

QString amount(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }

QLabel* viewText(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 120, false);
}

void tell(const QString& text)
{
    platform::ui::messageDlg(text, platform::ui::MsgKind::Information, unsigned(platform::ui::MsgButton::Ok));
}

// Wraps a yes or no question as a Check, so that it can stand in the same list as the refusals
// given to the frame.
data::Check question(const QString& text)
{
    return data::Check::ask(text, data::CheckKind::Confirmation);
}

}  // namespace kapatma


// The meaning of recordNo depends on mode: a paper's number in mode 1, a payment movement's number
// otherwise. Nothing is read here; FormShow does that. The window deletes itself when closed, so a
// caller must not use its pointer after that.
TForm_VerilenOdemeyiKapatma::TForm_VerilenOdemeyiKapatma(int recordNo, int mode, QWidget* parent)
    : QWidget(parent, Qt::Window), m_recordNo(recordNo), m_mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_VerilenOdemeyiKapatma"));
    setWindowTitle(QStringLiteral("Verilen Ödemenin Kapatılması"));
    m_frame = new documents::EntryFrame(this);
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);

    Label_Baslik = new QLabel(this);
    Label_Baslik->setObjectName(QStringLiteral("Label_Baslik"));
    // A paper's view has no title: the label takes no room until one is set.
    Label_Baslik->hide();
    auto* view = new QWidget(this);
    ST_OdemeTuru = kapatma::viewText(view, "ST_OdemeTuru");
    ST_Vade = kapatma::viewText(view, "ST_Vade");
    ST_EvrakNo = kapatma::viewText(view, "ST_EvrakNo");
    ST_Meblag = kapatma::viewText(view, "ST_Meblag");
    ST_Banka = kapatma::viewText(view, "ST_Banka");
    ST_VerildigiYer = kapatma::viewText(view, "ST_VerildigiYer");
    ST_Odenen = kapatma::viewText(view, "ST_Odenen");
    ST_Kalan = kapatma::viewText(view, "ST_Kalan");
    using platform::ui::InputKind;
    // The labels are made beforehand and handed over as ready widgets, because showPaper writes to
    // them through the members.
    const platform::ui::FormLayout viewForm(view, {
        {{.caption = QStringLiteral("Ödeme Türü :"), .name = "ST_OdemeTuru", .kind = InputKind::Widget,
          .widget = ST_OdemeTuru},
         {.caption = QStringLiteral("İşlem Tarihi :"), .name = "ST_Vade", .kind = InputKind::Widget, .widget = ST_Vade}},
        {{.caption = QStringLiteral("Evrak No :"), .name = "ST_EvrakNo", .kind = InputKind::Widget, .widget = ST_EvrakNo},
         {.caption = QStringLiteral("Meblag :"), .name = "ST_Meblag", .kind = InputKind::Widget, .widget = ST_Meblag}},
        {{.caption = QStringLiteral("Banka :"), .name = "ST_Banka", .kind = InputKind::Widget, .widget = ST_Banka},
         {.caption = QStringLiteral("Verildiği Yer :"), .name = "ST_VerildigiYer", .kind = InputKind::Widget,
          .widget = ST_VerildigiYer}},
        {{.caption = QStringLiteral("Ödenen Kısım :"), .name = "ST_Odenen", .kind = InputKind::Widget, .widget = ST_Odenen},
         {.caption = QStringLiteral("Kalan :"), .name = "ST_Kalan", .kind = InputKind::Widget, .widget = ST_Kalan}},
    });
    // showMovement finds the panel by this name and hides it without testing the result, so the
    // two names must change together.
    view->setObjectName(QStringLiteral("Panel_Gorunum"));

    CheckBox_Odeme = new QCheckBox(this);
    CheckBox_Odeme->setObjectName(QStringLiteral("CheckBox_Odeme"));
    GroupBox_OdemeYeri = new QGroupBox(QStringLiteral("Ödeme Yeri :"), this);
    ComboBox_OdemeYeri = new QComboBox(GroupBox_OdemeYeri);
    ComboBox_OdemeYeri->setObjectName(QStringLiteral("ComboBox_OdemeYeri"));
    // Visible while no place is chosen, the state that place() reports as 0.
    ComboBox_OdemeYeri->setPlaceholderText(QStringLiteral("Kasa"));
    ST_YerBakiye = kapatma::viewText(GroupBox_OdemeYeri, "ST_YerBakiye");
    Label_Tahsilat = new QLabel(QStringLiteral("Tahsilat :"), GroupBox_OdemeYeri);
    Edit_Tahsilat = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, GroupBox_OdemeYeri);
    Edit_Tahsilat->setObjectName(QStringLiteral("Edit_Tahsilat"));
    auto* yer = new QHBoxLayout(GroupBox_OdemeYeri);
    yer->addWidget(ComboBox_OdemeYeri);
    yer->addWidget(new QLabel(QStringLiteral("Bakiye :"), GroupBox_OdemeYeri));
    yer->addWidget(ST_YerBakiye);
    yer->addWidget(Label_Tahsilat);
    yer->addWidget(Edit_Tahsilat);

    Panel_Duzelt = new QWidget(this);
    Panel_Duzelt->setObjectName(QStringLiteral("Panel_Duzelt"));
    Edit_Meblag = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, Panel_Duzelt);
    Edit_Meblag->setObjectName(QStringLiteral("Edit_Meblag"));
    DateEdit_Tarih = documents::entryDateEdit(Panel_Duzelt, false);
    DateEdit_Tarih->setObjectName(QStringLiteral("DateEdit_Tarih"));
    // The payee's caption gets a name of its own so that showMovement and DuzeltClick can find the
    // label and hide or show it together with its box.
    const platform::ui::FormLayout editForm(Panel_Duzelt, {
        {{.caption = QStringLiteral("Meblağ :"), .name = "Edit_Meblag", .kind = InputKind::Widget, .widget = Edit_Meblag},
         {.caption = m_mode == 1 ? QStringLiteral("Vade Tarihi :") : QStringLiteral("İşlem Tarihi"),
          .name = "DateEdit_Tarih", .kind = InputKind::Widget, .widget = DateEdit_Tarih}},
        {{.caption = QStringLiteral("Evrak No :"), .name = "Edit_EvrakNo", .width = 16},
         {.caption = QStringLiteral("Verildiği Yer"), .name = "Edit_VerildigiYer", .width = 16,
          .captionName = "Label_VerildigiYer"}},
    });
    Edit_EvrakNo = editForm.input<QLineEdit>(QStringLiteral("Edit_EvrakNo"));
    Edit_EvrakNo->setMaxLength(16);
    Edit_VerildigiYer = editForm.input<QLineEdit>(QStringLiteral("Edit_VerildigiYer"));
    Edit_VerildigiYer->setMaxLength(16);

    Btn_Kapat = new QPushButton(QStringLiteral("Ödemeyi Kapat"), this);
    Btn_Kapat->setObjectName(QStringLiteral("Btn_Kapat"));
    Btn_Duzelt = new QPushButton(QStringLiteral("Düzelt"), this);
    Btn_Duzelt->setObjectName(QStringLiteral("Btn_Duzelt"));
    Btn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Btn_Kaydet->setObjectName(QStringLiteral("Btn_Kaydet"));
    Btn_Sil = new QPushButton(QStringLiteral("Sil"), this);
    Btn_Sil->setObjectName(QStringLiteral("Btn_Sil"));
    Btn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Btn_Cik->setObjectName(QStringLiteral("Btn_Cik"));
    Btn_Cik->setShortcut(QKeySequence(Qt::Key_Escape));
    // The user's options set the starting state of both buttons. showPaper can switch deleting off
    // afterwards, but nothing here switches it on again.
    Btn_Sil->setEnabled(data::dm().Options.flag(QStringLiteral("FIRMA_ODEME_SIL")));
    Btn_Duzelt->setEnabled(data::dm().Options.flag(QStringLiteral("FIRMA_ODEME_DEG")));
    connect(Btn_Kapat, &QPushButton::clicked, this, [this] { ClosePaper(); });
    connect(Btn_Duzelt, &QPushButton::clicked, this, [this] { DuzeltClick(); });
    connect(Btn_Kaydet, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(Btn_Sil, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(Btn_Cik, &QPushButton::clicked, this, [this] { close(); });
    // clicked and activated fire for the user's actions only. Code that ticks or clears the box
    // has to call BoxClick itself, and filling the list of places reads no balance.
    connect(CheckBox_Odeme, &QCheckBox::clicked, this, [this] { BoxClick(); });
    connect(ComboBox_OdemeYeri, &QComboBox::activated, this, [this] { PlaceChange(); });

    auto* top = new QVBoxLayout(this);
    top->addWidget(Label_Baslik);
    top->addWidget(view);
    top->addWidget(CheckBox_Odeme);
    top->addWidget(GroupBox_OdemeYeri);
    top->addWidget(Panel_Duzelt);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {Btn_Kapat, Btn_Duzelt, Btn_Kaydet, Btn_Sil, Btn_Cik})
        bar->addWidget(b);
    top->addLayout(bar);

    m_frame->addInputs({{kInputCloseAmount, Edit_Tahsilat}, {kInputEditAmount, Edit_Meblag},
                        {kInputEditDate, DateEdit_Tarih}});
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({Edit_Meblag, DateEdit_Tarih, Edit_EvrakNo, Edit_VerildigiYer, Btn_Kaydet});
    m_keys->setDigitsOnly(Edit_EvrakNo);
    // Qt asks the filter installed last first. Coming after m_keys, eventFilter sees Enter ahead
    // of any filter that m_keys has put on the date box and can hold the cursor there.
    DateEdit_Tarih->installEventFilter(this);
}

// Returning true swallows the key, so the cursor stays in the date box. Today itself passes. Only
// Enter is caught here, not Tab or the mouse; SaveClick passes the date and today's date to
// paperEditChecks in any case.
bool TForm_VerilenOdemeyiKapatma::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a paper's due date refuses a day before today.
    if (watched == DateEdit_Tarih && m_mode == 1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && documents::entryDateValue(DateEdit_Tarih) < QDate::currentDate()) {
            QApplication::beep();
            kapatma::tell(kVadeGeri);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Qt sends a show event each time a hidden window is shown again. The flag keeps a later one from
// loading the record anew and writing over what the user has typed.
void TForm_VerilenOdemeyiKapatma::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Gathered afresh for each closing instead of being kept, so a window left open past midnight pays
// with the new day's date.
GivenPaperContext TForm_VerilenOdemeyiKapatma::context() const
{
    const auto& s = data::dm().AppSettings;
    return {data::CurrentUser, s.Sube, s.KasaCariRECORDNO, QDate::currentDate()};
}

// Reads the record and the list of payment places, then hands over to showPaper or showMovement.
// Without a usable record the window tells the user, by a beep or a message, and closes itself.
void TForm_VerilenOdemeyiKapatma::FormShow()
{
    // This runs inside the show event, so the close is queued and takes place once control is back
    // in the event loop, not in the middle of showing.
    const auto closeLater = [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); };
    if (m_recordNo <= 0) {
        QApplication::beep();
        closeLater();
        return;
    }
    // Starts as false, so that a read which breaks off before the record arrives ends on the same
    // path as a record that does not exist.
    bool found = false;
    documents::EntryFrame::guarded([&] {
        const auto reader = data::reader();
        if (m_mode == 1) {
            m_paper = readGivenPaper(reader, m_recordNo);
            found = m_paper.has_value();
        } else {
            m_movement = readPaymentMovement(reader, m_recordNo);
            found = m_movement.has_value();
        }
        const QSignalBlocker quiet(ComboBox_OdemeYeri);
        ComboBox_OdemeYeri->clear();
        // Each entry carries its account number as item data, which is what place() returns later;
        // the name is only for the eye.
        for (const PaymentPlace& p : readPaymentPlaces(reader, data::dm().AppSettings.KasaCariRECORDNO))
            ComboBox_OdemeYeri->addItem(p.adi, p.cari);
        // Leaves no place chosen, whatever filling the list did to the index, so that 0 from
        // place() means the user has not picked one.
        ComboBox_OdemeYeri->setCurrentIndex(-1);
    });
    if (!found) {
        if (m_mode == 1)
            kapatma::tell(QStringLiteral("Bu ödemenin kayıtına ulaşılamıyor..."));
        else
            platform::ui::messageDlg(m_mode == 2 ? QStringLiteral("Nakit Ödeme Kayıdına Ulaşamıyorum")
                                                 : QStringLiteral("Havale Ödeme Kayıdına Ulaşamıyorum"),
                                     platform::ui::MsgKind::Confirmation, unsigned(platform::ui::MsgButton::Ok));
        closeLater();
        return;
    }
    if (m_mode == 1)
        showPaper();
    else
        showMovement();
}

// Fills the view and also the hidden edit boxes, so that DuzeltClick only has to reveal them. Here
// the paper can be paid at once, while saving has to wait until Düzelt is pressed.
void TForm_VerilenOdemeyiKapatma::showPaper()
{
    const GivenPaper& p = *m_paper;
    Panel_Duzelt->hide();
    Btn_Kaydet->hide();
    ST_OdemeTuru->setText(p.cheque() ? QStringLiteral("Çek") : QStringLiteral("Senet"));
    ST_Vade->setText(platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), p.VADETARIHI));
    ST_EvrakNo->setText(QString::number(p.EVRAKNO));
    ST_Meblag->setText(kapatma::amount(p.MEBLAG));
    ST_Banka->setText(p.cheque() ? p.bankaAdi : QStringLiteral("..."));
    ST_VerildigiYer->setText(p.VERILENYER);
    ST_Odenen->setText(kapatma::amount(p.ODENENMEBLAG));
    ST_Kalan->setText(kapatma::amount(p.remainder()));
    // One box serves two purposes: on a cheque it means paid by hand, on a note paid in part. The
    // amount box belongs to the second and is therefore hidden for a cheque.
    CheckBox_Odeme->setText(p.cheque() ? QStringLiteral("Elden Ödeme") : QStringLiteral("Kısmi Ödeme"));
    Label_Tahsilat->setVisible(!p.cheque());
    Edit_Tahsilat->setVisible(!p.cheque());
    // A paper with anything paid on it cannot be deleted from here. The test is made in whole
    // cents, so a stray fraction in the floating-point amount does not count as a payment.
    if (platform::text::toCents(p.ODENENMEBLAG) != 0)
        Btn_Sil->setEnabled(false);
    Edit_Meblag->setValue(p.MEBLAG);
    DateEdit_Tarih->setDate(p.VADETARIHI);
    Edit_EvrakNo->setText(QString::number(p.EVRAKNO));
    Edit_VerildigiYer->setText(p.VERILENYER);
    // Comes last because it needs m_paper; it brings the group of payment places in line with the
    // tick box, which hides it on a fresh window.
    BoxClick();
}

// A cash or transfer payment has nothing left to close, so the window goes straight to the edit
// boxes, with only saving, deleting and leaving on offer. The payee's box is hidden along with its
// caption.
void TForm_VerilenOdemeyiKapatma::showMovement()
{
    const PaymentMovement& m = *m_movement;
    findChild<QWidget*>(QStringLiteral("Panel_Gorunum"))->hide();
    CheckBox_Odeme->hide();
    GroupBox_OdemeYeri->hide();
    Btn_Kapat->hide();
    Btn_Duzelt->hide();
    Edit_VerildigiYer->hide();
    if (auto* l = Panel_Duzelt->findChild<QLabel*>(QStringLiteral("Label_VerildigiYer")))
        l->hide();
    // The creditor's name is added for a transfer only, and only if there is one: for a creditor
    // ABC the title reads "Havale İşleminin Düzeltilmesi HAVALE - ABC".
    Label_Baslik->setText(m_mode == 2 ? QStringLiteral("Kasa Nakite Ödeme Düzeltilmesi İşlemi")
                                      : QStringLiteral("Havale İşleminin Düzeltilmesi") +
                                            (m.alacakliAdi.isEmpty() ? QString()
                                                                     : QStringLiteral(" HAVALE - ") + m.alacakliAdi));
    Label_Baslik->show();
    Edit_Meblag->setValue(m.MEBLAG);
    Edit_EvrakNo->setText(m.EVRAK);
    DateEdit_Tarih->setDate(m.ISLEMTARIHI);
    ST_Meblag->setText(kapatma::amount(m.MEBLAG));
}

// Gives the account number of the chosen place, or 0 while none is chosen. ClosePaper tests for
// that 0 before it asks whether a cheque was really paid by hand.
int TForm_VerilenOdemeyiKapatma::place() const
{
    return ComboBox_OdemeYeri->currentIndex() < 0 ? 0 : ComboBox_OdemeYeri->currentData().toInt();
}

// Ticking the box on a note offers the whole remainder as the amount, ready to be lowered. Each
// new tick puts it back, so an amount typed earlier is lost. A cheque gets no amount.
void TForm_VerilenOdemeyiKapatma::BoxClick()
{
    const bool on = CheckBox_Odeme->isChecked();
    GroupBox_OdemeYeri->setVisible(on);
    if (on && m_paper && !m_paper->cheque())
        Edit_Tahsilat->setValue(m_paper->remainder());
}

// Shows the chosen account's balance without a sign and tells its side by mark and colour. Debit
// 800 against credit 500 gives 300 on blue; debit 500 against credit 800 gives 300 on red with
// "(A)" in front. Equal sides count as debit and show zero on blue.
void TForm_VerilenOdemeyiKapatma::PlaceChange()
{
    documents::EntryFrame::guarded([this] {
        const documents::AccountFigures f = documents::readAccountFigures(data::reader(), place());
        const bool debit = platform::text::compareCents(f.borc, f.alacak) >= 0;
        const double balance = debit ? f.borc - f.alacak : f.alacak - f.borc;
        ST_YerBakiye->setText(debit ? QStringLiteral(" ") + kapatma::amount(balance) : QStringLiteral("(A) ") + kapatma::amount(balance));
        // A label leaves its background unpainted by default; without this the blue or red would
        // not appear and the white text would be hard to read.
        ST_YerBakiye->setAutoFillBackground(true);
        QPalette p = ST_YerBakiye->palette();
        p.setColor(QPalette::Window, debit ? QColor(Qt::blue) : QColor(Qt::red));
        p.setColor(QPalette::WindowText, Qt::white);
        ST_YerBakiye->setPalette(p);
    });
}

// Pays the paper on view. A cheque is confirmed in the ready step, since the answers can still
// change how it is paid; a note is confirmed among the checks, where the wording depends on the
// amount.
void TForm_VerilenOdemeyiKapatma::ClosePaper()
{
    // The steps below use m_paper without testing it, so this has to stay ahead of them.
    if (!m_paper)
        return;
    m_frame->save({
        .ready = [this] {
            // Takes the focus off the amount box, so that typing there is finished before the
            // later steps read the value.
            Btn_Kapat->setFocus();
            if (!m_paper->cheque() || m_paper->paid())
                return true;
            const auto yesNo = unsigned(platform::ui::MsgButton::Yes) | unsigned(platform::ui::MsgButton::No);
            if (platform::ui::messageDlg(QStringLiteral("Bu Çeki Ödemek istediğinizden emin misiniz?"),
                                         platform::ui::MsgKind::Confirmation, yesNo) != platform::ui::MsgButton::Yes)
                return false;
            // By hand without a place: the default cash account, or the
            // bank after all.
            if (CheckBox_Odeme->isChecked() && place() == 0 &&
                platform::ui::messageDlg(QStringLiteral("BU ÇEKİ ELDEN Mİ ÖDEDİNİZ ?"),
                                         platform::ui::MsgKind::Confirmation, yesNo) != platform::ui::MsgButton::Yes) {
                // The user says the cheque was not paid by hand, so the box is cleared and the
                // payment goes on as one through the bank. Clearing it from code sends no clicked
                // signal, hence the call to BoxClick.
                CheckBox_Odeme->setChecked(false);
                BoxClick();
            }
            return true;
        },
        .checks = [this] {
            const GivenPaper& p = *m_paper;
            // The tick box fills two flags, one for payment by hand and one for part payment; the
            // paper's kind decides which of them matters.
            PaperClosing c{p.RECORD_NO, p.RECORD_DATETIME, CheckBox_Odeme->isChecked(), CheckBox_Odeme->isChecked(),
                           Edit_Tahsilat->value(), place()};
            // A cheque was asked about before; a paid paper is refused.
            if (p.paid() || p.cheque())
                return closingChecks(p, c);
            // Only an amount above zero cents and below the remainder is worded as a part. With
            // 600.00 left, 200.00 asks about a part, while 600.00 or an empty amount asks about
            // the whole note. A larger amount gets the same wording and is left to closingChecks.
            const bool part = c.partial && platform::text::toCents(c.partialAmount) != 0 &&
                              platform::text::toCents(c.partialAmount) < platform::text::toCents(p.remainder());
            data::Checks checks{kapatma::question(part ? QStringLiteral("Bu Senetin bir kısmınımı ödemek istiyorsunuz?")
                                                            : QStringLiteral("Bu Seneti Ödemek istediğinizden emin misiniz?"))};
            // The question stands first in the list, with the refusals from closingChecks after
            // it.
            for (const data::Check& refused : closingChecks(p, c))
                checks.push_back(refused);
            return checks;
        },
        .write = [this] {
            // The inputs are read again for the write, but the time stamp is the one that came
            // with the paper when the window loaded it.
            const GivenPaper& p = *m_paper;
            return closePaper(data::dm().IBDatabase_ZELP,
                              {p.RECORD_NO, p.RECORD_DATETIME, CheckBox_Odeme->isChecked(),
                               CheckBox_Odeme->isChecked(), Edit_Tahsilat->value(), place()},
                              context());
        },
        .written = [this](const data::Outcome&) {
            kapatma::tell(QStringLiteral("Ödeme İşlemi Tamamlandı..."));
            m_frame->closeWithoutAsking();
        },
    });
}

// Switches from viewing to editing, and nothing switches back: the user saves, deletes or leaves.
// The view panel stays above the boxes, so the old values can be compared with the new.
void TForm_VerilenOdemeyiKapatma::DuzeltClick()
{
    Btn_Kaydet->show();
    Panel_Duzelt->show();
    Btn_Kapat->hide();
    Btn_Duzelt->hide();
    CheckBox_Odeme->hide();
    GroupBox_OdemeYeri->hide();
    Label_Baslik->setText(QStringLiteral("Verilen Ödemenin Düzeltilmesi İşlemi"));
    Label_Baslik->show();
    // A record number of 0 means that the paper was given to no registered firm. Only then can the
    // payee's name be typed; for a firm's paper the box stays hidden and keeps the text showPaper
    // put there.
    const bool free = m_paper && m_paper->FIRMARECORDNO == 0;
    Edit_VerildigiYer->setVisible(free);
    if (auto* l = Panel_Duzelt->findChild<QLabel*>(QStringLiteral("Label_VerildigiYer")))
        l->setVisible(free);
    Edit_Meblag->setFocus();
}

void TForm_VerilenOdemeyiKapatma::SaveClick()
{
    // Reads the boxes at each call, so the checks and the write both work from what stands there
    // at that moment. It uses the loaded record without a test, which is why the ready step first
    // makes sure that there is one.
    const auto edit = [this] {
        const QDateTime stamp = m_mode == 1 ? m_paper->RECORD_DATETIME : m_movement->RECORD_DATETIME;
        return PaymentEdit{m_recordNo, stamp, Edit_Meblag->value(), documents::entryDateValue(DateEdit_Tarih),
                           Edit_EvrakNo->text(), Edit_VerildigiYer->text()};
    };
    m_frame->save({
        .ready = [this] {
            Btn_Kaydet->setFocus();
            return m_paper.has_value() || m_movement.has_value();
        },
        .checks = [this, edit] {
            // A payment fixed for good is told so before any input's check.
            const auto fixed = m_mode == 1 ? fixedPaperCheck(data::reader(), *m_paper)
                                           : fixedMovementCheck(data::reader(), m_recordNo);
            if (fixed)
                return data::Checks{*fixed};
            // Papers and movements have their own rules, but both are held against today's date.
            data::Checks checks = m_mode == 1 ? paperEditChecks(*m_paper, edit(), QDate::currentDate())
                                                   : movementEditChecks(edit(), QDate::currentDate());
            // The user is asked to confirm only when nothing has been refused; otherwise the list
            // holds just the refusals.
            if (checks.empty())
                checks.push_back(kapatma::question(QStringLiteral("Yapılan değişiklikleri Kaydetmek istediğinizden emin misiniz?")));
            return checks;
        },
        .write = [this, edit] {
            return m_mode == 1 ? savePaperEdit(data::dm().IBDatabase_ZELP, edit(), QDate::currentDate())
                               : saveMovementEdit(data::dm().IBDatabase_ZELP, edit(), QDate::currentDate());
        },
        .written = [this](const data::Outcome&) {
            kapatma::tell(QStringLiteral("Kayıt İşlemi Tamamlandı"));
            m_frame->closeWithoutAsking();
        },
    });
}

// Deletes the paper or the payment after one question. The only check listed is that question; for
// a paper with something already paid, showPaper has switched the button off beforehand.
void TForm_VerilenOdemeyiKapatma::DeleteClick()
{
    m_frame->save({
        .ready = [this] { return m_paper.has_value() || m_movement.has_value(); },
        .checks = [] { return data::Checks{kapatma::question(QStringLiteral("Bu Ödemeyi Silmek istediğinizden emin misiniz?"))}; },
        .write = [this] {
            // The mode also picks the table of rules here: a paper and a movement are deleted by
            // different calls, each given the record's number and the time stamp read at loading.
            return m_mode == 1 ? deleteGivenPaper(data::dm().IBDatabase_ZELP, m_recordNo, m_paper->RECORD_DATETIME)
                               : deleteMovementPayment(data::dm().IBDatabase_ZELP, m_recordNo,
                                                       m_movement->RECORD_DATETIME);
        },
        .written = [this](const data::Outcome&) {
            kapatma::tell(QStringLiteral("Silme İşlemi Tamamlandı"));
            m_frame->closeWithoutAsking();
        },
    });
}

// Expects the record number first and the mode second. A missing argument reads as 0: without a
// number the window beeps and closes when shown, and without a mode the number is looked up as a
// transfer payment.
QWidget* makeVerilenOdemeyiKapatma(const QVariantList& args)
{
    return new TForm_VerilenOdemeyiKapatma(args.value(0).toInt(), args.value(1).toInt());
}

}  // namespace purchases
