/*
 * Puts three stock list windows on the shared ListWindow frame. The constructors lay out boxes,
 * options and grids, and the factories at the end set the record keys afterwards, so the keys are
 * read later, in the overrides the frame calls. Two of the windows give their grid a statement to
 * run; the movements window reads its rows itself in afterOpen and hands them to an in-memory
 * grid. The drill-downs of the first two share one helper, which opens the movements by warehouse
 * and goods key.
 */
#include "purchases/Unit_DepoStokListesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "purchases/engine/WarehouseLists.h"
#include "shell/Openers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace purchases {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;

// Both pointers are set by the factories and name the window made last; a QPointer turns null by
// itself when that window is destroyed, so test it before use.
QPointer<TForm_DepoStokListesi> Form_DepoStokListesi;
QPointer<TForm_MalDepoStok> Form_MalDepoStok;

namespace depo_stok {

const QString kMiktar = QString::fromLatin1(platform::text::kQuantityMask);
const QColor kStokPaint(0x80, 0x80, 0x80);

// The order is warehouse first, then goods, as makeDepoMalHareketListesi reads its arguments. Both
// are plain ints, so a swapped call would compile and list the wrong movements.
void openMovements(int depo, int mal)
{
    shell::open(shell::OpenerId::ShowDepoMalHareketListesi, {depo, mal});
}

// The stock box: light grey from 0 up, red below.
void paintStock(QLineEdit* box, double stock)
{
    // Works on a copy of the box's palette, so the colours other than the background stay as they
    // were. A stock of 0 is still grey, -0.5 is red.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, stock >= 0 ? QColor(Qt::lightGray) : QColor(Qt::red));
    box->setPalette(p);
}

}  // namespace depo_stok

// --- every goods item of one warehouse ---------------------------------------------------

TForm_DepoStokListesi::TForm_DepoStokListesi()
    : ListWindow(QStringLiteral("TForm_DepoStokListesi"), QStringLiteral("Depo Stok Listesi"), Lifecycle::OnDemand)
{
    Edit_DepoAdi = addHeaderBox(QStringLiteral("Depo Adı :"), 240);
    CB_SifirStok = addOption(QStringLiteral("Sıfır stoklu Malları Listeleme"), false, true);
    ListGrid& g = addGrid({{.field = "NOSU", .title = "Mal No", .width = 60},
                           {.field = "MALADI", .title = "Mal Adı", .width = 220},
                           {.field = "G_MIKTAR", .title = "Giriş", .width = 80, .displayFormat = depo_stok::kMiktar},
                           {.field = "C_MIKTAR", .title = "Çıkış", .width = 80, .displayFormat = depo_stok::kMiktar},
                           {.field = "STOK", .title = "Depo Stok", .width = 90, .displayFormat = depo_stok::kMiktar,
                            .color = QColor(Qt::blue), .textColor = QColor(Qt::white)}});
    g.searchField = QStringLiteral("MALADI");
    // KAYIT_NO is not among the shown columns, so the statement has to deliver it besides them.
    g.recordField = QStringLiteral("KAYIT_NO");
    // Captures the window, not the number: WarehouseNo is still 0 while the constructor runs and
    // is read when a row is opened. A key of 0 or below opens nothing.
    g.drillDown = [this](int mal) {
        if (mal > 0)
            depo_stok::openMovements(WarehouseNo, mal);
        return 0;
    };
    Btn_Cikis->setText(QStringLiteral("Çik"));
    resize(640, 520);
}

void TForm_DepoStokListesi::fillHeader()
{
    // buildTitle and printForm take the warehouse name from this box, so it has to be filled
    // before either runs.
    Edit_DepoAdi->setText(readWarehouseName(data::ZELPData->ReadTransaction(), WarehouseNo));
}

void TForm_DepoStokListesi::buildStatements()
{
    // The option is read at the moment the statement is built; a change of the tick shows up in
    // the list once the statement is built again.
    liste().statement = warehouseStockStatement(WarehouseNo, CB_SifirStok->isChecked());
}

QString TForm_DepoStokListesi::buildTitle()
{
    return Edit_DepoAdi->text() + QStringLiteral(" Stok Listesi ");
}

