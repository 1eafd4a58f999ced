/*
 * Lets the logged-in user replace his password after giving the old one. Showing the dialog runs
 * Action_VazgecExecute, which looks for the user's row and keeps the answer in m_rowFound;
 * boxChanged and inputLeft enable saving only while that flag is set. Action_KaydetExecute then
 * checks the entries, has the old password confirmed by oldPasswordRight and passes the new one to
 * data::changePassword. The dialog closes with Accepted only once that has been written; leaving
 * by Esc, the button or the window frame ends in Action_CikExecute with Rejected.
 */
#include "shell/Unit_KullaniciSifre.h"

#include "data/Passwords.h"
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "data/Users.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// Both lengths serve twice, as input limits and as the number of x characters that
// Action_VazgecExecute puts in the boxes when the user has no row.
constexpr int kNameLength = 16;
constexpr int kPasswordLength = 8;

const QString kNoUserRow = QStringLiteral(
    "Kullanıcı Adı Kayıtlarda Yok...\n\r Z.E.L.P. Kullanıcısı olarak girerek Düzenleyebilirsiniz...");
const QString kOldMissing = QStringLiteral("Eski Şifreyi vermemişiniz.");
const QString kEmpty = QStringLiteral("Kullanıcı Adı veya Şifresini Boş Bırakamazsınız ");
const QString kWrongOld = QStringLiteral("Eski şifreniz yanlış Lütfen Konrtol Ediniz.");
const QString kNewMissing = QStringLiteral("Lütfen Yeni şifre ve Onay şifresini giriniz.");
const QString kMismatch = QStringLiteral("Yeni Şifre ile onay şifre aynı değil\n\r    Lütfen Tekrar Giriniz    ");
const QString kSaveFailed = QStringLiteral("Kullanıcı ve Sifresinin Kayıt İşleminde Aksama Oldu...");
const QString kSaved = QStringLiteral("Kayıt İşlemi Tamamlandı ... ");

// A plain message: the application's title, one OK button.
void plainMessage(const QString& text, QWidget* parent)
{
    platform::ui::Message m;
    m.text = text;
    m.kind = MsgKind::Custom;
    m.buttons = unsigned(MsgButton::Ok);
    platform::ui::showMessage(m, parent);
}

QLineEdit* passwordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(kPasswordLength);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // "*"
    return box;
}

}  // namespace

