/*
 * Connects to the configured database and shows three linked grids, for goods, their purchase
 * lines and their sale lines, with read-only detail fields under each. Control runs from left to
 * right: a new goods row reloads the purchases and the sales of all batches, a new purchase row
 * reloads the sales of its batch, and a new sale row only refreshes its fields. The current rows
 * of the grids are the shared state; each load reads them afresh. The connection must be open
 * before the window is first shown, because that show starts the loading. A load that ends in a
 * database error is dropped without a message.
 */
#include "companions/Unit_MAL_SARZ_LISTESI2.h"

#include "companions/Unit_OZEL_DM.h"
#include "companions/engine/CompanionReads.h"
#include "data/DealerRecords.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "platform/os/Process.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace companions {

const QString kDataMissingMessage =
    QStringLiteral("Data dosyanız bulunamamıştır.!\r\nProgram satıcınızla irtibata geçiniz.");

namespace sarz_liste {

const QString kDate = QStringLiteral("dd.mm.yyyy");

// The database-wait cursor for one load, restored however it ends.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so nested loads are fine: goodsRowChanged sets one,
    // LoadPurchaseLines sets and restores its own, and the wait shape stays until the outer object
    // goes. The destructor also covers the early returns and the catch branches.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore twice for one set and take away a cursor that belongs to an outer load.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QLineEdit* readOnly(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// Display text of one field, empty when there is no current row, the model is closed or the result
// lacks the column. The show methods rely on this: they call it without tests of their own, and
// their fields clear themselves when nothing is selected. An empty mask is passed on as it is.
QString text(platform::ui::QueryModel* model, int row, const QString& field, const QString& mask = {})
{
    if (row < 0 || !model->isOpen() || model->fieldIndex(field) < 0)
        return {};
    return platform::text::formatDisplay(mask, model->value(row, field));
}

}  // namespace sarz_liste

bool containsLaunchSwitch(const QStringList& arguments)
{
    // The size test comes first because a start without arguments has only the program path at
    // entry 0, and at(1) would be out of range.
    return arguments.size() > 1 && arguments.at(1).contains(platform::os::kLaunchSwitch);
}

bool ReadConnectionSettings(const data::SettingsFolders& folders, platform::db::Connection& connection)
{
    const data::CompanionSettings s = data::readCompanionSettings(data::CompanionKind::BatchOverview, folders);
    const auto buttons = platform::ui::MsgButton::Abort | platform::ui::MsgButton::Help;
    // Tested before connecting, so that a missing file gets its own message in place of an attach
    // error.
    if (data::databaseFileMissing(s)) {
        platform::ui::messageDlg(kDataMissingMessage, platform::ui::MsgKind::Error, buttons);
        return false;
    }
    try {
        connection.open(data::connectionParams(s));
    } catch (const platform::db::DbError& e) {
        platform::ui::Message m;
        m.text = platform::db::startupAttachText(e, s.Name);
        m.kind = platform::ui::MsgKind::Error;
        m.buttons = buttons;
        m.detail = platform::db::attachFailureDetail(e, s.Name);
        platform::ui::showMessage(m);
        return false;
    }
    // Runs on the connection just opened; a true answer means refusal, hence the negation, and the
    // caller gets false as for a failed attach.
    return !refuseOutdatedDatabase(connection, s.Name);
}

