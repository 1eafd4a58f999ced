#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <QMetaType>
#include <QVarLengthArray>
#include <QStringView>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform::text {
namespace {

constexpr QChar kThousandSeparator = u'.';
constexpr QChar kDecimalSeparator = u',';
constexpr QChar kTimeSeparator = u':';

constexpr const char16_t* kLongMonthNames[12] = {
    u"Ocak", u"Şubat", u"Mart", u"Nisan", u"Mayıs", u"Haziran",
    u"Temmuz", u"Ağustos", u"Eylül", u"Ekim", u"Kasım", u"Aralık"};
constexpr const char16_t* kShortMonthNames[12] = {
    u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz",
    u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
// Monday first, as QDate::dayOfWeek counts.
constexpr const char16_t* kLongDayNames[7] = {
    u"Pazartesi", u"Salı", u"Çarşamba", u"Perşembe", u"Cuma", u"Cumartesi", u"Pazar"};
constexpr const char16_t* kShortDayNames[7] = {
    u"Pzt", u"Sal", u"Çar", u"Per", u"Cum", u"Cmt", u"Paz"};

[[noreturn]] void invalidFormat(const QString& fmt)
{
    throw std::invalid_argument("Format '" + fmt.toStdString()
                                + "' invalid or incompatible with argument");
}

// --- argument kinds -------------------------------------------------------

struct IntegerArg {
    bool ok = false;
    qint64 value = 0;
    bool unsignedType = false;  // value holds the bits of a quint64
    int bits = 64;              // width of the original type, for %u of negatives
};

IntegerArg integerArg(const QVariant& v)
{
    IntegerArg a;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
        a = {true, v.toLongLong(), false, 32};
        break;
    case QMetaType::Long:
        a = {true, v.toLongLong(), false, int(sizeof(long) * 8)};
        break;
    case QMetaType::LongLong:
        a = {true, v.toLongLong(), false, 64};
        break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        a = {true, qint64(v.toULongLong()), true, 64};
        break;
    default:
        break;
    }
    return a;
}

// Whole numbers are accepted where a float is expected: they convert exactly.
bool floatArg(const QVariant& v, double& out)
{
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        out = v.toDouble();
        return true;
    default: {
        const IntegerArg a = integerArg(v);
        if (!a.ok)
            return false;
        out = a.unsignedType ? double(quint64(a.value)) : double(a.value);
        return true;
    }
    }
}

bool textArg(const QVariant& v, QString& out)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        out = v.toString();
        return true;
    default:
        return false;
    }
}

// --- numbers --------------------------------------------------------------

QString zeroPadded(quint64 magnitude, int base, int minDigits)
{
    QString digits = QString::number(magnitude, base).toUpper();
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), u'0'));
    return digits;
}

// Fixed-point text of value with the given decimals, written into `to`
// (room for fixedRoom characters); answers its length.
//
// Rounding is half away from zero on the shortest decimal text that reads
// back as the same double (4.5675 to three decimals "4,568"), not as the
// binary value 4.56749999... would round.  Two decimals show an amount's
// cents by the one cents rule (Money.h: 2.675 "2,68", 0.125 "0,12", 163.625
// "163,62"), the figure every total and balance counts, so the figures
// listed add up to the total under them.  A result of zero carries no sign.
// No text is made on the way: a report writes hundreds of thousands.
// Amounts beyond it have no cents to round (their doubles hold none).
constexpr double kWholeCentsBound = 1e13;

qsizetype fixedRoom(int decimals) { return 420 + qsizetype(std::max(decimals, 0)); }

