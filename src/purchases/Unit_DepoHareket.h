#pragma once
// TForm_DepoHareket: "Depo Hareket İşlemleri", the warehouse transfer slip.
// The user picks the receiving and the giving warehouse, a date, a document
// number and a note, and enters up to 47 goods lines (by number, code or
// name) with a quantity each; the stock panel shows the current line's
// stock in both warehouses (red at 0 and below; shown, never enforced).
// Kaydet (F2) checks, writes the slip with its pairs of movements in one
// unit of work, tells its number and prints it; Vazgeç (Ctrl+Z) drops the
// entry after a question; Esc closes without asking.
#include "purchases/engine/Transfer.h"
#include "purchases/engine/EntryReads.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class FormKeys;
class LineGrid;
}
namespace documents {
class EntryFrame;
struct GoodsItem;
}

namespace purchases {

class TForm_DepoHareket : public QWidget {
    Q_OBJECT
public:
    explicit TForm_DepoHareket(QWidget* parent = nullptr);
    ~TForm_DepoHareket() override;

    enum Col { ColNo = 1, ColKodu, ColAdi, ColAdet };

    QComboBox* RxDBLookupComboGirisDepo;   // "Mal Girişi Yapılan Depo Adı :"
    QComboBox* RxDBLookupComboCikisDepo;   // "Mal Çıkışı Yapılan Depo Adı :"
    QDateEdit* DE_IslemTarihi;
    QLineEdit* Edit_Fisno;
    QLineEdit* Edit_Aciklama;
    platform::ui::LineGrid* SG_DepoIslem;
    QLabel* ST_Toplam;
    QLabel* ST_GDepoStok;
    QLabel* ST_CDepoStok;
    QAction* Action_Kaydet;
    QAction* Action_Vazgec;
    QAction* Action_Cik;
    QPushButton* BitBtn_Kaydet;

    const TransferLines& lines() const { return m_lines; }
    TransferHeader header() const;

    void SaveTransfer();
    void Action_VazgecExecute();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void reopenWarehouses();
    void RecalcTransferGrid();
    void showStock(int line);
    bool editorEnter(int line, int col, const QString& text);
    void gridEnter(int line, int col);
    void setGoods(int line, const documents::GoodsItem& goods);

    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys = nullptr;
    TransferLines m_lines;
    std::vector<Warehouse> m_warehouses;
    QStringList m_goodsNames;
    bool m_changed = false;
    bool m_shown = false;
};

extern QPointer<TForm_DepoHareket> Form_DepoHareket;

QWidget* makeDepoHareket(const QVariantList& args);

}  // namespace purchases
