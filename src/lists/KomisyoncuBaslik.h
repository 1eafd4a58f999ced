#pragma once
// What the lists of one commission agent share: the agent's card over the
// list (number, code, name, telephone, market number or mobile, company).
#include "lists/frame/ListWindow.h"

namespace lists {

class KomisyoncuListesi : public ListWindow {
    Q_OBJECT
public:
    QLineEdit* Edit_No = nullptr;
    QLineEdit* Edit_Kodu = nullptr;
    QLineEdit* Edit_Adi = nullptr;
    QLineEdit* Edit_Telefon = nullptr;
    QLineEdit* Edit_HalNo = nullptr;   // the collection and sub-account lists
    QLineEdit* Edit_Cep = nullptr;     // the overdue list
    QLineEdit* Edit_Sirket = nullptr;

    int komisyoncu() const { return m_komisyoncu; }

protected:
    enum class Kart {
        HalNo,   // "No :", code, name, telephone, "Hal No :", company
        Cep,     // "Komisyoncu No :", code, name, telephone, "Cep Telefonu :", company
    };
    KomisyoncuListesi(const QString& windowClass, const QString& caption, int komisyoncuRecordNo,
                      Kart kart = Kart::HalNo, QWidget* parent = nullptr);
    void fillHeader() override;

    int m_komisyoncu;
};

}  // namespace lists
