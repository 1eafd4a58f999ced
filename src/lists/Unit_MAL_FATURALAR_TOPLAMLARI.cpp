/*
 * Shows invoice totals per goods item on three tabs for purchases, sales and cash-register sales,
 * and queries only on demand. The flag m_listed steers this: Listele sets it and reloads, a filter
 * change clears it and refreshes, and buildStatements gives real queries or empty ones
 * accordingly. The Listele button is hidden when a listing starts and comes back with the next
 * filter change. The tab number 0, 1 or 2 has the same meaning in the constructor, the query and
 * the print form, so the tabs cannot be reordered in one place alone.
 */
#include "lists/Unit_MAL_FATURALAR_TOPLAMLARI.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DateEdit.h"
#include "platform/text/Format.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

TMAL_FATURALAR_TOPLAMLARI::TMAL_FATURALAR_TOPLAMLARI()
    : MalListesi(QStringLiteral("TMAL_FATURALAR_TOPLAMLARI"), QStringLiteral("Mal Bazında Fatura Toplamları Listesi"),
                 false)
{
    CB_TARIH = addOption(QStringLiteral("İlk Tarih :"), false, false);
    EDT_ILK_TARIH = new platform::ui::DateEdit(this, false);
    EDT_SON_TARIH = new platform::ui::DateEdit(this, false);
    filterPanel()->addWidget(EDT_ILK_TARIH);
    filterPanel()->addWidget(new QLabel(QStringLiteral("Son Tarih :"), this));
    filterPanel()->addWidget(EDT_SON_TARIH);
    // The dates count only while the check box is ticked, so the fields stay disabled until its
    // toggled handler enables them.
    for (QDateEdit* e : {EDT_ILK_TARIH, EDT_SON_TARIH}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        e->setEnabled(false);
        connect(e, &QDateEdit::dateChanged, this, &TMAL_FATURALAR_TOPLAMLARI::filterChanged);
    }
    connect(CB_TARIH, &QCheckBox::toggled, this, [this](bool on) {
        EDT_ILK_TARIH->setEnabled(on);
        EDT_SON_TARIH->setEnabled(on);
        filterChanged();
    });
    TarihMenu = new QMenu(this);
    const QDate today = QDate::currentDate();
    // An entry holds the first day of its range, and chooseRange supplies the last. Chosen on the
    // 15th, "Son 7 gün" runs from the 8th to the 15th.
    for (auto [caption, first] : {std::pair{QStringLiteral("Bu gün"), today},
                                  std::pair{QStringLiteral("Son 7 gün"), today.addDays(-7)},
                                  std::pair{QStringLiteral("Son 30 gün"), today.addDays(-30)},
                                  std::pair{QStringLiteral("Yıl Başından"), QDate(today.year(), 1, 1)}}) {
        QAction* a = TarihMenu->addAction(caption);
        // The initialiser first = first makes a copy for the lambda, because C++ before C++20 does
        // not allow a structured binding to be captured by its plain name.
        connect(a, &QAction::triggered, this, [this, first = first] { chooseRange(first); });
    }
    // Qt emits customContextMenuRequested only under this policy. The point it gives is in the
    // check box's own coordinates, hence the mapping to the screen for the menu.
    CB_TARIH->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CB_TARIH, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TarihMenu->popup(CB_TARIH->mapToGlobal(at)); });
    Btn_Listele = new QPushButton(QStringLiteral("Listele"), this);
    filterPanel()->addWidget(Btn_Listele);
    connect(Btn_Listele, &QPushButton::clicked, this, &TMAL_FATURALAR_TOPLAMLARI::Listele);

    const std::array<QString, 3> tabNames{QStringLiteral("Alışlar"), QStringLiteral("Satışlar"),
                                          QStringLiteral("Yazar Kasa")};
    const std::array<QString, 3> headings{QStringLiteral("Alış Fatura Toplamları"),
                                          QStringLiteral("Satış Fatura Toplamları (İadeler Hariç)"),
                                          QStringLiteral("Yazar Kasa SatışlarToplamları ")};
    for (size_t i = 0; i < 3; ++i) {
        QWidget* page = addTab(tabNames[i]);
        page->layout()->addWidget(new QLabel(headings[i], page));
        const bool purchases = i == 0;
        ListGrid& g = addGrid({{.field = "SAYI", .title = "Sıra", .width = 40},
                               {.field = "RECNO", .visible = false},
                               {.field = "KODU", .title = purchases ? "Barkodu" : "Barkod", .width = 110},
                               {.field = "ADI", .title = purchases ? "Adı" : "Adi", .width = 180},
                               {.field = "KDV", .title = "Kdv", .width = 40},
                               {.field = "ADET", .title = "Adet", .width = 80, .displayFormat = platform::text::kQuantityMask},
                               {.field = "TOPLAM", .title = "Toplam", .width = 100, .displayFormat = ",0.00",
                                .tag = 1}},
                              page);
        g.totalsWithRows = true;
        // The order count, quantity, amount is fixed: printForm takes places 1 and 2 from here.
        totals[i] = {addTotal(g, QStringLiteral("Sayı :"), QString(), TotalFormat::Count),
                     addTotal(g, QStringLiteral("Adet :"), QStringLiteral("ADET"), TotalFormat::Quantity),
                     addTotal(g, QStringLiteral("Toplam :"), QStringLiteral("TOPLAM"), TotalFormat::Amount)};
    }
    Btn_Yardim->hide();
    resize(860, 560);
}

