#pragma once
// TForm_BankaCiroluCekListesi ("Bankadaki Cirolu Çek Senetler Listesi"):
// the received papers endorsed to one bank (its endorsed-papers account),
// with the cheque and note totals and counts.  Mode 1 lists, mode 2 takes
// papers back (the endorsement return), mode 3 collects them at the bank;
// the window opened for a row does the writing, and the list is read again
// after it.  Without a bank given the bank is chosen in "Banka :".
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QComboBox;

namespace reports {

class TForm_BankaCiroluCekListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_BankaCiroluCekListesi(int banka, int mode);

    int mode() const { return m_mode; }
    // The bank listed: the one given, else the one chosen (0: "Bos").
    int banka() const;

    QComboBox* RxDBLookupCombo_Banka = nullptr;   // none when a bank was given
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_CekAdet = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_SenetAdet = nullptr;
    QLineEdit* Edit_Genel = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    // The endorsement return (return: true) or the bank collection of a
    // row's paper, then the list again.
    void openPaper(int row, bool giveBack);

    int m_banka;
    int m_mode;
    QString m_bankaAdi;
};

// The print form over the window's rows.
platform::report::ListReport TForm_BankaCiroluCekListesiQR(const TForm_BankaCiroluCekListesi& report);

extern QPointer<TForm_BankaCiroluCekListesi> Form_BankaCiroluCekListesi;

// Arguments: the bank (0: chosen in the window) and the mode.
QWidget* makeBankaCiroluCekListesi(const QVariantList& args);

}  // namespace reports
