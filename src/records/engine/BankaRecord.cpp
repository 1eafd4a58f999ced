#include "records/engine/BankaRecord.h"
#include "data/Vocabularies.h"

namespace records {

using platform::db::ReadHandle;
using platform::db::Transaction;

const QString kCihazNoYok = QStringLiteral("Ödeme Kayıt edici cihaz no girilmemiş");
const QString kGunSayisiYok = QStringLiteral("Gün sayısı Verilmemiş");
const QString kGunSayisiAraligi = QStringLiteral("Geri Ödeme Gün Sayısı 0 ile 9999 arasında olmalıdır.!");

namespace {

const char* const kPapers[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM VERILENCEKSENET WHERE BANKARECORDNO = :B)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM POST_TAHSILAT WHERE BANKA_ID = :B)",
};

const QString kBankaHistoryRefusal = QStringLiteral(
    "Bu bankanın cari hareket, verilen çek/senet veya kredi kartı tahsilat kayıtları bulunduğundan silinemez.!");

const QString kDayCount = QStringLiteral("GUN SAYISI");
constexpr int kLongestDayCount = 9999;   // the card's input of four digits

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

QString BankaRecord::requiredText()
{
    return QStringLiteral("Adı, Şube Adı, Şube Kodu ve Hesap No alanları boş bırakılamaz.!");
}

std::optional<data::Check> BankaRecord::checkRow(Transaction&, const RecordValues&, const RecordValues& row)
{
    const QString missing = missingColumn(row, {"ADI", "SUBEADI", "SUBEKODU", "HESAPNO"});
    if (!missing.isEmpty())
        return data::Check::error(requiredText(), missing, 1113);
    const QVariant days = row.value(kDayCount);
    if (!days.isNull() && (days.toInt() < 0 || days.toInt() > kLongestDayCount))
        return data::Check::error(kGunSayisiAraligi, kDayCount);
    // A card terminal needs its device number and the days its payments take.
    if (row.value(QStringLiteral("POST_VAR")).toInt() == 1) {
        if (!missingColumn(row, {"POST_CIHAZ_NO"}).isEmpty())
            return data::Check::warning(kCihazNoYok, QStringLiteral("POST_CIHAZ_NO"));
        if (row.value(kDayCount).toInt() <= 0)
            return data::Check::warning(kGunSayisiYok, kDayCount);
    }
    return std::nullopt;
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
