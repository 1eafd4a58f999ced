#pragma once
// The cost dialog of a purchase ("Masraf Tanımları"): the two named cost
// slots, in the invoiced track each with its VAT rate.  It edits the inputs
// only; "Tamam" writes them into the holder it was given, "Çık" leaves the
// holder as it was.  The entry and detail windows open it with their own
// slots:  TForm_AlisFaturasi_Masraf dialog(slots, 1); dialog.exec();
// and recompute their figures afterwards.
#include "purchases/engine/PurchaseLines.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}  // namespace platform::ui

namespace purchases {

class CostDialog : public QDialog {
    Q_OBJECT
public:
    // mode 1: opened by an entry window; 2 (any other in the order track):
    // by a detail window.
    CostDialog(Track track, CostSlots& holder, int mode, QWidget* parent = nullptr);

    Track track() const { return m_track; }
    int mode() const { return m_mode; }

    QLineEdit* E_Masraf1Adi;
    QLineEdit* E_Masraf2Adi;
    platform::ui::CurrencyEdit* CE_Masraf1Kdv = nullptr;   // invoiced track only
    platform::ui::CurrencyEdit* CE_Masraf2Kdv = nullptr;
    platform::ui::CurrencyEdit* CE_Masraf1;
    platform::ui::CurrencyEdit* CE_Masraf2;
    QLabel* ST_MasrafToplam;
    QLabel* ST_KDV = nullptr;                              // invoiced track only
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Cik;
    QAction* Action_tamam;
    QAction* Action_Cik;
    QAction* Action_Vazgec;

    // "Tamam": names cut to 16, everything written into the holder, closed.
    void Action_tamamExecute();
    // The inputs filled again from the holder.
    void Action_VazgecExecute();

    // The slots as the inputs hold them now.
    CostSlots typed() const;

private:
    void fill();
    void showFigures();

    Track m_track;
    CostSlots& m_holder;
    int m_mode;
    platform::ui::FormKeys* m_keys = nullptr;
};

class TForm_AlisFaturasi_Masraf : public CostDialog {
    Q_OBJECT
public:
    TForm_AlisFaturasi_Masraf(CostSlots& holder, int mode, QWidget* parent = nullptr)
        : CostDialog(Track::Invoiced, holder, mode, parent)
    {
    }
};

class TForm_AlisGFaturasi_Masraf : public CostDialog {
    Q_OBJECT
public:
    TForm_AlisGFaturasi_Masraf(CostSlots& holder, int mode, QWidget* parent = nullptr)
        : CostDialog(Track::Order, holder, mode, parent)
    {
    }
};

}  // namespace purchases
