/*
 * Shows the sale slips that match a date range and filters in one grid and the lines of the
 * highlighted slip in a second, and prints both as fixed-width text. Choosing a range only sets
 * dates; Listele then loads through FormShow, with buildStatements supplying the query and
 * afterOpen filling the lower grid through showLines. The filter of the last listing stays in
 * m_filter, and printRows reads the slips' lines with it, so later changes in the combo boxes do
 * not affect the print. The printed page is one text column, so the column tables, textLine and
 * captions have to agree on widths.
 */
#include "lists/Unit_Recete_liste.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/DateEdit.h"
#include "lists/engine/SaleSlipListReads.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <map>

namespace lists {

using platform::report::ListReport;

QPointer<TForm_Recete_liste> Form_Recete_liste;

namespace {

// The first entry of each lookup, standing for no filter. buildStatements compares against this
// text as well, so a data entry spelled the same also counts as no filter.
const QString kTumu = QStringLiteral("Tümü");

// The printed text columns: caption and width in characters; the caption
// leads the column.  Slip rows, then the rows of their lines.
struct TextColumn {
    // Has to fit within width: captions() pads a shorter caption but does not cut a longer one,
    // which would push the columns after it to the right.
    QString caption;
    // Includes the gap after the cell, so the text itself gets width - 1 characters: a width of 9
    // leaves 8, just enough for a dd-mm-yy date.
    int width;
    bool right = false;
};
// The order must follow the cell list built in printRows, because textLine pairs cells with
// columns by position alone.
const std::vector<TextColumn> kFisSutunlari = {
    {QStringLiteral("Fiş No"), 7, true},
    {QStringLiteral(" Tarih "), 9},
    {QStringLiteral("       Üretici  Adı       "), 27},
    {QStringLiteral("    Ürün    "), 13},
    {QStringLiteral(" Reçete No "), 12},
    {QStringLiteral("   Tarih   "), 12},
    {QStringLiteral("          Danışman           "), 29},
};
// Paired with the cells by position, like the slip columns. The quantity column is one wider than
// kQuantityFieldWidth because textLine holds back one character for the gap, which leaves the full
// field for the number.
const std::vector<TextColumn> kKalemSutunlari = {
    {QStringLiteral("          İlaç Adı        "), 27},
    {QStringLiteral("         Etkili Madde       "), 29},
    {QStringLiteral("    Zararlı     "), 17},
    {QStringLiteral("      Adet    "), platform::text::kQuantityFieldWidth + 1, true},
    {QStringLiteral("   Şarj   "), 11},
    {QStringLiteral(" İmal Tar. "), 12},
    {QStringLiteral(" Son Kull. Trh "), 15},
};

// One text line of cells, each cut or padded to its column (a gap kept
// after each).
QString textLine(const std::vector<TextColumn>& columns, const QStringList& cells)
{
    QString line;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int w = columns[i].width - 1;
        // Trimmed before it is cut, so blanks at the start of the data do not use up the cell. If
        // there are fewer cells than columns, value() gives an empty text for the rest.
        const QString text = cells.value(int(i)).trimmed().left(w);
        // With a width of 7 and right alignment, "123" becomes three blanks, the digits and the
        // gap; a left-aligned cell gets its padding behind the text.
        line += (columns[i].right ? text.rightJustified(w) : text.leftJustified(w)) + u' ';
    }
    // Drops the gap after the last column. A line whose cells are all blank comes back as an empty
    // string instead of a run of spaces.
    return line.trimmed().isEmpty() ? QString() : line.left(line.size() - 1);
}

QString captions(const std::vector<TextColumn>& columns)
{
    // Pads to the full width, gap included, so each caption starts at the same character as the
    // cells textLine writes below it.
    QString line;
    for (const TextColumn& c : columns)
        line += c.caption.leftJustified(c.width);
    return line;
}

QString printDate(const QVariant& v)
{
    return isNullDate(v) ? QString() : platform::text::FormatDateTime(QStringLiteral("dd-mm-yy"), v.toDate());
}

QString printQuantity(const QVariant& v)
{
    return v.isNull() ? QString() : platform::text::quantity(v.toDouble());
}

}  // namespace

