// Every list print of the program, made from its window as the main window
// makes it, on books whose names fill their columns and with the largest
// figures the books hold in its total boxes, drawn into a PDF and read back:
// each text the form places (the column titles and the rows' names among
// them) is found whole, none cut or run over by its neighbour, and none is
// drawn smaller than 7 points to fit its place.
#include "ModalSteps.h"
#include "OnScreen.h"
#include "StartedMainForm.h"
#include "Books.h"
#include "TestSupport.h"

#include "programs/E_VORN/EveryWindow.h"

#include "../platform/report/PdfText.h"
#include "data/Unit_ZELPData.h"
#include "lists/frame/ListWindow.h"
#include "platform/report/Painter.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace printforms {

using platform::report::RenderedReport;

class PrintForms : public shelltest::StartedMainForm {
protected:
    void SetUp() override
    {
        StartedMainForm::SetUp();
        if (HasFatalFailure())
            return;
        e_vorn::registerEveryWindow();
    }
    void beforeMainForm() override
    {
        for (const QString& name : data::TOptions::flagNames())
            dm->Options.setFlag(name, true);
    }
    void TearDown() override
    {
        lists::ListWindow::setPreviewHandler(nullptr);
        form.reset();
        shell::clearWindowReferences();
        testsupport::deleteWindowsBut(shell::Form_Bekleyiniz.data());
        dm.reset();
    }
};

// The record number every opener is given (its customer, sub-account,
// agent, goods, slip).
constexpr int kRecord = 7;

// Books whose names are as long as their columns hold, in wide letters: a
// customer, his sub-account with an agent and an adviser, goods, a credit
// slip with a line falling due today, a collection, a return.
void longNames(testsupport::TestDatabase& db, const QString& sube)
{
    const QDate today = QDate::currentDate();
    const QString adi = QStringLiteral("MUHAMMED MUSTAFA MEHMET");          // 23 of 24
    const QString soyadi = QStringLiteral("MEMİŞOĞULLARI KÜÇÜKMEMİŞ");     // 24
    const QString group = QStringLiteral("GÜNEYMERKEZ ÖMÜRLÜ KÖYÜM");     // 24
    const QString place = QStringLiteral("MUĞLA MERKEZMAHM");               // 16
    const QString wide48 = QStringLiteral("MEMİŞOĞULLARI WAMM GÜBRE VE TOHUM MÜMESSİLLİĞİ");   // 46 of 48
    for (const char* table : {"MSTRGRUP1", "MSTRGRUP2", "MSTRGRUP3", "EKHESAPGRUP1", "EKHESAPGRUP2", "EKHESAPGRUP3",
                              "MALGRUP1", "MALGRUP2", "KMSYNCGRUP"})
        books::groupName(db, QString::fromLatin1(table), 1, group);
    books::agent(db, {{"RECORD_NO", kRecord}, {"ADI", adi}, {"SOYADI", soyadi}, {"SIRKETADI", wide48},
                      {"GRUP", group}, {"ADRES", wide48}, {"SEHIR", place}});
    const int danisman = books::adviser(db, {{"DANISMAN_ADI", QStringLiteral("MEMİŞOĞULLARI MUHAMMED MUSTAFA WAMM")},
                                             {"DANISMAN_IS_ADI", wide48}});
    books::customer(db, {{"RECORD_NO", kRecord}, {"SUBE", sube}, {"ADI", adi}, {"SOYADI", soyadi}, {"UNVAN", wide48},
                         {"GRUP1", group}, {"GRUP2", group}, {"GRUP3", group}, {"ADRES", wide48}, {"ILCE", place},
                         {"SEHIR", place}, {"BABAADI", adi}});
    books::subAccount(db, {{"RECORD_NO", kRecord}, {"MUSTERIRECORDNO", kRecord}, {"KOMISYONCURECORDNO", kRecord},
                           {"DANISMANRECORDNO", danisman}, {"ORTAK", wide48}, {"GRUP1", group}, {"GRUP2", group},
                           {"GRUP3", group}, {"ADRES", wide48}, {"SEHIR", place}, {"BARKODU", "869000000007"}});
    books::goods(db, {{"RECORD_NO", kRecord}, {"ADI", QStringLiteral("AMONYUM SÜLFAT GÜBRE 21M")},
                      {"GRUP1", group}, {"GRUP2", group}, {"BIRIM", "KİLOGRAM"},
                      {"RUHSAT_FIRMASI", wide48}, {"ETKILIMADDE", wide48}});
    const int slip = books::saleSlip(db, {{"RECORD_NO", kRecord}, {"MUSTERIRECORDNO", kRecord},
                                          {"EKHESAPRECORDNO", kRecord}, {"KOMISYONCURECORDNO", kRecord},
                                          {"FISTARIHI", today}, {"INSERTDATE", today}, {"ACIKLAMA", wide48}});
    books::saleLine(db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", kRecord}, {"EKHESAPRECORDNO", kRecord},
                         {"KOMISYONCURECORDNO", kRecord}, {"MALRECORDNO", kRecord}, {"ISLEMTARIHI", today},
                         {"VADETARIHI", today}, {"ADET", 12.345}, {"FIYAT", 1234.56}, {"TOPLAM", 15240.64},
                         {"ESKIFIYAT", 1234.56}, {"ILKSATISFIYATI", 1234.56}, {"SARZNUMARASI", "WAMM-2026-0007"},
                         {"ZARARLI", wide48}, {"SUBE", sube}});
    books::collection(db, {{"MUSTERIRECORDNO", kRecord}, {"EKHESAPRECORDNO", kRecord}, {"FISTARIHI", today},
                           {"INSERTDATE", today}, {"MEBLAG", 1000.5}, {"DAGITILANMEBLAG", 0.0},
                           {"ACIKLAMA", wide48}, {"SUBE", sube}});
}

