/*
 * Drives the windows of E_VORN_DUZELT with keys and mouse clicks, as a user would, and checks the
 * messages shown and the data stored. A settings file in a temporary folder leads the data module
 * to the test database, and every window is built on that module. A MessageResponder is set up
 * before the steps that may raise a message; it answers and records each one, and clear() starts
 * the count again. Windows that receive input are first shown and waited for, since much of their
 * work hangs on focus: rows and fields are written when they are left.
 */
#include "OldSaleLine.h"

#include "platform/db/Services.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Messages.h"
#include "programs/E_VORN_DUZELT/forms/Unit_EkHesapDuzelt.h"
#include "programs/E_VORN_DUZELT/forms/Unit_EkHesapGrup.h"
#include "programs/E_VORN_DUZELT/forms/Unit_ImalTarih.h"
#include "programs/E_VORN_DUZELT/forms/Unit_KalemDuzelt.h"
#include "programs/E_VORN_DUZELT/forms/Unit_MALDUZELT.h"
#include "programs/E_VORN_DUZELT/forms/Unit_Main.h"
#include "programs/E_VORN_DUZELT/forms/Unit_SATIS_OTO_DUZELT.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using repairtest::oldSale;
using testsupport::TestDatabase;
using testsupport::typeDate;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

// E_VORN_DUZELT's data module over a copy of the template database.
struct DuzeltRun {
    // The rows below are inserted through db, so it has to be declared first. Destruction runs the
    // other way round, so data goes before the folder and the database it works on.
    TestDatabase db;
    testsupport::TempDir folder;
    std::unique_ptr<duzelt::TDataModule2> data;
    int customer = books::customer(db, {{"ADI", QStringLiteral("Ayşe")}, {"SOYADI", QStringLiteral("Çiftçi")}});
    int field = books::subAccount(db, {{"MUSTERIRECORDNO", customer}, {"GRUP1", QStringLiteral("Elma")}, {"GRUP2", QStringLiteral("2025")}, {"GRUP3", QStringLiteral("Ova")}});
    int drug = books::goods(db, {{"ADI", QStringLiteral("İlaç A")}});
    // The windows for manufacture dates and for sale lines leave goods marked NotListed out, so a
    // line of this item serves as the counterexample.
    int unlisted = books::goods(db, {{"ADI", QStringLiteral("Gübre")}, {"LISTE_SEKLI", data::code(data::ListeSekli::NotListed)}});

    DuzeltRun()
    {
        // The file has to exist before the module is created, as the module takes the database
        // path from it. Both settings folders point to the same temporary folder.
        testsupport::writeFile(folder.file(QStringLiteral("ZELP.INI")),
                               QStringLiteral("[Database]\r\nName=%1\r\nUserName=Z_E_L_P_\r\n").arg(db.path()).toUtf8());
        data = std::make_unique<duzelt::TDataModule2>(data::SettingsFolders{folder.path(), folder.path()});
    }
    // A null column reads as an empty string, which is how the tests recognise a date that was not
    // written.
    QString column(int line, const QString& name)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM SATISKALEM WHERE RECORD_NO = %2").arg(name).arg(line)).toString();
    }
};

TEST(EVornDuzelt, MainWindowOpensItsWindows)
{
    DuzeltRun run;
    // The window keeps working on the module it is given, so it is declared after run and
    // destroyed before it.
    duzelt::TForm1 main(*run.data);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("E - VORN düzeltme İşlemleri"));
    MessageResponder ok(MsgButton::Ok);
    // Each trigger returns while its window is still open, so all three are found together
    // afterwards.
    main.Action_ImalTarihi->trigger();
    main.Action_SatisOtoDuzelt->trigger();
    main.Action_EkHesapGrup->trigger();
    QStringList captions;
    for (QObject* child : main.children())
        if (auto* w = qobject_cast<QDialog*>(child))
            captions << w->windowTitle();
    // Sorting makes the check independent of the order of the children. The comparison goes by
    // character code, which puts İ (U+0130) after the plain letters E and S, so İmal Tarihi comes
    // last.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Ek Hesap Grup Düzelt"), QStringLiteral("Satis Kalem Otomatik Düzelt"),
                                     QStringLiteral("İmal Tarihi")}));
    EXPECT_TRUE(ok.messages().empty());
}

