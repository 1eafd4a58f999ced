#include "shell/Unit_Main.h"

#include "data/Unit_ZELPData.h"

#include <QCloseEvent>

namespace shell {

const QString TMainForm::VersionText = QStringLiteral("V . m . 4 . 2");

QPointer<TMainForm> MainForm;

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("e-vorn"));
    resize(800, 600);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (data::ZELPData)
        data::ZELPData->CloseDatabase();
    event->accept();
}

}  // namespace shell
