// The warehouse card through its window: new warehouses numbered and coded
// from the last key, a clash of number, code or name refused at its input,
// a renamed warehouse, Sil offered only for a warehouse no movement names,
// the deletion refused when a movement came meanwhile, and the stock
// command's opener.
#include "Books.h"
#include "CardFixture.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/Unit_Depo.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace records;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using testsupport::texts;

namespace depo_card_test {

// MERKEZ DEPO (1) comes with the database; SERA DEPO (7) has a movement,
// BOŞ DEPO (5) none.
class DepoCardTest : public CardFixture<TForm_Depo> {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        grantOnly({"DEPO_TANIM", "DEPO_DEG", "DEPO_SIL", "DEPO_LISTE", "MESAJ_VER"});
        books::warehouse(db, {{"RECORD_NO", 5}, {"RECORD_ID", 5}, {"ADI", "BOŞ DEPO"}});
        books::warehouse(db, {{"RECORD_NO", 7}, {"RECORD_ID", 7}, {"ADI", "SERA DEPO"}});
        movement(7);
    }
    void movement(int depo)
    {
        books::stockMovement(db, {{"RECORD_CODE", 3}, {"MALRECORDNO", 1}, {"DEPORECORDNO", depo}, {"ADET", 5.0},
                                  {"ISLEMTARIHI", QDate(2026, 3, 1)}});
    }
    void pick(int recordId)
    {
        pickByNumber({card->DBEdit_DepoNO, card->DBEdit_DepoKODu, card->DBEdit_DepoADi}, recordId);
    }
    QVariant column(const QString& adi, const char* col)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM DEPO WHERE ADI = '%2'").arg(QLatin1String(col), adi));
    }
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace depo_card_test

using namespace depo_card_test;

TEST_F(DepoCardTest, NewWarehousesAreNumberedAndClashesRefused)
{
    showCard(new TForm_Depo);
    EXPECT_EQ(card->windowTitle(), "e-vorn   Depo Tanıtımı");
    EXPECT_EQ(listedNames(), (QStringList{"BOŞ DEPO", "MERKEZ DEPO", "SERA DEPO"}));

    // Number and code left empty: the largest key 7 gives 8 and "00000008".
    {
        MessageResponder saved(MsgButton::Ok);
        type(card->DBEdit_DepoADi, QStringLiteral("ŞUBE DEPO"));
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(saved),
                  QStringList{"Yeni Depo Kaydedildi.\r\nYeni Depo NO : 8.\r\nYeni Depo KODU : 00000008."});
    }
    EXPECT_EQ(column("ŞUBE DEPO", "RECORD_ID").toInt(), 8);
    EXPECT_EQ(column("ŞUBE DEPO", "RECORD_CODE").toInt(), 1);

    // A typed code stays; the number is automatic.
    {
        MessageResponder saved(MsgButton::Ok);
        type(card->DBEdit_DepoKODu, QStringLiteral("SERA2"));
        type(card->DBEdit_DepoADi, QStringLiteral("SERA İKİ"));
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(saved), QStringList{"Yeni Depo Kaydedildi.\r\nYeni Depo NO : 9.\r\nYeni Depo KODU : SERA2."});
    }

    // Clashes: the specific message, then the save-failed one; nothing written.
    struct Case {
        const char* no;
        const char* code;
        const char* name;
        QString text;
        int help;
    };
    const Case cases[] = {
        {"5", "", "YENİ", "Aynı numarada iki depo tanıtamazsınız.!", 1109},
        {"", "SERA2", "YENİ", "Aynı kodda iki depo tanıtamazsınız.!", 1110},
        {"", "", "SERA DEPO", "Aynı isimde iki depo tanıtamazsınız.!", 1116},
    };
    const int before = db.scalar("SELECT COUNT(*) FROM DEPO").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card->Action_Vazgec->trigger();
        MessageResponder refused(MsgButton::Ok);
        type(card->DBEdit_DepoNO, QString::fromUtf8(c.no));
        type(card->DBEdit_DepoKODu, QString::fromUtf8(c.code));
        type(card->DBEdit_DepoADi, QString::fromUtf8(c.name));
        card->Action_Kaydet->trigger();
        ASSERT_GE(refused.messages().size(), 1u);
        EXPECT_EQ(refused.messages()[0].text, c.text);
        EXPECT_EQ(refused.messages()[0].helpContext, c.help);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPO").toInt(), before);
}

TEST_F(DepoCardTest, RenamedAndDeletedOnlyWithoutMovements)
{
    showCard(new TForm_Depo);
    // A warehouse that movements name: Sil stays off, even with the right.
    pick(7);
    EXPECT_FALSE(card->Action_Sil->isEnabled());
    EXPECT_TRUE(card->Action_Stok->isEnabled());

    // Renamed to another's name: refused at the name.
    {
        MessageResponder refused(MsgButton::Ok);
        card->DBEdit_DepoADi->selectAll();
        type(card->DBEdit_DepoADi, QStringLiteral("BOŞ DEPO"));
        card->Action_Kaydet->trigger();
        ASSERT_GE(refused.messages().size(), 1u);
        EXPECT_EQ(refused.messages()[0].text, "Aynı isimde iki depo tanıtamaz yada adı boş bırakamazsınız.!");
        EXPECT_EQ(refused.messages()[0].helpContext, 1116);
    }
    card->Action_Vazgec->trigger();

    pick(5);
    EXPECT_TRUE(card->Action_Sil->isEnabled());
    // A movement written since the pick: the deletion is refused in Turkish,
    // before its question.
    movement(5);
    {
        MessageResponder answers(MsgButton::Yes);
        card->Action_Sil->trigger();
        EXPECT_EQ(texts(answers), QStringList{kDepoHareketliSilinemez});
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPO WHERE RECORD_NO = 5").toInt(), 1);

    db.exec("DELETE FROM DEPOISLEM WHERE DEPORECORDNO = 5");
    card->Action_Vazgec->trigger();
    pick(5);
    {
        MessageResponder yes(MsgButton::Yes);
        card->Action_Sil->trigger();
        EXPECT_EQ(texts(yes), QStringList{"Depo NO : 5.\r\nDepo KODU : 00000005.\r\nDepo Adı : BOŞ DEPO.\r\nBu depoyu "
                                          "silmek istediğinizden emin misiniz?"});
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM DEPO WHERE RECORD_NO = 5").toInt(), 0);
}

TEST_F(DepoCardTest, StockCommandOpensTheWarehouseStockList)
{
    openFromMenu(shell::OpenerId::Action_DepoNIOEOD, "TForm_Depo");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->Action_Stok->isEnabled());
    pick(7);
    static std::vector<QVariantList> calls;
    calls.clear();
    shell::setWindowFactory(shell::OpenerId::ShowDepoStokListesi, [](const QVariantList& args) -> QWidget* {
        calls.push_back(args);
        return nullptr;
    });
    card->Action_Stok->trigger();
    shell::setWindowFactory(shell::OpenerId::ShowDepoStokListesi, nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value(0).toInt(), 7);
}
