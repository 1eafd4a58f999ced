#pragma once
// The users page "Kullanıcılar" of the settings window: users are added,
// changed and deleted and their rights ticked.  The page is a widget of its
// own so that the settings window carries it as one of its pages.
//
// The list reads ADI, ACIKLAMA and the packed rights of every user with one
// query through the data module's reader, never PSSWRD.  A typed password is
// stored as a salted hash; a picked user's box shows a mask and leaves the
// stored one as it is.  The rights of the user shown are kept in the page's
// own buffer, so the logged-in user's Options stay his own.  Every save and
// every deletion is one unit of work; nothing stays open while the page is
// shown.
#include "data/Rights.h"
#include "data/Users.h"

#include <QHash>
#include <QWidget>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace platform::ui {
class FormKeys;
}

namespace shell {

class TKullanicilarPage : public QWidget {
    Q_OBJECT
public:
    explicit TKullanicilarPage(QWidget* parent = nullptr);

    // The mask a picked user's password box shows (seven asterisks).
    static const QString kPasswordMask;

    QGroupBox* GroupBox_Kullanicilar;   // " Kullanıcılar "
    QListWidget* RxDBLookupList1;       // the users' names
    QPushButton* Btn_Ekle;              // "Kullanıcı Ekle"
    QPushButton* Btn_Sil;               // "Kullanıcı Sil"
    QGroupBox* GroupBox_Yetkileri;      // " Yetkileri "
    QTabWidget* PageControl1;           // "Genel Bilgiler" and the rights tabs
    QLineEdit* Edit_Adi;                // name, enabled only while adding
    QLineEdit* Edit_Sifre;              // password
    QPlainTextEdit* RE_Aciklama;        // description
    QLabel* Label_GunSayisi;            // "Gün Sayısı :"
    QSpinBox* GUNLUK_SAY;               // day count, 1 to 9
    QPushButton* Button1;               // "Kaydet"

    // The check box of a flag of the rights map (nullptr for a spare flag).
    QCheckBox* checkBox(const QString& flag) const { return m_boxes.value(flag); }

    // 0 idle, 1 adding, 2 a picked user shown.
    int UserEditorMode = 0;

    // Reads the users again and stands the list on the first one; nothing
    // is picked.  Runs when the page is shown.
    void enterPage();
    // Picks the user of that list row (the list's click).
    void pickUser(int row);
    // "Kullanıcı Ekle".
    void Btn_EkleClick();
    // "Kaydet": checks the entries and writes the user.
    void Button1Click();
    // "Kullanıcı Sil".
    void Btn_SilClick();

    // The flags the check boxes show (spare flags as the picked row held them).
    const data::TOptions& rights() const { return m_rights; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneralTab();
    void buildRightsTabs();
    void showRights();
    void dayCountRule();
    void toIdle();
    // The user shown for editing ("" when none).  Saving and deleting work
    // on him, wherever the list's selection has moved since.
    QString pickedName() const;
    // Writes the user; false when nothing was written.
    bool writeUser();

    std::vector<data::UserRow> m_users;
    QString m_pickedName;
    data::TOptions m_rights;
    QHash<QString, QCheckBox*> m_boxes;
    platform::ui::FormKeys* m_keys;
    bool m_saving = false;
};

}  // namespace shell
