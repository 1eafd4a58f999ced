#pragma once
// What the benchmark programs share: a step timed over several runs and the
// median and worst of the runs printed.
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

inline void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    out() << QString::fromLatin1(what).leftJustified(44) << QStringLiteral(" median %1 ms, worst %2 ms\n")
                                                                .arg(ms[ms.size() / 2], 0, 'f', 2)
                                                                .arg(ms.back(), 0, 'f', 2);
    out().flush();
}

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

}  // namespace bench
