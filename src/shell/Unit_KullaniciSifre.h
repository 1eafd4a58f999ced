#pragma once
// TForm_KullaniciSifre: the logged-in user changes his own password.  Made
// by the main window's opener for every opening, shown modally and freed on
// close; the result is Accepted only when a new password was saved, and the
// main window then runs its user change so the user logs in again.
//
// Only the logged-in user's row is read, and of it only whether it exists;
// the old password is checked against the stored hash (data/Passwords.h)
// and the new one is stored as a fresh hash in one unit of work.  Nothing
// stays pending while the dialog is shown.
#include <QDialog>
#include <QVariantList>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class FormKeys;
}

namespace shell {

class TForm_KullaniciSifre : public QDialog {
    Q_OBJECT
public:
    explicit TForm_KullaniciSifre(QWidget* parent = nullptr);

    QLabel* Label_Adi;            // "Kullanıcı Adı :"
    QLineEdit* EditAdi;           // the user's name, always disabled
    QLabel* Label_Password;       // "Eski Şifre :"
    QLineEdit* EditPassword;      // old password
    QLabel* Label_Yeni;           // "Yeni Şifre :"
    QLineEdit* Edit1;             // new password
    QLabel* Label_Onay;           // "Onay Şifre :"
    QLineEdit* Edit2;             // the new password again
    QPushButton* Bt_Kaydet;       // "Kaydet", F2
    QPushButton* Bt_Vazgec;       // "Vazgeç", Ctrl+Z
    QPushButton* BitBtn3;         // "Çık", Esc

    QAction* Action_Kaydet;
    QAction* Action_Vazgec;
    QAction* Action_Cik;

    // Finds the logged-in user's row and shows his name; without a row only
    // "Çık" is left.  Runs when the dialog is shown, too.
    void Action_VazgecExecute();
    // Checks the entries and stores the new password; success closes the
    // dialog with Accepted.
    void Action_KaydetExecute();
    // Closes without saving.
    void Action_CikExecute();

    // True once a new password has been stored.
    bool saved() const { return m_saved; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setKaydetEnabled(bool on);
    void boxChanged();
    void inputEntered(QWidget* input);
    void inputLeft(QWidget* input);
    void refuse(const QString& text, QLineEdit* focus);
    // True when the old-password box holds the stored password; a database
    // error is shown and answers false.
    bool oldPasswordRight();

    platform::ui::FormKeys* m_keys;
    bool m_saved = false;
    bool m_rowFound = false;
};

// The opener's factory: a fresh dialog for every opening.
QWidget* makeKullaniciSifre(const QVariantList& args);

}  // namespace shell
