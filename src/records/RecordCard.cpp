#include "records/RecordCard.h"


#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "platform/text/Format.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/Messages.h"
#include "shell/Openers.h"
#include "records/EditorMessages.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace records {

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    return static_cast<QLineEdit*>(platform::ui::makeInput(parent, name, platform::ui::InputKind::Line, maxLength));
}

QComboBox* lookupEdit(QWidget* parent, const char* name, int maxLength)
{
    return static_cast<QComboBox*>(platform::ui::makeInput(parent, name, platform::ui::InputKind::Lookup, maxLength));
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

platform::ui::FormRow taxRow()
{
    return {{.caption = QStringLiteral("Vergi Dairesi : "), .name = "DBEdit_VergiDairesi", .width = 16},
            {.caption = QStringLiteral("Vergi No : "), .name = "DBEdit_VergiNo", .width = 16}};
}

std::vector<platform::ui::FormRow> addressRows()
{
    using platform::ui::InputKind;
    return {
        {{.caption = QStringLiteral("Adres : "), .name = "DBEdit_Adres", .width = 128, .span = 3}},
        {{.caption = QStringLiteral("İlçe : "), .name = "RxLookupEdit_Ilce", .kind = InputKind::Lookup, .width = 16},
         {.caption = QStringLiteral("Şehir : "), .name = "RxLookupEdit_Sehir", .kind = InputKind::Lookup, .width = 16}},
        {{.caption = QStringLiteral("Telefon : "), .name = "DBEdit_Telefon", .width = 16},
         {.caption = QStringLiteral("Fax : "), .name = "DBEdit_Fax", .width = 16}},
    };
}

data::TProgramOptions& options()
{
    return data::ZELPData->ProgramOptions;
}

LookupInput groupLookup(QComboBox* input, QLabel* label, int level, data::LookupTable& table,
                        std::function<QString()> title, bool switchable)
{
    LookupInput g = nameLookup(QStringLiteral("GRUP%1").arg(level), input, table);
    g.label = label;
    g.liveNamesOnly = true;
    g.askBeforeAdding = true;
    g.title = std::move(title);
    g.switchable = switchable;
    g.gridField = QStringLiteral("Grup%1").arg(level);
    return g;
}

LookupInput nameLookup(const QString& column, QComboBox* input, data::LookupTable& table)
{
    LookupInput l;
    l.column = column;
    l.input = input;
    l.namesTable = table.tableName();
    const QString name = table.tableName();
    l.exists = [name](const QString& s) { return data::ZELPData->AdiExists(name, s); };
    data::LookupTable* t = &table;
    l.add = [t](const QString& s) { return data::ZELPData->AddTo(*t, s); };
    l.table = &table;
    return l;
}

using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::text::Format;
using platform::ui::messageDlg;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

namespace {

const QString kCloseUnsaved = QStringLiteral("Kayıt yapmadınız! Çıkmak istediğinizden emin misiniz?");
const QString kCreateGroup = QStringLiteral(" grubunu oluşturmak istediğinizden emin misiniz?");
const QString kRowGone = QStringLiteral("İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!");
constexpr int kHelpRequired = 1101;
constexpr int kHelpCreateGroup = 1102;
constexpr int kHelpRowGone = 1005;

bool yes(const QString& text, MsgKind kind = MsgKind::Confirmation)
{
    return messageDlg(text, kind, MsgButton::Yes | MsgButton::No) == MsgButton::Yes;
}

// A text as a column value: empty is NULL.
QVariant textValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant inputValue(const QWidget* w)
{
    if (auto* e = qobject_cast<const CurrencyEdit*>(w))
        return e->value();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return textValue(e->text());
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return textValue(e->toPlainText());
    if (auto* e = qobject_cast<const QComboBox*>(w))
        return textValue(e->currentText());
    if (auto* e = qobject_cast<const QDoubleSpinBox*>(w))
        return e->value();
    if (auto* e = qobject_cast<const QSpinBox*>(w))
        return e->value();
    if (auto* e = qobject_cast<const QCheckBox*>(w))
        return e->isChecked() ? 1 : 0;
    return {};
}

bool isEnterKey(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
           && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// --- the card ----------------------------------------------------------------

RecordCard::RecordCard(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_keys = new platform::ui::FormKeys(this);
    m_keys->setFocusColor(platform::ui::fromWindowsColor(data::TProgramOptions{}.FOCUSEDCOLOR));
    // Entering a lookup input reads its names; leaving it adds a new name,
    // whatever moved the focus (a question box giving it back too).
    connect(m_keys, &platform::ui::FormKeys::inputEntered, this, &RecordCard::enterInput);
    connect(m_keys, &platform::ui::FormKeys::inputLeft, this, [this](QWidget* input) {
        if (input == m_lookupIn)
            leaveLookup();
    });

    auto action = [this](const char* name, const QString& text, const QKeySequence& key) {
        return platform::ui::addCommand(this, name, text, key);
    };
    Action_Kaydet = action("Action_Kaydet", QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    Action_Sil = action("Action_Sil", QStringLiteral("Sil"), QKeySequence(Qt::CTRL | Qt::Key_T));
    Action_Detay = action("Action_Detay", QStringLiteral("Detay"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    Action_Vazgec = action("Action_Vazgec", QStringLiteral("Vazgeç"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Action_Cik = action("Action_Cik", QStringLiteral("Çık"), QKeySequence(Qt::Key_Escape));
    connect(Action_Kaydet, &QAction::triggered, this, &RecordCard::Action_KaydetExecute);
    connect(Action_Sil, &QAction::triggered, this, &RecordCard::Action_SilExecute);
    connect(Action_Detay, &QAction::triggered, this, [this] { Action_DetayExecute(); });
    connect(Action_Vazgec, &QAction::triggered, this, &RecordCard::Action_VazgecExecute);
    connect(Action_Cik, &QAction::triggered, this, &RecordCard::Action_CikExecute);

    auto button = [this](const char* name, const QString& text, QAction* a) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (a) {
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
            connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        }
        return b;
    };
    BitBtn_Kaydet = button("BitBtn_Kaydet", QStringLiteral("Kaydet"), Action_Kaydet);
    BitBtn_Sil = button("BitBtn_Sil", QStringLiteral("Sil"), Action_Sil);
    BitBtn_Islemler = button("BitBtn_Islemler", QStringLiteral("İşlemler"), nullptr);
    BitBtn_Yardim = button("BitBtn_Yardim", QStringLiteral("Yardım"), nullptr);
    BitBtn_Vazgec = button("BitBtn_Vazgec", QStringLiteral("Vazgeç"), Action_Vazgec);
    BitBtn_Cik = button("BitBtn_Cik", QStringLiteral("Çık"), Action_Cik);
    PopupMenu_Islemler = new QMenu(this);
    PopupMenu_Islemler->setObjectName(QStringLiteral("PopupMenu_Islemler"));
    BitBtn_Islemler->setMenu(PopupMenu_Islemler);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, &RecordCard::BitBtn_YardimClick);

    auto panel = [this](const char* name, int width) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setFixedWidth(width);
        return l;
    };
    StatusBar_Panel1 = panel("StatusBar_Panel1", 382);
    StatusBar_Panel2 = panel("StatusBar_Panel2", 120);
    StatusBar_Panel3 = panel("StatusBar_Panel3", 120);

    m_grid = new platform::ui::DataGrid(this);
    m_grid->installEventFilter(this);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { PickRecord(); });
    connect(m_grid, &platform::ui::DataGrid::currentRowChanged, this, [this] { updateStatus(); });
}

RecordCard::~RecordCard() = default;

void RecordCard::setUp(CardDescription description, QWidget* inputPanel)
{
    m_d = std::move(description);
    platform::ui::setHelpContext(this, m_d.helpContext);
    if (!m_d.helpFile.isEmpty())
        setProperty("helpFile", m_d.helpFile);  // as the program names ZELP.HLP

    m_search = new SearchList(data::ZELPData->IBDatabase_ZELP, this);
    m_search->describe(m_d.table, m_d.listColumns, m_d.listCondition, m_d.searches);
    m_list = m_search->model();
    m_grid->setColumns(m_d.gridColumns);
    m_grid->setQueryModel(m_list);
    // The list reads a page at a time as it scrolls: the count grows with it.
    connect(m_list, &QAbstractItemModel::rowsInserted, this, [this] { updateStatus(); });
    if (!m_d.layoutFile.isEmpty())
        platform::ui::bindLayoutFile(m_grid, this, m_d.layoutFile);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_Kaydet);
    buttons->addWidget(BitBtn_Sil);
    buttons->addWidget(BitBtn_Islemler);
    buttons->addWidget(BitBtn_Yardim);
    buttons->addStretch();
    buttons->addWidget(BitBtn_Vazgec);
    buttons->addWidget(BitBtn_Cik);
    auto* status = new QHBoxLayout;
    status->setSpacing(2);
    status->addWidget(StatusBar_Panel1);
    status->addWidget(StatusBar_Panel2);
    status->addWidget(StatusBar_Panel3);
    status->addStretch();
    auto* layout = new QVBoxLayout(this);
    if (inputPanel)
        layout->addWidget(inputPanel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addLayout(status);

    // Inputs: Enter, focus colour, the group and city steps.  The number
    // and code search first: Enter goes to the list when it has rows.
    for (QLineEdit* e : {m_d.numberInput, m_d.codeInput}) {
        if (!e)
            continue;
        e->setMaxLength(8);
        e->setFocusPolicy(Qt::ClickFocus);  // not reached by Tab
        m_keys->watch(e, false);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { focusNext(e); });
    }
    if (m_d.numberInput)
        m_keys->setDigitsOnly(m_d.numberInput);
    for (const LookupInput& l : m_d.lookups) {
        l.input->setEditable(true);
        l.input->setInsertPolicy(QComboBox::NoInsert);
        l.input->setCompleter(nullptr);  // a typed name stays as typed
    }
    for (const BoundInput& b : m_d.inputs)
        m_keys->watch(b.input);
    for (const LookupInput& l : m_d.lookups)
        m_keys->watch(l.input);
    if (m_d.reminderBox)
        m_keys->watch(m_d.reminderBox);
    m_keys->setEnterOrder(m_d.enterOrder);
    bindInputs();
    for (size_t i = 1; i < m_d.enterOrder.size(); ++i)
        setTabOrder(m_d.enterOrder[i - 1], m_d.enterOrder[i]);
    for (const SearchGroup& g : m_d.searches)
        for (const SearchTerm& t : g.terms) {
            QLineEdit* input = t.input;
            connect(input, &QLineEdit::textEdited, this, [this, input] { onSearchEdited(input); });
        }

    Action_Sil->setEnabled(false);
    Action_Detay->setEnabled(false);
    BitBtn_Islemler->setEnabled(false);

    if (!granted(m_d.openRight)) {
        shell::announceRefusal(m_d.openRefusal);
        m_createdOk = false;
        m_grid->setLayoutSaveFile(QString());  // a refused card leaves the user's layout alone
    }
}

bool RecordCard::guarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const data::NumberingExhausted&) {
        messageDlg(data::kKayitHatasiMesaji, MsgKind::Error, MsgButton::Ok | MsgButton::Help, data::kKayitHatasiHelp);
    }
    return false;
}

bool RecordCard::granted(const QString& right)
{
    return right.isEmpty() || (data::ZELPData && data::ZELPData->Options.flag(right));
}

void RecordCard::showDbError(const DbError& error)
{
    platform::ui::showDbError(error);
}

QWidget* RecordCard::firstInput() const
{
    return m_d.enterOrder.empty() ? nullptr : m_d.enterOrder.front();
}

// --- the row ---------------------------------------------------------------

RecordValues RecordCard::currentValues() const
{
    return m_binder.collect();
}

bool RecordCard::hasUnsavedChanges() const
{
    return m_mode != CardMode::Browse && currentValues() != m_snapshot;
}

void RecordCard::takeSnapshot()
{
    m_snapshot = currentValues();
}

void RecordCard::bindInputs()
{
    if (m_d.numberInput) {
        QLineEdit* e = m_d.numberInput;
        m_binder.bindCustom(
            QStringLiteral("RECORD_ID"),
            [e]() -> QVariant {
                bool ok = false;
                const qlonglong n = e->text().toLongLong(&ok);
                return ok ? QVariant(n) : QVariant();
            },
            [e](const QVariant& v) { e->setText(v.isNull() ? QString() : v.toString()); });
    }
    if (m_d.codeInput)
        m_binder.bind(QStringLiteral("ID"), m_d.codeInput);
    for (const BoundInput& b : m_d.inputs)
        m_binder.bind(b.column, b.input, b.clearOnNew);
    for (const LookupInput& l : m_d.lookups)
        m_binder.bind(l.column, l.input);
    // The row's code: a new row's is the card's; the reminder box sets its
    // bit value 2.
    QCheckBox* box = m_d.reminderBox;
    m_binder.bindCustom(
        QStringLiteral("RECORD_CODE"),
        [this, box]() -> QVariant {
            const QVariant stored = m_row.value(QStringLiteral("RECORD_CODE"));
            const int base = m_mode == CardMode::Edit ? stored.toInt() : m_d.newRecordCode;
            if (box)
                return data::withReminder(base, box->isChecked());
            return m_mode == CardMode::Edit ? stored : QVariant(base);
        },
        [box](const QVariant& v) {
            if (box)
                box->setChecked(data::hasReminder(v.toInt()));
        },
        [box] {
            if (box)
                box->setChecked(false);
        });
}

void RecordCard::PrepareNewRecord()
{
    if (m_mode != CardMode::Browse)
        return;
    m_binder.clear();
    m_row.clear();
    m_recordNo = 0;
    m_mode = CardMode::Insert;
    // Whoever may add rows may save a new one, also after a pick that
    // refused the change.
    Action_Kaydet->setEnabled(granted(m_d.openRight));
    preparedNewRecord();
    if (QWidget* first = firstInput())
        first->setFocus();
    takeSnapshot();
}

void RecordCard::preparedNewRecord()
{
    Action_Sil->setEnabled(false);
    Action_Detay->setEnabled(false);
    BitBtn_Islemler->setEnabled(false);
    for (QAction* a : m_rowCommands)
        a->setEnabled(false);
}

bool RecordCard::deleteAllowed(int recordNo)
{
    return granted(m_d.deleteRight) && engine().deletable(recordNo);
}

void RecordCard::pickedRecord(const RecordValues&)
{
    Action_Detay->setEnabled(granted(m_d.detailRight));
    BitBtn_Islemler->setEnabled(true);
    for (QAction* a : m_rowCommands)
        a->setEnabled(true);
}

void RecordCard::PickRecord()
{
    const int row = m_grid->currentRow();
    if (!m_list->isOpen() || m_list->rowCount() == 0 || row < 0)
        return;
    if (hasUnsavedChanges() && !yes(kLoseChanges))
        return;
    const int rec = m_list->value(row, QStringLiteral("RECORD_NO")).toInt();
    m_mode = CardMode::Browse;
    RecordValues stored;
    bool mayDelete = false;
    if (!guarded([&] {
            refreshLookupTables();
            mayDelete = deleteAllowed(rec);
            stored = engine().read(rec);
        })) {
        PrepareNewRecord();
        return;
    }
    if (stored.isEmpty()) {
        // Deleted by another user since the list was read.
        messageDlg(kRowGone, MsgKind::Error, MsgButton::Ok | MsgButton::Help, kHelpRowGone);
        PrepareNewRecord();
        return;
    }
    Action_Sil->setEnabled(mayDelete);
    Action_Kaydet->setEnabled(granted(m_d.changeRight));
    m_row = stored;
    m_recordNo = rec;
    m_mode = CardMode::Edit;
    m_binder.fill(m_row);
    pickedRecord(m_row);
    if (QWidget* first = firstInput())
        first->setFocus();
    takeSnapshot();
}

// --- save ------------------------------------------------------------------

bool RecordCard::CheckRequired()
{
    for (QWidget* w : m_d.requiredInputs) {
        if (!inputValue(w).isNull())
            continue;
        w->setFocus();
        messageDlg(m_d.requiredText ? m_d.requiredText() : QString(), MsgKind::Error,
                   MsgButton::Ok | MsgButton::Help, m_d.requiredHelp ? m_d.requiredHelp : kHelpRequired);
        return false;
    }
    return true;
}

QString RecordCard::deleteQuestion() const
{
    QVariantList values;
    for (const QString& column : m_d.deleteQuestionColumns)
        values << m_row.value(column).toString();
    return Format(m_d.deleteQuestionText, values);
}

void RecordCard::Action_KaydetExecute()
{
    if (!Action_Kaydet->isEnabled())
        return;
    BitBtn_Kaydet->setFocus();
    leaveLookup();  // the input being left takes its step, focus events or not
    if (!CheckRequired())
        return;
    if (m_mode == CardMode::Browse)
        return;
    const bool inserting = m_mode == CardMode::Insert;
    data::Outcome outcome;
    RecordValues values;  // the row as written
    try {
        outcome = inserting ? engine().insert(currentValues(), &values)
                            : engine().update(m_row, currentValues(), m_snapshot, &values);
    } catch (const DbError& e) {
        // Nothing was written (the row and the rows saved with it went
        // back together); the inputs keep what was typed.
        showDbError(e);
        if (!platform::ui::hasOwnMessage(e))
            messageDlg(data::kKayitHatasiMesaji, MsgKind::Error, MsgButton::Ok | MsgButton::Help,
                       data::kKayitHatasiHelp);
        return;
    } catch (const data::NumberingExhausted&) {
        messageDlg(data::kKayitHatasiMesaji, MsgKind::Error, MsgButton::Ok | MsgButton::Help, data::kKayitHatasiHelp);
        return;
    }
    if (!accepted(outcome)) {
        if (outcome.status == data::Outcome::Status::Refused)  // the check's own message, then the save's
            messageDlg(data::kKayitHatasiMesaji, MsgKind::Error, MsgButton::Ok | MsgButton::Help,
                       data::kKayitHatasiHelp);
        if (outcome.status == data::Outcome::Status::Failed && !inserting && m_d.browseAfterFailedChange) {
            m_binder.fill(m_row);
            takeSnapshot();
            m_mode = CardMode::Browse;
        }
        return;
    }
    guarded([this] { refreshLookupTables(); });
    m_mode = CardMode::Browse;
    const QVariantList args{values.value(QStringLiteral("RECORD_ID")).toString(),
                            values.value(QStringLiteral("ID")).toString()};
    platform::ui::showInfo(Format(inserting ? m_d.newSavedText : m_d.savedText, args));
    if (inserting)
        newRecordSaved(outcome.key, values);
    PrepareNewRecord();
}

bool RecordCard::accepted(const data::Outcome& outcome)
{
    if (outcome.written())
        return true;
    const data::Check check = outcome.check.value_or(data::Check::error(data::kKayitHatasiMesaji, {},
                                                                                   data::kKayitHatasiHelp));
    QWidget* input = m_d.numberInput && check.input == QLatin1String("RECORD_ID") ? m_d.numberInput
                                                                                 : m_binder.inputOf(check.input);
    if (input) {
        // The input the check is about, with the rows that hold its value.
        input->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            rebuildSearchList(edit);
    }
    platform::ui::showMessage(data::messageOf(check));
    return false;
}

// --- delete, drop, close -----------------------------------------------------

void RecordCard::Action_SilExecute()
{
    if (!granted(m_d.deleteRight)) {
        shell::announceRefusal(m_d.deleteRefusal);
        return;
    }
    BitBtn_Sil->setFocus();
    leaveLookup();
    if (m_mode == CardMode::Insert || m_recordNo <= 0)
        return;
    std::optional<data::Check> refusal;
    if (!guarded([&] { refusal = engine().deleteRefusal(data::ZELPData->ReadTransaction(), m_recordNo); }))
        return;
    if (refusal) {
        platform::ui::showMessage(data::messageOf(*refusal));
        return;
    }
    const bool confirmed = yes(deleteQuestion());
    if (m_d.closeListAfterDeleteQuestion)
        closeSearchList();
    if (confirmed)
        DeleteRecord();
}

void RecordCard::DeleteRecord()
{
    // The row's pending changes go first.
    m_binder.fill(m_row);
    takeSnapshot();
    data::Outcome outcome;
    if (!guarded([&] { outcome = engine().remove(m_row); }))
        return;
    guarded([this] { refreshLookupTables(); });
    if (!accepted(outcome)) {
        m_mode = CardMode::Browse;
        return;
    }
    QApplication::beep();
    m_mode = CardMode::Browse;
    PrepareNewRecord();
}

void RecordCard::Action_VazgecExecute()
{
    BitBtn_Vazgec->setFocus();
    leaveLookup();
    if (hasUnsavedChanges() && !yes(kLoseChanges))
        return;
    m_mode = CardMode::Browse;
    guarded([this] { refreshLookupTables(); });
    PrepareNewRecord();
    if (m_d.closeListAfterDrop)
        closeSearchList();
}

void RecordCard::Action_CikExecute()
{
    close();
}

void RecordCard::BitBtn_YardimClick()
{
    platform::ui::requestHelp(m_d.helpContext);
}

void RecordCard::closeEvent(QCloseEvent* event)
{
    if (hasUnsavedChanges()
        && !platform::ui::confirmDiscard(kCloseUnsaved)) {
        event->ignore();
        return;
    }
    m_mode = CardMode::Browse;
    m_row.clear();
    closeSearchList();
    event->accept();
}

// --- show, titles, lookups -----------------------------------------------------

void RecordCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (QWidget* first = firstInput())
        first->setFocus();
    data::TZELPData& dm = *data::ZELPData;
    try {
        dm.RefreshTables({&dm.IBTable_ZELPUserRights});
        dm.LoadOptions();  // reads the settings row again
    } catch (const DbError& e) {
        showDbError(e);
    }
    applyTitles();
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm.ProgramOptions.FOCUSEDCOLOR));
    closeSearchList();
    if (m_mode == CardMode::Browse) {
        PrepareNewRecord();
        for (const LookupInput& l : m_d.lookups)
            if (l.table && l.table->controlsDisabled())
                l.table->enableControls();
    }
    reloadLookupLists();
}

