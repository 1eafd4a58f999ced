#pragma once
// The lists of order-track returns to suppliers and of one supplier's
// documents, on the list frame:
// - TForm_AlisIadeListesi ("Sipariş İade Listesi"): every return by
//   supplier and dates (both empty at first), its detail on a double click.
// - TForm_MalAlisIadeler ("Mal Sipariş İadeler"): the return lines of one
//   goods item (by its RECORD_ID), no drill-down, no print.
// - FirmaAlisListesi: one supplier's invoiced purchases, order purchases or
//   returns (TForm_FirmaAlisFaturalari, TForm_FirmaAlisGFaturalari,
//   TForm_FirmaAlisIadeler), one window described by a table of its uses.
// - TForm_MalDevirListesi ("Mal Devir Listesi"): the opening stock of both
//   tracks on two pages.
#include "purchases/Unit_AlisFaturaListesi.h"
#include "purchases/engine/PurchaseLists.h"
#include "shell/Openers.h"

#include <QPointer>
#include <QVariantList>

class QCheckBox;

namespace purchases {

class TForm_AlisIadeListesi : public AlisListesi {
    Q_OBJECT
public:
    TForm_AlisIadeListesi();
    QLineEdit* ST_GENELTOPLAM = nullptr;
};

class TForm_MalAlisIadeler : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_MalAlisIadeler();

    QVariant MalNo;   // MAL.RECORD_ID
    QLineEdit* Edit_MalNo;
    QLineEdit* Edit_MalKodu;
    QLineEdit* Edit_MalAdi;
    QLineEdit* Edit_Grup1;
    QLineEdit* Edit_Grup2;
    QLineEdit* Edit_Firma;
    QLineEdit* ST_Adet;     // "Adet : "
    QLineEdit* ST_Toplam;   // "Toplam : "
    QLineEdit* ST_Kalem;    // "İşlem Adet : "

protected:
    void fillHeader() override;
    void buildStatements() override;

private:
    int m_mal = -1;
};

class FirmaAlisListesi : public lists::ListWindow {
    Q_OBJECT
public:
    // One use of the window.
    struct Use {
        QString windowClass, caption, printTitle;
        SupplierDocuments documents;
        std::vector<platform::ui::GridColumn> columns;
        QString summed;                                  // the total's field
        std::vector<platform::report::ListReportColumn> printColumns;
        shell::OpenerId detail;
    };
    static const Use& use(SupplierDocuments documents);

    FirmaAlisListesi(const Use& use, int firma);

    int FirmaRecordNo = 0;
    QLineEdit* ST_Adi;
    QLineEdit* ST_Adres;
    QLineEdit* ST_Ilce;
    QLineEdit* ST_Sehir;
    QLineEdit* ST_Tel;
    QLineEdit* ST_Fax;
    QLineEdit* ST_Cep;
    QLineEdit* ST_Borc;
    QLineEdit* ST_Alacak;
    QLineEdit* ST_Bakiye;
    QLineEdit* ST_Toplam;
    QLineEdit* ST_Adet;

    // The supplier statement when the account moved at all.
    void openStatement();

protected:
    void fillHeader() override;
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Use& m_use;
    int m_cari = 0;
    double m_borc = 0, m_alacak = 0;
    QVariant m_firmaNo;
};

class TForm_MalDevirListesi : public lists::ListWindow {
    Q_OBJECT
public:
    explicit TForm_MalDevirListesi(int page);

    QCheckBox* CheckBox_Deviri;   // "Deviri Olan Malları Göster"
    QLineEdit* ST_RToplam;
    QLineEdit* ST_GToplam;

protected:
    void buildStatements() override;
    std::optional<platform::report::ListReport> printForm() override;
};

// The print forms of the two pages.
platform::report::ListReport TForm_MalRDevirListeQR(const TForm_MalDevirListesi& list);
platform::report::ListReport TForm_MalGDevirListeQR(const TForm_MalDevirListesi& list);

QWidget* makeAlisIadeListesi(const QVariantList& args);
QWidget* makeMalAlisIadeler(const QVariantList& args);
QWidget* makeFirmaAlisFaturalari(const QVariantList& args);
QWidget* makeFirmaAlisGFaturalari(const QVariantList& args);
QWidget* makeFirmaAlisIadeler(const QVariantList& args);
QWidget* makeMalDevirListesi(const QVariantList& args);

}  // namespace purchases
