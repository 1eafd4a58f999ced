// The account and cash statements, the account list and group totals, the
// collection list and monthly totals, and the daily warehouse slips, on
// small books written into a fresh database: the figures each window shows,
// where a double click leads (the openers recorded), and each print read
// back from its PDF.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "collections/engine/AccountMovements.h"
#include "lists/ListsWindows.h"
#include "lists/Unit_Aylik_Tahsilat_Toplamlari.h"
#include "lists/Unit_Cari_Islem_Dokumu.h"
#include "lists/Unit_Cari_Listesi.h"
#include "lists/Unit_CariGrupListe.h"
#include "lists/Unit_CariGrupToplam.h"
#include "lists/Unit_Gunluk_Depo_Islemleri.h"
#include "lists/Unit_Gunluk_Tahsilatlar_Listesi.h"
#include "lists/Unit_Kasa_Dokumu.h"
#include "platform/report/Painter.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace lists;
using testsupport::choose;
using platform::report::PdfTarget;
using shell::OpenerId;

namespace accountstatements {

// One opening asked for by a list: which opener and with what arguments. The defaulted comparison
// lets a test compare the whole record in one go, including the number and order of the openings.
struct Opened {
    OpenerId id;
    QVariantList args;
    bool operator==(const Opened&) const = default;
};
std::vector<Opened> g_opened;
std::function<void()> g_whileOpen;   // what the opened window changes

// A window factory receives the arguments but not the opener it was called for, so the id is fixed
// as a template parameter and each opener gets its own instance.
template <OpenerId Id>
QWidget* recordOpen(const QVariantList& args)
{
    g_opened.push_back({Id, args});
    // Runs inside the opening, before control returns to the list. Whatever the hook writes is
    // therefore already in the database when the list decides whether to load again.
    if (g_whileOpen)
        g_whileOpen();
    // No window is made, so the list sees an opener that came back without one.
    return nullptr;
}

// The openers replaced by recorders. The ones missing here, such as ShowCariIslemDokumu, keep
// their real factory because the tests open those windows themselves. A list that gains a new
// double click target needs a row here for the tests to see it.
const std::vector<std::pair<OpenerId, shell::WindowFactory>> kRecorders = {
    {OpenerId::ShowCariIslem, &recordOpen<OpenerId::ShowCariIslem>},
    {OpenerId::ShowFirmaDevirIslemi, &recordOpen<OpenerId::ShowFirmaDevirIslemi>},
    {OpenerId::ShowAlisFaturasiDetay, &recordOpen<OpenerId::ShowAlisFaturasiDetay>},
    {OpenerId::ShowAlisGFaturasiDetay, &recordOpen<OpenerId::ShowAlisGFaturasiDetay>},
    {OpenerId::ShowAlisIadeDetay, &recordOpen<OpenerId::ShowAlisIadeDetay>},
    {OpenerId::ShowVerilenOdemeyiKapatma, &recordOpen<OpenerId::ShowVerilenOdemeyiKapatma>},
    {OpenerId::ShowBankaIslemDetay, &recordOpen<OpenerId::ShowBankaIslemDetay>},
    {OpenerId::ShowCekSenetTahsilatDetay, &recordOpen<OpenerId::ShowCekSenetTahsilatDetay>},
    {OpenerId::ShowCariDetay, &recordOpen<OpenerId::ShowCariDetay>},
    {OpenerId::ShowCariGrupListe, &recordOpen<OpenerId::ShowCariGrupListe>},
    {OpenerId::ShowTahsilatinOdedigiMallarListesi, &recordOpen<OpenerId::ShowTahsilatinOdedigiMallarListesi>},
    {OpenerId::ShowKomisyoncuTahsilatDagilimi, &recordOpen<OpenerId::ShowKomisyoncuTahsilatDagilimi>},
    {OpenerId::ShowDepoHareketDetay, &recordOpen<OpenerId::ShowDepoHareketDetay>},
};

// Read once when the program starts, so the dates that a test derives from it agree with each
// other.
const QDate kToday = QDate::currentDate();

// The form with dashes, as in 05-03-2024, used in the account and cash titles. The collection list
// and the warehouse list write their titles with dots and format those dates themselves.
QString dmy(const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); }

