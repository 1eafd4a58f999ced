#pragma once
// The received cheques and notes as the daily and bank statements read
// them.  No widget.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QDate>

#include <utility>
#include <vector>

namespace reports {

// One paper taken in by a collection: the customers' (kind 1) from
// EKHESAPTAHSILAT, the agents' (kind 2) from KOMISYONCUTAHSILAT.
struct DailyPaper {
    int kind = 0;              // 1 customer, 2 agent
    int RECORD_NO = 0;         // CEKSENET
    int RECORD_CODE = 0;       // 3, 5, 9, 17
    int tahsilat = 0;          // the collection's RECORD_NO
    QDate FISTARIHI;           // the collection's
    QDate VADESI;
    double MEBLAG = 0;
    QString adSoyad;           // the giver's ADI, a blank and SOYADI
    QString BANKA, EVRAK, BORCLU;
};

// The papers the collections of a branch took in between two dates
// (FISTARIHI, inclusive): the customers' first, then the agents', each by
// the collection's date.  One statement.
std::vector<DailyPaper> readDailyPapers(platform::db::ReadHandle reader, const QString& sube, const QDate& ilk,
                                        const QDate& son);

// The endorsed papers (CEKDOKUM state 3, as papersStatement gives them)
// whose endorsee is the bank's endorsed-papers account (CARI kind 129, the
// first one); a bank without one (or none, 0) gives the papers whose
// endorsee is 0.  By due date.
lists::ListStatement bankPapersStatement(int banka);

// Every bank by name: its name and RECORD_NO.
std::vector<std::pair<QString, int>> readBankaAdlari(platform::db::ReadHandle reader);

}  // namespace reports
