#pragma once

// The commands of a window that works on one sub-account (the credit sale,
// the return, the desk collection, the revaluation): the other entry windows
// of the same sub-account, its customer's and goods' details and its lists.
// One table says what each opens, with which numbers, under which shortcut
// and when it is enabled; a window names the commands it shows, in its menu
// order, with its own object names and captions where they differ.

#include <QKeySequence>
#include <QString>

#include <functional>
#include <initializer_list>
#include <span>

class QAction;
class QWidget;

namespace shell {
enum class OpenerId;
}

namespace documents {

enum class SubAccountCommand {
    Satis,
    Tahsilat,
    YenidenDegerlendirme,
    Iade,
    MusteriDetay,
    EkHesapDetay,
    MalDetay,
    MusteriEkHesaplari,
    SatilanMallar,
    TahsilatListesi,
    FislerListesi,
    Gecikenler,
    VadeFarkli,
    MalToplamlari,
    TlYtl,
    EkHesapGenel,
    MusteriGenel,
    SezonSonuIslemi,
    SezonSonuEkHesap,
};

// The numbers an opener is given.
enum class SubAccountArgs {
    SubAccount,             // the sub-account
    Customer,               // its customer
    CustomerAndSubAccount,  // the customer, the sub-account
    Goods,                  // the goods of the current line; nothing opens without one
    GeneralOfSubAccount,    // 0, the sub-account, 0
    GeneralOfCustomer,      // the customer, 0, 0
    SeasonEnd,              // the sub-account, the calling window's name
};

// When a window that follows its state enables a command.
enum class SubAccountEnabled {
    Always,
    WithGoods,       // the current line has goods
    WhenSettled,     // the sub-account owes nothing
    WhenSeasonClosed,// the customer has closed seasons
};

struct SubAccountCommandRow {
    SubAccountCommand command;
    const char* objectName;
    const char* caption;   // UTF-8
    QKeySequence shortcut;
    shell::OpenerId opener;
    SubAccountArgs args;
    SubAccountEnabled enabled;
};

std::span<const SubAccountCommandRow> subAccountCommandTable();
const SubAccountCommandRow& subAccountCommandRow(SubAccountCommand command);

// What the commands read from the window when they run.
struct SubAccountSource {
    std::function<int()> subAccount;
    std::function<int()> customer;
    std::function<int()> goods;   // of the current line, 0 for none
    QString caller;               // the name the season end is told
    // Commands not always enabled start disabled; the window enables them
    // as its state allows. Otherwise every command stays enabled.
    bool followsState = false;
};

// One command as a window shows it; a null name or caption keeps the table's.
struct SubAccountCommandUse {
    SubAccountCommand command;
    QAction** action;
    const char* objectName = nullptr;
    const char* caption = nullptr;
};

// Adds the commands to the window (window-wide shortcuts), in the given
// order, wired to their openers.
void addSubAccountCommands(QWidget* window, const SubAccountSource& source,
                           std::initializer_list<SubAccountCommandUse> uses);

}  // namespace documents
