#pragma once
// TForm_KomisyoncudanTahsilat: "e-vorn  Komisyoncudan Tahsilat".  A
// commission agent's payment (cash, cheque or note) spread first over the
// sub-accounts he serves and then, inside each, over its open sale lines.
// The agent page holds the payment and the sub-account list, the line page
// the lines of one sub-account.  Everything stays in memory (the engine's
// AgentCollection) until the save, which is one unit of work
// (collections::writeAgentCollection); reads go through the data module's reader.
#include "collections/engine/AgentCollection.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace documents {
class EntryFrame;
}  // namespace documents

namespace platform::ui {
class CurrencyEdit;
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TForm_KomisyoncudanTahsilat : public QWidget {
    Q_OBJECT
public:
    explicit TForm_KomisyoncudanTahsilat(QWidget* parent = nullptr);
    ~TForm_KomisyoncudanTahsilat() override;

    // KOMISYONCU.RECORD_NO, set by the opener before the window is shown.
    int RecordNo = 0;

    QStackedWidget* PageControl;
    QWidget* TabSheet_Komisyoncu;
    QWidget* TabSheet_EkHesap;
    // The agent.
    QLabel* Label_Komisyoncu;       // No, Kodu, Adı Soyadı, Şirket Adı
    QLabel* Label_KomisyoncuAdres;  // Grup, Adres, Hâl No, İlçe, Şehir, telephones
    QLabel* Label_Satis;
    QLabel* Label_TahsilatM;
    QLabel* Label_TahsilatK;
    QLabel* Label_TahsilatT;
    QLabel* Label_Bakiye;
    QLabel* Label_Geciken;
    // The payment.
    QRadioButton* Radio_Nakit;
    QRadioButton* Radio_Cek;
    QRadioButton* Radio_Senet;
    QDateEdit* DateEdit_FisTarihi;
    QLineEdit* DBEdit_Evrak;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QDateEdit* DateEdit_Vade;
    QLineEdit* DBEdit_Banka;
    QLineEdit* DBEdit_Borclu;
    QLineEdit* DBEdit_Aciklama;
    QLabel* Label_KalanMiktar;
    QLabel* Label_DagitilanMiktar;
    QLabel* Label_OlusacakBakiye;
    QLabel* Label_IskontoToplam;
    platform::ui::DataGrid* RxDBGrid_EkHesap;
    // The line page.
    QLabel* Label_EkHesap;
    QLabel* Label_EkHesapDurum;
    platform::ui::CurrencyEdit* Edit_TahsilEdilecek;
    platform::ui::CurrencyEdit* Edit_Iskonto;
    QCheckBox* CB_VadeFarki;
    platform::ui::DataGrid* RxDBGrid_SatisKalem;
    QLabel* Label_TahsilattanKalan;
    QLabel* Label_ToplamVadeFarki;
    QLabel* Label_EkOlusacakBakiye;
    QPushButton* BitBtn_OtomatikDagit;
    QPushButton* Button1;   // "Tamam": back to the agent page
    QPushButton* Button2;   // "Çık"
    // Buttons and commands.
    QToolButton* Button_Islemler;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;
    QMenu* PopupMenu_Islemler;
    QAction* Action_Kaydet;
    QAction* Action_OtomatikDagit;
    QAction* Action_KomisyoncuDetay;
    QAction* Action_EkHesapDetay;
    QAction* Action_EkHesapListesi;
    QAction* Action_TahsilatListesi;
    QAction* Action_GecikenlerListesi;
    QAction* KomisyoncuGenelListe1;
    QAction* Action_Kms_EH_TahsilatlarListesi;
    QAction* Action_EkHesapSatislarListesi;
    QAction* Action_EkHesapTahsilatlarListesi;
    QAction* Action_EkHesapGecikenlerListesi;
    QAction* Action_Cik;

    const AgentCollection& store() const { return m_store; }
    // The 0-based row of the sub-account whose lines the line page shows.
    int currentRow() const { return m_current; }

    // Reads the agent and his sub-accounts again; the payment typed stays,
    // shares and picks are dropped.
    void LoadAgentCollection();
    // Opens the sub-account of the grid's current row (double click, Enter).
    void RxDBGrid_EkHesapDblClick();
    // Picks or releases the current line (double click, Space).
    void RxDBGrid_SatisKalemDblClick();
    void BitBtn_OtomatikDagitClick();
    // Saves; print after the save or not (the right mouse button).
    void SaveAgentCollection(bool print = true);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildAgentPage();
    QWidget* buildLinePage();
    void buildCommands();
    void paymentKindChanged();
    CollectionPayment kind() const;
    AgentSlip slip() const;
    AgentPickContext pickContext() const;
    void showAgentHeader();
    void showSubAccounts();
    void showLines(int line = -1);
    void showSubAccountTotals();
    void showAgentTotals();
    void openSubAccount(int row);
    bool leaveSubAccount();
    void shareEdited();
    void interestTicked(bool on);
    int currentSubAccount() const;
    void open(int opener, const QVariantList& args);

    documents::EntryFrame* m_frame;
    platform::ui::QueryModel* m_subModel;
    platform::ui::QueryModel* m_lineModel;
    AgentCollection m_store;
    int m_current = 0;
    bool m_loaded = false;
    bool m_shown = false;
};

QWidget* makeKomisyoncudanTahsilat(const QVariantList& args);

}  // namespace collections
