// The goods card on a real database with real widgets: numbering with the
// default barcode, unique names and barcodes, the required inputs and the
// cost methods, the rates a new item starts with, the registration row saved
// with the item, the pests list, the deletion guard and the revaluation-exempt
// bit.
#include "Books.h"
#include "CardFixture.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/Unit_Mal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include <memory>

using namespace records;
using testsupport::texts;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;


namespace {


// Filled by designated initialisers, which have to follow the order of the members. A test names
// what matters to it and the defaults cover the rest: code goes to RECORD_CODE, maliyet to
// MALIYETTIPI.
struct Goods {
    int recordNo = 0;  // 0: the database numbers the row
    int recordId = 0;
    QString id;
    QString adi;
    QString barkod;
    int code = 1;
    int maliyet = 1;
    QString etkiliMadde{};
};

// A started data module on a private database copy in a temporary working
// folder, with one goods group, one unit and one supplier to choose, and the
// goods card's rights granted.
class MalCardTest : public CardFixture<TForm_Mal> {
protected:
    // The base set-up provides the database that the rows go into. ILAC, ADET and TARIM AS are the
    // choices fillRequired makes, and firm 7 is the supplier addGoods writes, so a change here has
    // to be made there too.
    void SetUp() override
    {
        CardFixture::SetUp();
        grantOnly({"MAL_TANIM", "MAL_DEG", "MAL_SIL", "MAL_DETAY", "MESAJ_VER"});
        books::groupName(db, "MALGRUP1", 1, "ILAC");
        books::unit(db, "ADET");
        books::firm(db, {{"RECORD_NO", 7}, {"RECORD_ID", 7}, {"ADI", "TARIM AS"}, {"ADRES", "Merkez"},
                         {"SEHIR", "ANTALYA"}});
    }
    TForm_Mal* openCard()
    {
        return showCard(new TForm_Mal);
    }

    int addGoods(const Goods& g)
    {
        // The row is written straight to the table without the card, so none of the card's checks
        // or defaults apply. Supplier, unit, rates and price are fixed values; a test that depends
        // on one of them has to change it in the card.
        books::Values v{{"RECORD_CODE", g.code}, {"RECORD_ID", g.recordId}, {"ID", g.id}, {"ADI", g.adi},
                        {"BARKOD", g.barkod}, {"BIRIM", "ADET"}, {"FIRMARECORDNO", 7}, {"VADEFARKIORANI", 2.0},
                        {"KARORANI", 10.0}, {"SATISFIYATI1", 100.0}, {"MALIYETTIPI", g.maliyet}};
        // Leaving the key out of the values, rather than passing 0, is what lets the database
        // number the row.
        if (g.recordNo)
            v["RECORD_NO"] = g.recordNo;
        if (!g.etkiliMadde.isEmpty())
            v["ETKILIMADDE"] = g.etkiliMadde;
        return books::goods(db, v);
    }
    QVariant column(const QString& adi, const QString& col)
    {
        // The item is looked up by its name, which the tests keep unique. The name goes into the
        // SQL text as it is, so it must hold no quote. The two-argument arg() fills both places in
        // one pass.
        return db.scalar(QStringLiteral("SELECT %1 FROM MAL WHERE ADI = '%2'").arg(col, adi));
    }

