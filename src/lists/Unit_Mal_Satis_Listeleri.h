#pragma once
// The customer lines of one goods item: TForm_Mal_Satis_Listeleri (its sale
// lines at the branch, with filters and the sales statistics),
// TForm_Mal_Satis2_Listeleri (its sale lines to the branch's customers,
// where a line can be kept out of invoicing) and TForm_Mal_Iade_Listeleri
// (its return lines at the branch).  Each shows the goods item in its head.
#include "lists/engine/DailyReportReads.h"
#include "lists/frame/ListWindow.h"

#include <QDateTime>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QStackedWidget;

namespace lists {

// What the three share: the goods head, read by the goods number.
class MalKalemListesi : public ListWindow {
    Q_OBJECT
public:
    int MalNo = 0;   // MAL.RECORD_ID

    QLineEdit* Edit_MalNo = nullptr;     // "Mal No :"
    QLineEdit* Edit_MalKodu = nullptr;   // "Mal Kodu :"
    QLineEdit* Edit_MalAdi = nullptr;    // "Adı :"
    QLineEdit* Edit_Grup1 = nullptr;
    QLineEdit* Edit_Grup2 = nullptr;

protected:
    MalKalemListesi(const QString& windowClass, const QString& caption);
    void fillHeader() override;
    // The print form's page header lines: the goods item.
    QStringList goodsLines() const;

    GoodsHead m_goods;
};

// The sales statistics under a sale-line list.
class MalSatisListesi : public MalKalemListesi {
    Q_OBJECT
public:
    QLineEdit* Edit_SatisToplami = nullptr;   // "Satış Toplamları :"
    QLineEdit* Edit_Odenen = nullptr;         // "Ödenen :"
    QLineEdit* Edit_OdenenYuzde = nullptr;
    QLineEdit* Edit_VadeFarki = nullptr;      // "Vade Farkı :"
    QLineEdit* Edit_VadeFarkiYuzde = nullptr;
    QLineEdit* Edit_Geciken = nullptr;        // "Geciken :"
    QLineEdit* Edit_GecikenYuzde = nullptr;
    QLineEdit* Edit_Adet = nullptr;           // "Adet :"
    QLineEdit* Edit_Ortalama = nullptr;       // "Ortalama Fiyat :"
    QLineEdit* Edit_FiyatArtisi = nullptr;    // "Fiyat Artışı :"
    QLineEdit* Edit_FiyatArtisiYuzde = nullptr;
    QLineEdit* Edit_Kalan = nullptr;          // "Kalan :"
    QLineEdit* Edit_KalanYuzde = nullptr;
    QWidget* Panel_Istatistik = nullptr;

protected:
    // The grid (with the barcode and invoice columns for the invoicing-mark
    // window) and the statistics' boxes on Panel_Istatistik under it.
    MalSatisListesi(const QString& windowClass, const QString& caption, bool invoicing);
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;

    TotalFormat m_kalanPercent;   // the format of the remainder's percentage
};

class TForm_Mal_Satis_Listeleri : public MalSatisListesi {
    Q_OBJECT
public:
    TForm_Mal_Satis_Listeleri();

    int Mod = 0;              // 1: carried-over lines left out
    QDate IlkTarih, SonTarih;   // both null: no date range

    QStackedWidget* PageControl = nullptr;   // 0 totals, 1 filter
    QButtonGroup* RadioGroup1 = nullptr;     // " Seçenekler " of the totals page
    QButtonGroup* RadioGroup2 = nullptr;     // its copy on the filter page
    QCheckBox* CB_IslemTarihi = nullptr;     // "İşlem Tarihi"
    QCheckBox* CB_VadeTarihi = nullptr;      // "Vade Tarihi"
    QDateEdit* Date_Islem1 = nullptr;
    QDateEdit* Date_Islem2 = nullptr;
    QDateEdit* Date_Vade1 = nullptr;
    QDateEdit* Date_Vade2 = nullptr;
    QPushButton* Btn_Filtre = nullptr;       // totals page -> filter page
    QPushButton* Btn_Toplamlar = nullptr;    // filter page -> totals page, lists

protected:
    void showEvent(QShowEvent* event) override;
    void buildStatements() override;

private:
    bool m_started = false;
};

class TForm_Mal_Satis2_Listeleri : public MalSatisListesi {
    Q_OBJECT
public:
    TForm_Mal_Satis2_Listeleri();

    QGroupBox* Panel_Fatura = nullptr;       // "Ürünün Fatura Kesimini Engelle"
    QCheckBox* CB_FaturaKesme = nullptr;     // "Faturalasını Kesme"
    QPushButton* Btn_Kayit = nullptr;
    QPushButton* Btn_PanelCikis = nullptr;

    // "Kayıt": the mark of the line on the panel.
    void Btn_KayitClick();

protected:
    void buildStatements() override;

private:
    void showMark(int row);

    int m_line = 0;             // SATISKALEM.RECORD_NO on the panel
    QDateTime m_stamp;          // its change stamp as read
};

class TForm_Mal_Iade_Listeleri : public MalKalemListesi {
    Q_OBJECT
public:
    TForm_Mal_Iade_Listeleri();

    QDate IlkTarih, SonTarih;   // both null: every date

    QLineEdit* Edit_Adet = nullptr;       // "Adet :"
    QLineEdit* Edit_Ortalama = nullptr;   // "Ortalama Fiyat :"
    QLineEdit* Edit_Toplam = nullptr;     // "İade Toplamı :"

protected:
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_Mal_Satis_Listeleri> Form_Mal_Satis_Listeleri;
extern QPointer<TForm_Mal_Satis2_Listeleri> Form_Mal_Satis2_Listeleri;
extern QPointer<TForm_Mal_Iade_Listeleri> Form_Mal_Iade_Listeleri;

// The daily totals' drill-downs: the window its global holds is closed, a
// new one made for the goods item and range and shown modeless.
void openMalSatisListeleri(int malNo, int mod, const QDate& first, const QDate& last);
void openMalIadeListeleri(int malNo, const QDate& first, const QDate& last);

// args: goods number, carry-over flag, first date, last date
QWidget* makeMalSatisListeleri(const QVariantList& args);
// args: goods number
QWidget* makeMalSatis2Listeleri(const QVariantList& args);
// args: goods number, first date, last date (null: every date)
QWidget* makeMalIadeListeleri(const QVariantList& args);

}  // namespace lists
