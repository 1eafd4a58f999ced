// One reading of a typed number in every kind of number input: the line
// grids' number editors, the amount boxes, a grid column's number editor
// and the spin boxes of rates.  What is typed stands, its separators shown
// as the program writes numbers; the typing ends with the whole text read,
// a text the input cannot take told with a word and never turned into
// another number.
#include "platform/text/ErrorText.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::ui::CellEditor;
using platform::ui::LineGrid;
using platform::ui::MessageResponder;

namespace {

// What an input shows after the keys, the value its owner takes at the end
// of the typing (none when refused) and the sentence told (none when taken).
struct Typed {
    QString shown;
    std::optional<double> value;
    QString told;
};

// The one sentence told (a refusal is told once).
QString toldOf(const MessageResponder& r)
{
    EXPECT_LE(r.messages().size(), 1u);
    return r.messages().empty() ? QString() : r.messages().back().text;
}

// A line grid's quantity editor (nine characters, the quantity mask's three
// decimals), opened by the first key as the clerk opens it; Enter ends it.
Typed typeInGrid(const QString& keys)
{
    QWidget window;
    auto* grid = new LineGrid(3,
                              {{.title = "No", .width = 24},
                               {.title = "Adet", .width = 80, .editor = CellEditor::Number, .maxLength = 9,
                                .openKeys = " .0123456789", .format = platform::text::kQuantityMask}},
                              &window);
    std::optional<double> taken;
    grid->editorEnter = [&](int, int, const QString& text) {
        taken = platform::text::readTypedNumber(text);
        return true;
    };
    window.show();
    grid->setFocus();
    grid->moveTo(1, 1);
    QTest::keyClick(grid, keys.at(0).toLatin1());
    if (!grid->editorOpen())
        return {QStringLiteral("(closed)"), std::nullopt, QString()};
    QTest::keyClicks(grid->editorWidget(), keys.mid(1));
    Typed t{grid->editorText(), std::nullopt, QString()};
    MessageResponder told;
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    t.value = taken;
    t.told = toldOf(told);
    // A refused text stays in the editor to be mended.
    if (!t.told.isEmpty()) {
        EXPECT_EQ(grid->editorText(), t.shown);
    }
    return t;
}

// An amount box of kuruş (a collection's "Meblağ"), left with Tab.
Typed typeInAmountBox(const QString& keys)
{
    QWidget window;
    auto* box = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, &window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    box->setValue(7);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, keys);
    Typed t{box->text(), std::nullopt, QString()};
    MessageResponder told;
    QTest::keyClick(box, Qt::Key_Tab);
    t.told = toldOf(told);
    if (t.told.isEmpty())
        t.value = box->value();
    else
        EXPECT_DOUBLE_EQ(box->value(), 7);   // the value in force stays
    return t;
}

// A grid column's number editor of three decimals and nine characters (a
// returned quantity), ended with Enter.
Typed typeInGridColumn(const QString& keys)
{
    QTableWidget table(2, 1);
    table.setItemDelegateForColumn(
        0, new platform::ui::NumberDelegate({.decimals = 3, .length = platform::text::kQuantityLength}, &table));
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, 7.0);
    table.setItem(0, 0, item);
    table.show();
    table.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setCurrentCell(0, 0);
    table.editItem(item);
    auto* edit = table.findChild<QLineEdit*>();
    if (!edit)
        return {QStringLiteral("(no editor)"), std::nullopt, QString()};
    edit->selectAll();
    QTest::keyClicks(edit, keys);
    Typed t{edit->text(), std::nullopt, QString()};
    MessageResponder told;
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();   // the view takes the number after the key
    t.told = toldOf(told);
    if (t.told.isEmpty())
        t.value = item->data(Qt::EditRole).toDouble();
    else
        EXPECT_DOUBLE_EQ(item->data(Qt::EditRole).toDouble(), 7);
    return t;
}

