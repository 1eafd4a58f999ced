#pragma once
// TForm_Komisyoncu_Tahsilat_Dagilimi: "Komisyoncu Tahsilatının Dağıtıldığı Ek
// Hesapların Listesi".  One saved agent collection slip with the
// sub-account collections it was spread over; it reprints the slip and
// cancels the whole agent collection in one unit of work
// (collections::cancelAgentCollection).
#include <QDialog>
#include <QVariantList>

class QAction;
class QLabel;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class TForm_Komisyoncu_Tahsilat_Dagilimi : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Tahsilat_Dagilimi(QWidget* parent = nullptr);
    ~TForm_Komisyoncu_Tahsilat_Dagilimi() override;

    // KOMISYONCUTAHSILAT.RECORD_NO, set by the opener.
    int RecordNo = 0;

    QLabel* Label_Komisyoncu;   // No, Kodu, Adı Soyadı, Telefon, Cep, Şirket Adı
    QLabel* Label_Fis;          // "Fiş Genel Bilgileri "
    QLabel* Label_FisNo;
    QLabel* Label_Tarih;
    QLabel* Label_Meblag;
    QLabel* Label_Iskonto;
    QLabel* Label_Turu;
    QLabel* Label_ToplamTahsilat;
    QLabel* Label_SezonSonu;
    platform::ui::DataGrid* RxDBGrid_EkHesapTahsilat;
    QPushButton* Bt_Sil;
    QPushButton* Bt_Yazdir;
    QPushButton* Bt_Cik;
    QAction* Excel1;

    // "Sil": the right, the question, the cancel.
    void Bt_SilClick();
    void Bt_YazdirClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();

    platform::ui::QueryModel* m_model;
    bool m_shown = false;
};

QWidget* makeKomisyoncuTahsilatDagilimi(const QVariantList& args);

}  // namespace collections
