// The settings window on a started data module: every input stored by
// "&Kaydet" and shown again from the database, a change left with "Çık"
// neither stored nor written by a later save, the question before leaving
// with changes, a refused write that keeps the window open, and the main
// window's command by user.
#include "DataModuleFixture.h"
#include "ModalSteps.h"

#include "data/AppOptions.h"
#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_KullaniciSifre.h"
#include "shell/Unit_Kullanicilar.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Options.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace shell;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using testsupport::ModalWatchdog;
using testsupport::onNextModal;

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;   // $00BBGGRR

class OptionsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        data::CurrentUser = data::kMainUserEvorn;
        form = std::make_unique<TMainForm>(data::SettingsFolders{working.path(), program.path()});
        MainForm = form.get();
        // The caption of a main user's first login.
        form->setWindowTitle(QStringLiteral("e-vorn (işletme) - M"));
    }
    void TearDown() override
    {
        setWindowFactory(OpenerId::ShowKullaniciSifre, nullptr);
        form.reset();   // the settings window it made goes with it
        data::CurrentUser = data::kMainUserEvorn;
        DataModuleTest::TearDown();
    }

    // Runs the main window's "Program Ayarları" with the step inside the
    // settings window; answers the window's result.
    int runOptions(const std::function<void(TForm_Options&)>& step)
    {
        ModalWatchdog watchdog;
        bool ran = false;
        onNextModal([&](QWidget* modal) {
            auto* options = qobject_cast<TForm_Options*>(modal);
            ASSERT_NE(options, nullptr) << modal->metaObject()->className();
            modal->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
            ran = true;
            step(*options);
            if (modal->isVisible())
                modal->hide();   // a step that failed half-way
        });
        form->Action_Options->trigger();
        EXPECT_TRUE(ran);
        return Form_Options ? Form_Options->result() : -1;
    }

    static void press(QWidget& w, Qt::Key key)
    {
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, key);
    }

    // The colour dialog opened by a double-click on the sample, answered
    // with the colour.
    static void chooseBackground(TForm_Options& f, const QColor& colour)
    {
        onNextModal([colour](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(colour);
            dialog->accept();
        });
        QTest::mouseDClick(f.Renk, Qt::LeftButton);
        // The offscreen platform gives the activation back to no one.
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&f] { return f.isActiveWindow(); }));
    }

    static void selectFocusColor(TForm_Options& f, int windowsColor)
    {
        const int index = f.ColorComboBox_FocusedColor->findData(windowsColor);
        ASSERT_GE(index, 0);
        f.ColorComboBox_FocusedColor->setCurrentIndex(index);
    }

    data::AppOptionsRow stored()
    {
        Transaction reader(db.connection(), TransactionParams::reader());
        const auto row = data::readAppOptions(reader);
        EXPECT_TRUE(row.has_value());
        return row.value_or(data::AppOptionsRow{});
    }

    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(OptionsTest, EverySettingIsStoredAndShownAgainFromTheDatabase)
{
    MessageResponder responder;
    const int result = runOptions([&](TForm_Options& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("e-vorn   Ayarlar"));
        EXPECT_EQ(f.PageControl_Options->tabText(0), QStringLiteral("Genel"));
        EXPECT_EQ(f.PageControl_Options->tabText(1), QStringLiteral("Kullanıcılar"));
        // The seeded row.
        EXPECT_EQ(f.RxSE_Kdv->value(), 17);
        EXPECT_EQ(f.RxSE_Kar->value(), 10);
        EXPECT_DOUBLE_EQ(f.RxSE_Vade->value(), 8);
        EXPECT_EQ(f.ColorComboBox_FocusedColor->currentText(), QStringLiteral("Sarı"));
        EXPECT_EQ(f.DBEdit_MusteriGrup1Title->text(), QStringLiteral("Grup 1"));
        for (QLineEdit* e : {f.DBEdit_EkHesapGrup1Title, f.DBEdit_EkHesapGrup2Title, f.DBEdit_EkHesapGrup3Title})
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();

        f.CB_BarkodUygula->setChecked(true);
        f.RxSE_Indirim->setValue(5);
        f.RxSE_Kdv->setValue(18);
        f.RxSE_Kar->setValue(25);
        // Typed, not yet taken by the box: the save takes it.
        f.RxSE_Vade->setFocus();
        f.RxSE_Vade->selectAll();
        QTest::keyClicks(f.RxSE_Vade, QStringLiteral("8,5"));
        if (f.RxSE_Vade->text() != QStringLiteral("8,5")) {
            f.RxSE_Vade->selectAll();
            QTest::keyClicks(f.RxSE_Vade, QStringLiteral("8.5"));
        }
        selectFocusColor(f, kRed);
        chooseBackground(f, QColor(0, 128, 0));
        EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 128, 0));   // painted at once
        f.DBEdit_MusteriGrup1Title->setText(QStringLiteral("Köy"));
        f.DBEdit_MusteriGrup2Title->setText(QStringLiteral("Mahalle"));
        f.DBEdit_MusteriGrup3Title->clear();   // the level switched off
        f.DBEdit_MalGrup1Title->setText(QStringLiteral("İlaç Türü"));
        f.DBEdit_MalGrup2Title->setText(QStringLiteral("Firma Sınıfı"));
        f.DBEdit_FirmaGrupTitle->setText(QStringLiteral("Bölge"));
        f.DBEdit_KomisyoncuGrupTitle->clear();
        f.DBEdit_KomisyoncuGrupTitle->setFocus();
        QTest::keyClicks(f.DBEdit_KomisyoncuGrupTitle, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        EXPECT_EQ(f.DBEdit_KomisyoncuGrupTitle->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));   // 16 at most

        // The users page enters when shown; F2 saves the "Genel" page from it too.
        f.PageControl_Options->setCurrentIndex(1);
        EXPECT_GE(f.TabSheet_Kullanicilar->RxDBLookupList1->count(), 1);
        f.TabSheet_Kullanicilar->RxDBLookupList1->setFocus();
        press(f, Qt::Key_F2);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(responder.messages().empty()) << testsupport::texts(responder).join('|').toStdString();

    data::AppOptionsRow want = stored();   // the sub-account titles are not written
    want.BARKODLUSATIS = true;
    want.INDIRIM = 5;
    want.BACKGROUNDCOLOR = kGreen;
    want.FOCUSEDCOLOR = kRed;
    want.KDV = 18;
    want.KAR = 25;
    want.VADEFARKIORANI = 8.5;
    want.MUSTERIGRUP1TITLE = QStringLiteral("Köy");
    want.MUSTERIGRUP2TITLE = QStringLiteral("Mahalle");
    want.MUSTERIGRUP3TITLE = QString();
    want.MALGRUP1TITLE = QStringLiteral("İlaç Türü");
    want.MALGRUP2TITLE = QStringLiteral("Firma Sınıfı");
    want.FIRMAGRUPTITLE = QStringLiteral("Bölge");
    want.KOMISYONCUGRUPTITLE = QStringLiteral("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(stored(), want);
    EXPECT_EQ(db.scalar("SELECT BARKODLUSATIS FROM ZELPAPPOPTIONS").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT EKHESAPGRUP1TITLE FROM ZELPAPPOPTIONS").toString(), QStringLiteral("Grup 1"));

    // Every window sees the new values: ProgramOptions and the settings table.
    const data::TProgramOptions& o = dm->ProgramOptions;
    EXPECT_DOUBLE_EQ(o.KDV, 18);
    EXPECT_DOUBLE_EQ(o.KAR, 25);
    EXPECT_DOUBLE_EQ(o.VADEFARKIORANI, 8.5);
    EXPECT_EQ(o.FOCUSEDCOLOR, kRed);
    EXPECT_EQ(o.MUSTERIGRUP1TITLE, QStringLiteral("Köy"));
    EXPECT_EQ(o.MALGRUP2TITLE, QStringLiteral("Firma Sınıfı"));
    EXPECT_EQ(o.KOMISYONCUGRUPTITLE, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(dm->IBTable_ZELPAppOptions.value(QStringLiteral("INDIRIM")).toDouble(), 5);
    EXPECT_EQ(dm->IBTable_ZELPAppOptions.value(QStringLiteral("BACKGROUNDCOLOR")).toInt(), kGreen);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("e-vorn (işletme) - M"));
    EXPECT_EQ(data::CurrentUser, data::kMainUserEvorn);

    // The next showing reads the row again, also what someone else stored.
    db.exec("UPDATE ZELPAPPOPTIONS SET KAR = 30, BARKODLUSATIS = 0");
    runOptions([&](TForm_Options& f) {
        EXPECT_EQ(f.PageControl_Options->currentIndex(), 1);   // the page left last
        EXPECT_EQ(f.RxSE_Kar->value(), 30);
        EXPECT_FALSE(f.CB_BarkodUygula->isChecked());
        EXPECT_EQ(f.RxSE_Indirim->value(), 5);
        EXPECT_EQ(f.RxSE_Kdv->value(), 18);
        EXPECT_DOUBLE_EQ(f.RxSE_Vade->value(), 8.5);
        EXPECT_EQ(f.ColorComboBox_FocusedColor->currentData().toInt(), kRed);
        EXPECT_EQ(f.StaticText1->palette().color(QPalette::Window), QColor(0, 128, 0));
        EXPECT_EQ(f.DBEdit_MusteriGrup1Title->text(), QStringLiteral("Köy"));
        EXPECT_TRUE(f.DBEdit_MusteriGrup3Title->text().isEmpty());
        EXPECT_EQ(f.DBEdit_KomisyoncuGrupTitle->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        f.BitBtn_Vazgec->click();   // nothing changed: no question
    });
    EXPECT_TRUE(responder.messages().empty());
}

// A change left with "Çık" and Yes is not stored; the next showing shows
// the stored row, and its save writes that, not the abandoned change.  The
// main window keeps the colour chosen.
TEST_F(OptionsTest, AbandonedChangesAreNeitherStoredNorWrittenByALaterSave)
{
    const data::AppOptionsRow before = stored();
    const data::TProgramOptions optionsBefore = dm->ProgramOptions;
    MessageResponder yes(MsgButton::Yes);
    int result = runOptions([&](TForm_Options& f) {
        f.CB_BarkodUygula->setChecked(true);
        f.RxSE_Indirim->setValue(7);
        f.RxSE_Kdv->setValue(8);
        f.RxSE_Kar->setValue(40);
        f.RxSE_Vade->setValue(3.5);
        selectFocusColor(f, kRed);
        chooseBackground(f, QColor(0, 128, 0));
        f.DBEdit_MalGrup1Title->setText(QStringLiteral("Değişti"));
        press(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(testsupport::texts(yes), QStringList{TForm_Options::kUnsavedQuestion});
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(dm->ProgramOptions.FOCUSEDCOLOR, optionsBefore.FOCUSEDCOLOR);
    EXPECT_EQ(dm->ProgramOptions.MALGRUP1TITLE, optionsBefore.MALGRUP1TITLE);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 128, 0));

    yes.clear();
    result = runOptions([&](TForm_Options& f) {
        EXPECT_FALSE(f.hasUnsavedChanges());
        EXPECT_FALSE(f.CB_BarkodUygula->isChecked());
        EXPECT_EQ(f.RxSE_Indirim->value(), 0);
        EXPECT_EQ(f.RxSE_Kar->value(), 10);
        EXPECT_EQ(f.ColorComboBox_FocusedColor->currentText(), QStringLiteral("Sarı"));
        EXPECT_EQ(f.StaticText1->palette().color(QPalette::Window),
                  platform::ui::fromWindowsColor(before.BACKGROUNDCOLOR));
        EXPECT_EQ(f.DBEdit_MalGrup1Title->text(), QStringLiteral("Grup 1"));
        f.BitBtn_Kaydet->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(yes.messages().empty());
    EXPECT_EQ(stored(), before);
}

// Any changed input asks before leaving; No keeps the window open with the
// input as it was, Yes leaves.  Leaving unchanged asks nothing.
TEST_F(OptionsTest, LeavingWithChangesAsksFirst)
{
    const std::pair<const char*, std::function<void(TForm_Options&)>> changes[] = {
        {"focus colour", [](TForm_Options& f) { selectFocusColor(f, kRed); }},
        {"background", [](TForm_Options& f) { chooseBackground(f, QColor(0, 0, 255)); }},
        {"barcode", [](TForm_Options& f) { f.CB_BarkodUygula->setChecked(true); }},
        {"discount", [](TForm_Options& f) { f.RxSE_Indirim->setValue(3); }},
        {"interest", [](TForm_Options& f) { f.RxSE_Vade->setValue(8.1); }},
        {"title", [](TForm_Options& f) { f.DBEdit_FirmaGrupTitle->setText(QStringLiteral("Bölge")); }},
    };
    const data::AppOptionsRow before = stored();
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        MessageResponder no(MsgButton::No);
        runOptions([&](TForm_Options& f) {
            change(f);
            const data::AppOptionsRow typed = f.collect();
            f.BitBtn_Vazgec->click();
            EXPECT_TRUE(f.isVisible());
            press(f, Qt::Key_Escape);
            f.close();   // the close box
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.collect(), typed);
            EXPECT_EQ(testsupport::texts(no), QStringList(3, TForm_Options::kUnsavedQuestion));
            EXPECT_EQ(no.messages()[0].kind, platform::ui::MsgKind::Confirmation);
            EXPECT_EQ(no.messages()[0].buttons, MsgButton::Yes | MsgButton::No);

            MessageResponder yes(MsgButton::Yes);
            f.BitBtn_Vazgec->click();
            EXPECT_FALSE(f.isVisible());
            EXPECT_EQ(yes.messages().size(), 1u);
        });
    }
    MessageResponder any;
    runOptions([](TForm_Options& f) { press(f, Qt::Key_Escape); });
    EXPECT_TRUE(any.messages().empty());
    EXPECT_EQ(stored(), before);
}

// A write the database refuses is shown; the window stays open with the
// user's input, and a later save stores it.
TEST_F(OptionsTest, RefusedWriteKeepsTheWindowAndTheInput)
{
    Transaction other(db.connection());
    Query(other, "UPDATE ZELPAPPOPTIONS SET KDV = KDV").execute();   // holds the row
    MessageResponder responder;
    const int result = runOptions([&](TForm_Options& f) {
        f.RxSE_Kdv->setValue(20);
        f.DBEdit_MalGrup1Title->setText(QStringLiteral("Tür"));
        press(f, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].kind, platform::ui::MsgKind::Error);
        EXPECT_EQ(f.RxSE_Kdv->value(), 20);
        EXPECT_EQ(f.DBEdit_MalGrup1Title->text(), QStringLiteral("Tür"));

        other.rollback();
        press(f, Qt::Key_F2);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(responder.messages().size(), 1u);
    EXPECT_DOUBLE_EQ(stored().KDV, 20);
    EXPECT_EQ(stored().MALGRUP1TITLE, QStringLiteral("Tür"));
}

// "Program Ayarları": the settings window for both main users, the
// password dialog for everyone else.
TEST_F(OptionsTest, MainUsersGetTheSettingsWindowOthersThePasswordDialog)
{
    setWindowFactory(OpenerId::ShowKullaniciSifre, &makeKullaniciSifre);
    for (const QString& user : {data::kMainUserEvorn, data::kMainUserGorven}) {
        SCOPED_TRACE(user.toStdString());
        data::CurrentUser = user;
        MessageResponder responder;
        form->setWindowTitle(QStringLiteral("e-vorn - P"));
        runOptions([](TForm_Options& f) { f.BitBtn_Vazgec->click(); });
        EXPECT_EQ(form->windowTitle(), QStringLiteral("e-vorn - P"));
        EXPECT_TRUE(responder.messages().empty());
    }

    data::CurrentUser = QStringLiteral("AHMET");
    MessageResponder responder;   // "no row" of the password dialog
    ModalWatchdog watchdog;
    QString opened;
    onNextModal([&](QWidget* modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    form->Action_Options->trigger();
    EXPECT_EQ(opened, QStringLiteral("shell::TForm_KullaniciSifre"));
    EXPECT_EQ(data::CurrentUser, QStringLiteral("AHMET"));
}

TEST_F(OptionsTest, OnlyEvornChangesTheProgramSettings)
{
    // "* GORVEN *" opens on the users page and cannot move to "Genel"; his
    // "&Kaydet" writes no setting.
    data::CurrentUser = data::kMainUserGorven;
    const data::AppOptionsRow before = stored();
    MessageResponder responder;
    const int result = runOptions([](TForm_Options& f) {
        EXPECT_EQ(f.PageControl_Options->currentIndex(), 1);
        f.PageControl_Options->setCurrentIndex(0);
        EXPECT_EQ(f.PageControl_Options->currentIndex(), 1);
        f.RxSE_Kdv->setValue(f.RxSE_Kdv->value() + 1);
        press(f, Qt::Key_F2);
    });
    EXPECT_NE(result, QDialog::Accepted);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TForm_Options::kMainUserOnly);
    EXPECT_EQ(responder.messages()[0].helpContext, TForm_Options::kHelpMainUserOnly);
    EXPECT_EQ(responder.messages()[0].buttons, MsgButton::Abort | MsgButton::Help);
    EXPECT_TRUE(stored() == before);

    // "* e-vorn *" moves freely.
    data::CurrentUser = data::kMainUserEvorn;
    MessageResponder none;
    runOptions([](TForm_Options& f) {
        f.PageControl_Options->setCurrentIndex(1);
        f.PageControl_Options->setCurrentIndex(0);
        EXPECT_EQ(f.PageControl_Options->currentIndex(), 0);
        f.BitBtn_Vazgec->click();
    });
    EXPECT_TRUE(none.messages().empty());
}
