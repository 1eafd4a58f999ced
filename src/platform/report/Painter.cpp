#include "platform/report/Painter.h"

#include <memory>

#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform::report {

namespace {

// The system's printer errors, as its printing layer words them.
const QString kNoDefaultPrinter = QStringLiteral("There is no default printer currently selected");
const QString kPrinterIndexError = QStringLiteral("Printer index out of range");
const QString kInvalidPrinter = QStringLiteral("Printer selected is not valid");

QPageLayout pageLayout(const PageSetup& page)
{
    const QPageSize size(QSizeF(page.width, page.length), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, page.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

Qt::Alignment qtAlignment(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

}  // namespace

QString resolveFontFamily(const QString& family)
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

QFont makeFont(const FontStyle& style)
{
    QFont font(resolveFontFamily(style.family));
    font.setPointSizeF(style.pointSize > 0 ? style.pointSize : 10);
    font.setBold(style.bold);
    font.setUnderline(style.underline);
    return font;
}

void paintPage(QPainter& painter, const RenderedPage& page, double dotsPerMm)
{
    for (const PageItem& item : page.items) {
        if (item.text.isEmpty())
            continue;
        painter.setFont(makeFont(item.font));
        const QRectF box(item.box.left() * dotsPerMm, item.box.top() * dotsPerMm,
                         item.box.width() * dotsPerMm, item.box.height() * dotsPerMm);
        // Automatic sizing is off: the text is cut at its box.
        if (item.wordWrap) {
            painter.save();
            painter.setClipRect(box);
            painter.drawText(box, int(qtAlignment(item.align) | Qt::AlignTop | Qt::TextWordWrap), item.text);
            painter.restore();
        } else {
            painter.drawText(box, int(qtAlignment(item.align) | Qt::AlignTop | Qt::TextSingleLine), item.text);
        }
    }
}

bool paintReport(QPagedPaintDevice& device, const RenderedReport& report, int resolution)
{
    device.setPageLayout(pageLayout(report.page));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = resolution / 25.4;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        paintPage(painter, report.pages[i], dotsPerMm);
    }
    return painter.end();
}

bool writePdf(const RenderedReport& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.title);
    writer.setCreator(report.title);
    return paintReport(writer, report, writer.resolution());
}

QStringList printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool PrinterTarget::askSettings(JobSettings& settings, QWidget* parent)
{
    const QStringList names = printerNames();
    QPrinter printer(QPrinter::HighResolution);
    if (settings.printerIndex >= 0 && settings.printerIndex < names.size())
        printer.setPrinterName(names[settings.printerIndex]);
    printer.setPageOrientation(settings.orientation);
    printer.setCopyCount(settings.copies);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // "Print to file" is a printer of the dialog's own: the job goes to the file.
    settings.outputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    settings.printerIndex = int(names.indexOf(printer.printerName()));
    settings.orientation = printer.pageLayout().orientation();
    settings.copies = printer.copyCount();
    return true;
}

bool PrinterTarget::printJob(const RenderedReport& report, const JobSettings& settings)
{
    m_lastError.clear();
    std::unique_ptr<QPrinter> printer;
    if (!settings.outputFile.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(settings.outputFile);
    } else {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        QPrinterInfo info;
        if (settings.printerIndex == -1) {
            info = QPrinterInfo::defaultPrinter();
            if (info.isNull()) {
                m_lastError = kNoDefaultPrinter;
                return false;
            }
        } else if (settings.printerIndex < 0 || settings.printerIndex >= printers.size()) {
            m_lastError = kPrinterIndexError;
            return false;
        } else {
            info = printers[settings.printerIndex];
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer->setDocName(settings.title);
    printer->setCopyCount(1);
    printer->setFullPage(true);
    RenderedReport oriented = report;
    oriented.page.orientation = settings.orientation;
    if (!paintReport(*printer, oriented, printer->resolution())) {
        m_lastError = kInvalidPrinter;
        return false;
    }
    return true;
}

void PrintTarget::preview(const RenderedReport& report, QWidget* parent)
{
    showPreview(report, parent);
}

PdfTarget::PdfTarget(QString folder, QString stem) : m_folder(std::move(folder)), m_stem(std::move(stem)) {}

bool PdfTarget::askSettings(JobSettings& settings, QWidget*)
{
    ++m_dialogs;
    return answerDialog ? answerDialog(settings) : true;
}

bool PdfTarget::printJob(const RenderedReport& report, const JobSettings& settings)
{
    m_lastError.clear();
    const QString path =
        QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(m_stem).arg(m_jobs.size() + 1));
    RenderedReport job = report;
    job.title = settings.title;
    job.page.orientation = settings.orientation;
    if (!writePdf(job, path)) {
        m_lastError = path;
        return false;
    }
    m_jobs.push_back({path, settings});
    return true;
}

void PdfTarget::preview(const RenderedReport&, QWidget*)
{
    ++m_previews;
}

ReportPreviewDialog::ReportPreviewDialog(RenderedReport report, QWidget* parent)
    : ReportPreviewDialog(std::make_unique<QPrinter>(QPrinter::HighResolution), std::move(report), parent)
{
}

// The dialog prints on a printer of its own, set to the report's page.
ReportPreviewDialog::ReportPreviewDialog(std::unique_ptr<QPrinter> printer, RenderedReport report, QWidget* parent)
    : QPrintPreviewDialog(printer.get(), parent), m_printer(std::move(printer)), m_report(std::move(report))
{
    m_printer->setFullPage(true);
    m_printer->setDocName(m_report.title);
    m_printer->setPageLayout(pageLayout(m_report.page));
    setWindowTitle(m_report.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter;
        if (!painter.begin(target))
            return;
        const double dotsPerMm = target->resolution() / 25.4;
        for (size_t i = 0; i < m_report.pages.size(); ++i) {
            if (i > 0)
                target->newPage();
            paintPage(painter, m_report.pages[i], dotsPerMm);
        }
    });
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void showPreview(const RenderedReport& report, QWidget* parent)
{
    ReportPreviewDialog dialog(report, parent);
    dialog.exec();
}

}  // namespace platform::report
