// The group editors: every descriptor row renamed, refused and deleted
// through its window; the rename all or nothing; the edge cases of names,
// codes and choices.
#include "DataModuleFixture.h"
#include "Books.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "records/Unit_GrupDuzenle.h"
#include "records/engine/GroupEditing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace records;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

class GroupEditorTest : public testsupport::DataModuleTest {
protected:
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }

    int addGroup(const GroupKind& k, const QString& name)
    {
        return books::groupName(db, k.groupTable, ++m_groupId, name);
    }
    int addHolder(const GroupKind& k, const QString& name, int code = 1)
    {
        return books::filledRow(db, k.masterTable, {{k.masterColumn, name}, {"RECORD_CODE", code}});
    }
    QString groupOf(const GroupKind& k, int recordNo)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE RECORD_NO = %3")
                             .arg(k.masterColumn, k.masterTable)
                             .arg(recordNo))
            .toString();
    }
    QStringList groupNames(const GroupKind& k)
    {
        QStringList names;
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, QStringLiteral("SELECT ADI FROM %1 ORDER BY ADI").arg(k.groupTable));
        for (q.exec(); !q.eof(); q.next())
            names << q.asString("ADI");
        return names;
    }

    TForm_GrupDuzenle* open(const GroupKind& k)
    {
        window = qobject_cast<TForm_GrupDuzenle*>(makeGrupDuzenle(k));
        if (window)
            window->show();
        return window;
    }
    void choose(const QString& name)
    {
        const int i = window->RxDBLookupCombo1->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        window->RxDBLookupCombo1->setCurrentIndex(i);
        emit window->RxDBLookupCombo1->activated(i);
    }
    // Types the new name and presses "Kaydet"; answers the messages shown.
    QStringList rename(const QString& name)
    {
        MessageResponder responder(MsgButton::Ok);
        window->DBEdit1->setText(name);
        window->BtKaydet->click();
        return testsupport::texts(responder);
    }
    QStringList remove(MsgButton answer = MsgButton::Yes)
    {
        MessageResponder responder(answer);
        window->BtSil->click();
        return testsupport::texts(responder);
    }
    bool stillOpen() const { return window && window->isVisible(); }

    QPointer<TForm_GrupDuzenle> window;
    int m_groupId = 0;
};

}  // namespace

TEST_F(GroupEditorTest, EveryGroupTableRenamesRefusesAndDeletes)
{
    ASSERT_EQ(groupKinds().size(), 12u);
    for (const GroupKind& k : groupKinds()) {
        SCOPED_TRACE(k.windowClass.toStdString());
        const QString title = groupTitle(k, dm->IBTable_ZELPAppOptions);
        addGroup(k, "ESKİ");
        addGroup(k, "BOŞ");
        const int live = addHolder(k, "ESKİ");
        const int gone = addHolder(k, "ESKİ", 0);   // held by a deleted row too

        ASSERT_NE(open(k), nullptr);
        EXPECT_EQ(window->windowTitle(), k.caption);
        EXPECT_EQ(window->LB_GrupAdi->text(), title + " :");
        EXPECT_EQ(window->RxDBLookupCombo1->currentIndex(), -1);
        EXPECT_FALSE(window->BtKaydet->isEnabled());
        EXPECT_FALSE(window->BtSil->isEnabled());

        // A used group: Yes to the question, then the refusal; all stays.
        choose("ESKİ");
        EXPECT_EQ(window->DBEdit1->text(), "ESKİ");
        EXPECT_EQ(remove(), QStringList({"Bu Kayıtı SİLMEK istediğinizden emin misiniz?",
                                         k.refusalMessage("ESKİ", title)}));
        EXPECT_TRUE(stillOpen());
        EXPECT_EQ(groupNames(k), QStringList({"BOŞ", "ESKİ"}));

        // The rename carries every holder, deleted ones too, and the data
        // module's copy follows.
        EXPECT_EQ(rename("YENİ"), QStringList());
        EXPECT_FALSE(stillOpen());
        EXPECT_EQ(groupNames(k), QStringList({"BOŞ", "YENİ"}));
        EXPECT_EQ(groupOf(k, live), "YENİ");
        EXPECT_EQ(groupOf(k, gone), "YENİ");
        EXPECT_TRUE((*dm->lookupTable(k.groupTable)).strings("ADI").contains("YENİ"));
        EXPECT_FALSE((*dm->lookupTable(k.groupTable)).strings("ADI").contains("ESKİ"));

        // An unused group goes.
        ASSERT_NE(open(k), nullptr);
        choose("BOŞ");
        EXPECT_EQ(remove(), QStringList({"Bu Kayıtı SİLMEK istediğinizden emin misiniz?"}));
        EXPECT_FALSE(stillOpen());
        EXPECT_EQ(groupNames(k), QStringList({"YENİ"}));
        EXPECT_FALSE((*dm->lookupTable(k.groupTable)).strings("ADI").contains("BOŞ"));
    }
}

