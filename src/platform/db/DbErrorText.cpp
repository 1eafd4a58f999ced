/*
 * Turns a DbError into the Turkish sentence a user reads, choosing by the engine's error codes,
 * the operating system's error numbers and, for object and column names, the engine's message
 * text. A failed statement goes through ownMessageOf, which asks one test after another and
 * returns the first text that fits. A failed opening goes through startupAttachText for the main
 * message and attachFailureDetail for the lines beneath, which takes its first line from
 * attachFailureCause. An empty string means that no specific text applies, and callers rely on
 * that. Nothing is remembered between calls, and the order of the tests decides which message wins
 * when an error carries several codes.
 */
#include "platform/db/DbErrorText.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace platform::db {

const QString kConnectionLostText =
    QStringLiteral("Veritabanı bağlantısı koptu.!\r\nProgramı kapatıp yeniden açınız.");

const QString kSaveConflictText = QStringLiteral(
    "Aynı kayıtlar başka bir kullanıcı tarafından değiştirildi.\r\nİşlem kaydedilmedi; yeniden deneyebilirsiniz.");
const QString kDiskFullText =
    QStringLiteral("Veritabanının diskinde yer kalmadı.\r\nİşlem kaydedilmedi; diskte yer açıp yeniden deneyiniz.");
const QString kTextOutsideCharsetText = QStringLiteral(
    "Yazılan metinde Türkçe karakter kümesinde (Windows-1254) olmayan karakterler var.\r\n"
    "İşlem kaydedilmedi; bu karakterleri çıkarıp yeniden deneyiniz.");

QString colonPathText(const QString& database)
{
    return QStringLiteral("Veritabanı dosyasının yolunda \":\" işareti var: %1\r\nVeritabanı programı (Firebird) "
                          "\":\" işaretinden öncesini bir sunucunun adı sayar; bu dosyayı hiçbir yoldan açamaz, "
                          "yedeğini alamaz, yerine yedek koyamaz. Klasörün adını \":\" olmadan değiştirip ZELP.INI "
                          "dosyasındaki [Database] Name ayarını da buna göre düzeltiniz.")
        .arg(QDir::toNativeSeparators(database));
}

// Takes the backup file's path but shows its folder, since that is what the user has to change:
// "/srv/a:b/x.fbk" is told as "/srv/a:b". A relative path is made absolute against the current
// directory first.
QString colonBackupPathText(const QString& backup)
{
    return QStringLiteral("Yedek klasörünün yolunda \":\" işareti var: %1\r\nVeritabanı programı (Firebird) "
                          "\":\" işaretinden öncesini bir sunucunun adı sayar; orada yedek yapamaz. Adında \":\" "
                          "olmayan bir yedek klasörü seçiniz.")
        .arg(QDir::toNativeSeparators(QFileInfo(backup).absolutePath()));
}

QString readOnlyWayOn(const QString& database)
{
    // With no path known, a placeholder in angle brackets stands in the command, so the sentence
    // still reads whole.
    return QStringLiteral("Programların aldığı yedekler salt okunurdur: bir yedek elle veritabanının yerine "
                          "kopyalanmış olabilir. Yedeği geri yüklemek için bütün programları kapatıp ZELP_RESTORE "
                          "ile yükleyiniz; ya da teknisyeniniz veritabanını şu komutla yazılabilir yapsın:\r\n"
                          "gfix -mode read_write %1")
        .arg(database.isEmpty() ? QStringLiteral("<veritabanı dosyası>") : QDir::toNativeSeparators(database));
}

// Built by calling readOnlyWayOn() during static initialisation, so that function must not depend
// on a text constant of another source file. For the same reason another file's global initialiser
// must not read this constant.
const QString kReadOnlyDatabaseText =
    QStringLiteral("Veritabanı salt okunur: hiçbir kayıt yazılamıyor.\r\nİşlem kaydedilmedi. ") + readOnlyWayOn();

bool isReadOnlyDatabase(const platform::db::DbError& error)
{
    constexpr long kReadOnlyDatabase = 335544765;   // attempted update on read-only database
    return error.hasCode(kReadOnlyDatabase);
}

