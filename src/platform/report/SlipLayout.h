#pragma once
// Slip layout files (".ZELP"): single-byte text files, CP1254, that lay a
// slip out on pre-printed paper.  Columns count bytes from 1; each field is
// cut by its columns first and decoded afterwards.  A line is known by its
// first characters, tested in this order, upper case exactly as shown:
//
//   :FONT      7..end         the current font name for every later directive
//   :SAYFA     8-10 width, 12-14 length, 16-18 left, 20-22 right, 24-26 top,
//              28-30 bottom margin (mm), 32-33 font size: the page and the
//              report font (size and the current font name)
//   :USTBILGI  11-13 height   page header (1) } each band takes the current
//   :BASLIK     9-11 height   title (2)       } font name and becomes the
//   :KOLON      8-10 height, 12-13 font size  column header (3)
//   :SATIR      8-10 height, 12-13 font size  detail (4), once per row
//   :TOPLAM     9-11 height   summary (5)     } current band
//   :ALTBILGI  11-13 height   page footer (6) }
//   @          an item on the current band (0, outside every band, at first):
//              2-4 left, 6-8 top, 10-12 width, 14-16 height (mm), then from
//              column 18 a literal ("..." to the end of the line, a closing
//              quote dropped) or a tag (columns 18-49, compared exactly:
//              case and trailing blanks count)
//   anything else is a comment.
//
// Sizes are decimal numbers ("," or "." before the decimals) with blanks
// around them allowed; font sizes whole numbers with leading blanks only.
// A field that is not a number fails the whole file.
#include "platform/report/PrintForm.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>
#include <vector>

namespace platform::report {

enum class TagKind { Date, Time, DateTime, Field, PageNumber, RowNumber, RowCount };

// One name of a print window's tag table.
struct SlipTag {
    QString name{};
    TagKind kind = TagKind::Field;
    QString source{};          // a field tag's row source
    QString field{};           // and its field
    Align align = Align::Left;
    QString displayFormat{};   // the field's display mask
};
using SlipTagTable = std::vector<SlipTag>;

// A field tag: the source's field, aligned and shown through the mask.
inline SlipTag fieldTag(const char* name, const QString& source, const QString& field, Align align = Align::Left,
                        const QString& format = {})
{
    return SlipTag{QString::fromUtf8(name), TagKind::Field, source, field, align, format};
}

// An empty slip form: 210 x 297 mm, 10 mm margins, "Courier New" 10 pt, the
// six bands on, the column header underlined, the title bold or plain; a
// line whose fields all print nothing is left out with its captions
// (PrintForm::leaveOutBlankLines).
PrintForm makeSlipForm(bool boldTitle);

// Reads the layout into the form.  `now` gives the date and time tags
// ("dd.mm.yyyy", "hh:nn:ss").  Without `bandFontSizes` ":KOLON" and ":SATIR"
// read only their height and their bands keep the report's font size;
// without `detailFontSize` only ":SATIR" does.  Without `fontNames` a ":FONT"
// line is a comment: the report and every band keep the form's font name.
// Answers the conversion error of the first number field that does not hold
// a number (the form is then incomplete and must not print), nothing on
// success.
std::optional<QString> applySlipLayout(const QByteArray& bytes, const SlipTagTable& tags, PrintForm& form,
                                       const QDateTime& now, bool bandFontSizes = true,
                                       bool detailFontSize = true, bool fontNames = true);

// Whole and decimal numbers as the layout files and the print settings give
// them; nothing for a text that is not one.  Whole numbers: blanks before
// the digits, an optional sign.  Decimals: blanks on both sides.
std::optional<int> parseWholeNumber(const QString& text);
std::optional<double> parseDecimalNumber(const QString& text);

}  // namespace platform::report
