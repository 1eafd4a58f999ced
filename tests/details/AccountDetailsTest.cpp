// The current account, supplier and bank details on small books worked out
// by hand, with the credit-balance box they share.
#include "DetailFixture.h"

#include "details/CreditBalanceBox.h"
#include "details/Unit_BankaDetay.h"
#include "details/Unit_CariDetay.h"
#include "details/Unit_FirmaDetay.h"
#include "platform/text/Format.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace detailtest;

namespace {

// Gives back the account's record number, which movements and windows refer to. recordId is the
// number the user sees: 41 appears in ST_CariNo and becomes the code C0000041. referans ties the
// account to a supplier or bank row, and 0 ties it to none.
int account(testsupport::TestDatabase& db, int code, int referans, int recordId, const QString& adi)
{
    return books::account(db, {{"RECORD_CODE", code}, {"REFERANSRECORDNO", referans}, {"RECORD_ID", recordId},
                               {"ID", QStringLiteral("C%1").arg(recordId, 7, 10, QChar(u'0'))}, {"ADI", adi}});
}

// A movement of `meblag` debiting `borclu` and crediting `alacakli`.
void movement(testsupport::TestDatabase& db, int borclu, int alacakli, double meblag, const QDate& date, int code = 1)
{
    // One date fills both date columns, so the month a movement falls in does not depend on which
    // of them is read. Code 1 is a movement that counts; CariDetay passes 0 for its deleted one.
    books::movement(db, {{"RECORD_CODE", code}, {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                         {"MEBLAG", meblag}, {"ISLEMTARIHI", date}, {"INSERTDATE", date}});
}

// The colours of a box: background and text.
std::pair<QColor, QColor> colours(const QLabel* box)
{
    return {box->palette().color(QPalette::Window), box->palette().color(QPalette::WindowText)};
}
// White on red marks a credit balance, the kind written with "(A)". The other pair is expected for
// a balance of 0,00 as well, so zero does not count as credit.
const std::pair<QColor, QColor> kCreditColours{QColor(255, 0, 0), QColor(255, 255, 255)};
const std::pair<QColor, QColor> kDebitColours{QColor(174, 208, 183), QColor(0, 0, 0)};

// Builds an expected row in the form monthRows gives: year, month name, then the cells in rest,
// parted by single spaces. Here rest holds debit, credit, the month's net and the running balance.
QString ym(const QDate& d, const QString& rest)
{
    return QStringLiteral("%1 %2 %3").arg(d.year()).arg(platform::text::monthName(d.month()), rest);
}

void expectBoxes(const details::DetailWindow* w, const std::vector<std::pair<const char*, const char*>>& boxes)
{
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(w->boxText(QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
}

// --- the current account -----------------------------------------------------

// Account X: m-3 debit 100 and credit 30; m-2 nothing; m-1 credit 200; the
// current month nothing; m+2 debit 50 (dated ahead); a deleted movement of
// 999.  Debits 150, credits 230: a credit balance of 80.
class CariDetay : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        x = account(db, 1, 0, 41, "KASA");
        y = account(db, 1, 0, 42, "BANKA");
        movement(db, x, y, 100, monthStart(-3).addDays(4));
        movement(db, y, x, 30, monthStart(-3).addDays(20));
        movement(db, y, x, 200, monthStart(-1));
        movement(db, x, y, 50, monthStart(2).addDays(1));
        // Were this row counted, debits would be 150 + 999 = 1.149 and the m-1 row would change
        // too.
        movement(db, x, y, 999, monthStart(-1), 0);
    }
    int x = 0, y = 0;
};

// The grid must have six rows, m-3 to m+2: the movement dated ahead stretches it past today, and
// months without movements keep a row of plain zeros, even in the running column.
TEST_F(CariDetay, MonthsRunFromTheFirstMovementToTheLaterOfTodayAndTheLast)
{
    auto* w = show<details::TForm_CariDetay>(&details::makeCariDetay, x);
    EXPECT_EQ(w->windowTitle(), "Cari Detay");
    expectBoxes(w, {{"ST_CariNo", "41"}, {"ST_CariKodu", "C0000041"}, {"ST_CariAdi", "KASA"},
                    {"ST_Borc", "150,00"}, {"ST_Alacak", "230,00"}, {"ST_Bakiye", "(A) 80,00"}});
    EXPECT_EQ(colours(w->box("ST_Bakiye")), kCreditColours);
    // The net is debit less credit, and the running balance adds up the nets: 100 − 30 = 70, then
    // 70 − 200 = −130, then −130 + 50 = −80. A negative amount is written as "(A)" and its
    // absolute value. The last running balance equals ST_Bakiye.
    EXPECT_EQ(monthRows(w->RxDBGrid1),
              (QStringList{ym(monthStart(-3), "100 30 70,00 70,00"), ym(monthStart(-2), "0 0 0 0"),
                           ym(monthStart(-1), "0 200 (A) 200,00 (A) 130,00"), ym(monthStart(0), "0 0 0 0"),
                           ym(monthStart(1), "0 0 0 0"), ym(monthStart(2), "50 0 50,00 (A) 80,00")}));

    // The totals lead to the account's statement.
    for (const char* name : {"ST_Borc", "ST_Alacak", "ST_Bakiye"}) {
        // Emptied before the click, so the size checked below counts this box alone; the ASSERT
        // then guards the reading of calls[0].
        calls.clear();
        doubleClick(w->box(name));
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls[0].id, shell::OpenerId::ShowCariIslemDokumu);
        EXPECT_EQ(calls[0].args, QVariantList{x});
    }
}

// z is credited by one movement dated today, so first and last month coincide: 0 − 10 gives "(A)
// 10,00" as net and as running balance. The second account checks the other limit, where there is
// no first movement and the grid stays empty.
TEST_F(CariDetay, ThisMonthOnlyGivesOneRowAndNoMovementsNone)
{
    const int z = account(db, 1, 0, 43, "ZİRAAT");
    movement(db, y, z, 10, QDate::currentDate());
    auto* w = show<details::TForm_CariDetay>(&details::makeCariDetay, z);
    EXPECT_EQ(monthRows(w->RxDBGrid1), QStringList{ym(monthStart(0), "0 10 (A) 10,00 (A) 10,00")});
    w->close();
    // The deferred delete of the closed window has to be sent by hand, as the test does not return
    // to an event loop. The fixture tracks one window, so the first must be gone before show puts
    // the next in its place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const int empty = account(db, 1, 0, 44, "BOŞ");
    w = show<details::TForm_CariDetay>(&details::makeCariDetay, empty);
    expectBoxes(w, {{"ST_CariAdi", "BOŞ"}, {"ST_Borc", "0,00"}, {"ST_Alacak", "0,00"}, {"ST_Bakiye", "0,00"}});
    EXPECT_EQ(colours(w->box("ST_Bakiye")), kDebitColours);
    EXPECT_TRUE(monthRows(w->RxDBGrid1).isEmpty());
    calls.clear();
    doubleClick(w->box("ST_Bakiye"));
    EXPECT_TRUE(calls.empty());
}

// --- the supplier ----------------------------------------------------------------

// Supplier ACAR: two purchases (KDV 18 + 36, goods 100 + 200, costs 5 + 3
// and 0 + 2, discount 10, totals 116 + 238), one order purchase (goods 400,
// costs 4 + 6, total 410), one purchase return (50), one return invoice
// (code 5: goods 80, VAT 8) and a sales invoice of code 3 to the same number
// that does not count; its account debited 500 and credited 1.200.
//   TOPLAM: count 3, costs 20, goods (300 + 400) − (50 + 80) = 570,
//   discount 10, VAT 54 − 8 = 46, total (354 + 410) − (50 + 80 + 8) = 626.
class FirmaDetay : public DetailTest {
protected:
    // The supplier's account is tied to it by the reference acar, yet has a record number of its
    // own. Tests keep the two apart: ShowFirmaMutabakat expects cari, the invoice lists expect
    // acar.
    void SetUp() override
    {
        DetailTest::SetUp();
        acar = firma(1, "ACAR TARIM");
        bos = firma(2, "BOŞ TİCARET");
        cari = account(db, 17, acar, -801, "ACAR TARIM");
        const int kasa = account(db, 1, 0, 40, "KASA");
        movement(db, cari, kasa, 500, QDate(2026, 1, 5));
        movement(db, kasa, cari, 1200, QDate(2026, 1, 6));
        // The totals fit their parts: 100 + 18 + 5 + 3 − 10 = 116 here, and 200 + 36 + 2 = 238 for
        // the next purchase. Together they give A_Toplam 354 and A_Masraf 5 + 3 + 2 = 10.
        purchase("ALISFATURA", acar, {{"KDV", 18.0}, {"TOPLAM", 100.0}, {"MASRAF1MEBLAG", 5.0},
                                      {"MASRAF2MEBLAG", 3.0}, {"ISKONTO", 10.0}, {"GENELTOPLAM", 116.0}});
        purchase("ALISFATURA", acar, {{"KDV", 36.0}, {"TOPLAM", 200.0}, {"MASRAF2MEBLAG", 2.0},
                                      {"GENELTOPLAM", 238.0}});
        purchase("ALISFATURA", bos + 100, {{"TOPLAM", 7777.0}, {"GENELTOPLAM", 7777.0}});
        purchase("ALISGFATURA", acar, {{"TOPLAM", 400.0}, {"MASRAF1MEBLAG", 4.0}, {"MASRAF2MEBLAG", 6.0},
                                       {"GENELTOPLAM", 410.0}});
        purchaseReturn(acar, 50);
        purchaseReturn(bos, 30);
        invoice(acar, 5, 80, 8);
        invoice(acar, 3, 1000, 180);
    }

