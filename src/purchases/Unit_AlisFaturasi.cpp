/*
 * Drives the purchase entry window in three shapes: the invoiced purchase, the order purchase and
 * the return of an order. The track and isReturn() decide which columns, totals and commands
 * exist, and widgets a shape lacks are tested for null before use. Goods lines live in m_lines and
 * costs in m_costs; the grid and the total labels merely show them. A finished cell editor becomes
 * a LineValues, passes through SetLineValues into m_lines, and RecalcTotals then redraws the grid
 * and renews m_totals. Saving hands header, lines and totals to the checks and then to the writer
 * through the entry frame.
 */
#include "purchases/Unit_AlisFaturasi.h"

#include "documents/Inputs.h"
#include "purchases/Unit_AlisFatura_Depo.h"
#include "purchases/Unit_AlisFaturasi_Masraf.h"
#include "purchases/engine/EntryReads.h"
#include "purchases/engine/OrderReturn.h"
#include "purchases/engine/PurchaseSave.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TurkishChoice.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "shell/Unit_AciklamaHatirlat.h"
#include "shell/Openers.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace purchases {

namespace {

using platform::text::Format;
using platform::ui::MsgButton;
using platform::ui::MsgKind;
using shell::OpenerId;

const QString kVazgec =
    QStringLiteral("Yaptığınız Değişiklikleri kaybedeceksiniz!\n\rVazgeçmek istediğinizden emin misiniz?");

using data::reader;

using platform::text::money;
// Applies the number mask first and the width second: with ",0.00" and "%20s" a price gets its two
// decimals and is then filled with blanks on the left to 20 characters.
QString padded(const QString& mask, const QString& pattern, double v)
{
    return Format(pattern, {platform::text::formatFloat(mask, v)});
}
// An invalid date, meaning none was entered, gives an empty cell. Cells separate the parts with
// dashes, while dateSeed below gives the editor dots.
QString dateCell(const QDate& d)
{
    return d.isValid() ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d) : QString();
}
QString dateSeed(const QDate& d)
{
    return d.isValid() ? platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), d) : QString();
}

QLabel* figure(QWidget* parent, const char* name)
{
    return documents::makeFigureLabel(parent, name, 80);
}

// Changes a copy of the label's own palette, so the background and the other colours stay as they
// were.
void paintText(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

}  // namespace

// --- creation ----------------------------------------------------------------------

PurchaseEntryForm::PurchaseEntryForm(Track track, QWidget* parent, Writes writes)
    : QWidget(parent, Qt::Window), m_track(track), m_writes(writes), m_lines(track)
{
    // The window frees itself once closed; whoever opened it must not delete it or hold on to a
    // plain pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    const bool inv = track == Track::Invoiced;
    // A return exists in the order track alone, and the column and total layouts below rely on
    // that.
    if (isReturn() && inv)
        throw std::invalid_argument("PurchaseEntryForm: returns are of the order track");
    setObjectName(isReturn() ? QStringLiteral("Form_AlisIade")
                  : inv      ? QStringLiteral("Form_AlisFaturasi")
                             : QStringLiteral("Form_AlisGFaturasi"));
    setWindowTitle(isReturn() ? QStringLiteral("Alış İade (Sipariş)")
                   : inv      ? QStringLiteral("Alış Faturası")
                              : QStringLiteral("Alış Faturası (Sipariş)"));
    // These positions must match the order of gridColumns. In the invoiced layout fiyat is 6
    // because the price is the seventh entry, counted from the blank column 0. Positions not named
    // here keep the defaults of the type, so code that reaches a column some shape lacks has to
    // check first, as drawLine does.
    if (inv)
        m_cols = {.kdv = 4, .adet = 5, .fiyat = 6, .isk1 = 7, .isk2 = 8, .isk3 = 9, .tutar = 10, .sarz = 11,
                  .imal = 12, .sonKul = 13, .depo = 14};
    else if (isReturn())
        m_cols = {.adet = 4, .fiyat = 5, .tutar = 6};
    else
        m_cols = {.adet = 4, .fiyat = 5, .tutar = 6, .depo = 7};
    m_lines.clearAll(QDate::currentDate());
    m_frame = new documents::EntryFrame(this);
    // A save that fails is told in one box, the engine's text beneath; a
    // refusal in the engine's own words.
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);
    m_frame->setFailureMessage({.text = kKayitHatasi,
                                .kind = MsgKind::Custom,
                                .buttons = unsigned(MsgButton::Ok),
                                .helpContext = 0,
                                .caption = {},
                                .detail = {}});
    // Qt calls the filter installed last first, so this one sees the close event before the
    // frame's does.
    installEventFilter(this);   // after the frame's: an open cell editor gives up its text before the question
    // buildWindow comes first because it creates the entry layout, to which the other three add
    // their parts from top to bottom. RecalcTotals has to wait until the grid and the total labels
    // exist, since it writes to both.
    buildWindow();
    buildGrid();
    buildTotals();
    buildCommands();
    m_frame->addInputs({{kInputSupplier, RxDBLookupCombo1},
                        {documents::kInputSlipDate, DE_FaturaTarihi},
                        {kInputInvoiceNo, Edit_FaturaNo}});
    // The grid needs its own function because a failed check can name a cell as well as the input.
    // A check without a line, such as a missing entry as a whole, just puts the focus on the grid.
    m_frame->addInput(documents::kInputGrid, SG_AlisKalem, [this](const data::Check& c) {
        SG_AlisKalem->setFocus();
        if (c.line > 0)
            SG_AlisKalem->moveTo(c.line, c.column);
    });
    RecalcTotals();
    resize(inv ? 1080 : 720, 640);
}

PurchaseEntryForm::~PurchaseEntryForm() = default;

