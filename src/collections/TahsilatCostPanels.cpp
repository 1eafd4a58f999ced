#include "collections/TahsilatCostPanels.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberInput.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

const QString kSatisHint = QStringLiteral("Satışlarda Vade Farkı Hesap Edilmemiştir");
const QString kMaliyetHint = QStringLiteral("Ortalama Maliyet üzerinden Kdv Dahil Hesaplanır");

using platform::text::money;
void failed() { platform::ui::messageDlg(kAlisFaturasiYok, MsgKind::Error, unsigned(MsgButton::Ok)); }

platform::ui::DataGrid* costGrid(QWidget* parent, platform::ui::QueryModel* model, const QString& unit,
                                 const QString& total)
{
    auto* g = new platform::ui::DataGrid(parent);
    const QString m = QStringLiteral(",0.00");
    g->setColumns({
        {.field = "MAL_ADI", .title = "Mal  Adı", .width = 150},
        {.field = "TARIH", .title = "Tarih", .width = 70},
        {.field = "ADET", .title = "Adet", .width = 50, .displayFormat = platform::text::kQuantityMask},
        {.field = "FIYAT", .title = "Fiyat", .width = 70, .displayFormat = m},
        {.field = "TOPLAM", .title = "Toplam", .width = 80, .displayFormat = m},
        {.field = "VADE_FARKI", .title = "Vade Farkı", .width = 70, .displayFormat = m},
        {.field = "ODENEN", .title = "Ödenen", .width = 80, .displayFormat = m},
        {.field = "MALIYET", .title = unit, .width = 70, .displayFormat = m},
        {.field = "MALIYET_TOPLAM", .title = total, .width = 90, .displayFormat = m},
    });
    g->setQueryModel(model);
    g->setToolTip(kMaliyetHint);
    return g;
}

}  // namespace

TMaliyetListesiPanel::TMaliyetListesiPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_MaliyetListesi"));
    setFrameShape(QFrame::Panel);
    auto* box = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    box->addWidget(PageControl);
    m_net = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    m_brut = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);

    auto page = [this](const QString& title, platform::ui::DataGrid*& grid, platform::ui::QueryModel* model,
                       const QString& unit, const QString& total, QCheckBox*& check, QLabel*& satis,
                       QLabel*& maliyet, QLabel*& fark, QLabel*& yuzde) {
        auto* w = new QWidget(PageControl);
        auto* v = new QVBoxLayout(w);
        grid = costGrid(w, model, unit, total);
        v->addWidget(grid, 1);
        auto* figures = new QGridLayout;
        int col = 0;
        auto add = [&](const QString& caption, QLabel*& label, const QString& hint) {
            auto* c = new QLabel(caption, w);
            label = new QLabel(w);
            c->setToolTip(hint);
            label->setToolTip(hint);
            figures->addWidget(c, 0, col);
            figures->addWidget(label, 1, col++);
        };
        add(QStringLiteral("Satışlar"), satis, kSatisHint);
        add(QStringLiteral("Maliyetler"), maliyet, kMaliyetHint);
        add(QStringLiteral("Fark"), fark, QString());
        add(QStringLiteral("%"), yuzde, QString());
        check = new QCheckBox(QStringLiteral("Ödenmemiş"), w);
        check->setChecked(true);
        figures->addWidget(check, 1, col++);
        auto* ok = new QPushButton(QStringLiteral("Ok"), w);
        figures->addWidget(ok, 1, col);
        connect(ok, &QPushButton::clicked, this, &QWidget::hide);   // Action_MAL_CIKExecute
        v->addLayout(figures);
        PageControl->addTab(w, title);
    };
    page(QStringLiteral("NET MALIYET"), Grid_Net, m_net, QStringLiteral("NET Mlyt"), QStringLiteral("NET Mlyt Top"),
         CheckBox1, Label_NetSatis, Label_NetMaliyet, Label_NetFark, Label_NetYuzde);
    page(QStringLiteral("BRUT MALIYET"), Grid_Brut, m_brut, QStringLiteral("Maliyet"),
         QStringLiteral("Maliyet Toplam"), CheckBox2, Label_BrutSatis, Label_BrutMaliyet, Label_BrutFark,
         Label_BrutYuzde);
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { ticked(on); });   // CheckBox1Click
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { ticked(on); });   // CheckBox2Click
    hide();
}

void TMaliyetListesiPanel::ticked(bool unpaid)
{
    CheckBox1->setChecked(unpaid);
    CheckBox2->setChecked(unpaid);
    Action_Maliyet_listesiExecute(m_ekHesap);
}

int TMaliyetListesiPanel::rowCount() const { return m_net->rowCount(); }

