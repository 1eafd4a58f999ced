// The list grid: rows read in pages, cell texts, layout files and their moments.
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/Messages.h"

#include "platform/db/UnitOfWork.h"

#include "OnScreen.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace platform::ui;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::db::UnitOfWork;
using testsupport::TempDir;
using testsupport::TestDatabase;

namespace {

// GRIDROWS: ID 1..n, ADI "Satır <n>", TUTAR n * 1.5, TARIH 2024-01-01 + n days.
void makeRows(TestDatabase& db, int n)
{
    db.execAsOwner(QStringLiteral("CREATE TABLE GRIDROWS (ID INTEGER NOT NULL PRIMARY KEY, "
                                  "ADI VARCHAR(24), TUTAR DOUBLE PRECISION, TARIH DATE)"));
    db.execAsOwner(QStringLiteral("GRANT ALL ON GRIDROWS TO PUBLIC"));
    db.execAsOwner(QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN "
                       "WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO GRIDROWS VALUES (:I, 'Satır ' || :I, :I * 1.5, "
                       "DATEADD(:I DAY TO DATE '2024-01-01')); I = I + 1; END END")
                       .arg(n));
}

const QString kSelect = QStringLiteral("SELECT ID, ADI, TUTAR, TARIH FROM GRIDROWS ORDER BY ID");

std::vector<GridColumn> design()
{
    GridColumn id{.field = "ID", .title = "NO", .width = 68};
    id.bold = true;
    id.textColor = Qt::red;
    GridColumn adi{.field = "Adi", .title = "AD", .width = 100};
    GridColumn tutar{.field = "TUTAR", .title = "Tutar", .width = 80, .displayFormat = ",0.00"};
    tutar.tag = 1;
    GridColumn tarih{.field = "TARIH", .title = "Tarih", .width = 70, .displayFormat = "dd.MM.yy"};
    return {id, adi, tutar, tarih};
}

QStringList fieldsOf(const std::vector<GridColumn>& columns)
{
    QStringList out;
    for (const GridColumn& c : columns)
        out << c.field;
    return out;
}

const GridColumn& columnNamed(const std::vector<GridColumn>& columns, const QString& field)
{
    for (const GridColumn& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    throw std::runtime_error("no column " + field.toStdString());
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A row's cells as `want` has them: values with their types and NULLs, texts.
void expectSameRow(const QueryModel& got, const QueryModel& want, int row)
{
    for (int column = 0; column < want.columnCount(); ++column) {
        const QVariant a = got.index(row, column).data(Qt::EditRole);
        const QVariant b = want.index(row, column).data(Qt::EditRole);
        ASSERT_EQ(a.isNull(), b.isNull()) << row << "," << column;
        ASSERT_EQ(a.typeId(), b.typeId()) << row << "," << column;
        ASSERT_EQ(a, b) << row << "," << column;
        ASSERT_EQ(got.index(row, column).data().toString(), want.index(row, column).data().toString());
    }
}

// The working folder of the program, for the layout files; restored after.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

// A list window as the cards have them.  Its model is made before its grid,
// so the model is taken down first when the window is destroyed.  Its own
// show handler retitles a column, as the cards title their group columns.
class ListWindow : public QWidget {
public:
    ListWindow(Connection& connection, const QString& file, LayoutLoad load = LayoutLoad::OnFirstShow,
               LayoutSave save = LayoutSave::OnDestroy)
    {
        model = new QueryModel(connection, this);
        model->setSql(kSelect);
        grid = new DataGrid(this);
        grid->setQueryModel(model);
        grid->setColumns(design());
        grid->resize(400, 200);
        bindLayoutFile(grid, this, file, load, save);
    }
    QueryModel* model;
    DataGrid* grid;

protected:
    void showEvent(QShowEvent* e) override
    {
        grid->setColumnTitle(QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"));
        QWidget::showEvent(e);
    }
};

// One database of `rows` rows for a suite of tests that only read.
template <int rows, class Base = ::testing::Test>
class RowsDatabase : public Base {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase;
        makeRows(*db, rows);
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    static inline TestDatabase* db = nullptr;
};

class GridRowsTest : public RowsDatabase<1050> {};

int widthOf(const DataGrid& grid, const QString& field)
{
    return columnNamed(grid.columns(), field).width;
}

}  // namespace

// --- reading rows -----------------------------------------------------------

TEST_F(GridRowsTest, ReadsOnePageFirstAndTheNextAsTheViewScrollsToTheEnd)
{
    QueryModel model(db->connection());
    model.setSql(kSelect);
    DataGrid grid;
    grid.setQueryModel(&model);
    grid.setColumns(design());
    grid.resize(500, 300);
    model.open();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    settle();

    EXPECT_EQ(model.rowCount(), 200);
    EXPECT_TRUE(model.canFetchMore());
    EXPECT_EQ(grid.currentRow(), 0);

    QScrollBar* bar = grid.verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(model.rowCount(), 400);

    for (int i = 0; i < 20 && model.canFetchMore(); ++i) {
        bar->setValue(bar->maximum());
        settle();
    }
    EXPECT_EQ(model.rowCount(), 1050);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(model.value(1049, QStringLiteral("id")).toInt(), 1050);
    EXPECT_EQ(grid.currentRow(), 0);  // scrolling does not move the current row
}

// A model that packs every block of rows it is not using (no loose rows),
// scrolled to the end with Ctrl+End and back with Ctrl+Home, shows every
// cell as a model that packs none: values with their types and NULLs, the
// cells' texts; a search by value and a sort in place still see every row.
TEST_F(GridRowsTest, RowsPackedOutOfUseShowAsRead)
{
    const QString sql = QStringLiteral("SELECT ID, IIF(MOD(ID, 7) = 0, NULL, ADI) AS ADI, TUTAR,"
                                       " IIF(MOD(ID, 5) = 0, NULL, TARIH) AS TARIH FROM GRIDROWS ORDER BY ID");
    QueryModel packed(db->connection()), plain(db->connection());
    packed.setLooseRows(0);
    DataGrid grid;
    grid.setQueryModel(&packed);
    grid.setColumns(design());
    grid.resize(500, 300);
    for (QueryModel* m : {&packed, &plain}) {
        m->setColumns(design());
        m->setSql(sql);
        m->open();
    }
    plain.fetchAll();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    for (int i = 0; i < 20 && packed.canFetchMore(); ++i) {
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        settle();
    }
    ASSERT_EQ(packed.rowCount(), 1050);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.currentRow(), 1049);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    settle();
    EXPECT_EQ(grid.currentRow(), 0);

    const auto expectSame = [&] {
        for (int row = 0; row < 1050; ++row)
            ASSERT_NO_FATAL_FAILURE(expectSameRow(packed, plain, row));
    };
    expectSame();
    EXPECT_EQ(packed.locate(QStringLiteral("ID"), 3), 2);
    EXPECT_EQ(packed.locate(QStringLiteral("ID"), 1049), 1048);
    EXPECT_EQ(packed.rows().size(), 1050u);
    ASSERT_TRUE(packed.sortRows({QStringLiteral("TARIH"), QStringLiteral("ID")}, true));
    ASSERT_TRUE(plain.sortRows({QStringLiteral("TARIH"), QStringLiteral("ID")}, true));
    expectSame();
}

// Ctrl+End reads the rest of a long list in one press, in large parts
// whose progress shows from the second on, and goes to its last row; Esc
// in the progress window stops the reading where it came, the current
// row on the last row read, the rest still to be read.
TEST_F(GridRowsTest, CtrlEndReadsToTheLastRowInOnePressAndEscStopsIt)
{
    // Every pair of rows: 1,102,500 rows, read as they come.
    const QString pairs = QStringLiteral("SELECT %1 A.ID * 10000 + B.ID AS ID, A.ADI, B.TUTAR, A.TARIH"
                                         " FROM GRIDROWS A CROSS JOIN GRIDROWS B");
    QueryModel model(db->connection());
    model.setLooseRows(2000);
    DataGrid grid;
    grid.setQueryModel(&model);
    grid.setColumns(design());
    grid.resize(500, 300);
    model.setSql(pairs.arg(QStringLiteral("FIRST 9000")));
    model.open();
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    const auto progressWindow = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Lütfen Bekleyiniz"))
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    bool shown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { shown = shown || progressWindow(); });
    look.start(0);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    look.stop();
    EXPECT_EQ(model.rowCount(), 9000);
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_EQ(grid.currentRow(), 8999);
    EXPECT_TRUE(shown);
    EXPECT_EQ(progressWindow(), nullptr);

    model.setSql(pairs.arg(QString()));
    model.open();
    settle();
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (QWidget* w = progressWindow())
            QTest::keyClick(w, Qt::Key_Escape);
    });
    stop.start(0);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    stop.stop();
    const int read = model.rowCount();
    EXPECT_GE(read, 4000);
    EXPECT_LT(read, 1102500);
    EXPECT_TRUE(model.canFetchMore());
    // On the last row read (the view may have asked for one page more).
    EXPECT_GE(grid.currentRow(), read - 1 - model.pageSize());
    EXPECT_EQ(progressWindow(), nullptr);
}