// Arguments an opener passes its window: a record number, a text, today.
QVariantList openerArgs(const shell::OpenerRow& row)
{
    QVariantList args = row.fixedArgs;
    if (args.isEmpty()) {
        for (const QMetaType::Type type : row.params) {
            switch (type) {
            case QMetaType::Int: args << kRecord; break;
            case QMetaType::Double: args << 1.5; break;
            case QMetaType::Bool: args << true; break;
            case QMetaType::QDate: args << QDate::currentDate(); break;
            case QMetaType::QDateTime: args << QDateTime::currentDateTime(); break;
            default: args << QStringLiteral("GRUP A");
            }
        }
    }
    if (row.adjust)
        row.adjust(args);
    return args;
}

// The texts of the report drawn smaller than 7 points to fit their boxes,
// with the size they are drawn at.
QStringList smallTexts(const RenderedReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    const double dotsPerMm = device.resolution() / 25.4;
    QStringList small;
    report.eachPage([&](const platform::report::RenderedPage& page) {
        for (const platform::report::PageItem& item : page.items) {
            const double size = platform::report::drawnFont(item, &device, dotsPerMm).pointSizeF();
            if (!item.text.trimmed().isEmpty() && size < 6.95)
                small << QStringLiteral("%1 (%2 pt)").arg(item.text.simplified()).arg(size, 0, 'f', 1);
        }
    });
    return small;
}

// The texts of the report's first page that the PDF does not show whole.
QStringList missingTexts(const RenderedReport& report, const QString& pdfPath)
{
    if (!platform::report::writePdf(report, pdfPath))
        return {QStringLiteral("<no PDF>")};
    const QString text = pdfText(pdfPath).simplified();
    QStringList missing;
    for (const QString& item : report.texts(0)) {
        const QString wanted = item.simplified();
        if (!wanted.isEmpty() && !text.contains(wanted))
            missing << wanted;
    }
    return missing;
}

// Each tab page of every list window the openers make whose "Yazdır"
// shows, each as the main window makes it: `look` sees the list on that
// page (the window is freed after its last page).
void forEachListPage(const std::function<void(const shell::OpenerRow&, lists::ListWindow*, int page)>& look)
{
    for (const shell::OpenerRow& row : shell::openerTable()) {
        if (!shell::windowReady(row) || row.forwards())
            continue;
        SCOPED_TRACE(row.name.toStdString());
        QPointer<QWidget> window = row.factory(openerArgs(row));
        auto* list = qobject_cast<lists::ListWindow*>(window.data());
        if (!list) {
            if (window)
                delete window.data();
            continue;
        }
        list->show();
        QTabBar* tabBar = list->tabs ? list->tabs->tabBar() : nullptr;
        const int pages = tabBar ? tabBar->count() : 1;
        for (int page = 0; page < pages && list->Btn_Yazdir && list->Btn_Yazdir->isVisible(); ++page) {
            if (tabBar)
                QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(page).center());
            look(row, list, page);
        }
        if (window)
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (shell::Form_Bekleyiniz)
            shell::Form_Bekleyiniz->hide();
    }
}

