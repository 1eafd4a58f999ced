/*
 * Shows one endorsed cheque or note with its endorsement and runs a single confirmed command on
 * it. The base window reads both records on its first show, closes itself when that fails, and
 * otherwise fills the labels. Its command button checks the user's right, asks for confirmation,
 * calls the derived class's act() and closes only when something was written. The derived class
 * here supplies the texts, the right to check and the call that takes the endorsement back. The
 * opener must set PaperRecordNo before the window is shown, because the first show is when it is
 * used.
 */
#include "collections/Unit_CiroIptal.h"

#include "documents/ui/DetailWindow.h"
#include "collections/PaperBox.h"
#include "data/Unit_ZELPData.h"
#include "documents/ui/EntryFrame.h"
#include "platform/text/Format.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

namespace endorsed_paper_window {

using data::dm;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

QString endorsedDate(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); }

void tellEndorsed(const QString& text, MsgKind kind = MsgKind::Custom)
{
    platform::ui::messageDlg(text, kind, unsigned(MsgButton::Ok));
}

}  // namespace endorsed_paper_window

using namespace endorsed_paper_window;

EndorsedPaperForm::EndorsedPaperForm(const Texts& texts, bool ownerAsDebtor, QWidget* parent)
    : QWidget(parent, Qt::Window), m_texts(texts), m_ownerAsDebtor(ownerAsDebtor)
{
    // Closing also schedules the deletion of the window, so a raw pointer to it must not be kept
    // past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts.caption);
    auto* top = new QVBoxLayout(this);
    auto box = [this](const QString& title, std::initializer_list<std::pair<QString, QLabel**>> rows) {
        return labelBox(this, title, rows);
    };
    // Each row passes the address of a label member for labelBox() to set; load() later writes
    // through these pointers.
    top->addWidget(box(QStringLiteral(" Çek / Senet Bilgileri "),
                       {{QStringLiteral("Vade :"), &Label_Vade},
                        {QStringLiteral("İşlem :"), &Label_Islem},
                        {QStringLiteral("Meblağ :"), &Label_Meblag},
                        {QStringLiteral("Adı Soyadı :"), &Label_AdiSoyadi},
                        {QStringLiteral("Banka :"), &Label_Banka},
                        {QStringLiteral("Evrak No :"), &Label_Evrak},
                        {QStringLiteral("Müşteri :"), &Label_Musteri}}));
    top->addWidget(box(QStringLiteral("Ciro İşlem Bilgileri "),
                       {{QStringLiteral("İşlem Tarihi :"), &Label_IslemTarihi},
                        {texts.accountCaption, &Label_CariAdi},
                        {QStringLiteral("Kullanıcı :"), &Label_Kullanici}}));
    const CommandBar bar = addCommandBar(this, top, texts.command, QStringLiteral("BT_Kaydet"));
    BT_Kaydet = bar.command;
    BT_Cik = bar.cik;
    Action_Cik = bar.cikAction;
    connect(BT_Kaydet, &QPushButton::clicked, this, &EndorsedPaperForm::BT_KaydetClick);
}

// Built afresh at each call, so an act runs with the user and settings of that moment and not
// those of the opening.
PaperContext EndorsedPaperForm::context() const
{
    return {data::CurrentUser, dm().AppSettings.Sube, dm().AppSettings.KasaCariRECORDNO};
}

void EndorsedPaperForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again; m_started limits the reading to
    // the first one.
    if (m_started)
        return;
    m_started = true;
    load();
    // The close is queued because the window is still being shown here; it runs once control is
    // back in the event loop.
    if (!m_loaded)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void EndorsedPaperForm::load()
{
    std::optional<Paper> paper;
    std::optional<Endorsement> endorsement;
    bool missingPayment = false;
    // Both reads stand in one guarded block, and the endorsement is read only for a paper that was
    // found. A failure leaves m_loaded false, which makes showEvent() close the window.
    if (!documents::EntryFrame::guarded([&] {
            paper = readPaper(data::reader(), PaperRecordNo);
            if (paper)
                endorsement = readEndorsement(data::reader(), *paper, &missingPayment);
        }))
        return;
    if (!paper) {
        tellEndorsed(QStringLiteral("İlgili Ciroya ait Cek / Senete Ulaşılamıyor ..."));
        return;
    }
    if (!endorsement) {
        // missingPayment tells apart the two reasons for having no endorsement and so picks the
        // message.
        tellEndorsed(missingPayment ? kCiroFirmaOdemeYok : kCiroCariKaydiYok);
        return;
    }
    m_paper = *paper;
    m_endorsement = *endorsement;
    // Set only once both records are held; until then BT_KaydetClick() does nothing.
    m_loaded = true;
    const Paper& p = m_paper;
    Label_Vade->setText(endorsedDate(p.VADESI));
    Label_Islem->setText(isCheque(p.RECORD_CODE) ? QStringLiteral("ÇEK") : QStringLiteral("SENET"));
    Label_Meblag->setText(platform::text::money(p.MEBLAG));
    // With m_ownerAsDebtor set, an empty BORCLU is replaced by the owner's name. TForm_CiroIptal
    // passes false, so there an empty debtor stays empty.
    Label_AdiSoyadi->setText(m_ownerAsDebtor && p.BORCLU.isEmpty() ? p.ownerName : p.BORCLU);
    Label_Banka->setText(p.BANKA);
    Label_Evrak->setText(p.EVRAK);
    Label_Musteri->setText(p.ownerName);
    Label_IslemTarihi->setText(endorsedDate(m_endorsement.movement.ISLEMTARIHI));
    Label_CariAdi->setText(m_endorsement.accountName);
    Label_Kullanici->setText(m_endorsement.movement.USERADI);
}

void EndorsedPaperForm::BT_KaydetClick()
{
    if (!m_loaded)
        return;
    const auto [flag, refusal] = right();
    // An empty flag means the command needs no right. Without the right the command ends here, and
    // the refusal is told only if the option MESAJ_VER is on.
    if (!flag.isEmpty() && !dm().Options.flag(flag)) {
        if (dm().Options.flag(QStringLiteral("MESAJ_VER")))
            tellEndorsed(refusal, MsgKind::Confirmation);
        return;
    }
    if (platform::ui::messageDlg(m_texts.question, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != MsgButton::Yes)
        return;
    const data::Outcome out = act();
    // What the steps told, the refusal's own text, the engine's word.
    documents::detailwindow::showOutcome(out, this);
    if (!out.written())
        return;   // nothing of it was written; the window stays
    tellEndorsed(m_texts.done);
    close();
}

// --- the cancel ---------------------------------------------------------------------

TForm_CiroIptal::TForm_CiroIptal(QWidget* parent)
    : EndorsedPaperForm({QStringLiteral("Ciro Çek / Senet İade İşlemi"), QStringLiteral("İade İşlemi"),
                         QStringLiteral("Cari Adı :"),
                         QStringLiteral("Bu Ciro İADE Almak İstediğinizden  Eminmisiniz ?"),
                         QStringLiteral("İade İşlemi Tamamlandı...")},
                        false, parent)
{
    setObjectName(QStringLiteral("Form_CiroIptal"));
}

std::pair<QString, QString> TForm_CiroIptal::right() const
{
    // The flag comes from cancelRight(); toBank() only chooses the wording of the refusal.
    const QString flag = cancelRight(endorsement());
    return {flag, endorsement().toBank() ? QStringLiteral("Banka Ciro İade İşlemi Hakkınız Verilmemiştir.")
                                         : QStringLiteral("Firma Ciro İade İşlemi Hakkınız Verilmemiştir.")};
}

data::Outcome TForm_CiroIptal::act()
{
    // The record time is the one read by load(), not a fresh one, so it belongs to the state the
    // user has on the screen.
    return cancelEndorsement(dm().IBDatabase_ZELP, paper().RECORD_NO, paper().RECORD_DATETIME, context());
}

// Does the act alone: the right, the question, the messages and the closing belong to
// BT_KaydetClick(). The window must be loaded first, since paper() holds default values before
// that.
bool TForm_CiroIptal::CancelEndorsement()
{
    const data::Outcome out = act();
    return out.written();
}

QWidget* makeCiroIptal(const QVariantList& args)
{
    auto* w = new TForm_CiroIptal;
    // An empty argument list gives 0 here, as value(0) then returns an invalid QVariant.
    w->PaperRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace collections
