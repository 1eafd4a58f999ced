/*
 * Reprices the goods of one supplier in a grid, cell by cell or in bulk, and saves them together.
 * Choosing a supplier loads the working list m_list; the handlers change that list first and then
 * redraw the grid from it, so the grid is a view and m_list holds the truth. Prices go to the
 * database in Action_KaydetExecute() and not before. m_filling silences the handlers while code
 * sets the controls, and m_list.pricesChanged decides whether leaving the list needs a question.
 */
#include "records/Unit_HizliFiyatTanitimi.h"

#include "data/Rights.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/GridColumn.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"
#include "records/EditorMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace records {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

// The delegate takes both the display format and the number of decimals that can be typed from
// this one mask, so a change here changes both.
const QString kPriceMask = QStringLiteral(",.## YTL");
constexpr int kLoseChangesHelp = 1136;

// Prices show with the display mask and are typed as every number is, to
// the kuruş the mask shows.
class PriceDelegate : public platform::ui::NumberDelegate {
public:
    explicit PriceDelegate(QObject* parent)
        : NumberDelegate({.decimals = platform::text::maskDecimals(kPriceMask)}, parent)
    {
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Prices are held as doubles and get the mask; other values, such as the goods' name, are
        // shown the base class's way.
        if (value.typeId() == QMetaType::Double)
            return platform::text::formatDisplay(kPriceMask, value);
        return NumberDelegate::displayText(value, locale);
    }
};

}  // namespace

