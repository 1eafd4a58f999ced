#include "data/Unit_ZELPData.h"

#include "data/AppOptions.h"
#include "data/SchemaVersion.h"
#include "platform/db/DbErrorText.h"

#include <QFileInfo>

namespace data {

using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

TZELPData* ZELPData = nullptr;

const QString kKayitHatasiMesaji = QStringLiteral("KAYIT İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");

namespace {

const QString kDataFileMissing =
    QStringLiteral("Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz.");
const QString kTablesFailed =
    QStringLiteral("Veri tablolarına erişimde hata oluştu.!\r\nProgram satıcınızla irtibata geçiniz.");


// Keeps a table's bound controls disabled for the length of a scope.
class ControlsDisabled {
public:
    explicit ControlsDisabled(LookupTable& t) : m_t(t) { m_t.disableControls(); }
    ~ControlsDisabled() { m_t.enableControls(); }

private:
    LookupTable& m_t;
};

// The users table as the program holds it: every column but the password,
// which is read only for the one user whose login is checked.
QString userColumns()
{
    QStringList columns{QStringLiteral("ADI")};
    for (int i = 0; i <= 48; ++i)
        columns << QStringLiteral("RIGHT%1").arg(i, 2, 10, QLatin1Char('0'));
    columns << QStringLiteral("ACIKLAMA");
    return columns.join(QStringLiteral(", "));
}

}  // namespace

TZELPData::TZELPData(SettingsFolders folders, QObject* parent)
    : QObject(parent),
      IBTable_ZELPAppOptions(QStringLiteral("ZELPAPPOPTIONS"), {}, LookupTable::Order::AsStored),
      IBTable_ZELPUserRights(QStringLiteral("ZELPUSERRIGHTS"), {QStringLiteral("ADI")}, LookupTable::Order::ByName, nullptr,
                             userColumns()),
      IBTable_Sehirler(QStringLiteral("SEHIRLER"), {QStringLiteral("ADI")}, LookupTable::Order::ByName),
      IBTable_Ilceler(QStringLiteral("ILCELER"), {QStringLiteral("ADI")}, LookupTable::Order::ByName),
      IBTable_MalBirimler(QStringLiteral("MALBIRIMLER"), {QStringLiteral("ADI")}, LookupTable::Order::ByName),
      IBTable_MstrGrup1(QStringLiteral("MSTRGRUP1"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_MstrGrup2(QStringLiteral("MSTRGRUP2"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_MstrGrup3(QStringLiteral("MSTRGRUP3"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_KmsyncGrup(QStringLiteral("KMSYNCGRUP"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_FirmaGrup(QStringLiteral("FIRMAGRUP"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_MalGrup1(QStringLiteral("MALGRUP1"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_MalGrup2(QStringLiteral("MALGRUP2"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_CariGrup1(QStringLiteral("CARIGRUP1"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_CariGrup2(QStringLiteral("CARIGRUP2"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_Depo(QStringLiteral("DEPO"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_EkHesapGrup1(QStringLiteral("EKHESAPGRUP1"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_EkHesapGrup2(QStringLiteral("EKHESAPGRUP2"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      IBTable_EkHesapGrup3(QStringLiteral("EKHESAPGRUP3"), {QStringLiteral("RECORD_NO")}, LookupTable::Order::ByNumber),
      m_folders(std::move(folders))
{
}

TZELPData::~TZELPData()
{
    try {
        CloseDatabase();
    } catch (const DbError&) {
    }
    if (ZELPData == this)
        ZELPData = nullptr;
}

std::vector<LookupTable*> TZELPData::lookupTables()
{
    return {&IBTable_Sehirler,     &IBTable_Ilceler,   &IBTable_MalBirimler, &IBTable_MstrGrup1,
            &IBTable_MstrGrup2,    &IBTable_MstrGrup3, &IBTable_KmsyncGrup,  &IBTable_FirmaGrup,
            &IBTable_MalGrup1,     &IBTable_MalGrup2,  &IBTable_CariGrup1,   &IBTable_CariGrup2,
            &IBTable_Depo,         &IBTable_EkHesapGrup1, &IBTable_EkHesapGrup2, &IBTable_EkHesapGrup3};
}

LookupTable* TZELPData::lookupTable(const QString& tableName)
{
    for (LookupTable* t : lookupTables())
        if (t->tableName() == tableName)
            return t;
    return nullptr;
}

bool TZELPData::DataModuleCreate()
{
    AppSettings = readAppSettings(m_folders);

    // The program folder's database must be there; any other name is tried
    // as it stands and fails, if it must, at the connection.
    m_startupFailure = {};
    if (AppSettings.usesDefaultDatabase && !QFileInfo::exists(AppSettings.Name)) {
        m_startupFailure = Check::error(kDataFileMissing, {}, 1002).withDetail(AppSettings.Name);
        return false;
    }

    platform::db::ConnectionParams params;
    params.database = AppSettings.Name;
    params.user = AppSettings.UserName;
    params.password = AppSettings.Password;
    params.role = AppSettings.Role;
    params.charset = AppSettings.CharacterSet;
    try {
        IBDatabase_ZELP.open(params);
    } catch (const DbError& e) {
        // A Turkish line tells a missing file from a refused login, a file
        // that is no database, an unreachable server or an upgrade running.
        m_startupFailure = Check::error(platform::db::startupAttachText(e, AppSettings.Name), {}, 1001)
                               .withDetail(platform::db::attachFailureDetail(e, AppSettings.Name));
        return false;
    }

    try {
        // An older database is closed before anything reads or writes it.
        if (auto outdated = outdatedDatabase(IBDatabase_ZELP, AppSettings.Name)) {
            m_startupFailure = *outdated;
            CloseDatabase();
            return false;
        }
        m_reader = std::make_unique<Transaction>(IBDatabase_ZELP, TransactionParams::reader());
        m_shared = std::make_unique<Transaction>(IBDatabase_ZELP, TransactionParams::shared());
        m_tag = owner::Nobody;
        IBTable_ZELPAppOptions.open(*m_reader);
        IBTable_ZELPAppOptions.last();
        // The dealer's group titles and name from the first window on, not
        // only after a window has loaded them.
        copyOptions();
        IBTable_ZELPUserRights.open(*m_reader);
        IBTable_ZELPUserRights.first();
        for (LookupTable* t : lookupTables()) {
            t->open(*m_reader);
            t->disableControls();
        }
    } catch (const DbError& e) {
        m_startupFailure = Check::error(kTablesFailed, {}, 1002).withDetail(e.message());
        CloseDatabase();
        return false;
    }
    return true;
}

void TZELPData::CloseDatabase()
{
    IBTable_ZELPAppOptions.close();
    IBTable_ZELPUserRights.close();
    for (LookupTable* t : lookupTables())
        t->close();
    // What a unit of work left uncommitted is dropped.  Over a lost
    // connection every step may fail: the handles go all the same.
    for (auto* t : {&m_shared, &m_reader}) {
        if (*t) {
            try {
                if ((*t)->isActive())
                    (*t)->rollback();
            } catch (const std::exception&) {
            }
            t->reset();
        }
    }
    m_tag = owner::Nobody;
    try {
        if (IBDatabase_ZELP.isOpen())
            IBDatabase_ZELP.close();
    } catch (const std::exception&) {
    }
}

platform::db::ReadHandle TZELPData::ReadTransaction()
{
    if (!m_reader)
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."), 0, {});
    return *m_reader;
}

Transaction& TZELPData::IBTransaction_ZELP()
{
    if (!m_shared)
        throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."), 0, {});
    return *m_shared;
}

void TZELPData::RestartSharedTransaction(int ownerCode)
{
    if (m_tag != owner::Nobody)
        return;  // another unit of work holds it; the caller works inside it
    Transaction& t = IBTransaction_ZELP();
    // What an earlier user of the transaction left is dropped; the unit of
    // work starts afresh.
    if (t.isActive())
        t.rollback();
    t.start();
    m_tag = ownerCode;
}

void TZELPData::CommitSharedTransaction()
{
    Transaction& t = IBTransaction_ZELP();
    if (!t.isActive())
        return;
    m_tag = owner::Nobody;
    t.commit();
}

void TZELPData::CancelSharedTransaction(const std::vector<PendingEdits*>& tables)
{
    Transaction& t = IBTransaction_ZELP();
    if (!t.isActive())
        return;
    for (PendingEdits* p : tables)
        if (p)
            p->cancel();
    m_tag = owner::Nobody;
    t.rollback();
}

void TZELPData::RefreshTables(const std::vector<LookupTable*>& tables)
{
    for (LookupTable* t : tables)
        if (t && t->isOpen())
            t->refresh();
}

int TZELPData::LastRecordNo(const QString& table)
{
    return lastRecordNo(ReadTransaction(), table);
}

quint8 TZELPData::CheckRecordChanged(const QString& table, int recordNo, const QDateTime& stamp,
                                     Transaction* work)
{
    return work ? checkRecordChanged(*work, table, recordNo, stamp)
                : checkRecordChanged(ReadTransaction(), table, recordNo, stamp, false);
}

int TZELPData::ValueExists(const QString& table, const QString& column, const QString& text)
{
    return valueExists(ReadTransaction(), table, column, text);
}

int TZELPData::AdiExists(const QString& table, const QString& text)
{
    return ValueExists(table, QStringLiteral("Adi"), text);
}

int TZELPData::AddTo(LookupTable& table, const QString& text)
{
    struct Routine {
        LookupTable* table;
        int ownerCode;
        bool group;
    };
    const Routine routines[] = {
        {&IBTable_Sehirler, -11, false},    {&IBTable_Ilceler, -12, false},     {&IBTable_MalBirimler, -13, false},
        {&IBTable_MstrGrup1, -21, true},    {&IBTable_MstrGrup2, -22, true},    {&IBTable_MstrGrup3, -23, true},
        {&IBTable_KmsyncGrup, -31, true},   {&IBTable_FirmaGrup, -41, true},    {&IBTable_MalGrup1, -51, true},
        {&IBTable_MalGrup2, -52, true},     {&IBTable_CariGrup1, -61, true},    {&IBTable_CariGrup2, -62, true},
        {&IBTable_EkHesapGrup1, -71, true}, {&IBTable_EkHesapGrup2, -72, true}, {&IBTable_EkHesapGrup3, -73, true},
    };
    for (const Routine& r : routines)
        if (r.table == &table)
            return r.group ? addGroup(table, r.ownerCode, text) : addLookup(table, r.ownerCode, text);
    throw platform::db::UsageError(QStringLiteral("Ad eklenemeyen tablo: ") + table.tableName());
}

int TZELPData::addLookup(LookupTable& table, int ownerCode, const QString& text)
{
    // Blanks are no name: a row of them would be offered as one.
    if (text.trimmed().isEmpty() || table.state() != LookupTable::State::Browse)
        return table.rowCount();
    ControlsDisabled guard(table);
    const bool ownUnit = m_tag == owner::Nobody;
    RestartSharedTransaction(ownerCode);
    try {
        if (!table.isOpen())
            table.open(ReadTransaction());
        table.last();
        Query q(IBTransaction_ZELP(), QStringLiteral("INSERT INTO %1 (ADI) VALUES (:ADI)").arg(table.tableName()));
        q.bind(QStringLiteral("ADI"), text).execute();
    } catch (const DbError&) {
        // The failed row goes; the shared transaction is freed when this
        // routine took it.
        if (ownUnit) {
            m_tag = owner::Nobody;
            IBTransaction_ZELP().rollback();
        }
        throw;
    }
    CommitSharedTransaction();
    RefreshTables({&table});
    return table.rowCount();
}

int TZELPData::addGroup(LookupTable& table, int ownerCode, const QString& text)
{
    if (text.trimmed().isEmpty() || table.state() != LookupTable::State::Browse)
        return 0;
    ControlsDisabled guard(table);
    const bool ownUnit = m_tag == owner::Nobody;
    RestartSharedTransaction(ownerCode);
    auto dropUnit = [&] {
        if (ownUnit) {
            m_tag = owner::Nobody;
            IBTransaction_ZELP().rollback();
        }
    };
    int n = 0;
    bool posted = false;
    try {
        if (!table.isOpen())
            table.open(ReadTransaction());
        table.last();
        n = LastRecordNo(table.tableName());
        Query q(IBTransaction_ZELP(),
                QStringLiteral("INSERT INTO %1 (RECORD_CODE, RECORD_ID, ADI) VALUES (1, :ID, :ADI)").arg(table.tableName()));
        q.bind(QStringLiteral("ADI"), text);
        // Another workstation may take the number first: the next one is
        // tried, a bounded number of times.
        for (int attempt = 0; attempt < kNumberingAttempts && !posted; ++attempt) {
            ++n;
            q.bind(QStringLiteral("ID"), n);
            try {
                q.execute();
                posted = true;
            } catch (const DbError& e) {
                if (!e.isDuplicateKey())
                    throw;
            }
        }
    } catch (const DbError&) {
        dropUnit();
        throw;
    }
    if (!posted) {
        dropUnit();
        throw NumberingExhausted();
    }
    CommitSharedTransaction();
    RefreshTables({&table});
    return n;
}

QString TZELPData::DealerName() { return readDealerName(ReadTransaction()); }

void TZELPData::LoadOptions()
{
    IBTable_ZELPAppOptions.refresh();
    IBTable_ZELPAppOptions.last();
    copyOptions();
}

void TZELPData::copyOptions()
{
    if (IBTable_ZELPAppOptions.isEmpty())
        return;
    auto s = [&](const char* c) { return IBTable_ZELPAppOptions.value(QString::fromLatin1(c)).toString(); };
    auto d = [&](const char* c) { return IBTable_ZELPAppOptions.value(QString::fromLatin1(c)).toDouble(); };
    auto i = [&](const char* c) { return IBTable_ZELPAppOptions.value(QString::fromLatin1(c)).toInt(); };
    TProgramOptions& o = ProgramOptions;
    o.FIRMAADI = s("FIRMAADI");
    o.MAXAKTIFKULLANICISAYISI = i("MAXAKTIFKULLANICISAYISI");
    const QDate devir = IBTable_ZELPAppOptions.value(QStringLiteral("DEVIRTARIHI")).toDate();
    o.DEVIRTARIHI = devir.isValid() ? devir : QDate(1899, 12, 30);
    o.KDV = d("KDV");
    o.FOCUSEDCOLOR = i("FOCUSEDCOLOR");
    o.MUSTERIGRUP1TITLE = s("MUSTERIGRUP1TITLE");
    o.MUSTERIGRUP2TITLE = s("MUSTERIGRUP2TITLE");
    o.MUSTERIGRUP3TITLE = s("MUSTERIGRUP3TITLE");
    o.KOMISYONCUGRUPTITLE = s("KOMISYONCUGRUPTITLE");
    o.FIRMAGRUPTITLE = s("FIRMAGRUPTITLE");
    o.MALGRUP1TITLE = s("MALGRUP1TITLE");
    o.MALGRUP2TITLE = s("MALGRUP2TITLE");
    o.KAR = d("KAR");
    o.VADEFARKIORANI = d("VADEFARKIORANI");
    o.CARIGRUP1TITLE = s("CARIGRUP1TITLE");
    o.CARIGRUP2TITLE = s("CARIGRUP2TITLE");
    o.EKHESAPGRUP1TITLE = s("EKHESAPGRUP1TITLE");
    o.EKHESAPGRUP2TITLE = s("EKHESAPGRUP2TITLE");
    o.EKHESAPGRUP3TITLE = s("EKHESAPGRUP3TITLE");
}


}  // namespace data
