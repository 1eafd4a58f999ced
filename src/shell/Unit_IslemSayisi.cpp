/*
 * Shows how many rows the tables hold and runs two maintenance jobs, the index rebuild and the
 * recalculation of account totals. The constructor builds its pages from countPages() and
 * indexGroups(), so a page's or group's position there is also the number that countPage and
 * setStatus work with. Showing the dialog or changing the page leads to countPage, which fills the
 * boxes through countBox. The two buttons run rebuildIndexes and recomputeTotals, which pass the
 * work to free functions of the same names and tell the user the result. Nothing is read or
 * changed while data::ZELPData is not there.
 */
#include "shell/Unit_IslemSayisi.h"

#include "data/Backup.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/Database.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::db::DbError;

namespace {

const QString kOwnerPasswordPrompt = QStringLiteral("Veritabanı sunucusu yöneticisinin (SYSDBA) şifresi :");
constexpr int kStatusRest = 13027792;  // $00C6CAD0
// A Windows colour holds red in its lowest byte, then green, then blue: 0x00FFFF is red 255, green
// 255 and blue 0. Read as RGB it would be cyan.
constexpr int kStatusWorking = 0x00FFFF;  // yellow

void paint(QLineEdit* box, int windowsColour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, platform::ui::fromWindowsColor(windowsColour));
    box->setPalette(p);
}

}  // namespace

TForm_IslemSayisi::TForm_IslemSayisi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_IslemSayisi"));
    setWindowTitle(QStringLiteral("İşlem Sayıları"));
    // The dialog deletes itself when it closes, so it must be made with new and its pointer must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (const CountPage& page : countPages()) {
        auto* sheet = new QWidget;
        auto* grid = new QGridLayout(sheet);
        int i = 0;
        for (const char* table : page.tables) {
            auto* box = new QLineEdit(sheet);
            box->setObjectName(QStringLiteral("Edit_") + QLatin1String(table));
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignRight);
            // Eleven tables go beneath each other, then the next pair of columns begins. Table 13,
            // counted from 0, lands in row 2 with its caption in column 2 and its box in column 3.
            const int row = i % 11;
            const int col = (i / 11) * 2;
            grid->addWidget(new QLabel(QLatin1String(table) + QStringLiteral(" :"), sheet), row, col);
            grid->addWidget(box, row, col + 1);
            m_countBoxes.emplace_back(QLatin1String(table), box);
            ++i;
        }
        // Row 11 lies below the last row used, 10, and takes the spare height, so a page with few
        // tables keeps its boxes together at the top.
        grid->setRowStretch(11, 1);
        PageControl1->addTab(sheet, page.title);
    }

    auto* indexSheet = new QWidget;
    auto* indexGrid = new QGridLayout(indexSheet);
    int row = 0;
    // Both vectors grow by one entry per group in this loop, so entry n of each belongs to group n
    // of indexGroups(). The rebuild relies on that order for its choices and for its status
    // reports.
    for (const IndexGroup& g : indexGroups()) {
        auto* check = new QCheckBox(g.caption, indexSheet);
        check->setObjectName(QLatin1String(g.checkName));
        check->setChecked(true);
        auto* status = new QLineEdit(indexSheet);
        status->setObjectName(QLatin1String(g.statusName));
        status->setReadOnly(true);
        status->setFocusPolicy(Qt::NoFocus);
        paint(status, kStatusRest);
        indexGrid->addWidget(check, row, 0);
        indexGrid->addWidget(status, row, 1);
        groupChecks.push_back(check);
        groupStatus.push_back(status);
        ++row;
    }
    Bt_Islem = new QPushButton(QStringLiteral("İşlemi Gerçekleştir"), indexSheet);
    Bt_Islem->setObjectName(QStringLiteral("Bt_Islem"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a box
    // could then start the rebuild.
    Bt_Islem->setAutoDefault(false);
    indexGrid->addWidget(Bt_Islem, row, 1);
    Bt_Toplamlar = new QPushButton(QStringLiteral("Hesap Toplamlarını Yeniden Hesapla"), indexSheet);
    Bt_Toplamlar->setObjectName(QStringLiteral("Bt_Toplamlar"));
    Bt_Toplamlar->setAutoDefault(false);
    indexGrid->addWidget(Bt_Toplamlar, row + 1, 1);
    indexGrid->setColumnStretch(1, 1);
    PageControl1->addTab(indexSheet, QStringLiteral("Indexler"));

    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    BitBtn_Cik->setObjectName(QStringLiteral("BitBtn_Cik"));
    BitBtn_Cik->setAutoDefault(false);
    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), QKeySequence(Qt::Key_Escape));
    connect(Action_Cik, &QAction::triggered, this, &QDialog::reject);
    connect(BitBtn_Cik, &QPushButton::clicked, Action_Cik, &QAction::trigger);
    connect(Bt_Islem, &QPushButton::clicked, this, [this] { rebuildIndexes(); });
    connect(Bt_Toplamlar, &QPushButton::clicked, this, [this] { recomputeTotals(); });
    // Connected only after the pages are added, because adding the first one already changes the
    // current page. The first count therefore comes from showEvent.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm_IslemSayisi::countPage);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Cik);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
}

