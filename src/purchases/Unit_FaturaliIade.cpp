/*
 * Runs the entry window for an invoice that returns goods to a supplier. m_lines holds the real
 * values and the grid is a painted copy: accepted cell input goes through SetReturnLineValues into
 * m_lines, and RecalcReturnTotals then repaints cells and totals. The factory sets SupplierNo
 * after construction, so the supplier, place lists and proposed serial are read at the first show.
 * Saving passes through EntryFrame as a set of steps that close the cell editor, check, write, and
 * then report, print and close.
 */
#include "purchases/Unit_FaturaliIade.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"
#include "documents/PlaceNames.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/SatisFaturasiPrinter.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace purchases {

namespace {

using platform::text::Format;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

using data::reader;

using platform::text::money;

QLabel* panel(QWidget* parent, const char* name, bool right = true)
{
    return documents::makeFigureLabel(parent, name, 90, right);
}

// An editable list: a place missing from it can still be typed, and NoInsert keeps such text from
// becoming a list entry.
QComboBox* placeList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    platform::ui::searchInTurkish(c);
    c->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until the combo box is editable, so setEditable has to come first.
    c->lineEdit()->setMaxLength(16);
    return c;
}

QLineEdit* input(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The limit also cuts text set by the program: of a 60-character supplier name, Edit_Adi with
    // its limit of 48 keeps the first 48.
    e->setMaxLength(maxLength);
    return e;
}

// Accepts Return and the keypad's Enter. The keypad modifier is masked out because it comes with
// the latter; with Shift, Ctrl or Alt held the key does not count.
bool isEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// --- creation ----------------------------------------------------------------------

TForm_FaturaliIade::TForm_FaturaliIade(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the window, so pointers to it must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_FaturaliIade"));
    setWindowTitle(QStringLiteral("Firmaya İade Faturası"));
    m_frame = new documents::EntryFrame(this);
    // The order matters: buildWindow creates the layout that buildGrid and buildCommands extend,
    // and registerInputs needs the fields and the grid to exist.
    buildWindow();
    buildGrid();
    buildCommands();
    registerInputs();
    // The option gives the starting state; the user's later tick holds for this window and is not
    // stored from here.
    CB_StokKontrol->setChecked(data::ZELPData->Options.flag(QStringLiteral("SATISF_STOK_KONT")));
    DE_FaturaTarihi->setDate(QDate::currentDate());
    // Both commands need a loaded supplier; ShowSupplierInfo enables them once it has found one.
    Action_FirmaCari->setEnabled(false);
    Action_FirmaDetay->setEnabled(false);
    // Paints the empty lines and the totals once, so the cells and labels have their text before
    // anything is entered.
    RecalcReturnTotals();
    resize(760, 680);
}

TForm_FaturaliIade::~TForm_FaturaliIade() = default;