qsizetype fixedChars(char16_t* to, double value, int decimals, bool thousands)
{
    const auto copy = [&](const char* text) {
        qsizetype n = 0;
        for (; text[n]; ++n)
            to[n] = char16_t(text[n]);
        return n;
    };
    if (std::isnan(value))
        return copy("NAN");
    if (std::isinf(value))
        return copy(value < 0 ? "-INF" : "INF");

    if (decimals == 2 && std::fabs(value) < kWholeCentsBound)
        value = roundCents(value);
    const bool negative = std::signbit(value);
    // "d.ddde+XX", shortest round trip: at most 17 digits.
    char sci[40];
    const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, std::fabs(value),
                                             std::chars_format::scientific).ptr;
    char digits[24];
    int count = 0;
    const char* p = sci;
    for (; p < sciEnd && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    bool exponentNegative = false;
    if (p < sciEnd) {
        ++p;
        if (p < sciEnd && (*p == '-' || *p == '+'))
            exponentNegative = *p++ == '-';
        for (; p < sciEnd; ++p)
            exponent = exponent * 10 + (*p - '0');
    }
    // digits[0..point) is the whole part; point may be <= 0 or past the end.
    int point = (exponentNegative ? -exponent : exponent) + 1;

    const int keep = point + decimals;
    if (keep < 0) {
        digits[0] = '0';
        count = 1;
        point = 1;
    } else if (keep < count) {
        const bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::memmove(digits + 1, digits, size_t(count));
                digits[0] = '1';
                ++count;
                ++point;
            }
        }
    }
    const auto digitAt = [&](int k) -> char16_t { return k >= 0 && k < count ? char16_t(digits[k]) : u'0'; };
    const bool zero = std::all_of(digits, digits + count, [](char d) { return d == '0'; });

    qsizetype n = 0;
    if (negative && !zero)
        to[n++] = u'-';
    // The whole part without its leading zeros ("0" when none is left).
    int first = 0;
    while (first < point - 1 && digitAt(first) == u'0')
        ++first;
    if (point <= 0) {
        to[n++] = u'0';
    } else {
        for (int k = first; k < point; ++k) {
            if (thousands && k > first && (point - k) % 3 == 0)
                to[n++] = kThousandSeparator.unicode();
            to[n++] = digitAt(k);
        }
    }
    if (decimals > 0) {
        to[n++] = kDecimalSeparator.unicode();
        for (int k = point; k < point + decimals; ++k)
            to[n++] = digitAt(k);
    }
    return n;
}

QString fixedText(double value, int decimals, bool thousands)
{
    QVarLengthArray<char16_t, 512> text(fixedRoom(decimals));
    return QString(reinterpret_cast<const QChar*>(text.data()), fixedChars(text.data(), value, decimals, thousands));
}

}  // namespace

QString Format(const QString& fmt, const QVariantList& args)
{
    QString out;
    qsizetype argIndex = 0;
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out.append(c);
            ++i;
            continue;
        }
        ++i;
        if (i < n && fmt[i] == u'%') {
            out.append(u'%');
            ++i;
            continue;
        }
        bool left = false;
        if (i < n && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < n && fmt[i].isDigit() && fmt[i].unicode() < 128)
            width = width * 10 + (fmt[i++].unicode() - '0');
        int precision = -1;
        if (i < n && fmt[i] == u'.') {
            ++i;
            precision = 0;
            while (i < n && fmt[i].isDigit() && fmt[i].unicode() < 128)
                precision = precision * 10 + (fmt[i++].unicode() - '0');
        }
        if (i >= n)
            invalidFormat(fmt);
        const char16_t type = fmt[i++].toLower().unicode();
        if (argIndex >= args.size())
            invalidFormat(fmt);
        const QVariant& arg = args[argIndex++];

        QString text;
        switch (type) {
        case u'd':
        case u'u':
        case u'x': {
            const IntegerArg a = integerArg(arg);
            if (!a.ok)
                invalidFormat(fmt);
            const int minDigits = precision < 0 ? 0 : precision;
            if (type == u'd' && !a.unsignedType && a.value < 0) {
                // Magnitude through unsigned arithmetic, so the smallest value fits.
                text = u'-' + zeroPadded(0 - quint64(a.value), 10, minDigits);
            } else {
                // A negative signed value reads as the unsigned of its own width.
                quint64 bits = quint64(a.value);
                if (!a.unsignedType && a.bits < 64)
                    bits &= (quint64(1) << a.bits) - 1;
                text = zeroPadded(bits, type == u'x' ? 16 : 10, minDigits);
            }
            break;
        }
        case u'f':
        case u'n': {
            double value = 0;
            if (!floatArg(arg, value))
                invalidFormat(fmt);
            text = fixedText(value, precision < 0 ? 2 : precision, type == u'n');
            break;
        }
        case u's': {
            if (!textArg(arg, text))
                invalidFormat(fmt);
            if (precision >= 0 && text.size() > precision)
                text.truncate(precision);
            break;
        }
        default:
            invalidFormat(fmt);
        }
        out += left ? text.leftJustified(width) : text.rightJustified(width);
    }
    return out;
}

