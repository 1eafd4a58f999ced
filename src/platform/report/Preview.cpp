/*
 * Shows a report one page at a time on a white paper widget inside a scroll area, with a toolbar
 * to turn pages, zoom and print. Page changes end in showPage, which asks the page browser for the
 * page, hands it to the paper widget and lets showPlace refresh the page number and count. Zoom is
 * kept in the dialog and pushed to the paper, which resizes itself and repaints. Printing does not
 * use the pages on screen: print and printToPdf settle where the job goes, and printTo sends the
 * whole report there through printCopies.
 */
#include "platform/report/Preview.h"

#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Progress.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace platform::report {

namespace preview {

// One page on its paper, at the preview's scale.
class PageView : public QWidget {
public:
    explicit PageView(const PageSetup& setup, QWidget* parent) : QWidget(parent), m_setup(setup)
    {
        setObjectName(QStringLiteral("PageView"));
        // The paper's own colours, not those it would take from the scroll
        // area (whose dark background makes the foreground light).
        QPalette paper = palette();
        // Set for the three groups, since a window that loses the focus takes its colours from
        // Inactive and a disabled one from Disabled.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            paper.setColor(group, QPalette::Window, kPaper);
            paper.setColor(group, QPalette::WindowText, kInk);
        }
        setPalette(paper);
        setBackgroundRole(QPalette::Window);
        setForegroundRole(QPalette::WindowText);
        // paintEvent fills the whole widget itself, so a background drawn by Qt first would be
        // painted twice.
        setAutoFillBackground(false);
        resizeToPaper();
    }

    // A copy of the page: the browser's own may go as it lays out others
    // (while the progress of a walk lets the window repaint).
    void setPage(const RenderedPage* page)
    {
        if (page)
            m_page = *page;
        else
            m_page.reset();
        update();
    }
    void setZoom(double zoom)
    {
        m_zoom = zoom;
        resizeToPaper();
        update();
    }
    // The paper's width on the screen at a scale of 1.
    double paperWidth() const { return m_setup.pageWidth() * dotsPerMm(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kPaper);
        // Without a page the white paper alone stays, as for a report with no pages.
        if (!m_page)
            return;
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The zoom is a scale of the painter only: paintPage gets the same dots per millimetre at
        // every zoom, so what it works out from them does not change as the user zooms.
        painter.scale(m_zoom, m_zoom);
        paintPage(painter, *m_page, dotsPerMm());
    }

private:
    double dotsPerMm() const { return logicalDpiX() / 25.4; }
    void resizeToPaper()
    {
        // Adding 0.5 before the cut to int rounds to the nearest pixel. A4 portrait at 96 dpi and
        // zoom 1: 210 * 96 / 25.4 = 793.7 gives 794 wide, and 297 mm gives 1123 high.
        setFixedSize(int(m_setup.pageWidth() * dotsPerMm() * m_zoom + 0.5),
                     int(m_setup.pageLength() * logicalDpiY() / 25.4 * m_zoom + 0.5));
    }

    PageSetup m_setup;
    std::optional<RenderedPage> m_page;
    double m_zoom = 1.0;
};

}  // namespace preview

