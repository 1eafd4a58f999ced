/*
 * Builds the description of a form and reads the rows it prints from. The factories fill in an
 * item of one kind, and addItem files it under its band, which comes into being on first use. On
 * the data side, row sources answer by row number and field name, and a missing row or field gives
 * an empty answer instead of an error.
 */
#include "platform/report/PrintForm.h"

#include "platform/text/NumberFormat.h"

namespace platform::report {

PrintItem PrintItem::label(const QRectF& box, const QString& text, Align align)
{
    PrintItem item;
    item.kind = Kind::Label;
    item.box = box;
    item.text = text;
    item.align = align;
    return item;
}

// Keeps only the names of source and field; neither is checked here, so a wrong name shows up when
// the value is looked up.
PrintItem PrintItem::fieldText(const QRectF& box, const QString& source, const QString& field, Align align,
                               const QString& displayFormat)
{
    PrintItem item;
    item.kind = Kind::Field;
    item.box = box;
    item.source = source;
    item.field = field;
    item.align = align;
    item.displayFormat = displayFormat;
    return item;
}

PrintItem PrintItem::systemItem(const QRectF& box, SystemKind kind, Align align)
{
    PrintItem item;
    item.kind = Kind::System;
    item.box = box;
    item.system = kind;
    item.align = align;
    return item;
}

// With the default A4 sizes landscape gives 297 here and 210 from pageLength; the stored width and
// length stay as in portrait.
double PageSetup::pageWidth() const
{
    return orientation == QPageLayout::Landscape ? length : width;
}

double PageSetup::pageLength() const
{
    return orientation == QPageLayout::Landscape ? width : length;
}

// Makes the band if it is not there yet. The reference stays good while other bands are added,
// since a std::map does not move its elements.
Band& PrintForm::band(BandKind kind)
{
    return m_bands[kind];
}

// Looks without making: null for a band nobody has used, which is what a const form needs.
const Band* PrintForm::findBand(BandKind kind) const
{
    const auto it = m_bands.find(kind);
    return it == m_bands.end() ? nullptr : &it->second;
}

void PrintForm::addItem(BandKind kind, PrintItem item)
{
    // None must not reach band(), which would make a band of that kind.
    if (kind == BandKind::None)
        unplaced.push_back(std::move(item));
    else
        band(kind).items.push_back(std::move(item));
}

// Goes through band(), so the six bands all exist afterwards, even those without items.
void PrintForm::setBandsEnabled(bool on)
{
    for (BandKind kind : {BandKind::PageHeader, BandKind::Title, BandKind::ColumnHeader, BandKind::Detail,
                          BandKind::Summary, BandKind::PageFooter})
        band(kind).enabled = on;
}

QString RowSource::displayText(int row, const QString& field, const QString& displayFormat) const
{
    // Checked before the mask is applied, so that a missing row or field gives an empty text
    // whatever the mask.
    if (row < 0 || row >= rowCount() || !hasField(field))
        return {};
    return platform::text::formatDisplay(displayFormat, value(row, field));
}

VectorRowSource::VectorRowSource(QStringList fields, std::vector<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

// Ignores case, so "kod" finds "KOD"; of two fields with the same name the first wins. -1 when
// there is none.
int VectorRowSource::column(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool VectorRowSource::hasField(const QString& field) const
{
    return column(field) >= 0;
}

QVariant VectorRowSource::value(int row, const QString& field) const
{
    const int c = column(field);
    // A row may hold fewer values than there are fields: with three fields and two values, the
    // third reads as NULL.
    if (c < 0 || row < 0 || row >= rowCount() || c >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][c];
}

void VectorRowSource::setValue(int row, const QString& field, const QVariant& value)
{
    const int c = column(field);
    // Replaces a value that is there; a short row is not lengthened to make room for one.
    if (c >= 0 && row >= 0 && row < rowCount() && c < m_rows[size_t(row)].size())
        m_rows[size_t(row)][c] = value;
}

}  // namespace platform::report
