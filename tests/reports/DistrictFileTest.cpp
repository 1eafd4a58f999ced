// The district agriculture file: the procedure's rows on small books, the
// pieces of the format, the whole file compared byte for byte with a golden
// one written by hand, and the window typed and clicked: "Listele", the
// period "Dosya Hazırla" writes, the save dialog and the replaced file.
#include "Books.h"
#include "DataModuleFixture.h"
#include "ModalSteps.h"

#include "data/DealerRecords.h"
#include "reports/Unit_ILCETARIMGONDER.h"
#include "reports/engine/DistrictFile.h"
#include "platform/ui/DateEdit.h"

#include <QFile>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

using namespace reports;
using testsupport::typeDate;

namespace {

// The golden file of DistrictBooks, WIN1254 bytes: Ş DE, İ DD, ı FD, ö F6,
// ü FC, ğ F0.
const QByteArray kGolden =
    "01\tYE\xDE\xDDL TARIM\tAna Cad. No:5\tIZ-42\t15.03.20\tKonak\t1234567890\t0232 111 22 33\r\n"
    "02\t0\t7\tAgro Kimya\tIzmir Yolu\t0232 000\t\tF\t\t\t0\t02.03.26\t1001\r\n"
    "03\t8690001\tAbamektin EC\tLT\t10\t\t\tAbamektin 18 g/l EC \t\xDDNSEKT\xDDS\xDDT\t1 LT\tEC\t"
    "Hekta\xFE Ticaret T.A.\xDE\t04.05.2010 12345\tS-1\t01.11.25\r\n"
    "03\t8690002\tBak\xFDr S\xFClfat\tKG\t2,5\t\t\tBak\xFDr s\xFClfat 25%(WP)\tFUNG\xDDS\xDDT\t25 KG\tWP\t\t\tS-2\t30.12.99\r\n"
    "02\t1\t31\tAli Y\xFDlmaz\tK\xF6y Yolu 3\t0555\t\tU\tDOMATES\t3\t0,1235\t05.03.26\t500\r\n"
    "03\t8690001\tAbamektin EC\tLT\t0,1235\tDOMATES\tK\xFDrm\xFDz\xFD \xF6r\xFCmcek\tAbamektin 18 g/l EC \t"
    "\xDDNSEKT\xDDS\xDDT\t1 LT\tEC\tHekta\xFE Ticaret T.A.\xDE\t04.05.2010 12345\tS-1\t30.12.99\r\n"
    "02\t1\t32\tVeli Kara\t\t\t\tU\tB\xDD" "BER\t\t3\t06.03.26\t501\r\n"
    "03\t8690002\tBak\xFDr S\xFClfat\tKG\t10\tB\xDD" "BER \tMildiy\xF6\tBak\xFDr s\xFClfat 25%(WP)\tFUNG\xDDS\xDDT\t25 KG\tWP\t\t\tS-2\t"
    "01.12.25\r\n";

}  // namespace

