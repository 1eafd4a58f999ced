#pragma once
// TForm_EkHesapDuzelt ("Ek Hesap Düzelt"): every customer in a grid with its
// name, surname and address in three boxes, and its sub-accounts in a grid
// of their own whose crop, season, location, land state and area are
// completed.  A customer or sub-account whose required data are missing
// cannot be left; each completed row is written at once
// (repair::saveCustomer, repair::saveSubAccount).
#include "Unit_Datamodule.h"
#include "service/repair/CustomerCorrection.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace platform::ui {
class DataGrid;
class QueryModel;
}

namespace duzelt {

class TForm_EkHesapDuzelt : public QDialog {
    Q_OBJECT
public:
    explicit TForm_EkHesapDuzelt(TDataModule2& data, QWidget* parent = nullptr);

    QStackedWidget* PageControl;       // "Bilgi", "Giriş"
    QPushButton* Bt_BilgiCikis;        // "Çıkış"
    QPushButton* Bt_Tamam;             // "Tamam"
    QPushButton* Bt_BilgiDikkat;       // "Eski e_vorn kullanıcılarının Dikkatine"
    platform::ui::DataGrid* Grid_Musteri;  // "Müşteri Listesi"
    QLineEdit* Edit_Adi;
    QLineEdit* Edit_Soyadi;
    QLineEdit* Edit_Adres;
    QTableWidget* Grid_EkHesap;        // "Ek Hesapları"
    QPushButton* Bt_Cikis;
    QPushButton* Bt_Bilgi;
    QPushButton* Bt_Dikkat;
    QPushButton* Bt_GruplariOlustur;   // "Tüm Grupları Yeniden Oluştur"
    QPlainTextEdit* Memo_Dikkat;       // the note, hidden

    // Writes what the current customer and sub-account hold; false when a
    // check refused (the message shown, the focus on the box).
    bool writeCustomer();
    bool writeSubAccount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(int page);
    void customerChanged(int row, int previous);
    void loadCustomer(int row);
    void loadSubAccounts();
    void subAccountChanged(int row, int previous);
    repair::SubAccountRow subAccountAt(int row) const;
    void locateTyped(const QString& text);

    TDataModule2& m_data;
    platform::ui::QueryModel* m_customers;
    repair::CustomerRow m_customer;
    std::vector<repair::SubAccountRow> m_subAccounts;
    int m_currentSub = -1;
    bool m_moving = false;
};

}  // namespace duzelt
