/*
 * Builds the statements for an agent's sub-accounts and collections, writes the general overdue
 * report as fixed-width text, and groups term sales per customer and partner. For the report,
 * GeneralOverduePages runs the procedure and hands each row to GeneralOverdueWriter, which keeps
 * the open customer and sub-account and writes their totals when the next one comes. At SaleLines
 * depth the writer takes sale lines from its Lines, read through an index or by
 * SortedOverdueLines. Rows have to come customer by customer, each followed by its sub-accounts,
 * with finish() last. TermSaleGroupFold wants start(), add() for each row, then finish().
 */
#include "lists/engine/OverdueListReads.h"

#include "data/SaleLineSql.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TurkishText.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace lists {

using platform::db::Query;
using platform::text::Format;

namespace overduereads {

// A report line written piece by piece into one text (the figures as
// Format's masks give them, without a mask read for each).
class LineText {
public:
    // Room for a full line and a little over, so that a line of the usual length is built without
    // a second allocation.
    LineText() { m_text.reserve(kOverdueLineWidth + 16); }
    LineText& operator<<(QStringView text)
    {
        m_text.append(text);
        return *this;
    }
    LineText& operator<<(QChar c)
    {
        m_text.append(c);
        return *this;
    }
    // The text cut or padded to exactly `width` characters, on the right.
    LineText& left(const QString& text, int width)
    {
        // "Ali" at width 5 keeps its three letters and gets two blanks; at width 2 it becomes
        // "Al". Either way the next column starts at the same place.
        const qsizetype n = std::min<qsizetype>(text.size(), width);
        m_text.append(QStringView(text).left(n));
        if (n < width)
            m_text.resize(m_text.size() + (width - n), u' ');
        return *this;
    }
    // Format's "%<width>.<decimals>n".
    LineText& number(double v, int width, int decimals)
    {
        platform::text::appendFixed(m_text, v, width, decimals, true);
        return *this;
    }
    // A quantity as kept (up to three decimals), right-justified.
    LineText& quantity(double v, int width)
    {
        platform::text::appendQuantity(m_text, v, width);
        return *this;
    }
    // "%15.0n": the report's amounts.
    LineText& amount(double v) { return number(v, 15, 0); }
    // Format's "%<width>u".
    LineText& whole(int v, int width)
    {
        platform::text::appendUnsigned(m_text, v, width);
        return *this;
    }
    // "dd-mm-yyyy".
    LineText& date(const QDate& d)
    {
        platform::text::appendDate(m_text, d, u'-');
        return *this;
    }
    // Four amounts, each after a blank.
    LineText& four(double a, double b, double c, double d)
    {
        for (const double v : {a, b, c, d}) {
            m_text.append(u' ');
            amount(v);
        }
        return *this;
    }
    // Ends the line: the text is moved out, so one LineText gives one report line and is not
    // written to afterwards.
    OverdueReportLine line(int type, int recordNo)
    {
        if (m_text.size() > kOverdueLineWidth)
            m_text.truncate(kOverdueLineWidth);
        return {std::move(m_text), type, recordNo};
    }

private:
    QString m_text;
};

// A fixed text, such as a heading, cut to the same width as the lines LineText builds.
OverdueReportLine line(const QString& text, int type, int recordNo)
{
    return {text.left(kOverdueLineWidth), type, recordNo};
}

// Runs a statement that gives one row per collection kind and names :KOMISYONCU. Each row is kept
// under its kind and added to `all` in the same pass, so the overall figures are the sums of the
// kinds' own.
CollectionSums readSums(platform::db::ReadHandle reader, const QString& sql, int komisyoncuRecordNo)
{
    CollectionSums sums;
    Query q(reader, sql);
    q.bind(QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    for (q.exec(); !q.eof(); q.next()) {
        const CollectionSums::Sums s{q.asDouble(QStringLiteral("MEBLAG")), q.asDouble(QStringLiteral("ISKONTO")),
                                     q.asDouble(QStringLiteral("NET"))};
        // A second row of the same kind would replace the first here while `all` counted both, so
        // the statement has to group by TAHSILATTURU.
        sums.byKind[int(q.asInt(QStringLiteral("TAHSILATTURU")))] = s;
        sums.all.meblag += s.meblag;
        sums.all.iskonto += s.iskonto;
        sums.all.net += s.net;
    }
    return sums;
}

// The collection kind as the print forms name it: cash, cheque and note by
// name, any other kind by its number.
QString printedKind()
{
    using data::TahsilatTuru;
    // The cast gives the names and the bare number one type. The expression reads T.TAHSILATTURU,
    // so a statement that takes it in has to call its collections table T.
    return QStringLiteral("Cast(Case T.TAHSILATTURU When %1 Then 'Nakit' When %2 Then 'Çek' When %3 Then 'Senet'"
                          " Else T.TAHSILATTURU End As VarChar(8))")
        .arg(data::sql::code(TahsilatTuru::Cash), data::sql::code(TahsilatTuru::Cheque),
             data::sql::code(TahsilatTuru::Note));
}

}  // namespace overduereads

// Record 0 is kept out of the agents: the sub-account statements below take agent 0 to mean the
// sub-accounts that have none.
std::vector<LiveAgent> readLiveAgents(platform::db::ReadHandle reader)
{
    std::vector<LiveAgent> agents;
    Query q(reader, QStringLiteral("Select RECORD_NO, RECORD_ID, ADI, SOYADI, TELEFON, HALNO, SIRKETADI"
                                   " From KOMISYONCU Where RECORD_CODE > 0 And RECORD_NO > 0"
                                   " Order By %1, %2")
                        .arg(data::sql::turkishOrder(QStringLiteral("ADI")),
                             data::sql::turkishOrder(QStringLiteral("SOYADI"))));
    // The columns are read by name, so the struct's order (SIRKETADI before HALNO) need not follow
    // the statement's.
    for (q.exec(); !q.eof(); q.next())
        agents.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("RECORD_ID"))),
                          q.asString(QStringLiteral("ADI")), q.asString(QStringLiteral("SOYADI")),
                          q.asString(QStringLiteral("TELEFON")), q.asString(QStringLiteral("SIRKETADI")),
                          int(q.asInt(QStringLiteral("HALNO")))});
    return agents;
}

// The cards of one agent's sub-accounts with their customers, or of those without an agent when
// the number is 0. That case changes three things together: the source, the conditions' use of
// indexes and whether the order line is needed.
ListStatement agentSubAccountCardsStatement(int komisyoncuRecordNo, const SubAccountFilter& filter)
{
    // Those who pay for themselves are most of the book: they come from
    // EKHESAP_KOMISYONCUSUZ already in customer-number order, so the first
    // page shows at once; nothing here may lead the engine to read the
    // sub-accounts or customers through another index first.
    const bool selfPaying = komisyoncuRecordNo == 0;
    // %1 takes the From lines. Both forms have to bring in E and M, because the select list, the
    // later joins and the conditions name them.
    ListStatement s(QStringLiteral(
                        "Select E.*, M.RECORD_ID As MS_NO, Cast(M.ADI || ' ' || M.SOYADI As VarChar(49)) As F_1,\n"
                        "  M.TELEFON As MS_TELEFON, Cast(K.ADI || ' ' || K.SOYADI As VarChar(49)) As F_2, "
                        "D.DANISMAN_IS_ADI\n%1"
                        "Left Join KOMISYONCU K On K.RECORD_NO = E.KOMISYONCURECORDNO\n"
                        "Left Join DANISMAN D On D.RECORD_NO = E.DANISMANRECORDNO")
                        .arg(selfPaying ? QStringLiteral("From EKHESAP_KOMISYONCUSUZ(:SUBE) W\n"
                                                         "Join EKHESAP E On E.RECORD_NO = W.EH_KAYIT_NO\n"
                                                         "Join MUSTERI M On M.RECORD_NO = W.MS_KAYIT_NO\n")
                                        : QStringLiteral("From EKHESAP E\n"
                                                         "Join MUSTERI M On M.RECORD_NO = E.MUSTERIRECORDNO\n")));
    // Adding 0 turns the column into an expression, which the engine cannot look up in an index on
    // that column. The condition still filters the rows but no longer decides where the reading
    // starts.
    const QString noIndex = selfPaying ? QStringLiteral(" + 0") : QString();
    s.where(QStringLiteral("E.KOMISYONCURECORDNO%1 = :KOMISYONCU").arg(noIndex), QStringLiteral("KOMISYONCU"),
            komisyoncuRecordNo);
    s.where(QStringLiteral("M.RECORD_NO%1 > 0").arg(noIndex)).where(QStringLiteral("M.RECORD_CODE > 0"));
    // For agent 0 the text names :SUBE twice, as the procedure's input and in this condition; the
    // one value serves both.
    s.where(QStringLiteral("M.SUBE = :SUBE"), QStringLiteral("SUBE"), filter.sube);
    s.whereChosen(QStringLiteral("E.GRUP1"), QStringLiteral("GRUP1"), filter.grup1);
    s.whereChosen(QStringLiteral("E.GRUP2"), QStringLiteral("GRUP2"), filter.grup2);
    s.whereChosen(QStringLiteral("E.GRUP3"), QStringLiteral("GRUP3"), filter.grup3);
    // The record number orders the sub-accounts of one customer, so that they come in the same
    // order at every load.
    const SortOrder byNumber{{QStringLiteral("M.RECORD_ID"), QStringLiteral("E.RECORD_NO")}};
    s.orderBy(byNumber);
    // Only the procedure gives its rows in this order. For a chosen agent the order line stays in
    // the text and the engine sorts.
    if (selfPaying)
        s.sourceOrder(byNumber);
    return s;
}

