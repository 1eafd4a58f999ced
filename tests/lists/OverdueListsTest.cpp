// The agent's sub-account list, the agent collection lists and the overdue
// and term-sale lists on a small book with hand-worked figures.
//
// Agents K1 (Ali Hal, hal no 7) and K2 (Veli Pazar).  Goods "GÜBRE ÇİNKO".
// Ahmet Yılmaz (no 11):
//   A1 (K1, "Ortak A1"): 300 due 10 days ago (slip 5), 140 collected on it:
//     100 through the agent, 40 at the desk as a note with K1's number;
//     a returned line (0 after the return) due yesterday.  Overdue 160.
//   A2 (K2, "Ortak A2"): 80 without due date, 50 due on the zero date;
//     nothing collected, nothing overdue.
//   Sales 430, collections 140, balance 290, overdue 160.
// Bekir Şahin (no 12): B1 (no agent) 500 due 3 days ago, paid: not overdue.
// Çağrı Öztürk (no 13): C1 and C3 (no agent, both "Ortak Ç") 1000 and 500
//   due 2 days ago (slips 7 and 8): overdue 1500.
// K1's own collections: 100 cash with 10 discount, 50 cheque.
#include "Books.h"
#include "DataModuleFixture.h"

#include "ListTesting.h"
#include "lists/ListsWindows.h"
#include "lists/Unit_EkHesap_Kmsync_Listesi.h"
#include "lists/Unit_Genel_Gecikenler.h"
#include "lists/Unit_Komisyoncu_Gecikenler.h"
#include "lists/Unit_Komisyoncu_Tahsilatlar_Listesi.h"
#include "lists/Unit_VadeliSatislarListesi.h"
#include "data/TotalsFold.h"
#include "lists/engine/OverdueListReads.h"
#include "platform/report/Painter.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/SpreadsheetExport.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"
#include "ModalSteps.h"
#include <QPointer>
#include <QWindow>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <set>

using namespace lists;

class OverdueListsTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        const QDate today = QDate::currentDate();
        mal = books::goods(db, {{"RECORD_ID", 1}, {"ID", "M1"}, {"ADI", "GÜBRE ÇİNKO"}, {"GRUP1", "GÜBRE"},
                                {"GRUP2", "SERA"}, {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 2.0}, {"SATISFIYATI3", 3.0},
                                {"SATISFIYATI4", 4.0}});
        k1 = agent(1, "Ali", "Hal");
        k2 = agent(2, "Veli", "Pazar");
        a = customer(11, "Ahmet", "Yılmaz");
        b = customer(12, "Bekir", "Şahin");
        c = customer(13, "Çağrı", "Öztürk");
        a1 = subAccount(a, k1, "Ortak A1");
        a2 = subAccount(a, k2, "Ortak A2");
        b1 = subAccount(b, 0, "Ortak B1");
        c1 = subAccount(c, 0, "Ortak Ç");
        c3 = subAccount(c, 0, "Ortak Ç");
        line(a, a1, k1, 5, 300, today.addDays(-10), 140);
        line(a, a1, k1, 6, 0, today.addDays(-1), 0);   // returned in full
        collection(a, a1, 0, 5, 4, 100);                // through the agent
        collection(a, a1, k1, 3, 3, 40);                // at the desk, a note, with the agent's number
        line(a, a2, k2, 9, 80, {}, 0);
        line(a, a2, k2, 9, 50, QDate(1899, 12, 30), 0);
        line(b, b1, 0, 4, 500, today.addDays(-3), 500);
        collection(b, b1, 0, 3, 1, 500);
        line(c, c1, 0, 7, 1000, today.addDays(-2), 0);
        line(c, c3, 0, 8, 500, today.addDays(-2), 0);
        agentCollection(k1, 1, 100, 10);
        agentCollection(k1, 2, 50, 0);
        db.exec(QStringLiteral("UPDATE ZELPAPPOPTIONS SET FIRMAADI = 'YEŞİL TARIM'"));
        dm->ProgramOptions.EKHESAPGRUP1TITLE = QStringLiteral("Ürün");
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
                                 {"SEHIR", "ANTALYA"}, {"TELEFON", "0242-9"}, {"CEPTLFN", "0532-9"}});
    }
    int customer(int no, const QString& adi, const QString& soyadi)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QString::number(no)}, {"ADI", adi}, {"SOYADI", soyadi},
                                    {"GRUP1", "KOY"}, {"TELEFON", "0242-" + QString::number(no)}});
    }
    int subAccount(int musteri, int komisyoncu, const QString& ortak)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"KOMISYONCURECORDNO", komisyoncu},
                                      {"ORTAK", ortak}, {"GRUP2", "YAZ"}, {"GRUP3", "OVA"}});
    }
    void line(int musteri, int ekhesap, int komisyoncu, int fis, double toplam, const QVariant& vade,
              double tahsilat)
    {
        books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                             {"KOMISYONCURECORDNO", komisyoncu}, {"MALRECORDNO", mal},
                             {"ISLEMTARIHI", QDate::currentDate().addDays(-30)}, {"FIYAT", toplam}, {"TOPLAM", toplam},
                             {"ESKIFIYAT", toplam}, {"ILKSATISFIYATI", toplam}, {"IADEMIKTARI", toplam == 0 ? 1 : 0},
                             {"TAHSILATTOPLAMI", tahsilat}, {"VADETARIHI", vade}});
    }
    void collection(int musteri, int ekhesap, int komisyoncu, int code, int tur, double meblag)
    {
        const QDate today = QDate::currentDate();
        books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                               {"KOMISYONCURECORDNO", komisyoncu}, {"FISTARIHI", today}, {"INSERTDATE", today},
                               {"MEBLAG", meblag}, {"TAHSILATTURU", tur}, {"DAGITILANMEBLAG", 0.0}});
    }
    void agentCollection(int komisyoncu, int tur, double meblag, double iskonto)
    {
        const QDate today = QDate::currentDate();
        books::agentCollection(db, {{"KOMISYONCURECORDNO", komisyoncu}, {"FISTARIHI", today}, {"INSERTDATE", today},
                                    {"MEBLAG", meblag}, {"ISKONTO", iskonto}, {"TAHSILATTURU", tur},
                                    {"DAGITILANMEBLAG", 0.0}, {"BORCLU", "ALİ HAL"}});
    }

    // More customers than a page: each with a paid sub-account before its
    // overdue one, with one to six overdue lines, some part paid, and a line
    // due later; and an overdue customer of another branch.
    void addCustomersBeyondAPage()
    {
        const QDate today = QDate::currentDate();
        for (int i = 0; i < 6; ++i) {
            const int m = customer(20 + i, QStringLiteral("Çiftçi"), QString::number(i));
            const int paid = subAccount(m, 0, QStringLiteral("Ödenmiş"));
            line(m, paid, 0, 100 + i, 70, today.addDays(-5), 70);
            const int e = subAccount(m, i % 2 ? k1 : 0, QStringLiteral("Ortak %1").arg(i));
            for (int k = 0; k <= i; ++k)
                line(m, e, 0, 200 + 10 * i + k, 10 + k, today.addDays(-k - 1), k % 2 ? 5 : 0);
            line(m, e, 0, 300 + i, 40, today.addDays(3), 0);
        }
        const int other = customer(40, QStringLiteral("Başka"), QStringLiteral("Şube"));
        db.exec(QStringLiteral("UPDATE MUSTERI SET SUBE = 'DİĞER' WHERE RECORD_NO = %1").arg(other));
        line(other, subAccount(other, 0, "Ortak D"), 0, 400, 90, today.addDays(-4), 0);
    }

    static void expectIn(const QString& text, std::initializer_list<const char*> parts)
    {
        for (const char* part : parts)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }

    static QString amount(double v) { return platform::text::Format(QStringLiteral("%15.0n"), {v}); }

    int mal = 0, k1 = 0, k2 = 0, a = 0, b = 0, c = 0, a1 = 0, a2 = 0, b1 = 0, c1 = 0, c3 = 0;
};

