/*
 * Builds the window of a one-line invoice, fills it on its first show and hands its boxes to the
 * check and write functions as one SpecialInvoice. The opener's factory sets the public fields
 * between construction and show, so showEvent reads them, not the constructor. Checking and
 * writing both call invoice() afresh, which lays the values of the boxes over the customer record
 * kept by loadCustomer. Saving goes through EntryFrame::save with four callbacks; the last one
 * locks the save command, reports the number, prints and closes.
 */
#include "sales/Unit_OZEL_FATURA.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "lists/frame/ListWindow.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

using data::dm;

// Read-only instead of disabled, so the text can still be selected and copied. The parent owns the
// box.
QLineEdit* shown(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

using platform::text::money;

}  // namespace

// buildWindow has to run before addInputs: the box pointers have no initial value in the class and
// are set there.
TFrom_OZEL_FATURA::TFrom_OZEL_FATURA(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing also deletes the window, so a pointer kept by an opener must not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("From_OZEL_FATURA"));
    setWindowTitle(QStringLiteral("Özel Fatura"));
    buildWindow();
    m_frame = new documents::EntryFrame(this);
    m_frame->addInputs({{kInputSpecialText, EDT_ACIKLAMA},
                        {documents::kInputPrice, EDT_FIYAT},
                        {kInputSpecialVat, EDT_KDV},
                        {documents::kInputSerial, Edit_SeriNo}});
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);
    resize(640, 420);
}

TFrom_OZEL_FATURA::~TFrom_OZEL_FATURA() = default;

void TFrom_OZEL_FATURA::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    auto* g = new QGridLayout;
    // Puts the title in column col and the box in col + 1, so a second pair on the same row starts
    // at column 2. With span 3, as for "Adres :", the label stands in column 0 and the box covers
    // columns 1 to 3.
    auto put = [&](const QString& title, QWidget* w, int row, int col, int span = 1) {
        g->addWidget(new QLabel(title, this), row, col);
        g->addWidget(w, row, col + 1, 1, span);
    };

    DBEdit_Adi = shown(this);
    DBEdit_Adres = shown(this);
    DBEdit_Ilce = shown(this);
    DBEdit_Sehir = shown(this);
    DBEdit_VergiDairesi = shown(this);
    DBEdit_VergiNo = shown(this);
    put(QStringLiteral("Adı :"), DBEdit_Adi, 0, 0, 3);
    put(QStringLiteral("Adres :"), DBEdit_Adres, 1, 0, 3);
    put(QStringLiteral("İlçe :"), DBEdit_Ilce, 2, 0);
    put(QStringLiteral("Şehir :"), DBEdit_Sehir, 2, 2);
    put(QStringLiteral("V.Dairesi :"), DBEdit_VergiDairesi, 3, 0);
    put(QStringLiteral("Vergi No :"), DBEdit_VergiNo, 3, 2);

    DateEdit_FaturaTarihi = documents::detailwindow::dateEdit(this);
    Edit_SeriNo = new QLineEdit(this);
    Label_SonFaturaTarih = new QLabel(this);
    Edit_FaturaAciklama = new QLineEdit(this);
    Edit_FaturaAciklama->setMaxLength(128);
    put(QStringLiteral("Fatura Tarihi :"), DateEdit_FaturaTarihi, 4, 0);
    put(QStringLiteral("Seri No :"), Edit_SeriNo, 4, 2);
    put(QStringLiteral("Son Fatura Tarih :"), Label_SonFaturaTarih, 5, 2);
    put(QStringLiteral("Fatura Açıklama :"), Edit_FaturaAciklama, 6, 0, 3);
    top->addLayout(g);

    auto* line = new QGridLayout;
    EDT_ACIKLAMA = new QLineEdit(this);
    // showEvent cuts the opener's description to the same 50 characters; change both together.
    EDT_ACIKLAMA->setMaxLength(50);
    EDT_FIYAT = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, this);
    EDT_KDV = new platform::ui::CurrencyEdit(QStringLiteral(",0"), 0, this);   // a whole rate, as shown
    line->addWidget(new QLabel(QStringLiteral("Detay Açıklama"), this), 0, 0);
    line->addWidget(new QLabel(QStringLiteral("Fiyat"), this), 0, 1);
    line->addWidget(new QLabel(QStringLiteral("Kdv"), this), 0, 2);
    line->addWidget(EDT_ACIKLAMA, 1, 0);
    line->addWidget(EDT_FIYAT, 1, 1);
    line->addWidget(EDT_KDV, 1, 2);
    line->setColumnStretch(0, 3);
    top->addLayout(line);

    Edit_Toplam = shown(this);
    Edit_ToplamKdv = shown(this);
    Edit_GenelToplam = shown(this);
    const std::vector<std::pair<QString, QLineEdit*>> sums = {{QStringLiteral("Toplam"), Edit_Toplam},
                                                              {QStringLiteral("Toplam KDV"), Edit_ToplamKdv},
                                                              {QStringLiteral("Genel Toplam"), Edit_GenelToplam}};
    for (const auto& [title, e] : sums)
        lists::fitFigure(e, lists::widestAmount(2));
    top->addWidget(documents::detailwindow::totalsRow(this, sums));
    top->addStretch();

    auto* buttons = new QHBoxLayout;
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    buttons->addStretch();
    buttons->addWidget(BitBtn_Kaydet);
    buttons->addWidget(BitBtn_Cik);
    top->addLayout(buttons);

    Action_Kaydet = platform::ui::addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    // Runs after both commands are created, because actions() lists what the window holds at this
    // moment.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);
    connect(Action_Kaydet, &QAction::triggered, this, &TFrom_OZEL_FATURA::Action_KaydetExecute);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    // The buttons trigger the actions instead of calling the handlers, so a disabled action stops
    // its button as well as its key.
    connect(BitBtn_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->setFocusColor(QColor());
    // Enter visits the line first, although the date and serial stand higher in the window, and
    // ends on the save button. The order starts at the box that showEvent focuses.
    m_keys->setEnterOrder({EDT_ACIKLAMA, EDT_FIYAT, EDT_KDV, DateEdit_FaturaTarihi, Edit_SeriNo,
                           Edit_FaturaAciklama, BitBtn_Kaydet});
    m_keys->setDigitsOnly(Edit_SeriNo);
    connect(EDT_FIYAT, &platform::ui::CurrencyEdit::valueEdited, this, &TFrom_OZEL_FATURA::showTotals);
    connect(EDT_KDV, &platform::ui::CurrencyEdit::valueEdited, this, &TFrom_OZEL_FATURA::showTotals);
}

