/*
 * Applies the customer rules on top of the shared record engine: what is filled in before a write,
 * what a row must hold, and when a deletion is refused. Before an insert the branch, a fixed OZEL
 * value and the title are set, and an update refills the title; checkRow then tests the required
 * columns and the risk amount. Deletion is judged by looking for history in the sale, collection
 * and return tables, for movements through the owned CARI accounts, and for open sub-accounts. The
 * account helper is set up in the constructor and shared with the deletion check.
 */
#include "records/engine/MusteriRecord.h"

#include "data/AppOptions.h"
#include "data/Vocabularies.h"
#include "documents/engine/Postings.h"

namespace records {

using platform::db::Query;
using platform::db::ReadHandle;
using platform::db::Transaction;

namespace {

constexpr int kUnvanLength = 48;

// What a customer's deletion would leave pointing at nothing: sale lines,
// collections and returns of the customer or of any of its sub-accounts
// (open or season-closed), and movements of its account of kind 5.  Each
// statement is one indexed look-up.
const char* const kMusteriHistory[] = {
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM SATISKALEM WHERE MUSTERIRECORDNO = :M)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAP E JOIN SATISKALEM S ON S.EKHESAPRECORDNO = E.RECORD_NO WHERE E.MUSTERIRECORDNO = :M)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAPTAHSILAT WHERE MUSTERIRECORDNO = :M)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAP E JOIN EKHESAPTAHSILAT T ON T.EKHESAPRECORDNO = E.RECORD_NO WHERE E.MUSTERIRECORDNO = :M)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM IADEKALEM WHERE MUSTERIRECORDNO = :M)",
    "SELECT COUNT(*) FROM RDB$DATABASE WHERE EXISTS "
    "(SELECT 1 FROM EKHESAP E JOIN IADEKALEM I ON I.EKHESAPRECORDNO = E.RECORD_NO WHERE E.MUSTERIRECORDNO = :M)",
};

const QString kMusteriHistoryRefusal =
    QStringLiteral("Bu müşterinin satış, tahsilat, iade veya cari hareket kayıtları bulunduğundan silinemez.!");
const QString kMusteriEkHesapRefusal =
    QStringLiteral("Bu müşterinin açık ek hesapları bulunduğundan silinemez.!");
constexpr int kMusteriRequiredHelp = 1101;

// UNVAN left empty: the names, cut to the column.
void defaultUnvan(RecordValues& values)
{
    // A title that was typed is kept, even when the names have changed since; only an empty one is
    // rebuilt.
    if (!values.value(QStringLiteral("UNVAN")).toString().isEmpty())
        return;
    const QString unvan = values.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ')
                          + values.value(QStringLiteral("SOYADI")).toString();
    // The cut counts QChars and includes the joining space, so a 30-character first name leaves 17
    // for the surname.
    values.insert(QStringLiteral("UNVAN"), unvan.left(kUnvanLength));
}

// codeCondition becomes part of the SQL text through arg(), so it must be a condition built in
// code, never user input; the customer number is bound.
int countSubAccounts(platform::db::ReadHandle reader, int recordNo, const QString& codeCondition)
{
    Query q(reader,
            QStringLiteral("SELECT COUNT(*) FROM EKHESAP WHERE MUSTERIRECORDNO = :MREC AND %1").arg(codeCondition));
    q.bind(QStringLiteral("MREC"), recordNo);
    return q.scalar().toInt();
}

}  // namespace

MusteriRecord::MusteriRecord(RecordBooks books, QString sube)
    : RecordEngine(books, QStringLiteral("MUSTERI"), {QStringLiteral("UQ_MUSTERI_RECORD_ID")}), m_sube(std::move(sube))
{
    m_numbering = NumberAndCode::named(QStringLiteral("müşteri"));
    // No Namer is passed, so madeHere() is false: create and rename do nothing here, while remove
    // and moved still act on the customer's account.
    m_owned.emplace(books, std::vector{data::CariKind::Customer});  // made and named by the database
}

int MusteriRecord::openSubAccounts(int recordNo) const
{
    return countSubAccounts(m_store.reader(), recordNo, QStringLiteral("RECORD_CODE < %1").arg(data::sql::code(data::kEkHesapClosed)));
}

int MusteriRecord::seasonClosedSubAccounts(int recordNo) const
{
    return countSubAccounts(m_store.reader(), recordNo, QStringLiteral("RECORD_CODE = %1").arg(data::sql::code(data::kEkHesapClosed)));
}

// Reads through the store's own reader, whereas deleteRefusal counts again through the handle it
// is given, so its answer belongs to that transaction.
bool MusteriRecord::deletable(int recordNo)
{
    // Open sub-accounts keep the customer; season-closed ones do not.
    return openSubAccounts(recordNo) == 0;
}

std::optional<data::Check> MusteriRecord::deleteRefusal(ReadHandle tr, int recordNo)
{
    // The array covers sales, collections and returns; the account movements come from moved().
    // History is tested first, so a customer with both history and an open sub-account gets the
    // history message.
    if (anyRows(tr, kMusteriHistory, QStringLiteral("M"), recordNo) || m_owned->moved(tr, recordNo))
        return data::Check::error(kMusteriHistoryRefusal);
    // The card offers no deletion while an open sub-account is there.
    if (countSubAccounts(tr, recordNo, QStringLiteral("RECORD_CODE < %1").arg(data::sql::code(data::kEkHesapClosed))) > 0)
        return data::Check::error(kMusteriEkHesapRefusal);
    return std::nullopt;
}

void MusteriRecord::completeInsert(RecordValues& values)
{
    // Replaces whatever branch the values already carry, so a new customer lands in the branch
    // given to the constructor.
    values.insert(QStringLiteral("SUBE"), m_sube);
    values.insert(QStringLiteral("OZEL"), 1);
    defaultUnvan(values);
}

void MusteriRecord::completeUpdate(RecordValues& values)
{
    defaultUnvan(values);
}

QString MusteriRecord::requiredText(const QString& grup1Title)
{
    return QStringLiteral("Adı, Soyadı, ") + grup1Title + QStringLiteral(", Adres ve Şehir alanları boş bırakılamaz.!");
}

std::optional<data::Check> MusteriRecord::checkRow(Transaction& work, const RecordValues&, const RecordValues& row)
{
    const QString missing = missingColumn(row, {"ADI", "SOYADI", "GRUP1", "ADRES", "SEHIR"});
    if (!missing.isEmpty()) {
        // The options are read only once a column is missing, as just the message needs the group
        // title; if they cannot be read, the title is left blank in the text.
        const auto options = data::readAppOptions(work);
        return data::Check::error(requiredText(options ? options->MUSTERIGRUP1TITLE : QString()), missing,
                                  kMusteriRequiredHelp);
    }
    // An empty risk is accepted; one that is filled in must pass the same amount test the postings
    // use.
    const QVariant risk = row.value(QStringLiteral("RISK"));
    if (!risk.isNull() && !documents::finiteAmount(risk.toDouble()))
        return data::Check::error(documents::kMeblagGecersiz, QStringLiteral("RISK"));
    return std::nullopt;
}

}  // namespace records
