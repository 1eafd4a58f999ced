/*
 * Runs the entry window for one sales invoice, for a registered customer or, without a customer
 * record, for a cash sale. The constructor builds the widgets and restores the saved choices; the
 * first show loads customer, default discount and serial number, so the record number and
 * automatic flag must be set before then. Lines live in m_lines, indexed by grid row from 1, and
 * come from typed cells or from the customer's uninvoiced sales; after a change RecalcTotals
 * redraws the grid and computes m_totals. Saving hands the entry frame four steps (ready, checks,
 * write, written), the last of which reports, prints and closes the window.
 */
#include "sales/Unit_FaturaliSatis.h"

#include "documents/GoodsReads.h"
#include "documents/Inputs.h"
#include "documents/PlaceNames.h"
#include "documents/engine/InvoiceParties.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "sales/Unit_SatisFaturaQR.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "platform/ui/TurkishChoice.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sales {

namespace {

using platform::text::Format;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

// The INI section that holds the price choice and the collected-goods tick; the constructor reads
// both and writeSettings stores them under the same keys.
const QString kSection = QStringLiteral("FATURA");
// Serves both as the first entry of CB_FTY and as the INI default, so the two must stay the same
// text for the default to be found in the list.
const QString kNormalFiyat = QStringLiteral("Normal Fiyat");
const QString kBarkodYok = QStringLiteral("Bu Barkodda kayıtlı mal bilgisine rastlanmadı.!");
const QString kKodYok = QStringLiteral("Bu kodda kayıtlı mal bilgisine rastlanmadı.!");
const QString kStokAsildi = QStringLiteral(
    "Bu maldan satış yapmakta olduğunuz miktar ile \r\nStok seviyeniz Aşılmaktadır.\n\rBu nedenle Satış YAPAMAZSINIZ ?");
const QString kStokSifir = QStringLiteral("Mevcut Stok Mikatrınız Sıfır Satış YAPAMAZSINIZ ?");
const QString kFaturaListesiYok = QStringLiteral("Satış Faturası Listesini Görme Hakkınız Verilmemiştir.");
const QString kStokListesiYok = QStringLiteral("Mal Stok Listesini Görme Hakkınız Verilmemiştir.");
const QString kMaliyetYok = QStringLiteral("Alış Maliyet Görme Hakkınız Verilmemiştir.");
const QString kAlisListesiYok = QStringLiteral("Mal Alış Listesini Görme Hakkınız Verilmemiştir.");
const QString kZelpHata = QStringLiteral("FATURA.ZELP Hata");

using data::dm;
using data::reader;
// Looks up a permission of the current options by its flag name.
bool right(const char* flag) { return dm().Options.flag(QString::fromLatin1(flag)); }

// Both settings files are found through the current working directory, so starting the program
// from another directory reads and writes another set.
QString printerIni() { return QDir::current().filePath(QStringLiteral("PRINTER_SET.INI")); }
QString kdvFile() { return QDir::current().filePath(QStringLiteral("Fatura.ZELP")); }

// Formats the number with the mask, then right-aligns it with spaces to at least the given width.
// The arg call replaces the %1 inside "%%1s", so width 7 gives the format "%7s". The padding is
// why readers of a cell trim its text first.
QString padded(const QString& mask, int width, double v)
{
    return Format(QStringLiteral("%%1s").arg(width), {platform::text::formatFloat(mask, v)});
}

// A label does not paint its Window colour by itself; autoFillBackground is what makes the back
// colour appear.
void paintBox(QLabel* l, const QColor& back, const QColor& text)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    l->setAutoFillBackground(true);
    l->setPalette(p);
}

QLabel* figure(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 90);
}

// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and stored in one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    return e;
}

// An editable combo for place names: a name outside the list may be typed, and NoInsert keeps it
// from being added to the list. The combo has a line edit only once it is editable, so setEditable
// must come before the length limit is set.
QComboBox* nameCombo(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    platform::ui::searchInTurkish(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(16);
    return c;
}

}  // namespace

// --- creation ----------------------------------------------------------------------

TForm_FaturaliSatis::TForm_FaturaliSatis(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window deletes itself when it closes; whoever opened it must not keep a plain pointer to
    // it past that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_FaturaliSatis"));
    setWindowTitle(QStringLiteral("Fatura Satış"));
    // The order matters: the settings give the line count the grid is built with, buildWindow
    // creates the layout that buildGrid adds to, and buildFrame registers widgets that must exist
    // by then.
    readSettings();
    buildWindow();
    buildGrid();
    buildSearchPanel();
    buildCommands();
    buildFrame();

    const QString fiyat = platform::ini::IniFile(printerIni()).readString(kSection, QStringLiteral("fiyat"), kNormalFiyat);
    // findText gives -1 for a saved text that is not in the list; max turns that into index 0, the
    // normal price.
    CB_FTY->setCurrentIndex(std::max(0, CB_FTY->findText(fiyat)));
    CB_TAHSILAT->setChecked(
        platform::ini::IniFile(printerIni()).readString(kSection, QStringLiteral("TAHSILAT_DURUM"), QStringLiteral("0"))
        != QLatin1String("0"));
    // The file holds one byte, and a value other than zero means VAT is included in the price. An
    // empty file clears the tick; a file that cannot be opened leaves the box as it was built.
    QFile f(kdvFile());
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray b = f.read(1);
        CB_KDV->setChecked(!b.isEmpty() && b.at(0) != 0);
    }
    CB_STOK->setChecked(right("SATISF_STOK_KONT"));
    BT_MALLAR->setEnabled(right("SATISF_KONT_01"));
    // Caption and figure are hidden together when rounding is switched off in the settings.
    ST_Yuvarlama->setVisible(m_rounding);
    Label_Yuvarlama->setVisible(m_rounding);
    DE_FaturaTarihi->setDate(QDate::currentDate());
    // The two customer commands start disabled; loadCustomer enables them when the window has a
    // customer record.
    Action_Detay->setEnabled(false);
    MiteriFaturalar1->setEnabled(false);
    Panel_Ara->hide();
    RecalcTotals();
    resize(900, 680);
}

TForm_FaturaliSatis::~TForm_FaturaliSatis() = default;

