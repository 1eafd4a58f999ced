#pragma once
// What the benchmarks of the windows' engines share: the data module
// started on the benchmark database from a ZELP.INI in a temporary working
// folder, the user BENCH with every right, a step timed over several runs
// and the timing report.
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariantMap>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

inline QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The machine's load averages over 1, 5 and 15 minutes as the system
// reports them, so that each run's figures stand beside the load they were
// measured under.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(f.readLine()).section(u' ', 0, 2);
}

inline void reportLoad(const char* when)
{
    out() << "load average " << when << ": " << loadAverage() << "\n";
    out().flush();
}

// The median and the worst of the runs.
inline void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    out() << QString::fromLatin1(what).leftJustified(48) << QStringLiteral(" median %1 ms, worst %2 ms\n")
                                                                .arg(ms[ms.size() / 2], 0, 'f', 2)
                                                                .arg(ms.back(), 0, 'f', 2);
    out().flush();
}

// "median ms (worst W)" of the runs.
inline QString medianAndWorst(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("%1 ms (worst %2)").arg(ms[ms.size() / 2], 0, 'f', 1).arg(ms.back(), 0, 'f', 1);
}

// The runs of each step: BENCH_RUNS, three unless set.
inline int runsWanted()
{
    return std::max(1, qEnvironmentVariableIsSet("BENCH_RUNS") ? qEnvironmentVariableIntValue("BENCH_RUNS") : 3);
}

// The books to read: the first argument, else the default benchmark books.
inline QString booksPath(int argc, char** argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
}

// The time of each of `runs` runs of step, in milliseconds.
inline std::vector<double> times(int runs, const std::function<void(int)>& step)
{
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        step(run);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// The processor time of the process so far (user and system, every thread:
// the embedded engine's work too), in milliseconds.  Less at the mercy of
// the machine's other work than the time on the clock.
inline double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Steps run in turn, run after run, so that a change of the machine's
// speed falls on all of them; each one's time on the clock and processor
// time reported.
class Steps {
public:
    void add(const char* name, std::function<void()> step) { m_steps.push_back({name, std::move(step), {}, {}}); }
    void run(int runs)
    {
        for (int r = 0; r < runs; ++r)
            for (Step& s : m_steps) {
                QElapsedTimer t;
                const double cpu = cpuMs();
                t.start();
                s.step();
                s.wall.push_back(double(t.nsecsElapsed()) / 1e6);
                s.cpu.push_back(cpuMs() - cpu);
            }
    }
    void report() const
    {
        for (const Step& s : m_steps)
            out() << "  " << QString::fromUtf8(s.name).leftJustified(46) << " " << medianAndWorst(s.wall)
                  << ", processor " << medianAndWorst(s.cpu) << "\n";
        out().flush();
    }

private:
    struct Step {
        const char* name;
        std::function<void()> step;
        std::vector<double> wall, cpu;
    };
    std::vector<Step> m_steps;
};

// How long a hand-written statement takes to give its first `rows` rows
// (every row when `rows` is below 1), in milliseconds; `count` gets the
// rows read.
inline double statementMs(platform::db::ReadHandle reader, const QString& sql, int rows = 0,
                          const QVariantMap& values = {}, qint64* count = nullptr)
{
    QElapsedTimer t;
    t.start();
    platform::db::Query q(reader, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.bind(it.key(), it.value());
    qint64 n = 0;
    for (q.exec(); !q.eof() && (rows < 1 || n < rows); q.next())
        ++n;
    if (count)
        *count = n;
    return double(t.nsecsElapsed()) / 1e6;
}

// A copy of the benchmark database (the first argument, else the default
// one) in the temporary folder, for the benchmarks that write; empty (with
// the reason told) when it cannot be copied.
inline QString benchDatabaseCopy(int argc, char** argv, const QTemporaryDir& folder)
{
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/zelp-bench/ZELPDATA.GDB");
    const QString path = folder.filePath(QStringLiteral("ZELPDATA.GDB"));
    if (!QFile::copy(source, path)) {
        out() << "Cannot copy " << source << ".\n";
        return {};
    }
    return path;
}

// The data module on `path`; `settings` are further ZELP.INI lines of the
// section [Z.E.L.P.].  Null (with the reason told) when it cannot start.
class DataModule {
public:
    bool start(const QString& path, const QByteArray& settings = {})
    {
        if (!QFile::exists(path)) {
            out() << "No benchmark database at " << path << ": run bench_procedures first.\n";
            return false;
        }
        QFile ini(m_working.filePath(QStringLiteral("ZELP.INI")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Z.E.L.P.]\r\nSube=MERKEZ\r\n" + settings + "[Database]\r\nName=" + path.toUtf8() + "\r\n");
        ini.close();
        QDir::setCurrent(m_working.path());
        m_dm = std::make_unique<data::TZELPData>(
            data::SettingsFolders{m_working.path(), QCoreApplication::applicationDirPath()});
        if (!m_dm->DataModuleCreate()) {
            out() << m_dm->StartupFailure().text << "\n";
            return false;
        }
        data::ZELPData = m_dm.get();
        for (const QString& flag : data::TOptions::flagNames())
            m_dm->Options.setFlag(flag, true);
        data::CurrentUser = QStringLiteral("BENCH");
        return true;
    }
    ~DataModule() { data::ZELPData = nullptr; }

    data::TZELPData& operator*() { return *m_dm; }
    data::TZELPData* operator->() { return m_dm.get(); }

private:
    QTemporaryDir m_working;
    std::unique_ptr<data::TZELPData> m_dm;
};

}  // namespace bench
