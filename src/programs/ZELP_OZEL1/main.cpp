// ZELP_OZEL1: the stock-at-date, prescription and customer balance lists.
#include "companions/CompanionMain.h"

int main(int argc, char** argv)
{
    return companions::runListReportProgram(argc, argv, companions::OzelBuild::Ozel1);
}
