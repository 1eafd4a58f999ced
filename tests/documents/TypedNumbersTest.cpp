// One table of texts typed into every kind of number input of the windows,
// as the clerk types them, and what the save stores: a number written as
// the program writes numbers (thousands dots, a decimal comma) is stored as
// that number; a text the input cannot take is told and nothing of it is
// stored, never another number.
#include "SalesTest.h"

#include "collections/Unit_KasaIslem.h"
#include "collections/Unit_Tahsilat.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "records/Unit_HizliFiyatTanitimi.h"
#include "records/Unit_Mal.h"
#include "sales/Unit_PesinSatisB.h"
#include "sales/Unit_SatisBarkod.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <optional>

namespace typed_numbers_test {

using platform::ui::MessageResponder;
using std::nullopt;

// The texts typed, and what each kind of input stores of them (none: the
// text is refused with a word and nothing of it is stored).
struct Row {
    const char* keys;
    std::optional<double> quantity;    // a line grid's quantity: three decimals, nine characters
    std::optional<double> amount;      // an amount box: kuruş
    std::optional<double> price;       // the goods card's price: five decimals, fifteen characters
    std::optional<double> rate;        // the goods card's VAT rate: a spin box of one decimal, 0 to 100
    std::optional<double> listPrice;   // the quick price column: kuruş
};

const Row kTyped[] = {
    {"1.000,5", 1000.5, 1000.5, 1000.5, nullopt, 1000.5},
    {"9.999.999,999", nullopt, nullopt, 9999999.999, nullopt, nullopt},
    {"25.000", 25, 25, 25, 25, 25},
    {"12,5", 12.5, 12.5, 12.5, 12.5, 12.5},
    {"12,3456", nullopt, nullopt, 12.3456, nullopt, nullopt},
    {"1e3", nullopt, nullopt, nullopt, nullopt, nullopt},
    {"1,2,3", nullopt, nullopt, nullopt, nullopt, nullopt},
    {"1.00,5", nullopt, nullopt, nullopt, nullopt, nullopt},
};

class TypedNumbersTest : public SalesTest {
protected:
    TypedNumbersTest() { m_ini = "YaziciYaz=yazma\r\n"; }

    void seed() override
    {
        musteri = customer();
        ek = ekHesap(musteri);
        gubre = goods({.adi = "GÜBRE", .barkod = "869002", .listeSekli = 1, .faturaSekli = 1});
        ortaklar = books::account(db, {{"RECORD_CODE", 3}, {"RECORD_ID", 11}, {"ADI", "ORTAKLAR"}, {"GRUP1", ""},
                                       {"GRUP2", ""}});
        firma = books::firm(db, {{"RECORD_ID", 7}, {"ADI", "TARIM AS"}, {"ADRES", "Merkez"}, {"SEHIR", "ANTALYA"}});
        books::groupName(db, "MALGRUP1", 1, "ILAC");
        books::unit(db, "ADET");
    }

    void TearDown() override
    {
        close();
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        SalesTest::TearDown();
    }

