/*
 * Asks for a user and his password and, once they are accepted, sets the user and rights the
 * program works with. RunLogin shows the dialog; showEvent loads the users table and fillNames
 * copies its names into the list. The table's current row is the shared state: nameChosen moves it
 * with the list, and BitBtn_TamamClick reads the name from it. List index and table row must
 * therefore keep the same order. CurrentUser and Options are written only after a successful
 * check, just before the dialog closes.
 */
#include "shell/Unit_Login.h"

#include "data/Passwords.h"
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

// Becomes null by itself when the dialog is deleted, so RunLogin can tell whether it has to create
// a new one.
QPointer<TForm_Login> Form_Login;

namespace {

constexpr int kHelpContext = 1201;
// Told for every refusal except a lost connection, including an empty list or a user removed
// meanwhile.
const QString kWrongPassword = QStringLiteral("Şifre Hatalı.! Tekrar Deneyiniz.");

}  // namespace

TForm_Login::TForm_Login(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form_Login"));
    setWindowTitle(QStringLiteral("e-vorn  Giriş (Kullanıcı)"));
    platform::ui::setHelpContext(this, kHelpContext);

    GroupBox_Kullanici = new QGroupBox(QStringLiteral(" Kullanıcının "), this);
    GroupBox_Kullanici->setObjectName(QStringLiteral("GroupBox_Kullanici"));

    Label_Adi = new QLabel(QStringLiteral("ADI : "), GroupBox_Kullanici);
    RxDBLookupCombo_UserADi = new QComboBox(GroupBox_Kullanici);
    RxDBLookupCombo_UserADi->setObjectName(QStringLiteral("RxDBLookupCombo_UserADi"));
    RxDBLookupCombo_UserADi->setEditable(false);
    RxDBLookupCombo_UserADi->setMaxVisibleItems(8);
    Label_Adi->setBuddy(RxDBLookupCombo_UserADi);

    Label_Sifre = new QLabel(QStringLiteral("Şifresi : "), GroupBox_Kullanici);
    Edit_UserPassword = new QLineEdit(GroupBox_Kullanici);
    Edit_UserPassword->setObjectName(QStringLiteral("Edit_UserPassword"));
    Edit_UserPassword->setEchoMode(QLineEdit::Password);
    Edit_UserPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // "*"
    Edit_UserPassword->setMaxLength(16);
    Label_Sifre->setBuddy(Edit_UserPassword);

    // Enter in the name list goes on to the password box; Enter there is
    // the dialog's (Tamam).
    auto* keys = new platform::ui::FormKeys(this);
    keys->setEnterOrder({RxDBLookupCombo_UserADi, Edit_UserPassword});

    auto* userForm = new QFormLayout(GroupBox_Kullanici);
    userForm->addRow(Label_Adi, RxDBLookupCombo_UserADi);
    userForm->addRow(Label_Sifre, Edit_UserPassword);

    GroupBox_Aciklama = new QGroupBox(QStringLiteral(" Açıklama "), this);
    GroupBox_Aciklama->setObjectName(QStringLiteral("GroupBox_Aciklama"));
    DBMemo_UserAciklama = new QPlainTextEdit(GroupBox_Aciklama);
    DBMemo_UserAciklama->setObjectName(QStringLiteral("DBMemo_UserAciklama"));
    DBMemo_UserAciklama->setReadOnly(true);
    DBMemo_UserAciklama->setFocusPolicy(Qt::ClickFocus);   // not in the tab order
    auto* memoLayout = new QVBoxLayout(GroupBox_Aciklama);
    memoLayout->addWidget(DBMemo_UserAciklama);

    BitBtn_Tamam = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                   QStringLiteral("&Tamam"), this);
    BitBtn_Tamam->setObjectName(QStringLiteral("BitBtn_Tamam"));
    // Enter in the password box presses this button. The other two have auto-default off, so they
    // do not take that role over when they get the focus.
    BitBtn_Tamam->setDefault(true);
    BitBtn_Yardim = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton),
                                    QStringLiteral("Yardım"), this);
    BitBtn_Yardim->setObjectName(QStringLiteral("BitBtn_Yardim"));
    BitBtn_Yardim->setAutoDefault(false);
    BitBtn_Vazgec = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                    QStringLiteral("Vazgeç"), this);
    BitBtn_Vazgec->setObjectName(QStringLiteral("BitBtn_Vazgec"));
    BitBtn_Vazgec->setAutoDefault(false);
    for (QPushButton* b : {BitBtn_Tamam, BitBtn_Yardim, BitBtn_Vazgec})
        platform::ui::setHelpContext(b, kHelpContext);

    connect(BitBtn_Tamam, &QPushButton::clicked, this, &TForm_Login::BitBtn_TamamClick);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, &TForm_Login::BitBtn_YardimClick);
    // Esc and the close box reject the dialog as well.
    connect(BitBtn_Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // Follows changes made by the user. fillNames blocks this signal while it rebuilds the list
    // and calls nameChosen itself.
    connect(RxDBLookupCombo_UserADi, &QComboBox::currentIndexChanged, this, &TForm_Login::nameChosen);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        // Asks for the help of the focused widget, or of the dialog when nothing has the focus.
        platform::ui::requestHelp(platform::ui::helpContextOf(focusWidget() ? focusWidget() : this));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_Tamam);
    buttons->addWidget(BitBtn_Yardim);
    buttons->addWidget(BitBtn_Vazgec);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox_Kullanici);
    layout->addWidget(GroupBox_Aciklama, 1);
    layout->addLayout(buttons);

    setTabOrder(RxDBLookupCombo_UserADi, Edit_UserPassword);
    setTabOrder(Edit_UserPassword, BitBtn_Tamam);
    setTabOrder(BitBtn_Tamam, BitBtn_Yardim);
    setTabOrder(BitBtn_Yardim, BitBtn_Vazgec);

    setFixedSize(340, 270);
}

