#pragma once
// TForm_ImalTarih ("İmal Tarihi"): counts the sale lines of listed goods
// without a manufacture date and gives them all the two dates typed, in one
// write.  Leaving "İmal Tarih" with a date proposes the expiry two years on.
#include "Unit_Datamodule.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform::ui {
class DateEdit;
}

namespace duzelt {

class TForm_ImalTarih : public QDialog {
    Q_OBJECT
public:
    explicit TForm_ImalTarih(TDataModule2& data, QWidget* parent = nullptr);

    QLabel* Label_KayitSayi;                 // the count beside "Kayıt Sayı"
    platform::ui::DateEdit* DateEdit_Imal;   // "İmal Tarih"
    platform::ui::DateEdit* DateEdit_SonKul; // "Son Kullanma Tarih"
    QPushButton* Bt_Atama;                   // "Atama İşlemi "
    QPushButton* Bt_Cikis;                   // "Çıkış"

    void Bt_AtamaClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDataModule2& m_data;
};

}  // namespace duzelt
