#include "documents/ui/SubAccountCommands.h"

#include "platform/ui/FormKeys.h"
#include "shell/Openers.h"

#include <QAction>
#include <QVariantList>
#include <QWidget>

#include <stdexcept>
#include <vector>

namespace documents {

namespace {

using A = SubAccountArgs;
using C = SubAccountCommand;
using E = SubAccountEnabled;
using shell::OpenerId;

const std::vector<SubAccountCommandRow>& rows()
{
    static const std::vector<SubAccountCommandRow> table = {
        {C::Satis, "Action_Satis", "Satış", Qt::CTRL | Qt::Key_F7, OpenerId::ShowSatisBarkod,
         A::CustomerAndSubAccount, E::Always},
        {C::Tahsilat, "Action_Tahsilat", "Tahsilat", Qt::CTRL | Qt::Key_F8, OpenerId::ShowTahsilat, A::SubAccount,
         E::Always},
        {C::YenidenDegerlendirme, "Action_YenidenDegerlendirme", "Yeniden Değerlendirme", Qt::CTRL | Qt::Key_F9,
         OpenerId::ShowYenidenDegerlendirme, A::SubAccount, E::Always},
        {C::Iade, "Action_Iade", "İade", Qt::CTRL | Qt::Key_F10, OpenerId::ShowIade, A::SubAccount, E::Always},
        {C::MusteriDetay, "Action_MusteriDetay", "Müşteri Detay", {}, OpenerId::ShowMusteriDetay, A::Customer,
         E::Always},
        {C::EkHesapDetay, "Action_EkHesapDetay", "Ek Hesap Detay", {}, OpenerId::ShowEkHesapDetay, A::SubAccount,
         E::Always},
        {C::MalDetay, "Action_MalDetay", "Mal Detay", Qt::CTRL | Qt::Key_F5, OpenerId::ShowMalDetay, A::Goods,
         E::WithGoods},
        {C::MusteriEkHesaplari, "Action_MusteriEkHesaplari", "Müşteri Ek Hesapları", Qt::CTRL | Qt::Key_L,
         OpenerId::ShowMusteriEkHesaplarListesi, A::Customer, E::Always},
        {C::SatilanMallar, "Action_SatilanMallar", "Satılan Mallar Listesi", Qt::SHIFT | Qt::Key_F5,
         OpenerId::ShowSatilanMallarListesi, A::SubAccount, E::Always},
        {C::TahsilatListesi, "Action_TahsilatListesi", "Tahsilat Listesi", Qt::SHIFT | Qt::Key_F6,
         OpenerId::ShowEkHesapTahsilatListesi, A::SubAccount, E::Always},
        {C::FislerListesi, "Action_FislerListesi", "Fişler Listesi", Qt::SHIFT | Qt::Key_F7,
         OpenerId::ShowEkHesapFisListesi, A::SubAccount, E::Always},
        {C::Gecikenler, "Action_Gecikenler", "Gecikenler Listesi", Qt::SHIFT | Qt::Key_F8,
         OpenerId::ShowEkHesapGecikenler, A::SubAccount, E::Always},
        {C::VadeFarkli, "Action_VadeFarkli", "Vade Farklı Liste", Qt::SHIFT | Qt::Key_F9,
         OpenerId::ShowVadeFarkliListe, A::SubAccount, E::Always},
        {C::MalToplamlari, "Action_MalToplamlari", "Mal Toplamları", Qt::SHIFT | Qt::Key_F10,
         OpenerId::ShowEkhesapSatilanMalToplamlari, A::SubAccount, E::Always},
        {C::TlYtl, "Action_TlYtl", "TL - YTL liste", {}, OpenerId::ShowTlYtlListe, A::SubAccount, E::Always},
        {C::EkHesapGenel, "Action_EkHesapGenel", "Ek Hesap Genel Liste", {}, OpenerId::ShowMstEkhKom,
         A::GeneralOfSubAccount, E::Always},
        {C::MusteriGenel, "Action_MusteriGenel", "Müşteri Genel Liste", {}, OpenerId::ShowMstEkhKom,
         A::GeneralOfCustomer, E::Always},
        {C::SezonSonuIslemi, "Action_SezonSonuIslemi", "Sezon Sonu İşlemi", {}, OpenerId::ShowSezonSonuIslemi,
         A::SeasonEnd, E::WhenSettled},
        {C::SezonSonuEkHesap, "Action_SezonSonuEkHesap", "Sezon Sonu Ek Hesap Dökümü", Qt::CTRL | Qt::Key_Z,
         OpenerId::ShowSezonSonuEkHesap, A::Customer, E::WhenSeasonClosed},
    };
    return table;
}

// The opener's arguments, or none when the command has nothing to open.
QVariantList argumentsFor(SubAccountArgs args, const SubAccountSource& s)
{
    switch (args) {
    case A::SubAccount:
        return {s.subAccount()};
    case A::Customer:
        return {s.customer()};
    case A::CustomerAndSubAccount:
        return {s.customer(), s.subAccount()};
    case A::Goods: {
        const int goods = s.goods ? s.goods() : 0;
        if (goods > 0)
            return {goods};
        return {};
    }
    case A::GeneralOfSubAccount:
        return {0, s.subAccount(), 0};
    case A::GeneralOfCustomer:
        return {s.customer(), 0, 0};
    case A::SeasonEnd:
        return {s.subAccount(), s.caller};
    }
    return {};
}

}  // namespace

std::span<const SubAccountCommandRow> subAccountCommandTable()
{
    return rows();
}

const SubAccountCommandRow& subAccountCommandRow(SubAccountCommand command)
{
    for (const SubAccountCommandRow& row : rows())
        if (row.command == command)
            return row;
    throw std::logic_error("sub-account command without a row");
}

void addSubAccountCommands(QWidget* window, const SubAccountSource& source,
                           std::initializer_list<SubAccountCommandUse> uses)
{
    for (const SubAccountCommandUse& use : uses) {
        const SubAccountCommandRow& row = subAccountCommandRow(use.command);
        QAction* action = platform::ui::addCommand(window, use.objectName ? use.objectName : row.objectName,
                                                   QString::fromUtf8(use.caption ? use.caption : row.caption),
                                                   row.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (source.followsState && row.enabled != E::Always)
            action->setEnabled(false);
        const OpenerId opener = row.opener;
        const SubAccountArgs args = row.args;
        QObject::connect(action, &QAction::triggered, window, [opener, args, source] {
            const QVariantList values = argumentsFor(args, source);
            if (values.isEmpty())
                return;
            shell::open(opener, values);
        });
        if (use.action)
            *use.action = action;
    }
}

}  // namespace documents
