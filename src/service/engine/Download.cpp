/*
 * Replaces the main program with a newly fetched one, provided its detached signature verifies
 * against a public key named in the settings. readDownloadSettings supplies the address and key
 * file, and downloadProgram fetches the program and then its signature through one dispatcher that
 * chooses between HTTPS and local folders. The bytes go to a temporary file, are read back and
 * checked by verifySignature, and reach the target by a rename as the last step. Each stage
 * returns on its first error, so the target is untouched until that rename.
 */
#include "service/engine/Download.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace service {

namespace program_download {

// Starts with a slash because it is appended directly to an address whose own trailing slash has
// been dropped.
const QString kProgramPath = QStringLiteral("/evorn/E_VORN_M.EXE");
const QString kSignatureSuffix = QStringLiteral(".sig");

// The body is set on success alone, and error has a meaning only without it. An empty file still
// counts as fetched, which a bare QByteArray could not tell from a failure.
struct Fetched {
    std::optional<QByteArray> body;
    QString error;
};

// An HTTPS GET; only a whole body answered with status 200 counts.
Fetched fetchHttps(const QUrl& url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("E_VORN_DOWN"));
    // In milliseconds: a transfer that stalls for a minute is aborted, which also emits finished
    // and so ends the wait below.
    request.setTransferTimeout(60000);
    QNetworkReply* reply = manager.get(request);
    // The local loop makes the asynchronous request look synchronous; other events of the thread
    // are still delivered while it runs.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    Fetched fetched;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError)
        fetched.error = reply->errorString();
    else if (status != 200)
        fetched.error = QStringLiteral("HTTP %1").arg(status);
    else
        fetched.body = reply->readAll();
    reply->deleteLater();
    return fetched;
}

Fetched readLocal(const QString& path)
{
    Fetched fetched;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fetched.error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
        return fetched;
    }
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a read error, so the error state must be checked or a
    // cut file would pass as whole.
    if (file.error() != QFileDevice::NoError) {
        fetched.error = file.errorString();
        return fetched;
    }
    fetched.body = std::move(bytes);
    return fetched;
}

// Chooses the reader by the address's scheme. A one-letter scheme is taken for a Windows drive:
// D:/paket parses as scheme "d" and is read locally as D:/paket/evorn/E_VORN_M.EXE, while "http"
// has four letters and is refused.
Fetched fetch(const QString& address, const QString& path)
{
    const QUrl url(address);
    if (url.scheme() == QLatin1String("https"))
        return fetchHttps(QUrl(address.endsWith(u'/') ? address.chopped(1) + path : address + path));
    if (url.isLocalFile())
        return readLocal(url.toLocalFile() + path);
    if (!url.scheme().isEmpty() && url.scheme().size() > 1) {
        Fetched refused;
        refused.error = QStringLiteral("Yalnız https:// adresleri ya da yerel klasörler kullanılır: ") + address;
        return refused;
    }
    return readLocal(QDir::cleanPath(address) + path);
}

// These deleters let unique_ptr free the OpenSSL handles on every early return of verifySignature.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct MdFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace program_download

DownloadSettings readDownloadSettings(const QString& programFolder)
{
    const QDir folder(programFolder);
    const platform::ini::IniFile ini(folder.filePath(QStringLiteral("KURULUM.INI")));
    DownloadSettings settings;
    settings.address = ini.readString(QStringLiteral("Guncelleme"), QStringLiteral("Adres"), QString());
    // An unset key stays empty instead of being resolved: absoluteFilePath of an empty name gives
    // the folder itself, and downloadProgram's test for a missing key would no longer catch it.
    const QString key = ini.readString(QStringLiteral("Guncelleme"), QStringLiteral("AcikAnahtar"), QString());
    if (!key.isEmpty())
        settings.publicKeyFile = QDir::cleanPath(folder.absoluteFilePath(key));
    return settings;
}

QString downloadTargetName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("E_VORN.EXE");
#else
    return QStringLiteral("E_VORN");
#endif
}

bool verifySignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKeyPem)
{
    using namespace program_download;
    // The BIO reads the caller's bytes in place without copying them, so publicKeyPem must outlive
    // it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size())));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    if (!ctx)
        return false;
    // Ed25519 hashes by itself; the others sign a SHA-256 digest.
    const EVP_MD* md = EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_ED25519 ? nullptr : EVP_sha256();
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key.get()) != 1)
        return false;
    // The one-shot call is needed because Ed25519 cannot be verified in pieces. It answers 1 for a
    // match, 0 for a mismatch and possibly a negative value for other errors, so comparing with 1
    // keeps an error from counting as valid.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                            size_t(data.size()))
           == 1;
}

data::Outcome downloadProgram(const DownloadSettings& settings, const QString& target)
{
    using namespace program_download;
    const auto refuse = [](const QString& reason) { return data::Outcome::refused(data::Check::error(reason)); };
    const auto fail = [](const QString& reason) { return data::Outcome::failed(data::Check::error(reason)); };
    // Both settings are tested before any fetch, so nothing is downloaded that could not be
    // verified afterwards.
    if (settings.address.isEmpty())
        return refuse(QStringLiteral("KURULUM.INI'de güncelleme adresi (Guncelleme/Adres) tanımlanmamış."));
    if (settings.publicKeyFile.isEmpty())
        return refuse(QStringLiteral("KURULUM.INI'de açık anahtar (Guncelleme/AcikAnahtar) tanımlanmamış; "
                                     "imzası doğrulanamayan program yüklenmez."));
    QFile keyFile(settings.publicKeyFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Açık anahtar okunamadı: ") + QDir::toNativeSeparators(settings.publicKeyFile));
    const QByteArray keyPem = keyFile.readAll();

    const Fetched program = fetch(settings.address, kProgramPath);
    if (!program.body)
        return fail(QStringLiteral("Program indirilemedi: ") + program.error);
    const Fetched signature = fetch(settings.address, kProgramPath + kSignatureSuffix);
    if (!signature.body)
        return fail(QStringLiteral("Programın imzası indirilemedi; imzasız program yüklenmez: ") + signature.error);

    // The temporary file lies beside the target, so the rename stays on one disk.
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QStringLiteral("/E_VORN_DOWN.XXXXXX"));
    // The flush pushes buffered bytes out to the file, so that a full disk shows here and not
    // after the check.
    if (!temporary.open() || temporary.write(*program.body) != program.body->size() || !temporary.flush())
        return fail(QStringLiteral("Geçici dosya yazılamadı: ") + temporary.errorString());
    // The check reads back what was written, so that only those bytes are installed.
    temporary.seek(0);
    const QByteArray written = temporary.readAll();
    if (!verifySignature(written, *signature.body, keyPem))
        return refuse(QStringLiteral("İndirilen programın imzası geçersiz; program değiştirilmedi."));
    // Closing keeps the file and its name, which the rename below still needs.
    temporary.close();
    // A QTemporaryFile is created for its owner alone and not executable; the rights are widened
    // before the rename, so the program is runnable as soon as it appears under its final name.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                             | QFileDevice::ExeOther);
    // One rename replaces the old program whole.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("Program yerine konulamadı: ") + QDir::toNativeSeparators(target));
    // Switched off only after the rename has succeeded: until then each early return lets the
    // destructor delete the temporary file, and from here its old name no longer belongs to it.
    temporary.setAutoRemove(false);
    return data::Outcome::writtenAs(0);
}

}  // namespace service
