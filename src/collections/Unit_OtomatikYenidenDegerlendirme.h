#pragma once
// TForm_OtomatikYenidenDegerlendirme: the options of the automatic
// revaluation, "e-vorn   Otomatik Yeniden Değerlendirme".  One dialog for
// the whole run, made when first needed and kept, so that its choices stay
// as last left until the program ends.  "Tamam" (F2) closes with OK, "Çık"
// (Esc) with Cancel.
#include "collections/engine/Revaluation.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace collections {

class TRadioGroup;

class TForm_OtomatikYenidenDegerlendirme : public QDialog {
    Q_OBJECT
public:
    explicit TForm_OtomatikYenidenDegerlendirme(QWidget* parent = nullptr);

    static constexpr int kHelpContext = 132;

    TRadioGroup* RadioGroup_FisTurleri;        // " Fiş Türleri "
    TRadioGroup* RadioGroup_FiyatSeviyeleri;   // " Fiyat Seviyeleri "
    QCheckBox* CB_OncekiDegisiklikleriKoru;
    QCheckBox* CB_TarihAraligi;
    QRadioButton* Radio_IslemTarihi;
    QRadioButton* Radio_VadeTarihi;
    QDateEdit* DateEdit_IlkTarih;
    QDateEdit* DateEdit_SonTarih;
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Cik;

    // The choices as the controls hold them.
    AutoRevaluationOptions options() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dateRangeToggled(bool on);
};

// The dialog of the run, made on first use.
TForm_OtomatikYenidenDegerlendirme* otomatikYenidenDegerlendirme();

}  // namespace collections