    // Every required input filled; the name and barcode as given.
    void fillRequired(const QString& adi = QStringLiteral("KARATE"), const QString& barkod = QString())
    {
        // An empty barcode types nothing, which leaves the input untouched and lets the save
        // supply the default barcode.
        type(card->DBEdit_MalADi, adi);
        if (!barkod.isEmpty())
            type(card->DBEdit_MalBARKOD, barkod);
        type(card->RxLookupEdit_Grup1, QStringLiteral("ILAC"));
        // findText gives -1 for a name that is not listed, which would leave the item without a
        // supplier and make the save stop at the required inputs.
        card->RxDBLookupCombo_Firma->setCurrentIndex(card->RxDBLookupCombo_Firma->findText("TARIM AS"));
        type(card->RxLookupEdit_Birim, QStringLiteral("ADET"));
        // The price must differ from 0 to count as filled. Index 0 of the cost methods is the
        // average cost, stored as 1.
        card->CurrencyEdit_SatisFiyati1->setValue(12.5);
        card->EDT_MALIYET->setCurrentIndex(0);
    }
    void pick(int recordId)
    {
        // All four inputs are emptied so that the number typed next is the only thing searched
        // for.
        for (QLineEdit* e : {card->DBEdit_MalNO, card->DBEdit_MalKODu, card->DBEdit_MalADi, card->DBEdit_MalBARKOD})
            e->clear();
        type(card->DBEdit_MalNO, QString::number(recordId));
        QTest::keyClick(card->grid(), Qt::Key_Return);
        // On a failure this leaves the helper but not the calling test, hence the number in the
        // output.
        ASSERT_EQ(card->mode(), CardMode::Edit) << recordId;
    }
    // Reads RECORD_ID from the search list in its present order, so a test can compare both which
    // items are listed and their order.
    QList<int> listedNumbers() const
    {
        QList<int> ids;
        for (int r = 0; r < card->searchList()->rowCount(); ++r)
            ids << card->searchList()->value(r, "RECORD_ID").toInt();
        return ids;
    }
    // Spin boxes and editable combos may hand the focus to a line edit inside them, so a focused
    // descendant counts as well. isAncestorOf is false for the widget itself, which is why it is
    // compared separately. No focus at all gives false.
    static bool focusIsIn(QWidget* input)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == input || input->isAncestorOf(f));
    }
    // scalar returns one value, so the names are fetched one by one. ROWS counts from 1, hence i +
    // 1, and the single argument fills both places of %2: the second name is read with ROWS 2 TO
    // 2. The order by RECORD_NO keeps the rows apart from one query to the next.
    QStringList pests(int malRecordNo)
    {
        QStringList names;
        const int n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZARARLI WHERE MALRECORDNO = %1").arg(malRecordNo))
                          .toInt();
        for (int i = 0; i < n; ++i)
            names << db.scalar(QStringLiteral("SELECT ADI FROM ZARARLI WHERE MALRECORDNO = %1 ORDER BY RECORD_NO "
                                              "ROWS %2 TO %2")
                                   .arg(malRecordNo)
                                   .arg(i + 1))
                         .toString();
        return names;
    }

    // Answers what comes up while a test has no responder of its own; one created inside a test
    // receives the messages for as long as it lives.
    MessageResponder yesToTheRest{MsgButton::Yes};
};

}  // namespace

// --- numbering and the default barcode ---------------------------------------------

TEST_F(MalCardTest, NumberCodeAndBarcodeLeftEmptyShareTheNextNumber)
{
    // All three values come from the item's key and not from the highest RECORD_ID: after a row
    // with key 12344 and number 3 the new item gets 12345, not 4. The code is that number padded
    // to 8 digits, the barcode the same number padded to 16.
    struct Case {
        const char* what;
        std::vector<Goods> rows;
        int wantNumber;
        QString wantCode, wantBarcode;
    };
    const Case cases[] = {
        {"empty table", {}, 1, "00000001", "0000000000000001"},
        {"last key 12344, lower numbers free",
         {{.recordNo = 12344, .recordId = 3, .id = "A3", .adi = "ESKI", .barkod = "B3"}},
         12345,
         "00012345",
         "0000000000012345"},
    };
    openCard();
    for (const Case& c : cases) {
        // Also removes the item saved in the round before; its name KARATE would otherwise be
        // refused as taken.
        db.exec("DELETE FROM MAL");
        for (const Goods& g : c.rows)
            addGoods(g);
        // Starts a fresh row after the table was changed behind the open card.
        card->Action_Vazgec->trigger();
        MessageResponder responder;
        fillRequired();
        card->Action_Kaydet->trigger();

        EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Yeni Mal Kaydedildi.\r\nYeni Mal NO : %1.\r\n"
                                                               "Yeni Mal KODU : %2.")
                                                    .arg(c.wantNumber)
                                                    .arg(c.wantCode)})
            << c.what;
        EXPECT_EQ(column("KARATE", "RECORD_ID").toInt(), c.wantNumber) << c.what;
        EXPECT_EQ(column("KARATE", "ID").toString(), c.wantCode) << c.what;
        EXPECT_EQ(column("KARATE", "BARKOD").toString(), c.wantBarcode) << c.what;
        EXPECT_EQ(column("KARATE", "FIRMARECORDNO").toInt(), 7) << c.what;
        EXPECT_EQ(column("KARATE", "DEVIRMIKTARI").toDouble(), 0) << c.what;
        // A save leads straight to the next new row, so the name just typed must be gone.
        EXPECT_EQ(card->mode(), CardMode::Insert) << c.what;
        EXPECT_TRUE(card->DBEdit_MalADi->text().isEmpty()) << c.what;
    }
}