QString textTooLongText(int declared, int length, const QString& column)
{
    // The three values go into one arg() call, which fills the places in a single pass, so a
    // percent sign in the column's name is not taken for a place. With 20, 25 and "ADI" the text
    // names the field " (ADI)", the limit 20 and the length 25; without a column the bracket
    // vanishes and the sentence still holds.
    return QStringLiteral("Yazılan bir metin kaydedileceği alana%1 sığmıyor: en çok %2 karakter yazılabilir, "
                          "%3 karakter yazılmış.\r\nİşlem kaydedilmedi; metni kısaltıp yeniden deneyiniz.")
        .arg(column.isEmpty() ? QString() : QStringLiteral(" (") + column + u')', QString::number(declared),
             QString::number(length));
}

// A template, not a finished message: %1 is filled with the column by valueOutOfRangeText.
const QString kValueOutOfRangeText = QStringLiteral(
    "Kaydedilecek bir tutar, miktar veya oran (%1) kabul edilen sınırın dışında.\r\n"
    "İşlem kaydedilmedi; değerleri düzeltip yeniden deneyiniz.");

namespace {

// The column of the books' range check the engine names ("... CHECK
// constraint CK_SATISKALEM_ADET on view or table SATISKALEM"): the range
// checks are named CK_<table>_<column>.  Empty for any other check.
QString rangeCheckedColumn(const platform::db::DbError& error)
{
    constexpr long kCheckConstraint = 335544558;   // Operation violates CHECK constraint
    if (!error.hasCode(kCheckConstraint))
        return {};
    // Group 1 is the constraint and group 2 its table, each with or without double quotes. The
    // match rests on the engine's English wording; if that differs, the error counts as no range
    // check.
    static const QRegularExpression named(QStringLiteral(R"re(CHECK constraint "?(\w+)"? on view or table "?(\w+))re"));
    const QRegularExpressionMatch m = named.match(error.message());
    if (!m.hasMatch())
        return {};
    // The table is taken from the message, not cut from the constraint's name, because both table
    // and column names may hold underscores. For CK_SATISKALEM_ADET on SATISKALEM the prefix is
    // "CK_SATISKALEM_", 14 characters, and what follows is "ADET".
    const QString prefix = QStringLiteral("CK_") + m.captured(2) + u'_';
    return m.captured(1).startsWith(prefix) ? m.captured(1).mid(prefix.size()) : QString();
}

}  // namespace

// The code alone is not enough: a CHECK constraint named in another way carries the same code, and
// gets no column here.
bool isValueOutOfRange(const platform::db::DbError& error) { return !rangeCheckedColumn(error).isEmpty(); }

QString valueOutOfRangeText(const platform::db::DbError& error)
{
    // Call it once isValueOutOfRange has said yes; for another error the column is empty and the
    // sentence shows empty brackets.
    return kValueOutOfRangeText.arg(rangeCheckedColumn(error));
}

const QString kNoRealDateText =
    QStringLiteral("Tarih girilmemiş veya geçersiz.\r\nİşlem kaydedilmedi; tarihi girip yeniden deneyiniz.");
const QString kNotANumberValueText = QStringLiteral(
    "Kaydedilecek bir tutar, miktar veya oran sayı değil.\r\nİşlem kaydedilmedi; değerleri düzeltip yeniden deneyiniz.");

const QString kConnectionStillLostText =
    QStringLiteral("Veritabanı bağlantısı kopuk: işlem yapılamadı.\r\nProgramı kapatıp yeniden açınız.");
const QString kDatabaseErrorText = QStringLiteral("Veritabanı işlemi yapılamadı.");
const QString kAttachFailedText =
    QStringLiteral("Veritabanına bağlanılamadı.\r\nVeritabanı sunucusunun çalıştığını ve ZELP.INI dosyanızı kontrol ediniz.");

namespace {

// The engine's codes of a database object that is not there.
constexpr long kMissingObjectCodes[] = {
    335544578,  // Column unknown
    335544580,  // Table unknown
    335544581,  // Procedure unknown
    335544586,  // Function unknown
    335544395,  // table is not defined
    335544396,  // column is not defined
    335544883,  // column is not defined in table
    335544438,  // function is not defined
    335544463,  // generator is not defined
    335544511,  // procedure is not defined
    335544641,  // domain not found
    336397206,  // table does not exist
    336397207,  // view does not exist
};

// The word goes into a regular expression unescaped, so it must hold no pattern characters. It is
// read as Latin-1, the Turkish one as UTF-8.
struct ObjectKind {
    const char* word;   // as the engine names it
    const char* turkish;
};

// The missing object as the engine names it ("Procedure unknown\n-NAME",
// "procedure NAME is not defined"), in Turkish: "NAME yordamı".
QString missingObjectOf(const QString& engineText)
{
    // The kinds are tried in this order and the first that matches wins, wherever it stands in the
    // text. "column X is not defined in table Y" still gives X: the table pattern needs "is not
    // defined" after the table's name.
    static const ObjectKind kinds[] = {
        {"table", "tablosu"},     {"procedure", "yordamı"}, {"column", "sütunu"},    {"function", "işlevi"},
        {"generator", "sayacı"},  {"domain", "alan tipi"},  {"view", "görünümü"},
    };
    for (const ObjectKind& kind : kinds) {
        const QString word = QString::fromLatin1(kind.word);
        // The name stands on the line after "unknown", behind an optional dash, and is taken to
        // the end of that line: "Procedure unknown\n-NAME" gives "NAME yordamı". Case is ignored
        // because the engine capitalises the word here and not in the other wording.
        const QRegularExpression unknown(word + QStringLiteral(R"re( unknown\s*\n-?\s*([^\n]+))re"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression notDefined(word + QStringLiteral(R"re( "?([^\s"]+)"? is not defined)re"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (const QRegularExpression& re : {unknown, notDefined}) {
            const QRegularExpressionMatch m = re.match(engineText);
            if (m.hasMatch())
                return m.captured(1).trimmed() + u' ' + QString::fromUtf8(kind.turkish);
        }
    }
    // Reached by wordings that fit neither pattern, such as "does not exist"; missingObjectText
    // then uses its sentence without a name.
    return {};
}

}  // namespace

bool isMissingDatabaseFile(const platform::db::DbError& error, const QString& database)
{
    constexpr long kIoOpenError = 335544734;    // error while trying to open file
    if (!error.hasCode(fbcode::IoError) && !error.hasCode(kIoOpenError))
        return false;
    // ENOENT reported by the engine counts for a server's database as well. The look at the disk
    // is made only for a local path, since a server's path means nothing on this machine.
    return std::find(error.osErrors().begin(), error.osErrors().end(), long(ENOENT)) != error.osErrors().end()
        || (isLocalDatabase(database) && !QFileInfo::exists(database));
}

const QString kEngineUnavailableText =
    QStringLiteral("InterBase kurulu değil veya aktif degil.!\r\nProgram satıcınızla irtibata geçiniz.");

QString startupAttachText(const platform::db::DbError& error, const QString& database)
{
    // Decided by the path alone, before the error is looked at.
    if (pathTakenForServer(database))
        return colonPathText(database);
    // A refused password or a shut down database ends in this general text too; attachFailureCause
    // tells them apart for the detail lines.
    if (!isMissingDatabaseFile(error, database))
        return kEngineUnavailableText;
    return QStringLiteral("Veritabanı dosyanız bulunamadı.!\r\nAranan yer: %1\r\nZELP.INI dosyanızdaki [Database] "
                          "Name ayarını kontrol ediniz veya program satıcınızla irtibata geçiniz.")
        .arg(QDir::toNativeSeparators(database));
}

QString attachFailureCause(const platform::db::DbError& error, const QString& database)
{
    constexpr long kBadDbFormat = 335544323;    // file is not a valid database
    constexpr long kWrongOds = 335544379;       // unsupported on-disk structure
    constexpr long kLogin = 335544472;          // user name and password are not defined
    constexpr long kIoOpenError = 335544734;    // error while trying to open file
    const auto os = [&error](long number) {
        return std::find(error.osErrors().begin(), error.osErrors().end(), number) != error.osErrors().end();
    };
    // Tested before the path and file checks, so a database shut down on purpose is not told as a
    // broken or unreachable one.
    if (error.hasCode(fbcode::DatabaseShutdown) || error.hasCode(fbcode::ShutdownInProgress)) {
        // The note beside the database tells a restore from an upgrade. It can be looked for only
        // where the file is local; a server's database gets the upgrade text.
        if (isLocalDatabase(database) && QFileInfo::exists(restoreNoteOf(database)))
            return QStringLiteral("Veritabanı kapalı: ZELP_RESTORE onun yerine bir yedek koyuyor ya da koyarken "
                                  "yarıda kaldı. Biraz sonra programı yeniden açınız; yine açılmazsa ZELP_RESTORE "
                                  "programını bir kez açınız (yarıda kalan işi geri alır).");
        return QStringLiteral("Veritabanı kapalı: scripts/upgrade-database onu yükseltiyor ya da yükseltmesi yarıda "
                              "kaldı. Yükseltme bitince programı yeniden açınız; yarıda kaldıysa "
                              "scripts/upgrade-database komutunu yeniden çalıştırınız.");
    }
    if (pathTakenForServer(database))
        return QStringLiteral("Yolunda \":\" olan bir klasördeki veritabanı açılamaz.");
    if (error.hasCode(kLogin))
        return QStringLiteral("Veritabanı kullanıcı adı ya da şifresi kabul edilmedi (ZELP.INI, KURULUM.INI).");
    if (error.hasCode(kBadDbFormat) || error.hasCode(kWrongOds))
        return QStringLiteral("Dosya bir ZELP veritabanı değil ya da bozuk.");
    if (error.hasCode(fbcode::IoError) || error.hasCode(kIoOpenError)) {
        // The missing file comes before the permission test, and an I/O error that is neither
        // falls to the plain "could not be opened".
        if (isMissingDatabaseFile(error, database))
            return QStringLiteral("Veritabanı dosyası bulunamadı.");
        if (os(EACCES) || os(EPERM))
            return QStringLiteral("Veritabanı dosyasını açma izni yok.");
        return QStringLiteral("Veritabanı dosyası açılamadı.");
    }
    if (error.hasCode(fbcode::NetworkError) || error.hasCode(fbcode::NetReadError)
        || error.hasCode(fbcode::NetWriteError) || error.hasCode(fbcode::ConnectionLost))
        return QStringLiteral("Veritabanı sunucusuna ulaşılamadı: sunucu çalışmıyor ya da ağ bağlantısı yok.");
    return {};
}

QString restoreNoteOf(const QString& database)
{
    const QFileInfo file(database);
    // The whole file name is kept, extension included, and the leading dot hides the note on Unix
    // systems. ZELP_RESTORE and this function must agree on the name, or a restore would be told
    // as an upgrade.
    return file.dir().filePath(u'.' + file.fileName() + QStringLiteral(".restore"));
}

QString attachFailureDetail(const platform::db::DbError& error, const QString& database)
{
    // A file simply missing is said whole by its cause and its place: the
    // engine's English ("I/O error during "open" operation") adds nothing.
    QStringList lines;
    const QString cause = attachFailureCause(error, database);
    if (!cause.isEmpty())
        lines << cause;
    // The path is always shown, even when no cause was found. A missing file gives two lines
    // (cause, path), a refused login three (cause, path, engine's text), an unrecognised error two
    // (path, engine's text).
    lines << database;
    // Nor is a path refused before the engine saw it.
    if (!isMissingDatabaseFile(error, database) && !pathTakenForServer(database))
        lines << error.message();
    return lines.join(u'\n');
}

bool isMissingObject(const platform::db::DbError& error)
{
    return std::any_of(std::begin(kMissingObjectCodes), std::end(kMissingObjectCodes),
                       [&error](long code) { return error.hasCode(code); });
}

QString missingObjectText(const platform::db::DbError& error)
{
    // Only the name comes from the message text; whether an object is missing at all is decided by
    // isMissingObject from the codes.
    const QString object = missingObjectOf(error.message());
    return (object.isEmpty() ? QStringLiteral("Veritabanında bu programın beklediği bir nesne yok.")
                             : QStringLiteral("Veritabanında bu programın beklediği bir nesne yok: %1.").arg(object))
           + QStringLiteral("\r\nVeritabanı bu programın sürümünden eski olabilir: "
                            "scripts/upgrade-database ile yükseltiniz.");
}

QString ownMessageOf(const platform::db::DbError& error)
{
    // Worded in Turkish when it was refused.
    if (error.isValueRefused())
        return error.message();
    // Stands before the texts that advise another try, because over a lost connection a retry
    // cannot succeed.
    if (error.isConnectionLost())
        return kConnectionLostText;
    if (isValueOutOfRange(error))
        return valueOutOfRangeText(error);
    if (error.isLockConflict())
        return kSaveConflictText;
    if (error.isDiskFull())
        return kDiskFullText;
    if (isReadOnlyDatabase(error))
        return kReadOnlyDatabaseText;
    if (error.isTextOutsideCharset())
        return kTextOutsideCharsetText;
    if (isMissingObject(error))
        return missingObjectText(error);
    // Empty sends the caller to the general sentence, with the engine's text beneath.
    return {};
}

// Asks ownMessageOf itself rather than repeating its tests, so the two cannot disagree when a new
// kind of error is added there.
bool hasOwnMessage(const platform::db::DbError& error) { return !ownMessageOf(error).isEmpty(); }

}  // namespace platform::db
