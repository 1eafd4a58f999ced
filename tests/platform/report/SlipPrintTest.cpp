// The print policy of PRINTER_SET.INI and the print-entry frame, run whole
// with its jobs going to PDF files.
#include "platform/report/SlipPrint.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Cp1254.h"
#include "platform/ui/Messages.h"

#include "ModalSteps.h"
#include "PdfText.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QDir>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace platform::report;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

TEST(PrintPolicyTest, SectionKeysDecideThePrint)
{
    using Q = PrintPlan::Question;
    struct Case {
        PrinterSection section;
        Q question;
        int printer;
        int copies;
        QPageLayout::Orientation orientation;
        QString error;
    };
    auto section = [](QString secim, QString kopya, QString yazici, QString sorgu, QString sayfa) {
        return PrinterSection{secim, kopya, yazici, sorgu, sayfa};
    };
    const auto P = QPageLayout::Portrait;
    const auto L = QPageLayout::Landscape;
    const std::vector<Case> cases = {
        // Nothing stored: the dialog, whatever SORGU says; no other key read.
        {PrinterSection{}, Q::Ask, -1, 1, P, {}},
        {section("YOK", "x", "y", "SORMA", "poLandscape"), Q::Ask, -1, 1, P, {}},
        {section("VAR", "2", "1", "SOR", "poPortrait"), Q::Ask, -1, 1, P, {}},
        {section("VAR", "3", "2", "SORMA", "poPortrait"), Q::Stored, 2, 3, P, {}},
        {section("VAR", "1", "-1", "SORMA", "poLandscape"), Q::Stored, -1, 1, L, {}},
        {section("VAR", "0", "-1", "SORMA", "poPortrait"), Q::Stored, -1, 0, P, {}},
        // SORGU missing ("sor") or anything else: at once, default printer, one copy.
        {section("VAR", "3", "2", "sor", "poLandscape"), Q::Default, -1, 1, P, {}},
        {section("VAR", "3", "2", "Sorma", "poLandscape"), Q::Default, -1, 1, P, {}},
        {section("VAR", "üç", "2", "SORMA", "poPortrait"), Q::Ask, -1, 1, P, "'üç' geçerli bir tam sayı değil."},
        {section("VAR", "1", "1.5", "SORMA", "poPortrait"), Q::Ask, -1, 1, P, "'1.5' geçerli bir tam sayı değil."},
    };
    for (const Case& c : cases) {
        const PrintPlan plan = planPrint(c.section);
        const std::string name = (c.section.SECIM + "/" + c.section.KOPYA + "/" + c.section.SORGU).toStdString();
        EXPECT_EQ(plan.error, c.error) << name;
        if (!c.error.isEmpty())
            continue;
        EXPECT_EQ(plan.question, c.question) << name;
        EXPECT_EQ(plan.printerIndex, c.printer) << name;
        EXPECT_EQ(plan.copies, c.copies) << name;
        EXPECT_EQ(plan.orientation, c.orientation) << name;
    }
}

TEST(PrintPolicyTest, SectionDefaultsAndOffSpellings)
{
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("PRINTER_SET.INI"));
    const PrinterSection missing = readPrinterSection(path, QStringLiteral("SATIS"));
    EXPECT_EQ(missing.SECIM, QStringLiteral("YOK"));
    EXPECT_EQ(missing.KOPYA, QStringLiteral("1"));
    EXPECT_EQ(missing.YAZICI, QStringLiteral("-1"));
    EXPECT_EQ(missing.SORGU, QStringLiteral("sor"));
    EXPECT_EQ(missing.SAYFA, QStringLiteral("poPortrait"));

    platform::ini::IniFile ini(path);
    ini.writeString(QStringLiteral("satis"), QStringLiteral("secim"), QStringLiteral("VAR"));
    ini.writeString(QStringLiteral("SATIS"), QStringLiteral("KOPYA"), QStringLiteral("4"));
    const PrinterSection stored = readPrinterSection(path, QStringLiteral("SATIS"));
    EXPECT_EQ(stored.SECIM, QStringLiteral("VAR"));
    EXPECT_EQ(stored.KOPYA, QStringLiteral("4"));
    EXPECT_EQ(stored.SORGU, QStringLiteral("sor"));

    const QStringList sale = {QStringLiteral("Yazma"), QStringLiteral("YAZMA"), QStringLiteral("yazma")};
    for (const char* off : {"Yazma", "YAZMA", "yazma"})
        EXPECT_TRUE(printingOff(QString::fromUtf8(off), sale)) << off;
    for (const char* on : {"Yok", "YAZ", "yAzma", "", "YAZMA "})
        EXPECT_FALSE(printingOff(QString::fromUtf8(on), sale)) << on;
}

