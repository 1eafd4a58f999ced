/*
 * Builds the statements behind the sub-account, agent and firm lists, and runs the reads that fill
 * pick lists, card headers and group totals. The functions that return a ListStatement touch no
 * database: they gather text, conditions, parameters and order for the caller to run. The
 * functions that take a ReadHandle run their query at once and return plain values, an empty list
 * or a default card when no row comes. readGroupTotals joins four table reads in memory inside one
 * read-only transaction, with GroupValues turning each group text into a small number that indexes
 * the sums.
 */
#include "lists/engine/HesapListReads.h"


#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "platform/text/TurkishText.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace lists {

using platform::db::Query;

namespace hesaplistreads {

// Takes column 0 of each row in the order the rows come, so the statement must bring its own Order
// By. No parameter is bound here; the text has to be complete.
QStringList readNames(platform::db::ReadHandle reader, const QString& sql)
{
    QStringList names;
    Query q(reader, sql);
    for (q.exec(); !q.eof(); q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace hesaplistreads

// Any group other than 1 or 2 reads EKHESAPGRUP3, so 0 or 7 gives the third list rather than an
// empty one.
QStringList readSubAccountGroupNames(platform::db::ReadHandle reader, int group)
{
    // All three texts stop right after "Order By ", because the Turkish order expression for ADI
    // is appended once for whichever was picked.
    const QString sql = (group == 1 ? QStringLiteral("Select ADI From EKHESAPGRUP1 Where RECORD_CODE > 0 Order By ")
                         : group == 2 ? QStringLiteral("Select ADI From EKHESAPGRUP2 Order By ")
                                      : QStringLiteral("Select ADI From EKHESAPGRUP3 Order By "))
                        + data::sql::turkishOrder(QStringLiteral("ADI"));
    return hesaplistreads::readNames(reader, sql);
}

QStringList readAgentGroupNames(platform::db::ReadHandle reader)
{
    return hesaplistreads::readNames(reader, QStringLiteral("Select ADI From KMSYNCGRUP Where RECORD_CODE > 0 Order By ")
                                                 + data::sql::turkishOrder(QStringLiteral("ADI")));
}

ListStatement subAccountCardsStatement(const SubAccountFilter& filter)
{
    // The inner join drops customers without a sub-account, while the left joins keep sub-accounts
    // without an agent or adviser, with F_2 or DANISMAN_IS_ADI NULL. The + 0 on M.RECORD_NO keeps
    // that column's index out of the join, so it runs from customer to sub-account and not the
    // other way.
    ListStatement s(QStringLiteral(
        "Select E.*, M.RECORD_ID As MS_NO, Cast(M.ADI || ' ' || M.SOYADI As VarChar(49)) As F_1,\n"
        "  M.TELEFON As MS_TELEFON, Cast(K.ADI || ' ' || K.SOYADI As VarChar(49)) As F_2, D.DANISMAN_IS_ADI\n"
        "From MUSTERI M\n"
        "Join EKHESAP E On E.MUSTERIRECORDNO = M.RECORD_NO + 0\n"
        "Left Join KOMISYONCU K On K.RECORD_NO = E.KOMISYONCURECORDNO\n"
        "Left Join DANISMAN D On D.RECORD_NO = E.DANISMANRECORDNO"));
    // By customer number the customers come through their number's index and
    // each one's sub-accounts through NdxEkHesapMusteri: the first page at
    // once, no sort of every sub-account.
    s.where(QStringLiteral("E.RECORD_CODE + 0 > 0"))
        .where(QStringLiteral("E.RECORD_CODE <> %1").arg(data::kEkHesapClosed));
    s.where(QStringLiteral("M.RECORD_NO > 0"));
    // The branch is compared as given on every call; unlike the groups below it has no "Hepsi"
    // case.
    s.where(QStringLiteral("M.SUBE = :SUBE"), QStringLiteral("SUBE"), filter.sube);
    // Each group adds its condition only when a value is chosen, and under its own parameter name,
    // so one to three choices narrow the list together and none leaves it whole.
    s.whereChosen(QStringLiteral("E.GRUP1"), QStringLiteral("GRUP1"), filter.grup1);
    s.whereChosen(QStringLiteral("E.GRUP2"), QStringLiteral("GRUP2"), filter.grup2);
    s.whereChosen(QStringLiteral("E.GRUP3"), QStringLiteral("GRUP3"), filter.grup3);
    s.orderBy({{QStringLiteral("M.RECORD_ID")}});
    return s;
}

// The by-balance case calls this function again with byBalance off, to have the by-name statement
// at hand for other orders. That call ends in the first branch, which returns without calling
// further; if byName were still false there, the calls would never stop.
ListStatement subAccountBalancesStatement(const SubAccountFilter& filter, const BalanceOptions& options)
{
    if (byName(options)) {
        // A customer's sub-accounts together, by the customer's name.
        const QString adi = data::sql::turkishOrder(QStringLiteral("MS_ADI")), no = QStringLiteral("MS_NO");
        const SortOrder name{{adi}};
        // The orders handed over are name, name with number up and down, then number up and down.
        // The flag `true` turns every column of its order, so a descending name also lists the
        // numbers of equal names downwards.
        return balancesByName(QStringLiteral("EKHESAPLISTE_ADA_GORE"), groupAndBranchArguments(filter), options, no,
                              {name, {{adi, no}}, {{adi, no}, true}, {{no}}, {{no}, true}});
    }
    ListStatement s = balancesByBalance(QStringLiteral("EKHESAPLISTE_BAKIYEYE_GORE"), groupAndBranchArguments(filter),
                                        options, QStringLiteral("MS_NO"), QStringLiteral("BAKIYE"));
    // With a limit the pass that weighs every balance sums the rows kept.
    if (options.leaveOutBelowLimit)
        s.totalsInRows();
    // A title click reads the same rows again by name or number.
    BalanceOptions named = options;
    // Changed in a copy, since `options` still describes the by-balance rows in `s`; limit and
    // other choices stay as they are, so both sources keep to the same selection.
    named.byBalance = false;
    // Both statements are built from `named`, so whether separate sums are needed is decided by
    // the by-name rows, not by what the rows in `s` carry.
    return s.otherSource(subAccountBalancesStatement(filter, named), subAccountBalanceTotalsStatement(filter, named));
}

// Asks the rows' own statement whether it carries sums instead of repeating that rule here, so the
// two cannot drift apart. Asking only builds text. For a by-balance list it leads back here once
// with the by-name options, and that second round ends in the by-name branch.
ListStatement subAccountBalanceTotalsStatement(const SubAccountFilter& filter, const BalanceOptions& options)
{
    if (subAccountBalancesStatement(filter, options).carriesTotals())
        return {};
    return balanceSums(QStringLiteral("EKHESAPLISTE_TOPLAM"), groupAndBranchArguments(filter), options);
}

// Calls EKHESAPLISTE for one group value, with no customer given, and narrows the rows by the
// three choices. The level decides which of the six group arguments gets the value.
ListStatement groupSubAccountsStatement(const QString& value, int level, const QString& sube,
                                        const GroupAccountsChoice& choice)
{
    // The list order matters: ListStatement::procedure writes the placeholders in this sequence,
    // and a procedure takes its arguments by place, not by name.
    QList<QPair<QString, QVariant>> args{{QStringLiteral("MUSTERI"), QVariant()}};
    // Level 4 with value "A" gives G4 = "A" and NULL for G1 to G3, G5 and G6. A level outside 1 to
    // 6 leaves all six NULL, so no group value reaches the procedure.
    for (int l = 1; l <= 6; ++l)
        args.append({QStringLiteral("G%1").arg(l), l == level ? QVariant(value) : QVariant()});
    args.append({QStringLiteral("SUBE"), sube});
    ListStatement s = ListStatement::procedure(QStringLiteral("EKHESAPLISTE"), args);
    s.where(QStringLiteral("MS_NO > 0"));
    if (choice.withBalance)
        s.where(QStringLiteral("BAKIYE <> 0"));
    // A condition is written either way, so a row whose KMS_REC is NULL is left out under both
    // choices.
    s.where(choice.withoutAgent ? QStringLiteral("KMS_REC = 0") : QStringLiteral("KMS_REC >= 0"));
    // Without the overdue choice the amount must still be 0 or more; a negative or NULL GECIKEN
    // drops the row.
    s.where(choice.overdue ? QStringLiteral("GECIKEN > 0") : QStringLiteral("GECIKEN >= 0"));
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("MS_ADI"))}});
    return s;
}

