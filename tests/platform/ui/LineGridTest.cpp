// The line-entry grid: typed keys open the column's editor or beep, a blank
// opens it with the cell's text selected, Enter and leaving go to the
// window's hooks, the editor closes when the cursor moves or the grid scrolls.
#include "platform/ui/GridColumn.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using platform::ui::CellEditor;
using platform::ui::LineGrid;

namespace {

class LineGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(500, 300);
        grid = new LineGrid(12,
                            {{.title = "No", .width = 24},
                             {.title = "Kod", .width = 80, .editor = CellEditor::Text, .maxLength = 5},
                             {.title = "Liste", .width = 80, .editor = CellEditor::Lookup},
                             {.title = "Adet", .width = 60, .editor = CellEditor::Number, .openKeys = " .0123456789"},
                             {.title = "Tarih", .width = 80, .editor = CellEditor::Date, .openKeys = " 123456789"},
                             {.title = "Tutar", .width = 60}},
                            &window);
        grid->resize(480, 280);
        grid->lookupItems = [](int, int) { return QStringList{"ARPA", "BUĞDAY"}; };
        grid->editorEnter = [this](int line, int col, const QString& text) {
            entered.push_back({line, col, text});
            return text != "KAL";   // "KAL" keeps the editor open
        };
        grid->editorLeft = [this](int line, int col, const QString& text, bool changed) {
            left.push_back({line, col, text + (changed ? "*" : "")});
        };
        grid->gridEnter = [this](int line, int col) { entered.push_back({line, col, "<grid>"}); };
        QObject::connect(grid, &LineGrid::cellEntered, [this](int line, int col) { cells.push_back({line, col}); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    struct Step {
        int line, col;
        QString text;
        bool operator==(const Step&) const = default;
    };

    // A command of the window on Esc, as the entry windows' "Çık": the
    // number of times it ran.
    const int& escCommand()
    {
        auto* esc = new QAction(&window);
        esc->setShortcut(Qt::Key_Escape);
        window.addAction(esc);
        QObject::connect(esc, &QAction::triggered, [this] { ++escRuns; });
        return escRuns;
    }

    QWidget window;
    LineGrid* grid = nullptr;
    int escRuns = 0;
    std::vector<Step> entered, left;
    std::vector<std::pair<int, int>> cells;
};

}  // namespace

TEST_F(LineGridTest, NumbersItsLinesAndKeepsColumnZeroOutOfReach)
{
    EXPECT_EQ(grid->cellText(1, 0), " 01 ");
    EXPECT_EQ(grid->cellText(12, 0), " 12 ");
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Adet");
    EXPECT_EQ(grid->columnWidth(2), 80);
    grid->moveTo(3, 0);
    EXPECT_EQ(grid->currentCol(), 1);
    grid->setCurrentCell(4, 0);   // a click on the number: the first column
    EXPECT_EQ(grid->currentLine(), 5);
    EXPECT_EQ(grid->currentCol(), 1);
    EXPECT_EQ(cells.back(), std::make_pair(5, 1));
}

TEST_F(LineGridTest, TypedKeysOpenTheEditorOrBeep)
{
    struct Case {
        int col;
        char key;
        bool opens;
        QString text;
    };
    const Case cases[] = {
        {1, 'x', true, "x"}, {2, 'b', true, "b"}, {3, '7', true, "7"}, {3, 'a', false, {}},
        {3, '0', true, "0"}, {3, ',', true, ","},   // a number may begin with either
        {4, '1', true, "1"}, {4, '0', false, {}}, {5, '1', false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col * 1000 + c.key);
        grid->moveTo(1, c.col);
        const int beeps = grid->beepCount();
        QTest::keyClick(grid, c.key);
        EXPECT_EQ(grid->editorOpen(), c.opens);
        EXPECT_EQ(grid->beepCount(), beeps + (c.opens ? 0 : 1));
        if (c.opens) {
            EXPECT_EQ(grid->editorText(), c.text);
            EXPECT_EQ(grid->editorWidget()->geometry().topLeft(),
                      grid->visualRect(grid->model()->index(0, c.col)).topLeft());
        }
    }
    // The window may refuse a cell (a line without goods).
    grid->canEdit = [](int line, int) { return line != 2; };
    grid->moveTo(2, 1);
    const int beeps = grid->beepCount();
    QTest::keyClick(grid, 'x');
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_EQ(grid->beepCount(), beeps + 1);
}

TEST_F(LineGridTest, BlankOpensWithTheCellTextSelectedAndTheNumberEditorTellsALetterAtEnter)
{
    grid->setCellText(1, 3, " 12 ");
    grid->moveTo(1, 3);
    QTest::keyClick(grid, ' ');
    auto* edit = qobject_cast<QLineEdit*>(grid->editorWidget());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(edit->selectedText(), "12");
    // A letter stands: Enter tells the text is no number and keeps it, the
    // window never sees it.
    QTest::keyClicks(edit, "5q");
    EXPECT_EQ(edit->text(), "5q");
    {
        platform::ui::MessageResponder told;
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(told.messages().size(), 1u);
        EXPECT_EQ(told.messages()[0].text, "'5q' geçerli bir sayı değil.");
    }
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(grid->editorOpen());
    QTest::keyClicks(edit, "5,5");
    EXPECT_EQ(edit->text(), "5,5");

    // Text the database's code page cannot hold is refused at the key.
    grid->moveTo(2, 1);
    const int before = grid->beepCount();
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QStringLiteral("Ж"), Qt::NoModifier);
    EXPECT_FALSE(grid->editorOpen());
    QTest::keyClick(grid, 'k');
    QTest::sendKeyEvent(QTest::Click, grid->editorWidget(), Qt::Key_unknown, QStringLiteral("Ж"), Qt::NoModifier);
    EXPECT_EQ(grid->editorText(), "k");
    EXPECT_EQ(grid->beepCount(), before + 2);