// Ties the input keys used by the checks to the widgets of this window, so that a check result can
// be led back to the place where its value is entered.
void TForm_FaturaliSatis::buildFrame()
{
    m_frame = new documents::EntryFrame(this);
    m_frame->addInputs({{documents::kInputGrid, SG_SATISKALEM},
                        {documents::kInputSlipDate, DE_FaturaTarihi},
                        {documents::kInputDueDate, EDT_VADE},
                        {documents::kInputName, Edit_Adi},
                        {documents::kInputAddress, Edit_Adres},
                        {documents::kInputCity, CB_Sehir},
                        {documents::kInputSerial, Edit_FaturaNo}});
    for (const auto& [key, col] : {std::pair{documents::kInputQuantity, int(ColAdet)}, std::pair{documents::kInputPrice, int(ColFiyat)},
                                   std::pair{documents::kInputDiscount, int(ColIsk)}})
        m_frame->addInput(key, SG_SATISKALEM, [this, col](const data::Check& check) {
            SG_SATISKALEM->setFocus();
            SG_SATISKALEM->moveTo(check.line, col);
        });
}

// Must run before the grid is built and before a total is formatted, since it sets the number of
// lines and the decimals that both depend on.
void TForm_FaturaliSatis::readSettings()
{
    const FaturaPrinterSettings p = readFaturaPrinterSettings(printerIni());
    m_virgul = p.VIRGUL;
    m_kalem = invoiceLineCount(p.KALEM);
    const QString y = dm().AppSettings.Yuvarlama;
    // Rounding is off for exactly these two spellings; other text, an empty one included, switches
    // it on.
    m_rounding = y != QLatin1String("Yok") && y != QLatin1String("YOK");
}

// Stores the choices for the next window. The VAT tick goes into its own file as a single byte, 1
// or 0, the form the constructor reads back. A failed write shows a message and does not hold up
// the closing.
void TForm_FaturaliSatis::writeSettings()
{
    platform::ini::IniFile ini(printerIni());
    ini.writeString(kSection, QStringLiteral("TAHSILAT_DURUM"),
                    CB_TAHSILAT->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    ini.writeString(kSection, QStringLiteral("fiyat"), CB_FTY->currentText());
    QFile f(kdvFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(1, CB_KDV->isChecked() ? 1 : 0)) != 1) {
        platform::ui::Message m;
        m.text = kZelpHata;
        m.kind = MsgKind::Custom;
        platform::ui::showMessage(m, this);
    }
}

void TForm_FaturaliSatis::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);

    auto* head = new QHBoxLayout;
    head->addWidget(buildCustomerBox(), 3);
    head->addWidget(buildInvoiceBox(), 3);
    head->addLayout(buildGoodsFigures(), 1);
    top->addLayout(head);

    m_keys = new platform::ui::FormKeys(this);
    // The order in which Enter walks through the fields. The read-only number and code boxes are
    // left out, and the invoice number is watched separately below.
    m_keys->setEnterOrder({Edit_Adi, Edit_Adres, CB_Ilce, CB_Sehir, Edit_VergiDairesi, Edit_VergiNo,
                           Edit_CiftciBelgeNo, DE_FaturaTarihi, Edit_Aciklama, Edit_ISK, EDT_VADE});
    m_keys->watch(Edit_FaturaNo);
    m_keys->setDigitsOnly(Edit_FaturaNo);
    platform::ui::makeNumberBox(Edit_ISK, platform::ui::kWholePercent);
    // After FormKeys: Enter in the due date goes to the grid.
    EDT_VADE->installEventFilter(this);

    // textChanged also fires when the program sets the text, so the number proposed by
    // proposeSerial goes through the same lookup as a typed one.
    connect(Edit_FaturaNo, &QLineEdit::textChanged, this, [this] { serialChanged(); });
    // clicked is sent for the user's own click and not for setChecked, so restoring the saved tick
    // in the constructor does not start a count.
    connect(CB_TAHSILAT, &QCheckBox::clicked, this, [this] { CB_TAHSILATClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        Panel_Ara->show();
        // The panel lies over the form outside its layout, and widgets created after it would
        // otherwise be stacked above it.
        Panel_Ara->raise();
        Edit_Ara->setFocus();
        // Lists at once with whatever the search box holds, as opening the panel does not change
        // its text and so sends no textChanged.
        searchParties();
    });
}

// The customer box.
QGroupBox* TForm_FaturaliSatis::buildCustomerBox()
{
    auto* musteri = new QGroupBox(this);
    auto* mg = new QGridLayout(musteri);
    Edit_No = lineEdit(musteri, "Edit_No", 16);
    Edit_Kodu = lineEdit(musteri, "Edit_Kodu", 16);
    for (QLineEdit* e : {Edit_No, Edit_Kodu})
        e->setReadOnly(true);
    // The layout would squeeze the code box: it holds a whole code (8 wide letters).
    Edit_Kodu->setMinimumWidth(Edit_Kodu->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('W'))) + 16);
    Edit_Adi = lineEdit(musteri, "Edit_Adi", 48);   // MUSTERIADI: a loaded name and surname is cut to it
    Edit_Adres = lineEdit(musteri, "Edit_Adres", 128);
    CB_Ilce = nameCombo(musteri, "CB_Ilce");
    CB_Sehir = nameCombo(musteri, "CB_Sehir");
    Edit_VergiDairesi = lineEdit(musteri, "Edit_VergiDairesi", 16);
    Edit_VergiNo = lineEdit(musteri, "Edit_VergiNo", 16);
    Edit_CiftciBelgeNo = lineEdit(musteri, "Edit_CiftciBelgeNo", 24);
    ST_ToplamFatura = figure(musteri, "ST_ToplamFatura");
    // A label has no click signal; its double click is caught in eventFilter and opens the
    // customer's invoices.
    ST_ToplamFatura->installEventFilter(this);
    Button2 = named(new QPushButton(QStringLiteral("ARA"), musteri), "Button2");
    mg->addWidget(new QLabel(QStringLiteral("NO :"), musteri), 0, 0);
    mg->addWidget(Edit_No, 0, 1);
    mg->addWidget(new QLabel(QStringLiteral("KODU :"), musteri), 0, 2);
    mg->addWidget(Edit_Kodu, 0, 3);
    mg->addWidget(Button2, 0, 4);
    mg->addWidget(Edit_Adi, 1, 0, 1, 5);
    mg->addWidget(Edit_Adres, 2, 0, 1, 5);
    mg->addWidget(CB_Ilce, 3, 0, 1, 2);
    mg->addWidget(CB_Sehir, 3, 2, 1, 3);
    mg->addWidget(Edit_VergiDairesi, 4, 0, 1, 2);
    mg->addWidget(Edit_VergiNo, 4, 2, 1, 3);
    mg->addWidget(Edit_CiftciBelgeNo, 5, 0, 1, 2);
    mg->addWidget(new QLabel(QStringLiteral("Toplam Faturası :"), musteri), 5, 2);
    mg->addWidget(ST_ToplamFatura, 5, 3, 1, 2);
    return musteri;
}

