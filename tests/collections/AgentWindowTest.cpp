// The agent picker's filters, the rights that guard the agent collection and
// its cancel, a failed save that keeps the entry on screen, and the agent
// collection slip print with its shipped layout.
#include "AgentBooks.h"

#include "ModalSteps.h"
#include "SlipPrintTesting.h"
#include "collections/CollectionsWindows.h"
#include "collections/Unit_KomisyoncudanTahsilat.h"
#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"
#include "collections/Unit_Komisyoncu_Tahsilat_Dagilimi.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "records/RecordsWindows.h"
#include "records/SearchList.h"
#include "records/Unit_KomisyoncuAraBul.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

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

namespace agent_window {

// Checks the agent windows against small books: three agents, of whom ALI has one grower with a
// single open line of 100. The tests drive the main window or a print form and compare the texts
// shown, the messages gathered by the responder and the rows in the database. Where a finished
// slip is needed it is written straight through the engine, so neither the entry window nor its
// right stands in the way. Every slip of a test draws on that one open line.
class AgentWindowTest : public AgentWindows {
protected:
    void SetUp() override
    {
        AgentWindows::SetUp();
        // The picker test leans on these numbers: 12 is also the beginning of 120, and 7 comes
        // first by number although VELI comes last by name.
        agent = agentCard(QStringLiteral("ALI"), 1, 12);
        agentCard(QStringLiteral("ALPER"), 1, 120);
        agentCard(QStringLiteral("VELI"), 1, 7);
        e1 = grower(agent);
        l1 = open(e1, 100);
    }

    // Reads the picker's rows in the order of its model, so a comparison checks the sorting as
    // well as the filter.
    QStringList listedNames(records::TForm_KomisyoncuAraBul* p)
    {
        QStringList names;
        platform::ui::QueryModel* m = p->search()->model();
        // Without this the row count could cover only the rows loaded so far, and the list would
        // come out short.
        m->fetchAll();
        for (int r = 0; r < m->rowCount(); ++r)
            names << m->value(r, QStringLiteral("ADI")).toString();
        return names;
    }

    // Writes a promissory note slip for the agent and returns its number. The whole amount goes to
    // row 0, the only grower, and is distributed over his lines before the write. The store is
    // built anew on each call, so a second slip sees what the first left open; 40 and then 25
    // still fit into the 100.
    int saved(double amount)
    {
        AgentCollection s = store(agent);
        s.setShare(0, amount);
        s.distribute(0, {});
        AgentSlip slip;
        slip.fisTarihi = QDate::currentDate();
        slip.amount = amount;
        slip.kind = CollectionPayment::Senet;
        slip.fisVadesi = QDate::currentDate().addDays(30);
        slip.borclu = QStringLiteral("Mehmet");
        const data::Outcome o = writeAgentCollection(db.connection(), slip, s, context());
        // EXPECT rather than ASSERT, because a fatal assertion cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(o.written());
        return o.key;
    }

    int agent = 0, e1 = 0, l1 = 0;
};

TEST_F(AgentWindowTest, PickerListsByNumberAndByNameTypedAsParameters)
{
    mainForm->open(shell::OpenerId::Action_KomisyoncudanTahsilat);
    auto* p = topLevel<records::TForm_KomisyoncuAraBul>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(listedNames(p), (QStringList{"ALI", "ALPER", "VELI"}));
    // One step of typing: the box, the text that replaces its content, and the names then
    // expected, in order.
    struct Case {
        QLineEdit* box;
        QString typed;
        QStringList names;
    };
    // The cases run in this order on one open picker. "12" must match the whole number, or ALPER
    // with 120 would be listed too.
    const std::vector<Case> cases = {
        {p->Edit_NO, "12", {"ALI"}},
        {p->Edit_NO, "", {"VELI", "ALI", "ALPER"}},   // all again, by number
        {p->Edit_ADI, "AL", {"ALI", "ALPER"}},
        {p->Edit_ADI, "AL'", {}},                     // a quote is only text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QTest::mouseClick(c.box, Qt::LeftButton);
        c.box->selectAll();
        // Typing an empty text sends no key at all, so the selected content is removed with
        // Backspace.
        if (c.typed.isEmpty())
            QTest::keyClick(c.box, Qt::Key_Backspace);
        else
            QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(listedNames(p), c.names);
    }
    // NO takes digits only.
    QTest::mouseClick(p->Edit_NO, Qt::LeftButton);
    p->Edit_NO->clear();
    QTest::keyClicks(p->Edit_NO, "1x");
    EXPECT_EQ(p->Edit_NO->text(), QStringLiteral("1"));
}

TEST_F(AgentWindowTest, RightsGuardTheEntryAndTheCancel)
{
    grantOnly({"MESAJ_VER"});
    platform::ui::MessageResponder answers{MsgButton::Ok};
    mainForm->ShowKomisyoncudanTahsilat(agent);
    EXPECT_EQ(topLevel<TForm_KomisyoncudanTahsilat>(), nullptr);
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0].text, QStringLiteral("Tahsilat İşlemine Girme Hakkınız Verilmemiştir."));

    // The engine writes the slip although the collection right is missing; the rights are asked
    // for by the windows.
    const int slip = saved(40);
    answers.clear();
    testsupport::ModalWatchdog watchdog(15000);
    // Set up before the window is opened, because the call that shows it does not return until it
    // is closed.
    testsupport::onNextModal([&](QWidget* modal) {
        auto* d = qobject_cast<TForm_Komisyoncu_Tahsilat_Dagilimi*>(modal);
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->Bt_Sil, Qt::LeftButton);
        // The refused delete leaves the window open, so it is closed here.
        d->reject();
    });
    mainForm->ShowKomisyoncuTahsilatDagilimi(slip);
    // A single message means the right is checked before the user is asked whether to delete.
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0].text, QStringLiteral("Tahsilat Silme Hakkınız Verilmemiştir."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCUTAHSILAT")), 1);
}