    int firma(int id, const QString& adi)
    {
        return firm(db, {{"ADRES", "Sanayi Cad. 5"}, {"SEHIR", "ANTALYA"}, {"ILCE", "MURATPAŞA"},
                         {"TELEFON", "2421112233"}, {"RECORD_ID", id},
                         {"ID", QStringLiteral("F%1").arg(id, 7, 10, QChar(u'0'))}, {"ADI", adi}});
    }

    void purchase(const QString& table, int firmaNo, const Values& v)
    {
        Values all = v;
        // insert leaves a key that is already there, so a FIRMARECORDNO inside v would win over
        // firmaNo. The calls here give none.
        all.insert({{"FIRMARECORDNO", firmaNo}});
        if (table == QLatin1String("ALISFATURA"))
            purchaseInvoice(db, all);
        else
            goodsInvoice(db, all);
    }

    void purchaseReturn(int firmaNo, double toplam)
    {
        supplierReturn(db, {{"FIRMARECORDNO", firmaNo}, {"TOPLAM", toplam}});
    }

    void invoice(int musteri, int code, double toplam, double kdv)
    {
        // Static, so the numbers go on rising across the tests of one run and no two invoices made
        // here share one; the first gets 101.
        static int serial = 100;
        // The books:: prefix is needed, as the plain name would find this method. The grand total
        // is worked out: 80 + 8 = 88, the RI_Toplam expected.
        books::invoice(db, {{"RECORD_CODE", code}, {"FATURASERINO", ++serial}, {"MUSTERIRECORDNO", musteri},
                            {"TOPLAM", toplam}, {"TOPLAMKDV", kdv}, {"GENELTOPLAM", toplam + kdv}});
    }