    void close()
    {
        if (w) {
            MessageResponder leave(platform::ui::MsgButton::Yes);
            delete w.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <class W>
    W* show(QWidget* made)
    {
        close();
        if (!mainForm) {
            mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
            shell::MainForm = mainForm.get();
        }
        w = made;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return static_cast<W*>(w.data());
    }

    // Each key where the focus is when it is pressed, as a keyboard sends it.
    static void typeInFocus(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            QTest::keyClick(QApplication::focusWidget(), *k);
    }

    // The keys typed into the input as the clerk types them, after giving
    // it the focus with its text selected, and then the save key where the
    // focus is.  The sentences told on the way (questions answered Yes).
    QStringList typeAndSave(QWidget* input, const char* keys)
    {
        input->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            edit->selectAll();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(input))
            spin->selectAll();
        typeInFocus(keys);
        MessageResponder told([](const platform::ui::Message& m) {
            return platform::ui::has(m.buttons, platform::ui::MsgButton::Yes) ? platform::ui::MsgButton::Yes
                                                                              : platform::ui::MsgButton::Ok;
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        return testsupport::texts(told);
    }

    double scalar(const QString& sql) { return db.scalar(sql).toDouble(); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    // What the goods card saves of a new item with every required input
    // filled, the first price 12,5, and the keys typed into `input`.
    QStringList newGoods(const std::function<QWidget*(records::TForm_Mal*)>& input, const char* keys)
    {
        auto* card = show<records::TForm_Mal>(new records::TForm_Mal);
        card->DBEdit_MalADi->setText(QStringLiteral("KARATE %1").arg(++m_goods));
        card->RxLookupEdit_Grup1->setEditText(QStringLiteral("ILAC"));
        card->RxDBLookupCombo_Firma->setCurrentIndex(card->RxDBLookupCombo_Firma->findText("TARIM AS"));
        card->RxLookupEdit_Birim->setEditText(QStringLiteral("ADET"));
        card->CurrencyEdit_SatisFiyati1->setValue(12.5);
        card->EDT_MALIYET->setCurrentIndex(0);
        return typeAndSave(input(card), keys);
    }

    int musteri = 0, ek = 0, gubre = 0, ortaklar = 0, firma = 0;
    std::unique_ptr<shell::TMainForm> mainForm;
    QPointer<QWidget> w;

private:
    int m_goods = 0;
};

// A refused text is told first, with a sentence of typed numbers: no
// number, too many decimals, too long, beyond the range.
void expectRefused(const QStringList& told, const char* keys)
{
    ASSERT_FALSE(told.isEmpty()) << keys;
    const QString first = told.first();
    EXPECT_TRUE(first.startsWith(QLatin1Char('\''))
                && (first.contains(QStringLiteral("' geçerli")) || first.contains(QStringLiteral("' çok uzun"))))
        << first.toStdString();
}

}  // namespace typed_numbers_test

using namespace typed_numbers_test;

// The credit sale's quantity cell: Enter takes the number or tells why not;
// the slip saved keeps the line's quantity as typed, or the 1 it had.
TEST_F(TypedNumbersTest, ALineGridQuantityStoresTheNumberTypedOrNothingOfIt)
{
    for (const Row& r : kTyped) {
        SCOPED_TRACE(r.keys);
        auto* sale = show<sales::TForm_SatisBarkod>(sales::makeSatisBarkod({musteri, ek}));
        platform::ui::LineGrid* grid = sale->StringGrid_Satis;
        grid->setFocus();
        grid->moveTo(1, sales::TForm_SatisBarkod::ColBarkod);
        typeInFocus("869002");
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
        grid->moveTo(1, sales::TForm_SatisBarkod::ColAdet);
        typeInFocus(r.keys);
        ASSERT_TRUE(grid->editorOpen());
        {
            MessageResponder told;
            QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
            if (!r.quantity)
                expectRefused(testsupport::texts(told), r.keys);
            else
                EXPECT_TRUE(told.messages().empty());
        }
        if (grid->editorOpen())
            QTest::keyClick(grid->editorWidget(), Qt::Key_Escape);
        const int before = count("SELECT COUNT(*) FROM SATISKALEM");
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_EQ(count("SELECT COUNT(*) FROM SATISKALEM"), before + 1);
        EXPECT_DOUBLE_EQ(scalar("SELECT ADET FROM SATISKALEM ORDER BY RECORD_NO DESC ROWS 1"), r.quantity.value_or(1));
    }
}

// "Kasa İşlem"'s amount: the save key takes the amount typed, or holds the
// save back and tells why.
TEST_F(TypedNumbersTest, AnAmountBoxStoresTheNumberTypedOrNothingOfIt)
{
    auto* kasa = show<collections::TForm_KasaIslem>(collections::makeKasaIslem({}));
    for (const Row& r : kTyped) {
        SCOPED_TRACE(r.keys);
        QTest::mouseClick(kasa->Radio_Tahsilat, Qt::LeftButton);
        kasa->RxDBLookupCombo->setFocus();
        kasa->RxDBLookupCombo->setCurrentIndex(kasa->RxDBLookupCombo->findText("ORTAKLAR"));
        emit kasa->RxDBLookupCombo->activated(kasa->RxDBLookupCombo->currentIndex());
        const int before = count("SELECT COUNT(*) FROM CARIISLEM");
        const QStringList told = typeAndSave(kasa->Edit_Meblag, r.keys);
        if (r.amount) {
            ASSERT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), before + 1);
            EXPECT_DOUBLE_EQ(scalar("SELECT MEBLAG FROM CARIISLEM ORDER BY RECORD_NO DESC ROWS 1"), *r.amount);
        } else {
            expectRefused(told, r.keys);
            EXPECT_EQ(told.size(), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), before);
            EXPECT_DOUBLE_EQ(kasa->Edit_Meblag->value(), 0);   // back to what it held
        }
    }
}

// The goods card's first price and its VAT rate (a spin box): the item is
// saved with the number typed, or held back with a word.
TEST_F(TypedNumbersTest, TheGoodsCardsPriceAndRateStoreTheNumberTypedOrNothingOfIt)
{
    grantOnly({"MAL_TANIM", "MAL_DEG", "MAL_SIL", "MAL_DETAY", "MESAJ_VER"});
    const struct {
        const char* column;
        std::function<QWidget*(records::TForm_Mal*)> input;
        std::optional<double> Row::*stored;
    } kinds[] = {{"SATISFIYATI1", [](records::TForm_Mal* c) -> QWidget* { return c->CurrencyEdit_SatisFiyati1; },
                  &Row::price},
                 {"KDVORANI", [](records::TForm_Mal* c) -> QWidget* { return c->RxSpinEdit_KDVOrani; }, &Row::rate}};
    for (const auto& k : kinds) {
        for (const Row& r : kTyped) {
            SCOPED_TRACE(std::string(k.column) + " " + r.keys);
            const int before = count("SELECT COUNT(*) FROM MAL");
            MessageResponder yes(platform::ui::MsgButton::Yes);
            const QStringList told = newGoods(k.input, r.keys);
            const std::optional<double> stored = r.*k.stored;
            if (stored) {
                ASSERT_EQ(count("SELECT COUNT(*) FROM MAL"), before + 1);
                EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT %1 FROM MAL ORDER BY RECORD_NO DESC ROWS 1")
                                            .arg(QLatin1String(k.column))),
                                 *stored);
            } else {
                expectRefused(told, r.keys);
                EXPECT_EQ(count("SELECT COUNT(*) FROM MAL"), before);
            }
        }
    }
}

