#include "collections/Unit_CariIslem.h"

#include "collections/MovementInputs.h"
#include "data/RecordStamp.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "documents/engine/MovementRows.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace collections {

namespace cari_islem {
using platform::ui::MsgButton;
using platform::ui::MsgKind;
const QString kKaydedildi = QStringLiteral("Cari İşlemi Kaydedildi.\r\nİşlem Kayıt NO : %s.");
const QString kSilinsinMi = QStringLiteral("Bu Kayıtı silmek istediğinizden emin misiniz ? ");
const QString kSilmeHatasi = QStringLiteral("Cari Islemin SİLİNMESİ Anında hataya Rastlandı.2. Cari Islem RRN:");

void tellDeleted()
{
    if (const auto m = data::recordChangedMessage(255))
        platform::ui::messageDlg(m->text, MsgKind::Error, MsgButton::Ok | MsgButton::Help, m->helpContext);
}
}  // namespace cari_islem

TForm_CariIslem::TForm_CariIslem(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_CariIslem"));
    setWindowTitle(QStringLiteral("Cari İşlem"));
    platform::ui::setHelpContext(this, kHelpContext);
    m_frame = new documents::EntryFrame(this);

    Label_IslemTuru = new QLabel(this);
    Label_IslemTuru->setObjectName(QStringLiteral("Label_IslemTuru"));
    DateEdit_IslemTarihi = documents::entryDateEdit(this, false);
    RxDBLookupCombo = new QComboBox(this);
    RxDBLookupCombo->setObjectName(QStringLiteral("RxDBLookupCombo"));
    RxDBLookupCombo1 = new QComboBox(this);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    ST_BorcluBakiye = new QLabel(this);
    ST_BorcluBakiye->setObjectName(QStringLiteral("ST_BorcluBakiye"));
    ST_CariBakiye = new QLabel(this);
    ST_CariBakiye->setObjectName(QStringLiteral("ST_CariBakiye"));
    Edit_Meblag = makeAmountEdit(this, "Edit_Meblag");
    using platform::ui::InputKind;
    auto* panel = new QWidget(this);
    const platform::ui::FormLayout form(panel, {
        {{.caption = QStringLiteral("İşlem Tarihi :"), .name = "DateEdit_IslemTarihi", .kind = InputKind::Widget,
          .widget = DateEdit_IslemTarihi}},
        {{.caption = QStringLiteral("Borclu Cari:"), .name = "RxDBLookupCombo", .kind = InputKind::Widget,
          .widget = RxDBLookupCombo},
         {.name = "ST_BorcluBakiye", .kind = InputKind::Widget, .widget = ST_BorcluBakiye}},
        {{.caption = QStringLiteral("Alacaklı Cari:"), .name = "RxDBLookupCombo1", .kind = InputKind::Widget,
          .widget = RxDBLookupCombo1},
         {.name = "ST_CariBakiye", .kind = InputKind::Widget, .widget = ST_CariBakiye}},
        {{.caption = QStringLiteral("Meblağ :"), .name = "Edit_Meblag", .kind = InputKind::Widget,
          .widget = Edit_Meblag}},
        {{.caption = QStringLiteral("Evrak No :"), .name = "DBEdit_Evrak", .width = 16}},
        {{.caption = QStringLiteral("Açıklama :"), .name = "DBEdit_Aciklama", .width = 40, .span = 3}},
    });
    DBEdit_Evrak = form.input<QLineEdit>(QStringLiteral("DBEdit_Evrak"));
    DBEdit_Evrak->setMaxLength(16);
    DBEdit_Aciklama = form.input<QLineEdit>(QStringLiteral("DBEdit_Aciklama"));
    DBEdit_Aciklama->setMaxLength(60);

    const auto actions = platform::ui::addCommands(this, {
        {.name = "Action_Kayit", .caption = QStringLiteral("Kaydet"), .shortcut = QKeySequence(Qt::Key_F2),
         .opener = [this] { Action_KayitExecute(); }},
        {.name = "Action_Cik", .caption = QStringLiteral("Çık"), .shortcut = QKeySequence(Qt::Key_Escape),
         .opener = [this] { CikClick(); }},
        {.name = "Action_BorcluDokum", .caption = QStringLiteral("&Borclu Cari Hareket Döküm"),
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_K),
         .opener = [this] { openAccountStatement(chosenAccount(RxDBLookupCombo)); }},
        {.name = "Action_AlacakliDokum", .caption = QStringLiteral("&Alacaklı Cari Harekt Döküm"),
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_C),
         .opener = [this] { openAccountStatement(chosenAccount(RxDBLookupCombo1)); }},
    });
    Action_BorcluDokum = actions[2];
    Action_AlacakliDokum = actions[3];
    Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Kaydet->setObjectName(QStringLiteral("Kaydet"));
    Bt_Sil = new QPushButton(QStringLiteral("Sil"), this);
    Bt_Sil->setObjectName(QStringLiteral("Bt_Sil"));
    Cik = new QPushButton(QStringLiteral("Çık"), this);
    connect(Kaydet, &QPushButton::clicked, this, [this] { Action_KayitExecute(); });
    connect(Bt_Sil, &QPushButton::clicked, this, [this] { Bt_SilClick(); });
    connect(Cik, &QPushButton::clicked, this, [this] { CikClick(); });

    auto* top = new QVBoxLayout(this);
    top->addWidget(Label_IslemTuru);
    top->addWidget(panel);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    for (QPushButton* b : {Kaydet, Bt_Sil, Cik})
        bar->addWidget(b);
    top->addLayout(bar);

    m_frame->addInputs({{kInputDebitAccount, RxDBLookupCombo},
                        {kInputCreditAccount, RxDBLookupCombo1},
                        {kInputMovementAmount, Edit_Meblag},
                        {kInputMovementDate, DateEdit_IslemTarihi}});
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({DateEdit_IslemTarihi, RxDBLookupCombo, RxDBLookupCombo1, Edit_Meblag, DBEdit_Evrak,
                           DBEdit_Aciklama, Kaydet});

    m_fields = {DateEdit_IslemTarihi, Edit_Meblag, DBEdit_Evrak, DBEdit_Aciklama};
    m_fields.watch(this, [this] { m_frame->markChanged(); });
    connect(RxDBLookupCombo, &QComboBox::activated, this, [this] {
        m_frame->markChanged();
        RxDBLookupComboChange();
    });
    connect(RxDBLookupCombo1, &QComboBox::activated, this, [this] {
        m_frame->markChanged();
        RxDBLookupCombo1Change();
    });
    onLabelClick(ST_BorcluBakiye, [this] { openAccountStatement(chosenAccount(RxDBLookupCombo)); });
    onLabelClick(ST_CariBakiye, [this] { openAccountStatement(chosenAccount(RxDBLookupCombo1)); });
}

