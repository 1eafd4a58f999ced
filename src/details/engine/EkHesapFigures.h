#pragma once
// What the sub-account's detail shows of one sub-account, read without
// widgets: the sub-account with its customer, agent and adviser, its sales
// (every line of the sub-account, season-closed ones included), slips,
// collections at the desk and through the agent, discounts, returns and
// month tables.
#include "details/engine/Figures.h"
#include "details/engine/MonthWalk.h"

#include <QDate>
#include <QString>

#include <vector>

namespace platform::db {
class ReadHandle;
}

namespace details {

struct EkHesapFigures {
    // The sub-account and its customer (the agent and the adviser are
    // joined outer: a missing one leaves its name empty).
    bool found = false;
    qint64 musteriRecordId = 0;
    QString ortak, barkodu, musteriId, adi, soyadi, adiSoyadi, unvan, adres, ilce, sehir, telefon, cepTlfn,
        aciklama, komisyoncu, danisman;

    SaleLineFigures lines;
    qint64 fisSayisi = 0;              // sale slips
    double ekHesapTahsilat = 0;        // E: desk collections, season-closed ones included
    qint64 ekHesapTahsilatSayisi = 0;
    double komisyoncuTahsilat = 0;     // K: collections through the agent, likewise
    qint64 komisyoncuTahsilatSayisi = 0;
    double iskonto = 0;                // D: the desk collections' discounts
    double iade = 0;                   // returns

    // Sales (sales, collected, remaining); collections (desk, through the
    // agent, both); discounts.
    std::vector<MonthRow> satisAylari, tahsilatAylari, iskontoAylari;
};

// The sub-account of RECORD_NO `ekHesap`; the month tables run up to the
// month before `today`'s.
EkHesapFigures readEkHesapFigures(platform::db::ReadHandle reader, int ekHesap, const QDate& today);

}  // namespace details
