#pragma once
// TMainForm: E_VORN's main window, a bar across the top of the desktop with
// the main menu, a tool bar of frequent commands and the drop-down button of
// the district agriculture lists.  Its first showing runs the login; closing
// it closes the database and offers the backup.  Every other window is
// opened by one of its openers (Show...) or command handlers; the openers
// and the commands that open windows follow one table (Openers.h).
#include "data/AppSettings.h"
#include "shell/Openers.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <utility>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace data {
class TotalsFolder;
}

namespace shell {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // `folders`: the working folder (grid layout files, ZELP_VEVAD.exe,
    // relative program paths) and the program folder (the "Özel" files).
    explicit TMainForm(const data::SettingsFolders& folders, QWidget* parent = nullptr);

    // The program's version as the background window and the about box show it.
    static const QString VersionText;

    // False when FormCreate ended the program (a screen below 800 x 600).
    bool createdOk() const { return m_createdOk; }

    // True until the daily payments window has been opened at an activation.
    bool IlkAktivasyon = true;
    // Folds the running totals in steps while the program runs.
    data::TotalsFolder* m_toplamKatlayici = nullptr;

    // The login run at first show and at a user change: true when a user has
    // logged in (CurrentUser and Options set), false when it was cancelled.
    using LoginRunner = std::function<bool(QWidget* parent)>;
    void setLoginRunner(LoginRunner runner) { m_login = std::move(runner); }

    // Runs a row of the opener table with its arguments (a command's row
    // without arguments takes its fixed ones).  Answers the modal result of a
    // window shown modally, else 0.
    int open(OpenerId id, const QVariantList& args = {});
    int open(const OpenerRow& row, const QVariantList& args);

    // The period of the daily payments window: today to today plus the day
    // count of the user's GUNLUK_SAY (one digit).
    static std::pair<QDate, QDate> gunlukOdemelerDonemi(const QDate& today, const QString& gunlukSay);
    // True unless the setting Yedek is exactly "ALMA", "alma" or "Alma".
    static bool backupOffered(const QString& yedek);
    // The folder of the time-stamped backups on exit; empty (the default):
    // data::defaultBackupFolder().
    void setBackupFolder(const QString& folder) { m_backupFolder = folder; }
    // The program ends on a signal (logout, shutdown): the backup on exit is
    // made only when it needs no answer ("OTOMATİK").
    void setUnattendedExit() { m_unattendedExit = true; }

    // The window's background (the settings row's BACKGROUNDCOLOR, or the
    // colour just chosen in the settings window).
    void setBackgroundColor(const QColor& colour);
    // The caption that names the logged-in user: "e-vorn / ( name )" and
    // the suffix.
    void showUserInCaption(const QString& suffix = QString());

