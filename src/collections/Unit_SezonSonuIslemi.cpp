/*
 * Shows one sub-account with its season figures and closes its season on request. The first show
 * event closes the other windows open for the same sub-account, then load() fills the cards and
 * keeps m_stamp and m_figures. SezonSonuClick() lets checkSeason() judge those figures, asks or
 * refuses where needed, and hands stamp and figures to closeSeason() for the write. The list
 * commands can be reached from the menu, by shortcut and by clicking a sum. SubAccountNo has to be
 * set before the window is shown.
 */
#include "collections/Unit_SezonSonuIslemi.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/engine/SeasonReads.h"
#include "collections/Unit_YenidenDegerlendirme.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

using data::dm;
using platform::text::money;

// The sub-account of a window the closing makes stale (collection, return,
// revaluation); 0 for any other window.
int subAccountOf(const QWidget* w)
{
    if (const auto* t = qobject_cast<const TForm_Tahsilat*>(w))
        return t->SubAccountNo;
    // The return window lives with the sales: known by its class name.
    if (w->inherits("sales::TForm_Iade"))
        return w->property("SubAccountNo").toInt();
    // This window keeps its sub-account number in RecordNo.
    if (const auto* y = qobject_cast<const TForm_YenidenDegerlendirme*>(w))
        return y->RecordNo;
    return 0;
}

}  // namespace

