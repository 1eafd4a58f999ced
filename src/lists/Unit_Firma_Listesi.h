#pragma once
// TForm_Firma_Listesi ("Firmalar Listesi"): the supplier firms by firm group,
// with their card data ("Bilgi Listesi") and the debits, credits and balance
// of each firm's own current account ("Bakiye Listesi"), every firm's
// balance read in one statement.
#include "lists/frame/ListWindow.h"

namespace lists {

class TForm_Firma_Listesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_Firma_Listesi(QWidget* parent = nullptr);

    QComboBox* GrupSec = nullptr;
    QLabel* Label_Grup = nullptr;
    QWidget* TabSheet_Genel = nullptr;
    QWidget* TabSheet_Bakiye = nullptr;
    QLineEdit* Edit_Borc = nullptr;
    QLineEdit* Edit_Alacak = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;

    ListGrid& genel() { return grid(0); }
    ListGrid& bakiye() { return grid(1); }

protected:
    void buildStatements() override;
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

// A balance as the firm list writes it: the amount as "%0.2n", "(A) "
// before it when the credits are the greater (in cents).
QString firmaBakiyeText(double borc, double alacak);

QWidget* makeFirmaListesi(const QVariantList& args);

}  // namespace lists
