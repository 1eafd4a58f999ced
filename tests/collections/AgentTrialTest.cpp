// The collection from a commission agent tried as a new user would, every
// window reached through the main window: the agent found in the picker, a
// cash payment spread by hand over two of his three growers with interest on
// one, the slip printed, the balances moved, and the collection cancelled
// from its distribution window with every balance back.
#include "AgentBooks.h"

#include "ModalSteps.h"
#include "SlipPrintTesting.h"
#include "collections/CollectionsWindows.h"
#include "collections/Unit_KomisyoncudanTahsilat.h"
#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"
#include "collections/Unit_Komisyoncu_Tahsilat_Dagilimi.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "records/RecordsWindows.h"
#include "records/Unit_KomisyoncuAraBul.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace collections;
using platform::ui::MsgButton;

namespace agent_trial {

class AgentTrialTest : public AgentWindows {
protected:
    void SetUp() override
    {
        AgentWindows::SetUp();
        createInterestOptionsDialog(working.path());
        QFile::copy(testsupport::sourceDir() + QStringLiteral("/layouts/KomisyoncudanTahsilatFisi.ZELP"),
                    dm->AppSettings.SlipLayoutPaths.KomisyoncudanTahsilatFisi);
        setAgentSlipPrinter([this](int slip) {
            TForm_KomisyoncudanTahsilatPrintQR form;
            form.setTarget(&pdf);
            form.PrintKomisyoncudanTahsilatFisi(slip, 1);
            printed.push_back(slip);
        });
    }

    static void typeInto(QWidget* box, const QString& text)
    {
        // Back in the window after a dialog, as the user clicks into it.
        box->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
        QTest::mouseClick(box, Qt::LeftButton);
        box->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        QTest::keyClicks(box, text);
    }

    // The sub-account row chosen in the grid and opened with Enter.
    static void openRow(TForm_KomisyoncudanTahsilat* w, int row)
    {
        w->RxDBGrid_EkHesap->setFocus();
        w->RxDBGrid_EkHesap->setCurrentRow(row);
        QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);
    }

    slipprint::KeepingPdf pdf{working.path(), QStringLiteral("komisyoncu")};
    std::vector<int> printed;
};

