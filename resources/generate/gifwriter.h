#pragma once
// A small GIF89a encoder: Qt reads GIF but cannot write it.

#include <QByteArray>
#include <QImage>

namespace resgen {

// Encodes one picture as a single-frame GIF89a. Pictures with more than 256 colours are reduced by
// median cut (no dithering: our art is flat and dithering only adds noise at tile sizes). Pixels with
// alpha below 128 become the transparent index; an opaque picture gets no transparency at all.
QByteArray EncodeGif(const QImage &image);

} // namespace resgen
