#include "data/Rights.h"

#include "data/LookupTable.h"
#include "data/Unit_ZELPData.h"

#include <QSet>

#include <algorithm>

namespace data {

QString CurrentUser = kMainUserEvorn;

namespace {

constexpr RightPosition F(const char* flag, const char* caption)
{
    return {RightPosition::Kind::Flag, flag, caption};
}
constexpr RightPosition S(const char* flag) { return {RightPosition::Kind::Spare, flag, ""}; }
constexpr RightPosition D() { return {RightPosition::Kind::DayCount, "GUNLUK_SAY", "Gün Sayısı :"}; }
constexpr RightPosition E() { return {RightPosition::Kind::Empty, nullptr, ""}; }

// The packed columns: each digit position with its flag and the caption of
// its check box on the users page.
const RightColumn kRightsMap[] = {
    {0, {F("MUSTERI_TANIM", "Tanımlama Yap"), F("MUSTERI_DEG", "Değişiklik Yap"), F("MUSTERI_SIL", "Silme İşlemi Yap"), F("MUSTERI_DETAY", "Detayı Gör"), F("MUSTERI_SEZON", "Sezon Sonuna Bak")}},
    {1, {F("EKHESAP_TANIM", "Tanımlama Yap"), F("EKHESAP_DEG", "Değişiklik Yap"), F("EKHESAP_SIL", "Silme İşlemi Yap"), F("EKHESAP_DETAY", "Detayı Gör"), F("EKHESAP_SEZON", "Sezon Sonu Yap")}},
    {2, {F("MAL_TANIM", "Tanımlama Yap"), F("MAL_DEG", "Değişiklik Yap"), F("MAL_SIL", "Silme İşlemi Yap"), F("MAL_DETAY", "Mal Detay Gör"), F("MAL_FIYATLA", "Hızlı Fiyat")}},
    {3, {F("FIRMA_TANIM", "Tanımlama Yap"), F("FIRMA_DEG", "Değişiklik Yap"), F("FIRMA_SIL", "Silme İşlemi Yap"), F("FIRMA_DETAY", "Firma Detay Gör"), F("FIRMA_EXTRE", "Hesap Ekstre Gör")}},
    {5, {F("BANKA_TANIM", "Tanımlama Yap"), F("BANKA_DEG", "Değişiklik Yap"), F("BANKA_SIL", "Silme İşlemi Yap"), F("BANKA_DETAY", "Detay Gör"), F("BANKA_LIST", "Listeleri Gör")}},
    {6, {F("CARI_TANIM", "Tanımlama Yap"), F("CARI_DEG", "Değişiklik Yap"), F("CARI_SIL", "Silme İşlemi Yap"), F("CARI_DETAY", "Detay Gör"), F("CARI_LISTE", "Listeleri Gör")}},
    {7, {F("DEPO_TANIM", "Tanımlama Yap"), F("DEPO_DEG", "Değişiklik Yap"), F("DEPO_SIL", "Silme İşlemi Yap"), S("DEPO_DETAY"), F("DEPO_LISTE", "Listeleri Gör")}},
    {8, {F("SATIS_YAP", "Satış Yap"), F("SATIS_DUZLET", "Düzeltme Yap"), F("SATIS_SIL", "Silme İşlemi Yap"), F("SATIS_TARIH", "Tarih Değiştir"), F("SATIS_RISK", "Riski Aşabilsin")}},
    {9, {F("SATIS_VADE_DEG", "Vade Değiştir."), F("SATIS_PESIN", "Peşin Satış Yap"), S("SATIS_01"), S("SATIS_02"), S("SATIS_03")}},
    {10, {F("TAHSILAT_YAP", "Tahsilat Yap"), F("TAHSILAT_DUZLET", "Düzeltme Yap"), F("TAHSILAT_SIL", "Silme İşlemi Yap"), F("TAHSILAT_TARIH", "Tarih Değiştir"), F("TAHSILAT_VADEFARK", "Vade Farkı Uygulaması Yap")}},
    {11, {F("TAHSILAT_CK_AL", "Çek Al"), F("TAHSILAT_SN_AL", "Senet Al"), F("TAHSILAT_ISK_YAP", "İskonto Uygula"), F("TAHSILAT_VF_DUZEN", "Vade Farkı Oran Düzenle"), F("TAHSILAT_01", "Maliyet Göster")}},
    {12, {F("IADE_YAP", "İade Yap"), F("IADE_TARIH", "Tarih Değiştir"), F("IADE_DETAY", "İade Detay Gör"), F("IADE_EKH_LISTE", "Ek Hesap İade Listesini Gör"), F("IADE_MAL_LISTE", "Mal İadelerinin Listesi Gör")}},
    {13, {F("YENIDEN_DEG", "Değerlendirme Yap"), F("GENEL_YENIDEN_DEG", "Genel Yeniden Değerlendirme Yap"), S("YENIDEN_BOS1"), S("YENIDEN_BOS2"), S("YENIDEN_BOS3")}},
    {14, {F("ALIS_R_GIR", "Alis Fatura Gir"), F("ALIS_R_DEG", "Alis Fatura Düzelt"), F("ALIS_R_SIL", "Alis Fatura Sil"), F("ALIS_R_DETAY", "Detayı Gör"), F("ALIS_R_LIST", "Listesini Gör")}},
    {15, {F("ALIS_G_GIR", "Alis Fatura Gir"), F("ALIS_G_DEG", "Alis Fatura Düzelt"), F("ALIS_G_SIL", "Alis Fatura Sil"), F("ALIS_G_DETAY", "Detayı Gör"), F("ALIS_G_LIST", "Listesini Gör")}},
    {16, {F("SATISF_GIR", "Satış Fatura Gir"), F("SATISF_DEG", "Satış Fatura Düzelt"), F("SATISF_SIL", "Satış Fatura Sil"), F("SATISF_DETAY", "Detayı Gör"), F("SATISF_LIST", "Listesini Gör")}},
    {17, {F("SATISF_TARIH_KONT", "Tarih Kontrolü Yap"), F("SATISF_STOK_KONT", "Stok Kontrolü Yap"), F("SATISF_MALIYET_VER", "Maliyetleri Ver "), F("SATISF_STOK_GOR", "Stok Maliyetleri Gör"), F("SATISF_KONT_01", "Müşterinin Aldığı  Mallarının Faturalasın")}},
    {18, {F("IADEF_GIR", "İade Fatura Gir"), F("IADEF_DEG", "İade Fatura Düzelt"), F("IADEF_SIL", "İade Fatura Sil"), F("IADEF_DETAY", "Detayı Gör"), F("IADEF_LIST", "Listesini Gör")}},
    {19, {F("BANKA_ISLEMLERI", "Banka İşlemleri Yap"), F("BANKA_CEK_CIRO", "Bankaya Çek Ciro"), F("BANKA_CEK_TAHSIL", "Banka Çek Tahsil Yap"), F("BANKA_CEK_IADE", "Banka Çek İade Yap"), F("BANKA_CIRO_CEKLER", "Banka Ciro Çekleri Gör")}},
    {20, {F("KASA_ISLEMLERI", "Kasa İşlemleri Yap"), F("KASA_CEK_TAHSIL", "Kasa Çek Tahsil Yap"), F("CARI_HAREKET", "Cari Hareket Yap"), F("DEPO_HAREKET", "Depo Hareket Yap"), S("ISLEM_2_BOS")}},
    {21, {F("FIRMA_ODEME_GIR", "Firm Ödeme İşlemleri Yap"), F("FIRMA_ODEME_DEG", "Ödeme Düzeltme Yap"), F("FIRMA_ODEME_SIL", "Ödeme Silme Yap"), F("FIRMA_ODEME_MUH", "Muhtelif Firmaya Ödeme Gir"), F("FIRMA_ODEME_VADE", "Vade Kontrolü Yap")}},
    {22, {F("ODEME_KAPAMA_GIR", "Kapama İşlemi Yap"), F("ODEME_KAPAMA_DEG", "Kapama Düzeltme Yp"), F("ODEME_KAPAMA_SIL", "Kapama Silme Yap"), F("ODEME_KAPAMA_LIST", "Kapama Liste Gör"), S("ODEME_KAPAMA_BOS")}},
    {23, {F("ODEME_DOKUM_YIL", "Yıllık Döküman Gör"), F("ODEME_DOKUM_AY", "Aylık Döküman Gör"), F("ODEME_DOKUM_GUN", "Günlük Döküman Gör"), F("ODEME_DOKUM_YAZ", "Yazıcı Çıktısı Al"), S("ODEME_DOKUM_BOS")}},
    {24, {F("ODEME_LISTE_MUST", "Müşteri Çek Senetleri"), F("ODEME_LISTE_VERL", "Verilen Çek Senetler"), F("ODEME_LISTE_CIRO", "Ciro Edilmiş Çek/Senetler"), F("ODEME_LISTE_ODNM", "Ödenmiş Çek Senetler"), F("ODEME_LISTE_YAZ", "Yazici Dökümü Al")}},
    {25, {F("ODEME_CIRO_BANKA", "Bankaya Ciroya Ver"), F("ODEME_CIRO_BN_TH", "Banka Ciro Tahsil"), F("ODEME_CIRO_BN_IP", "Banka Ciro İade"), F("ODEME_CIRO_FIRMA", "Firmaya Ciro Ver"), F("ODEME_CIRO_FR_IP", "Firma Ciro Sil")}},
    {26, {F("GENEL_YENI_DGR", "Genel Yeniden Değerlendirme "), F("GENEL_HIZL_FYT", "Hızlı Fiyat Tanıtımı İşlemi"), F("GENEL_HIZL_KDV", "Hızlı KDV Değişim İşlemi"), F("GENEL_DEVR_FRM", "Firma Devir Girişi"), F("GENEL_DEVR_MAL", "Mal Devir Girişi")}},
    {27, {F("GENEL_DEVR_MSP", "Mal Sipariş Devir Girişi"), F("GENEL_ILCE_TAR", "İlçe Tarım Listesi"), S("GENEL_BOS_1"), S("GENEL_BOS_2"), S("GENEL_BOS_3")}},
    {28, {F("GUNLUK_MAL_SATIS", "Günlük Mal Satışları"), F("GUNLUK_MAL_TOPLAM", "Satış Toplamları"), F("GUNLUK_IADE_LIST", "Günlük İade Listesi"), F("GUNLUK_IADE_TOPLAM", "İade Toplamları "), F("GUNLUK_DEPO_FIS", "Günlük Depo Fişleri")}},
    {29, {F("GUNLUK_KASA_LISTE", "Günlük Kasa Listesi"), F("GUNLUK_KASA_TOPLAM", "Kasa Toplamı"), F("GUNLUK_TAHSILAT_LST", "Günlük Tahsilat Listesi"), F("GUNLUK_ALINAN_CEK", "Alınan Çek Senetler"), F("GUNLUK_FATURA_TOPL", "Mal Fatura Topalmları")}},
    {30, {F("LISTE_MUSTERI", "Müşteri Listesi"), F("LISTE_EKHESAP", "Ek Hesap Listesi"), F("LISTE_EK_KOMISYONCU", "Ek Hesap Komisyoncu Listesi"), F("LISTE_EK_VADEF", "Ek Hesap Vade Farklı Liste"), S("LISTE_BOS1")}},
    {31, {F("LISTE_KOMISYON", "Komisyoncu Listesi"), F("LISTE_FIRMA", "Firma Listesi"), F("LISTE_MAL_FIYAT", "Mal Fiyat Listesi"), F("LISTE_MAL_DEVIR", "Mal Devir Listesi"), F("LISTE_CARI_LIST", "Cari Listesi")}},
    {32, {F("LISTE_MAL_STOK", "Mal Stok Listesi"), F("LISTE_MAL_NET", "Net Stok Listesi"), F("LISTE_MAL_DEPO", "Depo Stok Listesi"), S("LISTE_MAL_BOS1"), S("LISTE_MAL_BOS2")}},
    {33, {F("LISTE_FAT_SATIS", "Satis Fatura Listesi"), F("LISTE_FAT_ALISLAR", "Alış Fatura Listesi"), F("LISTE_FAT_SIPARIS", "Alış Sipariş Listesi"), F("LISTE_FAT_AL_IADE", "Alış İadeler Listesi"), F("LISTE_FAT_SP_IADE", "Sipariş İadeler Listesi")}},
    {36, {F("RAPOR_GECIKENLER", "Genel Gecikenler"), F("RAPOR_VADELI", "Vadeli Satışlar Listesi"), S("RAPOR_BOS1"), S("RAPOR_BOS2"), S("RAPOR_BOS3")}},
    {37, {F("RAPOR_TOP_MUSTERI", "Müşteri Grup"), F("RAPOR_TOP_EKH", "Ek Hesap Grup"), F("RAPOR_TOP_KOM", "Komisyoncu Grup"), F("RAPOR_TOP_MAL", "Mal Grup"), F("RAPOR_TOP_CAR", "Cari Grup ")}},
    {38, {F("RAPOR_TOP_FAT", "Mal Fatura Toplamları"), S("RAPOR_TOP_BOS1"), S("RAPOR_TOP_BOS2"), S("RAPOR_TOP_BOS3"), S("RAPOR_TOP_BOS4")}},
    {39, {F("RAPOR_GNL_KDV", "KDV Raporu"), F("RAPOR_GNL_MML", "Mal Maliyet Listesi"), F("RAPOR_GNL_MDM", "Mal Dönemlik Maliyet"), F("RAPOR_GNL_MNM", "Mal Net Maliyet"), S("RAPOR_GNL_BOS1")}},
    {42, {F("ANALIZ_SAT_TAH", "Satış Tahsilat Analizi"), F("ANALIZ_MAL_SAT", "Mal Satış Analizi"), F("ANALIZ_TAHSIL", "Tahsilat Toplamı"), F("ANALIZ_MAL_ALS", "Mal Alış Analizi"), F("ANALIZ_FIR_ODE", "Firma Ödeme Analizi")}},
    {44, {F("AYAR_BAYI", "Bayi Tanitim yap"), F("AYAR_MUSTERI", "Müşteri Grup Düzelt/Sil"), F("AYAR_EKHESAP", "EkHesap Grup Düzelt/Sil"), F("AYAR_MAL", "Mal Grup Düzelt/Sil"), F("AYAR_CARI", "Cari Grup Düzelt/Sil")}},
    {45, {F("AYAR_FIRMA", "Firma Grup Düzelt/Sil"), F("AYAR_KOMIS", "Komisyoncu Grup Düzelt/Sil"), F("AYAR_ISLEM", "İşlem Sayıları"), E(), S("AYAR_BOS1")}},
    {47, {F("MESAJ_VER", "Kısıtlama Mesajı Ver"), F("GUNLUK_OD", "Günlük Ödemeleri Göster"), D(), F("ZEMINRES", "Zemin Resmini Gösterme"), S("GENEL05")}},
    {48, {S("GENEL06"), S("GENEL07"), S("GENEL08"), S("GENEL09"), S("GENEL10")}},
};

constexpr int kRightless[] = {4, 34, 35, 40, 41, 43, 46};

// The flag fields of Options in their order.
const char* const kFlagNames[] = {
    "MUSTERI_TANIM", "MUSTERI_DEG", "MUSTERI_SIL", "MUSTERI_DETAY", "MUSTERI_SEZON",
    "EKHESAP_TANIM", "EKHESAP_DEG", "EKHESAP_SIL", "EKHESAP_DETAY", "EKHESAP_SEZON",
    "SATIS_YAP", "SATIS_DUZLET", "SATIS_SIL", "SATIS_TARIH", "SATIS_RISK",
    "SATIS_VADE_DEG", "SATIS_PESIN", "SATIS_01", "SATIS_02", "SATIS_03",
    "GUNLUK_OD", "MESAJ_VER", "ZEMINRES", "GENEL05", "GENEL06",
    "GENEL07", "GENEL08", "GENEL09", "GENEL10", "TAHSILAT_YAP",
    "TAHSILAT_DUZLET", "TAHSILAT_SIL", "TAHSILAT_TARIH", "TAHSILAT_VADEFARK", "TAHSILAT_CK_AL",
    "TAHSILAT_SN_AL", "TAHSILAT_ISK_YAP", "TAHSILAT_VF_DUZEN", "TAHSILAT_01", "MAL_TANIM",
    "MAL_DEG", "MAL_SIL", "MAL_DETAY", "MAL_FIYATLA", "FIRMA_TANIM",
    "FIRMA_DEG", "FIRMA_SIL", "FIRMA_DETAY", "FIRMA_EXTRE", "BANKA_TANIM",
    "BANKA_DEG", "BANKA_SIL", "BANKA_DETAY", "BANKA_LIST", "CARI_TANIM",
    "CARI_DEG", "CARI_SIL", "CARI_DETAY", "CARI_LISTE", "DEPO_TANIM",
    "DEPO_DEG", "DEPO_SIL", "DEPO_DETAY", "DEPO_LISTE", "IADE_YAP",
    "IADE_TARIH", "IADE_DETAY", "IADE_EKH_LISTE", "IADE_MAL_LISTE", "YENIDEN_DEG",
    "GENEL_YENIDEN_DEG", "YENIDEN_BOS1", "YENIDEN_BOS2", "YENIDEN_BOS3", "ALIS_R_GIR",
    "ALIS_R_DEG", "ALIS_R_SIL", "ALIS_R_DETAY", "ALIS_R_LIST", "ALIS_G_GIR",
    "ALIS_G_DEG", "ALIS_G_SIL", "ALIS_G_LIST", "ALIS_G_DETAY", "SATISF_GIR",
    "SATISF_DEG", "SATISF_SIL", "SATISF_DETAY", "SATISF_LIST", "IADEF_GIR",
    "IADEF_DEG", "IADEF_SIL", "IADEF_LIST", "IADEF_DETAY", "SATISF_TARIH_KONT",
    "SATISF_STOK_KONT", "SATISF_MALIYET_VER", "SATISF_STOK_GOR", "SATISF_KONT_01", "BANKA_ISLEMLERI",
    "BANKA_CEK_CIRO", "BANKA_CEK_TAHSIL", "BANKA_CEK_IADE", "BANKA_CIRO_CEKLER", "KASA_ISLEMLERI",
    "KASA_CEK_TAHSIL", "CARI_HAREKET", "DEPO_HAREKET", "ISLEM_2_BOS", "FIRMA_ODEME_GIR",
    "FIRMA_ODEME_DEG", "FIRMA_ODEME_SIL", "FIRMA_ODEME_MUH", "FIRMA_ODEME_VADE", "ODEME_KAPAMA_GIR",
    "ODEME_KAPAMA_DEG", "ODEME_KAPAMA_SIL", "ODEME_KAPAMA_LIST", "ODEME_KAPAMA_BOS", "ODEME_DOKUM_YIL",
    "ODEME_DOKUM_AY", "ODEME_DOKUM_GUN", "ODEME_DOKUM_YAZ", "ODEME_DOKUM_BOS", "ODEME_LISTE_MUST",
    "ODEME_LISTE_VERL", "ODEME_LISTE_CIRO", "ODEME_LISTE_ODNM", "ODEME_LISTE_YAZ", "ODEME_CIRO_BANKA",
    "ODEME_CIRO_BN_TH", "ODEME_CIRO_BN_IP", "ODEME_CIRO_FIRMA", "ODEME_CIRO_FR_IP", "GENEL_YENI_DGR",
    "GENEL_HIZL_FYT", "GENEL_HIZL_KDV", "GENEL_DEVR_FRM", "GENEL_DEVR_MAL", "GENEL_DEVR_MSP",
    "GENEL_ILCE_TAR", "GENEL_BOS_1", "GENEL_BOS_2", "GENEL_BOS_3", "GUNLUK_MAL_SATIS",
    "GUNLUK_MAL_TOPLAM", "GUNLUK_IADE_LIST", "GUNLUK_IADE_TOPLAM", "GUNLUK_DEPO_FIS", "GUNLUK_KASA_LISTE",
    "GUNLUK_KASA_TOPLAM", "GUNLUK_TAHSILAT_LST", "GUNLUK_ALINAN_CEK", "GUNLUK_FATURA_TOPL", "LISTE_MUSTERI",
    "LISTE_EKHESAP", "LISTE_EK_KOMISYONCU", "LISTE_EK_VADEF", "LISTE_BOS1", "LISTE_KOMISYON",
    "LISTE_FIRMA", "LISTE_MAL_FIYAT", "LISTE_MAL_DEVIR", "LISTE_CARI_LIST", "LISTE_MAL_STOK",
    "LISTE_MAL_NET", "LISTE_MAL_DEPO", "LISTE_MAL_BOS1", "LISTE_MAL_BOS2", "LISTE_FAT_SATIS",
    "LISTE_FAT_ALISLAR", "LISTE_FAT_SIPARIS", "LISTE_FAT_AL_IADE", "LISTE_FAT_SP_IADE", "RAPOR_GECIKENLER",
    "RAPOR_VADELI", "RAPOR_BOS1", "RAPOR_BOS2", "RAPOR_BOS3", "RAPOR_TOP_MUSTERI",
    "RAPOR_TOP_EKH", "RAPOR_TOP_KOM", "RAPOR_TOP_MAL", "RAPOR_TOP_CAR", "RAPOR_TOP_FAT",
    "RAPOR_TOP_BOS1", "RAPOR_TOP_BOS2", "RAPOR_TOP_BOS3", "RAPOR_TOP_BOS4", "RAPOR_GNL_KDV",
    "RAPOR_GNL_MML", "RAPOR_GNL_MDM", "RAPOR_GNL_MNM", "RAPOR_GNL_BOS1", "ANALIZ_SAT_TAH",
    "ANALIZ_MAL_SAT", "ANALIZ_TAHSIL", "ANALIZ_MAL_ALS", "ANALIZ_FIR_ODE", "AYAR_BAYI",
    "AYAR_MUSTERI", "AYAR_EKHESAP", "AYAR_MAL", "AYAR_CARI", "AYAR_FIRMA",
    "AYAR_KOMIS", "AYAR_ISLEM", "AYAR_BOS1",
};

constexpr int kAllGranted = 22222;

}  // namespace

std::span<const RightColumn> rightsMap() { return kRightsMap; }
std::span<const int> rightlessColumns() { return kRightless; }

bool isRightlessColumn(int column)
{
    return std::find(std::begin(kRightless), std::end(kRightless), column) != std::end(kRightless);
}

QString rightColumnName(int column)
{
    return QStringLiteral("RIGHT%1").arg(column, 2, 10, QLatin1Char('0'));
}

TOptions::TOptions() { clear(); }

void TOptions::clear()
{
    m_flags.clear();
    for (const QString& name : flagNames())
        m_flags.insert(name, false);
    GUNLUK_SAY.clear();
}

void TOptions::setFlag(const QString& name, bool on)
{
    auto it = m_flags.find(name);
    if (it != m_flags.end())
        *it = on;
}

bool TOptions::all(const QStringList& names) const
{
    return std::all_of(names.begin(), names.end(), [this](const QString& n) { return flag(n); });
}

const QStringList& TOptions::flagNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const char* n : kFlagNames)
            out << QString::fromLatin1(n);
        return out;
    }();
    return names;
}

