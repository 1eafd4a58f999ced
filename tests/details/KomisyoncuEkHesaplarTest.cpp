// The agent's sub-accounts: the two text arrangements, the agent's sums,
// the unpaid-only switch, the double click, the print forms and the export.
//
// The books (agent K = 7 "Kemal Kara"; goods G1 "GÜBRE 20-20-0 KOMPOZE",
// G2 "TOHUM"), worked out by hand:
//   customer 501 "Ali Veli"
//     E11 "Hasan" (code 1)
//       L1 slip 1201 05.03.2024 due 01.10.2024 G1 2,5 x 1.234,50 + 10 interest
//          = 3.096,25, collected 1.000          overdue 2.096,25
//       L2 slip 1202 07.03.2024 no due date G2 10 x 15 = 150, paid up
//       L3 slip 1203 01.04.2024 due 01.01.2099 G2 1 x 1.000.000, nothing paid
//       a deleted line (code 0) of 999
//       C301 10.03.2024 cash 1.000 "PEŞİNAT"; C302 20.03.2024 cheque 150
//       ZİRAAT A-123 due 30.06.2024; C303 25.03.2024 card terminal 50 with no
//       due date; C304 02.04.2024 agent 200; a deleted collection of 5.000
//     E12 "Mehmet" (code 3): nothing
//     E14 of another agent, with a line: not listed
//   customer 502 "Ayşe Kaya"
//     E13 "" (code 1): L4 slip 1301 01.05.2024 due 31.05.2024 G2 3 x 20 = 60,
//        collected 70 (beyond its total, so not overdue)
//     E15 (code 2, closed) with a line: not listed
//   sales 3.096,25 + 150 + 1.000.000 + 60 = 1.003.306,25; desk 1.200,
//   agent 200, all 1.400, balance 1.001.906,25, overdue 2.096,25;
//   customer 501: 1.003.246,25 / 1.400; customer 502: 60 / 0.
//   Unpaid only: L1, L3, L4: 1.003.156,25, no collections.
#include "Books.h"
#include "DataModuleFixture.h"

#include "../platform/report/PdfText.h"
#include "details/DetailsWindows.h"
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "platform/report/Painter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/SpreadsheetExport.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using details::AgentSubAccountsText;
using details::TForm_Komisyoncu_EkHesaplar_Detay;

