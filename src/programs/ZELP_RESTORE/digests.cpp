// The build's tool that writes the digests of a database's stored code
// (ZELP_RESTORE's check run "ozet"), so that ZELP_RESTORE comes with this
// version's beside it:
//   zelp_restore_digests --yedek-denetimi ozet DATABASE FILE
#include "platform/os/FirebirdRoot.h"
#include "service/engine/Restore.h"

int main(int argc, char** argv)
{
    platform::os::useProgramFirebirdRoot(argv[0]);
    return service::runCopyCheck(argc, argv);
}
