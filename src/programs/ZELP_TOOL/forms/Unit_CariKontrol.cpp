/*
 * Runs the account repair of the repair service from a dialog and lists what it did. One base
 * class serves both customers and firms: the version given to its constructor selects the labels
 * and goes on to the repair, while the two derived classes only fix that version and set the
 * title. A run goes from the user's consent through AccountRepair, which gets the same yes/no
 * question function for its own questions, to the lists and then a closing message.
 */
#include "Unit_CariKontrol.h"

#include "platform/ui/Messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tool {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

const QString TForm_CariKontrol::kQuestion = QStringLiteral(" İşleme baçlamak istediğinizden emin misiniz ?");
const QString TForm_CariKontrol::kDone = QStringLiteral("\n\r İşlem Başarı İle Tamamlanmıştır. \n\r");

namespace carikontrol {

// Takes two grid rows, the label in the given one and the list below it. Lists placed at rows 0
// and 2 thus fill rows 0 to 3, which is why the buttons sit in row 4.
QListWidget* addList(QGridLayout* grid, int row, int column, const QString& label)
{
    grid->addWidget(new QLabel(label), row, column);
    auto* list = new QListWidget;
    list->setMinimumWidth(260);
    grid->addWidget(list, row + 1, column);
    return list;
}

// Anything but "Yes" counts as a no. It is also handed to the repair as its callback, so its
// signature must stay what run accepts.
bool askYes(const QString& text)
{
    return platform::ui::messageDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == MsgButton::Yes;
}

}  // namespace carikontrol

TForm_CariKontrol::TForm_CariKontrol(platform::db::Connection& connection, repair::RepairVersion version,
                                     QWidget* parent)
    : QDialog(parent), m_connection(connection), m_version(version)
{
    const bool customer = version == repair::RepairVersion::Customer;
    auto* grid = new QGridLayout(this);
    ListBox_Carisiz = carikontrol::addList(
        grid, 0, 0, customer ? QStringLiteral("Carisi Olmayan Müşteriler :") : QStringLiteral("Carisi Olmayan Firmalar :"));
    ListBox_CiftCari = carikontrol::addList(
        grid, 0, 1, customer ? QStringLiteral("Çift Carili Müşteriler :") : QStringLiteral("Çift Carili Firmalar :"));
    ListBox_Sahipsiz = carikontrol::addList(
        grid, 0, 2, customer ? QStringLiteral("Müşterisi Olmayan Cariler : ") : QStringLiteral("Firması Olmayan Cariler : "));
    // Created for firms only; code shared by both versions can't count on this list.
    if (!customer)
        ListBox_CariIslem = carikontrol::addList(grid, 2, 2, QStringLiteral("Cari Islem Düzenlemeleri :"));
    Bt_Basla = new QPushButton(QStringLiteral("Başla"));
    Bt_Cikis = new QPushButton(QStringLiteral("Çıkış"));
    grid->addWidget(Bt_Basla, 4, 0);
    grid->addWidget(Bt_Cikis, 4, 2);
    connect(Bt_Basla, &QPushButton::clicked, this, &TForm_CariKontrol::Bt_BaslaClick);
    connect(Bt_Cikis, &QPushButton::clicked, this, &QDialog::close);
    // Fixed size, centred on the screen.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm_CariKontrol::Bt_BaslaClick()
{
    // "Hayır" changes nothing and says nothing was done.
    if (!carikontrol::askYes(kQuestion))
        return;
    // Not enabled again here, whatever the outcome, so a dialog runs the repair once; a "Hayır"
    // above leaves the button usable.
    Bt_Basla->setEnabled(false);
    const repair::AccountRepair repairer(m_connection, m_version);
    repair::RepairLists done;
    const data::Outcome outcome = repairer.run(&carikontrol::askYes, done);
    // The lists are filled before the outcome is looked at, so whatever the repair recorded is
    // shown even when it failed. The pairs hold pointers, which avoids copying the lines.
    for (const auto& [list, lines] : {std::pair{ListBox_Carisiz, &done.created},
                                      std::pair{ListBox_CiftCari, &done.surplus},
                                      std::pair{ListBox_Sahipsiz, &done.orphans}})
        for (const repair::RepairLine& line : *lines)
            list->addItem(repair::repairListLine(line));
    // A failed check shows its own text and returns, so the success message can't follow it.
    if (outcome.status == data::Outcome::Status::Failed && outcome.check) {
        platform::ui::messageDlg(outcome.check->text, MsgKind::Error, unsigned(MsgButton::Ok));
        return;
    }
    // An outcome that wrote nothing gets no success message.
    if (outcome.written())
        platform::ui::showInfo(kDone);
}

TForm_MusteriCari::TForm_MusteriCari(platform::db::Connection& connection, QWidget* parent)
    : TForm_CariKontrol(connection, repair::RepairVersion::Customer, parent)
{
    setWindowTitle(QStringLiteral("Form_MusteriCari"));
}

TForm_FirmaCari::TForm_FirmaCari(platform::db::Connection& connection, QWidget* parent)
    : TForm_CariKontrol(connection, repair::RepairVersion::Firm, parent)
{
    setWindowTitle(QStringLiteral("Firma Cari Kontrol"));
}

}  // namespace tool
