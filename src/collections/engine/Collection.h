#pragma once
// The desk collection without widgets: the sub-account's open sale lines,
// the distribution of a payment over them (by hand, by rate, automatically,
// with late-payment interest), the checks before the save and the write of
// the slip with its payment row, shares and sale-line updates in one unit of
// work.  TForm_Tahsilat shows and drives it; the agent collection and the
// re-distribution stand on the same line table.
#include "data/Outcome.h"
#include "documents/Inputs.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "collections/engine/LateInterest.h"
#include "documents/engine/SubAccountState.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

// --- the line table --------------------------------------------------------------

// One listed sale line.  The fields ending in Old hold the values as read,
// those ending in New belong to this collection.
struct CollectionLine {
    bool Selected = false;
    int RECORDNO = 0;
    QDateTime RECORDDateTime;       // the change stamp as read
    int SatisFisRECORDNO = 0;
    QDate IslemTarihi;
    QDate VadeTarihi;               // invalid: undated (null or 30.12.1899 stored)
    QString MalAdi;
    double Adet = 0;
    double Fiyat = 0;
    double VadeFarkiToplamiNew = 0;
    QDate VadeFarkiTarihiNew;       // the date VadeFarkiToplamiNew runs up to
    double ToplamNew = 0;
    double TahsilatToplamiNew = 0;
    double VadeFarkiToplamiOld = 0;
    double ToplamOld = 0;
    double TahsilatToplamiOld = 0;
    double IlkSatisFiyati = 0;
    QDate VadeFarkiTarihi;          // invalid: never charged
    double VadeFarkiOrani = 0;
    int MalRecordNo = 0;

    // What the interest rule reads of the line.
    InterestLine interestLine() const;
};

// "Listeleme Şekli", by item index.
enum class CollectionListing {
    TumOdenmemis = 0,     // "Tüm Ödenmemiş Satışlar": every open line
    Vadesiz = 1,          // "Vadesiz Satışlar": no due date
    VadesiGecen = 2,      // "Vadesi Geçen Satışlar": a real due date before today
    VadesiGelmemis = 3,   // "Vadesi Gelmemiş Satışlar": a real due date today or later
};

// The open lines (RECORD_CODE 1, TOPLAM > TAHSILATTOPLAMI) of a sub-account
// with their goods, by due date, sale date and line number: one query
// through the sub-account's index.  Every line comes unselected with its
// New values at 0 and ToplamNew = ToplamOld.
std::vector<CollectionLine> readOpenLines(platform::db::ReadHandle reader, int ekHesap,
                                          CollectionListing listing);
// The columns a collection line is read from (sale line K, goods M), and
// the line of the query's current row, unselected.
extern const QString kCollectionLineColumns;
CollectionLine collectionLineOf(const platform::db::Query& q);

// --- the sub-account -------------------------------------------------------------

// What the slip takes from its sub-account.  found is false for a
// sub-account that is removed, has RECORD_CODE 0 or below, lacks its adviser
// row, or whose customer has RECORD_CODE 0 or below: no slip is started then.
struct CollectionSubAccount {
    bool found = false;
    int EKHESAP = 0;
    int RECORD_CODE = 0;
    int MUSTERI = 0;               // the customer's RECORD_NO
    int KOMISYONCU = 0;            // the agent, 0 for none
};
CollectionSubAccount readCollectionSubAccount(platform::db::ReadHandle reader, int ekHesap);

// --- distribution ----------------------------------------------------------------

// What a pick or the automatic distribution needs of the window.
struct PickContext {
    double balance = 0;          // B
    double amount = 0;           // "Meblağ"
    double discount = 0;         // "İskonto"
    bool applyInterest = false;  // "Vade Farkı Uygula"
    InterestOptions options;     // the window's copy of the options
    double fixedRate = 0;        // the dialog's rate box, read at each pick
    QDate interestDate;          // the slip's due date (cheque, note) or its date
    bool oranli = false;         // "Oranlı Tah."
    double rate = 0;             // the rate box, taken to four decimals
    double G() const { return amount + discount; }
};

struct CollectionTotals {
    double I = 0;                // interest of the selected lines ("Toplam Vade Farkı")
    double P = 0;                // their shares
    double R = 0;                // Round2(B + I - G), "Oluşacak Bakiye"
    double U = 0;                // Round2(G - P), "Tahsilattan Kalan"
};

enum class PickStep {
    Released,   // a selected line given back
    Full,       // selected for all it owes (or its rate's part)
    Part,       // selected for what remains of the payment
    Nothing,    // nothing remains to give: the window beeps
};

// RxMemoryData_SatisKalem with the distribution rules.
class CollectionLines {
public:
    void setLines(std::vector<CollectionLine> lines);   // drops every pick
    const std::vector<CollectionLine>& lines() const { return m_lines; }
    const CollectionLine& line(int row) const { return m_lines.at(std::size_t(row)); }
    int count() const { return int(m_lines.size()); }
    bool empty() const { return m_lines.empty(); }

    CollectionTotals totals(const PickContext& c) const;
    // The interest of the selected lines, read by the save.
    double InterestTotal() const;
    int selectedCount() const;

    // The interest a pick of the row would add now: Round2 of the rule
    // when interest is applied, else 0.
    double interestFor(int row, const PickContext& c) const;