TForm_Recete_liste::TForm_Recete_liste()
    : ListWindow(QStringLiteral("TForm_Recete_liste"), QStringLiteral("Reçete Listesi"), Lifecycle::OnDemand)
{
    RG_Tarih = addRadioGroup(QStringLiteral(" Tarih Aralığı "),
                             {QStringLiteral("Bu Gün"), QStringLiteral("Son 7 gün"), QStringLiteral("Bu Ay"),
                              QStringLiteral("Tamamı"), QStringLiteral("Tarih Aralığı")},
                             BuGun, false);
    auto dateEdit = [this](const QString& label) {
        auto* e = new platform::ui::DateEdit(this, false);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        e->setEnabled(false);
        filterPanel()->addWidget(new QLabel(label, this));
        filterPanel()->addWidget(e);
        return e;
    };
    DE_Ilk = dateEdit(QStringLiteral("İlk "));
    DE_Son = dateEdit(QStringLiteral("Son "));
    connect(RG_Tarih, &QButtonGroup::idClicked, this, &TForm_Recete_liste::aralikSecildi);
    // idClicked fires only on a user's click, so the starting choice is applied by hand. Both date
    // boxes must exist by now, since aralikSecildi writes to them.
    aralikSecildi(BuGun);

    auto combo = [this](const QString& label) {
        auto* c = new QComboBox(this);
        c->setMinimumWidth(140);
        // Lets eventFilter see the combo box gain focus and refresh the lookups.
        c->installEventFilter(this);
        filterPanel()->addWidget(new QLabel(label, this));
        filterPanel()->addWidget(c);
        return c;
    };
    CB_Danisman = combo(QStringLiteral("Danışman Adı"));
    CB_Uretici = combo(QStringLiteral("Üretici Adı "));
    CB_Urun = combo(QStringLiteral("Ürün "));
    RG_Tarama = addRadioGroup(QStringLiteral(" Liste Taraması "), {QStringLiteral("Satış"), QStringLiteral("Reçete")},
                              0, false);
    Btn_Listele = new QPushButton(QStringLiteral("Listele"), this);
    filterPanel()->addWidget(Btn_Listele);
    connect(Btn_Listele, &QPushButton::clicked, this, &TForm_Recete_liste::Listele);
    Btn_Yazdir->setText(QStringLiteral("Yazıcı"));

    ListGrid& l = addGrid({{.field = "RECORD_NO", .title = "Fiş No", .width = 60},
                           {.field = "FISTARIHI", .title = "Fiş Tarihi", .width = 75},
                           {.field = "ADSOY", .title = "Üretici Adı Soyadı", .width = 180},
                           {.field = "URUN", .title = "Ürün", .width = 100},
                           {.field = "RECETE_MUHENDIS", .title = "Danışman", .width = 150},
                           {.field = "RECETE_NO", .title = "Reçete No", .width = 80},
                           {.field = "RECETE_TARIH", .title = "Reçete Tarih", .width = 75}});
    connect(l.grid, &platform::ui::DataGrid::currentRowChanged, this, [this] { showLines(); });
    // A double click opens the slip's detail, a walk-in cash sale's too.
    l.recordField = QStringLiteral("RECORD_NO");
    // The customer number is taken from MUSTERI_REC of the current row; a null there is passed on
    // as 0.
    l.drillDown = [this](int slip) {
        openSlipDetail(slip, liste().grid->currentValue(QStringLiteral("MUSTERI_REC")).toInt());
        return 0;
    };

    // The lines of the highlighted slip, under their own title.
    auto* box = new QGroupBox(QStringLiteral("Satış Fiş İlaç zararlı ve Şarj numaraları listesi"), this);
    new QVBoxLayout(box);
    ListGrid& k = addGrid({{.field = "ADI", .title = "İlaç Adı", .width = 160},
                           {.field = "ETKILIMADDE", .title = "Etken Maddesi", .width = 160},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = platform::text::kQuantityMask},
                           {.field = "ZARARLI", .title = "Zararlı", .width = 120},
                           {.field = "SARZNUMARASI", .title = "SARZNUMARASI", .width = 100},
                           {.field = "IMALTARIHI", .title = "IMALTARIHI", .width = 80},
                           {.field = "SONKULLANIMTARIHI", .title = "SONKULLANIMTARIHI", .width = 80}},
                          box);
    k.grid->setContextMenuPolicy(Qt::NoContextMenu);   // "Excel" belongs to the list
    for (const char* f : {"IMALTARIHI", "SONKULLANIMTARIHI"})
        k.model->setNullDateText(QString::fromLatin1(f), QStringLiteral(" / / "));
    mainLayout()->addWidget(box, 1);   // above the buttons

    // Holds the composed text lines for the print. It belongs to this window, and printRows
    // replaces its rows each time.
    m_printRows = new platform::ui::QueryModel(data::ZELPData->IBDatabase_ZELP, this);
    fillLookups();
    resize(980, 620);
}

