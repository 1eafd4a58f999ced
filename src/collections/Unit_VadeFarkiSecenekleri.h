#pragma once
// TForm_VadeFarkiSecenekleri: the late-payment interest options "e-vorn   Vade
// Farkı Seçenekleri".  Made once at start-up, where it reads VFSecenek.ZELP
// of the working folder, and kept for the whole run: closing only hides it,
// so a choice changed and left with "Çık" applies until the program ends.
// "Tamam" (F2) writes the file (only over one that exists) and closes with OK.
#include "collections/engine/LateInterest.h"

#include <QDialog>
#include <QGroupBox>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QPushButton;

namespace platform::ui {
class FormKeys;
}

namespace collections {

// A titled group of radio buttons answering the index of the checked one
// (-1 when none is).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent);
    int itemIndex() const;
    // An index beyond the items checks the last one; below 0 none.
    void setItemIndex(int index);
    int count() const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_buttons;
};

class TForm_VadeFarkiSecenekleri : public QDialog {
    Q_OBJECT
public:
    // Reads VFSecenek.ZELP of workingFolder.
    explicit TForm_VadeFarkiSecenekleri(const QString& workingFolder, QWidget* parent = nullptr);

    static constexpr int kHelpContext = 213;

    TRadioGroup* RadioGroup_FiyatSeviyesi;
    TRadioGroup* RadioGroup_BaslangicTarihi;
    TRadioGroup* RadioGroup_OranBelirleme;
    QDoubleSpinBox* RxSpinEdit_Oran;
    TRadioGroup* RadioGroup_VadeFarkiSuresi;
    QCheckBox* CB_VadeliSatislar;
    QCheckBox* CB_VadesizSatislar;
    QCheckBox* CB_VadeKontrol;
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Cik;
    QPushButton* BitBtn_Yardim;

    // The options as the controls hold them, with the reserved bytes last read.
    InterestOptions options() const;
    void setOptions(const InterestOptions& options);
    // The fixed rate of the rate box, read at each computation.
    double oran() const;

    QString filePath() const { return m_path; }
    void LoadInterestOptions();
    // Writes the controls to the file; "VFSECENEK.ZELP Hata" when it cannot.
    void SaveInterestOptions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateRateBox();
    void tamam();

    QString m_path;
    std::array<std::uint8_t, 5> m_reserved{};
    platform::ui::FormKeys* m_keys;
};

// The one dialog of the run (null before start-up made it).
extern QPointer<TForm_VadeFarkiSecenekleri> Form_VadeFarkiSecenekleri;

// Makes the dialog of the run; the caller deletes it at the end.
void createInterestOptionsDialog(const QString& workingFolder);

}  // namespace collections