void TForm_IslemSayisi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    countPage(PageControl1->currentIndex());
}

// The comparison ignores case, so the caller's spelling of a table name need not match the one in
// countPages().
QLineEdit* TForm_IslemSayisi::countBox(const QString& table) const
{
    for (const auto& [name, box] : m_countBoxes)
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

// The index page comes after the count pages, so its number is out of range here and nothing is
// counted; the same holds for -1, a tab widget without a current page. Each visit counts afresh.
// The try block spans the whole loop: after a database error the remaining boxes keep the text
// they had.
void TForm_IslemSayisi::countPage(int page)
{
    if (page < 0 || page >= int(countPages().size()) || !data::ZELPData)
        return;
    try {
        for (const char* table : countPages()[size_t(page)].tables) {
            // The box is used without a null test: the constructor made one for each table of this
            // same list. A table that came from anywhere else would need the test.
            countBox(QLatin1String(table))
                ->setText(QString::number(countRows(data::ZELPData->ReadTransaction(), QLatin1String(table))));
        }
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

// repaint() draws at once, whereas update() would wait for the event loop, which is not reached
// again until the rebuild returns.
void TForm_IslemSayisi::setStatus(int group, const QString& text, bool working)
{
    groupStatus[size_t(group)]->setText(text);
    paint(groupStatus[size_t(group)], working ? kStatusWorking : kStatusRest);
    // The box shows each index as it is rebuilt.
    groupStatus[size_t(group)]->repaint();
}

// False covers several endings: no data module, a cancelled password prompt, an index that failed
// and a database error. Only the last two put up a message.
bool TForm_IslemSayisi::rebuildIndexes()
{
    if (!data::ZELPData)
        return false;
    try {
        // The programs' user has data rights only: the structure is the
        // owner's, so the rebuild runs on a connection of the owner's.
        const data::TAppSettings& settings = data::ZELPData->AppSettings;
        QString password = settings.AdminPassword;
        // A stored password is used without asking. With none stored, only a database that is not
        // local brings up the prompt. Cancel ends the rebuild, while OK on an empty box goes on
        // with an empty password, which is why the given flag is tested and not the text.
        if (password.isEmpty() && !platform::db::isLocalDatabase(settings.Name)) {
            bool given = false;
            password = QInputDialog::getText(this, windowTitle(), kOwnerPasswordPrompt, QLineEdit::Password,
                                             QString(), &given);
            if (!given)
                return false;
        }
        // This is a copy, so the changed user, password and role do not reach the settings of the
        // program's own connection.
        platform::db::ConnectionParams owner = data::ZELPData->IBDatabase_ZELP.params();
        owner.user = data::kBackupUser;
        owner.password = password;
        owner.role.clear();
        platform::db::Connection ownerConnection(owner);
        // One flag per group, in page order: with three groups and the middle one unchecked it
        // holds true, false, true.
        std::vector<bool> chosen;
        for (QCheckBox* check : groupChecks)
            chosen.push_back(check->isChecked());
        // The shell:: prefix is needed, since inside the class the plain name finds the member
        // function and not the free one.
        const std::optional<IndexRebuildFailure> failure = shell::rebuildIndexes(
            ownerConnection, chosen,
            {.skipped = [this](int group) { groupStatus[size_t(group)]->clear(); },
             .rebuilding = [this](int group, const QString& index) { setStatus(group, index, true); },
             .done = [this](int group) { setStatus(group, QStringLiteral("TAMAM"), false); }});
        // An index that could not be rebuilt comes back as a value, not as a DbError, so it needs
        // this branch besides the catch below.
        if (failure) {
            platform::ui::showInfo(failure->index + QStringLiteral(" (") + failure->state
                                   + QStringLiteral(") Problem Cıktı"));
            return false;
        }
        return true;
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return false;
    }
}

// An empty list and no list mean different things: the first says that the totals were made afresh
// and none had differed, the second that the work could not be done.
std::optional<std::vector<TotalsDifference>> TForm_IslemSayisi::recomputeTotals()
{
    if (!data::ZELPData)
        return std::nullopt;
    try {
        std::vector<TotalsDifference> found = shell::recomputeTotals(data::ZELPData->IBDatabase_ZELP);
        if (found.empty())
            platform::ui::showInfo(QStringLiteral("Hesap toplamları satırlarla aynı; yeniden hesaplandı."));
        else
            platform::ui::showInfo(QString::number(found.size())
                                   + QStringLiteral(" hesap toplamı satırlardan farklıydı; toplamlar satırlardan "
                                                    "yeniden hesaplandı."));
        return found;
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
        return std::nullopt;
    }
}

}  // namespace shell
