#pragma once
// A card test: the shared data-module fixture, one card window at a time,
// shown and active as a user would have it, and gone after the test.
#include "DataModuleFixture.h"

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

    QPointer<Card> card;
};
