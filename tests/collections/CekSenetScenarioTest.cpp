// A new user's round of the received papers, through the windows in the
// order the work comes: a cheque and a note taken in desk collections, the
// note cashed in two parts with an expense, the cheque endorsed to a
// supplier and the endorsement cancelled, then endorsed to a bank and paid
// there, and each paper's movements opened.  Every account's balance
// (CARIBAKIYE) is checked after each step.
#include "PaperBooks.h"

#include "collections/Unit_BankaCekSenetCirosu.h"
#include "collections/Unit_BankaCiroTahsil.h"
#include "collections/Unit_CekSenetCirosu.h"
#include "collections/Unit_CekSenetTahsilatDetay.h"
#include "collections/Unit_CekSenetTahsilati.h"
#include "collections/Unit_CiroIptal.h"
#include "collections/Unit_Tahsilat.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "documents/ui/TahsilatFisiPrinter.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace ceksenet_scenario_test {

using namespace collections;
using testsupport::choose;
using platform::ui::MsgButton;

// The balances of the five accounts, debit less credit.
struct Books {
    double kasa, masraf, firma, bankaCiro, banka;
    bool operator==(const Books&) const = default;
};

class CekSenetScenarioTest : public PaperBooks {
protected:
    void seed() override
    {
        PaperBooks::seed();
        mal = goods({.adi = "GÜBRE", .barkod = "869777"});
        saleLine(musteri, ek, mal, 1500, 0);
        saleLine(musteri, ek, mal, 1000, 0);
        // What the dealer owes the supplier: an invoiced purchase of 5,000.
        books::movement(db, {{"RECORD_CODE", 65}, {"INSERTDATE", QDate::currentDate()},
                             {"ISLEMTARIHI", QDate::currentDate()}, {"ALACAKLICARIRECORDNO", firmaCari},
                             {"MEBLAG", 5000.0}});
    }
    void TearDown() override
    {
        documents::setTahsilatFisiPrinter({});
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete Form_VadeFarkiSecenekleri.data();
        PaperBooks::TearDown();
    }