TEST_F(MalCardTest, NewItemWithANameOrBarcodeOfAnotherItemIsRefused)
{
    // Both refusals come from the save, not from the typing, and they leave the database as it
    // was.
    struct Case {
        const char* what;
        QString adi, barkod;
        QString message;
        int help;
        bool onName;
    };
    // Each case breaks one rule only: the first leaves the barcode empty, the second uses a name
    // nobody has. The refusal can then come from one check alone.
    const Case cases[] = {
        {"name", "ESKI", "", "Aynı isimde iki mal tanıtamazsınız.!", 1107, true},
        {"barcode", "YENI", "869001", "Aynı barkodda iki mal tanıtamazsınız.!", 1108, false},
    };
    // Two items are stored so that a list showing just number 3 proves the narrowing to the
    // holder.
    addGoods({.recordId = 3, .id = "A3", .adi = "ESKI", .barkod = "869001"});
    addGoods({.recordId = 4, .id = "A4", .adi = "BASKA", .barkod = "869002"});
    openCard();
    for (const Case& c : cases) {
        card->Action_Vazgec->trigger();
        MessageResponder responder;
        fillRequired(c.adi, c.barkod);
        card->Action_Kaydet->trigger();

        // First the refusal with its own help page, then the general failure of the save.
        ASSERT_EQ(responder.messages().size(), 2u) << c.what;
        const Message& refusal = responder.messages()[0];
        EXPECT_EQ(refusal.text, c.message) << c.what;
        EXPECT_EQ(refusal.kind, MsgKind::Error);
        EXPECT_EQ(refusal.buttons, MsgButton::Ok | MsgButton::Help);
        EXPECT_EQ(refusal.helpContext, c.help);
        EXPECT_EQ(responder.messages()[1].text, kSaveFailed);
        EXPECT_EQ(responder.messages()[1].helpContext, 1115);
        EXPECT_EQ(listedNumbers(), QList<int>{3}) << c.what;  // the holder is listed
        EXPECT_TRUE(focusIsIn(c.onName ? card->DBEdit_MalADi : card->DBEdit_MalBARKOD)) << c.what;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MAL").toInt(), 2) << c.what;
        EXPECT_EQ(card->DBEdit_MalADi->text(), c.adi);  // the row stays as typed
    }
}

TEST_F(MalCardTest, PickedItemKeepsItsNameAndBarcodeUniqueAndTheBarcodeNotEmpty)
{
    struct Case {
        const char* what;
        // A pointer to member lets the table name the input without a card at hand; it is applied
        // to the open card with ->*.
        QLineEdit* TForm_Mal::*input;
        QString typed;
        QString message;
        int help;
    };
    const Case cases[] = {
        {"name of another", &TForm_Mal::DBEdit_MalADi, "BASKA",
         "Aynı isimde iki mal tanıtamaz yada adı boş bırakamazsınız.!", 1107},
        {"barcode of another", &TForm_Mal::DBEdit_MalBARKOD, "869002",
         "Aynı barkodda iki mal tanıtamaz yada barkodu boş bırakamazsınız.!", 1108},
        {"barcode emptied", &TForm_Mal::DBEdit_MalBARKOD, "",
         "Aynı barkodda iki mal tanıtamaz yada barkodu boş bırakamazsınız.!", 1108},
    };
    const int rec = addGoods({.recordId = 3, .id = "A3", .adi = "ESKI", .barkod = "869001"});
    addGoods({.recordId = 4, .id = "A4", .adi = "BASKA", .barkod = "869002"});
    openCard();
    for (const Case& c : cases) {
        // Every round ends by dropping the item, so it has to be picked again, which also brings
        // back the stored values.
        pick(3);
        MessageResponder responder;
        (card->*c.input)->clear();
        // For the emptied barcode this types nothing, and the clearing before it is the whole
        // change.
        type(card->*c.input, c.typed);
        card->Action_Kaydet->trigger();
        EXPECT_EQ(texts(responder), (QStringList{c.message, kSaveFailed})) << c.what;
        ASSERT_FALSE(responder.messages().empty());
        EXPECT_EQ(responder.messages()[0].helpContext, c.help) << c.what;
        // Name and barcode are read in one value, so a single comparison shows that neither was
        // written.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADI || '/' || BARKOD FROM MAL WHERE RECORD_NO = %1").arg(rec))
                      .toString(),
                  "ESKI/869001")
            << c.what;
        card->Action_Vazgec->trigger();
    }
    // A changed barcode that no other item has is written.
    pick(3);
    MessageResponder responder;
    card->DBEdit_MalBARKOD->clear();
    type(card->DBEdit_MalBARKOD, "869009");
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Mal Kaydedildi.\r\nMal NO : 3.\r\nMal KODU : A3.")});
    EXPECT_EQ(column("ESKI", "BARKOD").toString(), "869009");
}

