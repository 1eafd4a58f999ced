/*
 * Builds the two windows that list one agent's collections, those taken from him and those taken
 * on the sub-accounts he serves, together with their print forms. buildStatements gives the grid
 * its query for the agent number; afterOpen reads the sums of both kinds and hands them to the
 * shared fillTotals, with own and other exchanged between the two windows. fillTotals keeps the
 * own sums in m_sums, and the print functions take their summary from there, so a listing has to
 * come before a print. openOther leads from either window to its counterpart with the same agent
 * number.
 */
#include "lists/Unit_Komisyoncu_Tahsilatlar_Listesi.h"

#include "data/TextLengths.h"
#include "data/Unit_ZELPData.h"
#include "data/Vocabularies.h"
#include "lists/engine/HesapListReads.h"
#include "platform/text/Format.h"
#include "shell/Openers.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace lists {

using data::TahsilatTuru;
using platform::report::Align;
using platform::report::ListReport;

namespace komisyoncutahsilatlar {

// Gives the number of a kind, because the word, colour and sum lookups below are keyed by that int
// and not by the enum.
int code(TahsilatTuru t) { return data::code(t); }

// The mask asks for no decimals and adds no currency, while money() asks for two and appends TL.
// Both have the signature that fillTotals takes as its text argument.
QString whole(double v) { return platform::text::Format(QStringLiteral("%0.0n"), {v}); }
QString money(double v) { return platform::text::Format(QStringLiteral("%0.2n TL"), {v}); }

// The kind as the grids show it (the sub-account window names kind 4 too).
std::map<int, QString> kindWords(bool withAgentKind)
{
    std::map<int, QString> words{{code(TahsilatTuru::Cash), QStringLiteral("Nakit")},
                                 {code(TahsilatTuru::Cheque), QStringLiteral("Çek")},
                                 {code(TahsilatTuru::Note), QStringLiteral("Senet")}};
    // Only the sub-account window passes true. With false the map has no word for the fourth kind.
    if (withAgentKind)
        words[code(TahsilatTuru::ThroughAgent)] = QStringLiteral("Kmsyn");
    return words;
}

}  // namespace komisyoncutahsilatlar

// Btn_Diger and Edit_Diger are still null when this constructor ends; the derived constructors
// create them with their own captions.
KomisyoncuTahsilatListesi::KomisyoncuTahsilatListesi(const QString& windowClass, const QString& caption,
                                                     int komisyoncuRecordNo)
    : KomisyoncuListesi(windowClass, caption, komisyoncuRecordNo)
{
}

// The own collections come in net of the discount, so the discount is added back for the total,
// while the other window's collections are taken gross through meblag. With 900 net, 100 discount
// and 500 from the other side the total box shows 1500. The text function sets the number format
// of all four boxes.
void KomisyoncuTahsilatListesi::fillTotals(const CollectionSums& own, const CollectionSums& other, QLineEdit* ownBox,
                                          QLineEdit* iskontoBox, QLineEdit* otherBox, QLineEdit* totalBox,
                                          QString (*text)(double))
{
    // Only the own sums outlive this call, for sums() and the print function; the other side's
    // figures end up as box text alone.
    m_sums = own;
    ownBox->setText(text(own.all.net));
    iskontoBox->setText(text(own.all.iskonto));
    otherBox->setText(text(other.all.meblag));
    totalBox->setText(text(other.all.meblag + own.all.net + own.all.iskonto));
}

// Handles a double click on the total box that the derived constructor puts under watch. Returning
// true ends the event here, so the line edit does not go on to select a word; other events go to
// the base class.
bool KomisyoncuTahsilatListesi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit_Diger && event->type() == QEvent::MouseButtonDblClick) {
        openOther();
        return true;
    }
    return ListWindow::eventFilter(watched, event);
}