namespace {

// 21 characters, one more than the goods column holds, so the printed lines end in "KOMPOZ". That
// makes the cut part of what is checked.
const QString G1 = QStringLiteral("GÜBRE 20-20-0 KOMPOZE");

// The golden lines.
const QString H1 = QStringLiteral("Müşteri No :    501 Adi : Ali Veli                                 ORTAK : Hasan               ");
// Same customer as H1 with another partner: the heading is repeated for each sub-account, not once
// per customer.
const QString H2 = QStringLiteral("Müşteri No :    501 Adi : Ali Veli                                 ORTAK : Mehmet              ");
const QString H3 = QStringLiteral("Müşteri No :    502 Adi : Ayşe Kaya                                ORTAK :                     ");
const QString SalesBanner = QString(50, u' ') + QStringLiteral("EK HESAP SATILAN MALLAR LİSTESİ") + QString(61, u' ');
// The columns of the wide arrangement. The lines below are compared character by character, so a
// changed field width shows as a failure in each of them.
const QString SalesHeading = QStringLiteral("Fiş No -Tarihi- -Vadesi- -------Mal Adı------ -----Adet---- ------Fiyat------ --Vade Farkı-- -----TOPLAM----- -----ODENEN----- ------KALAN-----");
const QString CollBanner = QString(41, u' ') + QStringLiteral("EK HESAP TAHSİLAT FİŞLERİ LİSTESİ") + QString(39, u' ');
const QString CollHeading = QStringLiteral("Fiş No -Tarihi- İŞLEM -Vadesi- --------MEBLAĞ------ ---BANKA--- -EVRAK  NO- ----------------AÇIKLAMA----------------");
// The total includes the interest: 2,5 x 1.234,50 + 10,00 = 3.096,25, and the last column is total
// less collected. Slip numbers are filled with zeros to six digits and years are cut to two.
const QString L1k = QStringLiteral("001201 05-03-24 01-10-24 GÜBRE 20-20-0 KOMPOZ           2,5          1.234,50          10,00         3.096,25         1.000,00         2.096,25");
// A line without a due date prints "Vadesiz" in that column.
const QString L2k = QStringLiteral("001202 07-03-24  Vadesiz TOHUM                           10             15,00           0,00           150,00           150,00             0,00");
// The two-digit year makes 2099 read as 99, while the overdue sum still treats the line as not yet
// due.
const QString L3k = QStringLiteral("001203 01-04-24 01-01-99 TOHUM                            1      1.000.000,00           0,00     1.000.000,00             0,00     1.000.000,00");
// More collected than sold gives a negative rest, 60 − 70 = −10, which is printed and not cut off
// at zero.
const QString L4k = QStringLiteral("001301 01-05-24 31-05-24 TOHUM                            3             20,00           0,00            60,00            70,00           -10,00");
// The narrow form of the same line leaves out due date, interest and paid amount. Quantity times
// price therefore falls 10 short of the total shown here.
const QString L1d = QStringLiteral("001201 05-03-24 GÜBRE 20-20-0 KOMPOZ           2,5          1.234,50         3.096,25 KALAN :         2.096,25");
const QString L2d = QStringLiteral("001202 07-03-24 TOHUM                           10             15,00           150,00 KALAN :             0,00");
const QString L3d = QStringLiteral("001203 01-04-24 TOHUM                            1      1.000.000,00     1.000.000,00 KALAN :     1.000.000,00");
const QString L4d = QStringLiteral("001301 01-05-24 TOHUM                            3             20,00            60,00 KALAN :           -10,00");
const QString C1k = QStringLiteral("000301 10-03-24 NAKIT                      1.000,00                         PEŞİNAT                                 ");
const QString C2k = QStringLiteral("000302 20-03-24  ÇEK  30-06-24               150,00 ZİRAAT      A-123                                               ");
// A missing due date, bank, document number or description leaves blanks of the full field width.
// Unlike the sale lines, no word stands in for the missing date.
const QString C3k = QStringLiteral("000303 25-03-24  POS                          50,00                                                                 ");
const QString C4k = QStringLiteral("000304 02-04-24 KMSYN 02-04-24               200,00                         KOMİSYONCUDAN                           ");
// The narrow form puts "TAHSILAT : " in front and drops the description, so "PEŞİNAT" from C1k
// does not appear.
const QString C1d = QStringLiteral("TAHSILAT : 000301 10-03-24 NAKIT                      1.000,00                        ");
const QString C2d = QStringLiteral("TAHSILAT : 000302 20-03-24  ÇEK  30-06-24               150,00 ZİRAAT      A-123      ");
const QString C3d = QStringLiteral("TAHSILAT : 000303 25-03-24  POS                          50,00                        ");
const QString C4d = QStringLiteral("TAHSILAT : 000304 02-04-24 KMSYN 02-04-24               200,00                        ");
const QString TA = QStringLiteral("SATIŞ:     1.003.246,25 TAHSILAT:         1.400,00   BAKIYE:      1.001.846,25 ---------------------------");
// The collected figure is 0 although line L4 carries 70 as collected: this sum comes from the
// collection records, of which customer 502 has none.
const QString TB = QStringLiteral("SATIŞ:            60,00 TAHSILAT:             0,00   BAKIYE:             60,00 ---------------------------");
// Without the paid-up L2 the sales fall by 150, from 1.003.246,25 to 1.003.096,25, and with no
// collections counted the balance equals the sales.
const QString TAu = QStringLiteral("SATIŞ:     1.003.096,25 TAHSILAT:             0,00   BAKIYE:      1.003.096,25 ---------------------------");
const QString Toplam = QStringLiteral("*** T O P L A M ***");

// What a row of either arrangement shows.
struct Row {
    // deger is a sub-account number on sale and collection lines and a marker elsewhere: −4
    // customer heading, −1 sales headings, −2 collection headings, −10 customer total, −11 dash
    // line, 0 blank. tur is 1 for sales rows, 2 for collection rows and 0 for the others.
    QString musteri, ortak, yazi;
    int deger, tur;
};

// Leaves the two name fields empty, because here the names are part of the text line. Both
// arrangements can then be compared by expectRows.
std::vector<Row> klmOf(const AgentSubAccountsText& t)
{
    std::vector<Row> rows;
    for (const auto& r : t.klm)
        rows.push_back({{}, {}, r.yazi, r.deger, r.tur});
    return rows;
}

// Copies the name columns as well, which this arrangement keeps apart from the text.
std::vector<Row> detayOf(const AgentSubAccountsText& t)
{
    std::vector<Row> rows;
    for (const auto& r : t.detay)
        rows.push_back({r.musteri, r.ortak, r.yazi, r.deger, r.tur});
    return rows;
}

void expectRows(const std::vector<Row>& got, const std::vector<Row>& want)
{
    // Guards the indexing below. In a helper a failed ASSERT returns from the helper alone, so the
    // calling test carries on with its other checks.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Adds the row number to each failure message; without it a mismatch in a list of twenty
        // rows would be hard to place.
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].musteri, want[i].musteri);
        EXPECT_EQ(got[i].ortak, want[i].ortak);
        EXPECT_EQ(got[i].yazi, want[i].yazi);
        EXPECT_EQ(got[i].deger, want[i].deger);
        EXPECT_EQ(got[i].tur, want[i].tur);
    }
}

