#include "records/engine/BankaRecord.h"

namespace records {

using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

const char* const kMovements[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM CARI C JOIN CARIISLEM H ON H.BORCLUCARIRECORDNO = C.RECORD_NO "
    "WHERE C.REFERANSRECORDNO = :B AND C.RECORD_CODE IN (33, 65, 129))",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM CARI C JOIN CARIISLEM H ON H.ALACAKLICARIRECORDNO = C.RECORD_NO "
    "WHERE C.REFERANSRECORDNO = :B AND C.RECORD_CODE IN (33, 65, 129))",
};

const char* const kPapers[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM VERILENCEKSENET WHERE BANKARECORDNO = :B)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM POST_TAHSILAT WHERE BANKA_ID = :B)",
};

const QString kHistoryRefusal = QStringLiteral(
    "Bu bankanın cari hareket, verilen çek/senet veya kredi kartı tahsilat kayıtları bulunduğundan silinemez.!");

QString nameOf(const RecordValues& bank)
{
    return bank.value(QStringLiteral("ADI")).toString();
}

}  // namespace

BankaRecord::BankaRecord() : RecordEngine(QStringLiteral("BANKA"), {QStringLiteral("UQ_BANKA_RECORD_ID")})
{
    m_numbering = NumberAndCode::named(QStringLiteral("banka"));
    m_owned.emplace(
        std::vector{data::CariKind::BankAccount, data::CariKind::BankGivenPapers, data::CariKind::BankEndorsed},
        &nameOf);
}

void BankaRecord::completeInsert(RecordValues& values)
{
    values.insert(QStringLiteral("RECORD_CODE"), 1);
}

bool BankaRecord::deletable(int recordNo)
{
    return !anyRows(m_store.reader(), kMovements, QStringLiteral("B"), recordNo);
}

QString BankaRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (anyRows(tr, kMovements, QStringLiteral("B"), recordNo) || anyRows(tr, kPapers, QStringLiteral("B"), recordNo))
        return kHistoryRefusal;
    return {};
}

}  // namespace records
