/*
 * Three list windows show the sale or return lines of one goods item. A make function stores the
 * goods number and any dates in a new window. After that, fillHeader() must load m_goods before
 * buildStatements() uses its record number for the grid's SQL, and afterOpen() sums that same
 * statement into the figure boxes. Print forms and page headers take their text from those boxes,
 * so a printout repeats what the window shows. The first sale window narrows its lines with
 * options and date ranges, and the second lets the user set a line's invoicing mark.
 */
#include "lists/Unit_Mal_Satis_Listeleri.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "lists/engine/FaturaKesimEngeli.h"
#include "lists/engine/ListSums.h"
#include "platform/text/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

// Each pointer holds the window last made by its make function. A QPointer turns null when the
// window is deleted, so the open functions can test it without keeping track of the window's
// lifetime.
QPointer<TForm_Mal_Satis_Listeleri> Form_Mal_Satis_Listeleri;
QPointer<TForm_Mal_Satis2_Listeleri> Form_Mal_Satis2_Listeleri;
QPointer<TForm_Mal_Iade_Listeleri> Form_Mal_Iade_Listeleri;

namespace malsatis {

// The print forms use this date mask. The money mask below serves the print forms and also the
// total column of the branch sales grid.
const QString kKisaTarih = QStringLiteral("dd-mm-yy");
const QString kMoney = QStringLiteral(",0.00");

QLineEdit* statisticBox(QWidget* parent) { return figureBox(parent); }

// A share of the sales total as a percentage, "0" when there are no sales.
QString percent(double value, double total, TotalFormat format = TotalFormat::Amount)
{
    // The zero test comes first because a floating-point division by zero would put "inf" or "nan"
    // in the box. With sales of 200, a value of 50 gives 50 * 100 / 200 = 25.
    return total == 0 ? QStringLiteral("0") : formatTotal(format, value * 100 / total);
}

// Builds one exclusive set of three radio buttons and adds its box to the given layout. Both pages
// of the branch sales window call it, so an id means the same in either group and can be copied
// across.
QButtonGroup* options(QWidget* parent, QLayout* into)
{
    auto* box = new QGroupBox(QStringLiteral(" Seçenekler "), parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // The position in this list becomes the button id, and buildStatements() casts that id to
    // SaleLineChoice. Reordering or inserting a label therefore changes which lines are selected
    // unless the enum changes with it.
    const QStringList items{QStringLiteral("Tümünü Listele"), QStringLiteral("Gecikenleri Listele"),
                            QStringLiteral("Ödenmemişleri listele")};
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    // One button is checked from the start, and the exclusive group keeps it so. checkedId()
    // therefore never returns -1, which the page switches rely on when they dereference
    // button(checkedId()).
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}

// The field starts at today's date, so a range that the user switches on without editing covers
// today.
QDateEdit* dateField(QWidget* parent)
{
    auto* edit = new platform::ui::DateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDate(QDate::currentDate());
    return edit;
}

}  // namespace malsatis

// --- the goods head ----------------------------------------------------------------------------

MalKalemListesi::MalKalemListesi(const QString& windowClass, const QString& caption)
    : ListWindow(windowClass, caption, Lifecycle::OnDemand)
{
    Edit_MalNo = addHeaderBox(QStringLiteral("Mal No :"), 70);
    Edit_MalKodu = addHeaderBox(QStringLiteral("Mal Kodu :"), 90);
    Edit_MalAdi = addHeaderBox(QStringLiteral("Adı :"), 180);
    // These two boxes have no caption; fillHeader() puts the group texts GRUP1 and GRUP2 in them.
    Edit_Grup1 = addHeaderBox(QString());
    Edit_Grup2 = addHeaderBox(QString());
}

// Reads the goods item by MalNo, which therefore has to be set before the window fills. The result
// stays in m_goods, because the statements of all three windows select by m_goods.recordNo and not
// by MalNo.
void MalKalemListesi::fillHeader()
{
    m_goods = readGoodsHead(data::reader(), MalNo);
    Edit_MalNo->setText(m_goods.RECORD_ID.toString());
    Edit_MalKodu->setText(m_goods.ID.toString());
    Edit_MalAdi->setText(m_goods.ADI.toString());
    Edit_Grup1->setText(m_goods.GRUP1.toString());
    Edit_Grup2->setText(m_goods.GRUP2.toString());
}

// The texts come from the header boxes, so they are filled only after fillHeader() has run. The
// result is a single line with number, code and name; the groups are not printed.
QStringList MalKalemListesi::goodsLines() const
{
    return {QStringLiteral("Mal No: ") + Edit_MalNo->text() + QStringLiteral("   Kodu: ") + Edit_MalKodu->text()
            + QStringLiteral("   Adı: ") + Edit_MalAdi->text()};
}

// --- the sale lines and their statistics ------------------------------------------------------

MalSatisListesi::MalSatisListesi(const QString& windowClass, const QString& caption, bool invoicing)
    : MalKalemListesi(windowClass, caption),
      m_kalanPercent(invoicing ? TotalFormat::Amount : TotalFormat::Count)
{
    // Both sale windows share one column list and differ in masks and in a few columns. The
    // invoicing window shows prices and amounts with a TL suffix, the branch window without it.
    const QString fiyat = invoicing ? QStringLiteral(",.## TL") : QStringLiteral(",0.####");
    const QString vade = invoicing ? QStringLiteral(",.## TL") : QStringLiteral(",0");
    const QString toplam = invoicing ? QStringLiteral(",.## TL") : malsatis::kMoney;
    std::vector<platform::ui::GridColumn> columns{
        {.field = "SATISFISRECORDNO", .title = "Fiş No", .width = 55},
        {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
        {.field = "VADETARIHI", .title = "Vade", .width = 75},
        {.field = "F_1", .title = "Müşteri Adı Soyadı", .width = 170},
        {.field = "ORTAK", .title = "Ortak", .width = 120},
        {.field = "ADET", .title = "Adet", .width = 55, .displayFormat = platform::text::kQuantityMask},
        {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = fiyat, .tag = 3},
        {.field = "VADEFARKITOPLAMI", .title = "Vade Farkı", .width = 75, .displayFormat = vade, .tag = 1},
        {.field = "TOPLAM", .title = "Toplam", .width = 90, .displayFormat = toplam, .tag = 1},
        {.field = "TAHSILATTOPLAMI", .title = "Ödenen", .width = 80, .displayFormat = vade},
        {.field = "F_2", .title = "Kalan", .width = 80, .displayFormat = vade, .tag = 1},
        {.field = "F_SS", .title = "S.Sonu", .width = 40},
        {.field = "SUBE", .title = "Şube", .width = 70, .visible = !invoicing},
        {.field = "USERADI", .title = "Kullanıcı", .width = 80, .visible = !invoicing}};
    // The barcode and invoice number exist only in the invoicing window's grid, where the branch
    // and user columns are hidden instead.
    if (invoicing) {
        using platform::ui::GridColumn;
        // Position 5 is the quantity column, so the barcode lands between ORTAK and ADET. This
        // insertion shifts every later column by one, and the next position counts on that.
        columns.insert(columns.begin() + 5, GridColumn{.field = "BARKODU", .title = "Barkodu", .width = 80});
        // With the barcode already in place, position 13 is SUBE, so the invoice number follows
        // F_SS. If the two insertions were swapped, or a column were added to the list above, both
        // positions would have to be worked out again.
        columns.insert(columns.begin() + 13,
                       GridColumn{.field = "FATURA_KALEM_RECORD_NO", .title = "Fatura No", .width = 60});
    }
    ListGrid& g = addGrid(std::move(columns));
    g.model->setNullDateText(QStringLiteral("VADETARIHI"), QStringLiteral("Vadesiz"));
    // Overdue lines on red (the one rule of 45_money.sql).
    g.model->setKindColours(QStringLiteral("F_GECIKMIS"), {{1, QColor(Qt::red)}});

    // The statistics live on a panel of their own so that a derived window can move them as one
    // piece, as the branch sales window does.
    Panel_Istatistik = new QWidget(this);
    auto* stats = new QGridLayout(Panel_Istatistik);
    stats->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Adds one row with a caption, an amount box and, when percentBox is not null, a box for its
    // share of the sales. The created boxes are stored through the passed member addresses, and
    // row is captured by reference, so the order of the calls below is the order on screen.
    auto figure = [&](const QString& caption, QLineEdit** box, QLineEdit** percentBox) {
        stats->addWidget(new QLabel(caption, Panel_Istatistik), row, 0, Qt::AlignRight);
        *box = malsatis::statisticBox(Panel_Istatistik);
        stats->addWidget(*box, row, 1);
        if (percentBox) {
            *percentBox = malsatis::statisticBox(Panel_Istatistik);
            stats->addWidget(*percentBox, row, 2);
        }
        ++row;
    };
    figure(QStringLiteral("Satış Toplamları :"), &Edit_SatisToplami, nullptr);
    figure(QStringLiteral("Ödenen :"), &Edit_Odenen, &Edit_OdenenYuzde);
    figure(QStringLiteral("Vade Farkı :"), &Edit_VadeFarki, &Edit_VadeFarkiYuzde);
    figure(QStringLiteral("Geciken :"), &Edit_Geciken, &Edit_GecikenYuzde);
    figure(QStringLiteral("Adet :"), &Edit_Adet, nullptr);
    figure(QStringLiteral("Ortalama Fiyat :"), &Edit_Ortalama, nullptr);
    figure(QStringLiteral("Fiyat Artışı :"), &Edit_FiyatArtisi, &Edit_FiyatArtisiYuzde);
    figure(QStringLiteral("Kalan :"), &Edit_Kalan, &Edit_KalanYuzde);
    g.totalsPanel->addWidget(Panel_Istatistik);
    resize(1000, 640);
}

// Fills every figure from sums over the grid's current statement, so it has to run again whenever
// buildStatements() changes that statement. The percentages all use the sales total as their base.
void MalSatisListesi::afterOpen()
{
    const QMap<QString, double> s = readListSums(
        data::reader(), grid().statement, {"TOPLAM", "TAHSILATTOPLAMI", "VADEFARKITOPLAMI", "F_GECIKEN", "ADET", "F_ILK", "F_2"},
        {"TOPLAM", "TAHSILATTOPLAMI", "VADEFARKITOPLAMI", "F_GECIKEN", "F_ILK", "F_2"});
    const double satis = s.value(QStringLiteral("TOPLAM"));
    const double odenen = s.value(QStringLiteral("TAHSILATTOPLAMI"));
    const double vade = s.value(QStringLiteral("VADEFARKITOPLAMI"));
    const double geciken = s.value(QStringLiteral("F_GECIKEN"));
    const double adet = s.value(QStringLiteral("ADET"));
    // The price increase is what remains of the sales after the VADEFARKITOPLAMI and F_ILK sums
    // are taken off. With sales of 1000, a vade of 100 and an F_ILK sum of 850 it is 50, shown as
    // 5 percent. It goes negative when those two sums exceed the sales.
    const double artis = satis - (vade + s.value(QStringLiteral("F_ILK")));
    const double kalan = s.value(QStringLiteral("F_2"));
    Edit_SatisToplami->setText(formatTotal(TotalFormat::Money, satis));
    Edit_Odenen->setText(formatTotal(TotalFormat::Money, odenen));
    Edit_OdenenYuzde->setText(malsatis::percent(odenen, satis));
    Edit_VadeFarki->setText(formatTotal(TotalFormat::Money, vade));
    Edit_VadeFarkiYuzde->setText(malsatis::percent(vade, satis));
    Edit_Geciken->setText(formatTotal(TotalFormat::Money, geciken));
    Edit_GecikenYuzde->setText(malsatis::percent(geciken, satis));
    Edit_Adet->setText(formatTotal(TotalFormat::Quantity, adet));
    // The average leaves the VADEFARKITOPLAMI sum out: sales of 1000 with 100 of it over 10 pieces
    // give 90, not 100. An empty list has a quantity of zero and shows "0" instead of dividing.
    Edit_Ortalama->setText(adet == 0 ? QStringLiteral("0") : formatTotal(TotalFormat::Amount, (satis - vade) / adet));
    Edit_FiyatArtisi->setText(formatTotal(TotalFormat::Money, artis));
    Edit_FiyatArtisiYuzde->setText(malsatis::percent(artis, satis));
    Edit_Kalan->setText(formatTotal(TotalFormat::Money, kalan));
    // This percentage alone uses a format chosen in the constructor, Amount for the invoicing
    // window and Count for the branch window; the others use the default, Amount.
    Edit_KalanYuzde->setText(malsatis::percent(kalan, satis, m_kalanPercent));
}

// Both sale windows print this form, so the barcode and invoice number of the invoicing grid do
// not appear on paper. The print columns carry their own masks and do not follow the grid's.
std::optional<ListReport> MalSatisListesi::printForm()
{
    using malsatis::kKisaTarih;
    using malsatis::kMoney;
    ListReport r;
    r.heading = QStringLiteral("MAL SATIŞ LİSTESİ");
    r.jobTitle = windowTitle();
    r.headerLines = goodsLines();
    r.columns = {{"Fiş No", "SATISFISRECORDNO", 12, Align::Right},
                 {" Tarih  ", "ISLEMTARIHI", 15, Align::Left, kKisaTarih},
                 {"  Vade  ", "VADETARIHI", 15, Align::Left, kKisaTarih},
                 {.title = "Müşteri  Adı", .field = "F_1", .width = 38, .wordLength = data::kNameWordLength},
                 {.title = "Ortak", .field = "ORTAK", .width = 25, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 12, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Fiyat", "FIYAT", 16, Align::Right, kMoney},
                 {"VadeFarkı", "VADEFARKITOPLAMI", 16, Align::Right, kMoney},
                 {"Toplam", "TOPLAM", 18, Align::Right, kMoney},
                 {"Ödenen", "TAHSILATTOPLAMI", 18, Align::Right, kMoney},
                 {"S.S", "F_SS", 6}};
    r.summaryLabel = QStringLiteral("Mal Satış Listesi Toplamları  : ");
    // The totals are the texts that afterOpen() wrote, not new sums. Below the price column stands
    // the average price, since a sum of unit prices would mean nothing.
    r.totals = {{"ADET", Edit_Adet->text()},
                {"FIYAT", Edit_Ortalama->text()},
                {"VADEFARKITOPLAMI", Edit_VadeFarki->text()},
                {"TOPLAM", Edit_SatisToplami->text()},
                {"TAHSILATTOPLAMI", Edit_Odenen->text()}};
    return r;
}

// --- sales of the goods at the branch -----------------------------------------------------

TForm_Mal_Satis_Listeleri::TForm_Mal_Satis_Listeleri()
    : MalSatisListesi(QStringLiteral("TForm_Mal_Satis_Listeleri"),
                      QStringLiteral("Mal - Müşteri Satis Listesi (Şube Satışları)"), false)
{
    ListGrid& g = grid();
    PageControl = new QStackedWidget(this);
    // The totals page: the statistics, the options, the way to the filters.
    auto* totals = new QWidget(PageControl);
    auto* totalsLayout = new QHBoxLayout(totals);
    // The base constructor placed this panel directly under the grid. Adding it to this layout
    // moves it onto the first page, so it disappears when the filter page is in front.
    totalsLayout->addWidget(Panel_Istatistik);
    RadioGroup1 = malsatis::options(totals, totalsLayout);
    Btn_Filtre = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), totals);
    totalsLayout->addWidget(Btn_Filtre, 0, Qt::AlignBottom);
    totalsLayout->addStretch();
    // The filter page: the two date ranges, the options' copy, the way back.
    auto* filter = new QWidget(PageControl);
    auto* filterLayout = new QHBoxLayout(filter);
    auto* dates = new QGridLayout;
    CB_IslemTarihi = new QCheckBox(QStringLiteral("İşlem Tarihi"), filter);
    CB_VadeTarihi = new QCheckBox(QStringLiteral("Vade Tarihi"), filter);
    Date_Islem1 = malsatis::dateField(filter);
    Date_Islem2 = malsatis::dateField(filter);
    Date_Vade1 = malsatis::dateField(filter);
    Date_Vade2 = malsatis::dateField(filter);
    dates->addWidget(CB_IslemTarihi, 0, 0);
    dates->addWidget(Date_Islem1, 0, 1);
    dates->addWidget(Date_Islem2, 0, 2);
    dates->addWidget(CB_VadeTarihi, 1, 0);
    dates->addWidget(Date_Vade1, 1, 1);
    dates->addWidget(Date_Vade2, 1, 2);
    filterLayout->addLayout(dates);
    RadioGroup2 = malsatis::options(filter, filterLayout);
    Btn_Toplamlar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), filter);
    filterLayout->addWidget(Btn_Toplamlar, 0, Qt::AlignBottom);
    filterLayout->addStretch();
    PageControl->addWidget(totals);
    PageControl->addWidget(filter);
    g.totalsPanel->addWidget(PageControl);

    // A pair of date fields can be edited only while its check box is on. The signal fires on a
    // change of state only, so code that sets a box to the state it already has must set the
    // fields itself.
    connect(CB_IslemTarihi, &QCheckBox::toggled, this, [this](bool on) {
        Date_Islem1->setEnabled(on);
        Date_Islem2->setEnabled(on);
    });
    connect(CB_VadeTarihi, &QCheckBox::toggled, this, [this](bool on) {
        Date_Vade1->setEnabled(on);
        Date_Vade2->setEnabled(on);
    });
    connect(Btn_Filtre, &QPushButton::clicked, this, [this] {
        // The current option is carried to the filter page so that both groups agree when it
        // opens. setChecked() does not emit idClicked, so this starts no listing.
        RadioGroup2->button(RadioGroup1->checkedId())->setChecked(true);
        PageControl->setCurrentIndex(1);
        // The filter page opens with both ranges off, even if one was in force before. The list
        // itself stays as it is until the user goes back.
        CB_IslemTarihi->setChecked(false);
        CB_VadeTarihi->setChecked(false);
        // Needed besides the unchecking above: a box that was already off emits no toggled signal,
        // and its fields could otherwise stay enabled.
        for (QDateEdit* e : {Date_Islem1, Date_Islem2, Date_Vade1, Date_Vade2})
            e->setEnabled(false);
    });
    connect(Btn_Toplamlar, &QPushButton::clicked, this, [this] {
        // The option has to be copied back before FormShow(), because buildStatements() reads
        // RadioGroup1 only. Without this line, a choice made on the filter page would have no
        // effect.
        RadioGroup1->button(RadioGroup2->checkedId())->setChecked(true);
        PageControl->setCurrentIndex(0);
        FormShow();
    });
    // On the totals page a click on an option lists at once. The filter page's group has no such
    // connection, so its choice waits until the user returns with Btn_Toplamlar.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { FormShow(); });
    setHelpContext(320);
}

