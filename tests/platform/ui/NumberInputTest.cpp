// One reading of a typed number in every kind of number input: the line
// grids' number editors, the amount boxes and a grid column's number
// editor.  A "." is the decimal comma and shows as one at once; a key
// that would leave a text the input cannot read or hold is refused with a
// beep; what stands in the input is what is read.
#include "platform/text/NumberFormat.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/NumberInput.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::ui::CellEditor;
using platform::ui::LineGrid;

namespace {

// What an input shows after the keys, how many keys it refused, and the
// value it reads.
struct Typed {
    QString shown;
    int refused = 0;
    double value = 0;
};

struct Kind {
    const char* name;
    std::function<Typed(const QString& keys)> type;
};

// A line grid's number editor of nine characters (a quantity), opened by
// the first key as the clerk opens it; Enter hands its text to the window.
Typed typeInGrid(const QString& keys)
{
    QWidget window;
    auto* grid = new LineGrid(3,
                              {{.title = "No", .width = 24},
                               {.title = "Adet", .width = 80, .editor = CellEditor::Number, .maxLength = 9,
                                .openKeys = " .0123456789"}},
                              &window);
    QString taken;
    grid->editorEnter = [&](int, int, const QString& text) {
        taken = text;
        return true;
    };
    window.show();
    grid->setFocus();
    grid->moveTo(1, 1);
    const int beeps = grid->beepCount();
    QTest::keyClick(grid, keys.at(0).toLatin1());
    if (!grid->editorOpen())
        return {QStringLiteral("(closed)"), grid->beepCount() - beeps, 0};
    QTest::keyClicks(grid->editorWidget(), keys.mid(1));
    Typed t{grid->editorText(), grid->beepCount() - beeps, 0};
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    t.value = platform::text::readTypedNumber(taken).value_or(-1);
    return t;
}

// An amount box of two decimals (a collection's "Meblağ").
Typed typeInAmountBox(const QString& keys)
{
    QWidget window;
    auto* box = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    const int refused = platform::ui::refusedNumberKeys();
    QTest::keyClicks(box, keys);
    Typed t{box->text(), platform::ui::refusedNumberKeys() - refused, 0};
    other->setFocus();
    t.value = box->value();
    return t;
}

// A grid column's number editor of three decimals and nine characters (a
// returned quantity).
Typed typeInGridColumn(const QString& keys)
{
    QTableWidget table(2, 1);
    table.setItemDelegateForColumn(
        0, new platform::ui::NumberDelegate({.decimals = 3, .length = platform::text::kQuantityLength}, &table));
    table.setItem(0, 0, new QTableWidgetItem(QString()));
    table.show();
    table.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setCurrentCell(0, 0);
    table.editItem(table.item(0, 0));
    auto* edit = table.findChild<QLineEdit*>();
    if (!edit)
        return {QStringLiteral("(no editor)"), 0, 0};
    const int refused = platform::ui::refusedNumberKeys();
    QTest::keyClicks(edit, keys);
    Typed t{edit->text(), platform::ui::refusedNumberKeys() - refused, 0};
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view takes the text after the key
    t.value = platform::text::readTypedNumber(table.item(0, 0)->text()).value_or(-1);
    return t;
}

}  // namespace

TEST(NumberInput, TheSameKeysReadTheSameInEveryKindOfNumberInput)
{
    const Kind kinds[] = {{"line grid", typeInGrid}, {"amount box", typeInAmountBox}, {"grid column", typeInGridColumn}};
    // Per kind (grid, box, column): what stands in the input, the keys it
    // refused and the value read.  A lone dot is the decimal comma
    // everywhere; more decimals than an input takes are refused, not cut.
    const struct {
        const char* keys;
        Typed expected[3];
    } cases[] = {
        {"25.000", {{"25,000", 0, 25}, {"25,00", 1, 25}, {"25,000", 0, 25}}},
        {"1.250", {{"1,250", 0, 1.25}, {"1,25", 1, 1.25}, {"1,250", 0, 1.25}}},
        {"999.999", {{"999,999", 0, 999.999}, {"999,99", 1, 999.99}, {"999,999", 0, 999.999}}},
        {"12,5", {{"12,5", 0, 12.5}, {"12,5", 0, 12.5}, {"12,5", 0, 12.5}}},
        {".5", {{",5", 0, 0.5}, {",5", 0, 0.5}, {",5", 0, 0.5}}},
        {"1.000,5", {{"1,0005", 1, 1.0005}, {"1,00", 3, 1}, {"1,000", 2, 1}}},
        {"7a", {{"7", 1, 7}, {"7", 1, 7}, {"7", 1, 7}}},
        // Grouped as shown it cannot be typed: each key that does not fit
        // beeps, the rest stands as typed, nothing is cut silently.
        {"9.999.999,999", {{"9,9999999", 4, 9.9999999}, {"9,99", 9, 9.99}, {"9,999", 8, 9.999}}},
    };
    for (const auto& c : cases) {
        for (size_t k = 0; k < std::size(kinds); ++k) {
            SCOPED_TRACE(std::string(c.keys) + " in the " + kinds[k].name);
            const Typed got = kinds[k].type(QString::fromLatin1(c.keys));
            EXPECT_EQ(got.shown, c.expected[k].shown);
            EXPECT_EQ(got.refused, c.expected[k].refused);
            EXPECT_DOUBLE_EQ(got.value, c.expected[k].value);
        }
    }
}

TEST(NumberInput, APasteTheInputCannotReadOrHoldIsRefusedWhole)
{
    QLineEdit edit;
    platform::ui::makeNumberInput(&edit, {.decimals = 2, .length = 9});
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, "12");
    const int refused = platform::ui::refusedNumberKeys();
    for (const char* paste : {"3456789012", "1.000,50", "-5", "5,5,5"}) {
        SCOPED_TRACE(paste);
        edit.insert(QString::fromLatin1(paste));
        EXPECT_EQ(edit.text(), "12");
    }
    edit.insert(QStringLiteral("3.5"));
    EXPECT_EQ(edit.text(), "123,5");
    // Each refused paste and key beeps.
    QTest::keyClicks(&edit, "678");
    EXPECT_EQ(edit.text(), "123,56");
    EXPECT_EQ(platform::ui::refusedNumberKeys() - refused, 6);
}

TEST(NumberInput, OnlyAPlainNumberIsRead)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" 7 ", 7}, {"-3,25", -3.25}, {",5", 0.5}, {"5,", 5},
                 {"1.000,5", std::nullopt}, {"1,2,3", std::nullopt}, {"", std::nullopt}, {",", std::nullopt},
                 {"-", std::nullopt}, {"12a", std::nullopt}, {"1 000", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::text::readTypedNumber(QString::fromLatin1(c.text)), c.value);
    }
}

// A rate box (a spin box of the Turkish locale, where "." groups the
// thousands) reads the "." key as the decimal comma too: "1.5" is 1,5, not 15.
TEST(NumberInput, ARateBoxTakesTheDotAsTheDecimalComma)
{
    QDoubleSpinBox box;
    box.setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    box.setRange(0, 100);
    box.setDecimals(1);
    platform::ui::takeDotAsComma(&box);
    box.show();
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, "1.5");
    EXPECT_DOUBLE_EQ(box.value(), 1.5);
}
