/*
 * Shows one supplier firm: its address, a table of invoice totals and its ledger totals. The
 * constructor makes the boxes under fixed names, and computeFigures later writes the figures into
 * them by those names, so a name has to be spelled alike in both places. kColumnHeads and kRows
 * lay out the table, and the drill-downs take most of their box names from the same rows.
 * computeFigures also stores counts and ledger amounts in members, which the drill-downs test when
 * they are used.
 */
#include "details/Unit_FirmaDetay.h"

#include "details/CreditBalanceBox.h"
#include "details/engine/AccountFigures.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace details {

namespace {

// The table's columns (heading box, heading) and rows (heading, the cell
// of each column; nullptr: a grey box that stays empty).
const char* const kColumnHeads[][2] = {{"H_Alislar", "ALIŞLAR"},     {"H_Siparisler", "SİPARİŞLER"},
                                       {"H_RIadeler", "R. İADELER"}, {"H_SIadeler", "S. İADELER"},
                                       {"H_Toplam", "TOPLAM"}};
// A cell's place in the array is its column, in the order of kColumnHeads: 0 for purchases up to 4
// for the net column.
struct TableRow {
    const char* heading;
    const char* cells[5];
};
// The names keep their mixed case, as in I_adet beside A_Adet and T_Kdv beside A_KDV;
// computeFigures uses the same spellings.
const TableRow kRows[] = {
    {"Adet", {"A_Adet", "S_Adet", "RI_Adet", "I_adet", "T_Adet"}},
    {"Masraflar", {"A_Masraf", "S_Masraf", nullptr, nullptr, "T_Masraf"}},
    {"Mal Toplam", {"A_Mal", "S_Mal", "RI_Mal", "I_Mal", "T_Mal"}},
    {"İskonto", {"A_Iskonto", nullptr, nullptr, nullptr, "T_Iskonto"}},
    {"K.D.V.", {"A_KDV", nullptr, "RI_KDV", "I_KDV", "T_Kdv"}},
    {"Toplam", {"A_Toplam", "S_Toplam", "RI_Toplam", "I_Toplam", "T_Toplam"}},
};

using platform::text::money;

// The cells of one column of the table.
QStringList columnCells(int column)
{
    // Null cells are left out, since they have no name to attach a drill-down to. Column 1 gives
    // S_Adet, S_Masraf, S_Mal and S_Toplam, because the İskonto and K.D.V. rows hold nullptr
    // there.
    QStringList cells;
    for (const TableRow& row : kRows)
        if (row.cells[column])
            cells << QString::fromLatin1(row.cells[column]);
    return cells;
}

}  // namespace

