// Every writer of fixed-width text lines, on books holding the widest
// figures each column allows (quantity 9.999.999,999, amounts
// 99.999.999,99, a goods name of 20 characters) beside small ones: each
// figure reads whole, stands under its heading (or after its caption) and
// in the same column as the small figure of the same field; and reads
// whole in what the window prints.
#include "Books.h"
#include "DataModuleFixture.h"
#include "OnScreen.h"

#include "ListTesting.h"
#include "collections/Unit_EkHesap_Fis_Listesi.h"
#include "collections/engine/SlipListing.h"
#include "details/Unit_Komisyoncu_EkHesaplar_Detay.h"
#include "details/engine/KomisyoncuEkHesaplar.h"
#include "lists/Unit_Genel_Gecikenler.h"
#include "lists/Unit_Recete_liste.h"
#include "lists/engine/OverdueListReads.h"
#include "lists/engine/SaleSlipListReads.h"
#include "platform/report/Painter.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "purchases/Unit_FirmaMutabakat.h"
#include "purchases/engine/SupplierStatement.h"
#include "reports/engine/DistrictFile.h"
#include "platform/text/Cp1254.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace lists;

namespace {

// Writes one customer's books with the widest figures and another's with small ones, then checks
// the same fields in the writers' text, in the windows' print and on the screen. For the text,
// lineWith() picks a wide and a narrow line of each kind into a Case, and misplaced() tells
// whether each Figure stands whole, under its heading or after its caption, and aligned with its
// small counterpart. The print test searches the PDF text for the wide figures with standing().
// The screen test measures the figures in pixels against the part of the grid that the window
// shows. The fixture's amounts and the expected figures are tied together, so a change to one
// needs a change to the other.
constexpr double kWidestQuantity = 9999999.999;
constexpr double kWidestAmount = 99999999.99;
// Collected, remaining and total have different digits, so the three can be told apart on a line
// by their text alone.
constexpr double kWideCollected = 88888888.88;   // leaves 11.111.111,11
// It holds blanks and letters beyond ASCII: a column cut at a blank, or counted in UTF-8 bytes
// instead of characters, would show up as a misplaced name.
const QString kName = QStringLiteral("ÇİFTÇİ GÜBRE ŞİRKETİ");   // 20 characters

QString money(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }
// No decimals, as the overdue report writes its amounts: 11.111.111,11 reads 11.111.111.
QString whole(double v) { return platform::text::Format(QStringLiteral("%0.0n"), {v}); }
// Five decimals, as the supplier statement writes its unit prices: 3 reads 3,00000.
QString price5(double v) { return platform::text::Format(QStringLiteral("%0.5n"), {v}); }
QString quantity(double v) { return platform::text::quantity(v); }

// A figure of a line: its heading's text in the heading line (or, with
// `caption`, the caption it follows in its own line; empty: neither), its
// text on the line of the widest figures and on the line of the small ones.
struct Figure {
    // Looked for in the heading line, or in the figure's own line when caption is set. Left empty,
    // the figure may stand anywhere on its line.
    QString heading;
    QString wide;
    QString narrow;
    bool caption = false;
    // Decides which edge has to agree between the wide and the narrow line: the start for names,
    // the end for numbers.
    bool leftAligned = false;
};

struct Case {
    // Names the case in a failure message and plays no part in the check.
    const char* writer;
    // Empty for lines without a heading; their figures then use captions or no heading at all.
    QString headingLine;
    QString wideLine;
    QString narrowLine;
    std::vector<Figure> figures;
};

using Span = std::pair<qsizetype, qsizetype>;   // [first, end)

// Where the text stands alone on the line: a blank or the line's end on
// each side.
std::vector<Span> standing(const QString& line, const QString& text)
{
    // Collects each place, since one text can stand several times on a line: price, interest and
    // total of the wide sale are the same amount.
    std::vector<Span> out;
    // The search goes on one character after the last hit, so overlapping places are tried too.
    // The empty text is ruled out because indexOf finds it at every position.
    for (qsizetype at = line.indexOf(text); at >= 0 && !text.isEmpty(); at = line.indexOf(text, at + 1)) {
        const qsizetype end = at + text.size();
        // A figure that runs into its neighbour is refused, and so is a part of a longer one: "5"
        // does not stand in "15,00". Line breaks count as blanks, which lets the print test pass a
        // whole document as the line.
        if ((at == 0 || line[at - 1].isSpace()) && (end == line.size() || line[end].isSpace()))
            out.push_back({at, end});
    }
    return out;
}

// The first text after the caption, on the line.
Span afterCaption(const QString& line, const QString& caption)
{
    const qsizetype at = line.indexOf(caption);
    // No span from standing() starts at -1, so a missing caption leaves the caller without a
    // match.
    if (at < 0)
        return {-1, -1};
    // Skips the blanks, then runs to the next one: in "KALAN : 4,00" the caption "KALAN :" ends at
    // 7, and the span is 8 to 12. A caption with nothing after it gives an empty span, which
    // matches no figure.
    qsizetype first = at + caption.size();
    while (first < line.size() && line[first].isSpace())
        ++first;
    qsizetype end = first;
    while (end < line.size() && !line[end].isSpace())
        ++end;
    return {first, end};
}

// Why the figure does not read whole in its column; empty when it does.
QString misplaced(const Case& c, const Figure& f)
{
    // Starts from each place where the wide figure stands whole, and then drops those that belong
    // to another field.
    std::vector<Span> wide = standing(c.wideLine, f.wide);
    if (f.caption) {
        const Span s = afterCaption(c.wideLine, f.heading);
        // The first text after the caption must be exactly the figure; a cut figure, or one with
        // something joined to it, has another span and is dropped.
        wide.erase(std::remove_if(wide.begin(), wide.end(), [&](const Span& w) { return w != s; }), wide.end());
    } else if (!f.heading.isEmpty()) {
        // The first place of the heading counts, so a heading text must be long enough not to
        // match an earlier column.
        const qsizetype h = c.headingLine.indexOf(f.heading);
        if (h < 0)
            return QStringLiteral("no heading \"%1\"").arg(f.heading);
        const Span under{h, h + f.heading.size()};
        // Keeps the places that share at least one character with the heading. Ends are exclusive:
        // with a heading at 10 to 20, a figure at 19 to 32 stays and one at 20 to 33 goes.
        wide.erase(std::remove_if(wide.begin(), wide.end(),
                                  [&](const Span& w) { return w.second <= under.first || w.first >= under.second; }),
                   wide.end());
    }
    if (wide.empty())
        return QStringLiteral("\"%1\" not whole under \"%2\"").arg(f.wide, f.heading);
    // The narrow places are not filtered by heading; agreeing with a wide place that passed is
    // what puts them in the column. A "5,00" ending at 40 matches a "99.999.999,99" ending at 40.
    // The empty result means success.
    const std::vector<Span> narrow = standing(c.narrowLine, f.narrow);
    for (const Span& w : wide)
        for (const Span& n : narrow)
            if (f.leftAligned ? n.first == w.first : n.second == w.second)
                return {};
    return QStringLiteral("\"%1\" not in the column of \"%2\"").arg(f.wide, f.narrow);
}

// The figures of a sale line under the dashed headings the slip listing
// and the agent's sub-accounts share, the interest under its own.
std::vector<Figure> saleLineFigures(const QString& interestHeading)
{
    // The narrow values are those of the small sale in SetUp: quantity 2, price 3, interest 4,
    // total 5, collected 1, so 4 remains. In the wide line, price, interest and total read the
    // same, and the headings alone keep them apart.
    return {{"-------Mal Adı------", kName, kName, false, true},
            {"-----Adet----", quantity(kWidestQuantity), quantity(2)},
            {"------Fiyat------", money(kWidestAmount), money(3)},
            {interestHeading, money(kWidestAmount), money(4)},
            {"-----TOPLAM-----", money(kWidestAmount), money(5)},
            {"-----ODENEN-----", money(kWideCollected), money(1)},
            {"------KALAN-----", money(kWidestAmount - kWideCollected), money(4)}};
}

}  // namespace

