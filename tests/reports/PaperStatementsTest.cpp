// The daily statement of the cheques and notes taken in (customers' first,
// the agents' under a separator row, this branch and these dates only) and
// the list of the papers endorsed to a bank in its three modes, each with
// its totals, print form and row actions.
#include "PapersFixture.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "platform/report/Renderer.h"
#include "reports/Unit_BankaCiroluCekListesi.h"
#include "reports/Unit_Kasa_Cek_Dokumu.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace reports;
using testsupport::typeDate;
using platform::report::PdfTarget;

namespace {

std::vector<std::pair<QString, QVariantList>> g_opened;

// Returns no window, so a double click in a list leaves only an entry in g_opened and nothing
// changes in the books.
QWidget* opened(const QString& name, const QVariantList& args)
{
    g_opened.push_back({name, args});
    return nullptr;
}
// A factory receives just the arguments, not which opener called it, so each opener tested gets a
// function of its own that adds the name.
QWidget* goodsPaid(const QVariantList& args) { return opened("TahsilatinOdedigiMallar", args); }
QWidget* agentShares(const QVariantList& args) { return opened("KomisyoncuTahsilatDagilimi", args); }
QWidget* giveBack(const QVariantList& args) { return opened("CiroIptal", args); }
QWidget* bankCollection(const QVariantList& args) { return opened("BankaCiroTahsil", args); }

}  // namespace

// Fixture for both windows: adds an agent to the customer "ali" of the base class, and offers
// helpers that record a collection first and then the papers belonging to it. The main form is
// started only on request, by startMain().
class PaperStatementsTest : public PapersFixture {
protected:
    void SetUp() override
    {
        PapersFixture::SetUp();
        sukru = books::agent(db, {{"RECORD_ID", 77}, {"ID", "K0000077"}, {"ADI", "Şükrü"}, {"SOYADI", "Güneş"},
                                  {"HALNO", 12}, {"SIRKETADI", "Güneş Tarım"}, {"GRUP", "HAL"}, {"ADRES", "Hal içi"},
                                  {"SEHIR", "MERSİN"}});
        g_opened.clear();
    }

    void TearDown() override
    {
        // The factories are registered outside the fixture and would carry over into the next
        // test, so each one a test here may have set is taken back.
        for (auto id : {shell::OpenerId::ShowTahsilatinOdedigiMallarListesi,
                        shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, shell::OpenerId::ShowCiroIptal,
                        shell::OpenerId::ShowBankaCiroTahsil, shell::OpenerId::Action_BankaCekIade})
            shell::setWindowFactory(id, nullptr);
        // The global pointer is cleared before the object goes, so that nothing reaches a
        // destroyed main form through it.
        shell::MainForm = nullptr;
        mainForm.reset();
        PapersFixture::TearDown();
    }

    void startMain()
    {
        // mainForm owns the object and shell::MainForm only points to it. Both tests call this
        // after filling the books and before opening their window.
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
    }

    // A customer's (agent: false) or an agent's collection of one kind
    // (2 cheque, 3 note, 1 cash) on a date in a branch.
    int collection(bool agent, int turu, const QDate& date, const QString& sube = QStringLiteral("MERKEZ"))
    {
        // Customers and agents have separate collections, linked by different columns. The number
        // returned is what paper() takes as tahsilat.
        if (agent)
            return books::agentCollection(db, {{"KOMISYONCURECORDNO", sukru}, {"FISTARIHI", date},
                                               {"INSERTDATE", date}, {"TAHSILATTURU", turu}, {"SUBE", sube}});
        return books::collection(db, {{"MUSTERIRECORDNO", ali}, {"FISTARIHI", date}, {"INSERTDATE", date},
                                      {"TAHSILATTURU", turu}, {"SUBE", sube}});
    }

    int paper(int kind, int tahsilat, double meblag, int durum = 1, int ciro = 0, const QString& borclu = {},
              const QDate& vade = {2026, 6, 1})
    {
        // As used here, kinds 3 and 5 are a customer's cheque and note, 9 and 17 an agent's.
        // REFERANS1RECORDNO is ali even for agents' papers, yet the lists must show "Şükrü Güneş"
        // there, so the name cannot come from this column. ciro is the account the paper is
        // endorsed to, 0 for none.
        return books::paper(db, {{"RECORD_CODE", kind}, {"TAHSILATRECORDNO", tahsilat}, {"REFERANS1RECORDNO", ali},
                                 {"REFERANS2RECORDNO", ciro}, {"MEBLAG", meblag}, {"VADESI", vade}, {"DURUMU", durum},
                                 {"EVRAK", "E-1"}, {"BANKA", "Ziraat"}, {"BORCLU", borclu}});
    }

