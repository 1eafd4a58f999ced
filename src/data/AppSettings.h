#pragma once
// The settings of ZELP.INI as E_VORN reads them once at start-up.  Members
// bear the names of their keys.
#include <QString>

namespace data {

// The seven slip and invoice layout files, one per print form.
struct TSlipLayoutPaths {
    QString SatisFisi;
    QString TahsilatFisi;
    QString IadeFisi;
    QString PesinSatisFisi;
    QString KomisyoncudanTahsilatFisi;
    QString SatisFaturasi;
    QString DepoHareket;
};

struct TAppSettings {
    // Section "Z.E.L.P."
    QString Sube;
    int DepoRECORDNO = 1;
    int KasaCariRECORDNO = 1;
    QString VadeFarki = QStringLiteral("Vade Farkı");
    QString YaziciYaz = QStringLiteral("Yok");
    QString Yuvarlama = QStringLiteral("Yok");
    int PesinSatisSeviye = 1;
    QString SATISSARJ = QStringLiteral("ALIS");
    QString OTOMATIKZARARLI = QStringLiteral("ALMA");
    QString RESIM = QStringLiteral("YOK");
    QString FATURATARIHKONTROL = QStringLiteral("VAR");
    QString SATISBASLANGIC = QStringLiteral("NORMAL");
    double VADEFARKIKDV = 18;
    QString FATURAISLEM = QStringLiteral("FATURASIZ");
    QString FATURABAKIYE = QStringLiteral("YOK");
    QString FISPATH = QStringLiteral("YOK");
    QString OTOMATIKISKONTO = QStringLiteral("YOK");
    double ISKONTOORAN = 0;
    QString KARORANIISKONTO = QStringLiteral("HAYIR");
    QString KARIFIYATTANDUS = QStringLiteral("HAYIR");
    QString SIFIRSTOKKES = QStringLiteral("HAYIR");
    QString ALISKALEMDUZELT = QStringLiteral("HAYIR");

    // Section "Database"
    QString Name;  // the database actually used, after the path rule
    QString UserName = QStringLiteral("Z_E_L_P_");
    QString Password;
    QString Role;
    QString CharacterSet = QStringLiteral("WIN1254");
    // The engine administrator's password for backups, from the installation
    // (KURULUM.INI only); the embedded engine needs none.
    QString AdminPassword;
    QString Yedek = QStringLiteral("AL");
    int YedekSayisi = 10;

    TSlipLayoutPaths SlipLayoutPaths;

    // True when Name named the program folder's own database (the path rule).
    bool usesDefaultDatabase = false;
};

// Where the settings come from: the working folder holds ZELP.INI; the
// program folder holds the default database and the installation settings
// (KURULUM.INI, whose "Database" section gives the default password).
struct SettingsFolders {
    QString working;
    QString program;
};

// Reads ZELP.INI of the working folder (a missing file or key gives the
// default), normalises SATISSARJ, applies the path rule to Name and to
// FISPATH, and builds SlipLayoutPaths.  Does not test that the database exists.
TAppSettings readAppSettings(const SettingsFolders& folders);

// The path rule: an empty Name, ".", ".\", ".\Data", ".\ZELPData" or
// ".\ZELPData.GDB" (also with "/") means the program folder's ZELPData.GDB;
// any other value is used unchanged.
bool isDefaultDatabaseName(const QString& name);
// The program folder's database file.  The file is looked up without regard
// to case, so ZELPDATA.GDB serves as ZELPData.GDB; when none exists the
// answer is the name the file would have.
QString defaultDatabasePath(const QString& programFolder);

// "ALIŞ", "Alış", ... read as "ALIS"; "SATIŞ", "Satış", ... as "SATIS";
// anything else as "ALIS".
QString normaliseSatisSarj(const QString& value);

// A folder with its final separator: "\" or "/" as it already ends, else "/".
QString withFinalSeparator(const QString& folder);

}  // namespace data
