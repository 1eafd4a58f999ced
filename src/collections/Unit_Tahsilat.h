#pragma once
// TForm_Tahsilat: the desk collection "e-vorn Ek Hesap Tahsilat".  One
// payment of a grower (cash, cheque, note or card terminal) against one
// sub-account: the sub-account's state, its open sale lines to spread the
// payment over (by hand, by rate, automatically, with late-payment
// interest), and the save.  Nothing is written before the save, which is one
// unit of work (collections::writeCollection); reads go through the data module's
// reader.
#include "collections/engine/Collection.h"
#include "documents/ui/PostBankList.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace documents {
class EntryFrame;
class SubAccountPanels;
}  // namespace documents

namespace platform::ui {
class CurrencyEdit;
class DataGrid;
class FormKeys;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TMaliyetListesiPanel;
class TMaliyetToplamPanel;
class TRadioGroup;

class TForm_Tahsilat : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Tahsilat(QWidget* parent = nullptr);
    ~TForm_Tahsilat() override;

    // Set by the opener before the window is shown.
    int SubAccountNo = 0;

    // Customer, sub-account and state (EKHESAP_DURUM) panels.
    documents::SubAccountPanels* Panels;
    // Slip entry.
    QRadioButton* Radio_Nakit;
    QRadioButton* Radio_Cek;
    QRadioButton* Radio_Senet;
    QRadioButton* Radio_Post;
    QDateEdit* DateEdit_FisTarihi;
    QLineEdit* DBEdit_Evrak;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QLabel* Label_Vade;
    QDateEdit* DateEdit_Vade;
    QLabel* Label_Banka;
    QLineEdit* DBEdit_Banka;
    QComboBox* ComboBox_PostBanka;
    QLabel* Label_Borclu;
    QLineEdit* DBEdit_Borclu;
    QLineEdit* DBEdit_Aciklama;
    platform::ui::CurrencyEdit* Edit_Iskonto;
    QCheckBox* CB_1_2;            // "Oranlı Tah."
    QLineEdit* Edt_Oran;
    QCheckBox* CB_VadeFarki;      // VadeFarki + " Uygula"
    QCheckBox* CB_VadeFarkiFatura;
    TRadioGroup* RadioGroup_ListelemeSekli;
    // Lines and totals.
    platform::ui::DataGrid* RxDBGrid_SatisKalem;
    QLabel* Label_ToplamVadeFarkiTitle;
    QLabel* Label_ToplamVadeFarki;
    QLabel* Label_Kalan;
    QLabel* Label_OlusacakBakiye;
    TMaliyetListesiPanel* Panel_MaliyetListesi;
    TMaliyetToplamPanel* Panel_MaliyetToplam;
    // Buttons.
    QToolButton* Button_Islemler;
    QPushButton* BitBtn_OtomatikDagit;
    QPushButton* BitBtn_Iskonto;
    QPushButton* BitBtn_MaliyetListesi;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;
    // Commands of "İşlemler".
    QMenu* Menu_Islemler;
    QAction* Action_Satis;
    QAction* Action_YenidenDegerlendirme;
    QAction* Action_Iade;
    QAction* Action_MusteriDetay;
    QAction* Action_EkHesapDetay;
    QAction* Action_MalDetay;
    QAction* Action_MusteriEkHesaplari;
    QAction* Action_SatilanMallar;
    QAction* Action_TahsilatListesi;
    QAction* Action_FislerListesi;
    QAction* Action_Gecikenler;
    QAction* Action_VadeFarkli;
    QAction* Action_MalToplamlari;
    QAction* Action_TlYtl;
    QAction* Action_EkHesapGenel;
    QAction* Action_MusteriGenel;
    QAction* Action_VadeFarkiSecenekleri;
    QAction* Action_SezonSonuIslemi;
    QAction* Action_SezonSonuEkHesap;
    QAction* Action_Kaydet;
    QAction* Action_OtomatikDagit;
    QAction* Action_Iskonto;
    QAction* Action_MaliyetListesi;
    QAction* Action_MaliyetToplam;
    QAction* Action_Cik;

    const CollectionLines& lines() const { return m_lines; }
    const documents::SubAccountState& state() const { return m_state; }
    int customer() const { return m_sub.MUSTERI; }
    // A slip is started (the sub-account was read): saving is possible.
    bool ready() const { return m_ready; }
    // The interest options as last copied from the options dialog.
    const InterestOptions& interestOptions() const { return m_options; }

    // (Re)lists the open lines for the chosen listing; picks are dropped.
    void RadioGroup_ListelemeSekliClick();
    // Recomputes and shows the totals; answers "Tahsilattan Kalan".
    double ShowCollectionTotals();
    // Picks or releases the current line (double click, Space).
    void RxDBGrid_SatisKalemDblClick();
    void BitBtn_OtomatikDagitClick();
    void Action_IskontoExecute();
    // Opens the interest options (with the right), OK ticks "Vade Farkı Uygula".
    void OpenInterestOptions();
    void SaveCollection();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QLayout* buildButtonBar();
    QWidget* buildPaymentKinds();
    QLayout* buildSlipInputs();
    QLayout* buildOptions();
    void buildKeys();
    void buildGrid();
    void buildCommands();
    void applyRights();
    void startSlip();
    void showPanels();
    void paymentKindChanged();
    void oranToggled(bool on);
    void oranChanged();
    void copyInterestOptions();
    void refreshGrid();
    void markChanged();
    bool pickContext(PickContext& c) const;
    CollectionPayment kind() const;
    CollectionSlip slip() const;
    QString iniPath() const;
    void guardedStep(const std::function<void()>& step);
    void tellNotSaved(const data::Outcome& failed);
    void afterSave(const CollectionSlip& s, int slipNo);

    CollectionLines m_lines;
    documents::SubAccountState m_state;
    CollectionSubAccount m_sub;
    InterestOptions m_options;
    std::optional<documents::PostBankList> m_postBanks;   // over ComboBox_PostBanka
    platform::ui::QueryModel* m_model = nullptr;
    platform::ui::FormKeys* m_keys = nullptr;
    bool m_started = false;
    bool m_ready = false;
    bool m_saved = false;
    documents::EntryFrame* m_frame = nullptr;
};

// The opener's factory: the sub-account to collect from.
QWidget* makeTahsilat(const QVariantList& args);

}  // namespace collections