// --- required inputs, cost methods, rates ----------------------------------------

TEST_F(MalCardTest, RequiredInputsIncludeANonZeroFirstPriceAndACostMethod)
{
    // The same message is expected for all the cases; what tells them apart is the input that gets
    // the focus.
    const QString required = QStringLiteral("Adı, Grup 1, Firma Adı, Birimi, 1.Satış Fiyatı ve Maliyet Hesaplama Tipi "
                                            "alanları boş bırakılamaz.!");
    struct Case {
        const char* what;
        // Undoes one input after fillRequired has filled them all, so that input is the sole
        // reason for the refusal.
        std::function<void(TForm_Mal*)> spoil;
        bool onFirstTab;  // the first tab is shown before its input takes the focus
    };
    const Case cases[] = {
        {"no name", [](TForm_Mal* c) { c->DBEdit_MalADi->clear(); }, false},
        {"no supplier", [](TForm_Mal* c) { c->RxDBLookupCombo_Firma->setCurrentIndex(-1); }, false},
        {"first price 0", [](TForm_Mal* c) { c->CurrencyEdit_SatisFiyati1->setValue(0); }, true},
        {"no cost method", [](TForm_Mal* c) { c->EDT_MALIYET->setCurrentIndex(-1); }, true},
    };
    // Filled once the card is open, as its widgets do not exist before. The entries follow the
    // order of the cases and are read with i.
    QWidget* focusOf[] = {nullptr, nullptr, nullptr, nullptr};
    openCard();
    focusOf[0] = card->DBEdit_MalADi;
    focusOf[1] = card->RxDBLookupCombo_Firma;
    focusOf[2] = card->CurrencyEdit_SatisFiyati1;
    focusOf[3] = card->EDT_MALIYET;
    int i = 0;
    for (const Case& c : cases) {
        card->Action_Vazgec->trigger();
        MessageResponder responder;
        fillRequired();
        c.spoil(card);
        // The save starts from the second tab. For the price and the cost method the card must
        // turn back to tab 0, or the focus would go to a hidden input; for the name and the
        // supplier the tab stays at 1.
        card->PageControl->setCurrentIndex(1);
        card->Action_Kaydet->trigger();
        ASSERT_EQ(responder.messages().size(), 1u) << c.what;
        EXPECT_EQ(responder.messages()[0].text, required) << c.what;
        EXPECT_EQ(responder.messages()[0].helpContext, 1105) << c.what;
        EXPECT_TRUE(focusIsIn(focusOf[i])) << c.what;
        EXPECT_EQ(card->PageControl->currentIndex(), c.onFirstTab ? 0 : 1) << c.what;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MAL").toInt(), 0) << c.what;
        ++i;
    }
    // A negative first price passes.
    card->Action_Vazgec->trigger();
    MessageResponder responder;
    fillRequired();
    // Only 0 counts as an empty price, so -5 is accepted and stored with its sign.
    card->CurrencyEdit_SatisFiyati1->setValue(-5);
    card->Action_Kaydet->trigger();
    EXPECT_DOUBLE_EQ(column("KARATE", "SATISFIYATI1").toDouble(), -5);
}

TEST_F(MalCardTest, CostMethodIsChosenFromTheThreeMethodsAndShownOnAPick)
{
    openCard();
    // An ASSERT, because the loop below reads three entries by index.
    ASSERT_EQ(card->EDT_MALIYET->count(), 3);
    const QStringList names{"Ortalama Maliyet", "İlk Giren İlk Çıkar (FİFO)", "Son Giren İlk Çıkar (LİFO)"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(card->EDT_MALIYET->itemText(i), names[i]);
        // The stored method is one more than the position in the list: index 1 is saved as 2. The
        // data of the entry is what ties them together, so a new order of the texts must carry the
        // numbers along.
        EXPECT_EQ(card->EDT_MALIYET->itemData(i).toInt(), i + 1);
    }
    EXPECT_EQ(card->EDT_MALIYET->currentIndex(), -1);  // a new item has none

    MessageResponder responder(MsgButton::Yes);
    fillRequired();
    card->EDT_MALIYET->setCurrentIndex(1);
    card->Action_Kaydet->trigger();
    EXPECT_EQ(column("KARATE", "MALIYETTIPI").toInt(), 2);

    // The other direction: a stored 3 has to show the third entry, and choosing index 0 then
    // writes 1.
    addGoods({.recordId = 50, .id = "L50", .adi = "LIFO", .barkod = "L50", .maliyet = 3});
    pick(50);
    EXPECT_EQ(card->EDT_MALIYET->currentText(), names[2]);
    card->EDT_MALIYET->setCurrentIndex(0);
    card->Action_Kaydet->trigger();
    EXPECT_EQ(column("LIFO", "MALIYETTIPI").toInt(), 1);
}

