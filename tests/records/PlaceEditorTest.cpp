// The city and district editors: the usage tests in their order, codes of
// every kind counting, the question, a name gone meanwhile and a delete the
// database refuses.
#include "DataModuleFixture.h"
#include "Books.h"

#include "data/Unit_ZELPData.h"
#include "platform/db/DbErrorText.h"
#include "platform/ui/Messages.h"
#include "records/Unit_SehirIlceSil.h"
#include "records/engine/PlaceEditing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

using namespace records;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;

namespace {

class PlaceEditorTest : public testsupport::DataModuleTest {
protected:
    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataModuleTest::TearDown();
    }

    void addName(const PlaceKind& k, const QString& name) { books::placeName(db, k.table, name); }
    QStringList names(const PlaceKind& k)
    {
        QStringList all;
        platform::db::Transaction tr(db.connection());
        platform::db::Query q(tr, QStringLiteral("SELECT ADI FROM %1 ORDER BY ADI").arg(k.table));
        for (q.exec(); !q.eof(); q.next())
            all << q.asString("ADI");
        return all;
    }
    TForm_SehirIlceSil* open(const PlaceKind& k)
    {
        window = qobject_cast<TForm_SehirIlceSil*>(makeSehirIlceSil(k));
        if (window)
            window->show();
        return window;
    }
    // Chooses the name (the delete command) and answers the messages shown.
    QStringList choose(const QString& name, MsgButton answer = MsgButton::Yes)
    {
        MessageResponder responder(answer);
        const int i = window->RxDBLookupCombo1->findText(name);
        EXPECT_GE(i, 0) << name.toStdString();
        window->RxDBLookupCombo1->setCurrentIndex(i);
        emit window->RxDBLookupCombo1->activated(i);
        return testsupport::texts(responder);
    }
    bool stillOpen() const { return window && window->isVisible(); }

    QPointer<TForm_SehirIlceSil> window;
};

}  // namespace

