// The general current accounts without a window: numbering from the sequence
// the owners' account rows share, the columns a new account always gets,
// typed numbers and codes of any kind of account refused, and the accounts
// that may not be deleted.
#include "Books.h"
#include "DataModuleFixture.h"

#include "records/engine/CariRecord.h"

#include <gtest/gtest.h>

#include <functional>

using namespace records;
using data::Outcome;


namespace {

class CariRecordTest : public testsupport::DataModuleTest {
public:
    // An account as the card types it: number and code empty unless given.
    static RecordValues account(const QString& adi, QVariant number = {}, QVariant code = {})
    {
        return {{"RECORD_ID", number}, {"ID", code}, {"ADI", adi}, {"GRUP1", "BANKA"}, {"RECORD_CODE", 3}};
    }
    void addAccount(int recordNo, int code, int recordId, const QString& id)
    {
        books::account(db, {{"RECORD_NO", recordNo}, {"RECORD_CODE", code}, {"RECORD_ID", recordId}, {"ID", id},
                            {"ADI", QStringLiteral("HESAP %1").arg(recordNo)}, {"REFERANSRECORDNO", code == 3 ? 0 : 1}});
    }
    void addMovement(int borclu, int alacakli)
    {
        books::movement(db, {{"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli}, {"MEBLAG", 10.0}});
    }
    int accounts() { return db.scalar("SELECT COUNT(*) FROM CARI").toInt(); }
};

}  // namespace

TEST_F(CariRecordTest, NewAccountsAreNumberedFromTheSharedSequenceAsGeneralAccountsWithoutOwner)
{
    struct Case {
        const char* what;
        std::function<void(CariRecordTest&)> rows;
        int wantNumber;
        QString wantCode;
    };
    const Case cases[] = {
        {"empty table", [](CariRecordTest&) {}, 1, "00000001"},
        {"a supplier's account last, general ones 1 to 5",
         [](CariRecordTest& t) {
             for (int n = 1; n <= 5; ++n)
                 t.addAccount(n, 3, n, QStringLiteral("%1").arg(n, 8, 10, QChar('0')));
             t.addAccount(41, 17, -41, "F0000041");
         },
         42, "00000042"},
    };
    CariRecord engine(booksOf(*dm), dm->AppSettings.KasaCariRECORDNO);
    for (const Case& c : cases) {
        db.exec("DELETE FROM CARI");
        c.rows(*this);
        // Whatever code and owner the row came with, it is written general.
        RecordValues typed = account("YENI");
        typed.insert("RECORD_CODE", 9);
        typed.insert("REFERANSRECORDNO", 7);
        RecordValues written;
        const Outcome o = engine.insert(typed, &written);
        ASSERT_TRUE(o.written()) << c.what;
        EXPECT_EQ(written.value("RECORD_ID").toInt(), c.wantNumber) << c.what;
        EXPECT_EQ(written.value("ID").toString(), c.wantCode) << c.what;
        const RecordValues row = engine.read(o.key);
        EXPECT_EQ(row.value("RECORD_ID").toInt(), c.wantNumber) << c.what;
        EXPECT_EQ(row.value("ID").toString(), c.wantCode) << c.what;
        EXPECT_EQ(row.value("RECORD_CODE").toInt(), 3) << c.what;
        EXPECT_EQ(row.value("REFERANSRECORDNO").toInt(), 0) << c.what;
        EXPECT_EQ(row.value("GRUP1").toString(), "BANKA") << c.what;
    }

    // A typed number or code held by any account, an owner's too, is refused.
    struct Refused {
        RecordValues values;
        QString column, text;
        int help;
    };
    const int before = accounts();
    for (const Refused& r :
         {Refused{account("IKI", 5), "RECORD_ID", "Aynı numarada iki cari tanıtamazsınız.!", 1109},
          Refused{account("IKI", {}, "F0000041"), "ID", "Aynı kodda iki cari tanıtamazsınız.!", 1110}}) {
        const Outcome o = engine.insert(r.values);
        EXPECT_EQ(o.status, Outcome::Status::Refused);
        EXPECT_EQ(o.check->input, r.column);
        EXPECT_EQ(o.check->text, r.text);
        EXPECT_EQ(o.check->helpContext, r.help);
    }
    EXPECT_EQ(accounts(), before);

    // A changed account keeps its kind; a number of another is refused.
    const int rec = db.scalar("SELECT RECORD_NO FROM CARI WHERE RECORD_ID = 42").toInt();
    const RecordValues stored = engine.read(rec);
    RecordValues now = stored;
    now.insert("ADI", "DEGISTI");
    ASSERT_TRUE(engine.update(stored, now, stored).written());
    EXPECT_EQ(engine.read(rec).value("ADI").toString(), "DEGISTI");
    EXPECT_EQ(engine.read(rec).value("RECORD_CODE").toInt(), 3);
    const RecordValues changed = engine.read(rec);
    now = changed;
    now.insert("RECORD_ID", 4);
    const Outcome o = engine.update(changed, now, changed);
    EXPECT_EQ(o.check->text, "Aynı numarada iki cari tanıtamaz yada numarayı boş bırakamazsınız.!");
    EXPECT_EQ(engine.read(rec).value("RECORD_ID").toInt(), 42);
}

TEST_F(CariRecordTest, AccountsNamedByMovementsTheCashSettingOrAnOwnerAreNotDeleted)
{
    const QString kRefusal = QStringLiteral("SİLME İŞLEMİ GERÇEKLEŞTİRİLEMEDİ.!\r\nBİLİNMEYEN BİR HATA OLUŞTU.?");
    for (int n = 20; n <= 23; ++n)
        addAccount(n, 3, n, QStringLiteral("%1").arg(n, 8, 10, QChar('0')));
    addAccount(26, 9, -26, "K0000026");
    addMovement(20, 1);  // account 20 debited, the cash account credited
    addMovement(1, 21);  // account 21 credited

    CariRecord engine(booksOf(*dm), dm->AppSettings.KasaCariRECORDNO);
    struct Case {
        int recordNo;
        bool deletable;
    };
    for (const Case& c : {Case{1, false}, Case{20, false}, Case{21, false}, Case{22, true}, Case{26, false}})
        EXPECT_EQ(engine.deletable(c.recordNo), c.deletable) << c.recordNo;

    // A movement booked after the pick still keeps the account.
    const RecordValues picked = engine.read(23);
    addMovement(23, 1);
    Outcome o = engine.remove(picked);
    EXPECT_EQ(o.status, Outcome::Status::Refused);
    EXPECT_EQ(o.check->text, kRefusal);
    EXPECT_FALSE(engine.read(23).isEmpty());

    // A free account goes alone.
    const int before = accounts();
    ASSERT_TRUE(engine.remove(engine.read(22)).written());
    EXPECT_TRUE(engine.read(22).isEmpty());
    EXPECT_EQ(accounts(), before - 1);
}
