#include "platform/report/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QFontMetricsF>
#include <QImage>

namespace platform::report {

namespace {

QString installedFamily(const QString& family)
{
    static const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
        || family.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0) {
        for (const char* mono : {"DejaVu Sans Mono", "Liberation Mono", "Nimbus Mono PS", "Noto Sans Mono"})
            if (installed.contains(QLatin1String(mono), Qt::CaseInsensitive))
                return QLatin1String(mono);
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }
    return family;
}

}  // namespace

QString resolveFontFamily(const QString& family)
{
    // Asked for every text a page draws: each name looked up once.
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    return *resolved.insert(family, installedFamily(family));
}

QFont makeFont(const FontStyle& style)
{
    QFont font(resolveFontFamily(style.family));
    font.setPointSizeF(style.pointSize > 0 ? style.pointSize : 10);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    return font;
}

QFontMetricsF printMetrics(const FontStyle& style)
{
    constexpr double kDotsPerInch = 25.4 / kMmPerPrintDot;
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(int(kDotsPerInch / 0.0254));
        image.setDotsPerMeterY(int(kDotsPerInch / 0.0254));
        return image;
    }();
    return QFontMetricsF(makeFont(style), &device);
}

double widestCharacter(const QFontMetricsF& metrics)
{
    const double narrow = metrics.horizontalAdvance(QLatin1Char('i'));
    const double wide = metrics.horizontalAdvance(QStringLiteral("WĞŞ"));
    return wide == 3 * narrow ? narrow : metrics.maxWidth();
}

double textWidthMm(const FontStyle& style, const QString& text)
{
    return printMetrics(style).horizontalAdvance(text) * kMmPerPrintDot;
}

double charactersWidthMm(const FontStyle& style, int chars)
{
    return double(chars) * widestCharacter(printMetrics(style)) * kMmPerPrintDot;
}

namespace {

QString withoutTrailingSpaces(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

}  // namespace

QStringList continuedLines(const FontStyle& style, const QString& text, double firstWidth, double nextWidth)
{
    // Measured as textWidthMm measures, with the metrics kept for the run.
    const QFontMetricsF metrics = printMetrics(style);
    const double widestChar = widestCharacter(metrics) * kMmPerPrintDot;
    // A hair of room kept, so that a line measured at the limit is not
    // drawn smaller on a device that rounds otherwise.
    const auto fits = [&](const QString& line, double width) {
        width *= 0.995;
        return double(line.size()) * widestChar <= width
               || metrics.horizontalAdvance(line) * kMmPerPrintDot <= width;
    };

    QString rest = withoutTrailingSpaces(text);
    if (fits(rest, firstWidth) || firstWidth <= 0 || nextWidth <= 0)
        return {text};
    QStringList lines;
    while (!rest.isEmpty()) {
        const double width = lines.isEmpty() ? firstWidth : nextWidth;
        if (fits(rest, width)) {
            lines << rest;
            break;
        }
        // The longest beginning that fits, at least one character.
        qsizetype lo = 1, hi = rest.size() - 1;
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fits(rest.left(mid), width))
                lo = mid;
            else
                hi = mid - 1;
        }
        qsizetype cut = lo;
        if (cut < rest.size() && rest[cut - 1].isHighSurrogate() && cut > 1)
            --cut;
        // At the last blank that fits, or after the last hyphen, where there
        // is one: a name or a figure goes on whole on the next line, a
        // double name at its hyphen; a word longer than a line is broken
        // where the line ends.
        if (!rest[cut].isSpace()) {
            qsizetype space = cut - 1;
            while (space > 0 && !rest[space].isSpace() && rest[space] != u'-')
                --space;
            if (space > 0)
                cut = space + 1;
        }
        const QString line = withoutTrailingSpaces(rest.left(cut));
        if (!line.isEmpty())
            lines << line;
        rest = rest.mid(cut);
        qsizetype start = 0;
        while (start < rest.size() && rest[start].isSpace())
            ++start;
        rest = rest.mid(start);
    }
    return lines;
}

}  // namespace platform::report
