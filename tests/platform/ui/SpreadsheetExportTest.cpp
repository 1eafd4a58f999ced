// The grid's export to a workbook: the sheet read back from the .xlsx file
// (titles, widths, formats, numbers, the sum row), the column letters, and
// the messages when the file cannot be written or nothing can open it.
#include "platform/ui/SpreadsheetExport.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/Messages.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using namespace platform::ui;
using testsupport::TempDir;
using testsupport::TestDatabase;

namespace {

// One part of the .xlsx (a zip file), as unzip gives it.
QByteArray part(const QString& xlsx, const QString& name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

struct Cell {
    QString type;     // "s" shared string, "inlineStr", "" number, "str" formula text, ...
    QString value;    // the number, or the text for shared strings
    QString formula;
    int style = 0;
};

struct Style {
    QString numFormat;   // empty: General
    QString fill;        // ARGB of the fill, empty: none
    QString font;        // ARGB of the font colour, empty: default
};

// The first sheet of a workbook, with its shared strings and styles resolved.
struct Sheet {
    std::map<QString, Cell> cells;
    std::map<int, QString> widths;   // 1-based column -> width attribute
    std::vector<Style> styles;       // by cell style index

    explicit Sheet(const QString& xlsx)
    {
        QStringList strings;
        QXmlStreamReader ss(part(xlsx, QStringLiteral("xl/sharedStrings.xml")));
        while (!ss.atEnd())
            if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == u"t")
                strings << ss.readElementText();

        readStyles(part(xlsx, QStringLiteral("xl/styles.xml")));

        QXmlStreamReader x(part(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString ref;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == u"col") {
                widths[a.value("min").toInt()] = a.value("width").toString();
            } else if (x.name() == u"c") {
                ref = a.value("r").toString();
                cells[ref] = {a.value("t").toString(), {}, {}, a.value("s").toInt()};
            } else if (x.name() == u"v") {
                Cell& c = cells[ref];
                c.value = x.readElementText();
                if (c.type == u"s")
                    c.value = strings.value(c.value.toInt());
            } else if (x.name() == u"f") {
                cells[ref].formula = x.readElementText();
            } else if (x.name() == u"t") {
                cells[ref].value = x.readElementText();   // a text written inline
            }
        }
    }

    void readStyles(const QByteArray& xml)
    {
        std::map<int, QString> numFmts;
        QStringList fills, fonts;
        QXmlStreamReader x(xml);
        QString section;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::EndElement && x.name() == section)
                section.clear();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            const auto n = x.name();
            if (n == u"fonts" || n == u"fills" || n == u"cellXfs" || n == u"cellStyleXfs")
                section = n.toString();
            else if (n == u"numFmt")
                numFmts[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
            else if (n == u"font" && section == u"fonts")
                fonts << QString();
            else if (n == u"color" && section == u"fonts")
                fonts.last() = a.value("rgb").toString();
            else if (n == u"fill" && section == u"fills")
                fills << QString();
            else if (n == u"fgColor" && section == u"fills")
                fills.last() = a.value("rgb").toString();
            else if (n == u"xf" && section == u"cellXfs") {
                const int numFmtId = a.value("numFmtId").toInt();
                styles.push_back({numFmts.count(numFmtId) ? numFmts[numFmtId] : QString(),
                                  fills.value(a.value("fillId").toInt()), fonts.value(a.value("fontId").toInt())});
            }
        }
    }

    const Cell& at(const QString& ref) const
    {
        static const Cell none{QStringLiteral("<none>"), {}, {}};
        auto it = cells.find(ref);
        return it == cells.end() ? none : it->second;
    }
    Style styleOf(const QString& ref) const
    {
        const int s = at(ref).style;
        return s < int(styles.size()) ? styles[size_t(s)] : Style{};
    }
};

