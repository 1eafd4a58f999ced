#pragma once
// TForm_Login: the only way in.  The user picks a name from the users table,
// types the password, and on "Tamam" becomes CurrentUser with the rights of
// that row in ZELPData->Options.  The window is made once and shown modally
// at start-up and for every user change; cancelling it ends the program
// (the caller closes the main window).
#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace shell {

class TForm_Login : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Login(QWidget* parent = nullptr);

    QGroupBox* GroupBox_Kullanici;          // " Kullanıcının "
    QLabel* Label_Adi;                      // "ADI : "
    QComboBox* RxDBLookupCombo_UserADi;     // names of the users table
    QLabel* Label_Sifre;                    // "Şifresi : "
    QLineEdit* Edit_UserPassword;
    QGroupBox* GroupBox_Aciklama;           // " Açıklama "
    QPlainTextEdit* DBMemo_UserAciklama;    // ACIKLAMA of the chosen user
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Vazgec;

    // Checks the password of the chosen user.  Right: CurrentUser, Options
    // and the users table's current row are that user's, and the window
    // closes with OK.  Wrong: a beep and "Şifre Hatalı.! Tekrar Deneyiniz.",
    // and the window waits for another try.
    void BitBtn_TamamClick();
    void BitBtn_YardimClick();

protected:
    // FormShow: focus on the name list, the users table on its first row,
    // the password box empty.
    void showEvent(QShowEvent* event) override;

private:
    void fillNames();
    void nameChosen(int index);
};

// Made at start-up and kept to the end.
extern QPointer<TForm_Login> Form_Login;

// Shows the login window modally (making it first if start-up has not).
// True when a user has logged in; false when the window was cancelled, and
// then CurrentUser and ZELPData->Options are as they were.
bool RunLogin();

}  // namespace shell