void RecordCard::applyTitles()
{
    for (const LookupInput& l : m_d.lookups) {
        if (!l.title)
            continue;
        const QString title = l.title();
        if (l.label)
            l.label->setText(title + QStringLiteral(" : "));
        if (!l.gridField.isEmpty())
            m_grid->setColumnTitle(l.gridField, title);
        if (!l.switchable)
            continue;
        // A level without a title is switched off: disabled, read-only,
        // skipped by Tab and grey.
        const bool on = !title.isEmpty();
        if (l.label)
            l.label->setEnabled(on);
        l.input->setEnabled(on);
        if (l.input->lineEdit())
            l.input->lineEdit()->setReadOnly(!on);
        l.input->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = l.input->palette();
        p.setColor(QPalette::Base, on ? QApplication::palette(l.input).color(QPalette::Base)
                                      : QApplication::palette(l.input).color(QPalette::Button));
        l.input->setPalette(p);
    }
}

void RecordCard::refreshLookupTables()
{
    std::vector<data::LookupTable*> tables;
    for (const LookupInput& l : m_d.lookups)
        if (l.table)
            tables.push_back(l.table);
    data::ZELPData->RefreshTables(tables);
}

void RecordCard::reloadLookupLists()
{
    for (const LookupInput& l : m_d.lookups)
        loadLookupList(l);
}

