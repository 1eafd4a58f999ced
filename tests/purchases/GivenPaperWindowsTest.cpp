// The windows around the given papers: the paid list and one paper's
// payments, one bank's cheques, the day list, the month calendar walked
// over a year end, the year view and the supplier payment totals.
#include "DataModuleFixture.h"
#include "ModalSteps.h"
#include "OnScreen.h"
#include "SupplierPaymentFixture.h"

#include "data/Vocabularies.h"
#include "platform/ui/DataGrid.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_Ay_GunOdemeler.h"
#include "purchases/Unit_FirmaOdemeToplam.h"
#include "purchases/Unit_GunlukOdemeler.h"
#include "purchases/Unit_OdenmisCekSenetler.h"
#include "purchases/Unit_VerilenOdemeyiKapatma.h"
#include "purchases/Unit_YillikOdemelerDokumu.h"
#include "purchases/engine/GivenPapers.h"
#include "purchases/engine/SupplierPayments.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace given_paper_windows {

using namespace purchases;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

class GivenPaperWindowsTest : public testsupport::DataModuleTest {
protected:
    void seed() override { books.make(db); }

    void SetUp() override
    {
        DataModuleTest::SetUp();
        main = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = main.get();
        registerPurchaseWindows();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        main.reset();
        DataModuleTest::TearDown();
    }

