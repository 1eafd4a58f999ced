// Every list print of the program, made from its window as the main window
// makes it with the largest figures the books hold in its total boxes, drawn
// into a PDF and read back: each text the form places (the column titles
// among them) is found whole, none cut or run over by its neighbour, and
// none is drawn smaller than 7 points to fit its place.
#include "ModalSteps.h"
#include "OnScreen.h"
#include "StartedMainForm.h"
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

// Arguments an opener passes its window: a record number, a text, today.
QVariantList openerArgs(const shell::OpenerRow& row)
{
    QVariantList args = row.fixedArgs;
    if (args.isEmpty()) {
        for (const QMetaType::Type type : row.params) {
            switch (type) {
            case QMetaType::Int: args << 7; break;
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

    int forms = 0;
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
}

}  // namespace printforms