void TForm_Recete_liste::aralikSecildi(int choice)
{
    const QDate today = QDate::currentDate();
    // The range is worked out when the choice is made, not when the list runs. For the free range
    // these dates are only starting values, and Listele takes over what the boxes hold.
    std::tie(m_ilk, m_son) = receteAraligi(choice, today);
    for (QDateEdit* e : {DE_Ilk, DE_Son})
        e->setEnabled(choice == TarihAraligi);
    DE_Ilk->setDate(m_ilk);
    DE_Son->setDate(m_son);
}

void TForm_Recete_liste::fillLookups()
{
    // Each entry shows a text; a producer's gives its number.
    auto fill = [](QComboBox* combo, const std::vector<Choice>& choices) {
        // The chosen text is looked up again after the refill. If it is gone, findText gives -1
        // and the box falls back to the first entry, so that filter is dropped.
        const QString chosen = combo->currentText();
        // Clearing and adding entries changes the current index; blocked, these passing states
        // reach no listener.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItem(kTumu);
        for (const Choice& c : choices)
            combo->addItem(c.text, c.value);
        const int at = combo->findText(chosen);
        combo->setCurrentIndex(at < 0 ? 0 : at);
    };
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    fill(CB_Danisman, readReceteAdvisers(reader));
    fill(CB_Uretici, readReceteProducers(reader));
    fill(CB_Urun, readReceteCrops(reader));
}

bool TForm_Recete_liste::eventFilter(QObject* watched, QEvent* event)
{
    // A lookup is read again whenever it is entered.
    if (event->type() == QEvent::FocusIn
        && (watched == CB_Danisman || watched == CB_Uretici || watched == CB_Urun))
        fillLookups();
    // The base class still decides what happens to the event, so the refill does not swallow the
    // focus change.
    return ListWindow::eventFilter(watched, event);
}

void TForm_Recete_liste::Listele()
{
    // Has to be created before the three members change below, as it is meant to see their old
    // values; it is then handed the outcome of FormShow.
    KeptForStop kept(m_ilk, m_son, m_listed);
    if (RG_Tarih->checkedId() == TarihAraligi) {
        // The two dates may be entered in either order: 20 May to 10 May is listed as 10 May to 20
        // May.
        m_ilk = std::min(DE_Ilk->date(), DE_Son->date());
        m_son = std::max(DE_Ilk->date(), DE_Son->date());
    }
    m_listed = true;
    kept(FormShow());
}

void TForm_Recete_liste::buildStatements()
{
    // The lines grid starts each load with an empty statement; showLines gives it a real one once
    // a slip is highlighted.
    kalemler().statement = ListStatement();
    // Until the first Listele the list gets an empty statement too, so opening the window does not
    // query the slips.
    if (!m_listed) {
        liste().statement = ListStatement();
        return;
    }
    auto chosen = [](QComboBox* c, const QVariant& value) {
        // A null value stands for no restriction. An index of -1, a box without a selection, is
        // treated like the first entry.
        return c->currentIndex() <= 0 || c->currentText() == kTumu ? QVariant() : value;
    };
    // The values are matched to the fields of ReceteFilter by position. Adviser and crop are
    // filtered by their text, the producer by the number stored with its entry.
    m_filter = {m_ilk,
                m_son,
                chosen(CB_Danisman, CB_Danisman->currentText()),
                chosen(CB_Uretici, CB_Uretici->currentData()),
                chosen(CB_Urun, CB_Urun->currentText()),
                RG_Tarama->checkedId() == 1};
    liste().statement = receteSlipsStatement(m_filter);
}

