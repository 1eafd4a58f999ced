#pragma once
// Season end of a sub-account without widgets: its figures, the checks
// before the closing, the closing itself (SEZON_SONU_ISLEM, the sub-account
// marked 5 and an optional successor row, one unit of work), and what the
// list of a customer's season-closed sub-accounts reads.
#include "platform/db/Database.h"
#include "data/Outcome.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

// "Hesap Özeti", each figure rounded to cents.
struct SeasonFigures {
    double S = 0;    // sales: TOPLAM of the sub-account's lines
    double C1 = 0;   // desk collections (code 3)
    double C2 = 0;   // agent collections (code 5)
    double collections() const;
    double balance() const;
};
SeasonFigures readSeasonFigures(platform::db::ReadHandle reader, int ekHesap);

// What "Sezon Sonu İşlemi" does before the closing.
enum class SeasonCheck {
    Close,       // balance 0 with movements: close without a question
    AskBalance,  // balance not 0: the warning question
    Refuse,      // balance 0 but no sales or no collections
};
SeasonCheck checkSeason(const SeasonFigures& f);

// In one unit of work: the sub-account held (documents::lockCard, before
// its lines are read), found, its stamp (read when the window was shown)
// unchanged and its figures those shown, then SEZON_SONU_ISLEM, RECORD_CODE
// 5 with today's SEZONSONUISLEMTARIHI and, with openNew, a copy of the row
// as it was without agent.  One commit; a failure leaves nothing.
// Written: the key is the successor row (0 when none was asked for); a
// missing row refuses with kSezonEkHesapYok; a stale one is changed, the
// data module's word told before kSezonEkHesapDegismis; figures changed
// meanwhile (a sale or collection saved since) are changed with
// kSezonEkHesapDegismis alone.
data::Outcome closeSeason(platform::db::Connection& connection, int ekHesap, const QDateTime& stamp,
                          const SeasonFigures& shown, bool openNew);

// --- the season-closed list ------------------------------------------------------

// A closed sub-account (RECORD_CODE 5) of the customer with its agent.
struct SeasonClosedAccount {
    int RECORD_NO = 0;
    QString ORTAK;
    QString Komisyoncu;            // agent's first name and surname
    QString ADRES, SEHIR, GRUP1, GRUP2, GRUP3;
    int SATISFIYATSEVIYESI = 0;
    QDate SATISLARVADESI;
    int VADEGUN = 0;
    QDate HESAPVADESI;
    double DONUM = 0;
    QDate SEZONSONUISLEMTARIHI;
    int BORCDEGERLENDIRMETIPI = 0;
    QString ACIKLAMA;
};
// One query through the customer's index, in number order.
std::vector<SeasonClosedAccount> readSeasonClosedAccounts(platform::db::ReadHandle reader, int musteri);

struct SeasonClosedTotals {
    double Satis = 0;
    double EkHesapTahsilat = 0;    // MEBLAG less ISKONTO of code 9
    double KomisyoncuTahsilat = 0; // the same of code 17
    double Iskonto = 0;            // ISKONTO of codes 9 and 17
    double Iade = 0;               // TUTAR of the returns
    double ToplamTahsilat() const { return EkHesapTahsilat + KomisyoncuTahsilat + Iskonto; }
};
SeasonClosedTotals readSeasonClosedTotals(platform::db::ReadHandle reader, int ekHesap);

// The panels' texts of a closed sub-account.
QString seasonDate(const QDate& d);       // "dd-mm-yyyy", or "  . .   " without a date
QString priceLevelText(int level);        // " 1. Fiyat Seviyesi " ...
QString debtTypeText(int type);

// Messages.
extern const QString kSezonBakiyeSorusu;
extern const QString kSezonHareketYok;
extern const QString kSezonTamam;
extern const QString kSezonYeniEkHesapTamam;
extern const QString kSezonEkHesapYok;
extern const QString kSezonEkHesapDegismis;

}  // namespace collections
