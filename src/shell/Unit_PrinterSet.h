#pragma once
// TForm_PRINTERSET ("Printer Set"): the printer, copies, question and
// orientation of the three printed document kinds, kept in PRINTER_SET.INI
// (sections "SATIS", "TAHSILAT", "FATURA"), and whether the program prints
// after saving at all (YaziciYaz of ZELP.INI).  Opened modeless from the
// menu item "Yazici"; frees itself when it closes.
//
// "Yazıcı YAZ " shows checked for every YaziciYaz the print entries print
// with ("YAZ", the default "Yok", ...), unchecked only for the off switch
// ("YAZMA" in any case), so saving a printer setting never turns printing
// off unasked.
#include <QString>
#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace shell {

class TForm_PRINTERSET : public QWidget {
    Q_OBJECT
public:
    // ZELP.INI and PRINTER_SET.INI are those of the working folder.
    explicit TForm_PRINTERSET(const QString& workingFolder, QWidget* parent = nullptr);

    // One group box per section.
    struct Section {
        QString name;            // "SATIS", "TAHSILAT", "FATURA"
        QGroupBox* group = nullptr;
        QCheckBox* printer = nullptr;    // CB_SATIS, ...
        QLabel* index = nullptr;         // ST_SATIS, ...
        QPushButton* choose = nullptr;   // opens the print dialog
        QSpinBox* copies = nullptr;      // EDT_SATIS, ...
        QCheckBox* ask = nullptr;        // CB_SATISSOR, ... "Yazıcı Seçimi"
        QRadioButton* portrait = nullptr;   // "Dikey"
        QRadioButton* landscape = nullptr;  // "Yatay"
    };
    Section SATIS;
    Section TAHSILAT;
    Section FATURA;
    QSpinBox* KALEM_SAYISI;
    QCheckBox* CB_YAZICI;        // "Yazıcı YAZ "
    QPushButton* BitBtn_Kayit;   // "Kayıt"
    QPushButton* BitBtn_Cikis;   // "Çıkış"

    QString zelpIniPath() const;
    QString printerIniPath() const;

    // Reads both files into the controls (runs when the window is shown).
    void FormShow();
    // Writes both files, shows "Kayıt işlemi Tamamlandı." and closes.
    void BitBtn_KayitClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildSection(Section& s, const QString& name, const QString& caption);
    void readSection(Section& s);
    void writeSection(const Section& s);
    void chooseClick(Section& s);

    QString m_workingFolder;
};

// Whether the box "Yazıcı YAZ " shows checked for a stored YaziciYaz.
bool yaziciYazChecked(const QString& value);

// The opener's factory: a fresh window for every opening.
QWidget* makePrinterSet(const QVariantList& args);

}  // namespace shell
