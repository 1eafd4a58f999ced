#pragma once
// TForm_Kasa_Cek_Dokumu ("Günlük Alınan Cek/Senetler"): the cheques and
// notes the collections of this branch took in between two dates, the
// customers' first, then under a separator row the agents', with the
// cheque, note and general totals.  A row opens what its collection paid.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QLabel;

namespace reports {

class TForm_Kasa_Cek_Dokumu : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_Kasa_Cek_Dokumu();

    QLabel* Label_TarihAraligi = nullptr;   // prints like "Yazdır"
    lists::DateRange Tarihler;
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_Genel = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The print form over the window's rows.
platform::report::ListReport TForm_KasaCekDokumuQR(const TForm_Kasa_Cek_Dokumu& report);

extern QPointer<TForm_Kasa_Cek_Dokumu> Form_Kasa_Cek_Dokumu;

QWidget* makeKasaCekDokumu(const QVariantList& args);

}  // namespace reports