// Fixture for the tests that need a database. The small helpers insert single records through
// books:: and fill the columns the tests do not vary with fixed values; districtBooks() combines
// them into the month that kGolden describes, and rows() reads that month without a window. A
// value changed in districtBooks() has to be changed by hand in kGolden as well.
class DistrictFileTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
    }

    void TearDown() override
    {
        // The window tests do not delete their window themselves, so it goes here, even when an
        // ASSERT has cut a test short. It goes before the base class takes down the data the
        // window was opened on.
        if (Form_ILCETARIMGONDER)
            delete Form_ILCETARIMGONDER.data();
        DataModuleTest::TearDown();
    }

    void dealer()
    {
        // The blanks around the name exercise the trimming, as kGolden has "YEŞİL TARIM" without
        // them. Name, address, permit number and date, tax office, tax number and telephone reach
        // the "01" line; the manager, the fax, the district and the province do not. The last two
        // show in the window as "Menemen / İzmir".
        books::dealer(db, {{"BAYI_ADI", "  YEŞİL TARIM "}, {"BAYI_ADRESI", "Ana Cad. No:5"}, {"BAYI_IL", "İzmir"},
                           {"BAYI_ILCE", "Menemen"}, {"BAYI_MUDUR_ADI", "Ayşe Demir"}, {"BAYILIK_IZIN_NO", "IZ-42"},
                           {"BAYILIK_IZIN_TARIH", QDate(2020, 3, 15)}, {"VERGI_DAIRE", "Konak"},
                           {"VERGI_NO", "1234567890"}, {"TELEFON", "0232 111 22 33"}, {"FAX", "0232 111 22 34"}});
    }

    int goods(int no, const QString& adi, const QString& barkod, const QString& birim, const QString& grup,
              const QString& ambalaj, const QString& formulasyon, const QString& etken, const QVariant& ruhsatFirma,
              const QVariant& ruhsatNo, const QVariant& ruhsatTarihi, const QVariant& listeSekli = QVariant())
    {
        // ID is built from the number, so 1 becomes "M1". The licence columns and LISTE_SEKLI are
        // QVariants so that a caller can leave them null.
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi},
                                 {"BARKOD", barkod}, {"BIRIM", birim}, {"GRUP1", grup}, {"SATISFIYATI1", 1.0},
                                 {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0},
                                 {"AMBALAJI", ambalaj}, {"FORMULASYON", formulasyon}, {"ETKILIMADDE", etken},
                                 {"RUHSAT_FIRMASI", ruhsatFirma}, {"RUHSAT_NUMARASI", ruhsatNo},
                                 {"RUHSAT_TARIHI", ruhsatTarihi}, {"LISTE_SEKLI", listeSekli}});
    }

    int customer(int no, const QString& adi, const QString& soyadi, const QString& adres, const QVariant& telefon,
                 const QVariant& ilceTarim = QVariant())
    {
        // The ID is a fixed run of six zeros plus the number: 31 gives "00000031". A number that
        // does not have two digits would change its length.
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"ADI", adi},
                                    {"SOYADI", soyadi}, {"ADRES", adres}, {"TELEFON", telefon},
                                    {"ILCETARIM", ilceTarim}});
    }

    void purchase(int recordNo, int faturaNo, const QDate& date, int firma)
    {
        // recordNo is what the lines refer to, faturaNo is what the file prints: the "02" line of
        // purchase 500 ends in 1001.
        books::purchaseInvoice(db, {{"RECORD_NO", recordNo}, {"FATURANO", faturaNo}, {"FATURATARIHI", date},
                                    {"FIRMARECORDNO", firma}, {"INSERTDATE", date}});
    }

    void purchaseLine(int fatura, int firma, int mal, const QDate& date, double adet, const QString& sarz,
                      const QDate& imal)
    {
        // With the price fixed at 1.0 the total equals the quantity, hence TOPLAM is simply adet.
        // The invoice date is stored again on the line, so the caller has to pass the same date to
        // purchase() and here.
        books::purchaseLine(db, {{"ALISFATURARECORDNO", fatura}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                                 {"FATURATARIHI", date}, {"ADET", adet}, {"FIYAT", 1.0}, {"NETFIYAT", 1.0},
                                 {"KDVORANI", 18.0}, {"TOPLAM", adet}, {"IMALTARIHI", imal},
                                 {"SONKULLANMATARIHI", QDate(2028, 1, 1)}, {"SARZNUMARASI", sarz}});
    }

    void slip(int recordNo, int musteri, const QDate& date, const QVariant& urun, const QVariant& tarlaTur,
              const QVariant& alan)
    {
        // A slip has no separate invoice number, so its RECORD_NO ends the "02" line, as 500 does
        // for the first one. Land kind and area are QVariants because a slip may lack them; a null
        // land kind becomes an empty field.
        books::saleSlip(db, {{"RECORD_NO", recordNo}, {"MUSTERIRECORDNO", musteri}, {"FISTARIHI", date},
                             {"INSERTDATE", date}, {"URUN", urun}, {"TARLA_TUR", tarlaTur}, {"ALAN", alan}});
    }

    void saleLine(int fis, int musteri, int mal, const QDate& date, double adet, const QString& zararli,
                  const QString& sarz, const QVariant& imal, int devirKodu = 0)
    {
        // devirKodu 1 marks a line carried over from before, which must stay out of the file; the
        // default 0 is an ordinary sale. A null imal is written as 30.12.99.
        books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"MALRECORDNO", mal},
                             {"ISLEMTARIHI", date}, {"ADET", adet}, {"FIYAT", 1.0}, {"TOPLAM", adet}, {"ESKIFIYAT", 1.0},
                             {"ILKSATISFIYATI", 1.0}, {"SARZNUMARASI", sarz}, {"ZARARLI", zararli},
                             {"IMALTARIHI", imal}, {"DEVIRKODU", devirKodu}});
    }

    // The books of the golden file: one purchase (two lines) and two sale
    // slips in March 2026, the purchase and the first slip both numbered
    // 500; around them what the file leaves out.
    void districtBooks()
    {
        dealer();
        const int firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "Agro Kimya"},
                                           {"ADRES", "  Izmir Yolu"}, {"SEHIR", "İzmir"}, {"TELEFON", "0232 000 "}});
        const QString etken = QStringLiteral("Abamektin 18 g/l EC Yağlı");
        // The length matters: the file keeps 20 characters, so "Yağlı" falls away while the blank
        // before it stays, which is why kGolden has "EC " with a blank before the tab. A failed
        // ASSERT here leaves only this helper, and the calling test runs on.
        ASSERT_EQ(etken.size(), 25);
        // The licence holder is cut at 20 characters too and ends in "T.A.Ş". Licence date and
        // number share one field, "04.05.2010 12345", with a four-digit year unlike the file's
        // other dates.
        const int a = goods(1, "Abamektin EC", "8690001", "LT", "İNSEKTİSİT", "1 LT", "EC", etken,
                            "Hektaş Ticaret T.A.Ş. Zirai", "12345", QDate(2010, 5, 4));
        // The active substance is exactly 20 characters long and must come through whole. The null
        // licence columns become two empty fields between "WP" and "S-2".
        const int b = goods(2, "Bakır Sülfat", "8690002", "KG", "FUNGİSİT", "25 KG", "WP", "Bakır sülfat 25%(WP)",
                            QVariant(), QVariant(), QVariant());
        // Both the group and LISTE_SEKLI differ from the two goods above. The tests show only that
        // the line is left out, not which of the two decides it.
        const int gubre = goods(3, "Gübre", "8690003", "KG", "GÜBRE", "50 KG", "", "", QVariant(), QVariant(),
                                QVariant(), 1);
        purchase(500, 1001, {2026, 3, 2}, firma);
        purchaseLine(500, firma, a, {2026, 3, 2}, 10, "S-1", {2025, 11, 1});
        // The quantity checks the decimal comma, "2,5". The date is day zero and comes out as
        // 30.12.99, the same text a missing date gives.
        purchaseLine(500, firma, b, {2026, 3, 2}, 2.5, "S-2", {1899, 12, 30});
        purchaseLine(500, firma, gubre, {2026, 3, 2}, 40, "G", {2025, 1, 1});   // not plant protection
        // Dated one day after the end of March, so an upper limit reaching a day too far would
        // bring in a third purchase line.
        purchase(502, 1002, {2026, 4, 1}, firma);                                // after the period
        purchaseLine(502, firma, a, {2026, 4, 1}, 5, "S-9", {2025, 11, 1});

        // The tab inside the address would split the field in two if it were written as it is;
        // kGolden has a blank in its place and no blanks at the ends.
        const int ali = customer(31, "Ali", "Yılmaz", " Köy\tYolu 3 ", "0555");
        // ILCETARIM is 1 here and null for Ali, and both are listed; the 0 of the next customer
        // keeps him out. The null telephone and the empty address become empty fields.
        const int veli = customer(32, "Veli", "Kara", "", QVariant(), 1);
        const int disi = customer(33, "Dışarıda", "Kalan", "", QVariant(), 0);   // marked out of the list
        // Land kind 4 is written as code 3, and the area 0.123456 is rounded to 0,1235.
        slip(500, ali, {2026, 3, 5}, "DOMATES", 4, 0.123456);
        saleLine(500, ali, a, {2026, 3, 5}, 0.123456, "Kırmızı örümcek", "S-1", QVariant());
        saleLine(500, ali, a, {2026, 3, 5}, 3, "Devir", "S-1", QVariant(), 1);    // carried over
        // The blank after the crop is treated in two ways: the "02" line has "BİBER" trimmed, the
        // "03" line keeps "BİBER " as stored. kGolden holds both, so trimming them alike would
        // fail the comparison.
        slip(501, veli, {2026, 3, 6}, "BİBER ", QVariant(), 3.0);
        saleLine(501, veli, b, {2026, 3, 6}, 10, "Mildiyö", "S-2", QDate(2025, 12, 1));
        slip(503, disi, {2026, 3, 6}, "BİBER", 1, 1.0);
        saleLine(503, disi, a, {2026, 3, 6}, 1, "Yaprak biti", "S-1", QVariant());
    }

    std::vector<IlceSatiri> rows(const QString& ilk, const QString& son)
    {
        // The two dates go in as plain text, which lets the tests try several spellings and also
        // texts that are no date.
        return readIlceRows(dm->ReadTransaction(), ilk, son);
    }

    // Types a date into a date box as a user does.
};

