// The drawings pages of the memorial, read back from the PDF with poppler:
// what they say, and, over a sweep of designs, that every printed word lies
// in its place, clear of the lines it does not name, with the date and
// signature under the drawings at the end.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calc/design_chain.h"
#include "calc/drawing/drawing_checks.h"
#include "calc/failure.h"
#include "calc/numbers.h"
#include "calc/report.h"
#include "ui/poppler.h"
#include "ui/report/report_pdf.h"

namespace {

using calc_test::FakeWindows;

// A design to print: the name becomes the PDF's file name and the trace label, and the chain holds
// the inputs that RunDesign types in.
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

// Each call starts from a fresh FakeWindows, so nothing typed for one design carries into the
// next. The report is built from whatever the windows hold after the chain ran.
calc::Report ReportOf(const Design& design) {
    FakeWindows windows;
    calc_test::RunDesign(windows, design.chain);
    return calc::BuildReport(windows);
}

// When pdftotext cannot run, this records a non-fatal failure and returns an empty string. The
// callers' checks then fail on their own instead of the test stopping here.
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
    // If pdftotext fails, the empty text counts as 0 pages, and the first test's ASSERT_GE stops
    // it there.
    return static_cast<int>(PdfToText({pdf, "-"}).count(QChar('\f')));
}

// Giving the same number to -f and -l reads that one page only. simplified() turns line ends and
// runs of blanks into single spaces, so a phrase the PDF breaks over two lines still matches an
// expected string with one space.
QString PageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return PdfToText({"-f", number, "-l", number, pdf, "-"}).simplified();
}

// Each test gets its own temporary folder, which is removed when the fixture is destroyed.
class ReportDrawingTest : public ::testing::Test {
  protected:
    // Without a valid folder, every path built from folder_.path() would point nowhere, so the
    // test stops at once.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Writes the design's report under its own name, with a fixed issue date so the printed date
    // can be matched exactly. The test expects WriteReportPdf to return a false value.
    QString Write(const Design& design) {
        const QString path = QDir(folder_.path()).filePath(QString(design.name) + ".pdf");
        EXPECT_FALSE(
            ui::WriteReportPdf(ReportOf(design), QDate(2026, 3, 15), "Liberation Sans", path));
        // Kept for a look when asked: VARNELO_DRAWINGS_DIR=folder.
        if (const QString keep = qEnvironmentVariable("VARNELO_DRAWINGS_DIR"); !keep.isEmpty()) {
            // QFile::copy does not replace an existing file, so any earlier copy is removed first.
            const QString copy = QDir(keep).filePath(QString(design.name) + ".pdf");
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        return path;
    }

    // Removed with its contents when the fixture goes away.
    QTemporaryDir folder_;
};

// Page numbers count the whole PDF, so the drawings are the pages count - 1 and count. `of` is the
// " de N" tail that every page footer shares.
TEST_F(ReportDrawingTest, DrawingsAreTheLastTwoPagesOfTheAxleExample) {
    const QString pdf = Write(kDesigns[0]);
    const int count = PageCount(pdf);
    // Three pages at least: one text page before the two drawings pages, so the loop over text
    // pages below runs at least once.
    ASSERT_GE(count, 3);
    const QString of = QStringLiteral(" de %1").arg(count);

    // The plan is the next-to-last page.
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
        // Each text page holds no drawings heading and no date, and its footer counts the drawings
        // pages in the total. For example, page 1 of 5 reads "Página 1 de 5".
        const QString text = PageText(pdf, page);
        EXPECT_FALSE(text.contains("6 Desenhos")) << page;
        EXPECT_FALSE(text.contains("Data:")) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1%2").arg(page).arg(of))) << page;
    }
    // The example fails two checks: both drawings pages say so; the last
    // ends with the date, the warning and the signature, left to fill in by
    // hand.
    const QString verdict = QString::fromStdString(calc::FailingVerdict(ReportOf(kDesigns[0])));
    // This guards the contains checks below: an empty verdict would be found in any text, so they
    // would pass without the example failing.
    ASSERT_TRUE(verdict.startsWith("O PISO NÃO ATENDE"));
    EXPECT_TRUE(plan.contains(verdict)) << plan.toStdString();
    EXPECT_TRUE(section.contains(verdict)) << section.toStdString();
    // Because the page text is simplified, the date, the warning and both blanks must appear in
    // this order, each separated by single spaces.
    EXPECT_TRUE(section.contains(
        QStringLiteral("Data: 15/03/2026 Documento com verificações não atendidas Responsável "
                       "técnico: ______ CREA / ART: ______ VARNELO")))
        << section.toStdString();
}

