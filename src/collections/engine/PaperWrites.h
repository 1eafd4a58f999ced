#pragma once
// The writes of the received papers, without widgets.  Each action is ONE
// unit of work with the keys of its new rows from INSERT ... RETURNING and
// one hard commit: a cashing with its expense, an endorsement run, its
// cancel, a bank payment, the deletion of a cashing.  Any failure leaves
// nothing written.  The paper's state changes only through the moves of
// PaperStates.h; the paper is read and locked in the unit before it moves.
#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperStates.h"
#include "data/Outcome.h"
#include "documents/engine/DetailWrites.h"

#include <QDate>
#include <QString>

#include <vector>

namespace collections {

// A paper another user moved between its reading and its move.
inline const QString kPaperMovedMeanwhile =
    QStringLiteral("Bu Çek / Senet Kayıtı bir Başka Kullanıcı Tarafından Değiştirimiş ?");

struct PaperContext {
    QString user;
    QString sube;
    int kasaCari = 1;    // the cash box (KasaCariRECORDNO)
    QDate today = QDate::currentDate();
};

// --- cashing into the cash box -------------------------------------------------------

// The keys of the cashing window's inputs.
inline const QString kInputPaperAmount = QStringLiteral("CE_Meblag");
inline const QString kInputPaperExpense = QStringLiteral("CE_Masraf");
inline const QString kInputExpenseAccount = QStringLiteral("Carisi");

inline const QString kMeblagGecemez = QStringLiteral("Meblag Cek veya Senet Tutarını (Kalanını) GEÇEMEZ.");
inline const QString kMasrafBuyuk = QStringLiteral("Masraf Kalandan Büyük Olamaz");
inline const QString kMasrafCarisi = QStringLiteral("Masrafın Cari Hesabını Belirlemediniz.!");
inline const QString kMeblagSifir = QStringLiteral("Tahsil Edilecek Meblağ Sıfırdan Büyük Olmalıdır.");
inline const QString kCekTamamiTahsil =
    QStringLiteral("Çek parça parça tahsil edilemez; kalanın tamamı tahsil edilmelidir.");

struct CashingInput {
    int paper = 0;
    QDateTime stamp;          // the paper's RECORD_DATETIME as read
    double amount = 0;
    double expense = 0;
    int expenseAccount = 0;   // the CARI row; below 1: none chosen
};

// The checks before a cashing, in cents: an amount above what remains of
// the paper, not above 0, an expense above the amount, an expense without
// its account.
data::Checks cashingChecks(double remaining, const CashingInput& input);

// The paper's cashed total and state, the code 33 row debiting the cash box
// and, with an expense, the code 34 row whose first reference is the key of
// the code 33 row.  Written: the key of the code 33 row.  A paper changed
// or deleted since it was read: changed, with the data module's message.
// Refused beside the window's checks: a cheque cashed for less than all
// that remains of it, a day outside 1900-2099, the cash box or the
// expense's account not there or not a general account, the cash box as
// the expense's account.
data::Outcome cashPaper(platform::db::Connection& connection, const CashingInput& input,
                        const PaperContext& context);

// --- deletion of a cashing ------------------------------------------------------------

// What the movements window shows: the paper and one of its cashings with
// its expense, with the stamps read then.
struct ShownCashing {
    Paper paper;
    documents::Movement collection;
    std::optional<documents::Movement> expense;
};

// The cashing (code 33 only) and its expense undone, the paper's cashed
// total lowered and the paper back in hand: a row of this period is
// deleted, a carried-over one stays and its code 514 counter-entry takes it
// out.  The cashing and its expense are the rows as stored (a row that is
// not a cashing of the paper, or an expense shown that is not the cashing's
// own, is refused); the cashing's expense goes with it.  The messages are
// the step's own.
data::Outcome deletePaperCashing(platform::db::Connection& connection, const ShownCashing& shown,
                                 const PaperContext& context);

// --- endorsement ---------------------------------------------------------------------

struct EndorsedPaper {
    int paper = 0;
    QString evrak;       // the list's Evrak_No
    QString cekSahibi;   // the list's Cek_Sahibi
};

struct EndorsementTarget {
    bool bank = false;
    int firma = 0;       // the supplier (FIRMA); 0 for a bank
    int cari = 0;        // the supplier's account (17) or the bank's endorsed-papers account (129)
};

inline const QString kCiroYok = QStringLiteral("Ciro Edilecek Çek Veya Senet işlemine Rastlanmadı ...! ");
inline const QString kCiroHesabiYok = QStringLiteral("Ciro Edilecek Cari Hesap Belirlenmemiş ...! ");
inline const QString kCiroKaydinaUlasilamiyor =
    QStringLiteral("Ciro edilen Çek / Senetlerden Birinin Kayıtlarına ulaşılamıyor.");

// Every paper of the run endorsed in one unit: its state 3, the account in
// REFERANS2RECORDNO, its amount cashed; a code 320 (supplier) or 321 (bank)
// row debiting the account; for a supplier the FIRMAODEME row of kind 5
// naming the code 320 row.  A paper no longer in hand, or cashed in part,
// refuses the whole run; so do no papers at all, no account to endorse to,
// a supplier's account that is not its own (the cash box least of all), a
// bank's that is not of endorsed papers, and a day outside 1900-2099.
// Written: the number of papers.
data::Outcome endorsePapers(platform::db::Connection& connection, const std::vector<EndorsedPaper>& papers,
                            const EndorsementTarget& target, const PaperContext& context);

// --- cancel of an endorsement and payment through the bank -----------------------------

inline const QString kCiroCariKaydiYok = QStringLiteral("İlgili Ciro işlemine ait cari Kayıta ulaşamıyorum ...");
inline const QString kCiroFirmaOdemeYok =
    QStringLiteral("İlgili Ciro işlemine Firma Odeme Kayıtına Ulaşamıyorum ...");

// The right flag that the cancel of this endorsement takes: ODEME_CIRO_FR_IP
// for a supplier's, ODEME_CIRO_BN_IP for a bank's.
QString cancelRight(const Endorsement& endorsement);
inline const QString kBankPaymentRight = QStringLiteral("ODEME_CIRO_BN_TH");

// The endorsement movement undone (deleted, or a carried-over one taken
// out by its code 514 counter-entry), a supplier's payment row deleted, the
// paper back in hand with nothing cashed.
data::Outcome cancelEndorsement(platform::db::Connection& connection, int paper, const QDateTime& stamp,
                                const PaperContext& context);

// The code 322 row from the bank's endorsed-papers account to its current
// account, the paper collected.  Only for a paper endorsed to a bank.
data::Outcome payBankEndorsement(platform::db::Connection& connection, int paper, const QDateTime& stamp,
                                 const PaperContext& context);

}  // namespace collections
