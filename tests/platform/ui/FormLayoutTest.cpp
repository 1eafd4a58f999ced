// The layout builder: every described input exists under its name with its
// caption beside it and its keys working, and a command table never gives
// two commands the same key.
#include "platform/ui/FormLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace formlayout_test {

using platform::ui::addCommands;
using platform::ui::FormLayout;
using platform::ui::InputKind;

namespace {

// The sample form the tests share, with one field or more of each kind they look at. Members are
// initialised in the order they are declared, so window and box must stay above form, whose table
// already uses both pointers. The box is made without a parent; it is found under the window only
// after the form has taken it in.
struct LayoutWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QGroupBox* box = new QGroupBox(QStringLiteral("Post Cihaz"));
    FormLayout form{window.get(),
                    {
                        {{.caption = QStringLiteral("Banka &NO : "), .name = "Edit_No", .width = 8},
                         {.caption = QStringLiteral("&Banka KODU : "), .name = "Edit_Kod", .width = 8}},
                        {{.caption = QStringLiteral("&ADI : "), .name = "Edit_Adi", .width = 24, .span = 3}},
                        {{.caption = QStringLiteral("Grubu : "), .name = "Lookup_Grup", .kind = InputKind::Lookup,
                          .width = 16, .captionName = "Label_Grup"},
                         {.caption = QStringLiteral("Gün Sayısı :"), .name = "Spin_Gun", .kind = InputKind::Number,
                          .width = 3, .shortcut = QKeySequence(Qt::Key_F6)}},
                        {{.caption = QStringLiteral("Açıklamayı Hatırlat : "), .name = "Check_Hatirlat",
                          .kind = InputKind::Check},
                         {.name = "Memo_Aciklama", .kind = InputKind::Memo, .span = 2}},
                        {{.name = "Group_Post", .kind = InputKind::Widget, .span = 2, .widget = box, .rowSpan = 2}},
                    }};

    LayoutWindow()
    {
        // Sized and shown before a test reads anything: isVisible() and the geometry comparisons
        // need a laid-out window, and key and focus tests need an active one.
        window->resize(500, 300);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename W>
    W* named(const char* name) const
    {
        // findChild looks through all levels below the window and gives null when the name is
        // absent or belongs to another class, so W is checked along with the name.
        return window->findChild<W*>(QString::fromLatin1(name));
    }
};

}  // namespace

