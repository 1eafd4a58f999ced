/*
 * Builds the order-purchase detail window, where the price is the only line value that can be
 * changed. The constructor sets up the grid, the totals row and a one-input panel, and hands the
 * panel to the base class. openPanel loads the price of the chosen line and remembers its row in
 * m_row; Enter moves to the confirm button, and Tamam writes the price and reports the row so that
 * the window can follow the change.
 */
#include "purchases/Unit_AlisGFaturasiDetay.h"

#include "platform/text/Format.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/text/NumberFormat.h"
#include "documents/ui/DetailWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace purchases {

namespace {

namespace dw = documents::detailwindow;

using platform::text::money;

}  // namespace

TForm_AlisGFaturasiDetay::TForm_AlisGFaturasiDetay(QWidget* parent) : PurchaseDetailWindow(Track::Order, parent)
{
    setObjectName(QStringLiteral("Form_AlisGFaturasiDetay"));
    setWindowTitle(QStringLiteral("Alis Sipariş Faturasi Detay"));
    // The titles follow enum Col, whose values fillRow uses as column indexes, so both must be
    // changed together.
    build({QStringLiteral("Mal No"), QStringLiteral("Kodu"), QStringLiteral("Mal Adı"), QStringLiteral("Adet"),
           QStringLiteral("Fiyat"), QStringLiteral("Toplam")});
    auto* totals = new QHBoxLayout;
    const std::pair<const char*, QLabel*> cells[] = {
        {"Ara Toplam :", ST_MATRAH}, {"Masraf :", ST_Masraf}, {"Genel Toplam :", ST_TOPLAM}};
    for (const auto& [title, l] : cells) {
        totals->addWidget(new QLabel(QString::fromUtf8(title), this));
        totals->addWidget(l);
    }
    // The totals row goes in just before the last item of the window's layout, which must be a box
    // layout for this cast to hold.
    static_cast<QBoxLayout*>(layout())->insertLayout(layout()->count() - 1, totals);

    Deg = new QGroupBox(QStringLiteral("Fiyat Değiştirme "), panelSlot);
    auto* p = new QHBoxLayout(Deg);
    CurrencyEdit_Fiyat = new platform::ui::CurrencyEdit(QStringLiteral(",0.00###"), 5, Deg);
    CurrencyEdit_Fiyat->setEditMaxLength(15);
    Button1 = new QPushButton(QStringLiteral("Tamam"), Deg);
    Button2 = new QPushButton(QStringLiteral("Cik"), Deg);
    p->addWidget(new QLabel(QStringLiteral("Fiyat :"), Deg));
    p->addWidget(CurrencyEdit_Fiyat);
    p->addWidget(Button1);
    p->addWidget(Button2);
    panelSlot->layout()->addWidget(Deg);
    Deg->hide();
    panel = Deg;
    // The base class learns here which widgets make up the panel; a further input would have to be
    // listed as well.
    watchPanelInputs({CurrencyEdit_Fiyat, Button1, Button2});
    connect(Button1, &QPushButton::clicked, this, &TForm_AlisGFaturasiDetay::Tamam);
    connect(Button2, &QPushButton::clicked, this, &PurchaseDetailWindow::hidePanel);
    resize(700, 500);
}

// RecordNo is filled in after construction and is 0 when no argument is given. The window is
// created without a parent and handed to the caller.
QWidget* makeAlisGFaturasiDetay(const QVariantList& args)
{
    auto* w = new TForm_AlisGFaturasiDetay;
    w->RecordNo = args.value(0).toInt();
    return w;
}

void TForm_AlisGFaturasiDetay::fillRow(int row, const PurchaseLine& l, const SavedPurchaseRow&)
{
    const auto cell = [this, row](int col, const QString& text, bool right = true) {
        dw::setCell(RxDBGrid1, row, col, text, right);
    };
    cell(ColMalNo, QString::number(l.malNo));
    cell(ColKodu, l.kodu, false);
    cell(ColMalAdi, l.adi, false);
    cell(ColAdet, platform::text::quantity(l.adet));
    cell(ColFiyat, number(",0.00###", l.fiyat));
    cell(ColToplam, number(",0.00", l.tutar));
}

void TForm_AlisGFaturasiDetay::showTotals(const PurchaseTotals& t)
{
    ST_MATRAH->setText(money(t.TOPLAM));
    ST_Masraf->setText(money(t.MASRAF));
    // Orders carry no discount or VAT in this total: 500 for the lines and 20 of costs show 520.
    ST_TOPLAM->setText(money(t.TOPLAM + t.MASRAF));
}

// The row checks come before the price check because currentLine needs a valid row. A line priced
// 0 does not open the panel, and neither does any column but the price.
void TForm_AlisGFaturasiDetay::openPanel(int row, int column, std::optional<QChar> typed)
{
    // Only the price column, and only a line with a price.
    if (!m_doc || panelOpen() || row < 0 || row >= RxDBGrid1->rowCount() || column != ColFiyat ||
        currentLine(row).fiyat <= 0)
        return;
    m_row = row;
    RxDBGrid1->setCurrentCell(row, column);
    CurrencyEdit_Fiyat->setValue(currentLine(row).fiyat);
    showPanel(CurrencyEdit_Fiyat);
    // A typed digit starts the input; a blank keeps the line's value.
    if (typed && *typed != QLatin1Char(' ')) {
        // Set after the line's price was loaded, so the typed digit replaces it. Without a
        // selection the next key is added to the digit instead of overwriting it.
        CurrencyEdit_Fiyat->setValue(typed->digitValue());
        CurrencyEdit_Fiyat->deselect();
    }
}

// The price is the only input, so Enter leads to the confirm button whichever widget it came from.
void TForm_AlisGFaturasiDetay::enterInPanel(QWidget*)
{
    Button1->setFocus();
}

void TForm_AlisGFaturasiDetay::Tamam()
{
    if (!panelOpen() || m_row < 0)
        return;
    PurchaseLine& l = currentLine(m_row);
    // Only the price is taken from the panel. The line's own quantity is passed back unchanged,
    // and the discounts, batch and dates, which this window does not offer, are given as zero or
    // empty.
    applyLineEdit(l, {CurrencyEdit_Fiyat->value(), l.adet, 0, 0, 0, {}, {}, {}});
    hidePanel();
    // The row is reported after the line holds its new price, so whatever is refreshed from it
    // sees the edited value.
    lineChanged(m_row);
}

}  // namespace purchases
