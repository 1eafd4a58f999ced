#pragma once
// General accounts, banks with their current accounts and money movements
// written straight into the test's database copy: the books the cash, bank,
// free movement and card-receivable tests work on.
#include "SalesTest.h"

#include "collections/engine/AccountMovements.h"
#include "data/Unit_ZELPData.h"
#include "documents/engine/BalanceText.h"

#include <QComboBox>
#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

class MovementBooks : public SalesTest {
protected:
    int account(const QString& adi)
    {
        static int no = 10;
        ++no;
        return books::account(db, {{"RECORD_CODE", 3}, {"RECORD_ID", no}, {"ADI", adi}, {"GRUP1", ""}, {"GRUP2", ""}});
    }

    struct Bank {
        int no = 0;     // BANKA.RECORD_NO
        int cari = 0;   // its current account (kind 33)
    };
    // A bank with a card terminal; its RECORD_ID differs from its RECORD_NO.
    Bank bank(const QString& adi, int gunSayisi = 0, bool currentAccount = true)
    {
        static int id = 70;
        ++id;
        Bank b;
        b.no = books::bank(db, {{"RECORD_ID", id}, {"ID", QStringLiteral("B%1").arg(id)}, {"ADI", adi},
                                {"SUBEADI", "ÇARŞI"}, {"SUBEKODU", "12"}, {"HESAPNO", "123456"},
                                {"\"GUN SAYISI\"", gunSayisi}, {"POST_CIHAZ_NO", "PC-9"}, {"POST_VAR", 1}});
        if (currentAccount)
            b.cari = books::account(db, {{"RECORD_CODE", 33}, {"RECORD_ID", -id},
                                         {"ID", QStringLiteral("BM%1").arg(id, 6, 10, QLatin1Char('0'))},
                                         {"ADI", adi + QStringLiteral(" MEVDUAT")}, {"GRUP1", ""}, {"GRUP2", ""},
                                         {"REFERANSRECORDNO", b.no}});
        return b;
    }

    int movement(int code, int borclu, int alacakli, double meblag, int devir = 0)
    {
        return books::movement(db, {{"RECORD_CODE", code}, {"SUBE", "ESKİ"}, {"USERADI", "ESKİ"},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"REFERANS1RECORDNO", 3}, {"REFERANS2RECORDNO", 4}, {"MEBLAG", meblag},
                                    {"EVRAK", "E-1"}, {"ACIKLAMA", "eski"}, {"DEVIRKODU", devir}});
    }

    platform::db::ReadHandle reader() { return dm->ReadTransaction(); }
    platform::db::Connection& connection() { return dm->IBDatabase_ZELP; }
    collections::MovementContext context() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1}; }

    // CARIBAKIYE of the account: debits less credits.
    double balance(int cari) { return documents::readAccountFigures(reader(), cari).balance(); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    QVariant column(int cariIslem, const char* name)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM CARIISLEM WHERE RECORD_NO = %2")
                             .arg(QLatin1String(name)).arg(cariIslem));
    }

    // Chooses an entry of a choice as the user does: focus, pick.
    static void choose(QComboBox* box, const QString& name)
    {
        box->setFocus();
        const int i = box->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // Shows the window and waits until it is active.
    static void showActive(QWidget* window)
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // A second user's change of a row: a new stamp.
    void touch(const QString& table, int recordNo)
    {
        platform::db::Connection other(db.params());
        platform::db::Transaction tr(other);
        platform::db::Query q(tr, QStringLiteral("UPDATE %1 SET RECORD_CODE = RECORD_CODE WHERE RECORD_NO = :R")
                                      .arg(table));
        q.bind(QStringLiteral("R"), recordNo);
        q.execute();
        tr.commit();
    }
};