// Qt::Window makes this a window of its own even when a parent is given. Closing deletes it, so a
// pointer to it must not be used after an accepted close.
TForm_HizliFiyatTanitimi::TForm_HizliFiyatTanitimi(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_HizliFiyatTanitimi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("e-vorn   Hızlı Fiyat Tanıtımı"));

    RxDBLookupCombo_Firma = new QComboBox(this);
    RxDBLookupCombo_Firma->setObjectName(QStringLiteral("RxDBLookupCombo_Firma"));
    // The filter is what lets eventFilter() see the combo box gain the focus.
    RxDBLookupCombo_Firma->installEventFilter(this);

    auto* settings = new QGridLayout;
    // One column of controls for each of the four prices. The index k runs from 0 to 3 in the
    // arrays and handlers, while the object names count from 1: k = 2 is RxSpinEdit3, CB_3 and the
    // third price. The lambdas copy k, because the loop variable is gone by the time they run.
    for (int k = 0; k < 4; ++k) {
        auto* spin = new platform::ui::DecimalSpinBox(this);
        spin->setObjectName(QStringLiteral("RxSpinEdit%1").arg(k + 1));
        spin->setDecimals(1);
        // With one decimal, 12.5 can be entered; the lowest value, -60, takes a price down to 40
        // percent of its base at the most.
        spin->setRange(-60, 100);
        RxSpinEdit[size_t(k)] = spin;
        auto* box = new QCheckBox(QStringLiteral("SIFIR"), this);
        box->setObjectName(QStringLiteral("CB_%1").arg(k + 1));
        CB[size_t(k)] = box;
        settings->addWidget(new QLabel(QStringLiteral("Artırım % :"), this), 0, k);
        settings->addWidget(spin, 1, k);
        settings->addWidget(box, 2, k);
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, k] { percentChanged(k); });
        // clicked is sent for the user's clicks and not for setChecked(), unlike the spin box's
        // valueChanged, which code sets off as well.
        connect(box, &QCheckBox::clicked, this, [this, k] { zeroClicked(k); });
    }
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The position is the level number that levelChanged() passes on: 0 is manual, 1 to 4 are the
    // four prices. Reordering the texts would change what each one does.
    ComboBox1->addItems({QStringLiteral("Manuel"), QStringLiteral("1. Fiyat"), QStringLiteral("2. Fiyat"),
                         QStringLiteral("3. Fiyat"), QStringLiteral("4. Fiyat")});
    Rx_Se = new QSpinBox(this);
    Rx_Se->setObjectName(QStringLiteral("Rx_Se"));
    Rx_Se->setRange(-100, 1000);
    Label_Se = new QLabel(QStringLiteral("%"), this);
    settings->addWidget(new QLabel(QStringLiteral("Fiyat Seviyesi :"), this), 0, 4);
    settings->addWidget(ComboBox1, 1, 4);
    settings->addWidget(Rx_Se, 2, 4);
    settings->addWidget(Label_Se, 2, 5);

    RxDBGrid_Mal = new QTableWidget(0, ColumnCount, this);
    RxDBGrid_Mal->setObjectName(QStringLiteral("RxDBGrid_Mal"));
    RxDBGrid_Mal->setHorizontalHeaderLabels({QStringLiteral("NO"), QStringLiteral("Mal Adı"),
                                             QStringLiteral("Referans Fiyat"), QStringLiteral("1. Fiyat"),
                                             QStringLiteral("2. Fiyat"), QStringLiteral("3. Fiyat"),
                                             QStringLiteral("4. Fiyat")});
    platform::ui::fitColumnTitles(RxDBGrid_Mal);
    // The delegate serves the whole grid. Which cells can be edited is decided by the item flags
    // set in showRow().
    RxDBGrid_Mal->setItemDelegate(new PriceDelegate(RxDBGrid_Mal));
    RxDBGrid_Mal->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid_Mal->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    RxDBGrid_Mal->verticalHeader()->hide();
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));

    Bt_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    Bt_Vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    Bt_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    Bt_Cik = new QPushButton(QStringLiteral("Çık"), this);
    Bt_Kaydet->setObjectName(QStringLiteral("Bt_Kaydet"));
    Bt_Vazgec->setObjectName(QStringLiteral("Bt_Vazgec"));
    Bt_Yardim->setObjectName(QStringLiteral("Bt_Yardim"));
    Bt_Cik->setObjectName(QStringLiteral("Bt_Cik"));

    // Makes an action with a shortcut that works anywhere in the window. The buttons below trigger
    // the same actions, so key and click take one path; without addAction() the shortcut would not
    // be active.
    auto action = [this](const char* name, const QKeySequence& key, void (TForm_HizliFiyatTanitimi::*run)()) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    Action_Kaydet = action("Action_Kaydet", QKeySequence(Qt::Key_F2), &TForm_HizliFiyatTanitimi::Action_KaydetExecute);
    Action_Vazgec = action("Action_Vazgec", QKeySequence(Qt::CTRL | Qt::Key_Z),
                           &TForm_HizliFiyatTanitimi::Action_VazgecExecute);
    Action_Cik = action("Action_Cik", QKeySequence(Qt::Key_Escape), &TForm_HizliFiyatTanitimi::Action_CikExecute);
    connect(Bt_Kaydet, &QPushButton::clicked, Action_Kaydet, &QAction::trigger);
    connect(Bt_Vazgec, &QPushButton::clicked, Action_Vazgec, &QAction::trigger);
    connect(Bt_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);
    connect(Bt_Yardim, &QPushButton::clicked, this, [this] { platform::ui::requestHelp(platform::ui::helpContextOf(this)); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Firma :"), this));
    top->addWidget(RxDBLookupCombo_Firma, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StatusLine, 1);
    for (QPushButton* b : {Bt_Kaydet, Bt_Vazgec, Bt_Yardim, Bt_Cik})
        buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(settings);
    outer->addWidget(RxDBGrid_Mal, 1);
    outer->addLayout(buttons);

    connect(RxDBLookupCombo_Firma, &QComboBox::activated, this, &TForm_HizliFiyatTanitimi::RxDBLookupCombo_FirmaChange);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm_HizliFiyatTanitimi::levelChanged);
    connect(Rx_Se, &QSpinBox::valueChanged, this, &TForm_HizliFiyatTanitimi::levelPercentChanged);
    // cellChanged is also sent when code fills a cell, which is why showRow() and showRows() block
    // the grid's signals.
    connect(RxDBGrid_Mal, &QTableWidget::cellChanged, this, &TForm_HizliFiyatTanitimi::cellEdited);
    connect(RxDBGrid_Mal, &QTableWidget::currentCellChanged, this, &TForm_HizliFiyatTanitimi::showStatus);
}

