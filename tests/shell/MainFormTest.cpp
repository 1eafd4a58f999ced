// The main window: its menu, tool bar and shortcuts, the login at first show
// and at a user change, the items that follow the user and the settings row,
// the first activation, and closing.
#include "ModalSteps.h"
#include "TestSupport.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "shell/Unit_Background.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace shell;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

const QString kNotReady = QStringLiteral("Henüz Tamamlanmadı...!");

// Who logs in next; cancel: the login window is left with Vazgeç.
struct Login {
    // The name that becomes CurrentUser when the login succeeds.
    QString user;
    // The rights granted by this login; a flag not listed ends up off.
    QStringList flags;
    // When true the runner reports failure and touches neither the user nor the rights.
    bool cancel = false;
};

class MainFormTest : public ::testing::Test {
protected:
    // The settings file is written and closed before the data module starts, because that is where
    // it finds the database. CurrentUser is a global and is set here so that no test inherits the
    // user of the one before.
    void SetUp() override
    {
        QFile ini(working.file("ZELP.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // No backup window at the exits these tests take.
        ini.write("[Database]\r\nName=" + db.path().toUtf8() + "\r\nYedek=ALMA\r\n");
        ini.close();
        dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
        ASSERT_TRUE(dm->DataModuleCreate());
        data::ZELPData = dm.get();
        data::CurrentUser = data::kMainUserEvorn;
        makeForm();
    }
    // The form goes before the data module it reads from. Other windows still open, such as menus,
    // are only hidden, since the test does not own them.
    void TearDown() override
    {
        form.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        dm.reset();
    }

    // Builds a new form, replacing any earlier one, so that a test can have a first show again.
    // The database and the counter logins carry on.
    void makeForm()
    {
        form = std::make_unique<TMainForm>(data::SettingsFolders{working.path(), program.path()});
        // Reads next at the moment of the call, so a test can change it between two logins of the
        // same form.
        form->setLoginRunner([this](QWidget*) {
            ++logins;
            if (next.cancel)
                return false;
            data::CurrentUser = next.user;
            // Cleared first, so that no right of the previous user survives the change.
            dm->Options.clear();
            for (const QString& flag : next.flags)
                dm->Options.setFlag(flag, true);
            return true;
        });
    }

    static QStringList allFlags() { return data::TOptions::flagNames(); }

    // An item's caption without the key shown beside it.
    static QString caption(const QAction* a) { return a->text().section(u'\t', 0, 0); }

    // The visible captions of a menu's items, separators left out.
    static QStringList captions(const QMenu* menu)
    {
        QStringList texts;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                texts << caption(a);
        return texts;
    }
    // Needs the exact title with its "&"; any other text gives null.
    QMenu* topMenu(const QString& title) const
    {
        for (QAction* a : form->menuTitles())
            if (a->text() == title)
                return a->menu();
        return nullptr;
    }

    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<data::TZELPData> dm;
    std::unique_ptr<TMainForm> form;
    // Unless a test says otherwise, the main user logs in with each flag set.
    Login next{data::kMainUserEvorn, allFlags()};
    // Counts the calls of the login runner, the cancelled ones included.
    int logins = 0;
};

}  // namespace

TEST_F(MainFormTest, MenuToolBarAndDropDownAsDesigned)
{
    QStringList titles;
    for (const QAction* a : form->menuTitles())
        titles << a->text();
    // Titles are compared with their "&" and in order, so a moved menu or a changed access key
    // fails here.
    EXPECT_EQ(titles, (QStringList{"&1 Bilgi Girişleri", "&2 Satış Tahsilat", "&3 Fatura İşlemleri", "&4 Çek / Senet",
                                   "&5 Genel İşlemler", "&6 Listeler", "&7 Raporlar", "&8 Analizler", "A&yarlar",
                                   "Yardım", "Özel", "&0 Çıkış"}));
    EXPECT_EQ(captions(topMenu("&1 Bilgi Girişleri")),
              (QStringList{"&1 Müşteri Tanıtımı", "&2 Komisyoncu Tanıtımı", "&3 Mal Tanıtımı", "&4 Firma Tanıtımı",
                           "&5 Cari Tanıtımı", "&6 Banka Tanıtımı", "&7 Depo Tanıtımı", "Ş&ehirler - Sil",
                           "İ&lçe Sil"}));
    EXPECT_EQ(captions(topMenu("&2 Satış Tahsilat")),
              (QStringList{"&1 Satış", "&2 Tahsilat", "&3 Yeniden Değerlendirme", "&4 İade", "&5 Peşin Satış",
                           "&6 Komisyoncudan Tahsilat", "&8 Kasa İşlemleri", "&9 Cari İşlemler",
                           "&A Depo Hareketleri"}));
    EXPECT_EQ(captions(topMenu("A&yarlar")),
              (QStringList{"&1 Program Ayarları", "Yazici", "Bayi Tanımı", "Müşteri Grupları", "EkHesap Grupları",
                           "Mal Grupları", "CariGrupları", "&Firma Grup Düzenle", "&Komisyoncu Grup Düzenle",
                           "&2 İşlem Sayıları", "Grid Sıfırla"}));
    EXPECT_EQ(captions(topMenu("Yardım")), (QStringList{"Yardım", "Hakkında (V.m.4.2)"}));
    EXPECT_EQ(captions(topMenu("&0 Çıkış")), (QStringList{"Kullanıcı Değiştir", "Çıkış"}));
    // Hidden: the cheque carry-over, the all-warehouses stock list, AKTAR;
    // the plant-protection lists whose windows are there are shown.
    const auto visible = [&](const QString& text, QMenu* menu) {
        for (const QAction* a : menu->findChildren<QAction*>())
            if (caption(a) == text)
                return std::optional<bool>(a->isVisible());
        return std::optional<bool>();
    };
    EXPECT_EQ(visible("&4 Müşteri Çek Devir", topMenu("&5 Genel İşlemler")), false);
    EXPECT_EQ(visible("&4 Depolar Stok Listesi", topMenu("&6 Listeler")), false);
    EXPECT_EQ(visible("AKTAR", topMenu("A&yarlar")), false);
    EXPECT_EQ(visible("&2 İlaç Satış Kayıt Kartı", topMenu("&6 Listeler")), true);
    EXPECT_EQ(visible("&5 Mal Aktif Madde Listesi", topMenu("&6 Listeler")), true);

    // One row per action: its object name, its key and its bare caption.
    struct Shortcut {
        const char* action;
        QKeySequence keys;
        const char* caption;
    };
    const Shortcut shortcuts[] = {
        {"Action_Options", QKeySequence(Qt::CTRL | Qt::Key_O), "Program Ayarları"},
        {"Action_MusteriNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_M), "Müşteri Tanıtımı"},
        {"Action_KomisyoncuNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_K), "Komisyoncu Tanıtımı"},
        {"Action_FirmaNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_F), "Firma Tanıtımı"},
        {"Action_MalNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_A), "Mal Tanıtımı"},
        {"Action_CariNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_C), "Cari Tanıtımı"},
        {"Action_BankaNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_B), "Banka Tanıtımı"},
        {"Action_DepoNIOEOD", QKeySequence(Qt::CTRL | Qt::Key_D), "Depo Tanıtımı"},
        {"Action_Satis", QKeySequence(Qt::CTRL | Qt::Key_F7), "Satış"},
        {"Action_Tahsilat", QKeySequence(Qt::CTRL | Qt::Key_F8), "Tahsilat"},
        {"Action_YenidenDegerlendirme", QKeySequence(Qt::CTRL | Qt::Key_F9), "Yeniden Değerlendirme"},
        {"Action_Iade", QKeySequence(Qt::CTRL | Qt::Key_F10), "İade"},
        {"Action_PesinSatis", QKeySequence(Qt::CTRL | Qt::Key_P), "Peşin Satış"},
        {"Action_KomisyoncudanTahsilat", QKeySequence(Qt::CTRL | Qt::Key_T), "Komisyoncudan Tahsilat"},
        {"Action_FaturaliSatis", QKeySequence(Qt::CTRL | Qt::Key_U), "Faturalı Satış"},
        {"Action_Kullanici", QKeySequence(Qt::CTRL | Qt::Key_F12), "Kullanıcı Değiştir"},
    };
    // Actions are found by object name, so renaming one in the form breaks this table.
    for (const Shortcut& s : shortcuts) {
        SCOPED_TRACE(s.action);
        const auto* action = form->findChild<QAction*>(QString::fromLatin1(s.action));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), s.keys);
        EXPECT_EQ(action->text(), QString::fromUtf8(s.caption));
    }

    QStringList hints;
    // Only the direct children of the tool bar are taken, and buttons without a hint are passed
    // over; the rest must come in this order.
    for (const QToolButton* b : form->ToolBar1->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!b->toolTip().isEmpty())
            hints << b->toolTip();
    EXPECT_EQ(hints, (QStringList{"Müşteri Tanıtım", "Ürün Tanıtım", "Peşin Satış", "Satış İşlemi", "Müşteri Tahsilat",
                                  "İade işlemi", "Yeniden Değerlendirme", "Kasa İşlemleri", "Alış Fatura"}));
    EXPECT_EQ(form->IlceTarimButton->text(), QStringLiteral("İlçe Tarım Listesi"));
    EXPECT_EQ(captions(form->PopupMenu1),
              (QStringList{"İlçe Tarım Listesi 1", "İlçe Tarım Listesi 2", "Reçte Listesi", "Net Stok Listesi"}));
    // The version also stands in the help menu, but spelled differently: "V.m.4.2" there and with
    // blanks here.
    EXPECT_EQ(TMainForm::VersionText, QStringLiteral("V . m . 4 . 2"));
}

// Every title of the main menu is in sight: those the window's 802 pixels
// cannot hold beside the others wrap into a row below, none behind a "»"
// button; the window holds the rows and the tool bar.
TEST_F(MainFormTest, EveryMenuTitleIsInSight)
{
    form->show();
    QCoreApplication::processEvents();   // the first show logs in
    ASSERT_EQ(logins, 1);
    EXPECT_EQ(form->width(), 802);
    int height = 0;
    int titles = 0;
    for (QMenuBar* row : form->menuRows()) {
        SCOPED_TRACE(row->objectName().toStdString());
        EXPECT_TRUE(row->isVisible());
        EXPECT_FALSE(row->actions().isEmpty());
        for (QAction* title : row->actions()) {
            // Each title must lie wholly inside its own row, so one that is cut off at the edge
            // fails as well.
            EXPECT_TRUE(row->rect().contains(row->actionGeometry(title))) << title->text().toStdString();
            ++titles;
        }
        // The object name is the one Qt gives to the button that collects overflowing titles. It
        // may exist unseen; only a visible one means that titles are hidden.
        const auto* more = row->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_TRUE(!more || !more->isVisible());
        height += row->height();
    }
    // The same number as in the list of titles above, so none was lost or doubled when the rows
    // were split.
    EXPECT_EQ(titles, 12);
    // The rows' heights are summed as they come, so the check holds for one row or several; 54
    // pixels remain for the rest of the window.
    EXPECT_EQ(form->height(), height + 54);
    // Alt and a title's key open its menu whatever row it is in.
    QMenu* cikis = form->menuTitles().constLast()->menu();
    form->activateWindow();
    // Keys reach the menus and shortcuts only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_0, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), cikis);
    // Closes the menu again so that it does not stay open into the next test. The condition is
    // needed because a failed EXPECT lets the test go on without a popup.
    if (QApplication::activePopupWidget())
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

// The tool buttons and a sample of items run their commands; the keys of
// the actions work in the main window (Ctrl+B opens the bank card).
TEST_F(MainFormTest, ButtonsItemsAndKeysRunTheirCommands)
{
    testsupport::ModalWatchdog watchdog;
    form->show();
    QCoreApplication::processEvents();   // the first show logs in
    ASSERT_EQ(logins, 1);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Created after the login, so it collects just what the commands below say.
    MessageResponder responder;
    for (QToolButton* b : form->ToolBar1->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!b->toolTip().isEmpty())
            b->click();
    // One message for each of the nine buttons with a hint; fewer would mean a button without a
    // command.
    EXPECT_EQ(responder.messages().size(), 9u);
    for (const Message& m : responder.messages())
        EXPECT_EQ(m.text, kNotReady);

    // Ctrl+B and Ctrl+M open their cards (not installed here).
    responder.clear();
    QTest::keyClick(form.get(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(responder.messages().size(), 2u);
    for (const Message& m : responder.messages())
        EXPECT_EQ(m.text, kNotReady);

    // Ctrl+U is the only way to the invoiced sale; it tests SATISF_GIR.
    dm->Options.setFlag(QStringLiteral("SATISF_GIR"), false);
    responder.clear();
    QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier);
    // A single message: the refusal stands alone and is not followed by the "not ready" one, so
    // the command stopped at the right.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("Satış Faturası Girme Hakkınız Verilmemiştir."));

    // A menu item runs its action; the "Reçte Listesi" of the drop-down too.
    responder.clear();
    for (QAction* item : form->PopupMenu1->actions())
        if (item->text() == QStringLiteral("Reçte Listesi"))
            item->trigger();
    for (QAction* item : topMenu("&1 Bilgi Girişleri")->actions())
        if (caption(item) == QStringLiteral("&7 Depo Tanıtımı") || caption(item) == QStringLiteral("&6 Banka Tanıtımı"))
            item->trigger();
    // One from the drop-down and two from the first menu, "&7 Depo Tanıtımı" and "&6 Banka
    // Tanıtımı".
    EXPECT_EQ(responder.messages().size(), 3u);

    // Actions without handler do nothing.
    responder.clear();
    // These actions exist and can be triggered, yet must stay silent, without even the "not ready"
    // message.
    for (const char* name : {"Action_Depolar_Stok_Listesi", "Action_STCariGenelGiderKaydi",
                             "Action_IrsaliyeliSatis", "Action_AlisIrsaliyedenFatura", "Action_AlisIrsaliyesi"})
        form->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    EXPECT_TRUE(responder.messages().empty());
}

// A key chooses one item: within a menu no two items shown share their
// accelerator, but for the two pairs whose captions the system gives so.
TEST_F(MainFormTest, AcceleratorsWithinAMenuAreFree)
{
    // Each entry is the two full captions joined by "|" in menu order; the same pair the other way
    // round would not be accepted.
    const QSet<QString> givenPairs = {
        QStringLiteral("&1 Mal Devir İşlemleri|&1 Mal Sipariş Devir"),
        QStringLiteral("&2 İlaç Satış Kayıt Kartı|&2 Mal Şarjlı Alış-Satış Listesi"),
    };
    int menus = 0;
    // Calls itself for each submenu, which is why it is a std::function and not a plain lambda.
    // Accelerators have to be unique only within one menu, so each call starts with its own table
    // of owners.
    std::function<void(const QList<QAction*>&)> check = [&](const QList<QAction*>& items) {
        ++menus;
        QHash<QKeySequence, QString> owner;
        for (const QAction* a : items) {
            // Hidden items cannot be chosen by key, so they may share one with a visible item.
            if (a->isSeparator() || !a->isVisible())
                continue;
            // Takes the letter after "&": "&1 Satış" gives Alt+1. A caption without "&" gives an
            // empty sequence and takes no part.
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (!key.isEmpty()) {
                if (owner.contains(key)) {
                    EXPECT_TRUE(givenPairs.contains(owner.value(key) + QLatin1Char('|') + a->text()))
                        << owner.value(key).toStdString() << " and " << a->text().toStdString();
                }
                // Replaces the owner after a clash, so a third item with the same key is compared
                // with the second, not the first.
                owner.insert(key, a->text());
            }
            if (a->menu())
                check(a->menu()->actions());
        }
    };
    check(form->menuTitles());
    // Guards the walk itself: if it stopped at the title bar, it would find no clash and still
    // pass. The bar counts as one of the menus.
    EXPECT_GE(menus, 30);
}

TEST_F(MainFormTest, FirstShowAndUserChangeFollowTheUser)
{
    MessageResponder responder;
    // Ties a menu item to the right that switches it on.
    struct Item {
        QAction* TMainForm::*item;
        const char* flag;
    };
    const Item ayar[] = {
        {&TMainForm::BayiTanm1, "AYAR_BAYI"},         {&TMainForm::MteriGruplar2, "AYAR_MUSTERI"},
        {&TMainForm::EkHesapGruplar2, "AYAR_EKHESAP"}, {&TMainForm::MalGruplar2, "AYAR_MAL"},
        {&TMainForm::CariGruplar2, "AYAR_CARI"},       {&TMainForm::FirmaGruplar1, "AYAR_FIRMA"},
        {&TMainForm::KomisyoncuGrupDzenle1, "AYAR_KOMIS"}, {&TMainForm::lemSaylar2, "AYAR_ISLEM"},
    };
    // Goes through the whole table, so it checks both that granted items are on and that the
    // others are off. A right left over from the user before would show here.
    const auto expectAyar = [&](const QStringList& granted) {
        for (const Item& i : ayar)
            EXPECT_EQ((form.get()->*i.item)->isEnabled(), granted.contains(QString::fromLatin1(i.flag))) << i.flag;
    };

    next = {QStringLiteral("AHMET"), {"AYAR_BAYI", "AYAR_MAL", "AYAR_ISLEM"}};
    form->FormShow();
    // The title tells who is logged in and how: "- M" after the first show, "- P" after a user
    // change.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("e-vorn (İşletme) / ( AHMET ) - M"));
    // An ordinary user gets the password change under the same item and key where the main user
    // gets the program settings.
    EXPECT_EQ(form->ProgramAyarlar1->text(), QStringLiteral("Şifre Değiştir\tCtrl+O"));   // its key beside it
    expectAyar({"AYAR_BAYI", "AYAR_MAL", "AYAR_ISLEM"});

    next = {data::kMainUserEvorn, allFlags()};
    form->Action_Kullanici->trigger();
    // For the main user the title carries no name.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("e-vorn - P"));
    EXPECT_EQ(caption(form->ProgramAyarlar1), QStringLiteral("Program Ayarları"));
    EXPECT_TRUE(form->ProgramAyarlar1->isEnabled());
    expectAyar(allFlags());

    // The way back from the main user to an ordinary one: the caption changes back and just the
    // single granted item stays on.
    next = {QStringLiteral("MEHMET"), {"AYAR_CARI"}};
    form->Action_Kullanici->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("e-vorn / ( MEHMET ) - P"));
    EXPECT_EQ(caption(form->ProgramAyarlar1), QStringLiteral("Şifre Değiştir"));
    expectAyar({"AYAR_CARI"});
    // One login at the first show and one for each of the two user changes.
    EXPECT_EQ(logins, 3);
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(MainFormTest, MainUserAtFirstShow)
{
    for (const QString& user : {data::kMainUserEvorn, data::kMainUserGorven}) {
        // The first-show title needs a form that has not been shown, so each main user gets a new
        // one.
        makeForm();
        // No flags are granted, so the settings caption must come from the name of the user and
        // not from his rights.
        next = {user, {}};
        form->FormShow();
        // The exact text differs from an ordinary user's first show: "işletme" has a small letter
        // here and a capital there, and no name follows.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("e-vorn (işletme) - M"));
        EXPECT_EQ(caption(form->ProgramAyarlar1), QStringLiteral("Program Ayarları"));
    }
}

// A group without a title keeps its editor item off for the whole run.
TEST_F(MainFormTest, GroupEditorsOfUntitledGroupsAreOff)
{
    // An empty text and NULL both count as no title, so one group is set to NULL and two to ''.
    db.exec("UPDATE ZELPAPPOPTIONS SET MUSTERIGRUP2TITLE = '', CARIGRUP2TITLE = NULL, EKHESAPGRUP3TITLE = ''");
    // The form reads the data module's copy of the settings row, which has to be read again after
    // a direct change in the database.
    dm->IBTable_ZELPAppOptions.refresh();
    form->FormShow();
    EXPECT_FALSE(form->MusteriGrup2Dzenle1->isEnabled());
    // The groups left out of the UPDATE stay on, so the form judges each title by itself.
    EXPECT_TRUE(form->MusteriGrup3Dzenle1->isEnabled());
    EXPECT_TRUE(form->EkHesapGrup2Dzenle1->isEnabled());
    EXPECT_FALSE(form->EkHesapGrup3Dzenle1->isEnabled());
    EXPECT_TRUE(form->MalGrup2Dzenle1->isEnabled());
    EXPECT_FALSE(form->CariGrup2Dzenle1->isEnabled());

    // The group has a title now and the copy is fresh, yet the user change below must not switch
    // the item on again.
    db.exec("UPDATE ZELPAPPOPTIONS SET MUSTERIGRUP2TITLE = 'Köy'");
    dm->IBTable_ZELPAppOptions.refresh();
    form->Action_Kullanici->trigger();
    EXPECT_FALSE(form->MusteriGrup2Dzenle1->isEnabled());
}

TEST_F(MainFormTest, ColourOfTheSettingsRowAndTheBackgroundPicture)
{
    // The lowest byte is red, so 255 becomes QColor(255, 0, 0); read in the usual RGB order it
    // would be blue.
    db.exec("UPDATE ZELPAPPOPTIONS SET BACKGROUNDCOLOR = 255");   // $0000FF: red
    dm->IBTable_ZELPAppOptions.refresh();
    auto background = std::make_unique<TForm_Background>();
    Form_Background = background.get();

    // Without ZEMINRES the colour is still applied, but the picture stays hidden.
    next = {QStringLiteral("AHMET"), {}};
    form->FormShow();
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(background->isVisible());

    // A new form for a second first show; the background window is the same one and must now
    // appear.
    makeForm();
    next = {QStringLiteral("AHMET"), {"ZEMINRES"}};
    form->FormShow();
    EXPECT_TRUE(background->isVisible());
}

// A cancelled login, at first show or at a user change, closes the main
// window: the database is closed and the program ends.
TEST_F(MainFormTest, CancelledLoginEndsTheProgram)
{
    // The first pass cancels the login at the first show, the second logs in properly and cancels
    // at the user change.
    for (const bool atUserChange : {false, true}) {
        SCOPED_TRACE(atUserChange ? "user change" : "first show");
        // The first pass closed the database, so the second one needs a new data module, the
        // global pointer to it, and a new form.
        if (atUserChange) {
            dm = std::make_unique<data::TZELPData>(data::SettingsFolders{working.path(), program.path()});
            ASSERT_TRUE(dm->DataModuleCreate());
            data::ZELPData = dm.get();
            makeForm();
            next = {QStringLiteral("AHMET"), {}};
            form->FormShow();
        }
        // Set up after the successful login of the second pass, so that it counts only the end
        // caused by the cancel.
        QSignalSpy ends(form.get(), &TMainForm::programEnds);
        next.cancel = true;
        if (atUserChange)
            form->Action_Kullanici->trigger();
        else
            form->FormShow();
        EXPECT_EQ(ends.count(), 1);
        EXPECT_FALSE(dm->isConnected());
        next.cancel = false;
    }
}

TEST_F(MainFormTest, ExitAsksFirst)
{
    QSignalSpy ends(form.get(), &TMainForm::programEnds);
    {
        // In a block of its own, so that this responder is gone before the one that answers Yes
        // takes over.
        MessageResponder no(MsgButton::No);
        form->RxSpeedButton_CikisClick();
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_EQ(no.messages()[0].text, QStringLiteral("Programdan Çıkmak İstediğinizden Emin misiniz ?"));
        EXPECT_EQ(no.messages()[0].kind, MsgKind::Warning);
        EXPECT_EQ(no.messages()[0].buttons, MsgButton::Yes | MsgButton::No);
    }
    // No leaves everything as it was: the program goes on and the database stays open.
    EXPECT_EQ(ends.count(), 0);
    EXPECT_TRUE(dm->isConnected());
    MessageResponder yes(MsgButton::Yes);
    form->RxSpeedButton_CikisClick();
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(dm->isConnected());
    // Closing by the window's own close box asks nothing and runs once.
    yes.clear();
    // The program has already ended by the Yes above, so closing the window again must neither ask
    // nor send programEnds a second time.
    form->close();
    EXPECT_TRUE(yes.messages().empty());
    EXPECT_EQ(ends.count(), 1);
}

// The daily payments come at the first activation after a login of a user
// with GUNLUK_OD, and only once; their window is still to come, so nothing
// opens yet.
TEST_F(MainFormTest, FirstActivationAfterALoginWithGunlukOd)
{
    auto wait = std::make_unique<TForm_Bekleyiniz>();
    Form_Bekleyiniz = wait.get();
    MessageResponder responder;

    // Without GUNLUK_OD the activation only hides the waiting window. IlkAktivasyon stays true, so
    // the daily payments are still due for a later user.
    next = {QStringLiteral("AHMET"), {}};
    form->FormShow();
    wait->show();
    form->FormActivate();
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(form->IlkAktivasyon);

    // Now a user with the right logs in: the first activation sets IlkAktivasyon to false, and the
    // second finds it false and leaves it so.
    next = {QStringLiteral("AYSE"), {"GUNLUK_OD", "ODEME_DOKUM_GUN", "MESAJ_VER"}};
    form->Action_Kullanici->trigger();
    form->FormActivate();
    EXPECT_FALSE(form->IlkAktivasyon);
    form->FormActivate();
    EXPECT_FALSE(form->IlkAktivasyon);
    EXPECT_TRUE(responder.messages().empty());

    // Chosen just before the end of the year, so that the period has to run over into January.
    const QDate today(2024, 12, 30);
    struct Case {
        const char* gunlukSay;
        QDate last;
    };
    // The last day is today plus the day count: 30 December plus 7 gives 6 January. An empty or
    // non-numeric count adds nothing, and the period is today alone.
    const Case cases[] = {{"1", QDate(2024, 12, 31)}, {"7", QDate(2025, 1, 6)}, {"", today}, {"x", today}};
    for (const Case& c : cases) {
        const auto [first, last] = TMainForm::gunlukOdemelerDonemi(today, QString::fromLatin1(c.gunlukSay));
        EXPECT_EQ(first, today) << c.gunlukSay;
        EXPECT_EQ(last, c.last) << c.gunlukSay;
    }
}

TEST_F(MainFormTest, BackupIsOfferedUnlessYedekSaysAlma)
{
    // Three spellings switch the offer off: all capitals, all small letters, and a capital first
    // letter.
    for (const char* value : {"ALMA", "alma", "Alma"})
        EXPECT_FALSE(TMainForm::backupOffered(QString::fromLatin1(value))) << value;
    // Whatever else stands there offers the backup, including a trailing blank, a shortened word,
    // the mixed spelling "aLMA" and an empty value. So a mistyped setting leads to a question and
    // not to a skipped backup.
    for (const char* value : {"ALMA ", "AL", "OTOMATİK", "aLMA", ""})
        EXPECT_TRUE(TMainForm::backupOffered(QString::fromUtf8(value))) << value;
}
