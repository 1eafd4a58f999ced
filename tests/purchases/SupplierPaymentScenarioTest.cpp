// A new user pays a supplier through the windows in the order the work
// comes: 1,000 in cash, 2,000 by a cheque due next month and 1,500 by a
// note; finds the cheque on its day in the month calendar picked from the
// payment entry; pays the note in two parts from the given paper list; and
// prints that list to PDF.  The supplier's balance (CARIBAKIYE) is checked
// after each step.  The entry's refusals and the closing window's modes are
// tried on the way.
#include "DataModuleFixture.h"
#include "ModalSteps.h"
#include "SupplierPaymentFixture.h"

#include "../platform/report/PdfText.h"

#include "lists/frame/ListWindow.h"
#include "platform/report/Painter.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberInput.h"
#include "purchases/PurchasesWindows.h"
#include "purchases/Unit_Ay_GunOdemeler.h"
#include "purchases/Unit_FirmaOdeme.h"
#include "purchases/Unit_VerilenCekSenetListesi.h"
#include "purchases/Unit_VerilenOdemeyiKapatma.h"
#include "purchases/engine/GivenPapers.h"
#include "purchases/engine/SupplierPayments.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace supplier_payment_scenario {

using namespace purchases;
using testsupport::choose;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

class SupplierPaymentScenarioTest : public testsupport::DataModuleTest {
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
        lists::ListWindow::setPrintTarget(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::MainForm = nullptr;
        main.reset();
        DataModuleTest::TearDown();
    }

    template <class W>
    W* opened(const char* windowClass)
    {
        auto* w = qobject_cast<W*>(shell::windowReference(QString::fromLatin1(windowClass)).data());
        EXPECT_NE(w, nullptr) << windowClass;
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }
    // A modal window just shown takes the clicks and keys once it is active.
    void activate(QWidget* window)
    {
        if (!window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
    }
    void type(QWidget* input, const QString& text)
    {
        activate(input->window());
        QTest::mouseClick(input, Qt::LeftButton);
        if (auto* e = qobject_cast<QLineEdit*>(input))
            e->selectAll();
        QTest::keyClicks(input, text);
    }
    void typeDate(QDateEdit* edit, const QDate& date)
    {
        testsupport::typeOver(edit, date.toString(QStringLiteral("dd.MM.yyyy")));
    }
    void doubleClickRow(platform::ui::DataGrid* grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    double balance() { return paytest::balanceOf(db, books.firmaCari); }

    paytest::PaymentBooks books;
    std::unique_ptr<shell::TMainForm> main;
};

TEST_F(SupplierPaymentScenarioTest, PayASupplierFindTheChequeAndPayTheNoteInParts)
{
    testsupport::ModalWatchdog watchdog(30000);
    const QDate today = QDate::currentDate();
    const QDate chequeDue = today.addMonths(1);
    const QDate noteDue = today.addMonths(2);
    MessageResponder yes{MsgButton::Yes};

    main->open(shell::OpenerId::Action_CSFirmaOdeme);
    auto* w = opened<TForm_FirmaOdeme>(TForm_FirmaOdeme::kWindowClass);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Firma Ödeme İşlemi");
    EXPECT_TRUE(w->Radio_Nakit->isChecked());
    EXPECT_EQ(w->DateEdit_IslemTarihi->date(), today);

    // Nothing chosen: the first check, with the focus on the firm.
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes).value(0), kFirmaYok);
    EXPECT_TRUE(w->ComboBox_Firma->hasFocus());
    yes.clear();

