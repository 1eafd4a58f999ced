/*
 * Builds list windows for returns to suppliers, one supplier's documents and the opening stock,
 * all on a shared list frame. The constructors lay out header boxes, columns, totals and
 * drill-downs; fillHeader then turns the record number given by the opener into header texts and
 * keys, and buildStatements hands the grid its statement. For the goods item's returns the header
 * has to be read first, because the statement's key comes out of it. Printed totals are copied
 * from the boxes on screen, so a form is filled in after the list has loaded. The make functions
 * at the end turn the opener's arguments into windows.
 */
#include "purchases/Unit_AlisIadeListesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/ui/DbErrors.h"
#include "purchases/engine/EntryReads.h"
#include "purchases/engine/Openings.h"
#include "purchases/engine/OrderReturn.h"
#include "purchases/engine/PurchaseSave.h"
#include "purchases/engine/SupplierStatement.h"
#include "purchases/Unit_FirmaMutabakat.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace purchases {

namespace iadelistesi {

using lists::ListGrid;
using lists::TotalFormat;
using platform::report::Align;
using platform::report::ListReport;
using shell::OpenerId;

// The amount columns on screen and the printed ones share this mask, so a change here shows in
// both. The costs in the opening stock use a longer mask of their own.
const QString kMoney = QStringLiteral(",0.00");

// The record number travels as a one-element argument list. The make functions below read their
// own key from the same position, args.value(0), so the key has to stay first.
void openWith(OpenerId id, int recordNo)
{
    shell::open(id, {recordNo});
}

}  // namespace iadelistesi

// --- every return --------------------------------------------------------------------

TForm_AlisIadeListesi::TForm_AlisIadeListesi()
    : AlisListesi({QStringLiteral("TForm_AlisIadeListesi"), QStringLiteral("Sipariş İade Listesi"), purchases::Track::Order,
                   QString(), [](int recordNo) { iadelistesi::openWith(iadelistesi::OpenerId::ShowAlisIadeDetay, recordNo); },
                   &orderReturnsStatement})
{
    using iadelistesi::kMoney;
    // The grid belongs to the base class, which was given orderReturnsStatement for its rows. The
    // field names set here, and the one summed below, therefore have to be fields of that
    // statement.
    lists::ListGrid& g = liste();
    g.grid->setColumns({{.field = "EVRAKNO", .title = "Fatura No", .width = 70},
                        {.field = "ISLEMTARIHI", .title = "Tarihi", .width = 80},
                        {.field = "ADI", .title = "Firm Adı", .width = 240},
                        {.field = "TOPLAM", .title = "Genel Toplam", .width = 110, .displayFormat = kMoney, .tag = 1}});
    ST_GENELTOPLAM = addTotal(g, QStringLiteral("Genel Toplam :"), QStringLiteral("TOPLAM"),
                              iadelistesi::TotalFormat::Amount);
    // The list has no print form.
    Btn_Yazdir->setEnabled(false);
    resize(640, 480);
}

// --- the returns of one goods item ------------------------------------------------------

