// A list whose read goes on and on: the program goes on meanwhile (its
// timers run, its windows repaint), a window says that the list is read and
// "Vazgeç" or Esc stops it, leaving the list as it was (its rows, the rest
// of them still to be read, its totals, title and filters) or, at the
// list's first opening, closing it; a termination signal ends the program
// all the same.  The read that does not end is the books' own system fields
// joined with themselves and counted: the engine stops it only when told.
#include "DataModuleFixture.h"
#include "ListTesting.h"
#include "OpenerWindows.h"
#include "TestSupport.h"

#include "lists/frame/ListWindow.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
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
        m_showAfter = ReadProgress::showAfter();
        ReadProgress::setShowAfter(0);
    }
    void TearDown() override
    {
        ReadProgress::setShownWatcher({});
        ReadProgress::setShowAfter(m_showAfter);
        DataModuleTest::TearDown();
    }

private:
    int m_showAfter = 0;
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

// What a list window shows: its title, every grid's rows on hand, every
// box and date.
QStringList shownState(ListWindow* w)
{
    QStringList state{w->title()};
    for (platform::ui::DataGrid* grid : w->findChildren<platform::ui::DataGrid*>())
        if (auto* model = qobject_cast<platform::ui::QueryModel*>(grid->model()))
            for (const std::vector<QVariant>& row : model->rows())
                for (const QVariant& v : row)
                    state << v.toString();
    for (QLineEdit* box : w->findChildren<QLineEdit*>())
        state << box->text();
    for (QDateEdit* date : w->findChildren<QDateEdit*>())
        state << date->date().toString(Qt::ISODate);
    for (QPushButton* b : w->findChildren<QPushButton*>())
        state << b->text() + (b->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    return state;
}

QPushButton* button(QWidget* w, const QString& text)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// A date typed as the user types it: the box entered with Tab (the whole
// date selected), the digits, Enter.
void typeDate(QDateEdit* edit, const QDate& date)
{
    edit->setFocus(Qt::TabFocusReason);
    testsupport::typeText(edit, date.toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(edit, Qt::Key_Return);
}

// The lists and reports that read for a second or more on the books of
// many years (docs/speed.md), on small books of their own: each read's
// window takes Esc, and the read stops; at a first opening the window
// closes, a read asked for later leaves the window as it was.
class SlowLists : public openerwindows::EveryWindowTest {
protected:
    void SetUp() override
    {
        EveryWindowTest::SetUp();
        m_showAfter = ReadProgress::showAfter();
        ReadProgress::setShowAfter(0);
    }
    void TearDown() override
    {
        ReadProgress::setShownWatcher({});
        ReadProgress::setShowAfter(m_showAfter);
        EveryWindowTest::TearDown();
    }
    // From now on the user presses Esc in each read's window as it comes.
    void escOnEachRead()
    {
        m_shown = 0;
        ReadProgress::setShownWatcher([this](QDialog* d) {
            ++m_shown;
            QTimer::singleShot(0, d, [d] { QTest::keyClick(d, Qt::Key_Escape); });
        });
    }
    // Nothing is told of a stop (the district file's window only asks, at
    // its opening, for the dealer these books lack).
    void expectNothingTold()
    {
        for (const platform::ui::Message& m : answerOk.messages())
            if (!m.text.startsWith(QStringLiteral("Bayi Tanımı yapılmamış")))
                ADD_FAILURE() << m.text.toStdString();
    }
    static void closeWindow(QPointer<ListWindow>& w)
    {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    }
    int m_shown = 0;

private:
    int m_showAfter = 0;
};

TEST_F(SlowLists, EachStopsOnEscAtItsFirstOpeningOrLeavesTheListAsItWas)
{
    enum class Way { FirstOpening, EveryDate, Listele };
    struct Case {
        shell::OpenerId id;
        Way way;
        std::optional<QVariantList> args = std::nullopt;
    };
    const int musteri = customer();
    const int ek = ekHesap(musteri);
    const int mal = goods({.adi = QStringLiteral("ZEHİR")});
    for (const QDate& day : {QDate(2020, 3, 4), QDate::currentDate()})
        books::saleLine(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek}, {"MALRECORDNO", mal},
                             {"ISLEMTARIHI", day}, {"VADETARIHI", day.addMonths(2)}, {"ADET", 2.0}, {"FIYAT", 50.0},
                             {"TOPLAM", 100.0}, {"ESKIFIYAT", 50.0}, {"ILKSATISFIYATI", 50.0}});
    using shell::OpenerId;
    const Case cases[] = {
        {OpenerId::Action_SatisTahsilatAnalizi, Way::FirstOpening},
        {OpenerId::N5MalAlSatListesi1Click, Way::FirstOpening},
        {OpenerId::Action_EkHesapVadeliListe, Way::FirstOpening},
        {OpenerId::ShowMalSatisListeleri, Way::FirstOpening, QVariantList{mal, 0, QDate(2000, 1, 1), QDate::currentDate()}},
        {OpenerId::ShowCariIslemDokumu, Way::FirstOpening, QVariantList{1}},
        {OpenerId::Action_GunlukMalSatisToplamlari, Way::EveryDate},
        {OpenerId::Action_VadeliSatislar, Way::EveryDate},
        {OpenerId::N2MalSatKarAnalizi1Click, Way::Listele},
        {OpenerId::N3MteriSatKarAnalizi1Click, Way::Listele},
        {OpenerId::TarihSatKarAnalizi1Click, Way::Listele},
        {OpenerId::SatisListesiGnder1Click, Way::Listele},
    };
    for (const Case& c : cases) {
        const shell::OpenerRow& row = shell::openerRow(c.id);
        SCOPED_TRACE(row.name.toStdString());
        ReadProgress::setShownWatcher({});
        if (c.way == Way::FirstOpening)
            escOnEachRead();
        QPointer<ListWindow> w = qobject_cast<ListWindow*>(openerwindows::makeRowWindow(row, musteri, ek, c.args));
        ASSERT_TRUE(w);
        w->show();
        if (c.way == Way::FirstOpening) {
            EXPECT_GE(m_shown, 1);
            EXPECT_TRUE(QTest::qWaitFor([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return w.isNull();
            }));
            delete w.data();
            continue;
        }
        const QList<QDateEdit*> dates = w->findChildren<QDateEdit*>();
        ASSERT_GE(dates.size(), 2);
        if (c.way == Way::Listele) {
            // The period typed, listed once to the end.
            typeDate(dates[0], QDate(2020, 1, 1));
            typeDate(dates[1], QDate::currentDate());
            ASSERT_NE(button(w, "Listele"), nullptr);
            QTest::mouseClick(button(w, "Listele"), Qt::LeftButton);
        }
        const QStringList before = shownState(w);
        // A period back to 2000, stopped as it is read.
        escOnEachRead();
        typeDate(dates[0], QDate(2000, 1, 1));
        if (c.way == Way::Listele)
            QTest::mouseClick(button(w, "Listele"), Qt::LeftButton);
        EXPECT_GE(m_shown, 1);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(shownState(w), before);
        closeWindow(w);
    }
    expectNothingTold();
}