MovementContext TForm_CariIslem::context() const
{
    const auto& s = data::dm().AppSettings;
    return {data::CurrentUser, s.Sube, s.KasaCariRECORDNO};
}

AccountMovement TForm_CariIslem::movement() const
{
    AccountMovement m = m_read;
    if (MovementRecordNo == 0)
        m.code = data::code(data::CariIslemKind::FreeEntry);
    m.borclu = chosenAccount(RxDBLookupCombo);
    m.alacakli = chosenAccount(RxDBLookupCombo1);
    m_fields.collect(m);
    return m;
}

void TForm_CariIslem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm_CariIslem::FormShow()
{
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::dm().ProgramOptions.FOCUSEDCOLOR));
    const bool read = documents::EntryFrame::guarded([this] {
        const auto accounts = readGeneralAccounts(data::reader());
        fillAccountChoice(RxDBLookupCombo, accounts);
        fillAccountChoice(RxDBLookupCombo1, accounts);
    });
    if (!read)
        return;
    if (MovementRecordNo == 0) {
        NewAccountMovement();
    } else if (!EditAccountMovement()) {
        // Gone since the statement listed it, or a movement of another
        // window (a collection's, a payment's): told as what it is.
        bool there = false;
        documents::EntryFrame::guarded(
            [&] { there = documents::readMovement(data::reader(), MovementRecordNo).has_value(); });
        if (there)
            platform::ui::messageDlg(kHareketBuradaDegismez, platform::ui::MsgKind::Error,
                                     unsigned(platform::ui::MsgButton::Ok));
        else
            cari_islem::tellDeleted();
        QTimer::singleShot(0, this, [this] { m_frame->closeWithoutAsking(); });
    }
}

void TForm_CariIslem::NewAccountMovement()
{
    m_read = {};
    chooseAccount(RxDBLookupCombo, 0);
    chooseAccount(RxDBLookupCombo1, 0);
    m_fields.show({});
    Label_IslemTuru->hide();
    ShowDebitBalance();
    ShowCreditBalance();
    m_frame->setChanged(false);
    DateEdit_IslemTarihi->setFocus();
}