// The three depths of the general report: who is in it, the figures, the
// line types and record numbers, and columns that count characters.
TEST_F(OverdueListsTest, GeneralReportDepthsFiguresAndColumns)
{
    const auto reader = dm->ReadTransaction();
    const GeneralOverdueReport byCustomer = readGeneralOverdueReport(reader, "MERKEZ", OverdueDepth::Customers);
    ASSERT_EQ(byCustomer.lines.size(), 3u);   // the heading, Ahmet, Çağrı; Bekir owes nothing overdue
    EXPECT_EQ(byCustomer.lines[0].type, kCustomerHeading);
    EXPECT_EQ(byCustomer.lines[1].recordNo, a);
    const QString cagri = byCustomer.lines[2].text;
    EXPECT_EQ(cagri, QStringLiteral("    13 ") + QString::fromUtf8("Çağrı Öztürk") + QString(18, u' ')
                         + QStringLiteral(" 0242-13") + QString(9, u' ') + QStringLiteral("   2 ") + amount(1500)
                         + u' ' + amount(0) + u' ' + amount(1500) + u' ' + amount(1500));
    // Turkish letters are one character each: both customer lines are as
    // wide and their amounts stand in the same columns.
    EXPECT_EQ(byCustomer.lines[1].text.size(), cagri.size());
    EXPECT_EQ(byCustomer.lines[1].text.mid(54), QStringLiteral("   2 ") + amount(430) + u' ' + amount(140) + u' '
                                                    + amount(290) + u' ' + amount(160));
    EXPECT_DOUBLE_EQ(byCustomer.satis, 1930);
    EXPECT_DOUBLE_EQ(byCustomer.tahsilat, 140);
    EXPECT_DOUBLE_EQ(byCustomer.bakiye, 1790);
    EXPECT_DOUBLE_EQ(byCustomer.geciken, 1660);

    const GeneralOverdueReport bySubAccount = readGeneralOverdueReport(reader, "MERKEZ", OverdueDepth::SubAccounts);
    std::vector<int> subAccountLines;
    for (const OverdueReportLine& l : bySubAccount.lines)
        if (l.type == kSubAccountLine)
            subAccountLines.push_back(*l.recordNo);
    EXPECT_EQ(subAccountLines, (std::vector<int>{a1, c1, c3}));   // A2 is not overdue
    EXPECT_EQ(bySubAccount.lines[1].type, std::nullopt);          // the empty line after the customer
    EXPECT_EQ(bySubAccount.lines[3].text, QString(12, u' ') + QStringLiteral("Ortak A1") + QString(22, u' ') + u' '
                                              + amount(300) + u' ' + amount(140) + u' ' + amount(160)
                                              + u' ' + amount(160));

    // A six-digit slip number keeps the columns where the others have them.
    line(c, c3, 0, 123456, 25, QDate::currentDate().addDays(-10), 0);
    const GeneralOverdueReport bySale = readGeneralOverdueReport(reader, "MERKEZ", OverdueDepth::SaleLines);
    std::vector<int> saleLines;
    double overdueOfLines = 0;
    for (const OverdueReportLine& l : bySale.lines) {
        EXPECT_LE(l.text.size(), kOverdueLineWidth);
        if (l.type == kSeparator) {
            EXPECT_EQ(l.text, QString(kOverdueLineWidth, u'='));
        }
        if (l.type == kSaleLine) {
            saleLines.push_back(l.text.left(6).trimmed().toInt());
            overdueOfLines += l.text.right(15).trimmed().remove(u'.').toDouble();
            EXPECT_EQ(l.text.size(), kOverdueLineWidth) << l.text.toStdString();
            EXPECT_TRUE(QDate::fromString(l.text.mid(7, 10), QStringLiteral("dd-MM-yyyy")).isValid()) << l.text.toStdString();
        }
    }
    // Only the open lines with a real due date before today: neither the
    // line without a due date, nor the zero date, nor the returned one.
    std::sort(saleLines.begin(), saleLines.end());
    EXPECT_EQ(saleLines, (std::vector<int>{5, 7, 8, 123456}));
    EXPECT_DOUBLE_EQ(overdueOfLines, bySale.geciken);   // the lines add up to the customers' overdue amounts
    const QString firstSale = [&] {
        for (const OverdueReportLine& l : bySale.lines)
            if (l.type == kSaleLine)
                return l.text;
        return QString();
    }();
    const QString due = platform::text::FormatDateTime("dd-mm-yyyy", QDate::currentDate().addDays(-10));
    EXPECT_EQ(firstSale.mid(7, 21).right(10), due);
    EXPECT_EQ(firstSale.mid(29, 20), QString::fromUtf8("GÜBRE ÇİNKO") + QString(9, u' '));
}