// A server the program never reached is told as such (not as a connection
// that broke), and no window opens empty over it.
TEST(EVornDuzelt, AServerNeverReachedIsToldAndNoWindowOpens)
{
    testsupport::TempDir folder;
    // Nothing listens on port 1 of this machine.
    testsupport::writeFile(folder.file(QStringLiteral("ZELP.INI")),
                           "[Database]\r\nName=127.0.0.1/1:/zelp/ZELPDATA.GDB\r\nUserName=Z_E_L_P_\r\n");
    // Building the module and the main window raises no error even though the server cannot be
    // reached; the failure is told when an action first needs the database.
    duzelt::TDataModule2 data(data::SettingsFolders{folder.path(), folder.path()});
    duzelt::TForm1 main(data);
    MessageResponder responder(MsgButton::Ok);
    main.Action_MalDuzelt->trigger();
    ASSERT_EQ(responder.messages().size(), 1u);
    const Message& told = responder.messages()[0];
    EXPECT_EQ(told.text, QStringLiteral("InterBase kurulu değil veya aktif degil.!\r\nProgram satıcınızla irtibata geçiniz."));
    // The detail says that the server could not be reached, while the text is the general notice.
    // The word koptu belongs to a connection that broke and must not appear here.
    EXPECT_TRUE(told.detail.startsWith(QStringLiteral("Veritabanı sunucusuna ulaşılamadı"))) << told.detail.toStdString();
    EXPECT_FALSE(told.text.contains(QStringLiteral("koptu")));
    EXPECT_EQ(main.findChildren<duzelt::TForm_MALDUZELT*>().size(), 0);
}

