#pragma once
// The print preview of a rendered report, from which the user may print it.
//
// It shows one page at a time, laid out and drawn when it is shown (a
// PageBrowser): the first page at once, whatever the report's length, and
// a few pages kept, so the memory it holds is the same for a page or for
// twenty thousand.  "Son Sayfa" lays the report out to its end, the
// progress shown and Esc to stop.  Printing from it streams the report to
// the printer page by page as a direct print does, the progress shown; with
// no printer on the machine the print goes into a PDF file the user names.
#include "platform/report/Painter.h"

#include <QDialog>

#include <optional>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace platform::report {

namespace preview {
class PageView;
}

class ReportPreviewDialog : public QDialog {
public:
    // With settings the print dialog already chose, its print goes to that
    // printer (or file), one copy, without asking again.
    explicit ReportPreviewDialog(RenderedReport report, QWidget* parent = nullptr,
                                 const JobSettings* chosen = nullptr);
    ~ReportPreviewDialog() override;

    // The page shown (0: the first) and the number of pages once known.
    int currentPage() const { return m_current; }
    std::optional<int> pageCount() const { return m_pages.pageCount(); }
    PageBrowser& pages() { return m_pages; }

    // Shows the page (past the last: the last).
    void showPage(int index);
    void lastPage();
    // "Yazdır": the print dialog (none after one was answered), then the
    // report streamed there; no printer at all: a PDF file.
    void print();
    // "PDF": the report into a PDF file the user names.
    void printToPdf();

    QAction* action(const QString& objectName) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void printTo(const JobSettings& settings);
    void zoomBy(double factor);
    void fitWidth();
    void showPlace();

    PageBrowser m_pages;
    std::optional<JobSettings> m_chosen;
    int m_current = 0;
    double m_zoom = 1.0;
    bool m_fitted = false;
    QScrollArea* m_scroll = nullptr;
    preview::PageView* m_view = nullptr;
    QSpinBox* m_number = nullptr;
    QLabel* m_of = nullptr;
};

// Shows the preview modally.
void showPreview(const RenderedReport& report, QWidget* parent = nullptr);

}  // namespace platform::report
