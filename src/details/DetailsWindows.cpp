#include "details/DetailsWindows.h"

#include "shell/Openers.h"

namespace details {

void registerDetailWindows()
{
}

}  // namespace details
