/*
 * Builds the invoiced-purchase detail window: a line grid, a totals row with discount and VAT, and
 * a panel for changing one line. The base class is handed the panel and its inputs, and the
 * overrides here supply what is specific to invoices. An edit runs from openPanel, which copies a
 * line into the inputs, through enterInPanel, which moves the focus, to Tamam, which checks the
 * values, writes them to the line and reports the changed row. m_row and m_quantityEditable are
 * set as the panel opens and hold for that whole edit.
 */
#include "purchases/Unit_AlisFaturasiDetay.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Messages.h"
#include "documents/ui/DetailWindow.h"
#include "shell/Openers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace purchases {

namespace {

namespace dw = documents::detailwindow;

using platform::text::money;
// An invalid date becomes an empty cell, so a line without a production or expiry date shows a
// blank there.
QString date(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

}  // namespace

TForm_AlisFaturasiDetay::TForm_AlisFaturasiDetay(QWidget* parent) : PurchaseDetailWindow(Track::Invoiced, parent)
{
    setObjectName(QStringLiteral("Form_AlisFaturasiDetay"));
    setWindowTitle(QStringLiteral("Alis Faturasi Detay"));
    // The titles stand in the order of enum Col, which fillRow uses as column indexes. A column
    // added or moved here must be added or moved in the enum too.
    build({QStringLiteral("Mal Barkod"), QStringLiteral("Mal Adı"), QStringLiteral("Kdv"), QStringLiteral("Adet"),
           QStringLiteral("Fiyat"), QStringLiteral("Toplam"), QStringLiteral("ISK 1"), QStringLiteral("ISK 2"),
           QStringLiteral("ISK 3"), QStringLiteral("Şarj No "), QStringLiteral("İmal Tarihi"),
           QStringLiteral("Son Kull. Tarihi"), QStringLiteral("Satılan Miktar")});
    // These two labels belong to the invoiced window alone; the other three in the totals row come
    // from the base class.
    ST_IskToplam = new QLabel(this);
    ST_KDV = new QLabel(this);
    auto* totals = new QHBoxLayout;
    const std::pair<const char*, QLabel*> cells[] = {{"Matrah :", ST_MATRAH}, {"İskonto :", ST_IskToplam},
                                                     {"Kdv :", ST_KDV},       {"Masraf :", ST_Masraf},
                                                     {"Toplam :", ST_TOPLAM}};
    for (const auto& [title, l] : cells) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(new QLabel(QString::fromUtf8(title), this));
        totals->addWidget(l);
    }
    // Inserting at count() - 1 puts the totals row just before the last item of the window's
    // layout. The cast needs that layout to be a box layout, and it is not checked at run time.
    static_cast<QBoxLayout*>(layout())->insertLayout(layout()->count() - 1, totals);
    buildPanel();
    resize(900, 600);
}

