/*
 * Shows a supplier's account as lines of text that can be opened one by one, searched by date
 * range or printed. CariRecordNo has to be set first; fillHeader then reads the supplier into
 * m_header, and afterOpen reads the lines into m_lines only when that header was found. Each grid
 * row carries its index in m_lines, which openLine turns back into the document to open before
 * filling the window again. The header figures lead to the account statement, and the print form
 * takes its totals from the same boxes.
 */
#include "purchases/Unit_FirmaMutabakat.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FitLines.h"
#include "shell/Openers.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace purchases {

namespace mutabakat {

using shell::OpenerId;

// The order must match the values pushed for each row in afterOpen; ROWNO is the line's index in
// m_lines.
const QStringList kFields = {"STR", "DEGER", "TUR", "ROWNO"};

// Works on a copy of the palette, so it has to be set back on the box. Anything that is not a
// credit, a zero balance included, is blue.
void paintBalance(QLineEdit* box, bool credit)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, credit ? QColor(Qt::red) : QColor(Qt::blue));
    box->setPalette(p);
}

}  // namespace mutabakat

// Calls the maker once per box, in the order seen here, and hands the pointers back; the boxes
// belong to whatever addBox gives them to.
SupplierBoxes makeSupplierBoxes(const std::function<QLineEdit*(const QString&, int)>& addBox, QObject* filter)
{
    SupplierBoxes b{};
    b.adi = addBox(QStringLiteral("Adı :"), 220);
    b.adres = addBox(QStringLiteral("Adres :"), 220);
    b.ilce = addBox(QStringLiteral("İlçe :"), 120);
    b.sehir = addBox(QStringLiteral("Şehir :"), 120);
    b.tel = addBox(QStringLiteral("Tel :"), 120);
    b.fax = addBox(QStringLiteral("Fax :"), 120);
    b.cep = addBox(QStringLiteral("Cep :"), 120);
    b.borc = addBox(QStringLiteral("Borç :"), 120);
    b.alacak = addBox(QStringLiteral("Alacak :"), 120);
    b.bakiye = addBox(QStringLiteral("Bakiye :"), 120);
    // The filter's eventFilter recognises these three boxes by pointer, so a further clickable
    // figure needs adding there too.
    for (QLineEdit* e : {b.borc, b.alacak, b.bakiye}) {
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(filter);
    }
    return b;
}

// All ten pointers must be set, as none is tested for null.
void SupplierBoxes::show(const StatementHeader& h) const
{
    adi->setText(h.adi);
    adres->setText(h.adres);
    ilce->setText(h.ilce);
    sehir->setText(h.sehir);
    tel->setText(h.tel);
    fax->setText(h.fax);
    cep->setText(h.cep);
    borc->setText(platform::text::money(h.C_BORC));
    alacak->setText(platform::text::money(h.C_ALACAK));
    // Just "A" counts as credit; an empty or different mark gives a debit balance. With "A" and
    // 1250 the box reads "(A) " before the formatted 1250, in red.
    const bool credit = h.C_B_A == QLatin1String("A");
    bakiye->setText((credit ? QStringLiteral("(A) ") : QString()) + platform::text::money(h.C_BAKIYE));
    mutabakat::paintBalance(bakiye, credit);
}

