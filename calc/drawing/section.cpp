#include "calc/drawing/section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "calc/dimensioning.h"
#include "calc/drawing/scales.h"
#include "calc/numbers.h"

namespace calc::drawing_detail {

namespace {

constexpr double kMmPerCm = 10;

// A number typed the plain way ("5,0", "12") is shown as it stands, as the
// list items are; any other text that reads ("5.0" is 50) by the number read,
// so that a label always says what is drawn.
std::string AsWritten(const DrawingValue& value) {
    std::string_view text = value.text;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const std::size_t comma = text.find(',');
    const bool plain =
        !text.empty() && text.front() != ',' && text.back() != ',' &&
        text.find_first_not_of("0123456789,") == std::string_view::npos &&
        (comma == std::string_view::npos || text.find(',', comma + 1) == std::string_view::npos);
    return plain ? std::string(text) : GroupedPlainText(*value.number);
}

std::string SubBaseAsSelected(const DrawingValue& value) {
    return SubBaseItemText(value.text).value_or(GroupedPlainText(*value.number));
}

constexpr double kSoilBand = 6;      // mm of paper: the soil has no thickness
constexpr double kUnknownLayer = 9;  // mm of paper for a layer of no known thickness
constexpr double kTopRow = 9;        // above the slab: the bar spacing
constexpr double kBottomRow = 9;     // under the soil: the strip's width
constexpr double kSideDim = 4;       // from the strip to the side dimension lines
// From a side dimension line to its texts: past the extension lines' ends.
constexpr double kSideGap = kOvershoot + kClearance + 0.1;

std::string Centimetres(double value) { return DisplayText(value) + " cm"; }

// Texts beside a column of dimensions, each wanted at a height; they are
// moved apart where they would come near, within [top, bottom], and linked
// to their place by a leader when moved. A text naming a dimension line
// nearer the drawing than the column's is always linked to it.
struct SideText {
    std::string text;
    double wantedY;
    Owner owner;
    std::optional<double> innerLineX = std::nullopt;
};

void SideColumn(Sheet& sheet, std::vector<SideText> texts, double lineX, bool right, double top,
                double bottom) {
    if (texts.empty()) return;
    std::stable_sort(texts.begin(), texts.end(),
                     [](const SideText& a, const SideText& b) { return a.wantedY < b.wantedY; });
    const double height = TextHeight(TextStyle::Dimension);
    const double pitch = height + kClearance;
    std::vector<double> centres;
    for (const SideText& text : texts) {
        double centre = std::max(text.wantedY, top + height / 2);
        if (!centres.empty()) centre = std::max(centre, centres.back() + pitch);
        centres.push_back(centre);
    }
    for (std::size_t i = centres.size(); i-- > 0;) {
        const double limit = i + 1 == centres.size() ? bottom - height / 2 : centres[i + 1] - pitch;
        centres[i] = std::min(centres[i], limit);
    }
    const double side = right ? 1 : -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double width = sheet.Width(texts[i].text, TextStyle::Dimension);
        const double left = right ? lineX + kSideGap : lineX - kSideGap - width;
        sheet.Text(texts[i].text, {left, centres[i] - height / 2, width, height},
                   TextStyle::Dimension, right ? Align::Left : Align::Right, false, texts[i].owner);
        // A leader that bends out of the column before it reaches the texts.
        if (texts[i].innerLineX || std::abs(centres[i] - texts[i].wantedY) > height / 2) {
            const Point bend{lineX + side * kOvershoot, centres[i]};
            sheet.AddLine({texts[i].innerLineX.value_or(lineX), texts[i].wantedY}, bend,
                          Stroke::Thin, texts[i].owner);
            sheet.AddLine(bend, {lineX + side * (kSideGap - 0.3), centres[i]}, Stroke::Thin,
                          texts[i].owner);
        }
    }
}

// 100 ÷ spacing bars rounded up, at the spacing and symmetric about the
// middle of the strip: for a spacing that divides the metre, exactly the
// bars per metre of the quantities.
std::vector<double> BarPositions(double spacing) {
    const double count = std::max(std::ceil(kStripWidth / spacing - 1e-9), 1.0);
    std::vector<double> bars;
    for (double i = 0; i < count; ++i)
        bars.push_back(kStripWidth / 2 + (i - (count - 1) / 2) * spacing);
    return bars;
}

// The rule the bars are drawn by, with the numbers of this design.
std::string BarsNote(const SectionGeometry& section, double spacing) {
    const std::string count = PlainNumberText(static_cast<double>(section.bars.size()));
    return "Barras na faixa: 100 ÷ DISTADOT, arredondado para cima quando não é inteiro (" + count +
           (section.bars.size() == 1 ? " barra" : " barras") + " a " + GroupedPlainText(spacing) +
           " cm umas das outras, simétricas em relação ao meio da faixa); as quantidades contam "
           "N = 100 ÷ DISTADOT barras por metro.";
}

}  // namespace

