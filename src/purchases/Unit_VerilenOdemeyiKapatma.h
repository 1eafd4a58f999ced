#pragma once
// TForm_VerilenOdemeyiKapatma "Verilen Ödemenin Kapatılması": one payment
// of the supplier payment entry.  Mode 1 shows a given cheque or note and
// pays it ("Ödemeyi Kapat": a cheque in full from the bank or by hand, a
// note in full or in parts), changes it ("Düzelt", "Kaydet") or deletes it
// ("Sil"); modes 2 (cash) and 3 (transfer) change or delete the movement
// and its payment record.  Every write is one unit of work that checks the
// stamp of the row shown (purchases/engine/GivenPapers.h).
#include "purchases/engine/GivenPapers.h"

#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace documents {
class EntryFrame;
}
namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}  // namespace platform::ui

namespace purchases {

class TForm_VerilenOdemeyiKapatma : public QWidget {
    Q_OBJECT
public:
    TForm_VerilenOdemeyiKapatma(int recordNo, int mode, QWidget* parent = nullptr);

    QLabel* Label_Baslik;
    QLabel* ST_OdemeTuru;
    QLabel* ST_Vade;
    QLabel* ST_EvrakNo;
    QLabel* ST_Meblag;
    QLabel* ST_Banka;
    QLabel* ST_VerildigiYer;
    QLabel* ST_Odenen;
    QLabel* ST_Kalan;
    QCheckBox* CheckBox_Odeme;        // "Elden Ödeme" or "Kısmi Ödeme"
    QGroupBox* GroupBox_OdemeYeri;
    QComboBox* ComboBox_OdemeYeri;
    QLabel* ST_YerBakiye;
    QLabel* Label_Tahsilat;
    platform::ui::CurrencyEdit* Edit_Tahsilat;
    QWidget* Panel_Duzelt;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QDateEdit* DateEdit_Tarih;
    QLineEdit* Edit_EvrakNo;
    QLineEdit* Edit_VerildigiYer;
    QPushButton* Btn_Kapat;
    QPushButton* Btn_Duzelt;
    QPushButton* Btn_Kaydet;
    QPushButton* Btn_Sil;
    QPushButton* Btn_Cik;

    void FormShow();
    void ClosePaper();
    void DuzeltClick();
    void SaveClick();
    void DeleteClick();
    void BoxClick();
    void PlaceChange();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPaper();
    void showMovement();
    int place() const;
    GivenPaperContext context() const;

    int m_recordNo;
    int m_mode;
    bool m_shown = false;
    std::optional<GivenPaper> m_paper;
    std::optional<PaymentMovement> m_movement;
    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys;
};

QWidget* makeVerilenOdemeyiKapatma(const QVariantList& args);

}  // namespace purchases