namespace {

// Files the process writes stop at `bytes`, as on a disk that fills up
// (0: no limit); the write fails rather than the process.  Restored after.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (bytes == 0 || getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        m_set = true;
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        if (!m_set)
            return;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    bool m_set = false;
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

// The temporary folder the rows put away go to: one that takes them, a file
// or no folder at all in its place, one that fills up after a few blocks.
enum class SpillFolder { Writable, AFile, Missing, FillsUp };

// 3,000 rows: a model that holds 1,000 loose puts the rest in a file of its
// own, a model with the default number of loose rows never does.
class GridSpillTest : public RowsDatabase<3000, ::testing::TestWithParam<SpillFolder>> {};

}  // namespace

// Rows put away in the temporary folder come back as read, cell by cell, in
// any order; a search, a sort in place and a walk over every row see them;
// the file goes with the model.  A folder that takes no file keeps the rows
// in memory, without a word to the user.
TEST_P(GridSpillTest, RowsPutAwayComeBackAsRead)
{
    TempDir dir;
    QString folderPath = dir.path();
    if (GetParam() == SpillFolder::AFile) {
        QFile file(dir.file(QStringLiteral("dosya")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        folderPath = file.fileName();
    } else if (GetParam() == SpillFolder::Missing) {
        folderPath = dir.file(QStringLiteral("yok/yok"));
    }
    // The files in a folder, named or not (the system may make the file
    // without a name), that the process holds open or that stay there, and
    // the bytes of those it holds open.
    qint64 bytes = 0;
    const auto files = [&](const QString& in) {
        const QString folderIn = QDir(in).canonicalPath() + QLatin1Char('/');
        qsizetype n = QDir(in).entryList({QStringLiteral("grid-rows-*")}, QDir::Files | QDir::Hidden).size();
        bytes = 0;
        const QDir open(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& fd : open.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            if (!fd.symLinkTarget().startsWith(folderIn))
                continue;
            bytes += fd.size();
            n += !fd.symLinkTarget().contains(QStringLiteral("grid-rows-"));
        }
        return n;
    };
    const qsizetype spilling = GetParam() == SpillFolder::Writable || GetParam() == SpillFolder::FillsUp ? 1 : 0;
    MessageResponder responder;
    const testsupport::EnvironmentValue folder("TMPDIR", folderPath);

    const QString sql = QStringLiteral("SELECT ID, IIF(MOD(ID, 7) = 0, NULL, ADI) AS ADI, TUTAR,"
                                       " IIF(MOD(ID, 5) = 0, NULL, TARIH) AS TARIH FROM GRIDROWS ORDER BY ID");
    QueryModel plain(db->connection());
    {
        QueryModel spilled(db->connection());
        spilled.setLooseRows(1000);
        for (QueryModel* m : {&spilled, &plain}) {
            m->setColumns(design());
            m->setSql(sql);
            m->open();
        }
        plain.fetchAll();

        const auto expectAllSame = [&] {
            for (int row = 0; row < 3000; ++row)
                ASSERT_NO_FATAL_FAILURE(expectSameRow(spilled, plain, row));
            for (int row = 2999; row >= 0; row -= 97)   // back, block by block out of use
                ASSERT_NO_FATAL_FAILURE(expectSameRow(spilled, plain, row));
        };
        {
            // Every block read, in use and out of it again; the file full
            // after the first few.
            const FileSizeLimit limit(GetParam() == SpillFolder::FillsUp ? 4096 : 0);
            spilled.fetchAll();
            ASSERT_EQ(spilled.rowCount(), 3000);
            ASSERT_NO_FATAL_FAILURE(expectAllSame());
        }
        EXPECT_EQ(files(dir.path()), spilling);
        EXPECT_EQ(bytes > 0, spilling == 1);
        if (GetParam() == SpillFolder::FillsUp) {
            EXPECT_LE(bytes, 4096);
        }
        ASSERT_NO_FATAL_FAILURE(expectAllSame());
        EXPECT_EQ(spilled.locate(QStringLiteral("ID"), 3), 2);
        EXPECT_EQ(spilled.locate(QStringLiteral("ID"), 2999), 2998);
        EXPECT_EQ(spilled.value(5, QStringLiteral("ADI")).toString(), "Satır 6");

        for (QueryModel* m : {&spilled, &plain})
            ASSERT_TRUE(m->sortRows({QStringLiteral("ADI")}, true));
        ASSERT_NO_FATAL_FAILURE(expectAllSame());
        // The sorted rows in a file of their own, the one of the rows as read gone.
        EXPECT_EQ(files(dir.path()), spilling);
        std::vector<QVariant> walked, walkedPlain;
        spilled.eachRow([&](const std::vector<QVariant>& values) { walked.push_back(values[0]); });
        plain.eachRow([&](const std::vector<QVariant>& values) { walkedPlain.push_back(values[0]); });
        EXPECT_EQ(walked.size(), 3000u);
        EXPECT_EQ(walked, walkedPlain);
    }
    EXPECT_EQ(files(dir.path()), 0);
    EXPECT_EQ(files(QDir::rootPath()), 0);   // an unknown folder is not the root
    EXPECT_TRUE(responder.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, GridSpillTest,
                         ::testing::Values(SpillFolder::Writable, SpillFolder::AFile, SpillFolder::Missing,
                                           SpillFolder::FillsUp));

namespace {

// How the file of the rows put away fails under the model: cut to nothing
// (a read comes back short) or overwritten with zeros (the bytes read do not
// unpack); with the rows as the statement gave them or sorted in place.
struct LostBlocks {
    bool zeroed;
    bool sorted;
};

class GridLostBlocksTest : public RowsDatabase<3000, ::testing::TestWithParam<LostBlocks>> {};

// The model's file of rows put away, open in this process, in `folder`.
QString openFileIn(const QString& folder)
{
    const QString folderIn = QDir(folder).canonicalPath() + QLatin1Char('/');
    const QDir open(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : open.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(folderIn))
            return fd.filePath();
    return {};
}

}  // namespace

// Blocks put away that cannot be read back come from the database again:
// every cell as read (in the order of the sort in place, when the rows were
// sorted), a walk and a copy of every row alike; the user is told once, in
// Turkish, with the failure beneath.
TEST_P(GridLostBlocksTest, BlocksNotReadBackAreReadFromTheDatabaseAndToldOnce)
{
    TempDir dir;
    MessageResponder responder;
    const testsupport::EnvironmentValue folder("TMPDIR", dir.path());
    const QString sql = QStringLiteral("SELECT ID, IIF(MOD(ID, 7) = 0, NULL, ADI) AS ADI, TUTAR,"
                                       " IIF(MOD(ID, 5) = 0, NULL, TARIH) AS TARIH FROM GRIDROWS ORDER BY ID");
    QueryModel spilled(db->connection()), plain(db->connection());
    spilled.setLooseRows(1000);
    for (QueryModel* m : {&spilled, &plain}) {
        m->setColumns(design());
        m->setSql(sql);
        m->open();
        m->fetchAll();
        if (GetParam().sorted) {
            ASSERT_TRUE(m->sortRows({QStringLiteral("ADI")}, true));
        }
    }
    {
        QFile file(openFileIn(dir.path()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << file.fileName().toStdString();
        const qint64 size = file.size();
        ASSERT_GT(size, 0);
        if (GetParam().zeroed) {
            ASSERT_EQ(file.write(QByteArray(size, '\0')), size);
        } else {
            ASSERT_TRUE(file.resize(0));
        }
    }

    for (int row = 0; row < 3000; ++row)
        ASSERT_NO_FATAL_FAILURE(expectSameRow(spilled, plain, row));
    for (int row = 2999; row >= 0; row -= 97)   // back, block by block out of use
        ASSERT_NO_FATAL_FAILURE(expectSameRow(spilled, plain, row));
    EXPECT_EQ(spilled.rows(), plain.rows());
    std::vector<QVariant> walked, walkedPlain;
    spilled.eachRow([&](const std::vector<QVariant>& values) { walked.push_back(values[0]); });
    plain.eachRow([&](const std::vector<QVariant>& values) { walkedPlain.push_back(values[0]); });
    EXPECT_EQ(walked, walkedPlain);
    settle();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, kRowsReadAgainText);
    EXPECT_FALSE(responder.messages()[0].detail.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, GridLostBlocksTest,
                         ::testing::Values(LostBlocks{false, false}, LostBlocks{true, false}, LostBlocks{false, true},
                                           LostBlocks{true, true}));

// The model reads in a transaction of its own: whatever else on the
// connection ends (another reader, another model, a unit of work) leaves its
// cursor reading; it holds one transaction however many pages it reads, and
// none once closed.
TEST_F(GridRowsTest, OthersEndingTheirTransactionsLeaveTheCursorReading)
{
    Connection& connection = db->connection();
    auto transactions = [&] {
        Transaction look(connection, TransactionParams::reader());
        Query q(look, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                                     "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        return q.scalar().toInt() - 1;   // not counting the one looking
    };
    const int before = transactions();
    QueryModel model(connection);
    model.setPageSize(50);
    model.setSql(kSelect);
    model.setColumns(design());
    model.open();
    ASSERT_EQ(model.rowCount(), 50);
    EXPECT_EQ(transactions(), before + 1);

    {
        Transaction reader(connection, TransactionParams::reader());
        Query(reader, QStringLiteral("SELECT COUNT(*) FROM GRIDROWS")).scalar();
        reader.commit();
        Query(reader, QStringLiteral("SELECT COUNT(*) FROM GRIDROWS")).scalar();
        reader.rollback();
    }
    {
        QueryModel other(connection);
        other.setSql(kSelect);
        other.open();
        other.close();
    }
    {
        UnitOfWork work(connection);
        Query(work, QStringLiteral("UPDATE GRIDROWS SET ADI = ADI WHERE ID = 1")).execute();
        work.commit();
    }

    ASSERT_TRUE(model.canFetchMore());
    model.fetchAll();
    EXPECT_EQ(model.rowCount(), 1050);
    EXPECT_EQ(model.data(model.index(1049, 1)).toString(), QStringLiteral("Satır 1050"));
    EXPECT_EQ(transactions(), before + 1);
    model.refresh();
    EXPECT_EQ(transactions(), before + 1);

    model.close();
    EXPECT_EQ(transactions(), before);
    model.open();
    EXPECT_EQ(model.rowCount(), 50);
    model.setRows({"ID"}, {{1}});   // rows of its own: nothing more to read
    EXPECT_EQ(transactions(), before);
}

TEST_F(GridRowsTest, CellsShowTheirColumnsFormatsTitlesAndColours)
{
    QueryModel model(db->connection());
    model.setSql(kSelect);
    std::vector<GridColumn> columns = design();
    columns.push_back(GridColumn{.field = "YOK", .title = "Yok"});  // a field the query lacks
    model.setColumns(columns);
    model.setRowStyle([](const QueryModel& m, int row) {
        return m.value(row, QStringLiteral("ID")).toInt() % 2 == 0
                   ? QueryModel::RowStyle{Qt::yellow, Qt::blue}
                   : QueryModel::RowStyle{};
    });
    model.open();

    const int row = model.locate(QStringLiteral("id"), 1000);  // beyond the first page
    ASSERT_EQ(row, 999);
    auto cell = [&](int r, int c, int role = Qt::DisplayRole) { return model.data(model.index(r, c), role); };

    EXPECT_EQ(cell(row, 0).toString(), QStringLiteral("1000"));
    EXPECT_EQ(cell(row, 1).toString(), QStringLiteral("Satır 1000"));
    EXPECT_EQ(cell(row, 2).toString(), QStringLiteral("1.500,00"));
    EXPECT_EQ(cell(row, 2, Qt::EditRole).toDouble(), 1500.0);
    EXPECT_EQ(cell(row, 3).toString(), QStringLiteral("27.09.26"));
    EXPECT_EQ(cell(row, 4).toString(), QString());

    EXPECT_EQ(cell(row, 2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(cell(row, 1, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_TRUE(cell(row, 0, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(row, 1, Qt::FontRole).isValid());

    // The row's own colours come before the column's.
    EXPECT_EQ(cell(row, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(cell(row, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(cell(row - 1, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(cell(row - 1, 1, Qt::BackgroundRole).isValid());

    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"NO", "AD", "Tutar", "Tarih", "Yok"}));

    EXPECT_EQ(model.locate(QStringLiteral("ID"), 5000), -1);
    EXPECT_EQ(model.rowCount(), 1050);
}

TEST_F(GridRowsTest, RowsMadeInMemoryReplaceTheCursorAndShowLikeQueryRows)
{
    QueryModel model(db->connection());
    model.setPageSize(10);
    model.setSql(kSelect);
    model.setColumns(design());
    model.open();
    ASSERT_TRUE(model.canFetchMore());

    // A short row is padded with NULLs; the cursor is given up.
    model.setRows({"ID", "ADI", "TUTAR"}, {{7, QStringLiteral("Fiş"), 1234.5}, {8}});
    EXPECT_FALSE(model.canFetchMore());
    EXPECT_TRUE(model.isOpen());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString());
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QString());  // a column the rows lack
    EXPECT_EQ(model.locate(QStringLiteral("id"), 8), 1);

    model.open();  // the statement again
    EXPECT_EQ(model.rowCount(), 10);
}

TEST(QueryModelTest, RefreshStaysOnTheKeyOfTheCurrentRow)
{
    TestDatabase db;
    makeRows(db, 60);
    QueryModel model(db.connection());
    model.setPageSize(10);
    model.setSql(QStringLiteral("SELECT ID, ADI FROM GRIDROWS WHERE ID >= :ENAZ ORDER BY ID"));
    model.bind(QStringLiteral("ENAZ"), 5);
    model.setKeyField(QStringLiteral("ID"));
    DataGrid grid;
    grid.setColumns(design());
    grid.setQueryModel(&model);
    model.open();

    grid.setCurrentRow(40);  // reads on to the row
    ASSERT_EQ(grid.currentValue(QStringLiteral("ID")).toInt(), 45);

    db.exec(QStringLiteral("DELETE FROM GRIDROWS WHERE ID < 10"));
    grid.refresh();
    EXPECT_EQ(grid.currentValue(QStringLiteral("ID")).toInt(), 45);
    EXPECT_EQ(grid.currentRow(), 35);
    EXPECT_EQ(model.value(0, QStringLiteral("ID")).toInt(), 10);  // the parameter stayed

    db.exec(QStringLiteral("DELETE FROM GRIDROWS WHERE ID = 45"));
    grid.refresh();
    EXPECT_EQ(grid.currentRow(), 0);

    model.setKeyField(QString());
    grid.setCurrentRow(20);
    grid.refresh();
    EXPECT_EQ(grid.currentRow(), 0);

    db.exec(QStringLiteral("DELETE FROM GRIDROWS"));
    grid.refresh();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
}

// The same statement given again (a list read anew, a title click whose
// order an input chooses) stays prepared in the model: it reads what was
// committed since, with the values bound this time; once the model is
// closed nothing of it stays to keep the owner from changing the table.
TEST(QueryModelTest, TheSameStatementGivenAgainStaysPreparedUntilClosed)
{
    TestDatabase db;
    makeRows(db, 30);
    Connection& connection = db.connection();
    const QString sql = QStringLiteral("SELECT ID, ADI FROM GRIDROWS WHERE ID >= :ENAZ ORDER BY ID");
    // The engine's number of the model's prepared statement, 0 when none is
    // (the text looked for is split so that the look does not find itself).
    auto prepared = [&] {
        Transaction look(connection, TransactionParams::reader());
        Query q(look, QStringLiteral("SELECT COALESCE(MIN(MON$STATEMENT_ID), 0) FROM MON$STATEMENTS"
                                     " WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"
                                     " AND MON$SQL_TEXT CONTAINING 'FROM GRIDROWS ' || 'WHERE ID >='"));
        return q.scalar().toLongLong();
    };
    QueryModel model(connection);
    model.setSql(sql);
    model.bind(QStringLiteral("ENAZ"), 10);
    model.open();
    ASSERT_EQ(model.rowCount(), 21);
    const qint64 first = prepared();
    ASSERT_GT(first, 0);

    db.exec(QStringLiteral("INSERT INTO GRIDROWS VALUES (31, 'Satır 31', 46.5, DATE '2024-02-01')"));
    model.setSql(sql);
    model.bind(QStringLiteral("ENAZ"), 20);
    model.open();
    ASSERT_EQ(model.rowCount(), 12);
    EXPECT_EQ(model.value(0, QStringLiteral("ID")).toInt(), 20);
    EXPECT_EQ(model.value(11, QStringLiteral("ADI")).toString(), QStringLiteral("Satır 31"));
    EXPECT_EQ(prepared(), first);

    // Other text: the statement before goes.
    model.setSql(QStringLiteral("SELECT ID FROM GRIDROWS WHERE ID < :ENCOK"));
    EXPECT_EQ(prepared(), 0);
    model.setSql(sql);
    model.bind(QStringLiteral("ENAZ"), 30);
    model.open();
    EXPECT_EQ(model.rowCount(), 2);
    ASSERT_GT(prepared(), 0);

    model.close();
    EXPECT_EQ(prepared(), 0);
    db.execAsOwner(QStringLiteral("DROP TABLE GRIDROWS"));
}

// --- layout files -----------------------------------------------------------

TEST_F(GridRowsTest, AChangedLayoutComesBackFromItsFile)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("ZELP.P01"));
    {
        QFile old(path);  // an older, longer file is replaced, not overwritten in place
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    {
        QueryModel model(db->connection());
        DataGrid grid;
        grid.setQueryModel(&model);
        grid.setColumns(design());
        grid.horizontalHeader()->moveSection(2, 0);  // the user drags "Tutar" to the front
        grid.setColumnWidth(grid.columnOf(QStringLiteral("ADI")), 150);
        grid.setColumnVisible(QStringLiteral("TARIH"), false);
        grid.setColumnTitle(QStringLiteral("adi"), QStringLiteral("Ad\tSoyad"));
        ASSERT_TRUE(grid.saveLayout(path));
    }

    QueryModel model(db->connection());
    model.setSql(kSelect);
    DataGrid grid;
    std::vector<GridColumn> columns = design();
    columns.push_back(GridColumn{.field = "EK", .title = "Ek"});
    grid.setColumns(columns);
    grid.setQueryModel(&model);
    model.open();
    ASSERT_TRUE(grid.loadLayout(path));

    // The file's columns replace the design's: "EK" is not among them.
    const auto loaded = grid.columns();
    EXPECT_EQ(fieldsOf(loaded), (QStringList{"TUTAR", "ID", "Adi", "TARIH"}));
    EXPECT_EQ(columnNamed(loaded, "ADI").title, QStringLiteral("Ad\tSoyad"));
    EXPECT_EQ(columnNamed(loaded, "ADI").width, 150);
    EXPECT_EQ(columnNamed(loaded, "ID").width, 68);
    EXPECT_FALSE(columnNamed(loaded, "TARIH").visible);
    EXPECT_EQ(columnNamed(loaded, "TARIH").width, 70);
    EXPECT_EQ(grid.columnOf(QStringLiteral("EK")), -1);
    // What the file does not hold comes from the design.
    EXPECT_EQ(columnNamed(loaded, "TUTAR").displayFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(columnNamed(loaded, "TUTAR").tag, 1);
    EXPECT_TRUE(columnNamed(loaded, "ID").bold);
    EXPECT_EQ(grid.designColumns().size(), 5u);

    // The view shows it so.
    EXPECT_EQ(grid.horizontalHeader()->logicalIndex(0), grid.columnOf(QStringLiteral("TUTAR")));
    EXPECT_TRUE(grid.isColumnHidden(grid.columnOf(QStringLiteral("TARIH"))));
    EXPECT_EQ(grid.columnWidth(grid.columnOf(QStringLiteral("ADI"))), 150);
    EXPECT_EQ(model.headerData(grid.columnOf(QStringLiteral("ADI")), Qt::Horizontal).toString(),
              QStringLiteral("Ad\tSoyad"));
    EXPECT_EQ(model.data(model.index(0, grid.columnOf(QStringLiteral("TUTAR")))).toString(),
              QStringLiteral("1,50"));
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST_F(GridRowsTest, AFileThatCannotBeReadKeepsTheDesignLayout)
{
    TempDir dir;
    QueryModel model(db->connection());
    DataGrid grid;
    grid.setQueryModel(&model);
    grid.setColumns(design());

    // A sound file of this grid, to take its first line from.
    const QString sound = dir.file(QStringLiteral("sound"));
    ASSERT_TRUE(grid.saveLayout(sound));
    const auto designed = grid.columns();
    QFile soundFile(sound);
    ASSERT_TRUE(soundFile.open(QIODevice::ReadOnly));
    const QByteArray head = soundFile.readLine();

    struct Case {
        const char* name;
        QByteArray content;  // empty name of content: no file at all
        bool folder = false;
    };
    const Case cases[] = {
        {"missing", {}},
        {"empty", QByteArray("")},
        {"another first line", "ZELP grid layout 0\nID\tNO\t68\t1\n"},
        {"only its first line", head},
        {"width not a number", head + "ID\tNO\twide\t1\n"},
        {"negative width", head + "ID\tNO\t-5\t1\n"},
        {"a part missing", head + "ID\tNO\t68\n"},
        {"visibility neither 0 nor 1", head + "ID\tNO\t68\tyes\n"},
        {"no field", head + "\tNO\t68\t1\n"},
        {"broken escape", head + "ID\tN\\O\t68\t1\n"},
        {"not UTF-8", head + "ID\tN\xff\xfe\t68\t1\n"},
        {"a folder", {}, true},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromUtf8(c.name));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (QByteArray(c.name) != "missing") {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        EXPECT_FALSE(grid.loadLayout(path)) << c.name;
        const auto now = grid.columns();
        ASSERT_EQ(now.size(), design().size()) << c.name;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].field, design()[i].field) << c.name;
            EXPECT_EQ(now[i].title, design()[i].title) << c.name;
            EXPECT_EQ(now[i].width, designed[i].width) << c.name;
            EXPECT_TRUE(now[i].visible) << c.name;
        }
    }
    EXPECT_TRUE(grid.loadLayout(sound));
}

TEST_F(GridRowsTest, TwoWindowsOnOneFileTheLastDestroyedWins)
{
    TempDir dir;
    WorkingFolder cwd(dir.path());
    const QString file = QStringLiteral("ZELP.P09");

    auto* picker = new ListWindow(db->connection(), file);
    auto* search = new ListWindow(db->connection(), file);
    picker->show();
    search->show();
    picker->grid->setColumnWidth(picker->grid->columnOf(QStringLiteral("ADI")), 111);
    search->grid->setColumnWidth(search->grid->columnOf(QStringLiteral("ADI")), 222);
    search->grid->horizontalHeader()->moveSection(3, 0);

    delete search;  // its model goes before its grid; the dragged order is still written
    {
        ListWindow reader(db->connection(), file);
        reader.show();
        EXPECT_EQ(widthOf(*reader.grid, QStringLiteral("ADI")), 222);
        EXPECT_EQ(fieldsOf(reader.grid->columns()), (QStringList{"TARIH", "ID", "Adi", "TUTAR"}));
        reader.grid->setLayoutSaveFile(QString());
    }
    delete picker;

    ListWindow next(db->connection(), file);
    next.show();
    EXPECT_EQ(widthOf(*next.grid, QStringLiteral("ADI")), 111);
    EXPECT_EQ(fieldsOf(next.grid->columns()), (QStringList{"ID", "Adi", "TUTAR", "TARIH"}));
    next.grid->setLayoutSaveFile(QString());
}

TEST_F(GridRowsTest, LayoutFileIsReadAndWrittenAtTheMomentsItsWindowAsks)
{
    struct Case {
        const char* name;
        LayoutLoad load;
        LayoutSave save;
        int widthAtFirstShow;
        int widthAtSecondShow;
        int widthInFileAtEnd;
    };
    // The file holds 150 at the first show, 175 at the second; the window
    // holds 190 when it is destroyed.
    const Case cases[] = {
        {"read when shown", LayoutLoad::OnFirstShow, LayoutSave::OnDestroy, 150, 150, 190},
        {"read each time shown", LayoutLoad::OnEveryShow, LayoutSave::OnDestroy, 150, 175, 190},
        {"never read", LayoutLoad::Never, LayoutSave::OnDestroy, 100, 100, 190},
        {"never written", LayoutLoad::OnFirstShow, LayoutSave::Never, 150, 150, 175},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WorkingFolder cwd(dir.path());
        const QString file = QStringLiteral("ZELP.P16");
        auto writeFile = [&](int width) {
            QueryModel model(db->connection());
            DataGrid grid;
            grid.setQueryModel(&model);
            grid.setColumns(design());
            grid.setColumnWidth(grid.columnOf(QStringLiteral("ADI")), width);
            grid.saveLayout(dir.file(file));
        };

        writeFile(150);
        auto* window = new ListWindow(db->connection(), file, c.load, c.save);
        window->show();
        EXPECT_EQ(widthOf(*window->grid, QStringLiteral("ADI")), c.widthAtFirstShow) << c.name;
        // The window's own show handler runs after the file was read.
        EXPECT_EQ(columnNamed(window->grid->columns(), "TARIH").title, QStringLiteral("İşlem Tarihi"))
            << c.name;

        window->hide();
        writeFile(175);
        window->show();
        EXPECT_EQ(widthOf(*window->grid, QStringLiteral("ADI")), c.widthAtSecondShow) << c.name;

        window->grid->setColumnWidth(window->grid->columnOf(QStringLiteral("ADI")), 190);
        delete window;

        QueryModel model(db->connection());
        DataGrid check;
        check.setQueryModel(&model);
        check.setColumns(design());
        ASSERT_TRUE(check.loadLayout(dir.file(file))) << c.name;
        EXPECT_EQ(widthOf(check, QStringLiteral("ADI")), c.widthInFileAtEnd) << c.name;
    }
}

// The columns show their title and the widest figure or date of their mask
// whole, at the design's widths and at a layout file's narrower ones; wider
// ones stay.
TEST_F(GridRowsTest, DesignColumnsFitTheirTitleAndTheirWidestFigure)
{
    TempDir dir;
    QueryModel model(db->connection());
    model.setSql(kSelect);
    DataGrid grid;
    std::vector<GridColumn> columns = design();
    for (GridColumn& c : columns)
        c.width = 10;
    columns[0].title = QStringLiteral("Müşteri Numarası");
    grid.setColumns(columns);
    grid.setQueryModel(&model);
    grid.show();
    const auto width = [&](const char* field) { return grid.columnWidth(grid.columnOf(QString::fromLatin1(field))); };
    const QFontMetrics fm = grid.fontMetrics();
    EXPECT_GE(width("ID"), fm.horizontalAdvance(QStringLiteral("Müşteri Numarası")));
    EXPECT_GE(width("TUTAR"), fm.horizontalAdvance(QStringLiteral("-9.999.999.999,99")) + 6);
    EXPECT_GE(width("TARIH"), fm.horizontalAdvance(QStringLiteral("28.12.88")) + 6);
    // A title given at show is read whole too.
    grid.setColumnTitle(QStringLiteral("ADI"), QStringLiteral("Adı ve Soyadı Birlikte"));
    EXPECT_GE(width("ADI"), fm.horizontalAdvance(QStringLiteral("Adı ve Soyadı Birlikte")));
    EXPECT_EQ(widthOf(grid, QStringLiteral("TUTAR")), width("TUTAR"));

    const QString path = dir.file(QStringLiteral("ZELP.P01"));
    const int fitted = width("TUTAR");
    grid.setColumnWidth(grid.columnOf(QStringLiteral("TUTAR")), 20);
    grid.setColumnWidth(grid.columnOf(QStringLiteral("ADI")), 400);
    ASSERT_TRUE(grid.saveLayout(path));
    DataGrid again;
    again.setColumns(columns);
    again.setQueryModel(&model);
    ASSERT_TRUE(again.loadLayout(path));
    EXPECT_EQ(again.columnWidth(again.columnOf(QStringLiteral("TUTAR"))), fitted);
    EXPECT_EQ(again.columnWidth(again.columnOf(QStringLiteral("ADI"))), 400);
}

// A column is widened to exactly the widest one-word text of its first rows,
// however close to the column's edge it falls: wide and narrow letters,
// Turkish ones, a sign outside the Latin letters, a wide text past row 50
// (not looked at).
TEST_F(GridRowsTest, AColumnIsWidenedToItsWidestTextToThePixel)
{
    const QStringList texts[] = {
        {QStringLiteral("iiiiiiiiiiiiiiiiiiil"), QStringLiteral("1.1.1.1.1.1.1"), QStringLiteral("iiiiiiiiiiiiiiiiiii")},
        {QStringLiteral("WWWWMMMM"), QStringLiteral("ŞĞİÖÇÜşğıöçü"), QStringLiteral("1.234.567,89")},
        {QStringLiteral("€€€€€€1.234,56"), QStringLiteral("Tarla"), QStringLiteral("—12—")},
        {QStringLiteral("0000000000"), QStringLiteral("9999999999"), QStringLiteral("01.01.2024")},
    };
    const QStringList fields{"A", "B", "C", "D"};
    std::vector<std::vector<QVariant>> rows(60);
    for (size_t row = 0; row < rows.size(); ++row)
        for (const QStringList& column : texts)
            rows[row].push_back(row < 50 ? column[int(row % 3)] : QStringLiteral("WWWWWWWWWWWWWWWWWWWWWW"));
    DataGrid probe;
    int needed[4] = {};
    for (int c = 0; c < 4; ++c)
        for (const QString& t : texts[c])
            needed[c] = std::max(needed[c], cellWidth(&probe, t));
    for (const int shortBy : {1, 0, -1}) {
        std::vector<GridColumn> columns;
        for (int c = 0; c < 4; ++c)
            columns.push_back({.field = fields[c], .title = "x", .width = needed[c] - shortBy});
        QueryModel model(db->connection());
        DataGrid grid;
        grid.setQueryModel(&model);
        grid.setColumns(columns);
        grid.resize(900, 300);
        grid.show();
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(grid.columnWidth(c), needed[c] - shortBy) << "laid " << c;
        model.setRows(fields, rows);
        settle();
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid.columnWidth(c), std::max(needed[c], needed[c] - shortBy))
                << texts[c].join(u' ').toStdString() << ", short by " << shortBy;
    }
}

// A column too narrow for the one-word texts of its first rows (dates,
// figures, codes) is widened to them once rows come; a column of texts with
// blanks, and a column wide enough, keep their widths, and the layout keeps
// the designed width.
TEST_F(GridRowsTest, ColumnsAreWidenedToTheirDatesFiguresAndCodes)
{
    QueryModel model(db->connection());
    model.setSql(kSelect);
    DataGrid grid;
    grid.setQueryModel(&model);
    std::vector<GridColumn> columns = design();
    // No mask: what the dates and numbers look like shows only with them.
    columns[1].width = 30;
    columns[2].width = 4;
    columns[2].displayFormat.clear();
    columns[2].title = QStringLiteral("T");
    columns[3].width = 30;
    columns[3].displayFormat.clear();
    grid.setColumns(columns);
    grid.resize(500, 200);
    grid.show();
    // The design's widths, widened to the titles alone.
    const int laid = widthOf(grid, QStringLiteral("TARIH"));
    const int adi = grid.columnWidth(grid.columnOf(QStringLiteral("ADI")));
    const int tutar = grid.columnOf(QStringLiteral("TUTAR"));
    const int tutarLaid = grid.columnWidth(tutar);
    model.open();
    settle();
    const int tarih = grid.columnOf(QStringLiteral("TARIH"));
    const QString shown = model.index(0, tarih).data().toString();
    EXPECT_EQ(shown, QStringLiteral("02.01.24"));
    EXPECT_GE(grid.columnWidth(tarih), grid.fontMetrics().horizontalAdvance(shown) + 6);
    EXPECT_GT(grid.columnWidth(tarih), laid);
    EXPECT_EQ(widthOf(grid, QStringLiteral("TARIH")), laid);
    const QString figure = model.index(std::min(model.rowCount(), 50) - 2, tutar).data().toString();
    EXPECT_TRUE(figure.contains(u',')) << figure.toStdString();
    EXPECT_GE(grid.columnWidth(tutar), grid.fontMetrics().horizontalAdvance(figure) + 6);
    EXPECT_GT(grid.columnWidth(tutar), tutarLaid);
    EXPECT_EQ(grid.columnWidth(grid.columnOf(QStringLiteral("ADI"))), adi);
}

// A grid narrower than its columns: a column cut by the view's right edge
// is not drawn at all (a figure half in view reads as another figure), the
// scroll bar says there is more, and scrolled to the end the last column
// stands whole with its figures drawn, a column then cut at the left edge
// not drawn.
TEST_F(GridRowsTest, AColumnCutByTheViewsEdgeIsNotDrawnUntilScrolledWholeIntoView)
{
    QueryModel model(db->connection());
    model.setSql(kSelect);
    DataGrid grid;
    grid.setQueryModel(&model);
    std::vector<GridColumn> columns = design();
    columns[1].width = 160;
    grid.setColumns(columns);
    model.setRows(fieldsOf(columns), {{1, QStringLiteral("Ali"), 12782.68, QDate(2024, 1, 2)},
                                      {2, QStringLiteral("Veli"), 383.26, QDate(2024, 1, 3)}});
    const int id = grid.columnOf(QStringLiteral("ID"));
    const int adi = grid.columnOf(QStringLiteral("ADI"));
    const int tutar = grid.columnOf(QStringLiteral("TUTAR"));
    const int tarih = grid.columnOf(QStringLiteral("TARIH"));
    // The amount's column starts in view and ends out of it.
    const int tutarAt = grid.columnWidth(id) + grid.columnWidth(adi);
    grid.resize(tutarAt + grid.columnWidth(tutar) / 2 + 2 * grid.frameWidth(), 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    settle();
    ASSERT_EQ(grid.columnViewportPosition(tutar), tutarAt);
    ASSERT_LT(tutarAt, grid.viewport()->width());
    EXPECT_TRUE(grid.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(testsupport::blank(&grid, &grid, tutarAt, grid.viewport()->width()));
    EXPECT_FALSE(testsupport::blank(&grid, &grid, 0, tutarAt));

    // Scrolled column by column to the end: the last column whole and drawn.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    settle();
    const int tarihAt = grid.columnViewportPosition(tarih);
    ASSERT_GE(tarihAt, 0);
    EXPECT_LE(tarihAt + grid.columnWidth(tarih), grid.viewport()->width());
    EXPECT_FALSE(testsupport::blank(&grid, &grid, tarihAt, tarihAt + grid.columnWidth(tarih)));
    // A column the end of the scroll cuts at the left edge is not drawn either.
    const int first = grid.horizontalHeader()->logicalIndexAt(0);
    const int firstEnd = grid.columnViewportPosition(first) + grid.columnWidth(first);
    if (grid.columnViewportPosition(first) < 0)
        EXPECT_TRUE(testsupport::blank(&grid, &grid, 0, firstEnd));

    // Wide enough again: nothing is held back.
    grid.resize(grid.horizontalHeader()->length() + 2 * grid.frameWidth() + 40, 150);
    settle();
    EXPECT_FALSE(testsupport::blank(&grid, &grid, tutarAt, tutarAt + grid.columnWidth(tutar)));
}

// A grid narrower than its columns, scrolled sideways every way a user
// scrolls it: after each, every column in view shows on the screen whole and
// as the grid stands then (a scroll once left a column blank, or another
// column's figures in its place, until clicked).
TEST_F(GridRowsTest, EveryColumnInViewShowsCurrentAfterEveryWayOfScrolling)
{
    QueryModel model(db->connection());
    model.setSql(kSelect);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new DataGrid(&window);
    layout->addWidget(grid);
    grid->setQueryModel(&model);
    std::vector<GridColumn> columns = design();
    columns[1].width = 160;
    grid->setColumns(columns);
    std::vector<std::vector<QVariant>> rows;
    for (int n = 1; n <= 12; ++n)
        rows.push_back({n, QStringLiteral("Müşteri %1").arg(n), 11138014.68 + n, QDate(2028, 12, 17).addDays(n)});
    model.setRows(fieldsOf(columns), rows);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    // Two columns and a half in view.
    grid->setMinimumWidth(0);
    window.setMinimumWidth(0);
    window.resize(grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2) / 2 + 40, 260);
    settle();
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
    const QStringList stale = testsupport::staleAfterScrolls(&window, grid);
    EXPECT_TRUE(stale.isEmpty()) << stale.join(QStringLiteral("; ")).toStdString();
}

// The sums under a grid: one wider than its column widens the column (cut,
// "21.439.974,09" would read "21."), and one under a column the grid does
// not draw (cut by the edge of its view) is not drawn either.
TEST_F(GridRowsTest, ASumUnderAColumnReadsWholeAndShowsOnlyWithItsColumn)
{
    QueryModel model(db->connection());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new DataGrid(&window);
    grid->setQueryModel(&model);
    std::vector<GridColumn> columns = design();
    columns[1].width = 160;
    columns[2].displayFormat.clear();
    grid->setColumns(columns);
    model.setRows(fieldsOf(columns), {{1, QStringLiteral("Ali"), 12.5, QDate(2024, 1, 2)}});
    auto* footer = new GridFooter(grid, &window);
    QLabel* sum = footer->addText(QStringLiteral("TUTAR"));
    QLabel* count = footer->addText(QStringLiteral("ID"));
    layout->addWidget(grid);
    layout->addWidget(footer);
    const int id = grid->columnOf(QStringLiteral("ID"));
    const int tutar = grid->columnOf(QStringLiteral("TUTAR"));
    window.resize(grid->horizontalHeader()->length() + 60, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    const int before = grid->columnWidth(tutar);
    sum->setText(QStringLiteral("21.439.974,09"));
    count->setText(QStringLiteral("1"));
    settle();
    EXPECT_GT(grid->columnWidth(tutar), before);
    EXPECT_GE(sum->width(), sum->fontMetrics().horizontalAdvance(sum->text()));
    EXPECT_TRUE(sum->isVisible());

    // The window narrowed so that the sum's column is cut by the view's
    // edge, as on a screen too narrow for its columns.
    grid->setMinimumWidth(0);
    window.setMinimumWidth(0);
    window.resize(grid->columnWidth(id) + grid->columnWidth(grid->columnOf(QStringLiteral("ADI")))
                      + grid->columnWidth(tutar) / 2 + 30,
                  200);
    settle();
    ASSERT_LT(grid->viewport()->width(), grid->columnViewportPosition(tutar) + grid->columnWidth(tutar));
    EXPECT_FALSE(sum->isVisible());
    EXPECT_TRUE(count->isVisible());
}

// A telephone number reads as another when cut: its column is widened to
// it, as to a figure or a code, though it has blanks; a name of several
// words is not.
TEST_F(GridRowsTest, ATelephoneWidensItsColumnAsAFigureDoes)
{
    QueryModel model(db->connection());
    DataGrid grid;
    grid.setQueryModel(&model);
    std::vector<GridColumn> columns = design();
    columns[1].width = 40;
    grid.setColumns(columns);
    const int adi = grid.columnOf(QStringLiteral("ADI"));
    const int laid = grid.columnWidth(adi);
    model.setRows(fieldsOf(columns), {{1, QStringLiteral("ALİ VELİ ÇİFTÇİOĞLU")}});
    EXPECT_EQ(grid.columnWidth(adi), laid);
    model.setRows(fieldsOf(columns), {{1, QStringLiteral("0532 123 45 67")}});
    EXPECT_GE(grid.columnWidth(adi), cellWidth(&grid, QStringLiteral("0532 123 45 67")));
}
