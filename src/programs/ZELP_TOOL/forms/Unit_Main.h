#pragma once
// ZELP_TOOL's main window TMainForm ("MainForm"): the menu "&Bakım" with the
// customer account repair (and the hidden firm repair), the hidden menu
// "Kontrol" with the two purchase audits, and "Çıkış".  The windows are
// made with it, in the program's order, over the data module's connection.
#include "Unit_AlisFaturaKontrol.h"
#include "Unit_CariKontrol.h"
#include "Unit_ZELPDATA.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace tool {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TZELPData& data, QWidget* parent = nullptr);

    QMenu* Menu_Bakim;
    QAction* Action_MusteriCari;   // "Müşteri Cari Kontrol İşlemi"
    QAction* Action_FirmaCari;     // hidden
    QMenu* Menu_Kontrol;           // hidden
    QAction* Action_AlisFatura;    // "Alis Fatura Kontrol"
    QAction* Action_AlisManuel;    // "Alis Manuel Kontrol"
    QAction* Action_Cikis;         // "Çıkış"

    TForm_MusteriCari* Form_MusteriCari;
    TForm_FirmaCari* Form_FirmaCari;
    TForm_AlisFaturaKontrol* Form_AlisFaturaKontrol;
    TForm_AlisManuelKontrol* Form_AlisManuelKontrol;

private:
    void runRepair(TForm_CariKontrol* form);

    TZELPData& m_data;
};

// Starts the program: connects (or shows why not and answers false), then
// shows the main window.
bool startTool(TZELPData& data, std::unique_ptr<TMainForm>& mainForm);

}  // namespace tool
