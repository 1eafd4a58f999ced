// The special one-line invoice: the automatic run of the collection through
// the opener (written, told, printed, closed), the same run stopped by a
// rate of 0 and finished by hand, the manual checks in their order with
// the box each one focuses, the serial proposal and a serial already used.
#include "SalesTest.h"

#include "ModalSteps.h"
#include "data/Rights.h"
#include "platform/ui/CurrencyEdit.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "sales/Unit_OZEL_FATURA.h"
#include "sales/engine/SalesInvoice.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace ozel_fatura_test {

using namespace sales;
using platform::ui::MsgKind;
using W = TFrom_OZEL_FATURA;

class OzelFaturaTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        books::set(db, "MUSTERI", musteri, {{"ILCE", "Kumluca"}, {"VERGIDAIRESI", "Kalekapı"}});
        documents::setSatisFaturasiPrinter([this](int n) { printed.push_back(n); });
    }

    void TearDown() override
    {
        documents::setSatisFaturasiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    // An earlier invoice of another customer.
    void earlier(int seri, const QDate& date)
    {
        SpecialInvoice s;
        s.musteri = 0;
        s.adi = "Başka";
        s.kalemAdi = "X";
        s.fiyat = 1;
        s.kdvOrani = 18;
        s.faturaTarihi = date;
        s.seriNo = seri;
        ASSERT_TRUE(writeSpecialInvoice(db.connection(), s,
                                        {"TEST", "MERKEZ", date, QDateTime::currentDateTime()}).written());
    }

    W* open(const QVariantList& args)
    {
        w = static_cast<W*>(makeOzelFatura(args));
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    void fill(const QString& aciklama, double fiyat, double kdv)
    {
        w->EDT_ACIKLAMA->setText(aciklama);
        w->EDT_FIYAT->setValue(fiyat);
        w->EDT_KDV->setValue(kdv);
    }
    // Typed into the input with the focus, as a user does.
    void type(QLineEdit* input, const QString& text)
    {
        w->activateWindow();
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
    }
    void pressF2()
    {
        w->activateWindow();
        QTest::keyClick(w->EDT_ACIKLAMA, Qt::Key_F2);
    }
    int invoices(int m) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM SATISFATURA WHERE MUSTERIRECORDNO = %1").arg(m)).toInt(); }
    QVariant of(const QString& column, const QString& table = "SATISFATURA", const QString& key = "RECORD_NO")
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, table, key).arg(savedNo));
    }

    int musteri = 0, savedNo = 0;
    std::vector<int> printed;
    QPointer<W> w;
};

