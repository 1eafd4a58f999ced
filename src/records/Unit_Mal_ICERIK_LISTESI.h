#pragma once
// TForm_Mal_ICERIK_LISTESI: every goods item, deleted ones included, with its
// barcode, registration holder, group, formulation and active substance, so
// the dealer sees which product contains what and can hand the list on as a
// workbook.  It only reads.
#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
}  // namespace platform::ui

namespace records {

class TForm_Mal_ICERIK_LISTESI : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Mal_ICERIK_LISTESI(QWidget* parent = nullptr);
    ~TForm_Mal_ICERIK_LISTESI() override;

    platform::ui::DataGrid* RxDBGrid1;
    platform::ui::QueryModel* IBQuery_Mal;
    QMenu* PopupMenu1;
    QAction* Excel1;          // "Excel"
    QAction* Action_Cik;      // Esc
    QPushButton* BitBtn_Cikis;

public slots:
    void Excel1Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern QPointer<TForm_Mal_ICERIK_LISTESI> Form_Mal_ICERIK_LISTESI;

// The opener's factory: a new list each time (the opener closes the open one).
QWidget* makeMalIcerikListesi(const QVariantList& args);

}  // namespace records
