#pragma once
// The fixture of the detail-window tests: the main window with the detail
// factories; the books are made with the builders of Books.h.
#include "Books.h"
#include "DataModuleFixture.h"

#include "details/DetailsWindows.h"
#include "documents/ui/MusteriSearch.h"
#include "records/RecordsWindows.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

namespace detailtest {

using namespace books;

// The first day of the month `months` away from the current one.
inline QDate monthStart(int months)
{
    const QDate t = QDate::currentDate();
    return QDate(t.year(), t.month(), 1).addMonths(months);
}

// "year month amounts..." per row of a month grid.
inline QStringList monthRows(const platform::ui::DataGrid* grid);

// A detail window test: the main window with the detail factories, the
// opener calls seen, one window at a time.
class DetailTest : public testsupport::DataModuleTest {
protected:
    void TearDown() override
    {
        shell::setOpenerWatcher({});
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
        shell::setOpenerWatcher([this](shell::OpenerId id, const QVariantList& args) {
            calls.push_back({id, args});
        });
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
    std::vector<Call> calls;
    QPointer<QWidget> window;
    std::unique_ptr<shell::TMainForm> form;
};

}  // namespace detailtest

#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"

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
