/*
 * Lays out the header boxes over a list about one sub-account and fills them from a single read.
 * The constructor chooses the order and labels of the boxes by layout; fillHeader looks the
 * account up by EkHesapRecordNo, which therefore has to be set before the header is filled.
 */
#include "lists/EkHesapBaslik.h"

#include "data/Unit_ZELPData.h"

#include <QLineEdit>

namespace lists {

EkHesapListesi::EkHesapListesi(const QString& windowClass, const QString& caption, Basliklar basliklar)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand)
{
    const bool iade = basliklar == Basliklar::Iadeler;
    Edit_MusteriNo = addHeaderBox(iade ? QStringLiteral("Müşteri No :") : QString(), 60);
    Edit_Kodu = addHeaderBox(QString(), 80);
    // The returns layout puts the barcode third, the other layout last. Exactly one of the two
    // tests holds, so fillHeader can use Edit_Barkod without a null check.
    if (iade)
        Edit_Barkod = addHeaderBox(QStringLiteral("Barkodu :"), 110);
    Edit_AdiSoyadi = addHeaderBox(QStringLiteral("Adı Soyadı :"), 180);
    Edit_Ortak = addHeaderBox(QStringLiteral("Ortağı :"), 150);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Komisyoncu :"), 150);
    Edit_Danisman = addHeaderBox(iade ? QStringLiteral("Danışmanı :") : QStringLiteral("Danışman :"), 150);
    if (!iade)
        Edit_Barkod = addHeaderBox(QString(), 110);
}

void EkHesapListesi::fillHeader()
{
    // Kept in the member so that baslik() gives the values last shown.
    m_baslik = readEkHesapBaslik(data::ZELPData->ReadTransaction(), EkHesapRecordNo);
    Edit_MusteriNo->setText(m_baslik.musteriNo);
    Edit_Kodu->setText(m_baslik.kodu);
    Edit_AdiSoyadi->setText(m_baslik.adiSoyadi);
    Edit_Ortak->setText(m_baslik.ortak);
    Edit_Komisyoncu->setText(m_baslik.komisyoncu);
    Edit_Danisman->setText(m_baslik.danisman);
    Edit_Barkod->setText(m_baslik.barkod);
}

}  // namespace lists