// A programs' backup copied by hand over the books (a read-only database):
// E_VORN_DUZELT says so once, with the way on, as it first reaches them
// for a window, before anything is typed there; the window opens.
TEST(EVornDuzelt, ReadOnlyBooksAreToldOnceBeforeTheFirstWindow)
{
    TestDatabase db;
    // The database is switched before the module is built, so the module meets it read-only on its
    // first connection.
    platform::db::Services(db.path(), QStringLiteral("SYSDBA"), QString()).setReadOnly(true);
    testsupport::TempDir folder;
    testsupport::writeFile(folder.file(QStringLiteral("ZELP.INI")),
                           QStringLiteral("[Database]\r\nName=%1\r\nUserName=Z_E_L_P_\r\n").arg(db.path()).toUtf8());
    duzelt::TDataModule2 data(data::SettingsFolders{folder.path(), folder.path()});
    duzelt::TForm1 main(data);
    // Stays -1 if no message ever comes. The responder notes how many dialogs are open when it is
    // called, so 0 proves that the note came before the first window.
    int windowsAtTheNote = -1;
    MessageResponder responder([&](const Message&) {
        windowsAtTheNote = int(main.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size());
        return MsgButton::Ok;
    });
    main.Action_ImalTarihi->trigger();
    main.Action_EkHesapGrup->trigger();
    // Two windows were opened but one message is recorded, so the second action did not repeat the
    // note.
    ASSERT_EQ(responder.messages().size(), 1u);
    const Message& told = responder.messages()[0];
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Veritabanı salt okunur açıldı"))) << told.text.toStdString();
    // The note ends with the complete command, including the path of this database, so the user
    // can copy it as it stands.
    EXPECT_TRUE(told.text.endsWith(QStringLiteral("gfix -mode read_write ") + db.path())) << told.text.toStdString();
    EXPECT_EQ(windowsAtTheNote, 0);
    EXPECT_EQ(main.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
}

TEST(EVornDuzelt, ManufactureDatesTypedAndAssigned)
{
    DuzeltRun run;
    const int missing = oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    const int fertiliser = oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.unlisted}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    // Created with new because WA_DeleteOnClose makes Qt delete the window; an object on the stack
    // would be destroyed twice. The QPointer turns null once that has happened.
    auto* w = new duzelt::TForm_ImalTarih(*run.data);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // There are two undated lines, but the one with NotListed goods does not count.
    EXPECT_EQ(w->Label_KayitSayi->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Bt_Atama->isEnabled());

    // The digits are day, month and year: 01022025 is 1 February 2025. The expiry date was not
    // typed; it follows by itself, two years later.
    typeDate(w->DateEdit_Imal, QStringLiteral("01022025"));
    EXPECT_EQ(w->DateEdit_SonKul->value(), QDate(2027, 2, 1));
    MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->Bt_Atama, Qt::LeftButton);
    // The question before the assignment comes first and the notice that it is done second. Yes
    // answers both.
    ASSERT_EQ(yes.messages().size(), 2u);
    EXPECT_EQ(yes.messages()[1].text, QStringLiteral("Atama işlemi Tamamlandı."));
    EXPECT_EQ(run.column(missing, QStringLiteral("IMALTARIHI")), QStringLiteral("2025-02-01"));
    EXPECT_EQ(run.column(missing, QStringLiteral("SONKULLANIMTARIHI")), QStringLiteral("2027-02-01"));
    EXPECT_EQ(run.column(fertiliser, QStringLiteral("IMALTARIHI")), QString());
    // The closed window is deleted through the event queue, so events have to run before the
    // pointer can be expected to be null.
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());

    // Nothing left: the assignment is off.
    duzelt::TForm_ImalTarih again(*run.data);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    // A new window counts afresh. With 0 lines left, both the button and the date field are off.
    EXPECT_EQ(again.Label_KayitSayi->text(), QStringLiteral("0"));
    EXPECT_FALSE(again.Bt_Atama->isEnabled());
    EXPECT_FALSE(again.DateEdit_Imal->isEnabled());
}

TEST(EVornDuzelt, BulkFillListsAndWritesTheTypedBatchAndPest)
{
    DuzeltRun run;
    const int line = oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    duzelt::TFRM_SATIS_OTO_DUZELT w(*run.data);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // With no goods item chosen there is neither a list to write to nor a set of pests to choose
    // from.
    EXPECT_FALSE(w.Bt_Aktar->isEnabled());
    EXPECT_FALSE(w.ComboBox_Zararli->isEnabled());

    // The goods item chosen from the keyboard: the sale dates are emptied.
    w.ComboBox_Ilac->setFocus();
    QTest::keyClick(w.ComboBox_Ilac, Qt::Key_Down);
    // An ASSERT, because every later step relies on this goods item being the chosen one.
    ASSERT_EQ(w.ComboBox_Ilac->currentText(), QStringLiteral("İlaç A"));
    EXPECT_TRUE(w.ComboBox_Zararli->isEnabled());
    // With no date limit the line of 1 March 2025 is listed whatever the current day is.
    EXPECT_TRUE(w.DateEdit_Ilk->isEmpty());

    MessageResponder yes(MsgButton::Yes);
    // A pest the goods item lacks is added after the question.
    w.ComboBox_Zararli->setFocus();
    // The keys go to the line edit inside the combo box, and Return is what completes the entry
    // and raises the question.
    QTest::keyClicks(w.ComboBox_Zararli->lineEdit(), QStringLiteral("Yaprak biti"));
    QTest::keyClick(w.ComboBox_Zararli->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(yes.messages().size(), 1u);
    EXPECT_EQ(yes.messages()[0].text, QStringLiteral("(Yaprak biti) Bu Zararlıyı Tanımlamak İstediğinizden Eminmisiniz."));
    // Checks the pest table itself: answering Yes stored the name for this goods item, once.
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZARARLI WHERE MALRECORDNO = %1 AND ADI = 'Yaprak biti'")
                                .arg(run.drug)).toInt(), 1);

    w.Edit_Sarj->setFocus();
    QTest::keyClicks(w.Edit_Sarj, QStringLiteral("B-9"));
    EXPECT_FALSE(w.Bt_Aktar->isEnabled());  // no list yet
    QTest::mouseClick(w.Bt_Listele, Qt::LeftButton);
    EXPECT_EQ(w.Grid_Satis->model()->rowCount(), 1);
    // The batch was typed earlier, but the button comes on only now that a line is listed.
    ASSERT_TRUE(w.Bt_Aktar->isEnabled());
    QTest::mouseClick(w.Bt_Aktar, Qt::LeftButton);
    // The pest question is still in the list because it was not cleared, so the latest message is
    // taken from the end.
    EXPECT_EQ(yes.messages().back().text, QStringLiteral("Aktarma işlemini onaylıyor musunuz "));
    EXPECT_EQ(run.column(line, QStringLiteral("SARZNUMARASI")), QStringLiteral("B-9"));
    EXPECT_EQ(run.column(line, QStringLiteral("ZARARLI")), QStringLiteral("Yaprak biti"));
    // No manufacture date was given, so the column stays null while batch and pest are written.
    EXPECT_EQ(run.column(line, QStringLiteral("IMALTARIHI")), QString());
}

