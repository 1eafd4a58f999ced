#pragma once
// TForm_EkHesapTahsilatListesi: "e-vorn   Ek Hesap Tahsilat Listesi".  The
// collections of one sub-account by listing kind and date range, their
// totals by kind, the print form TForm_EHTLPrintQR (F2, Shift+F2) and the
// goods paid by a collection (double click, Enter, Space), where it is
// corrected or deleted.  One window for the program's life.
#include "collections/engine/CollectionListReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>
#include <QVariantList>

class QButtonGroup;

namespace collections {

class TForm_EkHesapTahsilatListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_EkHesapTahsilatListesi();

    int EkHesapRecordNo = 0;
    // Loads the collections of the sub-account with the filters reset.
    void Ac(int ekHesapRecordNo);

    QLineEdit* Edit_MusteriNo;
    QLineEdit* Edit_Kodu;
    QLineEdit* Edit_Adi;
    QLineEdit* Edit_Ortak;
    QLineEdit* Edit_Telefon;
    QLineEdit* Edit_Cep;
    QLineEdit* Edit_Komisyoncu;
    QLineEdit* Edit_Danisman;
    QLineEdit* Edit_Barkod;
    QButtonGroup* RadioGroup_ListelemeTuru;
    lists::DateRange Tarih;
    QLineEdit* Edit_Toplam;
    QLineEdit* Edit_Nakit;
    QLineEdit* Edit_Cek;
    QLineEdit* Edit_Senet;
    QLineEdit* Edit_Pos;
    QLineEdit* Edit_Musteri;
    QLineEdit* Edit_Komisyoncu2;
    QLineEdit* Edit_Iskonto;

    // The right button released on a row: a cheque or note whose paper was
    // cashed opens the paper's collection detail, another cheque or note the
    // goods it paid; other rows nothing.
    void rightClickRow(int row);

protected:
    void fillHeader() override;
    void buildStatements() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetFilters();
    QString m_customer;
};

extern QPointer<TForm_EkHesapTahsilatListesi> Form_EkHesapTahsilatListesi;

// The opener's factory: makes the window once and loads the sub-account.
QWidget* makeEkHesapTahsilatListesi(const QVariantList& args);

}  // namespace collections