// What the sub-account detail's opener was handed.
QVariantList g_opened;
// Stands in for the real window factory. The arguments are appended one by one, so several calls
// leave a flat list of numbers, and the null result means that no window is made.
QWidget* recordOpened(const QVariantList& args)
{
    g_opened.append(args);
    return nullptr;
}

// Books the agent's accounts with fixed dates, since the golden lines print them, and gives the
// tests short helpers for further rows. Beside the rows that count stand ones that must not:
// deleted, closed, or of another agent. The overdue sum does depend on today's date, which has to
// lie after 01.10.2024 and before 2099.
class KomisyoncuEkHesaplar : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        testsupport::DataModuleTest::SetUp();
        // The firm's name is booked because the print test looks for it on both printed pages.
        books::settings(db, {{"FIRMAADI", "ÖRNEK TARIM"}});
        a = customer(501, "Ali", "Veli");
        b = customer(502, "Ayşe", "Kaya");
        k = agent(7, "Kemal", "Kara");
        g1 = goods(1, G1);
        g2 = goods(2, "TOHUM");
        // The codes settle what is listed: 1 and 3 are, 2 is not. Number 14 has a valid code and a
        // known customer, and is kept out by its agent alone.
        subAccount(11, a, k, 1, "Hasan");
        subAccount(12, a, k, 3, "Mehmet");
        subAccount(13, b, k, 1, "");
        subAccount(14, a, 99, 1, "Başka");
        subAccount(15, b, k, 2, "Kapalı");
        line(11, a, 1, 1201, QDate(2024, 3, 5), QDate(2024, 10, 1), g1, 2.5, 1234.5, 10, 3096.25, 1000);
        // The empty date is turned into a null due date by the helper.
        line(11, a, 1, 1202, QDate(2024, 3, 7), {}, g2, 10, 15, 0, 150, 150);
        line(11, a, 1, 1203, QDate(2024, 4, 1), QDate(2099, 1, 1), g2, 1, 1000000, 0, 1000000, 0);
        // Past due and unpaid, so if code 0 were not filtered the sales and the overdue sum would
        // both rise by 999.
        line(11, a, 0, 1204, QDate(2024, 4, 1), QDate(2024, 4, 2), g2, 1, 999, 0, 999, 0);
        line(13, b, 1, 1301, QDate(2024, 5, 1), QDate(2024, 5, 31), g2, 3, 20, 0, 60, 70);
        // These two sub-accounts have a sale each, so listing either by mistake would change the
        // sums and not just the count.
        line(14, a, 1, 1401, QDate(2024, 5, 1), {}, g2, 1, 5, 0, 5, 0);
        line(15, b, 1, 1501, QDate(2024, 5, 1), {}, g2, 1, 5, 0, 5, 0);
        // Code 3 is a desk collection and code 5 the agent's: 1.000 + 150 + 50 = 1.200 against
        // 200. The number after the code picks the word printed for the kind of payment.
        collection(301, 11, a, 3, 1, QDate(2024, 3, 10), {}, 1000, {}, {}, "PEŞİNAT");
        collection(302, 11, a, 3, 2, QDate(2024, 3, 20), QDate(2024, 6, 30), 150, "ZİRAAT", "A-123", "");
        collection(303, 11, a, 3, 5, QDate(2024, 3, 25), {}, 50, {}, {}, {});
        collection(304, 11, a, 5, 4, QDate(2024, 4, 2), QDate(2024, 4, 2), 200, {}, {}, "KOMİSYONCUDAN");
        // Deleted, and bigger than all the counted collections together, so it cannot slip in
        // unnoticed.
        collection(305, 11, a, 0, 1, QDate(2024, 4, 3), {}, 5000, {}, {}, {});
    }

    // Names arrive as UTF-8 literals and are decoded here, so that letters such as "ş" and "ı"
    // reach the database intact.
    int customer(int id, const char* adi, const char* soyadi)
    {
        return books::customer(db, {{"RECORD_ID", id}, {"ID", QString::number(id)}, {"ADI", QString::fromUtf8(adi)},
                                    {"SOYADI", QString::fromUtf8(soyadi)}, {"GRUP1", "SEBZE"}, {"SEHIR", "ANTALYA"}});
    }

    int agent(int id, const char* adi, const char* soyadi)
    {
        // The code is K and the number filled with zeros to seven digits, so agent 7 becomes
        // K0000007, the text expected in StaticText3.
        return books::agent(db, {{"RECORD_ID", id}, {"ID", QStringLiteral("K%1").arg(id, 7, 10, QChar(u'0'))},
                                 {"ADI", QString::fromUtf8(adi)}, {"SOYADI", QString::fromUtf8(soyadi)}, {"HALNO", 12},
                                 {"SIRKETADI", "KARA TARIM"}, {"TELEFON", "5551234"}});
    }

    int goods(int id, const QString& adi)
    {
        // One code serves as both the goods number and the barcode, which keeps the two distinct
        // for each of the goods booked.
        const QString code = QStringLiteral("M%1").arg(id);
        return books::goods(db, {{"RECORD_ID", id}, {"ID", code}, {"ADI", adi}, {"BARKOD", code}, {"BIRIM", "KUTU"},
                                 {"GRUP1", "ILAC"}, {"KDVORANI", 18.0}, {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0},
                                 {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0}, {"LISTE_SEKLI", 0},
                                 {"FATURA_SEKLI", 0}, {"ETKILIMADDE", ""}});
    }

    void subAccount(int no, int musteri, int komisyoncu, int code, const char* ortak)
    {
        books::subAccount(db, {{"RECORD_NO", no}, {"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                               {"KOMISYONCURECORDNO", komisyoncu}, {"ORTAK", QString::fromUtf8(ortak)},
                               {"GRUP2", "SERA"}});
    }

    void line(int ekHesap, int musteri, int code, int fis, const QDate& tarih, const QDate& vade, int mal,
              double adet, double fiyat, double vadeFarki, double toplam, double tahsilat)
    {
        // Old price and first price are set to the sale price, so the lines carry no price change.
        // An invalid date is stored as null, which is how "no due date" is booked.
        books::saleLine(db, {{"RECORD_CODE", code}, {"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri},
                             {"EKHESAPRECORDNO", ekHesap}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", tarih}, {"ADET", adet},
                      {"FIYAT", fiyat}, {"TOPLAM", toplam}, {"ESKIFIYAT", fiyat}, {"ILKSATISFIYATI", fiyat},
                      {"VADEFARKITOPLAMI", vadeFarki}, {"TAHSILATTOPLAMI", tahsilat},
                      {"VADETARIHI", vade.isValid() ? QVariant(vade) : QVariant()}});
    }

    void collection(int no, int ekHesap, int musteri, int code, int tur, const QDate& tarih, const QDate& vade,
                    double meblag, const QVariant& banka, const QVariant& evrak, const QVariant& aciklama)
    {
        // The booking date is also used as the insert date. Bank, document and description are
        // passed as variants so that a caller can choose between null and an empty text; C302 has
        // "" and C303 null, and both print as blanks.
        books::collection(db, {{"RECORD_NO", no}, {"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                               {"EKHESAPRECORDNO", ekHesap}, {"FISTARIHI", tarih}, {"INSERTDATE", tarih},
                               {"MEBLAG", meblag}, {"TAHSILATTURU", tur},
                               {"FISVADESI", vade.isValid() ? QVariant(vade) : QVariant()}, {"BANKA", banka},
                               {"EVRAK", evrak}, {"ACIKLAMA", aciklama}});
    }

    // The factory returns a general window pointer; the cast is unchecked, so this is for this one
    // factory. The window is shown because the clicks need laid-out grids.
    TForm_Komisyoncu_EkHesaplar_Detay* open(int komisyoncu)
    {
        auto* w = static_cast<TForm_Komisyoncu_EkHesaplar_Detay*>(details::makeKomisyoncuEkHesaplarDetay({komisyoncu}));
        w->show();
        return w;
    }

    // Sends just the release, with the button of the caller's choice, since the print button's
    // action depends on which mouse button is let go. sendEvent delivers before it returns, so the
    // event can live on the stack.
    static void release(QWidget* button, Qt::MouseButton which)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), which, which,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    }

    int a = 0, b = 0, k = 0, g1 = 0, g2 = 0;
};

