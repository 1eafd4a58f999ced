#pragma once
// TForm_Elimizdeki_Cek_Dokumu ("Elimizdeki Çek/Senet Listesi"): the received
// cheques and notes in hand, collected or endorsed (CEKDOKUM), all or by due
// dates, with the cheque, note and partial payment totals.  The endorsed
// ones show their debtor and the account they went to.  Mode 1
// starts in hand, mode 2 endorsed.  Printing needs ODEME_LISTE_YAZ.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QButtonGroup;

namespace reports {

class TForm_Elimizdeki_Cek_Dokumu : public lists::ListWindow {
    Q_OBJECT
public:
    explicit TForm_Elimizdeki_Cek_Dokumu(int mode);

    int durum() const;

    lists::DateRange Vadeler;
    QButtonGroup* RadioGroup_Durum = nullptr;
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_Genel = nullptr;
    QLineEdit* Edit_Kismi = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void openPaper(lists::ListGrid& g, int row, bool detail);
};

extern QPointer<TForm_Elimizdeki_Cek_Dokumu> Form_Elimizdeki_Cek_Dokumu;

QWidget* makeElimizdekiCekDokumu(const QVariantList& args);

}  // namespace reports
