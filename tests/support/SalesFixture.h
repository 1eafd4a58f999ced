/*
 * Gives database tests a base class whose helpers insert rows and mostly hand back their keys. A
 * test feeds those keys forward: the result of customer goes into ekHesap, both go into saleLine
 * and collection, and the result of goods goes into purchase, saleLine, pest or a CashSaleLine.
 * The single-row helpers take only the values a test varies and fix the rest in the SQL. cashSale
 * needs no customer; it writes a whole set of linked rows and returns the main keys in
 * CashSaleRows. The helpers themselves do not check that a key they are given exists.
 */
#pragma once
// The books a sale needs: a customer with a sub-account, goods with their
// prices, purchases that give batches, earlier sales; written straight into
// the test's database copy.
#include "DataModuleFixture.h"

#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cmath>
#include <map>
#include <vector>

// f1 to f4 are stored as SATISFIYATI1 to SATISFIYATI4. Their defaults all differ, so an amount
// tells which price was taken: 30 can only be f3.
struct TestGoods {
    QString adi{};
    QString barkod{};
    double f1 = 10, f2 = 20, f3 = 30, f4 = 40;
    int listeSekli = 0;
    QVariant faturaSekli{};   // NULL: invoiceable
    QString etken{};
    double kritik = 0;
};

// A walk-in cash sale as the cash sale writes it: kind 1 cash, 2 cheque,
// 3 note, 5 card terminal; the slip total less `collected` is the discount.
struct CashSaleLine {
    // The key that goods returned, not the running number inside the goods' ID.
    int mal = 0;
    double adet = 1;
    double fiyat = 0;
};
struct CashSaleInput {
    int kind = 1;
    // 0 is a real amount and not a default: nothing is collected and the whole slip total becomes
    // discount.
    double collected = -1;   // below 0: the slip total
    std::vector<CashSaleLine> lines{};
    QDate date{2026, 3, 10};
    QString adi = QStringLiteral("Hasan Yürek");
    QString adres = QStringLiteral("Çarşı Mah. 5");
};
// lines follows the order of CashSaleInput::lines, so lines[0] is the row of the first input line.
// The keys of the cash, paper and terminal rows are not returned; those rows are found through
// tahsilat, which each of them stores.
struct CashSaleRows {
    int slip = 0;
    int tahsilat = 0;
    std::vector<int> lines{};
};

class SalesTest : public testsupport::DataModuleTest {
protected:
    // m_ini is appended after the Sube line, so keys at its start still belong to this section
    // until it opens another. The branch is the same MERKEZ that the helpers write into SUBE.
    QByteArray iniSettings() const override { return "[Z.E.L.P.]\r\nSube=MERKEZ\r\n" + m_ini; }

