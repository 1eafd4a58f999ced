// ZELP_ILCE: the batch overview of the plant-protection goods.
#include "companions/CompanionMain.h"

int main(int argc, char** argv)
{
    return companions::runBatchOverviewProgram(argc, argv);
}