// Holds the books that the tests share. The keys of the wide and narrow slips are kept, because
// the tests find a line in a report by its slip number.
class FixedWidthLinesTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The base fixture has to be set up before this, as all rows go in through its db.
        books::settings(db, {{"FIRMAADI", "YEŞİL TARIM"}});
        mal = books::goods(db, {{"RECORD_ID", 1}, {"ID", "M1"}, {"ADI", kName}, {"SATISFIYATI1", 1.0},
                                {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0}, {"SATISFIYATI4", 1.0}});
        k = books::agent(db, {{"RECORD_ID", 1}, {"ID", "K1"}, {"ADI", "Ali"}, {"SOYADI", "Hal"}});
        // The widest figures on one customer, the small ones on another.
        wideCustomer = books::customer(db, {{"RECORD_ID", 11}, {"ID", "11"}, {"ADI", "Ahmet"}, {"SOYADI", "Yılmaz"}});
        narrowCustomer = books::customer(db, {{"RECORD_ID", 12}, {"ID", "12"}, {"ADI", "Bekir"}, {"SOYADI", "Şahin"}});
        wideSub = books::subAccount(db, {{"MUSTERIRECORDNO", wideCustomer}, {"KOMISYONCURECORDNO", k}, {"ORTAK", "Geniş"}});
        narrowSub =
            books::subAccount(db, {{"MUSTERIRECORDNO", narrowCustomer}, {"KOMISYONCURECORDNO", k}, {"ORTAK", "Dar"}});
        // The order is quantity, price, interest, total, collected. The figures are stored as
        // given and do not multiply out, since each column is to hold its widest value at the same
        // time.
        wideSlip = sale(wideCustomer, wideSub, kWidestQuantity, kWidestAmount, kWidestAmount, kWidestAmount,
                        kWideCollected);
        narrowSlip = sale(narrowCustomer, narrowSub, 2, 3, 4, 5, 1);
        // A small line beside the widest: the sub-account's and customer's
        // totals differ from the widest line's figures.
        sale(wideCustomer, wideSub, 2, 3, 4, 5, 1);
        // The reports' collected totals are expected from these slips, 99.999.999,99 and 7, and
        // not from the collected amounts on the sale lines.
        collection(wideCustomer, wideSub, kWidestAmount);
        collection(narrowCustomer, narrowSub, 7);
        wideReturn = returned(wideCustomer, wideSub, kWidestQuantity, kWidestAmount);
        narrowReturn = returned(narrowCustomer, narrowSub, 2, 3);
    }

    void TearDown() override
    {
        // The static target must not outlive the PdfTarget of the test that set it, even when that
        // test stopped early.
        ListWindow::setPrintTarget(nullptr);
        DataModuleTest::TearDown();
    }

    // A slip of one line, due ten days ago, with a prescription.
    int sale(int musteri, int ekhesap, double adet, double fiyat, double vadeFarki, double toplam, double tahsilat)
    {
        // Sold thirty days ago and due ten days ago, so the line is late and the overdue report
        // has it.
        const QDate day = QDate::currentDate().addDays(-30);
        // The prescription number and engineer are there for the prescription list, whose print is
        // checked for the wide quantity.
        const int slip = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                                              {"KOMISYONCURECORDNO", k}, {"FISTARIHI", day}, {"INSERTDATE", day},
                                              {"FISVADESI", QDate::currentDate().addDays(-10)},
                                              {"RECETE_NO", "R-1"}, {"RECETE_MUHENDIS", "Müh. Ayşe"}});
        books::saleLine(db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                             {"KOMISYONCURECORDNO", k}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", day}, {"ADET", adet},
                             {"FIYAT", fiyat}, {"ESKIFIYAT", fiyat}, {"ILKSATISFIYATI", fiyat},
                             {"VADEFARKITOPLAMI", vadeFarki}, {"TOPLAM", toplam}, {"TAHSILATTOPLAMI", tahsilat},
                             {"VADETARIHI", QDate::currentDate().addDays(-10)}});
        // The slip's key: the tests pad it to six places to find the slip's lines.
        return slip;
    }
    void collection(int musteri, int ekhesap, double meblag)
    {
        const QDate today = QDate::currentDate();
        // The tests find the line of this collection by the word " ÇEK " in the listings.
        books::collection(db, {{"RECORD_CODE", 3}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                               {"FISTARIHI", today}, {"INSERTDATE", today}, {"FISVADESI", today.addDays(30)},
                               {"MEBLAG", meblag}, {"TAHSILATTURU", 2}, {"DAGITILANMEBLAG", 0.0}});
    }
    int returned(int musteri, int ekhesap, double adet, double fiyat)
    {
        // Numbered apart from the sale slips, so that the lines tell them apart.
        const int slip = books::returnSlip(db, {{"RECORD_NO", 500 + ekhesap}, {"MUSTERIRECORDNO", musteri},
                                                {"EKHESAPRECORDNO", ekhesap}});
        // The small return multiplies out, 2 x 3 = 6. The wide one takes the widest amount
        // instead, as 9.999.999,999 x 99.999.999,99 would go far beyond the column.
        books::returnLine(db, {{"IADEFISRECORDNO", slip}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                               {"MALRECORDNO", mal}, {"ADET", adet}, {"FIYAT", fiyat},
                               {"TUTAR", adet == 2 ? 6.0 : kWidestAmount}});
        return slip;
    }

    // A supplier whose purchase has a line of the widest quantity, one of
    // the widest price and a small one; its account's key.
    int supplier()
    {
        // Written on call and not in SetUp, with a fixed RECORD_ID; each test that needs the
        // supplier calls this once.
        const int firma = books::firm(db, {{"RECORD_ID", 3}, {"ID", "F3"}, {"ADI", "TOHUMCU"}});
        const int cari = books::ownedAccount(db, data::CariKind::Supplier, firma, "TOHUMCU");
        const int invoice = books::purchaseInvoice(db, {{"FIRMARECORDNO", firma}, {"KDV", kWidestAmount},
                                                        {"GENELTOPLAM", kWidestAmount}});
        // Quantity and price are wide in turn, so that each product still fits its column:
        // 9.999.999,999 x 1, then 1 x 99.999.999,99, then 2 x 3 = 6.
        for (const auto& [adet, fiyat] : {std::pair{kWidestQuantity, 1.0}, {1.0, kWidestAmount}, {2.0, 3.0}})
            books::purchaseLine(db, {{"ALISFATURARECORDNO", invoice}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                                     {"ADET", adet}, {"FIYAT", fiyat}, {"NETFIYAT", fiyat}});
        // The purchase has the supplier's account on the creditor side; the payment of 7 below has
        // it on the debtor side and gives the small figure for the document lines.
        books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::InvoicedPurchase)},
                             {"BORCLUCARIRECORDNO", 0}, {"ALACAKLICARIRECORDNO", cari},
                             {"REFERANS1RECORDNO", invoice}, {"REFERANS2RECORDNO", firma},
                             {"MEBLAG", kWidestAmount}, {"ISLEMTARIHI", books::kDay}, {"INSERTDATE", books::kDay}});
        books::movement(db, {{"RECORD_CODE", data::code(data::CariIslemKind::SupplierCash)},
                             {"BORCLUCARIRECORDNO", cari}, {"ALACAKLICARIRECORDNO", 0}, {"REFERANS2RECORDNO", firma},
                             {"MEBLAG", 7.0}, {"ISLEMTARIHI", books::kDay}, {"INSERTDATE", books::kDay}});
        // The account's key, not the firm's: the statement is read by account.
        return cari;
    }

    // The line of the report's lines that begins so (or holds the text);
    // with `nth`, the nth such line (from 1).
    template <typename Lines, typename Text>
    static QString lineWith(const Lines& lines, Text text, const QString& part, bool begins = false, int nth = 1)
    {
        // nth goes down only on a line that matches, because the decrement comes last in the
        // condition; with nth 2 the first match is passed over.
        for (const auto& l : lines)
            if ((begins ? text(l).startsWith(part) : text(l).contains(part)) && --nth == 0)
                return text(l);
        // Empty when there is no such line. The test asserts on that before it looks at the
        // figures.
        return {};
    }

    int mal = 0, k = 0, wideCustomer = 0, narrowCustomer = 0, wideSub = 0, narrowSub = 0;
    int wideSlip = 0, narrowSlip = 0, wideReturn = 0, narrowReturn = 0;
};

