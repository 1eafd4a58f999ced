#pragma once
// The collection from a commission agent without widgets: the agent with his
// figures, the sub-accounts he serves with their open sale lines (the line
// store, no bound on sub-accounts or lines), the agent's payment spread over
// the sub-accounts and inside each over its lines (the desk collection's
// line table and interest rule, per sub-account), the checks, the write of
// the whole collection in one unit of work, and its cancel in another.
// TForm_KomisyoncudanTahsilat and TForm_Komisyoncu_Tahsilat_Dagilimi drive it.
#include "collections/engine/Collection.h"
#include "documents/Inputs.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

// --- the agent -------------------------------------------------------------------

// The row of PRCDRKOMISYONCUGENELBILGILER; found is false for an agent that
// is not there.
struct AgentHeader {
    bool found = false;
    int RECORD_NO = 0;
    int RECORD_ID = 0;
    QString ID, ADI, SOYADI, GRUP, SIRKETADI, VERGIDAIRESI, VERGINO, ADRES, ILCE, SEHIR, TELEFON, FAX, CEPTLFN;
    QString ADISOYADI;
    int HALNO = 0;
    int EKHESAPADET = 0;
    int SATISFISADET = 0;
    double TUMSATISLAR = 0;
    double MUSTERIDENTAHSILATLAR = 0;
    double KOMISYONCUDANTAHSILATLAR = 0;
    double TUMTAHSILATLAR = 0;
    double BAKIYE = 0;
    double GECIKEN = 0;
};
AgentHeader readAgentHeader(platform::db::ReadHandle reader, int agent);

// One row of the sub-account list (PRCDRKOMISYONCUEKHESAPLARI) with its
// working columns and its open lines.
struct AgentSubAccount {
    int EkHesapRECORDNO = 0;
    int EkHesapRECORDCode = 0;
    QString EkHesapOrtak, EkHesapGrup1, EkHesapGrup2;
    int MusteriRECORDNO = 0;
    int MusteriRECORDID = 0;
    QString MusteriID, MusteriAdi, MusteriSoyadi, MusteriUnvan, MusteriTelefon, MusteriCepTlfn, MusteriAdiSoyadi;
    double TumSatislar = 0;
    double MusteridenTahsilatlar = 0;
    double KomisyoncudanTahsilatlar = 0;
    double TumTahsilatlar = 0;
    double Bakiye = 0;
    double Geciken = 0;
    // Working columns.
    double YeniTahsilat = 0;          // the sub-account's share of the payment
    double Iskonto = 0;               // the discount granted to it
    double HesaplananVadeFarki = 0;   // interest on its picked lines
    double YeniBakiye = 0;            // its balance after this collection
    // Its open lines, by due date, sale date and line number.
    CollectionLines lines;
};

// The sub-accounts of the agent by customer number, each with its open
// lines: two queries, whatever the number of sub-accounts and lines.
std::vector<AgentSubAccount> readAgentSubAccounts(platform::db::ReadHandle reader, int agent);

// --- distribution ----------------------------------------------------------------

// What a pick needs beside the sub-account: the interest options read at
// this pick ("Vade Farkı Uygula", the options window's choices and rate) and
// the interest date (the paper's due date for a cheque or note, else the
// slip's date).
struct AgentPickContext {
    bool applyInterest = false;
    InterestOptions options;
    double fixedRate = 0;
    QDate interestDate;
};

struct SubAccountTotals {
    double interest = 0;     // "Toplam Vade Farkı : "
    double paid = 0;         // shares of the picked lines
    double remaining = 0;    // "Tahsilattan Kalan : "
    double newBalance = 0;   // "Oluşacak Bakiye : "
};

struct AgentTotals {
    double kalan = 0;        // "Kalan Miktar : "
    double dagitilan = 0;    // "Dağıtılan Miktar : "
    double olusacak = 0;     // "Oluşacak Bakiye : "
    double iskonto = 0;      // the discount box
};

// The line store: every sub-account of the agent with its lines and picks.
class AgentCollection {
public:
    void load(AgentHeader header, std::vector<AgentSubAccount> rows);

