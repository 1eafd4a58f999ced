/*
 * Turns a handful of arguments into rows inserted through db, with the columns a test doesn't care
 * about filled by fixed values. The keys chain the helpers together: the result of customer goes
 * into ekHesap, saleLine and collection, that of ekHesap into the latter two, and that of goods
 * into purchase, saleLine and pest. Parents therefore have to be made before their children. The
 * rows bypass the program's own save code, so a test can set up states that code might refuse.
 * Settings come from a fixed branch line plus whatever the test puts in m_ini.
 */
#pragma once
// The books a sale needs: a customer with a sub-account, goods with their
// prices, purchases that give batches, earlier sales; written straight into
// the test's database copy.
#include "DataModuleFixture.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <map>

// The tests fill this with designated initializers such as {.adi = "ILAC", .barkod = "1"}, so the
// members must keep this order. A member left out keeps its default, and f1 to f4 land in
// SATISFIYATI1 to SATISFIYATI4.
struct GoodsSpec {
    QString adi{};
    QString barkod{};
    double f1 = 10, f2 = 20, f3 = 30, f4 = 40;
    int listeSekli = 0;
    QVariant faturaSekli{};   // NULL: invoiceable
    QString etken{};
    double kritik = 0;
};

class SalesTest : public testsupport::DataModuleTest {
protected:
    // m_ini is appended behind the Sube line, so plain key lines in it fall into the same section,
    // while a header in it opens a new one. The branch matches the SUBE value MERKEZ of the rows
    // below.
    QByteArray iniSettings() const override { return "[Z.E.L.P.]\r\nSube=MERKEZ\r\n" + m_ini; }

    int insert(const QString& sql, const std::map<QString, QVariant>& values) { return db.insert(sql, values); }

    int customer(double risk = 0)
    {
        // The counter is static and runs on across the tests of one process, so RECORD_ID and ID
        // don't repeat within it. The first customer gets 101 and the ID 00000101. Callers get the
        // result of insert, not this number.
        static int no = 100;
        ++no;
        return insert("INSERT INTO MUSTERI (RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, ADRES, SEHIR,"
                      " RISK, OZEL, TELEFON) VALUES (1, :NO, :ID, 'MERKEZ', 'Ali', 'Çiftçi', 'Ali Çiftçi', 'KÖY',"
                      " 'Adres', 'ANTALYA', :RISK, 1, '555 1234')",
                      {{"NO", no}, {"ID", QString::number(no).rightJustified(8, '0')}, {"RISK", risk}});
    }

    int ekHesap(int musteri, int level = 1, int code = 1, int komisyoncu = 0)
    {
        // level is stored as SATISFIYATSEVIYESI and code as RECORD_CODE; with komisyoncu 0 the row
        // names no KOMISYONCURECORDNO.
        return insert("INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, KOMISYONCURECORDNO, DANISMANRECORDNO,"
                      " ORTAK, GRUP1, GRUP2, SATISFIYATSEVIYESI, BORCDEGERLENDIRMETIPI, BARKODU, DONUM, ACIK_ALAN)"
                      " VALUES (:CODE, :M, :K, 0, 'Veli', 'DOMATES', 'SERA', :L, 1, 'EK1', 12.5, 1)",
                      {{"CODE", code}, {"M", musteri}, {"K", komisyoncu}, {"L", level}});
    }