namespace {

// A print window of the simplest kind: a header row and lines in memory.
class TestSlip : public SlipPrint {
public:
    explicit TestSlip(const QString& folder) : m_folder(folder) {}

    QString yaziciYazValue = QStringLiteral("Yok");
    QString kind;
    bool upperCase = false;
    int opened = 0;
    int closed = 0;
    bool open = false;
    int openedFor = 0;

    QString layoutPath() const { return m_folder + QStringLiteral("/TestFisi.ZELP"); }
    QString iniPath() const { return m_folder + QStringLiteral("/PRINTER_SET.INI"); }

protected:
    SlipPrintSettings settings() const override
    {
        SlipPrintSettings s;
        s.offSpellings = upperCase ? QStringList{QStringLiteral("YAZMA")}
                                   : QStringList{QStringLiteral("Yazma"), QStringLiteral("YAZMA"),
                                                 QStringLiteral("yazma")};
        s.upperCaseSwitch = upperCase;
        s.printerIniPath = iniPath();
        s.section = QStringLiteral("SATIS");
        s.layoutPath = layoutPath();
        s.missingLayoutMessage = QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nTest fişi dizayn dosyası bulunamadı.!");
        s.missingLayoutHelp = 1139;
        s.title = QStringLiteral("e-vorn Test Fişi");
        s.kind = kind;
        s.detailSource = QStringLiteral("D");
        return s;
    }
    QString yaziciYaz() const override { return yaziciYazValue; }
    const SlipTagTable& tags() const override
    {
        static const SlipTagTable table = {
            {QStringLiteral("ADI"), TagKind::Field, QStringLiteral("H"), QStringLiteral("ADI")},
            {QStringLiteral("FIS-NO"), TagKind::Field, QStringLiteral("H"), QStringLiteral("NO"), Align::Right},
            {QStringLiteral("MAL"), TagKind::Field, QStringLiteral("D"), QStringLiteral("MAL")},
            {QStringLiteral("SAYFANO"), TagKind::PageNumber},
        };
        return table;
    }
    void openSlipQueries(RowSources& sources) override
    {
        ++opened;
        open = true;
        openedFor = documentNumber();
        m_header = VectorRowSource({QStringLiteral("ADI"), QStringLiteral("NO")},
                                   {{QStringLiteral("Çağrı Öztürk"), documentNumber()}});
        m_lines = VectorRowSource({QStringLiteral("MAL")}, {{QStringLiteral("İlaç Şişe")}, {QStringLiteral("Tohum Ğ")}});
        sources[QStringLiteral("H")] = &m_header;
        sources[QStringLiteral("D")] = &m_lines;
    }
    void closeSlipQueries() override
    {
        ++closed;
        open = false;
    }

private:
    QString m_folder;
    VectorRowSource m_header;
    VectorRowSource m_lines;
};

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::text::toCp1254(text));
}

const QString kLayout = QStringLiteral(
    ":SAYFA 148 148  10  10  10  10 10\r\n"
    ":USTBILGI  20\r\n"
    "@  0   0  80   6 ADI\r\n"
    "@ 90   0  30   6 FIS-NO\r\n"
    "@  0  10  80   6 \"Müşteri fişi\"\r\n"
    ":SATIR   8 10\r\n"
    "@  0   0  80   6 MAL\r\n"
    ":ALTBILGI  10\r\n"
    "@  0   0  20   6 SAYFANO\r\n");

void setSection(const QString& path, std::initializer_list<std::pair<const char*, const char*>> keys)
{
    platform::ini::IniFile ini(path);
    for (const auto& [key, value] : keys)
        ini.writeString(QStringLiteral("SATIS"), QLatin1String(key), QString::fromUtf8(value));
}

struct Frame {
    MessageResponder anyBox;   // no box may wait for a person
    testsupport::TempDir dir;
    TestSlip slip{dir.path()};
    PdfTarget pdf{dir.path()};
    Frame()
    {
        slip.setTarget(&pdf);
        writeFile(slip.layoutPath(), kLayout);
    }
};

}  // namespace

