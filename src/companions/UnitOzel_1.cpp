/*
 * Builds a main window whose menu opens list windows as maximized children of one MDI area, in two
 * variants chosen by the build value. A menu action calls its click slot, which makes or reuses a
 * window, hands it the shared connection and the two status labels, and passes it to showChild to
 * be wrapped and activated. Closing a child deletes it and empties its reference, so the next
 * click builds a new one. The first show checks the launch argument and closes the window again
 * when it is missing.
 */
#include "companions/UnitOzel_1.h"

#include "companions/Unit_MusteriListe.h"
#include "companions/Unit_ReceteListe.h"
#include "companions/Unit_StokListe.h"
#include "companions/Unit_bs_ba_Rapor.h"
#include "platform/os/Process.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

namespace companions {

bool isLaunchSwitch(const QStringList& arguments)
{
    // Entry 0 is the program path by convention, so a bare start gives a list of one and answers
    // false before at(1) is read out of range.
    return arguments.size() > 1 && arguments.at(1) == platform::os::kLaunchSwitch;
}

TForm1::TForm1(OzelBuild build, platform::db::Connection& database, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), m_build(build), m_db(database), m_arguments(std::move(arguments))
{
    setWindowTitle(build == OzelBuild::Ozel1 ? QStringLiteral("E-VORN Özel 1") : QStringLiteral("E-VORN Özel 2"));
    Mdi = new QMdiArea(this);
    setCentralWidget(Mdi);

    auto* left = new QLabel(QStringLiteral("Durum :"), this);
    Statuss = new QLabel(QStringLiteral("."), this);
    Programs = new QLabel(QStringLiteral("."), this);
    Version = new QLabel(build == OzelBuild::Ozel1 ? QStringLiteral("E - VORN Ozel 1.1")
                                                   : QStringLiteral("E - VORN Ozel 2.1"),
                         this);
    statusBar()->addWidget(left);
    // Spare width is shared 2 to 1 between Statuss and Programs: 300 spare pixels add about 200
    // and 100, while the caption keeps its own width.
    statusBar()->addWidget(Statuss, 2);
    statusBar()->addWidget(Programs, 1);
    statusBar()->addPermanentWidget(Version);

    Act_StokListesi = new QAction(QStringLiteral("Stok Listesi"), this);
    Act_ReceteListesi = new QAction(QStringLiteral("Reçete Listesi"), this);
    Act_MusteriListesi = new QAction(QStringLiteral("Müşteri Listesi"), this);
    Act_BsBaListesi = new QAction(QStringLiteral("BS-BA listesi"), this);
    Act_Cikis = new QAction(QStringLiteral("Çıkış"), this);
    connect(Act_StokListesi, &QAction::triggered, this, &TForm1::StokListesiClick);
    connect(Act_ReceteListesi, &QAction::triggered, this, &TForm1::ReceteListesiClick);
    connect(Act_MusteriListesi, &QAction::triggered, this, &TForm1::MusteriListesiClick);
    connect(Act_BsBaListesi, &QAction::triggered, this, &TForm1::BsBaListesiClick);
    connect(Act_Cikis, &QAction::triggered, this, &QWidget::close);

    // In the Ozel2 branch Listeler stays null, so code that uses the menu must test for it.
    if (build == OzelBuild::Ozel1) {
        Listeler = menuBar()->addMenu(QStringLiteral("Listeler"));
        Listeler->addAction(Act_StokListesi);
        Listeler->addAction(Act_ReceteListesi);
        Listeler->addAction(Act_MusteriListesi);
        // This program offers no BS-BA report.
        QAction* separator = Listeler->addSeparator();
        separator->setVisible(false);
        Listeler->addAction(Act_BsBaListesi);
        Act_BsBaListesi->setVisible(false);
    } else {
        menuBar()->addAction(Act_BsBaListesi);
    }
    menuBar()->addAction(Act_Cikis);

    // The active list window names itself; the main window's own
    // activation clears the name.
    connect(Mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // Three cases: no child or one of another class clears the name, a list with a text shows
        // it, and a list with an empty text leaves the label as it is.
        auto* list = sub ? qobject_cast<CompanionListWindow*>(sub->widget()) : nullptr;
        if (!list)
            Programs->clear();
        else if (!list->programsText().isEmpty())
            Programs->setText(list->programsText());
    });
}

TForm1::~TForm1() = default;

StatusLabels TForm1::status() const
{
    return {Statuss, Programs};
}

void TForm1::showChild(CompanionListWindow* window)
{
    QMdiSubWindow* sub = nullptr;
    // A reused window already sits in a subwindow; finding it here keeps it from being added to
    // the area a second time.
    for (QMdiSubWindow* s : Mdi->subWindowList())
        if (s->widget() == window)
            sub = s;
    if (!sub) {
        sub = Mdi->addSubWindow(window);
        // Closing then deletes the subwindow with the list inside it, which is what empties the
        // QPointer tested by the click slots.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Maximized, the window's icon stands in the menu bar: the toolkit's
        // logo unless it has one of its own, and the program has none.
        QPixmap none(16, 16);
        none.fill(Qt::transparent);
        sub->setWindowIcon(QIcon(none));
    }
    sub->showMaximized();
    Mdi->setActiveSubWindow(sub);
}

void TForm1::StokListesiClick()
{
    if (!Form_StokListe)
        Form_StokListe = new TForm_StokListe(m_db, status());
    showChild(Form_StokListe);
}

void TForm1::ReceteListesiClick()
{
    // There is no test for an open window: the reference moves to the newest list while older ones
    // stay open in the area.
    Form_ReceteListe = new TForm_ReceteListe(m_db, status());
    showChild(Form_ReceteListe);
}

void TForm1::MusteriListesiClick()
{
    if (!Form_MusteriListe)
        Form_MusteriListe = new TForm_MusteriListe(m_db, status());
    showChild(Form_MusteriListe);
}

void TForm1::BsBaListesiClick()
{
    if (!Form_bs_ba_Rapor)
        Form_bs_ba_Rapor = new TForm_bs_ba_Rapor(m_db, status());
    showChild(Form_bs_ba_Rapor);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again, for example after minimizing, so the flag keeps the launch check to
    // the first one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// The close is queued with a zero timer, so it runs from the event loop after the show event has
// returned, not in the middle of it.
void TForm1::FormShow()
{
    // Nothing else on the command line is read.
    if (!isLaunchSwitch(m_arguments))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Every list window goes with the main window (all prescription lists
    // too, not only the newest).
    for (QMdiSubWindow* s : Mdi->subWindowList())
        s->close();
    QMainWindow::closeEvent(event);
}

}  // namespace companions