bool TForm_CariIslem::EditAccountMovement()
{
    using data::CariIslemKind;
    std::optional<AccountMovement> row;
    documents::EntryFrame::guarded([&] {
        row = readAccountMovement(data::reader(), MovementRecordNo,
                                  {data::code(CariIslemKind::CashIn), data::code(CariIslemKind::CashOut),
                                   data::code(CariIslemKind::FreeEntry)});
    });
    if (!row)
        return false;
    m_read = *row;
    chooseAccount(RxDBLookupCombo, m_read.borclu);
    chooseAccount(RxDBLookupCombo1, m_read.alacakli);
    m_fields.show(m_read);
    const bool cashIn = m_read.code == data::code(CariIslemKind::CashIn);
    const bool cashOut = m_read.code == data::code(CariIslemKind::CashOut);
    showMovementKind(Label_IslemTuru,
                     cashIn    ? QStringLiteral("KASA TAHSILAT")
                     : cashOut ? QStringLiteral("KASA TEDİYAT")
                               : QStringLiteral("CARİ İŞLEM"),
                     m_read);
    Label_IslemTuru->show();
    // The cash box's side of a cash movement stays.
    RxDBLookupCombo->setEnabled(!cashIn);
    RxDBLookupCombo1->setEnabled(!cashOut);
    ShowDebitBalance();
    ShowCreditBalance();
    m_frame->setChanged(false);
    return true;
}

void TForm_CariIslem::ShowDebitBalance()
{
    const int account = chosenAccount(RxDBLookupCombo);
    documents::EntryFrame::guarded([&] { showAccountBalance(ST_BorcluBakiye, account); });
    Action_BorcluDokum->setEnabled(account > 0);
}

void TForm_CariIslem::ShowCreditBalance()
{
    const int account = chosenAccount(RxDBLookupCombo1);
    documents::EntryFrame::guarded([&] { showAccountBalance(ST_CariBakiye, account); });
    Action_AlacakliDokum->setEnabled(account > 0);
}

void TForm_CariIslem::RxDBLookupComboChange() { ShowDebitBalance(); }
void TForm_CariIslem::RxDBLookupCombo1Change() { ShowCreditBalance(); }

void TForm_CariIslem::CariIslemTablesRefresh()
{
    ShowDebitBalance();
    ShowCreditBalance();
}

void TForm_CariIslem::Action_KayitExecute() { SaveAccountMovement(); }

void TForm_CariIslem::SaveAccountMovement()
{
    const bool edit = MovementRecordNo != 0;
    m_frame->save({
        .ready = [this] {
            Kaydet->setFocus();
            return true;
        },
        .checks = [this, edit] {
            // A stored row fixed for good is told so before any input's check.
            return edit ? movementChangeChecks(data::reader(), movement(), MovementEdit::Accounts, context().kasaCari)
                        : freeMovementChecks(movement(), context().kasaCari);
        },
        .write = [this, edit] {
            return edit ? updateAccountMovement(data::dm().IBDatabase_ZELP, movement(), MovementEdit::Accounts,
                                                context())
                        : insertAccountMovement(data::dm().IBDatabase_ZELP, movement(), context());
        },
        .written = [this, edit](const data::Outcome& written) {
            if (edit) {
                m_frame->closeWithoutAsking();
                return;
            }
            platform::ui::messageDlg(platform::text::Format(cari_islem::kKaydedildi, {QString::number(written.key)}),
                                     platform::ui::MsgKind::Information, unsigned(platform::ui::MsgButton::Ok));
            NewAccountMovement();
        },
    });
}

void TForm_CariIslem::Bt_SilClick()
{
    using namespace cari_islem;
    if (platform::ui::messageDlg(kSilinsinMi, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != MsgButton::Yes)
        return;
    if (MovementRecordNo == 0) {
        // No stored row to delete.
        tellDeleted();
        return;
    }
    const data::Outcome out =
        deleteAccountMovement(data::dm().IBDatabase_ZELP, m_read, kDevirCariIslemIptal, context());
    if (out.written()) {
        m_frame->closeWithoutAsking();
        return;
    }
    if (out.status == data::Outcome::Status::Failed) {
        platform::ui::messageDlg(kSilmeHatasi + QString::number(MovementRecordNo), MsgKind::Error,
                                 unsigned(MsgButton::Ok));
        return;
    }
    m_frame->tellNotWritten(out);
}

void TForm_CariIslem::CikClick() { close(); }

QWidget* makeCariIslem(const QVariantList& args)
{
    auto* w = new TForm_CariIslem;
    w->MovementRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace collections