// The text each writer gives, column by column.
TEST_F(FixedWidthLinesTest, EveryFigureReadsWholeInItsColumn)
{
    const auto reader = dm->ReadTransaction();
    std::vector<Case> cases;
    const QString wideSlipNo = QString::number(wideSlip), narrowSlipNo = QString::number(narrowSlip);

    // The general overdue report at its three depths.
    const auto overdueText = [](const OverdueReportLine& l) { return l.text; };
    // One reader for the three depths, so the cases below differ in depth and not in the books
    // they read.
    const auto overdue = [&](OverdueDepth depth) { return readGeneralOverdueReport(reader, "MERKEZ", depth).lines; };
    const auto sales = overdue(OverdueDepth::SaleLines);
    // The overdue report pads slip numbers with blanks, so slip 1 is five blanks and a 1; the
    // listings further down pad with zeros, 000001.
    const auto sixDigits = [](const QString& no) { return no.rightJustified(6); };
    cases.push_back({"overdue sale line", lineWith(sales, overdueText, "FişNo", true),
                     lineWith(sales, overdueText, sixDigits(wideSlipNo), true),
                     lineWith(sales, overdueText, sixDigits(narrowSlipNo), true),
                     {{"Mal Adı", kName, kName, false, true},
                      {"Adet", quantity(kWidestQuantity), quantity(2)},
                      {"Fiyat", whole(kWidestAmount), "3"},
                      {"V.Farkı", whole(kWidestAmount), "4"},
                      {"Toplam", whole(kWidestAmount), "5"},
                      {"Tahsilat", whole(kWideCollected), "1"},
                      {"Kalan", whole(kWidestAmount - kWideCollected), "4"}}});
    // These lines carry no customer, so they are told apart by order: the first is the wide
    // sub-account's, the second the narrow one's. The wide sales total is 99.999.999,99 + 5, which
    // has one digit more than the widest single amount.
    cases.push_back({"overdue sub-account totals", {}, lineWith(sales, overdueText, " EKHESAP TOPLAMLARI"),
                     lineWith(sales, overdueText, " EKHESAP TOPLAMLARI", false, 2),
                     {{"Satış :", whole(kWidestAmount + 5), "5", true}, {"Tahsilat :", whole(kWidestAmount), "7", true}}});
    const auto customers = overdue(OverdueDepth::Customers);
    // 11 and 12 are the numbers that SetUp gave the wide and the narrow customer.
    cases.push_back({"overdue customer line", lineWith(customers, overdueText, "  No", true),
                     lineWith(customers, overdueText, "    11 ", true), lineWith(customers, overdueText, "    12 ", true),
                     {{"Satis", whole(kWidestAmount + 5), "5"}, {"Tahsilat", whole(kWidestAmount), "7"}}});
    const auto subAccounts = overdue(OverdueDepth::SubAccounts);
    // Found by the partner's name; the blank after "Dar" keeps a longer word that starts the same
    // from matching.
    cases.push_back({"overdue sub-account line", lineWith(subAccounts, overdueText, "Ortak  "),
                     lineWith(subAccounts, overdueText, "Geniş"), lineWith(subAccounts, overdueText, "Dar "),
                     {{"Satis", whole(kWidestAmount + 5), "5"}, {"Tahsilat", whole(kWidestAmount), "7"}}});

    // The slip listing of a sub-account: its lines tab, wide and small
    // sub-accounts side by side.
    const auto slipText = [](const collections::SlipListingLine& l) { return l.text; };
    // Taken once, so that both listings are read for the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    const auto wideListing =
        collections::readSlipListing(reader, wideSub, true, QStringLiteral("Vade Farkı"), now);
    const auto narrowListing =
        collections::readSlipListing(reader, narrowSub, true, QStringLiteral("Vade Farkı"), now);
    // The wide slip's number filled up to six places with zeros, as the listings begin their
    // lines.
    const QString sixZeros = QStringLiteral("%1").arg(wideSlip, 6, 10, QLatin1Char('0'));
    const QString narrowZeros = QStringLiteral("%1").arg(narrowSlip, 6, 10, QLatin1Char('0'));
    // The interest heading is the text passed to readSlipListing above; the two must stay the
    // same, or the figure's heading is not found.
    cases.push_back({"slip listing sale line", lineWith(wideListing.lines, slipText, "Fiş No -Tarihi- -Vadesi- --"),
                     lineWith(wideListing.lines, slipText, sixZeros, true),
                     lineWith(narrowListing.lines, slipText, narrowZeros, true),
                     saleLineFigures(QStringLiteral("Vade Farkı"))});
    // The slip's own totals. The wide slip has a single line, so its total equals that line's
    // amounts.
    cases.push_back({"slip listing slip line", lineWith(wideListing.slips, slipText, "Fiş No -Tarihi- -Vadesi- --"),
                     lineWith(wideListing.slips, slipText, sixZeros, true),
                     lineWith(narrowListing.slips, slipText, narrowZeros, true),
                     {{"-------TOPLAM-------", money(kWidestAmount), money(5)},
                      {"-------ODENEN-------", money(kWideCollected), money(1)},
                      {"-------KALAN--------", money(kWidestAmount - kWideCollected), money(4)}}});
    cases.push_back({"slip listing collection line", lineWith(wideListing.lines, slipText, "İŞLEM"),
                     lineWith(wideListing.lines, slipText, " ÇEK "), lineWith(narrowListing.lines, slipText, " ÇEK "),
                     {{"--------MEBLAĞ------", money(kWidestAmount), money(7)}}});
    const QString wideReturnNo = QStringLiteral("%1").arg(wideReturn, 6, 10, QLatin1Char('0'));
    const QString narrowReturnNo = QStringLiteral("%1").arg(narrowReturn, 6, 10, QLatin1Char('0'));
    // The heading of returns has no due date, so this text does not match the heading of the
    // sales. Return slips are numbered from 500 up: sub-account 1 would give 000501.
    cases.push_back({"slip listing returned goods line", lineWith(wideListing.lines, slipText, "Fiş No -Tarihi- --"),
                     lineWith(wideListing.lines, slipText, wideReturnNo, true),
                     lineWith(narrowListing.lines, slipText, narrowReturnNo, true),
                     {{"-----Adet----", quantity(kWidestQuantity), quantity(2)},
                      {"-------Fiyat--------", money(kWidestAmount), money(3)},
                      {"-------TOPLAM-------", money(kWidestAmount), money(6)}}});
    cases.push_back({"slip listing return slip line", lineWith(wideListing.slips, slipText, "Fiş No -Tarihi- --"),
                     lineWith(wideListing.slips, slipText, wideReturnNo, true),
                     lineWith(narrowListing.slips, slipText, narrowReturnNo, true),
                     {{"-------TOPLAM-------", money(kWidestAmount), money(6)}}});

    // The agent's sub-accounts, both arrangements.
    const details::AgentSubAccountsText agent = details::readAgentSubAccounts(reader, k, false);
    // The two arrangements come as two lists with row types of their own, so each needs its own
    // way to the text.
    const auto klmText = [](const details::KlmRow& r) { return r.yazi; };
    const auto detayText = [](const details::DetayRow& r) { return r.yazi; };
    cases.push_back({"agent sale line", lineWith(agent.klm, klmText, "Fiş No -Tarihi- -Vadesi- --"),
                     lineWith(agent.klm, klmText, sixZeros, true), lineWith(agent.klm, klmText, narrowZeros, true),
                     saleLineFigures(QStringLiteral("--Vade Farkı--"))});
    // Both customers stand in one text here, so the narrow collection is the second match; the
    // slip listing above was read once for each sub-account.
    cases.push_back({"agent collection line", lineWith(agent.klm, klmText, "İŞLEM"),
                     lineWith(agent.klm, klmText, " ÇEK "), lineWith(agent.klm, klmText, " ÇEK ", false, 2),
                     {{"--------MEBLAĞ------", money(kWidestAmount), money(7)}}});
    // This arrangement is checked without a heading line: quantity and price need only stand whole
    // somewhere on the line and end where the small ones end, while the remaining amount is held
    // to its caption.
    cases.push_back({"agent sale row", {}, lineWith(agent.detay, detayText, sixZeros, true),
                     lineWith(agent.detay, detayText, narrowZeros, true),
                     {{{}, quantity(kWidestQuantity), quantity(2)},
                      {{}, money(kWidestAmount), money(3)},
                      {"KALAN :", money(kWidestAmount - kWideCollected), money(4), true}}});
    // Customer totals are found by order again, wide first. 99.999.999,99 + 5 gives
    // 100.000.004,99, a figure wider than any single line holds.
    cases.push_back({"agent customer total", {}, lineWith(agent.detay, detayText, "SATIŞ:", true),
                     lineWith(agent.detay, detayText, "SATIŞ:", true, 2),
                     {{"SATIŞ:", money(kWidestAmount + 5), money(5), true},
                      {"TAHSILAT:", money(kWidestAmount), money(7), true}}});

    // The supplier statement: its goods lines.
    const auto statement = purchases::readSupplierStatement(reader, supplier(), std::nullopt);
    const auto strText = [](const purchases::StatementLine& l) { return l.Str; };
    // The wide line is found by its quantity and the small one by its price, 3,00000. The price
    // here is 1, so the amount is the quantity itself, written with two decimals.
    cases.push_back({"supplier goods line, quantity", {}, lineWith(statement, strText, quantity(kWidestQuantity)),
                     lineWith(statement, strText, price5(3)),
                     {{{}, quantity(kWidestQuantity), quantity(2)},
                      {{}, price5(1), price5(3)},
                      {"TUTAR  :", money(kWidestQuantity), money(6), true}}});
    // The same small line serves again; this time the price is the wide figure, and with a
    // quantity of 1 the amount equals it.
    cases.push_back({"supplier goods line, price", {}, lineWith(statement, strText, price5(kWidestAmount)),
                     lineWith(statement, strText, price5(3)),
                     {{{}, price5(kWidestAmount), price5(3)}, {"TUTAR  :", money(kWidestAmount), money(6), true}}});
    cases.push_back({"supplier document line", {}, lineWith(statement, strText, " ALIŞ", true),
                     lineWith(statement, strText, " NAKİT", true),
                     {{"Meblag :", money(kWidestAmount), money(7), true}}});

    for (const Case& c : cases) {
        // A line that was not found stops the test here with the writer's name, before its figures
        // give misleading reasons. The heading line is not asserted, as some cases have none;
        // misplaced() reports a heading it cannot find.
        ASSERT_FALSE(c.wideLine.isEmpty()) << c.writer;
        ASSERT_FALSE(c.narrowLine.isEmpty()) << c.writer;
        // Compared with an empty text instead of tested for emptiness, so that a failure prints
        // the reason misplaced() gave.
        for (const Figure& f : c.figures)
            EXPECT_EQ(misplaced(c, f), QString())
                << c.writer << "\n" << c.headingLine.toStdString() << "\n" << c.wideLine.toStdString() << "\n"
                << c.narrowLine.toStdString();
    }
}

