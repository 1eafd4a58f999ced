/*
 * Drives widgets with key and mouse events, gives a test its own copy of the template database,
 * and sets up files, environment values, small disks and child programs. The database helpers
 * share one connection, opened on first use, and commit a transaction of their own; statements for
 * the owner go through a separate connection that lasts one call. Cleanup rests on destructor
 * order: the connection or the mount goes before the temporary folder that holds it. The widget
 * helpers need a living QApplication.
 */
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include <csignal>
#include <sys/mount.h>

namespace testsupport {

QString templateDatabase()
{
    const QString fromEnv = qEnvironmentVariable("ZELP_TEMPLATE_DB");
    return fromEnv.isEmpty() ? QStringLiteral(ZELP_TEMPLATE_DB_DEFAULT) : fromEnv;
}

QString sourceDir() { return QStringLiteral(ZELP_SOURCE_DIR); }

void typeText(QWidget* widget, const QString& text)
{
    // The key code comes from the capital, as Qt numbers its letter keys, while the event's text
    // keeps the case: "a" is sent as Key_A with the text "a".
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void typeOver(QWidget* box, const QString& keys)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, keys);
}

void typeDate(QWidget* box, const QString& digits)
{
    typeOver(box, digits);
    QTest::keyClick(box, Qt::Key_Tab);
}

void pickWithMouse(QComboBox* combo, const QString& text)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    // A failed ASSERT leaves only this function; the calling test runs on unless it checks for
    // fatal failures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); })) << "the popup did not open";
    const int row = combo->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    // The popup takes no release within a double click's time of its opening.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // visualRect answers in the viewport's coordinates, so the mouse events below go to the
    // viewport and not to the view.
    const QPoint at = view->visualRect(view->model()->index(row, combo->modelColumn())).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); })) << "the popup did not close";
    QCoreApplication::processEvents();
}

bool escapeFromOpenList(QComboBox* combo)
{
    if (combo->isEditable())
        QTest::keyClick(combo->lineEdit(), Qt::Key_F4);
    else
        QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    // A list that never opens fails the test here; one that stays open after Esc only answers
    // false, for the caller to judge.
    if (!QTest::qWaitFor([&] { return view->isVisible(); })) {
        ADD_FAILURE() << "the list did not open";
        return false;
    }
    // The key goes where the window system sends it: to the open list.
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* target = popup && popup->focusWidget() ? popup->focusWidget() : view;
    QTest::keyClick(target, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !view->isVisible(); }))
        return false;
    // The offscreen platform leaves the closed list the active window; a
    // window system gives the activation back to the window under it.
    QWidget* window = combo->window();
    QCoreApplication::processEvents();
    // A window that is no longer visible after the key is left alone.
    if (QApplication::activeWindow() != window && window->isVisible()) {
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    return true;
}

void choose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // The count bounds the loop: with three entries at most three Downs are sent, so a text that
    // is not in the list ends at the check below.
    for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

void deleteWindowsBut(QWidget* keep)
{
    // Deleting one window also deletes the windows it owns; their QPointers turn null, and
    // deleting null does nothing.
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != keep)
            open.emplace_back(w);
    for (const QPointer<QWidget>& w : open)
        delete w.data();
    // Objects given to deleteLater() wait for an event loop to regain control, so their deletion
    // is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

// The old value is read before the body overwrites it. Only the pointer to the name is kept, so
// the name must outlive the guard; a string literal does.
EnvironmentValue::EnvironmentValue(const char* name, const QString& value) : m_name(name), m_old(qgetenv(name))
{
    qputenv(name, value.toLocal8Bit());
}

EnvironmentValue::~EnvironmentValue()
{
    // Null means the variable was unset; one set to an empty text is empty but not null and is put
    // back as such.
    if (m_old.isNull())
        qunsetenv(m_name);
    else
        qputenv(m_name, m_old);
}

TempDir::TempDir()
{
    // GoogleTest's fatal assertions cannot be used in a constructor, so failure is thrown.
    if (!m_dir.isValid())
        throw std::runtime_error("temporary folder could not be made");
}

