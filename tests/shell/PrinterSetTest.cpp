// The printer settings window: PRINTER_SET.INI and YaziciYaz of ZELP.INI.
#include "shell/Unit_PrinterSet.h"

#include "platform/ini/IniFile.h"
#include "platform/report/PrintPolicy.h"
#include "platform/ui/Messages.h"

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::writeFile;

using namespace shell;
using platform::ini::IniFile;
using platform::ui::MessageResponder;
using platform::ui::MsgKind;

namespace {

// Opened without QIODevice::Text, so "\r\n" is not folded to "\n", and Latin-1 maps each byte to
// one character. A comparison on the result is therefore byte for byte, line ends included. A file
// that does not open reads as an empty string.
QString readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}


}  // namespace

TEST(PrinterSetTest, WithoutFilesEverythingShowsItsDefault)
{
    testsupport::TempDir dir;
    // The window deletes itself when it closes, so it lives on the heap and the test never deletes
    // it. QPointer turns null at that deletion, which is what the checks after closing look at.
    QPointer<TForm_PRINTERSET> form = new TForm_PRINTERSET(dir.path());
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Printer Set"));
    // The three sections are built alike, so one loop checks them all; the section name in the
    // output tells which one failed.
    for (const auto* s : {&form->SATIS, &form->TAHSILAT, &form->FATURA}) {
        EXPECT_FALSE(s->printer->isChecked()) << s->name.toStdString();
        EXPECT_EQ(s->index->text(), QStringLiteral("-1"));
        EXPECT_EQ(s->copies->value(), 1);
        EXPECT_TRUE(s->ask->isChecked());
        EXPECT_TRUE(s->portrait->isChecked());
        // Checked and enabled are separate: the question box shows its default tick but stays
        // locked while the section's printer box is off.
        EXPECT_FALSE(s->ask->isEnabled());
    }
    EXPECT_EQ(form->FATURA.printer->text(), QStringLiteral("Fatura Yazıcısı :"));
    EXPECT_EQ(form->KALEM_SAYISI->value(), 48);
    EXPECT_TRUE(form->CB_YAZICI->isChecked());
    EXPECT_EQ(form->CB_YAZICI->text(), QStringLiteral("Yazıcı YAZ "));

    // Checking the invoice printer enables its question box.
    QTest::mouseClick(form->FATURA.printer, Qt::LeftButton);
    EXPECT_TRUE(form->FATURA.ask->isEnabled());
    EXPECT_TRUE(form->FATURA.copies->isEnabled());
    // Enabling works per section: ticking the invoice printer leaves the sales inputs locked.
    EXPECT_FALSE(form->SATIS.ask->isEnabled());

    QTest::mouseClick(form->BitBtn_Cikis, Qt::LeftButton);
    // No event loop runs here, so a pending deferred delete has to be delivered by hand; without
    // this the pointer would still be set on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());   // frees itself
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("PRINTER_SET.INI"))));

    // Esc in an input leaves as "Çıkış" does, without saving.
    QPointer<TForm_PRINTERSET> again = new TForm_PRINTERSET(dir.path());
    again->show();
    again->activateWindow();
    // setFocus gives the input real keyboard focus only in an active window, so the test stops
    // here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(again.data()));
    // Leaves an unsaved edit behind, so that the missing file at the end shows Esc dropped it.
    again->FATURA.copies->setValue(3);
    again->FATURA.copies->setFocus();
    QTest::keyClick(again->FATURA.copies, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(again.isNull());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("PRINTER_SET.INI"))));
}

