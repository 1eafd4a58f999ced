// The quick price definition: the price rule and its recomputations as one
// table of cases over the working list, then the window's loading and its
// all-or-nothing save against the database.
#include "DataModuleFixture.h"
#include "Books.h"

#include "platform/ui/Messages.h"
#include "records/Unit_HizliFiyatTanitimi.h"
#include "records/engine/QuickPrice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace records;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

PriceRow stored(double p1, double p2, double p3, double p4)
{
    PriceRow r;
    r.oldPrice = {p1, p2, p3, p4};
    r.newPrice = r.oldPrice;
    return r;
}

using Prices = std::array<double, 4>;

}  // namespace

TEST(QuickPriceRule, CasesOfTheWorkingList)
{
    struct Case {
        const char* name;
        std::vector<PriceRow> rows;
        std::function<int(PriceList&)> act;   // answers the rows that beeped
        std::vector<Prices> prices;
        std::vector<bool> changed;
        int beeps = 0;
    };
    const std::vector<Case> cases = {
        {"reference 10.00 at -60 % gives 4.00",
         {stored(1, 1, 1, 1)},
         [](PriceList& l) { l.setPercent(0, -60); return l.setReference(0, 10) ? 0 : 1; },
         {{4, 10, 10, 10}}, {true}},
        {"0.125 at 0 % gives 0.12 (a tie to the even hundredth)",
         {stored(1, 1, 1, 1)}, [](PriceList& l) { return l.setReference(0, 0.125) ? 0 : 1; },
         {{0.12, 0.12, 0.12, 0.12}}, {true}},
        {"0.375 gives 0.38",
         {stored(1, 1, 1, 1)}, [](PriceList& l) { return l.setReference(0, 0.375) ? 0 : 1; },
         {{0.38, 0.38, 0.38, 0.38}}, {true}},
        {"a reference of 0 typed keeps the stored prices, with a beep",
         {stored(5, 6, 7, 8)},
         [](PriceList& l) { l.setNewPrice(0, 0, 9); return l.setReference(0, 0) ? 0 : 1; },
         {{5, 6, 7, 8}}, {false}, 1},
        {"a SIFIR click keeps the stored prices of a row without reference, with a beep",
         {stored(5, 6, 7, 8)}, [](PriceList& l) { int b = 0; l.setZero(1, true, &b); return b; },
         {{5, 6, 7, 8}}, {false}, 1},
        {"a percentage change leaves a row without reference untouched",
         {stored(5, 6, 7, 8)}, [](PriceList& l) { l.setNewPrice(0, 0, 9); l.setPercent(0, 50); return 0; },
         {{9, 6, 7, 8}}, {true}},
        {"SIFIR for price 2 zeroes price 2 of every row with a reference",
         {stored(1, 1, 1, 1), stored(2, 2, 2, 2)},
         [](PriceList& l) {
             l.setReference(0, 10);
             l.setReference(1, 20);
             int b = 0;
             l.setZero(1, true, &b);
             return b;
         },
         {{10, 0, 10, 10}, {20, 0, 20, 20}}, {true, true}},
        {"the fourth SIFIR box is refused and the first cleared; three are allowed",
         {stored(1, 1, 1, 1)},
         [](PriceList& l) {
             l.setReference(0, 10);
             EXPECT_TRUE(l.setZero(1, true));
             EXPECT_TRUE(l.setZero(2, true));
             EXPECT_TRUE(l.setZero(3, true));
             EXPECT_FALSE(l.setZero(0, true));
             EXPECT_EQ(l.zeros(), (std::array<bool, 4>{false, true, true, true}));
             return 0;
         },
         {{10, 0, 0, 0}}, {true}},
        {"level 2 at +10 %: 5.00 gives the reference 5.50; a stored 0 gives the stored prices back, still marked",
         {stored(4, 5, 6, 7), stored(4, 0, 6, 7)},
         [](PriceList& l) {
             int b = 0;
             l.setLevel(2);
             l.setLevelPercent(10, &b);
             EXPECT_DOUBLE_EQ(l.rows[0].reference, 5.5);
             EXPECT_DOUBLE_EQ(l.rows[1].reference, 0);
             return b;
         },
         {{5.5, 5.5, 5.5, 5.5}, {4, 0, 6, 7}}, {true, true}, 1},
        {"a typed new price stands as typed",
         {stored(1, 1, 1, 1)}, [](PriceList& l) { l.setNewPrice(0, 2, 1.237); return 0; },
         {{1, 1, 1.237, 1}}, {true}},
        {"a SIFIR click replaces typed prices; a row without reference loses them and its mark",
         {stored(1, 1, 1, 1), stored(3, 3, 3, 3)},
         [](PriceList& l) {
             l.setReference(0, 10);
             l.setNewPrice(0, 0, 99);
             l.setNewPrice(1, 0, 77);
             int b = 0;
             l.setZero(3, true, &b);
             return b;
         },
         {{10, 10, 10, 0}, {3, 3, 3, 3}}, {true, false}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PriceList list;
        list.load(c.rows);
        EXPECT_EQ(c.act(list), c.beeps);
        ASSERT_EQ(list.rows.size(), c.prices.size());
        for (size_t i = 0; i < c.prices.size(); ++i) {
            for (size_t k = 0; k < 4; ++k)
                EXPECT_DOUBLE_EQ(list.rows[i].newPrice[k], c.prices[i][k]) << "row " << i << " price " << k + 1;
            EXPECT_EQ(list.rows[i].changed, c.changed[i]) << "row " << i;
            EXPECT_EQ(list.rows[i].oldPrice, c.rows[i].oldPrice);
        }
    }
}

namespace {

class QuickPriceTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        firm = books::filledRow(db, "FIRMA", {{"ADI", "ACAR TARIM"}});
        other = books::filledRow(db, "FIRMA", {{"ADI", "BEREKET"}});
        books::filledRow(db, "FIRMA", {{"ADI", "KAPANMIŞ"}, {"RECORD_CODE", 0}});
        const char* names[] = {"EKİM", "ARPA", "DANA", "CİVA", "BAKIR"};
        for (int i = 0; i < 5; ++i)
            goods.push_back(addGoods(firm, QString::fromUtf8(names[i]), 4 + i, 5 + i));
        addGoods(firm, "SİLİNMİŞ", 1, 1, 0);
        addGoods(other, "BAŞKA", 1, 1);
    }
    void TearDown() override
    {
        if (window) {
            MessageResponder leave(MsgButton::Yes);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }
    int addGoods(int supplier, const QString& name, double p1, double p2, int code = 1)
    {
        return books::filledRow(db, "MAL",
                                            {{"ADI", name}, {"FIRMARECORDNO", supplier}, {"RECORD_CODE", code},
                                             {"SATISFIYATI1", p1}, {"SATISFIYATI2", p2}, {"SATISFIYATI3", 0.5},
                                             {"SATISFIYATI4", 0.25}, {"KDVORANI", 18.0}});
    }
    Prices pricesOf(int recordNo)
    {
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, "SELECT * FROM MAL WHERE RECORD_NO = :R");
        q.bind("R", recordNo).exec();
        return {q.asDouble("SATISFIYATI1"), q.asDouble("SATISFIYATI2"), q.asDouble("SATISFIYATI3"),
                q.asDouble("SATISFIYATI4")};
    }
    void open()
    {
        window = qobject_cast<TForm_HizliFiyatTanitimi*>(makeHizliFiyatTanitimi({}));
        ASSERT_NE(window, nullptr);
        window->show();
    }
    void chooseSupplier(const QString& name)
    {
        const int i = window->RxDBLookupCombo_Firma->findText(name);
        ASSERT_GE(i, 0);
        window->RxDBLookupCombo_Firma->setCurrentIndex(i);
        emit window->RxDBLookupCombo_Firma->activated(i);
    }
    void typeCell(int row, int column, double value)
    {
        window->RxDBGrid_Mal->item(row, column)->setData(Qt::EditRole, value);
    }
    QStringList save()
    {
        MessageResponder responder(MsgButton::Ok);
        window->Action_Kaydet->trigger();
        return testsupport::texts(responder);
    }

    int firm = 0;
    int other = 0;
    std::vector<int> goods;   // EKİM, ARPA, DANA, CİVA, BAKIR
    QPointer<TForm_HizliFiyatTanitimi> window;
};

}  // namespace