TEST(DistrictFormat, NumbersDatesLandCodesAndCuts)
{
    struct NumberCase {
        double value;
        const char* text;
    };
    // At most four decimals, rounded, with trailing zeros and a bare comma dropped: 0.123456 gives
    // "0,1235", while 0.00004 rounds to nothing and gives "0". Thousands are not grouped.
    for (const NumberCase& c : std::vector<NumberCase>{{2.5, "2,5"}, {10, "10"}, {0.123456, "0,1235"},
                                                        {12.5, "12,5"}, {3.0, "3"}, {0, "0"}, {0.00004, "0"},
                                                        {1234567.25, "1234567,25"},
                                                        {-1.5, "-1,5"}})
        EXPECT_EQ(districtNumber(c.value), QString::fromLatin1(c.text)) << c.value;

    EXPECT_EQ(districtDate({2026, 3, 5}), "05.03.26");
    EXPECT_EQ(districtDate(QDate()), "30.12.99");
    // Day zero and a null date share one text, so a reader of the file cannot tell them apart.
    EXPECT_EQ(districtDate({1899, 12, 30}), "30.12.99");

    // The codes are not the stored values shifted by one rule: 0, 1 and 2 become 2, 0 and 1, while
    // 3 and 4 both become 3. An unknown, empty or blank value gives an empty field.
    const std::vector<std::pair<QString, QString>> land = {
        {"0", "2"}, {"1", "0"}, {"2", "1"}, {"3", "3"}, {"4", "3"}, {"5", ""}, {"", ""}, {" ", ""}};
    for (const auto& [durum, code] : land)
        EXPECT_EQ(districtLandCode(durum), code) << durum.toStdString();

    EXPECT_EQ(districtCut(QStringLiteral("12345678901234567890")), "12345678901234567890");
    // 21 characters are one too many and lose the last; the 20 above are the longest text kept
    // whole.
    EXPECT_EQ(districtCut(QStringLiteral("123456789012345678901")), "12345678901234567890");
    EXPECT_EQ(districtCut(QString()), "");
    EXPECT_EQ(districtTrim(QStringLiteral(" \t a b \r\n")), "a b");
}

