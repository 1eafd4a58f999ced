/*
 * Lists the collections of a branch between two dates in a grid filled from memory, and prints
 * them. afterOpen reads the sub-accounts' entries and then the agents', turns each into a row and
 * adds it to the sums, with a separator row before the agents. A hidden part number in each row (1
 * sub-account, 2 agent, 0 separator) sets the separator's colour and tells openCollection what to
 * open. The report takes its totals from the boxes' text, so it needs a finished load.
 */
#include "lists/Unit_Gunluk_Tahsilatlar_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "shell/Openers.h"

#include <QLineEdit>

namespace lists {

using data::TahsilatTuru;
using platform::report::Align;
using platform::report::ListReport;
using platform::text::FormatDateTime;

// Follows the window made last and becomes null when that window is destroyed; it doesn't own it.
QPointer<TForm_Gunluk_Tahsilatlar_Listesi> Form_Gunluk_Tahsilatlar_Listesi;

namespace gunluktahsilat {

// The order is a contract: row() and the separator in afterOpen fill these twelve fields by
// position. The last two, Tur2 and REC, have no grid column and serve the colouring and the
// drill-down.
const QStringList kFields = {"RxMemoryDataFisNo",  "RxMemoryDataTur",      "RxMemoryDataTarih", "RxMemoryDataADI",
                             "RxMemoryDataMeblag", "RxMemoryDataISKONTO",  "RxMemoryDataVade",  "RxMemoryDataEvrakNo",
                             "RxMemoryDataBanka",  "RxMemoryDataAciklama", "RxMemoryDataTur2",  "RxMemoryDataREC"};
// The text columns' widths, for the separator row's runs of "-".
const int kWidths[] = {20, 5, 10, 48, 20, 0, 10, 20, 20, 50};

// Gives text, not a number, so anything that needs to calculate must use the entry's own values.
QString tl(double v) { return platform::text::money(v) + QStringLiteral(" TL"); }

// The record number is stored twice: as text for the visible column, which holds dashes in the
// separator row, and as a number in REC for opening the record. The discount stays a number, so
// its display mask can work.
std::vector<QVariant> row(const CollectionEntry& c, int part)
{
    // A due date is shown only when it is valid and later than 30 December 1899, the zero day of
    // Windows date values; otherwise the cell is empty.
    const QString fmt = QStringLiteral("dd-mm-yyyy");
    return {QString::number(c.RECORD_NO),
            tahsilatIslemText(c.TAHSILATTURU),
            FormatDateTime(fmt, c.FISTARIHI),
            c.adi,
            tl(c.net()),
            c.ISKONTO,
            c.FISVADESI.isValid() && c.FISVADESI > QDate(1899, 12, 30) ? FormatDateTime(fmt, c.FISVADESI) : QString(),
            c.EVRAK,
            c.BANKA,
            c.ACIKLAMA,
            part,
            c.RECORD_NO};
}

// What the list adds up.
struct Sums {
    // Both arrays are indexed directly by kind (1 to 5) and by part (1 or 2), so slot 0 stays
    // unused in each.
    double byKind[6] = {};
    double iskonto = 0;
    double part[3] = {};
    void add(const CollectionEntry& c, int p)
    {
        // The range test also protects the array from an unknown kind. Entries of kind
        // ThroughAgent are left out of the sums by kind.
        if (c.TAHSILATTURU >= 1 && c.TAHSILATTURU <= 5 && c.TAHSILATTURU != int(TahsilatTuru::ThroughAgent))
            byKind[c.TAHSILATTURU] += c.net();
        // Part and discount are added for every entry, whatever its kind. A cash entry of net 100
        // with discount 5 in part 1 adds 100 to Cash, 100 to part 1 and 5 to the discount; one of
        // an unknown kind skips the first step only.
        part[p] += c.net();
        iskonto += c.ISKONTO;
    }
};

}  // namespace gunluktahsilat

// An unknown number falls into the default branch like the kinds without a word, so the caller
// gets an empty string and needs no check.
QString tahsilatIslemText(int tahsilatTuru)
{
    switch (static_cast<TahsilatTuru>(tahsilatTuru)) {
    case TahsilatTuru::Cash: return QStringLiteral("NAKİT");
    case TahsilatTuru::Cheque: return QStringLiteral("CEK");
    case TahsilatTuru::Note: return QStringLiteral("SENET");
    case TahsilatTuru::Pos: return QStringLiteral("POS");
    default: return {};
    }
}

TForm_Gunluk_Tahsilatlar_Listesi::TForm_Gunluk_Tahsilatlar_Listesi()
    : ListWindow(QStringLiteral("TForm_Gunluk_Tahsilatlar_Listesi"), QStringLiteral("Günlük Tahsilatlar Listesi"),
                 Lifecycle::OnDemand)
{
    Tarihler = addDateRange(false);
    // The amount arrives as finished text from tl(), so its right alignment is set by hand.
    ListGrid& g = addGrid({{.field = "RxMemoryDataFisNo", .title = "Fiş No", .width = 60},
                           {.field = "RxMemoryDataTur", .title = "İşlem", .width = 50},
                           {.field = "RxMemoryDataTarih", .title = "Tarih", .width = 75, .displayFormat = "dd-mm-yyyy"},
                           {.field = "RxMemoryDataADI", .title = "Adı Soyadı", .width = 180},
                           {.field = "RxMemoryDataMeblag", .title = "Meblağ", .width = 110,
                            .displayFormat = ",0.00 TL", .alignment = Qt::AlignRight},
                           {.field = "RxMemoryDataISKONTO", .title = "İskonto", .width = 80, .displayFormat = ",.##"},
                           {.field = "RxMemoryDataVade", .title = "Vade", .width = 75, .displayFormat = "dd-mm-yyyy"},
                           {.field = "RxMemoryDataEvrakNo", .title = "Evrak no", .width = 80},
                           {.field = "RxMemoryDataBanka", .title = "Banka", .width = 100},
                           {.field = "RxMemoryDataAciklama", .title = "Açıklama", .width = 200}});
    // The rows don't come from a statement: buildStatements is empty and afterOpen puts them into
    // the model.
    g.inMemory = true;
    // Only the separator row carries 0 in this field, so it alone gets the colour.
    g.model->setKindColours(QStringLiteral("RxMemoryDataTur2"), {{0, platform::ui::fromWindowsColor(13293565)}});
    g.rowDrillDown = [this](int row) { openCollection(row); };
    Edit_Nakit = addTotalBox(g, QStringLiteral("Nakit :"));
    Edit_Cek = addTotalBox(g, QStringLiteral("Çek :"));
    Edit_Senet = addTotalBox(g, QStringLiteral("Senet :"));
    Edit_Pos = addTotalBox(g, QStringLiteral("Pos :"));
    Edit_Iskonto = addTotalBox(g, QStringLiteral("İskonto :"));
    Edit_EkHesap = addTotalBox(g, QStringLiteral("Ek Hesap :"));
    Edit_Komisyoncu = addTotalBox(g, QStringLiteral("Komisyoncu :"));
    Edit_GenelToplam = addTotalBox(g, QStringLiteral("Genel Toplam :"));
    Edit_Toplam = addTotalBox(g, QStringLiteral("Toplam :"));
    resize(1100, 560);
}

// Order matters: rows are appended as they are to appear, and the boxes are written only after
// both parts have been added up.
void TForm_Gunluk_Tahsilatlar_Listesi::afterOpen()
{
    using namespace gunluktahsilat;
    const QString sube = branchFilter();
    const QDate first = Tarihler.firstDate(), last = Tarihler.lastDate();
    std::vector<std::vector<QVariant>> rows;
    Sums sums;
    for (const CollectionEntry& c : readBranchSubAccountCollections(data::reader(), sube, first, last)) {
        rows.push_back(row(c, 1));
        sums.add(c, 1);
    }
    // Kept in a variable because the separator must be placed before the first agent row, and only
    // if there is one.
    const std::vector<CollectionEntry> agents = readBranchAgentCollections(data::reader(), sube, first, last);
    if (!agents.empty()) {
        std::vector<QVariant> separator;
        // A width of 0 marks the discount column, which gets the number 0.0 because its other rows
        // hold numbers. The other columns get a run of dashes.
        for (int width : kWidths)
            separator.push_back(width > 0 ? QVariant(QString(width, u'-')) : QVariant(0.0));
        // Index 3 is the name column, the widest one; the heading replaces its dashes.
        separator[3] = QStringLiteral("KOMİSYONCU TAHSİLATLARI ");
        // These two zeros are Tur2 and REC. Part 0 matches no case in openCollection, so opening
        // the separator does nothing.
        separator.push_back(0);
        separator.push_back(0);
        rows.push_back(std::move(separator));
    }
    for (const CollectionEntry& c : agents) {
        rows.push_back(row(c, 2));
        sums.add(c, 2);
    }
    // The rows are moved into the model, so the local vector must not be used after this.
    grid().model->setRows(kFields, std::move(rows));
    // Kind and part are two ways to divide the same entries, so they must not be added together. A
    // sub-account's cash of 100 and an agent's cheque of 50 give kinds 150, with 100 and 50 again
    // in the two part boxes.
    const double kinds = sums.byKind[int(TahsilatTuru::Cash)] + sums.byKind[int(TahsilatTuru::Cheque)] +
                         sums.byKind[int(TahsilatTuru::Note)] + sums.byKind[int(TahsilatTuru::Pos)];
    Edit_Nakit->setText(tl(sums.byKind[int(TahsilatTuru::Cash)]));
    Edit_Cek->setText(tl(sums.byKind[int(TahsilatTuru::Cheque)]));
    Edit_Senet->setText(tl(sums.byKind[int(TahsilatTuru::Note)]));
    Edit_Pos->setText(tl(sums.byKind[int(TahsilatTuru::Pos)]));
    Edit_Iskonto->setText(tl(sums.iskonto));
    Edit_EkHesap->setText(tl(sums.part[1]));
    Edit_Komisyoncu->setText(tl(sums.part[2]));
    Edit_GenelToplam->setText(tl(kinds));
    Edit_Toplam->setText(tl(kinds));
}

// Equal dates give the short form. This window has no title label, so the text is only returned.
QString TForm_Gunluk_Tahsilatlar_Listesi::buildTitle()
{
    const QString fmt = QStringLiteral("dd.mm.yyyy");
    const QDate first = Tarihler.firstDate(), last = Tarihler.lastDate();
    if (first != last)
        return FormatDateTime(fmt, first) + QStringLiteral(" ile ") + FormatDateTime(fmt, last) +
               QStringLiteral(" Tarihleri Arası Tüm Tahsilatların Listesi");
    return FormatDateTime(fmt, first) + QStringLiteral(" Tarihli Tüm Tahsilatların Listesi ");
}

// A row outside the model is ignored before anything is read from it.
void TForm_Gunluk_Tahsilatlar_Listesi::openCollection(int row)
{
    const auto* m = grid().model;
    if (row < 0 || row >= m->rowCount())
        return;
    const int rec = m->value(row, QStringLiteral("RxMemoryDataREC")).toInt();
    // The part decides which list opens, as both kinds of row keep their record number in the same
    // field.
    switch (m->value(row, QStringLiteral("RxMemoryDataTur2")).toInt()) {
    case 1: shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {rec}); break;
    case 2: shell::open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {rec}); break;
    default: break;
    }
}

