#include "platform/report/SlipLayout.h"

#include "platform/text/ErrorText.h"

#include "platform/text/Cp1254.h"
#include "platform/text/Format.h"

#include <QRegularExpression>

namespace platform::report {

namespace {

// A field cut from a line by its columns (from 1, `to` inclusive; -1 to the
// end of the line), decoded after the cut.
QString columns(const QByteArray& line, int from, int to = -1)
{
    if (from > line.size())
        return {};
    const qsizetype length = to < 0 ? -1 : qsizetype(to - from + 1);
    return platform::text::fromCp1254(line.mid(from - 1, length));
}

// Lines end with CR LF, LF or CR.
std::vector<QByteArray> splitLines(const QByteArray& bytes)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.push_back(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.mid(start));
    return lines;
}

// A conversion failure stops the whole file.
struct ConversionError {
    QString message;
};

double decimalAt(const QByteArray& line, int from, int to)
{
    const QString text = columns(line, from, to);
    const auto value = parseDecimalNumber(text);
    if (!value)
        throw ConversionError{platform::text::notANumberText(text)};
    return *value;
}

int wholeAt(const QByteArray& line, int from, int to)
{
    const QString text = columns(line, from, to);
    const auto value = parseWholeNumber(text);
    if (!value)
        throw ConversionError{platform::text::notAWholeNumberText(text)};
    return *value;
}

class LayoutReader {
public:
    LayoutReader(const SlipTagTable& tags, PrintForm& form, const QDateTime& now, bool bandFontSizes,
                 bool detailFontSize, bool fontNames)
        : m_tags(tags), m_form(form), m_now(now), m_bandFontSizes(bandFontSizes), m_detailFontSize(detailFontSize),
          m_fontNames(fontNames), m_fontName(form.page.font.family)
    {
    }

    void line(const QByteArray& l)
    {
        if (l.startsWith(":FONT")) {
            if (m_fontNames)
                m_fontName = columns(l, 7);
        } else if (l.startsWith(":SAYFA")) {
            PageSetup& page = m_form.page;
            page.length = decimalAt(l, 12, 14);
            page.width = decimalAt(l, 8, 10);
            page.leftMargin = decimalAt(l, 16, 18);
            page.rightMargin = decimalAt(l, 20, 22);
            page.topMargin = decimalAt(l, 24, 26);
            page.bottomMargin = decimalAt(l, 28, 30);
            page.font.pointSize = wholeAt(l, 32, 33);
            page.font.family = m_fontName;
        } else if (l.startsWith(":USTBILGI")) {
            bandDirective(BandKind::PageHeader, decimalAt(l, 11, 13));
        } else if (l.startsWith(":BASLIK")) {
            bandDirective(BandKind::Title, decimalAt(l, 9, 11));
        } else if (l.startsWith(":KOLON")) {
            sizedBandDirective(BandKind::ColumnHeader, l);
        } else if (l.startsWith(":SATIR")) {
            sizedBandDirective(BandKind::Detail, l);
        } else if (l.startsWith(":TOPLAM")) {
            bandDirective(BandKind::Summary, decimalAt(l, 9, 11));
        } else if (l.startsWith(":ALTBILGI")) {
            bandDirective(BandKind::PageFooter, decimalAt(l, 11, 13));
        } else if (l.startsWith('@')) {
            item(l);
        }
    }

private:
    Band& bandDirective(BandKind kind, double height)
    {
        Band& band = m_form.band(kind);
        band.height = height;
        band.font.family = m_fontName;
        m_band = kind;
        return band;
    }

    // ":KOLON" and ":SATIR": height in 8-10, font size in 12-13.
    void sizedBandDirective(BandKind kind, const QByteArray& l)
    {
        Band& band = bandDirective(kind, decimalAt(l, 8, 10));
        if (m_bandFontSizes && (kind != BandKind::Detail || m_detailFontSize))
            band.font.pointSize = wholeAt(l, 12, 13);
    }

    static QRectF box(const QByteArray& l)
    {
        const double left = decimalAt(l, 2, 4);
        const double top = decimalAt(l, 6, 8);
        const double width = decimalAt(l, 10, 12);
        const double height = decimalAt(l, 14, 16);
        return QRectF(left, top, width, height);
    }

    void item(const QByteArray& l)
    {
        if (l.size() < 18)
            return;
        if (l.size() > 18 && l[17] == '"') {
            QByteArray text = l.mid(18);
            if (text.endsWith('"'))
                text.chop(1);
            m_form.addItem(m_band, PrintItem::label(box(l), platform::text::fromCp1254(text)));
            return;
        }
        const QString name = columns(l, 18, 49);
        for (const SlipTag& tag : m_tags) {
            if (tag.name != name)
                continue;
            m_form.addItem(m_band, make(tag, box(l)));
            return;
        }
    }

    PrintItem make(const SlipTag& tag, const QRectF& box) const
    {
        using platform::text::FormatDateTime;
        switch (tag.kind) {
        case TagKind::Date:
            return PrintItem::label(box, FormatDateTime(QStringLiteral("dd/mm/yyyy"), m_now, u'.'));
        case TagKind::Time:
            return PrintItem::label(box, FormatDateTime(QStringLiteral("hh:nn:ss"), m_now));
        case TagKind::DateTime:
            return PrintItem::label(box, FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), m_now, u'.'));
        case TagKind::Field:
            return PrintItem::fieldText(box, tag.source, tag.field, tag.align, tag.displayFormat);
        case TagKind::PageNumber:
            return PrintItem::systemItem(box, SystemKind::PageNumber);
        case TagKind::RowNumber:
            return PrintItem::systemItem(box, SystemKind::RowNumber);
        case TagKind::RowCount:
            return PrintItem::systemItem(box, SystemKind::RowCount);
        }
        return {};
    }

    const SlipTagTable& m_tags;
    PrintForm& m_form;
    QDateTime m_now;
    bool m_bandFontSizes;
    bool m_detailFontSize;
    bool m_fontNames;
    QString m_fontName;
    BandKind m_band = BandKind::None;
};

}  // namespace

PrintForm makeSlipForm(bool boldTitle)
{
    PrintForm form;
    form.setBandsEnabled(true);
    form.band(BandKind::Title).font.bold = boldTitle;
    form.band(BandKind::ColumnHeader).font.underline = true;
    form.leaveOutBlankLines = true;
    return form;
}

std::optional<QString> applySlipLayout(const QByteArray& bytes, const SlipTagTable& tags, PrintForm& form,
                                       const QDateTime& now, bool bandFontSizes, bool detailFontSize, bool fontNames)
{
    LayoutReader reader(tags, form, now, bandFontSizes, detailFontSize, fontNames);
    try {
        for (const QByteArray& line : splitLines(bytes))
            reader.line(line);
    } catch (const ConversionError& e) {
        return e.message;
    }
    return std::nullopt;
}

std::optional<int> parseWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^ *([+-]?[0-9]+)$"));
    const auto m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = m.captured(1).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> parseDecimalNumber(const QString& text)
{
    static const QRegularExpression decimal(
        QStringLiteral("^ *([+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?) *$"));
    const auto m = decimal.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(1);
    digits.replace(u',', u'.');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace platform::report