    // --- ActionList_Main -----------------------------------------------------
    QObject* ActionList_Main;
    QAction* Action_Options;
    QAction* Action_MusteriNIOEOD;
    QAction* Action_KomisyoncuNIOEOD;
    QAction* Action_MalNIOEOD;
    QAction* Action_FirmaNIOEOD;
    QAction* Action_CariNIOEOD;
    QAction* Action_BankaNIOEOD;
    QAction* Action_DepoNIOEOD;
    QAction* Action_Satis;
    QAction* Action_Tahsilat;
    QAction* Action_YenidenDegerlendirme;
    QAction* Action_Iade;
    QAction* Action_PesinSatis;
    QAction* Action_KomisyoncudanTahsilat;
    QAction* Action_FaturaliSatis;
    QAction* Action_Kullanici;
    QAction* Action_STKasaIslem;
    QAction* Action_STKasaEldenSenetTahsili;
    QAction* Action_STCariHareketGirisi;
    QAction* Action_STDepoHareketleri;
    QAction* Action_AlisFaturasi;
    QAction* Action_FaturaliIade;
    QAction* Action_CekSenetTahsil;
    QAction* Action_CekSenetListesi;
    QAction* Action_GenelYenidenDegerlendirme;
    QAction* Action_HizliFiyatTanitimi;
    QAction* Action_KdvTanimlari;
    QAction* Action_MalDevir;
    QAction* Action_MalsiparisDevir;
    QAction* Action_MusteriCekDevir;
    QAction* Action_GunlukMalSatislari;
    QAction* Action_GunlukMalSatisToplamlari;
    QAction* Action_GunlukDepoFisi;
    QAction* Action_GunlukIadeListesi;
    QAction* Action_GunlukIadeToplamlari;
    QAction* Act_GunlukMalAlislariR;
    QAction* Action_GunlukKasaListesi;
    QAction* Action_GunlukKasaToplami;
    QAction* Action_GunlukTahsilatListesi;
    QAction* Action_AlinanCeklerSenetler;
    QAction* Action_MusteriListesi;
    QAction* Action_EkHesapListesi;
    QAction* Action_EkHesapKmsyncListesi;
    QAction* Action_EkHesapVadeliListe;
    QAction* Action_KomisyoncuListesi;
    QAction* Action_MalFiyatListesi;
    QAction* Action_MalDevirlerListesi;
    QAction* Action_FirmaListesi;
    QAction* Action_CariListesi;
    QAction* Action_MalStokListesi;
    QAction* Action_Net_Stok_Listesi;
    QAction* Action_Depo_Stok_Listesi;
    QAction* Action_Depolar_Stok_Listesi;
    QAction* Act_Mal_Kritik_Stoklistesi;
    QAction* Action_IlceTarimListesi;
    QAction* Act_Recete_listesi;
    QAction* Action_AlisFaturaListesi;
    QAction* Action_AlisIadeListesi;
    QAction* Action_GenelGecikenler;
    QAction* Action_VadeliSatislar;
    QAction* Action_MusteriGrupToplamlari;
    QAction* Action_EkHesapGrupToplamlari;
    QAction* Action_KomisyoncuGrupToplamlari;
    QAction* Action_MalGrupToplamlari;
    QAction* Action_CariGrupToplamlari;
    QAction* Action_KdvRaporu;
    QAction* ActionMalMaliyetListesi;
    QAction* Action_Donemsel_Maliyet;
    QAction* Action_MalStokMaliyet;
    QAction* Action_SatisTahsilatAnalizi;
    QAction* Action_MalSatisAnalizi;
    QAction* Action_TahsilatToplamlari;
    QAction* Action_AlisAnalizi;
    QAction* Action_MusteriGrup1;
    QAction* Action_MusteriGrup2;
    QAction* Action_MusteriGrup3;
    QAction* Action_EkHesapGrup1;
    QAction* Action_EkHesapGrup2;
    QAction* Action_EkHesapGrup3;
    QAction* Action_MalGrup1;
    QAction* Action_MalGrup2;
    QAction* Action_CariGrup1;
    QAction* Action_CariGrup2;
    QAction* Action_FirmaGrup;
    QAction* Action_KomisyoncuGrup;
    QAction* Action_AlisGFatura;
    QAction* Action_AlisFaturaGListesi;
    QAction* Action_SatisFaturaListesi;
    QAction* Action_CSFirmaOdeme;
    QAction* Action_CSVerilenCeklerListesi;
    QAction* Action_YillikOdemeler;
    QAction* Action_OdenmisCekSenetler;
    QAction* Action_CekSenetCiro;
    QAction* Action_CiroluCekSenetler;
    QAction* Action_FirmaDevir;
    QAction* Action_AlisIade;
    QAction* Action_SiparisIadeListesi;
    QAction* Action_BankaIslemleri;
    QAction* Action_BankaCekVerme;
    QAction* Action_BankadaCiroluCekler;
    QAction* Action_BankaCekIade;
    QAction* Action_BankaCiroCekTahsil;
    QAction* Action_FirmaODemeAnaliz;
    QAction* Act_YazarkasaCikis;
    QAction* Action_Sehirler;
    QAction* Action_Ilceler;
    QAction* Action_STCariGenelGiderKaydi;
    QAction* Action_IrsaliyeliSatis;
    QAction* Action_AlisIrsaliyedenFatura;
    QAction* Action_AlisIrsaliyesi;
    QAction* Act_OZEL_1;
    QAction* Act_OZEL_2;
    QAction* Act_OZEL_3;
    QAction* Act_OZEL_4;
    QAction* Act_OZEL_5;

