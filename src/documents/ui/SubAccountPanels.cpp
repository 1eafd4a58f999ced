/*
 * Builds three side-by-side panels and keeps their labels filled: a customer box, a sub-account
 * box and a framed column of six money figures. The constructor makes the widgets, showCustomer
 * reads one customer through the reader into the first box, and showState writes a state it is
 * handed, without reading anything itself. The labels of the second box are only created here and
 * get no text from these methods. Double clicks on the figures come back through eventFilter,
 * which opens a list for the number last given to setSubAccount.
 */
#include "documents/ui/SubAccountPanels.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "documents/engine/CustomerReads.h"
#include "documents/engine/SubAccountState.h"
#include "platform/ui/FigureLabel.h"
#include "shell/Openers.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace documents {

using shell::OpenerId;

namespace {

using platform::text::money;

}  // namespace

// The panels are children of parent, as is this object, so all of them go with the window; row
// only arranges them.
SubAccountPanels::SubAccountPanels(QWidget* parent, QHBoxLayout* row) : QObject(parent)
{
    auto* musteri = new QGroupBox(QStringLiteral("Müşteri Bilgileri"), parent);
    auto* mg = new QGridLayout(musteri);
    Label_MusteriNo = new QLabel(musteri);
    Label_MusteriKodu = new QLabel(musteri);
    // The names lie on further lines rather than widen the window.
    Label_MusteriAdi = platform::ui::cardTextLabel(musteri);
    Label_Telefon = new QLabel(musteri);
    mg->addWidget(Label_MusteriNo, 0, 0);
    mg->addWidget(Label_MusteriKodu, 0, 1);
    mg->addWidget(Label_MusteriAdi, 1, 0, 1, 2);
    mg->addWidget(Label_Telefon, 2, 0, 1, 2);
    auto* ekhesap = new QGroupBox(QStringLiteral("Ek Hesap Bilgileri"), parent);
    auto* eg = new QGridLayout(ekhesap);
    Label_Ortak = platform::ui::cardTextLabel(ekhesap);
    Label_Komisyoncu = platform::ui::cardTextLabel(ekhesap);
    Label_Grup1 = platform::ui::cardTextLabel(ekhesap);
    Label_Grup2 = platform::ui::cardTextLabel(ekhesap);
    Label_Barkodu = new QLabel(ekhesap);
    Label_Danisman = platform::ui::cardTextLabel(ekhesap);
    eg->addWidget(Label_Ortak, 0, 0);
    eg->addWidget(Label_Komisyoncu, 0, 1);
    eg->addWidget(Label_Grup1, 1, 0);
    eg->addWidget(Label_Grup2, 1, 1);
    eg->addWidget(Label_Barkodu, 2, 0);
    eg->addWidget(Label_Danisman, 2, 1);
    auto* totals = new QFrame(parent);
    totals->setFrameShape(QFrame::StyledPanel);
    auto* tg = new QVBoxLayout(totals);
    tg->setSpacing(0);
    // The loop runs over the addresses of the label members, so each new label is stored in its
    // own field and gets the same filter. The order in the list is the order from top to bottom.
    for (QLabel** l : {&Label_Satis, &Label_ETahsilat, &Label_KTahsilat, &Label_TTahsilat, &Label_Bakiye,
                       &Label_Geciken}) {
        *l = new QLabel(totals);
        (*l)->installEventFilter(this);   // double clicks open the lists
        tg->addWidget(*l);
    }
    row->addWidget(musteri);
    row->addWidget(ekhesap);
    row->addWidget(totals);
}

void SubAccountPanels::showCustomer(platform::db::ReadHandle reader, int musteri)
{
    const documents::CustomerHeader m = documents::readCustomerHeader(reader, musteri);
    Label_MusteriNo->setText(m.RECORD_ID);
    Label_MusteriKodu->setText(m.ID);
    // Without the found test, a missing customer would show the lone space that joins the two
    // names.
    Label_MusteriAdi->setText(m.found ? m.ADI.trimmed() + u' ' + m.SOYADI.trimmed() : QString());
    Label_Telefon->setText(m.TELEFON);
}

void SubAccountPanels::showState(const SubAccountState& s, const QString& suffix)
{
    Label_Satis->setText(QStringLiteral("Satış : ") + money(s.SATIS) + suffix);
    Label_ETahsilat->setText(QStringLiteral("Tahsilat (M) : ") + money(s.E_TAHSILAT) + suffix);
    Label_KTahsilat->setText(QStringLiteral("Tahsilat (K) : ") + money(s.K_TAHSILAT) + suffix);
    Label_TTahsilat->setText(QStringLiteral("Tahsilat (T) : ") + money(s.T_TAHSILAT) + suffix);
    Label_Bakiye->setText(QStringLiteral("Bakiye : ") + money(s.BAKIYE) + suffix);
    Label_Geciken->setText(QStringLiteral("Geciken : ") + money(s.GECIKEN) + suffix);
}

bool SubAccountPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The number is read at the click, not when the filter is installed, so a later
        // setSubAccount is followed. Until it is called, 0 is passed.
        auto open = [this](OpenerId id) { shell::open(id, {m_ekHesap}); };
        if (watched == Label_Satis)
            open(OpenerId::ShowSatilanMallarListesi);
        else if (watched == Label_ETahsilat || watched == Label_KTahsilat || watched == Label_TTahsilat)
            open(OpenerId::ShowEkHesapTahsilatListesi);
        else if (watched == Label_Bakiye)
            open(OpenerId::ShowEkHesapFisListesi);
        else if (watched == Label_Geciken)
            open(OpenerId::ShowEkHesapGecikenler);
    }
    // The double click is not consumed: after a list is opened the event still reaches the label.
    return QObject::eventFilter(watched, event);
}

}  // namespace documents