// What each window prints of those lines: every widest figure whole.
TEST_F(FixedWidthLinesTest, EveryFigureReadsWholeInThePrint)
{
    const QStringList wideFigures = {quantity(kWidestQuantity), money(kWidestAmount), money(kWideCollected),
                                     money(kWidestAmount - kWideCollected)};
    // The ASSERT leaves this lambda and not the test, so after an empty print the remaining
    // windows are still checked.
    const auto expectWhole = [](const char* window, const QString& printed, const QStringList& figures) {
        ASSERT_FALSE(printed.isEmpty()) << window;
        for (const QString& f : figures)
            EXPECT_FALSE(standing(printed, f).empty()) << window << ": " << f.toStdString() << "\n"
                                                       << printed.toStdString();
    };

    auto* overdue = static_cast<TForm_Genel_Gecikenler*>(makeGenelGecikenler({}));
    overdue->show();
    // The third depth is the one with sale lines; the quantity has to be in the print, so the
    // other depths would not do.
    QTest::mouseClick(overdue->Detay->button(2), Qt::LeftButton);
    expectWhole("Genel Gecikenler", listtesting::printedText(overdue, working.path()),
                {quantity(kWidestQuantity), whole(kWidestAmount), whole(kWideCollected),
                 whole(kWidestAmount - kWideCollected)});
    overdue->close();

    auto* slips = static_cast<collections::TForm_EkHesap_Fis_Listesi*>(collections::makeEkHesapFisListesi({wideSub}));
    slips->show();
    // The second page is printed, where the lines with their quantity are expected.
    slips->tabs->setCurrentIndex(1);
    expectWhole("Ek Hesap Fiş Listesi", listtesting::printedText(slips, working.path()), wideFigures);
    slips->close();

    {
        // Declared outside the window's steps and in the same block, so it is still alive when the
        // window is closed at the end.
        platform::report::PdfTarget pdf(working.path(), "kms");
        auto* agent = static_cast<details::TForm_Komisyoncu_EkHesaplar_Detay*>(
            details::makeKomisyoncuEkHesaplarDetay({k}));
        agent->show();
        agent->setPrintTarget(&pdf);
        // Sends the release of the left button alone, straight to the print button, without a
        // press before it. The event is handled before sendEvent returns, so the print job exists
        // by then.
        const auto leftRelease = [&] {
            QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), agent->BitBtn_Yazdir->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(agent->BitBtn_Yazdir, &e);
        };
        leftRelease();
        // Each page prints its own job, so the second release must come after the page is changed.
        agent->PageControl1->setCurrentIndex(1);
        leftRelease();
        // Both jobs are read by index below.
        ASSERT_EQ(pdf.jobs().size(), 2u);
        expectWhole("Komisyoncu Ek Hesaplar, first page", pdfText(pdf.jobs()[0].path), wideFigures);
        // The collected amount is left out of what the second page must show.
        expectWhole("Komisyoncu Ek Hesaplar, second page", pdfText(pdf.jobs()[1].path),
                    {quantity(kWidestQuantity), money(kWidestAmount), money(kWidestAmount - kWideCollected)});
        agent->close();
    }

    auto* statement = static_cast<purchases::TForm_FirmaMutabakat*>(purchases::makeFirmaMutabakat({supplier()}));
    statement->show();
    // The last amount is that of the line with the widest quantity at a price of 1.
    expectWhole("Firma Cari Döküm", listtesting::printedText(statement, working.path()),
                {quantity(kWidestQuantity), price5(kWidestAmount), money(kWidestAmount), money(kWidestQuantity)});
    statement->close();

    auto* recete = static_cast<TForm_Recete_liste*>(makeReceteListe({}));
    recete->show();
    // The date choice has to be made before the list button is clicked, as the slips are thirty
    // days old.
    recete->RG_Tarih->button(Tamami)->click();
    QTest::mouseClick(recete->Btn_Listele, Qt::LeftButton);
    expectWhole("Reçete Listesi", listtesting::printedText(recete, working.path()), {quantity(kWidestQuantity)});
    recete->close();
}

