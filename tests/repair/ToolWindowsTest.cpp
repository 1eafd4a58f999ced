/*
 * Drives the windows of the repair tool as a user would and checks the message boxes, lists and
 * labels along with rows in the database. A ToolRun is made first, the test then prepares its
 * database, and only after that calls start, which makes the tool's data and main window. Message
 * boxes are answered and kept by a MessageResponder, which has to exist before they come up. The
 * clicks for a modal window are likewise registered before it is opened.
 */
#include "Books.h"

#include "ModalSteps.h"
#include "platform/db/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Messages.h"
#include "programs/ZELP_TOOL/forms/Unit_Main.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

// ZELP_TOOL started in a working folder whose ZELP.INI names the database.
struct ToolRun {
    // The members are destroyed in reverse order: the window goes first, then the data it was
    // started with, then the folder and the database.
    TestDatabase db;
    testsupport::TempDir folder;
    std::unique_ptr<tool::TZELPData> data;
    std::unique_ptr<tool::TMainForm> main;

    ToolRun()
    {
        // Written in the constructor so that the file is there when start makes the data; it names
        // this run's own database.
        testsupport::writeFile(folder.file(QStringLiteral("ZELP.INI")),
                               QStringLiteral("[Database]\r\nName=%1\r\nUserName=Z_E_L_P_\r\n").arg(db.path()).toUtf8());
    }
    bool start()
    {
        data = std::make_unique<tool::TZELPData>(data::SettingsFolders{folder.path(), folder.path()});
        return tool::startTool(*data, main);
    }
};

TEST(ZelpTool, EndsWhenTheDefaultDatabaseIsMissing)
{
    // Left without a ZELP.INI, so no database is named and the default one is looked for.
    testsupport::TempDir folder;
    tool::TZELPData data(data::SettingsFolders{folder.path(), folder.path()});
    std::unique_ptr<tool::TMainForm> main;
    MessageResponder responder(MsgButton::Abort);
    EXPECT_FALSE(tool::startTool(data, main));
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text,
              QStringLiteral("Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz."));
    EXPECT_EQ(responder.messages()[0].buttons, unsigned(MsgButton::Abort));
    // The window is handed over through the reference and stays empty when the start fails, so the
    // result must be looked at before the window is used.
    EXPECT_FALSE(main);
}

// A programs' backup copied by hand over the books (a read-only database):
// ZELP_TOOL says so as it starts, with the way on, and goes on.
TEST(ZelpTool, ReadOnlyBooksAreToldAtTheStart)
{
    ToolRun run;
    platform::db::Services(run.db.path(), QStringLiteral("SYSDBA"), QString()).setReadOnly(true);
    MessageResponder responder(MsgButton::Ok);
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.main->isVisible());
    ASSERT_EQ(responder.messages().size(), 1u);
    const Message& told = responder.messages()[0];
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Veritabanı salt okunur açıldı"))) << told.text.toStdString();
    EXPECT_TRUE(told.text.endsWith(QStringLiteral("gfix -mode read_write ") + run.db.path())) << told.text.toStdString();
}

TEST(ZelpTool, CustomerRepairAsksAndHayirDoesNothing)
{
    ToolRun run;
    const int customer = books::customer(run.db, {{"ADI", QStringLiteral("Ali")}, {"SOYADI", QStringLiteral("Veli")}});
    // Takes away the customer's account, so that the repair has exactly one to make.
    run.db.exec(QStringLiteral("DELETE FROM CARI WHERE RECORD_CODE = 5 AND REFERANSRECORDNO = %1").arg(customer));
    ASSERT_TRUE(run.start());
    tool::TMainForm& w = *run.main;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MainForm"));
    EXPECT_TRUE(w.Action_MusteriCari->isVisible());
    EXPECT_FALSE(w.Action_FirmaCari->isVisible());
    // A menu's entry in the menu bar is shown or hidden through its menuAction.
    EXPECT_FALSE(w.Menu_Kontrol->menuAction()->isVisible());
    EXPECT_EQ(w.Form_MusteriCari->windowTitle(), QStringLiteral("Form_MusteriCari"));
    EXPECT_EQ(w.Form_FirmaCari->windowTitle(), QStringLiteral("Firma Cari Kontrol"));

    testsupport::ModalWatchdog watchdog;
    {
        // "Hayır": the question only, nothing made, no success message.
        MessageResponder no(MsgButton::No);
        // Registered before the trigger, because trigger() returns only once the modal window is
        // closed; the second click, on Bt_Cikis, closes it.
        testsupport::onNextModal([&](QWidget*) {
            QTest::mouseClick(w.Form_MusteriCari->Bt_Basla, Qt::LeftButton);
            QTest::mouseClick(w.Form_MusteriCari->Bt_Cikis, Qt::LeftButton);
        });
        w.Action_MusteriCari->trigger();
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_EQ(no.messages()[0].text, tool::TForm_CariKontrol::kQuestion);
        EXPECT_EQ(books::ownedAccounts(run.db, data::CariKind::Customer, customer), 0);
        EXPECT_EQ(w.Form_MusteriCari->ListBox_Carisiz->count(), 0);
    }
    {
        // "Evet": the account is made and listed; "Başla" stays off.
        MessageResponder yes(MsgButton::Yes);
        testsupport::onNextModal([&](QWidget*) {
            QTest::mouseClick(w.Form_MusteriCari->Bt_Basla, Qt::LeftButton);
            EXPECT_FALSE(w.Form_MusteriCari->Bt_Basla->isEnabled());
            QTest::mouseClick(w.Form_MusteriCari->Bt_Cikis, Qt::LeftButton);
        });
        w.Action_MusteriCari->trigger();
        // The question comes first, the success message second.
        ASSERT_EQ(yes.messages().size(), 2u);
        EXPECT_EQ(yes.messages()[1].text, tool::TForm_CariKontrol::kDone);
        EXPECT_EQ(books::ownedAccounts(run.db, data::CariKind::Customer, customer), 1);
        ASSERT_EQ(w.Form_MusteriCari->ListBox_Carisiz->count(), 1);
        // arg pads on the left, the number to 5 places and the name to 30, so the 8 characters of
        // Ali Veli follow 22 spaces.
        EXPECT_EQ(w.Form_MusteriCari->ListBox_Carisiz->item(0)->text(),
                  QStringLiteral("%1, %2").arg(customer, 5).arg(QStringLiteral("Ali Veli"), 30));
        // Opened again, it may run once more.
        EXPECT_TRUE(w.Form_MusteriCari->Bt_Basla->isEnabled());
    }
}