TEST(EVornDuzelt, GroupRemapThenRebuild)
{
    DuzeltRun run;
    duzelt::TForm_EkHesapGrup w(*run.data);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The window opens on another page; this button leads to the page with index 1, where the
    // groups are chosen.
    QTest::mouseClick(w.Bt_Tamam, Qt::LeftButton);
    ASSERT_EQ(w.Notebook->currentIndex(), 1);

    MessageResponder ok(MsgButton::Ok);
    // Nothing chosen for group 1.
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    // The check stops at the first group without a choice, so there is one message and not three.
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("Grup1 için seçim yapmamışsınız."));
    ok.clear();

    // Target 1 from source 2, target 2 from source 1, target 3 typed.
    w.ComboBox_Kaynak[0]->setFocus();
    // The boxes are indexed from 0 and the groups numbered from 1. Two Downs reach source 2 and
    // one Down reaches source 1, so each box starts before its first source.
    QTest::keyClick(w.ComboBox_Kaynak[0], Qt::Key_Down);
    QTest::keyClick(w.ComboBox_Kaynak[0], Qt::Key_Down);
    w.ComboBox_Kaynak[1]->setFocus();
    QTest::keyClick(w.ComboBox_Kaynak[1], Qt::Key_Down);
    // Ticking the box takes the typed text in place of a source, so the source box of this group
    // is turned off.
    QTest::mouseClick(w.CheckBox_Default[2], Qt::LeftButton);
    EXPECT_FALSE(w.ComboBox_Kaynak[2]->isEnabled());
    QTest::keyClicks(w.Edit_Default[2], QStringLiteral("Merkez"));
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QStringList texts;
    for (const Message& m : ok.messages())
        texts << m.text;
    // Two messages are expected, but only the last is compared. If the count is wrong, the joined
    // texts appear in the failure output.
    ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts[1], QStringLiteral("İŞLEM BAŞARI İLE TAMAMLANDI"));
    // The sub-account held Elma, 2025, Ova: groups 1 and 2 have changed places and group 3 has the
    // typed name. In SQL a null part would make the whole joined value null, so the match also
    // shows that all three are filled.
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT GRUP1 || '|' || GRUP2 || '|' || GRUP3 FROM EKHESAP WHERE RECORD_NO = %1")
                                .arg(run.field)).toString(),
              QStringLiteral("2025|Elma|Merkez"));
    // The group table was rebuilt from the values now in use, and its title moved along with the
    // swapped groups. The window then closes by itself.
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT ADI FROM EKHESAPGRUP3")).toString(), QStringLiteral("Merkez"));
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT EKHESAPGRUP2TITLE FROM ZELPAPPOPTIONS")).toString(), QStringLiteral("SEZON YIL"));
    EXPECT_FALSE(w.isVisible());
}

