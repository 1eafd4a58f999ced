#pragma once
// The city and district editors, one class over the descriptor of its
// lookup table (records/engine/PlaceEditing.h): choosing a name asks, then
// deletes it unless a master row still holds it.  Made by the opener for
// every opening, shown modally, freed on close.
#include "records/engine/PlaceEditing.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace records {

class TForm_SehirIlceSil : public QDialog {
    Q_OBJECT
public:
    explicit TForm_SehirIlceSil(const PlaceKind& kind, QWidget* parent = nullptr);

    QLabel* LB_GrupAdi;            // "Şehir " or "İlçe "
    QComboBox* RxDBLookupCombo1;   // the names; no choice at first
    QPushButton* Bt_Cik;           // "Çık"
    QAction* Action_Cik;           // Esc

    // Reads the list; an empty one shows its message and answers false.
    bool FormShow();
    // A name was chosen: the delete command.
    void RxDBLookupCombo1Change(int index);
    void Action_CikExecute();

private:
    const PlaceKind& m_kind;
};

QWidget* makeSehirIlceSil(const PlaceKind& kind);

}  // namespace records