TEST_F(MalCardTest, NewItemStartsWithTheRatesOfTheSettings)
{
    // Written before the card is opened, so the very first new row must already show them.
    books::settings(db, {{"KDV", 8.0}, {"KAR", 25.0}, {"VADEFARKIORANI", 2.5}});
    openCard();
    EXPECT_DOUBLE_EQ(card->RxSpinEdit_KDVOrani->value(), 8);
    EXPECT_DOUBLE_EQ(card->RxSpinEdit_KarOrani->value(), 25);
    EXPECT_DOUBLE_EQ(card->RxSpinEdit_VadeFarkiOrani->value(), 2.5);
    EXPECT_DOUBLE_EQ(card->CurrencyEdit_SatisFiyati2->value(), 0);
    EXPECT_FALSE(card->hasUnsavedChanges());  // the defaults are no change

    MessageResponder responder;
    // fillRequired leaves the three rates alone, so what the row holds afterwards are the defaults
    // from the settings.
    fillRequired();
    card->Action_Kaydet->trigger();
    EXPECT_DOUBLE_EQ(column("KARATE", "KDVORANI").toDouble(), 8);
    EXPECT_DOUBLE_EQ(column("KARATE", "KARORANI").toDouble(), 25);
    EXPECT_DOUBLE_EQ(column("KARATE", "VADEFARKIORANI").toDouble(), 2.5);
    // The next new item starts from the settings again.
    EXPECT_DOUBLE_EQ(card->RxSpinEdit_KarOrani->value(), 25);
}

// --- registration row -------------------------------------------------------------

TEST_F(MalCardTest, RegistrationRowIsSavedWithTheItem)
{
    // One save writes two tables: the registration in MAL_RUHSAT, tied to the item by
    // MAL_RECORD_NO, and copies of some of its columns in MAL.
    openCard();
    MessageResponder responder(MsgButton::Yes);
    fillRequired();
    type(card->DBEdit1, "BAYER TURK");
    type(card->DBEdit3, "R-2006/41");
    // Typed as day, month and year; the check below expects 15 March 2006 in a real date column,
    // not a text.
    type(card->DBDateEdit1, "15.03.2006");
    type(card->DBEdit5, "Lambda-cyhalothrin 50 g/l");
    type(card->DBEdit7, "EC");
    card->Action_Kaydet->trigger();
    // One message means that the item was saved without a question or a refusal; otherwise the
    // texts are printed.
    ASSERT_EQ(responder.messages().size(), 1u) << texts(responder).join("|").toStdString();

    const int rec = column("KARATE", "RECORD_NO").toInt();
    // Queries anew at each call, so the same lambda shows the row before and after the change
    // further down.
    auto ruhsat = [&](const char* col) {
        return db.scalar(QStringLiteral("SELECT %1 FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %2")
                             .arg(QLatin1String(col))
                             .arg(rec));
    };
    EXPECT_EQ(ruhsat("RUHSAT_FIRMASI").toString(), "BAYER TURK");
    EXPECT_EQ(ruhsat("RUHSAT_NUMARASI").toString(), "R-2006/41");
    EXPECT_EQ(ruhsat("RUHSAT_TARIHI").toDate(), QDate(2006, 3, 15));
    EXPECT_EQ(ruhsat("AKTIF_MADDE_ADI").toString(), "Lambda-cyhalothrin 50 g/l");
    EXPECT_EQ(ruhsat("FORMULASYONU").toString(), "EC");
    // The goods row keeps copies of the registration.
    EXPECT_EQ(column("KARATE", "RUHSAT_FIRMASI").toString(), "BAYER TURK");
    EXPECT_EQ(column("KARATE", "RUHSAT_NUMARASI").toString(), "R-2006/41");
    EXPECT_EQ(column("KARATE", "RUHSAT_TARIHI").toDate(), QDate(2006, 3, 15));
    EXPECT_TRUE(card->DBEdit1->text().isEmpty());  // the new row starts empty

    // A change on a picked item updates the one row and leaves what the
    // registration window keeps.
    db.exec(QStringLiteral("UPDATE MAL_RUHSAT SET ACIKLAMA = 'Bakanlik onayli' WHERE MAL_RECORD_NO = %1").arg(rec));
    // The pick needs the item's RECORD_ID, while rec is its RECORD_NO.
    pick(column("KARATE", "RECORD_ID").toInt());
    EXPECT_EQ(card->DBEdit3->text(), "R-2006/41");
    EXPECT_EQ(card->DBDateEdit1->text(), "15.03.2006");
    card->DBEdit3->clear();
    type(card->DBEdit3, "R-2010/7");
    card->Action_Kaydet->trigger();
    // The second save must find the row by the item's key. An insert instead of an update would
    // leave two rows here.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %1").arg(rec)).toInt(), 1);
    EXPECT_EQ(ruhsat("RUHSAT_NUMARASI").toString(), "R-2010/7");
    // ACIKLAMA was set directly in the database and is not among the inputs filled here. A save
    // that replaced the row instead of updating it would lose the text.
    EXPECT_EQ(ruhsat("ACIKLAMA").toString(), "Bakanlik onayli");
    EXPECT_EQ(column("KARATE", "RUHSAT_NUMARASI").toString(), "R-2010/7");
}