// Takes the texts from the card's boxes as they stand, so the card has to be filled before a print
// form is built.
QStringList KomisyoncuTahsilatListesi::agentLines() const
{
    return {QStringLiteral("Komisyoncu No : ") + Edit_No->text() + QStringLiteral("  ") + Edit_Adi->text()
                + QStringLiteral("  ") + Edit_Sirket->text(),
            QStringLiteral("Hal No : ") + Edit_HalNo->text() + QStringLiteral("  Telefon : ") + Edit_Telefon->text()};
}

// --- The collections from the agent ------------------------------------------

TForm_Komisyoncu_Tahsilatlar_Listesi::TForm_Komisyoncu_Tahsilatlar_Listesi(int komisyoncuRecordNo)
    : KomisyoncuTahsilatListesi(QStringLiteral("TForm_Komisyoncu_Tahsilatlar_Listesi"),
                                QStringLiteral("Komisyoncu Tahsilatların Listesi"), komisyoncuRecordNo)
{
    // A display mask for the grid's amounts, unrelated to the function whole() in the namespace
    // above.
    const QString whole = QStringLiteral(",0");
    Btn_Diger = new QPushButton(QStringLiteral("Ek Hesap Tahsilatları"), this);
    filterPanel()->addWidget(Btn_Diger);
    connect(Btn_Diger, &QPushButton::clicked, this, [this] { openOther(); });
    ListGrid& g = addGrid({{.field = "RECORD_NO", .title = "Fiş No", .width = 60},
                           {.field = "TAHSILATTURU", .title = "İşlem", .width = 60},
                           {.field = "FISTARIHI", .title = "İşlem Tarihi", .width = 80},
                           {.field = "FISVADESI", .title = "Vade", .width = 80},
                           {.field = "F_1", .title = "Meblağ", .width = 100, .displayFormat = whole, .tag = 1},
                           {.field = "EVRAK", .title = "Evrak No", .width = 90},
                           {.field = "BANKA", .title = "Banka", .width = 120},
                           {.field = "BORCLU", .title = "Borçlu", .width = 150},
                           {.field = "ACIKLAMA", .title = "Açıklama", .width = 200},
                           {.field = "SEZONSONUMEBLAG", .title = "S.S. Meblağ", .width = 100, .displayFormat = whole,
                            .tag = 1}});
    g.model->setWords(QStringLiteral("TAHSILATTURU"), komisyoncutahsilatlar::kindWords(false));
    g.recordField = QStringLiteral("RECORD_NO");
    // The opener's result is passed back to the grid, and reloadAfterDrillDown asks for a new
    // listing after the distribution window. The sub-account window does neither.
    g.drillDown = [](int recordNo) {
        return shell::open(shell::OpenerId::ShowKomisyoncuTahsilatDagilimi, {recordNo});
    };
    g.reloadAfterDrillDown = true;
    Edit_KomisyoncuTahsilat = addTotalBox(g, QStringLiteral("Komisyoncu Tahsilat :"));
    // One box under two names: the base class knows it as Edit_Diger for the double click, and
    // afterOpen fills it as Edit_EkHesapTahsilat.
    Edit_EkHesapTahsilat = Edit_Diger = addTotalBox(g, QStringLiteral("Ek Hesap Tahsilatları :"));
    Edit_Iskonto = addTotalBox(g, QStringLiteral("Iskonto Toplamı :"));
    Edit_Toplam = addTotalBox(g, QStringLiteral("Toplam Tahsilat :"));
    // Has to follow the assignment of Edit_Diger, which is null until then.
    Edit_Diger->installEventFilter(this);
    resize(1000, 520);
}

void TForm_Komisyoncu_Tahsilatlar_Listesi::buildStatements()
{
    grid().statement = agentCollectionsStatement(m_komisyoncu);
}

// The agent's side is own here and the sub-accounts are other. The boxes are passed in the order
// own, discount, other, total, which is not the order in which they were created, so a mix-up
// would compile and show figures under the wrong captions.
void TForm_Komisyoncu_Tahsilatlar_Listesi::afterOpen()
{
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    fillTotals(readAgentCollectionSums(reader, m_komisyoncu), readAgentSubAccountCollectionSums(reader, m_komisyoncu),
               Edit_KomisyoncuTahsilat, Edit_Iskonto, Edit_EkHesapTahsilat, Edit_Toplam, &komisyoncutahsilatlar::whole);
}