std::optional<ListReport> TForm_Gunluk_Tahsilatlar_Listesi::printForm()
{
    return TForm_GunlukTahsilatlarListesiQR(*this);
}

// The amount column has no mask because its cells are already text; the discount is still a number
// and gets one.
ListReport TForm_GunlukTahsilatlarListesiQR(const TForm_Gunluk_Tahsilatlar_Listesi& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.font.pointSize = 7;
    r.columns = {{"Fiş  No", "RxMemoryDataFisNo", 12, Align::Right},
                 {"Tarih", "RxMemoryDataTarih", 17},
                 {"İşlem", "RxMemoryDataTur", 10},
                 {"Vade", "RxMemoryDataVade", 17},
                 {.title = "Adi Soyad", .field = "RxMemoryDataADI", .width = 30, .wordLength = data::kNameWordLength},
                 {"MEBLAĞ", "RxMemoryDataMeblag", 24, Align::Right},
                 {"Iskonto", "RxMemoryDataISKONTO", 14, Align::Right, ",.##"},
                 {.title = "Banka", .field = "RxMemoryDataBanka", .width = 16, .wordLength = data::kNameWordLength},
                 {.title = "Evrak No", .field = "RxMemoryDataEvrakNo", .width = 14, .codeLength = data::kEvrakNoLength},
                 {"AÇIKLAMA", "RxMemoryDataAciklama", 16}};
    r.summaryLabel = QStringLiteral("Genel Toplam :");
    // The total stands under the amount column by using that column's field name.
    r.totals = {{"RxMemoryDataMeblag", list.Edit_GenelToplam->text()}};
    // The sums by kind and by part have no column of their own, so they follow as lines of text,
    // copied from the boxes.
    r.summaryLines = {QStringLiteral("Nakit Toplam : ") + list.Edit_Nakit->text() + QStringLiteral("   POS Toplam : ") +
                          list.Edit_Pos->text() + QStringLiteral("   Iskonto Toplam : ") + list.Edit_Iskonto->text(),
                      QStringLiteral("Çek Toplam : ") + list.Edit_Cek->text() + QStringLiteral("   Senet Toplam : ") +
                          list.Edit_Senet->text(),
                      QStringLiteral("Ek Hesaplardan Tahsilat Toplamı: ") + list.Edit_EkHesap->text(),
                      QStringLiteral("Komisyonculardan Tahsilat Toplamı: ") + list.Edit_Komisyoncu->text()};
    return r;
}

// The arguments are ignored. The caller receives a window without a parent, and the global only
// keeps track of it.
QWidget* makeGunlukTahsilatlarListesi(const QVariantList&)
{
    auto* w = new TForm_Gunluk_Tahsilatlar_Listesi;
    Form_Gunluk_Tahsilatlar_Listesi = w;
    return w;
}

}  // namespace lists
