#pragma once
// TForm_IadeFisDetay: "İade Fişi Detayı", one saved customer return slip
// with its customer, lines and total.  The slip's date and description can
// be changed ("Kaydet", one unit of work of sales/engine/Return.h, a new
// date carried to every line and its stock movement) and the slip printed
// again through iadeFisiPrinter(); quantities, prices and lines cannot be
// changed here.
#include "sales/engine/Return.h"

#include <QVariantList>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sales {

class TForm_IadeFisDetay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_IadeFisDetay(QWidget* parent = nullptr);
    ~TForm_IadeFisDetay() override;

    // Set by the opener.
    int SlipNo = 0;

    QLabel* Label_FisNo;
    QDateEdit* DBDateEdit1;
    QLineEdit* DBEdit1;
    QLabel* Label_InsertDate;
    QLabel* Label_Sube;
    QLabel* Label_User;
    QLabel* Label_MusteriNo;
    QLabel* Label_MusteriKodu;
    QLabel* Label_MusteriAdi;
    QLabel* Label_Ortak;
    QTableWidget* RxDBGrid1;
    QLabel* Label_Toplam;
    QPushButton* BtKaydet;
    QPushButton* BtYazici;
    QPushButton* BitBtn2;
    QPushButton* BtCik;

    const SavedReturn& slip() const { return m_slip; }

    void BtKaydetClick();
    void BtYaziciClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showSlip();

    SavedReturn m_slip;
    bool m_started = false;
};

// The opener's factory: the window with its slip number set.
QWidget* makeIadeFisDetay(const QVariantList& args);

}  // namespace sales
