/*
 * Builds one filled settings struct from two INI files, ZELP.INI in the working folder and the
 * installation file in the program folder. The struct's own initialisers are the defaults: most
 * reads pass the member's current value as the fallback and store the result over it. Small
 * helpers then unify spellings, parse real numbers and resolve paths. Order matters in two places:
 * the installation file is opened before the login values that fall back on it, and FISPATH is
 * settled before the layout paths are built from it.
 */
#include "data/AppSettings.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace data {

namespace {

const QString kZelp = QStringLiteral("Z.E.L.P.");
const QString kDatabase = QStringLiteral("Database");
const QString kInstallationFile = QStringLiteral("KURULUM.INI");

// A real number, written with "," or "."; anything else keeps the default.
double readReal(const platform::ini::IniFile& ini, const QString& key, double defaultValue)
{
    bool ok = false;
    const double v = ini.readString(kZelp, key, QString()).replace(u',', u'.').toDouble(&ok);
    return ok ? v : defaultValue;
}

}  // namespace

QString normaliseSatisSarj(const QString& value)
{
    // The spellings are listed one by one and compared exactly, so no locale-dependent case
    // folding of the Turkish dotted and dotless i is involved.
    static const QStringList alis = {QStringLiteral("ALIŞ"), QStringLiteral("Alış"), QStringLiteral("alış"),
                                     QStringLiteral("Alis")};
    static const QStringList satis = {QStringLiteral("SATIŞ"), QStringLiteral("Satış"), QStringLiteral("satiş"),
                                      QStringLiteral("Satis"), QStringLiteral("SATIS")};
    if (alis.contains(value))
        return QStringLiteral("ALIS");
    if (satis.contains(value))
        return QStringLiteral("SATIS");
    // Every path ends in one of two words, "ALIS" or "SATIS", so later code can compare against
    // just these.
    return value == QLatin1String("ALIS") ? value : QStringLiteral("ALIS");
}

bool isDefaultDatabaseName(const QString& name)
{
    // Whole-string comparison, case included: ".\Data" is on the list, while "D:\Data" is not and
    // stays a database name of its own.
    static const QStringList words = {
        QString(),
        QStringLiteral("."),
        QStringLiteral(".\\"),
        QStringLiteral(".\\Data"),
        QStringLiteral(".\\ZELPData"),
        QStringLiteral(".\\ZELPData.GDB"),
        QStringLiteral("./"),
        QStringLiteral("./Data"),
        QStringLiteral("./ZELPData"),
        QStringLiteral("./ZELPData.GDB"),
    };
    return words.contains(name);
}

QString withFinalSeparator(const QString& folder)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    // Only a missing separator is added: "C:\Fis" becomes "C:\Fis/", and "C:\Fis\" stays as it is.
    return folder + u'/';
}

QString defaultDatabasePath(const QString& programFolder)
{
    const QString name = QStringLiteral("ZELPData.GDB");
    QDir dir(programFolder);
    // The exact name is tried first, so it wins when a case-sensitive file system holds several
    // spellings side by side.
    if (dir.exists(name))
        return withFinalSeparator(programFolder) + name;
    // QDir name filters ignore case unless told otherwise, which finds ZELPDATA.GDB too. The path
    // returned carries the spelling found on disk, since a case-sensitive system could not open
    // the other one.
    const QStringList found = dir.entryList({name}, QDir::Files);  // matched without regard to case
    for (const QString& f : found)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return withFinalSeparator(programFolder) + f;
    // Nothing was found, but a full path is still returned, so a later failure to open can name
    // the expected file.
    return withFinalSeparator(programFolder) + name;
}

