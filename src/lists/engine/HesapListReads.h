#pragma once
// The statements and pick lists of the sub-account and agent lists and of the
// group totals, without widgets.  Their figures come from the database's
// procedures (EKHESAPLISTE, KOMISYONCULISTE, the group totals), which read
// the running totals it keeps per sub-account.
#include "lists/engine/ListStatement.h"
#include "lists/engine/MusteriListReads.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lists {

// The names of sub-account group 1, 2 or 3 by name (group 1: live rows only).
QStringList readSubAccountGroupNames(platform::db::ReadHandle reader, int group);
// The names of the live agent groups by name.
QStringList readAgentGroupNames(platform::db::ReadHandle reader);

// The chosen sub-account group values ("Hepsi" or empty: any) and the branch.
struct SubAccountFilter {
    QString sube;
    QString grup1, grup2, grup3;
};

// The sub-accounts (not season-closed) of the branch's live customers with
// every sub-account column, the customer's number MS_NO, name F_1 and
// telephone MS_TELEFON, the agent's name F_2 and the adviser's name, by
// customer number.
ListStatement subAccountCardsStatement(const SubAccountFilter& filter);
// EKHESAPLISTE's rows (customer number above 0) of the branch and groups,
// with the balance options of the customer list.  By the customer's name,
// from EKHESAPLISTE_ADA_GORE, read as they are shown; by balance, from
// EKHESAPLISTE_BAKIYEYE_GORE (a title click's order read again from the
// by-name one); a balance not above the limit left out by either when asked.  Their sums come from subAccountBalanceTotalsStatement,
// or by balance with the limit with the rows themselves (carriesTotals):
// the procedure's pass over every balance sums the rows it keeps.
ListStatement subAccountBalancesStatement(const SubAccountFilter& filter, const BalanceOptions& options);
// The sums of the rows (EKHESAPLISTE_TOPLAM with the same limit: SATIS,
// T_TAHSILAT, BAKIYE, GECIKEN and the row count SATIR_SAYISI); empty where
// the rows carry their sums.
ListStatement subAccountBalanceTotalsStatement(const SubAccountFilter& filter, const BalanceOptions& options);

// The sub-accounts of one group value of a level: 1 to 3 the sub-account
// groups, 4 to 6 the customer groups (EKHESAPLISTE of the branch), by name,
// with the three choices of the totals list.
struct GroupAccountsChoice {
    bool withBalance = false;   // only balances other than 0
    bool withoutAgent = false;  // only sub-accounts without agent
    bool overdue = false;       // only overdue amounts above 0 (else not below 0)
};
ListStatement groupSubAccountsStatement(const QString& value, int level, const QString& sube,
                                        const GroupAccountsChoice& choice);

// KOMISYONCULISTE's rows (number above 0) of the chosen agent group, by number.
ListStatement agentBalancesStatement(const QString& grup);
// The agents of one group value with the choices of the agent totals list:
// only balances other than 0; only overdue amounts above 0 (else not below 0).
ListStatement groupAgentsStatement(const QString& grup, bool withBalance, bool overdue);

// The live firms (number above 0) of the chosen firm group with every
// column, by number.
ListStatement firmCardsStatement(const QString& grup);
QStringList readFirmGroupNames(platform::db::ReadHandle reader);
// A firm with the debits and credits of its own current account (CARI of
// kind 17 referring to it; none: 0 and 0, account 0).
struct FirmBalance {
    int recordNo = 0;
    int no = 0;
    QString adi;
    int cariNo = 0;
    double borc = 0;
    double alacak = 0;
};
// Every firm of the chosen group with its balance, in one statement, by
// number.
std::vector<FirmBalance> readFirmBalances(platform::db::ReadHandle reader, const QString& grup);

// A customer's card for the header of his sub-account list, with the
// number of his live sub-accounts (code 1 or 3).
struct CustomerCard {
    int no = 0;
    QString kodu, adiSoyadi, telefon, cep, unvan, adres, ilce, sehir;
    int hesapSayisi = 0;
};
CustomerCard readCustomerCard(platform::db::ReadHandle reader, int musteriRecordNo);
// One customer's sub-accounts: EKHESAPLISTE's figures of the branch, and
// every sub-account row (any state) with the agent's and adviser's names.
ListStatement customerSubAccountsStatement(int musteriRecordNo, const QString& sube);
ListStatement customerSubAccountCardsStatement(int musteriRecordNo);

// An agent's card for the headers of his lists.
struct AgentCard {
    int no = 0;
    QString kodu, adiSoyadi, telefon, sirket;
    int halNo = 0;
    QString cep;
};
AgentCard readAgentCard(platform::db::ReadHandle reader, int komisyoncuRecordNo);
// The sub-accounts an agent serves (PRCDRKOMISYONCUEKHESAPLARI) with their
// bar codes, by customer number; only balances other than 0, only overdue
// amounts above 0 when asked.
ListStatement agentSubAccountsStatement(int komisyoncuRecordNo, bool withBalance, bool overdue);

// The group totals: customer groups 1 to 3, sub-account groups 1 to 3 of the
// branch (readGroupTotals), or the agent groups (KOMISYONCUGRUPTOPLAM, every
// branch: agentGroupTotalsStatement).
enum class GroupTotals { Musteri, EkHesap, Komisyoncu };
ListStatement agentGroupTotalsStatement();
// The rows of MUSTERInGRUPTOPLAM / EKHESAPnGRUPTOPLAM (level 1 to 3) of the
// branch, with their fields (kGroupTotalsFields), by group value in Turkish
// order, worked out here: the live customers of the branch, the
// sub-accounts, their running totals and overdue amounts each read once in
// storage order and put together by number, so that no row of any of them
// waits for a look-up, a join or a sort in the engine.
extern const QStringList kGroupTotalsFields;
std::vector<std::vector<QVariant>> readGroupTotals(platform::db::ReadHandle reader, GroupTotals kind, int level,
                                                   const QString& sube);

}  // namespace lists
