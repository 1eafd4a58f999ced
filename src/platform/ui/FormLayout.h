#pragma once
// A window's inputs and commands laid out from descriptions.  The inputs are
// rows of fields (caption, object name, input kind, width, span, shortcut),
// laid into one grid: each row of the description is a row of the grid, each
// field a caption followed by its input.  The commands are a table of
// (name, caption, shortcut, opener), each a QAction of the window.
//
// What the builder guarantees: every field's input exists under its object
// name with its caption beside it (the caption's accelerator and the field's
// shortcut put the focus in the input), and no two commands of a table share
// a shortcut (a table that would is refused when it is built).
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QGridLayout;
class QLabel;
class QWidget;

namespace platform::ui {

enum class InputKind {
    Line,    // QLineEdit of `width` characters
    Lookup,  // editable QComboBox of `width` characters
    Memo,    // QPlainTextEdit; Tab leaves it
    Check,   // QCheckBox with the caption as its text, left of the box
    Number,  // QSpinBox of `width` digits (0 .. 10^width - 1)
    Widget,  // an input the window made (`widget`), placed as given
};

struct FormField {
    QString caption{};          // left of the input, "&" before its accelerator; empty: none
    const char* name = nullptr; // the input's object name
    InputKind kind = InputKind::Line;
    int width = 0;              // characters of a text input, digits of a number input
    int span = 1;               // grid columns the input takes
    QKeySequence shortcut{};    // a key of the window that puts the focus in the input
    QWidget* widget = nullptr;  // InputKind::Widget: the input
    const char* captionName = nullptr;  // the caption's object name, when the window keeps it
    int column = -1;            // grid column of the caption; -1: after the field before it
    int rowSpan = 1;
    bool captionAbove = false;  // the caption on its own grid row above the input, as wide
};

using FormRow = std::vector<FormField>;

// Rows described in parts (a window's own and rows it shares), in order.
std::vector<FormRow> joinRows(std::initializer_list<std::vector<FormRow>> parts);

class FormLayout {
public:
    // Makes the inputs as children of `panel` and lays them into a grid that
    // fills it, without margins.
    FormLayout(QWidget* panel, const std::vector<FormRow>& rows);

    QGridLayout* grid() const { return m_grid; }
    // The input of that object name (nullptr when no field names it).
    QWidget* input(const QString& name) const;
    template <typename W>
    W* input(const QString& name) const
    {
        return qobject_cast<W*>(input(name));
    }
    // The caption beside the input of that object name.
    QLabel* caption(const QString& name) const;

private:
    QWidget* make(QWidget* panel, const FormField& field);

    QGridLayout* m_grid;
    std::map<QString, QWidget*> m_inputs;
    std::map<QString, QLabel*> m_captions;
};

// An input of a kind, named, as the layout makes it.
QWidget* makeInput(QWidget* parent, const char* name, InputKind kind, int width, const QString& caption = {});

struct FormCommand {
    const char* name = nullptr;     // the QAction's object name
    QString caption{};
    QKeySequence shortcut{};        // may be empty
    std::function<void()> opener{}; // what the command does; none: the window connects it
};

// Adds the table's commands to the window, in order.  Throws
// std::invalid_argument naming both commands when two share a shortcut.
std::vector<QAction*> addCommands(QWidget* window, const std::vector<FormCommand>& commands);

}  // namespace platform::ui