// The invoice.
QGroupBox* TForm_FaturaliSatis::buildInvoiceBox()
{
    auto* fatura = new QGroupBox(this);
    auto* fg = new QGridLayout(fatura);
    DE_FaturaTarihi = named(documents::entryDateEdit(fatura, true), "DE_FaturaTarihi");
    // Nine digits at most, so the largest entry, 999999999, still fits the int that serialChanged
    // and header convert it to.
    Edit_FaturaNo = lineEdit(fatura, "Edit_FaturaNo", 9);
    ST_SonFaturaTarih = named(new QLabel(fatura), "ST_SonFaturaTarih");
    Edit_Aciklama = lineEdit(fatura, "Edit_Aciklama", 128);
    Edit_ISK = lineEdit(fatura, "Edit_ISK", 3);
    EDT_VADE = named(documents::entryDateEdit(fatura, true), "EDT_VADE");
    CB_FTY = named(new QComboBox(fatura), "CB_FTY");
    // The position in this list is the price level: "Normal Fiyat" is 0 and "3. Fiyat" is 3.
    // priceLevel returns the index as it is, so reordering the entries would change the prices
    // taken.
    CB_FTY->addItems({kNormalFiyat, QStringLiteral("1. Fiyat"), QStringLiteral("2. Fiyat"), QStringLiteral("3. Fiyat"),
                      QStringLiteral("4. Fiyat")});
    CB_KDV = named(new QCheckBox(QStringLiteral("Kdv Fiyatın İçinde"), fatura), "CB_KDV");
    CB_STOK = named(new QCheckBox(QStringLiteral("Stok Kontrolü Yap"), fatura), "CB_STOK");
    CB_TAHSILAT = named(new QCheckBox(QStringLiteral("Tahilatı Yapılmış Mallar"), fatura), "CB_TAHSILAT");
    fg->addWidget(new QLabel(QStringLiteral("Fatura Tarihi :"), fatura), 0, 0);
    fg->addWidget(DE_FaturaTarihi, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Seri No :"), fatura), 1, 0);
    fg->addWidget(Edit_FaturaNo, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("Son Fatura Tarih :"), fatura), 2, 0);
    fg->addWidget(ST_SonFaturaTarih, 2, 1);
    fg->addWidget(new QLabel(QStringLiteral("Açıklama :"), fatura), 3, 0);
    fg->addWidget(Edit_Aciklama, 3, 1, 1, 3);
    fg->addWidget(new QLabel(QStringLiteral("İskonto :"), fatura), 0, 2);
    fg->addWidget(Edit_ISK, 0, 3);
    fg->addWidget(new QLabel(QStringLiteral("Vade:"), fatura), 1, 2);
    fg->addWidget(EDT_VADE, 1, 3);
    fg->addWidget(CB_FTY, 2, 2, 1, 2);
    fg->addWidget(CB_KDV, 4, 0, 1, 2);
    fg->addWidget(CB_STOK, 4, 2, 1, 2);
    fg->addWidget(CB_TAHSILAT, 5, 0, 1, 2);
    return fatura;
}

// The current line's goods.
QGridLayout* TForm_FaturaliSatis::buildGoodsFigures()
{
    auto* info = new QGridLayout;
    ST_Stok = figure(this, "ST_Stok");
    ST_Maliyet = figure(this, "ST_Maliyet");
    ST_Tavsiye = figure(this, "ST_Tavsiye");
    auto* maliyet = new QLabel(QStringLiteral("Maliyeti :"), this);
    auto* tavsiye = new QLabel(QStringLiteral("Tavsiye Fiyatı :"), this);
    for (QLabel* l : {ST_Maliyet, ST_Tavsiye, maliyet, tavsiye}) {
        // The property marks the two figures and their two captions alike, so eventFilter needs
        // one test for the four labels and not a comparison with each pointer.
        l->setProperty("costClick", true);
        l->installEventFilter(this);
    }
    info->addWidget(new QLabel(QStringLiteral("Stok Miktarı :"), this), 0, 0);
    info->addWidget(ST_Stok, 0, 1);
    info->addWidget(maliyet, 1, 0);
    info->addWidget(ST_Maliyet, 1, 1);
    info->addWidget(tavsiye, 2, 0);
    info->addWidget(ST_Tavsiye, 2, 1);
    return info;
}

void TForm_FaturaliSatis::buildGrid()
{
    using platform::ui::CellEditor;
    // The columns must stand in the order of the Col constants, because cells are read and written
    // by those numbers. The VAT rate and the amount have no editor: they come from the goods and
    // from the line's calculation. A discount takes three characters, enough for 100, and its
    // editor is not opened by a decimal point.
    std::vector<platform::ui::LineGridColumn> columns = {
        {.title = " ", .width = 15},
        {.title = " Barkod ", .width = 75, .editor = CellEditor::Text, .maxLength = 24},
        {.title = " Mal KODU ", .width = 70, .editor = CellEditor::Text, .maxLength = 8},
        {.title = " Mal ADI ", .width = 200, .editor = CellEditor::Lookup, .maxLength = 24, .extraWidth = 32,
         .lookupRows = 8},
        {.title = " Adet ", .width = 48, .editor = CellEditor::Number, .maxLength = 9,
         .openKeys = QStringLiteral(" .0123456789"), .extraWidth = 20, .format = platform::text::kQuantityMask},
        {.title = " KDV ", .width = 30},
        {.title = " Isk ", .width = 48, .editor = CellEditor::Number, .maxLength = 3,
         .openKeys = QStringLiteral(" 0123456789"), .decimals = 2},
        {.title = " Fiyat ", .width = 90, .editor = CellEditor::Number, .maxLength = 20,
         .openKeys = QStringLiteral(" .0123456789"), .extraWidth = 40, .plusFactor = 1000, .format = ",0.#####"},
        {.title = " Tutar ", .width = 100, .format = ",0.0000"},
    };
    SG_SATISKALEM = named(new platform::ui::LineGrid(m_kalem, std::move(columns), this), "SG_SATISKALEM");
    auto* g = SG_SATISKALEM;
    // Column 0 is the blank margin of this grid.
    for (int n = 1; n <= m_kalem; ++n)
        g->setCellText(n, ColNo, QString());
    // Gives the text an editor starts with. The numeric columns of a filled line use the stored
    // value, because the cell shows a formatted and padded one; the other cells use their own text
    // without the padding.
    g->editorSeed = [this](int line, int col) -> QString {
        const InvoiceLine& l = m_lines[size_t(line)];
        if (l.hasGoods() && (col == ColAdet || col == ColIsk || col == ColFiyat))
            return documents::floatText(col == ColAdet ? l.adet : col == ColIsk ? l.iskonto : l.fiyat);
        return SG_SATISKALEM->cellText(line, col).trimmed();
    };
    // Connects the grid's events to this window. A line counts as filled when it has goods, and
    // the lookup offers names from m_goodsNames, the same list that editorEnter later uses to
    // resolve the chosen name.
    documents::wireLineGrid(g, {.keyColumns = ColAdi,
                     .filled = [this](int line) { return m_lines[size_t(line)].hasGoods(); },
                     .lookup = documents::goodsNameLookup(m_goodsNames),
                     .editorEnter = [this](int line, int col, const QString& text) { return editorEnter(line, col, text); },
                     .gridEnter = [this](int line, int col) { gridEnter(line, col); },
                     .clear = [this](int line, int) { ClearLine(line); },
                     .entered = [this](int line, int col) { cellEntered(line, col); }});
    documents::entryLayout(this)->addWidget(g, 1);

    auto* totals = new QGridLayout;
    int c = 0;
    // Adds one total as a caption above a figure and moves on to the next column. The target is a
    // reference to the member pointer, so the call itself sets the member; the optional last
    // argument also keeps the caption, which rounding needs in order to be hidden.
    auto put = [&](const QString& caption, QLabel*& target, const char* name, QLabel** captionLabel = nullptr) {
        target = figure(this, name);
        auto* l = new QLabel(caption, this);
        if (captionLabel)
            *captionLabel = l;
        totals->addWidget(l, 0, c);
        totals->addWidget(target, 1, c++);
    };
    put(QStringLiteral("Toplam"), ST_Toplam, "ST_Toplam");
    put(QStringLiteral("Toplam Iskonto"), ST_Iskonto, "ST_Iskonto");
    put(QStringLiteral("Toplam KDV"), ST_KDV, "ST_KDV");
    put(QStringLiteral("Yuvarlama"), ST_Yuvarlama, "ST_Yuvarlama", &Label_Yuvarlama);
    put(QStringLiteral("Genel Toplam"), ST_GenelToplam, "ST_GenelToplam");
    documents::entryLayout(this)->addLayout(totals);
}