// The filters are set up here and not in the constructor because the make function assigns
// IlkTarih and SonTarih only after construction. The base handler is called last, so it already
// finds the fields filled.
void TForm_Mal_Satis_Listeleri::showEvent(QShowEvent* event)
{
    if (!m_started) {
        // The passed range, or all dates from today's fields.
        m_started = true;
        // One valid date is enough to switch the range on. Since m_started lets this block run
        // only once, hiding and showing the window again keeps the user's own filters.
        const bool range = IlkTarih.isValid() || SonTarih.isValid();
        Date_Islem1->setDate(range ? IlkTarih : QDate::currentDate());
        Date_Islem2->setDate(range ? SonTarih : QDate::currentDate());
        CB_IslemTarihi->setChecked(range);
        CB_VadeTarihi->setChecked(false);
        Date_Vade1->setDate(QDate::currentDate());
        Date_Vade2->setDate(QDate::currentDate());
        // Set explicitly because the check boxes start unchecked: setting them to false again
        // changes nothing and emits no toggled signal.
        Date_Islem1->setEnabled(range);
        Date_Islem2->setEnabled(range);
        Date_Vade1->setEnabled(false);
        Date_Vade2->setEnabled(false);
    }
    MalSatisListesi::showEvent(event);
}

// Collects the state of both pages into one filter, so it works the same whichever page is in
// front. Mod comes from the caller and has no control in the window; a value of 1 leaves the
// carried-over lines out.
void TForm_Mal_Satis_Listeleri::buildStatements()
{
    GoodsSalesFilter f;
    f.leaveCarryOver = Mod == 1;
    f.choice = SaleLineChoice(RadioGroup1->checkedId());
    // The overdue lines are never narrowed by a due-date range.
    if (f.choice == SaleLineChoice::Overdue)
        CB_VadeTarihi->setChecked(false);
    f.byDate = CB_IslemTarihi->isChecked();
    f.first = Date_Islem1->date();
    f.last = Date_Islem2->date();
    // Read after the overdue case has cleared the box, so byDue is false for that choice. Reading
    // it earlier would still pass on the range that was just switched off.
    f.byDue = CB_VadeTarihi->isChecked();
    f.dueFirst = Date_Vade1->date();
    f.dueLast = Date_Vade2->date();
    grid().statement = goodsSaleLinesStatement(m_goods.recordNo, branchFilter(), f);
}

