// The sub-account list, the agent list and the group totals on a few
// customers, agents and sales: the figures and totals, a title click that
// sorts the rows already read (a sale saved meanwhile does not appear until
// the next load), the balance options, the grouping level and view of the
// group totals, and each window's print read back from its PDF.
//
// Agents K1 (Ali Hal) and K2 (Veli Pazar), agent group HAL.
// Ahmet Yılmaz (no 11, KOY1): A1 (K1, DOMATES) 300 due 10 days ago, 100
//   collected through the agent: balance 200, overdue 200; A2 (K2, BİBER) 80
//   without due date: balance 80.
// Bekir Şahin (no 12, KOY2): B1 (no agent, DOMATES) 500, 500 collected at
//   the desk: balance 0.
#include "Books.h"
#include "DataModuleFixture.h"

#include "ListTesting.h"
#include "lists/Unit_EkHesap_Listesi.h"
#include "lists/Unit_Firma_Listesi.h"
#include "lists/Unit_Grup_Toplamlar.h"
#include "lists/Unit_Komisyoncu_EkHesaplar_Listesi.h"
#include "lists/Unit_Komisyoncu_Listesi.h"
#include "lists/Unit_Musteri_Listesi.h"
#include "lists/Unit_Musteri_EkHesaplar_Listesi.h"
#include "lists/BalanceOptionsPanel.h"
#include "lists/ListsWindows.h"
#include "lists/Unit_Toplamlar_Listesi.h"
#include "platform/report/Painter.h"
#include "platform/text/Money.h"
#include "platform/ui/SpreadsheetExport.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

using namespace lists;

namespace {

// The money cells of the fields as the grid draws them that do not read
// as money does ("1.234,50", zero "0,00", then the suffix): "field: text".
QStringList oddMoneyCells(ListGrid& g, const QStringList& fields, const QString& suffix = {})
{
    const QRegularExpression money(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}") + QRegularExpression::escape(suffix) + u'$');
    QStringList odd;
    g.model->fetchAll();
    for (int row = 0; row < g.model->rowCount(); ++row)
        for (const QString& field : fields) {
            const QString text = g.model->index(row, g.grid->columnOf(field)).data().toString();
            if (!money.match(text).hasMatch())
                odd << field + QStringLiteral(": \"") + text + u'"';
        }
    return odd;
}

}  // namespace

class HesapListeleriTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::groupName(db, "EKHESAPGRUP1", 1, "DOMATES");
        books::groupName(db, "EKHESAPGRUP1", 2, "BİBER");
        books::groupName(db, "KMSYNCGRUP", 1, "HAL");
        k1 = agent(1, "Ali", "Hal");
        k2 = agent(2, "Veli", "Pazar");
        a = customer(11, "Ahmet", "Yılmaz", "KOY1");
        b = customer(12, "Bekir", "Şahin", "KOY2");
        a1 = subAccount(a, k1, "DOMATES", "Ortak A1");
        a2 = subAccount(a, k2, "BİBER", "Ortak A2");
        b1 = subAccount(b, 0, "DOMATES", "Ortak B1");
        line(a, a1, 300, QDate::currentDate().addDays(-10), 100);
        collection(a, a1, 5, 100);
        line(a, a2, 80, {}, 0);
        line(b, b1, 500, QDate::currentDate().addDays(-3), 500);
        collection(b, b1, 3, 500);
        db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'YEŞİL TARIM'"));
        dm->ProgramOptions.EKHESAPGRUP1TITLE = QStringLiteral("Ürün");
        dm->ProgramOptions.MUSTERIGRUP1TITLE = QStringLiteral("Köy");
        dm->ProgramOptions.KOMISYONCUGRUPTITLE = QStringLiteral("Grubu");
    }

    void TearDown() override
    {
        ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    int agent(int no, const QString& adi, const QString& soyadi)
    {
        return books::agent(db, {{"RECORD_ID", no}, {"ID", QString("K%1").arg(no)}, {"ADI", adi}, {"SOYADI", soyadi},
                                 {"HALNO", 7}, {"SIRKETADI", "ŞİRKET"}, {"GRUP", "HAL"}, {"ADRES", "HAL"},
                                 {"SEHIR", "ANTALYA"}});
    }
    int customer(int no, const QString& adi, const QString& soyadi, const QString& grup1)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QString::number(no)}, {"ADI", adi}, {"SOYADI", soyadi},
                                    {"GRUP1", grup1}, {"TELEFON", "0242-" + QString::number(no)}});
    }
    int subAccount(int musteri, int komisyoncu, const QString& grup1, const QString& ortak)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"KOMISYONCURECORDNO", komisyoncu},
                                      {"GRUP1", grup1}, {"GRUP2", "SERA"}, {"ORTAK", ortak}});
    }
    void line(int musteri, int ekhesap, double toplam, const QVariant& vade, double tahsilat)
    {
        books::saleLine(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap}, {"MALRECORDNO", 1},
                             {"ISLEMTARIHI", QDate::currentDate().addDays(-30)}, {"FIYAT", toplam}, {"TOPLAM", toplam},
                             {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam}, {"TAHSILATTOPLAMI", tahsilat},
                             {"VADETARIHI", vade}});
    }
    void collection(int musteri, int ekhesap, int code, double meblag)
    {
        const QDate today = QDate::currentDate();
        books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                               {"FISTARIHI", today}, {"INSERTDATE", today}, {"MEBLAG", meblag},
                               {"DAGITILANMEBLAG", 0.0}});
    }

    int k1 = 0, k2 = 0, a = 0, b = 0, a1 = 0, a2 = 0, b1 = 0;
};