void TForm_FaturaliSatis::buildSearchPanel()
{
    Panel_Ara = named(new QFrame(this), "Panel_Ara");
    Panel_Ara->setFrameShape(QFrame::Panel);
    Panel_Ara->setFrameShadow(QFrame::Raised);
    Panel_Ara->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(Panel_Ara);
    Edit_Ara = lineEdit(Panel_Ara, "Edit_Ara", 64);
    // The column order is shared with searchParties, which fills the cells in this order, and with
    // chooseParty, which reads them by number: 0 to 3 for name and address, 6 and 7 for the tax
    // office and number.
    Grid_Ara = named(new QTableWidget(0, 8, Panel_Ara), "Grid_Ara");
    Grid_Ara->setHorizontalHeaderLabels({QStringLiteral("ADI"), QStringLiteral("ADRES"), QStringLiteral("ILCE"),
                                         QStringLiteral("SEHIR"), QStringLiteral("BABA ADI"),
                                         QStringLiteral("ÇİFTÇİ BELGE NO"), QStringLiteral("VERGİ DAİRESİ"),
                                         QStringLiteral("VERGİ NO")});
    Grid_Ara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Ara->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Ara->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Ara->verticalHeader()->hide();
    BT_Sec = named(new QPushButton(QStringLiteral("Seç"), Panel_Ara), "BT_Sec");
    BT_Kapat = named(new QPushButton(QStringLiteral("Kapat"), Panel_Ara), "BT_Kapat");
    auto* bar = new QHBoxLayout;
    bar->addWidget(Edit_Ara, 1);
    bar->addWidget(BT_Sec);
    bar->addWidget(BT_Kapat);
    v->addLayout(bar);
    v->addWidget(Grid_Ara, 1);
    // Placed by hand and not in the form's layout, so showing or hiding the panel does not shift
    // the fields beneath it.
    Panel_Ara->setGeometry(20, 60, 820, 320);
    // Searches again at each change of the text, without a separate search button.
    connect(Edit_Ara, &QLineEdit::textChanged, this, [this] { searchParties(); });
    connect(BT_Sec, &QPushButton::clicked, this, [this] { chooseParty(); });
    connect(Grid_Ara, &QTableWidget::cellDoubleClicked, this, [this] { chooseParty(); });
    connect(BT_Kapat, &QPushButton::clicked, Panel_Ara, &QWidget::hide);
}

void TForm_FaturaliSatis::buildCommands()
{
    using platform::ui::addCommand;
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Vazgec = addCommand(this, "Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z);
    Action_Detay = addCommand(this, "Action_Detay", QStringLiteral("Müşteri Detay"), Qt::CTRL | Qt::Key_F5);
    MiteriFaturalar1 = addCommand(this, "MiteriFaturalar1", QStringLiteral("Müşteri Faturaları"));
    Action_StokListe = addCommand(this, "Action_StokListe", QStringLiteral("Stok Listesi"), Qt::CTRL | Qt::Key_S);
    // Without the right to see stock the action gets an empty key sequence, so F8 does nothing,
    // while the menu entry remains.
    Action_MalAlislar = addCommand(this, "Action_MalAlislar", QStringLiteral("Mal Alışları"),
                                   right("SATISF_STOK_GOR") ? QKeySequence(Qt::Key_F8) : QKeySequence());
    // The shortcuts work from whichever field of this window has the focus, and not in other
    // windows.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);

    m_menu = new QMenu(this);
    for (QAction* a : {Action_Detay, MiteriFaturalar1, Action_StokListe, Action_MalAlislar})
        m_menu->addAction(a);

    auto* bar = new QHBoxLayout;
    BitBtn1 = named(new QPushButton(QStringLiteral("Kaydet"), this), "BitBtn1");
    // This button has no clicked connection: left and right press mean different things, and
    // eventFilter tells them apart.
    BitBtn1->installEventFilter(this);
    Button_Islemler = named(new QToolButton(this), "Button_Islemler");
    Button_Islemler->setText(QStringLiteral("İşlemler"));
    Button_Islemler->setPopupMode(QToolButton::InstantPopup);
    Button_Islemler->setMenu(m_menu);
    BT_MALLAR = named(new QPushButton(QStringLiteral("Müşteri Malları"), this), "BT_MALLAR");
    Button1 = named(new QPushButton(QStringLiteral("U"), this), "Button1");
    BitBtn_Vazgec = named(new QPushButton(QStringLiteral("Vazgeç"), this), "BitBtn_Vazgec");
    BitBtn_Yardim = named(new QPushButton(QStringLiteral("Yardim"), this), "BitBtn_Yardim");
    BitBtn_Cik = named(new QPushButton(QStringLiteral("Çık"), this), "BitBtn_Cik");
    // The list type is spelled out because the buttons are of two classes, and the compiler could
    // not deduce a common type from a bare list.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, Button_Islemler, BT_MALLAR, Button1, BitBtn_Vazgec,
                                                      BitBtn_Yardim, BitBtn_Cik})
        bar->addWidget(w);
    documents::addEntryCommands(this, bar);

    // F2 and the menu command save with printing, like a left press on the button.
    connect(Action_Kaydet, &QAction::triggered, this, [this] { SaveInvoice(true); });
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    // "Vazgeç" does nothing in this window.
    connect(BT_MALLAR, &QPushButton::clicked, this, [this] { BT_MALLARClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(0); });
    connect(Action_Detay, &QAction::triggered, this, [this] {
        if (MusteriRecordNo > 0)
            shell::open(OpenerId::ShowMusteriDetay, {MusteriRecordNo});
    });
    connect(MiteriFaturalar1, &QAction::triggered, this, [this] { MiteriFaturalar1Click(); });
    connect(Action_StokListe, &QAction::triggered, this, [this] {
        if (refusedUnless("SATISF_STOK_GOR", kStokListesiYok))
            return;
        shell::open(OpenerId::ShowSatisMalStokListesi);
    });
    connect(Action_MalAlislar, &QAction::triggered, this, [this] { Action_MalAlislarExecute(); });
}