void PurchaseEntryForm::buildWindow()
{
    const bool inv = m_track == Track::Invoiced;
    auto* top = documents::makeEntryLayout(this);

    auto* head = new QGridLayout;
    RxDBLookupCombo1 = new QComboBox(this);
    platform::ui::searchInTurkish(RxDBLookupCombo1);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    RxDBLookupCombo1->setMinimumWidth(260);
    DE_FaturaTarihi = documents::entryDateEdit(this, false);
    DE_FaturaTarihi->setObjectName(QStringLiteral("DE_FaturaTarihi"));
    Edit_FaturaNo = new QLineEdit(this);
    Edit_FaturaNo->setObjectName(QStringLiteral("Edit_FaturaNo"));
    Edit_FaturaNo->setMaxLength(9);   // every number fits FATURANO
    Edit_Aciklama = new QLineEdit(this);
    Edit_Aciklama->setObjectName(QStringLiteral("Edit_Aciklama"));
    Edit_Aciklama->setMaxLength(128);
    head->addWidget(new QLabel(QStringLiteral("Firma :"), this), 0, 0);
    head->addWidget(RxDBLookupCombo1, 0, 1, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Fatura Tarihi :"), this), 1, 0);
    head->addWidget(DE_FaturaTarihi, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Fatura No :"), this), 1, 2);
    head->addWidget(Edit_FaturaNo, 1, 3);
    head->addWidget(new QLabel(QStringLiteral("Açıklama :"), this), 2, 0);
    head->addWidget(Edit_Aciklama, 2, 1, 1, 3);

    auto text = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // The address lies on further lines rather than widen the window.
    ST_Adres = platform::ui::cardTextLabel(this);
    ST_Adres->setObjectName(QStringLiteral("ST_Adres"));
    ST_Ilce = text("ST_Ilce");
    ST_Sehir = text("ST_Sehir");
    head->addWidget(ST_Adres, 0, 4, 1, 4);
    head->addWidget(ST_Ilce, 1, 4);
    head->addWidget(ST_Sehir, 1, 5);
    // The order track and the return have no telephone labels; blankSupplierPanel and
    // showSupplierPanel test for that before writing.
    if (inv) {
        ST_Telefon = text("ST_Telefon");
        ST_Fax = text("ST_Fax");
        ST_Cep = text("ST_Cep");
        head->addWidget(ST_Telefon, 2, 4);
        head->addWidget(ST_Fax, 2, 5);
        head->addWidget(ST_Cep, 2, 6);
    }
    ST_Borc = figure(this, "ST_Borc");
    ST_Alacak = figure(this, "ST_Alacak");
    ST_Bakiye = figure(this, "ST_Bakiye");
    auto* account = new QGridLayout;
    account->addWidget(new QLabel(QStringLiteral("Borç"), this), 0, 0);
    account->addWidget(new QLabel(QStringLiteral("Alacak"), this), 0, 1);
    account->addWidget(new QLabel(QStringLiteral("Bakiye"), this), 0, 2);
    account->addWidget(ST_Borc, 1, 0);
    account->addWidget(ST_Alacak, 1, 1);
    account->addWidget(ST_Bakiye, 1, 2);
    // A double click on one of the three account figures opens the supplier's account list through
    // eventFilter.
    for (QLabel* l : {ST_Borc, ST_Alacak, ST_Bakiye})
        l->installEventFilter(this);
    auto* headRow = new QHBoxLayout;
    headRow->addLayout(head, 1);
    headRow->addLayout(account);
    top->addLayout(headRow);
    // Can run only now, because it writes to the address and account labels made above.
    blankSupplierPanel();

    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({RxDBLookupCombo1, DE_FaturaTarihi, Edit_FaturaNo, Edit_Aciklama});
    m_keys->setDigitsOnly(Edit_FaturaNo);
    // After FormKeys: the number's Enter (only when not empty) and the
    // note's Enter (to the grid) are the window's.
    Edit_FaturaNo->installEventFilter(this);
    Edit_Aciklama->installEventFilter(this);

    // readSuppliers and Action_VazgecExecute change the box from code with m_filling set, so that
    // only a choice by the user reaches supplierChosen. An index of -1 means no supplier and is
    // ignored too.
    connect(RxDBLookupCombo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling && i >= 0)
            supplierChosen(i);
    });
    connect(DE_FaturaTarihi, &QDateEdit::dateChanged, this, [this] { m_changed = true; });
    // textEdited is sent for typing but not for changes from code, so emptying the field in
    // Action_VazgecExecute does not count as an edit.
    connect(Edit_FaturaNo, &QLineEdit::textEdited, this, [this] { m_changed = true; });
}

