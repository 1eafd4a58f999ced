#pragma once
// TForm_SatilanMalOdemelerListesi: one sale line (slip, goods, quantity,
// price, interest, amount, collected, remainder) and the collections that
// paid on it, a row per share.  Read only; made anew by each opening,
// modal.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class RowStatusBar;

class TForm_SatilanMalOdemelerListesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_SatilanMalOdemelerListesi(QWidget* parent = nullptr);

    int SatisKalemRECORDNO = 0;

    ListGrid& payments() { return grid(0); }

    QLineEdit* Edit_No = nullptr;
    QLineEdit* Edit_Adi = nullptr;
    QLineEdit* Edit_Ortak = nullptr;
    QLineEdit* Edit_FisNo = nullptr;
    QLineEdit* Edit_Tarih = nullptr;
    QLineEdit* Edit_Vade = nullptr;
    QLineEdit* Edit_Aciklama = nullptr;
    QLineEdit* Edit_MalAdi = nullptr;
    QLineEdit* Edit_Adet = nullptr;
    QLineEdit* Edit_Fiyat = nullptr;
    QLineEdit* Edit_VadeFarki = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Kalan = nullptr;
    QLineEdit* Edit_Odenen = nullptr;
    RowStatusBar* StatusBar = nullptr;

protected:
    void fillHeader() override;
    void buildStatements() override;
    void afterOpen() override;
};

extern QPointer<TForm_SatilanMalOdemelerListesi> Form_SatilanMalOdemelerListesi;

QWidget* makeSatilanMalOdemelerListesi(const QVariantList& args);

}  // namespace lists
