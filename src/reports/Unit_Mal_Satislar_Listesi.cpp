/*
 * Looks up one goods item and shows, then prints, its sales over an optional date range. Enter in
 * the number or barcode box, or a choice from the name list, leads to a lookup in KartMal; a hit
 * goes through showGoods, which fills the header boxes, stores the key in MalRecordNo and calls
 * FormShow. buildStatements turns that key and the date boxes into the grid's statement, so the
 * key has to be set before the list is read. The printed report takes its heading from the same
 * header boxes.
 */
#include "reports/Unit_Mal_Satislar_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "reports/engine/BatchLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace reports {

using lists::ListGrid;
using platform::report::Align;
using platform::report::ListReport;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Holds the card made last by makeMalSatislarListesi. A QPointer turns null when its widget is
// destroyed, so test it before use.
QPointer<TForm_Mal_Satislar_Listesi> Form_Mal_Satislar_Listesi;

namespace satiskarti {

const QString kTarih = QStringLiteral("dd.mm.yyyy");

// True for a press of either Enter key: Qt reports the main one as Key_Return and the keypad one
// as Key_Enter. The type is tested first because the cast to QKeyEvent is valid for key events
// alone.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace satiskarti

TForm_Mal_Satislar_Listesi::TForm_Mal_Satislar_Listesi()
    : ListWindow(QStringLiteral("TForm_Mal_Satislar_Listesi"), QStringLiteral("e-vorn İlaç Satış Kayıt Kartı"),
                 Lifecycle::OnDemand)
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    auto box = [header](bool readOnly) {
        auto* e = new QLineEdit(header);
        e->setReadOnly(readOnly);
        // ClickFocus keeps the display boxes out of the Tab order, while a click still lets their
        // text be selected and copied.
        if (readOnly)
            e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    EDT_MAL = box(false);
    // The upper bound of nine digits fits a 32-bit int, so the toInt() in numberEntered can't
    // overflow.
    EDT_MAL->setValidator(new QIntValidator(0, 999999999, EDT_MAL));
    EDT_MALKODU = box(false);
    EDT_MALKODU->setMaxLength(24);
    ST_MALAD = box(true);
    // Shares its grid cell with ST_MALAD, so one of the two must be hidden at any time:
    // chooseByName swaps the list in and showGoods swaps the text box back.
    Rx_MALADI = new QComboBox(header);
    Rx_MALADI->hide();
    ST_FIRMA = box(true);
    ST_GRUP1 = box(true);
    ST_GRUP2 = box(true);
    grid->addWidget(new QLabel(QStringLiteral("Mal No:"), header), 0, 0);
    grid->addWidget(EDT_MAL, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Barkodu :"), header), 0, 2);
    grid->addWidget(EDT_MALKODU, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Mal Adı"), header), 1, 0);
    grid->addWidget(ST_MALAD, 1, 1, 1, 3);
    grid->addWidget(Rx_MALADI, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Firması :"), header), 2, 0);
    grid->addWidget(ST_FIRMA, 2, 1, 1, 3);
    grid->addWidget(new QLabel(o.MALGRUP1TITLE + QStringLiteral(" :"), header), 3, 0);
    grid->addWidget(ST_GRUP1, 3, 1);
    grid->addWidget(new QLabel(o.MALGRUP2TITLE + QStringLiteral(" :"), header), 3, 2);
    grid->addWidget(ST_GRUP2, 3, 3);
    filterPanel()->addWidget(header);
    // The filter sees events before the boxes do. Enter is handled there rather than through
    // returnPressed, which a line edit holds back while its validator finds the text unacceptable.
    for (QWidget* w : {static_cast<QWidget*>(EDT_MAL), static_cast<QWidget*>(EDT_MALKODU),
                       static_cast<QWidget*>(ST_MALAD)})
        w->installEventFilter(this);
    connect(Rx_MALADI, &QComboBox::activated, this, &TForm_Mal_Satislar_Listesi::nameChosen);

    Tarihler = addDateRange(true, QStringLiteral("İlk Tarih :"), QStringLiteral("Son Tarih :"));
    const QString t = satiskarti::kTarih;
    ListGrid& g = addGrid({{.field = "ISLEMTARIHI", .title = "Tarih", .width = 75, .displayFormat = t},
                           {.field = "MUS_ADI", .title = "Adı Soyadı", .width = 150},
                           {.field = "ORT_AD", .title = "Ortak", .width = 120},
                           {.field = "GRUP1", .title = o.EKHESAPGRUP1TITLE, .width = 90},
                           {.field = "GRUP2", .title = o.EKHESAPGRUP2TITLE, .width = 90},
                           {.field = "DONUM", .title = "Dönüm", .width = 60, .displayFormat = ",0.##"},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                           {.field = "ZARARLI", .title = "Zararlı", .width = 140},
                           {.field = "SARZNUMARASI", .title = "Şarz Numarası", .width = 90},
                           {.field = "IMALTARIHI", .title = "İmal Tarihi", .width = 75, .displayFormat = t},
                           {.field = "SONKULLANIMTARIHI", .title = "Son Kullanım Tarihi", .width = 75,
                            .displayFormat = t}});
    // Batches without these dates show the blank date pattern in place of an empty cell.
    g.model->setNullDateText(QStringLiteral("IMALTARIHI"), QStringLiteral(" / / "));
    g.model->setNullDateText(QStringLiteral("SONKULLANIMTARIHI"), QStringLiteral(" / / "));
    Btn_Yazdir->setText(QStringLiteral("Yazici"));
    // Drops every connection made from the button's signals, including whatever the base window
    // had attached.
    Btn_Yardim->disconnect();   // no action
    // No key closes this card.
    Action_Cik->setShortcut(QKeySequence());
    resize(980, 560);
}

// Routes the three ways of choosing goods. Returning true swallows the event, so the box itself
// never acts on it; events not handled here must still reach the base filter, which may depend on
// them.
bool TForm_Mal_Satislar_Listesi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EDT_MAL && satiskarti::isEnter(event)) {
        numberEntered();
        return true;
    }
    if (watched == EDT_MALKODU && satiskarti::isEnter(event)) {
        barcodeEntered();
        return true;
    }
    if (watched == ST_MALAD && event->type() == QEvent::MouseButtonPress) {
        chooseByName();
        return true;
    }
    return ListWindow::eventFilter(watched, event);
}

void TForm_Mal_Satislar_Listesi::numberEntered()
{
    // An empty number means the user wants another way in: Enter moves on to the barcode box, and
    // Enter on an empty barcode there opens the name list.
    if (EDT_MAL->text().trimmed().isEmpty()) {
        EDT_MALKODU->setFocus();
        return;
    }
    try {
        const auto found = readKartMalByNumber(data::ZELPData->ReadTransaction(), EDT_MAL->text().toInt());
        // Anything but exactly one match is refused. MalRecordNo and the other boxes are left
        // alone, so the card stays on the goods shown before.
        if (found.size() != 1) {
            platform::ui::messageDlg(QStringLiteral("İlgili Numarada Mal Kaydına Rastlanmadı"), MsgKind::Custom,
                                     unsigned(MsgButton::Ok));
            EDT_MAL->setFocus();
            return;
        }
        const KartMal& m = found.front();
        showGoods(m.RECORD_NO, m.RECORD_ID, m.BARKOD, m.ADI, m.FIRMA_ADI, m.GRUP1, m.GRUP2);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_Mal_Satislar_Listesi::barcodeEntered()
{
    if (EDT_MALKODU->text().isEmpty()) {
        chooseByName();
        return;
    }
    try {
        // The barcode is looked up exactly as typed, without the trimming that the number box gets
        // for its empty test.
        const auto found = readKartMalByBarcode(data::ZELPData->ReadTransaction(), EDT_MALKODU->text());
        if (found.size() != 1) {
            platform::ui::messageDlg(QStringLiteral("İlgili barkodda Mal Kaydına Rastlanmadı"), MsgKind::Custom,
                                     unsigned(MsgButton::Ok));
            EDT_MALKODU->setFocus();
            return;
        }
        const KartMal& m = found.front();
        showGoods(m.RECORD_NO, m.RECORD_ID, m.BARKOD, m.ADI, m.FIRMA_ADI, m.GRUP1, m.GRUP2);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

// Refills the name list on each call, so names added since the last opening appear. A database
// error returns before the swap below, leaving the text box visible.
void TForm_Mal_Satislar_Listesi::chooseByName()
{
    try {
        const auto names = readMalAdlari(data::ZELPData->ReadTransaction());
        // Keeps the box silent while it is emptied and refilled; the block ends with the try
        // scope, before the list is shown.
        const QSignalBlocker block(Rx_MALADI);
        Rx_MALADI->clear();
        // The goods number travels as the item's data, which lets nameChosen look the goods up by
        // number even where two items share a name.
        for (const auto& [adi, no] : names)
            Rx_MALADI->addItem(adi, no);
        // The first addItem into an empty box makes that entry current; -1 undoes this, so the
        // list opens with no name chosen.
        Rx_MALADI->setCurrentIndex(-1);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    ST_MALAD->hide();
    Rx_MALADI->show();
    Rx_MALADI->setFocus();
}

// Runs on the user's choice, since activated isn't sent for changes made by code. The number
// stored with the name goes through the same lookup as a typed one, but the first match is taken
// here without asking for a single one.
void TForm_Mal_Satislar_Listesi::nameChosen(int index)
{
    if (index < 0)
        return;
    EDT_MAL->setText(QString::number(Rx_MALADI->itemData(index).toInt()));
    try {
        const auto found = readKartMalByNumber(data::ZELPData->ReadTransaction(), Rx_MALADI->itemData(index).toInt());
        if (found.empty())
            return;
        const KartMal& m = found.front();
        showGoods(m.RECORD_NO, m.RECORD_ID, m.BARKOD, m.ADI, m.FIRMA_ADI, m.GRUP1, m.GRUP2);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

// Common end of the three lookups. recordNo is the key the sales are read by, whereas recordId is
// the number the user sees and types; both are ints, so swapping them would compile and select the
// wrong goods.
void TForm_Mal_Satislar_Listesi::showGoods(int recordNo, int recordId, const QString& barkod, const QString& adi,
                                           const QString& firma, const QString& grup1, const QString& grup2)
{
    MalRecordNo = recordNo;
    // Setting the texts starts no new lookup, because the lookups react to Enter, not to changed
    // text. After a search by barcode or name this fills in the matching number.
    EDT_MAL->setText(QString::number(recordId));
    EDT_MALKODU->setText(barkod);
    ST_MALAD->setText(adi);
    ST_FIRMA->setText(firma);
    ST_GRUP1->setText(grup1);
    ST_GRUP2->setText(grup2);
    Rx_MALADI->hide();
    ST_MALAD->show();
    // Must come last: buildStatements reads MalRecordNo, set above.
    FormShow();
}

void TForm_Mal_Satislar_Listesi::buildStatements()
{
    // Left empty when the date box is unticked, which asks for the sales of all dates.
    std::optional<std::pair<QDate, QDate>> range;
    if (Tarihler.check->isChecked())
        range = std::make_pair(Tarihler.firstDate(), Tarihler.lastDate());
    // Before any goods are chosen MalRecordNo is 0, and the grid gets an empty statement instead
    // of a query for a key that doesn't exist.
    grid().statement = MalRecordNo > 0 ? salesCardStatement(MalRecordNo, range) : lists::ListStatement();
}

QString TForm_Mal_Satislar_Listesi::buildTitle()
{
    if (!Tarihler.check->isChecked())
        return QStringLiteral("İlaç Satış Kayıt Kartı");
    // In these masks mm stands for the month. The heading uses two-digit years, unlike the grid's
    // kTarih with four.
    const QString f = QStringLiteral("dd.mm.yy");
    return platform::text::FormatDateTime(f, Tarihler.firstDate()) + QStringLiteral(" / ")
           + platform::text::FormatDateTime(f, Tarihler.lastDate())
           + QStringLiteral(" Tarihleri Arası İlaç Satış Kayıt Kartı");
}

std::optional<ListReport> TForm_Mal_Satislar_Listesi::printForm() { return TForm_MalSatislarListesiQR(*this); }

ListReport TForm_MalSatislarListesiQR(const TForm_Mal_Satislar_Listesi& card)
{
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    ListReport r;
    r.jobTitle = card.windowTitle();
    // The heading is copied from the boxes as they stand at the moment of printing, not read from
    // the database again.
    r.headerLines = {QStringLiteral("Mal No : ") + card.EDT_MAL->text(), QStringLiteral("Adı : ") + card.ST_MALAD->text(),
                     QStringLiteral("Firma Adı : ") + card.ST_FIRMA->text(),
                     o.MALGRUP1TITLE + QStringLiteral(" : ") + card.ST_GRUP1->text(),
                     o.MALGRUP2TITLE + QStringLiteral(" : ") + card.ST_GRUP2->text()};
    const QString d = QStringLiteral("dd-mm-yy");
    // This column list is separate from the grid's and has to be kept in step by hand. It adds the
    // slip number SATISFISRECORDNO and leaves out GRUP2, and its eleven widths add up to 205.
    r.columns = {{QStringLiteral("Fiş no "), "SATISFISRECORDNO", 12, Align::Right},
                 {QStringLiteral("   Tarih   "), "ISLEMTARIHI", 15, Align::Left, d},
                 {.title = QStringLiteral("     Müşteri  Adı      "), .field = "MUS_ADI", .width = 30, .wordLength = data::kNameWordLength},
                 {.title = QStringLiteral("        Ortak         "), .field = "ORT_AD", .width = 24, .wordLength = data::kNameWordLength},
                 {o.EKHESAPGRUP1TITLE, "GRUP1", 16},
                 {QStringLiteral(" Dönüm "), "DONUM", 12, Align::Right, QStringLiteral(",0.##")},
                 {QStringLiteral("   Adet   "), "ADET", 12, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {QStringLiteral("           Zararlı       "), "ZARARLI", 26},
                 {.title = QStringLiteral("  SARZ NUMARASI  "), .field = "SARZNUMARASI", .width = 20, .codeLength = data::kSarzNoLength},
                 {QStringLiteral("  İMAL TARIHI  "), "IMALTARIHI", 18, Align::Left, QStringLiteral("dd-mm-yyyy")},
                 {QStringLiteral(" SON KULLANIM TARIH "), "SONKULLANIMTARIHI", 20, Align::Left,
                  QStringLiteral("dd-mm-yyyy")}};
    r.orientation = QPageLayout::Landscape;
    return r;
}

QWidget* makeMalSatislarListesi(const QVariantList&)
{
    // Created without a parent; the caller receives the widget and has to place it. The arguments
    // are ignored, so the card opens with no goods chosen.
    auto* w = new TForm_Mal_Satislar_Listesi;
    Form_Mal_Satislar_Listesi = w;
    return w;
}

}  // namespace reports
