// The main window's action list, menu, tool bar and drop-down button, and
// the command handlers behind them.
#include "data/Unit_ZELPData.h"
#include "shell/GridReset.h"
#include "shell/Ozel.h"
#include "shell/Unit_Main.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

// A menu item that runs an action: its own caption, the action's shortcut
// shown beside it (the action itself answers the key in the main window).
QAction* addItem(QMenu* menu, const QString& caption, QAction* action, const char* name = nullptr)
{
    QAction* item = menu->addAction(caption);
    if (name)
        item->setObjectName(QString::fromLatin1(name));
    if (!action->shortcut().isEmpty()) {
        item->setShortcut(action->shortcut());
        item->setShortcutContext(Qt::WidgetShortcut);
    }
    QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
    return item;
}

// A menu item bound to a handler of the main window.
QAction* addItem(QMenu* menu, const QString& caption, TMainForm* form, void (TMainForm::*handler)(),
                 const char* name = nullptr)
{
    QAction* item = menu->addAction(caption);
    if (name)
        item->setObjectName(QString::fromLatin1(name));
    QObject::connect(item, &QAction::triggered, form, handler);
    return item;
}

QMenu* addSubmenu(QMenu* menu, const QString& caption, const char* name = nullptr)
{
    QMenu* sub = menu->addMenu(caption);
    if (name)
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

void addHiddenSeparator(QMenu* menu) { menu->addSeparator()->setVisible(false); }

}  // namespace