TEST_F(HesapListeleriTest, SubAccountListFiguresSortingOptionsAndPrint)
{
    auto* w = static_cast<TForm_EkHesap_Listesi*>(makeEkHesapListesi({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "EkHesap Listesi");
    EXPECT_EQ(w->tabs->currentWidget(), w->TabSheet_Bakiye);
    EXPECT_EQ(w->Label_Grup1->text(), "Ürün");
    ListGrid& g = w->bakiye();
    // By name: Ahmet's two sub-accounts, then Bekir's.
    EXPECT_EQ(listtesting::intColumn(g, "MS_NO"), (std::vector<int>{11, 11, 12}));
    EXPECT_EQ(w->Edit_Satis->text(), "880,00");
    EXPECT_EQ(w->Edit_Tahsilat->text(), "600,00");
    EXPECT_EQ(w->Edit_Bakiye->text(), "280,00");
    EXPECT_EQ(w->Edit_Geciken->text(), "200,00");
    EXPECT_EQ(w->Edit_Adet->text(), "3");
    // The cells read as the totals do, zero as 0,00.
    EXPECT_EQ(oddMoneyCells(g, {"SATIS", "T_TAHSILAT", "BAKIYE", "GECIKEN"}), QStringList());
    EXPECT_EQ(w->bakiyeTitle(), " Tüm Ek Hesapların Bakiye Listesi ");
    EXPECT_EQ(listtesting::intColumn(w->genel(), "MS_NO"), (std::vector<int>{11, 11, 12}));

    // A sale saved on another workstation after the list was read: a title
    // click sorts what is on screen and does not read the books again.
    const int c = customer(13, "Cemil", "Acar", "KOY1");
    line(c, subAccount(c, 0, "DOMATES", "Ortak C1"), 40, {}, 0);
    const int no = g.grid->columnOf("MS_NO");
    w->titleClicked(g, no);
    EXPECT_EQ(g.statement.order().line(), "Order By MS_NO ASC");
    w->titleClicked(g, no);
    EXPECT_EQ(g.statement.order().line(), "Order By MS_NO DESC");
    EXPECT_EQ(listtesting::intColumn(g, "MS_NO"), (std::vector<int>{12, 11, 11}));
    EXPECT_EQ(w->Edit_Adet->text(), "3");
    // Names with Turkish letters sort as the database orders them.
    w->titleClicked(g, g.grid->columnOf("MS_ADI"));
    EXPECT_EQ(listtesting::intColumn(g, "MS_NO"), (std::vector<int>{11, 11, 12}));

    // "Listele" with the options as they start: by name, zero balances left
    // out as the rows are read (the new one is in now), the totals of the
    // rows kept.
    QTest::mouseClick(w->Options->Btn_E, Qt::LeftButton);
    QTest::mouseClick(w->Options->Btn_Listele, Qt::LeftButton);
    EXPECT_FALSE(g.statement.text().contains("Order By"));
    EXPECT_EQ(listtesting::intColumn(g, "MS_NO"), (std::vector<int>{11, 11, 13}));   // A1, A2, C1; B1 (0) left out
    EXPECT_EQ(w->Edit_Adet->text(), "3");
    EXPECT_EQ(w->Edit_Bakiye->text(), "320,00");
    EXPECT_EQ(w->Edit_Geciken->text(), "200,00");

    // The options: by balance, zero balances left out.
    w->Options->Btn_E->click();
    EXPECT_TRUE(w->Options->Panel->isVisible());
    w->Options->CB_BAKIYE->click();
    w->Options->Btn_Listele->click();
    EXPECT_FALSE(w->Options->Panel->isVisible());
    EXPECT_EQ(g.statement.order().line(), "Order By BAKIYE DESC");
    EXPECT_EQ(listtesting::intColumn(g, "EH_KAYIT_NO")[0], a1);
    EXPECT_EQ(listtesting::intColumn(g, "EH_KAYIT_NO").size(), 3u);   // A1 200, A2 80, C1 40; B1 (0) left out
    // The totals of the rows kept, which their rows carry.
    EXPECT_EQ(w->Edit_Satis->text(), "420,00");
    EXPECT_EQ(w->Edit_Tahsilat->text(), "100,00");
    EXPECT_EQ(w->Edit_Bakiye->text(), "320,00");
    EXPECT_EQ(w->Edit_Geciken->text(), "200,00");
    EXPECT_EQ(w->Edit_Adet->text(), "3");

    // A group value narrows both tabs and names the title.
    w->Grup1Sec->setCurrentIndex(w->Grup1Sec->findText("BİBER"));
    EXPECT_EQ(listtesting::intColumn(g, "EH_KAYIT_NO"), (std::vector<int>{a2}));
    EXPECT_EQ(listtesting::intColumn(w->genel(), "RECORD_NO"), (std::vector<int>{a2}));
    EXPECT_EQ(w->Edit_Satis->text(), "80,00");
    EXPECT_EQ(w->Edit_Geciken->text(), "0,00");
    EXPECT_EQ(w->Edit_Adet->text(), "1");
    EXPECT_EQ(w->bakiyeTitle(), "BİBER, Ait Ek Hesapların Bakiye Listesi ");

    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"YEŞİL TARIM", "BİBER, Ait Ek Hesapların Bakiye Listesi", "Ahmet Yılmaz", "Ortak A2",
                             "80,00", "Adet : 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    w->tabs->setCurrentWidget(w->TabSheet_Genel);
    EXPECT_TRUE(listtesting::printedText(w, working.path()).contains("Ortak A2"));
    w->close();
}

// A title click on the list by balance, zero balances left out (whose rows
// carry their sums), reads the same rows again by name from the engine a
// page at a time, and its totals and print stay those of the rows kept.
TEST_F(HesapListeleriTest, SubAccountTitleClickByBalanceReadsTheSameRowsByName)
{
    const int c = customer(13, "Cemil", "Acar", "KOY1");
    const int c1 = subAccount(c, 0, "DOMATES", "Ortak C1");
    line(c, c1, 40, {}, 0);
    auto* w = static_cast<TForm_EkHesap_Listesi*>(makeEkHesapListesi({}));
    w->show();
    ListGrid& g = w->bakiye();
    g.model->setPageSize(2);
    w->Options->Btn_E->click();
    w->Options->CB_BAKIYE->click();
    w->Options->Btn_Listele->click();
    ASSERT_TRUE(g.statement.carriesTotals());
    ASSERT_TRUE(g.model->canFetchMore());
    const QStringList kept{"420,00", "100,00", "320,00", "200,00", "3"};
    const auto totals = [&] {
        return QStringList{w->Edit_Satis->text(), w->Edit_Tahsilat->text(), w->Edit_Bakiye->text(),
                           w->Edit_Geciken->text(), w->Edit_Adet->text()};
    };
    ASSERT_EQ(totals(), kept);

    QHeaderView* header = g.grid->horizontalHeader();
    const int name = g.grid->columnOf("MS_ADI");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(name) + 5, header->height() / 2));
    EXPECT_EQ(g.statement.order().line(), "Order By MS_ADI COLLATE PXW_TURK ASC, MS_NO ASC");
    EXPECT_TRUE(g.statement.text().contains("EKHESAPLISTE_ADA_GORE"));
    EXPECT_FALSE(g.statement.text().contains("Order By"));
    EXPECT_TRUE(g.model->canFetchMore());
    EXPECT_EQ(g.model->rowCount(), 2);
    EXPECT_EQ(listtesting::intColumn(g, "EH_KAYIT_NO"), (std::vector<int>{a1, a2, c1}));   // B1 (0) left out
    EXPECT_EQ(totals(), kept);
    // The print reads the rows again in that order, with the same totals.
    const QString text = listtesting::printedText(w, working.path());
    EXPECT_LT(text.indexOf("Ortak A2"), text.indexOf("Ortak C1")) << text.toStdString();
    EXPECT_FALSE(text.contains("Ortak B1")) << text.toStdString();
    EXPECT_EQ(totals(), kept);
    w->close();
}

