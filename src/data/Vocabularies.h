#pragma once
// The small whole numbers that the shared tables keep in RECORD_CODE and a
// few other columns, with the Turkish texts the windows show for them.  Every
// subsystem writes and selects rows by these values, so they are named here
// once.  The tables of captions are public so that a window can fill a list
// from them; caption() looks a value up (empty for a value not listed).
//
// General rule for RECORD_CODE: lists, pick lists and totals take only rows
// whose code is above 0.
#include "platform/text/Format.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace data {

template <typename E>
constexpr int code(E value)
{
    return static_cast<int>(value);
}

template <typename E>
struct Caption {
    E value;
    QStringView text;
};

// ---------------------------------------------------------------------------
// Master and group rows: MUSTERI, KOMISYONCU, FIRMA, MAL, BANKA, DEPO, EKHESAP
// and the group tables.  A row is written with 1; the bit of value 2 means, on
// MUSTERI, KOMISYONCU, FIRMA and EKHESAP, that the row's ACIKLAMA is shown as
// a reminder when the row is picked, and on MAL that the goods item is exempt
// from revaluation.  A card inserts 1 or 3 and later sets or clears only that
// bit.

inline constexpr int kPlainRecordCode = 1;
inline constexpr int kReminderBit = 2;

// On MAL the same bit keeps the goods item out of revaluation.
inline constexpr int kRevaluationExemptBit = kReminderBit;

constexpr bool hasReminder(int recordCode)
{
    return (recordCode & kReminderBit) != 0;
}

constexpr int withReminder(int recordCode, bool on)
{
    return on ? recordCode | kReminderBit : recordCode & ~kReminderBit;
}

// Check boxes bound to the bit.
inline constexpr QStringView kAciklamayiHatirlatCaption = u"Açıklamayı Hatırlat";
inline constexpr QStringView kYenidenDegerlendirmeMuafCaption =
    u" : Yeniden Değerlendime İşleminden Muaf";

// ---------------------------------------------------------------------------
// Sub-accounts (EKHESAP).

// RECORD_CODE 1 or 3 is open; the season-end processing closes a
// sub-account with 5.  Pick lists take codes below 5.
inline constexpr int kEkHesapClosed = 5;

constexpr bool isOpenEkHesap(int recordCode)
{
    return recordCode > 0 && recordCode < kEkHesapClosed;
}

// SATISFIYATSEVIYESI: which of SATISFIYATI1 to SATISFIYATI4 of the goods
// item the sub-account buys at.
inline constexpr int kLowestPriceLevel = 1;
inline constexpr int kHighestPriceLevel = 4;

// BORCDEGERLENDIRMETIPI
enum class BorcDegerlendirmeTipi : int {
    AllOverdueSales = 1,
    SkipSalesWithDueDate = 2,
    NoRevaluation = 3,
};

inline constexpr std::array<Caption<BorcDegerlendirmeTipi>, 3> kBorcDegerlendirmeTipiCaptions{{
    {BorcDegerlendirmeTipi::AllOverdueSales, u"Vadesi Geçen Tüm Satışlar"},
    {BorcDegerlendirmeTipi::SkipSalesWithDueDate, u"Vadeli Satışları Değerlendirmeye Alma"},
    {BorcDegerlendirmeTipi::NoRevaluation, u"Yeniden Değerlendirme YAPMA"},
}};

// ACIK_ALAN (the same list serves SATISFIS.TARLA_TUR).
enum class AcikAlan : int {
    ClosedGreenhouse = 0,
    OpenField = 1,
    OpenOrchard = 2,
    ClosedStore = 3,
};

inline constexpr std::array<Caption<AcikAlan>, 4> kAcikAlanCaptions{{
    {AcikAlan::ClosedGreenhouse, u"Kapalı Sera"},
    {AcikAlan::OpenField, u"Açık Tarla"},
    {AcikAlan::OpenOrchard, u"Açık Ağaç"},
    {AcikAlan::ClosedStore, u"Kapalı Depo"},
}};