TEST_F(PrintForms, EveryListPrintShowsEachTextWholeAtSevenPointsOrMore)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    std::optional<RenderedReport> caught;
    lists::ListWindow::setPreviewHandler([&](const RenderedReport& r) { caught = r; });

    longNames(db, dm->AppSettings.Sube);
    int forms = 0;
    std::set<QString> named;   // the windows whose prints show the long names
    forEachListPage([&](const shell::OpenerRow& row, lists::ListWindow* list, int page) {
        // The total boxes at the largest figures of their shape.
        for (QLineEdit* box : list->findChildren<QLineEdit*>())
            if (testsupport::isFigureBox(box))
                box->setText(testsupport::widestFigureLike(box->text()));
        caught.reset();
        // The right button previews what the left one prints.
        QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
        if (!caught)
            return;
        ++forms;
        const QString page0 = caught->held().texts(0).join(u' ');
        if (page0.contains(QStringLiteral("MEMİŞOĞULLARI")) || page0.contains(QStringLiteral("AMONYUM")))
            named.insert(row.name);
        const QString pdf = working.file(QStringLiteral("%1-%2.pdf").arg(row.name).arg(page));
        const QStringList missing = missingTexts(*caught, pdf);
        EXPECT_TRUE(missing.isEmpty()) << "page " << page << ": " << missing.join(" | ").toStdString() << "\n"
                                       << pdfText(pdf).toStdString();
        const QStringList small = smallTexts(*caught);
        EXPECT_TRUE(small.isEmpty()) << "page " << page << ": " << small.join(" | ").toStdString();
    });
    // The list windows that print are many; a walk that reached few of them
    // proves nothing.
    EXPECT_GT(forms, 40);
    // Some 29 of their windows print the long names on a first page, the
    // sub-account lists among them, whose names were drawn at 6.5 points.
    EXPECT_GT(named.size(), 25u);
    for (const char* list : {"Action_EkHesapListesi", "Action_EkHesapVadeliListe"})
        EXPECT_EQ(named.count(QString::fromLatin1(list)), 1u) << list;
}

// Where a text of the page is drawn, from left to right in mm: its box's
// place for its alignment and its width at the size it is drawn in.
std::pair<double, double> drawnSpan(const platform::report::PageItem& item)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    const double dotsPerMm = device.resolution() / 25.4;
    const QFontMetricsF metrics(platform::report::drawnFont(item, &device, dotsPerMm), &device);
    const double width = metrics.horizontalAdvance(item.text.trimmed()) / dotsPerMm;
    const QRectF& box = item.box;
    switch (item.align) {
    case platform::report::Align::Right: return {box.right() - width, box.right()};
    case platform::report::Align::Center: return {box.center().x() - width / 2, box.center().x() + width / 2};
    case platform::report::Align::Left: break;
    }
    return {box.left(), box.left() + width};
}

