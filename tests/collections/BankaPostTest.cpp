// Card-terminal receivables: the worked example of a bank with 100.00 and
// 250.00 due on 10 March and 400.00 due on 12 March, through the
// procedures, the engine and both windows; the refusal of a future date;
// the money the bank paid booked into its account with the marking.
#include "MovementBooks.h"

#include "collections/Unit_BANKA_POS_DURUM.h"
#include "collections/Unit_BANKA_POST_TAHSIL.h"
#include "collections/engine/CardReceivables.h"
#include "data/Vocabularies.h"
#include "details/engine/AccountFigures.h"
#include "documents/engine/PaymentRows.h"
#include "lists/engine/DailyReportReads.h"
#include "lists/engine/StatementReads.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace banka_post_test {

using namespace collections;
using platform::ui::MsgButton;

class BankaPostTest : public MovementBooks {
protected:
    void seed() override
    {
        musteri = customer();
        b = bank(QStringLiteral("ZİRAAT"), 10);
        diger = bank(QStringLiteral("HALK"), 10);
        // Sold on 28 February and 2 March: due after the bank's ten days.
        receivable(b.no, QDate(2026, 2, 28), 100);
        receivable(b.no, QDate(2026, 2, 28), 250);
        receivable(b.no, QDate(2026, 3, 2), 400);
        receivable(diger.no, QDate(2026, 2, 27), 75);
        // Already paid by the bank: counted nowhere.
        const int paid = receivable(b.no, QDate(2026, 2, 28), 999);
        // A card receivable has no RECORD_NO to set it by.
        write("UPDATE POST_TAHSILAT SET RECORD_CODE = 2 WHERE POST_TAHSILAT_ID = :P", {{"P", paid}});
    }
    void TearDown() override
    {
        delete durum.data();
        delete tahsil.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        MovementBooks::TearDown();
    }
    // As the cash sale and the desk collection write it.
    int receivable(int bank, const QDate& date, double amount)
    {
        platform::db::UnitOfWork work(db.connection());
        documents::PaymentRow row;
        row.kind = data::code(data::TahsilatTuru::Pos);
        row.musteri = musteri;
        row.fisTarihi = date;
        row.amount = amount;
        row.postBanka = bank;
        EXPECT_TRUE(documents::writePaymentRow(work, row, {QStringLiteral("TEST"), QStringLiteral("MERKEZ")}));
        work.commit();
        return db.scalar("SELECT MAX(POST_TAHSILAT_ID) FROM POST_TAHSILAT").toInt();
    }
    int open(int bank, const QDate& due) { return countOpen(QStringLiteral(" AND BANKA_ID = %1 AND VADE_TARIHI = '%2'")
                                                            .arg(bank).arg(due.toString(Qt::ISODate))); }
    int countOpen(const QString& where = {})
    {
        return count("SELECT COUNT(*) FROM POST_TAHSILAT WHERE RECORD_CODE = 1" + where);
    }
    static QStringList cells(platform::ui::DataGrid* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                row << grid->model()->index(r, c).data().toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    CardBookingContext booking() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), QDate::currentDate()}; }

    int musteri = 0;
    Bank b, diger;
    QPointer<TFORM_BANKA_POST_DURUM> durum;
    QPointer<TFORM_BANKA_POST_TAHSIL> tahsil;
    std::unique_ptr<shell::TMainForm> mainForm;
};

TEST_F(BankaPostTest, ProceduresGroupTheSameReceivablesTheListsShow)
{
    const int recordId = db.scalar(QStringLiteral("SELECT RECORD_ID FROM BANKA WHERE RECORD_NO = %1").arg(b.no)).toInt();
    ASSERT_NE(recordId, b.no);
    const auto dates = readDueDateTotals(reader(), recordId);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0].vade, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(dates[0].toplam, 350);
    EXPECT_EQ(dates[0].adet, 2);
    EXPECT_EQ(dates[1].vade, QDate(2026, 3, 12));
    EXPECT_DOUBLE_EQ(dates[1].toplam, 400);
    // Each date's group is what the list of that date holds.
    for (const DueDateTotal& d : dates)
        EXPECT_EQ(open(b.no, d.vade), d.adet);

    const auto banks = readBankDueTotals(reader(), QDate(2026, 3, 11));
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0].bankaAdi, "HALK");
    EXPECT_EQ(banks[1].bankaAdi, "ZİRAAT");
    EXPECT_EQ(banks[1].bankaId, b.no);
    EXPECT_EQ(banks[1].adet, 2);
    EXPECT_DOUBLE_EQ(banks[1].meblag, 350);
}

