#pragma once
// TForm_AlisGFaturasiDetay: one saved order purchase with its supplier and
// lines.  The user corrects the date, number, note and costs and, through
// the change panel, a line's price; or deletes the whole order purchase.
// Quantities stay as they are, so no stock row changes on a save.
#include "purchases/PurchaseDetailWindow.h"

#include <QVariantList>

class QGroupBox;
class QPushButton;

namespace platform::ui {
class CurrencyEdit;
}  // namespace platform::ui

namespace purchases {

class TForm_AlisGFaturasiDetay : public PurchaseDetailWindow {
    Q_OBJECT
public:
    explicit TForm_AlisGFaturasiDetay(QWidget* parent = nullptr);

    enum Col { ColMalNo, ColKodu, ColMalAdi, ColAdet, ColFiyat, ColToplam, ColCount };

    // The change panel "Fiyat Değiştirme ".
    QGroupBox* Deg;
    platform::ui::CurrencyEdit* CurrencyEdit_Fiyat;
    QPushButton* Button1;    // "Tamam"
    QPushButton* Button2;    // "Cik"

    // The panel's "Tamam": the price into the current line.
    void Tamam();
    void openPanel(int row, int column, std::optional<QChar> typed) override;

protected:
    void fillRow(int row, const PurchaseLine& line, const SavedPurchaseRow& saved) override;
    void showTotals(const PurchaseTotals& totals) override;
    void enterInPanel(QWidget* input) override;

private:
    int m_row = -1;
};

QWidget* makeAlisGFaturasiDetay(const QVariantList& args);

}  // namespace purchases
