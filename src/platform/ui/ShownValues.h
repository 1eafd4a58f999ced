#pragma once
// What a window's inputs and boxes show, taken at one moment and put back
// later: a read the user stopped leaves the window as it was, the filters
// it was read with included.  Taken: the texts of line edits and labels,
// the check of buttons, the entries and choice of combo boxes, the values
// of date and number boxes, and whether each is enabled, read-only and of
// a colour of its own.  Put back with the widgets' signals blocked, so
// nothing reacts as to a change the user made.  The insides of grids
// (their headers, editors) are left alone.  `Boxes` takes only what the
// program writes and the user does not: labels and read-only line edits.
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace platform::ui {

class ShownValues {
public:
    enum class Taken { Everything, Boxes };
    explicit ShownValues(QWidget* window, Taken taken = Taken::Everything);
    void putBack() const;

private:
    struct Value {
        QPointer<QWidget> widget;
        QVariant value;           // text, check, date and time, number, choice
        QStringList entries;      // a combo box's
        bool enabled = true;
        bool readOnly = false;
        bool ownPalette = false;
        QPalette palette;
    };
    std::vector<Value> m_values;
};

}  // namespace platform::ui
