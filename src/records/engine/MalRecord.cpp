#include "records/engine/MalRecord.h"
#include "documents/GoodsReads.h"
#include "data/AppOptions.h"
#include "data/DocumentDates.h"
#include "data/GoodsUse.h"
#include "data/RecordStamp.h"
#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"
#include "documents/engine/WriteChecks.h"

#include "platform/db/UnitOfWork.h"
#include "platform/text/Format.h"

namespace records {

using data::Check;
using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;
using platform::db::UnitOfWork;
using platform::text::Format;

namespace {

constexpr int kMalNameHelp = 1107;
constexpr int kHelpBarcode = 1108;
constexpr int kActiveSubstanceCopy = 40;  // MAL_RUHSAT.AKTIF_MADDE_ADI
constexpr int kPestNameLength = 50;
constexpr int kMalRequiredHelp = 1105;

const QString kAdi = QStringLiteral("ADI");
const QString kBarkod = QStringLiteral("BARKOD");
// A new item's name or barcode another item's.
const QString kMalAdiAyni = QStringLiteral("Aynı isimde iki mal tanıtamazsınız.!");
const QString kMalBarkodAyni = QStringLiteral("Aynı barkodda iki mal tanıtamazsınız.!");

using platform::db::textOrNull;

// The figures the card's inputs hold to: the rates 0 to 100, the critical
// level 0 to 65535, prices and opening figures real figures within the
// books (a negative price is the card's to allow).  The first column
// outside them, refused at its input.
std::optional<Check> figuresRefusal(const RecordValues& values)
{
    const auto given = [&](const char* column, double* value) {
        const QVariant v = values.value(QString::fromLatin1(column));
        if (v.isNull())
            return false;
        *value = v.toDouble();
        return true;
    };
    double x = 0;
    struct Rate {
        const char* column;
        const QString* text;
    };
    static const QString kVadeFarkiOraniAraligi = QStringLiteral("Vade Farkı Oranı 0 ile 100 arasında olmalıdır.!");
    static const QString kKarOraniAraligi = QStringLiteral("Kar Oranı 0 ile 100 arasında olmalıdır.!");
    static const QString kKritikSeviyeAraligi = QStringLiteral("Kritik Seviye 0 ile 65535 arasında olmalıdır.!");
    for (const Rate& r : {Rate{"KDVORANI", &documents::kKdvOraniAraligi},
                          Rate{"VADEFARKIORANI", &kVadeFarkiOraniAraligi}, Rate{"KARORANI", &kKarOraniAraligi},
                          Rate{"KRITIKSEVIYE", &kKritikSeviyeAraligi}})
        if (given(r.column, &x) && !data::storedRange("MAL", r.column).holds(x))
            return Check::error(*r.text, QString::fromLatin1(r.column));
    for (const char* c : {"SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3", "SATISFIYATI4", "DEVIRMALIYETI",
                          "DEVIRMALIYETIFATURASIZ"})
        if (given(c, &x) && !documents::finiteAmount(x))
            return Check::error(documents::kMeblagGecersiz, QString::fromLatin1(c));
    return std::nullopt;
}

}  // namespace


MalRecord::MalRecord(RecordBooks books)
    : RecordEngine(books, QStringLiteral("MAL"), {QStringLiteral("UQ_MAL_RECORD_ID"), QStringLiteral("UQ_MAL_ID")})
{
    m_numbering = NumberAndCode::named(QStringLiteral("mal"));
    m_uniqueKeyTexts = {
        {QStringLiteral("UQ_MAL_ADI"), Check::error(kMalAdiAyni, kAdi, kMalNameHelp)},
        {QStringLiteral("UQ_MAL_BARKOD"), Check::error(kMalBarkodAyni, kBarkod, kHelpBarcode)},
    };
}

std::optional<Check> MalRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    if (data::goodsHasMovements(tr, recordNo))
        return Check::error(data::kGoodsInUseRefusal);
    return std::nullopt;
}

