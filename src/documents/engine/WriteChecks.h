#pragma once
// What every write checks of its document before anything is written,
// whoever calls it: the dates it carries, the rows it names (an account, a
// supplier, a bank, a warehouse, a goods item, a customer and its
// sub-account) and the figures of its goods lines.  The windows' checks
// call the same functions, so a refusal reads alike from both.
//
// A row is there when it has its RECORD_NO and a RECORD_CODE above 0 (the
// rows numbered 0 that pick lists join to are no choice).  Each look-up is
// one read by the primary key (or an owner's index), in the caller's
// transaction: a write asks inside its unit of work.
#include "data/DocumentDates.h"
#include "data/Outcome.h"
#include "data/StoredRanges.h"
#include "data/Vocabularies.h"
#include "documents/GoodsLines.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace documents {

// --- dates ---------------------------------------------------------------------------

// The dates a document takes: 1 January 1900 to 31 December 2099; a valid
// date within them is a document's (data/DocumentDates.h).
using data::documentDate;
using data::kFirstDocumentDate;
using data::kLastDocumentDate;
extern const QString kTarihAraligi;
// kTarihAraligi at the input when the date is not a document's; none when it is.
std::optional<data::Check> refuseDocumentDate(const QDate& date, const QString& input);
// The same for a date that may be left empty: a null date passes.
std::optional<data::Check> refuseOptionalDate(const QDate& date, const QString& input = {});

// --- the rows a document names ---------------------------------------------------------

enum class Named { Account, Supplier, Bank, Warehouse, Goods, Customer, SubAccount, Agent };

extern const QString kCariBulunamadi;
extern const QString kFirmaBulunamadi;
extern const QString kBankaBulunamadi;
extern const QString kDepoBulunamadi;
extern const QString kMalBulunamadi;
extern const QString kMusteriBulunamadi;
extern const QString kEkHesapBulunamadi;
extern const QString kKomisyoncuBulunamadi;
extern const QString kEkHesapBaskaMusterinin;   // a sub-account of another customer
extern const QString kFirmaCariYok;             // the supplier has no such account
extern const QString kKasaKarsiHesapOlamaz;     // the cash box named where another account belongs

// The table of a named row and the text telling that it is not there.
std::pair<QString, QString> namedTable(Named kind);
// Whether the row is there.
bool exists(platform::db::ReadHandle reader, Named kind, int recordNo);
// The refusal of a row that is not there (its kind's text at the input);
// none when it is.
std::optional<data::Check> missing(platform::db::ReadHandle reader, Named kind, int recordNo,
                                   const QString& input = {});
// The customer, and the sub-account as one of that customer's.
std::optional<data::Check> refuseSubAccount(platform::db::ReadHandle reader, int musteri, int ekHesap,
                                            const QString& input = {});
// Whether the account is there and of the kind.
bool accountIs(platform::db::ReadHandle reader, int cari, data::CariKind kind);
// The owner's account of the kind (the first by RECORD_NO); 0 when it has none.
int ownedAccount(platform::db::ReadHandle reader, int owner, data::CariKind kind);
// The supplier, and `cari` as its own account (kind 17): a supplier's
// movement books to no other account, the cash box least of all.
std::optional<data::Check> refuseSupplierAccount(platform::db::ReadHandle reader, int firma, int cari,
                                                 const QString& input = {});
// The goods item of every line with goods, the first missing one at its
// line and the grid's column.
std::optional<data::Check> missingGoods(platform::db::ReadHandle reader, const GoodsLines& lines,
                                        const QString& input, int column);

// --- figures -------------------------------------------------------------------------

// The first goods line whose quantity or price is not a real figure above
// 0: kAdetSifir / kFiyatSifir for a zero, kAdetGecersiz / kMeblagGecersiz
// for a negative or non-finite one, at the grid's line and column.
std::optional<data::Check> refuseGoodsLine(const GoodsLines& lines, const QString& input, int quantityColumn,
                                           int priceColumn);

// Whether a figure is below the least its document takes, compared as it is
// stored: the column keeps the double, so 0.999 is below 1.00 though its
// cents are 100; compared to the millionth, so that cents adding up to
// 1.00 are not below it whatever their double sum.  NaN is below everything.
bool belowAsStored(double amount, double least);

// A percentage a line takes (a discount, a VAT rate): a figure from 0 to
// 100, as the goods card keeps its VAT rate (data::kPercentage).
bool validPercentage(double rate);
extern const QString kIskontoAraligi;
extern const QString kKdvOraniAraligi;

// --- a sale's agent ------------------------------------------------------------------

// A sale books on its sub-account's agent as stored (EKHESAP.KOMISYONCURECORDNO),
// a walk-in sale (no sub-account) on none: any other agent refused.
extern const QString kKomisyoncuEkHesabinDegil;
std::optional<data::Check> refuseSaleAgent(platform::db::ReadHandle reader, int ekHesap, int komisyoncu,
                                           const QString& input = {});

// --- accounts of a kind -----------------------------------------------------------------

// The account as one of the kind its window offers: kCariBulunamadi when it
// is not there, kCariTuruUygunDegil when it is of another kind.
extern const QString kCariTuruUygunDegil;
std::optional<data::Check> refuseAccountKind(platform::db::ReadHandle reader, int cari, data::CariKind kind,
                                             const QString& input = {});

// Whether a line's amount is its quantity times its price to the cent (a
// half cent either way, however the window rounded the product).
bool amountOfLine(double amount, double quantity, double price);

}  // namespace documents
