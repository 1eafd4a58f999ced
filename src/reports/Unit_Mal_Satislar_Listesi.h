#pragma once
// TForm_Mal_Satislar_Listesi ("e-vorn İlaç Satış Kayıt Kartı"): the sales
// record card of one goods item, chosen by number, barcode or name: every
// sale line with the grower, the sub-account's crop data, the pest and the
// batch, all or of a date range ("Tarih Aralığı").  Printed by
// TForm_MalSatislarListesiQR.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QComboBox;

namespace reports {

class TForm_Mal_Satislar_Listesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_Mal_Satislar_Listesi();

    QLineEdit* EDT_MAL = nullptr;        // "Mal No:"
    QLineEdit* EDT_MALKODU = nullptr;    // "Barkodu :"
    QLineEdit* ST_MALAD = nullptr;       // the name as a text
    QComboBox* Rx_MALADI = nullptr;      // the name choice, in its place
    QLineEdit* ST_FIRMA = nullptr;
    QLineEdit* ST_GRUP1 = nullptr;
    QLineEdit* ST_GRUP2 = nullptr;
    lists::DateRange Tarihler;
    int MalRecordNo = 0;                 // the goods item shown (0: none)

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void numberEntered();
    void barcodeEntered();
    void chooseByName();
    void nameChosen(int index);
    void showGoods(int recordNo, int recordId, const QString& barkod, const QString& adi, const QString& firma,
                   const QString& grup1, const QString& grup2);
    friend platform::report::ListReport TForm_MalSatislarListesiQR(const TForm_Mal_Satislar_Listesi& card);
};

extern QPointer<TForm_Mal_Satislar_Listesi> Form_Mal_Satislar_Listesi;

platform::report::ListReport TForm_MalSatislarListesiQR(const TForm_Mal_Satislar_Listesi& card);

QWidget* makeMalSatislarListesi(const QVariantList& args);

}  // namespace reports
