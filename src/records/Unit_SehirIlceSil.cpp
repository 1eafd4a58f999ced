#include "records/Unit_SehirIlceSil.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/EditorMessages.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace records {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

TForm_SehirIlceSil::TForm_SehirIlceSil(const PlaceKind& kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_kind(kind)
{
    setObjectName(kind.windowClass.mid(1));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);

    LB_GrupAdi = new QLabel(this);
    LB_GrupAdi->setObjectName(QStringLiteral("LB_GrupAdi"));
    RxDBLookupCombo1 = new QComboBox(this);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Bt_Cik->setObjectName(QStringLiteral("Bt_Cik"));
    Bt_Cik->setAutoDefault(false);
    Action_Cik = addEscapeCommand(this);

    auto* row = new QHBoxLayout;
    row->addWidget(LB_GrupAdi);
    row->addWidget(RxDBLookupCombo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Bt_Cik);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(row);
    outer->addLayout(buttons);

    connect(RxDBLookupCombo1, &QComboBox::activated, this, &TForm_SehirIlceSil::RxDBLookupCombo1Change);
    connect(Bt_Cik, &QPushButton::clicked, this, &QDialog::reject);
    connect(Action_Cik, &QAction::triggered, this, &TForm_SehirIlceSil::Action_CikExecute);
}

bool TForm_SehirIlceSil::FormShow()
{
    LB_GrupAdi->setText(m_kind.label);
    const QStringList names = readPlaces(data::ZELPData->ReadTransaction(), m_kind);
    if (names.isEmpty()) {
        platform::ui::messageDlg(m_kind.emptyMessage, MsgKind::Warning, unsigned(MsgButton::Ok));
        return false;
    }
    const QSignalBlocker block(RxDBLookupCombo1);
    RxDBLookupCombo1->clear();
    RxDBLookupCombo1->addItems(names);
    RxDBLookupCombo1->setCurrentIndex(-1);
    return true;
}

void TForm_SehirIlceSil::RxDBLookupCombo1Change(int index)
{
    if (index < 0)
        return;
    const QString name = RxDBLookupCombo1->itemText(index);
    if (!confirmYesNo(m_kind.confirmation))
        return;
    data::TZELPData& dm = *data::ZELPData;
    applyEdit(
        this, [&] { return deletePlace(dm.IBDatabase_ZELP, m_kind, name); },
        [&] {
            if (data::LookupTable* t = dm.lookupTable(m_kind.table))
                dm.RefreshTables({t});
        });
}

void TForm_SehirIlceSil::Action_CikExecute()
{
    Bt_Cik->setFocus();
    reject();
}

QWidget* makeSehirIlceSil(const PlaceKind& kind)
{
    auto* window = new TForm_SehirIlceSil(kind);
    return shownOrFreed(window, [window] { return window->FormShow(); });
}

}  // namespace records