// Each total of the form's summary against its column on the last page:
// it ends where its column ends (where a right-aligned heading ends), it
// stands within its column wherever it is no wider, it meets no other
// total, the totals of the second kind stand under those of the first, and
// the PDF's text shows each whole.  With `oneLine` the first kind's totals
// stand on one line, each within its column.  The faults found.
QStringList totalsOutOfPlace(const platform::report::ListReport& form, const RenderedReport& report,
                             const QString& pdfPath, bool oneLine)
{
    using platform::report::PageItem;
    QStringList faults;
    const RenderedReport held = report.held();
    const std::vector<PageItem>& items = held.pages.back().items;
    // The columns as the form places them (a heading too wide goes on in
    // further lines of its box).
    const platform::report::PrintForm printForm = form.form();
    const auto& headings = printForm.findBand(platform::report::BandKind::ColumnHeader)->items;
    std::vector<const platform::report::ListReportColumn*> columns;
    for (const auto* line : {&form.columns, &form.secondLine})
        for (const auto& c : *line)
            columns.push_back(&c);
    if (headings.size() != columns.size())
        return {QStringLiteral("%1 headings for %2 columns").arg(headings.size()).arg(columns.size())};
    const double margin = printForm.page.leftMargin;

    struct Placed {
        int kind;   // 0: the first line's totals, 1: the second's
        QString text;
        QRectF column;
        const PageItem* item = nullptr;
    };
    std::vector<Placed> placed;
    int kind = 0;
    for (const auto* totals : {&form.totals, &form.secondTotals}) {
        for (const auto& [field, text] : *totals)
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i]->field.compare(field, Qt::CaseInsensitive) == 0) {
                    placed.push_back({kind, text, headings[i].box.translated(margin, 0)});
                    break;
                }
        ++kind;
    }
    // The summary follows the last row: the last items of the page with
    // each text.
    std::map<QString, std::vector<Placed*>> byText;
    for (Placed& p : placed)
        byText[p.text].push_back(&p);
    for (auto& [text, wanted] : byText) {
        std::vector<const PageItem*> found;
        for (size_t i = items.size(); i-- > 0 && found.size() < wanted.size();)
            if (items[i].text == text)
                found.insert(found.begin(), &items[i]);
        if (found.size() != wanted.size()) {
            faults << QStringLiteral("%1: %2 times whole on the last page, %3 totals").arg(text).arg(found.size())
                          .arg(wanted.size());
            continue;
        }
        // Like texts paired from left to right by where they end.
        std::sort(wanted.begin(), wanted.end(),
                  [](const Placed* a, const Placed* b) { return a->column.right() < b->column.right(); });
        std::sort(found.begin(), found.end(),
                  [](const PageItem* a, const PageItem* b) { return a->box.right() < b->box.right(); });
        for (size_t i = 0; i < found.size(); ++i)
            wanted[i]->item = found[i];
    }
    std::map<int, std::set<double>> tops;
    for (const Placed& p : placed) {
        if (!p.item)
            continue;
        const auto [left, right] = drawnSpan(*p.item);
        tops[p.kind].insert(p.item->box.top());
        const QString where = QStringLiteral("%1: drawn %2..%3 mm, its column %4..%5 mm")
                                  .arg(p.text)
                                  .arg(left, 0, 'f', 1)
                                  .arg(right, 0, 'f', 1)
                                  .arg(p.column.left(), 0, 'f', 1)
                                  .arg(p.column.right(), 0, 'f', 1);
        const bool fits = right - left <= p.column.width() + 0.2;
        if (std::abs(right - p.column.right()) > 0.3 || (fits && left < p.column.left() - 0.2)
            || (oneLine && p.kind == 0 && !fits))
            faults << where;
        for (const Placed& q : placed)
            if (&q != &p && q.item && q.item->box.top() == p.item->box.top()) {
                const auto [l, r] = drawnSpan(*q.item);
                if (l < right && r > left)
                    faults << where + QStringLiteral(", over ") + q.text;
            }
    }
    if (tops.size() == 2 && *tops[1].begin() <= *tops[0].rbegin())
        faults << QStringLiteral("the second line of totals is not under the first");
    if (oneLine && tops[0].size() > 1)
        faults << QStringLiteral("the totals stand on %1 lines").arg(tops[0].size());

    // The PDF: every total whole on its last page.
    if (!platform::report::writePdf(report, pdfPath))
        return faults << QStringLiteral("<no PDF>");
    const QStringList pages = pdfText(pdfPath).split(u'\f', Qt::SkipEmptyParts);
    const QString last = pages.isEmpty() ? QString() : pages.back();
    const QString read = last.simplified();
    for (const auto& [text, wanted] : byText)
        if (read.count(text.simplified()) < qsizetype(wanted.size()))
            faults << QStringLiteral("the PDF does not show \"%1\" whole").arg(text);
    return faults;
}

// A figure as large as the books of the dealer hold: an amount in
// TL of eight digits, a quantity or count of five.
QString largeFigureLike(const QString& text)
{
    if (text.isEmpty() || text.endsWith(QStringLiteral(" TL")))
        return QStringLiteral("21.439.974,09 TL");
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        return QStringLiteral("12.345,") + QString(text.size() - comma - 1, QLatin1Char('5'));
    return QStringLiteral("12.345");
}

