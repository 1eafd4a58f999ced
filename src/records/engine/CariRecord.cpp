#include "records/engine/CariRecord.h"

#include "data/Vocabularies.h"

namespace records {

using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

// What keeps an account: movements that debit or credit it, collections
// booked into it as their cash account (each one indexed look-up), and a
// row that is no general account at all (an owner's account goes with its
// owner).
const QStringList kReferenceChecks{
    QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                   "(SELECT 1 FROM CARIISLEM WHERE ALACAKLICARIRECORDNO = :CariREC)"),
    QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                   "(SELECT 1 FROM CARIISLEM WHERE BORCLUCARIRECORDNO = :CariREC)"),
    QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                   "(SELECT 1 FROM EKHESAPTAHSILAT WHERE KASACARIRECORDNO = :CariREC)"),
    QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
                   "(SELECT 1 FROM KOMISYONCUTAHSILAT WHERE KASACARIRECORDNO = :CariREC)"),
    QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_NO = :CariREC AND RECORD_CODE <> %1")
        .arg(data::sql::code(data::CariKind::General)),
};

}  // namespace

CariRecord::CariRecord(RecordBooks books, int kasaCari)
    : RecordEngine(books, QStringLiteral("CARI"), {QStringLiteral("UQ_CARI_RECORD_ID")}), m_kasaCari(kasaCari)
{
    m_numbering = NumberAndCode::named(QStringLiteral("cari"));
}

int CariRecord::kind()
{
    return data::code(data::CariKind::General);
}

std::optional<data::Check> CariRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    // The cash account the money windows book into stays.
    if (recordNo == m_kasaCari)
        return data::Check::error(kSilmeHatasiMesaji);
    if (anyRows(tr, kReferenceChecks, QStringLiteral("CariREC"), recordNo))
        return data::Check::error(kSilmeHatasiMesaji);
    return std::nullopt;
}

QString CariRecord::requiredText()
{
    return QStringLiteral("Adı alanı boş bırakılamaz.!");
}

std::optional<data::Check> CariRecord::checkRow(Transaction&, const RecordValues&, const RecordValues& row)
{
    const QString missing = missingColumn(row, {"ADI"});
    if (!missing.isEmpty())
        return data::Check::error(requiredText(), missing, 1112);
    return std::nullopt;
}

void CariRecord::completeInsert(RecordValues& values)
{
    values.insert(QStringLiteral("RECORD_CODE"), kind());
    values.insert(QStringLiteral("REFERANSRECORDNO"), 0);
}

}  // namespace records
