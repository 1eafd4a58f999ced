#pragma once
// LineGrid: the line-entry grid of the entry windows.  A fixed number of
// lines under a title row, column 0 numbering the lines (" %.2u "), and per
// column one floating cell editor: text, number, date (with a calendar) or a
// lookup list.  Typing in a cell opens its editor with the key (a blank opens
// it with the cell's text, selected); a key that does not fit the column
// beeps.  What Enter does, where the cursor goes and which cells may be
// edited is the window's: it answers through the hooks below.
//
// Lines are numbered 1..lineCount(); columns 1..columnCount()-1 are the
// window's, column 0 is the line number and cannot be selected.
#include "platform/ui/NumberInput.h"

#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QValidator;

namespace platform::ui {

enum class CellEditor {
    None,    // not editable: every printable key beeps
    Text,    // a one-line text
    Number,  // a number input (platform/ui/NumberInput.h): read whole at Enter, a refused text told
    Date,    // a date typed as dd.mm.yyyy (or dd.mm.yy); F4 / Alt+Down opens a calendar
    Lookup,  // a drop-down of the texts lookupItems gives, typing allowed
};

struct LineGridColumn {
    QString title{};
    // Pixels; the grid widens the column to its title and to the widest
    // texts of widestTexts, and a column of figures to every figure it
    // shows (the window widens with it, up to its screen).
    int width = 64;
    CellEditor editor = CellEditor::None;
    int maxLength = 0;          // 0: no limit
    // Keys that open the editor; empty: any printable key.  A number column
    // opens on a digit, "," and "." whatever this says.
    QString openKeys{};
    QString calendarTitle{};    // the date editor's calendar caption
    int extraWidth = 0;         // the editor reaches this much beyond its cell
    // A number editor: "+" multiplies the number in it by this (a price typed
    // in thousands); 0: "+" beeps like any other key.
    double plusFactor = 0;
    // A lookup editor: how many entries its drop-down shows at a time; 0:
    // the toolkit's default.
    int lookupRows = 0;
    // The display mask the window writes the column's figures or dates with
    // (",0.##", "dd-mm-yyyy"); empty: texts of no fixed shape.
    QString format{};
    // A number editor: the decimals it takes at the most; -1: those its
    // format writes (any without a format).
    int decimals = -1;
};

class LineGrid : public QTableWidget {
    Q_OBJECT
public:
    LineGrid(int lines, std::vector<LineGridColumn> columns, QWidget* parent = nullptr);

    int lineCount() const { return rowCount(); }
    const LineGridColumn& column(int col) const { return m_columns[size_t(col)]; }
    // The widest texts the column is made wide enough for: a date's of its
    // format, a figure typed into a number column of a limited length (no
    // sign: the editor takes none) through its format.  A figure the
    // window writes itself (a line's amount) widens the column when shown.
    QStringList widestTexts(int col) const;

    QString cellText(int line, int col) const;
    void setCellText(int line, int col, const QString& text);
    void clearLine(int line);

    int currentLine() const { return currentRow() + 1; }
    int currentCol() const { return currentColumn(); }
    // Puts the cursor on the cell (column 0 counts as 1); closes the editor.
    void moveTo(int line, int col);

    // Opens the current cell's editor with the text; selectAll selects it
    // (a blank's way), else the cursor stands after it (a typed key's way).
    void openEditor(const QString& text, bool selectAll);
    void closeEditor();
    bool editorOpen() const;
    QWidget* editorWidget() const;   // the open editor, or nullptr
    QString editorText() const;
    void setEditorText(const QString& text);
    // The lookup editor's highlighted entry (-1: none).
    int editorIndex() const;

    // A refused key.  Counted, so tests can see it.
    void beep();
    // The rules of the column's number editor.
    NumberRules numberRules(int col) const;
    int beepCount() const { return m_beeps; }

    // The window's answers.
    // May the cell's editor open on this line?  (Unset: yes.)
    std::function<bool(int line, int col)> canEdit;
    // The lookup editor's entries for the cell.
    std::function<QStringList(int line, int col)> lookupItems;
    // The text a blank opens the editor with (unset: the cell's text).
    std::function<QString(int line, int col)> editorSeed;
    // The lookup editor has opened (after its entries were set).
    std::function<void(int line, int col)> editorOpened;
    // Enter (or a calendar choice) in the editor; true: the editor closes.
    std::function<bool(int line, int col, const QString& text)> editorEnter;
    // The editor lost the focus to something else than a message box or its
    // own pop-up; changed: the user edited its text.
    std::function<void(int line, int col, const QString& text, bool changed)> editorLeft;
    // Keys of the grid itself (no editor open), before the grid's own
    // handling; true: handled.
    std::function<bool(int line, int col, QKeyEvent* event)> gridKey;
    // Enter on a cell with no editor open.
    std::function<void(int line, int col)> gridEnter;
    // A double click on a cell acts as a blank typed there (gridKey, the
    // column's keys and canEdit included).  Off: a double click only selects.
    bool doubleClickOpens = false;

signals:
    // The cursor came to a cell (after every move); editors are closed.
    void cellEntered(int line, int col);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QWidget* makeEditor(CellEditor kind);
    void placeEditor();
    void editorReturn();
    void openCalendar();
    void onCurrentCellChanged(int row, int col, int previousRow, int previousCol);

    std::vector<LineGridColumn> m_columns;
    QLineEdit* m_lineEdit = nullptr;
    QComboBox* m_combo = nullptr;
    QWidget* m_open = nullptr;
    int m_editLine = 0;
    int m_editCol = 0;
    QString m_openedText;
    bool m_closing = false;
    int m_beeps = 0;
    int m_defaultLookupRows = 10;
};

// The text of a date in the date editors' form ("dd.MM.yyyy"); a date typed
// there read back (dd.mm.yyyy or dd.mm.yy, "." "/" or "-"); invalid when unreadable.
QDate parseEditorDate(const QString& text);

}  // namespace platform::ui