    // A payment written as the entry writes it; answers the paper's key
    // (the movement's for cash).
    int pay(PaymentKind kind, double meblag, const QDate& date, const QDate& vade, const QString& evrak = "7")
    {
        SupplierPayment p;
        p.kind = kind;
        p.firma = books.firma;
        p.firmaCari = books.firmaCari;
        p.firmaAdi = QStringLiteral("Tarım Kimya A.Ş.");
        p.islemTarihi = date;
        p.vade = vade;
        p.banka = books.bank;
        p.hesap = kind == PaymentKind::Transfer ? books.bankCari : 0;
        p.meblag = meblag;
        p.evrakNo = evrak;
        const auto out = writePayment(db.connection(), p, {"TEST", "MERKEZ", 1, date});
        EXPECT_TRUE(out.written());
        const int paper =
            db.scalar(QStringLiteral("SELECT REFERANS1RECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(out.key)).toInt();
        return paper > 0 ? paper : out.key;
    }
    void payPart(int paper, double part)
    {
        Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        const GivenPaper p = *readGivenPaper(tr, paper);
        ASSERT_TRUE(closePaper(db.connection(), {paper, p.RECORD_DATETIME, false, true, part, 0},
                               {"TEST", "MERKEZ", 1, QDate::currentDate()})
                        .written());
    }
    template <class W>
    W* opened(const char* windowClass)
    {
        auto* w = qobject_cast<W*>(shell::windowReference(QString::fromLatin1(windowClass)).data());
        EXPECT_NE(w, nullptr) << windowClass;
        return w;
    }
    void activate(QWidget* window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void doubleClickRow(QAbstractItemView* grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    QString cell(QAbstractItemView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data().toString();
    }

    using Transaction = platform::db::Transaction;
    paytest::PaymentBooks books;
    std::unique_ptr<shell::TMainForm> main;
};

TEST_F(GivenPaperWindowsTest, PaidListAndTakingAPaymentBack)
{
    testsupport::ModalWatchdog watchdog(20000);
    const QDate today = QDate::currentDate();
    const int note = pay(PaymentKind::Note, 1000, today, today.addDays(20));
    const int cheque = pay(PaymentKind::Cheque, 400, today, today.addDays(10));
    pay(PaymentKind::Note, 50, today, today.addDays(5));   // nothing paid: not listed
    payPart(note, 300);
    {
        Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        const GivenPaper c = *readGivenPaper(tr, cheque);
        ASSERT_TRUE(closePaper(db.connection(), {cheque, c.RECORD_DATETIME, false, false, 0, 0},
                               {"TEST", "MERKEZ", 1, today})
                        .written());
    }

    main->open(shell::OpenerId::Action_OdenmisCekSenetler);
    auto* list = opened<TForm_OdenmisCekSenetler>("TForm_OdenmisCekSenetler");
    ASSERT_NE(list, nullptr);
    auto* grid = list->grid().grid;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The cheque first by due date, paid in full; the note with 300 paid.
    EXPECT_EQ(cell(grid, 0, 1), "ÇEK");
    EXPECT_EQ(cell(grid, 0, 3), "ZİRAAT");
    EXPECT_EQ(cell(grid, 1, 1), "SENET");
    EXPECT_EQ(cell(grid, 1, 6), "300,00");
    EXPECT_EQ(cell(grid, 1, 7), "700,00");
    EXPECT_EQ(list->Edit_CekToplam->text(), "400,00");
    EXPECT_EQ(list->Edit_SenetToplam->text(), "1.000,00");
    EXPECT_EQ(list->Edit_Kalan->text(), "700,00");
    EXPECT_EQ(list->Edit_KalanAdet->text(), "1");
    // The payments' sum is kept for the print only: no text of it shows.
    EXPECT_EQ(list->Edit_Odemeler->text(), "700,00");
    for (const QLabel* label : list->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains(QStringLiteral("Odemeler")))
            << label->text().toStdString();

    // The cheque's one payment taken back: it is open again and leaves the
    // list; its window then has nothing to show and closes without a word more.
    MessageResponder yes{MsgButton::Yes};
    testsupport::onNextModal([&](QWidget* modal) {
        auto* w = qobject_cast<TForm_VerilenCekSenetOdemeleri*>(modal);
        ASSERT_NE(w, nullptr);
        activate(w);
        EXPECT_EQ(w->ST_OdemeTuru->text(), "ÇEK");
        ASSERT_EQ(w->Grid_Odemeler->rowCount(), 1);
        EXPECT_EQ(w->Grid_Odemeler->item(0, 2)->text(), "ZİRAAT CARİ");
        QTest::mouseClick(w->Btn_Sil, Qt::LeftButton);
    });
    doubleClickRow(grid, 0);
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{"Bu Ödemeyi Silmek istediğinizden emin misiniz?", "Silme İşlemi Tamamlandı"}));
    Transaction tr(db.connection(), platform::db::TransactionParams::reader());
    EXPECT_EQ(readGivenPaper(tr, cheque)->DURUMU, 1);
    EXPECT_DOUBLE_EQ(readGivenPaper(tr, cheque)->ODENENMEBLAG, 0);
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

TEST_F(GivenPaperWindowsTest, OneBanksChequesSortAndSwitchToPaid)
{
    testsupport::ModalWatchdog watchdog(20000);
    const QDate today = QDate::currentDate();
    pay(PaymentKind::Cheque, 100, today, today.addDays(3), "5");
    pay(PaymentKind::Cheque, 250, today, today.addDays(9), "3");
    testsupport::onNextModal([&](QWidget* modal) {
        auto* list = qobject_cast<TForm_Banka_Cek_Listesi*>(modal);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Edit_Adi->text(), "ZİRAAT");
        auto* grid = list->grid().grid;
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(cell(grid, 0, 1), "5");
        EXPECT_EQ(list->Edit_Toplam->text(), "350,00");
        // Evrak No sorts ascending on a first click, descending on a second.
        list->titleClicked(list->grid(), 1);
        EXPECT_EQ(cell(grid, 0, 1), "3");
        list->titleClicked(list->grid(), 1);
        EXPECT_EQ(cell(grid, 0, 1), "5");
        list->RadioGroup_Durum->button(1)->click();
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_EQ(list->windowTitle(), "Banka Ödenmiş Çekler Listesi");
        list->close();
    });
    main->open(shell::OpenerId::ShowBankaCekListesi, {books.bank});
}

TEST_F(GivenPaperWindowsTest, DayListMonthCalendarAndYearView)
{
    testsupport::ModalWatchdog watchdog(20000);
    const QDate day(2031, 1, 15);
    pay(PaymentKind::Cheque, 800, QDate(2030, 12, 20), day);
    pay(PaymentKind::Note, 300, QDate(2030, 12, 20), QDate(2030, 12, 31));
    books::paper(db, {{"RECORD_CODE", 5}, {"VADESI", QDate(2031, 1, 15)}, {"MEBLAG", 500.0}, {"EVRAK", "9"}});

    testsupport::onNextModal([&](QWidget* modal) {
        auto* w = qobject_cast<TForm_GunlukOdemeler*>(modal);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "15-01-2031 Tarihli Ödeme ve Alacakların Listesi");
        EXPECT_EQ(w->GroupBox_Fark->title(), " Günlük Fark ");
        EXPECT_EQ(w->grid(0).grid->model()->rowCount(), 1);
        EXPECT_EQ(w->Edit_VCek->text(), "800,00");
        EXPECT_EQ(w->Edit_ASenet->text(), "500,00");
        EXPECT_EQ(w->Edit_Fark->text(), "-300,00");
        // Up to the day: the note of the 31st December counts too.
        EXPECT_EQ(w->Edit_VerilenToplam->text(), "1.100,00");
        EXPECT_EQ(w->Edit_ToplamFark->text(), "-600,00");
        w->close();
    });
    main->open(shell::OpenerId::ShowGunlukOdemeler, {day, day});

    // The month calendar in viewing mode: "<" from January is December of
    // the year before.
    testsupport::onNextModal([&](QWidget* modal) {
        auto* cal = qobject_cast<TForm_Ay_GunOdemeDokumu*>(modal);
        ASSERT_NE(cal, nullptr);
        activate(cal);
        EXPECT_EQ(cal->windowTitle(), "Ay-Gün Ödemeler Dökümü");
        EXPECT_EQ(cal->grid().grid->currentIndex().row(), 14);
        EXPECT_EQ(cal->Edit_Cek->text(), "800,00");
        EXPECT_EQ(cal->Edit_Alacak->text(), "500,00");
        EXPECT_EQ(cal->Edit_Kalan->text(), "-300,00");
        QTest::keyClick(cal, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(cal->reference(), QDate(2030, 12, 1));
        EXPECT_EQ(cal->title(), "2030 Yılı Aralık Ayı Günlük Ödeme Planı ");
        EXPECT_EQ(cal->Edit_Senet->text(), "300,00");
        EXPECT_EQ(cal->grid().grid->model()->rowCount(), 31);
        QTest::mouseClick(cal->Btn_Sonraki, Qt::LeftButton);
        QTest::mouseClick(cal->Btn_Sonraki, Qt::LeftButton);
        EXPECT_EQ(cal->reference(), QDate(2031, 2, 1));
        EXPECT_EQ(cal->grid().grid->model()->rowCount(), 28);
        cal->close();
    });
    main->open(shell::OpenerId::ShowAyGunOdemeDokumu, {2, day});

    main->open(shell::OpenerId::ShowYillikOdemelerDokumu, {QDateTime(day, QTime(10, 0))});
    auto* year = opened<TForm_YillikOdemelerDokumu>("TForm_YillikOdemelerDokumu");
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->Edit_Toplam->text(), "800,00");
    EXPECT_EQ(cell(year->grid().grid, 0, 0), "Ocak");
    QTest::mouseClick(year->Btn_Onceki, Qt::LeftButton);
    EXPECT_EQ(year->reference(), QDate(2030, 1, 1));
    EXPECT_EQ(year->Edit_Senet->text(), "300,00");
    EXPECT_EQ(cell(year->grid().grid, 11, 2), "300,00");
}

TEST_F(GivenPaperWindowsTest, SupplierPaymentTotalsWindow)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    pay(PaymentKind::Cash, 1000, first, {});
    pay(PaymentKind::Note, 1500, first, first.addDays(60));
    pay(PaymentKind::Transfer, 700, first, {});
    main->open(shell::OpenerId::Action_FirmaODemeAnaliz);
    auto* w = opened<TForm_FirmaOdemeToplam>("TForm_FirmaOdemeToplam");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tabs->currentIndex(), 1);
    EXPECT_EQ(w->ComboBox_Aylar->currentText(), data::monthName(today.month()));
    EXPECT_EQ(w->grid(0).grid->model()->rowCount(), first.daysInMonth());
    EXPECT_EQ(w->grid(1).grid->model()->rowCount(), 2);
    EXPECT_EQ(w->Edit_GenelToplam->text(), "2.500,00");
    EXPECT_EQ(w->Edit_GunCek->text(), "1.500,00");
    EXPECT_EQ(w->Edit_Adet->text(), "2");
    EXPECT_EQ(cell(w->grid(0).grid, 0, 4), "2.500,00");
    for (QCheckBox* box : {w->CheckBox_Nakit, w->CheckBox_Cek, w->CheckBox_Senet, w->CheckBox_Ciro})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_EQ(w->grid(1).grid->model()->rowCount(), 0);
    EXPECT_EQ(w->Edit_GunToplam->text(), "0,00");
}

}  // namespace given_paper_windows

