#pragma once
// TForm_Kasa_Dokumu: the movements of the cash account of the settings
// between two dates, collections and payments in two columns, with the
// carry-over, the day's totals and the general balance; computed again at
// every activation.
#include "lists/engine/StatementReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_Kasa_Dokumu : public ListWindow {
    Q_OBJECT
public:
    TForm_Kasa_Dokumu();

    DateRange Tarihler;
    QLabel* Label_Devir = nullptr;
    QLineEdit* Edit_DevirBorc = nullptr;
    QLineEdit* Edit_DevirAlacak = nullptr;
    QLineEdit* Edit_GunlukBorc = nullptr;
    QLineEdit* Edit_GunlukAlacak = nullptr;
    QLineEdit* Edit_GenelBorc = nullptr;
    QLineEdit* Edit_GenelAlacak = nullptr;
    QLineEdit* Edit_GenelBakiye = nullptr;
    // The general balance is negative (the box shows its absolute value in red).
    bool GenelBakiyeEksi = false;

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    bool event(QEvent* event) override;

private:
    void openMovement(int row);
    std::vector<StatementLine> m_lines;
};

extern QPointer<TForm_Kasa_Dokumu> Form_Kasa_Dokumu;

platform::report::ListReport TForm_KasaDokumuQR(const TForm_Kasa_Dokumu& list);

QWidget* makeKasaDokumu(const QVariantList& args);

}  // namespace lists
