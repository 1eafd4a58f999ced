/*
 * Shows the account statement of one owner in a grid, and prints, previews or exports it. The
 * factory stores the owner's number before the window is shown; showing it reads the statement,
 * and showStatement copies headings, totals and rows into the members and the in-memory model.
 * Printing works from those and from the window title without reading again, so the paper repeats
 * what the grid holds. Several windows can be open at once, with a global pointer to the newest.
 */
#include "records/Unit_MST_EKH_KMSYN.h"

#include "data/Unit_ZELPData.h"
#include "platform/report/Painter.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbErrors.h"
#include "platform/ui/FormKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/GridQueryModel.h"
#include "platform/ui/SpreadsheetExport.h"
#include "documents/ui/MusteriSearch.h"
#include "records/Unit_MST_EKH_KMSQR.h"
#include "records/engine/RecordReads.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace records {

QPointer<TForm_MST_EKH_KOM> Form_MST_EKH_KOM;

namespace {

// The order counts: showStatement pushes its values by position in this order, and the same list
// names the columns for the print, whose fields are looked up by these names.
const QStringList kFields = {QStringLiteral("FIS_NO"), QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"),
                             QStringLiteral("SATIS"), QStringLiteral("TAHSILAT"), QStringLiteral("BAKIYE")};

QString amount(double value) { return platform::text::Format(QStringLiteral("%0.2n"), {value}); }

}  // namespace

TForm_MST_EKH_KOM::TForm_MST_EKH_KOM(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    // Closing destroys the window, so a plain pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Form_MST_EKH_KOM"));

    // The model gets the connection but runs no query here; its rows come in through setRows.
    MEMDOKUM = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    RxDBGrid1 = new platform::ui::DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setQueryModel(MEMDOKUM);
    RxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    RxDBGrid1->setColumns({
        {.field = "FIS_NO", .title = "Fiş No"},
        {.field = "TARIH", .title = "Tarih", .width = 70, .displayFormat = "dd.mm.yyyy"},
        {.field = "ACIKLAMA", .title = "Açıklama", .width = 409},
        {.field = "SATIS", .title = "Satış", .width = 80, .displayFormat = kStatementAmount},
        {.field = "TAHSILAT", .title = "Tahsilat", .width = 80, .displayFormat = kStatementAmount},
        {.field = "BAKIYE", .title = "Bakiye", .width = 80, .displayFormat = kStatementAmount},
    });
    // The grid makes each column as wide as its title and its widest figure;
    // the description takes what is left.
    RxDBGrid1->horizontalHeader()->setSectionResizeMode(RxDBGrid1->columnOf(QStringLiteral("ACIKLAMA")),
                                                        QHeaderView::Stretch);
    {
        // The palette is changed in a copy and set back, since palette() gives read-only access.
        QPalette p = RxDBGrid1->palette();
        p.setColor(QPalette::Base, QColor(255, 209, 159));
        RxDBGrid1->setPalette(p);
    }
    // Rows with an odd record number (the first, the third, ...).
    MEMDOKUM->setRowStyle([](const platform::ui::QueryModel&, int row) {
        platform::ui::QueryModel::RowStyle style;
        // Row indexes start at 0, so index 0 is the first record and index 2 the third: an even
        // index means an odd record number.
        if (row % 2 == 0)
            style.background = QColor(254, 138, 10);
        return style;
    });
    // An empty table that already knows its column names, so the grid's fields resolve before the
    // first read.
    MEMDOKUM->setRows(kFields, {});

    PopupMenu1 = new QMenu(this);
    Excel1 = PopupMenu1->addAction(QStringLiteral("Excel"));
    Excel1->setObjectName(QStringLiteral("Excel1"));
    connect(Excel1, &QAction::triggered, this, &TForm_MST_EKH_KOM::Excel1Click);
    RxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position of this signal counts from the viewport, below the header, so the viewport has
    // to map it; mapping through the grid itself would shift the menu.
    connect(RxDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(RxDBGrid1->viewport()->mapToGlobal(at)); });

    Action_Cik = platform::ui::addCommand(this, "Action_Cik", QStringLiteral("Çık"), Qt::Key_Escape);
    connect(Action_Cik, &QAction::triggered, this, &TForm_MST_EKH_KOM::Action_CikExecute);
    BitBtn_Cik = documents::commandButton(this, Action_Cik, "BitBtn_Cik");
    BitBtn_Yazdir = documents::plainButton(this, QStringLiteral("Yazdır"), "BitBtn_Yazdir");
    // A button's clicked() signal comes for the left mouse button only; the filter lets the right
    // one start the preview.
    BitBtn_Yazdir->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_Cik);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Yazdir);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(RxDBGrid1, 1);
    layout->addLayout(buttons);
    // The size must be set before the move below, which takes half of it off the desktop's centre.
    resize(756, 343);
    // At the desktop's centre.
    if (QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

TForm_MST_EKH_KOM::~TForm_MST_EKH_KOM()
{
    // An older window may close while a newer one is registered; the test keeps it from clearing
    // the newer one's pointer.
    if (Form_MST_EKH_KOM == this)
        Form_MST_EKH_KOM = nullptr;
}

void TForm_MST_EKH_KOM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and do not read the statement again.
    if (!event->spontaneous())
        FormShow();
}