void TForm_FaturaliIade::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);

    Edit_Adi = input(this, "Edit_Adi", 48);
    Edit_Adres = input(this, "Edit_Adres", 128);
    RxLookupEdit_Ilce = placeList(this, "RxLookupEdit_Ilce");
    RxLookupEdit_Sehir = placeList(this, "RxLookupEdit_Sehir");
    Edit_VDaire = input(this, "Edit_VDaire", 16);
    Edit_VNo = input(this, "Edit_VNo", 16);
    DE_FaturaTarihi = documents::entryDateEdit(this, false);
    DE_FaturaTarihi->setObjectName(QStringLiteral("DE_FaturaTarihi"));
    Edit_FaturaNo = input(this, "Edit_FaturaNo", 9);
    Edit_Aciklama = input(this, "Edit_Aciklama", 128);
    ST_NO = panel(this, "ST_NO", false);
    ST_KODU = panel(this, "ST_KODU", false);
    ST_MstrFatTop = panel(this, "ST_MstrFatTop");
    ST_SonFatTarihi = panel(this, "ST_SonFatTarihi", false);
    CB_StokKontrol = new QCheckBox(QStringLiteral("Stok Kontrolü Yap"), this);
    CB_StokKontrol->setObjectName(QStringLiteral("CB_StokKontrol"));

    auto* head = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    head->addWidget(label("No :"), 0, 0);
    head->addWidget(ST_NO, 0, 1);
    head->addWidget(label("Kodu :"), 0, 2);
    head->addWidget(ST_KODU, 0, 3);
    head->addWidget(label("Bakiye :"), 0, 4);
    head->addWidget(ST_MstrFatTop, 0, 5);
    head->addWidget(label("Adı :"), 1, 0);
    head->addWidget(Edit_Adi, 1, 1, 1, 3);
    head->addWidget(label("Adres :"), 2, 0);
    head->addWidget(Edit_Adres, 2, 1, 1, 3);
    head->addWidget(label("İlçe :"), 3, 0);
    head->addWidget(RxLookupEdit_Ilce, 3, 1);
    head->addWidget(label("Şehir :"), 3, 2);
    head->addWidget(RxLookupEdit_Sehir, 3, 3);
    head->addWidget(label("Vergi Dairesi :"), 4, 0);
    head->addWidget(Edit_VDaire, 4, 1);
    head->addWidget(label("Vergi No :"), 4, 2);
    head->addWidget(Edit_VNo, 4, 3);
    head->addWidget(label("Fatura Tarihi :"), 1, 4);
    head->addWidget(DE_FaturaTarihi, 1, 5);
    head->addWidget(label("Fatura No :"), 2, 4);
    head->addWidget(Edit_FaturaNo, 2, 5);
    head->addWidget(label("Son Fatura :"), 3, 4);
    head->addWidget(ST_SonFatTarihi, 3, 5);
    head->addWidget(CB_StokKontrol, 4, 4, 1, 2);
    head->addWidget(label("Açıklama :"), 5, 0);
    head->addWidget(Edit_Aciklama, 5, 1, 1, 5);
    top->addLayout(head);
    ST_MstrFatTop->installEventFilter(this);

    m_keys = new platform::ui::FormKeys(this);
    // The invoice number is left out of the Enter order; it is watched on its own below and
    // limited to digits, because the serial is later taken from its text as a number.
    m_keys->setEnterOrder({Edit_Adi, Edit_Adres, RxLookupEdit_Ilce, RxLookupEdit_Sehir, Edit_VDaire, Edit_VNo,
                           DE_FaturaTarihi, Edit_Aciklama});
    m_keys->watch(Edit_FaturaNo);
    m_keys->setDigitsOnly(Edit_FaturaNo);
    // After FormKeys: the note's Enter opens the first line's barcode.
    Edit_Aciklama->installEventFilter(this);

    // textEdited fires for typing and not for setText, so the number put in by proposeSerial does
    // not start this lookup.
    connect(Edit_FaturaNo, &QLineEdit::textEdited, this, [this] { serialTyped(); });
    // textChanged also fires when ShowSupplierInfo fills the two boxes. m_valued keeps that from
    // repricing anything before a first quantity or price has been entered.
    for (QLineEdit* taxInput : {Edit_VDaire, Edit_VNo})
        connect(taxInput, &QLineEdit::textChanged, this, [this] {
            if (m_valued)
                RepriceReturnLines();
        });
}

