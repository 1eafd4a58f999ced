#pragma once
// TForm_Options: the settings window "e-vorn   Ayarlar" of the main users.
// Page "Genel" edits the settings row (colours, sale settings, default
// rates, group titles); page "Kullanıcılar" carries the users page.
//
// Every showing loads every input from the stored settings row, so a change
// left without saving never comes back.  "&Kaydet" (F2) writes the row in
// one unit of work (data/AppOptions.h), reloads the data module's copy and
// closes with Accepted; nothing is pending while the window is open.  A
// chosen background colour paints the main window at once; it is stored
// only by a save.
#include "data/AppOptions.h"

#include <QDialog>
#include <QPointer>

#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace platform::ui {
class FormKeys;
}

namespace shell {

class TKullanicilarPage;

class TForm_Options : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Options(QWidget* parent = nullptr);

    static const QString kUnsavedQuestion;

    QTabWidget* PageControl_Options;
    QWidget* TabSheet_Genel;                     // "Genel"
    TKullanicilarPage* TabSheet_Kullanicilar;    // "Kullanıcılar"

    // " Renk Uygulamaları "
    QLabel* StaticText1;                 // "  ...", painted in the background colour
    QLabel* Renk;                        // the sample
    QComboBox* ColorComboBox_FocusedColor;
    QColorDialog* ColorDialog1;
    // " Satış Uygulamaları "
    QSpinBox* RxSE_Indirim;
    QCheckBox* CB_BarkodUygula;
    // " Grup Adları "
    QSpinBox* RxSE_Kar;
    QSpinBox* RxSE_Kdv;
    QDoubleSpinBox* RxSE_Vade;
    QLineEdit* DBEdit_MusteriGrup1Title;
    QLineEdit* DBEdit_MusteriGrup2Title;
    QLineEdit* DBEdit_MusteriGrup3Title;
    QLineEdit* DBEdit_EkHesapGrup1Title;   // disabled
    QLineEdit* DBEdit_EkHesapGrup2Title;   // disabled
    QLineEdit* DBEdit_EkHesapGrup3Title;   // disabled
    QLineEdit* DBEdit_MalGrup1Title;
    QLineEdit* DBEdit_MalGrup2Title;
    QLineEdit* DBEdit_FirmaGrupTitle;
    QLineEdit* DBEdit_KomisyoncuGrupTitle;

    QPushButton* BitBtn_Kaydet;   // "&Kaydet", F2
    QPushButton* BitBtn_Yardim;   // "Yardım"
    QPushButton* BitBtn_Vazgec;   // "Çık", Esc
    QAction* Kaydet;
    QAction* Vazgec;

    // The Windows standard colours of the colour list, in its order.
    static const std::vector<std::pair<QString, int>>& standardColors();

    // Reads the settings row into every input.  Runs at every showing.
    void loadSettings();
    // The inputs as a settings row.
    data::AppOptionsRow collect() const;
    // True when an input differs from what the showing loaded.
    bool hasUnsavedChanges() const;

    // "&Kaydet": writes the row, reloads the data module's copy and closes
    // with Accepted; a database error is shown and the window stays.
    void KaydetExecute();
    // Whether the logged-in user may change the program settings (page
    // "Genel"): only "* e-vorn *".
    static bool mayChangeSettings();
    static inline const QString kMainUserOnly =
        QStringLiteral("Program ayarlarını yalnızca ana kullanıcı (* e-vorn *) değiştirebilir.");
    static constexpr int kHelpMainUserOnly = 1004;
    // Double-click on the background colour box: the colour dialog; its
    // colour paints the box and the main window at once.
    void chooseBackgroundColor();

    // Closing (Çık, Esc, the close box) asks first when something changed.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Page "Genel" and its three boxes, built in this order.
    QWidget* buildGenelPage();
    QGroupBox* buildRenkBox(QWidget* page);
    QGroupBox* buildSatisBox(QWidget* page);
    QGroupBox* buildGruplarBox(QWidget* page);
    void setBackgroundColor(int windowsColor);
    void setFocusedColor(int windowsColor);

    platform::ui::FormKeys* m_keys;
    // Each title input with its field, in the order of data::titleColumns().
    std::vector<std::pair<QLineEdit*, QString data::AppOptionsRow::*>> m_titles;
    int m_backgroundColor = 0;
    bool m_loaded = false;
    data::AppOptionsRow m_shown;   // the inputs as the showing filled them
};

// The one settings window of the program, made at start-up.
extern QPointer<TForm_Options> Form_Options;

}  // namespace shell
