#pragma once
// TForm_EkHesap_Fis_Listesi: "Ek Hesap Fiş (Bakiye) Listesi".  The
// statement of one sub-account as text lines in two tabs (its sale slips or
// sale lines, its collections and, with "İadeler", its returns) with the
// six totals; a double click opens the document behind a line.  It loads
// again whenever it becomes active.
#include "collections/engine/SlipListing.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>
#include <QVariantList>

class QCheckBox;

namespace collections {

class TForm_EkHesap_Fis_Listesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_EkHesap_Fis_Listesi();

    int EkHesapRecordNo = 0;

    QLineEdit* Edit_MusteriNo;
    QLineEdit* Edit_Kodu;
    QLineEdit* Edit_Adi;
    QLineEdit* Edit_Barkod;
    QLineEdit* Edit_Danisman;
    QLineEdit* Edit_Ortak;
    QLineEdit* Edit_Komisyoncu;
    QCheckBox* CB_Iadeler;
    // The six totals, under each tab's grid.
    struct Totals {
        QLineEdit* satis;
        QLineEdit* musteri;
        QLineEdit* komisyoncu;
        QLineEdit* tahsilat;
        QLineEdit* bakiye;
        QLineEdit* geciken;
    };
    Totals totals[2];

    const SlipListing& listing() const { return m_listing; }
    // A double click on a line of a tab (0 slips, 1 lines).
    void openLine(int tab, int row);

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
    void changeEvent(QEvent* event) override;

private:
    SlipListing m_listing;
    QString m_musteri, m_ortak, m_komisyoncu;
};

extern QPointer<TForm_EkHesap_Fis_Listesi> Form_EkHesap_Fis_Listesi;

QWidget* makeEkHesapFisListesi(const QVariantList& args);

}  // namespace collections
