#pragma once
// TForm_SatisFaturasiDetay: one saved invoice (a sales invoice, the special
// one-line invoice or a supplier return invoice) with its lines; it prints
// the invoice again and deletes it with everything its save wrote, in one
// unit of work (deleteSalesInvoice), checked against the stamps read when
// the window was shown.
#include "sales/engine/SalesInvoiceDetail.h"

#include <QVariantList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sales {

class TForm_SatisFaturasiDetay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_SatisFaturasiDetay(QWidget* parent = nullptr);
    ~TForm_SatisFaturasiDetay() override;

    // Set by the opener: SATISFATURA.RECORD_NO.
    int SatisFaturaRecordNo = 0;

    QLineEdit* DBEdit_MusteriAdi;
    QLineEdit* DBEdit_Adres;
    QLineEdit* DBEdit_Ilce;
    QLineEdit* DBEdit_Sehir;
    QLineEdit* DBEdit_VergiDairesi;
    QLineEdit* DBEdit_VergiNo;
    QLabel* Label_CiftciBelgeNo;
    QLineEdit* DBEdit_CiftciBelgeNo;
    QLabel* Label_BabaAdi;
    QLineEdit* DBEdit_BabaAdi;
    QLineEdit* DBEdit_SeriNo;
    QLineEdit* Edit_FaturaTarihi;
    QLineEdit* Edit_VadeTarihi;
    QLineEdit* DBEdit_User;
    QLineEdit* Edit_KesimTarihi;
    QLineEdit* DBEdit_Aciklama;
    QLineEdit* Edit_Toplam;
    QLineEdit* Edit_Kdv;
    QLineEdit* Edit_GenelToplam;
    QLineEdit* Edit_Iskonto;
    QLineEdit* Edit_Yuvarlama;

    QTableWidget* Grid_Kalemler;
    enum Col { ColMalNo, ColKodu, ColKodu2, ColMalAdi, ColAdet, ColKdv, ColIskonto, ColFiyat, ColToplam, ColCount };

    QPushButton* BitBtn_Sil;
    QPushButton* BitBtn_Yazdir;
    QPushButton* BitBtn_Cik;

    const std::optional<InvoiceDetail>& invoice() const { return m_invoice; }
    int virgul() const { return m_virgul; }

    // The commands.
    void Action_SilExecute();
    void Action_YazdirExecute();
    void Action_CikExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void showInvoice();

    std::optional<InvoiceDetail> m_invoice;
    int m_virgul = 2;
    bool m_started = false;
};

// The opener's factory: args the invoice's RECORD_NO.
QWidget* makeSatisFaturasiDetay(const QVariantList& args);

}  // namespace sales
