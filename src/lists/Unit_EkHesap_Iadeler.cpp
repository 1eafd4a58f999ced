/*
 * Lists the returned goods lines of one sub-account with their sum, and opens the return slip
 * behind a row. The factory sets EkHesapRecordNo, buildStatements puts it into the grid's
 * statement, and event loads the list again whenever the visible window is activated. The print
 * form repeats the columns and takes the total from the box on screen.
 */
#include "lists/Unit_EkHesap_Iadeler.h"

#include "data/TextLengths.h"
#include "platform/text/NumberFormat.h"
#include "shell/Openers.h"

#include <QEvent>
#include <QLineEdit>

namespace lists {

using platform::report::Align;
using platform::report::ListReport;

QPointer<TForm_EkHesap_Iadeler> Form_EkHesap_Iadeler;

namespace {

const QString kIadeMoney = QStringLiteral(",.## TL");
const QString kIadeFiyat = QStringLiteral(",.##");
const QString kIadeAdet = QString::fromLatin1(platform::text::kQuantityMask);

// Has the plain function form that the grid's drillDown expects; the number it gets comes from the
// field named in recordField. The 0 returned carries no result of the opened form.
int openIadeFisDetay(int iadeFisRecordNo)
{
    shell::open(shell::OpenerId::ShowIadeFisDetay, {iadeFisRecordNo});
    return 0;
}

}  // namespace

TForm_EkHesap_Iadeler::TForm_EkHesap_Iadeler()
    : EkHesapListesi(QStringLiteral("TForm_EkHesap_Iadeler"), QStringLiteral("Ek Hesap İade Mallar Listesi"),
                     Basliklar::Iadeler)
{
    listAgainAfterWrites();
    ListGrid& g = addGrid({{.field = "IADEFISRECORDNO", .title = "Fiş No", .width = 60},
                           {.field = "ISLEMTARIHI", .title = "Tarih", .width = 75},
                           {.field = "ADI", .title = "Mal Adı", .width = 180},
                           {.field = "ADET", .title = "Adet", .width = 60, .displayFormat = kIadeAdet},
                           {.field = "FIYAT", .title = "Fiyat", .width = 90, .displayFormat = kIadeFiyat, .tag = 3},
                           {.field = "TUTAR", .title = "Toplam", .width = 100, .displayFormat = kIadeMoney, .tag = 1}});
    g.recordField = QStringLiteral("IADEFISRECORDNO");
    g.drillDown = &openIadeFisDetay;
    Edit_IadeToplami = addTotal(g, QStringLiteral("İade Toplamı :"), QStringLiteral("TUTAR"), TotalFormat::Money);
    resize(760, 460);
}

void TForm_EkHesap_Iadeler::buildStatements()
{
    // Built anew at each load, so the number set after construction is the one used.
    grid().statement = ekHesapReturnsStatement(EkHesapRecordNo);
}

bool TForm_EkHesap_Iadeler::event(QEvent* e)
{
    // The base class handles the event first and its answer is returned unchanged; the reload is
    // only an addition.
    const bool handled = ListWindow::event(e);
    // An activation that arrives while the window is hidden must not start a load.
    if (e->type() == QEvent::WindowActivate && isVisible())
        FormShow();
    return handled;
}

std::optional<ListReport> TForm_EkHesap_Iadeler::printForm() { return TForm_EkhesapIadelerQR(*this); }

ListReport TForm_EkhesapIadelerQR(const TForm_EkHesap_Iadeler& list)
{
    ListReport r;
    r.heading = QStringLiteral("EK HESAP IADELER LİSTESİ");
    r.jobTitle = list.windowTitle();
    r.headerLines = list.baslik().printLines();
    r.columns = {{"Fiş  No", "IADEFISRECORDNO", 14, Align::Right},
                 {"Fiş  Tarih", "ISLEMTARIHI", 20},
                 {.title = "             Mal Adi          ", .field = "ADI", .width = 58, .wordLength = data::kNameWordLength},
                 {" Adet ", "ADET", 12, Align::Right, kIadeAdet},
                 {"     Fiyat     ", "FIYAT", 29, Align::Right, kIadeFiyat},
                 {"    Toplam     ", "TUTAR", 29, Align::Right, kIadeMoney}};
    r.summaryLabel = QStringLiteral("İadeler Toplamı :");
    // The printed total is the box's text, so paper and screen show the same formatting.
    r.totals = {{"TUTAR", list.Edit_IadeToplami->text()}};
    return r;
}

QWidget* makeEkHesapIadeler(const QVariantList& args)
{
    auto* w = new TForm_EkHesap_Iadeler;
    // Without an argument this becomes 0, since toInt of an invalid QVariant gives 0.
    w->EkHesapRecordNo = args.value(0).toInt();
    Form_EkHesap_Iadeler = w;
    return w;
}

}  // namespace lists
