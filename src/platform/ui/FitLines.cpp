#include "platform/ui/FitLines.h"

#include "platform/ui/ScreenFit.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <cmath>
#include <utility>

namespace platform::ui {

namespace fitlines {

constexpr double kSmallest = 7;

// The lines' width in the font: the characters and the cell's margins.
int width(const QFont& font, int characters)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(QString(characters, u'0')))) + 16;
}

class Fitter : public QObject {
public:
    Fitter(QTableView* grid, std::vector<LinesColumn> columns)
        : QObject(grid), m_grid(grid), m_columns(std::move(columns)), m_design(grid->font())
    {
        grid->viewport()->installEventFilter(this);
        letGridNarrow(grid);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    bool isLines(int column) const
    {
        for (const LinesColumn& c : m_columns)
            if (c.column == column)
                return true;
        return false;
    }

    // The columns of lines together in the font.
    int linesWidth(const QFont& font) const
    {
        int sum = 0;
        for (const LinesColumn& c : m_columns)
            sum += width(font, c.characters);
        return sum;
    }

    void fit()
    {
        // The other columns keep their widths; the lines take the rest.
        int others = 0;
        const QHeaderView* header = m_grid->horizontalHeader();
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(section) && !isLines(section))
                others += header->sectionSize(section);
        // Until it is shown in its window, in its own type: the window
        // opens wide enough for that, as far as its screen goes.
        const int room = m_grid->isVisible() ? m_grid->viewport()->width() - others : QWIDGETSIZE_MAX;
        QFont font = m_design;
        const double largest = m_design.pointSizeF() > 0 ? m_design.pointSizeF() : 9;
        // Half a point at a time, from the grid's own size down to 7 point.
        for (double size = largest; size >= kSmallest; size -= 0.5) {
            font.setPointSizeF(size);
            if (linesWidth(font) <= room)
                break;
        }
        if (font.pointSizeF() < kSmallest)
            font.setPointSizeF(kSmallest);
        if (m_grid->font() != font)
            m_grid->setFont(font);
        for (const LinesColumn& c : m_columns) {
            const int needed = width(font, c.characters);
            if (m_grid->columnWidth(c.column) != needed)
                m_grid->setColumnWidth(c.column, needed);
        }
        // Never narrower than the lines at the smallest type.
        QFont smallest = m_design;
        smallest.setPointSizeF(kSmallest);
        const int least = linesWidth(smallest) + others + gridChromeWidth(m_grid);
        if (m_grid->minimumWidth() < least)
            m_grid->setMinimumWidth(least);
    }

    QTableView* m_grid;
    std::vector<LinesColumn> m_columns;
    QFont m_design;
};

}  // namespace fitlines

void fitLinesToView(QTableView* grid, std::vector<LinesColumn> columns)
{
    new fitlines::Fitter(grid, std::move(columns));
}

QFont linesFont(int pointSize)
{
    QFont font(QStringLiteral("Courier New"), pointSize);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

int linesWidth(const QTableView* grid, int characters) { return fitlines::width(grid->font(), characters); }

}  // namespace platform::ui
