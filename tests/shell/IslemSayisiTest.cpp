// Record counts and the index rebuild: the code's 210 index names are the
// database's Ndx indexes, the counts of each page, a full rebuild, all
// groups unchecked, and a missing index in group 3 that stops the rebuild,
// rolls it back and leaves every index active; the accounts' running totals
// made afresh from the lines.
#include "Books.h"
#include "DataModuleFixture.h"

#include "platform/db/Database.h"
#include "shell/Unit_IslemSayisi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Checks the window that counts records, rebuilds the indexes and recomputes the account totals,
// by calling its methods or clicking its controls and comparing with what the database itself
// reports. The index groups of the code are held against the system table RDB$INDICES, the count
// boxes against separate COUNT(*) queries. After a rebuild, whether complete or stopped,
// inactiveIndexes() must come back empty.
class IslemSayisiTest : public testsupport::DataModuleTest {
protected:
    // Starts a transaction of its own at each call, after the rebuild under test has ended. TRIM
    // is needed because the system table pads its names with blanks.
    QStringList inactiveIndexes()
    {
        QStringList out;
        platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
        platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES "
                                                 "WHERE RDB$INDEX_INACTIVE = 1"));
        for (q.exec(); !q.eof(); q.next())
            out << q.asString(QStringLiteral("N"));
        return out;
    }

    // The initializer runs while the fixture is constructed, before SetUp(), so the form's
    // constructor must not need what SetUp() prepares.
    QPointer<TForm_IslemSayisi> form = new TForm_IslemSayisi;
};

TEST_F(IslemSayisiTest, TheNamesAreTheDatabasesNdxIndexes)
{
    QStringList code;
    // The sizes add up to 210. They are fixed per group so that an index moved from one group to
    // another is noticed though the total stays the same.
    const std::vector<size_t> sizes{81, 27, 34, 17, 26, 18, 7};
    ASSERT_EQ(indexGroups().size(), sizes.size());
    for (size_t g = 0; g < sizes.size(); ++g) {
        EXPECT_EQ(indexGroups()[g].indexes.size(), sizes[g]) << g;
        // Firebird stores unquoted names in upper case, so NdxCariIslemBorclu is found as
        // NDXCARIISLEMBORCLU.
        for (const char* n : indexGroups()[g].indexes)
            code << QString::fromLatin1(n).toUpper();
    }
    QStringList database;
    platform::db::Transaction tr(db.connection(), platform::db::TransactionParams::reader());
    platform::db::Query q(tr, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES "
                                             "WHERE RDB$INDEX_NAME STARTING WITH 'NDX'"));
    for (q.exec(); !q.eof(); q.next())
        database << q.asString(QStringLiteral("N"));
    code.sort();
    database.sort();
    EXPECT_EQ(code.size(), 210);
    // A name listed twice would keep the list at 210 but make the set smaller.
    EXPECT_EQ(QSet<QString>(code.begin(), code.end()).size(), 210);
    EXPECT_EQ(code, database);
}

TEST_F(IslemSayisiTest, CountsOfEachPage)
{
    books::placeName(db, "SEHIRLER", "SAYIM 1");
    books::placeName(db, "SEHIRLER", "SAYIM 2");
    // COUNT of a column skips NULLs, so these statements match the COUNT(*) used below only while
    // the column is filled in each row.
    EXPECT_EQ(countStatement("SEHIRLER"), "Select Count(Adi) From Sehirler");
    EXPECT_EQ(countStatement("ILCELER"), "Select Count(Adi) From Ilceler");
    EXPECT_EQ(countStatement("MAL"), "Select Count(Record_No) From MAL");
    form->show();
    for (int page = 0; page < 3; ++page) {
        // Qt sends no change signal for a page that is already current; the counts of such a page
        // have to come from show().
        form->PageControl1->setCurrentIndex(page);
        for (const char* table : countPages()[size_t(page)].tables) {
            const qint64 expected = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
            EXPECT_EQ(form->countBox(table)->text(), QString::number(expected)) << table;
        }
    }
    // Guards against a run in which the boxes agree only because the tables are empty.
    EXPECT_NE(form->countBox("SEHIRLER")->text(), "0");
    form->close();
}

TEST_F(IslemSayisiTest, FullRebuildAndNoGroup)
{
    ASSERT_TRUE(form->rebuildIndexes());
    for (QLineEdit* status : form->groupStatus)
        EXPECT_EQ(status->text(), "TAMAM");
    EXPECT_TRUE(inactiveIndexes().isEmpty());
    EXPECT_TRUE(answerOk.messages().empty());

    for (QCheckBox* check : form->groupChecks)
        check->setChecked(false);
    // With no group checked there is nothing to do, which counts as success, and the "TAMAM" left
    // by the first run is cleared.
    EXPECT_TRUE(form->rebuildIndexes());
    for (QLineEdit* status : form->groupStatus)
        EXPECT_TRUE(status->text().isEmpty());
}

TEST_F(IslemSayisiTest, MissingIndexInGroupThreeStopsAndRollsBack)
{
    // The index belongs to the third group, which is number 2 in groupStatus, so two groups are
    // finished before the rebuild meets the gap.
    db.execAsOwner(QStringLiteral("DROP INDEX NdxCariIslemBorclu"));
    EXPECT_FALSE(form->rebuildIndexes());
    EXPECT_EQ(form->groupStatus[0]->text(), "TAMAM");
    EXPECT_EQ(form->groupStatus[1]->text(), "TAMAM");
    EXPECT_EQ(form->groupStatus[2]->text(), "NdxCariIslemBorclu");
    EXPECT_EQ(form->groupStatus[2]->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The groups after the failure are not started, and their boxes stay empty.
    for (size_t g = 3; g < form->groupStatus.size(); ++g)
        EXPECT_TRUE(form->groupStatus[g]->text().isEmpty()) << g;
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{"NdxCariIslemBorclu (InActive) Problem Cıktı"});
    // Shows the rollback: an index switched off before the stop would be listed here.
    EXPECT_TRUE(inactiveIndexes().isEmpty());
}

TEST_F(IslemSayisiTest, TotalsMadeAfreshFromTheLines)
{
    // A sale line written while the database kept no totals (as in books
    // made before them): the totals lack it.
    books::saleLine(db, {{"MUSTERIRECORDNO", 7}, {"EKHESAPRECORDNO", 8}, {"MALRECORDNO", 1},
                         {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", 100.0}, {"TOPLAM", 100.0},
                         {"ESKIFIYAT", 100.0}, {"ILKSATISFIYATI", 100.0}});
    // Has to follow the sale line: the line of 100 stays while its total is gone, which makes one
    // account differ.
    db.exec(QStringLiteral("DELETE FROM EKHESAPTOPLAM"));
    form->show();
    // The totals button is on the last page, which must be in front before a mouse click is sent
    // to it.
    form->PageControl1->setCurrentIndex(form->PageControl1->count() - 1);
    QTest::mouseClick(form->Bt_Toplamlar, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(answerOk),
              QStringList{"1 hesap toplamı satırlardan farklıydı; toplamlar satırlardan yeniden hesaplandı."});
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT SATIS FROM EKHESAP_DURUM(8, NULL)")).toDouble(), 100);
    QTest::mouseClick(form->Bt_Toplamlar, Qt::LeftButton);
    // answerOk is not cleared between the clicks, so the second answer is the last one. The first
    // click repaired the total, hence no difference now.
    EXPECT_EQ(testsupport::texts(answerOk).last(), "Hesap toplamları satırlarla aynı; yeniden hesaplandı.");
    form->close();
}

}  // namespace
