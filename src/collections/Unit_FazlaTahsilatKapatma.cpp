/*
 * Lets the user move the money of one collection between the lines it has paid and the
 * sub-account's unsettled lines. On first show the window reads the collection and both row lists
 * into a Redistribution object, which holds the shares; double clicks and the distribute button
 * change that object only, and the grids and totals are redrawn from it after each step. Nothing
 * reaches the database until saving, which sends the header edits and the shares together. After a
 * successful save the window closes, a refusal leaves it as it was, and other failures reload it.
 */
#include "collections/Unit_FazlaTahsilatKapatma.h"

#include "collections/CollectionViews.h"
#include "collections/engine/CollectionUndo.h"

#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace collections {

namespace {

using platform::db::DbError;
using platform::ui::MsgButton;
using platform::ui::MsgKind;

using data::dm;
using data::reader;

using platform::text::money;

}  // namespace

TForm_FazlaTahsilatKapatma::TForm_FazlaTahsilatKapatma(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_FazlaTahsilatKapatma"));
    setWindowTitle(QStringLiteral("e-vorn   Fazla Tahsilat Kapatma İşlemi "));
    // close() also disposes of the window, so code that calls it must not count on the object
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* box = new QVBoxLayout(this);

    auto value = [this] { return new QLabel(this); };
    // Has to run before the rest of the constructor: m_slipInfo and the DBEdit_ boxes used below
    // belong to the CollectionHeader base.
    buildCollectionHeader(this, box,
                          {.musteriNo = QStringLiteral("Müşteri  No :"),
                           .kodu = QStringLiteral("Kodu :"),
                           .adi = QStringLiteral("Adı :"),
                           .ortak = QStringLiteral("Orağı :"),
                           .telefon = QStringLiteral("Telefonu :"),
                           .komisyoncu = QStringLiteral("Komisyoncu :")},
                          {QStringLiteral("İşlem Tarihi :"), QStringLiteral("Vade Tarihi :"),
                           QStringLiteral("Evrak No :"), QStringLiteral("Banka :"), QStringLiteral("Borçlusu :"),
                           QStringLiteral("Açıklama :")});
    auto* infoBox = new QVBoxLayout(m_slipInfo);
    infoBox->addWidget(Label_FisBilgi = value());

    m_paidModel = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    m_openModel = new platform::ui::QueryModel(dm().IBDatabase_ZELP, this);
    PageControl = new QTabWidget(this);
    Grid_Kapanmis = makePaidRowsGrid(this, "Grid_Kapanmis", m_paidModel, QStringLiteral("İşlem Tarihi"));
    Grid_Odenmemis = makePaidRowsGrid(this, "Grid_Odenmemis", m_openModel, QStringLiteral("İşlem Tarihi"));
    PageControl->addTab(Grid_Kapanmis, QStringLiteral("Kapanmış"));
    PageControl->addTab(Grid_Odenmemis, QStringLiteral("Ödenmemiş"));
    // Starts on the unsettled page. The page handler is connected further down, so it does not run
    // for this call, and the distribute button simply keeps its default enabled state, which is
    // right for page 1.
    PageControl->setCurrentIndex(1);
    box->addWidget(PageControl, 1);

    auto* bottom = new QHBoxLayout;
    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Meblag :"), Label_ToplamMeblag = value());
    totals->addRow(QStringLiteral("Tahsilat Toplamı :"), Label_TahsilatToplami = value());
    totals->addRow(QStringLiteral("Kalan :"), Label_Kalan = value());
    bottom->addLayout(totals);
    bottom->addStretch(1);
    BitBtn_OtomatikDagit = new QPushButton(QStringLiteral("Otomatik Dağıt"), this);
    BitBtn_Kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    BitBtn_Cik = new QPushButton(QStringLiteral("Çık"), this);
    for (QPushButton* b : {BitBtn_OtomatikDagit, BitBtn_Kaydet, BitBtn_Cik})
        bottom->addWidget(b);
    box->addLayout(bottom);

    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    Action_Cik->setShortcutContext(Qt::WindowShortcut);
    connect(Action_Cik, &QAction::triggered, this, &QWidget::close);
    connect(BitBtn_Cik, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn_Kaydet, &QPushButton::clicked, this, &TForm_FazlaTahsilatKapatma::SaveRedistribution);
    connect(BitBtn_OtomatikDagit, &QPushButton::clicked, this, &TForm_FazlaTahsilatKapatma::OtomatikDagitClick);
    // Automatic distribution is offered only while the unsettled page, index 1, is in front.
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int page) { BitBtn_OtomatikDagit->setEnabled(page == 1); });
    connect(Grid_Kapanmis, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { PickPaid(i.row()); });
    connect(Grid_Odenmemis, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { PickUnsettled(i.row()); });
    // textEdited fires only for typing, but dateChanged also fires when the program sets a date.
    // Loading a collection can therefore raise this flag, and fillHeader clears it as its last
    // step.
    const auto edited = [this] { m_edited = true; };
    for (QDateEdit* d : {DBEdit_FisTarihi, DBEdit_FisVadesi})
        connect(d, &QDateEdit::dateChanged, this, edited);
    for (QLineEdit* e : {DBEdit_Evrak, DBEdit_Banka, DBEdit_Borclu, DBEdit_Aciklama})
        connect(e, &QLineEdit::textEdited, this, edited);
}