TForm_MalAlisIadeler::TForm_MalAlisIadeler()
    : ListWindow(QStringLiteral("TForm_MalAlisIadeler"), QStringLiteral("Mal Sipariş İadeler"), Lifecycle::OnDemand)
{
    using iadelistesi::kMoney;
    using iadelistesi::TotalFormat;
    // The captions of the two group boxes are taken from the program options when the window is
    // built, so a title changed later shows in the next window opened, not in this one.
    const data::TProgramOptions& o = data::ZELPData->ProgramOptions;
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Adı :"), 180);
    Edit_Grup1 = addHeaderBox(o.MALGRUP1TITLE + QStringLiteral(" :"));
    Edit_Grup2 = addHeaderBox(o.MALGRUP2TITLE + QStringLiteral(" :"));
    Edit_Firma = addHeaderBox(QStringLiteral("Firması :"), 180);
    iadelistesi::ListGrid& g = addGrid({{.field = "EVRAKNO", .title = "Fatura No", .width = 70},
                                        {.field = "ISLEMTARIHI", .title = "FaturaTarihi", .width = 80},
                                        {.field = "ADI", .title = "Firma Adı", .width = 200},
                                        {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                                        {.field = "FIYAT", .title = "Fiyat", .width = 90, .displayFormat = kMoney},
                                        {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = kMoney}});
    g.totalsWithRows = true;
    ST_Adet = addTotal(g, QStringLiteral("Adet : "), QStringLiteral("ADET"), TotalFormat::Quantity);
    ST_Toplam = addTotal(g, QStringLiteral("Toplam : "), QStringLiteral("TOPLAM"), TotalFormat::Amount);
    ST_Kalem = addTotal(g, QStringLiteral("İşlem Adet : "), QString(), TotalFormat::Amount);
    Btn_Yazdir->setEnabled(false);
    resize(720, 480);
}

// Looks the item up by MalNo, its RECORD_ID, and keeps its recordNo for the statement, which
// selects by that other key. When no item is found a default PurchasedGoods stands in: the boxes
// are filled from its fields and m_mal takes its recordNo, so nothing of an earlier item stays
// behind.
void TForm_MalAlisIadeler::fillHeader()
{
    const std::optional<PurchasedGoods> goods = readPurchasedGoods(data::ZELPData->ReadTransaction(), MalNo);
    const PurchasedGoods g = goods.value_or(PurchasedGoods{});
    m_mal = g.recordNo;
    Edit_MalNo->setText(g.RECORD_ID.toString());
    Edit_MalKodu->setText(g.ID.toString());
    Edit_MalAdi->setText(g.ADI.toString());
    Edit_Grup1->setText(g.GRUP1.toString());
    Edit_Grup2->setText(g.GRUP2.toString());
    Edit_Firma->setText(g.FIRMAADI.toString());
}

// Depends on m_mal from fillHeader. Run before it, the statement would be built with the initial
// -1 or with the item of the previous load.
void TForm_MalAlisIadeler::buildStatements() { grid().statement = goodsReturnLinesStatement(m_mal); }

// --- one supplier's documents -------------------------------------------------------------

const FirmaAlisListesi::Use& FirmaAlisListesi::use(SupplierDocuments documents)
{
    using iadelistesi::kMoney;
    using platform::report::Align;
    // The date mask is used by the print columns alone; the grid columns for dates carry no
    // display format.
    const QString date = QStringLiteral("dd.mm.yyyy");
    // Each description is a function-local static, built on the first call and kept until the
    // program ends. The window relies on that lifetime, since it stores a reference to its Use and
    // reads it again for statements, drill-downs and printing. The summed field has to appear in
    // both column lists, because the screen total and the printed total are looked up by its name.
    static const Use invoiced{
        QStringLiteral("TForm_FirmaAlisFaturalari"), QStringLiteral("Firma Alış Faturaları Listesi "),
        QStringLiteral("Firma Alış faturaları Listesi"), SupplierDocuments::InvoicedPurchases,
        {{.field = "FATURANO", .title = "Fatura No", .width = 70},
         {.field = "FATURATARIHI", .title = "Tarih", .width = 80},
         {.field = "TOPLAM", .title = "Mal Toplam(+)", .width = 100, .displayFormat = kMoney, .tag = 1},
         {.field = "ISKONTO", .title = "İskonto(-)", .width = 90, .displayFormat = kMoney, .tag = 1},
         {.field = "F_1", .title = "Masraflar(+)", .width = 90, .displayFormat = kMoney, .tag = 1},
         {.field = "KDV", .title = "Kdv(+)", .width = 90, .displayFormat = kMoney, .tag = 1},
         {.field = "GENELTOPLAM", .title = "Genel Toplamı(=)", .width = 110, .displayFormat = kMoney, .tag = 1}},
        QStringLiteral("GENELTOPLAM"),
        {{"    Tarih    ", "FATURATARIHI", 22, Align::Center, date},
         {" Fatura No ", "FATURANO", 20, Align::Right},
         {"      Mal Toplam      ", "TOPLAM", 26, Align::Right, kMoney},
         {"      Iskonto      ", "ISKONTO", 24, Align::Right, kMoney},
         {"      Masraf      ", "F_1", 24, Align::Right, kMoney},
         {"      K.D.V.      ", "KDV", 24, Align::Right, kMoney},
         {"      Genel Toplam      ", "GENELTOPLAM", 28, Align::Right, kMoney}},
        shell::OpenerId::ShowAlisFaturasiDetay};
    // Order purchases have no discount or VAT columns, on screen or on paper. GENELTOPLAM is still
    // the field summed, as for the invoiced ones.
    static const Use order{
        QStringLiteral("TForm_FirmaAlisGFaturalari"), QStringLiteral("Firma Alış Sipariş Faturaları Listesi "),
        QStringLiteral("Firma Alış Sipariş Faturaları Listesi"), SupplierDocuments::OrderPurchases,
        {{.field = "FATURANO", .title = "Fatura No", .width = 70},
         {.field = "FATURATARIHI", .title = "Tarih", .width = 80},
         {.field = "TOPLAM", .title = "Mal Toplam(+)", .width = 100, .displayFormat = kMoney},
         {.field = "F_1", .title = "Masraflar(+)", .width = 90, .displayFormat = kMoney},
         {.field = "GENELTOPLAM", .title = "Genel Toplamı(=)", .width = 110, .displayFormat = kMoney}},
        QStringLiteral("GENELTOPLAM"),
        {{"    Tarih    ", "FATURATARIHI", 24, Align::Center, date},
         {" Fatura No ", "FATURANO", 22, Align::Right},
         {"      Mal Toplam      ", "TOPLAM", 40, Align::Right, kMoney},
         {"      Masraf      ", "F_1", 40, Align::Right, kMoney},
         {"      Genel Toplam      ", "GENELTOPLAM", 40, Align::Right, kMoney}},
        shell::OpenerId::ShowAlisGFaturasiDetay};
    // Returns name their number and date EVRAKNO and ISLEMTARIHI where purchases have FATURANO and
    // FATURATARIHI, and they sum TOPLAM. A field name copied from one of the tables above would
    // therefore not match here.
    static const Use returns{
        QStringLiteral("TForm_FirmaAlisIadeler"), QStringLiteral("Firma Alış Sipariş İadeleri "),
        QStringLiteral("Firma Alış Sipariş İadeleri Listesi"), SupplierDocuments::OrderReturns,
        {{.field = "EVRAKNO", .title = "Fatura No", .width = 70},
         {.field = "ISLEMTARIHI", .title = "Tarih", .width = 80},
         {.field = "TOPLAM", .title = "Toplam", .width = 110, .displayFormat = kMoney}},
        QStringLiteral("TOPLAM"),
        {{"    Tarih    ", "ISLEMTARIHI", 40, Align::Center, date},
         {" Fatura No ", "EVRAKNO", 40, Align::Right},
         {"      Mal Toplam      ", "TOPLAM", 60, Align::Right, kMoney}},
        shell::OpenerId::ShowAlisIadeDetay};
    // With no default label, a compiler that checks enum switches can point out a new
    // SupplierDocuments value not handled here. The returns case leaves through break, so the
    // function ends in a return on every path.
    switch (documents) {
    case SupplierDocuments::InvoicedPurchases:
        return invoiced;
    case SupplierDocuments::OrderPurchases:
        return order;
    case SupplierDocuments::OrderReturns:
        break;
    }
    return returns;
}

// Keeps a reference to the description, not a copy, so the Use passed in must outlive the window;
// the statics in use() do. The supplier's number is stored first and is not looked up until
// fillHeader.
FirmaAlisListesi::FirmaAlisListesi(const Use& use, int firma)
    : ListWindow(use.windowClass, use.caption, Lifecycle::OnDemand), FirmaRecordNo(firma), m_use(use)
{
    // The shared builder receives a callback and adds its boxes through this window's own
    // addHeaderBox. The returned pointers are copied into members because fillHeader, eventFilter
    // and printForm need them later.
    const SupplierBoxes boxes = makeSupplierBoxes(
        [this](const QString& label, int width) { return addHeaderBox(label, width); }, this);
    ST_Adi = boxes.adi;
    ST_Adres = boxes.adres;
    ST_Ilce = boxes.ilce;
    ST_Sehir = boxes.sehir;
    ST_Tel = boxes.tel;
    ST_Fax = boxes.fax;
    ST_Cep = boxes.cep;
    ST_Borc = boxes.borc;
    ST_Alacak = boxes.alacak;
    ST_Bakiye = boxes.bakiye;
    iadelistesi::ListGrid& g = addGrid(use.columns);
    g.recordField = QStringLiteral("RECORD_NO");
    // A row without a positive record number opens nothing. The detail window comes from the Use,
    // so one handler serves purchases and returns alike.
    g.drillDown = [this](int recordNo) {
        if (recordNo > 0)
            iadelistesi::openWith(m_use.detail, recordNo);
        return 0;
    };
    // A return can be deleted from its detail window, which would leave its row and the total here
    // out of date.
    g.reloadAfterDrillDown = true;
    ST_Toplam = addTotal(g, QStringLiteral("Toplam :"), use.summed, iadelistesi::TotalFormat::Amount);
    ST_Adet = addTotal(g, QStringLiteral("Adet :"), QString(), iadelistesi::TotalFormat::Count);
    resize(860, 520);
}

// Goes from the supplier's record number to its account number, and from that to the statement
// header; both reads share one reader. If either finds nothing, default values take its place and
// overwrite what an earlier load left. The debit and credit are kept as numbers for the test in
// openStatement, and the supplier's number for the print form.
void FirmaAlisListesi::fillHeader()
{
    const auto reader = data::ZELPData->ReadTransaction();
    m_cari = readSupplierAccount(reader, FirmaRecordNo).value_or(SupplierAccount{}).cari;
    const StatementHeader h = readStatementHeader(reader, m_cari).value_or(StatementHeader{});
    m_borc = h.C_BORC;
    m_alacak = h.C_ALACAK;
    m_firmaNo = h.firmaNo;
    // The boxes are gathered again by position. All are QLineEdit pointers, so two swapped entries
    // would still compile and simply show a value in the wrong box; keep the order in step with
    // SupplierBoxes.
    SupplierBoxes{ST_Adi, ST_Adres, ST_Ilce, ST_Sehir, ST_Tel, ST_Fax, ST_Cep, ST_Borc, ST_Alacak, ST_Bakiye}.show(h);
}

// Selects by the supplier's own record number, not by the account number m_cari, so the rows do
// not depend on the header read.
void FirmaAlisListesi::buildStatements() { grid().statement = supplierDocumentsStatement(m_use.documents, FirmaRecordNo); }

QString FirmaAlisListesi::buildTitle() { return m_use.printTitle; }

void FirmaAlisListesi::openStatement()
{
    // Tests both sides and not the balance: with a debit of 500 and a credit of 500 the balance is
    // 0, yet the account has movements and its statement opens. With 0 on both sides, or no
    // account, nothing happens.
    if (m_cari <= 0 || (m_borc == 0 && m_alacak == 0))
        return;
    iadelistesi::openWith(iadelistesi::OpenerId::ShowFirmaMutabakat, m_cari);
    FormShow();
}

// Handles double clicks on the debit, credit and balance boxes. Returning true ends the event
// there, so the line edit does not also select a word, even when openStatement finds nothing to
// open. Other events go on to the base class.
bool FirmaAlisListesi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == ST_Borc || watched == ST_Alacak || watched == ST_Bakiye)) {
        openStatement();
        return true;
    }
    return ListWindow::eventFilter(watched, event);
}