// The group goes to the procedure as given, so "Hepsi" would be taken as a group name here;
// agentBalancesStatement is the one that turns it into NULL.
ListStatement groupAgentsStatement(const QString& grup, bool withBalance, bool overdue)
{
    ListStatement s = ListStatement::procedure(QStringLiteral("KOMISYONCULISTE"), {{QStringLiteral("GRUP"), grup}});
    s.where(QStringLiteral("NO_ > 0"));
    if (withBalance)
        s.where(QStringLiteral("TOPBAKIYE <> 0"));
    // Like the sub-account list, this keeps 0 and above when overdue is not asked, so agents with
    // a negative or NULL total are not listed.
    s.where(overdue ? QStringLiteral("TOPGECIKEN > 0") : QStringLiteral("TOPGECIKEN >= 0"));
    s.orderBy({{QStringLiteral("NO_")}});
    return s;
}

// Reads the same procedure as groupAgentsStatement, but choice() sends NULL for "Hepsi" or blank
// text, and no balance or overdue condition is added.
ListStatement agentBalancesStatement(const QString& grup)
{
    ListStatement s =
        ListStatement::procedure(QStringLiteral("KOMISYONCULISTE"), {{QStringLiteral("GRUP"), choice(grup)}});
    s.where(QStringLiteral("NO_ > 0"));
    s.orderBy({{QStringLiteral("NO_")}});
    return s;
}

