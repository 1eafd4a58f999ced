#include "platform/ui/FormKeys.h"

#include "ModalSteps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using platform::ui::FormKeys;
using platform::ui::isWin1254Text;

namespace {

const QColor kFocus(0x8F, 0xCB, 0xD1);

// A window with a few inputs, shown and active.
struct KeysForm {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* a = new QLineEdit(window.get());
    QLineEdit* b = new QLineEdit(window.get());
    QSpinBox* c = new QSpinBox(window.get());
    QPlainTextEdit* memo = new QPlainTextEdit(window.get());
    QComboBox* combo = new QComboBox(window.get());
    QPushButton* button = new QPushButton(QStringLiteral("Kaydet"), window.get());
    FormKeys* keys = new FormKeys(window.get());
    QList<QWidget*> entered;
    QList<QWidget*> left;

    KeysForm()
    {
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(button)})
            layout->addWidget(w);
        combo->setEditable(true);
        keys->setEnterOrder({a, b, c, memo, combo});
        QObject::connect(keys, &FormKeys::inputEntered, [this](QWidget* w) { entered << w; });
        QObject::connect(keys, &FormKeys::inputLeft, [this](QWidget* w) { left << w; });
    }

    void show()
    {
        a->setFocus();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

// Types text key by key as a keyboard does: one key event per character (a
// character outside the BMP in one event), which QTest::keyClicks cannot
// do beyond Latin-1.
void type(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n - 1;
        const QChar c = ch.at(0);
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, ch, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, ch, Qt::NoModifier);
    }
}

QColor baseOf(QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

// A modal dialog that closes itself shortly, as a message box answered.
// The window system gives the activation back to the window after it (the
// offscreen platform does not: done here), and the window's focus widget
// gets the focus with ActiveWindowFocusReason.
void showModalBox(QWidget* parent)
{
    QDialog box(parent);
    QTimer::singleShot(50, &box, &QDialog::accept);
    box.exec();
    QApplication::setActiveWindow(parent->window());
}

// QTRY_COMPARE reports to QtTest, not to GoogleTest.
bool focusComesTo(QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; }, 2000);
}

}  // namespace

TEST(FormKeysTest, EnterWalksTheOrderSkippingDisabledAndHiddenInputs)
{
    KeysForm f;
    f.show();
    f.b->setEnabled(false);
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.c);
    f.memo->hide();
    QTest::keyClick(f.c, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.combo);
    EXPECT_EQ(f.combo->currentText(), QString()) << "Enter moved on, it added nothing";
    // The last input keeps the focus; focusNext answers it.
    EXPECT_EQ(f.keys->focusNext(f.combo), f.combo);
    f.b->setEnabled(true);
    EXPECT_EQ(f.keys->focusNext(f.a), f.b);
    EXPECT_TRUE(f.b->hasFocus());
    // An input outside the order keeps its own Enter (the memo takes a new line).
    FormKeys other(f.window.get());
    QPlainTextEdit memo2(f.window.get());
    other.watch(&memo2);
    memo2.show();
    memo2.setFocus();
    type(&memo2, QStringLiteral("x"));
    QTest::keyClick(&memo2, Qt::Key_Return);
    EXPECT_EQ(memo2.toPlainText(), QStringLiteral("x\n"));
}

TEST(FormKeysTest, FocusColourPaintsTheFirstInputAtShowAndIsGivenBack)
{
    KeysForm f;
    const QColor own = baseOf(f.a);
    ASSERT_NE(own, kFocus);
    f.keys->setFocusColor(kFocus);
    f.show();  // the first input takes the focus with ActiveWindowFocusReason
    EXPECT_EQ(baseOf(f.a), kFocus);
    EXPECT_EQ(f.entered, QList<QWidget*>{f.a});

    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(baseOf(f.a), own);
    EXPECT_EQ(baseOf(f.b), kFocus);

    // A message box does not take the paint away.
    showModalBox(f.window.get());
    EXPECT_EQ(baseOf(f.b), kFocus);

    // An unwatched widget: left and unpainted.
    f.button->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(baseOf(f.b), own);
    EXPECT_EQ(f.left, (QList<QWidget*>{f.a, f.b}));
}