// The distributed-load example has two meshes, and its last page must name both layers' positions
// and covers.
TEST_F(ReportDrawingTest, DoubleMeshSectionNamesBothLayers) {
    const QString pdf = Write(kDesigns[1]);
    // PageCount gives the number of the last page, which is the section.
    const QString section = PageText(pdf, PageCount(pdf));
    for (const char* expected : {"3 cm da base", "cobrimento 2,75 cm", "cobrimento 3,75 cm",
                                 "Malha dupla: a superior a 1/3 h da superfície"})
        EXPECT_TRUE(section.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << section.toStdString();
}

// The line to sign on spans the longest of the lines under it, from a blank
// to be filled in by hand to a name that must be set smaller to stay whole.
TEST_F(ReportDrawingTest, SignatureRuleIsAsWideAsItsLongestLine) {
    // Three signers: an empty identification, so the line has only blanks to fill by hand; a short
    // name and registration; and a very long name. Only the fourth and fifth fields are filled.
    const calc::Identification signers[] = {
        {},
        {"", "", "", "Eng. Ana Prado", "CREA-SP 5061234567 / ART 2802723025"},
        {"", "", "",
         "Eng.ª Maria da Conceição Araújo Gonçalves de Albuquerque Cavalcanti Wanderley e "
         "Vasconcelos",
         "CREA-PE 1806543210"},
    };
    // Every signer writes over the same assinatura.pdf and the same scratch files.
    for (const calc::Identification& signer : signers) {
        SCOPED_TRACE(signer.engineer);
        FakeWindows windows;
        calc_test::RunDesign(windows, kDesigns[0].chain);
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("assinatura.pdf"));
        ASSERT_FALSE(ui::WriteReportPdf(calc::BuildReport(windows, signer), QDate(2026, 3, 15),
                                        "Liberation Sans", path));
        QString error;
        // ReadPrintedWords takes a list of PDFs and a scratch path for the file it joins them
        // into. It returns the pages of each input in order, so front() is this one PDF and back()
        // is its last page.
        const auto printed =
            ReadPrintedWords({path}, QDir(folder_.path()).filePath("unidas.pdf"), error);
        ASSERT_TRUE(printed) << error.toStdString();
        const PrintedPage& last = printed->front().back();
        // The page count is also the 1-based number of the last page, which pdftoppm is told to
        // render.
        const int page = static_cast<int>(printed->front().size());
        // The signature's words: from the last "Responsável" to the body's end.
        double top = 0;
        for (const PrintedWord& word : last)
            if (word.text == QStringLiteral("Responsável")) top = word.box.top();
        // If top is still 0, no "Responsável" was printed on the last page.
        ASSERT_GT(top, 0);
        // The span covers every word from the "Responsável" line, with 0.5 points of tolerance on
        // its top, down to the body's bottom. The footer band below the body is left out.
        double left = 1e9, right = 0;
        for (const PrintedWord& word : last) {
            if (word.box.top() < top - 0.5 || word.box.top() > ui::ReportGeometry().body.bottom())
                continue;
            left = std::min(left, word.box.left());
            right = std::max(right, word.box.right());
        }
        // At 2 pixels per point, -r gets 144 dots per inch, since a point is 1/72 inch.
        constexpr double kPixelsPerPoint = 2;
        const QString image = QDir(folder_.path()).filePath(QStringLiteral("assinatura"));
        // Turning off -aa and -aaVector keeps edges unsmoothed, so the rule's pixels are plainly
        // dark or light. With -singlefile, pdftoppm writes image + ".png" with no page suffix.
        ASSERT_TRUE(RunPoppler(QStringLiteral("pdftoppm"),
                               {"-r", QString::number(72 * kPixelsPerPoint), "-f",
                                QString::number(page), "-l", QString::number(page), "-aa", "no",
                                "-aaVector", "no", "-gray", "-png", "-singlefile", path, image},
                               error))
            << error.toStdString();
        // The image is converted to 8-bit grey so that each row can be read one byte per pixel.
        const QImage pixels = QImage(image + ".png").convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(pixels.isNull());
        // The longest dark run in the rows just above the signature: the rule.
        int ruleLeft = 0, ruleRight = -1;
        // Scans the rows from 12 points above the signature's top down to it. With top = 700,
        // these are rows 1376 to 1399.
        for (int y = int((top - 12) * kPixelsPerPoint); y < int(top * kPixelsPerPoint); ++y) {
            const uchar* row = pixels.constScanLine(y);
            // x runs up to width inclusive, and that extra step counts as light, so a run that
            // reaches the right edge is still closed and measured.
            for (int x = 0, start = -1; x <= pixels.width(); ++x) {
                const bool dark = x < pixels.width() && row[x] < 128;
                if (dark && start < 0) start = x;
                if (!dark && start >= 0) {
                    // Lengths are compared as last minus first. The initial empty run gives -1, so
                    // even a single dark pixel (length 0) beats it.
                    if (x - 1 - start > ruleRight - ruleLeft) {
                        ruleLeft = start;
                        ruleRight = x - 1;
                    }
                    start = -1;
                }
            }
        }
        // A rule must be more than 20 pixels, that is 10 points, long.
        ASSERT_GT(ruleRight - ruleLeft, 20) << "no rule above the signature";
        // Pixels convert back to points. The right edge adds 1 because ruleRight is the last dark
        // pixel, not the one after it. Both ends must fall within 2 points of the words' span.
        EXPECT_NEAR(ruleLeft / kPixelsPerPoint, left, 2);
        EXPECT_NEAR((ruleRight + 1) / kPixelsPerPoint, right, 2);
    }
}

