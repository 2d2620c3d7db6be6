// The text layer of a PDF that Qt wrote: what a reader copies or searches.
//
// Qt 6.4's PDF engine writes each font's ToUnicode map from the lowest
// character that gives each glyph (QFontSubset::getReverseMap). Its FreeType
// engine gives a tab the space's glyph in a font that has none of its own
// (QFontEngineFT::glyphIndex), and the tab, U+0009, comes before the space:
// so every space of the memorial would copy as a tab. The missing glyph it
// maps to U+0000.
#pragma once

#include <string>

namespace ui {

// The same PDF with every glyph that maps to a tab mapped to the space, and
// the missing glyph to U+FFFD, the character for one that cannot be shown.
// Changed in place where the lengths allow; otherwise the stream's length
// and the cross-reference offsets follow. A file whose structure it does
// not know is returned as it is.
std::string MendTextLayer(std::string pdf);

}  // namespace ui
