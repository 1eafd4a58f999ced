// The rights codec: the flag table, packing and unpacking of RIGHT00 to
// RIGHT48, and LoadUserRights on a real users table.
#include "Books.h"
#include "TestSupport.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

using testsupport::writeFile;

using namespace data;
using platform::db::Query;
using platform::db::Transaction;

namespace {

PackedRights rowOf(int packed)
{
    PackedRights row;
    row.fill(packed);
    for (int c : rightlessColumns())
        row[size_t(c)] = 1;
    return row;
}

QSet<QString> grantedFlags(const TOptions& o)
{
    QSet<QString> out;
    for (const QString& n : TOptions::flagNames())
        if (o.flag(n))
            out.insert(n);
    return out;
}

// A set of names in a readable, comparable form.
std::string str(const QSet<QString>& names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted.join(' ').toStdString();
}

QSet<QString> flagsOfKind(RightPosition::Kind kind)
{
    QSet<QString> out;
    for (const RightColumn& c : rightsMap())
        for (const RightPosition& p : c.positions)
            if (p.kind == kind)
                out.insert(QString::fromLatin1(p.flag));
    return out;
}

}  // namespace

TEST(RightsTable, FlagsAndColumnsAgreeWithEachOther)
{
    const QStringList& names = TOptions::flagNames();
    ASSERT_EQ(names.size(), 208);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 208);
    EXPECT_EQ(names.first(), "MUSTERI_TANIM");
    EXPECT_EQ(names.at(20), "GUNLUK_OD");    // the field order, not the column order
    EXPECT_EQ(names.indexOf("ALIS_G_LIST") + 1, names.indexOf("ALIS_G_DETAY"));
    EXPECT_EQ(names.indexOf("IADEF_LIST") + 1, names.indexOf("IADEF_DETAY"));
    EXPECT_EQ(names.last(), "AYAR_BOS1");
    EXPECT_FALSE(TOptions::isFlagName("GUNLUK_SAY"));

    // Every flag sits in exactly one position of the map, and the packed
    // columns and the columns without rights are RIGHT00..RIGHT48 once each.
    QStringList mapped;
    QSet<int> columns;
    int dayCounts = 0, empties = 0;
    for (const RightColumn& c : rightsMap()) {
        EXPECT_FALSE(columns.contains(c.column)) << c.column;
        columns.insert(c.column);
        for (const RightPosition& p : c.positions) {
            if (p.kind == RightPosition::Kind::DayCount)
                ++dayCounts;
            else if (p.kind == RightPosition::Kind::Empty)
                ++empties;
            else
                mapped << QString::fromLatin1(p.flag);
        }
    }
    for (int c : rightlessColumns()) {
        EXPECT_FALSE(columns.contains(c)) << c;
        columns.insert(c);
    }
    EXPECT_EQ(rightsMap().size(), 42u);
    EXPECT_EQ(columns.size(), 49);
    EXPECT_EQ(dayCounts, 1);
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(mapped.size(), 208);
    EXPECT_EQ(QSet<QString>(mapped.begin(), mapped.end()), QSet<QString>(names.begin(), names.end()));
    EXPECT_EQ(flagsOfKind(RightPosition::Kind::Spare).size(), 31);
    for (const RightColumn& c : rightsMap()) {
        for (const RightPosition& p : c.positions) {
            if (p.kind == RightPosition::Kind::Flag) {
                EXPECT_STRNE(p.caption, "") << p.flag;
            }
        }
    }
}

TEST(RightsTable, OptionsStartEmptyAndAnswerByName)
{
    TOptions o;
    EXPECT_TRUE(grantedFlags(o).isEmpty());
    EXPECT_TRUE(o.GUNLUK_SAY.isEmpty());
    o.setFlag("SATIS_YAP", true);
    o.setFlag("SATIS_YOK", true);   // not a flag: ignored
    EXPECT_TRUE(o["SATIS_YAP"]);
    EXPECT_FALSE(o.flag("SATIS_YOK"));
    EXPECT_TRUE(o.all({"SATIS_YAP"}));
    EXPECT_FALSE(o.all({"SATIS_YAP", "SATIS_SIL"}));
    EXPECT_TRUE(o.all({}));
    o.clear();
    EXPECT_EQ(o, TOptions());

    EXPECT_TRUE(isMainUser("* e-vorn *"));
    EXPECT_TRUE(isMainUser("* GORVEN *"));
    EXPECT_FALSE(isMainUser("* E-VORN *"));
    EXPECT_FALSE(isMainUser(" * e-vorn *"));
    EXPECT_EQ(rightColumnName(7), "RIGHT07");
    EXPECT_EQ(rightColumnName(48), "RIGHT48");
}

