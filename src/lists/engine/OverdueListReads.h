#pragma once
// The reads of the agent's sub-account list, the agent collection lists and
// the overdue and term-sale lists, without widgets.  Overdue follows the one
// definition of the database (SATIS_GECIKMIS, SATIS_KALAN); the customers'
// and sub-accounts' figures come from MUSTERILISTE and EKHESAPLISTE.
#include "lists/engine/HesapListReads.h"
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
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

// The width of a line of the text report, in characters.
inline constexpr int kOverdueLineWidth = 132;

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

struct GeneralOverdueReport {
    std::vector<OverdueReportLine> lines;
    double satis = 0, tahsilat = 0, bakiye = 0, geciken = 0;
};

// The report's lines from its figures: the customers in their order, each
// with its overdue sub-accounts and their overdue lines.  Customers and
// sub-accounts not overdue are left out.  Texts are laid out by characters
// (a Turkish letter is one) and cut to kOverdueLineWidth.
GeneralOverdueReport buildGeneralOverdueReport(OverdueDepth depth, const std::vector<OverdueCustomer>& customers,
                                               const std::vector<OverdueSubAccount>& subAccounts,
                                               const std::vector<OverdueSaleLine>& saleLines);
// The same from the books of a branch: three statements at most
// (MUSTERILISTE, EKHESAPLISTE, GENEL_GECIKEN_SATIRLAR), never one per row.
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
// included), of every branch, by customer number, partner and due date:
// SATISFISRECORDNO, ISLEMTARIHI, VADETARIHI, MUSTERINO, MUSTERIADI, ORTAK,
// TELEFON, MALADI, EKHESAPRECORDNO, ADET, FIYAT, VADEFARKI, TOPLAM,
// TAHSILAT and KALAN (TOPLAM - TAHSILAT).  The engine sorts them; a grid
// fetches them page by page.
ListStatement termSaleLinesStatement(const QDate& first, const QDate& last);

// The same lines summed per customer number and partner (a partner left
// empty counts as an empty name), by customer number and partner:
// MUSTERINO, MUSTERIADI, ORTAK, TELEFON, SAYI (lines), SATIS, VADEFARKI,
// TAHSILAT, KALAN (SATIS - TAHSILAT) and EKHESAPRECORDNO, the sub-account of
// the group's first line (the earliest due date, then the lowest
// sub-account).  Every row carries the totals of all the lines:
// GRUP_SAYISI, KALEM_SAYISI, SATIS_TOPLAMI, VADEFARKI_TOPLAMI,
// TAHSILAT_TOPLAMI.  One read gives the first page and the totals.
ListStatement termSaleGroupsStatement(const QDate& first, const QDate& last);

struct TermSaleTotals {
    double satis = 0, vadeFarki = 0, tahsilat = 0, kalan = 0;
    int lines = 0, groups = 0;
};

}  // namespace lists
