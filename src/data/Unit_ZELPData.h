#pragma once
// TZELPData: the one shared data module of E_VORN.  It reads ZELP.INI once,
// holds the one database connection and the shared transaction, the small
// tables every window picks from, and the helper routines that cards, group
// editors and entry windows call.
#include "data/AppSettings.h"
#include "data/LookupTable.h"
#include "data/RecordStamp.h"
#include "data/Rights.h"
#include "data/SqlNames.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace data {

// The settings row of ZELPAPPOPTIONS as the data module copies it when it
// opens the books and at every LoadOptions; the values below are the ones
// held where the settings table has no row.
struct TProgramOptions {
    QString FIRMAADI;
    int MAXAKTIFKULLANICISAYISI = 1;
    QDate DEVIRTARIHI = QDate(1899, 12, 30);
    double KDV = 17;
    int FOCUSEDCOLOR = 65535;
    QString MUSTERIGRUP1TITLE = QStringLiteral("Grup 1");
    QString MUSTERIGRUP2TITLE = QStringLiteral("Grup 2");
    QString MUSTERIGRUP3TITLE = QStringLiteral("Grup 3");
    QString KOMISYONCUGRUPTITLE = QStringLiteral("Grubu");
    QString FIRMAGRUPTITLE = QStringLiteral("Grubu");
    QString MALGRUP1TITLE = QStringLiteral("Grup 1");
    QString MALGRUP2TITLE = QStringLiteral("Grup 2");
    double KAR = 10;
    double VADEFARKIORANI = 8;
    QString CARIGRUP1TITLE = QStringLiteral("Grup 1");
    QString CARIGRUP2TITLE = QStringLiteral("Grup 2");
    QString EKHESAPGRUP1TITLE = QStringLiteral("Grup 1");
    QString EKHESAPGRUP2TITLE = QStringLiteral("Grup 2");
    QString EKHESAPGRUP3TITLE = QStringLiteral("Grup 3");
};

// Owner codes of the shared transaction (its Tag).
namespace owner {
constexpr int Nobody = 0;
constexpr int Options = 1;
constexpr int KomisyoncuCard = 22;
constexpr int PesinSatis = 29;
}  // namespace owner

// A numbering loop that gave up: the window shows kKayitHatasiMesaji.
class NumberingExhausted : public std::runtime_error {
public:
    NumberingExhausted() : std::runtime_error("numbering gave up") {}
};

class TZELPData : public QObject {
    Q_OBJECT
public:
    explicit TZELPData(SettingsFolders folders, QObject* parent = nullptr);
    ~TZELPData() override;

    // Reads ZELP.INI, connects, opens the tables.  A failure answers false
    // and leaves its one message in StartupFailure(): the program must end.
    bool DataModuleCreate();
    const Check& StartupFailure() const { return m_startupFailure; }
    // Closes the tables, rolls back what the shared transaction holds and
    // disconnects.  Never throws, even over a lost connection.  Nothing but
    // the backup may use the module afterwards.
    void CloseDatabase();

    TAppSettings AppSettings;
    TProgramOptions ProgramOptions;
    TOptions Options;   // the logged-in user's rights; all refused until a login

    platform::db::Connection IBDatabase_ZELP;
    // The reader: read only, read committed.  Lookups and every read of a
    // window go through it; it holds back no old row versions.  Windows get
    // it lent for reading only: none of them can end it under the cursors of
    // the others.  A read-committed reader sees every commit, so a window
    // wanting fresh rows runs its query again.
    platform::db::ReadHandle ReadTransaction();
    // The shared transaction: read committed, record versions, wait.  Only a
    // unit of work of an owner code uses it, from RestartSharedTransaction to
    // CommitSharedTransaction or CancelSharedTransaction, which end it hard.
    platform::db::Transaction& IBTransaction_ZELP();
    bool isConnected() const { return IBDatabase_ZELP.isOpen() && m_shared != nullptr; }

    // The owner code held in the shared transaction's Tag (0 = free).
    int OwnerCode() const { return m_tag; }

    LookupTable IBTable_ZELPAppOptions;
    LookupTable IBTable_ZELPUserRights;
    LookupTable IBTable_Sehirler;
    LookupTable IBTable_Ilceler;
    LookupTable IBTable_MalBirimler;
    LookupTable IBTable_MstrGrup1;
    LookupTable IBTable_MstrGrup2;
    LookupTable IBTable_MstrGrup3;
    LookupTable IBTable_KmsyncGrup;
    LookupTable IBTable_FirmaGrup;
    LookupTable IBTable_MalGrup1;
    LookupTable IBTable_MalGrup2;
    LookupTable IBTable_CariGrup1;
    LookupTable IBTable_CariGrup2;
    LookupTable IBTable_Depo;
    LookupTable IBTable_EkHesapGrup1;
    LookupTable IBTable_EkHesapGrup2;
    LookupTable IBTable_EkHesapGrup3;