namespace {

QString formatDateAndTime(const QString& fmt, QDate date, QTime time, QChar dateSeparator)
{
    // No date (a null column, the zero date 30.12.1899 or one before it):
    // a format that shows the date shows nothing.
    const bool noDate = !date.isValid() || date <= QDate(1899, 12, 30);
    if (!date.isValid()) {
        date = QDate(1899, 12, 30);
        time = QTime(0, 0);
    }
    if (!time.isValid())
        time = QTime(0, 0);
    bool showsDate = false;

    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    auto name = [](const char16_t* const* table, int index) {
        return QStringView(table[index]).toString();
    };

    QString out;
    bool afterHour = false;  // the last token was an hour: m and mm are minutes
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = fmt.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += fmt.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        const char16_t token = c.unicode() < 128 ? c.toUpper().unicode() : 0;
        qsizetype count = 1;
        if (token != 0)
            while (i + count < n && fmt[i + count].toUpper().unicode() == token)
                ++count;

        switch (token) {
        case u'Y':
            showsDate = true;
            out += count <= 2 ? two(date.year() % 100)
                              : QString::number(date.year()).rightJustified(4, u'0');
            afterHour = false;
            break;
        case u'M':
            showsDate = showsDate || !(afterHour && count <= 2);
            if (afterHour && count <= 2)
                out += count == 1 ? QString::number(time.minute()) : two(time.minute());
            else if (count == 1)
                out += QString::number(date.month());
            else if (count == 2)
                out += two(date.month());
            else if (count == 3)
                out += name(kShortMonthNames, date.month() - 1);
            else
                out += name(kLongMonthNames, date.month() - 1);
            afterHour = false;
            break;
        case u'D':
            showsDate = true;
            if (count == 1)
                out += QString::number(date.day());
            else if (count == 2)
                out += two(date.day());
            else if (count == 3)
                out += name(kShortDayNames, date.dayOfWeek() - 1);
            else
                out += name(kLongDayNames, date.dayOfWeek() - 1);
            afterHour = false;
            break;
        case u'H':
            out += count == 1 ? QString::number(time.hour()) : two(time.hour());
            afterHour = true;
            break;
        case u'N':
            out += count == 1 ? QString::number(time.minute()) : two(time.minute());
            afterHour = false;
            break;
        case u'S':
            out += count == 1 ? QString::number(time.second()) : two(time.second());
            afterHour = false;
            break;
        case u'/':
            out += QString(count, dateSeparator);
            break;
        case u':':
            out += QString(count, kTimeSeparator);
            break;
        default:
            out += fmt.mid(i, count);
            break;
        }
        i += count;
    }
    return noDate && showsDate ? QString() : out;
}

}  // namespace

QString FormatDateTime(const QString& fmt, const QDateTime& dt, QChar dateSeparator)
{
    return formatDateAndTime(fmt, dt.date(), dt.time(), dateSeparator);
}

QString FormatDateTime(const QString& fmt, const QDate& date, QChar dateSeparator)
{
    return formatDateAndTime(fmt, date, QTime(0, 0), dateSeparator);
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QStringView(kLongMonthNames[month - 1]).toString();
}

QString money(double v) { return Format(QStringLiteral("%0.2n"), {v}); }

namespace {

// Blanks before a figure of n characters, up to width; nothing made on the way.
void pad(QString& out, qsizetype n, int width)
{
    if (n < width)
        out.resize(out.size() + (width - n), u' ');
}

}  // namespace

void appendFixed(QString& out, double value, int width, int decimals, bool thousands)
{
    QVarLengthArray<char16_t, 512> text(fixedRoom(decimals));
    const qsizetype n = fixedChars(text.data(), value, decimals, thousands);
    pad(out, n, width);
    out.append(reinterpret_cast<const QChar*>(text.data()), n);
}

bool appendFixedTrimmed(QString& out, double value, int width, int decimals)
{
    if (!std::isfinite(value))
        return false;
    QVarLengthArray<char16_t, 512> text(fixedRoom(decimals));
    qsizetype n = fixedChars(text.data(), value, decimals, true);
    if (decimals > 0) {
        while (text[n - 1] == u'0')
            --n;
        if (text[n - 1] == kDecimalSeparator.unicode())
            --n;
    }
    pad(out, n, width);
    out.append(reinterpret_cast<const QChar*>(text.data()), n);
    return true;
}

void appendUnsigned(QString& out, int value, int width)
{
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, quint32(value)).ptr;
    const qsizetype n = end - digits;
    pad(out, n, width);
    out.append(QLatin1String(digits, n));
}

void appendDate(QString& out, const QDate& date, QChar separator)
{
    // No date (invalid, the zero date or before it) writes nothing, as
    // FormatDateTime shows it.
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return;
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    const char16_t parts[] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), separator.unicode(),
                              char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), separator.unicode()};
    out.append(reinterpret_cast<const QChar*>(parts), 6);
    if (year <= 9999) {
        const char16_t digits[] = {char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                                   char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
        out.append(reinterpret_cast<const QChar*>(digits), 4);
    } else {
        out.append(QString::number(year));
    }
}

}  // namespace platform::text