void TMainForm::buildActions()
{
    ActionList_Main = new QObject(this);
    ActionList_Main->setObjectName(QStringLiteral("ActionList_Main"));
    const auto act = [this](const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
        auto* action = new QAction(caption, ActionList_Main);
        action->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(action);   // the main window answers the shortcut
        return action;
    };
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };

    Action_Options = act("Action_Options", QStringLiteral("Program Ayarları"), ctrl(Qt::Key_O));
    Action_MusteriNIOEOD = act("Action_MusteriNIOEOD", QStringLiteral("Müşteri Tanıtımı"), ctrl(Qt::Key_M));
    Action_KomisyoncuNIOEOD = act("Action_KomisyoncuNIOEOD", QStringLiteral("Komisyoncu Tanıtımı"), ctrl(Qt::Key_K));
    Action_FirmaNIOEOD = act("Action_FirmaNIOEOD", QStringLiteral("Firma Tanıtımı"), ctrl(Qt::Key_F));
    Action_MalNIOEOD = act("Action_MalNIOEOD", QStringLiteral("Mal Tanıtımı"), ctrl(Qt::Key_A));
    Action_CariNIOEOD = act("Action_CariNIOEOD", QStringLiteral("Cari Tanıtımı"), ctrl(Qt::Key_C));
    Action_BankaNIOEOD = act("Action_BankaNIOEOD", QStringLiteral("Banka Tanıtımı"), ctrl(Qt::Key_B));
    Action_DepoNIOEOD = act("Action_DepoNIOEOD", QStringLiteral("Depo Tanıtımı"), ctrl(Qt::Key_D));
    Action_Satis = act("Action_Satis", QStringLiteral("Satış"), ctrl(Qt::Key_F7));
    Action_Tahsilat = act("Action_Tahsilat", QStringLiteral("Tahsilat"), ctrl(Qt::Key_F8));
    Action_YenidenDegerlendirme =
        act("Action_YenidenDegerlendirme", QStringLiteral("Yeniden Değerlendirme"), ctrl(Qt::Key_F9));
    Action_Iade = act("Action_Iade", QStringLiteral("İade"), ctrl(Qt::Key_F10));
    Action_PesinSatis = act("Action_PesinSatis", QStringLiteral("Peşin Satış"), ctrl(Qt::Key_P));
    Action_KomisyoncudanTahsilat =
        act("Action_KomisyoncudanTahsilat", QStringLiteral("Komisyoncudan Tahsilat"), ctrl(Qt::Key_T));
    Action_FaturaliSatis = act("Action_FaturaliSatis", QStringLiteral("Faturalı Satış"), ctrl(Qt::Key_U));
    Action_Kullanici = act("Action_Kullanici", QStringLiteral("Kullanıcı Değiştir"), ctrl(Qt::Key_F12));

    Action_STKasaIslem = act("Action_STKasaIslem", QStringLiteral("Kasa İşlem"));
    Action_STKasaEldenSenetTahsili = act("Action_STKasaEldenSenetTahsili", QStringLiteral("Elden Cek/Senet Tahsili"));
    Action_STCariHareketGirisi = act("Action_STCariHareketGirisi", QStringLiteral("Cari Hareket Girişi"));
    Action_STDepoHareketleri = act("Action_STDepoHareketleri", QStringLiteral("Depo Hareketleri"));
    Action_AlisFaturasi = act("Action_AlisFaturasi", QStringLiteral("Alış Faturası"));
    Action_FaturaliIade = act("Action_FaturaliIade", QStringLiteral("İade Faturası"));
    Action_CekSenetTahsil = act("Action_CekSenetTahsil", QStringLiteral("Çek/Senet Tahsili"));
    Action_CekSenetListesi = act("Action_CekSenetListesi", QStringLiteral("Müşteri Çek / Senet Listesi"));
    Action_GenelYenidenDegerlendirme =
        act("Action_GenelYenidenDegerlendirme", QStringLiteral("Genel Yeniden Değerlendirme"));
    Action_HizliFiyatTanitimi = act("Action_HizliFiyatTanitimi", QStringLiteral("Hızlı Fiyat Tanıtımı"));
    Action_KdvTanimlari = act("Action_KdvTanimlari", QStringLiteral("Kdv Tanımları"));
    Action_MalDevir = act("Action_MalDevir", QStringLiteral("Mal Devir İşlemleri"));
    Action_MalsiparisDevir = act("Action_MalsiparisDevir", QStringLiteral("Mal Sipariş Devir"));
    Action_MusteriCekDevir = act("Action_MusteriCekDevir", QStringLiteral("Müşteri Çek Devir"));
    Action_GunlukMalSatislari = act("Action_GunlukMalSatislari", QStringLiteral("Günlük Mal Satışları"));
    Action_GunlukMalSatisToplamlari =
        act("Action_GunlukMalSatisToplamlari", QStringLiteral("Günlük Mal Satış Toplamları"));
    Action_GunlukDepoFisi = act("Action_GunlukDepoFisi", QStringLiteral("Günlük Depo Fişleri"));
    Action_GunlukIadeListesi = act("Action_GunlukIadeListesi", QStringLiteral("Günlük İadeler Listesi"));
    Action_GunlukIadeToplamlari = act("Action_GunlukIadeToplamlari", QStringLiteral("Günlük Mal İade Toplamları"));
    Act_GunlukMalAlislariR = act("Act_GunlukMalAlislariR", QStringLiteral("Günlük Mal Alışları"));
    Action_GunlukKasaListesi = act("Action_GunlukKasaListesi", QStringLiteral("Günlük Kasa Listesi"));
    Action_GunlukKasaToplami = act("Action_GunlukKasaToplami", QStringLiteral("Günlük Kasa Toplamı"));
    Action_GunlukTahsilatListesi = act("Action_GunlukTahsilatListesi", QStringLiteral("Günlük Tahsilat Listesi"));
    Action_AlinanCeklerSenetler = act("Action_AlinanCeklerSenetler", QStringLiteral("Alınan Çekler / Senetler"));
    Action_MusteriListesi = act("Action_MusteriListesi", QStringLiteral("Müşteri Listesi"));
    Action_EkHesapListesi = act("Action_EkHesapListesi", QStringLiteral("Ek Hesap Listesi"));
    Action_EkHesapKmsyncListesi = act("Action_EkHesapKmsyncListesi", QStringLiteral("Ekhesap Komisyoncu Listesi"));
    Action_EkHesapVadeliListe = act("Action_EkHesapVadeliListe", QStringLiteral("EkHesap Vade Farklı Liste"));
    Action_KomisyoncuListesi = act("Action_KomisyoncuListesi", QStringLiteral("Komisyoncu Listesi"));
    Action_MalFiyatListesi = act("Action_MalFiyatListesi", QStringLiteral("Mal Fiyat Listesi"));
    Action_MalDevirlerListesi = act("Action_MalDevirlerListesi", QStringLiteral("Mal Devirler Listesi"));
    Action_FirmaListesi = act("Action_FirmaListesi", QStringLiteral("Firma Listesi"));
    Action_CariListesi = act("Action_CariListesi", QStringLiteral("Cari Listesi"));
    Action_MalStokListesi = act("Action_MalStokListesi", QStringLiteral("Mal Stok Listesi"));
    Action_Net_Stok_Listesi = act("Action_Net_Stok_Listesi", QStringLiteral("Net Stok Listesi"));
    Action_Depo_Stok_Listesi = act("Action_Depo_Stok_Listesi", QStringLiteral("Depo Stok Listesi"));
    Action_Depolar_Stok_Listesi = act("Action_Depolar_Stok_Listesi", QStringLiteral("Depolar Stok Listesi"));
    Act_Mal_Kritik_Stoklistesi = act("Act_Mal_Kritik_Stoklistesi", QStringLiteral("Mal Kritik Stok Listesi"));
    Action_IlceTarimListesi = act("Action_IlceTarimListesi", QStringLiteral("İlçe Tarım Listesi"));
    Act_Recete_listesi = act("Act_Recete_listesi", QStringLiteral("Reçte Listesi"));
    Action_AlisFaturaListesi = act("Action_AlisFaturaListesi", QStringLiteral("Aliş Fatura Listesi"));
    Action_AlisIadeListesi = act("Action_AlisIadeListesi", QStringLiteral("Alış İadeler Litesi"));
    Action_GenelGecikenler = act("Action_GenelGecikenler", QStringLiteral("Genel Gecikenler"));
    Action_VadeliSatislar = act("Action_VadeliSatislar", QStringLiteral("Vadeli Satışlar Listesi"));
    Action_MusteriGrupToplamlari = act("Action_MusteriGrupToplamlari", QStringLiteral("Müşteri Grup Toplamları"));
    Action_EkHesapGrupToplamlari = act("Action_EkHesapGrupToplamlari", QStringLiteral("Ek Hesap Grup Toplamları"));
    Action_KomisyoncuGrupToplamlari =
        act("Action_KomisyoncuGrupToplamlari", QStringLiteral("Komisyoncu Grup Toplamları"));
    Action_MalGrupToplamlari = act("Action_MalGrupToplamlari", QStringLiteral("Mal Grup Toplamları"));
    Action_CariGrupToplamlari = act("Action_CariGrupToplamlari", QStringLiteral("Cari Grup Toplamalrı"));
    Action_KdvRaporu = act("Action_KdvRaporu", QStringLiteral("Kdv Raporu"));
    ActionMalMaliyetListesi = act("ActionMalMaliyetListesi", QStringLiteral("Mal Maliyet Listesi"));
    Action_Donemsel_Maliyet = act("Action_Donemsel_Maliyet", QStringLiteral("Mal Dönemlik Maliyet"));
    Action_MalStokMaliyet = act("Action_MalStokMaliyet", QStringLiteral("Net Mal Maliyet"));
    Action_SatisTahsilatAnalizi = act("Action_SatisTahsilatAnalizi", QStringLiteral("Satış - Tahsilat Analizi"));
    Action_MalSatisAnalizi = act("Action_MalSatisAnalizi", QStringLiteral("Mal Satış Analizi"));
    Action_TahsilatToplamlari = act("Action_TahsilatToplamlari", QStringLiteral("Tahsilat Toplamları"));
    Action_AlisAnalizi = act("Action_AlisAnalizi", QStringLiteral("Mal Alış Analizi"));
    Action_MusteriGrup1 = act("Action_MusteriGrup1", QStringLiteral("Grup - &1 Düzenle"));
    Action_MusteriGrup2 = act("Action_MusteriGrup2", QStringLiteral("Grup - &2 Düzenle"));
    Action_MusteriGrup3 = act("Action_MusteriGrup3", QStringLiteral("Grup - &3 Düzenle"));
    Action_EkHesapGrup1 = act("Action_EkHesapGrup1", QStringLiteral("Grup - &1 Düzenle"));
    Action_EkHesapGrup2 = act("Action_EkHesapGrup2", QStringLiteral("Grup - &2 Düzenle"));
    Action_EkHesapGrup3 = act("Action_EkHesapGrup3", QStringLiteral("Grup - &3 Düzenle"));
    Action_MalGrup1 = act("Action_MalGrup1", QStringLiteral("Grup - &1 Düzenle"));
    Action_MalGrup2 = act("Action_MalGrup2", QStringLiteral("Grup - &2 Düzenle"));
    Action_CariGrup1 = act("Action_CariGrup1", QStringLiteral("Grup - &1 Düzenle"));
    Action_CariGrup2 = act("Action_CariGrup2", QStringLiteral("Grup - &2 Düzenle"));
    Action_FirmaGrup = act("Action_FirmaGrup", QStringLiteral("&Firma Grup Düzenle"));
    Action_KomisyoncuGrup = act("Action_KomisyoncuGrup", QStringLiteral("&Komisyoncu Grup Düzenle"));

    // Actions that no menu item, tool button or shortcut offers.
    Action_AlisGFatura = act("Action_AlisGFatura", QStringLiteral("Alis Sipariş"));
    Action_AlisFaturaGListesi = act("Action_AlisFaturaGListesi", QStringLiteral("Alış Sipariş Listesi"));
    Action_SatisFaturaListesi = act("Action_SatisFaturaListesi", QStringLiteral("Satış Fatura Listesi"));
    Action_CSFirmaOdeme = act("Action_CSFirmaOdeme", QStringLiteral("Firma Ödeme İşlemleri"));
    Action_CSVerilenCeklerListesi = act("Action_CSVerilenCeklerListesi", QStringLiteral("Verilen Çekler Listesi"));
    Action_YillikOdemeler = act("Action_YillikOdemeler", QStringLiteral("Yıllık Odeme Dökümü"));
    Action_OdenmisCekSenetler = act("Action_OdenmisCekSenetler", QStringLiteral("Ödenmiş Çek Ve Senetler"));
    Action_CekSenetCiro = act("Action_CekSenetCiro", QStringLiteral("Çek / Senet Ciro"));
    Action_CiroluCekSenetler = act("Action_CiroluCekSenetler", QStringLiteral("Ciro Edilmiş Çek Senetler"));
    Action_FirmaDevir = act("Action_FirmaDevir", QStringLiteral("Firma Devir Girişleri"));
    Action_AlisIade = act("Action_AlisIade", QStringLiteral("Sipariş İade"));
    Action_SiparisIadeListesi = act("Action_SiparisIadeListesi", QStringLiteral("Sipariş İade Listesi"));
    Action_BankaIslemleri = act("Action_BankaIslemleri", QStringLiteral("Banka İşlemleri"));
    Action_BankaCekVerme = act("Action_BankaCekVerme", QStringLiteral("Banak Çek Ciro"));
    Action_BankadaCiroluCekler = act("Action_BankadaCiroluCekler", QStringLiteral("&6 Bankada Cirolu Çekler"));
    Action_BankaCekIade = act("Action_BankaCekIade", QStringLiteral("Banka Çek İade"));
    Action_BankaCiroCekTahsil = act("Action_BankaCiroCekTahsil", QStringLiteral("Banka Çek Tahsili"));
    Action_FirmaODemeAnaliz = act("Action_FirmaODemeAnaliz", QStringLiteral("Firma Ödeme Analiz"));
    Act_YazarkasaCikis = act("Act_YazarkasaCikis", QStringLiteral("Yazar Kasa Çıkışlar"));
    Action_Sehirler = act("Action_Sehirler", QStringLiteral("Ş&ehirler - Sil"));
    Action_Ilceler = act("Action_Ilceler", QStringLiteral("İ&lçe Sil"));
    Action_STCariGenelGiderKaydi = act("Action_STCariGenelGiderKaydi", QStringLiteral("Genel Gider Kaydı"));
    Action_IrsaliyeliSatis = act("Action_IrsaliyeliSatis", QStringLiteral("İrsaliyeli Satış"));
    Action_AlisIrsaliyedenFatura = act("Action_AlisIrsaliyedenFatura", QStringLiteral("İrsaliyeden Fatura"));
    Action_AlisIrsaliyesi = act("Action_AlisIrsaliyesi", QStringLiteral("Alış İrsaliye"));

    Act_OZEL_1 = act("Act_OZEL_1", ozelDesignCaption(1));
    Act_OZEL_2 = act("Act_OZEL_2", ozelDesignCaption(2));
    Act_OZEL_3 = act("Act_OZEL_3", ozelDesignCaption(3));
    Act_OZEL_4 = act("Act_OZEL_4", ozelDesignCaption(4));
    Act_OZEL_5 = act("Act_OZEL_5", ozelDesignCaption(5));

    // The handlers.  Action_Depolar_Stok_Listesi and the four actions
    // without handler are bound to nothing: they do nothing.
    const auto bind = [this](QAction* action, void (TMainForm::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    bind(Action_Options, &TMainForm::Action_OptionsExecute);
    bind(Action_MusteriNIOEOD, &TMainForm::Action_MusteriNIOEODExecute);
    bind(Action_KomisyoncuNIOEOD, &TMainForm::Action_KomisyoncuNIOEODExecute);
    bind(Action_FirmaNIOEOD, &TMainForm::Action_FirmaNIOEODExecute);
    bind(Action_MalNIOEOD, &TMainForm::Action_MalNIOEODExecute);
    bind(Action_CariNIOEOD, &TMainForm::Action_CariNIOEODExecute);
    bind(Action_BankaNIOEOD, &TMainForm::Action_BankaNIOEODExecute);
    bind(Action_DepoNIOEOD, &TMainForm::Action_DepoNIOEODExecute);
    bind(Action_Satis, &TMainForm::Action_SatisExecute);
    bind(Action_Tahsilat, &TMainForm::Action_TahsilatExecute);
    bind(Action_YenidenDegerlendirme, &TMainForm::Action_YenidenDegerlendirmeExecute);
    bind(Action_Iade, &TMainForm::Action_IadeExecute);
    bind(Action_PesinSatis, &TMainForm::Action_PesinSatisExecute);
    bind(Action_KomisyoncudanTahsilat, &TMainForm::Action_KomisyoncudanTahsilatExecute);
    bind(Action_FaturaliSatis, &TMainForm::Action_FaturaliSatisExecute);
    bind(Action_Kullanici, &TMainForm::Action_KullaniciExecute);
    bind(Action_STKasaIslem, &TMainForm::Action_STKasaIslemExecute);
    bind(Action_STKasaEldenSenetTahsili, &TMainForm::Action_STKasaEldenSenetTahsiliExecute);
    bind(Action_STCariHareketGirisi, &TMainForm::Action_STCariHareketGirisiExecute);
    bind(Action_STDepoHareketleri, &TMainForm::Action_STDepoHareketleriExecute);
    bind(Action_AlisFaturasi, &TMainForm::Action_AlisFaturasiExecute);
    bind(Action_FaturaliIade, &TMainForm::Action_FaturaliIadeExecute);
    bind(Action_CekSenetTahsil, &TMainForm::Action_CekSenetTahsilExecute);
    bind(Action_CekSenetListesi, &TMainForm::Action_CekSenetListesiExecute);
    bind(Action_GenelYenidenDegerlendirme, &TMainForm::Action_GenelYenidenDegerlendirmeExecute);
    bind(Action_HizliFiyatTanitimi, &TMainForm::Action_HizliFiyatTanitimiExecute);
    bind(Action_KdvTanimlari, &TMainForm::Action_KdvTanimlariExecute);
    bind(Action_MalDevir, &TMainForm::Action_MalDevirExecute);
    bind(Action_MalsiparisDevir, &TMainForm::Action_MalsiparisDevirExecute);
    bind(Action_MusteriCekDevir, &TMainForm::Action_MusteriCekDevirExecute);
    bind(Action_GunlukMalSatislari, &TMainForm::Action_GunlukMalSatislariExecute);
    bind(Action_GunlukMalSatisToplamlari, &TMainForm::Action_GunlukMalSatisToplamlariExecute);
    bind(Action_GunlukDepoFisi, &TMainForm::Action_GunlukDepoFisiExecute);
    bind(Action_GunlukIadeListesi, &TMainForm::Action_GunlukIadeListesiExecute);
    bind(Action_GunlukIadeToplamlari, &TMainForm::Action_GunlukIadeToplamlariExecute);
    bind(Act_GunlukMalAlislariR, &TMainForm::Act_GunlukMalAlislariRExecute);
    bind(Action_GunlukKasaListesi, &TMainForm::Action_GunlukKasaListesiExecute);
    bind(Action_GunlukKasaToplami, &TMainForm::Action_GunlukKasaToplamiExecute);
    bind(Action_GunlukTahsilatListesi, &TMainForm::Action_GunlukTahsilatListesiExecute);
    bind(Action_AlinanCeklerSenetler, &TMainForm::Action_AlinanCeklerSenetlerExecute);
    bind(Action_MusteriListesi, &TMainForm::Action_MusteriListesiExecute);
    bind(Action_EkHesapListesi, &TMainForm::Action_EkHesapListesiExecute);
    bind(Action_EkHesapKmsyncListesi, &TMainForm::Action_EkHesapKmsyncListesiExecute);
    bind(Action_EkHesapVadeliListe, &TMainForm::Action_EkHesapVadeliListeExecute);
    bind(Action_KomisyoncuListesi, &TMainForm::Action_KomisyoncuListesiExecute);
    bind(Action_MalFiyatListesi, &TMainForm::Action_MalFiyatListesiExecute);
    bind(Action_MalDevirlerListesi, &TMainForm::Action_MalDevirlerListesiExecute);
    bind(Action_FirmaListesi, &TMainForm::Action_FirmaListesiExecute);
    bind(Action_CariListesi, &TMainForm::Action_CariListesiExecute);
    bind(Action_MalStokListesi, &TMainForm::Action_MalStokListesiExecute);
    bind(Action_Net_Stok_Listesi, &TMainForm::Action_Net_Stok_ListesiExecute);
    bind(Action_Depo_Stok_Listesi, &TMainForm::Action_Depo_Stok_ListesiExecute);
    bind(Act_Mal_Kritik_Stoklistesi, &TMainForm::Act_Mal_Kritik_StoklistesiExecute);
    bind(Action_IlceTarimListesi, &TMainForm::Action_IlceTarimListesiExecute);
    bind(Act_Recete_listesi, &TMainForm::Act_Recete_listesiExecute);
    bind(Action_AlisFaturaListesi, &TMainForm::Action_AlisFaturaListesiExecute);
    bind(Action_AlisIadeListesi, &TMainForm::Action_AlisIadeListesiExecute);
    bind(Action_GenelGecikenler, &TMainForm::Action_GenelGecikenlerExecute);
    bind(Action_VadeliSatislar, &TMainForm::Action_VadeliSatislarExecute);
    bind(Action_MusteriGrupToplamlari, &TMainForm::Action_MusteriGrupToplamlariExecute);
    bind(Action_EkHesapGrupToplamlari, &TMainForm::Action_EkHesapGrupToplamlariExecute);
    bind(Action_KomisyoncuGrupToplamlari, &TMainForm::Action_KomisyoncuGrupToplamlariExecute);
    bind(Action_MalGrupToplamlari, &TMainForm::Action_MalGrupToplamlariExecute);
    bind(Action_CariGrupToplamlari, &TMainForm::Action_CariGrupToplamlariExecute);
    bind(Action_KdvRaporu, &TMainForm::Action_KdvRaporuExecute);
    bind(ActionMalMaliyetListesi, &TMainForm::ActionMalMaliyetListesiExecute);
    bind(Action_Donemsel_Maliyet, &TMainForm::Action_Donemsel_MaliyetExecute);
    bind(Action_MalStokMaliyet, &TMainForm::Action_MalStokMaliyetExecute);
    bind(Action_SatisTahsilatAnalizi, &TMainForm::Action_SatisTahsilatAnaliziExecute);
    bind(Action_MalSatisAnalizi, &TMainForm::Action_MalSatisAnaliziExecute);
    bind(Action_TahsilatToplamlari, &TMainForm::Action_TahsilatToplamlariExecute);
    bind(Action_AlisAnalizi, &TMainForm::Action_AlisAnaliziExecute);
    bind(Action_MusteriGrup1, &TMainForm::Action_MusteriGrup1Execute);
    bind(Action_MusteriGrup2, &TMainForm::Action_MusteriGrup2Execute);
    bind(Action_MusteriGrup3, &TMainForm::Action_MusteriGrup3Execute);
    bind(Action_EkHesapGrup1, &TMainForm::Action_EkHesapGrup1Execute);
    bind(Action_EkHesapGrup2, &TMainForm::Action_EkHesapGrup2Execute);
    bind(Action_EkHesapGrup3, &TMainForm::Action_EkHesapGrup3Execute);
    bind(Action_MalGrup1, &TMainForm::Action_MalGrup1Execute);
    bind(Action_MalGrup2, &TMainForm::Action_MalGrup2Execute);
    bind(Action_CariGrup1, &TMainForm::Action_CariGrup1Execute);
    bind(Action_CariGrup2, &TMainForm::Action_CariGrup2Execute);
    bind(Action_FirmaGrup, &TMainForm::Action_FirmaGrupExecute);
    bind(Action_KomisyoncuGrup, &TMainForm::Action_KomisyoncuGrupExecute);
    bind(Action_AlisGFatura, &TMainForm::Action_AlisGFaturaExecute);
    bind(Action_AlisFaturaGListesi, &TMainForm::Action_AlisFaturaGListesiExecute);
    bind(Action_SatisFaturaListesi, &TMainForm::Action_SatisFaturaListesiExecute);
    bind(Action_CSFirmaOdeme, &TMainForm::Action_CSFirmaOdemeExecute);
    bind(Action_CSVerilenCeklerListesi, &TMainForm::Action_CSVerilenCeklerListesiExecute);
    bind(Action_YillikOdemeler, &TMainForm::Action_YillikOdemelerExecute);
    bind(Action_OdenmisCekSenetler, &TMainForm::Action_OdenmisCekSenetlerExecute);
    bind(Action_CekSenetCiro, &TMainForm::Action_CekSenetCiroExecute);
    bind(Action_CiroluCekSenetler, &TMainForm::Action_CiroluCekSenetlerExecute);
    bind(Action_FirmaDevir, &TMainForm::Action_FirmaDevirExecute);
    bind(Action_AlisIade, &TMainForm::Action_AlisIadeExecute);
    bind(Action_SiparisIadeListesi, &TMainForm::Action_SiparisIadeListesiExecute);
    bind(Action_BankaIslemleri, &TMainForm::Action_BankaIslemleriExecute);
    bind(Action_BankaCekVerme, &TMainForm::Action_BankaCekVermeExecute);
    bind(Action_BankadaCiroluCekler, &TMainForm::Action_BankadaCiroluCeklerExecute);
    bind(Action_BankaCekIade, &TMainForm::Action_BankaCekIadeExecute);
    bind(Action_BankaCiroCekTahsil, &TMainForm::Action_BankaCiroCekTahsilExecute);
    bind(Action_FirmaODemeAnaliz, &TMainForm::Action_FirmaODemeAnalizExecute);
    bind(Act_YazarkasaCikis, &TMainForm::Act_YazarkasaCikisExecute);
    bind(Action_Sehirler, &TMainForm::Action_SehirlerExecute);
    bind(Action_Ilceler, &TMainForm::Action_IlcelerExecute);
    bind(Act_OZEL_1, &TMainForm::c);
    bind(Act_OZEL_2, &TMainForm::Act_OZEL_2Execute);
    bind(Act_OZEL_3, &TMainForm::Act_OZEL_3Execute);
    bind(Act_OZEL_4, &TMainForm::Act_OZEL_4Execute);
    bind(Act_OZEL_5, &TMainForm::Act_OZEL_5Execute);
}

void TMainForm::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* bilgi = bar->addMenu(QStringLiteral("&1 Bilgi Girişleri"));
    addItem(bilgi, QStringLiteral("&1 Müşteri Tanıtımı"), Action_MusteriNIOEOD);
    addItem(bilgi, QStringLiteral("&2 Komisyoncu Tanıtımı"), Action_KomisyoncuNIOEOD);
    addItem(bilgi, QStringLiteral("&3 Mal Tanıtımı"), Action_MalNIOEOD);
    addItem(bilgi, QStringLiteral("&4 Firma Tanıtımı"), Action_FirmaNIOEOD);
    addItem(bilgi, QStringLiteral("&5 Cari Tanıtımı"), Action_CariNIOEOD);
    addItem(bilgi, QStringLiteral("&6 Banka Tanıtımı"), Action_BankaNIOEOD);
    addItem(bilgi, QStringLiteral("&7 Depo Tanıtımı"), Action_DepoNIOEOD);

    QMenu* satis = bar->addMenu(QStringLiteral("&2 Satış Tahsilat"));
    addItem(satis, QStringLiteral("&1 Satış"), Action_Satis);
    addItem(satis, QStringLiteral("&2 Tahsilat"), Action_Tahsilat);
    addItem(satis, QStringLiteral("&3 Yeniden Değerlendirme"), Action_YenidenDegerlendirme);
    addItem(satis, QStringLiteral("&4 İade"), Action_Iade);
    satis->addSeparator();
    addItem(satis, QStringLiteral("&5 Peşin Satış"), Action_PesinSatis);
    satis->addSeparator();
    addItem(satis, QStringLiteral("&6 Komisyoncudan Tahsilat"), Action_KomisyoncudanTahsilat);
    satis->addSeparator();
    QMenu* kasa = addSubmenu(satis, QStringLiteral("&8 Kasa İşlemleri"));
    addItem(kasa, QStringLiteral("&1 Kasa İşlem"), Action_STKasaIslem);
    addItem(kasa, QStringLiteral("&2 Elden Cek/Senet Tahsili"), Action_STKasaEldenSenetTahsili);
    QMenu* cari = addSubmenu(satis, QStringLiteral("&9 Cari İşlemler"));
    addItem(cari, QStringLiteral("&1 Cari Hareket Girişi"), Action_STCariHareketGirisi);
    addItem(satis, QStringLiteral("&A Depo Hareketleri"), Action_STDepoHareketleri);

    QMenu* fatura = bar->addMenu(QStringLiteral("&3 Fatura İşlemleri"));
    addItem(fatura, QStringLiteral("&1 Alış Faturası"), Action_AlisFaturasi);
    addItem(fatura, QStringLiteral("&2 İade Faturası"), Action_FaturaliIade);

    QMenu* cek = bar->addMenu(QStringLiteral("&4 Çek / Senet"));
    addItem(cek, QStringLiteral("&1 Çek/Senet Tahsili"), Action_CekSenetTahsil);
    addItem(cek, QStringLiteral("&2 Müşteri Çek / Senet Listesi"), Action_CekSenetListesi);

    QMenu* genel = bar->addMenu(QStringLiteral("&5 Genel İşlemler"));
    addItem(genel, QStringLiteral("&1 Genel Yeniden Değerlendirme"), Action_GenelYenidenDegerlendirme);
    QMenu* hizli = addSubmenu(genel, QStringLiteral("&2 Hızlı İşlemleri"));
    addItem(hizli, QStringLiteral("&1 Hızlı Fiyat Tanıtımı"), Action_HizliFiyatTanitimi);
    addItem(hizli, QStringLiteral("&2 Kdv Tanımları"), Action_KdvTanimlari);
    genel->addSeparator();
    QMenu* devir = addSubmenu(genel, QStringLiteral("&3 Devir Girişleri"));
    addItem(devir, QStringLiteral("&1 Mal Devir İşlemleri"), Action_MalDevir);
    addItem(devir, QStringLiteral("&1 Mal Sipariş Devir"), Action_MalsiparisDevir);
    devir->addSeparator();
    QAction* cekDevir = addItem(devir, QStringLiteral("&4 Müşteri Çek Devir"), Action_MusteriCekDevir);
    cekDevir->setVisible(false);
    cekDevir->setEnabled(false);

    QMenu* listeler = bar->addMenu(QStringLiteral("&6 Listeler"));
    QMenu* gunluk = addSubmenu(listeler, QStringLiteral("&1 Günlük Listeler"));
    QMenu* malSatis = addSubmenu(gunluk, QStringLiteral("&1 Mal Satışları"));
    addItem(malSatis, QStringLiteral("&1 Günlük Mal Satışları"), Action_GunlukMalSatislari);
    addItem(malSatis, QStringLiteral("&2 Günlük Mal Satış Toplamları"), Action_GunlukMalSatisToplamlari);
    malSatis->addSeparator();
    addItem(malSatis, QStringLiteral("&3 - Günlük Depo Fişleri"), Action_GunlukDepoFisi);
    malSatis->addSeparator();
    addItem(malSatis, QStringLiteral("&4 - Günlük İadeler Listesi"), Action_GunlukIadeListesi);
    addItem(malSatis, QStringLiteral("&5 - Günlük Mal İade Toplamları"), Action_GunlukIadeToplamlari);
    malSatis->addSeparator();
    addItem(malSatis, QStringLiteral("&6 - Günlük Mal Alışları"), Act_GunlukMalAlislariR);
    gunluk->addSeparator();
    QMenu* kasaHareket = addSubmenu(gunluk, QStringLiteral("&2 Kasa Hareketleri"));
    addItem(kasaHareket, QStringLiteral("&1 Günlük Kasa Listesi"), Action_GunlukKasaListesi);
    addItem(kasaHareket, QStringLiteral("&2 Günlük Kasa Toplamı"), Action_GunlukKasaToplami);
    kasaHareket->addSeparator();
    addItem(kasaHareket, QStringLiteral("&3 Günlük Tahsilat Listesi"), Action_GunlukTahsilatListesi);
    kasaHareket->addSeparator();
    addItem(kasaHareket, QStringLiteral("&4 Alınan Çekler / Senetler"), Action_AlinanCeklerSenetler);
    gunluk->addSeparator();
    addItem(gunluk, QStringLiteral("&3 Mal Fatura Toplamları"), this, &TMainForm::N3FaturaToplamlar1Click,
            "N3FaturaToplamlar1");
    listeler->addSeparator();
    QMenu* genelListe = addSubmenu(listeler, QStringLiteral("&2 Genel Listeler"));
    addItem(genelListe, QStringLiteral("&1 Müşteri Listesi"), Action_MusteriListesi);
    addItem(genelListe, QStringLiteral("&2 Ek Hesap Listesi"), Action_EkHesapListesi);
    addItem(genelListe, QStringLiteral("&3 Ekhesap Komisyoncu Listesi"), Action_EkHesapKmsyncListesi);
    addItem(genelListe, QStringLiteral("&4 EkHesap Vade Farklı Liste"), Action_EkHesapVadeliListe);
    genelListe->addSeparator();
    addItem(genelListe, QStringLiteral("&5 Komisyoncu Listesi"), Action_KomisyoncuListesi);
    addItem(genelListe, QStringLiteral("&6 Mal Fiyat Listesi"), Action_MalFiyatListesi);
    addItem(genelListe, QStringLiteral("&7 Mal Devirler Listesi"), Action_MalDevirlerListesi);
    addItem(genelListe, QStringLiteral("&8 Firma Listesi"), Action_FirmaListesi);
    addItem(genelListe, QStringLiteral("&9 Cari Listesi"), Action_CariListesi);
    listeler->addSeparator();
    QMenu* stok = addSubmenu(listeler, QStringLiteral("&3 Stok Listeleri"));
    addItem(stok, QStringLiteral("&1 Mal Stok Listesi"), Action_MalStokListesi);
    addItem(stok, QStringLiteral("&2 Net Stok Listesi"), Action_Net_Stok_Listesi);
    addItem(stok, QStringLiteral("&3 Depo Stok Listesi"), Action_Depo_Stok_Listesi);
    QAction* depolar = addItem(stok, QStringLiteral("&4 Depolar Stok Listesi"), Action_Depolar_Stok_Listesi);
    depolar->setVisible(false);
    depolar->setEnabled(false);
    stok->addSeparator();
    addItem(stok, QStringLiteral("&4 Mal Kritik Stok Listesi"), Act_Mal_Kritik_Stoklistesi);
    listeler->addSeparator();
    QMenu* bitki = addSubmenu(listeler, QStringLiteral("&4 Bitki Koruma Listeleri"));
    addItem(bitki, QStringLiteral("&1 İlçe Tarım Listesi"), Action_IlceTarimListesi);
    addHiddenSeparator(bitki);
    addItem(bitki, QStringLiteral("&2 İlaç Satış Kayıt Kartı"), this, &TMainForm::MalsatlarListesi1Click,
            "MalsatlarListesi1")
        ->setVisible(false);
    bitki->addSeparator();
    addItem(bitki, QStringLiteral("&2 Mal Şarjlı Alış-Satış Listesi"), this, &TMainForm::N5MalAlSatListesi1Click,
            "N5MalAlSatListesi1");
    addHiddenSeparator(bitki);
    addItem(bitki, QStringLiteral("&5 Mal Aktif Madde Listesi"), this, &TMainForm::N4MalSarzListesi1Click,
            "N4MalSarzListesi1")
        ->setVisible(false);
    bitki->addSeparator();
    addItem(bitki, QStringLiteral("&3 Reçte Listesi"), Act_Recete_listesi);
    listeler->addSeparator();
    QMenu* faturaListe = addSubmenu(listeler, QStringLiteral("&5 Fatura Listeleri"));
    addItem(faturaListe, QStringLiteral("&1 Aliş Fatura Listesi"), Action_AlisFaturaListesi);
    addItem(faturaListe, QStringLiteral("&2 Alış İadeler Litesi"), Action_AlisIadeListesi);
    listeler->addSeparator();
    addItem(listeler, QStringLiteral("&6 Reçte Listesi"), Act_Recete_listesi);

    QMenu* raporlar = bar->addMenu(QStringLiteral("&7 Raporlar"));
    addItem(raporlar, QStringLiteral("&1 Genel Gecikenler"), Action_GenelGecikenler);
    addItem(raporlar, QStringLiteral("&2 Vadeli Satışlar Listesi"), Action_VadeliSatislar);
    raporlar->addSeparator();
    QMenu* toplamlar = addSubmenu(raporlar, QStringLiteral("&3 Toplamlar"));
    addItem(toplamlar, QStringLiteral("&1 Müşteri Grup Toplamları"), Action_MusteriGrupToplamlari);
    addItem(toplamlar, QStringLiteral("&2 Ek Hesap Grup Toplamları"), Action_EkHesapGrupToplamlari);
    toplamlar->addSeparator();
    addItem(toplamlar, QStringLiteral("&3 Komisyoncu Grup Toplamları"), Action_KomisyoncuGrupToplamlari);
    toplamlar->addSeparator();
    addItem(toplamlar, QStringLiteral("&4 Mal Grup Toplamları"), Action_MalGrupToplamlari);
    addItem(toplamlar, QStringLiteral("&5 Mal Fatura Toplamları"), this, &TMainForm::N3FaturaToplamlar1Click,
            "N5MalFaturaToplamlar1");
    toplamlar->addSeparator();
    addItem(toplamlar, QStringLiteral("&6 Cari Grup Toplamalrı"), Action_CariGrupToplamlari);
    raporlar->addSeparator();
    QMenu* genelRapor = addSubmenu(raporlar, QStringLiteral("&4 Genel Raporlar"));
    addItem(genelRapor, QStringLiteral("&1 Kdv Raporu"), Action_KdvRaporu);
    genelRapor->addSeparator();
    addItem(genelRapor, QStringLiteral("&2 Mal Maliyet Listesi"), ActionMalMaliyetListesi);
    addItem(genelRapor, QStringLiteral("&3 Mal Dönemlik Maliyet"), Action_Donemsel_Maliyet);
    addItem(genelRapor, QStringLiteral("&4 Net Mal Maliyet"), Action_MalStokMaliyet);

    QMenu* analiz = bar->addMenu(QStringLiteral("&8 Analizler"));
    addItem(analiz, QStringLiteral("&1 Satış - Tahsilat Analizi"), Action_SatisTahsilatAnalizi);
    analiz->addSeparator();
    addItem(analiz, QStringLiteral("&2 Mal Satış Analizi"), Action_MalSatisAnalizi);
    addItem(analiz, QStringLiteral("&3 Tahsilat Toplamları"), Action_TahsilatToplamlari);
    analiz->addSeparator();
    addItem(analiz, QStringLiteral("&4 Mal Alış Analizi"), Action_AlisAnalizi);
    analiz->addSeparator();
    QMenu* kar = addSubmenu(analiz, QStringLiteral("&5 Satiş Kar Analizleri"));
    addItem(kar, QStringLiteral("&1 Tarih Satış Kar Analizi"), this, &TMainForm::TarihSatKarAnalizi1Click,
            "TarihSatKarAnalizi1");

    QMenu* ayarlar = bar->addMenu(QStringLiteral("A&yarlar"));
    ProgramAyarlar1 = addItem(ayarlar, QStringLiteral("&1 Program Ayarları"), Action_Options, "ProgramAyarlar1");
    addItem(ayarlar, QStringLiteral("Yazici"), this, &TMainForm::Yazici1Click, "Yazici1");
    ayarlar->addSeparator();
    BayiTanm1 = addItem(ayarlar, QStringLiteral("Bayi Tanımı"), this, &TMainForm::BayiTanm1Click, "BayiTanm1");
    ayarlar->addSeparator();
    // "AKTAR" opens nothing and is not shown.
    QAction* aktar = ayarlar->addAction(QStringLiteral("AKTAR"));
    aktar->setObjectName(QStringLiteral("AKTAR1"));
    aktar->setVisible(false);
    addHiddenSeparator(ayarlar);
    QMenu* musteriGrup = addSubmenu(ayarlar, QStringLiteral("Müşteri Grupları"), "MteriGruplar2");
    MteriGruplar2 = musteriGrup->menuAction();
    addItem(musteriGrup, QStringLiteral("Grup - &1 Düzenle"), Action_MusteriGrup1);
    MusteriGrup2Dzenle1 = addItem(musteriGrup, QStringLiteral("Grup - &2 Düzenle"), Action_MusteriGrup2,
                                  "MusteriGrup2Dzenle1");
    MusteriGrup3Dzenle1 = addItem(musteriGrup, QStringLiteral("Grup - &3 Düzenle"), Action_MusteriGrup3,
                                  "MusteriGrup3Dzenle1");
    QMenu* ekHesapGrup = addSubmenu(ayarlar, QStringLiteral("EkHesap Grupları"), "EkHesapGruplar2");
    EkHesapGruplar2 = ekHesapGrup->menuAction();
    addItem(ekHesapGrup, QStringLiteral("Grup - &1 Düzenle"), Action_EkHesapGrup1);
    EkHesapGrup2Dzenle1 = addItem(ekHesapGrup, QStringLiteral("Grup - &2 Düzenle"), Action_EkHesapGrup2,
                                  "EkHesapGrup2Dzenle1");
    EkHesapGrup3Dzenle1 = addItem(ekHesapGrup, QStringLiteral("Grup - &3 Düzenle"), Action_EkHesapGrup3,
                                  "EkHesapGrup3Dzenle1");
    QMenu* malGrup = addSubmenu(ayarlar, QStringLiteral("Mal Grupları"), "MalGruplar2");
    MalGruplar2 = malGrup->menuAction();
    addItem(malGrup, QStringLiteral("Grup - &1 Düzenle"), Action_MalGrup1);
    MalGrup2Dzenle1 = addItem(malGrup, QStringLiteral("Grup - &2 Düzenle"), Action_MalGrup2, "MalGrup2Dzenle1");
    QMenu* cariGrup = addSubmenu(ayarlar, QStringLiteral("CariGrupları"), "CariGruplar2");
    CariGruplar2 = cariGrup->menuAction();
    addItem(cariGrup, QStringLiteral("Grup - &1 Düzenle"), Action_CariGrup1);
    CariGrup2Dzenle1 = addItem(cariGrup, QStringLiteral("Grup - &2 Düzenle"), Action_CariGrup2, "CariGrup2Dzenle1");
    FirmaGruplar1 = addItem(ayarlar, QStringLiteral("&Firma Grup Düzenle"), Action_FirmaGrup, "FirmaGruplar1");
    KomisyoncuGrupDzenle1 = addItem(ayarlar, QStringLiteral("&Komisyoncu Grup Düzenle"), Action_KomisyoncuGrup,
                                    "KomisyoncuGrupDzenle1");
    ayarlar->addSeparator();
    lemSaylar2 = addItem(ayarlar, QStringLiteral("&2 İşlem Sayıları"), this, &TMainForm::lemSaylar1Click, "lemSaylar2");
    ayarlar->addSeparator();
    addItem(ayarlar, QStringLiteral("Grid Sıfırla"), this, &TMainForm::GridSfrla1Click, "GridSfrla1");

    QMenu* yardim = bar->addMenu(QStringLiteral("Yardım"));
    yardim->addAction(QStringLiteral("Yardım"))->setObjectName(QStringLiteral("Yardm2"));
    yardim->addSeparator();
    Hakknda1 = addItem(yardim, QStringLiteral("Hakkında"), this, &TMainForm::Hakknda1Click, "Hakknda1");
    yardim->addSeparator();

    MainMenu1Ozel = bar->addMenu(QStringLiteral("Özel"));
    for (QAction* ozel : {Act_OZEL_1, Act_OZEL_2, Act_OZEL_3, Act_OZEL_4, Act_OZEL_5})
        MainMenu1Ozel->addAction(ozel);

    QMenu* cikis = bar->addMenu(QStringLiteral("&0 Çıkış"));
    addItem(cikis, QStringLiteral("Kullanıcı Değiştir"), Action_Kullanici);
    cikis->addSeparator();
    addItem(cikis, QStringLiteral("Çıkış"), this, &TMainForm::RxSpeedButton_CikisClick, "Cikis1");
}

