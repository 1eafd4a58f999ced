/*
 * Takes back goods from one sub-account's open sale lines and stores the return as a slip.
 * NewReturnSlip reads the account figures into m_info and the lines into m_lines, which
 * ReturnLinesModel shows by reference instead of owning a copy. A typed quantity travels from the
 * model's setData through its edited callback to ApplyReturnLine, which changes the line, redraws
 * its row and recomputes the totals. SaveReturn hands EntryFrame the steps of the save:
 * m_slipBegun must be set, the checks read the account afresh, writeReturn stores the slip and
 * afterSave announces, prints and closes. SubAccountNo has to be set before the window is first
 * shown, because showEvent starts the reading.
 */
#include "sales/Unit_Iade.h"

#include "documents/DueDateText.h"

#include "data/Unit_ZELPData.h"
#include "documents/Inputs.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberInput.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"
#include "documents/ui/MusteriSearch.h"
#include "documents/ui/EntryFrame.h"
#include "documents/ui/IadeFisiPrinter.h"
#include "documents/ui/LineEntry.h"
#include "documents/ui/SubAccountCommands.h"
#include "documents/ui/SubAccountPanels.h"
#include "shell/Openers.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace sales {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Kept in upper case because data() compares it with an upper-cased field name; iadeColumn()
// ignores case.
const QString kIade = QStringLiteral("ADETIADE");

using data::dm;
using data::reader;
QString tl(double v) { return platform::text::Format(QStringLiteral("%0.2n TL"), {v}); }
QString gridDate(const QDate& d) { return documents::dueDateText(d, QStringLiteral("dd.MM.yy")); }

}  // namespace

// The open lines as the grid shows them, read from the window's lines;
// the "İade" cells take the typed quantity.
class ReturnLinesModel : public platform::ui::QueryModel {
public:
    // The vector is held by reference, so it must be the very one the window edits. After lines
    // are added, removed or read again, load() has to follow, or the row count no longer fits.
    ReturnLinesModel(platform::db::Connection& connection, const std::vector<ReturnLine>& lines, QObject* parent)
        : QueryModel(connection, parent), m_lines(lines)
    {
    }

    // Receives the row and the typed quantity. The model changes no line itself; without a
    // callback the typed number is dropped.
    std::function<void(int row, double quantity)> edited;