TEST(FormLayout, EveryFieldIsItsKindOfInputUnderItsNameWithItsCaption)
{
    LayoutWindow w;
    struct Case {
        const char* name;
        const char* caption;  // empty: none beside it
        const char* kind;
    };
    // One row per described field, in the order of the form's table. The captions keep their
    // ampersands and trailing blanks, since the label is compared with its raw text.
    const Case cases[] = {
        {"Edit_No", "Banka &NO : ", "QLineEdit"},        {"Edit_Kod", "&Banka KODU : ", "QLineEdit"},
        {"Edit_Adi", "&ADI : ", "QLineEdit"},             {"Lookup_Grup", "Grubu : ", "QComboBox"},
        {"Spin_Gun", "Gün Sayısı :", "QSpinBox"},         {"Check_Hatirlat", "", "QCheckBox"},
        {"Memo_Aciklama", "", "QPlainTextEdit"},          {"Group_Post", "", "QGroupBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* input = w.named<QWidget>(c.name);
        ASSERT_NE(input, nullptr);
        // The form's own lookup and the widget tree must lead to the same object, not merely to
        // two of the same name.
        EXPECT_EQ(input, w.form.input(QString::fromLatin1(c.name)));
        // inherits() goes by class name through the meta-object, so a subclass of the expected
        // input passes too.
        EXPECT_TRUE(input->inherits(c.kind));
        EXPECT_TRUE(input->isVisible());
        QLabel* caption = w.form.caption(QString::fromLatin1(c.name));
        // Check box, memo and group have no label beside them: caption() must answer null, and the
        // label checks below are skipped.
        if (*c.caption == 0) {
            EXPECT_EQ(caption, nullptr);
            continue;
        }
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
        // The buddy is what lets an ampersand in the caption move the focus to the input.
        EXPECT_EQ(caption->buddy(), input);
        // The caption stands left of its input, on its row.
        EXPECT_LT(caption->geometry().right(), input->geometry().left());
        // Label and input may differ in height, so their centres need only lie less than one input
        // height apart.
        EXPECT_LT(std::abs(caption->geometry().center().y() - input->geometry().center().y()), input->height());
    }
    // A check box carries its caption itself, left of the box.
    EXPECT_EQ(w.named<QCheckBox>("Check_Hatirlat")->text(), QStringLiteral("Açıklamayı Hatırlat : "));
    // Right-to-left layout puts the indicator to the right of the text.
    EXPECT_EQ(w.named<QCheckBox>("Check_Hatirlat")->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(w.form.caption(QStringLiteral("Lookup_Grup"))->objectName(), QStringLiteral("Label_Grup"));
    // Spans and rows as described: the name spans the number and code columns.
    EXPECT_LE(w.named<QWidget>("Edit_Adi")->geometry().left(), w.named<QWidget>("Edit_No")->geometry().left());
    EXPECT_GE(w.named<QWidget>("Edit_Adi")->geometry().right(), w.named<QWidget>("Edit_Kod")->geometry().right());
    EXPECT_GT(w.named<QWidget>("Edit_Adi")->geometry().top(), w.named<QWidget>("Edit_No")->geometry().bottom());
}

// The described width also limits what can be entered: characters for text and lookup inputs,
// digits for numbers.
TEST(FormLayout, TypedTextKeepsToTheWidthAndNumbersToTheirDigits)
{
    LayoutWindow w;
    auto* no = w.named<QLineEdit>("Edit_No");
    no->setFocus();
    // Ten digits typed into a width of 8: the last two are dropped.
    QTest::keyClicks(no, QStringLiteral("1234567890"));
    EXPECT_EQ(no->text(), QStringLiteral("12345678"));
    auto* grup = w.named<QComboBox>("Lookup_Grup");
    ASSERT_TRUE(grup->isEditable());
    grup->setFocus();
    // Twenty letters into a width of 16: A to P stay, Q to T are dropped.
    QTest::keyClicks(grup->lineEdit(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(grup->currentText(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    // Width 3 means three digits, so the largest value is 999.
    EXPECT_EQ(w.named<QSpinBox>("Spin_Gun")->maximum(), 999);
    EXPECT_TRUE(w.named<QPlainTextEdit>("Memo_Aciklama")->tabChangesFocus());
}

TEST(FormLayout, CaptionAcceleratorsAndShortcutsPutTheFocusInTheirInput)
{
    LayoutWindow w;
    // Starts in an input that no case leads to. Each case then begins where the last one ended and
    // names a different input, so a key that does nothing fails its case.
    w.named<QWidget>("Memo_Aciklama")->setFocus();
    struct Case {
        QKeyCombination key;
        const char* input;
    };
    // Both "Banka" captions contain a B, but only the one of Edit_Kod has its ampersand before it,
    // so Alt+B goes there. Spin_Gun has no ampersand and is reached by its shortcut alone.
    const Case cases[] = {
        {Qt::ALT | Qt::Key_N, "Edit_No"},
        {Qt::ALT | Qt::Key_A, "Edit_Adi"},
        {Qt::ALT | Qt::Key_B, "Edit_Kod"},
        {QKeyCombination(Qt::Key_F6), "Spin_Gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(c.key));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const QWidget* input = w.named<QWidget>(c.input);
        // A compound input may hold the focus in one of its child widgets, which counts as well.
        EXPECT_TRUE(focus == input || input->isAncestorOf(focus));
    }
}

TEST(FormLayout, CommandsRunTheirOpenerOnTheirKey)
{
    LayoutWindow w;
    QStringList ran;
    const std::vector<QAction*> actions = addCommands(
        w.window.get(), {
                            {"Action_Kaydet", QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2),
                             [&] { ran << QStringLiteral("Kaydet"); }},
                            {"Action_Sil", QStringLiteral("Sil"), QKeySequence(Qt::CTRL | Qt::Key_T),
                             [&] { ran << QStringLiteral("Sil"); }},
                            {"Action_Bos", QStringLiteral("Boş"), QKeySequence(), nullptr},
                        });
    // The actions come back in table order, the one without key and opener included; the indexes
    // below rely on that.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[1]->objectName(), QStringLiteral("Action_Sil"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Sil"));
    EXPECT_EQ(w.window->findChild<QAction*>(QStringLiteral("Action_Kaydet")), actions[0]);
    w.named<QWidget>("Edit_No")->setFocus();
    // The second command's key is pressed before the first's, so the recorded order follows the
    // keys and not the table.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("Sil"), QStringLiteral("Kaydet")}));
}

TEST(FormLayout, NoTwoCommandsShareAKey)
{
    QWidget window;
    // The clash is between the first and the third command, with another key between them, so
    // comparing neighbours alone would miss it.
    EXPECT_THROW(addCommands(&window, {{"Action_A", QStringLiteral("A"), QKeySequence(Qt::Key_F2), [] {}},
                                       {"Action_B", QStringLiteral("B"), QKeySequence(Qt::Key_F3), [] {}},
                                       {"Action_C", QStringLiteral("C"), QKeySequence(Qt::Key_F2), [] {}}}),
                 std::invalid_argument);
    // Refused before any is added.
    EXPECT_TRUE(window.actions().isEmpty());
    // Commands without a key never clash.
    EXPECT_NO_THROW(addCommands(&window, {{"Action_A", QStringLiteral("A"), {}, {}},
                                          {"Action_B", QStringLiteral("B"), {}, {}}}));
}

}  // namespace formlayout_test
