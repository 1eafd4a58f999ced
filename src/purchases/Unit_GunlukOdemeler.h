#pragma once
// TForm_GunlukOdemeler "Günlük Ödeme Dökümü": the open given cheques and
// notes due between two dates (upper grid) against the received papers in
// hand due then (lower grid), their difference, and what is open of both up
// to the last date.  A double click opens the given paper's closing window,
// or what a received paper's collection paid.
#include "lists/frame/ListWindow.h"
#include "purchases/engine/PaymentCalendar.h"

#include <QDate>
#include <QVariantList>

class QGroupBox;

namespace purchases {

class TForm_GunlukOdemeler : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_GunlukOdemeler(const QDate& first, const QDate& last);

    QGroupBox* GroupBox_Fark = nullptr;
    QGroupBox* GroupBox_Toplamlar = nullptr;
    QLineEdit* Edit_VCek = nullptr;
    QLineEdit* Edit_VSenet = nullptr;
    QLineEdit* Edit_VToplam = nullptr;
    QLineEdit* Edit_VAdet = nullptr;
    QLineEdit* Edit_ACek = nullptr;
    QLineEdit* Edit_ASenet = nullptr;
    QLineEdit* Edit_AToplam = nullptr;
    QLineEdit* Edit_AAdet = nullptr;
    QLineEdit* Edit_Alinan = nullptr;
    QLineEdit* Edit_Verilen = nullptr;
    QLineEdit* Edit_Fark = nullptr;
    QLineEdit* Edit_AlinanToplam = nullptr;
    QLineEdit* Edit_VerilenToplam = nullptr;
    QLineEdit* Edit_ToplamFark = nullptr;

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override { return dayListTitle(m_first, m_last); }

private:
    QDate m_first, m_last;
    std::vector<DuePaper> m_received;
};

QWidget* makeGunlukOdemeler(const QVariantList& args);

}  // namespace purchases
