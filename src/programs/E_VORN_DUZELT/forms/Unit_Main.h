#pragma once
// E_VORN_DUZELT's main window TForm1 ("E - VORN düzeltme İşlemleri"): the
// menu "Düzenleme İşlemleri", each command making a new window of its kind
// (shown, freed on close), and "Çıkış".
#include "Unit_Datamodule.h"

#include <QMainWindow>

class QAction;
class QMenu;

namespace duzelt {

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(TDataModule2& data, QWidget* parent = nullptr);

    QMenu* Menu_Duzenleme;
    QAction* Action_EkHesapDuzelt;    // "Ek Hesap Düzelt"
    QAction* Action_EkHesapGrup;      // "EkHesap Grup Düzelt"
    QAction* Action_MalDuzelt;        // "Mal Düzelt"
    QAction* Action_SatisDuzelt;      // "Satış Düzelt"
    QAction* Action_SatisOtoDuzelt;   // "Satis Oto Düzelt"
    QAction* Action_ImalTarihi;       // "İmal Tarihi"
    QAction* Action_AlisDuzelt;       // "Alış Düzelt"
    QAction* Action_Cikis;            // "Çıkış"

private:
    template <class Window>
    void openWindow();

    TDataModule2& m_data;
};

}  // namespace duzelt