// A window's own step (a first "Listele", the next month or year) whose
// read the user stops leaves the window as it was, and so does the next
// load (an activation's): it reads what the window shows, not the step.
TEST_F(SlowLists, AStoppedStepLeavesTheNextLoadOnWhatTheWindowShows)
{
    struct Case {
        shell::OpenerId id;
        QString button;
    };
    using shell::OpenerId;
    const Case cases[] = {
        {OpenerId::N2MalSatKarAnalizi1Click, "Listele"},
        {OpenerId::TarihSatKarAnalizi1Click, "Listele"},
        {OpenerId::SatisListesiGnder1Click, "Listele"},
        {OpenerId::Act_Recete_listesi, "Listele"},
        {OpenerId::N3FaturaToplamlar1Click, "Listele"},
        {OpenerId::ShowAyGunOdemeDokumu, ">"},
        {OpenerId::ShowYillikOdemelerDokumu, ">"},
        {OpenerId::ShowYillikOdemelerDokumu, "<"},
    };
    for (const Case& c : cases) {
        const shell::OpenerRow& row = shell::openerRow(c.id);
        SCOPED_TRACE((row.name + " " + c.button).toStdString());
        ReadProgress::setShownWatcher({});
        QPointer<ListWindow> w = qobject_cast<ListWindow*>(openerwindows::makeRowWindow(row, 0, 0));
        ASSERT_TRUE(w);
        w->show();
        const QStringList before = shownState(w);
        ASSERT_NE(button(w, c.button), nullptr);
        escOnEachRead();
        QTest::mouseClick(button(w, c.button), Qt::LeftButton);
        EXPECT_GE(m_shown, 1);
        EXPECT_EQ(shownState(w), before);
        ReadProgress::setShownWatcher({});
        w->FormShow();
        EXPECT_EQ(shownState(w), before);
        closeWindow(w);
    }
    expectNothingTold();
}

// "Dosya Hazırla" reads the period's rows before it asks where to write
// them: stopped, it asks nothing and writes nothing.
TEST_F(SlowLists, TheDistrictFileStoppedAsItIsReadAsksForNoFile)
{
    QPointer<ListWindow> w =
        qobject_cast<ListWindow*>(openerwindows::makeRowWindow(shell::openerRow(shell::OpenerId::SatisListesiGnder1Click), 0, 0));
    ASSERT_TRUE(w);
    w->show();
    const QStringList before = shownState(w);
    const size_t told = answerOk.messages().size();   // the dealer not set up yet
    escOnEachRead();
    bool asked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            QApplication::activeModalWidget()->close();
        }
    });
    watch.start(1);
    QTest::mouseClick(button(w, "Dosya Hazırla"), Qt::LeftButton);
    QCoreApplication::processEvents();
    watch.stop();
    EXPECT_GE(m_shown, 1);
    EXPECT_FALSE(asked);
    EXPECT_EQ(shownState(w), before);
    EXPECT_EQ(answerOk.messages().size(), told);
    w->close();
}

}  // namespace longread_test
