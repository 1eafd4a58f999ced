#pragma once
// TForm_Gunluk_Kasa_Toplami: the cash box of one day (the current account
// KasaCariRECORDNO of the settings): the balance carried over from the
// days before, the day's collections by kind, the other money in, the
// day's card-terminal receivables, the payments out and what should be in
// the box.  It only reads.
#include <QPointer>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lists {

class TForm_Gunluk_Kasa_Toplami : public QWidget {
    Q_OBJECT
public:
    TForm_Gunluk_Kasa_Toplami();

    QDateEdit* DateEdit_Tarih = nullptr;         // "Tarih :"
    QLabel* Label_Devir = nullptr;               // date + " den Devir :" or " Devir :"
    QLineEdit* Edit_Devir = nullptr;
    QLineEdit* Edit_MusteriTahsilat = nullptr;   // "Müşteri Tahsilat :"
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;  // "Komisyoncu Tahsilat :"
    QLineEdit* Edit_CekSenetTahsilat = nullptr;  // "Çek/Senet Tahsilatı :"
    QLineEdit* Edit_DigerTahsilat = nullptr;     // "Diğer Tahsilat :"
    QLineEdit* Edit_PostTahsilat = nullptr;      // "Post Tahsilat :"
    QLineEdit* Edit_ToplamTahsilat = nullptr;    // "Toplam Tahsilat :"
    QLineEdit* Edit_Tadiyatlar = nullptr;        // "Tadiyatlar :"
    QLineEdit* Edit_Mevcut = nullptr;            // "Mevcut :"
    QPushButton* Btn_Yardim = nullptr;
    QPushButton* Btn_Cikis = nullptr;

    // Reads the day's figures and shows them.
    void Hesapla();

protected:
    void showEvent(QShowEvent* event) override;
};

extern QPointer<TForm_Gunluk_Kasa_Toplami> Form_Gunluk_Kasa_Toplami;

QWidget* makeGunlukKasaToplami(const QVariantList& args);

}  // namespace lists
