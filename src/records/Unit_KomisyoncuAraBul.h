#pragma once
// TForm_KomisyoncuAraBul: the commission agent picker.  The user finds an
// agent by number, code or name (typed texts travel as parameters); picking
// him opens the collection from that agent.  The picker stays open while
// agent collections come and go.
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class DataGrid;
class FormKeys;
}  // namespace platform::ui

namespace records {

class SearchList;

class TForm_KomisyoncuAraBul : public QWidget {
    Q_OBJECT
public:
    explicit TForm_KomisyoncuAraBul(QWidget* parent = nullptr);
    ~TForm_KomisyoncuAraBul() override;

    // The purpose given by the opener: 1 = collection from the agent.
    int Tag = 0;

    QLineEdit* Edit_NO;
    QLineEdit* Edit_KODU;
    QLineEdit* Edit_ADI;
    QLineEdit* Edit_SOYADI;
    platform::ui::DataGrid* RxDBGrid_Komisyoncu;
    QLabel* Label_Detay;      // Şirket Adı, Grup, Adres, Telefon, Cep, Fax of the current agent
    QLabel* StatusBar;        // "%d : %d"
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Vazgec;
    QPushButton* BitBtn_Cik;
    QAction* Action_Tamam;               // F2
    QAction* Action_KomisyoncuNIOEOD;    // Ctrl+K
    QAction* Action_EkHesapListesi;      // Ctrl+L
    QAction* Action_Vazgec;              // Ctrl+Z
    QAction* Action_Cik;                 // Esc

    SearchList* search() const { return m_search; }

public slots:
    // Showing, the reset of Vazgeç and the refresh when an agent
    // collection window closes (it calls this slot by name): inputs empty,
    // every live agent by name.
    void FormShow();
    // The current agent into the inputs, his note, and his collection.
    void Pick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(QLineEdit* input);
    void currentChanged();
    QVariant current(const char* field) const;

    SearchList* m_search;
    platform::ui::FormKeys* m_keys;
    bool m_filling = false;
};

extern QPointer<TForm_KomisyoncuAraBul> Form_KomisyoncuAraBul;

// The opener's factory: args = {purpose, caption}; the opener sets the
// caption after showing.
QWidget* makeKomisyoncuAraBul(const QVariantList& args);

}  // namespace records
