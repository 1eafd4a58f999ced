// The opener table, the one routine that runs its rows (the main window's)
// and shell::open, by which the other windows run them.
#include "shell/Openers.h"

#include "data/Unit_ZELPData.h"
#include "platform/ui/Messages.h"
#include "shell/NotReady.h"
#include "shell/Unit_About.h"
#include "shell/Unit_BAYI_TANITIM.h"
#include "shell/Unit_IslemSayisi.h"
#include "shell/Unit_TL_YTL_LISTE.h"
#include "shell/Unit_URUN_RUHSAT.h"
#include "shell/Unit_Bekleyiniz.h"
#include "shell/Unit_Main.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>

namespace shell {

namespace {

using platform::ui::MsgButton;
using platform::ui::MsgKind;

// Rows that other windows call with record numbers, texts or dates. In this table only these rows
// list params, and they carry no menu text. TMainForm::open does not look at the kind, so the kind
// changes nothing in how a row runs.
constexpr auto Opener = EntryKind::Opener;
// Rows with a menu text and, for some of them, a shortcut. They list no params, so their fixedArgs
// go on as they are written: an int stays an int, and a literal has become a QString in the
// variant.
constexpr auto Action = EntryKind::Action;
// Rows whose names end in Click. They give neither text nor keys, so the table holds no wording
// for them.
constexpr auto Click = EntryKind::Click;

// Closes the window last stored under the same windowClass before a new one is made. The match is
// by class name and not by row: Action_STKasaEldenSenetTahsili and Action_CekSenetTahsil both name
// TForm_CekSenetTahsilati, so either one closes the window that the other opened.
constexpr auto P = Instances::ClosePrevious;
constexpr auto OneMore = Instances::OneMore;
// While a window of this class is alive, the command does nothing. ShowBankaPostTahsil uses it,
// and BankalarPostTahsilatiClick gets the same behaviour by forwarding to that row.
constexpr auto KeepOpen = Instances::KeepOpen;
// For windows whose reference is kept elsewhere: for such a row open() neither closes an earlier
// window nor stores the one that the factory returns.
constexpr auto Startup = Instances::StartupWindow;

// Sends the row through showModal, so open() comes back only when the window is done and passes on
// its result. A window opened the other way gives 0 at once.
constexpr auto M = ShowMode::Modal;
constexpr auto S = ShowMode::NonModal;
// Lets the caller decide with each call: the window is modal when the second argument, read as a
// number, is not 0. ShowFaturaliSatis with (12, 1) blocks, with (12, 0) it does not.
constexpr auto MFlag = ShowMode::ModalWhenFlag;

// Drops the call without a message when the first argument is 0. A missing argument counts as 0
// too.
constexpr auto Z = ZeroGuard::FirstNumber;

// The types of the openers' arguments.
constexpr auto Int = QMetaType::Int;
// These types are matched to the arguments by position: {Int, Bool} in ShowMalFaturaliAlislar
// makes the first argument an int and the second a bool before the factory sees them.
constexpr auto Bool = QMetaType::Bool;
// Used by ShowOzelFatura for its last two arguments.
constexpr auto Double = QMetaType::Double;
// Numbers convert to this type as well: a variant holding 12 becomes the text 12.
constexpr auto Text = QMetaType::QString;
// Converting a QDateTime to this type keeps the day and drops the time, so rows that ask for it
// work with whole days.
constexpr auto Date = QMetaType::QDate;
// Keeps the time of day as well. ShowYillikOdemelerDokumu asks for it, and the value that
// Action_YillikOdemeler forwards is of this type already.
constexpr auto DateTime = QMetaType::QDateTime;

// Joins Ctrl with one key: ctrl(Qt::Key_F7) gives Ctrl+F7. Qt treats a shortcut held by two active
// actions as ambiguous and triggers neither, so a new row needs a key that no other row has.
QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

// The stand-in for a window that arrives with later work.
QWidget* notReady(const QVariantList&)
{
    // By now open() has already tested the rights and the zero guard and closed an earlier window,
    // so a row that still uses this factory goes through all of those steps before the box comes
    // up.
    ShowNotReady();
    // Null tells open() to stop: it stores no reference, shows nothing and returns 0.
    return nullptr;
}

// Factory of the row Hakknda1Click. The arguments are ignored, because the version text comes from
// TMainForm and reaches the form through its constructor.
QWidget* makeAbout(const QVariantList&)
{
    auto* about = new TForm_About(TMainForm::VersionText);
    // Set before open() shows the box, so that code going through Form_About while the box is up
    // finds this instance and not an earlier one.
    Form_About = about;
    return about;
}

// Factory of ShowTlYtlListe. It hands the record number over in a public field and sets no global
// pointer, so the form is reached through windowReference or through the pointer returned here.
QWidget* makeTlYtlListe(const QVariantList& args)
{
    auto* form = new TForm_TL_YTL_LISTE;
    // Assigned after construction and before open() shows the form: the constructor cannot use the
    // number yet, the code that runs on showing can. With no argument, value(0) is an invalid
    // variant and toInt() gives 0.
    form->EkHesapRecordNo = args.value(0).toInt();
    return form;
}

// Factory of ShowUrunRuhsat. Two pointers lead to the form afterwards: the global one set here and
// the stored reference that open() sets once this function has returned.
QWidget* makeUrunRuhsat(const QVariantList& args)
{
    auto* form = new TFRM_URUN_RUHSAT;
    // The row lists {Int}, so an argument that came as the text 42 is already the number 42 here.
    // A text that is no number has become 0, and the row names no zero guard that would stop it.
    form->RecordNo = args.value(0).toInt();
    // The row closes its previous window, and open() does that before it calls the factory. The
    // global therefore still points to the old form while that one closes, and moves on to the new
    // form here.
    FRM_URUN_RUHSAT = form;
    return form;
}

// Needs no arguments and sets no global pointer. Its row, BayiTanm1Click, tests AYAR_BAYI, closes
// an earlier window and runs the form modally, none of which has to be done here.
QWidget* makeBayiTanitim(const QVariantList&) { return new TForm_BAYI_TANITIM; }

// Serves lemSaylar1Click, a modal row that tests AYAR_ISLEM first. The factory only creates the
// form, since open() takes care of showing it and of storing the reference.
QWidget* makeIslemSayisi(const QVariantList&) { return new TForm_IslemSayisi; }

// Caption function for rows whose caller brings the title along. Action_Satis and Action_Iade open
// the same window this way, with 1 and 4 as the first argument and a different title as the
// second. Without a second argument the title is empty.
QString secondArgument(const QVariantList& args) { return args.value(1).toString(); }

// Builds the title of TForm_EkHesap from the arguments at positions 1 to 3 and leaves out the one
// at position 0: the arguments 3, 17, A and B give a title that ends in (17, A B).
QString ekHesapCaption(const QVariantList& args)
{
    // All three texts go into one arg() call, which fills the markers in a single pass. With
    // chained calls, a text that itself contains %2 would be taken for a marker and be filled in
    // by the next call.
    return QStringLiteral("e-vorn   Ek Hesap Tanıtımı ; (%1, %2 %3)")
        .arg(args.value(1).toString(), args.value(2).toString(), args.value(3).toString());
}

// A walk-in sale: a customer number below 0 gives customer and sub-account 0.
void walkInSale(QVariantList& args)
{
    // The arguments are ints by now, so (-1, 7) becomes (0, 0) while (12, 7) stays as it is. An
    // empty list reads as 0 here and stays empty. The fixed arguments (0, 0) of Action_PesinSatis
    // pass through unchanged.
    if (args.value(0).toInt() < 0)
        args = {0, 0};
}

// The bank's papers endorsed to it: mode 1.
void endorsedToBank(QVariantList& args) { args = {args.value(0), 1}; }

// The current date and time.
void now(QVariantList& args) { args = {QDateTime::currentDateTime()}; }

// Writes the first three fields of a row. The # operator turns the same word into the name, so id
// and name cannot drift apart when a row is copied and renamed. The designators must stay at the
// start of the braces, because C++ wants them in the order in which the fields are declared.
#define ROW(routine, entryKind) .id = OpenerId::routine, .name = QStringLiteral(#routine), .kind = entryKind

// Lists the rows in the order of OpenerId, since openerRow uses the id as an index: a new id and
// its row go to the same position. Rows that name the same windowClass share one stored reference.
// Four rows open TForm_BankaCiroluCekListesi, with 1, 1, 2 and 3 as the second argument, and each
// of them closes the window that another one left.
std::vector<OpenerRow> makeTable()
{
    // A row works either through its factory or through forwardTo. When it forwards, the target's
    // own rights, guard and caption apply as well, so ShowMalDevir can do without rights while
    // Action_MalDevir and Action_MalsiparisDevir each test their own before they get there. Fields
    // that a row leaves out keep the defaults of OpenerRow. After kind, too, the fields have to
    // follow their declaration order, otherwise the table does not compile.
    return {
        // --- openers that windows call with record numbers ------------------
        {ROW(ShowEkHesap, Opener), .params = {Int, Int, Text, Text}, .rights = {"EKHESAP_TANIM"},
         .refusal = "Ek Hesap Tanıtım Hakkınız Verilmemiştir.", .normalState = true, .caption = ekHesapCaption,
         .windowClass = "TForm_EkHesap", .factory = notReady},
        {ROW(ShowMusteriEkHesapAraBul, Opener), .params = {Int, Text}, .instances = P, .normalState = true,
         .caption = secondArgument, .windowClass = "TForm_MusteriEkHesapAraBul", .factory = notReady},
        {ROW(ShowMusteriAraBul, Opener), .params = {Int, Text}, .instances = P, .normalState = true,
         .caption = secondArgument, .windowClass = "TForm_MusteriAraBul", .factory = notReady},
        {ROW(ShowSatisBarkod, Opener), .params = {Int, Int}, .rights = {"SATIS_YAP"},
         .refusal = "Satış İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_SatisBarkod", .factory = notReady},
        {ROW(ShowTahsilat, Opener), .params = {Int}, .rights = {"TAHSILAT_YAP"},
         .refusal = "Tahsilat İşlemine Girme Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_Tahsilat", .factory = notReady},
        {ROW(ShowYenidenDegerlendirme, Opener), .params = {Int}, .rights = {"YENIDEN_DEG"},
         .refusal = "Müşteri Yeniden Değerlendirme İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .normalState = true, .windowClass = "TForm_YenidenDegerlendirme", .factory = notReady},
        {ROW(ShowIade, Opener), .params = {Int}, .rights = {"IADE_YAP"},
         .refusal = "Müşteri İade İşlemine Girme Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_Iade", .factory = notReady},
        {ROW(ShowPesinSatis, Opener), .params = {Int, Int}, .rights = {"SATIS_PESIN"},
         .refusal = "Peşin Satış İşlemine Girme Hakkınız Verilmemiştir.", .instances = P, .adjust = walkInSale,
         .windowClass = "TForm_PesinSatisB", .factory = notReady},
        {ROW(ShowFaturaliSatis, Opener), .params = {Int, Int}, .instances = P, .normalState = true, .show = MFlag,
         .windowClass = "TForm_FaturaliSatis", .factory = notReady},
        {ROW(ShowOzelFatura, Opener), .params = {Int, Int, Int, Text, Double, Double}, .show = MFlag,
         .windowClass = "TFrom_OZEL_FATURA", .factory = notReady},
        {ROW(ShowSatisFisDetay, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_SatisFis_Detay", .factory = notReady},
        {ROW(ShowIadeFisDetay, Opener), .params = {Int}, .rights = {"IADE_DETAY"},
         .refusal = "Iade Detay Görme Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_IadeFis_Detay", .factory = notReady},
        {ROW(ShowPesinSatisFisDetay, Opener), .params = {Int, Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_PesinSatisFis_Detay", .factory = notReady},
        {ROW(ShowMusteriFaturaListesi, Opener), .params = {Int}, .rights = {"SATISF_LIST"},
         .refusal = "Satış Faturası Listesini Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_MusteriFaturaListesi", .factory = notReady},
        {ROW(ShowSatisFaturasiDetay, Opener), .params = {Int}, .rights = {"SATISF_DETAY"},
         .refusal = "Satış Faturası Detay Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_SatisFaturasiDetay", .factory = notReady},
        {ROW(ShowSatisFaturaKalanMallar, Opener), .params = {Int, Int}, .rights = {"ALIS_R_LIST"},
         .refusal = "ALış Fatura Kalemlerini \n\rGörme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_SatisFaturaKalanMallar", .factory = notReady},
        {ROW(ShowAlisKalemSatilanMallar, Opener), .params = {Int}, .zero = Z, .show = M,
         .windowClass = "TForm_AlisKalemSatilanMallar", .factory = notReady},
        {ROW(ShowFaturaliIade, Opener), .params = {Int}, .rights = {"IADEF_GIR"},
         .refusal = "İade Fatura Giriş Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_FaturaliIade", .factory = notReady},
        {ROW(ShowSatisMalStokListesi, Opener), .instances = P, .pleaseWait = true, .hideWaitAfterShow = true,
         .windowClass = "TForm_SatisMalStokListesi", .factory = notReady},
        {ROW(ShowTahsilatinOdedigiMallarListesi, Opener), .params = {Int}, .zero = Z, .instances = P, .show = M,
         .windowClass = "TForm_TahsilatinOdedigiMallarListesi", .factory = notReady},
        {ROW(ShowFazlaTahsilatKapatma, Opener), .params = {Int, Int}, .zero = Z, .show = M,
         .windowClass = "TForm_FazlaTahsilatKapatma", .factory = notReady},
        {ROW(ShowKomisyoncuAraBul, Opener), .params = {Int, Text}, .instances = P, .normalState = true,
         .caption = secondArgument, .windowClass = "TForm_KomisyoncuAraBul", .factory = notReady},
        {ROW(ShowKomisyoncudanTahsilat, Opener), .params = {Int}, .rights = {"TAHSILAT_YAP"},
         .refusal = "Tahsilat İşlemine Girme Hakkınız Verilmemiştir.", .normalState = true, .keepReference = false,
         .windowClass = "TForm_KomisyoncudanTahsilat", .factory = notReady},
        {ROW(ShowKomisyoncuTahsilatDagilimi, Opener), .params = {Int}, .instances = P, .normalState = true, .show = M,
         .windowClass = "TForm_Komisyoncu_Tahsilat_Dagilimi", .factory = notReady},
        {ROW(ShowSezonSonuIslemi, Opener), .params = {Int, Text}, .rights = {"EKHESAP_SEZON"},
         .refusal = "Sezon Sonu İşlemine Girme Hakkınız Verilmemiştir.", .zero = Z, .instances = P, .show = M,
         .windowClass = "TForm_SezonSonuIslemi", .factory = notReady},
        {ROW(ShowSezonSonuEkHesap, Opener), .params = {Int}, .rights = {"MUSTERI_SEZON"},
         .refusal = "Sezon Sonu Hesaplar Listesine Girme Hakkınız Verilmemiştir.", .zero = Z, .instances = P,
         .windowClass = "TForm_SezonSonuEkHesap", .factory = notReady},
        {ROW(ShowCekSenetTahsilatDetay, Opener), .params = {Int, Int}, .rights = {"FIRMA_ODEME_DEG"},
         .refusal = "Firma Odeme Detaya Girme Hakkınız Verilmemiştir.", .instances = P, .show = M,
         .windowClass = "TForm_CekSenetTahsilatDetay", .factory = notReady},
        {ROW(ShowCiroIptal, Opener), .params = {Int}, .instances = P, .show = M, .windowClass = "TForm_CiroIptal",
         .factory = notReady},
        {ROW(ShowCariIslem, Opener), .params = {Int}, .rights = {"BANKA_ISLEMLERI"},
         .refusal = "Cari Hareket Detaya Girme Hakkınız Verilmemiştir.", .windowClass = "TForm_CariIslem",
         .factory = notReady},
        {ROW(ShowBankaIslemDetay, Opener), .params = {Int}, .rights = {"BANKA_LIST", "BANKA_ISLEMLERI"},
         .refusal = "Banka Liste Görme Hakkınız Verilmemiştir.", .instances = P, .show = M,
         .windowClass = "TForm_BankaIslemDetay", .factory = notReady},
        {ROW(ShowBankaCiroTahsil, Opener), .params = {Int}, .instances = P, .show = M,
         .windowClass = "TForm_BankaCiroTahsil", .factory = notReady},
        {ROW(ShowBankaPostDurum, Opener), .params = {Int}, .instances = P, .windowClass = "TFORM_BANKA_POST_DURUM",
         .factory = notReady},
        {ROW(ShowTlYtlListe, Opener), .params = {Int}, .windowClass = "TForm_TL_YTL_LISTE", .factory = makeTlYtlListe},
        {ROW(ShowMalDetay, Opener), .params = {Int}, .rights = {"MAL_DETAY"},
         .refusal = "Mal Detaya Bakma Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_Mal_Detay", .factory = notReady},
        {ROW(ShowUrunRuhsat, Opener), .params = {Int}, .instances = P, .windowClass = "TFRM_URUN_RUHSAT",
         .factory = makeUrunRuhsat},
        {ROW(ShowMalSatisListeleri, Opener), .params = {Int, Int, Date, Date}, .instances = P, .normalState = true,
         .windowClass = "TForm_Mal_Satis_Listeleri", .factory = notReady},
        {ROW(ShowMalSatis2Listeleri, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Mal_Satis2_Listeleri", .factory = notReady},
        {ROW(ShowMalIadeListeleri, Opener), .params = {Int, Date, Date}, .instances = P, .show = M,
         .windowClass = "TForm_Mal_Iade_Listeleri", .factory = notReady},
        {ROW(ShowMalToplamlarListesi, Opener), .params = {Text, Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Mal_Toplamlar_Listesi", .factory = notReady},
        {ROW(ShowMalDepoStok, Opener), .params = {Int}, .rights = {"DEPO_LISTE"},
         .refusal = "Depolar Stok Dagılımını Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_MalDepoStok", .factory = notReady},
        {ROW(ShowMalFaturaliAlislar, Opener), .params = {Int, Bool}, .rights = {"ALIS_R_LIST"},
         .refusal = "Mala Ait Alışları Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_MalFaturaliAlislar", .factory = notReady},
        {ROW(ShowMalFaturaliGAlislar, Opener), .params = {Int}, .rights = {"ALIS_G_LIST"},
         .refusal = "Mala Ait Sipariş Alışları Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_MalFaturaliGAlislar", .factory = notReady},
        {ROW(ShowMalFaturaliSatislar, Opener), .params = {Int}, .zero = Z, .show = M,
         .windowClass = "TForm_MalFaturaliSatislar", .factory = notReady},
        {ROW(ShowMalFaturaliIadeler, Opener), .params = {Int}, .zero = Z, .show = M,
         .windowClass = "TForm_MalFaturaliIadeler", .factory = notReady},
        {ROW(ShowMalAlisIadeler, Opener), .params = {Int}, .zero = Z, .show = M, .windowClass = "TForm_MalAlisIadeler",
         .factory = notReady},
        {ROW(ShowMalDevir, Opener), .params = {Int}, .show = M, .windowClass = "TForm_MalDevir", .factory = notReady},
        {ROW(ShowMalDevirIslemi, Opener), .params = {Int}, .rights = {"GENEL_DEVR_MAL"},
         .refusal = "Mal Devir Stok Girme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_MalDevirIslemi", .factory = notReady},
        {ROW(ShowMalSDevirIslemi, Opener), .params = {Int}, .rights = {"GENEL_DEVR_MSP"},
         .refusal = "Mal Sipariş Devir Stok Girme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_MalSDevirIslemi", .factory = notReady},
        {ROW(ShowMalDevirListesi, Opener), .params = {Int}, .rights = {"LISTE_MAL_DEVIR"},
         .refusal = "Mal Devir Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_MalDevirListesi", .factory = notReady},
        {ROW(ShowDepoMalHareketListesi, Opener), .params = {Int, Int}, .zero = ZeroGuard::EitherNumber,
         .windowClass = "TForm_DepoMalHareketListesi", .factory = notReady},
        {ROW(ShowDepoStokListesi, Opener), .params = {Int}, .rights = {"DEPO_LISTE"},
         .refusal = "Depo Stok Listesini Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_DepoStokListesi", .factory = notReady},
        {ROW(ShowDepoHareketDetay, Opener), .params = {Int}, .zero = Z, .show = M,
         .windowClass = "TForm_DepoHareketDetay", .factory = notReady},
        {ROW(ShowAlisFaturasiDetay, Opener), .params = {Int}, .rights = {"ALIS_R_DETAY"},
         .refusal = "Alis Faturası İçeriğini Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_AlisFaturasiDetay", .factory = notReady},
        {ROW(ShowAlisGFaturasiDetay, Opener), .params = {Int}, .rights = {"ALIS_G_DETAY"},
         .refusal = "Alis Sipariş İçeriğini Görme Hakkınız Verilmemiştir.", .zero = Z, .show = M,
         .windowClass = "TForm_AlisGFaturasiDetay", .factory = notReady},
        {ROW(ShowAlisIadeDetay, Opener), .params = {Int}, .instances = P, .show = M,
         .windowClass = "TForm_AlisIadeDetay", .factory = notReady},
        {ROW(ShowFirmaDevirIslemi, Opener), .params = {Int}, .rights = {"GENEL_DEVR_FRM"},
         .refusal = "Firma Devir Girme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_FirmaDevirIslemi", .factory = notReady},
        {ROW(ShowFirmaMutabakat, Opener), .params = {Int}, .rights = {"FIRMA_EXTRE"},
         .refusal = "Firma Muatbakata Girme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_FirmaMutabakat", .factory = notReady},
        {ROW(ShowFirmaAlisFaturalari, Opener), .params = {Int}, .instances = P,
         .windowClass = "TForm_FirmaAlisFaturalari", .factory = notReady},
        {ROW(ShowFirmaAlisGFaturalari, Opener), .params = {Int}, .instances = P,
         .windowClass = "TForm_FirmaAlisGFaturalari", .factory = notReady},
        {ROW(ShowFirmaAlisIadeler, Opener), .params = {Int}, .instances = P, .windowClass = "TForm_FirmaAlisIadeler",
         .factory = notReady},
        {ROW(ShowGunlukOdemeler, Opener), .params = {Date, Date}, .rights = {"ODEME_DOKUM_GUN"},
         .refusal = "Günlük Ödemeleri Görme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_GunlukOdemeler", .factory = notReady},
        {ROW(ShowAyGunOdemeDokumu, Opener), .params = {Int, Date}, .rights = {"ODEME_DOKUM_AY"},
         .refusal = "Aylık Ödemeleri Görme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_Ay_GunOdemeDokumu", .factory = notReady},
        {ROW(ShowYillikOdemelerDokumu, Opener), .params = {DateTime}, .rights = {"ODEME_DOKUM_YIL"},
         .refusal = "Yıllık Ödemeleri Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_YillikOdemelerDokumu", .factory = notReady},
        {ROW(ShowBankaCekListesi, Opener), .params = {Int}, .rights = {"BANKA_LIST"},
         .refusal = "Banka Liste Görme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_Banka_Cek_Listesi", .factory = notReady},
        {ROW(ShowVerilenOdemeyiKapatma, Opener), .params = {Int, Int}, .rights = {"ODEME_KAPAMA_GIR"},
         .refusal = "Ödeme Kapama İşlemi Yapma Hakkınız Verilmemiştir.", .instances = P, .show = M,
         .windowClass = "TForm_VerilenOdemeyiKapatma", .factory = notReady},
        {ROW(ShowVerilenCekSenetOdemeleri, Opener), .params = {Int}, .rights = {"ODEME_KAPAMA_LIST"},
         .refusal = "Ödeme Kapama Listesini Görme Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_VerilenCekSenetOdemeleri", .factory = notReady},
        {ROW(ShowSatilanMallarListesi, Opener), .params = {Int}, .zero = Z, .instances = Startup,
         .windowClass = "TForm_SatilanMallarListesi", .factory = notReady},
        {ROW(ShowEkHesapTahsilatListesi, Opener), .params = {Int}, .zero = ZeroGuard::FirstPositive,
         .instances = Startup, .windowClass = "TForm_EkHesapTahsilatListesi", .factory = notReady},
        {ROW(ShowSatilanMalOdemelerListesi, Opener), .params = {Int}, .show = M,
         .windowClass = "TForm_SatilanMalOdemelerListesi", .factory = notReady},
        {ROW(ShowMusteriEkHesaplarListesi, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Musteri_EkHesaplar_Listesi", .factory = notReady},
        {ROW(ShowEkHesapGecikenler, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_EkHesap_Gecikenler", .factory = notReady},
        {ROW(ShowEkHesapToplamlarListesi, Opener), .params = {Text, Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_EkHesap_Toplamlar_Listesi", .factory = notReady},
        {ROW(ShowEkHesapIadeler, Opener), .params = {Int}, .rights = {"IADE_EKH_LISTE"},
         .refusal = "Ek Hesap İadelerini Görme Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_EkHesap_Iadeler", .factory = notReady},
        {ROW(ShowEkHesapFisListesi, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_EkHesap_Fis_Listesi", .factory = notReady},
        {ROW(ShowEkhesapSatilanMalToplamlari, Opener), .params = {Int},
         .windowClass = "TForm_EkhesapSatilanMalToplamlari", .factory = notReady},
        {ROW(ShowVadeFarkliListe, Opener), .params = {Int}, .zero = Z, .windowClass = "TForm_VadeFarkliListe",
         .factory = notReady},
        {ROW(ShowKomisyoncuEkHesaplarListesi, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Komisyoncu_EkHesaplar_Listesi", .factory = notReady},
        {ROW(ShowKomisyoncuEkHesapTahsilatlari, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Komisyoncu_EkHesap_Tahsilatlari", .factory = notReady},
        {ROW(ShowKomisyoncuTahsilatlarListesi, Opener), .params = {Int}, .instances = P, .normalState = true, .show = M,
         .windowClass = "TForm_Komisyoncu_Tahsilatlar_Listesi", .factory = notReady},
        {ROW(ShowKomisyoncuGecikenler, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Komisyoncu_Gecikenler", .factory = notReady},
        {ROW(ShowKomisyoncuToplamlarListesi, Opener), .params = {Text}, .instances = P, .normalState = true,
         .windowClass = "TForm_Komisyoncu_Toplamlar_Listesi", .factory = notReady},
        {ROW(ShowCariIslemDokumu, Opener), .params = {Int}, .rights = {"CARI_LISTE"},
         .refusal = "Cari Döküm Görme Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_Cari_Islem_Dokumu", .factory = notReady},
        {ROW(ShowCariGrupListe, Opener), .params = {Int, Text, Date, Date}, .zero = ZeroGuard::EmptyGroupName,
         .show = M, .windowClass = "TForm_CariGrupListe", .factory = notReady},
        {ROW(ShowBankaCiroluCekListesi, Opener), .params = {Int}, .rights = {"BANKA_LIST", "BANKA_CIRO_CEKLER"},
         .refusal = "Bankaya Ait Liste Alma Hakkınız Verilmemiştir.", .instances = P, .adjust = endorsedToBank,
         .windowClass = "TForm_BankaCiroluCekListesi", .factory = notReady},
        {ROW(ShowMusteriDetay, Opener), .params = {Int}, .rights = {"MUSTERI_DETAY"},
         .refusal = "Müşteri Detaya Bakma Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_Musteri_Detay", .factory = notReady},
        {ROW(ShowEkHesapDetay, Opener), .params = {Int}, .rights = {"EKHESAP_DETAY"},
         .refusal = "Ek Hesap Detaya Bakma Hakkınız Verilmemiştir.", .instances = P, .normalState = true,
         .windowClass = "TForm_EkHesap_Detay", .factory = notReady},
        {ROW(ShowKomisyoncuDetay, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Komisyoncu_Detay", .factory = notReady},
        {ROW(ShowKomisyoncuEkHesaplarDetay, Opener), .params = {Int}, .instances = P, .normalState = true,
         .windowClass = "TForm_Komisyoncu_EkHesaplar_Detay", .factory = notReady},
        {ROW(ShowCariDetay, Opener), .params = {Int}, .rights = {"CARI_DETAY"},
         .refusal = "Cari Detay Görme Hakkınız Verilmemiştir.", .instances = P, .windowClass = "TForm_CariDetay",
         .factory = notReady},
        {ROW(ShowFirmaDetay, Opener), .params = {Int}, .rights = {"FIRMA_DETAY"},
         .refusal = "Firma Detayını Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_FirmaDetay", .factory = notReady},
        {ROW(ShowBankaDetay, Opener), .params = {Int}, .rights = {"BANKA_DETAY"},
         .refusal = "Banka Detayını Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_BankaDetay", .factory = notReady},
        {ROW(ShowMstEkhKom, Opener), .params = {Int, Int, Int}, .windowClass = "TForm_MST_EKH_KOM",
         .factory = notReady},
        {ROW(ShowBankaPostTahsil, Opener), .rights = {"BANKA_CEK_TAHSIL"},
         .refusal = "Banka Post Tahsil İşlemine Girme Hakkınız Verilmemiştir.", .instances = KeepOpen,
         .windowClass = "TFORM_BANKA_POST_TAHSIL", .factory = notReady},
        {ROW(ShowKullaniciSifre, Opener), .instances = P, .show = M, .windowClass = "TForm_KullaniciSifre",
         .factory = notReady},

        // --- commands of the menu, the tool bar and the drop-down -----------
        // The cards test their own rights: a further card each time.
        {ROW(Action_MusteriNIOEOD, Action), .text = "Müşteri Tanıtımı", .keys = ctrl(Qt::Key_M),
         .normalState = true, .windowClass = "TForm_Musteri",
         .factory = notReady},
        {ROW(Action_KomisyoncuNIOEOD, Action), .text = "Komisyoncu Tanıtımı", .keys = ctrl(Qt::Key_K),
         .normalState = true, .windowClass = "TForm_Komisyoncu",
         .factory = notReady},
        {ROW(Action_MalNIOEOD, Action), .text = "Mal Tanıtımı", .keys = ctrl(Qt::Key_A),
         .normalState = true, .windowClass = "TForm_Mal", .factory = notReady},
        {ROW(Action_FirmaNIOEOD, Action), .text = "Firma Tanıtımı", .keys = ctrl(Qt::Key_F),
         .normalState = true, .windowClass = "TForm_Firma", .factory = notReady},
        {ROW(Action_CariNIOEOD, Action), .text = "Cari Tanıtımı", .keys = ctrl(Qt::Key_C),
         .normalState = true, .windowClass = "TForm_Cari", .factory = notReady},
        {ROW(Action_DepoNIOEOD, Action), .text = "Depo Tanıtımı", .keys = ctrl(Qt::Key_D),
         .normalState = true, .windowClass = "TForm_Depo", .factory = notReady},
        // The pickers test nothing: the windows that their choice opens do.
        {ROW(Action_Satis, Action), .text = "Satış", .keys = ctrl(Qt::Key_F7),
         .fixedArgs = {1, "e-vorn   Mal Satış ; Müşteri ve Ek Hesap AraBul"},
         .forwardTo = OpenerId::ShowMusteriEkHesapAraBul},
        {ROW(Action_Tahsilat, Action), .text = "Tahsilat", .keys = ctrl(Qt::Key_F8),
         .fixedArgs = {2, "e-vorn   Tahsilat ; Müşteri ve Ek Hesap AraBul"},
         .forwardTo = OpenerId::ShowMusteriEkHesapAraBul},
        {ROW(Action_YenidenDegerlendirme, Action), .text = "Yeniden Değerlendirme", .keys = ctrl(Qt::Key_F9),
         .fixedArgs = {3, "e-vorn   Yeniden Değerlendirme ; Müşteri ve Ek Hesap AraBul"},
         .forwardTo = OpenerId::ShowMusteriEkHesapAraBul},
        {ROW(Action_Iade, Action), .text = "İade", .keys = ctrl(Qt::Key_F10),
         .fixedArgs = {4, "e-vorn İade ; Müşteri ve Ek Hesap AraBul"},
         .forwardTo = OpenerId::ShowMusteriEkHesapAraBul},
        // A walk-in sale; the opener tests SATIS_PESIN.
        {ROW(Action_PesinSatis, Action), .text = "Peşin Satış", .keys = ctrl(Qt::Key_P),
         .fixedArgs = {0, 0}, .forwardTo = OpenerId::ShowPesinSatis},
        {ROW(Action_KomisyoncudanTahsilat, Action), .text = "Komisyoncudan Tahsilat", .keys = ctrl(Qt::Key_T),
         .fixedArgs = {1, "e-vorn   Komisyoncudan Tahsilat ; Komisyoncu AraBul"},
         .forwardTo = OpenerId::ShowKomisyoncuAraBul},
        {ROW(Action_STKasaIslem, Action), .text = "Kasa İşlem", .rights = {"KASA_ISLEMLERI"},
         .refusal = "Kasa İşlemlerine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_KasaIslem", .factory = notReady},
        {ROW(Action_STKasaEldenSenetTahsili, Action), .text = "Elden Cek/Senet Tahsili",
         .rights = {"KASA_CEK_TAHSIL"},
         .refusal = "Kasa Çek Tahsil İşlemlerine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_CekSenetTahsilati", .factory = notReady},
        {ROW(Action_STCariHareketGirisi, Action), .text = "Cari Hareket Girişi", .rights = {"CARI_HAREKET"},
         .refusal = "Cari Hareket İşlemlerine Girme Hakkınız Verilmemiştir.", .fixedArgs = {0},
         .windowClass = "TForm_CariIslem", .factory = notReady},
        {ROW(Action_STDepoHareketleri, Action), .text = "Depo Hareketleri", .rights = {"DEPO_HAREKET"},
         .refusal = "Depo Hareket İşlemlerine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_DepoHareket", .factory = notReady},
        {ROW(Action_AlisFaturasi, Action), .text = "Alış Faturası", .rights = {"ALIS_R_GIR"},
         .refusal = "Ali Faturasi Giriş Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_AlisFaturasi", .factory = notReady},
        {ROW(Action_FaturaliIade, Action), .text = "İade Faturası", .rights = {"IADEF_GIR"},
         .refusal = "İade Fatura Giriş Hakkınız Verilmemiştir.", .show = M, .fixedArgs = {2},
         .windowClass = "TForm_FirmaDevir", .factory = notReady},
        {ROW(Action_CekSenetTahsil, Action), .text = "Çek/Senet Tahsili", .rights = {"KASA_CEK_TAHSIL"},
         .refusal = "Çek Tahsil İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_CekSenetTahsilati", .factory = notReady},
        {ROW(Action_CekSenetListesi, Action), .text = "Müşteri Çek / Senet Listesi", .rights = {"ODEME_LISTE_MUST"},
         .refusal = "Müşteri Ödemelerini Görme Hakkınız Verilmemiştir.", .instances = P, .fixedArgs = {1},
         .windowClass = "TForm_Elimizdeki_Cek_Dokumu", .factory = notReady},
        {ROW(Action_GenelYenidenDegerlendirme, Action), .text = "Genel Yeniden Değerlendirme",
         .rights = {"GENEL_YENIDEN_DEG", "GENEL_YENI_DGR"},
         .refusal = "Genel Yeniden Değerlendirme İşlem Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_GenelYenidenDegerlendirme", .factory = notReady},
        {ROW(Action_HizliFiyatTanitimi, Action), .text = "Hızlı Fiyat Tanıtımı",
         .rights = {"MAL_FIYATLA", "GENEL_HIZL_FYT"},
         .refusal = "Hızlı Fiyat Tanımın Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_HizliFiyatTanitimi", .factory = notReady},
        {ROW(Action_KdvTanimlari, Action), .text = "Kdv Tanımları", .rights = {"GENEL_HIZL_KDV"},
         .refusal = "Hızlı KDV Değiştirme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_HizliKVDDegistirme", .factory = notReady},
        {ROW(Action_MalDevir, Action), .text = "Mal Devir İşlemleri", .rights = {"GENEL_DEVR_MAL"},
         .refusal = "Mal Devir Stok Girme Hakkınız Verilmemiştir.", .fixedArgs = {1},
         .forwardTo = OpenerId::ShowMalDevir},
        {ROW(Action_MalsiparisDevir, Action), .text = "Mal Sipariş Devir", .rights = {"GENEL_DEVR_MSP"},
         .refusal = "Mal Sipariş Devir Stok Girme Hakkınız Verilmemiştir.", .fixedArgs = {2},
         .forwardTo = OpenerId::ShowMalDevir},
        // Hidden and disabled: its handler does nothing.
        {ROW(Action_MusteriCekDevir, Action), .text = "Müşteri Çek Devir"},
        {ROW(Action_GunlukMalSatislari, Action), .text = "Günlük Mal Satışları", .rights = {"GUNLUK_MAL_SATIS"},
         .refusal = "Günlük Mal Satışlarını Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Mal_Satislari", .factory = notReady},
        {ROW(Action_GunlukMalSatisToplamlari, Action), .text = "Günlük Mal Satış Toplamları",
         .rights = {"GUNLUK_MAL_TOPLAM"},
         .refusal = "Günlük Mal Toplamlarını Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Mal_Toplamlari", .factory = notReady},
        {ROW(Action_GunlukDepoFisi, Action), .text = "Günlük Depo Fişleri", .rights = {"GUNLUK_DEPO_FIS"},
         .refusal = "Günlük Depo Fişlerini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Depo_Islemleri", .factory = notReady},
        {ROW(Action_GunlukIadeListesi, Action), .text = "Günlük İadeler Listesi", .rights = {"GUNLUK_IADE_LIST"},
         .refusal = "Günlük İade Malları Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Mal_Iadeleri", .factory = notReady},
        {ROW(Action_GunlukIadeToplamlari, Action), .text = "Günlük Mal İade Toplamları",
         .rights = {"GUNLUK_IADE_TOPLAM"},
         .refusal = "Günlük Mal İade Toplamlarını\n\rGörme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Iade_Toplamlari", .factory = notReady},
        {ROW(Act_GunlukMalAlislariR, Action), .text = "Günlük Mal Alışları", .rights = {"GUNLUK_MAL_SATIS"},
         .refusal = "Günlük Mal Alışlarını Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_GunlukMalAlislarR", .factory = notReady},
        {ROW(Action_GunlukKasaListesi, Action), .text = "Günlük Kasa Listesi", .rights = {"GUNLUK_KASA_LISTE"},
         .refusal = "Günlük Kasa Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Kasa_Dokumu", .factory = notReady},
        {ROW(Action_GunlukKasaToplami, Action), .text = "Günlük Kasa Toplamı", .rights = {"GUNLUK_KASA_TOPLAM"},
         .refusal = "Günlük Kasa Toplamlamını Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Kasa_Toplami", .factory = notReady},
        {ROW(Action_GunlukTahsilatListesi, Action), .text = "Günlük Tahsilat Listesi",
         .rights = {"GUNLUK_TAHSILAT_LST"},
         .refusal = "Günlük Tahsilat Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Gunluk_Tahsilatlar_Listesi", .factory = notReady},
        {ROW(Action_AlinanCeklerSenetler, Action), .text = "Alınan Çekler / Senetler",
         .rights = {"GUNLUK_KASA_LISTE"},
         .refusal = "Günlük Çek Girişleri Listesini\n\rGörme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Kasa_Cek_Dokumu", .factory = notReady},
        {ROW(N3FaturaToplamlar1Click, Click), .rights = {"GUNLUK_FATURA_TOPL", "RAPOR_TOP_FAT"},
         .refusal = "Günlük Fatura Toplamlarını\n\rGörme Hakkınız Verilmemiştir.",
         .windowClass = "TMAL_FATURALAR_TOPLAMLARI", .factory = notReady},
        {ROW(Action_MusteriListesi, Action), .text = "Müşteri Listesi", .rights = {"LISTE_MUSTERI"},
         .refusal = "Müşteri Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Musteri_Listesi", .factory = notReady},
        {ROW(Action_EkHesapListesi, Action), .text = "Ek Hesap Listesi", .rights = {"LISTE_EKHESAP"},
         .refusal = "Ek Hesaplar Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_EkHesap_Listesi", .factory = notReady},
        {ROW(Action_EkHesapKmsyncListesi, Action), .text = "Ekhesap Komisyoncu Listesi",
         .rights = {"LISTE_EK_KOMISYONCU"},
         .refusal = "Ek Hesap komisyoncu Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_EkHesap_Kmsync_Listesi", .factory = notReady},
        {ROW(Action_EkHesapVadeliListe, Action), .text = "EkHesap Vade Farklı Liste", .rights = {"LISTE_EK_VADEF"},
         .refusal = "Ek Hesap Vade Farklı Listeyi Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_EkHesap_Vadeli_Listesi", .factory = notReady},
        {ROW(Action_KomisyoncuListesi, Action), .text = "Komisyoncu Listesi", .rights = {"LISTE_KOMISYON"},
         .refusal = "Komisyoncu Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Komisyoncu_Listesi", .factory = notReady},
        {ROW(Action_MalFiyatListesi, Action), .text = "Mal Fiyat Listesi", .rights = {"LISTE_MAL_FIYAT"},
         .refusal = "Mal Fiyat Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Mal_Fiyat_Listesi", .factory = notReady},
        {ROW(Action_MalDevirlerListesi, Action), .text = "Mal Devirler Listesi", .rights = {"LISTE_MAL_DEVIR"},
         .refusal = "Mal Devir Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .fixedArgs = {1},
         .windowClass = "TForm_MalDevirListesi", .factory = notReady},
        {ROW(Action_FirmaListesi, Action), .text = "Firma Listesi", .rights = {"LISTE_FIRMA"},
         .refusal = "Firma Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Firma_Listesi", .factory = notReady},
        {ROW(Action_CariListesi, Action), .text = "Cari Listesi", .rights = {"LISTE_CARI_LIST"},
         .refusal = "Cari Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Cari_Listesi", .factory = notReady},
        {ROW(Action_MalStokListesi, Action), .text = "Mal Stok Listesi", .rights = {"LISTE_MAL_STOK"},
         .refusal = "Mal Stok Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Mal_Stok_Listesi", .factory = notReady},
        {ROW(Action_Net_Stok_Listesi, Action), .text = "Net Stok Listesi", .rights = {"LISTE_MAL_NET"},
         .refusal = "Mal Net Stok Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Mal_NetStok_Listesi", .factory = notReady},
        {ROW(Action_Depo_Stok_Listesi, Action), .text = "Depo Stok Listesi", .rights = {"LISTE_MAL_DEPO"},
         .refusal = "Mal Depo Stok Listesini Görme Hakkınız Verilmemiştir.",
         .windowClass = "TForm_Depo_Stoklar_Listesi", .factory = notReady},
        {ROW(Act_Mal_Kritik_Stoklistesi, Action), .text = "Mal Kritik Stok Listesi", .rights = {"LISTE_MAL_STOK"},
         .refusal = "Mal Kritik Stok Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Mal_KritikStok_Listesi", .factory = notReady},
        // The district list and the sales record card test no right.
        {ROW(Action_IlceTarimListesi, Action), .text = "İlçe Tarım Listesi", .instances = P,
         .windowClass = "TForm_IlceTarimListesi", .factory = notReady},
        {ROW(MalsatlarListesi1Click, Click), .instances = P,
         .windowClass = "TForm_Mal_Satislar_Listesi", .factory = notReady},
        {ROW(N5MalAlSatListesi1Click, Click), .rights = {"GENEL_ILCE_TAR", "ALIS_R_LIST", "LISTE_FAT_ALISLAR"},
         .refusal = "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TFORM_MAL_SARZ_LISTESI2", .factory = notReady},
        {ROW(N4MalSarzListesi1Click, Click), .instances = P, .windowClass = "TForm_Mal_ICERIK_LISTESI",
         .factory = notReady},
        {ROW(Act_Recete_listesi, Action), .text = "Reçte Listesi",
         .windowClass = "TForm_Recete_liste", .factory = notReady},
        {ROW(Action_AlisFaturaListesi, Action), .text = "Aliş Fatura Listesi",
         .rights = {"ALIS_R_LIST", "LISTE_FAT_ALISLAR"},
         .refusal = "Alis Fatura Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_AlisFaturaListesi", .factory = notReady},
        {ROW(Action_AlisIadeListesi, Action), .text = "Alış İadeler Litesi",
         .rights = {"IADEF_LIST", "LISTE_FAT_AL_IADE"},
         .refusal = "İade Fatura Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .fixedArgs = {2},
         .windowClass = "TForm_SatisFaturaListesi", .factory = notReady},
        {ROW(Action_GenelGecikenler, Action), .text = "Genel Gecikenler", .rights = {"RAPOR_GECIKENLER"},
         .refusal = "Genel Gecikenler Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Genel_Gecikenler", .factory = notReady},
        {ROW(Action_VadeliSatislar, Action), .text = "Vadeli Satışlar Listesi", .rights = {"RAPOR_VADELI"},
         .refusal = "Vadeli Satışlar Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_VadeliSatislarListesi", .factory = notReady},
        {ROW(Action_MusteriGrupToplamlari, Action), .text = "Müşteri Grup Toplamları",
         .rights = {"RAPOR_TOP_MUSTERI"},
         .refusal = "Müşteri Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_Musteri_Grup_Toplamlar", .factory = notReady},
        {ROW(Action_EkHesapGrupToplamlari, Action), .text = "Ek Hesap Grup Toplamları", .rights = {"RAPOR_TOP_EKH"},
         .refusal = "Ek Hesap Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_EkHesap_Grup_Toplamlar", .factory = notReady},
        {ROW(Action_KomisyoncuGrupToplamlari, Action), .text = "Komisyoncu Grup Toplamları",
         .rights = {"RAPOR_TOP_KOM"},
         .refusal = "Komisyoncu Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_Komisyoncu_Grup_Toplamlar", .factory = notReady},
        {ROW(Action_MalGrupToplamlari, Action), .text = "Mal Grup Toplamları", .rights = {"RAPOR_TOP_MAL"},
         .refusal = "Mal Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_Mal_Grup_Toplamlar", .factory = notReady},
        {ROW(Action_CariGrupToplamlari, Action), .text = "Cari Grup Toplamalrı", .rights = {"RAPOR_TOP_CAR"},
         .refusal = "Cari Grup Toplamları Listesini\n\r Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_CariGrupToplamlari", .factory = notReady},
        {ROW(Action_KdvRaporu, Action), .text = "Kdv Raporu", .rights = {"RAPOR_GNL_KDV"},
         .refusal = "Genl KDV Raporunu Alma \n\r Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_KDVRaporu", .factory = notReady},
        {ROW(ActionMalMaliyetListesi, Action), .text = "Mal Maliyet Listesi", .rights = {"RAPOR_GNL_MML"},
         .refusal = "Mal Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", .instances = P, .pleaseWait = true,
         .windowClass = "TForm_Mal_Maliyet_Listesi", .factory = notReady},
        {ROW(Action_Donemsel_Maliyet, Action), .text = "Mal Dönemlik Maliyet", .rights = {"RAPOR_GNL_MDM"},
         .refusal = "Mal Dönemsel Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_Mal_Donemsel_Maliyet", .factory = notReady},
        {ROW(Action_MalStokMaliyet, Action), .text = "Net Mal Maliyet", .rights = {"RAPOR_GNL_MNM"},
         .refusal = "Mal Net Maliyet Raporunu Alma \n\r Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_Mal_StokMaliyet_Listesi", .factory = notReady},
        {ROW(Action_SatisTahsilatAnalizi, Action), .text = "Satış - Tahsilat Analizi", .rights = {"ANALIZ_SAT_TAH"},
         .refusal = "Satış Tahsilat Analizini \n\rAlma Hakkınız Verilmemiştir.", .instances = P,
         .pleaseWait = true, .windowClass = "TForm_Satis_Tahsilat_Analiz", .factory = notReady},
        {ROW(Action_MalSatisAnalizi, Action), .text = "Mal Satış Analizi", .rights = {"ANALIZ_MAL_SAT"},
         .refusal = "Mal Satış Analizini \n\rAlma Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Aylik_Mal_Toplamlari", .factory = notReady},
        {ROW(Action_TahsilatToplamlari, Action), .text = "Tahsilat Toplamları", .rights = {"ANALIZ_TAHSIL"},
         .refusal = "Aylık Tahsilat Analizini \n\rAlma Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Aylik_Tahsilat_Toplamlari", .factory = notReady},
        {ROW(Action_AlisAnalizi, Action), .text = "Mal Alış Analizi", .rights = {"ANALIZ_MAL_ALS"},
         .refusal = "Mal Alış Analizini \n\rAlma Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_Aylik_Mal_Alis_Toplamlari", .factory = notReady},
        {ROW(TarihSatKarAnalizi1Click, Click), .rights = {"ANALIZ_SAT_TAH"},
         .refusal = "Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.",
         .windowClass = "TForm_Tarih_Mal_Kar_Analiz", .factory = notReady},
        {ROW(Yazici1Click, Click), .windowClass = "TForm_PRINTERSET", .factory = notReady},
        {ROW(BayiTanm1Click, Click), .rights = {"AYAR_BAYI"}, .refusal = "Bayi Tanıtım Hakkınız Verilmemiştir.",
         .instances = P, .show = M, .windowClass = "TForm_BAYI_TANITIM", .factory = makeBayiTanitim},
        {ROW(Action_MusteriGrup1, Action), .text = "Grup - &1 Düzenle", .rights = {"AYAR_MUSTERI"},
         .refusal = "Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_MusteriGrup1", .factory = notReady},
        {ROW(Action_MusteriGrup2, Action), .text = "Grup - &2 Düzenle", .rights = {"AYAR_MUSTERI"},
         .refusal = "Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_MusteriGrup2", .factory = notReady},
        {ROW(Action_MusteriGrup3, Action), .text = "Grup - &3 Düzenle", .rights = {"AYAR_MUSTERI"},
         .refusal = "Müşteri Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_MusteriGrup3", .factory = notReady},
        {ROW(Action_EkHesapGrup1, Action), .text = "Grup - &1 Düzenle", .rights = {"AYAR_EKHESAP"},
         .refusal = "Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_EkHesapGrup1", .factory = notReady},
        {ROW(Action_EkHesapGrup2, Action), .text = "Grup - &2 Düzenle", .rights = {"AYAR_EKHESAP"},
         .refusal = "Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_EkHesapGrup2", .factory = notReady},
        {ROW(Action_EkHesapGrup3, Action), .text = "Grup - &3 Düzenle", .rights = {"AYAR_EKHESAP"},
         .refusal = "Ek Hesap Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_EkHesapGrup3", .factory = notReady},
        {ROW(Action_MalGrup1, Action), .text = "Grup - &1 Düzenle", .rights = {"AYAR_MAL"},
         .refusal = "Mal Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M, .windowClass = "TForm_MalGrup1",
         .factory = notReady},
        {ROW(Action_MalGrup2, Action), .text = "Grup - &2 Düzenle", .rights = {"AYAR_MAL"},
         .refusal = "Mal Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M, .windowClass = "TForm_MalGrup2",
         .factory = notReady},
        {ROW(Action_CariGrup1, Action), .text = "Grup - &1 Düzenle", .rights = {"AYAR_CARI"},
         .refusal = "Cari Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_CariGrup1", .factory = notReady},
        {ROW(Action_CariGrup2, Action), .text = "Grup - &2 Düzenle", .rights = {"AYAR_CARI"},
         .refusal = "Cari Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_CariGrup2", .factory = notReady},
        {ROW(Action_FirmaGrup, Action), .text = "&Firma Grup Düzenle", .rights = {"AYAR_FIRMA"},
         .refusal = "Firma Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_FirmaGrup", .factory = notReady},
        {ROW(Action_KomisyoncuGrup, Action), .text = "&Komisyoncu Grup Düzenle", .rights = {"AYAR_KOMIS"},
         .refusal = "Komisyoncu Grup Düzelt / Silme? Hakkınız Verilmemiştir.", .show = M,
         .windowClass = "TForm_KomisyoncuGrup", .factory = notReady},
        {ROW(lemSaylar1Click, Click), .rights = {"AYAR_ISLEM"},
         .refusal = "İşlem Sayılarını görme? Hakkınız Verilmemiştir.", .show = M, .windowClass = "TForm_IslemSayisi",
         .factory = makeIslemSayisi},
        {ROW(Hakknda1Click, Click), .instances = P, .show = M, .windowClass = "TForm_About", .factory = makeAbout},
        {ROW(leTarmListesi11Click, Click), .rights = {"GENEL_ILCE_TAR"},
         .refusal = "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.",
         .forwardTo = OpenerId::SatisListesiGnder1Click},
        {ROW(SatisListesiGnder1Click, Click), .rights = {"GENEL_ILCE_TAR"},
         .refusal = "İlçe Tarım Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_ILCETARIMGONDER", .factory = notReady},

        // --- further commands: the invoiced sale (Ctrl+U only), the order
        // track, the supplier payments and papers, the bank, the places --------
        {ROW(Action_FaturaliSatis, Action), .text = "Faturalı Satış", .keys = ctrl(Qt::Key_U),
         .rights = {"SATISF_GIR"},
         .refusal = "Satış Faturası Girme Hakkınız Verilmemiştir.",
         .fixedArgs = {1, "e-vorn   Satış Fatura ; Müşteri AraBul"}, .forwardTo = OpenerId::ShowMusteriAraBul},
        {ROW(Action_AlisGFatura, Action), .text = "Alis Sipariş", .rights = {"ALIS_G_GIR"},
         .refusal = "Alış Sipariş Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_AlisGFaturasi", .factory = notReady},
        {ROW(Action_AlisFaturaGListesi, Action), .text = "Alış Sipariş Listesi",
         .rights = {"ALIS_G_LIST", "LISTE_FAT_SIPARIS"},
         .refusal = "Alis Siparişleri Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_AlisGFaturaListesi", .factory = notReady},
        {ROW(Action_SatisFaturaListesi, Action), .text = "Satış Fatura Listesi",
         .rights = {"SATISF_LIST", "LISTE_FAT_SATIS"},
         .refusal = "Satış Fatura Listesini Görme Hakkınız Verilmemiştir.", .instances = P, .fixedArgs = {1},
         .windowClass = "TForm_SatisFaturaListesi", .factory = notReady},
        {ROW(Action_CSFirmaOdeme, Action), .text = "Firma Ödeme İşlemleri", .rights = {"FIRMA_ODEME_GIR"},
         .refusal = "Firma Ödeme İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_FirmaOdeme", .factory = notReady},
        {ROW(Action_CSVerilenCeklerListesi, Action), .text = "Verilen Çekler Listesi",
         .rights = {"ODEME_LISTE_VERL", "ODEME_KAPAMA_GIR"},
         .refusal = "Ödeme Kapama İşlemi Yapma Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_VerilenCekSenetListesi", .factory = notReady},
        {ROW(Action_YillikOdemeler, Action), .text = "Yıllık Odeme Dökümü",
         .adjust = now, .forwardTo = OpenerId::ShowYillikOdemelerDokumu},
        {ROW(Action_OdenmisCekSenetler, Action), .text = "Ödenmiş Çek Ve Senetler", .rights = {"ODEME_LISTE_ODNM"},
         .refusal = "Ödenmiş Çek Senetleri Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_OdenmisCekSenetler", .factory = notReady},
        {ROW(Action_CekSenetCiro, Action), .text = "Çek / Senet Ciro", .rights = {"ODEME_CIRO_FIRMA"},
         .refusal = "Firmaya Çek Ciro İşlemi Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_CekSenetCirosu", .factory = notReady},
        {ROW(Action_CiroluCekSenetler, Action), .text = "Ciro Edilmiş Çek Senetler", .rights = {"ODEME_LISTE_CIRO"},
         .refusal = "Ciro Ödemelerini Görme Hakkınız Verilmemiştir.", .instances = P, .fixedArgs = {2},
         .windowClass = "TForm_Elimizdeki_Cek_Dokumu", .factory = notReady},
        {ROW(Action_FirmaDevir, Action), .text = "Firma Devir Girişleri", .rights = {"GENEL_DEVR_FRM"},
         .refusal = "Firma Devir Girme Hakkınız Verilmemiştir.", .show = M, .fixedArgs = {1},
         .windowClass = "TForm_FirmaDevir", .factory = notReady},
        {ROW(Action_AlisIade, Action), .text = "Sipariş İade", .rights = {"IADEF_GIR"},
         .refusal = "Sipariş İade Giriş Hakkınız Verilmemiştir.", .instances = P, .windowClass = "TForm_AlisIade",
         .factory = notReady},
        {ROW(Action_SiparisIadeListesi, Action), .text = "Sipariş İade Listesi",
         .rights = {"IADEF_LIST", "LISTE_FAT_SP_IADE"},
         .refusal = "Sipariş Alış İadeleri Listesini Görme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_AlisIadeListesi", .factory = notReady},
        {ROW(Action_BankaIslemleri, Action), .text = "Banka İşlemleri", .rights = {"BANKA_ISLEMLERI"},
         .refusal = "Banka İşlemlerine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_BankaIslemleri", .factory = notReady},
        {ROW(Action_BankaCekVerme, Action), .text = "Banak Çek Ciro",
         .rights = {"ODEME_CIRO_BANKA", "BANKA_CEK_CIRO"},
         .refusal = "Bankaya Çek Verme İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_BankaCekSenetCirosu", .factory = notReady},
        {ROW(Action_BankadaCiroluCekler, Action), .text = "&6 Bankada Cirolu Çekler", .rights = {"BANKA_CEK_CIRO"},
         .refusal = "Bankaya Cirolu Çekleri Görme Hakkınız Verilmemiştir.", .instances = P, .fixedArgs = {0, 1},
         .windowClass = "TForm_BankaCiroluCekListesi", .factory = notReady},
        {ROW(Action_BankaCekIade, Action), .text = "Banka Çek İade", .rights = {"BANKA_CEK_IADE"},
         .refusal = "Bankaya Çek İade İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .fixedArgs = {0, 2}, .windowClass = "TForm_BankaCiroluCekListesi", .factory = notReady},
        {ROW(Action_BankaCiroCekTahsil, Action), .text = "Banka Çek Tahsili", .rights = {"BANKA_CEK_TAHSIL"},
         .refusal = "Bankaya Çek Tahsil İşlemine Girme Hakkınız Verilmemiştir.", .instances = P,
         .fixedArgs = {0, 3}, .windowClass = "TForm_BankaCiroluCekListesi", .factory = notReady},
        {ROW(Action_FirmaODemeAnaliz, Action), .text = "Firma Ödeme Analiz", .rights = {"ANALIZ_FIR_ODE"},
         .refusal = "Firma Ödeme Analizini \n\rAlma Hakkınız Verilmemiştir.", .instances = P,
         .windowClass = "TForm_FirmaOdemeToplam", .factory = notReady},
        {ROW(Act_YazarkasaCikis, Action), .text = "Yazar Kasa Çıkışlar",
         .windowClass = "TForm_Yazarkasa_Cikis", .factory = notReady},
        {ROW(Action_Sehirler, Action), .text = "Ş&ehirler - Sil",
         .show = M, .windowClass = "TForm_Sehirler", .factory = notReady},
        {ROW(Action_Ilceler, Action), .text = "İ&lçe Sil",
         .show = M, .windowClass = "TForm_Ilceler", .factory = notReady},
        // The bank card tests its own rights, as the other cards do.
        {ROW(Action_BankaNIOEOD, Action), .text = "Banka Tanıtımı", .keys = ctrl(Qt::Key_B),
         .normalState = true, .windowClass = "TForm_Banka",
         .factory = notReady},
        {ROW(BankalarPostTahsilatiClick, Click), .forwardTo = OpenerId::ShowBankaPostTahsil},
        {ROW(N3MteriSatKarAnalizi1Click, Click), .rights = {"ANALIZ_SAT_TAH"},
         .refusal = "Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.",
         .windowClass = "TForm_Musteri_Mal_Kar_Analiz", .factory = notReady},
        {ROW(N2MalSatKarAnalizi1Click, Click), .rights = {"ANALIZ_SAT_TAH"},
         .refusal = "Satış Kar Analizini \n\rAlma Hakkınız Verilmemiştir.", .windowClass = "TForm_Mal_Kar_Analiz",
         .factory = notReady},
    };
}

#undef ROW

// Tells whether the arguments are too empty to open a window for; true makes open() return 0
// without any message. It is asked after conversion and adjustment, so it judges the values that
// the window would get. Reading past the end of the list is allowed: value() then gives an invalid
// variant, which counts as 0 or as an empty text.
bool zeroGuarded(ZeroGuard guard, const QVariantList& args)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when ZeroGuard grows.
    switch (guard) {
    // Arguments of 0 are let through, for rows where 0 is a usable value.
    case ZeroGuard::None: return false;
    // Stops at exactly 0: ShowMalDetay names no guard and opens with 0, ShowMalDepoStok does not.
    // A negative number such as -1 passes.
    case ZeroGuard::FirstNumber: return args.value(0).toInt() == 0;
    // Stricter than FirstNumber: -1 is stopped along with 0, and 1 is the lowest number that
    // passes. ShowEkHesapTahsilatListesi uses it.
    case ZeroGuard::FirstPositive: return args.value(0).toInt() <= 0;
    // Both numbers are needed: (5, 0) and (0, 3) are stopped, (5, 3) goes on. A call with one
    // argument is stopped as well, because the missing second one reads as 0.
    case ZeroGuard::EitherNumber: return args.value(0).toInt() == 0 || args.value(1).toInt() == 0;
    // Looks at the second argument, which is the text in the {Int, Text, Date, Date} of
    // ShowCariGrupListe. The number in front of it is not tested, so (0, A) passes. A text of
    // blanks is not empty and passes too.
    case ZeroGuard::EmptyGroupName: return args.value(1).toString().isEmpty();
    }
    // Reached only by a value that is no named enumerator, and needed because the compiler has to
    // see a result on every path.
    return false;
}

// Makes the coming show() bring the window up at its normal size, even if the form was set up as
// maximized or was minimized when last used. It has to run before the window is shown, otherwise
// the user would see it change size.
void setNormalState(QWidget* window)
{
    // Clears just the three size states and keeps the other bits, such as the active flag. For a
    // window that is maximized and active, active alone is left.
    window->setWindowState(window->windowState()
                           & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

}  // namespace

// --- the table ---------------------------------------------------------------

static std::vector<OpenerRow>& mutableOpenerTable()
{
    // Built on the first call and then kept until the program ends, so no other static object can
    // find it half made. After that the vector is not resized, only a factory inside a row is
    // replaced, and references to rows therefore stay good.
    static std::vector<OpenerRow> table = [] {
        // A local copy, so that the checks below run before any caller can get at the table.
        std::vector<OpenerRow> rows = makeTable();
        // Catches a row that was added or removed without its OpenerId. Count serves as the number
        // of ids and has no row of its own. Q_ASSERT is compiled out in ordinary release builds,
        // so a mismatch shows up in a debug run.
        Q_ASSERT(rows.size() == std::size_t(OpenerId::Count));
        // Checks position against id row by row: the row at index 0 must carry the id with value
        // 0, and so on. Two swapped rows keep the size right but fail here; without this check a
        // command would open the window of another.
        for (std::size_t i = 0; i < rows.size(); ++i)
            Q_ASSERT(rows[i].id == OpenerId(i));
        // Returned by name, so the rows are moved or built in place and not copied.
        return rows;
    }();
    // The writable table stays inside this file: openerTable hands it out as const, and
    // setWindowFactory is the one function that changes it.
    return table;
}

// Read access for code that walks over all the rows. The reference stays valid for the whole run,
// and a factory set later through setWindowFactory shows up in it, because it is the same vector.
const std::vector<OpenerRow>& openerTable()
{
    return mutableOpenerTable();
}

void setWindowFactory(OpenerId id, WindowFactory factory)
{
    // A null factory is turned into notReady because open() treats a null one as a command without
    // effect, which would leave the user without any answer. at() throws std::out_of_range when
    // the id is past the last row, as OpenerId::Count is.
    mutableOpenerTable().at(std::size_t(id)).factory = factory ? factory : &notReady;
}

// Finds the row by its position and not by a search, which relies on the table having the order of
// OpenerId. The returned reference may be kept, since the rows stay where they are.
const OpenerRow& openerRow(OpenerId id)
{
    // The bounds check of at() turns an id such as OpenerId::Count into an exception instead of a
    // read past the table.
    return openerTable().at(std::size_t(id));
}

// Tells whether a row makes a window of its own. It looks at this row alone: one that just
// forwards gives no factory and counts as not ready, whatever its target does, so for those rows
// ask about forwardTo.
bool windowReady(const OpenerRow& row)
{
    return row.factory != nullptr && row.factory != &notReady;
}

// --- references, rights ------------------------------------------------------

namespace {

// Holds the window last opened for each class name. The QPointers do not own the windows: when one
// is deleted, its entry turns null by itself, and a test of the pointer tells whether the window
// still exists.
QHash<QString, QPointer<QWidget>>& references()
{
    // Created on first use, so it is there for any caller, whatever the order in which static
    // objects are set up.
    static QHash<QString, QPointer<QWidget>> refs;
    return refs;
}

}  // namespace

// Gives the slot of a class name for reading as well as for writing. Use the returned reference at
// once: a later call with a new name can make the hash grow and move its entries, and the old
// reference would then point to nothing.
QPointer<QWidget>& windowReference(const QString& windowClass)
{
    // The [] operator adds a null entry for a name not seen before, so asking for a window that
    // was never opened is allowed and gives null. The name has to match the windowClass of the row
    // letter for letter, since case counts.
    return references()[windowClass];
}

// Forgets the windows without closing or deleting them. Afterwards a ClosePrevious row finds
// nothing to close and a KeepOpen row may open again, even if the old window is still on the
// screen.
void clearWindowReferences()
{
    // The entries are emptied and not removed, so the hash keeps its layout during the loop and
    // slots handed out by windowReference remain valid.
    for (QPointer<QWidget>& ref : references())
        ref.clear();
}

// Asks the option set of the data module about the whole list in one call. Rows without rights do
// not come here, because open() tests for an empty list first, and so they also work while there
// is no data module.
bool rightsGranted(const QStringList& rights)
{
    // Without the data module the answer is no, so a row that names a right stays shut until the
    // data is there. The test of the pointer has to come first, since the call behind it goes
    // through that pointer.
    return data::ZELPData && data::ZELPData->Options.all(rights);
}

// Tells the user why a command did not open, if the option for such messages is on. The caller
// returns 0 in either case, so with the option off a refused command simply does nothing.
void announceRefusal(const QString& text)
{
    // Both conditions are needed: with no data module rightsGranted has refused as well, and there
    // is then no option to read, so the refusal stays silent.
    if (data::ZELPData && data::ZELPData->Options.flag(QStringLiteral("MESAJ_VER")))
        platform::ui::messageDlg(text, MsgKind::Confirmation, unsigned(MsgButton::Ok), 0);
}

// Runs a window modally and returns when it is finished. A QDialog does this by itself and gives
// its result code; any other widget is run in a local event loop that ends when the widget is
// hidden or destroyed, and the result is then 0. Callers can therefore tell accepted from rejected
// only for dialogs.
int showModal(QWidget* window)
{
    // qobject_cast goes by the real type of the object, so a form that derives from QDialog takes
    // this path although it arrives as a plain QWidget pointer.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();

    // Another window runs modally until it is hidden or gone.
    class HideWatcher : public QObject {
    public:
        // Keeps a reference to the loop, so the loop has to live longer than the watcher. The
        // local variables below are declared in that order and are destroyed in the reverse one.
        explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Closing a window hides it, so this one event covers both close() and hide(). The
            // window need not be deleted for the loop to end.
            if (event->type() == QEvent::Hide)
                m_loop.quit();
            // False passes the event on to the window, which still handles its own hiding; true
            // would swallow it.
            return false;
        }

    private:
        QEventLoop& m_loop;
    };
    // A loop of its own holds up this function while paint, key and mouse events are still
    // delivered, so the caller waits without freezing the screen.
    QEventLoop loop;
    HideWatcher watcher(loop);
    // The window may be deleted while the loop runs, for instance when it deletes itself on
    // closing. The QPointer turns null in that case, which the raw pointer cannot show.
    QPointer<QWidget> guard(window);
    // Installed before show(), so that a window which hides itself while it is being shown is
    // noticed too.
    window->installEventFilter(&watcher);
    // Second way out of the loop: a window that is deleted without a hide event would otherwise
    // leave the loop waiting for good.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Has to be set before show(), because Qt does not apply a new modality to a window that is
    // already visible until it is hidden and shown again.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    // A window can hide itself in its own show code. The quit() sent then has no effect, since the
    // loop is not running yet, and an exec() started afterwards would wait for a hide event that
    // has already passed.
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // Only a window that still exists is put back into its earlier state. One that was deleted has
    // taken its event filter list along with it.
    if (guard) {
        guard->removeEventFilter(&watcher);
        // The same object may be shown again later without being modal, and it would block the
        // other windows if the modality were left on it.
        guard->setWindowModality(Qt::NonModal);
    }
    // A plain widget has no result code, so this is the same 0 that the non-modal path of open()
    // gives.
    return 0;
}

// --- the one way to open a window -----------------------------------------------

namespace {

// The single slot for a watcher, held in a function so that it exists on first use. It starts out
// empty, which shell::open tests before calling it.
OpenerWatcher& watcher()
{
    static OpenerWatcher w;
    return w;
}

}  // namespace

// Installs the one watcher and replaces the one before it. Passing an empty one switches the
// watching off.
void setOpenerWatcher(OpenerWatcher w)
{
    // The parameter is already this function's own copy, so it can be moved into the slot.
    watcher() = std::move(w);
}

// Entry for windows that hold no pointer to the main form. It reports the call to the watcher and
// lets the main form run the row. Calls made directly on TMainForm, and the hop from a forwarding
// row to its target, do not pass here and so are not reported.
int open(OpenerId id, const QVariantList& args)
{
    // Read once into a local pointer, which is then used for both the test and the call.
    TMainForm* main = MainForm.data();
    // Without a main form nothing is opened and the watcher hears nothing either. The 0 cannot be
    // told from that of a window opened without being modal.
    if (!main)
        return 0;
    // The watcher is called before the rights are tested and sees the arguments just as the caller
    // gave them: without fixedArgs, conversion or adjustment. It is thus told of calls that are
    // refused afterwards as well.
    if (watcher())
        watcher()(id, args);
    return main->open(id, args);
}

// --- the opener pattern --------------------------------------------------------

int TMainForm::open(OpenerId id, const QVariantList& args)
{
    // The id only serves to find the row; the overload that takes a row does the work, and
    // forwarding goes through that overload too.
    return open(openerRow(id), args);
}

// Runs one row, and the order matters: rights, then arguments, then guard, then forwarding, and
// only then the window itself. Action_Satis, for instance, has no rights, takes its fixed (1,
// title) and forwards it; ShowMusteriEkHesapAraBul converts it to int and text, closes its
// previous window and calls its factory. The result is that of showModal for a modal window and 0
// in all other cases, so 0 does not mean that nothing was opened.
int TMainForm::open(const OpenerRow& row, const QVariantList& callerArgs)
{
    // Tested before anything else, so a refused call closes no window and puts up no wait box. A
    // row with an empty list skips the test, which lets it work without the data module.
    if (!row.rights.isEmpty() && !rightsGranted(row.rights)) {
        announceRefusal(row.refusal);
        return 0;
    }
    // A caller's arguments replace the fixed ones as a whole; the two lists are not merged. A
    // caller that gives one value to a row with the fixed (0, 2) loses the 2. The copy is needed
    // because the steps below change the list.
    QVariantList args = callerArgs.isEmpty() ? row.fixedArgs : callerArgs;
    // Runs to the end of the shorter list, so missing arguments are not filled in and surplus ones
    // keep their type. With {Int, Text}, the arguments 5, 7 and true become the number 5, the text
    // 7 and an unchanged true. A value that cannot be converted is left as a null of the wanted
    // type, which reads as 0 or as an empty text.
    for (qsizetype i = 0; i < args.size() && i < qsizetype(row.params.size()); ++i)
        args[i].convert(QMetaType(row.params[std::size_t(i)]));
    // Comes after the conversion, so that an adjuster can rely on the listed types, and before the
    // guard, so that the guard sees the final values. An adjuster may also add arguments: for
    // ShowBankaCiroluCekListesi, (5) becomes (5, 1), although the row lists a single Int.
    if (row.adjust)
        row.adjust(args);
    // Ends without a message, unlike the refusal above. It stands before the closing of the
    // previous window, so a call without a record leaves that window open.
    if (zeroGuarded(row.zero, args))
        return 0;
    // The target runs through this whole function again, with its own rights, conversion and
    // guard, and gets the arguments as they are now. If the list is empty, the target's fixedArgs
    // take over. Each forwarding row in the table leads to one that does not forward, so there is
    // a single hop; a circle of rows would never come to an end.
    if (row.forwards())
        return open(openerRow(row.forwardTo), args);
    // A row with neither target nor factory, such as Action_MusteriCekDevir, ends here.
    if (!row.factory)
        return 0;

    // Valid for the two tests that follow and not used after the factory has run, since a factory
    // that opens another class could move the entries of the hash.
    QPointer<QWidget>& reference = windowReference(row.windowClass);
    // The reference counts as set as long as the object exists, hidden or not. A window of such a
    // row has to be deleted on closing, or the command will not open it a second time.
    if (row.instances == Instances::KeepOpen && reference)
        return 0;
    // Comes before the factory, so the old window has handled its closing before the new one is
    // created and takes over the globals. The reference may be null, either because the class was
    // not opened yet or because its window has since been deleted.
    if (row.instances == Instances::ClosePrevious && reference)
        reference->close();
    // Put up before the factory is called, because creating the window is part of what the user
    // waits for. The pointer is tested since the box may not exist, and the row then runs without
    // it.
    if (row.pleaseWait && Form_Bekleyiniz)
        Form_Bekleyiniz->showAndPaint();

    // The factory gets the converted and adjusted arguments and returns a window that is not shown
    // yet. Title, window state and modality are settled below, before or around the showing.
    QWidget* window = row.factory(args);
    if (!window)
        return 0;
    // Windows made at start-up keep their own reference.
    if (row.keepReference && row.instances != Instances::StartupWindow)
        windowReference(row.windowClass) = window;
    // Done before either way of showing, so that it holds for modal and non-modal windows alike.
    if (row.normalState)
        setNormalState(window);

    // The flag is read from the final arguments and only for ModalWhenFlag. A missing second
    // argument reads as 0 and gives a window that is not modal.
    const bool modal = row.show == ShowMode::Modal
                       || (row.show == ShowMode::ModalWhenFlag && args.value(1).toInt() != 0);
    if (modal) {
        // The title has to be set before the call below, which returns only when the window is
        // finished and may have been deleted.
        if (row.caption)
            window->setWindowTitle(row.caption(args));
        // Returns from here, so nothing below applies to modal windows: neither the new parent nor
        // the hiding of the wait box.
        return showModal(window);
    }
    // Opened from a window that runs modally: a window of that one, so that
    // it can be used while its opener stays open.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window && !window->parentWidget())
        window->setParent(modal, window->windowFlags() | Qt::Window);
    // Comes after setParent, because changing the parent hides a widget.
    window->show();
    // Raising puts the window on top of its neighbours and activating asks for the keyboard focus;
    // show() alone promises neither when the window was already visible.
    window->raise();
    window->activateWindow();
    // Set last on this path, so the caption wins over a title that the window gives itself while
    // it is being shown.
    if (row.caption)
        window->setWindowTitle(row.caption(args));
    // The wait box is taken down only once the window is on the screen, which leaves no gap
    // between the two. ShowSatisMalStokListesi is the row that asks for this.
    if (row.hideWaitAfterShow && Form_Bekleyiniz)
        Form_Bekleyiniz->hide();
    // The window is still open at this point. A caller that needs it can get it from
    // windowReference by the class name, provided that the row stores its reference.
    return 0;
}

}  // namespace shell