TEST(SlipPrintTest, StoredSettingsPrintEachCopyAsAJobOfItsOwn)
{
    Frame f;
    setSection(f.slip.iniPath(), {{"SECIM", "VAR"}, {"KOPYA", "3"}, {"YAZICI", "2"}, {"SORGU", "SORMA"},
                                  {"SAYFA", "poLandscape"}});
    MessageResponder responder;
    EXPECT_TRUE(f.slip.print(42));
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(f.pdf.dialogsShown(), 0);
    ASSERT_EQ(f.pdf.jobs().size(), 3u);
    for (const auto& job : f.pdf.jobs()) {
        EXPECT_EQ(job.settings.copies, 1);
        EXPECT_EQ(job.settings.printerIndex, 2);
        EXPECT_EQ(job.settings.orientation, QPageLayout::Landscape);
        EXPECT_EQ(job.settings.title, QStringLiteral("e-vorn Test Fişi"));
    }
    EXPECT_EQ(f.slip.openedFor, 42);
    EXPECT_FALSE(f.slip.open);

    const QString text = pdfText(f.pdf.jobs()[0].path);
    for (const char* expected : {"Çağrı Öztürk", "42", "Müşteri fişi", "İlaç Şişe", "Tohum Ğ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(SlipPrintTest, PolicyCasesOfTheFrame)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
        bool dialogAnswer;
        int dialogs;
        int jobs;
    };
    const std::vector<Case> cases = {
        {"no file: the dialog", {}, true, 1, 1},
        {"SECIM YOK asks even with SORMA", {{"SECIM", "YOK"}, {"SORGU", "SORMA"}, {"KOPYA", "3"}}, true, 1, 1},
        {"dialog cancelled", {}, false, 1, 0},
        {"SORGU missing: at once, one copy", {{"SECIM", "VAR"}, {"KOPYA", "3"}, {"YAZICI", "4"}}, true, 0, 1},
        {"SOR", {{"SECIM", "VAR"}, {"SORGU", "SOR"}}, true, 1, 1},
        {"KOPYA 0 with SORMA", {{"SECIM", "VAR"}, {"KOPYA", "0"}, {"SORGU", "SORMA"}}, true, 0, 0},
    };
    for (const Case& c : cases) {
        Frame f;
        platform::ini::IniFile ini(f.slip.iniPath());
        for (const auto& [key, value] : c.keys)
            ini.writeString(QStringLiteral("SATIS"), QLatin1String(key), QString::fromUtf8(value));
        f.pdf.answerDialog = [&](JobSettings& s) {
            s.copies = 1;
            return c.dialogAnswer;
        };
        MessageResponder responder;
        EXPECT_TRUE(f.slip.print(7)) << c.name;
        EXPECT_EQ(f.pdf.dialogsShown(), c.dialogs) << c.name;
        ASSERT_EQ(int(f.pdf.jobs().size()), c.jobs) << c.name;
        if (c.jobs) {
            EXPECT_EQ(f.pdf.jobs()[0].settings.printerIndex, -1) << c.name;
        }
        EXPECT_TRUE(responder.messages().empty()) << c.name;
        EXPECT_FALSE(f.slip.open) << c.name;
    }
}

TEST(SlipPrintTest, DialogCopiesBecomeSeparateJobs)
{
    Frame f;
    f.pdf.answerDialog = [](JobSettings& s) {
        s.copies = 2;
        s.orientation = QPageLayout::Landscape;
        return true;
    };
    EXPECT_TRUE(f.slip.print(3));
    ASSERT_EQ(f.pdf.jobs().size(), 2u);
    EXPECT_EQ(f.pdf.jobs()[1].settings.copies, 1);
    EXPECT_EQ(f.pdf.jobs()[1].settings.orientation, QPageLayout::Landscape);
}

TEST(SlipPrintTest, OffSwitchOpensNothing)
{
    for (const bool upper : {false, true}) {
        for (const char* value : {"Yazma", "YAZMA", "yazma"}) {
            Frame f;
            f.slip.upperCase = upper;
            f.slip.yaziciYazValue = QString::fromUtf8(value);
            EXPECT_FALSE(f.slip.print(5)) << value;
            EXPECT_EQ(f.slip.opened, 0);
            EXPECT_TRUE(f.pdf.jobs().empty());
            EXPECT_EQ(f.slip.documentNumber(), 5);   // stored all the same
        }
    }
    // Only the entries that upper-case the value take "yAzMa" as off.
    Frame exact;
    exact.slip.yaziciYazValue = QStringLiteral("yAzMa");
    EXPECT_TRUE(exact.slip.print(5));
    Frame upper;
    upper.slip.upperCase = true;
    upper.slip.yaziciYazValue = QStringLiteral("yAzMa");
    EXPECT_FALSE(upper.slip.print(5));
}

TEST(SlipPrintTest, NumberZeroKeepsTheStoredDocument)
{
    Frame f;
    f.slip.print(9);
    f.slip.print(0);
    EXPECT_EQ(f.slip.openedFor, 9);
}

TEST(SlipPrintTest, ErrorsPrintNothing)
{
    {   // KOPYA not a whole number: refused before any query opens.
        Frame f;
        setSection(f.slip.iniPath(), {{"SECIM", "VAR"}, {"KOPYA", "iki"}, {"SORGU", "SORMA"}});
        MessageResponder responder;
        EXPECT_TRUE(f.slip.print(1));
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
        EXPECT_EQ(responder.messages()[0].text, QStringLiteral("'iki' geçerli bir tam sayı değil."));
        EXPECT_EQ(f.slip.opened, 0);
        EXPECT_TRUE(f.pdf.jobs().empty());
    }
    {   // A layout number that is not one: the queries closed again.
        Frame f;
        writeFile(f.slip.layoutPath(), QStringLiteral(":SATIR   x 10\r\n"));
        MessageResponder responder;
        EXPECT_TRUE(f.slip.print(1));
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text, QStringLiteral("'  x' geçerli bir sayı değil."));
        EXPECT_EQ(f.pdf.dialogsShown(), 0);
        EXPECT_TRUE(f.pdf.jobs().empty());
        EXPECT_FALSE(f.slip.open);
        EXPECT_EQ(f.slip.lastError(), responder.messages()[0].text);
    }
}

