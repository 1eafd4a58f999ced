#pragma once
// The reads of the agent's sub-account list, the agent collection lists and
// the overdue and term-sale lists, without widgets.  Overdue follows the one
// definition of the database (SATIS_GECIKMIS, SATIS_KALAN); the customers'
// and sub-accounts' figures are those of MUSTERILISTE and EKHESAPLISTE.
#include "lists/engine/HesapListReads.h"
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lists {

// --- The sub-accounts of one agent ------------------------------------------

// A live agent of the agent combo.
struct LiveAgent {
    int recordNo = 0;
    int no = 0;
    QString adi, soyadi, telefon, sirket;
    int halNo = 0;
};
// The live agents (code above 0) by name and surname.
std::vector<LiveAgent> readLiveAgents(platform::db::ReadHandle reader);

// The sub-accounts (any state) of the branch's live customers served by one
// agent (0: those without agent), with the columns of the sub-account list's
// general tab, by customer number.
ListStatement agentSubAccountCardsStatement(int komisyoncuRecordNo, const SubAccountFilter& filter);
// EKHESAPLISTE's rows of the branch and groups whose agent is the one given
// (0: none), read by EKHESAPLISTE_KOMISYONCU, by customer number; only
// balances other than 0 when asked.
ListStatement agentSubAccountBalancesStatement(int komisyoncuRecordNo, const SubAccountFilter& filter,
                                               bool nonZeroOnly);
// The sums of those rows (EKHESAPLISTE_KOMISYONCU_TOPLAM: SATIS, T_TAHSILAT,
// BAKIYE, GECIKEN, SATIR_SAYISI); none when only balances other than 0 are
// listed, whose sums come with the rows.
ListStatement agentSubAccountBalanceTotalsStatement(int komisyoncuRecordNo, const SubAccountFilter& filter,
                                                    bool nonZeroOnly);

// --- An agent's collections ---------------------------------------------------

// The collections taken from the agent (KOMISYONCUTAHSILAT), with the net
// amount F_1 = MEBLAG - ISKONTO, by date and number.
ListStatement agentCollectionsStatement(int komisyoncuRecordNo);
// The collections taken directly on the sub-accounts the agent serves
// (EKHESAPTAHSILAT of the desk with the agent's number), with the customer's
// name F_1, the partner ORTAK and the net amount F_2, by date.
ListStatement agentSubAccountCollectionsStatement(int komisyoncuRecordNo);

// Sums of collection rows, in all and per collection kind (TAHSILATTURU).
struct CollectionSums {
    struct Sums {
        double meblag = 0;
        double iskonto = 0;
        double net = 0;   // MEBLAG - ISKONTO
    };
    Sums all;
    std::map<int, Sums> byKind;
    Sums kind(int tahsilatTuru) const;
};
// The rows of agentCollectionsStatement, summed in one grouped statement.
CollectionSums readAgentCollectionSums(platform::db::ReadHandle reader, int komisyoncuRecordNo);
// The rows of agentSubAccountCollectionsStatement, summed likewise.
CollectionSums readAgentSubAccountCollectionSums(platform::db::ReadHandle reader, int komisyoncuRecordNo);

// --- The general overdue list -------------------------------------------------

// The width of a line of the text report, in characters: the sale line's
// with its quantity as wide as the widest the books hold.
inline constexpr int kOverdueLineWidth = 139;

// The depths of the report ("Detay").
enum class OverdueDepth { Customers = 0, SubAccounts = 1, SaleLines = 2 };

// The kinds of line (the grid's colours follow them).
enum OverdueLineType : int {
    kCustomerHeading = -1,
    kCustomerLine = 1,
    kSubAccountHeading = -2,
    kSubAccountLine = 2,
    kSaleLineHeading = -3,
    kSaleLine = 3,
    kSeparator = -100,
};

// One line of the report; an empty line has no type and no record.
struct OverdueReportLine {
    QString text;
    std::optional<int> type;
    std::optional<int> recordNo;
};

struct OverdueCustomer {
    int recordNo = 0;
    int no = 0;
    QString adi, telefon;
    int ekHesapSayisi = 0;
    double satis = 0, tahsilat = 0, bakiye = 0, geciken = 0;
};
struct OverdueSubAccount {
    int recordNo = 0;
    int musteriRecordNo = 0;
    QString ortak, komisyoncu, grup1, grup2, grup3;
    double satis = 0, tahsilat = 0, bakiye = 0, geciken = 0;
};
struct OverdueSaleLine {
    int ekHesapRecordNo = 0;
    int satisFisRecordNo = 0;
    QDate tarih, vade;
    QString malAdi;
    double adet = 0, fiyat = 0, vadeFarki = 0, toplam = 0, tahsilat = 0, kalan = 0;
};

// The four figures the report sums over its customers.
struct OverdueTotals {
    double satis = 0, tahsilat = 0, bakiye = 0, geciken = 0;
};

struct GeneralOverdueReport : OverdueTotals {
    std::vector<OverdueReportLine> lines;
};

// The lines a report read to its end reads customer by customer through
// the index before it reads the rest sorted: its first pages' worth.
inline constexpr int kOverdueLinesByIndex = 2000;
// The memory the rest's sort holds at most, in bytes.
inline constexpr qsizetype kOverdueSortBudget = 32 * 1024 * 1024;

// Writes the report's lines from its rows in the report's order: a
// customer, then (at the deeper depths) each of its sub-accounts, then (at
// the deepest) each sub-account's sale lines.  Each row gives the lines it
// begins; the lines that close a sub-account or a customer come with the
// next customer or sub-account, or with finish().  Customers and
// sub-accounts not overdue are left out.  Texts are laid out by characters
// (a Turkish letter is one) and cut to kOverdueLineWidth.  The figures of
// the customers written are summed.
class GeneralOverdueWriter {
public:
    explicit GeneralOverdueWriter(OverdueDepth depth);
    ~GeneralOverdueWriter();
    GeneralOverdueWriter(GeneralOverdueWriter&&) noexcept;
    GeneralOverdueWriter& operator=(GeneralOverdueWriter&&) noexcept;

    void customer(const OverdueCustomer& c, std::vector<OverdueReportLine>& out);
    void subAccount(const OverdueSubAccount& e, std::vector<OverdueReportLine>& out);
    void saleLine(const OverdueSaleLine& l, std::vector<OverdueReportLine>& out);
    // The sale lines of the rows row() is given come from
    // generalOverdueLinesStatement, read through `reader` beside them (the
    // sale-line depth only): each sub-account row that has its lines
    // listed (SATIRLI) writes them all after it.  The lines are read
    // customer by customer through the sub-accounts' index; with
    // `sortedAfter`, once that many lines are read, the rest of them in one
    // pass, sorted by SortedOverdueLines within `sortBudget` bytes (what a
    // report read to its end wants: its first pages as soon, the whole in
    // a fraction of the time).
    void readLinesFrom(platform::db::ReadHandle reader, const QString& sube,
                       std::optional<int> sortedAfter = std::nullopt, qsizetype sortBudget = kOverdueSortBudget);
    // One row of generalOverdueStatement.
    void row(const platform::db::Query& q, std::vector<OverdueReportLine>& out);
    // The lines that close the last sub-account and customer.
    void finish(std::vector<OverdueReportLine>& out);

    OverdueDepth depth() const { return m_depth; }
    const OverdueTotals& totals() const { return m_totals; }

private:
    void closeSubAccount(std::vector<OverdueReportLine>& out);
    void closeCustomer(std::vector<OverdueReportLine>& out);

    class Lines;
    OverdueDepth m_depth;
    OverdueTotals m_totals;
    std::optional<OverdueCustomer> m_customer;       // the customer whose lines are being written
    std::optional<OverdueSubAccount> m_subAccount;   // its sub-account likewise (sale-line depth)
    bool m_headingDone = false;                      // the customer view's heading
    bool m_subAccountHeadingDone = false;            // of the customer's sub-accounts
    bool m_lineHeadingDone = false;                  // of the sub-account's sale lines
    std::vector<int> m_columns;                      // of the rows given to row(), found at the first
    std::unique_ptr<Lines> m_lines;                  // the sale lines beside the rows
};

// The report's lines from figures held in memory (grouped by customer and
// sub-account here): the customers in their order, each with its overdue
// sub-accounts and their overdue lines.
GeneralOverdueReport buildGeneralOverdueReport(OverdueDepth depth, const std::vector<OverdueCustomer>& customers,
                                               const std::vector<OverdueSubAccount>& subAccounts,
                                               const std::vector<OverdueSaleLine>& saleLines);

// The rows of the report at a depth in its order, for GeneralOverdueWriter
// (GENEL_GECIKENLER: one pass, the customers by the index of their
// numbers, with their sub-accounts): the first page comes at once,
// whatever the size of the books.
ListStatement generalOverdueStatement(const QString& sube, OverdueDepth depth);
// The overdue sale lines of the branch's live customers numbered above 0,
// season-closed lines left out, by customer number as GENEL_GECIKENLER
// gives the customers: NO_ (the number of the line's sub-account's
// customer), MUSTERI (its RECORD_NO), EKHESAPRECORDNO, SATIR_NO (the line's
// RECORD_NO), SATISFISRECORDNO, ISLEMTARIHI, VADETARIHI, MAL_ADI, ADET,
// FIYAT, VADEFARKITOPLAMI, TOPLAM, TAHSILATTOPLAMI and KALAN (what the line
// still owes).  A customer's lines come together, in no order within them
// (the report writes a sub-account's lines by their numbers).  The
// customers are walked by the index of their numbers, each one's lines
// read by its live sub-accounts that owe something under a past due date
// (EKHESAPGECIKEN), through their index: no sort, so a page of them comes
// at once; the lines read at random places of the books, each
// sub-account's paid lines too.  The same lines of the customers numbered
// above a number, in one pass: SortedOverdueLines.
ListStatement generalOverdueLinesStatement(const QString& sube);
// Every overdue sale line of the books in their order, season-closed lines
// left out, with numbers and figures only: EKHESAPRECORDNO, SATIR_NO,
// SATISFISRECORDNO, ISLEMTARIHI, VADETARIHI, MALRECORDNO, ADET, FIYAT,
// VADEFARKITOPLAMI, TOPLAM and TAHSILATTOPLAMI.
ListStatement overdueLinesInBookOrderStatement();
// The live sub-accounts of the branch's live customers numbered above
// `afterNo`: EKHESAPRECORDNO, NO_ (the customer's number) and MUSTERI (its
// RECORD_NO).
ListStatement overdueLineOwnersStatement(const QString& sube, int afterNo);

// The lines of generalOverdueLinesStatement of the customers numbered above
// `afterNo`, for a report read to its end: every line of the books read
// once in their order (overdueLinesInBookOrderStatement), only numbers and
// figures, each given its customer by its sub-account
// (overdueLineOwnersStatement) and its goods name by its number (both read
// once before), and sorted here by customer number, sub-account and line.
// At most `budget` bytes of lines are held: beyond it each budget's worth
// is sorted and put away in a temporary file of the system's temporary
// folder, and the runs merged as the lines are read.  The file goes with
// the object, however the read ends; a file that cannot be written throws
// the engine's error for temporary space run out.
class SortedOverdueLines {
public:
    // A line as held: its customer's number and RECORD_NO, its
    // sub-account, its own RECORD_NO, and its figures.
    struct Record {
        qint32 no, musteriRecordNo, ekHesapRecordNo, satirNo, satisFisRecordNo, tarih, vade, malRecordNo;
        double adet, fiyat, vadeFarki, toplam, tahsilat;
    };

    SortedOverdueLines(platform::db::ReadHandle reader, const QString& sube, int afterNo,
                       qsizetype budget = kOverdueSortBudget);
    ~SortedOverdueLines();
    SortedOverdueLines(const SortedOverdueLines&) = delete;
    SortedOverdueLines& operator=(const SortedOverdueLines&) = delete;

    bool atEnd() const;
    // The line come to (not at the end).
    const Record& current() const;
    OverdueSaleLine saleLine(const Record& r) const;
    void next();
    // The sorted runs put away in the file (0: all sorted in memory).
    int runs() const { return int(m_runs.size()); }

private:
    // A sorted run put away: where it lies in the file, and the part of it
    // read back into memory.
    struct Run {
        qint64 offset = 0;   // in the file, in bytes
        qint64 count = 0;    // its lines
        qint64 read = 0;     // those read back so far
        std::vector<Record> buffer;
        size_t at = 0;       // the current one in the buffer
    };
    void putAway();
    void fill(Run& run);
    // Whether run a's current line comes after run b's (the heap's order).
    bool later(int a, int b) const;
    platform::db::DbError fileError() const;

    QHash<int, QString> m_goods;           // goods names by RECORD_NO
    std::vector<Record> m_records;          // the lines sorted in memory, or those of the run put away next
    size_t m_at = 0;                        // the current of them (in memory)
    size_t m_perRun = 0;                    // the lines a run holds
    std::unique_ptr<QTemporaryFile> m_file;
    std::vector<Run> m_runs;
    std::vector<int> m_heap;                // the runs not yet read to their end, the least line first
};
// The report's four totals over its customers, in one set-wise statement
// (GENEL_GECIKEN_TOPLAM).
OverdueTotals readGeneralOverdueTotals(platform::db::ReadHandle reader, const QString& sube);

// The report read page by page: each next() reads on only as far as the
// page needs, and nothing of the pages before is kept.
class GeneralOverduePages {
public:
    // The lines as GeneralOverdueWriter::readLinesFrom reads them, sorted
    // after `sortedAfter` lines (a report read to its end).
    GeneralOverduePages(platform::db::ReadHandle reader, const QString& sube, OverdueDepth depth,
                        std::optional<int> sortedAfter = kOverdueLinesByIndex,
                        qsizetype sortBudget = kOverdueSortBudget);
    ~GeneralOverduePages();
    // The next `count` lines (fewer only at the end); none once the report
    // has ended.
    std::vector<OverdueReportLine> next(int count);
    bool atEnd() const { return m_finished && m_aheadAt >= m_ahead.size(); }
    // The figures of the customers read so far.
    const OverdueTotals& totals() const { return m_writer.totals(); }

private:
    std::unique_ptr<platform::db::Query> m_query;
    GeneralOverdueWriter m_writer;
    std::vector<OverdueReportLine> m_ahead;   // lines written beyond the last page asked for
    size_t m_aheadAt = 0;                     // the first of them not yet given
    bool m_finished = false;
};

// The whole report of a branch held in memory, its totals summed over its
// customers (the tests and the benchmark compare with it).
GeneralOverdueReport readGeneralOverdueReport(platform::db::ReadHandle reader, const QString& sube,
                                              OverdueDepth depth);

// --- The agent's overdue lines ----------------------------------------------

struct AgentOverdueLine {
    int musteriNo = 0;
    QString musteriAdi, ortak;
    int ekHesapRecordNo = 0;
    int satisFisRecordNo = 0;
    QDate tarih, vade;
    QString malAdi;
    double adet = 0, fiyat = 0, vadeFarki = 0, toplam = 0, tahsilat = 0, kalan = 0;
};
// The overdue sale lines sold through the agent, by customer number and
// partner.
std::vector<AgentOverdueLine> readAgentOverdueLines(platform::db::ReadHandle reader, int komisyoncuRecordNo);

// --- Term sales ---------------------------------------------------------------

// The live, open sale lines whose due date lies between the two dates (both
// included), of every branch, by customer number, partner (none first), due
// date and line (VADELI_SATIS_SATIRLARI): SATISFISRECORDNO, ISLEMTARIHI,
// VADETARIHI, MUSTERINO, MUSTERIADI, ORTAK, TELEFON, MALADI,
// EKHESAPRECORDNO, ADET, FIYAT, VADEFARKI, TOPLAM, TAHSILAT and KALAN
// (TOPLAM - TAHSILAT).  A grid fetches them page by page; the first page of
// a long range comes without a sort of all its lines.
ListStatement termSaleLinesStatement(const QDate& first, const QDate& last);

// The same lines summed per sub-account, in no order (the engine sorts
// only the lines' numbers): MUS (the customer's record), EKHESAPRECORDNO,
// ILK (its earliest due date), SAYI (lines), SATIS, VADEFARKI and TAHSILAT,
// with the customer's MUSTERINO, ADI, SOYADI and TELEFON and the
// sub-account's ORTAK joined by the engine.  TermSaleGroupFold makes the
// list's rows of them.
ListStatement termSaleGroupsStatement(const QDate& first, const QDate& last);

struct TermSaleTotals {
    double satis = 0, vadeFarki = 0, tahsilat = 0, kalan = 0;
    int lines = 0, groups = 0;
};

// The lines summed per customer number and partner (a partner left empty
// counts as an empty name): the customer's name and telephone, SAYI, SATIS,
// VADEFARKI, TAHSILAT, KALAN (SATIS - TAHSILAT) and EKHESAPRECORDNO, the
// sub-account of the group's first line (the earliest due date, then the
// lowest sub-account).
struct TermSaleGroup {
    int musteriNo = 0;
    QString musteriAdi, ortak, telefon;
    qint64 sayi = 0;
    double satis = 0, vadeFarki = 0, tahsilat = 0;
    int ekHesapRecordNo = 0;
};

// Sums the sub-accounts' rows into the groups, in the order the engine
// gives for "Order By customer number, partner": by number, then the
// partner in Turkish order (none and empty first, blanks at the end not
// counted, so "Ş" after "S" and before "T"), and the totals of all the
// lines.  A row whose customer row is gone is left out; a sub-account that
// is gone has no partner.
class TermSaleGroupFold {
public:
    // Starts over.
    void start();
    // One row of termSaleGroupsStatement.
    void add(const platform::db::Query& row);
    // Gives the groups in order, one at a time; the rows taken so far are
    // let go.
    void finish(const std::function<void(TermSaleGroup& group)>& take);
    // The totals of the groups finish() gave.
    const TermSaleTotals& totals() const { return m_totals; }

private:
    struct Customer {
        int musteriNo = 0;
        QString adi, telefon;   // adi: "ADI SOYADI"
    };
    // A partner's text and its length without the blanks at its end.
    struct Partner {
        QString ortak;
        int keySize = 0;
    };
    struct Known {
        std::unordered_map<int, Customer> customers;
        std::unordered_map<int, Partner> partners;
    };
    // A sub-account's row; its customer and partner found in finish().
    struct Row {
        int mus = 0;
        int ekHesapRecordNo = 0;
        QDate ilk;
        qint64 sayi = 0;
        double satis = 0, vadeFarki = 0, tahsilat = 0;
        const Customer* customer = nullptr;
        const Partner* partner = nullptr;
    };

    std::vector<Row> m_rows;
    std::vector<int> m_columns;   // the statement's columns, found at its first row
    Known m_known;                // brought by the rows
    TermSaleTotals m_totals;
};

}  // namespace lists
