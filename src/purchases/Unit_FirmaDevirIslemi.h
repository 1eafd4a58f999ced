#pragma once
// The opening entries, each written in one unit of work when "Kaydet" is
// pressed and closed afterwards:
// - TForm_FirmaDevirIslemi ("Firma Cari Devir İşlemi"): a supplier's
//   opening debit and credit with their date and note, "Devir Bakiye :"
//   following every change (purchases::saveSupplierOpening).
// - TForm_MalDevirIslemi ("Mal Devir İşlemi") and TForm_MalSDevirIslemi
//   ("Mal Sipariş Devir "): a goods item's opening quantity and unit cost
//   of the invoiced or the order track (purchases::saveGoodsOpening).
#include "purchases/engine/Openings.h"

#include <QDialog>
#include <QVariantList>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}  // namespace platform::ui

namespace purchases {

// Joined to the side's caption when its amount is negative: "Devir Alacak eksi olamaz. Kayıt yapılmadı."
extern const QString kDevirEksi;

class TForm_FirmaDevirIslemi : public QDialog {
    Q_OBJECT
public:
    explicit TForm_FirmaDevirIslemi(int firma, QWidget* parent = nullptr);

    QLabel* ST_FirmaNo;
    QLabel* ST_FirmaKodu;
    QLabel* ST_FirmaAdi;
    QDateEdit* DE_Tarih;
    platform::ui::CurrencyEdit* CE_Borc;     // "Devir Borç"
    platform::ui::CurrencyEdit* CE_Alacak;   // "Devir Alacak"
    QLineEdit* Edit_Aciklama;                // "Açıklama :"
    QLabel* ST_Bakiye;                       // "Devir Bakiye :"
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;

    void showBalance();
    void Kaydet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SupplierOpening m_read;
    platform::ui::FormKeys* m_keys = nullptr;
    bool m_started = false;
};

class GoodsOpeningEntry : public QDialog {
    Q_OBJECT
public:
    GoodsOpeningEntry(Track track, int mal, QWidget* parent = nullptr);

    QLabel* ST_MalNo;
    QLabel* ST_MalKodu;
    QLabel* ST_MalAdi;
    platform::ui::CurrencyEdit* CE_Devir;    // "Devir Miktarı :"
    platform::ui::CurrencyEdit* CE_Maliyet;  // "Birim Maliyeti :"
    QLabel* ST_Toplam;                       // "Toplam Maliyeti :"
    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;

    void Kaydet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showTotal();

    Track m_track;
    GoodsOpening m_read;
    platform::ui::FormKeys* m_keys = nullptr;
    bool m_started = false;
};

class TForm_MalDevirIslemi : public GoodsOpeningEntry {
    Q_OBJECT
public:
    explicit TForm_MalDevirIslemi(int mal, QWidget* parent = nullptr)
        : GoodsOpeningEntry(Track::Invoiced, mal, parent) {}
};

class TForm_MalSDevirIslemi : public GoodsOpeningEntry {
    Q_OBJECT
public:
    explicit TForm_MalSDevirIslemi(int mal, QWidget* parent = nullptr) : GoodsOpeningEntry(Track::Order, mal, parent) {}
};

QWidget* makeFirmaDevirIslemi(const QVariantList& args);
QWidget* makeMalDevirIslemi(const QVariantList& args);
QWidget* makeMalSDevirIslemi(const QVariantList& args);

}  // namespace purchases
