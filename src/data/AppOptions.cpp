/*
 * Reads and writes the one settings row of ZELPAPPOPTIONS through a plain struct. A single table
 * of title columns drives the SELECT, the copying into fields and the UPDATE, so the three stay in
 * step. The row is found by position: the readers walk the whole result and keep what came last. A
 * write checks the figures first, then looks up the row's DB key and updates by that key in the
 * same unit of work, and commits only when exactly one row was changed.
 */
#include "data/AppOptions.h"

#include "data/StoredRanges.h"

#include "platform/db/UnitOfWork.h"

namespace data {

using platform::db::Query;

const std::vector<TitleColumn>& titleColumns()
{
    // Each entry pairs a column name with a pointer to member, so a loop reaches the field as
    // r.*t.field. A column added here joins the read at once, and the write too when its last
    // value is true.
    static const std::vector<TitleColumn> columns = {
        {"MUSTERIGRUP1TITLE", &AppOptionsRow::MUSTERIGRUP1TITLE, true},
        {"MUSTERIGRUP2TITLE", &AppOptionsRow::MUSTERIGRUP2TITLE, true},
        {"MUSTERIGRUP3TITLE", &AppOptionsRow::MUSTERIGRUP3TITLE, true},
        {"EKHESAPGRUP1TITLE", &AppOptionsRow::EKHESAPGRUP1TITLE, false},
        {"EKHESAPGRUP2TITLE", &AppOptionsRow::EKHESAPGRUP2TITLE, false},
        {"EKHESAPGRUP3TITLE", &AppOptionsRow::EKHESAPGRUP3TITLE, false},
        {"MALGRUP1TITLE", &AppOptionsRow::MALGRUP1TITLE, true},
        {"MALGRUP2TITLE", &AppOptionsRow::MALGRUP2TITLE, true},
        {"FIRMAGRUPTITLE", &AppOptionsRow::FIRMAGRUPTITLE, true},
        {"KOMISYONCUGRUPTITLE", &AppOptionsRow::KOMISYONCUGRUPTITLE, true},
    };
    return columns;
}

std::optional<AppOptionsRow> readAppOptions(platform::db::ReadHandle reader)
{
    QString select = QStringLiteral("SELECT BARKODLUSATIS, INDIRIM, BACKGROUNDCOLOR, FOCUSEDCOLOR, KDV, KAR, VADEFARKIORANI");
    for (const TitleColumn& t : titleColumns())
        select += QStringLiteral(", ") + QLatin1String(t.column);
    // A handful of rows at most: the last one in natural order counts.
    Query q(reader, select + QStringLiteral(" FROM ZELPAPPOPTIONS"));
    q.exec();
    std::optional<AppOptionsRow> last;
    // Each pass overwrites `last`: with rows A, B and C the result is C, and with no rows it stays
    // empty.
    for (; !q.eof(); q.next()) {
        AppOptionsRow r;
        // Only a stored 1 counts as true; 0 and 2 both read as false.
        r.BARKODLUSATIS = q.asInt(QStringLiteral("BARKODLUSATIS")) == 1;
        r.INDIRIM = q.asDouble(QStringLiteral("INDIRIM"));
        r.BACKGROUNDCOLOR = int(q.asInt(QStringLiteral("BACKGROUNDCOLOR")));
        r.FOCUSEDCOLOR = int(q.asInt(QStringLiteral("FOCUSEDCOLOR")));
        r.KDV = q.asDouble(QStringLiteral("KDV"));
        r.KAR = q.asDouble(QStringLiteral("KAR"));
        r.VADEFARKIORANI = q.asDouble(QStringLiteral("VADEFARKIORANI"));
        for (const TitleColumn& t : titleColumns())
            r.*t.field = q.asString(QLatin1String(t.column));
        last = r;
    }
    return last;
}

QString readDealerName(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT FIRMAADI FROM ZELPAPPOPTIONS"));
    QString name;
    // Takes the last row of the same unsorted order as readAppOptions; a sort in only one of them
    // could take the name from another row.
    for (q.exec(); !q.eof(); q.next())
        name = q.asString(QStringLiteral("FIRMAADI"));
    return name;
}

QByteArray settingsRowKey(platform::db::Transaction& transaction)
{
    // The same natural order as the data module's settings table: its last
    // row is the settings row.
    QByteArray key;
    // There is no ORDER BY because a sort could end on a different row. By default Firebird
    // guarantees a DB key only within the transaction that read it, so the caller must use the key
    // there.
    Query rows(transaction, QStringLiteral("SELECT RDB$DB_KEY AS K FROM ZELPAPPOPTIONS"));
    for (rows.exec(); !rows.eof(); rows.next())
        key = rows.value(0).toByteArray();
    return key;
}

std::optional<Check> appOptionsRefusal(const AppOptionsRow& row)
{
    struct Range {
        const char* column;
        const char* caption;
        double value;
    };
    // The figures are tried in this order and the first one out of range ends the check, so a
    // refusal names a single column.
    for (const Range& r : {Range{"INDIRIM", "Peşin Satışta % indirm Oranı", row.INDIRIM}, Range{"KAR", "Kar", row.KAR},
                           Range{"KDV", "Kdv", row.KDV}, Range{"VADEFARKIORANI", "Vade Farkı", row.VADEFARKIORANI}}) {
        // The limits come from storedRange, and the upper one is shown with a decimal comma: 999.9
        // appears as 999,9.
        const FigureRange range = storedRange("ZELPAPPOPTIONS", r.column);
        if (!range.holds(r.value))
            return Check::error(QStringLiteral("%1 %2 ile %3 arasında olmalıdır.!")
                                    .arg(QString::fromUtf8(r.caption), QString::number(range.least),
                                         QString::number(range.most).replace(u'.', u',')),
                                QLatin1String(r.column));
    }
    // Three colour bytes give 0 to 16777215; 65535, the default focus colour, passes and -1 is
    // refused.
    constexpr int kWhite = 0xFFFFFF;
    for (const auto& [column, colour] : {std::pair{"BACKGROUNDCOLOR", row.BACKGROUNDCOLOR},
                                         std::pair{"FOCUSEDCOLOR", row.FOCUSEDCOLOR}})
        if (colour < 0 || colour > kWhite)
            return Check::error(QStringLiteral("Renk geçersiz.!"), QLatin1String(column));
    return std::nullopt;
}

Outcome writeAppOptions(platform::db::Connection& connection, const AppOptionsRow& row)
{
    // Checked before the unit of work opens, so a refused row never reaches the database.
    if (auto refusal = appOptionsRefusal(row))
        return Outcome::refused(*refusal);
    platform::db::UnitOfWork work(connection);
    const QByteArray key = settingsRowKey(work);
    if (key.isEmpty())
        return Outcome::failed(Check::error(kKayitHatasiMesaji, {}, kKayitHatasiHelp));

    QString update = QStringLiteral(
        "UPDATE ZELPAPPOPTIONS SET BARKODLUSATIS = :BARKODLUSATIS, INDIRIM = :INDIRIM, "
        "BACKGROUNDCOLOR = :BACKGROUNDCOLOR, KDV = :KDV, KAR = :KAR, VADEFARKIORANI = :VADEFARKIORANI, "
        "FOCUSEDCOLOR = :FOCUSEDCOLOR");
    // Both %1 marks take the same name, giving for example ", MALGRUP1TITLE = :MALGRUP1TITLE". The
    // binding loop below must use the same `editable` test, or placeholders and values no longer
    // match.
    for (const TitleColumn& t : titleColumns())
        if (t.editable)
            update += QStringLiteral(", %1 = :%1").arg(QLatin1String(t.column));
    Query q(work, update + QStringLiteral(" WHERE RDB$DB_KEY = :K"));
    q.bind(QStringLiteral("BARKODLUSATIS"), row.BARKODLUSATIS ? 1 : 0)
        .bind(QStringLiteral("INDIRIM"), row.INDIRIM)
        .bind(QStringLiteral("BACKGROUNDCOLOR"), row.BACKGROUNDCOLOR)
        .bind(QStringLiteral("KDV"), row.KDV)
        .bind(QStringLiteral("KAR"), row.KAR)
        .bind(QStringLiteral("VADEFARKIORANI"), row.VADEFARKIORANI)
        .bind(QStringLiteral("FOCUSEDCOLOR"), row.FOCUSEDCOLOR)
        .bind(QStringLiteral("K"), key);
    for (const TitleColumn& t : titleColumns())
        if (t.editable)
            q.bind(QLatin1String(t.column), row.*t.field);
    // Any count but one returns before the commit.
    if (q.execute() != 1)
        return Outcome::failed(Check::error(kKayitHatasiMesaji, {}, kKayitHatasiHelp));
    work.commit();
    return Outcome::writtenAs(0);
}

}  // namespace data