std::vector<platform::ui::LineGridColumn> PurchaseEntryForm::gridColumns() const
{
    using platform::ui::CellEditor;
    using platform::ui::LineGridColumn;
    // The characters that open a cell editor. Quantities and dates open on a blank or 1 to 9.
    // Discounts also take 0, because typing 0 is how a discount is removed.
    const QString qtyKeys = QStringLiteral(" 123456789");
    const QString priceKeys = QStringLiteral(" .0123456789");
    const QString discKeys = QStringLiteral(" 0123456789");
    // The position in this list is the column number, so an entry added, removed or moved here
    // needs the same change in m_cols.
    std::vector<LineGridColumn> columns;
    if (m_track == Track::Invoiced) {
        columns = {
            {.title = " ", .width = 10},
            {.title = " Barkod ", .width = 100, .editor = CellEditor::Text, .maxLength = 20},
            {.title = " Mal KODU ", .width = 60, .editor = CellEditor::Text, .maxLength = 8},
            {.title = " Mal ADI ", .width = 160, .editor = CellEditor::Lookup, .maxLength = 24, .extraWidth = 32},
            {.title = "KDV", .width = 32},
            {.title = " Adet ", .width = 48, .editor = CellEditor::Number, .maxLength = 9, .openKeys = qtyKeys,
             .format = platform::text::kQuantityMask},
            {.title = " Fiyat ", .width = 90, .editor = CellEditor::Number, .maxLength = 15, .openKeys = priceKeys,
             .plusFactor = 1000, .format = ",0.000##"},
            {.title = "Isk-1", .width = 28, .editor = CellEditor::Number, .maxLength = 6, .openKeys = discKeys,
             .extraWidth = 20, .decimals = 2},
            {.title = "Isk-2", .width = 28, .editor = CellEditor::Number, .maxLength = 5, .openKeys = discKeys,
             .extraWidth = 20, .decimals = 2},
            {.title = "Isk-3", .width = 28, .editor = CellEditor::Number, .maxLength = 5, .openKeys = discKeys,
             .extraWidth = 20, .decimals = 2},
            {.title = " Tutar ", .width = 100, .format = ",0.00"},
            {.title = "Şarz No", .width = 70, .editor = CellEditor::Text, .maxLength = 16},
            {.title = "İmal Tarihi", .width = 90, .editor = CellEditor::Date, .openKeys = qtyKeys,
             .calendarTitle = "İmal Tarihi", .format = "dd-mm-yyyy"},
            {.title = "Son Kullanım", .width = 90, .editor = CellEditor::Date, .openKeys = qtyKeys,
             .calendarTitle = "Son Kullanım", .format = "dd-mm-yyyy"},
            {.title = "D", .width = 12},
        };
    } else {
        columns = {
            {.title = " ", .width = 15},
            {.title = " Barkod ", .width = 70, .editor = CellEditor::Text, .maxLength = 8},
            {.title = " Mal KODU ", .width = 60, .editor = CellEditor::Text, .maxLength = 8},
            {.title = " Mal ADI ", .width = 170, .editor = CellEditor::Lookup, .maxLength = 24, .extraWidth = 32},
            {.title = " Adet ", .width = 48, .editor = CellEditor::Number, .maxLength = 9, .openKeys = qtyKeys,
             .format = platform::text::kQuantityMask},
            {.title = " Fiyat ", .width = 90, .editor = CellEditor::Number, .maxLength = 15, .openKeys = priceKeys,
             .plusFactor = 1000, .format = ",0.00###"},
            {.title = " Tutar ", .width = 100, .format = ",0.00"},
            {.title = "D", .width = 12},
        };
        // The return starts from the order columns. Index 1 is the barcode and index 5 the price;
        // both keep their place because the entry removed is the last.
        if (isReturn()) {
            // No split column; the price opens on a blank or 1 to 9 like the quantity.
            columns.pop_back();
            columns[1].title = " Barkodu ";
            columns[5].openKeys = qtyKeys;
            columns[5].plusFactor = 0;
        }
    }
    return columns;
}

void PurchaseEntryForm::buildGrid()
{
    SG_AlisKalem = new platform::ui::LineGrid(m_lines.count(), gridColumns(), this);
    SG_AlisKalem->setObjectName(QStringLiteral("SG_AlisKalem"));
    SG_AlisKalem->doubleClickOpens = true;
    auto* g = SG_AlisKalem;
    // Barcode, code, name and batch can be edited on an empty line; the first three are the way to
    // put goods on it. The remaining editors need a line that already has goods.
    g->canEdit = [this](int line, int col) {
        const PurchaseLine& l = m_lines.line(line);
        if (col == m_cols.barkod || col == m_cols.kodu || col == m_cols.adi || col == m_cols.sarz)
            return true;
        // A first discount of 100 leaves nothing of the price, so the other two are locked.
        // editorEnter skips them in the same case.
        if ((col == m_cols.isk2 || col == m_cols.isk3) && l.isk1 == 100)
            return false;
        return !l.empty();
    };
    g->editorSeed = [this](int line, int col) -> QString {
        const PurchaseLine& l = m_lines.line(line);
        // Numbers and dates are seeded from the line and not from the cell, because the cell is
        // rounded by its mask: a price of 1.234567 is shown with five decimals as 1.23457, and
        // editing that text would lose a digit.
        if (!l.empty()) {
            if (col == m_cols.adet)
                return documents::floatText(l.adet);
            if (col == m_cols.fiyat)
                return documents::floatText(l.fiyat);
            if (col == m_cols.isk1 || col == m_cols.isk2 || col == m_cols.isk3)
                return documents::floatText(col == m_cols.isk1 ? l.isk1 : col == m_cols.isk2 ? l.isk2 : l.isk3);
            if (col == m_cols.imal)
                return dateSeed(l.imal);
            if (col == m_cols.sonKul)
                return dateSeed(l.sonKul);
        }
        // drawLine pads some texts, the name to 24 characters for example; without trimming, the
        // blanks would land in the editor.
        return SG_AlisKalem->cellText(line, col).trimmed();
    };
    // The names are read again when the editor asks for them and kept in m_goodsNames, since
    // editorEnter passes the same list to typedGoods. A failed read leaves the previous names in
    // place.
    g->lookupItems = [this](int, int) {
        documents::EntryFrame::guarded([this] { m_goodsNames = documents::readGoodsNames(reader()); });
        return m_goodsNames;
    };
    g->editorEnter = [this](int line, int col, const QString& text) { return editorEnter(line, col, text); };
    g->gridEnter = [this](int line, int col) { gridEnter(line, col); };
    // Returning true marks the key as used. Ctrl and Alt combinations are left alone so that
    // shortcuts such as Ctrl+N keep working inside the grid. Backspace empties the whole line, and
    // a blank on the split column opens the warehouse dialog.
    g->gridKey = [this](int line, int col, QKeyEvent* e) {
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (e->key() == Qt::Key_Backspace) {
            ClearMalGridValues(line);
            return true;
        }
        if (col == m_cols.depo && e->text() == QLatin1String(" ")) {
            OpenWarehouseSplit();
            return true;
        }
        return false;
    };
    documents::entryLayout(this)->addWidget(g, 1);
}

