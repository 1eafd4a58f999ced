#include "records/engine/FirmaRecord.h"
#include "data/Vocabularies.h"

namespace records {

using data::Check;
using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

constexpr int kFirmaNameHelp = 1106;
constexpr int kFirmaRequiredHelp = 1104;
const QString kName = QStringLiteral("ADI");

const char* const kGoods[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM MAL WHERE FIRMARECORDNO = :F)",
};

const char* const kFirmaHistory[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ALISFATURA WHERE FIRMARECORDNO = :F)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ALISGFATURA WHERE FIRMARECORDNO = :F)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM ALISIADE WHERE FIRMARECORDNO = :F)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM FIRMAODEME WHERE FIRMARECORDNO = :F)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM VERILENCEKSENET WHERE FIRMARECORDNO = :F)",
};

const QString kGoodsRefusal = QStringLiteral("Bu firmaya bağlı mal kayıtları bulunduğundan silinemez.!");
const QString kFirmaHistoryRefusal = QStringLiteral(
    "Bu firmanın alış, iade, ödeme, verilen çek/senet veya cari hareket kayıtları bulunduğundan silinemez.!");

QString firmName(const RecordValues& firm)
{
    return firm.value(kName).toString();
}

}  // namespace

FirmaRecord::FirmaRecord(RecordBooks books) : RecordEngine(books, QStringLiteral("FIRMA"), {QStringLiteral("UQ_FIRMA_RECORD_ID")})
{
    m_numbering = NumberAndCode::named(QStringLiteral("firma"));
    m_owned.emplace(books, std::vector{data::CariKind::Supplier}, &firmName);
}

Numbered FirmaRecord::checkNew(int, RecordValues& values, Check& refusal)
{
    if (m_store.valueExists(kName, firmName(values)) > 0) {
        refusal = Check::error(QStringLiteral("Aynı isimde iki firma tanıtamazsınız.!"), kName, kFirmaNameHelp);
        return Numbered::Refused;
    }
    return Numbered::Use;
}

std::optional<Check> FirmaRecord::checkChanged(const RecordValues& stored, const RecordValues& now)
{
    const QString name = firmName(now);
    if (name != firmName(stored) && m_store.valueExists(kName, name) != 0)
        return Check::error(QStringLiteral("Aynı isimde iki firma tanıtamaz yada adı boş bırakamazsınız.!"),
                            kName, kFirmaNameHelp);
    return {};
}

QString FirmaRecord::requiredText()
{
    return QStringLiteral("Adı, Adres ve Şehir alanları boş bırakılamaz.!");
}

std::optional<Check> FirmaRecord::checkRow(Transaction&, const RecordValues&, const RecordValues& row)
{
    const QString missing = missingColumn(row, {"ADI", "ADRES", "SEHIR"});
    if (!missing.isEmpty())
        return Check::error(requiredText(), missing, kFirmaRequiredHelp);
    return std::nullopt;
}

bool FirmaRecord::deletable(int recordNo)
{
    return !anyRows(m_store.reader(), kGoods, QStringLiteral("F"), recordNo);
}

std::optional<Check> FirmaRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (anyRows(tr, kGoods, QStringLiteral("F"), recordNo))
        return Check::error(kGoodsRefusal);
    if (anyRows(tr, kFirmaHistory, QStringLiteral("F"), recordNo) || m_owned->moved(tr, recordNo))
        return Check::error(kFirmaHistoryRefusal);
    return std::nullopt;
}

}  // namespace records
