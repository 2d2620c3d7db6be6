// Decodes a picture once, when the program is built, and writes it as C++
// data the program shows as is, with no decoder to load at start-up:
//
//     picture_source <picture> <output.cpp> <name> indexed|premultiplied [apart]
//
// "indexed": its colour table and one byte per pixel, a quarter of the memory
// of a full-colour copy; fails for a picture of more than 256 colours, which
// an indexed table cannot hold exactly. "premultiplied": one premultiplied
// ARGB value per pixel, the form Qt keeps a picture with transparency in to
// paint it, so that the program paints straight from the data. The picture
// may be one of Qt's own (":/qt-project.org/…").
//
// "apart" places the pixels after the program's other read-only data (GNU
// linkers put .rodata1 there), for a picture start-up does not read: pages
// the system maps around data that is read then do not take it along.
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStyleFactory>
#include <cstdio>
#include <cstring>

namespace {

QByteArray Indexed(const QImage& picture, const char* file, int& colourCount) {
    QList<QRgb> colours;
    QHash<QRgb, int> indexOf;
    QByteArray pixels;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            auto it = indexOf.constFind(line[x]);
            if (it == indexOf.constEnd()) {
                it = indexOf.insert(line[x], int(colours.size()));
                colours.append(line[x]);
            }
            pixels.append(char(*it));
        }
    }
    if (colours.size() > 256) {
        std::fprintf(stderr, "%s has %d colours; at most 256 fit\n", file, int(colours.size()));
        return {};
    }
    QByteArray out = "const unsigned int kColours[] = {";
    for (qsizetype k = 0; k < colours.size(); ++k)
        out += (k % 8 ? " " : "\n    ") + QByteArray::number(colours[k], 16).prepend("0x") + ",";
    out += "\n};\nalignas(4) const unsigned char kPixels[] = {";
    for (qsizetype k = 0; k < pixels.size(); ++k)
        out += (k % 20 ? " " : "\n    ") + QByteArray::number(uchar(pixels[k])) + ",";
    out += "\n};\n";
    colourCount = int(colours.size());
    return out;
}

QByteArray Premultiplied(const QImage& picture, bool apart) {
    QByteArray out = apart ? "[[gnu::section(\".rodata1\")]] " : "";
    out += "const unsigned int kPixels[] = {";
    qsizetype k = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x, ++k)
            out += (k % 8 ? " " : "\n    ") + QByteArray::number(line[x], 16).prepend("0x") + ",";
    }
    out += "\n};\n";
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool indexed = argc >= 5 && std::strcmp(argv[4], "indexed") == 0;
    const bool apart = argc == 6 && std::strcmp(argv[5], "apart") == 0;
    if (argc < 5 || argc > 6 || (!indexed && std::strcmp(argv[4], "premultiplied") != 0) ||
        (argc == 6 && (!apart || indexed))) {
        std::fprintf(stderr,
                     "usage: picture_source <picture> <output.cpp> <name> "
                     "indexed|premultiplied [apart]\n");
        return 2;
    }
    // Qt's own pictures are resources of its Widgets library: have it loaded.
    (void)QStyleFactory::keys();
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1]))
            .convertToFormat(indexed ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    int colourCount = 0;
    const QByteArray data =
        indexed ? Indexed(picture, argv[1], colourCount) : Premultiplied(picture, apart);
    if (data.isEmpty()) return 1;

    QByteArray out = "// Generated from " + QByteArray(argv[1]) + " by picture_source.\n";
    out += "#include \"ui/framework/picture_data.h\"\n\nnamespace ui {\n\nnamespace {\n";
    out += data;
    out += "\n}  // namespace\n\n";
    out += "const PictureData " + QByteArray(argv[3]) + "{" + QByteArray::number(picture.width()) +
           ", " + QByteArray::number(picture.height()) + ", kPixels, " +
           (indexed ? "kColours" : "nullptr") + ", " + QByteArray::number(colourCount) +
           "};\n\n}  // namespace ui\n";

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
