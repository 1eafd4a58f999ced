#pragma once

namespace shell {

// A warning box "Henüz Tamamlanmadı...!" with the single button Abort:
// what a command shows whose window has not arrived.
int ShowNotReady();

}  // namespace shell
