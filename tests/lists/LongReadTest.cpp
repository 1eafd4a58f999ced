// A list whose read goes on and on: the program goes on meanwhile (its
// timers run, its windows repaint), a window says that the list is read and
// "Vazgeç" or Esc stops it, leaving the list as it was (its rows, the rest
// of them still to be read, its totals, title and filters) or, at the
// list's first opening, closing it; a termination signal ends the program
// all the same.  The read that does not end is the books' own system fields
// joined with themselves and counted: the engine stops it only when told.
#include "DataModuleFixture.h"
#include "ListTesting.h"

#include "lists/frame/ListWindow.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace lists;
using platform::ui::ReadProgress;

namespace longread_test {

// The books' fields by name; checked "Sonsuz", every field with every other
// three times over, counted: a read without end.
class FieldList : public ListWindow {
public:
    FieldList() : ListWindow("TForm_FieldList", "Alanlar", Lifecycle::OnDemand)
    {
        endless = addOption("Sonsuz", false, true);
        header = addHeaderBox("Okunan");
        ListGrid& g = addGrid({{.field = "ADI", .title = "Adı", .width = 200}});
        g.sortable = {{"ADI", {"ADI"}}};
        count = addTotal(g, "Adet :", "", TotalFormat::Count);
    }
    void fillHeader() override { header->setText(endless->isChecked() ? "hepsi" : "alanlar"); }
    void buildStatements() override
    {
        if (endless->isChecked()) {
            ListStatement s("Select Cast(Count(*) As VarChar(20)) As ADI\n"
                            "From RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D");
            s.orderBy({{"ADI"}});
            grid().statement = s;
            return;
        }
        ListStatement s("Select Trim(RDB$FIELD_NAME) As ADI\nFrom RDB$FIELDS");
        s.orderBy({{"ADI"}});
        grid().statement = s;
    }
    QString buildTitle() override { return endless->isChecked() ? "Her alan" : "Alanlar"; }

    QCheckBox* endless = nullptr;
    QLineEdit* header = nullptr;
    QLineEdit* count = nullptr;
};

class LongRead : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The window comes at the read's first statement, not after a second.
        ReadProgress::setShowAfter(0);
    }
    void TearDown() override
    {
        ReadProgress::setShownWatcher({});
        ReadProgress::setShowAfter(1000);
        DataModuleTest::TearDown();
    }
};

TEST_F(LongRead, EscOnTheWindowOfAReadThatDoesNotEndLeavesTheListAsItWasWhileTheProgramWentOn)
{
    auto* w = new FieldList;
    w->show();
    ListGrid& g = w->grid();
    const int fields = db.scalar("Select Count(*) From RDB$FIELDS").toInt();
    ASSERT_GT(fields, g.model->pageSize());   // more rows than the first page: the grid reads on later
    ASSERT_EQ(g.model->rowCount(), g.model->pageSize());
    const QStringList firstPage = [&] {
        QStringList names;
        for (int row = 0; row < g.model->rowCount(); ++row)
            names << g.model->value(row, "ADI").toString();
        return names;
    }();
    g.grid->setCurrentRow(5);
    EXPECT_EQ(w->count->text(), formatTotal(TotalFormat::Count, fields));
    EXPECT_EQ(w->title(), "Alanlar");

    // The program's timers run while the list is read; once the window
    // has come and the timer has run a few times, the user presses Esc.
    int ticks = 0;
    QPointer<QDialog> shown;
    QString text;
    ReadProgress::setShownWatcher([&](QDialog* d) {
        shown = d;
        text = d->findChild<QLabel*>()->text();
    });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (shown && ticks >= 3)
            QTest::keyClick(shown, Qt::Key_Escape);
    });
    ticker.start(1);
    QTest::mouseClick(w->endless, Qt::LeftButton);
    ticker.stop();

    EXPECT_GE(ticks, 3);
    EXPECT_EQ(text, "Liste okunuyor...\nVazgeçerseniz liste olduğu gibi kalır.");
    EXPECT_TRUE(shown.isNull());   // gone with the read
    EXPECT_TRUE(answerOk.messages().empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->endless->isChecked());
    EXPECT_EQ(w->header->text(), "alanlar");
    EXPECT_EQ(w->title(), "Alanlar");
    EXPECT_EQ(w->count->text(), formatTotal(TotalFormat::Count, fields));
    EXPECT_EQ(g.grid->currentRow(), 5);
    ASSERT_EQ(g.model->rowCount(), g.model->pageSize());
    for (int row = 0; row < g.model->rowCount(); ++row)
        EXPECT_EQ(g.model->value(row, "ADI").toString(), firstPage[row]) << row;
    // The rest of the rows still come from the list's own cursor.
    EXPECT_EQ(listtesting::textColumn(g, "ADI").size(), fields);

    // Nothing of the stop is left over: the list reads again.
    w->FormShow();
    EXPECT_EQ(w->count->text(), formatTotal(TotalFormat::Count, fields));
    EXPECT_EQ(listtesting::textColumn(g, "ADI").size(), fields);
    w->close();
}

TEST_F(LongRead, VazgecAtTheFirstOpeningClosesTheList)
{
    QPointer<FieldList> w = new FieldList;
    w->endless->setChecked(true);
    QString text;
    ReadProgress::setShownWatcher([&](QDialog* d) {
        text = d->findChild<QLabel*>()->text();
        QTimer::singleShot(0, d, [d] {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == "Vazgeç")
                    QTest::mouseClick(b, Qt::LeftButton);
        });
    });
    w->show();
    EXPECT_EQ(text, "Liste okunuyor...\nVazgeçerseniz liste açılmaz.");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }));
    EXPECT_TRUE(answerOk.messages().empty());
}

// Told to end (SIGTERM at logout) while a list reads without end: the read
// is stopped, and only then does the program's exit run and the program
// end.  In a child process: the signal's handling stays there.
TEST_F(LongRead, ATerminationSignalStopsTheReadBeforeTheProgramEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(60);   // a read that goes on fails the test instead of hanging it
            platform::os::TerminationSignals termination;
            termination.install();
            auto* w = new FieldList;
            w->show();
            bool exited = false;
            bool readingAtExit = true;
            QObject::connect(&termination, &platform::os::TerminationSignals::terminationRequested, w, [&] {
                platform::ui::endAsExit([&] {
                    exited = true;
                    readingAtExit = ReadProgress::anyRunning();
                    w->close();
                });
            });
            ReadProgress::setShownWatcher([](QDialog*) { ::raise(SIGTERM); });
            QTest::mouseClick(w->endless, Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return exited; }, 30000);
            std::exit(exited && !readingAtExit && !w->isVisible() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace longread_test