TEST(EVornDuzelt, CustomerAndSubAccountCannotBeLeftIncomplete)
{
    DuzeltRun run;
    // Ayşe (the fixture's) comes first by name; her sub-accounts lack an area.
    books::set(run.db, "MUSTERI", run.customer, {{"SOYADI", ""}, {"ADRES", QStringLiteral("Köy")}});
    // Area 0 is the value that later keeps this row from being left. The second sub-account gives
    // the grid another row to move to.
    books::set(run.db, "EKHESAP", run.field, {{"DONUM", 0.0}, {"ACIK_ALAN", 1}});
    books::subAccount(run.db, {{"MUSTERIRECORDNO", run.customer}, {"GRUP1", QStringLiteral("Elma")},
                               {"GRUP2", QStringLiteral("2026")}, {"GRUP3", QString()}, {"DONUM", 5.0},
                               {"ACIK_ALAN", 0}});
    // Berk sorts after Ayşe, so one Down in the customer grid leads to him.
    const int other = books::customer(run.db, {{"ADI", QStringLiteral("Berk")}, {"SOYADI", QStringLiteral("Kaya")}});

    duzelt::TForm_EkHesapDuzelt w(*run.data);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.Bt_Tamam, Qt::LeftButton);
    ASSERT_EQ(w.PageControl->currentIndex(), 1);
    EXPECT_EQ(w.Edit_Adi->text(), QStringLiteral("Ayşe"));
    ASSERT_EQ(w.Grid_EkHesap->rowCount(), 2);

    MessageResponder ok(MsgButton::Ok);
    // Leaving the customer without a surname is refused.
    w.Grid_Musteri->setFocus();
    QTest::keyClick(w.Grid_Musteri, Qt::Key_Down);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("Müşteri Soyadını boş geçemezsiniz."));
    // A refused move has to leave both the grid row and the edit fields on the old customer;
    // otherwise the fields would show one customer while the grid marks another.
    EXPECT_EQ(w.Grid_Musteri->currentIndex().row(), 0);
    EXPECT_EQ(w.Edit_Adi->text(), QStringLiteral("Ayşe"));
    ok.clear();

    // With the surname typed, entering the sub-accounts writes the customer.
    w.Edit_Soyadi->setFocus();
    testsupport::typeText(w.Edit_Soyadi, QStringLiteral("Yılmaz"));
    // Moving the focus is enough to write the customer; no button is pressed.
    w.Grid_EkHesap->setFocus();
    EXPECT_TRUE(ok.messages().empty());
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT SOYADI FROM MUSTERI WHERE RECORD_NO = %1").arg(run.customer)).toString(),
              QStringLiteral("Yılmaz"));

    // A changed sub-account with area 0 cannot be left.
    w.Grid_EkHesap->setCurrentCell(0, 0);
    // F2 opens the cell's editor, which then has the focus. The keys therefore go to whatever
    // widget has the focus at that moment, not to the grid.
    QTest::keyClick(w.Grid_EkHesap, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return only ends the editing of the cell. The row is checked when Down tries to leave it.
    QTest::keyClick(w.Grid_EkHesap, Qt::Key_Down);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("Arazi Alanını boş yada sifirgeçemezsiniz."));
    EXPECT_EQ(w.Grid_EkHesap->currentRow(), 0);
    ok.clear();
    // Column 5 is the area. The X typed before the refusal is still in the row, so the next Down
    // writes ORTAK and DONUM together.
    w.Grid_EkHesap->setCurrentCell(0, 5);
    QTest::keyClick(w.Grid_EkHesap, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(w.Grid_EkHesap, Qt::Key_Down);
    EXPECT_TRUE(ok.messages().empty());
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT ORTAK FROM EKHESAP WHERE RECORD_NO = %1").arg(run.field)).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT DONUM FROM EKHESAP WHERE RECORD_NO = %1").arg(run.field)).toDouble(), 12.0);

    // Now the next customer comes.
    w.Grid_Musteri->setFocus();
    QTest::keyClick(w.Grid_Musteri, Qt::Key_Down);
    EXPECT_TRUE(ok.messages().empty());
    EXPECT_EQ(w.Edit_Adi->text(), QStringLiteral("Berk"));
    (void)other;
}