TEST_F(MalCardTest, PickedItemWithoutRegistrationGetsOneWithTheActiveSubstanceCut)
{
    // Sixty characters against the 40 kept in the registration row: the first 40 go there, and the
    // goods row still holds all 60.
    const QString longName = QString(60, QLatin1Char('x'));
    const int rec = addGoods({.recordId = 9, .id = "A9", .adi = "UZUN", .barkod = "U9", .etkiliMadde = longName});
    openCard();
    pick(9);
    MessageResponder responder;
    // Nothing was changed in the card, and the save still creates the registration row from what
    // the goods row holds.
    card->Action_Kaydet->trigger();
    EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Mal Kaydedildi.\r\nMal NO : 9.\r\nMal KODU : A9.")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AKTIF_MADDE_ADI FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %1").arg(rec))
                  .toString(),
              longName.left(40));
    EXPECT_EQ(column("UZUN", "ETKILIMADDE").toString(), longName);  // the goods row keeps it whole
}

// --- pests -----------------------------------------------------------------------

TEST_F(MalCardTest, PestsAreAddedAndDeletedOnAPickedItemOnly)
{
    // Pests hang on the item's RECORD_NO, so the list needs a stored item. The card's own new row
    // has none to give, and there "Yeni" adds no row.
    const int rec = addGoods({.recordId = 3, .id = "A3", .adi = "ESKI", .barkod = "869001"});
    books::pest(db, {{"MALRECORDNO", rec}, {"ADI", "Yaprak biti"}});
    openCard();
    EXPECT_FALSE(card->Panel_Zararli->isEnabled());  // a new item has no pests yet
    card->BitBtn_ZararliYeni->click();
    EXPECT_EQ(card->DBGrid_Zararli->rowCount(), 0);

    pick(3);
    EXPECT_TRUE(card->Panel_Zararli->isEnabled());
    ASSERT_EQ(card->DBGrid_Zararli->rowCount(), 1);
    EXPECT_EQ(card->DBGrid_Zararli->item(0, 0)->text(), "Yaprak biti");

    // "Yeni" and a name typed with Enter: posted and committed at once.
    card->PageControl->setCurrentIndex(1);
    card->BitBtn_ZararliYeni->click();
    card->BitBtn_ZararliYeni->click();  // one new row at a time
    ASSERT_EQ(card->DBGrid_Zararli->rowCount(), 2);
    // "Yeni" puts the focus into the editor of the new cell, which can be reached through the
    // focus alone. The ASSERT makes sure it belongs to the grid before anything is typed.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && card->DBGrid_Zararli->isAncestorOf(editor));
    type(editor, "Kirmizi orumcek");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits its editor on a queued call
    EXPECT_EQ(pests(rec), (QStringList{"Yaprak biti", "Kirmizi orumcek"}));
    // The lowest code over both rows is 1, so the pest typed in the card was not stored with a
    // smaller one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MIN(RECORD_CODE) FROM ZARARLI WHERE MALRECORDNO = %1").arg(rec)).toInt(),
              1);

    // "Sil" deletes the current pest without a question.
    MessageResponder responder;
    // "Sil" works on the current cell, so row 0 has to be chosen explicitly: after the typing the
    // current row would be the new one.
    card->DBGrid_Zararli->setCurrentCell(0, 0);
    card->BitBtn_ZararliSil->click();
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(pests(rec), QStringList{"Kirmizi orumcek"});
    EXPECT_EQ(card->DBGrid_Zararli->rowCount(), 1);

    // Dropping the item closes the list and disables the panel again.
    card->Action_Vazgec->trigger();
    EXPECT_FALSE(card->Panel_Zararli->isEnabled());
    EXPECT_EQ(card->DBGrid_Zararli->rowCount(), 0);
}

