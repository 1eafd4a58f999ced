#pragma once
// What the supplier's, the bank's and the current account's details show,
// read without widgets: each card with the balance of its ledger account,
// the supplier's documents, the bank's papers and receivables, and the
// current account's movements by month.
#include "details/engine/Figures.h"

#include <QString>
#include <QVariant>

#include <vector>

class QDate;

namespace platform::db {
class ReadHandle;
}

namespace details {

struct FirmaFigures {
    // The supplier; not found leaves it empty and its account 0.
    bool found = false;
    QString id, adi, adres, telefon, ilce, sehir;
    int cariNo = 0;                    // its ledger account (kind Supplier), 0 without one
    AccountBalance balance;

    // Invoiced purchases (ALISFATURA).
    qint64 alisSayisi = 0;
    double alisMal = 0, alisKdv = 0, alisMasraf = 0, alisIskonto = 0, alisToplam = 0;
    // Order purchases (ALISGFATURA).
    qint64 siparisSayisi = 0;
    double siparisMal = 0, siparisMasraf = 0, siparisToplam = 0;
    // Order-track returns (ALISIADE).
    qint64 iadeSayisi = 0;
    double iadeMal = 0;
    // Return invoices to the supplier (SATISFATURA).
    qint64 iadeFaturaSayisi = 0;
    double iadeFaturaMal = 0, iadeFaturaKdv = 0;
};

FirmaFigures readFirmaFigures(platform::db::ReadHandle reader, int firma);

struct BankaFigures {
    bool found = false;
    QString id, adi;
    int mevduat = 0;                   // the deposit account (kind BankAccount), 0 without one
    AccountBalance balance;            // ... and its balance
    qint64 verilenSayisi = 0;          // open papers given through the bank
    double verilenTutar = 0;
    qint64 ciroSayisi = 0;             // papers endorsed to the bank
    double ciroTutar = 0;
    qint64 posSayisi = 0;              // open card-terminal receivables
    double posTutar = 0;
};

BankaFigures readBankaFigures(platform::db::ReadHandle reader, int banka);

struct CariFigures {
    bool found = false;
    qint64 recordId = 0;
    QString id, adi;
    AccountBalance balance;
    // One row per month from the first month with movements to the current
    // one (or the last with movements): year, month name, debit, credit,
    // the month's balance and the running balance ("(A) " on the credit
    // side); a month without movements reads 0, 0, "0", "0".
    std::vector<std::vector<QVariant>> aylar;
};

CariFigures readCariFigures(platform::db::ReadHandle reader, int cari, const QDate& today);

}  // namespace details
