#pragma once
// TForm_AciklamaHatirlat: shows the description (ACIKLAMA) of a customer,
// agent, firm or sub-account that is marked for a reminder, when the row is
// picked or loaded.  The window is made at start-up and lives to the end;
// each reminder binds its memo to the caller's row for the time it is shown.
#include <QDialog>
#include <QPointer>

#include <functional>

class QAction;
class QPlainTextEdit;
class QPushButton;

namespace shell {

class TForm_AciklamaHatirlat : public QDialog {
    Q_OBJECT
public:
    explicit TForm_AciklamaHatirlat(QWidget* parent = nullptr);

    // Binds the memo to the caller's row: `source` answers the row's
    // description, and the memo shows it.  Unbinding empties the memo.
    void bindSource(std::function<QString()> source);
    void unbindSource();
    bool isBound() const { return bool(m_source); }

    QPlainTextEdit* DBMemo_Aciklama;
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Yardim;
    QAction* Action_Tamam;   // "Tamam", also on Esc

    void Action_TamamExecute();
    void BitBtn_YardimClick();

protected:
    // FormShow: the focus goes to the first control.
    void showEvent(QShowEvent* event) override;

private:
    std::function<QString()> m_source;
};

extern QPointer<TForm_AciklamaHatirlat> Form_AciklamaHatirlat;

// The reminder step of pickers, cards and entry windows: when the row's
// RECORD_CODE carries the reminder bit, the window shows the row's
// description modally and is unbound again afterwards.  Nothing happens for
// a row without the bit.
void ShowAciklamaHatirlat(int recordCode, const std::function<QString()>& aciklama);

}  // namespace shell