TFORM_MAL_SARZ_LISTESI2::TFORM_MAL_SARZ_LISTESI2(platform::db::Connection& database, QWidget* parent)
    : QWidget(parent), m_db(database)
{
    setWindowTitle(QStringLiteral("Bitki Koruma Genel Görünüm"));
    auto* root = new QVBoxLayout(this);

    // The dealer.
    auto* bayi = new QGroupBox(this);
    auto* b = new QGridLayout(bayi);
    int cell = 0;
    // Places a caption and its edit as one of three pairs per grid row and stores the edit in the
    // member whose address is given. The row is cell / 3 and the caption's column (cell % 3) * 2:
    // for cell 4, the district, that is row 1, caption in column 2 and edit in column 3.
    auto dealerField = [&](QLineEdit** edit, const QString& label) {
        *edit = sarz_liste::readOnly(bayi);
        b->addWidget(new QLabel(label, bayi), cell / 3, (cell % 3) * 2);
        b->addWidget(*edit, cell / 3, (cell % 3) * 2 + 1);
        ++cell;
    };
    dealerField(&ED_BayiAdi, QStringLiteral("Bayi Adı :"));
    // Has no caption, so it is placed by hand over columns 2 and 3, the room of a whole pair.
    ED_Mudur = sarz_liste::readOnly(bayi);
    b->addWidget(ED_Mudur, 0, 2, 1, 2);
    // The hand-placed edit did not advance the counter; 3 is the first cell of row 1, so the
    // address starts a new row and the last pair of row 0 stays empty.
    cell = 3;
    dealerField(&ED_Adres, QStringLiteral("Adresi :"));
    dealerField(&ED_Ilce, QStringLiteral("İlçe :"));
    dealerField(&ED_Il, QStringLiteral("İl :"));
    dealerField(&ED_VergiDaire, QStringLiteral("Vergi Dairesi :"));
    dealerField(&ED_VergiNo, QStringLiteral("Vergi No :"));
    dealerField(&ED_Telefon, QStringLiteral("Telefon :"));
    dealerField(&ED_IzinNo, QStringLiteral("Bayilik İzin No :"));
    dealerField(&ED_IzinTarih, QStringLiteral("İzin Tarih :"));
    root->addWidget(bayi);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // Makes one captioned box in the splitter and answers it with its layout. The box becomes the
    // parent of the grid and the edits; the layout takes the grid first, with stretch, and the
    // detail fields after it.
    auto column = [&](const QString& caption) {
        auto* box = new QGroupBox(caption, splitter);
        auto* l = new QVBoxLayout(box);
        splitter->addWidget(box);
        return std::pair{box, l};
    };
    // Takes the addresses of the member pointers, so each new edit lands in its member. It must
    // run before any show method, which uses those members without a null test. The form goes
    // below the grid only because the grid was added to the layout earlier.
    auto details = [](QWidget* parent, QVBoxLayout* l, std::initializer_list<std::pair<QLineEdit**, QString>> fields) {
        auto* f = new QFormLayout;
        for (const auto& [edit, label] : fields) {
            *edit = sarz_liste::readOnly(parent);
            f->addRow(label, *edit);
        }
        l->addLayout(f);
    };

    auto [ilaclar, il] = column(QStringLiteral("İLAÇLAR"));
    IBQ_MAL = new platform::ui::QueryModel(m_db, this);
    GridMal = new platform::ui::DataGrid(ilaclar);
    GridMal->setQueryModel(IBQ_MAL);
    // The line loads take MAL_REC of the current row as their key. They read it from the model,
    // not from the grid, so hiding a column does not affect them; the detail fields likewise use
    // result fields that have no column here, such as ETKILIMADDE.
    GridMal->setColumns({
        {.field = QStringLiteral("MAL_ADI_"), .title = QStringLiteral("Adı"), .width = 160},
        {.field = QStringLiteral("MAL_BARKOD_"), .title = QStringLiteral("Barkod"), .width = 110},
        {.field = QStringLiteral("STOK"), .title = QStringLiteral("Stok"), .width = 60, .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
        {.field = QStringLiteral("MAL_NO_"), .title = QStringLiteral("MAL_NO_"), .visible = false},
        {.field = QStringLiteral("MAL_REC"), .title = QStringLiteral("MAL_REC"), .visible = false},
        {.field = QStringLiteral("SATISMIKTAR"), .title = QStringLiteral("Satış"), .visible = false},
        {.field = QStringLiteral("ALISMIKTAR"), .title = QStringLiteral("Alış"), .visible = false},
        {.field = QStringLiteral("MAL_AMBALAJI"), .title = QStringLiteral("MAL_AMBALAJI"), .visible = false},
    });
    il->addWidget(GridMal, 1);
    details(ilaclar, il,
            {{&ED_Etken, QStringLiteral("Aktif Madde :")}, {&ED_Formulasyon, QStringLiteral("Formülasyon :")},
             {&ED_Grup, QStringLiteral("Grup :")}, {&ED_Firma, QStringLiteral("Firma :")},
             {&ED_RuhsatNo, QStringLiteral("Ruhsat No :")}});
    // Stands without a caption under the form, so it is made here and not through details().
    ED_RuhsatTarih = sarz_liste::readOnly(ilaclar);
    il->addWidget(ED_RuhsatTarih);

    auto [giris, gl] = column(QStringLiteral("GİRİŞ"));
    IBQ_Alislar = new platform::ui::QueryModel(m_db, this);
    GridAlis = new platform::ui::DataGrid(giris);
    GridAlis->setQueryModel(IBQ_Alislar);
    // SARZNUMARASI of the current line is the batch that narrows the sale lines. The supplier's
    // address, telephone and fax have no column and are read from the model for the fields below.
    GridAlis->setColumns({
        {.field = QStringLiteral("FATURATARIHI"), .title = QStringLiteral("Tarih"), .width = 80,
         .displayFormat = sarz_liste::kDate},
        {.field = QStringLiteral("ADET"), .title = QStringLiteral("Giren"), .width = 60, .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
        {.field = QStringLiteral("SARZNUMARASI"), .title = QStringLiteral("Şarj No"), .width = 80},
        {.field = QStringLiteral("IMALTARIHI"), .title = QStringLiteral("İmal Trh."), .width = 80,
         .displayFormat = sarz_liste::kDate},
        {.field = QStringLiteral("ADI"), .title = QStringLiteral("Kimden alındığı"), .width = 160},
        {.field = QStringLiteral("FATURANO"), .title = QStringLiteral("Fatura No"), .visible = false},
        {.field = QStringLiteral("SONKULLANMATARIHI"), .title = QStringLiteral("SONKULLANMATARIHI"), .visible = false},
        {.field = QStringLiteral("FIRMARECORDNO"), .title = QStringLiteral("FIRMARECORDNO"), .visible = false},
        {.field = QStringLiteral("RECORD_NO"), .title = QStringLiteral("RECORD_NO"), .visible = false},
    });
    gl->addWidget(GridAlis, 1);
    details(giris, gl,
            {{&ED_FirmaAdi, QStringLiteral("Firma Adı :")}, {&ED_FirmaAdres, QStringLiteral("Firma Adresi :")},
             {&ED_FirmaTelefon, QStringLiteral("Telefon :")}, {&ED_FirmaFax, QStringLiteral("Fax :")}});

    auto [cikis, cl] = column(QStringLiteral("ÇIKIŞ"));
    IBQ_Satislar = new platform::ui::QueryModel(m_db, this);
    GridSatis = new platform::ui::DataGrid(cikis);
    GridSatis->setQueryModel(IBQ_Satislar);
    GridSatis->setColumns({
        {.field = QStringLiteral("URETICI_ADI"), .title = QStringLiteral("Üretici Adı"), .width = 160},
        {.field = QStringLiteral("URUN"), .title = QStringLiteral("Ürün Adı"), .width = 100},
        {.field = QStringLiteral("ZARARLI"), .title = QStringLiteral("Hastalık Zararlı"), .width = 120},
        {.field = QStringLiteral("ISLEMTARIH"), .title = QStringLiteral("Çıkış Tarihi"), .width = 80,
         .displayFormat = sarz_liste::kDate},
        {.field = QStringLiteral("ADET"), .title = QStringLiteral("Miktarı"), .width = 60, .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
        {.field = QStringLiteral("SARZNUMARASI"), .title = QStringLiteral("SARZNUMARASI"), .visible = false},
        {.field = QStringLiteral("IMALTARIH"), .title = QStringLiteral("IMALTARIH"), .visible = false},
        {.field = QStringLiteral("TARLA"), .title = QStringLiteral("TARLA"), .visible = false},
        {.field = QStringLiteral("ALAN"), .title = QStringLiteral("ALAN"), .visible = false},
        {.field = QStringLiteral("URETICI_ID"), .title = QStringLiteral("URETICI_ID"), .visible = false},
        {.field = QStringLiteral("SATIS_FIS"), .title = QStringLiteral("SATIS_FIS"), .visible = false},
        {.field = QStringLiteral("ADRES"), .title = QStringLiteral("ADRES"), .visible = false},
        {.field = QStringLiteral("TELEFON"), .title = QStringLiteral("TELEFON"), .visible = false},
    });
    cl->addWidget(GridSatis, 1);
    details(cikis, cl,
            {{&ED_Uretici, QStringLiteral("Üretici Adı :")}, {&ED_UreticiAdres, QStringLiteral("Adres :")},
             {&ED_Urun, QStringLiteral("Ürün :")}, {&ED_Alan, QStringLiteral("Alan")},
             {&ED_Arazi, QStringLiteral("Arazi Durum :")}});
    root->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    RB_Stokdaki = new QRadioButton(QStringLiteral("Stokdaki Mallar"), this);
    RB_Tamami = new QRadioButton(QStringLiteral("Tamamı"), this);
    // This choice decides what the first ReloadGoods asks for. Setting it loads nothing, since
    // setChecked does not emit clicked.
    RB_Stokdaki->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(RB_Stokdaki);
    group->addButton(RB_Tamami);
    BT_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    bottom->addWidget(RB_Stokdaki);
    bottom->addWidget(RB_Tamami);
    bottom->addStretch(1);
    bottom->addWidget(BT_Cikis);
    root->addLayout(bottom);

    // Connected to clicked and not to toggled: switching the choice toggles both buttons and would
    // load the goods twice, while clicked comes once, from the button pressed.
    connect(RB_Stokdaki, &QRadioButton::clicked, this, &TFORM_MAL_SARZ_LISTESI2::ReloadGoods);
    connect(RB_Tamami, &QRadioButton::clicked, this, &TFORM_MAL_SARZ_LISTESI2::ReloadGoods);
    connect(BT_Cikis, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the window as "Çıkış" does, wherever the focus is.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);
    // A goods row loads the sales of all batches, so going back to this grid also undoes the
    // narrowing to one batch. A purchase row does the narrowing.
    connect(GridMal, &platform::ui::DataGrid::currentRowChanged, this, [this] { goodsRowChanged(); });
    connect(GridAlis, &platform::ui::DataGrid::currentRowChanged, this, [this] { purchaseRowChanged(); });
    // A click on the current row loads again too.
    connect(GridMal, &QAbstractItemView::clicked, this, [this] { goodsRowChanged(); });
    connect(GridAlis, &QAbstractItemView::clicked, this, [this] { purchaseRowChanged(); });
    // No other grid depends on the sale row, so only its fields are refreshed and no query runs.
    connect(GridSatis, &platform::ui::DataGrid::currentRowChanged, this, [this] { showSaleDetails(); });
}

void TFORM_MAL_SARZ_LISTESI2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window gets further show events, for example when it is restored; the flag limits the
    // initial load to the first.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// The two loads are independent: each catches its own database errors, so a failed goods list does
// not keep the dealer's data from being shown.
void TFORM_MAL_SARZ_LISTESI2::FormShow()
{
    ReloadGoods();
    loadDealer();
}

void TFORM_MAL_SARZ_LISTESI2::loadDealer()
{
    try {
        platform::db::Transaction reader(m_db, platform::db::TransactionParams::reader());
        const std::optional<QVariantMap> dealer = data::readDealerDetails(reader);
        // Without a dealer record the fields keep their content, which on the first show is empty.
        if (!dealer)
            return;
        // A column missing from the map gives an invalid QVariant and so an empty text, not an
        // error. The lambda refers to the local record and must not outlive this block.
        const auto text = [&dealer](const char* column) { return dealer->value(QLatin1String(column)).toString(); };
        ED_BayiAdi->setText(text("BAYI_ADI"));
        ED_Mudur->setText(text("BAYI_MUDUR_ADI"));
        ED_Adres->setText(text("BAYI_ADRESI"));
        ED_Ilce->setText(text("BAYI_ILCE"));
        ED_Il->setText(text("BAYI_IL"));
        ED_VergiDaire->setText(text("VERGI_DAIRE"));
        ED_VergiNo->setText(text("VERGI_NO"));
        ED_Telefon->setText(text("TELEFON"));
        ED_IzinNo->setText(text("BAYILIK_IZIN_NO"));
        // Goes through the date mask, because toString on a date value would not give the
        // day-first form used in the grids.
        ED_IzinTarih->setText(platform::text::formatDisplay(sarz_liste::kDate, dealer->value(QStringLiteral("BAYILIK_IZIN_TARIH"))));
    } catch (const platform::db::DbError&) {
        // A load that fails leaves what was shown.
    }
}

void TFORM_MAL_SARZ_LISTESI2::ReloadGoods()
{
    sarz_liste::WaitCursor wait;
    try {
        // Painting is held while the model is reopened. Both the normal path and the catch branch
        // must switch it on again, or the grid would stay frozen.
        GridMal->setUpdatesEnabled(false);
        // The button is read at every load, so there is no separate filter state to keep in step
        // with it.
        data::applyStatement(*IBQ_MAL, batchGoodsStatement(RB_Stokdaki->isChecked()));
        IBQ_MAL->open();
        GridMal->setUpdatesEnabled(true);
    } catch (const platform::db::DbError&) {
        GridMal->setUpdatesEnabled(true);
        // After a failure the purchase and sale lines are not reloaded.
        return;
    }
    // Called directly, so that the lines and fields follow the new goods list without depending on
    // a row signal. With an empty list the current row is below 0, and the loads close their
    // models and clear their fields.
    goodsRowChanged();
}

void TFORM_MAL_SARZ_LISTESI2::goodsRowChanged()
{
    sarz_liste::WaitCursor wait;
    showGoodsDetails();
    LoadPurchaseLines();
    // Comes after the purchases on purpose: should their reload change the current purchase row,
    // purchaseRowChanged narrows the sales to one batch, and this load widens them to the whole
    // goods item again.
    LoadSaleLines(false);
}

void TFORM_MAL_SARZ_LISTESI2::purchaseRowChanged()
{
    // The supplier comes from the line already loaded, so it is shown before the sale query and
    // even if that query fails.
    showPurchaseDetails();
    LoadSaleLines(true);
}

void TFORM_MAL_SARZ_LISTESI2::LoadPurchaseLines()
{
    sarz_liste::WaitCursor wait;
    const int row = GridMal->currentRow();
    if (row < 0) {
        // With no goods item the old purchase lines would belong to nothing on screen. The model
        // is closed first, because the fields then clear themselves through the closed-model test
        // in text().
        IBQ_Alislar->close();
        showPurchaseDetails();
        return;
    }
    try {
        // A null MAL_REC would be read as 0 by toInt.
        data::applyStatement(*IBQ_Alislar, batchPurchasesStatement(IBQ_MAL->value(row, QStringLiteral("MAL_REC")).toInt()));
        IBQ_Alislar->open();
    } catch (const platform::db::DbError&) {
        return;
    }
    showPurchaseDetails();
}

void TFORM_MAL_SARZ_LISTESI2::LoadSaleLines(bool ofBatch)
{
    sarz_liste::WaitCursor wait;
    const int goods = GridMal->currentRow();
    if (goods < 0) {
        IBQ_Satislar->close();
        showSaleDetails();
        return;
    }
    // Unset means the sales of all batches; a set value, even an empty text, is passed on as one
    // batch.
    std::optional<QString> batch;
    const int purchase = GridAlis->currentRow();
    if (ofBatch) {
        // A batch was asked for but no purchase line is current, so the sale lines stay as they
        // are; falling through with batch unset would load the sales of every batch.
        if (purchase < 0)
            return;
        // A line whose batch number is null gives an empty text here, and batch still counts as
        // set.
        batch = IBQ_Alislar->value(purchase, QStringLiteral("SARZNUMARASI")).toString();
    }
    try {
        data::applyStatement(*IBQ_Satislar,
                             batchSalesStatement(IBQ_MAL->value(goods, QStringLiteral("MAL_REC")).toInt(), batch));
        IBQ_Satislar->open();
    } catch (const platform::db::DbError&) {
        return;
    }
    // Reached only after a successful open; the early return on an error leaves the grower's
    // fields untouched.
    showSaleDetails();
}

void TFORM_MAL_SARZ_LISTESI2::showGoodsDetails()
{
    const int row = GridMal->currentRow();
    ED_Etken->setText(sarz_liste::text(IBQ_MAL, row, QStringLiteral("ETKILIMADDE")));
    ED_Formulasyon->setText(sarz_liste::text(IBQ_MAL, row, QStringLiteral("FORMULASYON")));
    ED_Grup->setText(sarz_liste::text(IBQ_MAL, row, QStringLiteral("GRUP1")));
    ED_Firma->setText(sarz_liste::text(IBQ_MAL, row, QStringLiteral("RUHSAT_FIRMASI")));
    ED_RuhsatNo->setText(sarz_liste::text(IBQ_MAL, row, QStringLiteral("RUHSAT_NUMARASI")));
    // The licence date is the one field here that needs a mask; the others are passed with the
    // empty default.
    ED_RuhsatTarih->setText(sarz_liste::text(IBQ_MAL, row, QStringLiteral("RUHSAT_TARIHI"), sarz_liste::kDate));
}

void TFORM_MAL_SARZ_LISTESI2::showPurchaseDetails()
{
    const int row = GridAlis->currentRow();
    ED_FirmaAdi->setText(sarz_liste::text(IBQ_Alislar, row, QStringLiteral("ADI")));
    ED_FirmaAdres->setText(sarz_liste::text(IBQ_Alislar, row, QStringLiteral("ADRES")));
    ED_FirmaTelefon->setText(sarz_liste::text(IBQ_Alislar, row, QStringLiteral("TELEFON")));
    ED_FirmaFax->setText(sarz_liste::text(IBQ_Alislar, row, QStringLiteral("FAX")));
}

void TFORM_MAL_SARZ_LISTESI2::showSaleDetails()
{
    const int row = GridSatis->currentRow();
    ED_Uretici->setText(sarz_liste::text(IBQ_Satislar, row, QStringLiteral("URETICI_ADI")));
    ED_UreticiAdres->setText(sarz_liste::text(IBQ_Satislar, row, QStringLiteral("ADRES")));
    ED_Urun->setText(sarz_liste::text(IBQ_Satislar, row, QStringLiteral("URUN")));
    ED_Alan->setText(sarz_liste::text(IBQ_Satislar, row, QStringLiteral("ALAN"), QStringLiteral(",0.00")));
    // The value needs fieldKindText instead of a mask, so text() cannot be used, and its tests for
    // a row and an open model are repeated here before the value is read.
    ED_Arazi->setText(row >= 0 && IBQ_Satislar->isOpen() ? fieldKindText(IBQ_Satislar->value(row, QStringLiteral("TARLA")))
                                                         : QString());
}

}  // namespace companions
