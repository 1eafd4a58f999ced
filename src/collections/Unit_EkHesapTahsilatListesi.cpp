/*
 * Lists the collections of one sub-account in a window that is made once and reused for the next
 * sub-account. The factory hands the record number to Ac(), which resets the filters and sees to a
 * reload if the window is visible. For a load, fillHeader() writes the header boxes and the totals
 * by kind, while buildStatements() turns the listing kind and the date range into the grid's
 * statement. A row leads on to the goods it paid or, with the right button, to the detail of a
 * cashed paper. The print form takes its texts from the boxes on the screen, so they must be
 * filled before it is built.
 */
#include "collections/Unit_EkHesapTahsilatListesi.h"

#include "collections/engine/SubAccountHeader.h"
#include "data/SqlNames.h"
#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>

namespace collections {

using platform::report::Align;
using platform::report::ListReport;

// Turns null by itself when the window is destroyed. The factory can therefore test it, and the
// delete at program end does no harm if the window is already gone.
QPointer<TForm_EkHesapTahsilatListesi> Form_EkHesapTahsilatListesi;

namespace tahsilatlistesi {

const QString kMoney = QStringLiteral(",.## TL");
const QString kCaption = QStringLiteral("e-vorn   Ek Hesap Tahsilat Listesi");

void openPaidGoods(int tahsilat)
{
    shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {tahsilat});
}

}  // namespace tahsilatlistesi

TForm_EkHesapTahsilatListesi::TForm_EkHesapTahsilatListesi()
    : ListWindow(QStringLiteral("TForm_EkHesapTahsilatListesi"), tahsilatlistesi::kCaption, Lifecycle::Startup)
{
    using tahsilatlistesi::kMoney;
    setObjectName(QStringLiteral("Form_EkHesapTahsilatListesi"));
    setHelpContext(250);
    Edit_MusteriNo = addHeaderBox(QStringLiteral("Müşteri No :"), 60);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 80);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Ortak = addHeaderBox(QStringLiteral("Ortak :"), 140);
    Edit_Telefon = addHeaderBox(QStringLiteral("Telefon :"), 100);
    Edit_Cep = addHeaderBox(QStringLiteral("Cep :"), 100);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Kmsync"), 140);
    Edit_Danisman = addHeaderBox(QStringLiteral("Dnsm"), 140);
    Edit_Barkod = addHeaderBox(QStringLiteral("Barkod :"), 100);

    RadioGroup_ListelemeTuru = addRadioGroup(
        QStringLiteral("Listeleme Türü"),
        {QStringLiteral("Tüm Ödemeler"), QStringLiteral("Müşteri Ödemeleri"), QStringLiteral("Komisyoncu Ödemeleri")}, 0,
        true);
    Tarih = addDateRange(true);
    // A QButtonGroup is not a widget, so the help number goes on the parent of its first button,
    // the widget that holds the choices.
    platform::ui::setHelpContext(RadioGroup_ListelemeTuru->button(0)->parentWidget(), 262);
    for (QWidget* w : std::initializer_list<QWidget*>{Tarih.check, Tarih.first, Tarih.last})
        platform::ui::setHelpContext(w, 263);

    lists::ListGrid& g = addGrid({{.field = "RECORD_NO", .title = "NO", .width = 50},
                           {.field = "FISTARIHI", .title = "Tarih", .width = 70},
                           {.field = "TAHSILATTURU", .title = "İşlem", .width = 55},
                           {.field = "FISVADESI", .title = "Vadesi", .width = 70},
                           {.field = "F_1", .title = "Meblağ", .width = 90, .displayFormat = kMoney, .tag = 1},
                           {.field = "ISKONTO", .title = "İskonto", .width = 80, .displayFormat = kMoney, .tag = 1},
                           {.field = "BANKA", .title = "Banka", .width = 90},
                           {.field = "EVRAK", .title = "Evrak", .width = 80},
                           {.field = "BORCLU", .title = "Borçlu", .width = 110},
                           {.field = "ACIKLAMA", .title = "Açıklama", .width = 150},
                           {.field = "DAGITILANMEBLAG", .title = "Dağıtılan Meblağ", .width = 100,
                            .displayFormat = kMoney},
                           {.field = "F_2", .title = "Kalan Meblağ", .width = 90, .displayFormat = kMoney, .tag = 1}});
    // These columns sort by the bare field. Together with the text columns of the next loop they
    // cover all twelve columns of the grid.
    for (const char* f : {"RECORD_NO", "FISTARIHI", "TAHSILATTURU", "FISVADESI", "F_1", "ISKONTO", "DAGITILANMEBLAG",
                          "F_2"})
        g.sortable[QString::fromLatin1(f)] = {QString::fromLatin1(f)};
    // Text columns sort by the expression turkishOrder() builds and not by the bare field, so that
    // the order follows the Turkish alphabet.
    for (const char* f : {"BANKA", "EVRAK", "BORCLU", "ACIKLAMA"})
        g.sortable[QString::fromLatin1(f)] = {data::sql::turkishOrder(QString::fromLatin1(f))};
    // Pairs each kind's code with its caption for display. The model's value stays the number,
    // which rightClickRow() relies on when it reads the field with toInt().
    std::map<int, QString> words;
    for (const auto& [kind, word] : data::kTahsilatTuruCaptions)
        words[data::code(kind)] = word.toString();
    g.model->setWords(QStringLiteral("TAHSILATTURU"), std::move(words));
    // A missing date is shown as an empty cell in both date columns.
    g.model->setNullDateText(QStringLiteral("FISTARIHI"), QString());
    g.model->setNullDateText(QStringLiteral("FISVADESI"), QString());
    // The keys are TAHSILATTURU codes; a kind outside 2 to 5 has no colour entry here.
    g.model->setKindColours(QStringLiteral("TAHSILATTURU"), {{2, QColor(Qt::blue)},
                                                             {3, QColor(0x80, 0x80, 0x00)},
                                                             {4, QColor(0x00, 0x80, 0x00)},
                                                             {5, QColor(0x80, 0x80, 0x80)}});
    // The value of this field is what drillDown receives, so the lambda gets the collection's
    // record number and not the position of the row.
    g.recordField = QStringLiteral("RECORD_NO");
    g.drillDown = [](int tahsilat) {
        tahsilatlistesi::openPaidGoods(tahsilat);
        return 0;
    };
    // The collection can be corrected or deleted in the window opened from the row, after which
    // the rows held here would be out of date.
    g.reloadAfterDrillDown = true;
    g.enterOpens = true;
    useLayoutFile(g, 16);
    // Qt delivers the mouse events of an item view to its viewport, so a filter on the grid itself
    // would not see the clicks on rows.
    g.grid->viewport()->installEventFilter(this);

    Edit_Toplam = addTotal(g, QStringLiteral("Toplam : "), QStringLiteral("MEBLAG"), lists::TotalFormat::Count);
    Edit_Nakit = addTotalBox(g, QStringLiteral("Nakit"));
    Edit_Cek = addTotalBox(g, QStringLiteral("Çek"));
    Edit_Senet = addTotalBox(g, QStringLiteral("Senet"));
    Edit_Pos = addTotalBox(g, QStringLiteral("Pos"));
    Edit_Musteri = addTotalBox(g, QStringLiteral("Müşteri  "));
    Edit_Komisyoncu2 = addTotalBox(g, QStringLiteral("Komisyoncu"));
    Edit_Iskonto = addTotalBox(g, QStringLiteral("İsk.:"));
    resize(1000, 480);
}