// Qt sends ActivationChange when a window loses activation as well as when it gains it, so
// isActiveWindow() picks out the gain, and isVisible() leaves out a window that is not on screen.
void TForm_Komisyoncu_Tahsilatlar_Listesi::changeEvent(QEvent* event)
{
    // Each return to this window lists again: a collection may have been
    // corrected or distributed meanwhile.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        FormShow();
    KomisyoncuTahsilatListesi::changeEvent(event);
}

// The shell gets an opener id and the agent number as the first argument, the place from which the
// make functions below read it.
void TForm_Komisyoncu_Tahsilatlar_Listesi::openOther()
{
    shell::open(shell::OpenerId::ShowKomisyoncuEkHesapTahsilatlari, {m_komisyoncu});
}

std::optional<ListReport> TForm_Komisyoncu_Tahsilatlar_Listesi::printForm()
{
    return TForm_KomisyoncuTahsilatlarQR(*this);
}

// Works from the list's present state and reads no sums from the database itself: the card lines,
// the window title and the sums of the last listing.
ListReport TForm_KomisyoncuTahsilatlarQR(const TForm_Komisyoncu_Tahsilatlar_Listesi& list)
{
    using komisyoncutahsilatlar::code;
    using komisyoncutahsilatlar::whole;
    const QString mask = QStringLiteral(",0");
    ListReport r;
    r.heading = QStringLiteral("KOMİSYONCUDAN YAPILAN TAHSILATLAR LİSTESİ");
    r.jobTitle = list.windowTitle();
    r.headerLines = list.agentLines();
    r.orientation = QPageLayout::Landscape;
    r.font.pointSize = 8;
    // The columns name query fields. ISLEM_ and ISKONTO are printed although the grid declares no
    // column for them, so the grid alone does not tell which fields are in use.
    r.columns = {{"Fiş No", "RECORD_NO", 14, Align::Right},
                 {"Tarih", "FISTARIHI", 20},
                 {"İşlem", "ISLEM_", 12},
                 {"Vade", "FISVADESI", 20},
                 {"MEBLAĞ", "F_1", 22, Align::Right, mask},
                 {"ISKONTO", "ISKONTO", 18, Align::Right, mask},
                 {"S.SONU", "SEZONSONUMEBLAG", 18, Align::Right, mask},
                 {.title = "Banka", .field = "BANKA", .width = 26, .wordLength = data::kNameWordLength},
                 {.title = "Evrak No", .field = "EVRAK", .width = 20, .codeLength = data::kEvrakNoLength},
                 {.title = "BORCLU", .field = "BORCLU", .width = 34, .wordLength = data::kNameWordLength},
                 {"AÇIKLAMA", "ACIKLAMA", 44}};
    const CollectionSums& s = list.sums();
    // This form adds gross amounts, unlike the sub-account form with its net ones. Cash 1000,
    // cheques 500 and notes 250 print as 1750. The discount stands apart in the label, and a kind
    // other than these three does not enter the sum.
    const double nakit = s.kind(code(TahsilatTuru::Cash)).meblag;
    const double cek = s.kind(code(TahsilatTuru::Cheque)).meblag;
    const double senet = s.kind(code(TahsilatTuru::Note)).meblag;
    r.summaryLabel = QStringLiteral("Iskonto : ") + whole(s.all.iskonto);
    r.summaryLines = {QStringLiteral("Nakit Toplam : ") + whole(nakit) + QStringLiteral("   Çek Toplam : ") + whole(cek)
                          + QStringLiteral("   Senet Toplam : ") + whole(senet),
                      QStringLiteral("Genel Toplam : ") + whole(nakit + cek + senet)};
    return r;
}

// --- The collections on the agent's sub-accounts --------------------------------