TEST_F(GroupEditorTest, EmptyTableSaysSoAndGivesNoWindow)
{
    for (const GroupKind& k : groupKinds()) {
        MessageResponder responder(MsgButton::Ok);
        EXPECT_EQ(makeGrupDuzenle(k), nullptr);
        EXPECT_EQ(testsupport::texts(responder),
                  QStringList({k.emptyListMessage(groupTitle(k, dm->IBTable_ZELPAppOptions))}));
    }
    EXPECT_EQ(groupKind("TForm_MusteriGrup2")->emptyListMessage("Bölge"), "Müşteri Bölge Ait Kayıt Yok.");
    EXPECT_EQ(groupKind("TForm_MusteriGrup2")->deleteFailureMessage("A", "Bölge"),
              "Musteri Bölgeu SİLME Anında hataya Rastlandı. \n\rGrup Adı :A");
    EXPECT_EQ(groupKind("TForm_MusteriGrup3")->duplicateMessage("Köy"), "Daha önceden bu isimde Köy Kayıtı Mevcuttur.");
}

TEST_F(GroupEditorTest, NamesAndChoices)
{
    const GroupKind& k = *groupKind("TForm_MusteriGrup1");
    const QString title = groupTitle(k, dm->IBTable_ZELPAppOptions);
    addGroup(k, "SEBZE");
    addGroup(k, "MEYVE");
    addGroup(k, "TAHIL");
    const int a = addHolder(k, "SEBZE");
    const int b = addHolder(k, "SEBZE");
    ASSERT_NE(open(k), nullptr);

    // Nothing acts before a choice.
    {
        MessageResponder responder(MsgButton::Yes);
        window->BtKaydet->click();
        window->BtSil->click();
        EXPECT_TRUE(responder.messages().empty());
    }
    choose("SEBZE");
    // The unchanged name and an existing one are duplicates; nothing changes.
    EXPECT_EQ(rename("SEBZE"), QStringList({k.duplicateMessage(title)}));
    EXPECT_EQ(rename("MEYVE"), QStringList({k.duplicateMessage(title)}));
    // An empty name is refused.
    EXPECT_EQ(rename(""), QStringList({kGroupNameRequired}));
    EXPECT_TRUE(stillOpen());
    EXPECT_EQ(groupNames(k), QStringList({"MEYVE", "SEBZE", "TAHIL"}));

    // A name typed and left for another choice never reaches the table; the
    // commands act on the new choice.
    window->DBEdit1->setText("YAZILDI");
    choose("TAHIL");
    EXPECT_EQ(window->DBEdit1->text(), "TAHIL");
    window->reject();
    EXPECT_EQ(groupNames(k), QStringList({"MEYVE", "SEBZE", "TAHIL"}));

    // A group no master row holds: only the group row changes.
    ASSERT_NE(open(k), nullptr);
    choose("TAHIL");
    EXPECT_EQ(rename("HUBUBAT"), QStringList());
    EXPECT_EQ(groupNames(k), QStringList({"HUBUBAT", "MEYVE", "SEBZE"}));
    EXPECT_EQ(groupOf(k, a), "SEBZE");

    // A name that differs only in letter case is no duplicate, and every
    // holder follows.
    ASSERT_NE(open(k), nullptr);
    choose("SEBZE");
    EXPECT_EQ(rename("Sebze"), QStringList());
    EXPECT_EQ(groupOf(k, a), "Sebze");
    EXPECT_EQ(groupOf(k, b), "Sebze");
}