ListStatement firmCardsStatement(const QString& grup)
{
    ListStatement s(QStringLiteral("Select * From FIRMA"));
    // Both conditions are needed: RECORD_CODE is the row's state and RECORD_NO its number, and
    // neither implies the other.
    s.where(QStringLiteral("RECORD_CODE > 0")).where(QStringLiteral("RECORD_NO > 0"));
    s.whereChosen(QStringLiteral("GRUP"), QStringLiteral("GRUP"), grup);
    s.orderBy({{QStringLiteral("RECORD_ID")}});
    return s;
}

QStringList readFirmGroupNames(platform::db::ReadHandle reader)
{
    return hesaplistreads::readNames(reader, QStringLiteral("Select ADI From FIRMAGRUP Where RECORD_CODE > 0 Order By ")
                                                 + data::sql::turkishOrder(QStringLiteral("ADI")));
}

// The inner select finds a firm's account as the lowest-numbered match, or 0 when there is none,
// and the outer one sums the movements on each side of it. A Sum over no rows is NULL, which
// Coalesce turns into 0, so a firm without movements is still returned with 0 and 0.
std::vector<FirmBalance> readFirmBalances(platform::db::ReadHandle reader, const QString& grup)
{
    // The firm's own account by IX_CARI_REF_CODE, its debits and credits by
    // the account columns' indexes: one statement for every firm.  Account 0
    // names no account and has no balance (CARIBAKIYE).
    QString sql = QStringLiteral(
        "Select X.RECORD_NO, X.RECORD_ID, X.ADI, X.CARI_NO,\n"
        "  Coalesce((Select Sum(I.MEBLAG) From CARIISLEM I Where I.BORCLUCARIRECORDNO = X.CARI_NO\n"
        "            And X.CARI_NO > 0 And I.RECORD_CODE + 0 > 0), 0) As BORC,\n"
        "  Coalesce((Select Sum(I.MEBLAG) From CARIISLEM I Where I.ALACAKLICARIRECORDNO = X.CARI_NO\n"
        "            And X.CARI_NO > 0 And I.RECORD_CODE + 0 > 0), 0) As ALACAK\n"
        "From (Select F.RECORD_NO, F.RECORD_ID, F.ADI, F.GRUP,\n"
        "        Coalesce((Select First 1 C.RECORD_NO From CARI C Where C.REFERANSRECORDNO = F.RECORD_NO\n"
        "                  And C.RECORD_CODE = %1 Order By C.RECORD_NO), 0) As CARI_NO\n"
        "      From FIRMA F Where F.RECORD_CODE > 0 And F.RECORD_NO > 0) X\n")
        .arg(data::sql::code(data::CariKind::Supplier));
    // Decided once and used twice: the text names :GRUP only when a group is chosen, and the
    // parameter may be bound only when the text names it.
    const bool chosen = !isHepsi(grup);
    if (chosen)
        sql += QStringLiteral("Where X.GRUP = :GRUP\n");
    sql += QStringLiteral("Order By X.RECORD_ID");
    Query q(reader, sql);
    if (chosen)
        q.bind(QStringLiteral("GRUP"), grup);
    std::vector<FirmBalance> out;
    // The values fill FirmBalance by position, so this sequence must follow the struct's fields;
    // BORC and ALACAK are both doubles, and a swap would still compile.
    for (q.exec(); !q.eof(); q.next())
        out.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("RECORD_ID"))),
                       q.asString(QStringLiteral("ADI")), int(q.asInt(QStringLiteral("CARI_NO"))),
                       q.asDouble(QStringLiteral("BORC")), q.asDouble(QStringLiteral("ALACAK"))});
    return out;
}