const QString kBlue = QStringLiteral("FF0000FF");
const QString kTeal = QStringLiteral("FF008080");
const QString kWhite = QStringLiteral("FFFFFFFF");
// How the sheet stores a width of 13 characters (5 pixels of padding over
// 7-pixel digits).
const QString kWidth13 = QStringLiteral("13.7109375");

// EXPORTROWS: three rows with a whole number, an amount, a rate, a name and
// a date, and a column that no grid column shows.
class ExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase;
        db->execAsOwner(QStringLiteral("CREATE TABLE EXPORTROWS (ID INTEGER NOT NULL PRIMARY KEY, "
                                       "TUTAR NUMERIC(15,2), ORAN NUMERIC(15,4), ADI VARCHAR(24), TARIH DATE)"));
        db->execAsOwner(QStringLiteral("GRANT ALL ON EXPORTROWS TO PUBLIC"));
        db->exec(QStringLiteral("INSERT INTO EXPORTROWS VALUES (1, 1250.50, 0.1234, '0012', DATE '2024-01-02')"));
        db->exec(QStringLiteral("INSERT INTO EXPORTROWS VALUES (2, 99.25, 1.5, 'Çağlar Tarım', NULL)"));
        db->exec(QStringLiteral("INSERT INTO EXPORTROWS VALUES (3, -10, 2, NULL, DATE '2024-12-31')"));
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }

    void open(const QString& where = QString(), int pageSize = 2)
    {
        grid.reset();
        model = std::make_unique<QueryModel>(db->connection());
        model->setPageSize(pageSize);   // 2: the export reads the rows again
        model->setSql(QStringLiteral("SELECT ID, TUTAR, ORAN, ADI, TARIH FROM EXPORTROWS %1 ORDER BY ID").arg(where));
        grid = std::make_unique<DataGrid>();
        grid->setQueryModel(model.get());
        GridColumn tutar{.field = "TUTAR", .title = "Tutar", .width = 100, .displayFormat = ",0.00"};
        tutar.tag = 1;
        GridColumn oran{.field = "ORAN", .title = "Oran", .width = 60};
        oran.tag = 3;
        grid->setColumns({{.field = "ID", .title = "No", .width = 7},
                          tutar,
                          oran,
                          {.field = "ADI", .title = "Adı", .width = 149, .visible = false},
                          {.field = "TARIH", .title = "Tarih", .width = 75},
                          {.field = "YOK", .title = "Boş", .width = 8}});
        // Narrowed by hand below its figures.
        grid->setColumnWidth(grid->columnOf(QStringLiteral("TUTAR")), 100);
        model->open();
    }

    QString write()
    {
        const QString path = dir.file(QStringLiteral("liste.xlsx"));
        EXPECT_TRUE(writeGridWorkbook(grid.get(), QStringLiteral("Şükrü Zirai İlaç"), path,
                                      QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3))));
        return path;
    }

    static TestDatabase* db;
    std::unique_ptr<QueryModel> model;
    std::unique_ptr<DataGrid> grid;
    TempDir dir;
};
TestDatabase* ExportTest::db = nullptr;

}  // namespace

