/*
 * Shows goods, the purchases of the current goods item and its sales in three linked grids. A load
 * fills the goods grid alone; afterOpen then makes the first row current and goodsChanged reads
 * the other two. Choosing a purchase narrows the sales to that purchase's batch, and moving to
 * another goods item shows its sales in full again. m_batchMode records which of the two views the
 * sales grid is in and must be set before loadSales, which applies it to the columns. When a read
 * is stopped, the row and columns go back to match what is still on show.
 */
#include "reports/Unit_MAL_SARZ_LISTESI2.h"

#include "platform/text/NumberFormat.h"
#include "reports/DealerRow.h"
#include "reports/engine/BatchLists.h"
#include "shell/Openers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace reports {

using lists::ListGrid;
using lists::TotalFormat;
using platform::ui::GridColumn;

QPointer<TFORM_MAL_SARZ_LISTESI2> FORM_MAL_SARZ_LISTESI2;

namespace sarzlistesi {

const QString kMiktar = QString::fromLatin1(platform::text::kQuantityMask);
const QString kTarih = QStringLiteral("dd.mm.yyyy");

// A column made with visible false still takes a place in the grid, so the column numbers used
// further down count it too.
GridColumn column(const char* field, const char* title, int width, bool visible = true, const QString& format = {})
{
    return {.field = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .visible = visible, .displayFormat = format};
}

// The title strip over a grid: navy with white letters, yellow with black
// while its grid has the focus.
void paintTitle(QLabel* title, bool focused)
{
    title->setStyleSheet(focused ? QStringLiteral("background: yellow; color: black; font-weight: bold;")
                                 : QStringLiteral("background: navy; color: white; font-weight: bold;"));
}

}  // namespace sarzlistesi

