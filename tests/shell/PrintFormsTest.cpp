// Every list print of the program, made from its window as the main window
// makes it, on books whose names fill their columns and with the largest
// figures the books hold in its total boxes, drawn into a PDF and read back:
// each text the form places (the column titles and the rows' names among
// them) is found whole, none cut or run over by its neighbour, and none is
// drawn smaller than 7 points to fit its place.
#include "ModalSteps.h"
#include "OnScreen.h"
#include "StartedMainForm.h"
#include "Books.h"
#include "TestSupport.h"

#include "programs/E_VORN/EveryWindow.h"

#include "../platform/report/PdfText.h"
#include "data/Unit_ZELPData.h"
#include "lists/frame/ListWindow.h"
#include "platform/report/Painter.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QMetaMethod>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

namespace printforms {

using platform::report::RenderedReport;

class PrintForms : public shelltest::StartedMainForm {
protected:
    void SetUp() override
    {
        StartedMainForm::SetUp();
        if (HasFatalFailure())
            return;
        e_vorn::registerEveryWindow();
    }
    void beforeMainForm() override
    {
        for (const QString& name : data::TOptions::flagNames())
            dm->Options.setFlag(name, true);
    }
    void TearDown() override
    {
        lists::ListWindow::setPreviewHandler(nullptr);
        form.reset();
        shell::clearWindowReferences();
        testsupport::deleteWindowsBut(shell::Form_Bekleyiniz.data());
        dm.reset();
    }
};

// The record number every opener is given (its customer, sub-account,
// agent, goods, slip).
constexpr int kRecord = 7;

// Books whose names are as long as their columns hold, in wide letters: a
// customer, his sub-account with an agent and an adviser, goods, a credit
// slip with a line falling due today, a collection, a return.
void longNames(testsupport::TestDatabase& db, const QString& sube)
{
    const QDate today = QDate::currentDate();
    const QString adi = QStringLiteral("MUHAMMED MUSTAFA MEHMET");          // 23 of 24
    const QString soyadi = QStringLiteral("MEMİŞOĞULLARI KÜÇÜKMEMİŞ");     // 24
    const QString group = QStringLiteral("GÜNEYMERKEZ ÖMÜRLÜ KÖYÜM");     // 24
    const QString place = QStringLiteral("MUĞLA MERKEZMAHM");               // 16
    const QString wide48 = QStringLiteral("MEMİŞOĞULLARI WAMM GÜBRE VE TOHUM MÜMESSİLLİĞİ");   // 46 of 48
    for (const char* table : {"MSTRGRUP1", "MSTRGRUP2", "MSTRGRUP3", "EKHESAPGRUP1", "EKHESAPGRUP2", "EKHESAPGRUP3",
                              "MALGRUP1", "MALGRUP2", "KMSYNCGRUP"})
        books::groupName(db, QString::fromLatin1(table), 1, group);
    books::agent(db, {{"RECORD_NO", kRecord}, {"ADI", adi}, {"SOYADI", soyadi}, {"SIRKETADI", wide48},
                      {"GRUP", group}, {"ADRES", wide48}, {"SEHIR", place}});
    const int danisman = books::adviser(db, {{"DANISMAN_ADI", QStringLiteral("MEMİŞOĞULLARI MUHAMMED MUSTAFA WAMM")},
                                             {"DANISMAN_IS_ADI", wide48}});
    books::customer(db, {{"RECORD_NO", kRecord}, {"SUBE", sube}, {"ADI", adi}, {"SOYADI", soyadi}, {"UNVAN", wide48},
                         {"GRUP1", group}, {"GRUP2", group}, {"GRUP3", group}, {"ADRES", wide48}, {"ILCE", place},
                         {"SEHIR", place}, {"BABAADI", adi}});
    books::subAccount(db, {{"RECORD_NO", kRecord}, {"MUSTERIRECORDNO", kRecord}, {"KOMISYONCURECORDNO", kRecord},
                           {"DANISMANRECORDNO", danisman}, {"ORTAK", wide48}, {"GRUP1", group}, {"GRUP2", group},
                           {"GRUP3", group}, {"ADRES", wide48}, {"SEHIR", place}, {"BARKODU", "869000000007"}});
    books::goods(db, {{"RECORD_NO", kRecord}, {"ADI", QStringLiteral("AMONYUM SÜLFAT GÜBRE 21M")},
                      {"GRUP1", group}, {"GRUP2", group}, {"BIRIM", "KİLOGRAM"},
                      {"RUHSAT_FIRMASI", wide48}, {"ETKILIMADDE", wide48}});
    const int slip = books::saleSlip(db, {{"RECORD_NO", kRecord}, {"MUSTERIRECORDNO", kRecord},
                                          {"EKHESAPRECORDNO", kRecord}, {"KOMISYONCURECORDNO", kRecord},
                                          {"FISTARIHI", today}, {"INSERTDATE", today}, {"ACIKLAMA", wide48}});
    books::saleLine(db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", kRecord}, {"EKHESAPRECORDNO", kRecord},
                         {"KOMISYONCURECORDNO", kRecord}, {"MALRECORDNO", kRecord}, {"ISLEMTARIHI", today},
                         {"VADETARIHI", today}, {"ADET", 12.345}, {"FIYAT", 1234.56}, {"TOPLAM", 15240.64},
                         {"ESKIFIYAT", 1234.56}, {"ILKSATISFIYATI", 1234.56}, {"SARZNUMARASI", "WAMM-2026-0007"},
                         {"ZARARLI", wide48}, {"SUBE", sube}});
    books::collection(db, {{"MUSTERIRECORDNO", kRecord}, {"EKHESAPRECORDNO", kRecord}, {"FISTARIHI", today},
                           {"INSERTDATE", today}, {"MEBLAG", 1000.5}, {"DAGITILANMEBLAG", 0.0},
                           {"ACIKLAMA", wide48}, {"SUBE", sube}});
}

