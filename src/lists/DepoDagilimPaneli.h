#pragma once
// The warehouse distribution panel "Depolar Stok Listesi" of the stock
// lists: MALDEPOSTOK of one goods item ("Depo Adı", "Stok") over the list,
// brought to the front on demand; "Çıkış" or Esc in its grid sends it back;
// a double click on a warehouse that holds some of the goods item opens its
// movement list.
#include <QFrame>

class QLineEdit;
class QPushButton;

namespace platform::ui {
class DataGrid;
}

namespace lists {

class ListModel;

class DepoDagilimPaneli : public QFrame {
    Q_OBJECT
public:
    explicit DepoDagilimPaneli(QWidget* window);

    QLineEdit* Edit_Adi = nullptr;   // "Adı :"
    platform::ui::DataGrid* grid = nullptr;
    ListModel* model = nullptr;
    QPushButton* Btn_Cikis = nullptr;

    // The goods item's warehouses, in front.
    void showFor(int malRecordNo, const QString& malAdi);
    // To the back, the focus back to the list.
    void sendBack();

signals:
    void sentBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openMovements(int row);
    int m_mal = 0;
};

}  // namespace lists