// Prepares the dialog afresh at each showing, since RunLogin uses the same instance again:
// position, focus, names and an empty password box.
void TForm_Login::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the window on the primary screen. On a 1920 by 1080 screen starting at 0,0 the
    // centres are 959,539 and 169,134, so the 340 by 270 window goes to 790,405.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    RxDBLookupCombo_UserADi->setFocus();

    if (data::TZELPData* dm = data::ZELPData) {
        data::LookupTable& users = dm->IBTable_ZELPUserRights;
        try {
            // Names added or removed since the last showing are seen too.
            if (users.isOpen())
                dm->RefreshTables({&users});
            else
                users.open(dm->ReadTransaction());
        } catch (const platform::db::DbError&) {
            // An unreadable table leaves the list empty: every try is refused.
        }
        // Puts the table on its first row, which matches index 0 that fillNames selects next.
        users.first();
        if (users.controlsDisabled())
            users.enableControls();
    }
    // Called without a data module too, so that names from an earlier showing do not remain.
    fillNames();
    Edit_UserPassword->clear();
}

// Rebuilds the list from the open table and ends with the first name chosen. A table that is not
// open gives an empty list with index -1, which BitBtn_TamamClick refuses.
void TForm_Login::fillNames()
{
    QStringList names;
    // The names are taken in table order and not sorted, because nameChosen uses the list index as
    // the row number.
    if (data::ZELPData && data::ZELPData->IBTable_ZELPUserRights.isOpen())
        names = data::ZELPData->IBTable_ZELPUserRights.strings(QStringLiteral("ADI"));
    {
        // Clearing, adding and selecting would each change the index and call nameChosen on a
        // half-filled list. The inner braces end the block before the one call below.
        const QSignalBlocker block(RxDBLookupCombo_UserADi);
        RxDBLookupCombo_UserADi->clear();
        RxDBLookupCombo_UserADi->addItems(names);
        RxDBLookupCombo_UserADi->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    nameChosen(RxDBLookupCombo_UserADi->currentIndex());
}

// Moves the shared table to the chosen row and shows its description. Without a data module or
// with index -1 the row stays and the description is emptied.
void TForm_Login::nameChosen(int index)
{
    QString aciklama;
    if (data::TZELPData* dm = data::ZELPData; dm && index >= 0) {
        data::LookupTable& users = dm->IBTable_ZELPUserRights;
        // This step decides who logs in, as BitBtn_TamamClick reads the name from the table's row
        // and not from the list's text.
        users.setCurrentRow(index);
        aciklama = users.value(QStringLiteral("ACIKLAMA")).toString();
    }
    DBMemo_UserAciklama->setPlainText(aciklama);
}

// Checks the password and then reads the user's row again before taking his rights. Every refusal
// leaves the dialog open for another try.
void TForm_Login::BitBtn_TamamClick()
{
    data::TZELPData* dm = data::ZELPData;
    // Starts as refused, so a missing data module or an empty list ends in the refusal below
    // without a check of its own.
    bool accepted = false;
    QString name;
    if (dm && RxDBLookupCombo_UserADi->currentIndex() >= 0) {
        data::LookupTable& users = dm->IBTable_ZELPUserRights;
        // Copied before the refresh, because the row is searched by this name afterwards.
        name = users.value(QStringLiteral("ADI")).toString();
        try {
            accepted = data::checkUserPassword(dm->IBDatabase_ZELP, name, Edit_UserPassword->text());
            if (accepted) {
                // Read again: the row's rights may have changed since the
                // list was filled.
                dm->RefreshTables({&users});
                // The refreshed table may hold other rows in another order, so the old row number
                // no longer counts. If the name is gone, indexOf gives -1 and the login is
                // refused.
                const int row = int(users.strings(QStringLiteral("ADI")).indexOf(name));
                accepted = row >= 0;
                if (accepted)
                    users.setCurrentRow(row);
            }
        } catch (const platform::db::DbError& e) {
            // A lost connection is no wrong password: it is told as such.
            if (e.isConnectionLost()) {
                platform::ui::showDbError(e);
                // Leaves the dialog open with the entries kept and without the wrong password
                // message.
                return;
            }
            // Needed because the refresh can throw after the password check has already set this
            // to true.
            accepted = false;
        }
    }
    if (!accepted) {
        QApplication::beep();
        platform::ui::Message m;
        m.text = kWrongPassword;
        m.kind = platform::ui::MsgKind::Custom;
        m.buttons = unsigned(platform::ui::MsgButton::Ok);
        platform::ui::showMessage(m, this);
        return;
    }
    data::CurrentUser = name;
    // Reads the rights from the table itself, so it relies on setCurrentRow above having placed it
    // on the accepted user.
    dm->Options = data::DecodeRights(data::packedRightsOf(dm->IBTable_ZELPUserRights));
    // Comes last: it ends exec(), and the caller of RunLogin then finds the user and his rights
    // already set.
    accept();
}

void TForm_Login::BitBtn_YardimClick()
{
    platform::ui::requestHelp(platform::ui::helpContextOf(BitBtn_Yardim));
}

// Creates the dialog at the first call and keeps it for later ones. It returns false when the
// dialog is left by "Vazgeç", Esc or the close box, and CurrentUser and Options then stay
// unchanged.
bool RunLogin()
{
    if (!Form_Login)
        Form_Login = new TForm_Login;
    return Form_Login->exec() == QDialog::Accepted;
}

}  // namespace shell