// An argument missing from a short list converts to 0 or an empty text, which the window takes as
// "none given". The window gets no parent and is returned unshown, so the fields are in place
// before showEvent reads them.
QWidget* makeOzelFatura(const QVariantList& args)
{
    auto* w = new TFrom_OZEL_FATURA;
    w->MusteriRecordNo = args.value(0).toInt();
    w->HemenKaydet = args.value(1).toInt();
    w->KdvTipi = args.value(2).toInt();
    w->Aciklama = args.value(3).toString();
    w->Fiyat = args.value(4).toDouble();
    w->KdvOrani = args.value(5).toDouble();
    return w;
}

// The filling happens once; m_started keeps a later show from overwriting what the user typed. Any
// non-zero HemenKaydet queues the save for the next turn of the event loop, and the timer is bound
// to this window, so it lapses if the window is destroyed first.
void TFrom_OZEL_FATURA::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    documents::detailwindow::setValue(DateEdit_FaturaTarihi, QDate::currentDate());
    // Both reads share one guarded step: an exception while proposing the serial also skips
    // loadCustomer and leaves m_customer as constructed.
    documents::EntryFrame::guarded([this] {
        proposeSerial();
        loadCustomer();
    });
    if (!Aciklama.isEmpty())
        EDT_ACIKLAMA->setText(Aciklama.left(50));
    if (Fiyat != 0)
        EDT_FIYAT->setValue(Fiyat);
    if (KdvOrani != 0)
        EDT_KDV->setValue(KdvOrani);
    // Called outright, so the totals also match values that came from the opener and not from
    // typing.
    showTotals();
    EDT_ACIKLAMA->setFocus();
    // Saved once the window is up, inside the opener's modal run.
    if (HemenKaydet != 0)
        QTimer::singleShot(0, this, &TFrom_OZEL_FATURA::Action_KaydetExecute);
}

