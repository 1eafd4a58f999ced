// How long "EkHesap Vade Farklı Liste" (the interest totals of every
// sub-account up to today) takes on the books bench_procedures makes, beside
// hand-written statements that work the same interest in the engine: the
// window made, shown with its rows and totals and closed, and its read alone,
// each run in turn with the statements by hand.  The rows are compared with
// those of the statement by hand, sub-account by sub-account to the cent.
//   bench_interest_lists [DATABASE [NAME]]   (default /tmp/zelp-bench/ZELPDATA.GDB;
//   NAME: only the cases whose name holds it)
// BENCH_RUNS sets the runs of each (three unless set).
// Run by hand; never part of the tests.
#include "BenchSupport.h"
#include "collections/Unit_EkHesap_Vadeli_Listesi.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/engine/InterestLists.h"
#include "data/SaleLineSql.h"
#include "platform/os/FirebirdRoot.h"
#include "platform/text/Money.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTemporaryDir>

#include <map>

namespace {

using platform::db::Query;

struct Case {
    const char* name;
    collections::InterestOptions options;
};

// A line's whole days of interest up to today by the totals list's rule,
// written in the statement for the options.
QString daysSql(const collections::InterestOptions& o, const QDate& today)
{
    const QString t = QStringLiteral("DATE '%1'").arg(today.toString(Qt::ISODate));
    const QString start = o.baslangicTarihi == 1 ? QStringLiteral("SK.VADETARIHI") : QStringLiteral("SK.ISLEMTARIHI");
    return QStringLiteral(
               "CASE WHEN SK.VADEFARKITOPLAMI > 0 AND SK.VADEFARKITARIHI IS NOT NULL"
               " AND SK.VADEFARKITARIHI <> DATE '1899-12-30' THEN MAXVALUE(%1 - SK.VADEFARKITARIHI, 0)"
               " WHEN SK.VADETARIHI IS NOT NULL AND SK.VADETARIHI <> DATE '1899-12-30' THEN %2"
               " WHEN SK.ISLEMTARIHI <> DATE '1899-12-30' THEN MAXVALUE(%1 - SK.ISLEMTARIHI, 0) ELSE 0 END")
        .arg(t, o.vadeKontrol ? QStringLiteral("IIF(%1 > SK.VADETARIHI, MAXVALUE(%1 - %2, 0), 0)").arg(t, start)
                              : QStringLiteral("MAXVALUE(%1 - %2, 0)").arg(t, start));
}

// The lines the options charge, unpaid in cents.
QString chargedSql(const collections::InterestOptions& o)
{
    const QString dated = QStringLiteral("(SK.VADETARIHI IS NOT NULL AND SK.VADETARIHI <> DATE '1899-12-30')");
    QString w = QStringLiteral("SK.RECORD_CODE + 0 > 0 AND SK.TOPLAM_KURUS <> SK.TAHSILAT_KURUS");
    if (!o.vadeliSatislar)
        w += QStringLiteral(" AND NOT ") + dated;
    if (!o.vadesizSatislar)
        w += QStringLiteral(" AND ") + dated;
    return w;
}

// The list's rows by hand, the interest worked in the engine line by line
// (half a cent to the even cent): each sub-account's figures summed in one
// grouped pass over the lines, the collections and the sub-accounts
// themselves (so that one without lines has its row), joined to the
// sub-accounts and customers by their keys.  salesFromLines: the sales
// summed from every live line in the same pass; otherwise from the running
// totals, and only the charged lines read.
QString handStatement(const collections::InterestOptions& o, const QDate& today, bool salesFromLines)
{
    const QString rate = o.oranBelirleme == 1 && o.oran > 0 ? QString::number(o.oran, 'g', 17)
                                                             : QStringLiteral("M.VADEFARKIORANI");
    const QString amount =
        QStringLiteral("(SK.TOPLAM - SK.TAHSILATTOPLAMI) * (%1) * %2 / 30 / 100").arg(daysSql(o, today), rate);
    const QString cents = data::sql::centsInStatement(amount);
    const QString goods = QStringLiteral(" JOIN MAL M ON M.RECORD_NO + 0 = SK.MALRECORDNO + 0");
    const QString lines =
        salesFromLines
            ? QStringLiteral("SELECT SK.EKHESAPRECORDNO AS E, CAST(SK.TOPLAM_KURUS AS DOUBLE PRECISION) AS S,"
                             " CAST(IIF(%1, %2, 0) AS DOUBLE PRECISION) AS F, 0e0 AS C FROM SATISKALEM SK%3"
                             " WHERE SK.RECORD_CODE + 0 > 0")
                  .arg(chargedSql(o), cents, goods)
            : QStringLiteral("SELECT EKHESAPRECORDNO AS E, SATIS * 100 AS S, 0e0 AS F, 0e0 AS C FROM EKHESAPTOPLAM"
                             " UNION ALL SELECT SK.EKHESAPRECORDNO, 0e0, CAST(%1 AS DOUBLE PRECISION), 0e0"
                             " FROM SATISKALEM SK%2 WHERE %3")
                  .arg(cents, goods, chargedSql(o));
    return QStringLiteral(
               "SELECT X.*, X.SATIS + X.FAIZ AS TOPLAM, X.SATIS + X.FAIZ - X.TAHSILAT AS BAKIYE FROM ("
               "SELECT Eh.RECORD_NO, Ms.RECORD_ID, Ms.ADI || ' ' || Ms.SOYADI AS ADI, Eh.ORTAK, Ms.TELEFON,"
               " G.S / 100e0 AS SATIS, G.F / 100e0 AS FAIZ, G.C AS TAHSILAT"
               " FROM (SELECT E, SUM(S) AS S, SUM(F) AS F, SUM(C) AS C FROM (%1"
               " UNION ALL SELECT EKHESAPRECORDNO, 0e0, 0e0, MEBLAG FROM EKHESAPTAHSILAT"
               " UNION ALL SELECT RECORD_NO, 0e0, 0e0, 0e0 FROM EKHESAP) GROUP BY E) G"
               " JOIN EKHESAP Eh ON Eh.RECORD_NO = G.E JOIN MUSTERI Ms ON Ms.RECORD_NO = Eh.MUSTERIRECORDNO"
               " WHERE Eh.RECORD_CODE <> 5 AND Eh.RECORD_CODE > 0 AND Ms.SUBE = :SUBE) X"
               " WHERE ABS(X.SATIS + X.FAIZ - X.TAHSILAT) > 0.015 ORDER BY X.RECORD_ID, X.RECORD_NO")
        .arg(lines);
}

struct Figures {
    qint64 rows = 0;
    std::map<int, qint64> interest;   // cents by sub-account
    qint64 satis = 0, faiz = 0, tahsilat = 0, bakiye = 0;
};

Figures byHand(platform::db::ReadHandle reader, const QString& sql, const QString& sube)
{
    Figures f;
    Query q(reader, sql);
    q.bind(QStringLiteral("SUBE"), sube);
    for (q.exec(); !q.eof(); q.next()) {
        ++f.rows;
        f.interest[int(q.asInt(QStringLiteral("RECORD_NO")))] = platform::text::toCents(q.asDouble(QStringLiteral("FAIZ")));
        f.satis += platform::text::toCents(q.asDouble(QStringLiteral("SATIS")));
        f.faiz += platform::text::toCents(q.asDouble(QStringLiteral("FAIZ")));
        f.tahsilat += platform::text::toCents(q.asDouble(QStringLiteral("TAHSILAT")));
        f.bakiye += platform::text::toCents(q.asDouble(QStringLiteral("BAKIYE")));
    }
    return f;
}

QString money(qint64 cents)
{
    return QString::number(double(cents) / 100, 'f', 2);
}

Figures ofRows(const std::vector<collections::SubAccountInterestRow>& rows)
{
    Figures f;
    for (const collections::SubAccountInterestRow& r : rows) {
        ++f.rows;
        f.interest[r.EkHesap_Rec] = platform::text::toCents(r.VadeFarki);
        f.satis += platform::text::toCents(r.Satis);
        f.faiz += platform::text::toCents(r.VadeFarki);
        f.tahsilat += platform::text::toCents(r.Tahsilat);
        f.bakiye += platform::text::toCents(r.Bakiye);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream& out = bench::out();
    bench::DataModule dm;
    if (!dm.start(bench::booksPath(argc, argv)))
        return 1;
    // The benchmark books have no branch.
    const QString sube;
    dm->AppSettings.Sube = sube;
    const platform::db::ReadHandle reader = dm->ReadTransaction();
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int runs = bench::runsWanted();
    QTemporaryDir folder;
    collections::createInterestOptionsDialog(folder.path());
    collections::TForm_VadeFarkiSecenekleri& dialog = *collections::Form_VadeFarkiSecenekleri;
    bench::reportLoad("at the start");

    collections::InterestOptions every;
    every.vadeliSatislar = every.vadesizSatislar = true;          // from the due date, the goods' rates
    collections::InterestOptions dueOnly;
    dueOnly.vadeliSatislar = dueOnly.vadeKontrol = true;          // due lines from their sale date, 3 %
    dueOnly.baslangicTarihi = 0;
    dueOnly.oranBelirleme = 1;
    dueOnly.oran = 3;
    const Case cases[] = {{"interest totals, every line charged", every},
                          {"interest totals, due lines at a fixed rate", dueOnly},
                          {"interest totals, nothing charged", {}}};

    // The process's first window pays once for Qt's own start, as the
    // program's main window does.
    {
        QWidget* w = collections::makeEkHesapVadeliListesi({});
        w->show();
        QCoreApplication::processEvents();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const Case& c : cases) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        const collections::InterestOptions& o = c.options;
        dialog.RadioGroup_BaslangicTarihi->setItemIndex(o.baslangicTarihi);
        dialog.RadioGroup_OranBelirleme->setItemIndex(o.oranBelirleme);
        dialog.RxSpinEdit_Oran->setValue(o.oran);
        dialog.CB_VadeliSatislar->setChecked(o.vadeliSatislar);
        dialog.CB_VadesizSatislar->setChecked(o.vadesizSatislar);
        dialog.CB_VadeKontrol->setChecked(o.vadeKontrol);
        const QDate today = QDate::currentDate();
        const QString handLines = handStatement(o, today, true);
        const QString handTotals = handStatement(o, today, false);

        // The rows the list must read, read by hand and nothing worked: the
        // sub-accounts, their running totals and collections grouped, the
        // goods' rates and the list's own statement of the unpaid lines the
        // options charge.
        QStringList rowsRead = {
            QStringLiteral("SELECT Eh.RECORD_NO, Eh.ORTAK, Ms.ADI, Ms.SOYADI, Ms.TELEFON, Ms.RECORD_ID FROM EKHESAP Eh"
                           " JOIN MUSTERI Ms ON Ms.RECORD_NO = Eh.MUSTERIRECORDNO WHERE Eh.RECORD_CODE + 0 <> 5"
                           " AND Eh.RECORD_CODE + 0 > 0 AND Ms.SUBE = :SUBE ORDER BY Ms.RECORD_ID, Eh.RECORD_NO"),
            QStringLiteral("SELECT EKHESAPRECORDNO, SUM(SATIS) FROM EKHESAPTOPLAM GROUP BY 1"),
            QStringLiteral("SELECT EKHESAPRECORDNO + 0, SUM(MEBLAG) FROM EKHESAPTAHSILAT GROUP BY 1")};
        if (o.vadeliSatislar || o.vadesizSatislar)
            rowsRead << QStringLiteral("SELECT RECORD_NO, VADEFARKIORANI FROM MAL")
                     << collections::subAccountInterestLinesSql(o);
        qint64 shown = 0, read = 0;
        Figures program, hand, handOther;
        bench::Steps steps;
        steps.add("on screen", [&] {
            auto* w = static_cast<collections::TForm_EkHesap_Vadeli_Listesi*>(collections::makeEkHesapVadeliListesi({}));
            w->show();
            QCoreApplication::processEvents();
            shown = qint64(w->rows().size());
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        steps.add("its read", [&] {
            collections::SubAccountInterestFilter f;
            f.sube = sube;
            f.options = dialog.options();
            f.rateValue = collections::subAccountTotalsRate(f.options);
            f.today = today;
            program = ofRows(collections::readSubAccountInterestTotals(reader, f));
        });
        steps.add("its rows read by hand, nothing worked", [&] {
            read = 0;
            for (const QString& sql : rowsRead) {
                qint64 n = 0;
                const QVariantMap values{{QStringLiteral("SUBE"), sube}};
                bench::statementMs(reader, sql, 0, sql.contains(QLatin1String(":SUBE")) ? values : QVariantMap(), &n);
                read += n;
            }
        });
        steps.add("by hand, sales and interest from the lines", [&] { hand = byHand(reader, handLines, sube); });
        steps.add("by hand, sales from the running totals", [&] { handOther = byHand(reader, handTotals, sube); });
        steps.run(runs);
        int differ = 0;
        for (const auto& [e, cents] : hand.interest)
            if (!program.interest.count(e) || program.interest.at(e) != cents)
                ++differ;
        const bool same = program.rows == hand.rows && shown == hand.rows && differ == 0 && program.satis == hand.satis
                          && program.faiz == hand.faiz && program.tahsilat == hand.tahsilat
                          && program.bakiye == hand.bakiye && handOther.faiz == hand.faiz
                          && handOther.rows == hand.rows;
        out << c.name << ": " << shown << " rows on screen, " << read << " rows read by hand\n";
        steps.report();
        out << "  interest " << money(program.faiz) << " (by hand " << money(hand.faiz) << "), sales "
            << money(program.satis) << ", collections " << money(program.tahsilat) << ", balance "
            << money(program.bakiye) << "; " << differ << " sub-accounts' interest differ: "
            << (same ? "the same figures" : "FIGURES DIFFER") << "\n";
        out.flush();
    }
    bench::reportLoad("at the end");
    return 0;
}