bool TOptions::isFlagName(const QString& name)
{
    static const QSet<QString> names(flagNames().begin(), flagNames().end());
    return names.contains(name);
}

bool isMainUser(const QString& name) { return name == kMainUserEvorn || name == kMainUserGorven; }

TOptions DecodeRights(const PackedRights& row)
{
    TOptions options;
    for (const RightColumn& column : kRightsMap) {
        const int v = row[size_t(column.column)];
        // A value of 9 or less grants the whole group.  A shorter number than
        // five digits (never written by the system) reads its missing
        // positions as refused, and its missing day count as 1.
        QString s = v <= 9 ? QString::number(kAllGranted) : QString::number(v);
        s = s.leftJustified(5, QLatin1Char('1'), true);
        for (int d = 0; d < 5; ++d) {
            const RightPosition& p = column.positions[size_t(d)];
            switch (p.kind) {
            case RightPosition::Kind::Flag:
            case RightPosition::Kind::Spare:
                options.setFlag(QString::fromLatin1(p.flag), s.at(d) == QLatin1Char('2'));
                break;
            case RightPosition::Kind::DayCount:
                options.GUNLUK_SAY = s.mid(d, 1);
                break;
            case RightPosition::Kind::Empty:
                break;
            }
        }
    }
    return options;
}

