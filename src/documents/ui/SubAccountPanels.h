#pragma once
// The three panels heading the windows that work on one sub-account (the
// credit sale, the collection): its customer, the sub-account itself and
// its state from EKHESAP_DURUM.  A double click on a state figure opens the
// list behind it: sales, collections, slips, overdue lines.
#include <QObject>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace platform::db {
class ReadHandle;
}

namespace documents {

struct SubAccountState;

class SubAccountPanels : public QObject {
    Q_OBJECT
public:
    // Adds the three panels to row; their widgets belong to parent.
    SubAccountPanels(QWidget* parent, QHBoxLayout* row);

    QLabel* Label_MusteriNo;
    QLabel* Label_MusteriKodu;
    QLabel* Label_MusteriAdi;
    QLabel* Label_Telefon;
    QLabel* Label_Ortak;
    QLabel* Label_Komisyoncu;
    QLabel* Label_Grup1;
    QLabel* Label_Grup2;
    QLabel* Label_Barkodu;
    QLabel* Label_Danisman;
    QLabel* Label_Satis;
    QLabel* Label_ETahsilat;
    QLabel* Label_KTahsilat;
    QLabel* Label_TTahsilat;
    QLabel* Label_Bakiye;
    QLabel* Label_Geciken;

    // The sub-account whose lists the figures open.
    void setSubAccount(int ekHesap) { m_ekHesap = ekHesap; }
    // The customer's number, code, name and telephone (a closed or missing
    // customer leaves the panel empty).
    void showCustomer(platform::db::ReadHandle reader, int musteri);
    // The state figures, "%0.2n" and `suffix` after their captions.
    void showState(const SubAccountState& state, const QString& suffix = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_ekHesap = 0;
};

}  // namespace documents