// Puts the window back to its opening state: no supplier, no rows, all controls at rest. It runs
// at opening, after a successful save and after an undo, and reads the options and rights afresh
// each time.
void TForm_HizliFiyatTanitimi::FormShow()
{
    RxDBLookupCombo_Firma->setFocus();
    if (data::TZELPData* dm = data::ZELPData) {
        dm->LoadOptions();
        data::LoadUserRights(*dm);
    }
    // Setting the values below sends the same signals as typing does; without the flag they would
    // run the bulk changes on the list that is about to be dropped.
    m_filling = true;
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(false);
    for (int k = 0; k < 4; ++k) {
        CB[size_t(k)]->setChecked(false);
        RxSpinEdit[size_t(k)]->setValue(0);
    }
    Rx_Se->setValue(0);
    Rx_Se->setEnabled(false);
    Label_Se->setEnabled(false);
    m_filling = false;
    // The list is emptied before showRows(), which draws whatever m_list holds at that moment.
    m_list.reset();
    readSuppliers();
    RxDBLookupCombo_Firma->setCurrentIndex(-1);
    showRows();
}

void TForm_HizliFiyatTanitimi::readSuppliers()
{
    // The choice is remembered by record number, since positions may differ after the read. If
    // that supplier is gone, findData() answers -1 and the box shows no choice.
    const QVariant current = RxDBLookupCombo_Firma->currentData();
    const QSignalBlocker block(RxDBLookupCombo_Firma);
    RxDBLookupCombo_Firma->clear();
    for (const auto& [recordNo, name] : readPriceSuppliers(data::ZELPData->ReadTransaction()))
        RxDBLookupCombo_Firma->addItem(name, recordNo);
    RxDBLookupCombo_Firma->setCurrentIndex(current.isValid() ? RxDBLookupCombo_Firma->findData(current) : -1);
}