TEST(EVornDuzelt, GoodsGridWritesTheRowLeftAndDeletesOnlyUnusedGoods)
{
    DuzeltRun run;
    // This one sale is what makes the drug undeletable at the end of the test.
    oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.drug}, {"ISLEMTARIHI", QDate(2025, 3, 1)}});
    duzelt::TForm_MALDUZELT w(*run.data);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Finds a row by the name in column 1 and gives -1 if there is none. It is asked again after
    // changes, since row numbers may shift, and -1 later proves that a row is gone.
    auto rowOf = [&](const QString& name) {
        for (int r = 0; r < w.Grid_Mal->rowCount(); ++r)
            if (w.Grid_Mal->item(r, 1)->text() == name)
                return r;
        return -1;
    };
    const int drugRow = rowOf(QStringLiteral("İlaç A"));
    const int fertiliserRow = rowOf(QStringLiteral("Gübre"));
    ASSERT_GE(drugRow, 0);
    ASSERT_GE(fertiliserRow, 0);
    // Column 0 must not be editable by the user.
    EXPECT_EQ(w.Grid_Mal->item(drugRow, 0)->flags() & Qt::ItemIsEditable, 0);

    MessageResponder ok(MsgButton::Ok);
    // Ctrl+A selects the old content so that the new text replaces it. Return ends the cell's
    // editing but stays in the row, so nothing is checked or stored until the row is left.
    auto typeCell = [&](int row, int column, const QString& text) {
        w.Grid_Mal->setFocus();
        w.Grid_Mal->setCurrentCell(row, column);
        QTest::keyClick(w.Grid_Mal, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    // A date that cannot be keeps the row.
    typeCell(drugRow, 7, QStringLiteral("31.02.2024"));
    // A valid rate in the same row as the impossible date. It has to survive the refusal and be
    // stored later, together with the corrected date.
    typeCell(drugRow, 4, QStringLiteral("8"));
    // Leaves the row towards a neighbour: Down from the first row, Up from any other. Pressing Up
    // in row 0 would not leave it and so would not start the check.
    QTest::keyClick(w.Grid_Mal, drugRow == 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("'31.02.2024' geçerli bir tarih değil."));
    EXPECT_EQ(w.Grid_Mal->currentRow(), drugRow);
    ok.clear();
    typeCell(drugRow, 7, QStringLiteral("15.04.2024"));
    QTest::keyClick(w.Grid_Mal, drugRow == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_TRUE(ok.messages().empty());
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT KDVORANI FROM MAL WHERE RECORD_NO = %1").arg(run.drug)).toDouble(), 8.0);
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT RUHSAT_TARIHI FROM MAL WHERE RECORD_NO = %1").arg(run.drug)).toDate(),
              QDate(2024, 4, 15));
    // A rate typed as no number keeps the row; one written with a decimal
    // comma is written as it reads.
    typeCell(drugRow, 4, QStringLiteral("1e3"));
    // A general number parser would read 1e3 as 1000, but here it is refused and the stored rate
    // stays 8.
    QTest::keyClick(w.Grid_Mal, drugRow == 0 ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("'1e3' geçerli bir sayı değil."));
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT KDVORANI FROM MAL WHERE RECORD_NO = %1").arg(run.drug)).toDouble(), 8.0);
    ok.clear();
    typeCell(drugRow, 4, QStringLiteral("8,5"));
    QTest::keyClick(w.Grid_Mal, drugRow == 0 ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_TRUE(ok.messages().empty());
    // The decimal comma is read as such: 8,5 is stored as 8.5.
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT KDVORANI FROM MAL WHERE RECORD_NO = %1").arg(run.drug)).toDouble(), 8.5);

    // Sold goods stay; the unused ones go at once.
    w.Grid_Mal->setCurrentCell(drugRow, 1);
    QTest::mouseClick(w.Bt_Sil, Qt::LeftButton);
    ASSERT_EQ(ok.messages().size(), 1u);
    EXPECT_EQ(ok.messages()[0].text, QStringLiteral("Bu malın stok, satış, alış veya fatura hareketleri bulunduğundan silinemez.!"));
    w.Grid_Mal->setCurrentCell(rowOf(QStringLiteral("Gübre")), 1);
    QTest::mouseClick(w.Bt_Sil, Qt::LeftButton);
    // The refusal above was not cleared, so a count still at 1 means that the unused goods were
    // deleted without any message.
    EXPECT_EQ(ok.messages().size(), 1u);
    // Both keys are asked for and one is left: the drug that was sold.
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL WHERE RECORD_NO IN (%1, %2)").arg(run.drug).arg(run.unlisted)).toInt(), 1);
    EXPECT_EQ(rowOf(QStringLiteral("Gübre")), -1);
    (void)fertiliserRow;
}

TEST(EVornDuzelt, SaleLinesAfter2004AreCorrectedLineByLine)
{
    DuzeltRun run;
    // Falls one day before the range: 31 December 2004 is left out and 1 January 2005 is the first
    // day in. The line of unlisted goods further down is left out too, so 2 of the 4 lines are
    // shown.
    oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.drug}, {"ISLEMTARIHI", QDate(2004, 12, 31)}});
    const int first = oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.drug}, {"ISLEMTARIHI", QDate(2005, 1, 1)}});
    const int second = oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.drug}, {"ISLEMTARIHI", QDate(2005, 2, 1)}});
    oldSale(run.db, {{"MUSTERIRECORDNO", run.customer}, {"EKHESAPRECORDNO", run.field}, {"MALRECORDNO", run.unlisted}, {"ISLEMTARIHI", QDate(2005, 2, 1)}});

    auto* w = new duzelt::TForm_SatisDuzelt(*run.data);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->Bt_Tamam, Qt::LeftButton);
    ASSERT_EQ(w->Grid_Kalem->model()->rowCount(), 2);
    EXPECT_EQ(w->Label_Musteri->text(), QStringLiteral("Adı : Ayşe Çiftçi"));
    EXPECT_EQ(w->Edit_Sarj->text(), QStringLiteral("ESKI"));
    EXPECT_EQ(w->Grid_Fis->model()->rowCount(), 4);  // the fixture puts every line on slip 0
    // No purchase lines were created, so this grid has to be empty.
    EXPECT_EQ(w->Grid_Alis->model()->rowCount(), 0);

    MessageResponder yes(MsgButton::Yes);
    // The first pest of the goods item, after the question.
    w->ComboBox_Zararli->setFocus();
    // The line already has a pest text, so it is selected first and typing replaces it.
    QTest::keyClick(w->ComboBox_Zararli->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->ComboBox_Zararli->lineEdit(), QStringLiteral("Yaprak biti"));
    QTest::keyClick(w->ComboBox_Zararli->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(yes.messages().size(), 1u);
    EXPECT_EQ(yes.messages()[0].text, QStringLiteral("'Yaprak biti' Zararlısını Tanıtmak istiyormusunuz?"));
    EXPECT_EQ(w->List_Zararli->count(), 1);
    w->Edit_Sarj->setFocus();
    QTest::keyClick(w->Edit_Sarj, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->Edit_Sarj, QStringLiteral("S-1"));
    w->Grid_Kalem->setFocus();
    // Leaving the line is what writes it, batch and pest in one go. The current line is then the
    // second one.
    QTest::keyClick(w->Grid_Kalem, Qt::Key_Down);
    EXPECT_EQ(run.column(first, QStringLiteral("SARZNUMARASI")), QStringLiteral("S-1"));
    EXPECT_EQ(run.column(first, QStringLiteral("ZARARLI")), QStringLiteral("Yaprak biti"));

    // Closing keeps the edits of the current line.
    w->Edit_Sarj->setFocus();
    QTest::keyClick(w->Edit_Sarj, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->Edit_Sarj, QStringLiteral("S-2"));
    // The window may be deleted once it is closed, so w is not used after this; the result is read
    // from the database.
    w->close();
    EXPECT_EQ(run.column(second, QStringLiteral("SARZNUMARASI")), QStringLiteral("S-2"));
}