    grid->editorSeed = [](int, int) { return QStringLiteral("seed"); };
    grid->moveTo(1, 1);
    QTest::keyClick(grid, ' ');
    EXPECT_EQ(grid->editorText(), "seed");
}

TEST_F(LineGridTest, EnterGoesToTheWindowWhichDecidesWhetherTheEditorCloses)
{
    grid->moveTo(2, 1);
    QTest::keyClicks(grid, "K");
    QTest::keyClicks(grid->editorWidget(), "AL");
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    EXPECT_TRUE(grid->editorOpen());
    grid->setEditorText("ABCDEFG");
    EXPECT_EQ(grid->editorText(), "ABCDE");   // the column's length
    QTest::keyClick(grid->editorWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(entered, (std::vector<Step>{{2, 1, "KAL"}, {2, 1, "ABCDE"}}));

    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(entered.back(), (Step{2, 1, "<grid>"}));
}

TEST_F(LineGridTest, LookupListsTheWindowsEntriesAndEscCancelsBeforeTheWindowsCommands)
{
    const int& closed = escCommand();

    grid->moveTo(1, 2);
    QTest::keyClick(grid, 'B');
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 2);
    grid->setEditorText("BUĞDAY");
    EXPECT_EQ(grid->editorIndex(), 1);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(entered.empty());
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
}