TEST(DistrictFormat, DocumentsStartWhereKindOrNumberChanges)
{
    // A purchase and a sale numbered alike, a document whose lines return
    // after another one: each start gets its "02" line.
    auto row = [](const char* kind, int no) {
        // Kind and number are enough here, because a new "02" line depends on these two; the other
        // fields keep their defaults.
        IlceSatiri r;
        r.ISLEM_KODU = QString::fromLatin1(kind);
        r.RECORD_NO = no;
        r.BELGE_NO = QString::number(no);
        return r;
    };
    // Six rows make four documents: 0/5 with three lines, then 1/5, 1/6 and 1/5 again with one
    // each. With the "01" line that is 1 + 4 + 6 = 11 lines. A writer that remembered documents
    // already seen would miss the last "02".
    const QByteArray file =
        districtFileBytes(std::nullopt, {row("0", 5), row("0", 5), row("0", 5), row("1", 5), row("1", 6), row("1", 5)});
    const QList<QByteArray> lines = file.split('\n');
    QList<QByteArray> kinds;
    // Splitting at the line feed leaves an empty piece after the last line, which is no line of
    // the file.
    for (const QByteArray& l : lines)
        if (!l.isEmpty())
            kinds << l.left(2);
    EXPECT_EQ(kinds, (QList<QByteArray>{"01", "02", "03", "03", "03", "02", "03", "02", "03", "02", "03"}));
    // No dealer row: empty fields and day zero; every line ends in CR LF.
    EXPECT_TRUE(file.startsWith("01\t\t\t\t30.12.99\t\t\t\r\n"));
    EXPECT_EQ(file.count("\r\n"), 11);
    // The same count as for CR LF proves that no line feed stands alone.
    EXPECT_EQ(file.count('\n'), 11);
    // Field counts: 8, 13 and 15.
    EXPECT_EQ(lines[0].count('\t') + 1, 8);
    EXPECT_EQ(lines[1].count('\t') + 1, 13);
    EXPECT_EQ(lines[2].count('\t') + 1, 15);
}