TEST_F(QuickPriceTest, LevelTwoPlusTenIsSavedInOneGo)
{
    open();
    QStringList firms;
    for (int i = 0; i < window->RxDBLookupCombo_Firma->count(); ++i)
        firms << window->RxDBLookupCombo_Firma->itemText(i);
    EXPECT_EQ(firms, QStringList({"ACAR TARIM", "BEREKET"}));
    EXPECT_FALSE(window->ComboBox1->isEnabled());
    EXPECT_EQ(save(), QStringList({"Herhangibir fiyat değişikliği yapmadınız.!"}));

    chooseSupplier("ACAR TARIM");
    ASSERT_EQ(window->RxDBGrid_Mal->rowCount(), 5);
    QStringList listed;
    for (int r = 0; r < 5; ++r)
        listed << window->RxDBGrid_Mal->item(r, TForm_HizliFiyatTanitimi::ColAdi)->text();
    EXPECT_EQ(listed, QStringList({"ARPA", "BAKIR", "CİVA", "DANA", "EKİM"}));
    EXPECT_EQ(window->StatusLine->text(), "1 : 5");
    auto* delegate = qobject_cast<QStyledItemDelegate*>(window->RxDBGrid_Mal->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->displayText(
                  window->RxDBGrid_Mal->item(0, TForm_HizliFiyatTanitimi::ColFiyat1)->data(Qt::DisplayRole), {}),
              "5 YTL");   // "#" digits: none shown when 0
    EXPECT_TRUE(window->ComboBox1->isEnabled());
    EXPECT_FALSE(window->Rx_Se->isEnabled());

    window->ComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(window->Rx_Se->isEnabled());
    window->Rx_Se->setValue(10);
    window->RxSpinEdit[0]->setValue(-50);   // price 1 half the reference
    EXPECT_EQ(save(), QStringList({"Değişiklikler Kaydedildi."}));
    // ARPA: stored price 2 of 6.00, reference 6.60.
    EXPECT_EQ(pricesOf(goods[1]), (Prices{3.3, 6.6, 6.6, 6.6}));
    EXPECT_EQ(pricesOf(goods[0]), (Prices{2.75, 5.5, 5.5, 5.5}));
    EXPECT_EQ(window->RxDBGrid_Mal->rowCount(), 0);   // reset after the save
    EXPECT_FALSE(window->pendingChanges());
}

