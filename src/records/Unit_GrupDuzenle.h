#pragma once
// The twelve group editors, one class over the descriptor of its group
// table (records/engine/GroupEditing.h): choose a group value, rename it
// with every master row that holds it, or delete it when no master row does.
// "Kaydet" and "Sil" stay disabled until a group is chosen and act on the
// chosen row; a name typed but not saved never reaches the table.  Made by
// the opener for every opening, shown modally, freed on close.
#include "records/engine/GroupEditing.h"

#include <QDialog>
#include <QVariantList>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace records {

class TForm_GrupDuzenle : public QDialog {
    Q_OBJECT
public:
    explicit TForm_GrupDuzenle(const GroupKind& kind, QWidget* parent = nullptr);

    const GroupKind& kind() const { return m_kind; }

    QLabel* LB_GrupAdi;               // the group title + " :"
    QComboBox* RxDBLookupCombo1;      // the group names; no choice at first
    QLabel* Label_Yeni;               // "Yeni :"
    QLineEdit* DBEdit1;               // the chosen group's name, to overtype
    QPushButton* BtKaydet;            // "Kaydet"
    QPushButton* BtSil;               // "Sil"
    QPushButton* Bt_Cik;              // "Çık"
    QAction* Action_Cik;              // Esc

    // Reads the title and the list; an empty list shows its message and
    // answers false (the window is not to be shown).
    bool FormShow();
    // A group was chosen: it becomes the one the commands act on.
    void RxDBLookupCombo1Change(int index);
    void BtKaydetClick();
    void BtSilClick();
    void Action_CikExecute();

    // The chosen group; nullptr before a choice.
    const GroupEntry* chosen() const;

private:
    void reloadList();
    void refreshGroups();   // the data module's copy, after a write

    const GroupKind& m_kind;
    QString m_title;
    std::vector<GroupEntry> m_groups;
    int m_chosen = -1;
};

// The factory of the opener of each group table.
QWidget* makeGrupDuzenle(const GroupKind& kind);

}  // namespace records
