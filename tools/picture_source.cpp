// Decodes a picture once, when the program is built, and writes it as C++
// data: its colour table and one byte per pixel. The program then shows the
// very pixels Qt's own decoder gives, with no decoder to load at start-up
// and a quarter of the memory of a full-colour copy.
//
//     picture_source <picture> <output.cpp> <name>
//
// Fails for a picture of more than 256 colours, which an indexed table
// cannot hold exactly.
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: picture_source <picture> <output.cpp> <name>\n");
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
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
        std::fprintf(stderr, "%s has %d colours; at most 256 fit\n", argv[1], int(colours.size()));
        return 1;
    }

    QByteArray out = "// Generated from " + QByteArray(argv[1]) + " by picture_source.\n";
    out += "#include \"ui/picture_data.h\"\n\nnamespace ui {\n\nnamespace {\n";
    out += "const unsigned int kColours[] = {";
    for (qsizetype k = 0; k < colours.size(); ++k)
        out += (k % 8 ? " " : "\n    ") + QByteArray::number(colours[k], 16).prepend("0x") + ",";
    out += "\n};\nalignas(4) const unsigned char kPixels[] = {";
    for (qsizetype k = 0; k < pixels.size(); ++k)
        out += (k % 20 ? " " : "\n    ") + QByteArray::number(uchar(pixels[k])) + ",";
    out += "\n};\n\n}  // namespace\n\n";
    out += "const PictureData " + QByteArray(argv[3]) + "{" + QByteArray::number(picture.width()) +
           ", " + QByteArray::number(picture.height()) + ", kPixels, kColours, " +
           QByteArray::number(colours.size()) + "};\n\n}  // namespace ui\n";

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