// --- sales of the goods to the branch's customers, with the invoicing mark -----------------

TForm_Mal_Satis2_Listeleri::TForm_Mal_Satis2_Listeleri()
    : MalSatisListesi(QStringLiteral("TForm_Mal_Satis2_Listeleri"), QStringLiteral("Mal - Müşteri  Satış Listeleri"),
                      true)
{
    ListGrid& g = grid();
    Panel_Fatura = new QGroupBox(QStringLiteral("Ürünün Fatura Kesimini Engelle"), this);
    auto* panel = new QVBoxLayout(Panel_Fatura);
    CB_FaturaKesme = new QCheckBox(QStringLiteral("Faturalasını Kesme"), Panel_Fatura);
    CB_FaturaKesme->setToolTip(QStringLiteral("Seçilen kalemin Faturalanmasını engeller"));
    panel->addWidget(CB_FaturaKesme);
    auto* buttons = new QHBoxLayout;
    Btn_Kayit = new QPushButton(QStringLiteral("Kayıt"), Panel_Fatura);
    Btn_PanelCikis = new QPushButton(QStringLiteral("Çıkış"), Panel_Fatura);
    buttons->addWidget(Btn_Kayit);
    buttons->addWidget(Btn_PanelCikis);
    panel->addLayout(buttons);
    // The panel stays hidden until a row's drill-down calls showMark(), so Btn_KayitClick() can
    // count on m_line and m_stamp belonging to a chosen row.
    Panel_Fatura->hide();
    g.totalsPanel->addWidget(Panel_Fatura);
    g.totalsPanel->addStretch();
    g.rowDrillDown = [this](int row) { showMark(row); };
    connect(Btn_Kayit, &QPushButton::clicked, this, &TForm_Mal_Satis2_Listeleri::Btn_KayitClick);
    connect(Btn_PanelCikis, &QPushButton::clicked, Panel_Fatura, &QWidget::hide);
    // This window's "Yardım" does nothing and Esc does not close it.
    Btn_Yardim->disconnect();
    setEscapeCloses(false);
}