    // --- menu items the main window changes ----------------------------------
    QAction* ProgramAyarlar1;        // "&1 Program Ayarları" / "Şifre Değiştir"
    QAction* Hakknda1;               // "Hakkında (V.m.4.2)"
    QAction* BayiTanm1;
    QAction* MteriGruplar2;          // submenu "Müşteri Grupları"
    QAction* EkHesapGruplar2;        // submenu "EkHesap Grupları"
    QAction* MalGruplar2;            // submenu "Mal Grupları"
    QAction* CariGruplar2;           // submenu "CariGrupları"
    QAction* FirmaGruplar1;
    QAction* KomisyoncuGrupDzenle1;
    QAction* lemSaylar2;
    QAction* MusteriGrup2Dzenle1;
    QAction* MusteriGrup3Dzenle1;
    QAction* EkHesapGrup2Dzenle1;
    QAction* EkHesapGrup3Dzenle1;
    QAction* MalGrup2Dzenle1;
    QAction* CariGrup2Dzenle1;

    QMenu* MainMenu1Ozel;            // the "Özel" menu
    QToolBar* ToolBar1;
    QToolButton* IlceTarimButton;    // drop-down "İlçe Tarım Listesi"
    QMenu* PopupMenu1;

public slots:
    // --- the window's own events -------------------------------------------
    // First show: colour, login, caption, menu items by user and rights,
    // the background window.
    void FormShow();
    // Each activation: hides the please-wait window; at the first one after a
    // login of a user with GUNLUK_OD, the daily payments window.
    void FormActivate();

    // --- shell commands -----------------------------------------------------
    void Action_OptionsExecute();
    void Action_KullaniciExecute();
    void RxSpeedButton_CikisClick();
    void ShowYedekleme();
    void ShowKullaniciSifre();
    void GridSfrla1Click();

    // --- Özel commands and the district program ------------------------------
    void c();   // Act_OZEL_1
    void Act_OZEL_2Execute();
    void Act_OZEL_3Execute();
    void Act_OZEL_4Execute();
    void Act_OZEL_5Execute();
    void leTarmListesi21Click();