TEST(EVornDuzelt, PurchaseLinesAndTheGoodsRegistration)
{
    DuzeltRun run;
    // The invoice is created first because the purchase line stores its key.
    const int invoice = books::filledRow(run.db, QStringLiteral("ALISFATURA"), {{QStringLiteral("FATURANO"), 4711}});
    const int line = books::filledRow(run.db, QStringLiteral("ALISKALEM"), {{QStringLiteral("ALISFATURARECORDNO"), invoice},
                                      {QStringLiteral("MALRECORDNO"), run.drug},
                                      {QStringLiteral("FATURATARIHI"), QDate(2025, 5, 5)}});
    duzelt::TForm_AlisDuzelt w(*run.data);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Alış Fatura Düzelt"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.Bt_Tamam, Qt::LeftButton);
    ASSERT_EQ(w.Grid_Kalem->model()->rowCount(), 1);
    EXPECT_EQ(w.Edit_IlacAdi->text(), QStringLiteral("İlaç A"));

    MessageResponder yes(MsgButton::Yes);
    // The registration fields start empty, so the text is typed without selecting anything first.
    w.Edit_UreticiFirma->setFocus();
    QTest::keyClicks(w.Edit_UreticiFirma, QStringLiteral("Tarim AS"));
    w.Edit_RuhsatNo->setFocus();
    QTest::keyClicks(w.Edit_RuhsatNo, QStringLiteral("R-55"));
    QTest::mouseClick(w.Bt_Kayit, Qt::LeftButton);
    ASSERT_EQ(yes.messages().size(), 1u);
    EXPECT_EQ(yes.messages()[0].text, QStringLiteral("İlaçda Değişiklikleri kayıt etmek istiyormusunuz?"));
    // The registration is kept in MAL_RUHSAT under the key of the goods item and is saved by its
    // own button, apart from the purchase line.
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT RUHSAT_FIRMASI || '|' || RUHSAT_NUMARASI FROM MAL_RUHSAT "
                                           "WHERE MAL_RECORD_NO = %1").arg(run.drug)).toString(),
              QStringLiteral("Tarim AS|R-55"));

    w.Edit_Sarj->setFocus();
    QTest::keyClick(w.Edit_Sarj, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.Edit_Sarj, QStringLiteral("A-7"));
    // Again day, month and year: 01032025 is 1 March 2025, the date read back below.
    typeDate(w.DateEdit_Imal, QStringLiteral("01032025"));
    // The list has a single line, so there is no other row to move to; the write is called
    // directly and answers whether it succeeded.
    EXPECT_TRUE(w.writeLine());
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT SARZNUMARASI FROM ALISKALEM WHERE RECORD_NO = %1").arg(line)).toString(),
              QStringLiteral("A-7"));
    EXPECT_EQ(run.db.scalar(QStringLiteral("SELECT IMALTARIHI FROM ALISKALEM WHERE RECORD_NO = %1").arg(line)).toDate(),
              QDate(2025, 3, 1));
}

}  // namespace
