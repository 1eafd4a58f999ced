#include "companions/Unit_bs_ba_Rapor.h"

#include "companions/engine/CompanionReads.h"
#include "platform/db/Database.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace companions {

namespace bs_ba {

const QString kMoney = QStringLiteral(",0.00");

platform::ui::GridColumn money(const QString& field, const QString& title)
{
    return {.field = field, .title = title, .width = 100, .displayFormat = kMoney, .tag = 1};
}

}  // namespace bs_ba

void FooterGrid::open(const lists::ListStatement& statement)
{
    statement.applyTo(*model, sumFields);
    model->open();
    showFooter();
}

void FooterGrid::showFooter()
{
    const bool rows = model->isOpen() && model->rowCount() > 0;
    count->setText(QStringLiteral("Adet : %1").arg(rows ? model->value(0, QStringLiteral("ROW_COUNT_")).toInt() : 0));
    for (int i = 0; i < sumFields.size(); ++i) {
        const double v = rows ? model->value(0, QStringLiteral("SUM_") + sumFields[i]).toDouble() : 0.0;
        sums[size_t(i)]->setText(platform::text::formatFloat(sumFormats[i], v));
    }
}

TForm_bs_ba_Rapor::TForm_bs_ba_Rapor(platform::db::Connection& database, StatusLabels status, QWidget* parent)
    : CompanionListWindow(QStringLiteral("BS-BA Raporu"), database, std::move(status), parent)
{
    auto* tarihler = new QWidget(this);
    auto* t = new QVBoxLayout(tarihler);
    t->setContentsMargins(0, 0, 0, 0);
    ILK_TARIH = new platform::ui::DateEdit(tarihler, false);
    SON_TARIH = new platform::ui::DateEdit(tarihler, false);
    t->addWidget(new QLabel(QStringLiteral("İlk"), tarihler));
    t->addWidget(ILK_TARIH);
    t->addWidget(new QLabel(QStringLiteral("Son"), tarihler));
    t->addWidget(SON_TARIH);
    addSelection(QStringLiteral("Tarihler"), tarihler);
    SINIR = new platform::ui::CurrencyEdit(QStringLiteral(",0.00 TL"), 2, this);
    addSelection(QStringLiteral("Alt sınır"), SINIR);

    Pages = new QTabWidget(this);
    const QStringList purchaseSums{QStringLiteral("TOPLAM"), QStringLiteral("ISKONTO"), QStringLiteral("KDV"),
                                   QStringLiteral("GENELTOPLAM")};
    const QStringList saleSums{QStringLiteral("GENELTOPLAM"), QStringLiteral("ISKONTOTOPLAM"),
                               QStringLiteral("TOPLAMKDV"), QStringLiteral("TOPLAM")};
    Pages->addTab(makePage(Ba, BaInvoices, &BaStack, QStringLiteral("Firma Alış Faturaları"),
                           {{.field = QStringLiteral("FIRMA_ID"), .title = QStringLiteral("FIRMA_ID"), .visible = false},
                            {.field = QStringLiteral("FIRMA_ADI"), .title = QStringLiteral("Firma Adı"), .width = 250},
                            {.field = QStringLiteral("FIRMA_VERGI_NO"), .title = QStringLiteral("Vergi No"), .width = 110},
                            {.field = QStringLiteral("SAYI"), .title = QStringLiteral("Sayı"), .width = 60},
                            bs_ba::money(QStringLiteral("TOPLAM"), QStringLiteral("Toplam"))},
                           {{.field = QStringLiteral("RECORD_NO"), .title = QStringLiteral("RECORD_NO"), .visible = false},
                            {.field = QStringLiteral("FATURATARIHI"), .title = QStringLiteral("Tarih"), .width = 80,
                             .displayFormat = QStringLiteral("dd.mm.yyyy")},
                            {.field = QStringLiteral("FATURANO"), .title = QStringLiteral("No"), .width = 80},
                            bs_ba::money(QStringLiteral("TOPLAM"), QStringLiteral("Toplam")),
                            bs_ba::money(QStringLiteral("ISKONTO"), QStringLiteral("Iskonto")),
                            bs_ba::money(QStringLiteral("KDV"), QStringLiteral("K.D.V.")),
                            bs_ba::money(QStringLiteral("GENELTOPLAM"), QStringLiteral("Genl Toplam"))},
                           purchaseSums),
                  QStringLiteral("BA (Alışlar) Raporu"));
    Pages->addTab(makePage(Bs, BsInvoices, &BsStack, QStringLiteral("Müşteri Satış Faturaları"),
                           {{.field = QStringLiteral("FIRMA_ADI"), .title = QStringLiteral("Müşteri Adı"), .width = 250},
                            {.field = QStringLiteral("FIRMA_VERGI_NO"), .title = QStringLiteral("Vergi No"), .width = 110},
                            {.field = QStringLiteral("SAYI"), .title = QStringLiteral("Sayı"), .width = 60},
                            bs_ba::money(QStringLiteral("TOPLAM"), QStringLiteral("Toplam"))},
                           {{.field = QStringLiteral("RECORD_NO"), .title = QStringLiteral("RECORD_NO"), .visible = false},
                            {.field = QStringLiteral("FATURATARIHI"), .title = QStringLiteral("Tarih"), .width = 80,
                             .displayFormat = QStringLiteral("dd.mm.yyyy")},
                            {.field = QStringLiteral("FATURASERINO"), .title = QStringLiteral("No"), .width = 80},
                            bs_ba::money(QStringLiteral("TOPLAM"), QStringLiteral("TOPLAM")),
                            bs_ba::money(QStringLiteral("ISKONTOTOPLAM"), QStringLiteral("İskonto")),
                            bs_ba::money(QStringLiteral("TOPLAMKDV"), QStringLiteral("K.D.V.")),
                            bs_ba::money(QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam")),
                            {.field = QStringLiteral("YUVARLAMA"), .title = QStringLiteral("YUVARLAMA"), .visible = false}},
                           saleSums),
                  QStringLiteral("BS (Satışlar) Raporu"));
    body()->addWidget(Pages);
    connect(Ba.grid, &QAbstractItemView::doubleClicked, this, [this] { cxGridDBTableView1DblClick(); });
    connect(Bs.grid, &QAbstractItemView::doubleClicked, this, [this] { cxGrid2DBTableView1DblClick(); });
    FormCreate();
}

QWidget* TForm_bs_ba_Rapor::makePage(FooterGrid& list, FooterGrid& invoices, QStackedWidget** stack,
                                     const QString& panelCaption, std::vector<platform::ui::GridColumn> columns,
                                     std::vector<platform::ui::GridColumn> invoiceColumns,
                                     const QStringList& invoiceSums)
{
    auto makeGrid = [this](FooterGrid& g, std::vector<platform::ui::GridColumn> cols, const QStringList& sums,
                           const QStringList& formats, QWidget* page) {
        g.model = new platform::ui::QueryModel(m_db, page);
        g.grid = new platform::ui::DataGrid(page);
        g.grid->setQueryModel(g.model);
        g.grid->setColumns(std::move(cols));
        g.sumFields = sums;
        g.sumFormats = formats;
        auto* layout = new QVBoxLayout;
        layout->addWidget(g.grid);
        // The count under the first column shown, each sum under its column.
        auto* footer = new platform::ui::GridFooter(g.grid, page);
        QString first;
        for (const platform::ui::GridColumn& c : g.grid->designColumns())
            if (c.visible && first.isEmpty())
                first = c.field;
        g.count = footer->addText(first, Qt::AlignLeft);
        g.count->setText(QStringLiteral("Adet : 0"));
        for (const QString& field : sums)
            g.sums.push_back(footer->addText(field));
        layout->addWidget(footer);
        return layout;
    };
    auto* s = new QStackedWidget(this);
    *stack = s;
    auto* listPage = new QWidget(s);
    listPage->setLayout(makeGrid(list, std::move(columns), {QStringLiteral("SAYI"), QStringLiteral("TOPLAM")},
                                 {QStringLiteral(",0"), bs_ba::kMoney}, listPage));
    auto* panel = new QWidget(s);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* title = new QLabel(panelCaption, panel);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    panelLayout->addWidget(title);
    panelLayout->addLayout(makeGrid(invoices, std::move(invoiceColumns), invoiceSums,
                                    {bs_ba::kMoney, bs_ba::kMoney, bs_ba::kMoney, bs_ba::kMoney}, panel));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), panel);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(kapat);
    panelLayout->addLayout(row);
    connect(kapat, &QPushButton::clicked, s, [s] { s->setCurrentIndex(0); });
    s->addWidget(listPage);
    s->addWidget(panel);
    return s;
}