namespace given_paper_windows {

// A cheque closed by hand without a payment place: the question comes
// after the one about paying; No pays it from the bank, Yes into the cash
// account.  A paid cheque opened again is refused.
TEST_F(GivenPaperWindowsTest, ChequeByHandAsksWhereItWasPaid)
{
    testsupport::ModalWatchdog watchdog(20000);
    const QDate today = QDate::currentDate();
    const int fromBank = pay(PaymentKind::Cheque, 400, today, today.addDays(10));
    const int byHand = pay(PaymentKind::Cheque, 150, today, today.addDays(12), "8");
    const auto closeByHand = [&](int paper) {
        testsupport::onNextModal([&](QWidget* modal) {
            auto* k = qobject_cast<TForm_VerilenOdemeyiKapatma*>(modal);
            ASSERT_NE(k, nullptr);
            activate(k);
            EXPECT_EQ(k->CheckBox_Odeme->text(), "Elden Ödeme");
            EXPECT_TRUE(k->Label_Baslik->isHidden());  // no empty band above the paper
            EXPECT_TRUE(k->Edit_Tahsilat->isHidden());
            QTest::mouseClick(k->CheckBox_Odeme, Qt::LeftButton, {}, QPoint(6, k->CheckBox_Odeme->height() / 2));
            QTest::mouseClick(k->Btn_Kapat, Qt::LeftButton);
        });
        main->open(shell::OpenerId::ShowVerilenOdemeyiKapatma, {paper, 1});
    };
    const auto creditedOf = [&](int paper) {
        return db.scalar(QStringLiteral("SELECT ALACAKLICARIRECORDNO FROM CARIISLEM WHERE RECORD_CODE = 310 AND "
                                        "REFERANS1RECORDNO = %1").arg(paper)).toInt();
    };
    {
        MessageResponder answers([](const platform::ui::Message& m) {
            return m.text.startsWith(QStringLiteral("BU ÇEKİ")) ? MsgButton::No : MsgButton::Yes;
        });
        closeByHand(fromBank);
        EXPECT_EQ(testsupport::texts(answers),
                  (QStringList{"Bu Çeki Ödemek istediğinizden emin misiniz?", "BU ÇEKİ ELDEN Mİ ÖDEDİNİZ ?",
                               "Ödeme İşlemi Tamamlandı..."}));
    }
    EXPECT_EQ(creditedOf(fromBank), books.bankCari);
    {
        MessageResponder yes{MsgButton::Yes};
        closeByHand(byHand);
        EXPECT_EQ(testsupport::texts(yes).value(1), "BU ÇEKİ ELDEN Mİ ÖDEDİNİZ ?");
    }
    EXPECT_EQ(creditedOf(byHand), 1);

    // Opened again from a statement: paid already, nothing more is written.
    MessageResponder yes{MsgButton::Yes};
    testsupport::onNextModal([&](QWidget* modal) {
        auto* k = qobject_cast<TForm_VerilenOdemeyiKapatma*>(modal);
        ASSERT_NE(k, nullptr);
        QTest::mouseClick(k->Btn_Kapat, Qt::LeftButton);
        k->close();
    });
    main->open(shell::OpenerId::ShowVerilenOdemeyiKapatma, {byHand, 1});
    EXPECT_EQ(testsupport::texts(yes), QStringList{kOdemeKapali});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 310").toInt(), 2);
}

// The day list of a month with figures of some size, on the screens the
// programs serve (each fixture runs on one): it stands within the screen,
// its totals and buttons are whole in reach, and every column of its grids
// stands whole within what the window shows.
class DayListOnScreen : public GivenPaperWindowsTest {
protected:
    void lookAtTheDayList(const QSize& screen)
    {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), screen);
        testsupport::ModalWatchdog watchdog(20000);
        const QDate first(2031, 1, 15), last(2031, 2, 14);
        pay(PaymentKind::Cheque, 1234567.89, QDate(2030, 12, 20), first);
        pay(PaymentKind::Note, 98765.43, QDate(2030, 12, 20), last);
        books::paper(db, {{"RECORD_CODE", 5}, {"VADESI", first.addDays(3)}, {"MEBLAG", 2500000.5}, {"EVRAK", "9"}});
        testsupport::onNextModal([&](QWidget* modal) {
            auto* w = qobject_cast<TForm_GunlukOdemeler*>(modal);
            ASSERT_NE(w, nullptr);
            QCoreApplication::processEvents();
            EXPECT_EQ(w->windowTitle(), "15-01-2031 ile 14-02-2031 Tarihleri Arası Ödeme ve Alacakların Listesi");
            EXPECT_TRUE(testsupport::withinScreen(w));
            EXPECT_EQ(w->Edit_VCek->text(), "1.234.567,89");
            // As it opens, before anything is scrolled.
            EXPECT_EQ(testsupport::cutColumns(w), QStringList());
            EXPECT_EQ(testsupport::sidewaysBodies(w), QStringList());
            for (QLineEdit* box : w->findChildren<QLineEdit*>())
                if (box->isVisible() && box->isReadOnly()) {
                    const testsupport::ShownSpan shown = testsupport::shownSpan(w, box, 0, box->width());
                    EXPECT_EQ(shown.width(), box->width()) << box->objectName().toStdString() << " at a width of " << w->width();
                    EXPECT_GE(box->contentsRect().width(), box->fontMetrics().horizontalAdvance(box->text()))
                        << box->objectName().toStdString() << " " << box->text().toStdString();
                }
            EXPECT_EQ(testsupport::outOfReach(w), QStringList());
            w->close();
        });
        main->open(shell::OpenerId::ShowGunlukOdemeler, {first, last});
    }
};

