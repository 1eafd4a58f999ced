#pragma once
// What the agent's detail shows of one commission agent, read without
// widgets: the card, the sub-accounts assigned to the agent, the current
// season's sales through the agent, the collections taken at the desk and
// from the agent, the season-end part, discounts and month tables.
#include "details/engine/Figures.h"
#include "details/engine/MonthWalk.h"

#include <QDate>
#include <QString>

#include <vector>

namespace platform::db {
class ReadHandle;
}

namespace details {

// The agent's card (KOMISYONCU); an agent not found leaves it empty.
struct KomisyoncuCard {
    bool found = false;
    qint64 recordId = 0;
    qint64 halNo = 0;
    QString id, adi, soyadi, adiSoyadi, sirketAdi, telefon, cepTlfn;
};

KomisyoncuCard readKomisyoncuCard(platform::db::ReadHandle reader, int komisyoncu);

struct KomisyoncuFigures {
    KomisyoncuCard card;
    qint64 ekHesapSayisi = 0;          // open sub-accounts of the agent
    SaleLineFigures lines;             // the live sale lines through the agent
    double ekHesapTahsilat = 0;        // E: desk collections on the agent's sub-accounts
    double iskonto = 0;                // D: discounts of the desk and agent collections there
    double komisyoncuTahsilat = 0;     // K: taken from the agent, without the season-end part
    double sezonSonu = 0;              // SS: the season-end part of those

    // Sales (sales, collected, remaining); collections (from the agent,
    // at the desk, both); discounts (through the agent, at the desk, both).
    std::vector<MonthRow> satisAylari, tahsilatAylari, iskontoAylari;
};

// The agent of RECORD_NO `komisyoncu`; the month tables run up to the month
// before `today`'s.
KomisyoncuFigures readKomisyoncuFigures(platform::db::ReadHandle reader, int komisyoncu, const QDate& today);

}  // namespace details
