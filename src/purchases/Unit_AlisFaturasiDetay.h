#pragma once
// TForm_AlisFaturasiDetay: one saved invoiced purchase with its supplier and
// lines.  The user corrects the date, number, note and costs and, per line
// through the change panel, the price, the discounts, the batch and the
// dates, and the quantity when the setting or a carry-over supplier allows
// it; or deletes the whole invoice.
#include "purchases/PurchaseDetailWindow.h"

#include <QVariantList>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}  // namespace platform::ui

namespace purchases {

class TForm_AlisFaturasiDetay : public PurchaseDetailWindow {
    Q_OBJECT
public:
    explicit TForm_AlisFaturasiDetay(QWidget* parent = nullptr);

    enum Col { ColBarkod, ColMalAdi, ColKdv, ColAdet, ColFiyat, ColToplam, ColIsk1, ColIsk2, ColIsk3, ColSarj,
               ColImal, ColSonKul, ColSatilan, ColCount };

    QLabel* ST_IskToplam;
    QLabel* ST_KDV;

    // The change panel "Fiyat - İskonto  Değiştirme ".
    QGroupBox* Deg;
    platform::ui::CurrencyEdit* CurrencyEdit_Fiyat;
    QLabel* Label_Adet;
    platform::ui::CurrencyEdit* CurrencyEdit_Adet;
    platform::ui::CurrencyEdit* CE_Iskonto1;
    platform::ui::CurrencyEdit* CE_Iskonto2;
    platform::ui::CurrencyEdit* CE_Iskonto3;
    QLineEdit* Edit1;        // batch
    QDateEdit* DateEdit1;    // production
    QDateEdit* DateEdit2;    // expiry
    QPushButton* Button1;    // "Tamam"
    QPushButton* Button2;    // "Cik"

    // The quantity input is offered (the setting, a carry-over supplier).
    bool quantityEditable() const;
    // The panel's "Tamam": its values into the current line.
    void Tamam();
    void openPanel(int row, int column, std::optional<QChar> typed) override;

protected:
    void fillRow(int row, const PurchaseLine& line, const SavedPurchaseRow& saved) override;
    void showTotals(const PurchaseTotals& totals) override;
    void enterInPanel(QWidget* input) override;

private:
    void buildPanel();

    int m_row = -1;
    bool m_quantityEditable = false;
};

QWidget* makeAlisFaturasiDetay(const QVariantList& args);

}  // namespace purchases