TEST_F(QuickPriceTest, OneRowChangedByAnotherUserWritesNone)
{
    open();
    chooseSupplier("ACAR TARIM");
    for (int r = 0; r < 5; ++r)
        typeCell(r, TForm_HizliFiyatTanitimi::ColReferans, 100 + r);
    EXPECT_EQ(window->list().changedCount(), 5);
    db.exec(QStringLiteral("UPDATE MAL SET KDVORANI = 8 WHERE RECORD_NO = %1").arg(goods[3]));
    EXPECT_EQ(save(), QStringList({"İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"}));
    for (int g : goods)
        EXPECT_EQ(pricesOf(g)[2], 0.5);
    // The list keeps its values and marks for another try.
    EXPECT_EQ(window->list().changedCount(), 5);
    EXPECT_TRUE(window->pendingChanges());
}

TEST_F(QuickPriceTest, SifirBoxesAndTypedPricesReachTheTable)
{
    open();
    chooseSupplier("ACAR TARIM");
    {
        MessageResponder responder(MsgButton::Ok);
        for (int k : {1, 2, 3, 0})
            window->CB[size_t(k)]->click();
        EXPECT_EQ(testsupport::texts(responder), QStringList({"Tüm Fiyatları Sıfır yapamazsınız .?"}));
        EXPECT_FALSE(window->CB[0]->isChecked());
        window->CB[2]->click();
        window->CB[3]->click();   // only price 2 stays zeroed
    }
    typeCell(0, TForm_HizliFiyatTanitimi::ColReferans, 12);   // ARPA
    typeCell(1, TForm_HizliFiyatTanitimi::ColFiyat3, 1.237);  // BAKIR, typed
    EXPECT_EQ(save(), QStringList({"Değişiklikler Kaydedildi."}));
    EXPECT_EQ(pricesOf(goods[1]), (Prices{12, 0, 12, 12}));
    EXPECT_EQ(pricesOf(goods[4]), (Prices{8, 9, 1.237, 0.25}));
    EXPECT_EQ(pricesOf(goods[0]), (Prices{4, 5, 0.5, 0.25}));   // untouched
}

TEST_F(QuickPriceTest, PendingChangesAskBeforeTheyAreLost)
{
    open();
    chooseSupplier("ACAR TARIM");
    typeCell(0, TForm_HizliFiyatTanitimi::ColReferans, 12);
    {
        MessageResponder no(MsgButton::No);
        chooseSupplier("BEREKET");
        EXPECT_EQ(testsupport::texts(no), QStringList({"Değişikleri kaybedeceksiniz! Emin misiniz?"}));
        EXPECT_EQ(no.messages()[0].helpContext, 1136);
        EXPECT_EQ(window->RxDBGrid_Mal->rowCount(), 5);
        window->close();
        EXPECT_EQ(testsupport::texts(no).last(), "Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
        EXPECT_TRUE(window->isVisible());
    }
    MessageResponder yes(MsgButton::Yes);
    chooseSupplier("BEREKET");
    EXPECT_EQ(window->RxDBGrid_Mal->rowCount(), 1);
    EXPECT_FALSE(window->pendingChanges());
}
