#pragma once
// What the customer's detail shows of one customer, read without widgets:
// the card, the sales invoices, the open and season-closed sub-accounts, the
// current season's sale lines, and the collections at the desk and through
// agents with their discounts.
#include "details/engine/Figures.h"

#include <QString>

namespace platform::db {
class ReadHandle;
}

namespace details {

struct MusteriFigures {
    // The card; a customer not found leaves it empty.
    bool found = false;
    qint64 recordId = 0;
    QString id, adiSoyadi, unvan, telefon, cepTlfn;

    // Sales invoices: count, net, VAT, total.
    qint64 faturaSayisi = 0;
    double faturaMatrah = 0, faturaKdv = 0, faturaToplam = 0;

    qint64 aktifEkHesap = 0;           // open sub-accounts
    qint64 sezonSonuEkHesap = 0;       // sub-accounts closed by a season end

    SaleLineFigures lines;             // the live sale lines
    double tahsilat = 0;               // C: desk collections, net of discount
    double komisyoncuTahsilat = 0;     // A: through an agent, net of discount
    double iskontoTahsilat = 0;        // D3: discounts of the desk collections
    double iskontoKomisyoncu = 0;      // D5: discounts of the agent collections
};

MusteriFigures readMusteriFigures(platform::db::ReadHandle reader, int musteri);

}  // namespace details
