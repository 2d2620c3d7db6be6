// A picture built into the program as data (see tools/picture_source.cpp):
// either one byte per pixel, rows of `width` bytes, indexing its colour
// table, or, without a colour table, one premultiplied ARGB value per pixel.
#pragma once

#include <QImage>

namespace ui {

struct PictureData {
    int width;
    int height;
    const void* pixels;
    const unsigned int* colours;  // null: full colour
    int colourCount;

    // Shares the built-in pixels; nothing is decoded or copied.
    QImage image() const {
        const auto* bytes = static_cast<const uchar*>(pixels);
        if (!colours)
            return QImage(bytes, width, height, 4 * width, QImage::Format_ARGB32_Premultiplied);
        QImage picture(bytes, width, height, width, QImage::Format_Indexed8);
        picture.setColorTable(QList<QRgb>(colours, colours + colourCount));
        return picture;
    }
};

// The floor behind the calculation windows, from resources/background.jpg.
extern const PictureData kBackground;
// The program's icon at the sizes it is drawn in, from resources/icons.
extern const PictureData kIcon48;
extern const PictureData kIcon256;
// The frame Qt's Fusion style draws around a group box, from Qt itself.
extern const PictureData kGroupBoxFrame;

}  // namespace ui