TEST_F(BankaPostTest, BookingUpToADateBooksThoseDueAndRefusesTheFuture)
{
    const data::Outcome future = bookCardReceivables(connection(), QDate::currentDate().addDays(1), booking());
    EXPECT_EQ(future.status, data::Outcome::Status::Refused);
    EXPECT_EQ(future.check->text, kIleriTarihPost);
    EXPECT_EQ(countOpen(), 4);

    const data::Outcome booked = bookCardReceivables(connection(), QDate(2026, 3, 11), booking());
    ASSERT_TRUE(booked.written());
    EXPECT_EQ(booked.key, 2);
    EXPECT_DOUBLE_EQ(booked.amount, 425);
    EXPECT_EQ(countOpen(QStringLiteral(" AND BANKA_ID = %1").arg(b.no)), 1);
    EXPECT_EQ(open(b.no, QDate(2026, 3, 12)), 1);
    EXPECT_EQ(countOpen(QStringLiteral(" AND BANKA_ID = %1").arg(diger.no)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM POST_TAHSILAT WHERE RECORD_CODE = 2"), 4);

    // The money is in each bank's current account, on the day it was due:
    // its balance, its statement and its day's figures show it.
    EXPECT_DOUBLE_EQ(balance(b.cari), 350);
    EXPECT_DOUBLE_EQ(balance(diger.cari), 75);
    const auto lines = lists::readStatementLines(reader(), b.cari, {}, {}, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].TARIH, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(lines[0].BORC, 350);
    EXPECT_DOUBLE_EQ(lines[0].ALACAK, 0);
    EXPECT_EQ(lines[0].REC_COD, int(data::CariIslemKind::CardReceivablesPaid));
    EXPECT_EQ(lines[0].ACIKLAMA, kPostTahsilatAciklama);
    const lists::CashDay day = lists::readCashDay(reader(), b.cari, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(day.borc, 350);
    EXPECT_DOUBLE_EQ(day.mevcut(), 350);
    EXPECT_DOUBLE_EQ(lists::readCashDay(reader(), diger.cari, QDate(2026, 3, 9)).borc, 75);
    const details::BankaFigures figures = details::readBankaFigures(reader(), b.no);
    EXPECT_EQ(figures.posSayisi, 1);
    EXPECT_DOUBLE_EQ(figures.posTutar, 400);
    EXPECT_DOUBLE_EQ(balance(figures.mevduat), 350);

    // Booked once: a second booking finds nothing more to pay.
    ASSERT_TRUE(bookCardReceivables(connection(), QDate(2026, 3, 11), booking()).written());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 2);
}

// The marking and the money are one write: a receivable of a bank without
// its current account stops both, for every bank.
TEST_F(BankaPostTest, ABankWithoutItsAccountStopsTheWholeBooking)
{
    const Bank hesapsiz = bank(QStringLiteral("HESAPSIZ"), 0, false);
    receivable(hesapsiz.no, QDate(2026, 3, 1), 60);
    const data::Outcome out = bookCardReceivables(connection(), QDate(2026, 3, 11), booking());
    ASSERT_EQ(out.status, data::Outcome::Status::Refused);
    EXPECT_EQ(out.check->text, kPostBankaCarisiYok.arg(hesapsiz.no));
    EXPECT_EQ(countOpen(), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);
}

TEST_F(BankaPostTest, StateWindowListsByDateAndTheReceivablesOfADate)
{
    durum = static_cast<TFORM_BANKA_POST_DURUM*>(makeBankaPostDurum({b.no}));
    durum->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(durum));
    EXPECT_EQ(durum->windowTitle(), "Banka POST Durum");
    EXPECT_EQ(durum->Label_Adi->text(), "ZİRAAT");
    EXPECT_EQ(durum->Label_GunSayisi->text(), "10");
    EXPECT_EQ(durum->Label_CihazNo->text(), "PC-9");
    EXPECT_EQ(cells(durum->RX_LISTE), (QStringList{"10.03.26|2|350,00", "12.03.26|1|400,00"}));
    EXPECT_EQ(durum->Label_Adet->text(), "2");
    EXPECT_EQ(durum->Label_Toplam->text(), "750,00");

    durum->RX_LISTE->setCurrentRow(0);
    QTest::mouseClick(durum->BT_LISTE, Qt::LeftButton);
    ASSERT_TRUE(durum->detailShown());
    EXPECT_EQ(cells(durum->RX_DETAY), (QStringList{"28.02.26|Ali Çiftçi|10.03.26|100,00",
                                                   "28.02.26|Ali Çiftçi|10.03.26|250,00"}));
    EXPECT_EQ(durum->Label_Adet->text(), "2");
    EXPECT_EQ(durum->Label_Toplam->text(), "350,00");
    QTest::mouseClick(durum->BT_LISTE, Qt::LeftButton);
    EXPECT_FALSE(durum->detailShown());
    EXPECT_EQ(durum->Label_Toplam->text(), "750,00");
}

TEST_F(BankaPostTest, BulkWindowBooksUpToTheDateOnceAsked)
{
    mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = mainForm.get();
    shell::setWindowFactory(shell::OpenerId::ShowBankaPostTahsil, &makeBankaPostTahsil);
    mainForm->ShowBankaPostTahsil();
    tahsil = qobject_cast<TFORM_BANKA_POST_TAHSIL*>(QApplication::activeWindow());
    if (!tahsil)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TFORM_BANKA_POST_TAHSIL*>(top))
                tahsil = t;
    ASSERT_FALSE(tahsil.isNull());
    tahsil->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tahsil));
    mainForm->ShowBankaPostTahsil();   // a second time: still one window
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        windows += qobject_cast<TFORM_BANKA_POST_TAHSIL*>(top) && top->isVisible() ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(tahsil->DateEdit1->date(), QDate::currentDate());
    EXPECT_TRUE(tahsil->BT_LISTE->isVisible());
    EXPECT_FALSE(tahsil->BT_OK->isVisible());

    tahsil->RX_LISTE->setFocus();
    tahsil->DateEdit1->setFocus();
    QTest::keyClicks(tahsil->DateEdit1, "11032026");
    EXPECT_EQ(tahsil->DateEdit1->date(), QDate(2026, 3, 11));
    EXPECT_EQ(cells(tahsil->RX_LISTE), (QStringList{"HALK|1|75,00", "ZİRAAT|2|350,00"}));
    tahsil->RX_LISTE->setCurrentRow(1);
    QTest::mouseClick(tahsil->BT_LISTE, Qt::LeftButton);
    ASSERT_TRUE(tahsil->detailShown());
    EXPECT_EQ(tahsil->RX_DETAY->model()->rowCount(), 2);
    EXPECT_TRUE(tahsil->BT_OK->isVisible());
    QTest::mouseClick(tahsil->BT_OK, Qt::LeftButton);
    EXPECT_FALSE(tahsil->detailShown());

    {
        platform::ui::MessageResponder no(MsgButton::No);
        QTest::mouseClick(tahsil->Kayit, Qt::LeftButton);
        EXPECT_EQ(testsupport::texts(no), QStringList{kPostTahsilatSorusu});
        EXPECT_EQ(countOpen(), 4);
    }
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(tahsil->Kayit, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes), (QStringList{kPostTahsilatSorusu, kPostTahsilatTamam}));
    EXPECT_EQ(countOpen(), 1);
    EXPECT_EQ(open(b.no, QDate(2026, 3, 12)), 1);
    EXPECT_DOUBLE_EQ(balance(b.cari), 350);
    EXPECT_DOUBLE_EQ(balance(diger.cari), 75);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE USERADI = '" + data::CurrentUser + "'"), 2);
    EXPECT_EQ(tahsil->DateEdit1->date(), QDate::currentDate());   // listed again from today

    // Tomorrow: refused before anything is asked.
    yes.clear();
    tahsil->RX_LISTE->setFocus();
    tahsil->DateEdit1->setFocus();
    QTest::keyClicks(tahsil->DateEdit1, QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy")));
    QTest::mouseClick(tahsil->Kayit, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kIleriTarihPost});
    EXPECT_EQ(countOpen(), 1);
}

}  // namespace banka_post_test
