#pragma once
// "Grid Sıfırla": deletes the grids' layout files so that the grids come
// back in their design layout.
#include <QString>
#include <QStringList>

namespace shell {

// The layout files the reset deletes, in its order: ZELP.P01 to ZELP.P21,
// then ZELP.P33.  ZELP.P34 is left alone.
QStringList resetLayoutFileNames();

// Asks first; then deletes each file in the working folder, naming each one
// it could not delete (a missing one too), and reports the end.
void ResetGridLayouts(const QString& workingFolder);

}  // namespace shell