    // 1. 1,000 in cash.
    choose(w->ComboBox_Firma, "Tarım Kimya A.Ş.");
    EXPECT_EQ(w->ST_Sehir->text(), "ANTALYA");
    EXPECT_EQ(w->ST_Bakiye->text(), "0,00");
    // Enter walks from the firm to cash, the date and the amount.
    QTest::keyClick(w->ComboBox_Firma, Qt::Key_Return);
    EXPECT_TRUE(w->Radio_Nakit->isChecked());
    EXPECT_TRUE(w->Radio_Nakit->hasFocus());
    QTest::keyClick(w->Radio_Nakit, Qt::Key_Return);
    EXPECT_TRUE(w->DateEdit_IslemTarihi->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(w->Edit_Meblag->hasFocus());
    QTest::keyClicks(w->Edit_Meblag, "1000");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kOdemeKaydedildi});
    EXPECT_DOUBLE_EQ(balance(), 1000);
    EXPECT_EQ(w->ST_Bakiye->text(), "0");
    yes.clear();

    // 2. 2,000 by a cheque due next month: "2+" is 2,000; the bank has no
    // cheque yet, so its number is typed.
    choose(w->ComboBox_Firma, "Tarım Kimya A.Ş.");
    EXPECT_EQ(w->ST_Bakiye->text(), "1.000,00");
    QTest::mouseClick(w->Radio_Cek, Qt::LeftButton);
    EXPECT_TRUE(w->DateEdit_Vade->isEnabled());
    choose(w->ComboBox_Banka, "ZİRAAT");
    EXPECT_TRUE(w->Edit_EvrakNo->text().isEmpty());
    typeDate(w->DateEdit_Vade, chequeDue);
    type(w->Edit_Meblag, "2+");
    EXPECT_DOUBLE_EQ(w->Edit_Meblag->value(), 2000);
    type(w->Edit_EvrakNo, "100");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kOdemeKaydedildi});
    EXPECT_DOUBLE_EQ(balance(), 3000);
    yes.clear();

    // The next cheque of the bank is proposed.
    QTest::mouseClick(w->Radio_Cek, Qt::LeftButton);
    choose(w->ComboBox_Banka, "ZİRAAT");
    EXPECT_EQ(w->Edit_EvrakNo->text(), "101");

    // 3. 1,500 by a note; a due date beyond 1000 days is refused first.
    choose(w->ComboBox_Firma, "Tarım Kimya A.Ş.");
    QTest::mouseClick(w->Radio_Senet, Qt::LeftButton);
    EXPECT_FALSE(w->ComboBox_Banka->isEnabled());
    w->Edit_EvrakNo->clear();
    typeDate(w->DateEdit_Vade, today.addDays(1000));
    type(w->Edit_Meblag, "1500");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kBinGun});
    EXPECT_DOUBLE_EQ(balance(), 3000);
    yes.clear();
    typeDate(w->DateEdit_Vade, noteDue);
    EXPECT_EQ(w->ST_ToplamOdeme->text(), "0");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kOdemeKaydedildi});
    EXPECT_DOUBLE_EQ(balance(), 4500);
    yes.clear();

    // 4. The month calendar from the due date: next month holds the cheque
    // on its day; a double click there fills the due date.
    QTest::mouseClick(w->Radio_Cek, Qt::LeftButton);
    QDate picked;
    QString chequeDay, monthTotal;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* cal = qobject_cast<TForm_Ay_GunOdemeDokumu*>(modal);
        ASSERT_NE(cal, nullptr);
        activate(cal);
        EXPECT_EQ(cal->mode(), 1);
        EXPECT_EQ(cal->reference(), today);
        QTest::mouseClick(cal->Btn_Sonraki, Qt::LeftButton);
        EXPECT_EQ(cal->reference(), QDate(chequeDue.year(), chequeDue.month(), 1));
        auto* grid = cal->grid().grid;
        ASSERT_EQ(grid->model()->rowCount(), chequeDue.daysInMonth());
        const int row = chequeDue.day() - 1;
        chequeDay = grid->model()->index(row, 1).data().toString();
        monthTotal = cal->Edit_Cek->text();
        doubleClickRow(grid, row);
        picked = QDate(chequeDue.year(), chequeDue.month(), chequeDue.day());
    });
    QTest::mouseDClick(w->DateEdit_Vade->findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(chequeDay, "2.000,00");
    EXPECT_EQ(monthTotal, "2.000,00");
    EXPECT_EQ(w->DateEdit_Vade->date(), picked);
    EXPECT_EQ(w->ST_ToplamOdeme->text(), "2.000");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    yes.clear();

    // 5. The note paid in two parts from the given paper list.
    main->open(shell::OpenerId::Action_CSVerilenCeklerListesi);
    auto* list = opened<TForm_VerilenCekSenetListesi>("TForm_VerilenCekSenetListesi");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->grid().model->rowCount(), 2);
    EXPECT_EQ(list->Edit_Toplam->text(), "3.500,00");
    const auto payPart = [&](double part) {
        testsupport::onNextModal([&](QWidget* modal) {
            auto* k = qobject_cast<TForm_VerilenOdemeyiKapatma*>(modal);
            ASSERT_NE(k, nullptr);
            activate(k);
            EXPECT_EQ(k->ST_OdemeTuru->text(), "Senet");
            // On the box itself, at the left of the row.
            QTest::mouseClick(k->CheckBox_Odeme, Qt::LeftButton, {}, QPoint(6, k->CheckBox_Odeme->height() / 2));
            EXPECT_TRUE(k->CheckBox_Odeme->isChecked());
            EXPECT_EQ(k->CheckBox_Odeme->text(), "Kısmi Ödeme");
            type(k->Edit_Tahsilat, QString::number(part, 'f', 0));
            QTest::mouseClick(k->Btn_Kapat, Qt::LeftButton);
        });
        doubleClickRow(list->grid().grid, 1);
    };
    payPart(600);
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{QStringLiteral("Bu Senetin bir kısmınımı ödemek istiyorsunuz?"),
                           QStringLiteral("Ödeme İşlemi Tamamlandı...")}));
    yes.clear();
    EXPECT_EQ(list->Edit_SenetToplam->text(), "900,00");
    payPart(900);
    EXPECT_EQ(testsupport::texts(yes).value(0), QStringLiteral("Bu Seneti Ödemek istediğinizden emin misiniz?"));
    yes.clear();
    EXPECT_EQ(list->grid().model->rowCount(), 1);
    EXPECT_EQ(list->Edit_Toplam->text(), "2.000,00");
    // Paying the note writes no supplier movement: the balance stays.
    EXPECT_DOUBLE_EQ(balance(), 4500);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 311").toInt(), 2);

    // 6. The list printed to PDF.
    platform::report::PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(list->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"VERİLEN ÇEK SENET LİSTESİ", "Verilen Tüm Ödemelerin Listesi", "İşlem Tarihi",
                             "Verildiği Yer", "ZİRAAT", "Tarım Kimya A.Ş.", "2.000,00", "Çek Toplamı: 2.000,00",
                             "Sayi : 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

TEST_F(SupplierPaymentScenarioTest, TheKindsLayTheirPickersOutAndANegativeAmountIsToldAsSuch)
{
    MessageResponder yes{MsgButton::Yes};
    main->open(shell::OpenerId::Action_CSFirmaOdeme);
    auto* w = opened<TForm_FirmaOdeme>(TForm_FirmaOdeme::kWindowClass);
    ASSERT_NE(w, nullptr);
    activate(w);
    // Cash: the cash-account picker waits for a double click on the amount.
    ASSERT_TRUE(w->Radio_Nakit->isChecked());
    EXPECT_FALSE(w->Label_Kasa->isVisible());
    EXPECT_FALSE(w->ComboBox_Kasa->isVisible());
    QTest::mouseDClick(w->Edit_Meblag, Qt::LeftButton);
    EXPECT_TRUE(w->ComboBox_Kasa->isVisible());
    QTest::mouseDClick(w->Edit_Meblag, Qt::LeftButton);
    EXPECT_FALSE(w->ComboBox_Kasa->isVisible());

    // The transfer's account picker stands where the bank picker stood.
    const QPoint bankAt = w->ComboBox_Banka->mapTo(w, QPoint(0, 0));
    QTest::mouseClick(w->Radio_Havale, Qt::LeftButton, {}, QPoint(6, w->Radio_Havale->height() / 2));
    ASSERT_TRUE(w->Radio_Havale->isChecked());
    QApplication::processEvents();
    EXPECT_FALSE(w->ComboBox_Banka->isVisible());
    ASSERT_TRUE(w->ComboBox_Hesap->isVisible());
    EXPECT_EQ(w->ComboBox_Hesap->mapTo(w, QPoint(0, 0)), bankAt);

    // A negative amount cannot be typed: the minus is refused at its key
    // (the engine's own word for one is its test's).
    QTest::mouseClick(w->Radio_Nakit, Qt::LeftButton, {}, QPoint(6, w->Radio_Nakit->height() / 2));
    choose(w->ComboBox_Firma, "Tarım Kimya A.Ş.");
    const int refused = platform::ui::refusedNumberKeys();
    type(w->Edit_Meblag, "-50");
    EXPECT_EQ(w->Edit_Meblag->text(), "50");
    EXPECT_EQ(platform::ui::refusedNumberKeys() - refused, 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARIISLEM").toInt(), 0);
}

TEST_F(SupplierPaymentScenarioTest, AFreePayeeByTransferNeedsItsAccount)
{
    MessageResponder yes{MsgButton::Yes};
    main->open(shell::OpenerId::Action_CSFirmaOdeme);
    auto* w = opened<TForm_FirmaOdeme>(TForm_FirmaOdeme::kWindowClass);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CheckBox_Muhtelif->isEnabled());
    QTest::mouseClick(w->CheckBox_Muhtelif, Qt::LeftButton, {}, QPoint(6, w->CheckBox_Muhtelif->height() / 2));
    ASSERT_TRUE(w->CheckBox_Muhtelif->isChecked());
    // A bank exists: the transfer is chosen, cash is not offered.
    EXPECT_EQ(w->GroupBox_Odeme->title(), "Muftelif Firmaya Çek / Senet Verme İşlemi ");
    EXPECT_TRUE(w->Radio_Havale->isChecked());
    EXPECT_TRUE(w->Radio_Nakit->isHidden());
    EXPECT_TRUE(w->Edit_Kime->hasFocus());
    QTest::mouseClick(w->Edit_Kime, Qt::LeftButton);
    testsupport::typeText(w->Edit_Kime, QStringLiteral("Yılmaz Nakliyat"));
    type(w->Edit_Meblag, "750");
    // No account chosen: refused, nothing written.
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kHesapYok});
    EXPECT_TRUE(w->ComboBox_Hesap->hasFocus());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARIISLEM").toInt(), 0);
    yes.clear();
    choose(w->ComboBox_Hesap, "ZİRAAT CARİ");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kOdemeKaydedildi});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 304 AND "
                                       "ALACAKLICARIRECORDNO = %1 AND BORCLUCARIRECORDNO = 0").arg(books.bankCari))
                  .toInt(),
              1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FIRMAODEME").toInt(), 0);
    EXPECT_DOUBLE_EQ(balance(), 0);
    // The entry starts again for the next free payee.
    EXPECT_TRUE(w->Edit_Kime->text().isEmpty());
    EXPECT_TRUE(w->Edit_Kime->hasFocus());
}

