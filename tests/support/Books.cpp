/*
 * Puts ready-made rows into a test database and reads back a digest of its whole state. The row
 * builders lay the caller's values over defaults, and the result goes down to runInsert, which
 * builds the INSERT and, where asked, hands back RECORD_NO so that the next row can refer to it.
 * Parents must therefore be inserted before the rows that name them, as cashSale does with its
 * slip, collection and lines. An insert commits at once unless a Batch is alive for the same
 * database; then it joins the Batch's transaction and is committed when the Batch ends. Updates go
 * through runUpdate, which uses a transaction of its own even then.
 */
#include "Books.h"

#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace books {

namespace {

// Numbers of master records not given one: far above those tests give.
int nextNumber()
{
    // The first number handed out is 70001. Invoice serial numbers are drawn from the same
    // counter, so a goods item and then an invoice made without numbers get 70001 and 70002. The
    // counter lasts for the whole process and does not start again with a new database.
    static int n = 70000;
    return ++n;
}

// The caller's value wins where both name a column: defaults with ADET 1 and values with ADET 3
// give ADET 3. Columns found in only one of the two are kept.
Values merged(const Values& defaults, const Values& values)
{
    Values all = defaults;
    for (const auto& [k, v] : values)
        all[k] = v;
    return all;
}

// The transaction of the Batch that lives, and its database.
TestDatabase* batchDb = nullptr;
// Both pointers are set and cleared together by Batch and own nothing. There is room for one Batch
// at a time, so Batches must not overlap, even on different databases.
platform::db::Transaction* batchTr = nullptr;

// Runs the INSERT of the values (a column's name may be a quoted one) in a
// transaction of its own, or the Batch's; answers the new row's RECORD_NO
// when asked to.
int runInsert(TestDatabase& db, const QString& table, const Values& values, bool returning)
{
    // The placeholders are numbered, not named after the columns, since a quoted column name could
    // not serve as a parameter name. Two columns ADET and FIYAT give "ADET,FIYAT" and ":P0,:P1".
    QStringList cols, params;
    for (const auto& [k, v] : values) {
        cols << k;
        params << QStringLiteral(":P%1").arg(params.size());
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), params.join(u','));
    if (returning)
        sql += QStringLiteral(" RETURNING RECORD_NO");
    // Stays empty when the Batch belongs to this very database object. The test compares
    // addresses, so an insert into another TestDatabase gets its own transaction while the Batch
    // lives.
    std::optional<platform::db::Transaction> own;
    if (batchDb != &db)
        own.emplace(db.connection());
    platform::db::Transaction& tr = own ? *own : *batchTr;
    platform::db::Query q(tr, sql);
    // Walks the same unchanged values a second time, so the order is the one the placeholders were
    // numbered in and P0 again meets the first column.
    int i = 0;
    for (const auto& [k, v] : values)
        q.bind(QStringLiteral("P%1").arg(i++), v);
    // Remains 0 for an insert that returns nothing; 0 is then no row's key.
    int key = 0;
    // With RETURNING the statement yields a row that has to be read, hence exec and asInt; without
    // it there is no row to fetch.
    if (returning) {
        q.exec();
        key = int(q.asInt(QStringLiteral("RECORD_NO")));
    } else {
        q.execute();
    }
    // Only a transaction made here is committed here. Committing the Batch's would end it under
    // the inserts still to come.
    if (own)
        own->commit();
    return key;
}

// The values of a master record with its RECORD_CODE, RECORD_ID and ID.
Values numbered(const Values& values)
{
    // Values the caller gave are left alone; only the missing ones are filled in.
    Values all = values;
    if (!all.count(QStringLiteral("RECORD_CODE")))
        all[QStringLiteral("RECORD_CODE")] = 1;
    if (!all.count(QStringLiteral("RECORD_ID")))
        all[QStringLiteral("RECORD_ID")] = nextNumber();
    // Must come after RECORD_ID is settled, for the ID is its digits padded to eight places: 70001
    // becomes "00070001", and a given 5 becomes "00000005". A longer number is kept whole.
    if (!all.count(QStringLiteral("ID")))
        all[QStringLiteral("ID")] = all[QStringLiteral("RECORD_ID")].toString().rightJustified(8, u'0');
    return all;
}

// The numbering is added to the caller's side, so its RECORD_CODE, RECORD_ID and ID would win over
// the same columns in the defaults.
int masterRow(TestDatabase& db, const QString& table, const Values& defaults, const Values& values)
{
    return insertRow(db, table, defaults, numbered(values));
}