    // Picks or releases the row (double click, Space).
    PickStep pick(int row, const PickContext& c);
    void release(int row);
    // "Otomatik Dağıt": in list order while something remains, skipping
    // selected lines and, by rate, lines already paid up to the rate.
    void distribute(const PickContext& c);
    // "Bakiyeyi Iskonto Yap": the discount the box takes, or nothing when
    // G is 0.
    std::optional<double> discountToBalance(const PickContext& c) const;

private:
    std::vector<CollectionLine> m_lines;
};

// The rate box's text as a rate to four decimals ("50", "12,5", "12.5"),
// read as every typed number is (platform::text::readTypedNumber); nothing
// when it is not a number.
std::optional<double> parseCollectionRate(const QString& text);
// The conversion error the window shows for a rate that is not a number.
QString rateConversionError(const QString& text);

// The description of the slip in the percentage mode: ticking, unticking,
// and the rate changed while ticked.
QString oranTicked(const QString& aciklama, const QString& rateText);
QString oranUnticked(const QString& aciklama);
QString oranRateChanged(const QString& aciklama, const QString& rateText);

// --- checks ----------------------------------------------------------------------

enum class CollectionPayment { Nakit = 1, Cek = 2, Senet = 3, Post = 5 };

// The slip as the window holds it.
struct CollectionSlip {
    int ekHesap = 0;
    int musteri = 0;
    int komisyoncu = 0;       // shown; the write takes the sub-account's agent as stored
    CollectionPayment kind = CollectionPayment::Nakit;
    QDate fisTarihi;          // "İşlem Tarihi:"
    QDate fisVadesi;          // "Vade Tarihi : " (invalid: none)
    QString evrak;            // "Evrak No : "
    QString banka;            // "Banka : "
    QString borclu;           // "Borçlusu : "
    QString aciklama;         // "Açıklama : "
    double amount = 0;        // "Meblağ : "
    double discount = 0;      // "İskonto : "
    int postBanka = 0;        // the card-terminal bank's RECORD_NO
};

// The inputs the checks name beside documents::kInputDueDate (the paper's
// due date).
inline const QString kInputMeblag = QStringLiteral("Meblag");
inline const QString kInputEvrak = QStringLiteral("Evrak");
inline const QString kInputBanka = QStringLiteral("Banka");
inline const QString kInputPostBanka = QStringLiteral("PostBanka");

// The checks: the first refusal, or nothing when the slip may be saved.  A
// refusal without text stops the save silently (nothing distributed on an
// account that owes nothing).  subAccountRecordCode is the sub-account's
// RECORD_CODE read again just before; closed at season end, the refusal
// closes the window.
data::Checks validateCollection(const CollectionSlip& slip, const CollectionLines& lines, double balance,
                                int subAccountRecordCode);
// The checks of the slip's own fields (amount, discount, paper fields, the
// slip's and a paper's dates, a card payment's bank), the last of
// validateCollection; writeCollection runs them itself.
data::Checks slipFieldChecks(const CollectionSlip& slip);

// --- writing ---------------------------------------------------------------------

struct CollectionContext {
    QString user;
    QString sube;
    int kasaCari = 1;   // KasaCariRECORDNO
};

// Writes the slip, its payment row (cash movement, cheque or note, card
// receivable), each selected line's share and the line's new totals in one
// unit of work with one hard commit.  Refused before anything is written as
// slipFieldChecks refuse it, and when what it names is not as the books
// hold it: the customer and its own sub-account (documents::refuseSubAccount),
// the sub-account closed at season end, the cash box, the card terminal's
// bank (documents::refusePostBank).  A line changed or removed since it
// was read stops the write with nothing left behind (changed, with the data
// module's word when it gave one).  Written: the key is the slip's number K.
data::Outcome writeCollection(platform::db::Connection& connection, const CollectionSlip& slip,
                              const CollectionLines& lines, const CollectionContext& context);

// A picked line whose share or interest is no figure (kPayNegatif): checked
// before the sums are made.
std::optional<data::Check> sharesRefusal(const CollectionLines& lines);

// A picked line's share booked onto the line as it is stored now, in the
// caller's unit (the desk and the agent collection both): the line, read
// under lock, unchanged since it was listed (else changed, 255 when gone),
// a live sale line of the sub-account (kKalemBaskaHesabin), its share a
// figure above 0 and its new interest a figure not below 0 (kPayNegatif),
// the share no more than the stored line owes with that interest
// (kKalemdenFazla).  The collected total, and with interest the interest,
// its date (the line's own, else interestDate) and the total, are written
// from the stored figures.  discount: the part of the share that is
// discount, added to the line's ISKONTO; none leaves ISKONTO as it is.
// Nothing when booked; otherwise what the write returns, its unit rolled back.
std::optional<data::Outcome> bookLineShare(platform::db::UnitOfWork& work, const CollectionLine& line, int ekHesap,
                                           const QDate& interestDate, std::optional<double> discount);

// The net of the interest invoice: Round2((interest - discount) /
// (1 + vat / 100)); nothing when interest less discount is not above 0.
std::optional<double> interestInvoiceNet(double interestTotal, double discount, double vat);

// Messages of the checks and the save.
extern const QString kSezonSonuYapilmis;
extern const QString kFazlaDagitilan;
extern const QString kBosAlanVar;
extern const QString kDagitimYapilmamis;
extern const QString kIskontoEksi;
extern const QString kYeniTahsilat;          // "%s" takes the slip number
extern const QString kKayitGerceklesmedi;
extern const QString kSezonSonuSorusu;

}  // namespace collections