TEST_F(GroupEditorTest, RenameIsAllOrNothing)
{
    const GroupKind& k = *groupKind("TForm_MalGrup1");
    addGroup(k, "GÜBRE");
    const int first = addHolder(k, "GÜBRE");
    const int second = addHolder(k, "GÜBRE");
    ASSERT_NE(open(k), nullptr);
    choose("GÜBRE");

    // A holder committed after the window was shown is found and renamed.
    const int late = addHolder(k, "GÜBRE");

    // Another user holds the second row uncommitted: a lock conflict, and
    // nothing of the rename stays.
    {
        platform::db::Connection other(db.params());
        platform::db::Transaction tr(other);
        platform::db::Query q(tr, "UPDATE MAL SET KDVORANI = 1 WHERE RECORD_NO = :R");
        q.bind("R", second).execute();
        const QStringList shown = rename("ORGANİK");
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(stillOpen());
        EXPECT_EQ(groupNames(k), QStringList({"GÜBRE"}));
        EXPECT_EQ(groupOf(k, first), "GÜBRE");
        EXPECT_EQ(groupOf(k, second), "GÜBRE");
        tr.rollback();
    }
    // Free again: the same window renames all three.
    EXPECT_EQ(rename("ORGANİK"), QStringList());
    for (int r : {first, second, late})
        EXPECT_EQ(groupOf(k, r), "ORGANİK");
}

TEST_F(GroupEditorTest, GroupRowChangedOrDeletedSinceShowStopsTheCommand)
{
    const GroupKind& k = *groupKind("TForm_FirmaGrup");
    const int g = addGroup(k, "İLAÇ");
    const int holder = addHolder(k, "İLAÇ");
    ASSERT_NE(open(k), nullptr);
    choose("İLAÇ");
    db.exec(QStringLiteral("UPDATE FIRMAGRUP SET RECORD_CODE = 2 WHERE RECORD_NO = %1").arg(g));
    EXPECT_EQ(rename("TOHUM"), QStringList({"İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"}));
    EXPECT_EQ(groupOf(k, holder), "İLAÇ");
    EXPECT_EQ(groupNames(k), QStringList({"İLAÇ"}));

    // The same for a delete of a group row gone meanwhile.
    addGroup(k, "BOŞ");
    ASSERT_NE(open(k), nullptr);
    choose("BOŞ");
    db.exec("DELETE FROM FIRMAGRUP WHERE ADI = 'BOŞ'");
    EXPECT_EQ(remove(), QStringList({"Bu Kayıtı SİLMEK istediğinizden emin misiniz?",
                                     "İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!"}));
    EXPECT_TRUE(stillOpen());
    // No to the question leaves everything.
    choose("İLAÇ");
    EXPECT_EQ(remove(MsgButton::No), QStringList({"Bu Kayıtı SİLMEK istediğinizden emin misiniz?"}));
    EXPECT_TRUE(stillOpen());
}

// The engine finds the holders of a group by its name as stored, never by
// the name its caller hands in with the group's key and stamp.
TEST_F(GroupEditorTest, TheStoredNameDecidesWhatARenameOrADeleteTouches)
{
    for (const GroupKind& k : groupKinds()) {
        SCOPED_TRACE(k.groupTable.toStdString());
        const QString title = groupTitle(k, dm->IBTable_ZELPAppOptions);
        const int used = addGroup(k, "KULLANILAN");
        addGroup(k, "BOŞTA");
        const int holder = addHolder(k, "KULLANILAN");
        const int other = addHolder(k, "DIŞARIDA");
        const GroupEntry stored = [&] {
            for (const GroupEntry& g : readGroups(dm->ReadTransaction(), k))
                if (g.recordNo == used)
                    return g;
            return GroupEntry{};
        }();
        GroupEntry handed = stored;

        // A delete handed another group's (unused) name.
        handed.name = "BOŞTA";
        const books::BooksState before = books::booksState(db);
        const data::Outcome deleted = deleteGroup(dm->IBDatabase_ZELP, k, title, handed);
        EXPECT_EQ(deleted.status, data::Outcome::Status::Refused);
        EXPECT_EQ(deleted.check ? deleted.check->text : QString(), k.refusalMessage("KULLANILAN", title));
        EXPECT_EQ(books::booksState(db), before);

        // A rename handed a name some other row holds: the group's own
        // holders follow it, the other row keeps its name.
        handed.name = "DIŞARIDA";
        ASSERT_TRUE(renameGroup(dm->IBDatabase_ZELP, k, title, handed, "YENİ AD").written());
        EXPECT_EQ(groupOf(k, holder), "YENİ AD");
        EXPECT_EQ(groupOf(k, other), "DIŞARIDA");
        db.exec(QStringLiteral("DELETE FROM %1 WHERE RECORD_NO IN (%2, %3)").arg(k.masterTable).arg(holder).arg(other));
    }
}
