#pragma once
// What every test uses: temporary folders, copies of the template database.
#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

#include <map>
#include <memory>

class QComboBox;
class QWidget;

namespace testsupport {

// The template database made from db/ for this test run.
QString templateDatabase();
// The source tree (for fixture files).
QString sourceDir();

// Writes a file whole (an INI file, a layout, a damaged database); a file
// that cannot be written fails the test.
void writeFile(const QString& path, const QByteArray& bytes);

// Types the text into the widget key by key, as a user does.
void typeText(QWidget* widget, const QString& text);
// Into the box: all it holds selected (Ctrl+A), then the keys typed over it.
void typeOver(QWidget* box, const QString& keys);
// A date's digits typed over a date box, then Tab to leave it.
void typeDate(QWidget* box, const QString& digits);
// Home, then Down until the combo box shows the text, as a user picks it.
void choose(QComboBox* combo, const QString& text);
// A click on the combo box opens its popup, a click on the text's entry in
// the popup picks it and closes it: the mouse as a user moves it.
void pickWithMouse(QComboBox* combo, const QString& text);
// The combo box's list opened (a click on a list that takes no typing,
// F4 on one that does) and Esc pressed in it as the key reaches an open
// list: true when the list closed.
bool escapeFromOpenList(QComboBox* combo);

// The English words of a text meant for a Turkish user (the words of the
// library, engine and printing-layer texts that once reached users); none:
// an empty list.
QStringList englishWords(const QString& text);

// Every window still open but the one kept is deleted, its deferred
// deletions done.
void deleteWindowsBut(QWidget* keep = nullptr);

// A program started as a desktop starts it, told to end once its first
// box or window has been up for `upMs`: `signo` sent to it, and how it
// ended.  `msToEnd` is -1 when it ended before the signal or had not ended
// 10 s after it (it is killed then).
struct SignalledProgram {
    bool upAtSignal = false;
    qint64 msToEnd = -1;
    bool normalExit = false;
    int exitCode = -1;
    QString errors;   // its standard error
};
SignalledProgram signalWhenUp(const QString& program, const QStringList& arguments, const QString& working,
                              int signo, int upMs = 2500);

// A temporary working folder for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A folder on a disk of its own of `megabytes` (a tmpfs mounted while the
// object lives; root only: mounted() tells), for a disk that fills up.
class SmallDisk {
public:
    explicit SmallDisk(int megabytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.file(name); }

private:
    TempDir m_dir;
    bool m_mounted = false;
};

// An environment variable set for a while (TMPDIR, HOME), restored as it
// was (unset when it was) when the guard goes.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QString& value);
    ~EnvironmentValue();
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
};

// A private copy of the template database in a temporary folder, with one
// connection opened on first use.  Further connections can be opened on the
// same file with params().
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    QString path() const { return m_path; }
    platform::db::ConnectionParams params() const;
    platform::db::Connection& connection();

    // Runs one statement in its own transaction and commits it.
    void exec(const QString& sql);
    // The same as the database's owner, for tests that make tables of their own.
    void execAsOwner(const QString& sql);
    // Runs one statement and returns the first column of its first row.
    QVariant scalar(const QString& sql);
    // Runs one INSERT with its values bound by name, commits it and answers
    // the new row's RECORD_NO.
    int insert(const QString& sql, const std::map<QString, QVariant>& values);
    // Turns the file into one of an earlier installation: PSSWRD eight
    // characters wide, every user's password as typed ("test" for all rows
    // there are).
    void useOldPasswordColumn();

private:
    TempDir m_dir;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_connection;
};

}  // namespace testsupport

// GoogleTest prints a QString as its text.
void PrintTo(const QString& s, std::ostream* os);
