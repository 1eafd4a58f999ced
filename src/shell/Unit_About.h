#pragma once
// TForm_About: the about box, made on demand by the main window's "Hakkında"
// command and freed when it closes.  A click on its text closes it; a right
// press over its picture or text shows a short panel about the program.
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;

namespace shell {

class TForm_About : public QDialog {
    Q_OBJECT
public:
    explicit TForm_About(const QString& versionText, QWidget* parent = nullptr);

    QLabel* Panel_Picture;   // the picture pane
    QFrame* Panel_Text;      // the text pane
    QLabel* Label1;          // the program's name
    QLabel* Label2;          // what it is for
    QLabel* Label8;          // the version
    QLabel* Label_Cikis;     // the exit line
    QFrame* Panel_Credits;   // hidden until a right press

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // FormClose: the box frees itself and clears its reference.
    void closeEvent(QCloseEvent* event) override;

private:
    void showCredits();
};

extern QPointer<TForm_About> Form_About;

// Closes an about box that is still open, then shows a new one modally.
void ShowAbout(const QString& versionText);

}  // namespace shell
