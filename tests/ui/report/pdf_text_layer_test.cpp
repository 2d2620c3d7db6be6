// The memorial's text layer: every glyph maps back to the character it
// shows, read from the ToUnicode maps of written files, and the mended file
// is still a sound PDF (its cross-reference offsets right, qpdf content).
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <string_view>

#include "calc/design_chain.h"
#include "calc/report.h"
#include "ui/poppler.h"
#include "ui/report/pdf_text_layer.h"
#include "ui/report/report_pdf.h"

namespace {

using Map = std::map<unsigned, std::u16string>;  // glyph to the text it stands for

// Reads the hex text four digits at a time as UTF-16 code units, so "00E7" gives "ç" and
// "00410042" gives "AB"; trailing digits short of four are dropped.
std::u16string Units(const QString& hex) {
    std::u16string units;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        units.push_back(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16)));
    return units;
}

// The ToUnicode maps of a PDF whose maps are not compressed (as Qt writes
// them), one per "begincmap".
std::vector<Map> ToUnicodeMaps(const QByteArray& pdf) {
    // One Map per begincmap…endcmap span, in file order; a map with no bf entries is still pushed,
    // so the count matches the number of maps found.
    std::vector<Map> maps;
    // Latin-1 turns each byte into exactly one character, so the patterns run over the file's raw
    // bytes.
    const QString text = QString::fromLatin1(pdf);
    const QRegularExpression cmap(QStringLiteral("begincmap(.*?)endcmap"),
                                  QRegularExpression::DotMatchesEverythingOption);
    // The backreference makes a bfchar block end only at endbfchar and a bfrange block only at
    // endbfrange; the body goes to capture 2.
    const QRegularExpression block(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression pair(QStringLiteral("<(\\w+)>\\s*<(\\w+)>"));
    // The third element of a range line is either one hex destination or a bracketed array with
    // one destination per glyph.
    const QRegularExpression range(
        QStringLiteral("<(\\w+)>\\s*<(\\w+)>\\s*(<\\w+>|\\[[^\\]]*\\])"));
    const QRegularExpression hex(QStringLiteral("<(\\w+)>"));
    for (const QRegularExpressionMatch& m : cmap.globalMatch(text)) {
        Map map;
        for (const QRegularExpressionMatch& b : block.globalMatch(m.captured(1))) {
            // In a bfchar block each source glyph maps to its destination's units; a repeated
            // glyph keeps the last entry.
            if (b.captured(1) == QStringLiteral("char")) {
                for (const QRegularExpressionMatch& p : pair.globalMatch(b.captured(2)))
                    map[p.captured(1).toUInt(nullptr, 16)] = Units(p.captured(2));
                continue;
            }
            for (const QRegularExpressionMatch& r : range.globalMatch(b.captured(2))) {
                const unsigned low = r.captured(1).toUInt(nullptr, 16);
                const unsigned high = r.captured(2).toUInt(nullptr, 16);
                // In the array form, glyphs from low upward take the elements in order. <0001>
                // <0003> [<0041> <0009> <00E7>] gives 1→A, 2→tab, 3→ç and leaves glyph at 4, which
                // is high + 1, as the check requires.
                if (r.captured(3).startsWith('[')) {
                    unsigned glyph = low;
                    for (const QRegularExpressionMatch& h : hex.globalMatch(r.captured(3)))
                        map[glyph++] = Units(h.captured(1));
                    EXPECT_EQ(glyph, high + 1) << r.captured(0).toStdString();
                } else {
                    // Strips the angle brackets from the single destination, and each glyph from
                    // low to high then takes it with its last unit raised by one per step; <0010>
                    // <0013> <0007> gives 0x10→U+0007, 0x11→U+0008, 0x12→U+0009, 0x13→U+000A.
                    std::u16string first = Units(r.captured(3).mid(1, r.captured(3).size() - 2));
                    for (unsigned glyph = low; glyph <= high; ++glyph, ++first.back())
                        map[glyph] = first;
                }
            }
        }
        maps.push_back(map);
    }
    return maps;
}

// C0 codes below the space, plus DEL and the C1 block 0x7F–0x9F; the tab, 0x09, counts as a
// control.
bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

// Each entry of the cross-reference table points at its object's header,
// and startxref at the table.
void ExpectOffsetsRight(const QByteArray& pdf) {
    // Uses the last startxref in the file; the 9 skipped below is the length of that keyword, and
    // the offset is the first line after it.
    const qsizetype mark = pdf.lastIndexOf("startxref");
    ASSERT_GE(mark, 0);
    const qsizetype xref = pdf.mid(mark + 9).trimmed().split('\n').front().toLongLong();
    ASSERT_EQ(pdf.mid(xref, 4), "xref");
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const QList<QByteArray> subsection = lines[1].split(' ');
    ASSERT_EQ(subsection.size(), 2);
    const int first = subsection[0].toInt(), count = subsection[1].toInt();
    // More than one entry is needed, since entry 0 is only the free head of the list.
    ASSERT_GT(count, 1);
    for (int k = 0; k < count; ++k) {
        const QByteArray entry = lines[2 + k];
        // Free entries, those ending in f, are skipped; in-use entries start with a 10-digit byte
        // offset.
        if (!entry.contains(" n")) continue;
        const qsizetype offset = entry.left(10).toLongLong();
        // Entry k belongs to object first + k at generation 0, so the bytes at its offset must
        // begin with that object's header.
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(first + k) + " 0 obj"))
            << "object " << first + k << " not at " << offset;
    }
}

