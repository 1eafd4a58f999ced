#include "details/DetailWindow.h"

#include "data/Unit_ZELPData.h"
#include "details/engine/Figures.h"
#include "platform/db/Database.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureLabel.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridQueryModel.h"
#include "shell/Openers.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace details {

DetailWindow::DetailWindow(const char* objectName, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_reads(this, QStringLiteral("Bilgiler okunuyor...\nVazgeçerseniz pencere açılmaz."),
              QStringLiteral("Bilgiler okunuyor...\nVazgeçerseniz bilgiler olduğu gibi kalır."))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);

    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);

    ListelerMenu = new QMenu(this);
    ListelerMenu->setObjectName(QStringLiteral("ListelerMenu"));
    BitBtn_Listeler = new QPushButton(QStringLiteral("Listeler"), this);
    BitBtn_Listeler->setObjectName(QStringLiteral("BitBtn_Listeler"));
    BitBtn_Listeler->setMenu(ListelerMenu);
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    BitBtn_Yardim->setObjectName(QStringLiteral("BitBtn_Yardim"));
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);

    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(BitBtn_Listeler);
    m_buttons->addStretch(1);
    m_buttons->addWidget(BitBtn_Yardim);
    m_buttons->addWidget(BitBtn_Cik);
}

DetailWindow::~DetailWindow() = default;

void DetailWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // At the desktop's centre, once.
    if (!property("placed").toBool()) {
        setProperty("placed", true);
        if (QScreen* desktop = screen())
            move(desktop->availableGeometry().center() - rect().center());
    }
    Recompute();
}

void DetailWindow::Recompute()
{
    // Read whole before a box is filled: a read the user stops leaves every
    // box as it was.
    try {
        m_reads.run([this] { computeFigures(data::ZELPData->ReadTransaction()); });
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
}

void DetailWindow::closeEvent(QCloseEvent* event)
{
    if (m_reads.holdClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QLabel* DetailWindow::makeBox(const char* name, const QColor& background, const QColor& text)
{
    auto* box = new platform::ui::FigureLabel(this, 40);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    if (background.isValid() || text.isValid())
        platform::ui::paintBox(box, background, text);
    m_boxes.insert(box->objectName(), box);
    return box;
}

QLabel* DetailWindow::makeTextBox(const char* name)
{
    QLabel* box = makeBox(name);
    box->setWordWrap(true);
    return box;
}

QLabel* DetailWindow::caption(const QString& text) { return new QLabel(text, this); }

void DetailWindow::addFigureRow(QGridLayout* grid, int row, const QString& text, QLabel* amount,
                                const QString& sideText, QLabel* side)
{
    grid->addWidget(caption(text), row, 0, Qt::AlignRight);
    grid->addWidget(amount, row, 1);
    if (!sideText.isEmpty())
        grid->addWidget(caption(sideText), row, 2, Qt::AlignRight);
    if (side)
        grid->addWidget(side, row, 3);
}

platform::ui::DataGrid* DetailWindow::makeMonthTable(const char* gridName, const char* modelName,
                                                     const std::vector<platform::ui::GridColumn>& columns,
                                                     std::function<bool(int row)> paintRow, const QColor& color)
{
    auto* model = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    model->setObjectName(QString::fromLatin1(modelName));
    model->setRowStyle([paintRow = std::move(paintRow), color](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle style;
        if (paintRow(row))
            style.background = color;
        return style;
    });
    auto* grid = new platform::ui::DataGrid(this);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setQueryModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumns(columns);
    QStringList fields;
    for (const auto& c : columns)
        fields << c.field;
    m_monthFields.insert(grid, fields);
    model->setRows(fields, {});
    return grid;
}

void DetailWindow::showMonthRows(platform::ui::DataGrid* grid, const std::vector<std::vector<QVariant>>& rows)
{
    platform::ui::QueryModel* model = grid->queryModel();
    model->setRows(m_monthFields.value(grid), rows);
    if (!rows.empty())
        grid->setCurrentRow(0);
}

QLabel* DetailWindow::box(const QString& name) const { return m_boxes.value(name); }

QString DetailWindow::boxText(const QString& name) const
{
    QLabel* b = box(name);
    return b ? b->text() : QString();
}

QAction* DetailWindow::drillAction(const QString& nameOrText) const { return m_actions.value(nameOrText); }

void DetailWindow::setText(const QString& name, const QString& text)
{
    if (QLabel* b = box(name))
        b->setText(text);
}

void DetailWindow::setAmount(const QString& name, double value) { setText(name, amountText(value)); }

void DetailWindow::setPercent(const QString& name, double value, double base)
{
    setText(name, percentText(value, base));
}

void DetailWindow::setFigure(const QString& amountBox, const QString& percentBox, double value, double base)
{
    setAmount(amountBox, value);
    setPercent(percentBox, value, base);
}

void DetailWindow::setCount(const QString& name, qint64 value) { setText(name, QString::number(value)); }

void DetailWindow::setDrillDowns(std::vector<DrillDown> rows, const QString& buttonText)
{
    BitBtn_Listeler->setText(buttonText);
    for (DrillDown& row : rows) {
        if (row.menuText.isEmpty() && !row.actionName) {
            ListelerMenu->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (row.actionName)
            action = findChild<QAction*>(QString::fromLatin1(row.actionName), Qt::FindDirectChildrenOnly);
        if (!action) {
            action = new QAction(row.menuText, this);
            if (row.actionName)
                action->setObjectName(QString::fromLatin1(row.actionName));
        }
        connect(action, &QAction::triggered, this, row.open);
        ListelerMenu->addAction(action);
        m_actions.insert(row.actionName ? QString::fromLatin1(row.actionName) : row.menuText, action);
        for (const QString& name : row.boxes)
            if (QLabel* b = box(name))
                onClicks(b, {}, row.open);
    }
}

std::function<void()> DetailWindow::opens(shell::OpenerId id)
{
    return [this, id] { shell::open(id, {RecordNo}); };
}

std::function<void()> DetailWindow::opensStatement(int owner)
{
    return [this, owner] {
        QVariantList args{0, 0, 0};
        args[owner] = RecordNo;
        shell::open(shell::OpenerId::ShowMstEkhKom, args);
    };
}

void DetailWindow::arrange(QLayout* header, QWidget* pages, std::initializer_list<QWidget*> groups)
{
    auto* right = new QVBoxLayout;
    for (QWidget* g : groups)
        right->addWidget(g);
    right->addStretch(1);
    right->addLayout(m_buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(pages, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
}

void DetailWindow::onClicks(QWidget* widget, std::function<void()> click, std::function<void()> doubleClick)
{
    Clicks& c = m_clicks[widget];
    if (click)
        c.click = std::move(click);
    if (doubleClick)
        c.doubleClick = std::move(doubleClick);
    widget->installEventFilter(this);
}

bool DetailWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = m_clicks.constFind(watched);
    if (it != m_clicks.constEnd()) {
        if (event->type() == QEvent::MouseButtonDblClick && it->doubleClick) {
            // A copy: the handler may recompute or close the window.
            const auto run = it->doubleClick;
            run();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && it->click) {
            const auto run = it->click;
            run();
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace details
