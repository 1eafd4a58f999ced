/*
 * Builds a panel of captioned inputs from rows of field descriptions. The constructor walks the
 * rows with a grid row and column, make creates each input or adopts a ready one, and both file
 * what they place under the input's object name, where input and caption find it again; a name
 * used twice answers the later one. Apart from that, addCommands turns a table of commands into
 * actions of a window.
 */
#include "platform/ui/FormLayout.h"

#include "platform/ui/FormKeys.h"
#include "platform/ui/TurkishChoice.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSpinBox>

#include <stdexcept>

namespace platform::ui {

QWidget* makeInput(QWidget* parent, const char* name, InputKind kind, int width, const QString& caption)
{
    QWidget* w = nullptr;
    switch (kind) {
    case InputKind::Line: {
        auto* e = new QLineEdit(parent);
        if (width > 0)
            e->setMaxLength(width);
        w = e;
        break;
    }
    case InputKind::Lookup: {
        auto* c = new QComboBox(parent);
        // Must come before lineEdit() is used: a combo that is not editable has none.
        c->setEditable(true);
        searchInTurkish(c);
        if (width > 0)
            c->lineEdit()->setMaxLength(width);
        w = c;
        break;
    }
    case InputKind::Memo: {
        auto* m = new QPlainTextEdit(parent);
        m->setTabChangesFocus(true);
        w = m;
        break;
    }
    case InputKind::Check: {
        auto* b = new QCheckBox(caption, parent);
        b->setLayoutDirection(Qt::RightToLeft);  // the caption left of the box
        w = b;
        break;
    }
    case InputKind::Number: {
        auto* s = new QSpinBox(parent);
        // The width counts digits: 3 makes top 1000 and the range 0 to 999. Without a width the
        // range ends at 9999.
        int top = 1;
        for (int i = 0; i < width; ++i)
            top *= 10;
        s->setRange(0, width > 0 ? top - 1 : 9999);
        w = s;
        break;
    }
    case InputKind::Widget:
        return nullptr;
    }
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    return w;
}

std::vector<FormRow> joinRows(std::initializer_list<std::vector<FormRow>> parts)
{
    std::vector<FormRow> rows;
    for (const std::vector<FormRow>& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

FormLayout::FormLayout(QWidget* panel, const std::vector<FormRow>& rows) : m_grid(new QGridLayout(panel))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    for (const FormRow& row : rows) {
        int c = 0;
        for (const FormField& f : row) {
            // A negative column means the field follows the one before it in the row.
            if (f.column >= 0)
                c = f.column;
            QWidget* input = make(panel, f);
            // A check box shows its caption itself, so it gets no label.
            const bool captioned = !f.caption.isEmpty() && f.kind != InputKind::Check;
            if (captioned) {
                auto* label = new QLabel(f.caption, panel);
                label->setBuddy(input);
                if (f.captionName)
                    label->setObjectName(QString::fromLatin1(f.captionName));
                m_captions[input->objectName()] = label;
                // A caption above takes a grid row of its own, and the input and the fields after
                // it go one row lower. A caption beside takes one column: at column 0 with a span
                // of 2, the input fills 1 and 2 and the next field starts at 3.
                if (f.captionAbove) {
                    m_grid->addWidget(label, r++, c, 1, f.span);
                } else {
                    m_grid->addWidget(label, r, c, f.rowSpan, 1);
                    ++c;
                }
            }
            m_grid->addWidget(input, r, c, f.rowSpan, f.span);
            c += f.span;
        }
        // One row on, whatever the row spans: fields beside a taller input must name a column
        // clear of it.
        ++r;
    }
}

QWidget* FormLayout::make(QWidget* panel, const FormField& f)
{
    QWidget* input = f.kind == InputKind::Widget ? f.widget : makeInput(panel, f.name, f.kind, f.width, f.caption);
    // makeInput names the inputs it creates; an adopted widget is named here, or keeps its own
    // object name, which then becomes its key. The widget must not be null.
    if (f.kind == InputKind::Widget && f.name)
        input->setObjectName(QString::fromLatin1(f.name));
    m_inputs[input->objectName()] = input;
    if (!f.shortcut.isEmpty()) {
        auto* key = new QShortcut(f.shortcut, input);
        // The key works from anywhere in the window, not just while the input has the focus.
        key->setContext(Qt::WindowShortcut);
        QObject::connect(key, &QShortcut::activated, input, [input] { input->setFocus(Qt::ShortcutFocusReason); });
    }
    return input;
}

QWidget* FormLayout::input(const QString& name) const
{
    const auto it = m_inputs.find(name);
    return it == m_inputs.end() ? nullptr : it->second;
}

QLabel* FormLayout::caption(const QString& name) const
{
    const auto it = m_captions.find(name);
    return it == m_captions.end() ? nullptr : it->second;
}

std::vector<QAction*> addCommands(QWidget* window, const std::vector<FormCommand>& commands)
{
    // Every pair is compared before the first action is made, so a throw leaves the window as it
    // was. Qt treats a key shared by two enabled actions as ambiguous and triggers neither.
    // Commands without a key may repeat.
    for (size_t i = 0; i < commands.size(); ++i)
        for (size_t j = i + 1; j < commands.size(); ++j)
            if (!commands[i].shortcut.isEmpty() && commands[i].shortcut == commands[j].shortcut)
                throw std::invalid_argument(std::string(commands[i].name) + " and " + commands[j].name
                                            + " share the key " + commands[i].shortcut.toString().toStdString());
    std::vector<QAction*> actions;
    for (const FormCommand& c : commands) {
        QAction* a = addCommand(window, c.name, c.caption, c.shortcut);
        // A command without an opener is still made and returned, in the table's order, so the
        // caller can connect it.
        if (c.opener)
            QObject::connect(a, &QAction::triggered, window, c.opener);
        actions.push_back(a);
    }
    return actions;
}

}  // namespace platform::ui
