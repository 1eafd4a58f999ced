// The sold-goods list of a sub-account and the payments of one line, on a
// sub-account whose lines cover every case of the listing kinds: overdue,
// due later, no due date (NULL and 30.12.1899), paid, with interest.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "lists/ListsWindows.h"
#include "lists/frame/RowStatusBar.h"
#include "lists/Unit_SatilanMalOdemelerListesi.h"
#include "lists/Unit_SatilanMallarListesi.h"
#include "lists/engine/SaleLineBalance.h"
#include "platform/report/Painter.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace lists;
using platform::report::PdfTarget;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using Form = TForm_SatilanMallarListesi;

// Checks the list of goods sold to one sub-account, the window with the payments of a single line,
// and the command that takes all collected shares back. SetUp writes seven listed lines, L1 to L7,
// plus a deleted line and one of another sub-account that must stay out. The tests compare rows by
// record number, so each expected list names the lines it means. The list window is kept when
// closed and used again by its factory; TearDown therefore deletes it. A derived fixture adds
// collections and their shares on the lines for the take-back tests.
class SatilanMallarTest : public testsupport::DataModuleTest {
protected:
    // Due dates are set relative to today, because whether a line is overdue depends on the day of
    // the run. The seven listed lines add up to 990 in TOPLAM, 40 in interest and 550 collected,
    // leaving 440. Changing an amount here changes the expected totals in several tests.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        const QDate t = QDate::currentDate();
        musteri = books::customer(db, {{"RECORD_ID", 41}, {"ADI", "Hasan"}, {"SOYADI", "Tarla"}, {"GRUP1", "KÖY"},
                                       {"TELEFON", "0242-41"}, {"CEPTLFN", "0532-41"}});
        ekHesap = account("Veli Ortak");
        other = account("Başka");
        gubre = goods("GÜBRE");
        azot = goods("AZOT");
        fis = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekHesap}, {"FISTARIHI", t},
                                   {"INSERTDATE", t}, {"ACIKLAMA", "Sera ilacı"}, {"RECETE_NO", "R-7"}});
        // All lines hang on the same slip, so the opening order, slip and then record number, is
        // the order in which they are entered here.
        L1 = line(gubre, t.addDays(-40), t.addDays(-10), 100, 0, 40);      // overdue, part paid
        L2 = line(azot, t.addDays(-20), t.addDays(30), 200, 0, 0);         // due later
        L3 = line(gubre, t.addDays(-5), QVariant(), 50, 0, 0);             // no due date
        L4 = line(gubre, t.addDays(-5), QDate(1899, 12, 30), 80, 0, 10);   // the null date
        L5 = line(gubre, t.addDays(-3), t.addDays(-15), 120, 0, 120);      // paid, its date past
        L6 = line(gubre, t.addDays(-2), t.addDays(5), 330, 30, 330);       // interest in TOPLAM, paid
        L7 = line(gubre, t.addDays(-1), t.addDays(5), 110, 10, 50);        // interest, open
        line(gubre, t, t.addDays(-10), 999, 0, 0, 0);                      // deleted
        // Overdue and unpaid, so this line would show up in the overdue list at once if the
        // sub-account were not part of the condition.
        otherLine = line(gubre, t, t.addDays(-10), 777, 0, 0, 1, other);   // another sub-account
        // The window reads the settings row again at each opening.
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
    }

    // The handlers are static and may refer to locals of the finished test, so they are cleared
    // first. The window is deleted before the base fixture is taken down, because its destructor
    // still writes the grid layout into the working folder. If a test has already deleted it, the
    // pointer is null and delete does nothing.
    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        ListWindow::setPreviewHandler(nullptr);
        delete Form_SatilanMallarListesi.data();
        DataModuleTest::TearDown();
    }

    // Both sub-accounts belong to the same customer and differ only in the partner's name, so only
    // the sub-account number can tell their lines apart.
    int account(const QString& ortak)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"ORTAK", ortak}, {"GRUP2", "SERA"},
                                      {"BARKODU", "EK41"}});
    }

    int goods(const QString& adi)
    {
        // The counter is static and goes on through all tests of the run, so no record number is
        // used twice; the first goods get 701 and the ID M701.
        static int no = 700;
        ++no;
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi},
                                 {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                 {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0}});
    }

    // TOPLAM is passed with the interest already inside it. Record code 1 is a live line and 0 a
    // deleted one; ek 0 stands for the fixture's main sub-account.
    int line(int mal, const QDate& tarih, const QVariant& vade, double toplam, double vadeFarki, double tahsilat,
             int code = 1, int ek = 0)
    {
        // The unit price is worked back from the total without interest for a quantity of 2: for
        // L6 that is (330 - 30) / 2 = 150. The collected sum is written straight into the line,
        // with no share rows behind it.
        return books::saleLine(db, {{"RECORD_CODE", code}, {"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri},
                                    {"EKHESAPRECORDNO", ek ? ek : ekHesap}, {"MALRECORDNO", mal},
                                    {"ISLEMTARIHI", tarih}, {"ADET", 2.0}, {"FIYAT", (toplam - vadeFarki) / 2},
                                    {"TOPLAM", toplam}, {"VADEFARKITOPLAMI", vadeFarki}, {"TAHSILATTOPLAMI", tahsilat},
                                    {"SARZNUMARASI", "S-1"}, {"ZARARLI", "Yaprak biti"}, {"VADETARIHI", vade}});
    }

    // A collection of a sub-account and its share on a line.
    int collection(int ek, int kind, double meblag, const QDate& tarih)
    {
        // The full amount is entered as already distributed, whatever shares a test adds
        // afterwards. Kind 1 is cash and kind 2 a cheque, as the payments test reads them back.
        return books::collection(db, {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                      {"FISTARIHI", tarih}, {"INSERTDATE", tarih}, {"MEBLAG", meblag},
                                      {"TAHSILATTURU", kind}, {"DAGITILANMEBLAG", meblag}, {"BANKA", "ZİRAAT"}});
    }
    // Links a part of a collection to one sale line. A test that needs the shares to match the
    // line's collected sum has to choose the amounts itself.
    void share(int tahsilat, int satisKalem, double meblag)
    {
        books::collectionShare(db, {{"RECORD_CODE", 1}, {"TAHSILATRECORDNO", tahsilat}, {"SATISKALEMRECORDNO", satisKalem},
                                    {"TAHSILATTARIHI", QDate::currentDate()}, {"MEBLAG", meblag}});
    }

    // Goes through the factory, as the program does, with the sub-account as the only argument. A
    // second call gives the same window back while it exists.
    Form* open()
    {
        auto* w = static_cast<Form*>(makeSatilanMallarListesi({ekHesap}));
        w->show();
        return w;
    }

    // Everything is fetched first, so that the row count covers the whole result and not just the
    // part loaded so far. The values come from the model by field name, so hidden columns and the
    // display format do not matter.
    static std::vector<int> rows(ListGrid& g, const QString& field = QStringLiteral("RECORD_NO"))
    {
        g.model->fetchAll();
        std::vector<int> out;
        for (int row = 0; row < g.model->rowCount(); ++row)
            out.push_back(g.model->value(row, field).toInt());
        return out;
    }

    // Reads the text the user sees, formatting included, unlike rows(), which reads the stored
    // value.
    static QString cell(ListGrid& g, int row, const QString& field)
    {
        return g.model->index(row, g.grid->columnOf(field)).data().toString();
    }

    // Record numbers assigned by SetUp; 0 means not yet written.
    int musteri = 0, ekHesap = 0, other = 0, gubre = 0, azot = 0, fis = 0;
    int L1 = 0, L2 = 0, L3 = 0, L4 = 0, L5 = 0, L6 = 0, L7 = 0, otherLine = 0;
};