// One column changed on a row that refuses everything: exactly the expected
// flags come out granted, nothing leaks into other columns.
TEST(RightsDecode, EachValueGrantsExactlyItsPositions)
{
    struct Case {
        const char* what;
        int column;
        int value;
        QSet<QString> granted;
        QString days = "1";
    };
    const QSet<QString> customer{"MUSTERI_TANIM", "MUSTERI_DEG", "MUSTERI_SIL", "MUSTERI_DETAY", "MUSTERI_SEZON"};
    const Case cases[] = {
        {"all five", 0, 22222, customer},
        {"none", 0, 11111, {}},
        {"one", 0, 1, customer},
        {"zero", 0, 0, customer},
        {"negative", 0, -5, customer},
        {"nine", 0, 9, customer},
        {"alternating", 8, 21212, {"SATIS_YAP", "SATIS_SIL", "SATIS_RISK"}},
        {"digits 0 and 3 refuse", 2, 20232, {"MAL_TANIM", "MAL_SIL", "MAL_FIYATLA"}},
        {"day count", 47, 21722, {"MESAJ_VER", "ZEMINRES", "GENEL05"}, "7"},
        {"day count of an all-granted value", 47, 5, {"MESAJ_VER", "GUNLUK_OD", "ZEMINRES", "GENEL05"}, "2"},
        {"empty position ignored", 45, 22221, {"AYAR_FIRMA", "AYAR_KOMIS", "AYAR_ISLEM"}},
        {"spare after the empty position", 45, 11122, {"AYAR_BOS1"}},
        {"spare column", 48, 12121, {"GENEL07", "GENEL09"}},
        {"three digits: the rest refused", 3, 222, {"FIRMA_TANIM", "FIRMA_DEG", "FIRMA_SIL"}},
        {"two digits: day count 1", 47, 22, {"MESAJ_VER", "GUNLUK_OD"}, "1"},
    };
    for (const Case& c : cases) {
        PackedRights row = rowOf(11111);
        row[size_t(c.column)] = c.value;
        const TOptions o = DecodeRights(row);
        EXPECT_EQ(str(grantedFlags(o)), str(c.granted)) << c.what;
        EXPECT_EQ(o.GUNLUK_SAY, c.days) << c.what;
    }

    // The columns without rights are never read.
    PackedRights row = rowOf(11111);
    for (int c : rightlessColumns())
        row[size_t(c)] = 22222;
    EXPECT_TRUE(grantedFlags(DecodeRights(row)).isEmpty());
    EXPECT_EQ(grantedFlags(DecodeRights(rowOf(22222))).size(), 208);
}

TEST(RightsEncode, EachUserKindIsPackedAsItsRulesSay)
{
    // A row as the editor holds it after decoding a user who had everything,
    // with every box then cleared: only the spare flags are still set.
    TOptions cleared = DecodeRights(rowOf(22222));
    for (const QString& f : flagsOfKind(RightPosition::Kind::Flag))
        cleared.setFlag(f, false);

    TOptions ticks;   // a new user with two boxes ticked
    ticks.setFlag("SATIS_YAP", true);
    ticks.setFlag("MESAJ_VER", true);

    // The columns that hold spare flags, packed as the row above keeps them
    // (or as a new row gets them): "2" where no box stands.
    const std::map<int, int> spares{{7, 11121},  {9, 11222},  {13, 11222}, {20, 11112}, {22, 11112},
                                    {23, 11112}, {27, 11222}, {30, 11112}, {32, 11122}, {36, 11222},
                                    {38, 12222}, {39, 11112}, {45, 11112}, {47, 11112}, {48, 22222}};
    auto with = [&](std::map<int, int> changes) {
        std::map<int, int> m = spares;
        for (auto [c, v] : changes)
            m[c] = v;
        return m;
    };

    struct Case {
        const char* what;
        const TOptions& options;
        int days;
        QString name;
        bool isNew;
        std::map<int, int> expected;   // column -> value; others: `rest`
        int rest;
    };
    const Case cases[] = {
        {"main user: every right, whatever the boxes", cleared, 3, "* e-vorn *", false, {}, 22222},
        {"main user, new", ticks, 3, "* e-vorn *", true, {}, 22222},
        {"other main user: from its boxes, spares kept", cleared, 3, "* GORVEN *", false, with({{47, 11312}}),
         11111},
        {"new user: its ticks; where no box stands, 2", ticks, 4, "YENI", true,
         with({{8, 21111}, {45, 11122}, {47, 21412}}), 11111},
        {"day count kept to one digit (low)", TOptions(), 0, "AHMET", false, {{47, 11111}}, 11111},
        {"day count kept to one digit (high)", TOptions(), 12, "AHMET", false, {{47, 11911}}, 11111},
    };
    for (const Case& c : cases) {
        const PackedRights out = EncodeRights(c.options, c.days, c.name, c.isNew);
        for (int col = 0; col < kRightColumnCount; ++col) {
            int want = c.rest;
            if (isRightlessColumn(col))
                want = 1;
            else if (auto it = c.expected.find(col); it != c.expected.end())
                want = it->second;
            EXPECT_EQ(out[size_t(col)], want) << c.what << ": " << rightColumnName(col).toStdString();
        }
    }
}

