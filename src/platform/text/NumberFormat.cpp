/*
 * Turns numbers, dates and other cell values into display text by a mask, reads typed numbers
 * back, and works out the widest texts a mask gives. formatDisplay picks the route by the value's
 * type: dates and times go to FormatDateTime, masked numbers to formatFloat, the rest to plain
 * text. formatFloat splits a mask section with splitSection, lets Format do the rounding and then
 * edits the resulting digits as text. The width functions share that splitting and formatting, so
 * a change to how masks are read also changes the measured widths.
 */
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

// A dot goes before a digit when the digits left, itself included, number a multiple of three:
// "1234567" becomes "1.234.567". The i > 0 test keeps "123456" from starting with a dot. Every
// character is counted, so the text must hold no sign or decimals.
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

// One section of a number mask: the text before the number, the number's
// pattern split at its point, and the text after it.
struct MaskSection {
    QString prefix;
    QString wholePattern;
    QString fractionPattern;
    bool grouping = false;
    QString suffix;
};

// The first unbroken run of pattern characters is the number; a later run stays in the suffix.
// ",0.## YTL" gives whole ",0", fraction "##", grouping on and suffix " YTL". The patterns keep
// their commas, so callers count only "0" and "#". Sections parted by ";" must be split off
// beforehand.
MaskSection splitSection(const QString& mask)
{
    qsizetype start = 0;
    while (start < mask.size() && !isNumberPatternChar(mask[start]))
        ++start;
    qsizetype end = start;
    while (end < mask.size() && isNumberPatternChar(mask[end]))
        ++end;
    const QString pattern = mask.mid(start, end - start);
    const qsizetype point = pattern.indexOf(u'.');
    return {mask.left(start), point < 0 ? pattern : pattern.left(point),
            point < 0 ? QString() : pattern.mid(point + 1), pattern.contains(u','), mask.mid(end)};
}

bool isFraction(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

}  // namespace

// Bool and the character types do not count as numbers, so formatDisplay passes them on to
// toString.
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

QString quantity(double value)
{
    QString text;
    appendQuantity(text, value, 0);
    return text;
}

// appendFixedTrimmed appends nothing when it returns false, so the fallback cannot write the
// figure twice.
void appendQuantity(QString& out, double value, int width)
{
    // kQuantityMask's text written straight, up to its three decimals: a
    // report writes one a line.
    if (!appendFixedTrimmed(out, value, width, 3))
        out.append(formatFloat(QString::fromLatin1(kQuantityMask), value).rightJustified(width));
}

