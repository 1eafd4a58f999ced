#include "platform/ui/DataGrid.h"

#include "platform/text/NumberFormat.h"
#include "platform/ui/Progress.h"
#include "platform/ui/WholeColumns.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <array>
#include <numeric>
#include <optional>

namespace platform::ui {

namespace {

// Layout file: UTF-8 text, the first line names the format, then one line
// per column in grid order: field, title, width, visible (1 or 0), separated
// by tabs.  Backslash, tab and line breaks inside a text are escaped.
const QString kLayoutHeader = QStringLiteral("ZELP grid layout 1");
constexpr qint64 kLayoutMaxBytes = 1 << 20;
constexpr int kMaxWidth = 100000;

QString escaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> unescaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\': out += u'\\'; break;
        case u't': out += u'\t'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The columns of a layout file (field, title, width, visible), or nothing
// when the file is missing, unreadable or not one of ours.
std::optional<std::vector<GridColumn>> readLayoutFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLayoutMaxBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;

    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.front() != kLayoutHeader)
        return std::nullopt;

    std::vector<GridColumn> columns;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList parts = lines[i].split(u'\t');
        if (parts.size() != 4)
            return std::nullopt;
        const auto field = unescaped(parts[0]);
        const auto title = unescaped(parts[1]);
        bool widthOk = false;
        const int width = parts[2].toInt(&widthOk);
        if (!field || field->isEmpty() || !title || !widthOk || width < 0 || width > kMaxWidth
            || (parts[3] != QLatin1String("0") && parts[3] != QLatin1String("1")))
            return std::nullopt;
        GridColumn c;
        c.field = *field;
        c.title = *title;
        c.width = width;
        c.visible = parts[3] == QLatin1String("1");
        columns.push_back(c);
    }
    if (columns.empty())
        return std::nullopt;
    return columns;
}

bool writeLayoutFile(const QString& path, const std::vector<GridColumn>& columns)
{
    QString text = kLayoutHeader + u'\n';
    for (const GridColumn& c : columns)
        text += escaped(c.field) + u'\t' + escaped(c.title) + u'\t' + QString::number(c.width)
                + u'\t' + (c.visible ? u'1' : u'0') + u'\n';
    QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// Reads a grid's layout file when its window is shown.
class LayoutLoader : public QObject {
public:
    LayoutLoader(DataGrid* grid, const QString& fileName, bool everyShow)
        : QObject(grid), m_grid(grid), m_fileName(fileName), m_everyShow(everyShow)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A spontaneous show is the window coming back from the task bar,
        // not a show of the program's own.
        if (event->type() == QEvent::Show && !event->spontaneous() && (m_everyShow || !m_loaded)) {
            m_loaded = true;
            m_grid->loadLayout(QDir::current().filePath(m_fileName));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DataGrid* m_grid;
    QString m_fileName;
    bool m_everyShow;
    bool m_loaded = false;
};

}  // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // One fixed row height: the view never measures a million rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    keepColumnsWhole(this);
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (!m_applying)
            readVisualOrder();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_applying && size > 0 && logical >= 0 && logical < int(m_columns.size()))
            m_columns[size_t(logical)].width = size;
    });
}

DataGrid::~DataGrid()
{
    // Written from the grid's own record of its columns: the header and the
    // model may already be gone while the window is taken down.
    if (!m_saveFile.isEmpty())
        saveLayout(QDir::current().filePath(m_saveFile));
}

void DataGrid::setQueryModel(QueryModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    QItemSelectionModel* oldSelection = selectionModel();
    m_model = model;
    if (model) {
        m_applying = true;
        model->setColumns(m_columns);
        m_applying = false;
    }
    setModel(model);
    delete oldSelection;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::modelWasReset);
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
    }
    applyToView();
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    m_design = columns;
    applyColumns(std::move(columns));
}

std::vector<GridColumn> DataGrid::columns() const
{
    std::vector<GridColumn> out;
    out.reserve(m_columns.size());
    for (int logical : m_order)
        out.push_back(m_columns[size_t(logical)]);
    return out;
}

int DataGrid::columnOf(const QString& field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void DataGrid::setColumnTitle(const QString& field, const QString& title)
{
    const int column = columnOf(field);
    if (column < 0)
        return;
    m_columns[size_t(column)].title = title;
    if (m_model) {
        m_model->setColumnTitle(column, title);
        fitTitle(column);
    }
}

void DataGrid::fitTitle(int column)
{
    if (column < 0 || column >= int(m_columns.size()) || !m_model || isColumnHidden(column))
        return;
    const int needed = neededColumnWidth(this, column, {});
    if (needed > columnWidth(column)) {
        m_columns[size_t(column)].width = needed;
        m_applying = true;
        setColumnWidth(column, needed);
        m_applying = false;
    }
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    const int column = columnOf(field);
    if (column < 0)
        return;
    m_columns[size_t(column)].visible = visible;
    setColumnHidden(column, !visible);
}

bool DataGrid::loadLayout(const QString& path)
{
    const auto stored = readLayoutFile(path);
    if (!stored)
        return false;
    std::vector<GridColumn> columns;
    for (const GridColumn& s : *stored) {
        GridColumn c;
        c.field = s.field;
        for (const GridColumn& d : m_design)
            if (d.field.compare(s.field, Qt::CaseInsensitive) == 0) {
                c = d;
                break;
            }
        c.title = s.title;
        c.width = s.width;
        c.visible = s.visible;
        columns.push_back(c);
    }
    applyColumns(std::move(columns));
    return true;
}

bool DataGrid::saveLayout(const QString& path) const
{
    return writeLayoutFile(path, columns());
}

int DataGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (!m_model || row < 0)
        return;
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    if (row >= m_model->rowCount())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column < 0 || isColumnHidden(column)) {
        column = 0;
        for (int logical : m_order)
            if (!isColumnHidden(logical)) {
                column = logical;
                break;
            }
    }
    setCurrentIndex(m_model->index(row, column));
}