// Runs the UPDATE of the values over the rows `where` names (none: every
// row) in a transaction of its own; a set-up that reaches no row, or more
// than one, fails the test.
void runUpdate(TestDatabase& db, const QString& table, const Values& values, const QString& where,
               const QVariant& key = {})
{
    // Columns take P0, P1 and so on in the order of the values, and the binding loop below repeats
    // that order. The row's key has the separate name KEY, so it cannot meet one of them.
    QStringList sets;
    for (const auto& [k, v] : values)
        sets << QStringLiteral("%1 = :P%2").arg(k).arg(sets.size());
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(u','));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // This does not join a living Batch. Firebird shows no transaction the uncommitted rows of
    // another, so a row inserted through a Batch can be updated only after that Batch has ended.
    platform::db::Transaction tr(db.connection());
    platform::db::Query q(tr, sql);
    int i = 0;
    for (const auto& [k, v] : values)
        q.bind(QStringLiteral("P%1").arg(i++), v);
    // A valid key needs a `where` that holds :KEY; without a key nothing is bound beyond the new
    // values.
    if (key.isValid())
        q.bind(QStringLiteral("KEY"), key);
    // The check reports the failure but does not stop: the commit below still runs and the test
    // goes on with whatever was changed.
    EXPECT_EQ(q.execute(), 1) << sql.toStdString() << " " << key.toString().toStdString();
    tr.commit();
}

}  // namespace

// Answers the new row's RECORD_NO, so the table must have that column. Nothing is numbered here:
// RECORD_ID and ID are written only if the caller or the defaults hold them.
int insertRow(TestDatabase& db, const QString& table, const Values& defaults, const Values& values)
{
    return runInsert(db, table, merged(defaults, values), true);
}

// For rows whose key nobody needs: there is no RETURNING, so the table may lack RECORD_NO. The
// values go in as given, without defaults.
void writeRow(TestDatabase& db, const QString& table, const Values& values)
{
    runInsert(db, table, values, false);
}

// Asks the database's own catalogue which columns must have a value and invents one for those the
// caller left out. `values` is a copy, so the additions stay in here. The table's name has to be
// spelled as the catalogue stores it, in capitals for an ordinary table; otherwise no column is
// found and none is filled.
int filledRow(TestDatabase& db, const QString& table, Values values)
{
    static int counter = 1000;
    platform::db::Transaction tr(db.connection());
    // A column can be NOT NULL, or have a default, by itself or through its domain, so both places
    // are asked. Columns with a default are left out because the database fills them.
    platform::db::Query cols(tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME) AS NAME, f.RDB$FIELD_TYPE AS T, f.RDB$CHARACTER_LENGTH AS L "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = :T AND (rf.RDB$NULL_FLAG = 1 OR f.RDB$NULL_FLAG = 1) "
        "AND rf.RDB$DEFAULT_SOURCE IS NULL AND f.RDB$DEFAULT_SOURCE IS NULL"));
    cols.bind(QStringLiteral("T"), table);
    // One number for the whole row, the first being 1001. It goes into RECORD_ID and the text
    // columns, so rows made one after another differ there.
    const int n = ++counter;
    for (cols.exec(); !cols.eof(); cols.next()) {
        // RECORD_NO and RECORD_DATETIME are passed over even when they are NOT NULL, so the
        // database has to supply them; the insert at the end reads RECORD_NO back.
        const QString name = cols.asString(QStringLiteral("NAME"));
        if (values.count(name) || name == QLatin1String("RECORD_NO") || name == QLatin1String("RECORD_DATETIME"))
            continue;
        const int type = cols.value(QStringLiteral("T")).toInt();
        // Types 37 and 14 are Firebird's VARCHAR and CHAR. The last digits are kept, since they
        // are the ones that change: 1001 gives "01" in a column of two characters and "1001" in
        // one of ten. In the short column 1101 would give "01" again. The type is looked at before
        // the name, so a textual RECORD_ID is filled here and not by the branch for its name.
        if (type == 37 || type == 14)
            values[name] = QString::number(n).right(cols.value(QStringLiteral("L")).toInt());
        else if (type == 12)
            values[name] = QDate(2026, 1, 1);
        else if (type == 35)
            values[name] = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        else if (name == QLatin1String("RECORD_CODE"))
            values[name] = 1;
        else if (name == QLatin1String("RECORD_ID"))
            values[name] = n;
        else if (type == 10 || type == 27)
            values[name] = 0.0;
        else
            values[name] = 0;
    }
    // The catalogue's cursor and transaction are finished before the row goes in, which happens in
    // another transaction.
    cols.close();
    tr.commit();
    return runInsert(db, table, values, true);
}

int customer(TestDatabase& db, const Values& v)
{
    return masterRow(db, "MUSTERI",
                     {{"SUBE", "MERKEZ"}, {"ADI", ""}, {"SOYADI", ""}, {"UNVAN", ""}, {"GRUP1", ""}, {"ADRES", ""},
                      {"SEHIR", ""}, {"RISK", 0.0}, {"OZEL", 0}},
                     v);
}

int agent(TestDatabase& db, const Values& v)
{
    return masterRow(db, "KOMISYONCU",
                     {{"ADI", ""}, {"SOYADI", ""}, {"HALNO", 1}, {"SIRKETADI", ""}, {"GRUP", ""}, {"ADRES", ""},
                      {"SEHIR", ""}, {"SATISDURDUR", 0}},
                     v);
}