    int acar = 0, bos = 0, cari = 0;
};

// T_Adet adds the two kinds of purchase, 2 + 1, and leaves the returns out, while T_Mal subtracts
// them: 300 + 400 − 80 − 50 = 570. The account is reckoned apart from the invoices: 500 − 1200 =
// −700, shown as "(A) 700,00".
TEST_F(FirmaDetay, EveryBoxOfTheTableAndTheAccount)
{
    auto* w = show<details::TForm_FirmaDetay>(&details::makeFirmaDetay, acar);
    EXPECT_EQ(w->windowTitle(), "Firma Detay");
    // The QByteArray made for ST_No is a temporary that lives until this whole call ends. Moving
    // the list into a variable first would leave its pointer dangling.
    expectBoxes(w, {
        {"ST_No", QByteArray::number(acar).constData()}, {"ST_Kodu", "F0000001"}, {"ST_Adi", "ACAR TARIM"},
        {"ST_Adres", "Sanayi Cad. 5"}, {"ST_Tel", "2421112233"}, {"ST_Ilce", "MURATPAŞA"}, {"ST_Sehir", "ANTALYA"},
        {"A_Adet", "2"}, {"S_Adet", "1"}, {"RI_Adet", "1"}, {"I_adet", "1"}, {"T_Adet", "3"},
        {"A_Masraf", "10,00"}, {"S_Masraf", "10,00"}, {"T_Masraf", "20,00"},
        {"A_Mal", "300,00"}, {"S_Mal", "400,00"}, {"RI_Mal", "80,00"}, {"I_Mal", "50,00"}, {"T_Mal", "570,00"},
        {"A_Iskonto", "10,00"}, {"T_Iskonto", "10,00"},
        {"A_KDV", "54,00"}, {"RI_KDV", "8,00"}, {"I_KDV", "0"}, {"T_Kdv", "46,00"},
        {"A_Toplam", "354,00"}, {"S_Toplam", "410,00"}, {"RI_Toplam", "88,00"}, {"I_Toplam", "50,00"},
        {"T_Toplam", "626,00"},
        {"ST_Borc", "500,00"}, {"ST_Alacak", "1.200,00"}, {"ST_Bakiye", "(A) 700,00"},
    });
    EXPECT_EQ(colours(w->box("ST_Bakiye")), kCreditColours);

    QStringList menu;
    for (QAction* act : w->ListelerMenu->actions())
        menu << (act->isSeparator() ? QStringLiteral("-") : act->text());
    EXPECT_EQ(menu, (QStringList{"Alis Faturlar Listesi", "Sipariş Faturalar Listesi", "İade Faturalar Listesi",
                                 "İade Siparişler Listesi", "-", "Firma Mutabakat Listesi"}));

    using shell::OpenerId;
    struct Drill {
        const char* box;
        std::vector<std::pair<OpenerId, int>> opens;
    };
    // A column's heading leads to the same list as its figures. RI_Mal opens nothing although it
    // shows 80,00, and the last two boxes pass the account's number cari, not the supplier's.
    const std::vector<Drill> drills = {
        {"H_Alislar", {{OpenerId::ShowFirmaAlisFaturalari, acar}}},
        {"A_Toplam", {{OpenerId::ShowFirmaAlisFaturalari, acar}}},
        {"S_Mal", {{OpenerId::ShowFirmaAlisGFaturalari, acar}}},
        {"H_RIadeler", {{OpenerId::ShowFirmaAlisIadeler, acar}}},
        {"I_KDV", {{OpenerId::ShowFirmaAlisIadeler, acar}}},
        {"RI_Mal", {}},
        {"ST_Bakiye", {{OpenerId::ShowFirmaMutabakat, cari}}},
        {"T_Toplam", {{OpenerId::ShowFirmaMutabakat, cari}}},
    };
    for (const Drill& d : drills) {
        calls.clear();
        doubleClick(w->box(d.box));
        ASSERT_EQ(calls.size(), d.opens.size()) << d.box;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].id, d.opens[i].first) << d.box;
            EXPECT_EQ(calls[i].args, QVariantList{d.opens[i].second}) << d.box;
        }
    }
    calls.clear();
    w->drillAction("İade Faturalar Listesi")->trigger();
    EXPECT_TRUE(calls.empty());

    // The small button closes the window.
    w->SpeedButton1->click();
    EXPECT_FALSE(w->isVisible());
}