void TMainForm::buildToolBar()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);

    ToolBar1 = new QToolBar(panel);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    const std::pair<QAction*, QStyle::StandardPixmap> buttons[] = {
        {Action_MusteriNIOEOD, QStyle::SP_FileDialogContentsView},
        {Action_MalNIOEOD, QStyle::SP_FileDialogDetailedView},
        {Action_PesinSatis, QStyle::SP_DialogYesButton},
        {Action_Satis, QStyle::SP_FileIcon},
        {Action_Tahsilat, QStyle::SP_DialogSaveButton},
        {Action_Iade, QStyle::SP_ArrowBack},
        {Action_YenidenDegerlendirme, QStyle::SP_BrowserReload},
        {Action_STKasaIslem, QStyle::SP_DriveHDIcon},
        {Action_AlisFaturasi, QStyle::SP_FileDialogNewFolder},
    };
    const QString hints[] = {
        QStringLiteral("Müşteri Tanıtım"), QStringLiteral("Ürün Tanıtım"),      QStringLiteral("Peşin Satış"),
        QStringLiteral("Satış İşlemi"),    QStringLiteral("Müşteri Tahsilat"),  QStringLiteral("İade işlemi"),
        QStringLiteral("Yeniden Değerlendirme"), QStringLiteral("Kasa İşlemleri"), QStringLiteral("Alış Fatura"),
    };
    int n = 0;
    for (const auto& [action, glyph] : buttons) {
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(QStringLiteral("ToolButton%1").arg(n + 1));
        button->setIcon(style()->standardIcon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(hints[n]);
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        ToolBar1->addWidget(button);
        ++n;
    }
    layout->addWidget(ToolBar1);
    layout->addStretch();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    addItem(PopupMenu1, QStringLiteral("İlçe Tarım Listesi 1"), this, &TMainForm::leTarmListesi11Click,
            "leTarmListesi11");
    addItem(PopupMenu1, QStringLiteral("İlçe Tarım Listesi 2"), this, &TMainForm::leTarmListesi21Click,
            "leTarmListesi21");
    PopupMenu1->addSeparator();
    addItem(PopupMenu1, QStringLiteral("Reçte Listesi"), Act_Recete_listesi);
    addItem(PopupMenu1, QStringLiteral("Net Stok Listesi"), Action_Net_Stok_Listesi);

    IlceTarimButton = new QToolButton(panel);
    IlceTarimButton->setObjectName(QStringLiteral("IlceTarimButton"));
    IlceTarimButton->setText(QStringLiteral("İlçe Tarım Listesi"));
    IlceTarimButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    IlceTarimButton->setPopupMode(QToolButton::InstantPopup);
    IlceTarimButton->setMenu(PopupMenu1);
    layout->addWidget(IlceTarimButton);

    setCentralWidget(panel);
}

