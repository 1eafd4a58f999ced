#pragma once
// What the small record windows of the shell (dealer details, product
// registration) share: their "Kayıt" / "Çıkış" buttons under the inputs and
// a date input that may stay empty.
#include <QDate>

class QDateEdit;
class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace shell {

// The empty date of a date input (shown blank, read as NULL).
inline const QDate kEmptyDate{1899, 12, 30};

// A date input "dd.MM.yyyy" with a calendar; kEmptyDate shows blank.
QDateEdit* emptyableDateEdit(QWidget* parent, const char* name);

struct KayitCikis {
    QPushButton* kayit;   // "Kayıt", BitBtn_Kayit
    QPushButton* cikis;   // "Çıkış", BitBtn_Cikis: rejects the dialog
};
// Lays the dialog out: `inputs` above, the two buttons below on the right.
KayitCikis layOutRecordDialog(QDialog* dialog, QLayout* inputs);

}  // namespace shell
