/*
 * Builds test rows by laying a test's values over fixed column defaults and inserting the result,
 * and gives the test base that opens a window on those rows. The row builders go through insertRow
 * and hand back what db.insert returns, which tests use to link one row to another.
 * DetailTest::show makes the main form if there is none, installs the watcher that fills calls,
 * then makes and shows the window. Rows a window is to display are therefore inserted before show,
 * and TearDown takes the pieces apart in a set order.
 */
#pragma once
// Rows of the detail-window fixtures: each kind of row with the columns the
// schema requires filled with neutral values, the test giving only what it
// is about.
#include "DataModuleFixture.h"

#include <QDate>

#include <map>
#include <ostream>


namespace detailtest {

using Values = std::map<QString, QVariant>;

// Inserts a row of `table`: the defaults of its kind overridden by `values`.
inline int insertRow(testsupport::TestDatabase& db, const QString& table, const Values& defaults,
                     const Values& values)
{
    // The test's values win over the defaults and may add columns the defaults lack. saleLine with
    // TOPLAM 150 thus writes 150 and keeps ADET at 1.
    Values all = defaults;
    for (const auto& [k, v] : values)
        all[k] = v;
    // Names and placeholders come from one walk over the sorted map, so they line up. The keys go
    // into the SQL as text and must be column names; the values are handed over apart.
    QStringList cols, params;
    for (const auto& [k, v] : all) {
        cols << k;
        params << QLatin1Char(':') + k;
    }
    return db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), params.join(u',')),
                     all);
}

inline int saleLine(testsupport::TestDatabase& db, const Values& v)
{
    // Built once and shared between calls, so insertRow works on a copy. The date is fixed and
    // does not follow today's.
    static const Values d = {
        {"RECORD_CODE", 1}, {"SATISFISRECORDNO", 0}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0},
        {"KOMISYONCURECORDNO", 0}, {"MALRECORDNO", 0}, {"DEPORECORDNO", 1}, {"ISLEMTARIHI", QDate(2026, 1, 5)},
        {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"TOPLAM", 0.0},
        {"ESKIFIYAT", 0.0}, {"ILKSATISFIYATI", 0.0}, {"IADEMIKTARI", 0.0}, {"FATURALANMISMALMIKTARI", 0.0},
        {"VADEFARKITOPLAMI", 0.0}, {"TAHSILATTOPLAMI", 0.0}, {"SARZNUMARASI", "."}, {"ZARARLI", "."},
        {"PESIN", 0}, {"DEVIRKODU", 0}};
    return insertRow(db, "SATISKALEM", d, v);
}

inline int collection(testsupport::TestDatabase& db, const Values& v)
{
    static const Values d = {{"RECORD_CODE", 3}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0},
                             {"KOMISYONCURECORDNO", 0}, {"FISTARIHI", QDate(2026, 1, 5)},
                             {"INSERTDATE", QDate(2026, 1, 5)}, {"MEBLAG", 0.0}, {"ISKONTO", 0.0},
                             {"TAHSILATTURU", 1}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}};
    return insertRow(db, "EKHESAPTAHSILAT", d, v);
}

inline int agentCollection(testsupport::TestDatabase& db, const Values& v)
{
    static const Values d = {{"RECORD_CODE", 3}, {"KOMISYONCURECORDNO", 0}, {"FISTARIHI", QDate(2026, 1, 5)},
                             {"INSERTDATE", QDate(2026, 1, 5)}, {"MEBLAG", 0.0}, {"ISKONTO", 0.0},
                             {"TAHSILATTURU", 1}, {"SUBE", "MERKEZ"}, {"USERADI", "TEST"},
                             {"SEZONSONUMEBLAG", 0.0}};
    return insertRow(db, "KOMISYONCUTAHSILAT", d, v);
}

}  // namespace detailtest

#include "details/DetailsWindows.h"
#include "documents/ui/MusteriSearch.h"
#include "records/RecordsWindows.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

