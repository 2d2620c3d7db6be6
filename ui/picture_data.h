// A picture built into the program as data (see tools/picture_source.cpp):
// one byte per pixel, rows of `width` bytes, indexing its colour table.
#pragma once

#include <QImage>

namespace ui {

struct PictureData {
    int width;
    int height;
    const unsigned char* pixels;
    const unsigned int* colours;
    int colourCount;

    // Shares the built-in pixels; nothing is decoded or copied.
    QImage image() const {
        QImage picture(pixels, width, height, width, QImage::Format_Indexed8);
        picture.setColorTable(QList<QRgb>(colours, colours + colourCount));
        return picture;
    }
};

// The floor behind the calculation windows, from resources/background.jpg.
extern const PictureData kBackground;

}  // namespace ui
