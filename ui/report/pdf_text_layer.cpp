/*
 * Rewrites a PDF so that no ToUnicode map sends a glyph to U+0009 or U+0000; Shown maps these to a
 * space and to U+FFFD. ReadStructure reads the classic cross-reference table. ToUnicodeObjects
 * collects the objects named by /ToUnicode references. For each such stream, StreamEdits tokenizes
 * the CMap, mends its bfchar and bfrange destinations and returns byte edits, including a new
 * /Length when the size changes. MendTextLayer then rewrites every object offset in the table, and
 * the startxref number, by the size changes that come before it, and applies all edits in one pass
 * ordered by position. When the table cannot be read, or no stream needs mending, the bytes come
 * back as they were.
 */
#include "ui/report/pdf_text_layer.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace ui {

namespace {

constexpr char16_t kNull = 0x0000;
constexpr char16_t kTab = 0x0009;
constexpr char16_t kSpace = 0x0020;
constexpr char16_t kReplacement = 0xFFFD;

// What Qt wrote for a glyph, as what the glyph shows.
char16_t Shown(char16_t unit) {
    // Example: a destination <0009> becomes <0020>, and <0000> becomes <FFFD>. Every other unit is
    // kept, so `Shown(u) != u` marks the units that need mending.
    if (unit == kTab) return kSpace;
    if (unit == kNull) return kReplacement;
    return unit;
}

// This is the PDF whitespace set, which, unlike JSON's, includes form feed and NUL.
bool IsWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text of a PDF object or of a CMap.
class Scanner {
  public:
    // The start is clamped to the size, so the substr calls below never start past the end.
    Scanner(std::string_view text, std::size_t at) : text_(text), at_(std::min(at, text.size())) {}

    std::size_t at() const { return at_; }
    bool AtEnd() { return SkipWhite() >= text_.size(); }

    std::size_t SkipWhite() {
        while (at_ < text_.size() && IsWhite(text_[at_])) ++at_;
        return at_;
    }

    // from_chars takes no leading whitespace, hence the SkipWhite first. Only unsigned decimal
    // digits are read; with no digits or on overflow the cursor stays after the whitespace and
    // nothing is returned.
    std::optional<std::size_t> Number() {
        SkipWhite();
        std::size_t value = 0;
        const auto result = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        if (result.ec != std::errc() || result.ptr == text_.data() + at_) return std::nullopt;
        at_ = static_cast<std::size_t>(result.ptr - text_.data());
        return value;
    }

    bool Keyword(std::string_view word) {
        SkipWhite();
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // An indirect reference, "12 0 R": the object's number.
    std::optional<std::size_t> Reference() {
        // Needs the object number, a generation number and "R"; the generation is read but not
        // kept.
        const std::optional<std::size_t> object = Number();
        return object && Number() && Keyword("R") ? object : std::nullopt;
    }

  private:
    std::string_view text_;
    std::size_t at_;
};

// --- ToUnicode maps ----------------------------------------------------------

// A token of a CMap: a hex string "<0041>", "[", "]", or a word.
struct Token {
    // Offsets into the CMap text, so an edit can replace exactly this token's bytes.
    std::size_t begin, end;
    std::string_view text;
    bool Hex() const { return text.starts_with('<') && text != "<<"; }
};

// Comments run to the end of the line. "<<" and ">>" are two-byte tokens, "<" runs through the
// next ">", "[" and "]" are single bytes, and anything else is a word ending before whitespace or
// a delimiter. A word may begin with "/", so "/CIDInit" is one token.
std::vector<Token> Tokens(std::string_view cmap) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < cmap.size()) {
        const char c = cmap[i];
        std::size_t end = i + 1;
        if (IsWhite(c)) {
            ++i;
            continue;
        }
        if (c == '%') {
            while (i < cmap.size() && cmap[i] != '\n' && cmap[i] != '\r') ++i;
            continue;
        }
        if (cmap.substr(i, 2) == "<<" || cmap.substr(i, 2) == ">>") {
            end = i + 2;
        } else if (c == '<') {
            // With no closing ">", find gives npos, and min(npos, size-1)+1 = size, so the token
            // takes the rest of the text.
            end = std::min(cmap.find('>', i), cmap.size() - 1) + 1;
        } else if (c != '[' && c != ']') {
            while (end < cmap.size() && !IsWhite(cmap[end]) &&
                   std::string_view("<>[]%/").find(cmap[end]) == std::string_view::npos)
                ++end;
        }
        tokens.push_back({i, end, cmap.substr(i, end - i)});
        i = end;
    }
    return tokens;
}