// Every list print with totals, its total boxes at the largest figures of
// their shape: each total stands under its own column's heading, on the
// line of its kind, whatever its width (the customer balance list once put
// its overdue total under "BAKIYE" and its balance total on a line alone).
TEST_F(PrintForms, EveryTotalStandsUnderItsOwnColumnsHeading)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    std::optional<RenderedReport> caught;
    lists::ListWindow::setPreviewHandler([&](const RenderedReport& r) { caught = r; });

    longNames(db, dm->AppSettings.Sube);
    // The prints whose totals once stood on staggered lines, one under
    // another column's heading: with the figures of a large dealer's books
    // the balance lists' totals stand on one line (the group totals' eight
    // on a landscape page full of columns go on a second line where they
    // must, each still ending under its own column).
    const std::set<QString> oneLineForms = {QStringLiteral("MÜŞTERİ BAKİYE LİSTESİ"),
                                            QStringLiteral("EK HESAP BAKİYE LİSTESİ")};
    std::set<QString> headings;   // of the forms with totals
    int forms = 0;
    forEachListPage([&](const shell::OpenerRow& row, lists::ListWindow* list, int page) {
        // The figures of a large dealer's books, then the largest of their
        // shape.
        std::map<QLineEdit*, QString> shown;
        for (QLineEdit* box : list->findChildren<QLineEdit*>())
            if (testsupport::isFigureBox(box))
                shown[box] = box->text();
        for (const bool largest : {false, true}) {
            for (const auto& [box, text] : shown)
                box->setText(largest ? testsupport::widestFigureLike(text) : largeFigureLike(text));
            const std::optional<platform::report::ListReport> form = list->printedForm();
            if (!form || (form->totals.empty() && form->secondTotals.empty()))
                return;
            caught.reset();
            QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
            if (!caught)
                return;
            forms += largest ? 1 : 0;
            headings.insert(form->heading);
            headings.insert(form->jobTitle);
            const bool named =
                (oneLineForms.count(form->heading) > 0 || oneLineForms.count(form->jobTitle) > 0) && !largest;
            const QString pdf =
                working.file(QStringLiteral("totals-%1-%2-%3.pdf").arg(row.name).arg(page).arg(largest));
            const QStringList faults = totalsOutOfPlace(*form, *caught, pdf, named);
            EXPECT_TRUE(faults.isEmpty()) << form->heading.toStdString() << ", page " << page
                                          << (largest ? ", largest figures" : ", large figures") << ":\n  "
                                          << faults.join(QStringLiteral("\n  ")).toStdString();
        }
    });
    for (const QString& heading : oneLineForms)
        EXPECT_EQ(headings.count(heading), 1u) << heading.toStdString();
    EXPECT_EQ(headings.count(QStringLiteral("Müşteri Grup Toplamları")), 1u);
    EXPECT_GT(forms, 20);
}

// The texts of a report that are a figure broken off: made of digits,
// dots and commas (a " TL" or " YTL" behind) but no figure as the masks
// write one ("10.004.80" of 10.004.807,03, "99.999." of 99.999.999,99).
QStringList brokenFigures(const RenderedReport& report)
{
    static const QRegularExpression figureLike(QStringLiteral("^-?[0-9][0-9.,]*( Y?TL)?$"));
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*(,[0-9]+)?( Y?TL)?$"));
    static const QRegularExpression date(QStringLiteral("^[0-9]{2}[.-][0-9]{2}[.-][0-9]{2,4}$"));
    QStringList broken;
    report.eachPage([&](const platform::report::RenderedPage& page) {
        for (const platform::report::PageItem& item : page.items) {
            const QString t = item.text.trimmed();
            if (figureLike.match(t).hasMatch() && !figure.match(t).hasMatch() && !date.match(t).hasMatch()
                && !t.contains(u' ') && t.count(u'.') + t.count(u',') > 0)
                broken << t;
        }
    });
    return broken;
}

