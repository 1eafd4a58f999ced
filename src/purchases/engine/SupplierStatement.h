#pragma once
// A supplier's account as a text statement, without widgets: one block of
// fixed-pitch lines per movement of CARIISLEMLER (date, then movement
// number), each line with the document it belongs to (`Deger`) and the kind
// that decides where a double click leads (`Tur`); purchases and returns
// add their goods lines.  Two statements read it whatever its length: the
// movements with their documents, and the goods lines of every document.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace purchases {

// Where a statement line's double click leads.
enum class StatementTur : int {
    None = 0,
    CariIslem = 1,          // the account movement entry
    GivenCheque = 2,        // the given-payment closing, mode 1
    GivenNote = 3,
    InvoicedPurchase = 4,
    OrderPurchase = 5,
    OrderReturn = 6,
    SupplierCash = 7,       // the given-payment closing, mode 2
    Endorsed = 8,           // the endorsement cancel
    Opening = 9,            // the supplier's opening entry
    ReturnInvoice = 10,     // nothing
    Transfer = 11,          // the given-payment closing, mode 3
};

// The longest line of a statement: a longer one is cut to it.
inline constexpr int kStatementLineWidth = 130;

struct StatementLine {
    QString Str;            // at most 130 characters
    int Deger = 0;
    StatementTur Tur = StatementTur::None;
};

// The supplier's panels: its card by the account's REFERANSRECORDNO and
// the whole account's balance.
struct StatementHeader {
    int cari = 0;
    int firma = 0;
    QVariant firmaNo;       // FIRMA.RECORD_ID
    QString adi, adres, ilce, sehir, tel, fax, cep;
    double C_BORC = 0, C_ALACAK = 0, C_BAKIYE = 0;
    QString C_B_A;
};
// Nothing when the account is gone (the panels stay empty).
std::optional<StatementHeader> readStatementHeader(platform::db::ReadHandle reader, int cari);

// The statement of the account between the two dates (both given: the
// range applies; else every movement), dates bound as parameters.  The
// first line of an undone movement and of its counter-entry begins
// "(İPTAL EDİLMİŞ)".
std::vector<StatementLine> readSupplierStatement(platform::db::ReadHandle reader, int cari,
                                                 const std::optional<std::pair<QDate, QDate>>& range);

// The separator that ends every block.
QString statementSeparator();

}  // namespace purchases