    int goods(const GoodsSpec& g)
    {
        static int no = 500;
        ++no;
        // VAT is fixed at 18, so a price of 118 is 100 net. The opening quantities are 0, so stock
        // comes from purchase rows alone.
        return insert("INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1,"
                      " KDVORANI, VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3,"
                      " SATISFIYATI4, MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI, DEVIRMIKTARIFATURASIZ,"
                      " DEVIRMALIYETIFATURASIZ, LISTE_SEKLI, FATURA_SEKLI, ETKILIMADDE) VALUES (1, :NO, :ID, :ADI,"
                      " :BARKOD, 'KUTU', 0, 'ILAC', 18, 0, 0, :KRITIK, :F1, :F2, :F3, :F4, 1, 0, 0, 0, 0, :LS, :FS,"
                      " :ETKEN)",
                      {{"NO", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", g.adi}, {"BARKOD", g.barkod},
                       {"KRITIK", g.kritik}, {"F1", g.f1}, {"F2", g.f2}, {"F3", g.f3}, {"F4", g.f4},
                       {"LS", g.listeSekli}, {"FS", g.faturaSekli}, {"ETKEN", g.etken}});
    }

    // A purchase line of a batch.
    void purchase(int mal, const QString& sarj, double adet, const QDate& imal, const QDate& son)
    {
        // The line hangs on no purchase invoice (ALISFATURARECORDNO 0), and FATURALANANMIKTAR is
        // not among the columns, which is why the tests read it through COALESCE.
        insert("INSERT INTO ALISKALEM (RECORD_CODE, ALISFATURARECORDNO, FIRMARECORDNO, MALRECORDNO, DEPORECORDNO,"
               " FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT, KDVORANI, TOPLAM, IMALTARIHI,"
               " SONKULLANMATARIHI, SUBE, USERADI, SARZNUMARASI) VALUES (1, 0, 0, :M, 1, CURRENT_DATE, :ADET, 5, 0,"
               " 0, 0, 5, 18, 0, :IMAL, :SON, 'MERKEZ', 'TEST', :SARJ)",
               {{"M", mal}, {"ADET", adet}, {"IMAL", imal}, {"SON", son}, {"SARJ", sarj}});
    }

    // An earlier sale line (its slip number 0 will do).
    int saleLine(int musteri, int ekhesap, int mal, double toplam, double tahsilat, const QString& sarj = ".",
                 const QString& zararli = ".", const QDate& imal = {}, const QDate& son = {})
    {
        // The quantity is fixed at 1 and toplam fills FIYAT, TOPLAM, ESKIFIYAT and ILKSATISFIYATI
        // alike, so price and total agree. A test that needs more units has to change ADET and
        // FIYAT afterwards. Dates not given are stored as NULL.
        return insert("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                      " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM,"
                      " ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI,"
                      " TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, IMALTARIHI, SONKULLANIMTARIHI) VALUES (1, 0, :M, :E, 0,"
                      " :MAL, 1, CURRENT_DATE, 'MERKEZ', 'TEST', 1, :T, :T, :T, :T, 0, 0, 0, :TAH, :SARJ, :Z, :IMAL,"
                      " :SON)",
                      {{"M", musteri}, {"E", ekhesap}, {"MAL", mal}, {"T", toplam}, {"TAH", tahsilat}, {"SARJ", sarj},
                       {"Z", zararli}, {"IMAL", imal.isValid() ? QVariant(imal) : QVariant()},
                       {"SON", son.isValid() ? QVariant(son) : QVariant()}});
    }

    int pest(int mal, const QString& adi)
    {
        return insert("INSERT INTO ZARARLI (RECORD_CODE, MALRECORDNO, ADI) VALUES (1, :M, :A)",
                      {{"M", mal}, {"A", adi}});
    }

    // A collection of the sub-account not yet spread over its lines.
    void collection(int musteri, int ekhesap, double meblag)
    {
        // DAGITILANMEBLAG 0 against the full MEBLAG is what makes the amount still open.
        insert("INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO,"
               " FISTARIHI, INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI, DAGITILANMEBLAG)"
               " VALUES (3, :M, :E, 0, CURRENT_DATE, CURRENT_DATE, :MEBLAG, 0, 1, 'MERKEZ', 'TEST', 0)",
               {{"M", musteri}, {"E", ekhesap}, {"MEBLAG", meblag}});
    }

    QByteArray m_ini;
};
