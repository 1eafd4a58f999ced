// The date input typed as a user types: digits in the usual order from
// empty or over a selected date, the zero date only when left empty, Tab
// leaving the box, and a date that cannot be told, the box back at the
// date in force.
#include "platform/ui/DateEdit.h"

#include "platform/ui/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using platform::ui::DateEdit;
using platform::ui::MessageResponder;

namespace {

// A window with the date box between two line inputs, active.
struct Form {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* before = new QLineEdit(window.get());
    DateEdit* date;
    QLineEdit* after = new QLineEdit(window.get());

    explicit Form(bool emptyAllowed = true) : date(new DateEdit(window.get(), emptyAllowed))
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(before);
        layout->addWidget(date);
        layout->addWidget(after);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);   // into the date box as a user comes
        EXPECT_TRUE(date->hasFocus());
    }
    QString shown() const { return date->findChild<QLineEdit*>()->text(); }
};

QStringList texts(const MessageResponder& r)
{
    QStringList out;
    for (const auto& m : r.messages())
        out << m.text;
    return out;
}

}  // namespace

TEST(DateEdit, TypedFromEmptyInTheUsualOrder)
{
    struct Case {
        const char* typed;
        QDate expected;   // null: left empty
    };
    const Case cases[] = {
        {"14012027", QDate(2027, 1, 14)},
        {"14.01.2027", QDate(2027, 1, 14)},
        {"1.2.2027", QDate(2027, 2, 1)},     // a dot pads the day and the month
        {"29022028", QDate(2028, 2, 29)},
        {"", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageResponder responder;
        Form f;
        EXPECT_TRUE(f.date->isEmpty());
        EXPECT_EQ(f.shown().trimmed(), "");
        QTest::keyClicks(f.date, QString::fromLatin1(c.typed));
        QTest::keyClick(f.date, Qt::Key_Tab);
        EXPECT_TRUE(f.after->hasFocus());
        EXPECT_EQ(f.date->value(), c.expected);
        EXPECT_EQ(f.date->date(), c.expected.isValid() ? c.expected : DateEdit::zeroDate());
        EXPECT_TRUE(responder.messages().empty());
    }
}

TEST(DateEdit, ShowsTheDigitsAsTheyComeAndTakesBackspace)
{
    MessageResponder responder;
    Form f;
    QTest::keyClicks(f.date, "140");
    EXPECT_EQ(f.shown(), "14.0");
    EXPECT_TRUE(f.date->isEmpty());   // no date yet
    QTest::keyClick(f.date, Qt::Key_Backspace);
    QTest::keyClicks(f.date, "2");
    EXPECT_EQ(f.shown(), "14.2");
    QTest::keyClick(f.date, Qt::Key_Backspace);
    QTest::keyClicks(f.date, "2.2026");
    EXPECT_EQ(f.date->value(), QDate(2026, 2, 14));
    EXPECT_EQ(f.shown(), "14.02.2026");
    QTest::keyClick(f.date, Qt::Key_Tab);
    EXPECT_TRUE(f.after->hasFocus());
    EXPECT_TRUE(responder.messages().empty());
}

TEST(DateEdit, ARefusedDateIsToldAndTheBoxGoesBackToTheDateInForce)
{
    const QString invalid = QStringLiteral("'31.02.2026' geçerli bir tarih değil.");
    MessageResponder responder;
    Form f;
    QTest::keyClicks(f.date, "31022026");
    ASSERT_EQ(texts(responder), QStringList{invalid});
    EXPECT_TRUE(f.date->isEmpty());
    EXPECT_EQ(f.shown().trimmed(), "");
    EXPECT_FALSE(f.date->typing());
    EXPECT_TRUE(f.date->hasFocus());
    // Typed again, it is taken; Tab leaves without a word.
    responder.clear();
    QTest::keyClicks(f.date, "28022026");
    QTest::keyClick(f.date, Qt::Key_Tab);
    EXPECT_TRUE(f.after->hasFocus());
    EXPECT_EQ(f.date->value(), QDate(2026, 2, 28));
    EXPECT_TRUE(responder.messages().empty());

    // Over a date: unfinished text by Tab, Enter, or a click elsewhere; each
    // is told and the box shows the date it held, which stays in force.
    struct Case {
        const char* name;
        std::function<void(Form&)> leave;
        bool staysInBox;
    };
    const Case cases[] = {
        {"Tab", [](Form& g) { QTest::keyClick(g.date, Qt::Key_Tab); }, true},
        {"Enter", [](Form& g) { QTest::keyClick(g.date, Qt::Key_Return); }, true},
        {"click", [](Form& g) { QTest::mouseClick(g.after, Qt::LeftButton); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form g;
        QTest::keyClicks(g.date, "05032026");
        QTest::keyClick(g.date, Qt::Key_Tab);
        QTest::keyClick(g.after, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(g.date->hasFocus());
        int changes = 0;
        QObject::connect(g.date, &QDateEdit::dateChanged, [&] { ++changes; });
        responder.clear();
        QTest::keyClicks(g.date, "140120");
        EXPECT_EQ(g.shown(), "14.01.20");
        c.leave(g);
        QApplication::processEvents();   // a click is told once the focus has gone
        EXPECT_EQ(texts(responder), QStringList{"'14.01.20' geçerli bir tarih değil."});
        EXPECT_EQ(g.shown(), "05.03.2026");
        EXPECT_EQ(g.date->value(), QDate(2026, 3, 5));
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(g.date->hasFocus(), c.staysInBox);
    }
}

TEST(DateEdit, ADateIsRetypedClearedOrKeptAndTabNeverWalksItsSections)
{
    MessageResponder responder;
    Form f;
    QTest::keyClicks(f.date, "05032026");
    QTest::keyClick(f.date, Qt::Key_Tab);
    ASSERT_TRUE(f.after->hasFocus());

    // Coming back by Shift+Tab selects the whole date: digits retype it.
    QTest::keyClick(f.after, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(f.date->hasFocus());
    QTest::keyClicks(f.date, "0704");
    EXPECT_EQ(f.shown(), "07.04.");
    // Esc brings back the date it held.
    QTest::keyClick(f.date, Qt::Key_Escape);
    EXPECT_EQ(f.date->value(), QDate(2026, 3, 5));
    EXPECT_EQ(f.shown(), "05.03.2026");
    QTest::keyClick(f.date, Qt::Key_Tab);
    EXPECT_TRUE(f.after->hasFocus());

    // Delete over the selected date empties the box; up and down step nothing.
    QTest::keyClick(f.after, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(f.date, Qt::Key_Delete);
    EXPECT_TRUE(f.date->isEmpty());
    QTest::keyClick(f.date, Qt::Key_Up);
    EXPECT_TRUE(f.date->isEmpty());
    QTest::keyClick(f.date, Qt::Key_Tab);
    EXPECT_TRUE(f.after->hasFocus());
    EXPECT_EQ(f.date->date(), DateEdit::zeroDate());
    EXPECT_TRUE(responder.messages().empty());

    // A box that may not be empty keeps its date when left empty.
    Form g(false);
    EXPECT_EQ(g.date->date(), QDate::currentDate());
    QTest::keyClicks(g.date, "1");
    QTest::keyClick(g.date, Qt::Key_Backspace);
    QTest::keyClick(g.date, Qt::Key_Tab);
    EXPECT_EQ(g.date->date(), QDate::currentDate());
    EXPECT_TRUE(responder.messages().empty());
}

// A filled box clicked anywhere (its day, its month, its year) and a date
// typed there: the typed date stands, as after Tab, and no digit reaches
// the input after it.
TEST(DateEdit, AClickedBoxTakesTheWholeTypedDateAndNothingSpills)
{
    MessageResponder responder;
    for (const double at : {0.1, 0.45, 0.8}) {
        for (const char* typed : {"15.11.2026", "15112026", "1.2.2027"}) {
            SCOPED_TRACE(std::to_string(at) + " " + typed);
            Form f(false);
            f.date->setValue(QDate(2026, 12, 17));
            f.before->setFocus();
            auto* shown = f.date->findChild<QLineEdit*>();
            QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(int(shown->width() * at), shown->height() / 2));
            ASSERT_TRUE(f.date->hasFocus());
            // Each key to whatever has the focus then, as a keyboard sends it.
            for (const char* key = typed; *key; ++key)
                QTest::keyClick(QApplication::focusWidget(), *key);
            const QDate wanted = QString::fromLatin1(typed) == QLatin1String("1.2.2027") ? QDate(2027, 2, 1)
                                                                                      : QDate(2026, 11, 15);
            EXPECT_EQ(f.date->value(), wanted);
            EXPECT_TRUE(f.date->hasFocus());
            EXPECT_EQ(f.after->text(), QString());
            // A second click in the box while it has the focus: the same.
            QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(int(shown->width() * (1 - at)), shown->height() / 2));
            for (const char key : std::string("03.04.2025"))
                QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_EQ(f.date->value(), QDate(2025, 4, 3));
            EXPECT_EQ(f.after->text(), QString());
        }
    }
    EXPECT_TRUE(responder.messages().empty()) << texts(responder).join(" | ").toStdString();
}