// The UTF-16 units of a hex string; nothing when it is not whole units.
std::optional<std::u16string> Units(std::string_view hex) {
    // Whitespace inside the brackets is dropped, then each group of four must be all hex digits.
    // Example: "<0041 0042>" gives the units 0x0041 and 0x0042.
    std::string digits;
    for (char c : hex.substr(1, hex.size() - 2))
        if (!IsWhite(c)) digits.push_back(c);
    if (digits.empty() || digits.size() % 4 != 0) return std::nullopt;
    std::u16string units;
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        std::uint16_t unit = 0;
        const auto result = std::from_chars(digits.data() + i, digits.data() + i + 4, unit, 16);
        if (result.ec != std::errc() || result.ptr != digits.data() + i + 4) return std::nullopt;
        units.push_back(static_cast<char16_t>(unit));
    }
    return units;
}

// Always four upper-case digits in brackets: 0xFFFD gives "<FFFD>".
std::string Hex(char16_t unit) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex = "<";
    for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(unit >> shift) & 0xF]);
    return hex + ">";
}

// Replaces the bytes [begin, end) with `text`. Applied needs the edits sorted by begin and not
// overlapping.
struct Edit {
    std::size_t begin, end;  // of the bytes replaced
    std::string text;
};

// Only a destination of exactly one unit is mended; a longer destination is left as it is.
void MendDestination(const Token& destination, std::vector<Edit>& edits) {
    const std::optional<std::u16string> units = Units(destination.text);
    if (units && units->size() == 1 && Shown((*units)[0]) != (*units)[0])
        edits.push_back({destination.begin, destination.end, Hex(Shown((*units)[0]))});
}

// A range "<lo> <hi> <first>" that runs over a character to mend becomes
// the array of its destinations, mended.
void MendRange(const Token& low, const Token& high, const Token& first, std::vector<Edit>& edits) {
    const auto lo = Units(low.text), hi = Units(high.text), start = Units(first.text);
    if (!lo || !hi || !start || lo->size() != 1 || hi->size() != 1 || start->size() != 1 ||
        (*hi)[0] < (*lo)[0])
        return;
    const unsigned count = (*hi)[0] - (*lo)[0] + 1u;
    const unsigned from = (*start)[0];
    bool mends = false;
    std::string array = "[";
    for (unsigned k = 0; k < count; ++k) {
        const auto unit = static_cast<char16_t>(from + k);
        mends = mends || Shown(unit) != unit;
        array += Hex(Shown(unit)) + (k + 1 < count ? " " : "");
    }
    if (!mends) return;
    edits.push_back({first.begin, first.end, array + "]"});
}

// Inside each section, pairs (bfchar) or triples (bfrange) are read while their tokens fit. The
// first token that does not fit, such as the section's end word, ends the inner loop, and the
// outer scan goes on from there. Edits come out in token order, so they are already sorted by
// begin.
std::vector<Edit> CMapEdits(std::string_view cmap) {
    const std::vector<Token> tokens = Tokens(cmap);
    std::vector<Edit> edits;
    std::size_t i = 0;
    const auto hexAt = [&tokens](std::size_t k) { return k < tokens.size() && tokens[k].Hex(); };
    while (i < tokens.size()) {
        const std::string_view word = tokens[i++].text;
        if (word == "beginbfchar") {
            while (hexAt(i) && hexAt(i + 1)) {
                MendDestination(tokens[i + 1], edits);
                i += 2;
            }
        } else if (word == "beginbfrange") {
            while (hexAt(i) && hexAt(i + 1) && i + 2 < tokens.size()) {
                if (tokens[i + 2].Hex()) {
                    // When lo equals hi the range covers one code, so its destination is treated
                    // like a bfchar one rather than being turned into an array.
                    const bool single = Units(tokens[i].text) == Units(tokens[i + 1].text);
                    if (single)
                        MendDestination(tokens[i + 2], edits);
                    else
                        MendRange(tokens[i], tokens[i + 1], tokens[i + 2], edits);
                    i += 3;
                } else if (tokens[i + 2].text == "[") {
                    i += 3;
                    for (; hexAt(i); ++i) MendDestination(tokens[i], edits);
                    if (i < tokens.size() && tokens[i].text == "]") ++i;
                } else {
                    break;
                }
            }
        }
    }
    return edits;
}

