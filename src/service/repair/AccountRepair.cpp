/*
 * Repairs CARI in two passes, each starting from a list read in a reader transaction that ends
 * before the first write. The first pass walks owners joined to their accounts, inserting where an
 * owner has none and deleting extras; the second deletes accounts that have no owner. The lists
 * only propose work: createAccount and removeAccount each open their own UnitOfWork and test the
 * stored rows again before writing. removeListed turns a deletion's result into a list entry or a
 * question, and a No travels back through run as a refused outcome. The version's table, name
 * expression, kind and prefix are pasted into shared SQL.
 */
#include "service/repair/AccountRepair.h"

#include "data/SqlNames.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"

namespace repair {

using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::db::UnitOfWork;

namespace accountrepair {

// createAccount stops looking for numbers once the id built from one is longer than this.
constexpr int kIdWidth = 8;  // CARI.ID
constexpr int kNameWidth = 48;  // CARI.ADI

// Whether a movement names the account: one step down each side's index.
QString movedExpression(const QString& account)
{
    // The argument is SQL text, not a value: callers pass a column of their own outer query, such
    // as C.RECORD_NO, and it fills both places.
    return QStringLiteral("(EXISTS (SELECT 1 FROM CARIISLEM H WHERE H.BORCLUCARIRECORDNO = %1) "
                          "OR EXISTS (SELECT 1 FROM CARIISLEM H WHERE H.ALACAKLICARIRECORDNO = %1))")
        .arg(account);
}

// The walk-in buyers' account, owned by the owner row 0.
const QString kCashBuyers = QStringLiteral("Peşin Satış");

// Whether the account C has no owner: its owner row gone, or owner 0 other
// than the walk-in buyers' account (bound as :CASH).
QString ownerlessExpression(const QString& ownerTable)
{
    // The surrounding query must call CARI C and bind :CASH. With owner 0, an account of another
    // name is ownerless even if owner row 0 exists, while "Peşin Satış" is ownerless only if that
    // row is missing. A null REFERANSRECORDNO matches no owner, so it counts as ownerless too.
    return QStringLiteral("((C.REFERANSRECORDNO = 0 AND C.ADI <> :CASH) "
                          "OR NOT EXISTS (SELECT 1 FROM %1 O WHERE O.RECORD_NO = C.REFERANSRECORDNO))")
        .arg(ownerTable);
}

// One row of the owner-account join: an owner with three accounts gives three of these, one after
// another.
struct OwnedRow {
    int owner = 0;
    QString name;
    int account = 0;  // 0: none
    bool moved = false;
};

}  // namespace accountrepair

using namespace accountrepair;

// Besides opening the questions, this text tells removeListed which test to apply, so it must stay
// different from both orphan prefixes.
const QString AccountRepair::kSurplusPrefix = QStringLiteral("(SİLME)");
const QString AccountRepair::kNoFreeNumber =
    QStringLiteral("Cari hesap için boş numara bulunamadı.\r\nİşlem durduruldu.");

// ownerName is pasted into a select, so its columns rely on the owner table being aliased O there.
RepairVersionInfo repairVersionInfo(RepairVersion version)
{
    if (version == RepairVersion::Customer)
        return {QStringLiteral("MUSTERI"), QStringLiteral("O.ADI || ' ' || O.SOYADI"), data::CariKind::Customer,
                QStringLiteral("(MUSTERİSİZ CARİNİN SİLME)")};
    return {QStringLiteral("FIRMA"), QStringLiteral("O.ADI"), data::CariKind::Supplier,
            QStringLiteral("(FİRMASIZ CARİNİN SİLME)")};
}

QString repairListLine(const RepairLine& line)
{
    return platform::text::Format(QStringLiteral("%5d, %30s"), {line.recordNo, line.name})
        + (line.kept ? QStringLiteral("  (hareketli, silinmedi)") : QString());
}

QString AccountRepair::deleteQuestion(const QString& prefix)
{
    return prefix + QStringLiteral(" Cari Silme İşleminde Aksama oldu... \n\r İşleme Devam Etmek İstiyor musunuz ...");
}

QString AccountRepair::locateQuestion(const QString& prefix)
{
    return prefix + QStringLiteral(" Cari Locate İşleminde Aksama oldu... \n\r İşleme Devam Etmek İstiyor musunuz ...");
}

// Only a reference to the connection is kept, so the connection must outlive this object.
AccountRepair::AccountRepair(platform::db::Connection& connection, RepairVersion version)
    : m_connection(connection), m_info(repairVersionInfo(version))
{
}

// False means that no account was needed, not that something broke. A database error other than a
// duplicate key leaves as an exception and ends the whole run, unlike a failed deletion, which is
// put to the user.
bool AccountRepair::createAccount(int owner, const QString& name) const
{
    UnitOfWork work(m_connection);
    // As stored now, the owner locked: one that went meanwhile gets no
    // account, one that got its account meanwhile no second.
    Query still(work, QStringLiteral("SELECT (SELECT COUNT(*) FROM CARI C WHERE C.REFERANSRECORDNO = O.RECORD_NO "
                                     "AND C.RECORD_CODE = %1) AS ACCOUNTS FROM %2 O WHERE O.RECORD_NO = :O WITH LOCK")
                          .arg(data::sql::code(m_info.kind), m_info.ownerTable));
    still.bind(QStringLiteral("O"), owner);
    still.exec();
    // No row means the owner is gone; a count above 0 means it already has an account of this
    // kind.
    const bool wanted = !still.eof() && still.asInt(QStringLiteral("ACCOUNTS")) == 0;
    still.close();
    if (!wanted)
        return false;
    // The search starts just above the last record number. Each candidate n gives both the ID text
    // and a RECORD_ID of -n, so 120 is stored as -120.
    int n = data::lastRecordNo(work, QStringLiteral("CARI"));
    for (int attempt = 0; attempt < data::TZELPData::kNumberingAttempts; ++attempt) {
        ++n;
        const QString id = data::cariIdFor(m_info.kind, n);
        // Higher numbers would not make the id shorter, so the search ends here and falls through
        // to the exception below.
        if (id.size() > kIdWidth)
            break;
        // A number some row already shows as its code is skipped as well.
        Query taken(work, QStringLiteral("SELECT COUNT(*) FROM CARI WHERE ID = :ID OR RECORD_ID = :RID"));
        taken.bind(QStringLiteral("ID"), id).bind(QStringLiteral("RID"), -n);
        if (taken.scalar().toInt() > 0)
            continue;
        try {
            Query q(work, QStringLiteral("INSERT INTO CARI (RECORD_CODE, RECORD_ID, ID, ADI, REFERANSRECORDNO) "
                                         "VALUES (:C, :RID, :ID, :A, :R) RETURNING RECORD_NO"));
            q.bind(QStringLiteral("C"), data::code(m_info.kind))
                .bind(QStringLiteral("RID"), -n)
                .bind(QStringLiteral("ID"), id)
                .bind(QStringLiteral("A"), name.left(kNameWidth))
                .bind(QStringLiteral("R"), owner);
            q.exec();
            // The commit comes only after the insert succeeded; a number that was skipped or lost
            // to another workstation uses up one of the attempts.
            work.commit();
            return true;
        } catch (const DbError& e) {
            // Another workstation took the number first: the next one.
            if (!e.isDuplicateKey())
                throw;
        }
    }
    // Reached when the attempts ran out or the id grew too wide. Nothing was committed, and run
    // turns this into the kNoFreeNumber message.
    throw data::NumberingExhausted();
}

// Tries the guarded delete first and asks why only if no row went: no such row is Gone, a row with
// movements is Kept, any other is Needed.
AccountRepair::Removal AccountRepair::removeAccount(int recordNo, bool surplus) const
{
    UnitOfWork work(m_connection);
    // The tests run in the deleting statement, on the rows as stored now: a
    // movement written meanwhile still keeps the account; a surplus account
    // goes only while its owner keeps another, an ownerless one only while
    // it still has no owner.
    const QString code = data::sql::code(m_info.kind);
    // With accounts 31 and 32 under one owner, 32 may go while 31 exists; afterwards 31 finds no
    // other account and stays.
    const QString still = surplus
        ? QStringLiteral("EXISTS (SELECT 1 FROM CARI K WHERE K.REFERANSRECORDNO = C.REFERANSRECORDNO "
                         "AND K.RECORD_CODE = %1 AND K.RECORD_NO <> C.RECORD_NO)").arg(code)
        : ownerlessExpression(m_info.ownerTable);
    Query q(work, QStringLiteral("DELETE FROM CARI C WHERE C.RECORD_NO = :R AND C.RECORD_CODE = %1 AND NOT %2 AND %3")
                      .arg(code, movedExpression(QStringLiteral("C.RECORD_NO")), still));
    q.bind(QStringLiteral("R"), recordNo);
    // Only the ownerless test contains :CASH, so the surplus statement has no such parameter to
    // bind.
    if (!surplus)
        q.bind(QStringLiteral("CASH"), kCashBuyers);
    if (q.execute() == 1) {
        work.commit();
        return Removal::Deleted;
    }
    Query there(work, QStringLiteral("SELECT %1 AS MOVED FROM CARI C WHERE C.RECORD_NO = :R")
                          .arg(movedExpression(QStringLiteral("C.RECORD_NO"))));
    there.bind(QStringLiteral("R"), recordNo);
    there.exec();
    if (there.eof())
        return Removal::Gone;
    return there.value(QStringLiteral("MOVED")).toBool() ? Removal::Kept : Removal::Needed;
}

// Yes after an error or a missing row lets the run go on without listing the account; Deleted and
// Kept are listed, Needed passes silently.
bool AccountRepair::removeListed(int recordNo, const RepairLine& line, const QString& prefix, const Ask& ask,
                                 std::vector<RepairLine>& list) const
{
    Removal removal = Removal::Gone;
    try {
        removal = removeAccount(recordNo, prefix == kSurplusPrefix);
    } catch (const DbError&) {
        // Nothing of the failed deletion stays; the user decides whether
        // to go on.
        return ask(deleteQuestion(prefix));
    }
    switch (removal) {
    case Removal::Deleted:
        list.push_back(line);
        return true;
    case Removal::Kept: {
        RepairLine kept = line;
        kept.kept = true;
        list.push_back(kept);
        return true;
    }
    case Removal::Needed:
        return true;  // no longer surplus or ownerless: left as it is
    case Removal::Gone:
        return ask(locateQuestion(prefix));
    }
    return true;
}

data::Outcome AccountRepair::run(const Ask& ask, RepairLists& lists) const
{
    // The shared answer for a No from the user; its empty check carries no message.
    const data::Outcome stopped = data::Outcome::refused(data::Check{});
    const QString code = data::sql::code(m_info.kind);
    try {
        // Every owner with its accounts, in one read.
        std::vector<OwnedRow> rows;
        {
            Transaction reader(m_connection, TransactionParams::reader());
            // The kind is tested in the join condition, not in WHERE, so an owner whose accounts
            // are all of another kind still yields a row with a null account. The order by owner
            // is what lets the loop below find groups by comparing neighbours.
            Query q(reader, QStringLiteral("SELECT O.RECORD_NO AS OWNER, %1 AS NAME, C.RECORD_NO AS ACCOUNT, "
                                           "CASE WHEN C.RECORD_NO IS NOT NULL AND %2 THEN 1 ELSE 0 END AS MOVED "
                                           "FROM %3 O LEFT JOIN CARI C ON C.REFERANSRECORDNO = O.RECORD_NO "
                                           "AND C.RECORD_CODE = %4 WHERE O.RECORD_NO > 0 "
                                           "ORDER BY O.RECORD_NO, C.RECORD_NO")
                                .arg(m_info.ownerName, movedExpression(QStringLiteral("C.RECORD_NO")),
                                     m_info.ownerTable, code));
            for (q.exec(); !q.eof(); q.next())
                rows.push_back({int(q.asInt(QStringLiteral("OWNER"))), q.asString(QStringLiteral("NAME")),
                                int(q.asInt(QStringLiteral("ACCOUNT"))), q.asInt(QStringLiteral("MOVED")) != 0});
        }

        // Takes one owner's rows at a time as the range from i up to, but not including, end.
        // Owners 3, 3, 5 give the ranges 0 to 2 and 2 to 3.
        for (size_t i = 0; i < rows.size();) {
            size_t end = i;
            while (end < rows.size() && rows[end].owner == rows[i].owner)
                ++end;
            const RepairLine line{rows[i].owner, rows[i].name, false};
            // Only an owner without accounts has 0 here, and then the group is this single row.
            if (rows[i].account == 0) {
                if (createAccount(rows[i].owner, rows[i].name))
                    lists.created.push_back(line);
            } else if (end - i > 1) {
                // The account with movements stays; without any, the first.
                size_t keep = i;
                // Of accounts 10, 11 and 12 with movements on 11 and 12, 11 is kept and 10 is
                // deleted; 12 is attempted too, but removeAccount refuses it and it is listed as
                // kept.
                for (size_t k = i; k < end; ++k)
                    if (rows[k].moved) {
                        keep = k;
                        break;
                    }
                for (size_t k = i; k < end; ++k) {
                    if (k == keep)
                        continue;
                    if (!removeListed(rows[k].account, line, kSurplusPrefix, ask, lists.surplus))
                        return stopped;
                }
            }
            i = end;
        }

        // Accounts whose owner is gone.  The walk-in buyers' account (owner 0,
        // "Peşin Satış") belongs to the owner row 0 where it exists.
        std::vector<std::pair<int, QString>> orphans;
        {
            // Read after the first pass has finished, so the accounts it deleted do not turn up
            // again.
            Transaction reader(m_connection, TransactionParams::reader());
            Query q(reader, QStringLiteral("SELECT C.RECORD_NO, C.ADI FROM CARI C WHERE C.RECORD_CODE = %1 AND %2 "
                                           "ORDER BY C.REFERANSRECORDNO, C.RECORD_NO")
                                .arg(code, ownerlessExpression(m_info.ownerTable)));
            q.bind(QStringLiteral("CASH"), kCashBuyers);
            for (q.exec(); !q.eof(); q.next())
                orphans.emplace_back(int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI")));
        }
        // There is no owner to show, so the line carries the account's own number and name.
        for (const auto& [account, name] : orphans)
            if (!removeListed(account, RepairLine{account, name, false}, m_info.orphanPrefix, ask, lists.orphans))
                return stopped;
    } catch (const data::NumberingExhausted&) {
        // Rows committed earlier stay, and the caller's lists still name them.
        return data::Outcome::failed(data::Check::error(kNoFreeNumber));
    } catch (const DbError& e) {
        return data::Outcome::failed(
            data::Check::error(QStringLiteral("Düzeltme yapılamadı; veritabanı işlemi başarısız oldu.")), e);
    }
    // Also the answer when nothing needed repair; the lists tell the difference.
    return data::Outcome::writtenAs(0);
}

}  // namespace repair
