#pragma once
// TFRM_URUN_RUHSAT ("Ürün Ruhsat Bilgileri"): the official registration of
// one goods item.  The inputs edit the item's own columns (holder,
// number, date, active substance, formulation); "Kayıt" writes them and
// the item's MAL_RUHSAT row (made when missing) in one unit of work, after
// checking the item's change stamp read at show.  A goods row gone since
// show (or never found) writes nothing.
#include "data/DealerRecords.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {


class TFRM_URUN_RUHSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFRM_URUN_RUHSAT(QWidget* parent = nullptr);
    ~TFRM_URUN_RUHSAT() override;

    int RecordNo = 0;   // the goods item's RECORD_NO, set by the opener

    QLabel* DBText_ADI;
    QLabel* DBText_BARKOD;
    QLabel* DBText_GRUP1;
    QLabel* DBText_AMBALAJI;
    QLineEdit* DBEdit_RUHSAT_FIRMASI;
    QLineEdit* DBEdit_RUHSAT_NUMARASI;
    QDateEdit* DBDateEdit_RUHSAT_TARIHI;
    QLineEdit* DBEdit_ETKILIMADDE;
    QLineEdit* DBEdit_FORMULASYON;
    QPushButton* BitBtn_Kayit;   // "Kayıt"
    QPushButton* BitBtn_Cikis;   // "Çıkış"

    // Writes, tells "Kayıt İşlemi Yapılmıştır." and closes; a refusal or
    // an error is shown and the window stays.
    void BitBtn_KayitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QDateTime> m_stamp;   // the goods row's stamp at show
};

// The open registration window (the opener closes it before a new one).
extern QPointer<TFRM_URUN_RUHSAT> FRM_URUN_RUHSAT;

}  // namespace shell
