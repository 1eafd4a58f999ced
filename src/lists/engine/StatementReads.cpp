/*
 * Reads what the account statement, the account group totals, the collection lists and the
 * warehouse slip list show, and turns a balance into text. A statement is put together from
 * readAccountHeader, readCarryover for the movements before a date and readStatementLines for the
 * rows of a range. The group reads share accountSums, whose date markers bindRange fills, and the
 * collection reads share collectionsSql, whose :ILK and :SON markers readCollections fills. Any
 * other marker in a collection statement must be bound before readCollections, which runs the
 * query.
 */
#include "lists/engine/StatementReads.h"

#include "data/SqlNames.h"
#include "data/UndoneMovements.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lists {

using platform::db::Query;

namespace statementreads {

// An invalid date becomes a null QVariant, bound as SQL NULL; accountSums takes a NULL start as no
// date limit.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A column name cannot be a bound parameter, so it is written into the SQL. Every number other
// than 2 falls to GRUP1, so no other name can get there.
QString groupColumn(int group) { return group == 2 ? QStringLiteral("GRUP2") : QStringLiteral("GRUP1"); }

// The sums of the movements debiting / crediting the account Cr, carried-over
// movements left out, with the range when :ILK is given.
QString accountSums()
{
    // A NULL DEVIRKODU counts as Normal; without the inner Coalesce the <> test would be unknown
    // and the movement lost. The outer Coalesce turns the NULL of an empty Sum into 0. The Cast
    // gives the marker a type, which Is Null alone would not. ILK and ILK3 only switch the range
    // on; ILK2 and ILK4 are its lower bounds. The text ends without a comma, so it must come last
    // in a select list, and it needs CARI under the alias Cr.
    return QStringLiteral(
               "  Coalesce((Select Sum(CI.MEBLAG) From CARIISLEM CI Where CI.BORCLUCARIRECORDNO = Cr.RECORD_NO\n"
               "    And Coalesce(CI.DEVIRKODU, %1) <> %2 And (Cast(:ILK As Date) Is Null Or CI.ISLEMTARIHI Between :ILK2 "
               "And :SON)), 0) As BORC,\n"
               "  Coalesce((Select Sum(CI.MEBLAG) From CARIISLEM CI Where CI.ALACAKLICARIRECORDNO = Cr.RECORD_NO\n"
               "    And Coalesce(CI.DEVIRKODU, %1) <> %2 And (Cast(:ILK3 As Date) Is Null Or CI.ISLEMTARIHI Between :ILK4 "
               "And :SON2)), 0) As ALACAK\n")
        .arg(data::sql::code(data::DevirKodu::Normal), data::sql::code(data::DevirKodu::CarriedOver));
}

void bindRange(Query& q, const QDate& first, const QDate& last)
{
    // Without a valid first date the last one is dropped too, and the sums cover all dates. With a
    // first date the last must be valid as well, because Between with a NULL bound matches no row.
    const QVariant ilk = dateOrNull(first);
    const QVariant son = first.isValid() ? dateOrNull(last) : QVariant();
    for (const char* name : {"ILK", "ILK2", "ILK3", "ILK4"})
        q.bind(QString::fromLatin1(name), ilk);
    q.bind(QStringLiteral("SON"), son);
    q.bind(QStringLiteral("SON2"), son);
}

AccountGroupRow accountRow(const Query& q, const QString& prefix)
{
    // Expects a row with ADI, RECORD_NO and the two columns of accountSums. Tur 2 marks an
    // account's row; the group rows built in readAccountGroupTotals do not set it.
    AccountGroupRow r;
    r.GrupAdi = prefix + q.asString(QStringLiteral("ADI"));
    r.Borc = q.asDouble(QStringLiteral("BORC"));
    r.Alacak = q.asDouble(QStringLiteral("ALACAK"));
    r.Tur = 2;
    r.Rec = int(q.asInt(QStringLiteral("RECORD_NO")));
    return r;
}

const char* const kCollectionColumns =
    "T.RECORD_NO, T.TAHSILATTURU, T.FISTARIHI, T.FISVADESI, T.MEBLAG, T.ISKONTO, T.EVRAK, T.BANKA, T.ACIKLAMA";

// The collections of the sub-accounts (or of the agents) with the payer's
// name, under the conditions given, by date.
QString collectionsSql(bool agents, const QStringList& conditions)
{
    // The conditions may use T and MS for sub-accounts, or T and K for agents. The list must not
    // be empty, since Where is written in any case. RECORD_NO settles the order of collections of
    // the same date.
    const QString head =
        agents ? QStringLiteral("Select Cast(K.ADI || ' ' || K.SOYADI As VarChar(49)) As F_1, %1\n"
                                "From KOMISYONCUTAHSILAT T\n"
                                "Join KOMISYONCU K On K.RECORD_NO = T.KOMISYONCURECORDNO\n")
               : QStringLiteral("Select Cast(MS.ADI || ' ' || MS.SOYADI As VarChar(49)) As F_1, %1\n"
                                "From EKHESAPTAHSILAT T\n"
                                "Join MUSTERI MS On MS.RECORD_NO = T.MUSTERIRECORDNO\n");
    return head.arg(QLatin1String(kCollectionColumns)) + QStringLiteral("Where ") +
           conditions.join(QStringLiteral("\n  And ")) + QStringLiteral("\nOrder By T.FISTARIHI, T.RECORD_NO");
}

// Runs a statement of collectionsSql between the two dates (:ILK, :SON).
std::vector<CollectionEntry> readCollections(Query& q, const QDate& first, const QDate& last)
{
    // The dates are bound as they are; unlike bindRange, there is no open range here.
    q.bind(QStringLiteral("ILK"), first);
    q.bind(QStringLiteral("SON"), last);
    std::vector<CollectionEntry> out;
    for (q.exec(); !q.eof(); q.next()) {
        CollectionEntry c;
        c.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        c.TAHSILATTURU = int(q.asInt(QStringLiteral("TAHSILATTURU")));
        c.FISTARIHI = q.asDate(QStringLiteral("FISTARIHI"));
        // A collection without a due date leaves FISVADESI at its default value.
        if (!q.isNull(QStringLiteral("FISVADESI")))
            c.FISVADESI = q.asDate(QStringLiteral("FISVADESI"));
        c.adi = q.asString(QStringLiteral("F_1"));
        c.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
        c.ISKONTO = q.asDouble(QStringLiteral("ISKONTO"));
        c.EVRAK = q.asString(QStringLiteral("EVRAK"));
        c.BANKA = q.asString(QStringLiteral("BANKA"));
        c.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace statementreads

AccountHeader readAccountHeader(platform::db::ReadHandle reader, int cariRecordNo)
{
    Query q(reader, QStringLiteral("Select RECORD_ID, ID, ADI, REFERANSRECORDNO From CARI Where RECORD_NO = :REC"));
    q.bind(QStringLiteral("REC"), cariRecordNo);
    q.exec();
    AccountHeader h;
    // The found flag is set only after this test, so a caller can tell a missing account from one
    // with empty fields.
    if (q.eof())
        return h;
    h.found = true;
    h.RECORD_ID = int(q.asInt(QStringLiteral("RECORD_ID")));
    h.ID = q.asString(QStringLiteral("ID"));
    h.ADI = q.asString(QStringLiteral("ADI"));
    h.REFERANSRECORDNO = int(q.asInt(QStringLiteral("REFERANSRECORDNO")));
    return h;
}

// The comparison is strictly before the date, so a movement on the day itself belongs to the rows
// of a statement starting that day. The + 0 on RECORD_CODE keeps Firebird off an index on that
// column, in favour of the account and date ones.
Carryover readCarryover(platform::db::ReadHandle reader, int cariRecordNo, const QDate& before)
{
    // The same movements as the statement's rows and CARIBAKIYE (live kinds
    // only), so that the carry-over and the rows add up to the balance.
    // IX_CARIISLEM_BORCLU_TARIH and IX_CARIISLEM_ALACAKLI_TARIH.
    Query q(reader, QStringLiteral(
                        "Select\n"
                        "  (Select Coalesce(Sum(MEBLAG), 0) From CARIISLEM Where BORCLUCARIRECORDNO = :CARI\n"
                        "     And ISLEMTARIHI < :TARIH And RECORD_CODE + 0 > 0) As DEVIRBORC,\n"
                        "  (Select Coalesce(Sum(MEBLAG), 0) From CARIISLEM Where ALACAKLICARIRECORDNO = :CARI\n"
                        "     And ISLEMTARIHI < :TARIH And RECORD_CODE + 0 > 0) As DEVIRALACAK,\n"
                        "  (Select Max(ISLEMTARIHI) From CARIISLEM Where BORCLUCARIRECORDNO = :CARI\n"
                        "     And ISLEMTARIHI < :TARIH And RECORD_CODE + 0 > 0) As SONBORC,\n"
                        "  (Select Max(ISLEMTARIHI) From CARIISLEM Where ALACAKLICARIRECORDNO = :CARI\n"
                        "     And ISLEMTARIHI < :TARIH And RECORD_CODE + 0 > 0) As SONALACAK\n"
                        "From RDB$DATABASE"));
    q.bind(QStringLiteral("CARI"), cariRecordNo);
    q.bind(QStringLiteral("TARIH"), before);
    // RDB$DATABASE holds exactly one row, so the four subqueries come back as one row and no eof
    // test is needed.
    q.exec();
    Carryover c;
    c.borc = q.asDouble(QStringLiteral("DEVIRBORC"));
    c.alacak = q.asDouble(QStringLiteral("DEVIRALACAK"));
    const QDate a = q.isNull(QStringLiteral("SONBORC")) ? QDate() : q.asDate(QStringLiteral("SONBORC"));
    const QDate b = q.isNull(QStringLiteral("SONALACAK")) ? QDate() : q.asDate(QStringLiteral("SONALACAK"));
    // The later of the two dates, or the only one there is: debit 5 March and credit 12 March give
    // 12 March. With neither, a is invalid and the equally invalid b is returned.
    c.lastDate = !a.isValid() ? b : !b.isValid() ? a : std::max(a, b);
    return c;
}

// The kind test stands in the join condition, not in a Where, so a procedure row without a
// matching movement is kept. The counter-account is the side that is not this account: a movement
// debiting 7 and crediting 12, read for 7, names 12. HAREKET shows whether a movement was joined;
// without one the procedure's CARI_ADI stays even with counterNames set.
std::vector<StatementLine> readStatementLines(platform::db::ReadHandle reader, int cariRecordNo,
                                              const QDate& first, const QDate& last, bool counterNames)
{
    // One read: the procedure's rows with their movement and its
    // counter-account beside them.
    // The movement row of every kind (the lowest kind is the cash collection).
    Query q(reader, QStringLiteral(
                        "Select D.FIS_NO, D.TARIH, D.EVRAK_NO, D.CARI_ADI, D.ACIKLAM, D.BORC, D.ALACAK, D.REC_COD,\n"
                        "  CI.REFERANS1RECORDNO, CI.RECORD_NO As HAREKET, KR.ADI As KARSI_ADI,\n"
                        "  IIf(%2, 1, 0) As IPTAL\n"
                        "From CARIISLEMLER(:CARI, :ILK, :SON) D\n"
                        "Left Join CARIISLEM CI On CI.RECORD_NO = D.FIS_NO And CI.RECORD_CODE >= %1\n"
                        "Left Join CARI KR On KR.RECORD_NO = IIf(CI.BORCLUCARIRECORDNO = :CARI2,\n"
                        "  CI.ALACAKLICARIRECORDNO, CI.BORCLUCARIRECORDNO) And KR.RECORD_NO > 0\n"
                        "Order By D.TARIH, D.FIS_NO")
                        .arg(data::sql::code(data::CariIslemKind::CashCollection),
                             data::sql::movementFixed(QStringLiteral("CI"))));
    q.bind(QStringLiteral("CARI"), cariRecordNo);
    q.bind(QStringLiteral("CARI2"), cariRecordNo);
    q.bind(QStringLiteral("ILK"), statementreads::dateOrNull(first));
    q.bind(QStringLiteral("SON"), statementreads::dateOrNull(last));
    std::vector<StatementLine> lines;
    for (q.exec(); !q.eof(); q.next()) {
        StatementLine l;
        l.FIS_NO = int(q.asInt(QStringLiteral("FIS_NO")));
        l.TARIH = q.asDate(QStringLiteral("TARIH"));
        l.EVRAK_NO = q.asString(QStringLiteral("EVRAK_NO"));
        l.CARI_ADI = q.asString(QStringLiteral("CARI_ADI"));
        l.ACIKLAMA = q.asString(QStringLiteral("ACIKLAM"));
        l.BORC = q.asDouble(QStringLiteral("BORC"));
        l.ALACAK = q.asDouble(QStringLiteral("ALACAK"));
        l.REC_COD = int(q.asInt(QStringLiteral("REC_COD")));
        l.referans = int(q.asInt(QStringLiteral("REFERANS1RECORDNO")));
        const bool collection = l.REC_COD == int(data::CariIslemKind::CashCollection)
                             || l.REC_COD == int(data::CariIslemKind::AgentCashCollection);
        // The two cash collection kinds show the number they refer to: FIS_NO 900 with reference
        // 45 gives 45, with reference 0 it stays 900. Other kinds keep FIS_NO even when they have
        // a reference.
        l.slipNo = collection && l.referans > 0 ? l.referans : l.FIS_NO;
        // Undone movements stay in the list with their amounts as read; only the description gets
        // the mark in front.
        l.undone = q.asInt(QStringLiteral("IPTAL")) != 0;
        if (l.undone)
            l.ACIKLAMA = QStringLiteral("(") + data::kIptalEdilmis + QStringLiteral(") ") + l.ACIKLAMA;
        // From the desk cash-in on (not the sub-accounts' collections) the
        // row names the counter-account.
        if (counterNames && l.REC_COD >= int(data::CariIslemKind::CashIn) && !q.isNull(QStringLiteral("HAREKET")))
            l.CARI_ADI = q.asString(QStringLiteral("KARSI_ADI"));
        lines.push_back(std::move(l));
    }
    return lines;
}

QStringList readAccountGroupNames(platform::db::ReadHandle reader, int group)
{
    // This order also sets the order of the groups in readAccountGroupTotals.
    Query q(reader, (group == 2 ? QStringLiteral("Select ADI From CARIGRUP2 Order By ")
                                : QStringLiteral("Select ADI From CARIGRUP1 Order By "))
                        + data::sql::turkishOrder(QStringLiteral("ADI")));
    QStringList names;
    for (q.exec(); !q.eof(); q.next())
        names << q.asString(QStringLiteral("ADI"));
    return names;
}

ListStatement accountListStatement(const QString& grup1, const QString& grup2)
{
    ListStatement s(QStringLiteral("Select Cr.* From CARI Cr"));
    s.where(QStringLiteral("Cr.RECORD_CODE = ") + data::sql::code(data::CariKind::General));
    s.whereChosen(QStringLiteral("Cr.GRUP1"), QStringLiteral("GRUP1"), grup1);
    s.whereChosen(QStringLiteral("Cr.GRUP2"), QStringLiteral("GRUP2"), grup2);
    s.orderBy({{QStringLiteral("Cr.RECORD_ID")}});
    return s;
}

std::vector<AccountGroupRow> readAccountGroupTotals(platform::db::ReadHandle reader, int group, bool detail,
                                                    const QDate& first, const QDate& last)
{
    // Column, table and the names from readAccountGroupNames must belong to the same group, as
    // accounts and groups are matched by name below. All three take any number but 2 as group 1.
    const QString column = statementreads::groupColumn(group);
    const QString table = group == 2 ? QStringLiteral("CARIGRUP2") : QStringLiteral("CARIGRUP1");
    // Every account carrying a group value with its sums, by name, in one
    // read (NdxCariGrup1/2, the movement indexes per account); the group
    // rows add them up, each group's accounts in the order read.
    Query a(reader, QStringLiteral("Select Cr.RECORD_NO, Cr.ADI, Cr.%1 As GRUP,\n%2"
                                   "From CARI Cr\n"
                                   "Where Cr.%1 In (Select ADI From %3)\n"
                                   "Order By %4")
                        .arg(column, statementreads::accountSums(), table,
                             data::sql::turkishOrder(QStringLiteral("Cr.ADI"))));
    statementreads::bindRange(a, first, last);
    std::map<QString, std::vector<AccountGroupRow>> accounts;
    for (a.exec(); !a.eof(); a.next())
        accounts[a.asString(QStringLiteral("GRUP"))].push_back(statementreads::accountRow(a, QStringLiteral("+ ")));

    std::vector<AccountGroupRow> rows;
    // The groups come from their own table, so one without accounts still gets a row. Two accounts
    // with 100 debit and 40 credit, and 50 debit and 0 credit, make a group row with Sayi 2, Borc
    // 150 and Alacak 40.
    for (const QString& name : readAccountGroupNames(reader, group)) {
        AccountGroupRow g;
        g.GrupAdi = name;
        const auto found = accounts.find(name);
        if (found != accounts.end()) {
            g.Sayi = int(found->second.size());
            for (const AccountGroupRow& r : found->second) {
                g.Borc += r.Borc;
                g.Alacak += r.Alacak;
            }
        }
        // The row is copied here, so its sums must be complete by now. Its accounts follow
        // directly when detail is asked for.
        rows.push_back(g);
        if (detail && found != accounts.end())
            rows.insert(rows.end(), found->second.begin(), found->second.end());
    }
    return rows;
}

std::vector<AccountGroupRow> readAccountGroupDetail(platform::db::ReadHandle reader, int group,
                                                    const QString& value, const QDate& first, const QDate& last)
{
    // Takes the same sums and range as readAccountGroupTotals, so an account shows the same
    // figures in both.
    Query a(reader, QStringLiteral("Select Cr.RECORD_NO, Cr.ADI,\n%2"
                                   "From CARI Cr\n"
                                   "Where Cr.%1 = :GRUP\n"
                                   "Order By %3")
                        .arg(statementreads::groupColumn(group), statementreads::accountSums(),
                             data::sql::turkishOrder(QStringLiteral("Cr.ADI"))));
    statementreads::bindRange(a, first, last);
    a.bind(QStringLiteral("GRUP"), value);
    std::vector<AccountGroupRow> rows;
    for (a.exec(); !a.eof(); a.next())
        rows.push_back(statementreads::accountRow(a, QString()));
    return rows;
}

// Every kind except ThroughAgent is read, whatever its code, and carried-over collections are not
// filtered out. The agents' collections come from readBranchAgentCollections.
std::vector<CollectionEntry> readBranchSubAccountCollections(platform::db::ReadHandle reader, const QString& sube,
                                                             const QDate& first, const QDate& last)
{
    // NdxEkHesapTahsilatFisTarihi
    Query q(reader, statementreads::collectionsSql(
                        false, {QStringLiteral("T.TAHSILATTURU <> ") + data::sql::code(data::TahsilatTuru::ThroughAgent),
                                QStringLiteral("T.SUBE = :SUBE"), QStringLiteral("T.FISTARIHI Between :ILK And :SON")}));
    q.bind(QStringLiteral("SUBE"), sube);
    return statementreads::readCollections(q, first, last);
}

std::vector<CollectionEntry> readBranchAgentCollections(platform::db::ReadHandle reader, const QString& sube,
                                                        const QDate& first, const QDate& last)
{
    // NdxKomisyoncuTahsilatFisTarihi
    Query q(reader, statementreads::collectionsSql(
                        true, {QStringLiteral("T.SUBE = :SUBE"), QStringLiteral("T.FISTARIHI Between :ILK And :SON")}));
    q.bind(QStringLiteral("SUBE"), sube);
    return statementreads::readCollections(q, first, last);
}

std::vector<CollectionEntry> readMonthSubAccountCollections(platform::db::ReadHandle reader, const QDate& first,
                                                            const QDate& last, const QStringList& musteriGruplari)
{
    // Takes only kinds whose code is below ThroughAgent, where the branch list takes all but that
    // one. DEVIRKODU must be Normal, so carried-over collections are left out.
    QStringList conditions = {QStringLiteral("T.TAHSILATTURU < ") + data::sql::code(data::TahsilatTuru::ThroughAgent),
                              QStringLiteral("T.DEVIRKODU = ") + data::sql::code(data::DevirKodu::Normal), QStringLiteral("T.FISTARIHI Between :ILK And :SON")};
    std::vector<std::pair<QString, QString>> chosen;
    // The position picks the column: entry 0 is GRUP1, entry 2 is GRUP3, and entries past the
    // third are ignored. An entry that isHepsi accepts adds no condition but keeps its place, so a
    // value only in entry 1 gives MS.GRUP2 = :GRUP2. The values wait in chosen because the Query
    // can be built only once all conditions are known.
    for (int i = 0; i < musteriGruplari.size() && i < 3; ++i) {
        if (isHepsi(musteriGruplari[i]))
            continue;
        const QString name = QStringLiteral("GRUP%1").arg(i + 1);
        conditions << QStringLiteral("MS.%1 = :%1").arg(name);
        chosen.emplace_back(name, musteriGruplari[i]);
    }
    Query q(reader, statementreads::collectionsSql(false, conditions));
    for (const auto& [name, value] : chosen)
        q.bind(name, value);
    return statementreads::readCollections(q, first, last);
}

std::vector<CollectionEntry> readMonthAgentCollections(platform::db::ReadHandle reader, const QDate& first,
                                                       const QDate& last)
{
    // No customer group can narrow this one, as the agents' statement does not join MUSTERI.
    Query q(reader, statementreads::collectionsSql(
                        true, {QStringLiteral("T.DEVIRKODU = ") + data::sql::code(data::DevirKodu::Normal), QStringLiteral("T.FISTARIHI Between :ILK And :SON")}));
    return statementreads::readCollections(q, first, last);
}

// Gives one row per incoming movement of a transfer slip. Both warehouse names come from the slip,
// so the outgoing movements are not needed; the left joins keep a slip whose warehouse is not
// found.
std::vector<WarehouseSlipLine> readWarehouseSlipLines(platform::db::ReadHandle reader, const QDate& first,
                                                      const QDate& last)
{
    // NdxDepoFisTarih, then the slips' movements by NdxDepoIslemReferans.
    Query q(reader, QStringLiteral("Select DF.RECORD_NO, DF.FISNO, DF.FISTARIHI, ML.ADI, GD.ADI As GIREN,\n"
                                   "  CD.ADI As CIKAN, DI.ADET\n"
                                   "From DEPOFIS DF\n"
                                   "Join DEPOISLEM DI On DI.REFERANSRECORDNO = DF.RECORD_NO\n"
                                   "Join MAL ML On ML.RECORD_NO = DI.MALRECORDNO\n"
                                   "Left Join DEPO GD On GD.RECORD_NO = DF.GIRENDEPORECORDNO\n"
                                   "Left Join DEPO CD On CD.RECORD_NO = DF.CIKANDEPORECORDNO\n"
                                   "Where DI.RECORD_CODE = %1 And DI.GIRISCIKIS = %2\n"
                                   "  And DF.FISTARIHI Between :ILK And :SON\n"
                                   "Order By DF.FISTARIHI, DF.RECORD_NO, DI.RECORD_NO")
                        .arg(data::sql::code(data::DepoIslemKind::Transfer), data::sql::code(data::GirisCikis::In)));
    q.bind(QStringLiteral("ILK"), first);
    q.bind(QStringLiteral("SON"), last);
    std::vector<WarehouseSlipLine> lines;
    for (q.exec(); !q.eof(); q.next()) {
        WarehouseSlipLine l;
        l.slipRecordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        l.fisNo = int(q.asInt(QStringLiteral("FISNO")));
        // A slip without a number of its own shows its record number: FISNO 0 and RECORD_NO 512
        // give 512.
        if (l.fisNo == 0)
            l.fisNo = l.slipRecordNo;
        l.FISTARIHI = q.asDate(QStringLiteral("FISTARIHI"));
        l.malAdi = q.asString(QStringLiteral("ADI"));
        l.girenDepo = q.asString(QStringLiteral("GIREN"));
        l.cikanDepo = q.asString(QStringLiteral("CIKAN"));
        l.ADET = q.asDouble(QStringLiteral("ADET"));
        lines.push_back(std::move(l));
    }
    return lines;
}

QString statementBalanceText(double balance)
{
    // Rounding comes before the sign test, so a remainder such as -0.001 counts as zero and gets
    // no mark. For -125.50 the text is (A) followed by the formatted 125.50, without a minus sign.
    const double cents = platform::text::roundCents(balance);
    if (cents >= 0)
        return platform::text::money(cents);
    return QStringLiteral("(A)") + platform::text::money(std::fabs(cents));
}

}  // namespace lists