    // Gives the base class one row per line, which sets the row count. Display and edit texts are
    // still taken from the live lines in data(), so a later change of quantity needs rowChanged()
    // and not another load().
    void load()
    {
        std::vector<std::vector<QVariant>> rows;
        rows.reserve(m_lines.size());
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            std::vector<QVariant> row;
            // Values are pushed in the order of fields(), since setRows() below matches the two by
            // position.
            for (const QString& f : fields())
                row.push_back(value(m_lines[i], f));
            rows.push_back(std::move(row));
        }
        setRows(fields(), std::move(rows));
    }
    // Signals the whole row, because a new quantity also alters the refund amount and the Changed
    // flag that colours every cell of the line.
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
    // Finds the column by its field name, so moving it in the column list of buildWindow needs no
    // change here. The result is -1 when the field is absent, and then flags() and setData()
    // accept no cell.
    int iadeColumn() const
    {
        for (std::size_t c = 0; c < columns().size(); ++c)
            if (columns()[c].field.compare(kIade, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Adds the editable flag to what the base class grants, for the one column whose number
        // setData() accepts.
        Qt::ItemFlags f = QueryModel::flags(index);
        if (index.isValid() && index.column() == iadeColumn())
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the lines themselves: NewReturnSlip empties and refills them
        // before it calls load(), so the base class can briefly hold more rows than there are
        // lines. Such rows, and the other roles, are answered by the base class.
        if (index.isValid() && index.row() < int(m_lines.size()) && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            const auto& column = columns()[std::size_t(index.column())];
            const ReturnLine& l = m_lines[std::size_t(index.row())];
            // value() compares names exactly, in upper case.
            const QString field = column.field.toUpper();
            // The editor starts from the plain number, without the column's display mask.
            if (role == Qt::EditRole && field == kIade)
                return documents::floatText(l.AdetIade);
            return platform::text::formatDisplay(column.displayFormat, value(l, field));
        }
        return QueryModel::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Refuses other columns and roles, so the quantity is the one value the grid can change.
        if (!index.isValid() || role != Qt::EditRole || index.column() != iadeColumn())
            return false;
        // Whether the quantity is acceptable is decided in the window's ApplyReturnLine, which
        // also tells the user. True is returned below even for a refused number; the row is
        // redrawn from the line afterwards.
        if (edited)
            edited(index.row(), value.toDouble());   // the number its editor read
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // "NO": bold, red title.
        if (orientation == Qt::Horizontal && section >= 0 && section < int(columns().size())
            && columns()[std::size_t(section)].field == QLatin1String("SATISFISRECORDNO")) {
            if (role == Qt::ForegroundRole)
                return QColor(Qt::red);
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                return f;
            }
        }
        return QueryModel::headerData(section, orientation, role);
    }

private:
    // Names and order of the values load() hands over. A name added here also needs a branch in
    // value(), otherwise its cells stay empty.
    static const QStringList& fields()
    {
        static const QStringList f{"SATISFISRECORDNO", "ISLEMTARIHI", "VADETARIHI", "MALADI", "ADETNEW", "FIYAT",
                                   "TOPLAMNEW", "ADETIADE", "TUTARIADE", "TAHSILATTOPLAMI", "VADEFARKITOPLAMI",
                                   "RECORDNO"};
        return f;
    }
    // Maps a field name to the line's member. Dates leave here already as text, so their columns
    // carry no display format; numbers stay numbers and are formatted by the mask of their column.
    static QVariant value(const ReturnLine& l, const QString& field)
    {
        if (field == QLatin1String("SATISFISRECORDNO")) return l.SatisFisRECORDNO;
        if (field == QLatin1String("ISLEMTARIHI")) return gridDate(l.IslemTarihi);
        if (field == QLatin1String("VADETARIHI")) return gridDate(l.VadeTarihi);
        if (field == QLatin1String("MALADI")) return l.MalAdi;
        if (field == QLatin1String("ADETNEW")) return l.AdetNew;
        if (field == QLatin1String("FIYAT")) return l.Fiyat;
        if (field == QLatin1String("TOPLAMNEW")) return l.ToplamNew;
        if (field == QLatin1String("ADETIADE")) return l.AdetIade;
        if (field == QLatin1String("TUTARIADE")) return l.TutarIade;
        if (field == QLatin1String("TAHSILATTOPLAMI")) return l.TahsilatToplami;
        if (field == QLatin1String("VADEFARKITOPLAMI")) return l.VadeFarkiToplami;
        if (field == QLatin1String("RECORDNO")) return l.RECORDNO;
        return {};
    }

    const std::vector<ReturnLine>& m_lines;
};

// --- creation ------------------------------------------------------------------------

TForm_Iade::TForm_Iade(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the window, so nothing may use it after the close has been carried out.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_Iade"));
    setWindowTitle(QStringLiteral("e-vorn  İade"));
    platform::ui::setHelpContext(this, 141);
    // The order matters: buildCommands attaches its menu to a button made by buildWindow, and the
    // frame and ClearSubAccountInfo below need the finished widgets.
    buildWindow();
    buildCommands();
    m_frame = new documents::EntryFrame(this);
    m_frame->addInputs({{documents::kInputSlipDate, DBDateEdit_FisTarihi}, {documents::kInputGrid, RxDBGrid_SatisKalem}});
    m_frame->setFailureTold(documents::EntryFrame::FailureTold::FailedWithDetail);
    ClearSubAccountInfo();
    // The enabled state is more than appearance: returnDate() ignores the field while it is
    // disabled, so without this option the return is dated today.
    DBDateEdit_FisTarihi->setEnabled(dm().Options.flag(QStringLiteral("IADE_TARIH")));
    resize(900, 640);
}

TForm_Iade::~TForm_Iade() = default;

QWidget* makeIade(const QVariantList& args)
{
    // The first argument is the sub-account number; a missing one becomes 0. It is stored after
    // construction, so the constructor must not depend on it.
    auto* w = new TForm_Iade;
    w->SubAccountNo = args.value(0).toInt();
    return w;
}