void TForm_Mal_Satis2_Listeleri::buildStatements()
{
    // Only the goods item and the branch restrict this list; the window offers no options or date
    // range.
    grid().statement = goodsSaleLinesOfCustomersStatement(m_goods.recordNo, branchFilter());
}

// Copies the row's key and change stamp into members, so that saving refers to the line as it was
// read, even if the grid's selection moves while the panel is open.
void TForm_Mal_Satis2_Listeleri::showMark(int row)
{
    const ListModel& m = *grid().model;
    m_line = m.value(row, QStringLiteral("RECORD_NO")).toInt();
    m_stamp = m.value(row, QStringLiteral("RECORD_DATETIME")).toDateTime();
    const QVariant mark = m.value(row, QStringLiteral("FATURA_KALEM_RECORD_NO"));
    // The box is enabled only where the present mark may be changed. Btn_KayitClick() reads this
    // enabled state to decide whether to write at all.
    CB_FaturaKesme->setEnabled(faturaKesimEngeliDegisir(mark));
    // A null mark would become 0 through toInt(), so it is tested first and leaves the box
    // unchecked.
    CB_FaturaKesme->setChecked(!mark.isNull() && mark.toInt() == data::kFaturaKalemKeptOut);
    Panel_Fatura->show();
}

// Writes the check box's state for the remembered line, then hides the panel and lists again. A
// database error or a refusal returns early, with the panel and the user's choice left in place.
void TForm_Mal_Satis2_Listeleri::Btn_KayitClick()
{
    // A line invoiced already keeps its value: nothing to write.
    if (CB_FaturaKesme->isEnabled()) {
        data::Outcome out;
        try {
            // The stamp read with the row goes along with the new mark. When the line has been
            // changed in the meantime, the outcome has the status Changed and counts as not
            // written.
            out = setFaturaKesimEngeli(data::ZELPData->IBDatabase_ZELP, m_line, m_stamp, CB_FaturaKesme->isChecked());
        } catch (const platform::db::DbError& e) {
            platform::ui::showDbError(e);
            return;
        }
        if (!out.written()) {
            if (out.check && !out.check->text.isEmpty())
                platform::ui::showMessage(data::messageOf(*out.check));
            // A line changed meanwhile is shown afresh; any other refusal
            // keeps the panel open.
            if (out.status != data::Outcome::Status::Changed)
                return;
        }
    }
    // Reached after a successful write, after a Changed outcome and when the box was disabled. In
    // each case the list is run again, so the grid shows the stored marks.
    Panel_Fatura->hide();
    FormShow();
}