// A spin box of fractions (three decimals, a range wider than any case),
// left with Tab.
Typed typeInSpinBox(const QString& keys)
{
    QWidget window;
    auto* box = new platform::ui::DecimalSpinBox(&window);
    box->setDecimals(3);
    box->setRange(0, 1e12);
    box->setValue(7);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, keys);
    Typed t{box->cleanText(), std::nullopt, QString()};
    MessageResponder told;
    QTest::keyClick(box, Qt::Key_Tab);
    t.told = toldOf(told);
    if (t.told.isEmpty())
        t.value = box->value();
    else
        EXPECT_DOUBLE_EQ(box->value(), 7);
    return t;
}

struct Kind {
    const char* name;
    std::function<Typed(const QString& keys)> type;
};

}  // namespace

TEST(NumberInput, TheSameKeysReadTheSameInEveryKindOfNumberInput)
{
    using namespace platform::text;
    const Kind kinds[] = {{"line grid", typeInGrid},
                          {"amount box", typeInAmountBox},
                          {"grid column", typeInGridColumn},
                          {"spin box", typeInSpinBox}};
    const auto taken = [](const char* shown, double v) { return Typed{QString::fromLatin1(shown), v, QString()}; };
    const auto refused = [](const char* shown, const QString& why) {
        return Typed{QString::fromLatin1(shown), std::nullopt, why};
    };
    // Per kind (grid, box, column, spin box: three decimals and nine
    // characters, kuruş, three decimals and nine characters, three decimals):
    // what stands while typing, and the value taken or the word told.
    const struct {
        const char* keys;
        Typed expected[4];
    } cases[] = {
        // As the program writes numbers: thousands dots, a decimal comma.
        {"1.000,5", {taken("1.000,5", 1000.5), taken("1.000,5", 1000.5), taken("1.000,5", 1000.5),
                     taken("1.000,5", 1000.5)}},
        {"1.000.000", {taken("1.000.000", 1e6), taken("1.000.000", 1e6), taken("1.000.000", 1e6),
                       taken("1.000.000", 1e6)}},
        {"9.999.999,999",
         {refused("9.999.999,999", numberTooLongText("9.999.999,999", 9)),
          refused("9.999.999,999", tooManyDecimalsText("9.999.999,999", 2)),
          refused("9.999.999,999", numberTooLongText("9.999.999,999", 9)), taken("9.999.999,999", 9999999.999)}},
        // A lone dot is the decimal comma, shown as one at once.
        {"25.000", {taken("25,000", 25), taken("25,000", 25), taken("25,000", 25), taken("25,000", 25)}},
        {"1.250", {taken("1,250", 1.25), taken("1,250", 1.25), taken("1,250", 1.25), taken("1,250", 1.25)}},
        {".5", {taken(",5", 0.5), taken(",5", 0.5), taken(",5", 0.5), taken(",5", 0.5)}},
        {"12,5", {taken("12,5", 12.5), taken("12,5", 12.5), taken("12,5", 12.5), taken("12,5", 12.5)}},
        // No number: refused whole, never another number.
        {"1e3", {refused("1e3", notANumberText("1e3")), refused("1e3", notANumberText("1e3")),
                 refused("1e3", notANumberText("1e3")), refused("1e3", notANumberText("1e3"))}},
        {"1,2,3", {refused("1,2,3", notANumberText("1,2,3")), refused("1,2,3", notANumberText("1,2,3")),
                   refused("1,2,3", notANumberText("1,2,3")), refused("1,2,3", notANumberText("1,2,3"))}},
        {"1.00,5", {refused("1,00,5", notANumberText("1,00,5")), refused("1,00,5", notANumberText("1,00,5")),
                    refused("1,00,5", notANumberText("1,00,5")), refused("1,00,5", notANumberText("1,00,5"))}},
        // More decimals than the input shows.
        {"12,3456", {refused("12,3456", tooManyDecimalsText("12,3456", 3)),
                     refused("12,3456", tooManyDecimalsText("12,3456", 2)),
                     refused("12,3456", tooManyDecimalsText("12,3456", 3)),
                     refused("12,3456", tooManyDecimalsText("12,3456", 3))}},
    };
    for (const auto& c : cases) {
        for (size_t k = 0; k < std::size(kinds); ++k) {
            SCOPED_TRACE(std::string(c.keys) + " in the " + kinds[k].name);
            const Typed got = kinds[k].type(QString::fromLatin1(c.keys));
            EXPECT_EQ(got.shown, c.expected[k].shown);
            EXPECT_EQ(got.told, c.expected[k].told);
            ASSERT_EQ(got.value.has_value(), c.expected[k].value.has_value());
            if (got.value) {
                EXPECT_DOUBLE_EQ(*got.value, *c.expected[k].value);
            }
        }
    }
}

