#pragma once
// The status bar of the lists of one record: its second panel shows the
// current row number and the row count ("%d : %d"), on every row change
// while the window is on screen.
#include <QStatusBar>

class QLabel;

namespace platform::ui {
class DataGrid;
}

namespace lists {

class RowStatusBar : public QStatusBar {
    Q_OBJECT
public:
    // Placed at the bottom of the window's layout.
    RowStatusBar(QWidget* window, platform::ui::DataGrid* grid);

    QString rowText() const;
    void showRow();

private:
    QWidget* m_window;
    platform::ui::DataGrid* m_grid;
    QLabel* m_first;
    QLabel* m_second;
};

}  // namespace lists