// --- returns of the goods at the branch ----------------------------------------------------

TForm_Mal_Iade_Listeleri::TForm_Mal_Iade_Listeleri()
    : MalKalemListesi(QStringLiteral("TForm_Mal_Iade_Listeleri"), QStringLiteral("Mal - Müşteri İade Listesi (Şube İadeleri)"))
{
    ListGrid& g = addGrid({{.field = "IADEFISRECORDNO", .title = "Fiş No", .width = 55},
                           {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
                           {.field = "F_1", .title = "Müşteri Adı Soyadı", .width = 170},
                           {.field = "BARKODU", .title = "Barkodu", .width = 80},
                           {.field = "ORTAK", .title = "Ortak", .width = 120},
                           {.field = "ADET", .title = "Adet", .width = 55, .displayFormat = platform::text::kQuantityMask},
                           {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = ",.##"},
                           {.field = "TUTAR", .title = "Toplam", .width = 90, .displayFormat = ",.##"},
                           {.field = "SUBE", .title = "Şube", .width = 70},
                           {.field = "USERADI", .title = "Kullanıcı", .width = 80}});
    // These boxes stay empty until afterOpen() fills them, and printForm() later takes its totals
    // from them.
    Edit_Adet = addTotalBox(g, QStringLiteral("Adet :"));
    Edit_Ortalama = addTotalBox(g, QStringLiteral("Ortalama Fiyat :"));
    Edit_Toplam = addTotalBox(g, QStringLiteral("İade Toplamı :"));
    setHelpContext(323);
    resize(900, 520);
}

void TForm_Mal_Iade_Listeleri::buildStatements()
{
    // The dates are passed on exactly as the caller gave them. The window has no date fields, so
    // the range stays the same for as long as it is open.
    grid().statement = goodsReturnLinesStatement(m_goods.recordNo, branchFilter(), IlkTarih, SonTarih);
}

void TForm_Mal_Iade_Listeleri::afterOpen()
{
    // The average price: the lines' exact amounts over their quantity.
    const QMap<QString, double> s = readListSums(data::reader(), grid().statement, {"ADET", "TUTAR", "F_TAM"});
    // Two different sums of money are used: TUTAR for the total shown, F_TAM for the average.
    // Multiplying the displayed average by the quantity therefore need not give the displayed
    // total.
    const double adet = s.value(QStringLiteral("ADET")), tutar = s.value(QStringLiteral("TUTAR"));
    Edit_Adet->setText(formatTotal(TotalFormat::Quantity, adet));
    // With an F_TAM sum of 100 and a quantity of 4 the average is 25. A list without returns has a
    // quantity of zero and shows "0".
    Edit_Ortalama->setText(adet == 0 ? QStringLiteral("0")
                                     : formatTotal(TotalFormat::Count, s.value(QStringLiteral("F_TAM")) / adet));
    Edit_Toplam->setText(formatTotal(TotalFormat::Count, tutar));
}

// Works like the sale lists' form, with the average price below the price column, but uses wider
// columns because there are fewer of them. Barcode, branch and user appear on screen only.
std::optional<ListReport> TForm_Mal_Iade_Listeleri::printForm()
{
    using malsatis::kKisaTarih;
    using malsatis::kMoney;
    ListReport r;
    r.heading = QStringLiteral("MAL İADE  LİSTESİ");
    r.jobTitle = windowTitle();
    r.headerLines = goodsLines();
    r.columns = {{"Fiş No", "IADEFISRECORDNO", 12, Align::Right},
                 {" Tarih  ", "ISLEMTARIHI", 15, Align::Left, kKisaTarih},
                 {.title = "Müşteri  Adı", .field = "F_1", .width = 45, .wordLength = data::kNameWordLength},
                 {.title = "Ortak", .field = "ORTAK", .width = 35, .wordLength = data::kNameWordLength},
                 {"  Adet  ", "ADET", 15, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)},
                 {"Fiyat", "FIYAT", 20, Align::Right, kMoney},
                 {"Toplam", "TUTAR", 25, Align::Right, kMoney}};
    r.summaryLabel = QStringLiteral("Mal İade Listesi Toplamları  : ");
    r.totals = {{"ADET", Edit_Adet->text()}, {"FIYAT", Edit_Ortalama->text()}, {"TUTAR", Edit_Toplam->text()}};
    return r;
}