// Runs the real list windows against a fresh database while the windows they would lead to are
// replaced by recorders and their prints go to PDF files. A test writes its rows with the helpers
// below, opens a window through the main form, and reads the boxes, the grid and the printed text
// back.
class AccountStatementsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        registerListWindows();
        // The recorders go in after registerListWindows(), so that registration cannot put a real
        // factory back over them. The previous factory is read before it is replaced, since
        // TearDown needs it to restore the table for the next test.
        for (const auto& [id, factory] : kRecorders) {
            m_factories.emplace_back(id, shell::openerRow(id).factory);
            shell::setWindowFactory(id, factory);
        }
        g_opened.clear();
        g_whileOpen = nullptr;
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        // A plain pointer to the form that the fixture owns; TearDown has to clear it before the
        // form is destroyed.
        shell::MainForm = mainForm.get();
        // The print target is shared by the list windows and points at a member of this fixture,
        // so it must be taken back before the fixture goes.
        ListWindow::setPrintTarget(&pdf);
    }

    // Undoes SetUp from the outside in: the list windows go while the main form still exists, the
    // global pointer is cleared before the form is destroyed, the factories are restored, and the
    // base fixture comes last.
    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        // The hooks capture locals of the test body by reference, and those no longer exist at
        // this point.
        g_whileOpen = nullptr;
        testsupport::deleteWindowsBut(mainForm.get());
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        for (const auto& [id, factory] : m_factories)
            shell::setWindowFactory(id, factory);
        DataModuleTest::TearDown();
    }

    // Returns the record number, which is what movements refer to, not the account number in no.
    // The code is built from the absolute number, so 7 gives "C7" and -3 gives "C3". Empty groups
    // are stored as NULL, and an owner other than 0 makes it an account that belongs to another
    // record.
    int account(int no, const QString& adi, const QString& grup1 = {}, const QString& grup2 = {}, int code = 3,
                int owner = 0)
    {
        return books::account(db, {{"RECORD_CODE", code}, {"RECORD_ID", no}, {"ID", QString("C%1").arg(std::abs(no))},
                                   {"ADI", adi}, {"GRUP1", grup1.isEmpty() ? QVariant() : QVariant(grup1)},
                                   {"GRUP2", grup2.isEmpty() ? QVariant() : QVariant(grup2)},
                                   {"REFERANSRECORDNO", owner}});
    }
    // A movement as the windows that own it write it.
    int movement(int code, int borclu, int alacakli, const QDate& date, double meblag, const QString& aciklama = {},
                 int ref1 = 0, int ref2 = 0, int devir = 0)
    {
        // The debited account comes first and the credited one second; 0 leaves a side without an
        // account. Record 1 is the cash box, so a receipt from x is (9, 1, x) and a payment to x
        // is (17, x, 1). INSERTDATE is today whatever the date passed, which goes into
        // ISLEMTARIHI.
        return books::movement(db, {{"RECORD_CODE", code}, {"INSERTDATE", QDate::currentDate()},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"REFERANS1RECORDNO", ref1}, {"REFERANS2RECORDNO", ref2}, {"ISLEMTARIHI", date},
                                    {"MEBLAG", meblag}, {"EVRAK", "EV-1"}, {"ACIKLAMA", aciklama},
                                    {"DEVIRKODU", devir}});
    }
    // A cash box receipt or payment through the engine the cash box window uses.
    int cashMovement(bool receipt, int other, double meblag)
    {
        // The engine works out the movement's kind and sides from the receipt flag; only the date,
        // the amount and the text are filled in here. The cash statement test mixes these rows
        // with rows written directly and expects both in the same totals.
        collections::AccountMovement m = collections::cashMovement(receipt, other, 1);
        m.islemTarihi = kToday;
        m.meblag = meblag;
        m.aciklama = receipt ? QStringLiteral("Kasa Tahsilat") : QStringLiteral("Kasa Tediye");
        const data::Outcome out =
            collections::insertAccountMovement(db.connection(), m, {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1});
        EXPECT_TRUE(out.written());
        return out.key;
    }
    int customer(int no, const QString& adi, const QString& soyadi, const QString& grup1 = {})
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QString::number(no)}, {"ADI", adi},
                                    {"SOYADI", soyadi}, {"GRUP1", grup1}, {"TELEFON", ""}});
    }

    // Returns the text as displayed, from top to bottom, so one comparison covers the formatting,
    // the rows selected and their order. Where a raw value is wanted, the tests ask the model's
    // value() instead.
    static QStringList column(ListGrid& g, const QString& field)
    {
        QStringList out;
        for (int row = 0; row < g.model->rowCount(); ++row)
            out << g.model->index(row, g.grid->columnOf(field)).data().toString();
        return out;
    }
    static QColor textColour(QLineEdit* box) { return box->palette().color(QPalette::Text); }

    // Typed over the box, then left with Tab as a user goes on: the list loads.
    void typeDate(QDateEdit* edit, const QDate& date)
    {
        testsupport::typeDate(edit, date.toString(QStringLiteral("dd.MM.yyyy")));
    }
    // Clicks at the middle of the row's first cell, so the row has to lie in the visible part of
    // the grid. The plain click comes first, as it does with a real mouse.
    void doubleClick(ListGrid& g, int row)
    {
        const QPoint at = g.grid->visualRect(g.model->index(row, 0)).center();
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.grid->viewport(), Qt::LeftButton, {}, at);
    }
    QString printed(ListWindow* w)
    {
        // Counting the jobs before and after proves that this click printed exactly once.
        // Otherwise the result is empty, and the caller's expectAll() fails instead of reading an
        // older print.
        const size_t before = pdf.jobs().size();
        QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
        if (pdf.jobs().size() != before + 1)
            return {};
        return pdfText(pdf.jobs().back().path);
    }
    // Looks for each part on its own, so neither order nor position on the page is checked. The
    // parts are decoded as UTF-8 because of the Turkish letters, and the whole text is shown when
    // one is absent.
    static void expectAll(const QString& text, std::initializer_list<const char*> parts)
    {
        for (const char* part : parts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }
    // Opens the window the way the menu does and then fetches it by class name from the shell's
    // window references, because open() is not asked for it. A missing window or one of another
    // class gives null and a failed expectation, but the test runs on; callers need their own
    // ASSERT before using the result.
    template <class W>
    W* openWindow(OpenerId id, const QVariantList& args, const char* windowClass)
    {
        mainForm->open(id, args);
        QCoreApplication::processEvents();
        auto* w = qobject_cast<W*>(shell::windowReference(QLatin1String(windowClass)).data());
        EXPECT_NE(w, nullptr);
        return w;
    }

    std::unique_ptr<shell::TMainForm> mainForm;
    PdfTarget pdf{working.path()};

private:
    // What each recorded opener had as its factory before SetUp replaced it, in the order of
    // kRecorders.
    std::vector<std::pair<OpenerId, shell::WindowFactory>> m_factories;
};

