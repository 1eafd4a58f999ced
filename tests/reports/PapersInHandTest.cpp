// The received cheques and notes by state: those in hand with the cheque,
// note and partial payment totals, the endorsed ones with the account they
// went to, the due-date range, the title, and printing only with its right.
#include "PapersFixture.h"

#include "../platform/report/PdfText.h"
#include "platform/report/Painter.h"
#include "reports/Unit_Elimizdeki_Cek_Dokumu.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace reports;
using platform::report::PdfTarget;

// The papers are spread over three states, so that a list showing one state can be told from a
// list showing them all: the first two carry state 1, the others 3 and 2. The state 2 note is
// never expected in the grid or in a total.
class PapersInHandTest : public PapersFixture {
protected:
    void SetUp() override
    {
        PapersFixture::SetUp();
        // Written before the papers, because the endorsed cheque stores this account's record
        // number.
        const int cari = books::account(db, {{"RECORD_CODE", 17}, {"RECORD_ID", 901}, {"ID", "F0000901"},
                                             {"ADI", "Agro Kimya"}});
        paper(3, {2026, 5, 1}, 1000, 0, 1, 0, "");
        paper(5, {2026, 6, 1}, 500, 200, 1, 0, "Hasan Usta");
        paper(3, {2026, 7, 1}, 750, 0, 3, cari, "");
        paper(5, {2026, 8, 1}, 300, 300, 2, 0, "");
    }

    // ciro is the account a paper was passed on to, 0 for none. An empty borclu makes the ADSOY
    // column fall back to the customer who gave the paper.
    void paper(int kind, const QDate& vade, double meblag, double odenen, int durum, int ciro, const QString& borclu)
    {
        books::paper(db, {{"RECORD_CODE", kind}, {"TAHSILATRECORDNO", 77}, {"REFERANS1RECORDNO", ali},
                          {"REFERANS2RECORDNO", ciro}, {"MEBLAG", meblag}, {"ODENENMEBLAG", odenen}, {"VADESI", vade},
                          {"DURUMU", durum}, {"EVRAK", "E-1"}, {"BANKA", "Ziraat"}, {"BORCLU", borclu}});
    }
};

TEST_F(PapersInHandTest, StatesTotalsRangeAndPrintRight)
{
    auto* w = static_cast<TForm_Elimizdeki_Cek_Dokumu*>(makeElimizdekiCekDokumu({1}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Elimizdeki Çek/Senet Listesi");
    lists::ListGrid& g = w->grid();
    EXPECT_EQ(column(g, "MEBLAG_"), (QStringList{"1000", "500"}));
    EXPECT_EQ(column(g, "ADI_"), (QStringList{"Ali Yılmaz", "Ali Yılmaz"}));
    EXPECT_EQ(w->Edit_Cek->text(), "1.000,00 TL");
    EXPECT_EQ(w->Edit_Senet->text(), "500,00 TL");
    // Totals are of face amounts: 1000 + 500 = 1500. The 200 already paid on the note is shown in
    // its own box and not taken off.
    EXPECT_EQ(w->Edit_Genel->text(), "1.500,00 TL");
    EXPECT_EQ(w->Edit_Kismi->text(), "200,00 TL");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(w->title(), today + " tarihli Elimizdeki Çek/Senet Listesi");

    // Endorsed: the debtor or the giver, and the account it went to.
    QTest::mouseClick(w->RadioGroup_Durum->button(2), Qt::LeftButton);
    // The argument of button() is an id in the button group, not the state stored on the paper:
    // button 2 brings up the paper of state 3.
    EXPECT_EQ(column(g, "CIRO_ADI"), QStringList{"Agro Kimya"});
    EXPECT_EQ(column(g, "ADSOY"), QStringList{"Ali Yılmaz"});
    // Columns are addressed by position here, so adding or moving a grid column shifts both
    // numbers.
    EXPECT_FALSE(g.grid->isColumnHidden(10));
    EXPECT_TRUE(g.grid->isColumnHidden(4));
    EXPECT_EQ(w->Edit_Genel->text(), "750,00 TL");

    // In hand again, the due dates of June only.
    QTest::mouseClick(w->RadioGroup_Durum->button(0), Qt::LeftButton);
    QTest::mouseClick(w->Vadeler.check, Qt::LeftButton);
    // Ctrl+A makes the typed digits replace the whole date, and Tab leaves the field so that the
    // entry is finished before the grid is read.
    for (const auto& [edit, digits] : {std::pair{w->Vadeler.first, "01062026"}, std::pair{w->Vadeler.last, "30062026"}}) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(digits));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // The note falls due on 1 June itself, so this also holds the range to including its first
    // day.
    EXPECT_EQ(column(g, "BORCLU_"), QStringList{"Hasan Usta"});
    EXPECT_EQ(w->title(), "01.06.2026 ile 30.06.2026 tarihleri arası Elimizdeki Çek/Senet Listesi");

    PdfTarget pdf(working.path());
    lists::ListWindow::setPrintTarget(&pdf);
    QTest::mouseClick(w->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 1u);
    const QString text = pdfText(pdf.jobs()[0].path);
    // The cheque due on 1 May is outside the range, hence a cheque total of 0,00 on paper as well.
    for (const char* part : {"YEŞİL TARIM", "01.06.2026 ile 30.06.2026 tarihleri arası Elimizdeki Çek/Senet Listesi",
                             "GERÇEK BORÇLU", "KISMI ÖDEME", "Hasan Usta", "SENET", "Çekler : 0,00 TL"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();

    // Without the print right both print buttons are off.
    grantOnly({"ODEME_LISTE_MUST"});
    // The window is already open, so its show handler is run again by hand for the buttons to
    // follow the changed rights.
    w->FormShow();
    EXPECT_FALSE(w->Btn_Yazdir->isEnabled());
    EXPECT_FALSE(w->Btn_Yardim->isEnabled());
}
