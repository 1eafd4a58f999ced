#include "platform/text/TurkishText.h"

#include <algorithm>
#include <array>

namespace platform::text {

namespace turkish_text {

// A character's place in Turkish order; letters after every other character.
int placeOf(QChar c)
{
    static const QString alphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    const qsizetype at = alphabet.indexOf(turkishUpper(c));
    return at >= 0 ? 0x10000 + int(at) : int(c.unicode());
}

// The same from a table for the Latin letters with the Turkish ones (every
// name's), worked out once: a sort compares each name many times.
int place(QChar c)
{
    constexpr char16_t kTable = 0x180;
    static const std::array<int, kTable> table = [] {
        std::array<int, kTable> t{};
        for (char16_t u = 0; u < kTable; ++u)
            t[u] = placeOf(QChar(u));
        return t;
    }();
    return c.unicode() < kTable ? table[c.unicode()] : placeOf(c);
}

}  // namespace turkish_text

QChar turkishUpper(QChar c)
{
    switch (c.unicode()) {
    case u'i': return QChar(u'İ');
    case u'ı': return QChar(u'I');
    default: return c.toUpper();
    }
}

QString turkishUpper(const QString& text)
{
    QString upper(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), upper.begin(), [](QChar c) { return turkishUpper(c); });
    return upper;
}

bool startsWithTurkish(const QString& text, const QString& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (turkishUpper(text.at(i)) != turkishUpper(prefix.at(i)))
            return false;
    return true;
}

int compareTurkish(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = turkish_text::place(a.at(i));
        const int y = turkish_text::place(b.at(i));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal but for capitals: the first that differs, the small letter first.
    for (qsizetype i = 0; i < n; ++i)
        if (a.at(i) != b.at(i))
            return a.at(i).isLower() ? -1 : 1;
    return 0;
}

int turkishPlace(QChar c) { return turkish_text::place(c); }

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return compareTurkish(a.toString(), b.toString());
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    return order == QPartialOrdering::Greater ? 1 : 0;
}

}  // namespace platform::text
