/*
 * Builds the tool's menu over four windows that share one database connection, and starts the
 * program. startTool connects first and makes the main window only when that worked. From then on
 * the menu opens the repair windows modally through runRepair, while the audit windows are just
 * shown and do not block.
 */
#include "Unit_Main.h"

#include "platform/ui/Messages.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace tool {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

TMainForm::TMainForm(TZELPData& data, QWidget* parent) : QMainWindow(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("MainForm"));
    Form_MusteriCari = new TForm_MusteriCari(data.IBDatabase_ZELP, this);
    Form_FirmaCari = new TForm_FirmaCari(data.IBDatabase_ZELP, this);
    Form_AlisFaturaKontrol = new TForm_AlisFaturaKontrol(data.IBDatabase_ZELP, this);
    Form_AlisManuelKontrol = new TForm_AlisManuelKontrol(data.IBDatabase_ZELP, this);

    Menu_Bakim = menuBar()->addMenu(QStringLiteral("&Bakım"));
    Action_MusteriCari = Menu_Bakim->addAction(QStringLiteral("Müşteri Cari Kontrol İşlemi"));
    Menu_Bakim->addSeparator()->setVisible(false);
    Action_FirmaCari = Menu_Bakim->addAction(QStringLiteral("Firma Cari Kontrol İşlemi"));
    Action_FirmaCari->setVisible(false);
    Menu_Kontrol = menuBar()->addMenu(QStringLiteral("Kontrol"));
    Action_AlisFatura = Menu_Kontrol->addAction(QStringLiteral("Alis Fatura Kontrol"));
    Action_AlisManuel = Menu_Kontrol->addAction(QStringLiteral("Alis Manuel Kontrol"));
    // Hiding the menu's own action takes the whole menu off the bar. Its entries stay connected,
    // so showing this action again is enough to offer them.
    Menu_Kontrol->menuAction()->setVisible(false);
    Action_Cikis = menuBar()->addAction(QStringLiteral("Çıkış"));

    connect(Action_MusteriCari, &QAction::triggered, this, [this] { runRepair(Form_MusteriCari); });
    connect(Action_FirmaCari, &QAction::triggered, this, [this] { runRepair(Form_FirmaCari); });
    connect(Action_AlisFatura, &QAction::triggered, Form_AlisFaturaKontrol, &QWidget::show);
    connect(Action_AlisManuel, &QAction::triggered, Form_AlisManuelKontrol, &QWidget::show);
    // The connection is closed before the window. A refusal is reported, but the window closes
    // either way.
    connect(Action_Cikis, &QAction::triggered, this, [this] {
        if (!m_data.CloseDatabase())
            platform::ui::messageDlg(TZELPData::kCloseFailed, MsgKind::Error, unsigned(MsgButton::Ok));
        close();
    });
}

// exec returns once the dialog is closed, so the button comes back between two openings and not
// straight after a run.
void TMainForm::runRepair(TForm_CariKontrol* form)
{
    form->exec();
    // Opened again, the window may run once more.
    form->Bt_Basla->setEnabled(true);
}

bool startTool(TZELPData& data, std::unique_ptr<TMainForm>& mainForm)
{
    // On failure no window is made: mainForm stays empty and the caller ends the program on false.
    if (const auto failure = data.DataModuleCreate()) {
        platform::ui::Message m = data::messageOf(*failure);
        m.buttons = unsigned(MsgButton::Abort);
        platform::ui::showMessage(m);
        return false;
    }
    mainForm = std::make_unique<TMainForm>(data);
    mainForm->show();
    // Read-only books: told before anything is repaired that could not be.
    if (data.StartupNote())
        platform::ui::showMessage(data::messageOf(*data.StartupNote()));
    return true;
}

}  // namespace tool