// The serial is a proposal taken from the newest invoice by date, and the user may overwrite it.
// It is not reserved: if another invoice takes the number first, the write refuses.
void TFrom_OZEL_FATURA::proposeSerial()
{
    const documents::NewestInvoice newest = documents::newestInvoiceByDate(dm().ReadTransaction());
    Label_SonFaturaTarih->setText(
        newest.exists ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy (ddd)"), newest.faturaTarihi)
                      : QStringLiteral("İlk Fatura"));
    Edit_SeriNo->setText(QString::number(newest.proposedSerial()));
}

void TFrom_OZEL_FATURA::loadCustomer()
{
    // The whole record is kept, not just the six texts shown, because invoice() starts from it.
    m_customer = readSpecialInvoiceCustomer(dm().ReadTransaction(), MusteriRecordNo);
    DBEdit_Adi->setText(m_customer.adi);
    DBEdit_Adres->setText(m_customer.adres);
    DBEdit_Ilce->setText(m_customer.ilce);
    DBEdit_Sehir->setText(m_customer.sehir);
    DBEdit_VergiDairesi->setText(m_customer.vergiDairesi);
    DBEdit_VergiNo->setText(m_customer.vergiNo);
}

// Computes once price and rate are both above zero; in a new window the totals stay blank until
// then. The price is net, so the VAT is added to it for the grand total. The three boxes are for
// display: invoice() takes price and rate from their own boxes.
void TFrom_OZEL_FATURA::showTotals()
{
    const double fiyat = EDT_FIYAT->value();
    const double oran = EDT_KDV->value();
    if (fiyat <= 0 || oran <= 0)
        return;
    const double kdv = specialInvoiceVat(fiyat, oran);
    Edit_Toplam->setText(money(fiyat));
    Edit_ToplamKdv->setText(money(kdv));
    Edit_GenelToplam->setText(money(fiyat + kdv));
}

// Starts as a copy of the customer record, then sets the invoice's own fields over it, so the
// customer fields not assigned here go out as they were read.
SpecialInvoice TFrom_OZEL_FATURA::invoice() const
{
    SpecialInvoice s = m_customer;
    s.musteri = MusteriRecordNo;
    s.kalemAdi = EDT_ACIKLAMA->text();
    s.fiyat = EDT_FIYAT->value();
    s.kdvOrani = EDT_KDV->value();
    s.faturaTarihi = documents::detailwindow::valueOf(DateEdit_FaturaTarihi);   // blank: today
    // An empty serial, or one too large for an int, becomes 0 here.
    s.seriNo = Edit_SeriNo->text().toInt();
    s.aciklama = Edit_FaturaAciklama->text();
    return s;
}

// --- saving --------------------------------------------------------------------

data::Checks TFrom_OZEL_FATURA::ValidateOzelFatura() const
{
    return validateSpecialInvoice(invoice());
}

data::Outcome TFrom_OZEL_FATURA::WriteOzelFatura() const
{
    // Read once, so the date and the time in the context belong to the same moment even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    return writeSpecialInvoice(dm().IBDatabase_ZELP, invoice(),
                               documents::InvoiceContext{data::CurrentUser, dm().AppSettings.Sube, now.date(), now});
}

// The timer for HemenKaydet calls this directly and so bypasses the action's own enabled state;
// .ready repeats that test, which makes every route to saving obey it.
void TFrom_OZEL_FATURA::Action_KaydetExecute()
{
    m_frame->save({
        .ready = [this] { return Action_Kaydet->isEnabled(); },
        .checks = [this] { return ValidateOzelFatura(); },
        .write = [this] { return WriteOzelFatura(); },
        .written =
            [this](const data::Outcome& written) {
                m_saved = written.key;
                // Locked before the message appears: its modal loop still handles events, and a
                // second save would write the invoice again.
                Action_Kaydet->setEnabled(false);
                BitBtn_Kaydet->setEnabled(false);
                platform::ui::messageDlg(specialInvoiceSavedText(m_saved), MsgKind::Confirmation,
                                         unsigned(MsgButton::Ok));
                // With nothing callable registered as printer the test is false, and the saved
                // invoice is simply not printed.
                if (const documents::SatisFaturasiPrinter& print = documents::satisFaturasiPrinter())
                    print(m_saved);
                close();
            },
    });
}

}  // namespace sales