// With no bank on file a free payee starts without a kind: saved so, the
// payment is refused (cash is owed by nobody for him) and nothing is written.
TEST_F(SupplierPaymentScenarioTest, AFreePayeeIsNeverPaidInCash)
{
    db.exec(QStringLiteral("DELETE FROM CARI WHERE REFERANSRECORDNO = %1 AND RECORD_CODE IN (33, 65)").arg(books.bank));
    db.exec(QStringLiteral("DELETE FROM BANKA WHERE RECORD_NO = %1").arg(books.bank));
    MessageResponder yes{MsgButton::Yes};
    main->open(shell::OpenerId::Action_CSFirmaOdeme);
    auto* w = opened<TForm_FirmaOdeme>(TForm_FirmaOdeme::kWindowClass);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->CheckBox_Muhtelif, Qt::LeftButton, {}, QPoint(6, w->CheckBox_Muhtelif->height() / 2));
    ASSERT_TRUE(w->CheckBox_Muhtelif->isChecked());
    EXPECT_FALSE(w->Radio_Cek->isEnabled());
    EXPECT_FALSE(w->Radio_Senet->isChecked());
    EXPECT_FALSE(w->Radio_Havale->isChecked());
    QTest::mouseClick(w->Edit_Kime, Qt::LeftButton);
    testsupport::typeText(w->Edit_Kime, QStringLiteral("Yılmaz Nakliyat"));
    type(w->Edit_Meblag, "750");
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(yes), QStringList{kMuhtelifNakitYok});
    EXPECT_TRUE(w->Edit_Kime->hasFocus());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CARIISLEM").toInt(), 0);
}

