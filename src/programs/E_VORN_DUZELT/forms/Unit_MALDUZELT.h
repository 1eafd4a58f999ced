#pragma once
// TForm_MALDUZELT ("Mal Düzelt"): the goods master in a grid.  Leaving a
// changed row writes it (repair::saveGoods); "Sil" deletes the current item
// at once unless lines or movements name it.
#include "Unit_Datamodule.h"
#include "service/repair/GoodsCorrection.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace duzelt {

class TForm_MALDUZELT : public QDialog {
    Q_OBJECT
public:
    explicit TForm_MALDUZELT(TDataModule2& data, QWidget* parent = nullptr);

    QTableWidget* Grid_Mal;
    QPushButton* Bt_Sil;     // "Sil"
    QPushButton* Bt_Cikis;   // "Çıkış"

    // Writes the row when it holds changes; false when refused (told).
    bool writeRow(int row);
    void Bt_SilClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void rowChanged(int row, int previous);

    TDataModule2& m_data;
    std::vector<repair::GoodsRow> m_rows;
    bool m_moving = false;
};

}  // namespace duzelt
