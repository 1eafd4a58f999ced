#pragma once
// The given papers' payments: TForm_OdenmisCekSenetler "Ödemesi Yapılmış Çek
// ve Senetler Listesi" (every paper with anything paid, by due date),
// TForm_Banka_Cek_Listesi (the unpaid or paid cheques of one bank) and
// TForm_VerilenCekSenetOdemeleri "Çek Veya Senetin Ödemeler Listesi" (the
// closing payments of one paper, each of which can be taken back).  Print
// forms TForm_OdenmisCekSenetlerQR and TForm_BankaCekListesiQR.
#include "lists/frame/ListWindow.h"
#include "purchases/engine/GivenPapers.h"

#include <QVariantList>

class QButtonGroup;
class QLabel;
class QTableWidget;

namespace purchases {

class TForm_OdenmisCekSenetler : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_OdenmisCekSenetler();

    lists::DateRange TarihAraligi;
    QButtonGroup* RadioGroup_Tur = nullptr;
    QLineEdit* Edit_CekToplam = nullptr;
    QLineEdit* Edit_SenetToplam = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Odemeler = nullptr;
    QLineEdit* Edit_Kalan = nullptr;
    QLineEdit* Edit_Adet = nullptr;
    QLineEdit* Edit_KalanAdet = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override { return QStringLiteral("Ödemesi Yapılmış Çek ve Senetler Listesi "); }
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_Banka_Cek_Listesi : public lists::ListWindow {
    Q_OBJECT
public:
    explicit TForm_Banka_Cek_Listesi(int bank);

    QButtonGroup* RadioGroup_Durum = nullptr;
    QLineEdit* Edit_BankaNo = nullptr;
    QLineEdit* Edit_Kodu = nullptr;
    QLineEdit* Edit_Adi = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Adet = nullptr;

protected:
    void fillHeader() override;
    void buildStatements() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    bool paid() const;
    int m_bank;
};

class TForm_VerilenCekSenetOdemeleri : public QWidget {
    Q_OBJECT
public:
    explicit TForm_VerilenCekSenetOdemeleri(int paper, QWidget* parent = nullptr);

    QLabel* ST_OdemeTuru;
    QLabel* ST_Banka;
    QLabel* ST_Vade;
    QLabel* ST_VerildigiYer;
    QLabel* ST_EvrakNo;
    QLabel* ST_Meblag;
    QLabel* ST_Odenen;
    QLabel* ST_Kalan;
    QTableWidget* Grid_Odemeler;
    QLabel* ST_Detay;
    QPushButton* Btn_Sil;
    QPushButton* Btn_Cik;

    void DeleteClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool load();
    void showDetail();

    int m_paper;
    bool m_shown = false;
    std::vector<PaymentMovement> m_payments;
};

platform::report::ListReport TForm_OdenmisCekSenetlerQR(const TForm_OdenmisCekSenetler& list);

QWidget* makeOdenmisCekSenetler(const QVariantList& args);
QWidget* makeBankaCekListesi(const QVariantList& args);
QWidget* makeVerilenCekSenetOdemeleri(const QVariantList& args);

}  // namespace purchases