// Letters typed into the lookup propose the first entry that begins with
// them as Turkish writes them ("il" is İL, "ıl" is IL), the rest selected;
// Backspace takes the proposal away, and Enter hands the proposal on.
TEST_F(LineGridTest, LookupProposesTheEntryTheTypedLettersBeginInTurkish)
{
    grid->lookupItems = [](int, int) { return QStringList{"ARPA", "ILGAZ TOHUM", "İLAÇ", "ÇAPA"}; };
    struct Case {
        QString typed;
        QString shown;
        bool proposal;
    };
    // The letters an entry begins with show as the entry writes them; a
    // letter that no entry goes on with is kept as typed.
    for (const Case& c : {Case{"il", "İLAÇ", true}, Case{"ıl", "ILGAZ TOHUM", true}, Case{"IL", "ILGAZ TOHUM", true},
                          Case{"İla", "İLAÇ", true}, Case{"ça", "ÇAPA", true}, Case{"ilx", "İLx", false},
                          Case{"xq", "xq", false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        grid->moveTo(1, 2);
        for (const QChar ch : c.typed) {
            QWidget* to = grid->editorOpen() ? QApplication::focusWidget() : grid;
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
        ASSERT_TRUE(grid->editorOpen());
        auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
        EXPECT_EQ(combo->lineEdit()->text(), c.shown);
        if (c.proposal) {
            EXPECT_EQ(combo->lineEdit()->selectionStart(), c.typed.size());
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
            EXPECT_EQ(combo->lineEdit()->text(), c.shown.left(c.typed.size()));
            QTest::keyClick(combo->lineEdit(), Qt::Key_End);
            QTest::keyClicks(combo->lineEdit(), c.shown.mid(c.typed.size(), 1));
            EXPECT_EQ(combo->lineEdit()->text(), c.shown);
        }
        entered.clear();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(entered.size(), 1u);
        EXPECT_EQ(entered[0].text, c.shown);
    }
}

// The lookup's open list in a cell narrower than its entries: as wide as
// its widest entry ("CA…25" read as another batch), each row as high as its
// line with the marks of its capitals ("GÖLCÜK" read "GOLCUK" where the
// rows stood one line high).
TEST_F(LineGridTest, TheLookupsOpenListShowsEveryEntryWholeWithItsMarks)
{
    const QStringList entries{"GÖLCÜK", "GÜBRE ÜRE", "İNEGÖL", "CA1234567890123425"};
    grid->lookupItems = [entries](int, int) { return entries; };
    grid->moveTo(1, 2);
    QTest::keyClick(grid, Qt::Key_Space);
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    QCoreApplication::processEvents();
    const QFontMetrics fm = list->fontMetrics();
    const QImage shown = list->viewport()->grab().toImage();
    for (int row = 0; row < entries.size(); ++row) {
        SCOPED_TRACE(entries[row].toStdString());
        const QRect cell = list->visualRect(list->model()->index(row, combo->modelColumn()));
        EXPECT_LE(fm.horizontalAdvance(entries[row]), cell.width()) << cell.width();
        EXPECT_LE(cell.right(), list->viewport()->width());
        // The ink of the row, between its edges: as high as its letters
        // with their marks.
        const QRect letters = fm.tightBoundingRect(entries[row]);
        int top = -1, bottom = -1;
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.left() + 3; x < std::min(cell.right(), shown.width()) - 3; ++x)
                if (shown.pixel(x, y) != shown.pixel(cell.left() + 2, cell.top() + cell.height() / 2)) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        EXPECT_GE(bottom - top + 1, letters.height()) << "row " << cell.height() << " high";
    }
    combo->hidePopup();
}

// The editor over a cell, of a text and of a lookup (the sale grid's pest),
// shows a line with the marks of its capitals whole, in the grid's own type
// and in a larger one than its rows were made for (a larger type of the
// system): the dots of "Ü" and "Ö" stood cut in an editor one row high.
TEST_F(LineGridTest, TheEditorShowsTheMarksOfItsCapitals)
{
    const QString text = QStringLiteral("ÜÖÜÖ ÜÖÜÖ");
    grid->lookupItems = [text](int, int) { return QStringList{text}; };
    const double own = grid->font().pointSizeF();
    for (const double size : {own, own * 1.5})
    for (const int col : {1, 2}) {
        SCOPED_TRACE(QStringLiteral("%1 point, column %2").arg(size).arg(col).toStdString());
        QFont type = grid->font();
        type.setPointSizeF(size);
        grid->setFont(type);
        grid->moveTo(3, col);
        QTest::keyClick(grid, Qt::Key_Space);
        ASSERT_TRUE(grid->editorOpen());
        auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(grid->editorWidget());
        ASSERT_TRUE(edit);
        edit->setMaxLength(32);
        edit->setText(text);
        edit->setCursorPosition(int(text.size()));
        QCoreApplication::processEvents();
        // Within the grid's view, the editor's rows of ink over its first
        // letters (the cursor stands after the last) as high as the letters
        // with their marks.
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->editorWidget()->geometry()));
        const QImage shown = edit->grab().toImage();
        const QFontMetrics fm = edit->fontMetrics();
        const QColor paper = shown.pixelColor(shown.width() - 3, shown.height() / 2);
        int top = -1, bottom = -1;
        for (int y = 1; y < shown.height() - 1; ++y)
            for (int x = 3; x < std::min(shown.width() - 3, fm.horizontalAdvance(QStringLiteral("ÜÖÜ"))); ++x)
                if (shown.pixelColor(x, y) != paper) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
        EXPECT_GE(bottom - top + 1, fm.tightBoundingRect(QStringLiteral("ÜÖÜ")).height())
            << "an editor " << edit->height() << " high";
        QTest::keyClick(edit, Qt::Key_Escape);
    }
}

// Esc on the lookup's open list closes the list; the editor stays open
// and the window's command on Esc does not run.
TEST_F(LineGridTest, EscOnTheOpenLookupListClosesTheListAlone)
{
    const int& closed = escCommand();
    grid->moveTo(1, 2);
    QTest::keyClick(grid, Qt::Key_Space);
    auto* combo = qobject_cast<QComboBox*>(grid->editorWidget());
    ASSERT_TRUE(combo);
    EXPECT_TRUE(testsupport::escapeFromOpenList(combo));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(grid->editorOpen());
}