    // The shared transaction borrowed for a short unit of work.
    void RestartSharedTransaction(int ownerCode);
    void CommitSharedTransaction();
    void CancelSharedTransaction(const std::vector<PendingEdits*>& tables);
    void RefreshTables(const std::vector<LookupTable*>& tables);
    // The module's copy of a lookup table (SEHIRLER, MSTRGRUP1, ...);
    // nullptr for a table it keeps no copy of.
    LookupTable* lookupTable(const QString& tableName);

    // The RECORD_NO of the table's last row in key order; 0 when empty.
    int LastRecordNo(const QString& table);
    // checkRecordChanged (data/RecordStamp.h) through the reader, or read
    // and locked in the given unit of work.  Shows nothing:
    // recordChangedMessage() gives the window its message.
    quint8 CheckRecordChanged(const QString& table, int recordNo, const QDateTime& stamp,
                              platform::db::Transaction* work = nullptr);
    // Rows whose column equals the text; -1 when an argument is empty.
    int ValueExists(const QString& table, const QString& column, const QString& text);
    int AdiExists(const QString& table, const QString& text);

    int SehirlerAdiExists(const QString& text) { return AdiExists(QStringLiteral("SEHIRLER"), text); }
    int IlcelerAdiExists(const QString& text) { return AdiExists(QStringLiteral("ILCELER"), text); }
    int MalBirimlerAdiExists(const QString& text) { return AdiExists(QStringLiteral("MALBIRIMLER"), text); }
    int MstrGrup2AdiExists(const QString& text) { return AdiExists(QStringLiteral("MSTRGRUP2"), text); }
    int MstrGrup3AdiExists(const QString& text) { return AdiExists(QStringLiteral("MSTRGRUP3"), text); }
    int KmsyncGrupAdiExists(const QString& text) { return AdiExists(QStringLiteral("KMSYNCGRUP"), text); }

    // A city, district or unit typed into a card; answers the rows afterwards.
    int AddSehir(const QString& text) { return AddTo(IBTable_Sehirler, text); }
    int AddIlce(const QString& text) { return AddTo(IBTable_Ilceler, text); }
    int AddMalBirim(const QString& text) { return AddTo(IBTable_MalBirimler, text); }

    // A group value typed into a card; answers its RECORD_ID, 0 when nothing
    // was added.  NumberingExhausted when every number tried was taken.
    int AddMstrGrup1(const QString& text) { return AddTo(IBTable_MstrGrup1, text); }
    int AddMstrGrup2(const QString& text) { return AddTo(IBTable_MstrGrup2, text); }
    int AddMstrGrup3(const QString& text) { return AddTo(IBTable_MstrGrup3, text); }
    int AddKmsyncGrup(const QString& text) { return AddTo(IBTable_KmsyncGrup, text); }
    int AddCariGrup1(const QString& text) { return AddTo(IBTable_CariGrup1, text); }

    // The add routine of the table (a city, district or unit table, or a
    // group table), under the table's own owner code.
    int AddTo(LookupTable& table, const QString& text);

    int NextDepoRecordId() { return LastRecordNo(QStringLiteral("DEPO")); }

    // Refreshes the settings row and copies it into ProgramOptions.
    void LoadOptions();
    // The dealer name of the settings row, read now: prints and exports
    // never rely on the copy in ProgramOptions, which only some windows
    // refresh.
    QString DealerName();

    // How many numbers a numbering loop tries before it gives up.
    static constexpr int kNumberingAttempts = 100;

private:
    // Copies the settings table's current row into ProgramOptions.
    void copyOptions();
    int addLookup(LookupTable& table, int ownerCode, const QString& text);
    int addGroup(LookupTable& table, int ownerCode, const QString& text);
    std::vector<LookupTable*> lookupTables();

    SettingsFolders m_folders;
    Check m_startupFailure;
    std::unique_ptr<platform::db::Transaction> m_reader;
    std::unique_ptr<platform::db::Transaction> m_shared;
    int m_tag = 0;
};

// The global reference through which the windows reach the data module.
extern TZELPData* ZELPData;
// The data module, and its shared read-only transaction, as a window reads them.
inline TZELPData& dm() { return *ZELPData; }
inline platform::db::ReadHandle reader() { return ZELPData->ReadTransaction(); }

}  // namespace data