TFORM_MAL_SARZ_LISTESI2::TFORM_MAL_SARZ_LISTESI2()
    : ListWindow(QStringLiteral("TFORM_MAL_SARZ_LISTESI2"), QStringLiteral("Mal Listesi "), Lifecycle::OnDemand)
{
    using sarzlistesi::column;
    using sarzlistesi::kMiktar;
    using sarzlistesi::kTarih;
    const std::vector<std::pair<const char*, const char*>> dealer = {
        {"Bayi Adı :", "BAYI_ADI"},         {"", "BAYI_MUDUR_ADI"},           {"Adresi :", "BAYI_ADRESI"},
        {"İlçe :", "BAYI_ILCE"},            {"İl :", "BAYI_IL"},              {"Vergi Dairesi :", "VERGI_DAIRE"},
        {"Vergi No :", "VERGI_NO"},         {"Telefon :", "TELEFON"},         {"Bayilik İzin No :", "BAYILIK_IZIN_NO"},
        {"İzin Tarih :", "BAYILIK_IZIN_TARIH"}};
    // The two vectors grow in step: entry i of m_dealerColumns names the value that
    // buildStatements writes into box i.
    for (const auto& [label, columnName] : dealer) {
        m_dealerBoxes.push_back(addHeaderBox(QString::fromUtf8(label), 150));
        m_dealerColumns.push_back(columnName);
    }
    // Points at the dealer's name only because that entry stands first in the list above.
    DBEdit_BAYI_ADI = m_dealerBoxes.front();

    Splitter = new QSplitter(this);
    Splitter->setHandleWidth(3);
    // Makes one titled pane and stores its label through the pointer, so the member is set for
    // eventFilter. The order of the calls is the order of the panes, and arrange() gives its sizes
    // in that order.
    auto page = [this](const QString& caption, QLabel** title) {
        auto* w = new QWidget(Splitter);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        *title = new QLabel(caption, w);
        (*title)->setAlignment(Qt::AlignCenter);
        sarzlistesi::paintTitle(*title, false);
        v->addWidget(*title);
        Splitter->addWidget(w);
        return w;
    };
    QWidget* ilaclar = page(QStringLiteral("İLAÇLAR"), &Title_Ilaclar);
    QWidget* giris = page(QStringLiteral("GİRİŞ"), &Title_Giris);
    QWidget* cikis = page(QStringLiteral("ÇIKIŞ"), &Title_Cikis);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        for (QLabel* t : {Title_Ilaclar, Title_Giris, Title_Cikis})
            t->update();
    });

    ListGrid& mal = addGrid({column("MAL_REC", "Mal No", 50, false), column("MAL_ADI_", "İlacın Adı", 160),
                             column("MAL_AMBALAJI", "Ambalajı", 80), column("MAL_BARKOD_", "Barkod", 100, false),
                             column("ALISMIKTAR", "Giriş Miktarı", 80, true, kMiktar),
                             column("SATISMIKTAR", "Çıkış Miktarı", 80, true, kMiktar),
                             column("STOK", "Kalan Miktarı", 80, true, kMiktar)},
                            ilaclar);
    // MAL_REC is the key of a goods row: the drill-down, goodsChanged and loadSales all work from
    // it, so the column stays in the grid although it is hidden.
    mal.recordField = QStringLiteral("MAL_REC");
    mal.drillDown = [](int malRecordNo) {
        shell::open(shell::OpenerId::ShowUrunRuhsat, {malRecordNo});
        return 0;
    };
    ListGrid& alis = addGrid({column("FATURANO", "Fatura No", 70, false),
                              column("FATURATARIHI", "Giriş Tarihi", 80, true, kTarih),
                              column("ADET", "Giriş Miktarı", 80, true, kMiktar),
                              column("SATIS", "Çıkış Miktarı", 80, false, kMiktar),
                              column("KALAN", "Kalan Miktar", 80, true, kMiktar),
                              column("IMALTARIHI", "İmal Tarihi", 80, true, kTarih),
                              column("SARZNUMARASI", "Şarj No", 90),
                              column("SONKULLANMATARIHI", "Son Kullanım Trh.", 80, false, kTarih),
                              column("ADI", "Kimden Alındığı", 160)},
                             giris);
    // A batch without a manufacture or expiry date shows this blank date pattern in place of an
    // empty cell.
    alis.model->setNullDateText(QStringLiteral("IMALTARIHI"), QStringLiteral(" / / "));
    alis.model->setNullDateText(QStringLiteral("SONKULLANMATARIHI"), QStringLiteral(" / / "));
    // RECORD_NO has no column in this grid, so batchPurchasesStatement has to return it for the
    // drill-down to work. The same holds for MUSTERIRECORDNO in the sales grid and its statement.
    alis.recordField = QStringLiteral("RECORD_NO");
    alis.drillDown = [](int alisFaturaRecordNo) {
        shell::open(shell::OpenerId::ShowAlisFaturasiDetay, {alisFaturaRecordNo});
        return 0;
    };
    Edit_ToplamAlislar = addTotal(alis, QStringLiteral("Toplam Alışlar"), QStringLiteral("ADET"),
                                  TotalFormat::Quantity);
    ListGrid& satis = addGrid({column("FISNO", "Fiş No", 60, false), column("MUSTERIADI", "Çiftçi Adı", 150),
                               column("EKHESAPADI", "Ek Hesap", 120, false), column("URUN", "Ürün Adı", 90),
                               column("SEZON", "Sezon", 70, false), column("DONUM", "Dönüm", 60, false, kMiktar),
                               column("ZARARLI", "Hastalık ve Zararlı Adı", 150),
                               column("FISTARIHI", "Çıkış Tarihi", 80, true, kTarih),
                               column("ADET", "Miktarı", 70, true, kMiktar), column("ACIKLAMA", "Açıklama", 120),
                               column("SARZNUMARASI", "Şarj Numarası", 90, false),
                               column("IMALTARIHI", "İmal Tarihi", 80, false, kTarih),
                               column("SONKULLANIMTARIHI", "Son Kullanım", 80, false, kTarih)},
                              cikis);
    satis.model->setNullDateText(QStringLiteral("IMALTARIHI"), QStringLiteral(" / / "));
    satis.model->setNullDateText(QStringLiteral("SONKULLANIMTARIHI"), QStringLiteral(" / / "));
    satis.recordField = QStringLiteral("MUSTERIRECORDNO");
    satis.drillDown = [](int musteriRecordNo) {
        // A sale without a customer record number opens nothing.
        if (musteriRecordNo > 0)
            shell::open(shell::OpenerId::ShowMusteriEkHesaplarListesi, {musteriRecordNo});
        return 0;
    };
    Edit_ToplamSatislar = addTotal(satis, QStringLiteral("Toplam Satıslar"), QStringLiteral("ADET"),
                                   TotalFormat::Quantity);
    // The splitter under the header, the filters and the body.
    mainLayout()->addWidget(Splitter, 1);

    // Fires when the row changes, not when the cursor moves along a row. The signal belongs to the
    // selection model, which setModel on the view would replace, so this connection holds only
    // while the grid keeps its model.
    connect(mal.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { goodsChanged(); });
    connect(alis.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index turns invalid when the grid loses its rows, and then there is
                // no purchase to choose.
                if (current.isValid())
                    purchaseChosen(current.row());
            });
    // A click on the row that is already current gives no currentRowChanged. This is the case
    // after a goods change, when the first purchase is current without having been chosen, so the
    // click itself has to choose it.
    connect(alis.grid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { purchaseChosen(index.row()); });

    // The column choices, in place of the frame's pop-up menu.
    auto choice = [this](ColumnChoice& c, ListGrid& g, const QString& caption,
                         const std::vector<std::tuple<const char*, bool, int>>& boxes) {
        // A popup closes when the user clicks outside it. The columns change only through "Tamam",
        // so closing it that way leaves the grid as it was.
        c.panel = new QFrame(this, Qt::Popup);
        c.panel->setFrameShape(QFrame::Box);
        auto* v = new QVBoxLayout(c.panel);
        v->addWidget(new QLabel(caption, c.panel));
        for (const auto& [text, ticked, col] : boxes) {
            auto* box = new QCheckBox(QString::fromUtf8(text), c.panel);
            box->setChecked(ticked);
            v->addWidget(box);
            c.boxes.emplace_back(box, col);
        }
        c.Tamam = new QPushButton(QStringLiteral("Tamam"), c.panel);
        v->addWidget(c.Tamam);
        ListGrid* raw = &g;
        // The lambda runs long after this call and keeps c by reference and the grid by pointer.
        // Both must live as long as the window, which is why the choices passed in are members and
        // not locals.
        connect(c.Tamam, &QPushButton::clicked, this, [&c, raw] {
            for (const auto& [box, col] : c.boxes)
                raw->grid->setColumnHidden(col, !box->isChecked());
            c.panel->hide();
        });
        // Removes the frame's own menu from the signal. It has to come before the connect below,
        // because it drops every receiver of this signal.
        disconnect(g.grid, &QWidget::customContextMenuRequested, nullptr, nullptr);
        connect(g.grid, &QWidget::customContextMenuRequested, this, [this, &c, raw] { showChoice(c, *raw); });
    };
    // The last number is the column's position in the addGrid list, hidden columns included:
    // "Barkod" is 3, after MAL_REC 0, MAL_ADI_ 1 and MAL_AMBALAJI 2. Adding or moving a column
    // there means renumbering here.
    choice(Choice_Mal, mal, QStringLiteral("MAL BİLGİLERİ"),
           {{"Ambalaj", true, 2}, {"Barkod", false, 3}, {"Giren Miktar", true, 4}, {"Çıkan Miktar", true, 5},
            {"Stok", true, 6}});
    choice(Choice_Giris, alis, QStringLiteral("GİRİŞLER"),
           {{"Fatura No", false, 0}, {"Tarih", true, 1}, {"Çıkış", false, 3}, {"Kalan", true, 4},
            {"İmal Tarihi", true, 5}, {"Sarj Numarası", true, 6}, {"Son Kullanma Tarihi", false, 7},
            {"Firma", true, 8}});
    // The batch columns 10 to 12 are not offered, because showBatchColumns shows and hides them by
    // itself.
    choice(Choice_Cikis, satis, QStringLiteral("ÇIKIŞLAR"),
           {{"Fis No", false, 0}, {"Müşteri Adı", true, 1}, {"Ek Hesap Adı", false, 2}, {"Ürün", true, 3},
            {"Sezon", false, 4}, {"Dönüm", false, 5}, {"Zararlı", true, 6}, {"Tarih", true, 7}});

    // The bottom bar: "Çıkış" and the two radio pairs.
    Btn_Yazdir->hide();
    Btn_Yardim->hide();
    RB_Stokdaki = new QRadioButton(QStringLiteral("Stokdaki Mallar"), this);
    RB_Tamami = new QRadioButton(QStringLiteral("Tamamı"), this);
    RB_Yatay = new QRadioButton(QStringLiteral("Yatay Döşe"), this);
    RB_Dikey = new QRadioButton(QStringLiteral("Dikey Döşe"), this);
    // Radio buttons with the same parent exclude one another, so without the two groups a choice
    // of tiling would clear the choice of goods.
    auto* which = new QButtonGroup(this);
    which->addButton(RB_Stokdaki);
    which->addButton(RB_Tamami);
    auto* tiling = new QButtonGroup(this);
    tiling->addButton(RB_Yatay);
    tiling->addButton(RB_Dikey);
    RB_Stokdaki->setChecked(true);
    RB_Dikey->setChecked(true);
    int at = 0;
    // Inserting at 0, 1, 2 and 3 puts the radio buttons in front of what the bar already holds, in
    // this order.
    for (QRadioButton* b : {RB_Stokdaki, RB_Tamami, RB_Yatay, RB_Dikey})
        buttonBar()->insertWidget(at++, b);
    connect(which, &QButtonGroup::buttonClicked, this, [this] {
        // m_registered outranks m_all when the statement is chosen, so it must be cleared for
        // either button to have an effect.
        m_registered = false;
        m_all = RB_Tamami->isChecked();
        const QCursor wait(Qt::WaitCursor);
        QApplication::setOverrideCursor(wait);
        FormShow();
        QApplication::restoreOverrideCursor();
    });
    connect(tiling, &QButtonGroup::buttonClicked, this, [this] { arrange(); });
    // Applies the tiling once by hand: buttonClicked answers to the user's clicks and not to
    // setChecked. It reads RB_Dikey, so it has to follow the creation of the radio buttons.
    arrange();
    setWindowState(Qt::WindowMaximized);
}

