// The statement builder: filter combinations give the text and the values.
#include "lists/engine/ListStatement.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace lists;

namespace {

struct Case {
    const char* name;
    QString g1, g2;
    QVariant limit;       // invalid: no limit condition
    SortOrder order;
    QString text;
    QVariantMap params;
};

}  // namespace

TEST(ListStatement, FilterCombinations)
{
    const QString fixed = QStringLiteral("Select Ms.* From MUSTERI Ms");
    const Case cases[] = {
        {"all at Hepsi", "Hepsi", "", {}, {{"Ms.ADI"}},
         "Select Ms.* From MUSTERI Ms\nWhere Ms.SUBE = :SUBE\nOrder By Ms.ADI ASC", {{"SUBE", "MERKEZ"}}},
        {"one group", "SEBZE", "Hepsi", {}, {{"Ms.ADI", "Ms.SOYADI"}, true},
         "Select Ms.* From MUSTERI Ms\nWhere Ms.SUBE = :SUBE\n  And Ms.GRUP1 = :GRUP1\nOrder By Ms.ADI DESC, Ms.SOYADI DESC",
         {{"SUBE", "MERKEZ"}, {"GRUP1", "SEBZE"}}},
        {"two groups and a limit", "SEBZE", "KÖY'1", 150.5, {{"BAKIYE"}, true},
         "Select Ms.* From MUSTERI Ms\nWhere Ms.SUBE = :SUBE\n  And Ms.GRUP1 = :GRUP1\n  And Ms.GRUP2 = :GRUP2\n"
         "  And BAKIYE > :LIMIT\nOrder By BAKIYE DESC",
         {{"SUBE", "MERKEZ"}, {"GRUP1", "SEBZE"}, {"GRUP2", "KÖY'1"}, {"LIMIT", 150.5}}},
        {"no order", "Hepsi", "Hepsi", {}, {}, "Select Ms.* From MUSTERI Ms\nWhere Ms.SUBE = :SUBE", {{"SUBE", "MERKEZ"}}},
        {"names in Turkish order", "Hepsi", "", {}, {{"Ms.ADI COLLATE PXW_TURK", "Ms.RECORD_ID"}, true},
         "Select Ms.* From MUSTERI Ms\nWhere Ms.SUBE = :SUBE\nOrder By Ms.ADI COLLATE PXW_TURK DESC, Ms.RECORD_ID DESC",
         {{"SUBE", "MERKEZ"}}},
    };
    for (const Case& c : cases) {
        ListStatement s(fixed);
        s.where("Ms.SUBE = :SUBE", "SUBE", "MERKEZ");
        s.whereChosen("Ms.GRUP1", "GRUP1", c.g1);
        s.whereChosen("Ms.GRUP2", "GRUP2", c.g2);
        if (c.limit.isValid())
            s.where("BAKIYE > :LIMIT", "LIMIT", c.limit);
        s.orderBy(c.order);
        EXPECT_EQ(s.text(), c.text) << c.name;
        EXPECT_EQ(s.parameters(), c.params) << c.name;
        // The typed value never reaches the text.
        EXPECT_FALSE(s.text().contains("KÖY")) << c.name;
        // The order line is the last line and reads back.
        if (!c.order.isEmpty()) {
            const SortOrder back = SortOrder::parse(s.text().section(u'\n', -1));
            EXPECT_TRUE(back.sameColumns(c.order)) << c.name;
            EXPECT_EQ(back.descending, c.order.descending) << c.name;
        }
    }
    {
        // Names in Turkish order: a sort in place and the totals' wrapping
        // take the result column, the collation stays with the order.
        ListStatement s(QStringLiteral("Select S.* From MALSTOKLISTE(:F, :G1, :G2) S"));
        s.orderBy({{"S.MALADI COLLATE PXW_TURK"}});
        EXPECT_EQ(s.order().fields(), QStringList{"MALADI"});
        EXPECT_TRUE(s.textWithRowTotals({"STOK_R"}).endsWith("\nOrder By L_.MALADI COLLATE PXW_TURK ASC"));
    }
}

