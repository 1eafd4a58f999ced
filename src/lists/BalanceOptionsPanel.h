#pragma once
// The balance options of the master balance lists: the small button "E"
// over the balance grid shows the panel in the grid's place with
// "Alt Bakiye Limiti :", "Bakiyeye Göre Listele " and "Bakiyesi Sıfır
// Olanları Listeleme " (ticked); they take effect when "Listele" is pressed
// and stay for the window's life.
#include "lists/engine/MusteriListReads.h"

#include <QObject>

class QCheckBox;
class QPushButton;
class QWidget;

namespace platform::ui {
class CurrencyEdit;
}

namespace lists {

struct ListGrid;

class BalanceOptionsPanel : public QObject {
    Q_OBJECT
public:
    // Built on the grid's page (a vertical layout), before the grid.
    explicit BalanceOptionsPanel(QWidget* page);
    // The grid the panel takes the place of.
    void attach(ListGrid& grid);

    QPushButton* Btn_E = nullptr;
    QWidget* Panel = nullptr;
    platform::ui::CurrencyEdit* CE_LIMIT = nullptr;
    QCheckBox* CB_BAKIYE = nullptr;
    QCheckBox* CB_BAKIYE_2 = nullptr;
    QPushButton* Btn_Listele = nullptr;

    // The options in force: none until the first "Listele".
    BalanceOptions options() const;
    // "Listele": the controls' values come into force and the grid shows.
    void take();

private:
    ListGrid* m_grid = nullptr;
    bool m_applied = false;
    BalanceOptions m_taken;
};

}  // namespace lists
