#pragma once
// Typing into a line grid's cell as a user does: the first key opens the
// cell's editor, the rest is typed into it, Enter takes it.  typeInCell
// puts the rest in at once; typeKeys types every key.
#include "platform/ui/LineGrid.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace gridtyping {

inline void typeInCell(platform::ui::LineGrid* grid, int line, int col, const QString& text)
{
    grid->moveTo(line, col);
    QTest::keyClick(grid, text.at(0).toLatin1());
    ASSERT_TRUE(grid->editorOpen()) << text.toStdString();
    grid->setEditorText(text);
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
}

inline void typeKeys(platform::ui::LineGrid* grid, int line, int col, const QString& keys)
{
    grid->moveTo(line, col);
    QTest::keyClick(grid, keys.at(0).toLatin1());
    ASSERT_TRUE(grid->editorOpen()) << keys.toStdString();
    QTest::keyClicks(grid->editorWidget(), keys.mid(1));
    EXPECT_EQ(grid->editorText(), keys);
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
}

// A minus typed before the number in the open editor, and one pasted: the
// editor's text afterwards (a number editor keeps its text as it was).
inline QString minusIntoOpenEditor(platform::ui::LineGrid* grid)
{
    auto* edit = qobject_cast<QLineEdit*>(grid->editorWidget());
    if (!edit)
        return QStringLiteral("(no editor)");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, '-');
    edit->insert(QStringLiteral("-2"));
    return edit->text();
}

}  // namespace gridtyping
