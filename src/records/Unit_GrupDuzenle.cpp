/*
 * Renames or deletes one value of a group table in a small dialog. FormShow() reads the title and
 * fills m_groups and the combo box in the same order, so a combo index is also an index into
 * m_groups. Choosing an entry stores that index in m_chosen, and the save and delete handlers
 * reach their row through chosen(). Both pass the write and the refresh of the data module's table
 * to applyEdit() as two separate functions.
 */
#include "records/Unit_GrupDuzenle.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "records/EditorMessages.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace records {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// Counted in characters, and enforced by the edit box itself.
constexpr int kNameLength = 24;

}  // namespace

// m_kind is a reference, so the descriptor must outlive the window; a temporary would leave it
// dangling. The constructor reads nothing from the database: the title and the groups arrive with
// FormShow().
TForm_GrupDuzenle::TForm_GrupDuzenle(const GroupKind& kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_kind(kind)
{
    setObjectName(kind.windowClass.mid(1));   // "Form_MusteriGrup1"
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);

    LB_GrupAdi = new QLabel(this);
    LB_GrupAdi->setObjectName(QStringLiteral("LB_GrupAdi"));
    RxDBLookupCombo1 = new QComboBox(this);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    Label_Yeni = new QLabel(QStringLiteral("Yeni :"), this);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(kNameLength);
    DBEdit1->setEnabled(false);
    BtKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BtKaydet->setObjectName(QStringLiteral("BtKaydet"));
    BtSil = new QPushButton(QStringLiteral("Sil"), this);
    BtSil->setObjectName(QStringLiteral("BtSil"));
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Bt_Cik->setObjectName(QStringLiteral("Bt_Cik"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the name box would
    // then press one of them. With this off, Enter neither saves nor deletes.
    for (QPushButton* b : {BtKaydet, BtSil, Bt_Cik})
        b->setAutoDefault(false);
    BtKaydet->setEnabled(false);
    BtSil->setEnabled(false);

    // FormCreate: Esc closes through Action_Cik.
    Action_Cik = addEscapeCommand(this);

    auto* grid = new QGridLayout;
    grid->addWidget(LB_GrupAdi, 0, 0);
    grid->addWidget(RxDBLookupCombo1, 0, 1);
    grid->addWidget(Label_Yeni, 1, 0);
    grid->addWidget(DBEdit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtKaydet);
    buttons->addWidget(BtSil);
    buttons->addStretch();
    buttons->addWidget(Bt_Cik);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    // activated comes from a choice by the user and not from setCurrentIndex(), so refilling the
    // list does not count as choosing.
    connect(RxDBLookupCombo1, &QComboBox::activated, this, &TForm_GrupDuzenle::RxDBLookupCombo1Change);
    connect(BtKaydet, &QPushButton::clicked, this, &TForm_GrupDuzenle::BtKaydetClick);
    connect(BtSil, &QPushButton::clicked, this, &TForm_GrupDuzenle::BtSilClick);
    connect(Bt_Cik, &QPushButton::clicked, this, &QDialog::reject);
    connect(Action_Cik, &QAction::triggered, this, &TForm_GrupDuzenle::Action_CikExecute);
}

bool TForm_GrupDuzenle::FormShow()
{
    // The title has to be read before the list is checked, since the message for an empty list
    // contains it.
    m_title = groupTitle(m_kind, data::ZELPData->IBTable_ZELPAppOptions);
    LB_GrupAdi->setText(m_title + QStringLiteral(" :"));
    reloadList();
    if (m_groups.empty()) {
        platform::ui::messageDlg(m_kind.emptyListMessage(m_title), MsgKind::Warning, unsigned(MsgButton::Ok));
        return false;
    }
    return true;
}

void TForm_GrupDuzenle::reloadList()
{
    // Positions can shift with each read, so the old choice is dropped together with the old rows.
    m_groups = readGroups(data::ZELPData->ReadTransaction(), m_kind);
    m_chosen = -1;
    const QSignalBlocker block(RxDBLookupCombo1);
    RxDBLookupCombo1->clear();
    for (const GroupEntry& g : m_groups)
        RxDBLookupCombo1->addItem(g.name, g.recordNo);
    // Adding the first item to an empty combo box makes it the current one; -1 takes that back, so
    // that nothing looks chosen while m_chosen is -1.
    RxDBLookupCombo1->setCurrentIndex(-1);
    DBEdit1->clear();
    DBEdit1->setEnabled(false);
    BtKaydet->setEnabled(false);
    BtSil->setEnabled(false);
}

const GroupEntry* TForm_GrupDuzenle::chosen() const
{
    // The pointer leads into m_groups and is good until the next reloadList().
    return m_chosen >= 0 && m_chosen < int(m_groups.size()) ? &m_groups[size_t(m_chosen)] : nullptr;
}

void TForm_GrupDuzenle::RxDBLookupCombo1Change(int index)
{
    m_chosen = index;
    const GroupEntry* g = chosen();
    // The edit box shows the chosen row's stored name; whatever was typed
    // before and not saved is dropped.
    DBEdit1->setText(g ? g->name : QString());
    DBEdit1->setEnabled(g != nullptr);
    BtKaydet->setEnabled(g != nullptr);
    BtSil->setEnabled(g != nullptr);
}

void TForm_GrupDuzenle::BtKaydetClick()
{
    const GroupEntry* g = chosen();
    if (!g)
        return;
    // The typed text goes to renameGroup() as it stands, with no trimming or check here. The group
    // is passed as the row that was read, so its old name is available beside the new one.
    applyEdit(
        this, [&] { return renameGroup(data::ZELPData->IBDatabase_ZELP, m_kind, m_title, *g, DBEdit1->text()); },
        [this] { refreshGroups(); });
}

void TForm_GrupDuzenle::BtSilClick()
{
    const GroupEntry* g = chosen();
    if (!g)
        return;
    if (!confirmYesNo(QStringLiteral("Bu Kayıtı SİLMEK istediğinizden emin misiniz?")))
        return;
    // Reached after a yes; any other answer leaves the table and the choice as they were.
    applyEdit(
        this, [&] { return deleteGroup(data::ZELPData->IBDatabase_ZELP, m_kind, m_title, *g); },
        [this] { refreshGroups(); });
}

// Refreshes just the table of this group kind. If the data module has no lookup table under that
// name, there is no copy to refresh and nothing happens.
void TForm_GrupDuzenle::refreshGroups()
{
    data::TZELPData& dm = *data::ZELPData;
    if (data::LookupTable* t = dm.lookupTable(m_kind.groupTable))
        dm.RefreshTables({t});
}

void TForm_GrupDuzenle::Action_CikExecute()
{
    // Takes the focus out of the name box before the dialog closes.
    Bt_Cik->setFocus();
    reject();
}

QWidget* makeGrupDuzenle(const GroupKind& kind)
{
    // FormShow() runs inside the helper, which uses its answer: false, for an empty list, means
    // that the window is not shown.
    auto* window = new TForm_GrupDuzenle(kind);
    return shownOrFreed(window, [window] { return window->FormShow(); });
}

}  // namespace records