// Runs through the pairs of listing kind and detail and checks the rows as well as what is enabled
// afterwards.
TEST_F(SatilanMallarTest, KindAndDetailCombinations)
{
    auto* w = open();
    using V = std::vector<int>;
    // The numbers tur and detay are button ids of the two radio groups, and lines holds the
    // expected record numbers in the opening order.
    struct Case {
        int tur, detay;
        V lines;
    };
    // L1 alone is overdue. L5 has a past due date but is paid in full, and the 1899 date of L4
    // counts as having no due date.
    const V overdue{L1};
    // Odenmis asks whether anything has been collected, not whether the line is settled. L1 with
    // 40 of 100, L4 with 10 of 80 and L7 with 50 of 110 therefore appear under both Odenmis and
    // Odenmemis.
    const Case cases[] = {
        {Form::TumSatislar, Form::DetayTum, {L1, L2, L3, L4, L5, L6, L7}},
        {Form::TumSatislar, Form::Odenmemis, {L1, L2, L3, L4, L7}},
        {Form::TumSatislar, Form::Odenmis, {L1, L4, L5, L6, L7}},
        {Form::TumSatislar, Form::VadeFarkli, {L6, L7}},
        // Open and past due; the null date is no due date; the detail is off.
        {Form::VadesiGecen, Form::DetayTum, overdue},
        {Form::VadesiGecen, Form::Odenmis, overdue},
        {Form::VadesiGecen, Form::VadeFarkli, overdue},
        {Form::Vadeli, Form::DetayTum, {L1, L2, L5, L6, L7}},
        // TOPLAM holds the interest: L6 paid its TOPLAM and owes nothing.
        {Form::Vadeli, Form::Odenmemis, {L1, L2, L7}},
        {Form::Vadeli, Form::Odenmis, {L1, L5, L6, L7}},
        {Form::Vadeli, Form::VadeFarkli, {L6, L7}},
        {Form::Vadesiz, Form::DetayTum, {L3, L4}},
        {Form::Vadesiz, Form::Odenmemis, {L3, L4}},
        {Form::Vadesiz, Form::Odenmis, {L4}},
        {Form::Vadesiz, Form::VadeFarkli, {}},
    };
    for (const Case& c : cases) {
        // The detail chosen first: for "Vadesi Geçen" it is disabled afterwards.
        w->RG_Tur->button(Form::TumSatislar)->click();
        // The kind was set to all sales just before, which turns the detail group on again if the
        // previous case had left it disabled. Without that step this click would have no effect.
        w->RG_Detay->button(c.detay)->click();
        w->RG_Tur->button(c.tur)->click();
        EXPECT_EQ(rows(w->lines()), c.lines) << c.tur << "/" << c.detay;
        EXPECT_EQ(w->GB_Detay->isEnabled(), c.tur != Form::VadesiGecen);
        // Printing follows the rows: with an empty list, such as undated lines with interest, the
        // command is disabled.
        EXPECT_EQ(w->Action_Yazdir->isEnabled(), !c.lines.empty());
    }
    // Thirteen statements: the overdue kind has one for every detail.
    QSet<QString> texts;
    // The sixteen numbers stand for four kinds with four details each. Three kinds give four
    // different texts and the overdue kind gives one, so the set keeps 3 x 4 + 1 = 13.
    for (int i = 0; i < 16; ++i)
        texts.insert(Form::combinationConditions(i).join('\n'));
    EXPECT_EQ(texts.size(), 13);
}

