#pragma once
// The opener pattern of the main window, written once and driven by one
// table: a row per opener (the Show... values of OpenerId, which the other
// windows open with shell::open) and per command of the menu, tool bar and
// drop-down, with the arguments it takes, the rights it tests, the text it
// shows on a refusal, its steps and the window it makes.  A command's action (caption,
// shortcut, what it runs) is made from its row; the menu, the tool bar and
// the drop-down (MenuCommands.cpp) place items that run it.
//
// The steps, in order: the right test (all flags of the row; refused: the
// refusal text when MESAJ_VER is on, otherwise silence); the zero guard; the
// previous window of the class closed (or kept, or one more made); the
// please-wait window; creation; normal window state; modal or modeless show;
// the caption after showing.
#include <QKeySequence>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <vector>

namespace shell {

// Every row of the table, in table order.
enum class OpenerId {
    // Openers that other windows call with record numbers.
    ShowEkHesap,
    ShowMusteriEkHesapAraBul,
    ShowMusteriAraBul,
    ShowSatisBarkod,
    ShowTahsilat,
    ShowYenidenDegerlendirme,
    ShowIade,
    ShowPesinSatis,
    ShowFaturaliSatis,
    ShowOzelFatura,
    ShowSatisFisDetay,
    ShowIadeFisDetay,
    ShowPesinSatisFisDetay,
    ShowMusteriFaturaListesi,
    ShowSatisFaturasiDetay,
    ShowSatisFaturaKalanMallar,
    ShowAlisKalemSatilanMallar,
    ShowFaturaliIade,
    ShowSatisMalStokListesi,
    ShowTahsilatinOdedigiMallarListesi,
    ShowFazlaTahsilatKapatma,
    ShowKomisyoncuAraBul,
    ShowKomisyoncudanTahsilat,
    ShowKomisyoncuTahsilatDagilimi,
    ShowSezonSonuIslemi,
    ShowSezonSonuEkHesap,
    ShowCekSenetTahsilatDetay,
    ShowCiroIptal,
    ShowCariIslem,
    ShowBankaIslemDetay,
    ShowBankaCiroTahsil,
    ShowBankaPostDurum,
    ShowTlYtlListe,
    ShowMalDetay,
    ShowUrunRuhsat,
    ShowMalSatisListeleri,
    ShowMalSatis2Listeleri,
    ShowMalIadeListeleri,
    ShowMalToplamlarListesi,
    ShowMalDepoStok,
    ShowMalFaturaliAlislar,
    ShowMalFaturaliGAlislar,
    ShowMalFaturaliSatislar,
    ShowMalFaturaliIadeler,
    ShowMalAlisIadeler,
    ShowMalDevir,
    ShowMalDevirIslemi,
    ShowMalSDevirIslemi,
    ShowMalDevirListesi,
    ShowDepoMalHareketListesi,
    ShowDepoStokListesi,
    ShowDepoHareketDetay,
    ShowAlisFaturasiDetay,
    ShowAlisGFaturasiDetay,
    ShowAlisIadeDetay,
    ShowFirmaDevirIslemi,
    ShowFirmaMutabakat,
    ShowFirmaAlisFaturalari,
    ShowFirmaAlisGFaturalari,
    ShowFirmaAlisIadeler,
    ShowGunlukOdemeler,
    ShowAyGunOdemeDokumu,
    ShowYillikOdemelerDokumu,
    ShowBankaCekListesi,
    ShowVerilenOdemeyiKapatma,
    ShowVerilenCekSenetOdemeleri,
    ShowSatilanMallarListesi,
    ShowEkHesapTahsilatListesi,
    ShowSatilanMalOdemelerListesi,
    ShowMusteriEkHesaplarListesi,
    ShowEkHesapGecikenler,
    ShowEkHesapToplamlarListesi,
    ShowEkHesapIadeler,
    ShowEkHesapFisListesi,
    ShowEkhesapSatilanMalToplamlari,
    ShowVadeFarkliListe,
    ShowKomisyoncuEkHesaplarListesi,
    ShowKomisyoncuEkHesapTahsilatlari,
    ShowKomisyoncuTahsilatlarListesi,
    ShowKomisyoncuGecikenler,
    ShowKomisyoncuToplamlarListesi,
    ShowCariIslemDokumu,
    ShowCariGrupListe,
    ShowBankaCiroluCekListesi,
    ShowMusteriDetay,
    ShowEkHesapDetay,
    ShowKomisyoncuDetay,
    ShowKomisyoncuEkHesaplarDetay,
    ShowCariDetay,
    ShowFirmaDetay,
    ShowBankaDetay,
    ShowMstEkhKom,
    ShowBankaPostTahsil,
    ShowKullaniciSifre,