std::optional<platform::report::ListReport> TForm_DepoStokListesi::printForm()
{
    platform::report::ListReport r;
    r.heading = windowTitle();
    r.jobTitle = windowTitle();
    r.title = Edit_DepoAdi->text() + QStringLiteral(" Stok Listesi ");
    // The fields repeat those of the grid in the constructor, so a column renamed in the statement
    // has to be changed in both places. The name column uses named members because it leaves out
    // alignment and format and sets a word length.
    r.columns = {{QStringLiteral("   Mal No   "), QStringLiteral("NOSU"), 22, Align::Right},
                 {.title = QStringLiteral("                            Mal Adı                                "),
                  .field = QStringLiteral("MALADI"), .width = 80, .wordLength = data::kNameWordLength},
                 {QStringLiteral("     Giren Miktar    "), QStringLiteral("G_MIKTAR"), 30, Align::Right, depo_stok::kMiktar},
                 {QStringLiteral("    Çıkan Miktar   "), QStringLiteral("C_MIKTAR"), 30, Align::Right, depo_stok::kMiktar},
                 {QStringLiteral("     Stok Miktarı     "), QStringLiteral("STOK"), 30, Align::Right, depo_stok::kMiktar}};
    return r;
}

// --- one goods item in every warehouse ----------------------------------------------------

TForm_MalDepoStok::TForm_MalDepoStok()
    : ListWindow(QStringLiteral("TForm_MalDepoStok"), QStringLiteral("Mal Depolar Stok Dağılımı"), Lifecycle::OnDemand)
{
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Adı :"), 200);
    ListGrid& g = addGrid({{.field = "DEPOADI", .title = "Depo Adı", .width = 240},
                           {.field = "STOK", .title = "Stok", .width = 90, .displayFormat = depo_stok::kMiktar}});
    g.recordField = QStringLiteral("DEPOREC");
    // The drill-down receives the warehouse key alone, so the stock is looked up in the model at
    // the grid's current row.
    g.drillDown = [this](int depo) {
        const lists::ListModel& m = *liste().model;
        const int row = liste().grid->currentIndex().row();
        // The row is -1 when no cell is current. A stock of exactly 0 opens nothing, while a
        // negative one such as -3 does. The goods key passed on is recordNo, because GoodsId holds
        // RECORD_ID, a different number.
        if (row >= 0 && m.value(row, QStringLiteral("STOK")).toDouble() != 0 && m_goods.recordNo > 0)
            depo_stok::openMovements(depo, m_goods.recordNo);
        return 0;
    };
    Edit_Toplam = addTotal(g, QStringLiteral("Toplam :"), QStringLiteral("STOK"), TotalFormat::Quantity);
    Btn_Yazdir->hide();
    Btn_Yardim->hide();
    Btn_Cikis->setText(QStringLiteral("Çık"));
    resize(420, 360);
}

void TForm_MalDepoStok::fillHeader()
{
    // If the goods item is not found, a default-built record replaces whatever m_goods held, so
    // nothing of an earlier item stays behind.
    m_goods = readPurchasedGoods(data::ZELPData->ReadTransaction(), GoodsId).value_or(PurchasedGoods{});
    Edit_MalNo->setText(m_goods.RECORD_ID.toString());
    Edit_MalKodu->setText(m_goods.ID.toString());
    Edit_MalAdi->setText(m_goods.ADI.toString());
}

void TForm_MalDepoStok::buildStatements()
{
    // Depends on fillHeader having loaded m_goods first; GoodsId would be the wrong key here.
    liste().statement = goodsWarehouseStockStatement(m_goods.recordNo);
}

// --- the movements of one goods item in one warehouse --------------------------------------