// Three movements of an account: a receipt into the cash box the day before
// the range, a payment on its first day, a free movement the day after.
TEST_F(AccountStatementsTest, AccountStatementRunningBalanceCarryOverCounterNamesAndPrint)
{
    const int x = account(7, "MAZOT İSTASYONU");
    const int y = account(8, "BANKA HESABI");
    const QDate d0 = kToday.addDays(-10), d1 = kToday.addDays(-9), d2 = kToday.addDays(-8);
    movement(9, 1, x, d0, 100, "Kasa Tahsilat");
    movement(17, x, 1, d1, 250, "Kasa Tediye");
    movement(513, y, x, d2, 400, "Virman");

    mainForm->open(shell::OpenerId::ShowCariIslemDokumu, {x});
    auto* w = qobject_cast<TForm_Cari_Islem_Dokumu*>(shell::windowReference("TForm_Cari_Islem_Dokumu").data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Cari İşlemler Dökümü");
    EXPECT_EQ(w->Edit_CariNo->text(), "7");
    EXPECT_EQ(w->Edit_CariKodu->text(), "C7");
    EXPECT_EQ(w->Edit_CariAdi->text(), "MAZOT İSTASYONU");
    EXPECT_TRUE(w->Label_CariNo->isVisible());
    // Every movement, no carry-over; the balance turns from credit to debit
    // and back.
    EXPECT_FALSE(w->Edit_DevirBorc->isVisible());
    EXPECT_FALSE(w->Tarihler.first->isEnabled());
    ListGrid& g = w->grid();
    // The receipt credits the account with 100, the payment debits 250 and leaves 150 on the debit
    // side, and the transfer credits 400 and leaves 250 on the credit side. "(A)" marks a credit
    // balance; a debit balance carries no mark.
    EXPECT_EQ(column(g, "BAKIYE"), (QStringList{"(A)100,00", "150,00", "(A)250,00"}));
    // Each row names the other side of the movement: the cash box for the first two and the bank
    // account for the transfer.
    EXPECT_EQ(column(g, "CARI_ADI"), (QStringList{"KASA", "KASA", "BANKA HESABI"}));
    EXPECT_EQ(column(g, "ACIKLAMA"), (QStringList{"Kasa Tahsilat", "Kasa Tediye", "Virman"}));
    EXPECT_EQ(w->Edit_BorcToplam->text(), "250,00");
    EXPECT_EQ(w->Edit_AlacakToplam->text(), "500,00");
    EXPECT_EQ(w->Edit_Bakiye->text(), "(A)250,00");
    EXPECT_EQ(textColour(w->Edit_Bakiye), QColor(Qt::red));
    EXPECT_EQ(w->title(), "Cari Hareketleri Listesi");

    // A range from the payment's day: the receipt the day before is carried over.
    QTest::mouseClick(w->Tarihler.check, Qt::LeftButton);
    EXPECT_TRUE(w->Tarihler.first->isEnabled());
    // Switching the range on starts it at today, so the first day has to be typed before the older
    // movements come into view.
    EXPECT_EQ(w->Tarihler.first->date(), kToday);
    typeDate(w->Tarihler.first, d1);
    EXPECT_TRUE(w->Edit_DevirBorc->isVisible());
    EXPECT_EQ(w->Edit_DevirBorc->text(), "0,00");
    EXPECT_EQ(w->Edit_DevirAlacak->text(), "100,00");
    EXPECT_EQ(w->Edit_DevirBakiye->text(), "(A)100,00");
    EXPECT_EQ(textColour(w->Edit_DevirBakiye), QColor(Qt::red));
    // The running balance starts from the carry-over and not from zero: 100 credit and then 250
    // debit give 150,00, where the payment alone would give 250,00.
    EXPECT_EQ(column(g, "BAKIYE"), (QStringList{"150,00", "(A)250,00"}));
    EXPECT_EQ(w->Edit_BorcToplam->text(), "250,00");
    // The totals include the carry-over although its row is no longer listed: 100 carried plus the
    // 400 transfer make 500, the same as without a range.
    EXPECT_EQ(w->Edit_AlacakToplam->text(), "500,00");
    EXPECT_EQ(w->Edit_Bakiye->text(), "(A)250,00");
    EXPECT_EQ(w->title(), dmy(d1) + " / " + dmy(kToday) + " Arası Cari Hareketleri Listesi");

    const QString text = printed(w);
    expectAll(text, {"YEŞİL TARIM", "Cari No : 7", "MAZOT İSTASYONU", "Devir Toplam", "Arası Cari Hareketleri Listesi",
                     "BAKİYE", "BANKA HESABI", "(A)250,00", "Toplam :"});

    // Off again: all movements, the carry-over hidden.
    QTest::mouseClick(w->Tarihler.check, Qt::LeftButton);
    EXPECT_FALSE(w->Edit_DevirBorc->isVisible());
    EXPECT_EQ(g.model->rowCount(), 3);
}

// A bank's account, numbered below 1, prints its name without a number, as
// its statement window shows it (never "Cari No : -3").
TEST_F(AccountStatementsTest, AnAccountWithoutANumberOfItsOwnPrintsItsNameAlone)
{
    const int bank = account(-3, "ZİRAAT BANKASI", {}, {}, 33);
    movement(18, bank, 1, kToday, 100, "Bankaya Yatan");
    mainForm->open(shell::OpenerId::ShowCariIslemDokumu, {bank});
    auto* w = qobject_cast<TForm_Cari_Islem_Dokumu*>(shell::windowReference("TForm_Cari_Islem_Dokumu").data());
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Edit_CariNo->isVisible());
    const QString text = printed(w);
    // These come first because an empty text, which printed() returns when nothing was printed,
    // would also pass the check for the absent "Cari No".
    expectAll(text, {"ZİRAAT BANKASI", "Bankaya Yatan"});
    EXPECT_FALSE(text.contains("Cari No")) << text.toStdString();
}

// Where a double click on each kind of movement leads; the windows that
// change the books make the statement count again.
TEST_F(AccountStatementsTest, AccountStatementDrillDownByKind)
{
    const int firma = 77;
    const int s = account(-3, "ACAR TARIM", {}, {}, 17, firma);
    const int bank = account(12, "ZİRAAT MEVDUAT", {}, {}, 33);
    const QDate day = kToday.addDays(-5);
    // A movement and the opening it must lead to. An arg1 left as an invalid QVariant means that
    // the opener gets one argument, and recompute says whether the statement loads again once the
    // opener returns.
    struct Case {
        int kind, borclu, alacakli, ref1;
        OpenerId opener;
        int arg0;   // -1: the movement's own number
        QVariant arg1;
        bool recompute;
    };
    // The first argument comes from one of three places: the account's owner for kind 60, the
    // movement's first reference for 65, 129, 130, 301 and 302, and the movement's own number for
    // the others. Kinds 303 and 304 carry a reference too, yet they pass their own number; their
    // second argument, 2 or 3, sets them apart from the 1 of 301 and 302.
    const std::vector<Case> cases = {
        {9, 1, s, 0, OpenerId::ShowCariIslem, -1, {}, false},
        {17, s, 1, 0, OpenerId::ShowCariIslem, -1, {}, false},
        {513, s, bank, 0, OpenerId::ShowCariIslem, -1, {}, false},
        {60, s, 0, 0, OpenerId::ShowFirmaDevirIslemi, firma, {}, true},
        {65, 0, s, 501, OpenerId::ShowAlisFaturasiDetay, 501, {}, true},
        {129, 0, s, 502, OpenerId::ShowAlisGFaturasiDetay, 502, {}, true},
        {130, s, 0, 503, OpenerId::ShowAlisIadeDetay, 503, {}, true},
        {301, s, 0, 504, OpenerId::ShowVerilenOdemeyiKapatma, 504, 1, true},
        {302, s, 0, 505, OpenerId::ShowVerilenOdemeyiKapatma, 505, 1, true},
        {303, s, 1, 506, OpenerId::ShowVerilenOdemeyiKapatma, -1, 2, true},
        {304, s, bank, 507, OpenerId::ShowVerilenOdemeyiKapatma, -1, 3, true},
        {18, s, 1, 0, OpenerId::ShowBankaIslemDetay, -1, {}, true},
        {19, 1, s, 0, OpenerId::ShowBankaIslemDetay, -1, {}, true},
    };
    // The movements share one day and are written in the order of the cases, so row i of the
    // statement is case i.
    std::vector<int> numbers;
    for (const Case& c : cases)
        numbers.push_back(movement(c.kind, c.borclu, c.alacakli, day, 10, {}, c.ref1));
    // A kind that has no opener, kept out of the table and tried after the loop. It accounts for
    // the one row more than there are cases.
    const int returned = movement(131, s, 0, day, 10, {}, 508);
    // Each opened window writes a movement dated later, so that a statement
    // counted again shows one row more.
    g_whileOpen = [&] { movement(9, 1, s, kToday, 1); };

    mainForm->open(shell::OpenerId::ShowCariIslemDokumu, {s});
    auto* w = qobject_cast<TForm_Cari_Islem_Dokumu*>(shell::windowReference("TForm_Cari_Islem_Dokumu").data());
    ASSERT_NE(w, nullptr);
    // An owned account shows neither number nor code.
    EXPECT_FALSE(w->Label_CariNo->isVisible());
    EXPECT_FALSE(w->Edit_CariKodu->isVisible());
    EXPECT_EQ(w->Edit_CariAdi->text(), "ACAR TARIM");
    ListGrid& g = w->grid();
    const int initial = g.model->rowCount();
    ASSERT_EQ(initial, int(cases.size()) + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.kind);
        // Read again on each turn, because earlier openings have added movements. Those are dated
        // today, after the cases, so they line up below and leave row i where it was.
        const int shown = g.model->rowCount();
        ASSERT_EQ(g.model->value(int(i), "FIS_NO").toInt(), numbers[i]);
        g_opened.clear();
        doubleClick(g, int(i));
        QVariantList args{c.arg0 < 0 ? numbers[i] : c.arg0};
        if (c.arg1.isValid())
            args << c.arg1;
        ASSERT_EQ(g_opened.size(), 1u);
        EXPECT_EQ(g_opened[0].id, c.opener);
        EXPECT_EQ(g_opened[0].args, args);
        // Greater, not one more: the openings that do not reload leave their new movements unseen
        // until the next reload. The first three cases each write one, so the fourth shows four
        // new rows at once.
        if (c.recompute)
            EXPECT_GT(g.model->rowCount(), shown);
        else
            EXPECT_EQ(g.model->rowCount(), shown);
    }
    // Any other kind: the message, nothing opened.
    g_opened.clear();
    const int row = g.model->locate("FIS_NO", returned);
    ASSERT_GE(row, 0);
    doubleClick(g, row);
    EXPECT_TRUE(g_opened.empty());
    EXPECT_EQ(testsupport::texts(answerOk).last(),
              "Sadece Kasa Tahsilat, Tediyat, Cari İşlemleri Düzeltebilirsiniz.\n\rBunların dışındaki işlemler Sadece "
              "İlgili Kısımlarından düzenlenebilir.");
}