TestDatabase::TestDatabase()
{
    m_path = m_dir.file(QStringLiteral("ZELPDATA.GDB"));
    if (!QFile::copy(templateDatabase(), m_path))
        throw std::runtime_error("template database could not be copied: "
                                 + templateDatabase().toStdString());
    // QFile::copy carries the template's permissions over, and a read-only template would leave a
    // copy that cannot be written.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

TestDatabase::~TestDatabase() { m_connection.reset(); }

platform::db::ConnectionParams TestDatabase::params() const
{
    platform::db::ConnectionParams p;
    p.database = m_path;
    p.user = QStringLiteral("Z_E_L_P_");
    return p;
}

platform::db::Connection& TestDatabase::connection()
{
    // A reference handed out earlier is dead once useOldPasswordColumn() has dropped the
    // connection; ask again after it.
    if (!m_connection)
        m_connection = std::make_unique<platform::db::Connection>(params());
    return *m_connection;
}

void TestDatabase::exec(const QString& sql)
{
    platform::db::Transaction tr(connection());
    platform::db::Query q(tr, sql);
    q.execute();
    tr.commit();
}

void TestDatabase::execAsOwner(const QString& sql)
{
    platform::db::ConnectionParams p = params();
    p.user = QStringLiteral("SYSDBA");
    platform::db::Connection owner(p);
    platform::db::Transaction tr(owner);
    platform::db::Query q(tr, sql);
    q.execute();
    tr.commit();
}

void TestDatabase::useOldPasswordColumn()
{
    // An attachment keeps the table's shape it has seen: open a new one after.
    m_connection.reset();
    // Each statement commits before the next: Firebird carries out table changes at commit, and
    // the UPDATE needs the new column to exist.
    execAsOwner(QStringLiteral("ALTER TABLE ZELPUSERRIGHTS DROP PSSWRD"));
    execAsOwner(QStringLiteral("ALTER TABLE ZELPUSERRIGHTS ADD PSSWRD VARCHAR(8)"));
    execAsOwner(QStringLiteral("UPDATE ZELPUSERRIGHTS SET PSSWRD = 'test'"));
}

QVariant TestDatabase::scalar(const QString& sql)
{
    platform::db::Transaction tr(connection());
    platform::db::Query q(tr, sql);
    QVariant v = q.scalar();
    tr.commit();
    return v;
}

int TestDatabase::insert(const QString& sql, const std::map<QString, QVariant>& values)
{
    platform::db::Transaction tr(connection());
    // The clause is appended as text, so the statement must come without a RETURNING or a closing
    // semicolon of its own.
    platform::db::Query q(tr, sql + QStringLiteral(" RETURNING RECORD_NO"));
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    const int key = int(q.asInt(QStringLiteral("RECORD_NO")));
    tr.commit();
    return key;
}

QStringList englishWords(const QString& text)
{
    // Whole words in either case match: "Invalid File index" gives "File" and "index", as "valid"
    // inside a longer word does not count. Repeated words are listed again.
    static const QRegularExpression words(
        QStringLiteral("\\b(the|is|not|valid|value|integer|floating|point|printer|default|selected|currently|"
                       "bad|parameters|attach|create|database|error|failed|file|unavailable|index|range|bytes)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = words.globalMatch(text); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

SmallDisk::SmallDisk(int megabytes)
{
    const QByteArray options = "size=" + QByteArray::number(megabytes) + "m";
    // Without the right to mount, the path stays an ordinary folder with no size limit, so a test
    // must look at mounted() first.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH lets the mount go even while files on it are open; m_dir removes the bare folder
    // afterwards.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

SignalledProgram signalWhenUp(const QString& program, const QStringList& arguments, const QString& working,
                              int signo, int upMs)
{
    SignalledProgram told;
    QProcess process;
    process.setWorkingDirectory(working);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return told;
    // Serves as a pause that ends early if the program does.
    process.waitForFinished(upMs);
    told.upAtSignal = process.state() == QProcess::Running;
    // The signal is sent only to a running program: afterwards processId() is 0, and kill() with 0
    // would signal the test's own process group.
    if (told.upAtSignal) {
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(process.processId()), signo);
        if (process.waitForFinished(10000))
            told.msToEnd = clock.elapsed();
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
    }
    // A program that catches the signal and exits counts as normal; one the signal itself ends, or
    // that was killed above, does not.
    told.normalExit = process.exitStatus() == QProcess::NormalExit;
    told.exitCode = process.exitCode();
    told.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return told;
}

}  // namespace testsupport

// Stands outside the namespace because GoogleTest finds PrintTo by argument lookup, in the
// namespace of QString.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
