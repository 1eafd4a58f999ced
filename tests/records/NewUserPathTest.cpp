// The road a new user takes through the master records: a customer typed
// into its card, found again in the search window by the first letters of
// its name, a sub-account saved on the card that the save opened, and that
// sub-account listed among the customer's open ones.
#include "Books.h"
#include "DataModuleFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/RecordCard.h"
#include "records/RecordsWindows.h"
#include "records/Unit_EkHesap.h"
#include "records/Unit_Musteri.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace records;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

void typeInto(QWidget* input, const QString& text)
{
    input->setFocus();
    for (QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
}

class NewUserPathTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        books::groupName(db, "MSTRGRUP1", 1, "SEBZE");
        books::groupName(db, "EKHESAPGRUP1", 1, "DOMATES");
        books::groupName(db, "EKHESAPGRUP2", 1, "2026");
        books::placeName(db, "SEHIRLER", "ANTALYA");
        DataModuleTest::SetUp();
        dm->LoadOptions();
        grantOnly({"MUSTERI_TANIM", "MUSTERI_DEG", "EKHESAP_TANIM", "EKHESAP_DEG", "SATIS_YAP"});
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = form.get();
        registerRecordWindows();
    }
    void TearDown() override
    {
        form.reset();
        shell::clearWindowReferences();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }

    std::unique_ptr<shell::TMainForm> form;
};

}  // namespace

TEST_F(NewUserPathTest, CustomerCardThenSubAccountThenSearch)
{
    // Every information box is acknowledged; no question is expected.
    MessageResponder responder([](const Message&) { return MsgButton::Ok; });

    // 1. A new customer typed into the card opened from the menu command.
    form->command(shell::OpenerId::Action_MusteriNIOEOD)->trigger();
    auto* card = qobject_cast<TForm_Musteri*>(shell::windowReference("TForm_Musteri").data());
    ASSERT_NE(card, nullptr);
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    typeInto(card->DBEdit_MusteriADi, "Ayse");
    typeInto(card->DBEdit_MusteriSOYADi, "Demir");
    typeInto(card->RxLookupEdit_Grup1->lineEdit(), "SEBZE");
    typeInto(card->DBEdit_Adres, "Koy Yolu 5");
    typeInto(card->RxLookupEdit_Sehir->lineEdit(), "ANTALYA");
    card->Action_Kaydet->trigger();
    ASSERT_FALSE(responder.messages().empty());
    EXPECT_EQ(responder.messages()[0].text,
              "Yeni Müşteri Kaydedildi.\r\nYeni Müşteri NO : 1.\r\nYeni Müşteri KODU : 00000001.");
    const int musteri = db.scalar("SELECT RECORD_NO FROM MUSTERI WHERE ADI = 'Ayse' AND SOYADI = 'Demir'").toInt();
    ASSERT_GT(musteri, 0);

    // 2. The save opened the customer's sub-account card; a sub-account is
    //    typed and saved there.
    auto* ekHesap = qobject_cast<TForm_EkHesap*>(shell::windowReference("TForm_EkHesap").data());
    ASSERT_NE(ekHesap, nullptr);
    ekHesap->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ekHesap));
    typeInto(ekHesap->RxLookupEdit_Grup1->lineEdit(), "DOMATES");
    typeInto(ekHesap->RxLookupEdit_Grup2->lineEdit(), "2026");
    ekHesap->EDT_TARLATURU->setCurrentIndex(1);
    ekHesap->RxDBComboBox_SatisFiyatSeviyesi->setCurrentIndex(0);
    ekHesap->CurrencyEdit_Donum->setValue(3);
    ekHesap->DBEdit_Adres->setFocus();
    responder.clear();
    ekHesap->Action_Kaydet->trigger();
    ASSERT_FALSE(responder.messages().empty());
    EXPECT_EQ(responder.messages().back().text, "Yeni Ek Hesap Kaydedildi.");
    const int saved =
        db.scalar(QString("SELECT MAX(RECORD_NO) FROM EKHESAP WHERE MUSTERIRECORDNO = %1").arg(musteri)).toInt();
    ASSERT_GT(saved, 0);

    // 3. The sale command's search window finds the customer by the first
    //    letters of its name and lists the new sub-account among its open ones.
    form->command(shell::OpenerId::Action_Satis)->trigger();
    TForm_MusteriEkHesapAraBul* search = Form_MusteriEkHesapAraBul;
    ASSERT_NE(search, nullptr);
    search->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(search));
    typeInto(search->Edit_MusteriADi, "Ay");
    ASSERT_EQ(search->Qry_Musteri->rowCount(), 1);
    EXPECT_EQ(search->RxDBGrid_Musteri->currentValue("ADI").toString(), "Ayse");
    QTest::keyClick(search->Edit_MusteriADi, Qt::Key_Return);
    ASSERT_EQ(search->Qry_EkHesap->rowCount(), 1);
    EXPECT_EQ(search->Qry_EkHesap->value(0, "RECORD_NO").toInt(), saved);
}
