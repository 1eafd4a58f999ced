#pragma once
// TForm_MusteriEkHesapAraBul: the customer and sub-account search window,
// where every credit sale, collection, revaluation, return and cash sale of
// a sub-account starts.  The user finds a customer (by number, code or
// name, by a partner's name, or by a field code), sees the customer's open
// sub-accounts with the totals of the customer and of the current
// sub-account, picks a sub-account, and the window opens the entry window
// of its mode for it.
#include "documents/ui/MusteriSearch.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QAction;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace records {

// The window's modes (its Tag): which entry window Tamam opens.
namespace arabul {
constexpr int Satis = 1;
constexpr int Tahsilat = 2;
constexpr int YenidenDegerlendirme = 3;
constexpr int Iade = 4;
constexpr int PesinSatis = 5;
}  // namespace arabul

class TForm_MusteriEkHesapAraBul : public QWidget {
    Q_OBJECT
public:
    explicit TForm_MusteriEkHesapAraBul(QWidget* parent = nullptr);
    ~TForm_MusteriEkHesapAraBul() override;

    // The mode (1 sale, 2 collection, 3 revaluation, 4 return, 5 cash sale).
    int Tag = 0;
    // RECORD_NO of the sub-account last chosen in the partner search; 0
    // until one is chosen.
    int OrtakEkHesapRecordNo = 0;

    documents::MusteriSearch* Musteri;   // the customer search
    QLineEdit* Edit_MusteriNO;
    QLineEdit* Edit_MusteriKODu;
    QLineEdit* Edit_MusteriADi;
    QLineEdit* Edit_MusteriSOYADi;
    platform::ui::DataGrid* RxDBGrid_Musteri;
    platform::ui::QueryModel* Qry_Musteri;

    platform::ui::DataGrid* RxDBGrid_EkHesap;
    platform::ui::QueryModel* Qry_EkHesap;
    // The current sub-account's displays.
    QLineEdit* DBEdit_Ortak;
    QLineEdit* DBEdit_Komisyoncu;
    QLineEdit* DBEdit_Barkodu;
    QLineEdit* DBEdit_Danisman;
    QLineEdit* DBEdit_Grup1;
    QLineEdit* DBEdit_Grup2;
    QLabel* Label_Grup1;
    QLabel* Label_Grup2;

    // The totals panel: the customer's row and the current sub-account's.
    QLabel* Label_MusteriSatis;
    QLabel* Label_MusteriTahsilat;
    QLabel* Label_MusteriBakiye;
    QLabel* Label_MusteriGeciken;
    QLabel* Label_EkHesapSatis;
    QLabel* Label_EkHesapTahsilat;
    QLabel* Label_EkHesapBakiye;
    QLabel* Label_EkHesapGeciken;

    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Pesin;
    QPushButton* BitBtn_OrtakAra;
    QPushButton* BitBtn_Kodlu;
    QPushButton* BitBtn_Islemler;
    QPushButton* BitBtn_Vazgec;
    QPushButton* BitBtn_Cik;
    QPushButton* BitBtn_Yardim;
    QMenu* PopupMenu_Islemler;
    QAction* SezonSonuEkHesaplar1;   // "Sezon Sonu Ek Hesaplar"
    QStatusBar* StatusBar1;

    // The coded-search panel.
    QFrame* PANEL_ARMA;
    QLineEdit* EDT_ARA;
    QPushButton* BitBtn_Bul;
    QPushButton* BitBtn_KodluCikis;
    QRadioButton* RadioButton_Satis;
    QRadioButton* RadioButton_Tahsilat;
    QRadioButton* RadioButton_Degerlendirme;
    QRadioButton* RadioButton_Iade;

    QAction* Action_Tamam;            // F2
    QAction* Action_MusteriNIOEOD;    // Ctrl+M
    QAction* Action_EkHesapNIOEOD;    // Ctrl+E
    QAction* Action_EkHesapListesi;   // Ctrl+L
    QAction* Action_Vazgec;           // Ctrl+Z
    QAction* Action_Cik;              // Esc
    QAction* Act_Kodlu;               // F5
    QAction* Action_MalToplamlari;    // Shift+F10

    // Whether the sub-account list is open (a customer is picked).
    bool ekHesapListOpen() const;

public slots:
    // The reset: lists closed, totals zero, settings read again, inputs
    // empty, focus in ADI.  The revaluation window calls it when it closes.
    void FormShow();

    void Action_TamamExecute();
    void Action_MusteriNIOEODExecute();
    void Action_EkHesapNIOEODExecute();
    void Action_EkHesapListesiExecute();
    void Action_VazgecExecute();
    void Action_CikExecute();
    void Act_KodluExecute();
    void Action_MalToplamlariExecute();
    void SezonSonuEkHesaplar1Click();
    void BitBtn_OrtakAraClick();
    void BitBtn_PesinClick();
    void BitBtn_BulClick();

    void PickCustomer();
    void OpenEntry();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildEkHesapPanel();
    QFrame* buildTotalsPanel();
    QHBoxLayout* buildButtons();
    void buildCodedSearchPanel();
    // The sub-account list and the customer's totals of the current customer.
    void loadEkHesaplar();
    // The current sub-account's totals and displays.
    void showEkHesap();
    void closeLists();
    void setTotalsText(const QString& musteri, const QString& ekHesap);
    void updateStatus();
    // Returning to the window from elsewhere.
    void FormActivate();
    void setCodedSearchShown(bool shown);
    void checkModeRadio();
    bool ekHesapKey(QKeyEvent* key);
    void openForCurrentEkHesap(shell::OpenerId id);
    // The entry window of the mode for the customer and sub-account.
    void openModeEntry(int musteri, int ekHesap);
    // The partner dialog's choice: the customer picked, its sub-account opened.
    void openPartnerChoice();

    QLabel* m_statusText;
    QButtonGroup* m_modes;
    bool m_codedShown = false;
    bool m_ekHesapListesiWasEnabled = false;
    bool m_shown = false;
    // The last window that had the focus before this one was modal.
    bool m_backFromModal = false;
};

extern QPointer<TForm_MusteriEkHesapAraBul> Form_MusteriEkHesapAraBul;

// The opener's factory: args = {mode, caption}; the opener sets the caption
// after showing.
QWidget* makeMusteriEkHesapAraBul(const QVariantList& args);

}  // namespace records
