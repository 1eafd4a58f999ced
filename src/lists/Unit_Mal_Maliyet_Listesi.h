#pragma once
// The cost lists: the stock cost list (TForm_Mal_Maliyet_Listesi: each goods
// item by its own method, gross and net tab), the net stock cost list
// (TForm_Mal_StokMaliyet_Listesi: the net stock at the average and the net
// average cost) and the periodic cost list (TForm_Mal_Donemsel_Maliyet: the
// stock at an end date by a chosen method, gross or net).  The unit cost
// optionally with VAT; the totals are plain sums of the stock costs.
#include "lists/MalListesi.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace lists {

class MalMaliyetListesi : public MalListesi {
    Q_OBJECT
public:
    enum class Kind { Stock, NetStock, Period };
    MalMaliyetListesi(Kind kind, const QString& windowClass, const QString& caption);

    QCheckBox* CB_KDV = nullptr;          // "Fiyatlara KDV Dahil Edilsin"
    QCheckBox* CB_Faturasiz = nullptr;    // "Faturalanmıyacaklar Listelensin" (stock cost list)
    QDateEdit* EDT_Tarih = nullptr;       // "Dönem Bitiş Tarihi :" (periodic)
    QButtonGroup* RG_Tur = nullptr;       // "Maliyet Türü " (periodic)
    QButtonGroup* RG_Sekil = nullptr;     // "Hesaplama Şekli" (periodic)
    QWidget* TabSheet_Maliyet = nullptr;
    QWidget* TabSheet_Net = nullptr;
    QLineEdit* ST_Toplam = nullptr;
    QLineEdit* ST_NetToplam = nullptr;

    ListGrid& brut() { return grid(0); }
    ListGrid& net() { return grid(1); }

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    Kind m_kind;
    QString m_brutTitle, m_netTitle;
};

class TForm_Mal_Maliyet_Listesi : public MalMaliyetListesi {
    Q_OBJECT
public:
    TForm_Mal_Maliyet_Listesi();
};
class TForm_Mal_StokMaliyet_Listesi : public MalMaliyetListesi {
    Q_OBJECT
public:
    TForm_Mal_StokMaliyet_Listesi();
};
class TForm_Mal_Donemsel_Maliyet : public MalMaliyetListesi {
    Q_OBJECT
public:
    TForm_Mal_Donemsel_Maliyet();
};

// The print forms; `withKind`: the " Tür " column.
platform::report::ListReport costListPrint(bool withKind, const QString& total);

QWidget* makeMalMaliyetListesi(const QVariantList& args);
QWidget* makeMalStokMaliyetListesi(const QVariantList& args);
QWidget* makeMalDonemselMaliyet(const QVariantList& args);

}  // namespace lists