TForm_Komisyoncu_EkHesap_Tahsilatlari::TForm_Komisyoncu_EkHesap_Tahsilatlari(int komisyoncuRecordNo)
    : KomisyoncuTahsilatListesi(QStringLiteral("TForm_Komisyoncu_EkHesap_Tahsilatlari"),
                                QStringLiteral("Komisyoncu Ek Hesaplardan alınan Tahsilatların Listesi"),
                                komisyoncuRecordNo)
{
    using komisyoncutahsilatlar::code;
    const QString money = QStringLiteral(",.## YTL");
    Btn_Diger = new QPushButton(QStringLiteral("Komisyoncu Tahsilatları"), this);
    filterPanel()->addWidget(Btn_Diger);
    connect(Btn_Diger, &QPushButton::clicked, this, [this] { openOther(); });
    // In this query F_1 is the customer's name and F_2 the amount, whereas F_1 is the amount in
    // the agent's window. Columns or print fields copied between the two need their names changed.
    ListGrid& g = addGrid({{.field = "RECORD_NO", .title = "Fiş No", .width = 60},
                           {.field = "FISTARIHI", .title = "İşlem Tarihi", .width = 80},
                           {.field = "F_1", .title = "Müşteri Adı Soyadı", .width = 180},
                           {.field = "ORTAK", .title = "Ek Hesap Ortak", .width = 150},
                           {.field = "TAHSILATTURU", .title = "İşlem", .width = 60},
                           {.field = "FISVADESI", .title = "Vade", .width = 80},
                           {.field = "F_2", .title = "Meblağ", .width = 110, .displayFormat = money, .tag = 1},
                           {.field = "ISKONTO", .title = "Iskonto", .width = 80, .displayFormat = ",0", .tag = 1},
                           {.field = "EVRAK", .title = "Evrak No", .width = 90},
                           {.field = "BANKA", .title = "Banka", .width = 120},
                           {.field = "BORCLU", .title = "Borçlu", .width = 150},
                           {.field = "ACIKLAMA", .title = "Açıklama", .width = 200}});
    g.model->setWords(QStringLiteral("TAHSILATTURU"), komisyoncutahsilatlar::kindWords(true));
    // The colours are keyed by kind number like the words. Cash is left out and so gets no colour
    // of its own here.
    g.model->setKindColours(QStringLiteral("TAHSILATTURU"), {{code(TahsilatTuru::Cheque), QColor(Qt::blue)},
                                                             {code(TahsilatTuru::Note), QColor(0x80, 0x80, 0x00)},
                                                             {code(TahsilatTuru::ThroughAgent), QColor(Qt::green)}});
    g.recordField = QStringLiteral("RECORD_NO");
    // The opener's result is dropped and 0 returned, and no reload is asked for.
    g.drillDown = [](int recordNo) {
        shell::open(shell::OpenerId::ShowTahsilatinOdedigiMallarListesi, {recordNo});
        return 0;
    };
    Edit_EkHesapTahsilat = addTotalBox(g, QStringLiteral("Ek Hesap Tahsilatları :"));
    Edit_Iskonto = addTotalBox(g, QStringLiteral("Iskonto Toplamı :"));
    // The roles are exchanged against the agent's window: the collections from the agent are the
    // other side here, so this box gets the double click.
    Edit_KomisyoncuTahsilat = Edit_Diger = addTotalBox(g, QStringLiteral("Komisyoncu Tahsilat :"));
    Edit_Toplam = addTotalBox(g, QStringLiteral("Toplam Tahsilat :"));
    Edit_Diger->installEventFilter(this);
    resize(1100, 520);
}

void TForm_Komisyoncu_EkHesap_Tahsilatlari::buildStatements()
{
    grid().statement = agentSubAccountCollectionsStatement(m_komisyoncu);
}

// The same call as in the agent's window with the two sums exchanged. The discount box therefore
// shows the discount given on the sub-accounts, and the agent's own collections enter the total
// gross.
void TForm_Komisyoncu_EkHesap_Tahsilatlari::afterOpen()
{
    const platform::db::ReadHandle reader = data::ZELPData->ReadTransaction();
    fillTotals(readAgentSubAccountCollectionSums(reader, m_komisyoncu), readAgentCollectionSums(reader, m_komisyoncu),
               Edit_EkHesapTahsilat, Edit_Iskonto, Edit_KomisyoncuTahsilat, Edit_Toplam, &komisyoncutahsilatlar::money);
}

