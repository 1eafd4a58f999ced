#pragma once
// The rows the tests make their books of, written straight into the test's
// database copy: one builder per table, every column the schema requires
// filled with a neutral value, the test naming only the columns it is about
// ({{"MEBLAG", 40.0}, {"FISTARIHI", day}}). A new required column is given
// its value here, once. Each builder answers the new row's RECORD_NO.
#include "TestSupport.h"

#include "data/Rights.h"
#include "data/Vocabularies.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace books {

using testsupport::TestDatabase;
using Values = std::map<QString, QVariant>;

// A row of `table`: `defaults` with `values` over them.
int insertRow(TestDatabase& db, const QString& table, const Values& defaults, const Values& values);
// The same for a table without RECORD_NO (nothing to answer).
void writeRow(TestDatabase& db, const QString& table, const Values& values);
// A row of any table: the columns named get their values, every other
// required column a value of its type (numbers and texts unique per row, so
// that the unique keys hold).
int filledRow(TestDatabase& db, const QString& table, Values values);

// The date every dated row has unless told otherwise.
inline const QDate kDay{2026, 1, 5};

// Master records. A RECORD_ID not given is a number of its own; an ID not
// given is the RECORD_ID in eight digits.
int customer(TestDatabase& db, const Values& v = {});           // MUSTERI
int agent(TestDatabase& db, const Values& v = {});              // KOMISYONCU
int firm(TestDatabase& db, const Values& v = {});               // FIRMA
int account(TestDatabase& db, const Values& v = {});            // CARI
// An account of the kind naming its owner, numbered as the programs number
// them: RECORD_ID -n and the kind's ID form of n.
int ownedAccount(TestDatabase& db, data::CariKind kind, int owner, const QString& adi);
// How many accounts of the kind the owner has.
int ownedAccounts(TestDatabase& db, data::CariKind kind, int owner);
int bank(TestDatabase& db, const Values& v = {});               // BANKA
int warehouse(TestDatabase& db, const Values& v = {});          // DEPO
int goods(TestDatabase& db, const Values& v = {});              // MAL (ADI and BARKOD from its ID unless given)
int subAccount(TestDatabase& db, const Values& v = {});         // EKHESAP
int adviser(TestDatabase& db, const Values& v = {});            // DANISMAN
int pest(TestDatabase& db, const Values& v = {});               // ZARARLI
// A name of a place list (SEHIRLER or ILCELER).
void placeName(TestDatabase& db, const QString& table, const QString& adi);
void unit(TestDatabase& db, const QString& adi);                // MALBIRIMLER
// A goods item's registration, its MAL_RECORD_NO given (MAL_RUHSAT).
void licence(TestDatabase& db, const Values& v);
int supplierPayment(TestDatabase& db, const Values& v = {});    // FIRMAODEME
// The settings' one row: the columns named get their values (ZELPAPPOPTIONS).
void settings(TestDatabase& db, const Values& v);
// A name of a group list (MSTRGRUP1, MALGRUP2, CARIGRUP1, EKHESAPGRUP1,
// KMSYNCGRUP, ...).
int groupName(TestDatabase& db, const QString& table, int recordId, const QString& adi);