TEST_F(KomisyoncuEkHesaplar, BuildsBothArrangementsAndTheAgentsSums)
{
    auto* w = open(k);
    EXPECT_EQ(w->windowTitle(), "Komisyoncu Ek Hesaplar Detaylı Listesi");
    EXPECT_EQ(w->StaticText1->text(), "7");
    EXPECT_EQ(w->StaticText3->text(), "K0000007");
    EXPECT_EQ(w->StaticText4->text(), "Kemal Kara");
    EXPECT_EQ(w->StaticText15->text(), "12");
    EXPECT_EQ(w->StaticText14->text(), "5551234");
    EXPECT_EQ(w->StaticText16->text(), "KARA TARIM");
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);

    const AgentSubAccountsText& t = w->text();
    // E11 has both blocks. E12, without bookings, gets its heading and a blank row, and E13 has no
    // collection block because it has no collections: headings appear just where lines follow.
    // That makes 20 rows.
    expectRows(klmOf(t), {
        {{}, {}, H1, -4, 0},
        {{}, {}, SalesBanner, -1, 1}, {{}, {}, SalesHeading, -1, 1},
        {{}, {}, L1k, 11, 1}, {{}, {}, L2k, 11, 1}, {{}, {}, L3k, 11, 1},
        {{}, {}, CollBanner, -2, 2}, {{}, {}, CollHeading, -2, 2},
        {{}, {}, C1k, 11, 2}, {{}, {}, C2k, 11, 2}, {{}, {}, C3k, 11, 2}, {{}, {}, C4k, 11, 2},
        {{}, {}, " ", 0, 0},
        {{}, {}, H2, -4, 0}, {{}, {}, " ", 0, 0},
        {{}, {}, H3, -4, 0},
        {{}, {}, SalesBanner, -1, 1}, {{}, {}, SalesHeading, -1, 1}, {{}, {}, L4k, 13, 1},
        {{}, {}, " ", 0, 0},
    });
    // Here E12 leaves no trace, as it has no line to show. Each customer closes with a total, and
    // the dash row stands between customers but not after the last one.
    expectRows(detayOf(t), {
        {"Ali Veli", "Hasan", L1d, 11, 1}, {"Ali Veli", "Hasan", L2d, 11, 1}, {"Ali Veli", "Hasan", L3d, 11, 1},
        {"Ali Veli", "Hasan", C1d, 11, 2}, {"Ali Veli", "Hasan", C2d, 11, 2}, {"Ali Veli", "Hasan", C3d, 11, 2},
        {"Ali Veli", "Hasan", C4d, 11, 2},
        {"Ali Veli", Toplam, TA, -10, 0},
        // 30 dashes in the name columns and 125 in the line, cut to their fields.
        {QString(28, u'-'), QString(20, u'-'), QString(115, u'-'), -11, 0},
        {"Ayşe Kaya", "", L4d, 13, 1},
        {"Ayşe Kaya", Toplam, TB, -10, 0},
    });
    // The total line is shorter than the 115 characters to which the dash line is cut, so it fits
    // the field whole.
    EXPECT_EQ(TA.size(), 106);

    EXPECT_EQ(w->StaticText11->text(), "1.003.306,25");
    EXPECT_EQ(w->StaticText8->text(), "1.200,00");
    EXPECT_EQ(w->StaticText9->text(), "200,00");
    EXPECT_EQ(w->StaticText10->text(), "1.400,00");
    // Sales less all collections: 1.003.306,25 − 1.400,00. The overcollected 10 of L4 does not
    // enter, as collections are taken from their own records.
    EXPECT_EQ(w->StaticText12->text(), "1.001.906,25");
    // L1 alone is overdue. L2 has no due date, L3 is due in 2099, and L4, though past its date,
    // has nothing left to pay.
    EXPECT_EQ(w->StaticText13->text(), "2.096,25");
    EXPECT_EQ(w->ST_MSayi->text(), "2");
    // E12 is counted although it has no bookings, so the three are E11, E12 and E13.
    EXPECT_EQ(w->ST_EkHesapSayisi->text(), "3");

    // The grids show the same rows, coloured by marker.
    ASSERT_EQ(w->RxMemoryDataKLM->rowCount(), int(t.klm.size()));
    ASSERT_EQ(w->RxMemoryDataDetay->rowCount(), int(t.detay.size()));
    // Looks at the last column of a row. A row without a colour of its own yields an invalid
    // QColor, which differs from the explicit white of blank and dash rows.
    auto background = [](platform::ui::QueryModel* m, int row) {
        return m->data(m->index(row, m->columnCount() - 1), Qt::BackgroundRole).value<QColor>();
    };
    // The rows are picked by kind: 0 is a customer heading, 1 a sales banner, 3 a sale line, 6 a
    // collection banner and 12 the blank row after E11.
    EXPECT_EQ(background(w->RxMemoryDataKLM, 0), QColor(128, 128, 0));
    EXPECT_EQ(background(w->RxMemoryDataKLM, 1), QColor(255, 255, 0));
    EXPECT_FALSE(background(w->RxMemoryDataKLM, 3).isValid());
    EXPECT_EQ(background(w->RxMemoryDataKLM, 6), QColor(0, 0, 255));
    EXPECT_EQ(background(w->RxMemoryDataKLM, 12), QColor(Qt::white));
    EXPECT_EQ(background(w->RxMemoryDataDetay, 7), QColor(255, 255, 0));
    EXPECT_EQ(background(w->RxMemoryDataDetay, 8), QColor(Qt::white));
    EXPECT_FALSE(background(w->RxMemoryDataDetay, 0).isValid());
}

