#pragma once
// TForm_KomisyoncudanTahsilatPrintQR: the print of a saved agent collection
// slip through the layout file KomisyoncudanTahsilatFisi.ZELP.  Its header
// is the slip with its agent, its detail the agent's sub-accounts with what
// this slip brought each, its footer the agent's totals; all read through
// the reader into memory.
#include "platform/report/SlipPrint.h"

#include <functional>

class QWidget;

namespace collections {

class TForm_KomisyoncudanTahsilatPrintQR : public platform::report::SlipPrint {
public:
    TForm_KomisyoncudanTahsilatPrintQR();
    ~TForm_KomisyoncudanTahsilatPrintQR() override;

    // Prints the slip whose KOMISYONCUTAHSILAT.RECORD_NO is the number (kept
    // only when above 0: the last number otherwise); mode 1 asks with the
    // print dialog.  False when printing is switched off (YaziciYaz
    // "YAZMA" in any letter case), else true.
    bool PrintKomisyoncudanTahsilatFisi(int komisyoncuTahsilatRecordNo, int mode = 1);

    // The tags in the order they are tested: header fields "KOMISYONCUTAHSILAT.X"
    // and "KOMISYONCU.X" (and F_1) of Qry_Header, the detail columns of
    // Qry_Detail, the totals of Qry_Footer, the kind's word of Qry_Turu.
    static const platform::report::SlipTagTable& KomisyoncudanTahsilatFisiTags();

protected:
    platform::report::SlipPrintSettings settings() const override;
    QString yaziciYaz() const override;
    const platform::report::SlipTagTable& tags() const override { return KomisyoncudanTahsilatFisiTags(); }
    void openSlipQueries(platform::report::RowSources& sources) override;
    void closeSlipQueries() override;

private:
    platform::report::VectorRowSource Qry_Header;
    platform::report::VectorRowSource Qry_Detail;
    platform::report::VectorRowSource Qry_Footer;
    platform::report::VectorRowSource Qry_Turu;
};

// What the agent collection and its distribution window call: one print
// window for the slip; a database error is shown, never thrown.
void printKomisyoncudanTahsilatFisi(int komisyoncuTahsilatRecordNo, QWidget* parent = nullptr);

// The hook the two windows print through; registerCollectionWindows sets it
// to printKomisyoncudanTahsilatFisi.  Unset (in tests), nothing is printed.
using AgentSlipPrinter = std::function<void(int komisyoncuTahsilatRecordNo)>;
void setAgentSlipPrinter(AgentSlipPrinter printer);
const AgentSlipPrinter& agentSlipPrinter();

}  // namespace collections