void TFORM_MAL_SARZ_LISTESI2::arrange()
{
    if (RB_Dikey->isChecked()) {
        // "Dikey" sets the panes side by side, which is the Horizontal orientation in Qt.
        Splitter->setOrientation(Qt::Horizontal);
        Splitter->setSizes({300, 300, 400});
    } else {
        Splitter->setOrientation(Qt::Vertical);
        // The goods and the sales get 150 and 250, and the purchases the rest, at least 100: a
        // height of 800 gives 150, 400, 250, and a height of 450 gives 150, 100, 250. QSplitter
        // then scales the sizes to the space it has.
        Splitter->setSizes({150, qMax(100, Splitter->height() - 400), 250});
    }
}

void TFORM_MAL_SARZ_LISTESI2::buildStatements()
{
    const QVariantMap d = dealerRow();
    for (size_t i = 0; i < m_dealerBoxes.size(); ++i)
        m_dealerBoxes[i]->setText(dealerText(d, m_dealerColumns[i]));
    // Registered goods come first; only when m_registered is off does m_all decide between all
    // goods and those with movements.
    Mallar().statement = batchGoodsStatement(m_registered ? BatchGoods::Registered
                                             : m_all     ? BatchGoods::All
                                                         : BatchGoods::WithMovements);
    // Both detail grids start with an empty statement, since no goods row is current yet;
    // goodsChanged gives them theirs.
    Alislar().statement = lists::ListStatement();
    Satislar().statement = lists::ListStatement();
}

