#pragma once
// The card-terminal receivables (POST_TAHSILAT) the banks owe, without
// widgets: a bank's open ones by due date, every bank's up to a date, the
// receivables of a list, and their booking as collected.
#include "data/Statement.h"
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

struct CardBank {
    int recordNo = 0;     // BANKA.RECORD_NO
    int recordId = 0;     // "Banka No :"
    QString adi;          // "Adı :"
    QString cihazNo;      // "Cihan No :"
    int gunSayisi = 0;    // "Geri Ödeme Gün Sayısı :"
};
std::optional<CardBank> readCardBank(platform::db::ReadHandle reader, int bank);

// BANKA_POST_TOPLAM: one row per due date.
struct DueDateTotal {
    QDate vade;
    double toplam = 0;
    int adet = 0;
};
std::vector<DueDateTotal> readDueDateTotals(platform::db::ReadHandle reader, int bankRecordId);

// BANKALAR_POST_LISTE: one row per bank.
struct BankDueTotal {
    QString bankaAdi;
    int adet = 0;
    double meblag = 0;
    int bankaId = 0;
};
std::vector<BankDueTotal> readBankDueTotals(platform::db::ReadHandle reader, const QDate& upTo);

// The open receivables of a bank with their customers (ISLEM_TARIH,
// MUSTERI, VADE_TARIHI, MEBLAG): those due on the date, or up to it.
enum class DueSelection { On, UpTo };
data::Statement receivablesStatement(int bank, const QDate& date, DueSelection selection);

struct CardBookingContext {
    QString user;     // USERADI of the bank movements
    QString sube;
    QDate today;      // a later date is refused
};
// Books every open receivable due on or before the date as collected
// (BANKALAR_POST_TAHSILATI) and, in the same unit of work, the money the
// bank paid into its current account: one movement of kind
// CardReceivablesPaid per bank and due date, dated that day, debiting the
// bank's account (CARI 33) by the receivables' sum in cents, so that the
// bank's statement, balance and daily figures show it.  A date that is no
// document's (documents::refuseDocumentDate) or after today is refused and
// nothing is written; so is a bank without its account.
// Written: the key is the number of movements, the amount their sum.
data::Outcome bookCardReceivables(platform::db::Connection& connection, const QDate& upTo,
                                  const CardBookingContext& context);

extern const QString kIleriTarihPost;
extern const QString kPostTahsilatSorusu;
extern const QString kPostTahsilatTamam;
extern const QString kPostTahsilatAksama;
extern const QString kPostBankaCarisiYok;
extern const QString kPostTahsilatAciklama;

}  // namespace collections