void TForm_FaturaliIade::buildGrid()
{
    using platform::ui::CellEditor;
    using platform::ui::LineGridColumn;
    const QString numberKeys = QStringLiteral(" 123456789");
    // The order is that of the Col constants: cells are read, written and moved to by index, so a
    // column added here has to be added there too. The columns without an editor show calculated
    // or fixed text.
    std::vector<LineGridColumn> columns = {
        {.title = " ", .width = 15},
        {.title = " Barkod ", .width = 70, .editor = CellEditor::Text, .maxLength = 8},
        {.title = " Mal KODU ", .width = 70, .editor = CellEditor::Text, .maxLength = 8},
        {.title = " Mal ADI ", .width = 200, .editor = CellEditor::Lookup, .maxLength = 24},
        {.title = " Adet ", .width = 48, .editor = CellEditor::Number, .maxLength = 9, .openKeys = numberKeys,
         .format = platform::text::kQuantityMask},
        {.title = " KDV ", .width = 30},
        {.title = " Fiyat ", .width = 90, .editor = CellEditor::Number, .maxLength = 15, .openKeys = numberKeys,
         .format = ",0.#####"},
        {.title = " Tutar ", .width = 100, .format = ",0.00"},
    };
    SG_SATISKALEM = new platform::ui::LineGrid(kGridLines, std::move(columns), this);
    SG_SATISKALEM->setObjectName(QStringLiteral("SG_SATISKALEM"));
    auto* g = SG_SATISKALEM;
    // A blank opens the quantity and price as they stand, not as the cells
    // round them.
    g->editorSeed = [this](int line, int col) -> QString {
        // Grid lines count from 1 and index m_lines directly, so entry 0 belongs to no line and
        // the container needs kGridLines + 1 entries.
        const ReturnInvoiceLine& l = m_lines[size_t(line)];
        if ((col == ColAdet || col == ColFiyat) && l.hasGoods())
            return documents::floatText(col == ColAdet ? l.adet : l.fiyat);
        // The other cells, and lines without goods, start from the text shown in the cell.
        return SG_SATISKALEM->cellText(line, col).trimmed();
    };
    // Quantity and price only on a line with goods.
    documents::wireLineGrid(g, {.keyColumns = ColAdi,
                     .filled = [this](int line) { return m_lines[size_t(line)].hasGoods(); },
                     .lookup = documents::goodsNameLookup(m_goodsNames),
                     .editorEnter = [this](int line, int col, const QString& text) { return editorEnter(line, col, text); },
                     .gridEnter = [this](int line, int col) { gridEnter(line, col); },
                     .clear =
                         [this](int line, int) {
                             // A cleared line is replaced as a whole, so no quantity or price can
                             // pass to goods entered there later. The recalculation then blanks
                             // its cells and lowers the totals.
                             m_lines[size_t(line)] = ReturnInvoiceLine{};
                             RecalcReturnTotals();
                         },
                     .entered = [this](int line, int) { showGoodsInfo(line); }});
    documents::entryLayout(this)->addWidget(g, 1);

    ST_Stok = panel(this, "ST_Stok");
    ST_Fiyat = panel(this, "ST_Fiyat");
    ST_KDVFiyat = panel(this, "ST_KDVFiyat");
    ST_AltToplam = panel(this, "ST_AltToplam");
    ST_KDVToplam = panel(this, "ST_KDVToplam");
    ST_GenelToplam = panel(this, "ST_GenelToplam");
    auto* bottom = new QGridLayout;
    int row = 0;
    for (auto [caption, left, total] : {std::tuple{"Stok Miktarı :", ST_Stok, "Toplam :"},
                                        std::tuple{"Son Alis Faiyatı :", ST_Fiyat, "Toplam KDV :"},
                                        std::tuple{"KDV'li Fiyatı :", ST_KDVFiyat, "Genel Toplam :"}}) {
        // The row number picks the label on the right: 0 the net total, 1 the tax, 2 the grand
        // total. Reordering the tuples above therefore means changing this choice as well.
        QLabel* right = row == 0 ? ST_AltToplam : row == 1 ? ST_KDVToplam : ST_GenelToplam;
        bottom->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        bottom->addWidget(left, row, 1);
        bottom->addWidget(new QLabel(QString::fromUtf8(total), this), row, 3);
        bottom->addWidget(right, row, 4);
        ++row;
    }
    // The empty column 2 takes the spare width and pushes the totals to the right edge.
    bottom->setColumnStretch(2, 1);
    documents::entryLayout(this)->addLayout(bottom);
}

void TForm_FaturaliIade::buildCommands()
{
    using platform::ui::addCommand;
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_FirmaDetay = addCommand(this, "Action_FirmaDetay", QStringLiteral("Firma Detay"), Qt::CTRL | Qt::Key_F5);
    Action_FirmaCari = addCommand(this, "Action_FirmaCari", QStringLiteral("Firma Cari"));
    Action_StokListesi = addCommand(this, "Action_StokListesi", QStringLiteral("Stok Listesi"), Qt::CTRL | Qt::Key_S);
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);

    m_menu = new QMenu(this);
    // Exit and save are left out of the menu, as they have their own keys, Esc and F2.
    for (QAction* a : {Action_FirmaDetay, Action_FirmaCari, Action_StokListesi})
        m_menu->addAction(a);
    auto* bar = new QHBoxLayout;
    Button_Islemler = documents::makeCommandsButton(this);
    Button_Islemler->setMenu(m_menu);
    BitBtn1 = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // The button has no clicked connection: its mouse presses are handled in eventFilter, because
    // left and right do different things.
    BitBtn1->installEventFilter(this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    bar->addWidget(BitBtn1);
    documents::addEntryCommands(this, bar);

    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    // F2 saves and prints, the same as a left press on the button.
    connect(Action_Kaydet, &QAction::triggered, this, [this] { SaveReturnInvoice(true); });
    connect(Action_FirmaDetay, &QAction::triggered, this, [this] {
        if (SupplierNo > 0)
            shell::open(OpenerId::ShowFirmaDetay, {SupplierNo});
    });
    // The reconciliation is opened by the supplier's account key, cari, and not by SupplierNo, so
    // the record must have been loaded.
    connect(Action_FirmaCari, &QAction::triggered, this, [this] {
        if (SupplierNo > 0 && m_supplier)
            shell::open(OpenerId::ShowFirmaMutabakat, {m_supplier->cari});
    });
    connect(Action_StokListesi, &QAction::triggered, this, [] {
        shell::open(OpenerId::ShowSatisMalStokListesi);
    });
}

