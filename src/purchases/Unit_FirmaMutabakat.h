#pragma once
// TForm_FirmaMutabakat ("Firma Cari Döküm İşlemi"): a supplier's account as
// a printable text statement (purchases::readSupplierStatement), one block
// per movement, optionally between two dates.  A double click on a line
// opens the document it belongs to and builds the statement again; the
// balance panels (the whole account) lead to the account statement.
#include "lists/frame/ListWindow.h"
#include "purchases/engine/SupplierStatement.h"

#include <QVariantList>

#include <functional>

#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace purchases {

// The supplier's boxes of the statement and of its purchase lists: name,
// address, district, city, phones and the account's debit, credit and
// balance (blue, or red after "(A) " for a credit balance).
struct SupplierBoxes {
    QLineEdit *adi, *adres, *ilce, *sehir, *tel, *fax, *cep, *borc, *alacak, *bakiye;
    void show(const StatementHeader& h) const;
};
// The boxes through the window's header-box maker; double clicks on the
// three figures go to `filter`.
SupplierBoxes makeSupplierBoxes(const std::function<QLineEdit*(const QString&, int)>& addBox, QObject* filter);

class TForm_FirmaMutabakat : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_FirmaMutabakat();

    int CariRecordNo = 0;   // the supplier's account (CARI kind 17)

    QLineEdit* ST_Adi;
    QLineEdit* ST_Adres;
    QLineEdit* ST_Ilce;
    QLineEdit* ST_Sehir;
    QLineEdit* ST_Tel;
    QLineEdit* ST_Fax;
    QLineEdit* ST_Cep;
    QLineEdit* ST_Borc;
    QLineEdit* ST_Alacak;
    QLineEdit* ST_Bakiye;
    lists::DateRange Tarihler;          // "Tarih Aralığı", ILKTARIH, SONTARIH
    QPushButton* Btn_CariHareket;       // "Cari Hareket Döküm"

    const std::vector<StatementLine>& lines() const { return m_lines; }
    const std::optional<StatementHeader>& header() const { return m_header; }
    // The drill-down of a statement line (its index).
    void openLine(int index);
    // The account statement, when the account moved at all.
    void openAccountStatement();

protected:
    void fillHeader() override;
    void buildStatements() override;
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<StatementHeader> m_header;
    std::vector<StatementLine> m_lines;
};

// The print form over the statement's lines.
platform::report::ListReport TForm_FirmaMutabakatQR(const TForm_FirmaMutabakat& statement);

QWidget* makeFirmaMutabakat(const QVariantList& args);

}  // namespace purchases