// Arguments an opener passes its window: a record number, a text, today.
QVariantList openerArgs(const shell::OpenerRow& row)
{
    QVariantList args = row.fixedArgs;
    if (args.isEmpty()) {
        for (const QMetaType::Type type : row.params) {
            switch (type) {
            case QMetaType::Int: args << kRecord; break;
            case QMetaType::Double: args << 1.5; break;
            case QMetaType::Bool: args << true; break;
            case QMetaType::QDate: args << QDate::currentDate(); break;
            case QMetaType::QDateTime: args << QDateTime::currentDateTime(); break;
            default: args << QStringLiteral("GRUP A");
            }
        }
    }
    if (row.adjust)
        row.adjust(args);
    return args;
}

// The texts of the report drawn smaller than 7 points to fit their boxes,
// with the size they are drawn at.
QStringList smallTexts(const RenderedReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    const double dotsPerMm = device.resolution() / 25.4;
    QStringList small;
    report.eachPage([&](const platform::report::RenderedPage& page) {
        for (const platform::report::PageItem& item : page.items) {
            const double size = platform::report::drawnFont(item, &device, dotsPerMm).pointSizeF();
            if (!item.text.trimmed().isEmpty() && size < 6.95)
                small << QStringLiteral("%1 (%2 pt)").arg(item.text.simplified()).arg(size, 0, 'f', 1);
        }
    });
    return small;
}

// The texts of the report's first page that the PDF does not show whole.
QStringList missingTexts(const RenderedReport& report, const QString& pdfPath)
{
    if (!platform::report::writePdf(report, pdfPath))
        return {QStringLiteral("<no PDF>")};
    const QString text = pdfText(pdfPath).simplified();
    QStringList missing;
    for (const QString& item : report.texts(0)) {
        const QString wanted = item.simplified();
        if (!wanted.isEmpty() && !text.contains(wanted))
            missing << wanted;
    }
    return missing;
}

TEST_F(PrintForms, EveryListPrintShowsEachTextWholeAtSevenPointsOrMore)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    std::optional<RenderedReport> caught;
    lists::ListWindow::setPreviewHandler([&](const RenderedReport& r) { caught = r; });

    longNames(db, dm->AppSettings.Sube);
    int forms = 0;
    std::set<QString> named;   // the windows whose prints show the long names
    for (const shell::OpenerRow& row : shell::openerTable()) {
        if (!shell::windowReady(row) || row.forwards())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        QPointer<QWidget> window = row.factory(openerArgs(row));
        auto* list = qobject_cast<lists::ListWindow*>(window.data());
        if (!list) {
            if (window)
                delete window.data();
            continue;
        }
        list->show();
        QTabBar* tabBar = list->tabs ? list->tabs->tabBar() : nullptr;
        const int pages = tabBar ? tabBar->count() : 1;
        for (int page = 0; page < pages && list->Btn_Yazdir && list->Btn_Yazdir->isVisible(); ++page) {
            if (tabBar)
                QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(page).center());
            // The total boxes at the largest figures of their shape.
            for (QLineEdit* box : list->findChildren<QLineEdit*>())
                if (testsupport::isFigureBox(box))
                    box->setText(testsupport::widestFigureLike(box->text()));
            caught.reset();
            // The right button previews what the left one prints.
            QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
            if (!caught)
                continue;
            ++forms;
            const QString page0 = caught->held().texts(0).join(u' ');
            if (page0.contains(QStringLiteral("MEMİŞOĞULLARI")) || page0.contains(QStringLiteral("AMONYUM")))
                named.insert(row.name);
            const QString pdf = working.file(QStringLiteral("%1-%2.pdf").arg(row.name).arg(page));
            const QStringList missing = missingTexts(*caught, pdf);
            EXPECT_TRUE(missing.isEmpty()) << "page " << page << ": " << missing.join(" | ").toStdString()
                                           << "\n" << pdfText(pdf).toStdString();
            const QStringList small = smallTexts(*caught);
            EXPECT_TRUE(small.isEmpty()) << "page " << page << ": " << small.join(" | ").toStdString();
        }
        if (window)
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz->hide();
    }
    // The list windows that print are many; a walk that reached few of them
    // proves nothing.
    EXPECT_GT(forms, 40);
    // Some 29 of their windows print the long names on a first page, the
    // sub-account lists among them, whose names were drawn at 6.5 points.
    EXPECT_GT(named.size(), 25u);
    for (const char* list : {"Action_EkHesapListesi", "Action_EkHesapVadeliListe"})
        EXPECT_EQ(named.count(QString::fromLatin1(list)), 1u) << list;
}

}  // namespace printforms