// Documents and their lines.
int saleSlip(TestDatabase& db, const Values& v = {});           // SATISFIS
int saleLine(TestDatabase& db, const Values& v = {});           // SATISKALEM
int returnSlip(TestDatabase& db, const Values& v = {});         // IADEFIS
int returnLine(TestDatabase& db, const Values& v = {});         // IADEKALEM
int collection(TestDatabase& db, const Values& v = {});         // EKHESAPTAHSILAT
int collectionShare(TestDatabase& db, const Values& v = {});    // TAHSILATKALEM
int agentCollection(TestDatabase& db, const Values& v = {});    // KOMISYONCUTAHSILAT
int paper(TestDatabase& db, const Values& v = {});              // CEKSENET
int givenPaper(TestDatabase& db, const Values& v = {});         // VERILENCEKSENET
int movement(TestDatabase& db, const Values& v = {});           // CARIISLEM
int invoice(TestDatabase& db, const Values& v = {});            // SATISFATURA (FATURASERINO unique unless given)
int invoiceLine(TestDatabase& db, const Values& v = {});        // SATISFATURAKALEM
int purchaseInvoice(TestDatabase& db, const Values& v = {});    // ALISFATURA
int purchaseLine(TestDatabase& db, const Values& v = {});       // ALISKALEM
// A sale or return invoice line drawn on a purchase line (ALISSATISKALEM).
int purchaseDraw(TestDatabase& db, const Values& v = {});
int goodsInvoice(TestDatabase& db, const Values& v = {});       // ALISGFATURA
int goodsInvoiceLine(TestDatabase& db, const Values& v = {});   // ALISGKALEM
int supplierReturn(TestDatabase& db, const Values& v = {});     // ALISIADE
int supplierReturnLine(TestDatabase& db, const Values& v = {}); // ALISIADEKALEM
int transferSlip(TestDatabase& db, const Values& v = {});       // DEPOFIS
int stockMovement(TestDatabase& db, const Values& v = {});      // DEPOISLEM
// Values given to a row already there: one the programs wrote, or one that
// names rows made after it. The columns named, in a transaction of its own.
void set(TestDatabase& db, const QString& table, int recordNo, const Values& values);
// The name and address of a walk-in buyer of a slip (PESIN).
void cashBuyer(TestDatabase& db, int slip, const QString& adi, const QVariant& adres = {});
// A card-terminal collection awaiting its bank (POST_TAHSILAT).
void cardCollection(TestDatabase& db, const Values& v);

// A walk-in cash sale as the cash sale writes it: kind 1 cash, 2 cheque,
// 3 note, 5 card terminal; the slip total less `collected` is the discount.
struct CashSaleLine {
    int mal = 0;
    double adet = 1;
    double fiyat = 0;
};
struct CashSaleInput {
    int kind = 1;
    double collected = -1;   // below 0: the slip total
    std::vector<CashSaleLine> lines{};
    QDate date{2026, 3, 10};
    QString adi = QStringLiteral("Hasan Yürek");
    QString adres = QStringLiteral("Çarşı Mah. 5");
};
struct CashSaleRows {
    int slip = 0;
    int tahsilat = 0;
    std::vector<int> lines{};
};
// Its rows, in the order the cash sale writes them.
CashSaleRows cashSale(TestDatabase& db, const CashSaleInput& sale);

// The programs' users and the dealer.
// A user (ZELPUSERRIGHTS): its name, its rights row (RIGHT00..RIGHT48) and
// PSSWRD "" unless given, with ACIKLAMA or other columns named.
void user(TestDatabase& db, const QString& adi, const data::PackedRights& rights, const Values& v = {});
// A rights row of `packed` in every column.
data::PackedRights sameRights(int packed);
// A rights row of `packed` with 1 in the columns that grant nothing, as the
// programs write it.
data::PackedRights writtenRights(int packed);
// The dealer's one row (BAYI_BILGILERI): the columns named, the others NULL.
void dealer(TestDatabase& db, const Values& v);

// What a write can change, read from the whole database: every table's row
// count with its newest change stamp where it has one, and the balances
// summed over the ledgers (each account's, each goods item's stock in each
// warehouse, each sub-account's open sale lines, each supplier's payments,
// each paper's state and cashed amount).  Two states read before and after
// a write that was refused are equal when nothing was written.
using BooksState = std::map<QString, QString>;
BooksState booksState(TestDatabase& db);

// While it lives, the builders write their rows of the database in one
// transaction, committed when it ends: books of thousands of rows made in
// seconds rather than a commit per row.
class Batch {
public:
    explicit Batch(TestDatabase& db);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    std::unique_ptr<platform::db::Transaction> m_tr;
};

}  // namespace books