// The boxes are made before setUpDrillDowns, which refers to them by name.
TForm_FirmaDetay::TForm_FirmaDetay(QWidget* parent)
    : DetailWindow("Form_FirmaDetay", QStringLiteral("Firma Detay"), parent)
{
    QGroupBox* info = makeInfoBox();
    QGroupBox* table = makeInvoiceTable();
    QGroupBox* totals = makeAccountTotals();
    setUpDrillDowns();
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(SpeedButton1, &QToolButton::clicked, Action_Cik, &QAction::trigger);
    BitBtn_Yardim->hide();
    buttonRow()->insertWidget(1, SpeedButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(table);
    layout->addWidget(totals);
    layout->addLayout(buttonRow());
    resize(566, 320);
}

QGroupBox* TForm_FirmaDetay::makeInfoBox()
{
    auto* info = new QGroupBox(QStringLiteral(" Firma Bilgileri "), this);
    auto* infoGrid = new QGridLayout(info);
    infoGrid->addWidget(caption(QStringLiteral("Firma No :")), 0, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_No", QColor(255, 0, 0)), 0, 1);
    infoGrid->addWidget(caption(QStringLiteral("Kodu :")), 0, 2, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Kodu", QColor(0, 255, 255)), 0, 3);
    infoGrid->addWidget(caption(QStringLiteral("Adı :")), 1, 0, Qt::AlignRight);
    infoGrid->addWidget(makeTextBox("ST_Adi"), 1, 1, 1, 3);
    infoGrid->addWidget(caption(QStringLiteral("Adres :")), 2, 0, Qt::AlignRight | Qt::AlignTop);
    QLabel* adres = makeTextBox("ST_Adres");
    // Room for two lines of address plus 4 pixels: a font 16 pixels high gives 36. The text starts
    // at the top, level with its caption.
    adres->setMinimumHeight(2 * adres->fontMetrics().height() + 4);
    adres->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    infoGrid->addWidget(adres, 2, 1, 1, 3);
    infoGrid->addWidget(caption(QStringLiteral("Telefon :")), 3, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Tel"), 3, 1, 1, 3);
    infoGrid->addWidget(caption(QStringLiteral("Şehir :")), 4, 0, Qt::AlignRight);
    infoGrid->addWidget(makeBox("ST_Ilce"), 4, 1);
    infoGrid->addWidget(makeBox("ST_Sehir"), 4, 2, 1, 2);
    return info;
}

QGroupBox* TForm_FirmaDetay::makeInvoiceTable()
{
    auto* table = new QGroupBox(QStringLiteral(" Fatura Toplamaları "), this);
    auto* tableGrid = new QGridLayout(table);
    // Row 0 holds the headings and column 0 the row captions, so cell r, c of kRows stands at grid
    // place r + 1, c + 1. The 5 has to match both kColumnHeads and TableRow::cells.
    for (int c = 0; c < 5; ++c) {
        QLabel* head = makeBox(kColumnHeads[c][0]);
        head->setText(QString::fromUtf8(kColumnHeads[c][1]));
        head->setAlignment(Qt::AlignCenter);
        tableGrid->addWidget(head, 0, c + 1);
    }
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        tableGrid->addWidget(caption(QString::fromUtf8(kRows[r].heading)), r + 1, 0, Qt::AlignRight);
        for (int c = 0; c < 5; ++c) {
            // A cell without a figure is a bare label with no object name, so it is coloured here
            // by hand. QLabel leaves its Window colour unpainted unless autoFillBackground is on.
            QLabel* cell = kRows[r].cells[c] ? makeBox(kRows[r].cells[c]) : new QLabel(this);
            if (!kRows[r].cells[c]) {
                cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                cell->setAutoFillBackground(true);
                QPalette p = cell->palette();
                p.setColor(QPalette::Window, QColor(192, 192, 192));
                cell->setPalette(p);
            }
            cell->setAlignment(right);
            tableGrid->addWidget(cell, r + 1, c + 1);
        }
    }
    return table;
}

QGroupBox* TForm_FirmaDetay::makeAccountTotals()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    auto* totals = new QGroupBox(QStringLiteral("Cari Toplamları"), this);
    auto* totalsGrid = new QGridLayout(totals);
    const std::pair<const char*, const char*> heads[] = {
        {"Borç Toplamı", "ST_Borc"}, {"Alacak Toplamı", "ST_Alacak"}, {"Toplam Bakiye", "ST_Bakiye"}};
    for (int i = 0; i < 3; ++i) {
        totalsGrid->addWidget(caption(QString::fromUtf8(heads[i].first)), 0, i, Qt::AlignCenter);
        QLabel* b = makeBox(heads[i].second);
        b->setAlignment(right);
        totalsGrid->addWidget(b, 1, i);
    }
    return totals;
}

void TForm_FirmaDetay::setUpDrillDowns()
{
    // The drill-downs, each under its condition.
    const auto when = [this](std::function<bool()> test, shell::OpenerId id, bool ledger = false) {
        // The test runs when the drill-down is used, not when it is set up, so it sees the members
        // as the last computeFigures left them. With ledger set, the list is opened for the ledger
        // account in m_cari, otherwise for the firm's own RecordNo.
        return [this, test = std::move(test), id, ledger] {
            if (!test())
                return;
            shell::open(id, {ledger ? m_cari : RecordNo});
        };
    };
    using shell::OpenerId;
    // The ledger list depends on debits and credits, not on the balance: with 500 on each side the
    // balance is 0 and the list still opens. The count tests keep a list from opening when the
    // firm has nothing to put in it.
    setDrillDowns({
        {QStringLiteral("Alis Faturlar Listesi"), QStringList{"H_Alislar"} + columnCells(0),
         when([this] { return m_alis > 0; }, OpenerId::ShowFirmaAlisFaturalari)},
        {QStringLiteral("Sipariş Faturalar Listesi"), QStringList{"H_Siparisler"} + columnCells(1),
         when([this] { return m_siparis > 0; }, OpenerId::ShowFirmaAlisGFaturalari)},
        {QStringLiteral("İade Faturalar Listesi"), {}, [] {}},
        {QStringLiteral("İade Siparişler Listesi"), QStringList{"H_SIadeler", "H_RIadeler"} + columnCells(3),
         when([this] { return m_iade > 0; }, OpenerId::ShowFirmaAlisIadeler)},
        {},
        {QStringLiteral("Firma Mutabakat Listesi"),
         QStringList{"ST_Borc", "ST_Alacak", "ST_Bakiye", "H_Toplam"} + columnCells(4),
         when([this] { return m_borc != 0 || m_alacak != 0; }, OpenerId::ShowFirmaMutabakat, true)},
    });
}

void TForm_FirmaDetay::computeFigures(platform::db::ReadHandle reader)
{
    const FirmaFigures f = readFirmaFigures(reader, RecordNo);
    setText("ST_No", QString::number(RecordNo));
    // The pairs point into f, so the strings are not copied for the list. The fields must share
    // one type, or the braced list would not compile.
    for (const auto& [name, text] : {std::pair{"ST_Kodu", &f.id}, std::pair{"ST_Adi", &f.adi},
                                     std::pair{"ST_Adres", &f.adres}, std::pair{"ST_Tel", &f.telefon},
                                     std::pair{"ST_Ilce", &f.ilce}, std::pair{"ST_Sehir", &f.sehir}})
        setText(name, *text);
    m_cari = f.cariNo;
    m_borc = f.balance.borc;
    m_alacak = f.balance.alacak;
    setText("ST_Borc", money(f.balance.borc));
    setText("ST_Alacak", money(f.balance.alacak));
    showCreditBalance(box("ST_Bakiye"), f.balance.bakiye, f.balance.credit);

    m_alis = f.alisSayisi;
    m_siparis = f.siparisSayisi;
    m_iade = f.iadeSayisi;
    setCount("A_Adet", m_alis);
    setText("A_Masraf", money(f.alisMasraf));
    setText("A_Mal", money(f.alisMal));
    setText("A_Iskonto", money(f.alisIskonto));
    setText("A_KDV", money(f.alisKdv));
    setText("A_Toplam", money(f.alisToplam));

    setCount("S_Adet", m_siparis);
    setText("S_Masraf", money(f.siparisMasraf));
    setText("S_Mal", money(f.siparisMal));
    setText("S_Toplam", money(f.siparisToplam));

    // Purchase returns carry no VAT figure here, so the VAT cell is a fixed 0 and the total
    // repeats the goods amount.
    setCount("I_adet", m_iade);
    setText("I_Mal", money(f.iadeMal));
    setText("I_KDV", QStringLiteral("0"));
    setText("I_Toplam", money(f.iadeMal));

    // Supplier return invoices do have VAT, which is added for the column's total: goods 200 and
    // VAT 36 give 236.
    const double riMal = f.iadeFaturaMal, riKdv = f.iadeFaturaKdv;
    setCount("RI_Adet", f.iadeFaturaSayisi);
    setText("RI_Mal", money(riMal));
    setText("RI_KDV", money(riKdv));
    setText("RI_Toplam", money(riMal + riKdv));

    // The net count adds purchases and orders and leaves returns out: 12 and 3 give 15 however
    // many returns there are.
    setCount("T_Adet", m_alis + m_siparis);
    setText("T_Masraf", money(f.alisMasraf + f.siparisMasraf));
    // Both kinds of return are taken off the goods: 1000 + 500 - (100 + 200) gives 1200.
    setText("T_Mal", money((f.alisMal + f.siparisMal) - (f.iadeMal + riMal)));
    setText("T_Iskonto", money(f.alisIskonto));
    setText("T_Kdv", money(f.alisKdv - riKdv));
    // The return invoices' VAT comes off besides the goods. Totals of 1180 and 500, returns of 100
    // and a return invoice of 200 + 36 leave 1344.
    setText("T_Toplam", money((f.alisToplam + f.siparisToplam) - (f.iadeMal + riMal + riKdv)));
}

QWidget* makeFirmaDetay(const QVariantList& args) { return makeDetailWindow<TForm_FirmaDetay>(args); }

}  // namespace details
