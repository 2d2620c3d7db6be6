// The memorial's flowing text: paragraphs and table rows laid out with
// QTextDocument at the PDF's resolution, then placed on pages whole.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/report.h"

namespace ui::report_detail {

inline constexpr int kResolution = 300;  // dots per inch of the layout; the text stays vector
inline constexpr double kBodyPoints = 9;

// Layout lengths are in device pixels at kResolution.
constexpr double Points(double points) { return points * kResolution / 72.0; }

QString Html(const std::string& text);
QFont Face(const QString& family, double points, bool bold = false);

// A text laid out at a given width on the PDF's resolution, painted at any
// place later.
std::unique_ptr<QTextDocument> LaidOut(QPaintDevice& device, const QFont& font, double width);

// One piece of the body: never split across pages. A table row remembers
// its table's header, which is repeated on every page the table runs over.
struct Piece {
    std::vector<std::unique_ptr<QTextDocument>> cells;  // one for a text, one per column for a row
    std::vector<double> columnLefts;
    double cellTop = 0;  // of the texts within the piece
    double height = 0;
    double gapBefore = 0;       // dropped at the top of a page
    bool keepWithNext = false;  // a heading, a caption, a table's header, a table's first rows
    bool framed = false;
    bool shaded = false;
    bool ruled = false;                 // a thin line under a table row
    std::optional<std::size_t> header;  // of a table row: its table's header piece
};

class Body {
  public:
    Body(QPaintDevice& device, const QString& family, double width)
        : device_(device), family_(family), width_(width) {}

    void Text(const QString& html, double gapBefore, bool keepWithNext = false,
              bool framed = false);

    // A table under its header row: a data table's values line up on the
    // right, a list of words' last column on the left.
    // A row `bold` stands out, as the design's own among others.
    void Table(const QStringList& titles, const std::vector<double>& widths,
               const std::vector<QStringList>& rows, bool valuesRight,
               std::optional<std::size_t> bold = {});
    void Table(const calc::ReportTable& table);

    // Pieces placed on pages: the index of each and its top within the body.
    struct Placed {
        std::size_t piece;
        double top;
    };
    using Page = std::vector<Placed>;

    std::vector<Page> Paginate(double bodyHeight) const;
    void Paint(QPainter& painter, const Page& page) const;

  private:
    Piece Row(const QStringList& texts, const std::vector<double>& widths, bool bold,
              bool valuesRight);

    QPaintDevice& device_;
    QString family_;
    double width_;
    std::vector<Piece> pieces_;
};

}  // namespace ui::report_detail
