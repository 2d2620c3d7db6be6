// The drawings pages of the memorial, read back from the PDF with poppler:
// where they are, what they say, and that no two words on them overlap.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRectF>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "calc/design_chain.h"
#include "calc/report.h"
#include "poppler.h"
#include "ui/report_pdf.h"

namespace {

using calc_test::FakeWindows;

// The name is used both for the PDF file name and for SCOPED_TRACE.
struct Design {
    const char* name;
    calc_test::ChainDesign chain;
};

// The designs a reviewer looks at: the two worked examples, a large floor,
// a tall and narrow one.
const Design kDesigns[] = {
    {"eixo", {}},
    {"distribuida", {.loadType = "DISTRIBUIDA (M2)", .load = "1,5", .soil = "1,8"}},
    {"99x99", {.platesX = "99", .platesY = "99", .length = "1", .width = "1"}},
    {"2x48",
     {.platesX = "2",
      .platesY = "48",
      .length = "6,93",
      .width = "7",
      .soil = "3",
      .thickness = "16",
      .diameter = "8,0",
      .spacing = "12,5"}},
};

// The design's inputs are run through FakeWindows, and the report is built from the resulting
// fields.
calc::Report ReportOf(const Design& design) {
    FakeWindows windows;
    calc_test::RunDesign(windows, design.chain);
    return calc::BuildReport(windows);
}

// RunPoppler returns an optional; when it fails, the error is recorded as a test failure and an
// empty string is returned, so callers can go on.
QString PdfToText(const QStringList& arguments) {
    QString error;
    const auto text = RunPoppler(QStringLiteral("pdftotext"), arguments, error);
    if (!text) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    return QString::fromUtf8(*text);
}

// pdftotext ends every page with a form feed.
int PageCount(const QString& pdf) {
    // A five-page PDF gives five form feeds, so the count equals the number of pages.
    return static_cast<int>(PdfToText({pdf, "-"}).count(QChar('\f')));
}

QString PageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    // simplified turns line breaks and runs of spaces into single spaces, so a phrase that wraps
    // across lines still matches.
    return PdfToText({"-f", number, "-l", number, pdf, "-"}).simplified();
}

struct Word {
    QString text;
    QRectF box;  // points, from the top left of the page
};

std::vector<Word> PageWords(const QString& pdf, int page) {
    const QString number = QString::number(page);
    // With -bbox-layout the output is XHTML, where each word element carries xMin, yMin, xMax and
    // yMax attributes.
    QXmlStreamReader xml(PdfToText({"-bbox-layout", "-f", number, "-l", number, pdf, "-"}));
    std::vector<Word> words;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"word") continue;
        const auto at = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        // The box is built before readElementText, because reading the text moves the reader past
        // the element's attributes.
        const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
        words.push_back({xml.readElementText(), box});
    }
    return words;
}

class ReportDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Write(const Design& design) {
        const QString path = QDir(folder_.path()).filePath(QString(design.name) + ".pdf");
        // A fixed date and font make the output repeatable; EXPECT_FALSE means the writer gave no
        // failure reason.
        EXPECT_FALSE(
            ui::WriteReportPdf(ReportOf(design), QDate(2026, 3, 15), "Liberation Sans", path));
        // Kept for a look when asked: VARNELO_DRAWINGS_DIR=folder.
        if (const QString keep = qEnvironmentVariable("VARNELO_DRAWINGS_DIR"); !keep.isEmpty()) {
            const QString copy = QDir(keep).filePath(QString(design.name) + ".pdf");
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(ReportDrawingTest, DrawingsAreTheLastTwoPagesOfTheAxleExample) {
    const QString pdf = Write(kDesigns[0]);
    const int count = PageCount(pdf);
    // At least one text page plus the plan and section pages are needed.
    ASSERT_GE(count, 3);
    // Every footer ends in " de N", where N is the total page count, drawings included.
    const QString of = QStringLiteral(" de %1").arg(count);

    // The plan is the page before last.
    const QString plan = PageText(pdf, count - 1);
    for (const QString& expected :
         {QStringLiteral("6 Desenhos"), QStringLiteral("Planta"), QStringLiteral("10,00 m"),
          QStringLiteral("12,00 m"), QStringLiteral("5,00 m"), QStringLiteral("4,00 m"),
          QStringLiteral("2 × 3 = 6 placas"), QStringLiteral("Planta em escala 1:75"),
          QStringLiteral("Página %1%2").arg(count - 1).arg(of),
          QStringLiteral("VARNELO — Memorial de cálculo")})
        EXPECT_TRUE(plan.contains(expected)) << expected.toStdString() << "\n"
                                             << plan.toStdString();

    // The section is the last page.
    const QString section = PageText(pdf, count);
    for (const QString& expected :
         {QStringLiteral("Corte"), QStringLiteral("h = 12 cm"), QStringLiteral("sub-base 10,0 cm"),
          QStringLiteral("Ø 5,0 mm c/ 15 cm"), QStringLiteral("h/3 = 4,00 cm"),
          QStringLiteral("cobrimento 3,75 cm"), QStringLiteral("solo"), QStringLiteral("1,00 m"),
          QStringLiteral("Malha simples a 1/3 h da superfície"),
          QStringLiteral("Página %1%2").arg(count).arg(of)})
        EXPECT_TRUE(section.contains(expected)) << expected.toStdString() << "\n"
                                                << section.toStdString();

    // The text pages keep sections 1 to 5 and count the drawings in their total.
    for (int page = 1; page <= count - 2; ++page) {
        const QString text = PageText(pdf, page);
        EXPECT_FALSE(text.contains("6 Desenhos")) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1%2").arg(page).arg(of))) << page;
    }
    // The signature block closes the last text page, just before the drawings.
    EXPECT_TRUE(PageText(pdf, count - 2).contains("Responsável técnico"));
}

TEST_F(ReportDrawingTest, DoubleMeshSectionNamesBothLayers) {
    // The distributed-load design has a double mesh, so the section labels both layers.
    const QString pdf = Write(kDesigns[1]);
    const QString section = PageText(pdf, PageCount(pdf));
    for (const char* expected : {"3 cm da base", "cobrimento 2,75 cm", "cobrimento 3,75 cm",
                                 "Malha dupla: a superior a 1/3 h da superfície"})
        EXPECT_TRUE(section.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << section.toStdString();
}

// Measured on the printed words, not on the layout's estimates: every word
// of the drawings lies in the page body, between the header and footer
// bands, and touches no other.
TEST_F(ReportDrawingTest, PrintedWordsStayInTheBodyAndApart) {
    // A4 in points; margins of 18 and 12 mm, bands of 0,35 inch.
    const QRectF body(QPointF(18 / 25.4 * 72, 12 / 25.4 * 72 + 25.2),
                      QPointF(595.28 - 18 / 25.4 * 72, 841.89 - 12 / 25.4 * 72 - 25.2));
    // In points: left 18/25.4×72 ≈ 51,02, top 34,02 + 25,2 = 59,22, right 595,28 − 51,02 = 544,26,
    // bottom 841,89 − 34,02 − 25,2 = 782,67.
    for (const Design& design : kDesigns) {
        SCOPED_TRACE(design.name);
        const QString pdf = Write(design);
        const int count = PageCount(pdf);
        for (int page = count - 1; page <= count; ++page) {
            std::vector<Word> words;
            for (const Word& word : PageWords(pdf, page))
                if (body.contains(word.box.center())) words.push_back(word);
            // More than ten words guards against a failed or empty extraction passing vacuously.
            ASSERT_GT(words.size(), 10u) << page;
            for (const Word& word : words)
                EXPECT_TRUE(body.contains(word.box)) << word.text.toStdString();
            for (std::size_t i = 0; i < words.size(); ++i) {
                for (std::size_t j = i + 1; j < words.size(); ++j) {
                    const QRectF overlap = words[i].box.intersected(words[j].box);
                    // Two boxes pass if their overlap is under 0,3 pt in either direction, which
                    // allows edges that merely touch; boxes that do not meet give an empty
                    // intersection of width 0.
                    EXPECT_TRUE(overlap.width() < 0.3 || overlap.height() < 0.3)
                        << words[i].text.toStdString() << " / " << words[j].text.toStdString()
                        << " on page " << page;
                }
            }
        }
    }
}

}  // namespace