// ---------------------------------------------------------------------------
// Goods (MAL).

enum class MaliyetTipi : int {
    Average = 1,
    Fifo = 2,
    Lifo = 3,
};

inline constexpr std::array<Caption<MaliyetTipi>, 3> kMaliyetTipiCaptions{{
    {MaliyetTipi::Average, u"Ortalama Maliyet"},
    {MaliyetTipi::Fifo, u"İlk Giren İlk Çıkar (FİFO)"},
    {MaliyetTipi::Lifo, u"Son Giren İlk Çıkar (LİFO)"},
}};

// FATURA_SEKLI: 1 for goods that are never invoiced.
enum class FaturaSekli : int { Invoiced = 0, NeverInvoiced = 1 };
inline constexpr QStringView kFaturaSekliCaption = u" :  Faturası Kesilmeyecek Mal";

// LISTE_SEKLI: 1 leaves the goods item out of the district agriculture and
// batch lists; its sale lines then need no pest or batch.
enum class ListeSekli : int { Listed = 0, NotListed = 1 };
inline constexpr QStringView kListeSekliCaption = u" :  İlçe Tarımda Listeleme";

// ---------------------------------------------------------------------------
// Current accounts (CARI.RECORD_CODE) and the form of their visible ID.

enum class CariKind : int {
    General = 3,          // general accounts, the cash accounts among them
    Customer = 5,         // made by the database for every customer
    Agent = 9,
    Supplier = 17,
    BankAccount = 33,
    BankGivenPapers = 65,
    BankEndorsed = 129,
};

// ID = prefix and the number in at least `digits` digits.  A general
// account shows its RECORD_ID; an owned account (kinds 5 to 129) shows n,
// where its RECORD_ID is -n and REFERANSRECORDNO names the owner card.
struct CariIdForm {
    QStringView prefix;
    int digits;
};

CariIdForm cariIdForm(CariKind kind);
QString cariIdFor(CariKind kind, int n);

// ---------------------------------------------------------------------------
// Money movements (CARIISLEM.RECORD_CODE).

enum class CariIslemKind : int {
    CashCollection = 3,              // from a sub-account; cash part of a cash sale
    AgentCashCollection = 5,
    CashIn = 9,
    CashOut = 17,
    BankDeposit = 18,
    BankWithdrawal = 19,
    PaperCollected = 33,             // received cheque or note collected
    PaperCollectionExpense = 34,
    SupplierOpening = 60,            // debit or credit
    InvoicedPurchase = 65,
    OrderPurchase = 129,
    OrderReturn = 130,               // order-track return to a supplier
    ReturnInvoice = 131,             // return invoice to a supplier
    GivenCheque = 301,
    GivenNote = 302,
    SupplierCash = 303,
    SupplierTransfer = 304,
    GivenChequePaid = 310,
    GivenNotePaid = 311,
    EndorsedToSupplier = 320,
    EndorsedToBank = 321,
    BankEndorsementCollected = 322,
    CardReceivablesPaid = 323,       // card-terminal receivables the bank paid, per bank and due date
    FreeEntry = 513,                 // between two accounts; also carried-over agent collections
    Cancellation = 514,              // cancels an earlier movement
};

// Only the kinds that have a word of their own.
inline constexpr std::array<Caption<CariIslemKind>, 8> kCariIslemKindCaptions{{
    {CariIslemKind::CashIn, u"Tahsilat"},
    {CariIslemKind::CashOut, u"Tediyat"},
    {CariIslemKind::BankDeposit, u"Para Yatırma"},
    {CariIslemKind::BankWithdrawal, u"Para Çekme"},
    {CariIslemKind::GivenCheque, u"Çek"},
    {CariIslemKind::GivenNote, u"Senet"},
    {CariIslemKind::SupplierCash, u"Nakit"},
    {CariIslemKind::SupplierTransfer, u"Havale EFT"},
}};

// ---------------------------------------------------------------------------
// Stock movements (DEPOISLEM).  Stock of a goods item = the ADET of its
// in-movements less that of its out-movements, over rows with a code above 0.