// A day of the cash box: a cash sale, a desk collection, an agent's cash,
// a receipt and a payment, a bank deposit and a cheque cashed.
TEST_F(AccountStatementsTest, CashStatementEndsOnTheCashAccountBalance)
{
    const int x = account(7, "MAZOT İSTASYONU");
    const int y = account(8, "BANKA HESABI");
    // Returns the customer's record number. The sale and the collection below carry it as their
    // second reference, and the statement takes the name in its account column from there.
    const int ahmet = customer(11, "Ahmet", "Yılmaz");
    movement(9, 1, x, kToday.addDays(-3), 500, "Eski Tahsilat");
    movement(3, 1, 0, kToday, 120, "Peşin Satış İşlemi", 0, ahmet);
    const int nakit = movement(3, 1, 0, kToday, 200, "Nakit Tahsilat", 41, ahmet);   // collection slip 41
    movement(5, 1, 0, kToday, 80, "Komisyoncu Tahsilatı");
    cashMovement(true, x, 50);
    cashMovement(false, x, 300);
    movement(18, y, 1, kToday, 100, "Bankaya Yatan");
    const int cek = movement(33, 1, 0, kToday, 60, "Çek Tahsili");

    mainForm->open(OpenerId::Action_GunlukKasaListesi);
    auto* w = qobject_cast<TForm_Kasa_Dokumu*>(shell::windowReference("TForm_Kasa_Dokumu").data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Kasa Dökümü");
    // The label gives the day of the latest movement before the range. Here that is three days
    // ago; once the payment of two days ago is written, it moves to that day.
    EXPECT_EQ(w->Label_Devir->text(), dmy(kToday.addDays(-3)) + " den Devir :");
    EXPECT_EQ(w->Edit_DevirBorc->text(), "500,00");
    // The carry-over is netted onto one side and the other shows a bare "0". The account statement
    // differs: it shows the debit and credit carried over separately, each with decimals.
    EXPECT_EQ(w->Edit_DevirAlacak->text(), "0");
    EXPECT_EQ(w->grid().model->rowCount(), 7);
    EXPECT_EQ(column(w->grid(), "CARI_ADI").mid(0, 2), (QStringList{"Ahmet Yılmaz", "Ahmet Yılmaz"}));
    // A collection shows the number its slip is printed with, not its movement's.
    const int collectionRow = w->grid().model->locate("FIS_NO", 41);
    ASSERT_GE(collectionRow, 0);
    EXPECT_EQ(w->grid().model->value(collectionRow, "ACIKLAM").toString(), "Nakit Tahsilat");
    // locate() gives a negative row when nothing matches, so the collection is not listed under
    // its movement's number as well.
    EXPECT_LT(w->grid().model->locate("FIS_NO", nakit), 0);
    // Receipts of the day: 120 + 200 + 80 + 50 + 60 = 510. Payments: 300 + 100 = 400. With the 500
    // carried over, the general debit is 1.010, and the balance is 1.010 - 400 = 610.
    EXPECT_EQ(w->Edit_GunlukBorc->text(), "510,00");
    EXPECT_EQ(w->Edit_GunlukAlacak->text(), "400,00");
    EXPECT_EQ(w->Edit_GenelBorc->text(), "1.010,00");
    EXPECT_EQ(w->Edit_GenelAlacak->text(), "400,00");
    // The balance as the database procedure counts it from the movements of account 1. Comparing
    // with it ties the window's own sums to the figure kept elsewhere for the same account.
    const double balance = db.scalar("SELECT C_BAKIYE FROM CARIBAKIYE(1)").toDouble();
    EXPECT_DOUBLE_EQ(balance, 610);
    EXPECT_EQ(w->Edit_GenelBakiye->text(), platform::text::money(balance));
    EXPECT_EQ(textColour(w->Edit_GenelBakiye), QColor(Qt::darkGreen));
    EXPECT_EQ(w->title(), dmy(kToday) + " tarihli kasa dökümü ");

    // The cheque cashed opens its collection, where its amount is changed:
    // the statement shows the new amount when the collection returns.  A
    // cash collection opens nothing.
    g_whileOpen = [&] { db.exec(QStringLiteral("UPDATE CARIISLEM SET MEBLAG = 70 WHERE RECORD_NO = %1").arg(cek)); };
    doubleClick(w->grid(), w->grid().model->locate("FIS_NO", cek));
    // The hook is removed before the next double click, so the figures below can only come from
    // the one change of 60 to 70.
    g_whileOpen = nullptr;
    EXPECT_EQ(g_opened, (std::vector<Opened>{{OpenerId::ShowCekSenetTahsilatDetay, {cek, 1}}}));
    EXPECT_EQ(w->Edit_GunlukBorc->text(), "520,00");
    EXPECT_EQ(w->Edit_GenelBorc->text(), "1.020,00");
    doubleClick(w->grid(), 0);
    EXPECT_EQ(g_opened.size(), 1u);

    expectAll(printed(w), {"YEŞİL TARIM", "tarihli kasa dökümü", "den Devir :", "TAHSİLAT", "TEDİYAT", "Çek Tahsili",
                           "Günlük Toplam :", "520,00", "Devreden Bakiye : 620,00", "Genel Toplam : 1.020,00"});

    // A large payment two days ago: the carry-over is on the credit side,
    // the balance red, and still the account's own.
    movement(17, x, 1, kToday.addDays(-2), 900, "Büyük Ödeme");
    // The payment was written directly to the database, which the window cannot notice. The
    // activation event makes it load again, as returning to it from another window would.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(w->Edit_DevirBorc->text(), "0");
    // 500 received less 900 paid leaves 400 on the credit side. The general credit is then 400 +
    // 400 = 800 against a debit of 520, so the balance is 280 on the credit side.
    EXPECT_EQ(w->Edit_DevirAlacak->text(), "400,00");
    EXPECT_EQ(w->Label_Devir->text(), dmy(kToday.addDays(-2)) + " den Devir :");
    EXPECT_EQ(w->Edit_GenelBorc->text(), "520,00");
    EXPECT_EQ(w->Edit_GenelAlacak->text(), "800,00");
    // The box shows the amount without a sign and leaves the side to the red colour.
    EXPECT_EQ(w->Edit_GenelBakiye->text(), "280,00");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT C_BAKIYE FROM CARIBAKIYE(1)").toDouble(), 280);
    EXPECT_EQ(db.scalar("SELECT C_B_A FROM CARIBAKIYE(1)").toString(), "A");
    EXPECT_EQ(textColour(w->Edit_GenelBakiye), QColor(Qt::red));
    // On paper there is no colour: the negative balance keeps its sign.
    expectAll(printed(w), {"Devreden Bakiye : -280,00"});

    // A range of days is titled with a blank before "tarihleri".
    typeDate(w->Tarihler.first, kToday.addDays(-2));
    EXPECT_EQ(w->title(), dmy(kToday.addDays(-2)) + " - " + dmy(kToday) + " tarihleri kasa dökümü ");
}

// A group name chosen in a list's group choice reads whole, though the
// choice was laid out before its names were read ("İŞLETME" not "İŞLETI").
TEST_F(AccountStatementsTest, AGroupChosenReadsWholeInItsChoice)
{
    const QString name = QStringLiteral("İŞLETME GİDERİ");
    books::groupName(db, "CARIGRUP1", 1, name);
    auto* list = openWindow<TForm_Cari_Listesi>(OpenerId::Action_CariListesi, {}, "TForm_Cari_Listesi");
    ASSERT_NE(list, nullptr);
    choose(list->Grup1Sec, name);
    QCoreApplication::processEvents();
    QComboBox* choice = list->Grup1Sec;
    ASSERT_EQ(choice->currentText(), name);
    // The option is filled in by hand, with the widget's own state and the chosen text, to ask the
    // style for the part of the box where text is drawn. The arrow and the frame are outside that
    // part, so the widget's full width would not show whether the name fits.
    QStyleOptionComboBox option;
    option.initFrom(choice);
    option.currentText = name;
    const QRect field = choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
    EXPECT_GE(field.width(), choice->fontMetrics().horizontalAdvance(name));
}

TEST_F(AccountStatementsTest, AccountListGroupTotalsAndGroupDetail)
{
    int id = 0;
    // "BOŞ" is given to no account. It must still appear among the totals, with a count of 0 and a
    // balance of 0,00.
    for (const char* g : {"YAKIT", "KİRA", "BOŞ"})
        books::groupName(db, "CARIGRUP1", ++id, g);
    books::groupName(db, "CARIGRUP2", 1, "SABİT");
    dm->ProgramOptions.CARIGRUP1TITLE = QStringLiteral("Gider");
    dm->ProgramOptions.CARIGRUP2TITLE = QStringLiteral("Tür");
    const int a = account(7, "MAZOT", "YAKIT", "SABİT");
    account(8, "BENZİN", "YAKIT");
    account(9, "DÜKKAN", "KİRA", "SABİT");
    const int b = db.scalar("SELECT RECORD_NO FROM CARI WHERE ADI = 'BENZİN'").toInt();
    const int c = db.scalar("SELECT RECORD_NO FROM CARI WHERE ADI = 'DÜKKAN'").toInt();
    movement(17, a, 1, kToday.addDays(-5), 300);
    movement(9, 1, a, kToday, 100);
    movement(17, b, 1, kToday, 50);
    movement(9, 1, c, kToday, 700);
    movement(17, a, 1, kToday.addDays(-40), 999, "Devir", 0, 0, 1);   // carried over: left out

    auto* list = openWindow<TForm_Cari_Listesi>(OpenerId::Action_CariListesi, {}, "TForm_Cari_Listesi");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Label_Grup1->text(), "Gider");
    EXPECT_EQ(list->grid().model->headerData(3, Qt::Horizontal).toString(), "Gider");
    // Number 1 is not made by this test: the fresh database already holds the cash box account.
    EXPECT_EQ(column(list->grid(), "RECORD_ID"), (QStringList{"1", "7", "8", "9"}));
    EXPECT_EQ(list->title(), " Tüm Carilerin Listesi ");
    choose(list->Grup1Sec, "YAKIT");
    EXPECT_EQ(column(list->grid(), "ADI"), (QStringList{"MAZOT", "BENZİN"}));
    EXPECT_EQ(list->title(), "YAKIT, Ait Carilerin Listesi ");
    // Calls the title's handler directly. Before it the rows follow the account number, MAZOT 7
    // and BENZİN 8; afterwards they follow the name, in the Turkish collation named in the order
    // line.
    list->titleClicked(list->grid(), list->grid().grid->columnOf("ADI"));
    EXPECT_EQ(list->grid().statement.order().line(), "Order By Cr.ADI COLLATE PXW_TURK ASC");
    EXPECT_EQ(column(list->grid(), "ADI"), (QStringList{"BENZİN", "MAZOT"}));
    choose(list->Grup2Sec, "SABİT");
    EXPECT_EQ(column(list->grid(), "ADI"), (QStringList{"MAZOT"}));
    EXPECT_EQ(list->title(), "YAKIT,SABİT Ait Carilerin Listesi ");
    expectAll(printed(list), {"YAKIT,SABİT Ait Carilerin Listesi", "CARİ ADI", "Gider", "Tür", "MAZOT"});

    auto* totals =
        openWindow<TForm_CariGrupToplamlari>(OpenerId::Action_CariGrupToplamlari, {}, "TForm_CariGrupToplamlari");
    ASSERT_NE(totals, nullptr);
    ListGrid& g = totals->grid();
    EXPECT_EQ(totals->title(), "Cari Gider Toplamları");
    EXPECT_EQ(column(g, "GrupAdi"), (QStringList{"BOŞ", "KİRA", "YAKIT"}));
    EXPECT_EQ(column(g, "Sayi"), (QStringList{"0", "1", "2"}));
    // YAKIT is 300 - 100 for MAZOT plus 50 for BENZİN, 250 on the debit side; KİRA is a single
    // credit of 700. The totals follow: 350 debit and 800 credit, hence (A) 450,00.
    EXPECT_EQ(column(g, "Bakiye"), (QStringList{"0,00", "(A) 700,00", "250,00"}));
    EXPECT_EQ(totals->Edit_Borc->text(), "350,00");
    EXPECT_EQ(totals->Edit_Alacak->text(), "800,00");
    EXPECT_EQ(totals->Edit_Bakiye->text(), "(A) 450,00");
    QTest::mouseClick(totals->CheckBox_Detay, Qt::LeftButton);
    EXPECT_EQ(column(g, "GrupAdi"), (QStringList{"BOŞ", "KİRA", "+ DÜKKAN", "YAKIT", "+ BENZİN", "+ MAZOT"}));
    // The account rows repeat amounts already in their group's row. The total must stay as it was,
    // or each account would be counted twice.
    EXPECT_EQ(totals->Edit_Bakiye->text(), "(A) 450,00");
    doubleClick(g, 5);
    EXPECT_EQ(g_opened, (std::vector<Opened>{{OpenerId::ShowCariDetay, {a}}}));

    // Today only: MAZOT's payment five days ago drops out.
    QTest::mouseClick(totals->Tarihler.check, Qt::LeftButton);
    // Only the receipt of 100 falls on today, so MAZOT turns from a debit of 200 to a credit of
    // 100. The grand total becomes 50 debit against 800 credit, the (A) 750,00 looked for in the
    // print.
    EXPECT_EQ(column(g, "Bakiye").last(), "(A) 100,00");
    EXPECT_EQ(totals->title(), dmy(kToday) + " - " + dmy(kToday) + " Tarihlari Arası Cari Gider Toplamları");
    g_opened.clear();
    // Row 3 is the group YAKIT itself, not an account. A group row opens the group's detail and
    // hands on the grouping, the value and the range in force, while an account row opens the
    // account.
    doubleClick(g, 3);
    EXPECT_EQ(g_opened, (std::vector<Opened>{{OpenerId::ShowCariGrupListe, {1, "YAKIT", kToday, kToday}}}));
    expectAll(printed(totals), {"Cari Grup Toplamları", "CARİ ADI", "Sayı", "+ MAZOT", "Toplam :", "(A) 750,00"});

    QTest::mouseClick(totals->RadioGroup_Grup->button(1), Qt::LeftButton);
    EXPECT_EQ(totals->title(), dmy(kToday) + " - " + dmy(kToday) + " Tarihlari Arası Cari Tür Toplamları");
    // BENZİN has no second group, so it is in none of the rows here.
    EXPECT_EQ(column(g, "GrupAdi"), (QStringList{"SABİT", "+ DÜKKAN", "+ MAZOT"}));

    // The detail of one group value, without a range.
    auto* detail = static_cast<TForm_CariGrupListe*>(makeCariGrupListe({1, "YAKIT", QDate(), QDate()}));
    detail->show();
    EXPECT_EQ(detail->windowTitle(), "Cari Grup Detay Toplamları");
    EXPECT_EQ(column(detail->grid(), "GrupAdi"), (QStringList{"BENZİN", "MAZOT"}));
    EXPECT_EQ(detail->Edit_Borc->text(), "350,00");
    EXPECT_EQ(detail->Edit_Bakiye->text(), "250,00");
    EXPECT_EQ(detail->title(), "YAKIT Grubuna Ait Carilerin Bakiye Listesi");
    g_opened.clear();
    doubleClick(detail->grid(), 0);
    EXPECT_EQ(g_opened, (std::vector<Opened>{{OpenerId::ShowCariDetay, {b}}}));
    expectAll(printed(detail), {"Cari Grup Detay Liste", "YAKIT Grubuna Ait", "BENZİN", "250,00"});
    // An empty group value opens nothing.
    g_opened.clear();
    // The recorder would have noted this opening; an empty record shows that the request was
    // turned down before the factory was called.
    mainForm->open(shell::OpenerId::ShowCariGrupListe, {1, QString(), QDate(), QDate()});
    EXPECT_TRUE(g_opened.empty());
}