// Every list print with money, on books whose every amount is
// 99.999.999,99: no figure is broken over two lines (the daily goods
// totals printed "10.004.80" on the goods' row and "7,03" under it).
TEST_F(PrintForms, NoListPrintBreaksAFigure)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    std::optional<RenderedReport> caught;
    lists::ListWindow::setPreviewHandler([&](const RenderedReport& r) { caught = r; });

    longNames(db, dm->AppSettings.Sube);
    const double large = 99999999.99;
    db.exec(QStringLiteral("UPDATE SATISKALEM SET ADET = 1, FIYAT = %1, TOPLAM = %1, ESKIFIYAT = %1, "
                           "ILKSATISFIYATI = %1").arg(large, 0, 'f', 2));
    db.exec(QStringLiteral("UPDATE EKHESAPTAHSILAT SET MEBLAG = %1").arg(large, 0, 'f', 2));
    int withLarge = 0;
    std::set<QString> money;   // the forms that print the large amount
    forEachListPage([&](const shell::OpenerRow& row, lists::ListWindow* list, int page) {
        for (QLineEdit* box : list->findChildren<QLineEdit*>())
            if (testsupport::isFigureBox(box))
                box->setText(testsupport::widestFigureLike(box->text()));
        caught.reset();
        QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
        if (!caught)
            return;
        const RenderedReport held = caught->held();
        bool shows = false;
        held.eachPage([&](const platform::report::RenderedPage& p) {
            for (const platform::report::PageItem& item : p.items)
                shows = shows || item.text.contains(QStringLiteral("99.999.999,99"));
        });
        if (shows) {
            ++withLarge;
            money.insert(row.name);
        }
        const QStringList broken = brokenFigures(held);
        EXPECT_TRUE(broken.isEmpty()) << "page " << page << ": " << broken.join(" | ").toStdString();
    });
    // Many list prints show the sale line's or the collection's amount.
    EXPECT_GT(withLarge, 15);
    EXPECT_EQ(money.count(QStringLiteral("Action_GunlukMalSatisToplamlari")), 1u)
        << QStringList(money.begin(), money.end()).join(u' ').toStdString();
}

// The texts of a report whose telephone is broken over lines: each text
// that holds a piece of `telephone` but not all of it.
QStringList brokenTelephones(const RenderedReport& report, const QString& telephone)
{
    QStringList broken;
    const QStringList pieces = telephone.split(u' ', Qt::SkipEmptyParts);
    report.eachPage([&](const platform::report::RenderedPage& page) {
        for (const platform::report::PageItem& item : page.items)
            if (!item.text.contains(telephone)
                && std::any_of(pieces.begin(), pieces.end(), [&](const QString& p) {
                       return p.size() > 2 && item.text.split(u' ').contains(p);
                   }))
                broken << item.text;
    });
    return broken;
}