void TForm_FaturaliIade::registerInputs()
{
    // Ties the input keys used by the checks to their widgets, so that a failed check can be led
    // back to its field.
    m_frame->addInputs({{documents::kInputGrid, SG_SATISKALEM},
                        {documents::kInputSlipDate, DE_FaturaTarihi},
                        {documents::kInputName, Edit_Adi},
                        {documents::kInputAddress, Edit_Adres},
                        {documents::kInputCity, RxLookupEdit_Sehir},
                        {documents::kInputTaxOffice, Edit_VDaire},
                        {documents::kInputTaxNumber, Edit_VNo},
                        {documents::kInputSerial, Edit_FaturaNo}});
    // Quantity and price share the grid as their widget, so these two get their own handler, which
    // moves to the line named by the check.
    for (auto [key, column] : {std::pair{documents::kInputQuantity, ColAdet}, std::pair{documents::kInputPrice, ColFiyat}})
        m_frame->addInput(key, SG_SATISKALEM, [this, column](const data::Check& c) {
            SG_SATISKALEM->setFocus();
            // A line number past the end is held at the last grid line.
            SG_SATISKALEM->moveTo(std::min(c.line, kGridLines), column);
        });
}

// --- showing ----------------------------------------------------------------------

void TForm_FaturaliIade::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again when a hidden or minimised window comes back. Without this flag
    // that would reload the supplier over the user's edits and propose the serial anew.
    if (m_shown)
        return;
    m_shown = true;
    ShowSupplierInfo();
    documents::EntryFrame::guarded([this] {
        // The names are read before either list is cleared, so an error thrown by the read leaves
        // both lists as they were.
        const documents::PlaceNames places = documents::readPlaceNames(reader());
        for (auto [list, names] :
             {std::pair{RxLookupEdit_Ilce, &places.districts}, std::pair{RxLookupEdit_Sehir, &places.cities}}) {
            // Filling an emptied combo box selects its first item. The text is kept and put back
            // so that the supplier's district and city, set just before by ShowSupplierInfo, are
            // not replaced.
            const QString typed = list->currentText();
            list->clear();
            list->addItems(*names);
            list->setCurrentText(typed);
        }
    });
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::ZELPData->ProgramOptions.FOCUSEDCOLOR));
    proposeSerial();
    Edit_Adi->setFocus();
}

void TForm_FaturaliIade::ShowSupplierInfo()
{
    documents::EntryFrame::guarded([this] { m_supplier = readReturnSupplier(reader(), SupplierNo); });
    // Without a supplier the boxes stay blank and the two supplier commands stay disabled.
    if (!m_supplier)
        return;
    const ReturnSupplier& s = *m_supplier;
    // Tests a single bit: codes 2, 3 and 6 bring up the note, 1 and 4 do not. The note's text is
    // captured by value, so the callback does not depend on m_supplier.
    if (s.RECORD_CODE & 2)
        shell::ShowAciklamaHatirlat(s.RECORD_CODE, [note = s.ACIKLAMA] { return note; });
    ST_NO->setText(QString::number(s.RECORD_ID));
    ST_KODU->setText(s.ID);
    Edit_Adi->setText(s.ADI);
    Edit_Adres->setText(s.ADRES);
    Edit_VDaire->setText(s.VERGIDAIRESI);
    Edit_VNo->setText(s.VERGINO);
    // An empty district or city leaves the list's text untouched.
    if (!s.ILCE.isEmpty())
        RxLookupEdit_Ilce->setCurrentText(s.ILCE);
    if (!s.SEHIR.isEmpty())
        RxLookupEdit_Sehir->setCurrentText(s.SEHIR);
    ST_MstrFatTop->setText(supplierBalanceText(s));
    // The balance is red for the mark A and blue for anything else, an empty mark included.
    documents::paintLabel(ST_MstrFatTop, {}, s.C_B_A == QLatin1String("A") ? QColor(Qt::red) : QColor(Qt::blue));
    Action_FirmaCari->setEnabled(true);
    Action_FirmaDetay->setEnabled(true);
}