TEST_F(DistrictFileTest, ProcedureReadsBothDateTextsAndLeavesOutWhatIsNoPart)
{
    districtBooks();
    // Both text forms, two-digit years included.
    for (const auto& [ilk, son] : std::vector<std::pair<QString, QString>>{
             {"01.03.26", "31.03.26"}, {"01.03.2026", "31.03.2026"}, {"01032026", "31032026"}, {"010326", "310326"}}) {
        const std::vector<IlceSatiri> r = rows(ilk, son);
        // Two purchase lines and two sale lines. The fertiliser, the April invoice, the carried
        // over line and the customer marked out would each raise the count.
        ASSERT_EQ(r.size(), 4u) << ilk.toStdString();
        EXPECT_EQ(r[0].ISLEM_KODU, "0");
        EXPECT_EQ(r[0].RECORD_NO, 500);
        EXPECT_EQ(r[2].ISLEM_KODU, "1");
        // Purchase and sale both have record number 500, so only ISLEM_KODU tells r[0] from r[2].
        EXPECT_EQ(r[2].RECORD_NO, 500);
        EXPECT_EQ(r[3].RECORD_NO, 501);
    }
    // The stored texts of old: nothing in 2005.
    EXPECT_TRUE(rows("01012005", "31122005").empty());
    // One day: the second slip only.
    const std::vector<IlceSatiri> day = rows("06.03.2026", "06.03.2026");
    // Using the same day for both ends shows that the two limits are inclusive.
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].ADI, "Veli Kara");
    // A text that is no date is the engine's error.
    EXPECT_THROW(rows("31.02.2026", "01.03.2026"), platform::db::DbError);
    EXPECT_THROW(rows("ab.03.2026", "01.03.2026"), platform::db::DbError);
}