// The supplier's name and phone, the count and the total are taken as text from the boxes, so the
// paper agrees with the screen. The total is tied to its column by the field name in m_use.summed.
std::optional<platform::report::ListReport> FirmaAlisListesi::printForm()
{
    platform::report::ListReport r;
    r.heading = m_use.printTitle;
    r.title = m_use.printTitle;
    r.columns = m_use.printColumns;
    r.headerLines = {QStringLiteral("Firma No: ") + m_firmaNo.toString(), ST_Adi->text(),
                     QStringLiteral("Tel : ") + ST_Tel->text()};
    r.summaryLabel = QStringLiteral("Sayı : ") + ST_Adet->text();
    r.totals = {{m_use.summed, QStringLiteral("Toplam : ") + ST_Toplam->text()}};
    return r;
}

// --- the opening stock ---------------------------------------------------------------------

TForm_MalDevirListesi::TForm_MalDevirListesi(int page)
    : ListWindow(QStringLiteral("TForm_MalDevirListesi"), QStringLiteral("Mal Devir Listesi"), Lifecycle::OnDemand)
{
    CheckBox_Deviri = addOption(QStringLiteral("Deviri Olan Malları Göster"), false, true);
    // Builds one page: a tab, its grid and the drill-down to the goods item. Both pages show the
    // same fields, and just three captions differ. The cost mask shows two decimals at least and
    // up to five, so a small unit cost such as 0.12345 is not cut to 0.12.
    const auto pageOf = [this](const QString& caption, const QString& q, const QString& c, const QString& t) {
        QWidget* p = addTab(caption);
        iadelistesi::ListGrid& g = addGrid({{.field = "RECORD_ID", .title = "No", .width = 60},
                                            {.field = "ID", .title = "Kodu", .width = 80},
                                            {.field = "ADI", .title = "Mal Adı", .width = 200},
                                            {.field = "MIKTAR", .title = q, .width = 100,
                                             .displayFormat = platform::text::kQuantityMask},
                                            {.field = "MALIYET", .title = c, .width = 110, .displayFormat = ",0.00###"},
                                            {.field = "F_1", .title = t, .width = 120, .displayFormat = ",0.00###"}},
                                           p);
        g.recordField = QStringLiteral("RECORD_NO");
        g.drillDown = [](int mal) {
            if (mal != 0)
                iadelistesi::openWith(iadelistesi::OpenerId::ShowMalDetay, mal);
            return 0;
        };
        return &g;
    };
    // The order of the two pageOf calls fixes the numbering: this page is grid 0 and tab 0, the
    // net page is grid 1 and tab 1. buildStatements and printForm count on it.
    iadelistesi::ListGrid* r = pageOf(QStringLiteral("Mal Devirleri"), QStringLiteral("Devir Miktarı"),
                                      QStringLiteral("Devir Maliyeti"), QStringLiteral("Toplam Maliyeti"));
    ST_RToplam = addTotal(*r, QStringLiteral("Toplam :"), QStringLiteral("F_1"), iadelistesi::TotalFormat::Amount);
    iadelistesi::ListGrid* g = pageOf(QStringLiteral("Net Mal Devirleri"), QStringLiteral("Net Devir Miktarı"),
                                      QStringLiteral("Net Devir Maliyeti"), QStringLiteral("Net Toplam"));
    ST_GToplam = addTotal(*g, QStringLiteral("Toplam :"), QStringLiteral("F_1"), iadelistesi::TotalFormat::Amount);
    // Page 1 selects the first tab and any other number the second, so an opener that passes no
    // page lands on the net openings. The tabs must exist by now, as QTabWidget ignores an index
    // it does not have.
    tabs->setCurrentIndex(page == 1 ? 0 : 1);
    resize(820, 560);
}