void TForm_FaturaliIade::proposeSerial()
{
    // The result is kept in m_newest and supplies both the date label and the number proposed;
    // when no invoice exists yet, the label shows a fixed text in place of a date.
    documents::EntryFrame::guarded([this] { m_newest = documents::newestInvoiceByDate(reader()); });
    ST_SonFatTarihi->setText(m_newest.exists ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy (ddd)"),
                                                                              m_newest.faturaTarihi)
                                             : QStringLiteral("İlk Fatura"));
    Edit_FaturaNo->setText(QString::number(m_newest.proposedSerial()));
}

// Runs on every keystroke with the number typed so far: typing 105 looks up 1, 10 and 105.
void TForm_FaturaliIade::serialTyped()
{
    // Empty text gives 0 and skips the query. The limit of 9 digits keeps the largest input,
    // 999999999, within an int.
    const int seri = Edit_FaturaNo->text().toInt();
    bool taken = false;
    if (seri > 0)
        documents::EntryFrame::guarded([&] { taken = documents::serialExists(reader(), seri); });
    // This is a notice: the typed number stays in the box and the focus returns to it.
    if (taken) {
        platform::ui::messageDlg(documents::kSeriNoMevcut, MsgKind::Confirmation, unsigned(MsgButton::Ok));
        Edit_FaturaNo->setFocus();
    }
}