// An unknown number is no error: the card comes back with its defaults, number 0, empty texts and
// count 0.
CustomerCard readCustomerCard(platform::db::ReadHandle reader, int musteriRecordNo)
{
    CustomerCard card;
    // In SQL a NULL on either side of || makes the whole text NULL, so ADSOYAD has a value only
    // when both name and surname do. The count is a subselect, so a customer without sub-accounts
    // still gives a row, with SAYI 0.
    Query q(reader, QStringLiteral("Select M.RECORD_ID, M.ID, M.ADI || ' ' || M.SOYADI As ADSOYAD, M.TELEFON,"
                                   " M.CEPTLFN, M.UNVAN, M.ADRES, M.ILCE, M.SEHIR,"
                                   " (Select Count(*) From EKHESAP E Where E.MUSTERIRECORDNO = M.RECORD_NO"
                                   "   And E.RECORD_CODE In (1, 3)) As SAYI"
                                   " From MUSTERI M Where M.RECORD_NO = :M"));
    q.bind(QStringLiteral("M"), musteriRecordNo);
    q.exec();
    // Columns are read by name, so the Select may be reordered freely, but the braces must keep
    // the order of CustomerCard's fields. Nearly all are texts, and the compiler would not notice
    // two exchanged.
    if (!q.eof())
        card = {int(q.asInt(QStringLiteral("RECORD_ID"))), q.asString(QStringLiteral("ID")),
                q.asString(QStringLiteral("ADSOYAD")),    q.asString(QStringLiteral("TELEFON")),
                q.asString(QStringLiteral("CEPTLFN")),    q.asString(QStringLiteral("UNVAN")),
                q.asString(QStringLiteral("ADRES")),      q.asString(QStringLiteral("ILCE")),
                q.asString(QStringLiteral("SEHIR")),      int(q.asInt(QStringLiteral("SAYI")))};
    return card;
}

// Uses EKHESAPLISTE the opposite way to groupSubAccountsStatement: the customer is given and all
// six group arguments are NULL. No balance, agent or overdue condition is added, so the customer's
// rows come as the procedure gives them.
ListStatement customerSubAccountsStatement(int musteriRecordNo, const QString& sube)
{
    QList<QPair<QString, QVariant>> args{{QStringLiteral("MUSTERI"), musteriRecordNo}};
    // The six NULLs cannot be left out, as they hold the places between the customer and the
    // branch in the argument list.
    for (int l = 1; l <= 6; ++l)
        args.append({QStringLiteral("G%1").arg(l), QVariant()});
    args.append({QStringLiteral("SUBE"), sube});
    ListStatement s = ListStatement::procedure(QStringLiteral("EKHESAPLISTE"), args);
    s.orderBy({{QStringLiteral("EH_KAYIT_NO")}});
    return s;
}

ListStatement customerSubAccountCardsStatement(int musteriRecordNo)
{
    // Only ACIK_ALAN = 1 gives 'ACIK ALAN'; 0, any other number and NULL all fall to 'SERA ALANI'.
    // That label has exactly 10 characters, so a longer one would need a wider Cast.
    ListStatement s(QStringLiteral(
        "Select E.*, Cast(K.ADI || ' ' || K.SOYADI As VarChar(49)) As F_2, D.DANISMAN_IS_ADI,\n"
        "  Cast(IIf(E.ACIK_ALAN = 1, 'ACIK ALAN', 'SERA ALANI') As VarChar(10)) As ARAZI\n"
        "From EKHESAP E\n"
        "Left Join KOMISYONCU K On K.RECORD_NO = E.KOMISYONCURECORDNO\n"
        "Left Join DANISMAN D On D.RECORD_NO = E.DANISMANRECORDNO"));
    s.where(QStringLiteral("E.MUSTERIRECORDNO = :MUSTERI"), QStringLiteral("MUSTERI"), musteriRecordNo);
    s.orderBy({{QStringLiteral("E.RECORD_NO")}});
    return s;
}

