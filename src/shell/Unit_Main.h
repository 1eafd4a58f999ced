#pragma once
// TMainForm: E_VORN's main window.  It is made first and hidden, shown when
// the start-up is done; closing it closes the database.
#include <QMainWindow>
#include <QPointer>

namespace shell {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // The program's version as the background window and the about box show it.
    static const QString VersionText;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern QPointer<TMainForm> MainForm;

}  // namespace shell