// One return of 30 and no purchase give 0 − 30 = "-30,00": the nets use a minus sign, where the
// account balance uses "(A)". T_Adet stays 0 though I_adet is 1. BOŞ has no account row, so its
// balance is zero.
TEST_F(FirmaDetay, ReturnsOnlyGiveNegativeNetsAndEmptyColumnsLeadNowhere)
{
    auto* w = show<details::TForm_FirmaDetay>(&details::makeFirmaDetay, bos);
    expectBoxes(w, {{"A_Adet", "0"}, {"S_Adet", "0"}, {"I_adet", "1"}, {"T_Adet", "0"}, {"T_Mal", "-30,00"},
                    {"T_Toplam", "-30,00"}, {"T_Kdv", "0,00"}, {"ST_Borc", "0,00"}, {"ST_Alacak", "0,00"},
                    {"ST_Bakiye", "0,00"}});
    EXPECT_EQ(colours(w->box("ST_Bakiye")), kDebitColours);
    calls.clear();
    for (const char* name : {"H_Alislar", "A_Adet", "S_Toplam", "T_Toplam", "ST_Borc"})
        doubleClick(w->box(name));
    EXPECT_TRUE(calls.empty());
    w->drillAction("İade Siparişler Listesi")->trigger();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, shell::OpenerId::ShowFirmaAlisIadeler);
    EXPECT_EQ(calls[0].args, QVariantList{bos});
}

