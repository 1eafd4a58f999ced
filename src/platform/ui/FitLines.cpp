#include "platform/ui/FitLines.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace platform::ui {

namespace fitlines {

// The lines' width in the font: the characters and the cell's margins.
int width(const QFont& font, int characters)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(QString(characters, u'0')))) + 16;
}

class Fitter : public QObject {
public:
    Fitter(QTableView* grid, int column, int characters)
        : QObject(grid), m_grid(grid), m_column(column), m_characters(characters), m_design(grid->font())
    {
        grid->viewport()->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit()
    {
        const int room = m_grid->viewport()->width();
        QFont font = m_design;
        const double largest = m_design.pointSizeF() > 0 ? m_design.pointSizeF() : 9;
        // Half a point at a time, from the grid's own size down to 7 point.
        for (double size = largest; size >= 7; size -= 0.5) {
            font.setPointSizeF(size);
            if (width(font, m_characters) <= room)
                break;
        }
        if (font.pointSizeF() < 7)
            font.setPointSizeF(7);
        if (m_grid->font() != font)
            m_grid->setFont(font);
        const int needed = width(font, m_characters);
        if (m_grid->columnWidth(m_column) != needed)
            m_grid->setColumnWidth(m_column, needed);
    }

    QTableView* m_grid;
    int m_column;
    int m_characters;
    QFont m_design;
};

}  // namespace fitlines

void fitLinesToView(QTableView* grid, int column, int characters)
{
    new fitlines::Fitter(grid, column, characters);
}

int linesWidth(const QTableView* grid, int characters) { return fitlines::width(grid->font(), characters); }

}  // namespace platform::ui