// Copies the unchanged bytes between edits. Example: "abcdef" with {2, 4, "XYZ"} gives "ab" +
// "XYZ" + "ef".
std::string Applied(std::string_view text, const std::vector<Edit>& edits) {
    std::string result;
    std::size_t at = 0;
    for (const Edit& edit : edits) {
        result.append(text.substr(at, edit.begin - at)).append(edit.text);
        at = edit.end;
    }
    return result.append(text.substr(at));
}

// --- The file's structure ----------------------------------------------------

struct XrefEntry {
    std::size_t offset;   // of the object
    // Kept so the offset can be rewritten in place, at the same ten-digit width.
    std::size_t fieldAt;  // of the entry's ten-digit offset field
};

struct Structure {
    // Only entries marked 'n'; the std::map keeps them ordered by object number.
    std::map<std::size_t, XrefEntry> objects;  // in use, by number
    std::size_t xrefAt = 0;
    std::size_t startxrefFieldAt = 0, startxrefFieldEnd = 0;
};

// The classic cross-reference table Qt writes: subsections of 20-byte entries.
std::optional<Structure> ReadStructure(std::string_view pdf) {
    Structure structure;
    // The last "startxref" is used; +9 skips the keyword itself.
    const std::size_t mark = pdf.rfind("startxref");
    if (mark == std::string_view::npos) return std::nullopt;
    Scanner tail(pdf, mark + 9);
    structure.startxrefFieldAt = tail.SkipWhite();
    const std::optional<std::size_t> xref = tail.Number();
    // The number must point exactly at the "xref" keyword, or the table is not trusted.
    if (!xref || *xref > pdf.size() || pdf.substr(*xref, 4) != "xref") return std::nullopt;
    structure.xrefAt = *xref;
    structure.startxrefFieldEnd = tail.at();
    Scanner scanner(pdf, *xref + 4);
    // Each subsection is a "first count" header followed by `count` entries read at fixed 20-byte
    // steps. Each entry is a ten-digit offset, a space, a generation, a space, then 'n' or 'f'.
    // Entries marked 'f' are skipped.
    while (!scanner.Keyword("trailer")) {
        const std::optional<std::size_t> first = scanner.Number(), count = scanner.Number();
        if (!first || !count) return std::nullopt;
        std::size_t at = scanner.SkipWhite();
        for (std::size_t k = 0; k < *count; ++k, at += 20) {
            const std::string_view entry = pdf.substr(std::min(at, pdf.size()), 20);
            if (entry.size() != 20 || entry[10] != ' ' || entry[16] != ' ' ||
                !std::all_of(entry.begin(), entry.begin() + 10, IsDigit))
                return std::nullopt;
            if (entry[17] != 'n') continue;
            std::size_t offset = 0;
            std::from_chars(entry.data(), entry.data() + 10, offset);
            if (offset >= pdf.size()) return std::nullopt;
            structure.objects[*first + k] = {offset, at};
        }
        // The scan restarts after the last entry, at the next header or at "trailer".
        scanner = Scanner(pdf, at);
    }
    return structure;
}

// The object's dictionary: from its header to its stream or its end.
std::optional<std::string_view> Dictionary(std::string_view pdf, std::size_t object,
                                           std::size_t offset) {
    Scanner header(pdf, offset);
    // The header must be "<number> <generation> obj", and its number must match the table's.
    if (header.Number() != object || !header.Number() || !header.Keyword("obj"))
        return std::nullopt;
    // The dictionary ends at whichever comes first, "stream" or "endobj"; if only one is found,
    // min picks it.
    const std::size_t end =
        std::min(pdf.find("stream", header.at()), pdf.find("endobj", header.at()));
    if (end == std::string_view::npos) return std::nullopt;
    return pdf.substr(header.at(), end - header.at());
}

std::set<std::size_t> ToUnicodeObjects(std::string_view pdf, const Structure& structure) {
    std::set<std::size_t> maps;
    for (const auto& [object, entry] : structure.objects) {
        const std::optional<std::string_view> dictionary = Dictionary(pdf, object, entry.offset);
        if (!dictionary) continue;
        // Only the first /ToUnicode in a dictionary is read; +10 skips the key. The set keeps a
        // map shared by several fonts from being edited twice, which would give Applied
        // overlapping edits.
        const std::size_t key = dictionary->find("/ToUnicode");
        if (key == std::string_view::npos) continue;
        Scanner value(*dictionary, key + 10);
        if (const std::optional<std::size_t> target = value.Reference()) maps.insert(*target);
    }
    return maps;
}