QWidget* makeFazlaTahsilatKapatma(const QVariantList& args)
{
    // value(0) gives an invalid QVariant for an empty list, and toInt() makes that 0, so a missing
    // number ends here too. A missing mode becomes 0 and is treated as a collection number.
    if (args.value(0).toInt() == 0)
        return nullptr;
    auto* w = new TForm_FazlaTahsilatKapatma;
    w->TargetNo = args.value(0).toInt();
    w->OpenMode = args.value(1).toInt();
    return w;
}

void TForm_FazlaTahsilatKapatma::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once, and a second load would throw away the picks made so
    // far. Loading waits for the first show because the factory sets TargetNo and OpenMode only
    // after construction.
    if (m_started)
        return;
    m_started = true;
    try {
        dm().LoadOptions();
        load();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_FazlaTahsilatKapatma::load()
{
    // In mode 1 TargetNo is a sub-account and its first unfinished collection is looked up; in any
    // other mode it is already the collection's number.
    const int no = OpenMode == 1 ? firstUnfinishedCollection(reader(), TargetNo) : TargetNo;
    m_c = readRedistributionCollection(reader(), no);
    if (!redistributable(m_c)) {
        // Gone or closed at season end: nothing to re-distribute.
        const auto m = data::recordChangedMessage(255);
        platform::ui::messageDlg(m->text, MsgKind::Error, MsgButton::Ok | MsgButton::Help, m->helpContext);
        // Set before closing so that closeEvent does not ask about unsaved edits.
        m_done = true;
        // The close is queued for the event loop, because this code can still be inside showEvent.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // Paid lines are looked up by the collection's own record, unsettled ones by its sub-account.
    // An empty list brings only a notice, and loading goes on with the other one.
    std::vector<RedistributionRow> paid = readPaidRows(reader(), m_c.RECORD_NO);
    if (paid.empty())
        platform::ui::messageDlg(kKapanmisYok, MsgKind::Information, unsigned(MsgButton::Ok));
    std::vector<RedistributionRow> open = readUnsettledRows(reader(), m_c.EKHESAP);
    if (open.empty())
        platform::ui::messageDlg(kKapanmamisYok, MsgKind::Information, unsigned(MsgButton::Ok));
    // Replaces all shares held so far, so picks that were not saved are gone after a reload.
    m_r.setRows(m_c.MEBLAG, std::move(paid), std::move(open));
    fillHeader();
    refreshGrids();
    showTotals();
}

void TForm_FazlaTahsilatKapatma::fillHeader()
{
    showCollectionHeader(m_c);
    Label_FisBilgi->setText(m_c.SUBE + u'\n' + m_c.USERADI + u'\n' +
                            platform::text::FormatDateTime(QStringLiteral("dd-mmmm-yyyy(ddd)"), m_c.INSERTDATE));
    // Cash, cheque and note keep their paper's boxes; an agent's collection
    // keeps its date too; a card-terminal collection leaves all editable.
    const int kind = m_c.TAHSILATTURU;
    // By example: kind 2 locks the five paper boxes but leaves the slip date open, kind 4 locks
    // the date as well, and kind 5 locks nothing.
    const bool paperLocked = kind >= 1 && kind <= 4;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit_FisVadesi, DBEdit_Evrak, DBEdit_Banka, DBEdit_Borclu,
                                                      DBEdit_Aciklama})
        w->setEnabled(!paperLocked);
    DBEdit_FisTarihi->setEnabled(kind != 4);
    m_edited = false;
}