TEST_F(AgentWindowTest, AFailedSaveKeepsTheEntryOnScreen)
{
    platform::ui::MessageResponder answers{MsgButton::Ok};
    mainForm->ShowKomisyoncudanTahsilat(agent);
    auto* w = topLevel<TForm_KomisyoncudanTahsilat>();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->DateEdit_FisTarihi, Qt::LeftButton);
    QTest::keyClicks(w->DateEdit_FisTarihi, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QTest::mouseClick(w->Edit_Meblag, Qt::LeftButton);
    QTest::keyClicks(w->Edit_Meblag, "100");
    // The agent has one grower, so Enter opens his row without choosing it first.
    w->RxDBGrid_EkHesap->setFocus();
    QTest::keyClick(w->RxDBGrid_EkHesap, Qt::Key_Return);
    QTest::mouseClick(w->Edit_TahsilEdilecek, Qt::LeftButton);
    QTest::keyClicks(w->Edit_TahsilEdilecek, "100");
    QTest::keyClick(w, Qt::Key_F4);
    // Someone else changes the line meanwhile.
    touch(QStringLiteral("SATISKALEM"), l1);
    QTest::keyClick(w, Qt::Key_F2);
    QStringList texts;
    for (const auto& m : answers.messages())
        texts << m.text;
    // The change is told in its own words, and no save-failed message follows it.
    EXPECT_TRUE(texts.contains(QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!")))
        << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 100);
    // The refused save leaves no slip header behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOMISYONCUTAHSILAT")), 0);
}

TEST_F(AgentWindowTest, SlipPrintsTheShippedLayoutWithTheSlipsOwnShares)
{
    QFile f(testsupport::sourceDir() + QStringLiteral("/layouts/KomisyoncudanTahsilatFisi.ZELP"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray layout = f.readAll();
    // The tags used in the layout are held against the ones the print form knows before anything
    // is printed.
    slipprint::expectKnownTags(layout, TForm_KomisyoncudanTahsilatPrintQR::KomisyoncudanTahsilatFisiTags());
    QFile out(dm->AppSettings.SlipLayoutPaths.KomisyoncudanTahsilatFisi);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(layout);
    // Closed before printing, so that the whole layout is on disk when the form reads it.
    out.close();

    const int older = saved(40);
    saved(25);
    platform::ui::MessageResponder answers{MsgButton::Ok};
    // Declared before the form that points to it, so it is destroyed after the form.
    slipprint::KeepingPdf pdf(working.path(), QStringLiteral("komisyoncu"));
    TForm_KomisyoncudanTahsilatPrintQR form;
    form.setTarget(&pdf);
    EXPECT_TRUE(form.PrintKomisyoncudanTahsilatFisi(older, 1));
    ASSERT_EQ(pdf.reports.size(), 1u);
    const QStringList texts = pdf.reports[0].texts(0);
    // A reprint of the older slip shows its own 40, not the newest 25.
    for (const char* part : {"e-vorn Komisyoncudan Tahsilat Fişi", "Senet", "40,00 YTL", "Mehmet", "ALI Kabzımal"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(part))) << part << "\n" << texts.join('|').toStdString();
    // The list is searched for a whole text, so this looks for a field that prints exactly the
    // newer amount.
    EXPECT_FALSE(texts.contains(QStringLiteral("25,00 YTL")));
    EXPECT_EQ(pdf.jobs()[0].settings.title, QStringLiteral("e-vorn Komisyoncudan Tahsilat Fişi"));

    // "yazma" in any letter case switches printing off.
    dm->AppSettings.YaziciYaz = QStringLiteral("yazma");
    EXPECT_FALSE(form.PrintKomisyoncudanTahsilatFisi(older, 1));
    // Still the one report of the first print: the second call returned false and handed nothing
    // to the target.
    EXPECT_EQ(pdf.reports.size(), 1u);
    EXPECT_TRUE(answers.messages().empty());
}

}  // namespace agent_window