    // --- openers ------------------------------------------------------------
    void ShowEkHesap(int musteriRecordNo, int musteriNo, const QString& adi, const QString& soyadi);
    void ShowMusteriEkHesapAraBul(int amac, const QString& caption);
    void ShowMusteriAraBul(int amac, const QString& caption);
    void ShowSatisBarkod(int musteriRecordNo, int ekHesapRecordNo);
    void ShowTahsilat(int ekHesapRecordNo);
    void ShowYenidenDegerlendirme(int ekHesapRecordNo);
    void ShowIade(int ekHesapRecordNo);
    void ShowPesinSatis(int musteriRecordNo, int ekHesapRecordNo);
    void ShowFaturaliSatis(int musteriRecordNo, int otomatik);
    void ShowOzelFatura(int musteriRecordNo, int hemenKaydet, int kdvTipi, const QString& aciklama,
                        double fiyat, double kdvOrani);
    void ShowSatisFisDetay(int satisFisRecordNo);
    void ShowIadeFisDetay(int iadeFisRecordNo);
    void ShowPesinSatisFisDetay(int satisFisRecordNo, int kullanilmaz);
    void ShowMusteriFaturaListesi(int musteriRecordNo);
    void ShowSatisFaturasiDetay(int satisFaturaRecordNo);
    void ShowSatisFaturaKalanMallar(int malRecordNo, int kullanilmaz);
    void ShowAlisKalemSatilanMallar(int alisKalemRecordNo);
    void ShowFaturaliIade(int firmaRecordNo);
    void ShowSatisMalStokListesi();
    void ShowTahsilatinOdedigiMallarListesi(int tahsilatRecordNo);
    void ShowFazlaTahsilatKapatma(int numara, int mod);
    void ShowKomisyoncuAraBul(int amac, const QString& caption);
    void ShowKomisyoncudanTahsilat(int komisyoncuRecordNo);
    int ShowKomisyoncuTahsilatDagilimi(int komisyoncuTahsilatRecordNo);
    void ShowSezonSonuIslemi(int ekHesapRecordNo, const QString& cagiran);
    void ShowSezonSonuEkHesap(int musteriRecordNo);
    void ShowCekSenetTahsilatDetay(int numara, int tur);
    int ShowCiroIptal(int cekSenetRecordNo);
    void ShowCariIslem(int cariIslemRecordNo);
    void ShowBankaIslemDetay(int cariIslemRecordNo);
    int ShowBankaCiroTahsil(int cekSenetRecordNo);
    void ShowBankaPostDurum(int bankaRecordNo);
    void ShowTlYtlListe(int ekHesapRecordNo);
    void ShowMalDetay(int malRecordNo);
    void ShowUrunRuhsat(int malRecordNo);
    void ShowMalSatisListeleri(int malNo, int mod, const QDate& ilkTarih, const QDate& sonTarih);
    void ShowMalSatis2Listeleri(int malNo);
    // Null dates: every date.
    void ShowMalIadeListeleri(int malNo, const QDate& ilkTarih, const QDate& sonTarih);
    void ShowMalToplamlarListesi(const QString& grup, int seviye);
    void ShowMalDepoStok(int malNo);
    void ShowMalFaturaliAlislar(int malNo, bool eldeKalanlar);
    void ShowMalFaturaliGAlislar(int malNo);
    void ShowMalFaturaliSatislar(int malNo);
    void ShowMalFaturaliIadeler(int malNo);
    void ShowMalAlisIadeler(int malNo);
    int ShowMalDevir(int mod);
    void ShowMalDevirIslemi(int malRecordNo);
    void ShowMalSDevirIslemi(int malRecordNo);
    void ShowMalDevirListesi(int sayfa);
    void ShowDepoMalHareketListesi(int depoRecordNo, int malRecordNo);
    void ShowDepoStokListesi(int depoRecordNo);
    void ShowDepoHareketDetay(int depoFisRecordNo);
    void ShowAlisFaturasiDetay(int alisFaturaRecordNo);
    void ShowAlisGFaturasiDetay(int alisGFaturaRecordNo);
    void ShowAlisIadeDetay(int alisIadeRecordNo);
    void ShowFirmaDevirIslemi(int firmaRecordNo);
    void ShowFirmaMutabakat(int cariRecordNo);
    void ShowFirmaAlisFaturalari(int firmaRecordNo);
    void ShowFirmaAlisGFaturalari(int firmaRecordNo);
    void ShowFirmaAlisIadeler(int firmaRecordNo);
    void ShowGunlukOdemeler(const QDate& ilkTarih, const QDate& sonTarih);
    void ShowAyGunOdemeDokumu(int mod, const QDate& tarih);
    void ShowYillikOdemelerDokumu(const QDateTime& tarih);
    void ShowBankaCekListesi(int bankaRecordNo);
    void ShowVerilenOdemeyiKapatma(int numara, int mod);
    void ShowVerilenCekSenetOdemeleri(int verilenCekSenetRecordNo);
    void ShowSatilanMallarListesi(int ekHesapRecordNo);
    void ShowEkHesapTahsilatListesi(int ekHesapRecordNo);
    int ShowSatilanMalOdemelerListesi(int satisKalemRecordNo);
    void ShowMusteriEkHesaplarListesi(int musteriRecordNo);
    void ShowEkHesapGecikenler(int ekHesapRecordNo);
    void ShowEkHesapToplamlarListesi(const QString& grup, int seviye);
    void ShowEkHesapIadeler(int ekHesapRecordNo);
    void ShowEkHesapFisListesi(int ekHesapRecordNo);
    void ShowEkhesapSatilanMalToplamlari(int ekHesapRecordNo);
    void ShowVadeFarkliListe(int ekHesapRecordNo);
    void ShowKomisyoncuEkHesaplarListesi(int komisyoncuRecordNo);
    void ShowKomisyoncuEkHesapTahsilatlari(int komisyoncuRecordNo);
    void ShowKomisyoncuTahsilatlarListesi(int komisyoncuRecordNo);
    void ShowKomisyoncuGecikenler(int komisyoncuRecordNo);
    void ShowKomisyoncuToplamlarListesi(const QString& grup);
    void ShowCariIslemDokumu(int cariRecordNo);
    void ShowCariGrupListe(int seviye, const QString& grup, const QDate& ilkTarih, const QDate& sonTarih);
    void ShowBankaCiroluCekListesi(int bankaRecordNo);
    void ShowMusteriDetay(int musteriRecordNo);
    void ShowEkHesapDetay(int ekHesapRecordNo);
    void ShowKomisyoncuDetay(int komisyoncuRecordNo);
    void ShowKomisyoncuEkHesaplarDetay(int komisyoncuRecordNo);
    void ShowCariDetay(int cariRecordNo);
    void ShowFirmaDetay(int firmaRecordNo);
    void ShowBankaDetay(int bankaRecordNo);
    void ShowMstEkhKom(int musteriRecordNo, int ekHesapRecordNo, int komisyoncuRecordNo);
    void ShowBankaPostTahsil();

