// The payment, order-return, endorsement, bank and card-terminal windows
// opened from the main menu as a user opens them: Alt and the menu's key,
// then the keys of the submenu and the item.
#include "DataModuleFixture.h"
#include "ModalSteps.h"

#include "collections/CollectionsWindows.h"
#include "purchases/PurchasesWindows.h"
#include "records/RecordsWindows.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MenuWaysIn : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = form.get();
        form->setLoginRunner([](QWidget*) { return true; });
        form->show();
        QCoreApplication::processEvents();   // the first show logs in
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Installed after the first activation, which would otherwise open
        // the day's payments.
        for (const shell::OpenerRow& row : shell::openerTable())
            m_factories.push_back(row.factory);
        collections::registerCollectionWindows();
        purchases::registerPurchaseWindows();
    }
    void TearDown() override
    {
        form.reset();
        shell::clearWindowReferences();
        for (std::size_t i = 0; i < m_factories.size(); ++i)
            if (shell::openerTable()[i].factory != m_factories[i])
                shell::setWindowFactory(shell::OpenerId(i), m_factories[i]);
        DataModuleTest::TearDown();
    }

    // Alt with the first key opens a menu of the bar; each further key
    // chooses in the menu that is open.
    void chooseByKeys(const QString& keys)
    {
        const auto key = [](QChar c) {
            return c.isDigit() ? Qt::Key(Qt::Key_0 + c.digitValue()) : Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
        };
        QTest::keyClick(form.get(), key(keys.at(0)), Qt::AltModifier);
        for (int i = 1; i < keys.size(); ++i) {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr) << "no menu open before key " << i;
            QTest::keyClick(menu, key(keys.at(i)));
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    std::unique_ptr<shell::TMainForm> form;

private:
    std::vector<shell::WindowFactory> m_factories;
};

}  // namespace

TEST_F(MenuWaysIn, WindowsOpenFromTheirMenuItems)
{
    testsupport::ModalWatchdog watchdog;
    struct Case {
        const char* keys;   // "&4 Çek / Senet" > "&3 Firma Ödeme İşlemleri": "43"
        const char* windowClass;
        const char* caption;
    };
    const Case cases[] = {
        {"43", "TForm_FirmaOdeme", "Firma Ödeme İşlemi"},
        {"34", "TForm_AlisIade", "Alış İade (Sipariş)"},
        {"48", "TForm_CekSenetCirosu", "Firmaya Çek/Senet Ciro İşlemi"},
        {"4A", "TForm_BankaCekSenetCirosu", "Bankaya Çek/Senetlerin Ciro İşlemi"},
        {"283", "TForm_BankaIslemleri", "Banka İşlemleri"},
        {"284", "TFORM_BANKA_POST_TAHSIL", "Banka POST İşlemleri"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowClass);
        answerOk.clear();
        chooseByKeys(QString::fromLatin1(c.keys));
        QWidget* window = shell::windowReference(QString::fromLatin1(c.windowClass));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1),
                  QString::fromLatin1(c.windowClass));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(answerOk.messages().empty()) << testsupport::texts(answerOk).join(u'|').toStdString();
        window->close();
        QCoreApplication::processEvents();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
}

// Without the right, the item tells the refusal and opens nothing.
TEST_F(MenuWaysIn, RefusedWithoutTheRight)
{
    grantOnly({"MESAJ_VER"});
    chooseByKeys(QStringLiteral("43"));
    EXPECT_EQ(shell::windowReference(QStringLiteral("TForm_FirmaOdeme")), nullptr);
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{QStringLiteral("Firma Ödeme İşlemine Girme Hakkınız Verilmemiştir.")});
}

namespace {

QWidget* noWindow(const QVariantList&) { return nullptr; }

// The customer cards open now.
std::vector<QWidget*> customerCards()
{
    std::vector<QWidget*> cards;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("records::TForm_Musteri"))
            cards.push_back(w);
    return cards;
}

}  // namespace

// A menu opened and left with one Esc keeps the menu bar's focus, and a menu
// title clicked open and shut keeps it too; the commands' keys run their
// commands at once all the same: Ctrl+M opens the customer card.
TEST_F(MenuWaysIn, KeysRunTheirCommandsAfterAMenuWasLeft)
{
    testsupport::ModalWatchdog watchdog;
    // Only the customer card is made; of the other commands only whether
    // the key ran them counts.
    records::registerRecordWindows();
    const shell::WindowFactory card = shell::openerRow(shell::OpenerId::Action_MusteriNIOEOD).factory;
    for (const shell::OpenerRow& row : shell::openerTable())
        shell::setWindowFactory(row.id, &noWindow);
    shell::setWindowFactory(shell::OpenerId::Action_MusteriNIOEOD, card);

    const auto leaveMenuWithEsc = [this] {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_1, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    const auto press = [this](QKeyCombination keys) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), keys.key(), keys.keyboardModifiers());
    };

    leaveMenuWithEsc();
    EXPECT_EQ(QApplication::focusWidget(), form->menuBar());
    press(Qt::CTRL | Qt::Key_M);
    ASSERT_EQ(customerCards().size(), 1u);
    EXPECT_EQ(customerCards().front()->windowTitle(), QStringLiteral("e-vorn  Müşteri Tanıtımı"));

    // The title clicked open and shut.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QMenuBar* bar = form->menuBar();
    const QPoint title = bar->actionGeometry(bar->actions().first()).center();
    QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    QTest::mouseClick(QApplication::activePopupWidget(), Qt::LeftButton, {},
                      QApplication::activePopupWidget()->mapFromGlobal(bar->mapToGlobal(title)));
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    press(Qt::CTRL | Qt::Key_M);
    EXPECT_EQ(customerCards().size(), 2u);
    for (QWidget* w : customerCards())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Every other command's key, each after a menu left with one Esc; the
    // settings window and the user change stay out (they run modally).
    int keys = 0;
    for (QAction* action : form->actions()) {
        if (action->shortcut().isEmpty() || action == form->Action_Options || action == form->Action_Kullanici
            || action == form->command(shell::OpenerId::Action_MusteriNIOEOD))
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        QSignalSpy ran(action, &QAction::triggered);
        leaveMenuWithEsc();
        press(action->shortcut()[0]);
        EXPECT_EQ(ran.count(), 1);
        ++keys;
    }
    EXPECT_GE(keys, 13);
}