namespace {

// A procedure takes its arguments by position: the agent comes first, then the three groups and
// the branch. Both agent procedures below are given this same list.
QList<QPair<QString, QVariant>> agentArguments(int komisyoncuRecordNo, const SubAccountFilter& filter)
{
    return QList<QPair<QString, QVariant>>{{QStringLiteral("KOMISYONCU"), komisyoncuRecordNo}} +
           groupAndBranchArguments(filter);
}

}  // namespace

ListStatement agentSubAccountBalancesStatement(int komisyoncuRecordNo, const SubAccountFilter& filter,
                                               bool nonZeroOnly)
{
    // Only the agent's sub-accounts are read, through the agent index; those
    // with no agent come already in customer-number order.
    ListStatement s =
        ListStatement::procedure(QStringLiteral("EKHESAPLISTE_KOMISYONCU"), agentArguments(komisyoncuRecordNo, filter));
    s.where(QStringLiteral("MS_NO > 0"));
    // This filters the rows the procedure gives; it is not one of its inputs. The sums procedure
    // is not told of it, which is why agentSubAccountBalanceTotalsStatement gives no statement in
    // this case.
    if (nonZeroOnly)
        s.where(QStringLiteral("BAKIYE <> 0"));
    const SortOrder byNumber{{QStringLiteral("MS_NO"), QStringLiteral("EH_KAYIT_NO")}};
    s.orderBy(byNumber);
    // With a chosen agent the rows come through the agent index, so the order line has to stay for
    // the engine to sort them.
    if (komisyoncuRecordNo == 0)
        s.sourceOrder(byNumber);
    return s;
}

ListStatement agentSubAccountBalanceTotalsStatement(int komisyoncuRecordNo, const SubAccountFilter& filter,
                                                    bool nonZeroOnly)
{
    // The sums procedure is given only the agent, the groups and the branch, so its sums would
    // cover the zero balances' rows too. The caller gets an empty statement and has to look for
    // that before running it.
    if (nonZeroOnly)
        return {};
    return ListStatement::procedure(QStringLiteral("EKHESAPLISTE_KOMISYONCU_TOPLAM"),
                                    agentArguments(komisyoncuRecordNo, filter));
}