TEST_F(KomisyoncuEkHesaplar, UnpaidOnlyListsOpenOrOvercollectedLinesWithoutCollections)
{
    auto* w = open(k);
    // A real click, so the rebuild that hangs on the check box runs as it would for a user.
    w->CheckBox1->click();
    ASSERT_TRUE(w->CheckBox1->isChecked());
    const AgentSubAccountsText& t = w->text();
    // L2 is gone with a rest of 0, but L4 stays with −10: the condition is a rest other than zero,
    // not a rest above zero. E12's heading remains although it has no lines.
    expectRows(klmOf(t), {
        {{}, {}, H1, -4, 0},
        {{}, {}, SalesBanner, -1, 1}, {{}, {}, SalesHeading, -1, 1},
        {{}, {}, L1k, 11, 1}, {{}, {}, L3k, 11, 1},
        {{}, {}, " ", 0, 0},
        {{}, {}, H2, -4, 0}, {{}, {}, " ", 0, 0},
        {{}, {}, H3, -4, 0},
        {{}, {}, SalesBanner, -1, 1}, {{}, {}, SalesHeading, -1, 1}, {{}, {}, L4k, 13, 1},
        {{}, {}, " ", 0, 0},
    });
    expectRows(detayOf(t), {
        {"Ali Veli", "Hasan", L1d, 11, 1}, {"Ali Veli", "Hasan", L3d, 11, 1},
        {"Ali Veli", Toplam, TAu, -10, 0},
        {QString(28, u'-'), QString(20, u'-'), QString(115, u'-'), -11, 0},
        {"Ayşe Kaya", "", L4d, 13, 1},
        {"Ayşe Kaya", Toplam, TB, -10, 0},
    });
    // The two customer totals add up to it: 1.003.096,25 + 60,00.
    EXPECT_EQ(w->StaticText11->text(), "1.003.156,25");
    for (QLabel* zero : {w->StaticText8, w->StaticText9, w->StaticText10})
        EXPECT_EQ(zero->text(), "0,00");
    EXPECT_EQ(w->StaticText12->text(), w->StaticText11->text());
    // Unchanged by the switch, since a paid-up line has nothing overdue to lose.
    EXPECT_EQ(w->StaticText13->text(), "2.096,25");

    // Off again: everything as before.
    w->CheckBox1->click();
    // Back to the full 20 rows, which shows that the switch rebuilds the text from the books and
    // does not merely strip the rows it holds.
    EXPECT_EQ(w->text().klm.size(), 20u);
    EXPECT_EQ(w->StaticText10->text(), "1.400,00");
}