TEST(SlipPrintTest, MissingLayoutFileIsToldAndTheEmptyFormPrints)
{
    Frame f;
    QFile::remove(f.slip.layoutPath());
    MessageResponder responder;
    EXPECT_TRUE(f.slip.print(1));
    ASSERT_EQ(responder.messages().size(), 1u);
    const auto& m = responder.messages()[0];
    EXPECT_EQ(m.text, QStringLiteral("Kayıt işlemi gerçekleştirildi.\r\nTest fişi dizayn dosyası bulunamadı.!"));
    EXPECT_EQ(m.kind, MsgKind::Error);
    EXPECT_EQ(m.buttons, MsgButton::Ok | MsgButton::Help);
    EXPECT_EQ(m.helpContext, 1139);
    EXPECT_EQ(f.pdf.jobs().size(), 1u);
}

TEST(SlipPrintTest, EveryPrintReadsTheLayoutAnew)
{
    Frame f;
    f.slip.print(1);
    ASSERT_EQ(f.slip.form().findBand(BandKind::PageHeader)->items.size(), 3u);
    writeFile(f.slip.layoutPath(), QStringLiteral(":USTBILGI  20\r\n@  0   0  80   6 ADI\r\n"));
    f.slip.print(1);
    EXPECT_EQ(f.slip.form().findBand(BandKind::PageHeader)->items.size(), 1u);
    EXPECT_DOUBLE_EQ(f.slip.form().page.width, 210);
}

// With no printer to take it, a slip goes into a PDF file named after the
// slip's kind and number: the one the print dialog's "print to file"
// offers, and the one offered when the stored printer is not there.  The
// want of the printer is told in Turkish alone.
TEST(SlipPrintTest, APdfInThePrintersPlaceIsNamedAfterTheSlip)
{
    testsupport::ModalWatchdog watchdog(20000);
    Frame f;
    f.slip.kind = QStringLiteral("Test Fişi");
    PrinterTarget printers;
    f.slip.setTarget(&printers);

    // No stored choice: the print dialog, cancelled here.
    QString offered;
    QString offeredFile;
    testsupport::onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->printer()->docName();
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        offeredFile = file->text();
        dialog->reject();
    });
    EXPECT_TRUE(f.slip.print(42));
    EXPECT_EQ(offered, QStringLiteral("Test Fişi 42"));
    // In the documents folder, as every PDF, not where the program runs.
    EXPECT_EQ(offeredFile, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                               .filePath(QStringLiteral("Test Fişi 42.pdf")));

    // A stored printer that is not there: a PDF file offered in its place.
    setSection(f.slip.iniPath(), {{"SECIM", "VAR"}, {"KOPYA", "1"}, {"YAZICI", "99"}, {"SORGU", "SORMA"}});
    MessageResponder yes(MsgButton::Yes);
    testsupport::onNextModal([&](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        offered = name->text();
        testsupport::saveFileAs(modal, f.dir.path(), QStringLiteral("fis43"));
    });
    EXPECT_TRUE(f.slip.print(43));
    EXPECT_EQ(offered, QStringLiteral("Test Fişi 43.pdf"));
    ASSERT_EQ(yes.messages().size(), 1u);
    const platform::ui::Message& m = yes.messages()[0];
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("Rapor bir PDF dosyasına yazdırılsın mı?"))) << m.text.toStdString();
    EXPECT_TRUE(testsupport::englishWords(m.text + u' ' + m.detail).isEmpty()) << m.detail.toStdString();
    EXPECT_TRUE(pdfText(f.dir.file(QStringLiteral("fis43.pdf"))).contains(QStringLiteral("Çağrı Öztürk")));
}