// --- the bank ----------------------------------------------------------------

// Bank ZİRAAT: its deposit account debited 1.000 and credited 1.500 (a
// credit of 500); given papers not yet paid 100 + 250 (a paid one of 999
// and another bank's do not count); a cheque endorsed to it of 400 (one in
// hand and one collected on its account, and one endorsed to account 0, do
// not count); an open card receivable of 75 (a closed one of 500 does not).
// Bank HALK has no accounts at all.
class BankaDetay : public DetailTest {
protected:
    // The rows hang on the bank in two ways: given papers and card receivables by the bank's
    // record number, movements and endorsed cheques by the number of one of its accounts. Hence
    // mevduat and ciro are kept, while the number of the account of code 65 is dropped, as no row
    // here uses it.
    void SetUp() override
    {
        DetailTest::SetUp();
        ziraat = banka(1, "ZİRAAT");
        halk = banka(2, "HALK");
        mevduat = account(db, 33, ziraat, -901, "ZİRAAT");
        account(db, 65, ziraat, -902, "ZİRAAT VERİLEN");
        ciro = account(db, 129, ziraat, -903, "ZİRAAT CİRO");
        const int kasa = account(db, 1, 0, 40, "KASA");
        movement(db, mevduat, kasa, 1000, QDate(2026, 1, 5));
        movement(db, kasa, mevduat, 1500, QDate(2026, 1, 6));
        given(ziraat, 1, 100);
        given(ziraat, 1, 250);
        given(ziraat, 2, 999);
        given(halk, 1, 33);
        paper(ciro, 3, 400);
        paper(ciro, 1, 11);
        paper(ciro, 2, 22);
        // HALK has no endorsement account. Were a lookup without result taken as account 0, this
        // 4444 would turn up in HALK's ST_CiroCek, which must be 0,00.
        paper(0, 3, 4444);
        post(ziraat, 1, 75);
        post(ziraat, 2, 500);
    }

    int banka(int id, const QString& adi)
    {
        return bank(db, {{"RECORD_ID", id}, {"ID", QStringLiteral("B%1").arg(id, 7, 10, QChar(u'0'))}, {"ADI", adi}});
    }

    void given(int bankaNo, int durumu, double meblag)
    {
        givenPaper(db, {{"VADETARIHI", QDate(2026, 3, 5)}, {"BANKARECORDNO", bankaNo}, {"DURUMU", durumu},
                        {"MEBLAG", meblag}});
    }

    void paper(int referans2, int durumu, double meblag)
    {
        books::paper(db, {{"VADESI", QDate(2026, 3, 5)}, {"REFERANS2RECORDNO", referans2}, {"DURUMU", durumu},
                          {"MEBLAG", meblag}});
    }

    void post(int bankaNo, int code, double meblag)
    {
        cardCollection(db, {{"RECORD_CODE", code}, {"BANKA_ID", bankaNo}, {"TAHSILAT_ID", 0}, {"MUSTERI_ID", 0},
                            {"MEBLAG", meblag}});
    }

    int ziraat = 0, halk = 0, mevduat = 0, ciro = 0;
};

