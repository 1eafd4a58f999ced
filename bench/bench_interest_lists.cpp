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
// (half a cent to the even cent) and summed per sub-account.  salesFromLines:
// the sales summed from every live line in the same pass; otherwise from
// the running totals, and only the charged lines read.
QString handStatement(const collections::InterestOptions& o, const QDate& today, bool salesFromLines)
{
    const QString rate = o.oranBelirleme == 1 && o.oran > 0 ? QString::number(o.oran, 'g', 17)
                                                             : QStringLiteral("M.VADEFARKIORANI");
    const QString amount =
        QStringLiteral("(SK.TOPLAM - SK.TAHSILATTOPLAMI) * (%1) * %2 / 30 / 100").arg(daysSql(o, today), rate);
    const QString cents = data::sql::centsInStatement(amount);
    QString lines;
    if (salesFromLines)
        lines = QStringLiteral("(SELECT SK.EKHESAPRECORDNO AS E, SUM(SK.TOPLAM_KURUS) AS SATIS,"
                               " SUM(IIF(%1, %2, 0)) AS FAIZ FROM SATISKALEM SK"
                               " JOIN MAL M ON M.RECORD_NO + 0 = SK.MALRECORDNO + 0"
                               " WHERE SK.RECORD_CODE + 0 > 0 GROUP BY 1) L")
                    .arg(chargedSql(o), cents);
    else
        lines = QStringLiteral("(SELECT SK.EKHESAPRECORDNO AS E, SUM(%1) AS FAIZ FROM SATISKALEM SK"
                               " JOIN MAL M ON M.RECORD_NO + 0 = SK.MALRECORDNO + 0 WHERE %2 GROUP BY 1) L")
                    .arg(cents, chargedSql(o));
    const QString sales = salesFromLines ? QStringLiteral("COALESCE(L.SATIS, 0) / 100e0")
                                         : QStringLiteral("COALESCE((SELECT SUM(T.SATIS) FROM EKHESAPTOPLAM T"
                                                          " WHERE T.EKHESAPRECORDNO = Eh.RECORD_NO), 0)");
    return QStringLiteral(
               "SELECT X.*, X.SATIS + X.FAIZ AS TOPLAM, X.SATIS + X.FAIZ - X.TAHSILAT AS BAKIYE FROM ("
               "SELECT Eh.RECORD_NO, Ms.RECORD_ID, Ms.ADI || ' ' || Ms.SOYADI AS ADI, Eh.ORTAK, Ms.TELEFON,"
               " %1 AS SATIS, COALESCE(L.FAIZ, 0) / 100e0 AS FAIZ,"
               " COALESCE((SELECT SUM(C.MEBLAG) FROM EKHESAPTAHSILAT C WHERE C.EKHESAPRECORDNO = Eh.RECORD_NO), 0)"
               " AS TAHSILAT FROM EKHESAP Eh JOIN MUSTERI Ms ON Ms.RECORD_NO = Eh.MUSTERIRECORDNO"
               " LEFT JOIN %2 ON L.E = Eh.RECORD_NO + 0"
               " WHERE Eh.RECORD_CODE <> 5 AND Eh.RECORD_CODE > 0 AND Ms.SUBE = :SUBE) X"
               " WHERE ABS(X.SATIS + X.FAIZ - X.TAHSILAT) > 0.015 ORDER BY X.RECORD_ID, X.RECORD_NO")
        .arg(sales, lines);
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

        std::vector<double> window, read, lines, totals;
        qint64 shown = 0;
        Figures program, hand, handOther;
        for (int run = 0; run < runs; ++run) {
            window.push_back(bench::times(1, [&](int) {
                                 auto* w = static_cast<collections::TForm_EkHesap_Vadeli_Listesi*>(
                                     collections::makeEkHesapVadeliListesi({}));
                                 w->show();
                                 QCoreApplication::processEvents();
                                 shown = qint64(w->rows().size());
                                 w->close();
                                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                             }).front());
            read.push_back(bench::times(1, [&](int) {
                               collections::SubAccountInterestFilter f;
                               f.sube = sube;
                               f.options = dialog.options();
                               f.rateValue = collections::subAccountTotalsRate(f.options);
                               f.today = today;
                               program = ofRows(collections::readSubAccountInterestTotals(reader, f));
                           }).front());
            lines.push_back(bench::times(1, [&](int) { hand = byHand(reader, handLines, sube); }).front());
            totals.push_back(bench::times(1, [&](int) { handOther = byHand(reader, handTotals, sube); }).front());
        }
        int differ = 0;
        for (const auto& [e, cents] : hand.interest)
            if (!program.interest.count(e) || program.interest.at(e) != cents)
                ++differ;
        const bool same = program.rows == hand.rows && shown == hand.rows && differ == 0 && program.satis == hand.satis
                          && program.faiz == hand.faiz && program.tahsilat == hand.tahsilat
                          && program.bakiye == hand.bakiye && handOther.faiz == hand.faiz
                          && handOther.rows == hand.rows;
        out << c.name << ":\n"
            << "  on screen " << bench::medianAndWorst(window) << ", " << shown << " rows; its read "
            << bench::medianAndWorst(read) << "\n"
            << "  by hand, sales and interest from the lines " << bench::medianAndWorst(lines) << ", " << hand.rows
            << " rows; sales from the running totals, the charged lines only " << bench::medianAndWorst(totals) << "\n"
            << "  interest " << money(program.faiz) << " (by hand " << money(hand.faiz) << "), sales "
            << money(program.satis) << ", collections " << money(program.tahsilat) << ", balance "
            << money(program.bakiye) << "; " << differ << " sub-accounts' interest differ: "
            << (same ? "the same figures" : "FIGURES DIFFER") << "\n";
        out.flush();
    }
    bench::reportLoad("at the end");
    return 0;
}
