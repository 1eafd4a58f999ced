#pragma once
// The group totals: per value of a customer group (TForm_Musteri_Grup_
// Toplamlar), of a sub-account group (TForm_EkHesap_Grup_Toplamlar) or of
// the agent group (TForm_Komisyoncu_Grup_Toplamlar), the number of
// sub-accounts, sales, interest, collections, balance and overdue amount as
// the database's group-total procedures give them, with totals over all
// groups.  "Listeleme Türü" only shows or hides columns; a group row whose
// overdue amount is above 0 is drawn red; a double click opens the accounts
// of the group.
#include "lists/engine/HesapListReads.h"
#include "lists/frame/ListWindow.h"

class QButtonGroup;

namespace lists {

class GrupToplamlarListesi : public ListWindow {
    Q_OBJECT
public:
    GrupToplamlarListesi(GroupTotals kind, const QString& windowClass, QWidget* parent = nullptr);

    QButtonGroup* RG_Grup = nullptr;    // the group level (customer and sub-account groups)
    QButtonGroup* RG_Tur = nullptr;     // "Listeleme Türü"
    QLabel* Label_Baslik = nullptr;     // the heading
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_EkHesapTahsilat = nullptr;
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;

    ListGrid& toplamlar() { return grid(0); }
    GroupTotals kind() const { return m_kind; }
    // The level chosen: 1 to 3.
    int level() const;
    QString heading() const;
    // Shows and hides the columns of the view chosen.
    void applyView();
    // The drill-down of a group row.
    void openGroup(int row);

protected:
    void buildStatements() override;
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString levelTitle(int level) const;

    GroupTotals m_kind;
};

class TForm_Musteri_Grup_Toplamlar : public GrupToplamlarListesi {
    Q_OBJECT
public:
    explicit TForm_Musteri_Grup_Toplamlar(QWidget* parent = nullptr);
};
class TForm_EkHesap_Grup_Toplamlar : public GrupToplamlarListesi {
    Q_OBJECT
public:
    explicit TForm_EkHesap_Grup_Toplamlar(QWidget* parent = nullptr);
};
class TForm_Komisyoncu_Grup_Toplamlar : public GrupToplamlarListesi {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Grup_Toplamlar(QWidget* parent = nullptr);
};

// The print form of a group totals window.
platform::report::ListReport grupToplamlariQR(GrupToplamlarListesi& list);

QWidget* makeMusteriGrupToplamlar(const QVariantList& args);
QWidget* makeEkHesapGrupToplamlar(const QVariantList& args);
QWidget* makeKomisyoncuGrupToplamlar(const QVariantList& args);

}  // namespace lists