TEST_F(HesapListeleriTest, AgentListFiguresGroupAndPrint)
{
    auto* w = static_cast<TForm_Komisyoncu_Listesi*>(makeKomisyoncuListesi({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Komisyoncu Listesi");
    EXPECT_EQ(w->Label_Grup->text(), "Grubu");
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{k1, k2}));
    EXPECT_EQ(w->Edit_Satis->text(), "380,00");
    EXPECT_EQ(w->Edit_Tahsilat->text(), "100,00");
    EXPECT_EQ(w->Edit_Bakiye->text(), "280,00");
    EXPECT_EQ(w->Edit_Geciken->text(), "200,00");
    EXPECT_EQ(w->Edit_Adet->text(), "2");
    EXPECT_EQ(w->bakiyeTitle(), " Tüm Komisyoncuların Bakiye Listesi ");
    // The general tab shows the rows the balance tab read, with the card
    // fields; a click on its name title sorts them there, twice highest first.
    w->tabs->setCurrentWidget(w->TabSheet_Genel);
    ListGrid& genel = w->genel();
    EXPECT_EQ(listtesting::intColumn(genel, "RECNO_"), (std::vector<int>{k1, k2}));
    EXPECT_EQ(genel.model->value(0, "ADI_").toString(), "Ali Hal");
    QHeaderView* header = genel.grid->horizontalHeader();
    const int name = genel.grid->columnOf("ADI_");
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(name) + 5, header->height() / 2));
    EXPECT_EQ(listtesting::intColumn(genel, "RECNO_"), (std::vector<int>{k2, k1}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "RECNO_"), (std::vector<int>{k1, k2}));
    w->tabs->setCurrentWidget(w->TabSheet_Bakiye);
    // Sorted by name, highest first, in the rows already read.
    ListGrid& g = w->bakiye();
    w->titleClicked(g, g.grid->columnOf("ADI_"));
    w->titleClicked(g, g.grid->columnOf("ADI_"));
    EXPECT_EQ(listtesting::intColumn(g, "RECNO_"), (std::vector<int>{k2, k1}));

    w->GrupSec->setCurrentIndex(w->GrupSec->findText("HAL"));
    EXPECT_EQ(w->genelTitle(), "HAL, Ait Komisyoncuların Listesi ");
    EXPECT_EQ(listtesting::intColumn(w->genel(), "RECNO_"), listtesting::intColumn(w->bakiye(), "RECNO_"));
    w->GrupSec->setCurrentIndex(0);
    EXPECT_EQ(w->genelTitle(), " Tüm Komisyoncuların Listesi ");
    w->tabs->setCurrentWidget(w->TabSheet_Bakiye);
    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"Tüm Komisyoncuların Bakiye Listesi", "Ali Hal", "Veli Pazar", "Müşteri Sayısı : 2",
                             "280,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    w->close();
}

