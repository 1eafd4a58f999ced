// The program downloader: a new program is installed only when its detached
// signature checks against the installation's public key.
#include "TestSupport.h"

#include "platform/ui/Messages.h"
#include "service/engine/Download.h"
#include "service/Unit_Down.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

// An Ed25519 key pair made for the test: the signer and the public key's PEM.
class SigningKey {
public:
    // Null library context and property query mean OpenSSL's defaults; Ed25519 needs no further
    // parameters. The object owns the key it gets back.
    SigningKey() { m_key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"); }
    ~SigningKey() { EVP_PKEY_free(m_key); }
    // A copy would hold the same pointer, and both destructors would free the one key.
    SigningKey(const SigningKey&) = delete;
    SigningKey& operator=(const SigningKey&) = delete;

    // Writes only the public half, through an in-memory BIO, in the form the installation's key
    // file has.
    QByteArray publicPem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_key);
        char* data = nullptr;
        // The pointer set here leads into the BIO's own buffer, so the bytes are copied into the
        // QByteArray before BIO_free releases them.
        const long n = BIO_get_mem_data(bio, &data);
        QByteArray pem(data, int(n));
        BIO_free(bio);
        return pem;
    }

    QByteArray sign(const QByteArray& data) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        // The digest stays null because Ed25519 hashes the message itself and OpenSSL refuses a
        // digest named here.
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key);
        size_t length = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
        // With no output buffer this call only asks for the length, 64 bytes for Ed25519; the
        // second call fills a buffer of that size.
        EVP_DigestSign(ctx, nullptr, &length, bytes, size_t(data.size()));
        QByteArray signature(qsizetype(length), '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length, bytes, size_t(data.size()));
        EVP_MD_CTX_free(ctx);
        return signature;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

// The maker's folder (Adres), the program folder with KURULUM.INI and the
// key, and the working folder with the old program.
struct DownloadFixture {
    SigningKey key;
    testsupport::TempDir source;
    testsupport::TempDir programFolder;
    testsupport::TempDir working;
    QByteArray newProgram = QByteArray(3 * 1024, 'N');   // a multiple of 1024 bytes
    QByteArray oldProgram = "eski program";

    // Leaves an installation complete but for the signature: each test adds that with sign(), or
    // leaves it out to have an unsigned program.
    DownloadFixture()
    {
        QDir(source.path()).mkpath(QStringLiteral("evorn"));
        testsupport::writeFile(source.file(QStringLiteral("evorn/E_VORN_M.EXE")), newProgram);
        testsupport::writeFile(programFolder.file(QStringLiteral("anahtar.pem")), key.publicPem());
        testsupport::writeFile(working.file(service::downloadTargetName()), oldProgram);
        writeSettings(source.path(), QStringLiteral("anahtar.pem"));
    }

    // Called again by a test to change the address or the key file's name. Both values go in
    // through one arg() call, so a "%2" inside the address would stay as it is.
    void writeSettings(const QString& address, const QString& keyFile)
    {
        testsupport::writeFile(programFolder.file(QStringLiteral("KURULUM.INI")),
                               QStringLiteral("[Guncelleme]\r\nAdres=%1\r\nAcikAnahtar=%2\r\n").arg(address, keyFile).toUtf8());
    }
    // Signs the bytes given, not the file in the maker's folder, so passing other bytes makes a
    // well-formed signature that does not match the program.
    void sign(const QByteArray& what)
    {
        testsupport::writeFile(source.file(QStringLiteral("evorn/E_VORN_M.EXE.sig")), key.sign(what));
    }
    // A missing or unreadable file gives an empty array, which equals neither program and so fails
    // the comparison.
    QByteArray target() const
    {
        QFile f(working.file(service::downloadTargetName()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList workingFiles() const { return QDir(working.path()).entryList(QDir::Files); }
};

}  // namespace

TEST(Download, OnlyAProgramWithAGoodSignatureIsInstalled)
{
    struct Case {
        const char* name;
        // Runs after the fixture's constructor and before the download.
        std::function<void(DownloadFixture&)> prepare;
        bool installed;
        QString reasonStart;
    };
    // Each refused case breaks one thing. "tampered", for example, signs 3073 bytes while the
    // program served has 3072.
    const std::vector<Case> cases = {
        {"good", [](DownloadFixture& f) { f.sign(f.newProgram); }, true, {}},
        {"tampered", [](DownloadFixture& f) { f.sign(f.newProgram + "x"); }, false,
         QStringLiteral("İndirilen programın imzası geçersiz")},
        {"unsigned", [](DownloadFixture&) {}, false, QStringLiteral("Programın imzası indirilemedi")},
        {"no key set",
         [](DownloadFixture& f) {
             // The signature is good, so the refusal can come only from the empty key setting.
             f.sign(f.newProgram);
             f.writeSettings(f.source.path(), QString());
         },
         false, QStringLiteral("KURULUM.INI'de açık anahtar")},
        {"another maker's key",
         [](DownloadFixture& f) {
             // Signed with the fixture's key, then checked against the public key of a second pair
             // made on the spot.
             f.sign(f.newProgram);
             testsupport::writeFile(f.programFolder.file(QStringLiteral("anahtar.pem")), SigningKey().publicPem());
         },
         false, QStringLiteral("İndirilen programın imzası geçersiz")},
        {"plain http",
         [](DownloadFixture& f) {
             // The address is refused for its scheme, as the expected text shows, so no server has
             // to listen there.
             f.sign(f.newProgram);
             f.writeSettings(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("anahtar.pem"));
         },
         false, QStringLiteral("Program indirilemedi: Yalnız https://")},
        {"missing program",
         [](DownloadFixture& f) { QFile::remove(f.source.file(QStringLiteral("evorn/E_VORN_M.EXE"))); }, false,
         QStringLiteral("Program indirilemedi")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders and a new key pair for each case, so that no case sees what an earlier one
        // changed.
        DownloadFixture f;
        c.prepare(f);
        const auto result = service::downloadProgram(service::readDownloadSettings(f.programFolder.path()),
                                                     f.working.file(service::downloadTargetName()));
        const QString reason = result.check ? result.check->text : QString();
        EXPECT_EQ(result.written(), c.installed) << reason.toStdString();
        EXPECT_TRUE(reason.startsWith(c.reasonStart)) << reason.toStdString();
        // A refused download must leave the old program byte for byte.
        EXPECT_EQ(f.target(), c.installed ? f.newProgram : f.oldProgram);
        // No temporary file is left beside the program.
        EXPECT_EQ(f.workingFiles(), QStringList{service::downloadTargetName()});
    }
}

TEST(Download, TheWindowTellsTheOutcomeAndCloses)
{
    for (const bool good : {true, false}) {
        DownloadFixture f;
        // The failing round has a signature file too, but one made over other bytes.
        f.sign(good ? f.newProgram : QByteArray("başka"));
        service::down::TForm1 form(f.programFolder.path(), f.working.path());
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("E_VORN(M) İŞLETME PROGRAMI UPDATE"));
        // In place before the click, because the window shows its messages while the click is
        // being handled.
        MessageResponder responder(MsgButton::Ok);
        QTest::mouseClick(form.BitBtn_Indir, Qt::LeftButton);
        // Fatal, since the lines below index both messages: first the program folder, then the
        // outcome.
        ASSERT_EQ(responder.messages().size(), 2u);
        EXPECT_EQ(responder.messages()[0].text, QDir::toNativeSeparators(f.programFolder.path()));
        EXPECT_EQ(responder.messages()[1].text,
                  good ? QStringLiteral("Program yukleme islemini tamamlandi")
                       : QStringLiteral("Program yukleme isleminde aksama olustu.\n\r Tekrar deneyiniz."));
        EXPECT_EQ(f.target(), good ? f.newProgram : f.oldProgram);
        // The window closes after a failure as well as after a success.
        EXPECT_FALSE(form.isVisible());
    }
}