// The same sheet whether the grid holds every row (texts in the shared
// table) or not (every row read again, the sheet written row by row, texts
// inline, the grid's rows left as they were).
TEST_F(ExportTest, SheetHasHeadTitlesNumbersAsNumbersAndTheSumFormula)
{
    for (const int pageSize : {2, 200}) {
        SCOPED_TRACE(pageSize);
        open({}, pageSize);
        const int onHand = model->rowCount();
        ASSERT_EQ(onHand, pageSize == 2 ? 2 : 3);
        const Sheet sheet(write());
        EXPECT_EQ(model->rowCount(), onHand);
        EXPECT_EQ(model->canFetchMore(), pageSize == 2);
        const QString textType = pageSize == 2 ? QStringLiteral("inlineStr") : QStringLiteral("s");

        EXPECT_EQ(sheet.at("A1").value, "Şükrü Zirai İlaç");
        EXPECT_EQ(sheet.at("H1").value, "07.03.26");
        EXPECT_EQ(sheet.at("I1").value, "09:05:03");

        // Row 3: the titles the grid shows (the hidden "Adı" stays out; a column
        // of no field is shown), blue with white letters.
        const QStringList titles = {"No", "Tutar", "Oran", "Tarih", "Boş"};
        for (int c = 0; c < titles.size(); ++c) {
            const QString ref = excelColumnLetter(c + 1) + "3";
            EXPECT_EQ(sheet.at(ref).type, textType) << ref.toStdString();
            EXPECT_EQ(sheet.at(ref).value, titles[c]) << ref.toStdString();
            EXPECT_EQ(sheet.styleOf(ref).fill, kBlue) << ref.toStdString();
            EXPECT_EQ(sheet.styleOf(ref).font, kWhite) << ref.toStdString();
        }
        EXPECT_EQ(sheet.at("A4").type, "<none>");
        EXPECT_EQ(sheet.at("F3").type, "<none>");

        // Widths: pixels / 7.5 cut to whole characters (100 -> 13, 75 -> 10;
        // "No", designed 7 pixels wide, as wide as its title).
        EXPECT_EQ(sheet.widths.at(2), kWidth13);
        EXPECT_TRUE(sheet.widths.at(4).startsWith("10.")) << sheet.widths.at(4).toStdString();
        EXPECT_EQ(int(sheet.widths.at(1).toDouble()), int(grid->columnWidth(grid->columnOf(QStringLiteral("ID"))) / 7.5));

        // Rows 5 to 7 in the query's order; numbers are numeric cells in their
        // column's format, dates the sheet's dates (days since 1899-12-30).
        struct Expect {
            const char* ref;
            const char* type;
            const char* value;
            const char* format;
        };
        for (const Expect& e : {Expect{"A5", "", "1", ""}, Expect{"A7", "", "3", ""},
                                Expect{"B5", "", "1250.5", "#,##0.00"}, Expect{"B6", "", "99.25", "#,##0.00"},
                                Expect{"B7", "", "-10", "#,##0.00"}, Expect{"C5", "", "0.1234", "#,####0.0000"},
                                Expect{"D5", "", "45293", "dd.mm.yyyy"}, Expect{"D6", "<none>", "", ""},
                                Expect{"D7", "", "45657", "dd.mm.yyyy"}, Expect{"E5", "<none>", "", ""},
                                Expect{"F5", "<none>", "", ""}}) {
            const Cell& cell = sheet.at(e.ref);
            EXPECT_EQ(cell.type, e.type) << e.ref;
            EXPECT_EQ(cell.value, e.value) << e.ref;
            if (cell.type != "<none>") {
                EXPECT_EQ(sheet.styleOf(e.ref).numFormat, e.format) << e.ref;
            }
        }

        // Row 8: the sum of the tag 1 column only; every cell teal with white letters.
        EXPECT_EQ(sheet.at("B8").formula, "SUM(B5:B7)");
        EXPECT_EQ(sheet.at("B8").value, "1339.75");
        EXPECT_EQ(sheet.styleOf("B8").numFormat, "#,##0.00");
        EXPECT_EQ(sheet.at("C8").formula, "");
        EXPECT_EQ(sheet.styleOf("C8").numFormat, "#,####0.0000");
        for (int c = 1; c <= 5; ++c) {
            const QString ref = excelColumnLetter(c) + "8";
            EXPECT_EQ(sheet.styleOf(ref).fill, kTeal) << ref.toStdString();
            EXPECT_EQ(sheet.styleOf(ref).font, kWhite) << ref.toStdString();
        }
        EXPECT_EQ(sheet.at("F8").type, "<none>");
        EXPECT_EQ(sheet.at("A9").type, "<none>");
    }
}

