#include "documents/engine/DetailWrites.h"
#include "data/Vocabularies.h"

#include "data/RecordStamp.h"
#include "data/SqlNames.h"
#include "documents/engine/WriteChecks.h"

#include <algorithm>

namespace documents {

using platform::db::Query;
using data::Check;
using data::CheckKind;
using data::Outcome;

namespace detail {

std::optional<data::Check> headerDateRefusal(const SavedSlipHeader& header)
{
    if (auto refused = refuseDocumentDate(header.FISTARIHI, {}))
        return refused;
    if (auto refused = refuseOptionalDate(header.FISVADESI))
        return refused;
    return refuseOptionalDate(header.RECETE_TARIH);
}

data::Check message(const QString& text, data::CheckKind kind, int help)
{
    data::Check c;
    c.text = text;
    c.kind = kind;
    c.helpContext = help;
    return c;
}

data::Check yesMessage(const QString& text)
{
    data::Check c = message(text, data::CheckKind::Error);
    c.yesButton = true;
    return c;
}

bool unchanged(platform::db::UnitOfWork& work, const QString& table, int recordNo, const QDateTime& stamp,
               data::Outcome& out)
{
    const quint8 code = data::checkRecordChanged(work.transaction(), table, recordNo, stamp);
    if (code == 0)
        return true;
    out.status = data::Outcome::Status::Changed;
    if (const auto m = data::recordChangedMessage(code))
        out.told.push_back(*m);
    return false;
}

data::Outcome changedWithCheck(const data::Outcome& stale)
{
    return data::Outcome::changed(stale.told.empty() ? data::Check{} : stale.told.front());
}

void deleteMovementAndLine(platform::db::UnitOfWork& work, int lineNo)
{
    Query movement(work, QStringLiteral(
        "DELETE FROM DEPOISLEM WHERE REFERANSRECORDNO = :R AND RECORD_CODE = %1")   // IX_DEPOISLEM_REF_CODE
        .arg(data::sql::code(data::DepoIslemKind::Sale)));
    movement.bind(QStringLiteral("R"), lineNo);
    movement.execute();
    // The cash-register row the database made for a line sent to the
    // register goes with the line.
    Query register_(work, QStringLiteral(
        "DELETE FROM SATISFATURAKALEM WHERE SATISKALEMRECORDNO = :R AND RECORD_CODE = %1")   // IX_SATISFATURAKALEM_SK_CODE
        .arg(data::sql::code(data::SatisFaturaKind::CashRegister)));
    register_.bind(QStringLiteral("R"), lineNo);
    register_.execute();
    Query line(work, QStringLiteral("DELETE FROM SATISKALEM WHERE RECORD_NO = :R"));
    line.bind(QStringLiteral("R"), lineNo);
    line.execute();
}

void carryRegisterRow(platform::db::UnitOfWork& work, int lineNo)
{
    // IX_SATISFATURAKALEM_SK_CODE, then the line by its key.
    Query q(work, QStringLiteral(
        "UPDATE SATISFATURAKALEM F SET "
        "F.ADET = (SELECT K.ADET FROM SATISKALEM K WHERE K.RECORD_NO = F.SATISKALEMRECORDNO), "
        "F.FIYAT = (SELECT K.FIYAT FROM SATISKALEM K WHERE K.RECORD_NO = F.SATISKALEMRECORDNO), "
        "F.TOPLAM = (SELECT K.TOPLAM - K.VADEFARKITOPLAMI FROM SATISKALEM K WHERE K.RECORD_NO = F.SATISKALEMRECORDNO), "
        "F.FATURATARIHI = (SELECT K.ISLEMTARIHI FROM SATISKALEM K WHERE K.RECORD_NO = F.SATISKALEMRECORDNO) "
        "WHERE F.SATISKALEMRECORDNO = :R AND F.RECORD_CODE = :CODE"));
    q.bind(QStringLiteral("R"), lineNo)
        .bind(QStringLiteral("CODE"), int(data::SatisFaturaKind::CashRegister));
    q.execute();
}

std::vector<int> storedRows(platform::db::ReadHandle reader, const QString& table, const QString& parentColumn,
                            int parent)
{
    data::requirePlainSqlName(table);
    data::requirePlainSqlName(parentColumn);
    Query q(reader, QStringLiteral("SELECT RECORD_NO FROM %1 WHERE %2 = :P AND RECORD_CODE + 0 > 0 ORDER BY RECORD_NO")
                        .arg(table, parentColumn));
    q.bind(QStringLiteral("P"), parent);
    std::vector<int> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back(int(q.asInt(QStringLiteral("RECORD_NO"))));
    return rows;
}

bool sameRows(platform::db::ReadHandle reader, const QString& table, const QString& parentColumn, int parent,
              std::vector<int> given)
{
    std::sort(given.begin(), given.end());
    return storedRows(reader, table, parentColumn, parent) == given;
}

bool rowsUnchanged(platform::db::UnitOfWork& work, const QString& table, const QString& parentColumn, int parent,
                   std::vector<int> given, data::Outcome& out)
{
    if (sameRows(work.transaction(), table, parentColumn, parent, std::move(given)))
        return true;
    out.status = data::Outcome::Status::Changed;
    out.told.push_back(*data::recordChangedMessage(1));
    return false;
}

}  // namespace detail

}  // namespace documents
