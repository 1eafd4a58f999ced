// Tried as a new user would, from the main window's menu: a customer group
// renamed and its customers found by the new name in the customer search,
// an unused city deleted, a supplier's prices raised by "2. Fiyat" +10 %.
#include "DataModuleFixture.h"
#include "Books.h"
#include "ModalSteps.h"

#include "platform/ui/Messages.h"
#include "records/RecordsWindows.h"
#include "records/Unit_GrupDuzenle.h"
#include "records/Unit_HizliFiyatTanitimi.h"
#include "records/Unit_MusteriEkHesapAraBul.h"
#include "records/Unit_SehirIlceSil.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace records;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

class EditorsTrialTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        form = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = form.get();
        registerRecordWindows();
    }
    void TearDown() override
    {
        form.reset();
        shell::MainForm = nullptr;
        shell::clearWindowReferences();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }
    static void choose(QComboBox* box, const QString& name)
    {
        const int i = box->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }

    std::unique_ptr<shell::TMainForm> form;
};

}  // namespace

TEST_F(EditorsTrialTest, RenameDeleteAndRaisePricesFromTheMenu)
{
    testsupport::ModalWatchdog watchdog;
    books::groupName(db, "MSTRGRUP1", 1, "KÖY");
    books::groupName(db, "MSTRGRUP1", 2, "KASABA");
    const int ali = books::filledRow(db, "MUSTERI", {{"ADI", "Ali"}, {"GRUP1", "KÖY"}});
    const int veli = books::filledRow(db, "MUSTERI", {{"ADI", "Veli"}, {"GRUP1", "KÖY"}});
    books::filledRow(db, "MUSTERI", {{"ADI", "Ayşe"}, {"GRUP1", "KASABA"}});
    books::placeName(db, "SEHIRLER", "ANTALYA");
    books::placeName(db, "SEHIRLER", "BURDUR");
    books::filledRow(db, "MUSTERI", {{"ADI", "Can"}, {"GRUP1", "KASABA"}, {"SEHIR", "ANTALYA"}});
    const int firm = books::filledRow(db, "FIRMA", {{"ADI", "ACAR TARIM"}});
    const int seed = books::filledRow(
        db, "MAL", {{"ADI", "TOHUM"}, {"FIRMARECORDNO", firm}, {"SATISFIYATI1", 4.0}, {"SATISFIYATI2", 5.0}});
    MessageResponder answers(MsgButton::Yes);

    // 1. "Grup - 1 Düzenle": KÖY becomes ORMAN KÖYÜ.
    testsupport::onNextModal([](QWidget* modal) {
        auto* editor = qobject_cast<TForm_GrupDuzenle*>(modal);
        ASSERT_NE(editor, nullptr);
        choose(editor->RxDBLookupCombo1, "KÖY");
        editor->DBEdit1->setText("ORMAN KÖYÜ");
        editor->BtKaydet->click();
    });
    form->command(shell::OpenerId::Action_MusteriGrup1)->trigger();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MUSTERI WHERE GRUP1 = 'ORMAN KÖYÜ'").toInt(), 2);

    // The customer search lists both under the new name.
    form->command(shell::OpenerId::Action_Satis)->trigger();
    TForm_MusteriEkHesapAraBul* search = Form_MusteriEkHesapAraBul;
    ASSERT_NE(search, nullptr);
    search->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(search));
    for (const auto& [typed, customer] : {std::pair{"Al", ali}, std::pair{"Ve", veli}}) {
        search->Edit_MusteriADi->clear();
        search->Edit_MusteriADi->setFocus();
        QTest::keyClicks(search->Edit_MusteriADi, typed);
        ASSERT_EQ(search->Qry_Musteri->rowCount(), 1) << typed;
        EXPECT_EQ(search->Qry_Musteri->value(0, "RECORD_NO").toInt(), customer);
        EXPECT_EQ(search->Qry_Musteri->value(0, "GRUP1").toString(), "ORMAN KÖYÜ");
    }
    search->close();

    // 2. "Şehirler - Sil": the unused BURDUR goes; ANTALYA is held.
    testsupport::onNextModal([](QWidget* modal) {
        auto* editor = qobject_cast<TForm_SehirIlceSil*>(modal);
        ASSERT_NE(editor, nullptr);
        choose(editor->RxDBLookupCombo1, "BURDUR");
    });
    form->command(shell::OpenerId::Action_Sehirler)->trigger();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SEHIRLER WHERE ADI = 'BURDUR'").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SEHIRLER WHERE ADI = 'ANTALYA'").toInt(), 1);

    // 3. "Hızlı Fiyat Tanıtımı": the supplier's prices from "2. Fiyat" +10 %.
    form->command(shell::OpenerId::Action_HizliFiyatTanitimi)->trigger();
    auto* prices =
        qobject_cast<TForm_HizliFiyatTanitimi*>(shell::windowReference("TForm_HizliFiyatTanitimi").data());
    ASSERT_NE(prices, nullptr);
    choose(prices->RxDBLookupCombo_Firma, "ACAR TARIM");
    prices->ComboBox1->setCurrentIndex(2);
    prices->Rx_Se->setValue(10);
    answers.clear();
    prices->Action_Kaydet->trigger();
    EXPECT_EQ(testsupport::texts(answers), QStringList({"Değişiklikler Kaydedildi."}));
    EXPECT_DOUBLE_EQ(db.scalar(QString("SELECT SATISFIYATI1 FROM MAL WHERE RECORD_NO = %1").arg(seed)).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(db.scalar(QString("SELECT SATISFIYATI2 FROM MAL WHERE RECORD_NO = %1").arg(seed)).toDouble(), 5.5);
}
