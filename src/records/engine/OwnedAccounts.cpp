/*
 * Keeps the CARI accounts of an owner record in step with that owner, inside the transaction the
 * caller passes. An account is found by its kind and the owner's number in REFERANSRECORDNO. With
 * a Namer, checkWidth can forecast whether the next codes fit, create inserts one account per kind
 * and rename rewrites their names; without one these three do nothing and report success. Deleting
 * and searching work in both cases. None of the methods commits, so the caller decides whether the
 * owner and its accounts are kept together.
 */
#include "records/engine/OwnedAccounts.h"
#include "data/Vocabularies.h"

namespace records {

using data::Check;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

// By the patterns in the header, K%.7u outgrows this at number 10000000 and BM%.6u already at
// 1000000.
constexpr int kIdWidth = 8;  // CARI.ID

const QString kRecordId = QStringLiteral("RECORD_ID");
const QString kId = QStringLiteral("ID");

Check widthRefusal()
{
    return Check::error(OwnedAccounts::kWidthRefusal, {}, data::kKayitHatasiHelp);
}

}  // namespace

const QString OwnedAccounts::kWidthRefusal =
    QStringLiteral("Cari hesap numaraları dolmuştur: yeni hesabın kodu 8 karakteri aşıyor.\r\nKayıt yapılamaz.!");

OwnedAccounts::OwnedAccounts(RecordBooks books, std::vector<data::CariKind> kinds, Namer name)
    : m_kinds(std::move(kinds)), m_name(std::move(name)),
      m_store(books, QStringLiteral("CARI"), {QStringLiteral("UQ_CARI_RECORD_ID")})
{
}

// A forecast that reserves nothing: with last 100 and three kinds it tries 101, 102 and 103.
// Another workstation may take numbers in between, so create tests the width again for the number
// it really uses.
std::optional<Check> OwnedAccounts::checkWidth() const
{
    if (!madeHere())
        return {};
    const int last = m_store.lastRecordNo();
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (data::cariIdFor(m_kinds[i], last + 1 + int(i)).size() > kIdWidth)
            return widthRefusal();
    return {};
}

std::optional<Check> OwnedAccounts::create(Transaction& work, int owner, const RecordValues& values) const
{
    if (!madeHere())
        return {};
    const QString name = m_name(values);
    int last = m_store.lastRecordNo();
    for (data::CariKind kind : m_kinds) {
        RecordValues row{{QStringLiteral("RECORD_CODE"), data::code(kind)},
                         {QStringLiteral("ADI"), name},
                         {QStringLiteral("REFERANSRECORDNO"), owner}};
        Check refusal;
        // The lambda is given a candidate number n and fills in the two columns derived from it,
        // so both must be set again whenever n changes.
        const int rec = m_store.insertNumbered(
            work, row,
            [kind](int n, RecordValues& v, Check& r) {
                const QString id = data::cariIdFor(kind, n);
                if (id.size() > kIdWidth) {
                    r = widthRefusal();
                    return Numbered::Refused;
                }
                v.insert(kRecordId, -n);
                v.insert(kId, id);
                return Numbered::Use;
            },
            refusal, last);
        // Zero means no account was inserted. Accounts of earlier kinds may already be written in
        // work, so the caller must not commit after a refusal.
        if (rec == 0)
            return refusal;
        // The number is recovered from RECORD_ID: an account made with n = 101 holds -101, so last
        // becomes 101 and the next kind starts after it.
        last = -row.value(kRecordId).toInt();  // the next account goes on from here
    }
    return {};
}

bool OwnedAccounts::rename(Transaction& work, int owner, const RecordValues& values) const
{
    if (!madeHere())
        return true;
    const QString name = m_name(values);
    for (data::CariKind kind : m_kinds) {
        Query q(work, QStringLiteral("UPDATE CARI SET ADI = :A WHERE RECORD_CODE = :C AND REFERANSRECORDNO = :R"));
        q.bind(QStringLiteral("A"), name).bind(QStringLiteral("C"), data::code(kind)).bind(QStringLiteral("R"), owner);
        // One statement per kind lets a missing account show up as zero rows; kinds before it are
        // already renamed in work.
        if (q.execute() == 0)
            return false;
    }
    return true;
}

// There is no madeHere() test here, because accounts made by the database must go with their owner
// too.
bool OwnedAccounts::remove(Transaction& work, int owner) const
{
    for (data::CariKind kind : m_kinds) {
        Query q(work, QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = :C AND REFERANSRECORDNO = :R"));
        q.bind(QStringLiteral("C"), data::code(kind)).bind(QStringLiteral("R"), owner);
        if (q.execute() == 0)
            return false;
    }
    return true;
}

// The result goes inside IN (...), so the list of kinds must not be empty.
QString OwnedAccounts::kindList() const
{
    QStringList codes;
    for (data::CariKind kind : m_kinds)
        codes << data::sql::code(kind);
    return codes.join(QLatin1Char(','));
}

std::vector<int> OwnedAccounts::accountsOf(ReadHandle tr, int owner) const
{
    Query q(tr, QStringLiteral("SELECT RECORD_NO FROM CARI WHERE REFERANSRECORDNO = :R AND RECORD_CODE IN (%1)")
                    .arg(kindList()));
    q.bind(QStringLiteral("R"), owner);
    std::vector<int> found;
    for (q.exec(); !q.eof(); q.next())
        found.push_back(int(q.asInt(QStringLiteral("RECORD_NO"))));
    return found;
}

bool OwnedAccounts::moved(ReadHandle tr, int owner) const
{
    // IX_CARI_REF_CODE, then each side's index of CARIISLEM.
    for (const char* side : {"BORCLUCARIRECORDNO", "ALACAKLICARIRECORDNO"}) {
        // RDB$DATABASE holds a single row, so the count is 1 or 0 and EXISTS can stop at the first
        // movement found.
        Query q(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                                   "(SELECT 1 FROM CARI C JOIN CARIISLEM H ON H.%1 = C.RECORD_NO "
                                   "WHERE C.REFERANSRECORDNO = :R AND C.RECORD_CODE IN (%2))")
                        .arg(QLatin1String(side), kindList()));
        q.bind(QStringLiteral("R"), owner);
        if (q.scalar().toInt() > 0)
            return true;
    }
    return false;
}

}  // namespace records
