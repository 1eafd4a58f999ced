/*
 * Shows one stored bank movement for changing or deleting. The first show event reads it into
 * m_read and fills the fields; from then on m_read stays as it was read, and edited() lays the
 * field contents over a copy of it. Saving goes through the entry frame with edited(), while
 * deleting uses m_read itself. Both outcomes pass through told() when nothing was written, and
 * both close the window after success.
 */
#include "collections/Unit_BankaIslemDetay.h"

#include "collections/MovementInputs.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace collections {

// The extern declarations in the header give these constants external linkage. A const object at
// namespace scope is otherwise local to its own source file, and other users of the header would
// fail to link.
const QString kBankaIslemiYok = QStringLiteral("Bu Banka İşlemine Ulaşılamıyor ?");
const QString kBankaIslemiDegismis =
    QStringLiteral("Bu Banka İşlemine Ait CARIISLEM bir Başka Kullanıcı Tarafından Değiştirimiş ?");
const QString kBankaIslemiSilinsinMi = QStringLiteral("Banka İşlemini Silmek İstiyor musunuz ?");
const QString kBankaSilmeTamam = QStringLiteral("Silme İşlemi Tamamlandı.");

namespace banka_islem_detay {
using platform::ui::MsgButton;
using platform::ui::MsgKind;
void error(const QString& text) { platform::ui::messageDlg(text, MsgKind::Error, unsigned(MsgButton::Ok)); }
}  // namespace banka_islem_detay

// MovementRecordNo is not yet set here, so the constructor builds the inputs and leaves the
// reading to FormShow.
TForm_BankaIslemDetay::TForm_BankaIslemDetay(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_BankaIslemDetay"));
    setWindowTitle(QStringLiteral("Banka İşlem Detay"));
    m_frame = new documents::EntryFrame(this);

    Label_BankaAdi = new QLabel(this);
    Label_CariAdi = new QLabel(this);
    Label_IslemTuru = new QLabel(this);
    DateEdit_IslemTarihi = documents::entryDateEdit(this, false);
    Edit_Meblag = makeAmountEdit(this, "Edit_Meblag");
    using platform::ui::InputKind;
    auto* panel = new QWidget(this);
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("Banka Adı :"), .name = "Label_BankaAdi", .kind = InputKind::Widget,
          .widget = Label_BankaAdi}},
        {{.caption = QStringLiteral("Cari Adı :"), .name = "Label_CariAdi", .kind = InputKind::Widget,
          .widget = Label_CariAdi}},
        {{.caption = QStringLiteral("İşlem Türü :"), .name = "Label_IslemTuru", .kind = InputKind::Widget,
          .widget = Label_IslemTuru}},
        {{.caption = QStringLiteral("İşlem Tarihi :"), .name = "DateEdit_IslemTarihi", .kind = InputKind::Widget,
          .widget = DateEdit_IslemTarihi}},
        {{.caption = QStringLiteral("Meblag :"), .name = "Edit_Meblag", .kind = InputKind::Widget,
          .widget = Edit_Meblag}},
        {{.caption = QStringLiteral("Evrak no :"), .name = "DBEdit_Evrak", .width = 16}},
        {{.caption = QStringLiteral("Açıklama :"), .name = "DBEdit_Aciklama", .width = 40}},
    });
    // FormLayout creates the two text inputs itself from their descriptions, so they are fetched
    // by name afterwards. The name here has to match the one in the layout above.
    DBEdit_Evrak = form.input<QLineEdit>(QStringLiteral("DBEdit_Evrak"));
    DBEdit_Evrak->setMaxLength(16);
    DBEdit_Aciklama = form.input<QLineEdit>(QStringLiteral("DBEdit_Aciklama"));
    DBEdit_Aciklama->setMaxLength(128);

    platform::ui::addCommands(this, {
        {.name = "Action_Kaydet", .caption = QStringLiteral("Kaydet"), .shortcut = QKeySequence(Qt::Key_F2),
         .opener = [this] { Bt_KaydetClick(); }},
        {.name = "Action_Cik", .caption = QStringLiteral("Çık"), .shortcut = QKeySequence(Qt::Key_Escape),
         .opener = [this] { Action_CikExecute(); }},
    });
    Bt_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Bt_Kaydet->setObjectName(QStringLiteral("Bt_Kaydet"));
    BitBtn1 = new QPushButton(QStringLiteral("Sil"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    connect(Bt_Kaydet, &QPushButton::clicked, this, [this] { Bt_KaydetClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Bt_Cik, &QPushButton::clicked, this, [this] { Action_CikExecute(); });

    auto* top = new QVBoxLayout(this);
    top->addWidget(panel);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    for (QPushButton* b : {Bt_Kaydet, BitBtn1, Bt_Cik})
        bar->addWidget(b);
    top->addLayout(bar);

    m_frame->addInputs({{kInputMovementAmount, Edit_Meblag}, {kInputMovementDate, DateEdit_IslemTarihi}});
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({DateEdit_IslemTarihi, Edit_Meblag, DBEdit_Evrak, DBEdit_Aciklama, Bt_Kaydet});
    // The fields are assigned before watch() is called, as it is these four inputs whose edits
    // mark the frame as changed.
    m_fields = {DateEdit_IslemTarihi, Edit_Meblag, DBEdit_Evrak, DBEdit_Aciklama};
    m_fields.watch(this, [this] { m_frame->markChanged(); });
}

void TForm_BankaIslemDetay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        // Set first, so that showing the window again later does not reread the movement over what
        // the user has typed.
        m_shown = true;
        FormShow();
    }
}

