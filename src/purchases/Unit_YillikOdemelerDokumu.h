#pragma once
// TForm_YillikOdemelerDokumu "Yılın Aylarına Göre Ödemeler Toplamı": one row
// per month of a year with what the given cheques and notes still want
// against the received papers and card receivables due, and the year's
// totals.  ">" and "<" walk the years; a double click opens the month
// calendar of that month.
#include "lists/frame/ListWindow.h"

#include <QDate>
#include <QVariantList>

class QLabel;

namespace purchases {

class TForm_YillikOdemelerDokumu : public lists::ListWindow {
    Q_OBJECT
public:
    explicit TForm_YillikOdemelerDokumu(const QDate& reference);

    QDate reference() const { return m_reference; }

    QPushButton* Btn_Sonraki = nullptr;
    QPushButton* Btn_Onceki = nullptr;
    QLabel* Label_Toplamlar = nullptr;
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Alacak = nullptr;
    QLineEdit* Edit_Kalan = nullptr;

    void NextYear();
    void PreviousYear();

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;

private:
    QDate m_reference;
};

QWidget* makeYillikOdemelerDokumu(const QVariantList& args);

}  // namespace purchases