void TForm_Iade::buildWindow()
{
    auto* top = documents::makeEntryLayout(this);

    auto* bar = new QHBoxLayout;
    Button_Islemler = documents::makeCommandsButton(this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Kaydet->setObjectName(QStringLiteral("BitBtn_Kaydet"));
    // Saving hangs on the mouse press caught in eventFilter, not on the button's clicked signal.
    BitBtn_Kaydet->installEventFilter(this);   // a left or right press saves
    BitBtn_Yardim = new QPushButton(QStringLiteral("Yardım"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    bar->addWidget(Button_Islemler);
    bar->addStretch();
    for (QPushButton* b : {BitBtn_Kaydet, BitBtn_Yardim, BitBtn_Cik})
        bar->addWidget(b);
    top->addLayout(bar);
    connect(BitBtn_Yardim, &QPushButton::clicked, this, [] { platform::ui::requestHelp(141); });
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);

    auto* info = new QHBoxLayout;
    Panels = new documents::SubAccountPanels(this, info);
    top->addLayout(info);

    auto* head = new QHBoxLayout;
    DBDateEdit_FisTarihi = documents::entryDateEdit(this, false);
    DBEdit_Aciklama = new QLineEdit(this);
    DBEdit_Aciklama->setMaxLength(128);
    head->addWidget(new QLabel(QStringLiteral("İade Tarihi : "), this));
    head->addWidget(DBDateEdit_FisTarihi);
    head->addWidget(new QLabel(QStringLiteral("Açıklama : "), this));
    head->addWidget(DBEdit_Aciklama, 1);
    top->addLayout(head);

    m_keys = new platform::ui::FormKeys(this);
    m_keys->setEnterOrder({DBDateEdit_FisTarihi, DBEdit_Aciklama});
    // Qt calls the filter installed last first, so installing it after setEnterOrder lets this
    // window see Enter before any filter put on the field earlier.
    DBEdit_Aciklama->installEventFilter(this);   // Enter goes to the grid

    using platform::ui::fromWindowsColor;
    const QColor green = fromWindowsColor(12639424);
    const QString money = QStringLiteral(",.## YTL");
    RxDBGrid_SatisKalem = new platform::ui::DataGrid(this);
    RxDBGrid_SatisKalem->setObjectName(QStringLiteral("RxDBGrid_SatisKalem"));
    m_model = new ReturnLinesModel(dm().IBDatabase_ZELP, m_lines, this);
    RxDBGrid_SatisKalem->setColumns({
        {.field = "SATISFISRECORDNO", .title = "NO", .width = 52, .bold = true},
        {.field = "ISLEMTARIHI", .title = "Tarih", .width = 60},
        {.field = "VADETARIHI", .title = "Vadesi", .width = 60},
        {.field = "MALADI", .title = "Mal Adı", .width = 150},
        {.field = "ADETNEW", .title = "Adet", .width = 48, .displayFormat = platform::text::kQuantityMask},
        {.field = "FIYAT", .title = "Fiyat", .width = 80, .displayFormat = money},
        {.field = "TOPLAMNEW", .title = "Tutar", .width = 80, .displayFormat = money, .color = green},
        {.field = "ADETIADE", .title = "İade", .width = 48, .displayFormat = platform::text::kQuantityMask,
         .color = fromWindowsColor(10930928)},
        {.field = "TUTARIADE", .title = "İade Tutarı", .width = 80, .displayFormat = money, .color = green},
        {.field = "TAHSILATTOPLAMI", .title = "Ödenen", .width = 80, .displayFormat = money, .color = green},
        {.field = "VADEFARKITOPLAMI", .title = "Vade Farki", .width = 80, .displayFormat = money, .color = green},
        {.field = "RECORDNO", .title = "RECORDNO", .visible = false},
    });
    // Lines with Changed set are drawn white on blue, so the user sees what the save will count as
    // returned. The row is checked because the lines may be shorter than the model's rows while
    // they are being read again.
    m_model->setRowStyle([this](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle s;
        if (row >= 0 && row < int(m_lines.size()) && m_lines[std::size_t(row)].Changed) {
            s.background = Qt::blue;
            s.text = Qt::white;
        }
        return s;
    });
    m_model->edited = [this](int row, double q) { ApplyReturnLine(row, q); };
    // Attached before the delegate is placed, since that call asks the model for the position of
    // the "İade" column.
    RxDBGrid_SatisKalem->setQueryModel(m_model);
    RxDBGrid_SatisKalem->setItemDelegateForColumn(
        m_model->iadeColumn(),
        new platform::ui::NumberDelegate({.decimals = 3, .length = platform::text::kQuantityLength}, RxDBGrid_SatisKalem));
    // Only "İade" is editable (the model says so); a typed key or a double
    // click opens its editor, Enter or leaving the cell applies it.
    RxDBGrid_SatisKalem->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    // Cells are selected instead of rows, so that eventFilter can put the cursor on the "İade"
    // cell itself.
    RxDBGrid_SatisKalem->setSelectionBehavior(QAbstractItemView::SelectItems);
    platform::ui::bindLayoutFile(RxDBGrid_SatisKalem, this, QStringLiteral("ZELP.P18"));
    top->addWidget(RxDBGrid_SatisKalem, 1);

    auto* bottom = new QHBoxLayout;
    ProgressBar_Iade = new QProgressBar(this);
    // A range of 0 to 0 would make Qt show a moving busy bar; 0 to 1 with value 0 shows an empty
    // one.
    ProgressBar_Iade->setRange(0, 1);
    ProgressBar_Iade->setValue(0);
    Label_Toplam = new QLabel(this);
    Label_OlusacakBakiye = new QLabel(this);
    bottom->addWidget(ProgressBar_Iade);
    bottom->addStretch();
    bottom->addWidget(Label_Toplam);
    bottom->addSpacing(24);
    bottom->addWidget(Label_OlusacakBakiye);
    top->addLayout(bottom);
}

void TForm_Iade::buildCommands()
{
    using platform::ui::addCommand;
    using documents::SubAccountCommand;
    // The commands ask for these values when they need them. SubAccountNo and m_info are filled
    // after construction, so plain copies taken here would be outdated.
    const documents::SubAccountSource source{
        .subAccount = [this] { return SubAccountNo; },
        .customer = [this] { return customer(); },
        .goods =
            [this] {
                // Without a current line the goods number is 0.
                const int row = RxDBGrid_SatisKalem->currentRow();
                return row >= 0 && row < int(m_lines.size()) ? m_lines[std::size_t(row)].MalRECORDNO : 0;
            },
        .caller = QStringLiteral("Iade"),
    };
    Action_Kaydet = addCommand(this, "Action_Kaydet", QStringLiteral("Kaydet"), Qt::Key_F2);
    documents::addSubAccountCommands(
        this, source,
        {{SubAccountCommand::Satis, &Action_Satis},
         {SubAccountCommand::Tahsilat, &Action_Tahsilat},
         {SubAccountCommand::YenidenDegerlendirme, &Action_YenidenDegerlendirme},
         {SubAccountCommand::MusteriDetay, &Action_MusteriDetay},
         {SubAccountCommand::EkHesapDetay, &Action_EkHesapDetay},
         {SubAccountCommand::MalDetay, &Action_MalDetay},
         {SubAccountCommand::MusteriEkHesaplari, &Action_EkHesapListesi, "Action_EkHesapListesi"},
         {SubAccountCommand::SatilanMallar, &Action_SatilanMallarListesi, "Action_SatilanMallarListesi"},
         {SubAccountCommand::TahsilatListesi, &Action_TahsilatListesi},
         {SubAccountCommand::FislerListesi, &Action_FislerListesi},
         {SubAccountCommand::Gecikenler, &Action_GecikenlerListesi, "Action_GecikenlerListesi"},
         {SubAccountCommand::VadeFarkli, &Action_VadeFarkliListe, "Action_VadeFarkliListe"},
         {SubAccountCommand::MalToplamlari, &Action_MalToplamlari},
         {SubAccountCommand::EkHesapGenel, &Action_EkHesapGenelListe, "Action_EkHesapGenelListe"},
         {SubAccountCommand::MusteriGenel, &Action_MusteriGenelListe, "Action_MusteriGenelListe"},
         {SubAccountCommand::SezonSonuIslemi, &Action_SezonSonuIslemi, nullptr, "Sezon sonu İşlemi"},
         {SubAccountCommand::SezonSonuEkHesap, &Action_SezonSonuEkHesapDokumu, "Action_SezonSonuEkHesapDokumu"}});
    Action_Cik = addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    // Shortcuts such as F2 and Escape work from any field of this window, but not while another
    // window is active.
    for (QAction* a : actions())
        a->setShortcutContext(Qt::WindowShortcut);
    Menu_Islemler = new QMenu(this);
    // The menu follows the order in which the commands were added, so moving an addCommand call
    // moves its entry.
    for (QAction* a : actions())
        Menu_Islemler->addAction(a);
    Button_Islemler->setMenu(Menu_Islemler);

    connect(Action_Kaydet, &QAction::triggered, this, &TForm_Iade::SaveReturn);
    connect(Action_Cik, &QAction::triggered, this, [this] {
        // A quantity still in the cell editor is thereby passed to ApplyReturnLine, and can mark
        // the entry as changed, before close() runs.
        BitBtn_Cik->setFocus();   // ends a pending edit
        close();
    });
}

// --- showing and the slip ---------------------------------------------------------------

void TForm_Iade::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, for instance after being minimised. Reading again then
    // would throw away the quantities typed so far.
    if (m_started)
        return;
    m_started = true;
    documents::EntryFrame::guarded([] { dm().LoadOptions(); });
    m_keys->setFocusColor(platform::ui::fromWindowsColor(dm().ProgramOptions.FOCUSEDCOLOR));
    m_slipBegun = false;
    documents::EntryFrame::guarded([this] { NewReturnSlip(); });
}

// Starts the entry from the database, on the first show and again when a save finds that a line
// changed meanwhile. Quantities typed before are lost, because m_lines is replaced.
void TForm_Iade::NewReturnSlip()
{
    ClearSubAccountInfo();
    m_info = readReturnSubAccountInfo(reader(), SubAccountNo);
    ShowSubAccountInfo();
    // Emptied first, so that an account that is not found leaves an empty grid and not the former
    // lines.
    m_lines.clear();
    if (m_info.found)
        m_lines = readReturnLines(reader(), SubAccountNo);
    // Must come before setCurrentRow, which needs the new rows in the model.
    m_model->load();
    if (!m_lines.empty())
        RxDBGrid_SatisKalem->setCurrentRow(0);
    ShowReturnTotals();
    // Set after the lines are in place, so a freshly read slip counts as unchanged.
    m_frame->setChanged(false);
    if (!m_info.found) {
        // No return may be written without the customer and sub-account.
        platform::ui::messageDlg(kIadeEkHesapYok, MsgKind::Error, unsigned(MsgButton::Ok));
        return;
    }
    // From here on the ready step in SaveReturn lets a save through.
    m_slipBegun = true;
    DBDateEdit_FisTarihi->setDate(QDate::currentDate());
    DBEdit_Aciklama->clear();
    // A disabled field cannot take the focus, so the entry then starts at the description.
    if (DBDateEdit_FisTarihi->isEnabled())
        DBDateEdit_FisTarihi->setFocus();
    else
        DBEdit_Aciklama->setFocus();
}

// Blanks the texts and sets the amounts to "0", so no figures of an earlier reading remain while
// the new ones are fetched.
void TForm_Iade::ClearSubAccountInfo()
{
    for (QLabel* l : {Panels->Label_MusteriNo, Panels->Label_MusteriKodu, Panels->Label_MusteriAdi,
                      Panels->Label_Telefon, Panels->Label_Barkodu, Panels->Label_Danisman, Panels->Label_Ortak,
                      Panels->Label_Komisyoncu, Panels->Label_Grup1, Panels->Label_Grup2})
        l->clear();
    for (QLabel* l : {Panels->Label_Satis, Panels->Label_ETahsilat, Panels->Label_KTahsilat, Panels->Label_TTahsilat,
                      Panels->Label_Bakiye, Panels->Label_Geciken, Label_Toplam, Label_OlusacakBakiye})
        l->setText(QStringLiteral("0"));
}

void TForm_Iade::ShowSubAccountInfo()
{
    const auto& o = dm().ProgramOptions;
    const ReturnSubAccountInfo& i = m_info;
    Panels->setSubAccount(SubAccountNo);
    // Without a found account the number and the name stay blank, where the plain values would
    // show a 0 and a lone space.
    Panels->Label_MusteriNo->setText(i.found ? QString::number(i.MusteriRECORDID) : QString());
    Panels->Label_MusteriKodu->setText(i.MusteriID);
    Panels->Label_MusteriAdi->setText(i.found ? i.MusteriAdi.trimmed() + u' ' + i.MusteriSoyadi.trimmed() : QString());
    Panels->Label_Telefon->setText(i.MusteriTelefon);
    Panels->Label_Barkodu->setText(i.BARKODU);
    Panels->Label_Danisman->setText(i.DANISMAN_IS_ADI);
    Panels->Label_Ortak->setText(i.EkHesapOrtak);
    Panels->Label_Komisyoncu->setText(i.KomisyoncuAdiSoyadi);
    Panels->Label_Grup1->setText(o.EKHESAPGRUP1TITLE + QStringLiteral(" : ") + i.EkHesapGrup1);
    Panels->Label_Grup2->setText(o.EKHESAPGRUP2TITLE + QStringLiteral(" : ") + i.EkHesapGrup2);
    Panels->Label_Satis->setText(QStringLiteral("Satış : ") + tl(i.TumSatislar));
    Panels->Label_ETahsilat->setText(QStringLiteral("Tahsilat (M) : ") + tl(i.MusteridenTahsilatlar));
    Panels->Label_KTahsilat->setText(QStringLiteral("Tahsilat (K) : ") + tl(i.KomisyoncudanTahsilatlar));
    Panels->Label_TTahsilat->setText(QStringLiteral("Tahsilat (T) : ") + tl(i.TumTahsilatlar));
    Panels->Label_Bakiye->setText(QStringLiteral("Bakiye : ") + tl(i.Bakiye));
    Panels->Label_Geciken->setText(QStringLiteral("Geciken : ") + tl(i.Geciken));
}

// --- lines and totals ---------------------------------------------------------------------

void TForm_Iade::ApplyReturnLine(int row, double quantity)
{
    // Stores the typed quantity in the line and lets the shared rule judge it. A row outside the
    // lines changes nothing, but the totals are still shown.
    if (row >= 0 && row < int(m_lines.size())) {
        ReturnLine& l = m_lines[std::size_t(row)];
        l.AdetIade = quantity;
        // The qualifier is needed: inside this method the plain name means the member function and
        // hides the free function of the same name.
        switch (sales::ApplyReturnLine(l)) {
        case ReturnLineStep::Accepted: break;
        case ReturnLineStep::Invalid: QApplication::beep(); break;
        case ReturnLineStep::BelowPaid:
            platform::ui::messageDlg(kOdenenAltina, MsgKind::Error, MsgButton::Ok | MsgButton::Help,
                                     kOdenenAltinaHelp);
            break;
        }
        // Redrawn after a refusal too, so that the cell shows what the line now holds and not what
        // was typed.
        refreshRow(row);
    }
    // A total above zero marks the entry as changed. A total that later falls back to zero does
    // not take the mark away.
    if (ShowReturnTotals() > 0)
        m_frame->markChanged();
}

void TForm_Iade::refreshRow(int row) { m_model->rowChanged(row); }

// Answers from the frame's mark. The save check uses returnEntered(m_lines) instead, which looks
// at the lines.
bool TForm_Iade::ReturnEntered() const { return m_frame->changed(); }

// Shows the refund total and the balance it would leave, and returns the total so that
// ApplyReturnLine need not compute it twice.
double TForm_Iade::ShowReturnTotals()
{
    const double s = returnTotal(m_lines);
    Label_Toplam->setText(QStringLiteral("Toplam : ") + tl(s));
    Label_OlusacakBakiye->setText(QStringLiteral("Oluşacak Bakiye : ") + tl(balanceAfterReturn(m_info.Bakiye, s)));
    return s;
}

// --- keys and mouse ----------------------------------------------------------------------

bool TForm_Iade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBEdit_Aciklama && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Into the grid, on the "İade" cell of the current line.
            RxDBGrid_SatisKalem->setFocus();
            // With no current line the row is -1 and becomes 0, the first line. In an empty grid 0
            // is not below the size 0, so just the focus moves.
            const int row = std::max(0, RxDBGrid_SatisKalem->currentRow());
            if (row < int(m_lines.size()) && m_model->iadeColumn() >= 0)
                RxDBGrid_SatisKalem->setCurrentIndex(m_model->index(row, m_model->iadeColumn()));
            return true;
        }
    }
    if (watched == BitBtn_Kaydet && event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        // Triggering the action gives the button and F2 the same path to SaveReturn. The press is
        // consumed for the other mouse buttons too.
        if (button == Qt::LeftButton || button == Qt::RightButton)
            Action_Kaydet->trigger();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- saving ------------------------------------------------------------------------------

QDate TForm_Iade::returnDate() const
{
    // The typed date counts when it is valid and the field is enabled; otherwise it is today. The
    // checks and the written slip both take their date from here.
    const QDate d = documents::entryDateValue(DBDateEdit_FisTarihi);
    return d.isValid() && DBDateEdit_FisTarihi->isEnabled() ? d : QDate::currentDate();
}

void TForm_Iade::SaveReturn()
{
    m_frame->save({
        .ready =
            [this] {
                BitBtn_Kaydet->setFocus();   // ends a pending edit of the grid and applies it
                // False until a slip has begun and again after a successful save, so the same
                // return cannot be written twice from this window.
                return m_slipBegun;
            },
        .checks =
            [this] {
                // The account is read again for the check, since m_info dates from the opening of
                // the slip and may be outdated by now.
                return validateReturn(readReturnSubAccountInfo(reader(), SubAccountNo), returnDate(),
                                      returnEntered(m_lines));
            },
        .write = [this] { return writeReturn(); },
        .written = [this](const data::Outcome& written) { afterSave(written.key); },
        .notWritten =
            [this](const data::Outcome& outcome) {
                // Nothing was written: the entry stays for another try, or,
                // when a line changed meanwhile, the lines are read again.
                ProgressBar_Iade->setValue(0);
                m_frame->tellNotWritten(outcome);
                // The message comes first, so the user knows the reason before the typed
                // quantities vanish. After other failures the lines are left as they are for
                // another try.
                if (outcome.status == data::Outcome::Status::Changed)
                    documents::EntryFrame::guarded([this] { NewReturnSlip(); });
            },
    });
}

data::Outcome TForm_Iade::writeReturn()
{
    // The record numbers come from m_info, as read when the slip began; the date and the
    // description are taken at the moment of saving.
    const ReturnSlip slip{m_info.MusteriRECORDNO, m_info.EkHesapRECORDNO, returnDate(), DBEdit_Aciklama->text()};
    const ReturnContext ctx{data::CurrentUser, dm().AppSettings.Sube, dm().AppSettings.DepoRECORDNO};
    int changedRows = 0;
    for (const auto& l : m_lines)
        changedRows += l.Changed ? 1 : 0;
    // One step for the slip and three for each changed line: two changed lines give a range of 0
    // to 7. The bar rests at 0 during the write, and afterSave fills it.
    ProgressBar_Iade->setRange(0, 1 + 3 * changedRows);
    ProgressBar_Iade->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const data::Outcome written = WriteReturn(dm().IBDatabase_ZELP, slip, m_lines, ctx);
    QApplication::restoreOverrideCursor();
    return written;
}

void TForm_Iade::afterSave(int slipNo)
{
    ProgressBar_Iade->setValue(ProgressBar_Iade->maximum());
    // Cleared before the message opens, so that a save triggered from then on stops at the ready
    // step.
    m_slipBegun = false;
    platform::ui::messageDlg(platform::text::Format(kYeniIade, {QString::number(slipNo)}), MsgKind::Information,
                             unsigned(MsgButton::Ok));
    // Printing is skipped when the setting is exactly "YAZMA" or no printer function has been
    // registered.
    if (dm().AppSettings.YaziciYaz != QLatin1String("YAZMA") && documents::iadeFisiPrinter())
        documents::EntryFrame::printTold([&] { documents::iadeFisiPrinter()(slipNo); });   // the return stays saved
    // Comes last because the close leads to the window's destruction. The entry is still marked as
    // changed here, hence the close that does not ask.
    m_frame->closeWithoutAsking();
}

}  // namespace sales