TEST_F(KomisyoncuEkHesaplar, OneCustomerGivesOneTotalAndNoAgentGivesNothing)
{
    // Two sub-accounts of the same customer and no bookings: the customer must be counted once and
    // given one total.
    const int k2 = agent(8, "Veli", "Tek");
    subAccount(21, b, k2, 1, "X");
    subAccount(22, b, k2, 3, "Y");
    const int k3 = agent(9, "Boş", "Ajan");
    struct Case {
        int agent;
        std::vector<Row> detay;
        size_t klm;
        const char *musteri, *ekHesap;
    };
    // For the first agent the wide arrangement has 4 rows, a heading and a blank for each
    // sub-account, while the narrow one has a single total of zeros and no dash row. An agent
    // without sub-accounts gets no rows at all.
    const std::vector<Case> cases = {
        {k2, {{"Ayşe Kaya", Toplam, QStringLiteral("SATIŞ:             0,00 TAHSILAT:             0,00   BAKIYE:"
                                                   "              0,00 ---------------------------"), -10, 0}},
         4, "1", "2"},
        {k3, {}, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent);
        auto* w = open(c.agent);
        expectRows(detayOf(w->text()), c.detay);
        EXPECT_EQ(w->text().klm.size(), c.klm);
        EXPECT_EQ(w->ST_MSayi->text(), c.musteri);
        EXPECT_EQ(w->ST_EkHesapSayisi->text(), c.ekHesap);
        EXPECT_EQ(w->StaticText11->text(), "0,00");
        EXPECT_EQ(w->StaticText12->text(), "0,00");
        // Closes this agent's window before the next one is opened.
        w->close();
    }
}

