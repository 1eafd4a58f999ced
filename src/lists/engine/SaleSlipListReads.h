#pragma once
// The statements and pick lists of the prescription list and the cash
// register list, without widgets.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <utility>
#include <vector>

namespace lists {

// An entry of a pick list: the text shown and the value it gives.
struct Choice {
    QString text;
    QVariant value;
};
// The advisers and the crops named on sale slips, and every customer as
// "ADI SOYADI" with its RECORD_NO; empty names left out.
std::vector<Choice> readReceteAdvisers(platform::db::ReadHandle reader);
std::vector<Choice> readReceteProducers(platform::db::ReadHandle reader);
std::vector<Choice> readReceteCrops(platform::db::ReadHandle reader);

// What the prescription list is narrowed by; a NULL choice is any.
struct ReceteFilter {
    QDate ilk, son;
    QVariant danisman, uretici, urun;
    bool receteTarihi = false;   // by the prescription's date, else the slip's
};
// The choices of " Tarih Aralığı ".
enum ReceteAralik { BuGun = 0, Son7Gun = 1, BuAy = 2, Tamami = 3, TarihAraligi = 4 };

// The range a choice sets on `today` (TarihAraligi: today to today, as the
// date inputs start).
std::pair<QDate, QDate> receteAraligi(int choice, const QDate& today);

// The slips of RECETE_FIS_LISTE.
ListStatement receteSlipsStatement(const ReceteFilter& filter);
// The lines of one slip in their order, with the goods' name and active
// ingredient; every row code.
ListStatement receteSlipLinesStatement(const QVariant& fis);

// A slip's line as the printed list shows it beneath the slip.
struct ReceteLine {
    QVariant ADI, ETKILIMADDE, ZARARLI, ADET, SARZNUMARASI, IMALTARIHI, SONKULLANIMTARIHI;
};
// The lines of every slip of the list, by slip number, in one statement
// over the same procedure and filter.
std::map<int, std::vector<ReceteLine>> readReceteLines(platform::db::ReadHandle reader, const ReceteFilter& filter);

// The sale lines sent to the cash register between the two dates, by
// invoice date, with the customer's and the goods' names.
ListStatement cashRegisterLinesStatement(const QDate& first, const QDate& last);

}  // namespace lists
