#include "records/engine/EkHesapRecord.h"
#include "data/AppOptions.h"
#include "data/DocumentDates.h"
#include "data/SeasonGuard.h"
#include "data/StoredRanges.h"
#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"

namespace records {

const QString kEkHesapRequiredTail = QStringLiteral(
    ", Satış Fiyat Seviyesi,\r\nBorç Değerlendirme Seçenekleri ve Alan miktarı \n\ralanları boş bırakılamaz.!");
const QString kSatislarVadesiGecmis = QStringLiteral("Satışlar Vadesi bu günden küçük olamaz...");
const QString kVadeGunAraligi = QStringLiteral("Satışlar Vade Gün 0 ile 240 arasında olmalıdır.!");
const QString kDanismanBulunamadi = QStringLiteral("Danışman bulunamadı. Kayıt yapılamadı.");
const QString kEkHesapHistoryRefusal =
    QStringLiteral("Bu ek hesabın satış, tahsilat veya iade kayıtları bulunduğundan silinemez.!");

using data::Check;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

// What keeps a sub-account from being deleted: its collections, sale lines
// and return lines, each found through the index on EKHESAPRECORDNO.
const char* const kEkHesapHistory[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHspRN)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM SATISKALEM WHERE EKHESAPRECORDNO = :EkHspRN)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM IADEKALEM WHERE EKHESAPRECORDNO = :EkHspRN)",
};

const QString kAgent = QStringLiteral("KOMISYONCURECORDNO");
const QString kMusteri = QStringLiteral("MUSTERIRECORDNO");
constexpr int kEkHesapRequiredHelp = 1117;
const int kLongestDue = int(data::storedRange("EKHESAP", "VADEGUN").most);

bool within(const QVariant& v, int least, int most)
{
    return !v.isNull() && v.toInt() >= least && v.toInt() <= most && v.toDouble() == v.toInt();
}
// The date value 0: written empty on a change.
using platform::db::kZeroDate;

}  // namespace

EkHesapRecord::EkHesapRecord(RecordBooks books) : RecordEngine(books, QStringLiteral("EKHESAP"), {}) {}

const QString& EkHesapRecord::listSql()
{
    static const QString sql = QStringLiteral(
        "SELECT RECORD_NO, RECORD_CODE, MUSTERIRECORDNO, ORTAK, BARKODU, GRUP1, GRUP2, GRUP3, ADRES, SEHIR, "
        "SATISFIYATSEVIYESI, SATISLARVADESI, VADEGUN, HESAPVADESI, DONUM, KOMISYONCURECORDNO "
        "FROM EKHESAP WHERE RECORD_CODE < %1 AND MUSTERIRECORDNO = :M ORDER BY RECORD_NO")
        .arg(data::sql::code(data::kEkHesapClosed));
    return sql;
}

std::optional<data::Check> EkHesapRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (data::subAccountClosed(tr, recordNo))
        return data::Check::error(data::kSezonKapaliDegismez);
    if (anyRows(tr, kEkHesapHistory, QStringLiteral("EkHspRN"), recordNo))
        return data::Check::error(kEkHesapHistoryRefusal);
    return std::nullopt;
}

int EkHesapRecord::agentCollections(int recordNo) const
{
    Query q(m_store.reader(), QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :EkHspRN "
                                               "AND RECORD_CODE = %1")
                                    .arg(data::sql::code(data::EkHesapTahsilatKind::ThroughAgent)));
    q.bind(QStringLiteral("EkHspRN"), recordNo);
    return q.scalar().toInt();
}

bool EkHesapRecord::agentChanged(const RecordValues& stored, const RecordValues& now)
{
    return !stored.isEmpty() && now.value(kAgent).toInt() != stored.value(kAgent).toInt();
}

void EkHesapRecord::completeInsert(RecordValues& values)
{
    values.insert(QStringLiteral("MUSTERIRECORDNO"), m_musteri > 0 ? m_musteri : 0);
    if (values.value(QStringLiteral("ORTAK")).toString().isEmpty())
        values.insert(QStringLiteral("ORTAK"), QStringLiteral("*"));
    if (values.value(kAgent).isNull())
        values.insert(kAgent, 0);
    if (values.value(QStringLiteral("DANISMANRECORDNO")).isNull())
        values.insert(QStringLiteral("DANISMANRECORDNO"), 0);
    values.insert(QStringLiteral("SEZONSONUISLEMTARIHI"), kZeroDate);
    values.insert(QStringLiteral("SEZONSONUISKONTOMIKTARI"), 0.0);
}

void EkHesapRecord::completeUpdate(RecordValues& values)
{
    // The zero date is none; an earlier one is no date and is refused.
    for (const QString& column : {QStringLiteral("SATISLARVADESI"), QStringLiteral("HESAPVADESI")}) {
        const QDate d = values.value(column).toDate();
        if (d.isValid() && d == kZeroDate)
            values.insert(column, QVariant());
    }
    if (values.value(QStringLiteral("DANISMANRECORDNO")).isNull())
        values.insert(QStringLiteral("DANISMANRECORDNO"), 0);
}