QString TForm_bs_ba_Rapor::exportTitle() const
{
    return Pages->currentIndex() == 0 ? QStringLiteral("BA (Alislar)") : QStringLiteral("BS (Satislar)");
}

platform::ui::DataGrid* TForm_bs_ba_Rapor::exportGrid()
{
    return Pages->currentIndex() == 0 ? Ba.grid : Bs.grid;
}

bool TForm_bs_ba_Rapor::openFirst(FooterGrid& list, const lists::ListStatement& statement, const QString& procedure,
                                  const QString& building, const QString& updating)
{
    setStatus(building);
    try {
        list.open(statement);
        return true;
    } catch (const platform::db::DbError&) {
        // A database made before the procedure shipped: install it once.
    }
    setStatus(updating);
    const data::Outcome installed = installMissingProcedure(m_db, procedure);
    if (installed.status == data::Outcome::Status::Failed) {
        showCheck(*installed.check, platform::ui::MsgKind::Error);
        return false;
    }
    try {
        list.open(statement);
        return true;
    } catch (const platform::db::DbError& e) {
        showError(e);
        return false;
    }
}

void TForm_bs_ba_Rapor::FormCreate()
{
    const QDate today = QDate::currentDate();
    ILK_TARIH->setValue(today);
    SON_TARIH->setValue(today);
    SINIR->setValue(5000);
    Pages->setCurrentIndex(0);
    // A failure on the BA side leaves both lists closed.
    if (openFirst(Ba, baStatement(today, today, 5000), QStringLiteral("BA_RAPOR"),
                  QStringLiteral(" BA (alışlar) listesi oluşturuluyor."),
                  QStringLiteral(" BA (ALISLAR) listesi update ediliyor.")))
        openFirst(Bs, bsStatement(today, today, 5000), QStringLiteral("BS_RAPOR"),
                  QStringLiteral(" BS (SATIŞLAR) listesi oluşturuluyor."),
                  QStringLiteral(" BS (SATIŞLAR) listesi update ediliyor."));
}

