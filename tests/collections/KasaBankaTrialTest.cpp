// A new user's first day with the cash box, the bank and the card terminal:
// 1,000 into the cash box from a general account, 250 paid out, 500
// deposited at the bank, 100 moved between two accounts, one movement
// corrected and another deleted, each step through its window and followed
// by the balances (CARIBAKIYE); then a sale paid by card and the booking of
// the bank's receivables, which brings the card money into the bank.
#include "MovementBooks.h"

#include "collections/Unit_BankaIslemDetay.h"
#include "collections/Unit_BANKA_POST_TAHSIL.h"
#include "collections/Unit_BankaIslemleri.h"
#include "collections/Unit_CariIslem.h"
#include "collections/Unit_KasaIslem.h"
#include "collections/engine/AgentCollection.h"
#include "documents/engine/Postings.h"
#include "lists/Unit_Cari_Islem_Dokumu.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LineGrid.h"
#include "sales/Unit_PesinSatisB.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kasa_banka_trial_test {

using namespace collections;
using platform::ui::MsgButton;

class KasaBankaTrialTest : public MovementBooks {
protected:
    void seed() override
    {
        ortaklar = account(QStringLiteral("ORTAKLAR"));
        gider = account(QStringLiteral("GİDERLER"));
        ziraat = bank(QStringLiteral("ZİRAAT"), 0);
        mal = goods({.adi = "GÜBRE", .barkod = "869777", .f1 = 40, .listeSekli = 1});
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : opened)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        MovementBooks::TearDown();
    }
    template <class W>
    W* window()
    {
        W* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<W*>(top); w && w->isVisible())
                found = w;
        if (found) {
            opened.push_back(found);
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(found));
        }
        return found;
    }
    void amount(platform::ui::CurrencyEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The balances of the cash box, the bank, and the two accounts.
    std::vector<double> balances()
    {
        return {balance(1), balance(ziraat.cari), balance(ortaklar), balance(gider)};
    }
    int lastMovement() { return db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM").toInt(); }

    int ortaklar = 0, gider = 0, mal = 0;
    Bank ziraat;
    std::unique_ptr<shell::TMainForm> mainForm;
    std::vector<QPointer<QWidget>> opened;
};

TEST_F(KasaBankaTrialTest, CashBankAndFreeMovementsThenACardSaleBookedAtTheBank)
{
    mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = mainForm.get();
    using shell::OpenerId;
    shell::setWindowFactory(OpenerId::Action_STKasaIslem, &makeKasaIslem);
    shell::setWindowFactory(OpenerId::Action_STCariHareketGirisi, &makeCariIslem);
    shell::setWindowFactory(OpenerId::ShowCariIslem, &makeCariIslem);
    shell::setWindowFactory(OpenerId::Action_BankaIslemleri, &makeBankaIslemleri);
    shell::setWindowFactory(OpenerId::ShowBankaPostTahsil, &makeBankaPostTahsil);
    shell::setWindowFactory(OpenerId::ShowPesinSatis, &sales::makePesinSatisB);

    // 1,000 into the cash box from the partners' account.
    mainForm->open(shell::OpenerId::Action_STKasaIslem);
    auto* kasa = window<TForm_KasaIslem>();
    ASSERT_NE(kasa, nullptr);
    QTest::mouseClick(kasa->Radio_Tahsilat, Qt::LeftButton);
    choose(kasa->RxDBLookupCombo, QStringLiteral("ORTAKLAR"));
    amount(kasa->Edit_Meblag, "1+");
    QTest::keyClick(kasa, Qt::Key_F2);
    EXPECT_EQ(balances(), (std::vector<double>{1000, 0, -1000, 0}));
    EXPECT_EQ(kasa->ST_KasaBakiye->text(), "1.000,00 B");

    // 250 paid out for expenses.
    const int odeme = [&] {
        choose(kasa->RxDBLookupCombo, QStringLiteral("GİDERLER"));
        amount(kasa->Edit_Meblag, "250");
        QTest::keyClick(kasa, Qt::Key_F2);
        return lastMovement();
    }();
    EXPECT_EQ(column(odeme, "RECORD_CODE").toInt(), 17);
    EXPECT_EQ(balances(), (std::vector<double>{750, 0, -1000, 250}));
    EXPECT_EQ(kasa->ST_KasaBakiye->text(), "750,00 B");
    ASSERT_TRUE(kasa->close());

    // 500 of it deposited at the bank.
    mainForm->open(shell::OpenerId::Action_BankaIslemleri);
    auto* banka = window<TForm_BankaIslemleri>();
    ASSERT_NE(banka, nullptr);
    choose(banka->RxDBLookupCombo2, QStringLiteral("ZİRAAT"));
    choose(banka->RxDBLookupCombo1, QStringLiteral("KASA"));
    amount(banka->Edit_Meblag, "500");
    QTest::keyClick(banka, Qt::Key_F2);
    EXPECT_EQ(balances(), (std::vector<double>{250, 500, -1000, 250}));

    // 100 moved from the partners' account to the expenses.
    mainForm->open(shell::OpenerId::Action_STCariHareketGirisi);
    auto* cari = window<TForm_CariIslem>();
    ASSERT_NE(cari, nullptr);
    choose(cari->RxDBLookupCombo, QStringLiteral("GİDERLER"));
    choose(cari->RxDBLookupCombo1, QStringLiteral("ORTAKLAR"));
    amount(cari->Edit_Meblag, "100");
    QTest::keyClick(cari, Qt::Key_F2);
    const int serbest = lastMovement();
    EXPECT_EQ(column(serbest, "RECORD_CODE").toInt(), 513);
    EXPECT_EQ(balances(), (std::vector<double>{250, 500, -1100, 350}));
    ASSERT_TRUE(cari->close());

    // The payment was 200, not 250: corrected.
    mainForm->open(shell::OpenerId::ShowCariIslem, {odeme});
    cari = window<TForm_CariIslem>();
    ASSERT_NE(cari, nullptr);
    EXPECT_EQ(cari->Label_IslemTuru->text(), "KASA TEDİYAT");
    amount(cari->Edit_Meblag, "200");
    QTest::keyClick(cari, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(balances(), (std::vector<double>{300, 500, -1100, 300}));

    // The free movement was a mistake: deleted.
    mainForm->open(shell::OpenerId::ShowCariIslem, {serbest});
    cari = window<TForm_CariIslem>();
    ASSERT_NE(cari, nullptr);
    {
        platform::ui::MessageResponder yes(MsgButton::Yes);
        QTest::mouseClick(cari->Bt_Sil, Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(balances(), (std::vector<double>{300, 500, -1000, 200}));

    // A walk-in sale of 80 paid by card at the bank's terminal.
    mainForm->open(shell::OpenerId::Action_PesinSatis);
    auto* satis = window<sales::TForm_PesinSatisB>();
    ASSERT_NE(satis, nullptr);
    platform::ui::LineGrid* grid = satis->StringGrid_Satis;
    grid->moveTo(1, sales::TForm_PesinSatisB::ColBarkod);
    QTest::keyClick(grid, '8');
    ASSERT_TRUE(grid->editorOpen());
    grid->setEditorText(QStringLiteral("869777"));
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    satis->SetCashSaleLine(1, documents::LineChange{.quantity = 2, .batch = QStringLiteral("B1")});
    satis->Radio_Post->setFocus();
    QTest::keyClick(satis->Radio_Post, Qt::Key_Space);
    ASSERT_TRUE(satis->Radio_Post->isChecked());
    satis->ComboBox_PostBanka->setFocus();
    choose(satis->ComboBox_PostBanka, QStringLiteral("ZİRAAT"));
    satis->DBEdit_PesinAdi->setFocus();
    testsupport::typeText(satis->DBEdit_PesinAdi, QStringLiteral("Hasan Yürek"));
    QTest::mouseClick(satis->BitBtn_Kaydet, Qt::RightButton);
    EXPECT_EQ(count("SELECT COUNT(*) FROM POST_TAHSILAT WHERE RECORD_CODE = 1"), 1);
    EXPECT_DOUBLE_EQ(db.scalar("SELECT MEBLAG FROM POST_TAHSILAT").toDouble(), 80);
    EXPECT_EQ(balances(), (std::vector<double>{300, 500, -1000, 200}));   // a card sale moves no cash

    // The bank's receivables due today booked as collected.
    mainForm->open(shell::OpenerId::ShowBankaPostTahsil);
    auto* post = window<TFORM_BANKA_POST_TAHSIL>();
    ASSERT_NE(post, nullptr);
    ASSERT_EQ(post->RX_LISTE->model()->rowCount(), 1);
    EXPECT_EQ(post->RX_LISTE->model()->index(0, 0).data().toString(), "ZİRAAT");
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(post->Kayit, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes).value(1), "Tahsilat İşleminde Tamamlandı.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM POST_TAHSILAT WHERE RECORD_CODE = 2"), 1);
    EXPECT_EQ(post->RX_LISTE->model()->rowCount(), 0);
    // The card money is in the bank now.
    EXPECT_EQ(balances(), (std::vector<double>{300, 580, -1000, 200}));
}

// A carried-over agent cash collection of 80 cancelled: the cash box's
// counter-entry reached as a user reaches it ("Kasa İşlem", a click on
// "Kasa Bakiye", a double click on " Komisyoncu Tahsilat İptali" in the
// statement) is shown undone, and neither "Sil" nor a change with a debit
// account and 100 more moves any account; the kept collection row beside it
// is marked too.
TEST_F(KasaBankaTrialTest, TheCounterEntryOfACancelledAgentCollectionIsNeitherDeletedNorChanged)
{
    mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = mainForm.get();
    using shell::OpenerId;
    shell::setWindowFactory(OpenerId::Action_STKasaIslem, &makeKasaIslem);
    shell::setWindowFactory(OpenerId::ShowCariIslem, &makeCariIslem);
    shell::setWindowFactory(OpenerId::ShowCariIslemDokumu, &lists::makeCariIslemDokumu);

    const int agent = books::agent(db, {{"ADI", "Hasan"}, {"SOYADI", "Kabzımal"}});
    const int slip = books::agentCollection(db, {{"KOMISYONCURECORDNO", agent}, {"MEBLAG", 80.0}, {"TAHSILATTURU", 1},
                                                 {"KASACARIRECORDNO", 1}, {"DEVIRKODU", 1}});
    const int kept = books::movement(db, {{"RECORD_CODE", 5}, {"SUBE", "ESKİ"}, {"USERADI", "ESKİ"},
                                          {"BORCLUCARIRECORDNO", 1}, {"ALACAKLICARIRECORDNO", 0},
                                          {"REFERANS1RECORDNO", slip}, {"REFERANS2RECORDNO", agent}, {"MEBLAG", 80.0},
                                          {"DEVIRKODU", 1}});
    ASSERT_TRUE(cancelAgentCollection(connection(), slip, {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1})
                    .written());
    const int counter = lastMovement();
    ASSERT_EQ(column(counter, "RECORD_CODE").toInt(), 513);
    EXPECT_EQ(balances(), (std::vector<double>{0, 0, 0, 0}));

    mainForm->open(OpenerId::Action_STKasaIslem);
    auto* kasa = window<TForm_KasaIslem>();
    ASSERT_NE(kasa, nullptr);
    QTest::mouseClick(kasa->ST_KasaBakiye, Qt::LeftButton);
    auto* dokum = window<lists::TForm_Cari_Islem_Dokumu>();
    ASSERT_NE(dokum, nullptr);
    lists::ListGrid& g = dokum->grid();
    const int keptRow = g.model->locate("FIS_NO", kept);
    const int counterRow = g.model->locate("FIS_NO", counter);
    ASSERT_GE(keptRow, 0);
    ASSERT_GE(counterRow, 0);
    EXPECT_TRUE(g.model->value(keptRow, "ACIKLAMA").toString().startsWith("(İPTAL EDİLMİŞ) "));
    EXPECT_EQ(g.model->value(counterRow, "ACIKLAMA").toString(), "(İPTAL EDİLMİŞ)  Komisyoncu Tahsilat İptali");

    const auto openCounter = [&] {
        const QPoint at = g.grid->visualRect(g.model->index(counterRow, 0)).center();
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.grid->viewport(), Qt::LeftButton, {}, at);
        return window<TForm_CariIslem>();
    };
    auto* cari = openCounter();
    ASSERT_NE(cari, nullptr);
    EXPECT_EQ(cari->Label_IslemTuru->text(), "CARİ İŞLEM  (İPTAL EDİLMİŞ)");
    {
        platform::ui::MessageResponder yes(MsgButton::Yes);
        QTest::mouseClick(cari->Bt_Sil, Qt::LeftButton);
        EXPECT_EQ(testsupport::texts(yes),
                  (QStringList{"Bu Kayıtı silmek istediğinizden emin misiniz ? ", documents::kIptalKaydiDegismez}));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(counter)), 1);
    EXPECT_EQ(balances(), (std::vector<double>{0, 0, 0, 0}));

    // Changed as the dealer tried: a debit account named and 100 more.
    choose(cari->RxDBLookupCombo, QStringLiteral("GİDERLER"));
    amount(cari->Edit_Meblag, "180");
    {
        platform::ui::MessageResponder ok;
        QTest::keyClick(cari, Qt::Key_F2);
        EXPECT_EQ(testsupport::texts(ok), QStringList{documents::kIptalKaydiDegismez});
    }
    EXPECT_DOUBLE_EQ(column(counter, "MEBLAG").toDouble(), 80);
    EXPECT_EQ(column(counter, "BORCLUCARIRECORDNO").toInt(), 0);
    EXPECT_EQ(balances(), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(kasa->ST_KasaBakiye->text(), "0");
}

}  // namespace kasa_banka_trial_test