TEST_F(HesapListeleriTest, GroupTotalsLevelsViewsColoursAndPrint)
{
    auto* w = static_cast<GrupToplamlarListesi*>(makeMusteriGrupToplamlar({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Müşteri Grup Toplamları");
    EXPECT_EQ(w->Label_Baslik->text(), "Müşteri Köy Toplamları");
    ListGrid& g = w->toplamlar();
    g.model->fetchAll();
    ASSERT_EQ(g.model->rowCount(), 2);
    EXPECT_EQ(g.model->value(0, "GRUPADI").toString().trimmed(), "KOY1");
    EXPECT_EQ(g.model->value(0, "EKHESAP").toInt(), 2);
    EXPECT_DOUBLE_EQ(g.model->value(0, "BAKIYE").toDouble(), 280);
    EXPECT_EQ(w->Edit_Satis->text(), "880,00 TL");
    EXPECT_EQ(w->Edit_Bakiye->text(), "280,00 TL");
    EXPECT_EQ(w->Edit_Geciken->text(), "200,00 TL");
    EXPECT_EQ(oddMoneyCells(g, {"T_SATIS", "K_SATIS", "VADEFARKI", "E_TAHSILAT", "K_TAHSILAT", "T_TAHSILAT", "BAKIYE",
                                "GECIKEN"},
                            QStringLiteral(" YTL")),
              QStringList());
    // KOY1 is overdue: red; KOY2 is not.
    EXPECT_EQ(g.model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(g.model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));

    // Views change the columns only.
    const int kSatis = g.grid->columnOf("K_SATIS");
    const int eTah = g.grid->columnOf("E_TAHSILAT");
    EXPECT_TRUE(g.grid->isColumnHidden(kSatis));
    QTest::mouseClick(w->RG_Tur->button(2), Qt::LeftButton);
    EXPECT_TRUE(g.grid->isColumnHidden(kSatis));
    EXPECT_FALSE(g.grid->isColumnHidden(eTah));
    QTest::mouseClick(w->RG_Tur->button(1), Qt::LeftButton);
    EXPECT_FALSE(g.grid->isColumnHidden(kSatis));
    EXPECT_EQ(g.model->rowCount(), 2);
    EXPECT_EQ(w->Edit_Bakiye->text(), "280,00 TL");

    // Level 2: every customer has an empty group 2.
    QTest::mouseClick(w->RG_Grup->button(1), Qt::LeftButton);
    g.model->fetchAll();
    EXPECT_EQ(g.model->rowCount(), 1);
    EXPECT_EQ(w->Edit_Bakiye->text(), "280,00 TL");
    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"YEŞİL TARIM", "Toplamlar :", "880,00 TL", "280,00 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    w->close();

    // Sub-account groups and agent groups agree with the customers' totals.
    auto* e = static_cast<GrupToplamlarListesi*>(makeEkHesapGrupToplamlar({}));
    e->show();
    EXPECT_EQ(e->Label_Baslik->text(), "Ek Hesap Ürün Toplamları");
    EXPECT_EQ(e->Edit_Bakiye->text(), "280,00 TL");
    EXPECT_EQ(e->Edit_Satis->text(), "880,00 TL");
    e->close();
    auto* k = static_cast<GrupToplamlarListesi*>(makeKomisyoncuGrupToplamlar({}));
    k->show();
    EXPECT_EQ(k->Label_Baslik->text(), "Komisyoncu Grubu Toplamları ");
    EXPECT_EQ(k->Edit_Satis->text(), "380,00 TL");
    EXPECT_EQ(k->Edit_KomisyoncuTahsilat->text(), "100,00 TL");
    EXPECT_TRUE(listtesting::printedText(k, working.path()).contains("HAL"));
    k->close();
}

// One agent's sub-accounts: the agent's card, the figures, the two choices
// and the print; an agent without sub-accounts shows zero totals.
TEST_F(HesapListeleriTest, AgentSubAccounts)
{
    auto* w = static_cast<TForm_Komisyoncu_EkHesaplar_Listesi*>(makeKomisyoncuEkHesaplarListesi({k1}));
    w->show();
    EXPECT_EQ(w->Edit_Adi->text(), "Ali Hal");
    EXPECT_EQ(w->Edit_HalNo->text(), "7");
    EXPECT_EQ(listtesting::intColumn(w->grid(), "EKHESAPRECORDNO"), (std::vector<int>{a1}));
    EXPECT_EQ(w->Edit_Satis->text(), "300,00 TL");
    EXPECT_EQ(w->Edit_KomisyoncuTahsilat->text(), "100,00 TL");
    EXPECT_EQ(w->Edit_Geciken->text(), "200,00 TL");
    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"KOMİSYONCUYA BAĞLI MÜSTAHSİLLER LİSTESİ", "Komisyoncu No: 1", "Ortak A1", "200,00 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    w->close();

    auto* v = static_cast<TForm_Komisyoncu_EkHesaplar_Listesi*>(makeKomisyoncuEkHesaplarListesi({k2}));
    v->show();
    EXPECT_EQ(v->grid().model->rowCount(), 1);
    v->CB_Geciken->click();   // A2 is not overdue
    EXPECT_EQ(v->grid().model->rowCount(), 0);
    EXPECT_EQ(v->Edit_Satis->text(), "0,00 TL");
    v->close();
}

// One customer's sub-accounts under his card, with the discount share; a
// customer without live sub-accounts has nothing to print.
TEST_F(HesapListeleriTest, CustomerSubAccounts)
{
    db.exec(QString("UPDATE EKHESAPTAHSILAT SET ISKONTO = 25 WHERE EKHESAPRECORDNO = %1").arg(a1));
    auto* w = static_cast<TForm_Musteri_EkHesaplar_Listesi*>(makeMusteriEkHesaplarListesi({a}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Çiftçi Ek Hesaplar Listesi");
    EXPECT_EQ(w->Edit_Adi->text(), "Ahmet Yılmaz");
    EXPECT_EQ(w->Edit_HesapSayisi->text(), "2");
    EXPECT_EQ(listtesting::intColumn(w->hesaplar(), "EH_KAYIT_NO"), (std::vector<int>{a1, a2}));
    EXPECT_EQ(listtesting::intColumn(w->bilgi(), "RECORD_NO"), (std::vector<int>{a1, a2}));
    EXPECT_EQ(w->bilgi().model->value(0, "ARAZI").toString(), "SERA ALANI");
    EXPECT_EQ(w->Edit_Satis->text(), "380,00 TL");
    EXPECT_EQ(w->Edit_KomisyoncuTahsilat->text(), "100,00 TL");
    EXPECT_EQ(w->Edit_Bakiye->text(), "280,00 TL");
    EXPECT_EQ(w->Edit_Iskonto->text(), "25,00 TL");
    EXPECT_EQ(w->Edit_IskontoOrani->text(), "25,00");
    EXPECT_TRUE(w->Btn_Yazdir->isEnabled());
    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"MÜŞTERİ EK HESAPLARI LİSTESİ", "Müşteri No: 11", "Ortak A2", "Veli Pazar"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    w->tabs->setCurrentWidget(w->TabSheet_Bilgi);
    EXPECT_FALSE(w->Btn_Yazdir->isVisible());
    w->close();

    const int d = customer(14, "Dursun", "Boş", "KOY1");
    auto* e = static_cast<TForm_Musteri_EkHesaplar_Listesi*>(makeMusteriEkHesaplarListesi({d}));
    e->show();
    EXPECT_EQ(e->Edit_HesapSayisi->text(), "0");
    EXPECT_FALSE(e->Btn_Yazdir->isEnabled());
    EXPECT_TRUE(e->Edit_IskontoOrani->text().isEmpty());
    e->close();
}

// The firms with the balances of their own accounts: more debits, more
// credits ("(A) "), settled, and a firm without an account of its own.
TEST_F(HesapListeleriTest, FirmListBalancesOfTheFirmsOwnAccounts)
{
    auto firm = [&](int no, const QString& adi) {
        return books::firm(db, {{"RECORD_ID", no}, {"ID", QString("F%1").arg(no)}, {"ADI", adi}, {"GRUP", "TOHUM"},
                                {"ADRES", "ADRES"}, {"SEHIR", "ANTALYA"}});
    };
    auto account = [&](int firma, int no) {
        return books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", 9000 + no}, {"ID", QString("C%1").arg(no)},
                                   {"ADI", "HESAP"}, {"REFERANSRECORDNO", firma}});
    };
    auto move = [&](int borclu, int alacakli, double meblag) {
        const QDate today = QDate::currentDate();
        books::movement(db, {{"RECORD_CODE", 303}, {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                             {"MEBLAG", meblag}, {"ISLEMTARIHI", today}, {"INSERTDATE", today}});
    };
    const int f1 = firm(1, "BORÇLU FİRMA");
    const int f2 = firm(2, "ALACAKLI FİRMA");
    firm(3, "HESAPSIZ FİRMA");
    const int c1 = account(f1, 1);
    const int c2 = account(f2, 2);
    move(c1, 0, 1500.50);
    move(0, c1, 500.25);
    move(0, c2, 1234.56);

    auto* w = static_cast<TForm_Firma_Listesi*>(makeFirmaListesi({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Firmalar Listesi");
    EXPECT_EQ(w->title(), " Tüm Firmaların Listesi ");
    ListGrid& b = w->bakiye();
    ASSERT_EQ(b.model->rowCount(), 3);
    EXPECT_EQ(b.model->value(0, "Bakiye").toString(), "1.000,25");
    EXPECT_EQ(b.model->value(1, "Bakiye").toString(), "(A) 1.234,56");
    EXPECT_EQ(b.model->value(2, "Bakiye").toString(), "0,00");
    EXPECT_EQ(b.model->value(2, "MUTABAKAT_NO").toInt(), 0);   // no account: its double click opens nothing
    EXPECT_EQ(b.model->value(0, "MUTABAKAT_NO").toInt(), c1);
    EXPECT_EQ(w->Edit_Borc->text(), "1.500,50");
    EXPECT_EQ(w->Edit_Alacak->text(), "1.734,81");
    EXPECT_EQ(w->Edit_Bakiye->text(), "(A) 234,31");
    EXPECT_EQ(firmaBakiyeText(10.004, 10.0), "0,00");   // settled in cents: no "(A) "

    w->tabs->setCurrentWidget(w->TabSheet_Bakiye);
    const QString text = listtesting::printedText(w, working.path());
    for (const char* part : {"FİRMA BAKİYE LİSTESİ", "ALACAKLI FİRMA", "(A) 1.234,56", "(A) 234,31"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    w->close();
}

// As a new user tries them: each list opened from the main window's
// "Listeler" commands, a grouping level changed, the sub-accounts sorted by
// balance, a print preview and an export to a workbook.
class HesapListeleriDenemeTest : public HesapListeleriTest {
protected:
    void SetUp() override
    {
        HesapListeleriTest::SetUp();
        registerListWindows();
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
    }
    void TearDown() override
    {
        testsupport::deleteWindowsBut(mainForm.get());
        ListWindow::setPreviewHandler(nullptr);
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        HesapListeleriTest::TearDown();
    }

    template <class W>
    W* fromMenu(const char* action, const char* windowClass)
    {
        mainForm->findChild<QAction*>(QLatin1String(action))->trigger();
        QCoreApplication::processEvents();
        return qobject_cast<W*>(shell::windowReference(QLatin1String(windowClass)).data());
    }

    static QString exported(QAction* excel)
    {
        QString written;
        const auto before = platform::ui::setWorkbookOpener([&](const QString& path) {
            written = path;
            return true;
        });
        excel->trigger();
        platform::ui::setWorkbookOpener(before);
        QProcess unzip;
        unzip.start("unzip", {"-p", written, "xl/sharedStrings.xml"});
        unzip.waitForFinished();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

    std::unique_ptr<shell::TMainForm> mainForm;
};

TEST_F(HesapListeleriDenemeTest, EachListFromTheMenu)
{
    std::vector<platform::report::RenderedReport> previews;
    ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previews.push_back(r); });

    auto* eh = fromMenu<TForm_EkHesap_Listesi>("Action_EkHesapListesi", "TForm_EkHesap_Listesi");
    ASSERT_NE(eh, nullptr);
    EXPECT_EQ(eh->Edit_Bakiye->text(), "280,00");
    eh->Options->Btn_E->click();
    eh->Options->CB_BAKIYE->click();
    eh->Options->Btn_Listele->click();
    EXPECT_EQ(listtesting::intColumn(eh->bakiye(), "EH_KAYIT_NO"), (std::vector<int>{a1, a2}));   // 200, 80; B1 at 0 left out
    QTest::mouseClick(eh->Btn_Yazdir, Qt::RightButton);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(exported(eh->Excel1).contains("Ortak A1"));

    auto* km = fromMenu<TForm_Komisyoncu_Listesi>("Action_KomisyoncuListesi", "TForm_Komisyoncu_Listesi");
    ASSERT_NE(km, nullptr);
    EXPECT_EQ(km->Edit_Bakiye->text(), "280,00");
    QTest::mouseClick(km->Btn_Yazdir, Qt::RightButton);
    EXPECT_EQ(previews.size(), 2u);
    EXPECT_TRUE(exported(km->Excel1).contains("Veli Pazar"));

    auto* mg = fromMenu<GrupToplamlarListesi>("Action_MusteriGrupToplamlari", "TForm_Musteri_Grup_Toplamlar");
    ASSERT_NE(mg, nullptr);
    EXPECT_EQ(mg->toplamlar().model->rowCount(), 2);
    QTest::mouseClick(mg->RG_Grup->button(2), Qt::LeftButton);   // group 3: all empty
    EXPECT_EQ(mg->toplamlar().model->rowCount(), 1);
    EXPECT_EQ(mg->Edit_Bakiye->text(), "280,00 TL");
    QTest::mouseClick(mg->Btn_Yazdir, Qt::RightButton);
    EXPECT_EQ(previews.size(), 3u);
    EXPECT_TRUE(exported(mg->Excel1).contains("Toplam Tahsilat"));

    auto* eg = fromMenu<GrupToplamlarListesi>("Action_EkHesapGrupToplamlari", "TForm_EkHesap_Grup_Toplamlar");
    ASSERT_NE(eg, nullptr);
    EXPECT_EQ(eg->Edit_Geciken->text(), "200,00 TL");
    // Its DOMATES row leads to the sub-accounts of that group value.
    int domates = -1;
    for (int row = 0; row < eg->toplamlar().model->rowCount(); ++row)
        if (eg->toplamlar().model->value(row, "GRUPADI").toString().trimmed() == "DOMATES")
            domates = row;
    ASSERT_GE(domates, 0);
    eg->openGroup(domates);
    QCoreApplication::processEvents();
    auto* tl = qobject_cast<ListWindow*>(shell::windowReference("TForm_EkHesap_Toplamlar_Listesi").data());
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->windowTitle(), "Ek Hesap Ürün Grubu Bakiye Listesi");
    EXPECT_EQ(listtesting::intColumn(tl->grid(), "EH_KAYIT_NO"), (std::vector<int>{a1, b1}));

    auto* kg = fromMenu<GrupToplamlarListesi>("Action_KomisyoncuGrupToplamlari", "TForm_Komisyoncu_Grup_Toplamlar");
    ASSERT_NE(kg, nullptr);
    EXPECT_EQ(kg->Edit_Bakiye->text(), "280,00 TL");
    kg->openGroup(0);
    QCoreApplication::processEvents();
    auto* kt = qobject_cast<ListWindow*>(shell::windowReference("TForm_Komisyoncu_Toplamlar_Listesi").data());
    ASSERT_NE(kt, nullptr);
    EXPECT_EQ(listtesting::intColumn(kt->grid(), "RECNO_"), (std::vector<int>{k1, k2}));
}

// Lines kept unrounded (32,7275; 20,51875; 163,625): every figure shown is
// the amount's cents, and a total is the sum of the figures shown above it,
// in the sub-account and customer lists alike.
class FiguresAtCentsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        for (const std::vector<double>& lines :
             std::vector<std::vector<double>>{{32.7275, 20.51875}, {32.7275}, {163.625}}) {
            const int no = ++m_customers;
            const int m = books::customer(db, {{"RECORD_ID", no}, {"ID", QString::number(no)},
                                               {"ADI", QString("Ad%1").arg(no)}, {"SOYADI", "Soyad"}});
            const int e = books::subAccount(db, {{"MUSTERIRECORDNO", m}, {"ORTAK", QString("Ortak %1").arg(no)}});
            for (double toplam : lines)
                books::saleLine(db, {{"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e}, {"MALRECORDNO", 1},
                                     {"ISLEMTARIHI", QDate::currentDate().addDays(-30)}, {"FIYAT", toplam},
                                     {"TOPLAM", toplam}, {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam},
                                     {"TAHSILATTOPLAMI", 0.0}});
        }
    }

    // A figure as shown ("1.234,56", "12,30 TL") in cents.
    static qint64 centsOf(QString text)
    {
        text.remove(QStringLiteral(" TL")).remove(u'.').replace(u',', u'.');
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        EXPECT_TRUE(ok) << text.toStdString();
        return platform::text::toCents(v);
    }
    // The column's cells as the grid draws them.
    static QStringList shown(ListGrid& g, const QString& field)
    {
        g.model->fetchAll();
        QStringList texts;
        for (int row = 0; row < g.model->rowCount(); ++row)
            texts << g.model->index(row, g.grid->columnOf(field)).data().toString();
        return texts;
    }
    static qint64 shownSum(ListGrid& g, const QString& field)
    {
        qint64 sum = 0;
        for (const QString& text : shown(g, field))
            sum += centsOf(text);
        return sum;
    }

    int m_customers = 0;
};

TEST_F(FiguresAtCentsTest, TotalsAreTheSumsOfTheFiguresShown)
{
    auto* e = static_cast<TForm_EkHesap_Listesi*>(makeEkHesapListesi({}));
    e->show();
    // 53,25 (32,73 + 20,52), 32,73 and 163,62 (163,625 at its cents, the tie to the even cent).
    EXPECT_EQ(shown(e->bakiye(), "SATIS"), (QStringList{"53,25", "32,73", "163,62"}));
    EXPECT_EQ(e->Edit_Satis->text(), "249,60");
    EXPECT_EQ(shownSum(e->bakiye(), "SATIS"), centsOf(e->Edit_Satis->text()));
    EXPECT_EQ(shownSum(e->bakiye(), "BAKIYE"), centsOf(e->Edit_Bakiye->text()));
    e->close();

    auto* m = static_cast<TForm_Musteri_Listesi*>(makeMusteriListesi({}));
    m->show();
    m->tabs->setCurrentWidget(m->TabSheet_Bakiye);
    EXPECT_EQ(m->Edit_Satis->text(), "249,60 TL");
    EXPECT_EQ(shownSum(m->bakiye(), "TOPSATIS"), centsOf(m->Edit_Satis->text()));
    EXPECT_EQ(shownSum(m->bakiye(), "TOPBAKIYE"), centsOf(m->Edit_Bakiye->text()));
    m->close();
}
