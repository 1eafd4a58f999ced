#pragma once
// TForm_AlisIadeDetay ("Sipariş İade Detay"): one order-track return to a
// supplier with its supplier and lines, read once when shown.  "Sil" (with
// the order purchase's delete right ALIS_G_SIL) deletes the return with its
// stock, account and payment rows in one unit of work; a refusal keeps the
// window and the return as they were.
#include "purchases/engine/OrderReturn.h"

#include <QVariantList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace purchases {

class TForm_AlisIadeDetay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_AlisIadeDetay(QWidget* parent = nullptr);

    int RecordNo = 0;   // ALISIADE.RECORD_NO

    QLabel* ST_FirmaNo;
    QLabel* ST_FirmaKodu;
    QLabel* ST_FirmaAdi;
    QLabel* ST_Adres;
    QLabel* ST_Ilce;
    QLabel* ST_Sehir;
    QLabel* ST_Tarih;       // "Fatura Tarihi :"
    QLabel* ST_EvrakNo;     // "Evrak No :"
    QLabel* ST_InsertDate;
    QLabel* ST_User;
    QLabel* ST_Toplam;      // "Toplam :"
    QTableWidget* RxDBGrid1;
    QPushButton* BT_Sil;
    QPushButton* BitBtn_Cik;

    enum Col { ColMalNo, ColKodu, ColMalAdi, ColAdet, ColFiyat, ColToplam, ColCount };

    void ShowReturn();
    void BT_SilClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<SavedReturn> m_saved;
    bool m_started = false;
};

QWidget* makeAlisIadeDetay(const QVariantList& args);

}  // namespace purchases
