/*
 * Puts an agent's card over a list: the constructor stores the agent's record number and creates
 * the boxes, and fillHeader reads the card by that number and writes it into them. Which boxes
 * exist depends on the card layout, so the two methods have to agree on what may be null.
 */
#include "lists/KomisyoncuBaslik.h"

#include "data/Unit_ZELPData.h"
#include "lists/engine/HesapListReads.h"

#include <QLineEdit>

namespace lists {

KomisyoncuListesi::KomisyoncuListesi(const QString& windowClass, const QString& caption, int komisyoncuRecordNo,
                                     Kart kart, QWidget* parent)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand, parent), m_komisyoncu(komisyoncuRecordNo)
{
    const bool cep = kart == Kart::Cep;
    Edit_No = addHeaderBox(cep ? QStringLiteral("Komisyoncu No :") : QStringLiteral("No :"), 60);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 80);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı Soyadı :"), 180);
    Edit_Telefon = addHeaderBox(QStringLiteral("Telefon :"), 110);
    // Just one of these two boxes is created; the pointer of the other stays null for the life of
    // the window.
    if (cep)
        Edit_Cep = addHeaderBox(QStringLiteral("Cep Telefonu :"), 110);
    else
        Edit_HalNo = addHeaderBox(QStringLiteral("Hal No :"), 60);
    Edit_Sirket = addHeaderBox(QStringLiteral("Şirket Adı :"), 180);
}

void KomisyoncuListesi::fillHeader()
{
    const AgentCard card = readAgentCard(data::ZELPData->ReadTransaction(), m_komisyoncu);
    Edit_No->setText(QString::number(card.no));
    Edit_Kodu->setText(card.kodu);
    Edit_Adi->setText(card.adiSoyadi);
    Edit_Telefon->setText(card.telefon);
    // The null tests stand in for the layout, which is not stored.
    if (Edit_HalNo)
        Edit_HalNo->setText(QString::number(card.halNo));
    if (Edit_Cep)
        Edit_Cep->setText(card.cep);
    Edit_Sirket->setText(card.sirket);
}

}  // namespace lists