// --- The sweep ----------------------------------------------------------------

// Types the design and presses each button in turn, as far as each goes;
// what the user typed after a step that stopped stays typed.
void TypeAndCalculate(FakeWindows& windows, const calc_test::ChainDesign& design) {
    // RunDesign throws calc::Failure when a step stops. The three slab fields below are then typed
    // only where still empty, so nothing the chain already entered is overwritten.
    try {
        calc_test::RunDesign(windows, design);
        return;
    } catch (const calc::Failure&) {
    }
    // Each pair is a field of form2 and the design's text for it.
    for (const auto& [field, text] : {std::pair{"form2.HADOT", design.thickness},
                                      {"form2.DIAMETRO", design.diameter},
                                      {"form2.DISTADOT", design.spacing}})
        if (windows.Text(field).empty()) windows.Set(field, text);
}

// A design as typed; the chain's texts point into it.
struct Typed {
    // The strings own the typed texts. Chain() hands out c_str() pointers, which stay valid only
    // while this Typed lives and its strings are not changed.
    std::string platesX = "2", platesY = "3", length = "5", width = "4", soil = "4",
                thickness = "12", diameter = "5,0", spacing = "15";
    calc_test::ChainDesign Chain() const {
        return {.platesX = platesX.c_str(),
                .platesY = platesY.c_str(),
                .length = length.c_str(),
                .width = width.c_str(),
                .soil = soil.c_str(),
                .thickness = thickness.c_str(),
                .diameter = diameter.c_str(),
                .spacing = spacing.c_str()};
    }
};

// The name labels the trace. The identification is passed to BuildReport and ends up in the
// signature block.
struct SweepDesign {
    std::string name;
    Typed typed;
    calc::Identification identification;
};

