#pragma once
// The statements, pick lists and the one write of the companion programs,
// without widgets.  Whatever the user chose travels as a parameter value.
#include "data/Outcome.h"
#include "data/Statement.h"
#include "lists/engine/SaleSlipListReads.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace companions {

// --- the stock list ------------------------------------------------------------
struct StokFilter {
    QVariant firma, grup1, grup2;   // NULL: any
    QDate tarih;                    // the stock at the end of this day
    bool ilceOnly = true;           // only the goods of the district list
    bool inStockOnly = false;       // "Stokdaki ürünleri Listele"
};
// The list's statement: MALSTOKLISTE_TARIH's rows with the columns the
// list shows.
data::Statement stockAtDateStatement(const StokFilter& filter);
QStringList readGoodsGroups(platform::db::ReadHandle reader, int n);   // MALGRUP1 / MALGRUP2
QStringList readLicenceFirms(platform::db::ReadHandle reader);

// --- the customer balance list ---------------------------------------------------
struct MusteriFilter {
    QVariant grup1, grup2, grup3;   // NULL: any
    double lowerLimit = 0;          // applies above 0
    bool skipZero = false;          // "Sıfır olanları Listeleme"
};
lists::ListStatement customerBalanceStatement(const MusteriFilter& filter);
QStringList readCustomerGroups(platform::db::ReadHandle reader, int n);   // MSTRGRUP1..3
// MUSTERIGRUP1TITLE..MUSTERIGRUP3TITLE of the settings row.
QStringList readCustomerGroupTitles(platform::db::ReadHandle reader);

// --- the prescription list -------------------------------------------------------
lists::ListStatement receteLinesFlatStatement(const lists::ReceteFilter& filter);

// The prescription fields of one slip as read for the edit panel.
struct ReceteSlip {
    int recordNo = 0;
    QDateTime stamp;              // RECORD_DATETIME when read
    int ekHesap = 0;
    QDate fisTarihi;
    QString urun;
    QString receteNo;
    QDate receteTarih;            // invalid: none
    QString muhendis;
};
std::optional<ReceteSlip> readReceteSlip(platform::db::ReadHandle reader, int recordNo);

struct ReceteCustomer {
    QString adSoy, adres, telefon, cepTlfn, sehir, ilce, vergiDairesi, vergiNo;
    double donum = 0;
    int acikAlan = 0;
};
std::optional<ReceteCustomer> readReceteCustomer(platform::db::ReadHandle reader, int ekHesap);

// Writes the three prescription fields of the slip, and only them, when the
// slip is still the one read (written with the slip's key); otherwise
// (changed or deleted meanwhile) nothing is written and the changed
// outcome's check says why.  DbError passes on.
data::Outcome saveRecete(platform::db::Connection& connection, const ReceteSlip& read, const QString& receteNo,
                         const QDate& receteTarih, const QString& muhendis);

// --- the BS-BA report --------------------------------------------------------------
// Each with its footer's sums as textWithRowTotals gives them.
lists::ListStatement baStatement(const QDate& ilk, const QDate& son, double limit);
lists::ListStatement bsStatement(const QDate& ilk, const QDate& son, double limit);
lists::ListStatement firmInvoicesStatement(int firma);
lists::ListStatement customerInvoicesStatement(const QString& vergiNo);

// --- the batch overview ----------------------------------------------------------
data::Statement batchGoodsStatement(bool stockOnly);
data::Statement batchPurchasesStatement(int mal);
// The sale lines of a goods item; with a batch only that batch's.
data::Statement batchSalesStatement(int mal, const std::optional<QString>& batch);
// "Kapalı Sera", "Açık Tarla", "Açık Ağaç", "Kapalı Depo" for 0..3.
QString fieldKindText(const QVariant& tarla);

// --- report procedures of an older database ---------------------------------------
// The creation text the programs carry for a report procedure (the one the
// schema ships); empty for a name they do not carry.
QString procedureCreationText(const QString& name);
bool procedureExists(platform::db::ReadHandle reader, const QString& name);
// Creates a missing report procedure from its text, when the connected user
// may (written); a procedure already there, or one the programs do not
// carry, is left alone (unchanged: its failure is not its absence).  A
// database that cannot be read, or a user who may not create it, fails with
// a message naming the missing procedure.
data::Outcome installMissingProcedure(platform::db::Connection& connection, const QString& name);

}  // namespace companions