// Every list print with a column of names or codes (telephones, tax,
// document and batch numbers, barcodes), on books whose telephones fill
// their 16 characters and whose names run over their columns, beside a
// short name and telephone: each telephone is drawn whole on one line
// (the customer balance list drew "(0532) 123" over "45 67"), no word of
// a name is broken, and every value of such a column is drawn in one size
// (long names were drawn smaller than short ones).
TEST_F(PrintForms, NoListPrintBreaksATelephoneOrANameAndEachColumnKeepsOneSize)
{
    testsupport::ModalWatchdog watchdog(120000);
    platform::ui::MessageResponder responder(platform::ui::MsgButton::No);
    std::optional<RenderedReport> caught;
    lists::ListWindow::setPreviewHandler([&](const RenderedReport& r) { caught = r; });

    longNames(db, dm->AppSettings.Sube);
    const QString telephone = QStringLiteral("(0532) 123 45 67");
    books::firm(db, {{"RECORD_NO", kRecord}, {"ADI", QStringLiteral("MEMİŞOĞULLARI WAMM GÜBRE VE TOHUM MÜMESSİLLİĞİ")},
                     {"SEHIR", QStringLiteral("MUĞLA")}});
    books::customer(db, {{"RECORD_NO", kRecord + 1}, {"SUBE", dm->AppSettings.Sube}, {"ADI", QStringLiteral("ALİ")},
                         {"SOYADI", QStringLiteral("ER")}, {"GRUP1", QStringLiteral("GÜNEYMERKEZ ÖMÜRLÜ KÖYÜM")},
                         {"TELEFON", QStringLiteral("0532 1")}});
    for (const char* table : {"MUSTERI", "KOMISYONCU", "FIRMA"})
        db.exec(QStringLiteral("UPDATE %1 SET TELEFON = COALESCE(TELEFON, '%2'), CEPTLFN = '%2', FAX = '%2'")
                    .arg(QString::fromLatin1(table), telephone));
    // The words of the long names, and the pieces a break within one leaves.
    const QStringList words = {QStringLiteral("MUHAMMED"), QStringLiteral("MUSTAFA"), QStringLiteral("MEHMET"),
                               QStringLiteral("MEMİŞOĞULLARI"), QStringLiteral("KÜÇÜKMEMİŞ"),
                               QStringLiteral("MÜMESSİLLİĞİ"), QStringLiteral("AMONYUM")};
    const auto brokenWord = [&](const QString& token) {
        return !words.contains(token) && std::any_of(words.begin(), words.end(), [&](const QString& w) {
            return token.size() > 2 && (w.startsWith(token) || w.endsWith(token));
        });
    };

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    const double dotsPerMm = device.resolution() / 25.4;
    int withTelephone = 0, keptColumns = 0, longValues = 0;
    std::set<QString> mixed;   // the prints with a column drawn in two sizes
    forEachListPage([&](const shell::OpenerRow& row, lists::ListWindow* list, int page) {
        const std::optional<platform::report::ListReport> form = list->printedForm();
        if (!form)
            return;
        caught.reset();
        QTest::mouseClick(list->Btn_Yazdir, Qt::RightButton);
        if (!caught)
            return;
        const RenderedReport held = caught->held();
        const QString context = QStringLiteral("%1, page %2").arg(form->heading + u'|' + form->jobTitle).arg(page);
        const QStringList phones = brokenTelephones(held, telephone);
        EXPECT_TRUE(phones.isEmpty()) << context.toStdString() << ": " << phones.join(" | ").toStdString();
        if (held.pages.empty())
            return;
        const std::vector<platform::report::PageItem>& items = held.pages[0].items;
        withTelephone += std::any_of(items.begin(), items.end(),
                                     [&](const auto& item) { return item.text == telephone; });

        // The columns of names and codes as the form places them: the
        // first line of a value from the column's left edge, further lines
        // indented, under the column's heading.
        const platform::report::PrintForm printForm = form->form();
        const auto& detail = printForm.findBand(platform::report::BandKind::Detail)->items;
        std::vector<const platform::report::ListReportColumn*> columns;
        for (const auto* line : {&form->columns, &form->secondLine})
            for (const auto& c : *line)
                columns.push_back(&c);
        ASSERT_EQ(detail.size(), columns.size()) << context.toStdString();
        const double margin = printForm.page.leftMargin;
        for (size_t i = 0; i < columns.size(); ++i) {
            const platform::report::ListReportColumn& c = *columns[i];
            if (c.field.isEmpty() || (c.codeLength <= 0 && c.wordLength <= 0))
                continue;
            ++keptColumns;
            const double left = detail[i].box.left() + margin;
            const double headingTop = [&] {
                for (const auto& item : items)
                    if (std::abs(item.box.left() - left) < 0.01 && item.text == c.title)
                        return item.box.top();
                return 1e9;
            }();
            std::map<double, QStringList> sizes;   // drawn size: the values
            for (const auto& item : items) {
                // Not a heading of the second line, nor a caption of the
                // summary that begins where the column begins.
                if (std::any_of(columns.begin(), columns.end(), [&](const auto* h) { return h->title == item.text; })
                    || item.text.contains(QStringLiteral(" : ")))
                    continue;
                if (item.box.top() <= headingTop || item.text.trimmed().isEmpty() || item.box.left() < left - 0.01
                    || item.box.left() > left + platform::report::kContinuedIndent + 0.01
                    || item.box.right() < detail[i].box.right() + margin - 0.01)
                    continue;
                const double size = platform::report::drawnFont(item, &device, dotsPerMm).pointSizeF();
                sizes[std::round(size * 10) / 10] << item.text;
                longValues += item.text.contains(QStringLiteral("KÜÇÜKMEMİŞ")) || item.text == telephone;
                for (const QString& token : item.text.split(u' ', Qt::SkipEmptyParts))
                    EXPECT_FALSE(brokenWord(token)) << context.toStdString() << ", " << c.field.toStdString()
                                                    << ": \"" << item.text.toStdString() << "\"";
            }
            if (sizes.size() > 1) {
                QStringList seen;
                for (const auto& [size, values] : sizes)
                    seen << QStringLiteral("%1 pt: %2").arg(size).arg(values.join(u'/'));
                mixed.insert(context + u' ' + c.field + QStringLiteral(": ") + seen.join(QStringLiteral("; ")));
            }
            if (!sizes.empty())
                EXPECT_GE(sizes.begin()->first, 7) << context.toStdString() << ", " << c.field.toStdString();
        }
    });
    EXPECT_TRUE(mixed.empty()) << QStringList(mixed.begin(), mixed.end()).join(u'\n').toStdString();
    // The address lists of customers, agents and firms print the numbers,
    // and most lists a column of names.
    EXPECT_GE(withTelephone, 4);
    EXPECT_GT(keptColumns, 60);
    EXPECT_GT(longValues, 20);
}

}  // namespace printforms
