// E_VORN as a user drives it, for the tests that stop the program from
// outside: E_VORN's own main (built beside this file) and a hand at the
// keyboard that logs in as the main user ("test"), opens "Barkodlu Peşin
// Satış", types a buyer's name and a line of the goods with barcode
// 869001, and then writes "READY" on the standard output.
#include "data/Rights.h"
#include "platform/ui/LineGrid.h"
#include "sales/Unit_PesinSatisB.h"
#include "shell/Openers.h"
#include "shell/Unit_Login.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

sales::TForm_PesinSatisB* openSale()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* sale = qobject_cast<sales::TForm_PesinSatisB*>(w); sale && sale->isVisible())
            return sale;
    return nullptr;
}

void typeIntoSale(sales::TForm_PesinSatisB* sale)
{
    sale->activateWindow();
    QTest::keyClicks(sale->DBEdit_PesinAdi, QStringLiteral("Hasan Yolcu"));
    platform::ui::LineGrid* grid = sale->StringGrid_Satis;
    grid->moveTo(1, sales::TForm_PesinSatisB::ColBarkod);
    QTest::keyClick(grid, '8');
    if (grid->editorOpen()) {
        grid->setEditorText(QStringLiteral("869001"));
        QTest::keyClick(grid->editorWidget(), Qt::Key_Return);
    }
}

// One step a tick, as each window comes up.
void drive()
{
    static int step = 0;
    QWidget* modal = QApplication::activeModalWidget();
    if (step == 0) {
        auto* login = qobject_cast<shell::TForm_Login*>(modal);
        if (!login)
            return;
        login->RxDBLookupCombo_UserADi->setCurrentIndex(login->RxDBLookupCombo_UserADi->findText(data::kMainUserEvorn));
        login->Edit_UserPassword->setText(QStringLiteral("test"));
        step = 1;
        login->BitBtn_Tamam->click();
        return;
    }
    if (step == 1) {
        // The windows the start shows after the login (the day's payments)
        // are closed as a user closes them.
        if (modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        if (!shell::MainForm || !shell::MainForm->isVisible())
            return;
        step = 2;
        shell::open(shell::OpenerId::ShowPesinSatis, {0, 0});
        return;
    }
    if (step == 2) {
        sales::TForm_PesinSatisB* sale = openSale();
        if (!sale)
            return;
        step = 3;
        typeIntoSale(sale);
        // The line holds the goods item: the sale has entries to lose.
        const QString line = sale->StringGrid_Satis->cellText(1, sales::TForm_PesinSatisB::ColAdi).trimmed();
        std::printf("%s\n", line == QStringLiteral("ZEHİR") ? "READY" : qPrintable(QStringLiteral("LINE ") + line));
        std::fflush(stdout);
    }
}

void startDriving()
{
    auto* hand = new QTimer(QCoreApplication::instance());
    QObject::connect(hand, &QTimer::timeout, hand, [] { drive(); });
    hand->start(200);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