TEST_F(KomisyoncuEkHesaplar, DoubleClickOpensTheSubAccountOfALineOnly)
{
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    // The global points at a local object, so it has to be set back to null before the test ends.
    shell::MainForm = &main;
    // The opener table outlives this test. The factory is remembered here and put back after the
    // clicks, or later tests would get the recorder instead of the window.
    const shell::WindowFactory before = shell::openerRow(shell::OpenerId::ShowEkHesapDetay).factory;
    shell::setWindowFactory(shell::OpenerId::ShowEkHesapDetay, &recordOpened);
    g_opened.clear();

    auto* w = open(k);
    auto dclick = [](platform::ui::DataGrid* grid, int row) {
        // Row and text column give the cell, and its rectangle is in viewport coordinates, which
        // is why the clicks go to the viewport and not to the grid.
        const QRect cell = grid->visualRect(grid->model()->index(row, grid->columnOf("YAZI")));
        // Aims near the left edge, because the text column is wide and its middle could lie
        // outside the visible part.
        const QPoint at(cell.left() + 20, cell.center().y());
        // The plain click puts the current row on the target before the double click arrives.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    // First page: heading, banner, sale line, collection line, blank.
    for (int row : {0, 1, 3, 9, 12})
        dclick(w->RxDBGrid1, row);
    // The second grid has to be on the visible page before it can be clicked.
    w->PageControl1->setCurrentIndex(1);
    // Second page: sale line of E13, customer total, dash line.
    for (int row : {9, 7, 8})
        dclick(w->RxDBGrid2, row);

    shell::setWindowFactory(shell::OpenerId::ShowEkHesapDetay, before);
    shell::MainForm = nullptr;
    // Rows 3 and 9 of the first page both belong to E11, row 9 of the second page to E13.
    // Headings, banners, totals, dashes and blanks carry zero or a negative marker and open
    // nothing.
    EXPECT_EQ(g_opened, (QVariantList{11, 11, 13}));
}

TEST_F(KomisyoncuEkHesaplar, PrintsThePageOnScreenAndExportsItsGrid)
{
    // Declared before the print target that writes into it, so the folder is removed last.
    testsupport::TempDir out;
    platform::report::PdfTarget pdf(out.path(), "kms");
    auto* w = open(k);
    w->setPrintTarget(&pdf);

    release(w->BitBtn_Yazdir, Qt::MiddleButton);
    // The middle and right buttons together must bring one preview and no print job; the left
    // button is what prints.
    release(w->BitBtn_Yazdir, Qt::RightButton);
    EXPECT_EQ(pdf.previewsShown(), 1);
    EXPECT_TRUE(pdf.jobs().empty());
    release(w->BitBtn_Yazdir, Qt::LeftButton);
    // The page is changed between the two prints, so the first job holds the wide arrangement and
    // the second the narrow one.
    w->PageControl1->setCurrentIndex(1);
    release(w->BitBtn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 2u);

    // Texts expected in both print jobs: the firm, the agent, the title and the sums. The parts
    // added below tell the two arrangements apart.
    const QStringList common = {"ÖRNEK TARIM", "MERKEZ", "Komisyoncu No:", "Kemal Kara", "Tel :", "5551234",
                                "Sayfa No:", "Komisyoncu Ek Hesaplar Satis - Tahsilat Listesi", "Satış Toplamı :",
                                "1.003.306,25", "Toplam Tahsilat", "1.400,00", "Bakiye :", "1.001.906,25"};
    // The text is read back from the PDF file and streamed into the message, so a failure shows
    // what was really printed.
    const QString first = pdfText(pdf.jobs()[0].path);
    for (const QString& part : common + QStringList{"EK HESAP SATILAN MALLAR LİSTESİ", "Müşteri No :", "Adi : Ali Veli",
                                                     "001201 05-03-24 01-10-24 GÜBRE 20-20-0 KOMPOZ",
                                                     "ZİRAAT", "KOMİSYONCUDAN"})
        EXPECT_TRUE(first.contains(part)) << part.toStdString() << "\n" << first.toStdString();
    const QString second = pdfText(pdf.jobs()[1].path);
    for (const QString& part : common + QStringList{"Ali Veli", "*** T O P L A M ***", "Ayşe Kaya",
                                                     "TAHSILAT : 000301"})
        EXPECT_TRUE(second.contains(part)) << part.toStdString() << "\n" << second.toStdString();
    // The sales banner belongs to the wide arrangement, so finding it here would mean that the
    // wrong page was printed.
    EXPECT_FALSE(second.contains("EK HESAP SATILAN MALLAR")) << second.toStdString();

    // "Excel" writes the grid of the page on screen.
    QString written;
    // Catches the path of the written workbook instead of handing the file to another program. The
    // lambda refers to a local variable, so the earlier opener is put back right after the export.
    const auto previous = platform::ui::setWorkbookOpener([&](const QString& path) {
        written = path;
        return true;
    });
    w->Excel1->trigger();
    platform::ui::setWorkbookOpener(previous);
    // An empty path has size 0 too, so this also fails when the export did not reach the opener.
    EXPECT_TRUE(QFileInfo(written).size() > 0) << written.toStdString();
}

TEST_F(KomisyoncuEkHesaplar, OpenerMakesTheWindowForTheAgent)
{
    // Registers the detail windows with the openers first; main.open below relies on that to find
    // the factory.
    details::registerDetailWindows();
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = &main;
    main.open(shell::OpenerId::ShowKomisyoncuEkHesaplarDetay, {k});
    // The window is fetched by its class name from the shell's references, and the checked cast
    // gives null for a missing or different window.
    auto* w = qobject_cast<TForm_Komisyoncu_EkHesaplar_Detay*>(
        shell::windowReference("TForm_Komisyoncu_EkHesaplar_Detay").data());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RecordNo, k);
    EXPECT_EQ(w->ST_EkHesapSayisi->text(), "3");
    // Esc closes it and clears the reference.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The key goes to the grid and not to the window, so Esc has to work while the list has the
    // focus.
    QTest::keyClick(w->RxDBGrid1, Qt::Key_Escape);
    EXPECT_TRUE(shell::windowReference("TForm_Komisyoncu_EkHesaplar_Detay").isNull());
    shell::MainForm = nullptr;
}

}  // namespace
