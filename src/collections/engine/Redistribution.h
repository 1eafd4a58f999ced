#pragma once
// The re-distribution of a collection without widgets: the lines the
// collection paid and the sub-account's unsettled lines, the picks and the
// automatic assignment of the free amount, and the save that rewrites the
// shares, the lines' collected totals and interest and the slip's
// distributed amount in one unit of work.  The share steps (AddShare,
// ChangeShare, RemoveShare) run inside the caller's unit, so the deletion of
// a collection uses RemoveShare too.
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "data/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

// One row of the paid list ("Kapanmış") or of the unsettled list ("Ödenmemiş").
struct RedistributionRow {
    double Odenen = 0;             // the share now
    double EskiOdenen = 0;         // the share as read (0 on the unsettled list)
    int SatisFisRECORDNO = 0;
    QDate IslemTarihi;
    QDate VadeTarihi;              // invalid: undated
    QString MalAdi;
    double Adet = 0;
    double Fiyat = 0;
    double Toplam = 0;
    double VadeFarkiToplami = 0;
    double TahsilatToplami = 0;
    int TahsilatKalemNo = 0;       // the share (paid list only)
    QDateTime TahsilatKalemStamp;
    int SatisKalemNo = 0;
    QDateTime SatisKalemStamp;

    double Kalan() const { return Toplam - TahsilatToplami; }
};

// The collection with what its header panels show.
struct RedistributionCollection {
    bool found = false;
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    QDateTime RECORD_DATETIME;
    int EKHESAP = 0;
    int TAHSILATTURU = 0;
    double MEBLAG = 0;
    double ISKONTO = 0;
    QDate FISTARIHI;
    QDate FISVADESI;
    QString EVRAK, BANKA, BORCLU, ACIKLAMA;
    QString SUBE, USERADI;
    QDate INSERTDATE;
    // The customer, the sub-account's partner and the agent.
    int MusteriNo = 0;             // RECORD_ID
    QString MusteriKodu, MusteriAdi, Telefon, Ortak, Komisyoncu;
};

// The oldest collection of the sub-account not fully assigned
// (BITMEMISTAHSILAT's first row); 0 for none.
int firstUnfinishedCollection(platform::db::ReadHandle reader, int ekHesap);
// The collection with its customer, sub-account and agent (inner joins).
RedistributionCollection readRedistributionCollection(platform::db::ReadHandle reader, int tahsilat);
// The collection of the query's current row: the columns of
// EKHESAPTAHSILAT that RedistributionCollection holds, with the customer's
// RECORD_ID, ID, ADI, SOYADI, TELEFON, the sub-account's ORTAK and the
// agent's name as K_ADI.
RedistributionCollection collectionOf(const platform::db::Query& q);
// The collection can be re-distributed: it exists and is not season-closed.
bool redistributable(const RedistributionCollection& c);
// The shares of the collection by sale date: one query.
std::vector<RedistributionRow> readPaidRows(platform::db::ReadHandle reader, int tahsilat);
// The sub-account's lines of code 1 and above whose total differs from
// their collected total, by due date and sale date: one query.
std::vector<RedistributionRow> readUnsettledRows(platform::db::ReadHandle reader, int ekHesap);

// The two lists and the free amount.
class Redistribution {
public:
    void setRows(double meblag, std::vector<RedistributionRow> paid, std::vector<RedistributionRow> unsettled);
    const std::vector<RedistributionRow>& paid() const { return m_paid; }
    const std::vector<RedistributionRow>& unsettled() const { return m_unsettled; }
    double M() const { return m_meblag; }
    double S1() const;
    double S2() const;
    double Free() const { return m_meblag - (S1() + S2()); }

    // A pick answers false when nothing was free (the window beeps); the
    // row is set all the same.
    bool pickPaid(int row);
    bool pickUnsettled(int row);
    // "Otomatik Dağıt" over the unsettled list.
    void distribute();

private:
    double m_meblag = 0;
    std::vector<RedistributionRow> m_paid;
    std::vector<RedistributionRow> m_unsettled;
};

// The collection as it is stored now in the unit (locked by the stamp
// check before): its kind, code, customer, sub-account and amount; all 0
// when it is gone.
struct StoredCollection {
    int kind = 0;
    int code = 0;
    int musteri = 0;
    int ekHesap = 0;
    double meblag = 0;
};
StoredCollection readStoredCollection(platform::db::UnitOfWork& work, int tahsilat);

// How a share step ended.  Anything but Done leaves the unit to be rolled
// back; Changed has told the data module's word into the step's outcome.
enum class ShareStep { Done, Changed, ShareMissing, LineMissing };

// What becomes of a line's interest date when no interest share is left on
// it: the re-distribution keeps it; the deletion of a collection clears it
// once the line carries no interest any more.
enum class LeftInterestDate { Keep, Clear };

// Takes the share back from its line (collected total, discount and, for an
// interest share, interest and total; the interest date becomes the latest
// TAHSILATTARIHI among the line's remaining interest shares, or follows
// whenNoneLeft) and deletes it.  The share's stamp is checked first.
ShareStep RemoveShare(platform::db::UnitOfWork& work, int shareNo, const QDateTime& shareStamp,
                      data::Outcome& out, LeftInterestDate whenNoneLeft = LeftInterestDate::Keep);
// Sets the share to a new amount, its interest in proportion.
ShareStep ChangeShare(platform::db::UnitOfWork& work, int shareNo, const QDateTime& shareStamp, double amount,
                      data::Outcome& out);
// A new share of the collection on the line (TAHSILATTARIHI the slip date,
// ISKONTO and VADEFARKI 0).  lineStamp empty: the line was already checked
// and locked in this unit.
ShareStep AddShare(platform::db::UnitOfWork& work, int collectionNo, const QDate& slipDate, int lineNo,
                   const std::optional<QDateTime>& lineStamp, double amount, data::Outcome& out);

// "Kaydet": refused (nothing written) when the free amount is below 0.
// Otherwise, in one unit: the collection's stamp, then every changed paid
// row (ChangeShare or RemoveShare), every unsettled row with an amount
// (AddShare, dated c.FISTARIHI), and the slip's boxes as c holds them with
// DAGITILANMEBLAG = the sum of the collection's shares.  Any failed step
// rolls the whole save back, failed with its word as the check.  Written:
// the key is the collection's, the amount DAGITILANMEBLAG as written.
data::Outcome saveRedistribution(platform::db::Connection& connection, const RedistributionCollection& c,
                                 const Redistribution& r);

// Refused beside the free amount, on the rows as stored: a share below 0
// or no figure, a share of another collection, a line of another
// sub-account or not live, a line given more than it owes, the shares
// adding to more than the stored collection's amount, a date that is no
// document's.
extern const QString kPayNegatif;
extern const QString kPayBaskaTahsilatin;
extern const QString kKalemBaskaHesabin;
extern const QString kKalemdenFazla;
extern const QString kTahsilattanFazla;

// The window's texts.
extern const QString kKapanmisYok;       // empty paid list
extern const QString kKapanmamisYok;     // empty unsettled list
extern const QString kCikisSorusu;
QString shareMissingText(int shareNo);   // "Tahsilat Kaleme LOCATE ..."
QString lineMissingText(int lineNo);     // "Satiş Kaleme LOCATE ...1. ..."
QString newLineMissingText(int lineNo);  // "Satis Kaleme LOCATE ... SatisKalem RRN: "

}  // namespace collections