// One check box governs both pages, and both statements are rebuilt with its present state,
// whichever tab is in front.
void TForm_MalDevirListesi::buildStatements()
{
    grid(0).statement = goodsOpeningsStatement(Track::Invoiced, CheckBox_Deviri->isChecked());
    grid(1).statement = goodsOpeningsStatement(Track::Order, CheckBox_Deviri->isChecked());
}

namespace iadelistesi {

// The part common to both print forms; the callers add the title. The total arrives as its box, so
// the printed figure is the text shown for that page and is not summed anew.
ListReport openingForm(const QLineEdit* total)
{
    ListReport r;
    r.heading = QStringLiteral("MAL DEVİR LİSTESİ");
    r.columns = {{" Mal No ", "RECORD_ID", 18, Align::Right},
                 {.title = "         Mal  Adı         ", .field = "ADI", .width = 50, .wordLength = data::kNameWordLength},
                 {" Devir Miktarı ", "MIKTAR", 30, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"    DevirMaliyeti    ", "MALIYET", 40, Align::Right, QStringLiteral(",0.00###")},
                 {"        Toplamı       ", "F_1", 44, Align::Right, QStringLiteral(",0.00###")}};
    r.summaryLabel = QStringLiteral("TOPLAM :");
    r.totals = {{QStringLiteral("F_1"), total->text()}};
    return r;
}

}  // namespace iadelistesi