void PurchaseEntryForm::buildTotals()
{
    auto* totals = new QGridLayout;
    int c = 0;
    // Both c and target are taken by reference: raising c by 2 between the groups moves the
    // following captions and figures to the next pair of layout columns, and the new label is
    // stored straight in the member passed in.
    auto put = [&](const QString& caption, QLabel*& target, const char* name, int row) {
        target = figure(this, name);
        totals->addWidget(new QLabel(caption, this), row, c);
        totals->addWidget(target, row, c + 1);
    };
    if (m_track == Track::Invoiced) {
        put(QStringLiteral("Toplam :"), ST_Toplam, "ST_Toplam", 0);
        put(QStringLiteral("İskonto :"), ST_Iskonto, "ST_Iskonto", 1);
        put(QStringLiteral("Masraf :"), ST_Masraf, "ST_Masraf", 2);
        put(QStringLiteral("Ara Toplam :"), ST_AraToplam, "ST_AraToplam", 3);
        c = 2;
        put(QStringLiteral("İskonto 1 :"), ST_Iskonto1, "ST_Iskonto1", 0);
        put(QStringLiteral("İskonto 2 :"), ST_Iskonto2, "ST_Iskonto2", 1);
        put(QStringLiteral("İskonto 3 :"), ST_Iskonto3, "ST_Iskonto3", 2);
        put(QStringLiteral("İskonto Toplam :"), ST_IskontoTop, "ST_IskontoTop", 3);
        c = 4;
        put(QStringLiteral("Mal KDV :"), ST_MalKDV, "ST_MalKDV", 0);
        put(QStringLiteral("Masraf KDV :"), st_MasrafKDV, "st_MasrafKDV", 1);
        put(QStringLiteral("KDV Toplam :"), ST_KDVTOP, "ST_KDVTOP", 2);
        c = 6;
        put(QStringLiteral("KDV :"), ST_Kdv, "ST_Kdv", 0);
        put(QStringLiteral("Genel Toplam :"), ST_GenelToplam, "ST_GenelToplam", 1);
    } else if (isReturn()) {
        put(QStringLiteral("Genel Toplam :"), ST_GenelToplam, "ST_GenelToplam", 0);
    } else {
        put(QStringLiteral("Toplam :"), ST_AraToplam, "ST_AraToplam", 0);
        c = 2;
        put(QStringLiteral("Masraf :"), ST_Masraf, "ST_Masraf", 0);
        c = 4;
        put(QStringLiteral("Genel Toplam :"), ST_GenelToplam, "ST_GenelToplam", 0);
    }
    // A return has no costs and so no such label.
    if (ST_Masraf)
        ST_Masraf->installEventFilter(this);
    documents::entryLayout(this)->addLayout(totals);
}

void PurchaseEntryForm::buildCommands()
{
    using platform::ui::addCommand;
    const bool inv = m_track == Track::Invoiced;
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_Vazgec = addCommand(this, "Action_Vazgec", QStringLiteral("Vazgeç"), Qt::CTRL | Qt::Key_Z);
    // A return carries no costs, so this action and its button are not created and later code
    // tests for them.
    if (!isReturn())
        Action_Masraf = addCommand(this, "Action_Masraf", QStringLiteral("Masraf"), Qt::CTRL | Qt::Key_N);
    Action_Firma = addCommand(this, "Action_Firma", QStringLiteral("Firma Tanıtım"), Qt::CTRL | Qt::Key_F);
    Action_Mal = addCommand(this, "Action_Mal", QStringLiteral("Mal Tanıtım"), Qt::CTRL | Qt::Key_A);
    Action_FirmaFaturalari =
        addCommand(this, "Action_FirmaFaturalari",
                   inv ? QStringLiteral("Firma Faturlar Listesi") : QStringLiteral("Firma Faturalar Listesi"));
    Action_FirmaMutabakat = addCommand(this, "Action_FirmaMutabakat", QStringLiteral("Firma Mutabakat Listesi"));
    // Makes the keys work wherever the focus is in this window. The loop reaches just the actions
    // added so far, so a new command with a shortcut belongs above it.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);

    m_menu = new QMenu(this);
    // The return's menu leaves out the two supplier lists, though their actions exist in all three
    // shapes.
    if (isReturn()) {
        m_menu->addAction(Action_Firma);
        m_menu->addAction(Action_Mal);
    } else {
        for (QAction* a : {Action_Firma, Action_FirmaFaturalari, Action_FirmaMutabakat, Action_Mal})
            m_menu->addAction(a);
    }

    auto* bar = new QHBoxLayout;
    Button_Islemler = documents::makeCommandsButton(this);
    Button_Islemler->setMenu(m_menu);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    if (!isReturn())
        BitBtn_Masraf = new QPushButton(QStringLiteral("Masraf"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    if (BitBtn_Masraf)
        bar->addWidget(BitBtn_Masraf);
    bar->addWidget(BitBtn_Kaydet);
    bar->addWidget(BitBtn_Cik);
    documents::addEntryCommands(this, bar);

    connect(Action_Cik, &QAction::triggered, this, &PurchaseEntryForm::leave);
    connect(Action_Kaydet, &QAction::triggered, this, &PurchaseEntryForm::Action_KaydetExecute);
    connect(Action_Vazgec, &QAction::triggered, this, &PurchaseEntryForm::Action_VazgecExecute);
    if (Action_Masraf) {
        connect(Action_Masraf, &QAction::triggered, this, &PurchaseEntryForm::Action_MasrafExecute);
        connect(BitBtn_Masraf, &QPushButton::clicked, Action_Masraf, &QAction::trigger);
    }
    // The buttons trigger the actions, so a click and the key take the same path.
    connect(BitBtn_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);
    connect(Action_Firma, &QAction::triggered, this, [] {
        shell::open(OpenerId::Action_FirmaNIOEOD);
    });
    connect(Action_Mal, &QAction::triggered, this, [] {
        shell::open(OpenerId::Action_MalNIOEOD);
    });
    connect(Action_FirmaFaturalari, &QAction::triggered, this, [this] { openSupplierList(false); });
    connect(Action_FirmaMutabakat, &QAction::triggered, this, [this] { openSupplierList(true); });
}

// --- showing and leaving ------------------------------------------------------------

void PurchaseEntryForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The suppliers are read at showing time and not in the constructor. Qt may also send a show
    // event when the window comes back from being minimised; reading again is harmless because the
    // chosen supplier is looked up anew by its number.
    readSuppliers();
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::ZELPData->ProgramOptions.FOCUSEDCOLOR));
    if (m_track == Track::Invoiced)
        RxDBLookupCombo1->setFocus();
}