TForm_DepoMalHareketListesi::TForm_DepoMalHareketListesi()
    : ListWindow(QStringLiteral("TForm_DepoMalHareketListesi"), QStringLiteral("Depo - Mal Hareket Listesi"),
                 Lifecycle::OnDemand)
{
    Edit_DepoAdi = addHeaderBox(QStringLiteral("Depo Adı :"), 200);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Mal Adı :"), 200);
    CB_Alislar = addOption(QStringLiteral("Alişlar"), true, true);
    CB_Satislar = addOption(QStringLiteral("Satışlar"), true, true);
    CB_DepoIslem = addOption(QStringLiteral("Depo İşlemleri"), true, true);
    CB_Iade = addOption(QStringLiteral("İade"), true, true);
    ListGrid& g = addGrid({{.field = "RX_EVRAKNO", .title = "Evrak NO", .width = 70},
                           {.field = "RX_TARIH", .title = "Tarih", .width = 80},
                           {.field = "RX_CARIADI", .title = "Adi", .width = 220},
                           {.field = "RX_ISLEM", .title = "İşlem", .width = 170},
                           {.field = "RX_GIREN", .title = "Giren", .width = 70, .displayFormat = depo_stok::kMiktar},
                           {.field = "RX_CIKAN", .title = "Çıkan", .width = 70, .displayFormat = depo_stok::kMiktar},
                           {.field = "RX_USER", .title = "Kullanıcı Adi", .width = 100}});
    // This grid has no statement, which is why buildStatements is empty in this class; afterOpen
    // supplies the rows.
    g.inMemory = true;
    // These three boxes are not bound to a grid column, unlike the total in TForm_MalDepoStok;
    // afterOpen writes their text.
    Edit_Giren = addTotalBox(g, QStringLiteral("Giren Miktar"));
    Edit_Cikan = addTotalBox(g, QStringLiteral("Çıkan Miktar"));
    Edit_Stok = addTotalBox(g, QStringLiteral("Stok"));
    Btn_Yazdir->hide();
    Btn_Yardim->hide();
    Btn_Cikis->setText(QStringLiteral("Çık"));
    resize(860, 480);
}

void TForm_DepoMalHareketListesi::fillHeader()
{
    platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    Edit_DepoAdi->setText(readWarehouseName(reader, WarehouseNo));
    Edit_MalAdi->setText(readGoodsName(reader, GoodsNo));
}

void TForm_DepoMalHareketListesi::afterOpen()
{
    platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    // The totals are read without the four options, so unticking one shortens the list but leaves
    // the three boxes unchanged.
    const MovementTotals t = readMovementTotals(reader, WarehouseNo, GoodsNo);
    Edit_Giren->setText(platform::text::quantity(t.giren));
    Edit_Cikan->setText(platform::text::quantity(t.cikan));
    Edit_Stok->setText(platform::text::quantity(t.stok()));
    depo_stok::paintStock(Edit_Stok, t.stok());
    // The counter goes up together with the sound, so beeps() tells how often this window has
    // signalled a negative stock.
    if (t.stok() < 0) {
        ++m_beeps;
        QApplication::beep();
    }

    // The four ticks are passed by position, and since they are all bools a changed order would
    // compile and filter the wrong kinds.
    const MovementKinds kinds{CB_Alislar->isChecked(), CB_Satislar->isChecked(), CB_DepoIslem->isChecked(),
                              CB_Iade->isChecked()};
    std::vector<std::vector<QVariant>> rows;
    // The date goes in as text and an invalid one becomes an empty cell; the quantities stay
    // numbers so that the column mask can format them.
    for (const WarehouseMovement& m : readWarehouseMovements(reader, WarehouseNo, GoodsNo, kinds))
        rows.push_back({m.evrakNo, m.tarih.toString(QStringLiteral("dd-MM-yyyy")), m.cariAdi, m.islem, m.giren,
                        m.cikan, m.user});
    // The names must stand in the same order as the values pushed into each row above, because the
    // two are matched by position.
    liste().model->setRows({QStringLiteral("RX_EVRAKNO"), QStringLiteral("RX_TARIH"), QStringLiteral("RX_CARIADI"),
                            QStringLiteral("RX_ISLEM"), QStringLiteral("RX_GIREN"), QStringLiteral("RX_CIKAN"),
                            QStringLiteral("RX_USER")},
                           std::move(rows));
}

QWidget* makeDepoStokListesi(const QVariantList& args)
{
    // A missing argument gives 0, since value() then returns an invalid QVariant. The window has
    // no parent; the caller gets the pointer.
    auto* w = new TForm_DepoStokListesi;
    w->WarehouseNo = args.value(0).toInt();
    Form_DepoStokListesi = w;
    return w;
}

QWidget* makeMalDepoStok(const QVariantList& args)
{
    // The argument is the goods RECORD_ID; fillHeader turns it into the record number that the
    // statement and the drill-down need.
    auto* w = new TForm_MalDepoStok;
    w->GoodsId = args.value(0).toInt();
    Form_MalDepoStok = w;
    return w;
}

QWidget* makeDepoMalHareketListesi(const QVariantList& args)
{
    auto* w = new TForm_DepoMalHareketListesi;
    w->WarehouseNo = args.value(0).toInt();
    // Here the second argument is the goods record number itself, so no lookup stands between it
    // and the movement queries.
    w->GoodsNo = args.value(1).toInt();
    return w;
}

}  // namespace purchases
