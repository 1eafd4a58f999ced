#pragma once
// TForm_Cari_Listesi: the general current accounts, filtered by the two
// account groups; the titles of "No", "Kodu" and "Cari Adı" sort.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_Cari_Listesi : public ListWindow {
    Q_OBJECT
public:
    TForm_Cari_Listesi();

    QComboBox* Grup1Sec = nullptr;
    QComboBox* Grup2Sec = nullptr;
    QLabel* Label_Grup1 = nullptr;
    QLabel* Label_Grup2 = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_Cari_Listesi> Form_Cari_Listesi;

platform::report::ListReport TForm_CariListesiQR(const TForm_Cari_Listesi& list);

QWidget* makeCariListesi(const QVariantList& args);

}  // namespace lists
