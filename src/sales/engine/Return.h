#pragma once
// The return of credit sale lines without widgets: the sub-account's
// information row and open lines, the rule of a typed return quantity, the
// checks before the save and the write of the return (IADEFIS, IADEKALEM,
// the kind-17 stock in-movements, the sale lines lowered or deleted, an
// emptied sale slip deleted) in ONE unit of work; and the return slip
// detail: the saved slip read back and its date and description changed.
//
// Stock: a sale line's own out-movement (kind 9) keeps the quantity sold
// (the database keeps it at ADET + IADEMIKTARI) and every return adds its
// in-movement, so a line deleted after a full return leaves its
// out-movement in place.  A fully returned line on which anything was
// collected stays with quantity 0 (its collection shares point at it).
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "data/Vocabularies.h"
#include "sales/engine/SaleSlipDetail.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace sales {

// --- the return window ------------------------------------------------------------

// The row of prcdrEkHesapGenelBilgiler joined with the sub-account's
// BARKODU and its adviser row; found is false when the sub-account, its
// customer or its adviser row is missing.
struct ReturnSubAccountInfo {
    bool found = false;
    int EkHesapRECORDNO = 0;
    int EkHesapRECORDCode = 0;
    QString EkHesapOrtak, EkHesapGrup1, EkHesapGrup2;
    int MusteriRECORDNO = 0;
    int MusteriRECORDID = 0;
    QString MusteriID, MusteriAdi, MusteriSoyadi, MusteriTelefon, KomisyoncuAdiSoyadi;
    double TumSatislar = 0, MusteridenTahsilatlar = 0, KomisyoncudanTahsilatlar = 0, TumTahsilatlar = 0,
           Bakiye = 0, Geciken = 0;
    QString DANISMAN_IS_ADI, BARKODU;

    bool seasonClosed() const { return EkHesapRECORDCode == data::kEkHesapClosed; }
};
ReturnSubAccountInfo readReturnSubAccountInfo(platform::db::ReadHandle reader, int ekHesap);

// One open sale line of the return window.  The Old fields hold the line as
// read, the New ones what it keeps after the return typed on it.
struct ReturnLine {
    bool Changed = false;           // the row holds an accepted return
    int RECORDNO = 0;
    QDateTime RECORDDateTime;       // the change stamp as read
    int SatisFisRECORDNO = 0;
    int MalRECORDNO = 0;
    QDate IslemTarihi, VadeTarihi;  // invalid: no date (null or the zero date stored)
    QString MalAdi;                 // at most 20 characters
    double AdetNew = 0;
    double Fiyat = 0;
    double ToplamNew = 0;
    double AdetIade = 0;            // typed
    double TutarIade = 0;
    double TahsilatToplami = 0;
    double VadeFarkiToplami = 0;
    double AdetOld = 0;
    double ToplamOld = 0;
    double IadeAdet = 0;            // the quantity last accepted

    void reset();
};

// The sub-account's open lines (code 1, TOPLAM above TAHSILATTOPLAMI or
// TOPLAM 0) with their goods, by sale date and slip: one query through the
// sub-account's index.
std::vector<ReturnLine> readReturnLines(platform::db::ReadHandle reader, int ekHesap);

// What a typed return quantity came to.
enum class ReturnLineStep {
    Accepted,
    Invalid,     // not above 0 or above the quantity: reset, the window beeps
    BelowPaid,   // what stays would not cover the collected amount: reset, kOdenenAltina
};
// The rule of the quantity typed in AdetIade: accepted (AdetNew, ToplamNew,
// TutarIade, IadeAdet set) or the row reset.  ToplamNew is what the goods
// left on the line are worth, the price times the quantity left (the line
// then holds that and its interest); the return's amount is what the line
// falls by in cents, so that the return and the line add up to ToplamOld
// as the books count them.
ReturnLineStep ApplyReturnLine(ReturnLine& line);