// The window at its three depths, a drill-down by line type and the print.
TEST_F(OverdueListsTest, GeneralOverdueWindowAndPrint)
{
    auto* w = static_cast<TForm_Genel_Gecikenler*>(makeGenelGecikenler({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Genel Gecikenler Listesi");
    EXPECT_EQ(w->grid().model->rowCount(), 3);
    EXPECT_EQ(w->Edit_Geciken->text(), "1.660");
    EXPECT_EQ(w->Edit_Satis->text(), "1.930");
    QTest::mouseClick(w->Detay->button(2), Qt::LeftButton);
    EXPECT_EQ(w->depth(), OverdueDepth::SaleLines);
    w->grid().model->fetchAll();
    EXPECT_EQ(w->grid().model->rowCount(),
              int(readGeneralOverdueReport(dm->ReadTransaction(), "MERKEZ", OverdueDepth::SaleLines).lines.size()));
    EXPECT_EQ(w->Edit_Geciken->text(), "1.660");
    EXPECT_EQ(w->grid().model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    const QString text = listtesting::printedText(w, working.path());
    expectIn(text, {"GENEL GECİKENLER LİSTESİ", "YEŞİL TARIM", "MÜŞTERİ TOPLAMLARI", "Çağrı Öztürk", "GÜBRE ÇİNKO",
                    "Gecikenler : 1.660"});
    w->close();
}

// The report as the customer and sub-account lists and the overdue lines
// procedure give it, held whole: what the paged report must show line for
// line.
GeneralOverdueReport reportFromLists(platform::db::ReadHandle reader, const QString& sube, OverdueDepth depth)
{
    using platform::db::Query;
    std::vector<OverdueCustomer> customers;
    Query c(reader, "Select * From MUSTERILISTE(NULL, NULL, NULL, :SUBE) Where NO_ > 0 And TOPGECIKEN > 0 Order By NO_");
    c.bind("SUBE", sube);
    for (c.exec(); !c.eof(); c.next())
        customers.push_back({int(c.asInt("RECNO_")), int(c.asInt("NO_")), c.asString("ADI_"), c.asString("TELEFON_"),
                             int(c.asInt("EKHESAPSAYISI")), c.asDouble("TOPSATIS"), c.asDouble("TOPTAHSILAT"),
                             c.asDouble("TOPBAKIYE"), c.asDouble("TOPGECIKEN")});
    std::vector<OverdueSubAccount> subAccounts;
    Query e(reader, "Select * From EKHESAPLISTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL, :SUBE)"
                    " Where GECIKEN > 0 Order By EH_KAYIT_NO");
    e.bind("SUBE", sube);
    for (e.exec(); !e.eof(); e.next())
        subAccounts.push_back({int(e.asInt("EH_KAYIT_NO")), int(e.asInt("MS_KAYIT_NO")), e.asString("EH_ORTAK"),
                               e.asString("KMS_ADI"), e.asString("EH_GRUP1"), e.asString("EH_GRUP2"),
                               e.asString("EH_GRUP3"), e.asDouble("SATIS"), e.asDouble("T_TAHSILAT"),
                               e.asDouble("BAKIYE"), e.asDouble("GECIKEN")});
    std::vector<OverdueSaleLine> saleLines;
    Query l(reader, "Select * From GENEL_GECIKEN_SATIRLAR(:SUBE)");
    l.bind("SUBE", sube);
    for (l.exec(); !l.eof(); l.next())
        saleLines.push_back({int(l.asInt("EKHESAPRECORDNO")), int(l.asInt("SATISFISRECORDNO")), l.asDate("ISLEMTARIHI"),
                             l.asDate("VADETARIHI"), l.asString("MAL_ADI"), l.asDouble("ADET"), l.asDouble("FIYAT"),
                             l.asDouble("VADEFARKITOPLAMI"), l.asDouble("TOPLAM"), l.asDouble("TAHSILATTOPLAMI"),
                             l.asDouble("KALAN")});
    return buildGeneralOverdueReport(depth, customers, subAccounts, saleLines);
}

// A text with the print time ("dd-mm-yyyy hh:nn") taken out.
QString withoutPrintTime(QString text)
{
    static const QRegularExpression time(QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d"));
    return text.replace(time, QStringLiteral("<saat>"));
}

QStringList linesOf(const std::vector<OverdueReportLine>& lines)
{
    QStringList out;
    for (const OverdueReportLine& l : lines)
        out << QStringLiteral("%1|%2|%3").arg(l.text, l.type ? QString::number(*l.type) : "-",
                                               l.recordNo ? QString::number(*l.recordNo) : "-");
    return out;
}

// Read page by page, at every depth and for pages of several sizes, the
// report gives the lines and totals the customer and sub-account lists and
// the overdue lines procedure give; its sale lines read through the index
// alone, or sorted from the start or after the first of them (a report
// read to its end).  A deleted sub-account's overdue line is in neither.
TEST_F(OverdueListsTest, PagedReportGivesTheListsLinesAcrossPages)
{
    addCustomersBeyondAPage();
    const int deleted = subAccount(c, 0, "Silinen Ortak");
    line(c, deleted, 0, 600, 45, QDate::currentDate().addDays(-5), 0);
    db.exec(QStringLiteral("UPDATE EKHESAP SET RECORD_CODE = 0 WHERE RECORD_NO = %1").arg(deleted));
    const auto reader = dm->ReadTransaction();
    for (const OverdueDepth depth : {OverdueDepth::Customers, OverdueDepth::SubAccounts, OverdueDepth::SaleLines}) {
        SCOPED_TRACE(int(depth));
        const GeneralOverdueReport whole = reportFromLists(reader, "MERKEZ", depth);
        ASSERT_GT(whole.lines.size(), 8u);
        const OverdueTotals totals = readGeneralOverdueTotals(reader, "MERKEZ");
        EXPECT_DOUBLE_EQ(totals.satis, whole.satis);
        EXPECT_DOUBLE_EQ(totals.tahsilat, whole.tahsilat);
        EXPECT_DOUBLE_EQ(totals.bakiye, whole.bakiye);
        EXPECT_DOUBLE_EQ(totals.geciken, whole.geciken);
        for (const int size : {1, 2, 5, 1000}) {
            for (const std::optional<int> sortedAfter : {std::optional<int>(), std::optional<int>(0),
                                                         std::optional<int>(1), std::optional<int>(9)}) {
                SCOPED_TRACE(QStringLiteral("page %1, sorted after %2")
                                 .arg(size)
                                 .arg(sortedAfter ? QString::number(*sortedAfter) : QStringLiteral("none"))
                                 .toStdString());
                GeneralOverduePages pages(reader, "MERKEZ", depth, sortedAfter);
                std::vector<OverdueReportLine> lines;
                int shortPages = 0;
                while (!pages.atEnd()) {
                    std::vector<OverdueReportLine> page = pages.next(size);
                    EXPECT_LE(int(page.size()), size);
                    shortPages += int(page.size()) < size;
                    lines.insert(lines.end(), page.begin(), page.end());
                }
                EXPECT_LE(shortPages, 1);   // only the last page is short
                EXPECT_EQ(linesOf(lines), linesOf(whole.lines));
                EXPECT_DOUBLE_EQ(pages.totals().geciken, whole.geciken);
            }
        }
    }
    EXPECT_FALSE(linesOf(readGeneralOverdueReport(reader, "MERKEZ", OverdueDepth::SaleLines).lines)
                     .join(u'\n').contains(QStringLiteral("Başka")));
}

// A report read to its end sorts its lines within a memory budget: a
// budget of a line or two puts the lines away in many sorted runs of a
// temporary file, whose merge gives the lines and the report of the sort
// held in memory; no file is left once the read ends, at its end or
// after its first page.
TEST_F(OverdueListsTest, LinesSortedBeyondTheirBudgetMergeToTheSameReport)
{
    addCustomersBeyondAPage();
    const QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const auto filesLeft = [&] { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden); };
    const auto reader = dm->ReadTransaction();
    const auto keys = [](SortedOverdueLines& lines) {
        std::vector<std::tuple<int, int, int, int, double>> out;
        for (; !lines.atEnd(); lines.next()) {
            const SortedOverdueLines::Record& r = lines.current();
            out.emplace_back(r.no, r.ekHesapRecordNo, r.satirNo, r.satisFisRecordNo, lines.saleLine(r).kalan);
        }
        return out;
    };
    SortedOverdueLines held(reader, "MERKEZ", 0);
    EXPECT_EQ(held.runs(), 0);
    const auto inMemory = keys(held);
    ASSERT_GT(inMemory.size(), 20u);
    const GeneralOverdueReport whole = reportFromLists(reader, "MERKEZ", OverdueDepth::SaleLines);
    for (const qsizetype budget : {qsizetype(1), qsizetype(2 * sizeof(SortedOverdueLines::Record)),
                                   qsizetype(5 * sizeof(SortedOverdueLines::Record))}) {
        SCOPED_TRACE(budget);
        {
            SortedOverdueLines merged(reader, "MERKEZ", 0, budget);
            EXPECT_GE(merged.runs(), int(inMemory.size()) / 5);
            EXPECT_EQ(keys(merged), inMemory);
        }
        EXPECT_TRUE(filesLeft().isEmpty());
        for (const int sortedAfter : {0, 1, 9}) {
            GeneralOverduePages pages(reader, "MERKEZ", OverdueDepth::SaleLines, sortedAfter, budget);
            std::vector<OverdueReportLine> lines;
            while (!pages.atEnd()) {
                std::vector<OverdueReportLine> page = pages.next(7);
                lines.insert(lines.end(), page.begin(), page.end());
            }
            EXPECT_EQ(linesOf(lines), linesOf(whole.lines)) << sortedAfter;
        }
        {
            GeneralOverduePages pages(reader, "MERKEZ", OverdueDepth::SaleLines, 0, budget);
            EXPECT_EQ(pages.next(3).size(), 3u);
        }
        EXPECT_TRUE(filesLeft().isEmpty());
    }
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
}

// The report's four totals (one set-wise statement) are the sums of the
// figures of the customers the report lists, whatever the running totals'
// rows look like: rows of differences as the documents wrote them, then
// folded.  Besides the book's customers: interest in an overdue line, a
// customer of a branch of its own paid to within float dust (balance 0,
// still overdue), a deleted
// customer and one numbered below 1 (both overdue, both left out), and one
// whose running totals fold away (a sale and a credit of the same amount).
TEST_F(OverdueListsTest, TotalsAreTheListedCustomersSums)
{
    addCustomersBeyondAPage();
    const QDate today = QDate::currentDate();
    // Before the others, so that customers with running totals follow it.
    const int alacakli = customer(53, QStringLiteral("Alacaklı"), QStringLiteral("Müşteri"));
    const int ae = subAccount(alacakli, 0, "Ortak L");
    line(alacakli, ae, 0, 504, 80, today.addDays(-4), 0);
    line(alacakli, ae, 0, 505, -80, today.addDays(4), 0);
    const int faizli = customer(50, QStringLiteral("Faizli"), QStringLiteral("Müşteri"));
    books::saleLine(db, {{"SATISFISRECORDNO", 500}, {"MUSTERIRECORDNO", faizli},
                         {"EKHESAPRECORDNO", subAccount(faizli, 0, "Ortak F")}, {"MALRECORDNO", mal},
                         {"ISLEMTARIHI", today.addDays(-60)}, {"FIYAT", 100.0}, {"VADEFARKITOPLAMI", 12.5},
                         {"TOPLAM", 112.5}, {"TAHSILATTOPLAMI", 20.0}, {"VADETARIHI", today.addDays(-7)}});
    const int kurus = customer(51, QStringLiteral("Kuruş"), QStringLiteral("Tozu"));
    const int k1e = subAccount(kurus, 0, "Ortak K");
    line(kurus, k1e, 0, 501, 0.3, today.addDays(-2), 0);
    collection(kurus, k1e, 0, 3, 1, 0.1);
    collection(kurus, k1e, 0, 3, 1, 0.2);
    // Alone in its branch, so that the dust would show in the sums.
    db.exec(QStringLiteral("UPDATE MUSTERI SET SUBE = 'TOZ' WHERE RECORD_NO = %1").arg(kurus));
    const int silinmis = customer(52, QStringLiteral("Silinmiş"), QStringLiteral("Müşteri"));
    line(silinmis, subAccount(silinmis, 0, "Ortak S"), 0, 502, 60, today.addDays(-3), 0);
    db.exec(QStringLiteral("UPDATE MUSTERI SET RECORD_CODE = 0 WHERE RECORD_NO = %1").arg(silinmis));
    const int numarasiz = customer(-3, QStringLiteral("Numarasız"), QStringLiteral("Müşteri"));
    line(numarasiz, subAccount(numarasiz, 0, "Ortak N"), 0, 503, 70, today.addDays(-3), 0);

    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded);
        if (folded) {
            ASSERT_TRUE(data::foldTotals(db.connection()).has_value());
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTOPLAM WHERE MUSTERIRECORDNO = %1")
                                    .arg(alacakli))
                          .toInt(),
                      0);
        }
        const auto reader = dm->ReadTransaction();
        for (const QString& sube : {QStringLiteral("MERKEZ"), QStringLiteral("DİĞER"), QStringLiteral("TOZ")}) {
            SCOPED_TRACE(sube.toStdString());
            const GeneralOverdueReport whole = reportFromLists(reader, sube, OverdueDepth::Customers);
            const OverdueTotals totals = readGeneralOverdueTotals(reader, sube);
            EXPECT_DOUBLE_EQ(totals.satis, whole.satis);
            EXPECT_DOUBLE_EQ(totals.tahsilat, whole.tahsilat);
            EXPECT_DOUBLE_EQ(totals.bakiye, whole.bakiye);
            EXPECT_DOUBLE_EQ(totals.geciken, whole.geciken);
            if (sube == QStringLiteral("MERKEZ")) {
                // The customers above are listed, but the deleted one and the one below 1.
                std::set<int> listed;
                for (const OverdueReportLine& l : whole.lines)
                    if (l.type == kCustomerLine)
                        listed.insert(*l.recordNo);
                EXPECT_TRUE(listed.count(faizli) && listed.count(alacakli));
                EXPECT_FALSE(listed.count(silinmis) || listed.count(numarasiz));
            }
        }
    }
}

