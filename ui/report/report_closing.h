// What frames the memorial's pages: the header and footer bands of every
// page, and the closing under the drawings (what follows the signature, the
// date, and the block to sign).
#pragma once

#include <QDate>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <optional>
#include <string>

#include "calc/report.h"

namespace ui::report_detail {

// The obra as the identification gives it; empty when none was typed.
std::string WorkOf(const calc::Report& report);

// Header and footer of page `number` of `count`, in the margins left by the
// body: the header names the memorial and its obra, shortened with "…" to
// the room left beside the date of issue.
void DrawBands(QPainter& painter, const QRectF& page, double band, int number, int count,
               const QDate& issued, const QString& family, const QString& work);

// Pages of the document, numbered from 1, that follow the signature.
struct FollowingPages {
    QString title;
    int first = 0;
    int last = 0;
};

// The line that announces them: "Segue após a assinatura: Anexo — Estudo de
// alternativas, páginas 6 a 8."
QString FollowingLine(const FollowingPages& following);

// The closing laid out at `width`: the line of what follows, the date and,
// centred under a line to sign on as wide as the longest of them, who signs
// and the registration, each on one line whole.
std::unique_ptr<QTextDocument> Closing(QPaintDevice& device, const calc::Report& report,
                                       const QDate& issued, const QString& family, double width,
                                       const std::optional<FollowingPages>& following);

}  // namespace ui::report_detail
