#pragma once
// The text of an agent's sub-accounts, without widgets: every active
// sub-account of the agent (customer number, then sub-account number) with
// its sale lines and collections, as fixed-width lines in two arrangements,
// with the totals per customer and for the agent.  Three indexed queries
// read everything: the sub-accounts, all their sale lines, all their
// collections.
#include <QString>

#include <vector>

namespace platform::db {
class ReadHandle;
}

namespace details {

// Row markers of the first arrangement (above 0: the sub-account of a line).
inline constexpr int kMarkerHeading = -4;       // sub-account heading
inline constexpr int kMarkerSales = -1;         // sales banner and column heading
inline constexpr int kMarkerCollections = -2;   // collections banner and column heading
inline constexpr int kMarkerBlank = 0;          // blank separator
// ... and of the second.
inline constexpr int kMarkerCustomerTotal = -10;
inline constexpr int kMarkerDashes = -11;

// Field widths of the in-memory rows; a longer text is cut.
inline constexpr int kKlmYaziWidth = 150;
inline constexpr int kDetayMusteriWidth = 28;
inline constexpr int kDetayOrtakWidth = 20;
inline constexpr int kDetayYaziWidth = 115;

// First arrangement: one line of text.
struct KlmRow {
    QString yazi;
    int deger = 0;   // row marker
    int tur = 0;     // 1 sales section, 2 collections section, 0 neither
};

// Second arrangement: customer, partner and the line.
struct DetayRow {
    QString musteri;
    QString ortak;
    QString yazi;
    int deger = 0;   // row marker
    int tur = 0;     // 1 sale line, 2 collection, 0 a total or dash line
};

struct AgentSubAccountsText {
    std::vector<KlmRow> klm;
    std::vector<DetayRow> detay;
    // The agent's sums.
    double satis = 0;
    double musteriTahsilat = 0;      // desk collections
    double komisyoncuTahsilat = 0;   // collections of kind 4
    double toplamTahsilat = 0;
    double bakiye = 0;
    double geciken = 0;              // overdue, as EKHESAP_DURUM counts it
    int musteriSayisi = 0;
    int ekHesapSayisi = 0;
};

// Reads and builds the text of agent `komisyoncu` (its RECORD_NO).  With
// `unpaidOnly` the sale lines are those whose collected total differs from
// their total, and collections are neither listed nor summed.
AgentSubAccountsText readAgentSubAccounts(platform::db::ReadHandle transaction, int komisyoncu, bool unpaidOnly);

// The text of a collection kind (TAHSILATTURU), five characters.
QString collectionKindText(int tahsilatTuru);

}  // namespace details