TEST_F(MalCardTest, ClosingTheCardPostsAPestNameStillBeingTyped)
{
    const int rec = addGoods({.recordId = 3, .id = "A3", .adi = "ESKI", .barkod = "869001"});
    openCard();
    pick(3);
    card->PageControl->setCurrentIndex(1);
    card->BitBtn_ZararliYeni->click();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && card->DBGrid_Zararli->isAncestorOf(editor));
    // No Enter follows, so the name exists only in the open editor.
    type(editor, "Trips");
    // Closing has to commit the editor before the list goes away. The check then reads the
    // database and not the card.
    card->close();
    EXPECT_EQ(pests(rec), QStringList{"Trips"});
}

// --- deletion ---------------------------------------------------------------------

TEST_F(MalCardTest, ItemNamedByAStockMovementCannotBeDeleted)
{
    // Two items differ in what refers to them: the first has a stock movement, the second only a
    // registration row and a pest. The movement alone blocks the deletion.
    const int moved = addGoods({.recordId = 3, .id = "A3", .adi = "ESKI", .barkod = "869001"});
    const int free = addGoods({.recordId = 4, .id = "A4", .adi = "BOS", .barkod = "869002"});
    // Even a cancelled movement keeps the item.
    books::stockMovement(db, {{"RECORD_CODE", 0}, {"MALRECORDNO", moved}, {"ADET", 5.0},
                              {"ISLEMTARIHI", QDate(2024, 1, 10)}});
    // These rows do not hold the item back, and the counts at the end show that they stay behind
    // once it is deleted.
    books::licence(db, {{"MAL_RECORD_NO", free}, {"RUHSAT_NUMARASI", "R1"}});
    books::pest(db, {{"MALRECORDNO", free}, {"ADI", "Trips"}});
    openCard();
    pick(3);
    EXPECT_FALSE(card->Action_Sil->isEnabled());

    pick(4);
    ASSERT_TRUE(card->Action_Sil->isEnabled());
    {
        MessageResponder responder(MsgButton::Yes);
        card->Action_Sil->trigger();
        EXPECT_EQ(texts(responder),
                  QStringList{QStringLiteral("Mal NO : 4.\r\nMal KODU : A4.\r\nMal Adı : BOS.\r\nMal Barkod : 869002.\r\n"
                                             "Bu malı silmek istediğinizden emin misiniz?")});
    }
    // The item's key was taken before the deletion, so it can still be used to look for the row
    // and for those that named it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL WHERE RECORD_NO = %1").arg(free)).toInt(), 0);
    // Only the goods row goes.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL_RUHSAT WHERE MAL_RECORD_NO = %1").arg(free)).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZARARLI WHERE MALRECORDNO = %1").arg(free)).toInt(), 1);
    EXPECT_EQ(card->mode(), CardMode::Insert);
    EXPECT_EQ(listedNumbers(), QList<int>{3});  // the full list again
}