TForm_KullaniciSifre::TForm_KullaniciSifre(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form_KullaniciSifre"));
    // The dialog frees itself on closing, so a caller that needs saved() must read it before then.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kullanıcı Sifre Değiştirme İşlemi"));

    EditAdi = new QLineEdit(this);
    EditAdi->setObjectName(QStringLiteral("EditAdi"));
    EditAdi->setMaxLength(kNameLength);
    EditAdi->setEnabled(false);
    EditPassword = passwordBox(this, "EditPassword");
    Edit1 = passwordBox(this, "Edit1");
    Edit2 = passwordBox(this, "Edit2");

    auto label = [this](const QString& text, QLineEdit* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    Label_Adi = label(QStringLiteral("Kullanıcı Adı :"), EditAdi);
    Label_Password = label(QStringLiteral("Eski Şifre :"), EditPassword);
    Label_Yeni = label(QStringLiteral("Yeni Şifre :"), Edit1);
    Label_Onay = label(QStringLiteral("Onay Şifre :"), Edit2);

    auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Enter belongs to the inputs, never to a button.
        b->setAutoDefault(false);
        return b;
    };
    Bt_Kaydet = button("Bt_Kaydet", QStringLiteral("Kaydet"), QStyle::SP_DialogSaveButton);
    Bt_Vazgec = button("Bt_Vazgec", QStringLiteral("Vazgeç"), QStyle::SP_DialogResetButton);
    BitBtn3 = button("BitBtn3", QStringLiteral("Çık"), QStyle::SP_DialogCloseButton);

    auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        return platform::ui::addCommand(this, name, text, key);
    };
    Action_Kaydet = action("Action_Kaydet", QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    Action_Vazgec = action("Action_Vazgec", QStringLiteral("Vazgeç"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action_Cik = action("Action_Cik", QStringLiteral("Çık"), QKeySequence(Qt::Key_Escape));
    connect(Action_Kaydet, &QAction::triggered, this, &TForm_KullaniciSifre::Action_KaydetExecute);
    connect(Action_Vazgec, &QAction::triggered, this, &TForm_KullaniciSifre::Action_VazgecExecute);
    connect(Action_Cik, &QAction::triggered, this, &TForm_KullaniciSifre::Action_CikExecute);
    connect(Bt_Kaydet, &QPushButton::clicked, this, &TForm_KullaniciSifre::Action_KaydetExecute);
    connect(Bt_Vazgec, &QPushButton::clicked, this, &TForm_KullaniciSifre::Action_VazgecExecute);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm_KullaniciSifre::Action_CikExecute);
    setKaydetEnabled(false);

    // textChanged also fires when the program itself sets a text, so boxChanged can run in the
    // middle of Action_VazgecExecute. That explains the order of steps there.
    for (QLineEdit* box : {EditAdi, EditPassword, Edit1, Edit2})
        connect(box, &QLineEdit::textChanged, this, &TForm_KullaniciSifre::boxChanged);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->watch(EditAdi);
    m_keys->setEnterOrder({EditPassword, Edit1, Edit2});
    connect(m_keys, &platform::ui::FormKeys::inputEntered, this, &TForm_KullaniciSifre::inputEntered);
    connect(m_keys, &platform::ui::FormKeys::inputLeft, this, &TForm_KullaniciSifre::inputLeft);

    auto* grid = new QGridLayout;
    grid->addWidget(Label_Adi, 0, 0);
    grid->addWidget(EditAdi, 0, 1);
    grid->addWidget(Label_Password, 1, 0);
    grid->addWidget(EditPassword, 1, 1);
    grid->addWidget(Label_Yeni, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(Label_Onay, 3, 0);
    grid->addWidget(Edit2, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Bt_Kaydet);
    buttons->addWidget(Bt_Vazgec);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setTabOrder(EditAdi, EditPassword);
    setTabOrder(EditPassword, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Bt_Kaydet);
    setTabOrder(Bt_Kaydet, Bt_Vazgec);
    setTabOrder(Bt_Vazgec, BitBtn3);

    setFixedSize(300, 190);
}

void TForm_KullaniciSifre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // The row must be looked up before the focus is set: without a row the old-password box is
    // disabled and cannot take the focus, which then goes to the new password.
    Action_VazgecExecute();
    (EditPassword->isEnabled() ? EditPassword : Edit1)->setFocus();
}

// The button and the F2 action must change together. A disabled action ignores its key, and
// Action_KaydetExecute tests only the button.
void TForm_KullaniciSifre::setKaydetEnabled(bool on)
{
    Bt_Kaydet->setEnabled(on);
    Action_Kaydet->setEnabled(on);
}

void TForm_KullaniciSifre::Action_VazgecExecute()
{
    // Cleared first, so that a database error or an absent data module ends in the same state as a
    // user without a row, including the message further down.
    m_rowFound = false;
    if (data::TZELPData* dm = data::ZELPData) {
        try {
            m_rowFound = dm->ValueExists(QStringLiteral("ZELPUSERRIGHTS"), QStringLiteral("ADI"), data::CurrentUser) > 0;
        } catch (const platform::db::DbError& e) {
            platform::ui::showDbError(e);
        }
    }
    EditAdi->setText(m_rowFound ? data::CurrentUser : QString());
    // This comes after setText, which can run boxChanged and so switch saving on when the password
    // boxes are full. Saving is enabled again by the next change in a box or by leaving the
    // old-password box with the right password in it.
    setKaydetEnabled(false);
    if (m_rowFound)
        return;

    plainMessage(kNoUserRow, this);
    EditAdi->setEnabled(false);
    EditPassword->setEnabled(false);
    Bt_Vazgec->setEnabled(false);
    Action_Vazgec->setEnabled(false);
    setKaydetEnabled(false);
    // These fillers, 16 and 8 characters long, also fire boxChanged, but m_rowFound is false by
    // now and saving stays off.
    EditAdi->setText(QString(kNameLength, QLatin1Char('x')));
    EditPassword->setText(QString(kPasswordLength, QLatin1Char('x')));
}

// This only ever switches saving on. A box emptied later does not switch it off, so
// Action_KaydetExecute has to test for empty boxes itself.
void TForm_KullaniciSifre::boxChanged()
{
    // Without the user's row nothing can be saved.
    if (m_rowFound && !EditPassword->text().isEmpty() && !Edit1->text().isEmpty() && !Edit2->text().isEmpty())
        setKaydetEnabled(true);
}

void TForm_KullaniciSifre::inputEntered(QWidget* input)
{
    // The isEnabled test leaves out a user without a row, whose old-password box is disabled and
    // could not take the focus back.
    if (input == Edit1 && EditPassword->isEnabled() && EditPassword->text().isEmpty()) {
        platform::ui::messageDlg(kOldMissing, MsgKind::Error, unsigned(MsgButton::Ok));
        EditPassword->setFocus();
    }
}

// Checks the old password as soon as its box is left. A wrong one brings no message yet; that
// comes on saving. A right one enables saving even while the new boxes are empty, which is how the
// kNewMissing refusal can be reached.
void TForm_KullaniciSifre::inputLeft(QWidget* input)
{
    if (input != EditPassword || !m_rowFound || EditPassword->text().isEmpty())
        return;
    if (oldPasswordRight()) {
        setKaydetEnabled(true);
        Edit1->setEnabled(true);
        Edit2->setEnabled(true);
    }
}

// False stands for a wrong password as well as for a check that could not be made, and callers
// cannot tell the two apart.
bool TForm_KullaniciSifre::oldPasswordRight()
{
    data::TZELPData* dm = data::ZELPData;
    if (!dm)
        return false;
    try {
        return data::checkUserPassword(dm->IBDatabase_ZELP, data::CurrentUser, EditPassword->text());
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return false;
    }
}

void TForm_KullaniciSifre::refuse(const QString& text, QLineEdit* focus)
{
    platform::ui::messageDlg(text, MsgKind::Confirmation, unsigned(MsgButton::Ok));
    focus->setFocus();
}

void TForm_KullaniciSifre::Action_KaydetExecute()
{
    // The method is public and has two triggers, so the state is tested here too and not left to
    // the button and action alone.
    if (!Bt_Kaydet->isEnabled())
        return;
    if (EditAdi->text().isEmpty() || EditPassword->text().isEmpty()) {
        refuse(kEmpty, EditPassword);
        return;
    }
    // The old password is asked of the database before the new ones are looked at, so a user with
    // a wrong old password hears of that first, whatever the other boxes hold.
    if (!oldPasswordRight()) {
        refuse(kWrongOld, EditPassword);
        return;
    }
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty()) {
        refuse(kNewMissing, Edit1);
        return;
    }
    // With "abc" in one box and "abd" in the other both are cleared, since masked text does not
    // show which one was mistyped. The old password stays and need not be typed again.
    if (Edit1->text() != Edit2->text()) {
        refuse(kMismatch, Edit1);
        Edit1->clear();
        Edit2->clear();
        return;
    }
    // A password equal to the name would be guessed first; an old one equal
    // to the name is what such a user comes to change.
    if (Edit1->text() == EditAdi->text()) {
        refuse(data::kSifreAdlaAyni, Edit1);
        return;
    }

    // The pointer needs no null test here, because oldPasswordRight has just answered true and it
    // answers false without a data module.
    data::TZELPData* dm = data::ZELPData;
    // Stays false unless changePassword reports that it wrote, so an exception and a refusal both
    // reach the failure branch below. The message is prepared beforehand; each path only replaces
    // its text or adds a detail.
    bool stored = false;
    platform::ui::Message failed;
    failed.text = kSaveFailed;
    failed.kind = MsgKind::Error;
    failed.buttons = unsigned(MsgButton::Ok);
    try {
        const data::Outcome out = data::changePassword(dm->IBDatabase_ZELP, data::CurrentUser, Edit2->text());
        stored = out.written();
        // A refusal that carries its own check text tells the user the reason in place of the
        // general failure text.
        if (out.status == data::Outcome::Status::Refused && out.check)
            failed.text = out.check->text;
    } catch (const platform::db::DbError& e) {
        // What is stored is the password's hash, not what was typed: one
        // that its column cannot hold (an earlier installation's) is this
        // window's failure, its words beneath.
        if (platform::ui::hasOwnMessage(e) && !e.isValueRefused()) {
            // After this message the dialog stays open with the entries as they were, so the user
            // can try again.
            platform::ui::showDbError(e);
            m_saved = false;
            return;
        }
        failed.detail = e.message();
    }
    if (!stored) {
        // Also when the row went away meanwhile: nothing was written.
        m_saved = false;
        platform::ui::showMessage(failed, this);
        return;
    }

    // The new password is already stored at this point. A failing refresh is therefore shown but
    // does not stop the dialog from ending with Accepted.
    try {
        dm->RefreshTables({&dm->IBTable_ZELPUserRights});
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    plainMessage(kSaved, this);
    // Set before done(), so that saved() already gives the right answer to code that runs when the
    // dialog finishes.
    m_saved = true;
    done(QDialog::Accepted);
}

void TForm_KullaniciSifre::Action_CikExecute()
{
    m_saved = false;
    // This calls done() and not reject(), because reject() is overridden to come back here and the
    // two would call each other without end.
    QDialog::done(QDialog::Rejected);
}

// QDialog calls reject() for the window's close button too, so the override gives that path the
// same ending as Esc and the button.
void TForm_KullaniciSifre::reject()
{
    Action_CikExecute();
}

// The arguments are not used. The dialog has no parent; once shown, it is freed by its own
// closing.
QWidget* makeKullaniciSifre(const QVariantList&)
{
    return new TForm_KullaniciSifre;
}

}  // namespace shell