TAppSettings readAppSettings(const SettingsFolders& folders)
{
    TAppSettings s;
    const platform::ini::IniFile ini(QDir(folders.working).filePath(QStringLiteral("ZELP.INI")));

    // Cut to the first 255 characters; a longer value loses its end without any message.
    s.Sube = ini.readString(kZelp, QStringLiteral("Sube"), s.Sube).left(255);
    s.DepoRECORDNO = ini.readInteger(kZelp, QStringLiteral("DepoRECORDNO"), s.DepoRECORDNO);
    s.KasaCariRECORDNO = ini.readInteger(kZelp, QStringLiteral("KasaCariRECORDNO"), s.KasaCariRECORDNO);
    s.VadeFarki = ini.readString(kZelp, QStringLiteral("VadeFarki"), s.VadeFarki);
    s.YaziciYaz = ini.readString(kZelp, QStringLiteral("YaziciYaz"), s.YaziciYaz);
    s.Yuvarlama = ini.readString(kZelp, QStringLiteral("Yuvarlama"), s.Yuvarlama);
    s.PesinSatisSeviye = ini.readInteger(kZelp, QStringLiteral("PesinSatisSeviye"), s.PesinSatisSeviye);
    // The fallback goes through the normaliser as well, so a default and a value from the file end
    // up in the same form.
    s.SATISSARJ = normaliseSatisSarj(ini.readString(kZelp, QStringLiteral("SATISSARJ"), s.SATISSARJ));
    s.OTOMATIKZARARLI = ini.readString(kZelp, QStringLiteral("OTOMATIKZARARLI"), s.OTOMATIKZARARLI);
    s.RESIM = ini.readString(kZelp, QStringLiteral("RESIM"), s.RESIM);
    s.FATURATARIHKONTROL = ini.readString(kZelp, QStringLiteral("FATURATARIHKONTROL"), s.FATURATARIHKONTROL);
    s.SATISBASLANGIC = ini.readString(kZelp, QStringLiteral("SATISBASLANGIC"), s.SATISBASLANGIC);
    s.VADEFARKIKDV = readReal(ini, QStringLiteral("VADEFARKIKDV"), s.VADEFARKIKDV);
    s.FATURAISLEM = ini.readString(kZelp, QStringLiteral("FATURAISLEM"), s.FATURAISLEM);
    s.FATURABAKIYE = ini.readString(kZelp, QStringLiteral("FATURABAKIYE"), s.FATURABAKIYE);
    s.FISPATH = ini.readString(kZelp, QStringLiteral("FISPATH"), s.FISPATH);
    s.OTOMATIKISKONTO = ini.readString(kZelp, QStringLiteral("OTOMATIKISKONTO"), s.OTOMATIKISKONTO);
    s.ISKONTOORAN = readReal(ini, QStringLiteral("ISKONTOORAN"), s.ISKONTOORAN);
    s.KARORANIISKONTO = ini.readString(kZelp, QStringLiteral("KARORANIISKONTO"), s.KARORANIISKONTO);
    s.KARIFIYATTANDUS = ini.readString(kZelp, QStringLiteral("KARIFIYATTANDUS"), s.KARIFIYATTANDUS);
    s.SIFIRSTOKKES = ini.readString(kZelp, QStringLiteral("SIFIRSTOKKES"), s.SIFIRSTOKKES);
    s.ALISKALEMDUZELT = ini.readString(kZelp, QStringLiteral("ALISKALEMDUZELT"), s.ALISKALEMDUZELT);

    // The program holds no database password of its own: without one in
    // ZELP.INI the installation's setting beside the program gives it.
    const platform::ini::IniFile installation(QDir(folders.program).filePath(kInstallationFile));
    const QString installationPassword = installation.readString(kDatabase, QStringLiteral("Password"), QString());

    const QString name = ini.readString(kDatabase, QStringLiteral("Name"), QString());
    // Three steps: ZELP.INI, then the installation file, then the struct's default. The inner call
    // is evaluated first and its result serves as the outer fallback.
    s.UserName = ini.readString(kDatabase, QStringLiteral("UserName"),
                                installation.readString(kDatabase, QStringLiteral("UserName"), s.UserName));
    s.Password = ini.readString(kDatabase, QStringLiteral("Password"), installationPassword);
    // Read from the installation file alone; an AdminPassword key in ZELP.INI has no effect.
    s.AdminPassword = installation.readString(kDatabase, QStringLiteral("AdminPassword"), QString());
    s.Role = ini.readString(kDatabase, QStringLiteral("Role"), s.Role);
    s.CharacterSet = ini.readString(kDatabase, QStringLiteral("CharacterSet"), s.CharacterSet);
    s.Yedek = ini.readString(kDatabase, QStringLiteral("Yedek"), s.Yedek);
    {
        bool ok = false;
        // Read as text so that surrounding blanks can be trimmed and bad input noticed: " 5 "
        // gives 5, while "five" or an empty value gives 10. Negative numbers and zero pass through
        // unchanged.
        const int n = ini.readString(kDatabase, QStringLiteral("YedekSayisi"), QStringLiteral("10")).trimmed().toInt(&ok);
        s.YedekSayisi = ok ? n : 10;
    }

    // The flag is taken from the name as written in the file, because after the next step Name
    // holds the resolved path and no longer shows whether the rule applied.
    s.usesDefaultDatabase = isDefaultDatabaseName(name);
    s.Name = s.usesDefaultDatabase ? defaultDatabasePath(folders.program) : name;

    // "YOK" stands for the program folder and must be replaced before `folder` is formed, or the
    // layout files would be sought in a folder called YOK.
    if (s.FISPATH == QLatin1String("YOK"))
        s.FISPATH = withFinalSeparator(folders.program);
    // The separator goes into this local copy only; a FISPATH given in the file keeps its own
    // spelling. "C:\Fis" leads to "C:\Fis/SatisFisi.ZELP". The layout files are not checked for
    // existence here.
    const QString folder = withFinalSeparator(s.FISPATH);
    s.SlipLayoutPaths.SatisFisi = folder + QStringLiteral("SatisFisi.ZELP");
    s.SlipLayoutPaths.TahsilatFisi = folder + QStringLiteral("TahsilatFisi.ZELP");
    s.SlipLayoutPaths.IadeFisi = folder + QStringLiteral("IadeFisi.ZELP");
    s.SlipLayoutPaths.PesinSatisFisi = folder + QStringLiteral("PesinSatisFisi.ZELP");
    s.SlipLayoutPaths.KomisyoncudanTahsilatFisi = folder + QStringLiteral("KomisyoncudanTahsilatFisi.ZELP");
    s.SlipLayoutPaths.SatisFaturasi = folder + QStringLiteral("SatisFaturasi.ZELP");
    s.SlipLayoutPaths.DepoHareket = folder + QStringLiteral("DepoHareket.ZELP");
    return s;
}

}  // namespace data