TEST_F(MalCardTest, DeletionIsRefusedWithoutTheRightOrWhenAMovementArrivedAfterThePick)
{
    const int rec = addGoods({.recordId = 4, .id = "A4", .adi = "BOS", .barkod = "869002"});
    openCard();
    pick(4);
    ASSERT_TRUE(card->Action_Sil->isEnabled());

    // The right is withdrawn after the pick, while the command is still enabled. It must be looked
    // up again when the command runs, and the single message shows that the refusal comes before
    // the question.
    dm->Options.setFlag(QStringLiteral("MAL_SIL"), false);
    {
        MessageResponder responder(MsgButton::Yes);
        card->Action_Sil->trigger();
        EXPECT_EQ(texts(responder), QStringList{QStringLiteral("Mal Silme Hakkınız Verilmemiştir.")});
    }
    dm->Options.setFlag(QStringLiteral("MAL_SIL"), true);
    // The movement arrives after the pick decided that "Sil" is available, so the enabled state is
    // out of date. The deletion has to look for movements itself.
    books::stockMovement(db, {{"MALRECORDNO", rec}, {"ADET", 5.0}, {"ISLEMTARIHI", QDate(2024, 1, 10)}});
    {
        MessageResponder responder(MsgButton::Yes);
        card->Action_Sil->trigger();
        // One message, and it is an error: the question is not even asked.
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MAL WHERE RECORD_NO = %1").arg(rec)).toInt(), 1);
}

// --- revaluation-exempt bit --------------------------------------------------------

TEST_F(MalCardTest, RevaluationExemptBoxSetsBitTwoOfTheCode)
{
    // The box stands for the value 2 in RECORD_CODE, beside the 1 of a live item: checked gives 1
    // + 2 = 3, and unchecking takes the 2 away and leaves 1.
    openCard();
    EXPECT_EQ(card->CheckBox_YDIM->text(), " : Yeniden Değerlendime İşleminden Muaf");
    MessageResponder responder(MsgButton::Yes);
    fillRequired();
    card->CheckBox_YDIM->click();
    card->Action_Kaydet->trigger();
    EXPECT_EQ(column("KARATE", "RECORD_CODE").toInt(), 3);

    // Picking the item again reads the box back from the stored 3, and the click then clears it.
    pick(column("KARATE", "RECORD_ID").toInt());
    EXPECT_TRUE(card->CheckBox_YDIM->isChecked());
    card->CheckBox_YDIM->click();
    card->Action_Kaydet->trigger();
    EXPECT_EQ(column("KARATE", "RECORD_CODE").toInt(), 1);
}

// --- Enter order --------------------------------------------------------------------

TEST_F(MalCardTest, EnterFromTheDirectionsOfUseGoesOnToTheRegistrationTab)
{
    // The Enter order crosses from one tab to the other: the tab has to change first, since an
    // input on a hidden tab cannot take the focus.
    openCard();
    card->DBEdit_KullanilisSekli->setFocus();
    QTest::keyClick(card->DBEdit_KullanilisSekli, Qt::Key_Return);
    EXPECT_EQ(card->PageControl->currentIndex(), 1);
    EXPECT_TRUE(focusIsIn(card->DBEdit1));
    QTest::keyClick(card->DBEdit1, Qt::Key_Return);
    EXPECT_TRUE(focusIsIn(card->DBEdit3));
}

TEST_F(MalCardTest, SupplierListIsReadAgainWhenTheSupplierInputIsEntered)
{
    openCard();
    ASSERT_EQ(card->RxDBLookupCombo_Firma->count(), 1);
    // A choice is made before the list changes so that the test can see whether it survives the
    // new reading.
    card->RxDBLookupCombo_Firma->setCurrentIndex(0);
    // A firm added meanwhile (in a supplier card), and one no longer live.
    books::firm(db, {{"RECORD_NO", 8}, {"RECORD_ID", 8}, {"ADI", "AGRO LTD"}, {"ADRES", "Merkez"},
                     {"SEHIR", "ANTALYA"}});
    // RECORD_CODE 0 keeps this firm off the list, so the count below is 2 and not 3.
    books::firm(db, {{"RECORD_NO", 9}, {"RECORD_CODE", 0}, {"RECORD_ID", 9}, {"ADI", "KAPALI"}, {"ADRES", "Merkez"},
                     {"SEHIR", "ANTALYA"}});
    // The focus is put elsewhere first, so that the next line really enters the supplier input.
    card->DBEdit_MalADi->setFocus();
    card->RxDBLookupCombo_Firma->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(card->RxDBLookupCombo_Firma->count(), 2);
    // The new firm comes first, which moves TARIM AS from index 0 to 1. The card has to restore
    // the choice by the firm itself; keeping the old index would silently switch the item to AGRO
    // LTD.
    EXPECT_EQ(card->RxDBLookupCombo_Firma->itemText(0), "AGRO LTD");
    EXPECT_EQ(card->RxDBLookupCombo_Firma->currentText(), "TARIM AS");  // the choice stays
}