// The window shows the first page at once and reads the rest as the user
// scrolls to the end, line for line the whole report; the totals are the
// whole report's from the start.
TEST_F(OverdueListsTest, GeneralOverdueWindowReadsPagesOnScrolling)
{
    addCustomersBeyondAPage();
    auto* w = static_cast<TForm_Genel_Gecikenler*>(makeGenelGecikenler({}));
    w->grid().model->setPageSize(30);
    w->resize(900, 400);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->Detay->button(2), Qt::LeftButton);
    QCoreApplication::processEvents();
    const GeneralOverdueReport whole = reportFromLists(dm->ReadTransaction(), "MERKEZ", OverdueDepth::SaleLines);
    platform::ui::QueryModel& model = *w->grid().model;
    const int first = model.rowCount();
    EXPECT_GE(first, 30);
    EXPECT_LT(first, 60);
    EXPECT_GT(int(whole.lines.size()), 60);
    EXPECT_TRUE(model.canFetchMore());
    EXPECT_EQ(w->Edit_Geciken->text(), platform::text::Format("%0.0n", {whole.geciken}));
    EXPECT_EQ(w->Edit_Satis->text(), platform::text::Format("%0.0n", {whole.satis}));

    w->grid().grid->setFocus();
    for (int i = 0; i < 50 && model.canFetchMore(); ++i) {
        QTest::keyClick(w->grid().grid, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(model.canFetchMore());
    std::vector<OverdueReportLine> shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant type = model.value(row, "TUR"), recordNo = model.value(row, "KAYIT_NO");
        shown.push_back({model.value(row, "SATIR").toString(),
                         type.isNull() ? std::nullopt : std::optional<int>(type.toInt()),
                         recordNo.isNull() ? std::nullopt : std::optional<int>(recordNo.toInt())});
    }
    EXPECT_EQ(linesOf(shown), linesOf(whole.lines));
    QTest::keyClick(w->grid().grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w->grid().grid->currentRow(), 0);
    EXPECT_EQ(model.value(0, "SATIR").toString(), whole.lines.front().text);
    w->close();
}

// What a printed page shows, item by item (text, box, font), the print
// time left out.
QStringList pageItems(const platform::report::RenderedPage& page)
{
    QStringList out;
    for (const platform::report::PageItem& i : page.items)
        out << QStringLiteral("%1|%2,%3,%4,%5|%6,%7,%8")
                   .arg(withoutPrintTime(i.text))
                   .arg(i.box.left())
                   .arg(i.box.top())
                   .arg(i.box.width())
                   .arg(i.box.height())
                   .arg(i.font.pointSize)
                   .arg(i.font.bold)
                   .arg(int(i.align));
    return out;
}

// The texts written inline in column A from row 5 on of a workbook's first
// sheet, by row (a row without one: empty), up to the last.
QStringList sheetColumnA(const QString& xlsx)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    unzip.waitForFinished();
    QXmlStreamReader x(unzip.readAllStandardOutput());
    QStringList out;
    int row = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"c") {
            const QString ref = x.attributes().value("r").toString();
            row = ref.startsWith('A') ? ref.mid(1).toInt() : 0;
        } else if (x.name() == u"t" && row >= 5) {
            while (out.size() < row - 4)
                out << QString();
            out[row - 5] = x.readElementText();
        }
    }
    return out;
}

// The workbook the list's "Excel" menu item writes (the path it would open).
QString exportedWorkbook(ListWindow& w)
{
    QString workbook;
    const auto opener = platform::ui::setWorkbookOpener([&](const QString& path) {
        workbook = path;
        return true;
    });
    w.Excel1->trigger();
    platform::ui::setWorkbookOpener(opener);
    return workbook;
}

// Printed, previewed and exported while the grid holds only its first page,
// the report at sale-line depth gives page for page what the form laid out
// over every line held gives (across page breaks, the totals at the end),
// and the sheet every line; the grid keeps the lines it had.
TEST_F(OverdueListsTest, GeneralOverdueWindowPrintsAndExportsWithoutHoldingItsLines)
{
    addCustomersBeyondAPage();
    auto* w = static_cast<TForm_Genel_Gecikenler*>(makeGenelGecikenler({}));
    w->grid().model->setPageSize(30);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->Detay->button(2), Qt::LeftButton);
    QCoreApplication::processEvents();
    platform::ui::QueryModel& model = *w->grid().model;
    const int onHand = model.rowCount();
    ASSERT_TRUE(model.canFetchMore());

    std::optional<platform::report::RenderedReport> previewed;
    ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { previewed = r; });
    QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
    ListWindow::setPreviewHandler(nullptr);
    const QString printed = listtesting::printedText(w, working.path());
    const QString workbook = exportedWorkbook(*w);
    EXPECT_EQ(model.rowCount(), onHand);
    EXPECT_TRUE(model.canFetchMore());

    // Every line held and the form laid out over them.
    const GeneralOverdueReport whole = reportFromLists(dm->ReadTransaction(), "MERKEZ", OverdueDepth::SaleLines);
    std::vector<QVariantList> rows;
    QStringList texts;
    for (const OverdueReportLine& l : whole.lines) {
        rows.push_back({l.text, l.type ? QVariant(*l.type) : QVariant(), l.recordNo ? QVariant(*l.recordNo) : QVariant()});
        texts << l.text;
    }
    platform::report::ListReport form = TForm_GenelGecikenlerQR(*w);
    form.dealerName = dm->DealerName();
    form.branch = dm->AppSettings.Sube;
    form.title = w->title();
    form.printedAt = QDateTime::currentDateTime();
    const platform::report::RenderedReport held =
        form.render(platform::report::VectorRowSource({"SATIR", "TUR", "KAYIT_NO"}, rows));
    ASSERT_GE(held.pages.size(), 3u);
    ASSERT_TRUE(previewed);
    ASSERT_EQ(previewed->pages.size(), held.pages.size());
    for (size_t p = 0; p < held.pages.size(); ++p)
        EXPECT_EQ(pageItems(previewed->pages[p]), pageItems(held.pages[p])) << p;
    EXPECT_TRUE(previewed->texts(int(held.pages.size()) - 1).contains("Toplamlar :"));

    const QString heldPdf = QDir(working.path()).filePath("held.pdf");
    ASSERT_TRUE(platform::report::writePdf(held, heldPdf));
    EXPECT_EQ(withoutPrintTime(printed), withoutPrintTime(pdfText(heldPdf)));
    EXPECT_TRUE(printed.contains(whole.lines.back().text.trimmed()));

    ASSERT_FALSE(workbook.isEmpty());
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();   // an empty line writes no cell
    EXPECT_EQ(sheetColumnA(workbook), texts);
    w->close();
}