    // Commands of the menu, the tool bar and the drop-down button.
    Action_MusteriNIOEOD,
    Action_KomisyoncuNIOEOD,
    Action_MalNIOEOD,
    Action_FirmaNIOEOD,
    Action_CariNIOEOD,
    Action_DepoNIOEOD,
    Action_Satis,
    Action_Tahsilat,
    Action_YenidenDegerlendirme,
    Action_Iade,
    Action_PesinSatis,
    Action_KomisyoncudanTahsilat,
    Action_STKasaIslem,
    Action_STKasaEldenSenetTahsili,
    Action_STCariHareketGirisi,
    Action_STDepoHareketleri,
    Action_AlisFaturasi,
    Action_FaturaliIade,
    Action_CekSenetTahsil,
    Action_CekSenetListesi,
    Action_GenelYenidenDegerlendirme,
    Action_HizliFiyatTanitimi,
    Action_KdvTanimlari,
    Action_MalDevir,
    Action_MalsiparisDevir,
    Action_MusteriCekDevir,
    Action_GunlukMalSatislari,
    Action_GunlukMalSatisToplamlari,
    Action_GunlukDepoFisi,
    Action_GunlukIadeListesi,
    Action_GunlukIadeToplamlari,
    Act_GunlukMalAlislariR,
    Action_GunlukKasaListesi,
    Action_GunlukKasaToplami,
    Action_GunlukTahsilatListesi,
    Action_AlinanCeklerSenetler,
    N3FaturaToplamlar1Click,
    Action_MusteriListesi,
    Action_EkHesapListesi,
    Action_EkHesapKmsyncListesi,
    Action_EkHesapVadeliListe,
    Action_KomisyoncuListesi,
    Action_MalFiyatListesi,
    Action_MalDevirlerListesi,
    Action_FirmaListesi,
    Action_CariListesi,
    Action_MalStokListesi,
    Action_Net_Stok_Listesi,
    Action_Depo_Stok_Listesi,
    Act_Mal_Kritik_Stoklistesi,
    Action_IlceTarimListesi,
    MalsatlarListesi1Click,
    N5MalAlSatListesi1Click,
    N4MalSarzListesi1Click,
    Act_Recete_listesi,
    Action_AlisFaturaListesi,
    Action_AlisIadeListesi,
    Action_GenelGecikenler,
    Action_VadeliSatislar,
    Action_MusteriGrupToplamlari,
    Action_EkHesapGrupToplamlari,
    Action_KomisyoncuGrupToplamlari,
    Action_MalGrupToplamlari,
    Action_CariGrupToplamlari,
    Action_KdvRaporu,
    ActionMalMaliyetListesi,
    Action_Donemsel_Maliyet,
    Action_MalStokMaliyet,
    Action_SatisTahsilatAnalizi,
    Action_MalSatisAnalizi,
    Action_TahsilatToplamlari,
    Action_AlisAnalizi,
    TarihSatKarAnalizi1Click,
    Yazici1Click,
    BayiTanm1Click,
    Action_MusteriGrup1,
    Action_MusteriGrup2,
    Action_MusteriGrup3,
    Action_EkHesapGrup1,
    Action_EkHesapGrup2,
    Action_EkHesapGrup3,
    Action_MalGrup1,
    Action_MalGrup2,
    Action_CariGrup1,
    Action_CariGrup2,
    Action_FirmaGrup,
    Action_KomisyoncuGrup,
    lemSaylar1Click,
    Hakknda1Click,
    leTarmListesi11Click,
    SatisListesiGnder1Click,

    // Further commands: the invoiced sale (Ctrl+U only), the order track,
    // the supplier payments and papers, the bank, the places, the bank card
    // and the profit analyses.
    Action_FaturaliSatis,
    Action_AlisGFatura,
    Action_AlisFaturaGListesi,
    Action_SatisFaturaListesi,
    Action_CSFirmaOdeme,
    Action_CSVerilenCeklerListesi,
    Action_YillikOdemeler,
    Action_OdenmisCekSenetler,
    Action_CekSenetCiro,
    Action_CiroluCekSenetler,
    Action_FirmaDevir,
    Action_AlisIade,
    Action_SiparisIadeListesi,
    Action_BankaIslemleri,
    Action_BankaCekVerme,
    Action_BankadaCiroluCekler,
    Action_BankaCekIade,
    Action_BankaCiroCekTahsil,
    Action_FirmaODemeAnaliz,
    Act_YazarkasaCikis,
    Action_Sehirler,
    Action_Ilceler,
    Action_BankaNIOEOD,
    BankalarPostTahsilatiClick,
    N3MteriSatKarAnalizi1Click,
    N2MalSatKarAnalizi1Click,

