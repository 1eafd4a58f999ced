/*
 * Builds the statements and reads the pick lists behind the prescription list and the cash
 * register list. One ReceteFilter feeds both receteSlipsStatement and readReceteLines through
 * receteArguments, so the slips shown and the lines printed beneath them come from the same
 * procedure with the same arguments. The statement functions return a query for the caller to run,
 * while the read functions run theirs at once on the reader passed in.
 */
#include "lists/engine/SaleSlipListReads.h"

#include "data/Vocabularies.h"

namespace lists {

using platform::db::Query;

namespace {

// The text is column 0, and rows where it is NULL are skipped. Column 1 is read only when
// withValue is set, because the adviser and crop statements select a single column; their choices
// carry a null QVariant.
std::vector<Choice> readChoices(platform::db::ReadHandle reader, const QString& sql, bool withValue)
{
    std::vector<Choice> choices;
    Query q(reader, sql);
    for (q.exec(); !q.eof(); q.next())
        if (!q.value(0).isNull())
            choices.push_back({q.value(0).toString(), withValue ? q.value(1) : QVariant()});
    return choices;
}

// The procedure's arguments in order.
QList<QPair<QString, QVariant>> receteArguments(const ReceteFilter& f)
{
    // The names matter as well as the order: readReceteLines binds each value to the marker of the
    // same name in its own SQL, so a renamed argument must change there too.
    return {{QStringLiteral("ILK_TARIH"), f.ilk},        {QStringLiteral("SON_TARIH"), f.son},
            {QStringLiteral("DANISMAN"), f.danisman},    {QStringLiteral("URETICI"), f.uretici},
            {QStringLiteral("URUN"), f.urun},            {QStringLiteral("TUR"), f.receteTarihi ? 2 : 1}};
}

}  // namespace

std::vector<Choice> readReceteAdvisers(platform::db::ReadHandle reader)
{
    return readChoices(reader, QStringLiteral("select distinct (RECETE_MUHENDIS) from SATISFIS"), false);
}

std::vector<Choice> readReceteProducers(platform::db::ReadHandle reader)
{
    // In SQL a NULL in either name makes the joined text NULL, so readChoices leaves that customer
    // out.
    return readChoices(reader, QStringLiteral("select ADI || ' ' || SOYADI as ADSOY, RECORD_NO  from MUSTERI"), true);
}

std::vector<Choice> readReceteCrops(platform::db::ReadHandle reader)
{
    return readChoices(reader, QStringLiteral("select distinct (URUN) from SATISFIS"), false);
}

std::pair<QDate, QDate> receteAraligi(int choice, const QDate& today)
{
    // Son7Gun on 10 March gives 3 March to 10 March, eight dates counting both ends. BuAy on 15
    // February 2024 runs from the 1st to the 29th. BuGun and TarihAraligi fall to the default.
    switch (choice) {
    case Son7Gun:
        return {today.addDays(-7), today};
    case BuAy:
        return {QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), today.daysInMonth())};
    case Tamami:
        return {QDate(2000, 1, 1), QDate(2199, 1, 1)};
    default:
        return {today, today};
    }
}

ListStatement receteSlipsStatement(const ReceteFilter& filter)
{
    return ListStatement::procedure(QStringLiteral("RECETE_FIS_LISTE"), receteArguments(filter));
}

ListStatement receteSlipLinesStatement(const QVariant& fis)
{
    // Through NdxSatisKalemSatisFis; every row code.
    ListStatement s(QStringLiteral("Select ML.ADI, ML.ETKILIMADDE, SK.ADET, SK.ZARARLI, SK.SARZNUMARASI,"
                                   " SK.IMALTARIHI, SK.SONKULLANIMTARIHI\n"
                                   "From SATISKALEM SK\n"
                                   "Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO"));
    s.where(QStringLiteral("SK.SATISFISRECORDNO = :FIS"), QStringLiteral("FIS"), fis);
    s.orderBy({{QStringLiteral("SK.RECORD_NO")}});
    return s;
}

std::map<int, std::vector<ReceteLine>> readReceteLines(platform::db::ReadHandle reader, const ReceteFilter& filter)
{
    Query q(reader, QStringLiteral("Select SK.SATISFISRECORDNO, ML.ADI, ML.ETKILIMADDE, SK.ZARARLI, SK.ADET,"
                                   " SK.SARZNUMARASI, SK.IMALTARIHI, SK.SONKULLANIMTARIHI\n"
                                   "From RECETE_FIS_LISTE(:ILK_TARIH, :SON_TARIH, :DANISMAN, :URETICI, :URUN, :TUR) R\n"
                                   "Join SATISKALEM SK On SK.SATISFISRECORDNO = R.RECORD_NO\n"
                                   "Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                                   "Order By SK.SATISFISRECORDNO, SK.RECORD_NO"));
    for (const auto& [name, value] : receteArguments(filter))
        q.bind(name, value);
    std::map<int, std::vector<ReceteLine>> lines;
    // The rows come sorted by slip and then line, so each vector keeps the order of the lines. The
    // values must follow ReceteLine's field order; all are QVariant, so a swapped pair would still
    // compile. A slip without lines gets no key in the map.
    for (q.exec(); !q.eof(); q.next())
        lines[int(q.asInt(QStringLiteral("SATISFISRECORDNO")))].push_back(
            {q.value(QStringLiteral("ADI")), q.value(QStringLiteral("ETKILIMADDE")), q.value(QStringLiteral("ZARARLI")),
             q.value(QStringLiteral("ADET")), q.value(QStringLiteral("SARZNUMARASI")),
             q.value(QStringLiteral("IMALTARIHI")), q.value(QStringLiteral("SONKULLANIMTARIHI"))});
    return lines;
}

ListStatement cashRegisterLinesStatement(const QDate& first, const QDate& last)
{
    // Through NdxSatisFaturaKalemFaturaTarihi; names by the primary keys.
    ListStatement s(QStringLiteral("Select M.ADI || ' ' || M.SOYADI As ADSOY, ML.ADI, SK.TOPLAM, SK.FATURATARIHI,"
                                   " SK.FIYAT, SK.ADET\n"
                                   "From SATISFATURAKALEM SK\n"
                                   "Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO\n"
                                   "Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO"));
    s.whereDates(QStringLiteral("SK.FATURATARIHI"), first, last);
    // The kind's code is written into the SQL text, so this condition has no marker to bind.
    s.where(QStringLiteral("SK.RECORD_CODE = %1").arg(data::sql::code(data::SatisFaturaKind::CashRegister)));
    s.orderBy({{QStringLiteral("SK.FATURATARIHI")}});
    return s;
}

}  // namespace lists
