#pragma once
// TForm_Cari_Islem_Dokumu: the movements of one current account with a
// running balance, the carry-over before the first date when "Tarih
// Aralığı" is ticked, and the totals; a double click opens the entry
// window that owns a movement.
#include "lists/engine/StatementReads.h"
#include "lists/frame/ListWindow.h"
#include "shell/Openers.h"

#include <QPointer>

namespace lists {

// Where a double click on a statement row leads: the opener, its
// arguments, and whether the statement is computed again afterwards.  No
// opener: the message about which movements can be changed.
struct StatementDrill {
    bool opens = false;
    shell::OpenerId opener{};
    QVariantList args;
    bool recompute = false;
};
// `ownerRecordNo`: the account's REFERANSRECORDNO (its owner supplier).
StatementDrill statementDrill(const StatementLine& line, int ownerRecordNo);

class TForm_Cari_Islem_Dokumu : public ListWindow {
    Q_OBJECT
public:
    TForm_Cari_Islem_Dokumu();

    int CariRecordNo = 0;

    QLineEdit* Edit_CariNo = nullptr;
    QLineEdit* Edit_CariKodu = nullptr;
    QLineEdit* Edit_CariAdi = nullptr;
    QLabel* Label_CariNo = nullptr;
    QLabel* Label_CariKodu = nullptr;
    DateRange Tarihler;
    QLabel* Label_Devir = nullptr;
    QLineEdit* Edit_DevirBorc = nullptr;
    QLineEdit* Edit_DevirAlacak = nullptr;
    QLineEdit* Edit_DevirBakiye = nullptr;
    QLineEdit* Edit_BorcToplam = nullptr;
    QLineEdit* Edit_AlacakToplam = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;

    const AccountHeader& header() const { return m_header; }
    bool aralikli() const;

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void openMovement(int row);
    AccountHeader m_header;
    std::vector<StatementLine> m_lines;
};

extern QPointer<TForm_Cari_Islem_Dokumu> Form_Cari_Islem_Dokumu;

platform::report::ListReport TForm_CariDokumuQR(const TForm_Cari_Islem_Dokumu& list);

// Green for a balance of 0 or more, red for a credit balance.
void paintBalanceBox(QLineEdit* box, bool credit);

// args: the account's RECORD_NO.
QWidget* makeCariIslemDokumu(const QVariantList& args);

}  // namespace lists
