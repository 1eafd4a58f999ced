#pragma once
// The box "Çek Senet" of the cashing and movements windows: one received
// paper with its giver, what was cashed of it and what remains.
#include <QDate>
#include <QGroupBox>
#include <QString>

#include <initializer_list>
#include <utility>

class QAction;
class QBoxLayout;
class QLabel;
class QPushButton;

namespace collections {

struct PaperBoxValues {
    int kayitNo = 0;        // the collection that brought the paper
    QDate vade;
    double meblag = 0;
    QString evrak, banka, musteri, borclu;
    double odenen = 0;
    bool cheque = true;
    bool showCashed = true;   // "Ödenen:" and "Kalan :"
};

class PaperBox : public QGroupBox {
    Q_OBJECT
public:
    explicit PaperBox(QWidget* parent);
    void showPaper(const PaperBoxValues& v);
    void clear();

    QLabel *Label_KayitNo, *Label_Vade, *Label_Meblag, *Label_Evrak, *Label_Banka, *Label_Musteri, *Label_Borclu,
        *Label_Tur, *Label_OdenenTitle, *Label_Odenen, *Label_KalanTitle, *Label_Kalan;
};

// A titled box of captions, each with the label made for it beside it.
QGroupBox* labelBox(QWidget* parent, const QString& title,
                    std::initializer_list<std::pair<QString, QLabel**>> rows);

// The row of buttons under a paper window: its command and "Çık", with Esc
// closing the window.
struct CommandBar {
    QPushButton* command;
    QPushButton* cik;
    QAction* cikAction;
};
CommandBar addCommandBar(QWidget* window, QBoxLayout* layout, const QString& command, const QString& name);

}  // namespace collections
