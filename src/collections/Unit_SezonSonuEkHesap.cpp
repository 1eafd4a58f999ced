/*
 * Runs a read-only window on one customer's closed sub-accounts. The first show event calls
 * load(), which fills the customer card and the grid and shows row 0 through
 * ShowSeasonClosedAccount(); later choices in the grid call that method again. It sets m_shown and
 * m_totals together, and the list commands read these when triggered, so they act on the
 * sub-account in the detail panels, not on a row merely highlighted. CustomerNo has to be set
 * after construction and before the window is shown. Database errors are caught and told in
 * showEvent() and ShowSeasonClosedAccount().
 */
#include "collections/Unit_SezonSonuEkHesap.h"

#include "collections/engine/SeasonReads.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "shell/Openers.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::db::DbError;
using shell::OpenerId;

using data::dm;
using platform::text::money;

}  // namespace

// Builds the widgets and connections only; nothing is read here, because CustomerNo is still 0
// until the opener sets it.
TForm_SezonSonuEkHesap::TForm_SezonSonuEkHesap(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_SezonSonuEkHesap"));
    setWindowTitle(QStringLiteral("Sezon Sonu Ek Hesapları"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto value = [this] { return new QLabel(this); };
    // A card's texts lie on further lines rather than widen the window.
    auto text = [this] { return platform::ui::cardTextLabel(this); };
    auto* box = new QVBoxLayout(this);

    // Made before the commands, so it goes before them: a tool bar left to
    // hear its actions go while the window is half destroyed may crash.
    auto* bar = new QToolBar(this);
    using platform::ui::addCommand;
    Action_Detay = addCommand(this, "Action_Detay", QStringLiteral("Detay"), Qt::CTRL | Qt::Key_F5);
    Action_Satislar = addCommand(this, "Action_Satislar", QStringLiteral("Satışlar Listesi"), Qt::SHIFT | Qt::Key_F5);
    Action_Tahsilatlar =
        addCommand(this, "Action_Tahsilatlar", QStringLiteral("Tahsilatlar Listesi"), Qt::SHIFT | Qt::Key_F6);
    Action_Fisler = addCommand(this, "Action_Fisler", QStringLiteral("Fişler Listesi"), Qt::SHIFT | Qt::Key_F7);
    Action_Iadeler = addCommand(this, "Action_Iadeler", QStringLiteral("İadeler Listeler"));
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    // The commands are on this window by now, so actions() returns them in the order made above,
    // which also becomes their order on the tool bar.
    for (QAction* a : actions()) {
        a->setShortcutContext(Qt::WindowShortcut);
        bar->addAction(a);
    }
    box->addWidget(bar);

    Grid_EkHesap = new platform::ui::DataGrid(this);
    Grid_EkHesap->setObjectName(QStringLiteral("Grid_EkHesap"));
    m_model = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    Grid_EkHesap->setColumns({{.field = "ORTAK", .title = "Ortağı", .width = 200}});
    Grid_EkHesap->setQueryModel(m_model);
    Grid_EkHesap->installEventFilter(this);
    box->addWidget(Grid_EkHesap, 1);

    auto* panels = new QHBoxLayout;
    auto* customer = new QGroupBox(this);
    auto* c = new QFormLayout(customer);
    c->addRow(QStringLiteral("No :"), Label_No = value());
    c->addRow(QStringLiteral("Adı :"), Label_Adi = text());
    c->addRow(QStringLiteral("Soyadı :"), Label_Soyadi = text());
    c->addRow(QStringLiteral("Kodu :"), Label_Kodu = value());
    c->addRow(QStringLiteral("Adres :"), Label_Adres = text());
    c->addRow(QStringLiteral("İlçe :"), Label_Ilce = value());
    c->addRow(QStringLiteral("Şehir :"), Label_Sehir = value());
    c->addRow(QStringLiteral("Tel :"), Label_Tel = value());
    c->addRow(QStringLiteral("Cep :"), Label_Cep = value());
    panels->addWidget(customer);
    auto* sub = new QGroupBox(this);
    auto* s = new QFormLayout(sub);
    s->addRow(QStringLiteral("Ortağı :"), Label_Ortak = text());
    s->addRow(QStringLiteral("Komisyoncu :"), Label_Komisyoncu = text());
    s->addRow(QStringLiteral("Adres :"), Label_EkAdres = text());
    s->addRow(QStringLiteral("Şehir :"), Label_EkSehir = value());
    s->addRow(QStringLiteral("Grup 1 :"), Label_Grup1 = text());
    s->addRow(QStringLiteral("Grup 2 :"), Label_Grup2 = text());
    s->addRow(QStringLiteral("Grup 3 :"), Label_Grup3 = text());
    s->addRow(QStringLiteral("Satış Fiyat Seviyesi :"), Label_FiyatSeviyesi = value());
    s->addRow(QStringLiteral("Satışlar Vadesi :"), Label_SatislarVadesi = value());
    s->addRow(QStringLiteral("Satışlar Vade Gün :"), Label_VadeGun = value());
    s->addRow(QStringLiteral("Genel Hesap Vadesi :"), Label_HesapVadesi = value());
    s->addRow(QStringLiteral("Dönüm :"), Label_Donum = value());
    s->addRow(QStringLiteral("Sezon sonu Tarihi :"), Label_SezonSonuTarihi = value());
    s->addRow(QStringLiteral("Borç Değerlendirme Tipi :"), Label_BorcTipi = value());
    s->addRow(QStringLiteral("Açıklama :"), Label_Aciklama = text());
    panels->addWidget(sub);
    auto* sums = new QGroupBox(this);
    auto* t = new QFormLayout(sums);
    t->addRow(QStringLiteral("Satış"), Label_Satis = value());
    t->addRow(QStringLiteral("Ek Hesap Tahsilat"), Label_EkHesapTahsilat = value());
    t->addRow(QStringLiteral("Komisyoncu Tahsilat"), Label_KomisyoncuTahsilat = value());
    t->addRow(QStringLiteral("Iskonto"), Label_Iskonto = value());
    t->addRow(QStringLiteral("Toplam Tahsilat"), Label_ToplamTahsilat = value());
    t->addRow(QStringLiteral("Iade"), Label_Iade = value());
    // Lets eventFilter() see double clicks on the sums, for which a plain QLabel has no signal.
    for (QLabel* l : {Label_Satis, Label_EkHesapTahsilat, Label_KomisyoncuTahsilat, Label_Iskonto,
                      Label_ToplamTahsilat, Label_Iade})
        l->installEventFilter(this);
    panels->addWidget(sums);
    box->addLayout(panels);

    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    // The view row serves as the index into m_accounts, so load() must hand the rows to the model
    // in that vector's order.
    connect(Grid_EkHesap, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { ShowSeasonClosedAccount(i.row()); });
    // Makes a slot for one opener. The id is copied, while m_shown is read through this at trigger
    // time, so a connection made now opens for the sub-account shown later; before a sub-account
    // is shown m_shown is 0 and nothing opens.
    const auto open = [this](OpenerId id) {
        return [this, id] {
            if (m_shown > 0 && !m_accounts.empty())
                shell::open(id, {m_shown});
        };
    };
    connect(Action_Detay, &QAction::triggered, this, open(OpenerId::ShowEkHesapDetay));
    connect(Action_Satislar, &QAction::triggered, this, open(OpenerId::ShowSatilanMallarListesi));
    connect(Action_Tahsilatlar, &QAction::triggered, this, open(OpenerId::ShowEkHesapTahsilatListesi));
    connect(Action_Fisler, &QAction::triggered, this, open(OpenerId::ShowEkHesapFisListesi));
    // Returns have a further condition: with a total of 0 no list is opened, whatever the state of
    // the command.
    connect(Action_Iadeler, &QAction::triggered, this, [this, open] {
        if (m_totals.Iade > 0)
            open(OpenerId::ShowEkHesapIadeler)();
    });
}

// The window is returned hidden and without a parent; it frees itself on close. An empty argument
// list gives customer 0.
QWidget* makeSezonSonuEkHesap(const QVariantList& args)
{
    auto* w = new TForm_SezonSonuEkHesap;
    w->CustomerNo = args.value(0).toInt();
    return w;
}

void TForm_SezonSonuEkHesap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt also sends show events when a window comes back, for example from being minimised; the
    // data is read only for the first one.
    if (m_started)
        return;
    // Set before the read, so a failed load is told once and not tried again at the next show.
    m_started = true;
    try {
        load();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_SezonSonuEkHesap::load()
{
    const platform::db::ReadHandle r = dm().ReadTransaction();
    const SeasonCustomer c = readSeasonCustomer(r, CustomerNo);
    Label_No->setText(c.RECORD_ID);
    Label_Adi->setText(c.ADI);
    Label_Soyadi->setText(c.SOYADI);
    Label_Kodu->setText(c.ID);
    Label_Adres->setText(c.ADRES);
    Label_Ilce->setText(c.ILCE);
    Label_Sehir->setText(c.SEHIR);
    Label_Tel->setText(c.TELEFON);
    Label_Cep->setText(c.CEPTLFN);

    // Kept for the life of the window: later selections take their settings from this list and ask
    // the database for the totals only.
    m_accounts = readSeasonClosedAccounts(r, CustomerNo);
    std::vector<std::vector<QVariant>> rows;
    for (const SeasonClosedAccount& a : m_accounts)
        rows.push_back({a.ORTAK});
    m_model->setRows({QStringLiteral("ORTAK")}, std::move(rows));
    const bool any = !m_accounts.empty();
    // All five are switched here first; ShowSeasonClosedAccount(0) then turns the returns command
    // off again if the first sub-account has none. In the other order this loop would undo that.
    for (QAction* a : {Action_Detay, Action_Satislar, Action_Tahsilatlar, Action_Fisler, Action_Iadeler})
        a->setEnabled(any);
    if (any) {
        // Moving the current row does not refresh the details, as no slot here listens to it;
        // hence the call that follows.
        Grid_EkHesap->setCurrentRow(0);
        ShowSeasonClosedAccount(0);
    }
}

void TForm_SezonSonuEkHesap::ShowSeasonClosedAccount(int row)
{
    // Also covers Enter in an empty grid, where there is no valid current row; the details then
    // stay as they are.
    if (row < 0 || row >= int(m_accounts.size()))
        return;
    const SeasonClosedAccount& a = m_accounts[std::size_t(row)];
    m_shown = a.RECORD_NO;
    Label_Ortak->setText(a.ORTAK);
    Label_Komisyoncu->setText(a.Komisyoncu.trimmed());
    Label_EkAdres->setText(a.ADRES);
    Label_EkSehir->setText(a.SEHIR);
    Label_Grup1->setText(a.GRUP1);
    Label_Grup2->setText(a.GRUP2);
    Label_Grup3->setText(a.GRUP3);
    Label_FiyatSeviyesi->setText(priceLevelText(a.SATISFIYATSEVIYESI));
    Label_SatislarVadesi->setText(seasonDate(a.SATISLARVADESI));
    Label_VadeGun->setText(QString::number(a.VADEGUN));
    Label_HesapVadesi->setText(seasonDate(a.HESAPVADESI));
    Label_Donum->setText(platform::text::Format(QStringLiteral("%0.0n"), {a.DONUM}));
    Label_SezonSonuTarihi->setText(a.SEZONSONUISLEMTARIHI.isValid()
                                       ? a.SEZONSONUISLEMTARIHI.toString(QStringLiteral("dd-MM-yyyy"))
                                       : QString());
    Label_BorcTipi->setText(debtTypeText(a.BORCDEGERLENDIRMETIPI));
    Label_Aciklama->setText(a.ACIKLAMA);
    try {
        // The totals are read anew at each selection through a handle asked for here, since the
        // one in load() lasts only for that call.
        m_totals = readSeasonClosedTotals(dm().ReadTransaction(), a.RECORD_NO);
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        // Zeros replace the figures of the sub-account shown before, which would otherwise stand
        // beside this one's settings.
        m_totals = {};
    }
    Label_Satis->setText(money(m_totals.Satis));
    Label_EkHesapTahsilat->setText(money(m_totals.EkHesapTahsilat));
    Label_KomisyoncuTahsilat->setText(money(m_totals.KomisyoncuTahsilat));
    Label_Iskonto->setText(money(m_totals.Iskonto));
    Label_ToplamTahsilat->setText(money(m_totals.ToplamTahsilat()));
    Label_Iade->setText(money(m_totals.Iade));
    // A returns total of 0 disables the command and gives the label a plain arrow; 125.50 enables
    // it and gives the hand.
    const bool iade = m_totals.Iade > 0;
    Action_Iadeler->setEnabled(iade);
    Label_Iade->setCursor(iade ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Set here rather than in the constructor, these cursors appear once a sub-account is shown
    // and a double click has something to open.
    for (QLabel* l : {Label_Satis, Label_EkHesapTahsilat, Label_KomisyoncuTahsilat, Label_Iskonto,
                      Label_ToplamTahsilat})
        l->setCursor(Qt::PointingHandCursor);
}

bool TForm_SezonSonuEkHesap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid_EkHesap && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ShowSeasonClosedAccount(Grid_EkHesap->currentRow());
            // Consumed, so the grid does not act on the key as well.
            return true;
        }
    }
    // Each sum leads to the command for the list behind it; the four collection sums share one.
    // The event is not consumed and goes on to the label.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label_Satis)
            Action_Satislar->trigger();
        else if (watched == Label_EkHesapTahsilat || watched == Label_KomisyoncuTahsilat ||
                 watched == Label_Iskonto || watched == Label_ToplamTahsilat)
            Action_Tahsilatlar->trigger();
        else if (watched == Label_Iade)
            Action_Iadeler->trigger();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace collections
