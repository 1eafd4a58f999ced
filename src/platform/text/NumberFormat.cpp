#include "platform/text/NumberFormat.h"

#include "platform/text/Format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace platform::text {


namespace {

constexpr QChar kThousandSeparator = u'.';
constexpr QChar kDecimalSeparator = u',';

bool isNumberPatternChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(kThousandSeparator);
        out.append(digits[i]);
    }
    return out;
}

bool isFraction(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

}  // namespace

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString formatFloat(const QString& mask, double value)
{
    // "positive;negative;zero": a negative value takes the second section,
    // which carries its own sign, zero the third; an empty or missing
    // section falls back to the first.
    if (mask.contains(u';')) {
        const QStringList sections = mask.split(u';');
        if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
            return formatFloat(sections[1], -value);
        if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
            return formatFloat(sections[2], value);
        return formatFloat(sections[0], value);
    }
    // prefix | number pattern | suffix
    qsizetype start = 0;
    while (start < mask.size() && !isNumberPatternChar(mask[start]))
        ++start;
    qsizetype end = start;
    while (end < mask.size() && isNumberPatternChar(mask[end]))
        ++end;
    const QString prefix = mask.left(start);
    const QString pattern = mask.mid(start, end - start);
    const QString suffix = mask.mid(end);

    const bool grouping = pattern.contains(u',');
    const qsizetype point = pattern.indexOf(u'.');
    const QString wholePattern = point < 0 ? pattern : pattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : pattern.mid(point + 1);

    int minWhole = 0;  // digits from the leftmost '0' to the point
    bool zeroSeen = false;
    for (QChar c : wholePattern) {
        if (c == u'0')
            zeroSeen = true;
        if (zeroSeen && (c == u'0' || c == u'#'))
            ++minWhole;
    }
    int maxDecimals = 0;
    int minDecimals = 0;  // up to the rightmost '0' after the point
    for (QChar c : fractionPattern) {
        if (c == u'0' || c == u'#')
            ++maxDecimals;
        if (c == u'0')
            minDecimals = maxDecimals;
    }

    // The system's fixed-point text does the rounding: "1234,50".
    const QString fixed = Format(QStringLiteral("%.%1f").arg(maxDecimals), {std::fabs(value)});
    const qsizetype comma = fixed.indexOf(kDecimalSeparator);
    QString whole = comma < 0 ? fixed : fixed.left(comma);
    QString fraction = comma < 0 ? QString() : fixed.mid(comma + 1);
    const bool zero = std::none_of(fixed.begin(), fixed.end(),
                                   [](QChar c) { return c >= u'1' && c <= u'9'; });

    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == QLatin1String("0") && minWhole == 0)
        whole.clear();
    if (whole.size() < minWhole)
        whole.prepend(QString(minWhole - whole.size(), u'0'));
    if (grouping)
        whole = groupThousands(whole);

    QString out = prefix;
    if (value < 0 && !zero)
        out += u'-';
    out += whole;
    if (!fraction.isEmpty())
        out += kDecimalSeparator + fraction;
    return out + suffix;
}

QString formatDisplay(const QString& mask, const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return FormatDateTime(mask.isEmpty() ? QStringLiteral("dd.MM.yy") : mask, value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!mask.isEmpty())
            return FormatDateTime(mask, dt);
        return FormatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yy")
                                                             : QStringLiteral("dd.MM.yy hh:nn:ss"),
                                    dt);
    }
    case QMetaType::QTime:
        return FormatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask,
                                    QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        break;
    }
    if (isNumber(value)) {
        if (!mask.isEmpty())
            return formatFloat(mask, value.toDouble());
        if (!isFraction(value))
            return QString::number(value.toLongLong());
        const double x = value.toDouble();
        if (x == 0)
            return QStringLiteral("0");
        return QString::number(x, 'g', 15).replace(u'.', kDecimalSeparator);
    }
    return value.toString();
}

}  // namespace platform::text