// GIRISCIKIS
enum class GirisCikis : int { In = 1, Out = 2 };

enum class DepoIslemKind : int {
    InvoicedPurchase = 3,
    OrderPurchase = 5,
    Sale = 9,                 // written by the database for every sale line
    CustomerReturn = 17,
    Transfer = 33,            // an out-movement from the source, an in-movement to the target
    InvoicedOpening = 85,
    OrderOpening = 86,
    InvoicedSupplierReturn = 90,
    OrderSupplierReturn = 91,
    UnlabelledReturn = 92,    // listed among the returns, without a label
};

struct DepoIslemInfo {
    DepoIslemKind kind;
    bool in;
    bool out;
    QStringView label;  // as movement lists show it
};

inline constexpr std::array<DepoIslemInfo, 9> kDepoIslemKinds{{
    {DepoIslemKind::InvoicedPurchase, true, false, u"(R) Mal Alış İşlemi"},
    {DepoIslemKind::OrderPurchase, true, false, u"(G) Mal Alış İşlemi"},
    {DepoIslemKind::Sale, false, true, u"Satış İşlemi"},
    {DepoIslemKind::CustomerReturn, true, false, u"Müşteri Mal İade İşlemi"},
    {DepoIslemKind::Transfer, true, true, u"Depodan Transfer İşlemi"},
    {DepoIslemKind::InvoicedOpening, true, false, u"R Mal Devir"},
    {DepoIslemKind::OrderOpening, true, false, u"S MAL DEVİR"},
    {DepoIslemKind::InvoicedSupplierReturn, false, true, u"MAL İADE İŞLEMİ "},
    {DepoIslemKind::OrderSupplierReturn, false, true, u"MAL SİPARİŞ İADE İŞLEMİ "},
}};

// Whether the kind writes movements of that direction (a transfer writes both).
bool hasDirection(DepoIslemKind kind, GirisCikis direction);

// ---------------------------------------------------------------------------
// Documents: RECORD_CODE of header and line rows.

inline constexpr int kSatisFisCode = 1;             // SATISFIS, SATISKALEM: credit and cash sales
inline constexpr int kSatisFisSeasonClosed = 3;     // SATISFIS, SATISKALEM after the season end
inline constexpr int kIadeFisCode = 1;              // IADEFIS, IADEKALEM
inline constexpr int kIadeFisShownOnly = 3;         // IADEFIS, IADEKALEM shown and printed, never changed
inline constexpr int kAlisFaturaCode = 3;           // ALISFATURA, ALISGFATURA
inline constexpr int kAlisKalemCode = 1;            // ALISKALEM, ALISGKALEM
inline constexpr int kAlisIadeKalemCode = 1;        // ALISIADEKALEM: order-track return to a supplier
inline constexpr int kAlisSatisKalemReturnCode = 5; // ALISSATISKALEM consumed by a return invoice to a supplier
inline constexpr int kDepoFisCode = 1;              // DEPOFIS
inline constexpr int kPostTahsilatOpen = 1;         // POST_TAHSILAT: open receivable
inline constexpr int kBankaPostVar = 1;             // BANKA.POST_VAR: the bank runs a card terminal

// SATISFATURA, SATISFATURAKALEM
enum class SatisFaturaKind : int {
    SalesInvoice = 3,
    SupplierReturnInvoice = 5,
    CashRegister = 7,  // lines only: made by the database for sale lines sent to the cash register
};

// SATISKALEM.FATURA_KALEM_RECORD_NO: empty (null) while no invoice holds the
// line, else the serial number of the invoice that does, or one of these.
inline constexpr int kFaturaKalemCashRegister = -2;  // with FATURALANMISMALMIKTARI -2.0
inline constexpr int kFaturaKalemKeptOut = -3;       // kept out of invoicing

// SATISKALEM of a sub-account whose season has ended (live lines are
// kSatisFisCode).
inline constexpr int kSatisKalemSeasonClosed = 3;

// SATISKALEM.PESIN on the lines of a cash sale.
inline constexpr int kSatisKalemPesin = 1;

