#pragma once
// TForm_HizliKVDDegistirme: one VAT rate replaced by another on every live
// goods row (records/engine/QuickVat.h), each "Değiştir" in a fresh unit of
// work.  Modeless, made by its opener for every opening, freed on close.
#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace records {

class TForm_HizliKVDDegistirme : public QWidget {
    Q_OBJECT
public:
    explicit TForm_HizliKVDDegistirme(QWidget* parent = nullptr);

    QTableWidget* RxDBGrid1;     // "Mevcut KDV Oranları": column "KDV Oranı"
    QSpinBox* RxSpinEdit2;       // "Eski KDV Oranı"
    QSpinBox* RxSpinEdit1;       // "Yeni KDV Oranı"; disabled until the old rate changes
    QPushButton* BitBtn2;        // "Değiştir"; disabled until the new rate changes
    QPushButton* BitBtn1;        // "Çık", Esc
    QAction* Action_Cik;

    const std::vector<double>& rates() const { return m_rates; }

    // Reads the rates the goods use into the list.
    void FormShow();
    void RxDBGrid1DblClick();
    void RxSpinEdit2DblClick();
    void BitBtn2Click();
    void Action_CikExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<double> m_rates;
};

QWidget* makeHizliKVDDegistirme(const QVariantList& args);

}  // namespace records
