/*
 * Builds test rows by naming only the columns a test cares about and leaving the rest to
 * insertMasterRow, whose number for the new row is handed back. Rows that belong to others take
 * such numbers as arguments, so customers, firms, goods and sub-accounts are added before the
 * accounts, movements and sale lines that name them. accountCount reads back how many accounts of
 * a kind an owner has.
 */
#pragma once
// Rows for the service programs' tests: customers, firms, accounts, money
// movements, goods, sub-accounts, sale lines and purchase invoices on a copy
// of the template database.
#include "../records/MasterRows.h"
#include "TestSupport.h"

#include "data/Vocabularies.h"

namespace repairtest {

using testsupport::insertMasterRow;
using testsupport::TestDatabase;

inline int addCustomer(TestDatabase& db, const QString& name, const QString& surname)
{
    return insertMasterRow(db, QStringLiteral("MUSTERI"), {{QStringLiteral("ADI"), name}, {QStringLiteral("SOYADI"), surname}});
}

inline int addFirm(TestDatabase& db, const QString& name)
{
    return insertMasterRow(db, QStringLiteral("FIRMA"), {{QStringLiteral("ADI"), name}});
}

// An account of the kind naming the owner; RECORD_ID -n with n from its
// RECORD_NO.
inline int addAccount(TestDatabase& db, data::CariKind kind, int owner, const QString& name)
{
    // One counter for the whole test program, raised before use, so two accounts do not share an n
    // even in different databases. The first is 500001, with RECORD_ID -500001 and an ID made from
    // 500001.
    static int n = 500000;
    ++n;
    return insertMasterRow(db, QStringLiteral("CARI"),
                           {{QStringLiteral("RECORD_CODE"), data::code(kind)},
                            {QStringLiteral("REFERANSRECORDNO"), owner},
                            {QStringLiteral("ADI"), name},
                            {QStringLiteral("RECORD_ID"), -n},
                            {QStringLiteral("ID"), data::cariIdFor(kind, n)}});
}

// A movement debiting the account.
inline int addMovement(TestDatabase& db, int account, data::CariIslemKind kind = data::CariIslemKind::FreeEntry,
                       int reference = 0, double amount = 10)
{
    // The credit side is 0, so only the debit side names an account. With the defaults this is a
    // free entry of 10 that refers to nothing.
    return insertMasterRow(db, QStringLiteral("CARIISLEM"),
                           {{QStringLiteral("RECORD_CODE"), data::code(kind)},
                            {QStringLiteral("BORCLUCARIRECORDNO"), account},
                            {QStringLiteral("ALACAKLICARIRECORDNO"), 0},
                            {QStringLiteral("REFERANS1RECORDNO"), reference},
                            {QStringLiteral("MEBLAG"), amount}});
}

inline int accountCount(TestDatabase& db, data::CariKind kind, int owner)
{
    // Kind and owner are matched together, as customers and firms are numbered in tables of their
    // own and may have equal numbers.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_CODE = %1 AND REFERANSRECORDNO = %2")
                         .arg(data::code(kind))
                         .arg(owner))
        .toInt();
}

inline int addGoods(TestDatabase& db, const QString& name, int listeSekli = 0)
{
    return insertMasterRow(db, QStringLiteral("MAL"), {{QStringLiteral("ADI"), name}, {QStringLiteral("LISTE_SEKLI"), listeSekli}});
}

inline int addSubAccount(TestDatabase& db, int customer, const QString& g1, const QString& g2, const QString& g3)
{
    return insertMasterRow(db, QStringLiteral("EKHESAP"),
                           {{QStringLiteral("MUSTERIRECORDNO"), customer},
                            {QStringLiteral("GRUP1"), g1},
                            {QStringLiteral("GRUP2"), g2},
                            {QStringLiteral("GRUP3"), g3}});
}

inline int addSaleLine(TestDatabase& db, int customer, int subAccount, int goods, const QDate& day,
                       const QVariant& made = QVariant())
{
    // The quantity and both old marks are fixed, so a test knows the values a repair starts from.
    std::map<QString, QVariant> v{{QStringLiteral("MUSTERIRECORDNO"), customer},
                                  {QStringLiteral("EKHESAPRECORDNO"), subAccount},
                                  {QStringLiteral("MALRECORDNO"), goods},
                                  {QStringLiteral("ISLEMTARIHI"), day},
                                  {QStringLiteral("ADET"), 2.0},
                                  {QStringLiteral("SARZNUMARASI"), QStringLiteral("ESKI")},
                                  {QStringLiteral("ZARARLI"), QStringLiteral("Eski")}};
    // Without a date IMALTARIHI is left out of the values altogether. isValid tells only that
    // something was passed: a QVariant holding a null QDate is valid too and would be put in.
    if (made.isValid())
        v[QStringLiteral("IMALTARIHI")] = made;
    return insertMasterRow(db, QStringLiteral("SATISKALEM"), v);
}

}  // namespace repairtest
