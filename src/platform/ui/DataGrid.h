#pragma once
// The list grid of the cards, search windows and lists: a read-only table
// over a QueryModel, whole rows selected, columns as the window describes
// them, and the user's layout (order, widths, visibility, titles) kept in a
// layout file between runs.
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridQueryModel.h"

#include <QPointer>
#include <QTableView>

#include <vector>

namespace platform::ui {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    // Writes the layout file named by setLayoutSaveFile.
    ~DataGrid() override;

    // The grid shows this model and gives it its columns.
    void setQueryModel(QueryModel* model);
    QueryModel* queryModel() const { return m_model; }

    // The design layout, which is also the layout until one is loaded.  Its
    // columns, and a layout file's, are widened to their titles and to the
    // widest figure or date of their display format (a narrower width of an
    // earlier file or of another window's file opens wide enough again).
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& designColumns() const { return m_design; }
    // The columns as the grid shows them now: in grid order (as the user
    // dragged them), with their current widths, hidden ones included.
    std::vector<GridColumn> columns() const;
    // The model column of a field (any case), -1 when the grid has none.
    int columnOf(const QString& field) const;
    // A title given later (here, or by a layout file) widens its column to
    // read whole.
    void setColumnTitle(const QString& field, const QString& title);
    // Widens the column to its title as the header draws it now (with the
    // sort marker beside it where the header shows one on this column).
    void fitTitle(int column);
    // Use this rather than QTableView::setColumnHidden, so that the layout
    // file records it.
    void setColumnVisible(const QString& field, bool visible);

    // Replaces the columns by those of a layout file.  A missing, unreadable
    // or damaged file changes nothing and answers false.  A file column
    // keeps the design's format, alignment, tag and colours of its field.
    bool loadLayout(const QString& path);
    // Deletes the file, then writes the current columns to it.
    bool saveLayout(const QString& path) const;

    // The current row follows the model: the first row after each opening.
    int currentRow() const;
    // Reads on when the row is not read yet.
    void setCurrentRow(int row);
    QVariant currentValue(const QString& field) const;
    // Runs the model's statement again and stays on the row of the same key.
    void refresh();

    // A layout file (relative to the working folder at that moment) that
    // the grid writes when it is destroyed; empty: none.
    void setLayoutSaveFile(const QString& fileName) { m_saveFile = fileName; }

signals:
    void currentRowChanged(int row);

protected:
    // Ctrl+End goes to the last row of the whole list, reading the rest of
    // it first (readToEnd).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Reads the rows not read yet in large parts, the progress shown from
    // the second part on, until the end or until the user stops it with Esc.
    void readToEnd();
    void applyColumns(std::vector<GridColumn> columns);
    void applyToView();
    void readVisualOrder();
    void modelWasReset();
    // A column narrower than a text it shows in its first rows that reads
    // as another when cut (mustShowWhole: a figure, a date, a code, a
    // barcode, a telephone) is widened to it (the layout's widths stay as
    // they are).
    void fitWordColumns();

    std::vector<GridColumn> m_design;
    std::vector<GridColumn> m_columns;  // model order; widths and visibility kept current
    std::vector<int> m_order;           // grid order -> model column
    QPointer<QueryModel> m_model;
    QString m_saveFile;
    bool m_applying = false;
};

// When the layout file of a grid is read and written.
enum class LayoutLoad { OnFirstShow, OnEveryShow, Never };
enum class LayoutSave { OnDestroy, Never };

// Binds a grid to its layout file in the working folder ("ZELP.P01"): read
// when the window is shown, before the window's own show handler runs (so
// the window can still retitle columns), and written when the grid is
// destroyed with its window.
void bindLayoutFile(DataGrid* grid, QWidget* window, const QString& fileName,
                    LayoutLoad load = LayoutLoad::OnFirstShow,
                    LayoutSave save = LayoutSave::OnDestroy);

}  // namespace platform::ui
