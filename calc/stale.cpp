/*
 * Tells whether results shown in the windows no longer match the inputs they came from. A step
 * counts as having run when one of its results has left its initial text. Each such step is run
 * again on a ScratchWindows copy, and its listed results are compared with the ones the windows
 * show. The first step whose results differ, or whose rerun fails, gives its message.
 * ScratchWindows reads each field once from the real windows and keeps every write to itself, so
 * the check never changes what the user sees, and each step reruns on what the earlier reruns
 * wrote.
 */
#include "calc/stale.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/dimensioning.h"
#include "calc/failure.h"
#include "calc/mesh.h"
#include "calc/quantities.h"

namespace calc {

namespace {

struct Result {
    FieldRef field;
    // What it holds until its step first runs; none for a field the user
    // types, which does not tell whether the step ran.
    std::optional<std::string_view> initialText;
};

// run receives the scratch copy, never the real windows; results lists the only fields compared
// after the rerun.
struct Step {
    void (*run)(Windows&);
    std::vector<Result> results;  // those the memorial states
    std::string_view message;
};

const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {DimensionSlab,
         {{{Window::Main, "COEFTX"}, "COEFTX"},
          {{Window::Main, "COEFL"}, "COEFL"},
          {{Window::Main, "COEFB"}, "COEFB"},
          {{Window::Main, "COEFP"}, "COEFP"},
          {{Window::Main, "COEFTX2"}, "COEFTX2"},
          {{Window::Main, "TOTAL"}, "TOTAL"},
          {{Window::Main, "AREAFERRO"}, "AREAFERRO"},
          {{Window::Main, "TXRESIST"}, ""},
          {{Window::Main, "DMAX"}, "DMAX"},
          {{Window::Mesh, "HCALC"}, ""},
          {{Window::Mesh, "MENSAGEM"}, "Label3"}},
         "Os dados da janela principal foram alterados depois de DIMENSIONAR. Volte à janela "
         "principal e pressione DIMENSIONAR antes de gerar o memorial."},
        {CalculateMesh,
         {{{Window::Mesh, "AREABITOLA"}, "AREABITOLA"},
          {{Window::Mesh, "DISTANCIA"}, ""},
          // Lowered by the step when above its maximum.
          {{Window::Mesh, "HADOT"}, std::nullopt}},
         "O diâmetro ou a espessura adotada foram alterados depois de CALCULAR MALHA. Volte à "
         "janela de cálculo e pressione CALCULAR MALHA antes de gerar o memorial."},
        {ComputeQuantities,
         {{{Window::Budget, "conorc"}, ""},
          {{Window::Mesh, "N"}, "N"},
          {{Window::Budget, "orcaco"}, ""}},
         "A espessura ou o espaçamento adotados foram alterados depois de ORÇAMENTO. Volte à "
         "janela de cálculo e pressione ORÇAMENTO antes de gerar o memorial."},
    };
    return steps;
}

// A result with no initial text never counts as evidence that its step ran. An empty initial text
// means the field starts out blank.
bool HasRun(const Step& step, Windows& windows) {
    for (const Result& result : step.results)
        if (result.initialText && windows.ReadText(result.field) != *result.initialText)
            return true;
    return false;
}

}  // namespace

// The first read or write of a field copies its real text under the key (window, name); every
// later access uses only the copy.
std::string& ScratchWindows::Copy(FieldRef field) {
    const auto key = std::make_pair(field.window, std::string(field.name));
    auto found = texts_.find(key);
    if (found == texts_.end()) found = texts_.emplace(key, windows_.ReadText(field)).first;
    return found->second;
}

std::string ScratchWindows::ReadText(FieldRef field) { return Copy(field); }

void ScratchWindows::WriteText(FieldRef field, std::string_view text) { Copy(field) = text; }

std::optional<std::string> StaleResultMessage(Windows& windows) {
    // Each step runs on what the steps before it produced again.
    ScratchWindows scratch(windows);
    for (const Step& step : Steps()) {
        // HasRun reads the real windows, not the scratch copy. The results of a skipped step
        // therefore keep their real text for the steps after it.
        if (!HasRun(step, windows)) continue;
        try {
            step.run(scratch);
        } catch (const Failure&) {
            return std::string(step.message);
        }
        for (const Result& result : step.results)
            if (scratch.ReadText(result.field) != windows.ReadText(result.field))
                return std::string(step.message);
    }
    return std::nullopt;
}

}  // namespace calc