// The windows of those lines on a 1024x768 screen, as they open and made
// narrower and wider as a user drags their edge, at every depth and on
// every page: each figure of a line stands whole in what the window shows
// of the grid, in type no smaller than 7 point ("Kalan" once read "11.111"
// for 11.111.111 until scrolled, "10.981." once the window was narrowed to
// 700 pixels, a figure's tail "00" at the left edge once scrolled).
TEST_F(FixedWidthLinesTest, EveryFigureStandsWholeInTheWindowAtEveryWidth)
{
    // The widths tried below and the room on the screen are meant for this size; on another screen
    // the test would measure something else.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    const auto figuresWhole = [](QWidget* window, const QTableView* grid, const QString& at) {
        const QWidget* view = grid->viewport();
        const QFontMetrics fm = grid->fontMetrics();
        // Keeps a window from making its figures fit by shrinking the type.
        EXPECT_GE(grid->font().pointSizeF(), 7) << at.toStdString();
        // What the window shows of the view: within the view, the bodies
        // around it and the window.
        const testsupport::ShownSpan shown = testsupport::shownSpan(window, view, 0, view->width());
        // All positions are taken in the window's coordinates, so that they can be compared with
        // the shown span.
        const int origin = view->mapTo(window, QPoint(0, 0)).x();
        // Qt's item views draw the text this far inside the cell's edge; without it each figure
        // would be measured a few pixels too far left.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        int figures = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            // The column's position is negative once the grid is scrolled past it, so a figure cut
            // at the left edge is caught as well.
            const int left = origin + grid->columnViewportPosition(column) + margin;
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QString line = grid->model()->index(row, column).data().toString();
                // Starts and ends with a digit and has at least two characters, so punctuation
                // after a figure is left out and single digits are not measured. Dates and slip
                // numbers match too and must be whole as well.
                static const QRegularExpression figure(QStringLiteral("[0-9][0-9.,]*[0-9]"));
                for (auto m = figure.globalMatch(line); m.hasNext();) {
                    const QRegularExpressionMatch f = m.next();
                    // The width of the text before the figure gives its start. This holds for text
                    // drawn from the left edge of the cell, in the font the grid reports.
                    const int from = left + fm.horizontalAdvance(line.left(f.capturedStart()));
                    const int to = from + fm.horizontalAdvance(f.captured());
                    ++figures;
                    EXPECT_TRUE(from >= shown.left && to <= shown.right)
                        << at.toStdString() << ": " << f.captured().toStdString() << " at " << from << ".." << to
                        << " where the window shows " << shown.left << ".." << shown.right << ": "
                        << line.toStdString();
                }
            }
        }
        // Without a figure nothing would have been compared, and an empty grid would pass.
        EXPECT_GT(figures, 0) << at.toStdString();
    };
    // Each window with the steps that show each of its pages, and the grid
    // of the page shown.
    struct Page {
        QString name;
        std::function<void()> show;
        // A function and not a pointer, because it is asked after show() has run and the grid may
        // depend on the page.
        std::function<QTableView*()> grid;
    };
    const auto atEveryWidth = [&](QWidget* window, const std::vector<Page>& pages) {
        window->show();
        // Leaves this lambda only; the windows after it are still tried.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const int height = window->height();
        // 16 pixels less than the screen offers: 1008 when the whole width of 1024 is available.
        const int room = window->screen()->availableGeometry().width() - 16;
        for (const Page& page : pages) {
            page.show();
            QCoreApplication::processEvents();
            figuresWhole(window, page.grid(), page.name + QStringLiteral(" as it opens"));
            // A width of 0 is below what a window allows, so Qt keeps it at its minimum width; the
            // message therefore names the width the window really has.
            for (const int asked : {0, 640, 700, 800, room}) {
                window->resize(asked, height);
                // Lets the layout and the grid settle at the new width before the figures are
                // measured.
                QCoreApplication::processEvents();
                figuresWhole(window, page.grid(), page.name + QStringLiteral(" at %1").arg(window->width()));
            }
        }
        window->close();
    };

    // The three depths share one window and one grid; a click on the depth's button fills the grid
    // anew.
    auto* overdue = static_cast<TForm_Genel_Gecikenler*>(makeGenelGecikenler({}));
    std::vector<Page> depths;
    for (int depth = 0; depth < 3; ++depth)
        depths.push_back({QStringLiteral("Genel Gecikenler, depth %1").arg(depth),
                          [overdue, depth] { QTest::mouseClick(overdue->Detay->button(depth), Qt::LeftButton); },
                          [overdue] { return overdue->grid().grid; }});
    atEveryWidth(overdue, depths);

    // Each tab page clicked as a user does, its grid the page's.
    const auto tabPages = [](const QString& name, QTabWidget* tabs, std::function<QTableView*(int)> grid) {
        // The pages are used after this function has returned, so their functions hold the tabs,
        // the page number and the grid function by value.
        std::vector<Page> pages;
        for (int page = 0; page < tabs->count(); ++page)
            pages.push_back({QStringLiteral("%1, page %2").arg(name).arg(page),
                             [tabs, page] {
                                 // A click on the middle of the tab, in the tab bar's own
                                 // coordinates.
                                 QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                                   tabs->tabBar()->tabRect(page).center());
                             },
                             [grid, page] { return grid(page); }});
        return pages;
    };
    auto* slips = static_cast<collections::TForm_EkHesap_Fis_Listesi*>(collections::makeEkHesapFisListesi({wideSub}));
    atEveryWidth(slips, tabPages(QStringLiteral("Ek Hesap Fiş Listesi"), slips->tabs,
                                 [slips](int page) { return slips->grid(page).grid; }));

    auto* agent = static_cast<details::TForm_Komisyoncu_EkHesaplar_Detay*>(details::makeKomisyoncuEkHesaplarDetay({k}));
    // The two pages have separate grids, so the one asked for must be the one on the page shown.
    atEveryWidth(agent, tabPages(QStringLiteral("Komisyoncu Ek Hesaplar"), agent->PageControl1, [agent](int page) {
                     return page == 0 ? agent->RxDBGrid1 : agent->RxDBGrid2;
                 }));

    auto* statement = static_cast<purchases::TForm_FirmaMutabakat*>(purchases::makeFirmaMutabakat({supplier()}));
    // A window with a single page needs no step to show it.
    atEveryWidth(statement, {{QStringLiteral("Firma Cari Döküm"), [] {}, [statement] { return statement->grid().grid; }}});
}

