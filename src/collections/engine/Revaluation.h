#pragma once
// Revaluation without widgets: the unpaid part of credit sale lines that
// carry no late-payment interest re-priced, for one sub-account (its lines
// edited one by one, from a price menu or by the automatic options) or in
// bulk over many sub-accounts by a price level.  A new price never brings a
// line's total below what was paid on it; goods marked exempt (bit 2 of
// MAL.RECORD_CODE) are never re-priced automatically.  Each save writes the
// changed lines by key, every one checked against its change stamp first,
// in one unit of work with one hard commit: all or nothing.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

// --- the rule ---------------------------------------------------------------------

// The new total of a line: R2(price x quantity), the exact product rounded
// to cents, a tie to the even one.
double revaluedTotal(double price, double adet);
// True when the paid amount is above the total (compared in cents): the
// price is refused.
bool belowPaid(double paid, double total);
// Goods whose RECORD_CODE has the bit of value 2 are exempt from revaluation.
bool exemptGoods(int malRecordCode);

// --- one sub-account --------------------------------------------------------------

// The price sources: the automatic options' " Fiyat Seviyeleri " by index
// (0-5) and the grid's price menu by Tag - 1 (0-6).
enum class RevaluationPrice {
    Level1 = 0, Level2 = 1, Level3 = 2, Level4 = 3,   // the goods' SATISFIYATI1-4
    IlkSatis = 4,                                     // the line's first sale price
    Eski = 5,                                         // the line's ESKIFIYAT
    Fis = 6,                                          // the price as read (menu only)
};

// One listed line.  The fields ending in Old hold the values as read.
struct RevaluationLine {
    bool Changed = false;
    int RECORDNO = 0;
    QDateTime RECORDDateTime;      // the change stamp as read
    int SatisFisRECORDNO = 0;
    QDate IslemTarihi;
    QDate VadeTarihi;              // invalid: undated (null or the zero date stored)
    QString MalAdi;                // 20 characters
    int MalRECORDNO = 0;
    int MalRECORDCode = 0;
    double MalSatisFiyati1 = 0, MalSatisFiyati2 = 0, MalSatisFiyati3 = 0, MalSatisFiyati4 = 0;
    double Adet = 0;
    double FiyatNew = 0;
    double FiyatOld = 0;
    double ToplamNew = 0;
    double ToplamOld = 0;
    double TahsilatToplami = 0;
    double VadeFarkiToplamiNew = 0;
    double VadeFarkiToplamiOld = 0;
    QDate VadeFarkiTarihi;
    double VadeFarkiOrani = 0;
    double IlkSatisFiyati = 0;
    double EskiFiyat = 0;

    // "§" for a changed line, else empty (the grid's "§" column).
    QString ChangedStr() const;
    double price(RevaluationPrice source) const;
};

// " Fiş Türleri " of the automatic options, by item index.
enum class RevaluationLineKind {
    Tum = 0,             // "Tüm Satışlara"
    Vadesiz = 1,         // "Vadesiz Satışlara"
    Vadeli = 2,          // "Vadeli Satışlara"
    VadesiGecen = 3,     // "Vadesi Geçen Satışlara"
    VadesiGecmemis = 4,  // "Vadesi Geçmemiş Satışlara"
};

// The choices of TForm_OtomatikYenidenDegerlendirme.
struct AutoRevaluationOptions {
    RevaluationLineKind lineKind = RevaluationLineKind::Tum;
    RevaluationPrice price = RevaluationPrice::Level1;   // Level1 .. Eski
    bool keepChanges = true;        // "Önceki Değişiklikleri Koru"
    bool dateRange = false;         // "Tarih Aralığında Etkile"
    bool byDueDate = false;         // "Vade Tarihi" (else "İşlem Tarihi")
    QDate first;                    // "İlk Tarih : " (invalid counts as 0)
    QDate last;                     // "Son Tarih : "
};

struct RevaluationTotals {
    double newTotal = 0;   // Σ ToplamNew, "Yeni Toplam : "
    double oldTotal = 0;   // Σ ToplamOld
    double paid = 0;       // Σ TahsilatToplami
    double olusacakBakiye() const { return newTotal - paid; }   // "Oluşacak Bakiye: "
    double degisimFarki() const;                                  // "Değişim Farkı : ", R2(new - old)
};

enum class PriceStep {
    Changed,     // the line now differs from its read price
    Unchanged,   // the line holds its read price again
    BelowPaid,   // refused (1127): the price went back to its value before
};

// RxMemoryData_Kalemler with the rules of a price change.
class RevaluationLines {
public:
    void setLines(std::vector<RevaluationLine> lines);
    const std::vector<RevaluationLine>& lines() const { return m_lines; }
    const RevaluationLine& line(int row) const { return m_lines.at(std::size_t(row)); }
    int count() const { return int(m_lines.size()); }
    int changedCount() const;

    // ApplyLinePrice with the price typed for the row.
    PriceStep setPrice(int row, double price);
    // A price of the menu (source Level1 .. Fis): only a price above 0 that
    // covers what was paid is set.  False when nothing was set.
    bool menuPrice(int row, RevaluationPrice source);
    // The automatic revaluation over every line in order; answers how many
    // lines were given a price.  today decides overdue lines.
    int autoRevalue(const AutoRevaluationOptions& options, const QDate& today);

    RevaluationTotals totals() const;

    // The window's changed flag: a price became different since the last
    // save (it stays set when a price is changed back).
    bool dirty() const { return m_dirty; }
    void clearDirty() { m_dirty = false; }

private:
    std::vector<RevaluationLine> m_lines;
    bool m_dirty = false;
};