int firm(TestDatabase& db, const Values& v)
{
    return masterRow(db, "FIRMA", {{"ADI", ""}, {"ADRES", ""}, {"SEHIR", ""}}, v);
}

int account(TestDatabase& db, const Values& v)
{
    return masterRow(db, "CARI", {{"ADI", ""}, {"REFERANSRECORDNO", 0}}, v);
}

// An account in CARI that belongs to another record, tied to it by its kind's code and the owner's
// RECORD_NO.
int ownedAccount(TestDatabase& db, data::CariKind kind, int owner, const QString& adi)
{
    // A counter apart from nextNumber. The first account gets RECORD_ID -500001; being negative,
    // it cannot meet the positive numbers nextNumber gives. RECORD_ID and ID are both passed on,
    // so numbered adds neither.
    static int n = 500000;
    ++n;
    return account(db, {{"RECORD_CODE", data::code(kind)}, {"REFERANSRECORDNO", owner}, {"ADI", adi},
                        {"RECORD_ID", -n}, {"ID", data::cariIdFor(kind, n)}});
}

int ownedAccounts(TestDatabase& db, data::CariKind kind, int owner)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE RECORD_CODE = %1 AND REFERANSRECORDNO = %2")
                         .arg(data::code(kind))
                         .arg(owner))
        .toInt();
}

int bank(TestDatabase& db, const Values& v)
{
    return masterRow(db, "BANKA", {{"ADI", ""}, {"SUBEADI", ""}, {"SUBEKODU", ""}, {"HESAPNO", ""}}, v);
}

int warehouse(TestDatabase& db, const Values& v)
{
    return masterRow(db, "DEPO", {{"ADI", ""}}, v);
}

int goods(TestDatabase& db, const Values& v)
{
    // Numbered before the insert because the default name and barcode are made from the ID: an
    // item given nothing becomes "MAL 00070001" with barcode "00070001". numbered always leaves an
    // ID, so the lookup below finds one.
    const Values all = numbered(v);
    const QString id = all.at(QStringLiteral("ID")).toString();
    return insertRow(db, "MAL",
                     {{"ADI", QStringLiteral("MAL %1").arg(id)}, {"BARKOD", id}, {"BIRIM", "KUTU"},
                      {"FIRMARECORDNO", 0}, {"GRUP1", "ILAC"}, {"KDVORANI", 18.0}, {"VADEFARKIORANI", 0.0},
                      {"KARORANI", 0.0}, {"KRITIKSEVIYE", 0.0}, {"SATISFIYATI1", 0.0}, {"SATISFIYATI2", 0.0},
                      {"SATISFIYATI3", 0.0}, {"SATISFIYATI4", 0.0}, {"MALIYETTIPI", 1}, {"DEVIRMIKTARI", 0.0},
                      {"DEVIRMALIYETI", 0.0}, {"DEVIRMIKTARIFATURASIZ", 0.0}, {"DEVIRMALIYETIFATURASIZ", 0.0}},
                     all);
}

int subAccount(TestDatabase& db, const Values& v)
{
    return insertRow(db, "EKHESAP",
                     {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", 0}, {"KOMISYONCURECORDNO", 0},
                      {"DANISMANRECORDNO", 0}, {"ORTAK", ""}, {"GRUP1", "DOMATES"}, {"GRUP2", "2026"},
                      {"SATISFIYATSEVIYESI", 1}, {"BORCDEGERLENDIRMETIPI", 1}},
                     v);
}

int adviser(TestDatabase& db, const Values& v)
{
    return insertRow(db, "DANISMAN", {{"RECORD_CODE", 1}, {"DANISMAN_ADI", ""}, {"DANISMAN_IS_ADI", ""}}, v);
}

int pest(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ZARARLI", {{"RECORD_CODE", 1}, {"MALRECORDNO", 0}, {"ADI", ""}}, v);
}

void placeName(TestDatabase& db, const QString& table, const QString& adi)
{
    writeRow(db, table, {{"ADI", adi}});
}

void unit(TestDatabase& db, const QString& adi)
{
    writeRow(db, "MALBIRIMLER", {{"ADI", adi}});
}

void licence(TestDatabase& db, const Values& v)
{
    writeRow(db, "MAL_RUHSAT", v);
}

int supplierPayment(TestDatabase& db, const Values& v)
{
    return insertRow(db, "FIRMAODEME",
                     {{"RECORD_CODE", 1}, {"FIRMARECORDNO", 0}, {"FIRMACARIRECORDNO", 0}, {"CARIISLEMRECORDNO", 0},
                      {"REFERANSRECORDNO", 0}, {"MEBLAG", 0.0}, {"DAGITILANMEBLAG", 0.0}},
                     v);
}