TEST_F(OzelFaturaTest, CollectionsAutomaticRunWritesPrintsAndCloses)
{
    earlier(41, {2026, 3, 1});
    auto* previous = shell::openerRow(shell::OpenerId::ShowOzelFatura).factory;
    shell::setWindowFactory(shell::OpenerId::ShowOzelFatura, &makeOzelFatura);
    auto main = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = main.get();
    {
        testsupport::ModalWatchdog watchdog;
        // As the desk collection calls it.
        main->open(shell::OpenerId::ShowOzelFatura, {musteri, 1, 0, QStringLiteral("Vade Farkı"), 100, 18});
    }
    shell::MainForm = nullptr;
    main.reset();
    shell::setWindowFactory(shell::OpenerId::ShowOzelFatura, previous);
    shell::clearWindowReferences();

    ASSERT_EQ(invoices(musteri), 1);
    savedNo = db.scalar(QStringLiteral("SELECT RECORD_NO FROM SATISFATURA WHERE MUSTERIRECORDNO = %1").arg(musteri)).toInt();
    const auto& m = answerOk.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Özel Satiş Faturası " + QString::number(savedNo) + " numara ile kayıt yapılmıştır. ");
    EXPECT_EQ(m[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(printed, std::vector<int>{savedNo});

    EXPECT_EQ(of("RECORD_CODE").toInt(), 3);
    EXPECT_EQ(of("FATURASERINO").toInt(), 42);
    EXPECT_EQ(of("FATURATARIHI").toDate(), QDate::currentDate());
    EXPECT_EQ(of("MUSTERIADI").toString(), "Ali Çiftçi");
    EXPECT_EQ(of("MUSTERIILCE").toString(), "Kumluca");
    EXPECT_EQ(of("MUSTERIVERGIDAIRESI").toString(), "Kalekapı");
    EXPECT_EQ(of("MUSTERIVERGINO").toString(), ".");
    EXPECT_EQ(of("USERADI").toString(), data::CurrentUser);
    EXPECT_DOUBLE_EQ(of("TOPLAM").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(of("TOPLAMKDV").toDouble(), 18.0);
    EXPECT_DOUBLE_EQ(of("GENELTOPLAM").toDouble(), 118.0);
    const QString k = "SATISFATURAKALEM", f = "SATISFATURARECORDNO";
    EXPECT_EQ(of("COUNT(*)", k, f).toInt(), 1);
    EXPECT_EQ(of("MAX(MALRECORDNO)", k, f).toInt(), 0);
    EXPECT_EQ(of("MAX(KALEM_ADI)", k, f).toString(), "Vade Farkı");
    EXPECT_DOUBLE_EQ(of("MAX(ADET)", k, f).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(of("MAX(KDVORANI)", k, f).toDouble(), 18.0);
    EXPECT_EQ(of("MAX(SUBE)", k, f).toString(), "MERKEZ");
}

TEST_F(OzelFaturaTest, AutomaticRunWithRateZeroStopsAndIsFinishedByHand)
{
    open({musteri, 1, 0, QStringLiteral("Vade Farkı"), 50.0, 0.0});
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, "KDV oranı vermemişiniz");
    EXPECT_EQ(answerOk.messages()[0].kind, MsgKind::Warning);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(invoices(musteri), 0);
    EXPECT_TRUE(printed.empty());

    w->EDT_KDV->setValue(8);
    pressF2();
    EXPECT_EQ(invoices(musteri), 1);
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_FALSE(w && w->isVisible());
}

TEST_F(OzelFaturaTest, ManualChecksInOrderWithTheirFocus)
{
    open({musteri, 0, 0, QString(), 0.0, 0.0});
    // No invoice yet.
    EXPECT_EQ(w->windowTitle(), "Özel Fatura");
    EXPECT_EQ(w->Label_SonFaturaTarih->text(), "İlk Fatura");
    EXPECT_EQ(w->Edit_SeriNo->text(), "0");
    EXPECT_EQ(w->DateEdit_FaturaTarihi->date(), QDate::currentDate());
    EXPECT_EQ(w->DBEdit_Adi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->DBEdit_VergiNo->text(), ".");
    EXPECT_TRUE(w->EDT_ACIKLAMA->text().isEmpty());

    struct Case {
        const char* aciklama;
        double fiyat, kdv;
        const char* message;
        QWidget* focus;
    };
    const Case cases[] = {
        {"", 10, 18, "Ne Faturası kestiğinizi belirtmemişiniz", w->EDT_ACIKLAMA},
        {"Nakliye", 0, 18, "Fiyat belirtmemişiniz", w->EDT_FIYAT},
        {"Nakliye", 10, 0, "KDV oranı vermemişiniz", w->EDT_KDV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        answerOk.clear();
        fill(c.aciklama, c.fiyat, c.kdv);
        pressF2();
        ASSERT_EQ(answerOk.messages().size(), 1u);
        EXPECT_EQ(answerOk.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(w->focusWidget(), c.focus);
        EXPECT_TRUE(w->BitBtn_Kaydet->isEnabled());
    }
    EXPECT_EQ(invoices(musteri), 0);
}

TEST_F(OzelFaturaTest, SerialProposalAndASerialAlreadyUsed)
{
    earlier(41, {2026, 3, 1});
    earlier(7, {2026, 1, 5});   // written later, dated earlier
    open({musteri, 0, 0, QString(), 0.0, 0.0});
    EXPECT_EQ(w->Label_SonFaturaTarih->text(), "01-03-2026 (Paz)");
    EXPECT_EQ(w->Edit_SeriNo->text(), "42");

    // Typed: the totals follow the price and the rate, VAT to cents.
    type(w->EDT_ACIKLAMA, "Nakliye");
    type(w->EDT_FIYAT, "0,05");
    EXPECT_TRUE(w->Edit_Toplam->text().isEmpty());
    type(w->EDT_KDV, "18");
    EXPECT_EQ(w->Edit_Toplam->text(), "0,05");
    EXPECT_EQ(w->Edit_ToplamKdv->text(), "0,01");
    EXPECT_EQ(w->Edit_GenelToplam->text(), "0,06");

    w->Edit_SeriNo->setText("7");
    pressF2();
    ASSERT_EQ(answerOk.messages().size(), 1u);
    EXPECT_EQ(answerOk.messages()[0].text, documents::kSeriNoMevcut);
    EXPECT_EQ(w->focusWidget(), w->Edit_SeriNo);
    EXPECT_EQ(invoices(musteri), 0);
    EXPECT_TRUE(w->isVisible());

    answerOk.clear();
    w->Edit_SeriNo->setText("42");
    w->Edit_FaturaAciklama->setText("Nakliye bedeli");
    pressF2();
    ASSERT_EQ(invoices(musteri), 1);
    savedNo = printed.at(0);
    EXPECT_EQ(of("FATURASERINO").toInt(), 42);
    EXPECT_EQ(of("ACIKLAMA").toString(), "Nakliye bedeli");
    EXPECT_DOUBLE_EQ(of("TOPLAMKDV").toDouble(), 0.01);
    EXPECT_EQ(answerOk.messages().size(), 1u);
}

}  // namespace ozel_fatura_test