    Count
};

// What kind of routine a row belongs to: an opener (ShowX, which other
// windows open with arguments through shell::open), an action of
// ActionList_Main, or a menu item's command that is no action of the list.
// Both kinds of command are actions of the main window named by the row.
enum class EntryKind { Opener, Action, Click };

// When the opener does nothing for its arguments.
enum class ZeroGuard {
    None,
    FirstNumber,       // the first record number is 0
    FirstPositive,     // the first record number is not above 0
    EitherNumber,      // the first or the second record number is 0
    EmptyGroupName,    // the second argument, a group name, is empty
};

// What becomes of a window of the same class that is still open.
enum class Instances {
    OneMore,        // left open: a further window each time
    ClosePrevious,  // closed first: one window of the class at a time
    KeepOpen,       // while one is open, nothing happens
    StartupWindow,  // the window made at start-up is given the values and shown
};

enum class ShowMode {
    NonModal,
    Modal,
    ModalWhenFlag,  // modal when the second argument is not 0
};

// Makes the window with its public fields set from the arguments, without
// owner.  Answers nullptr when no window was made.
using WindowFactory = QWidget* (*)(const QVariantList& args);
using AdjustArgs = void (*)(QVariantList& args);
using CaptionOf = QString (*)(const QVariantList& args);

struct OpenerRow {
    OpenerId id;
    QString name;   // ShowTahsilat, Action_STKasaIslem, N3FaturaToplamlar1Click, ...
    EntryKind kind;
    // An opener's arguments, in order: the window gets them as these types.
    std::vector<QMetaType::Type> params{};
    QString text{};         // a command's caption (its action's)
    QKeySequence keys{};    // a command's shortcut in the main window
    QStringList rights{};   // all must be granted; empty: no right test
    QString refusal{};
    ZeroGuard zero = ZeroGuard::None;
    Instances instances = Instances::OneMore;
    bool pleaseWait = false;
    bool hideWaitAfterShow = false;
    bool normalState = false;
    ShowMode show = ShowMode::NonModal;
    bool keepReference = true;      // false: the window is not kept in its class's reference
    CaptionOf caption = nullptr;    // set after showing
    QVariantList fixedArgs{};       // the arguments of a command
    AdjustArgs adjust = nullptr;
    QString windowClass{};          // the class whose reference the row uses
    WindowFactory factory = nullptr;
    // A command that calls another row's opener with its fixed arguments
    // instead of making a window of its own.
    OpenerId forwardTo = OpenerId::Count;

    bool forwards() const { return forwardTo != OpenerId::Count; }
    bool isCommand() const { return kind != EntryKind::Opener; }
};

// The table, in OpenerId order.
const std::vector<OpenerRow>& openerTable();
const OpenerRow& openerRow(OpenerId id);

// Each subsystem's windows are made by the factories it installs at
// start-up; a row without one shows "Henüz Tamamlanmadı...!".
void setWindowFactory(OpenerId id, WindowFactory factory);

// True when the row's window exists in this build; the others show
// "Henüz Tamamlanmadı...!" in its place.
bool windowReady(const OpenerRow& row);

// The one global reference of each window class.  A window that frees
// itself clears its reference.
QPointer<QWidget>& windowReference(const QString& windowClass);
void clearWindowReferences();

// True when the logged-in user holds every flag.
bool rightsGranted(const QStringList& rights);
// A refused command: the text in a confirmation box with one OK button and
// no help context, when the user's MESAJ_VER is on; otherwise nothing.
void announceRefusal(const QString& text);

// Shows the window modally and answers its result (a dialog's result; 0
// for another window) once it has closed.
int showModal(QWidget* window);

// --- the one way to open a window ----------------------------------------------

// Opens a row's window with its arguments, or runs a command's row (without
// arguments: its fixed ones): the call by which every window outside the
// shell opens another.  The main window's routine runs the row; without a
// main window nothing opens.  Answers the modal result of a window shown
// modally, else 0.
int open(OpenerId id, const QVariantList& args = {});

// Every call of open() is told here first, so that the tests see which
// window is asked for with which arguments; the row then runs as ever.
using OpenerWatcher = std::function<void(OpenerId, const QVariantList&)>;
void setOpenerWatcher(OpenerWatcher watcher);

}  // namespace shell