// An agent's own collections, oldest slip first, with the record number deciding within a day. F_1
// is what remains after the discount: an amount of 1000 with a discount of 50 gives 950.
ListStatement agentCollectionsStatement(int komisyoncuRecordNo)
{
    ListStatement s(QStringLiteral("Select T.*, T.MEBLAG - T.ISKONTO As F_1, %1 As ISLEM_\n"
                                   "From KOMISYONCUTAHSILAT T")
                        .arg(overduereads::printedKind()));
    s.where(QStringLiteral("T.KOMISYONCURECORDNO = :KOMISYONCU"), QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    s.where(QStringLiteral("T.RECORD_CODE = %1").arg(data::kKomisyoncuTahsilatCode));
    s.orderBy({{QStringLiteral("T.FISTARIHI"), QStringLiteral("T.RECORD_NO")}});
    return s;
}

// The collections from the agent's sub-accounts. F_1 is the customer's name here and the net
// amount is F_2, unlike in agentCollectionsStatement, where F_1 is the net amount. The left joins
// keep a collection whose customer or sub-account record is gone, with those columns NULL.
ListStatement agentSubAccountCollectionsStatement(int komisyoncuRecordNo)
{
    ListStatement s(QStringLiteral(
        "Select T.*, Cast(M.ADI || ' ' || M.SOYADI As VarChar(49)) As F_1, E.ORTAK, T.MEBLAG - T.ISKONTO As F_2,\n"
        "  %1 As ISLEM_\n"
        "From EKHESAPTAHSILAT T\n"
        "Left Join MUSTERI M On M.RECORD_NO = T.MUSTERIRECORDNO\n"
        "Left Join EKHESAP E On E.RECORD_NO = T.EKHESAPRECORDNO").arg(overduereads::printedKind()));
    s.where(QStringLiteral("T.KOMISYONCURECORDNO = :KOMISYONCU"), QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    // readAgentSubAccountCollectionSums has the same two conditions; a change in one has to be
    // made in the other, or the sums no longer match the rows.
    s.where(QStringLiteral("T.RECORD_CODE = %1").arg(data::sql::code(data::EkHesapTahsilatKind::Desk)));
    s.orderBy({{QStringLiteral("T.FISTARIHI"), QStringLiteral("T.RECORD_NO")}});
    return s;
}

// A kind without collections has no entry in byKind, as the grouped statement gives no row for it;
// it answers with an empty Sums.
CollectionSums::Sums CollectionSums::kind(int tahsilatTuru) const
{
    const auto it = byKind.find(tahsilatTuru);
    return it == byKind.end() ? Sums{} : it->second;
}

// Sums the rows agentCollectionsStatement lists, so the agent and RECORD_CODE conditions have to
// stay the same in both. The discount is taken off before summing, which gives NET for each kind
// directly.
CollectionSums readAgentCollectionSums(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    return overduereads::readSums(
        reader,
        QStringLiteral("Select TAHSILATTURU, Sum(MEBLAG) As MEBLAG, Sum(ISKONTO) As ISKONTO,"
                       " Sum(MEBLAG - ISKONTO) As NET From KOMISYONCUTAHSILAT"
                       " Where KOMISYONCURECORDNO = :KOMISYONCU And RECORD_CODE = %1 Group By TAHSILATTURU")
            .arg(data::kKomisyoncuTahsilatCode),
        komisyoncuRecordNo);
}

// The same sums over the sub-accounts' collections, limited to the Desk kind as their list is.
CollectionSums readAgentSubAccountCollectionSums(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    return overduereads::readSums(
        reader,
        QStringLiteral("Select TAHSILATTURU, Sum(MEBLAG) As MEBLAG, Sum(ISKONTO) As ISKONTO,"
                       " Sum(MEBLAG - ISKONTO) As NET From EKHESAPTAHSILAT"
                       " Where KOMISYONCURECORDNO = :KOMISYONCU And RECORD_CODE = %1 Group By TAHSILATTURU")
            .arg(data::sql::code(data::EkHesapTahsilatKind::Desk)),
        komisyoncuRecordNo);
}

namespace overduereads {

// The totals line of a sub-account or a customer at the sale-line depth.
OverdueReportLine totalsLine(QStringView caption, double satis, double tahsilat, double bakiye, double geciken,
                             int type, int recordNo)
{
    LineText t;
    t << caption << u"    Satış : ";
    t.amount(satis) << u" Tahsilat : ";
    t.amount(tahsilat) << u" Bakiye : ";
    t.amount(bakiye) << u" Geciken : ";
    t.amount(geciken);
    return t.line(type, recordNo);
}

// The columns of a row of GENEL_GECIKENLER, found at its first row.
enum Column {
    // The values are places in kColumnNames and in the writer's m_columns: a new column goes into
    // the enum and the names at the same place, before kColumns, which is their count.
    kTur, kKayitNo, kNo, kAdi, kTelefon, kEkHesapSayisi, kOrtak, kKomisyoncu, kGrup1, kGrup2, kGrup3, kSatis,
    kTahsilat, kBakiye, kGeciken, kSatirli, kColumns
};
constexpr const char* kColumnNames[kColumns] = {
    "TUR",   "KAYIT_NO", "NO_",   "ADI",   "TELEFON",  "EKHESAPSAYISI", "ORTAK",   "KOMISYONCU",
    "GRUP1", "GRUP2",    "GRUP3", "SATIS", "TAHSILAT", "BAKIYE",        "GECIKEN", "SATIRLI"};

// The columns of generalOverdueLinesStatement.
enum LineColumn {
    // kLineNo is the customer's number, by which the lines are walked; kLineMusteri is the
    // customer's record, which tells apart customers with the same number.
    kLineNo, kLineMusteri, kLineEkHesap, kLineSatir, kLineFis, kLineTarih, kLineVade, kLineMal, kLineAdet,
    kLineFiyat, kLineVadeFarki, kLineToplam, kLineTahsilat, kLineKalan, kLineColumns
};
// In the order of LineColumn: openByIndex looks the names up one after the other, and holdByIndex
// finds the results by enum value.
constexpr const char* kLineColumnNames[kLineColumns] = {
    "NO_",   "MUSTERI", "EKHESAPRECORDNO", "SATIR_NO",         "SATISFISRECORDNO", "ISLEMTARIHI",     "VADETARIHI",
    "MAL_ADI", "ADET",  "FIYAT",           "VADEFARKITOPLAMI", "TOPLAM",           "TAHSILATTOPLAMI", "KALAN"};

}  // namespace overduereads

// The sale lines beside the report's rows: a customer's lines are read
// when the report comes to the customer (the lines of the customers
// before it that the report leaves out are passed over) and held, by
// sub-account, until it comes to the next number.  The lines and the rows
// walk the customers in the same order of their numbers; customers that
// share a number are told apart by their records.
class GeneralOverdueWriter::Lines {
public:
    // `sortedAfter` chooses how the lines are read. Without it they all come through the index; at
    // 0 or below they are sorted from the first customer on; above 0 the index serves until that
    // many lines have been held, and a sort takes over for the later customers.
    Lines(platform::db::ReadHandle reader, const QString& sube, std::optional<int> sortedAfter, qsizetype sortBudget)
        : m_reader(reader), m_sube(sube), m_sortedAfter(sortedAfter), m_sortBudget(sortBudget)
    {
        if (m_sortedAfter && *m_sortedAfter <= 0)
            m_sorted = std::make_unique<SortedOverdueLines>(m_reader, m_sube, 0, m_sortBudget);
        else
            openByIndex();
    }

    // The customer the report comes to.
    void customer(int no, int recordNo)
    {
        // Set before the early return: when a second customer has the same number, the lines of
        // both are already held and only the record that subAccount() looks under has to change.
        m_customer = recordNo;
        if (m_no && *m_no == no)
            return;
        // The customers so far read through the index, the rest sorted.
        if (!m_sorted && m_sortedAfter && m_read >= *m_sortedAfter && m_no) {
            // The sorted lines begin after *m_no, the last number held in full, so none is lost or
            // given twice. With `sortedAfter` at 5000, a customer whose lines bring the count to
            // 5200 is still held through the index; the switch comes at the next number.
            m_query.reset();
            m_sorted = std::make_unique<SortedOverdueLines>(m_reader, m_sube, *m_no, m_sortBudget);
        }
        m_no = no;
        // Only one number's lines are in memory at a time, so the sub-accounts of the number
        // before have to be written by now.
        m_held.clear();
        if (m_sorted)
            holdSorted(no);
        else
            holdByIndex(no);
        // A sub-account's lines in the order they were sold, however they
        // were read.
        for (auto& [key, lines] : m_held)
            std::sort(lines.begin(), lines.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // The lines of a sub-account of that customer, each given to `take`.
    void subAccount(int recordNo, const std::function<void(const OverdueSaleLine&)>& take) const
    {
        // The key uses the record from the last customer() call, so that call has to come first. A
        // sub-account without held lines gives nothing.
        const auto it = m_held.find({m_customer, recordNo});
        if (it != m_held.end())
            for (const auto& [satir, line] : it->second)
                take(line);
    }

private:
    void openByIndex()
    {
        const ListStatement s = generalOverdueLinesStatement(m_sube);
        m_query = std::make_unique<Query>(m_reader, s.text());
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            m_query->bind(it.key(), it.value());
        m_query->exec();
        // The places of the columns are looked up once, so that each line is read by position and
        // not by name.
        m_columns.clear();
        for (const char* name : overduereads::kLineColumnNames)
            m_columns.push_back(m_query->columnIndex(QLatin1String(name)));
    }

    // Takes the lines of customer number `no` from where the query stands. The query only moves
    // forward, so the numbers have to be asked for in ascending order.
    void holdByIndex(int no)
    {
        using namespace overduereads;
        const Query& q = *m_query;
        const auto at = [&](LineColumn c) { return m_columns[size_t(c)]; };
        for (; !q.eof(); m_query->next()) {
            const int lineNo = int(q.asInt(at(kLineNo)));
            // The query is not moved on here: this line belongs to a later customer and is the
            // first one seen at the next call.
            if (lineNo > no)
                break;
            // A line of a customer the report has no row for.
            if (lineNo < no)
                continue;
            OverdueSaleLine l{int(q.asInt(at(kLineEkHesap))), int(q.asInt(at(kLineFis))), q.asDate(at(kLineTarih)),
                              q.asDate(at(kLineVade)), q.asString(at(kLineMal)), q.asDouble(at(kLineAdet)),
                              q.asDouble(at(kLineFiyat)), q.asDouble(at(kLineVadeFarki)),
                              q.asDouble(at(kLineToplam)), q.asDouble(at(kLineTahsilat)),
                              q.asDouble(at(kLineKalan))};
            m_held[{int(q.asInt(at(kLineMusteri))), l.ekHesapRecordNo}].emplace_back(int(q.asInt(at(kLineSatir))),
                                                                                    std::move(l));
            // Only the lines held count towards m_sortedAfter; those passed over above do not.
            ++m_read;
        }
    }

    // The same walk as holdByIndex, over the sorted records.
    void holdSorted(int no)
    {
        for (; !m_sorted->atEnd(); m_sorted->next()) {
            // The reference points into a buffer that next() may fill again, so the sale line is
            // made from it before the loop moves on.
            const SortedOverdueLines::Record& r = m_sorted->current();
            if (r.no > no)
                break;
            if (r.no < no)
                continue;
            m_held[{r.musteriRecordNo, r.ekHesapRecordNo}].emplace_back(r.satirNo, m_sorted->saleLine(r));
        }
    }

    platform::db::ReadHandle m_reader;
    QString m_sube;
    std::optional<int> m_sortedAfter;
    // Bytes the sorted records may take in memory before they are put away in the temporary file.
    qsizetype m_sortBudget;
    std::unique_ptr<Query> m_query;                 // the lines through the index
    std::vector<int> m_columns;                     // its columns
    std::unique_ptr<SortedOverdueLines> m_sorted;   // the rest, sorted
    qint64 m_read = 0;                              // lines read through the index so far
    std::optional<int> m_no;                        // the number whose lines are held
    // The record of the customer the report is at; it can change while m_no stays.
    int m_customer = 0;
    // By customer and sub-account, each line with its number.
    std::map<std::pair<int, int>, std::vector<std::pair<int, OverdueSaleLine>>> m_held;
};

// --- SortedOverdueLines ---------------------------------------------------------

namespace {

// The one order for the sort in memory, the runs in the file and their merge; all three have to
// use it. Customers who share a number may alternate in it by sub-account, which does no harm, as
// Lines holds them under their own records.
bool before(const SortedOverdueLines::Record& a, const SortedOverdueLines::Record& b)
{
    if (a.no != b.no)
        return a.no < b.no;
    if (a.ekHesapRecordNo != b.ekHesapRecordNo)
        return a.ekHesapRecordNo < b.ekHesapRecordNo;
    return a.satirNo < b.satirNo;
}

}  // namespace

// Goods names and owners are read into memory first, then the sale lines once in the order of the
// table. If the wanted lines fit the budget they are sorted in memory; otherwise each full load is
// sorted and written to a temporary file as a run, and the runs are merged as they are read back.
SortedOverdueLines::SortedOverdueLines(platform::db::ReadHandle reader, const QString& sube, int afterNo,
                                       qsizetype budget)
{
    // The records go to the file and come back as raw bytes, which is only valid for a trivially
    // copyable type.
    static_assert(std::is_trivially_copyable_v<Record>);
    {
        Query q(reader, QStringLiteral("Select RECORD_NO, ADI From MAL"));
        for (q.exec(); !q.eof(); q.next())
            m_goods.insert(int(q.asInt(0)), q.asString(1));
    }
    struct Owner {
        qint32 no, musteriRecordNo;
    };
    // By sub-account record. It also serves as the filter: a line whose sub-account is not in it
    // belongs to another branch, to a record that is not live or to a customer number up to
    // `afterNo`.
    QHash<int, Owner> owners;
    {
        const ListStatement s = overdueLineOwnersStatement(sube, afterNo);
        Query q(reader, s.text());
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            q.bind(it.key(), it.value());
        for (q.exec(); !q.eof(); q.next())
            owners.insert(int(q.asInt(0)), {qint32(q.asInt(1)), qint32(q.asInt(2))});
    }

    // How many records the budget holds, and at least one, so that a budget of 0 or below still
    // works. If a record took 100 bytes, a budget of 1000 would give runs of 10.
    m_perRun = std::max<size_t>(1, size_t(std::max<qsizetype>(budget, 0)) / sizeof(Record));
    m_records.reserve(m_perRun);
    Query q(reader, overdueLinesInBookOrderStatement().text());
    for (q.exec(); !q.eof(); q.next()) {
        const auto owner = owners.constFind(int(q.asInt(0)));
        if (owner == owners.cend())
            continue;
        // Tested before the record is added, so lines that fill the budget exactly stay in memory:
        // with room for 10, the file is only made when an eleventh comes.
        if (m_records.size() == m_perRun)
            putAway();
        // Dates are kept as day numbers and the goods as a record number, since a text could not
        // be part of a record written as bytes; saleLine() turns them back.
        m_records.push_back({owner->no, owner->musteriRecordNo, qint32(q.asInt(0)), qint32(q.asInt(1)),
                             qint32(q.asInt(2)), qint32(q.asDate(3).toJulianDay()),
                             qint32(q.asDate(4).toJulianDay()), qint32(q.asInt(5)), q.asDouble(6), q.asDouble(7),
                             q.asDouble(8), q.asDouble(9), q.asDouble(10)});
    }
    // Everything fitted: there is no file, and m_at walks the sorted records. An empty m_runs is
    // how atEnd(), current() and next() know this case.
    if (m_runs.empty()) {
        std::sort(m_records.begin(), m_records.end(), before);
        return;
    }
    // The last load, mostly a partial one, becomes a run as well, so that the merge has a single
    // kind of source.
    if (!m_records.empty())
        putAway();
    m_records = {};
    // The runs share the budget to be read back.
    const size_t perBuffer = std::max<size_t>(1, m_perRun / m_runs.size());
    // Each run gets an equal share: with 1000 records to a load and 4 runs, each has room for 250,
    // or for its own count if that is less.
    for (size_t i = 0; i < m_runs.size(); ++i) {
        // fill() reads as many records as the buffer has room for, so this reserve sets the size
        // of every later read. A buffer without room would look like a run at its end.
        m_runs[i].buffer.reserve(size_t(std::min<qint64>(qint64(perBuffer), m_runs[i].count)));
        fill(m_runs[i]);
        // No run is empty, as putAway() is only called with records in hand, so each has a current
        // record for the heap to compare.
        m_heap.push_back(int(i));
    }
    // The standard heap keeps its greatest element in front; compared by later(), that is the run
    // whose current record comes first.
    std::make_heap(m_heap.begin(), m_heap.end(), [this](int a, int b) { return later(a, b); });
}

// Whether run a's current record comes after run b's. Both need a record in their buffer, so a run
// that has ended must be out of the heap.
bool SortedOverdueLines::later(int a, int b) const
{
    const Run& x = m_runs[size_t(a)];
    const Run& y = m_runs[size_t(b)];
    return before(y.buffer[y.at], x.buffer[x.at]);
}

// QTemporaryFile removes its file when it is destroyed, so the runs last only as long as this
// object.
SortedOverdueLines::~SortedOverdueLines() = default;

// With runs, the end is reached when the last of them has left the heap.
bool SortedOverdueLines::atEnd() const { return m_runs.empty() ? m_at >= m_records.size() : m_heap.empty(); }

// Not to be called at the end. The reference is valid until next(), which may fill the buffer
// again.
const SortedOverdueLines::Record& SortedOverdueLines::current() const
{
    if (m_runs.empty())
        return m_records[m_at];
    const Run& run = m_runs[size_t(m_heap.front())];
    return run.buffer[run.at];
}

// The remaining amount is worked out here: 500 with 200 collected leaves 300. It has to agree with
// data::sql::lineRemaining, which gives KALAN when the lines come through the index.
OverdueSaleLine SortedOverdueLines::saleLine(const Record& r) const
{
    return {r.ekHesapRecordNo, r.satisFisRecordNo, QDate::fromJulianDay(r.tarih), QDate::fromJulianDay(r.vade),
            m_goods.value(r.malRecordNo), r.adet, r.fiyat, r.vadeFarki, r.toplam, r.tahsilat, r.toplam - r.tahsilat};
}

void SortedOverdueLines::next()
{
    if (m_runs.empty()) {
        ++m_at;
        return;
    }
    // The least line of the runs' current ones was read: its run moves on.
    const auto later = [this](int a, int b) { return this->later(a, b); };
    // The run leaves the heap before it moves on: the heap's comparisons read the runs' current
    // records, so changing one while it is still in place would break their order.
    std::pop_heap(m_heap.begin(), m_heap.end(), later);
    Run& run = m_runs[size_t(m_heap.back())];
    // When the buffer is used up the next part of the run is read; fill() leaves the buffer empty
    // once the run has no more.
    if (++run.at >= run.buffer.size())
        fill(run);
    // A run that has ended stays out of the heap; any other goes back in at the place of its new
    // record.
    if (run.buffer.empty()) {
        m_heap.pop_back();
        run.buffer = {};
    } else {
        std::push_heap(m_heap.begin(), m_heap.end(), later);
    }
}

// Sorts the records in hand and appends them to the file as one run. The file is opened at the
// first run, so a sort that fits in memory never makes one.
void SortedOverdueLines::putAway()
{
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/zelp-satirlar-XXXXXX"));
        if (!m_file->open())
            throw fileError();
    }
    std::sort(m_records.begin(), m_records.end(), before);
    Run run;
    // The runs lie one after the other, each beginning where the file ended before it.
    run.offset = m_file->size();
    run.count = qint64(m_records.size());
    const qint64 bytes = run.count * qint64(sizeof(Record));
    // A short write counts as a failure too, and the flush brings out an error that buffering
    // would otherwise show only later.
    if (!m_file->seek(run.offset) || m_file->write(reinterpret_cast<const char*>(m_records.data()), bytes) != bytes ||
        !m_file->flush())
        throw fileError();
    m_runs.push_back(std::move(run));
    // clear() keeps the room already reserved, so the next load is gathered without allocating
    // again.
    m_records.clear();
}

// Reads the next part of a run into its buffer. With room for 250, a run of 600 comes as 250, 250
// and 100; the call after that leaves the buffer empty, which tells the merge that the run has
// ended.
void SortedOverdueLines::fill(Run& run)
{
    // clear() leaves the capacity as it is, and the capacity is what sets the count below.
    run.buffer.clear();
    run.at = 0;
    const qint64 count = std::min<qint64>(qint64(run.buffer.capacity()), run.count - run.read);
    if (count <= 0)
        return;
    run.buffer.resize(size_t(count));
    const qint64 bytes = count * qint64(sizeof(Record));
    // All runs share one file and one position, so each read has to seek to its own run first.
    // offset is in bytes, while read counts records.
    if (!m_file->seek(run.offset + run.read * qint64(sizeof(Record))) ||
        m_file->read(reinterpret_cast<char*>(run.buffer.data()), bytes) != bytes)
        throw fileError();
    run.read += count;
}

// Failed seeks and reads come here as well as failed writes. m_file has to exist, since its name
// and its error go into the message.
platform::db::DbError SortedOverdueLines::fileError() const
{
    // As the engine's own sort tells it: temporary space run out.
    return platform::db::DbError(QStringLiteral("Geçici dosya yazılamadı: %1 (%2)")
                                     .arg(m_file->fileName(), m_file->errorString()),
                                 -901, {platform::db::fbcode::OutOfTempSpace});
}

GeneralOverdueWriter::GeneralOverdueWriter(OverdueDepth depth) : m_depth(depth) {}
// These are defaulted in this file because destroying or moving m_lines needs the full definition
// of Lines, which stands above.
GeneralOverdueWriter::~GeneralOverdueWriter() = default;
GeneralOverdueWriter::GeneralOverdueWriter(GeneralOverdueWriter&&) noexcept = default;
GeneralOverdueWriter& GeneralOverdueWriter::operator=(GeneralOverdueWriter&&) noexcept = default;

// To be called before the first row, since Lines walks the customers only forwards. At the other
// depths m_lines stays null, and row() then asks for no lines.
void GeneralOverdueWriter::readLinesFrom(platform::db::ReadHandle reader, const QString& sube,
                                         std::optional<int> sortedAfter, qsizetype sortBudget)
{
    m_lines.reset();
    if (m_depth == OverdueDepth::SaleLines)
        m_lines = std::make_unique<Lines>(reader, sube, sortedAfter, sortBudget);
}

// Begins a customer, first closing the one before it. The grand totals are added up from the
// customers' own figures, so they hold the same at every depth.
void GeneralOverdueWriter::customer(const OverdueCustomer& c, std::vector<OverdueReportLine>& out)
{
    using overduereads::LineText;
    using overduereads::line;
    // Tested before anything is closed: a customer left out adds nothing to the totals, and the
    // one before stays open. buildGeneralOverdueReport therefore passes over such a customer's
    // sub-accounts too.
    if (!(c.geciken > 0))
        return;
    closeCustomer(out);
    m_totals.satis += c.satis;
    m_totals.tahsilat += c.tahsilat;
    m_totals.bakiye += c.bakiye;
    m_totals.geciken += c.geciken;
    if (m_depth == OverdueDepth::Customers) {
        if (!m_headingDone)
            out.push_back(line(QStringLiteral("  No          Adı Soyadı                  Telefonu     E.S      "
                                              "Satis        Tahsilat           Bakiye        Geciken     "),
                               kCustomerHeading, 0));
        m_headingDone = true;
        // Number 6, name 30, telephone 16 and count 3, with the blanks between them, take 58
        // characters; four amounts of 16 with their blank make it 122. The heading's columns have
        // to follow these widths.
        LineText t;
        t.whole(c.no, 6) << u' ';
        t.left(c.adi, 30) << u' ';
        t.left(c.telefon, 16) << u' ';
        t.whole(c.ekHesapSayisi, 3).four(c.satis, c.tahsilat, c.bakiye, c.geciken);
        out.push_back(t.line(kCustomerLine, c.recordNo));
        // m_customer stays unset at this depth, so subAccount() and closeCustomer() write nothing.
        return;
    }
    LineText t;
    t << u"Müşteri No: ";
    t.whole(c.no, 6) << u' ' << u"Adı : ";
    t.left(c.adi, 30) << u' ' << u"Telefon : ";
    t.left(c.telefon, 16);
    out.push_back(t.line(kCustomerLine, c.recordNo));
    out.push_back({});
    // Kept as a copy, because the totals line is written only after the sub-accounts, when the
    // caller's row may be gone.
    m_customer = c;
    // At SubAccounts depth the column heading is written anew for each customer, above the first
    // sub-account shown.
    m_subAccountHeadingDone = false;
}

void GeneralOverdueWriter::subAccount(const OverdueSubAccount& e, std::vector<OverdueReportLine>& out)
{
    using overduereads::LineText;
    using overduereads::line;
    // Left out: a sub-account with nothing overdue, one that comes while no customer is open, and
    // all of them when only customers are shown.
    if (!(e.geciken > 0) || !m_customer || m_depth == OverdueDepth::Customers)
        return;
    // Writes the totals of the sub-account before this one; at SubAccounts depth none is ever
    // open.
    closeSubAccount(out);
    if (m_depth == OverdueDepth::SubAccounts) {
        if (!m_subAccountHeadingDone)
            out.push_back(line(QStringLiteral("                         Ortak                 Satis      "
                                              "    Tahsilat         Bakiye         Geciken     "),
                               kSubAccountHeading, 0));
        m_subAccountHeadingDone = true;
        LineText t;
        // Twelve blanks and a name of 30 put the amounts at the place where closeCustomer() puts
        // the customer's totals, so the figures stand under each other.
        t << QStringView(u"            ");
        t.left(e.ortak, 30).four(e.satis, e.tahsilat, e.bakiye, e.geciken);
        out.push_back(t.line(kSubAccountLine, e.recordNo));
        return;
    }
    LineText t;
    t << u"ORTAK  : ";
    t.left(e.ortak, 24) << u" Komisyoncu : ";
    t.left(e.komisyoncu, 28) << u' ';
    t.left(e.grup1, 16) << u' ';
    t.left(e.grup2, 16) << u' ';
    t.left(e.grup3, 16);
    out.push_back(t.line(kSubAccountLine, e.recordNo));
    // From here on saleLine() takes this sub-account's lines, and closeSubAccount() has its
    // figures for the totals.
    m_subAccount = e;
    m_lineHeadingDone = false;
}

void GeneralOverdueWriter::saleLine(const OverdueSaleLine& l, std::vector<OverdueReportLine>& out)
{
    using overduereads::LineText;
    using overduereads::line;
    // m_subAccount is set only at SaleLines depth, so at the other depths every line is passed
    // over, as is a line of any sub-account but the open one.
    if (!m_subAccount || m_subAccount->recordNo != l.ekHesapRecordNo)
        return;
    // Written with the first line, so a sub-account without lines gets no heading.
    if (!m_lineHeadingDone)
        out.push_back(line(QStringLiteral("FişNo    Tarih    Vade Tarih        Mal Adı                Adet"
                                          "           Fiyat     V.Farkı          Toplam"
                                          "        Tahsilat           Kalan"),
                           kSaleLineHeading, 0));
    m_lineHeadingDone = true;
    // Six places for the slip number, so that the columns stay put once the
    // numbers reach 100000; the quantity as wide as the widest the books
    // hold, so that no figure after it is pushed off the line.  Each
    // heading ends where its figures end.
    LineText t;
    t.whole(l.satisFisRecordNo, 6) << u' ';
    t.date(l.tarih) << u' ';
    t.date(l.vade) << u' ';
    t.left(l.malAdi, 20) << u' ';
    t.quantity(l.adet, platform::text::kQuantityFieldWidth) << u' ';
    t.number(l.fiyat, 15, 0) << u' ';
    t.number(l.vadeFarki, 11, 0) << u' ';
    t.amount(l.toplam) << u' ';
    t.amount(l.tahsilat) << u' ';
    t.amount(l.kalan);
    // The line carries the sub-account's record and not the slip's.
    out.push_back(t.line(kSaleLine, l.ekHesapRecordNo));
}

// Does nothing when no sub-account is open, so it can be called at every change without a test.
void GeneralOverdueWriter::closeSubAccount(std::vector<OverdueReportLine>& out)
{
    if (!m_subAccount)
        return;
    const OverdueSubAccount& e = *m_subAccount;
    out.push_back(overduereads::totalsLine(u" EKHESAP TOPLAMLARI", e.satis, e.tahsilat, e.bakiye, e.geciken,
                                           kSubAccountLine, e.recordNo));
    // Last, because `e` refers to the value that this empties.
    m_subAccount.reset();
}

void GeneralOverdueWriter::closeCustomer(std::vector<OverdueReportLine>& out)
{
    using overduereads::line;
    // The sub-account's totals have to come out before those of its customer.
    closeSubAccount(out);
    if (!m_customer)
        return;
    const OverdueCustomer& c = *m_customer;
    if (m_depth == OverdueDepth::SaleLines) {
        out.push_back(overduereads::totalsLine(u" MÜŞTERİ TOPLAMLARI", c.satis, c.tahsilat, c.bakiye, c.geciken,
                                               kCustomerLine, c.recordNo));
    } else {
        // At SubAccounts depth the caption stands in the name column, so that the sums fall under
        // the sub-accounts' amounts.
        overduereads::LineText t;
        t << QStringView(u"            ");
        t.left(QStringLiteral("Müşteri Toplam :"), 30).four(c.satis, c.tahsilat, c.bakiye, c.geciken);
        out.push_back(t.line(kCustomerLine, c.recordNo));
    }
    // A rule across the full width and an empty line part this customer from the next.
    out.push_back(line(QString(kOverdueLineWidth, u'='), kSeparator, 0));
    out.push_back({});
    m_customer.reset();
}

// A customer is closed only by the one after it, so the last one's totals need this call. It also
// ends the reading of the sale lines.
void GeneralOverdueWriter::finish(std::vector<OverdueReportLine>& out)
{
    closeCustomer(out);
    m_lines.reset();
}

// Takes one row of GENEL_GECIKENLER and adds the lines it causes to `out`: none, one or many.
void GeneralOverdueWriter::row(const Query& q, std::vector<OverdueReportLine>& out)
{
    using namespace overduereads;
    // The places are found at the first row and kept, so one writer reads the rows of one query
    // only.
    if (m_columns.empty())
        for (const char* name : kColumnNames)
            m_columns.push_back(q.columnIndex(QLatin1String(name)));
    const auto at = [&](Column c) { return m_columns[size_t(c)]; };
    const int kayit = int(q.asInt(at(kKayitNo)));
    const double satis = q.asDouble(at(kSatis)), tahsilat = q.asDouble(at(kTahsilat)),
                 bakiye = q.asDouble(at(kBakiye)), geciken = q.asDouble(at(kGeciken));
    // TUR is compared with the report's own line types, so the numbers of kCustomerLine and
    // kSubAccountLine are tied to what the procedure gives.
    switch (q.asInt(at(kTur))) {
    case kCustomerLine:
        customer({kayit, int(q.asInt(at(kNo))), q.asString(at(kAdi)), q.asString(at(kTelefon)),
                  int(q.asInt(at(kEkHesapSayisi))), satis, tahsilat, bakiye, geciken},
                 out);
        // The lines move on to this customer before its sub-account rows ask for theirs.
        if (m_lines)
            m_lines->customer(int(q.asInt(at(kNo))), kayit);
        break;
    case kSubAccountLine:
        // The row is taken to belong to the open customer, whose record is used; 0 stands where
        // none is open.
        subAccount({kayit, m_customer ? m_customer->recordNo : 0, q.asString(at(kOrtak)),
                    q.asString(at(kKomisyoncu)), q.asString(at(kGrup1)), q.asString(at(kGrup2)),
                    q.asString(at(kGrup3)), satis, tahsilat, bakiye, geciken},
                   out);
        // SATIRLI is 1 on the rows whose sale lines are to be written. They go into the same
        // `out`, straight after the sub-account's own line.
        if (m_lines && q.asInt(at(kSatirli)) == 1)
            m_lines->subAccount(kayit, [&](const OverdueSaleLine& l) { saleLine(l, out); });
        break;
    default:
        break;
    }
}

// The same report from rows already in memory, put through the same writer. The customers keep the
// order given, as do the sub-accounts within a customer and the lines within a sub-account.
GeneralOverdueReport buildGeneralOverdueReport(OverdueDepth depth, const std::vector<OverdueCustomer>& customers,
                                               const std::vector<OverdueSubAccount>& subAccounts,
                                               const std::vector<OverdueSaleLine>& saleLines)
{
    // Both maps hold pointers into the caller's vectors, which have to stay unchanged until the
    // report is built.
    QHash<int, std::vector<const OverdueSubAccount*>> byCustomer;
    for (const OverdueSubAccount& e : subAccounts)
        byCustomer[e.musteriRecordNo].push_back(&e);
    QHash<int, std::vector<const OverdueSaleLine*>> bySubAccount;
    for (const OverdueSaleLine& l : saleLines)
        bySubAccount[l.ekHesapRecordNo].push_back(&l);
    GeneralOverdueReport r;
    GeneralOverdueWriter w(depth);
    for (const OverdueCustomer& c : customers) {
        w.customer(c, r.lines);
        if (!(c.geciken > 0))
            continue;
        for (const OverdueSubAccount* e : byCustomer.value(c.recordNo)) {
            w.subAccount(*e, r.lines);
            if (e->geciken > 0)
                for (const OverdueSaleLine* l : bySubAccount.value(e->recordNo))
                    w.saleLine(*l, r.lines);
        }
    }
    w.finish(r.lines);
    // Assigns only the totals, which are the base part of the report; the lines already in `r`
    // stay.
    static_cast<OverdueTotals&>(r) = w.totals();
    return r;
}

ListStatement generalOverdueStatement(const QString& sube, OverdueDepth depth)
{
    // The depth goes to the procedure as its number, so the values of OverdueDepth cannot be
    // changed without changing the procedure.
    return ListStatement::procedure(QStringLiteral("GENEL_GECIKENLER"),
                                    {{QStringLiteral("SUBE"), sube}, {QStringLiteral("DERINLIK"), int(depth)}});
}

namespace {

// The owners whose lines the report shows: the live customers of the branch
// and their live sub-accounts (M, E).  The lines read through the index and
// those read in the order of the books must pick the same.
const QString kListedOwners = QStringLiteral(
    "M.RECORD_CODE + 0 > 0 And (Cast(:SUBE As VarChar(16)) Is Null Or M.SUBE = :SUBE) And E.RECORD_CODE + 0 > 0");

}  // namespace

// Ordered by customer number alone, which the walk through NDXMUSTERIRECORDID already gives.
// Within a customer the lines come in no set order, so Lines sorts them by SATIR_NO. The
// conditions on the lines have to match those of overdueLinesInBookOrderStatement, because a
// report may change from one to the other partway.
ListStatement generalOverdueLinesStatement(const QString& sube)
{
    // The plan is named: on books whose index statistics are those of the
    // empty database the engine would walk the lines through an index of
    // its own choosing, or sort them when they come in order.
    ListStatement s(QStringLiteral(
                        "Select M.RECORD_ID As NO_, M.RECORD_NO As MUSTERI, SK.EKHESAPRECORDNO,"
                        " SK.RECORD_NO As SATIR_NO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI, SK.VADETARIHI, ML.ADI As MAL_ADI,"
                        " SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI, %1 As KALAN\n"
                        "From MUSTERI M\n"
                        "Join EKHESAP E On E.MUSTERIRECORDNO = M.RECORD_NO\n"
                        "Join SATISKALEM SK On SK.EKHESAPRECORDNO = E.RECORD_NO\n"
                        "Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                        "Where M.RECORD_ID > 0 And %2\n"
                        " And Exists (Select 1 From EKHESAPGECIKEN G Where G.EKHESAPRECORDNO = E.RECORD_NO)\n"
                        " And SK.RECORD_CODE <> %3 And %4\n"
                        "Plan Join (M Order NDXMUSTERIRECORDID, E Index (NDXEKHESAPMUSTERI),"
                        " SK Index (NDXSATISKALEMEKHESAP), ML Index (PK_MAL))\n"
                        "Order By M.RECORD_ID")
                        .arg(data::sql::lineRemaining(QStringLiteral("SK")), kListedOwners)
                        .arg(data::kSatisKalemSeasonClosed)
                        .arg(data::sql::lineOverdue(QStringLiteral("SK"))));
    // kListedOwners names :SUBE twice; a NULL there takes the customers of every branch.
    s.bind(QStringLiteral("SUBE"), sube);
    return s;
}

// SortedOverdueLines reads these columns by position, 0 to 10, so their order here is part of its
// code. The lines of all branches come out; the owners pick the wanted ones.
ListStatement overdueLinesInBookOrderStatement()
{
    // No join: each line's customer and goods name are found in memory.
    return ListStatement(QStringLiteral("Select SK.EKHESAPRECORDNO, SK.RECORD_NO As SATIR_NO, SK.SATISFISRECORDNO,"
                                        " SK.ISLEMTARIHI, SK.VADETARIHI, SK.MALRECORDNO, SK.ADET, SK.FIYAT,"
                                        " SK.VADEFARKITOPLAMI, SK.TOPLAM, SK.TAHSILATTOPLAMI\n"
                                        "From SATISKALEM SK\n"
                                        "Where SK.RECORD_CODE <> %1 And %2\n"
                                        "Plan (SK Natural)")
                             .arg(data::kSatisKalemSeasonClosed)
                             .arg(data::sql::lineOverdue(QStringLiteral("SK"))));
}

// Read by position as well: sub-account, customer number, customer record. With `afterNo` at 0 it
// takes every number above 0, as the indexed statement does; with 120 it begins at the first
// number above 120.
ListStatement overdueLineOwnersStatement(const QString& sube, int afterNo)
{
    ListStatement s(QStringLiteral("Select E.RECORD_NO As EKHESAPRECORDNO, M.RECORD_ID As NO_, M.RECORD_NO As MUSTERI\n"
                                   "From MUSTERI M\n"
                                   "Join EKHESAP E On E.MUSTERIRECORDNO = M.RECORD_NO\n"
                                   "Where M.RECORD_ID > :SONRAKI And ") + kListedOwners);
    s.bind(QStringLiteral("SUBE"), sube);
    s.bind(QStringLiteral("SONRAKI"), afterNo);
    return s;
}

// The grand totals without writing the report; the writer has its own complete only once the last
// customer has been given.
OverdueTotals readGeneralOverdueTotals(platform::db::ReadHandle reader, const QString& sube)
{
    Query q(reader, QStringLiteral("Select * From GENEL_GECIKEN_TOPLAM(:SUBE)"));
    q.bind(QStringLiteral("SUBE"), sube);
    q.exec();
    return {q.asDouble(QStringLiteral("SATIS")), q.asDouble(QStringLiteral("TAHSILAT")),
            q.asDouble(QStringLiteral("BAKIYE")), q.asDouble(QStringLiteral("GECIKEN"))};
}

GeneralOverduePages::GeneralOverduePages(platform::db::ReadHandle reader, const QString& sube, OverdueDepth depth,
                                         std::optional<int> sortedAfter, qsizetype sortBudget)
    : m_writer(depth)
{
    // At SaleLines depth with `sortedAfter` at 0 or below, the whole sort runs here, before the
    // first page is asked for.
    m_writer.readLinesFrom(reader, sube, sortedAfter, sortBudget);
    const ListStatement s = generalOverdueStatement(sube, depth);
    m_query = std::make_unique<Query>(reader, s.text());
    for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
        m_query->bind(it.key(), it.value());
    m_query->exec();
}

GeneralOverduePages::~GeneralOverduePages() = default;

// Gives up to `count` lines; fewer mean that the report has ended. If 998 of 1000 are on the page
// and the next row writes 5, two fill the page and three wait in m_ahead.
std::vector<OverdueReportLine> GeneralOverduePages::next(int count)
{
    // A row may write many lines (a sub-account with its sale lines): those
    // beyond the page wait for the next.
    std::vector<OverdueReportLine> page;
    while (int(page.size()) < count) {
        if (m_aheadAt < m_ahead.size()) {
            page.push_back(std::move(m_ahead[m_aheadAt++]));
            continue;
        }
        // Reached only when every waiting line has been given, so nothing is lost, and the writer
        // can append from the start again.
        m_ahead.clear();
        m_aheadAt = 0;
        // Tested after the waiting lines, so that those finish() wrote still reach a page.
        if (m_finished)
            break;
        if (m_query->eof()) {
            // The end writes lines too, the last customer's totals; the loop goes round again to
            // hand them out.
            m_writer.finish(m_ahead);
            m_finished = true;
            m_query.reset();
        } else {
            // The writer reads the row the query stands on, so the query moves on only afterwards.
            // A row that writes nothing just lets the loop continue.
            m_writer.row(*m_query, m_ahead);
            m_query->next();
        }
    }
    return page;
}

GeneralOverdueReport readGeneralOverdueReport(platform::db::ReadHandle reader, const QString& sube,
                                              OverdueDepth depth)
{
    GeneralOverdueReport r;
    GeneralOverduePages pages(reader, sube, depth);
    while (!pages.atEnd()) {
        // The page size only sets how much is moved at a time; the report is the same with any
        // size above 0.
        std::vector<OverdueReportLine> page = pages.next(1000);
        r.lines.insert(r.lines.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    // Only after the loop, because the totals grow with each customer read.
    static_cast<OverdueTotals&>(r) = pages.totals();
    return r;
}

// One agent's overdue sale lines by customer number, then by partner in Turkish order. A line
// whose customer record is gone is left out by the inner join, while one without its sub-account
// or goods stays, with those names NULL.
std::vector<AgentOverdueLine> readAgentOverdueLines(platform::db::ReadHandle reader, int komisyoncuRecordNo)
{
    Query q(reader, QStringLiteral("Select M.RECORD_ID As MUSTERINO, M.ADI || ' ' || M.SOYADI As MUSTERIADI,"
                                   " E.ORTAK, SK.EKHESAPRECORDNO, SK.SATISFISRECORDNO, SK.ISLEMTARIHI,"
                                   " SK.VADETARIHI, ML.ADI As MALADI, SK.ADET, SK.FIYAT, SK.VADEFARKITOPLAMI,"
                                   " SK.TOPLAM, SK.TAHSILATTOPLAMI, %1 As KALAN\n"
                                   "From SATISKALEM SK\n"
                                   "Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO\n"
                                   "Left Join EKHESAP E On E.RECORD_NO = SK.EKHESAPRECORDNO\n"
                                   "Left Join MAL ML On ML.RECORD_NO = SK.MALRECORDNO\n"
                                   "Where SK.KOMISYONCURECORDNO = :KOMISYONCU And %2\n"
                                   "Order By M.RECORD_ID, %3")
                        .arg(data::sql::lineRemaining(QStringLiteral("SK")),
                             data::sql::lineOverdue(QStringLiteral("SK")),
                             data::sql::turkishOrder(QStringLiteral("E.ORTAK"))));
    q.bind(QStringLiteral("KOMISYONCU"), komisyoncuRecordNo);
    std::vector<AgentOverdueLine> lines;
    for (q.exec(); !q.eof(); q.next())
        lines.push_back({int(q.asInt(QStringLiteral("MUSTERINO"))), q.asString(QStringLiteral("MUSTERIADI")),
                         q.asString(QStringLiteral("ORTAK")), int(q.asInt(QStringLiteral("EKHESAPRECORDNO"))),
                         int(q.asInt(QStringLiteral("SATISFISRECORDNO"))), q.asDate(QStringLiteral("ISLEMTARIHI")),
                         q.asDate(QStringLiteral("VADETARIHI")), q.asString(QStringLiteral("MALADI")),
                         q.asDouble(QStringLiteral("ADET")), q.asDouble(QStringLiteral("FIYAT")),
                         q.asDouble(QStringLiteral("VADEFARKITOPLAMI")), q.asDouble(QStringLiteral("TOPLAM")),
                         q.asDouble(QStringLiteral("TAHSILATTOPLAMI")), q.asDouble(QStringLiteral("KALAN"))});
    return lines;
}

namespace {

// The open live sale lines due in the range: the due-date index reads only
// the range.  The kind is compared without its index, which would only
// widen the read to every line of the books.
QString termSaleCondition()
{
    // Both bounds are within the range. A statement that takes this in has to call the sale lines
    // SK and needs ILK and SON bound, as termSaleStatement does.
    return QStringLiteral("Where SK.VADETARIHI Between :ILK And :SON And SK.RECORD_CODE + 0 = %1 And %2")
        .arg(data::kSatisFisCode)
        .arg(data::sql::lineOpen(QStringLiteral("SK")));
}

ListStatement termSaleStatement(const QString& text, const QDate& first, const QDate& last)
{
    ListStatement s(text);
    s.bind(QStringLiteral("ILK"), first);
    s.bind(QStringLiteral("SON"), last);
    return s;
}

}  // namespace

ListStatement termSaleLinesStatement(const QDate& first, const QDate& last)
{
    // The procedure gives the lines in their order (a long range customer by
    // customer, its first page at once): nothing is sorted here.
    return ListStatement::procedure(QStringLiteral("VADELI_SATIS_SATIRLARI"),
                                    {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), last}});
}

// The inner select gives one row per customer record and sub-account. Dividing by 100e0, a
// floating-point number, keeps the cents: a sum of 12345 becomes 123.45.
ListStatement termSaleGroupsStatement(const QDate& first, const QDate& last)
{
    // Only the lines' numbers are sorted (per sub-account); the second sum
    // per customer number and partner, its order and the totals cost less
    // in TermSaleGroupFold than in the engine.  Each line's money at the
    // cents it keeps, as the lines' tab shows it.
    const QString sums = QStringLiteral(
                             "Select SK.MUSTERIRECORDNO As MUS, SK.EKHESAPRECORDNO, Count(*) As SAYI,"
                             " Sum(SK.TOPLAM_KURUS) / 100e0 As SATIS, Sum(SK.VADEFARKI_KURUS) / 100e0 As VADEFARKI,"
                             " Sum(SK.TAHSILAT_KURUS) / 100e0 As TAHSILAT, Min(SK.VADETARIHI) As ILK\n"
                             "From SATISKALEM SK\n")
        + termSaleCondition() + QStringLiteral("\nGroup By 1, 2");
    // Joined after the grouping, so a customer and a partner are looked up once per group and not
    // once per line.
    return termSaleStatement(QStringLiteral("Select S.*, M.RECORD_ID As MUSTERINO, M.ADI, M.SOYADI, M.TELEFON,"
                                            " E.ORTAK\nFrom (")
                                 + sums
                                 + QStringLiteral(") S\n"
                                                  "Join MUSTERI M On M.RECORD_NO = S.MUS\n"
                                                  "Left Join EKHESAP E On E.RECORD_NO = S.EKHESAPRECORDNO"),
                             first, last);
}

namespace {

// A text read NULL or empty is an empty one, as the rows show it.
QString nonNull(QString s) { return s.isNull() ? QStringLiteral("") : s; }

// A partner's length without the blanks at its end, as the engine groups it.
int partnerKeySize(const QString& ortak)
{
    // "Ali" with two blanks after it gives 3, and a text of blanks alone gives 0. Only the length
    // is worked out; the text itself is shown as it was read.
    qsizetype n = ortak.size();
    while (n > 0 && ortak.at(n - 1) == u' ')
        --n;
    return int(n);
}

}  // namespace

// Makes the fold ready for a new reading. The column places are dropped too, as the next query may
// have them elsewhere.
void TermSaleGroupFold::start()
{
    m_rows.clear();
    m_rows.reserve(1024);
    m_columns.clear();
    m_known = {};
}

void TermSaleGroupFold::add(const Query& q)
{
    // The two lists make one run of places used below: 0 to 6 for the figures, 7 to 11 for the
    // joined texts. A name added to either moves the numbers after it.
    static const char* const kColumns[] = {"MUS", "EKHESAPRECORDNO", "ILK", "SAYI", "SATIS", "VADEFARKI", "TAHSILAT"};
    static const char* const kJoined[] = {"MUSTERINO", "ADI", "SOYADI", "TELEFON", "ORTAK"};
    if (m_columns.empty()) {
        for (const char* name : kColumns)
            m_columns.push_back(q.columnIndex(QLatin1String(name)));
        for (const char* name : kJoined)
            m_columns.push_back(q.columnIndex(QLatin1String(name)));
    }
    // Read straight from the row, without a QVariant between.
    const auto at = [&](int i) { return m_columns[size_t(i)]; };
    Row r;
    r.mus = int(q.asInt(at(0)));
    r.ekHesapRecordNo = int(q.asInt(at(1)));
    r.ilk = q.asDate(at(2));
    r.sayi = q.asInt(at(3));
    r.satis = q.asDouble(at(4));
    r.vadeFarki = q.asDouble(at(5));
    r.tahsilat = q.asDouble(at(6));
    // The row's customer and partner are set only in finish(), when the maps they point into no
    // longer grow.
    m_rows.push_back(r);
    // The customer's name as "ADI SOYADI" (both are never NULL).
    Customer& c = m_known.customers[r.mus];
    // A null name marks an entry just made. Once filled it holds at least the blank between the
    // names, so the texts are read only once per customer.
    if (c.adi.isNull())
        c = {int(q.asInt(at(7))), q.asString(at(8)) + u' ' + q.asString(at(9)), nonNull(q.asString(at(10)))};
    // A NULL partner makes no entry, and finish() then uses the empty one.
    if (!q.isNull(at(11)))
        if (Partner& p = m_known.partners[r.ekHesapRecordNo]; p.ortak.isNull()) {
            // Never null once set, even for an empty partner, so the test above does not fill the
            // entry a second time.
            p.ortak = nonNull(q.asString(at(11)));
            p.keySize = partnerKeySize(p.ortak);
        }
}

// Sorts the rows so that each group stands together, adds up neighbours in one pass and gives each
// group to `take` in that order. The totals are ready when it returns.
void TermSaleGroupFold::finish(const std::function<void(TermSaleGroup& group)>& take)
{
    const Known& known = m_known;
    // Each row's customer and partner; a row whose customer row is gone is
    // left out, a sub-account without a partner (or gone) has an empty one.
    static const Partner kNone{QStringLiteral(""), 0};
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (Row& r : m_rows) {
        const auto customer = known.customers.find(r.mus);
        if (customer == known.customers.end())
            continue;
        // A pointer into m_known, which therefore has to stay until the groups are made.
        r.customer = &customer->second;
        const auto partner = known.partners.find(r.ekHesapRecordNo);
        r.partner = partner != known.partners.end() ? &partner->second : &kNone;
        rows.push_back(r);
    }
    m_rows = {};

    // Turkish order, as the engine's PXW_TURK gives it; a partner before the
    // longer ones it begins.
    const auto comparePartners = [](const Row& a, const Row& b) {
        // Compared without the blanks at the end, so "Ali" and "Ali " are one partner.
        return platform::text::compareTurkish(QStringView(a.partner->ortak).first(a.partner->keySize),
                                              QStringView(b.partner->ortak).first(b.partner->keySize));
    };
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        // By the customer's number and not the record, so customers who share a number come
        // together in one group if the partner is the same.
        if (a.customer->musteriNo != b.customer->musteriNo)
            return a.customer->musteriNo < b.customer->musteriNo;
        // Rows with the same partner entry skip the text comparison; two entries may still hold
        // equal texts and are then compared.
        if (a.partner != b.partner)
            if (const int c = comparePartners(a, b); c != 0)
                return c < 0;
        // Within a group: the earliest due date, then the lowest sub-account.
        if (a.ilk != b.ilk)
            return a.ilk < b.ilk;
        return a.ekHesapRecordNo < b.ekHesapRecordNo;
    });

    // Each group begins with its first sub-account: that of its first line.
    m_totals = {};
    TermSaleGroup g;
    const auto give = [&] {
        // The totals are taken first, since `take` gets the group itself and may change it or move
        // its texts out.
        m_totals.lines += int(g.sayi);
        m_totals.satis += g.satis;
        m_totals.vadeFarki += g.vadeFarki;
        m_totals.tahsilat += g.tahsilat;
        ++m_totals.groups;
        take(g);
    };
    for (size_t at = 0; at < rows.size(); ++at) {
        const Row& r = rows[at];
        // A new group begins where the number or the partner differs from the row before. Number
        // 12 with "Ali", "Ali " and "Veli" gives two groups, the first with the figures of two
        // rows. The test has to agree with the sort above, or a group would be split.
        if (at == 0 || r.customer->musteriNo != g.musteriNo
            || (r.partner != rows[at - 1].partner && comparePartners(r, rows[at - 1]) != 0)) {
            if (at > 0)
                give();
            g = {};
            g.musteriNo = r.customer->musteriNo;
            g.musteriAdi = r.customer->adi;
            g.telefon = r.customer->telefon;
            g.ortak = r.partner->ortak;
            g.ekHesapRecordNo = r.ekHesapRecordNo;
        }
        g.sayi += r.sayi;
        g.satis += r.satis;
        g.vadeFarki += r.vadeFarki;
        g.tahsilat += r.tahsilat;
    }
    // The last group has no row after it to close it. Without rows, no group is given and the
    // totals stay empty.
    if (!rows.empty())
        give();
    // The late charge is not part of it: sales of 1000 with 400 collected leave 600, whatever
    // vadeFarki is.
    m_totals.kalan = m_totals.satis - m_totals.tahsilat;
    // Only now, because the sorted rows point into it until the last group is made.
    m_known = {};
    m_columns.clear();
}

}  // namespace lists