// Adds the rows the collection windows read: customers' collections and agents' collections, which
// are stored apart and joined in the lists.
class CollectionReportsTest : public AccountStatementsTest {
protected:
    int agent(int no, const QString& adi, const QString& soyadi)
    {
        return books::agent(db, {{"RECORD_ID", no}, {"ID", QString("K%1").arg(no)}, {"ADI", adi}, {"SOYADI", soyadi}});
    }
    int collection(int musteri, int kind, double meblag, double iskonto, const QDate& date,
                   const QString& sube = QStringLiteral("MERKEZ"), int devir = 0)
    {
        // Kinds 2 and 3, listed as cheque and note, get a due date 30 days after the slip; for the
        // others it is NULL and the due column stays blank. A devir other than 0 marks a
        // collection carried over, which the monthly totals leave out.
        return books::collection(db, {{"RECORD_CODE", 1}, {"MUSTERIRECORDNO", musteri}, {"FISTARIHI", date},
                                      {"INSERTDATE", date}, {"MEBLAG", meblag}, {"ISKONTO", iskonto},
                                      {"TAHSILATTURU", kind}, {"SUBE", sube}, {"DAGITILANMEBLAG", 0.0},
                                      {"FISVADESI", kind == 2 || kind == 3 ? QVariant(date.addDays(30)) : QVariant()},
                                      {"EVRAK", "E-1"}, {"BANKA", "ZİRAAT"}, {"ACIKLAMA", "Tahsilat"},
                                      {"DEVIRKODU", devir}});
    }
    int agentCollection(int komisyoncu, int kind, double meblag, double iskonto, const QDate& date)
    {
        return books::agentCollection(db, {{"RECORD_CODE", 1}, {"KOMISYONCURECORDNO", komisyoncu},
                                           {"FISTARIHI", date}, {"INSERTDATE", date}, {"MEBLAG", meblag},
                                           {"ISKONTO", iskonto}, {"TAHSILATTURU", kind}});
    }
};

