#pragma once
// Draws rendered pages on any QPainter, and the three outputs built on it:
// a printer (by its index in the system's printer list), a preview window
// and a PDF file.
#include "platform/report/Fonts.h"
#include "platform/report/Renderer.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>

#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace platform::report {

// A page is black ink on white paper on every device, whatever the colours
// of the widget or the style it is shown in.
inline const QColor kInk{0, 0, 0};
inline const QColor kPaper{255, 255, 255};

// The font an item's text is drawn with on a device of this resolution: the
// item's own, or smaller until the text stands whole in its box.
QFont drawnFont(const PageItem& item, const QPaintDevice* device, double dotsPerMm);

// Draws one page in ink (kInk); the painter's origin is the paper's top left
// corner and `dotsPerMm` its device units per millimetre.
void paintPage(QPainter& painter, const RenderedPage& page, double dotsPerMm);
// Sets the device's page (size, orientation, no margins) and draws every
// page, one after the other, telling `going` the pages drawn so far after
// each (false stops the drawing there).  False when the painter cannot
// begin or the drawing was stopped.
bool paintReport(QPagedPaintDevice& device, const RenderedReport& report, int resolution,
                 const std::function<bool(int)>& going = {});

// Writes the report as a PDF file with the title as document title
// (`going` as paintReport's; a file stopped so is removed).
bool writePdf(const RenderedReport& report, const QString& path, const std::function<bool(int)>& going = {});

// The names of the system's printers, in the order their indexes count.
QStringList printerNames();

// How one print job goes out.
struct JobSettings {
    int printerIndex = -1;   // in printerNames(); -1: the default printer
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int copies = 1;
    QString title;           // the job's title
    QString outputFile;      // a file chosen in the print dialog (PDF) in the printer's place
    // The name a PDF file in the printer's place is offered under (no
    // ".pdf"): a slip's kind and number; empty: the title.
    QString fileName;
    QString pdfFileName() const { return fileName.isEmpty() ? title : fileName; }
};

// Where print jobs go.  The print entries hand every job here, so a test
// (or a PDF export) takes the printer's place.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // The print dialog.  False when cancelled; on OK the settings hold the
    // printer, orientation and number of copies chosen.
    virtual bool askSettings(JobSettings& settings, QWidget* parent) = 0;
    // One print job of one copy on the settings' printer.  False when it did
    // not go out; lastError() then says why in Turkish, lastDetail() in the
    // printing layer's own words (both empty when `going` stopped it).
    virtual bool printJob(const RenderedReport& report, const JobSettings& settings) = 0;
    // Told the pages drawn so far after each page of a job; false stops
    // the job (a printer's is cancelled, a file's removed).  None: none told.
    std::function<bool(int)> going;
    // The report in the preview window, from which the user may print it.
    virtual void preview(const RenderedReport& report, QWidget* parent);
    // The same after the print dialog chose where it goes: the preview's
    // print goes there without asking again.  By default a plain preview.
    virtual void previewChosen(const RenderedReport& report, const JobSettings& chosen, QWidget* parent);
    QString lastError() const { return m_lastError; }
    QString lastDetail() const { return m_lastDetail; }
    // The last job failed for want of a printer: none is the default, or
    // the one the settings name is not there.
    bool printerMissing() const { return m_printerMissing; }
    // The failure of the last job as a user reads it.
    void showLastError(QWidget* parent = nullptr) const;

protected:
    QString m_lastError;
    QString m_lastDetail;
    bool m_printerMissing = false;
};

// After a job that failed: for want of a printer, the failure is told and
// a PDF file offered in the printer's place; the settings then name the
// file chosen, and the answer is true.  Any other failure is told as it is.
bool offerPdfInstead(const PrintTarget& target, JobSettings& settings, QWidget* parent);
// The one way a print goes straight out: the settings' copies as jobs of one
// copy each.  A job that fails for want of a printer offers a PDF file in
// the printer's place (the file holds one copy); any other failure is told,
// and a job its target's `going` stopped is told nothing.  True when every
// copy went out (or into the file chosen).
bool printCopies(PrintTarget& target, const RenderedReport& report, const JobSettings& settings, QWidget* parent);
// The save dialog of a PDF file named after `name` (a title, a slip's kind
// and number), opened in pdfFolder(); the path chosen (".pdf" added when it
// has none), or empty.
QString choosePdfFile(const QString& name, QWidget* parent);
// The one folder every PDF (list or slip) is offered in: the user's
// documents folder, else the home folder.
QString pdfFolder();
// `name` as a file name: signs a file name may not have become "-".
QString fileNameOf(const QString& name);

// The system's printers and its print dialog.  An index that names no
// printer, or no default printer at all, fails the job with a Turkish
// message.
class PrinterTarget : public PrintTarget {
public:
    bool askSettings(JobSettings& settings, QWidget* parent) override;
    bool printJob(const RenderedReport& report, const JobSettings& settings) override;
    void previewChosen(const RenderedReport& report, const JobSettings& chosen, QWidget* parent) override;
};

// Each job becomes a PDF file in a folder: <stem>-1.pdf, <stem>-2.pdf, ...
// The dialog is answered by a function (none: confirmed unchanged).
class PdfTarget : public PrintTarget {
public:
    struct Job {
        QString path;
        JobSettings settings;
    };

    PdfTarget(QString folder, QString stem = QStringLiteral("job"));

    std::function<bool(JobSettings&)> answerDialog;

    bool askSettings(JobSettings& settings, QWidget* parent) override;
    bool printJob(const RenderedReport& report, const JobSettings& settings) override;
    // Counts the previews; no window, no file.
    void preview(const RenderedReport& report, QWidget* parent) override;

    const std::vector<Job>& jobs() const { return m_jobs; }
    int dialogsShown() const { return m_dialogs; }
    int previewsShown() const { return m_previews; }

private:
    QString m_folder;
    QString m_stem;
    std::vector<Job> m_jobs;
    int m_dialogs = 0;
    int m_previews = 0;
};

}  // namespace platform::report