QString formatFloat(const QString& mask, double value)
{
    // "positive;negative;zero": a negative value takes the second section,
    // which carries its own sign, zero the third; an empty or missing
    // section falls back to the first.
    if (mask.contains(u';')) {
        // A section holds no ";", so the recursion ends after one level. The choice goes by the
        // unrounded value, and the negative section gets -value so that no second minus is added.
        const QStringList sections = mask.split(u';');
        if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
            return formatFloat(sections[1], -value);
        if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
            return formatFloat(sections[2], value);
        return formatFloat(sections[0], value);
    }
    // prefix | number pattern | suffix
    const auto [prefix, wholePattern, fractionPattern, grouping, suffix] = splitSection(mask);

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
    // "0#" gives at least one decimal and at most two; "#0" gives two for both.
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
    // Tested on the rounded text rather than on value, so -0.004 through ",0.00" shows "0,00"
    // without a minus.
    const bool zero = std::none_of(fixed.begin(), fixed.end(),
                                   [](QChar c) { return c >= u'1' && c <= u'9'; });

    while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a "0" before the point, 0.5 shows as ",5".
    if (whole == QLatin1String("0") && minWhole == 0)
        whole.clear();
    if (whole.size() < minWhole)
        whole.prepend(QString(minWhole - whole.size(), u'0'));
    // Grouping follows the padding so that filled-in zeros get dots too: 5 through "0,000" becomes
    // "0005", then "0.005".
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

namespace {

// The largest figure in one section of a number mask: its text around the
// number, the sign when asked, the whole part of ten nines (at least the
// mask's own digits) and every decimal the mask may write.
QString widestFigure(const QString& mask, bool sign)
{
    const MaskSection section = splitSection(mask);
    const auto digits = [](const QString& p) {
        return int(std::count_if(p.begin(), p.end(), [](QChar c) { return c == u'0' || c == u'#'; }));
    };
    QString whole(std::max(10, digits(section.wholePattern)), u'9');
    if (section.grouping)
        whole = groupThousands(whole);
    const int decimals = digits(section.fractionPattern);
    QString out = section.prefix + (sign ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        out += kDecimalSeparator + QString(decimals, u'9');
    return out + section.suffix;
}

}  // namespace

std::optional<double> readTypedNumber(const QString& text)
{
    const QString t = text.trimmed();
    const int start = t.startsWith(u'-') ? 1 : 0;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString plain = t.left(start);
    int digits = 0;
    int separators = 0;
    for (int i = start; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            ++digits;
            plain += c;
        } else if (c == u',' || c == u'.') {
            ++separators;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (separators > 1) {
        // Written with thousands dots: one to three digits, groups of three
        // after each dot, the decimal comma after the last group.
        const int comma = int(t.indexOf(u','));
        const QString whole = t.mid(start, comma < 0 ? -1 : comma - start);
        if (comma >= 0 && t.indexOf(u'.', comma) >= 0)
            return std::nullopt;
        // "1.000,5" gives the groups "1" and "000" and goes on as "1000.5". "1,000,5" has only "1"
        // before its first comma and is refused, as is "1.00,5" for its short group.
        const QStringList groups = whole.split(u'.');
        if (groups.size() < 2 || groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        for (qsizetype g = 1; g < groups.size(); ++g)
            if (groups.at(g).size() != 3)
                return std::nullopt;
        plain = t.left(start) + groups.join(QString()) + (comma < 0 ? QString() : u'.' + t.mid(comma + 1));
    }
    bool ok = false;
    // The ok test also turns away a second comma after the groups: "1.000,5,3" arrives here as
    // "1000.5,3".
    const double v = plain.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Only the first section counts; decimals in a negative or zero section play no part.
int maskDecimals(const QString& mask)
{
    const MaskSection section = splitSection(mask.section(u';', 0, 0));
    return int(std::count_if(section.fractionPattern.begin(), section.fractionPattern.end(),
                             [](QChar c) { return c == u'0' || c == u'#'; }));
}

bool isNumberMask(const QString& mask) { return mask.contains(u'0') || mask.contains(u'#'); }

QStringList widestTyped(const QString& mask, int length)
{
    if (!isNumberMask(mask) || length <= 0)
        return {};
    const int most = maskDecimals(mask);
    QStringList out;
    for (int decimals = 0; decimals <= most; ++decimals) {
        // The decimal comma takes up one typed character. With ",0.###" and length 9 the whole
        // digits are 9, 7, 6 and 5 for 0 to 3 decimals, so the texts run from "999.999.999" to
        // "99.999,999".
        const int whole = std::min(10, decimals > 0 ? length - decimals - 1 : length);
        if (whole < 1)
            break;
        const QString typed = QString(whole, u'9') + (decimals > 0 ? u'.' + QString(decimals, u'9') : QString());
        out << formatFloat(mask, typed.toDouble());
    }
    return out;
}

QStringList widestDisplays(const QString& mask)
{
    if (mask.isEmpty())
        return {};
    // Must come before the number branch, which also matches this mask and would measure ten whole
    // digits.
    if (mask == QLatin1String(kQuantityMask)) {
        QStringList out;
        for (const QString& typed : widestTyped(mask, kQuantityLength))
            out << u'-' + typed;
        return out;
    }
    if (isNumberMask(mask)) {
        const QStringList sections = mask.split(u';');
        QStringList out{widestFigure(sections[0], true)};
        // No sign is added, since the negative section's own text carries it.
        if (sections.size() > 1 && !sections[1].isEmpty())
            out << widestFigure(sections[1], false);
        return out;
    }
    QStringList out;
    for (int month = 1; month <= 12; ++month)
        out << FormatDateTime(mask, QDateTime(QDate(2088, month, 28), QTime(23, 58, 58)));
    return out;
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
        // Midnight counts as no time given, so such a stamp shows its date alone.
        return FormatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yy")
                                                             : QStringLiteral("dd.MM.yy hh:nn:ss"),
                                    dt);
    }
    case QMetaType::QTime:
        // A bare time is set on the zero date, so a mask that shows the date gives an empty text.
        return FormatDateTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask,
                                    QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        break;
    }
    if (isNumber(value)) {
        if (!mask.isEmpty())
            return formatFloat(mask, value.toDouble());
        // Whole numbers keep all their digits this way; the 15-digit form below would round longer
        // ones.
        if (!isFraction(value))
            return QString::number(value.toLongLong());
        const double x = value.toDouble();
        if (x == 0)
            return QStringLiteral("0");
        // Fifteen digits hide the tail of binary fractions: 0.1 + 0.2 shows as "0,3".
        return QString::number(x, 'g', 15).replace(u'.', kDecimalSeparator);
    }
    return value.toString();
}

}  // namespace platform::text
