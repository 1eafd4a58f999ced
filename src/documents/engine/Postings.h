#pragma once
// The ledger rows, written in one place each: account movements (CARIISLEM),
// stock movements (DEPOISLEM) and supplier payments (FIRMAODEME).  Every
// engine that books money or goods posts through here, inside its own unit
// of work; the readers of the same rows are in MovementRows.h.
//
// A posting that would leave a balance wrong is refused before anything is
// written: an amount that is not a number, infinite, negative or beyond any
// real figure; a movement with one side missing where the kind books
// between two accounts, or the same account on both sides; a
// stock movement without its goods or warehouse.  The refusal is thrown as a
// PostingRefused (a DbError, so every engine's unit rolls back on it and
// answers it as a failure with its Turkish text).
#include "data/Vocabularies.h"
#include "platform/db/UnitOfWork.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace documents {

// The largest amount or quantity the books take: far beyond any real one,
// and well inside what a double holds to the cent.
inline constexpr double kLargestAmount = 1e12;

class PostingRefused : public platform::db::DbError {
public:
    explicit PostingRefused(const QString& text);
};

inline const QString kMeblagGecersiz = QStringLiteral("Meblağ Geçersiz.! (Sayı Olmalı, Eksi Olamaz)");
inline const QString kCariAyni = QStringLiteral("Borclu ve Alacaklı Hesaplar Aynı olamaz.!");
inline const QString kCariKarsiYok = QStringLiteral("Karşı Cari Hesabı belirlemediniz.!");
inline const QString kAdetGecersiz = QStringLiteral("Miktar Geçersiz.! (Sayı Olmalı, Eksi Olamaz)");
inline const QString kDepoMalYok = QStringLiteral("Depo Hareketinin Malı veya Deposu Belirlenmemiş.!");
inline const QString kFirmaYok = QStringLiteral("Firma Ödemesinin Firması veya Carisi Belirlenmemiş.!");

// Whether an amount is a real one: finite, not negative, within the books.
bool validAmount(double amount);
// Whether a signed figure is finite and within the books (a quantity or an
// amount that may be below zero).
bool finiteAmount(double amount);

struct PostingContext {
    QString user;            // USERADI
    QString sube;            // SUBE
    QDate today;             // INSERTDATE
};

// One account movement.  EVRAK and ACIKLAMA are written as given: a null
// QVariant stores NULL, a string (even an empty one) stores the string.
struct CariPosting {
    data::CariIslemKind code = data::CariIslemKind::FreeEntry;
    int borclu = 0;          // BORCLUCARIRECORDNO
    int alacakli = 0;        // ALACAKLICARIRECORDNO
    int ref1 = 0;            // REFERANS1RECORDNO
    int ref2 = 0;            // REFERANS2RECORDNO
    double meblag = 0;
    QDate islemTarihi;       // ISLEMTARIHI; invalid: today
    QVariant evrak;
    QVariant aciklama;
    data::DevirKodu devirKodu = data::DevirKodu::Normal;
    // CounterEntry: the row takes out the movement ref1 names (0: one not
    // in the books) and is fixed from then on, as that movement is.
    data::IptalKodu iptalKodu = data::IptalKodu::Normal;
};

// Whether the kind books between two accounts (both sides named).
bool twoSided(data::CariIslemKind code);

// The refusal of the movement, empty when it may be posted.
std::optional<QString> refuseCariPosting(const CariPosting& p);
// Posts the movement in the unit; answers its RECORD_NO.
int postCariIslem(platform::db::Transaction& work, const CariPosting& p, const PostingContext& context);

// One stock movement.  Its quantity is not below zero, except an opening's
// (kinds 85 and 86), which states a stock that may be negative.
struct DepoPosting {
    int code = 0;            // RECORD_CODE (data::DepoIslemKind, or an opening kind)
    data::GirisCikis yon = data::GirisCikis::In;
    int ref = 0;             // REFERANSRECORDNO
    int depo = 0;            // DEPORECORDNO
    int mal = 0;             // MALRECORDNO
    double adet = 0;
    QDate islemTarihi;
};
std::optional<QString> refuseDepoPosting(const DepoPosting& p);
int postDepoIslem(platform::db::Transaction& work, const DepoPosting& p);

// One supplier payment row.
struct FirmaPosting {
    data::FirmaOdemeKind code = data::FirmaOdemeKind::Cash;
    int firma = 0;           // FIRMARECORDNO
    int firmaCari = 0;       // FIRMACARIRECORDNO
    int cariIslem = 0;       // CARIISLEMRECORDNO
    int ref = 0;             // REFERANSRECORDNO
    double meblag = 0;
    QDate islemTarihi;
    QVariant vade;           // VADE (a QDate or null)
    QVariant evrakNo;
    QVariant bankAdi;
    QVariant gercekBorclu;
};
std::optional<QString> refuseFirmaPosting(const FirmaPosting& p);
int postFirmaOdeme(platform::db::Transaction& work, const FirmaPosting& p, const QString& user);

// --- changes and deletions ---------------------------------------------------
// Every change or deletion of a money movement or of a supplier payment row
// goes through here, inside its unit.  A movement that a counter-entry has
// taken out is undone, and it and its counter-entry are fixed
// (data/UndoneMovements.h): they stay as they stand and are neither changed
// nor deleted again; a supplier payment row goes with the movement it names.  A change keeps the posting rules
// above: the row it makes is one that would be posted.  Each answers its
// refusal, with nothing written, or nothing when it is done.  (Stock
// movements are never taken out by a counter-entry; their owners change
// them directly.)

// The one refusal of a change or deletion of an undone movement, and that of
// a counter-entry itself.
extern const QString kDevirZatenIptal;
extern const QString kIptalKaydiDegismez;
// Whether the refusal is one of those two: the row is fixed.
bool fixedMovementRefusal(const QString& refusal);
// A change or deletion of a row that is not there.
extern const QString kHareketYok;

// The refusal of a change or deletion of the movement (kDevirZatenIptal for
// an undone row, kIptalKaydiDegismez for a counter-entry), empty while it
// may still be changed: the one rule every writer asks.
std::optional<QString> refuseMovementChange(platform::db::ReadHandle reader, int cariIslem);

// The columns of a movement a change writes; those left empty stay.
struct CariChange {
    std::optional<data::CariIslemKind> code;
    std::optional<int> borclu;
    std::optional<int> alacakli;
    std::optional<int> ref1;
    std::optional<int> ref2;
    std::optional<double> meblag;
    std::optional<QDate> islemTarihi;
    std::optional<QVariant> evrak;
    std::optional<QVariant> aciklama;
    std::optional<QDate> insertDate;
    std::optional<QString> sube;
    std::optional<QString> user;
};
[[nodiscard]] std::optional<QString> changeCariIslem(platform::db::Transaction& work, int recordNo,
                                                     const CariChange& change);
// Deletes the movement.
[[nodiscard]] std::optional<QString> deleteCariIslem(platform::db::Transaction& work, int recordNo);

struct FirmaChange {
    std::optional<double> meblag;
    std::optional<QDate> islemTarihi;
    std::optional<QVariant> vade;
    std::optional<QVariant> evrakNo;
};
[[nodiscard]] std::optional<QString> changeFirmaOdeme(platform::db::Transaction& work, int recordNo,
                                                      const FirmaChange& change);
[[nodiscard]] std::optional<QString> deleteFirmaOdeme(platform::db::Transaction& work, int recordNo);

}  // namespace documents