TEST_F(CollectionReportsTest, CollectionListPartsSeparatorTotalsAndDrillDown)
{
    const int ahmet = customer(11, "Ahmet", "Yılmaz");
    const int bekir = customer(12, "Bekir", "Şahin");
    const int k1 = agent(1, "Ali", "Hal");
    const int nakit = collection(ahmet, 1, 100, 10, kToday);
    collection(bekir, 2, 200, 0, kToday);
    collection(ahmet, 3, 300, 0, kToday);
    collection(bekir, 5, 50, 0, kToday);
    collection(ahmet, 4, 999, 0, kToday);             // an agent's share: never listed here
    collection(bekir, 6, 70, 0, kToday);              // a kind without a word
    collection(ahmet, 1, 500, 0, kToday, "ŞUBE2");     // another branch
    const int kn = agentCollection(k1, 1, 400, 5, kToday);
    agentCollection(k1, 2, 150, 0, kToday);

    auto* w = openWindow<TForm_Gunluk_Tahsilatlar_Listesi>(OpenerId::Action_GunlukTahsilatListesi, {},
                                                          "TForm_Gunluk_Tahsilatlar_Listesi");
    ASSERT_NE(w, nullptr);
    ListGrid& g = w->grid();
    // The customers' rows come first, then a separator row, then the agents' rows. The kind 6 row
    // is listed with a blank word, while the agent's share and the other branch's collection are
    // absent.
    EXPECT_EQ(column(g, "RxMemoryDataTur"), (QStringList{"NAKİT", "CEK", "SENET", "POS", "", "-----", "NAKİT", "CEK"}));
    EXPECT_EQ(column(g, "RxMemoryDataADI")[5], "KOMİSYONCU TAHSİLATLARI ");
    // Amounts are shown less the discount: 100 - 10 = 90.
    EXPECT_EQ(column(g, "RxMemoryDataMeblag")[0], "90,00 TL");
    EXPECT_EQ(column(g, "RxMemoryDataVade")[1], dmy(kToday.addDays(30)));
    EXPECT_EQ(column(g, "RxMemoryDataVade")[0], "");
    EXPECT_EQ(g.model->index(5, 0).data(Qt::BackgroundRole).value<QColor>(),
              platform::ui::fromWindowsColor(13293565));
    // Each kind adds customers and agents together, net of discount: cash is 90 + 395 = 485 and
    // cheques are 200 + 150 = 350.
    EXPECT_EQ(w->Edit_Nakit->text(), "485,00 TL");
    EXPECT_EQ(w->Edit_Cek->text(), "350,00 TL");
    EXPECT_EQ(w->Edit_Senet->text(), "300,00 TL");
    EXPECT_EQ(w->Edit_Pos->text(), "50,00 TL");
    EXPECT_EQ(w->Edit_Iskonto->text(), "15,00 TL");
    // The customers' total takes in the 70 of the kind without a word: 90 + 200 + 300 + 50 + 70 =
    // 710. The general total below is the sum of the four named kinds, 485 + 350 + 300 + 50 =
    // 1.185, and so is 70 less than 710 + 545.
    EXPECT_EQ(w->Edit_EkHesap->text(), "710,00 TL");
    EXPECT_EQ(w->Edit_Komisyoncu->text(), "545,00 TL");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "1.185,00 TL");
    EXPECT_EQ(w->Edit_Toplam->text(), "1.185,00 TL");
    EXPECT_EQ(w->title(), platform::text::FormatDateTime("dd.mm.yyyy", kToday) +
                              " Tarihli Tüm Tahsilatların Listesi ");

    doubleClick(g, 0);
    // Row 5 is the separator, which stands for no collection. Three double clicks therefore leave
    // two openings, one for a customer's collection and one for an agent's.
    doubleClick(g, 5);
    doubleClick(g, 6);
    EXPECT_EQ(g_opened, (std::vector<Opened>{{OpenerId::ShowTahsilatinOdedigiMallarListesi, {nakit}},
                                             {OpenerId::ShowKomisyoncuTahsilatDagilimi, {kn}}}));

    expectAll(printed(w), {"Tarihli Tüm Tahsilatların Listesi", "Adi Soyad", "MEBLAĞ", "Ahmet Yılmaz", "Ali Hal",
                           "Genel Toplam :", "1.185,00 TL", "Nakit Toplam : 485,00 TL", "POS Toplam : 50,00 TL",
                           "Ek Hesaplardan Tahsilat Toplamı: 710,00 TL",
                           "Komisyonculardan Tahsilat Toplamı: 545,00 TL"});

    // Yesterday: nothing, and no separator.
    typeDate(w->Tarihler.first, kToday.addDays(-1));
    typeDate(w->Tarihler.last, kToday.addDays(-1));
    EXPECT_EQ(g.model->rowCount(), 0);
    EXPECT_EQ(w->Edit_GenelToplam->text(), "0,00 TL");
}

