#pragma once
// The frame of every detail window: the record number set by the opener,
// figures read over the data module's reader when the window is shown (and
// not again while it stays open), read-only boxes for amounts ("%0.2n TL"),
// percentages ("0" for a base not above 0) and counts, the drill-downs of
// the window (a double click on a box, an entry of the "Listeler" menu)
// from one table, "Yardım" without action and "Çık" on Esc.  It shows no
// message of its own: a database error shows the engine's message, and as
// each window reads its figures whole (details/engine) before it fills a
// box, every box keeps what it showed.
#include "platform/ui/Progress.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QHBoxLayout;
class QGridLayout;
class QLayout;

namespace platform::ui {
class DataGrid;
class QueryModel;
struct GridColumn;
}

namespace platform::db {
class ReadHandle;
}
namespace shell {
enum class OpenerId;
}

namespace details {

class DetailWindow : public QWidget {
    Q_OBJECT
public:
    // One drill-down: its "Listeler" entry (empty: a separator; a null
    // menu text with an action name: an entry under that action's name),
    // the boxes whose double click does the same, and what it opens.
    struct DrillDown {
        QString menuText;
        QStringList boxes;
        std::function<void()> open;
        const char* actionName = nullptr;
    };

    DetailWindow(const char* objectName, const QString& caption, QWidget* parent = nullptr);
    ~DetailWindow() override;

    // The row to show, set by the opener before Show.
    int RecordNo = 0;

    // Computes every figure again (the show handler does it once).
    void Recompute();

    // The box or caption named so (nullptr when there is none).
    QLabel* box(const QString& name) const;
    // The text of a box.
    QString boxText(const QString& name) const;
    // The action of a drill-down (its action name, else its menu text).
    QAction* drillAction(const QString& nameOrText) const;

    QAction* Action_Cik;        // Esc
    QMenu* ListelerMenu;
    QPushButton* BitBtn_Listeler;
    QPushButton* BitBtn_Yardim;
    QPushButton* BitBtn_Cik;

protected:
    // Reads the figures and fills the boxes and tables.
    virtual void computeFigures(platform::db::ReadHandle reader) = 0;

    // A read-only box (an empty background keeps the window's colour); a
    // box of a colour of its own writes its text so that it reads on it
    // (platform::ui::paintBox).
    QLabel* makeBox(const char* name, const QColor& background = {}, const QColor& text = {});
    // A box of a card's text (a name, an address, a note): a long text goes
    // on to further lines rather than widen the window
    // (platform::ui::FigureLabel with word wrap).
    QLabel* makeTextBox(const char* name);
    // A caption beside a box.
    QLabel* caption(const QString& text);
    // One line of a figures group: caption, box, then an optional caption
    // and box beside it ("Fiş :", "%").
    void addFigureRow(QGridLayout* grid, int row, const QString& text, QLabel* amount,
                      const QString& sideText = {}, QLabel* side = nullptr);

    // A month table: an in-memory model named `modelName` shown by a grid
    // named `gridName` with the columns given (fields: YIL, AY, then the
    // fields of the amounts); `paintRow` says which rows (0 = the first)
    // get `color`.
    platform::ui::DataGrid* makeMonthTable(const char* gridName, const char* modelName,
                                           const std::vector<platform::ui::GridColumn>& columns,
                                           std::function<bool(int row)> paintRow, const QColor& color);
    // Fills a month table made by makeMonthTable and stands on its first row.
    void showMonthRows(platform::ui::DataGrid* grid, const std::vector<std::vector<QVariant>>& rows);

    void setAmount(const QString& box, double value);
    void setPercent(const QString& box, double value, double base);
    // An amount and its percentage of `base`.
    void setFigure(const QString& amountBox, const QString& percentBox, double value, double base);
    void setCount(const QString& box, qint64 value);
    void setText(const QString& box, const QString& text);

    // The drill-down table; builds the "Listeler" menu in its order.
    void setDrillDowns(std::vector<DrillDown> rows, const QString& buttonText = QStringLiteral("Listeler"));
    // The account statement (ShowMstEkhKom) of this window's customer (0),
    // sub-account (1) or agent (2).
    std::function<void()> opensStatement(int owner);
    // The window's parts: the header on top, the pages on the left, the
    // figure groups with the button row under them on the right.
    void arrange(QLayout* header, QWidget* pages, std::initializer_list<QWidget*> groups);

    // A drill-down through a main-window opener with this window's record
    // number (the opener tests its own right).
    std::function<void()> opens(shell::OpenerId id);

    // What a click and a double click on a widget do (either may be empty).
    void onClicks(QWidget* widget, std::function<void()> click, std::function<void()> doubleClick);

    // The bottom row: "Listeler", "Yardım", "Çık".
    QHBoxLayout* buttonRow() const { return m_buttons; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Clicks {
        std::function<void()> click;
        std::function<void()> doubleClick;
    };
    QHash<QString, QLabel*> m_boxes;
    QHash<QObject*, Clicks> m_clicks;
    QHash<QString, QAction*> m_actions;
    QHash<platform::ui::DataGrid*, QStringList> m_monthFields;
    QHBoxLayout* m_buttons;
    // The figures' read, which the user may stop (Recompute).
    platform::ui::WindowReads m_reads;
};

// The opener's factory of a detail window class: a new window with its
// record number from the first argument.
template <class Window>
QWidget* makeDetailWindow(const QVariantList& args)
{
    auto* window = new Window;
    window->RecordNo = args.value(0).toInt();
    return window;
}

}  // namespace details
