/*
 * Shows the statement of one sub-account as ready text lines in two grids held in memory, one by
 * slips and one by sale lines. On each load afterOpen() reads the whole listing into m_listing and
 * fills both grids and both sets of totals from it. The rows carry indexes into that listing,
 * which openLine() uses to find the document behind a line, so grids and listing must be replaced
 * together. fillHeader() also keeps the names that printForm() puts on the paper. Activating the
 * window loads everything again.
 */
#include "collections/Unit_EkHesap_Fis_Listesi.h"

#include "collections/engine/SubAccountHeader.h"
#include "data/Unit_ZELPData.h"
#include "shell/Openers.h"

#include "platform/ui/FitLines.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>

namespace collections {

using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_EkHesap_Fis_Listesi> Form_EkHesap_Fis_Listesi;

namespace fislistesi {

// The order must match the values fillRows() puts into each row.
const QStringList kFields = {"TEXT", "VALUE", "KIND", "ROW"};

void fillRows(lists::ListGrid& g, const std::vector<SlipListingLine>& lines)
{
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(lines.size());
    // ROW holds the line's index if it has a document, otherwise -1. For example, the line at
    // index 3 with value 812 gets ROW 3, while one with value -2 gets -1, which openLine() turns
    // away.
    for (size_t i = 0; i < lines.size(); ++i)
        rows.push_back({lines[i].text, lines[i].value, int(lines[i].kind), lines[i].value > 0 ? int(i) : -1});
    g.model->setRows(kFields, std::move(rows));
}

}  // namespace fislistesi

TForm_EkHesap_Fis_Listesi::TForm_EkHesap_Fis_Listesi()
    : ListWindow(QStringLiteral("TForm_EkHesap_Fis_Listesi"), QStringLiteral("Ek Hesap Fiş (Bakiye) Listesi"),
                 Lifecycle::OnDemand)
{
    setObjectName(QStringLiteral("Form_EkHesap_Fis_Listesi"));
    Edit_MusteriNo = addHeaderBox(QStringLiteral("Müşteri No :"), 60);
    Edit_Kodu = addHeaderBox(QStringLiteral("Kodu :"), 80);
    Edit_Adi = addHeaderBox(QStringLiteral("Adı Soyadı :"), 180);
    Edit_Barkod = addHeaderBox(QStringLiteral("Barkod :"), 100);
    Edit_Danisman = addHeaderBox(QStringLiteral("Danışman :"), 140);
    Edit_Ortak = addHeaderBox(QStringLiteral("Ortağı :"), 140);
    Edit_Komisyoncu = addHeaderBox(QStringLiteral("Komisyoncu :"), 140);
    CB_Iadeler = addOption(QStringLiteral("İadeler"), false, true);

    const QString pages[2] = {QStringLiteral("Satış ve Tahsilat Fişleri"), QStringLiteral("Satış Kalem ve Tahsilatlar")};
    for (int tab = 0; tab < 2; ++tab) {
        lists::ListGrid& g = addGrid({{.field = "TEXT", .title = QString(), .width = tab == 0 ? 1400 : 1050}},
                              addTab(pages[tab]));
        // The rows come from afterOpen() and not from a statement, which is why buildStatements()
        // is empty in this class.
        g.inMemory = true;
        g.grid->setObjectName(tab == 0 ? QStringLiteral("RxDBGrid_Fisler") : QStringLiteral("RxDBGrid_Kalemler"));
        g.grid->setFont(platform::ui::linesFont());
        g.grid->horizontalHeader()->hide();
        // The lines whole in the largest type that fits the view: scrolled
        // by the pixel, a figure would stand cut at the view's edge.
        platform::ui::fitLinesToView(g.grid, 0, tab == 0 ? kSlipsLineWidth : kLinesLineWidth);
        // VALUE has two uses: above zero it is the number of a document and matches no entry here,
        // while zero and the negative values choose a colour.
        g.model->setKindColours(QStringLiteral("VALUE"), {{0, QColor(Qt::white)},
                                                          {-1, QColor(Qt::yellow)},
                                                          {-2, QColor(Qt::blue)},
                                                          {-3, QColor(Qt::red)}});
        // Makes drillDown receive the index stored in ROW, which is -1 for a line without a
        // document.
        g.recordField = QStringLiteral("ROW");
        // tab is captured by value, so each grid keeps its own index after the loop has ended.
        g.drillDown = [this, tab](int row) {
            openLine(tab, row);
            return 0;
        };
        Totals& t = totals[tab];
        t.satis = addTotalBox(g, QStringLiteral("Satış Toplamları :"));
        t.musteri = addTotalBox(g, QStringLiteral("Müşteri Tahsilatları :"));
        t.komisyoncu = addTotalBox(g, QStringLiteral("Komisyoncu Tahsilatları :"));
        t.tahsilat = addTotalBox(g, QStringLiteral("Toplam Tahsilatlar :"));
        t.bakiye = addTotalBox(g, QStringLiteral("Bakiye :"));
        t.geciken = addTotalBox(g, QStringLiteral("Geciken :"));
    }
    resize(1100, 560);
    // A sale saved or a slip deleted elsewhere shows at once, as on activation.
    listAgainAfterWrites();
}

void TForm_EkHesap_Fis_Listesi::fillHeader()
{
    const SubAccountHeader h = readSubAccountHeader(data::ZELPData->ReadTransaction(), EkHesapRecordNo);
    // An unknown sub-account leaves the box empty instead of showing a number.
    Edit_MusteriNo->setText(h.found ? QString::number(h.MusteriNo) : QString());
    Edit_Kodu->setText(h.Kodu);
    Edit_Adi->setText(h.Adi);
    Edit_Barkod->setText(h.Barkod);
    Edit_Danisman->setText(h.Danisman);
    Edit_Ortak->setText(h.Ortak);
    Edit_Komisyoncu->setText(h.Komisyoncu);
    // Kept for the header lines of printForm(), which does not read the account again.
    m_musteri = Edit_MusteriNo->text() + u' ' + h.Adi;
    m_ortak = h.Ortak;
    m_komisyoncu = h.Komisyoncu;
}

void TForm_EkHesap_Fis_Listesi::afterOpen()
{
    // The setting, the check box and the clock are read at each load, so the figures are reckoned
    // for the present moment and not for the time of opening.
    m_listing = readSlipListing(data::ZELPData->ReadTransaction(), EkHesapRecordNo, CB_Iadeler->isChecked(),
                                data::ZELPData->AppSettings.VadeFarki, QDateTime::currentDateTime());
    fislistesi::fillRows(grid(0), m_listing.slips);
    fislistesi::fillRows(grid(1), m_listing.lines);
    auto amount = [](double v) { return lists::formatTotal(lists::TotalFormat::Amount, v); };
    // Both tabs show the same six figures, since they are two views of one listing; only the lines
    // differ.
    for (Totals& t : totals) {
        t.satis->setText(amount(m_listing.satis));
        t.musteri->setText(amount(m_listing.musteriTahsilat));
        t.komisyoncu->setText(amount(m_listing.komisyoncuTahsilat));
        t.tahsilat->setText(amount(m_listing.tahsilat()));
        t.bakiye->setText(amount(m_listing.bakiye()));
        t.geciken->setText(amount(m_listing.geciken));
    }
}

void TForm_EkHesap_Fis_Listesi::openLine(int tab, int row)
{
    const std::vector<SlipListingLine>& lines = tab == 0 ? m_listing.slips : m_listing.lines;
    // Stops lines without a document as well as indexes outside the listing. The size is checked
    // first, because the value may only be read from an existing line.
    if (row < 0 || row >= int(lines.size()) || lines[size_t(row)].value <= 0)
        return;
    const SlipListingLine& l = lines[size_t(row)];
    // The value is a record number whose meaning depends on the kind: the same number could be a
    // sale slip, a collection or a return. It is copied into the argument list before the window
    // opens; l should not be read after that call, because a reload on activation replaces
    // m_listing.
    switch (l.kind) {
    case SlipLineKind::Sale:
        shell::open(shell::OpenerId::ShowSatisFisDetay, {l.value});
        break;
    case SlipLineKind::Collection:
        shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {l.value});
        break;
    case SlipLineKind::Return:
        shell::open(shell::OpenerId::ShowIadeFisDetay, {l.value});
        break;
    default:
        break;
    }
}

