#include "purchases/Unit_YillikOdemelerDokumu.h"

#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "purchases/engine/PaymentCalendar.h"
#include "shell/Openers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace purchases {

namespace yillik {

const QString kMoney = QStringLiteral(",0.00");
const QStringList kFields = {"GUN", "AY", "VCEK", "VSENET", "VTOPLAM", "ALACAK", "KALAN", "CIFT"};

QString amount(double v) { return platform::text::Format(QStringLiteral("%0.2n"), {v}); }

}  // namespace yillik


TForm_YillikOdemelerDokumu::TForm_YillikOdemelerDokumu(const QDate& reference)
    : ListWindow(QStringLiteral("TForm_YillikOdemelerDokumu"), QStringLiteral("Yılın Aylarına Göre Ödemeler Toplamı"),
                 Lifecycle::OnDemand),
      m_reference(reference.isValid() ? reference : QDate::currentDate())
{
    Btn_Onceki = new QPushButton(QStringLiteral("<"), this);
    Btn_Onceki->setToolTip(QStringLiteral("Önceki Ay (Ctrl+O)"));
    Btn_Sonraki = new QPushButton(QStringLiteral(">"), this);
    Btn_Sonraki->setToolTip(QStringLiteral("Sonraki Ay (Ctrl+P)"));
    filterPanel()->addWidget(Btn_Onceki);
    filterPanel()->addWidget(Btn_Sonraki);
    connect(Btn_Onceki, &QPushButton::clicked, this, [this] { PreviousYear(); });
    connect(Btn_Sonraki, &QPushButton::clicked, this, [this] { NextYear(); });
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(next, &QAction::triggered, this, [this] { NextYear(); });
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(previous, &QAction::triggered, this, [this] { PreviousYear(); });
    addActions({next, previous});

    auto* lists = new QToolButton(this);
    lists->setText(QStringLiteral("Listeler"));
    lists->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(lists);
    menu->addAction(QStringLiteral("Aylık Liste"), this, [this] {
        const int row = grid().grid->currentIndex().row();
        const QDate first(m_reference.year(), row < 0 ? 1 : row + 1, 1);
        shell::open(shell::OpenerId::ShowAyGunOdemeDokumu, {2, first});
    });
    menu->addAction(QStringLiteral("Günlük Liste"), this, [this] {
        const QDate first(m_reference.year(), 1, 1), last(m_reference.year(), 12, 31);
        shell::open(shell::OpenerId::ShowGunlukOdemeler, {first, last});
    });
    lists->setMenu(menu);
    filterPanel()->addWidget(lists);

    lists::ListGrid& g = addGrid({{.field = "AY", .title = "Aylar", .width = 110},
                                  {.field = "VCEK", .title = "Çek", .width = 100, .displayFormat = yillik::kMoney},
                                  {.field = "VSENET", .title = "Senet", .width = 100, .displayFormat = yillik::kMoney},
                                  {.field = "VTOPLAM", .title = "Toplam", .width = 100, .displayFormat = yillik::kMoney},
                                  {.field = "ALACAK", .title = "Alacak", .width = 100, .displayFormat = yillik::kMoney},
                                  {.field = "KALAN", .title = "Kalan", .width = 100, .displayFormat = yillik::kMoney},
                                  {.field = "CIFT", .visible = false}});
    g.inMemory = true;
    g.enterOpens = true;
    g.recordField = QStringLiteral("GUN");
    g.drillDown = [this](int month) {
        const QDate first(m_reference.year(), month, 1);
        shell::open(shell::OpenerId::ShowAyGunOdemeDokumu, {2, first});
        FormShow();
        return 0;
    };
    g.model->setKindColours(QStringLiteral("CIFT"), {{1, QColor(Qt::lightGray)}});
    Edit_Cek = addTotalBox(g, QStringLiteral("Çek"));
    Edit_Senet = addTotalBox(g, QStringLiteral("Senet"));
    Edit_Toplam = addTotalBox(g, QStringLiteral("Toplam"));
    Edit_Alacak = addTotalBox(g, QStringLiteral("Alacak"));
    Edit_Kalan = addTotalBox(g, QStringLiteral("Kalan"));
    Label_Toplamlar = new QLabel(this);
    g.totalsPanel->insertWidget(0, Label_Toplamlar);
    // The year view has no print form of its own.
    Btn_Yazdir->setEnabled(false);
    resize(760, 440);
}

void TForm_YillikOdemelerDokumu::afterOpen()
{
    const std::vector<CalendarRow> rows = readYearView(data::reader(), m_reference);
    std::vector<std::vector<QVariant>> cells;
    for (const CalendarRow& r : rows)
        cells.push_back({r.gun, data::monthName(r.gun), r.vCek, r.vSenet, r.vToplam(), r.alacak, r.kalan(),
                         r.gun % 2 == 0 ? 1 : 0});
    grid().model->setRows(yillik::kFields, std::move(cells));
    const CalendarTotals t = totalsOf(rows);
    Edit_Cek->setText(yillik::amount(t.vCek));
    Edit_Senet->setText(yillik::amount(t.vSenet));
    Edit_Toplam->setText(yillik::amount(t.vToplam()));
    Edit_Alacak->setText(yillik::amount(t.alacak));
    Edit_Kalan->setText(yillik::amount(t.kalan()));
    Label_Toplamlar->setText(QString::number(m_reference.year()) + QStringLiteral(" Toplamları : "));
    grid().grid->setCurrentIndex(grid().model->index(m_reference.month() - 1, 0));
}

QString TForm_YillikOdemelerDokumu::buildTitle()
{
    return QString::number(m_reference.year()) + QStringLiteral(" Yılının Aylarına Göre Toplam Ödeme Dökümü ");
}

void TForm_YillikOdemelerDokumu::NextYear()
{
    lists::KeptForStop kept(m_reference);
    m_reference = QDate(m_reference.year() + 1, 1, 1);
    kept(FormShow());
}

void TForm_YillikOdemelerDokumu::PreviousYear()
{
    lists::KeptForStop kept(m_reference);
    m_reference = QDate(m_reference.year() - 1, 1, 1);
    kept(FormShow());
}

QWidget* makeYillikOdemelerDokumu(const QVariantList& args)
{
    return new TForm_YillikOdemelerDokumu(args.value(0).toDateTime().date());
}

}  // namespace purchases
