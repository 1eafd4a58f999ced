/*
 * Builds the menu of the main window and opens the correction windows from it. Each command goes
 * through openWindow(), which reaches the database first, tells a pending note and only then
 * constructs the window. The windows share the one data module held by reference, so it has to
 * outlive this form.
 */
#include "Unit_Main.h"

#include "Unit_EkHesapDuzelt.h"
#include "Unit_EkHesapGrup.h"
#include "Unit_ImalTarih.h"
#include "Unit_KalemDuzelt.h"
#include "Unit_MALDUZELT.h"
#include "Unit_SATIS_OTO_DUZELT.h"
#include "platform/ui/DbErrors.h"

#include <QMenu>
#include <QMenuBar>

namespace duzelt {

TForm1::TForm1(TDataModule2& data, QWidget* parent) : QMainWindow(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("E - VORN düzeltme İşlemleri"));
    Menu_Duzenleme = menuBar()->addMenu(QStringLiteral("Düzenleme İşlemleri"));
    Action_EkHesapDuzelt = Menu_Duzenleme->addAction(QStringLiteral("Ek Hesap Düzelt"));
    Action_EkHesapGrup = Menu_Duzenleme->addAction(QStringLiteral("EkHesap Grup Düzelt"));
    Menu_Duzenleme->addSeparator();
    Action_MalDuzelt = Menu_Duzenleme->addAction(QStringLiteral("Mal Düzelt"));
    Menu_Duzenleme->addSeparator();
    Action_SatisDuzelt = Menu_Duzenleme->addAction(QStringLiteral("Satış Düzelt"));
    Action_SatisOtoDuzelt = Menu_Duzenleme->addAction(QStringLiteral("Satis Oto Düzelt"));
    Action_ImalTarihi = Menu_Duzenleme->addAction(QStringLiteral("İmal Tarihi"));
    Menu_Duzenleme->addSeparator();
    Action_AlisDuzelt = Menu_Duzenleme->addAction(QStringLiteral("Alış Düzelt"));
    Action_Cikis = menuBar()->addAction(QStringLiteral("Çıkış"));

    connect(Action_EkHesapDuzelt, &QAction::triggered, this, [this] { openWindow<TForm_EkHesapDuzelt>(); });
    connect(Action_MalDuzelt, &QAction::triggered, this, [this] { openWindow<TForm_MALDUZELT>(); });
    connect(Action_SatisDuzelt, &QAction::triggered, this, [this] { openWindow<TForm_SatisDuzelt>(); });
    connect(Action_AlisDuzelt, &QAction::triggered, this, [this] { openWindow<TForm_AlisDuzelt>(); });
    connect(Action_EkHesapGrup, &QAction::triggered, this, [this] { openWindow<TForm_EkHesapGrup>(); });
    connect(Action_SatisOtoDuzelt, &QAction::triggered, this, [this] { openWindow<TFRM_SATIS_OTO_DUZELT>(); });
    connect(Action_ImalTarihi, &QAction::triggered, this, [this] { openWindow<TForm_ImalTarih>(); });
    connect(Action_Cikis, &QAction::triggered, this, &QWidget::close);
    resize(520, 320);
}

// Window needs a constructor taking (TDataModule2&, QWidget*) and must be a widget. The body
// stands in this .cpp, so the template can be instantiated only from here. Nothing looks for a
// window already open: choosing a command twice gives two independent windows.
template <class Window>
void TForm1::openWindow()
{
    // The database is reached before a window reads it: one that cannot be
    // reached is told as such, and no window opens empty.
    if (const std::optional<data::Check> failure = m_data.connect()) {
        platform::ui::showMessage(data::messageOf(*failure));
        return;
    }
    // Read-only books, told once, before the first correction is typed.
    if (const std::optional<data::Check> note = m_data.takeNote())
        platform::ui::showMessage(data::messageOf(*note));
    try {
        // The main window is the parent, so windows still open are destroyed with it; one closed
        // earlier deletes itself through WA_DeleteOnClose. show() does not block, so several can
        // be open side by side.
        auto* w = new Window(m_data, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    } catch (const platform::db::DbError& e) {
        // Reached when the constructor lets a database error through; w was never shown then, and
        // the main window carries on.
        platform::ui::showDbError(e);
    }
}

}  // namespace duzelt