TEST_F(DistrictFileTest, WindowListsAndWritesTheGoldenFile)
{
    districtBooks();
    auto* w = static_cast<TForm_ILCETARIMGONDER*>(makeIlceTarimGonder({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Satış Kayıtları Hazırlama İşlemi");
    EXPECT_TRUE(answerOk.messages().empty());   // a dealer is defined: no question
    EXPECT_EQ(w->DBEdit_BAYI_ADI->text().trimmed(), "YEŞİL TARIM");
    EXPECT_EQ(w->DBEdit_ILCE_IL->text(), "Menemen / İzmir");
    EXPECT_EQ(w->DateEdit1->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(w->DateEdit2->date(), QDate::currentDate());
    EXPECT_EQ(w->grid(0).model->rowCount(), 0);   // nothing before "Listele"

    // The digits are typed without separators, day first: 01032026 is 1 March 2026.
    typeDate(w->DateEdit1, "01032026");
    typeDate(w->DateEdit2, "31032026");
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    w->grid(0).model->fetchAll();
    w->grid(1).model->fetchAll();
    ASSERT_EQ(w->grid(0).model->rowCount(), 2);
    ASSERT_EQ(w->grid(1).model->rowCount(), 2);
    EXPECT_EQ(w->grid(1).model->value(0, "ADI"), "Ali Yılmaz");
    EXPECT_EQ(w->grid(1).model->value(1, "ADI"), "Veli Kara");
    // The party bands: on the purchases the one supplier's lines are both
    // green, which leaves the band on; the sales go on from there, so the
    // first grower turns it off (white) and the next on (yellow).
    const QModelIndex first = w->grid(1).model->index(0, 0);
    const QModelIndex second = w->grid(1).model->index(1, 0);
    EXPECT_EQ(w->grid(1).model->data(first, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(w->grid(1).model->data(second, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(w->grid(0).model->data(w->grid(0).model->index(0, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(0, 128, 0));
    EXPECT_EQ(w->grid(0).model->data(w->grid(0).model->index(1, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(0, 128, 0));

    // The file covers the dates on screen when it is pressed: January has
    // nothing, whatever "Listele" showed.
    typeDate(w->DateEdit1, "01012026");
    typeDate(w->DateEdit2, "31012026");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    // The message appears instead of the save dialog. It is the first one since the window opened,
    // and the count is compared again after the successful save.
    ASSERT_EQ(testsupport::texts(answerOk).size(), 1);
    EXPECT_EQ(testsupport::texts(answerOk)[0],
              "İlgili döneme ait Kayıtlara rastlanmadı\n\rTarih kıstasını vermediniz yada \n\rListele butonunu "
              "Kullanmadınız.");
    EXPECT_EQ(w->grid(1).model->rowCount(), 2);   // the list stays as listed

    // March again; an old file of that name is replaced without a question.
    typeDate(w->DateEdit1, "01032026");
    typeDate(w->DateEdit2, "31032026");
    const QString path = working.path() + QStringLiteral("/ILCE_MART.TXT");
    {
        // 5000 bytes are far more than the golden file has, so a file that was overwritten without
        // being emptied would keep a tail of x and fail. The inner block closes it before the
        // window writes to the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    testsupport::ModalWatchdog watchdog;
    QString dialogTitle;
    QString suggested;
    // Has to be set before the click on Button1, because that click does not return until the
    // dialog is closed. An ASSERT inside leaves only this function, not the test.
    testsupport::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        dialogTitle = dialog->windowTitle();
        // This is the object name inside Qt's own file dialog; a native dialog of the system would
        // have no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        suggested = name->text();
        // The dialog opens in the working folder: the name typed, Enter.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("ILCE_MART.TXT"));
        // An open completion popup would take the Enter meant for the dialog, so it is closed
        // first.
        if (name->completer() && name->completer()->popup()->isVisible())
            QTest::keyClick(name->completer()->popup(), Qt::Key_Escape);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    // Checked after the click and outside the handler: had no dialog come up, both strings would
    // still be empty and fail here.
    EXPECT_EQ(dialogTitle, "İLÇE TARIM LİSTESİ");
    EXPECT_EQ(suggested, "ZELP_ILCESI.TXT");
    EXPECT_EQ(testsupport::texts(answerOk).size(), 1);   // no message follows

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes, kGolden) << bytes.toStdString();
}

TEST_F(DistrictFileTest, NoDealerAsksAndTheFileStillHasItsFirstLine)
{
    // Set up before show(), since the question about the missing dealer is already counted right
    // after it. With No as the answer the window must stay open with an empty dealer name.
    platform::ui::MessageResponder answerNo(platform::ui::MsgButton::No);
    auto* w = static_cast<TForm_ILCETARIMGONDER*>(makeIlceTarimGonder({}));
    w->show();
    ASSERT_EQ(testsupport::texts(answerNo).size(), 1);
    EXPECT_EQ(testsupport::texts(answerNo)[0], "Bayi Tanımı yapılmamış\n\r Tanımlamak istermisiniz?");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->DBEdit_BAYI_ADI->text(), "");
}
