#pragma once
// TForm_PesinSatisB: the cash sale.  A walk-in buyer (no account) or a
// chosen sub-account buys goods paid on the spot: up to 48 lines by barcode
// or by name, priced from the cash price level less a slip-wide discount,
// with the payment (cash, cheque, note or card terminal).  Nothing is
// written until the save, which checks the sale, writes it in one unit of
// work (sales::writeCashSale), announces and prints it and closes.
#include "documents/GoodsLines.h"
#include "documents/GoodsReads.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/SlipFieldInputs.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/PostBankList.h"
#include "sales/engine/CashSale.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QPushButton;
class QRadioButton;
class QStatusBar;


namespace platform::ui {
class CurrencyEdit;
class FormKeys;
class LineGrid;
}  // namespace platform::ui

namespace documents {
class EtkenPanel;
}  // namespace documents

namespace sales {

class TForm_PesinSatisB : public QWidget {
    Q_OBJECT
public:
    explicit TForm_PesinSatisB(QWidget* parent = nullptr);
    ~TForm_PesinSatisB() override;

    // Set by the opener before the window is shown; 0: walk-in mode.
    int CustomerNo = 0;
    int SubAccountNo = 0;

    enum Col { ColNo, ColBarkod, ColAdi, ColKdv, ColAdet, ColFiyat, ColTutar, ColZararli, ColSarj, ColImal, ColSon };
    static constexpr int kLines = 48;

    // Walk-in panel.
    QGroupBox* Panel_Pesin;
    QLineEdit* DBEdit_PesinAdi;
    QLineEdit* DBEdit_PesinAdres;
    QCheckBox* CheckBox_YazarKasa;
    // Customer panel.
    QGroupBox* Panel_Musteri;
    QLabel* Label_MusteriKodu;
    QLabel* Label_MusteriNo;
    QLabel* Label_MusteriAdi;
    QLabel* Label_Ortak;
    QLabel* Label_Barkodu;
    // Slip inputs.
    QLineEdit* Edit_Indirim;
    QDateEdit* DateEdit_FisTarihi;
    QLineEdit* DBEdit_Aciklama;
    QComboBox* DBComboBox_Urun;
    QComboBox* DBComboBox_TarlaTur;
    platform::ui::CurrencyEdit* DBEdit_Alan;
    QDateEdit* DateEdit_ReceteTarih;
    QLineEdit* DBEdit_ReceteNo;
    QComboBox* ComboBox_ReceteMuhendis;
    // Payment panel "Tahsilat Bilgilari".
    QRadioButton* Radio_Nakit;
    QRadioButton* Radio_Cek;
    QRadioButton* Radio_Senet;
    QRadioButton* Radio_Post;
    platform::ui::CurrencyEdit* Edit_Tahsilat;
    QLineEdit* DBEdit_Evrak;
    QDateEdit* DateEdit_Vade;
    QLineEdit* DBEdit_Banka;
    QLineEdit* DBEdit_Borclu;
    QComboBox* ComboBox_PostBanka;
    // Change calculator.
    QFrame* Panel_ParaUstu;
    QLabel* Label_PUTahsilat;
    platform::ui::CurrencyEdit* Edit_Alinan;
    QLabel* Label_ParaUstu;
    QPushButton* BitBtn_PUKaydet;
    QPushButton* BitBtn_PUCik;

    platform::ui::LineGrid* StringGrid_Satis;
    QMenu* PopupMenu_Fiyat;
    QToolButton* Button_Islemler;   // "İşlemler": the drop-down of the window's commands
    documents::EtkenPanel* Panel_Etken;
    QAction* Fiyat[4];
    QLabel* Label_Toplam;
    QLabel* Label_GenelStok;
    QLabel* Label_TerekStok;
    QStatusBar* StatusBar;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_ParaUstu;
    QPushButton* BitBtn_Cik;
    QAction* Action_Kaydet;
    QAction* Action_MalDetay;
    QAction* Action_ParaUstu;
    QAction* Action_EtkenMadde;
    QAction* Action_Cik;

    const documents::GoodsLines& lines() const { return m_lines; }
    double discount() const { return m_discount; }

    void SetCashSaleLine(int line, const documents::GoodsItem& goods);
    void SetCashSaleLine(int line, const documents::LineChange& change);
    void ClearCashSaleLine(int line);
    void RefreshCashSaleGrid();
    // Saves, then prints when asked and closes; a failure keeps the entry.
    void SaveCashSale(bool print = true);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildGrid();
    void buildPayment();
    void buildCommands();
    void showHeader();
    void paymentKindChanged();
    void discountChanged();
    void openChange();
    void computeChange();
    void chooseEtken(int malRecordNo);

    void cellEntered(int line, int col);
    PaymentKind kind() const;
    CashSale sale() const;

    documents::GoodsLines m_lines{kLines};
    std::unique_ptr<documents::SaleLineEntry> m_entry;   // the grid behaviour shared with the other entry window
    std::optional<documents::PostBankList> m_postBanks;   // over ComboBox_PostBanka
    double m_discount = 0;
    int m_komisyoncu = 0;
    bool m_entering = false;
    bool m_started = false;
    bool m_lastSaleBatches = false;   // after an active-substance pick, batches as SATISSARJ says
    platform::ui::FormKeys* m_keys = nullptr;
    documents::EntryFrame* m_frame = nullptr;
    documents::SlipFieldInputs m_field;
};

// The opener's factory: walk-in mode when the customer number is below 1.
QWidget* makePesinSatisB(const QVariantList& args);

}  // namespace sales
