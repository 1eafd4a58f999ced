#pragma once
// Paying a supplier, or giving a cheque, note or transfer to a free payee
// who has no card, without widgets: the payment entry's lists and figures,
// its checks in the order the entry shows them, and the write of one
// payment (the given paper, its money movement and the supplier's payment
// record) as one unit of work.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace purchases {

enum class PaymentKind { Cash, Cheque, Note, Transfer };

// The inputs the checks name.
inline const QString kInputPayFirma = QStringLiteral("Firma");
inline const QString kInputPayee = QStringLiteral("KimeVerildigi");
inline const QString kInputPayDate = QStringLiteral("IslemTarihi");
inline const QString kInputPayDue = QStringLiteral("VadeTarihi");
inline const QString kInputPayBank = QStringLiteral("Banka");
inline const QString kInputPayAccount = QStringLiteral("Hesap");
inline const QString kInputPayAmount = QStringLiteral("Meblag");
inline const QString kInputPayEvrak = QStringLiteral("EvrakNo");

struct SupplierPayment {
    PaymentKind kind = PaymentKind::Cash;
    bool freePayee = false;
    QString payee;              // a free payee's name as typed
    int firma = 0;              // FIRMA.RECORD_NO (0 for a free payee)
    int firmaCari = 0;          // its supplier account; 0 when it has none
    QString firmaAdi;
    QDate islemTarihi;
    QDate vade;                 // cheque and note
    int banka = 0;              // cheque: BANKA.RECORD_NO
    int hesap = 0;              // cash: the chosen general account (0: the default cash account);
                                // transfer: the chosen bank current account
    double meblag = 0;
    QString evrakNo;            // digits as typed
    QString aciklama;
};

struct PaymentContext {
    QString user;
    QString sube;
    int kasaCari = 1;           // the default cash account (KasaCariRECORDNO)
    QDate today;
};

// A refusal in an information box (OK) with the focus on the input.
data::Check informationCheck(const QString& text, const QString& input = {});

// The checks before a save, in the entry's order; the question about an
// earlier transaction date is among them.  Empty: the payment may be written.
// A transaction date outside 1900-2099 is refused.
data::Checks paymentChecks(const SupplierPayment& payment, const QDate& today);

// Writes the payment: the paper (cheque, note), the movement (301 to 304)
// and, for a supplier, the FIRMAODEME row, in one unit of work.  The key
// answered is the movement's.  Refused, nothing written: a refusal of
// paymentChecks, a supplier not there or an account other than the one it
// owns (0 only for a supplier that owns none), a cheque's bank or the
// account paid from not there, an account paid from that the entry does not
// list (kHesapYok), a free payee paid in cash.  The supplier, the cheque's
// bank and the account paid from are held to the commit.
data::Outcome writePayment(platform::db::Connection& connection, const SupplierPayment& payment,
                           const PaymentContext& context);

// --- what the entry reads -------------------------------------------------

struct PaymentSupplier {
    int firma = 0;
    int code = 0;               // FIRMA.RECORD_CODE (its reminder bit)
    QString adi;
};
// Every supplier, by name.
std::vector<PaymentSupplier> readPaymentSuppliers(platform::db::ReadHandle reader);
// The supplier's account (CARI of kind 17 it owns, readSupplierAccount of
// the purchase save); 0 when it has none.
int supplierAccountNo(platform::db::ReadHandle reader, int firma);

struct AccountChoice {
    int cari = 0;
    QString adi;
};
struct PaymentBank {
    int bank = 0;
    QString adi;
};
// Every bank, by name.
std::vector<PaymentBank> readPaymentBanks(platform::db::ReadHandle reader);

// The general accounts (kind 3), the cash account among them.
std::vector<AccountChoice> readGeneralAccounts(platform::db::ReadHandle reader);
// The current accounts of the banks in use.
std::vector<AccountChoice> readBankCurrentAccounts(platform::db::ReadHandle reader);
// The bank's account of given cheques (kind 65); 0 when it has none.
int readBankGivenPapersAccount(platform::db::ReadHandle reader, int bank);

// The number proposed for the next cheque of the bank: the last given
// paper's number on that bank plus one; nothing without one.
std::optional<qint64> readNextChequeNo(platform::db::ReadHandle reader, int bank);
// What the open given papers due on the day still want.
double readDueOn(platform::db::ReadHandle reader, const QDate& day);

extern const QString kKimeYok;
extern const QString kFirmaYok;
extern const QString kIslemTarihiIleri;
extern const QString kIslemTarihiBos;
extern const QString kIslemTarihiGeri;
extern const QString kMeblagYok;
extern const QString kMeblagEksi;   // a negative amount
extern const QString kCekVadeBos;
extern const QString kCekVadeGeri;
extern const QString kSenetVadeBos;
extern const QString kSenetVadeGeri;
extern const QString kBinGun;
extern const QString kCekBankaYok;
extern const QString kCekSeriYok;
extern const QString kHesapYok;
extern const QString kBankaCekHesabiYok;
// A cheque number already given from the same bank (%1: the number).
extern const QString kCekNoVerilmis;
extern const QString kOdemeKaydedildi;
// A free payee paid in cash: he has no account the cash could be owed by.
extern const QString kMuhtelifNakitYok;

// Where a payment's money leaves from: the default cash account or a
// general account (kind 3), as the pickers list them.
bool paymentPlace(platform::db::ReadHandle reader, int cari, int kasaCari);
// A bank current account (kind 33) of a bank in use, as the transfer's
// picker lists them.
bool bankCurrentAccount(platform::db::ReadHandle reader, int cari);
// Whether a cheque of that number was given from the bank already (other
// than the paper `exceptPaper`).  The bank row is locked first, so that two
// clerks never both give one number.
bool chequeNumberGiven(platform::db::Transaction& work, int bank, qint64 number, int exceptPaper = 0);

}  // namespace purchases
