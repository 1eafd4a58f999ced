#pragma once
// What the record cards, their search windows and the account statement
// read, without widgets: the pick lists of the cards, the statements of the
// paged lists (read lazily by the grids that show them), the figures of a
// customer and a sub-account, and the account statement's rows.
#include "data/Statement.h"
#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace records {

// --- the cards' pick lists ----------------------------------------------------

// The names of a small table (a group, city, district or unit table) by
// name; `liveOnly` takes only rows whose code is above 0.
QStringList readNames(platform::db::ReadHandle reader, const QString& table, bool liveOnly);

// A row of a keyed pick list: its RECORD_NO and the text shown for it.
struct KeyedName {
    int recordNo = 0;
    QString text;
};
// The live agents by name: "ADI SOYADI HALNO TELEFON".
std::vector<KeyedName> readAgentChoices(platform::db::ReadHandle reader);
// The advisers but the row numbered 0, by name: "DANISMAN_IS_ADI DANISMAN_ADI".
std::vector<KeyedName> readAdviserChoices(platform::db::ReadHandle reader);
// The live suppliers by name: "ADI".
std::vector<KeyedName> readFirmChoices(platform::db::ReadHandle reader);

// --- search while typing --------------------------------------------------------

enum class SearchMatch {
    Number,      // the whole number equals the first `maxChars` characters typed
    Equals,      // the column equals the first `maxChars` characters typed
    StartsWith,  // the column begins with the first `maxChars` characters typed
    Name,        // the same, capitals and small letters alike in Turkish case ("i" finds "İSMAİL")
};

// One input's condition with what it holds.
struct TypedTerm {
    QString column;
    SearchMatch match = SearchMatch::StartsWith;
    int maxChars = 20;
    QString text;
};

// The rows of `table` listed at all (`condition`) that match every typed
// term (an empty text adds no condition), in `orderBy`.  A text that is no
// number, for a number term, finds nothing.  Typed text travels only as a
// parameter value.
data::Statement searchStatement(const QString& table, const QString& columns, const QString& condition,
                                const std::vector<TypedTerm>& terms, const QString& orderBy);

// --- the customer and sub-account search ------------------------------------------

// The open sub-accounts of a customer, and those whose barcode is the code,
// with their agent's name (F_1) and their adviser's business name, by number.
data::Statement openSubAccountsOfCustomer(int musteri);
data::Statement openSubAccountsOfCode(const QString& code);
// The sub-accounts a season end closed, of a customer.
int countClosedSubAccounts(platform::db::ReadHandle reader, int musteri);

// A customer's figures over all his sub-accounts (EKHESAP_DURUM).
struct CustomerFigures {
    double SATIS = 0;
    double T_TAHSILAT = 0;
    double BAKIYE = 0;
    double GECIKEN = 0;
};
CustomerFigures readCustomerFigures(platform::db::ReadHandle reader, int musteri);

// One sub-account's totals (PRCDREKHESAPTOPLAMLARI).
struct SubAccountTotals {
    double TUMSATISLAR = 0;
    double TUMTAHSILATLAR = 0;
    double BAKIYE = 0;
    double GECIKEN = 0;
};
SubAccountTotals readSubAccountTotals(platform::db::ReadHandle reader, int ekHesap);

// The open sub-accounts whose partner contains the text in any case, with
// their customer's number and name (F_1), by the customer's name.
data::Statement partnerSearch(const QString& text);

// Every goods row, whatever its code, with its content columns, by name.
data::Statement goodsContentsList();

// --- the account statement ------------------------------------------------------

// Whose statement: a customer, a sub-account or an agent (the first not 0).
struct StatementOwner {
    int musteri = 0;
    int ekHesap = 0;
    int komisyoncu = 0;
};

struct StatementRow {
    QVariant FIS_NO;
    QVariant TARIH;
    QVariant ACIKLAMA;
    double SATIS = 0;
    double TAHSILAT = 0;
    double BAKIYE = 0;  // the running balance
};

struct AccountStatement {
    QString baslik1;  // the customer's number and name
    QString baslik2;  // the sub-account's partner and crop
    std::vector<StatementRow> rows;
    double satisToplam = 0;
    double tahsilatToplam = 0;
    double bakiye = 0;
};

// Reads the owner's titles and rows (PROC_MEK_DOKUM, ordered by date, kind
// and number) into `into`, with the running balance; the rows read before
// an engine error stay there.  With no owner nothing is read.
void readAccountStatement(platform::db::ReadHandle reader, const StatementOwner& owner, AccountStatement& into);

}  // namespace records
