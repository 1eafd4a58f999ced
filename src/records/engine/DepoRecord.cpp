#include "records/engine/DepoRecord.h"
#include "records/engine/CariRecord.h"
#include "data/Vocabularies.h"

namespace records {

using data::Check;
using platform::db::ReadHandle;

const QString kDepoHareketliSilinemez = QStringLiteral(
    "Bu depoya ait stok hareketleri bulunduğundan depo silinemez.!");

namespace depo_record {

constexpr int kDepoNameHelp = 1116;
const QString kName = QStringLiteral("ADI");

// NdxDepoIslemDepo, the transfer slips' two warehouse indexes; purchase and
// sale lines name a warehouse only with a movement, but are asked too.
const char* const kDepoHistory[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM DEPOISLEM WHERE DEPORECORDNO = :D)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM DEPOFIS WHERE GIRENDEPORECORDNO = :D)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM DEPOFIS WHERE CIKANDEPORECORDNO = :D)",
};

QString depoName(const RecordValues& depo)
{
    return depo.value(kName).toString();
}

}  // namespace depo_record


DepoRecord::DepoRecord(RecordBooks books)
    : RecordEngine(books, QStringLiteral("DEPO"), {QStringLiteral("UQ_DEPO_RECORD_ID"), QStringLiteral("UQ_DEPO_ID")})
{
    m_numbering = NumberAndCode::named(QStringLiteral("depo"));
}

void DepoRecord::completeInsert(RecordValues& values)
{
    values.insert(QStringLiteral("RECORD_CODE"), data::kPlainRecordCode);
}

Numbered DepoRecord::checkNew(int, RecordValues& values, Check& refusal)
{
    if (m_store.valueExists(depo_record::kName, depo_record::depoName(values)) > 0) {
        refusal = Check::error(QStringLiteral("Aynı isimde iki depo tanıtamazsınız.!"), depo_record::kName, depo_record::kDepoNameHelp);
        return Numbered::Refused;
    }
    return Numbered::Use;
}

std::optional<Check> DepoRecord::checkChanged(const RecordValues& stored, const RecordValues& now)
{
    const QString name = depo_record::depoName(now);
    if (name != depo_record::depoName(stored) && m_store.valueExists(depo_record::kName, name) != 0)
        return Check::error(QStringLiteral("Aynı isimde iki depo tanıtamaz yada adı boş bırakamazsınız.!"),
                            depo_record::kName, depo_record::kDepoNameHelp);
    return {};
}

QString DepoRecord::requiredText()
{
    // The current account card's words.
    return CariRecord::requiredText();
}

std::optional<Check> DepoRecord::checkRow(platform::db::Transaction&, const RecordValues&, const RecordValues& row)
{
    const QString missing = missingColumn(row, {"ADI"});
    if (!missing.isEmpty())
        return Check::error(requiredText(), missing, 1114);
    return std::nullopt;
}

bool DepoRecord::deletable(int recordNo)
{
    return !deleteRefusal(m_store.reader(), recordNo);
}

std::optional<Check> DepoRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (anyRows(tr, depo_record::kDepoHistory, QStringLiteral("D"), recordNo))
        return Check::error(kDepoHareketliSilinemez);
    return std::nullopt;
}

}  // namespace records