TEST_F(ExportTest, AnEmptyListGivesTitlesAndAZeroSumRowInAValidFile)
{
    open(QStringLiteral("WHERE ID < 0"));
    const QString path = write();
    QProcess check;
    check.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    check.waitForFinished();
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    const Sheet sheet(path);
    EXPECT_EQ(sheet.at("B3").value, "Tutar");
    // A sum over rows 5 to 4 would take in its own cell: the value 0 stands there.
    EXPECT_EQ(sheet.at("B5").type, "");
    EXPECT_EQ(sheet.at("B5").value, "0");
    EXPECT_EQ(sheet.at("B5").formula, "");
    for (const char* ref : {"A5", "B5", "E5"}) {
        EXPECT_EQ(sheet.styleOf(ref).fill, kTeal) << ref;
        EXPECT_EQ(sheet.styleOf(ref).font, kWhite) << ref;
    }
    EXPECT_EQ(sheet.at("A6").type, "<none>");
}

TEST(SpreadsheetColumnTest, LettersOfColumns)
{
    const std::vector<std::pair<int, QString>> cases = {
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}};
    for (const auto& [column, letters] : cases)
        EXPECT_EQ(excelColumnLetter(column), letters) << column;
}

TEST_F(ExportTest, EachExportIsANewFileOpenedOrToldWhyNot)
{
    open();
    QStringList opened;
    bool openerAnswer = true;
    const WorkbookOpener before = setWorkbookOpener([&](const QString& path) {
        opened << path;
        return openerAnswer;
    });

    MessageResponder responder;
    exportGridToSpreadsheet(grid.get(), QStringLiteral("Bayi"));
    exportGridToSpreadsheet(grid.get(), QStringLiteral("Bayi"));
    EXPECT_TRUE(responder.messages().empty());
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened[0], opened[1]);
    for (const QString& path : opened) {
        EXPECT_TRUE(path.endsWith(".xlsx")) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();   // kept for the user
        EXPECT_EQ(Sheet(path).at("B8").formula, "SUM(B5:B7)");
        QFile::remove(path);
    }

    // Nothing registered to open it: the workbook leaves the temporary
    // folder for the documents folder, and the message names it.
    openerAnswer = false;
    {
        const testsupport::EnvironmentValue home("HOME", dir.path());
        exportGridToSpreadsheet(grid.get(), QStringLiteral("Bayi"));
    }
    ASSERT_EQ(responder.messages().size(), 1u);
    const QStringList told = responder.messages()[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(told.size(), 3) << responder.messages()[0].text.toStdString();
    EXPECT_EQ(told[0], "Excel yüklü değil.");
    EXPECT_EQ(told[1], "Çalışma kitabı şu dosyaya yazıldı:");
    EXPECT_TRUE(told[2].startsWith(QDir(dir.path()).filePath("Documents/ZELP-"))) << told[2].toStdString();
    EXPECT_FALSE(QFileInfo::exists(opened.last()));   // no copy left behind
    EXPECT_EQ(Sheet(told[2]).at("B8").formula, "SUM(B5:B7)");

    // A file that cannot be written is not opened.
    const int openedBefore = int(opened.size());
    {
        const testsupport::EnvironmentValue tmp("TMPDIR", dir.file(QStringLiteral("yok/yok")));
        exportGridToSpreadsheet(grid.get(), QStringLiteral("Bayi"));
    }
    EXPECT_EQ(opened.size(), openedBefore);
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_EQ(responder.messages()[1].text, "Excel Açılamıyor... Lütfen kontrol ediniz.");
    for (const Message& m : responder.messages()) {
        EXPECT_EQ(m.kind, MsgKind::Information);
        EXPECT_EQ(m.buttons, unsigned(MsgButton::Ok));
        EXPECT_EQ(m.helpContext, 0);
    }
    EXPECT_FALSE(writeGridWorkbook(grid.get(), QString(), dir.file(QStringLiteral("yok/liste.xlsx"))));

    setWorkbookOpener(before);
}