TEST(FormKeysTest, InputsAreEnteredAndLeftAcrossMessageBoxes)
{
    // A box shown while the focus moves from a to b takes the focus before b
    // gets it; b gets it back only with ActiveWindowFocusReason when the box
    // closes, and must still count as entered.
    KeysForm f;
    testsupport::ModalWatchdog watchdog;
    f.show();
    bool asked = false;
    QObject::connect(f.a, &QLineEdit::editingFinished, [&] {
        if (!asked) {
            asked = true;
            showModalBox(f.window.get());
        }
    });
    type(f.a, QStringLiteral("Gübre"));
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(focusComesTo(f.b));
    EXPECT_EQ(f.entered, (QList<QWidget*>{f.a, f.b}));
    EXPECT_EQ(f.left, QList<QWidget*>{f.a});

    // A box while staying in b: neither left nor entered again.
    showModalBox(f.window.get());
    EXPECT_TRUE(focusComesTo(f.b));
    EXPECT_EQ(f.entered, (QList<QWidget*>{f.a, f.b}));
    EXPECT_EQ(f.left, QList<QWidget*>{f.a});

    // A box shown from the leaving step (the question of a lookup input):
    // the next input is entered once, after the leaving.
    QList<QString> order;
    QObject::connect(f.keys, &FormKeys::inputLeft, [&](QWidget* w) {
        order << QStringLiteral("left");
        if (w == f.b)
            showModalBox(f.window.get());
    });
    QObject::connect(f.keys, &FormKeys::inputEntered, [&](QWidget*) { order << QStringLiteral("entered"); });
    QTest::keyClick(f.b, Qt::Key_Return);
    EXPECT_TRUE(focusComesTo(f.c));
    EXPECT_EQ(f.entered, (QList<QWidget*>{f.a, f.b, f.c}));
    EXPECT_EQ(f.left, (QList<QWidget*>{f.a, f.b}));
    EXPECT_EQ(order, (QList<QString>{QStringLiteral("left"), QStringLiteral("entered")}));
}

TEST(FormKeysTest, DigitsOnlyRefusesOtherKeysAndPastes)
{
    KeysForm f;
    f.keys->setDigitsOnly(f.a);
    f.show();
    type(f.a, QStringLiteral("1a2 -3ş"));
    EXPECT_EQ(f.a->text(), QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("45x"));
    f.a->paste();
    EXPECT_EQ(f.a->text(), QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("45"));
    f.a->paste();
    EXPECT_EQ(f.a->text(), QStringLiteral("12345"));
    // Ctrl keys pass: select all and cut.
    QTest::keyClick(f.a, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.a, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.a->text(), QString());
}

TEST(FormKeysTest, TextOutsideTheTurkishCodePageIsRefused)
{
    EXPECT_TRUE(isWin1254Text(QStringLiteral("İĞÜŞÖÇığüşöç €‰ abc?")));
    EXPECT_FALSE(isWin1254Text(QStringLiteral("Ω")));
    EXPECT_FALSE(isWin1254Text(QStringLiteral("a😀")));
    EXPECT_FALSE(isWin1254Text(QStringLiteral("ą")));

    KeysForm f;
    f.show();
    const QString typed = QStringLiteral("Işık Ωα😀 Gübre");
    const QString kept = QStringLiteral("Işık  Gübre");
    type(f.a, typed);
    EXPECT_EQ(f.a->text(), kept);
    f.memo->setFocus();
    type(f.memo, typed);
    EXPECT_EQ(f.memo->toPlainText(), kept);
    f.combo->setFocus();
    type(f.combo, typed);
    EXPECT_EQ(f.combo->currentText(), kept);

    // A paste keeps what the code page has.
    QApplication::clipboard()->setText(QStringLiteral("çÇ😀Ω\nşŞ"));
    f.memo->clear();
    f.memo->paste();
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("çÇ\nşŞ"));
    QApplication::clipboard()->setText(QStringLiteral("çÇ😀ΩşŞ"));
    f.b->setFocus();
    f.b->paste();
    EXPECT_EQ(f.b->text(), QStringLiteral("çÇşŞ"));
    f.combo->lineEdit()->clear();
    f.combo->lineEdit()->paste();
    EXPECT_EQ(f.combo->currentText(), QStringLiteral("çÇşŞ"));
}

TEST(FormKeysTest, WindowShortcutsWinOverTheInputsKeys)
{
    KeysForm f;
    int undone = 0;
    auto* undo = new QAction(f.window.get());
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    f.window->addAction(undo);
    QObject::connect(undo, &QAction::triggered, [&] { ++undone; });
    f.show();
    type(f.a, QStringLiteral("abc"));
    QTest::keyClick(f.a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(f.a->text(), QStringLiteral("abc"));

    // A disabled action leaves the key to the input.
    undo->setEnabled(false);
    QTest::keyClick(f.a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    EXPECT_NE(f.a->text(), QStringLiteral("abc"));

    // Switched off: the input keeps its own keys.
    undo->setEnabled(true);
    f.keys->setActionsWinOverInputs(false);
    type(f.b, QStringLiteral("xy"));
    QTest::keyClick(f.b, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    EXPECT_NE(f.b->text(), QStringLiteral("xy"));
}