TEST(PrinterSetTest, SaveWritesEachSectionAndKeepsTheRestOfTheFiles)
{
    testsupport::TempDir dir;
    const QString zelp = dir.file(QStringLiteral("ZELP.INI"));
    const QString printers = dir.file(QStringLiteral("PRINTER_SET.INI"));
    // The comment line, Sube and [Database] are not the window's to change; they are here to show
    // that a save leaves them as they were.
    writeFile(zelp, "; bayi ayarlari\r\n[Z.E.L.P.]\r\nSube=MERKEZ\r\nYaziciYaz=YAZMA\r\n[Database]\r\nName=.\\\r\n");
    // Only [FATURA] exists beforehand, so the save has to create [SATIS] and [TAHSILAT] itself.
    writeFile(printers, "[FATURA]\r\nTAHSILAT_DURUM=1\r\nfiyat=Normal Fiyat\r\nKALEM=60\r\n");

    QPointer<TForm_PRINTERSET> form = new TForm_PRINTERSET(dir.path());
    form->show();
    EXPECT_FALSE(form->CB_YAZICI->isChecked());
    EXPECT_EQ(form->KALEM_SAYISI->value(), 48);   // 60 does not fit the input

    // SATIS is left untouched on purpose: its section must still be written, with the defaults
    // shown.
    form->CB_YAZICI->setChecked(true);
    form->TAHSILAT.printer->setChecked(true);
    form->TAHSILAT.copies->setValue(2);
    form->TAHSILAT.ask->setChecked(false);
    form->TAHSILAT.landscape->setChecked(true);
    form->TAHSILAT.index->setText(QStringLiteral("3"));
    form->FATURA.printer->setChecked(true);
    form->FATURA.portrait->setChecked(true);
    form->KALEM_SAYISI->setValue(30);

    // Has to exist before the click, since it collects the message the save shows.
    MessageResponder responder;
    QTest::mouseClick(form->BitBtn_Kayit, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("Kayıt işlemi Tamamlandı."));
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(responder.messages()[0].helpContext, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    // The whole text is compared: YAZMA has become YAZ, while the comment, the order of the lines
    // and their ends are the same.
    EXPECT_EQ(readFile(zelp),
              QStringLiteral("; bayi ayarlari\r\n[Z.E.L.P.]\r\nSube=MERKEZ\r\nYaziciYaz=YAZ\r\n[Database]\r\nName=.\\\r\n"));
    const IniFile ini(printers);
    // "?" stands for a key that is not in the file, so an expected "?" proves the save did not
    // write it. That is how KALEM is shown to be missing from SATIS while FATURA has it.
    auto key = [&](const char* section, const char* k) {
        return ini.readString(QLatin1String(section), QLatin1String(k), QStringLiteral("?"));
    };
    EXPECT_EQ(key("SATIS", "SECIM"), QStringLiteral("YOK"));
    EXPECT_EQ(key("SATIS", "YAZICI"), QStringLiteral("-1"));
    EXPECT_EQ(key("SATIS", "KOPYA"), QStringLiteral("1"));
    EXPECT_EQ(key("SATIS", "SORGU"), QStringLiteral("SOR"));
    EXPECT_EQ(key("SATIS", "SAYFA"), QStringLiteral("poPortrait"));
    EXPECT_EQ(key("SATIS", "KALEM"), QStringLiteral("?"));
    EXPECT_EQ(key("TAHSILAT", "SECIM"), QStringLiteral("VAR"));
    EXPECT_EQ(key("TAHSILAT", "YAZICI"), QStringLiteral("3"));
    EXPECT_EQ(key("TAHSILAT", "KOPYA"), QStringLiteral("2"));
    EXPECT_EQ(key("TAHSILAT", "SORGU"), QStringLiteral("SORMA"));
    EXPECT_EQ(key("TAHSILAT", "SAYFA"), QStringLiteral("poLandscape"));
    EXPECT_EQ(key("FATURA", "SECIM"), QStringLiteral("VAR"));
    EXPECT_EQ(key("FATURA", "SORGU"), QStringLiteral("SOR"));
    EXPECT_EQ(key("FATURA", "KALEM"), QStringLiteral("30"));
    EXPECT_EQ(key("FATURA", "TAHSILAT_DURUM"), QStringLiteral("1"));   // the invoice window's keys stay
    EXPECT_EQ(key("FATURA", "fiyat"), QStringLiteral("Normal Fiyat"));

    // What the print entries make of it.
    using platform::report::PrintPlan;
    // Window and print code share only the spellings in the file. SECIM=VAR with SORGU=SORMA gives
    // a Stored question, KOPYA=2 two copies, YAZICI=3 printer index 3 and poLandscape landscape.
    // Changing a spelling on one side alone breaks this.
    const PrintPlan collection = planPrint(platform::report::readPrinterSection(printers, QStringLiteral("TAHSILAT")));
    EXPECT_EQ(collection.question, PrintPlan::Question::Stored);
    EXPECT_EQ(collection.copies, 2);
    EXPECT_EQ(collection.printerIndex, 3);
    EXPECT_EQ(collection.orientation, QPageLayout::Landscape);

    // Shown again, the window reads back what it wrote.
    TForm_PRINTERSET again(dir.path());
    // This window is on the stack, so the test must not close it with its buttons: closing makes
    // the window delete itself.
    again.show();
    EXPECT_TRUE(again.CB_YAZICI->isChecked());
    EXPECT_TRUE(again.TAHSILAT.printer->isChecked());
    EXPECT_TRUE(again.TAHSILAT.landscape->isChecked());
    EXPECT_FALSE(again.TAHSILAT.ask->isChecked());
    EXPECT_EQ(again.TAHSILAT.copies->value(), 2);
    EXPECT_EQ(again.TAHSILAT.index->text(), QStringLiteral("3"));
    EXPECT_EQ(again.KALEM_SAYISI->value(), 30);
    EXPECT_FALSE(again.SATIS.printer->isChecked());
}

// Every value the print entries print with shows the box checked, so a save
// keeps printing on; only the off switch unchecks it.
TEST(PrinterSetTest, YaziciYazBoxFollowsWhatThePrintEntriesDo)
{
    const QStringList off = {QStringLiteral("Yazma"), QStringLiteral("YAZMA"), QStringLiteral("yazma")};
    for (const char* value : {"Yok", "YAZ", "Yaz", "EVET", "", "YAZMA", "Yazma", "yazma"}) {
        testsupport::TempDir dir;
        const QString zelp = dir.file(QStringLiteral("ZELP.INI"));
        IniFile(zelp).writeString(QStringLiteral("Z.E.L.P."), QStringLiteral("YaziciYaz"), QString::fromUtf8(value));
        auto* form = new TForm_PRINTERSET(dir.path());
        form->show();
        // The expected state comes from the print code's own rule, not from a second list. "Yok"
        // is not among the off spellings, so it prints and the box must be checked; "yazma" is, so
        // the box must be clear.
        const bool prints = !platform::report::printingOff(QString::fromUtf8(value), off);
        EXPECT_EQ(form->CB_YAZICI->isChecked(), prints) << value;

        MessageResponder responder;
        form->BitBtn_KayitClick();
        const QString saved = IniFile(zelp).readString(QStringLiteral("Z.E.L.P."), QStringLiteral("YaziciYaz"), {});
        // Compares the effect, not the spelling: EVET may come back as YAZ, since both print.
        EXPECT_EQ(platform::report::printingOff(saved, off), !prints) << value;
    }
}

TEST(PrinterSetTest, CopiesThatAreNoNumberAreReported)
{
    testsupport::TempDir dir;
    IniFile(dir.file(QStringLiteral("PRINTER_SET.INI")))
        .writeString(QStringLiteral("SATIS"), QStringLiteral("KOPYA"), QStringLiteral("bir"));
    // Made before the window, because the message appears while the window is being made and
    // shown, with no click.
    MessageResponder responder;
    TForm_PRINTERSET form(dir.path());
    form.show();
    // Exactly one message: the sections without a KOPYA key fall back to 1 silently, and only the
    // unreadable text is reported.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].kind, MsgKind::Error);
    EXPECT_EQ(responder.messages()[0].text, QStringLiteral("'bir' geçerli bir tam sayı değil."));
}

namespace {

// Starts the data module with YaziciYaz=Yok, which counts as printing on, so a save with the box
// cleared has a visible effect. Sube is there to show that other keys survive.
class PrinterSetModuleTest : public testsupport::DataModuleTest {
protected:
    QByteArray iniSettings() const override { return "[Z.E.L.P.]\r\nSube=MERKEZ\r\nYaziciYaz=Yok\r\n"; }
};

}  // namespace

// The opener's window works on the working folder's files, and the data
// module's switch changes at once: the next print needs no restart.
TEST_F(PrinterSetModuleTest, SavingTurnsTheModulesSwitchAtOnce)
{
    // Pins the starting value, so the YAZMA found later can only come from the save.
    ASSERT_EQ(dm->AppSettings.YaziciYaz, QStringLiteral("Yok"));
    QPointer<QWidget> window = makePrinterSet({});
    auto* form = qobject_cast<TForm_PRINTERSET*>(window.data());
    // The opener returns a plain QWidget; the test stops here if the cast fails, before the
    // pointer is used.
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_TRUE(form->CB_YAZICI->isChecked());
    form->CB_YAZICI->setChecked(false);
    form->BitBtn_KayitClick();
    // Memory and file are checked separately, as the save has to update both with the same word.
    EXPECT_EQ(dm->AppSettings.YaziciYaz, QStringLiteral("YAZMA"));
    const IniFile zelp(working.file(QStringLiteral("ZELP.INI")));
    EXPECT_EQ(zelp.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("YaziciYaz"), {}), QStringLiteral("YAZMA"));
    EXPECT_EQ(zelp.readString(QStringLiteral("Z.E.L.P."), QStringLiteral("Sube"), {}), QStringLiteral("MERKEZ"));
    EXPECT_TRUE(QFile::exists(working.file(QStringLiteral("PRINTER_SET.INI"))));
}