void TForm_Komisyoncu_EkHesap_Tahsilatlari::openOther()
{
    shell::open(shell::OpenerId::ShowKomisyoncuTahsilatlarListesi, {m_komisyoncu});
}

std::optional<ListReport> TForm_Komisyoncu_EkHesap_Tahsilatlari::printForm()
{
    return TForm_KomisyoncuEkhesapTahsilatlarQR(*this);
}

// Like the agent's form it takes its summary from the last listing, but it formats the sums with
// two decimals and currency, as the window's boxes do.
ListReport TForm_KomisyoncuEkhesapTahsilatlarQR(const TForm_Komisyoncu_EkHesap_Tahsilatlari& list)
{
    using komisyoncutahsilatlar::code;
    using komisyoncutahsilatlar::money;
    ListReport r;
    r.heading = QStringLiteral("KOMİSYONCUYA BAĞLI MÜSTAHSİLLERDEN YAPILAN TAHSILATLAR LİSTESİ");
    r.jobTitle = list.windowTitle();
    r.headerLines = list.agentLines();
    r.orientation = QPageLayout::Landscape;
    r.font.pointSize = 8;
    r.columns = {{"Fiş No", "RECORD_NO", 14, Align::Right},
                 {"Tarih", "FISTARIHI", 20},
                 {"İşlem", "ISLEM_", 12},
                 {"Vade", "FISVADESI", 20},
                 {"MEBLAĞ", "F_2", 26, Align::Right, QStringLiteral(",0.00")},
                 {"ISKONTO", "ISKONTO", 18, Align::Right, QStringLiteral(",0")},
                 {.title = "ADI SAOYADI", .field = "F_1", .width = 44, .wordLength = data::kNameWordLength},
                 {.title = "Banka", .field = "BANKA", .width = 26, .wordLength = data::kNameWordLength},
                 {.title = "Evrak No", .field = "EVRAK", .width = 20, .codeLength = data::kEvrakNoLength},
                 {"AÇIKLAMA", "ACIKLAMA", 50}};
    const CollectionSums& s = list.sums();
    // Four kinds count here, collections through the agent included, and their net amounts are
    // added. Notes 400, cheques 300, cash 200 and 100 through the agent print as 1000. The
    // discount is shown beside them and not added, while the window's total box does add it.
    const double senet = s.kind(code(TahsilatTuru::Note)).net;
    const double cek = s.kind(code(TahsilatTuru::Cheque)).net;
    const double nakit = s.kind(code(TahsilatTuru::Cash)).net;
    const double komisyoncu = s.kind(code(TahsilatTuru::ThroughAgent)).net;
    r.summaryLabel = QStringLiteral("Senet Toplam : ") + money(senet) + QStringLiteral("   Çek Toplam : ") + money(cek)
                     + QStringLiteral("   Nakit Toplam : ") + money(nakit);
    r.summaryLines = {QStringLiteral("Ayrıldığı Komisyoncu Odemesi : ") + money(komisyoncu)
                          + QStringLiteral("   Toplam Iskonto ") + money(s.all.iskonto),
                      QStringLiteral("Genel Toplam : ") + money(senet + cek + nakit + komisyoncu)};
    return r;
}

// With an empty argument list value(0) gives an invalid QVariant and toInt() makes it 0, so the
// window opens for agent number 0. It is created without a parent, so the caller has to take it
// over.
QWidget* makeKomisyoncuTahsilatlarListesi(const QVariantList& args)
{
    return new TForm_Komisyoncu_Tahsilatlar_Listesi(args.value(0).toInt());
}

// Reads the agent number in the same way, so both windows can be opened with the same argument
// list.
QWidget* makeKomisyoncuEkHesapTahsilatlari(const QVariantList& args)
{
    return new TForm_Komisyoncu_EkHesap_Tahsilatlari(args.value(0).toInt());
}

}  // namespace lists
