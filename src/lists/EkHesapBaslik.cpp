#include "lists/EkHesapBaslik.h"

#include "data/Unit_ZELPData.h"

#include <QLineEdit>

namespace lists {

EkHesapBaslik EkHesapBaslik::read(int ekHesapRecordNo)
{
    platform::db::Query q(data::ZELPData->ReadTransaction(),
                          QStringLiteral("Select EH.ORTAK, EH.BARKODU, MS.RECORD_ID, MS.ID,\n"
                                         "  Cast(MS.ADI || ' ' || MS.SOYADI As VarChar(49)) As F_1, MS.UNVAN,"
                                         " MS.TELEFON,\n"
                                         "  Cast(KM.ADI || ' ' || KM.SOYADI As VarChar(49)) As F_2,"
                                         " DNM.DANISMAN_IS_ADI\n"
                                         "From EKHESAP EH\n"
                                         "Join MUSTERI MS On MS.RECORD_NO = EH.MUSTERIRECORDNO\n"
                                         "Join KOMISYONCU KM On KM.RECORD_NO = EH.KOMISYONCURECORDNO\n"
                                         "Join DANISMAN DNM On DNM.RECORD_NO = EH.DANISMANRECORDNO\n"
                                         "Where EH.RECORD_NO = :EKHESAP"));
    q.bind(QStringLiteral("EKHESAP"), ekHesapRecordNo);
    q.exec();
    EkHesapBaslik b;
    if (q.eof())
        return b;
    b.musteriNo = q.asString(QStringLiteral("RECORD_ID"));
    b.kodu = q.asString(QStringLiteral("ID"));
    b.adiSoyadi = q.asString(QStringLiteral("F_1"));
    b.unvan = q.asString(QStringLiteral("UNVAN"));
    b.telefon = q.asString(QStringLiteral("TELEFON"));
    b.ortak = q.asString(QStringLiteral("ORTAK"));
    b.barkod = q.asString(QStringLiteral("BARKODU"));
    b.komisyoncu = q.asString(QStringLiteral("F_2"));
    b.danisman = q.asString(QStringLiteral("DANISMAN_IS_ADI"));
    return b;
}

QStringList EkHesapBaslik::printLines() const
{
    return {QStringLiteral("Müşteri No: ") + musteriNo + u' ' + adiSoyadi, QStringLiteral("Ortak : ") + ortak,
            QStringLiteral("Komisyoncu: ") + komisyoncu, QStringLiteral("Tel : ") + telefon};
}

EkHesapListesi::EkHesapListesi(const QString& windowClass, const QString& caption, Basliklar basliklar)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand)
{
    const bool iade = basliklar == Basliklar::Iadeler;
    Edit_MusteriNo = addHeaderBox(iade ? QStringLiteral("Müşteri No :") : QString(), 60);
    Edit_Kodu = addHeaderBox(QString(), 80);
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
    m_baslik = EkHesapBaslik::read(EkHesapRecordNo);
    Edit_MusteriNo->setText(m_baslik.musteriNo);
    Edit_Kodu->setText(m_baslik.kodu);
    Edit_AdiSoyadi->setText(m_baslik.adiSoyadi);
    Edit_Ortak->setText(m_baslik.ortak);
    Edit_Komisyoncu->setText(m_baslik.komisyoncu);
    Edit_Danisman->setText(m_baslik.danisman);
    Edit_Barkod->setText(m_baslik.barkod);
}

}  // namespace lists