// Aims at one load for a visible window. If the date box was checked, resetFilters() unchecks it
// and that change starts the load; if it was not, nothing changes and FormShow() is called here. A
// hidden window only takes the number and the reset filters.
void TForm_EkHesapTahsilatListesi::Ac(int ekHesapRecordNo)
{
    // Must come before resetFilters(), since a load started there already reads this number.
    EkHesapRecordNo = ekHesapRecordNo;
    // Has to be read before resetFilters() clears the check box, or it would be false in every
    // case.
    const bool loadsItself = isVisible() && Tarih.check->isChecked();
    resetFilters();
    if (isVisible() && !loadsItself)
        FormShow();
}

void TForm_EkHesapTahsilatListesi::resetFilters()
{
    data::ZELPData->LoadOptions();
    RadioGroup_ListelemeTuru->button(0)->setChecked(true);
    // A check box signals only a real change of state, so this starts a load only if the box was
    // checked, the case loadsItself stands for.
    Tarih.check->setChecked(false);
}

void TForm_EkHesapTahsilatListesi::fillHeader()
{
    // One read handle serves both the header and the totals below.
    const platform::db::ReadHandle r = data::ZELPData->ReadTransaction();
    const SubAccountHeader h = readSubAccountHeader(r, EkHesapRecordNo);
    setWindowTitle(QStringLiteral("e-vorn  Ek Hesap Tahsilat Listesi ; (%1, %2)").arg(h.MusteriNo).arg(h.Adi));
    // An unknown sub-account leaves the box empty instead of showing a number.
    Edit_MusteriNo->setText(h.found ? QString::number(h.MusteriNo) : QString());
    Edit_Kodu->setText(h.Kodu);
    Edit_Adi->setText(h.Adi);
    Edit_Ortak->setText(h.Ortak);
    Edit_Telefon->setText(h.Telefon);
    Edit_Cep->setText(h.Cep);
    Edit_Komisyoncu->setText(h.Komisyoncu);
    Edit_Danisman->setText(h.Danisman);
    Edit_Barkod->setText(h.Barkod);
    m_customer = h.Adi;

    // The call gets only the sub-account, so these totals cover all its collections and do not
    // follow the listing kind or the date range.
    const CollectionKindTotals t = readCollectionKindTotals(r, EkHesapRecordNo);
    auto money = [](double v) { return lists::formatTotal(lists::TotalFormat::Money, v); };
    Edit_Nakit->setText(money(t.nakit));
    Edit_Cek->setText(money(t.cek));
    Edit_Senet->setText(money(t.senet));
    Edit_Pos->setText(money(t.pos));
    Edit_Musteri->setText(money(t.musteri()));
    Edit_Komisyoncu2->setText(money(t.komisyoncu));
    Edit_Iskonto->setText(money(t.iskonto));
}