TEST(ZelpTool, AuditWindowsListFindingsAndCounts)
{
    ToolRun run;
    const int invoice = books::filledRow(run.db, QStringLiteral("ALISFATURA"), {{QStringLiteral("TOPLAM"), 10.0}, {QStringLiteral("KDV"), 1.8},
                                         {QStringLiteral("ISKONTO"), 0.0}, {QStringLiteral("GENELTOPLAM"), 11.8}});
    // 0 × 10 is not the stored total 10, which gives the line's finding. No movement is added,
    // which gives the invoice's. The invoice's own figures agree: 10 + 1.8 = 11.8.
    books::filledRow(run.db, QStringLiteral("ALISKALEM"), {{QStringLiteral("ALISFATURARECORDNO"), invoice}, {QStringLiteral("ADET"), 0.0},
                     {QStringLiteral("FIYAT"), 10.0}, {QStringLiteral("TOPLAM"), 10.0},
                     {QStringLiteral("NETFIYAT"), 10.0}, {QStringLiteral("KDVORANI"), 18.0}});
    ASSERT_TRUE(run.start());
    tool::TMainForm& w = *run.main;

    // Lives through both windows: the audit must leave it empty, so the boxes read at the end are
    // those of the single check.
    MessageResponder ok(MsgButton::Ok);
    w.Action_AlisFatura->trigger();
    tool::TForm_AlisFaturaKontrol* audit = w.Form_AlisFaturaKontrol;
    EXPECT_EQ(audit->windowTitle(), QStringLiteral("Alis Fatura Kontrol"));
    QTest::mouseClick(audit->Bt_Basla, Qt::LeftButton);
    EXPECT_TRUE(ok.messages().empty());
    QStringList lines;
    for (int i = 0; i < audit->ListBox_Ariza->count(); ++i)
        lines << audit->ListBox_Ariza->item(i)->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("Fatura : %1  Kalem : ").arg(invoice, 5)
                               + QStringLiteral("%1 Toplamla Fiyatlar Tutmuyor...").arg(
                                     run.db.scalar(QStringLiteral("SELECT MAX(RECORD_NO) FROM ALISKALEM")).toInt(), 5)))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("%1 Faturaya Ait Cari Kayıtına Ratlanmadı ...").arg(invoice)));
    // The labels count invoices and not findings: at least two findings, yet one faulty invoice,
    // none sound, one checked.
    EXPECT_EQ(audit->ST_Ariza->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(audit->ST_Saglam->text().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(audit->ST_Kontrol->text().trimmed(), QStringLiteral("1"));

    // The single check: a click on the invoice's row.
    w.Action_AlisManuel->trigger();
    tool::TForm_AlisManuelKontrol* manual = w.Form_AlisManuelKontrol;
    EXPECT_EQ(manual->windowTitle(), QStringLiteral("Alis Fatura El ile Kontrol"));
    // The row's place is asked for and clicked below, so the window must be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));
    const QModelIndex cell = manual->Grid_Fatura->model()->index(0, 0);
    // visualRect is in the viewport's coordinates, so the click is sent to the viewport and not to
    // the grid itself.
    QTest::mouseClick(manual->Grid_Fatura->viewport(), Qt::LeftButton, {},
                      manual->Grid_Fatura->visualRect(cell).center());
    QStringList boxes;
    for (const Message& m : ok.messages())
        boxes << m.text;
    EXPECT_TRUE(boxes.size() >= 2) << boxes.join(u'\n').toStdString();
    // filter matches a part of the text, so the finding is counted whatever stands before it in
    // the box.
    EXPECT_TRUE(boxes.filter(QStringLiteral(" Kalemde Toplam Tutmuyor ")).size() == 1) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.filter(QStringLiteral(" Kalemde NetFiyat Hesaplama Hatası Tutmuyor ")).size() == 1);
    // This is not the line's quantity, which is 0; the total below is expected without decimals.
    EXPECT_EQ(manual->ST_Adet->text(), QStringLiteral("1"));
    EXPECT_EQ(manual->ST_Toplam->text(), QStringLiteral("10"));
}

}  // namespace