TForm_FirmaMutabakat::TForm_FirmaMutabakat()
    : ListWindow(QStringLiteral("TForm_FirmaMutabakat"), QStringLiteral("Firma Cari Döküm İşlemi"),
                 Lifecycle::OnDemand)
{
    // The window passes itself as filter, so double clicks on the figures arrive in its own
    // eventFilter.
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
    Tarihler = addDateRange(true);
    Tarihler.first->setObjectName(QStringLiteral("ILKTARIH"));
    Tarihler.last->setObjectName(QStringLiteral("SONTARIH"));
    connect(Tarihler.check, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Tarihler.first->setFocus();
    });
    Btn_CariHareket = new QPushButton(QStringLiteral("Cari Hareket Döküm"), this);
    Btn_CariHareket->setObjectName(QStringLiteral("Btn_CariHareket"));
    filterPanel()->addWidget(Btn_CariHareket);
    connect(Btn_CariHareket, &QPushButton::clicked, this, &TForm_FirmaMutabakat::openAccountStatement);

    // One text column is seen; the three hidden ones hold the document number, the kind and the
    // index of the line.
    lists::ListGrid& g = addGrid({{.field = "STR", .title = "", .width = 960},
                                  {.field = "DEGER", .visible = false},
                                  {.field = "TUR", .visible = false},
                                  {.field = "ROWNO", .visible = false}});
    // The rows are not fetched by a query of the grid but handed over by afterOpen.
    g.inMemory = true;
    g.recordField = QStringLiteral("ROWNO");
    g.drillDown = [this](int index) {
        openLine(index);
        return 0;
    };
    g.grid->horizontalHeader()->hide();
    g.grid->setFont(platform::ui::linesFont());
    // The lines whole in the largest type that fits the view: scrolled by
    // the pixel, a figure would stand cut at the view's edge.
    platform::ui::fitLinesToView(g.grid, 0, kStatementLineWidth);
    resize(1000, 600);
}

// The old header is dropped before reading, so a failed read or an unknown account leaves blank
// supplier data and afterOpen reads no lines.
void TForm_FirmaMutabakat::fillHeader()
{
    m_header.reset();
    try {
        m_header = readStatementHeader(data::ZELPData->ReadTransaction(), CariRecordNo);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    // Filled by position: the order must follow the fields of SupplierBoxes, or texts land in the
    // wrong boxes without a compile error.
    SupplierBoxes{ST_Adi, ST_Adres, ST_Ilce, ST_Sehir, ST_Tel, ST_Fax, ST_Cep, ST_Borc, ST_Alacak, ST_Bakiye}.show(
        m_header.value_or(StatementHeader{}));
}

// Nothing to build here, since afterOpen supplies the rows itself.
void TForm_FirmaMutabakat::buildStatements() {}

// Needs fillHeader to have run, as it reads lines only with a header. Without a ticked range the
// whole account is read.
void TForm_FirmaMutabakat::afterOpen()
{
    m_lines.clear();
    std::optional<std::pair<QDate, QDate>> range;
    if (Tarihler.check->isChecked())
        range = std::make_pair(Tarihler.firstDate(), Tarihler.lastDate());
    try {
        if (m_header)
            m_lines = readSupplierStatement(data::ZELPData->ReadTransaction(), CariRecordNo, range);
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        rows.push_back({m_lines[i].Str, m_lines[i].Deger, int(m_lines[i].Tur), int(i)});
    // Reached after a failed read as well: m_lines is then empty, and the grid is emptied instead
    // of keeping old rows.
    grid().model->setRows(mutabakat::kFields, std::move(rows));
}

// With the range ticked, 1 to 31 March 2024 starts the title with "01-03-2024 / 31-03-2024".
QString TForm_FirmaMutabakat::buildTitle()
{
    if (!Tarihler.check->isChecked())
        return QStringLiteral("Firma Mutabakat Listesi");
    const auto day = [](const QDate& d) { return platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d); };
    return day(Tarihler.firstDate()) + QStringLiteral(" / ") + day(Tarihler.lastDate())
         + QStringLiteral(" Tarhileri Arası Firma Mutabakat Listesi");
}

void TForm_FirmaMutabakat::openLine(int index)
{
    using mutabakat::OpenerId;
    if (index < 0 || index >= int(m_lines.size()))
        return;
    // Taken as a copy, because refilling the window replaces m_lines.
    const StatementLine line = m_lines[std::size_t(index)];
    const int d = line.Deger;
    // Cheques and notes, cash and transfers share one window and differ by the mode: 1, 2 and 3.
    const auto closing = [d](int mode) {
        shell::open(OpenerId::ShowVerilenOdemeyiKapatma, {d, mode});
    };
    switch (line.Tur) {
    case StatementTur::CariIslem:
        shell::open(OpenerId::ShowCariIslem, {d});
        break;
    case StatementTur::GivenCheque:
    case StatementTur::GivenNote:
        closing(1);
        break;
    case StatementTur::SupplierCash:
        closing(2);
        break;
    case StatementTur::Transfer:
        closing(3);
        break;
    case StatementTur::InvoicedPurchase:
        shell::open(OpenerId::ShowAlisFaturasiDetay, {d});
        break;
    case StatementTur::OrderPurchase:
        shell::open(OpenerId::ShowAlisGFaturasiDetay, {d});
        break;
    case StatementTur::OrderReturn:
        shell::open(OpenerId::ShowAlisIadeDetay, {d});
        break;
    case StatementTur::Endorsed:
        shell::open(OpenerId::ShowCiroIptal, {d});
        break;
    case StatementTur::Opening: {
        // The opening entry is found by the supplier's number, not by the line's Deger.
        const int firma = m_header ? m_header->firma : 0;
        shell::open(OpenerId::ShowFirmaDevirIslemi, {firma});
        break;
    }
    // These kinds have no window to open, so the statement is not read again either.
    case StatementTur::None:
    case StatementTur::ReturnInvoice:
        return;
    }
    // Reads header and lines again, so a change made in the opened document shows up.
    FormShow();
}

// Looks at the turnover, not the balance: 500 debit against 500 credit balances to 0 but still
// opens the statement.
void TForm_FirmaMutabakat::openAccountStatement()
{
    if (!m_header || (m_header->C_BORC == 0 && m_header->C_ALACAK == 0))
        return;
    shell::open(mutabakat::OpenerId::ShowCariIslemDokumu, {CariRecordNo});
}

bool TForm_FirmaMutabakat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == ST_Borc || watched == ST_Alacak || watched == ST_Bakiye)) {
        openAccountStatement();
        // The double click is consumed even when the account had no movement and nothing opened.
        return true;
    }
    return ListWindow::eventFilter(watched, event);
}

