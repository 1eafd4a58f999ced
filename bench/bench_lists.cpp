// How long the customer list takes to be on screen over the benchmark books
// (bench_procedures makes them): the window made and loaded, both tabs'
// first pages and the balance totals; then a title click and a "Listele";
// then the sub-account and agent lists, the sub-accounts with no agent and
// the group totals with a title click; then the sold-goods list of the sub-account with the most sale lines.
//   bench_lists [DATABASE]   (default /tmp/zelp-bench/ZELPDATA.GDB)
// Run by hand; never part of the tests.  The working folder is a temporary
// one with a ZELP.INI naming the database and an empty branch, as the
// benchmark books have.
#include "data/Unit_ZELPData.h"
#include "lists/Unit_EkHesap_Kmsync_Listesi.h"
#include "lists/Unit_EkHesap_Listesi.h"
#include "lists/Unit_Grup_Toplamlar.h"
#include "lists/Unit_Komisyoncu_Listesi.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "platform/os/FirebirdRoot.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");

    QTemporaryDir working, program;
    QFile ini(working.filePath(QStringLiteral("ZELP.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[Z.E.L.P.]\r\nSube=\r\n[Database]\r\nName=" + path.toUtf8() + "\r\n");
    ini.close();
    QDir::setCurrent(working.path());

    data::TZELPData dm(data::SettingsFolders{working.path(), program.path()});
    if (!dm.DataModuleCreate()) {
        out << "start failed: " << dm.StartupFailure().text << "\n";
        return 1;
    }
    data::ZELPData = &dm;

    // The statements alone.
    auto time = [&](const char* what, const QString& sql, bool all) {
        QElapsedTimer t;
        t.start();
        platform::db::Query q(dm.ReadTransaction(), sql);
        q.exec();
        int rows = q.eof() ? 0 : 1;
        while (all && q.next())
            ++rows;
        out << what << ": " << t.elapsed() << " ms, " << rows << " rows\n";
        out.flush();
    };
    time("MUSTERILISTE, every row", "Select * From MUSTERILISTE(NULL, NULL, NULL, '')", true);
    time("balance list with its totals, first row",
         "Select L_.*, Sum(L_.TOPBAKIYE) Over () As S From (Select * From MUSTERILISTE(NULL, NULL, NULL, '')"
         " Where NO_ > 0) L_ Order By ADI_ ASC", false);
    time("general list, first row",
         "Select MUSTERI.*, ADI || ' ' || SOYADI As F_1 From MUSTERI Where RECORD_CODE > 0 And RECORD_NO > 0"
         " And SUBE = '' Order By ADI ASC, SOYADI ASC", false);

    for (int run = 1; run <= 3; ++run) {
        QElapsedTimer t;
        t.start();
        auto* w = static_cast<lists::TForm_Musteri_Listesi*>(lists::makeMusteriListesi({}));
        w->show();
        QCoreApplication::processEvents();
        const qint64 shown = t.elapsed();
        t.restart();
        w->titleClicked(w->bakiye(), w->bakiye().grid->columnOf(QStringLiteral("NO_")));
        const qint64 sorted = t.elapsed();
        t.restart();
        w->Listele();
        const qint64 listed = t.elapsed();
        out << "run " << run << ": on screen " << shown << " ms (" << w->bakiye().model->rowCount()
            << " balance rows read, Bakiye " << w->Edit_Bakiye->text() << "), title click " << sorted
            << " ms, Listele " << listed << " ms\n";
        out.flush();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The sub-account and agent lists and the group totals: on screen, then a
    // title click.
    auto timeWindow = [&](const char* what, QWidget* (*make)(const QVariantList&), const char* sortField) {
        for (int run = 1; run <= 3; ++run) {
            QElapsedTimer t;
            t.start();
            auto* w = static_cast<lists::ListWindow*>(make({}));
            w->show();
            QCoreApplication::processEvents();
            const qint64 shown = t.elapsed();
            lists::ListGrid& g = w->activeGrid();
            t.restart();
            if (sortField)
                w->titleClicked(g, g.grid->columnOf(QString::fromLatin1(sortField)));
            const qint64 sorted = t.elapsed();
            out << what << " run " << run << ": on screen " << shown << " ms (" << g.model->rowCount()
                << " rows read), title click " << sorted << " ms\n";
            out.flush();
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    timeWindow("EkHesap Listesi", &lists::makeEkHesapListesi, "MS_NO");
    timeWindow("Komisyoncu Listesi", &lists::makeKomisyoncuListesi, "ADI_");
    timeWindow("Komisyoncu EkHesap Listesi, Kendisi Ödüyor", &lists::makeEkHesapKmsyncListesi, "F_1");
    timeWindow("Müşteri Grup Toplamları", &lists::makeMusteriGrupToplamlar, nullptr);
    timeWindow("Ek Hesap Grup Toplamları", &lists::makeEkHesapGrupToplamlar, nullptr);
    timeWindow("Komisyoncu Grup Toplamları", &lists::makeKomisyoncuGrupToplamlar, nullptr);

    // The sold-goods list of the sub-account with the most sale lines.
    int ekHesap = 0, lines = 0;
    {
        platform::db::Query q(dm.ReadTransaction(),
                              "Select First 1 EKHESAPRECORDNO, Count(*) As N From SATISKALEM"
                              " Group By EKHESAPRECORDNO Order By 2 Desc");
        q.exec();
        if (!q.eof()) {
            ekHesap = q.asInt(QStringLiteral("EKHESAPRECORDNO"));
            lines = q.asInt(QStringLiteral("N"));
        }
    }
    for (int run = 1; run <= 3 && ekHesap > 0; ++run) {
        QElapsedTimer t;
        t.start();
        QWidget* w = lists::makeSatilanMallarListesi({ekHesap});
        w->show();
        QCoreApplication::processEvents();
        out << "sold goods of sub-account " << ekHesap << " (" << lines << " lines): on screen " << t.elapsed()
            << " ms\n";
        out.flush();
        w->close();
    }
    delete lists::Form_SatilanMallarListesi.data();
    data::ZELPData = nullptr;
    return 0;
}