TForm_SezonSonuIslemi::TForm_SezonSonuIslemi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_SezonSonuIslemi"));
    setWindowTitle(QStringLiteral("Ek Hesap Sezon Sonu İşlemi"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto value = [this] { return new QLabel(this); };
    // A card's texts lie on further lines rather than widen the window.
    auto text = [this] { return platform::ui::cardTextLabel(this); };
    auto* box = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* customer = new QGroupBox(this);
    auto* c = new QFormLayout(customer);
    c->addRow(QStringLiteral("No :"), Label_No = value());
    c->addRow(QStringLiteral("Kodu :"), Label_Kodu = value());
    c->addRow(QStringLiteral("Adı :"), Label_Adi = text());
    c->addRow(QStringLiteral("Soyadı :"), Label_Soyadi = text());
    c->addRow(QStringLiteral("Telefon :"), Label_Telefon = value());
    c->addRow(QStringLiteral("Cep :"), Label_Cep = value());
    c->addRow(QStringLiteral("Adres :"), Label_Adres = text());
    c->addRow(QStringLiteral("İlçe :"), Label_Ilce = value());
    c->addRow(QStringLiteral("Şehir :"), Label_Sehir = value());
    top->addWidget(customer);

    auto* sub = new QGroupBox(this);
    auto* s = new QFormLayout(sub);
    s->addRow(QStringLiteral("Ortak :"), Label_Ortak = text());
    s->addRow(QStringLiteral("Kmsync:"), Label_Kmsync = text());
    s->addRow(QStringLiteral("Adres :"), Label_EkAdres = text());
    s->addRow(QStringLiteral("Şehir :"), Label_EkSehir = value());
    // The captions are labels too, since load() fills them from the program options.
    s->addRow(Label_Grup1Title = value(), Label_Grup1 = text());
    s->addRow(Label_Grup2Title = value(), Label_Grup2 = text());
    s->addRow(Label_Grup3Title = value(), Label_Grup3 = text());
    top->addWidget(sub);

    auto* sums = new QGroupBox(QStringLiteral("Hesap Özeti"), this);
    auto* h = new QFormLayout(sums);
    h->addRow(QStringLiteral("Satış :"), Label_Satis = value());
    h->addRow(QStringLiteral("E.Tahsilat :"), Label_ETahsilat = value());
    h->addRow(QStringLiteral("K.Tahsilat :"), Label_KTahsilat = value());
    h->addRow(QStringLiteral("T.Tahsilat :"), Label_TTahsilat = value());
    h->addRow(QStringLiteral("Bakiye :"), Label_Bakiye = value());
    // The sums act as links: eventFilter() turns a click on one into a list command.
    for (QLabel* l : {Label_Satis, Label_ETahsilat, Label_KTahsilat, Label_TTahsilat, Label_Bakiye}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    top->addWidget(sums);
    box->addLayout(top);

    auto* bottom = new QHBoxLayout;
    CheckBox_YeniEkHesap = new QCheckBox(QStringLiteral("Yeni Ek Hesap Aç"), this);
    bottom->addWidget(CheckBox_YeniEkHesap);
    bottom->addStretch(1);
    Button_Listeler = new QToolButton(this);
    Button_Listeler->setText(QStringLiteral("Listeler"));
    // Pressing the button opens the menu at once; it has no action of its own.
    Button_Listeler->setPopupMode(QToolButton::InstantPopup);
    BitBtn_SezonSonu = new QPushButton(QStringLiteral("Sezon Sonu İşlemi"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Cık"), this);
    bottom->addWidget(Button_Listeler);
    bottom->addWidget(BitBtn_SezonSonu);
    bottom->addWidget(BitBtn_Cik);
    box->addLayout(bottom);

    using platform::ui::addCommand;
    Action_SatilanMallar =
        addCommand(this, "Action_SatilanMallar", QStringLiteral("Satılan Mallar Listesi"), Qt::SHIFT | Qt::Key_F5);
    Action_TahsilatListesi =
        addCommand(this, "Action_TahsilatListesi", QStringLiteral("Tahsilat Listesi"), Qt::SHIFT | Qt::Key_F6);
    Action_FislerListesi =
        addCommand(this, "Action_FislerListesi", QStringLiteral("Fişler Listesi"), Qt::SHIFT | Qt::Key_F7);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Cık"), Qt::Key_Escape);
    auto* menu = new QMenu(this);
    for (QAction* a : {Action_SatilanMallar, Action_TahsilatListesi, Action_FislerListesi}) {
        a->setShortcutContext(Qt::WindowShortcut);
        menu->addAction(a);
    }
    // Escape works in the whole window too, but its command stays out of the menu of lists.
    Action_Cik->setShortcutContext(Qt::WindowShortcut);
    Button_Listeler->setMenu(menu);

    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn_SezonSonu, &QPushButton::clicked, this, &TForm_SezonSonuIslemi::SezonSonuClick);
    // SubAccountNo is read when the command fires, not now: the opener sets it after construction.
    const auto list = [this](OpenerId id) {
        return [this, id] { shell::open(id, {SubAccountNo}); };
    };
    connect(Action_SatilanMallar, &QAction::triggered, this, list(OpenerId::ShowSatilanMallarListesi));
    connect(Action_TahsilatListesi, &QAction::triggered, this, list(OpenerId::ShowEkHesapTahsilatListesi));
    connect(Action_FislerListesi, &QAction::triggered, this, list(OpenerId::ShowEkHesapFisListesi));
}

// Takes the sub-account number and the caller's name, in that order; a missing one becomes 0 or an
// empty string. The window has no parent and frees itself on close.
QWidget* makeSezonSonuIslemi(const QVariantList& args)
{
    auto* w = new TForm_SezonSonuIslemi;
    w->SubAccountNo = args.value(0).toInt();
    w->Caller = args.value(1).toString();
    return w;
}

void TForm_SezonSonuIslemi::closeSubAccountWindows(int ekHesap, const QWidget* except)
{
    // subAccountOf() gives 0 for unrelated windows, so without the test ekHesap > 0 a call with 0
    // would close each visible unrelated window except the exempted one. topLevelWidgets() returns
    // its own list, and a window with WA_DeleteOnClose is deleted later from the event loop, so
    // closing inside the loop leaves the remaining pointers usable.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != except && w->isVisible() && ekHesap > 0 && subAccountOf(w) == ekHesap)
            w->close();
}

bool TForm_SezonSonuIslemi::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button counts, and the event still goes on to the label.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label_Satis)
            Action_SatilanMallar->trigger();
        else if (watched == Label_Bakiye)
            Action_FislerListesi->trigger();
        else if (watched == Label_ETahsilat || watched == Label_KTahsilat || watched == Label_TTahsilat)
            Action_TahsilatListesi->trigger();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm_SezonSonuIslemi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set before anything else, so that a second show neither closes windows nor reads again, even
    // after a failed load.
    m_started = true;
    // Comes before the read, so the figures are taken once those windows have been told to close.
    closeSubAccountWindows(SubAccountNo, this);
    try {
        load();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

// Reads the sub-account and its figures through one handle and fills the window. A database error
// leaves the method as DbError and is told by showEvent().
void TForm_SezonSonuIslemi::load()
{
    const platform::db::ReadHandle r = dm().ReadTransaction();
    const SeasonSubAccount e = readSeasonSubAccount(r, SubAccountNo);
    const SeasonCustomer& c = e.customer;
    // The stamp read with the row is kept for closeSeason(), beside the figures read below.
    m_stamp = e.stamp;
    Label_No->setText(c.RECORD_ID);
    Label_Kodu->setText(c.ID);
    Label_Adi->setText(c.ADI);
    Label_Soyadi->setText(c.SOYADI);
    Label_Telefon->setText(c.TELEFON);
    Label_Cep->setText(c.CEPTLFN);
    Label_Adres->setText(c.ADRES);
    Label_Ilce->setText(c.ILCE);
    Label_Sehir->setText(c.SEHIR);
    Label_Ortak->setText(e.ORTAK);
    Label_Kmsync->setText(e.komisyoncu);
    Label_EkAdres->setText(e.ADRES);
    Label_EkSehir->setText(e.SEHIR);
    const auto& o = dm().ProgramOptions;
    Label_Grup1Title->setText(o.EKHESAPGRUP1TITLE);
    Label_Grup2Title->setText(o.EKHESAPGRUP2TITLE);
    Label_Grup3Title->setText(o.EKHESAPGRUP3TITLE);
    Label_Grup1->setText(e.GRUP1);
    Label_Grup2->setText(e.GRUP2);
    Label_Grup3->setText(e.GRUP3);

    m_figures = readSeasonFigures(r, SubAccountNo);
    Label_Satis->setText(money(m_figures.S));
    Label_ETahsilat->setText(money(m_figures.C1));
    Label_KTahsilat->setText(money(m_figures.C2));
    Label_TTahsilat->setText(money(m_figures.collections()));
    Label_Bakiye->setText(money(m_figures.balance()));
}

void TForm_SezonSonuIslemi::SezonSonuClick()
{
    // Three answers are possible: a balance that needs the user's consent, a refusal that leaves
    // the window open, or a free way to the write.
    switch (checkSeason(m_figures)) {
    case SeasonCheck::AskBalance:
        // Anything but Yes leaves the season open and the window as it is.
        if (platform::ui::messageDlg(kSezonBakiyeSorusu, MsgKind::Warning, MsgButton::Yes | MsgButton::No) !=
            MsgButton::Yes)
            return;
        break;
    case SeasonCheck::Refuse:
        platform::ui::messageDlg(kSezonHareketYok, MsgKind::Warning, unsigned(MsgButton::Ok));
        return;
    case SeasonCheck::Close:
        break;
    }
    // Read once, so that the write and the message after it speak of the same choice.
    const bool openNew = CheckBox_YeniEkHesap->isChecked();
    // Works on the stamp and figures read by load(), the ones the user has on screen, rather than
    // on fresh ones.
    const data::Outcome r = closeSeason(dm().IBDatabase_ZELP, SubAccountNo, m_stamp, m_figures, openNew);
    // Success has its own text when a successor was asked for; any other outcome is told by the
    // shared outcome message.
    if (r.written())
        platform::ui::messageDlg(openNew ? kSezonYeniEkHesapTamam : kSezonTamam, MsgKind::Confirmation,
                                 unsigned(MsgButton::Ok));
    else
        documents::detailwindow::showOutcome(r, this);
    // The window closes after either outcome, so another try starts from a newly opened window and
    // a new read.
    close();
}

}  // namespace collections
