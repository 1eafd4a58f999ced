#pragma once
// The main window of the list-report programs: ZELP_OZEL1 ("E-VORN Özel 1":
// the stock-at-date, prescription and customer balance lists) and
// ZELP_OZEL2 ("E-VORN Özel 2": the BS-BA report).  A window of child
// windows with a status bar: "Durum :" and `Statuss`, `Programs`, the
// version text.  The program runs only when its first argument is exactly
// the launch switch; otherwise the window closes as soon as it is shown.
#include "companions/CompanionListWindow.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace platform::db {
class Connection;
}

namespace companions {

class TForm_StokListe;
class TForm_ReceteListe;
class TForm_MusteriListe;
class TForm_bs_ba_Rapor;

enum class OzelBuild { Ozel1, Ozel2 };

// The first argument is the launch switch, exactly and with case.
bool isLaunchSwitch(const QStringList& arguments);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(OzelBuild build, platform::db::Connection& database, QStringList arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // "Show": the window of the reference, made when there is none.
    void StokListesiClick();
    void ReceteListesiClick();   // always a new window
    void MusteriListesiClick();
    void BsBaListesiClick();

    QMdiArea* Mdi = nullptr;
    QLabel* Statuss = nullptr;
    QLabel* Programs = nullptr;
    QLabel* Version = nullptr;
    QMenu* Listeler = nullptr;
    QAction* Act_StokListesi = nullptr;
    QAction* Act_ReceteListesi = nullptr;
    QAction* Act_MusteriListesi = nullptr;
    QAction* Act_BsBaListesi = nullptr;
    QAction* Act_Cikis = nullptr;

    // The window references: empty until first given, cleared when freed.
    QPointer<TForm_StokListe> Form_StokListe;
    QPointer<TForm_ReceteListe> Form_ReceteListe;
    QPointer<TForm_MusteriListe> Form_MusteriListe;
    QPointer<TForm_bs_ba_Rapor> Form_bs_ba_Rapor;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void showChild(CompanionListWindow* window);
    StatusLabels status() const;

    OzelBuild m_build;
    platform::db::Connection& m_db;
    QStringList m_arguments;
    bool m_shown = false;
};

}  // namespace companions
