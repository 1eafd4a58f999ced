#pragma once
// A commission agent with growers' sub-accounts and their open sale lines,
// written straight into the test's database copy: what the agent collection
// spreads a payment over.
#include "CollectionBooks.h"

#include "collections/CollectionsWindows.h"
#include "collections/Unit_KomisyoncudanTahsilatPrintQR.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/engine/AgentCollection.h"
#include "records/RecordsWindows.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

class AgentBooks : public CollectionBooks {
protected:
    int agentCard(const QString& adi = QStringLiteral("Hasan"), int code = 1, int recordId = 12)
    {
        return books::agent(db, {{"RECORD_CODE", code}, {"RECORD_ID", recordId},
                                 {"ID", QStringLiteral("K%1").arg(recordId)}, {"ADI", adi}, {"SOYADI", "Kabzımal"},
                                 {"HALNO", 7}, {"SIRKETADI", "Hal Ltd"}, {"GRUP", "HAL"}, {"ADRES", "Hal Cad."},
                                 {"SEHIR", "ANTALYA"}, {"TELEFON", "555 0000"}, {"ACIKLAMA", "Not"}});
    }

    // A grower's sub-account under the agent.
    int grower(int agent)
    {
        const int m = customer();
        return ekHesap(m, 1, 1, agent);
    }

    // An open sale line on sub-account e.
    int open(int e, double toplam, double tahsilat = 0, const QDate& islem = QDate(2026, 1, 10),
             const QVariant& vade = {})
    {
        const int m = db.scalar(QStringLiteral("SELECT MUSTERIRECORDNO FROM EKHESAP WHERE RECORD_NO = %1").arg(e))
                          .toInt();
        const int saved = musteri;
        musteri = m;
        const int l = line(toplam, tahsilat, 0, {}, islem, vade, 1, 1, e);
        musteri = saved;
        return l;
    }

    // A statement of a second user, committed.
    void exec(const QString& sql) { write(sql, {}); }

    // The interest rate of the goods the lines sell.
    void MalVadeFarki(double rate) { books::set(db, "MAL", mal, {{"VADEFARKIORANI", rate}}); }

    collections::AgentCollection store(int agent)
    {
        collections::AgentCollection s;
        s.load(collections::readAgentHeader(reader(), agent), collections::readAgentSubAccounts(reader(), agent));
        return s;
    }

    collections::CollectionContext context() const { return {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1}; }

    // The row of the store for sub-account e.
    static int rowOf(const collections::AgentCollection& s, int e)
    {
        for (int r = 0; r < s.count(); ++r)
            if (s.row(r).EkHesapRECORDNO == e)
                return r;
        return -1;
    }

    double balance(int e)
    {
        return number(QStringLiteral("SELECT BAKIYE FROM EKHESAP_DURUM(%1, NULL)").arg(e));
    }
    // The cash box's balance as CARIBAKIYE gives it (debits less credits).
    double cashBalance()
    {
        return number(QStringLiteral("SELECT C_BORC - C_ALACAK FROM CARIBAKIYE(1)"));
    }
};

// The same books with the main window and the windows of the records and
// the collections installed, for the tests that drive the windows.
class AgentWindows : public AgentBooks {
protected:
    void SetUp() override
    {
        AgentBooks::SetUp();
        records::registerRecordWindows();
        collections::registerCollectionWindows();
        collections::setAgentSlipPrinter({});
        mainForm = std::make_unique<shell::TMainForm>(data::SettingsFolders{working.path(), program.path()});
        shell::MainForm = mainForm.get();
    }

    void TearDown() override
    {
        testsupport::deleteWindowsBut(mainForm.get());
        collections::setAgentSlipPrinter({});
        shell::MainForm = nullptr;
        mainForm.reset();
        shell::clearWindowReferences();
        delete collections::Form_VadeFarkiSecenekleri.data();
        AgentBooks::TearDown();
    }

    // The visible window of that class, made active.
    template <class W>
    W* topLevel()
    {
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<W*>(w); t && t->isVisible()) {
                t->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(t));
                return t;
            }
        return nullptr;
    }

    std::unique_ptr<shell::TMainForm> mainForm;
};
