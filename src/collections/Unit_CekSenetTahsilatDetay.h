#pragma once
// TForm_CekSenetTahsilatDetay: "Çek/Senet Tahsilat Detay".  One received
// paper with one of its cash collections and that collection's expense,
// every money movement of the paper, and the deletion of the shown
// collection (collections::deletePaperCashing, one unit of work).
#include "collections/engine/PaperWrites.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace collections {

class PaperBox;

class TForm_CekSenetTahsilatDetay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_CekSenetTahsilatDetay(QWidget* parent = nullptr);

    // Set by the opener: a code 33 row (1), a code 34 row (2), a paper whose
    // latest cashing is shown (3) or whose bank payment is shown (4).
    int RecordNo = 0;
    int OpenMode = 1;

    QTabWidget* PageControl1;
    PaperBox* Box_CekSenet;
    QLabel *Label_TKayitNo, *Label_TTarih, *Label_TAciklama, *Label_TMeblag, *Label_TKullanici;
    QLabel *Label_MKayitNo, *Label_MTarih, *Label_MCari, *Label_MMeblag, *Label_MKullanici;
    platform::ui::DataGrid* RxDBGrid1;
    QPushButton* Bt_Sil;
    QPushButton* Bt_Cik;
    QAction* Action_Cik;

    const ShownCashing& shown() const { return m_shown; }

    void LoadCollection(int number);
    void ShowMovement(int number);
    void Bt_SilClick();
    bool DeleteCollection();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showCollectionBoxes();
    void updateSil();

    platform::ui::QueryModel* m_model;
    ShownCashing m_shown;
    bool m_started = false;
};

QWidget* makeCekSenetTahsilatDetay(const QVariantList& args);

}  // namespace collections
