#pragma once
// What the windows of the received papers read, without widgets: the papers
// in hand (CEKDOKUM), one paper with its giver, its cash movements, the
// expense accounts, the suppliers and banks an endorsement goes to with
// their accounts, an account's balance and the endorsement movement of an
// endorsed paper.  One indexed query each.
#include "collections/engine/BankMovements.h"
#include "documents/engine/MovementRows.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace collections {


// A row of CEKDOKUM.
struct PaperListRow {
    int CS_REC_ = 0;
    int TH_REC_ = 0;
    QDate VADE_;
    double MEBLAG_ = 0;
    double ODENEN_ = 0;
    QString TUR_;        // "CEK" or "SENET"
    int TUR2_ = 0;       // the paper's kind
    QString EVRAKNO_;
    QString BORCLU_;
    QString BANKA_;
    QString ADI_;
};

// The papers in hand by due date; `uncashedOnly` keeps those of which
// nothing was cashed (to the cent), as the endorsements offer them.
std::vector<PaperListRow> readPapersInHand(platform::db::ReadHandle reader, bool uncashedOnly);
int countPapersInHand(platform::db::ReadHandle reader);

struct Paper {
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    QDateTime RECORD_DATETIME;
    int DURUMU = 0;
    int TAHSILATRECORDNO = 0;
    int REFERANS1RECORDNO = 0;
    int REFERANS2RECORDNO = 0;
    QDate VADESI;
    double MEBLAG = 0;
    double ODENENMEBLAG = 0;
    QString EVRAK;
    QString BANKA;
    QString BORCLU;
    QString ACIKLAMA;
    int DEVIRKODU = 0;
    QString ownerName;   // the customer's (kinds 3, 5) or the agent's name and surname
};
std::optional<Paper> readPaper(platform::db::ReadHandle reader, int recordNo);

// The expense (code 34) of a cashing (code 33).
std::optional<documents::Movement> readExpenseOf(platform::db::ReadHandle reader, const documents::Movement& collection);
// The cashings and expenses of the paper and its bank payment, by date and number.
std::vector<documents::Movement> readPaperMovements(platform::db::ReadHandle reader, int paper);
// The movement the movements window shows first for its mode (1 a cashing,
// 2 an expense, 3 a paper's latest cashing, 4 a paper's bank payment); 0
// when there is none.
int shownMovement(platform::db::ReadHandle reader, int openMode, int recordNo);

// The general accounts (kind 3) an expense is paid to.
std::vector<AccountChoice> readExpenseAccounts(platform::db::ReadHandle reader);

struct SupplierChoice {
    int firma = 0;
    int cari = 0;    // its account of kind 17; 0 when it has none
    QString ADI, ADRES, ILCE, SEHIR, TELEFON, FAX;
};
std::vector<SupplierChoice> readSuppliers(platform::db::ReadHandle reader);

struct EndorsementBank {
    int banka = 0;
    int cari = 0;    // its endorsed-papers account (kind 129); 0 when it has none
    QString ADI;
};
std::vector<EndorsementBank> readEndorsementBanks(platform::db::ReadHandle reader);

// CARIBAKIYE of an account.
struct AccountBalance {
    double C_BORC = 0;
    double C_ALACAK = 0;
    double C_BAKIYE = 0;
    QString C_B_A;   // "B", "A" or empty
};
AccountBalance readBalance(platform::db::ReadHandle reader, int cari);

// The endorsement of an endorsed paper: its movement (code 320 or 321 that
// debits the account the paper went to), for a supplier its payment row,
// the account's name and, for a bank, the bank's current account.
struct Endorsement {
    documents::Movement movement;
    int firmaOdeme = 0;
    QString accountName;
    int bankCurrent = 0;
    bool toBank() const;
};
// Nothing when the paper has no endorsement movement (or, endorsed to a
// supplier, no payment row); `missingPayment` tells which.
std::optional<Endorsement> readEndorsement(platform::db::ReadHandle reader, const Paper& paper,
                                           bool* missingPayment = nullptr);

}  // namespace collections
