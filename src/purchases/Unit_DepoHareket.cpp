/*
 * Builds and runs the warehouse transfer window. The constructor lays out the widgets, buildGrid
 * ties the goods grid to its callbacks, and the first show fills the warehouse lists. m_lines is
 * the model behind the grid: editorEnter and the clear callback change it, and RecalcTransferGrid
 * then redraws cells and total from it, so code that changes m_lines has to call that afterwards.
 * Entering a line shows its stock in both warehouses. Saving passes the head fields and m_lines
 * through the entry frame to CheckTransfer and WriteTransfer, then prints the slip and closes the
 * window.
 */
#include "purchases/Unit_DepoHareket.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "documents/GoodsReads.h"
#include "documents/Inputs.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/LineEntry.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/LineGrid.h"
#include "platform/ui/Messages.h"
#include "purchases/Unit_DepoHareketQR.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace purchases {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// The window deletes itself on close and QPointer then turns null, so test it before use.
// makeDepoHareket overwrites it, so it points at the window made last.
QPointer<TForm_DepoHareket> Form_DepoHareket;

namespace depo_hareket {

const QColor kStockBack = platform::ui::fromWindowsColor(13027792);
// The blank and 1 to 9, without 0; the goods number and quantity columns share this set.
const QString kNumberKeys = QStringLiteral(" 123456789");
const QString kFailed = QStringLiteral("Bilinmiyen bir hata oldu. \n\rKayıtı Kontrol Ediniz.");

QComboBox* warehouseList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(220);
    return c;
}

// Record number of the picked warehouse, or 0 when none is picked. It relies on reopenWarehouses
// storing that number as the item's data; header() and the stock reads pass the 0 on as it is.
int chosen(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void paintStock(QLabel* label, const QColor& background)
{
    QPalette p = label->palette();
    // Without this the label would not paint its Window colour and the red warning would stay
    // unseen.
    label->setAutoFillBackground(true);
    p.setColor(QPalette::Window, background);
    label->setPalette(p);
}

}  // namespace depo_hareket