void TFORM_MAL_SARZ_LISTESI2::afterOpen()
{
    ListGrid& g = Mallar();
    if (g.model->rowCount() > 0) {
        // With the signals blocked, setting the row does not run goodsChanged, so it runs once, by
        // the call below. That call also runs for an empty goods list, where it gives both detail
        // grids empty statements. Column 1 is used because column 0, MAL_REC, is hidden.
        const QSignalBlocker block(g.grid->selectionModel());
        g.grid->setCurrentIndex(g.model->index(0, 1));
    }
    goodsChanged();
}

// Reads the purchases and sales of the current goods row together and records the row in
// m_goodsRow once both are in. That record is what a stopped read goes back to.
void TFORM_MAL_SARZ_LISTESI2::goodsChanged()
{
    ListGrid& g = Mallar();
    const QModelIndex current = g.grid->currentIndex();
    const int mal = current.isValid() ? g.model->value(current.row(), QStringLiteral("MAL_REC")).toInt() : 0;
    // Kept because m_batchMode is changed inside the read and has to be put back if the read is
    // stopped.
    const bool batchBefore = m_batchMode;
    try {
        Alislar().statement = mal > 0 ? batchPurchasesStatement(mal) : lists::ListStatement();
        // The purchases and the sales of the goods item in one read: stopped,
        // both stay those of the row before, and so does the current row.
        const bool read = waitedRead(
            [&] {
                {
                    // Loading goes to the first line without choosing its batch.
                    const QSignalBlocker block(Alislar().grid->selectionModel());
                    reloadGrid(Alislar());
                }
                // Must come before loadSales, which sets the columns by it: without a chosen
                // purchase the sales of different batches stand together, so their batch columns
                // are shown.
                m_batchMode = false;
                loadSales(std::nullopt);
            },
            {&Alislar(), &Satislar()});
        if (read) {
            m_goodsRow = current.row();
        } else {
            // The sales on show are the earlier ones again, so their columns return to the earlier
            // mode. The row is put back only if m_goodsRow still lies within the list, and with
            // signals blocked, or the move would start another read. std::max covers an invalid
            // index, whose column is -1.
            showBatchColumns(batchBefore);
            if (m_goodsRow >= 0 && m_goodsRow < g.model->rowCount()) {
                const QSignalBlocker block(g.grid->selectionModel());
                g.grid->setCurrentIndex(g.model->index(m_goodsRow, std::max(current.column(), 0)));
            }
        }
    } catch (const platform::db::DbError&) {
        // A failed load leaves what was loaded before.
    }
}