PackedRights EncodeRights(const TOptions& options, int dayCount, const QString& userName, bool isNew)
{
    PackedRights out{};
    const bool everyRight = userName == kMainUserEvorn;
    // The day count is one digit; anything else would not fit the column.
    const int days = std::clamp(dayCount, 1, 9);
    for (const RightColumn& column : kRightsMap) {
        if (everyRight) {
            out[size_t(column.column)] = kAllGranted;
            continue;
        }
        int value = 0;
        for (const RightPosition& p : column.positions) {
            int digit = 1;
            switch (p.kind) {
            case RightPosition::Kind::Flag:
                digit = options.flag(QString::fromLatin1(p.flag)) ? 2 : 1;
                break;
            case RightPosition::Kind::Spare:
                // No check box: a saved row keeps what it held; a new row
                // gets what the all-granted value gives every new row.
                digit = isNew || options.flag(QString::fromLatin1(p.flag)) ? 2 : 1;
                break;
            case RightPosition::Kind::DayCount:
                digit = days;
                break;
            case RightPosition::Kind::Empty:
                digit = isNew ? 2 : 1;
                break;
            }
            value = value * 10 + digit;
        }
        out[size_t(column.column)] = value;
    }
    for (int c : kRightless)
        out[size_t(c)] = 1;
    return out;
}

PackedRights packedRightsOf(const LookupTable& users)
{
    PackedRights out{};
    for (int c = 0; c < kRightColumnCount; ++c)
        out[size_t(c)] = users.value(rightColumnName(c)).toInt();
    return out;
}

void LoadUserRights(TZELPData& dm)
{
    LookupTable& users = dm.IBTable_ZELPUserRights;
    dm.RefreshTables({&users});
    if (users.value(QStringLiteral("ADI")).toString() == CurrentUser)
        return;
    // The current row is not the logged-in user's (it was deleted, or the
    // table was moved): go back to that user's row if it still exists.
    const QStringList names = users.strings(QStringLiteral("ADI"));
    const int row = int(names.indexOf(CurrentUser));
    if (row >= 0)
        users.setCurrentRow(row);
}

}  // namespace data