TEST_F(CollectionReportsTest, MonthlyCollectionTotalsByDayGroupAndAgents)
{
    books::groupName(db, "MSTRGRUP1", 1, "KOY1");
    books::groupName(db, "MSTRGRUP1", 2, "KOY2");
    dm->ProgramOptions.MUSTERIGRUP1TITLE = QStringLiteral("Köy");
    dm->ProgramOptions.MUSTERIGRUP2TITLE = QStringLiteral("Ürün");
    dm->ProgramOptions.MUSTERIGRUP3TITLE = QString();
    const int ahmet = customer(11, "Ahmet", "Yılmaz", "KOY1");
    const int bekir = customer(12, "Bekir", "Şahin", "KOY2");
    const int k1 = agent(1, "Ali", "Hal");
    // Days 2 and 3 exist in every month, so the test does not depend on the day it runs. The grid
    // has one row for each day, which puts them at rows 1 and 2.
    const QDate d2(kToday.year(), kToday.month(), 2), d3(kToday.year(), kToday.month(), 3);
    collection(ahmet, 1, 100, 10, d2);
    collection(bekir, 2, 200, 0, d2, "ŞUBE2");   // every branch counts
    collection(ahmet, 3, 300, 0, d3);
    collection(bekir, 5, 50, 0, d3);             // card terminal: not counted
    collection(ahmet, 1, 70, 0, d3, "MERKEZ", 1);   // carried over: not counted
    agentCollection(k1, 1, 400, 0, d3);

    auto* w = openWindow<TForm_Aylik_Tahsilat_Toplamlari>(OpenerId::Action_TahsilatToplamlari, {},
                                                         "TForm_Aylik_Tahsilat_Toplamlari");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ComboBox_Aylar->currentText(), platform::text::monthName(kToday.month()));
    EXPECT_EQ(w->Label_Grup1->text(), "Köy");
    // The third group has an empty title in the options, and that switches its choice off and
    // leaves its label blank.
    EXPECT_FALSE(w->Grup3Sec->isEnabled());
    EXPECT_EQ(w->Label_Grup3->text(), "");
    ListGrid& days = w->grid(0);
    ListGrid& detail = w->grid(1);
    EXPECT_EQ(days.model->rowCount(), d2.daysInMonth());
    EXPECT_EQ(column(days, "Tarih")[1], QString("2-%1-%2").arg(kToday.month()).arg(kToday.year()));
    // On the 2nd, 90 in cash and a cheque of 200 make 290. The 3rd has just the note of 300, as
    // the card payment of 50 and the carried over 70 are not counted.
    EXPECT_EQ(column(days, "Toplam").mid(1, 2), (QStringList{"290,00", "300,00"}));
    EXPECT_EQ(w->Edit_Nakit->text(), "90,00");
    EXPECT_EQ(w->Edit_Cek->text(), "200,00");
    EXPECT_EQ(w->Edit_Senet->text(), "300,00");
    EXPECT_EQ(w->Edit_Toplam->text(), "590,00");
    EXPECT_EQ(column(detail, "Aciklama"),
              (QStringList{"Nakit Tahsilat İşlemi", dmy(d2.addDays(30)) + " Vadeli Çek Tahsilat İşlemi",
                           dmy(d3.addDays(30)) + " Vadeli Senet Tahsilat İşlemi"}));

    QTest::mouseClick(w->CheckBox_Komisyoncu, Qt::LeftButton);
    // The first three rows are the customers' collections checked above; ticking the box appends a
    // separator and the agent's row. His 400 goes into the cash column of the 3rd and lifts the
    // total from 590 to 990.
    EXPECT_EQ(column(detail, "MusteriAdi").mid(3), (QStringList{"----- Komisyoncu Tahsilat -----", "Ali Hal"}));
    EXPECT_EQ(column(days, "Nakit")[2], "400,00");
    EXPECT_EQ(w->Edit_Toplam->text(), "990,00");
    EXPECT_EQ(w->Edit_DetayToplam->text(), "990,00");

    // A customer group narrows the customers' collections, never the agents'.
    choose(w->Grup1Sec, "KOY1");
    EXPECT_EQ(w->Edit_Cek->text(), "0,00");
    // KOY1 leaves Ahmet's 90 and 300; Bekir's cheque of 200 drops out. With the agent's 400 the
    // total is 790.
    EXPECT_EQ(w->Edit_Toplam->text(), "790,00");
    expectAll(printed(w), {"KOY1,", "Grubunun", "Ayına Ait Toplam Tahsilatlarının Gunluk Toplamları", "NAKİT", "TOPLAM",
                           "790,00"});
    // The print follows the page in front: the day totals were printed above, and the same button
    // now prints the detailed list.
    w->tabs->setCurrentWidget(w->TabSheet_Detay);
    expectAll(printed(w), {"Ayına Ait Toplam Tahsilatlarının Detaylı Listesi", "Müşteri Adı", "Ahmet Yılmaz",
                           "Komisyoncu Tahsilat", "Toplamlar", "790,00"});

    choose(w->ComboBox_Aylar, "Şubat");
    // The year stays the current one, so February has 28 or 29 rows.
    EXPECT_EQ(days.model->rowCount(), QDate(kToday.year(), 2, 1).daysInMonth());
}

