// The alternatives study's inputs: the boxes and check boxes of its window,
// the checks that turn their texts into criteria, and the option lists it
// varies over.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace calc {

// The study window's boxes and check boxes, in the window's order.
enum class StudyBox : std::size_t {
    DesignFloor,  // PISOPROJETO
    LengthX,      // COMPX
    WidthY,       // COMPY
    MinSide,      // LADOMIN
    MaxSide,      // LADOMAX
    Fck20,        // FCK20
    Fck25,        // FCK25
    Sub75,        // SUB75
    Sub100,       // SUB100
    Sub125,       // SUB125
    D42,          // D42
    D45,          // D45
    D50,          // D50
    D56,          // D56
    D60,          // D60
    D80,          // D80
    Margin,       // FOLGAH
    Step,         // PASSOESP
    MinSpacing,   // ESPMIN
    Price20,      // PRECON20
    Price25,      // PRECON25
    PriceSteel,   // PRECOKG
    PriceJoint,   // PRECOJUNTA
    PriceSub,     // PRECOSUB
};
inline constexpr std::size_t kStudyBoxCount = 24;

struct StudyBoxInfo {
    std::string_view name;     // the control's name, and its member in the design file
    std::string_view caption;  // as the window labels it; messages name the box by it
    std::string_view initial;  // its text when the window first opens
    bool checkBox;             // holds "1" when ticked, "0" when not
};

inline constexpr std::string_view kTicked = "1";
inline constexpr std::string_view kUnticked = "0";

inline constexpr std::array<StudyBoxInfo, kStudyBoxCount> kStudyBoxes{{
    {"PISOPROJETO", "Piso do projeto", kTicked, true},
    {"COMPX", "Comprimento X (m)", "", false},
    {"COMPY", "Largura Y (m)", "", false},
    {"LADOMIN", "Lado mínimo da placa (m)", "2", false},
    {"LADOMAX", "Lado máximo da placa (m)", "6", false},
    {"FCK20", "20Mpa", kTicked, true},
    {"FCK25", "25Mpa", kTicked, true},
    {"SUB75", "7,5", kTicked, true},
    {"SUB100", "10,0", kTicked, true},
    {"SUB125", "12,5", kTicked, true},
    {"D42", "4,2", kTicked, true},
    {"D45", "4,5", kTicked, true},
    {"D50", "5,0", kTicked, true},
    {"D56", "5,6", kTicked, true},
    {"D60", "6,0", kTicked, true},
    {"D80", "8,0", kTicked, true},
    {"FOLGAH", "Folga de espessura (cm)", "5", false},
    {"PASSOESP", "Passo do espaçamento (cm)", "0,5", false},
    {"ESPMIN", "Espaçamento mínimo (cm)", "5", false},
    {"PRECON20", "Concreto 20Mpa (R$/m³)", "", false},
    {"PRECON25", "Concreto 25Mpa (R$/m³)", "", false},
    {"PRECOKG", "Aço (R$/kg)", "", false},
    {"PRECOJUNTA", "Junta serrada e selada (R$/m)", "", false},
    {"PRECOSUB", "Sub-base (R$/m³)", "", false},
}};

constexpr const StudyBoxInfo& Info(StudyBox box) {
    return kStudyBoxes[static_cast<std::size_t>(box)];
}

// The captions of the frames around the check-box groups.
inline constexpr std::string_view kConcreteGroupCaption = "Concreto";
inline constexpr std::string_view kSubBaseGroupCaption = "Sub-base (cm)";
inline constexpr std::string_view kDiameterGroupCaption = "Diâmetro (mm)";

// An option the study may vary: the check box that allows it and the item
// typed into the design's list for it.
struct StudyOption {
    StudyBox box;
    std::string_view item;
};
inline constexpr std::array<StudyOption, 2> kStudyConcretes{{
    {StudyBox::Fck20, "20Mpa"},
    {StudyBox::Fck25, "25Mpa"},
}};
// The price box of each class of kStudyConcretes.
inline constexpr std::array<StudyBox, 2> kStudyConcretePrices{StudyBox::Price20, StudyBox::Price25};
inline constexpr std::array<StudyOption, 3> kStudySubBases{{
    {StudyBox::Sub75, "7.5"},
    {StudyBox::Sub100, "10.0"},
    {StudyBox::Sub125, "12.5"},
}};
inline constexpr std::array<StudyOption, 6> kStudyDiameters{{
    {StudyBox::D42, "4,2"},
    {StudyBox::D45, "4,5"},
    {StudyBox::D50, "5,0"},
    {StudyBox::D56, "5,6"},
    {StudyBox::D60, "6,0"},
    {StudyBox::D80, "8,0"},
}};

