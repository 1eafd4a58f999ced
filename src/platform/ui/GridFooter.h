#pragma once
// A line of texts under a grid (or over it): each text stands under the
// column of its field (a count, a sum), or over the columns of a band (the
// band's title), and follows them when they are resized, moved or scrolled.
// A text whose field the grid lacks stands at the left.  A text under one
// column widens it to read whole, and shows only while the grid draws its
// column (platform/ui/WholeColumns.h).
#include <QWidget>

#include <vector>

class QLabel;

namespace platform::ui {

class DataGrid;

class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid* grid, QWidget* parent = nullptr);

    // A text under the column of `field`, aligned in it as given.
    QLabel* addText(const QString& field, Qt::Alignment align = Qt::AlignRight);
    // A text over the columns from `first` to `last` as the grid shows them.
    QLabel* addSpan(const QString& first, const QString& last, const QString& text,
                    Qt::Alignment align = Qt::AlignLeft);
    // Places every text under its column now.
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A text given anew (its size changed) is placed again.
    bool event(QEvent* event) override;

private:
    struct Item {
        QString field;
        QString last;   // the band's last column; none for a single column
        QLabel* label;
    };
    DataGrid* m_grid;
    std::vector<Item> m_items;
};

}  // namespace platform::ui