// A line of 10.125 paid 10.12 owes nothing: both are 1012 cents (1012.5 to
// the even 1012), as in the collection window.  One of 10.135 paid 10.13
// owes a cent (1014 against 1013).
TEST_F(SatilanMallarTest, OpenIsDecidedInTheCentsOfTheRule)
{
    // Both extra lines are twelve days past due, so the rounding alone decides whether they count
    // as overdue.
    const QDate due = QDate::currentDate().addDays(-12);
    const int settled = line(azot, QDate::currentDate(), due, 10.125, 0, 10.12);
    const int owing = line(azot, QDate::currentDate(), due, 10.135, 0, 10.13);
    auto* w = open();
    w->RG_Detay->button(Form::Odenmemis)->click();
    // The settled line is missing and the owing one comes last, having the highest record number.
    // A plain comparison of the stored values would have listed both, since 10.125 is more than
    // 10.12.
    EXPECT_EQ(rows(w->lines()), (std::vector<int>{L1, L2, L3, L4, L7, owing}));
    w->RG_Tur->button(Form::VadesiGecen)->click();
    EXPECT_EQ(rows(w->lines()), (std::vector<int>{L1, owing}));
    // Listed with every line, the settled one has the colour of a paid line.
    w->RG_Tur->button(Form::TumSatislar)->click();
    w->RG_Detay->button(Form::DetayTum)->click();
    ListGrid& g = w->lines();
    const std::vector<int> all = rows(g);
    // Seven lines from SetUp and the two added here. The size is asserted because fixed positions
    // are read next.
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[7], settled);
    // The colour must follow the same cent rule as the filter. Row 7 is the settled line in the
    // paid colour, and row 8 owes one cent past its due date and is red.
    EXPECT_EQ(g.model->index(7, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0x4B, 0x96, 0x94));
    EXPECT_EQ(g.model->index(8, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
}

// Follows one open window through its header, totals, cell texts, colours, date range and column
// check boxes, ending with a second opening that resets them.
TEST_F(SatilanMallarTest, HeaderTotalsDisplayAndDateRange)
{
    auto* w = open();
    EXPECT_EQ(w->windowTitle(), "e-vorn   Satılan Mallar Listesi ; (41, Hasan Tarla)");
    EXPECT_EQ(w->Edit_MusteriAdi->text(), "Hasan Tarla");
    EXPECT_EQ(w->Edit_Ortak->text(), "Veli Ortak");
    EXPECT_EQ(w->Edit_Cep->text(), "0532-41");
    // Collected comes to 40 + 10 + 120 + 330 + 50 = 550, and 990 - 550 leaves 440. The 40 of
    // interest is shown on its own but is already part of the 990.
    EXPECT_EQ((QStringList{w->Edit_Tutarlar->text(), w->Edit_VadeFarklari->text(), w->Edit_Odenenler->text(),
                           w->Edit_Kalanlar->text()}),
              (QStringList{"990,00", "40,00", "550,00", "440,00"}));
    EXPECT_EQ(w->StatusBar->rowText(), "1 : 7");
    // Row numbers count from 0 in the grid and from 1 in the status bar, so row 2 reads as 3 of 7.
    w->lines().grid->setCurrentRow(2);
    EXPECT_EQ(w->StatusBar->rowText(), "3 : 7");

    // Null and 30.12.1899 due dates read "VADESİZ"; the remainder is TOPLAM - collected.
    ListGrid& g = w->lines();
    EXPECT_EQ(cell(g, 2, "VADETARIHI"), "VADESİZ");
    EXPECT_EQ(cell(g, 3, "VADETARIHI"), "VADESİZ");
    EXPECT_EQ(cell(g, 0, "VADETARIHI"), QDate::currentDate().addDays(-10).toString("dd.MM.yyyy"));
    // L6 leaves 330 - 330 = 0 and L7 leaves 110 - 50 = 60. Adding the interest again would give 30
    // and 70.
    EXPECT_EQ(cell(g, 5, "F_1"), "0,00");
    EXPECT_EQ(cell(g, 6, "F_1"), "60,00");

    // Row colours: overdue red, due later fuchsia, undated open none, paid
    // 0x94964B (BGR), open with interest yellow.
    const std::vector<QColor> colours{Qt::red,   Qt::magenta, QColor(), QColor(), QColor(0x4B, 0x96, 0x94),
                                      QColor(0x4B, 0x96, 0x94), Qt::yellow};
    // A row without a colour gives an invalid QColor, which equals the default one in the list
    // above. L3 and L4 are open but have no due date, so they stay uncoloured.
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(g.model->index(row, 0).data(Qt::BackgroundRole).value<QColor>(), colours[size_t(row)]) << row;

    // Date range: parameters, on and off; an inverted range applies nothing.
    const QDate t = QDate::currentDate();
    // The check box switches the range on; the two dates then limit the day of sale, not the due
    // date.
    w->Tarih.check->setChecked(true);
    w->Tarih.first->setDate(t.addDays(-20));
    w->Tarih.last->setDate(t.addDays(-5));
    // Both ends count: L2 was sold exactly 20 days ago, L3 and L4 exactly 5 days ago. L1 at 40
    // days is too old, and L5 to L7 are too recent. The total follows the rows: 200 + 50 + 80 =
    // 330.
    EXPECT_EQ(rows(g), (std::vector<int>{L2, L3, L4}));
    // The dates must travel as bound parameters and not as text in the statement.
    EXPECT_FALSE(g.statement.text().contains(t.addDays(-20).toString("yyyy-MM-dd")));
    EXPECT_EQ(g.statement.parameters().value("ILKTARIH").toDate(), t.addDays(-20));
    EXPECT_EQ(w->Edit_Tutarlar->text(), "330,00");
    // The first date is now today and the last five days ago. The reversed range is ignored, so
    // all seven lines come back.
    w->Tarih.first->setDate(t);
    EXPECT_EQ(g.model->rowCount(), 7);
    // The range is made valid again first, so that the seven rows after the next line come from
    // clearing the check box and not from a reversed range.
    w->Tarih.first->setDate(t.addDays(-20));
    w->Tarih.check->setChecked(false);
    EXPECT_EQ(g.model->rowCount(), 7);
    EXPECT_FALSE(w->Tarih.first->isEnabled());

    // The show check boxes hide their columns; the next opening shows them again.
    w->CB_Fiyat->setChecked(false);
    // CB_Fiyat hides price and total, CB_Odeme the collected sum and the remainder. The interest
    // column belongs to neither and stays visible.
    w->CB_Odeme->setChecked(false);
    for (const char* f : {"FIYAT", "TOPLAM", "TAHSILATTOPLAMI", "F_1"})
        EXPECT_TRUE(g.grid->isColumnHidden(g.grid->columnOf(f))) << f;
    EXPECT_FALSE(g.grid->isColumnHidden(g.grid->columnOf("VADEFARKITOPLAMI")));
    w->RG_Tur->button(Form::Vadesiz)->click();
    // The window is still open, so this call loads the same one again. It has to bring back the
    // check boxes, the columns and the listing kind, which is why a different kind was chosen just
    // before.
    makeSatilanMallarListesi({ekHesap});
    EXPECT_TRUE(w->CB_Fiyat->isChecked());
    EXPECT_FALSE(g.grid->isColumnHidden(g.grid->columnOf("TOPLAM")));
    EXPECT_EQ(w->RG_Tur->checkedId(), 0);
    EXPECT_EQ(g.model->rowCount(), 7);
}

// Sorting has to name the table alias of each column, and drilling down has to take the record
// number of the row as it is sorted at that moment.
TEST_F(SatilanMallarTest, SortingByAliasAndDrillDown)
{
    auto* w = open();
    ListGrid& g = w->lines();
    // The opening order ends in the record number, which keeps the lines of one slip in a fixed
    // order.
    EXPECT_EQ(g.statement.order().line(), "Order By SK.SATISFISRECORDNO ASC, SK.RECORD_NO ASC");
    struct Case {
        const char* field;
        QString line;
    };
    // The entries run one after another and depend on each other: the second click on ADI turns
    // the order round, and a change of column starts ascending again. Text columns carry the
    // Turkish collation; dates and amounts do not. F_1 is a computed column and has no table
    // alias.
    const Case cases[] = {
        {"ADI", "Order By M.ADI COLLATE PXW_TURK ASC"},
        {"ADI", "Order By M.ADI COLLATE PXW_TURK DESC"},
        {"ACIKLAMA", "Order By SF.ACIKLAMA COLLATE PXW_TURK ASC"},
        {"RECETE_TARIH", "Order By SF.RECETE_TARIH ASC"},
        {"TOPLAM", "Order By SK.TOPLAM ASC"},
        {"VADETARIHI", "Order By SK.VADETARIHI ASC"},
        {"F_1", "Order By F_1 ASC"},
    };
    for (const Case& c : cases) {
        // The header click is called directly with the column position, looked up by field name so
        // that it holds wherever the column stands.
        w->titleClicked(g, g.grid->columnOf(c.field));
        EXPECT_EQ(g.statement.order().line(), c.line);
        EXPECT_EQ(g.model->rowCount(), 7) << c.field;
        EXPECT_EQ(g.grid->horizontalHeader()->sortIndicatorSection(), g.grid->columnOf(c.field));
    }
    // The last sort was on F_1, so TOPLAM starts ascending again: 50, 80, 100, 110, 120, 200, 330.
    w->titleClicked(g, g.grid->columnOf("TOPLAM"));
    EXPECT_EQ(rows(g), (std::vector<int>{L3, L4, L1, L7, L5, L2, L6}));
    w->titleClicked(g, g.grid->columnOf("ADI"));
    EXPECT_EQ(rows(g).front(), L2);   // AZOT

    // Only lines with something collected open their payments: the row's
    // line number, by double click or Enter.
    std::vector<int> opened;
    // Replaces the opening of the payments window with a recorder, so that the test sees the
    // record number passed on and no window opens.
    g.drillDown = [&](int rec) { opened.push_back(rec); return 0; };
    // Showing the form again restores the opening order. The rows below rely on it: row 0 has to
    // be L1 and row 6 L7, whereas the sort by name had put L2 first.
    w->FormShow();
    w->openRow(g, 2);   // L3, nothing collected
    w->openRow(g, 0);
    g.grid->setFocus();
    g.grid->setCurrentRow(6);
    QTest::keyClick(g.grid, Qt::Key_Return);
    // Row 1 is L2 with nothing collected, so the key press here must add nothing to the list.
    g.grid->setCurrentRow(1);
    QTest::keyClick(g.grid, Qt::Key_Space);
    EXPECT_EQ(opened, (std::vector<int>{L1, L7}));
}

// The jobs and previews are counted through the whole test, so each step shows not only that it
// printed but also that it did not go the other way.
TEST_F(SatilanMallarTest, PrintLayoutsToPdf)
{
    auto* w = open();
    PdfTarget pdf(working.path());
    ListWindow::setPrintTarget(&pdf);
    std::vector<platform::report::RenderedReport> previews;
    // The handler keeps copies in a vector of this test and holds it by reference; TearDown
    // removes the handler afterwards.
    ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previews.push_back(r); });

    w->Action_Yazdir->trigger();
    ASSERT_EQ(pdf.jobs().size(), 1u);
    EXPECT_EQ(pdf.jobs()[0].settings.title, "e-vorn  Satılan Mallar Listesi");
    QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"EK HESABA SATILAN MALLAR LİSTESİ", "YEŞİL TARIM", "Müşteri: 41", "Hasan Tarla",
                             "Ek Hesap: Veli Ortak", "Danışman:", "GÜBRE", "AZOT", "VADESİZ", "Tahsilat", "Kalan",
                             "990,00", "550,00", "440,00", "Toplam :", "Sayfa:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // The sale date of L1, the oldest line, stands on the paper with a two-digit year and dashes.
    EXPECT_TRUE(text.contains(QDate::currentDate().addDays(-40).toString("dd-MM-yy")));
    // The start-up forms print "dd/mm/yyyy hh:nn:ss"; "/" is the date separator (".").
    EXPECT_TRUE(text.contains(QDate::currentDate().toString("dd.MM.yyyy")));

    // Payments hidden: their captions, cells and totals stay empty; with
    // CB_EKRAN the same command previews.
    w->CB_Odeme->setChecked(false);
    // With this box ticked the print command goes to the preview handler. The job count is still
    // one at this point, which the count of two after the next real print confirms.
    w->CB_EKRAN->setChecked(true);
    w->Action_Yazdir->trigger();
    EXPECT_EQ(previews.size(), 1u);
    w->CB_EKRAN->setChecked(false);
    w->Yazdir(1, 1);
    ASSERT_EQ(pdf.jobs().size(), 2u);
    text = pdfText(pdf.jobs()[1].path);
    EXPECT_FALSE(text.contains("Tahsilat"));
    // The collected total of 550 has to disappear with its column, while the sales total of 990
    // stays.
    EXPECT_FALSE(text.contains("550,00"));
    EXPECT_TRUE(text.contains("990,00"));

    // The prescription layout through the drop-down menu.
    w->SatislarRecete1->trigger();
    // The prescription layout is the third job, and it carries its own title.
    ASSERT_EQ(pdf.jobs().size(), 3u);
    EXPECT_EQ(pdf.jobs()[2].settings.title, "e-vorn  Satılan Mallar Reçeteli Liste");
    text = pdfText(pdf.jobs()[2].path);
    // The pest's name goes on under itself in its narrow column.
    for (const char* part : {"Reçete no", "R-7", "Yaprak", "biti", "S-1", "Grup: DOMATES"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // Right button: a preview of layout 1; an empty list prints nothing.
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    // The right button previews although CB_EKRAN is off, and it puts the layout back to 1 after
    // the prescription layout was used.
    EXPECT_EQ(previews.size(), 2u);
    EXPECT_EQ(w->printLayout(), 1);
    // Undated lines with interest do not exist in this data, so the two clicks empty the list.
    // Neither a print nor a preview may follow, and the counts stay at three and two.
    w->RG_Tur->button(Form::Vadesiz)->click();
    w->RG_Detay->button(Form::VadeFarkli)->click();
    w->Yazdir(2, 1);
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    EXPECT_EQ(pdf.jobs().size(), 3u);
    EXPECT_EQ(previews.size(), 2u);
}

// Covers the life of the window: registered factory, reuse for another sub-account, help, closing,
// and the layout written when it is destroyed.
TEST_F(SatilanMallarTest, StartupWindowReturnsAndOpeners)
{
    // Fills the opener table, which has to happen before the two factories can be looked up in it.
    registerListWindows();
    const shell::OpenerRow& list = shell::openerRow(shell::OpenerId::ShowSatilanMallarListesi);
    EXPECT_EQ(list.factory, &makeSatilanMallarListesi);
    const shell::OpenerRow& payments = shell::openerRow(shell::OpenerId::ShowSatilanMalOdemelerListesi);
    EXPECT_EQ(payments.factory, &makeSatilanMalOdemelerListesi);
    EXPECT_EQ(payments.show, shell::ShowMode::Modal);

    auto* w = open();
    // No goods have been returned on this sub-account yet, so the button for returns is off.
    EXPECT_FALSE(w->Btn_Iadeler->isEnabled());
    // The same window for another sub-account, loaded while on screen.
    EXPECT_EQ(makeSatilanMallarListesi({other}), w);
    // The other sub-account has one line of 777. Seven rows here would mean the window had kept
    // its old account.
    EXPECT_EQ(rows(w->lines()).size(), 1u);
    books::returnLine(db, {{"SATISKALEMRECORDNO", L1}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekHesap},
                           {"MALRECORDNO", gubre}, {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", 50.0},
                           {"TUTAR", 50.0}});
    // The return was written while the window showed the other account, so loading this one again
    // must notice it and enable the button.
    makeSatilanMallarListesi({ekHesap});
    EXPECT_EQ(rows(w->lines()).size(), 7u);
    EXPECT_TRUE(w->Btn_Iadeler->isEnabled());
    // Help: the focused control's context, else the window's.
    std::vector<int> help;
    platform::ui::setHelpHandler([&](int context) { help.push_back(context); });
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before moving it. Without the wait the help contexts could come from the wrong control.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->RG_Detay->button(1)->setFocus();
    // Calling click() on the button does not move the focus, so the context is still that of the
    // control focused just before.
    w->Btn_Yardim->click();
    w->lines().grid->setFocus();
    w->Btn_Yardim->click();
    w->CB_Odeme->setFocus();
    w->Btn_Yardim->click();
    // The handler refers to the local vector and would outlive it, so it is removed as soon as the
    // last context is in.
    platform::ui::setHelpHandler(nullptr);
    EXPECT_EQ(help, (std::vector<int>{244, 175, 178}));

    // "Fiş Detay" closes the list.
    w->FisDetay1->trigger();
    EXPECT_FALSE(w->isVisible());
    // The command only hid the window. It is shown again so that the close below acts on a visible
    // one.
    w->show();

    // Closing keeps the window; the grid layout goes to ZELP.P13 when it goes.
    w->close();
    EXPECT_FALSE(Form_SatilanMallarListesi.isNull());
    // The layout file is looked for after this deletion, not after the close. The guarded pointer
    // becomes null with it, so TearDown has nothing left to delete.
    delete w;
    EXPECT_TRUE(QFile::exists(working.path() + "/ZELP.P13"));
}

// --- the payments of one line ------------------------------------------------------------

TEST_F(SatilanMallarTest, PaymentsOfALinePaidByTwoCollections)
{
    // The two shares on L1, 15 and 25, add up to the 40 that SetUp stored as collected on that
    // line. The share of 100 on L2 comes from the same cheque and must not appear among the
    // payments of L1.
    const QDate t = QDate::currentDate();
    const int cek = collection(ekHesap, 2, 500, t.addDays(-9));
    const int nakit = collection(ekHesap, 1, 15, t.addDays(-2));
    // The cash share is written first although its collection is the later one, so the order by
    // date cannot come from the order of entry.
    share(nakit, L1, 15);
    share(cek, L1, 25);
    share(cek, L2, 100);

    auto* p = static_cast<TForm_SatilanMalOdemelerListesi*>(makeSatilanMalOdemelerListesi({L1}));
    p->show();
    EXPECT_EQ(p->windowTitle(), "e-vorn   Satılan Malın Ödemelerinin Listesi");
    ListGrid& g = p->payments();
    EXPECT_EQ(rows(g), (std::vector<int>{cek, nakit}));   // by date
    // MEBLAG1 is the part that went to this line, MEBLAG the full amount of the collection it came
    // from.
    EXPECT_EQ(cell(g, 0, "MEBLAG1"), "25 YTL");
    EXPECT_EQ(cell(g, 0, "MEBLAG"), "500 YTL");
    EXPECT_EQ(cell(g, 0, "TAHSILATTURU"), "Çek");
    EXPECT_EQ(cell(g, 1, "TAHSILATTURU"), "Nakit");
    // The cheque is marked in blue, and the cash row has no colour of its own.
    EXPECT_EQ(g.model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_FALSE(g.model->index(1, 0).data(Qt::BackgroundRole).value<QColor>().isValid());
    EXPECT_EQ(cell(g, 0, "FISVADESI"), "");
    EXPECT_EQ(g.grid->horizontalHeader()->sortIndicatorSection(), g.grid->columnOf("FISTARIHI"));
    EXPECT_EQ(p->StatusBar->rowText(), "1 : 2");

    EXPECT_EQ(p->Edit_No->text(), "41");
    EXPECT_EQ(p->Edit_Adi->text(), "Hasan Tarla");
    EXPECT_EQ(p->Edit_FisNo->text(), QString::number(fis));
    EXPECT_EQ(p->Edit_Tarih->text(), t.toString("dd-MM-yyyy"));
    EXPECT_EQ(p->Edit_Vade->text(), "");   // the slip has no due date
    // What is left is the line's total less what was collected: 100 - 40 = 60.
    EXPECT_EQ(p->Edit_Kalan->text(), "60,00 TL");
    EXPECT_EQ(p->Edit_Odenen->text(), "40,00 TL");

    // The share sorts by TK.MEBLAG, the rest by the collection's columns.
    p->titleClicked(g, g.grid->columnOf("MEBLAG1"));
    EXPECT_EQ(g.statement.order().line(), "Order By TK.MEBLAG ASC");
    // Ascending by share puts the cash of 15 before the cheque of 25, the reverse of the order by
    // date.
    EXPECT_EQ(rows(g), (std::vector<int>{nakit, cek}));
    p->titleClicked(g, g.grid->columnOf("MEBLAG1"));
    EXPECT_EQ(g.statement.order().line(), "Order By TK.MEBLAG DESC");
    p->titleClicked(g, g.grid->columnOf("BANKA"));
    EXPECT_EQ(g.statement.order().line(), "Order By EHT.BANKA COLLATE PXW_TURK ASC");
    p->close();

    // A line that paid its TOPLAM, interest included, owes nothing.
    auto* q = static_cast<TForm_SatilanMalOdemelerListesi*>(makeSatilanMalOdemelerListesi({L6}));
    q->show();
    EXPECT_EQ(q->Edit_VadeFarki->text(), "30,00 TL");
    EXPECT_EQ(q->Edit_Toplam->text(), "330,00 TL");
    EXPECT_EQ(q->Edit_Kalan->text(), "0,00 TL");
    // L6 has 330 collected on the line itself but no share rows, so the amounts above come from
    // the line while the payments list stays empty.
    EXPECT_EQ(q->payments().model->rowCount(), 0);
}

// --- T.Sil -------------------------------------------------------------------------------------

class TSilTest : public SatilanMallarTest {
protected:
    // The shares of c1 use up its 100 (40 + 60), and c2 has 60 + 240 on the lines of this account.
    // With the three shares across and on the other account there are seven in all, of which the
    // take-back may leave one.
    void SetUp() override
    {
        SatilanMallarTest::SetUp();
        const QDate t = QDate::currentDate();
        c1 = collection(ekHesap, 1, 100, t);
        c2 = collection(ekHesap, 2, 300, t);
        share(c1, L1, 40);
        share(c1, L5, 60);
        share(c2, L5, 60);
        share(c2, L6, 240);
        // Shares across accounts: another account's collection on a line of
        // this one, and this one's collection on another account's line, go;
        // the other account's own share stays.
        const int oc = collection(other, 1, 50, t);
        share(oc, L2, 20);
        share(c2, otherLine, 5);
        const int foreign = collection(other, 1, 70, t);
        share(foreign, otherLine, 70);
    }

    // Joins the three values the command changes: the number of shares, the distributed sums of
    // the collections and the collected sums of the lines. It covers all accounts, so an unwanted
    // change on the other one shows as well.
    QString state()
    {
        return QStringLiteral("%1|%2|%3")
            .arg(db.scalar("SELECT COUNT(*) FROM TAHSILATKALEM").toString(),
                 db.scalar(QStringLiteral("SELECT SUM(DAGITILANMEBLAG) FROM EKHESAPTAHSILAT")).toString(),
                 db.scalar(QStringLiteral("SELECT SUM(TAHSILATTOPLAMI) FROM SATISKALEM")).toString());
    }

    // The two collections of the main sub-account, one cash and one cheque.
    int c1 = 0, c2 = 0;
};

TEST_F(TSilTest, RefusedWithoutTheRight)
{
    auto* w = open();
    // The window is opened first and the rights are reduced afterwards. The single right left is
    // not the one for correcting collections.
    grantOnly({"MESAJ_VER"});
    const QString before = state();
    // The responder would answer yes, so if a question came up the shares would be removed.
    // Unchanged data therefore has to come from the refusal itself.
    MessageResponder answers(MsgButton::Yes);
    w->TSilClick();
    ASSERT_EQ(answers.messages().size(), 1u);
    EXPECT_EQ(answers.messages()[0].text, "Tahsilat Düzeltme Hakkınız Verilmemiştir.");
    EXPECT_EQ(state(), before);
}

TEST_F(TSilTest, ResetsEveryShareOfTheSubAccountAtOnce)
{
    auto* w = open();
    // "No" changes nothing.
    const QString before = state();
    {
        // The responder lives in its own block, so it is gone before the one that answers yes is
        // set up.
        MessageResponder no(MsgButton::No);
        w->Btn_TSil->click();
        ASSERT_EQ(no.messages().size(), 1u);
        EXPECT_EQ(no.messages()[0].text, "Satis Kalemlere ait Tüm Tahsilat Değerlerini Silmek İstiyor musunuz.");
    }
    EXPECT_EQ(state(), before);

    MessageResponder yes(MsgButton::Yes);
    w->Btn_TSil->click();
    // Two messages come in turn, the question and then the notice that the shares have been
    // removed.
    ASSERT_EQ(yes.messages().size(), 2u);
    EXPECT_EQ(yes.messages()[1].text, "Tahsilatların Satis Kalemlere işlenmiş kısımları silinmiştir. \n\r Lütfen "
                                      "Tahsilat Dağılımlarını yeinden yapınız.");
    // Every share on its lines and of its collections gone; the other
    // account's collections keep their amounts.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TAHSILATKALEM").toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(DAGITILANMEBLAG) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1")
                            .arg(ekHesap))
                  .toDouble(),
              0);
    // These are the 50 and the 70 as entered. The 50 stays distributed although its share on L2 is
    // gone, because the command resets only the collections of its own sub-account.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(DAGITILANMEBLAG) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1")
                            .arg(other))
                  .toDouble(),
              120);
    // The sums here have no condition on the record code, so the deleted line counts too. That is
    // why the check on TOPLAM below expects 990 + 999.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(TAHSILATTOPLAMI) FROM SATISKALEM WHERE EKHESAPRECORDNO = %1")
                            .arg(ekHesap))
                  .toDouble(),
              0);
    // Amounts, interest and the collections themselves stay.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(TOPLAM) FROM SATISKALEM WHERE EKHESAPRECORDNO = %1").arg(ekHesap))
                  .toDouble(),
              990 + 999);
    // The two collections of this account and the two of the other one: only their distribution is
    // undone.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EKHESAPTAHSILAT").toInt(), 4);
    // The list shows it at once.
    EXPECT_EQ(w->Edit_Odenenler->text(), "0,00");
    // With nothing collected any more, the remainder equals the full total of the seven lines.
    EXPECT_EQ(w->Edit_Kalanlar->text(), "990,00");
}