// A paste stands as the same characters typed; a paste with a minus where
// none is taken is refused whole with a beep, as the minus key is.
TEST(NumberInput, APasteGoesTheWayOfTheSameCharactersTyped)
{
    QLineEdit typed;
    QLineEdit pasted;
    for (QLineEdit* e : {&typed, &pasted})
        platform::ui::makeNumberInput(e, {.decimals = 3, .length = 9});
    pasted.show();
    pasted.setFocus();
    for (const char* text : {"1.234,56", "1.234", "1,234,5", "1.2.3", "9.999.999,999", "1e3", ",5"}) {
        SCOPED_TRACE(text);
        typed.clear();
        QTest::keyClicks(&typed, QString::fromLatin1(text));
        pasted.clear();
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(pasted.text(), typed.text());
    }
    EXPECT_EQ(pasted.text(), ",5");
    const int before = platform::ui::refusedNumberKeys();
    QApplication::clipboard()->setText(QStringLiteral("-3"));
    QTest::keyClick(&pasted, Qt::Key_Home);
    QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted.text(), ",5");
    QTest::keyClick(&pasted, '-');
    EXPECT_EQ(pasted.text(), ",5");
    EXPECT_EQ(platform::ui::refusedNumberKeys() - before, 2);
}

// An amount box takes no minus unless it is a limit to compare balances
// with: the key beeps and the rest is typed; a limit takes "-3".
TEST(NumberInput, AnAmountBoxRefusesTheMinusAtItsKey)
{
    QWidget window;
    auto* amount = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, &window);
    auto* limit = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, &window);
    limit->setNegativeAllowed(true);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(amount);
    layout->addWidget(limit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    amount->setFocus();
    const int before = platform::ui::refusedNumberKeys();
    QTest::keyClicks(amount, "-3");
    EXPECT_EQ(amount->text(), "3");
    EXPECT_EQ(platform::ui::refusedNumberKeys() - before, 1);
    limit->setFocus();
    QTest::keyClicks(limit, "-3");
    amount->setFocus();
    EXPECT_DOUBLE_EQ(limit->value(), -3);
    EXPECT_EQ(limit->text(), "-3,00");
}

TEST(NumberInput, OnlyANumberTypedOrWrittenAsTheProgramWritesItIsRead)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" 7 ", 7}, {"-3,25", -3.25}, {",5", 0.5}, {"5,", 5},
                 {"25.000", 25}, {"1.000,5", 1000.5}, {"-1.000,5", -1000.5}, {"1.000,", 1000},
                 {"9.999.999,999", 9999999.999}, {"1.000.000", 1e6}, {"999.999.999", 999999999},
                 {"1,000,5", std::nullopt}, {"1.00,5", std::nullopt}, {"1.0000,5", std::nullopt},
                 {"1000.000,5", std::nullopt}, {".000,5", std::nullopt}, {"1.000,5.0", std::nullopt},
                 {"1,2,3", std::nullopt}, {"1e3", std::nullopt}, {"", std::nullopt}, {",", std::nullopt},
                 {"-", std::nullopt}, {"12a", std::nullopt}, {"1 000", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::text::readTypedNumber(QString::fromLatin1(c.text)), c.value);
    }
}