// --- opening ---------------------------------------------------------------------------------

void openMalSatisListeleri(int malNo, int mod, const QDate& first, const QDate& last)
{
    // The old window is closed before the new one is made, because the make function overwrites
    // the pointer and the old window could then no longer be reached through it.
    if (Form_Mal_Satis_Listeleri)
        Form_Mal_Satis_Listeleri->close();
    makeMalSatisListeleri({malNo, mod, first, last})->show();
}

void openMalIadeListeleri(int malNo, const QDate& first, const QDate& last)
{
    if (Form_Mal_Iade_Listeleri)
        Form_Mal_Iade_Listeleri->close();
    makeMalIadeListeleri({malNo, first, last})->show();
}

// Only creates and configures the window; the caller shows it. All values must be set before that,
// as the first showEvent() turns the dates into filter fields. Arguments left out at the end
// become 0 or a null date, which means no carry-over restriction and no date range.
QWidget* makeMalSatisListeleri(const QVariantList& args)
{
    auto* w = new TForm_Mal_Satis_Listeleri;
    w->MalNo = args.value(0).toInt();
    w->Mod = args.value(1).toInt();
    w->IlkTarih = args.value(2).toDate();
    w->SonTarih = args.value(3).toDate();
    Form_Mal_Satis_Listeleri = w;
    return w;
}

// Takes the goods number alone, since this window has neither a date range nor a carry-over flag.
QWidget* makeMalSatis2Listeleri(const QVariantList& args)
{
    auto* w = new TForm_Mal_Satis2_Listeleri;
    w->MalNo = args.value(0).toInt();
    Form_Mal_Satis2_Listeleri = w;
    return w;
}

// There is no carry-over flag here, so the dates stand at positions 1 and 2, not at 2 and 3 as for
// the branch sales. Dates left out arrive as null and list the returns of every date.
QWidget* makeMalIadeListeleri(const QVariantList& args)
{
    auto* w = new TForm_Mal_Iade_Listeleri;
    w->MalNo = args.value(0).toInt();
    w->IlkTarih = args.value(1).toDate();
    w->SonTarih = args.value(2).toDate();
    Form_Mal_Iade_Listeleri = w;
    return w;
}

}  // namespace lists
