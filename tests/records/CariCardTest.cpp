// The current-account card through its window: a new account typed in and
// saved, found again, changed and deleted; the list holding only general
// accounts; deletion refused for an account with movements or without the
// right; the Enter order past switched-off group levels.
#include "Books.h"
#include "CardFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/Unit_Cari.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace records;
using testsupport::texts;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;


namespace {

// The seeded cash account (1, KASA), the walk-in customer's account, two general accounts, an agent's
// account whose number and code a search must not show, and one group name.
class CariCardTest : public CardFixture<TForm_Cari> {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        grantOnly({"CARI_TANIM", "CARI_DEG", "CARI_SIL", "CARI_DETAY", "MESAJ_VER"});
        books::groupName(db, "CARIGRUP1", 1, "BANKALAR");
        books::account(db, {{"RECORD_NO", 20}, {"RECORD_CODE", 3}, {"RECORD_ID", 20}, {"ADI", "ZIRAAT"}});
        books::account(db, {{"RECORD_NO", 21}, {"RECORD_CODE", 3}, {"RECORD_ID", 21}, {"ADI", "AKBANK"}});
        books::account(db, {{"RECORD_NO", 27}, {"RECORD_CODE", 9}, {"RECORD_ID", 27}, {"ID", "K0000027"},
                            {"ADI", "ACENTE"}, {"REFERANSRECORDNO", 1}});
    }
    TForm_Cari* openCard() { return showCard(new TForm_Cari); }

    void pick(int recordId)
    {
        pickByNumber({card->DBEdit_CariNO, card->DBEdit_CariKODu, card->DBEdit_CariADi}, recordId);
    }
    QVariant column(const QString& adi, const char* col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM CARI WHERE ADI = '%2'").arg(QLatin1String(col), adi));
    }

    // A search typed into a new row's number input is a change: a pick asks.
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

TEST_F(CariCardTest, NewAccountIsSavedFoundChangedAndDeleted)
{
    openCard();
    // A new row shows every general account by name, never an owner's.
    EXPECT_EQ(listedNames(), (QStringList{"AKBANK", "KASA", "ZIRAAT"}));
    EXPECT_EQ(card->StatusBar_Panel2->text(), "1 : 3");
    type(card->DBEdit_CariNO, "27");
    EXPECT_EQ(card->searchList()->rowCount(), 0);
    card->DBEdit_CariNO->clear();
    type(card->DBEdit_CariKODu, "K0000027");
    EXPECT_EQ(card->searchList()->rowCount(), 0);
    card->DBEdit_CariKODu->clear();

    MessageResponder saved(MsgButton::Yes);
    type(card->DBEdit_CariADi, "HALKBANK");
    type(card->RxLookupEdit_Grup1, "BANKALAR");
    card->DBMemo_Aciklama->setPlainText("vadesiz");
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(saved),
              QStringList{"Yeni Cari Kaydedildi.\r\nYeni Cari NO : 28.\r\nYeni Cari KODU : 00000028."});
    EXPECT_EQ(column("HALKBANK", "RECORD_ID").toInt(), 28);
    EXPECT_EQ(column("HALKBANK", "RECORD_CODE").toInt(), 3);
    EXPECT_EQ(column("HALKBANK", "REFERANSRECORDNO").toInt(), 0);
    EXPECT_EQ(column("HALKBANK", "GRUP1").toString(), "BANKALAR");
    EXPECT_EQ(column("HALKBANK", "ACIKLAMA").toString(), "vadesiz");
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(listedNames(), (QStringList{"AKBANK", "HALKBANK", "KASA", "ZIRAAT"}));

    // Found by its number, changed.
    pick(28);
    EXPECT_EQ(card->DBEdit_CariADi->text(), "HALKBANK");
    EXPECT_EQ(card->RxLookupEdit_Grup1->currentText(), "BANKALAR");
    EXPECT_TRUE(card->Action_Sil->isEnabled());
    EXPECT_TRUE(card->BitBtn_Islemler->isEnabled());
    saved.clear();
    card->DBEdit_CariADi->setText("HALK BANKASI");
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(saved), QStringList{"Cari Kaydedildi.\r\nCari NO : 28.\r\nCari KODU : 00000028."});
    EXPECT_EQ(column("HALK BANKASI", "RECORD_ID").toInt(), 28);

    // Deleted after the question: only that row goes.
    pick(28);
    const int before = db.scalar("SELECT COUNT(*) FROM CARI").toInt();
    MessageResponder yes(MsgButton::Yes);
    card->Action_Sil->trigger();
    EXPECT_EQ(texts(yes), QStringList{"Cari NO : 28.\r\nCari KODU : 00000028.\r\nCari Adı : HALK BANKASI.\r\n"
                                      "Bu cariyi silmek istediğinizden emin misiniz?"});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARI").toInt(), before - 1);
    EXPECT_EQ(column("HALK BANKASI", "RECORD_NO").toInt(), 0);
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(listedNames(), (QStringList{"AKBANK", "KASA", "ZIRAAT"}));
}

TEST_F(CariCardTest, RequiredNameAndDeletionRefusals)
{
    books::movement(db, {{"BORCLUCARIRECORDNO", 1}, {"ALACAKLICARIRECORDNO", 20}, {"MEBLAG", 10.0}});
    openCard();

    MessageResponder required(MsgButton::Yes);
    card->Action_Kaydet->trigger();
    ASSERT_EQ(required.messages().size(), 1u);
    EXPECT_EQ(required.messages()[0].text, "Adı alanı boş bırakılamaz.!");
    EXPECT_EQ(required.messages()[0].kind, MsgKind::Error);
    EXPECT_EQ(required.messages()[0].helpContext, 1112);
    EXPECT_EQ(QApplication::focusWidget(), card->DBEdit_CariADi);

    // Credited by a movement: no Sil, with the right too; a free one has it.
    pick(20);
    EXPECT_FALSE(card->Action_Sil->isEnabled());
    pick(21);
    EXPECT_TRUE(card->Action_Sil->isEnabled());

    // Without the right the deletion is refused by name and nothing goes.
    grantOnly({"CARI_TANIM", "CARI_DEG", "MESAJ_VER"});
    MessageResponder refused;
    card->Action_Sil->trigger();
    EXPECT_EQ(texts(refused), QStringList{"Cari Silme Hakkınız Verilmemiştir."});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARI WHERE RECORD_NO = 21").toInt(), 1);
}

TEST_F(CariCardTest, EnterFromTheNameSkipsGroupLevelsWithoutATitle)
{
    struct Case {
        const char* title1;
        const char* title2;
        QWidget* (*next)(const TForm_Cari&);
    };
    const Case cases[] = {
        {"Tür", "Yer", [](const TForm_Cari& c) -> QWidget* { return c.RxLookupEdit_Grup1; }},
        {"", "Yer", [](const TForm_Cari& c) -> QWidget* { return c.RxLookupEdit_Grup2; }},
        {"", "", [](const TForm_Cari& c) -> QWidget* { return c.DBMemo_Aciklama; }},
    };
    for (const Case& c : cases) {
        books::settings(db, {{"CARIGRUP1TITLE", QString::fromUtf8(c.title1)},
                             {"CARIGRUP2TITLE", QString::fromUtf8(c.title2)}});
        delete card.data();
        openCard();
        EXPECT_EQ(card->Label_Grup1->text(), QString::fromUtf8(c.title1) + " : ");
        card->DBEdit_CariADi->setFocus();
        QTest::keyClick(card->DBEdit_CariADi, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.next(*card)) << c.title1 << "/" << c.title2;
    }
}