// The sum of TutarIade.
double returnTotal(const std::vector<ReturnLine>& lines);
// True when some line holds a return now (decided from the lines, so a
// line typed and then reset makes no return).
bool returnEntered(const std::vector<ReturnLine>& lines);
// "Oluşacak Bakiye": the balance less the return, in cents (half to even).
double balanceAfterReturn(double bakiye, double total);

// The save's checks in their order.
// The checks before a save: none when it may go on.  A sub-account without
// its information row refuses; a closed season refuses and closes the
// window; a date missing or after today, or nothing entered, refuses with
// the focus on the slip date.
data::Checks validateReturn(const ReturnSubAccountInfo& now, const QDate& fisTarihi, bool entered,
                            const QDate& today = QDate::currentDate());

struct ReturnSlip {
    int musteri = 0;
    int ekHesap = 0;
    QDate fisTarihi;
    QString aciklama;
};
struct ReturnContext {
    QString user;
    QString sube;
    int depo = 1;   // the default warehouse: every return comes in there
};

// The whole return in one unit of work, keys by INSERT ... RETURNING: the
// new slip's number, or refused, changed (a stale sale line, with the data
// module's message), or failed; any of those leaves nothing written.  The
// window's checks run in the unit on the sub-account as it is (validateReturn;
// the customer its own; the warehouse there), and each return typed on a
// line (Changed) is applied to the sale line as stored, read after its stamp
// is checked: the quantity, price and totals written are those, never the
// caller's copy.  A line of another sub-account, or named twice, is
// refused; lines without Changed are passed over.
data::Outcome WriteReturn(platform::db::Connection& connection, const ReturnSlip& slip,
                          const std::vector<ReturnLine>& lines, const ReturnContext& context);

extern const QString kOdenenAltina;
constexpr int kOdenenAltinaHelp = 1131;
extern const QString kIadeSezonSonu;
extern const QString kIadeTarihHatasi;
constexpr int kIadeTarihHatasiHelp = 1130;
extern const QString kYeniIade;            // "%s": the new slip number
extern const QString kIadeEkHesapYok;      // a sub-account without its information row
extern const QString kIadeKalemBaskaHesabin;   // a returned line not among the sub-account's sale lines

// --- the return slip detail -----------------------------------------------------------

struct SavedReturnLine {
    int RECORD_NO = 0;
    QDateTime RECORD_DATETIME;
    int malRecordId = 0;   // MAL.RECORD_ID
    QString malAdi;
    double ADET = 0, FIYAT = 0, TUTAR = 0;
    QString SUBE;
};

struct SavedReturn {
    bool found = false;   // the slip with code above 0
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    QDateTime RECORD_DATETIME;
    QDate FISTARIHI, INSERTDATE;
    QString USERADI, ACIKLAMA;
    // IBQuery1: the customer, the sub-account's partner and agent.
    int musteriId = 0;
    QString musteriKodu, musteriAdi, unvan, telefon, ortak, komisyoncu;
    std::vector<SavedReturnLine> lines;   // in RECORD_NO order

    bool closedSubAccount = false;   // its sub-account closed at season end

    double total() const;
    bool editable() const { return RECORD_CODE != data::kIadeFisShownOnly && !closedSubAccount; }
};
// The slip, its customer box and its lines; an unknown number gives an
// empty slip (found false) that keeps the number.
SavedReturn readSavedReturn(platform::db::ReadHandle reader, int slipNo);

// The slip's date and description; a changed date goes to every line and
// to each line's kind-17 stock movement.  One unit of work, every row
// checked against the stamp read at open.
data::Outcome saveReturnSlipEdit(platform::db::Connection& connection, const SavedReturn& slip,
                                 const QDate& fisTarihi, const QString& aciklama);

extern const QString kIadeKalemYok;
extern const QString kIadeKalemBulunamadi;    // + the line number
extern const QString kIadeDepoIslemYok;       // + the line number

}  // namespace sales
