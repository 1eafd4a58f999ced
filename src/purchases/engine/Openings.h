#pragma once
// Balances carried over from before the books were kept, without widgets:
// a supplier's opening debit and credit (CARIISLEM kind 60 on its account)
// and a goods item's opening stock and unit cost of either purchase track
// (MAL's DEVIR columns with one in-movement of kind 85 or 86 in the default
// warehouse).  Each save is ONE unit of work; every row rewritten or
// deleted is checked against the stamp read when the entry was shown.
// Also the pick lists of the two pickers and the opening stock list.
#include "documents/engine/DetailWrites.h"
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"
#include "purchases/engine/PurchaseLines.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace purchases {

// --- supplier ---------------------------------------------------------------------------

// One side's opening row as read (key 0: none).
struct OpeningRow {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    double MEBLAG = 0;
    QDate ISLEMTARIHI;
    QString ACIKLAMA;
};
struct SupplierOpening {
    int firma = 0;
    bool found = false;      // the supplier's row
    QVariant firmaNo;        // RECORD_ID
    QString kodu, adi;
    int cari = 0;            // its account of kind 17, 0 when none
    OpeningRow borc, alacak;
};
// The supplier, its account and the first opening row of each side.
SupplierOpening readSupplierOpening(platform::db::ReadHandle reader, int firma);

// What the entry holds at "Kaydet".
struct OpeningEdit {
    double borc = 0, alacak = 0;
    QDate tarih;
    QString aciklama;        // at most 120 characters are written
};

// Each side by itself: a new amount above 0 without a row adds one, 0 with
// a row deletes it, a row whose amount, date or note changed is rewritten;
// a negative amount writes nothing for its side, one that is no figure is
// refused (documents::kMeblagGecersiz).  The supplier and the account must
// be the supplier's own as stored (documents::refuseSupplierAccount).  The
// supplier's account is locked in the unit and its rows read again: a side
// whose row is now another than the one the entry read (saved by another
// clerk since the entry read none) is refused (kDevirAradaKaydedildi).  A row added or rewritten
// on a day that is no document's is refused (documents::kTarihAraligi).  A
// side's failure stops the save with its message and nothing is written.
data::Outcome saveSupplierOpening(platform::db::Connection& connection, const SupplierOpening& read,
                                         const OpeningEdit& edit, const QString& user, const QString& sube);

// "Devir Bakiye :": debit less credit, "(A) " before a credit balance.
QString openingBalanceText(double borc, double alacak);
bool openingIsCredit(double borc, double alacak);

// --- goods --------------------------------------------------------------------------------

struct GoodsOpening {
    Track track = Track::Invoiced;
    int mal = 0;
    bool found = false;
    QVariant malNo;          // RECORD_ID
    QString kodu, adi;
    QDateTime RECORD_DATETIME;
    double miktar = 0, maliyet = 0;   // the track's opening quantity and unit cost
};
GoodsOpening readGoodsOpening(platform::db::ReadHandle reader, Track track, int mal);

// Why a goods opening may not be stored: a quantity that is no real
// figure, a cost that is none or below 0, goods not there, or a warehouse not there for
// a quantity to put in it.
std::optional<data::Check> goodsOpeningRefusal(platform::db::ReadHandle tr, int mal, double miktar, double maliyet,
                                               int depo);

// First entry, correction or removal of the track's opening (the movement
// kind 85 or 86 follows it, in the current default warehouse, dated today);
// both 0 writes nothing.  A changed goods row or a missing movement stops
// it with the track's failure text and nothing is written.
data::Outcome saveGoodsOpening(platform::db::Connection& connection, const GoodsOpening& read,
                                      double miktar, double maliyet, int defaultDepo, const QDate& today);

// The opening stock list of a track: every goods row (or only those with
// an opening quantity) by name, F_1 = quantity x unit cost.
lists::ListStatement goodsOpeningsStatement(Track track, bool onlyWithOpening);

// --- pickers ------------------------------------------------------------------------------

// The live suppliers or goods: by number (equal RECORD_ID), code (equal ID)
// or the start of the name, ordered by number; with nothing typed all of
// them by name.  `table` is FIRMA or MAL; the goods add their openings.
enum class PickBy { All, Number, Code, Name };
lists::ListStatement pickStatement(const QString& table, PickBy by, const QString& typed);

extern const QString kDevirAradaKaydedildi;   // the opening saved meanwhile
extern const QString kGoodsOpeningFailed;     // first entry
extern const QString kGoodsOpeningRemoveFailed;
const QString& goodsOpeningCorrectionFailed(Track track);

}  // namespace purchases
