#pragma once
// TForm_FirmaOdemeToplam "Firma Ödemeler Toplamı ": what was paid to the
// suppliers (or one supplier) in a month of the current year, in cash, by
// cheque or note given, and by received papers endorsed to them; per day
// (tab "Günler") and movement by movement (tab "Detay").  Transfers are not
// counted.  Print forms TForm_FirmaOdemeToplamGUN_QR and
// TForm_FirmaOdemeToplamDTY_QR.
#include "lists/frame/ListWindow.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;

namespace purchases {

class TForm_FirmaOdemeToplam : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_FirmaOdemeToplam();

    QComboBox* ComboBox_Firma = nullptr;
    QComboBox* ComboBox_Aylar = nullptr;
    QCheckBox* CheckBox_Nakit = nullptr;
    QCheckBox* CheckBox_Cek = nullptr;
    QCheckBox* CheckBox_Senet = nullptr;
    QCheckBox* CheckBox_Ciro = nullptr;
    QLineEdit* Edit_GunNakit = nullptr;
    QLineEdit* Edit_GunCek = nullptr;
    QLineEdit* Edit_GunCiro = nullptr;
    QLineEdit* Edit_GunToplam = nullptr;
    QLineEdit* Edit_GenelToplam = nullptr;
    QLineEdit* Edit_Adet = nullptr;

    int year() const;

protected:
    void fillHeader() override;
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    bool m_firmsRead = false;
};

QWidget* makeFirmaOdemeToplam(const QVariantList& args);

}  // namespace purchases
