// ZELP_OZEL2: the BS-BA report.
#include "companions/CompanionMain.h"

int main(int argc, char** argv)
{
    return companions::runListReportProgram(argc, argv, companions::OzelBuild::Ozel2);
}