TEST(ListStatement, ProcedureArgumentsDatesAndAggregate)
{
    ListStatement p = ListStatement::procedure(
        "MUSTERILISTE", {{"GRUP1", choice("Hepsi")}, {"GRUP2", choice("KÖY")}, {"GRUP3", choice("")}, {"SUBE", "M"}});
    p.where("NO_ > 0").orderBy({{"ADI_"}});
    EXPECT_EQ(p.text(), "Select * From MUSTERILISTE(:GRUP1, :GRUP2, :GRUP3, :SUBE)\nWhere NO_ > 0\nOrder By ADI_ ASC");
    EXPECT_TRUE(p.parameters().value("GRUP1").isNull());
    EXPECT_EQ(p.parameters().value("GRUP2"), QVariant("KÖY"));
    EXPECT_TRUE(p.parameters().value("GRUP3").isNull());
    // The totals run over the same rows without the order line.
    EXPECT_EQ(p.aggregateText({"TOPSATIS", "TOPBAKIYE"}),
              "Select Sum(L_.TOPSATIS) As TOPSATIS, Sum(L_.TOPBAKIYE) As TOPBAKIYE, Count(*) As ROW_COUNT_\nFrom (\n"
              "Select * From MUSTERILISTE(:GRUP1, :GRUP2, :GRUP3, :SUBE)\nWhere NO_ > 0\n) L_");

    // Rows that come sorted from their source: no order line while the
    // order is the source's, the line again for any other order.
    ListStatement n = ListStatement::procedure("MUSTERILISTE_ADA_GORE", {{"SUBE", "M"}});
    n.orderBy({{"ADI_"}}).sourceOrder({{"ADI_"}});
    EXPECT_EQ(n.text(), "Select * From MUSTERILISTE_ADA_GORE(:SUBE)");
    EXPECT_EQ(n.order().line(), "Order By ADI_ ASC");
    n.orderBy({{"ADI_"}, true});
    EXPECT_EQ(n.text(), "Select * From MUSTERILISTE_ADA_GORE(:SUBE)\nOrder By ADI_ DESC");
    n.orderBy({{"NO_"}});
    EXPECT_EQ(n.text(), "Select * From MUSTERILISTE_ADA_GORE(:SUBE)\nOrder By NO_ ASC");
    // A source whose input chooses among its orders: the input names the
    // order line's, which the text leaves out; any other order is sorted by
    // the engine over the first of them.
    ListStatement c = ListStatement::procedure("MUSTERILISTE_ADA_GORE", {{"SUBE", "M"}, {"SIRA", 0}});
    c.sourceOrders("SIRA", {{{"ADI_"}}, {{"ADI_"}, true}, {{"NO_", "ADI_"}}});
    const std::tuple<SortOrder, QString, int> cases[] = {
        {{{"ADI_"}}, "", 0}, {{{"ADI_"}, true}, "", 1}, {{{"NO_", "ADI_"}}, "", 2},
        {{{"NO_", "ADI_"}, true}, "\nOrder By NO_ DESC, ADI_ DESC", 0}, {{{"KODU_"}}, "\nOrder By KODU_ ASC", 0}};
    for (const auto& [order, line, sira] : cases) {
        c.orderBy(order);
        EXPECT_EQ(c.text(), "Select * From MUSTERILISTE_ADA_GORE(:SUBE, :SIRA)" + line) << order.line().toStdString();
        EXPECT_EQ(c.servesOrder(), line.isEmpty());
        EXPECT_EQ(c.parameters().value("SIRA"), QVariant(sira)) << order.line().toStdString();
        EXPECT_EQ(c.parameters().value("SUBE"), QVariant("M"));
    }

    ListStatement d("Select * From SATISFIS");
    d.whereDates("FISTARIHI", QDate(2026, 1, 1), QDate(2026, 1, 31));
    EXPECT_EQ(d.text(), "Select * From SATISFIS\nWhere FISTARIHI >= :ILKTARIH\n  And FISTARIHI <= :SONTARIH");
    EXPECT_EQ(d.parameters().value("ILKTARIH").toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(d.parameters().value("SONTARIH").toDate(), QDate(2026, 1, 31));
}
