#pragma once

#include <QString>

namespace resgen {

// One PNG of every GIF resource found in <root>/gif, each with its id beneath it, read back through
// Qt's own GIF reader so the sheet shows exactly what the client will load.
// `scale` enlarges every picture (pixel for pixel) and the id range picks a part of the set, for a
// closer look. A negative first id shows the design pictures (<root>/design) by name instead.
bool ContactSheet(const QString &root, const QString &outPng, int scale = 1, int firstId = 0,
                  int lastId = 1 << 30);

} // namespace resgen
