#pragma once
// The program bodies of the companions: ZELP_OZEL1 and ZELP_OZEL2 (the
// list-report shell) and ZELP_ILCE (the batch overview).  Each answers the
// program's exit code.  SIGTERM, SIGINT and SIGHUP close the main window as
// "Çıkış" does.
#include "companions/UnitOzel_1.h"

namespace companions {

int runListReportProgram(int argc, char** argv, OzelBuild build);
int runBatchOverviewProgram(int argc, char** argv);

}  // namespace companions
