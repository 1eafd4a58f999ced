#include "companions/Unit_StokListe.h"

#include "companions/engine/CompanionReads.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace companions {

namespace stok_liste {

// A lookup list: an empty entry (no choice) above the values.
QComboBox* lookup(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->addItem(QString());
    return c;
}

void fill(QComboBox* combo, const QStringList& values)
{
    combo->clear();
    combo->addItem(QString());
    combo->addItems(values);
}

QVariant chosen(const QComboBox* combo)
{
    const QString text = combo->currentText();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace stok_liste

TForm_StokListe::TForm_StokListe(platform::db::Connection& database, StatusLabels status, QWidget* parent)
    : CompanionListWindow(QStringLiteral("Stok Listesi"), database, std::move(status), parent)
{
    CB_Grup1 = stok_liste::lookup(this);
    CB_Grup2 = stok_liste::lookup(this);
    CB_Firma = stok_liste::lookup(this);
    addSelection(QStringLiteral(" İlaç Grup 1 "), CB_Grup1);
    addSelection(QStringLiteral(" İlaç Grup 2 "), CB_Grup2);
    addSelection(QStringLiteral(" Firma "), CB_Firma);
    DE_Tarih = new platform::ui::DateEdit(this, false);
    DE_Tarih->setValue(QDate::currentDate());
    addSelection(QStringLiteral("Baz Tarih "), DE_Tarih);

    auto* tercihler = new QWidget(this);
    auto* t = new QVBoxLayout(tercihler);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(new QLabel(QStringLiteral("İlaç Türü"), tercihler));
    RB_Ilce = new QRadioButton(QStringLiteral("İlçe Tarım İlaçları"), tercihler);
    RB_Tumu = new QRadioButton(QStringLiteral("Tüm İlaçlar"), tercihler);
    RB_Ilce->setChecked(true);
    auto* group = new QButtonGroup(tercihler);
    group->addButton(RB_Ilce);
    group->addButton(RB_Tumu);
    t->addWidget(RB_Ilce);
    t->addWidget(RB_Tumu);
    CB_Stokdakiler = new QCheckBox(QStringLiteral("Stokdaki ürünleri Listele"), tercihler);
    t->addWidget(CB_Stokdakiler);
    addSelection(QStringLiteral("Tercihler"), tercihler);

    Model = new platform::ui::QueryModel(m_db, this);
    Grid = new platform::ui::DataGrid(this);
    Grid->setQueryModel(Model);
    Grid->setColumns({
        {.field = QStringLiteral("KAYIT_NO"), .title = QStringLiteral("KAYIT_NO"), .visible = false},
        {.field = QStringLiteral("NOSU"), .title = QStringLiteral("NOSU"), .visible = false},
        {.field = QStringLiteral("KODU"), .title = QStringLiteral("KODU"), .visible = false},
        {.field = QStringLiteral("BARKOD"), .title = QStringLiteral("Barkod"), .width = 110},
        {.field = QStringLiteral("MALADI"), .title = QStringLiteral("Adı"), .width = 170},
        {.field = QStringLiteral("RUH_FIRMA"), .title = QStringLiteral("Firma"), .width = 170},
        {.field = QStringLiteral("ETKEN"), .title = QStringLiteral("Etken Madde"), .width = 220},
        {.field = QStringLiteral("RUH_TARIH"), .title = QStringLiteral("Tarih"), .width = 80,
         .displayFormat = QStringLiteral("dd.mm.yyyy")},
        {.field = QStringLiteral("RUH_NO"), .title = QStringLiteral("Ruhsat No"), .width = 100},
        {.field = QStringLiteral("STOK_G"), .title = QStringLiteral("Stok"), .width = 80,
         .displayFormat = QString::fromLatin1(platform::text::kQuantityMask)},
    });
    body()->addWidget(Grid);
    FormCreate();
}

bool TForm_StokListe::open(bool inStockOnly, const QVariant& firma, const QVariant& grup1, const QVariant& grup2,
                           const QDate& tarih, bool ilceOnly)
{
    data::applyStatement(*Model, stockAtDateStatement({firma, grup1, grup2, tarih, ilceOnly, inStockOnly}));
    Model->open();
    return true;
}

void TForm_StokListe::FormCreate()
{
    setStatus(QStringLiteral(" Stok listesi oluşturuluyor."));
    const QDate today = QDate::currentDate();
    try {
        open(false, {}, {}, {}, today, true);
    } catch (const platform::db::DbError& first) {
        // A database made before the procedure shipped: install it once.
        setStatus(QStringLiteral(" Stok listesi update ediliyor."));
        // MALSTOKLISTE_TARIH asks STOK_HAREKETI_SONRA: it is installed first.
        data::Outcome installed = data::Outcome::unchanged();
        for (const char* name : {"STOK_HAREKETI_SONRA", "MALSTOKLISTE_TARIH"}) {
            installed = installMissingProcedure(m_db, QString::fromLatin1(name));
            if (installed.status == data::Outcome::Status::Failed)
                break;
        }
        if (installed.status == data::Outcome::Status::Failed) {
            showCheck(*installed.check, platform::ui::MsgKind::Error);
        } else {
            try {
                open(false, {}, {}, {}, today, true);
            } catch (const platform::db::DbError& e) {
                showError(e);
            }
        }
    }
    try {
        platform::db::Transaction reader(m_db, platform::db::TransactionParams::reader());
        stok_liste::fill(CB_Firma, readLicenceFirms(reader));
        stok_liste::fill(CB_Grup1, readGoodsGroups(reader, 1));
        stok_liste::fill(CB_Grup2, readGoodsGroups(reader, 2));
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
    DE_Tarih->setValue(today);
    setStatus(QString());
}

void TForm_StokListe::Act_LISTExecute()
{
    setStatus(QStringLiteral(" Stok listesi oluşturuluyor."));
    try {
        open(CB_Stokdakiler->isChecked(), stok_liste::chosen(CB_Firma), stok_liste::chosen(CB_Grup1),
             stok_liste::chosen(CB_Grup2), DE_Tarih->date(), RB_Ilce->isChecked());
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
    setStatus(QString());
}

}  // namespace companions