// The edits that mend one ToUnicode stream, its length's among them when it
// changes; none when it needs none or its form is not known.
std::vector<Edit> StreamEdits(std::string_view pdf, std::size_t object, std::size_t offset) {
    const std::optional<std::string_view> dictionary = Dictionary(pdf, object, offset);
    if (!dictionary) return {};
    const std::size_t key = dictionary->find("/Length");
    if (key == std::string_view::npos) return {};
    const auto dictionaryAt = static_cast<std::size_t>(dictionary->data() - pdf.data());
    // +7 skips "/Length". lengthAt and lengthEnd bound the number, so it can be replaced.
    Scanner length(pdf, dictionaryAt + key + 7);
    const std::size_t lengthAt = length.SkipWhite();
    const std::optional<std::size_t> size = length.Number();
    const std::size_t lengthEnd = length.at();
    // A length given by reference is left as it is: only same-length edits then.
    Scanner rest(pdf, lengthEnd);
    const bool direct = !(rest.Number() && rest.Keyword("R"));
    Scanner stream(pdf, dictionaryAt + dictionary->size());
    if (!size || !stream.Keyword("stream")) return {};
    std::size_t begin = stream.at();
    // After "stream" there must be CRLF or LF; any other form gives up.
    if (pdf.substr(begin, 2) == "\r\n")
        begin += 2;
    else if (pdf.substr(begin, 1) == "\n")
        ++begin;
    else
        return {};
    // The stated length must end where "endstream" follows, confirming the length before any bytes
    // are rewritten.
    if (begin + *size > pdf.size() || !Scanner(pdf, begin + *size).Keyword("endstream")) return {};

    const std::string_view content = pdf.substr(begin, *size);
    std::vector<Edit> edits = CMapEdits(content);
    if (edits.empty()) return {};
    const std::string mended = Applied(content, edits);
    // A stream whose size changes is mended only when its length is written directly; otherwise
    // none of its edits are made.
    if (mended.size() != content.size() && !direct) return {};
    std::vector<Edit> result;
    if (mended.size() != content.size())
        result.push_back({lengthAt, lengthEnd, std::to_string(mended.size())});
    // The whole content is one edit. The length edit lies before it, inside the dictionary, so the
    // order by begin still holds.
    result.push_back({begin, begin + *size, mended});
    return result;
}

// Example: 1234 gives "0000001234". A number of ten or more digits comes back unpadded.
std::string TenDigits(std::size_t value) {
    std::string digits = std::to_string(value);
    return std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits;
}

}  // namespace

std::string MendTextLayer(std::string pdf) {
    const std::optional<Structure> structure = ReadStructure(pdf);
    if (!structure) return pdf;
    std::vector<Edit> edits;
    for (std::size_t object : ToUnicodeObjects(pdf, *structure)) {
        const auto entry = structure->objects.find(object);
        // A map named by reference but missing from the in-use entries is skipped.
        if (entry == structure->objects.end()) continue;
        for (Edit& edit : StreamEdits(pdf, object, entry->second.offset))
            edits.push_back(std::move(edit));
    }
    if (edits.empty()) return pdf;
    // Streams arrive in object-number order, not in file order, so the edits are sorted by
    // position before offsets are computed.
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.begin < b.begin; });

    // Where a byte before the edits ends up after them.
    const auto moved = [&edits](std::size_t at) {
        // Sums the size change of every edit that ends at or before `at`. Example: one edit at
        // 100..110 replaced by 25 bytes moves an object at 500 to 515 and leaves one at 50 where
        // it was.
        std::ptrdiff_t shift = 0;
        for (const Edit& edit : edits) {
            if (edit.end > at) break;
            shift += static_cast<std::ptrdiff_t>(edit.text.size()) -
                     static_cast<std::ptrdiff_t>(edit.end - edit.begin);
        }
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift);
    };
    std::vector<Edit> offsets;
    // Table entries keep their width, so the table keeps its size. The startxref number may change
    // width, for example 999 to 1004, but it lies after the table.
    for (const auto& [object, entry] : structure->objects)
        if (moved(entry.offset) != entry.offset)
            offsets.push_back({entry.fieldAt, entry.fieldAt + 10, TenDigits(moved(entry.offset))});
    if (moved(structure->xrefAt) != structure->xrefAt)
        offsets.push_back({structure->startxrefFieldAt, structure->startxrefFieldEnd,
                           std::to_string(moved(structure->xrefAt))});
    // The table and the trailer come after every object.
    edits.insert(edits.end(), offsets.begin(), offsets.end());
    // Applied needs the merged edits in order of begin.
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    // Every edit refers to offsets in the original bytes, so all of them are applied together in
    // one pass.
    return Applied(pdf, edits);
}

}  // namespace ui