TEST(RightsEncode, RoundTripKeepsEveryFlagAndTheDayCount)
{
    QRandomGenerator random(20240611);
    for (int run = 0; run < 20; ++run) {
        TOptions o;
        for (const QString& n : TOptions::flagNames())
            o.setFlag(n, random.bounded(2) == 1);
        const int days = 1 + random.bounded(9);
        const PackedRights packed = EncodeRights(o, days, "AHMET", false);
        for (int v : packed)
            EXPECT_LE(v, 22922);   // fits the 16-bit column
        TOptions back = DecodeRights(packed);
        EXPECT_EQ(back.GUNLUK_SAY, QString::number(days));
        back.GUNLUK_SAY.clear();
        EXPECT_EQ(back, o) << "run " << run;
        // And a stored row of ones and twos comes back unchanged.
        EXPECT_EQ(EncodeRights(DecodeRights(packed), days, "AHMET", false), packed);
    }
}

namespace {


void addRightsUser(testsupport::TestDatabase& db, const QString& name)
{
    books::user(db, name, books::writtenRights(22222), {{"PSSWRD", "x"}});
}

struct RightsModule {
    testsupport::TestDatabase db;
    testsupport::TempDir working;
    testsupport::TempDir program;
    std::unique_ptr<TZELPData> dm;

    RightsModule()
    {
        writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
        dm = std::make_unique<TZELPData>(SettingsFolders{working.path(), program.path()});
    }
    ~RightsModule() { CurrentUser = kMainUserEvorn; }
    void onUser(const QString& name)
    {
        LookupTable& users = dm->IBTable_ZELPUserRights;
        users.setCurrentRow(int(users.strings("ADI").indexOf(name)));
        CurrentUser = name;
    }
};

}  // namespace

TEST(LoadUserRights, KeepsTheLoggedInUserAndNeverTakesAnotherName)
{
    RightsModule m;
    addRightsUser(m.db, "AHMET");
    addRightsUser(m.db, "MEHMET");
    platform::ui::MessageResponder responder;
    ASSERT_TRUE(m.dm->DataModuleCreate());
    EXPECT_EQ(m.dm->Options, TOptions());   // nothing granted before a login
    LookupTable& users = m.dm->IBTable_ZELPUserRights;
    auto currentName = [&] { return users.value("ADI").toString(); };

    m.onUser("MEHMET");
    addRightsUser(m.db, "ALI");   // a new row sorts before: the row is found again by name
    LoadUserRights(*m.dm);
    EXPECT_EQ(CurrentUser, "MEHMET");
    EXPECT_EQ(currentName(), "MEHMET");
    EXPECT_EQ(users.rowCount(), 4);

    // Something moved the table to another row: it goes back to the user's.
    users.first();
    LoadUserRights(*m.dm);
    EXPECT_EQ(CurrentUser, "MEHMET");
    EXPECT_EQ(currentName(), "MEHMET");

    // The user's row was deleted elsewhere: the name stays, and the first
    // row (the main user) does not become the logged-in user.
    m.db.exec("DELETE FROM ZELPUSERRIGHTS WHERE ADI = 'MEHMET'");
    LoadUserRights(*m.dm);
    EXPECT_EQ(CurrentUser, "MEHMET");
    EXPECT_EQ(users.rowCount(), 3);
    EXPECT_TRUE(responder.messages().empty());
}