// --- Grid Sıfırla ------------------------------------------------------------

void TMainForm::GridSfrla1Click() { ResetGridLayouts(m_folders.working); }

// --- command handlers ----------------------------------------------------------

void TMainForm::Action_MusteriNIOEODExecute() { open(OpenerId::Action_MusteriNIOEOD); }
void TMainForm::Action_KomisyoncuNIOEODExecute() { open(OpenerId::Action_KomisyoncuNIOEOD); }
void TMainForm::Action_MalNIOEODExecute() { open(OpenerId::Action_MalNIOEOD); }
void TMainForm::Action_FirmaNIOEODExecute() { open(OpenerId::Action_FirmaNIOEOD); }
void TMainForm::Action_CariNIOEODExecute() { open(OpenerId::Action_CariNIOEOD); }
void TMainForm::Action_DepoNIOEODExecute() { open(OpenerId::Action_DepoNIOEOD); }
void TMainForm::Action_SatisExecute() { open(OpenerId::Action_Satis); }
void TMainForm::Action_TahsilatExecute() { open(OpenerId::Action_Tahsilat); }
void TMainForm::Action_YenidenDegerlendirmeExecute() { open(OpenerId::Action_YenidenDegerlendirme); }
void TMainForm::Action_IadeExecute() { open(OpenerId::Action_Iade); }
void TMainForm::Action_PesinSatisExecute() { open(OpenerId::Action_PesinSatis); }
void TMainForm::Action_KomisyoncudanTahsilatExecute() { open(OpenerId::Action_KomisyoncudanTahsilat); }
void TMainForm::Action_STKasaIslemExecute() { open(OpenerId::Action_STKasaIslem); }
void TMainForm::Action_STKasaEldenSenetTahsiliExecute() { open(OpenerId::Action_STKasaEldenSenetTahsili); }
void TMainForm::Action_STCariHareketGirisiExecute() { open(OpenerId::Action_STCariHareketGirisi); }
void TMainForm::Action_STDepoHareketleriExecute() { open(OpenerId::Action_STDepoHareketleri); }
void TMainForm::Action_AlisFaturasiExecute() { open(OpenerId::Action_AlisFaturasi); }
void TMainForm::Action_FaturaliIadeExecute() { open(OpenerId::Action_FaturaliIade); }
void TMainForm::Action_CekSenetTahsilExecute() { open(OpenerId::Action_CekSenetTahsil); }
void TMainForm::Action_CekSenetListesiExecute() { open(OpenerId::Action_CekSenetListesi); }
void TMainForm::Action_GenelYenidenDegerlendirmeExecute() { open(OpenerId::Action_GenelYenidenDegerlendirme); }
void TMainForm::Action_HizliFiyatTanitimiExecute() { open(OpenerId::Action_HizliFiyatTanitimi); }
void TMainForm::Action_KdvTanimlariExecute() { open(OpenerId::Action_KdvTanimlari); }
void TMainForm::Action_MalDevirExecute() { open(OpenerId::Action_MalDevir); }
void TMainForm::Action_MalsiparisDevirExecute() { open(OpenerId::Action_MalsiparisDevir); }
void TMainForm::Action_MusteriCekDevirExecute() { open(OpenerId::Action_MusteriCekDevir); }
void TMainForm::Action_GunlukMalSatislariExecute() { open(OpenerId::Action_GunlukMalSatislari); }
void TMainForm::Action_GunlukMalSatisToplamlariExecute() { open(OpenerId::Action_GunlukMalSatisToplamlari); }
void TMainForm::Action_GunlukDepoFisiExecute() { open(OpenerId::Action_GunlukDepoFisi); }
void TMainForm::Action_GunlukIadeListesiExecute() { open(OpenerId::Action_GunlukIadeListesi); }
void TMainForm::Action_GunlukIadeToplamlariExecute() { open(OpenerId::Action_GunlukIadeToplamlari); }
void TMainForm::Act_GunlukMalAlislariRExecute() { open(OpenerId::Act_GunlukMalAlislariR); }
void TMainForm::Action_GunlukKasaListesiExecute() { open(OpenerId::Action_GunlukKasaListesi); }
void TMainForm::Action_GunlukKasaToplamiExecute() { open(OpenerId::Action_GunlukKasaToplami); }
void TMainForm::Action_GunlukTahsilatListesiExecute() { open(OpenerId::Action_GunlukTahsilatListesi); }
void TMainForm::Action_AlinanCeklerSenetlerExecute() { open(OpenerId::Action_AlinanCeklerSenetler); }
void TMainForm::N3FaturaToplamlar1Click() { open(OpenerId::N3FaturaToplamlar1Click); }
void TMainForm::Action_MusteriListesiExecute() { open(OpenerId::Action_MusteriListesi); }
void TMainForm::Action_EkHesapListesiExecute() { open(OpenerId::Action_EkHesapListesi); }
void TMainForm::Action_EkHesapKmsyncListesiExecute() { open(OpenerId::Action_EkHesapKmsyncListesi); }
void TMainForm::Action_EkHesapVadeliListeExecute() { open(OpenerId::Action_EkHesapVadeliListe); }
void TMainForm::Action_KomisyoncuListesiExecute() { open(OpenerId::Action_KomisyoncuListesi); }
void TMainForm::Action_MalFiyatListesiExecute() { open(OpenerId::Action_MalFiyatListesi); }
void TMainForm::Action_MalDevirlerListesiExecute() { open(OpenerId::Action_MalDevirlerListesi); }
void TMainForm::Action_FirmaListesiExecute() { open(OpenerId::Action_FirmaListesi); }
void TMainForm::Action_CariListesiExecute() { open(OpenerId::Action_CariListesi); }
void TMainForm::Action_MalStokListesiExecute() { open(OpenerId::Action_MalStokListesi); }
void TMainForm::Action_Net_Stok_ListesiExecute() { open(OpenerId::Action_Net_Stok_Listesi); }
void TMainForm::Action_Depo_Stok_ListesiExecute() { open(OpenerId::Action_Depo_Stok_Listesi); }
void TMainForm::Act_Mal_Kritik_StoklistesiExecute() { open(OpenerId::Act_Mal_Kritik_Stoklistesi); }
void TMainForm::Action_IlceTarimListesiExecute() { open(OpenerId::Action_IlceTarimListesi); }
void TMainForm::MalsatlarListesi1Click() { open(OpenerId::MalsatlarListesi1Click); }
void TMainForm::N5MalAlSatListesi1Click() { open(OpenerId::N5MalAlSatListesi1Click); }
void TMainForm::N4MalSarzListesi1Click() { open(OpenerId::N4MalSarzListesi1Click); }
void TMainForm::Act_Recete_listesiExecute() { open(OpenerId::Act_Recete_listesi); }
void TMainForm::Action_AlisFaturaListesiExecute() { open(OpenerId::Action_AlisFaturaListesi); }
void TMainForm::Action_AlisIadeListesiExecute() { open(OpenerId::Action_AlisIadeListesi); }
void TMainForm::Action_GenelGecikenlerExecute() { open(OpenerId::Action_GenelGecikenler); }
void TMainForm::Action_VadeliSatislarExecute() { open(OpenerId::Action_VadeliSatislar); }
void TMainForm::Action_MusteriGrupToplamlariExecute() { open(OpenerId::Action_MusteriGrupToplamlari); }
void TMainForm::Action_EkHesapGrupToplamlariExecute() { open(OpenerId::Action_EkHesapGrupToplamlari); }
void TMainForm::Action_KomisyoncuGrupToplamlariExecute() { open(OpenerId::Action_KomisyoncuGrupToplamlari); }
void TMainForm::Action_MalGrupToplamlariExecute() { open(OpenerId::Action_MalGrupToplamlari); }
void TMainForm::Action_CariGrupToplamlariExecute() { open(OpenerId::Action_CariGrupToplamlari); }
void TMainForm::Action_KdvRaporuExecute() { open(OpenerId::Action_KdvRaporu); }
void TMainForm::ActionMalMaliyetListesiExecute() { open(OpenerId::ActionMalMaliyetListesi); }
void TMainForm::Action_Donemsel_MaliyetExecute() { open(OpenerId::Action_Donemsel_Maliyet); }
void TMainForm::Action_MalStokMaliyetExecute() { open(OpenerId::Action_MalStokMaliyet); }
void TMainForm::Action_SatisTahsilatAnaliziExecute() { open(OpenerId::Action_SatisTahsilatAnalizi); }
void TMainForm::Action_MalSatisAnaliziExecute() { open(OpenerId::Action_MalSatisAnalizi); }
void TMainForm::Action_TahsilatToplamlariExecute() { open(OpenerId::Action_TahsilatToplamlari); }
void TMainForm::Action_AlisAnaliziExecute() { open(OpenerId::Action_AlisAnalizi); }
void TMainForm::TarihSatKarAnalizi1Click() { open(OpenerId::TarihSatKarAnalizi1Click); }
void TMainForm::Yazici1Click() { open(OpenerId::Yazici1Click); }
void TMainForm::BayiTanm1Click() { open(OpenerId::BayiTanm1Click); }
void TMainForm::Action_MusteriGrup1Execute() { open(OpenerId::Action_MusteriGrup1); }
void TMainForm::Action_MusteriGrup2Execute() { open(OpenerId::Action_MusteriGrup2); }
void TMainForm::Action_MusteriGrup3Execute() { open(OpenerId::Action_MusteriGrup3); }
void TMainForm::Action_EkHesapGrup1Execute() { open(OpenerId::Action_EkHesapGrup1); }
void TMainForm::Action_EkHesapGrup2Execute() { open(OpenerId::Action_EkHesapGrup2); }
void TMainForm::Action_EkHesapGrup3Execute() { open(OpenerId::Action_EkHesapGrup3); }
void TMainForm::Action_MalGrup1Execute() { open(OpenerId::Action_MalGrup1); }
void TMainForm::Action_MalGrup2Execute() { open(OpenerId::Action_MalGrup2); }
void TMainForm::Action_CariGrup1Execute() { open(OpenerId::Action_CariGrup1); }
void TMainForm::Action_CariGrup2Execute() { open(OpenerId::Action_CariGrup2); }
void TMainForm::Action_FirmaGrupExecute() { open(OpenerId::Action_FirmaGrup); }
void TMainForm::Action_KomisyoncuGrupExecute() { open(OpenerId::Action_KomisyoncuGrup); }
void TMainForm::lemSaylar1Click() { open(OpenerId::lemSaylar1Click); }
void TMainForm::Hakknda1Click() { open(OpenerId::Hakknda1Click); }
void TMainForm::leTarmListesi11Click() { open(OpenerId::leTarmListesi11Click); }
void TMainForm::SatisListesiGnder1Click() { open(OpenerId::SatisListesiGnder1Click); }
void TMainForm::Action_FaturaliSatisExecute() { open(OpenerId::Action_FaturaliSatis); }
void TMainForm::Action_AlisGFaturaExecute() { open(OpenerId::Action_AlisGFatura); }
void TMainForm::Action_AlisFaturaGListesiExecute() { open(OpenerId::Action_AlisFaturaGListesi); }
void TMainForm::Action_SatisFaturaListesiExecute() { open(OpenerId::Action_SatisFaturaListesi); }
void TMainForm::Action_CSFirmaOdemeExecute() { open(OpenerId::Action_CSFirmaOdeme); }
void TMainForm::Action_CSVerilenCeklerListesiExecute() { open(OpenerId::Action_CSVerilenCeklerListesi); }
void TMainForm::Action_YillikOdemelerExecute() { open(OpenerId::Action_YillikOdemeler); }
void TMainForm::Action_OdenmisCekSenetlerExecute() { open(OpenerId::Action_OdenmisCekSenetler); }
void TMainForm::Action_CekSenetCiroExecute() { open(OpenerId::Action_CekSenetCiro); }
void TMainForm::Action_CiroluCekSenetlerExecute() { open(OpenerId::Action_CiroluCekSenetler); }
void TMainForm::Action_FirmaDevirExecute() { open(OpenerId::Action_FirmaDevir); }
void TMainForm::Action_AlisIadeExecute() { open(OpenerId::Action_AlisIade); }
void TMainForm::Action_SiparisIadeListesiExecute() { open(OpenerId::Action_SiparisIadeListesi); }
void TMainForm::Action_BankaIslemleriExecute() { open(OpenerId::Action_BankaIslemleri); }
void TMainForm::Action_BankaCekVermeExecute() { open(OpenerId::Action_BankaCekVerme); }
void TMainForm::Action_BankadaCiroluCeklerExecute() { open(OpenerId::Action_BankadaCiroluCekler); }
void TMainForm::Action_BankaCekIadeExecute() { open(OpenerId::Action_BankaCekIade); }
void TMainForm::Action_BankaCiroCekTahsilExecute() { open(OpenerId::Action_BankaCiroCekTahsil); }
void TMainForm::Action_FirmaODemeAnalizExecute() { open(OpenerId::Action_FirmaODemeAnaliz); }
void TMainForm::Act_YazarkasaCikisExecute() { open(OpenerId::Act_YazarkasaCikis); }
void TMainForm::Action_SehirlerExecute() { open(OpenerId::Action_Sehirler); }
void TMainForm::Action_IlcelerExecute() { open(OpenerId::Action_Ilceler); }
void TMainForm::Action_BankaNIOEODExecute() { open(OpenerId::Action_BankaNIOEODExecute); }
void TMainForm::BankalarPostTahsilatiClick() { open(OpenerId::BankalarPostTahsilatiClick); }
void TMainForm::N3MteriSatKarAnalizi1Click() { open(OpenerId::N3MteriSatKarAnalizi1Click); }
void TMainForm::N2MalSatKarAnalizi1Click() { open(OpenerId::N2MalSatKarAnalizi1Click); }

}  // namespace shell