bool TForm_FaturaliIade::eventFilter(QObject* watched, QEvent* event)
{
    // This filter was installed after the one of FormKeys, and Qt calls the latest first.
    // Returning true ends the event here, so FormKeys does not move the focus as well.
    if (event->type() == QEvent::KeyPress && watched == Edit_Aciklama && isEnter(static_cast<QKeyEvent*>(event))) {
        SG_SATISKALEM->setFocus();
        SG_SATISKALEM->moveTo(1, ColBarkod);
        SG_SATISKALEM->openEditor(SG_SATISKALEM->cellText(1, ColBarkod), true);
        return true;
    }
    // A left press saves and prints, a right press saves without printing. Returning true for
    // other buttons too means the push button never handles a press itself.
    if (event->type() == QEvent::MouseButtonPress && watched == BitBtn1) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton || button == Qt::RightButton)
            SaveReturnInvoice(button == Qt::LeftButton);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == ST_MstrFatTop) {
        // Goes through the action, so its conditions on SupplierNo and m_supplier hold for the
        // double click as well.
        Action_FirmaCari->trigger();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- lines ------------------------------------------------------------------------

void TForm_FaturaliIade::SetReturnLineValues(int line, const documents::GoodsItem* goods, const double* quantity,
                                             const double* price)
{
    // A null pointer means that value is left as it is, so a caller changes one part of the line
    // at a time. Goods are applied before quantity and price, which lets the numbers act on the
    // new item.
    ReturnInvoiceLine& l = m_lines[size_t(line)];
    if (goods)
        setReturnGoods(l, *goods);
    if (quantity)
        setReturnQuantity(l, *quantity);
    if (price)
        setReturnPrice(l, *price);
    // Choosing goods alone does not count as valued. Once set, the flag stays set, and from then
    // on changes to the tax fields reprice the lines.
    if (quantity || price)
        m_valued = true;
    RecalcReturnTotals();
}

void TForm_FaturaliIade::RecalcReturnTotals()
{
    // Repaints the full grid from m_lines, so text set directly in a cell lasts only until the
    // next call. The number column has no entry in the cells, hence c - 1: column 1, the barcode,
    // takes cells[0].
    for (int n = 1; n <= kGridLines; ++n) {
        const auto cells = returnLineCells(m_lines[size_t(n)]);
        for (int c = ColBarkod; c <= ColTutar; ++c)
            SG_SATISKALEM->setCellText(n, c, cells[size_t(c - 1)]);
    }
    m_totals = returnTotals(m_lines);
    ST_AltToplam->setText(money(m_totals.toplam));
    ST_KDVToplam->setText(money(m_totals.kdv));
    ST_GenelToplam->setText(money(m_totals.genelToplam));
}

void TForm_FaturaliIade::RepriceReturnLines()
{
    // Changes m_lines alone; without the recalculation after it, the grid and totals would go on
    // showing the old amounts.
    repriceReturnLines(m_lines);
    RecalcReturnTotals();
}

void TForm_FaturaliIade::showGoodsInfo(int line)
{
    const ReturnInvoiceLine& l = m_lines[size_t(line)];
    // A line without goods keeps this default-built info, so the figures of the line visited
    // before are replaced.
    ReturnGoodsInfo info;
    if (l.hasGoods())
        documents::EntryFrame::guarded([&] { info = readReturnGoodsInfo(reader(), l.goods); });
    ST_Stok->setText(platform::text::quantity(info.stock));
    // Without a last purchase price above 0, both price labels show a plain 0 instead of a
    // formatted amount.
    ST_Fiyat->setText(info.sonAlisFiyati > 0 ? platform::text::formatFloat(QStringLiteral("0,.00"), info.sonAlisFiyati)
                                             : QStringLiteral("0"));
    ST_KDVFiyat->setText(info.sonAlisFiyati > 0
                             ? platform::text::formatFloat(QStringLiteral("0,.##"), info.kdvliSonAlisFiyati)
                             : QStringLiteral("0"));
    const QColor green = platform::ui::fromWindowsColor(12046510);
    // An empty line, or a stock check switched off, ends here with the normal colour and no
    // message.
    if (!l.hasGoods() || !CB_StokKontrol->isChecked()) {
        documents::paintLabel(ST_Stok, green, Qt::black);
        return;
    }
    // The warnings block nothing.
    if (info.stock < l.adet) {
        platform::ui::messageDlg(QStringLiteral("Bu maldan satış yapmakta olduğunuz miktar ile \r\nStok seviyeniz "
                                                "Aşılmaktadır.\n\rBu nedenle Satış YAPAMAZSINIZ ?"),
                                 MsgKind::Confirmation, unsigned(MsgButton::Ok));
    } else if (info.stock <= 0) {
        // Reached when the stock is 0 or less but not below the line's quantity, for example stock
        // 0 with quantity 0. Stock 0 with quantity 1 takes the branch above, and stock 5 with
        // quantity 5 passes without a warning.
        documents::paintLabel(ST_Stok, Qt::red, Qt::white);
        SG_SATISKALEM->beep();
        platform::ui::messageDlg(QStringLiteral("Mevcut Stok Mikatrınız Sıfır Satış YAPAMAZSINIZ ?"),
                                 MsgKind::Confirmation, unsigned(MsgButton::Ok));
    } else {
        documents::paintLabel(ST_Stok, green, Qt::black);
    }
}

// Handles Enter on a cell whose editor is not open; editorEnter handles it for typed text.
void TForm_FaturaliIade::gridEnter(int line, int col)
{
    auto* g = SG_SATISKALEM;
    if (col == ColNo || col == ColFiyat)
        return;
    // An empty cell beeps and holds the cursor, so a line cannot be skipped through with Enter.
    if (g->cellText(line, col).trimmed().isEmpty()) {
        g->beep();
        return;
    }
    // From barcode to quantity the cursor jumps to the tax column, then to the amount, then to the
    // next line's barcode. On the last line Enter at the amount stays put.
    if (col <= ColAdet)
        g->moveTo(line, ColKdv);
    else if (col == ColKdv)
        g->moveTo(line, ColTutar);
    else if (line < kGridLines)
        g->moveTo(line + 1, ColBarkod);
}

bool TForm_FaturaliIade::editorEnter(int line, int col, const QString& text)
{
    auto* g = SG_SATISKALEM;
    if (col == ColBarkod || col == ColKodu || col == ColAdi) {
        const documents::GoodsKey key = col == ColBarkod ? documents::GoodsKey::Barcode : col == ColKodu ? documents::GoodsKey::Code : documents::GoodsKey::Name;
        const QString notFound = col == ColKodu ? QStringLiteral("Bu kodda kayıtlı mal bilgisine rastlanmadı.!")
                                                : QStringLiteral("Bu Barkodda kayıtlı mal bilgisine rastlanmadı.!");
        const std::optional<documents::GoodsItem> goods =
            documents::typedGoods(g, key, text, m_goodsNames, notFound, &documents::EntryFrame::guarded);
        // Nothing has been written to m_lines yet, so a failed lookup leaves the line with its
        // former goods.
        if (!goods)
            return false;
        SetReturnLineValues(line, &*goods, nullptr, nullptr);
        g->moveTo(line, ColAdet);
        return true;
    }
    const double number = documents::parseTypedNumber(text);
    if (col == ColAdet) {
        SetReturnLineValues(line, nullptr, &number, nullptr);
        g->moveTo(line, ColFiyat);
    } else if (col == ColFiyat) {
        SetReturnLineValues(line, nullptr, nullptr, &number);
        // The last line has no successor, so the cursor ends on its amount cell.
        if (line < kGridLines)
            g->moveTo(line + 1, ColBarkod);
        else
            g->moveTo(line, ColTutar);
    }
    return true;
}

// --- saving -----------------------------------------------------------------------

SupplierReturnHeader TForm_FaturaliIade::header() const
{
    // Built afresh from the boxes at each call. The checks and the write both call it, so a new
    // field must be added here to reach either.
    SupplierReturnHeader h;
    h.firma = SupplierNo;
    h.adi = Edit_Adi->text();
    h.adres = Edit_Adres->text();
    // currentText returns typed text too, so a district that is not in the list is saved as typed.
    h.ilce = RxLookupEdit_Ilce->currentText();
    h.sehir = RxLookupEdit_Sehir->currentText();
    h.vergiDairesi = Edit_VDaire->text();
    h.vergiNo = Edit_VNo->text();
    h.aciklama = Edit_Aciklama->text();
    h.faturaTarihi = DE_FaturaTarihi->date();
    h.evrak = Edit_FaturaNo->text();
    h.depo = data::ZELPData->AppSettings.DepoRECORDNO;
    // The document number keeps its text while the serial is its value: 000123 gives evrak 000123
    // and seriNo 123. An empty box gives 0.
    h.seriNo = h.evrak.toInt();
    return h;
}

bool TForm_FaturaliIade::dateCheck() const
{
    // Both conditions must hold: the setting has one of these three exact spellings and the option
    // is on. Another spelling, such as vAR, counts as off.
    return QStringList{"VAR", "Var", "var"}.contains(data::ZELPData->AppSettings.FATURATARIHKONTROL)
           && data::ZELPData->Options.flag(QStringLiteral("SATISF_TARIH_KONT"));
}

void TForm_FaturaliIade::SaveReturnInvoice(bool print)
{
    m_frame->save({
        .ready =
            [this] {
                // Closes a cell editor still open before the lines are checked; this step never
                // holds up the save.
                SG_SATISKALEM->closeEditor();
                return true;
            },
        .checks =
            [this] {
                documents::InvoiceCheckSettings settings;
                settings.dateCheck = dateCheck();
                // Read again at saving and not taken from m_newest, which dates from the first
                // show; invoices may have been saved elsewhere since then.
                settings.newest = documents::newestInvoiceByDate(reader());
                return validateSupplierReturn(reader(), header(), m_lines, settings, QDateTime::currentDateTime());
            },
        // A write not done keeps the entry as typed for another try.
        .write =
            [this] {
                // Takes the header and lines as they stand now and evaluates dateCheck again, so
                // the write follows the same date rule as the checks.
                return writeSupplierReturn(data::ZELPData->IBDatabase_ZELP, header(), m_lines,
                                           documents::InvoiceContext{data::CurrentUser, data::ZELPData->AppSettings.Sube,
                                                                     QDate::currentDate(), QDateTime::currentDateTime(),
                                                                     dateCheck()});
            },
        .written =
            [this, print](const data::Outcome& written) {
                // The key of the written invoice serves both this message and the print.
                platform::ui::messageDlg(documents::invoiceSavedText(written.key), MsgKind::Confirmation,
                                         unsigned(MsgButton::Ok));
                // The printer is a hook that may be unset; the invoice is then saved without a
                // print.
                if (print && documents::satisFaturasiPrinter())
                    documents::satisFaturasiPrinter()(written.key);
                // Comes last because closing leads to the window's deletion. The entry is already
                // stored, so no question about unsaved input is needed.
                m_frame->closeWithoutAsking();
            },
    });
}

// --- factory ----------------------------------------------------------------------

QWidget* makeFaturaliIade(const QVariantList& args)
{
    // The number is set after the constructor and before the window is shown, in time for
    // ShowSupplierInfo. A missing argument gives 0, with which the two supplier commands open
    // nothing.
    auto* w = new TForm_FaturaliIade;
    w->SupplierNo = args.value(0).toInt();
    return w;
}

}  // namespace purchases
