#pragma once
// TForm_SatisFaturaKalanMallar: one goods item's purchase lines with what is
// still on hand of each, counted first in first out by purchase date against
// all its invoiced sales, and the goods' quantity, cost and opening figures.
#include "lists/frame/ListWindow.h"
#include "sales/engine/SalesLists.h"

#include <QDate>
#include <QPointer>

#include <vector>

namespace sales {

class TForm_SatisFaturaKalanMallar : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_SatisFaturaKalanMallar();

    int MalRecordNo = 0;   // MAL.RECORD_NO

    QLineEdit* Edit_MalNo = nullptr;     // "Mal No :"
    QLineEdit* Edit_MalKodu = nullptr;   // "Mal Kodu :"
    QLineEdit* Edit_MalAdi = nullptr;    // "Adı :"
    QLineEdit* Edit_Firma = nullptr;     // "Firması :"
    QLineEdit* Edit_Grup1 = nullptr;     // the group titles of the settings + " :"
    QLineEdit* Edit_Grup2 = nullptr;

    // "ADETLER"
    QLineEdit* Edit_Alis = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_Iade = nullptr;
    QLineEdit* Edit_Mevcut = nullptr;
    // "MALİYETLER"
    QLineEdit* Edit_Ortalama = nullptr;
    QLineEdit* Edit_Fifo = nullptr;
    QLineEdit* Edit_Lifo = nullptr;
    // "DEVİRLER"
    QLineEdit* Edit_Devir = nullptr;
    QLineEdit* Edit_DevirMaliyeti = nullptr;
    QLineEdit* Edit_DevirToplam = nullptr;

    lists::ListGrid& liste() { return grid(0); }

    // Reads the goods and its figures and makes the rows.
    void Hesapla();

protected:
    void buildStatements() override {}
    void afterOpen() override { Hesapla(); }
    bool event(QEvent* e) override;
};

extern QPointer<TForm_SatisFaturaKalanMallar> Form_SatisFaturaKalanMallar;

// args: goods RECORD_NO, a mode the window does not use
QWidget* makeSatisFaturaKalanMallar(const QVariantList& args);

}  // namespace sales
