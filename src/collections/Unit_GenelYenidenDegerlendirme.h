#pragma once
// TForm_GenelYenidenDegerlendirme: the bulk revaluation "e-vorn   Genel
// Yeniden Değerlendirme".  The criteria narrow the open lines without
// interest of the sub-accounts due for revaluation; "Hesapla" shows what
// the chosen price level would do to the balances, "Listele" lists the
// lines (TForm_YenidenDegerlendirmeRaporu), "Kaydet" re-prices them all in
// one unit of work (collections::writeBulkRevaluation) and closes the window.
#include "collections/engine/Revaluation.h"
#include "collections/engine/RevaluationReads.h"

#include <QComboBox>
#include <QDialog>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace documents {
class EntryFrame;
}  // namespace documents

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

// A value list whose entries are read again from the database each time it
// is opened; the first entry is "Hepsi" (no condition), the others carry
// their value (a name, or a record number) as item data.
class TValueCombo : public QComboBox {
    Q_OBJECT
public:
    using Reader = std::function<ChoiceEntries()>;
    TValueCombo(Reader reader, QWidget* parent);
    // Reads the entries again, keeping the chosen value when it is still there.
    void refill();
    // The chosen value; invalid for "Hepsi".
    QVariant value() const;
    void showPopup() override;

private:
    Reader m_reader;
};

class TForm_GenelYenidenDegerlendirme : public QWidget {
    Q_OBJECT
public:
    explicit TForm_GenelYenidenDegerlendirme(QWidget* parent = nullptr);
    ~TForm_GenelYenidenDegerlendirme() override;

    TValueCombo* ComboBox_MusteriGrup1;
    TValueCombo* ComboBox_MusteriGrup2;
    TValueCombo* ComboBox_MusteriGrup3;
    TValueCombo* ComboBox_EkHesapGrup1;
    TValueCombo* ComboBox_EkHesapGrup2;
    TValueCombo* ComboBox_EkHesapGrup3;
    TValueCombo* ComboBox_MalGrup1;
    TValueCombo* ComboBox_MalGrup2;
    QLabel* Label_MusteriGrup1;
    QLabel* Label_MusteriGrup2;
    QLabel* Label_MusteriGrup3;
    QLabel* Label_EkHesapGrup1;
    QLabel* Label_EkHesapGrup2;
    QLabel* Label_EkHesapGrup3;
    QLabel* Label_MalGrup1;
    QLabel* Label_MalGrup2;
    QCheckBox* CB_KomisyonculuMuaf;
    TValueCombo* ComboBox_Komisyoncu;
    TValueCombo* ComboBox_Firma;
    TValueCombo* ComboBox_Mal;
    QCheckBox* CB_VadeliHaric;
    QComboBox* ComboBox_FiyatSeviyesi;
    QLabel* Label_YeniToplam;
    QLabel* Label_EskiToplam;
    QLabel* Label_Fark;
    QPushButton* BitBtn_Hesapla;
    QPushButton* BitBtn_Listele;
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;
    QStatusBar* StatusBar;
    QAction* Action_Kaydet;
    QAction* Action_Cik;

    // The criteria as the window holds them, with the branch and today.
    BulkRevaluationCriteria criteria() const;
    const std::vector<BulkRevaluationLine>& selection() const { return m_lines; }

    // "Hesapla": reads the selection and shows its totals.
    void Compute();
    // "Listele": the report of the lines a save would change (modal).
    void List();
    void Save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildCriteria();
    void buildWindow();
    void buildCommands();
    void criteriaChanged();
    void resetCriteria();

    std::vector<BulkRevaluationLine> m_lines;
    bool m_started = false;
    documents::EntryFrame* m_frame = nullptr;
};

// TForm_YenidenDegerlendirmeRaporu: "Yeniden Değerlendirme Raporu", the
// lines of the selection with their current values.
class TForm_YenidenDegerlendirmeRaporu : public QDialog {
    Q_OBJECT
public:
    TForm_YenidenDegerlendirmeRaporu(const std::vector<BulkRevaluationLine>& lines, QWidget* parent = nullptr);

    platform::ui::DataGrid* DBGrid_Rapor;
    QPushButton* BitBtn_Cik;
    QPushButton* BitBtn_Yardim;

private:
    platform::ui::QueryModel* m_model;
};

// The main menu command's factory.
QWidget* makeGenelYenidenDegerlendirme(const QVariantList& args);

}  // namespace collections