ReportPreviewDialog::ReportPreviewDialog(RenderedReport report, QWidget* parent, const JobSettings* chosen)
    : QDialog(parent), m_pages(std::move(report))
{
    // The caller's settings are copied, so they need not outlive the constructor. The copies go
    // down to 1 because printCopies would send one job for each.
    if (chosen) {
        m_chosen = *chosen;
        m_chosen->copies = 1;
    }
    setWindowTitle(m_pages.report().title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* bar = new QToolBar(this);
    // Makes a toolbar button whose object name is the key action() finds it by; an empty key
    // sequence leaves it without a shortcut.
    const auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto&& act) {
        auto* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, act);
        return a;
    };
    add("IlkSayfa", QStringLiteral("İlk Sayfa"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    add("OncekiSayfa", QStringLiteral("Önceki Sayfa"), QKeySequence(Qt::Key_PageUp),
        [this] { showPage(std::max(0, m_current - 1)); });
    m_number = new QSpinBox(this);
    // The number of pages may not be known yet, so the box has no real upper limit; showPage
    // brings a number past the end back to the last page.
    m_number->setRange(1, std::numeric_limits<int>::max());
    // Without this, typing 120 would ask for pages 1, 12 and 120 in turn, each laid out on the
    // way.
    m_number->setKeyboardTracking(false);
    // The keys of the pages stay the preview's: the box takes the focus
    // only when clicked.
    m_number->setFocusPolicy(Qt::ClickFocus);
    bar->addWidget(m_number);
    m_of = new QLabel(this);
    bar->addWidget(m_of);
    // Connected after setRange, which already moves the value from 0 to 1. The comparison lets a
    // number that is already the current page pass without laying it out again.
    connect(m_number, &QSpinBox::valueChanged, this, [this](int number) {
        if (number - 1 != m_current)
            showPage(number - 1);
    });
    add("SonrakiSayfa", QStringLiteral("Sonraki Sayfa"), QKeySequence(Qt::Key_PageDown),
        [this] { showPage(m_current + 1); });
    add("SonSayfa", QStringLiteral("Son Sayfa"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { lastPage(); });
    bar->addSeparator();
    // 1 / 1.25 undoes one step of zooming in: 1.25 * 0.8 is 1 again, as long as neither limit was
    // reached.
    add("Uzaklastir", QStringLiteral("Uzaklaştır"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomBy(1 / 1.25); });
    add("Yakinlastir", QStringLiteral("Yakınlaştır"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomBy(1.25); });
    add("GenislikSigdir", QStringLiteral("Sayfa Genişliği"), QKeySequence(), [this] { fitWidth(); });
    bar->addSeparator();
    add("Yazdir", QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    add("PdfYazdir", QStringLiteral("PDF Dosyasına Yazdır"), QKeySequence(), [this] { printToPdf(); });
    add("Kapat", QStringLiteral("Kapat"), QKeySequence(), [this] { reject(); });

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new preview::PageView(m_pages.report().page, m_scroll);
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    bar->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFocus();
    resize(900, 700);
    // Comes last, since showPage uses the paper view, the scroll area, the number box and the
    // label made above.
    showPage(0);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

// Null when no action has that object name.
QAction* ReportPreviewDialog::action(const QString& objectName) const { return findChild<QAction*>(objectName); }

// Asks for the page first and looks at the count only when there is none, so a known page needs no
// walk to the end. With 40 pages, index 499 finds nothing, becomes 39 and is asked for again.
// Laying out may read the database, hence the catch.
void ReportPreviewDialog::showPage(int index)
{
    index = std::max(0, index);
    const RenderedPage* page = nullptr;
    try {
        page = m_pages.page(index);
        // Past the last: the walk now knows the count.
        if (!page && m_pages.pageCount() && *m_pages.pageCount() > 0) {
            index = *m_pages.pageCount() - 1;
            page = m_pages.page(index);
        }
    } catch (const db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Index 0 is taken even without a page, so an empty report still stands at a valid place.
    if (page || index == 0)
        m_current = index;
    m_view->setPage(page);
    m_scroll->verticalScrollBar()->setValue(0);
    showPlace();
}

// Lays out to the end to learn the count, then shows the last page. The count stays empty when the
// user stops or the database fails; for an empty report it is 0, and showPage raises the resulting
// -1 to 0.
void ReportPreviewDialog::lastPage()
{
    std::optional<int> count;
    try {
        // Declared inside the try block so that the progress window is gone before an error
        // message or the page is shown.
        platform::ui::ProgressWindow progress(this, QStringLiteral("Sayfalar hazırlanıyor: %1 sayfa."));
        // The progress is stepped at each 50th page only; a stop therefore takes effect at the
        // next multiple of 50.
        count = m_pages.toEnd([&](int pages) { return pages % 50 != 0 || progress.step(pages); });
    } catch (const db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Stopped: the page laid out last.
    showPage(count ? *count - 1 : std::max(m_current, m_pages.walked() - 1));
}

void ReportPreviewDialog::showPlace()
{
    const std::optional<int> count = m_pages.pageCount();
    {
        // The box only reports the place here; blocked, its change does not come back as a request
        // for a page.
        const QSignalBlocker quiet(m_number);
        m_number->setValue(m_current + 1);
    }
    m_of->setText(QStringLiteral(" / ") + (count ? QString::number(*count) : QStringLiteral("?")) + QLatin1Char(' '));
}

void ReportPreviewDialog::zoomBy(double factor)
{
    m_zoom = std::clamp(m_zoom * factor, 0.25, 6.0);
    m_view->setZoom(m_zoom);
}

void ReportPreviewDialog::fitWidth()
{
    // Room for the paper less the frame and 8 pixels to spare. A viewport of 880 with a frame of 1
    // leaves 870, and A4 at 96 dpi (793.7) then gets a zoom of about 1.1.
    const int room = m_scroll->viewport()->width() - 2 * m_scroll->frameWidth() - 8;
    if (room > 0 && m_view->paperWidth() > 0)
        m_zoom = std::clamp(room / m_view->paperWidth(), 0.25, 6.0);
    m_view->setZoom(m_zoom);
}

void ReportPreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitted at the first show, when the layout has given the viewport its width; later shows keep
    // the zoom the user set.
    if (!m_fitted) {
        m_fitted = true;
        fitWidth();
    }
}

void ReportPreviewDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::ControlModifier) {
        showPage(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ReportPreviewDialog::print()
{
    // The place was settled before the preview opened, so printing also closes it, whatever became
    // of the job.
    if (m_chosen) {
        printTo(*m_chosen);
        accept();
        return;
    }
    if (printerNames().isEmpty()) {
        printToPdf();
        return;
    }
    JobSettings settings;
    settings.orientation = m_pages.report().page.orientation;
    settings.title = m_pages.report().title;
    if (PrinterTarget().askSettings(settings, this))
        printTo(settings);
}

void ReportPreviewDialog::printToPdf()
{
    JobSettings settings;
    settings.orientation = m_pages.report().page.orientation;
    settings.title = m_pages.report().title;
    // An empty path means the save dialog was cancelled, and nothing is printed.
    settings.outputFile = choosePdfFile(settings.title, this);
    if (!settings.outputFile.isEmpty())
        printTo(settings);
}

void ReportPreviewDialog::printTo(const JobSettings& settings)
{
    // The report again from its first page, streamed as a direct print.
    PrinterTarget printer;
    platform::ui::ProgressWindow progress(this, QStringLiteral("Yazdırılıyor: %1 sayfa."));
    // Asks the progress window at each 20th page; its false travels through `going` and stops the
    // job. The lambda holds `progress` by reference, so it must not be called after this method
    // returns.
    printer.going = [&](int pages) { return pages % 20 != 0 || progress.step(pages); };
    JobSettings copies = settings;
    // Zero or fewer copies count as one.
    copies.copies = std::max(1, settings.copies);
    try {
        // printCopies tells printing failures itself; what is caught here is a database error
        // while the report's rows are read.
        printCopies(printer, m_pages.report(), copies, this);
    } catch (const db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

void showPreview(const RenderedReport& report, QWidget* parent)
{
    ReportPreviewDialog dialog(report, parent);
    dialog.exec();
}

}  // namespace platform::report
