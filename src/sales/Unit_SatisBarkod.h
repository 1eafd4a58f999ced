#pragma once
// TForm_SatisBarkod: the credit sale.  One sale slip on credit to one
// sub-account: goods found by barcode, by name or by active substance, each
// a line of at most 48, priced from the sub-account's price level, with its
// pest, batch and dates.  The window holds the header and the lines until
// the save, which checks the slip, writes it in one unit of work
// (sales::writeSlip), announces and prints it, offers to close unfinished
// collections and, in invoice mode, opens the sales invoice.
#include "documents/GoodsLines.h"
#include "documents/GoodsReads.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/SlipFieldInputs.h"
#include "documents/ui/LineEntry.h"
#include "sales/engine/CreditSale.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableWidget;
class QToolButton;

namespace platform::ui {
class CurrencyEdit;
class FormKeys;
class LineGrid;
}  // namespace platform::ui

namespace documents {
class SubAccountPanels;
}  // namespace documents

namespace sales {

// Shared by the barcode sale windows: the text for a code no goods item
// has.
inline const QString kMalYok = QStringLiteral("Bu kodda kayıtlı mal bilgisine rastlanmadı.!");

// Prints a saved sale slip by its number.  Set by the print step; unset,
// nothing is printed.
using SatisFisiPrinter = std::function<void(int satisFisRecordNo)>;
void setSatisFisiPrinter(SatisFisiPrinter printer);
const SatisFisiPrinter& satisFisiPrinter();

class TForm_SatisBarkod : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SatisBarkod(QWidget* parent = nullptr);
    ~TForm_SatisBarkod() override;

    // Set by the opener before the window is shown.
    int MusteriRecordNo = 0;
    int EkHesapRecordNo = 0;

    // Grid columns.
    enum Col { ColNo, ColBarkod, ColAdi, ColKdv, ColAdet, ColFiyat, ColTutar, ColZararli, ColSarj, ColImal, ColSon };
    static constexpr int kLines = 48;

    // Header inputs.
    QDateEdit* DateEdit_FisTarihi;
    QSpinBox* SpinEdit_Gun;
    QDateEdit* DateEdit_Vade;
    QLineEdit* DBEdit_Aciklama;
    QComboBox* DBComboBox_Urun;
    QComboBox* DBComboBox_TarlaTur;
    platform::ui::CurrencyEdit* DBEdit_Alan;
    QDateEdit* DateEdit_ReceteTarih;
    QLineEdit* DBEdit_ReceteNo;
    QComboBox* ComboBox_ReceteMuhendis;

    // Customer, sub-account and state panels.
    documents::SubAccountPanels* Panels;
    // Bottom panel.
    QLabel* Label_Toplam;
    QLabel* Label_TerekStok;
    QLabel* Label_GenelStok;
    QLabel* Label_SarjStok;
    QStatusBar* StatusBar;

    platform::ui::LineGrid* StringGrid_Satis;
    // The price editor's menu: one entry per list price.
    QMenu* PopupMenu_Fiyat;
    QAction* Fiyat[4];

    // The active substance panel.
    QFrame* Panel_Etken;
    QLineEdit* Edit_Etken;
    QPushButton* BitBtn_EtkenAra;
    QTableWidget* Grid_Etken;
    QLabel* Label_EtkenStok;
    QPushButton* BitBtn_EtkenSec;
    QPushButton* BitBtn_EtkenKapat;

    QToolButton* Button_Islemler;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;

    // Commands.
    QAction* Action_Kaydet;
    QAction* Action_Tahsilat;
    QAction* Action_YenidenDegerlendirme;
    QAction* Action_Iade;
    QAction* Action_SenetBaskisi;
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
    QAction* Action_EkHesapGenel;
    QAction* Action_MusteriGenel;
    QAction* Action_SezonSonuIslemi;
    QAction* Action_SezonSonuEkHesap;
    QAction* Action_EtkenMadde;
    QAction* Action_Cik;

    const documents::GoodsLines& lines() const { return m_lines; }
    bool changed() const { return m_frame->changed(); }
    // The batches proposed for the goods last put on a line or selected.
    const std::vector<documents::Batch>& batches() const { return m_batches; }

    // Puts goods on a line (goods mode) / changes a line (update mode).
    void SetLine(int line, const documents::GoodsItem& goods, bool markChanged = true);
    void SetLine(int line, const documents::LineChange& change);
    void ClearLine(int line);
    void SaveSlip();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildCommands();
    void buildGrid();
    void buildEtkenPanel();

    void StartNewSlip();
    void ShowAccountHeader();
    void RedrawLines();
    void cellEntered(int line, int col);
    void showStocks(const documents::GoodsItem& goods);
    void clearStockTexts();

    std::optional<documents::GoodsItem> goodsBy(const QString& column, const QString& value);
    std::vector<documents::Batch> proposedBatches(const documents::GoodsItem& goods);
    QStringList pestsOf(int malRecordNo);
    QString lastPest(int malRecordNo);
    void chooseEtken(int malRecordNo);
    void updateDueDate();
    SlipHeader header() const;
    data::Checks slipChecks();
    WriteContext writeContext() const;
    void afterSave(int slipNo);

    documents::GoodsLines m_lines{kLines};
    std::unique_ptr<documents::SaleLineEntry> m_entry;   // the grid behaviour shared with the other entry window
    std::vector<documents::Batch> m_batches;  // proposals for the goods the goods list stands on
    int m_priceLevel = 0;          // the sub-account's SATISFIYATSEVIYESI
    int m_musteri = 0;             // the sub-account's customer, agent and balance
    int m_komisyoncu = 0;
    int m_satisDurdur = 0;
    bool m_entering = false;       // a slip is being entered (not yet saved)
    bool m_backFromBox = false;
    bool m_started = false;
    bool m_giversRead = false;
    platform::ui::FormKeys* m_keys = nullptr;
    documents::EntryFrame* m_frame = nullptr;
    documents::SlipFieldInputs m_field;
    QMenu* m_menu = nullptr;
};

// The opener's factory: the window with its two numbers set.
QWidget* makeSatisBarkod(const QVariantList& args);

}  // namespace sales