TEST_F(AgentTrialTest, CashSpreadOverTwoGrowersWithInterestPrintedAndCancelled)
{
    // An agent with three growers' sub-accounts and their open lines.
    const int agent = agentCard(QStringLiteral("Hasan"), 1, 12);
    agentCard(QStringLiteral("Halil"), 1, 13);
    const int e1 = grower(agent), e2 = grower(agent), e3 = grower(agent);
    MalVadeFarki(3);
    const QDate today = QDate::currentDate();
    const int l1 = open(e1, 100, 0, today.addDays(-100), today.addDays(-90));   // overdue: interest
    open(e2, 50);
    open(e2, 20);
    open(e3, 70);
    const double cash0 = cashBalance();
    const double b1 = balance(e1), b2 = balance(e2), b3 = balance(e3);

    platform::ui::MessageResponder answers([](const platform::ui::Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    });
    testsupport::ModalWatchdog watchdog(30000);

    // 1. "Komisyoncudan Tahsilat": the picker; "12" in NO lists the one agent.
    mainForm->open(shell::OpenerId::Action_KomisyoncudanTahsilat);
    auto* picker = topLevel<records::TForm_KomisyoncuAraBul>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("e-vorn   Komisyoncudan Tahsilat ; Komisyoncu AraBul"));
    EXPECT_EQ(picker->StatusBar->text(), QStringLiteral("1 : 2"));
    typeInto(picker->Edit_NO, QStringLiteral("12"));
    EXPECT_EQ(picker->StatusBar->text(), QStringLiteral("1 : 1"));
    QTest::keyClick(picker->Edit_NO, Qt::Key_Return);

    // 2. The agent collection: his three growers.
    auto* w = topLevel<TForm_KomisyoncudanTahsilat>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->store().count(), 3);
    EXPECT_EQ(w->Label_Bakiye->text(), QStringLiteral("Bakiye : 240,00 TL"));
    typeInto(w->DateEdit_FisTarihi, today.toString(QStringLiteral("dd.MM.yyyy")));
    QTest::keyClick(w->DateEdit_FisTarihi, Qt::Key_Return);
    EXPECT_TRUE(w->DBEdit_Evrak->hasFocus());
    typeInto(w->DBEdit_Aciklama, QStringLiteral("Mart hal parasi"));

    // 3. The first grower: interest ticked (OK in the options with dated
    //    sales), the line picked with Space for all it owes.
    openRow(w, rowOf(w->store(), e1));
    ASSERT_EQ(w->PageControl->currentWidget(), w->TabSheet_EkHesap);
    typeInto(w->Edit_TahsilEdilecek, QStringLiteral("500"));
    testsupport::onNextModal([](QWidget* modal) {
        auto* options = qobject_cast<TForm_VadeFarkiSecenekleri*>(modal);
        ASSERT_NE(options, nullptr);
        options->CB_VadeliSatislar->setChecked(true);
        QTest::mouseClick(options->BitBtn_Tamam, Qt::LeftButton);
    });
    QTest::mouseClick(w->CB_VadeFarki, Qt::LeftButton);
    ASSERT_TRUE(w->CB_VadeFarki->isChecked());
    w->RxDBGrid_SatisKalem->setFocus();
    w->RxDBGrid_SatisKalem->setCurrentRow(0);
    QTest::keyClick(w->RxDBGrid_SatisKalem, Qt::Key_Space);
    const double interest = w->store().row(rowOf(w->store(), e1)).HesaplananVadeFarki;
    ASSERT_GT(interest, 0);
    EXPECT_EQ(w->Label_ToplamVadeFarki->text(), platform::text::money(interest) + QStringLiteral(" TL"));
    const QString share1 = QString::number(100 + interest, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    typeInto(w->Edit_TahsilEdilecek, share1);
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    ASSERT_EQ(w->PageControl->currentWidget(), w->TabSheet_Komisyoncu);

    // 4. The second grower: 60 over 50 and 20, the second line in part.
    openRow(w, rowOf(w->store(), e2));
    ASSERT_EQ(w->PageControl->currentWidget(), w->TabSheet_EkHesap);
    ASSERT_EQ(w->currentRow(), rowOf(w->store(), e2));
    typeInto(w->Edit_TahsilEdilecek, QStringLiteral("60"));
    ASSERT_DOUBLE_EQ(w->store().row(rowOf(w->store(), e2)).YeniTahsilat, 60);
    // Leaving with 60 spread over no line is refused.
    answers.clear();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    ASSERT_FALSE(answers.messages().empty());
    EXPECT_EQ(answers.messages().back().text, kDagitimYapilmamis);
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabSheet_EkHesap);
    QTest::mouseClick(w->BitBtn_OtomatikDagit, Qt::LeftButton);
    EXPECT_EQ(w->Label_TahsilattanKalan->text(), QStringLiteral("0,00 TL"));
    w->RxDBGrid_SatisKalem->setFocus();
    QTest::keyClick(w->RxDBGrid_SatisKalem, Qt::Key_Return);
    ASSERT_EQ(w->PageControl->currentWidget(), w->TabSheet_Komisyoncu);

    // 5. The amount: first one short, refused with 1135; then the whole.
    typeInto(w->Edit_Meblag, QStringLiteral("100"));
    answers.clear();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_FALSE(answers.messages().empty());
    EXPECT_EQ(answers.messages().back().text, kAgentDagitilmamis);
    EXPECT_EQ(answers.messages().back().helpContext, 1135);
    const double total = 160 + interest;
    typeInto(w->Edit_Meblag, QString::number(total, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    EXPECT_EQ(w->Label_KalanMiktar->text(), QStringLiteral("0,00"));
    QPointer<TForm_KomisyoncudanTahsilat> window = w;
    answers.clear();
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible());

    // The slip: saved, told, printed with its own shares.
    ASSERT_EQ(printed.size(), 1u);
    const int slip = printed.front();
    EXPECT_EQ(answers.messages().front().text,
              QStringLiteral("Yeni Komisyoncudan Tahsilat Kaydedildi.\r\nYeni Komisyoncudan Tahsilat Fiş NO : %1")
                  .arg(slip));
    ASSERT_EQ(pdf.reports.size(), 1u);
    const QStringList texts = pdf.reports[0].texts(0);
    for (const QString& part : {QStringLiteral("e-vorn Komisyoncudan Tahsilat Fişi"), QStringLiteral("Nakit"),
                                QStringLiteral("Hasan Kabzımal"), QStringLiteral("60,00 YTL"),
                                QStringLiteral("Mart hal parasi")})
        EXPECT_TRUE(texts.contains(part)) << part.toStdString() << "\n" << texts.join('|').toStdString();

    // The balances: each grower less what his share paid off, the cash box
    // up by the whole payment.
    EXPECT_NEAR(balance(e1), b1 - 100, 1e-9);
    EXPECT_NEAR(balance(e2), b2 - 60, 1e-9);
    EXPECT_NEAR(balance(e3), b3, 1e-9);
    EXPECT_NEAR(cashBalance(), cash0 + total, 1e-9);
    EXPECT_NEAR(number(QStringLiteral("SELECT VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l1)), interest,
                1e-9);
    std::printf("[ scenario ] interest %.2f; balances after save: %.2f %.2f %.2f, cash %.2f (before %.2f %.2f %.2f, "
                "cash %.2f)\n", interest, balance(e1), balance(e2), balance(e3), cashBalance(), b1, b2, b3, cash0);

    // 6. The distribution window of the slip: its two sub-account
    //    collections; "Sil" cancels the whole collection.
    bool cancelled = false;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* d = qobject_cast<TForm_Komisyoncu_Tahsilat_Dagilimi*>(modal);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->RxDBGrid_EkHesapTahsilat->model()->rowCount(), 2);
        EXPECT_EQ(d->Label_ToplamTahsilat->text(),
                  QStringLiteral("Toplam Tahsilat : ") + platform::text::money(total) + QStringLiteral(" TL"));
        answers.clear();
        QTest::mouseClick(d->Bt_Sil, Qt::LeftButton);
        ASSERT_EQ(answers.messages().size(), 2u);
        EXPECT_EQ(answers.messages()[0].text, kAgentSilSorusu);
        EXPECT_EQ(answers.messages()[1].text, kAgentSilindi);
        cancelled = true;
    });
    mainForm->open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {slip});
    EXPECT_TRUE(cancelled);

    EXPECT_NEAR(balance(e1), b1, 1e-9);
    EXPECT_NEAR(balance(e2), b2, 1e-9);
    EXPECT_NEAR(balance(e3), b3, 1e-9);
    EXPECT_NEAR(cashBalance(), cash0, 1e-9);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(l1)), 100);
    std::printf("[ scenario ] balances after cancel: %.2f %.2f %.2f, cash %.2f\n", balance(e1), balance(e2),
                balance(e3), cashBalance());
}

}  // namespace agent_trial
