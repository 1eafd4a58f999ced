#include "documents/engine/MovementRows.h"

namespace documents {

using platform::db::Query;

QString movementColumns(const QString& alias)
{
    static const QStringList columns = {
        QStringLiteral("RECORD_NO"),          QStringLiteral("RECORD_CODE"),       QStringLiteral("RECORD_DATETIME"),
        QStringLiteral("BORCLUCARIRECORDNO"), QStringLiteral("ALACAKLICARIRECORDNO"),
        QStringLiteral("REFERANS1RECORDNO"),  QStringLiteral("REFERANS2RECORDNO"), QStringLiteral("MEBLAG"),
        QStringLiteral("ISLEMTARIHI"),        QStringLiteral("INSERTDATE"),        QStringLiteral("EVRAK"),
        QStringLiteral("ACIKLAMA"),           QStringLiteral("USERADI"),           QStringLiteral("SUBE"),
        QStringLiteral("DEVIRKODU")};
    QStringList out;
    for (const QString& c : columns)
        out << alias + c;
    return out.join(QStringLiteral(", "));
}

Movement movementOf(const Query& q)
{
    Movement m;
    m.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    m.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    m.RECORD_DATETIME = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
    m.BORCLUCARIRECORDNO = int(q.asInt(QStringLiteral("BORCLUCARIRECORDNO")));
    m.ALACAKLICARIRECORDNO = int(q.asInt(QStringLiteral("ALACAKLICARIRECORDNO")));
    m.REFERANS1RECORDNO = int(q.asInt(QStringLiteral("REFERANS1RECORDNO")));
    m.REFERANS2RECORDNO = int(q.asInt(QStringLiteral("REFERANS2RECORDNO")));
    m.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
    m.ISLEMTARIHI = q.asDate(QStringLiteral("ISLEMTARIHI"));
    m.INSERTDATE = q.asDate(QStringLiteral("INSERTDATE"));
    m.EVRAK = q.asString(QStringLiteral("EVRAK"));
    m.ACIKLAMA = q.asString(QStringLiteral("ACIKLAMA"));
    m.USERADI = q.asString(QStringLiteral("USERADI"));
    m.SUBE = q.asString(QStringLiteral("SUBE"));
    m.DEVIRKODU = int(q.asInt(QStringLiteral("DEVIRKODU")));
    return m;
}

std::optional<Movement> readMovement(platform::db::ReadHandle reader, int recordNo)
{
    Query q(reader, QStringLiteral("SELECT %1 FROM CARIISLEM WHERE RECORD_NO = :R").arg(movementColumns()));
    q.bind(QStringLiteral("R"), recordNo);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return movementOf(q);
}

}  // namespace documents
