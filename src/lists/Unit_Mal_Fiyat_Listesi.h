#pragma once
// The price list (TForm_Mal_Fiyat_Listesi: the four sale price levels and the
// VAT of each goods item of MALSTOKLISTE), the goods group totals
// (TForm_Mal_Grup_Toplamlar: per goods group 1, group 2 or firm of the
// branch) and the goods totals of one group or firm
// (TForm_Mal_Toplamlar_Listesi, MALTOPLAM).
#include "lists/MalListesi.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace lists {

class TForm_Mal_Fiyat_Listesi : public MalListesi {
    Q_OBJECT
public:
    TForm_Mal_Fiyat_Listesi();
    QCheckBox* CB_Stok = nullptr;   // "Stokdaki Malların Listesi"

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_Mal_Grup_Toplamlar : public ListWindow {
    Q_OBJECT
public:
    TForm_Mal_Grup_Toplamlar();
    QButtonGroup* RG_Gruplar = nullptr;   // "Mal Grupları"
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_KSatis = nullptr;     // printed only
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_Mal_Toplamlar_Listesi : public ListWindow {
    Q_OBJECT
public:
    // value: a group name (levels 1, 2) or a firm's RECORD_NO as text (3).
    TForm_Mal_Toplamlar_Listesi(const QString& value, int level);
    QCheckBox* CB_Satis = nullptr;        // "Satışı Olan Malları Listele"
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;
    QLineEdit* Edit_Geciken = nullptr;
    QLineEdit* Edit_KSatis = nullptr;     // printed only
    QLineEdit* Edit_VadeFarki = nullptr;  // printed only

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    QString m_value;
    int m_level;
};

QWidget* makeMalFiyatListesi(const QVariantList& args);
QWidget* makeMalGrupToplamlar(const QVariantList& args);
QWidget* makeMalToplamlarListesi(const QVariantList& args);

}  // namespace lists