// What an input takes: its decimals (trailing zeros none), its characters
// (thousands dots and leading zeros none), a minus where it takes one.
TEST(NumberInput, TheRulesOfAnInputWordWhatTheyRefuse)
{
    using namespace platform::text;
    using platform::ui::NumberRules;
    const struct {
        const char* text;
        NumberRules rules;
        QString told;
    } cases[] = {
        {"25,000", {.decimals = 2}, {}},
        {"1,255", {.decimals = 2}, tooManyDecimalsText("1,255", 2)},
        {"12,5", {.decimals = 0}, notAWholeNumberText("12,5")},
        {"12,0", {.decimals = 0}, {}},
        {"0001234", {.length = 4}, {}},
        {"1.000.000", {.length = 7}, {}},
        {"1.000.000", {.length = 6}, numberTooLongText("1.000.000", 6)},
        {"-12,5", {.negative = true, .length = 5}, {}},
        {"-12,5", {.negative = false}, notANumberText("-12,5")},
        {"  ", {.decimals = 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::ui::numberRefusal(QString::fromLatin1(c.text), c.rules), c.told);
    }
}

// A command key of the window (its "Kaydet" key) at a box holding a text it
// refuses is held back: the box tells why and goes back to its value; Esc
// takes the typing back without a word.
TEST(NumberInput, ACommandWaitsForANumberTheBoxCanTake)
{
    QWidget window;
    auto* box = new platform::ui::CurrencyEdit(QStringLiteral(",0.00"), 2, &window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    platform::ui::FormKeys keys(&window);
    keys.setEnterOrder({box, other});
    int saves = 0;
    int exits = 0;
    QAction* save = platform::ui::addCommand(&window, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    QObject::connect(save, &QAction::triggered, [&] { ++saves; });
    QAction* exit = platform::ui::addCommand(&window, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    QObject::connect(exit, &QAction::triggered, [&] { ++exits; });
    box->setValue(7);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, "1e3");
    {
        MessageResponder told;
        QTest::keyClick(box, Qt::Key_F2);
        EXPECT_EQ(saves, 0);
        ASSERT_EQ(told.messages().size(), 1u);
        EXPECT_EQ(told.messages()[0].text, platform::text::notANumberText("1e3"));
        EXPECT_DOUBLE_EQ(box->value(), 7);
    }
    QTest::keyClicks(box, "1,2,3");
    {
        MessageResponder told;
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(told.messages().empty());
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(box->text(), "7");
    }
    QTest::keyClicks(box, "1.000,5");
    QTest::keyClick(box, Qt::Key_F2);
    EXPECT_EQ(saves, 1);
    EXPECT_DOUBLE_EQ(box->value(), 1000.5);
    // Enter at a refused text keeps the focus in the box.
    box->selectAll();
    QTest::keyClicks(box, "5,5,5");
    {
        MessageResponder told;
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(told.messages().size(), 1u);
        EXPECT_TRUE(box->hasFocus());
    }
}

// A rate beyond its spin box's range is refused whole with a word too; a
// dot is its decimal comma as in every other number input.
TEST(NumberInput, ARateBeyondItsRangeIsRefusedWithAWord)
{
    QWidget window;
    auto* box = new platform::ui::DecimalSpinBox(&window);
    box->setDecimals(1);
    box->setRange(0, 100);
    box->setValue(8);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        const char* keys;
        double value;
        QString told;
    } cases[] = {{"1.5", 1.5, {}},
                 {"150", 8, platform::text::numberOutOfRangeText("150", "0,0", "100,0")},
                 {"12,55", 8, platform::text::tooManyDecimalsText("12,55", 1)},
                 {"99,9", 99.9, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        box->setValue(8);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, c.keys);
        MessageResponder told;
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(toldOf(told), c.told);
        EXPECT_DOUBLE_EQ(box->value(), c.value);
    }
}
