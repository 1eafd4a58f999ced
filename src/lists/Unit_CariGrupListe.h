#pragma once
// TForm_CariGrupListe: the accounts carrying one value of account group 1
// or 2 with the movements debiting and crediting them, optionally in a
// date range; a double click opens the account detail.
#include "lists/Unit_CariGrupToplam.h"

namespace lists {

class TForm_CariGrupListe : public CariGrupPenceresi {
    Q_OBJECT
public:
    TForm_CariGrupListe();

    int Seviye = 1;
    QString Grup;
    QDate IlkTarih;   // invalid: no range
    QDate SonTarih;

protected:
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

platform::report::ListReport TForm_CariGrupListeQR(const TForm_CariGrupListe& list);

// args: group number (1 or 2), group value, first date, last date.
QWidget* makeCariGrupListe(const QVariantList& args);

}  // namespace lists
