/*
 * Loads source text and strips its comments in one left-to-right scan, copying the literals it
 * recognises whole so that comment marks inside them survive.
 */
#include "SourceText.h"

#include <QFile>

#include <algorithm>

namespace testsupport {

// A file that cannot be opened gives an empty string, just as an empty file does.
QString readSourceFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString withoutComments(const QString& s, bool cpp)
{
    const QString lineComment = cpp ? QStringLiteral("//") : QStringLiteral("--");
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        qsizetype stop = i + 1;   // the end of what is kept
        if (QStringView(s).sliced(i).startsWith(lineComment)) {
            while (i < n && s[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stopAt = end < 0 ? n : end + 2;
            out += u' ' + QString(QStringView(s).sliced(i, stopAt - i).count(u'\n'), u'\n');
            i = stopAt;
            continue;
        }
        if (cpp && c == u'R' && next == u'"' && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == u'_'))) {
            const qsizetype open = s.indexOf(u'(', i + 2);
            // The delimiter is part of the end mark, so R"x(a)"b)x" ends at )x" and not at the
            // first )".
            const QString close = u')' + s.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = open < 0 ? -1 : s.indexOf(close, open);
            stop = end < 0 ? n : end + close.size();
        } else if (c == u'\'' || (cpp && c == u'"')) {
            stop = i + 1;
            while (stop < n && s[stop] != c && s[stop] != u'\n')
                stop += cpp && s[stop] == u'\\' ? 2 : 1;
            // Takes in the closing quote; the clamp is needed when a backslash is the last
            // character and the step of two passes n.
            stop = std::min(stop + 1, n);
        }
        out += QStringView(s).sliced(i, stop - i);
        i = stop;
    }
    return out;
}

}  // namespace testsupport
