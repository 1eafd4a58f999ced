#pragma once
// TForm_Iade: "e-vorn  İade", goods taken back from a grower against the
// open credit sale lines of one sub-account.  The lines are read once into
// the window; the only editable column, "İade", takes the quantity to
// return, checked by ApplyReturnLine; "Kaydet" (F2) writes the whole
// return in one unit of work (sales/engine/Return.h), then prints its slip
// through iadeFisiPrinter().  Nothing is written before the save, and a
// failed save keeps the entry.
#include "sales/engine/Return.h"

#include <QVariantList>
#include <QWidget>

#include <vector>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace platform::ui {
class DataGrid;
class FormKeys;
}  // namespace platform::ui

namespace documents {
class EntryFrame;
class SubAccountPanels;
}  // namespace documents

namespace sales {

class ReturnLinesModel;

class TForm_Iade : public QWidget {
    Q_OBJECT
    // Read by the windows that must not include this one (the season end).
    Q_PROPERTY(int SubAccountNo MEMBER SubAccountNo)
public:
    explicit TForm_Iade(QWidget* parent = nullptr);
    ~TForm_Iade() override;

    // Set by the opener before the window is shown.
    int SubAccountNo = 0;

    documents::SubAccountPanels* Panels;
    QDateEdit* DBDateEdit_FisTarihi;
    QLineEdit* DBEdit_Aciklama;
    platform::ui::DataGrid* RxDBGrid_SatisKalem;
    QLabel* Label_Toplam;
    QLabel* Label_OlusacakBakiye;
    QProgressBar* ProgressBar_Iade;
    QToolButton* Button_Islemler;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Cik;
    QMenu* Menu_Islemler;
    QAction* Action_Kaydet;
    QAction* Action_Satis;
    QAction* Action_Tahsilat;
    QAction* Action_YenidenDegerlendirme;
    QAction* Action_MusteriDetay;
    QAction* Action_EkHesapDetay;
    QAction* Action_MalDetay;
    QAction* Action_EkHesapListesi;
    QAction* Action_SatilanMallarListesi;
    QAction* Action_TahsilatListesi;
    QAction* Action_FislerListesi;
    QAction* Action_GecikenlerListesi;
    QAction* Action_VadeFarkliListe;
    QAction* Action_MalToplamlari;
    QAction* Action_EkHesapGenelListe;
    QAction* Action_MusteriGenelListe;
    QAction* Action_SezonSonuIslemi;
    QAction* Action_SezonSonuEkHesapDokumu;
    QAction* Action_Cik;

    const std::vector<ReturnLine>& lines() const { return m_lines; }
    const ReturnSubAccountInfo& info() const { return m_info; }
    bool slipBegun() const { return m_slipBegun; }
    bool ReturnEntered() const;

    // The typed quantity of a row through the rule (the grid's editor
    // lands here).
    void ApplyReturnLine(int row, double quantity);
    // Shows "Toplam" and "Oluşacak Bakiye"; answers the sum of the returns.
    double ShowReturnTotals();
    void SaveReturn();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildCommands();
    void NewReturnSlip();
    void ClearSubAccountInfo();
    void ShowSubAccountInfo();
    void refreshRow(int row);
    int customer() const { return m_info.MusteriRECORDNO; }
    QDate returnDate() const;
    data::Outcome writeReturn();
    void afterSave(int slipNo);

    ReturnSubAccountInfo m_info;
    std::vector<ReturnLine> m_lines;
    ReturnLinesModel* m_model = nullptr;
    platform::ui::FormKeys* m_keys = nullptr;
    bool m_started = false;
    bool m_slipBegun = false;
    documents::EntryFrame* m_frame = nullptr;
};

// The opener's factory: the sub-account to take goods back from.
QWidget* makeIade(const QVariantList& args);

}  // namespace sales
