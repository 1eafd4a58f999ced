#pragma once
// The active-substance search of the sale entry windows: a panel over the
// grid with a text, "ARA" (or Enter) listing the goods whose ETKILIMADDE
// holds it (at least four characters), the highlighted goods' stock in the
// default warehouse, "SEÇ" or a double click choosing it and "Kapat".
#include <QFrame>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace documents {

class EtkenPanel : public QFrame {
    Q_OBJECT
public:
    explicit EtkenPanel(QWidget* parent);

    QLineEdit* Edit_Etken;
    QPushButton* BitBtn_EtkenAra;
    QTableWidget* Grid_Etken;
    QLabel* Label_EtkenStok;
    QPushButton* BitBtn_EtkenSec;
    QPushButton* BitBtn_EtkenKapat;

    void open();

signals:
    // The highlighted goods were chosen; the panel has hidden itself.
    void chosen(int malRecordNo);
    // "Kapat": the panel has hidden itself.
    void closed();

private:
    void search();
    void rowChanged();
    void choose();

    std::vector<int> m_records;
};

}  // namespace documents