QVariant DataGrid::currentValue(const QString& field) const
{
    return m_model ? m_model->value(currentRow(), field) : QVariant();
}

void DataGrid::refresh()
{
    if (!m_model)
        return;
    const int row = m_model->refresh(currentRow());
    if (row >= 0)
        setCurrentRow(row);
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // The view's own move then goes to the last row read.
    if (event->key() == Qt::Key_End && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && m_model
        && m_model->canFetchMore())
        readToEnd();
    QTableView::keyPressEvent(event);
}

void DataGrid::readToEnd()
{
    // Parts of this many rows: few insertions into the view, and the
    // progress and Esc looked at a few times a second.
    constexpr int kPart = 2000;
    ProgressWindow progress(this, QStringLiteral("Liste okunuyor: %1 satır okundu."));
    while (m_model && m_model->canFetchMore()) {
        m_model->fetchRows(kPart);
        if (!progress.step(m_model->rowCount()))
            break;
    }
}

void DataGrid::applyColumns(std::vector<GridColumn> columns)
{
    m_columns = std::move(columns);
    m_order.resize(m_columns.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_model) {
        const int row = currentRow();
        m_applying = true;
        m_model->setColumns(m_columns);
        m_applying = false;
        applyToView();
        if (row >= 0)
            setCurrentRow(row);
    }
}

void DataGrid::applyToView()
{
    QHeaderView* header = horizontalHeader();
    if (!m_model || header->count() != int(m_columns.size()))
        return;
    m_applying = true;
    for (int visual = 0; visual < int(m_order.size()); ++visual)
        header->moveSection(header->visualIndex(m_order[size_t(visual)]), visual);
    for (int i = 0; i < int(m_columns.size()); ++i) {
        GridColumn& c = m_columns[size_t(i)];
        setColumnHidden(i, false);
        // Every column shows its title and the widest figure or date of its
        // format whole, whatever width the design or a layout file gave it.
        c.width = std::max(c.width, neededColumnWidth(this, i, text::widestDisplays(c.displayFormat)));
        setColumnWidth(i, c.width);
        setColumnHidden(i, !c.visible);
    }
    m_applying = false;
}

void DataGrid::readVisualOrder()
{
    const QHeaderView* header = horizontalHeader();
    if (header->count() != int(m_columns.size()))
        return;
    for (int visual = 0; visual < header->count(); ++visual)
        m_order[size_t(visual)] = header->logicalIndex(visual);
}

void DataGrid::modelWasReset()
{
    fitWordColumns();
    if (m_model && m_model->rowCount() > 0)
        setCurrentRow(0);
    else
        emit currentRowChanged(-1);
}

void DataGrid::fitWordColumns()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    const int rows = std::min(m_model->rowCount(), 50);
    // A text that comes again in the column (a date, a count, a zero) is
    // measured once.
    QSet<QString> measured;
    // A text whose letters' widths, each with a pixel to spare for its
    // rounding and kerning, add up to no more than the column has fits for
    // certain and is not measured whole: only a text that may be wider can
    // widen the column.  The letters are those of Latin and Turkish texts,
    // each measured once.
    constexpr char16_t kLetters = 0x300;
    std::array<int, kLetters> letterWidth;
    letterWidth.fill(-1);
    const QFontMetrics metrics = fontMetrics();
    const int besideText = cellWidth(this, QString());
    const auto fitsSurely = [&](const QString& text, int width) {
        int sum = besideText;
        for (const QChar c : text) {
            if (c.unicode() >= kLetters)
                return false;
            int& w = letterWidth[c.unicode()];
            if (w < 0)
                w = metrics.horizontalAdvance(c);
            sum += w + 1;
            if (sum > width)
                return false;
        }
        return true;
    };
    m_applying = true;
    for (int column = 0; column < int(m_columns.size()); ++column) {
        if (!m_columns[size_t(column)].visible)
            continue;
        const int width = columnWidth(column);
        int needed = 0;
        measured.clear();
        for (int row = 0; row < rows; ++row) {
            // A figure, a date, a code, a barcode or a telephone cut reads as another.
            const QString text = m_model->index(row, column).data().toString().trimmed();
            if (mustShowWhole(text) && !fitsSurely(text, width) && !measured.contains(text)) {
                measured.insert(text);
                needed = std::max(needed, cellWidth(this, text));
            }
        }
        if (needed > width)
            setColumnWidth(column, needed);
    }
    m_applying = false;
}

void bindLayoutFile(DataGrid* grid, QWidget* window, const QString& fileName, LayoutLoad load,
                    LayoutSave save)
{
    if (save == LayoutSave::OnDestroy)
        grid->setLayoutSaveFile(fileName);
    if (load != LayoutLoad::Never)
        window->installEventFilter(new LayoutLoader(grid, fileName, load == LayoutLoad::OnEveryShow));
}

}  // namespace platform::ui
