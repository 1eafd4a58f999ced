#pragma once
// The invoice lines that took one goods item out, under the goods panel of
// the purchase lists: TForm_MalFaturaliSatislar ("Faturalı Satışlar": its
// sales and supplier return invoice lines, and on a second page its
// cash-register lines, with quantity, amount and VAT totals; a double click
// on an invoice line opens the invoice) and TForm_MalFaturaliIadeler
// ("Faturalı İadeler": its supplier return invoice lines with totals).
// Esc closes them.
#include "purchases/Unit_MalFaturaliAlislar.h"

namespace purchases {

class TForm_MalFaturaliSatislar : public MalAlislari {
    Q_OBJECT
public:
    TForm_MalFaturaliSatislar();

    QLineEdit* Edit_Barkod = nullptr;        // "Barkod"
    QLineEdit* Edit_FaturaAdet = nullptr;    // "Fatura Adet"
    QLineEdit* Edit_FaturaMiktar = nullptr;  // "Fatura Miktar"
    QLineEdit* Edit_KasaAdet = nullptr;      // "Y.Kasa Adet :"
    QLineEdit* Edit_KasaMiktar = nullptr;    // "Y.Kasa Miktar"
    QLineEdit* Edit_Kdv = nullptr;           // "KDV"
    QLineEdit* Edit_Toplam = nullptr;        // "TOPLAM"

    lists::ListGrid& kasa() { return grid(1); }

protected:
    void fillHeader() override;
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override { return std::nullopt; }
};

class TForm_MalFaturaliIadeler : public MalAlislari {
    Q_OBJECT
public:
    TForm_MalFaturaliIadeler();

    QLineEdit* Edit_SatisAdet = nullptr;     // "Satış Adet : "
    QLineEdit* Edit_IadeAdet = nullptr;      // "Adet : "
    QLineEdit* Edit_IadeToplam = nullptr;    // "Toplam : "
    QLineEdit* Edit_IadeKdv = nullptr;       // "Toplam KDV : "

protected:
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override { return std::nullopt; }
};

// args: goods number (RECORD_ID)
QWidget* makeMalFaturaliSatislar(const QVariantList& args);
QWidget* makeMalFaturaliIadeler(const QVariantList& args);

}  // namespace purchases