// Read for print or export, the report reads its first lines customer by
// customer as the screen does and the rest in one sorted pass: past that
// switch, the sheet and the rows printed are the lines the window shows
// scrolled to its end.
TEST_F(OverdueListsTest, GeneralOverdueWindowExportsTheLinesItShowsPastItsFirstLines)
{
    const QDate today = QDate::currentDate();
    // Copies of a sub-account's one overdue line, each owing a little more.
    const auto lines = [&](int musteri, int count, int firstSlip) {
        const int e = subAccount(musteri, 0, QStringLiteral("Ortak %1").arg(firstSlip));
        line(musteri, e, 0, firstSlip, 10, today.addDays(-3), 0);
        db.exec(QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I < %1) DO BEGIN"
                    " INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                    " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM,"
                    " ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI,"
                    " TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, VADETARIHI)"
                    " SELECT RECORD_CODE, SATISFISRECORDNO + :I, MUSTERIRECORDNO, EKHESAPRECORDNO, KOMISYONCURECORDNO,"
                    " MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT + :I, TOPLAM + :I, ESKIFIYAT,"
                    " ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI,"
                    " SARZNUMARASI, ZARARLI, VADETARIHI - MOD(:I, 7) FROM SATISKALEM"
                    " WHERE EKHESAPRECORDNO = %2 AND SATISFISRECORDNO = %3;"
                    " I = I + 1; END END")
                    .arg(count)
                    .arg(e)
                    .arg(firstSlip));
    };
    const int many = customer(50, QStringLiteral("Çok"), QStringLiteral("Satır"));
    lines(many, kOverdueLinesByIndex / 2 + 10, 10000);
    lines(many, 12, 20000);
    lines(customer(51, QStringLiteral("Uzun"), QStringLiteral("Vade")), kOverdueLinesByIndex / 2, 30000);
    lines(customer(52, QStringLiteral("Sonra"), QStringLiteral("Bir")), 3, 40000);
    lines(customer(54, QStringLiteral("Son"), QStringLiteral("Müşteri")), 2, 60000);

    auto* w = static_cast<TForm_Genel_Gecikenler*>(makeGenelGecikenler({}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->Detay->button(2), Qt::LeftButton);
    QCoreApplication::processEvents();
    platform::ui::QueryModel& model = *w->grid().model;
    ASSERT_TRUE(model.canFetchMore());
    const QString workbook = exportedWorkbook(*w);
    const auto reportLine = [](const QVariant& text, const QVariant& type, const QVariant& recordNo) {
        return OverdueReportLine{text.toString(), type.isNull() ? std::nullopt : std::optional<int>(type.toInt()),
                                 recordNo.isNull() ? std::nullopt : std::optional<int>(recordNo.toInt())};
    };
    std::vector<OverdueReportLine> printed;
    model.eachRow([&](const std::vector<QVariant>& row) { printed.push_back(reportLine(row[0], row[1], row[2])); });

    w->grid().grid->setFocus();
    QTest::keyClick(w->grid().grid, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_FALSE(model.canFetchMore());
    std::vector<OverdueReportLine> shown;
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown.push_back(reportLine(model.value(row, "SATIR"), model.value(row, "TUR"), model.value(row, "KAYIT_NO")));
        texts << shown.back().text;
    }
    EXPECT_GT(shown.size(), size_t(kOverdueLinesByIndex + 20));
    EXPECT_EQ(linesOf(printed), linesOf(shown));
    EXPECT_EQ(linesOf(shown), linesOf(reportFromLists(dm->ReadTransaction(), "MERKEZ", OverdueDepth::SaleLines).lines));
    for (const char* who : {"Müşteri No:     51 ", "Müşteri No:     52 ", "Müşteri No:     54 "})
        EXPECT_EQ(texts.filter(QString::fromUtf8(who)).size(), 1) << who;
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    ASSERT_FALSE(workbook.isEmpty());
    EXPECT_EQ(sheetColumnA(workbook), texts);
    w->close();
}

// The agent's sub-accounts, chosen with the keyboard and the mouse: an agent,
// then "Kendisi Ödüyor"; the balance tab's check box and the agent's print.
TEST_F(OverdueListsTest, AgentSubAccountListTypedAndClicked)
{
    auto* w = static_cast<TForm_EkHesap_Kmsync_Listesi*>(makeEkHesapKmsyncListesi({}));
    w->show();
    QVERIFY2(QTest::qWaitForWindowExposed(w), "window not shown");
    EXPECT_EQ(w->windowTitle(), "Komisyoncu EkHesap Listesi");
    EXPECT_EQ(w->tabs->currentWidget(), w->TabSheet_Genel);
    EXPECT_FALSE(w->BK->isEnabled());
    // "Kendisi Ödüyor" first: the sub-accounts without agent.
    EXPECT_EQ(w->KomisyoncuSec->currentText(), QString::fromUtf8("Kendisi Ödüyor"));
    EXPECT_EQ(listtesting::intColumn(w->genel(), "RECORD_NO"), (std::vector<int>{b1, c1, c3}));
    EXPECT_TRUE(w->genelTitle().contains("Komisyoncusuzlara "));

    // Down to Ali Hal with the keyboard.
    w->KomisyoncuSec->setFocus();
    QTest::keyClick(w->KomisyoncuSec, Qt::Key_Down);
    EXPECT_EQ(w->komisyoncu(), k1);
    EXPECT_EQ(listtesting::intColumn(w->genel(), "RECORD_NO"), (std::vector<int>{a1}));
    QTest::mouseClick(w->tabs->tabBar(), Qt::LeftButton, {},
                      w->tabs->tabBar()->tabRect(w->tabs->indexOf(w->TabSheet_Bakiye)).center());
    EXPECT_TRUE(w->BK->isEnabled());
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "EH_KAYIT_NO"), (std::vector<int>{a1}));
    EXPECT_EQ(w->Edit_Bakiye->text(), "160,00");
    EXPECT_EQ(w->Edit_Geciken->text(), "160,00");
    EXPECT_EQ(w->Edit_Adet->text(), "1");
    EXPECT_EQ(w->bakiyeTitle(), QString::fromUtf8("Ali Halne , Ait Ek Hesapların Bakiye Listesi "));
    expectIn(listtesting::printedText(w, working.path()), {"Ali Halne , Müstahsiller Bakiye Listesi", "Komisyoncu No : 1", "Hal No : 7", "ŞİRKET",
                          "Ortak A1", "Adet : 1"});

    // Veli Pazar's only sub-account has a balance of 130; the check box
    // keeps it.  Then back to the sub-accounts without agent: Bekir's paid
    // one goes when the box is ticked.
    QTest::keyClick(w->KomisyoncuSec, Qt::Key_Down);
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "EH_KAYIT_NO"), (std::vector<int>{a2}));
    QTest::keyClick(w->KomisyoncuSec, Qt::Key_Home);
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "EH_KAYIT_NO"), (std::vector<int>{b1, c1, c3}));
    // Those with no agent come in number order as they are read: no order
    // line on either tab, and the sums from their own statement are the rows'.
    EXPECT_FALSE(w->genel().statement.text().contains("Order By"));
    EXPECT_FALSE(w->bakiye().statement.text().contains("Order By"));
    for (const ListTotal& t : w->bakiye().totals) {
        double sum = t.field.isEmpty() ? double(w->bakiye().model->rowCount()) : 0;
        if (!t.field.isEmpty())
            for (const QVariant& v : listtesting::columnValues(w->bakiye(), t.field))
                sum += v.toDouble();
        EXPECT_NEAR(t.value, sum, 0.001) << t.field.toStdString();
    }
    EXPECT_EQ(w->Edit_Adet->text(), "3");
    QTest::mouseClick(w->BK, Qt::LeftButton);
    EXPECT_EQ(listtesting::intColumn(w->bakiye(), "EH_KAYIT_NO"), (std::vector<int>{c1, c3}));
    EXPECT_EQ(w->Edit_Satis->text(), "1.500,00");
    expectIn(listtesting::printedText(w, working.path()), {"Komisyoncusuzlara", "Ait Ek Hesapların Bakiye Listesi", "Ortak Ç", "Adet : 2"});
    w->close();
}