// The deposit is debit less credit, 1000 − 1500, hence "(A) 500,00". ST_MevduatAdet must stay
// empty, unlike the other counts.
TEST_F(BankaDetay, EveryBoxAndEveryDrillDown)
{
    auto* w = show<details::TForm_BankaDetay>(&details::makeBankaDetay, ziraat);
    EXPECT_EQ(w->windowTitle(), "Banka Detay");
    expectBoxes(w, {{"ST_No", QByteArray::number(ziraat).constData()}, {"ST_Kodu", "B0000001"}, {"ST_Adi", "ZİRAAT"},
                    {"ST_MevduatAdet", ""}, {"ST_Mevduat", "(A) 500,00"}, {"ST_VerAd", "2"},
                    {"ST_Vercek", "350,00"}, {"ST_CiroAd", "1"}, {"ST_CiroCek", "400,00"}, {"ST_PSADET", "1"},
                    {"ST_PSTOP", "75,00"}});
    EXPECT_EQ(colours(w->box("ST_Mevduat")), kCreditColours);

    using shell::OpenerId;
    // ST_Mevduat is the one box here that passes an account number; the others hand over the
    // bank's, even for the endorsed cheques, which are stored by account.
    const std::vector<std::tuple<const char*, OpenerId, int>> drills = {
        {"ST_Mevduat", OpenerId::ShowCariIslemDokumu, mevduat},
        {"ST_VerAd", OpenerId::ShowBankaCekListesi, ziraat},
        {"ST_Vercek", OpenerId::ShowBankaCekListesi, ziraat},
        {"ST_CiroAd", OpenerId::ShowBankaCiroluCekListesi, ziraat},
        {"ST_CiroCek", OpenerId::ShowBankaCiroluCekListesi, ziraat},
        {"ST_PSADET", OpenerId::ShowBankaPostDurum, ziraat},
        {"ST_PSTOP", OpenerId::ShowBankaPostDurum, ziraat},
    };
    for (const auto& [name, id, arg] : drills) {
        calls.clear();
        doubleClick(w->box(name));
        ASSERT_EQ(calls.size(), 1u) << name;
        EXPECT_EQ(calls[0].id, id) << name;
        EXPECT_EQ(calls[0].args, QVariantList{arg}) << name;
    }
}

// HALK shows zeros where it has no account or receivable, yet a double click on the boxes tried
// still opens one list. The supplier window differs: there the empty figures tried open nothing.
TEST_F(BankaDetay, WithoutAccountsNothingIsCountedYetEveryListOpens)
{
    auto* w = show<details::TForm_BankaDetay>(&details::makeBankaDetay, halk);
    expectBoxes(w, {{"ST_Adi", "HALK"}, {"ST_Mevduat", "0,00"}, {"ST_VerAd", "1"}, {"ST_Vercek", "33,00"},
                    {"ST_CiroAd", "0"}, {"ST_CiroCek", "0,00"}, {"ST_PSADET", "0"}, {"ST_PSTOP", "0,00"}});
    EXPECT_EQ(colours(w->box("ST_Mevduat")), kDebitColours);
    for (const char* name : {"ST_Mevduat", "ST_CiroAd", "ST_PSTOP"}) {
        calls.clear();
        doubleClick(w->box(name));
        EXPECT_EQ(calls.size(), 1u) << name;
    }
    EXPECT_EQ(calls[0].args, QVariantList{halk});
}

// The three openers make their windows.
TEST_F(BankaDetay, OpenersMakeTheWindows)
{
    makeMainForm();
    form->open(shell::OpenerId::ShowBankaDetay, {ziraat});
    form->open(shell::OpenerId::ShowFirmaDetay, {halk});
    form->open(shell::OpenerId::ShowCariDetay, {mevduat});
    const std::vector<std::pair<const char*, int>> windows = {
        {"TForm_BankaDetay", ziraat}, {"TForm_FirmaDetay", halk}, {"TForm_CariDetay", mevduat}};
    for (const auto& [cls, recordNo] : windows) {
        QWidget* w = shell::windowReference(QString::fromLatin1(cls)).data();
        ASSERT_TRUE(w) << cls;
        EXPECT_TRUE(w->isVisible()) << cls;
        EXPECT_EQ(static_cast<details::DetailWindow*>(w)->RecordNo, recordNo) << cls;
        // The fixture's window pointer is set by show alone, so TearDown would not delete these
        // three.
        delete w;
    }
}

}  // namespace