// qpdf --check runs through RunPoppler; a false result fails the test and shows the error text it
// gave.
void ExpectQpdfContent(const QString& path) {
    QString error;
    EXPECT_TRUE(RunPoppler(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}, error))
        << error.toStdString();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    // A file that cannot be opened fails the test without stopping it, and the read that follows
    // gives what readAll returns.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

struct Memorial {
    const char* name;
    calc_test::ChainDesign design;
    calc::Identification identification;
};

// In every font the memorial embeds, regular and bold, with the characters
// of the worked example, a failing design, a large floor, half plates and an
// accented identification.
TEST(PdfTextLayerTest, WrittenMemorialsMapNoGlyphToAControlCharacter) {
    // Each case gives a trace and file name, the design inputs to run, and the identification to
    // print.
    const Memorial memorials[] = {
        {"exemplo", {}, {}},
        {"reprovado", {.thickness = "45", .spacing = "20"}, {}},
        {"99x99", {.platesX = "99", .platesY = "99", .length = "2", .width = "2"}, {}},
        {"meia-placa", {.platesX = ",5"}, {}},
        {"identificado",
         {},
         {"Galpão Logístico 3 — Ação, Übersee, Çà", "Construtora Ñandú", "São João d'Aliança",
          "Eng.ª Márcia Ímã", "CREA-GO 12.345/D"}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Memorial& memorial : memorials) {
        SCOPED_TRACE(memorial.name);
        calc_test::FakeWindows windows;
        calc_test::RunDesign(windows, memorial.design);
        const QString path = folder.filePath(QString::fromLatin1(memorial.name) + ".pdf");
        // A result that tests true ends the case; a false one means the file was written.
        ASSERT_FALSE(ui::WriteReportPdf(calc::BuildReport(windows, memorial.identification),
                                        QDate(2026, 3, 9), QStringLiteral("Liberation Sans"),
                                        path));
        const QByteArray pdf = Read(path);

        const std::vector<Map> maps = ToUnicodeMaps(pdf);
        // A /ToUnicode reference with no matching map would mean a map that is compressed or that
        // the parser could not read.
        EXPECT_EQ(maps.size(), static_cast<std::size_t>(pdf.count("/ToUnicode")));
        EXPECT_GE(maps.size(), 2u);  // regular and bold
        for (const Map& map : maps) {
            // Every map must also hold some glyph whose text is exactly one space.
            bool space = false;
            for (const auto& [glyph, text] : map) {
                for (char16_t unit : text)
                    EXPECT_FALSE(IsControl(unit)) << "glyph " << glyph << " maps to " << int(unit);
                space = space || text == u" ";
            }
            EXPECT_TRUE(space);
        }
        ExpectOffsetsRight(pdf);
        ExpectQpdfContent(path);
    }
}

// A small PDF of our own with the map given, its length direct or by reference.
QByteArray SmallPdf(const QByteArray& cmap, bool lengthByReference = false) {
    const QByteArray content = "BT /F1 12 Tf 20 20 Td (a b) Tj ET";
    // Objects are numbered 1 to 6 in list order. With lengthByReference, the map stream's /Length
    // points to object 7, which holds its size.
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 4 0 R "
        ">> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 6 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
        (lengthByReference ? QByteArray("<< /Length 7 0 R >>")
                           : "<< /Length " + QByteArray::number(cmap.size()) + " >>") +
            "\nstream\n" + cmap + "\nendstream",
    };
    if (lengthByReference) objects << QByteArray::number(cmap.size());
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype k = 0; k < objects.size(); ++k) {
        // Each offset is taken before the "k 0 obj" header is written, so the xref entry points at
        // that header.
        offsets << pdf.size();
        pdf += QByteArray::number(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // One subsection from object 0, counting the free entry as well; each entry is ten digits, a
    // five-digit generation, its type and a space before the newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Wraps the entries in a UCS map header with codespace <0000>–<FFFF>; entries must end in a
// newline, as endcmap follows straight on.
QByteArray CMap(const QByteArray& entries) {
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n"
           "<0000> <FFFF>\nendcodespacerange\n" +
           entries + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

QByteArray Mended(const QByteArray& pdf) {
    return QByteArray::fromStdString(ui::MendTextLayer(pdf.toStdString()));
}

// Every form a map may give the tab in, and what is left alone.
TEST(PdfTextLayerTest, TabsMendedInEveryFormOfTheMap) {
    // expected is the map after mending, and sameLength says whether mending keeps the file's byte
    // count.
    const struct {
        const char* name;
        QByteArray entries;
        Map expected;  // after the mend
        bool sameLength;
    } cases[] = {
        // As Qt 6.4 writes it: the space's glyph in an array of a range.
        {"array",
         "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<0041> <0009> <00E7> ]\n"
         "endbfrange\n",
         {{0, u"\uFFFD"}, {1, u"A"}, {2, u" "}, {3, u"ç"}},
         true},
        {"single",
         "2 beginbfchar\n<0005> <0009>\n<0006> <0000>\nendbfchar\n1 beginbfrange\n"
         "<0007> <0007> <0009>\nendbfrange\n",
         {{5, u" "}, {6, u"\uFFFD"}, {7, u" "}},
         true},
        // A range that runs over the tab becomes an array: the file grows.
        {"range",
         "1 beginbfrange\n<0010> <0013> <0007>\n<0020> <0022> <0061>\nendbfrange\n",
         {{0x10, u"\u0007"},
          {0x11, u"\u0008"},
          {0x12, u" "},
          {0x13, u"\u000A"},
          {0x20, u"a"},
          {0x21, u"b"},
          {0x22, u"c"}},
         false},
        {"nothing to mend", "1 beginbfchar\n<0003> <0020>\nendbfchar\n", {{3, u" "}}, true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The array case's tab at glyph 2 and the single case's tab at glyphs 5 and 7 must become
        // a space, and the <0000> destinations must become U+FFFD.
        const QByteArray original = SmallPdf(CMap(c.entries));
        const QByteArray mended = Mended(original);

        const std::vector<Map> maps = ToUnicodeMaps(mended);
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(maps[0], c.expected);
        EXPECT_EQ(mended.size() == original.size(), c.sameLength);
        // Outside the map not a byte changes when the lengths allow.
        if (c.sameLength) {
            // When the size is unchanged, only bytes between begincmap and endcmap may differ, so
            // every stream length and xref offset stays valid.
            const qsizetype from = original.indexOf("begincmap");
            EXPECT_EQ(mended.left(from), original.left(from));
            const qsizetype to = original.indexOf("endcmap");
            EXPECT_EQ(mended.mid(to), original.mid(to));
        }
        // Offsets must be right even when the range case grows the file, and qpdf must accept the
        // written result.
        ExpectOffsetsRight(mended);
        const QString path = folder.filePath(QString::fromLatin1(c.name) + ".pdf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mended);
        file.close();
        ExpectQpdfContent(path);
    }
}

// What cannot be mended safely is written as it came.
TEST(PdfTextLayerTest, FileOfAnUnknownFormPassesUnchanged) {
    // This range includes a tab and would need the grown array form, so each input below is one
    // that must pass unchanged.
    const QByteArray range = CMap("1 beginbfrange\n<0010> <0013> <0007>\nendbfrange\n");
    QByteArray broken = SmallPdf(range);
    // Spoiling the keyword leaves the file with no startxref to find.
    broken.replace("startxref", "startxrof");
    // A map length given by reference, a broken startxref, an empty file, a bare "xref", and a
    // startxref beyond the file's end must all come back byte for byte.
    for (const QByteArray& pdf : {SmallPdf(range, true), broken, QByteArray(), QByteArray("xref"),
                                  QByteArray("%PDF-1.4\nstartxref\n999999\n%%EOF\n")}) {
        EXPECT_EQ(Mended(pdf), pdf);
    }
    // Nor does any part of a file make it fail.
    const QByteArray whole = SmallPdf(range);
    // Every prefix of a valid file is fed in, from empty up to one byte short of whole, and none
    // may throw.
    for (qsizetype size = 0; size < whole.size(); ++size) EXPECT_NO_THROW(Mended(whole.left(size)));
}

}  // namespace
