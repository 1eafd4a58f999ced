#pragma once
// Money movements between two ledger accounts (CARIISLEM) as the cash box,
// the bank and the free movement windows enter, change and delete them,
// without widgets.  Every write is one unit of work with one hard commit;
// a new row's key comes from INSERT ... RETURNING; a change or deletion
// checks the stamp read with the row and locks it first.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <initializer_list>
#include <optional>
#include <vector>

namespace collections {

// One CARIISLEM row as a window holds it.
struct AccountMovement {
    int recordNo = 0;        // 0 for a new row
    int code = 0;            // RECORD_CODE
    int borclu = 0;          // BORCLUCARIRECORDNO
    int alacakli = 0;        // ALACAKLICARIRECORDNO
    QDate islemTarihi;
    double meblag = 0;
    QString evrak;
    QString aciklama;
    QDateTime stamp;         // RECORD_DATETIME as read
    int devirKodu = 0;       // 1: carried over from an earlier period
    bool undone = false;     // taken out by a counter-entry, or one itself: never changed again
};

struct MovementContext {
    QString user;            // CurrentUser's name
    QString sube;            // the setting Sube
    int kasaCari = 1;        // the setting KasaCariRECORDNO
};

// A general account (CARI of kind 3) as the account choices offer it.
struct AccountChoice {
    int recordNo = 0;
    QString adi;
};
// The general accounts by name, the cash box among them.
std::vector<AccountChoice> readGeneralAccounts(platform::db::ReadHandle reader);

// The movement of that number, when its code is one of `codes`.
std::optional<AccountMovement> readAccountMovement(platform::db::ReadHandle reader, int recordNo,
                                                   std::initializer_list<int> codes);

// The inputs the checks name.
inline const QString kInputAccount = QStringLiteral("Cari");
inline const QString kInputDebitAccount = QStringLiteral("BorcluCari");
inline const QString kInputCreditAccount = QStringLiteral("AlacakliCari");
inline const QString kInputMovementAmount = QStringLiteral("MovementMeblag");
inline const QString kInputBank = QStringLiteral("Banka");
inline const QString kInputMovementDate = QStringLiteral("IslemTarihi");

// An amount below 1 is no amount: compared as stored, so 0.999 is below.
bool belowOne(double amount);
// A date given that is not a document's (1900 to 2099) is refused; no date
// is today's.
std::optional<data::Check> movementDateCheck(const AccountMovement& movement);

// --- the cash box: receipts (9) and payments (17) against one account ----------

// The row of a receipt (cash box debited, the account credited) or a payment
// (the account debited, the cash box credited).
AccountMovement cashMovement(bool receipt, int account, int kasaCari);
// The account chosen: the side that is not the cash box.
int cashCounterAccount(const AccountMovement& movement);
// The save's checks in order: the cash box on both sides, no account, an
// amount below 1.
data::Checks cashEntryChecks(const AccountMovement& movement);

// --- free movements (513) and the change of 9 / 17 / 513 ------------------------

// The save's checks in order: an account missing on either side, the same
// account on both, an amount below 1, a receipt whose debited account or a
// payment whose credited account is no longer the cash box.
data::Checks freeMovementChecks(const AccountMovement& movement, int kasaCari);

// --- writes ------------------------------------------------------------------------

// The checks of the window that enters a row of movement.code: the cash
// box's for 9 and 17, the bank's for 18 and 19, the free movement's for 513.
data::Checks movementChecks(const AccountMovement& movement, int kasaCari);

// A new row of movement.code, refused as its window's checks refuse it (a
// cash row's cash side is the cash box), or when an account it names is not
// there or not of the kind its window offers (a bank's current account on
// the bank's side, a general account elsewhere); written: the key is its
// RECORD_NO.
data::Outcome insertAccountMovement(platform::db::Connection& connection, const AccountMovement& movement,
                                    const MovementContext& context);

// What a change rewrites beside date, amount, document number, description,
// user and the references: the free movement window also the two accounts;
// the bank detail also the entry date and the branch.
enum class MovementEdit { Accounts, EntryDateAndBranch };

// The checks of a change of a stored row, in the order the changing windows
// show them: first a row fixed for good (undone by a counter-entry, or a
// counter-entry itself: documents::refuseMovementChange, read afresh), then
// the window's own checks (the free movement's with the accounts, the
// bank's amount and date), a row with no date and an amount no balance
// holds.
data::Checks movementChangeChecks(platform::db::ReadHandle reader, const AccountMovement& movement,
                                  MovementEdit edit, int kasaCari);

// The row rewritten while its stamp is still the one read, refused as
// movementChangeChecks refuses it in the unit, judged by the row as stored
// (its code, and for the bank detail its accounts): a row of another
// window's code is refused, an account changed must be a general one; a
// row changed or deleted meanwhile is left and the outcome is changed, with
// the data module's word.
data::Outcome updateAccountMovement(platform::db::Connection& connection, const AccountMovement& movement,
                                    MovementEdit edit, const MovementContext& context);

// The row undone while its stamp is still the one read: deleted, or, when
// it was carried over (DEVIRKODU 1), kept and taken out by a code 514
// counter-entry dated today with `reversalText` as its description (a second
// undo of it, and an undo of a counter-entry, is refused).  The row undone is
// the one stored, of a code these windows enter.  Written: the key is the
// undone row's number.
data::Outcome deleteAccountMovement(platform::db::Connection& connection, const AccountMovement& movement,
                                    const QString& reversalText, const MovementContext& context);

// The messages of the checks.
extern const QString kAyniKasa;
extern const QString kKarsiCariYok;
extern const QString kMeblagYazilmali;
extern const QString kHesaplarAyni;
extern const QString kHesaplarYok;
extern const QString kKasaTahsilatBorclu;
extern const QString kKasaTediyeAlacakli;
// The descriptions of the reversal of a carried-over movement.
extern const QString kDevirCariIslemIptal;
extern const QString kDevirBankaIslemIptal;
// A change or delete of a row these windows do not enter (a document's).
extern const QString kHareketBuradaDegismez;

}  // namespace collections