void TForm_EkHesap_Fis_Listesi::changeEvent(QEvent* event)
{
    // The base class handles the event first, also for the kinds of change this window ignores.
    ListWindow::changeEvent(event);
    // Every activation shows the books as they are now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        FormShow();
}

std::optional<ListReport> TForm_EkHesap_Fis_Listesi::printForm()
{
    // Without a tab widget the slips are printed, the same as for the first tab.
    const bool slips = !tabs || tabs->currentIndex() == 0;
    ListReport r;
    r.heading = slips ? QStringLiteral("EK HESAP SATIŞ - TAHSİLAT LİSTESİ")
                      : QStringLiteral("EK HESAP SATIŞ KALEMLERİ - TAHSİLAT LİSTESİ");
    r.jobTitle = windowTitle();
    // The lines run to 185 characters: at 7 points most fit the page, the
    // longer ones go on in a second line.
    r.font.pointSize = 7;
    r.headerLines = {QStringLiteral("Müşteri No: ") + m_musteri, QStringLiteral("Ortak : ") + m_ortak,
                     QStringLiteral("Komisyoncu: ") + m_komisyoncu};
    r.columns = {{QString(), "TEXT", 196}};
    r.columns.front().continues = true;
    // The summary repeats the text of the boxes under the printed tab, so the paper agrees with
    // the last load on the screen.
    const Totals& t = totals[slips ? 0 : 1];
    r.summaryLabel = QStringLiteral("Satış : ") + t.satis->text() + QStringLiteral("   Tahsilat : ")
                     + t.tahsilat->text() + QStringLiteral("   Bakiye : ") + t.bakiye->text()
                     + QStringLiteral("   Geciken : ") + t.geciken->text();
    return r;
}

QWidget* makeEkHesapFisListesi(const QVariantList& args)
{
    // Each call makes a new window, and the global pointer moves to the latest one. The record
    // number is set before the window is returned, so that its first load already finds it; an
    // empty argument list gives 0.
    auto* w = new TForm_EkHesap_Fis_Listesi;
    w->EkHesapRecordNo = args.value(0).toInt();
    Form_EkHesap_Fis_Listesi = w;
    return w;
}

}  // namespace collections
