/*
 * Checks, enters, changes and undoes money movements in CARIISLEM, where each row debits one
 * account and credits another. A new row passes the rules for its code before a unit of work
 * opens, then has its accounts judged inside the unit. A change or a deletion starts from the
 * database instead: the stamp is compared first, and the row as stored then decides its kind and
 * whether it may be touched. Refusals travel back as checks inside an outcome, and one shared
 * wrapper commits only when that outcome says written. The accounts are held after the write and
 * before the commit, so a refusal at that last step still leaves the unit uncommitted.
 */
#include "collections/engine/AccountMovements.h"

#include "data/RecordStamp.h"
#include "data/SqlNames.h"
#include "data/UndoneMovements.h"
#include "data/Vocabularies.h"
#include "collections/engine/BankMovements.h"
#include "documents/engine/CardHold.h"
#include "documents/engine/CarryOverReversal.h"
#include "documents/engine/MovementRows.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"

#include <QStringList>

namespace collections {

// These constants have external linkage only because the header declares them extern; a const at
// namespace scope is otherwise private to its source file, so a new message needs its header line
// too.
const QString kAyniKasa = QStringLiteral("Karşı Hesab olarak Aynı kasayı belirleyemezsiniz.!");
const QString kKarsiCariYok = QStringLiteral("Karşı Cari Hesabı belirlemediniz.!");
const QString kMeblagYazilmali = QStringLiteral("Meblağ yazmanız gerekmektedir.");
const QString kHesaplarAyni = QStringLiteral("Borclu ve Alacaklı Hesaplar Aynı olamaz.!");
const QString kHesaplarYok = QStringLiteral("Borclu ve Alacaklı Cari Hesabları belirlemediniz.!");
const QString kKasaTahsilatBorclu = QStringLiteral(
    "KASA-TAHSILAT işleminde Borclu Cari hesabı Değiştiremezsiniz.\n\rDeğişikliği yapamıyor iseniz, İPTAL "
    "EDEBİLİRSİNİZ. ");
const QString kKasaTediyeAlacakli = QStringLiteral(
    "KASA-TEDİYE (Ödeme) işleminde Alacaklı Cari hesabı Değiştiremezsiniz.\n\rDeğişikliği yapamıyor iseniz, "
    "İPTAL EDEBİLİRSİNİZ. ");
const QString kDevirCariIslemIptal = QStringLiteral(" Devir Edilen Cari İşlem İptal İşlemi...");
const QString kDevirBankaIslemIptal = QStringLiteral(" Devir Edilen Banka İşlemi İptal İşlemi...");
const QString kHareketBuradaDegismez = QStringLiteral("Bu Cari Hareket burada değiştirilemez veya silinemez.!");

namespace account_movements {

using platform::db::Query;

// Turns an empty text into an invalid QVariant, so the postings get "no value" for a blank
// document number or description instead of an empty string.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Runs the write in one unit of work; an engine error becomes a failed outcome.
template <class Write>
data::Outcome inUnit(platform::db::Connection& connection, Write write)
{
    // The commit stands inside the try, so a DbError raised by the commit itself also becomes a
    // failed outcome. Exceptions of other types pass through to the caller.
    try {
        platform::db::UnitOfWork work(connection);
        data::Outcome out = write(work);
        // Refused and changed outcomes skip the commit. Write callbacks can therefore return a
        // refusal at any step, even after they have posted a row.
        if (out.written())
            work.commit();
        return out;
    } catch (const platform::db::DbError& e) {
        return data::Outcome::failed(e);
    }
}

}  // namespace account_movements

using platform::db::Query;

std::vector<AccountChoice> readGeneralAccounts(platform::db::ReadHandle reader)
{
    // RECORD_NO as the second sort key gives accounts of the same name a fixed order from one read
    // to the next.
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM CARI WHERE RECORD_CODE = %1 ORDER BY %2, RECORD_NO")
                        .arg(data::sql::code(data::CariKind::General), data::sql::turkishOrder(QStringLiteral("ADI"))));
    std::vector<AccountChoice> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

std::optional<AccountMovement> readAccountMovement(platform::db::ReadHandle reader, int recordNo,
                                                   std::initializer_list<int> codes)
{
    // The codes are integers written straight into the IN list, while the record number is bound.
    // For 9, 17 and 513 the list reads "9, 17, 513". At least one code must be passed, because an
    // empty IN () is not valid SQL.
    QStringList list;
    for (int c : codes)
        list << QString::number(c);
    // The place markers are filled by number, not by position in the text: the code list goes to
    // %1 in the WHERE clause, although %2, the fixed-row condition, stands before it.
    Query q(reader, QStringLiteral("SELECT M.RECORD_NO, M.RECORD_CODE, M.BORCLUCARIRECORDNO, M.ALACAKLICARIRECORDNO, "
                                   "M.ISLEMTARIHI, M.MEBLAG, M.EVRAK, M.ACIKLAMA, M.RECORD_DATETIME, M.DEVIRKODU, "
                                   "IIF(%2, 1, 0) AS IPTAL FROM CARIISLEM M WHERE M.RECORD_NO = :R AND M.RECORD_CODE IN (%1)")
                        .arg(list.join(QStringLiteral(", ")), data::sql::movementFixed(QStringLiteral("M"))));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    // A row that exists but has another code looks the same to the caller as a missing one.
    if (q.eof())
        return std::nullopt;
    AccountMovement m;
    m.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
    m.code = int(q.asInt(QStringLiteral("RECORD_CODE")));
    m.borclu = int(q.asInt(QStringLiteral("BORCLUCARIRECORDNO")));
    m.alacakli = int(q.asInt(QStringLiteral("ALACAKLICARIRECORDNO")));
    m.islemTarihi = q.asDate(QStringLiteral("ISLEMTARIHI"));
    m.meblag = q.asDouble(QStringLiteral("MEBLAG"));
    m.evrak = q.asString(QStringLiteral("EVRAK"));
    m.aciklama = q.asString(QStringLiteral("ACIKLAMA"));
    m.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    m.devirKodu = int(q.asInt(QStringLiteral("DEVIRKODU")));
    // This is the state at the time of reading. The change and the deletion ask
    // refuseMovementChange again inside their unit instead of relying on this flag.
    m.undone = q.asInt(QStringLiteral("IPTAL")) != 0;
    return m;
}

bool belowOne(double amount) { return documents::belowAsStored(amount, 1.0); }

// An empty result means "not refused", which includes a row with no date. movementChangeChecks
// needs a date and tests for it separately, so a rule added here for missing dates would also stop
// new entries that leave the date blank.
std::optional<data::Check> movementDateCheck(const AccountMovement& m)
{
    // No date is today's (the posting's rule); a date is a document's.
    if (!m.islemTarihi.isValid())
        return std::nullopt;
    return documents::refuseDocumentDate(m.islemTarihi, kInputMovementDate);
}

namespace account_movements {

// The codes these windows change and delete: the free movement window 9,
// 17 and 513, the bank detail 18 and 19.  Every other row is its
// document's, changed and deleted through it.
bool ownCode(int code, std::initializer_list<data::CariIslemKind> kinds)
{
    for (const data::CariIslemKind k : kinds)
        if (code == data::code(k))
            return true;
    return false;
}

// The accounts the row names, as they are in the unit and of the kinds
// their window offers: a bank's current account on the bank's side, a
// general account (the cash box among them) elsewhere.  A side a change
// leaves as stored keeps its account, whatever its kind.
std::optional<data::Check> refuseAccounts(platform::db::UnitOfWork& work, const AccountMovement& m,
                                          const documents::Movement* stored)
{
    const bool bank = ownCode(m.code, {data::CariIslemKind::BankDeposit, data::CariIslemKind::BankWithdrawal});
    // One entry for each side, so both run through the same test. With nothing stored, `was` is
    // -1, which equals no account number from 1 up, and a new row has both its accounts judged.
    const struct {
        int cari;
        int was;
        bool bankSide;
        const QString& input;
    } sides[] = {{m.borclu, stored ? stored->BORCLUCARIRECORDNO : -1, bank && isDeposit(m), kInputDebitAccount},
                 {m.alacakli, stored ? stored->ALACAKLICARIRECORDNO : -1, bank && !isDeposit(m), kInputCreditAccount}};
    for (const auto& side : sides) {
        // The comparison is made side by side. With 12 debited and 30 credited in the stored row,
        // a change to 12 and 45 has only 45 judged, while swapping them to 30 and 12 has both
        // judged. A side below 1 is passed over here.
        if (side.cari < 1 || side.cari == side.was)
            continue;
        const data::CariKind kind = side.bankSide ? data::CariKind::BankAccount : data::CariKind::General;
        if (auto refused = documents::refuseAccountKind(work, side.cari, kind, side.input))
            return refused;
    }
    return std::nullopt;
}

// Call this inside the unit, after the posting and before returning a written outcome. Its refusal
// must be returned from the callback, or inUnit would commit without the hold.
std::optional<data::Check> holdAccounts(platform::db::UnitOfWork& work, const AccountMovement& m)
{
    return documents::holdCards(work, {{documents::Named::Account, m.borclu}, {documents::Named::Account, m.alacakli}});
}

}  // namespace account_movements

// With cash box 1 and account 40, a receipt gives code 9, debit 1, credit 40; a payment gives code
// 17, debit 40, credit 1. The amount stays 0 and the date invalid until the caller fills them, and
// the checks refuse that amount.
AccountMovement cashMovement(bool receipt, int account, int kasaCari)
{
    AccountMovement m;
    m.code = data::code(receipt ? data::CariIslemKind::CashIn : data::CariIslemKind::CashOut);
    m.borclu = receipt ? kasaCari : account;
    m.alacakli = receipt ? account : kasaCari;
    return m;
}

int cashCounterAccount(const AccountMovement& m)
{
    // Reverses cashMovement: in both cases above it gives back 40. Any code other than CashIn is
    // read as a payment, so the answer has a meaning only for cash rows.
    return m.code == data::code(data::CariIslemKind::CashIn) ? m.alacakli : m.borclu;
}

data::Checks cashEntryChecks(const AccountMovement& m)
{
    using data::Check;
    const int account = cashCounterAccount(m);
    // Tested first because choosing the cash box as the counter account makes both sides equal.
    // With cash box 1 and no account chosen the sides are 1 and 0, so that case goes on to the
    // next check and gets its own message.
    if (m.borclu == m.alacakli)
        return {Check::error(kAyniKasa, kInputAccount, 1145)};
    if (account < 1)
        return {Check::error(kKarsiCariYok, kInputAccount, 1144)};
    if (belowOne(m.meblag))
        return {Check::error(kMeblagYazilmali, kInputMovementAmount, 1146)};
    if (auto refused = movementDateCheck(m))
        return {*refused};
    return {};
}

data::Checks freeMovementChecks(const AccountMovement& m, int kasaCari)
{
    using data::Check;
    // Both sides are needed: a movement with one side would book half of itself.
    if (m.borclu < 1 || m.alacakli < 1)
        return {Check::error(kHesaplarYok, m.borclu < 1 ? kInputDebitAccount : kInputCreditAccount, 1144)};
    if (m.borclu == m.alacakli)
        return {Check::error(kHesaplarAyni, kInputCreditAccount, 1145)};
    if (belowOne(m.meblag))
        return {Check::error(kMeblagYazilmali, kInputMovementAmount, 1146)};
    if (auto refused = movementDateCheck(m))
        return {*refused};
    // Shared by the two cash rules below, which differ only in their text. Unlike the checks above
    // it is of kind Information, not an error.
    Check kasa;
    kasa.kind = data::CheckKind::Information;
    kasa.input = kInputCreditAccount;
    // The two cash rules matter when a stored receipt or payment is changed, since such a row
    // keeps its code. With cash box 1, a code 9 row given debit account 40 is answered here. A
    // FreeEntry row matches neither rule and may join any two different accounts.
    if (m.code == data::code(data::CariIslemKind::CashIn) && m.borclu != kasaCari) {
        kasa.text = kKasaTahsilatBorclu;
        return {kasa};
    }
    if (m.code == data::code(data::CariIslemKind::CashOut) && m.alacakli != kasaCari) {
        kasa.text = kKasaTediyeAlacakli;
        return {kasa};
    }
    return {};
}

data::Checks movementChecks(const AccountMovement& m, int kasaCari)
{
    using data::CariIslemKind;
    // Codes that match no branch below reach the final error, so an unknown kind cannot come back
    // with an empty list of checks.
    const CariIslemKind code = CariIslemKind(m.code);
    if (code == CariIslemKind::CashIn || code == CariIslemKind::CashOut) {
        // cashEntryChecks does not know which account is the cash box, so that is tested here.
        // With cash box 1, a payment debiting 40 and crediting 7 passes it, because the sides
        // differ and 40 is an account, and is then caught because 7 is not 1.
        data::Checks checks = cashEntryChecks(m);
        // The cash side is the cash box: a receipt debits it, a payment
        // credits it.
        if (checks.empty() && (code == CariIslemKind::CashIn ? m.borclu : m.alacakli) != kasaCari) {
            data::Check kasa = data::Check::error(code == CariIslemKind::CashIn ? kKasaTahsilatBorclu
                                                                                : kKasaTediyeAlacakli,
                                                  kInputAccount);
            // Check::error fills in the text and input; the kind is then changed so that this
            // message has the same kind as its counterpart in freeMovementChecks.
            kasa.kind = data::CheckKind::Information;
            checks.push_back(kasa);
        }
        return checks;
    }
    if (code == CariIslemKind::BankDeposit || code == CariIslemKind::BankWithdrawal)
        return bankEntryChecks(m);
    if (code == CariIslemKind::FreeEntry)
        return freeMovementChecks(m, kasaCari);
    // No other kind is entered by these windows.
    return {data::Check::error(kHesaplarYok, kInputDebitAccount)};
}

data::Outcome insertAccountMovement(platform::db::Connection& connection, const AccountMovement& m,
                                    const MovementContext& ctx)
{
    // These rules need only the row and the cash box number, so a refused entry returns before any
    // unit of work is opened. What depends on the database is judged inside the unit.
    if (const auto refused = data::firstRefusal(movementChecks(m, ctx.kasaCari)))
        return data::Outcome::refused(*refused);
    // Separate from the lower limit of 1 already tested: this refuses amounts that cannot be kept
    // as an amount at all.
    if (!documents::validAmount(m.meblag))
        return data::Outcome::refused(data::Check::error(documents::kMeblagGecersiz, kInputMovementAmount));
    return account_movements::inUnit(connection, [&](platform::db::UnitOfWork& work) {
        if (auto refused = account_movements::refuseAccounts(work, m, nullptr))
            return data::Outcome::refused(*refused);
        // Only the entered values are carried over. The record number, stamp and carry-over mark
        // of `m` play no part in a new row, and its date may still be invalid here, which the
        // posting takes as today.
        documents::CariPosting p;
        p.code = data::CariIslemKind(m.code);
        p.borclu = m.borclu;
        p.alacakli = m.alacakli;
        p.meblag = m.meblag;
        p.islemTarihi = m.islemTarihi;
        p.evrak = account_movements::textOrNull(m.evrak);
        p.aciklama = account_movements::textOrNull(m.aciklama);
        const int key = documents::postCariIslem(work, p, {ctx.user, ctx.sube, QDate::currentDate()});
        // The accounts it books on (a bank's, a supplier's, ...), held to the
        // commit: a card's delete takes its accounts with it.
        if (auto refused = account_movements::holdAccounts(work, m))
            return data::Outcome::refused(*refused);
        return data::Outcome::writtenAs(key);
    });
}

// Returns the first group of problems found, not all of them. updateAccountMovement passes its
// unit of work as the reader, so the same rules that a window can show beforehand are applied
// again within the write.
data::Checks movementChangeChecks(platform::db::ReadHandle reader, const AccountMovement& m, MovementEdit edit,
                                  int kasaCari)
{
    // A fixed row is told so first: no input would let it change.
    if (const auto fixed = documents::refuseMovementChange(reader, m.recordNo))
        return {data::Check::error(*fixed)};
    // The free movement's rules read `m.code` to decide whether a cash side is bound to the cash
    // box, so the code must be the row's real one when the accounts are edited.
    data::Checks checks = edit == MovementEdit::Accounts ? freeMovementChecks(m, kasaCari) : bankAmountChecks(m);
    if (!checks.empty())
        return checks;
    // A stored row keeps a date: none given is none to write.
    if (!m.islemTarihi.isValid())
        return {data::Check::error(documents::kTarihAraligi, kInputMovementDate)};
    if (!documents::validAmount(m.meblag))
        return {data::Check::error(documents::kMeblagGecersiz, kInputMovementAmount)};
    return {};
}

data::Outcome updateAccountMovement(platform::db::Connection& connection, const AccountMovement& movement,
                                    MovementEdit edit, const MovementContext& ctx)
{
    using data::CariIslemKind;
    return account_movements::inUnit(connection, [&](platform::db::UnitOfWork& work) {
        // Comes before everything else, so no later step judges or overwrites a row that has
        // changed since the caller read it. Any non-zero result ends the call.
        if (const quint8 stale =
                data::checkRecordChanged(work, QStringLiteral("CARIISLEM"), movement.recordNo, movement.stamp))
            return data::changedOutcome(stale);
        // The row as stored decides what it is: the free movement window
        // changes 9, 17 and 513 with their accounts; the bank detail the
        // amount of 18 and 19 only.
        const auto stored = documents::readMovement(work, movement.recordNo);
        // A row that cannot be read is reported as changed, not as a refusal of the input.
        if (!stored)
            return data::changedOutcome(quint8(255));
        // A fixed row is told so first, whatever window asks.
        if (const auto fixed = documents::refuseMovementChange(work, movement.recordNo))
            return data::Outcome::refused(data::Check::error(*fixed));
        // The stored code is tested against the kind of edit asked for, so an accounts edit cannot
        // reach a bank row, nor a bank edit a cash or free row, whatever code the caller passed.
        if (!account_movements::ownCode(stored->RECORD_CODE, edit == MovementEdit::Accounts
                                                          ? std::initializer_list<CariIslemKind>{CariIslemKind::CashIn,
                                                                                                 CariIslemKind::CashOut,
                                                                                                 CariIslemKind::FreeEntry}
                                                          : std::initializer_list<CariIslemKind>{
                                                                CariIslemKind::BankDeposit,
                                                                CariIslemKind::BankWithdrawal}))
            return data::Outcome::refused(data::Check::error(kHareketBuradaDegismez));
        // From here on the working copy `m` is used instead of `movement`: its code comes from the
        // database, and the checks, the change and the account hold must all see the same values.
        AccountMovement m = movement;
        m.code = stored->RECORD_CODE;
        // A bank edit leaves the accounts alone. Taking them from the stored row means that
        // differing accounts from the caller are ignored and that the later hold covers the
        // accounts really booked on.
        if (edit == MovementEdit::EntryDateAndBranch) {
            m.borclu = stored->BORCLUCARIRECORDNO;
            m.alacakli = stored->ALACAKLICARIRECORDNO;
        }
        if (const auto refused = data::firstRefusal(movementChangeChecks(work, m, edit, ctx.kasaCari)))
            return data::Outcome::refused(*refused);
        // Passing the stored row lets an untouched side keep an account of another kind. Without
        // it, changing just the amount could be refused because of an old account.
        if (edit == MovementEdit::Accounts)
            if (auto refused = account_movements::refuseAccounts(work, m, &*stored))
                return data::Outcome::refused(*refused);
        // The two kinds of edit fill different members: accounts for one, entry date and branch
        // for the other. The values set after the branch are common to both.
        documents::CariChange change;
        if (edit == MovementEdit::Accounts) {
            change.borclu = m.borclu;
            change.alacakli = m.alacakli;
        } else {
            change.insertDate = QDate::currentDate();
            change.sube = ctx.sube;
        }
        change.islemTarihi = m.islemTarihi;
        change.meblag = m.meblag;
        change.evrak = account_movements::textOrNull(m.evrak);
        change.aciklama = account_movements::textOrNull(m.aciklama);
        change.user = ctx.user;
        change.ref1 = 0;
        change.ref2 = 0;
        // The refusal is a text without an input. Only the invalid-amount text is tied to the
        // amount field; the others name no field.
        if (const auto refused = documents::changeCariIslem(work, m.recordNo, change))
            return data::Outcome::refused(data::Check::error(
                *refused, *refused == documents::kMeblagGecersiz ? kInputMovementAmount : QString()));
        // The accounts it books on, held to the commit.
        if (auto refused = account_movements::holdAccounts(work, m))
            return data::Outcome::refused(*refused);
        return data::Outcome::writtenAs(m.recordNo);
    });
}

// Only the record number and stamp of `m` are used. The accounts, amount and carry-over mark
// handed to the undo come from the stored row, so stale or altered values in the caller's copy
// cannot shape a counter-entry.
data::Outcome deleteAccountMovement(platform::db::Connection& connection, const AccountMovement& m,
                                    const QString& reversalText, const MovementContext& ctx)
{
    using data::CariIslemKind;
    return account_movements::inUnit(connection, [&](platform::db::UnitOfWork& work) {
        if (const quint8 stale = data::checkRecordChanged(work, QStringLiteral("CARIISLEM"), m.recordNo, m.stamp))
            return data::changedOutcome(stale);
        // Unchanged since it was read; what is undone is the row as stored,
        // and only one these windows enter.
        const auto stored = documents::readMovement(work, m.recordNo);
        if (!stored)
            return data::changedOutcome(quint8(255));
        // An undone row or a counter-entry is told as what it is.
        if (const auto fixed = documents::refuseMovementChange(work, m.recordNo))
            return data::Outcome::refused(data::Check::error(*fixed));
        if (!account_movements::ownCode(stored->RECORD_CODE, {CariIslemKind::CashIn, CariIslemKind::CashOut,
                                                       CariIslemKind::BankDeposit, CariIslemKind::BankWithdrawal,
                                                       CariIslemKind::FreeEntry}))
            return data::Outcome::refused(data::Check::error(kHareketBuradaDegismez));
        // The stored DEVIRKODU goes along because it decides between deleting the row and booking
        // a counter-entry against it; `reversalText` describes that counter-entry.
        const documents::Undone undone =
            documents::undoMovement(work, {m.recordNo, stored->BORCLUCARIRECORDNO, stored->ALACAKLICARIRECORDNO,
                                           stored->MEBLAG, stored->DEVIRKODU},
                                    reversalText, {ctx.user, ctx.sube});
        // The undo can itself find that a carried-over row was reversed before, so its result has
        // to be read even after the fixed-row check above.
        if (undone == documents::Undone::AlreadyReversed)
            return data::Outcome::refused(data::Check::error(documents::kDevirZatenIptal));
        // The accounts a counter-entry books on, held to the commit.
        if (auto refused = documents::holdCards(work, {{documents::Named::Account, stored->BORCLUCARIRECORDNO},
                                                       {documents::Named::Account, stored->ALACAKLICARIRECORDNO}}))
            return data::Outcome::refused(*refused);
        // The key is that of the row undone, also when a counter-entry was booked, so the caller
        // does not learn the new row's number from it.
        return data::Outcome::writtenAs(m.recordNo);
    });
}

}  // namespace collections
