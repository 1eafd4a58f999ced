#include "platform/ui/DbErrors.h"

#include "platform/db/Database.h"
#include "platform/text/ErrorText.h"
#include "platform/ui/Messages.h"


namespace platform::ui {

const QString kConnectionLostText =
    QStringLiteral("Veritabanı bağlantısı koptu.!\r\nProgramı kapatıp yeniden açınız.");

const QString kSaveConflictText = QStringLiteral(
    "Aynı kayıtlar başka bir kullanıcı tarafından değiştirildi.\r\nİşlem kaydedilmedi; yeniden deneyebilirsiniz.");
const QString kDiskFullText =
    QStringLiteral("Veritabanının diskinde yer kalmadı.\r\nİşlem kaydedilmedi; diskte yer açıp yeniden deneyiniz.");
const QString kTextOutsideCharsetText = QStringLiteral(
    "Yazılan metinde Türkçe karakter kümesinde (Windows-1254) olmayan karakterler var.\r\n"
    "İşlem kaydedilmedi; bu karakterleri çıkarıp yeniden deneyiniz.");

const QString kDatabaseErrorText = QStringLiteral("Veritabanı işlemi yapılamadı.");
const QString kAttachFailedText =
    QStringLiteral("Veritabanına bağlanılamadı.\r\nVeritabanı sunucusunun çalıştığını ve ZELP.INI dosyanızı kontrol ediniz.");

namespace {
bool g_lostTold = false;
}

Message technicalFailure(const QString& sentence, const QString& technical)
{
    Message m;
    m.text = sentence;
    m.kind = MsgKind::Error;
    m.detail = technical.trimmed();
    return m;
}

QString ownMessageOf(const platform::db::DbError& error)
{
    if (error.isConnectionLost())
        return kConnectionLostText;
    if (error.isLockConflict())
        return kSaveConflictText;
    if (error.isDiskFull())
        return kDiskFullText;
    if (error.isTextOutsideCharset())
        return kTextOutsideCharsetText;
    return {};
}

bool hasOwnMessage(const platform::db::DbError& error) { return !ownMessageOf(error).isEmpty(); }

void showSaveFailure(Message failed, const platform::db::DbError* error, QWidget* parent)
{
    if (error && hasOwnMessage(*error)) {
        showDbError(*error);
        return;
    }
    if (error)
        failed.detail = error->message();
    showMessage(failed, parent);
}

bool guardedStep(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const platform::db::DbError& e) {
        showDbError(e);
        return false;
    }
}

void showDbError(const platform::db::DbError& error)
{
    if (!error.isConnectionLost()) {
        const QString own = ownMessageOf(error);
        if (own.isEmpty()) {
            showMessage(technicalFailure(kDatabaseErrorText, error.message()));
            return;
        }
        Message m;
        m.text = own;
        m.kind = MsgKind::Error;
        m.detail = error.message();
        showMessage(m);
        return;
    }
    if (g_lostTold)
        return;
    g_lostTold = true;
    Message m;
    m.text = kConnectionLostText;
    m.kind = MsgKind::Error;
    m.detail = error.message();
    showMessage(m);
}

void showUnhandledError(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const platform::db::DbError*>(&error)) {
        showDbError(*db);
        return;
    }
    showMessage(technicalFailure(platform::text::kUnexpectedErrorText, QString::fromUtf8(error.what())));
}

}  // namespace platform::ui