// The sub-account as the revaluation window shows and checks it.
struct RevaluationSubAccount {
    bool found = false;
    int RECORD_CODE = 0;
    int MUSTERIRECORDNO = 0;
    int KOMISYONCURECORDNO = 0;
    QString ORTAK;
    QString BARKODU;
    QString GRUP1;
    QString GRUP2;
    QDate HESAPVADESI;              // invalid: none
    int BORCDEGERLENDIRMETIPI = 0;
    QString DANISMAN_IS_ADI;
    QString KomisyoncuAdi;          // the agent's ADI || ' ' || SOYADI
};
// EKHESAP of code above 0 with its adviser and agent: one query.
RevaluationSubAccount readRevaluationSubAccount(platform::db::ReadHandle reader, int ekHesap);

// The lines of the sub-account without interest that are open or of total
// 0, with their goods, by sale date and slip: one query through
// NdxSatisKalemEkHesap.  Only live lines (RECORD_CODE 1).
std::vector<RevaluationLine> readRevaluationLines(platform::db::ReadHandle reader, int ekHesap);
// Σ TAHSILATTOPLAMI over every line of the sub-account (one indexed query).
double readPaidTotal(platform::db::ReadHandle reader, int ekHesap);
// The paid total of the lines differs in cents from the collections
// (T_TAHSILAT): a collection is not yet spread over the goods.
bool undistributedCollection(double paidTotal, double tTahsilat);

// The checks when the window becomes active: the account's own due date not
// yet passed (1128, the window closes), or an exempt account (1129, a
// question; No closes the window).
struct RevaluationGate {
    std::optional<data::Check> refusal;
    std::optional<data::Check> question;
};
RevaluationGate revaluationGate(const RevaluationSubAccount& sub, const QDate& today);

// --- writing ----------------------------------------------------------------------

// The checks of a save, with the sub-account read again just before: closed
// at season end (the window closes), or no price changed (1126).
data::Checks revaluationChecks(const RevaluationSubAccount& now, const RevaluationLines& lines);

// WriteRevaluation: every Changed line, in order, checked against its stamp
// and given ESKIFIYAT := FiyatOld, FIYAT := FiyatNew, TOPLAM := ToplamNew by
// key; one unit of work, one hard commit.  Written: the key is the number of
// lines written; a stale line: changed, with the data module's word.
data::Outcome writeRevaluation(platform::db::Connection& connection, const RevaluationLines& lines);

// --- bulk -------------------------------------------------------------------------

// The criteria of TForm_GenelYenidenDegerlendirme; an empty text or no value
// is "Hepsi".
struct BulkRevaluationCriteria {
    QString musteriGrup1{}, musteriGrup2{}, musteriGrup3{};
    QString ekHesapGrup1{}, ekHesapGrup2{}, ekHesapGrup3{};
    QString malGrup1{}, malGrup2{};
    bool komisyonculuMuaf = false;            // ": Komisyonculu hesapları muaf tut"
    std::optional<int> komisyoncu{};          // ignored while the box above is ticked
    std::optional<int> firma{};
    std::optional<int> mal{};
    bool vadeliHaric = false;                 // ": Vadeli satışları yeniden değerlendirmeye alma"
    int level = 1;                            // "Atanacak Fiyat Seviyesi", 1-4
    QString sube{};                           // the branch setting
    QDate today{};
};

// A selected line with what the report lists of it.
struct BulkRevaluationLine {
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    QDateTime RECORD_DATETIME;
    double ADET = 0;
    double FIYAT = 0;
    double TAHSILATTOPLAMI = 0;
    double levelPrice = 0;            // the goods' price of the chosen level
    int SATISFISRECORDNO = 0;
    QDate ISLEMTARIHI;
    QString F_1;                      // customer name and surname
    QString ORTAK;
    QString MalAdi;
    double TOPLAM = 0;
};

// The selection: one query over the qualifying sub-accounts' lines through
// NdxSatisKalemEkHesap, every chosen value a parameter, by line number.
std::vector<BulkRevaluationLine> readBulkRevaluation(platform::db::ReadHandle reader,
                                                     const BulkRevaluationCriteria& criteria);

struct BulkRevaluationTotals {
    int count = 0;
    double oldTotal = 0;   // Σ (ADET x FIYAT - TAHSILATTOPLAMI), "Eski Toplam : "
    double newTotal = 0;   // Σ (ADET x level price - TAHSILATTOPLAMI), "Yeni Toplam : "
    double fark() const;   // "Fark : ", R2(new - old)
};
BulkRevaluationTotals bulkRevaluationTotals(const std::vector<BulkRevaluationLine>& lines);

// Before a bulk save: the question naming the difference the balances take
// (the totals' fark as "%0.2n TL"); Yes goes on.
data::Checks bulkRevaluationChecks(const BulkRevaluationTotals& totals);

// WriteBulkRevaluation: every selected line checked against its stamp and
// given ESKIFIYAT := its FIYAT, FIYAT := the level price, TOPLAM :=
// R2(level price x ADET) by key; one unit of work, one hard commit.
data::Outcome writeBulkRevaluation(platform::db::Connection& connection,
                                            const std::vector<BulkRevaluationLine>& lines);

// Messages.
extern const QString kYdOdenenAltina;        // 1127
// The writes refuse, on each line as stored: a new price that is no real
// figure above 0, a total that is not the price times the stored quantity
// (at cents), a line with interest or not live.
extern const QString kYdFiyatGecersiz;
extern const QString kYdToplamFiyatAdet;
extern const QString kYdKalemUygunDegil;
extern const QString kYdYapilmadi;           // 1126
extern const QString kYdSezonSonu;
extern const QString kYdKaydedildi;
extern const QString kYdDagitilmamis;
extern const QString kYdKayitYapilmadi;      // the close question

}  // namespace collections
