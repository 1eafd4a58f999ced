#pragma once
// TForm_Depo_Stoklar_Listesi: every goods item that moved in one chosen
// warehouse with what came in, what went out and the stock, in one grouped
// statement (DEPOSTOKLISTESI); a right click or a double click shows the
// goods item's warehouses.  Each command makes one more window.
#include "lists/frame/ListWindow.h"

class QCheckBox;
class QComboBox;

namespace lists {

class DepoDagilimPaneli;

class TForm_Depo_Stoklar_Listesi : public ListWindow {
    Q_OBJECT
public:
    TForm_Depo_Stoklar_Listesi();

    QComboBox* FirmaSec = nullptr;     // "Depo :", "Seçiniz" first
    QCheckBox* CB_Stokta = nullptr;    // "Stokta Olan Mallar"
    DepoDagilimPaneli* PNL_DEPOLAR = nullptr;

    // The panel for a row of the list.
    void showWarehouses(int row);

protected:
    void fillHeader() override;
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

platform::report::ListReport TForm_MalDepoStoklariQR();

QWidget* makeDepoStoklarListesi(const QVariantList& args);

}  // namespace lists