// The designs a reviewer reads page by page, then random ones: 1 to 99
// plates of 0,6 to 18 m, thin and thick slabs, single and double mesh,
// every diameter, spacings from 5 to 20 cm.
std::vector<SweepDesign> SweepDesigns() {
    // The phrase is repeated until it reaches at least 300 bytes, and the design below cuts it to
    // exactly 300.
    std::string obra;
    while (obra.size() < 300) obra += "Ampliação do Galpão Logístico Três — Área de Expedição ";
    std::vector<SweepDesign> designs = {
        {"99 x 2 de 0,60 m",
         {.platesX = "99", .platesY = "2", .length = "0,6", .width = "0,6"},
         {}},
        {"2 x 99 de 0,60 m",
         {.platesX = "2", .platesY = "99", .length = "0,6", .width = "0,6"},
         {}},
        {"99 x 99 de 2 m", {.platesX = "99", .platesY = "99", .length = "2", .width = "2"}, {}},
        {"1 x 1 de 18 x 17,5 m",
         {.platesX = "1", .platesY = "1", .length = "18", .width = "17,5"},
         {}},
        {"1 x 1 de 0,6 m", {.platesX = "1", .platesY = "1", .length = "0,6", .width = "0,6"}, {}},
        {"40 x 1", {.platesX = "40", .platesY = "1"}, {}},
        {"1 x 40", {.platesX = "1", .platesY = "40"}, {}},
        {"meia placa", {.platesX = ",5"}, {}},
        {"malha dupla, laje grossa, c/ 5",
         {.soil = "1,5", .thickness = "40", .diameter = "8,0", .spacing = "5"},
         {}},
        {"laje fina, c/ 10", {.thickness = "8", .diameter = "4,2", .spacing = "10"}, {}},
        {"reprovado, c/ 25", {.thickness = "45", .diameter = "6,0", .spacing = "25"}, {}},
        {"obra de 300 bytes",
         {},
         {obra.substr(0, 300), "Cliente", "Local", "Eng.ª Maria da Conceição Araújo Gonçalves",
          "CREA-SP 5061234567 / ART 28027230251234567"}},
        {"assinatura longa",
         {.thickness = "45", .spacing = "20"},
         {"Galpão", "", "",
          "Eng.ª Maria da Conceição Araújo Gonçalves de Albuquerque Cavalcanti Wanderley e "
          "Vasconcelos Bittencourt",
          "CREA-PE 1806543210 / ART PE20260312345678901234 / ART complementar "
          "PE20260398765432109876"}},
    };
    // A fixed seed gives the same random designs on every run, so a failing one can be found again
    // by its name.
    std::mt19937 engine(20260321);
    // The number of values includes both ends. For example, pick(0.6, 18, 0.01) gives round(17.4 /
    // 0.01) + 1 = 1741 values, so engine() % 1741 yields k from 0 to 1740 and 0.6 + 0.01·k runs
    // from 0.6 to 18. llround absorbs division results such as 1739.9999.
    const auto pick = [&engine](double low, double high, double step) {
        const auto steps = static_cast<std::uint32_t>(std::llround((high - low) / step)) + 1;
        return calc::PlainNumberText(low + step * static_cast<double>(engine() % steps));
    };
    // Half the time a count comes from this list, which includes the edge values 1 and 99.
    // Otherwise it is any whole number from 1 to 99.
    const char* counts[] = {"1", "2", "3", "5", "10", "40", "99"};
    const char* diameters[] = {"4,2", "4,5", "5,0", "5,6", "6,0", "8,0"};
    // 48 random designs follow the 13 named ones.
    for (int i = 0; i < 48; ++i) {
        Typed typed;
        typed.platesX = engine() % 2 ? counts[engine() % 7] : pick(1, 99, 1);
        typed.platesY = engine() % 2 ? counts[engine() % 7] : pick(1, 99, 1);
        typed.length = pick(0.6, 18, 0.01);
        typed.width = pick(0.6, 18, 0.01);
        typed.soil = pick(0.5, 5, 0.1);
        typed.thickness = pick(5, 45, 0.5);
        typed.diameter = diameters[engine() % 6];
        typed.spacing = pick(5, 20, 0.5);
        designs.push_back({"aleatório " + std::to_string(i), typed, {}});
    }
    return designs;
}