TEST_F(SupplierPaymentScenarioTest, ClosingWindowEditsAndDeletesACashPayment)
{
    testsupport::ModalWatchdog watchdog(20000);
    MessageResponder yes{MsgButton::Yes};
    SupplierPayment p;
    p.firma = books.firma;
    p.firmaCari = books.firmaCari;
    p.firmaAdi = QStringLiteral("Tarım Kimya A.Ş.");
    p.islemTarihi = QDate::currentDate();
    p.meblag = 250;
    const int cash = writePayment(db.connection(), p, {"TEST", "MERKEZ", 1, QDate::currentDate()}).key;
    ASSERT_GT(cash, 0);

    testsupport::onNextModal([&](QWidget* modal) {
        auto* k = qobject_cast<TForm_VerilenOdemeyiKapatma*>(modal);
        ASSERT_NE(k, nullptr);
        activate(k);
        EXPECT_TRUE(k->Btn_Kapat->isHidden());
        EXPECT_EQ(k->Label_Baslik->text(), "Kasa Nakite Ödeme Düzeltilmesi İşlemi");
        EXPECT_FALSE(k->Label_Baslik->isHidden());
        type(k->Edit_Meblag, "300");
        QTest::mouseClick(k->Btn_Kaydet, Qt::LeftButton);
    });
    main->open(shell::OpenerId::ShowVerilenOdemeyiKapatma, {cash, 2});
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{QStringLiteral("Yapılan değişiklikleri Kaydetmek istediğinizden emin misiniz?"),
                           QStringLiteral("Kayıt İşlemi Tamamlandı")}));
    EXPECT_DOUBLE_EQ(balance(), 300);
    yes.clear();

    testsupport::onNextModal([&](QWidget* modal) {
        auto* k = qobject_cast<TForm_VerilenOdemeyiKapatma*>(modal);
        ASSERT_NE(k, nullptr);
        activate(k);
        QTest::mouseClick(k->Btn_Sil, Qt::LeftButton);
    });
    main->open(shell::OpenerId::ShowVerilenOdemeyiKapatma, {cash, 2});
    EXPECT_EQ(testsupport::texts(yes).value(1), QStringLiteral("Silme İşlemi Tamamlandı"));
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM FIRMAODEME").toInt(), 0);
}

}  // namespace supplier_payment_scenario