void TForm_FazlaTahsilatKapatma::refreshGrids()
{
    // The current rows are noted before the models are refilled and set again afterwards. It is
    // the position that is restored, not the record, and only if it still exists: with three rows
    // left, index 2 is kept and index 3 is dropped.
    const int paidRow = Grid_Kapanmis->currentRow();
    const int openRow = Grid_Odenmemis->currentRow();
    fillPaidRows(m_paidModel, m_r.paid());
    fillPaidRows(m_openModel, m_r.unsettled());
    if (paidRow >= 0 && paidRow < int(m_r.paid().size()))
        Grid_Kapanmis->setCurrentRow(paidRow);
    if (openRow >= 0 && openRow < int(m_r.unsettled().size()))
        Grid_Odenmemis->setCurrentRow(openRow);
}

void TForm_FazlaTahsilatKapatma::showTotals()
{
    Label_ToplamMeblag->setText(money(m_r.M()));
    Label_TahsilatToplami->setText(money(m_r.S1() + m_r.S2()));
    Label_Kalan->setText(money(m_r.Free()));
}

void TForm_FazlaTahsilatKapatma::PickPaid(int row)
{
    // The bounds check also catches the -1 that an invalid model index reports as its row.
    if (row < 0 || row >= int(m_r.paid().size()))
        return;
    // A pick that Redistribution turns down only beeps; the redraw below runs in both cases.
    if (!m_r.pickPaid(row))
        QApplication::beep();
    refreshGrids();
    showTotals();
}

void TForm_FazlaTahsilatKapatma::PickUnsettled(int row)
{
    if (row < 0 || row >= int(m_r.unsettled().size()))
        return;
    if (!m_r.pickUnsettled(row))
        QApplication::beep();
    refreshGrids();
    showTotals();
}

void TForm_FazlaTahsilatKapatma::OtomatikDagitClick()
{
    m_r.distribute();
    refreshGrids();
    showTotals();
}

// Copies the boxes into m_c just before the save. Until then the edits exist only in the widgets.
void TForm_FazlaTahsilatKapatma::readEdits()
{
    m_c.FISTARIHI = DBEdit_FisTarihi->date();
    const QDate vade = DBEdit_FisVadesi->date();
    // 30 December 1899 and anything earlier count as no due date and become a null QDate; 31
    // December 1899 is the first date that is kept.
    m_c.FISVADESI = vade > QDate(1899, 12, 30) ? vade : QDate();
    m_c.EVRAK = DBEdit_Evrak->text();
    m_c.BANKA = DBEdit_Banka->text();
    m_c.BORCLU = DBEdit_Borclu->text();
    m_c.ACIKLAMA = DBEdit_Aciklama->text();
}

void TForm_FazlaTahsilatKapatma::SaveRedistribution()
{
    // Without a collection that was found there is nothing to write, for example when the first
    // load failed.
    if (!m_c.found)
        return;
    readEdits();
    const data::Outcome r = saveRedistribution(dm().IBDatabase_ZELP, m_c, m_r);
    // A refusal leaves the window, the edits and the shares untouched, so the user can go on and
    // try again.
    if (r.status == data::Outcome::Status::Refused) {
        QApplication::beep();
        return;
    }
    if (r.written()) {
        m_done = true;
        close();
        return;
    }
    // A failed check and a database error are told in different ways; if both are present, only
    // the check is shown.
    if (r.check)
        platform::ui::showMessage(data::messageOf(*r.check), this);
    else if (r.error)
        platform::ui::showDbError(*r.error);
    // Nothing stays: both lists as the database has them now.
    try {
        // This also drops the header edits, and it can end in closing the window if the collection
        // is no longer open to re-distribution.
        load();
    } catch (const DbError& e) {
        platform::ui::showDbError(e);
    }
}

void TForm_FazlaTahsilatKapatma::closeEvent(QCloseEvent* event)
{
    // The Escape action, the exit button and the title bar all end up here. The question appears
    // only for header edits that were not saved; declining it ignores the event and keeps the
    // window open.
    if (!m_done && m_edited &&
        !platform::ui::confirmDiscard(kCikisSorusu)) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace collections