bool TForm_HizliFiyatTanitimi::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the supplier drop-down reads the suppliers again.
    if (watched == RxDBLookupCombo_Firma && event->type() == QEvent::FocusIn) {
        try {
            readSuppliers();
        } catch (const platform::db::DbError& e) {
            // The error is shown here because an exception must not pass through Qt's event
            // handling. The event then goes on as usual, so the box still gets the focus.
            platform::ui::showDbError(e);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm_HizliFiyatTanitimi::RxDBLookupCombo_FirmaChange(int index)
{
    if (m_list.pricesChanged && !confirmYesNo(kLoseChanges, kLoseChangesHelp))
        return;
    const int firm = RxDBLookupCombo_Firma->itemData(index).toInt();
    try {
        // The goods are read before load() is entered, so a failed read leaves the rows on screen
        // and in m_list untouched.
        m_list.load(readSupplierGoods(data::ZELPData->ReadTransaction(), firm));
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
        return;
    }
    // A new supplier starts at the manual level, where the percentage has no use and is disabled.
    // The flag keeps the index change from reaching setLevel() for the rows just loaded.
    m_filling = true;
    ComboBox1->setEnabled(true);
    ComboBox1->setCurrentIndex(0);
    Rx_Se->setEnabled(false);
    Label_Se->setEnabled(false);
    m_filling = false;
    showRows();
}

void TForm_HizliFiyatTanitimi::showRows()
{
    // Blocks cellChanged and currentCellChanged during the fill. The status line would miss the
    // new position, so showStatus() is called by hand at the end.
    const QSignalBlocker block(RxDBGrid_Mal);
    RxDBGrid_Mal->setUpdatesEnabled(false);
    // Taken before the row count changes, since removing rows can move the current cell. With row
    // index 7 current and a new list of 5 rows, 7 is out of range and the first row becomes
    // current.
    const int current = RxDBGrid_Mal->currentRow();
    RxDBGrid_Mal->setRowCount(int(m_list.rows.size()));
    for (int i = 0; i < int(m_list.rows.size()); ++i)
        showRow(i);
    if (!m_list.rows.empty())
        RxDBGrid_Mal->setCurrentCell(current >= 0 && current < RxDBGrid_Mal->rowCount() ? current : 0, ColAdi);
    RxDBGrid_Mal->setUpdatesEnabled(true);
    showStatus();
}

void TForm_HizliFiyatTanitimi::showRow(int row)
{
    // Needed here too, because cellEdited() calls this directly and each setData() would otherwise
    // bring it back into cellEdited(). Blockers nest: the inner one restores the state it found.
    const QSignalBlocker block(RxDBGrid_Mal);
    const PriceRow& r = m_list.rows[size_t(row)];
    auto cell = [&](int column, const QVariant& value, bool editable) {
        // Items are created the first time a cell is drawn and reused afterwards.
        QTableWidgetItem* item = RxDBGrid_Mal->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            RxDBGrid_Mal->setItem(row, column, item);
        }
        // The raw value is stored, not formatted text, so a price stays a double for the delegate
        // and for cellEdited().
        item->setData(Qt::EditRole, value);
        item->setFlags(editable ? (Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable)
                                : (Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        if (column >= ColReferans)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    cell(ColNo, r.recordId, false);
    cell(ColAdi, r.name, false);
    cell(ColReferans, r.reference, true);
    // Relies on the four price columns standing side by side from ColFiyat1 on, in the order of
    // newPrice.
    for (int k = 0; k < 4; ++k)
        cell(ColFiyat1 + k, r.newPrice[size_t(k)], true);
}

void TForm_HizliFiyatTanitimi::showStatus()
{
    // Rows count from 0 and the display from 1: index 4 of 20 rows reads "5 : 20". An empty grid
    // has current row -1 and reads "0 : 0".
    StatusLine->setText(QStringLiteral("%1 : %2").arg(RxDBGrid_Mal->currentRow() + 1).arg(m_list.rows.size()));
}

void TForm_HizliFiyatTanitimi::beepFor(int silentRows)
{
    // One beep for the whole operation, however many rows were counted.
    if (silentRows > 0)
        QApplication::beep();
}

void TForm_HizliFiyatTanitimi::cellEdited(int row, int column)
{
    // Ignores changes made by code, cells without a row in m_list, and anything that arrives while
    // the window is hidden.
    if (m_filling || row < 0 || row >= int(m_list.rows.size()) || !isVisible())
        return;
    const double value = RxDBGrid_Mal->item(row, column)->data(Qt::EditRole).toDouble();
    // setReference() answers true or false for the one row, so false is passed on as a count of 1
    // and beeps.
    if (column == ColReferans)
        beepFor(m_list.setReference(row, value) ? 0 : 1);
    else if (column >= ColFiyat1)
        m_list.setNewPrice(row, column - ColFiyat1, value);
    // Redraws the row from m_list, so the cells show what the list accepted and any other price in
    // the row that changed with it.
    showRow(row);
}

void TForm_HizliFiyatTanitimi::percentChanged(int k)
{
    if (m_filling)
        return;
    // Unlike the other bulk changes, this one reports no row count, so there is nothing to beep
    // for.
    m_list.setPercent(k, RxSpinEdit[size_t(k)]->value());
    showRows();
}

void TForm_HizliFiyatTanitimi::zeroClicked(int k)
{
    if (m_filling)
        return;
    int silent = 0;
    // The box's new state goes along, so this one call handles both ticking and clearing. A false
    // answer is a refusal and brings up the message.
    if (!m_list.setZero(k, CB[size_t(k)]->isChecked(), &silent)) {
        platform::ui::messageDlg(QStringLiteral("Tüm Fiyatları Sıfır yapamazsınız .?"), MsgKind::Error,
                                 unsigned(MsgButton::Ok));
        const QSignalBlocker block(CB[0]);
        CB[0]->setChecked(false);
    }
    beepFor(silent);
    showRows();
}

void TForm_HizliFiyatTanitimi::levelChanged(int index)
{
    if (m_filling)
        return;
    // The percentage belongs to levels 1 to 4; at 0, manual, there is no price for it to work
    // from.
    Rx_Se->setEnabled(index > 0);
    Label_Se->setEnabled(index > 0);
    int silent = 0;
    m_list.setLevel(index, &silent);
    beepFor(silent);
    showRows();
}

void TForm_HizliFiyatTanitimi::levelPercentChanged(int value)
{
    if (m_filling)
        return;
    int silent = 0;
    // Counts rows the way levelChanged() does; the grid is redrawn in full because the change can
    // touch all rows.
    m_list.setLevelPercent(value, &silent);
    beepFor(silent);
    showRows();
}

void TForm_HizliFiyatTanitimi::Action_KaydetExecute()
{
    // A value being typed in the grid is taken over first.
    Bt_Kaydet->setFocus();
    // Tested after the focus has moved, since the value taken over from an open cell may be the
    // first change.
    if (!m_list.pricesChanged) {
        platform::ui::messageDlg(QStringLiteral("Herhangibir fiyat değişikliği yapmadınız.!"), MsgKind::Error,
                                 MsgButton::Ok | MsgButton::Help);
        return;
    }
    // Override cursors stack, so this one has to be taken off exactly once on each path, and
    // before a message opens, or the message would show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    data::Outcome r;
    try {
        // There are two ways to fail: a database error arrives as an exception, while a refused
        // save comes back as an outcome that is not written.
        r = savePrices(data::ZELPData->IBDatabase_ZELP, m_list.rows);
    } catch (const platform::db::DbError& e) {
        QApplication::restoreOverrideCursor();
        platform::ui::showDbError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    if (r.written()) {
        platform::ui::messageDlg(QStringLiteral("Değişiklikler Kaydedildi."), MsgKind::Information,
                                 unsigned(MsgButton::Ok));
        // Clears the change mark along with the rows and the supplier, so the next supplier can be
        // chosen without a question.
        FormShow();
        return;
    }
    // The working list keeps its values and marks for another try.
    showOutcome(r, this);
}

void TForm_HizliFiyatTanitimi::Action_VazgecExecute()
{
    if (m_list.pricesChanged && !confirmYesNo(kLoseChanges))
        return;
    // Undo does not load the old prices again; it returns to the empty window, and the supplier
    // has to be chosen anew.
    FormShow();
}

void TForm_HizliFiyatTanitimi::Action_CikExecute()
{
    // Moving the focus ends an open cell editor, so closeEvent() sees a value that was still being
    // typed.
    Bt_Cik->setFocus();
    close();
}

void TForm_HizliFiyatTanitimi::closeEvent(QCloseEvent* event)
{
    // Every close comes through here, whether by button, by Esc or by the window frame. Ignoring
    // the event keeps the window and its list alive; accepting it lets Qt delete the window.
    if (m_list.pricesChanged
        && !platform::ui::confirmDiscard(QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?"))) {
        event->ignore();
        return;
    }
    m_list.reset();
    event->accept();
}

// The argument list is not used. A database error at the first read is shown, but the window is
// still returned, with whatever was filled so far; entering the supplier box reads the suppliers
// again.
QWidget* makeHizliFiyatTanitimi(const QVariantList&)
{
    auto* window = new TForm_HizliFiyatTanitimi;
    try {
        window->FormShow();
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    return window;
}

}  // namespace records
