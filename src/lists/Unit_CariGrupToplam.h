#pragma once
// TForm_CariGrupToplamlari: per value of account group 1 or 2 the number of
// accounts and the movements debiting and crediting them, optionally with
// one row per account and limited to a date range.  CariGrupPenceresi is
// what it shares with the group detail (Unit_CariGrupListe): the rows in
// memory, the totals over the group rows, the print form, the drill-down.
#include "lists/engine/StatementReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QCheckBox;

namespace lists {

class CariGrupPenceresi : public ListWindow {
    Q_OBJECT
public:
    CariGrupPenceresi(const QString& windowClass, const QString& caption, bool withCount);

    QLineEdit* Edit_Borc = nullptr;
    QLineEdit* Edit_Alacak = nullptr;
    QLineEdit* Edit_Bakiye = nullptr;

    // The form of the window's rows ("Cari Grup Toplamları" / "Cari Grup
    // Detay Liste").
    platform::report::ListReport groupForm(const QString& heading) const;

protected:
    void buildStatements() override {}
    // Puts the rows in the grid and the totals of the group rows (Tur 1;
    // `sumAll`: of every row) in the boxes.
    void showRows(const std::vector<AccountGroupRow>& rows, bool sumAll = false);
    // A group row's double click (group totals only).
    virtual void openGroup(const QString&) {}
    // A double click: an account row opens the account detail, a group row
    // openGroup.
    void openGroupRow(int row);

private:
    bool m_withCount;
};

class TForm_CariGrupToplamlari : public CariGrupPenceresi {
    Q_OBJECT
public:
    TForm_CariGrupToplamlari();

    QButtonGroup* RadioGroup_Grup = nullptr;
    QCheckBox* CheckBox_Detay = nullptr;
    DateRange Tarihler;

    int grupNo() const;

protected:
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    void openGroup(const QString& value) override;
};

extern QPointer<TForm_CariGrupToplamlari> Form_CariGrupToplamlari;

platform::report::ListReport TForm_CariGrupToplamQR(const TForm_CariGrupToplamlari& list);

// "(A) " before the absolute difference when the credits are the greater.
QString cariGrupBakiyeText(double borc, double alacak);

QWidget* makeCariGrupToplamlari(const QVariantList& args);

}  // namespace lists