void DescribeSection(SectionGeometry& section, const DrawingInputs& in) {
    section.thickness = in.thickness.number;
    section.subBase = in.subBase.number;
    if (in.soil.number) section.doubleMesh = NeedsDoubleMesh(*in.soil.number);
    section.barDiameter = in.diameter.number;
    const std::string missing(kMissing);
    section.thicknessLabel =
        "h = " + (section.thickness ? GroupedPlainText(*section.thickness) + " cm" : missing);
    section.subBaseLabel =
        "sub-base " + (section.subBase ? SubBaseAsSelected(in.subBase) + " cm" : missing);
    section.barLabel = "Ø " + (in.diameter.number ? AsWritten(in.diameter) + " mm" : missing) +
                       " c/ " +
                       (in.spacing.number ? GroupedPlainText(*in.spacing.number) + " cm" : missing);
    if (!section.thickness || !section.doubleMesh) {
        section.meshLabels.push_back("malha: " + missing);
        return;
    }
    const double h = *section.thickness;
    section.meshDepths.push_back(h / 3);
    section.meshLabels.push_back("h/3 = " + Centimetres(h / 3));
    // In a slab of 4,5 cm or less the lower layer would not lie below the upper one.
    section.lowerMeshDoesNotFit = *section.doubleMesh && h - kLowerMeshFromBase <= h / 3;
    if (*section.doubleMesh && !section.lowerMeshDoesNotFit) {
        section.meshDepths.push_back(h - kLowerMeshFromBase);
        section.meshLabels.push_back(PlainNumberText(kLowerMeshFromBase) + " cm da base");
    }
    const double radius = section.barDiameter ? *section.barDiameter / 2 / kMmPerCm : 0;
    const std::array<double, 2> covers = {h / 3 - radius, kLowerMeshFromBase - radius};
    for (std::size_t i = 0; i < section.meshDepths.size(); ++i) {
        section.coverLabels.push_back("cobrimento " +
                                      (section.barDiameter ? Centimetres(covers[i]) : missing));
    }
    if (!section.barDiameter || !in.spacing.number) return;
    if (*in.spacing.number < 1) {
        section.barsTooClose = true;
        return;
    }
    section.bars = BarPositions(*in.spacing.number);
}

