/*
 * Holds the text of each field the calculations use in a fixed array of 32 strings, one per entry
 * of kFields. Slot maps a field to its string through a 64-entry cache keyed by the address of the
 * literal naming it, and falls back to Find's linear search on a miss. WriteText also copies
 * writes to the main window's MENSAGEM into message_, so Message reports what the dimensioning run
 * since StartDimensioning showed.
 */
#include "calc/study/study_windows.h"

#include <cstdint>
#include <stdexcept>

namespace calc {

namespace {

struct Field {
    Window window;
    std::string_view name;
};

// Every field the four calculations read or write, by window.
constexpr Field kFields[] = {
    {Window::Main, "NPX"},        {Window::Main, "NPY"},      {Window::Main, "L"},
    {Window::Main, "B"},          {Window::Main, "FCK"},      {Window::Main, "TIPOCAREGA"},
    {Window::Main, "CARGA"},      {Window::Main, "TX"},       {Window::Main, "SUBASE"},
    {Window::Main, "MENSAGEM"},   {Window::Main, "TXRESIST"}, {Window::Main, "COEFTX"},
    {Window::Main, "COEFL"},      {Window::Main, "COEFB"},    {Window::Main, "COEFP"},
    {Window::Main, "COEFTX2"},    {Window::Main, "TOTAL"},    {Window::Main, "AREAFERRO"},
    {Window::Main, "DMAX"},       {Window::Mesh, "HCALC"},    {Window::Mesh, "HADOT"},
    {Window::Mesh, "DISTANCIA"},  {Window::Mesh, "DISTADOT"}, {Window::Mesh, "DIAMETRO"},
    {Window::Mesh, "AREABITOLA"}, {Window::Mesh, "N"},        {Window::Mesh, "MENSAGEM"},
    {Window::Budget, "conorc"},   {Window::Budget, "PRECON"}, {Window::Budget, "orcaco"},
    {Window::Budget, "PREACO"},   {Window::Budget, "ORCTOT"},
};

// Position of {Window::Main, "MENSAGEM"} in kFields; the mesh window's MENSAGEM, at 26, shares the
// name, so WriteText compares slots rather than names.
constexpr std::size_t kMainMessage = 9;

}  // namespace

// Keeps the count declared in the header equal to the table's length.
static_assert(std::size(kFields) == StudyWindows::kFieldCount);

StudyWindows::StudyWindows() = default;

std::string& StudyWindows::Slot(FieldRef field) {
    const auto address = reinterpret_cast<std::uintptr_t>(field.name.data());
    // Address shifted right by 2, modulo 64: an address of 0x1000 gives 1024 % 64 = entry 0.
    Remembered& entry = remembered_[(address >> 2) % kRememberedCount];
    if (entry.name != field.name.data() || entry.size != field.name.size() ||
        entry.window != field.window) {
        // Two literals landing on one entry evict each other and only cost a repeated search; if
        // Find throws, the braced temporary is never assigned and the entry stays as it was.
        entry = {field.name.data(), field.name.size(), field.window, Find(field)};
    }
    return texts_[entry.index];
}

std::size_t StudyWindows::Find(FieldRef field) const {
    for (std::size_t k = 0; k < std::size(kFields); ++k) {
        if (kFields[k].window == field.window && kFields[k].name == field.name) return k;
    }
    // The windows have every field a calculation names: this is a fault of the code.
    throw std::logic_error("no such field: " + std::string(WindowName(field.window)) + "." +
                           std::string(field.name));
}

void StudyWindows::WriteText(FieldRef field, std::string_view text) {
    std::string& slot = Slot(field);
    slot.assign(text);
    if (&slot == &texts_[kMainMessage]) message_.assign(text);
}

}  // namespace calc