class WindowsOnScreen : public DayListOnScreen {};
class WindowsOnAWideScreen : public DayListOnScreen {};

TEST_F(WindowsOnScreen, TheDayListShowsItsTotalsAndColumnsWhole) { lookAtTheDayList({1024, 768}); }
TEST_F(WindowsOnAWideScreen, TheDayListShowsItsTotalsAndColumnsWhole) { lookAtTheDayList({1280, 900}); }

// The picking calendar's "Gün :", a whole number of days from today read as
// it is typed: "12,5" moves to the 12th day on and its decimals are told
// (they once made it the 125th); "-3" goes back three days.
TEST_F(GivenPaperWindowsTest, TheCalendarsDaysAreAWholeNumberTypedOrTold)
{
    TForm_Ay_GunOdemeDokumu cal(1, QDate::currentDate());
    cal.show();
    activate(&cal);
    cal.Edit_Gun->setFocus();
    QTest::keyClicks(cal.Edit_Gun, "12,5");
    EXPECT_EQ(cal.reference(), QDate::currentDate().addDays(12));
    {
        platform::ui::MessageResponder told;
        QTest::keyClick(cal.Edit_Gun, Qt::Key_Tab);
        ASSERT_EQ(told.messages().size(), 1u);
        EXPECT_EQ(told.messages()[0].text, "'12,5' geçerli bir tam sayı değil.");
    }
    cal.Edit_Gun->selectAll();
    QTest::keyClicks(cal.Edit_Gun, "-3");
    EXPECT_EQ(cal.reference(), QDate::currentDate().addDays(-3));
}

}  // namespace given_paper_windows

