#pragma once
// E_VORN_UPDATE: the user picks an update script and the program starts
// E_VORN_TXT_UPDATE beside it with the script's path as its one argument,
// then ends.  A runner that cannot be started is told.
#include <QWidget>

class QPushButton;

namespace service::update_chooser {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `runnerPath`: the runner's executable, beside the chooser.
    explicit TForm1(QString runnerPath, QWidget* parent = nullptr);

    QPushButton* BitBtn_Otomatik;   // "Otomatik", disabled
    QPushButton* BitBtn_Manuel;     // "Manuel"
    QPushButton* BitBtn_Cikis;      // "Çıkış"

    void BitBtn_ManuelClick();

private:
    QString m_runnerPath;
};

// The runner's executable beside the chooser in `programFolder`.
QString runnerPath(const QString& programFolder);

}  // namespace service::update_chooser