void TForm_bs_ba_Rapor::Act_LISTExecute()
{
    try {
        Ba.open(baStatement(ILK_TARIH->date(), SON_TARIH->date(), SINIR->value()));
        Bs.open(bsStatement(ILK_TARIH->date(), SON_TARIH->date(), SINIR->value()));
    } catch (const platform::db::DbError& e) {
        showError(e);
    }
}

void TForm_bs_ba_Rapor::showInvoices(FooterGrid& list, FooterGrid& invoices, QStackedWidget* stack,
                                     const std::function<lists::ListStatement(int row)>& statement)
{
    const int row = list.grid->currentRow();
    if (row < 0 || list.model->value(row, QStringLiteral("TOPLAM")).isNull())
        return;
    try {
        invoices.open(statement(row));
    } catch (const platform::db::DbError& e) {
        showError(e);
        return;
    }
    stack->setCurrentIndex(1);
}

void TForm_bs_ba_Rapor::cxGridDBTableView1DblClick()
{
    showInvoices(Ba, BaInvoices, BaStack, [this](int row) {
        return firmInvoicesStatement(Ba.model->value(row, QStringLiteral("FIRMA_ID")).toInt());
    });
}

void TForm_bs_ba_Rapor::cxGrid2DBTableView1DblClick()
{
    showInvoices(Bs, BsInvoices, BsStack, [this](int row) {
        return customerInvoicesStatement(Bs.model->value(row, QStringLiteral("FIRMA_VERGI_NO")).toString());
    });
}

}  // namespace companions