// ---------------------------------------------------------------------------
// Collections.

// EKHESAPTAHSILAT.RECORD_CODE
enum class EkHesapTahsilatKind : int {
    Desk = 3,          // also the collection part of a cash sale
    ThroughAgent = 5,  // taken from an agent and distributed to the sub-account
    // What the season end makes of them: still counted, so that a closed
    // sub-account keeps its figures.
    DeskSeasonClosed = 9,
    ThroughAgentSeasonClosed = 17,
};

inline constexpr int kTahsilatKalemCode = 3;          // TAHSILATKALEM: share on a sale line
inline constexpr int kTahsilatKalemAgentCode = 5;     // TAHSILATKALEM: share of a collection through an agent
inline constexpr int kKomisyoncuTahsilatCode = 3;     // KOMISYONCUTAHSILAT

// TAHSILATTURU of EKHESAPTAHSILAT and KOMISYONCUTAHSILAT
enum class TahsilatTuru : int {
    Cash = 1,
    Cheque = 2,
    Note = 3,
    ThroughAgent = 4,
    Pos = 5,
};

inline constexpr std::array<Caption<TahsilatTuru>, 5> kTahsilatTuruCaptions{{
    {TahsilatTuru::Cash, u"Nakit"},
    {TahsilatTuru::Cheque, u"Çek"},
    {TahsilatTuru::Note, u"Senet"},
    {TahsilatTuru::ThroughAgent, u"Kmsync"},
    {TahsilatTuru::Pos, u"POS"},
}};

// ---------------------------------------------------------------------------
// Received papers (CEKSENET).

enum class CekSenetKind : int {
    CustomerCheque = 3,
    CustomerNote = 5,
    AgentCheque = 9,
    AgentNote = 17,
};

// DURUMU
enum class CekSenetDurum : int {
    InHand = 1,  // also while partly collected
    Collected = 2,
    Endorsed = 3,
};

// Given papers (VERILENCEKSENET).
enum class VerilenCekSenetKind : int { Cheque = 1, Note = 2 };
enum class VerilenCekSenetDurum : int { Open = 1, Paid = 2 };

// ---------------------------------------------------------------------------
// Supplier payments (FIRMAODEME.RECORD_CODE).

enum class FirmaOdemeKind : int {
    Cash = 1,
    ChequeOrNote = 3,
    Transfer = 4,
    EndorsedPaper = 5,        // a received cheque or note endorsed to the supplier
    OrderReturnCredit = 17,
};

// ---------------------------------------------------------------------------
// Carry-over mark DEVIRKODU of document, line and movement rows.

enum class DevirKodu : int {
    Normal = 0,       // what the programs write
    CarriedOver = 1,  // made by a carry-over into a new period
};

// IPTALKODU of a money movement (CARIISLEM): whether it was written to take
// out another (data/UndoneMovements.h).
enum class IptalKodu : int {
    Normal = 0,
    CounterEntry = 1,  // names the row it takes out in REFERANS1RECORDNO
};

// ---------------------------------------------------------------------------
// Codes in statement texts.  A code the statement's index keys on is spliced
// into the text (the plan stays the one the index gives); a code that only
// filters may as well travel as a parameter.

namespace sql {

template <typename E>
QString code(E value)
{
    return QString::number(static_cast<int>(value));
}

// "3, 5" for an IN list.
template <typename... E>
QString codes(E... values)
{
    return QStringList{sql::code(values)...}.join(QStringLiteral(", "));
}

}  // namespace sql

// ---------------------------------------------------------------------------
// Month tables name their months 1 to 12 with platform::text::monthName.
using platform::text::monthName;

// ---------------------------------------------------------------------------
// Captions by value; empty for a value the table does not list.

QString caption(BorcDegerlendirmeTipi value);
QString caption(AcikAlan value);
QString caption(MaliyetTipi value);
QString caption(CariIslemKind value);
QString caption(DepoIslemKind value);
QString caption(TahsilatTuru value);

}  // namespace data