void PurchaseEntryForm::readSuppliers()
{
    // Every supplier that has a supplier account, by name; the choice stays.
    documents::EntryFrame::guarded([this] {
        // The read goes into a local first: if it throws, the old list and the box are still
        // intact and m_filling has not been set. The box is then filled in list order, since
        // supplierChosen uses the box index as an index into m_suppliers.
        std::vector<PurchaseSupplier> list = readPurchaseSuppliers(reader());
        m_filling = true;
        m_suppliers = std::move(list);
        RxDBLookupCombo1->clear();
        int current = -1;
        for (size_t i = 0; i < m_suppliers.size(); ++i) {
            RxDBLookupCombo1->addItem(m_suppliers[i].adi);
            if (m_firma > 0 && m_suppliers[i].firma == m_firma)
                current = int(i);
        }
        RxDBLookupCombo1->setCurrentIndex(current);
        m_filling = false;
    });
}

// Tells whether closing should ask. A chosen supplier is enough by itself; otherwise the totals
// decide, by KDV for the invoiced track and by the goods total for the others. The answer is
// pushed to the frame from supplierChosen and ShowTotals, so code that changes m_firma or m_totals
// has to end in one of them.
bool PurchaseEntryForm::askToLeave() const
{
    if (m_track == Track::Invoiced)
        return m_firma > 0 || m_totals.malKdv > 0 || m_totals.masrafKdv > 0;
    return m_firma > 0 || m_totals.TOPLAM > 0;
}

void PurchaseEntryForm::leave()
{
    // close() returns false when the question was answered with staying. After a successful close
    // the window is on its way to deletion, so nothing follows for that case.
    if (!close()) {   // the entry stays
        readSuppliers();
        RxDBLookupCombo1->setFocus();
    }
}

// --- supplier ---------------------------------------------------------------------

void PurchaseEntryForm::supplierChosen(int index)
{
    const PurchaseSupplier s = m_suppliers.at(size_t(index));
    // Both numbers are set before the calls below, because askToLeave and showSupplierPanel read
    // m_firma. The account number m_cari is kept for the account list and the header.
    m_firma = s.firma;
    m_cari = s.cari;
    m_changed = true;
    m_frame->setChanged(askToLeave());
    showSupplierPanel();
    DE_FaturaTarihi->setFocus();
}

void PurchaseEntryForm::showSupplierPanel()
{
    // Supplier numbers start at 1; 0 stands for no supplier chosen.
    if (m_firma < 1) {
        blankSupplierPanel();
        return;
    }
    documents::EntryFrame::guarded([this] {
        if (const std::optional<SupplierCard> f = readSupplierCard(reader(), m_firma)) {
            shell::ShowAciklamaHatirlat(f->code, [note = f->aciklama] { return note; });
            ST_Adres->setText(f->adres);
            ST_Ilce->setText(f->ilce);
            ST_Sehir->setText(f->sehir);
            if (ST_Telefon) {
                ST_Telefon->setText(f->telefon);
                ST_Fax->setText(f->fax);
                ST_Cep->setText(f->cep);
            }
        }
        const std::optional<SupplierAccount> a = readSupplierAccount(reader(), m_firma);
        if (!a)
            return;
        ST_Borc->setText(money(a->C_BORC));
        ST_Alacak->setText(money(a->C_ALACAK));
        // An account marked "A" shows its balance in red with "(A) " in front; otherwise the
        // balance is blue and has no mark.
        const bool alacak = a->C_B_A == QLatin1String("A");
        ST_Bakiye->setText((alacak ? QStringLiteral("(A) ") : QString()) + money(a->C_BAKIYE));
        paintText(ST_Bakiye, alacak ? QColor(Qt::red) : QColor(Qt::blue));
    });
}

void PurchaseEntryForm::blankSupplierPanel()
{
    // The last three labels are null outside the invoiced track.
    for (QLabel* l : {ST_Adres, ST_Ilce, ST_Sehir, ST_Telefon, ST_Fax, ST_Cep})
        if (l)
            l->clear();
    for (QLabel* l : {ST_Borc, ST_Alacak, ST_Bakiye})
        l->setText(QStringLiteral("0"));
    paintText(ST_Bakiye, Qt::blue);
}

void PurchaseEntryForm::openSupplierList(bool mutabakat)
{
    if (m_firma < 1)
        return;
    // The two lists are keyed differently: the account list takes the account number, the invoice
    // list the supplier's number.
    if (mutabakat) {
        shell::open(OpenerId::ShowFirmaMutabakat, {m_cari});
    } else {
        shell::open(OpenerId::ShowFirmaAlisFaturalari, {m_firma});
    }
    // The panel is read again after the list was opened, so that its account figures follow what
    // is now stored.
    showSupplierPanel();
}