void RecordCard::loadLookupList(const LookupInput& lookup)
{
    if (lookup.namesTable.isEmpty())
        return;
    QStringList names;
    try {
        names = readNames(data::ZELPData->ReadTransaction(), lookup.namesTable, lookup.liveNamesOnly);
    } catch (const DbError& e) {
        showDbError(e);
        return;
    }
    QComboBox* combo = lookup.input;
    const QString text = combo->currentText();
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void RecordCard::leaveLookup()
{
    QComboBox* combo = m_lookupIn;
    m_lookupIn = nullptr;
    if (!combo || m_leaving || m_mode == CardMode::Browse)
        return;
    const auto it = std::find_if(m_d.lookups.begin(), m_d.lookups.end(),
                                 [combo](const LookupInput& l) { return l.input == combo; });
    if (it == m_d.lookups.end())
        return;
    const QString text = combo->currentText();
    if (text == m_lookupEntryText || text.trimmed().isEmpty() || !it->exists || !it->add)
        return;
    m_leaving = true;
    try {
        if (it->exists(text) == 0) {
            if (!it->askBeforeAdding) {
                it->add(text);
            } else if (messageDlg(text + kCreateGroup, MsgKind::Confirmation,
                                  MsgButton::Yes | MsgButton::No | MsgButton::Help, kHelpCreateGroup)
                       == MsgButton::Yes) {
                it->add(text);
            } else {
                combo->setEditText(QString());
            }
            loadLookupList(*it);
        }
    } catch (const DbError& e) {
        showDbError(e);
    } catch (const data::NumberingExhausted&) {
        messageDlg(data::kKayitHatasiMesaji, MsgKind::Error, MsgButton::Ok | MsgButton::Help, data::kKayitHatasiHelp);
    }
    m_leaving = false;
}

// --- search while typing -------------------------------------------------------

void RecordCard::onSearchEdited(QLineEdit* input)
{
    // Typing, not loading a row: only the input in focus of the active card.
    if (!isVisible() || !isActiveWindow() || !input->hasFocus())
        return;
    rebuildSearchList(input);
}

void RecordCard::rebuildSearchList(QLineEdit* input)
{
    bool searched = false;
    guarded([&] { searched = m_search->search(input); });
    if (!searched)
        return;
    m_grid->setCurrentRow(0);
    updateStatus();
}

void RecordCard::closeSearchList()
{
    m_list->close();
    updateStatus();
}

void RecordCard::updateStatus()
{
    if (!m_list || !m_list->isOpen()) {
        StatusBar_Panel2->clear();
        return;
    }
    StatusBar_Panel2->setText(Format(QStringLiteral("%d : %d"), {m_grid->currentRow() + 1, m_list->rowCount()}));
}

// --- keys and focus ------------------------------------------------------------

void RecordCard::focusNext(QWidget* from)
{
    const bool listHasRows = m_list->isOpen() && m_list->rowCount() > 0;
    if (from && from == m_d.numberInput) {
        if (listHasRows)
            m_grid->setFocus();
        else if (m_d.codeInput)
            m_d.codeInput->setFocus();
        return;
    }
    if (from && from == m_d.codeInput) {
        if (listHasRows)
            m_grid->setFocus();
        else if (QWidget* first = firstInput())
            first->setFocus();
        return;
    }
    m_keys->focusNext(from);
}

bool RecordCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (isEnterKey(k) || (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier)) {
                PickRecord();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}

void RecordCard::enterInput(QWidget* input)
{
    auto* combo = qobject_cast<QComboBox*>(input);
    if (!combo || combo == m_lookupIn)
        return;
    const auto it = std::find_if(m_d.lookups.begin(), m_d.lookups.end(),
                                 [combo](const LookupInput& l) { return l.input == combo; });
    if (it == m_d.lookups.end())
        return;
    loadLookupList(*it);
    m_lookupIn = combo;
    m_lookupEntryText = combo->currentText();
}

int RecordCard::listedRecordNo() const
{
    return m_grid->currentValue(QStringLiteral("RECORD_NO")).toInt();
}

void RecordCard::openListed(shell::OpenerId opener)
{
    const int rec = listedRecordNo();
    if (rec > 0)
        shell::open(opener, {rec});
}

void RecordCard::openPicked(shell::OpenerId opener)
{
    if (recordNo() > 0)
        shell::open(opener, {recordNo()});
}

}  // namespace records