void TForm_BankaIslemDetay::FormShow()
{
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    using data::CariIslemKind;
    documents::EntryFrame::guarded([this] {
        // Asks for the movement by number and restricts it to the two bank kinds, deposit and
        // withdrawal. If nothing comes back the window stays open with blank labels, and saving or
        // deleting reports kBankaIslemiYok.
        m_read = readAccountMovement(data::reader(), MovementRecordNo,
                                     {data::code(CariIslemKind::BankDeposit), data::code(CariIslemKind::BankWithdrawal)});
        if (!m_read)
            return;
        const bool deposit = isDeposit(*m_read);
        Label_BankaAdi->setText(readAccountName(data::reader(), bankSide(*m_read)));
        Label_CariAdi->setText(readAccountName(data::reader(), otherSide(*m_read)));
        showMovementKind(Label_IslemTuru, deposit ? QStringLiteral("Para  Yatırma") : QStringLiteral("Para  Çekme"),
                         *m_read);
        m_fields.show(*m_read);
    });
    // Runs last, also after the early return above, which leaves just the lambda. Filling the
    // watched fields may have marked the frame as changed, although the user has not edited
    // anything yet.
    m_frame->setChanged(false);
}

// Starts from the movement as read, so whatever the four fields do not cover, such as the stamp
// compared on writing, goes back unaltered. If 100 was read and 120 typed, the result carries 120
// while m_read keeps 100. Without a movement read it builds on an empty one.
AccountMovement TForm_BankaIslemDetay::edited() const
{
    AccountMovement m = m_read.value_or(AccountMovement{});
    m_fields.collect(m);
    return m;
}

bool TForm_BankaIslemDetay::told(const data::Outcome& outcome)
{
    if (outcome.written())
        return true;
    // The frame reports the failure in general; the Changed status gets a second message saying
    // that another user has altered the movement.
    m_frame->tellNotWritten(outcome);
    if (outcome.status == data::Outcome::Status::Changed)
        banka_islem_detay::error(kBankaIslemiDegismis);
    return false;
}

void TForm_BankaIslemDetay::Bt_KaydetClick()
{
    m_frame->save({
        .ready = [this] {
            // F2 starts a save without leaving the input being typed in. Moving the focus makes
            // that input finish its editing before the checks collect the values.
            Bt_Kaydet->setFocus();
            return true;
        },
        .checks = [this] {
            data::Checks checks = movementChangeChecks(data::reader(), edited(), MovementEdit::EntryDateAndBranch,
                                                       data::dm().AppSettings.KasaCariRECORDNO);
            // The missing movement is reported when the other checks found nothing, so it does not
            // pile up on their messages. It also has to stop the save, because edited() would
            // otherwise pass on an empty record.
            if (checks.empty() && !m_read)
                checks.push_back(data::Check::error(kBankaIslemiYok));
            return checks;
        },
        .write = [this] {
            const auto& s = data::dm().AppSettings;
            // Collects the fields again at writing, and uses the same MovementEdit mode as the
            // checks so that both judge the change by the same rules.
            return updateAccountMovement(data::dm().IBDatabase_ZELP, edited(), MovementEdit::EntryDateAndBranch,
                                         {data::CurrentUser, s.Sube, s.KasaCariRECORDNO});
        },
        .written = [this](const data::Outcome&) {
            platform::ui::messageDlg(kBankaKayitYapildi, platform::ui::MsgKind::Confirmation,
                                     unsigned(platform::ui::MsgButton::Ok));
            // The typed values may still count as changes at this point, so an ordinary close
            // could ask about data that has just been written.
            m_frame->closeWithoutAsking();
        },
        .notWritten = [this](const data::Outcome& outcome) { told(outcome); },
    });
}

// Anything but Yes, including closing the message box, leaves the movement alone.
bool TForm_BankaIslemDetay::ConfirmDelete()
{
    using namespace banka_islem_detay;
    return platform::ui::messageDlg(kBankaIslemiSilinsinMi, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
           == MsgButton::Yes;
}

void TForm_BankaIslemDetay::BitBtn1Click()
{
    if (ConfirmDelete())
        DeleteBankMovement();
}

// Deletes the movement as it was read, not edited(): values typed but not saved play no part,
// neither in finding the record nor in a reversal.
void TForm_BankaIslemDetay::DeleteBankMovement()
{
    if (!m_read) {
        banka_islem_detay::error(kBankaIslemiYok);
        return;
    }
    const auto& s = data::dm().AppSettings;
    const data::Outcome out = deleteAccountMovement(data::dm().IBDatabase_ZELP, *m_read, kDevirBankaIslemIptal,
                                                    {data::CurrentUser, s.Sube, s.KasaCariRECORDNO});
    // When nothing was deleted the user has already been told, and the window stays open with its
    // contents.
    if (!told(out))
        return;
    platform::ui::messageDlg(kBankaSilmeTamam, platform::ui::MsgKind::Information,
                             unsigned(platform::ui::MsgButton::Ok));
    // Unsaved edits belong to a movement that no longer exists, so there is nothing to ask about.
    m_frame->closeWithoutAsking();
}

void TForm_BankaIslemDetay::Action_CikExecute() { close(); }

// The number is set after construction and before the show event that reads it. The window deletes
// itself on close.
QWidget* makeBankaIslemDetay(const QVariantList& args)
{
    auto* w = new TForm_BankaIslemDetay;
    w->MovementRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace collections