    template <class W>
    W* shown(W* w)
    {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    void type(QWidget* input, const QString& text)
    {
        QTest::mouseClick(input, Qt::LeftButton);
        if (auto* e = qobject_cast<QLineEdit*>(input))
            e->selectAll();
        QTest::keyClicks(input, text);
    }
    void clickRow(platform::ui::DataGrid* grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // A desk collection of a cheque or a note, typed as the user does.
    void collect(bool cheque, const char* amount, const char* evrak, const QDate& vade)
    {
        auto* w = shown(static_cast<TForm_Tahsilat*>(makeTahsilat({ek})));
        type(w->Edit_Meblag, QString::fromLatin1(amount));
        QTest::mouseClick(cheque ? w->Radio_Cek : w->Radio_Senet, Qt::LeftButton);
        type(w->DBEdit_Evrak, QString::fromLatin1(evrak));
        QTest::mouseClick(w->DateEdit_Vade, Qt::LeftButton);
        QTest::keyClicks(w->DateEdit_Vade, vade.toString(QStringLiteral("dd.MM.yyyy")));
        QTest::keyClick(w->DateEdit_Vade, Qt::Key_Return);
        if (cheque)
            type(w->DBEdit_Banka, QStringLiteral("Ziraat"));
        type(w->DBEdit_Borclu, QStringLiteral("Mehmet Borclu"));
        QTest::keyClick(w, Qt::Key_F4);
        QTest::keyClick(w, Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int rowOf(const std::vector<PaperListRow>& papers, int paper)
    {
        for (size_t i = 0; i < papers.size(); ++i)
            if (papers[i].CS_REC_ == paper)
                return int(i);
        return -1;
    }
    Books books()
    {
        return {balance(1), balance(masrafCari), balance(firmaCari), balance(bankaCiroCari), balance(bankaCari)};
    }

    int mal = 0;
};

void PrintTo(const Books& b, std::ostream* os)
{
    *os << "kasa " << b.kasa << ", masraf " << b.masraf << ", firma " << b.firma << ", banka ciro " << b.bankaCiro
        << ", banka " << b.banka;
}

TEST_F(CekSenetScenarioTest, ACustomersPapersFromTheDeskToTheBank)
{
    documents::setTahsilatFisiPrinter([](int) {});
    const QDate today = QDate::currentDate();
    using B = Books;
    EXPECT_EQ(books(), (B{0, 0, -5000, 0, 0}));

    // 1. A cheque of 1,200 and a note of 800 taken at the desk.
    collect(true, "1200", "CK-1", today.addDays(15));
    collect(false, "800", "SN-1", today.addDays(45));
    const int cek = count("SELECT RECORD_NO FROM CEKSENET WHERE EVRAK = 'CK-1'");
    const int senet = count("SELECT RECORD_NO FROM CEKSENET WHERE EVRAK = 'SN-1'");
    ASSERT_GT(cek, 0);
    ASSERT_GT(senet, 0);
    EXPECT_EQ(readPaper(cek).RECORD_CODE, 3);
    EXPECT_EQ(readPaper(senet).RECORD_CODE, 5);
    EXPECT_EQ(books(), (B{0, 0, -5000, 0, 0}));   // papers in hand move no account

    // 2. The note cashed in two parts, the first with an expense of 10.
    auto* kasa = shown(new TForm_CekSenetTahsilati);
    clickRow(kasa->RxDBGrid1, rowOf(kasa->papers(), senet));
    QTest::keyClick(kasa->RxDBGrid1, Qt::Key_Return);
    type(kasa->CE_Meblag, QStringLiteral("300"));
    QTest::keyClick(kasa->CE_Meblag, Qt::Key_Return);
    type(kasa->CE_Masraf, QStringLiteral("10"));
    QTest::keyClick(kasa->CE_Masraf, Qt::Key_Return);
    choose(kasa->ComboBox_Cari, QStringLiteral("BANKA MASRAFLARI"));
    QTest::keyClick(kasa, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_EQ(books(), (B{290, 10, -5000, 0, 0}));

    kasa = shown(new TForm_CekSenetTahsilati);
    clickRow(kasa->RxDBGrid1, rowOf(kasa->papers(), senet));
    EXPECT_DOUBLE_EQ(kasa->CE_Meblag->value(), 500);   // what remains
    QTest::keyClick(kasa, Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readPaper(senet).DURUMU, 2);
    EXPECT_EQ(books(), (B{790, 10, -5000, 0, 0}));

    // 3. The cheque endorsed to the supplier: what the dealer owes falls.
    platform::ui::MessageResponder yes(MsgButton::Yes);
    auto* ciro = shown(new TForm_CekSenetCirosu);
    choose(ciro->RxDBLookupCombo1, QStringLiteral("TARIM A.Ş."));
    EXPECT_EQ(ciro->ST_Bakiye->text(), QStringLiteral("(A) 5.000,00"));
    ASSERT_EQ(ciro->rows().size(), 1u);   // the note is no longer in hand
    clickRow(ciro->RxDBGrid1, 0);
    QTest::keyClick(ciro->RxDBGrid1, Qt::Key_Space);
    EXPECT_EQ(ciro->ST_OlusacakBakiye->text(), QStringLiteral("(A) 3.800,00"));
    EXPECT_EQ(ciro->ST_Gun->text(), QStringLiteral("15"));
    QTest::mouseClick(ciro->BT_Kaydet, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readPaper(cek).DURUMU, 3);
    EXPECT_EQ(books(), (B{790, 10, -3800, 0, 0}));

    // 4. The endorsement cancelled.
    auto* iptal = new TForm_CiroIptal;
    iptal->PaperRecordNo = cek;
    shown(iptal);
    EXPECT_EQ(iptal->Label_CariAdi->text(), QStringLiteral("TARIM A.Ş."));
    QTest::mouseClick(iptal->BT_Kaydet, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readPaper(cek).DURUMU, 1);
    EXPECT_EQ(books(), (B{790, 10, -5000, 0, 0}));

    // 5. Endorsed to the bank and paid there.
    auto* banka = shown(new TForm_BankaCekSenetCirosu);
    choose(banka->RxDBLookupCombo1, QStringLiteral("ZİRAAT"));
    clickRow(banka->RxDBGrid1, 0);
    QTest::keyClick(banka->RxDBGrid1, Qt::Key_Space);
    QTest::mouseClick(banka->BT_Kaydet, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readPaper(cek).DURUMU, 3);
    EXPECT_EQ(books(), (B{790, 10, -5000, 1200, 0}));

    auto* tahsil = new TForm_BankaCiroTahsil;
    tahsil->PaperRecordNo = cek;
    shown(tahsil);
    EXPECT_EQ(tahsil->Label_CariAdi->text(), QStringLiteral("ZİRAAT CİRO"));
    QTest::mouseClick(tahsil->BT_Kaydet, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readPaper(cek).DURUMU, 2);
    EXPECT_EQ(books(), (B{790, 10, -5000, 0, 1200}));

    // 6. Each paper's movements.
    auto* notu = new TForm_CekSenetTahsilatDetay;
    notu->RecordNo = senet;
    notu->OpenMode = 3;
    shown(notu);
    EXPECT_EQ(notu->RxDBGrid1->model()->rowCount(), 3);   // two cashings and the expense
    EXPECT_EQ(notu->Label_TMeblag->text(), QStringLiteral("500,00"));
    notu->close();
    auto* ceki = new TForm_CekSenetTahsilatDetay;
    ceki->RecordNo = cek;
    ceki->OpenMode = 4;
    shown(ceki);
    EXPECT_EQ(ceki->RxDBGrid1->model()->rowCount(), 1);   // the bank payment
    EXPECT_EQ(ceki->Label_TAciklama->text(), QStringLiteral("Banka Cirolu Çek Tahsili"));
    EXPECT_FALSE(ceki->Bt_Sil->isEnabled());
    ceki->close();
    EXPECT_EQ(books(), (B{790, 10, -5000, 0, 1200}));
}

}  // namespace ceksenet_scenario_test