// The quick price list's price column: a price typed into a cell is saved
// as typed; a refused one is told and the price stays.
TEST_F(TypedNumbersTest, AGridColumnStoresTheNumberTypedOrNothingOfIt)
{
    const int mal = books::filledRow(db, "MAL", {{"ADI", "ARPA"}, {"FIRMARECORDNO", firma}, {"RECORD_CODE", 1},
                                               {"SATISFIYATI1", 4.0}, {"KDVORANI", 18.0}});
    for (const Row& r : kTyped) {
        SCOPED_TRACE(r.keys);
        const double before = scalar(QStringLiteral("SELECT SATISFIYATI1 FROM MAL WHERE RECORD_NO = %1").arg(mal));
        auto* quick = show<records::TForm_HizliFiyatTanitimi>(records::makeHizliFiyatTanitimi({}));
        const int supplier = quick->RxDBLookupCombo_Firma->findText("TARIM AS");
        ASSERT_GE(supplier, 0);
        quick->RxDBLookupCombo_Firma->setCurrentIndex(supplier);
        emit quick->RxDBLookupCombo_Firma->activated(supplier);
        ASSERT_EQ(quick->RxDBGrid_Mal->rowCount(), 1);
        quick->RxDBGrid_Mal->setFocus();
        quick->RxDBGrid_Mal->setCurrentCell(0, records::TForm_HizliFiyatTanitimi::ColFiyat1);
        typeInFocus(r.keys);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QStringList told;
        {
            MessageResponder responder;
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            told = testsupport::texts(responder);
        }
        MessageResponder saved;
        QTest::keyClick(quick->RxDBGrid_Mal, Qt::Key_F2);
        const double stored = scalar(QStringLiteral("SELECT SATISFIYATI1 FROM MAL WHERE RECORD_NO = %1").arg(mal));
        if (r.listPrice) {
            EXPECT_TRUE(told.isEmpty());
            EXPECT_DOUBLE_EQ(stored, *r.listPrice);
        } else {
            expectRefused(told, r.keys);
            EXPECT_EQ(told.size(), 1);
            EXPECT_DOUBLE_EQ(stored, before);
        }
    }
}

