#pragma once
// A payment written by the supplier payment entry, later: a given cheque or
// note paid (a cheque in full, from the bank or by hand; a note in full or
// in parts), changed or deleted; a cash or transfer payment changed or
// deleted; a paper's closing payment taken back.  No widgets; each write is
// one unit of work that checks the change stamp of the row it was shown.
#include "data/Outcome.h"
#include "documents/engine/MovementRows.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace purchases {

inline const QString kInputCloseAmount = QStringLiteral("KapamaMeblag");
inline const QString kInputEditAmount = QStringLiteral("DuzeltMeblag");
inline const QString kInputEditDate = QStringLiteral("DuzeltTarih");

struct GivenPaper {
    int RECORD_NO = 0;
    int RECORD_CODE = 0;        // 1 cheque, 2 note
    QDateTime RECORD_DATETIME;
    int FIRMARECORDNO = 0;
    int BANKARECORDNO = 0;
    qint64 EVRAKNO = 0;
    int DURUMU = 0;
    QDate ISLEMTARIHI;
    QDate VADETARIHI;
    double MEBLAG = 0;
    double ODENENMEBLAG = 0;
    QString VERILENYER;
    QString bankaAdi;           // the cheque's bank; empty for a note
    bool cheque() const;
    double remainder() const;   // MEBLAG - ODENENMEBLAG, in cents
    bool paid() const;          // state 2, or nothing left to pay
};
std::optional<GivenPaper> readGivenPaper(platform::db::ReadHandle reader, int paperNo);

// A money movement of a payment (303, 304; and the closing 310, 311) with
// the name of its credited account.
struct PaymentMovement : documents::Movement {
    QString alacakliAdi;
};
std::optional<PaymentMovement> readPaymentMovement(platform::db::ReadHandle reader, int movementNo);
// The closing movements (310, 311) of a paper by date.
std::vector<PaymentMovement> readPaperPayments(platform::db::ReadHandle reader, int paperNo);

// The payment places: the default cash account and the general accounts.
struct PaymentPlace {
    int cari = 0;
    QString adi;
};
std::vector<PaymentPlace> readPaymentPlaces(platform::db::ReadHandle reader, int kasaCari);

struct GivenPaperContext {
    QString user;
    QString sube;
    int kasaCari = 1;
    QDate today;
};

// Paying a paper.  place 0 is the default cash account.
struct PaperClosing {
    int paperNo = 0;
    QDateTime stamp;
    bool byHand = false;        // cheque: "Elden Ödeme"
    bool partial = false;       // note: "Kısmi Ödeme"
    double partialAmount = 0;
    int place = 0;
};
// The refusals before the question: a paid paper, a partial amount of 0 or
// above the remainder.
data::Checks closingChecks(const GivenPaper& paper, const PaperClosing& closing);
// Then, in the unit: a place paid from that the window does not list
// (kHesapYok), a cheque's bank without its given-cheques account
// (kBankaCekHesabiYok) or, paid from the bank, without its current account
// (kBankaCariHesabiYok).  The paper's supplier and bank and the two accounts
// are held to the commit.
data::Outcome closePaper(platform::db::Connection& connection, const PaperClosing& closing,
                         const GivenPaperContext& context);

// A changed paper (mode 1) or a changed cash or transfer payment.
struct PaymentEdit {
    int recordNo = 0;           // the paper or the movement
    QDateTime stamp;
    double meblag = 0;
    QDate tarih;                // the paper's due date; the movement's date
    QString evrakNo;
    QString payee;              // a free payee's paper
};
// The window's checks of an edit, in its order: a paper's amount below what
// is paid, its due date before today or 1000 days on, an amount below 1;
// a movement's amount below 1 (or no real amount), a missing date (none or
// day zero) and a date outside 1900-2099.
data::Checks paperEditChecks(const GivenPaper& paper, const PaymentEdit& edit, const QDate& today);
// With today set, a movement's date after it is refused as the entry refuses it.
data::Checks movementEditChecks(const PaymentEdit& edit, const QDate& today = {});
// Before those, as the window shows them: the movement (of the paper) fixed
// for good, undone by a counter-entry or one itself
// (documents::refuseMovementChange), read afresh; none while it may change.
std::optional<data::Check> fixedMovementCheck(platform::db::ReadHandle reader, int movementNo);
std::optional<data::Check> fixedPaperCheck(platform::db::ReadHandle reader, const GivenPaper& paper);
// Each write runs its checks itself, against the row as it stands in the
// unit, before anything is written, and writes the amount it checked (in
// cents); the movement and the payment record change through the posting
// rules (documents::changeCariIslem), so an undone movement stays as it is.
// A paid cheque keeps its amount (kOdenmisCekMeblagi); a cheque's new number
// is not one given from its bank already (kCekNoVerilmis); a free payee's
// paper keeps a payee (kKimeYok).  A movement's date is not after today (not
// set: the current date).  Each holds the cards it books on to its commit.
data::Outcome savePaperEdit(platform::db::Connection& connection, const PaymentEdit& edit, const QDate& today);
data::Outcome saveMovementEdit(platform::db::Connection& connection, const PaymentEdit& edit,
                               const QDate& today = {});

// Deletions: a paper with nothing paid with its movement and payment record;
// a cash or transfer movement with its payment record; one closing payment
// of a paper, which lowers what the paper has paid.  The cash and transfer
// edit and deletion take only a movement of those kinds (kNakitHavaleDegil),
// the closing payment's deletion only a 310 or 311 of the paper it names, of
// the paper's kind (kKapamaOdemesiDegil); any other row stays as it is.
// A paper with a closing payment, even one of 0, is not deleted
// (kOdenmisSilinemez); a closing payment above what its paper has paid is
// not taken back (kOdemeyiSilemiyorum).
data::Outcome deleteGivenPaper(platform::db::Connection& connection, int paperNo, const QDateTime& stamp);
data::Outcome deleteMovementPayment(platform::db::Connection& connection, int movementNo,
                                    const QDateTime& stamp);
data::Outcome deletePaperPayment(platform::db::Connection& connection, int movementNo, const QDateTime& stamp);

extern const QString kOdemeKapali;
extern const QString kKismiSifir;
extern const QString kKalandanFazla;
extern const QString kMeblagOdenendenAz;
extern const QString kVadeGeri;
extern const QString kVadeBinGun;
extern const QString kMeblagSifir;
extern const QString kIslemTarihiYok;
extern const QString kCariKaydiYok;
extern const QString kFirmaOdemeKaydiYok;
extern const QString kOdemeCariKaydiYok;
extern const QString kPaperChangedElsewhere;
extern const QString kOdenmisSilinemez;
extern const QString kOdemeyiSilemiyorum;
extern const QString kNakitHavaleDegil;
extern const QString kKapamaOdemesiDegil;
// A cheque paid from the bank whose bank has no current account.
extern const QString kBankaCariHesabiYok;
// A paid cheque's amount changed.
extern const QString kOdenmisCekMeblagi;

}  // namespace purchases