// Both collection windows of agent K1: the totals by kind, a discount
// counted net, gross and in the total, the prints; an agent without
// collections shows zeros.
TEST_F(OverdueListsTest, AgentCollectionWindows)
{
    const CollectionSums own = readAgentCollectionSums(dm->ReadTransaction(), k1);
    EXPECT_DOUBLE_EQ(own.kind(1).meblag, 100);
    EXPECT_DOUBLE_EQ(own.kind(2).meblag, 50);
    EXPECT_DOUBLE_EQ(own.all.net, 140);

    auto* w = static_cast<TForm_Komisyoncu_Tahsilatlar_Listesi*>(makeKomisyoncuTahsilatlarListesi({k1}));
    w->show();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Komisyoncu Tahsilatların Listesi"));
    EXPECT_EQ(w->Edit_Adi->text(), "Ali Hal");
    EXPECT_EQ(w->grid().model->rowCount(), 2);
    EXPECT_EQ(w->grid().model->index(0, 1).data().toString(), "Nakit");
    EXPECT_EQ(w->Edit_KomisyoncuTahsilat->text(), "140");
    EXPECT_EQ(w->Edit_EkHesapTahsilat->text(), "40");
    EXPECT_EQ(w->Edit_Iskonto->text(), "10");
    EXPECT_EQ(w->Edit_Toplam->text(), "190");
    expectIn(listtesting::printedText(w, working.path()), {"KOMİSYONCUDAN YAPILAN TAHSILATLAR LİSTESİ", "Komisyoncu No : 1", "Hal No : 7",
                          "Nakit Toplam : 100", "Çek Toplam : 50", "Senet Toplam : 0", "Genel Toplam : 150",
                          "Iskonto : 10", "ALİ HAL"});
    w->close();

    auto* e = static_cast<TForm_Komisyoncu_EkHesap_Tahsilatlari*>(makeKomisyoncuEkHesapTahsilatlari({k1}));
    e->show();
    EXPECT_EQ(listtesting::intColumn(e->grid(), "EKHESAPRECORDNO"), (std::vector<int>{a1}));   // the desk one, not the distribution
    EXPECT_EQ(e->grid().model->index(0, 4).data().toString(), "Senet");
    EXPECT_EQ(e->grid().model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(e->Edit_EkHesapTahsilat->text(), "40,00 TL");
    EXPECT_EQ(e->Edit_KomisyoncuTahsilat->text(), "150,00 TL");
    EXPECT_EQ(e->Edit_Toplam->text(), "190,00 TL");
    expectIn(listtesting::printedText(e, working.path()), {"KOMİSYONCUYA BAĞLI MÜSTAHSİLLERDEN YAPILAN TAHSILATLAR LİSTESİ", "Ahmet Yılmaz",
                          "Senet Toplam : 40,00 TL", "Genel Toplam : 40,00 TL"});
    e->close();

    auto* v = static_cast<TForm_Komisyoncu_Tahsilatlar_Listesi*>(makeKomisyoncuTahsilatlarListesi({k2}));
    v->show();
    EXPECT_EQ(v->grid().model->rowCount(), 0);
    EXPECT_EQ(v->Edit_Toplam->text(), "0");
    v->close();
}

// The agent collections window runs modally; the sub-account collections
// window it opens can be used while it stays open: its "Çıkış" closes it,
// and the agent window is still there.
TEST_F(OverdueListsTest, AWindowOpenedFromAModalListCanBeUsed)
{
    registerListWindows();
    shell::TMainForm main(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = &main;
    testsupport::ModalWatchdog watchdog;
    bool closedWhileOpen = false;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* agentList = qobject_cast<TForm_Komisyoncu_Tahsilatlar_Listesi*>(modal);
        ASSERT_NE(agentList, nullptr);
        QTest::mouseClick(agentList->windowHandle(), Qt::LeftButton, {},
                          agentList->Btn_Diger->mapTo(agentList, agentList->Btn_Diger->rect().center()));
        QPointer<QWidget> other = shell::windowReference(QStringLiteral("TForm_Komisyoncu_EkHesap_Tahsilatlari"));
        ASSERT_FALSE(other.isNull());
        auto* otherList = qobject_cast<TForm_Komisyoncu_EkHesap_Tahsilatlari*>(other.data());
        ASSERT_NE(otherList, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(otherList));
        EXPECT_EQ(otherList->Edit_EkHesapTahsilat->text(), "40,00 TL");
        // Through the window system, where a window blocked by a modal one
        // gets no click.
        QTest::mouseClick(otherList->windowHandle(), Qt::LeftButton, {},
                          otherList->Btn_Cikis->mapTo(otherList, otherList->Btn_Cikis->rect().center()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closedWhileOpen = other.isNull() && agentList->isVisible();
        agentList->close();
    });
    main.open(shell::OpenerId::ShowKomisyoncuTahsilatlarListesi, {k1});
    EXPECT_TRUE(closedWhileOpen);
    shell::MainForm = nullptr;
}

// The agent's overdue lines with their delays and the weighted average, his
// overdue sub-accounts and their print.
TEST_F(OverdueListsTest, AgentOverdueLines)
{
    // A line of K1 due yesterday: 2 days late.
    line(c, c1, k1, 12, 60, QDate::currentDate().addDays(-1), 0);
    db.exec(QStringLiteral("UPDATE SATISKALEM SET ADET = 2.5 WHERE SATISFISRECORDNO = 12"));
    auto* w = static_cast<TForm_Komisyoncu_Gecikenler*>(makeKomisyoncuGecikenler({k1}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Komisyoncu Gecikenler Listesi");
    EXPECT_EQ(w->Edit_Cep->text(), "0532-9");
    ListGrid& m = w->mallar();
    ASSERT_EQ(m.model->rowCount(), 2);
    EXPECT_EQ(m.model->value(0, "SATISFISRECORDNO").toInt(), 5);
    EXPECT_EQ(m.model->value(0, "GGUN").toInt(), 11);
    EXPECT_EQ(m.model->value(1, "GGUN").toInt(), 2);
    // A quantity keeps its fraction.
    EXPECT_EQ(m.model->index(1, m.grid->columnOf("ADET")).data().toString(), "2,5");
    EXPECT_EQ(m.model->index(0, m.grid->columnOf("ADET")).data().toString(), "1");
    EXPECT_EQ(w->Edit_Toplam->text(), "220,00 TL");
    EXPECT_EQ(w->Edit_Ortalama->text(), "9");   // (160 x 11 + 60 x 2) / 220 = 8.55
    EXPECT_EQ(listtesting::intColumn(w->ekHesaplar(), "EKHESAPRECORDNO"), (std::vector<int>{a1}));
    expectIn(listtesting::printedText(w, working.path()), {"KOMİSYONCUYA BAĞLI MÜSTAHSİLLER LİSTESİ", "Ortalama Geciken Süre : 9", "Ortak A1",
                          "160,00 TL"});
    w->tabs->setCurrentWidget(w->TabSheet_EkHesaplar);
    w->tabs->setCurrentWidget(w->TabSheet_Mallar);
    EXPECT_FALSE(w->Btn_Yazdir->isEnabled());
    w->close();
}

// Term sales by due date: the groups of one customer and partner, the
// headings by tab and dates, and an empty range.
TEST_F(OverdueListsTest, TermSales)
{
    db.exec(QStringLiteral("UPDATE SATISKALEM SET ADET = 2.5 WHERE SATISFISRECORDNO = 7"));
    auto* w = static_cast<TForm_VadeliSatislarListesi*>(makeVadeliSatislarListesi({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Vadeli Satışlar Listesi"));
    // Today: nothing due.
    EXPECT_EQ(w->musteriler().model->rowCount(), 0);
    EXPECT_FALSE(w->Btn_Yazdir->isEnabled());
    EXPECT_EQ(w->Edit_Kalan->text(), "0");
    const QString today = platform::text::FormatDateTime("dd.mm.yyyy", QDate::currentDate());
    EXPECT_EQ(w->title(), today + QString::fromUtf8(" Tarihli Ödenmemiş Müşteri Vadeli Satış Toplamları Listesi "));

    w->Tarihler.first->setDate(QDate::currentDate().addDays(-10));
    // Ahmet's A1 (300, 140 paid) and the returned line (nothing open); Bekir
    // paid; Çağrı's C1 and C3 share the partner name: one row.
    ListGrid& g = w->musteriler();
    ASSERT_EQ(g.model->rowCount(), 2);
    EXPECT_EQ(g.model->value(0, "MUSTERINO").toInt(), 11);
    EXPECT_DOUBLE_EQ(g.model->value(0, "KALAN").toDouble(), 160);
    EXPECT_EQ(g.model->value(1, "SAYI").toInt(), 2);
    EXPECT_DOUBLE_EQ(g.model->value(1, "SATIS").toDouble(), 1500);
    EXPECT_EQ(g.model->value(1, "EKHESAPRECORDNO").toInt(), c1);
    EXPECT_EQ(w->Edit_Satis->text(), "1.800");
    EXPECT_EQ(w->Edit_Kalan->text(), "1.660");
    EXPECT_EQ(w->Edit_Sayi->text(), "2");
    EXPECT_TRUE(w->title().contains(" ile " + today + QString::fromUtf8(" Tarihleri Arası Ödenmemiş Müşteri")));
    expectIn(listtesting::printedText(w, working.path()), {"Çağrı Öztürk", "Müşteri Sayi: 2", "Kalan Toplamı: 1.660"});

    w->tabs->setCurrentWidget(w->TabSheet_Detay);
    EXPECT_EQ(w->Edit_Sayi->text(), "3");
    ListGrid& d = w->detay();
    QStringList quantities;
    for (int row = 0; row < d.model->rowCount(); ++row)
        quantities << d.model->index(row, d.grid->columnOf("ADET")).data().toString();
    EXPECT_EQ(quantities.count("2,5"), 1) << quantities.join(' ').toStdString();
    EXPECT_EQ(quantities.count("1"), 2) << quantities.join(' ').toStdString();
    EXPECT_TRUE(w->title().endsWith(QString::fromUtf8(" Tarihleri Arası Ödenmemiş Vadeli Satışlar Listesi ")));
    expectIn(listtesting::printedText(w, working.path()), {"GÜBRE ÇİNKO", "Sayi : 3", "Satis Toplamı: 1.800"});

    // A group leads to the sub-account of its first line, the earliest due;
    // a new range reads the lines on screen again.
    db.exec(QStringLiteral("UPDATE SATISKALEM SET VADETARIHI = CURRENT_DATE - 4 WHERE SATISFISRECORDNO = 8"));
    w->Tarihler.first->setDate(QDate::currentDate().addDays(-3));
    EXPECT_EQ(d.model->rowCount(), 1);
    EXPECT_EQ(w->Edit_Sayi->text(), "1");
    w->tabs->setCurrentWidget(w->TabSheet_Musteri);
    w->Tarihler.first->setDate(QDate::currentDate().addDays(-9));
    ASSERT_EQ(g.model->rowCount(), 1);
    EXPECT_EQ(g.model->value(0, "EKHESAPRECORDNO").toInt(), c3);
    EXPECT_EQ(w->Edit_Sayi->text(), "1");
    w->close();
}

// A group of term sales of half-kuruş lines (2,5 x 65,45 = 163,625, twice)
// adds its lines as the lines' tab shows them: 163,62 + 163,62 = 327,24,
// where their exact sum is 327,25.
TEST_F(OverdueListsTest, TermSaleGroupsAddTheirLinesAsShown)
{
    const int m = books::customer(db, {{"RECORD_ID", 77}, {"ID", "77"}, {"ADI", "Yarım"}, {"SOYADI", "Kuruş"}});
    const int e = books::subAccount(db, {{"MUSTERIRECORDNO", m}, {"ORTAK", "Ortak 77"}});
    for (int i = 0; i < 2; ++i)
        books::saleLine(db, {{"SATISFISRECORDNO", 700 + i}, {"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e},
                             {"MALRECORDNO", 1}, {"ISLEMTARIHI", QDate::currentDate().addDays(-40)},
                             {"VADETARIHI", QDate::currentDate().addDays(-5)}, {"ADET", 2.5}, {"FIYAT", 65.45},
                             {"TOPLAM", 2.5 * 65.45}, {"TAHSILATTOPLAMI", 0.0}});
    auto* w = static_cast<TForm_VadeliSatislarListesi*>(makeVadeliSatislarListesi({}));
    w->show();
    w->Tarihler.first->setDate(QDate::currentDate().addDays(-10));
    ListGrid& g = w->musteriler();
    const int row = g.model->locate("MUSTERINO", 77);
    ASSERT_GE(row, 0);
    EXPECT_EQ(platform::text::toCents(g.model->value(row, "SATIS").toDouble()), 32724);
    EXPECT_EQ(platform::text::toCents(g.model->value(row, "KALAN").toDouble()), 32724);
    w->close();
}

// Term-sale groups in the order the engine gives "customer number, partner":
// partners in Turkish order (none and empty together and first, a blank at
// the end not counted, small letters with their capitals, Ç after C, Ğ
// after G, İ after I, Ö after O, Ş after S, Ü after U), customers by number
// whatever their record;
// one partner over two sub-accounts is one group, led by the sub-account of
// the earliest due line, the lower one on a tie.  What print and export
// read is what the grid shows, and both match the engine's own grouping.
TEST_F(OverdueListsTest, TermSaleGroupsInTheEnginesOrder)
{
    const QDate today = QDate::currentDate();
    const QDate due = today.addDays(30);
    const int d = customer(40, "Deniz", "Ünal");
    const int e = customer(20, "Emre", "Kaya");   // a later record, a lower number
    const auto sale = [&](int musteri, const QVariant& ortak, int days, double toplam) {
        const int ekhesap = subAccount(musteri, 0, ortak.toString());
        if (ortak.isNull())
            db.exec(QStringLiteral("UPDATE EKHESAP SET ORTAK = NULL WHERE RECORD_NO = %1").arg(ekhesap));
        line(musteri, ekhesap, 0, 600 + ekhesap, toplam, due.addDays(days), 0);
        return ekhesap;
    };
    sale(d, "Şükrü", 0, 1);
    sale(d, "İsmail", 0, 2);
    sale(d, "Ülkü", 0, 3);
    sale(d, "Öztürk", 0, 4);
    sale(d, "Ğani", 0, 5);
    sale(d, "Çetin", 0, 6);
    sale(d, "ali", 0, 7);
    const int zeki = sale(d, "Zeki", 2, 8);
    const int zekiBlank = sale(d, "Zeki ", 1, 9);   // earlier: leads the group
    const int none = sale(d, QVariant(), 3, 10);
    const int empty = sale(d, "", 3, 11);           // a tie with `none`: the lower record leads
    const int ayse = sale(e, "Ayşe", 0, 12);
    line(d, zeki, 0, 700, 13, due, 0);              // a second line of Zeki, the earliest of the group
    line(d, zeki, 0, 701, 14, today.addDays(-40), 0);   // out of the range
    ASSERT_LT(none, empty);

    // A short range and a long one alike.
    for (const int days : {10, 300}) {
        SCOPED_TRACE(days);
        auto* w = static_cast<TForm_VadeliSatislarListesi*>(makeVadeliSatislarListesi({}));
        w->show();
        w->Tarihler.last->setDate(due.addDays(days));
        w->Tarihler.first->setDate(due.addDays(-5));
        ListGrid& g = w->musteriler();
        struct Group {
            int no;
            QString ortak;
            int sayi;
            double satis;
            int ekhesap;
            bool operator==(const Group&) const = default;
        };
        std::vector<Group> shown;
        g.model->eachRow([&](const std::vector<QVariant>& row) {
            const auto at = [&](const char* field) { return row[size_t(g.model->fieldIndex(field))]; };
            shown.push_back({at("MUSTERINO").toInt(), at("ORTAK").toString(), at("SAYI").toInt(),
                             at("SATIS").toDouble(), at("EKHESAPRECORDNO").toInt()});
        });
        ASSERT_EQ(int(shown.size()), g.model->rowCount());
        const std::vector<Group> expected{
            {20, "Ayşe", 1, 12, ayse},
            {40, "", 2, 21, none},
            {40, "ali", 1, 7, 0},
            {40, "Çetin", 1, 6, 0},
            {40, "Ğani", 1, 5, 0},
            {40, "İsmail", 1, 2, 0},
            {40, "Öztürk", 1, 4, 0},
            {40, "Şükrü", 1, 1, 0},
            {40, "Ülkü", 1, 3, 0},
            {40, "Zeki", 3, 30, zeki},   // Zeki's 13 is the group's earliest line
        };
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shown[i].no, expected[i].no);
            EXPECT_EQ(shown[i].ortak.trimmed(), expected[i].ortak);
            EXPECT_EQ(shown[i].sayi, expected[i].sayi);
            EXPECT_DOUBLE_EQ(shown[i].satis, expected[i].satis);
            if (expected[i].ekhesap) {
                EXPECT_EQ(shown[i].ekhesap, expected[i].ekhesap);
            }
        }
        EXPECT_NE(shown[9].ekhesap, zekiBlank);
        EXPECT_FALSE(g.model->value(1, "ORTAK").isNull());   // no partner reads empty
        // Each row's customer name ("ADI SOYADI") and telephone beside its partner.
        for (const auto& [row, adi, telefon, ortak] :
             {std::tuple{0, "Emre Kaya", "0242-20", "Ayşe"}, std::tuple{1, "Deniz Ünal", "0242-40", ""},
              std::tuple{9, "Deniz Ünal", "0242-40", "Zeki"}}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(g.model->value(row, "MUSTERIADI").toString(), QString::fromUtf8(adi));
            EXPECT_EQ(g.model->value(row, "TELEFON").toString(), QString::fromUtf8(telefon));
            EXPECT_EQ(g.model->value(row, "ORTAK").toString().trimmed(), QString::fromUtf8(ortak));
        }

        // The engine's own grouping and order of the same lines.
        platform::db::Query q(dm->ReadTransaction(),
                              "Select M.RECORD_ID, Coalesce(E.ORTAK, '') Collate PXW_TURK, Count(*), Sum(SK.TOPLAM)"
                              " From SATISKALEM SK"
                              " Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO"
                              " Left Join EKHESAP E On E.RECORD_NO = SK.EKHESAPRECORDNO"
                              " Where SK.VADETARIHI Between :ILK And :SON Group By 1, 2 Order By 1, 2");
        q.bind("ILK", due.addDays(-5));
        q.bind("SON", due.addDays(days));
        std::vector<Group> engine;
        for (q.exec(); !q.eof(); q.next())
            engine.push_back({int(q.value(0).toInt()), q.value(1).toString().trimmed(), q.value(2).toInt(),
                              q.value(3).toDouble(), 0});
        for (Group& s : shown) {
            s.ortak = s.ortak.trimmed();
            s.ekhesap = 0;
        }
        EXPECT_TRUE(shown == engine);

        EXPECT_EQ(w->Edit_Sayi->text(), "10");
        EXPECT_EQ(w->Edit_Satis->text(), "91");   // 1 + ... + 13
        EXPECT_EQ(w->totals().lines, 13);
        w->close();
    }
}

// The term-sale lines in their order: customers by number (not by record
// or name), then the partner (none first, an empty one next, then names in
// Turkish order), the due date, and lines of one customer,
// partner and due date by the line's key; a line whose sub-account is gone
// has no partner.  A few lines are sorted at once; a range of thousands is
// read customer by customer.  Both give this order on screen, page by page,
// and in print.
TEST_F(OverdueListsTest, TermSaleLinesOrder)
{
    const QDate d = QDate::currentDate().addDays(100);
    const int s = customer(52, "Şükrü", "Işık");   // made first, numbered after
    const int t = customer(51, "Çetin", "Ünal");
    const auto sub = [&](int m, const QVariant& ortak) {
        return books::subAccount(db, {{"MUSTERIRECORDNO", m}, {"ORTAK", ortak}});
    };
    const int none = sub(t, QVariant()), empty = sub(t, ""), cemil = sub(t, "Cemil"), z1 = sub(t, "Zeki"),
              z2 = sub(t, "Zeki"), cigdem = sub(t, "Çiğdem");
    line(t, none, 0, 601, 7, d.addDays(3), 0);
    line(t, 999999, 0, 602, 7, d.addDays(1), 0);   // its sub-account is gone
    line(t, empty, 0, 603, 7, d.addDays(2), 0);
    line(t, cemil, 0, 604, 7, d.addDays(5), 0);
    line(t, cemil, 0, 612, 7, d.addDays(5), 7);   // paid
    line(t, z2, 0, 608, 7, d.addDays(4), 0);      // the lowest key of the three due on d + 4
    line(t, z1, 0, 605, 7, d.addDays(4), 0);
    line(t, z1, 0, 606, 7, d.addDays(4), 0);
    line(t, z2, 0, 607, 7, d.addDays(2), 0);
    line(t, cigdem, 0, 609, 7, d.addDays(1), 0);
    line(t, cigdem, 0, 614, 7, d.addDays(20), 0);   // due after the range
    const int deleted = books::saleLine(db, {{"SATISFISRECORDNO", 613}, {"MUSTERIRECORDNO", t},
                                             {"EKHESAPRECORDNO", cigdem}, {"MALRECORDNO", mal}, {"TOPLAM", 7.0},
                                             {"VADETARIHI", d.addDays(1)}});
    db.exec(QStringLiteral("UPDATE SATISKALEM SET RECORD_CODE = -1 WHERE RECORD_NO = %1").arg(deleted));
    line(s, sub(s, "İpek"), 0, 611, 7, d.addDays(1), 0);
    line(s, sub(s, "Irmak"), 0, 610, 7, d.addDays(1), 0);
    // Çiğdem between Cemil and Zeki, Irmak before İpek.
    const std::vector<int> ordered{602, 601, 603, 604, 609, 607, 608, 605, 606, 610, 611};

    // The lines' tab of the range, read `pageSize` lines a page: the slip
    // numbers in the grid, and in the print's slip column while the grid of
    // a window of its own holds its first page only.
    const auto open = [&](int pageSize) {
        auto* w = static_cast<TForm_VadeliSatislarListesi*>(makeVadeliSatislarListesi({}));
        w->detay().model->setPageSize(pageSize);
        w->show();
        w->Tarihler.last->setDate(d.addDays(10));
        w->Tarihler.first->setDate(d);
        QTest::mouseClick(w->tabs->tabBar(), Qt::LeftButton, {},
                          w->tabs->tabBar()->tabRect(w->tabs->indexOf(w->TabSheet_Detay)).center());
        return w;
    };
    const auto shown = [&](int pageSize, int lines) {
        auto* w = open(pageSize);
        EXPECT_EQ(w->Edit_Sayi->text(), QString::number(lines));
        EXPECT_EQ(w->detay().model->rowCount(), std::min(pageSize, lines));
        const std::vector<int> onScreen = listtesting::intColumn(w->detay(), "SATISFISRECORDNO");
        w->close();
        w = open(pageSize);
        std::vector<int> printed;
        ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) {
            r.eachPage([&](const platform::report::RenderedPage& page) {
                for (const platform::report::PageItem& i : page.items)
                    if (QRegularExpression("^\\d{3}$").match(i.text.trimmed()).hasMatch())
                        printed.push_back(i.text.trimmed().toInt());
            });
        });
        QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
        ListWindow::setPreviewHandler(nullptr);
        EXPECT_EQ(w->detay().model->rowCount(), std::min(pageSize, lines));
        w->close();
        return std::make_pair(onScreen, printed);
    };
    auto [onScreen, printed] = shown(5, int(ordered.size()));
    EXPECT_EQ(onScreen, ordered);
    EXPECT_EQ(printed, ordered);

    // Thousands of lines of a customer numbered after them (slip 900), due
    // in the range.
    const int u = customer(53, "Dolgu", "Satır");
    const int e = sub(u, "Ortak");
    db.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2100) DO BEGIN "
                           "INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                           " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT,"
                           " TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI,"
                           " TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, VADETARIHI) VALUES (1, 900, %1, %2, 0, %3, 1,"
                           " CURRENT_DATE, 'MERKEZ', 'TEST', 1, 3, 3, 3, 3, 0, 0, 0, 0, '.', '.', CURRENT_DATE + 100"
                           " + MOD(:I, 10)); I = I + 1; END END")
                .arg(u)
                .arg(e)
                .arg(mal));
    std::vector<int> withMany = ordered;
    withMany.resize(ordered.size() + 2100, 900);
    std::tie(onScreen, printed) = shown(200, int(withMany.size()));
    EXPECT_EQ(onScreen, withMany);
    EXPECT_EQ(printed, withMany);
}

// The windows open from the main window's commands and openers.
TEST_F(OverdueListsTest, OpenersAreWired)
{
    registerListWindows();
    for (auto id : {shell::OpenerId::Action_EkHesapKmsyncListesi, shell::OpenerId::ShowKomisyoncuTahsilatlarListesi,
                    shell::OpenerId::ShowKomisyoncuEkHesapTahsilatlari, shell::OpenerId::Action_GenelGecikenler,
                    shell::OpenerId::ShowKomisyoncuGecikenler, shell::OpenerId::Action_VadeliSatislar})
        EXPECT_TRUE(shell::windowReady(shell::openerRow(id))) << int(id);
}