    int insert(const QString& sql, const std::map<QString, QVariant>& values) { return db.insert(sql, values); }
    // A row of a table keyed otherwise than by RECORD_NO.
    void write(const QString& sql, const std::map<QString, QVariant>& values)
    {
        // Each call is a transaction of its own, so rows from earlier calls stay when a later one
        // fails.
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, sql);
        for (const auto& [name, value] : values)
            q.bind(name, value);
        q.execute();
        tr.commit();
    }

    int customer(double risk = 0)
    {
        // The counter is static: it runs on across all tests of the process, and no two calls
        // share a number. The first customer gets RECORD_ID 101 and ID 00000101. The number is not
        // the return value, which is the key from insert.
        static int no = 100;
        ++no;
        return insert("INSERT INTO MUSTERI (RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, ADRES, SEHIR,"
                      " RISK, OZEL, TELEFON) VALUES (1, :NO, :ID, 'MERKEZ', 'Ali', 'Çiftçi', 'Ali Çiftçi', 'KÖY',"
                      " 'Adres', 'ANTALYA', :RISK, 1, '555 1234')",
                      {{"NO", no}, {"ID", QString::number(no).rightJustified(8, '0')}, {"RISK", risk}});
    }

    int ekHesap(int musteri, int level = 1, int code = 1, int komisyoncu = 0)
    {
        // ORTAK, BARKODU and the groups are the same on every call, so several sub-accounts of one
        // customer are told apart by the returned key or by the arguments.
        return insert("INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, KOMISYONCURECORDNO, DANISMANRECORDNO,"
                      " ORTAK, GRUP1, GRUP2, SATISFIYATSEVIYESI, BORCDEGERLENDIRMETIPI, BARKODU, DONUM, ACIK_ALAN)"
                      " VALUES (:CODE, :M, :K, 0, 'Veli', 'DOMATES', 'SERA', :L, 1, 'EK1', 12.5, 1)",
                      {{"CODE", code}, {"M", musteri}, {"K", komisyoncu}, {"L", level}});
    }

    int goods(const TestGoods& g)
    {
        // Static for the same reason as in customer; the first goods get RECORD_ID 501 and ID
        // M501. ADI and BARKOD come from the caller and may repeat.
        static int no = 500;
        ++no;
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
        // Price and net price are fixed at 5 with no discount, and TOPLAM stays 0 whatever adet
        // is, so a test cannot read the purchase value from it. The depot is 1, the same as in the
        // sale lines written here.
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
        // The quantity is fixed at 1, which lets the one value :T serve as unit price, total, old
        // price and first price alike. With toplam 100 and tahsilat 40 the line has 60 still
        // uncollected; no collection row is written to back the 40. A default QDate is invalid and
        // is stored as NULL, not as a date.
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
        // DAGITILANMEBLAG 0 against the full MEBLAG is what marks the amount as unspread; cashSale
        // writes the two equal.
        insert("INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO,"
               " FISTARIHI, INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE, USERADI, DAGITILANMEBLAG)"
               " VALUES (3, :M, :E, 0, CURRENT_DATE, CURRENT_DATE, :MEBLAG, 0, 1, 'MERKEZ', 'TEST', 0)",
               {{"M", musteri}, {"E", ekhesap}, {"MEBLAG", meblag}});
    }

    // The rows of a walk-in cash sale, in the order the cash sale writes them.
    CashSaleRows cashSale(const CashSaleInput& sale)
    {
        double total = 0;
        // Rounds line by line, as the TOPLAM of each line is rounded below, so the slip total
        // equals the sum of the stored line totals. No lines give a total of 0.
        for (const auto& l : sale.lines)
            total += platform::text::roundCents(l.adet * l.fiyat);
        const double collected = sale.collected < 0 ? total : sale.collected;
        CashSaleRows r;
        // The slip and the collection come first because their keys go into the rows that follow.
        // Customer and sub-account are 0 throughout; the buyer is known only from the PESIN row.
        r.slip = insert("INSERT INTO SATISFIS (RECORD_CODE, INSERTDATE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                        " KOMISYONCURECORDNO, FISVADESI, FISTARIHI, DEVIRKODU, URUN, TARLA_TUR, ALAN, ACIKLAMA)"
                        " VALUES (1, CURRENT_DATE, 'KASİYER', 0, 0, 0, '1899-12-30', :D, 0, 'DOMATES', 1, 2.5,"
                        " 'Peşin açıklama')",
                        {{"D", sale.date}});
        // A cheque or a note carries a document number, a due date and a debtor; for the other
        // kinds these are bound as NULL. The bank is filled for a cheque only.
        const bool paper = sale.kind == 2 || sale.kind == 3;
        // MEBLAG holds the slip total, not the money taken. Lines of 20 and 5 with collected 20
        // give MEBLAG 25, ISKONTO 5 and DAGITILANMEBLAG 25, while the row of the payment kind
        // below holds 20.
        r.tahsilat = insert("INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, INSERTDATE, SUBE, USERADI, MUSTERIRECORDNO,"
                            " EKHESAPRECORDNO, KOMISYONCURECORDNO, DEVIRKODU, KASACARIRECORDNO, TAHSILATTURU,"
                            " FISTARIHI, MEBLAG, ISKONTO, DAGITILANMEBLAG, ACIKLAMA, EVRAK, FISVADESI, BANKA, BORCLU)"
                            " VALUES (3, CURRENT_DATE, 'MERKEZ', 'KASİYER', 0, 0, 0, 0, :KASA, :K, :D, :T, :ISK, :T,"
                            " 'Peşin Satış Tahsilatı ', :EVRAK, :VADE, :BANKA, :BORCLU)",
                            {{"KASA", sale.kind == 1 ? 1 : 0}, {"K", sale.kind}, {"D", sale.date}, {"T", total},
                             {"ISK", total - collected}, {"EVRAK", paper ? QVariant("EV-42") : QVariant()},
                             {"VADE", paper ? QVariant(sale.date.addDays(30)) : QVariant()},
                             {"BANKA", sale.kind == 2 ? QVariant("Ziraat") : QVariant()},
                             {"BORCLU", paper ? QVariant("Mehmet Borçlu") : QVariant()}});
        // One further row depends on the kind: a cash movement for 1, a CEKSENET row for 2
        // (RECORD_CODE 3) or 3 (RECORD_CODE 5), a terminal row for 5. Any other kind adds none,
        // yet the rest of the sale is still written. Due dates are 30 days after the sale, so the
        // default 2026-03-10 gives 2026-04-09.
        if (sale.kind == 1)
            insert("INSERT INTO CARIISLEM (RECORD_CODE, INSERTDATE, SUBE, USERADI, BORCLUCARIRECORDNO,"
                   " ALACAKLICARIRECORDNO, REFERANS1RECORDNO, REFERANS2RECORDNO, ISLEMTARIHI, MEBLAG, ACIKLAMA,"
                   " DEVIRKODU) VALUES (3, CURRENT_DATE, 'MERKEZ', 'KASİYER', 1, 0, :T, 0, :D, :M,"
                   " 'Peşin Satış İşlemi', 0)",
                   {{"T", r.tahsilat}, {"D", sale.date}, {"M", collected}});
        else if (paper)
            insert("INSERT INTO CEKSENET (RECORD_CODE, DURUMU, TAHSILATRECORDNO, REFERANS1RECORDNO,"
                   " REFERANS2RECORDNO, VADESI, MEBLAG, ODENENMEBLAG, EVRAK, BANKA, BORCLU, ACIKLAMA, DEVIRKODU)"
                   " VALUES (:C, 1, :T, 0, 0, :V, :M, 0, 'EV-42', :B, 'Mehmet Borçlu', 'Peşin Satış İşlemi', 0)",
                   {{"C", sale.kind == 2 ? 3 : 5}, {"T", r.tahsilat}, {"V", sale.date.addDays(30)}, {"M", collected},
                    {"B", sale.kind == 2 ? QVariant("Ziraat") : QVariant()}});
        else if (sale.kind == 5)
            write("INSERT INTO POST_TAHSILAT (RECORD_CODE, ISLEM_TARIH, VADE_TARIHI, BANKA_ID, TAHSILAT_ID,"
                   " MUSTERI_ID, MEBLAG) VALUES (1, :D, :V, 7, :T, 0, :M)",
                   {{"D", sale.date}, {"V", sale.date.addDays(30)}, {"T", r.tahsilat}, {"M", collected}});
        // Keyed by the slip number, hence write and not insert; this row ties the buyer's name and
        // address to the slip.
        write("INSERT INTO PESIN (PESIN_SATISFIS_NO, PESIN_ADI, PESIN_ADRES) VALUES (:F, :A, :D)",
               {{"F", r.slip}, {"A", sale.adi}, {"D", sale.adres}});
        for (const auto& l : sale.lines) {
            const double t = platform::text::roundCents(l.adet * l.fiyat);
            // TAHSILATTOPLAMI equals TOPLAM, so each line counts as fully collected even when the
            // slip had a discount. The batch is B-1 on every line, and no purchase is written for
            // it; a test that needs that batch in stock calls purchase itself.
            const int line = insert(
                "INSERT INTO SATISKALEM (RECORD_CODE, USERADI, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO,"
                " SATISFISRECORDNO, DEPORECORDNO, ISLEMTARIHI, VADETARIHI, SUBE, IADEMIKTARI, VADEFARKITOPLAMI,"
                " DEVIRKODU, PESIN, FATURALANMISMALMIKTARI, MALRECORDNO, ADET, FIYAT, TOPLAM, ESKIFIYAT,"
                " ILKSATISFIYATI, TAHSILATTOPLAMI, ZARARLI, SARZNUMARASI, GONDERMENUMARASI) VALUES (1, 'KASİYER',"
                " 0, 0, 0, :F, 1, :D, '1899-12-30', 'MERKEZ', 0, 0, 0, 1, 0, :MAL, :ADET, :FIYAT, :T, :FIYAT,"
                " :FIYAT, :T, '.', 'B-1', 0)",
                {{"F", r.slip}, {"D", sale.date}, {"MAL", l.mal}, {"ADET", l.adet}, {"FIYAT", l.fiyat}, {"T", t}});
            // Links the line to the collection, so it can be written only once both keys exist.
            insert("INSERT INTO TAHSILATKALEM (RECORD_CODE, TAHSILATRECORDNO, SATISKALEMRECORDNO, TAHSILATTARIHI,"
                   " MEBLAG, VADEFARKI, DEVIRKODU) VALUES (3, :T, :L, :D, :M, 0, 0)",
                   {{"T", r.tahsilat}, {"L", line}, {"D", sale.date}, {"M", l.adet * l.fiyat}});
            r.lines.push_back(line);
        }
        return r;
    }

    // Further ini text for a test; it has effect only if set before iniSettings is called.
    QByteArray m_ini;
};
