#pragma once

#include <QString>

namespace resgen {

// A mock-up of the full-size table in the middle of a hand, composed from the generated files
// (<root>/gif, <root>/design) at the places the table puts them, to judge the art in place.
bool TablePreview(const QString &root, const QString &outPng);

} // namespace resgen