std::optional<platform::report::ListReport> TForm_FirmaMutabakat::printForm() { return TForm_FirmaMutabakatQR(*this); }

// The totals are the texts of the boxes, with "(A) " where shown, so fillHeader must have run
// before printing.
platform::report::ListReport TForm_FirmaMutabakatQR(const TForm_FirmaMutabakat& statement)
{
    platform::report::ListReport r;
    r.heading = QStringLiteral("Firma Cari İşlmeleri Listesi");
    r.jobTitle = QStringLiteral("ZELP.FirmaMutabakat");
    r.columns = {{QStringLiteral("Firma Cari İşlmeleri Listesi"), QStringLiteral("STR"), 190}};
    const StatementHeader h = statement.header().value_or(StatementHeader{});
    r.headerLines = {QStringLiteral("Firma No: ") + h.firmaNo.toString(), h.adi, QStringLiteral("Tel : ") + h.tel};
    r.summaryLabel = QStringLiteral("Borç : ") + statement.ST_Borc->text() + QStringLiteral("   Alacak : ")
                   + statement.ST_Alacak->text() + QStringLiteral("   Bakiye : ") + statement.ST_Bakiye->text();
    // A fixed-pitch font keeps text that is aligned by character position in its columns.
    r.font = {QStringLiteral("Courier New"), 7};
    return r;
}

// A missing or non-numeric argument gives account 0. The number is set before the window is handed
// out, ahead of any reading.
QWidget* makeFirmaMutabakat(const QVariantList& args)
{
    auto* w = new TForm_FirmaMutabakat;
    w->CariRecordNo = args.value(0).toInt();
    return w;
}

}  // namespace purchases
