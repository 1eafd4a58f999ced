#include "records/engine/KomisyoncuRecord.h"
#include "data/AppOptions.h"
#include "data/Vocabularies.h"

namespace records {

const QString kHalNoAraligi = QStringLiteral("Hâl No 0 ile 9999 arasında olmalıdır.!");

using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

constexpr int kAccountNameLength = 48;
constexpr int kKomisyoncuRequiredHelp = 1103;
constexpr int kLargestHallNo = 9999;   // the card's input of four digits

// What offers the deletion: sub-accounts and agent collections.
const char* const kNamedBy[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAP WHERE KOMISYONCURECORDNO = :K)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM KOMISYONCUTAHSILAT WHERE KOMISYONCURECORDNO = :K)",
};

// And what else the deletion would leave pointing at nothing.
const char* const kKomisyoncuHistory[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM SATISFIS WHERE KOMISYONCURECORDNO = :K)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM SATISKALEM WHERE KOMISYONCURECORDNO = :K)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAPTAHSILAT WHERE KOMISYONCURECORDNO = :K)",
};

const QString kKomisyoncuHistoryRefusal = QStringLiteral(
    "Bu komisyoncunun ek hesap, satış, tahsilat veya cari hareket kayıtları bulunduğundan silinemez.!");

}  // namespace

KomisyoncuRecord::KomisyoncuRecord(RecordBooks books)
    : RecordEngine(books, QStringLiteral("KOMISYONCU"), {QStringLiteral("UQ_KOMISYONCU_RECORD_ID")})
{
    m_numbering = NumberAndCode::named(QStringLiteral("komisyoncu"));
    m_owned.emplace(books, std::vector{data::CariKind::Agent}, &KomisyoncuRecord::accountName);
}

QString KomisyoncuRecord::accountName(const RecordValues& agent)
{
    const QString name = agent.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ')
                         + agent.value(QStringLiteral("SOYADI")).toString();
    return name.left(kAccountNameLength);
}

bool KomisyoncuRecord::deletable(int recordNo)
{
    return !anyRows(m_store.reader(), kNamedBy, QStringLiteral("K"), recordNo);
}

std::optional<data::Check> KomisyoncuRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (anyRows(tr, kNamedBy, QStringLiteral("K"), recordNo) || anyRows(tr, kKomisyoncuHistory, QStringLiteral("K"), recordNo)
        || m_owned->moved(tr, recordNo))
        return data::Check::error(kKomisyoncuHistoryRefusal);
    return std::nullopt;
}

std::optional<data::Check> KomisyoncuRecord::checkRow(Transaction& work, const RecordValues&, const RecordValues& row)
{
    const QString missing = missingColumn(row, {"ADI", "SOYADI", "HALNO", "GRUP", "SIRKETADI", "ADRES", "SEHIR"});
    if (missing.isEmpty()) {
        // The hall number as its input of four digits takes it.
        const int hall = row.value(QStringLiteral("HALNO")).toInt();
        if (hall < 0 || hall > kLargestHallNo)
            return data::Check::error(kHalNoAraligi, QStringLiteral("HALNO"));
        return std::nullopt;
    }
    const auto options = data::readAppOptions(work);
    return data::Check::error(requiredText(options ? options->KOMISYONCUGRUPTITLE : QString()), missing,
                              kKomisyoncuRequiredHelp);
}

QString KomisyoncuRecord::requiredText(const QString& grupTitle)
{
    return QStringLiteral("Adı, Soyadı, HalNo, ") + grupTitle
           + QStringLiteral(", Şirket Adı, Adres ve Şehir alanları boş bırakılamaz.!");
}

}  // namespace records
