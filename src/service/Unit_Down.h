#pragma once
// E_VORN_DOWN's window: "E_VORN programini indir" fetches the new main
// program, checks its signature and puts it in place of the working folder's
// program (service::downloadProgram); "Cikis" ends.
#include <QWidget>

class QPushButton;

namespace service {

// The application title of E_VORN_DOWN, the caption of its plain boxes.
inline const QString kDownTitle = QStringLiteral("E_VORN UPDATE");

namespace down {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds KURULUM.INI; `workingFolder` the program replaced.
    TForm1(QString programFolder, QString workingFolder, QWidget* parent = nullptr);

    QPushButton* BitBtn_Indir;   // "E_VORN programini indir"
    QPushButton* BitBtn_Cikis;   // "Cikis"

    void BitBtn_IndirClick();

private:
    QString m_programFolder;
    QString m_workingFolder;
};

}  // namespace down
}  // namespace service
