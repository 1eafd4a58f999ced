#pragma once
// TForm_DepoHareketDetay: "Depo Hareket Fişi Detay", one saved warehouse
// transfer slip: its two warehouses, dates, document number, note, who
// wrote it, and the goods it moved.  "Yazici" prints it again; "Sil"
// deletes the slip with every movement it wrote in one unit of work (with
// the warehouse change right, each row checked against the stamp read at
// show); a failed delete leaves everything and turns "Sil" off.
#include "purchases/engine/Transfer.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTableWidget;

namespace purchases {

class TForm_DepoHareketDetay : public QDialog {
    Q_OBJECT
public:
    explicit TForm_DepoHareketDetay(int slipKey, QWidget* parent = nullptr);

    QLabel* ST_GirenDepo;    // "Giren Depo Adi :"
    QLabel* ST_CikanDepo;    // "Çıkan Depo Adi :"
    QLabel* ST_IslemTarihi;  // "İşlem Tarihi :"
    QLabel* ST_EvrakNo;      // "Evrak No :"
    QLabel* ST_Aciklama;     // "Açıklama :"
    QLabel* ST_KayitTarihi;  // "Kayıt Tarihi :"
    QLabel* ST_Kullanici;    // "Kullanıcı Adı :"
    QTableWidget* DBGrid_Kalem;
    QPushButton* Bt_Sil;
    QPushButton* Bt_Yazici;
    QPushButton* Bt_Cik;

    void Bt_SilClick();
    void Bt_YaziciClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_key;
    TransferSlip m_slip;
    bool m_shown = false;
};

QWidget* makeDepoHareketDetay(const QVariantList& args);

}  // namespace purchases