    static void doubleClickRow(lists::ListGrid& g, int row)
    {
        // visualRect() is in viewport coordinates, so the events go to the viewport and not to the
        // grid. The row counts the lines on screen, separator included.
        const QPoint at = g.grid->visualRect(g.grid->model()->index(row, 0)).center();
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g.grid->viewport(), Qt::LeftButton, {}, at);
    }

    int sukru = 0;
    std::unique_ptr<shell::TMainForm> mainForm;
};

TEST_F(PaperStatementsTest, DailyPapersCustomersThenAgentsWithTotalsPrintAndRows)
{
    const int t1 = collection(false, 2, {2026, 3, 10});
    // The three papers expected in the list have DURUMU 1, 2 and 3: what has become of a paper
    // since does not matter, only that it was taken in.
    const int p1 = paper(3, t1, 1000, 1, 0, "Hasan Usta");
    const int t2 = collection(false, 3, {2026, 3, 11});
    const int p2 = paper(5, t2, 250.5, 2);
    const int k1 = collection(true, 2, {2026, 3, 10});
    const int p3 = paper(9, k1, 400, 3);
    // Not taken in here and then: another branch, cash, a later day.
    paper(3, collection(false, 2, {2026, 3, 10}, QStringLiteral("ŞUBE2")), 70);
    // The paper is recorded as a cheque but its collection is cash, so the kind of the collection
    // is what keeps it out. The odd amounts 70, 80 and 90 would show up in the totals at once.
    paper(3, collection(false, 1, {2026, 3, 10}), 80);
    paper(3, collection(false, 2, {2026, 3, 12}), 90);
    startMain();
    shell::setWindowFactory(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, &goodsPaid);
    shell::setWindowFactory(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, &agentShares);

    auto* w = static_cast<TForm_Kasa_Cek_Dokumu*>(makeKasaCekDokumu({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Günlük Alınan Cek/Senetler");
    lists::ListGrid& g = w->grid();
    EXPECT_EQ(g.model->rowCount(), 0);   // today: nothing, and no separator
    EXPECT_EQ(w->Edit_Genel->text(), "0,00 TL");

    // No button is pressed after the dates: changing a date box is enough to read the list again.
    typeDate(w->Tarihler.first, "10032026");
    typeDate(w->Tarihler.last, "11032026");
    const QString dashes = "--------------------";
    // FISNO is the number of the paper, not of its collection. The separator is a real row of the
    // model with dashes in its cells, so the agent's paper is row 3, not 2.
    EXPECT_EQ(column(g, "FISNO"), (QStringList{QString::number(p1), QString::number(p2), dashes, QString::number(p3)}));
    EXPECT_EQ(column(g, "TARIH"), (QStringList{"10-03-2026", "11-03-2026", "----------", "10-03-2026"}));
    EXPECT_EQ(column(g, "VADE"), (QStringList{"01-06-2026", "01-06-2026", "----------", "01-06-2026"}));
    EXPECT_EQ(column(g, "ISLEM"), (QStringList{"CEK", "SENET", "-----", "CEK"}));
    EXPECT_EQ(column(g, "MEBLAG"), (QStringList{"1.000,00 TL", "250,50 TL", dashes, "400,00 TL"}));
    EXPECT_EQ(column(g, "ADSOY"), (QStringList{"Ali Yılmaz", "Ali Yılmaz", "KOMİSYONCU TAHSİLATLARI ", "Şükrü Güneş"}));
    EXPECT_EQ(column(g, "BORCLU"), (QStringList{"Hasan Usta", "", "------------------------", ""}));
    // Customers' and agents' papers are added together: cheques 1000 + 400, notes 250.50, in all
    // 1650.50. The separator adds nothing.
    EXPECT_EQ(w->Edit_Cek->text(), "1.400,00 TL");
    EXPECT_EQ(w->Edit_Senet->text(), "250,50 TL");
    EXPECT_EQ(w->Edit_Genel->text(), "1.650,50 TL");
    EXPECT_EQ(w->title(), "10.03.2026 ile 11.03.2026 tarihleri arası Çek - Senet Tahsilatları listesi ");

    // A customer row opens the goods its collection paid, an agent row the
    // agent collection's distribution, the separator nothing.
    for (int row : {0, 2, 3})
        doubleClickRow(g, row);
    // The argument is the number of the collection, t1 or k1, not that of the paper clicked. Two
    // entries for three double clicks show that the separator opened nothing.
    const std::vector<std::pair<QString, QVariantList>> expected{{"TahsilatinOdedigiMallar", {t1}},
                                                                 {"KomisyoncuTahsilatDagilimi", {k1}}};
    EXPECT_EQ(g_opened, expected);

    PdfTarget pdf(working.path());
    // The window prints through this pointer, so pdf has to outlive each print made in the test.
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"YEŞİL TARIM", "10.03.2026 ile 11.03.2026 tarihleri arası Çek - Senet Tahsilatları",
                             "GERÇEK BORÇLU", "Adi Soyad", "KOMİSYONCU TAHSİLATLARI", "Hasan Usta", "1.000,00 TL",
                             "Çek Toplam : 1.400,00 TL", "Senet Toplam : 250,50 TL", "Genel Toplam : 1.650,50 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // A right click on "Tarih Aralığı :" previews the same form.
    QStringList previewed;
    lists::ListWindow::setPreviewHandler(
        [&](const platform::report::RenderedReport& report) { previewed = report.texts(0); });
    QTest::mouseClick(w->Label_TarihAraligi, Qt::RightButton);
    EXPECT_TRUE(previewed.contains("KOMİSYONCU TAHSİLATLARI ")) << previewed.join('|').toStdString();
    // Still one job: the preview went to the handler and did not print.
    EXPECT_EQ(pdf.jobs().size(), 1u);

    // One day with a customer's note only: no separator.
    typeDate(w->Tarihler.first, "11032026");
    // With both dates on the 11th only the note of t2 remains, as the agent's cheque is of the
    // 10th. The title changes to the form for a single day.
    EXPECT_EQ(column(g, "ISLEM"), QStringList{"SENET"});
    EXPECT_EQ(w->title(), "11.03.2026 tarihli Çek Senet Tahsilatları listesi ");
    // Agents' papers only (the books moved under the open list): the
    // separator first.
    db.exec(QStringLiteral("UPDATE KOMISYONCUTAHSILAT SET FISTARIHI = '2026-03-11'"));
    db.exec(QStringLiteral("UPDATE EKHESAPTAHSILAT SET FISTARIHI = '2026-03-01'"));
    // The box already holds the 11th, so typing that alone would be no change; going to the 12th
    // and back makes the window read the altered books.
    typeDate(w->Tarihler.last, "12032026");
    typeDate(w->Tarihler.last, "11032026");
    // The separator depends on there being agents' papers, not on customers' rows above it.
    EXPECT_EQ(column(g, "ADSOY"), (QStringList{"KOMİSYONCU TAHSİLATLARI ", "Şükrü Güneş"}));
    EXPECT_EQ(w->Edit_Cek->text(), "400,00 TL");
    delete w;
}

TEST_F(PaperStatementsTest, PapersEndorsedToABankInItsModes)
{
    const int ziraat = books::bank(db, {{"RECORD_ID", 5}, {"ID", "B5"}, {"ADI", "ZİRAAT"}, {"SUBEADI", "MERKEZ"},
                                        {"SUBEKODU", "1"}, {"HESAPNO", "1"}});
    const int halk = books::bank(db, {{"RECORD_ID", 6}, {"ID", "B6"}, {"ADI", "HALK"}, {"SUBEADI", "MERKEZ"},
                                      {"SUBEKODU", "1"}, {"HESAPNO", "1"}});
    // A paper is not endorsed to the bank itself but to an account whose REFERANSRECORDNO names
    // the bank: papers with -905 belong to bank 5 through this link.
    auto account = [this](int bank, const char* name, int id) {
        return books::account(db, {{"RECORD_CODE", 129}, {"RECORD_ID", id}, {"ID", "BC"},
                                   {"ADI", QString::fromUtf8(name)}, {"REFERANSRECORDNO", bank}});
    };
    const int ziraatCari = account(ziraat, "ZİRAAT CİRO", -905);
    const int halkCari = account(halk, "HALK CİRO", -906);
    const int t = collection(false, 2, {2026, 3, 10});
    const int k = collection(true, 3, {2026, 3, 10});
    // The due dates July, May and June are out of step with the order of entry, so the expected
    // order c2, s1, c1 can only come from sorting by due date.
    const int c1 = paper(3, t, 1000, 3, ziraatCari, "Hasan Usta", {2026, 7, 1});
    const int c2 = paper(9, k, 500, 3, ziraatCari, {}, {2026, 5, 1});
    const int s1 = paper(17, k, 250, 3, ziraatCari, {}, {2026, 6, 1});
    paper(3, t, 900, 3, halkCari);   // endorsed to another bank
    paper(3, t, 800, 1);             // in hand
    startMain();
    shell::setWindowFactory(shell::OpenerId::ShowCiroIptal, &giveBack);
    shell::setWindowFactory(shell::OpenerId::ShowBankaCiroTahsil, &bankCollection);

    // One bank given: its heading, its papers by due date, the counts.
    auto* w = static_cast<TForm_BankaCiroluCekListesi*>(makeBankaCiroluCekListesi({ziraat, 1}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Bankadaki Cirolu Çek Senetler Listesi ");
    EXPECT_FALSE(w->RxDBLookupCombo_Banka);
    EXPECT_EQ(w->title(), " ZİRAAT Bankası Cirolu Çek Senetler Listesi");
    lists::ListGrid& g = w->grid();
    EXPECT_EQ(column(g, "CS_REC_"), (QStringList{QString::number(c2), QString::number(s1), QString::number(c1)}));
    // A paper with a debtor shows the debtor, "Hasan Usta", instead of the customer who brought
    // it; the two without one fall back to the agent's name. The daily statement keeps the two in
    // separate columns.
    EXPECT_EQ(column(g, "ADSOY"), (QStringList{"Şükrü Güneş", "Şükrü Güneş", "Hasan Usta"}));
    EXPECT_EQ(column(g, "CIRO_ADI"), (QStringList{"ZİRAAT CİRO", "ZİRAAT CİRO", "ZİRAAT CİRO"}));
    // Cheques 1000 + 500 make 1.500,00 for two papers and the single note 250,00. The 900 at the
    // other bank and the 800 in hand are in no sum, and unlike the daily statement the amounts
    // carry no "TL".
    EXPECT_EQ(w->Edit_Cek->text(), "1.500,00");
    EXPECT_EQ(w->Edit_CekAdet->text(), "2");
    EXPECT_EQ(w->Edit_Senet->text(), "250,00");
    EXPECT_EQ(w->Edit_SenetAdet->text(), "1");
    EXPECT_EQ(w->Edit_Genel->text(), "1.750,00");
    EXPECT_FALSE(w->Btn_Yazdir->isHidden());

    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    for (const char* part : {"ZİRAAT Bankası Cirolu Çek Senetler Listesi", "Ciro Edilen Banka", "ZİRAAT CİRO",
                             "Hasan Usta", "1.000,00", "Çekler : 1.500,00", "Senetler : 250,00",
                             "Genel Toplam : 1.750,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // List mode: a double click collects at the bank, a right click gives
    // the paper back; the list is read again after each.
    doubleClickRow(g, 2);
    // What the window the double click opened writes, done here.
    db.exec(QStringLiteral("UPDATE CEKSENET SET DURUMU = 1 WHERE RECORD_NO = %1").arg(c1));
    const QPoint at = g.grid->visualRect(g.grid->model()->index(0, 0)).center();
    QTest::mouseClick(g.grid->viewport(), Qt::RightButton, {}, at);
    // QTest's mouse click brings no context menu event with it, so one is sent by hand to the same
    // spot, row 0, which is c2.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, g.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(g.grid->viewport(), &menu);
    const std::vector<std::pair<QString, QVariantList>> listed{{"BankaCiroTahsil", {c1}}, {"CiroIptal", {c2}}};
    EXPECT_EQ(g_opened, listed);
    EXPECT_EQ(column(g, "CS_REC_"), (QStringList{QString::number(c2), QString::number(s1)}));
    delete w;

    // The return mode from its menu command: no print button, the bank
    // chosen; "Bos" lists the papers endorsed to no account.
    shell::setWindowFactory(shell::OpenerId::Action_BankaCekIade, &makeBankaCiroluCekListesi);
    mainForm->open(shell::OpenerId::Action_BankaCekIade);
    // The window is reached through its global pointer, and the ASSERT stops the test before a
    // null one is used.
    ASSERT_TRUE(Form_BankaCiroluCekListesi);
    TForm_BankaCiroluCekListesi* r = Form_BankaCiroluCekListesi;
    EXPECT_EQ(r->windowTitle(), "Bankadaki Cirolu Çek Senetlerin İptal İşlemi ");
    EXPECT_TRUE(r->Btn_Yazdir->isHidden());
    EXPECT_EQ(r->title(), "");
    ASSERT_TRUE(r->RxDBLookupCombo_Banka);
    EXPECT_EQ(r->RxDBLookupCombo_Banka->currentText(), "Bos");
    // "Bos" finds nothing: the 800 has no account, but its state 1 means it is still in hand and
    // not endorsed.
    EXPECT_EQ(r->grid().model->rowCount(), 0);
    r->RxDBLookupCombo_Banka->setFocus();
    // The box has to have the focus for the key to reach it. Down moves to the first bank after
    // "Bos", and the list follows without a further click.
    QTest::keyClick(r->RxDBLookupCombo_Banka, Qt::Key_Down);   // "HALK"
    EXPECT_EQ(r->RxDBLookupCombo_Banka->currentText(), "HALK");
    EXPECT_EQ(column(r->grid(), "MEBLAG_"), QStringList{"900"});
    EXPECT_EQ(r->Edit_CekAdet->text(), "1");
    // Forgets the calls made in list mode, so the count below covers this double click alone.
    g_opened.clear();
    doubleClickRow(r->grid(), 0);
    EXPECT_EQ(g_opened.size(), 1u);
    // In return mode the double click gives the paper back, which in list mode takes a right
    // click; there the double click collects at the bank.
    EXPECT_EQ(g_opened.at(0).first, "CiroIptal");
    delete r;
}