void TForm_Recete_liste::afterOpen() { showLines(); }

void TForm_Recete_liste::showLines()
{
    ListGrid& k = kalemler();
    // Closed before anything else, so the lines of the previous slip do not stay on screen when
    // there is no current slip.
    k.model->close();
    const QVariant fis = liste().model->isOpen() ? liste().grid->currentValue(QStringLiteral("RECORD_NO")) : QVariant();
    if (fis.isNull())
        return;
    const ListStatement s = receteSlipLinesStatement(fis);
    k.statement = s;
    // Applied and opened here directly, because a change of row does not go through
    // buildStatements.
    s.applyTo(*k.model);
    k.model->open();
}

QString TForm_Recete_liste::printTitle() const
{
    using platform::text::FormatDateTime;
    if (RG_Tarih->checkedId() == Tamami)
        return QStringLiteral("Tüm Reçteli Satışlar Listesi ");
    return FormatDateTime(QStringLiteral("dd-mm-yy"), m_ilk) + QStringLiteral(" - ")
           + FormatDateTime(QStringLiteral("dd-mm-yy"), m_son) + QStringLiteral(" Tarihleri Arası Reçte Listesi ");
}

std::optional<ListReport> TForm_Recete_liste::printForm() { return TForm_ReceteListeQR(*this); }

platform::ui::QueryModel* TForm_Recete_liste::printRows()
{
    // Each slip as on screen, its lines below it under their captions.  The
    // lines of all slips come in one statement over the same procedure.
    std::vector<std::vector<QVariant>> rows;
    ListGrid& l = liste();
    if (l.model->isOpen()) {
        // Reads the remaining rows first, since the loop below runs only up to rowCount.
        l.model->fetchAll();
        const std::map<int, std::vector<ReceteLine>> lines =
            readReceteLines(data::ZELPData->ReadTransaction(), m_filter);
        for (int row = 0; row < l.model->rowCount(); ++row) {
            auto v = [&](const char* f) { return l.model->value(row, QString::fromLatin1(f)); };
            rows.push_back({textLine(kFisSutunlari,
                                     {v("RECORD_NO").toString(), printDate(v("FISTARIHI")), v("ADSOY").toString(),
                                      v("URUN").toString(), v("RECETE_NO").toString(), printDate(v("RECETE_TARIH")),
                                      v("RECETE_MUHENDIS").toString()})});
            const auto it = lines.find(v("RECORD_NO").toInt());
            // A slip without lines gets no captions either. Two slips, the first with three lines
            // and the second with none, give 1 + 1 + 3 + 1 = 6 text rows.
            if (it == lines.end())
                continue;
            rows.push_back({captions(kKalemSutunlari)});
            for (const ReceteLine& k : it->second)
                rows.push_back({textLine(kKalemSutunlari,
                                         {k.ADI.toString(), k.ETKILIMADDE.toString(), k.ZARARLI.toString(),
                                          printQuantity(k.ADET), k.SARZNUMARASI.toString(), printDate(k.IMALTARIHI),
                                          printDate(k.SONKULLANIMTARIHI)})});
        }
    }
    // The field name must match the one in TForm_ReceteListeQR. If the list is closed, the empty
    // set replaces the rows of an earlier print.
    m_printRows->setRows({QStringLiteral("SATIR")}, std::move(rows));
    return m_printRows;
}

ListReport TForm_ReceteListeQR(const TForm_Recete_liste& list)
{
    ListReport r;
    r.jobTitle = list.windowTitle();
    r.title = list.printTitle();
    r.columns = {{captions(kFisSutunlari), QStringLiteral("SATIR"), 195}};
    // The cells are lined up with blanks counted in characters, so the font has to be fixed-pitch;
    // a proportional one would break the columns.
    r.font = {QStringLiteral("Courier New"), 7};
    return r;
}

QWidget* makeReceteListe(const QVariantList&)
{
    auto* w = new TForm_Recete_liste;
    // Points to the newest window and turns null when that window is destroyed, so code using it
    // has to test it first.
    Form_Recete_liste = w;
    return w;
}

}  // namespace lists
