#pragma once
// The frame every slip print entry follows.  A print window derives from
// SlipPrint, opens and closes its own queries and names its row sources; the
// frame does the rest:
//
//   1. a number above 0 becomes the document number;
//   2. printing switched off (YaziciYaz one of the off spellings): false,
//      nothing opened;
//   3. the section of PRINTER_SET.INI (PrintPolicy.h); KOPYA or YAZICI not a
//      whole number: the conversion error, nothing printed;
//   4. queries closed, an empty slip form, queries opened, the layout file
//      read anew (missing: the window's message, then the empty form; a
//      number field that is not a number: the conversion error, nothing
//      printed);
//   5. the print dialog (cancel: nothing printed), the stored printer,
//      orientation and copies, or the default printer with one copy;
//   6. N copies as N jobs of one copy each, titled with the window's title
//      (printCopies: no printer, a PDF file offered), or, for a window that
//      asks for it, the report shown once in the preview in their place;
//   7. queries closed; true.
//
// Errors are shown as error boxes; lastError() keeps the last one for the
// caller.  Jobs go to a PrintTarget: the system's printers unless a test or
// an export sets another.
#include "platform/report/Painter.h"
#include "platform/report/PrintPolicy.h"
#include "platform/report/SlipLayout.h"

#include <memory>

class QWidget;

namespace platform::report {

struct SlipPrintSettings {
    QStringList offSpellings;      // of YaziciYaz, compared exactly
    bool upperCaseSwitch = false;  // the value is upper-cased before the comparison
    QString printerIniPath;        // PRINTER_SET.INI
    QString section;               // "SATIS", "TAHSILAT", "FATURA", ...
    QString layoutPath;
    QString missingLayoutMessage;
    int missingLayoutHelp = 0;
    QString title;                 // job and report title
    QString kind;                  // the slip's kind ("Satış Fişi"): a PDF file in the
                                   // printer's place is offered as "<kind> <number>.pdf"
    bool boldTitle = false;        // the title band's style
    QString detailSource;          // the row source the detail band runs over
    bool bandFontSizes = true;     // ":KOLON"/":SATIR" set their band's font size
    bool detailFontSize = true;    // ":SATIR" too (with bandFontSizes)
    bool fontNames = true;         // ":FONT" names the font (else it is a comment)
    bool preview = false;          // the report shown once in the preview in place of the jobs
    bool previewEachCopy = false;  // with preview: shown once per copy of the dialog
    bool storedPrinter = true;     // "SORMA" takes YAZICI and SAYFA (else only KOPYA,
                                   // on the system's current printer, portrait)
};

class SlipPrint {
public:
    SlipPrint();
    virtual ~SlipPrint();

    // The print entry.  False when printing is switched off, true otherwise
    // (also when the dialog was cancelled or an error was shown).
    bool print(int documentNumber);

    int documentNumber() const { return m_documentNumber; }
    const QString& lastError() const { return m_lastError; }
    // The form of the last print, as laid out from its layout file.
    const PrintForm& form() const { return m_form; }

    // Where jobs go; nullptr: the system's printers.  Not owned.
    void setTarget(PrintTarget* target) { m_target = target; }
    // The parent of the dialog and the message boxes.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

protected:
    virtual SlipPrintSettings settings() const = 0;
    virtual QString yaziciYaz() const = 0;
    virtual const SlipTagTable& tags() const = 0;
    // Opens the window's queries for documentNumber() and names them in
    // `sources`, which live until closeSlipQueries().
    virtual void openSlipQueries(RowSources& sources) = 0;
    virtual void closeSlipQueries() = 0;

private:
    void showError(const QString& text, const QString& detail = {});
    PrintTarget& target();

    int m_documentNumber = 0;
    QString m_lastError;
    PrintForm m_form;
    PrintTarget* m_target = nullptr;
    std::unique_ptr<PrinterTarget> m_printers;
    QWidget* m_parent = nullptr;
};

}  // namespace platform::report
