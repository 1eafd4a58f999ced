#pragma once
// The purchase headers of both tracks, by supplier and invoice date:
// TForm_AlisFaturaListesi (invoiced purchases, ALISFATURA) and
// TForm_AlisGFaturaListesi (order purchases, ALISGFATURA).  A double click
// opens the purchase's detail and lists again; "Yazdır" prints the list
// (left button) or previews it (right button).
#include "lists/frame/ListWindow.h"
#include "purchases/engine/PurchaseLines.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;

namespace purchases {

// What the two lists share: the supplier box, the two dates, the statement,
// the title pieces and the drill-down.
class AlisListesi : public lists::ListWindow {
    Q_OBJECT
public:
    QComboBox* FirmaSec = nullptr;     // "Hepsi", then every supplier by name (data: RECORD_NO)
    QDateEdit* DateEdit1 = nullptr;    // "İlk Tarih :"
    QDateEdit* DateEdit2 = nullptr;    // "Son Tarih :"
    QLineEdit* Edit_Adet = nullptr;    // "Adet "

    lists::ListGrid& liste() { return grid(0); }
    // The supplier's name in the last load's title (empty for "Hepsi").
    QString firmaAdi() const { return m_firma; }

protected:
    struct Track {
        QString windowClass;
        QString caption;
        purchases::Track kind;         // invoiced (ALISFATURA) or order (ALISGFATURA)
        QString subject;               // the end of the title
        std::function<void(int)> openDetail;
        // The rows of another list with the same filters (supplier, dates);
        // none: the purchase headers of `kind`.
        std::function<lists::ListStatement(const QVariant& firma, const QDate& ilk, const QDate& son)> rows{};
    };
    explicit AlisListesi(Track track);

    void fillHeader() override;
    void buildStatements() override;
    QString buildTitle() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Track m_track;
    QString m_ilk, m_son, m_firma;
};

class TForm_AlisFaturaListesi : public AlisListesi {
    Q_OBJECT
public:
    TForm_AlisFaturaListesi();

    QLineEdit* Edit_Matrah = nullptr;     // "Matrah :" ΣTOPLAM − ΣISKONTO
    QLineEdit* Edit_Kdv = nullptr;        // "Kdv :"
    QLineEdit* Edit_Iskonto = nullptr;    // "Iskonto :"
    QLineEdit* Edit_Toplam = nullptr;     // "Toplam:" ΣGENELTOPLAM

protected:
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_AlisGFaturaListesi : public AlisListesi {
    Q_OBJECT
public:
    TForm_AlisGFaturaListesi();

    QLineEdit* Edit_Toplam = nullptr;     // "Toplam " ΣGENELTOPLAM

protected:
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_AlisFaturaListesi> Form_AlisFaturaListesi;
extern QPointer<TForm_AlisGFaturaListesi> Form_AlisGFaturaListesi;

// The print forms over the window's rows, with its figures.
platform::report::ListReport TForm_AlisFaturaListesiQR(const TForm_AlisFaturaListesi& list);
platform::report::ListReport TForm_AlisGFaturaListesiQR(const TForm_AlisGFaturaListesi& list);

QWidget* makeAlisFaturaListesi(const QVariantList& args);
QWidget* makeAlisGFaturaListesi(const QVariantList& args);

}  // namespace purchases