RecordValues MalRecord::registration(int recordNo) const
{
    Query q(m_store.reader(), QStringLiteral("SELECT RUHSAT_FIRMASI, RUHSAT_NUMARASI, RUHSAT_TARIHI FROM MAL_RUHSAT "
                                               "WHERE MAL_RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    const RecordValues row = RowStore::currentRow(q);
    q.close();
    return row;
}

void MalRecord::completeInsert(RecordValues& values)
{
    for (const char* c : {"DEVIRMIKTARI", "DEVIRMIKTARIFATURASIZ", "DEVIRMALIYETI", "DEVIRMALIYETIFATURASIZ"})
        values.insert(QString::fromLatin1(c), 0.0);
}

Numbered MalRecord::checkNew(int n, RecordValues& values, Check& refusal)
{
    if (auto refused = figuresRefusal(values)) {
        refusal = *refused;
        return Numbered::Refused;
    }
    if (m_store.valueExists(kAdi, values.value(kAdi).toString()) > 0) {
        refusal = Check::error(kMalAdiAyni, kAdi, kMalNameHelp);
        return Numbered::Refused;
    }
    const QString typed = values.value(kBarkod).toString();
    if (typed.isEmpty()) {
        // A barcode made of the number is checked like a typed one.
        const QString barkod = Format(QStringLiteral("%.16u"), {n});
        if (m_store.valueExists(kBarkod, barkod) > 0)
            return Numbered::Skip;
        values.insert(kBarkod, barkod);
    } else if (m_store.valueExists(kBarkod, typed) > 0) {
        refusal = Check::error(kMalBarkodAyni, kBarkod, kHelpBarcode);
        return Numbered::Refused;
    }
    return Numbered::Use;
}

std::optional<Check> MalRecord::checkChanged(const RecordValues& stored, const RecordValues& now)
{
    if (auto refused = figuresRefusal(now))
        return refused;
    const QString adi = now.value(kAdi).toString();
    if (adi != stored.value(kAdi).toString() && m_store.valueExists(kAdi, adi) != 0)
        return Check::error(data::kMalAdiAyniYaDaBos, kAdi, kMalNameHelp);
    const QString barkod = now.value(kBarkod).toString();
    if (barkod != stored.value(kBarkod).toString() && m_store.valueExists(kBarkod, barkod) != 0)
        return Check::error(data::kMalBarkoduAyni, kBarkod, kHelpBarcode);
    return {};
}

std::optional<Check> MalRecord::checkRow(Transaction& work, const RecordValues&, const RecordValues& row)
{
    // The card's required inputs, in its order: a supplier chosen, price 1
    // not 0 (a negative one passes), one of the three cost methods.
    QString missing = missingColumn(row, {"ADI", "GRUP1"});
    if (missing.isEmpty() && row.value(QStringLiteral("FIRMARECORDNO")).toInt() <= 0)
        missing = QStringLiteral("FIRMARECORDNO");
    if (missing.isEmpty())
        missing = missingColumn(row, {"BIRIM"});
    const QVariant price = row.value(QStringLiteral("SATISFIYATI1"));
    if (missing.isEmpty() && (price.isNull() || price.toDouble() == 0))
        missing = QStringLiteral("SATISFIYATI1");
    const int cost = row.value(QStringLiteral("MALIYETTIPI")).toInt();
    if (missing.isEmpty() && !(cost >= 1 && cost <= 3))
        missing = QStringLiteral("MALIYETTIPI");
    if (missing.isEmpty())
        return data::refuseOptionalDate(row.value(QStringLiteral("RUHSAT_TARIHI")).toDate(),
                                        QStringLiteral("Ruhsat Tarihi"),
                                        QStringLiteral("RUHSAT_TARIHI"));
    const auto options = data::readAppOptions(work);
    return Check::error(requiredText(options ? options->MALGRUP1TITLE : QString()), missing, kMalRequiredHelp);
}

QString MalRecord::requiredText(const QString& grup1Title)
{
    return QStringLiteral("Adı, ") + grup1Title
           + QStringLiteral(", Firma Adı, Birimi, 1.Satış Fiyatı ve Maliyet Hesaplama Tipi alanları boş bırakılamaz.!");
}

std::vector<documents::HeldCard> MalRecord::namedCards(const RecordValues& row) const
{
    return {{documents::Named::Supplier, row.value(QStringLiteral("FIRMARECORDNO")).toInt()}};
}

bool MalRecord::writeWith(Transaction& work, int recordNo, const RecordValues& values, const RecordValues&)
{
    // The registration row of the item, written with it.
    const QVariant aktifMadde =
        textOrNull(values.value(QStringLiteral("ETKILIMADDE")).toString().left(kActiveSubstanceCopy));
    auto bindAll = [&](Query& q) {
        q.bind(QStringLiteral("F"), values.value(QStringLiteral("RUHSAT_FIRMASI")))
            .bind(QStringLiteral("N"), values.value(QStringLiteral("RUHSAT_NUMARASI")))
            .bind(QStringLiteral("T"), values.value(QStringLiteral("RUHSAT_TARIHI")))
            .bind(QStringLiteral("A"), aktifMadde)
            .bind(QStringLiteral("FO"), values.value(QStringLiteral("FORMULASYON")))
            .bind(QStringLiteral("R"), recordNo);
    };
    Query update(work, QStringLiteral("UPDATE MAL_RUHSAT SET RUHSAT_FIRMASI = :F, RUHSAT_NUMARASI = :N, "
                                      "RUHSAT_TARIHI = :T, AKTIF_MADDE_ADI = :A, FORMULASYONU = :FO "
                                      "WHERE MAL_RECORD_NO = :R"));
    bindAll(update);
    if (update.execute() > 0)
        return true;
    Query insert(work, QStringLiteral("INSERT INTO MAL_RUHSAT (MAL_RECORD_NO, RUHSAT_FIRMASI, RUHSAT_NUMARASI, "
                                      "RUHSAT_TARIHI, AKTIF_MADDE_ADI, FORMULASYONU) VALUES (:R, :F, :N, :T, :A, :FO)"));
    bindAll(insert);
    return insert.execute() == 1;
}

// --- pests ------------------------------------------------------------------

std::vector<Pest> MalRecord::pests(int malRecordNo) const
{
    std::vector<Pest> out;
    Query q(m_store.reader(),
            QStringLiteral("SELECT RECORD_NO, ADI FROM ZARARLI WHERE MALRECORDNO = :REC ORDER BY RECORD_NO"));
    q.bind(QStringLiteral("REC"), malRecordNo);
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(kAdi)});
    q.close();
    return out;
}

data::Outcome MalRecord::addPest(int malRecordNo, const QString& name)
{
    return documents::addPest(m_store.connection(), malRecordNo, name);
}

data::Outcome MalRecord::renamePest(int pestRecordNo, const QString& name)
{
    if (name.trimmed().isEmpty())
        return data::Outcome::refused(Check::error(documents::kZararliAdiBos, kAdi));
    UnitOfWork work(m_store.connection());
    Query q(work, QStringLiteral("UPDATE ZARARLI SET ADI = :A WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("A"), name.left(kPestNameLength)).bind(QStringLiteral("R"), pestRecordNo);
    if (q.execute() == 0)
        return data::changedOutcome(quint8(255));
    work.commit();
    return data::Outcome::writtenAs(pestRecordNo);
}

data::Outcome MalRecord::removePest(int pestRecordNo)
{
    UnitOfWork work(m_store.connection());
    Query q(work, QStringLiteral("DELETE FROM ZARARLI WHERE RECORD_NO = :R"));
    q.bind(QStringLiteral("R"), pestRecordNo);
    if (q.execute() == 0)
        return data::changedOutcome(quint8(255));
    work.commit();
    return data::Outcome::writtenAs(pestRecordNo);
}

}  // namespace records
