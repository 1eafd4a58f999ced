#pragma once
// A card test: the shared data-module fixture, one card window at a time,
// shown and active as a user would have it, and gone after the test; the
// main window whose openers a card calls, when a test makes it; typing,
// picking a row by its number and the names listed, as every card test does.
#include "DataModuleFixture.h"

#include "records/RecordCard.h"
#include "records/RecordsWindows.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <memory>

// What a card says when its save meets an error without a message of its own.
inline const QString kSaveFailed =
    QStringLiteral("KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");

template <class Card>
class CardFixture : public testsupport::DataModuleTest {
protected:
    void TearDown() override
    {
        delete card.data();
        form.reset();
        shell::MainForm = nullptr;
        shell::clearWindowReferences();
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

    // The main window whose openers the card calls.
    void makeMainForm()
    {
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = form.get();
    }

    // Opens the card as the user does, by the main window's command (given
    // the main window made here), and waits until it is active.
    Card* openFromMenu(shell::OpenerId command, const char* windowClass)
    {
        makeMainForm();
        records::registerRecordWindows();
        form->command(command)->trigger();
        card = qobject_cast<Card*>(shell::windowReference(QString::fromLatin1(windowClass)).data());
        if (card) {
            card->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(card));
        }
        return card;
    }

    // Ctrl+T answered with `answer`: the deletion's one question, a
    // confirmation with Yes and No, after which the search list is closed
    // whatever the answer.
    QString askDeletion(platform::ui::MsgButton answer)
    {
        using platform::ui::MsgButton;
        platform::ui::MessageResponder responder(answer);
        QTest::keyClick(card, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(responder.messages().size(), 1u);
        if (responder.messages().empty())
            return {};
        const platform::ui::Message& q = responder.messages()[0];
        EXPECT_EQ(q.kind, platform::ui::MsgKind::Confirmation);
        EXPECT_EQ(q.buttons, MsgButton::Yes | MsgButton::No);
        EXPECT_FALSE(card->searchList()->isOpen());
        return q.text;
    }

    // Types as a user does, Turkish letters too: into the input, after
    // giving it the focus, or into the input in focus (each key goes where
    // the focus is when it is pressed).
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
    std::unique_ptr<shell::TMainForm> form;
};
