#pragma once
// A money movement (CARIISLEM) as the windows of papers and payments read
// it: the received papers' cashing and endorsements, the given papers'
// payments.  One row by its key; the columns and the row reader serve the
// statements that select movements otherwise.
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace documents {

// A row of CARIISLEM.
struct Movement {
    int RECORD_NO = 0;
    int RECORD_CODE = 0;
    QDateTime RECORD_DATETIME;
    int BORCLUCARIRECORDNO = 0;
    int ALACAKLICARIRECORDNO = 0;
    int REFERANS1RECORDNO = 0;
    int REFERANS2RECORDNO = 0;
    double MEBLAG = 0;
    QDate ISLEMTARIHI;
    QDate INSERTDATE;
    QString EVRAK;
    QString ACIKLAMA;
    QString USERADI;
    QString SUBE;
    int DEVIRKODU = 0;
};

// The columns movementOf reads, for "SELECT <columns> FROM CARIISLEM ...";
// with a table alias, the same prefixed ("M." gives "M.RECORD_NO, ...").
QString movementColumns(const QString& alias = {});
Movement movementOf(const platform::db::Query& q);
std::optional<Movement> readMovement(platform::db::ReadHandle reader, int recordNo);

}  // namespace documents
