#pragma once
// TForm_Aylik_Tahsilat_Toplamlari: the cash, cheque and note collections of
// one month of the current year from sub-accounts (by customer group) and,
// when asked, from agents: day by day ("Günler") and one by one ("Detay").
#include "lists/engine/StatementReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_Aylik_Tahsilat_Toplamlari : public ListWindow {
    Q_OBJECT
public:
    TForm_Aylik_Tahsilat_Toplamlari();

    QComboBox* Grup1Sec = nullptr;
    QComboBox* Grup2Sec = nullptr;
    QComboBox* Grup3Sec = nullptr;
    QLabel* Label_Grup1 = nullptr;
    QLabel* Label_Grup2 = nullptr;
    QLabel* Label_Grup3 = nullptr;
    QComboBox* ComboBox_Aylar = nullptr;
    QCheckBox* CheckBox_Komisyoncu = nullptr;
    QWidget* TabSheet_Gunler = nullptr;
    QWidget* TabSheet_Detay = nullptr;
    QLineEdit* Edit_Nakit = nullptr;
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_DetayToplam = nullptr;

    int ay() const;   // the chosen month, 1 to 12
    // The print titles of the two pages.
    QString gunlukBaslik() const;
    QString detayBaslik() const;

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_grupBasligi;
};

extern QPointer<TForm_Aylik_Tahsilat_Toplamlari> Form_Aylik_Tahsilat_Toplamlari;

platform::report::ListReport TForm_Aylik_Tahsilat_ToplamlariGUN_QR(const TForm_Aylik_Tahsilat_Toplamlari& list);
platform::report::ListReport TForm_Aylik_Tahsilat_ToplamlariDTY_QR(const TForm_Aylik_Tahsilat_Toplamlari& list);

QWidget* makeAylikTahsilatToplamlari(const QVariantList& args);

}  // namespace lists