    const AgentHeader& header() const { return m_header; }
    int count() const { return int(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    const AgentSubAccount& row(int r) const { return m_rows.at(std::size_t(r)); }
    const std::vector<AgentSubAccount>& rows() const { return m_rows; }

    // "Tahsil Edilecek Meblağ" and "İskonto Miktarı" of a sub-account.
    void setShare(int r, double share);
    void setDiscount(int r, double discount);

    // A sub-account's totals; every change of a row also writes its
    // HesaplananVadeFarki and YeniBakiye from them.
    SubAccountTotals subAccountTotals(int r) const;
    AgentTotals agentTotals(double amount) const;

    // Picks or releases line l of sub-account r; the whole remaining share
    // decides, compared in cents.
    PickStep pick(int r, int l, const AgentPickContext& c);
    // "Otomatik Dağıt" in sub-account r.
    void distribute(int r, const AgentPickContext& c);
    // A line picked since loading or the last save.
    bool picked() const { return m_picked; }
    void clearPicked() { m_picked = false; }

private:
    PickContext pickContext(int r, const AgentPickContext& c) const;
    void refresh(int r);

    AgentHeader m_header;
    std::vector<AgentSubAccount> m_rows;
    bool m_picked = false;
};

// --- checks ----------------------------------------------------------------------

// The agent's payment as the window holds it.
struct AgentSlip {
    CollectionPayment kind = CollectionPayment::Nakit;
    QDate fisTarihi;          // "İşlem Tarihi:"
    QDate fisVadesi;          // "Vade Tarihi : "
    QString evrak;            // "Evrak No : "
    QString banka;            // "Banka : "
    QString borclu;           // "Borçlusu : "
    QString aciklama;         // "Açıklama : "
    double amount = 0;        // "Meblağ : "
};

// The input keys of the agent window's checks beside those of the desk
// collection.
inline const QString kInputAgentShare = QStringLiteral("TahsilEdilecek");
inline const QString kInputAgentSlipDate = documents::kInputSlipDate;

// The share check of sub-account r: nothing when consistent.
data::Checks checkSubAccountShare(const AgentCollection& store, int r);

// A failed save check, with the sub-account it concerns (-1: the slip).
struct AgentChecks {
    data::Checks checks;
    int row = -1;
    bool ok() const { return checks.empty(); }
};
// The save checks: the share of the current sub-account first, then of every
// other sub-account that has a share, a discount or a pick; the whole
// amount spread over the sub-accounts; the slip's inputs.
AgentChecks validateAgentCollection(const AgentSlip& slip, const AgentCollection& store, int currentRow,
                                         const QDate& today);
// The slip's part of those checks: the whole amount spread over the
// sub-accounts, and the slip's inputs.  writeAgentCollection runs it itself.
data::Checks agentSlipChecks(const AgentSlip& slip, const AgentCollection& store, const QDate& today);

// --- writing ---------------------------------------------------------------------

// Writes the agent slip, its cash movement or paper, one collection per
// sub-account with a share, the shares on the picked lines and the lines'
// new totals in one unit of work with one hard commit.  A line changed or
// removed since loading stops the write with nothing left (changed); any
// database error leaves nothing either (failed).  Written: the key is the
// agent slip's number.
data::Outcome writeAgentCollection(platform::db::Connection& connection, const AgentSlip& slip,
                                   const AgentCollection& store, const CollectionContext& context);

// --- the saved collection and its cancel ----------------------------------------

// The saved agent slip with what its cancel looks at.
struct SavedAgentCollection {
    bool found = false;
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    int KOMISYONCURECORDNO = 0;
    int TAHSILATTURU = 0;
    int DEVIRKODU = 0;
    QDate FISTARIHI, FISVADESI, INSERTDATE;
    double MEBLAG = 0;
    double ISKONTO = 0;
    QString EVRAK, BANKA, BORCLU, ACIKLAMA, SUBE, USERADI;
};
SavedAgentCollection readSavedAgentCollection(platform::db::ReadHandle reader, int slip);

// The paper of a cheque or note slip: found false when there is none.
struct AgentPaper {
    bool found = false;
    int RECORD_NO = 0;
    int DURUMU = 0;
    double ODENENMEBLAG = 0;
};
AgentPaper readAgentPaper(platform::db::ReadHandle reader, int slip);

// The refusal of a cancel before anything changes: the paper collected or
// endorsed, a sub-account closed at season end; nothing when it may go on.
std::optional<data::Check> agentCancelRefusal(platform::db::ReadHandle reader, const SavedAgentCollection& s);

// Undoes the whole agent collection in one unit of work: every line share
// taken back from its sale line, the shares, the sub-account collections,
// the cash movement (a carried-over slip: a code-513 counter-entry naming
// the kept movement and the slip instead, both fixed from then on) or the
// paper, and the slip.  Refused with its message (nothing changed) for
// the cases of agentCancelRefusal and for a row not found.
data::Outcome cancelAgentCollection(platform::db::Connection& connection, int slip,
                                    const CollectionContext& context);

// The sub-account collections an agent slip was spread over, for the
// distribution window's grid (parameter :SLIP), by customer number: RECORD_NO,
// RECORD_CODE, MUSTERI_NO, F_1 (name and surname), ORTAK, F_3 (amount less
// discount), ISKONTO, F_2 (not distributed), ACIKLAMA (the code's word).
QString agentDistributionSql();
struct AgentDistributionTotals {
    double toplam = 0;      // "Toplam Tahsilat :": live collections (code 5)
    double sezonSonu = 0;   // "Sezon Sonu Olmuş Tahsilatlar Toplamı :"
};
AgentDistributionTotals readAgentDistributionTotals(platform::db::ReadHandle reader, int slip);

// Messages.
extern const QString kAgentDagitilmamis;      // the amount not all spread (1135)
extern const QString kAgentBosAlan;           // an input missing or a bad date (1134)
extern const QString kAgentYeniTahsilat;      // "%s" takes the slip number
extern const QString kAgentSilSorusu;
extern const QString kAgentSilindi;
extern const QString kAgentCekTahsilEdilmis;
extern const QString kAgentCekCiroEdilmis;
extern const QString kAgentSezonSonu;
extern const QString kAgentTahsilYok;         // "%1" the slip number
extern const QString kAgentKomisyoncusuOdemesi;
extern const QString kAgentTahsilatIptali;
extern const QString kEkHesapBaskaKomisyoncunun;   // a sub-account another agent serves

}  // namespace collections
