#include "records/engine/BankaRecord.h"
#include "data/Vocabularies.h"

namespace records {

using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

const char* const kPapers[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM VERILENCEKSENET WHERE BANKARECORDNO = :B)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM POST_TAHSILAT WHERE BANKA_ID = :B)",
};

const QString kBankaHistoryRefusal = QStringLiteral(
    "Bu bankanın cari hareket, verilen çek/senet veya kredi kartı tahsilat kayıtları bulunduğundan silinemez.!");

QString bankName(const RecordValues& bank)
{
    return bank.value(QStringLiteral("ADI")).toString();
}

}  // namespace

BankaRecord::BankaRecord(RecordBooks books) : RecordEngine(books, QStringLiteral("BANKA"), {QStringLiteral("UQ_BANKA_RECORD_ID")})
{
    m_numbering = NumberAndCode::named(QStringLiteral("banka"));
    m_owned.emplace(books,
        std::vector{data::CariKind::BankAccount, data::CariKind::BankGivenPapers, data::CariKind::BankEndorsed},
        &bankName);
}

void BankaRecord::completeInsert(RecordValues& values)
{
    values.insert(QStringLiteral("RECORD_CODE"), data::kPlainRecordCode);
}

bool BankaRecord::deletable(int recordNo)
{
    return !m_owned->moved(m_store.reader(), recordNo);
}

std::optional<data::Check> BankaRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (m_owned->moved(tr, recordNo) || anyRows(tr, kPapers, QStringLiteral("B"), recordNo))
        return data::Check::error(kBankaHistoryRefusal);
    return std::nullopt;
}

}  // namespace records