bool TMaliyetListesiPanel::Action_Maliyet_listesiExecute(int ekHesap)
{
    m_ekHesap = ekHesap;
    std::vector<CostRow> rows;
    std::optional<CostList> list;
    try {
        rows = readCostRows(data::ZELPData->ReadTransaction(), ekHesap, CheckBox1->isChecked());
        list = costList(rows);
    } catch (const platform::db::DbError&) {
        list.reset();
    }
    if (!list) {
        failed();
        hide();
        return false;
    }
    std::vector<std::vector<QVariant>> net, brut;
    for (const CostRow& c : rows) {
        const QString tarih = c.SATIS_TARIH.toString(QStringLiteral("dd.MM.yyyy"));
        net.push_back({c.MAL_ADI, tarih, c.ADET, c.FIYAT, c.TOPLAM, c.VADE_FARKI, c.ODENEN, c.NET_MALIYET,
                       c.NET_MALIYET_TOPLAM});
        brut.push_back({c.MAL_ADI, tarih, c.ADET, c.FIYAT, c.TOPLAM, c.VADE_FARKI, c.ODENEN, c.MALIYET,
                        c.MALIYET_TOPLAM});
    }
    const QStringList fields{QStringLiteral("MAL_ADI"), QStringLiteral("TARIH"),   QStringLiteral("ADET"),
                             QStringLiteral("FIYAT"),   QStringLiteral("TOPLAM"),  QStringLiteral("VADE_FARKI"),
                             QStringLiteral("ODENEN"),  QStringLiteral("MALIYET"), QStringLiteral("MALIYET_TOPLAM")};
    m_net->setRows(fields, std::move(net));
    m_brut->setRows(fields, std::move(brut));
    auto show4 = [](const CostFigures& f, QLabel* s, QLabel* m, QLabel* fa, QLabel* y) {
        s->setText(money(f.sales));
        m->setText(money(f.cost));
        fa->setText(money(f.fark()));
        y->setText(money(f.percent()));
    };
    show4(list->net, Label_NetSatis, Label_NetMaliyet, Label_NetFark, Label_NetYuzde);
    show4(list->gross, Label_BrutSatis, Label_BrutMaliyet, Label_BrutFark, Label_BrutYuzde);
    if (!isVisible()) {
        PageControl->setCurrentIndex(1);
        show();
    }
    (PageControl->currentIndex() == 0 ? Grid_Net : Grid_Brut)->setFocus();
    return true;
}

TMaliyetToplamPanel::TMaliyetToplamPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_MaliyetToplam"));
    setFrameShape(QFrame::Panel);
    auto* g = new QGridLayout(this);
    int col = 1;
    for (const char* title : {"", "%", "Fark", "Hesap", "Fark"})
        g->addWidget(new QLabel(QString::fromUtf8(title), this), 0, col++);
    auto row = [&](int r, const QString& caption, QLabel*& cost, QLabel*& yuzde, QLabel*& fark, QLabel*& hesap,
                   QLabel*& fark2, QPushButton*& button) {
        g->addWidget(new QLabel(caption, this), r, 0);
        int c = 1;
        for (QLabel** l : {&cost, &yuzde, &fark, &hesap, &fark2}) {
            *l = new QLabel(this);
            g->addWidget(*l, r, c++);
        }
        button = new QPushButton(QStringLiteral("Tahsilat"), this);
        g->addWidget(button, r, c);
    };
    row(1, QStringLiteral("Maliyet (NET)"), Label_NetMaliyet, Label_NetYuzde, Label_NetFark, Label_NetHesap,
        Label_NetFark2, BitBtn3);
    row(2, QStringLiteral("Maliyet (BRUT)"), Label_BrutMaliyet, Label_BrutYuzde, Label_BrutFark, Label_BrutHesap,
        Label_BrutFark2, BitBtn4);
    g->addWidget(new QLabel(QStringLiteral("Bakiye "), this), 3, 0);
    g->addWidget(Label_Bakiye = new QLabel(this), 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Oran"), this), 3, 2);
    EDT_YUZDE = new platform::ui::DecimalSpinBox(this);
    EDT_YUZDE->setRange(-100, 100);
    EDT_YUZDE->setSingleStep(0.5);
    EDT_YUZDE->setDecimals(2);
    EDT_YUZDE->setValue(0);
    g->addWidget(EDT_YUZDE, 3, 3);
    BitBtn2 = new QPushButton(QStringLiteral("Kapat"), this);
    BitBtn2->setToolTip(QStringLiteral("F10"));
    g->addWidget(BitBtn2, 3, 6);
    connect(EDT_YUZDE, &QDoubleSpinBox::valueChanged, this, &TMaliyetToplamPanel::EDT_YUZDEChange);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::hide);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { emit amountProposed(proposedAmount(m_t.N, EDT_YUZDE->value())); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { emit amountProposed(proposedAmount(m_t.R, EDT_YUZDE->value())); });
    hide();
}

bool TMaliyetToplamPanel::Action_MaliyetToplamlarExecute(int ekHesap)
{
    if (isVisible()) {
        hide();
        return true;
    }
    m_t = {};
    std::optional<CostTotals> t;
    try {
        t = costTotals(readCostRows(data::ZELPData->ReadTransaction(), ekHesap, true));
    } catch (const platform::db::DbError&) {
        t.reset();
    }
    if (!t) {
        failed();
        return false;
    }
    m_t = *t;
    Label_Bakiye->setText(money(m_t.S));
    auto fill = [this](double cost, QLabel* c, QLabel* y, QLabel* f) {
        c->setText(money(cost));
        y->setText(money((m_t.S - cost) * 100 / cost));
        f->setText(money(m_t.S - cost));
    };
    fill(m_t.N, Label_NetMaliyet, Label_NetYuzde, Label_NetFark);
    fill(m_t.R, Label_BrutMaliyet, Label_BrutYuzde, Label_BrutFark);
    // "Hesap" starts at the cost itself; the margin moves it when changed.
    Label_NetHesap->setText(money(m_t.N));
    Label_NetFark2->setText(money(m_t.S - m_t.N));
    Label_BrutHesap->setText(money(m_t.R));
    Label_BrutFark2->setText(money(m_t.S - m_t.R));
    show();
    return true;
}

void TMaliyetToplamPanel::EDT_YUZDEChange()
{
    const double p = EDT_YUZDE->value();
    Label_NetHesap->setText(money(withMargin(m_t.N, p)));
    Label_NetFark2->setText(money(m_t.S - withMargin(m_t.N, p)));
    Label_BrutHesap->setText(money(withMargin(m_t.R, p)));
    Label_BrutFark2->setText(money(m_t.S - withMargin(m_t.R, p)));
}

}  // namespace collections