namespace detailtest {

inline int customer(testsupport::TestDatabase& db, int recordId, const QString& adi, const QString& soyadi)
{
    // The code is the number padded to eight digits: 501 becomes 00000501.
    return insertRow(db, "MUSTERI",
                     {{"RECORD_CODE", 1}, {"SUBE", "MERKEZ"}, {"UNVAN", ""}, {"GRUP1", ""}, {"ADRES", ""},
                      {"SEHIR", ""}, {"RISK", 0}, {"OZEL", 0}},
                     {{"RECORD_ID", recordId}, {"ID", QString::number(recordId).rightJustified(8, u'0')},
                      {"ADI", adi}, {"SOYADI", soyadi}});
}

inline int agent(testsupport::TestDatabase& db, int recordId, const QString& adi, const QString& soyadi)
{
    return insertRow(db, "KOMISYONCU",
                     {{"RECORD_CODE", 1}, {"HALNO", 1}, {"SIRKETADI", ""}, {"GRUP", ""}, {"ADRES", ""},
                      {"SEHIR", ""}, {"SATISDURDUR", 0}},
                     {{"RECORD_ID", recordId}, {"ID", QString::number(recordId).rightJustified(8, u'0')},
                      {"ADI", adi}, {"SOYADI", soyadi}});
}

inline int subAccount(testsupport::TestDatabase& db, const Values& v)
{
    // The owner numbers are 0 unless given, so a test that wants the sub-account under a customer
    // or an agent has to pass theirs.
    return insertRow(db, "EKHESAP",
                     {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", 0}, {"KOMISYONCURECORDNO", 0},
                      {"DANISMANRECORDNO", 0}, {"ORTAK", ""}, {"GRUP1", "DOMATES"}, {"GRUP2", "2026"},
                      {"SATISFIYATSEVIYESI", 1}, {"BORCDEGERLENDIRMETIPI", 1}},
                     v);
}

inline int saleSlip(testsupport::TestDatabase& db, const Values& v)
{
    return insertRow(db, "SATISFIS",
                     {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", 0}, {"EKHESAPRECORDNO", 0}, {"KOMISYONCURECORDNO", 0},
                      {"FISTARIHI", QDate(2026, 1, 5)}, {"INSERTDATE", QDate(2026, 1, 5)}, {"USERADI", "TEST"}},
                     v);
}

inline int returnLine(testsupport::TestDatabase& db, const Values& v)
{
    return insertRow(db, "IADEKALEM",
                     {{"RECORD_CODE", 1}, {"IADEFISRECORDNO", 0}, {"SATISKALEMRECORDNO", 0}, {"MUSTERIRECORDNO", 0},
                      {"EKHESAPRECORDNO", 0}, {"MALRECORDNO", 0}, {"DEPORECORDNO", 1},
                      {"ISLEMTARIHI", QDate(2026, 1, 5)}, {"ADET", 1.0}, {"FIYAT", 0.0}, {"TUTAR", 0.0},
                      {"SUBE", "MERKEZ"}, {"USERADI", "TEST"}, {"DEVIRKODU", 0}},
                     v);
}

// The first day of the month `months` away from the current one.
inline QDate monthStart(int months)
{
    // Counting from day 1 keeps addMonths from shortening a date, as it would from 31 March to
    // February. The year follows: from January, -3 is October of the year before.
    const QDate t = QDate::currentDate();
    return QDate(t.year(), t.month(), 1).addMonths(months);
}

// "year month amounts..." per row of a month grid.
inline QStringList monthRows(const platform::ui::DataGrid* grid);

// A detail window test: the main window with the detail factories, the
// opener calls seen, one window at a time.
class DetailTest : public testsupport::DataModuleTest {
protected:
    // The order matters. The watcher goes first, as it writes to this object; the window goes
    // before the main form; deferred deletes run while the form still exists; MainForm is cleared
    // before the form is destroyed, so it does not dangle; the base part comes last.
    void TearDown() override
    {
        documents::setOpenerWatcher({});
        // Null if the window has already been freed, and deleting null does nothing.
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        form.reset();
        shell::clearWindowReferences();
        DataModuleTest::TearDown();
    }

    void makeMainForm()
    {
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = form.get();
        records::registerRecordWindows();
        details::registerDetailWindows();
    }

    // Made as the opener makes it, then shown; the opener calls it makes
    // are recorded (and then run: the lists not built yet say so).
    template <class W>
    W* show(QWidget* (*factory)(const QVariantList&), int recordNo)
    {
        if (!form)
            makeMainForm();
        // The lambda holds this, which is why TearDown has to replace it.
        documents::setOpenerWatcher([this](shell::OpenerId id, const QVariantList& args) {
            calls.push_back({id, args});
        });
        // The cast is not checked at run time: W must be the class that factory makes.
        auto* w = static_cast<W*>(factory({recordNo}));
        window = w;
        w->show();
        return w;
    }

    static void doubleClick(QWidget* box) { QTest::mouseDClick(box, Qt::LeftButton); }

    struct Call {
        shell::OpenerId id;
        QVariantList args;
    };
    // Grows with each opener call seen; a test clears it before the click it wants to count.
    std::vector<Call> calls;
    QPointer<QWidget> window;
    std::unique_ptr<shell::TMainForm> form;
};

}  // namespace detailtest

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"

// Cells are joined by one space in column order, so an empty cell between two others leaves two
// spaces in a row. Tests compare the whole text.
inline QStringList detailtest::monthRows(const platform::ui::DataGrid* grid)
{
    QStringList out;
    for (const auto& row : grid->queryModel()->rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        out << cells.join(u' ');
    }
    return out;
}