TEST_F(PlaceEditorTest, UsageTestsInOrderThenTheDelete)
{
    struct Holder {
        const char* table;
        int code;
    };
    struct Case {
        const char* windowClass;
        std::vector<Holder> holders;
        const char* refusal;   // nullptr: the name is deleted
    };
    const std::vector<Case> cases = {
        {"TForm_Sehirler", {{"EKHESAP", 1}}, "EkHesaplar arasında AD şehrine ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Sehirler", {{"FIRMA", 1}, {"MUSTERI", 1}},
         "Müşteriler arasında AD şehrine Ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Sehirler", {{"KOMISYONCU", 0}}, "Komisyoncular arasında AD şehrine ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Sehirler", {{"FIRMA", -1}}, "Firmalar arasında AD şehrine ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Sehirler", {}, nullptr},
        {"TForm_Ilceler", {{"MUSTERI", 0}}, "Müşteriler arasında AD ilçesine Ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Ilceler", {{"FIRMA", 1}, {"KOMISYONCU", 1}},
         "Komisyoncular arasında AD ilçesine ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Ilceler", {{"FIRMA", 1}}, "Firmalar arasında AD ilçesine ait kayıta rastlandı. Silemezsiniz."},
        {"TForm_Ilceler", {}, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        const PlaceKind& k = *placeKind(QString::fromLatin1(c.windowClass));
        const QString name = QStringLiteral("AD%1").arg(++n);
        SCOPED_TRACE(name.toStdString());
        addName(k, name);
        addName(k, "KALAN");
        const QString column = k.table == "SEHIRLER" ? "SEHIR" : "ILCE";
        for (const Holder& h : c.holders)
            books::filledRow(db, h.table, {{column, name}, {"RECORD_CODE", h.code}});
        ASSERT_NE(open(k), nullptr);
        EXPECT_EQ(window->windowTitle(), k.caption);
        EXPECT_EQ(window->LB_GrupAdi->text(), k.label);
        EXPECT_EQ(window->RxDBLookupCombo1->currentIndex(), -1);
        const QStringList shown = choose(name);
        if (c.refusal) {
            EXPECT_EQ(shown, QStringList({k.confirmation, QString::fromUtf8(c.refusal).replace("AD", name)}));
            EXPECT_TRUE(stillOpen());
            EXPECT_TRUE(names(k).contains(name));
        } else {
            EXPECT_EQ(shown, QStringList({k.confirmation}));
            EXPECT_FALSE(stillOpen());
            EXPECT_FALSE(names(k).contains(name));
            EXPECT_FALSE((*dm->lookupTable(k.table)).strings("ADI").contains(name));
        }
        delete window.data();
    }
}

TEST_F(PlaceEditorTest, NoAsksAgainAndAGoneNameFails)
{
    const PlaceKind& k = *placeKind("TForm_Sehirler");
    addName(k, "ADANA");
    addName(k, "MERSİN");
    ASSERT_NE(open(k), nullptr);
    EXPECT_EQ(choose("ADANA", MsgButton::No), QStringList({k.confirmation}));
    EXPECT_EQ(window->RxDBLookupCombo1->currentText(), "ADANA");
    EXPECT_EQ(choose("ADANA", MsgButton::No), QStringList({k.confirmation}));
    EXPECT_TRUE(stillOpen());
    EXPECT_EQ(names(k), QStringList({"ADANA", "MERSİN"}));

    // Deleted by another user since the window was shown.
    db.exec("DELETE FROM SEHIRLER WHERE ADI = 'MERSİN'");
    EXPECT_EQ(choose("MERSİN"),
              QStringList({k.confirmation, "Şehiri SİLME Anında hataya Rastlandı. \n\rGrup Adı :MERSİN"}));
    EXPECT_TRUE(stillOpen());
}

// A name another user holds: the delete fails with the message of a save
// conflict, in Turkish alone.  A delete the database refuses otherwise
// fails with the failure message, the database's own text beneath it; a
// name already gone has no such text.
TEST_F(PlaceEditorTest, ADeleteTheDatabaseRefusesShowsTheEnginesTextBeneath)
{
    const PlaceKind& k = *placeKind("TForm_Ilceler");
    addName(k, "ALANYA");
    addName(k, "KEMER");
    ASSERT_NE(open(k), nullptr);
    const auto failureBox = [&](const QString& name) {
        MessageResponder responder(MsgButton::Yes);
        const int i = window->RxDBLookupCombo1->findText(name);
        window->RxDBLookupCombo1->setCurrentIndex(i);
        emit window->RxDBLookupCombo1->activated(i);
        EXPECT_EQ(responder.messages().size(), 2u);
        return responder.messages().empty() ? platform::ui::Message{} : responder.messages().back();
    };
    {
        platform::db::Connection other(db.params());
        platform::db::Transaction tr(other);
        platform::db::Query q(tr, "UPDATE ILCELER SET ADI = ADI WHERE ADI = 'ALANYA'");
        q.execute();
        const platform::ui::Message m = failureBox("ALANYA");
        EXPECT_EQ(m.text, platform::db::kSaveConflictText);
        EXPECT_EQ(m.kind, platform::ui::MsgKind::Error);
        EXPECT_TRUE(m.detail.isEmpty());
        EXPECT_TRUE(stillOpen());
        tr.rollback();
    }
    db.execAsOwner("CREATE EXCEPTION E_TEST_ILCE 'ilçe silinemez'");
    db.execAsOwner("CREATE TRIGGER T_TEST_ILCE FOR ILCELER BEFORE DELETE AS BEGIN "
                   "IF (OLD.ADI = 'ALANYA') THEN EXCEPTION E_TEST_ILCE; END");
    db.execAsOwner("GRANT USAGE ON EXCEPTION E_TEST_ILCE TO TRIGGER T_TEST_ILCE");
    {
        const platform::ui::Message m = failureBox("ALANYA");
        EXPECT_EQ(m.text, "İlçeyi SİLME Anında hataya Rastlandı. \n\rGrup Adı :ALANYA");
        EXPECT_EQ(m.kind, platform::ui::MsgKind::Error);
        EXPECT_EQ(m.buttons, unsigned(MsgButton::Ok));
        EXPECT_EQ(m.helpContext, 0);
        EXPECT_TRUE(m.detail.contains("ilçe silinemez"));
        EXPECT_TRUE(stillOpen());
    }
    db.exec("DELETE FROM ILCELER WHERE ADI = 'KEMER'");
    const platform::ui::Message gone = failureBox("KEMER");
    EXPECT_EQ(gone.text, "İlçeyi SİLME Anında hataya Rastlandı. \n\rGrup Adı :KEMER");
    EXPECT_TRUE(gone.detail.isEmpty());
    EXPECT_EQ(names(k), QStringList({"ALANYA"}));
}

TEST_F(PlaceEditorTest, EmptyTablesSaySo)
{
    for (const PlaceKind& k : placeKinds()) {
        MessageResponder responder(MsgButton::Ok);
        EXPECT_EQ(makeSehirIlceSil(k), nullptr);
        EXPECT_EQ(testsupport::texts(responder), QStringList({k.emptyMessage}));
    }
}