// Arguments are the customer's record number and the automatic flag. A missing argument reads as
// 0, so an empty list gives a cash sale entered by hand. The window is returned unshown, and the
// members are set here in time for showEvent, which reads them.
QWidget* makeFaturaliSatis(const QVariantList& args)
{
    auto* w = new TForm_FaturaliSatis;
    w->MusteriRecordNo = args.value(0).toInt();
    w->Otomatik = args.value(1).toInt();
    return w;
}

// Returns true when the command must stop, so callers write "if refused, return". The refusal is
// shown to users who hold the MESAJ_VER right; for the others the command ends silently.
bool TForm_FaturaliSatis::refusedUnless(const char* flag, const QString& refusal)
{
    if (right(flag))
        return false;
    if (right("MESAJ_VER"))
        platform::ui::messageDlg(refusal, MsgKind::Confirmation, unsigned(MsgButton::Ok));
    return true;
}

// --- showing and closing ------------------------------------------------------------

void TForm_FaturaliSatis::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, for example after being hidden. The flag keeps a later
    // show from reloading the customer and overwriting what has been typed.
    if (m_started)
        return;
    m_started = true;
    documents::EntryFrame::guarded([this] {
        const documents::PlaceNames places = documents::readPlaceNames(reader());
        // The lists are filled before the customer is loaded. Adding items to an empty combo
        // selects the first one, so the index goes back to -1 to leave it blank; doing that after
        // loadCustomer would wipe the customer's district and city.
        for (auto [combo, names] : {std::pair{CB_Ilce, &places.districts}, std::pair{CB_Sehir, &places.cities}}) {
            combo->addItems(*names);
            combo->setCurrentIndex(-1);
        }
        loadCustomer();
    });
    const auto& s = dm().AppSettings;
    // The automatic discount is set before the automatic run, which reads it from this box. The
    // conversion to int drops a fraction and min caps the value: 120 becomes 100.
    if (s.OTOMATIKISKONTO == QLatin1String("VAR") && s.ISKONTOORAN > 0)
        Edit_ISK->setText(QString::number(std::min(100, int(s.ISKONTOORAN))));
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm().ProgramOptions.FOCUSEDCOLOR));
    proposeSerial();
    if (Otomatik != 0)
        QTimer::singleShot(0, this, [this] { runAutomatic(); });
    else
        Edit_Adi->setFocus();
}

// Fills the customer box. Record number 0 or less means a cash sale: the boxes say so, the button
// for pulling sales is hidden and the total is greyed, since there is no customer to read them
// for. A record that is not found leaves the address fields empty.
void TForm_FaturaliSatis::loadCustomer()
{
    if (MusteriRecordNo <= 0) {
        BT_MALLAR->hide();
        Edit_No->setText(QStringLiteral("PEŞİN"));
        Edit_Kodu->setText(QStringLiteral("PEŞİN"));
        paintBox(ST_ToplamFatura, QColor(155, 150, 145), palette().color(QPalette::WindowText));
        ST_ToplamFatura->setEnabled(false);
        return;
    }
    const InvoiceCustomer c = readInvoiceCustomer(reader(), MusteriRecordNo);
    if (c.found) {
        Edit_No->setText(QString::number(c.recordId));
        Edit_Kodu->setText(c.id);
        // Kept apart from the edit box, because chooseParty may replace the name there and then
        // still needs the registered one.
        m_customerName = c.adi;
        Edit_Adi->setText(m_customerName);
        Edit_Adres->setText(c.adres);
        Edit_VergiDairesi->setText(c.vergiDairesi);
        Edit_VergiNo->setText(c.vergiNo);
        Edit_CiftciBelgeNo->setText(c.ciftciBelgeNo);
        if (!c.ilce.isEmpty())
            CB_Ilce->setEditText(c.ilce);
        if (!c.sehir.isEmpty())
            CB_Sehir->setEditText(c.sehir);
    }
    // Money in the invoice's decimals, as the totals below show it.
    const QString totalMask = QStringLiteral("%0.") + QString::number(m_virgul) + u'n';
    ST_ToplamFatura->setText(c.invoicedTotal > 0 ? Format(totalMask, {c.invoicedTotal}) : QStringLiteral("0"));
    Action_Detay->setEnabled(true);
    MiteriFaturalar1->setEnabled(true);
    // An automatic window pulls the sales straight away, so counting them for the button's caption
    // would be a wasted query.
    if (Otomatik == 0)
        countSaleLines();
}

// Shows how many uninvoiced sale lines the customer has under the current tick, such as "(5)
// Müşteri Malları" for five.
void TForm_FaturaliSatis::countSaleLines()
{
    documents::EntryFrame::guarded([this] {
        const int n = countUninvoicedSaleLines(reader(), MusteriRecordNo, CB_TAHSILAT->isChecked());
        BT_MALLAR->setText(QStringLiteral("(") + QString::number(n) + QStringLiteral(") Müşteri Malları"));
    });
}