// The plate divisions the study tries, per direction.
inline constexpr int kStudyMaxPlates = 99;

// The texts of the study window, every box at its initial text until set.
struct StudyTexts {
    std::array<std::string, kStudyBoxCount> texts;

    StudyTexts();
    std::string& operator[](StudyBox box) { return texts[static_cast<std::size_t>(box)]; }
    const std::string& operator[](StudyBox box) const {
        return texts[static_cast<std::size_t>(box)];
    }
};

// The main window's texts the study takes as they stand.
struct StudyLoadTexts {
    std::string loadType;  // TIPOCAREGA
    std::string load;      // CARGA
    std::string soil;      // TX
};

struct StudyCriteria {
    double lengthX = 0;  // m
    double widthY = 0;
    double minSide = 0;
    double maxSide = 0;
    // Indices into kStudyConcretes, kStudySubBases and kStudyDiameters, in list order.
    std::vector<std::size_t> concretes;
    std::vector<std::size_t> subBases;
    std::vector<std::size_t> diameters;
    int thicknessMargin = 0;                // whole cm above the least whole thickness
    std::int64_t spacingStep = 0;           // hundredths of a cm
    double minSpacing = 0;                  // cm
    std::array<double, 2> concretePrice{};  // R$/m³, by class
    double steelPrice = 0;                  // R$/kg
    double jointPrice = 0;                  // R$/m
    double subBasePrice = 0;                // R$/m³
    StudyLoadTexts load;
};

// Why a study does not start: the control to correct (a study box, or
// TIPOCAREGA, CARGA, TX of the main window) and what to tell the user.
struct StudyInputError {
    std::string control;
    std::string message;
};

// Checks the boxes in the window's order, then that some price in use is
// above 0, the main window's load texts, and that each direction has a
// division; the first fault found is the message. Ranges: floor 0,5 to
// 4.950 m, plate side 0,5 to 50 m, FOLGAH 0 to 20 whole, PASSOESP 0,01 to 20
// in hundredths, ESPMIN 0,01 to 20, prices 0 to 1.000.000. Every price the
// study uses must be typed ("0" is a price): each ticked class's, the
// steel's, the joints' and the sub-base's (every alternative has joints
// unless 1 × 1, steel and one of the ticked sub-bases). An unticked class's
// box may stay empty.
std::variant<StudyCriteria, StudyInputError> ReadStudyCriteria(const StudyTexts& texts,
                                                               const StudyLoadTexts& load);

// A value rounded to the cent as the windows show it, without grouping and
// trailing zeros: "8,57", "7,5", "8", "1234,5".
std::string CentText(double value);

// A plate side as typed into L or B: total ÷ plates rounded to the
// centimetre, halves up, on its 15-digit text ("8,57", "7,5", "8").
std::string PlateSideText(double total, int plates);

struct StudySides {
    int plates;
    std::string text;
    double value;
};
// The plate counts, 1 to 99, whose side lies within minSide..maxSide.
std::vector<StudySides> StudySideChoices(double total, double minSide, double maxSide);

// Steel bar mass, kg/m, rounded to three decimals: 7850 × π × d² ÷ 4 ÷ 10⁶.
double MassPerMetre(std::size_t diameter);

// The texts a study window opened for the first time takes from the
// design: the floor from NPX × L and NPY × B, the price of the design's
// concrete class from PRECON and the steel's from PREACO ÷ the mass per
// metre of its diameter, to the cent; each only where its texts read as
// numbers. The other class's price is left for the user to type.
struct StudyDesignTexts {
    std::string platesX, platesY, length, width;  // NPX, NPY, L, B
    std::string concrete;                         // FCK
    std::string diameter;                         // DIAMETRO
    std::string concretePrice, steelPrice;        // PRECON, PREACO
};
void PrefillStudy(StudyTexts& texts, const StudyDesignTexts& design);

// The design's floor as COMPX and COMPY show it while PISOPROJETO is
// ticked: NPX × L and NPY × B, each empty where its texts are no numbers.
std::pair<std::string, std::string> DesignFloorTexts(const StudyDesignTexts& design);

// COMPX and COMPY read as the same numbers as the design's floor.
bool IsDesignFloor(const StudyTexts& texts, const StudyDesignTexts& design);

}  // namespace calc
