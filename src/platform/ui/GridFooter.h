#pragma once
// A line of texts under a grid: each text stands under the column of its
// field (a count, a sum), and follows that column when it is resized, moved
// or scrolled.  A text whose field the grid lacks stands at the left.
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
    // Places every text under its column now.
    void place();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        QString field;
        QLabel* label;
    };
    DataGrid* m_grid;
    std::vector<Item> m_items;
};

}  // namespace platform::ui