void TMAL_FATURALAR_TOPLAMLARI::chooseRange(const QDate& first)
{
    {
        // Without the blockers each setDate that changes a date would call filterChanged on its
        // own, once with only half of the range set.
        const QSignalBlocker b1(EDT_ILK_TARIH), b2(EDT_SON_TARIH);
        EDT_ILK_TARIH->setDate(first);
        EDT_SON_TARIH->setDate(QDate::currentDate());
    }
    // setChecked(true) on a ticked box emits nothing, so filterChanged is called directly. An
    // unticked box reaches it through the toggled handler, which also enables the date fields.
    // Either way the tabs are refreshed once.
    if (CB_TARIH->isChecked())
        filterChanged();
    else
        CB_TARIH->setChecked(true);
}

// The flag has to be cleared before FormShow, since buildStatements would otherwise give the full
// queries. While the window is hidden only the flag and the button change.
void TMAL_FATURALAR_TOPLAMLARI::filterChanged()
{
    // The tabs empty until the next "Listele".
    m_listed = false;
    Btn_Listele->show();
    if (isVisible())
        FormShow();
}

void TMAL_FATURALAR_TOPLAMLARI::Listele()
{
    // Has to stand above the assignment below, so that it is set up while m_listed still has its
    // old value.
    KeptForStop kept(m_listed);
    Btn_Listele->hide();
    // Set before the reload because buildStatements gives empty statements while the flag is
    // false. If the button is set again afterwards it follows the flag: hidden for true, shown for
    // false.
    m_listed = true;
    if (!kept(reloadWaiting()))
        Btn_Listele->setVisible(!m_listed);
}

void TMAL_FATURALAR_TOPLAMLARI::buildStatements()
{
    // With the box unticked null dates go to the query, whatever the disabled fields still show.
    const bool dated = CB_TARIH->isChecked();
    for (int tab = 0; tab < 3; ++tab)
        grid(tab).statement = m_listed ? invoiceTotalsStatement(tab, goodsFilter(),
                                                                dated ? EDT_ILK_TARIH->date() : QDate(),
                                                                dated ? EDT_SON_TARIH->date() : QDate())
                                       : ListStatement();
}

QString TMAL_FATURALAR_TOPLAMLARI::buildTitle()
{
    QString title = filterPrefix(false);
    // In this mask mm stands for the month, unlike in Qt's own format at the date fields, where
    // the month is MM and mm would be minutes.
    if (CB_TARIH->isChecked())
        title += QStringLiteral(", ") + platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), EDT_ILK_TARIH->date()) +
                 QStringLiteral(" ile ") +
                 platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), EDT_SON_TARIH->date()) +
                 QStringLiteral(" Tarihleri Arası ");
    return title;
}

std::optional<ListReport> TMAL_FATURALAR_TOPLAMLARI::printForm()
{
    const int tab = tabs->currentIndex();
    if (tab == 2)
        return std::nullopt;   // the cash-register tab has no print form
    ListReport r;
    r.heading = QStringLiteral("MAL SATIŞ LİSTESİ");
    r.jobTitle = windowTitle();
    // The tab can only be 0 or 1 here, so the second wording stands for sales.
    r.title = title() + (tab == 0 ? QStringLiteral(" Alış Fatura Toplamları") : QStringLiteral(" Satış Fatura Toplamları"));
    r.columns = {{" Sıra ", "SAYI", 12, Align::Right},   {.title = " Barkodu ", .field = "KODU", .width = 34, .codeLength = data::kBarkodLength},
                 {.title = " Mal  Adı ", .field = "ADI", .width = 52, .wordLength = data::kNameWordLength},              {" KDV ", "KDV", 12, Align::Right},
                 {" Adet ", "ADET", 22, Align::Right, QString::fromLatin1(platform::text::kQuantityMask)}, {" TOPLAM ", "TOPLAM", 28, Align::Right, ",0.00"}};
    r.summaryLabel = QStringLiteral("Toplamlar :");
    // The figures are the texts of the current tab's boxes, so the sheet repeats what the window
    // shows. The field names tie them to the columns above.
    r.totals = {{QStringLiteral("ADET"), totals[size_t(tab)][1]->text()},
                {QStringLiteral("TOPLAM"), totals[size_t(tab)][2]->text()}};
    return r;
}

QWidget* makeMalFaturalarToplamlari(const QVariantList&) { return new TMAL_FATURALAR_TOPLAMLARI; }

}  // namespace lists
