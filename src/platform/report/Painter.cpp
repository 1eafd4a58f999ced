#include "platform/report/Painter.h"

#include "platform/report/Preview.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QFileDialog>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QAction>
#include <QCoreApplication>

namespace platform::report {

namespace {

// The printer errors: the Turkish sentence, and beneath it, in Turkish too,
// the printer it is about where the sentence does not name it.
const QString kNoDefaultPrinter = QStringLiteral(
    "Bu bilgisayarda varsayılan yazıcı seçilmemiş.\r\n"
    "Yazdırmak için sistemin yazıcı ayarlarından bir yazıcıyı varsayılan yapınız.");
const QString kPrinterIndexError = QStringLiteral(
    "Yazıcı ayarlarında seçili yazıcı bu bilgisayarda bulunamadı.\r\nYazıcı ayarlarından yazıcıyı yeniden seçiniz.");
const QString kPrinterIndexDetail = QStringLiteral("Yazıcı ayarlarındaki sıra: %1; bu bilgisayardaki yazıcı sayısı: %2");
const QString kInvalidPrinter =
    QStringLiteral("Yazıcıya yazdırılamadı.\r\nYazıcının açık ve hazır olduğunu denetleyip yeniden deneyiniz.");
const QString kInvalidPrinterDetail = QStringLiteral("Yazıcı: %1");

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

// An item's own font on a device, with its metrics there.
struct DeviceFont {
    QFont font;
    QFontMetricsF metrics;
    double widest;  // no character of a text is wider
    DeviceFont(const FontStyle& style, const QPaintDevice* device)
        : font(makeFont(style)), metrics(font, device), widest(widestCharacter(metrics))
    {
    }
};

// The font a text is drawn with so that it stands whole in its box; the
// text loses the spaces around it when they alone make it too wide.
QFont fittedFont(const PageItem& item, const QSizeF& box, QString& text, const QPaintDevice* device,
                 const DeviceFont& own)
{
    QFont font = own.font;
    const int flags = item.wordWrap ? int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap)
                                    : int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    // The size the text takes: one line's width, or the wrapped lines' width
    // and height within the box's width.
    const auto overflow = [&](const QFont& f) {
        const QFontMetricsF other(f, device);
        const QFontMetricsF& metrics = f == own.font ? own.metrics : other;
        if (!item.wordWrap)
            return metrics.horizontalAdvance(text) / box.width();
        const QRectF used = metrics.boundingRect(QRectF(0, 0, box.width(), 1e9), flags, text);
        return std::max(used.width() / box.width(), used.height() / box.height());
    };
    if (box.width() <= 0 || box.height() <= 0)
        return font;
    // A line no wider than its characters at the font's widest stands whole
    // without a measure (the lines of a long report in a fixed font).
    if (!item.wordWrap && double(text.size()) * own.widest <= box.width())
        return font;
    double over = overflow(font);
    if (over <= 1.0)
        return font;
    // Spaces that pad a caption to its place give way first.
    const QString trimmed = text.trimmed();
    if (trimmed.size() != text.size()) {
        text = trimmed;
        over = overflow(font);
    }
    // Then the font shrinks until the whole text stands in the box, never
    // below the smallest size: the layout gives a text that would need less
    // further lines, so what is left over at the smallest size is a hair of
    // a device's rounding.
    const double smallest = std::min(font.pointSizeF(), kSmallestPointSize);
    for (int step = 0; over > 1.0 && step < 40 && font.pointSizeF() > smallest; ++step) {
        font.setPointSizeF(std::max(smallest, font.pointSizeF() * std::min(0.995, 1.0 / over)));
        over = overflow(font);
    }
    return font;
}

}  // namespace

QFont drawnFont(const PageItem& item, const QPaintDevice* device, double dotsPerMm)
{
    QString text = item.text;
    return fittedFont(item, QSizeF(item.box.width() * dotsPerMm, item.box.height() * dotsPerMm), text, device,
                      DeviceFont(item.font, device));
}

void paintPage(QPainter& painter, const RenderedPage& page, double dotsPerMm)
{
    painter.setPen(kInk);
    // The items' fonts on the device, made once for the items that share
    // one (most of a page), and set on the painter only when they change.
    std::optional<FontStyle> style;
    std::optional<DeviceFont> own;
    std::optional<QFont> set;
    for (const PageItem& item : page.items) {
        if (item.text.isEmpty())
            continue;
        const QRectF box(item.box.left() * dotsPerMm, item.box.top() * dotsPerMm,
                         item.box.width() * dotsPerMm, item.box.height() * dotsPerMm);
        if (!style || style->family != item.font.family || style->pointSize != item.font.pointSize
            || style->bold != item.font.bold || style->underline != item.font.underline) {
            style = item.font;
            own.emplace(item.font, painter.device());
        }
        // Every text stands whole in its box: a text too wide (or, wrapped,
        // too tall) is drawn smaller, never cut.
        QString text = item.text;
        QFont font = fittedFont(item, box.size(), text, painter.device(), *own);
        if (!set || *set != font) {
            painter.setFont(font);
            set = std::move(font);
        }
        const int flags = int(qtAlignment(item.align) | Qt::AlignTop) | int(Qt::TextDontClip)
                          | (item.wordWrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine));
        painter.drawText(box, flags, text);
    }
}

