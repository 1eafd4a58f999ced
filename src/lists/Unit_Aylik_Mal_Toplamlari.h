#pragma once
// The monthly goods totals of the current year: sales per goods item
// (TForm_Aylik_Mal_Toplamlari, optionally for customers of chosen groups) and
// purchases per goods item on the invoiced track, the order track and both
// (TForm_Aylik_Mal_Alis_Toplamlari).  Each list is one grouped statement.
#include "lists/frame/ListWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace lists {

// "Ocak" .. "Aralık".
const QStringList& monthNames();

class MonthlyList : public ListWindow {
    Q_OBJECT
public:
    MonthlyList(const QString& windowClass, const QString& caption);
    QComboBox* CB_Aylar = nullptr;   // "Aylar :"

protected:
    int month() const;
    QDate firstDay() const;
    QDate lastDay() const;
};

class TForm_Aylik_Mal_Toplamlari : public MonthlyList {
    Q_OBJECT
public:
    TForm_Aylik_Mal_Toplamlari();
    QComboBox* RXDB_LCB_Grup1 = nullptr;
    QComboBox* RXDB_LCB_Grup2 = nullptr;
    QComboBox* RXDB_LCB_Grup3 = nullptr;
    QLabel* Label_Grup1 = nullptr;
    QLabel* Label_Grup2 = nullptr;
    QLabel* Label_Grup3 = nullptr;
    QCheckBox* CB_Sifir = nullptr;   // "Satış Miktarı Sıfır Olan Malları Listeleme"
    QLineEdit* Edit_Toplam = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_Aylik_Mal_Alis_Toplamlari : public MonthlyList {
    Q_OBJECT
public:
    TForm_Aylik_Mal_Alis_Toplamlari();
    QLineEdit* Edit_Alis = nullptr;
    QLineEdit* Edit_Siparis = nullptr;
    QLineEdit* Edit_Toplam = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

QWidget* makeAylikMalToplamlari(const QVariantList& args);
QWidget* makeAylikMalAlisToplamlari(const QVariantList& args);

}  // namespace lists
