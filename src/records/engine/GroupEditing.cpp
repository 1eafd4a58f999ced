#include "records/engine/GroupEditing.h"

#include "data/LookupTable.h"
#include "data/RecordStamp.h"
#include "data/SqlNames.h"
#include "platform/db/UnitOfWork.h"

namespace records {

using data::Check;
using data::Outcome;
using platform::db::DbError;
using platform::db::Query;
using platform::db::UnitOfWork;

namespace {

// The group's name as stored, read in the unit after its row was locked by
// the stamp test: the master rows are found by it, never by the caller's
// copy.
QString storedName(UnitOfWork& work, const GroupKind& kind, int recordNo)
{
    Query q(work, QStringLiteral("SELECT ADI FROM %1 WHERE RECORD_NO = :R").arg(kind.groupTable));
    q.bind(QStringLiteral("R"), recordNo);
    return q.scalar().toString();
}

GroupKind row(const char* cls, const char* caption, const char* group, const char* title, const char* master,
              const char* column, const char* emptyPrefix, const char* emptySuffix, const char* refusal,
              const char* failure, const char* duplicate = " Kayıtı Mevcut")
{
    return {QString::fromLatin1(cls),     QString::fromUtf8(caption),     QString::fromLatin1(group),
            QString::fromLatin1(title),   QString::fromLatin1(master),    QString::fromLatin1(column),
            QString::fromUtf8(emptyPrefix), QString::fromUtf8(emptySuffix), QString::fromUtf8(refusal),
            QString::fromUtf8(failure),   QString::fromUtf8(duplicate)};
}

constexpr const char* kOwnSuffix = " Kayıdı Yok.";
constexpr const char* kMusteriRefusal = "na Ait Kayıtlı Müşteriler Mevcut. Silemezsiniz.";
constexpr const char* kMusteriFailure = "Musteri Grubu SİLME Anında hataya Rastlandı. \n\rGrup Adı :";
constexpr const char* kEkHesapRefusal = "na Ait Kayıtlı EkHesaplar Mevcut. Silemezsiniz.";
constexpr const char* kEkHesapFailure = "EkHesap Grubu SİLME Anında hataya Rastlandı. \n\rGrup Adı :";
constexpr const char* kMalRefusal = "na Ait Kayıtlı Mallar Mevcut. Silemezsiniz.";
constexpr const char* kMalFailure = "Mal Grubu SİLME Anında hataya Rastlandı. \n\rGrup Adı :";
// The current-account texts follow the pattern of the others.
constexpr const char* kCariRefusal = "na Ait Kayıtlı Cari Hesaplar Mevcut. Silemezsiniz.";
constexpr const char* kCariFailure = "Cari Grubu SİLME Anında hataya Rastlandı. \n\rGrup Adı :";

std::vector<GroupKind> makeGroupKinds()
{
    return {
        row("TForm_MusteriGrup1", "Müşteri Grup-1 Düzenle - Sil", "MSTRGRUP1", "MUSTERIGRUP1TITLE", "MUSTERI",
            "GRUP1", "Müşteri ", kOwnSuffix, kMusteriRefusal, kMusteriFailure),
        row("TForm_MusteriGrup2", "Müşteri Grup-2 Düzenle - Sil", "MSTRGRUP2", "MUSTERIGRUP2TITLE", "MUSTERI",
            "GRUP2", "Müşteri ", " Ait Kayıt Yok.", kMusteriRefusal,
            "Musteri {title}u SİLME Anında hataya Rastlandı. \n\rGrup Adı :"),
        row("TForm_MusteriGrup3", "Müşteri Grup-3 Düzenle - Sil", "MSTRGRUP3", "MUSTERIGRUP3TITLE", "MUSTERI",
            "GRUP3", "Müşteri ", " Ait Kayıt Yok.", " na Ait Kayıtlı Müşteriler Mevcut. Silemezsiniz.",
            kMusteriFailure, " Kayıtı Mevcuttur."),
        row("TForm_EkHesapGrup1", "EkHesap Grup-1 Düzenle - Sil", "EKHESAPGRUP1", "EKHESAPGRUP1TITLE", "EKHESAP",
            "GRUP1", "EkHesap ", kOwnSuffix, kEkHesapRefusal, kEkHesapFailure),
        row("TForm_EkHesapGrup2", "EkHesap Grup-2 Düzenle - Sil", "EKHESAPGRUP2", "EKHESAPGRUP2TITLE", "EKHESAP",
            "GRUP2", "EkHesap ", kOwnSuffix, kEkHesapRefusal, kEkHesapFailure),
        row("TForm_EkHesapGrup3", "EkHesap Grup-3 Düzenle - Sil", "EKHESAPGRUP3", "EKHESAPGRUP3TITLE", "EKHESAP",
            "GRUP3", "EkHesap ", kOwnSuffix, kEkHesapRefusal, kEkHesapFailure),
        row("TForm_MalGrup1", "Mal Grup-1 Düzenle - Sil", "MALGRUP1", "MALGRUP1TITLE", "MAL", "GRUP1", "Mal ",
            kOwnSuffix, kMalRefusal, kMalFailure),
        row("TForm_MalGrup2", "Mal Grup-2 Düzenle - Sil", "MALGRUP2", "MALGRUP2TITLE", "MAL", "GRUP2", "Mal ",
            kOwnSuffix, kMalRefusal, kMalFailure),
        row("TForm_CariGrup1", "Cari Grup-1 Düzenle - Sil", "CARIGRUP1", "CARIGRUP1TITLE", "CARI", "GRUP1", "Cari ",
            kOwnSuffix, kCariRefusal, kCariFailure),
        row("TForm_CariGrup2", "Cari Grup-2 Düzenle - Sil", "CARIGRUP2", "CARIGRUP2TITLE", "CARI", "GRUP2", "Cari ",
            kOwnSuffix, kCariRefusal, kCariFailure),
        row("TForm_FirmaGrup", "Firma Grubu Düzenle - Sil", "FIRMAGRUP", "FIRMAGRUPTITLE", "FIRMA", "GRUP", "Firma ",
            kOwnSuffix, "na Ait Kayıtlı Firmalar Mevcut. Silemezsiniz.",
            "Firma Grubu SİLME Anında hataya Rastlandı. \n\rGrup Adı :"),
        row("TForm_KomisyoncuGrup", "Komisyoncu Grubu Düzenle - Sil", "KMSYNCGRUP", "KOMISYONCUGRUPTITLE",
            "KOMISYONCU", "GRUP", "Komisyoncu ", kOwnSuffix, "na Ait Kayıtlı Komisyoncular Mevcut. Silemezsiniz.",
            "Komisyoncu Grubu SİLME Anında hataya Rastlandı. \n\rGrup Adı :"),
    };
}

}  // namespace

const QString kGroupNameRequired = QStringLiteral("Grup adı boş bırakılamaz.");

QString GroupKind::emptyListMessage(const QString& title) const { return emptyPrefix + title + emptySuffix; }

QString GroupKind::refusalMessage(const QString& name, const QString& title) const
{
    return name + QStringLiteral(", ") + title + QStringLiteral("'") + refusalText;
}

QString GroupKind::deleteFailureMessage(const QString& name, const QString& title) const
{
    QString text = deleteFailure;
    text.replace(QStringLiteral("{title}"), title);
    return text + name;
}

QString GroupKind::duplicateMessage(const QString& title) const
{
    return QStringLiteral("Daha önceden bu isimde ") + title + duplicateSuffix;
}

const std::vector<GroupKind>& groupKinds()
{
    static const std::vector<GroupKind> kinds = makeGroupKinds();
    return kinds;
}

const GroupKind* groupKind(const QString& windowClass)
{
    for (const GroupKind& k : groupKinds())
        if (k.windowClass == windowClass)
            return &k;
    return nullptr;
}

QString groupTitle(const GroupKind& kind, const data::LookupTable& t)
{
    if (!t.isOpen() || t.isEmpty())
        return {};
    // The settings row the program reads is the last.
    return t.value(t.rowCount() - 1, kind.titleColumn).toString();
}

std::vector<GroupEntry> readGroups(platform::db::ReadHandle reader, const GroupKind& kind)
{
    Query q(reader,
            QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME, ADI FROM %1 ORDER BY %2")
                .arg(kind.groupTable, data::sql::turkishOrder(QStringLiteral("ADI"))));
    std::vector<GroupEntry> rows;
    for (q.exec(); !q.eof(); q.next())
        rows.push_back({q.value(QStringLiteral("RECORD_NO")).toInt(), q.asDateTime(QStringLiteral("RECORD_DATETIME")),
                        q.asString(QStringLiteral("ADI"))});
    return rows;
}

Outcome renameGroup(platform::db::Connection& connection, const GroupKind& kind, const QString& title,
                    const GroupEntry& chosen, const QString& newName)
{
    UnitOfWork work(connection);

    // Names compare as the database compares them: exactly.
    Query dup(work, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ADI = CAST(:STR AS VARCHAR(1000))")
                        .arg(kind.groupTable));
    dup.bind(QStringLiteral("STR"), newName);
    if (dup.scalar().toInt() > 0)
        return Outcome::refused(Check::error(kind.duplicateMessage(title)));
    if (newName.trimmed().isEmpty())
        return Outcome::refused(Check::error(kGroupNameRequired));

    if (const quint8 code = data::checkRecordChanged(work.transaction(), kind.groupTable, chosen.recordNo, chosen.stamp))
        return data::changedOutcome(code);
    const QString oldName = storedName(work, kind, chosen.recordNo);

    // The rows that hold the old name now, with their stamps, in one
    // indexed read of this unit of work.
    struct Holder {
        int recordNo;
        QDateTime stamp;
    };
    std::vector<Holder> holders;
    {
        Query q(work, QStringLiteral("SELECT RECORD_NO, RECORD_DATETIME FROM %1 WHERE %2 = :GRP")
                          .arg(kind.masterTable, kind.masterColumn));
        q.bind(QStringLiteral("GRP"), oldName);
        for (q.exec(); !q.eof(); q.next())
            holders.push_back({q.value(QStringLiteral("RECORD_NO")).toInt(),
                               q.asDateTime(QStringLiteral("RECORD_DATETIME"))});
    }
    // Each row is written only while its stamp stands; a row that another
    // user holds uncommitted is a lock conflict at once (no wait).
    StampedUpdate upd(work, kind.masterTable, {kind.masterColumn});
    for (const Holder& h : holders)
        if (const quint8 code = upd.write(h.recordNo, h.stamp, {newName}))
            return data::changedOutcome(code);
    Query grp(work, QStringLiteral("UPDATE %1 SET ADI = :NEW WHERE RECORD_NO = :R").arg(kind.groupTable));
    grp.bind(QStringLiteral("NEW"), newName).bind(QStringLiteral("R"), chosen.recordNo);
    grp.execute();
    work.commit();
    return Outcome::writtenAs(chosen.recordNo);
}

Outcome deleteGroup(platform::db::Connection& connection, const GroupKind& kind, const QString& title,
                    const GroupEntry& chosen)
{
    UnitOfWork work(connection);
    if (const quint8 code = data::checkRecordChanged(work.transaction(), kind.groupTable, chosen.recordNo, chosen.stamp))
        return data::changedOutcome(code);
    const QString name = storedName(work, kind, chosen.recordNo);
    {
        Query used(work, QStringLiteral("SELECT FIRST 1 RECORD_NO FROM %1 WHERE %2 = :GRP")
                             .arg(kind.masterTable, kind.masterColumn));
        used.bind(QStringLiteral("GRP"), name);
        used.exec();
        if (!used.eof())
            return Outcome::refused(Check::error(kind.refusalMessage(name, title)));
    }
    try {
        Query del(work, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(kind.groupTable));
        del.bind(QStringLiteral("R"), chosen.recordNo);
        del.execute();
        work.commit();
    } catch (const DbError& e) {
        if (e.isConnectionLost())
            throw;
        return Outcome::failed(Check::error(kind.deleteFailureMessage(name, title)), e);
    }
    return Outcome::writtenAs(chosen.recordNo);
}

}  // namespace records