platform::report::ListReport TForm_MalRDevirListeQR(const TForm_MalDevirListesi& list)
{
    platform::report::ListReport r = iadelistesi::openingForm(list.ST_RToplam);
    r.title = QStringLiteral("MAL DEVİRLERİN MALİYET LİSTESİ");
    return r;
}

platform::report::ListReport TForm_MalGDevirListeQR(const TForm_MalDevirListesi& list)
{
    platform::report::ListReport r = iadelistesi::openingForm(list.ST_GToplam);
    r.title = QStringLiteral("NET (Sipariş) DEVİRLERİN MALİYET LİSTESİ");
    return r;
}

// The tab in front decides which form is printed, and with it which total box is read.
std::optional<platform::report::ListReport> TForm_MalDevirListesi::printForm()
{
    return tabs->currentIndex() == 0 ? TForm_MalRDevirListeQR(*this) : TForm_MalGDevirListeQR(*this);
}

QWidget* makeAlisIadeListesi(const QVariantList&) { return new TForm_AlisIadeListesi; }

// MalNo is set after construction, so the constructor cannot use it; fillHeader reads it at load
// time. It stays a QVariant, and a missing argument leaves it invalid.
QWidget* makeMalAlisIadeler(const QVariantList& args)
{
    auto* w = new TForm_MalAlisIadeler;
    w->MalNo = args.value(0);
    return w;
}

// This maker and the next two differ just in the document kind. A missing or non-numeric argument
// becomes supplier 0, since toInt yields 0 for it.
QWidget* makeFirmaAlisFaturalari(const QVariantList& args)
{
    return new FirmaAlisListesi(FirmaAlisListesi::use(SupplierDocuments::InvoicedPurchases), args.value(0).toInt());
}
QWidget* makeFirmaAlisGFaturalari(const QVariantList& args)
{
    return new FirmaAlisListesi(FirmaAlisListesi::use(SupplierDocuments::OrderPurchases), args.value(0).toInt());
}
QWidget* makeFirmaAlisIadeler(const QVariantList& args)
{
    return new FirmaAlisListesi(FirmaAlisListesi::use(SupplierDocuments::OrderReturns), args.value(0).toInt());
}
// A missing argument becomes page 0, which the constructor shows as the net page.
QWidget* makeMalDevirListesi(const QVariantList& args) { return new TForm_MalDevirListesi(args.value(0).toInt()); }

}  // namespace purchases
