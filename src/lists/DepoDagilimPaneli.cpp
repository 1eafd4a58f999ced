/*
 * Shows how one goods item is spread over the warehouses, in a frame laid over its window. The
 * constructor builds it hidden; showFor loads an item and raises the frame, and a double click on
 * a row opens that warehouse's movements for the same item. Both the button and Esc leave through
 * sendBack, which emits sentBack so that the owner can react.
 */
#include "lists/DepoDagilimPaneli.h"

#include "platform/text/NumberFormat.h"
#include "data/Unit_ZELPData.h"
#include "lists/engine/GoodsReportReads.h"
#include "lists/frame/ListWindow.h"
#include "shell/Openers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lists {

DepoDagilimPaneli::DepoDagilimPaneli(QWidget* window) : QFrame(window)
{
    setObjectName(QStringLiteral("PNL_DEPOLAR"));
    setFrameShape(QFrame::Panel);
    setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(this);
    panel->addWidget(new QLabel(QStringLiteral("Depolar Stok Listesi"), this));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Adı :"), this));
    Edit_Adi = new QLineEdit(this);
    Edit_Adi->setReadOnly(true);
    nameRow->addWidget(Edit_Adi, 1);
    panel->addLayout(nameRow);
    grid = new platform::ui::DataGrid(this);
    model = new ListModel(data::ZELPData->IBDatabase_ZELP, grid);
    grid->setQueryModel(model);
    grid->setColumns({{.field = "DEPOADI", .title = "Depo Adı", .width = 180},
                      {.field = "STOK", .title = "Stok", .width = 80, .displayFormat = platform::text::kQuantityMask}});
    grid->setToolTip(QStringLiteral("Çift klik ile depo mal hareket listesine geçebilirsiniz."));
    grid->installEventFilter(this);
    panel->addWidget(grid, 1);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { openMovements(i.row()); });
    Btn_Cikis = new QPushButton(QStringLiteral("Çıkış"), this);
    panel->addWidget(Btn_Cikis);
    connect(Btn_Cikis, &QPushButton::clicked, this, &DepoDagilimPaneli::sendBack);
    hide();
}

void DepoDagilimPaneli::showFor(int malRecordNo, const QString& malAdi)
{
    m_mal = malRecordNo;
    Edit_Adi->setText(malAdi);
    // The model is closed before the new statement is applied and opened after it, so rows of the
    // previous item do not remain.
    model->close();
    warehouseSpreadStatement(malRecordNo).applyTo(*model);
    model->open();
    QWidget* window = parentWidget();
    // Half the width of 340 is taken off the middle: in a window 1000 wide the panel runs from 330
    // to 670. The place is worked out at each showing and does not follow a later resize.
    setGeometry(window->width() / 2 - 170, 80, 340, 260);
    show();
    raise();
    grid->setFocus();
}

void DepoDagilimPaneli::sendBack()
{
    // A second call while hidden does nothing, so sentBack is emitted once for each showing.
    if (!isVisible())
        return;
    hide();
    emit sentBack();
}

void DepoDagilimPaneli::openMovements(int row)
{
    // Only a warehouse that holds some of the goods item.
    if (row < 0 || model->value(row, QStringLiteral("STOK")).toDouble() == 0)
        return;
    // The warehouse comes from DEPOREC, which is not among the grid's columns but must be in the
    // statement. A stock of -3 opens the list just as 5 does.
    shell::open(shell::OpenerId::ShowDepoMalHareketListesi,
                {model->value(row, QStringLiteral("DEPOREC")).toInt(), m_mal});
}

bool DepoDagilimPaneli::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the grid sends the panel back before the window's Esc shortcut
    // closes the window.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == grid && key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the ShortcutOverride makes Qt deliver Esc as an ordinary key press instead of
        // a shortcut. The panel is sent back only on that key press, so one Esc is not handled
        // twice.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            sendBack();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace lists
