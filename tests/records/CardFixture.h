#pragma once
// A card test: the shared data-module fixture, one card window at a time,
// shown and active as a user would have it, and gone after the test; typing,
// picking a row by its number and the names listed, as every card test does.
#include "DataModuleFixture.h"
#include "records/RecordCard.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <initializer_list>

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
    static void type(QWidget* input, const QString& text)
    {
        input->setFocus();
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(input, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Empties the search inputs, types the number into the first (the
    // number input) and picks the row the list finds with Enter.
    void pickByNumber(std::initializer_list<QLineEdit*> searchInputs, int recordId)
    {
        for (QLineEdit* e : searchInputs)
            e->clear();
        type(*searchInputs.begin(), QString::number(recordId));
        QTest::keyClick(card->grid(), Qt::Key_Return);
        ASSERT_EQ(card->mode(), records::CardMode::Edit) << recordId;
    }
    // The names (ADI) the search list holds, in order.
    QStringList listedNames() const
    {
        QStringList names;
        for (int r = 0; r < card->searchList()->rowCount(); ++r)
            names << card->searchList()->value(r, "ADI").toString();
        return names;
    }

    QPointer<Card> card;
};