void TForm_AlisFaturasiDetay::buildPanel()
{
    Deg = new QGroupBox(QStringLiteral("Fiyat - İskonto  Değiştirme "), panelSlot);
    auto* g = new QGridLayout(Deg);
    CurrencyEdit_Fiyat = new platform::ui::CurrencyEdit(QStringLiteral(",0.000##"), 5, Deg);
    Label_Adet = new QLabel(QStringLiteral("Adet :"), Deg);
    CurrencyEdit_Adet = new platform::ui::CurrencyEdit(QString::fromLatin1(platform::text::kQuantityMask), 3, Deg);
    CE_Iskonto1 = new platform::ui::CurrencyEdit(QStringLiteral(",0.##"), 2, Deg);
    CE_Iskonto2 = new platform::ui::CurrencyEdit(QStringLiteral(",0.##"), 2, Deg);
    CE_Iskonto3 = new platform::ui::CurrencyEdit(QStringLiteral(",0.##"), 2, Deg);
    Edit1 = new QLineEdit(Deg);
    Edit1->setMaxLength(16);
    DateEdit1 = dw::dateEdit(Deg);
    DateEdit2 = dw::dateEdit(Deg);
    Button1 = new QPushButton(QStringLiteral("Tamam"), Deg);
    Button2 = new QPushButton(QStringLiteral("Cik"), Deg);
    g->addWidget(new QLabel(QStringLiteral("Fiyat :"), Deg), 0, 0);
    g->addWidget(CurrencyEdit_Fiyat, 0, 1);
    g->addWidget(Label_Adet, 0, 2);
    g->addWidget(CurrencyEdit_Adet, 0, 3);
    const std::pair<const char*, QWidget*> cells[] = {
        {"İskonto 1 :", CE_Iskonto1}, {"İskonto 2 :", CE_Iskonto2},  {"İskonto 3 :", CE_Iskonto3},
        {"Şarj No :", Edit1},         {"İmal Tarihi :", DateEdit1}, {"Son Kull. Tarihi :", DateEdit2}};
    // The six inputs go three to a row below the price row, each taking a label column and an
    // input column. For n = 4, the production date, that is row 1 + 4 / 3 = 2, label column 2 and
    // input column 3.
    int n = 0;
    for (const auto& [title, w] : cells) {
        g->addWidget(new QLabel(QString::fromUtf8(title), Deg), 1 + n / 3, (n % 3) * 2);
        g->addWidget(w, 1 + n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    g->addWidget(Button1, 3, 4);
    g->addWidget(Button2, 3, 5);
    // panelSlot must already have its layout here, so buildPanel can run only after the window's
    // frame exists.
    panelSlot->layout()->addWidget(Deg);
    Deg->hide();
    // The base class works with the panel through this pointer, and the list below tells it which
    // widgets belong to the panel. An input added to the panel needs a place in that list and a
    // branch in enterInPanel.
    panel = Deg;
    watchPanelInputs({CurrencyEdit_Fiyat, CurrencyEdit_Adet, CE_Iskonto1, CE_Iskonto2, CE_Iskonto3, Edit1, DateEdit1,
                      DateEdit2, Button1, Button2});
    connect(Button1, &QPushButton::clicked, this, &TForm_AlisFaturasiDetay::Tamam);
    connect(Button2, &QPushButton::clicked, this, &PurchaseDetailWindow::hidePanel);
}

// The record number is set after construction, so the constructor cannot use it. With an empty
// argument list value(0) is an invalid QVariant and RecordNo becomes 0. The window has no parent,
// so the caller takes it over.
QWidget* makeAlisFaturasiDetay(const QVariantList& args)
{
    auto* w = new TForm_AlisFaturasiDetay;
    w->RecordNo = args.value(0).toInt();
    return w;
}

// Writes one grid row: most values come from the line being edited, while the sold quantity comes
// from the saved row, since editing the line does not change it. Text is passed with right =
// false, figures and dates with the default true.
void TForm_AlisFaturasiDetay::fillRow(int row, const PurchaseLine& l, const SavedPurchaseRow& saved)
{
    const auto cell = [this, row](int col, const QString& text, bool right = true) {
        dw::setCell(RxDBGrid1, row, col, text, right);
    };
    cell(ColBarkod, l.barkod, false);
    cell(ColMalAdi, l.adi, false);
    cell(ColKdv, number(",0.##", l.kdv));
    cell(ColAdet, platform::text::quantity(l.adet));
    cell(ColFiyat, number(",0.00###", l.fiyat));
    cell(ColToplam, number(",0.000##", l.tutar));
    cell(ColIsk1, number(",0.##", l.isk1));
    cell(ColIsk2, number(",0.##", l.isk2));
    cell(ColIsk3, number(",0.##", l.isk3));
    cell(ColSarj, l.sarzNo, false);
    cell(ColImal, date(l.imal));
    cell(ColSonKul, date(l.sonKul));
    cell(ColSatilan, platform::text::quantity(saved.FATURALANANMIKTAR));
}

// Without a loaded record the answer is false, and the supplier name is not touched. The
// purchases:: prefix is needed because this member hides the free function of the same name.
bool TForm_AlisFaturasiDetay::quantityEditable() const
{
    return m_saved && purchases::quantityEditable(data::ZELPData->AppSettings.ALISKALEMDUZELT, m_saved->firmaAdi);
}

void TForm_AlisFaturasiDetay::showTotals(const PurchaseTotals& t)
{
    ST_MATRAH->setText(money(t.TOPLAM));
    ST_IskToplam->setText(money(t.ISKONTO));
    ST_KDV->setText(money(t.kdv));
    ST_Masraf->setText(money(t.MASRAF));
    // The grand total is derived here from the four figures above it: with 1000 net, 100 discount,
    // 180 VAT and 20 costs it shows 1100.
    ST_TOPLAM->setText(money(t.TOPLAM - t.ISKONTO + t.kdv + t.MASRAF));
}

// Opens the change panel on a line, unless no document is loaded, a panel is already open or the
// row is out of range. Without a typed character the focus goes to the price; with one, only the
// price and discount columns react, and the character goes to the matching input.
void TForm_AlisFaturasiDetay::openPanel(int row, int column, std::optional<QChar> typed)
{
    if (!m_doc || panelOpen() || row < 0 || row >= RxDBGrid1->rowCount())
        return;
    // A double click on the sold quantity of a line that sales invoices drew
    // on shows those invoice lines instead of the change panel.
    if (!typed && column == ColSatilan && m_saved && std::size_t(row) < m_saved->rows.size()
        && m_saved->rows[std::size_t(row)].FATURALANANMIKTAR > 0) {
        shell::open(shell::OpenerId::ShowAlisKalemSatilanMallar, {m_saved->rows[std::size_t(row)].RECORD_NO});
        return;
    }
    platform::ui::CurrencyEdit* target = CurrencyEdit_Fiyat;
    if (typed) {
        switch (column) {
        case ColFiyat: target = CurrencyEdit_Fiyat; break;
        case ColIsk1: target = CE_Iskonto1; break;
        case ColIsk2: target = CE_Iskonto2; break;
        case ColIsk3: target = CE_Iskonto3; break;
        default: return;
        }
    }
    // The row is remembered only once the panel is certain to open, since Tamam writes to this
    // row.
    m_row = row;
    RxDBGrid1->setCurrentCell(row, column);
    const PurchaseLine& l = currentLine(row);
    CurrencyEdit_Fiyat->setValue(l.fiyat);
    CurrencyEdit_Adet->setValue(l.adet);
    CE_Iskonto1->setValue(l.isk1);
    CE_Iskonto2->setValue(l.isk2);
    CE_Iskonto3->setValue(l.isk3);
    Edit1->setText(l.sarzNo);
    dw::setValue(DateEdit1, l.imal);
    dw::setValue(DateEdit2, l.sonKul);
    // The answer is kept for the whole edit, so the visible inputs, the Enter order and Tamam
    // agree on whether the quantity may change.
    m_quantityEditable = quantityEditable();
    Label_Adet->setVisible(m_quantityEditable);
    CurrencyEdit_Adet->setVisible(m_quantityEditable);
    showPanel(target);
    // A typed digit starts the input; a blank keeps the line's value.
    if (typed && *typed != QLatin1Char(' ')) {
        // This must follow the loading of the line's values, which would otherwise overwrite the
        // digit. Dropping the selection lets the next key add to the digit: 7 and then 5 gives 75
        // instead of replacing the 7.
        target->setValue(typed->digitValue());
        target->deselect();
    }
}

// Moves the focus along the panel when Enter is pressed: price, quantity if offered, the three
// discounts, batch, the two dates, then the confirm button. For a widget without a branch, such as
// either button, next stays null and the focus does not move.
void TForm_AlisFaturasiDetay::enterInPanel(QWidget* input)
{
    // A first discount of exactly 100 leaves nothing to discount further, so this clears the other
    // two as a side effect and tells the caller to skip them.
    const auto fullFirst = [this] {
        if (CE_Iskonto1->value() != 100)
            return false;
        CE_Iskonto2->setValue(0);
        CE_Iskonto3->setValue(0);
        return true;
    };
    QWidget* next = nullptr;
    if (input == CurrencyEdit_Fiyat)
        next = m_quantityEditable ? static_cast<QWidget*>(CurrencyEdit_Adet) : CE_Iskonto1;
    else if (input == CurrencyEdit_Adet)
        next = CE_Iskonto1;
    else if (input == CE_Iskonto1)
        next = fullFirst() ? static_cast<QWidget*>(Button1) : CE_Iskonto2;
    else if (input == CE_Iskonto2)
        next = fullFirst() ? static_cast<QWidget*>(Button1) : CE_Iskonto3;
    else if (input == CE_Iskonto3) {
        // Called only for its side effect: a third discount just typed is cleared again when the
        // first is 100. The focus goes to the batch in both cases.
        fullFirst();
        next = Edit1;
    } else if (input == Edit1)
        next = DateEdit1;
    else if (input == DateEdit1)
        next = DateEdit2;
    else if (input == DateEdit2)
        next = Button1;
    if (next)
        next->setFocus();
}

// Takes the panel's values into the line. Nothing is written until every check has passed, so a
// refused quantity leaves the line unchanged and the panel open for correction.
void TForm_AlisFaturasiDetay::Tamam()
{
    if (!panelOpen() || m_row < 0)
        return;
    // Discounts are percentages: 0 to 100 for the first, below 100 for
    // the others; the first at 100 leaves nothing for them.
    const double isk1 = std::clamp(CE_Iskonto1->value(), 0.0, 100.0);
    // The test uses the clamped first discount: 150 typed there counts as 100, and the second and
    // third become 0 whatever their inputs hold.
    const double isk2 = isk1 == 100 ? 0 : std::clamp(CE_Iskonto2->value(), 0.0, 99.0);
    const double isk3 = isk1 == 100 ? 0 : std::clamp(CE_Iskonto3->value(), 0.0, 99.0);
    PurchaseLine& l = currentLine(m_row);
    // With the quantity input hidden the line's own quantity is used, so the comparison below
    // finds no change and cannot refuse the edit.
    const double adet = m_quantityEditable ? CurrencyEdit_Adet->value() : l.adet;
    // A quantity below what sales invoices drew on the line is refused here
    // already; the save refuses it too.
    const double drawn = m_saved->rows[std::size_t(m_row)].FATURALANANMIKTAR;
    // Only a changed quantity is tested. With 10 already drawn, changing 12 to 8 is refused, while
    // 10 is accepted.
    if (adet != l.adet && drawn > 0 && documents::compareQuantities(adet, drawn) < 0) {
        dw::tell(kSatilanAltinda, platform::ui::MsgKind::Error);
        CurrencyEdit_Adet->setFocus();
        return;
    }
    // The values are matched by position: price, quantity, three discounts, batch, production
    // date, expiry date.
    applyLineEdit(l, {CurrencyEdit_Fiyat->value(), adet, isk1, isk2, isk3, Edit1->text(), dw::valueOf(DateEdit1),
                      dw::valueOf(DateEdit2)});
    hidePanel();
    lineChanged(m_row);
}

}  // namespace purchases