// Millimetres of the page body from points of the page.
calc::Box OnBody(const QRectF& box) {
    const QRectF body = ui::ReportGeometry().body;
    constexpr double kMm = 25.4 / 72;
    return {(box.left() - body.left()) * kMm, (box.top() - body.top()) * kMm, box.width() * kMm,
            box.height() * kMm};
}

// Removing every blank makes the concatenated words comparable with a label's text, however
// pdftotext splits them.
QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// One memorial's drawings pages as printed, against the drawings laid out.
void CheckPrintedDrawings(const calc::Report& report, const QDate& issued,
                          const ui::RenderedReport& rendered,
                          const std::vector<PrintedPage>& pages) {
    // The printed pages are the text pages followed by one page per drawings page. A count that
    // differs stops the check before any indexing.
    const calc::Drawings& drawings = rendered.drawings;
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(rendered.textPages) + drawings.pages.size());
    // In its own millimetres the body starts at 0, 0. It is used to drop words outside it.
    const calc::Box body = OnBody(ui::ReportGeometry().body);
    // The verdict is empty for a design that passes.
    const QString verdict = Squeezed(QString::fromStdString(calc::FailingVerdict(report)));
    // Words placed under no label are gathered here. They are allowed only on the last page, below
    // the closing top.
    std::vector<calc_test::PlacedText> closing;
    for (std::size_t p = 0; p < drawings.pages.size(); ++p) {
        SCOPED_TRACE("drawings page " + std::to_string(p + 1));
        const calc::DrawingShapes& page = drawings.pages[p];
        const bool last = p + 1 == drawings.pages.size();
        std::vector<calc_test::PlacedText> words;
        std::vector<QString> printed(page.labels.size());
        QString all;
        // Drawings page p is printed at index textPages + p.
        for (const PrintedWord& word : pages[static_cast<std::size_t>(rendered.textPages) + p]) {
            const calc::Box box = OnBody(word.box);
            const calc::Point centre{box.left + box.width / 2, box.top + box.height / 2};
            // A word whose centre lies outside the body belongs to a header or footer band.
            if (!body.Contains({centre.x, centre.y, 0, 0})) continue;  // the bands
            all += word.text;
            // A word belongs to the first label whose box holds the word's centre.
            const auto label =
                std::find_if(page.labels.begin(), page.labels.end(), [&](const calc::Label& l) {
                    return l.box.Contains({centre.x, centre.y, 0, 0});
                });
            // A word with no label is accepted only on the last page, below the drawings, where
            // the date and signature go.
            if (label == page.labels.end()) {
                EXPECT_TRUE(last && centre.y > drawings.closingTop)
                    << "a word the layout did not place: " << word.text.toStdString();
                closing.push_back({word.text.toStdString(), box, 0});
                continue;
            }
            // Measured in the face that prints it, the text fills its box.
            constexpr double kSlack = 0.2;
            const calc::Box& within = label->box;
            EXPECT_TRUE(box.left >= within.left - kSlack &&
                        box.right() <= within.right() + kSlack && box.top >= within.top - kSlack &&
                        box.bottom() <= within.bottom() + kSlack)
                << word.text.toStdString() << " outside the box of \"" << label->text << "\"";
            // Words are appended to their label by index, in reading order.
            printed[static_cast<std::size_t>(label - page.labels.begin())] += word.text;
            words.push_back({word.text.toStdString(), box, label->owner});
        }
        // Each label's words together must read exactly its text. A label that was never printed
        // gives an empty string and fails.
        for (std::size_t i = 0; i < page.labels.size(); ++i)
            EXPECT_EQ(printed[i], Squeezed(QString::fromStdString(page.labels[i].text)));
        // The placed words, each with its label's owner, are checked against the page's shapes
        // using the label clearance.
        calc_test::ExpectClear(page, words, calc::kLabelClearance);
        // A failing design says so on every page, a passing one nowhere.
        EXPECT_TRUE(verdict.isEmpty() ? !all.contains(QStringLiteral("OPISONÃOATENDE"))
                                      : all.contains(verdict));
        if (last) {
            // The section, then the date and the signature under it.
            EXPECT_TRUE(all.contains(QStringLiteral("Corte")));
            // The closing must read "Data:", then the issue date, the warning and each signature
            // line, blanks removed and in this order.
            QString expected = QStringLiteral("Data:") + issued.toString("dd/MM/yyyy") +
                               Squeezed(QString::fromStdString(report.signatureWarning));
            for (const std::string& line : report.signature)
                expected += Squeezed(QString::fromStdString(line));
            // Every closing word must also start at least 1 mm below the bottom of every word
            // placed on the drawings.
            QString got;
            for (const calc_test::PlacedText& word : closing) {
                got += QString::fromStdString(word.text);
                for (const calc_test::PlacedText& drawn : words)
                    EXPECT_GE(word.box.top, drawn.box.bottom() + 1)
                        << word.text << " / " << drawn.text;
            }
            EXPECT_EQ(got, expected);
            // Who signs and the registration each whole on one line.
            std::vector<std::pair<double, QString>> lines;
            for (const calc_test::PlacedText& word : closing) {
                if (lines.empty() || word.box.top - lines.back().first > 0.5)
                    lines.push_back({word.box.top, {}});
                lines.back().second += QString::fromStdString(word.text);
            }
            // Each signature line must equal one whole printed line, so a name wrapped onto two
            // lines, or sharing a line, fails.
            for (const std::string& line : report.signature) {
                const QString whole = Squeezed(QString::fromStdString(line));
                EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                        [&](const auto& l) { return l.second == whole; }))
                    << "not whole on its line: " << line;
            }
        }
    }
}

