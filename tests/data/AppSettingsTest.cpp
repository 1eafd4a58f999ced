// ZELP.INI as E_VORN reads it at start-up.
#include "TestSupport.h"

#include "data/AppSettings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace data;

namespace {

// Two separate temporary folders stand for the working folder, where writeIni puts ZELP.INI, and
// the program folder, where touch and the tests put their other files. A new instance starts with
// both empty, so cases in a loop cannot see each other's settings.
struct Folders {
    testsupport::TempDir working;
    testsupport::TempDir program;
    // The order counts: working folder first, program folder second.
    SettingsFolders folders() const { return {working.path(), program.path()}; }

    // Takes raw bytes, so a test decides the encoding and line ends itself. The QFile goes out of
    // scope on return, which flushes and closes it before the settings are read. A failed
    // ASSERT_TRUE ends only this helper, not the calling test, and needs a function returning
    // void.
    void writeIni(const QByteArray& text) const
    {
        QFile f(working.file("ZELP.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Leaves an empty file; only its name and its place in the program folder matter.
    void touch(const QString& name) const
    {
        QFile f(program.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

QString slash(const QString& folder) { return folder + '/'; }

}  // namespace

TEST(AppSettings, NoFileAtAllGivesEveryDefault)
{
    Folders f;
    // The working folder stays empty, so what is not a built-in default below can only come from
    // this file in the program folder.
    QFile install(f.program.file("KURULUM.INI"));
    ASSERT_TRUE(install.open(QIODevice::WriteOnly));
    install.write("[Database]\r\nPassword=QHWN\r\n");
    // Closing flushes the buffered text; without it the read below could find an empty file.
    install.close();

    const TAppSettings s = readAppSettings(f.folders());
    EXPECT_EQ(s.Sube, "");
    EXPECT_EQ(s.DepoRECORDNO, 1);
    EXPECT_EQ(s.KasaCariRECORDNO, 1);
    EXPECT_EQ(s.VadeFarki, "Vade Farkı");
    EXPECT_EQ(s.YaziciYaz, "Yok");
    EXPECT_EQ(s.SATISSARJ, "ALIS");
    EXPECT_EQ(s.RESIM, "YOK");
    EXPECT_DOUBLE_EQ(s.VADEFARKIKDV, 18);
    EXPECT_EQ(s.FATURAISLEM, "FATURASIZ");
    EXPECT_EQ(s.UserName, "Z_E_L_P_");
    EXPECT_EQ(s.Password, "QHWN");  // from the installation, not from the program
    EXPECT_EQ(s.Role, "");
    EXPECT_EQ(s.CharacterSet, "WIN1254");
    EXPECT_EQ(s.Yedek, "AL");
    EXPECT_EQ(s.YedekSayisi, 10);
    EXPECT_TRUE(s.usesDefaultDatabase);
    // The default path is given although no such file exists in the folder.
    EXPECT_EQ(s.Name, slash(f.program.path()) + "ZELPData.GDB");
    EXPECT_EQ(s.FISPATH, slash(f.program.path()));
    EXPECT_EQ(s.SlipLayoutPaths.SatisFisi, slash(f.program.path()) + "SatisFisi.ZELP");
}

TEST(AppSettings, DatabaseNameAndPathRule)
{
    struct Case {
        QString name;
        bool isDefault;
    };
    // Names expected to mean the default are matched by exact spelling: ".\Data" leads to
    // ZELPData.GDB in the program folder, while ".\DATA" comes back as written.
    const Case cases[] = {
        {"", true},
        {".", true},
        {".\\", true},
        {".\\Data", true},
        {".\\ZELPData", true},
        {".\\ZELPData.GDB", true},
        {"./Data", true},
        {"./ZELPData.GDB", true},
        {".\\DATA", false},  // other spellings are used unchanged
        {".\\zelpdata", false},
        {"/srv/zelp/ZELPDATA.GDB", false},
        {"sunucu:/srv/zelp/ZELPDATA.GDB", false},
    };
    for (const Case& c : cases) {
        Folders f;
        f.writeIni("[Database]\r\nName=" + c.name.toUtf8() + "\r\n");
        const TAppSettings s = readAppSettings(f.folders());
        EXPECT_EQ(s.usesDefaultDatabase, c.isDefault) << c.name.toStdString();
        EXPECT_EQ(s.Name, c.isDefault ? slash(f.program.path()) + "ZELPData.GDB" : c.name) << c.name.toStdString();
    }
}

TEST(AppSettings, DefaultDatabaseFoundWithoutRegardToCase)
{
    Folders f;
    f.touch("ZELPDATA.GDB");
    // With a file of that name present, the result takes the spelling found on disk, not the
    // built-in ZELPData.GDB.
    EXPECT_EQ(readAppSettings(f.folders()).Name, slash(f.program.path()) + "ZELPDATA.GDB");
}

TEST(AppSettings, SatisSarjSpellings)
{
    // Pairs of the text in the file and the value expected. Whatever is not recognised falls back
    // to ALIS, so "satiş" gives SATIS but "satis" gives ALIS, as do an empty value and "SON".
    const std::pair<const char*, const char*> cases[] = {
        {"ALIS", "ALIS"},  {"ALIŞ", "ALIS"},  {"Alış", "ALIS"},   {"alış", "ALIS"},  {"Alis", "ALIS"},
        {"SATIŞ", "SATIS"}, {"Satış", "SATIS"}, {"satiş", "SATIS"}, {"Satis", "SATIS"}, {"SATIS", "SATIS"},
        {"satis", "ALIS"}, {"alis", "ALIS"},  {"", "ALIS"},       {"SON", "ALIS"},
    };
    for (const auto& [in, out] : cases) {
        Folders f;
        // Written as UTF-8 with a bare line feed, unlike the CRLF files of the other tests.
        f.writeIni(QByteArray("[Z.E.L.P.]\nSATISSARJ=") + QString::fromUtf8(in).toUtf8() + "\n");
        EXPECT_EQ(readAppSettings(f.folders()).SATISSARJ, QString::fromUtf8(out)) << in;
    }
}

TEST(AppSettings, RoleAndConnectionKeys)
{
    Folders f;
    // Section and key are in lower case here and must still be found. The byte DD followed by K is
    // not valid UTF-8, so the text has to be read as CP1254, where DD is İ.
    f.writeIni("[database]\r\nusername=MUHASEBE\r\nPassword=gizli\r\nRole=OKUR\r\nCharacterSet=UTF8\r\n"
               "Yedek=OTOMAT\xDD" "K\r\nYedekSayisi=abc\r\n");
    const TAppSettings s = readAppSettings(f.folders());
    EXPECT_EQ(s.UserName, "MUHASEBE");
    EXPECT_EQ(s.Password, "gizli");
    EXPECT_EQ(s.Role, "OKUR");
    EXPECT_EQ(s.CharacterSet, "UTF8");
    EXPECT_EQ(s.Yedek, "OTOMATİK");  // CP1254 file
    EXPECT_EQ(s.YedekSayisi, 10);     // not a whole number

    Folders g;
    g.writeIni("[Database]\r\nRole=\r\n");
    EXPECT_EQ(readAppSettings(g.folders()).Role, "");

    // Without a user name in ZELP.INI the installation's one holds.
    QFile install(g.program.file("KURULUM.INI"));
    ASSERT_TRUE(install.open(QIODevice::WriteOnly));
    install.write("[Database]\r\nUserName=KURULUM\r\n");
    install.close();
    EXPECT_EQ(readAppSettings(g.folders()).UserName, "KURULUM");
    // f has folders of its own, so the KURULUM.INI written for g plays no part here.
    EXPECT_EQ(readAppSettings(f.folders()).UserName, "MUHASEBE");
}

TEST(AppSettings, FispathWithAndWithoutFinalSeparator)
{
    // Both spellings must give the same paths: a separator is added only where the folder lacks
    // one. The paths are put together as text; the test creates no such folder.
    for (const char* folder : {"/srv/fis", "/srv/fis/"}) {
        Folders f;
        f.writeIni(QByteArray("[Z.E.L.P.]\r\nFISPATH=") + folder + "\r\n");
        const TSlipLayoutPaths p = readAppSettings(f.folders()).SlipLayoutPaths;
        EXPECT_EQ(p.SatisFisi, "/srv/fis/SatisFisi.ZELP") << folder;
        EXPECT_EQ(p.TahsilatFisi, "/srv/fis/TahsilatFisi.ZELP");
        EXPECT_EQ(p.IadeFisi, "/srv/fis/IadeFisi.ZELP");
        EXPECT_EQ(p.PesinSatisFisi, "/srv/fis/PesinSatisFisi.ZELP");
        EXPECT_EQ(p.KomisyoncudanTahsilatFisi, "/srv/fis/KomisyoncudanTahsilatFisi.ZELP");
        EXPECT_EQ(p.SatisFaturasi, "/srv/fis/SatisFaturasi.ZELP");
        EXPECT_EQ(p.DepoHareket, "/srv/fis/DepoHareket.ZELP");
    }
    // A Windows folder keeps its own separator.
    Folders f;
    f.writeIni("[Z.E.L.P.]\r\nFISPATH=C:\\ZELP\\FIS\\\r\n");
    EXPECT_EQ(readAppSettings(f.folders()).SlipLayoutPaths.DepoHareket, "C:\\ZELP\\FIS\\DepoHareket.ZELP");
}

TEST(AppSettings, NumbersReadAsTheirKind)
{
    Folders f;
    // A decimal comma and a decimal point are both accepted: 8,5 reads as 8.5 and 2.5 stays 2.5.
    // The x is no number, so KasaCariRECORDNO falls back to 1.
    f.writeIni("[Z.E.L.P.]\r\nDepoRECORDNO=3\r\nKasaCariRECORDNO=x\r\nVADEFARKIKDV=8,5\r\nISKONTOORAN=2.5\r\n"
               "Sube=MERKEZ\r\n");
    const TAppSettings s = readAppSettings(f.folders());
    EXPECT_EQ(s.DepoRECORDNO, 3);
    EXPECT_EQ(s.KasaCariRECORDNO, 1);
    EXPECT_DOUBLE_EQ(s.VADEFARKIKDV, 8.5);
    EXPECT_DOUBLE_EQ(s.ISKONTOORAN, 2.5);
    EXPECT_EQ(s.Sube, "MERKEZ");

    Folders missing;
    // The section exists but lacks the key, which must give the same 18 as having no file.
    missing.writeIni("[Z.E.L.P.]\r\nSube=\r\n");
    EXPECT_DOUBLE_EQ(readAppSettings(missing.folders()).VADEFARKIKDV, 18);
}
