#pragma once
// TForm_SatisFisDetay: one saved credit sale slip with its lines and
// collection state.  A user with the rights corrects its dates and
// description, corrects or deletes one line, deletes the whole slip or
// prints it again.  The slip is read when the window is shown and after each
// line save or delete; every write is one unit of work of
// sales/engine/SaleSlipDetail.h, checked against the stamps read then.
#include "documents/ui/DetailWindow.h"
#include "sales/engine/SaleSlipDetail.h"

#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}  // namespace platform::ui

namespace sales {

class TForm_SatisFisDetay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SatisFisDetay(QWidget* parent = nullptr);
    ~TForm_SatisFisDetay() override;

    // Set by the opener.
    int SatisFisRecordNo = 0;

    // Customer box.
    QLabel* Label_MusteriNo;
    QLabel* Label_MusteriKodu;
    QLabel* Label_MusteriAdi;
    QLabel* Label_Ortak;
    QLabel* Label_Komisyoncu;
    QLabel* Label_Danisman;
    QLabel* Label_Barkodu;
    // Slip box.
    QLabel* Label_FisNo;
    QDateEdit* DateEdit_FisTarihi;
    QDateEdit* DateEdit_Vade;
    QLineEdit* DBEdit_Aciklama;
    QComboBox* DBComboBox_TarlaTur;
    QComboBox* DBComboBox_Urun;
    platform::ui::CurrencyEdit* DBEdit_Alan;
    QDateEdit* DateEdit_ReceteTarih;
    QLineEdit* DBEdit_ReceteNo;
    QLineEdit* DBEdit_ReceteMuhendis;
    // Info box.
    QLabel* Label_Sube;
    QLabel* Label_User;
    QLabel* Label_InsertDate;
    // Totals bar.
    QLabel* Label_FisToplam;
    QLabel* Label_Tahsilat;
    QLabel* Label_Kalan;
    QLabel* Label_KalemSayisi;
    QLabel* Label_Odeme;
    QLabel* Label_Gecikme;

    QTableWidget* Grid_Kalemler;
    enum Col { ColMalNo, ColMalAdi, ColAdet, ColFiyat, ColVadeFarki, ColToplam, ColTahsilat, ColKalan, ColZararli,
               ColFatura, ColCount };

    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Yazdir;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Cik;
    QPushButton* BitBtn_Sil;

    // The line editor.
    QGroupBox* Panel_Kalem;
    QLabel* Label_KMalNo;
    QLabel* Label_KMalAdi;
    QCheckBox* CheckBox_Faturalama;
    platform::ui::CurrencyEdit* Edit_Adet;
    platform::ui::CurrencyEdit* Edit_Fiyat;
    QLabel* Label_KVadeFarki;
    QLabel* Label_KToplam;
    QLabel* Label_KOdenen;
    QLineEdit* Edit_Zararli;
    QLineEdit* Edit_SarjNo;
    QDateEdit* DateEdit_Imal;
    QDateEdit* DateEdit_Son;
    QPushButton* BitBtn_KKaydet;
    QPushButton* BitBtn_KSil;
    QPushButton* BitBtn_KCik;

    const std::optional<SavedSlip>& slip() const { return m_slip; }

    // Reads the slip again and shows it (the editor hidden).
    void ShowSlip();
    // The window's commands.
    void Kaydet();
    void Yazdir();
    void Sil();
    // The line editor's: open the grid row's line, save, delete, leave.
    void OpenLine(int row);
    void LineKaydet();
    void LineSil();
    void LineCik();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window's building steps, top to bottom, and the line editor.
    void buildWindow();
    void buildPartyBoxes(QVBoxLayout* top);
    void buildSlipBox(QVBoxLayout* top);
    void buildTotals(QVBoxLayout* top);
    void buildButtons(QVBoxLayout* top);
    void buildEditor();
    void showTotals();
    void lineTotalLeft();
    documents::SavedSlipHeader editedHeader() const;
    bool editorOpen() const;

    documents::detailwindow::SlipHeaderInputs m_header;
    std::optional<SavedSlip> m_slip;
    SavedSlipLine m_line;   // the line in the editor
    bool m_started = false;
    platform::ui::FormKeys* m_keys = nullptr;
};

// The opener's factory: the window with its slip number set.
QWidget* makeSatisFisDetay(const QVariantList& args);

}  // namespace sales