// Every design is rendered to its own PDF first, and all of them are then read back through a
// single ReadPrintedWords call.
TEST(ReportDrawingSweepTest, PrintedDrawingsSayOnlyWhatIsTrue) {
    const QDate issued(2026, 3, 21);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<SweepDesign> designs = SweepDesigns();
    std::vector<calc::Report> reports;
    std::vector<ui::RenderedReport> rendered;
    QStringList files;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        FakeWindows windows;
        // TypeAndCalculate lets designs whose chain stops part way still produce a report.
        TypeAndCalculate(windows, designs[i].typed.Chain());
        reports.push_back(calc::BuildReport(windows, designs[i].identification));
        files << folder.filePath(QStringLiteral("%1.pdf").arg(i));
        // The QFile closes when it goes out of scope at the end of each pass, so every PDF is
        // complete before it is read back.
        QFile file(files.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        rendered.push_back(
            ui::RenderReportPdf(reports.back(), issued, QStringLiteral("Liberation Sans"), file));
    }
    QString error;
    // The result is indexed like `files`: (*printed)[i] holds the pages of design i.
    const auto printed = ReadPrintedWords(files, folder.filePath(QStringLiteral("all.pdf")), error);
    ASSERT_TRUE(printed) << error.toStdString();

    for (std::size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE(designs[i].name);
        const calc::Drawings& drawings = rendered[i].drawings;
        CheckPrintedDrawings(reports[i], issued, rendered[i], (*printed)[i]);
        calc_test::ExpectPlanTrue(drawings);
        // Bar spacing is checked only when the report has a spacing number.
        if (const auto spacing = reports[i].drawing.spacing.number)
            calc_test::ExpectBarsByTheRule(drawings, *spacing);
        calc_test::ExpectCoverDimensioned(drawings);
        // HasFailure covers the whole test so far, so the first design that shows a fault stops
        // the sweep and leaves only its PDF to copy.
        if (HasFailure()) {
            // Kept for a look when asked: VARNELO_DRAWINGS_DIR=folder.
            if (const QString keep = qEnvironmentVariable("VARNELO_DRAWINGS_DIR"); !keep.isEmpty())
                QFile::copy(files[static_cast<qsizetype>(i)],
                            QDir(keep).filePath(QStringLiteral("sweep-%1.pdf").arg(i)));
            break;  // one design's faults are enough to read
        }
    }
}

}  // namespace