TForm_DepoHareket::TForm_DepoHareket(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_DepoHareket"));
    setWindowTitle(QStringLiteral("Depo Hareket İşlemleri"));
    m_frame = new documents::EntryFrame(this);
    // A save that fails is told in the window's words, the engine's beneath;
    // a refusal in the engine's own.
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);
    m_frame->setFailureMessage({.text = depo_hareket::kFailed,
                                .kind = MsgKind::Error,
                                .buttons = unsigned(MsgButton::Ok),
                                .helpContext = 0,
                                .caption = {},
                                .detail = {}});

    auto* top = documents::makeEntryLayout(this);
    RxDBLookupComboGirisDepo = depo_hareket::warehouseList(this, "RxDBLookupComboGirisDepo");
    RxDBLookupComboCikisDepo = depo_hareket::warehouseList(this, "RxDBLookupComboCikisDepo");
    DE_IslemTarihi = documents::entryDateEdit(this, false);
    DE_IslemTarihi->setObjectName(QStringLiteral("DE_IslemTarihi"));
    DE_IslemTarihi->setDate(QDate::currentDate());
    Edit_Fisno = new QLineEdit(this);
    Edit_Fisno->setObjectName(QStringLiteral("Edit_Fisno"));
    // Nine digits at most keep header()'s toInt in range: 999999999 is below the int limit of
    // 2147483647.
    Edit_Fisno->setMaxLength(9);
    Edit_Aciklama = new QLineEdit(this);
    Edit_Aciklama->setObjectName(QStringLiteral("Edit_Aciklama"));
    Edit_Aciklama->setMaxLength(128);
    auto* head = new QGridLayout;
    const auto label = [this](const QString& text) { return new QLabel(text, this); };
    head->addWidget(label(QStringLiteral("Mal Girişi Yapılan Depo Adı :")), 0, 0);
    head->addWidget(RxDBLookupComboGirisDepo, 0, 1);
    head->addWidget(label(QStringLiteral("İşlem Tarihi :")), 0, 2);
    head->addWidget(DE_IslemTarihi, 0, 3);
    head->addWidget(label(QStringLiteral("Mal Çıkışı Yapılan Depo Adı :")), 1, 0);
    head->addWidget(RxDBLookupComboCikisDepo, 1, 1);
    head->addWidget(label(QStringLiteral("Evrak No :")), 1, 2);
    head->addWidget(Edit_Fisno, 1, 3);
    head->addWidget(label(QStringLiteral("Açıklama :")), 2, 0);
    head->addWidget(Edit_Aciklama, 2, 1, 1, 3);
    top->addLayout(head);

    // Called between the head and the bottom row because buildGrid adds the grid to the window's
    // layout itself; the order of the calls is the order on screen.
    buildGrid();

    ST_Toplam = documents::makeFigureLabel(this, "ST_Toplam", 90);
    ST_GDepoStok = documents::makeFigureLabel(this, "ST_GDepoStok", 90);
    ST_CDepoStok = documents::makeFigureLabel(this, "ST_CDepoStok", 90);
    // A QLabel has no double-click signal, so eventFilter catches the event for both stock
    // figures.
    for (QLabel* l : {ST_GDepoStok, ST_CDepoStok})
        l->installEventFilter(this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Kaydet->setObjectName(QStringLiteral("BitBtn_Kaydet"));
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    auto* cik = new QPushButton(QStringLiteral("Çik"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Stok Durumu"), this));
    bottom->addWidget(new QLabel(QStringLiteral("Giren Depo"), this));
    bottom->addWidget(ST_GDepoStok);
    bottom->addWidget(new QLabel(QStringLiteral("Çıkan Depo"), this));
    bottom->addWidget(ST_CDepoStok);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Toplam Adet :"), this));
    bottom->addWidget(ST_Toplam);
    bottom->addWidget(BitBtn_Kaydet);
    bottom->addWidget(vazgec);
    bottom->addWidget(cik);
    top->addLayout(bottom);

    const auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    Action_Kaydet = action("Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    Action_Vazgec = action("Action_Vazgec", QStringLiteral("Vazgeç"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action_Cik = action("Action_Cik", QStringLiteral("Çik"), Qt::Key_Escape);
    connect(Action_Kaydet, &QAction::triggered, this, &TForm_DepoHareket::SaveTransfer);
    connect(Action_Vazgec, &QAction::triggered, this, &TForm_DepoHareket::Action_VazgecExecute);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    // The buttons trigger the actions instead of calling the methods, so a click and its shortcut
    // take the same path.
    connect(BitBtn_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(vazgec, &QPushButton::clicked, Action_Vazgec, &QAction::trigger);
    connect(cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);

    m_keys = new platform::ui::FormKeys(this);
    // The Enter order ends at the note; from there eventFilter carries the focus into the grid.
    m_keys->setEnterOrder({RxDBLookupComboGirisDepo, RxDBLookupComboCikisDepo, DE_IslemTarihi, Edit_Fisno,
                           Edit_Aciklama});
    m_keys->setDigitsOnly(Edit_Fisno);
    // After FormKeys: the note's Enter goes to the first line.
    Edit_Aciklama->installEventFilter(this);

    m_frame->addInputs({{kInputGirenDepo, RxDBLookupComboGirisDepo},
                        {kInputCikanDepo, RxDBLookupComboCikisDepo},
                        {documents::kInputSlipDate, DE_IslemTarihi}});
    // The grid needs its own callback, since a failed check names a line and column inside it, not
    // just a widget.
    m_frame->addInput(documents::kInputGrid, SG_DepoIslem, [this](const data::Check& c) {
        SG_DepoIslem->setFocus();
        SG_DepoIslem->moveTo(std::clamp(c.line, 1, kTransferLines), std::max(c.column, 1));
    });
    RecalcTransferGrid();
    resize(720, 640);
}

TForm_DepoHareket::~TForm_DepoHareket() = default;

void TForm_DepoHareket::buildGrid()
{
    using platform::ui::CellEditor;
    // The order must match enum Col: the narrow untitled column is 0, so ColNo is 1 and ColAdet is
    // 4.
    std::vector<platform::ui::LineGridColumn> columns = {
        {.title = " ", .width = 20},
        {.title = " Mal NO ", .width = 50, .editor = CellEditor::Text, .maxLength = 8,
         .openKeys = depo_hareket::kNumberKeys},
        {.title = " Mal KODU ", .width = 60, .editor = CellEditor::Text, .maxLength = 8},
        {.title = " Mal ADI ", .width = 200, .editor = CellEditor::Lookup, .maxLength = 24},
        {.title = " Adet ", .width = 70, .editor = CellEditor::Number, .maxLength = 9,
         .openKeys = depo_hareket::kNumberKeys, .format = platform::text::kQuantityMask},
    };
    SG_DepoIslem = new platform::ui::LineGrid(kTransferLines, std::move(columns), this);
    SG_DepoIslem->setObjectName(QStringLiteral("SG_DepoIslem"));
    auto* g = SG_DepoIslem;
    // A blank opens the quantity as it stands, not as the cell rounds it.
    g->editorSeed = [this](int line, int col) -> QString {
        // Enter writes the editor's text back through editorEnter, so a seed taken from the masked
        // cell could change the stored quantity without any edit.
        const TransferLine& l = m_lines[size_t(line)];
        if (col == ColAdet && l.hasGoods())
            return documents::floatText(l.adet);
        return SG_DepoIslem->cellText(line, col).trimmed();
    };
    // keyColumns ends at ColAdi, so number, code and name are the columns that identify the goods,
    // and the quantity lies beyond them.
    documents::wireLineGrid(
        g, {.keyColumns = ColAdi,
            .filled = [this](int line) { return m_lines[size_t(line)].hasGoods(); },
            .lookup = documents::goodsNameLookup(m_goodsNames),
            .editorEnter = [this](int line, int col, const QString& text) { return editorEnter(line, col, text); },
            .gridEnter = [this](int line, int col) { gridEnter(line, col); },
            .clear =
                [this](int line, int) {
                    // Clears the whole line, whichever column the cursor is in. m_changed needs no
                    // touch here: a line gets its content through setGoods or editorEnter, and
                    // both have set it already.
                    m_lines[size_t(line)] = TransferLine{};
                    RecalcTransferGrid();
                },
            .entered = [this](int line, int) { showStock(line); }});
    documents::entryLayout(this)->addWidget(g, 1);
}

void TForm_DepoHareket::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown again after being hidden; the flag keeps that from rereading the lists
    // and moving the focus.
    if (m_shown)
        return;
    m_shown = true;
    reopenWarehouses();
    RxDBLookupComboGirisDepo->setFocus();
}

// Rereads the warehouses while keeping both choices. It runs at the first show and again when a
// save is refused by the checks.
void TForm_DepoHareket::reopenWarehouses()
{
    documents::EntryFrame::guarded([this] { m_warehouses = readWarehouses(data::reader()); });
    for (QComboBox* c : {RxDBLookupComboGirisDepo, RxDBLookupComboCikisDepo}) {
        // Taken before clear(), which drops the choice together with the items.
        const int was = depo_hareket::chosen(c);
        c->clear();
        for (const Warehouse& w : m_warehouses)
            c->addItem(w.adi, w.recordNo);
        // Qt selects the first item added to an empty combo, so this line is needed even when
        // nothing was picked. findData gives -1 for a number no longer in the list, which leaves
        // the combo empty.
        c->setCurrentIndex(c->findData(was));
    }
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::ZELPData->ProgramOptions.FOCUSEDCOLOR));
}

bool TForm_DepoHareket::eventFilter(QObject* watched, QEvent* event)
{
    // Qt asks the filter installed last first, so the note's Enter arrives here before any filter
    // installed earlier; returning true ends the key here.
    if (watched == Edit_Aciklama && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            SG_DepoIslem->setFocus();
            SG_DepoIslem->moveTo(1, ColNo);
            return true;
        }
    }
    if ((watched == ST_GDepoStok || watched == ST_CDepoStok) && event->type() == QEvent::MouseButtonDblClick) {
        const TransferLine& line = m_lines[size_t(std::max(SG_DepoIslem->currentLine(), 1))];
        const int depo = depo_hareket::chosen(watched == ST_GDepoStok ? RxDBLookupComboGirisDepo
                                                                      : RxDBLookupComboCikisDepo);
        if (line.hasGoods())
            shell::open(shell::OpenerId::ShowDepoMalHareketListesi, {depo, line.malRecordNo});
        // The double click is used up even on a line without goods, where no list opens.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Common end of entry by number, code and name. The redraw may move the cursor to a line without
// quantity, so callers place the cursor after this call.
void TForm_DepoHareket::setGoods(int line, const documents::GoodsItem& goods)
{
    setTransferGoods(m_lines[size_t(line)], goods.RECORD_NO, goods.RECORD_ID, goods.RECORD_CODE, goods.ID, goods.ADI);
    m_changed = true;
    RecalcTransferGrid();
}

void TForm_DepoHareket::RecalcTransferGrid()
{
    auto* g = SG_DepoIslem;
    int zeroLine = 0;
    for (int n = 1; n <= kTransferLines; ++n) {
        const TransferLine& line = m_lines[size_t(n)];
        const std::array<QString, 4> cells = transferLineCells(line);
        // The four cells start at ColNo: cells[0] goes to column 1 and cells[3] to ColAdet, while
        // column 0 is left alone.
        for (int c = 0; c < 4; ++c)
            g->setCellText(n, c + 1, cells[size_t(c)]);
        if (line.hasGoods() && line.adet == 0 && zeroLine == 0)
            zeroLine = n;
    }
    ST_Toplam->setText(platform::text::quantity(transferTotal(m_lines)));
    // No move when the cursor is already on that line.
    if (zeroLine > 0 && g->currentLine() != zeroLine)
        g->moveTo(zeroLine, g->currentCol());
}

// Stock of line n's goods in the receiving and the giving warehouse. A line without goods clears
// both figures and takes back the normal background, so no red stays behind from the line before.
void TForm_DepoHareket::showStock(int n)
{
    const TransferLine& line = m_lines[size_t(std::clamp(n, 1, kTransferLines))];
    if (!line.hasGoods()) {
        for (QLabel* l : {ST_GDepoStok, ST_CDepoStok}) {
            l->clear();
            depo_hareket::paintStock(l, depo_hareket::kStockBack);
        }
        return;
    }
    documents::EntryFrame::guarded([&] {
        for (auto [label, combo] : {std::pair{ST_GDepoStok, RxDBLookupComboGirisDepo},
                                    std::pair{ST_CDepoStok, RxDBLookupComboCikisDepo}}) {
            const double stock = transferPanelStock(data::reader(), depo_hareket::chosen(combo), line.malRecordNo);
            label->setText(platform::text::quantity(stock));
            // A stock of 0 already counts as a warning: 0.5 keeps the normal background, 0 and -2
            // turn red and beep. Each warehouse is judged by itself.
            depo_hareket::paintStock(label, stock > 0 ? depo_hareket::kStockBack : QColor(Qt::red));
            if (stock <= 0)
                QApplication::beep();
        }
    });
}

// Enter on the grid itself, as against editorEnter. An empty cell beeps and holds the cursor; a
// filled goods cell leads to the quantity, and a filled quantity to the next line's number. On the
// last line's quantity the cursor stays.
void TForm_DepoHareket::gridEnter(int line, int col)
{
    auto* g = SG_DepoIslem;
    if (g->cellText(line, col).trimmed().isEmpty()) {
        g->beep();
        return;
    }
    if (col < ColAdet)
        g->moveTo(line, ColAdet);
    else if (line < kTransferLines)
        g->moveTo(line + 1, ColNo);
}

// Takes the text typed in a cell. Returning false means it was not accepted and m_lines is as
// before; true means the line was updated and the cursor handled. A column that is none of the
// three goods columns is treated as the quantity.
bool TForm_DepoHareket::editorEnter(int line, int col, const QString& text)
{
    auto* g = SG_DepoIslem;
    if (col == ColNo) {
        bool ok = false;
        const int no = text.trimmed().toInt(&ok);
        // Empty text and letters fail the conversion; 0 and negative numbers are turned away here,
        // before any read.
        if (!ok || no <= 0) {
            g->beep();
            return false;
        }
        std::optional<documents::GoodsItem> goods;
        // A read that failed leaves here, so the message below is shown when the read worked but
        // found no goods with that number.
        if (!documents::EntryFrame::guarded([&] {
                goods = documents::findGoods(data::reader(), QStringLiteral("RECORD_ID"), QString::number(no));
            }))
            return false;
        if (!goods) {
            platform::ui::messageDlg(QStringLiteral("Bu numarada kayıtlı mal bilgisine rastlanmadı.!"), MsgKind::Error,
                                     MsgButton::Ok | MsgButton::Help, 1121);
            return false;
        }
        setGoods(line, *goods);
        // Has to follow setGoods, whose redraw may have jumped to an earlier line with quantity 0.
        g->moveTo(line, ColAdet);
        return true;
    }
    if (col == ColKodu || col == ColAdi) {
        const std::optional<documents::GoodsItem> goods =
            documents::typedGoods(g, col == ColKodu ? documents::GoodsKey::Code : documents::GoodsKey::Name, text, m_goodsNames,
                              QStringLiteral("Bu kodda kayıtlı mal bilgisine rastlanmadı.!"),
                              &documents::EntryFrame::guarded);
        if (!goods)
            return false;
        setGoods(line, *goods);
        g->moveTo(line, ColAdet);
        return true;
    }
    // The model takes the parsed number; the cell's text is made from it again in
    // RecalcTransferGrid.
    setTransferQuantity(m_lines[size_t(line)], documents::parseTypedNumber(text));
    m_changed = true;
    g->closeEditor();
    RecalcTransferGrid();
    if (line < kTransferLines)
        g->moveTo(line + 1, ColNo);
    else
        g->beep();
    return true;
}

// Reads the head fields afresh at each call. Nothing is cached, so the checks and the write each
// see what the widgets hold at that moment.
TransferHeader TForm_DepoHareket::header() const
{
    TransferHeader h;
    h.giren = depo_hareket::chosen(RxDBLookupComboGirisDepo);
    h.cikan = depo_hareket::chosen(RxDBLookupComboCikisDepo);
    h.tarih = documents::entryDateValue(DE_IslemTarihi);
    h.fisNo = Edit_Fisno->text().toInt();   // digits only; empty is 0
    h.aciklama = Edit_Aciklama->text();
    return h;
}

// Gives the entry frame the steps of a save as callbacks.
void TForm_DepoHareket::SaveTransfer()
{
    m_frame->save({
        .ready =
            [this] {
                // What gets checked and written is m_lines, not the cells, so no cell editor is
                // left open before that.
                SG_DepoIslem->closeEditor();
                return true;
            },
        .checks =
            [this] {
                data::Checks checks = CheckTransfer(header(), m_lines, QDate::currentDate());
                // A refused save renews the warehouse lists, so the user corrects the slip against
                // current ones. The checks were made before the reread and are returned unchanged.
                if (!checks.empty())
                    reopenWarehouses();
                return checks;
            },
        .write =
            [this] {
                return WriteTransfer(data::ZELPData->IBDatabase_ZELP, header(), m_lines, data::CurrentUser,
                                     QDate::currentDate());
            },
        .written =
            [this](const data::Outcome& written) {
                platform::ui::messageDlg(QStringLiteral("Depo Fişi ") + QString::number(written.key)
                                             + QStringLiteral(" Numara İle Kayıtı Gerçekleştirildi."),
                                         MsgKind::Information, unsigned(MsgButton::Ok));
                // The printer is a hook that may be unset; the slip is then saved without
                // printing.
                if (depoFisiPrinter())
                    documents::EntryFrame::printTold([&] { depoFisiPrinter()(written.key, this); });
                // Comes last because printing uses this window as parent, and closing it leads to
                // its deletion. The entry is saved by now, so there is nothing left to ask.
                m_frame->closeWithoutAsking();
            },
    });
}

void TForm_DepoHareket::Action_VazgecExecute()
{
    // Asks when goods or quantities were entered since the last reset; the short circuit skips the
    // question otherwise.
    if (m_changed
        && !platform::ui::confirmDiscard(
               QStringLiteral("Kayıt değişilikleri kaybedeceksiniz!\n\rVazgeçmek istediğinizden emin misiniz?")))
        return;
    m_lines = TransferLines{};
    m_changed = false;
    DE_IslemTarihi->setDate(QDate::currentDate());
    Edit_Aciklama->clear();
    Edit_Fisno->clear();
    for (QComboBox* c : {RxDBLookupComboGirisDepo, RxDBLookupComboCikisDepo})
        c->setCurrentIndex(-1);
    RecalcTransferGrid();
    SG_DepoIslem->moveTo(1, ColNo);
    RxDBLookupComboGirisDepo->setFocus();
}

QWidget* makeDepoHareket(const QVariantList&)
{
    // Made without a parent, so its lifetime rests on WA_DeleteOnClose.
    auto* w = new TForm_DepoHareket;
    Form_DepoHareket = w;
    return w;
}

}  // namespace purchases