void settings(TestDatabase& db, const Values& v)
{
    // No condition is given, so the update reaches the whole table, and runUpdate's check passes
    // only if ZELPAPPOPTIONS holds exactly one row.
    runUpdate(db, "ZELPAPPOPTIONS", v, {});
}

int groupName(TestDatabase& db, const QString& table, int recordId, const QString& adi)
{
    return insertRow(db, table, {{"RECORD_CODE", 1}}, {{"RECORD_ID", recordId}, {"ADI", adi}});
}

int saleSlip(TestDatabase& db, const Values& v)
{
    return insertRow(db, "SATISFIS",
                     {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0}, {"KOMISYONCURECORDNO", 0},
                      {"FISTARIHI", kDay}, {"INSERTDATE", kDay}, {"USERADI", "TEST"}},
                     v);
}

int saleLine(TestDatabase& db, const Values& v)
{
    // TOPLAM is not worked out from the other columns: ADET 3 with FIYAT 2 still leaves TOPLAM 0,
    // so a test that needs the sum gives it as well. The same holds for the invoice and purchase
    // lines below.
    return insertRow(db, "SATISKALEM",
                     {{"RECORD_CODE", 1}, {"SATISFISRECORDNO", 0}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0},
                      {"KOMISYONCURECORDNO", 0}, {"MALRECORDNO", 0}, {"DEPORECORDNO", 1}, {"ISLEMTARIHI", kDay},
                      {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"TOPLAM", 0.0},
                      {"ESKIFIYAT", 0.0}, {"ILKSATISFIYATI", 0.0}, {"IADEMIKTARI", 0.0},
                      {"FATURALANMISMALMIKTARI", 0.0}, {"VADEFARKITOPLAMI", 0.0}, {"TAHSILATTOPLAMI", 0.0},
                      {"SARZNUMARASI", "."}, {"ZARARLI", "."}},
                     v);
}

