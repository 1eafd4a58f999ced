#pragma once
// What the account and cash statements, the account list and its group
// totals, the collection lists and the daily warehouse slips read, without
// widgets.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace lists {

// ---------------------------------------------------------------------------
// Account and cash statements

// The CARI row a statement is about; found false when there is none.
struct AccountHeader {
    bool found = false;
    int RECORD_ID = 0;
    QString ID;
    QString ADI;
    int REFERANSRECORDNO = 0;   // the owner card of an owned account
};
AccountHeader readAccountHeader(platform::db::ReadHandle reader, int cariRecordNo);

// The movements of an account before a date: what debited it, what
// credited it, and the last movement date (null when there is none).
struct Carryover {
    double borc = 0;
    double alacak = 0;
    QDate lastDate;
    double balance() const { return borc - alacak; }
};
Carryover readCarryover(platform::db::ReadHandle reader, int cariRecordNo, const QDate& before);

// One movement of CARIISLEMLER.
struct StatementLine {
    int FIS_NO = 0;
    QDate TARIH;
    QString EVRAK_NO;
    QString CARI_ADI;
    QString ACIKLAMA;
    double BORC = 0;
    double ALACAK = 0;
    int REC_COD = 0;
    int referans = 0;   // the movement's REFERANS1RECORDNO
    // The number the row shows as "Fiş No": a collection's the number its
    // slip is printed with (the collection's own), any other the movement's.
    int slipNo = 0;
    bool undone = false;   // taken out by a counter-entry, or written to take one out
};
// The account's movements between two dates inclusive (null dates: all),
// by date, then number.  With `counterNames` a movement of a kind above 8
// is named by its counter-account (empty when it has none).  A movement a
// counter-entry has taken out stays beside it; the descriptions of both are
// marked "(İPTAL EDİLMİŞ) ".
std::vector<StatementLine> readStatementLines(platform::db::ReadHandle reader, int cariRecordNo,
                                              const QDate& first, const QDate& last, bool counterNames);

// A statement balance: "%0.2n" when 0 or more, else "(A)" and the amount.
QString statementBalanceText(double balance);

// ---------------------------------------------------------------------------
// Account list and account group totals

// The values of account group 1 or 2 by name.
QStringList readAccountGroupNames(platform::db::ReadHandle reader, int group);
// The general accounts (all columns of CARI as Cr) with the chosen values of
// the two groups ("Hepsi": no condition), by RECORD_ID.
ListStatement accountListStatement(const QString& grup1, const QString& grup2);

// A row of the group windows: a group value (Tur 1) or an account (Tur 2).
struct AccountGroupRow {
    QString GrupAdi;
    int Sayi = 0;
    double Borc = 0;
    double Alacak = 0;
    int Tur = 1;
    int Rec = 0;
};
// Per value of group 1 or 2 (by name): the number of accounts carrying it
// and the movements debiting and crediting them; with `detail` each group
// row is followed by its accounts by name ("+ " before the name).
// Carried-over movements are left out; null dates: no range.
std::vector<AccountGroupRow> readAccountGroupTotals(platform::db::ReadHandle reader, int group, bool detail,
                                                    const QDate& first, const QDate& last);
// The accounts carrying one value of group 1 or 2, by name, with their sums.
std::vector<AccountGroupRow> readAccountGroupDetail(platform::db::ReadHandle reader, int group,
                                                    const QString& value, const QDate& first, const QDate& last);

// ---------------------------------------------------------------------------
// Collection list and monthly collection totals

// One collection from a sub-account (EKHESAPTAHSILAT) or an agent
// (KOMISYONCUTAHSILAT) with the payer's name.
struct CollectionEntry {
    int RECORD_NO = 0;
    int TAHSILATTURU = 0;
    QDate FISTARIHI;
    QDate FISVADESI;   // invalid when empty
    QString adi;       // name and surname
    double MEBLAG = 0;
    double ISKONTO = 0;
    QString EVRAK, BANKA, ACIKLAMA;
    double net() const { return MEBLAG - ISKONTO; }
};
// The branch's collections between two dates inclusive, by date: the
// sub-accounts' (agent shares, kind 4, left out) and the agents'.
std::vector<CollectionEntry> readBranchSubAccountCollections(platform::db::ReadHandle reader, const QString& sube,
                                                             const QDate& first, const QDate& last);
std::vector<CollectionEntry> readBranchAgentCollections(platform::db::ReadHandle reader, const QString& sube,
                                                        const QDate& first, const QDate& last);
// Every branch's collections of cash, cheque and note from sub-accounts,
// not carried over, between two dates, of customers with the chosen values
// of the customer groups 1 to 3 ("Hepsi" or empty: no condition), by date.
std::vector<CollectionEntry> readMonthSubAccountCollections(platform::db::ReadHandle reader, const QDate& first,
                                                            const QDate& last, const QStringList& musteriGruplari);
// Every branch's agent collections, not carried over, between two dates.
std::vector<CollectionEntry> readMonthAgentCollections(platform::db::ReadHandle reader, const QDate& first,
                                                       const QDate& last);

// ---------------------------------------------------------------------------
// Daily warehouse slips

// A goods line of a transfer slip (its incoming half).
struct WarehouseSlipLine {
    int fisNo = 0;          // FISNO, or the slip's RECORD_NO when none was typed
    int slipRecordNo = 0;
    QDate FISTARIHI;
    QString malAdi;
    QString girenDepo;      // empty when the warehouse is gone
    QString cikanDepo;
    double ADET = 0;
};
// The transfer slips dated between two dates inclusive, one row per goods
// line, by date and slip.
std::vector<WarehouseSlipLine> readWarehouseSlipLines(platform::db::ReadHandle reader, const QDate& first,
                                                      const QDate& last);

}  // namespace lists
