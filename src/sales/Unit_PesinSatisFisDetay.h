#pragma once
// TForm_PesinSatisFis_Detay: one saved walk-in cash sale with its lines and
// its collection.  A user with the rights corrects the slip's header and the
// buyer's name and address, prints the slip again or deletes the whole sale
// with its collection.  The sale is read when the window is shown; each
// write is one unit of work of sales/engine/CashSaleDetail.h, checked
// against the stamps read then.
#include "documents/ui/DetailWindow.h"
#include "sales/engine/CashSaleDetail.h"

#include <QVariantList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform::ui {
class CurrencyEdit;
}  // namespace platform::ui

namespace sales {

class TForm_PesinSatisFis_Detay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_PesinSatisFis_Detay(QWidget* parent = nullptr);
    ~TForm_PesinSatisFis_Detay() override;

    // Set by the opener.
    int SlipNo = 0;

    QLabel* Label_FisNo;
    QLabel* Label_InsertDate;
    QLabel* Label_Sube;
    QLabel* Label_User;
    // The slip row.
    QDateEdit* DateEdit_FisTarihi;
    QLineEdit* DBEdit_Aciklama;
    QComboBox* DBComboBox_TarlaTur;
    QComboBox* DBComboBox_Urun;
    platform::ui::CurrencyEdit* DBEdit_Alan;
    QDateEdit* DateEdit_ReceteTarih;
    QLineEdit* DBEdit_ReceteNo;
    QLineEdit* DBEdit_ReceteMuhendis;
    // The walk-in buyer row.
    QLineEdit* DBEdit_PesinAdi;
    QLineEdit* DBEdit_PesinAdres;

    QTableWidget* Grid_Kalemler;
    enum Col { ColMalNo, ColMalKodu, ColMalAdi, ColAdet, ColFiyat, ColToplam, ColCount };
    QLabel* Label_FisToplam;
    QLabel* Label_KalemSayisi;

    // The collection.
    QLabel* Label_Tahsilat;
    QLabel* Label_Iskonto;
    QLabel* Label_Evrak;
    QLabel* Label_Turu;
    QLabel* Label_Banka;
    QLabel* Label_Vade;
    QLabel* Label_Borclu;

    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Yazdir;
    QPushButton* BitBtn_Sil;
    QPushButton* BitBtn_Cik;

    const std::optional<SavedCashSale>& sale() const { return m_sale; }

    void ShowSale();
    // The window's commands.
    void Kaydet();
    void Yazdir();
    void Sil();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showCollection();

    documents::detailwindow::SlipHeaderInputs m_header;
    std::optional<SavedCashSale> m_sale;
    bool m_started = false;
};

// The opener's factory: the window with its slip number set.
QWidget* makePesinSatisFisDetay(const QVariantList& args);

}  // namespace sales
