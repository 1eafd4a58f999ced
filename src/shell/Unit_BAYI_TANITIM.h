#pragma once
// TForm_BAYI_TANITIM ("Bayi Tanıtım"): the dealer's identity and permit, the
// one row of BAYI_BILGILERI (a new one when the table is empty).  "Kayıt"
// writes the row and the dealer name into the settings row's FIRMAADI (the
// last row, the one the program reads) in one unit of work, then refreshes
// the data module's copy of the settings.
#include "data/DealerRecords.h"

#include <QDialog>
#include <QVariantMap>

#include <memory>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class FieldBinder;
}

namespace shell {

class TForm_BAYI_TANITIM : public QDialog {
    Q_OBJECT
public:
    explicit TForm_BAYI_TANITIM(QWidget* parent = nullptr);
    ~TForm_BAYI_TANITIM() override;

    QLineEdit* DBEdit_BAYI_ADI;
    QLineEdit* DBEdit_BAYI_ADRESI;
    QLineEdit* DBEdit_BAYI_ILCE;
    QLineEdit* DBEdit_BAYI_IL;
    QLineEdit* DBEdit_VERGI_DAIRE;
    QLineEdit* DBEdit_VERGI_NO;
    QLineEdit* DBEdit_TELEFON;
    QLineEdit* DBEdit_FAX;
    QLineEdit* DBEdit_BAYILIK_IZIN_NO;
    QDateEdit* DBDateEdit_BAYILIK_IZIN_TARIH;
    QLineEdit* DBEdit_BAYI_MUDUR_ADI;
    QPushButton* BitBtn_Kayit;   // "Kayıt"
    QPushButton* BitBtn_Cikis;   // "Çıkış"

    // Writes, tells "Kayıt İşlemi Yapılmıştır." and closes; an error is
    // shown and the window stays.
    void BitBtn_KayitClick();

private:
    std::unique_ptr<platform::ui::FieldBinder> m_fields;
};

}  // namespace shell