    // --- command handlers ---------------------------------------------------
    void Action_MusteriNIOEODExecute();
    void Action_KomisyoncuNIOEODExecute();
    void Action_MalNIOEODExecute();
    void Action_FirmaNIOEODExecute();
    void Action_CariNIOEODExecute();
    void Action_DepoNIOEODExecute();
    void Action_SatisExecute();
    void Action_TahsilatExecute();
    void Action_YenidenDegerlendirmeExecute();
    void Action_IadeExecute();
    void Action_PesinSatisExecute();
    void Action_KomisyoncudanTahsilatExecute();
    void Action_STKasaIslemExecute();
    void Action_STKasaEldenSenetTahsiliExecute();
    void Action_STCariHareketGirisiExecute();
    void Action_STDepoHareketleriExecute();
    void Action_AlisFaturasiExecute();
    void Action_FaturaliIadeExecute();
    void Action_CekSenetTahsilExecute();
    void Action_CekSenetListesiExecute();
    void Action_GenelYenidenDegerlendirmeExecute();
    void Action_HizliFiyatTanitimiExecute();
    void Action_KdvTanimlariExecute();
    void Action_MalDevirExecute();
    void Action_MalsiparisDevirExecute();
    void Action_MusteriCekDevirExecute();
    void Action_GunlukMalSatislariExecute();
    void Action_GunlukMalSatisToplamlariExecute();
    void Action_GunlukDepoFisiExecute();
    void Action_GunlukIadeListesiExecute();
    void Action_GunlukIadeToplamlariExecute();
    void Act_GunlukMalAlislariRExecute();
    void Action_GunlukKasaListesiExecute();
    void Action_GunlukKasaToplamiExecute();
    void Action_GunlukTahsilatListesiExecute();
    void Action_AlinanCeklerSenetlerExecute();
    void N3FaturaToplamlar1Click();
    void Action_MusteriListesiExecute();
    void Action_EkHesapListesiExecute();
    void Action_EkHesapKmsyncListesiExecute();
    void Action_EkHesapVadeliListeExecute();
    void Action_KomisyoncuListesiExecute();
    void Action_MalFiyatListesiExecute();
    void Action_MalDevirlerListesiExecute();
    void Action_FirmaListesiExecute();
    void Action_CariListesiExecute();
    void Action_MalStokListesiExecute();
    void Action_Net_Stok_ListesiExecute();
    void Action_Depo_Stok_ListesiExecute();
    void Act_Mal_Kritik_StoklistesiExecute();
    void Action_IlceTarimListesiExecute();
    void MalsatlarListesi1Click();
    void N5MalAlSatListesi1Click();
    void N4MalSarzListesi1Click();
    void Act_Recete_listesiExecute();
    void Action_AlisFaturaListesiExecute();
    void Action_AlisIadeListesiExecute();
    void Action_GenelGecikenlerExecute();
    void Action_VadeliSatislarExecute();
    void Action_MusteriGrupToplamlariExecute();
    void Action_EkHesapGrupToplamlariExecute();
    void Action_KomisyoncuGrupToplamlariExecute();
    void Action_MalGrupToplamlariExecute();
    void Action_CariGrupToplamlariExecute();
    void Action_KdvRaporuExecute();
    void ActionMalMaliyetListesiExecute();
    void Action_Donemsel_MaliyetExecute();
    void Action_MalStokMaliyetExecute();
    void Action_SatisTahsilatAnaliziExecute();
    void Action_MalSatisAnaliziExecute();
    void Action_TahsilatToplamlariExecute();
    void Action_AlisAnaliziExecute();
    void TarihSatKarAnalizi1Click();
    void Yazici1Click();
    void BayiTanm1Click();
    void Action_MusteriGrup1Execute();
    void Action_MusteriGrup2Execute();
    void Action_MusteriGrup3Execute();
    void Action_EkHesapGrup1Execute();
    void Action_EkHesapGrup2Execute();
    void Action_EkHesapGrup3Execute();
    void Action_MalGrup1Execute();
    void Action_MalGrup2Execute();
    void Action_CariGrup1Execute();
    void Action_CariGrup2Execute();
    void Action_FirmaGrupExecute();
    void Action_KomisyoncuGrupExecute();
    void lemSaylar1Click();
    void Hakknda1Click();
    void leTarmListesi11Click();
    void SatisListesiGnder1Click();
    void Action_FaturaliSatisExecute();
    void Action_AlisGFaturaExecute();
    void Action_AlisFaturaGListesiExecute();
    void Action_SatisFaturaListesiExecute();
    void Action_CSFirmaOdemeExecute();
    void Action_CSVerilenCeklerListesiExecute();
    void Action_YillikOdemelerExecute();
    void Action_OdenmisCekSenetlerExecute();
    void Action_CekSenetCiroExecute();
    void Action_CiroluCekSenetlerExecute();
    void Action_FirmaDevirExecute();
    void Action_AlisIadeExecute();
    void Action_SiparisIadeListesiExecute();
    void Action_BankaIslemleriExecute();
    void Action_BankaCekVermeExecute();
    void Action_BankadaCiroluCeklerExecute();
    void Action_BankaCekIadeExecute();
    void Action_BankaCiroCekTahsilExecute();
    void Action_FirmaODemeAnalizExecute();
    void Act_YazarkasaCikisExecute();
    void Action_SehirlerExecute();
    void Action_IlcelerExecute();
    void Action_BankaNIOEODExecute();
    void BankalarPostTahsilatiClick();
    void N3MteriSatKarAnalizi1Click();
    void N2MalSatKarAnalizi1Click();

signals:
    // The main window has closed: the program ends.
    void programEnds();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // FormCreate: screen size, shortcuts, version, references, Özel files.
    bool FormCreate();
    // FormClose: the database closed, the backup offered.
    void FormClose();

    void buildActions();
    void buildMenu();
    void buildToolBar();
    void readOzelFiles();
    // The eight items that the AYAR_* flags switch at every login.
    void applyAyarRights();
    // The group editor items whose group has no title in the settings row.
    void applyGroupTitles();
    // "Program Ayarları" / "Şifre Değiştir" and the window caption after a
    // login at first show ("- M") or at a user change ("- P").
    void applyUser(bool firstLogin);
    void showOptionsWindow();

    data::SettingsFolders m_folders;
    LoginRunner m_login;
    bool m_createdOk = false;
    bool m_shown = false;
    bool m_closing = false;
    QString m_backupFolder;
    bool m_unattendedExit = false;
};

extern QPointer<TMainForm> MainForm;

// The program paths of the five "Özel" commands.
extern QString OzelProgram1;
extern QString OzelProgram2;
extern QString OzelProgram3;
extern QString OzelProgram4;
extern QString OzelProgram5;

}  // namespace shell