TEST_F(TSilTest, AFailureHalfwayLeavesEverythingAsItWas)
{
    // The window loads before the trigger exists and shows 550 collected, the figure it must still
    // show after the failure.
    auto* w = open();
    // The last step fails in the database.
    db.execAsOwner("CREATE EXCEPTION TEST_DURDUR 'Satır kilitli'");
    // The objects are made by the owner of the database. The right to use the exception is given
    // to everyone so that it can also be raised for the user the program works as.
    db.execAsOwner("GRANT USAGE ON EXCEPTION TEST_DURDUR TO PUBLIC");
    // The trigger stops only an update that changes the collected sum of a line, so the command
    // gets past its question and fails at that step.
    db.execAsOwner("CREATE TRIGGER TEST_SK_BU FOR SATISKALEM ACTIVE BEFORE UPDATE POSITION 9 AS BEGIN"
                   " IF (NEW.TAHSILATTOPLAMI <> OLD.TAHSILATTOPLAMI) THEN EXCEPTION TEST_DURDUR; END");
    const QString before = state();
    MessageResponder yes(MsgButton::Yes);
    w->TSilClick();
    // The question comes first and the database error second; no notice of success may follow.
    ASSERT_EQ(yes.messages().size(), 2u);
    // The database's own words may stand in the message or in its detail, so both places are
    // searched.
    EXPECT_TRUE(yes.messages()[1].text.contains("Satır kilitli") || yes.messages()[1].detail.contains("Satır kilitli"))
        << yes.messages()[1].text.toStdString();
    // The shares, the distributed sums and the collected sums must all be as before. This holds
    // only if the steps ahead of the failing one are rolled back with it.
    EXPECT_EQ(state(), before);
    EXPECT_EQ(w->Edit_Odenenler->text(), "550,00");
}