bool PurchaseEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Close) {
        // Closes the cell editor, then lets the event go on by returning false, so that the frame
        // can still put its question.
        SG_AlisKalem->closeEditor();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier, which is masked out so that both
        // Enter keys count. Enter together with Shift, Ctrl or Alt does not.
        const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // An empty invoice number holds the focus here with a beep. With a number present the key
        // is not consumed and moves on in the order given to FormKeys.
        if (enter && watched == Edit_FaturaNo && Edit_FaturaNo->text().isEmpty()) {
            SG_AlisKalem->beep();
            return true;
        }
        if (enter && watched == Edit_Aciklama) {
            SG_AlisKalem->setFocus();
            // The grid starts at the first barcode only when it has no current line; otherwise the
            // user returns to the cell left earlier.
            if (SG_AlisKalem->currentLine() < 1)
                SG_AlisKalem->moveTo(1, m_cols.barkod);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (ST_Masraf && watched == ST_Masraf) {
            Action_MasrafExecute();
            return true;
        }
        if (watched == ST_Borc || watched == ST_Alacak || watched == ST_Bakiye) {
            openSupplierList(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- lines ------------------------------------------------------------------------

void PurchaseEntryForm::SetLineValues(int n, const LineValues& values)
{
    // Callers fill in just the fields that were entered. Going through here rather than to m_lines
    // directly is what keeps the grid, the totals and the changed mark in step.
    m_lines.SetLineValues(n, values, QDate::currentDate());
    m_changed = true;
    RecalcTotals();
}

void PurchaseEntryForm::ClearMalGridValues(int n)
{
    // RecalcTotals redraws afterwards, and drawLine wipes the cells of a line it finds empty.
    m_lines.clear(n, QDate::currentDate());
    RecalcTotals();
}

void PurchaseEntryForm::drawLine(int n)
{
    const PurchaseLine& l = m_lines.line(n);
    auto* g = SG_AlisKalem;
    if (l.empty()) {
        g->clearLine(n);
        return;
    }
    const bool inv = m_track == Track::Invoiced;
    g->setCellText(n, m_cols.barkod, inv ? Format(QStringLiteral("%15s"), {l.barkod}) : l.barkod);
    g->setCellText(n, m_cols.kodu, l.kodu);
    g->setCellText(n, m_cols.adi, Format(QStringLiteral("%-24s"), {l.adi}));
    g->setCellText(n, m_cols.adet, Format(QStringLiteral("%7s"), {platform::text::quantity(l.adet)}));
    // The masks are the same as those of the price column in gridColumns, three to five decimals
    // for invoiced and two to five otherwise; change both places together.
    g->setCellText(n, m_cols.fiyat,
                   padded(inv ? QStringLiteral(",0.000##") : QStringLiteral(",0.00###"), QStringLiteral("%20s"), l.fiyat));
    g->setCellText(n, m_cols.tutar, padded(QStringLiteral(",0.00"), QStringLiteral("%20s"), l.tutar));
    // The return has no split column, and its position is then not above 0.
    if (m_cols.depo > 0)
        g->setCellText(n, m_cols.depo, l.splitMark());
    // The columns below exist in the invoiced layout alone; for the others their positions in
    // m_cols were never set.
    if (!inv)
        return;
    g->setCellText(n, m_cols.kdv, padded(QStringLiteral(",0.##"), QStringLiteral("%5s"), l.kdv));
    g->setCellText(n, m_cols.isk1, padded(QStringLiteral(",0.##"), QStringLiteral("%5s"), l.isk1));
    g->setCellText(n, m_cols.isk2, padded(QStringLiteral(",0.##"), QStringLiteral("%5s"), l.isk2));
    g->setCellText(n, m_cols.isk3, padded(QStringLiteral(",0.##"), QStringLiteral("%5s"), l.isk3));
    g->setCellText(n, m_cols.sarz, Format(QStringLiteral("%-16s"), {l.sarzNo}));
    g->setCellText(n, m_cols.imal, dateCell(l.imal));
    g->setCellText(n, m_cols.sonKul, dateCell(l.sonKul));
}

// Draws all lines, not just the one that changed, so callers need not say which it was. It then
// computes the totals from the lines and the costs together.
void PurchaseEntryForm::RecalcTotals()
{
    for (int n = 1; n <= m_lines.count(); ++n)
        drawLine(n);
    m_totals = recalcTotals(m_lines, m_costs);
    ShowTotals();
}

void PurchaseEntryForm::ShowTotals()
{
    const PurchaseTotals& t = m_totals;
    // Done before the early returns below, so the frame learns the new state in all three shapes.
    m_frame->setChanged(askToLeave());
    // The return has to leave here, because the cost label written next does not exist for it.
    if (isReturn()) {
        ST_GenelToplam->setText(money(t.TOPLAM));
        return;
    }
    ST_Masraf->setText(money(t.MASRAF));
    // Orders show neither discount nor KDV: goods of 1000 with costs of 50 give a grand total of
    // 1050.
    if (m_track == Track::Order) {
        ST_AraToplam->setText(money(t.TOPLAM));
        ST_GenelToplam->setText(money(t.TOPLAM + t.MASRAF));
        return;
    }
    const QString three = QStringLiteral("%0.3n");
    ST_Iskonto1->setText(Format(three, {t.isk1}));
    ST_Iskonto2->setText(Format(three, {t.isk2}));
    ST_Iskonto3->setText(Format(three, {t.isk3}));
    ST_IskontoTop->setText(Format(three, {t.ISKONTO}));
    ST_MalKDV->setText(money(t.malKdv));
    st_MasrafKDV->setText(money(t.masrafKdv));
    ST_KDVTOP->setText(money(t.kdv));
    ST_Kdv->setText(money(t.kdv));
    ST_Toplam->setText(money(t.TOPLAM));
    ST_Iskonto->setText(money(t.ISKONTO));
    // The subtotal leaves the KDV out and the grand total adds it. With goods of 1000, discounts
    // of 100, costs of 50 and KDV of 180, the subtotal is 950 and the grand total 1130.
    ST_AraToplam->setText(money(t.TOPLAM - t.ISKONTO + t.MASRAF));
    ST_GenelToplam->setText(money(t.TOPLAM - t.ISKONTO + t.kdv + t.MASRAF));
}

void PurchaseEntryForm::nextLine(int line)
{
    // On the last line the cursor stays, as the number of lines is fixed by m_lines.
    if (line < m_lines.count())
        SG_AlisKalem->moveTo(line + 1, m_cols.barkod);
}

void PurchaseEntryForm::gridEnter(int line, int col)
{
    auto* g = SG_AlisKalem;
    // The split column, or the return's last column, leads to the next line.
    if (col == m_cols.depo || (isReturn() && col == m_cols.tutar)) {
        nextLine(line);
        return;
    }
    // Enter does not step over an empty cell. The amount is computed and leads nowhere, except in
    // a return, which was handled above.
    if (g->cellText(line, col).trimmed().isEmpty() || col == m_cols.tutar) {
        g->beep();
        return;
    }
    const Columns& c = m_cols;
    // Once a line has goods, the barcode, code and name need no further stops, so Enter on them
    // jumps to the quantity, or to the price in a return. From the price the invoiced track goes
    // through the discounts, batch and dates to the split column; the order track goes there
    // directly.
    int to = 0;
    if (isReturn())
        to = col < c.fiyat ? c.fiyat : c.tutar;
    else if (col <= c.adi || col == c.kdv)
        to = c.adet;
    else if (col == c.adet)
        to = c.fiyat;
    else if (col == c.fiyat)
        to = m_track == Track::Invoiced ? c.isk1 : c.depo;
    else if (col == c.isk1)
        to = c.isk2;
    else if (col == c.isk2)
        to = c.isk3;
    else if (col == c.isk3)
        to = c.sarz;
    else if (col == c.sarz)
        to = c.imal;
    else if (col == c.imal)
        to = c.sonKul;
    else if (col == c.sonKul)
        to = c.depo;
    if (to > 0)
        g->moveTo(line, to);
}

bool PurchaseEntryForm::editorEnter(int line, int col, const QString& text)
{
    // One finished cell becomes one LineValues, is stored, and the cursor moves to the next column
    // worth filling. Returning false refuses the text: unknown goods, a discount out of range or
    // an invalid date.
    auto* g = SG_AlisKalem;
    const Columns& c = m_cols;
    const bool inv = m_track == Track::Invoiced;
    if (col == c.barkod || col == c.kodu || col == c.adi) {
        // The column decides how the goods are looked up; the message for a failed search differs
        // by column and by kind of purchase.
        const documents::GoodsKey key = col == c.barkod ? documents::GoodsKey::Barcode
                                  : col == c.kodu   ? documents::GoodsKey::Code
                                                    : documents::GoodsKey::Name;
        const QString notFound = col == c.kodu ? QStringLiteral("Bu kodda kayıtlı mal bilgisine rastlanmadı.!")
                               : inv           ? QStringLiteral("Bu barkodda kayıtlı mal bilgisine rastlanmadı.!")
                               : isReturn()    ? QStringLiteral("Bu Barkodda kayıtlı Mal Bilgisine Rastlanmadı.!")
                                               : QStringLiteral("Bu Barkodda kayıtlı mal bilgisine rastlanmadı.!");
        const std::optional<documents::GoodsItem> goods =
            documents::typedGoods(g, key, text, m_goodsNames, notFound, &documents::EntryFrame::guarded);
        if (!goods)
            return false;
        LineValues v;
        v.goods = *goods;
        // Putting goods on the line goes first, because canEdit opens the quantity cell for lines
        // with goods only.
        SetLineValues(line, v);
        g->moveTo(line, c.adet);
        return true;
    }
    const double number = documents::parseTypedNumber(text);
    LineValues v;
    int to = 0;
    if (col == c.adet) {
        v.adet = number;
        to = c.fiyat;
    } else if (col == c.fiyat) {
        v.fiyat = number;
        // The price is the last thing typed in a return, so the cursor goes straight to the next
        // line's barcode. On the last line it rests on the amount instead.
        if (isReturn()) {
            SetLineValues(line, v);
            if (line < m_lines.count())
                nextLine(line);
            else
                g->moveTo(line, c.tutar);
            return true;
        }
        to = inv ? c.isk1 : c.depo;
    } else if (col == c.isk1 || col == c.isk2 || col == c.isk3) {
        // The first discount may reach 100, the second and third 99 at most; negative values are
        // refused in all three.
        if (number < 0 || number > (col == c.isk1 ? 100 : 99)) {
            g->beep();
            return false;
        }
        // The -1 keeps an entered zero apart from a discount field that was not filled in at all.
        const double d = number == 0 ? -1 : number;   // a typed 0 clears the discount
        (col == c.isk1 ? v.isk1 : col == c.isk2 ? v.isk2 : v.isk3) = d;
        // After a first discount of 100 the cursor skips to the batch number, because canEdit
        // locks the other two.
        to = col == c.isk1 ? (number == 100 ? c.sarz : c.isk2) : col == c.isk2 ? c.isk3 : c.sarz;
    } else if (col == c.sarz) {
        v.sarzNo = text.trimmed().left(16);
        to = c.imal;
    } else if (col == c.imal || col == c.sonKul) {
        const QDate d = platform::ui::parseEditorDate(text);
        if (!d.isValid()) {
            g->beep();
            return false;
        }
        if (col == c.imal) {
            // A production date also sets the expiry date derived from it, replacing an earlier
            // one. The cursor stops on the expiry next, where the proposed date can be typed over.
            v.imal = d;
            v.sonKul = expiryFrom(d);
        } else {
            v.sonKul = d;
        }
        to = col == c.imal ? c.sonKul : c.depo;
    } else {
        // The remaining columns have no editor, so there is nothing to store.
        return true;
    }
    SetLineValues(line, v);
    g->moveTo(line, to);
    return true;
}

void PurchaseEntryForm::OpenWarehouseSplit()
{
    const int line = SG_AlisKalem->currentLine();
    if (line < 1)
        return;
    // The dialog holds this reference and writes the shares into the line on Tamam, so the lines
    // must not be replaced while it is open.
    PurchaseLine& l = m_lines.line(line);
    if (m_track == Track::Invoiced) {
        TForm_AlisFatura_Depo dialog(l, this);
        dialog.exec();
    } else {
        TForm_AlisGFatura_Depo dialog(l, this);
        dialog.exec();
    }
    // Just the mark is redrawn: a split changes neither the quantity nor the amount, so the totals
    // still hold.
    SG_AlisKalem->setCellText(line, m_cols.depo, l.empty() ? QString() : l.splitMark());
    SG_AlisKalem->setFocus();
}

// --- commands ---------------------------------------------------------------------

void PurchaseEntryForm::Action_MasrafExecute()
{
    SG_AlisKalem->closeEditor();
    if (m_track == Track::Invoiced) {
        TForm_AlisFaturasi_Masraf dialog(m_costs, 1, this);
        dialog.exec();
    } else {
        TForm_AlisGFaturasi_Masraf dialog(m_costs, 1, this);
        dialog.exec();
    }
    // Costs affect the totals but no cell of the grid, so the lines are not redrawn as
    // RecalcTotals would do.
    m_totals = recalcTotals(m_lines, m_costs);
    ShowTotals();
}

void PurchaseEntryForm::Action_VazgecExecute()
{
    SG_AlisKalem->closeEditor();
    // Asks when there are amounts on the lines or when something was edited; an untouched window
    // is emptied without a question.
    const bool something = m_track == Track::Invoiced ? m_totals.kdv > 0 : m_totals.TOPLAM > 0;
    if ((something || m_changed)
        && !platform::ui::confirmDiscard(kVazgec))
        return;
    // Lines, costs and supplier are all reset before RecalcTotals, because it passes askToLeave to
    // the frame and a leftover supplier would keep the closing question alive. The invoice date is
    // left as it is.
    m_lines.clearAll(QDate::currentDate());
    m_filling = true;
    RxDBLookupCombo1->setCurrentIndex(-1);
    m_filling = false;
    m_costs = CostSlots{};
    m_firma = 0;
    m_cari = 0;
    blankSupplierPanel();
    Edit_FaturaNo->clear();
    // The invoiced window keeps its note for the next entry.
    if (m_track == Track::Order)   // the return among them
        Edit_Aciklama->clear();
    RecalcTotals();
    m_changed = false;
    RxDBLookupCombo1->setFocus();
}

PurchaseHeader PurchaseEntryForm::header() const
{
    // Built afresh from the widgets on each call, once for the checks and once for the write, so
    // there is no second copy to keep current.
    PurchaseHeader h;
    h.firma = m_firma;
    h.firmaCari = m_cari;
    h.faturaTarihi = DE_FaturaTarihi->date();
    h.faturaNo = Edit_FaturaNo->text();
    h.aciklama = Edit_Aciklama->text();
    h.costs = m_costs;
    return h;
}

void PurchaseEntryForm::Action_KaydetExecute()
{
    m_frame->save({
        .ready =
            [this] {
                // Ends any cell editing and renews the totals first, so that the checks work on
                // settled lines and matching sums.
                SG_AlisKalem->closeEditor();
                m_totals = recalcTotals(m_lines, m_costs);
                return true;
            },
        .checks = [this] { return checkInvoice(m_track, header(), m_lines, m_totals, QDateTime::currentDateTime()); },
        .write =
            [this] {
                BitBtn_Kaydet->setFocus();
                const auto& settings = data::ZELPData->AppSettings;
                // The user and the settings are taken at the moment of writing, not when the
                // window was opened.
                const PurchaseContext context{data::CurrentUser, settings.Sube, settings.DepoRECORDNO};
                // The return shares the checks above with the purchases but has a writer of its
                // own.
                if (isReturn())
                    return writeOrderReturn(data::ZELPData->IBDatabase_ZELP, header(), m_lines, context);
                return writePurchase(data::ZELPData->IBDatabase_ZELP, m_track, header(), m_lines, context);
            },
        .written =
            [this](const data::Outcome&) {
                m_changed = false;
                platform::ui::messageDlg(kKayitTamam, MsgKind::Information, unsigned(MsgButton::Ok));
                // The supplier and the totals are still filled in after a save, so an ordinary
                // close would ask whether to leave.
                m_frame->closeWithoutAsking();
            },
    });
}

// --- factories --------------------------------------------------------------------

QWidget* makeAlisFaturasi(const QVariantList&) { return new TForm_AlisFaturasi; }
// The arguments are not used. The window is created without a parent and deletes itself on
// closing, which is why a bare new is enough here.
QWidget* makeAlisGFaturasi(const QVariantList&) { return new TForm_AlisGFaturasi; }
QWidget* makeAlisIade(const QVariantList&) { return new TForm_AlisIade; }

}  // namespace purchases