TEST_F(LineGridTest, LeavingTheEditorIsToldWithItsChangeAndMovingClosesIt)
{
    grid->moveTo(1, 4);
    QTest::keyClick(grid, '3');
    QLineEdit other(&window);
    other.show();
    other.setFocus();
    EXPECT_EQ(left, (std::vector<Step>{{1, 4, "3"}}));
    grid->editorWidget()->setFocus();
    grid->setEditorText("3.1.2025");
    other.setFocus();
    EXPECT_EQ(left.back(), (Step{1, 4, "3.1.2025*"}));
    EXPECT_TRUE(grid->editorOpen());
    grid->moveTo(2, 4);
    EXPECT_FALSE(grid->editorOpen());

    grid->moveTo(1, 1);
    QTest::keyClick(grid, 'x');
    grid->resize(480, 120);   // room for a few lines only
    QCoreApplication::processEvents();
    ASSERT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    EXPECT_FALSE(grid->editorOpen());
}

TEST(LineGridOptions, PlusMultipliesThePriceAndADoubleClickActsAsABlank)
{
    QWidget window;
    auto* grid = new LineGrid(3,
                              {{.title = "No", .width = 24},
                               {.title = "Fiyat", .width = 80, .editor = CellEditor::Number,
                                .openKeys = " .0123456789", .plusFactor = 1000},
                               {.title = "Adet", .width = 60, .editor = CellEditor::Number}},
                              &window);
    grid->resize(300, 150);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    grid->moveTo(1, 1);
    QTest::keyClick(grid, '2');
    QTest::keyClicks(grid->editorWidget(), ",5+");
    EXPECT_EQ(grid->editorText(), "2500");
    int beeps = grid->beepCount();
    QTest::keyClicks(grid->editorWidget(), "e+");   // of no number, no thousands
    EXPECT_EQ(grid->editorText(), "2500e");
    EXPECT_EQ(grid->beepCount(), beeps + 1);
    grid->moveTo(1, 2);
    beeps = grid->beepCount();
    QTest::keyClick(grid, '4');
    QTest::keyClick(grid->editorWidget(), '+');   // no factor: a key like any other, read at Enter
    EXPECT_EQ(grid->editorText(), "4+");
    grid->setEditorText("4");

    grid->closeEditor();
    grid->setCellText(2, 1, " 7,5");
    const QPoint cell = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(grid->editorOpen());   // off by default
    grid->doubleClickOpens = true;
    bool refused = true;
    grid->canEdit = [&](int, int) { return !refused; };
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(grid->editorOpen());
    EXPECT_EQ(grid->beepCount(), beeps + 1);
    refused = false;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(grid->editorOpen());
    EXPECT_EQ(grid->currentLine(), 2);
    EXPECT_EQ(grid->editorText(), "7,5");
    EXPECT_EQ(qobject_cast<QLineEdit*>(grid->editorWidget())->selectedText(), "7,5");
}

TEST(LineGridDates, EditorDatesReadDayMonthYear)
{
    using platform::ui::parseEditorDate;
    EXPECT_EQ(parseEditorDate("29.02.2024"), QDate(2024, 2, 29));
    EXPECT_EQ(parseEditorDate("1/2/25"), QDate(2025, 2, 1));
    EXPECT_EQ(parseEditorDate("01-12-1999"), QDate(1999, 12, 1));
    EXPECT_FALSE(parseEditorDate("31.02.2024").isValid());
    EXPECT_FALSE(parseEditorDate("12").isValid());
}

// A barcode, a code or a figure a window writes into a cell widens its
// column to read whole ("8690001000123", not "8690001000…"); a name of
// several words keeps the width the window gave.
TEST_F(LineGridTest, ABarcodeOrFigureShownWidensItsColumnAndANameDoesNot)
{
    const int kod = grid->columnWidth(1), liste = grid->columnWidth(2);
    grid->setCellText(1, 1, QStringLiteral("8690001000123"));
    grid->setCellText(1, 2, QStringLiteral("ÇOK UZUN BİR MAL ADI OLARAK YAZILMIŞ"));
    EXPECT_GT(grid->columnWidth(1), kod);
    EXPECT_GE(grid->columnWidth(1), platform::ui::cellWidth(grid, QStringLiteral("8690001000123")));
    EXPECT_EQ(grid->columnWidth(2), liste);
}
