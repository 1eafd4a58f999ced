#pragma once
// TForm_Ay_GunOdemeDokumu "Ay-Gün Ödemeler Dökümü": one row per day of a
// month with what the given cheques and notes still want that day against
// the received papers and card receivables due, and the month's totals.
// ">" and "<" walk the months.  In picking mode (1, from the payment entry)
// a double click writes the day into the entry's due date and closes;
// otherwise it opens the day list.  Print form TForm_AyGunOdemelerQR.
#include "lists/frame/ListWindow.h"

#include <QDate>
#include <QVariantList>

class QLabel;
class QSpinBox;

namespace purchases {

class TForm_Ay_GunOdemeDokumu : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_Ay_GunOdemeDokumu(int mode, const QDate& reference);

    int mode() const { return m_mode; }
    QDate reference() const { return m_reference; }

    QPushButton* Btn_Sonraki = nullptr;
    QPushButton* Btn_Onceki = nullptr;
    QLineEdit* Edit_Gun = nullptr;
    QLabel* Label_SeciliGun = nullptr;
    QLabel* Label_Toplamlar = nullptr;
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Alacak = nullptr;
    QLineEdit* Edit_Kalan = nullptr;

    void NextMonth();
    void PreviousMonth();
    // The day of the current row.
    QDate currentDay() const;
    // Double click or Enter on the day.
    void pickDay(int day);

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void showCurrentDay();

    int m_mode;
    QDate m_reference;
};

platform::report::ListReport TForm_AyGunOdemelerQR(const TForm_Ay_GunOdemeDokumu& calendar);

QWidget* makeAyGunOdemeDokumu(const QVariantList& args);

}  // namespace purchases
