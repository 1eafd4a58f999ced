/*
 * Lists banks, finds their current accounts and expresses a deposit or withdrawal as a two-sided
 * account movement. Direction lives only in the movement's code together with which account is
 * borclu and which alacakli, so bankMovement sets both and the side readers decode them again. The
 * entry checks go through those readers, then hand over to the amount and date checks.
 */
#include "collections/engine/BankMovements.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"

namespace collections {

const QString kBankaMeblagYok = QStringLiteral("Meblağ Belirtilmemiş.!");
const QString kBankaSecilmedi = QStringLiteral("Banka belirlemediniz.!");
const QString kBankaKayitYapildi = QStringLiteral("Kayıt İşlemi Yapıldı.!");

using platform::db::Query;

std::vector<BankChoice> readBanks(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM BANKA WHERE RECORD_CODE > 0 ORDER BY %1, RECORD_NO")
                        .arg(data::sql::turkishOrder(QStringLiteral("ADI"))));
    std::vector<BankChoice> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return out;
}

// The lowest RECORD_NO wins if several accounts reference the bank. The 0 for none falls below the
// limit of 1 in bankEntryChecks, so such a bank is refused there.
int readBankCurrentAccount(platform::db::ReadHandle reader, int bank)
{
    // IX_CARI_REF_CODE
    Query q(reader, QStringLiteral("SELECT FIRST 1 RECORD_NO FROM CARI WHERE REFERANSRECORDNO = :B AND RECORD_CODE = %1 "
                                   "ORDER BY RECORD_NO").arg(data::sql::code(data::CariKind::BankAccount)));
    q.bind(QStringLiteral("B"), bank);
    q.exec();
    return q.eof() ? 0 : int(q.asInt(QStringLiteral("RECORD_NO")));
}

QString readAccountName(platform::db::ReadHandle reader, int cari)
{
    Query q(reader, QStringLiteral("SELECT ADI FROM CARI WHERE RECORD_NO = :C"));
    q.bind(QStringLiteral("C"), cari);
    q.exec();
    return q.eof() ? QString() : q.asString(QStringLiteral("ADI"));
}

AccountMovement bankMovement(bool deposit, int bankAccount, int otherAccount)
{
    // With bank account 40 and other account 7, a deposit gives borclu 40 and alacakli 7, a
    // withdrawal the reverse. Amount and date stay for the caller to fill.
    AccountMovement m;
    m.code = data::code(deposit ? data::CariIslemKind::BankDeposit : data::CariIslemKind::BankWithdrawal);
    m.borclu = deposit ? bankAccount : otherAccount;
    m.alacakli = deposit ? otherAccount : bankAccount;
    return m;
}

bool isDeposit(const AccountMovement& m) { return m.code == data::code(data::CariIslemKind::BankDeposit); }
// Any code but the deposit's is read as a withdrawal, so pass only bank movements here.
int bankSide(const AccountMovement& m) { return isDeposit(m) ? m.borclu : m.alacakli; }
int otherSide(const AccountMovement& m) { return isDeposit(m) ? m.alacakli : m.borclu; }

data::Checks bankAmountChecks(const AccountMovement& m)
{
    if (belowOne(m.meblag))
        return {data::Check::error(kBankaMeblagYok, kInputMovementAmount)};
    // The date is looked at only once the amount has passed, so at most one message comes back.
    if (auto refused = movementDateCheck(m))
        return {*refused};
    return {};
}

data::Checks bankEntryChecks(const AccountMovement& m)
{
    // A movement with one side would book half of itself.
    if (bankSide(m) < 1)
        return {data::Check::error(kBankaSecilmedi, kInputBank)};
    if (otherSide(m) < 1)
        return {data::Check::error(kKarsiCariYok, kInputAccount)};
    return bankAmountChecks(m);
}

}  // namespace collections