void TForm_EkHesapTahsilatListesi::buildStatements()
{
    // The checked id is cast straight to CollectionListKind, so the ids of the buttons must match
    // the values of that enum. With no button checked checkedId() is -1, which max() turns into 0,
    // the first choice.
    const int kind = std::max(0, RadioGroup_ListelemeTuru->checkedId());
    // Both dates are always passed; applies() tells the statement whether they count.
    grid().statement = collectionListStatement(EkHesapRecordNo, CollectionListKind(kind), Tarih.firstDate(),
                                               Tarih.lastDate(), Tarih.applies());
}

void TForm_EkHesapTahsilatListesi::rightClickRow(int row)
{
    lists::ListGrid& g = grid();
    // rowAt() gives -1 for a click below the last row, so this check is needed for ordinary use
    // too.
    if (row < 0 || row >= g.model->rowCount())
        return;
    const int kind = g.model->value(row, QStringLiteral("TAHSILATTURU")).toInt();
    if (kind != data::code(data::TahsilatTuru::Cheque) && kind != data::code(data::TahsilatTuru::Note))
        return;
    const int tahsilat = g.model->value(row, QStringLiteral("RECORD_NO")).toInt();
    const CollectionPaper p = readCollectionPaper(data::ZELPData->ReadTransaction(), tahsilat);
    // A recordNo of 0 is taken as no paper. For example, paper 41 with an odenen of 250 opens its
    // collection detail, while the same paper with 0 goes on to the goods the collection paid.
    if (p.recordNo != 0 && p.odenen > 0) {
        shell::open(shell::OpenerId::ShowCekSenetTahsilatDetay, {p.recordNo, 3});
        return;
    }
    tahsilatlistesi::openPaidGoods(tahsilat);
}

// Takes over each release of the right button on the grid's viewport, over empty space as well,
// and returns true so that it goes no further. Everything else is left to ListWindow.
bool TForm_EkHesapTahsilatListesi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid().grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton) {
            // The event's position is relative to the viewport, which is what rowAt() expects.
            rightClickRow(grid().grid->rowAt(int(m->position().y())));
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

std::optional<ListReport> TForm_EkHesapTahsilatListesi::printForm()
{
    ListReport r;
    r.heading = QStringLiteral("EK HESAP TAHSİLAT LİSTESİ");
    r.jobTitle = QStringLiteral("e-vorn EkHesap Tahsilat Listesi");
    r.paper = platform::report::PaperSize::A4;
    r.pageLabel = QStringLiteral("Sayfa:");
    r.timeFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    r.font.pointSize = 7;
    r.headerLines = {QStringLiteral("Müşteri: ") + Edit_MusteriNo->text() + QLatin1Char(' ') + Edit_Adi->text() + u' '
                         + Edit_Telefon->text() + u' ' + Edit_Cep->text(),
                     QStringLiteral("Ek Hesap ") + Edit_Ortak->text() + u' ' + Edit_Barkod->text(),
                     QStringLiteral("Danışman ") + Edit_Danisman->text()};
    r.columns = {{"  Fiş No  ", "RECORD_NO", 16, Align::Right},
                 {"       Tarih       ", "FISTARIHI", 20},
                 {" İşlem ", "ISLEM_", 12},
                 {"       Vade      ", "FISVADESI", 20},
                 {"             Meblağ          ", "F_1", 28, Align::Right, tahsilatlistesi::kMoney},
                 {.title = "   Banka    ", .field = "BANKA", .width = 20, .wordLength = data::kNameWordLength},
                 {.title = "   Evrak    ", .field = "EVRAK", .width = 20, .codeLength = data::kEvrakNoLength},
                 {"         Açıklama         ", "ACIKLAMA", 32},
                 {" ISKONTO ", "ISKONTO", 18, Align::Right, tahsilatlistesi::kMoney}};
    r.summaryLabel = QStringLiteral("Toplam : ");
    // The totals are handed over as finished text from the boxes on the screen, so nothing is
    // added up again for the paper.
    r.totals = {{"F_1", Edit_Toplam->text()}, {"ISKONTO", QStringLiteral("Iskonto : ") + Edit_Iskonto->text()}};
    return r;
}

QWidget* makeEkHesapTahsilatListesi(const QVariantList& args)
{
    if (!Form_EkHesapTahsilatListesi) {
        auto* w = new TForm_EkHesapTahsilatListesi;
        Form_EkHesapTahsilatListesi = w;
        // Kept until the program ends; going then writes its grid layout.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete Form_EkHesapTahsilatListesi.data(); });
    }
    // Runs for an existing window too, which is how the single window changes to another
    // sub-account. A window just made is not visible yet, so Ac() does not call FormShow() for it.
    Form_EkHesapTahsilatListesi->Ac(args.value(0).toInt());
    return Form_EkHesapTahsilatListesi;
}

}  // namespace collections