// Narrows the sales to the batch of the given purchase row. A row outside the model is ignored,
// leaving the sales and the mode as they are.
void TFORM_MAL_SARZ_LISTESI2::purchaseChosen(int row)
{
    if (row < 0 || row >= Alislar().model->rowCount())
        return;
    const bool batchBefore = m_batchMode;
    m_batchMode = true;
    try {
        // loadSales switches the columns before it reads, so when it returns false they are
        // switched back to suit the rows still shown.
        if (!loadSales(row))
            showBatchColumns(batchBefore);
    } catch (const platform::db::DbError&) {
    }
}

void TFORM_MAL_SARZ_LISTESI2::showBatchColumns(bool batchMode)
{
    m_batchMode = batchMode;
    // Columns 10, 11 and 12 are batch number, manufacture date and expiry date. In batch mode the
    // rows belong to the one batch chosen in the purchases grid, so these columns would repeat the
    // same values.
    for (int col : {10, 11, 12})
        Satislar().grid->setColumnHidden(col, m_batchMode);
}

// Loads the sales of the current goods item: all of them for std::nullopt, or those of the batch
// found in the given purchase row. The caller checks that the row exists and sets m_batchMode to
// match. The result is that of reloadGrid.
bool TFORM_MAL_SARZ_LISTESI2::loadSales(const std::optional<int>& purchaseRow)
{
    ListGrid& g = Mallar();
    const QModelIndex current = g.grid->currentIndex();
    const int mal = current.isValid() ? g.model->value(current.row(), QStringLiteral("MAL_REC")).toInt() : 0;
    std::optional<Batch> batch;
    if (purchaseRow) {
        const auto value = [&](const char* field) {
            return Alislar().model->value(*purchaseRow, QString::fromLatin1(field));
        };
        // A batch is identified by its number and both dates together. A null date in the purchase
        // row becomes an invalid QDate and is passed on as such.
        batch = Batch{value("SARZNUMARASI").toString(), value("IMALTARIHI").toDate(),
                      value("SONKULLANMATARIHI").toDate()};
    }
    showBatchColumns(m_batchMode);
    // Without a current goods row mal is 0 and the grid gets an empty statement, as it does in
    // buildStatements.
    Satislar().statement = mal > 0 ? batchSalesStatement(mal, batch) : lists::ListStatement();
    return reloadGrid(Satislar());
}

void TFORM_MAL_SARZ_LISTESI2::showChoice(ColumnChoice& choice, ListGrid& g)
{
    // The ticks are read from the grid at each opening, because a panel closed without "Tamam"
    // still holds ticks that were not applied.
    for (const auto& [box, col] : choice.boxes)
        box->setChecked(!g.grid->isColumnHidden(col));
    // A popup is a window of its own, so its place is given in screen coordinates: 20 pixels in
    // from the grid's corner.
    choice.panel->move(g.grid->mapToGlobal(QPoint(20, 20)));
    choice.panel->show();
    choice.panel->raise();
}

bool TFORM_MAL_SARZ_LISTESI2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        // Focus entering or leaving a grid recolours the title of its own pane. The event is not
        // consumed; the base class still gets it and decides the result.
        if (watched == Mallar().grid)
            sarzlistesi::paintTitle(Title_Ilaclar, in);
        else if (watched == Alislar().grid)
            sarzlistesi::paintTitle(Title_Giris, in);
        else if (watched == Satislar().grid)
            sarzlistesi::paintTitle(Title_Cikis, in);
    }
    return ListWindow::eventFilter(watched, event);
}

QWidget* makeMalSarzListesi2(const QVariantList&)
{
    auto* w = new TFORM_MAL_SARZ_LISTESI2;
    // The QPointer follows the latest window made and becomes null when that window is destroyed.
    FORM_MAL_SARZ_LISTESI2 = w;
    return w;
}

}  // namespace reports
