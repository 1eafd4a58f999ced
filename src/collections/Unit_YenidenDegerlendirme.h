#pragma once
// TForm_YenidenDegerlendirme: revaluation of one sub-account, "e-vorn
// Yeniden Değerlendirme".  Lists the sub-account's open lines without
// interest; the user re-prices them one by one (typing in "Fiyat", or from
// the price menu of the grid) or all at once with the automatic options.
// Nothing is written before "Kaydet", which writes every changed line in
// one unit of work (collections::writeRevaluation) and closes the window.
#include "collections/engine/Revaluation.h"
#include "collections/engine/Collection.h"

#include <QVariantList>
#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace documents {
class EntryFrame;
class SubAccountPanels;
}  // namespace documents

namespace platform::ui {
class LineGrid;
}

namespace collections {


// An amount as the revaluation windows show it: "1.234,50 TL".
QString revaluationMoney(double v);

class TForm_YenidenDegerlendirme : public QWidget {
    Q_OBJECT
    // Read by the season end, which closes the window of the sub-account it closes.
    Q_PROPERTY(int RecordNo MEMBER RecordNo)
public:
    explicit TForm_YenidenDegerlendirme(QWidget* parent = nullptr);
    ~TForm_YenidenDegerlendirme() override;

    static constexpr int kHelpContext = 125;

    // The sub-account, set by the opener before the window is shown.
    int RecordNo = 0;

    documents::SubAccountPanels* Panels;
    // The lines: column 0 the slip number, then "Tarih", "Vadesi", "Mal
    // Adı", "Adet", "Fiyat" (the one editable column), "§", "Toplam",
    // "Ödenen".  Made again at each load for the lines read.
    platform::ui::LineGrid* RxDBGrid_Kalemler = nullptr;
    QLabel* Label_OlusacakBakiye;
    QLabel* Label_DegisimFarki;
    QLabel* Label_YeniToplam;
    QToolButton* Button_Islemler;
    QPushButton* BitBtn_Otomatik;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;
    QMenu* Menu_Islemler;
    // The grid's price menu, items Tag 1-7.
    QMenu* PopupMenu_Fiyat;
    std::array<QAction*, 7> MenuItem_Fiyat{};

    QAction* Action_Kaydet;
    QAction* Action_Otomatik;
    QAction* Action_Satis;
    QAction* Action_Tahsilat;
    QAction* Action_Iade;
    QAction* Action_MusteriDetay;
    QAction* Action_EkHesapDetay;
    QAction* Action_MalDetay;
    QAction* Action_EkHesapListesi;
    QAction* Action_SatilanMallarListesi;
    QAction* Action_TahsilatListesi;
    QAction* Action_FislerListesi;
    QAction* Action_GecikenlerListesi;
    QAction* Action_VadeFarkliListe;
    QAction* Action_EkHesapGenel;
    QAction* Action_MusteriGenel;
    QAction* Action_SezonSonuIslemi;
    QAction* Action_SezonSonuEkHesapDokumu;
    QAction* Action_Cik;

    const RevaluationLines& lines() const { return m_lines; }
    const RevaluationSubAccount& subAccount() const { return m_sub; }

    // Reads the sub-account, its figures and its lines again.
    void Load();
    // The checks of the window becoming active (due date, exemption); the
    // window closes when they say so.
    void Activate();
    // ApplyLinePrice: a price typed for the row (0-based).
    void ApplyLinePrice(int row, double price);
    // The price menu's item (Tag 1-7) for the current line.
    void MenuPriceClick(int tag);
    // "Otomatik Y. D. Seçenekleri": the options dialog, then every line.
    void AutoRevalue();
    void Save();
    // The current line, 0-based (-1: none).
    int currentRow() const;
    void setCurrentRow(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildCommands();
    void buildGrid();
    void showPanels();
    void showLine(int row);
    void showTotals();
    void refreshPriceMenu();
    void closeNow();

    QVBoxLayout* m_gridBox = nullptr;
    RevaluationLines m_lines;
    RevaluationSubAccount m_sub;
    documents::SubAccountState m_state;
    double m_paidTotal = 0;
    bool m_started = false;
    bool m_warned = false;
    documents::EntryFrame* m_frame = nullptr;
};

// What a revaluation save tells: saved, the data module's word on a stale
// line, or the save-failed message with the engine's text.
void showRevaluationResult(const data::Outcome& result, QWidget* parent);

// The opener's factory: the sub-account to revalue.
QWidget* makeYenidenDegerlendirme(const QVariantList& args);

}  // namespace collections