std::vector<std::string> LayOutSection(Sheet& sheet, SectionGeometry& section,
                                       const DrawingInputs& in, const Box& frame, double& bottom) {
    const std::string missing(kMissing);
    const std::size_t firstLabel = sheet.page().labels.size();

    // Side columns as wide as their texts.
    double leftText = std::max(sheet.Width(section.thicknessLabel, TextStyle::Dimension),
                               sheet.Width(section.subBaseLabel, TextStyle::Dimension));
    double rightText = sheet.Width("solo", TextStyle::Dimension);
    for (const auto* labels : {&section.meshLabels, &section.coverLabels})
        for (const std::string& label : *labels)
            rightText = std::max(rightText, sheet.Width(label, TextStyle::Dimension));
    const double leftColumn = kSideDim + kSideGap + leftText + 1;
    const double rightColumn = kSideDim + kSideGap + rightText + 1;
    const double room = std::max(frame.width - leftColumn - rightColumn, 1.0);
    section.horizontalScale = *StandardScale(kStripWidth * kMmPerCm / room);
    const double across = kMmPerCm / section.horizontalScale;  // paper mm per cm of strip
    const double stripWidth = kStripWidth * across;
    const double stripLeft =
        frame.left + (frame.width - leftColumn - stripWidth - rightColumn) / 2 + leftColumn;
    const double stripRight = stripLeft + stripWidth;

    // Heights: the known layers to one vertical scale, the unknown ones
    // dashed at a fixed size.
    const double layersRoom =
        frame.height - kTopRow - kSoilBand - kBottomRow -
        kUnknownLayer * ((section.thickness ? 0 : 1) + (section.subBase ? 0 : 1));
    const double known = section.thickness.value_or(0) + section.subBase.value_or(0);
    if (known > 0)
        section.verticalScale = StandardScale(known * kMmPerCm / std::max(layersRoom, 1.0));
    // Beyond any scale, a thickness is drawn as one not known.
    const bool slabKnown = section.thickness && section.verticalScale;
    const bool baseKnown = section.subBase && section.verticalScale;
    const double down = section.verticalScale ? kMmPerCm / *section.verticalScale : 0;
    const double slabTop = frame.top + kTopRow;
    const double slabHeight = slabKnown ? *section.thickness * down : kUnknownLayer;
    const double baseTop = slabTop + slabHeight;
    const double baseHeight = baseKnown ? *section.subBase * down : kUnknownLayer;
    const double soilTop = baseTop + baseHeight;
    const double soilBottom = soilTop + kSoilBand;

    const Box slab{stripLeft, slabTop, stripWidth, slabHeight};
    const Box base{stripLeft, baseTop, stripWidth, baseHeight};
    sheet.page().areas.push_back({{stripLeft, soilTop, stripWidth, kSoilBand}, Material::Soil});
    if (baseKnown) sheet.page().areas.push_back({base, Material::SubBase});
    if (slabKnown) sheet.page().areas.push_back({slab, Material::Concrete});
    sheet.Rectangle(base, baseKnown ? Stroke::Outline : Stroke::Dashed);
    sheet.Rectangle(slab, slabKnown ? Stroke::Outline : Stroke::Dashed);

    // The bars; a line for each layer when they are too close to draw, a
    // dashed one when they are not known.
    const double radius = section.barDiameter ? BarSymbolRadius(*section.barDiameter) : 0;
    for (double depth : slabKnown ? section.meshDepths : std::vector<double>{}) {
        const double y = slabTop + depth * down;
        if (section.barsTooClose) sheet.AddLine({stripLeft, y}, {stripRight, y}, Stroke::Outline);
        if (section.bars.empty() && !section.barsTooClose)
            sheet.AddLine({stripLeft, y}, {stripRight, y}, Stroke::Dashed);
        for (double bar : section.bars)
            sheet.page().discs.push_back({{stripLeft + bar * across, y}, radius});
    }

    // Left: the slab and the sub-base.
    const double leftLine = stripLeft - kSideDim;
    std::vector<SideText> left;
    const auto layerDimension = [&](double top, double bottom) {
        const Owner owner = sheet.NewOwner();
        sheet.AddLine({stripLeft - kExtensionGap, top}, {leftLine - kOvershoot, top}, Stroke::Thin,
                      owner);
        sheet.AddLine({stripLeft - kExtensionGap, bottom}, {leftLine - kOvershoot, bottom},
                      Stroke::Thin, owner);
        sheet.DimensionLine({leftLine, top}, {leftLine, bottom}, owner);
        return owner;
    };
    const Owner slabOwner = slabKnown ? layerDimension(slabTop, baseTop) : sheet.NewOwner();
    const Owner baseOwner = baseKnown ? layerDimension(baseTop, soilTop) : sheet.NewOwner();
    left.push_back({section.thicknessLabel, slabTop + slabHeight / 2, slabOwner});
    left.push_back({section.subBaseLabel, baseTop + baseHeight / 2, baseOwner});
    SideColumn(sheet, left, leftLine, false, frame.top + kTopRow, frame.bottom());

    // Right: where each layer of the mesh lies and its cover, and the soil.
    const double rightLine = stripRight + kSideDim;
    std::vector<SideText> right;
    const auto extension = [&](double y, Owner owner) {
        sheet.AddLine({stripRight + kExtensionGap, y}, {rightLine + kOvershoot, y}, Stroke::Thin,
                      owner);
    };
    if (section.meshDepths.empty() || !slabKnown) {
        right.push_back({section.meshLabels.front(), slabTop + slabHeight / 2, sheet.NewOwner()});
    } else {
        const double upper = slabTop + section.meshDepths.front() * down;
        const Owner upperOwner = sheet.NewOwner();
        extension(slabTop, upperOwner);
        extension(upper, upperOwner);
        sheet.DimensionLine({rightLine, slabTop}, {rightLine, upper}, upperOwner);
        right.push_back({section.meshLabels[0], (slabTop + upper) / 2, upperOwner});
        // The cover, bar face to the concrete's face, on a line of its own
        // between the strip and the column.
        const double coverLine = stripRight + kSideDim / 2;
        const auto cover = [&](std::size_t layer, double face, double concrete) {
            if (!section.barDiameter) {
                right.push_back({section.coverLabels[layer], face, sheet.NewOwner()});
                return;
            }
            const Owner owner = sheet.NewOwner();
            sheet.AddLine({stripRight + kExtensionGap, face}, {coverLine + kOvershoot, face},
                          Stroke::Thin, owner);
            sheet.DimensionLine({coverLine, std::min(face, concrete)},
                                {coverLine, std::max(face, concrete)}, owner);
            right.push_back({section.coverLabels[layer], (face + concrete) / 2, owner, coverLine});
        };
        const double barRadius = section.barDiameter ? *section.barDiameter / 2 / kMmPerCm : 0;
        cover(0, upper - barRadius * down, slabTop);
        if (section.meshDepths.size() > 1) {
            const double lower = slabTop + section.meshDepths[1] * down;
            const Owner lowerOwner = sheet.NewOwner();
            extension(lower, lowerOwner);
            extension(baseTop, lowerOwner);
            sheet.DimensionLine({rightLine, std::min(lower, baseTop)},
                                {rightLine, std::max(lower, baseTop)}, lowerOwner);
            right.push_back({section.meshLabels[1], (lower + baseTop) / 2, lowerOwner});
            cover(1, lower + barRadius * down, baseTop);
        }
    }
    right.push_back({"solo", soilTop + kSoilBand / 2, sheet.NewOwner()});
    SideColumn(sheet, right, rightLine, true, frame.top + kTopRow, frame.bottom());

    Placer placer(sheet, frame);
    placer.KeepOut({stripLeft, slabTop, stripWidth, soilBottom - slabTop});

    // Above: the bars and their spacing, between the two bars nearest the
    // middle (the middle one and the next when there is one in the middle).
    const double labelY = slabTop - 3;
    if (section.bars.size() > 1) {
        const std::size_t first = (section.bars.size() - 1) / 2;
        const double bar = stripLeft + section.bars[first] * across;
        const double next = stripLeft + section.bars[first + 1] * across;
        HorizontalDimension(sheet, placer, bar, next, slabTop, labelY, section.barLabel);
    } else {
        const double height = TextHeight(TextStyle::Dimension);
        const Owner owner = sheet.NewOwner();
        const Box box =
            placer.Place({CentredBox({stripLeft + stripWidth / 2, labelY - height / 2},
                                     sheet.Width(section.barLabel, TextStyle::Dimension), height)},
                         owner);
        sheet.Text(section.barLabel, box, TextStyle::Dimension, Align::Centre, false, owner);
    }

    // Below: the strip's width.
    HorizontalDimension(sheet, placer, stripLeft, stripRight, soilBottom, soilBottom + 4,
                        Metres(kStripWidth / 100));
    bottom = soilBottom + kBottomRow;
    for (std::size_t i = firstLabel; i < sheet.page().labels.size(); ++i)
        bottom = std::max(bottom, sheet.page().labels[i].box.bottom());

    std::vector<std::string> notes;
    std::string scales = "Corte de uma faixa de 1,00 m. ";
    if (section.verticalScale && *section.verticalScale == section.horizontalScale) {
        scales += "Escala " + ScaleText(section.horizontalScale) + " nas duas direções";
    } else {
        scales +=
            "Escala horizontal " + ScaleText(section.horizontalScale) + "; escala vertical " +
            (section.verticalScale ? ScaleText(*section.verticalScale) + " (as escalas diferem)"
                                   : missing);
    }
    notes.push_back(scales +
                    "; o solo e o diâmetro das barras não estão em escala (o símbolo de uma barra "
                    "cresce com o seu diâmetro, igual em todo memorial).");
    if (section.doubleMesh) {
        notes.push_back(*section.doubleMesh
                            ? "Malha dupla: a superior a 1/3 h da superfície, a inferior a 3 cm "
                              "da base, cada uma com barras nas duas direções (cotas até o eixo "
                              "das barras; cobrimento até a face)."
                            : "Malha simples a 1/3 h da superfície, barras nas duas direções "
                              "(cota até o eixo; cobrimento até a face).");
    }
    if (!section.bars.empty() && slabKnown && !section.meshDepths.empty())
        notes.push_back(BarsNote(section, *in.spacing.number));
    if (section.lowerMeshDoesNotFit)
        notes.push_back("Com " + section.thicknessLabel +
                        ", a malha inferior a 3 cm da base não ficaria abaixo da superior: só a "
                        "superior está desenhada.");
    if (section.barsTooClose)
        notes.push_back(
            "Barras a menos de 1 cm umas das outras: cada malha desenhada como uma "
            "linha.");
    if (!slabKnown || !baseKnown)
        notes.push_back("Tracejado: camada de espessura não calculada, fora de escala.");
    return notes;
}

}  // namespace calc::drawing_detail

namespace calc {

double BarSymbolRadius(double diameter) {
    // From 0,3 mm for the thinnest towards 1,5 mm, never reached.
    const double d = std::max(diameter, 0.0);
    return 0.3 + 1.2 * d / (d + 10);
}

}  // namespace calc