int returnSlip(TestDatabase& db, const Values& v)
{
    return insertRow(db, "IADEFIS",
                     {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0}, {"FISTARIHI", kDay},
                      {"INSERTDATE", kDay}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int returnLine(TestDatabase& db, const Values& v)
{
    return insertRow(db, "IADEKALEM",
                     {{"RECORD_CODE", 1}, {"IADEFISRECORDNO", 0}, {"SATISKALEMRECORDNO", 0}, {"MUSTERIRECORDNO", 0},
                      {"EKHESAPRECORDNO", 0}, {"MALRECORDNO", 0}, {"DEPORECORDNO", 1}, {"ISLEMTARIHI", kDay},
                      {"ADET", 1.0}, {"FIYAT", 0.0}, {"TUTAR", 0.0}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int collection(TestDatabase& db, const Values& v)
{
    return insertRow(db, "EKHESAPTAHSILAT",
                     {{"RECORD_CODE", 3}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0}, {"KOMISYONCURECORDNO", 0},
                      {"FISTARIHI", kDay}, {"INSERTDATE", kDay}, {"MEBLAG", 0.0}, {"ISKONTO", 0.0},
                      {"TAHSILATTURU", 1}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int collectionShare(TestDatabase& db, const Values& v)
{
    // Writes the share alone. What the sale line counts as collected is its own TAHSILATTOPLAMI,
    // which the caller sets separately, as cashSale does.
    return insertRow(db, "TAHSILATKALEM",
                     {{"RECORD_CODE", 3}, {"TAHSILATRECORDNO", 0}, {"SATISKALEMRECORDNO", 0},
                      {"TAHSILATTARIHI", kDay}, {"MEBLAG", 0.0}},
                     v);
}

int agentCollection(TestDatabase& db, const Values& v)
{
    return insertRow(db, "KOMISYONCUTAHSILAT",
                     {{"RECORD_CODE", 3}, {"KOMISYONCURECORDNO", 0}, {"FISTARIHI", kDay}, {"INSERTDATE", kDay},
                      {"MEBLAG", 0.0}, {"ISKONTO", 0.0}, {"TAHSILATTURU", 1}, {"SUBE", "MERKEZ"},
                      {"USERADI", "TEST"}, {"SEZONSONUMEBLAG", 0.0}},
                     v);
}

int paper(TestDatabase& db, const Values& v)
{
    return insertRow(db, "CEKSENET",
                     {{"RECORD_CODE", 3}, {"TAHSILATRECORDNO", 0}, {"REFERANS1RECORDNO", 0},
                      {"REFERANS2RECORDNO", 0}, {"MEBLAG", 0.0}, {"ODENENMEBLAG", 0.0}, {"VADESI", kDay},
                      {"DURUMU", 1}},
                     v);
}

int givenPaper(TestDatabase& db, const Values& v)
{
    return insertRow(db, "VERILENCEKSENET",
                     {{"RECORD_CODE", 1}, {"FIRMARECORDNO", 0}, {"BANKARECORDNO", 0}, {"EVRAKNO", 1},
                      {"DURUMU", 1}, {"ISLEMTARIHI", kDay}, {"VADETARIHI", kDay}, {"MEBLAG", 0.0},
                      {"ODENENMEBLAG", 0.0}, {"USERADI", "TEST"}},
                     v);
}

int movement(TestDatabase& db, const Values& v)
{
    // Both accounts default to 0. In booksState the amount is added to the BORCLUCARIRECORDNO
    // account and taken from the ALACAKLICARIRECORDNO one, so a side left out is counted under
    // account 0.
    return insertRow(db, "CARIISLEM",
                     {{"RECORD_CODE", 1}, {"BORCLUCARIRECORDNO", 0}, {"ALACAKLICARIRECORDNO", 0},
                      {"REFERANS1RECORDNO", 0}, {"REFERANS2RECORDNO", 0}, {"MEBLAG", 0.0}, {"ISLEMTARIHI", kDay},
                      {"INSERTDATE", kDay}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int invoice(TestDatabase& db, const Values& v)
{
    // The default serial number is drawn before the values are merged, so a number is used up even
    // when the caller gives FATURASERINO.
    return insertRow(db, "SATISFATURA",
                     {{"RECORD_CODE", 1}, {"FATURASERINO", nextNumber()}, {"FATURATARIHI", kDay},
                      {"INSERTDATE", kDay}, {"MUSTERIRECORDNO", 0}, {"MUSTERIADI", ""}, {"MUSTERIBABAADI", ""},
                      {"MUSTERICIFTCIBELGENO", ""}, {"MUSTERIADRESI", ""}, {"MUSTERIILCE", ""},
                      {"MUSTERISEHIR", ""}, {"MUSTERIVERGIDAIRESI", ""}, {"MUSTERIVERGINO", ""}, {"TOPLAM", 0.0},
                      {"ISKONTOTOPLAM", 0.0}, {"TOPLAMKDV", 0.0}, {"GENELTOPLAM", 0.0}, {"YUVARLAMA", 0},
                      {"USERADI", "TEST"}},
                     v);
}

int invoiceLine(TestDatabase& db, const Values& v)
{
    return insertRow(db, "SATISFATURAKALEM",
                     {{"RECORD_CODE", 1}, {"SATISFATURARECORDNO", 0}, {"MUSTERIRECORDNO", 0}, {"MALRECORDNO", 0},
                      {"FATURATARIHI", kDay}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"ISKONTO1", 0.0}, {"ISKONTO2", 0.0},
                      {"KDVORANI", 0.0}, {"TOPLAM", 0.0}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int purchaseInvoice(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISFATURA",
                     {{"RECORD_CODE", 1}, {"FATURANO", 1}, {"FATURATARIHI", kDay}, {"FIRMARECORDNO", 0},
                      {"TOPLAM", 0.0}, {"ISKONTO", 0.0}, {"KDV", 0.0}, {"GENELTOPLAM", 0.0}, {"ODENEN", 0.0},
                      {"MASRAF1ADI", ""}, {"MASRAF2ADI", ""}, {"MASRAF1MEBLAG", 0.0}, {"MASRAF2MEBLAG", 0.0},
                      {"MASRAF1KDV", 0.0}, {"MASRAF2KDV", 0.0}, {"YUVARLAMA", 0}, {"INSERTDATE", kDay},
                      {"USERADI", "TEST"}},
                     v);
}

int purchaseLine(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISKALEM",
                     {{"RECORD_CODE", 1}, {"ALISFATURARECORDNO", 0}, {"FIRMARECORDNO", 0}, {"MALRECORDNO", 0},
                      {"DEPORECORDNO", 1}, {"FATURATARIHI", kDay}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"ISKONTO1", 0.0},
                      {"ISKONTO2", 0.0}, {"ISKONTO3", 0.0}, {"NETFIYAT", 0.0}, {"KDVORANI", 0.0}, {"TOPLAM", 0.0},
                      {"IMALTARIHI", kDay}, {"SONKULLANMATARIHI", kDay}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int purchaseDraw(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISSATISKALEM",
                     {{"RECORD_CODE", 3}, {"SATISKALEMRECORDNO", 0}, {"ALISKALEMRECORDNO", 0}, {"MALRECORDNO", 0},
                      {"ADET", 0.0}, {"FATURATARIHI", kDay}, {"IMALTARIHI", kDay}, {"SONKULLANMATARIHI", kDay},
                      {"ONAY", 1}, {"USERADI", "TEST"}},
                     v);
}

int goodsInvoice(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISGFATURA",
                     {{"RECORD_CODE", 1}, {"FATURANO", 1}, {"FATURATARIHI", kDay}, {"FIRMARECORDNO", 0},
                      {"TOPLAM", 0.0}, {"GENELTOPLAM", 0.0}, {"ODENEN", 0.0}, {"MASRAF1ADI", ""},
                      {"MASRAF2ADI", ""}, {"MASRAF1MEBLAG", 0.0}, {"MASRAF2MEBLAG", 0.0}, {"YUVARLAMA", 0},
                      {"INSERTDATE", kDay}, {"USERADI", "TEST"}},
                     v);
}

int goodsInvoiceLine(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISGKALEM",
                     {{"RECORD_CODE", 1}, {"ALISGFATURARECORDNO", 0}, {"FIRMARECORDNO", 0}, {"MALRECORDNO", 0},
                      {"DEPORECORDNO", 1}, {"FATURATARIHI", kDay}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"TOPLAM", 0.0},
                      {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int supplierReturn(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISIADE",
                     {{"RECORD_CODE", 1}, {"EVRAKNO", 1}, {"FIRMARECORDNO", 0}, {"FIRMACARIRECORDNO", 0},
                      {"ISLEMTARIHI", kDay}, {"INSERTDATE", kDay}, {"TOPLAM", 0.0}, {"USERADI", "TEST"}},
                     v);
}

int supplierReturnLine(TestDatabase& db, const Values& v)
{
    return insertRow(db, "ALISIADEKALEM",
                     {{"RECORD_CODE", 1}, {"ALISIADERECORDNO", 0}, {"FIRMARECORDNO", 0}, {"FIRMACARIRECORDNO", 0},
                      {"MALRECORDNO", 0}, {"ISLEMTARIHI", kDay}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"TOPLAM", 0.0},
                      {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}},
                     v);
}

int transferSlip(TestDatabase& db, const Values& v)
{
    return insertRow(db, "DEPOFIS",
                     {{"RECORD_CODE", 1}, {"FISNO", 0}, {"FISTARIHI", kDay}, {"CIKANDEPORECORDNO", 0},
                      {"GIRENDEPORECORDNO", 0}, {"INSERTDATE", kDay}, {"USERADI", "TEST"}},
                     v);
}

int stockMovement(TestDatabase& db, const Values& v)
{
    // GIRISCIKIS 1 counts as stock coming in when booksState adds up the quantities, and other
    // values as going out. ADET defaults to 0, so a movement changes no stock until a quantity is
    // given.
    return insertRow(db, "DEPOISLEM",
                     {{"RECORD_CODE", 1}, {"MALRECORDNO", 0}, {"DEPORECORDNO", 1}, {"GIRISCIKIS", 1}, {"ADET", 0.0},
                      {"ISLEMTARIHI", kDay}, {"REFERANSRECORDNO", 0}},
                     v);
}

void set(TestDatabase& db, const QString& table, int recordNo, const Values& values)
{
    // The row must exist already: a RECORD_NO that matches nothing fails the test through
    // runUpdate's count.
    runUpdate(db, table, values, QStringLiteral("RECORD_NO = :KEY"), recordNo);
}

void cashBuyer(TestDatabase& db, int slip, const QString& adi, const QVariant& adres)
{
    // An address that is an invalid QVariant leaves the column out of the INSERT altogether; an
    // empty string is valid and is written.
    Values v{{"PESIN_SATISFIS_NO", slip}, {"PESIN_ADI", adi}};
    if (adres.isValid())
        v["PESIN_ADRES"] = adres;
    writeRow(db, "PESIN", v);
}

void cardCollection(TestDatabase& db, const Values& v)
{
    writeRow(db, "POST_TAHSILAT", merged({{"RECORD_CODE", 1}}, v));
}

// Writes a complete cash sale: slip, collection, the record of how it was paid, buyer, then the
// lines with their shares of the collection. Outside a Batch these are separate commits.
CashSaleRows cashSale(TestDatabase& db, const CashSaleInput& sale)
{
    // Lines are rounded one by one before they are added, in the same way as TOPLAM is below, so
    // the collection's amount agrees with the sum of the lines.
    double total = 0;
    for (const auto& l : sale.lines)
        total += platform::text::roundCents(l.adet * l.fiyat);
    // A negative amount means that everything was collected; 0 is a real amount. With a total of
    // 100 and 95 collected, the collection holds MEBLAG 100 and ISKONTO 5, and the payment record
    // below holds 95.
    const double collected = sale.collected < 0 ? total : sale.collected;
    const QDate today = QDate::currentDate();
    CashSaleRows r;
    r.slip = saleSlip(db, {{"INSERTDATE", today}, {"USERADI", "KASİYER"}, {"FISVADESI", QDate(1899, 12, 30)},
                           {"FISTARIHI", sale.date}, {"DEVIRKODU", 0}, {"URUN", "DOMATES"}, {"TARLA_TUR", 1},
                           {"ALAN", 2.5}, {"ACIKLAMA", "Peşin açıklama"}});
    // Kinds 2 and 3 are paid with a paper, which falls due 30 days after the sale. Its number, due
    // date and debtor are repeated on the collection; the bank is filled for kind 2 only.
    const bool onPaper = sale.kind == 2 || sale.kind == 3;
    r.tahsilat = collection(
        db, {{"INSERTDATE", today}, {"USERADI", "KASİYER"}, {"DEVIRKODU", 0}, {"KASACARIRECORDNO", sale.kind == 1 ? 1 : 0},
             {"TAHSILATTURU", sale.kind}, {"FISTARIHI", sale.date}, {"MEBLAG", total}, {"ISKONTO", total - collected},
             {"DAGITILANMEBLAG", total}, {"ACIKLAMA", "Peşin Satış Tahsilatı "},
             {"EVRAK", onPaper ? QVariant("EV-42") : QVariant()},
             {"FISVADESI", onPaper ? QVariant(sale.date.addDays(30)) : QVariant()},
             {"BANKA", sale.kind == 2 ? QVariant("Ziraat") : QVariant()},
             {"BORCLU", onPaper ? QVariant("Mehmet Borçlu") : QVariant()}});
    // The kind picks the one payment record: 1 a movement on account 1, 2 or 3 a paper with
    // RECORD_CODE 3 or 5, and 5 a card collection. Another kind writes none, though the collection
    // itself is still there. They all carry the collection's RECORD_NO, so it has to be inserted
    // first.
    if (sale.kind == 1)
        movement(db, {{"RECORD_CODE", 3}, {"INSERTDATE", today}, {"USERADI", "KASİYER"}, {"BORCLUCARIRECORDNO", 1},
                      {"REFERANS1RECORDNO", r.tahsilat}, {"ISLEMTARIHI", sale.date}, {"MEBLAG", collected},
                      {"ACIKLAMA", "Peşin Satış İşlemi"}, {"DEVIRKODU", 0}});
    else if (onPaper)
        paper(db, {{"RECORD_CODE", sale.kind == 2 ? 3 : 5}, {"TAHSILATRECORDNO", r.tahsilat},
                   {"VADESI", sale.date.addDays(30)}, {"MEBLAG", collected}, {"EVRAK", "EV-42"},
                   {"BANKA", sale.kind == 2 ? QVariant("Ziraat") : QVariant()}, {"BORCLU", "Mehmet Borçlu"},
                   {"ACIKLAMA", "Peşin Satış İşlemi"}, {"DEVIRKODU", 0}});
    else if (sale.kind == 5)
        cardCollection(db, {{"ISLEM_TARIH", sale.date}, {"VADE_TARIHI", sale.date.addDays(30)}, {"BANKA_ID", 7},
                            {"TAHSILAT_ID", r.tahsilat}, {"MUSTERI_ID", 0}, {"MEBLAG", collected}});
    cashBuyer(db, r.slip, sale.adi, sale.adres);
    for (const auto& l : sale.lines) {
        const double t = platform::text::roundCents(l.adet * l.fiyat);
        // The line goes in already fully collected, TAHSILATTOPLAMI being equal to TOPLAM, so it
        // adds nothing to the open amount in booksState.
        const int line = saleLine(db, {{"USERADI", "KASİYER"}, {"SATISFISRECORDNO", r.slip}, {"ISLEMTARIHI", sale.date},
                                       {"VADETARIHI", QDate(1899, 12, 30)}, {"PESIN", 1}, {"MALRECORDNO", l.mal},
                                       {"ADET", l.adet}, {"FIYAT", l.fiyat}, {"TOPLAM", t}, {"ESKIFIYAT", l.fiyat},
                                       {"ILKSATISFIYATI", l.fiyat}, {"TAHSILATTOPLAMI", t}, {"SARZNUMARASI", "B-1"},
                                       {"GONDERMENUMARASI", 0}});
        collectionShare(db, {{"TAHSILATRECORDNO", r.tahsilat}, {"SATISKALEMRECORDNO", line},
                             {"TAHSILATTARIHI", sale.date}, {"MEBLAG", l.adet * l.fiyat}, {"VADEFARKI", 0},
                             {"DEVIRKODU", 0}});
        // Kept in the order of sale.lines, so a test can match the keys to its input by position.
        r.lines.push_back(line);
    }
    return r;
}

void user(TestDatabase& db, const QString& adi, const data::PackedRights& rights, const Values& v)
{
    // Position c in `rights` belongs to the column rightColumnName(c) names. `v` is laid over
    // last, so it can replace a single right as well as the password.
    Values all{{"ADI", adi}, {"PSSWRD", ""}};
    for (int c = 0; c < data::kRightColumnCount; ++c)
        all[data::rightColumnName(c)] = rights[size_t(c)];
    writeRow(db, "ZELPUSERRIGHTS", merged(all, v));
}

data::PackedRights sameRights(int packed)
{
    data::PackedRights row;
    row.fill(packed);
    return row;
}

data::PackedRights writtenRights(int packed)
{
    // The columns named by rightlessColumns hold 1 whatever was asked for: with 15 they stay at 1
    // while the others hold 15.
    data::PackedRights row = sameRights(packed);
    for (int c : data::rightlessColumns())
        row[size_t(c)] = 1;
    return row;
}

void dealer(TestDatabase& db, const Values& v)
{
    writeRow(db, "BAYI_BILGILERI", v);
}

// While it lives, inserts into this database share one transaction. Another transaction, such as
// the one runUpdate opens, does not see those rows until it ends.
Batch::Batch(TestDatabase& db)
    : m_tr(std::make_unique<platform::db::Transaction>(db.connection()))
{
    batchDb = &db;
    batchTr = m_tr.get();
}

Batch::~Batch()
{
    // The pointers are cleared before the commit, so no later insert can pick up a finished
    // transaction. The commit also happens when a failed assertion leaves the test early; a Batch
    // has no way to drop its rows.
    batchDb = nullptr;
    batchTr = nullptr;
    m_tr->commit();
}

// Sums up the books as a map from a name to a text, so that two states taken before and after an
// action can be compared and the differing entry tells where they part. The reads share one
// transaction.
BooksState booksState(TestDatabase& db)
{
    platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
    BooksState state;
    std::vector<std::pair<QString, bool>> tables;
    {
        // STAMPED counts the table's RECORD_DATETIME columns, 1 or 0, because a query that names
        // the column would fail on a table without it. Views and system tables are left out.
        platform::db::Query q(tr, QStringLiteral(
            "SELECT TRIM(R.RDB$RELATION_NAME) AS T, (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F WHERE "
            "F.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND F.RDB$FIELD_NAME = 'RECORD_DATETIME') AS STAMPED "
            "FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL ORDER BY 1"));
        for (q.exec(); !q.eof(); q.next())
            tables.emplace_back(q.asString(QStringLiteral("T")), q.asInt(QStringLiteral("STAMPED")) > 0);
    }
    const auto read = [&](const QString& name, const QString& sql) {
        platform::db::Query q(tr, sql);
        state[name] = q.scalar().toString();
    };
    // A stamped table gives its row count and its latest stamp, so a newer stamp shows even if the
    // count is unchanged. COALESCE is needed for an empty table: MAX is NULL there, and joining
    // NULL would make the whole text NULL and lose the count 0.
    for (const auto& [table, stamped] : tables)
        read(table, QStringLiteral("SELECT COUNT(*)%1 FROM \"%2\"")
                        .arg(stamped ? QStringLiteral(" || ' ' || COALESCE(MAX(RECORD_DATETIME), '')") : QString(),
                             table));
    // The balance of each account: a movement of 100 with debtor 5 and creditor 7 adds 100 to
    // account 5 and takes 100 from account 7. The inner ORDER BY here and in the lists below keeps
    // equal books giving equal text.
    read(QStringLiteral("accounts"), QStringLiteral(
        "SELECT LIST(A || '=' || S, ' ') FROM (SELECT A, SUM(M) AS S FROM (SELECT BORCLUCARIRECORDNO AS A, MEBLAG AS M "
        "FROM CARIISLEM UNION ALL SELECT ALACAKLICARIRECORDNO, -MEBLAG FROM CARIISLEM) GROUP BY A ORDER BY A)"));
    // Stock per item and warehouse: 10 in and 4 out of item 12 in warehouse 1 leave 6 under
    // "12/1".
    read(QStringLiteral("stock"), QStringLiteral(
        "SELECT LIST(K || '=' || S, ' ') FROM (SELECT MALRECORDNO || '/' || DEPORECORDNO AS K, "
        "SUM(IIF(GIRISCIKIS = 1, ADET, -ADET)) AS S FROM DEPOISLEM GROUP BY 1 ORDER BY 1)"));
    // Open amount and quantity per sub-account: a line with TOPLAM 50, TAHSILATTOPLAMI 20 and ADET
    // 3 counts as 30 open and 3 pieces.
    read(QStringLiteral("sale lines"), QStringLiteral(
        "SELECT LIST(E || '=' || S || '/' || Q, ' ') FROM (SELECT EKHESAPRECORDNO AS E, SUM(TOPLAM - TAHSILATTOPLAMI) "
        "AS S, SUM(ADET) AS Q FROM SATISKALEM GROUP BY 1 ORDER BY 1)"));
    read(QStringLiteral("supplier payments"), QStringLiteral(
        "SELECT LIST(F || '=' || S, ' ') FROM (SELECT FIRMARECORDNO AS F, SUM(MEBLAG) AS S FROM FIRMAODEME "
        "GROUP BY 1 ORDER BY 1)"));
    // Papers are listed one by one with state and paid amount, not summed, so a payment moved from
    // one paper to another still shows.
    read(QStringLiteral("papers"), QStringLiteral(
        "SELECT LIST(RECORD_NO || ':' || DURUMU || '/' || ODENENMEBLAG, ' ') FROM (SELECT * FROM CEKSENET "
        "ORDER BY RECORD_NO)"));
    return state;
}

}  // namespace books