// Reads the newest invoice to show its date and to propose a number. m_newest is kept, as
// checkSettings passes it on to the checks at saving.
void TForm_FaturaliSatis::proposeSerial()
{
    documents::EntryFrame::guarded([this] { m_newest = documents::newestInvoice(reader()); });
    if (!m_newest.exists) {
        ST_SonFaturaTarih->setText(QStringLiteral("İlk Fatura"));
    } else {
        ST_SonFaturaTarih->setText(
            platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy (ddd)"), m_newest.faturaTarihi));
    }
    Edit_FaturaNo->setText(QString::number(m_newest.proposedSerial()));
}

// Warns when the number is already in use and returns the focus to the box; the text is left for
// the user to change. Empty text, text that is not a number, and zero end here without a query. It
// runs at each change, so typing 125 looks up 1, 12 and 125.
void TForm_FaturaliSatis::serialChanged()
{
    bool ok = false;
    const int seri = Edit_FaturaNo->text().toInt(&ok);
    if (!ok || seri <= 0)
        return;
    bool exists = false;
    documents::EntryFrame::guarded([&] { exists = documents::serialExists(reader(), seri); });
    if (!exists)
        return;
    platform::ui::messageDlg(documents::kSeriNoMevcut, MsgKind::Confirmation, unsigned(MsgButton::Ok));
    Edit_FaturaNo->setFocus();
}

// Does without the user what the two buttons do: pulls the uninvoiced sales, then saves and
// prints. A successful save closes the window in its last step, so just the refused case is
// handled here.
void TForm_FaturaliSatis::runAutomatic()
{
    BT_MALLARClick();
    if (!SaveInvoice(true))
        m_frame->closeWithoutAsking();   // a refused save closes the automatic window all the same
}

// Ends an open cell editor, stores the choices and accepts the close without a question of its
// own.
void TForm_FaturaliSatis::closeEvent(QCloseEvent* event)
{
    SG_SATISKALEM->closeEditor();
    writeSettings();
    event->accept();
}

bool TForm_FaturaliSatis::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == EDT_VADE) {
        auto* e = static_cast<QKeyEvent*>(event);
        // The Enter key of the number pad carries the keypad modifier; masking it out treats both
        // Enter keys alike, while Shift or Ctrl with Enter passes through.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            SG_SATISKALEM->setFocus();
            // Leaves the heading for the first line's barcode and opens the editor there, so goods
            // can be typed or scanned at once. Returning true ends the key here, so it does not
            // also move the focus along the Enter order.
            SG_SATISKALEM->moveTo(1, ColBarkod);
            SG_SATISKALEM->openEditor(QString(), false);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == BitBtn1) {
        // Left: save and print; right: save without printing.
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton) {
            SaveInvoice(button == Qt::LeftButton);
            // The press is consumed, so the button itself does not go down or send clicked.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == ST_ToplamFatura) {
        MiteriFaturalar1Click();
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && watched->property("costClick").toBool()) {
        ST_MaliyetClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- lines -------------------------------------------------------------------------

int TForm_FaturaliSatis::priceLevel() const
{
    return CB_FTY->currentIndex() < 0 ? 0 : CB_FTY->currentIndex();
}

// The invoice discount as a percentage from 0 to 100; empty or unreadable text counts as 0.
double TForm_FaturaliSatis::defaultDiscount() const
{
    const double typed = platform::ui::readNumberInput(Edit_ISK->text(), platform::ui::kWholePercent).value_or(0.0);
    return std::clamp(typed, 0.0, 100.0);
}

// Puts goods on a line using the price level and VAT choice that are set at this moment. Changing
// those boxes later does not by itself reprice the line; see Button1Click.
void TForm_FaturaliSatis::SetGoods(int line, const documents::GoodsItem& goods)
{
    setInvoiceGoods(m_lines[size_t(line)], goods, 0, priceLevel(), CB_KDV->isChecked(), m_virgul);
    RecalcTotals();
}

// Empties the line in place. The lines below do not move up, so an empty line may stand between
// filled ones.
void TForm_FaturaliSatis::ClearLine(int line)
{
    m_lines[size_t(line)] = InvoiceLine{};
    RecalcTotals();
}

// Writes one stored line to its grid row. A line without goods gets blank cells up to the price,
// which is also what makes gridEnter refuse to walk through it; the amount is written in both
// cases.
void TForm_FaturaliSatis::drawLine(int n)
{
    const InvoiceLine& l = m_lines[size_t(n)];
    auto* g = SG_SATISKALEM;
    if (!l.hasGoods()) {
        for (int c = ColBarkod; c <= ColFiyat; ++c)
            g->setCellText(n, c, QString());
    } else {
        g->setCellText(n, ColBarkod, l.goods.BARKOD);
        g->setCellText(n, ColKodu, l.goods.ID);
        g->setCellText(n, ColAdi, Format(QStringLiteral("%-24s"), {l.goods.ADI}));
        g->setCellText(n, ColAdet, padded(QString::fromLatin1(platform::text::kQuantityMask), 7, l.adet));
        g->setCellText(n, ColKdv, padded(QStringLiteral(",0"), 3, l.goods.KDVORANI));
        g->setCellText(n, ColIsk, padded(QStringLiteral(",0.##"), 4, l.iskonto));
        g->setCellText(n, ColFiyat, padded(QStringLiteral(",0.#####"), 20, l.fiyat));
    }
    g->setCellText(n, ColTutar, padded(QStringLiteral(",0.0000"), 20, l.tutar));
}

// Must be called after a change to m_lines: it redraws the rows and works out the totals from the
// lines anew, so no running sums have to be kept in step.
void TForm_FaturaliSatis::RecalcTotals()
{
    for (int n = 1; n <= m_kalem; ++n)
        drawLine(n);
    m_totals = invoiceTotals(m_lines, m_virgul, m_rounding);
    showTotals();
}

void TForm_FaturaliSatis::showTotals()
{
    const QString mask = QStringLiteral("%0.") + QString::number(m_virgul) + QStringLiteral("n");
    ST_Toplam->setText(Format(mask, {m_totals.toplam}));
    ST_Iskonto->setText(Format(mask, {m_totals.iskonto}));
    ST_KDV->setText(Format(mask, {m_totals.kdv}));
    ST_GenelToplam->setText(Format(mask, {m_totals.genelToplam}));
    // The rounding is shown without its sign: -0.03 appears as 0.03 with two decimals. m_totals
    // keeps the signed value.
    ST_Yuvarlama->setText(Format(mask, {std::fabs(m_totals.yuvarlama)}));
}

// Goes to the barcode of the next line; on the last line there is none, so the cursor rests on the
// amount instead.
void TForm_FaturaliSatis::nextLine(int line)
{
    if (line < m_kalem)
        SG_SATISKALEM->moveTo(line + 1, ColBarkod);
    else
        SG_SATISKALEM->moveTo(line, ColTutar);
}

// Moves on when Enter is pressed on a cell without an open editor. An empty cell beeps and stays.
// From the barcode through the quantity it jumps to the VAT rate, then goes column by column
// through discount and price to the amount, and from there to the next line's barcode. On the last
// line's amount it stays put.
void TForm_FaturaliSatis::gridEnter(int line, int col)
{
    auto* g = SG_SATISKALEM;
    if (g->cellText(line, col).trimmed().isEmpty()) {
        g->beep();
        return;
    }
    if (col == ColTutar) {
        if (line < m_kalem)
            g->moveTo(line + 1, ColBarkod);
        return;
    }
    g->moveTo(line, col <= ColAdet ? ColKdv : col + 1);
}

// Takes over the text typed in a cell. False means it was refused: no goods were found, or the
// discount lies outside 0 to 100. Entry runs from goods to quantity, discount and price, then on
// to the next line; the VAT rate is skipped because it comes with the goods.
bool TForm_FaturaliSatis::editorEnter(int line, int col, const QString& text)
{
    auto* g = SG_SATISKALEM;
    if (col == ColBarkod || col == ColKodu || col == ColAdi) {
        const documents::GoodsKey key = col == ColBarkod ? documents::GoodsKey::Barcode : col == ColKodu ? documents::GoodsKey::Code : documents::GoodsKey::Name;
        // Finds the goods by the key that belongs to the column. A miss by barcode has its own
        // message, while code and name share one.
        const std::optional<documents::GoodsItem> goods = documents::typedGoods(g, key, text, m_goodsNames,
                                                          col == ColBarkod ? kBarkodYok : kKodYok,
                                                          [](const auto& step) { documents::EntryFrame::guarded(step); });
        if (!goods)
            return false;
        SetGoods(line, *goods);
        g->moveTo(line, ColAdet);
        return true;
    }
    InvoiceLine& l = m_lines[size_t(line)];
    const double v = documents::parseTypedNumber(text);
    if (col == ColAdet) {
        setInvoiceQuantity(l, v, m_virgul);
        RecalcTotals();
        g->moveTo(line, ColIsk);
    } else if (col == ColIsk) {
        // A percentage outside the range beeps and leaves the stored line unchanged; 0 and 100
        // themselves are accepted.
        if (v < 0 || v > 100) {
            g->beep();
            return false;
        }
        setInvoiceDiscount(l, v, defaultDiscount());
        RecalcTotals();
        g->moveTo(line, ColFiyat);
    } else if (col == ColFiyat) {
        // The VAT tick is passed along because it decides whether the typed price already contains
        // the tax.
        setInvoicePrice(l, v, CB_KDV->isChecked(), m_virgul);
        RecalcTotals();
        nextLine(line);
    }
    return true;
}

// The invoiced stock and the cost of the line's goods, and the stock warnings.
void TForm_FaturaliSatis::cellEntered(int line, int)
{
    const InvoiceLine& l = m_lines[size_t(line)];
    if (!l.hasGoods()) {
        for (QLabel* b : {ST_Stok, ST_Maliyet, ST_Tavsiye})
            b->setText(QStringLiteral("0"));
        paintBox(ST_Stok, QColor(174, 208, 183), Qt::black);
        return;
    }
    double stock = 0;
    documents::EntryFrame::guarded([&] {
        stock = invoicedStock(reader(), l.goods);
        // Without the cost right the stock is still read, but cost and advised price are not, and
        // m_costGoods stays as it was.
        if (!right("SATISF_MALIYET_VER"))
            return;
        const std::optional<InvoiceGoodsCost> cost = readInvoiceGoodsCost(reader(), l.goods);
        if (!cost) {
            ST_Maliyet->setText(QStringLiteral("0"));
        } else {
            ST_Maliyet->setText(platform::text::formatFloat(QStringLiteral("0,.0000"), cost->cost));
            ST_Tavsiye->setText(platform::text::formatFloat(QStringLiteral("0,.0000"), cost->advised));
        }
        // Remembers whose cost is on display; Action_MalAlislarExecute opens the purchases of
        // these goods.
        m_costGoods = l.goods.RECORD_NO;
    });
    ST_Stok->setText(platform::text::quantity(stock));
    // The shortage is tested first: stock 5 with quantity 8 gives this warning. The second warning
    // is reached when the quantity does not exceed a stock of zero or less, for example stock 0
    // with quantity 0. Stock 5 with quantity 5 passes without a message.
    if (CB_STOK->isChecked() && stock < l.adet) {
        paintBox(ST_Stok, QColor(174, 208, 183), Qt::black);
        platform::ui::messageDlg(kStokAsildi, MsgKind::Confirmation, unsigned(MsgButton::Ok));
    } else if (CB_STOK->isChecked() && stock <= 0) {
        paintBox(ST_Stok, Qt::red, Qt::white);
        SG_SATISKALEM->beep();
        platform::ui::messageDlg(kStokSifir, MsgKind::Confirmation, unsigned(MsgButton::Ok));
    } else {
        paintBox(ST_Stok, QColor(174, 208, 183), Qt::black);
    }
}

// --- commands ----------------------------------------------------------------------

void TForm_FaturaliSatis::BT_MALLARClick()
{
    if (MusteriRecordNo <= 0)
        return;
    // Switched off before reading and not switched on again, so the button pulls the sales once
    // per window.
    BT_MALLAR->setEnabled(false);
    const auto& s = dm().AppSettings;
    PullSettings settings;
    // These settings are compared as exact text; a different spelling counts as not set.
    settings.stockTest = s.SIFIRSTOKKES == QLatin1String("HAYIR");
    settings.defaultDiscount = defaultDiscount();
    settings.karOraniIskonto = s.KARORANIISKONTO == QLatin1String("EVET");
    settings.kariFiyattanDus = s.KARIFIYATTANDUS == QLatin1String("EVET");
    settings.kalem = m_kalem;
    std::vector<UninvoicedSaleLine> rows;
    documents::EntryFrame::guarded([&] {
        rows = readUninvoicedSaleLines(reader(), MusteriRecordNo, CB_TAHSILAT->isChecked(), settings.stockTest);
    });
    // With nothing to pull, the lines typed so far stay as they are.
    if (rows.empty())
        return;
    fillPulledLines(m_lines, rows, settings);
    RecalcTotals();
}

// Applies the chosen price level and VAT tick to the lines already entered. Changing either box
// has no effect on them until this button is pressed.
void TForm_FaturaliSatis::Button1Click()
{
    applyPriceLevel(m_lines, priceLevel(), CB_KDV->isChecked(), m_virgul);
    RecalcTotals();
}

// Refreshes the count on the button; lines already pulled into the invoice stay.
void TForm_FaturaliSatis::CB_TAHSILATClick()
{
    if (MusteriRecordNo > 0)
        countSaleLines();
}

void TForm_FaturaliSatis::MiteriFaturalar1Click()
{
    // The right is tested before the customer, so a user without it gets the refusal in a cash
    // sale too.
    if (refusedUnless("SATISF_LIST", kFaturaListesiYok) || MusteriRecordNo <= 0)
        return;
    shell::open(OpenerId::ShowMusteriFaturaListesi, {MusteriRecordNo});
}

void TForm_FaturaliSatis::Action_MalAlislarExecute()
{
    // The text "0" is what cellEntered shows for an empty line or goods without a known cost;
    // there are then no purchases to open.
    if (refusedUnless("SATISF_MALIYET_VER", kMaliyetYok) || ST_Maliyet->text() == QLatin1String("0"))
        return;
    shell::open(OpenerId::ShowSatisFaturaKalanMallar, {m_costGoods, 1});
}

void TForm_FaturaliSatis::ST_MaliyetClick()
{
    // A click on the cost needs both the cost right and the purchase list right. With both held,
    // the first test in the called command passes as well, so the user does not see two refusals.
    if (!right("SATISF_MALIYET_VER") || !right("ALIS_R_LIST")) {
        if (right("MESAJ_VER"))
            platform::ui::messageDlg(kAlisListesiYok, MsgKind::Confirmation, unsigned(MsgButton::Ok));
        return;
    }
    Action_MalAlislarExecute();
}

// --- the party search ---------------------------------------------------------------

void TForm_FaturaliSatis::searchParties()
{
    documents::EntryFrame::guarded([this] {
        // The query comes before the table is cleared, so if it throws, the previous rows stay
        // visible.
        const std::vector<documents::InvoiceParty> parties = documents::searchInvoiceParties(reader(), Edit_Ara->text());
        Grid_Ara->setRowCount(0);
        for (const documents::InvoiceParty& p : parties) {
            const int r = Grid_Ara->rowCount();
            Grid_Ara->insertRow(r);
            int c = 0;
            for (const QString* text : {&p.adi, &p.adres, &p.ilce, &p.sehir, &p.babaAdi, &p.ciftciBelgeNo,
                                        &p.vergiDairesi, &p.vergiNo})
                Grid_Ara->setItem(r, c++, new QTableWidgetItem(*text));
        }
        // Selects the first hit, so the choose button works right after typing; with no hits there
        // is no current row and chooseParty does nothing.
        if (Grid_Ara->rowCount() > 0)
            Grid_Ara->setCurrentCell(0, 0);
    });
}

// Copies the chosen party's name, address and tax data into the invoice. MusteriRecordNo is
// untouched, so the invoice is still written for the customer the window was opened with, though
// it carries another name.
void TForm_FaturaliSatis::chooseParty()
{
    const int r = Grid_Ara->currentRow();
    if (r < 0)
        return;
    // A cell without an item gives empty text in place of a null pointer access.
    const auto cell = [&](int c) { return Grid_Ara->item(r, c) ? Grid_Ara->item(r, c)->text() : QString(); };
    Edit_Adi->setText(cell(0));
    Edit_Adres->setText(cell(1));
    CB_Ilce->setEditText(cell(2));
    CB_Sehir->setEditText(cell(3));
    Edit_VergiDairesi->setText(cell(6));
    Edit_VergiNo->setText(cell(7));
    // The registered customer's name stays on record in the description;
    // without a customer record there is none to put there.
    if (MusteriRecordNo > 0)
        Edit_Aciklama->setText(m_customerName);
    Panel_Ara->hide();
}

// --- saving ------------------------------------------------------------------------

SalesInvoiceHeader TForm_FaturaliSatis::header() const
{
    const QDate today = QDate::currentDate();
    SalesInvoiceHeader h;
    h.musteri = MusteriRecordNo;
    h.adi = Edit_Adi->text();
    h.adres = Edit_Adres->text();
    h.ilce = CB_Ilce->currentText();
    h.sehir = CB_Sehir->currentText();
    h.vergiDairesi = Edit_VergiDairesi->text();
    h.vergiNo = Edit_VergiNo->text();
    h.ciftciBelgeNo = Edit_CiftciBelgeNo->text();
    h.aciklama = Edit_Aciklama->text();
    const QDate tarih = documents::entryDateValue(DE_FaturaTarihi);
    const QDate vade = documents::entryDateValue(EDT_VADE);
    h.faturaTarihi = tarih.isValid() ? tarih : today;
    h.vadeTarihi = vade.isValid() ? vade : today;
    h.seriNo = Edit_FaturaNo->text().toInt();
    return h;
}

documents::InvoiceCheckSettings TForm_FaturaliSatis::checkSettings() const
{
    documents::InvoiceCheckSettings settings;
    // The date check needs both the setting, in one of these three spellings, and the user's
    // right.
    settings.dateCheck = QStringList{QStringLiteral("VAR"), QStringLiteral("Var"), QStringLiteral("var")}.contains(
                             dm().AppSettings.FATURATARIHKONTROL)
                      && right("SATISF_TARIH_KONT");
    // The newest invoice as read when the window was first shown; it is not read again here.
    settings.newest = m_newest;
    return settings;
}

// Saves the entry through the frame and returns whether it is stored. Once stored, a further call
// returns true without writing, so pressing F2 again cannot create a second invoice.
bool TForm_FaturaliSatis::SaveInvoice(bool print)
{
    if (m_saved)
        return true;
    return m_frame->save({
        .ready =
            [this] {
                // The editor is closed and the totals are worked out before the checks, so that
                // the checks and the write work with the same figures.
                SG_SATISKALEM->closeEditor();
                m_totals = invoiceTotals(m_lines, m_virgul, m_rounding);
                return true;
            },
        .checks =
            [this] {
                return validateSalesInvoice(reader(), header(), m_lines, m_totals, checkSettings(),
                                            QDateTime::currentDateTime());
            },
        .write =
            [this] {
                // A failed write leaves the entry as typed for another try.
                const QDateTime now = QDateTime::currentDateTime();
                return writeSalesInvoice(dm().IBDatabase_ZELP, header(), m_lines, m_totals,
                                         documents::InvoiceContext{data::CurrentUser, dm().AppSettings.Sube, now.date(),
                                                                   now, checkSettings().dateCheck});
            },
        .written =
            [this, print](const data::Outcome& written) {
                // Set before the message opens, because the message and the printing may let
                // further commands through while the window still exists.
                m_saved = true;
                platform::ui::messageDlg(documents::invoiceSavedText(written.key), MsgKind::Confirmation,
                                         unsigned(MsgButton::Ok));
                // The printer is a replaceable function and may be unset; the invoice is then
                // saved without printing.
                if (print && documents::satisFaturasiPrinter())
                    documents::satisFaturasiPrinter()(written.key);
                // Comes last, as closing leads to the deletion of this window.
                close();
            },
    });
}

}  // namespace sales
