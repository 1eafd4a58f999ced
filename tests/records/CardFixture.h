#pragma once
// A card test: the shared data-module fixture, one card window at a time,
// shown and active as a user would have it, and gone after the test.
#include "DataModuleFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

template <class Card>
class CardFixture : public testsupport::DataModuleTest {
protected:
    void TearDown() override
    {
        delete card.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }

    // Shows the card made by the test and waits until it is active.
    Card* showCard(Card* made)
    {
        card = made;
        card->show();
        card->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(card));
        return card;
    }

    // Types as a user does: into the input in focus, Turkish letters too.
    static void typeInFocus(const QString& text)
    {
        for (QChar c : text) {
            QWidget* w = QApplication::focusWidget();
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void type(QWidget* input, const QString& text)
    {
        input->setFocus();
        typeInFocus(text);
    }

    QPointer<Card> card;
};