TEST_F(AccountStatementsTest, DailyWarehouseSlipsListTheIncomingLines)
{
    books::warehouse(db, {{"RECORD_NO", 2}, {"RECORD_ID", 2}, {"ADI", "SERA DEPO"}});
    auto goods = [&](int no, const QString& adi) {
        const QString id = QStringLiteral("M%1").arg(no);
        return books::goods(db, {{"RECORD_ID", no}, {"ID", id}, {"ADI", adi}, {"BARKOD", id}, {"BIRIM", "KUTU"},
                                 {"GRUP2", ""}, {"KDVORANI", 18.0}, {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 2.0},
                                 {"SATISFIYATI3", 3.0}, {"SATISFIYATI4", 4.0}});
    };
    const int m1 = goods(1, "GÜBRE"), m2 = goods(2, "İLAÇ"), m3 = goods(3, "TOHUM");
    auto slip = [&](int fisNo, const QDate& date, int giren, int cikan) {
        return books::transferSlip(db, {{"FISNO", fisNo}, {"FISTARIHI", date}, {"CIKANDEPORECORDNO", cikan},
                                        {"GIRENDEPORECORDNO", giren}, {"INSERTDATE", date}});
    };
    // Each transfer is stored as two movements, one out of the sending warehouse (direction 2) and
    // one into the receiving one (direction 1). The list shows the incoming half, so the four
    // transfers of today give four rows, not eight.
    auto transfer = [&](int fis, int mal, double adet, int giren, int cikan, const QDate& date) {
        for (auto [depo, yon] : {std::pair{cikan, 2}, std::pair{giren, 1}})
            books::stockMovement(db, {{"RECORD_CODE", 33}, {"MALRECORDNO", mal}, {"DEPORECORDNO", depo},
                                      {"GIRISCIKIS", yon}, {"ADET", adet}, {"ISLEMTARIHI", date},
                                      {"REFERANSRECORDNO", fis}});
    };
    const int f1 = slip(15, kToday, 2, 1);
    transfer(f1, m1, 10, 2, 1, kToday);
    transfer(f1, m2, 4, 2, 1, kToday);
    transfer(f1, m3, 7, 2, 1, kToday);
    const int f2 = slip(0, kToday, 1, 9);   // no typed number; the sending warehouse is gone
    transfer(f2, m1, 2, 1, 9, kToday);
    const int old = slip(16, kToday.addDays(-1), 1, 2);
    transfer(old, m2, 1, 1, 2, kToday.addDays(-1));
    books::stockMovement(db, {{"RECORD_CODE", 3}, {"MALRECORDNO", m1}, {"ADET", 50.0},
                              {"ISLEMTARIHI", QDate::currentDate()}, {"REFERANSRECORDNO", f1}});   // a purchase movement: not a transfer

    auto* w = openWindow<TForm_Gunluk_Depo_Islemleri>(OpenerId::Action_GunlukDepoFisi, {},
                                                     "TForm_Gunluk_Depo_Islemleri");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Günlük Depo İşlemleri");
    ListGrid& g = w->grid();
    // The first slip shows its typed number, 15, on all three of its lines. The other was saved
    // with 0 and shows its record number instead.
    EXPECT_EQ(column(g, "FISNO"), (QStringList{"15", "15", "15", QString::number(f2)}));
    EXPECT_EQ(column(g, "MALADI"), (QStringList{"GÜBRE", "İLAÇ", "TOHUM", "GÜBRE"}));
    EXPECT_EQ(column(g, "GIRENDEPO"), (QStringList{"SERA DEPO", "SERA DEPO", "SERA DEPO", "MERKEZ DEPO"}));
    // Warehouse 9 has no record, so its name is blank; the line itself must still be listed.
    EXPECT_EQ(column(g, "CIKANDEPO"), (QStringList{"MERKEZ DEPO", "MERKEZ DEPO", "MERKEZ DEPO", ""}));
    EXPECT_EQ(g.model->value(1, "ADET").toDouble(), 4);
    EXPECT_EQ(w->title(), platform::text::FormatDateTime("dd.mm.yyyy", kToday) +
                              " tarihli Depo Hareketleri Listesi ");
    // The opener gets the slip's record number, not the number shown for typed slips; the two
    // happen to agree on this row.
    doubleClick(g, 3);
    EXPECT_EQ(g_opened, (std::vector<Opened>{{OpenerId::ShowDepoHareketDetay, {f2}}}));
    expectAll(printed(w), {"tarihli Depo Hareketleri Listesi", "Giren Depo Adi", "Çıkan Depo Adı", "TOHUM",
                           "SERA DEPO"});

    typeDate(w->Tarihler.first, kToday.addDays(-1));
    // Yesterday's slip has one item and adds one incoming line to today's four.
    EXPECT_EQ(g.model->rowCount(), 5);
    EXPECT_EQ(w->title(), platform::text::FormatDateTime("dd.mm.yyyy", kToday.addDays(-1)) + " ile " +
                              platform::text::FormatDateTime("dd.mm.yyyy", kToday) +
                              " tarihleri arası Depo Hareketleri Listesi ");
}

}  // namespace accountstatements