// The district agriculture file sets its fields apart by tabs, not widths:
// the widest quantity and land area are written whole in their fields.
TEST(DistrictFileFigures, WidestFiguresAreWrittenWhole)
{
    // No district is given and there is a single row, so the figures can be looked for at fixed
    // places in the file.
    reports::IlceSatiri row;
    row.ISLEM_KODU = QStringLiteral("1");
    row.RECORD_NO = 1;
    row.ARAZI_ALAN = kWidestAmount;
    row.MIKTAR = kWidestQuantity;
    row.ILAC_ADI = kName;
    // The bytes are turned back from code page 1254 before they are split, so the Turkish letters
    // of the name can be compared.
    const QStringList lines =
        platform::text::fromCp1254(reports::districtFileBytes(std::nullopt, {row})).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    // Fields count from 0. value() gives an empty text when a line has too few fields, so that
    // shows as a mismatch and not as a read past the end. The figures have a decimal comma and no
    // dots between thousands.
    EXPECT_EQ(lines[1].split(u'\t').value(10), QStringLiteral("99999999,99")) << lines[1].toStdString();
    EXPECT_EQ(lines[2].split(u'\t').value(2), kName) << lines[2].toStdString();
    EXPECT_EQ(lines[2].split(u'\t').value(4), QStringLiteral("9999999,999")) << lines[2].toStdString();
}