// The amounts that cannot be below zero take no minus: the collection's and
// the cash box's "Meblağ", the cash sale's "Tahsilat"; the key beeps and
// the rest is typed.
TEST_F(TypedNumbersTest, AnAmountThatCannotBeNegativeRefusesTheMinusAtItsKey)
{
    const struct {
        const char* name;
        std::function<platform::ui::CurrencyEdit*()> open;
    } boxes[] = {
        {"collection",
         [this] { return show<collections::TForm_Tahsilat>(collections::makeTahsilat({ek}))->Edit_Meblag; }},
        {"cash box",
         [this] { return show<collections::TForm_KasaIslem>(collections::makeKasaIslem({}))->Edit_Meblag; }},
        {"cash sale",
         [this] { return show<sales::TForm_PesinSatisB>(sales::makePesinSatisB({musteri, ek}))->Edit_Tahsilat; }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        platform::ui::CurrencyEdit* box = b.open();
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        const int refused = platform::ui::refusedNumberKeys();
        QTest::keyClicks(box, "-3");
        EXPECT_EQ(box->text(), "3");
        EXPECT_EQ(platform::ui::refusedNumberKeys() - refused, 1);
        EXPECT_DOUBLE_EQ(box->value(), 3);
    }
}

// The cash sale's "İndirim %", a whole percent: "12,5" is told and the
// lines keep the discount in force (it was once read as 125, made 100);
// "20" discounts them by a fifth.
TEST_F(TypedNumbersTest, AWholePercentIsTakenWholeOrToldAndTheDiscountStays)
{
    books::settings(db, {{"INDIRIM", 10.0}});
    auto* sale = show<sales::TForm_PesinSatisB>(sales::makePesinSatisB({musteri, ek}));
    platform::ui::LineGrid* grid = sale->StringGrid_Satis;
    grid->setFocus();
    grid->moveTo(1, sales::TForm_PesinSatisB::ColBarkod);
    typeInFocus("869002");
    QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    const double atTen = sale->lines().line(1).price;
    ASSERT_GT(atTen, 0);
    sale->Edit_Indirim->setFocus();
    sale->Edit_Indirim->selectAll();
    typeInFocus("12,5");
    {
        MessageResponder told;
        QTest::keyClick(sale->Edit_Indirim, Qt::Key_Tab);
        EXPECT_EQ(testsupport::texts(told), QStringList{"'12,5' geçerli bir tam sayı değil."});
    }
    EXPECT_DOUBLE_EQ(sale->lines().line(1).price, atTen);
    sale->Edit_Indirim->selectAll();
    typeInFocus("20");
    QTest::keyClick(sale->Edit_Indirim, Qt::Key_Tab);
    EXPECT_NEAR(sale->lines().line(1).price, atTen / 0.9 * 0.8, 0.01);
}