// The first number that is not 0 picks the title: customer, then sub-account, then agent.
// PrintHesapDokumu uses the same title as the heading of the print.
void TForm_MST_EKH_KOM::FormShow()
{
    if (MusteriRN != 0)
        setWindowTitle(QStringLiteral(" MÜŞTERİ Genel Hesap Dökümü "));
    else if (EkHesapRN != 0)
        setWindowTitle(QStringLiteral(" EK HESAP Genel Hesap Dökümü "));
    else if (KomisyoncuRN != 0)
        setWindowTitle(QStringLiteral(" KOMİSYONCU Genel Hesap Dökümü "));
    // Declared outside the try block so that the handler can still show the rows collected before
    // an error.
    AccountStatement statement;
    try {
        readAccountStatement(data::ZELPData->ReadTransaction(), {MusteriRN, EkHesapRN, KomisyoncuRN}, statement);
    } catch (const platform::db::DbError& e) {
        showStatement(statement);  // what was read before the error
        platform::ui::showDbError(e);
        return;
    }
    showStatement(statement);
    RxDBGrid1->setCurrentRow(0);
}

// Headings, totals and rows are replaced together, which keeps a later print consistent.
void TForm_MST_EKH_KOM::showStatement(const AccountStatement& statement)
{
    Baslik1 = statement.baslik1;
    Baslik2 = statement.baslik2;
    SatisToplam = statement.satisToplam;
    TahsilatToplam = statement.tahsilatToplam;
    Bakiye = statement.bakiye;
    std::vector<std::vector<QVariant>> rows;
    for (const StatementRow& r : statement.rows)
        rows.push_back({r.FIS_NO, r.TARIH, r.ACIKLAMA, r.SATIS, r.TAHSILAT, r.BAKIYE});
    MEMDOKUM->setRows(kFields, std::move(rows));
}

// The print object lives only for this call and takes copies of the window's data. A kind other
// than 1 or 2 prints nothing.
void TForm_MST_EKH_KOM::PrintHesapDokumu(int kind)
{
    TForm_MST_EKH_KMSQR qr;
    qr.QRFirma_Adi = data::ZELPData->DealerName();
    qr.QRSube = data::ZELPData->AppSettings.Sube;
    qr.QRTarih = platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy hh:nn"), QDateTime::currentDateTime());
    qr.QRBASLIK = windowTitle();
    qr.QR_BASLIK1 = Baslik1;
    qr.QR_BASLIK2 = Baslik2;
    qr.QRTOPSatis = amount(SatisToplam);
    qr.QRTOPTahsilat = amount(TahsilatToplam);
    qr.QRTOPBakiye = amount(Bakiye);
    std::vector<QVariantList> rows;
    for (const auto& row : MEMDOKUM->rows())
        rows.push_back(QVariantList(row.begin(), row.end()));
    qr.MEMDOKUM = platform::report::VectorRowSource(kFields, std::move(rows));
    RxDBGrid1->setCurrentRow(0);
    if (kind == 1) {
        platform::report::PrinterTarget printer;
        // A target set from outside wins over the system's printer; the reference avoids copying
        // either, and both outlive the Print call.
        platform::report::PrintTarget& target = m_target ? *m_target : printer;
        qr.Print(target, this);
    } else if (kind == 2) {
        if (m_previewer)
            m_previewer(qr.report());
        else
            qr.Preview(this);
    }
}

void TForm_MST_EKH_KOM::Excel1Click()
{
    platform::ui::exportGridToSpreadsheet(RxDBGrid1, data::ZELPData->DealerName());
}

void TForm_MST_EKH_KOM::Action_CikExecute() { close(); }

void TForm_MST_EKH_KOM::closeEvent(QCloseEvent* event)
{
    // The object is deleted some time after close, so the pointer is cleared here already; the
    // destructor does the same for a window destroyed without being closed.
    if (Form_MST_EKH_KOM == this)
        Form_MST_EKH_KOM = nullptr;
    event->accept();
}

bool TForm_MST_EKH_KOM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn_Yazdir && event->type() == QEvent::MouseButtonRelease) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            PrintHesapDokumu(1);
        else if (button == Qt::RightButton)
            PrintHesapDokumu(2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A position missing from args gives an invalid value, whose toInt() is 0, meaning not this kind
// of owner. The numbers must be in place before the window is shown, because showing it starts the
// read.
QWidget* makeMstEkhKom(const QVariantList& args)
{
    auto* form = new TForm_MST_EKH_KOM;
    form->MusteriRN = args.value(0).toInt();
    form->EkHesapRN = args.value(1).toInt();
    form->KomisyoncuRN = args.value(2).toInt();
    Form_MST_EKH_KOM = form;
    return form;
}

}  // namespace records
