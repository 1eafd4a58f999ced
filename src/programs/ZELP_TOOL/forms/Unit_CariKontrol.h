#pragma once
// The account repair windows: TForm_MusteriCari ("Form_MusteriCari") for
// customers and TForm_FirmaCari ("Firma Cari Kontrol") for supplier firms.
// "Başla" asks, then makes the missing accounts (left list), deletes the
// surplus ones (middle) and those without an owner (right); an account that
// movements name stays and is listed as kept.  "Başla" stays off after a run
// until the window is opened again.
#include "service/repair/AccountRepair.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace tool {

class TForm_CariKontrol : public QDialog {
    Q_OBJECT
public:
    TForm_CariKontrol(platform::db::Connection& connection, repair::RepairVersion version, QWidget* parent = nullptr);

    QListWidget* ListBox_Carisiz;     // rows made
    QListWidget* ListBox_CiftCari;    // surplus rows deleted
    QListWidget* ListBox_Sahipsiz;    // ownerless rows deleted
    QListWidget* ListBox_CariIslem = nullptr;  // firm version only; nothing fills it
    QPushButton* Bt_Basla;            // "Başla"
    QPushButton* Bt_Cikis;            // "Çıkış"

    void Bt_BaslaClick();

    static const QString kQuestion;
    static const QString kDone;

private:
    platform::db::Connection& m_connection;
    repair::RepairVersion m_version;
};

class TForm_MusteriCari : public TForm_CariKontrol {
    Q_OBJECT
public:
    TForm_MusteriCari(platform::db::Connection& connection, QWidget* parent = nullptr);
};

class TForm_FirmaCari : public TForm_CariKontrol {
    Q_OBJECT
public:
    TForm_FirmaCari(platform::db::Connection& connection, QWidget* parent = nullptr);
};

}  // namespace tool
