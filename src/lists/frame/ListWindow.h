#pragma once
// The frame of every report list window: header boxes, filter panel, one or
// two grids (on tab pages), totals under them, the buttons "Yazdır",
// "Yardım", "Çıkış", and the behaviour they share.
//
// Load (FormShow: on every show, after every filter change), in this order:
// fillHeader(); the lookup combos read again; buildStatements() sets each
// grid's statement afresh; each grid's query opens on its first row; the
// totals (one aggregate statement over the same statement and parameters,
// or a walk over rows made in memory); buildTitle(); the active grid takes
// the focus and the please-wait window goes.
//
// A window derives, adds its inputs, grids and totals in its constructor,
// and overrides buildStatements() and buildTitle() (and printForm() when it
// prints).
#include "platform/ui/FlowLayout.h"
#include "lists/engine/ListStatement.h"
#include "platform/report/ListReport.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Progress.h"

#include <QColor>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace platform::ui {
class ShownValues;
}

namespace platform::report {
class PrintTarget;
struct RenderedReport;
}

namespace lists {

// The null date: an empty date column or a cleared date edit.
QDate nullDate();
bool isNullDate(const QVariant& value);

// The day count of the interest and overdue lists: the later date's day
// number minus the earlier's plus one, never below 0 (a line due yesterday
// is 2 days overdue today).
int dayCount(const QDate& earlier, const QDate& later);

// Totals as the boxes show them.
enum class TotalFormat {
    Money,    // "%0.2n TL"
    Amount,   // "%0.2n"
    Count,    // "%0.0n": a number of rows, slips, days
    Quantity, // platform::text::kQuantityMask: a sum of quantities, as kept
};
QString formatTotal(TotalFormat format, double value);
// The widest figure the books can hold (-9.999.999.999,99) in a format: what
// every total box must show whole.
QString widestTotal(TotalFormat format);
// A figure box at least as wide as `widest` needs (never narrower than it was).
void fitFigure(QLineEdit* box, const QString& widest);
// A read-only figure box (right-aligned, out of the tab order) wide enough
// for `widest` (default: the largest amount in TL).
QLineEdit* figureBox(QWidget* parent, const QString& widest = widestTotal(TotalFormat::Money));
// The largest amount with this many decimals ("-9.999.999.999,9999" for 4).
QString widestAmount(int decimals);

// Title patterns.  Dates in `dateFormat` (FormatDateTime).
//   different dates: first " ile " last " tarihleri arası " subject
//   equal dates:     date " tarihli " subject
QString dateRangeTitle(const QDate& first, const QDate& last, const QString& subject,
                       const QString& dateFormat = QStringLiteral("dd.mm.yyyy"));
//   names given: names " Ait " subject;  none: " Tüm " subject
QString groupTitle(const QString& names, const QString& subject);

// The grid's model with the frame's cell texts: code columns drawn as words,
// null dates as a text ("Vadesiz", " / / ", or empty).
class ListModel : public platform::ui::QueryModel {
    Q_OBJECT
public:
    using QueryModel::QueryModel;
    // The text of a field's cells from their raw value.
    void setCellText(const QString& field, std::function<QString(const QVariant&)> text);
    // A code column drawn as words (codes without a word show themselves).
    void setWords(const QString& field, std::map<int, QString> words);
    // Null or 30.12.1899 shows `text`; other dates through `format`.
    void setNullDateText(const QString& field, const QString& text,
                         const QString& format = QStringLiteral("dd.mm.yyyy"));
    // Whole rows coloured by a kind column (background per kind).
    void setKindColours(const QString& kindField, std::map<int, QColor> background);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // By field, any case: looked up for every cell drawn, so without making
    // an upper-case copy of the name each time.
    struct FieldLess {
        bool operator()(const QString& a, const QString& b) const
        {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, std::function<QString(const QVariant&)>, FieldLess> m_texts;
};

// One total box of a grid: the sum of a field (an empty field counts the rows).
struct ListTotal {
    QString field;
    TotalFormat format = TotalFormat::Money;
    QLineEdit* box = nullptr;
    double value = 0;
    QString mask{};   // a Format mask in place of the format's ("%0.4n"); empty: the format's
};

// The text of a total's box for a value.
QString totalText(const ListTotal& total, double value);

// One grid of a list window and what the frame does with it.
struct ListGrid {
    platform::ui::DataGrid* grid = nullptr;
    ListModel* model = nullptr;
    QWidget* page = nullptr;          // its tab page, or the window's body
    // The row under the grid: a window's own captions and panels, and the
    // total boxes (each with its label) in `totalsFlow`, which wraps onto a
    // further line rather than cut a figure.
    QHBoxLayout* totalsPanel = nullptr;
    platform::ui::FlowLayout* totalsFlow = nullptr;
    ListStatement statement;          // set by buildStatements(); its order line sorts
    bool inMemory = false;            // rows given with model->setRows: totals by a walk
    // The totals come with the rows (ListStatement::textWithRowTotals) in
    // place of a second statement: for rows of a procedure, which then runs
    // once per load.
    bool totalsWithRows = false;
    // The rows another grid of the window read (one query feeding two
    // tabs): copied after that grid opens, sorted where they are on a title
    // click, totals by a walk.  Its statement gives only the order line.
    ListGrid* rowsOf = nullptr;
    // The totals from this statement's rows (the same sums read another,
    // cheaper way, e.g. from running totals) in place of an aggregate over
    // the grid's own statement or of totalsWithRows, the row count as its
    // SATIR_SAYISI; empty: none.  A totalsWithRows grid still sorts its rows
    // where they are (reading the rest first) on a title click.
    ListStatement totalsStatement;
    // Sortable columns: the grid's field -> the columns of the order line
    // ("F_1" -> {"ADI", "SOYADI"}).  Empty: titles do not sort.
    std::map<QString, QStringList> sortable;
    QString searchField;              // typed character -> first row beginning with it, in Turkish case
    // Drill-down: the row's record number (this field) to an opener.  A
    // NULL or negative number opens nothing.
    QString recordField;
    std::function<int(int recordNo)> drillDown;
    // A drill-down that needs more of the row than one number (a group
    // name): given the row; used in place of recordField and drillDown.
    std::function<void(int row)> rowDrillDown;
    bool reloadAfterDrillDown = false;
    bool enterOpens = false;          // Enter and Space act as a double click
    std::vector<ListTotal> totals;
};

// What a list limited to a branch says of it under its grids: "Şube : " and
// the branch, or that the setting is empty (rows are kept under the branch
// of the workstation that wrote them: an empty setting shows none of a
// branch's rows).
QString branchCaption(const QString& sube);

// A sale slip's detail from a list: the cash sale slip detail for a slip
// without a customer (a walk-in cash sale), the credit slip detail for the
// others.
void openSlipDetail(int satisFisRecordNo, int musteriRecordNo);

// The "Yazdır" button: it acts on the release of a mouse button.
class PrintButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
signals:
    void releasedWith(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A date range of the filter panel.
struct DateRange {
    QCheckBox* check = nullptr;       // "Tarih Aralığı"; none: always applies
    QDateEdit* first = nullptr;
    QDateEdit* last = nullptr;
    QDate firstDate() const;          // a cleared edit reads the null date
    QDate lastDate() const;
    // Whether the date condition applies: without the check box always;
    // with it only when ticked, both dates after the null date and the last
    // not before the first.
    bool applies() const;
};

// A window's own values its next load reads (a period, a month, whether
// it lists yet), taken before the window changes them: a load the user
// stops puts them back, so that the next load reads what the window shows.
//   KeptForStop kept(m_ilk, m_son);  m_ilk = ...;  kept(FormShow());
template <typename... T>
class KeptForStop {
public:
    explicit KeptForStop(T&... values) : m_values(values...), m_before(values...) {}
    // The load's answer, passed on; false (stopped): the values as before.
    bool operator()(bool loaded)
    {
        if (!loaded)
            m_values = m_before;
        return loaded;
    }

private:
    std::tuple<T&...> m_values;
    std::tuple<T...> m_before;
};

class ListWindow : public QWidget {
    Q_OBJECT
public:
    enum class Lifecycle {
        OnDemand,   // freed when closed; its global reference cleared
        Startup,    // kept for the program's life; closing closes the queries
    };

    ListWindow(const QString& windowClass, const QString& caption, Lifecycle lifecycle, QWidget* parent = nullptr);
    ~ListWindow() override;

    // The load routine: the whole pipeline, again and again.  False when
    // the user stopped it ("Vazgeç"): the window shows what it showed.
    bool FormShow();
    // Shows the please-wait window, then loads (filter changes); as FormShow.
    bool reloadWaiting();
    // A filter input whose change loads again (`waiting`: with the
    // please-wait window).  A box typed in (a date, a number, a text) loads
    // once the typing has settled (kSettleMs without a change), or at once
    // when it is left or Enter is pressed in it; a change made otherwise
    // loads at once.  A load a filter brings about leaves the focus where it
    // is, so no key meant for the box goes elsewhere.
    void reloadOnChange(QWidget* input, bool waiting = false);
    static constexpr int kSettleMs = 400;
    // One grid alone: its statement as it stands opened again and its
    // totals worked out (a grid that follows the current row of another).
    // False when the user stopped it: the grid shows what it showed.
    bool reloadGrid(ListGrid& g);

    // Printing of forms made on demand: 1 prints on the printer, 2 previews.
    void Yazici(int kind);
    // The start-up windows' print actions: F2 default printer, portrait, one
    // copy; Shift+F2 the print dialog, its copies one after the other.  An
    // empty list only beeps.
    void Action_YazdirExecute();
    void Action_Yazdir2Execute();

    // The form "Yazdır" prints now, dealer, branch, time and title filled
    // in; none: the window prints nothing.
    std::optional<platform::report::ListReport> printedForm();

    // Where print jobs and previews go; tests give a PdfTarget and a
    // preview catcher.  None: the system's printers and the preview window.
    static void setPrintTarget(platform::report::PrintTarget* target);
    static void setPreviewHandler(std::function<void(const platform::report::RenderedReport&)> handler);

    // A title click: sorts by the field's columns (see ListGrid::sortable).
    void titleClicked(ListGrid& g, int modelColumn);
    // A typed character: the first row whose search field begins with it.
    bool keySearch(ListGrid& g, const QString& character);
    // The drill-down of a row.
    void openRow(ListGrid& g, int row);

    ListGrid& grid(int index = 0) { return *m_grids.at(size_t(index)); }
    ListGrid& activeGrid();
    QString title() const { return m_title; }
    QString windowClass() const { return m_windowClass; }

    // The widgets every list has.
    PrintButton* Btn_Yazdir = nullptr;
    QPushButton* Btn_Yardim = nullptr;
    QPushButton* Btn_Cikis = nullptr;
    QAction* Action_Cik = nullptr;
    QAction* Action_Yazdir = nullptr;    // start-up windows only
    QAction* Action_Yazdir2 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* Excel1 = nullptr;
    QTabWidget* tabs = nullptr;
    // "Şube : ..." left of the buttons, shown once the list reads its
    // branch (branchFilter); hidden on lists of every branch.
    QLabel* Label_Sube = nullptr;

protected:
    // --- what a window gives --------------------------------------------------
    virtual void fillHeader() {}
    virtual void buildStatements() = 0;
    virtual QString buildTitle() { return {}; }
    // The print form of what is on screen (by tab or listing kind); none:
    // "Yazdır" prints nothing.  The frame fills dealer, branch, time and
    // title (when the form leaves it empty).
    virtual std::optional<platform::report::ListReport> printForm() { return std::nullopt; }
    // The rows the form prints: the active grid's.
    virtual platform::ui::QueryModel* printRows() { return activeGrid().model; }
    // The branch the rows are limited to (`Sube` of ZELP.INI), for the
    // statements and reads of a list whose rows are the branch's: a list
    // that asks for it names the branch on screen (Label_Sube), so that an
    // empty list of another branch's books is not taken for empty books.
    QString branchFilter() const;
    // After the grids opened, before the totals (extra steps of a window).
    virtual void afterOpen() {}
    // A read of the window's own that fills none of its grids (the rows of a
    // file it writes), or that reads several of them at once: watched as
    // the lists' reads are (readWatched, the grids named held aside and put
    // back).  False when the user stopped it; an engine error passes.
    bool waitedRead(const std::function<void()>& read, const std::vector<ListGrid*>& grids = {});
    // A window that lists anew on every activation lists anew after every
    // write this program commits too (a sale saved, a slip deleted in
    // another window): without a window manager no activation may come.
    void listAgainAfterWrites();
    // A change of a filter input that loads again, as reloadOnChange says
    // (for windows whose inputs load only in some states).
    void inputChanged(QWidget* input, bool waiting = false);

    // --- building blocks --------------------------------------------------------
    // A read-only header box with its label (given back in `labelOut`, for
    // windows that hide a box with its caption).
    QLineEdit* addHeaderBox(const QString& label, int width = 120, QLabel** labelOut = nullptr);
    platform::ui::FlowLayout* filterPanel() const { return m_filters; }
    // The window's body above the buttons (header, filters, grids), which
    // scrolls on a screen smaller than it needs.
    QVBoxLayout* mainLayout() const { return m_main; }
    // The bottom bar ("Yazdır", "Yardım", "Çıkış"): windows with commands of
    // their own insert their buttons there.
    QHBoxLayout* buttonBar() const { return m_buttons; }
    // Date edits at today's date; a change loads again.
    DateRange addDateRange(bool withCheckBox, const QString& firstLabel = QStringLiteral("İlk Tarih : "),
                           const QString& lastLabel = QStringLiteral("Son Tarih : "));
    // The values of a lookup combo, read through the reader given.
    using LookupValues = std::function<QStringList(platform::db::ReadHandle)>;
    // A lookup combo of the values a reader answers, "Hepsi" first; read
    // again at every load; a change shows the please-wait window and loads.
    QComboBox* addLookupCombo(QLabel** label, const QString& caption, LookupValues values);
    // Option check boxes and radio groups; `reload`: a change loads again.
    QCheckBox* addOption(const QString& caption, bool checked, bool reload);
    QButtonGroup* addRadioGroup(const QString& caption, const QStringList& items, int checked, bool reload);

    // A line of text above the grids, saying what the list counts where its
    // title does not.
    QLabel* addNote(const QString& text);
    // A tab page (the first call makes the tab widget).
    QWidget* addTab(const QString& caption);
    // A grid on a page (none: the window's body) with its columns.
    ListGrid& addGrid(std::vector<platform::ui::GridColumn> columns, QWidget* page = nullptr);
    // A total box under a grid, wide enough for the largest figure of its
    // format; its label given back in `labelOut`.
    QLineEdit* addTotal(ListGrid& g, const QString& label, const QString& field, TotalFormat format,
                        QLabel** labelOut = nullptr);
    // A total box the window fills itself (figures that are not a sum), wide
    // enough for the largest amount in TL.
    QLineEdit* addTotalBox(ListGrid& g, const QString& label, QLabel** labelOut = nullptr);
    // The grid's layout file ("ZELP.P13" for 13), read at show, written when
    // the window goes.
    void useLayoutFile(ListGrid& g, int number);

    void setHelpContext(int context) { m_helpContext = context; }
    // Windows that do not close with Esc (neither the window nor its grids).
    void setEscapeCloses(bool closes);
    // The slow lists hide the please-wait window when their rows are in.
    void setHidesPleaseWait(bool hides) { m_hidesPleaseWait = hides; }
    void setTitle(const QString& title) { m_title = title; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openGrid(ListGrid& g);
    void computeTotals(ListGrid& g);
    static QStringList totalFields(const ListGrid& g);
    // Money totals sum their rows as the rows show them, each at its cents,
    // so a total is the sum of the figures above it.
    static bool inCents(const ListTotal& t);
    static QStringList centsFields(const ListGrid& g);
    void applyMarkers(ListGrid& g);
    void reopenLookups();
    void printWith(const platform::report::RenderedReport& report, int copies, bool dialog);
    void printActions(bool dialog);
    std::optional<platform::report::RenderedReport> renderPrint();
    ListGrid* gridOf(QObject* object);
    void settle();
    void load(bool waiting, bool keepFocus);
    // A read of the list the user waits for (a load, one grid's, a title
    // click's): watched by a platform::ui::ReadProgress, so the program
    // repaints meanwhile and, after about a second, a window says that the
    // list is read, with "Vazgeç" (Esc).  A stop puts back what `grids`
    // and the window's inputs and boxes showed before, and answers false;
    // an engine error passes (the rows held aside go: the caller empties
    // the grids).  Within a read already watched it only reads.  Without
    // `holdRows` the rows stay in the grids meanwhile (a sort of the rows
    // on hand, which a stop leaves as they were).
    bool readWatched(const std::vector<ListGrid*>& grids, const std::function<void()>& read, bool holdRows = true);
    std::vector<ListGrid*> allGrids();
    // The inputs and boxes as a read left them, for a later read's stop.
    void keepShownValues();
    // The grid's own read, and that of the grids that show its rows.
    void reloadGridNow(ListGrid& g);

    QString m_windowClass;
    Lifecycle m_lifecycle;
    QString m_title;
    int m_helpContext = 0;
    bool m_hidesPleaseWait = false;
    bool m_escapeCloses = true;
    bool m_loading = false;
    // The last load failed (a lost connection): every grid is empty.
    bool m_loadFailed = false;
    // A grid emptied after a failed load: no rows, totals 0, shown again.
    void emptyGrid(ListGrid& g);
    // A read of the list failed, however it was asked for (a load, a title
    // click, the rows read on while scrolling or searching): every grid and
    // its totals are emptied, and the error is told.
    void loadFailed(const platform::db::DbError& error);
    // A load waiting for typing to settle, and whether it shows the
    // please-wait window; the focus stays where it is during a filter's load.
    QTimer* m_settle = nullptr;
    bool m_pending = false;
    bool m_pendingWaiting = false;
    bool m_keepFocus = false;
    std::vector<QObject*> m_typedInputs;

    QVBoxLayout* m_main = nullptr;
    platform::ui::FlowLayout* m_header = nullptr;
    platform::ui::FlowLayout* m_filters = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    void addLabelled(QLabel* label, QWidget* control);
    bool m_fitted = false;
    QVBoxLayout* m_body = nullptr;
    std::vector<std::unique_ptr<ListGrid>> m_grids;
    struct Lookup {
        QComboBox* combo;
        LookupValues values;
    };
    std::vector<Lookup> m_lookups;
    // The reads the user waits for (readWatched), and the window's inputs
    // and boxes as the last read left them.
    platform::ui::WindowReads m_reads;
    std::unique_ptr<platform::ui::ShownValues> m_shownValues;
    // Each grid's statement and totals statement its rows were read with.
    std::map<const ListGrid*, std::pair<ListStatement, ListStatement>> m_readWith;
};

}  // namespace lists