bool paintReport(QPagedPaintDevice& device, const RenderedReport& report, int resolution,
                 const std::function<bool(int)>& going)
{
    device.setPageLayout(pageLayout(report.page));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = resolution / 25.4;
    const std::unique_ptr<PageStream> pages = report.walk();
    RenderedPage page;
    for (int drawn = 0; pages->next(page); ++drawn) {
        if (drawn > 0)
            device.newPage();
        paintPage(painter, page, dotsPerMm);
        if (going && !going(drawn + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool writePdf(const RenderedReport& report, const QString& path, const std::function<bool(int)>& going)
{
    bool stopped = false;
    {
        QPdfWriter writer(path);
        writer.setTitle(report.title);
        writer.setCreator(report.title);
        const auto watched = [&](int pages) { return !(stopped = going && !going(pages)); };
        if (paintReport(writer, report, writer.resolution(), watched))
            return true;
    }
    if (stopped)
        QFile::remove(path);
    return false;
}

QStringList printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

bool PrinterTarget::askSettings(JobSettings& settings, QWidget* parent)
{
    const QStringList names = printerNames();
    QPrinter printer(QPrinter::HighResolution);
    // The dialog's "print to file" offers the job's name in the documents
    // folder, as every PDF is offered; a printer stays the one chosen.
    printer.setOutputFileName(QDir(pdfFolder()).filePath(fileNameOf(settings.pdfFileName()) + QStringLiteral(".pdf")));
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (settings.printerIndex >= 0 && settings.printerIndex < names.size())
        printer.setPrinterName(names[settings.printerIndex]);
    printer.setPageOrientation(settings.orientation);
    printer.setCopyCount(settings.copies);
    printer.setDocName(fileNameOf(settings.pdfFileName()));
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
    m_lastDetail.clear();
    m_printerMissing = false;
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
                m_printerMissing = true;
                return false;
            }
        } else if (settings.printerIndex < 0 || settings.printerIndex >= printers.size()) {
            m_lastError = kPrinterIndexError;
            m_lastDetail = kPrinterIndexDetail.arg(settings.printerIndex).arg(printers.size());
            m_printerMissing = true;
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
    bool stopped = false;
    const auto watched = [&](int pages) {
        if (going && !going(pages)) {
            stopped = true;
            printer->abort();
        }
        return !stopped;
    };
    if (!paintReport(*printer, oriented, printer->resolution(), watched)) {
        if (stopped) {
            if (!settings.outputFile.isEmpty())
                QFile::remove(settings.outputFile);
            return false;
        }
        m_lastError = kInvalidPrinter;
        m_lastDetail = kInvalidPrinterDetail.arg(printer->printerName());
        return false;
    }
    return true;
}

bool offerPdfInstead(const PrintTarget& target, JobSettings& settings, QWidget* parent)
{
    if (!target.printerMissing()) {
        target.showLastError(parent);
        return false;
    }
    platform::ui::Message m;
    m.text = target.lastError() + QStringLiteral("\r\n\r\nRapor bir PDF dosyasına yazdırılsın mı?");
    m.detail = target.lastDetail();
    m.kind = platform::ui::MsgKind::Confirmation;
    m.buttons = platform::ui::MsgButton::Yes | platform::ui::MsgButton::No;
    if (platform::ui::showMessage(m, parent) != platform::ui::MsgButton::Yes)
        return false;
    const QString path = choosePdfFile(settings.pdfFileName(), parent);
    if (path.isEmpty())
        return false;
    settings.outputFile = path;
    return true;
}

bool printCopies(PrintTarget& target, const RenderedReport& report, const JobSettings& settings, QWidget* parent)
{
    for (int copy = 0; copy < settings.copies; ++copy) {
        JobSettings one = settings;
        one.copies = 1;
        if (target.printJob(report, one))
            continue;
        const bool stopped = target.lastError().isEmpty() && !target.printerMissing();
        if (stopped)
            return false;
        // No printer: one PDF file in its place, if the user wants it.
        if (!offerPdfInstead(target, one, parent))
            return false;
        if (target.printJob(report, one))
            return true;
        if (!target.lastError().isEmpty())
            target.showLastError(parent);
        return false;
    }
    return true;
}

QString fileNameOf(const QString& name)
{
    // A title is no file name where it has signs a file name may not have.
    QString file = name.trimmed();
    file.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("-"));
    return file.isEmpty() ? QStringLiteral("rapor") : file;
}

QString pdfFolder()
{
    // Where the user keeps files (the spreadsheets go there too), whatever
    // folder the program was started in; the home folder without one.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

QString choosePdfFile(const QString& name, QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("PDF Dosyasına Yazdır"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("PDF dosyası (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(pdfFolder());
    dialog.selectFile(fileNameOf(name) + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void PrintTarget::showLastError(QWidget* parent) const
{
    platform::ui::Message m;
    m.text = m_lastError;
    m.detail = m_lastDetail;
    m.kind = platform::ui::MsgKind::Error;
    platform::ui::showMessage(m, parent);
}

void PrintTarget::preview(const RenderedReport& report, QWidget* parent)
{
    showPreview(report, parent);
}

void PrintTarget::previewChosen(const RenderedReport& report, const JobSettings&, QWidget* parent)
{
    preview(report, parent);
}

void PrinterTarget::previewChosen(const RenderedReport& report, const JobSettings& chosen, QWidget* parent)
{
    ReportPreviewDialog dialog(report, parent, &chosen);
    dialog.exec();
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
    m_lastDetail.clear();
    m_printerMissing = false;
    const QString path =
        QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(m_stem).arg(m_jobs.size() + 1));
    RenderedReport job = report;
    job.title = settings.title;
    job.page.orientation = settings.orientation;
    bool stopped = false;
    const auto watched = [&](int pages) { return !(stopped = going && !going(pages)); };
    if (!writePdf(job, path, watched)) {
        if (stopped)
            return false;
        m_lastError = QStringLiteral("PDF dosyası yazılamadı.");
        m_lastDetail = path;
        return false;
    }
    m_jobs.push_back({path, settings});
    return true;
}

void PdfTarget::preview(const RenderedReport&, QWidget*)
{
    ++m_previews;
}

}  // namespace platform::report