QString EkHesapRecord::requiredText(const QString& grup1Title, const QString& grup2Title)
{
    return QStringLiteral("Tarla Türü ,") + grup1Title + QStringLiteral(", ") + grup2Title + kEkHesapRequiredTail;
}

std::optional<Check> EkHesapRecord::checkRow(Transaction& work, const RecordValues& stored, const RecordValues& row)
{
    if (!stored.isEmpty()) {
        // What the season end closed stays closed; a sub-account stays
        // with its customer.
        if (stored.value(QStringLiteral("RECORD_CODE")).toInt() == data::code(data::kEkHesapClosed))
            return Check::error(data::kSezonKapaliDegismez);
        if (row.value(kMusteri).toInt() != stored.value(kMusteri).toInt())
            return Check::error(documents::kEkHesapBaskaMusterinin, kMusteri);
    } else if (row.value(kMusteri).toInt() <= 0) {
        return Check::error(documents::kMusteriBulunamadi);
    }
    // The card's required inputs, in its order: an area of at least 1, a
    // revaluation rule, a price level, group 2, group 1, the field kind.
    const QVariant donum = row.value(QStringLiteral("DONUM"));
    QString missing;
    if (donum.isNull() || !(donum.toDouble() >= 1) || !documents::finiteAmount(donum.toDouble()))
        missing = QStringLiteral("DONUM");
    else if (!within(row.value(QStringLiteral("BORCDEGERLENDIRMETIPI")), 1, 3))
        missing = QStringLiteral("BORCDEGERLENDIRMETIPI");
    else if (!within(row.value(QStringLiteral("SATISFIYATSEVIYESI")), 1, 4))
        missing = QStringLiteral("SATISFIYATSEVIYESI");
    else if (missing = missingColumn(row, {"GRUP2", "GRUP1"}); missing.isEmpty()
             && !within(row.value(QStringLiteral("ACIK_ALAN")), 0, 3))
        missing = QStringLiteral("ACIK_ALAN");
    if (!missing.isEmpty()) {
        const auto options = data::readAppOptions(work);
        return Check::error(requiredText(options ? options->EKHESAPGRUP1TITLE : QString(),
                                         options ? options->EKHESAPGRUP2TITLE : QString()),
                            missing, kEkHesapRequiredHelp);
    }
    const QDate due = row.value(QStringLiteral("SATISLARVADESI")).toDate();
    if (due.isValid() && due != kZeroDate && due < QDate::currentDate())
        return Check::error(kSatislarVadesiGecmis, QStringLiteral("SATISLARVADESI"));
    // The due dates as the books take them, in the card's words.
    for (const auto& [column, caption] : {std::pair{"SATISLARVADESI", "Satışlar Vadesi"},
                                          std::pair{"HESAPVADESI", "Genel Hesap Vadesi"}})
        if (auto refused = data::refuseOptionalDate(row.value(QLatin1String(column)).toDate(),
                                                    QString::fromUtf8(caption), QLatin1String(column)))
            return refused;
    const QVariant days = row.value(QStringLiteral("VADEGUN"));
    if (!days.isNull() && !within(days, 0, kLongestDue))
        return Check::error(kVadeGunAraligi, QStringLiteral("VADEGUN"));
    const int adviser = row.value(QStringLiteral("DANISMANRECORDNO")).toInt();
    if (adviser > 0) {
        Query q(work, QStringLiteral("SELECT COUNT(*) FROM DANISMAN WHERE RECORD_NO = :D"));
        q.bind(QStringLiteral("D"), adviser);
        if (q.scalar().toInt() == 0)
            return Check::error(kDanismanBulunamadi, QStringLiteral("DANISMANRECORDNO"));
    }
    return std::nullopt;
}

std::vector<documents::HeldCard> EkHesapRecord::namedCards(const RecordValues& row) const
{
    // The customer and the agent stay while the sub-account is saved.
    return {{documents::Named::Customer, row.value(kMusteri).toInt()},
            {documents::Named::Agent, row.value(kAgent).toInt()}};
}

bool EkHesapRecord::writeWith(Transaction& work, int recordNo, const RecordValues& values, const RecordValues& stored)
{
    if (!agentChanged(stored, values))
        return true;
    // The open sale lines follow the sub-account to its new agent: the same
    // unit of work commits both or neither.
    Query q(work, QStringLiteral("SELECT AA FROM PRCDREKHESAPKomisyoncuDegistir(:Ekh, :Kms)"));
    q.bind(QStringLiteral("Ekh"), recordNo);
    q.bind(QStringLiteral("Kms"), values.value(kAgent).toInt());
    q.exec();
    q.close();
    return true;
}

}  // namespace records