// As with the customer's card, no row for the number leaves every field at its default.
AgentCard readAgentCard(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    AgentCard card;
    Query q(reader, QStringLiteral("Select RECORD_ID, ID, ADI || ' ' || SOYADI As ADSOYAD, TELEFON, HALNO, SIRKETADI,"
                                   " CEPTLFN From KOMISYONCU Where RECORD_NO = :K"));
    q.bind(QStringLiteral("K"), komisyoncuRecordNo);
    q.exec();
    // AgentCard has the company before the HALNO number while the Select lists them the other way
    // round; reading by name makes that harmless, as long as the braces follow the struct.
    if (!q.eof())
        card = {int(q.asInt(QStringLiteral("RECORD_ID"))), q.asString(QStringLiteral("ID")),
                q.asString(QStringLiteral("ADSOYAD")), q.asString(QStringLiteral("TELEFON")),
                q.asString(QStringLiteral("SIRKETADI")), int(q.asInt(QStringLiteral("HALNO"))),
                q.asString(QStringLiteral("CEPTLFN"))};
    return card;
}

ListStatement agentSubAccountsStatement(int komisyoncuRecordNo, bool withBalance, bool overdue)
{
    // The left join keeps a procedure row whose sub-account is not found in EKHESAP, with BARKODU
    // NULL.
    ListStatement s(QStringLiteral("Select P.*, E.BARKODU\n"
                                   "From PRCDRKOMISYONCUEKHESAPLARI(:KOMISYONCU) P\n"
                                   "Left Join EKHESAP E On E.RECORD_NO = P.EKHESAPRECORDNO"));
    // The parameter sits in the fixed text, not in a condition, so it is given with bind(), which
    // sets a value without adding to the Where.
    s.bind(QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    if (withBalance)
        s.where(QStringLiteral("P.BAKIYE <> 0"));
    // Unlike the group lists, nothing is added when overdue is not asked, so rows with a negative
    // or NULL GECIKEN stay in.
    if (overdue)
        s.where(QStringLiteral("P.GECIKEN > 0"));
    s.orderBy({{QStringLiteral("P.MUSTERIRECORDID")}});
    return s;
}

ListStatement agentGroupTotalsStatement()
{
    ListStatement s(QStringLiteral("Select * From KOMISYONCUGRUPTOPLAM"));
    s.orderBy({{data::sql::turkishOrder(QStringLiteral("GRUP_ADI"))}});
    return s;
}

// The thirteen names stand in the order in which readGroupTotals pushes its values. A field added,
// moved or removed here needs the same change in that row, because only the position links them.
const QStringList kGroupTotalsFields{
    QStringLiteral("GRUPADI"),    QStringLiteral("EKHESAP"),    QStringLiteral("K_EKHESAP"), QStringLiteral("T_SATIS"),
    QStringLiteral("K_SATIS"),    QStringLiteral("S_ADET"),     QStringLiteral("VADEFARKI"), QStringLiteral("E_TAHSILAT"),
    QStringLiteral("K_TAHSILAT"), QStringLiteral("T_TAHSILAT"), QStringLiteral("T_ADET"),    QStringLiteral("BAKIYE"),
    QStringLiteral("GECIKEN")};

namespace hesaplistreads {

// One group value's sums.
struct GroupSums {
    // Must stay the first member: GroupValues adds a group with {name} and leaves all the sums at
    // 0.
    QString name;
    // Counted in 64 bits while adding up and narrowed to int only when the result rows are
    // written.
    qint64 subAccounts = 0, agentSubAccounts = 0, slips = 0, collections = 0;
    double sales = 0, agentSales = 0, interest = 0, deskCollections = 0, agentCollections = 0, overdue = 0;
};

// The group values met, each once, by their place: a value is the column's
// text without its trailing blanks (the database compares texts so), NULL as
// ''.  The rows' bytes seen before lead to their group without being decoded.
class GroupValues {
public:
    // Only a reference is kept, so the connection must outlive this object.
    explicit GroupValues(const platform::db::Connection& connection) : m_connection(connection) {}

    // The group of the text column `column` of the current row.
    std::uint32_t of(const Query& row, int column)
    {
        const QByteArrayView bytes = row.asBytes(column);
        // fromRawData wraps the row's bytes without copying them, which is enough for a look-up
        // and avoids an allocation for each row.
        const auto seen = m_byBytes.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (seen != m_byBytes.constEnd())
            return seen.value();
        QString name = m_connection.decode(bytes.data(), bytes.size());
        // "A" and "A  " differ as bytes but become the same name here, and so the same group.
        while (name.endsWith(u' '))
            name.chop(1);
        // The next free number is the current size, which is the index push_back gives the new
        // group below.
        std::uint32_t group = std::uint32_t(m_groups.size());
        const auto found = m_index.constFind(name);
        // Found means a known name in a new byte form, so its number is reused and no second group
        // is made.
        if (found != m_index.constEnd()) {
            group = found.value();
        } else {
            m_groups.push_back({name});
            m_index.insert(name, group);
        }
        // Stores a real copy, since the view's bytes belong to the row and the map outlives it. It
        // is stored for known names too, so the next row with these bytes needs no decoding.
        m_byBytes.insert(bytes.toByteArray(), group);
        return group;
    }
    // Gives the vector itself. A reference to one of its elements must be taken after the last
    // call of of(), which may add a group and move them all.
    std::vector<GroupSums>& groups() { return m_groups; }

private:
    const platform::db::Connection& m_connection;
    QHash<QByteArray, std::uint32_t> m_byBytes;
    QHash<QString, std::uint32_t> m_index;
    std::vector<GroupSums> m_groups;
};

}  // namespace hesaplistreads

std::vector<std::vector<QVariant>> readGroupTotals(platform::db::ReadHandle reader, GroupTotals kind, int level,
                                                   const QString& sube)
{
    using hesaplistreads::GroupSums;
    // A level outside 1 to 3 is read as 1, so the column name put into the statements is always
    // GRUP1, GRUP2 or GRUP3.
    const QString column = QStringLiteral("GRUP%1").arg(level < 1 || level > 3 ? 1 : level);
    // Every other kind groups by EKHESAP's own column.
    const bool byCustomer = kind == GroupTotals::Musteri;
    hesaplistreads::GroupValues groups(reader.connection());
    // The four reads see the books at one moment: a document saved meanwhile
    // counts in all of them or in none.
    platform::db::TransactionParams once;
    // With read committed, each statement could see what was committed just before it; without it
    // the whole transaction keeps the view it started with.
    once.readCommitted = false;
    once.readOnly = true;
    platform::db::Transaction snapshot(reader.connection(), once);
    // The four queries below must use `books`; one run on `reader` would fall outside the common
    // snapshot.
    const platform::db::ReadHandle books(snapshot);

    // The live customers of the branch with a number (with their group
    // when the groups are the customers').
    std::unordered_map<int, std::uint32_t> customers;
    customers.reserve(32768);
    {
        // Selecting Null in place of the group keeps the columns at the same positions in both
        // cases; column 1 is read only when the groups are the customers'.
        Query m(books, QStringLiteral("Select RECORD_NO, %1 From MUSTERI"
                                       " Where RECORD_CODE + 0 > 0 And RECORD_ID + 0 > 0 And SUBE = :SUBE")
                            .arg(byCustomer ? column : QStringLiteral("Null")));
        m.bind(QStringLiteral("SUBE"), sube);
        // When the groups are the sub-accounts', the stored 0 is only a filler and is never used
        // as a group; the map then serves just to tell which customers belong.
        for (m.exec(); !m.eof(); m.next())
            customers.emplace(int(m.asInt(0)), byCustomer ? groups.of(m, 1) : 0);
    }
    // Their sub-accounts, each counted in its group: each listed
    // sub-account's group, twice over, and one when an agent serves it.
    std::unordered_map<int, std::uint32_t> members;
    members.reserve(customers.size() * 2);
    {
        Query e(books, QStringLiteral("Select RECORD_NO, MUSTERIRECORDNO, KOMISYONCURECORDNO, %1 From EKHESAP"
                                       " Where RECORD_CODE + 0 > 0")
                            .arg(byCustomer ? QStringLiteral("Null") : column));
        for (e.exec(); !e.eof(); e.next()) {
            // EKHESAP is read for all branches, and this look-up is what limits it: a sub-account
            // whose customer is not in the map is left out here and, missing from `members`, in
            // the two later reads as well.
            const auto customer = customers.find(int(e.asInt(1)));
            if (customer == customers.end())
                continue;
            // Done only after the customer is known to belong, so another branch's sub-accounts
            // create no groups.
            const std::uint32_t group = byCustomer ? customer->second : groups.of(e, 3);
            const bool agent = e.asInt(2) > 0;
            // Packs group and agent mark into one number: group 5 with an agent is 5 * 2 + 1 = 11,
            // and later 11 >> 1 gives back 5 and 11 & 1 gives 1.
            members.emplace(int(e.asInt(0)), group << 1 | (agent ? 1u : 0u));
            // Taken after groups.of(), which may enlarge the vector and leave an earlier reference
            // dangling.
            GroupSums& sums = groups.groups()[group];
            ++sums.subAccounts;
            sums.agentSubAccounts += agent ? 1 : 0;
        }
    }
    // The set of groups is complete from here on; the two remaining reads only add to the sums.
    std::vector<GroupSums>& sums = groups.groups();
    // Their running totals (a sub-account not listed is passed over) and
    // overdue amounts.
    {
        Query t(books, QStringLiteral("Select EKHESAPRECORDNO, FIS_ADET, SATIS, VADEFARKI, E_TAHSILAT, K_TAHSILAT,"
                                       " T_ADET From EKHESAPTOPLAM"));
        for (t.exec(); !t.eof(); t.next()) {
            const auto member = members.find(int(t.asInt(0)));
            if (member == members.end())
                continue;
            GroupSums& s = sums[member->second >> 1];
            const double sales = t.asDouble(2);
            s.slips += t.asInt(1);
            s.sales += sales;
            // The lowest bit is the agent mark, so these sales are a part of `sales` above, not an
            // addition to them.
            s.agentSales += (member->second & 1) ? sales : 0.0;
            s.interest += t.asDouble(3);
            s.deskCollections += t.asDouble(4);
            s.agentCollections += t.asDouble(5);
            s.collections += t.asInt(6);
        }
    }
    {
        Query g(books, QStringLiteral("Select EKHESAPRECORDNO, ACIK From EKHESAPGECIKEN"));
        // Several rows for one sub-account simply add up, and a sub-account without a row adds
        // nothing.
        for (g.exec(); !g.eof(); g.next()) {
            if (const auto member = members.find(int(g.asInt(0))); member != members.end())
                sums[member->second >> 1].overdue += g.asDouble(1);
        }
    }

    // Nothing was written, so this only ends the snapshot. Each query stands in its own braces and
    // is destroyed before this point.
    snapshot.commit();

    // The groups with a sub-account, by value in Turkish order.
    std::vector<const GroupSums*> listed;
    // Groups can be empty when they are the customers': a value is entered as soon as a customer
    // has it, even if he has no sub-account. The pointers lead into `sums`, which must not grow
    // any more.
    for (const GroupSums& s : sums)
        if (s.subAccounts > 0)
            listed.push_back(&s);
    std::sort(listed.begin(), listed.end(), [](const GroupSums* a, const GroupSums* b) {
        return platform::text::compareTurkish(a->name, b->name) < 0;
    });
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(listed.size());
    for (const GroupSums* s : listed) {
        const double collected = s->deskCollections + s->agentCollections;
        double balance = s->sales - collected;
        // Sums of doubles rarely cancel exactly: sales of 0.1 and 0.2 against a collection of 0.3
        // leave about 5.6e-17. Such a rest is set to 0, so a settled group does not count as
        // having a balance.
        if (std::abs(balance) < 0.000001)
            balance = 0;
        // Follows kGroupTotalsFields place by place. The interest has its own column and is not
        // part of the balance, which is sales less both kinds of collection.
        rows.push_back({s->name, int(s->subAccounts), int(s->agentSubAccounts), s->sales, s->agentSales,
                        int(s->slips), s->interest, s->deskCollections, s->agentCollections, collected,
                        int(s->collections), balance, s->overdue});
    }
    return rows;
}

}  // namespace lists
